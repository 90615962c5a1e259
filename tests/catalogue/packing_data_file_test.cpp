// The compiled latest packing parameter set against the public packing data file, packings.csv,
// value by value: every row of the file comes out of the retrieval with exactly the file's
// numbers (an empty cell is the missing marker), except where a printed catalogue row fixes the
// value; and every compiled row is either a printed row or a row of the file. The file lives
// beside the repository (<repo>/../shared/data/packings.csv, the build passes its path); the
// environment variable KOLM_PACKING_DATA_CSV names another copy. Without the file the test is
// skipped.
#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "catalogue/packing_parameters.h"

namespace kc = kolm::catalogue;

namespace {

constexpr double M = 1e35;

#ifndef KOLM_PACKING_DATA_CSV
#define KOLM_PACKING_DATA_CSV ""
#endif

std::string data_file_path() {
  if (const char* env = std::getenv("KOLM_PACKING_DATA_CSV"); env != nullptr && *env != '\0') return env;
  return KOLM_PACKING_DATA_CSV;
}

// One line of the file split into cells: commas separate, double quotes enclose a cell that may
// hold commas, and a doubled quote inside such a cell is one quote.
std::vector<std::string> split_csv_line(const std::string& line) {
  std::vector<std::string> cells(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        cells.back() += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        cells.back() += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      cells.emplace_back();
    } else if (c != '\r') {
      cells.back() += c;
    }
  }
  return cells;
}

// The key of a row as the compiled set stores it: type, material, vendor, size (reduced).
using StoredKey = std::tuple<std::int64_t, std::int64_t, std::int64_t, std::int64_t>;

// Value columns of the file, by header name, and the compiled column each one fills.
struct FileColumn {
  const char* name;
  int column;
};
constexpr FileColumn kValueColumns[] = {
    {"a_m2_m3", kc::kColArea},         {"packing_factor_1_m", kc::kColPackingFactor},
    {"void_fraction", kc::kColVoid},   {"nominal_size_m", kc::kColNominalSize},
    {"stichlmair_c1", kc::kColC1},     {"stichlmair_c2", kc::kColC2},
    {"stichlmair_c3", kc::kColC3},     {"bs_cs", kc::kColRaschig5},
    {"bs_cfl", kc::kColRaschig1},      {"bs_ch", kc::kColRaschig2},
    {"bs_cp", kc::kColRaschig3},       {"bs_cl", kc::kColCL},
    {"bs_cv", kc::kColCV},
};

// The printed catalogue rows of the latest set, and the columns whose printed value wins over
// the file's. A row the file does not hold fixes every column.
struct PrintedRow {
  StoredKey key;
  std::set<int> fixed;  // empty: every column
};
const std::vector<PrintedRow>& printed_rows() {
  static const std::vector<PrintedRow> rows = {
      {{1, 3, 6, 112}, {}},
      {{15, 1, 9, 114}, {}},  // PALL plastic RASCHIG 25 mm: the printed values win throughout
      {{100, 2, 3, 9999}, {}},
      {{607, 2, 4, 701}, {kc::kColPackingFactor}},  // ISP: packing-factor classes
      {{607, 2, 4, 702}, {kc::kColPackingFactor}},
      {{607, 2, 4, 703}, {kc::kColPackingFactor}},
      {{607, 2, 4, 704}, {}},
      {{607, 2, 4, 705}, {}},
      {{908, 7, 15, 656}, {}},
      {{99, 7, 6, 9998}, {}},  // the placeholder closing the set
  };
  return rows;
}

const PrintedRow* printed_row(const StoredKey& key) {
  for (const PrintedRow& p : printed_rows())
    if (p.key == key) return &p;
  return nullptr;
}

// The compiled values of one key as the retrieval hands them out (revision 0, nothing given),
// by compiled column; nullopt when no row is found.
std::optional<std::array<double, kc::kPackDbValues>> retrieved(const StoredKey& key) {
  const auto [type, material, vendor, size] = key;
  std::array<double, kc::kPackDbValues> v{};
  v.fill(M);
  std::array<double, kc::kWallisConstants> wallis{};
  std::int64_t flag = 0, status = 0;
  const kc::RetrievalArgs args{&v[kc::kColPackingFactor], &v[kc::kColArea],     &v[kc::kColVoid],
                               &v[kc::kColC1],            &v[kc::kColC2],       &v[kc::kColC3],
                               &flag,                     &v[kc::kColNominalSize], &v[kc::kColRaschig5],
                               &v[kc::kColRaschig1],      &v[kc::kColRaschig2], &v[kc::kColRaschig3],
                               &v[kc::kColRaschig4],      &v[kc::kColCL],       &v[kc::kColCV],
                               wallis.data(),             &status};
  kc::retrieve_packing_parameters(kc::compiled_packing_sets(), 0, type, vendor, material, size, args);
  if (status == -2) return std::nullopt;
  return v;
}

