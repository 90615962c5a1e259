// A real input of the tray section entries (QVKOLM_TRAYRT, QVKOLM_TRAYSZ and their derivative
// entries) at 1e35 or above is missing, and every value from 1e35 up gives what 1e35 gives. Where
// its routine completes it, or reads it only through a code or class that a missing value has, the
// result is that of the default or the code's own value; elsewhere every result formed from it is
// 1e35 (derivatives 0), every other result is what it was, and a history line names the input. So
// for KOLM_CSBFLD and G_KOLM_CSBFLD, whose surface-tension factor is 1 at a missing tension and
// whose other inputs have no default. One table through the entries: every real input in turn, in
// sections of every tray type and of the methods that read different inputs.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <set>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "channel/input_classes.h"
#include "derivatives/derivative_entry_tables.h"
#include "kolm/tray_flooding.h"
#include "numeric/real.h"
#include "support/readable_numbers.h"
#include "support/tray_entry_cells.h"
#include "support/tray_user_scripts.h"
#include "trays/tray_history.h"

namespace {

using kolm::numeric::IMISS;
using kolm::numeric::RMISS;
using kolm::testing::plain_number_or_marker;
using kolm::testing::TrayHistory;
using kolm::testing::TrayRatingCells;
using kolm::testing::TraySizingCells;

constexpr std::size_t kStages = 3;
constexpr std::size_t kStage = 1;  // the element a per-stage input misses at: the middle stage

// ---- the sections ----------------------------------------------------------------------------------

// Rated sections: bubble caps (by Fair's fit and by the Glitsch jet flood), sieve trays by Fair's
// fit, Kister and Haas, SDO72 (three passes, the layout completed) and FAIR72 (four passes), and
// the three valve trays with valves of their own types; those of four passes with the static head
// in their stage drops.
struct RatedSection {
  const char* what;
  std::int64_t itray, npass, method, ivtype;
  double diam;
};
const RatedSection kRatedSections[] = {
    {"caps, 1 pass, Fair", 1, 1, 1, 0, 2.8},       {"caps, 2 passes, Glitsch", 1, 2, 4, 0, 3.0},
    {"sieve, 1 pass, Fair", 2, 1, 1, 0, 1.8},      {"sieve, 2 passes, Kister and Haas", 2, 2, 9, 0, 3.0},
    {"sieve, 3 passes, SDO72", 2, 3, 11, 0, 3.6},  {"sieve, 4 passes, FAIR72", 2, 4, 10, 0, 3.6},
    {"Ballast, 1 pass", 3, 1, 1, 1, 2.8},          {"Flexitray, 2 passes, Bulletin 960-1", 4, 2, 7, 3, 3.0},
    {"Float Valve, 4 passes", 5, 4, 1, 10, 3.6},
};

TrayRatingCells rated(const RatedSection& k) {
  TrayRatingCells c = TrayRatingCells::sieve_section(kStages);
  c.ITRAY[0] = k.itray;
  c.NPASS[0] = k.npass;
  c.IFLMETH[0] = k.method;
  c.DIAM[0] = k.diam;
  c.ctl().STATHEAD = k.npass == 4 ? 1 : 0;
  c.HOLEAR[0] = 0.08;  // a hole factor below its bound of 1, so that the factor moves with the ratio
  c.CAPSP[0] = 0.03;
  c.SKIRT[0] = 0.0254;
  if (k.itray >= 3) {
    c.IVTYPE[0] = k.ivtype;
    c.IVMAT[0] = 1;
    c.VALVET[0] = 0.0018796;
    c.VLIFT[0] = 0.0127;
  }
  return c;
}

// Sized sections: sieve trays by each fitted method and by the Glitsch and Kister and Haas
// sizing, caps, and the valve trays, the Ballast sizing with its pressure drop.
struct SizedSection {
  const char* what;
  std::int64_t itray, npass, method;
};
const SizedSection kSizedSections[] = {
    {"sieve, 1 pass, Fair", 2, 1, 1},    {"sieve, 2 passes, method 2", 2, 2, 2}, {"sieve, 3 passes, method 3", 2, 3, 3},
    {"sieve, Kister and Haas", 2, 1, 9}, {"sieve, 4 passes, FAIR72", 2, 4, 10},  {"sieve, SDO72", 2, 1, 11},
    {"sieve, Glitsch", 2, 1, 4},         {"caps, Fair", 1, 1, 1},                {"Ballast with its drop", 3, 1, 1},
    {"Flexitray, Bulletin 960", 4, 1, 6}, {"Flexitray, 2 passes, 960-1", 4, 2, 7}, {"Float Valve", 5, 1, 1},
};

TraySizingCells sized(const SizedSection& k) {
  TraySizingCells c = TraySizingCells::sieve_section(kStages);
  c.ITRAY[0] = k.itray;
  c.NPASS[0] = k.npass;
  c.IFLMETH[0] = k.method;
  c.ctl().SZDPFLAG = 1;
  c.HOLEAR[0] = c.CSLOTAR[0] = 0.08;  // (as for the rating)
  if (k.itray >= 3) {
    c.IVTYPE[0] = k.itray == 4 ? 3 : (k.itray == 5 ? 10 : 1);
    c.IVMAT[0] = 1;
    c.VALVET[0] = 0.0018796;
    c.DECKT[0] = 0.0026416;
    c.HWEIR[0] = 0.05;
    c.DCCLR[0] = 0.04;
  }
  return c;
}

// ---- the arguments of an entry's table ---------------------------------------------------------------

template <class Cells>
struct RealArg {
  const char* name;
  std::vector<double> Cells::*cells;
  bool per_stage, input, result;
};
template <class Cells>
struct IntResult {
  const char* name;
  std::vector<std::int64_t> Cells::*cells;
};
#define KOLM_MI_REAL_R_in(C, name, el) RealArg<C>{#name, &C::name, #el[0] == 'N', true, false},
#define KOLM_MI_REAL_R_io(C, name, el) RealArg<C>{#name, &C::name, #el[0] == 'N', true, true},
#define KOLM_MI_REAL_R_out(C, name, el) RealArg<C>{#name, &C::name, #el[0] == 'N', false, true},
#define KOLM_MI_REAL_I_in(C, name, el)
#define KOLM_MI_REAL_I_out(C, name, el)
#define KOLM_MI_REAL_I_io(C, name, el)
#define KOLM_MI_REAL_I_none(C, name, el)
#define KOLM_MI_REAL_C_io(C, name, el)
#define KOLM_MI_REAL_W_none(C, name, el)
#define KOLM_MI_INT_I_out(C, name) IntResult<C>{#name, &C::name},
#define KOLM_MI_INT_I_io(C, name) IntResult<C>{#name, &C::name},
#define KOLM_MI_INT_R_in(C, name)
#define KOLM_MI_INT_R_io(C, name)
#define KOLM_MI_INT_R_out(C, name)
#define KOLM_MI_INT_I_in(C, name)
#define KOLM_MI_INT_I_none(C, name)
#define KOLM_MI_INT_C_io(C, name)
#define KOLM_MI_INT_W_none(C, name)
#define KOLM_MI_RT_REAL(sep, pos, name, kind, el, dir, ...) KOLM_MI_REAL_##kind##_##dir(TrayRatingCells, name, el)
#define KOLM_MI_SZ_REAL(sep, pos, name, kind, el, dir, ...) KOLM_MI_REAL_##kind##_##dir(TraySizingCells, name, el)
#define KOLM_MI_RT_INT(sep, pos, name, kind, el, dir, ...) KOLM_MI_INT_##kind##_##dir(TrayRatingCells, name)
#define KOLM_MI_SZ_INT(sep, pos, name, kind, el, dir, ...) KOLM_MI_INT_##kind##_##dir(TraySizingCells, name)

template <class Cells>
struct Table;
template <>
struct Table<TrayRatingCells> {
  static inline const std::vector<RealArg<TrayRatingCells>> reals = {KOLM_TRAYRT_ARGS(KOLM_MI_RT_REAL)};
  static inline const std::vector<IntResult<TrayRatingCells>> ints = {KOLM_TRAYRT_ARGS(KOLM_MI_RT_INT)};
};
template <>
struct Table<TraySizingCells> {
  static inline const std::vector<RealArg<TraySizingCells>> reals = {KOLM_TRAYSZ_ARGS(KOLM_MI_SZ_REAL)};
  static inline const std::vector<IntResult<TraySizingCells>> ints = {KOLM_TRAYSZ_ARGS(KOLM_MI_SZ_INT)};
};

// The derivative entry at one direction along every real input it takes with derivatives (of an
// input also written, along its cells that hold a value: those missing or below 0 have none).
template <class Cells>
void seed(Cells& c, const char* name, const std::vector<double>& x, bool written) {
  double* g = c.tw.at(name, x.size());
  for (std::size_t e = 0; e < x.size(); ++e) g[e] = written && !(x[e] >= 0.0 && x[e] < RMISS) ? 0.0 : 1.0;
}
#define KOLM_MI_SEED_ACT_Y(name, written) seed(c, #name, c.name, written);
#define KOLM_MI_SEED_ACT_U(name, written) KOLM_MI_SEED_ACT_Y(name, written)
#define KOLM_MI_SEED_ACT_N(name, written)
#define KOLM_MI_SEED_ACT(ENTRY, name, written) \
  KOLM_CAT3(KOLM_MI_SEED_ACT_, KOLM_ACTIVITY(KOLM_##ENTRY##_ACT_##name), )(name, written)
#define KOLM_MI_SEED_R_in(ENTRY, name) KOLM_MI_SEED_ACT(ENTRY, name, false)
#define KOLM_MI_SEED_R_io(ENTRY, name) KOLM_MI_SEED_ACT(ENTRY, name, true)
#define KOLM_MI_SEED_R_out(ENTRY, name)
#define KOLM_MI_SEED_I_in(ENTRY, name)
#define KOLM_MI_SEED_I_out(ENTRY, name)
#define KOLM_MI_SEED_I_io(ENTRY, name)
#define KOLM_MI_SEED_I_none(ENTRY, name)
#define KOLM_MI_SEED_C_io(ENTRY, name)
#define KOLM_MI_SEED_W_none(ENTRY, name)
#define KOLM_MI_RT_SEED(sep, pos, name, kind, el, dir, ...) KOLM_MI_SEED_##kind##_##dir(TRAYRT, name)
#define KOLM_MI_SZ_SEED(sep, pos, name, kind, el, dir, ...) KOLM_MI_SEED_##kind##_##dir(TRAYSZ, name)

// ---- one call and what a host reads -------------------------------------------------------------

template <class Cells>
struct Answer {
  Cells c;
  std::vector<std::string> lines;
};

template <class Cells>
Answer<Cells> answer(Cells c, bool twin) {
  TrayHistory history;
  c.ctl().DIAGOBJ = history.engctl().DIAGOBJ;
  if (twin) {
    c.tw.ldg = 1;
    if constexpr (std::is_same_v<Cells, TrayRatingCells>) {
      KOLM_TRAYRT_ARGS(KOLM_MI_RT_SEED)
    } else {
      KOLM_TRAYSZ_ARGS(KOLM_MI_SZ_SEED)
    }
    c.call_twin(1);
  } else {
    c.call();
  }
  return {std::move(c), history.lines()};
}

// Every real result and in-and-out word a plain number or the marker; in a derivative entry's
// answer its values those of the base entry's, bit for bit, every derivative finite and 0 where the
// value is missing.
template <class Cells>
void expect_readable(const Answer<Cells>& a, const Answer<Cells>* base) {
  for (const RealArg<Cells>& r : Table<Cells>::reals) {
    if (!r.result) continue;
    const std::vector<double>& v = a.c.*r.cells;
    for (std::size_t e = 0; e < v.size(); ++e)
      EXPECT_TRUE(plain_number_or_marker(v[e])) << r.name << "[" << e << "] " << v[e];
    if (base == nullptr) continue;
    EXPECT_EQ(0, std::memcmp(v.data(), (base->c.*r.cells).data(), 8 * v.size())) << "values of " << r.name;
    const auto g = a.c.tw.g.find(r.name);
    if (g == a.c.tw.g.end()) continue;
    for (std::size_t e = 0; e < v.size(); ++e) {
      EXPECT_TRUE(std::isfinite(g->second[e])) << "derivative of " << r.name << "[" << e << "]";
      if (v[e] == RMISS) {
        EXPECT_EQ(g->second[e], 0.0) << "derivative of missing " << r.name << "[" << e << "]";
      }
    }
  }
  for (const IntResult<Cells>& r : Table<Cells>::ints) {
    if (base != nullptr) {
      EXPECT_EQ(a.c.*r.cells, base->c.*r.cells) << r.name;
    }
  }
}

// Where no stage is sized the section diameter and its stage are 0; where no stage gives a drop,
// the section drop.
bool zero_when_none_sized(const TrayRatingCells&, const std::string&) { return false; }
bool zero_when_none_sized(const TraySizingCells& c, const std::string& name) {
  return ((name == "DIAM" || name == "IDMXST") && c.IDMXST[0] == 0) || name == "DPSECSZ";
}

// What is formed from the missing input is missing, and nothing else changes: a result word that
// differs from the section's answer with the input given is 1e35 (an integer result 99999999), or,
// where `marker` is given, the word of that answer (the input at 1e35: a choice made by comparing
// a value without one is the missing value's). For an input of one stage, that stage's results;
// the section's results (its maxima and sums) may take the other stages' values.
bool with_missing_companion(const Answer<TrayRatingCells>& a, const std::string& name, std::size_t e);
bool with_missing_companion(const Answer<TraySizingCells>& a, const std::string& name, std::size_t e);

template <class Cells>
bool expect_only_missing_changed(const Answer<Cells>& a, const Answer<Cells>& given, const RealArg<Cells>& input,
                                 const Answer<Cells>* marker = nullptr) {
  const bool per_stage = input.per_stage;
  bool changed = false;
  for (const RealArg<Cells>& r : Table<Cells>::reals) {
    if (!r.result || r.cells == input.cells) continue;  // an input also written: as the caller handed it
    const std::vector<double>& v = a.c.*r.cells;
    const std::vector<double>& w = given.c.*r.cells;
    for (std::size_t e = 0; e < v.size(); ++e) {
      if (std::memcmp(&v[e], &w[e], 8) == 0) continue;
      if (per_stage && !r.per_stage) continue;
      changed = true;
      if (zero_when_none_sized(a.c, r.name) && v[e] == 0.0) continue;
      if (per_stage) {
        EXPECT_EQ(e, kStage) << r.name << "[" << e << "], another stage's result";
      }
      if (marker != nullptr && std::memcmp(&v[e], &(marker->c.*r.cells)[e], 8) == 0) continue;
      if (with_missing_companion(a, r.name, e)) continue;
      EXPECT_EQ(v[e], RMISS) << r.name << "[" << e << "] was " << w[e];
    }
  }
  for (const IntResult<Cells>& r : Table<Cells>::ints) {
    const std::vector<std::int64_t>& v = a.c.*r.cells;
    const std::vector<std::int64_t>& w = given.c.*r.cells;
    for (std::size_t e = 0; !per_stage && e < v.size(); ++e)
      if (v[e] != w[e] && !(zero_when_none_sized(a.c, r.name) && v[e] == 0) &&
          !(marker != nullptr && v[e] == (marker->c.*r.cells)[e]) && !with_missing_companion(a, r.name, e)) {
        EXPECT_EQ(v[e], IMISS) << r.name << "[" << e << "] was " << w[e];
      }
  }
  return changed;
}

// The inputs with an outcome of their own where missing, each checked against it elsewhere: those
// a routine completes (the tray dimensions, the cap spacing, the valve density and lift, the
// off-centre position, a valve tray's deck thickness, the weir height of the SDO72 sizing) or reads
// only through a code a missing value has (a cap tray's skirt class, a Ballast tray's valve
// thickness code, the Ballast sizing's deck code), given below; the one whose absence refuses every
// stage, the rating's diameter, with its own lines. (A stage's flows and properties, the tray
// spacing and the sizing's design values leave missing what is formed from them, as the others.)
bool completed(const TrayRatingCells& c, const std::string& name) {
  for (const char* d : {"HWEIR", "DCCLR", "DCTOPW", "DCBOTW", "DCSTRH", "CAPD", "CAPSP", "VDENS", "VLIFT", "OFCWALL"})
    if (name == d) return true;
  const bool caps = c.ITRAY[0] < 2 || c.ITRAY[0] > 5, valves = c.ITRAY[0] >= 3 && c.ITRAY[0] <= 5;
  return (name == "DECKT" && c.ITRAY[0] != 2) || (name == "SKIRT" && caps) || (name == "VALVET" && valves);
}
bool completed(const TraySizingCells& c, const std::string& name) {
  return (name == "HWEIR" && c.IFLMETH[0] == 11 && c.ITRAY[0] <= 2) || (name == "DECKT" && c.ITRAY[0] == 3);
}
bool refusing(const TrayRatingCells&, const std::string& name) { return name == "DIAM"; }
bool refusing(const TraySizingCells&, const std::string&) { return false; }

// Two answers the same, bit for bit: every real result and argument in and out (but `input`, an
// argument in only, which the callers handed differently), every integer result, every derivative
// array and every history line.
template <class Cells>
void expect_same_answer(const Answer<Cells>& a, const Answer<Cells>& b, const RealArg<Cells>& input) {
  for (const RealArg<Cells>& r : Table<Cells>::reals) {
    if (!r.result || (r.cells == input.cells && !input.result)) continue;
    const std::vector<double>& v = a.c.*r.cells;
    const std::vector<double>& w = b.c.*r.cells;
    for (std::size_t e = 0; e < v.size(); ++e)
      EXPECT_EQ(0, std::memcmp(&v[e], &w[e], 8)) << r.name << "[" << e << "] " << v[e] << ", not " << w[e];
  }
  for (const IntResult<Cells>& r : Table<Cells>::ints) EXPECT_EQ(a.c.*r.cells, b.c.*r.cells) << r.name;
  EXPECT_EQ(a.c.tw.g.size(), b.c.tw.g.size());
  for (const auto& [name, g] : b.c.tw.g) {
    const auto h = a.c.tw.g.find(name);
    ASSERT_NE(h, a.c.tw.g.end()) << name;
    EXPECT_EQ(0, std::memcmp(g.data(), h->second.data(), 8 * g.size())) << "derivatives of " << name;
  }
  EXPECT_EQ(a.lines, b.lines);
}

// The values above the marker a host may hand for a missing input.
const double kBeyondMarker[] = {1e36, 1.0000000000000002e35, 1e300, std::numeric_limits<double>::infinity()};

// Element e of `input` at each value above the marker gives, in the base and the derivative entry,
// bit for bit what it gives at 1e35 (at_marker: the base and derivative answers): an argument in
// and out comes back as the 1e35 call leaves it (exactly 1e35 where that is missing), one in only
// as the caller handed it.
template <class Cells>
void expect_beyond_as_marker(const Cells& at, const RealArg<Cells>& input, std::size_t e,
                             const Answer<Cells> (&at_marker)[2]) {
  for (const double x : kBeyondMarker) {
    SCOPED_TRACE(testing::Message() << "at " << x);
    Cells c = at;
    (c.*input.cells)[e] = x;
    for (const bool twin : {false, true}) {
      const Answer<Cells> got = answer(c, twin);
      expect_same_answer(got, at_marker[twin], input);
      if (!input.result) {
        EXPECT_EQ(0, std::memcmp((got.c.*input.cells).data(), (c.*input.cells).data(), 8 * (c.*input.cells).size()))
            << "the caller's " << input.name;
      }
    }
  }
}

// Results that go with another result they are formed from or chosen by: the stage of a section
// maximum, the velocity and backup kept at the largest velocity ratio and backup fraction, and the
// stage of the largest system-limit ratio, which a maximum formed from the missing input chooses as
// the marker does (the first stage compared, with the stage's own values); in the sizing the
// results of a stage with its diameter and those of the governing stage where none governs (not
// written).
bool with_missing_companion(const Answer<TrayRatingCells>& a, const std::string& name, std::size_t e) {
  const auto& c = a.c;
  if (name == "IFLMXST") return c.FLOODMX[0] == RMISS;
  if (name == "IBTSMXST" || name == "BTSBKMX") return c.BTSMX[0] == RMISS;
  const bool valves = c.ITRAY[0] >= 3 && c.ITRAY[0] <= 5;
  if (name == "IVELMXST") return (valves ? c.DCVRMX[0] : c.DCVELMX[0]) == RMISS;
  if (name == "DCVELMX") return valves && c.DCVRMX[0] == RMISS;
  if (name == "IWLMXST") return c.WLMAX[0] == RMISS;
  return name == "TRXRES" && e == 1 && c.TRXRES[0] == RMISS;
}
bool with_missing_companion(const Answer<TraySizingCells>& a, const std::string& name, std::size_t e) {
  const auto& c = a.c;
  if (name == "DPSTGSZ" || name == "AACT" || name == "ADCS") return c.DSTAGE[e] == RMISS;
  // (a section diameter formed from the input, the largest, is the marker: its stage governs)
  for (const char* g : {"IDMXST", "SWLEN", "SDCVEL", "CSVALV1", "CSVALV2", "FPLGOV", "ADCGOV", "AACTGOV", "BKFRGOV",
                        "DPNOSH", "DCARAT", "TSZRES"})
    if (name == g) return c.IDMXST[0] == 0 || c.DIAM[0] == RMISS;
  return false;
}

// Results formed from an input that do not move with it in these sections, missing without it
// as every result formed from a missing input: the Ballast froth height, the clear-liquid head
// (formed with the aeration multiplier) over the multiplier; the Float Valve dry drop, held at its
// lower limit (0.45 in of water) at the loads of its section; the sieve dry drop in Pa, the liquid
// density times a dry head formed over it; in the sizing the governing downcomer velocity and area
// ratio, quotients of values each formed from the over-design factor (the scaled liquid flow and
// the downcomer area, the downcomer and column areas).
bool formed_without_moving(const TrayRatingCells& c, const std::string& input, const std::string& result) {
  return (c.ITRAY[0] == 3 && input == "AERMUL" && result == "HFROTH") ||
         (c.ITRAY[0] == 5 && (input == "OVDES" || input == "WV" || input == "RHOV") && result == "DPDRY") ||
         (c.ITRAY[0] == 2 && input == "RHOL" && result == "DPDRY");
}
bool formed_without_moving(const TraySizingCells&, const std::string& input, const std::string& result) {
  return input == "OVDES" && (result == "SDCVEL" || result == "DCARAT");
}

// Results that move with an input and keep a number without it, a choice made by comparing it
// taking the missing value's branch: the orifice coefficient of the sieve rating's chart (every
// method but FAIR72 and SDO72, whose fit is formed from the ratio) takes its row of a deck
// thickness to hole diameter ratio of at least 1.2 (0.85, a table value), and the dry drop and what
// is formed from it without the other input keep their numbers (the hole diameter enters the
// residual head of the total drop too). ChoiceByAMissingInputIsTheMarkers checks the numbers. The
// Flexitray flood by Bulletin 960-1 takes its vapour form (the capacity alone) where the ratio of
// the vapour capacity to the weir load is above 0.0102: a weir load without a liquid flow leaves
// the ratio without a value, which compares as the marker, and the flood and capacity ratio are
// the vapour form's.
bool chosen_by_comparing(const TrayRatingCells& c, const std::string& input, const std::string& result) {
  if (c.ITRAY[0] == 4 && c.IFLMETH[0] == 7 && input == "WL")
    return result.starts_with("FLOOD") || result == "VFLRAT";
  if (c.ITRAY[0] != 2 || c.IFLMETH[0] == 10 || c.IFLMETH[0] == 11) return false;
  if (input == "HOLED") return result == "DPDRY";
  if (input != "DECKT") return false;
  for (const char* r : {"DPDRY", "DPA", "DPB", "DPC", "DPD", "DPAVG", "DPSEC", "DCBACKA", "DCBACKB", "DCBACKC",
                        "DCBACKD", "BTSA", "BTSB", "BTSC", "BTSD", "BTSMX", "BTSBKMX", "VOLDC"})
    if (result == r) return true;
  return false;
}
bool chosen_by_comparing(const TraySizingCells&, const std::string&, const std::string&) { return false; }

// What is formed from the input is missing without it, and nothing else: a result word that
// moves when the input moves (given 1.25 times larger; also 4 and 0.25 times, so that a bound or a
// regime taken at one value hides no dependence) is 1e35 without it (an integer result 99999999);
// every other one is bit for bit what the section gives with it, but where it goes with a missing
// companion (with_missing_companion), is formed from the input without moving with it
// (formed_without_moving) or, in the sizing, where no stage is sized (zero_when_none_sized). For an input of one stage, that stage's results (the section's maxima
// and sums may take the other stages' values). Returns whether a result word was lost.
template <class Cells>
bool expect_formed_missing(const Answer<Cells>& a, const Answer<Cells>& given, const std::vector<Answer<Cells>>& moved,
                           const RealArg<Cells>& input) {
  bool lost = false;
  for (const RealArg<Cells>& r : Table<Cells>::reals) {
    if (!r.result || r.cells == input.cells) continue;
    if (input.per_stage && !r.per_stage) continue;
    const std::vector<double>& v = a.c.*r.cells;
    const std::vector<double>& w = given.c.*r.cells;
    for (std::size_t e = 0; e < v.size(); ++e) {
      bool moves = false;
      for (const Answer<Cells>& m : moved) moves = moves || std::memcmp(&w[e], &(m.c.*r.cells)[e], 8) != 0;
      const bool excused = with_missing_companion(a, r.name, e) ||
                           (v[e] == RMISS && formed_without_moving(given.c, input.name, r.name)) ||
                           (v[e] == 0.0 && zero_when_none_sized(a.c, r.name));
      if (moves && !excused) {
        if (!chosen_by_comparing(given.c, input.name, r.name)) {
          EXPECT_EQ(v[e], RMISS) << r.name << "[" << e << "] " << w[e] << ", moving with it";
        }
      } else if (!moves && !excused) {
        EXPECT_EQ(0, std::memcmp(&v[e], &w[e], 8)) << r.name << "[" << e << "] " << w[e] << " without it " << v[e];
      }
      lost = lost || (v[e] == RMISS && w[e] != RMISS);
    }
  }
  for (const IntResult<Cells>& r : Table<Cells>::ints) {
    if (input.per_stage) continue;
    const std::vector<std::int64_t>& v = a.c.*r.cells;
    const std::vector<std::int64_t>& w = given.c.*r.cells;
    for (std::size_t e = 0; e < v.size(); ++e) {
      bool moves = false;
      for (const Answer<Cells>& m : moved) moves = moves || (m.c.*r.cells)[e] != w[e];
      const bool excused = with_missing_companion(a, r.name, e) || (v[e] == 0 && zero_when_none_sized(a.c, r.name));
      if (moves && !excused) {
        EXPECT_EQ(v[e], IMISS) << r.name << "[" << e << "] " << w[e] << ", moving with it";
      } else if (!moves && !excused) {
        EXPECT_EQ(v[e], w[e]) << r.name << "[" << e << "]";
      }
    }
  }
  return lost;
}

// Each element of each real input of the section in turn, in the base entry and the derivative
// entry: at 1e35 and above; and, where the section gives it and it has no outcome of its own,
// missing against given and moved.
template <class Cells>
void expect_missing_inputs(const Cells& section) {
  const Answer<Cells> given = answer(section, false);
  expect_readable<Cells>(given, nullptr);
  for (const RealArg<Cells>& in : Table<Cells>::reals) {
    if (!in.input || std::string(in.name) == "RUSR") continue;  // (the host's work array: its routine's to read)
    const std::size_t n = (section.*in.cells).size();
    for (std::size_t e = 0; e < n; ++e) {
      if (in.per_stage && e != kStage) continue;
      SCOPED_TRACE(std::string(in.name) + "[" + std::to_string(e) + "] missing");
      Cells c = section;
      const double x = (c.*in.cells)[e];
      (c.*in.cells)[e] = RMISS;
      const Answer<Cells> at_marker[2] = {answer(c, false), answer(c, true)};
      const Answer<Cells>& base = at_marker[0];
      expect_readable<Cells>(base, nullptr);
      expect_readable(at_marker[1], &base);
      expect_beyond_as_marker(section, in, e, at_marker);
      if (x >= RMISS) continue;  // missing in the section already
      if (completed(section, in.name)) continue;
      bool lost = false;
      if (refusing(section, in.name) || x == 0.0) {
        lost = expect_only_missing_changed(base, given, in);
      } else {
        std::vector<Answer<Cells>> moved;
        for (const double f : {1.25, 4.0, 0.25}) {
          Cells m = section;
          (m.*in.cells)[e] = f * x;
          moved.push_back(answer(m, false));
        }
        lost = expect_formed_missing(base, given, moved, in);
      }
      // Its history line names it, once.
      int naming = 0, missing_lines = 0;
      for (const std::string& l : base.lines) {
        naming += l.find(std::string(" ") + in.name + " ") != std::string::npos;
        missing_lines += l.find(std::string(" ") + in.name + " MISSING") != std::string::npos;
      }
      if (lost) {
        EXPECT_GE(naming, 1);
      }
      // (the rating's diameter: one line per stage it refuses, each naming its stage)
      EXPECT_LE(missing_lines, refusing(section, in.name) ? static_cast<int>(kStages) : 1);
    }
  }
}

TEST(TrayMissingInputs, RatingEveryRealInputInTurn) {
  for (const RatedSection& k : kRatedSections) {
    SCOPED_TRACE(k.what);
    expect_missing_inputs(rated(k));
  }
}

TEST(TrayMissingInputs, SizingEveryRealInputInTurn) {
  for (const SizedSection& k : kSizedSections) {
    SCOPED_TRACE(k.what);
    expect_missing_inputs(sized(k));
  }
}

// ---- defaults ------------------------------------------------------------------------------------

// Every result word of two answers the same, bit for bit.
template <class Cells>
void expect_same_results(const Answer<Cells>& a, const Answer<Cells>& b) {
  for (const RealArg<Cells>& r : Table<Cells>::reals) {
    if (r.result) {
      EXPECT_EQ(0, std::memcmp((a.c.*r.cells).data(), (b.c.*r.cells).data(), 8 * (a.c.*r.cells).size())) << r.name;
    }
  }
  for (const IntResult<Cells>& r : Table<Cells>::ints) EXPECT_EQ(a.c.*r.cells, b.c.*r.cells) << r.name;
}

// A completed input missing rates (sizes) the section as its default given does; one read only
// through a code or class, as the value the code stands for: a missing skirt is above 1.25 in
// (class 3, 1.5 in), a missing valve thickness above the thickest gauge (code 6, 10 gauge), a
// missing deck thickness of the rating below every gauge but the thinnest (code 1, 14 gauge) and of
// the Ballast sizing above the thickest (code 4, 3 gauge).
TEST(TrayMissingInputs, ACompletedInputIsItsDefault) {
  // A Ballast tray of thin valves (20 gauge, code 1), 1.8 m: its dry drop is the term of the deck
  // code (at the other sections' loads and valves the valve-weight term, the same for every deck).
  const auto thin_valves = [](auto& c) {
    c.VALVET[0] = 0.0009398;
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(c)>, TrayRatingCells>) c.DIAM[0] = 1.8;
  };
  struct Row {
    const char* what;
    const RatedSection* section;
    std::vector<double> TrayRatingCells::*cells;
    double value;
    void (*setup)(TrayRatingCells&) = nullptr;
  };
  const Row rows[] = {
      {"cap spacing: a quarter of the cap diameter (0.1016 m above 1.2192 m)", &kRatedSections[0],
       &TrayRatingCells::CAPSP, 0.25 * 0.1016},
      {"valve lift: 0", &kRatedSections[8], &TrayRatingCells::VLIFT, 0.0},
      {"Float Valve deck: 3 mm", &kRatedSections[8], &TrayRatingCells::DECKT, 0.003},
      {"Ballast deck: code 1, 14 gauge", &kRatedSections[6], &TrayRatingCells::DECKT, 0.0018796, thin_valves},
      {"valve density: 13 per ft2", &kRatedSections[6], &TrayRatingCells::VDENS, 139.9307},
      {"skirt, Fair: class 3", &kRatedSections[0], &TrayRatingCells::SKIRT, 0.0381},
      {"skirt, Glitsch: class 3", &kRatedSections[1], &TrayRatingCells::SKIRT, 0.0381},
      {"Ballast valve thickness: code 6", &kRatedSections[6], &TrayRatingCells::VALVET, 0.0034036},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    for (const bool twin : {false, true}) {
      TrayRatingCells missing = rated(*r.section), given = rated(*r.section);
      if (r.setup != nullptr) {
        r.setup(missing);
        r.setup(given);
      }
      (missing.*r.cells)[0] = RMISS;
      (given.*r.cells)[0] = r.value;
      Answer<TrayRatingCells> a = answer(missing, twin), b = answer(given, twin);
      (a.c.*r.cells)[0] = r.value;  // the input itself, as the caller handed it
      expect_same_results(a, b);
      EXPECT_EQ(a.lines, b.lines);
    }
  }
  const auto expect_sized_as = [](const SizedSection& section, std::vector<double> TraySizingCells::*cells,
                                  double value, auto&& setup) {
    TraySizingCells missing = sized(section), given = sized(section);
    setup(missing);
    setup(given);
    (missing.*cells)[0] = RMISS;
    (given.*cells)[0] = value;
    Answer<TraySizingCells> a = answer(missing, false), b = answer(given, false);
    (a.c.*cells)[0] = value;
    expect_same_results(a, b);
    EXPECT_EQ(a.lines, b.lines);
  };
  expect_sized_as(kSizedSections[5], &TraySizingCells::HWEIR, 0.0508, [](TraySizingCells&) {});  // SDO72 weir height
  expect_sized_as(kSizedSections[8], &TraySizingCells::DECKT, 0.00635, thin_valves);  // Ballast deck code 4, 3 gauge
}

// The inputs that a routine tests for being missing by equality with 1e35 (a default completed, a
// position kept): each at 1e36 gives bit for bit what 1e35 gives, in the section where it counts,
// and one in and out comes back exactly 1e35 where the call leaves it missing.
TEST(TrayMissingInputs, AValueAboveTheMarkerIsTheMarker) {
  const auto arg = [](const auto& reals, const char* name) {
    for (const auto& r : reals)
      if (std::string(r.name) == name) return r;
    throw std::runtime_error(name);
  };
  struct Row {
    const RatedSection* section;
    const char* name;
    std::size_t element;
  };
  const Row rows[] = {{&kRatedSections[0], "HWEIR", 0},  {&kRatedSections[1], "DCTOPW", 1},
                      {&kRatedSections[0], "DCCLR", 0},  {&kRatedSections[1], "CAPD", 0},
                      {&kRatedSections[0], "CAPSP", 0},  {&kRatedSections[4], "OFCWALL", 0},
                      {&kRatedSections[2], "OFCWALL", 0}, {&kRatedSections[6], "VDENS", 0}};
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.section->what << ", " << r.name);
    const RealArg<TrayRatingCells> in = arg(Table<TrayRatingCells>::reals, r.name);
    TrayRatingCells missing = rated(*r.section), beyond = rated(*r.section);
    (missing.*in.cells)[r.element] = RMISS;
    (beyond.*in.cells)[r.element] = 1e36;
    for (const bool twin : {false, true}) {
      const Answer<TrayRatingCells> a = answer(beyond, twin), b = answer(missing, twin);
      expect_same_answer(a, b, in);
      if (in.result && (b.c.*in.cells)[r.element] >= RMISS) {
        EXPECT_EQ((a.c.*in.cells)[r.element], RMISS);
      }
    }
  }
  // The liquid viscosity of the Kister and Haas sizing.
  const RealArg<TraySizingCells> visl = arg(Table<TraySizingCells>::reals, "VISL");
  TraySizingCells missing = sized(kSizedSections[3]), beyond = sized(kSizedSections[3]);
  missing.VISL[kStage] = RMISS;
  beyond.VISL[kStage] = 1e36;
  for (const bool twin : {false, true}) {
    const Answer<TraySizingCells> a = answer(beyond, twin), b = answer(missing, twin);
    expect_same_answer(a, b, visl);
    EXPECT_EQ(a.c.VISL[kStage], 1e36);  // an input only: the caller's cell as handed
  }
}

