// What a host gets from the correlation, default and property entries at the values that only a
// host hands over: -0, a missing value above the marker, +inf, and inputs with which a result has
// no value. Every word is compared bit for bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "kolm/catalogue.h"
#include "support/host_contract.h"
#include "kolm/tray_flooding.h"
#include "kolm/tray_geometry.h"
#include "kolm/water.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double M = 1e35;
using Words = std::vector<double>;

Words viscosity(double t) {
  double v = 0.0;
  KOLM_WATVISC(&t, nullptr, &v);
  return {v};
}
Words pitch(double holed, double holear) {
  double p = 0.0;
  KOLM_HOLEPITCHDEF(&holed, &holear, &p);
  return {p};
}
Words capacity(double sysf) {
  const std::int64_t method = 1;
  const double sigma = 0.01, fp = 0.1, ts = 0.6, ahaa = 0.1;
  return {KOLM_CSBFLD(&method, &sigma, &fp, &sysf, &ts, &ahaa)};
}
Words top_widths(double diam) {
  const std::int64_t npass = 2;
  Words w{M, M, 0.2};
  KOLM_TOPDCWIDTH_DEF(&npass, w.data(), &diam);
  return w;
}
Words bottom_widths(double top) {
  const std::int64_t npass = 2;
  Words b{M, 0.3, M, M};
  const double t[4] = {top, 0.25, 0.2, 0.2};
  KOLM_BOTTOMDCWIDTH_DEF(&npass, b.data(), t);
  return b;
}
Words weir_length(double d, double area) {
  double w = 0.0;
  std::int64_t status = 0;
  KOLM_WEIRL(&d, &area, &w, &status);
  return {w, static_cast<double>(status)};
}
Words clearances(double clearance) {
  const std::int64_t npass = 2;
  const double hw = 0.05;
  Words c{clearance, M, 0.03, M};
  KOLM_DC_CLEARANCE_DEF(&npass, c.data(), &hw);
  return c;
}
Words vacuum_factor(double pf, double pressure) {
  KOLM_PACKFC_VAC(&pf, &pressure);
  return {pf};
}

}  // namespace