struct DataFile {
  std::vector<std::string> header;
  std::vector<std::pair<int, std::vector<std::string>>> rows;  // line number, cells
};

DataFile read_data_file(std::ifstream& in) {
  DataFile f;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (line.empty() || line == "\r") continue;
    if (f.header.empty())
      f.header = split_csv_line(line);
    else
      f.rows.emplace_back(number, split_csv_line(line));
  }
  return f;
}

}  // namespace

TEST(PackingDataFile, CompiledLatestSetMatchesThePublicFile) {
  const std::string path = data_file_path();
  std::ifstream in(path);
  if (!in) GTEST_SKIP() << "packing data file not found at '" << path << "' (set KOLM_PACKING_DATA_CSV to its path)";
  const DataFile file = read_data_file(in);
  ASSERT_FALSE(file.rows.empty()) << path << " holds no rows";

  std::map<std::string, std::size_t> index;
  for (std::size_t i = 0; i < file.header.size(); ++i) index[file.header[i]] = i;
  for (const char* name : {"pack_type_code", "pack_type_name", "vendor_code", "vendor_name", "material_code",
                           "material_name", "size_code", "size_name"})
    ASSERT_TRUE(index.count(name)) << path << ": no column " << name;
  for (const FileColumn& c : kValueColumns) ASSERT_TRUE(index.count(c.name)) << path << ": no column " << c.name;

  std::set<StoredKey> fileKeys;
  for (const auto& file_row : file.rows) {
    const auto& line = file_row.first;
    const auto& cells = file_row.second;  // named, not bound: the lambdas below capture it
    ASSERT_EQ(cells.size(), file.header.size()) << path << " line " << line << ": wrong number of cells";
    const auto code = [&](const char* name) { return std::strtoll(cells[index[name]].c_str(), nullptr, 10); };
    const StoredKey key{code("pack_type_code"), code("material_code"), code("vendor_code"),
                        kc::size_search_key(code("size_code"))};
    const std::string row = "line " + std::to_string(line) + " (" + cells[index["pack_type_name"]] + " / " +
                            cells[index["vendor_name"]] + " / " + cells[index["material_name"]] + " / " +
                            cells[index["size_name"]] + ")";
    EXPECT_TRUE(fileKeys.insert(key).second) << row << ": key given twice in the file";

    const PrintedRow* printed = printed_row(key);
    if (printed != nullptr && printed->fixed.empty()) continue;
    const auto compiled = retrieved(key);
    if (!compiled) {
      ADD_FAILURE() << row << ": no row in the compiled latest set";
      continue;
    }
    for (const FileColumn& c : kValueColumns) {
      if (printed != nullptr && printed->fixed.count(c.column)) continue;
      const std::string& text = cells[index[c.name]];
      double expected = M;
      if (!text.empty()) {
        char* end = nullptr;
        errno = 0;
        expected = std::strtod(text.c_str(), &end);
        if (*end != '\0' || errno != 0) {
          ADD_FAILURE() << row << ", column " << c.name << ": '" << text << "' is not a number";
          continue;
        }
      }
      const double got = (*compiled)[static_cast<std::size_t>(c.column)];
      std::ostringstream shown;
      shown.precision(17);
      if (got == M)
        shown << "missing";
      else
        shown << got;
      EXPECT_EQ(got, expected) << row << ", column " << c.name << ": file has '" << (text.empty() ? "(empty)" : text)
                               << "', compiled set has " << shown.str();
    }
  }

  // Nothing compiled beyond the printed rows and the file's rows.
  for (const kc::PackDbRow& r : kc::compiled_packing_sets().latest) {
    const StoredKey key{r.packType, r.material, r.vendor, r.size};
    EXPECT_TRUE(fileKeys.count(key) || printed_row(key) != nullptr)
        << "compiled row (type " << r.packType << ", material " << r.material << ", vendor " << r.vendor << ", size "
        << r.size << ") is neither a printed row nor a row of " << path;
  }
}