// The argument of an entry's table named so.
template <class Cells>
RealArg<Cells> real_arg(const char* name) {
  for (const RealArg<Cells>& r : Table<Cells>::reals)
    if (std::string(r.name) == name) return r;
  throw std::runtime_error(name);
}

// An input cell at -0 gives bit for bit what +0 gives, in the base and the derivative entry: every
// result, derivative and line, and an argument in and out comes back as +0; the caller's cell of an
// argument in only stays as handed. Inputs the sections read in every way: a hole or deck size, a
// factor on the flows or capacities, a valve density, a stage's flow (which its check takes as
// usable), a weir height completed in place, the sizing's flow parameter.
TEST(TrayMissingInputs, MinusZeroIsPlusZero) {
  struct Case {
    const char* input;
    std::size_t element;
  };
  const auto expect_as_plus_zero = [](const auto& section, const Case& k) {
    using Cells = std::remove_cvref_t<decltype(section)>;
    SCOPED_TRACE(testing::Message() << k.input << "[" << k.element << "]");
    const RealArg<Cells> in = real_arg<Cells>(k.input);
    Cells minus = section, plus = section;
    (minus.*in.cells)[k.element] = -0.0;
    (plus.*in.cells)[k.element] = 0.0;
    for (const bool twin : {false, true}) {
      const Answer<Cells> a = answer(minus, twin), b = answer(plus, twin);
      expect_same_answer(a, b, in);
      EXPECT_EQ(std::signbit((a.c.*in.cells)[k.element]), !in.result) << "the cell handed back";
    }
  };
  const Case sieve[] = {{"HOLED", 0}, {"DECKT", 0}, {"OVDES", 0}, {"WV", kStage}, {"WL", kStage}, {"HWEIR", 0}};
  for (const Case& k : sieve) expect_as_plus_zero(rated(kRatedSections[2]), k);
  const Case valves[] = {{"FOAM", 0}, {"VDENS", 0}, {"OVDES", 0}, {"DCTOPW", 1}};
  for (const Case& k : valves) expect_as_plus_zero(rated(kRatedSections[8]), k);
  const Case sizing[] = {{"FLOWPAR", kStage}, {"QRV", kStage}, {"WV", kStage}};
  for (const Case& k : sizing) expect_as_plus_zero(sized(kSizedSections[4]), k);
}

