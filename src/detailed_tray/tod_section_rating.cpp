// Tray-section rating with the detailed tray model (tod_section_rating.h).
#include "detailed_tray/tod_section_rating.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "channel/entry_intake.h"
#include "channel/message_format.h"
#include "channel/messages.h"
#include "detailed_tray/tod_point.h"
#include "detailed_tray/tod_record_classes.h"
#include "detailed_tray/tod_tray_step.h"
#include "detailed_tray/tod_tray_work.h"
#include "numeric/instantiate.h"
#include "numeric/no_value.h"
#include "numeric/real.h"
#include "platform/boundary.h"
#include "platform/history.h"
#include "trays/finite_results.h"
#include "trays/tray_defaults.h"
#include "trays/tray_drivers.h"

namespace kolm::detailed_tray {

using numeric::Dual;
using numeric::IMISS;
using numeric::positive_given;
using numeric::RMISS;
using numeric::value;

namespace {

// The catalogue's valve-thickness and deck-thickness gauges (m).
constexpr double kValveGauges[] = {0.0009398, 0.00127, 0.001524, 0.0018796, 0.0026416, 0.0034036};
constexpr double kDeckGauges[] = {0.0018796, 0.0026416, 0.0034036, 0.00635};

template <std::size_t N>
std::int64_t gauge_code(double t, const double (&gauges)[N]) {
  for (std::size_t i = 0; i < N; ++i) {
    const double d = t - gauges[i];
    if ((d < 0.0 ? -d : d) < 1e-4) return static_cast<std::int64_t>(i + 1);
  }
  for (std::size_t i = 0; i + 1 < N; ++i)
    if (!(t > gauges[i])) return static_cast<std::int64_t>(i + 1);
  return static_cast<std::int64_t>(N);
}

// "Missing" of the section's gauge and class inputs.
constexpr double kMissingInput = 9.989999999999999e34;

// A tray value as the results take it: at or above RMISS it is exactly RMISS, without derivative.
template <class R>
R screened(const R& x) {
  if (value(x) < RMISS) return x;
  return R(RMISS);
}

double screened_value(double x) { return x < RMISS ? x : RMISS; }

// The values of one pass of a stage, every one RMISS until the stage forms it.
template <class R>
struct PassValues {
  R flood;             // A: fraction of flood
  R drop;              // B: total pressure drop per unit height
  R backup;            // C: downcomer backup (m)
  R backupf;           // D: downcomer backup fraction
  R velocity;          // E: downcomer top velocity
  R design;            // F: downcomer velocity as a fraction of the design velocity
  double load;         // G: weir load
  double flood_percent, backup_percent;  // the maxima's candidates
  R dry;               // M: dry drop head (m of liquid)
  R wet;               // total minus dry head
  double ratio, aux;   // OUT words 112 and 113

  PassValues() { clear(); }
  // Every value RMISS again, in place (a pass of the twin is many words, which a fresh record
  // would form and copy).
  void clear() {
    for (R* x : {&flood, &drop, &backup, &backupf, &velocity, &design, &dry, &wet}) *x = RMISS;
    load = flood_percent = backup_percent = ratio = aux = RMISS;
  }
};

// The working state of one call: the tray's real and output parts (with derivative columns for
// the twin), the flags, the pass values of the stage, and the real part as every stage starts it:
// its values, the words whose columns are not zero and those columns, one after the other (the
// others are zero). The real part is formed in the record itself and kept so; the tray's columns
// are not cleared: at every stage the real part is taken anew from the kept one, and the output
// part is filled as missing (an unrated stage) or by the tray point, which starts so, before a
// word of either is read.
template <class R>
struct Workspace : TodTrayWork<R> {
  Workspace() : TodTrayWork<R>(TodColumnsWrittenFirst{}) {}
  std::array<PassValues<R>, 4> pass{};
  std::array<double, kTodRealWords> start;
  std::array<double, kTodWorkRoom<R> * kTodRealWords> carried_g;
  std::array<std::uint8_t, kTodRealWords> carried;
  std::size_t carried_count = 0;
  // Keeps the real part as the record holds it now as the one every stage starts from.
  void keep_start() {
    std::copy_n(this->real.data(), kTodRealWords, start.data());
    if constexpr (numeric::is_dual<R>) {
      const TodView<R> tr = this->real_view();
      carried_count = tr.carried_columns(kTodRealWords, carried.data());
      tr.copy_columns(carried_words(), carried_g.data());
    }
  }
  std::span<const std::uint8_t> carried_words() const { return {carried.data(), carried_count}; }
  // The real part anew as keep_start kept it.
  void restore_start(const TodView<R>& tr) const {
    if constexpr (numeric::is_dual<R>) tr.assign(kTodRealWords, start.data(), carried_words(), carried_g.data());
    else tr.assign(kTodRealWords, start.data());
  }
};

// The diameter the tray record carries (tod_record_diameter).
template <class R>
double record_diameter(const TodRatingArgs<R>& a, bool completed) {
  return tod_record_diameter(a.Diameter.value(), completed);
}

// The tray record's real part as every stage starts it: TrayRealInput and the section's values,
// every word taken in under the rule of a real input (tod_missing_words), once for the call: the
// stages differ only in the words of their traffic. `completed`: the per-tray step completes the
// layout.
// `fraction`: the hole area's fraction as the call took it in (tod_take_hole_area).
template <class R>
void fill_section_words(const TodRatingArgs<R>& a, bool completed, double fraction, const TodView<R>& tr) {
  namespace rw = tod_real;
  const std::int64_t type = *a.TrayType;
  tr.assign(kTodRealWords, a.TrayRealInput.x);
  tr.set(rw::kTraySpacing, a.TraySpacing.leaf(0));
  const double d = record_diameter(a, completed);
  if (d == a.Diameter.value()) {
    tr.set(rw::kDiameter, a.Diameter.leaf(0));
  } else {
    tr.set_value(rw::kDiameter, d);  // not given: the completion sizes it
  }
  tr.set(rw::kSystemFactor, a.SystemFoamingFactor.leaf(0));
  tr.set(rw::kLoadFactor, a.TrayReal4.leaf(0));
  for (int k = 0; k < 4; ++k) tr.set(rw::kWeirHeight + k, a.WeirHeight.leaf(k));
  for (int k = 0; k < 3; ++k) {
    tr.set(rw::kClearance + k, a.Clearance.leaf(k));
    tr.set(rw::kTopWidth + k, a.TopWidth.leaf(k));
    tr.set(rw::kBottomWidth + k, a.BottomWidth.leaf(k));
    tr.set_value(rw::kUnread17 + k, a.StraightHeightAboveSlope.value(k));
  }
  tr.set_value(rw::kHoleDiameter, a.HoleDiameter.value());
  tr.set_value(rw::kDeckThickness, a.DeckThickness.value());
  tr.set(rw::kWetMultiplier, a.TrayReal24.leaf(0));
  tr.set(rw::kValveDensity, a.ValveDensity.leaf(0));
  tr.set_value(rw::kValveLegHeight, a.ValveLift.value());
  tr.set_value(rw::kCapDiameter, a.CapDiameter.value());
  tr.set(rw::kOffCentrePosition, a.TrayReal42.leaf(0));
  tr.set_value(rw::kValveThickness, a.ValveThickness.value());
  tr.set(rw::kDryMultiplier, a.TrayReal66.leaf(0));
  // Hole area percent: a type-10 deck takes its record's fraction (10 % when it is not in (0, 1]).
  if (type == kTodOtherDeck) {
    const double f = tr.value(rw::kHoleAreaPercent);
    tr.set_value(rw::kHoleAreaPercent, f > 0.0 && f <= 1.0 ? 100.0 * f : 10.0);
  } else if (fraction < RMISS) {
    const R f = a.SieveHoleAreaActiveAreaRatio.get();
    const R pct = 100.0 * f;
    tr.set(rw::kHoleAreaPercent, pct);
  }
  tod_missing_words(tr);
}

// The integer words of the tray record the driver owns, with their values for the call.
struct OwnedCode {
  std::size_t word;
  std::int64_t value;
};
using OwnedCodes = std::array<OwnedCode, 12>;
// The codes of the thicknesses, the cap size and the skirt height come from the record as the
// call took it in (start: an input refused for its value is missing there, and so is its code),
// the skirt height from `skirt` (missing where refused).
template <class R>
OwnedCodes owned_codes(const TodRatingArgs<R>& a, const double* start, double skirt) {
  namespace ti = tod_int;
  const double capd = start[tod_real::kCapDiameter], valve = start[tod_real::kValveThickness];
  return {{{ti::kTag, *a.SectionNumber},
           {ti::kFirstStage, *a.StartingStage},
           {ti::kLastStage, *a.EndingStage},
           {ti::kPasses, *a.NumberOfPasses},
           {ti::kTrayType, *a.TrayType},
           {ti::kValveCode, *a.ValveType},
           {ti::kValveThicknessCode, valve > kMissingInput ? IMISS : tod_valve_gauge(valve)},
           {ti::kDeckThicknessCode, tod_deck_gauge(start[tod_real::kDeckThickness])},
           {ti::kValveMaterial, *a.ValveMaterial},
           {ti::kCapSize, capd > kMissingInput ? IMISS : trays::NOMCAPDIAM(capd)},
           {ti::kSkirtHeight, skirt > kMissingInput ? IMISS : trays::KOLM_NORMINALSKIRTHEIGHT(skirt)},
           {ti::kRatingMark, 1}}};
}

// The tray of stage s: the integer words the driver owns, the real part anew from `start` (the
// section's, fill_section_words) and stage s's traffic, taken in under the same rule.
template <class R>
void fill_record(const TodRatingArgs<R>& a, std::int64_t s, const OwnedCodes& codes, const Workspace<R>& ws,
                 const TodView<R>& tr) {
  namespace rw = tod_real;
  for (const OwnedCode& c : codes) a.TODTRAYINT[c.word] = c.value;
  const std::int64_t i = s - 1;
  ws.restore_start(tr);
  // (one statement for the seven words, whose code the stage loop fetches at every stage)
  using Cells = trays::RealCells<R> TodRatingArgs<R>::*;
  static constexpr std::pair<TodWord, Cells> kTraffic[] = {
      {rw::kLiquidDensity, &TodRatingArgs<R>::LiqMassDensity},   {rw::kVapourDensity, &TodRatingArgs<R>::VapMassDensity},
      {rw::kLiquidViscosity, &TodRatingArgs<R>::LiqViscosity},   {rw::kCarried30, &TodRatingArgs<R>::VapViscosity},
      {rw::kSurfaceTension, &TodRatingArgs<R>::SurfaceTension},  {rw::kLiquidMass, &TodRatingArgs<R>::LiqMassFlowRate},
      {rw::kVapourMass, &TodRatingArgs<R>::VapMassFlowRate}};
  for (const auto& [word, cells] : kTraffic) tr.set(word, (a.*cells).leaf(i));
  tod_missing_words(tr, rw::kLiquidDensity, rw::kVapourMass + 1);
}

// The screens of the inputs handed in and of the results walk the entry's many arguments, of a
// few cells each, each through one routine out of line (trays::MarksCode).
constexpr trays::MarksCode kMarksCode = trays::MarksCode::kOutOfLine;

// The per-stage results written only when the call mode is not 1 (create the objects).
constexpr bool written_by_call_mode(std::string_view name) {
  return name == "StageRatioRes" || name == "StageMissingRes" || name == "StageValueRes";
}

// The pass group (1 to 4) of a per-pass result argument, 0 for any other argument.
constexpr int pass_group(std::string_view name) {
#define KOLM_TOD_PASS_GROUP_NAME(sep, pos, arg, ...) #arg,
  constexpr std::string_view kGroups[4][6] = {{KOLM_TODRT_PASS_GROUP(KOLM_TOD_PASS_GROUP_NAME, 0, , "")},
                                              {KOLM_TODRT_PASS_GROUP(KOLM_TOD_PASS_GROUP_NAME, 0, B, "")},
                                              {KOLM_TODRT_PASS_GROUP(KOLM_TOD_PASS_GROUP_NAME, 0, C, "")},
                                              {KOLM_TODRT_PASS_GROUP(KOLM_TOD_PASS_GROUP_NAME, 0, D, "")}};
#undef KOLM_TOD_PASS_GROUP_NAME
  for (int g = 0; g < 4; ++g)
    for (const std::string_view arg : kGroups[g])
      if (arg == name) return g + 1;
  return 0;
}

// The stages whose pass groups the call wrote: a stage writes the groups of passes 1 to np, its
// pass count as the stage loop forms it (none where the stage is not rated by passes), and leaves
// the others as the host gave them. The stages of a call write the same groups unless the layout
// mode changes from one stage to the next (a per-tray step that rewrites it); only then is each
// stage's count kept.
class PassGroupsWritten {
 public:
  explicit PassGroupsWritten(std::int64_t s1) : s1_(s1), last_(s1) {}
  // Stage s (the next of the loop) wrote groups 1 to `groups`.
  void add(std::int64_t s, int groups) {
    if (s == s1_) {
      common_ = groups;
    } else if (by_stage_.empty() && groups != common_) [[unlikely]] {
      by_stage_.assign(static_cast<std::size_t>(s - s1_), static_cast<std::uint8_t>(common_));
    }
    if (!by_stage_.empty()) by_stage_.push_back(static_cast<std::uint8_t>(groups));
    last_ = s;
    any_ = true;
  }
  // Calls f(cells) for each run of stages that wrote group g (1 to 4): the cells of those stages.
  template <class F>
  KOLM_INLINE void each_run(int g, F&& f) const {
    if (by_stage_.empty()) [[likely]] {
      if (common_ >= g && any_) f(trays::ResultCells{s1_ - 1, last_ - 1});
      return;
    }
    std::int64_t from = -1;
    for (std::size_t k = 0; k <= by_stage_.size(); ++k) {
      const bool wrote = k < by_stage_.size() && by_stage_[k] >= g;
      const std::int64_t at = s1_ - 1 + static_cast<std::int64_t>(k);
      if (wrote && from < 0) from = at;
      if (!wrote && from >= 0) {
        f(trays::ResultCells{from, at - 1});
        from = -1;
      }
    }
  }

