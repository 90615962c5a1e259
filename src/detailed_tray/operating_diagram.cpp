// The operating-diagram calculator: one tray prepared as the single-point calculation prepares
// it (with the diagram's valve count and sieve holes), its load sweep when the diagram switch is
// on, then the operating point, the result record and the design-check flags.
//
// All working state lives in the call: the work record, the records' working copies and the
// sweep's tables (on the heap). Nothing of one tray's diagram reaches the next call.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "detailed_tray/diagram_calculators.h"
#include "detailed_tray/diagram_post.h"
#include "detailed_tray/diagram_sweep.h"
#include "detailed_tray/limit_point.h"
#include "detailed_tray/tod_point.h"
#include "detailed_tray/tod_point_steps.h"
#include "detailed_tray/tod_section_rating.h"
#include "detailed_tray/tod_tray_step.h"
#include "detailed_tray/tod_tray_work.h"
#include "numeric/no_value.h"
#include "numeric/real.h"
#include "platform/boundary.h"
#include "platform/history.h"

namespace kolm::detailed_tray {

using numeric::Dual;
using numeric::neither_plain_nor_marker;
using numeric::nonnegative_given;
using numeric::positive_given;
using numeric::RMISS;
using numeric::sqrt;

namespace {

// The real inputs and the result record as the steps read and write them. The real inputs are
// a working copy (the diagram never writes them back).
// For double the result record is the caller's block; for Dual both are value and derivative
// columns, the result's copied into the caller's Duals at the end.
template <class R>
class DiagramRecords;

template <>
class DiagramRecords<double> {
 public:
  DiagramRecords(const double* rin, double* results) : out_(results) {
    std::copy_n(rin, kTodRealWords, real_.begin());
  }
  TodView<double> real() { return TodView<double>(real_.data()); }
  TodView<double> out() { return TodView<double>(out_); }
  void finish() {}

 private:
  std::array<double, kTodRealWords> real_{};
  double* out_;
};

template <>
class DiagramRecords<Dual> {
 public:
  DiagramRecords(const Dual* rin, Dual* results)
      : p_(numeric::active_directions()), ld_(p_ > 0 ? p_ : 1), real_x_(kTodRealWords), real_g_(kTodRealWords * ld_),
        out_x_(kTodOutWords), out_g_(kTodOutWords * ld_), results_(results) {
    for (std::size_t w = 0; w < kTodRealWords; ++w) {
      real_x_[w] = rin[w].v;
      for (int k = 0; k < p_; ++k) real_g_[w * ld_ + k] = rin[w].d[k];
    }
  }
  TodView<Dual> real() { return TodView<Dual>(real_x_.data(), real_g_.data(), ld_); }
  TodView<Dual> out() { return TodView<Dual>(out_x_.data(), out_g_.data(), ld_); }
  void finish() {
    const TodView<Dual> o = out();
    for (std::size_t w = 0; w < kTodOutWords; ++w) results_[w] = o.get(w);
  }