// Whether a real input of the entry's table is a magnitude (no meaning below 0); whether every
// real result word of two answers is the same but the input's own word, and the lines (below).
template <class Cells>
bool magnitude(const std::string& name);
template <class Cells>
bool same_results(const Answer<Cells>& a, const Answer<Cells>& b, const RealArg<Cells>& input);

// f(input, e, handed) for each cell e of each magnitude input of the section (of a per-stage input
// the middle stage); handed: the input as an argument whose own words are not compared (an
// argument in and out comes back as the caller handed it).
template <class Cells, class F>
void each_magnitude_cell(const Cells& section, F&& f) {
  for (const RealArg<Cells>& in : Table<Cells>::reals) {
    if (!in.input || !magnitude<Cells>(in.name)) continue;
    RealArg<Cells> handed = in;
    handed.result = false;
    for (std::size_t e = 0; e < (section.*in.cells).size(); ++e)
      if (!in.per_stage || e == kStage) f(in, e, handed);
  }
}

// The values a host may hand that a magnitude's class refuses: below 0 (the least below 0 among
// them), not a number and -inf.
const double kRefused[] = {-1.0, -4.9e-324, std::numeric_limits<double>::quiet_NaN(),
                           -std::numeric_limits<double>::infinity()};

// A refused input takes the road of the same input missing. Every magnitude input of every
// section, each cell the call reads in turn (of a per-stage input the middle stage), at each value
// its class refuses: in both entries every result word, argument in and out (its own cells among
// them: completed as the missing one is, or missing), derivative and line is bit for bit what the
// input at 1e35 gives, but the input's line, " ... OUT OF RANGE" for " ... MISSING", or one line
// of its own where the missing input has none (a value the call completes or reads through a code:
// a weir height of -1 m is rated at the default weir and comes back so, a cap diameter of -0.1 m at
// the default cap and the weir chosen by it, an off-centre position of -1 m at the balanced one),
// no more and no fewer. A cell the call does not read changes nothing, and one of an argument in
// and out comes back as the missing one does, with a line of its own naming it (it came back as the
// host handed it: HWEIR[1] of a one-pass tray at -1 read back -1).
template <class Cells>
void expect_refused_as_missing(const Cells& section) {
  const Answer<Cells> given = answer(section, false);
  each_magnitude_cell(section, [&](const RealArg<Cells>& in, std::size_t e, const RealArg<Cells>&) {
    for (const double x : kRefused) {
      SCOPED_TRACE(testing::Message() << in.name << "[" << e << "] at " << x);
      Cells refused = section, missing = section;
      (refused.*in.cells)[e] = x;
      (missing.*in.cells)[e] = RMISS;
      for (const bool twin : {false, true}) {
        Answer<Cells> a = answer(refused, twin), b = answer(missing, twin);
        if (!twin && !in.result && same_results(a, given, in)) break;  // not read
        bool named = false;
        for (std::string& l : b.lines) {
          const std::size_t at = l.find(std::string(" ") + in.name + " MISSING");
          if (at == std::string::npos) continue;
          l = TrayHistory::padded(l.substr(0, at) + " " + in.name + " OUT OF RANGE");
          named = true;
        }
        if (!named && a.lines.size() == b.lines.size() + 1) {
          // (its own line, where the missing input has none: the one line naming it)
          const auto own = std::find_if(a.lines.begin(), a.lines.end(), [&](const std::string& l) {
            return l.find(std::string(" ") + in.name + " OUT OF RANGE") != std::string::npos;
          });
          ASSERT_NE(own, a.lines.end());
          a.lines.erase(own);
        }
        expect_same_answer(a, b, in);
      }
    }
  });
}

