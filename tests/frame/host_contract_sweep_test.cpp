// The host contract over every exported entry that reads or writes a real number
// (tests/support/host_contract.h): each family of rows swept input by input, random designs of
// the section fixtures, and a check that every such exported name has a row.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/host_contract.h"

namespace {

namespace kc = kolm::testing::contract;

// Under the sanitizers the library runs unoptimised and instrumented, about fifty times slower: the
// sweep there takes every seventh input word of a row (a different seventh for each row), the
// Release build every one.
#if defined(KOLM_SANITIZED_BUILD)
constexpr std::size_t kSample = 7;
#else
constexpr std::size_t kSample = 1;
#endif

// The first breaches of each kind, as failures; every one of them into the file that the
// environment variable KOLM_SWEEP_REPORT names, where it is set.
void report(const kc::Findings& f) {
  if (const char* path = std::getenv("KOLM_SWEEP_REPORT"); path != nullptr) {
    std::ofstream out(path, std::ios::app);
    for (const std::string& b : f.breaches) out << b << "\n";
  }
  std::map<std::string, std::size_t> shown;
  for (const std::string& b : f.breaches)
    if (++shown[b.substr(0, 2)] <= 12) ADD_FAILURE() << b;
}

// Sweeps the rows, reports what breaks the contract: a count per kind of breach and the first ones.
void expect_contract(const std::vector<kc::Row>& rows, const char* family, std::size_t stride = 1) {
  kc::Findings f;
  std::size_t k = 0;
  for (kc::Row row : rows) {
    row.stride *= kSample * stride;
    row.offset = k;
    try {
      kc::sweep(row, f);
    } catch (const std::exception& e) {
      f.add("row " + row.name + " [" + row.what + "]: " + e.what());
    }
    ++k;
  }
  std::map<std::string, std::size_t> kinds;
  for (const std::string& b : f.breaches) ++kinds[b.substr(0, 2)];
  std::ostringstream s;
  s << family << ": " << rows.size() << " rows, " << f.calls << " calls, " << f.breaches.size() << " breaches";
  for (const auto& [kind, n] : kinds) s << ", " << kind << " " << n;
  std::printf("%s\n", s.str().c_str());
  report(f);
  EXPECT_TRUE(f.breaches.empty()) << s.str();
}

std::vector<kc::Row> engine_rows_of(const std::string& name) {
  std::vector<kc::Row> rows;
  for (const kc::Row& r : kc::engine_rows())
    if (r.name == name) rows.push_back(r);
  return rows;
}

TEST(HostContract, TrayRating) { expect_contract(engine_rows_of("QVKOLM_TRAYRT"), "QVKOLM_TRAYRT"); }
TEST(HostContract, TraySizing) { expect_contract(engine_rows_of("QVKOLM_TRAYSZ"), "QVKOLM_TRAYSZ"); }
// Rows of many input words take every other word, each row from another one: every word of the
// records is swept over the rows of the family.
TEST(HostContract, DetailedTrayRating) { expect_contract(engine_rows_of("TOD_TRAYRT"), "TOD_TRAYRT", 2); }
TEST(HostContract, DetailedTraySizing) { expect_contract(engine_rows_of("TOD_TRAYSZ"), "TOD_TRAYSZ"); }
TEST(HostContract, PackedSection) { expect_contract(engine_rows_of("QVKOLM_PACKSR"), "QVKOLM_PACKSR", 2); }
TEST(HostContract, Correlations) { expect_contract(kc::correlation_rows(), "correlations"); }
TEST(HostContract, LayoutServices) { expect_contract(kc::layout_rows(), "layout services"); }
TEST(HostContract, DiagramsAndCharts) { expect_contract(kc::diagram_rows(), "diagrams and charts", 2); }
TEST(HostContract, SectionObjects) { expect_contract(kc::object_rows(), "section objects"); }

// Random variants of every section fixture: finite results, derivative entries that agree with
// their value-only entries, nothing negative that cannot be.
TEST(HostContract, RandomDesigns) {
  kc::Findings f;
  std::uint64_t seed = 20261216;
  for (const kc::Row& row : kc::engine_rows()) kc::random_designs(row, f, kSample == 1 ? 40 : 4, seed++);
  std::printf("random designs: %zu calls, %zu breaches\n", f.calls, f.breaches.size());
  report(f);
  EXPECT_TRUE(f.breaches.empty());
}

// Every row's ordinary calls, a derivative entry's refused call among them, under a hostile host's
// floating-point modes.
TEST(HostContract, HostModes) {
  kc::Findings f;
  for (const auto& rows : {kc::engine_rows(), kc::correlation_rows(), kc::layout_rows(), kc::diagram_rows(),
                           kc::object_rows()})
    for (const kc::Row& row : rows) kc::host_modes(row, f);
  std::printf("host modes: %zu calls, %zu breaches\n", f.calls, f.breaches.size());
  report(f);
  EXPECT_TRUE(f.breaches.empty());
}

// ---- every exported name that reads or writes a real has a row ------------------------------------

std::string read_file(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The exported C names (exports/*.txt) whose declaration in the public headers takes or returns a
// double; a name without a declaration is listed with "(no declaration)".
std::vector<std::string> exported_real_names() {
  const std::string root = KOLM_SOURCE_DIR;
  std::set<std::string> exported;
  for (const char* list : {"catalogue", "channel", "derivatives", "diagrams", "engine_entries", "packing",
                           "packing_correlations", "packing_engine", "packing_sections", "platform", "tod_rating",
                           "tod_sizing", "tray_drivers", "tray_layout", "tray_sections", "trays"}) {
    std::istringstream in(read_file(root + "/exports/" + list + ".txt"));
    for (std::string line; std::getline(in, line);) {
      line = line.substr(0, line.find('#'));
      std::istringstream words(line);
      std::string first;
      if (words >> first && first != "class") exported.insert(first);
    }
  }
  std::map<std::string, std::string> declared;
  for (const char* header : {"catalogue", "diagrams", "engine_entries", "messages", "packing_correlations",
                             "packing_defaults", "packing_engine", "packing_models", "packing_sections_c",
                             "packing_specification_c", "platform", "results", "tod_rating", "tod_sizing",
                             "tray_flooding", "tray_geometry", "tray_layout", "tray_rating", "tray_sections_c",
                             "water", "column_section", "stage_objects", "packing_constants", "engine",
                             "engine_derivatives"}) {
    std::string text = read_file(root + "/include/kolm/" + header + ".h");
    text = std::regex_replace(text, std::regex(R"(/\*[\s\S]*?\*/)"), " ");
    text = std::regex_replace(text, std::regex(R"(//[^\n]*)"), " ");
    const std::regex decl(R"(KOLM_API\s+([^;{]*?)\b([A-Za-z_]\w*)\s*\(([^;]*?)\)\s*;)");
    for (std::sregex_iterator it(text.begin(), text.end(), decl), end; it != end; ++it)
      declared[(*it)[2]] = (*it)[1].str() + " " + (*it)[3].str();
  }
  std::vector<std::string> names;
  for (const std::string& n : exported) {
    const auto d = declared.find(n);
    if (d == declared.end()) {
      names.push_back(n + " (no declaration)");
    } else if (d->second.find("double") != std::string::npos) {
      names.push_back(n);
    }
  }
  return names;
}

TEST(HostContract, EveryExportedNameThatReadsOrWritesARealHasARow) {
  std::set<std::string> covered;
  for (const auto& rows : {kc::engine_rows(), kc::correlation_rows(), kc::layout_rows(), kc::diagram_rows(),
                           kc::object_rows()}) {
    for (const kc::Row& r : rows) {
      covered.insert(r.name);
      if (!r.twin.empty()) covered.insert(r.twin);
      for (const std::string& n : r.also) covered.insert(n);
    }
  }
  for (const std::string& n : kc::object_names()) covered.insert(n);
  const std::vector<std::string> names = exported_real_names();
  EXPECT_GT(names.size(), 300u);  // the headers were read
  for (const std::string& n : names) EXPECT_TRUE(covered.count(n) == 1) << n << " reads or writes a real and has no row";
}

}  // namespace
