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

#include "public_declarations.h"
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
// The entry of a breach: the word after its check ("G_QVKOLM_TRAYRT").
std::string entry_of(const std::string& breach) {
  const std::size_t at = breach.find(' ') + 1;
  return breach.substr(at, breach.find(' ', at) - at);
}

// The census of a family: its calls and breaches by check and by entry (calls by value-only entry
// and its derivative entry together).
std::string census(const char* family, std::size_t rows, const kc::Findings& f,
                   const std::map<std::string, std::size_t>& calls_of) {
  std::map<std::string, std::size_t> kinds;
  std::map<std::string, std::map<std::string, std::size_t>> by_entry;
  for (const std::string& b : f.breaches) {
    ++kinds[kind_of(b)];
    ++by_entry[entry_of(b)][kind_of(b)];
  }
  std::ostringstream s;
  s << family << ": " << rows << " rows, " << f.calls << " calls, " << f.breaches.size() << " breaches";
  for (const auto& [kind, n] : kinds) s << ", " << kind << " " << n;
  for (const auto& [entry, n] : calls_of) s << "\n  " << entry << ": " << n << " calls";
  for (const auto& [why, n] : f.unclassed) s << "\n  " << n << " inputs without a row of the class table: " << why;
  for (const auto& [entry, k] : by_entry) {
    s << "\n  " << entry << " breaches:";
    for (const auto& [kind, n] : k) s << " " << kind << " " << n;
  }
  return s.str();
}

// The first breaches of each kind, as failures; every one of them, after the family's census
// (each of its lines starting "# "), into the file that the environment variable KOLM_SWEEP_REPORT
// names, where it is set.
void report(const kc::Findings& f, const std::string& summary) {
  if (const char* path = std::getenv("KOLM_SWEEP_REPORT"); path != nullptr) {
    std::ofstream out(path, std::ios::app);
    std::istringstream lines(summary);
    for (std::string l; std::getline(lines, l);) out << "# " << l << "\n";
    for (const std::string& b : f.breaches) out << b << "\n";
  }
  std::map<std::string, std::size_t> shown;
  for (const std::string& b : f.breaches)
    if (++shown[kind_of(b)] <= 12) ADD_FAILURE() << b;
}

// Runs `check` over the rows (each its own sample of the input words, its offset k), reports what
// breaks the contract: the family's census and the first breaches of each kind.
template <class Check>
void expect_over(const std::vector<kc::Row>& rows, const char* family, std::size_t stride, Check&& check) {
  kc::Findings f;
  std::map<std::string, std::size_t> calls_of;
  std::size_t k = 0;
  for (kc::Row row : rows) {
    row.stride *= kSample * (row.every_word ? 1 : stride);
    row.array_stride = kSample;
    row.offset = k;
    const std::size_t before = f.calls;
    try {
      check(row, f, k);
    } catch (const std::exception& e) {
      f.add("row " + row.name + " [" + row.what + "]: " + e.what());
    }
    calls_of[row.twin.empty() ? row.name : row.name + " and " + row.twin] += f.calls - before;
    ++k;
  }
  const std::string summary = census(family, rows.size(), f, calls_of);
  std::printf("%s\n", summary.c_str());
  report(f, summary);
  EXPECT_TRUE(f.breaches.empty()) << summary.substr(0, summary.find('\n'));
}