TEST(TrayMissingInputs, ARefusedInputIsTakenAsMissing) {
  std::vector<RatedSection> rated_sections(std::begin(kRatedSections), std::end(kRatedSections));
  rated_sections.push_back({"Ballast, 3 passes, FAIR72", 3, 3, 10, 1, 3.6});
  rated_sections.push_back({"caps, 4 passes, Fair", 1, 4, 1, 0, 3.6});
  for (const RatedSection& k : rated_sections) {
    SCOPED_TRACE(k.what);
    expect_refused_as_missing(rated(k));
  }
  {
    SCOPED_TRACE("sieve, 1 pass, a sloped downcomer and a weir given");
    TrayRatingCells c = rated(kRatedSections[2]);
    c.DCBOTW[0] = 0.2;
    c.DCSTRH[0] = 0.3;
    c.HWEIR[0] = 0.03;
    expect_refused_as_missing(c);
  }
  for (const SizedSection& k : kSizedSections) {
    SCOPED_TRACE(k.what);
    expect_refused_as_missing(sized(k));
  }
}

// A refused word in and out comes back exactly as the missing one does, value and derivative
// cells, in the base and the derivative entry: completed where the call completes a missing one
// (the weir height 0.0508 m, the clearance 12.7 mm below it, the top width of a one-pass downcomer
// on 2.8 m, the cap on a column above 1.2192 m, the balanced off-centre position, the SDO72 sizing's
// weir height), else 1e35 with derivatives 0 (the Ballast sizing's weir height, which its drop
// reads). It came back as the host handed it: a top width of -0.1 m was read back while the tray
// was rated at 0.4382 m; at -inf as 1e35 with a line naming a word without a value, and a derivative
// of 0 where the missing one's is that of its default.
TEST(TrayMissingInputs, ARefusedWordInAndOutComesBackAsTheMissingOne) {
  // (derived: the default carries the derivatives of what it is formed from, the weir height's or
  // the diameter's)
  const auto expect_as_missing = [](const auto& section, const char* name, std::size_t cell, double completed,
                                    bool derived = false) {
    using Cells = std::remove_cvref_t<decltype(section)>;
    const RealArg<Cells> in = real_arg<Cells>(name);
    for (const double x : kRefused) {
      SCOPED_TRACE(testing::Message() << name << "[" << cell << "] at " << x);
      Cells refused = section, missing = section;
      (refused.*in.cells)[cell] = x;
      (missing.*in.cells)[cell] = RMISS;
      for (const bool twin : {false, true}) {
        const Answer<Cells> a = answer(refused, twin), b = answer(missing, twin);
        const double got = (a.c.*in.cells)[cell];
        EXPECT_EQ(std::bit_cast<std::uint64_t>(got), std::bit_cast<std::uint64_t>((b.c.*in.cells)[cell]));
        if (completed > 0.0) {
          EXPECT_NEAR(got, completed, 5e-5) << "completed";
        } else {
          EXPECT_EQ(got, RMISS);
        }
        if (twin && a.c.tw.g.count(name) != 0) {
          EXPECT_EQ(a.c.tw.g.at(name)[cell], b.c.tw.g.at(name)[cell]) << "its derivative";
          EXPECT_EQ(a.c.tw.g.at(name)[cell] != 0.0, derived) << "its derivative";
        }
      }
    }
  };
  TrayRatingCells sieve = rated(kRatedSections[2]);
  sieve.DIAM[0] = 2.8;
  expect_as_missing(sieve, "HWEIR", 0, 0.0508);
  expect_as_missing(sieve, "DCTOPW", 0, 0.4382, true);
  sieve.HWEIR[0] = 0.0508;
  expect_as_missing(sieve, "DCCLR", 0, 0.0381, true);
  expect_as_missing(rated(kRatedSections[0]), "CAPD", 0, 0.1016);
  const TrayRatingCells three = rated(kRatedSections[4]);
  const Answer<TrayRatingCells> balanced = answer(three, false);
  ASSERT_GT(balanced.c.OFCWALL[0], 0.0);
  ASSERT_LT(balanced.c.OFCWALL[0], 0.5 * three.DIAM[0]);
  expect_as_missing(three, "OFCWALL", 0, balanced.c.OFCWALL[0], true);
  expect_as_missing(sized(kSizedSections[5]), "HWEIR", 0, 0.0508);  // SDO72
  expect_as_missing(sized(kSizedSections[8]), "HWEIR", 0, 0.0);      // the Ballast sizing with its drop
}