 private:
  std::int64_t s1_, last_;  // (a stage range at the integer limits forms no stage before s1_)
  bool any_ = false;         // whether a stage was added
  int common_ = 0;
  std::vector<std::uint8_t> by_stage_;  // each stage's count, from s1_ (where counts differ)
};

// The values of pass p (1 to 4) of a tray of np passes rated by passes; weir loads by pass count.
constexpr std::size_t kDowncomerTop[] = {80, 82, 84};  // side, centre, off-centre top velocity
std::size_t velocity_word(int p, int np) {
  if (p == 1) return kDowncomerTop[0];
  if (p == 2) return np == 3 ? kDowncomerTop[2] : kDowncomerTop[1];
  return kDowncomerTop[2];
}
std::size_t weir_load_word(int p, int np) {
  constexpr std::size_t two[] = {95, 96}, three[] = {95, 97, 98}, four[] = {95, 96, 98, 97};
  if (p == 1) return 95;
  return np == 2 ? two[p - 1] : np == 3 ? three[p - 1] : four[p - 1];
}

// A velocity percent of design as a fraction: usable values / 100, else RMISS.
template <class R>
R design_fraction(const TodView<R>& out, std::size_t w) {
  if (!positive_given(out.value(w))) return R(RMISS);
  const R x = out.get(w);
  const R f = x / 100.0;
  return f;
}

// A(, B, C, D), M and the wet head, the same for every pass of the tray; B only with a usable
// section efficiency h (divided).
template <class R>
void tray_values(const TodView<R>& out, const R& rho, const R& h, bool divided, PassValues<R>& v) {
  namespace o = tod_out;
  v.flood_percent = screened_value(out.value(o::kFloodPercent));
  if (v.flood_percent < RMISS) {
    const R x = out.get(o::kFloodPercent);
    v.flood = x / 100.0;
  }
  if (divided && out.value(o::kTotalDrop) < RMISS) {
    const R head = out.get(o::kTotalDrop);
    const R b = head * 9.80665 * rho / h;
    v.drop = tod_plain_result(b);
  }
  v.backup = screened(out.get(o::kBackup));
  v.backup_percent = screened_value(out.value(o::kBackupPercent));
  if (v.backup_percent < RMISS) {
    const R x = out.get(o::kBackupPercent);
    v.backupf = x / 100.0;
  }
  v.dry = screened(out.get(o::kDryDrop));
  if (value(v.dry) < RMISS && out.value(o::kTotalDrop) < RMISS) {
    const R wet = out.get(o::kTotalDrop) - v.dry;
    v.wet = wet;
  }
  v.ratio = out.value(o::kCapacityRatio);
  v.aux = out.value(o::kUnset113);
}

// The means over passes 1 .. np of the drop, the dry drop and the wet head (each summed from the
// last pass, then the first onwards); RMISS where a term is missing (the marker itself: a value
// formed by the driver may lie beyond it, a stage drop divided by a section efficiency of 1e-100,
// and is a value as its pass's is). One routine out of line for the three, which the stage loop
// calls at every stage.
template <auto Member, class R>
KOLM_INLINE void pass_mean(int np, const std::array<PassValues<R>, 4>& pass, R& mean) {
  const auto at = [&](int p) KOLM_INLINE_LAMBDA -> const R& { return pass[static_cast<std::size_t>(p - 1) & 3U].*Member; };
  for (int p = 1; p <= np; ++p) {
    if (value(at(p)) == RMISS) {
      mean = RMISS;
      return;
    }
  }
  R sum = at(np);
  for (int p = 1; p < np; ++p) sum += at(p);
  mean = sum / static_cast<double>(np);
}
template <class R>
[[gnu::noinline]] void pass_means(int np, const std::array<PassValues<R>, 4>& pass, std::array<R, 3>& means) {
  pass_mean<&PassValues<R>::drop>(np, pass, means[0]);
  pass_mean<&PassValues<R>::dry>(np, pass, means[1]);
  pass_mean<&PassValues<R>::wet>(np, pass, means[2]);
}

// The rows of the exchange table under one rule.
constexpr std::size_t rows_under(TodExchangeRule rule) {
  std::size_t n = 0;
  for (const TodExchangeQuantity& q : kTodExchange) n += q.rule == rule ? 1 : 0;
  return n;
}
template <TodExchangeRule rule>
constexpr std::array<TodExchangeQuantity, rows_under(rule)> exchange_rows() {
  std::array<TodExchangeQuantity, rows_under(rule)> rows{};
  std::size_t n = 0;
  for (const TodExchangeQuantity& q : kTodExchange)
    if (q.rule == rule) rows[n++] = q;
  return rows;
}
constexpr auto kExchangeAlways = exchange_rows<TodExchangeRule::always>();
constexpr auto kExchangeByPasses = exchange_rows<TodExchangeRule::by_passes>();
constexpr auto kExchangeMissing = exchange_rows<TodExchangeRule::missing>();

// The section input of a rating that no correlation can use and that no default or missing value
// stands in for (empty when none): a tray type the model does not know; a sieve tray's hole area
// larger than the active area (a fraction above 1, a record percent above 100), or missing where
// the per-tray step does not complete the layout (`completed`: layout mode 0, tray type other than
// 10); on a 3- or 4-pass tray rated by passes, an off-centre downcomer at or beyond the wall of a
// given diameter. (An input refused for its value is missing by then: fraction, percent, diameter,
// position and the off-centre downcomer's top and bottom widths as the call took them in.)
template <class R>
std::string_view refused_input(const TodRatingArgs<R>& a, bool completed, double fraction, double percent,
                               double diameter, double position, double top, double bottom) {
  const std::int64_t npass = *a.NumberOfPasses;
  if (!tod_tray_type_known(*a.TrayType)) return "TrayType";
  const std::string_view bad = tod_unusable_input({tod_hole_area_input(*a.TrayType, fraction, percent, completed)});
  if (!bad.empty()) return bad;
  if (completed && (npass == 3 || npass == 4) && tod_offcentre_at_wall(diameter, position, top, bottom))
    return "OffCentrePosition";  // real word 41, which TrayReal42 gives
  return {};
}

}  // namespace

std::string_view tod_unusable_input(std::initializer_list<TodSectionInput> inputs) {
  for (const TodSectionInput& in : inputs) {
    const double x = in.value;
    const bool usable =
        x >= RMISS ? in.defaulted
                   : std::isfinite(x) && x <= in.largest &&
                         (in.sign == TodSign::any || x > 0.0 || (in.sign == TodSign::zero_or_above && x == 0.0));
    if (!usable) return in.name;
  }
  return {};
}

bool tod_refused(double x, TodSign sign) {
  if (x >= RMISS) return false;
  return !tod_unusable_input({{"refused", x, true, RMISS, sign}}).empty();
}

void TodRefusedInputs::add(std::string_view name, std::size_t word, bool read) {
  for (const Refused& r : refused_)
    if (r.name == name) return;
  refused_.push_back({name, word, !read});
}

void tod_take_in_high_load(double* x, const channel::InputRow& row, TodRefusedInputs& refused) {
  static_assert(tod_copy::kHighLoadFlow == 0);
  if (channel::refuses(row, x[tod_copy::kHighLoadFlow])) [[unlikely]] {
    x[tod_copy::kHighLoadFlow] = RMISS;
    refused.add(row.arg);
  }
  x[0] = tod_input(x[0]);
  // (the other words as tod_input takes them, a finite word beyond 1e30 in magnitude the marker too:
  // one pass finds none above the marker or beyond 1e30 in most calls)
  constexpr std::size_t n = tod_copy::kHighLoadValueWords;
  numeric::UnplainMarks marks;
  marks.add(x + 1, n - 1);
  for (std::size_t w = 1; w < n; ++w) x[w] += 0.0;
  if (!marks.any()) [[likely]]
    return;
  for (std::size_t w = 1; w < n; ++w) {
    const double v = x[w];
    if (v > 1e30 || (v < -1e30 && v > -std::numeric_limits<double>::infinity())) x[w] = RMISS;
  }
}

void TodRefusedInputs::add_unread(std::size_t word) {
  for (const Refused& r : refused_)
    if (r.word == word) return;
  refused_.push_back({{}, word, true});
}

void TodRefusedInputs::add_handed_back(std::size_t word) {
  for (const Refused& r : refused_)
    if (r.word == word) return;
  refused_.push_back({{}, word, false, true});
}

bool TodRefusedInputs::has(std::size_t word) const {
  for (const Refused& r : refused_)
    if (r.word == word && !r.handed_back) return true;
  return false;
}

std::string_view TodRefusedInputs::tail(std::size_t word) {
  for (Refused& r : refused_)
    if (r.word == word) {
      r.named = true;
      return " OUT OF RANGE";
    }
  return " MISSING";
}

void TodRefusedInputs::report(const channel::ENGCTL& ctl, std::string_view title) {
  for (Refused& r : refused_) {
    if (r.named) continue;
    r.named = true;
    std::string line(title);
    line += ": ";
    line += r.name.empty() ? tod_real_word_name(r.word) : std::string(r.name);
    line += " OUT OF RANGE";
    channel::msg_to_his(ctl, {std::string_view(line)});
  }
}

void TodRefusedInputs::report_to_unit(const char* entry) {
  for (Refused& r : refused_) {
    if (r.named) continue;
    r.named = true;
    platform::refuse_out_of_range(entry, r.word < kNoWord ? tod_real_word_name(r.word) : std::string(r.name));
  }
}

double tod_take_hole_area(std::int64_t type, double fraction, double& percent, TodRefusedInputs& refused) {
  const double f = tod_input(fraction), p = tod_input(percent);
  // (a tray of another type carries the fraction into its record, and reads none)
  const bool fraction_refused = tod_refused(f, TodSign::positive);
  if (fraction_refused) refused.add("SieveHoleAreaActiveAreaRatio", TodRefusedInputs::kNoWord, type == kTodSieve);
  if (type != kTodSieve) return fraction_refused ? RMISS : f;
  if (fraction_refused || f >= RMISS) {
    if (tod_refused(p, TodSign::positive)) {
      refused.add("HoleAreaPercent", tod_real::kHoleAreaPercent);
      percent = RMISS;
    }
    return RMISS;
  }
  return f;
}

TodSectionInput tod_hole_area_input(std::int64_t type, double fraction, double record_percent, bool defaulted) {
  if (type != kTodSieve) return {"SieveHoleAreaActiveAreaRatio", RMISS, true};
  // Holes cannot take more than the deck: a fraction above 1 (a percent given for a fraction) is
  // refused, as is a percent above 100.
  if (fraction >= RMISS) return {"HoleAreaPercent", record_percent, defaulted, 100.0};
  return {"SieveHoleAreaActiveAreaRatio", fraction, defaulted, 1.0};
}

double tod_design_fraction(double fraction) {
  return numeric::positive_given(fraction) && fraction <= 1.5 ? fraction : RMISS;
}

double tod_record_diameter(double diameter, bool completed) {
  return (completed && diameter <= 0.0) || tod_diameter_refused(diameter, completed) ? RMISS : tod_input(diameter);
}

bool tod_diameter_refused(double diameter, bool completed) {
  return std::isnan(diameter) || (!completed && diameter <= 0.0);
}

bool tod_offcentre_at_wall(double d, double pos, double top, double bottom) {
  if (std::isnan(pos) || pos == -std::numeric_limits<double>::infinity()) return true;
  if (d >= RMISS || pos >= RMISS) return false;
  double half = 0.0;
  for (const double w : {top, bottom}) {
    if (std::isnan(w)) return true;
    if (w < RMISS && w / 2.0 > half) half = w / 2.0;
  }
  return !(std::fabs(pos) + half < d / 2.0);
}

namespace {

// Hardware no tray can have, word by word: a length, thickness, density or factor the tray reads
// (read_by) below 0, or one of 0 where nothing passes (`positive`), or not a number. A missing word
// (the marker) passes: it is completed, or its own line names it. The lines name the word.
struct HardwareBound {
  TodWord word;
  std::string_view name;
  TodReadBy read_by;
  bool positive = false;
  bool checked = false;  // read by the design checks alone
};
constexpr bool kPositive = true, kChecked = true;
constexpr HardwareBound kHardwareBounds[] = {
    {tod_real::kLoadFactor, "LoadFactor", TodReadBy::kEvery},
    {tod_real::kMaxWeirLoad, "MaxWeirLoad", TodReadBy::kEvery},
    {tod_real::kMinWeirLoad, "MinWeirLoad", TodReadBy::kEvery},
    {tod_real::kSystemLimitLoadPercent, "SystemLimitLoadPercent", TodReadBy::kEvery},
    {tod_real::kWetMultiplier, "WetMultiplier", TodReadBy::kEvery},
    {tod_real::kDeckThickness, "DeckThickness", TodReadBy::kEvery},
    {tod_real::kHoleDiameter, "HoleDiameter", TodReadBy::kHoles},
    {tod_real::kValveDensity, "ValveDensity", TodReadBy::kValves},
    {tod_real::kValveLegHeight, "ValveLegHeight", TodReadBy::kValves},
    {tod_real::kValveThickness, "ValveThickness", TodReadBy::kValves},
    {tod_real::kCapDiameter, "CapDiameter", TodReadBy::kCaps},
    {tod_real::kCapDensity, "CapDensity", TodReadBy::kCaps},
    {tod_real::kMultiDcWidth, "MultiDcWidth", TodReadBy::kMultiple, kPositive},
    {tod_real::kMultiDcEndClearance, "MultiDcEndClearance", TodReadBy::kMultiple},
    {tod_real::kMultiDcPitch, "MultiDcPitch", TodReadBy::kMultiple},
    {tod_real::kMultiDcAreaFactor, "MultiDcAreaFactor", TodReadBy::kMultiple, kPositive},
    {tod_real::kMultiDcClearanceDrop, "MultiDcClearanceDrop", TodReadBy::kMultiple},
    {tod_real::kDeckActiveFraction, "DeckActiveFraction", TodReadBy::kDeck},
    {tod_real::kDeckWeirLength, "DeckWeirLength", TodReadBy::kRatedDeck, kPositive},
    {tod_real::kDeckDowncomerFraction, "DeckDowncomerFraction", TodReadBy::kRatedDeck},
    {tod_real::kDeckUnderDowncomerFraction, "DeckUnderDowncomerFraction", TodReadBy::kDeck},
    {tod_real::kDeckClearLiquid, "DeckClearLiquid", TodReadBy::kDeck},
    {tod_real::kAllowedDrop, "AllowedDrop", TodReadBy::kEvery, !kPositive, kChecked},
    {tod_real::kAllowedFlood, "AllowedFlood", TodReadBy::kEvery, !kPositive, kChecked},
    {tod_real::kAllowedBackup, "AllowedBackup", TodReadBy::kEvery, !kPositive, kChecked},
};
// The words of class magnitude with a rule of their own: the tray spacing, the system factor and
// the off-centre position, the weirs and downcomers (by the passes present, below), each taken
// as missing where refused (tod_refuse_section_words), and the stage's traffic (the stage screen).
// Every other one has its bound.
constexpr bool own_rule(std::size_t w) {
  namespace rw = tod_real;
  return w == rw::kTraySpacing || w == rw::kSystemFactor || w == rw::kOffCentrePosition ||
         (w >= rw::kWeirHeight && w < rw::kUnread17) || (w >= rw::kLiquidDensity && w <= rw::kSurfaceTension) ||
         w == rw::kLiquidMass || w == rw::kVapourMass;
}
constexpr bool bounds_follow_classes() {
  for (std::size_t w = 0; w < kTodRealWords; ++w) {
    bool bounded = false;
    for (const HardwareBound& b : kHardwareBounds) bounded = bounded || b.word == w;
    const bool magnitude = tod_real_word_class(w) == channel::InputClass::magnitude;
    if (bounded ? !magnitude || own_rule(w) : magnitude && !own_rule(w)) return false;
  }
  return true;
}
static_assert(bounds_follow_classes(), "a bound for every word of class magnitude without a rule of its own");

// The real inputs of the rating of class magnitude that fill no word of the tray record, with a
// rule of their own: the hole area's fraction and the skirt height, taken as missing where
// refused; the section efficiency, which divides the drops alone.
constexpr std::string_view kRatingOwnRules[] = {"SieveHoleAreaActiveAreaRatio", "SkirtHeight",
                                                "OverallSectionEfficiency"};
static_assert(tod_input_classes_agree(KOLM_INPUT_CLASSES(TODRT), kRatingOwnRules),
              "every real input of the rating has the class of the word it fills, or a rule of its own");

// The weirs and downcomers of a tray rated by passes: the weir heights of the passes rated, and
// the top and bottom widths and clearances of the downcomers present (side; centre with 2 or 4
// passes; off-centre with 3 or 4), through which no liquid passes at 0 or below.
constexpr std::string_view kWeirHeightNames[4] = {"WeirHeightPass1", "WeirHeightPass2", "WeirHeightPass3",
                                                  "WeirHeightPass4"};
constexpr std::string_view kTopWidthNames[3] = {"TopWidthSide", "TopWidthCentre", "TopWidthOffCentre"};
constexpr std::string_view kBottomWidthNames[3] = {"BottomWidthSide", "BottomWidthCentre", "BottomWidthOffCentre"};
constexpr std::string_view kClearanceNames[3] = {"ClearanceSide", "ClearanceCentre", "ClearanceOffCentre"};
// (the layout's own checks name a downcomer without area by its width)
constexpr std::string_view kTopWidthLines[3] = {"TopWidthSide OUT OF RANGE", "TopWidthCentre OUT OF RANGE",
                                                "TopWidthOffCentre OUT OF RANGE"};
constexpr std::string_view kBottomWidthLines[3] = {"BottomWidthSide OUT OF RANGE", "BottomWidthCentre OUT OF RANGE",
                                                   "BottomWidthOffCentre OUT OF RANGE"};

bool within(double x, bool positive) { return positive ? x > 0.0 : x >= 0.0; }
// The same, a word formed from one the tray lacks passing (no hardware the tray has: missing).
bool admissible(double x, bool positive) { return within(x, positive) || numeric::formed_without_value(x); }

// Whether every word of the rows is within its bound, whatever tray reads it: one test a row,
// without a branch (most trays have none out of bounds).
template <std::size_t... K>
bool all_within(const double* tr, std::index_sequence<K...>) {
  return (static_cast<unsigned>(within(tr[kHardwareBounds[K].word], kHardwareBounds[K].positive)) & ...) != 0U;
}

}  // namespace

namespace {

// The words whose value of 0 or below has a meaning (a default): one not a number is refused.
// Each is read by every tray, by those of a modified side weir or a picket fence rated by passes,
// by a type-10 deck, or by a design check alone.
enum class CodeReadBy : std::uint8_t { kEvery, kSwept, kPicket, kDeck, kCheck };
struct CodeWord {
  std::size_t word;
  std::string_view name;
  CodeReadBy read_by;
};
constexpr CodeWord kCodeWords[] = {{tod_real::kFrothDensity, "FrothDensity", CodeReadBy::kEvery},
                                   {tod_real::kSideWeirSweep, "SideWeirSweep", CodeReadBy::kSwept},
                                   {tod_real::kSideWeirWidth1, "SideWeirWidth1", CodeReadBy::kSwept},
                                   {tod_real::kSideWeirWidth2, "SideWeirWidth2", CodeReadBy::kSwept},
                                   {tod_real::kSideWeirLength, "SideWeirLength", CodeReadBy::kSwept},
                                   {tod_real::kSideWeirChord, "SideWeirChord", CodeReadBy::kSwept},
                                   {tod_real::kPicketFence, "PicketSide", CodeReadBy::kPicket},
                                   {tod_real::kPicketFence + 1, "PicketCentre", CodeReadBy::kPicket},
                                   {tod_real::kPicketFence + 2, "PicketOffCentreInner", CodeReadBy::kPicket},
                                   {tod_real::kPicketFence + 3, "PicketOffCentreOuter", CodeReadBy::kPicket},
                                   {tod_real::kAllowedDcVelocityPercent, "AllowedDcVelocityPercent", CodeReadBy::kCheck},
                                   {tod_real::kDryMultiplier, "DryMultiplier", CodeReadBy::kEvery},
                                   {tod_real::kDeckWetCoefficient, "DeckWetCoefficient", CodeReadBy::kDeck},
                                   {tod_real::kDeckWetExponent, "DeckWetExponent", CodeReadBy::kDeck}};

// Whether the class of real word w (tod_record_classes.h) refuses x: a code or a word no routine
// reads is refused not a number or -inf.
constexpr bool word_refuses(std::size_t w, double x) {
  return channel::refuses(channel::InputRow{"", channel::Flow::in, tod_real_word_class(w)}, x);
}

// The words no routine of the tray model reads (class signed, tod_record_classes.h).
constexpr std::size_t kUnreadWordCount = [] {
  std::size_t n = 0;
  for (std::size_t w = 0; w < kTodRealWords; ++w) n += tod_real_word_class(w) == channel::InputClass::signed_value;
  return n;
}();
constexpr std::array<std::size_t, kUnreadWordCount> kUnreadWords = [] {
  std::array<std::size_t, kUnreadWordCount> u{};
  std::size_t n = 0;
  for (std::size_t w = 0; w < kTodRealWords; ++w)
    if (tod_real_word_class(w) == channel::InputClass::signed_value) u[n++] = w;
  return u;
}();

// Whether x holds a value for a code word or a word no routine reads: their classes refuse not a
// number and -inf alone (word_refuses), which one comparison tells.
constexpr bool holds_a_value(double x) { return x > -std::numeric_limits<double>::infinity(); }
static_assert([] {
  constexpr double kProbes[] = {std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::infinity(),
                                -1.0, -0.0, 0.0, 1.0, RMISS, std::numeric_limits<double>::infinity()};
  for (const CodeWord& c : kCodeWords)
    for (const double x : kProbes)
      if (word_refuses(c.word, x) == holds_a_value(x)) return false;
  for (const std::size_t w : kUnreadWords)
    for (const double x : kProbes)
      if (word_refuses(w, x) == holds_a_value(x)) return false;
  return true;
}());

// The weirs and downcomers one after another in the record: the weir heights of passes 1 to 4, the
// clearances (above 0), the top widths and the bottom widths of the side, centre and off-centre
// downcomers.
static_assert(tod_real::kClearance == tod_real::kWeirHeight + 4 && tod_real::kTopWidth == tod_real::kClearance + 3 &&
              tod_real::kBottomWidth == tod_real::kTopWidth + 3);

// Whether every word the intake below looks at is within its bound, and no code word is refused by
// its class: one test a word, without a branch (most calls refuse none), before the intake's one
// by one.
template <std::size_t... K, std::size_t... C, std::size_t... P>
bool section_words_within(const double* tr, std::index_sequence<K...> bounds, std::index_sequence<C...>,
                          std::index_sequence<P...>) {
  namespace rw = tod_real;
  const auto bit = [](bool b) { return static_cast<unsigned>(b); };
  const unsigned own = bit(within(tr[rw::kTraySpacing], true)) & bit(within(tr[rw::kSystemFactor], false)) &
                       bit(within(tr[rw::kOffCentrePosition], false)) &
                       (bit(within(tr[rw::kWeirHeight + P], P >= 4 && P < 7)) & ...);
  const unsigned codes = (bit(holds_a_value(tr[kCodeWords[C].word])) & ...);
  return (own & codes & bit(all_within(tr, bounds))) != 0U;
}

// Whether every word no routine reads holds a value: one test a word, without a branch.
template <std::size_t... U>
bool unread_words_hold_values(const double* tr, std::index_sequence<U...>) {
  return (static_cast<unsigned>(holds_a_value(tr[kUnreadWords[U]])) & ...) != 0U;
}

[[gnu::cold, gnu::noinline]] void refuse_section_words(const std::int64_t* ti, const double* tr,
                                                       TodRefusedInputs& refused, bool checks_read) {
  namespace rw = tod_real;
  const std::int64_t passes = ti[tod_int::kPasses];
  const bool any_passes = passes >= IMISS;  // (to be sized: any count)
  const bool by_passes = ti[tod_int::kLayoutMode] == 0 && ti[tod_int::kTrayType] != kTodOtherDeck;
  // (a word the tray does not read is missing all the same, without a line: nothing is formed
  // from it)
  const auto refuse = [&](std::size_t w, std::string_view name, bool positive, bool read) {
    if (!admissible(tr[w], positive)) refused.add(name, w, read);
  };
  if (!all_within(tr, std::make_index_sequence<std::size(kHardwareBounds)>{})) [[unlikely]] {
    for (const HardwareBound& b : kHardwareBounds)
      refuse(b.word, b.name, b.positive, b.checked ? checks_read : tod_read_by(b.read_by, ti));
  }
  refuse(rw::kTraySpacing, "TraySpacing", true, true);
  refuse(rw::kSystemFactor, "SystemFoamingFactor", false, true);
  // (a deck and the multiple-downcomer layout have the weir of pass 1; the others one per pass)
  const bool one_weir = ti[tod_int::kTrayType] == kTodOtherDeck || ti[tod_int::kLayoutMode] == 1;
  const std::int64_t weirs = one_weir ? 1 : passes;
  for (std::size_t k = 0; k < 4; ++k)
    refuse(rw::kWeirHeight + k, kWeirHeightNames[k], false, static_cast<std::int64_t>(k) < weirs);
  for (std::size_t k = 0; k < 3; ++k) {
    const bool present =
        by_passes && (k == 0 || any_passes || (k == 1 ? passes == 2 || passes == 4 : passes >= 3));
    // (a width of 0 is a width given: narrower than any downcomer, its tray is not rated, as one
    // of 1e-10 m is; only one below 0 has no value, missing)
    refuse(rw::kTopWidth + k, kTopWidthNames[k], false, present);
    refuse(rw::kBottomWidth + k, kBottomWidthNames[k], false, present);
    refuse(rw::kClearance + k, kClearanceNames[k], true, present);
  }
  // (a distance from the column centre, read where the default layout completes 3 or 4 passes)
  refuse(rw::kOffCentrePosition, "OffCentrePosition", false, by_passes && (passes == 3 || passes == 4 || any_passes));
  // Words whose value of 0 or below has a meaning (a default): one not a number or -inf is refused.
  const bool swept = by_passes && ti[tod_int::kModifiedSideWeir] == 1;
  const bool picket = by_passes && ti[tod_int::kPicketFence] == 1;
  const bool deck = ti[tod_int::kTrayType] == kTodOtherDeck;
  for (const CodeWord& code : kCodeWords) {
    const bool read = code.read_by == CodeReadBy::kEvery || (code.read_by == CodeReadBy::kSwept && swept) ||
                      (code.read_by == CodeReadBy::kPicket && picket) || (code.read_by == CodeReadBy::kDeck && deck) ||
                      (code.read_by == CodeReadBy::kCheck && checks_read);
    if (word_refuses(code.word, tr[code.word]) && !numeric::formed_without_value(tr[code.word]))
      refused.add(code.name, code.word, read);
  }
}

}  // namespace

void tod_refuse_section_words(const std::int64_t* ti, const double* tr, TodRefusedInputs& refused,
                              bool checks_read) {
  if (section_words_within(tr, std::make_index_sequence<std::size(kHardwareBounds)>{},
                           std::make_index_sequence<std::size(kCodeWords)>{},
                           std::make_index_sequence<tod_real::kBottomWidth + 3 - tod_real::kWeirHeight>{})) [[likely]]
    return;
  refuse_section_words(ti, tr, refused, checks_read);
}

void tod_refuse_unread_words(const double* tr, TodRefusedInputs& refused) {
  if (unread_words_hold_values(tr, std::make_index_sequence<kUnreadWordCount>{})) [[likely]]
    return;
  for (const std::size_t w : kUnreadWords)
    if (word_refuses(w, tr[w]) && !numeric::formed_without_value(tr[w])) refused.add_unread(w);
}

void tod_refuse_count_words(const std::int64_t* codes, std::int64_t* ti, TodRefusedInputs& refused) {
  // (the two counts 0 or above, one test: a count's class refuses it below 0)
  static_assert(std::size(tod_word_classes::kCountWords) == 2);
  if ((ti[tod_word_classes::kCountWords[0].word] | ti[tod_word_classes::kCountWords[1].word]) >= 0) [[likely]]
    return;
  for (const TodIntWordClass& c : tod_word_classes::kCountWords) {
    std::int64_t& n = ti[c.word];
    if (!channel::refuses(channel::InputRow{c.name, channel::Flow::in, c.input_class}, n)) [[likely]]
      continue;
    n = IMISS;
    const bool read = tod_read_by(c.word == tod_int::kCapCount ? TodReadBy::kCaps : TodReadBy::kValves, codes);
    refused.add(c.name, TodRefusedInputs::int_word(c.word), read);
  }
}

namespace {

// Whether the downcomers of a tray leave no flow path across it (the flow-path lengths of the
// tray's passes, or of the multiple-downcomer layout, 0 or below): downcomers wider than the tray
// leaves room for.
bool no_flow_path(const double* out, bool by_passes, bool multiple, std::int64_t passes) {
  namespace o = tod_out;
  if (multiple) return !(out[o::kFlowPathLength] > 0.0);
  if (!by_passes) return false;
  if (passes == 1) return !(out[o::kFlowPath] > 0.0);
  for (std::int64_t k = 1; k <= passes && k <= 4; ++k)
    if (!(out[o::kFlowPath + static_cast<std::size_t>(k)] > 0.0)) return true;
  return false;
}

}  // namespace

namespace {

// The downcomer of a tray rated by passes whose top or bottom width leaves it no area (empty when
// none): a width narrower than any downcomer on the column (trays::downcomer_width_at_least with
// trays::narrowest_downcomer, the rule of the tray rating too; a width formed from a word the tray
// lacks passes, a bottom width not given is the top's, and a tray without a diameter has no
// narrowest), or an area, as the tray formed it,
// that is nothing beside the column's (the column area with it added is the column area) or none
// at all. Such a downcomer passes no liquid; its velocities and backup would be numbers of no
// meaning. The same rule at every pass count and for every downcomer present (side; centre with 2
// or 4 passes; off-centre with 3 or 4).
std::string_view downcomer_without_area(std::int64_t passes, const double* tr, const double* out) {
  namespace o = tod_out;
  namespace rw = tod_real;
  const double column = out[o::kColumnArea];
  const double least = trays::narrowest_downcomer(tr[rw::kDiameter]);
  const double* top = tr + rw::kTopWidth;
  const double* bottom = tr + rw::kBottomWidth;
  const double* a = out + o::kDowncomerArea;
  // (an area of 0 or below, or not a number, adds nothing either)
  const auto adds = [column](double area) { return column + area > column; };
  const auto narrow = [least](double w) {
    return !trays::downcomer_width_at_least(w, least) && !numeric::formed_without_value(w);
  };
  // Whether downcomer k has its areas and widths, as an integer, so that the common tray is told
  // without a branch (a bottom width not given, the marker, is as wide as any).
  const auto has = [&](std::size_t k) {
    return static_cast<unsigned>(adds(a[2 * k])) & static_cast<unsigned>(adds(a[2 * k + 1])) &
           static_cast<unsigned>(top[k] >= least) & static_cast<unsigned>(bottom[k] >= least);
  };
  const bool centre = passes == 2 || passes == 4, off_centre = passes >= 3;
  const unsigned all = has(0) & ((centre ? 0U : 1U) | has(1)) & ((off_centre ? 0U : 1U) | has(2));
  if (all != 0U) [[likely]] return {};
  for (std::size_t k = 0; k < 3; ++k) {
    if (k == 1 ? !centre : k == 2 && !off_centre) continue;
    if (narrow(top[k])) return kTopWidthLines[k];
    if (bottom[k] < RMISS && narrow(bottom[k])) return kBottomWidthLines[k];
  }
  for (std::size_t k = 0; k < 3; ++k) {
    if (k == 1 ? !centre : k == 2 && !off_centre) continue;
    if (!adds(a[2 * k])) return kTopWidthLines[k];
    if (!adds(a[2 * k + 1])) return kBottomWidthLines[k];
  }
  return {};
}

}  // namespace

std::string_view tod_unusable_layout(const std::int64_t* ti, const double* tr, const double* out) {
  namespace rw = tod_real;
  const std::int64_t passes = ti[tod_int::kPasses];
  const bool by_passes = ti[tod_int::kLayoutMode] == 0 && ti[tod_int::kTrayType] != kTodOtherDeck;
  const bool multiple = ti[tod_int::kLayoutMode] == 1 && ti[tod_int::kTrayType] != kTodOtherDeck;
  // (a word formed from one the tray lacks is as missing here)
  if (by_passes && (passes == 3 || passes == 4) &&
      tod_offcentre_at_wall(tod_as_marker(tr[rw::kDiameter]), tod_as_marker(tr[rw::kOffCentrePosition]),
                            tod_as_marker(tr[rw::kTopWidth + 2]), tod_as_marker(tr[rw::kBottomWidth + 2])))
    return "OFF-CENTRE DOWNCOMER AT THE WALL";
  // A diameter the completion could not size (its sizing overflowed) leaves nothing to rate. (A
  // tray rated as given is rated without a diameter not given: what is formed from it is missing.)
  const double d = tr[rw::kDiameter];
  if (tod_completed(ti) && !(std::isfinite(d) && d < RMISS) && !numeric::formed_without_value(d))
    return "SIZED DIAMETER OUT OF RANGE";
  if (by_passes && passes >= 1 && passes <= 4) {
    if (const std::string_view w = downcomer_without_area(passes, tr, out); !w.empty()) [[unlikely]]
      return w;
  }
  const double active = out[tod_out::kActiveArea];
  if (std::isnan(active) || (active < RMISS && !(active > 0.0))) return "NO ACTIVE AREA";
  if (no_flow_path(out, by_passes, multiple, passes)) return "NO FLOW PATH BETWEEN DOWNCOMERS";
  return {};
}

void tod_report_refused(const channel::ENGCTL& ctl, std::string_view title, std::string_view outcome,
                        std::string_view input, std::string_view tail) {
  std::string line(title);
  line += ": NO STAGE ";
  line += outcome;
  line += ", ";
  line += input;
  line += tail;
  channel::msg_to_his(ctl, {std::string_view(line)});
}

void TodExchange::report(const channel::ENGCTL& ctl, std::string_view title) const {
  if (held_ == 0) [[likely]]
    return;
  bool missing = true;  // (every cell held back at the marker or above)
  for (std::uint64_t k = held_; k != 0; k &= k - 1) missing = missing && index_[std::countr_zero(k)] >= IMISS;
  std::string line(title);
  line += ": ResultIndex";
  line += missing ? " MISSING" : " OUT OF RANGE";
  channel::msg_to_his(ctl, {std::string_view(line)});
}

void tod_report_stage(const channel::ENGCTL& ctl, std::string_view title, std::int64_t s, std::string_view what,
                      std::string_view why) {
  channel::report_unrated_stage(ctl.DIAGOBJ, title, s, why, what, "");
}

void TodTrafficLines::say(const channel::ENGCTL& ctl, std::string_view title, std::int64_t s, std::size_t k,
                          std::string_view name, double x, channel::StageInputRule rule) {
  if (s <= named_until_[k]) {
    channel::StageLines::note_input(s);
    return;
  }
  // (the run: the later stages whose cell the host gave alike, missing or refused)
  const bool missing = x >= RMISS;
  std::int64_t end = s;
  if (const double* cells = cells_[k]; cells != nullptr) {
    while (end < last_) {
      const double y = cells[end];  // (stage end + 1)
      if (channel::usable(y, rule) || (y >= RMISS) != missing) break;
      ++end;
    }
  }
  named_until_[k] = end;
  channel::report_stages_input_missing(ctl.DIAGOBJ, title, s, end, name, missing ? " MISSING" : " OUT OF RANGE");
}

std::uint32_t tod_traffic_without_value(const double* x, const channel::ENGCTL& ctl, std::string_view title,
                                        std::int64_t s, TodTrafficLines& lines, bool report) {
  std::uint32_t rows = 0;
  for (std::size_t k = 0; k < kTodTrafficRows; ++k) {
    const TodTrafficWord& t = kTodTraffic[k];
    if (channel::usable(x[t.word], t.rule)) continue;
    rows |= 1U << k;
    if (report) lines.say(ctl, title, s, k, t.name, x[t.word], t.rule);
  }
  return rows;
}

void tod_report_dense_vapour(const channel::ENGCTL& ctl, std::string_view title, std::int64_t s, double rhol,
                             double rhov) {
  if (rhov >= rhol) tod_report_stage(ctl, title, s, "RATED", "VapMassDensity ABOVE LiqMassDensity");
}

void tod_report_no_flood(const channel::ENGCTL& ctl, std::string_view title, std::int64_t s, const std::int64_t* ti,
                         double system_factor, double rhol, double rhov, bool fit_out_of_range, bool& method_reported,
                         TodRefusedInputs& refused) {
  if (tod_without_system_factor(ti, system_factor)) {
    channel::report_unrated_stage(ctl.DIAGOBJ, title, s, "SystemFoamingFactor", "RATED",
                                  refused.tail(tod_real::kSystemFactor));
    return;
  }
  if (rhov >= rhol) return;  // the dense vapour's line says why
  if (tod_floods(ti)) {
    if (fit_out_of_range) tod_report_stage(ctl, title, s, "RATED", "FLOOD FIT OUT OF RANGE");
  } else if (!method_reported && (tod_codes_outside_rows(ti) >> tod_int::kFloodMethod & 1U) != 0) {
    // (a tray without a flood for another code outside its rows: that code's line says why)
    tod_report_refused(ctl, title, "RATED FOR FLOOD", "FloodMethod");
    method_reported = true;
  }
}

void tod_report_no_system_limit(const channel::ENGCTL& ctl, std::string_view title, std::int64_t s,
                                const std::int64_t* ti, std::uint32_t rows) {
  if (tod_rates(ti) && !tod_limit_wants_input(ti, rows))
    tod_report_stage(ctl, title, s, "RATED", "SYSTEM LIMIT FIT OUT OF RANGE");
}

namespace {

// The tray engine's Ballast drop: a Ballast tray with integer word 32 at 1.
bool ballast_engine(const std::int64_t* ti) {
  return ti[tod_int::kTrayType] == kTodBallast && ti[tod_int::kBallastMethod] == 1;
}

// Row k of kTodAsGiven in a history line of the call, unless the call said it already (one
// refused for its value "OUT OF RANGE" in place of "MISSING"): a word of the section's tray, which
// every stage the call rates lacks alike, named by a line that names no stage
// (" DETAILED TRAY RATING: DeckThickness MISSING"). The line explains what is formed from the
// word at every stage, and leaves whatever else a stage made missing to a line of its own.
[[gnu::cold, gnu::noinline]] void say_missing_row(const channel::ENGCTL& ctl, std::string_view title, std::size_t k,
                                                  std::uint32_t& reported, TodRefusedInputs& refused) {
  if ((reported >> k) & 1U) return;
  reported |= 1U << k;
  std::string line(title);
  line += ": ";
  line += kTodAsGiven[k].name;
  line += refused.tail(kTodAsGiven[k].word);
  channel::msg_to_his(ctl, {std::string_view(line)});
}

// Why a rated tray's clear liquid has no value at its flows or its cap layout, or empty
// (without_root: the search of its liquid gradient or clear-liquid height found no root).
std::string_view tod_no_drop_condition(const std::int64_t* ti, const double* out, bool without_root) {
  namespace o = tod_out;
  const std::int64_t type = ti[tod_int::kTrayType];
  if (type == kTodCaps) {
    if (out[o::kLiquidMass] == 0.0) return "NO LIQUID";
    const double pitch = out[o::kCapPitch], cap = out[o::kCapDiameter];
    if (pitch < RMISS && cap < RMISS && !(pitch - cap > 0.0)) return "NO GAP BETWEEN CAPS";
    return without_root ? "NO LIQUID GRADIENT" : std::string_view{};
  }
  // The valve decks whose clear liquid the Colwell equation over the valves' open area gives (not
  // a Ballast tray rated by the tray engine's drop).
  const std::int64_t sub = ti[tod_int::kDeckSubCode];
  const bool colwell = (type == kTodBallast && ti[tod_int::kBallastMethod] != 1) || type == kTodFlexitray ||
                       type == kTodFloatValve ||
                       (type == kTodOtherDeck && ti[tod_int::kDeckRated] == 1 && (sub == 1 || sub == 2));
  // A valve tray without a number of valves rates no drop: the number is derived from the valve
  // density only where it is not given (integer word 16 missing).
  const bool valves = (type >= kTodBallast && type <= kTodFloatValve) || (type == kTodOtherDeck && (sub == 1 || sub == 2));
  const std::int64_t count = ti[tod_int::kValveCount];
  if (valves && !numeric::positive_given(count)) return count < IMISS ? "ValveCount OUT OF RANGE" : "ValveCount";
  if (colwell && out[o::kVapourMass] == 0.0) return "NO VAPOUR";
  if (colwell && without_root) return "NO CLEAR LIQUID HEIGHT";
  return {};
}

// The index names of the output and real words, as kolm/tod_records.h gives them after
// KOLM_TOD_OUT_ and KOLM_TOD_REAL_.
#define KOLM_WORD_NAME_W(Name, C, w, ...) names[w] = #C;
#define KOLM_WORD_NAME_M(C, w, ...) names[w] = #C;
#define KOLM_WORD_NAME_S(Name, C, first, last, ...) \
  for (std::size_t k = (first); k <= (last); ++k) names[k] = #C;
#define KOLM_WORD_NAMES(WORDS, n)                                     \
  [] {                                                                \
    std::array<std::string_view, n> names{};                          \
    WORDS(KOLM_WORD_NAME_W, KOLM_WORD_NAME_M, KOLM_WORD_NAME_S)       \
    return names;                                                     \
  }()
constexpr std::array<std::string_view, kTodOutWords> kOutWordNames = KOLM_WORD_NAMES(KOLM_TOD_OUT_WORDS, kTodOutWords);
constexpr std::array<std::string_view, kTodRealWords> kRealWordNames =
    KOLM_WORD_NAMES(KOLM_TOD_REAL_WORDS, kTodRealWords);
constexpr std::array<std::string_view, kTodIntWords> kIntWordNames = KOLM_WORD_NAMES(KOLM_TOD_INT_WORDS, kTodIntWords);
#undef KOLM_WORD_NAMES
#undef KOLM_WORD_NAME_W
#undef KOLM_WORD_NAME_M
#undef KOLM_WORD_NAME_S

}  // namespace

bool tod_limit_wants_input(const std::int64_t* ti, std::uint32_t rows) {
  static constexpr std::uint32_t kLimitRows = [] {
    std::uint32_t r = 0;
    for (std::size_t k = 0; k < kTodAsGivenRows; ++k)
      if (kTodAsGiven[k].forms_limit) r |= 1U << k;
    return r;
  }();
  return (rows & kLimitRows) != 0 && !ballast_engine(ti);
}

void tod_report_engine_codes(const channel::ENGCTL& ctl, std::string_view title, const std::int64_t* ti,
                             std::uint32_t& reported, TodRefusedInputs& refused) {
  if (!ballast_engine(ti)) return;
  static constexpr std::size_t kValveRow = tod_as_given_row(tod_real::kValveThickness);
  static constexpr std::size_t kDeckRow = tod_as_given_row(tod_real::kDeckThickness);
  static_assert(kValveRow < kTodAsGivenRows && kDeckRow < kTodAsGivenRows);
  if (ti[tod_int::kValveThicknessCode] == IMISS) say_missing_row(ctl, title, kValveRow, reported, refused);
  if (ti[tod_int::kDeckThicknessCode] == IMISS) say_missing_row(ctl, title, kDeckRow, reported, refused);
}

namespace {

[[gnu::cold, gnu::noinline]] void report_no_drop(const channel::ENGCTL& ctl, std::string_view title, std::int64_t s,
                                                 const std::int64_t* ti, const double* out, TodRefusedInputs& refused,
                                                 bool without_root) {
  const std::string_view why = tod_no_drop_condition(ti, out, without_root);
  if (why.empty()) return;
  // (a number of valves missing, or refused for its value: its tail says which)
  if (why == "ValveCount") {
    std::string line(why);
    line += refused.tail(TodRefusedInputs::int_word(tod_int::kValveCount));
    tod_report_stage(ctl, title, s, "RATED", line);
    return;
  }
  tod_report_stage(ctl, title, s, "RATED", why);
}

}  // namespace

void tod_report_no_drop(const channel::ENGCTL& ctl, std::string_view title, std::int64_t s, const std::int64_t* ti,
                        const double* out, TodRefusedInputs& refused, bool without_root) {
  if (out[tod_out::kTotalDrop] < RMISS) [[likely]] return;
  report_no_drop(ctl, title, s, ti, out, refused, without_root);
}

namespace {

// An index name in mixed case ("DcResidenceSide" for DC_RESIDENCE_SIDE), each of its characters
// to put(c).
template <class Put>
void each_mixed_case(std::string_view index_name, Put&& put) {
  bool start = true;
  for (const char c : index_name) {
    if (c == '_') {
      start = true;
      continue;
    }
    put(start ? c : static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    start = false;
  }
}
std::string mixed_case(std::string_view index_name) {
  std::string name;
  each_mixed_case(index_name, [&name](char c) { name += c; });
  return name;
}

}  // namespace

std::string tod_real_word_name(std::size_t w) { return mixed_case(kRealWordNames[w < kTodRealWords ? w : 0]); }

std::string tod_out_word_name(std::size_t w) { return mixed_case(kOutWordNames[w < kTodOutWords ? w : 0]); }

std::string tod_int_word_name(std::size_t w) { return mixed_case(kIntWordNames[w < kTodIntWords ? w : 0]); }

bool tod_report_without_value(const channel::ENGCTL& ctl, std::string_view title, std::int64_t s, const double* out,
                              std::size_t screened, const channel::StageLines& lines) {
  if (screened >= kTodOutWords || lines.named_for_cause(s)) [[likely]] return false;
  if (out[tod_out::kLiquidMass] == 0.0 || out[tod_out::kVapourMass] == 0.0) {
    tod_report_stage(ctl, title, s, "RATED", out[tod_out::kLiquidMass] == 0.0 ? "NO LIQUID" : "NO VAPOUR");
    return true;
  }
  channel::report_unrated_stage(ctl.DIAGOBJ, title, s, tod_out_word_name(screened), "RATED", " WITHOUT A VALUE");
  return true;
}

std::uint32_t tod_report_as_given(const channel::ENGCTL& ctl, std::string_view title, std::uint32_t missing,
                                  std::uint32_t& reported, TodRefusedInputs& refused) {
  // The rows whose word has no default.
  static constexpr std::uint32_t kWithoutDefault = [] {
    std::uint32_t rows = 0;
    for (std::size_t k = 0; k < kTodAsGivenRows; ++k)
      if (kTodAsGiven[k].fallback >= RMISS) rows |= 1U << k;
    return rows;
  }();
  const std::uint32_t rows = missing & kWithoutDefault;
  for (std::uint32_t say = rows & ~reported; say != 0; say &= say - 1)
    say_missing_row(ctl, title, static_cast<std::size_t>(std::countr_zero(say)), reported, refused);
  return rows;
}

bool tod_without_system_factor(const std::int64_t* ti, double system_factor) {
  return system_factor >= RMISS && tod_floods(ti);
}

bool tod_tray_type_known(std::int64_t type) {
  return (type >= kTodCaps && type <= kTodFloatValve) || type == kTodOtherDeck;
}

std::uint64_t tod_codes_outside_rows(const std::int64_t* ti) {
  namespace t = tod_int;
  const auto within = [](std::int64_t code, std::int64_t first, std::int64_t last) {
    return code >= first && code <= last;
  };
  const std::int64_t type = ti[t::kTrayType], layout = ti[t::kLayoutMode];
  const std::int64_t dcv = ti[t::kDcVelocityCorrelation];
  std::uint64_t words = 0;
  const auto outside = [&words](std::size_t w) { words |= std::uint64_t{1} << w; };
  if (!tod_tray_type_known(type)) outside(t::kTrayType);
  if (layout != 0 && layout != 1) outside(t::kLayoutMode);
  if (type != kTodOtherDeck && layout == 0 && !within(ti[t::kPasses], 1, 4)) outside(t::kPasses);
  if (type != kTodOtherDeck && layout == 1 && !within(ti[t::kDowncomerCount], 1, 20)) outside(t::kDowncomerCount);
  if (type == kTodOtherDeck) {
    if (!within(ti[t::kDeckSubCode], 0, 2)) outside(t::kDeckSubCode);
    if (!within(ti[t::kDeckRated], 0, 1)) outside(t::kDeckRated);
  }
  if (type == kTodCaps || type == kTodSieve) {
    const std::int64_t m = ti[t::kFloodMethod];
    const bool routine = within(m, 1, 4) || m == 8 || m == 10 || m == 11 || (type == kTodSieve && m == 9);
    if (!routine) outside(t::kFloodMethod);
  }
  if (type == kTodFlexitray && !within(ti[t::kValveCode], 1, 14)) outside(t::kValveCode);
  if (type == kTodBallast && ti[t::kBallastMethod] == 1) {
    if (!within(ti[t::kValveCode], 1, 2)) outside(t::kValveCode);
    if (!within(ti[t::kValveThicknessCode], 1, 6)) outside(t::kValveThicknessCode);
    if (!within(ti[t::kDeckThicknessCode], 1, 4)) outside(t::kDeckThicknessCode);
    if (!within(ti[t::kValveMaterial], 1, 9)) outside(t::kValveMaterial);
  }
  // (the design velocity of a valve tray takes the correlation of its type)
  if ((type < kTodBallast || type > kTodFloatValve) && !within(dcv, 1, 3) && dcv < IMISS)
    outside(t::kDcVelocityCorrelation);
  return words;
}

namespace {

// The line "<head><name of integer word w> OUT OF RANGE" on the stack (an update of a diagram
// allocates only the blocks it keeps), MISSING in place of OUT OF RANGE for a word at 99999999 or
// above: the word named by its index name in mixed case, one name for a code wherever a line
// names it (the valve code ValveCode, which the section entries fill from their ValveType). Its
// length.
std::size_t code_line(std::string_view head, const std::int64_t* ti, std::size_t w, std::array<char, 80>& line) {
  std::size_t n = head.copy(line.data(), line.size());
  std::size_t wanted = head.size();
  const auto put = [&](char c) {
    ++wanted;
    if (n < line.size()) line[n++] = c;
  };
  each_mixed_case(kIntWordNames[w], put);
  for (const char c : std::string_view(ti[w] >= IMISS ? " MISSING" : " OUT OF RANGE")) put(c);
  platform::check_line_length({line.data(), n}, wanted);
  return n;
}

}  // namespace

namespace {

// Each code of the integer words `words` named in its line (code_line) after the head
// "<lead><name>: ", the line handed to write.
template <class Write>
void name_codes(std::string_view lead, std::string_view name, const std::int64_t* ti, std::uint64_t words,
                Write&& write) {
  std::array<char, 80> head{};
  std::size_t h = lead.copy(head.data(), head.size());
  h += name.copy(head.data() + h, head.size() - h - 2);
  head[h++] = ':';
  head[h++] = ' ';
  for (; words != 0; words &= words - 1) {
    std::array<char, 80> line;
    const std::size_t n = code_line({head.data(), h}, ti, static_cast<std::size_t>(std::countr_zero(words)), line);
    write(std::string_view(line.data(), n));
  }
}

}  // namespace

void tod_report_codes(const channel::ENGCTL& ctl, std::string_view title, const std::int64_t* ti,
                      std::uint64_t& named) {
  const std::uint64_t words = tod_codes_outside_rows(ti);
  const std::uint64_t left = words & ~named;
  if (left == 0) [[likely]]
    return;
  named |= words;
  name_codes({}, title, ti, left, [&ctl](std::string_view line) { channel::msg_to_his(ctl, {line}); });
}

void tod_report_codes_to_unit(std::string_view entry, const std::int64_t* ti) {
  const std::uint64_t words = tod_codes_outside_rows(ti);
  if (words == 0) [[likely]]
    return;
  name_codes(" ", entry, ti, words, [](std::string_view line) { platform::write_refusal_line(line); });
}

void tod_say_deck_unrated(const channel::ENGCTL& ctl, std::string_view title) {
  std::string line(title);
  line += ": WEIR, DOWNCOMER, AERATION WITHOUT A VALUE, DeckRated 0";
  channel::msg_to_his(ctl, {std::string_view(line)});
}

bool tod_section_divisor(const channel::ENGCTL& ctl, std::string_view title, const channel::InputRow& row,
                         double efficiency, bool report) {
  if (numeric::positive_given(efficiency)) [[likely]]  // (given, and what its row takes)
    return !channel::refuses(row, efficiency);
  const bool missing = efficiency >= RMISS, refused = channel::refuses(row, efficiency);
  if ((missing || refused) && report)
    tod_report_refused(ctl, title, "DROP", "OverallSectionEfficiency", missing ? " MISSING" : " OUT OF RANGE");
  return !missing && !refused;
}

std::int64_t tod_valve_gauge(double thickness) { return gauge_code(thickness, kValveGauges); }
std::int64_t tod_deck_gauge(double thickness) { return gauge_code(thickness, kDeckGauges); }

namespace {

// The per-stage results of stages s1 to s2 (stages of the column) of a call that rates none of
// them for its pass count: what a stage rated by passes writes whatever its pass count, missing,
// without derivative: every real result of one cell per stage but the groups of passes 2 to 4,
// which only a tray of that many passes writes (they stay as the host gave them), and in call mode
// 1 the stage ratio cells, which are not the entry's; with the exchange array asked for, every
// quantity a stage writes (one its pass count does not hand out is missing at every count).
template <class R>
[[gnu::cold, gnu::noinline]] void write_stages_unrated(const TodRatingArgs<R>& a, TodExchange& exchange_array) {
  const std::int64_t s1 = *a.StartingStage, s2 = *a.EndingStage;
  const bool creating = a.ENGCTL->CALLMODE == channel::kCallModeCreate;
#define KOLM_TODRT_UNRATED_SCREEN_R_out(name, elements)                                     \
  if constexpr (KOLM_TABLE_ELEMENTS(elements) == trays::kStageElements && pass_group(#name) <= 1) { \
    if (!(creating && written_by_call_mode(#name)))                                         \
      for (std::int64_t s = s1; s <= s2; ++s) a.name.set_constant(s - 1, RMISS);           \
  }
#define KOLM_TODRT_UNRATED(sep, pos, name, kind, elements, dir, ...) \
  KOLM_ENTRY_SCREEN_##kind##_##dir(TODRT_UNRATED, name, elements)
  KOLM_TODRT_ARGS(KOLM_TODRT_UNRATED)
#undef KOLM_TODRT_UNRATED
#undef KOLM_TODRT_UNRATED_SCREEN_R_out
  if (*a.ResultSwitch < 1) return;
  for (const TodExchangeQuantity& q : kTodExchange)
    for (std::int64_t s = s1; q.rule != TodExchangeRule::never && s <= s2; ++s)
      exchange_array.put(a, static_cast<std::size_t>(q.k), s, RMISS);
}

}  // namespace

template <class R>
void TODRTDRV(const TodRatingArgs<R>& a, TodRateStep<R> rate) {
  namespace ti = tod_int;
  namespace o = tod_out;
  // The rating reads seven arguments per stage with derivatives and writes twelve to thirty
  // results per stage with derivatives: the twin of many directions walks the derivative rows of
  // its results only where the call may have formed one that is not finite (trays/finite_results.h),
  // where it raised a flag the watch watches or was handed a derivative that is not finite; the
  // twin of one direction walks them beside the values.
  const trays::DerivativeWatch<R> watch;
  // The stages the call's lines name, and the first output word each tray's screen made missing.
  const channel::StageLines lines;
  TodScreenedWords screened_words;
  channel::ENGCTL& ctl = *a.ENGCTL;
  const std::int64_t n = *a.NumberOfStagesInColumn, s1 = *a.StartingStage, s2 = *a.EndingStage;
  const std::int64_t type = *a.TrayType, npass = *a.NumberOfPasses;
  const bool exchange = *a.ResultSwitch >= 1;
  TodExchange exchange_array(a.ResultIndex, exchange ? kTodExchange.size() : 0);

  *a.MaxFloodingStageRes = 0;
  *a.MaxDCBackupStageRes = 0;
  *a.MaxDCVelocityStageRes = 0;
  *a.MaxLiqLoadStageRes = 0;
  double flood_max = 0.0, section_dp = 0.0, backup_at_max = 0.0, backup_max = 0.0, velocity_max = 0.0;
  double design_max = 0.0, load_max = 0.0, dcvel_exchanged = 0.0;
  double syslim_max = 0.0;
  std::int64_t syslim_stage = 0;

  // A tray rated by passes takes 1 to 4 passes; the stages must lie in the column, neither bound
  // at the marker (no array reaches it, whatever the column's count of stages).
  const std::int64_t layout_at_entry = a.TODTRAYINT[ti::kLayoutMode];
  const bool passes_counted = layout_at_entry == 0 && type != kTodOtherDeck;
  const bool in_range = trays::stages_in_range(" DETAILED TRAY RATING: NO STAGE RATED", passes_counted ? npass : 1,
                                               s1, s2, n, ctl);
  const bool bound_missing = in_range && s1 <= s2 && s2 >= IMISS;
  if (bound_missing) [[unlikely]]
    tod_report_refused(ctl, " DETAILED TRAY RATING", "RATED", s1 >= IMISS ? "StartingStage" : "EndingStage",
                       " MISSING");
  const bool rated = in_range && !bound_missing;
  // A pass count refused on stages of the column rates none of them: every cell a rated stage
  // writes is missing, not the host's, as where a tray type refused rates none; the one line
  // names the pass count.
  if (!in_range && s2 < IMISS && trays::stage_range_valid(1, s1, s2, n)) [[unlikely]]
    write_stages_unrated(a, exchange_array);
  // Asked before the stages write any real argument.
  const bool rows_walked = trays::rows_walked_whatever<R>([&] {
    const trays::ResultCells read = trays::stage_cells(s1, s2, rated);
    return trays::handed_not_finite<R, kMarksCode>([&](auto&& visit) KOLM_INLINE_LAMBDA { KOLM_TODRT_ARGS(KOLM_HANDED_INPUT) });
  });
  // The arguments in and out come back as the call takes them in, whatever of them it writes (one
  // not a number as the marker, by the screen of the results; one beyond 1e30 in magnitude refused,
  // the marker with the line of the record's word it fills).
  const std::string_view title = " DETAILED TRAY RATING";
  auto ws = std::make_unique_for_overwrite<Workspace<R>>();  // the record clears what it uses
  // The tray record as every stage starts it, taken in once for the call. An input refused for
  // its value is missing there: the hole area, the diameter, the skirt height and the section's
  // hardware words, each with its line (refused_inputs, written after the stages).
  TodRefusedInputs refused_inputs;
  if (const double x = a.TrayReal42.value(); x >= RMISS || numeric::beyond_plain(x)) [[unlikely]] {
    if (x < RMISS) refused_inputs.add_handed_back(tod_real::kOffCentrePosition);
    a.TrayReal42.set_constant(0, RMISS);
  } else {
    a.TrayReal42.x[0] += 0.0;
  }
  tod_take_in_high_load(a.TrayRealResult.x, channel::entry_row("TOD_TRAYRT", "TrayRealResult"), refused_inputs);
  double percent = a.TrayRealInput.value(tod_real::kHoleAreaPercent);
  const double fraction = tod_take_hole_area(type, a.SieveHoleAreaActiveAreaRatio.value(), percent, refused_inputs);
  if (tod_diameter_refused(a.Diameter.value(), passes_counted)) refused_inputs.add("Diameter", tod_real::kDiameter);
  // (bubble caps read the skirt height)
  const bool skirt_refused = tod_refused(a.SkirtHeight.value(), TodSign::zero_or_above);
  if (skirt_refused) refused_inputs.add("SkirtHeight", TodRefusedInputs::kNoWord, type == kTodCaps);
  const TodView<R> tr = ws->real_view();
  const TodView<R> out = ws->out_view();
  fill_section_words(a, passes_counted, fraction, tr);
  {
    std::array<std::int64_t, kTodIntWords> codes;  // the tray's codes as every stage has them
    std::copy_n(a.TODTRAYINT, kTodIntWords, codes.begin());
    codes[ti::kTrayType] = type;
    codes[ti::kPasses] = npass;
    tod_refuse_section_words(codes.data(), tr.values(), refused_inputs);
    tod_refuse_count_words(codes.data(), a.TODTRAYINT, refused_inputs);
  }
  refused_inputs.take(tr);
  ws->keep_start();
  const TodView<double> start(ws->start.data());
  const OwnedCodes owned = owned_codes(a, start.values(), skirt_refused ? RMISS : a.SkirtHeight.value());
  // Geometry no correlation can use, and no single input is at fault for: no stage is rated,
  // every result missing.
  const std::string_view refused =
      rated && s1 <= s2 ? refused_input(a, passes_counted, fraction, percent, start.value(tod_real::kDiameter),
                                        start.value(tod_real::kOffCentrePosition),
                                        start.value(tod_real::kTopWidth + 2), start.value(tod_real::kBottomWidth + 2))
                        : std::string_view{};
  if (!refused.empty()) tod_report_refused(ctl, title, "RATED", refused);
  const bool stages_rated = rated && s1 <= s2 && refused.empty();
  const bool divided = tod_section_divisor(ctl, title, channel::entry_row("TOD_TRAYRT", "OverallSectionEfficiency"),
                                           a.OverallSectionEfficiency.value(), stages_rated);
  // A layout mode other than 0 and 1 (missing included) forms no pass value: the stages are rated,
  // but no per-pass result, mean or maximum comes back.
  if (stages_rated && layout_at_entry != 0 && layout_at_entry != 1)
    tod_report_refused(ctl, title, "RATED BY PASSES", "LayoutMode");
  bool method_reported = false;  // the flooding method without a routine, said once
  std::uint64_t codes_named = kTodRatingOwnCodeLines;  // the codes outside their rows said
  bool deck_unrated_said = false;  // a type-10 deck rated without its weir and downcomer steps, said
  std::uint32_t as_given_reported = 0;  // the words of a tray rated as given looked at
  bool any_stage = false;
  bool any_flooded = false;   // a rated stage with a flooding result
  bool any_entering = false;  // a rated stage that enters the maxima not formed from the flood
  bool drop_from_traffic = false;   // a stage whose drop is formed from traffic it lacks
  TodTrafficLines traffic_lines({a.LiqMassFlowRate.x, a.VapMassFlowRate.x, a.LiqMassDensity.x, a.VapMassDensity.x,
                                 a.LiqViscosity.x, a.SurfaceTension.x, nullptr},
                                s2);
  R position = RMISS;  // the off-centre position the last rated tray places
  bool drop_given = false;
  PassGroupsWritten groups_written(s1);
  const double aux_factor = tod_input(a.AuxFactor.value());

  for (std::int64_t s = s1; rated && s <= s2; ++s) {
    const std::int64_t i = s - 1;
    fill_record(a, s, owned, *ws, tr);
    tod_take_vapour_viscosity(tr, refused_inputs);
    const std::int64_t layout = a.TODTRAYINT[ti::kLayoutMode];
    const bool deck_rated = a.TODTRAYINT[ti::kDeckRated] == 1;
    // A call refused for a section input rates no stage: every output word missing, and no stage
    // enters a maximum. A stage's traffic that no correlation can use is rated as no value.
    bool unrated = !refused.empty();
    std::uint32_t lacking = 0;  // the rows of kTodAsGiven of a tray rated as given without them
    std::uint32_t traffic = 0;  // the rows of kTodTraffic of the stage taken as no value
    TodScreenedWords::Taken taken;  // the words the tray calculation made missing
    if (!unrated) traffic = tod_take_traffic(tr, ctl, title, s, traffic_lines, true);
    if (unrated) {
      out.fill(kTodOutWords, RMISS);
    } else {
      std::array<std::int64_t, kTodIntWords> codes;
      std::copy_n(a.TODTRAYINT, kTodIntWords, codes.begin());
      const bool as_given = !tod_completed(a.TODTRAYINT);
      const std::uint32_t missing = as_given ? tod_as_given_missing(a.TODTRAYINT, tr.values()) : 0;
      if (as_given) lacking = tod_report_as_given(ctl, title, missing, as_given_reported, refused_inputs);
      // A layout the step completes that no rating stands on is not rated.
      screened_words.take();
      // (the library's step rates a tray as given without finding its missing rows again)
      if (as_given && rate == &TODRATE1<R>) tod_rate_as_given(a.TODTRAYINT, tr, out, ws->flags.data(), ctl, missing);
      else rate(a.TODTRAYINT, tr, out, ws->flags.data(), ctl);
      taken = screened_words.take();
      const std::string_view fault = tod_unusable_layout(a.TODTRAYINT, tr.values(), out.values());
      if (!fault.empty()) {
        // The stage is not rated, and the codes of its tray (counts derived from no area) do not
        // reach the next stage.
        std::copy(codes.begin(), codes.end(), a.TODTRAYINT);
        out.fill(kTodOutWords, RMISS);
        tod_report_stage(ctl, title, s, "NOT RATED", fault);
        unrated = true;
      } else {
        TODRESCPY<double>(a.TODTRAYINT, tr.values(), a.TrayIntResult, a.TrayRealResult.x, out.values());
        any_stage = true;
        position = out.get(o::kWeirLength + 3);
        if (a.TODTRAYINT[ti::kFloodMethod] != IMISS) *a.FloodingMethodRes = a.TODTRAYINT[ti::kFloodMethod];
        const double rhol = tr.value(tod_real::kLiquidDensity), rhov = tr.value(tod_real::kVapourDensity);
        tod_report_dense_vapour(ctl, title, s, rhol, rhov);
        tod_report_codes(ctl, title, a.TODTRAYINT, codes_named);
        tod_report_deck_unrated(ctl, title, a.TODTRAYINT, deck_unrated_said);
        if (out.value(o::kFloodPercent) >= RMISS && (layout == 0 || layout == 1))
          tod_report_no_flood(ctl, title, s, a.TODTRAYINT, tr.value(tod_real::kSystemFactor), rhol, rhov,
                              taken.flood, method_reported, refused_inputs);
        // (a percent formed from a word the tray lacks is explained by that word's line)
        if (out.value(o::kSystemLimitPercent) >= RMISS && !taken.limit_lacking)
          tod_report_no_system_limit(ctl, title, s, a.TODTRAYINT, lacking);
        tod_report_engine_codes(ctl, title, a.TODTRAYINT, as_given_reported, refused_inputs);
        tod_report_no_drop(ctl, title, s, a.TODTRAYINT, out.values(), refused_inputs, taken.without_root);
        if (taken.first != TodScreenedWords::kNone) [[unlikely]]
          tod_report_without_value(ctl, title, s, out.values(), taken.first, lines);
      }
    }
    const bool without_value = lacking != 0;  // rated as given without a word that has no default
    // A stage without a flooding result governs no section maximum (its pressure drop still adds
    // to the section's), except that a stage rated without a system factor, or without a word of
    // a tray rated as given that has no default, or without some of its traffic, lacks only what
    // is formed from it: it enters the maxima of the weir load, the downcomer top velocity, the
    // backup and the system limit, each where its value is given. A stage whose flood is formed
    // from traffic it lacks enters the fraction of flood too: a maximum formed from a missing
    // value is missing, as the marker compares above every percent.
    const double flood = out.value(o::kFloodPercent);
    const bool flooded = !unrated && flood < RMISS;
    const bool flood_wanting = !unrated && flood >= RMISS && taken.flood_lacking;
    const bool enters =
        flooded || (!unrated && flood >= RMISS &&
                    (without_value || traffic != 0 ||
                     tod_without_system_factor(a.TODTRAYINT, tr.value(tod_real::kSystemFactor))));
    any_flooded = any_flooded || flooded;
    any_entering = any_entering || enters;

    // (a percent of the system limit missing for a cause of its own enters no maximum; one formed
    // from a word the tray lacks, or from traffic the stage lacks, compares as the marker: the
    // maximum is missing, and its stage is the first such stage)
    if (enters) {
      const double percent = out.value(o::kSystemLimitPercent);
      const double syslim = percent < RMISS ? percent * 0.01
                            : taken.limit_lacking || tod_limit_wants_input(a.TODTRAYINT, lacking) ? RMISS
                                                                                                   : -1.0;
      if (syslim > syslim_max) {
        syslim_max = syslim;
        syslim_stage = s;
      }
    }

    // Pass values: np passes formed (each from missing), `counted` of them enter the means and
    // maxima; no pass beyond np is read. The drops per unit height are formed from the liquid
    // density as the tray record took it in (no value where the stage lacks it).
    const R rho = tr.get(tod_real::kLiquidDensity);
    const bool rho_given = !std::isnan(value(rho));
    const R h = a.OverallSectionEfficiency.get();
    const bool by_passes = layout == 0 && type != kTodOtherDeck;
    const bool deck = layout == 0 && type == kTodOtherDeck;
    const bool multi = layout == 1;
    int np = 0, counted = 0;
    R stage_value = RMISS;  // weir crest plus mean weir height
    if (by_passes || deck || multi) {
      // (a tray rated by passes has 1 to 4 of them here; any other count is one pass to a deck)
      np = multi ? 1 : npass >= 1 && npass <= 4 ? static_cast<int>(npass) : 1;
      counted = by_passes ? np : 1;
      // (passes 2 to `counted` are the first's copies; the others start missing)
      for (int p = 1; p <= np; ++p)
        if (p == 1 || p > counted) ws->pass[static_cast<std::size_t>(p - 1)].clear();
      PassValues<R>& first = ws->pass[0];
      tray_values(out, rho, h, divided && rho_given, first);
      for (int p = 2; p <= counted; ++p) ws->pass[static_cast<std::size_t>(p - 1)] = first;
      for (int p = 1; p <= counted; ++p) {
        PassValues<R>& v = ws->pass[static_cast<std::size_t>(p - 1)];
        const std::size_t dw = o::kDcVelocityPercent + static_cast<std::size_t>(p < 3 ? p - 1 : 2);
        v.design = design_fraction(out, dw);
      }
      if (by_passes) {
        for (int p = 1; p <= np; ++p) {
          PassValues<R>& v = ws->pass[static_cast<std::size_t>(p - 1)];
          const std::size_t vw = velocity_word(p, np);
          v.velocity = p == 1 && !positive_given(out.value(vw)) ? R(RMISS) : screened(out.get(vw));
          v.load = screened_value(out.value(weir_load_word(p, np)));
        }
        bool given = out.value(o::kWeirCrest) < RMISS;
        for (int p = 1; p <= np; ++p) given = given && out.value(o::kWeirHeight + (p - 1)) < RMISS;
        if (given) {
          R sum = out.get(o::kWeirHeight);
          for (int p = 2; p <= np; ++p) sum += out.get(o::kWeirHeight + (p - 1));
          const R v = out.get(o::kWeirCrest) + sum / static_cast<double>(np);
          stage_value = v;
        }
      } else if (multi) {
        ws->pass[0].velocity = screened(out.get(o::kDowncomerVelocity + 4));
        ws->pass[0].load = screened_value(out.value(o::kWeirLoad));
        const R crest = out.get(o::kWeirCrest), height = out.get(o::kWeirHeight);
        if (value(crest) < RMISS && value(height) < RMISS) {
          const R v = crest + height;
          stage_value = v;
        }
      } else {  // a type-10 deck: one pass; E and G of passes 2 to np as the pass count places them
        ws->pass[0].velocity = screened(out.get(o::kDowncomerVelocity));
        if (deck_rated) ws->pass[0].load = screened_value(out.value(o::kWeirLoad));
        for (int p = 2; p <= np; ++p) {
          PassValues<R>& v = ws->pass[static_cast<std::size_t>(p - 1)];
          v.velocity = screened(out.get(velocity_word(p, np)));
          v.load = screened_value(out.value(weir_load_word(p, np)));
        }
      }
    }

    groups_written.add(s, np);

    // Per-stage values of every stage.
    // (a missing percent is the marker itself, never a product of it)
    const double syslim_percent = out.value(o::kSystemLimitPercent);
    a.SystemLimitRes.set_value(i, syslim_percent < RMISS ? syslim_percent * 0.01 * 100 : RMISS);
    a.StageOut106Res.set_value(i, out.value(o::kFrothDensity));
    a.AerationFactorRes.set_value(i, out.value(o::kAeration));
    a.WeirCrestRes.set_value(i, out.value(o::kWeirCrest));
    if (exchange)
      exchange_array.writing([&](auto&& put) KOLM_INLINE_LAMBDA {
        for (const TodExchangeQuantity& q : kExchangeMissing) put(a, static_cast<std::size_t>(q.k), s, RMISS);
      });

    // Pass results, means and the pass-dependent exchange quantities.
    if (np > 0) {
      const RealCells<R>* group[4][6] = {
          {&a.FloodingFactorRes, &a.StageDPRes, &a.DCbackupRes, &a.DCBackupTraySpaceRatioRes, &a.DCVelocityRes,
           &a.DCVelDesignVelRatioRes},
          {&a.FloodingFactorBRes, &a.StageDPBRes, &a.DCbackupBRes, &a.DCBackupTraySpaceRatioBRes, &a.DCVelocityBRes,
           &a.DCVelDesignVelRatioBRes},
          {&a.FloodingFactorCRes, &a.StageDPCRes, &a.DCbackupCRes, &a.DCBackupTraySpaceRatioCRes, &a.DCVelocityCRes,
           &a.DCVelDesignVelRatioCRes},
          {&a.FloodingFactorDRes, &a.StageDPDRes, &a.DCbackupDRes, &a.DCBackupTraySpaceRatioDRes, &a.DCVelocityDRes,
           &a.DCVelDesignVelRatioDRes}};
      for (int p = 1; p <= np; ++p) {
        const PassValues<R>& v = ws->pass[static_cast<std::size_t>(p - 1)];
        const auto& g = group[p - 1];
        g[0]->set(i, v.flood);
        g[1]->set(i, v.drop);
        g[2]->set(i, v.backup);
        g[3]->set(i, v.backupf);
        g[4]->set(i, v.velocity);
        g[5]->set(i, v.design);
      }
      std::array<R, 3> means;
      pass_means(counted, ws->pass, means);
      const R& mean_drop = means[0];
      const R& mean_dry = means[1];
      const R& mean_wet = means[2];
      a.StageDPAverageRes.set(i, mean_drop);
      if (divided && rho_given && value(mean_dry) != RMISS) {
        const R dry = 9.80665 * rho * mean_dry / h;
        a.StageDryDPRes.set(i, tod_plain_result(dry));
      } else {
        a.StageDryDPRes.set(i, R(RMISS));
      }
      if (divided && value(mean_wet) != RMISS) {
        const R wet = mean_wet / h;
        a.StageLiqHeadRes.set(i, tod_plain_result(wet));
      } else {
        a.StageLiqHeadRes.set(i, R(RMISS));
      }
      if (value(mean_drop) != RMISS) {
        section_dp += value(mean_drop);
        drop_given = true;
      } else if (traffic != 0) {
        drop_from_traffic = true;  // (the sum of a drop formed from traffic the stage lacks)
      }

      if (exchange) {
        const int exchanged = multi ? 0 : np;
        exchange_array.writing([&](auto&& put) KOLM_INLINE_LAMBDA {
          for (const TodExchangeQuantity& q : kExchangeByPasses) {
            if (multi && !q.multi) continue;
            const bool written = multi || ((q.passes >> exchanged) & 1U) != 0;
            const double x = written ? out.value(static_cast<std::size_t>(q.out_word)) : RMISS;
            put(a, static_cast<std::size_t>(q.k), s, x);
            if (enters && written && q.out_word >= 107 && q.out_word <= 109 && !(dcvel_exchanged > x))
              dcvel_exchanged = x;
          }
        });
      }
    } else {
      a.StageDPAverageRes.set(i, R(RMISS));
      a.StageDryDPRes.set(i, R(RMISS));
      a.StageLiqHeadRes.set(i, R(RMISS));
    }
    a.StageMinAux1Res.set_value(i, RMISS);
    a.StageMinAux2Res.set_value(i, RMISS);
    if (layout == 0) {
      double min1 = RMISS, min2 = RMISS;
      for (int p = 1; p <= counted; ++p) {
        const PassValues<R>& v = ws->pass[static_cast<std::size_t>(p - 1)];
        if (positive_given(v.ratio) && v.ratio < min1) min1 = v.ratio;
        if (positive_given(v.aux)) {
          const double x = aux_factor * v.aux;
          if (x < min2) min2 = x;
        }
      }
      a.StageMinAux1Res.set_value(i, min1);
      a.StageMinAux2Res.set_value(i, min2);
    }

    // Section maxima, first pass and stage of a tie.
    for (int p = 1; enters && p <= counted; ++p) {
      const PassValues<R>& v = ws->pass[static_cast<std::size_t>(p - 1)];
      const std::int64_t at = tod_location(s, p, n);
      if ((flooded || flood_wanting) && v.flood_percent > flood_max) {
        flood_max = v.flood_percent;
        *a.MaxFloodingStageRes = at;
      }
      if (v.load > load_max) {
        load_max = v.load;
        *a.MaxLiqLoadStageRes = at;
      }
      if (value(v.velocity) > velocity_max) {
        velocity_max = value(v.velocity);
        *a.MaxDCVelocityStageRes = at;
      }
      if (!multi && value(v.design) > design_max) design_max = value(v.design);
      if (v.backup_percent > backup_max) {
        backup_max = v.backup_percent;
        backup_at_max = value(v.backup);
        *a.MaxDCBackupStageRes = at;
      }
    }

    if (ctl.CALLMODE != channel::kCallModeCreate) {
      // (the flows as the tray record took them in: -0 is +0)
      const R l = tr.get(tod_real::kLiquidMass), vap = tr.get(tod_real::kVapourMass);
      const R ratio = l / vap;
      // Without vapour the ratio has no value (infinite, or not a number without liquid either):
      // the screen of the results makes it missing; so is one formed from a flow the stage lacks.
      a.StageRatioRes.set(i, unrated || (traffic != 0 && std::isnan(value(ratio))) ? R(RMISS) : tod_plain_result(ratio));
      a.StageMissingRes.set(i, R(RMISS));
      a.StageValueRes.set(i, stage_value);
    }
    if (exchange)
      exchange_array.writing([&](auto&& put) KOLM_INLINE_LAMBDA {
        for (const TodExchangeQuantity& q : kExchangeAlways)
          put(a, static_cast<std::size_t>(q.k), s, out.value(static_cast<std::size_t>(q.out_word)));
      });
  }

  // Over stages none of which has a flooding result the fraction of flood and its location are
  // missing; over stages none of which enters the other maxima, those too, with their locations,
  // but for a maximum that no stage raises (the fraction of the design velocity in the
  // multiple-downcomer layout, the largest exchanged percent of a call that writes no exchange
  // array), which stays 0; the section drop over no stage drop written. (The fractions of the
  // design velocity are formed from the system factor: a stage rated without it enters them
  // missing, which leaves them missing.) With no stage asked for (s2 < s1) they stay 0.
  const bool stages_asked = !rated || s1 <= s2;
  if (stages_asked && (!drop_given || drop_from_traffic)) section_dp = RMISS;
  if (stages_asked && !any_flooded) {
    *a.MaxFloodingStageRes = IMISS;
    flood_max = RMISS;
  }
  if (stages_asked && !any_entering) {
    *a.MaxDCBackupStageRes = IMISS;
    *a.MaxDCVelocityStageRes = IMISS;
    *a.MaxLiqLoadStageRes = IMISS;
    backup_at_max = backup_max = velocity_max = load_max = RMISS;
    if (layout_at_entry != 1) design_max = RMISS;
    if (exchange) dcvel_exchanged = RMISS;
  }
  // The largest fraction of the system limit starts at 0 with stage 0, and stays so where stages
  // that enter the maxima give none for a reason of their own (a fit out of its range), as the
  // tray rating's system-limit ratio does; one formed from a missing input is missing with its
  // stage. Over no stage that enters the maxima the fraction and its stage are missing.
  const bool limit_missing = stages_asked && !any_entering;
  if (limit_missing) syslim_max = RMISS;
  a.MaxFloodingFactorRes.set_value(flood_max < RMISS ? flood_max / 100 : flood_max);
  a.SectionDPRes.set_value(section_dp == RMISS ? section_dp : value(tod_plain_result(section_dp)));
  a.MaxDCBackupRes.set_value(backup_at_max);
  a.MaxDCBackupTraySpaceRatioRes.set_value(backup_max < RMISS ? backup_max / 100 : backup_max);
  a.MaxDCVelocityRes.set_value(velocity_max);
  a.MaxDCVelDesignVelRatioRes.set_value(design_max);
  a.MaxLiqLoadRes.set_value(load_max);
  a.SectionSummaryRes.set_value(kSummarySystemLimit, syslim_max);
  a.SectionSummaryRes.set_value(kSummarySystemLimitStage, limit_missing ? RMISS : static_cast<double>(syslim_stage));
  a.SectionSummaryRes.set_value(kSummaryDcVelocityPercent, dcvel_exchanged);
  if (any_stage) a.TrayReal42.set(position);
  // An input refused for its value that no line of the stages named has its line for the call.
  if (stages_rated && refused_inputs.any()) [[unlikely]]
    refused_inputs.report(ctl, title);
  exchange_array.report(ctl, title);

  // No result is infinite or not a number, nor has such a derivative (trays/finite_results.h): the
  // cells the call wrote, a pass group's those of the stages that wrote it; in call mode 1 the stage
  // ratio cells are not the entry's.
  const trays::ResultCells stages_written = trays::stage_cells(s1, s2, rated);
  const bool creating = ctl.CALLMODE == channel::kCallModeCreate;
  // (each argument's name a constant of its own: the pass over the results that finds nothing
  // stores none)
  const auto each_result = [&](auto&& screen) KOLM_INLINE_LAMBDA {
#define KOLM_TODRT_SCREEN_R_out(name, elements)                                              \
  {                                                                                          \
    constexpr bool per_call_mode = written_by_call_mode(#name);                              \
    constexpr int group = pass_group(#name);                                                 \
    static constexpr trays::ResultName kName{#name, KOLM_TABLE_ELEMENTS(elements) == trays::kStageElements}; \
    if constexpr (group != 0)                                                                \
      groups_written.each_run(group, [&](trays::ResultCells cells) KOLM_INLINE_LAMBDA { screen(a.name, cells, kName); }); \
    else if (!(creating && per_call_mode))                                                   \
      screen(a.name, trays::result_cells<KOLM_TABLE_ELEMENTS(elements)>(stages_written), kName); \
  }
#define KOLM_TODRT_SCREEN(sep, pos, name, kind, elements, dir, ...) KOLM_ENTRY_SCREEN_##kind##_##dir(TODRT, name, elements)
    KOLM_TODRT_ARGS(KOLM_TODRT_SCREEN)
#undef KOLM_TODRT_SCREEN
#undef KOLM_TODRT_SCREEN_R_out
  };
  // A word made missing gets a line where no line of the call names its stage (a call refused for
  // an input hands back what it was given: its line says why nothing was rated).
  const auto account = [&](std::span<const channel::ScreenedWord> words) {
    if (refused.empty()) channel::report_screened_words(ctl.DIAGOBJ, title, "RATED", lines, words);
  };
  trays::screen_results<R, kMarksCode>(each_result, stages_written, rows_walked || watch.raised(), account);
}

template <class R>
void TODRTDRV(const TodRatingArgs<R>& a) {
  TODRTDRV<R>(a, &TODRATE1<R>);
}

template void TODRTDRV<double>(const TodRatingArgs<double>&, TodRateStep<double>);
template void TODRTDRV<Dual>(const TodRatingArgs<Dual>&, TodRateStep<Dual>);
template void TODRTDRV<double>(const TodRatingArgs<double>&);
template void TODRTDRV<Dual>(const TodRatingArgs<Dual>&);
#define KOLM_TOD_RATING_DRIVER(R) template void TODRTDRV<R>(const TodRatingArgs<R>&);
KOLM_INSTANTIATE_SINGLE_DIRECTION_WITH(KOLM_TOD_RATING_DRIVER)
#undef KOLM_TOD_RATING_DRIVER

}  // namespace kolm::detailed_tray