// Sweeps the rows (rows of many input words: every stride-th word, each row from another one).
void expect_contract(const std::vector<kc::Row>& rows, const char* family, std::size_t stride = 1) {
  expect_over(rows, family, stride, [](const kc::Row& row, kc::Findings& f, std::size_t) { kc::sweep(row, f); });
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
// The packed section at the plain numbers beyond 1e30 and at 1e-300 in every input word of every
// row: no value beyond 1e30 but the marker, and every result left missing that the ordinary call
// gives named by a line.
TEST(HostContract, PackedSectionBeyondPlainValues) {
  expect_over(engine_rows_of("QVKOLM_PACKSR"), "QVKOLM_PACKSR beyond plain values", 1,
              [](const kc::Row& row, kc::Findings& f, std::size_t) { kc::beyond_plain(row, f); });
}
TEST(HostContract, Correlations) { expect_contract(kc::correlation_rows(), "correlations"); }
TEST(HostContract, LayoutServices) { expect_contract(kc::layout_rows(), "layout services"); }
TEST(HostContract, DiagramsAndCharts) { expect_contract(kc::diagram_rows(), "diagrams and charts", 2); }
TEST(HostContract, SectionObjects) { expect_contract(kc::object_rows(), "section objects"); }

// The services without a diagnostic object at the plain numbers beyond 1e30 and at 1e-300 in every
// input: what they hand back is a plain number or the marker, and every result they leave missing
// has a line of its own.
void expect_beyond_plain(const std::vector<kc::Row>& rows, const char* family, std::size_t stride = 1) {
  expect_over(rows, family, stride, [](const kc::Row& row, kc::Findings& f, std::size_t) { kc::beyond_plain(row, f); });
}
TEST(HostContract, LayoutServicesBeyondPlainValues) {
  expect_beyond_plain(kc::layout_rows(), "layout services beyond plain values");
}
TEST(HostContract, DiagramsAndChartsBeyondPlainValues) {
  expect_beyond_plain(kc::diagram_rows(), "diagrams and charts beyond plain values", 2);
}

// The derivative entries of the section entries at extreme traffic (every seventh row under the
// sanitizers), by entry.
void expect_extreme_traffic(const std::vector<kc::Row>& rows, const char* family) {
  expect_over(rows, family, 1, [](const kc::Row& row, kc::Findings& f, std::size_t k) {
    if (k % kSample == 0) kc::twin_at_extreme_traffic(row, f);
  });
}
TEST(HostContract, ExtremeTrafficTrays) {
  std::vector<kc::Row> rows = engine_rows_of("QVKOLM_TRAYRT");
  for (const kc::Row& r : engine_rows_of("QVKOLM_TRAYSZ")) rows.push_back(r);
  for (const kc::Row& r : engine_rows_of("TOD_TRAYRT")) rows.push_back(r);
  expect_extreme_traffic(rows, "trays at extreme traffic");
}
TEST(HostContract, ExtremeTrafficPackings) {
  expect_extreme_traffic(engine_rows_of("QVKOLM_PACKSR"), "packings at extreme traffic");
}

// The tray section entries at vanishing flows: every fixture of the sweep, and every tray type at
// every pass count (every seventh row under the sanitizers).
TEST(HostContract, VanishingFlows) {
  std::vector<kc::Row> rows = kc::tray_grid_rows();
  for (const char* name : {"QVKOLM_TRAYRT", "QVKOLM_TRAYSZ", "TOD_TRAYRT", "TOD_TRAYSZ"})
    for (const kc::Row& r : engine_rows_of(name)) rows.push_back(r);
  expect_over(rows, "trays at vanishing flows", 1, [](const kc::Row& row, kc::Findings& f, std::size_t k) {
    if (k % kSample == 0) kc::vanishing_flows(row, f);
  });
}

// The tray section entries at a vanishing tray spacing: every fixture of the sweep, every tray type
// at every pass count, the Glitsch floods of trays the fixtures do not rate so, and trays of a code
// outside its rows (every seventh row under the sanitizers).
TEST(HostContract, VanishingSpacing) {
  std::vector<kc::Row> rows = kc::tray_grid_rows();
  for (const char* name : {"QVKOLM_TRAYRT", "QVKOLM_TRAYSZ", "TOD_TRAYRT", "TOD_TRAYSZ"})
    for (const kc::Row& r : engine_rows_of(name)) rows.push_back(r);
  for (const kc::Row& r : kc::glitsch_flood_rows()) rows.push_back(r);
  expect_over(rows, "trays at a vanishing tray spacing", 1, [](const kc::Row& row, kc::Findings& f, std::size_t k) {
    if (k % kSample == 0) kc::vanishing_spacing(row, f);
  });
}

// The packed section at vanishing flows: every row of the sweep, its liquid flows, its vapour flows
// (mass and volumetric together) and its over-design factor each vanishing (every seventh row under
// the sanitizers). Its charts move with the flow parameter, so its results are not held to their
// values at 1e-12; what they hand back holds C3 to C6, the derivative entry's values are the
// value-only entry's, and a section sized for a vanishing vapour flow carries it no faster than
// the ordinary section.
TEST(HostContract, PackedSectionAtVanishingFlows) {
  expect_over(engine_rows_of("QVKOLM_PACKSR"), "packings at vanishing flows", 1,
              [](const kc::Row& row, kc::Findings& f, std::size_t k) {
                if (k % kSample == 0) kc::vanishing_flows(row, f);
              });
}

// Every section entry's ordinary calls with its result cells filled before the call: the cells it
// does not write come back as the host gave them (every seventh row under the sanitizers).
TEST(HostContract, UntouchedCells) {
  expect_over(kc::engine_rows(), "untouched cells", 1, [](const kc::Row& row, kc::Findings& f, std::size_t k) {
    if (k % kSample == 0) kc::untouched_cells(row, f);
  });
}

// The same of the correlations, defaults, properties, layout services, diagrams and charts: every
// row's ordinary call, its result cells (and the host's cells of an array beyond those the call
// may write) filled before it.
TEST(HostContract, UntouchedCellsOfTheServices) {
  std::vector<kc::Row> rows;
  for (const auto& family : {kc::correlation_rows(), kc::layout_rows(), kc::diagram_rows()})
    rows.insert(rows.end(), family.begin(), family.end());
  expect_over(rows, "untouched cells of the services", 1,
              [](const kc::Row& row, kc::Findings& f, std::size_t) { kc::untouched_cells(row, f); });
}

// The tray section ratings at heavy flows: every fixture of the sweep, and every tray type at every
// pass count (every seventh row under the sanitizers).
TEST(HostContract, HeavyFlows) {
  std::vector<kc::Row> rows;
  for (const kc::Row& r : kc::tray_grid_rows())
    if (r.name == "QVKOLM_TRAYRT" || r.name == "TOD_TRAYRT") rows.push_back(r);
  for (const char* name : {"QVKOLM_TRAYRT", "TOD_TRAYRT"})
    for (const kc::Row& r : engine_rows_of(name)) rows.push_back(r);
  expect_over(rows, "trays at heavy flows", 1, [](const kc::Row& row, kc::Findings& f, std::size_t k) {
    if (k % kSample == 0) kc::heavy_flows(row, f);
  });
}

// Every integer input of every section entry and its derivative entry, of the diagrams and charts,
// of the layout services and of the correlations, defaults and stage parameters, at codes outside
// its rows: a result the ordinary call gives that such a code leaves missing has a line of the call
// naming the code (every seventh row under the sanitizers).
TEST(HostContract, CodesOutsideTheirRows) {
  std::vector<kc::Row> rows = kc::engine_rows();
  for (const auto& family : {kc::engine_code_rows(), kc::tray_grid_rows(), kc::diagram_rows(), kc::diagram_code_rows(),
                             kc::layout_rows(), kc::correlation_rows()})
    rows.insert(rows.end(), family.begin(), family.end());
  expect_over(rows, "codes outside their rows", 1, [](const kc::Row& row, kc::Findings& f, std::size_t k) {
    if (k % kSample == 0) kc::codes_outside_rows(row, f);
  });
}

// Every integer code of the section entries and their derivative entries, of the diagrams and
// charts, of the layout services and of the correlations, defaults and stage parameters at its
// rows and the values beside them, but the codes that lay a tray out: a result the ordinary call
// gives that such a code leaves missing has a new line (every seventh row under the sanitizers).
// The fixtures of the section entries, which share their codes by entry, take every other code,
// each row from another one; the rows made for their codes and the other rows every code.
TEST(HostContract, CodesAtTheirRows) {
  const auto check = [](const kc::Row& row, kc::Findings& f, std::size_t k) {
    if (k % kSample == 0) kc::codes_at_rows(row, f);
  };
  expect_over(kc::engine_rows(), "codes at their rows, section entries", 2, check);
  std::vector<kc::Row> rows = kc::engine_code_rows();
  for (const auto& family : {kc::diagram_rows(), kc::diagram_code_rows(), kc::layout_rows(), kc::correlation_rows()})
    rows.insert(rows.end(), family.begin(), family.end());
  expect_over(rows, "codes at their rows", 1, check);
}

// The derivative entries with a derivative seed of not a number, +inf and -inf on each active input
// word in turn: the value-only entry's values, or the marker with zero derivatives and a line. The
// section entries take every fourth word, each row from another one (every word of an entry over
// its rows), the correlations, defaults, properties and stage parameters every word.
TEST(HostContract, NonFiniteSeeds) {
  const auto check = [](const kc::Row& row, kc::Findings& f, std::size_t) { kc::twin_at_seeds(row, f); };
  expect_over(kc::correlation_rows(), "non-finite seeds", 1, check);
  expect_over(kc::engine_rows(), "non-finite seeds, section entries", 4, check);
}

// Random variants of every section fixture: finite results, derivative entries that agree with
// their value-only entries, nothing negative that cannot be.
TEST(HostContract, RandomDesigns) {
  kc::Findings f;
  std::uint64_t seed = 20261216;
  for (const kc::Row& row : kc::engine_rows()) kc::random_designs(row, f, kSample == 1 ? 40 : 4, seed++);
  const std::string summary = "random designs: " + std::to_string(f.calls) + " calls, " +
                              std::to_string(f.breaches.size()) + " breaches";
  std::printf("%s\n", summary.c_str());
  report(f, summary);
  EXPECT_TRUE(f.breaches.empty());
}

// Every row's ordinary calls, a derivative entry's refused call among them, under a hostile host's
// floating-point modes.
TEST(HostContract, HostModes) {
  kc::Findings f;
  for (const auto& rows : {kc::engine_rows(), kc::correlation_rows(), kc::layout_rows(), kc::diagram_rows(),
                           kc::object_rows()})
    for (const kc::Row& row : rows) kc::host_modes(row, f);
  const std::string summary =
      "host modes: " + std::to_string(f.calls) + " calls, " + std::to_string(f.breaches.size()) + " breaches";
  std::printf("%s\n", summary.c_str());
  report(f, summary);
  EXPECT_TRUE(f.breaches.empty());
}

// Every row's real input words at a subnormal value and at not a number, in a host's default modes
// with every flag cleared and under flush to zero with denormals read as zero. An entry takes its
// inputs in by one intake, at one place of its call: the rows of the section entries, which share
// their inputs by entry, take every fourth word, each row from another one (every word of an entry
// over its rows), the diagrams and charts, whose calls draw a whole diagram, every sixteenth word of
// their records; the other rows every word.
TEST(HostContract, HostModesAtTheIntake) {
  const auto check = [](const kc::Row& row, kc::Findings& f, std::size_t) { kc::host_modes_at_intake(row, f); };
  std::vector<kc::Row> rows;
  for (const auto& family : {kc::correlation_rows(), kc::layout_rows(), kc::object_rows()})
    rows.insert(rows.end(), family.begin(), family.end());
  expect_over(rows, "host modes at the intake", 1, check);
  expect_over(kc::engine_rows(), "host modes at the intake, section entries", 4, check);
  expect_over(kc::diagram_rows(), "host modes at the intake, diagrams and charts", 16, check);
}

// ---- every exported name that reads or writes a real has a row ------------------------------------

// The exported C names (every list of exports/*.txt) whose declaration in the public headers
// (include/kolm/*.h) takes or returns a double; a name without a declaration is listed with "(no
// declaration)".
std::vector<std::string> exported_real_names() {
  namespace kd = kolm::declarations;
  const std::string root = KOLM_SOURCE_DIR;
  std::set<std::string> exported;
  for (const std::string& n : kd::exported_c_names(root + "/exports")) exported.insert(n);
  const std::map<std::string, kd::Declaration> declared = kd::declarations_in(root + "/include/kolm");
  std::vector<std::string> names;
  for (const std::string& n : exported) {
    const auto d = declared.find(n);
    if (d == declared.end()) {
      names.push_back(n + " (no declaration)");
      continue;
    }
    bool real = d->second.result.find("double") != std::string::npos;
    for (const kd::Parameter& p : d->second.parameters) real = real || p.type.find("double") != std::string::npos;
    if (real) names.push_back(n);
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