// A refused word in and out that the call does not read (a finite value beyond 1e30 in magnitude,
// below 0, not a number) changes no result and comes back as the missing one, 1e35, with one line
// of its own naming it, once whatever the cells so held: the weir height of a sieve tray sized by
// method 1, those of the passes a tray has not, the straight height of a vertical downcomer and the off-centre position of a tray of
// fewer than three passes, the cap diameter of a sieve tray. They came back 1e35 without a line.
TEST(TrayMissingInputs, ARefusedWordInAndOutTheCallDoesNotReadIsNamed) {
  struct Case {
    const char* what;
    bool sizing;
    std::size_t section;
    const char* name;
    std::vector<std::size_t> cells;
  };
  const Case cases[] = {
      {"sieve sized by method 1, a weir height", true, 0, "HWEIR", {0}},
      {"sieve, 1 pass, the weir heights of two passes it has not", false, 2, "HWEIR", {1, 3}},
      {"sieve, 1 pass, a vertical downcomer's straight height", false, 2, "DCSTRH", {0}},
      {"sieve, 2 passes, the off-centre position", false, 3, "OFCWALL", {0}},
      {"sieve, 1 pass, the cap diameter", false, 2, "CAPD", {0}},
  };
  const auto expect_named = [](const auto& section, const Case& k, double x) {
    using Cells = std::remove_cvref_t<decltype(section)>;
    RealArg<Cells> in = real_arg<Cells>(k.name);
    const std::string title = std::is_same_v<Cells, TrayRatingCells> ? " TRAY RATING: " : " TRAY SIZING: ";
    Cells refused = section;
    for (const std::size_t e : k.cells) (refused.*in.cells)[e] = x;
    for (const bool twin : {false, true}) {
      SCOPED_TRACE(twin ? "derivative entry" : "value-only entry");
      Answer<Cells> a = answer(refused, twin), given = answer(section, twin);
      for (const std::size_t e : k.cells) EXPECT_EQ((a.c.*in.cells)[e], RMISS) << e;
      const std::string line = TrayHistory::padded(title + k.name + " OUT OF RANGE");
      EXPECT_EQ(std::count(a.lines.begin(), a.lines.end(), line), 1);
      std::erase(a.lines, line);
      // (every other word as with the cells given: the word itself and its derivatives aside)
      in.result = false;
      a.c.tw.g.erase(k.name);
      given.c.tw.g.erase(k.name);
      expect_same_answer(a, given, in);
    }
  };
  for (const Case& k : cases)
    for (const double x : {5e32, -5e32, -1e35, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
      SCOPED_TRACE(testing::Message() << k.what << " at " << x);
      if (k.sizing) {
        expect_named(sized(kSizedSections[k.section]), k, x);
      } else {
        expect_named(rated(kRatedSections[k.section]), k, x);
      }
    }
}

// A count per pass below 0 (caps, cap rows, valves) has no meaning: where the call reads it, it is
// refused with one line naming it and taken as a missing one (99999999), which the rating completes
// (the caps and rows laid out, the valves formed from the valve density) and hands back as it hands
// back the missing one: every word and line but that one the missing count's. The rating reads the
// counts of the tray it rates (caps and rows of a cap tray, valves of a valve tray), and the
// defaults a pass's count where the next pass's is missing, which takes it. FLOODA was 4.04 at 1
// pass with -1 caps, -0 at -1000 caps without vapour, and -1 valves left every stage not rated. A
// count the call does not read (the caps of a one-pass sieve tray) comes back as the missing one,
// named by the same line.
TEST(TrayMissingInputs, ACountBelowZeroIsRefusedAsMissing) {
  struct Case {
    const char* what;
    const RatedSection* section;
    std::vector<std::int64_t> TrayRatingCells::*count;
    const char* name;
    std::size_t cell;
    std::int64_t value;
    bool without_vapour = false;
    bool next_missing = false;  // the next pass's count missing
  };
  const RatedSection caps_four = {"caps, 4 passes, Fair", 1, 4, 1, 0, 3.6};
  const Case cases[] = {
      {"caps, 1 pass", &kRatedSections[0], &TrayRatingCells::NCAPS, "NCAPS", 0, -1},
      {"caps, 1 pass, no vapour", &kRatedSections[0], &TrayRatingCells::NCAPS, "NCAPS", 0, -1000, true},
      {"caps, 2 passes, the second", &kRatedSections[1], &TrayRatingCells::NCAPS, "NCAPS", 1, -1},
      {"caps, 4 passes, rows", &caps_four, &TrayRatingCells::NROWS, "NROWS", 2, -3},
      {"Ballast, 1 pass", &kRatedSections[6], &TrayRatingCells::NVALV, "NVALV", 0, -1},
      {"Float Valve, 4 passes", &kRatedSections[8], &TrayRatingCells::NVALV, "NVALV", 3, -1},
      {"Float Valve, 4 passes, into a missing fourth", &kRatedSections[8], &TrayRatingCells::NVALV, "NVALV", 2, -1,
       false, true},
      {"sieve, 2 passes, caps into missing ones", &kRatedSections[3], &TrayRatingCells::NCAPS, "NCAPS", 0, -1, false,
       true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    for (const bool twin : {false, true}) {
      TrayRatingCells refused = rated(*k.section), missing = rated(*k.section);
      for (TrayRatingCells* c : {&refused, &missing}) {
        for (std::int64_t& n : c->*k.count) n = 12;  // given in every pass
        if (k.next_missing) (c->*k.count)[k.cell + 1] = IMISS;
        if (k.without_vapour) c->WV.assign(kStages, 0.0), c->QVAP.assign(kStages, 0.0);
      }
      (refused.*k.count)[k.cell] = k.value;
      (missing.*k.count)[k.cell] = IMISS;
      Answer<TrayRatingCells> a = answer(refused, twin);
      const Answer<TrayRatingCells> b = answer(missing, twin);
      EXPECT_NE((a.c.*k.count)[k.cell], k.value) << "the caller's cell, as the missing one comes back";
      ASSERT_FALSE(a.lines.empty());
      EXPECT_EQ(a.lines.front(), TrayHistory::padded(std::string(" TRAY RATING: ") + k.name + " OUT OF RANGE"));
      a.lines.erase(a.lines.begin());
      expect_same_answer(a, b, RealArg<TrayRatingCells>{"", nullptr, false, false, false});
      for (const double f : a.c.FLOODA) EXPECT_FALSE(std::signbit(f));
    }
  }
  // A count the call does not read (the caps of a one-pass sieve tray, the valves of the passes a
  // one-pass Ballast tray has not, the rows of a one-pass sieve tray): handed back as the missing one, named
  // by the same line once whatever the cells so held, every other word and line the missing
  // count's. They came back 99999999 without a line.
  struct Unread {
    const char* what;
    const RatedSection* section;
    std::vector<std::int64_t> TrayRatingCells::*count;
    const char* name;
    std::vector<std::size_t> cells;
  };
  const Unread unread[] = {
      {"sieve, 1 pass, caps", &kRatedSections[2], &TrayRatingCells::NCAPS, "NCAPS", {0}},
      {"sieve, 1 pass, caps of two passes", &kRatedSections[2], &TrayRatingCells::NCAPS, "NCAPS", {0, 3}},
      {"Ballast, 1 pass, a third pass's valves", &kRatedSections[6], &TrayRatingCells::NVALV, "NVALV", {2}},
      {"sieve, 1 pass, rows", &kRatedSections[2], &TrayRatingCells::NROWS, "NROWS", {0, 1}},
  };
  for (const Unread& k : unread)
    for (const std::int64_t value : {std::int64_t{-1}, std::numeric_limits<std::int64_t>::min()}) {
      SCOPED_TRACE(testing::Message() << k.what << " at " << value);
      TrayRatingCells refused = rated(*k.section), missing = rated(*k.section);
      for (const std::size_t e : k.cells) {
        (refused.*k.count)[e] = value;
        (missing.*k.count)[e] = IMISS;
      }
      for (const bool twin : {false, true}) {
        Answer<TrayRatingCells> a = answer(refused, twin);
        const Answer<TrayRatingCells> b = answer(missing, twin);
        for (const std::size_t e : k.cells) EXPECT_EQ((a.c.*k.count)[e], IMISS) << e;
        const std::string line = TrayHistory::padded(std::string(" TRAY RATING: ") + k.name + " OUT OF RANGE");
        EXPECT_EQ(std::count(a.lines.begin(), a.lines.end(), line), 1);
        std::erase(a.lines, line);
        expect_same_answer(a, b, RealArg<TrayRatingCells>{"", nullptr, false, false, false});
      }
    }
}

// ---- out of range -----------------------------------------------------------------------------------

// Whether a real input of the entry's table is a magnitude (no meaning below 0).
template <class Cells>
bool magnitude(const std::string& name) {
  const auto classes = [] {
    if constexpr (std::is_same_v<Cells, TrayRatingCells>) {
      return KOLM_INPUT_CLASSES(TRAYRT);
    } else {
      return KOLM_INPUT_CLASSES(TRAYSZ);
    }
  }();
  for (const auto& row : classes)
    if (row.name == name) return row.input_class == KOLM_INPUT_MAGNITUDE;
  throw std::runtime_error(name);
}

// Every real result word of two answers the same but the input's own word, and the lines.
template <class Cells>
bool same_results(const Answer<Cells>& a, const Answer<Cells>& b, const RealArg<Cells>& input) {
  for (const RealArg<Cells>& r : Table<Cells>::reals) {
    if (!r.result || r.cells == input.cells) continue;
    if (std::memcmp((a.c.*r.cells).data(), (b.c.*r.cells).data(), 8 * (a.c.*r.cells).size()) != 0) return false;
  }
  for (const IntResult<Cells>& r : Table<Cells>::ints)
    if (a.c.*r.cells != b.c.*r.cells) return false;
  return a.lines == b.lines;
}

// Each cell of each magnitude input of the section in turn (of a per-stage input the middle stage)
// at -1: where the call reads it, it is refused: a line names it out of range, every result word
// that changes is 1e35 (99999999) or, chosen by comparing the value (a class, a code, a chart's
// row), what the input missing gives; -1e-10 gives bit for bit what -1 gives, lines included
// (nothing is formed from the value), and the derivative entry's values and lines are the base
// entry's. Where the call does not read it, nothing changes and no line is written. The names
// refused go to `refused`.
template <class Cells>
void expect_magnitudes_refused(const Cells& section, std::set<std::string>& refused) {
  const Answer<Cells> given = answer(section, false);
  each_magnitude_cell(section, [&](const RealArg<Cells>& in, std::size_t e, const RealArg<Cells>& handed) {
    SCOPED_TRACE(std::string(in.name) + "[" + std::to_string(e) + "] below 0");
    Cells c = section, d = section;
    (c.*in.cells)[e] = -1.0;
    (d.*in.cells)[e] = -1e-10;
    const Answer<Cells> a = answer(c, false);
    if (same_results(a, given, in)) return;  // a cell the call does not read
    refused.insert(in.name);
    bool named = false;
    for (const std::string& l : a.lines)
      named = named || l.find(std::string(" ") + in.name + " OUT OF RANGE") != std::string::npos;
    EXPECT_TRUE(named) << a.lines.size() << " lines";
    Cells m = section;
    (m.*in.cells)[e] = RMISS;
    const Answer<Cells> at_marker = answer(m, false);
    expect_only_missing_changed(a, given, handed, &at_marker);
    Answer<Cells> b = answer(d, false), twin = answer(c, true);
    b.c.tw.g.clear();
    expect_same_answer(b, a, handed);
    expect_readable(twin, &a);
    EXPECT_EQ(twin.lines, a.lines);
  });
}

// A magnitude below 0 that the call reads is refused whatever its rule, at every pass count and
// tray type (the valve lift of the Float Valve rating and the cap spacing of the cap rating among
// them); both entries refuse every magnitude they read in some section.
TEST(TrayMissingInputs, AMagnitudeBelowZeroIsRefused) {
  std::set<std::string> refused;
  std::vector<RatedSection> rated_sections(std::begin(kRatedSections), std::end(kRatedSections));
  rated_sections.push_back({"Ballast, 3 passes, FAIR72", 3, 3, 10, 1, 3.6});
  rated_sections.push_back({"Flexitray, 3 passes, Bulletin 960", 4, 3, 6, 3, 3.6});
  rated_sections.push_back({"caps, 4 passes, Fair", 1, 4, 1, 0, 3.6});
  for (const RatedSection& k : rated_sections) {
    SCOPED_TRACE(k.what);
    expect_magnitudes_refused(rated(k), refused);
  }
  {
    // A sloped downcomer, whose straight height the rating reads.
    SCOPED_TRACE("sieve, 1 pass, a sloped downcomer");
    TrayRatingCells c = rated(kRatedSections[2]);
    c.DCBOTW[0] = 0.2;
    c.DCSTRH[0] = 0.3;
    expect_magnitudes_refused(c, refused);
  }
  for (const RealArg<TrayRatingCells>& in : Table<TrayRatingCells>::reals)
    if (in.input && magnitude<TrayRatingCells>(in.name)) {
      EXPECT_EQ(refused.count(in.name), 1U) << in.name;
    }

  refused.clear();
  for (const SizedSection& k : kSizedSections) {
    SCOPED_TRACE(k.what);
    expect_magnitudes_refused(sized(k), refused);
  }
  for (const RealArg<TraySizingCells>& in : Table<TraySizingCells>::reals)
    if (in.input && magnitude<TraySizingCells>(in.name)) {
      EXPECT_EQ(refused.count(in.name), 1U) << in.name;
    }
}

// A value no number (not a number) of an input without a default, or 0 of a factor the results are
// divided by, names the input as a value below 0 does: the efficiency and the system factor.
TEST(TrayMissingInputs, AFactorWithoutValueNamesItself) {
  for (const auto& [name, x] : {std::pair{"EFFOV", std::numeric_limits<double>::quiet_NaN()}, std::pair{"EFFOV", 0.0},
                                std::pair{"FOAM", 0.0}, std::pair{"FOAM", -0.0}}) {
    SCOPED_TRACE(testing::Message() << name << " at " << x);
    const RealArg<TrayRatingCells> in = real_arg<TrayRatingCells>(name);
    TrayRatingCells out = rated(kRatedSections[2]), below = rated(kRatedSections[2]);
    (out.*in.cells)[0] = x;
    (below.*in.cells)[0] = -1.0;
    for (const bool twin : {false, true}) {
      Answer<TrayRatingCells> a = answer(out, twin), b = answer(below, twin);
      a.c.tw.g.erase(name);
      b.c.tw.g.erase(name);
      expect_same_answer(a, b, in);
      EXPECT_EQ(a.lines, std::vector<std::string>{TrayHistory::padded(std::string(" TRAY RATING: ") + name + " OUT OF RANGE")});
    }
  }
}

// Every per-stage input of both entries, at once in every stage: at -0 bit for bit what +0 gives,
// in the base and the derivative entry, and no result word -0 (the governing stage's downcomer
// velocity of a sieve or cap sizing at a liquid flow of -0 was, the Flexitray sizing's capacity
// factor at a vapour flow of -0); at every value above the marker what 1e35 gives, every word a
// plain number or the marker, the derivative entry's values the base entry's.
template <class Cells>
void expect_every_stage_at_once(const Cells& section) {
  for (const RealArg<Cells>& in : Table<Cells>::reals) {
    if (!in.input || !in.per_stage) continue;
    SCOPED_TRACE(in.name);
    const auto every = [&](double x) {
      Cells c = section;
      for (double& v : c.*in.cells) v = x;
      return c;
    };
    for (const bool twin : {false, true}) {
      const Answer<Cells> minus = answer(every(-0.0), twin), plus = answer(every(0.0), twin);
      expect_same_answer(minus, plus, in);
      for (const RealArg<Cells>& r : Table<Cells>::reals) {
        if (!r.result) continue;
        for (const double v : minus.c.*r.cells) EXPECT_FALSE(v == 0.0 && std::signbit(v)) << r.name << " at -0";
      }
    }
    const Answer<Cells> at_marker[2] = {answer(every(RMISS), false), answer(every(RMISS), true)};
    expect_readable<Cells>(at_marker[0], nullptr);
    expect_readable(at_marker[1], &at_marker[0]);
    for (const double x : kBeyondMarker) {
      for (const bool twin : {false, true}) expect_same_answer(answer(every(x), twin), at_marker[twin], in);
    }
  }
}

TEST(TrayMissingInputs, EveryStageAtOnce) {
  for (const RatedSection& k : kRatedSections) {
    SCOPED_TRACE(k.what);
    expect_every_stage_at_once(rated(k));
  }
  for (const SizedSection& k : kSizedSections) {
    SCOPED_TRACE(k.what);
    expect_every_stage_at_once(sized(k));
  }
}

// A choice made by comparing a missing input is the one the marker makes: the sieve rating's
// orifice coefficient by the chart (Fair's method), without a deck thickness, takes the chart's row
// of a thickness to hole diameter ratio of at least 1.2, so the dry drop, the tray drops and the
// backups are those of a deck 1.6 times as thick as the holes are wide; by FAIR72, whose fit is
// formed from the ratio (a max of it), they are missing. In both entries.
TEST(TrayMissingInputs, ChoiceByAMissingInputIsTheMarkers) {
  for (const bool twin : {false, true}) {
    TrayRatingCells missing = rated(kRatedSections[2]), thick = missing;
    missing.DECKT[0] = RMISS;
    thick.DECKT[0] = 1.6 * thick.HOLED[0];
    const Answer<TrayRatingCells> a = answer(missing, twin), b = answer(thick, twin);
    for (const char* name : {"DPDRY", "DPA", "DPAVG", "DCBACKA", "VOLDC"}) {
      const RealArg<TrayRatingCells> r = real_arg<TrayRatingCells>(name);
      EXPECT_EQ(a.c.*r.cells, b.c.*r.cells) << name;
      EXPECT_LT((a.c.*r.cells)[0], RMISS) << name;
    }
    EXPECT_EQ(a.lines, std::vector<std::string>{TrayHistory::padded(" TRAY RATING: DECKT MISSING")});
    missing.IFLMETH[0] = 10;
    EXPECT_EQ(answer(missing, twin).c.DPDRY, std::vector<double>(kStages, RMISS));
  }
  // The Flexitray flood by Bulletin 960-1 of a stage without a liquid flow: the ratio of its vapour
  // capacity to its weir load compares as the marker, above 0.0102, and the flood and capacity
  // ratio are those of its vapour form, which a liquid flow small enough takes too.
  for (const bool twin : {false, true}) {
    TrayRatingCells missing = rated(kRatedSections[7]), little = missing;
    ASSERT_EQ(missing.IFLMETH[0], 7);
    missing.WL[kStage] = RMISS;
    little.WL[kStage] = 1e-6;
    little.QLIQ[kStage] = 1e-6 / little.RHOL[kStage];
    const Answer<TrayRatingCells> a = answer(missing, twin), b = answer(little, twin);
    for (const char* name : {"FLOODA", "FLOODB", "VFLRAT"}) {
      const RealArg<TrayRatingCells> r = real_arg<TrayRatingCells>(name);
      EXPECT_EQ((a.c.*r.cells)[kStage], (b.c.*r.cells)[kStage]) << name;
      EXPECT_LT((a.c.*r.cells)[kStage], RMISS) << name;
    }
  }
}

// ---- history lines ---------------------------------------------------------------------------------

TEST(TrayMissingInputs, OneLineNamesAMissingInput) {
  TrayRatingCells r = rated(kRatedSections[2]);
  r.FOAM[0] = RMISS;
  r.AERMUL[0] = std::numeric_limits<double>::infinity();
  Answer<TrayRatingCells> a = answer(r, false);
  EXPECT_EQ(a.lines, (std::vector<std::string>{TrayHistory::padded(" TRAY RATING: FOAM MISSING"),
                                                TrayHistory::padded(" TRAY RATING: AERMUL MISSING")}));
  for (const double x : a.c.FLOODA) EXPECT_EQ(x, RMISS);
  for (const double x : a.c.HLIQ) EXPECT_LT(x, RMISS);  // formed from neither

  // A per-stage input: one line for each run of consecutive stages without it, naming every stage
  // it explains (the stages are sized without their diameters) and no other, missing or refused
  // (out of range) alike.
  struct Case {
    std::vector<double> qrv;
    std::vector<std::string> lines;
  };
  const std::string title = " TRAY SIZING: STAGE";
  const double given_qrv = sized(kSizedSections[0]).QRV[0];
  const Case cases[] = {
      {{given_qrv, RMISS, RMISS}, {title + "S     2 TO     3, QRV MISSING"}},
      {{RMISS, RMISS, RMISS}, {title + "S     1 TO     3, QRV MISSING"}},
      {{-1.0, -1.0, -1.0}, {title + "S     1 TO     3, QRV OUT OF RANGE"}},
      {{RMISS, given_qrv, RMISS}, {title + "     1, QRV MISSING", title + "     3, QRV MISSING"}},
      {{RMISS, -1.0, RMISS},
       {title + "     1, QRV MISSING", title + "     2, QRV OUT OF RANGE", title + "     3, QRV MISSING"}},
  };
  for (const Case& k : cases) {
    TraySizingCells s = sized(kSizedSections[0]);
    for (std::size_t i = 0; i < kStages; ++i) s.QRV[i] = k.qrv[i];
    for (const bool twin : {false, true}) {
      const Answer<TraySizingCells> b = answer(s, twin);
      std::vector<std::string> lines;
      for (const std::string& l : k.lines) lines.push_back(TrayHistory::padded(l));
      EXPECT_EQ(b.lines, lines);
      for (std::size_t i = 0; i < kStages; ++i) EXPECT_EQ(b.c.DSTAGE[i] == RMISS, k.qrv[i] != given_qrv) << i;
    }
  }
}

// The Flexitray sizing's capacity factor at flood (CSVALV2) is formed from the stage's active area
// where its diameter is at least the minimum diameter, else at the minimum diameter. A diameter
// without a value (formed from a missing design fraction, system factor or stage flow) compares as
// the marker, above any minimum: the factor is formed from it and is missing whatever the minimum,
// under the input's line alone. (It was worked out at the minimum diameter, moving with it, and
// with a minimum of 0 a line named CSVALV2, an output, OUT OF RANGE.)
TEST(TrayMissingInputs, FlexitrayCapacityFactorOfADiameterWithoutValue) {
  for (const SizedSection& k : {kSizedSections[9], kSizedSections[10]}) {
    ASSERT_EQ(k.itray, 4);
    for (const double dmin : {0.0, 3.0}) {
      TraySizingCells c = sized(k);
      c.DMIN[0] = dmin;
      const Answer<TraySizingCells> ordinary = answer(c, false);
      ASSERT_LT(ordinary.c.DIAM[0], 3.0) << k.what;  // the minimum of 3 m governs the factor
      ASSERT_LT(ordinary.c.CSVALV2[0], RMISS) << k.what;
      for (const char* name : {"FRACFL", "FOAM", "WL", "WV"}) {
        SCOPED_TRACE(testing::Message() << k.what << ", minimum diameter " << dmin << ", " << name << " missing");
        const RealArg<TraySizingCells> in = real_arg<TraySizingCells>(name);
        TraySizingCells m = c;
        (m.*in.cells)[in.per_stage ? kStage : 0] = RMISS;
        const std::string line = in.per_stage ? " TRAY SIZING: STAGE     2, " + std::string(name) + " MISSING"
                                              : " TRAY SIZING: " + std::string(name) + " MISSING";
        for (const bool twin : {false, true}) {
          const Answer<TraySizingCells> a = answer(m, twin);
          EXPECT_EQ(a.c.DIAM[0], RMISS);
          EXPECT_EQ(a.c.CSVALV2[0], RMISS);
          EXPECT_EQ(a.lines, std::vector<std::string>{TrayHistory::padded(line)});
        }
      }
    }
  }
}

// A Flexitray sizing whose diameter lies beyond any column (a system factor or design fraction of
// flood near 0: 1e100 m at 1e-200) finds no diameter: each stage is not sized, with its line, the
// first governs as the largest, and every result formed from the diameter, the weir length and the
// capacity factor at flood among them, is missing. (The weir length came back as 1.26e100 m and the
// capacity factor as a number formed from the active area of that column.) No word lies beyond
// 1e30 but the marker.
TEST(TrayMissingInputs, FlexitrayColumnBeyondAnyHasNoDiameter) {
  for (const char* name : {"FOAM", "FRACFL"}) {
    for (const double f : {1e-200, 1e-300}) {
      SCOPED_TRACE(testing::Message() << name << " at " << f);
      TraySizingCells c = sized(kSizedSections[10]);  // 2 passes, Bulletin 960-1
      c.IVTYPE[0] = 6;                                // T-16 valves
      (c.*real_arg<TraySizingCells>(name).cells)[0] = f;
      const Answer<TraySizingCells> base = answer(c, false), twin = answer(c, true);
      expect_readable<TraySizingCells>(base, nullptr);
      expect_readable(twin, &base);
      for (const double x : {base.c.DIAM[0], base.c.SWLEN[0], base.c.CSVALV2[0], base.c.FPLGOV[0]}) EXPECT_EQ(x, RMISS);
      EXPECT_EQ(base.c.IDMXST[0], 1);
      std::vector<std::string> lines;
      for (std::size_t k = 1; k <= kStages; ++k)
        lines.push_back(
            TrayHistory::padded(" TRAY SIZING: STAGE     " + std::to_string(k) + " NOT SIZED, DSTAGE OUT OF RANGE"));
      EXPECT_EQ(base.lines, lines);
      EXPECT_EQ(twin.lines, lines);
    }
  }
}

// A Flexitray sizing whose side-segment angle has no value is not sized, and the line names that
// condition: a liquid flow 1e4 times the sizing's (Bulletin 960), with a least downcomer fraction of
// 1e-9, leaves the residual of the chart iteration below 0 over its whole bracket, and no least
// fraction to take the downcomers up to. The first stage governs with the section's diameter
// missing. Both entries alike. (The line once named DSTAGE OUT OF RANGE, a result in the words of
// an input.)
TEST(TrayMissingInputs, FlexitrayWithoutSideSegmentAngleSaysSo) {
  TraySizingCells c = sized(kSizedSections[9]);
  c.DCAMIN[0] = 1e-9;
  for (std::size_t i = 0; i < kStages; ++i) {
    c.WL[i] *= 1e4;
    c.QLIQ[i] *= 1e4;
    c.FLOWPAR[i] *= 1e4;
  }
  std::vector<std::string> lines;
  for (std::size_t s = 1; s <= kStages; ++s)
    lines.push_back(
        TrayHistory::padded(" TRAY SIZING: STAGE     " + std::to_string(s) + " NOT SIZED, NO SIDE SEGMENT ANGLE"));
  for (const bool twin : {false, true}) {
    SCOPED_TRACE(twin ? "G_QVKOLM_TRAYSZ" : "QVKOLM_TRAYSZ");
    const Answer<TraySizingCells> a = answer(c, twin);
    EXPECT_EQ(a.c.DSTAGE, std::vector<double>(kStages, RMISS));
    EXPECT_EQ(a.c.DIAM[0], RMISS);
    EXPECT_EQ(a.c.IDMXST[0], 1);
    EXPECT_EQ(a.lines, lines);
  }
}

// The host's rating routine receives 1e35 for a value formed from a missing input, never a NaN,
// and for a value it alone takes given above the marker; the caller's cell stays as handed.
TEST(TrayMissingInputs, TheHostsRoutineReceivesTheMarker) {
  for (const bool twin : {false, true}) {
    TrayRatingCells c = rated(kRatedSections[2]);
    c.IFLMETH[0] = 5;
    c.ctl().TRUSRFN = kolm::testing::scripted_rating_routine();
    kolm::testing::plain_rating_script(kStages);
    c.OVDES[0] = c.FOAM[0] = RMISS;
    c.PRES[kStages - 1] = std::numeric_limits<double>::infinity();
    const Answer<TrayRatingCells> a = answer(c, twin);
    EXPECT_EQ(kolm::testing::g_rating_script.calls, static_cast<int>(kStages));
    EXPECT_EQ(kolm::testing::g_rating_script.liq_mass, RMISS);
    EXPECT_EQ(kolm::testing::g_rating_script.foam, RMISS);
    EXPECT_EQ(kolm::testing::g_rating_script.pres, RMISS);
    EXPECT_EQ(a.c.PRES[kStages - 1], std::numeric_limits<double>::infinity());
    expect_readable<TrayRatingCells>(a, nullptr);
  }
}

// ---- the capacity function ---------------------------------------------------------------------------

// KOLM_CSBFLD of every method with its surface tension missing (1e35 or above) takes the factor
// of a tension not below 0.02 N/m, 1: the value and the derivatives along the flow parameter of a
// tension of 0.02 N/m, none along the tension. With any other of its inputs missing it is missing,
// and so is G_KOLM_CSBFLD, with zero derivatives.
TEST(TrayMissingInputs, CapacityFactorOfAMissingInput) {
  const std::int64_t p = 1, ld = 1;
  const auto twin = [&](std::int64_t method, const double* x, double gs, double gf, double& g) {
    return G_KOLM_CSBFLD(&p, &method, &x[0], &gs, &ld, &x[1], &gf, &ld, &x[2], &x[3], &x[4], &g, &ld);
  };
  for (std::int64_t method = 1; method <= 11; ++method) {
    for (int i = 0; i < 5; ++i) {
      for (const double m : {RMISS, 1e36, std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(testing::Message() << "method " << method << ", input " << i << " at " << m);
        double x[5] = {0.015, 0.05, 1.0, 0.6, 0.1};  // sigma, FP, factor, spacing, hole ratio
        x[i] = m;
        double g = 7.0;
        if (i == 0) {
          double y[5] = {0.02, 0.05, 1.0, 0.6, 0.1};
          const double f = KOLM_CSBFLD(&method, &y[0], &y[1], &y[2], &y[3], &y[4]);
          ASSERT_LT(f, RMISS);
          EXPECT_EQ(KOLM_CSBFLD(&method, &x[0], &x[1], &x[2], &x[3], &x[4]), f);
          double gy = 0.0;
          EXPECT_EQ(twin(method, x, 0.0, 1.0, g), twin(method, y, 0.0, 1.0, gy));
          EXPECT_EQ(g, gy);
          EXPECT_EQ(twin(method, x, 1.0, 0.0, g), f);
          EXPECT_EQ(g, 0.0);
          continue;
        }
        EXPECT_EQ(KOLM_CSBFLD(&method, &x[0], &x[1], &x[2], &x[3], &x[4]), RMISS);
        EXPECT_EQ(twin(method, x, 1.0, 1.0, g), RMISS);
        EXPECT_EQ(g, 0.0);
      }
    }
  }
}

}  // namespace