TEST(CorrelationEntryValues, WhatAHostGets) {
  struct Case {
    std::string what;
    std::function<Words()> call;
    Words expected;
  };
  const Case cases[] = {
      // A viscosity at 0 K has no value (1/T), at -0 K neither: both the marker.
      {"viscosity at -0 K", [] { return viscosity(-0.0); }, {M}},
      {"viscosity at +0 K", [] { return viscosity(0.0); }, {M}},
      {"viscosity at 20 K (exp(82.693), beyond the marker)", [] { return viscosity(20.0); }, {M}},
      {"viscosity at a missing temperature", [] { return viscosity(kInf); }, {M}},
      {"pitch at a hole area of -0", [] { return pitch(0.005, -0.0); }, {M}},
      {"pitch at a hole area of +0", [] { return pitch(0.005, 0.0); }, {M}},
      {"pitch at a missing hole diameter", [] { return pitch(M, 0.1); }, {M}},
      {"pitch at a missing hole area", [] { return pitch(0.005, 2e35); }, {M}},
      {"C_SB at a system factor of -0", [] { return capacity(-0.0); }, {0.0}},
      {"top widths at a missing diameter", [] { return top_widths(M); }, {M, M, 0.2}},
      {"bottom widths from a top width above the marker", [] { return bottom_widths(1e36); }, {M, 0.3, M, M}},
      // (no search runs without a diameter or an area: no weir length, which is no success, status
      // -1; it was once 0)
      {"weir length at a missing diameter", [] { return weir_length(M, 0.3); }, {M, -1.0}},
      {"weir length at an infinite diameter", [] { return weir_length(kInf, 0.3); }, {M, -1.0}},
      {"weir length at a missing area", [] { return weir_length(2.0, M); }, {M, -1.0}},
      {"clearance of 1e36 takes its default", [] { return clearances(1e36); }, {0.05 - 0.0127, 0.05 - 0.0127, 0.03, M}},
      {"clearance of 1e35 takes its default", [] { return clearances(M); }, {0.05 - 0.0127, 0.05 - 0.0127, 0.03, M}},
      {"packing-factor class at a missing pressure (above 10 psi)", [] { return vacuum_factor(-2.5, M); }, {65.6168}},
      {"a packing factor of 5e34 is refused: handed back missing", [] { return vacuum_factor(5e34, 101325.0); }, {M}},
      {"packing-factor class at a pressure above 10 psi", [] { return vacuum_factor(-2.5, 101325.0); }, {65.6168}},
      {"a given packing factor at a missing pressure", [] { return vacuum_factor(150.0, kInf); }, {150.0}},
      {"a packing factor above the marker", [] { return vacuum_factor(1e36, 101325.0); }, {M}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Words got = c.call();
    ASSERT_EQ(got.size(), c.expected.size());
    for (std::size_t k = 0; k < got.size(); ++k)
      EXPECT_EQ(std::bit_cast<std::uint64_t>(got[k]), std::bit_cast<std::uint64_t>(c.expected[k]))
          << "word " << k << ": " << got[k] << " expected " << c.expected[k];
  }
}

// A correlation, default or geometry entry refuses an input without meaning below 0 (a length, an
// area, a factor) where the host hands it below 0 or not a number, and takes it exactly as the
// input missing. For every input of the entries below in a row of the contract
// (tests/frame/contract_correlation_rows.cpp; a line names it by its row of the class table),
// at -1 and not a number, in the entry and its derivative entry: where the call reads the input, every
// word it writes, the input's own cell in and out included, is bit for bit what the marker gives,
// and the lines are the marker's with the input named OUT OF RANGE: in place of its MISSING, or as
// one line " <entry>: <input> OUT OF RANGE" of its own; where it does not read it, the call is the
// ordinary one (but for the input's own cell, which comes back as handed). Once a hole-area ratio
// of -1 gave a pitch of 1e35 without a line, a diameter of -1 m the small cap and top widths below
// 0, a cap diameter of -1 m a cap spacing of -0.25 m, and a flow parameter of -1 a capacity factor.
TEST(CorrelationEntryValues, ARefusedInputIsTakenAsMissing) {
  namespace kc = kolm::testing::contract;
  // The inputs, by entry and the rows' names of their cells.
  const std::map<std::string, std::set<std::string>> refusing = {
      {"KOLM_CALARE", {"d", "h1", "h2"}},
      {"KOLM_WEIRL", {"d", "area"}},
      {"WEIRLRES", {"h", "r", "d", "area"}},
      {"KOLM_NUMBEROFCAPS", {"diam", "dctopw", "dcbotw", "capd", "capspc"}},
      {"KOLM_TRAYDIMENSION_DEF", {"diam", "capd", "hweir", "dcclr", "dctopw"}},
      {"KOLM_DC_CLEARANCE_DEF", {"dcclr", "hw"}},
      {"KOLM_TOPDCWIDTH_DEF", {"dctopw", "diam"}},
      {"KOLM_BOTTOMDCWIDTH_DEF", {"dcbotw", "dctopw"}},
      {"KOLM_DC_XYZ", {"dctopw", "dcbotw", "dcstrh", "dcclr", "hweir", "tspace"}},
      {"KOLM_NORMINALSKIRTHEIGHT", {"skirt"}},
      {"KOLM_HOLEPITCHDEF", {"holed", "holear"}},
      {"KOLM_CSBFLD", {"sigma", "fp", "sysf", "ts", "ahaa"}},
      {"KOLM_TRAYXU", {"OFCWALL", "WTOPMM", "WBOTMM", "DIAMMM"}},
      {"XV_TRAYPAR2", {"d", "weir", "top", "bottom", "x", "cap", "g", "weir length 10", "downcomer width",
                       "end clearance", "downcomer pitch", "active fraction"}},
      {"XV_PACKPAR2", {"pf", "d", "nominal", "height", "hetp", "area", "voidf", "sigc"}},
  };
  const auto named = [](const kc::Input& in) {
    std::string n(in.row->name.empty() ? in.row->arg : in.row->name);
    if (in.row->name.empty())
      for (char& c : n) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return n;
  };
  // The words of an outcome but the input's own (where own is false).
  const auto words = [](const kc::Outcome& o, int at, bool own) {
    std::vector<std::pair<std::uint64_t, std::vector<double>>> w;
    for (const kc::Word& x : o.words)
      if (own || x.input != at) w.push_back({kc::bits(x.value), x.derivs});
    return w;
  };
  for (const kc::Row& row : kc::correlation_rows()) {
    const std::vector<kc::Input> inputs = row.make()->inputs();
    for (int at = 0; at < static_cast<int>(inputs.size()); ++at) {
      const kc::Input& in = inputs[static_cast<std::size_t>(at)];
      const auto entry = refusing.find(row.name);
      if (entry == refusing.end() || entry->second.count(in.name.substr(0, in.name.find('['))) == 0) continue;
      const std::string name = named(inputs[static_cast<std::size_t>(at)]);
      for (const int directions : row.twin.empty() ? std::vector<int>{-1} : std::vector<int>{-1, 1}) {
        const kc::Outcome ordinary = kc::run(row, directions);
        const kc::Outcome missing = kc::run(row, directions, at, M);
        for (const double x : {-1.0, std::numeric_limits<double>::quiet_NaN()}) {
          SCOPED_TRACE(row.name + " [" + row.what + "], " + inputs[static_cast<std::size_t>(at)].name + " at " +
                       std::to_string(x) + (directions > 0 ? ", derivative entry" : ""));
          const kc::Outcome refused = kc::run(row, directions, at, x);
          // The marker's lines, the input's MISSING named OUT OF RANGE; its own line where none is.
          std::vector<std::string> expected = missing.lines;
          bool renamed = false;
          for (std::string& l : expected) {
            const std::size_t p = l.find(" " + name + " MISSING");
            if (p == std::string::npos) continue;
            const std::size_t length = l.size();
            l.replace(p, name.size() + 9, " " + name + " OUT OF RANGE");
            l.resize(length, ' ');
            renamed = true;
          }
          std::vector<std::string> got = refused.lines;
          std::optional<std::string> own;
          if (!renamed) {
            for (auto l = got.begin(); l != got.end(); ++l)
              if (l->find(": " + name + " OUT OF RANGE") != std::string::npos) {
                own = *l;
                got.erase(l);
                break;
              }
          }
          if (!renamed && !own) {
            // (not read)
            EXPECT_EQ(refused.lines, ordinary.lines);
            EXPECT_EQ(words(refused, at, false), words(ordinary, at, false));
            continue;
          }
          EXPECT_EQ(got, expected);
          if (own) {
            EXPECT_EQ(own->find(" " + row.name + ": " + name + " OUT OF RANGE"), 0u) << *own;
          }
          EXPECT_EQ(words(refused, at, true), words(missing, at, true));
        }
      }
    }
  }
}

// A result that a correlation, property or outside-component entry leaves 1e35 where every input it
// is formed from has a value is named in one line for the refusal unit, the results of one call
// together, with the cause where the entry has one (a flow parameter of 0, without liquid flow; the
// outside component's status), by the value-only entry and its derivative entry alike: a density of
// 1e-300, a diameter, liquid velocity or flow parameter of 0, water at 20 K, a component's capacity
// beyond its range or a search for a fraction of 0 (all came back 1e35 without a line). What is
// formed from an input refused or missing is that input's, named by its line alone; so is a drop
// without a height that the component's status reports.
TEST(CorrelationEntryValues, AResultLeftMissingIsNamed) {
  namespace kc = kolm::testing::contract;
  struct Case {
    std::string entry, what, input;
    double value;
    std::vector<std::string> missing;  // the words left 1e35 (labels)
    std::vector<std::string> lines;    // without their padding
    // The derivative entry's lines after those (a result whose value is a number and whose derivative
    // is not: 1e35 too)
    std::vector<std::string> twin_also = {};
  };
  const std::string rated = "pack type 23, rated at 1.2 m", component = "rated at 1.5 m, a component registered";
  const Case cases[] = {
      {"KOLM_RASCHG", rated, "fp", 0.0, {"f", "dp", "hl", "cr"},
       {" KOLM_RASCHG: FFSEG, DPSEG, HLSEG AND CRSEG WITHOUT A VALUE, FLOWPAR 0"}},
      {"KOLM_RASCHG", rated, "d", 0.0, {"f", "dp"}, {" KOLM_RASCHG: FFSEG AND DPSEG WITHOUT A VALUE"}},
      {"KOLM_RASCHG", "pack type 23, sized", "foam", 0.0, {"d", "dp", "cr"},
       {" KOLM_RASCHG: DSEG, DPSEG AND CRSEG WITHOUT A VALUE"}, {" KOLM_RASCHG: HLSEG DERIVATIVE NOT FINITE"}},
      {"KOLM_RASCHG", rated, "fp", -1.0, {"f", "dp", "cr"}, {" KOLM_RASCHG: FLOWPAR OUT OF RANGE"}},
      {"KOLM_RASCHG", rated, "wl", -1.0, {"f", "dp", "cr"}, {" KOLM_RASCHG: WL OUT OF RANGE"}},
      {"KOLM_RASCHFS", "flooding and loading points", "rhov", 1e-300, {"ufl", "us"},
       {" KOLM_RASCHFS: UFL AND US WITHOUT A VALUE"}},
      {"KOLM_RASCHH2", "below the loading point", "rhol", 1e-300, {"hl"}, {" KOLM_RASCHH2: HL WITHOUT A VALUE"}},
      {"KOLM_RASCHHA", "below the loading point", "ul", 0.0, {"aratio", "ueff"},
       {" KOLM_RASCHHA: ARATIO AND UEFF WITHOUT A VALUE"}},
      {"KOLM_RASCHHA", "below the loading point", "area", -1.0, {"hl", "aratio", "ueff"},
       {" KOLM_RASCHHA: AREA OUT OF RANGE"}},
      {"KOLM_WATVISC", "320 K", "T", 20.0, {"viscosity"}, {" KOLM_WATVISC: VISCOSITY WITHOUT A VALUE"}},
      {"KOLM_WATVISC", "320 K", "T", 0.0, {"viscosity"}, {" KOLM_WATVISC: T OUT OF RANGE"}},
      {"KOLM_ECKERT", "rated at 1.2 m", "fp", 0.0, {"frac"}, {" KOLM_ECKERT: FRAC WITHOUT A VALUE, FLOWPAR 0"}},
      {"KOLM_ECKERT", "rated at 1.2 m", "d", 0.0, {"frac"}, {" KOLM_ECKERT: FRAC WITHOUT A VALUE"}},
      {"KOLM_ECKERT", "rated at 1.2 m", "rhol", -1.0, {"frac"}, {" KOLM_ECKERT: RHOL OUT OF RANGE"}},
      {"callSulzerDll", component, "d", 0.0, {"frac", "aux1", "aux2"},
       {" callSulzerDll: FFSEG OUT OF RANGE", " callSulzerDll: FFSEG WITHOUT A VALUE, IVSTAT -1"}},
      {"callSulzerDll", component, "h", M, {"aux1", "aux2", "dp"},
       {" callSulzerDll: HSEG MISSING", " callSulzerDll: FFSEG OUT OF RANGE"}},
      {"callSulzerDll", "sized for 0.5, pack type 38, a component registered", "frac", 0.0,
       {"aux1", "aux2", "dp", "hl"}, {" callSulzerDll: DIAMETER SEARCH FAILED, FFSEG 0, IVSTAT -11"}},
  };
  const std::vector<kc::Row> rows = kc::correlation_rows();
  for (const Case& c : cases) {
    const auto row = std::find_if(rows.begin(), rows.end(),
                                  [&c](const kc::Row& r) { return r.name == c.entry && r.what == c.what; });
    ASSERT_NE(row, rows.end()) << c.entry << " [" << c.what << "]";
    const std::vector<kc::Input> inputs = row->make()->inputs();
    const auto in = std::find_if(inputs.begin(), inputs.end(), [&c](const kc::Input& i) { return i.name == c.input; });
    ASSERT_NE(in, inputs.end()) << c.input;
    const kc::Outcome ordinary = kc::run(*row, -1);
    for (const int directions : row->twin.empty() ? std::vector<int>{-1} : std::vector<int>{-1, 1}) {
      SCOPED_TRACE(c.entry + " [" + c.what + "], " + c.input + " at " + std::to_string(c.value) +
                   (directions > 0 ? ", derivative entry" : ""));
      const kc::Outcome o = kc::run(*row, directions, static_cast<int>(in - inputs.begin()), c.value);
      std::vector<std::string> lines;
      for (const std::string& l : o.lines) lines.push_back(l.substr(0, l.find_last_not_of(' ') + 1));
      std::vector<std::string> expected = c.lines;
      if (directions > 0) expected.insert(expected.end(), c.twin_also.begin(), c.twin_also.end());
      EXPECT_EQ(lines, expected);
      // (each word named is a number at the ordinary call, 1e35 at this one)
      ASSERT_EQ(o.words.size(), ordinary.words.size());
      for (std::size_t k = 0; k < o.words.size(); ++k) {
        if (std::find(c.missing.begin(), c.missing.end(), o.words[k].label()) == c.missing.end()) continue;
        EXPECT_LT(ordinary.words[k].value, 1e30) << o.words[k].label();
        EXPECT_EQ(o.words[k].value, M) << o.words[k].label();
      }
    }
  }
}