 private:
  int p_;
  std::size_t ld_;
  std::vector<double> real_x_, real_g_, out_x_, out_g_;
  Dual* results_;
};

// The diagram finished from the raw sweep: point count, resampled curves, end point, envelope
// and codes, lines, operating line, units. Returns the largest envelope liquid load (mass flow).
template <class R>
R finish_diagram(DiagramSweep<R>& sweep, const DiagramTray<R>& tray, const TodWork<R>& w, const std::int64_t* iin,
                 const DiagramBlocks<R>& blocks) {
  DiagramPostInput<R> in;
  in.n = sweep.n;
  in.flood_stop = sweep.flood_crossing;
  in.backup_stop = sweep.backup_stop;
  in.drop_stop = sweep.drop_stop;
  in.system_stop = sweep.system_crossing;
  in.backup_turned_back = sweep.backup_turned_back;
  in.flow_parameter = sweep.x.data();
  in.tray_type = w.type;
  in.capacity_fit = sweep.capacity_fit;
  in.min_liquid = tray.lmin;
  in.max_liquid = tray.lmax;
  in.liquid = w.t.liq;
  in.vapour = w.t.vap;
  in.rho_l = tray.rhol;
  in.rho_v = tray.rhov;
  in.capacity_factor = tray.s;
  in.column_area = w.area;
  in.net_area = w.net;
  in.active_area = w.active;
  in.liquid_unit = iin[tod_int::kLiquidLoadUnits];
  in.vapour_unit = iin[tod_int::kVapourLoadUnits];
  return diagram_post(in, blocks);
}

// The words of the tray and its traffic refused for their value, each taken as the word missing
// (the marker, without derivative), so that the diagram forms from it bit for bit what it forms
// from a missing one, as the section ratings do: hardware no tray can have and the tray spacing
// (tod_refuse_section_words: a weir height, deck, valve or cap dimension or density, the load
// factor, the wet multiplier, the system factor or the off-centre position below 0; a clearance,
// the multiple-downcomer width or area factor, a deck's weir length or the tray spacing not above
// 0; a downcomer width below 0, one of 0 being a width given); the diameter and the hole area not
// above 0; a flow or viscosity below 0; a density or surface tension not above 0; any word not a
// number; the limits of the design checks and the diagram's curves (the allowed drop, flood and
// backup) below 0; a number of caps or valves below 0 (the count missing, derived from the density
// as a missing one is). -inf is a value below 0. The diagram objects run without a diagnostic
// object: each refused word the tray reads has one line for the refusal unit, as a refused call's
// (" KOLM_UpdateTrayForTODMasterObj: AllowedDrop OUT OF RANGE"). Then a missing load factor is 1.
template <class R>
void refused_words_missing(std::int64_t* iin, const TodView<R>& real) {
  TodRefusedInputs refused;
  tod_refuse_section_words(iin, real.values(), refused, true);
  tod_refuse_count_words(iin, iin, refused);
  refused.take(real);
  struct Bound {
    TodWord word;
    std::string_view name;
    TodSign sign;
  };
  constexpr Bound kColumnAndTraffic[] = {
      {tod_real::kDiameter, "Diameter", TodSign::positive},
      {tod_real::kHoleAreaPercent, "HoleAreaPercent", TodSign::positive},
      {tod_real::kLiquidMass, "LiquidMass", TodSign::zero_or_above},
      {tod_real::kVapourMass, "VapourMass", TodSign::zero_or_above},
      {tod_real::kLiquidDensity, "LiquidDensity", TodSign::positive},
      {tod_real::kVapourDensity, "VapourDensity", TodSign::positive},
      {tod_real::kSurfaceTension, "SurfaceTension", TodSign::positive},
      {tod_real::kLiquidViscosity, "LiquidViscosity", TodSign::zero_or_above},
      {tod_real::kCarried30, "VapourViscosity", TodSign::zero_or_above}};
  for (const Bound& b : kColumnAndTraffic)
    if (tod_refused(real.value(b.word), b.sign)) [[unlikely]] {
      real.set_value(b.word, RMISS);
      refused.add(b.name, b.word, b.word != tod_real::kHoleAreaPercent || tod_read_by(TodReadBy::kHoles, iin));
    }
  // (a word no step reads, not a number, is missing all the same, without a line)
  for (std::size_t w = 0; w < kTodRealWords; ++w)
    if (std::isnan(real.value(w))) [[unlikely]]
      real.set_value(w, RMISS);
  if (refused.any()) [[unlikely]]
    refused.report_to_unit("KOLM_UpdateTrayForTODMasterObj");
  if (real.value(tod_real::kLoadFactor) >= RMISS) real.set_value(tod_real::kLoadFactor, 1.0);
}

// Whether the system factor is missing (at or above the marker).
template <class R>
bool system_factor_missing(const TodView<R>& real) {
  return real.value(tod_real::kSystemFactor) >= RMISS;
}

// The words of the tray and its traffic that have no meaning when missing: the column diameter,
// the tray spacing, the flows and the properties but the liquid viscosity (which the tray reads
// only where it is given).
constexpr TodWord kTrafficAndColumnWords[] = {tod_real::kDiameter,      tod_real::kTraySpacing,
                                              tod_real::kLiquidMass,    tod_real::kVapourMass,
                                              tod_real::kLiquidDensity, tod_real::kVapourDensity,
                                              tod_real::kSurfaceTension};

// Whether the tray can be rated at its operating point and its diagram drawn: a column diameter
// and tray spacing above zero; liquid and vapour mass flows (times the load factor, 1 when
// missing, which must be above zero) at least zero; densities and surface tension above zero (a
// vapour at or above the liquid density is rated with the density difference floored at 5 % of
// the liquid density); a system factor above zero or missing (only the flood limit, the percent
// of flood and the design downcomer velocity are formed from it); a liquid viscosity above zero
// where given; a sieve tray's hole area above zero and at most the active area unless its number
// of holes is given (holes larger than the deck, or none at all, are no sieve tray). Each of the
// column's and traffic's words, and that hole area, may be missing instead (what is formed from it
// is then missing); one refused for its value is missing by then (refused_words_missing), so what
// this still refuses is a load factor, system factor or liquid viscosity of 0, or holes larger
// than the deck.
// No correlation can use anything else: the tray then has no diagram and its operating point is
// not rated. Returns why not ("LoadFactor 0", "LiquidMass WITHOUT A VALUE" for a load the load
// factor takes to the marker or beyond), empty where it can be.
template <class R>
std::string diagram_inputs_unusable(const std::int64_t* iin, const TodView<R>& real) {
  const auto given_property = [&real](std::size_t word) {
    const double x = real.value(word);
    return x == RMISS || positive_given(x);
  };
  const double lf = real.value(tod_real::kLoadFactor);
  const auto flow = [&real, lf](std::size_t word) {
    const double x = real.value(word);
    return x == RMISS || nonnegative_given(x * lf);
  };
  const double hole_percent = real.value(tod_real::kHoleAreaPercent);
  const std::int64_t holes = iin[tod_int::kHoleCount];
  const bool hole_area = iin[tod_int::kTrayType] != kTodSieve || positive_given(holes) ||
                         hole_percent == RMISS || (hole_percent > 0.0 && hole_percent <= 100.0);
  if (!hole_area) return "HoleAreaPercent ABOVE 100";
  if (!positive_given(lf)) return "LoadFactor 0";
  if (!flow(tod_real::kLiquidMass)) return "LiquidMass WITHOUT A VALUE";
  if (!flow(tod_real::kVapourMass)) return "VapourMass WITHOUT A VALUE";
  if (!given_property(tod_real::kLiquidViscosity)) return "LiquidViscosity 0";
  if (!(system_factor_missing(real) || positive_given(real.value(tod_real::kSystemFactor)))) return "SystemFactor 0";
  // (a column or property word refused for its value is missing by now)
  for (const TodWord word : {tod_real::kDiameter, tod_real::kTraySpacing, tod_real::kLiquidDensity,
                             tod_real::kVapourDensity, tod_real::kSurfaceTension})
    if (!given_property(word)) return tod_real_word_name(word) + " OUT OF RANGE";
  return {};
}

// The column's and traffic's words that are missing taken as no value (the marked not-a-number of
// the tray section entries, numeric/no_value.h), so that exactly what is formed from them is missing
// and every correlation the diagram shares with the section entries forms from them what it forms
// there. Whether any was, or one of the words the diagram reads as no value where missing
// (diagram_tray): the system factor, the allowed flood and the least and greatest weir loads.
template <class R>
bool traffic_without_value(const std::int64_t* iin, const TodView<R>& real) {
  bool missing = false;
  const auto without_value = [&real, &missing](TodWord word) {
    if (real.value(word) < RMISS) return;
    real.set_value(word, numeric::no_value_nan());
    missing = true;
  };
  for (const TodWord word : kTrafficAndColumnWords) without_value(word);
  // The hole area of a sieve tray where no number of holes is given, and of a type-10 orifice deck.
  const std::int64_t holes = iin[tod_int::kHoleCount];
  const bool counted_holes = iin[tod_int::kTrayType] == kTodSieve && positive_given(holes);
  if (tod_read_by(TodReadBy::kHoles, iin) && !counted_holes) without_value(tod_real::kHoleAreaPercent);
  for (const TodWord word :
       {tod_real::kSystemFactor, tod_real::kAllowedFlood, tod_real::kMinWeirLoad, tod_real::kMaxWeirLoad})
    missing = missing || real.value(word) >= RMISS;
  return missing;
}

// The words of the tray's own parts that the tray reads with no default and no rule of the
// diagram for a missing value: the words of kTodAsGiven the tray reads, but the valve density
// where a number of valves is given (the diagram derives it from that), the load percentage of
// the system limit (whose missing value draws no system-limit or entrainment curve) and the tray
// spacing and diameter (column words, which the diagram checks and takes in with the traffic), and, in the
// layout of downcomers given by their widths, the weir heights of its passes and the clearances
// under its downcomers. A missing one has no value: the tray is rated with it not a number, so
// that exactly the results formed from it are missing (a result that is not a number is) and
// nothing is formed from the marker; so are the diagram's curves and lines formed from it. Whether
// any such word is missing.
template <class R>
bool rate_missing_without_value(const std::int64_t* iin, const TodView<R>& real) {
  constexpr double kNoValue = std::bit_cast<double>(numeric::kNoValueBits);
  std::uint32_t diagram_rules = 1U << tod_as_given_row(tod_real::kSystemLimitLoadPercent) |
                                1U << tod_as_given_row(tod_real::kTraySpacing) |
                                1U << tod_as_given_row(tod_real::kDiameter);
  const std::int64_t valves = iin[tod_int::kValveCount];
  if (valves > 0 && valves != numeric::IMISS) diagram_rules |= 1U << tod_as_given_row(tod_real::kValveDensity);
  const std::uint32_t rows = tod_missing_rows_read(iin, real.values()) & ~diagram_rules;
  bool missing = false;
  for (std::size_t k = 0; k < kTodAsGivenRows; ++k) {
    if (((rows >> k) & 1U) == 0) continue;
    const TodAsGivenRow& row = kTodAsGiven[k];
    real.set_value(row.word, row.fallback < RMISS ? row.fallback : kNoValue);
    missing = missing || row.fallback >= RMISS;
  }
  const std::int64_t passes = iin[tod_int::kPasses];
  if (iin[tod_int::kLayoutMode] != 0 || iin[tod_int::kTrayType] == kTodOtherDeck || passes < 1 || passes > 4)
    return missing;
  const auto without_value = [&real, &missing](std::size_t word) {
    if (real.value(word) < RMISS) return;
    real.set_value(word, kNoValue);
    missing = true;
  };
  for (std::int64_t p = 1; p < passes; ++p) without_value(tod_real::kWeirHeight + p);
  // Side downcomers always; a centre one with 2 and 4 passes, off-centre ones with 3 and 4.
  without_value(tod_real::kClearance);
  if (passes == 2 || passes == 4) without_value(tod_real::kClearance + 1);
  if (passes >= 3) without_value(tod_real::kClearance + 2);
  return missing;
}

// Which result words hold a length, a head of liquid, an area, a volume or a number per area of
// the tray (m, m of liquid, m2, m3, 1/m2), none of which a tray that exists has below zero. The
// off-centre downcomer's position is a place, measured from the column centre, not a length.
constexpr bool tray_measure(std::string_view unit) {
  return unit == "m" || unit == "m of liquid" || unit == "m2" || unit == "m3" || unit == "1/m2";
}
struct OutUnitRow {
  std::size_t first, last;
  bool measure;
};
#define KOLM_OUT_UNIT_W(Name, C, w, unit, ...) {(w), (w), tray_measure(unit)},
#define KOLM_OUT_UNIT_M(C, w, unit, ...) {(w), (w), tray_measure(unit)},
#define KOLM_OUT_UNIT_S(Name, C, first, last, unit, ...) {(first), (last), tray_measure(unit)},
constexpr OutUnitRow kOutUnitRows[] = {KOLM_TOD_OUT_WORDS(KOLM_OUT_UNIT_W, KOLM_OUT_UNIT_M, KOLM_OUT_UNIT_S)};
#undef KOLM_OUT_UNIT_W
#undef KOLM_OUT_UNIT_M
#undef KOLM_OUT_UNIT_S
constexpr std::array<bool, kTodOutWords> kOutMeasures = [] {
  std::array<bool, kTodOutWords> measures{};
  for (const OutUnitRow& row : kOutUnitRows)
    for (std::size_t w = row.first; w <= row.last; ++w) measures[w] = row.measure;
  measures[tod_out::kWeirLength + 3] = false;  // the off-centre position
  return measures;
}();

// Whether the rated tray cannot exist: a layout the section ratings refuse too (an off-centre
// downcomer at or beyond the wall, no active area), or a length, head, area, volume or number per
// area of the tray below zero (downcomers wider than the column leave a flow path below zero). A
// word of the tray's parts refused for its value never gets here: it is missing
// (refused_words_missing).
// A word without a value (formed from a missing one) takes part in these tests as the marker: it
// is no width, area or flow path that cannot exist; a diameter without a value takes part as a
// column wider than any layout on it (no diameter that a sizing could not give).
// Returns why ("NO ACTIVE AREA", "FlowPathLength BELOW ZERO"), empty where the tray can exist.
template <class R>
std::string tray_cannot_exist(const std::int64_t* iin, const TodView<R>& real, const TodView<R>& out, bool formed) {
  if (formed) {
    std::array<double, kTodRealWords> tr;
    std::array<double, kTodOutWords> o;
    for (std::size_t w = 0; w < kTodRealWords; ++w) tr[w] = numeric::compared(real.value(w));
    for (std::size_t w = 0; w < kTodOutWords; ++w) o[w] = numeric::compared(out.value(w));
    if (std::isnan(real.value(tod_real::kDiameter))) tr[tod_real::kDiameter] = 1e30;
    if (const std::string_view fault = tod_unusable_layout(iin, tr.data(), o.data()); !fault.empty())
      return std::string(fault);
  } else if (const std::string_view fault = tod_unusable_layout(iin, real.values(), out.values()); !fault.empty()) {
    return std::string(fault);
  }
  for (std::size_t w = 0; w < kTodOutWords; ++w)
    if (kOutMeasures[w] && out.value(w) < 0.0) return tod_out_word_name(w) + " BELOW ZERO";
  return {};
}

// The operating point in mass flows: the loads of the inputs, each missing where it is no flow,
// and where the load factor takes a given flow beyond 1e30 (returned: whether one did).
template <class R>
bool operating_loads(const TodView<R>& real, R* operatingPoint) {
  const R lf = real.get(tod_real::kLoadFactor);
  const TodWord flows[2] = {tod_real::kLiquidMass, tod_real::kVapourMass};
  bool beyond = false;
  for (int k = 0; k < 2; ++k) {
    const R load = real.get(flows[k]) * lf;
    const double x = numeric::value(load);
    if (nonnegative_given(x) && numeric::plain_number(x)) [[likely]] {
      operatingPoint[k] = load;
      continue;
    }
    operatingPoint[k] = R(RMISS);
    beyond = beyond || (positive_given(real.value(flows[k])) && positive_given(numeric::value(lf)));
  }
  return beyond;
}

// Every array of the diagram's curves and lines, with its length (and, to f(x, n, name), its
// name as a line gives it).
template <class R, class Fn>
void for_each_diagram_array(const DiagramBlocks<R>& b, Fn&& f) {
  const auto call = [&f](R* x, int n, std::string_view name) {
    if constexpr (std::is_invocable_v<Fn&, R*, int, std::string_view>) {
      f(x, n, name);
    } else {
      f(x, n);
    }
  };
  const std::pair<const DiagramCurve<R>*, std::string_view> curves[] = {
      {&b.flood, "FloodLimit"},   {&b.lower, "LowerLimit"},       {&b.system, "SystemLimit"},
      {&b.capacity, "Capacity"},  {&b.entrainment, "Entrainment"}, {&b.backup, "BackupLimit"},
      {&b.drop, "DropLimit"},     {&b.envelope, "Envelope"}};
  for (const auto& [c, name] : curves) {
    call(c->liquid, kDiagramMaxPoints + 1, name);
    call(c->vapour, kDiagramMaxPoints + 1, name);
  }
  const std::pair<const DiagramLine<R>*, std::string_view> lines[] = {
      {&b.min_liquid, "MinimumLiquidLine"}, {&b.max_liquid, "MaximumLiquidLine"}, {&b.operating, "OperatingLine"}};
  for (const auto& [l, name] : lines) {
    call(l->x, 2, name);
    call(l->y, 2, name);
  }
}

// Whether any point of the finished diagram, its lines or the operating point is no value, or a
// load below zero (a limit whose target is below zero, a limit fit that falls below zero vapour
// within the diagram's liquid loads, a weir load below zero): the first such curve's name and why
// (" WITHOUT A VALUE", " BELOW ZERO"), empty where none is.
template <class R>
std::pair<std::string_view, std::string_view> diagram_without_value(const DiagramBlocks<R>& b) {
  std::pair<std::string_view, std::string_view> bad;
  const auto scan = [&bad](const R* x, int n, std::string_view name) {
    for (int i = 0; i < n && bad.first.empty(); ++i) {
      const double v = numeric::value(x[i]);
      if (neither_plain_nor_marker(v)) bad = {name, " WITHOUT A VALUE"};
      else if (v < 0.0) bad = {name, " BELOW ZERO"};
    }
  };
  for_each_diagram_array(b, scan);
  scan(b.operating_point, 2, "OperatingPoint");
  return bad;
}

// Result words the tray model could give no value for (a ratio whose denominator is zero, such as
// the flow parameter without vapour or a residence time without liquid; arithmetic on a missing
// input) are missing, without derivative.
template <class R>
void screen_no_value(const TodView<R>& out) {
  for (std::size_t w = 0; w < kTodOutWords; ++w) {
    if (!neither_plain_nor_marker(out.value(w))) [[likely]]
      continue;
    if (!numeric::formed_without_value(out.value(w))) TodScreenedWords::note(w);
    out.set_value(w, RMISS);
  }
}

// No diagram: every curve, line and code missing and the point count 1001, as a tray without a
// diagram leaves them.
template <class R>
void clear_diagram(const DiagramBlocks<R>& b) {
  for_each_diagram_array(b, [](R* x, int n) { std::fill_n(x, n, R(RMISS)); });
  std::fill_n(b.codes, kDiagramMaxPoints + 1, numeric::IMISS);
  *b.point_count = kDiagramMaxPoints + 1;
}

// Each point of the diagram, its lines and the operating point without a value (formed from a
// missing word) missing.
template <class R>
void formed_points_missing(const DiagramBlocks<R>& b) {
  const auto mark = [](R* x, int n) {
    for (int i = 0; i < n; ++i)
      if (std::isnan(numeric::value(x[i]))) x[i] = R(RMISS);
  };
  for_each_diagram_array(b, mark);
  mark(b.operating_point, 2);
}

// Whether the lower limit has a value at the operating loads, as the design checks evaluate it:
// one formed from a missing word has none, and a diagram without a lower limit is not drawn.
template <class R>
bool lower_limit_at_operating_load(const TodWork<R>& w, const DiagramTray<R>& tray, channel::ENGCTL& ctl) {
  const double x = numeric::value(R(sqrt(w.t.rhov / w.t.rhol) * w.t.liq / w.t.vap));
  const LimitPointTray<double> lp = diagram_limit_tray<double>(w, tray.effective_type);
  return !std::isnan(
      TODLIMPT<double>(tray.effective_type, 0, numeric::value(w.t.liq), x, nullptr, lp, tray.colwell, ctl));
}

// A diagram whose lower limit has no value is not drawn. The diagram objects run without a
// diagnostic object, so the line that says why goes out as the line of a refused call does.
[[gnu::noinline, gnu::cold]] void report_no_lower_limit() {
  platform::write_refusal_line(" OPERATING DIAGRAM: NOT DRAWN, LayoutOption 1, VapourDensity ABOVE LiquidDensity");
}

// So do the lines of a tray not rated, a diagram not drawn and results the rating could give no
// value for a cause of their own (" OPERATING DIAGRAM: NOT RATED, NO ACTIVE AREA", "... NOT DRAWN,
// Envelope WITHOUT A VALUE", "... TotalDropPa WITHOUT A VALUE"): one of each kind a call. A result
// formed from a missing word is missing by the rules of the missing word, without a line.
// (The line is made on the stack: an update allocates only the blocks it keeps.)
[[gnu::noinline, gnu::cold]] void report_diagram(std::string_view what, std::string_view why,
                                                std::string_view tail = {}) {
  std::array<char, 80> line;
  std::size_t n = 0, wanted = 0;
  for (const std::string_view part : {std::string_view(" OPERATING DIAGRAM: "), what, why, tail}) {
    n += part.copy(line.data() + n, line.size() - n);
    wanted += part.size();
  }
  platform::check_line_length({line.data(), n}, wanted);
  platform::write_refusal_line({line.data(), n});
}

}  // namespace

template <class R>
std::int64_t TODDIAGRAM(std::int64_t* iin, const R* rin, R* results, R* floodL, R* floodV, R* lowerL, R* lowerV,
                        R* systemL, R* systemV, R* capacityL, R* capacityV, R* entrainL, R* entrainV, R* backupL,
                        R* backupV, R* dropL, R* dropV, R* envelopeL, R* envelopeV, R* minLiquidX, R* minLiquidY,
                        R* maxLiquidX, R* maxLiquidY, R* operatingX, R* operatingY, std::int64_t* codes,
                        std::int64_t* flags, R* operatingPoint, std::int64_t& pointCount,
                        kolm::channel::ENGCTL& ctl) {
  DiagramRecords<R> records(rin, results);
  const TodView<R> real = records.real();
  const TodView<R> out = records.out();
  refused_words_missing(iin, real);
  // A code outside the rows the tray is rated by has its line for the refusal unit, as a refused
  // word has (" KOLM_UpdateTrayForTODMasterObj: Passes OUT OF RANGE", MISSING for a missing one):
  // what is formed from it has no value, the diagram among them where its flood points or its lower
  // limit are.
  tod_report_codes_to_unit("KOLM_UpdateTrayForTODMasterObj", iin);
  bool formed = rate_missing_without_value(iin, real);
  // The output words the rating makes missing for a cause of their own, the first named by a line.
  TodScreenedWords screened_words;

  // Entry: result record and flags missing, the operating point at the loads of the inputs.
  tod_entry(out, flags);
  bool loads_without_value = operating_loads(real, operatingPoint);

  // Set-up as the single-point calculation, with the diagram's valve count and sieve holes; a
  // tray whose inputs no correlation can use keeps only its codes and is not rated.
  TodWork<R> w;
  std::string not_rated = diagram_inputs_unusable(iin, real);
  if (not_rated.empty()) {
    formed = traffic_without_value(iin, real) || formed;
    tod_prepare(iin, real, out, w, TodPointOptions{true});
  } else {
    tod_codes(iin, w);
    w.rate = false;
  }
  std::size_t screened = screened_words.take().first;

  DiagramCurves<R> curves;
  curves.liquid = {floodL, lowerL, systemL, capacityL, entrainL, backupL, dropL, envelopeL};
  curves.vapour = {floodV, lowerV, systemV, capacityV, entrainV, backupV, dropV, envelopeV};
  DiagramBlocks<R> blocks;
  DiagramCurve<R>* const named[kDiagramCurves] = {&blocks.flood,    &blocks.lower,       &blocks.system,
                                                  &blocks.capacity, &blocks.entrainment, &blocks.backup,
                                                  &blocks.drop,     &blocks.envelope};
  for (int k = 0; k < kDiagramCurves; ++k) *named[k] = {curves.liquid[k], curves.vapour[k]};
  blocks.min_liquid = {minLiquidX, minLiquidY};
  blocks.max_liquid = {maxLiquidX, maxLiquidY};
  blocks.operating = {operatingX, operatingY};
  blocks.codes = codes;
  blocks.operating_point = operatingPoint;
  blocks.point_count = &pointCount;
  // No diagram after all: every curve, line and code missing, the operating point at the loads.
  const auto undraw = [&](TodDiagramChecks& checks) {
    clear_diagram(blocks);
    loads_without_value = operating_loads(real, operatingPoint) || loads_without_value;
    checks.diagram_drawn = false;
    checks.largest_envelope_liquid = RMISS;
  };
  std::pair<std::string_view, std::string_view> not_drawn;

  // The load sweep, on the prepared tray and before any operating-point hydraulics. A tray that
  // cannot be rated, has no flood point (none for its method, or a flood target formed from a
  // missing system factor or allowed percent of flood) or has a lower limit without a value
  // (Colwell's weep point of a vapour denser than its liquid, with its line; a lower limit at the
  // operating loads formed from a missing word) draws no diagram: the curves, lines, codes and
  // point count stay as the caller left them. Otherwise each curve and line follows its formula:
  // what is formed from a missing word is missing, the rest stands.
  TodDiagramChecks checks;
  if (w.rate) {
    const DiagramTray<R> tray = diagram_tray(iin, real, w);
    const bool asked = iin[tod_int::kDiagramSwitch] == 1 && diagram_has_flood_point(tray);
    // (an allowed percent of flood of 0 puts no flood limit at any load: a diagram asked for is
    // not drawn, and its line says why)
    if (iin[tod_int::kDiagramSwitch] == 1 && !tray.flood_limit) [[unlikely]]
      not_drawn = {"AllowedFlood", " 0"};
    const double rhol = numeric::value(tray.rhol), rhov = numeric::value(tray.rhov);
    const bool lower_limit = std::isnan(rhol) || std::isnan(rhov) ||
                             lower_limit_has_value(tray.effective_type, tray.colwell, rhol, rhov);
    if (asked && !lower_limit) report_no_lower_limit();
    if (asked && lower_limit && (!formed || lower_limit_at_operating_load(w, tray, ctl))) {
      DiagramSweep<R> sweep = diagram_sweep(w, tray, curves, ctl);
      checks.largest_envelope_liquid = numeric::compared(finish_diagram(sweep, tray, w, iin, blocks));
      checks.diagram_drawn = true;
      if (formed) formed_points_missing(blocks);
      // A diagram with a point that is no value is none.
      not_drawn = diagram_without_value(blocks);
      if (!not_drawn.first.empty()) undraw(checks);
    }
    checks.vapour_mass = numeric::value(w.t.vap);
    checks.limit_code = tray.effective_type;
    checks.flow_parameter = numeric::value(R(sqrt(w.t.rhov / w.t.rhol) * w.t.liq / w.t.vap));
    checks.tray = diagram_limit_tray<double>(w, tray.effective_type);
    checks.colwell = tray.colwell;
    checks.max_entrainment = real.value(tod_real::kSystemLimitLoadPercent);
    checks.ctl = &ctl;
  }

  // The operating point: hydraulics, outputs and design checks as the single-point calculation,
  // with the diagram's own checks. (What the load sweep's points noted is the diagram's.)
  screened_words.take();
  tod_operating_point(iin, real, out, w, ctl);
  // A tray whose layout cannot exist is not rated, as a tray whose inputs no correlation can use:
  // no diagram, result record and flags missing.
  if (w.rate) {
    if (std::string fault = tray_cannot_exist(iin, real, out, formed); !fault.empty()) [[unlikely]] {
      if (checks.diagram_drawn) undraw(checks);
      tod_entry(out, flags);
      w.rate = false;
      not_rated = std::move(fault);
      screened = TodScreenedWords::kNone;
      screened_words.take();
    }
  }
  if (w.rate) tod_checks(real, out, w, flags, &checks);
  // A result the tray model could not give a value for (not finite, or made from the marker) is
  // missing.
  screen_no_value(out);
  if (screened == TodScreenedWords::kNone) screened = screened_words.take().first;
  if (!not_rated.empty()) [[unlikely]]
    report_diagram("NOT RATED, ", not_rated);
  if (!not_drawn.first.empty()) [[unlikely]]
    report_diagram("NOT DRAWN, ", not_drawn.first, not_drawn.second);
  if (screened != TodScreenedWords::kNone) [[unlikely]]
    report_diagram(tod_out_word_name(screened), " WITHOUT A VALUE");
  // (a diagram not drawn for its operating point names it already)
  if (loads_without_value && not_drawn.first != "OperatingPoint") [[unlikely]]
    report_diagram("OperatingPoint", " WITHOUT A VALUE");

  if (w.method != w.method_read) iin[tod_int::kFloodMethod] = w.method;
  records.finish();
  return w.method;
}

#define KOLM_INSTANTIATE(R)                                                                                          \
  template std::int64_t TODDIAGRAM<R>(std::int64_t*, const R*, R*, R*, R*, R*, R*, R*, R*, R*, R*, R*, R*, R*, R*, \
                                      R*, R*, R*, R*, R*, R*, R*, R*, R*, R*, std::int64_t*, std::int64_t*, R*,     \
                                      std::int64_t&, kolm::channel::ENGCTL&);
KOLM_INSTANTIATE(double)
KOLM_INSTANTIATE(Dual)
#undef KOLM_INSTANTIATE

}  // namespace kolm::detailed_tray
