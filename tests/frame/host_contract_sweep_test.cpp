// The host contract over every exported entry that reads or writes a real number
// (tests/support/host_contract.h): each family of rows swept input by input, random designs of
// the section fixtures, and a check that every such exported name has a row.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/host_contract.h"

namespace {

namespace kc = kolm::testing::contract;

// Under the sanitizers the library runs unoptimised and instrumented, about fifty times slower: the
// sweep there takes every seventh input word and per-stage array of a row (a different seventh for
// each row), the Release build every one.
#if defined(KOLM_SANITIZED_BUILD)
constexpr std::size_t kSample = 7;
#else
constexpr std::size_t kSample = 1;
#endif

// The kind of a breach: its check ("C9").
std::string kind_of(const std::string& breach) { return breach.substr(0, breach.find(' ')); }

// The first breaches of each kind, as failures; every one of them into the file that the
// environment variable KOLM_SWEEP_REPORT names, where it is set.
void report(const kc::Findings& f) {
  if (const char* path = std::getenv("KOLM_SWEEP_REPORT"); path != nullptr) {
    std::ofstream out(path, std::ios::app);
    for (const std::string& b : f.breaches) out << b << "\n";
  }
  std::map<std::string, std::size_t> shown;
  for (const std::string& b : f.breaches)
    if (++shown[kind_of(b)] <= 12) ADD_FAILURE() << b;
}

// Sweeps the rows, reports what breaks the contract: a count per kind of breach and the first ones.
void expect_contract(const std::vector<kc::Row>& rows, const char* family, std::size_t stride = 1) {
  kc::Findings f;
  std::size_t k = 0;
  for (kc::Row row : rows) {
    row.stride *= kSample * (row.every_word ? 1 : stride);
    row.array_stride = kSample;
    row.offset = k;
    try {
      kc::sweep(row, f);
    } catch (const std::exception& e) {
      f.add("row " + row.name + " [" + row.what + "]: " + e.what());
    }
    ++k;
  }
  std::map<std::string, std::size_t> kinds;
  for (const std::string& b : f.breaches) ++kinds[kind_of(b)];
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

// The files of a directory with the given extension, in name order.
std::vector<std::string> files_in(const std::string& dir, const std::string& extension) {
  std::vector<std::string> paths;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.is_regular_file() && e.path().extension() == extension) paths.push_back(e.path().string());
  std::sort(paths.begin(), paths.end());
  return paths;
}

// The text without its comments (each replaced by a space). Read char by char: a regular
// expression over a long comment recurses once per character and overflows the stack of an
// instrumented build.
std::string without_comments(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    if (text.compare(i, 2, "/*") == 0) {
      const std::size_t close = text.find("*/", i + 2);
      i = close == std::string::npos ? text.size() : close + 2;
      out += ' ';
    } else if (text.compare(i, 2, "//") == 0) {
      i = text.find('\n', i);
      if (i == std::string::npos) i = text.size();
      out += ' ';
    } else {
      out += text[i++];
    }
  }
  return out;
}

// The declarations of a header's exported functions ("KOLM_API <type> <name>(<parameters>);"),
// as name -> "<type> <parameters>".
void add_declarations(const std::string& text, std::map<std::string, std::string>& declared) {
  const auto is_word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; };
  constexpr std::string_view kApi = "KOLM_API";
  for (std::size_t at = text.find(kApi); at != std::string::npos; at = text.find(kApi, at + 1)) {
    if ((at > 0 && is_word(text[at - 1])) || is_word(text[at + kApi.size()])) continue;
    const std::size_t end = text.find_first_of(";{", at);
    if (end == std::string::npos || text[end] != ';') continue;  // (a definition, or no end)
    const std::size_t open = text.find('(', at);
    const std::size_t close = text.rfind(')', end);
    if (open == std::string::npos || open > end || close == std::string::npos || close < open) continue;
    std::size_t name_end = open;
    while (name_end > at && std::isspace(static_cast<unsigned char>(text[name_end - 1])) != 0) --name_end;
    std::size_t name_begin = name_end;
    while (name_begin > at && is_word(text[name_begin - 1])) --name_begin;
    if (name_begin == name_end) continue;
    const std::size_t type_begin = at + kApi.size();
    declared[text.substr(name_begin, name_end - name_begin)] =
        text.substr(type_begin, name_begin - type_begin) + " " + text.substr(open + 1, close - open - 1);
  }
}

// The exported C names (every list of exports/*.txt) whose declaration in the public headers
// (include/kolm/*.h) takes or returns a double; a name without a declaration is listed with "(no
// declaration)".
std::vector<std::string> exported_real_names() {
  const std::string root = KOLM_SOURCE_DIR;
  std::set<std::string> exported;
  for (const std::string& list : files_in(root + "/exports", ".txt")) {
    std::istringstream in(read_file(list));
    for (std::string line; std::getline(in, line);) {
      line = line.substr(0, line.find('#'));
      std::istringstream words(line);
      std::string first;
      if (words >> first && first != "class") exported.insert(first);
    }
  }
  std::map<std::string, std::string> declared;
  for (const std::string& header : files_in(root + "/include/kolm", ".h"))
    add_declarations(without_comments(read_file(header)), declared);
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
