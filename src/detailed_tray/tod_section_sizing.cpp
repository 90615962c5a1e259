// Tray-section sizing with the detailed tray model (tod_section_sizing.h).
#include "detailed_tray/tod_section_sizing.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

#include "channel/entry_intake.h"
#include "detailed_tray/tod_point.h"
#include "detailed_tray/tod_record_classes.h"
#include "detailed_tray/tod_section_rating.h"
#include "detailed_tray/tod_tray_work.h"
#include "numeric/no_value.h"
#include "numeric/real.h"
#include "trays/finite_results.h"
#include "trays/tray_defaults.h"
#include "trays/tray_drivers.h"

namespace kolm::detailed_tray {

using numeric::Dual;
using numeric::given;
using numeric::IMISS;
using numeric::RMISS;
using numeric::value;

namespace {

namespace ti = tod_int;
namespace rw = tod_real;
namespace o = tod_out;

// The title of the sizing's history lines.
constexpr std::string_view kTitle = " DETAILED TRAY SIZING";

// The call's tray records: the integer part and the working real and output parts the passes
// work on (the caller's stay as they were until the end: they are the copy a repeat starts from).
template <class R>
struct Workspace : TodTrayWork<R> {
  std::array<std::int64_t, kTodIntWords> in{};
};

// The per-pass quantities of a tray of np passes: W / P (the mean downcomer area per pass) and
// OUT word 88 / P. W is the side downcomer's mean area, plus half the centre downcomer's with 2
// or 4 passes, plus the off-centre downcomer's with 3 or 4. A missing area, or a pass count
// outside 1 to 4, leaves them RMISS.
template <class R>
struct PerPass {
  R dc_area = RMISS;
  R active = RMISS;
};
template <class R>
PerPass<R> per_pass(const TodView<R>& out, std::int64_t np) {
  PerPass<R> v;
  if (np < 1 || np > 4) return v;
  const double p = static_cast<double>(np);
  const bool centre = np == 2 || np == 4, off = np == 3 || np == 4;
  const std::size_t a = o::kDowncomerArea;
  bool areas = given(out.value(a)) && given(out.value(a + 1));
  if (centre) areas = areas && given(out.value(a + 2)) && given(out.value(a + 3));
  if (off) areas = areas && given(out.value(a + 4)) && given(out.value(a + 5));
  if (areas) {
    R w = (out.get(a) + out.get(a + 1)) / 2.0;
    if (centre) w += (out.get(a + 2) + out.get(a + 3)) / 4.0;
    if (off) w += (out.get(a + 4) + out.get(a + 5)) / 2.0;
    const R wp = w / p;
    v.dc_area = wp;
  }
  if (given(out.value(o::kActiveArea))) {
    const R x = out.get(o::kActiveArea) / p;
    v.active = x;
  }
  return v;
}

// The section inputs of the sizing of class magnitude that fill a word of the tray record from an
// argument, with the word and the sign a usable value has: refused for its value (below 0, not a
// number, -inf; 0 where nothing passes), each is missing (tod_section_rating.h, TodRefusedInputs).
// The thickness codes of a refused thickness are missing too.
// (the thicknesses reach the record as values only, as the codes they give)
template <class R>
struct SizingArgumentWord {
  RealCells<R> TodSizingArgs<R>::*input;
  std::string_view name;
  std::size_t word;
  TodSign sign;
  bool derivative = true;
};
template <class R>
constexpr SizingArgumentWord<R> kSizingArgumentWords[] = {
    {&TodSizingArgs<R>::TraySpacing, "TraySpacing", rw::kTraySpacing, TodSign::positive},
    {&TodSizingArgs<R>::SystemFoamingFactor, "SystemFoamingFactor", rw::kSystemFactor, TodSign::zero_or_above},
    {&TodSizingArgs<R>::OverDesignFactor, "OverDesignFactor", rw::kLoadFactor, TodSign::positive},
    {&TodSizingArgs<R>::WeirHeight, "WeirHeight", rw::kWeirHeight, TodSign::zero_or_above},
    {&TodSizingArgs<R>::Clearance, "Clearance", rw::kClearance, TodSign::positive},
    {&TodSizingArgs<R>::DeckThickness, "DeckThickness", rw::kDeckThickness, TodSign::zero_or_above, false},
    {&TodSizingArgs<R>::ValveThickness, "ValveThickness", rw::kValveThickness, TodSign::zero_or_above, false},
};

// Whether the sizing fills word w of its tray record from an argument whatever the record holds
// there: the hardware of kSizingArgumentWords (a weir height of every pass, a clearance of every
// downcomer) and a stage's traffic.
constexpr bool filled_from_arguments(std::size_t w) {
  for (const SizingArgumentWord<double>& x : kSizingArgumentWords<double>) {
    const std::size_t n = x.word == rw::kWeirHeight ? 4 : x.word == rw::kClearance ? 3 : 1;
    if (w >= x.word && w < x.word + n) return true;
  }
  for (const TodTrafficWord& t : kTodTraffic)
    if (w == t.word) return true;
  return w == rw::kCarried30;
}

// The sizing hands its tray record back completed: the limits of the design checks in it are read
// (a missing one completed by the default layout, one refused for its value the same with its line).
constexpr bool kRecordHandedBack = true;

// The section's hardware into the records (one pass's start): an input refused for its value is
// missing there (the caller's record's words too, tod_refuse_section_words), and so is the code a
// refused thickness or cap diameter gives (fraction: the hole area's as taken in,
// tod_take_hole_area).
template <class R>
void fill_records(const TodSizingArgs<R>& a, double fraction, TodRefusedInputs& refused, std::int64_t* in,
                  const TodView<R>& tr) {
  in[ti::kFirstStage] = *a.StartingStage;
  in[ti::kLastStage] = *a.EndingStage;
  in[ti::kTag] = *a.SectionNumber;
  in[ti::kValveCode] = *a.ValveType;
  in[ti::kTrayType] = *a.TrayType;
  in[ti::kValveMaterial] = *a.ValveMaterial;
  in[ti::kRatingMark] = 1;
  in[ti::kDiagramSwitch] = 0;

  // REAL word 1 keeps the caller's diameter: missing (+inf included), or 0 and below, it is sized
  // at g.
  if (tod_record_diameter(tr.value(rw::kDiameter), true) >= RMISS) tr.set_value(rw::kDiameter, RMISS);
  for (const SizingArgumentWord<R>& x : kSizingArgumentWords<R>) {
    // (the weir height of every pass, the clearance of every downcomer)
    const std::size_t n = x.word == rw::kWeirHeight ? 4 : x.word == rw::kClearance ? 3 : 1;
    const bool missing = refused.has(x.word);
    for (std::size_t k = 0; k < n; ++k) {
      if (missing) tr.set_value(x.word + k, RMISS);
      else if (x.derivative) tr.set(x.word + k, (a.*x.input).get());
      else tr.set_value(x.word + k, (a.*x.input).value());
    }
  }
  if (fraction < RMISS) {
    const R pct = 100.0 * a.SieveHoleAreaActiveAreaRatio.get();
    tr.set(rw::kHoleAreaPercent, pct);
  }
  tod_missing_words(tr);
  tod_refuse_section_words(in, tr.values(), refused, kRecordHandedBack);
  tod_refuse_unread_words(tr.values(), refused);
  refused.take(tr);

  const double valve = tr.value(rw::kValveThickness), deck = tr.value(rw::kDeckThickness);
  in[ti::kValveThicknessCode] = valve >= RMISS ? IMISS : tod_valve_gauge(valve);
  in[ti::kDeckThicknessCode] = deck >= RMISS ? IMISS : tod_deck_gauge(deck);
  const double capd = tr.value(rw::kCapDiameter);
  in[ti::kCapSize] = capd >= RMISS ? IMISS : trays::NOMCAPDIAM(capd);
}

// Stage s's traffic into the real part (a vapour viscosity refused for its value missing, in
// `refused`).
template <class R>
void fill_stage(const TodSizingArgs<R>& a, std::int64_t s, const TodView<R>& tr, TodRefusedInputs& refused) {
  const std::int64_t i = s - 1;
  tr.set(rw::kLiquidDensity, a.LiqMassDensity[i]);
  tr.set(rw::kVapourDensity, a.VapMassDensity[i]);
  tr.set(rw::kLiquidViscosity, a.LiqViscosity[i]);
  tr.set(rw::kCarried30, a.VapViscosity[i]);
  tr.set(rw::kSurfaceTension, a.SurfaceTension[i]);
  tr.set(rw::kLiquidMass, a.LiqMassFlowRate[i]);
  tr.set(rw::kVapourMass, a.VapMassFlowRate[i]);
  tod_missing_words(tr, rw::kLiquidDensity, rw::kVapourMass + 1);
  tod_take_vapour_viscosity(tr, refused);
}

// The quantities of the exchange array written by pass count (by_passes) or at every stage, in
// the table's order, each with its index k in the table.
struct SizingExchangeRow {
  std::size_t k;
  TodSizingExchange q;
};
template <bool by_passes>
constexpr auto sizing_exchange_rows() {
  constexpr std::size_t n = [] {
    std::size_t count = 0;
    for (const TodSizingExchange& q : kTodSizingExchange) count += (q.passes != 0) == by_passes ? 1 : 0;
    return count;
  }();
  std::array<SizingExchangeRow, n> rows{};
  std::size_t r = 0;
  for (std::size_t k = 0; k < kTodSizingExchange.size(); ++k)
    if ((kTodSizingExchange[k].passes != 0) == by_passes) rows[r++] = {k, kTodSizingExchange[k]};
  return rows;
}
constexpr auto kExchangeByPasses = sizing_exchange_rows<true>();
constexpr auto kExchangeAlways = sizing_exchange_rows<false>();

// The larger of a section maximum and a tray's value (the first of a tie stays).
void raise(double& max, double x) {
  if (x > max) max = x;
}

// The real inputs of the sizing of class magnitude that fill no word of the tray record, with a
// rule of their own: taken as missing where refused (refuse_section_inputs), or by the stage
// screen; the section efficiency divides the drops alone.
constexpr std::string_view kSizingOwnRules[] = {"OverDesignFactor", "SieveHoleAreaActiveAreaRatio",
                                                "OverallSectionEfficiency", "LiqVolFlowRate"};
static_assert(tod_input_classes_agree(KOLM_INPUT_CLASSES(TODSZ), kSizingOwnRules),
              "every real input of the sizing has the class of the word it fills, or a rule of its own");

// The sizing's section inputs refused for their value, taken as missing with their lines: the
// arguments of kSizingArgumentWords, the hole area (fraction and record percent, on a sieve tray
// or a deck of type 10), a diameter not a number (one of 0 or below is not given: it is sized),
// a design fraction of flood not a number or above 1.5 (0 or below is the default), a number of
// caps or valves below 0 (the caller's integer record then holds the missing number). Returns the
// hole area's fraction as taken; percent: the record's percent as taken.
template <class R>
double refuse_section_inputs(const TodSizingArgs<R>& a, TodRefusedInputs& refused, double& percent) {
  for (const SizingArgumentWord<R>& x : kSizingArgumentWords<R>)
    if (tod_refused((a.*x.input).value(), x.sign)) refused.add(x.name, x.word);
  const std::int64_t type = *a.TrayType;
  {
    std::array<std::int64_t, kTodIntWords> codes;  // (the caller's record with the tray type sized)
    std::copy_n(a.TODTRAYINT, kTodIntWords, codes.begin());
    codes[ti::kTrayType] = type;
    tod_refuse_count_words(codes.data(), a.TODTRAYINT, refused);
  }
  percent = a.TODTRAYREAL.value(rw::kHoleAreaPercent);
  const double fraction = tod_take_hole_area(type == kTodOtherDeck ? kTodSieve : type,
                                             a.SieveHoleAreaActiveAreaRatio.value(), percent, refused);
  if (std::isnan(a.TODTRAYREAL.value(rw::kDiameter))) refused.add("Diameter", rw::kDiameter);
  const double ff = a.DesignFloodFraction.value();
  if (std::isnan(ff) || (ff > 1.5 && ff < RMISS)) refused.add("DesignFloodFraction");
  return fraction;
}

// The section input of a sizing that no correlation can use and no single input is at fault for
// (empty when none): a sieve tray's or type-10 deck's hole area larger than the active area (a
// fraction above 1, a record percent above 100); on a tray of 3 or 4 given passes, a given
// off-centre downcomer position at or beyond the wall of a given diameter. (fraction, percent:
// the hole area as taken in; a diameter, position or width refused for its value is missing.)
template <class R>
std::string_view refused_input(const TodSizingArgs<R>& a, double fraction, double percent) {
  const std::int64_t type = *a.TrayType, npass = a.TODTRAYINT[ti::kPasses];
  constexpr bool kDefaulted = true;
  const std::string_view bad = tod_unusable_input(
      {tod_hole_area_input(type == kTodOtherDeck ? kTodSieve : type, fraction, percent, kDefaulted)});
  if (!bad.empty()) return bad;
  const auto taken = [&a](std::size_t w, TodSign sign) {
    const double x = a.TODTRAYREAL.value(static_cast<std::int64_t>(w));
    return tod_refused(x, sign) ? RMISS : tod_input(x);
  };
  if (a.TODTRAYINT[ti::kLayoutMode] == 0 && type != kTodOtherDeck && (npass == 3 || npass == 4) &&
      tod_offcentre_at_wall(tod_record_diameter(a.TODTRAYREAL.value(rw::kDiameter), true),
                            taken(rw::kOffCentrePosition, TodSign::zero_or_above),
                            taken(rw::kTopWidth + 2, TodSign::zero_or_above),
                            taken(rw::kBottomWidth + 2, TodSign::zero_or_above)))
    return "OffCentrePosition";
  return {};
}

// A real result of `elements` cells (as the argument table gives them: N one per column stage, of
// which stages s1 to s2 are written) missing, without derivative; with `stages_only` only a
// per-stage one.
template <class R>
void nothing_sized(const RealCells<R>& cells, std::string_view elements, std::int64_t s1, std::int64_t s2,
                   bool stages_only) {
  if (elements == "N") {
    for (std::int64_t s = s1; s <= s2; ++s) cells.set_constant(s - 1, RMISS);
    return;
  }
  if (stages_only) return;
  std::int64_t n = 0;  // "0": an array addressed through positions, written below
  for (const char c : elements) n = 10 * n + (c - '0');
  for (std::int64_t k = 0; k < n; ++k) cells.set_constant(k, RMISS);
}
// The results of a call that sizes nothing, by the argument table: every real result and
// exchanged quantity of stages s1 to s2 missing, and every section result missing, the pass count
// and flooding method IMISS, the sizing stage 0; with `stages_only` (a pass count refused) only
// what a stage is sized with at any pass count: the per-stage results and the quantities but those
// some pass counts leave alone. The tray records and the highest-liquid-load records are left as
// the caller gave them.
template <class R>
void write_nothing_sized(const TodSizingArgs<R>& a, TodExchange& exchanged, bool stages_only = false) {
  const std::int64_t s1 = *a.StartingStage, s2 = *a.EndingStage;
#define KOLM_TODSZ_UNSIZED_R_out(name, elements) nothing_sized(a.name, #elements, s1, s2, stages_only);
#define KOLM_TODSZ_UNSIZED_R_in(name, elements)
#define KOLM_TODSZ_UNSIZED_R_io(name, elements)
#define KOLM_TODSZ_UNSIZED_I_in(name, elements)
#define KOLM_TODSZ_UNSIZED_I_out(name, elements)
#define KOLM_TODSZ_UNSIZED_I_io(name, elements)
#define KOLM_TODSZ_UNSIZED_C_io(name, elements)
#define KOLM_TODSZ_UNSIZED_W_none(name, elements)
#define KOLM_TODSZ_UNSIZED(sep, pos, name, kind, elements, dir, ...) KOLM_TODSZ_UNSIZED_##kind##_##dir(name, elements)
  KOLM_TODSZ_ARGS(KOLM_TODSZ_UNSIZED)
#undef KOLM_TODSZ_UNSIZED
#undef KOLM_TODSZ_UNSIZED_R_out
#undef KOLM_TODSZ_UNSIZED_R_in
#undef KOLM_TODSZ_UNSIZED_R_io
#undef KOLM_TODSZ_UNSIZED_I_in
#undef KOLM_TODSZ_UNSIZED_I_out
#undef KOLM_TODSZ_UNSIZED_I_io
#undef KOLM_TODSZ_UNSIZED_C_io
#undef KOLM_TODSZ_UNSIZED_W_none
  for (std::size_t k = 0; k < kTodSizingExchange.size(); ++k)
    for (std::int64_t s = s1; s <= s2 && !(stages_only && kTodSizingExchange[k].keep); ++s)
      exchanged.put(a, k, s, RMISS);
  if (stages_only) return;
  *a.NumberOfPassesRes = IMISS;
  *a.FloodingMethodRes = IMISS;
  *a.SizingStageRes = 0;
}

// The over-design factor on the flows: missing, or refused for its value (not above 0, not a
// number), 1 (the completion's default).
template <class R>
R over_design(const R& factor) {
  return numeric::positive_given(factor) ? factor : R(1.0);
}

// Stage s's liquid volumetric flow as the sizing reads it: a flow 0 or above, else (missing, or
// refused for its value) no value.
template <class R>
double liquid_volume(const TodSizingArgs<R>& a, std::int64_t s) {
  const double q = tod_input(a.LiqVolFlowRate.value(s - 1));
  return channel::usable(q, channel::StageInputRule::Flow) ? q : std::numeric_limits<double>::quiet_NaN();
}

// The class table's row of the liquid volumetric flow.
constexpr const channel::InputRow& kVolumeRow = channel::entry_row("TOD_TRAYSZ", "LiqVolFlowRate");

// The stage that governs the sizing: the first of the largest positive loads among the stages
// that may (0 when none may). A missing flow compares as the marker, above every flow, and so does
// one refused for its value (below 0, -inf, not a number), which is the flow missing: a load of 0
// sizes no stage.
template <class R>
std::int64_t sizing_stage(const TodSizingArgs<R>& a, const std::vector<char>& may_govern) {
  const std::int64_t s1 = *a.StartingStage;
  const double factor = over_design(a.OverDesignFactor.value());
  std::int64_t g = 0;
  double load_max = 0.0;
  for (std::size_t k = 0; k < may_govern.size(); ++k) {
    const std::int64_t s = s1 + static_cast<std::int64_t>(k);
    const double q = a.LiqVolFlowRate.value(s - 1);
    const double load = tod_input(channel::refused_as_missing(kVolumeRow, q)) * factor;
    if (may_govern[k] != 0 && load > load_max) {
      load_max = load;
      g = s;
    }
  }
  return g;
}

// Whether the tray the sizing stage's completion gave (ti, tr: the record after it) has its percent
// of flood formed from the stage's traffic it lacks: rated once on values, writing no line, its
// flood is missing as formed from a word the tray lacks, and the tray is rated by the completed
// layout or lacks no word of a tray rated as given (whose own line would explain the flood).
template <class R>
bool flood_wants_traffic(const TodSizingSteps<R>& steps, const std::int64_t* ti, const double* tr,
                         const channel::ENGCTL& ctl, TodScreenedWords& screened_words) {
  std::array<std::int64_t, kTodIntWords> probe_in;
  std::copy_n(ti, kTodIntWords, probe_in.begin());
  if (!tod_completed(probe_in.data()) && tod_as_given_missing(probe_in.data(), tr) != 0) return false;
  TodTrayWork<double> probe;
  std::copy_n(tr, kTodRealWords, probe.real.begin());
  // (the stage's rating in the run of the stages writes its lines: this one has no diagnostic object)
  channel::ENGCTL silent = ctl;
  silent.DIAGOBJ = 0;
  TodRateStep<double> rate = nullptr;
  if constexpr (std::is_same_v<R, double>) rate = steps.rate;
  else if (steps.rate == TodRateStep<R>(&TODRATE1<R>)) rate = &TODRATE1<double>;
  if (rate == nullptr) return false;
  screened_words.take();
  rate(probe_in.data(), probe.real_view(), probe.out_view(), probe.flags.data(), silent);
  const bool lacking = screened_words.take().flood_lacking;
  return lacking && probe.out[o::kFloodPercent] >= RMISS;
}

// The sizing (TODSZCOPY): lines, the stages the call's lines name; screened_words, the first
// output word each tray's screen made missing. Returns whether it sized the section (and wrote
// the tray records back from its own copies, taken in as every input is).
template <class R>
bool size_section(const TodSizingArgs<R>& a, const TodSizingSteps<R>& steps, const channel::StageLines& lines,
                  TodScreenedWords& screened_words, TodExchange& exchanged) {
  channel::ENGCTL& ctl = *a.ENGCTL;
  const std::int64_t s1 = *a.StartingStage, s2 = *a.EndingStage;

  // A given pass count must be 1 to 4 (the completion would divide by it), and the stages must be
  // stages of the column, neither bound at the marker (no array reaches it). A pass count refused
  // on such stages leaves no per-stage result of theirs as the host gave it: each is missing, as
  // where a tray type refused sizes nothing, and the line names the pass count.
  const std::int64_t given_passes = a.TODTRAYINT[ti::kPasses];
  const std::int64_t last = s2 < s1 ? s1 : s2;
  const bool in_range = trays::stages_in_range(" DETAILED TRAY SIZING: NO STAGE SIZED",
                                               given_passes < IMISS ? given_passes : 1, s1, s2, last, ctl);
  const bool bound_missing = in_range && s1 <= s2 && s2 >= IMISS;
  if (!in_range || bound_missing) [[unlikely]] {
    if (bound_missing)
      tod_report_refused(ctl, kTitle, "SIZED", s1 >= IMISS ? "StartingStage" : "EndingStage", " MISSING");
    else if (trays::stage_range_valid(1, s1, s2, last) && last < IMISS)
      write_nothing_sized(a, exchanged, true);
    *a.SizingStageRes = 0;
    a.DiameterRes.set_value(RMISS);
    return false;
  }

  // An input refused for its value is missing (with its line, written once the stages are sized);
  // geometry no correlation can use, and no single input is at fault for: nothing sized. The tray
  // record comes back completed: a word of it beyond 1e30 in magnitude is refused, but one the
  // sizing fills from an argument whatever the record holds (filled_from_arguments).
  const std::string_view title = kTitle;
  TodRefusedInputs refused_inputs;
  tod_refuse_handed_back(a.TODTRAYREAL.x, kTodRealWords, refused_inputs, [](std::size_t w) {
    return filled_from_arguments(w) ? TodRefusedInputs::kNoWord : w;
  });
  double percent = RMISS;
  const double fraction = refuse_section_inputs(a, refused_inputs, percent);
  const std::string_view refused = s1 <= s2 ? refused_input(a, fraction, percent) : std::string_view{};
  if (!refused.empty()) {
    tod_report_refused(ctl, title, "SIZED", refused);
    write_nothing_sized(a, exchanged);
    return false;
  }

  // An efficiency no drop can be divided by leaves the drops and their sum missing.
  const bool divided = tod_section_divisor(ctl, title, channel::entry_row("TOD_TRAYSZ", "OverallSectionEfficiency"),
                                           a.OverallSectionEfficiency.value(), s1 <= s2);

  // Every stage may govern the sizing. Its traffic that no correlation can use is taken as no
  // value, each with its history line (once for the call where it is missing). The sizing stage
  // is the first of the largest positive loads.
  auto ws = std::make_unique<Workspace<R>>();
  std::int64_t* in = ws->in.data();
  const TodView<R> tr = ws->real_view();
  const TodView<R> out = ws->out_view();
  TodTrafficLines traffic_lines({a.LiqMassFlowRate.x, a.VapMassFlowRate.x, a.LiqMassDensity.x, a.VapMassDensity.x,
                                 a.LiqViscosity.x, a.SurfaceTension.x, a.LiqVolFlowRate.x},
                                s2);
  std::vector<char> may_govern(s2 < s1 ? 0 : static_cast<std::size_t>(s2 - s1 + 1), 1);
  for (std::int64_t s = s1; s <= s2; ++s) {
    fill_stage(a, s, tr, refused_inputs);
    tod_take_traffic(tr, ctl, title, s, traffic_lines, true);
    const double q = tod_input(a.LiqVolFlowRate.value(s - 1));
    if (!channel::usable(q, channel::StageInputRule::Flow)) [[unlikely]]
      traffic_lines.say(ctl, title, s, kTodVolumeRow, "LiqVolFlowRate", q, channel::StageInputRule::Flow);
    tod_report_dense_vapour(ctl, title, s, tr.value(rw::kLiquidDensity), tr.value(rw::kVapourDensity));
  }
  std::int64_t g = sizing_stage(a, may_govern);
  *a.SizingStageRes = g;
  if (g == 0) {  // no stage to size at: nothing else is written but the diameter, missing
    // (a range without a stage, a missing first stage among them, is named by its first stage)
    if (s1 <= s2) tod_report_refused(ctl, title, "SIZED", "NO STAGE WITH A LIQUID LOAD", "");
    else tod_report_refused(ctl, title, "SIZED", "StartingStage", s1 == IMISS ? " MISSING" : " ABOVE EndingStage");
    a.DiameterRes.set_value(RMISS);
    return false;
  }

  // One of 0 or below, as a missing one, is sized at g; a design fraction of flood of 0 or below
  // takes the default, as a missing one.
  const bool diameter_sized = !given(tod_record_diameter(a.TODTRAYREAL.value(rw::kDiameter), true));
  const double design_fraction = tod_design_fraction(a.DesignFloodFraction.value());
  const R h = a.OverallSectionEfficiency.get();
  // The caller's highest-liquid-load records: every run of the stages starts from them.
  std::array<std::int64_t, tod_copy::kHighLoadCodeWords> codes0;
  std::array<double, tod_copy::kHighLoadValueWords> values0;
  std::copy_n(a.TrayIntResult, codes0.size(), codes0.begin());
  std::copy_n(a.TrayRealResult.x, values0.size(), values0.begin());
  tod_take_in_high_load(values0.data(), channel::entry_row("TOD_TRAYSZ", "TrayRealResult"), refused_inputs);
  // Nothing sized after the stages ran: the highest-liquid-load records as they came in.
  const auto nothing = [&](std::string_view why) {
    refused_inputs.report(ctl, title);
    tod_report_refused(ctl, title, "SIZED", why, "");
    std::copy(codes0.begin(), codes0.end(), a.TrayIntResult);
    std::copy(values0.begin(), values0.end(), a.TrayRealResult.x);
    write_nothing_sized(a, exchanged);
  };

  // Runs of the stages: sized at g from the caller's records; again from them at the next stage
  // that may govern when g gave no flooding result (nor may any stage that gave none); once more,
  // sized at the most flooded stage, when the diameter was sized and that stage floods more than
  // g (real words 60 to 99 then keep what the run before left).
  bool repeated = false, afresh = true;
  // The stages whose missing flood or system limit was said.
  constexpr char kFloodSaid = 1, kSystemLimitSaid = 2, kDropSaid = 4, kValueSaid = 8;
  std::vector<char> said_at(may_govern.size(), 0);
  bool method_said = false;
  std::uint64_t codes_named = kTodSizingOwnCodeLines;  // the codes outside their rows said
  bool deck_unrated_said = false;  // a type-10 deck sized without its weir and downcomer steps, said
  std::uint32_t as_given_reported = 0;  // the words of a tray rated as given looked at
  // A diameter to be sized at a stage whose percent of flood is formed from traffic it lacks has
  // no value (diameter_lacking): the stage's flood is rated without that traffic, so no diameter
  // puts it at the design fraction; a default the completion gives the traffic for its layout
  // stands in for nothing else.
  bool diameter_lacking = false;
  for (;;) {
    for (std::size_t w = 0; w < kTodIntWords; ++w) in[w] = a.TODTRAYINT[w];
    const std::size_t restored = afresh ? kTodRealWords : 60;
    for (std::size_t w = 0; w < restored; ++w) tr.set(w, a.TODTRAYREAL[static_cast<std::int64_t>(w)]);
    std::copy(codes0.begin(), codes0.end(), a.TrayIntResult);
    std::copy(values0.begin(), values0.end(), a.TrayRealResult.x);
    fill_records(a, fraction, refused_inputs, in, tr);
    fill_stage(a, g, tr, refused_inputs);
    const std::uint32_t g_traffic = tod_take_traffic(tr, ctl, title, g, traffic_lines, false);
    // (a diameter without value is one the tray has, without a number: the completion forms the
    // layout from it and sizes no other)
    if (diameter_lacking) [[unlikely]] tr.set_value(rw::kDiameter, numeric::no_value_nan());

    steps.complete(in, tr, ctl, design_fraction);
    if (diameter_sized && g_traffic != 0 && !diameter_lacking &&
        flood_wants_traffic(steps, in, tr.values(), ctl, screened_words)) [[unlikely]] {
      diameter_lacking = true;
      continue;
    }
    // A design fraction so small that the sized diameter overflows (to the marker or beyond, or
    // not finite) sizes nothing: no other diameter stands in for it. One formed from traffic the
    // sizing stage lacks has no value: every stage is rated with it, and what is formed from it
    // is missing.
    const double sized = tr.value(rw::kDiameter);
    if (diameter_sized && !(std::isfinite(sized) && given(sized)) && !numeric::formed_without_value(sized)) {
      nothing(design_fraction < RMISS ? "DesignFloodFraction OUT OF RANGE" : "Diameter OUT OF RANGE");
      return false;
    }
    *a.FloodingMethodRes = in[ti::kFloodMethod];
    const std::int64_t np = in[ti::kPasses];
    *a.NumberOfPassesRes = np;
    const bool pass_counted = np >= 1 && np <= 4;
    double dp_sum = 0.0;
    bool dp_given = false, dp_from_traffic = false;
    std::array<double, 3> maxima{0.0, 0.0, 0.0};
    double flood_max = 0.0, flood_at_g = 0.0;
    std::int64_t most_flooded = 0;
    bool g_governs = false;
    std::vector<char> governing(may_govern.size(), 0);
    std::string_view layout_fault;

    for (std::int64_t s = s1; s <= s2 && layout_fault.empty(); ++s) {
      const std::int64_t i = s - 1;
      fill_stage(a, s, tr, refused_inputs);
      in[ti::kTag] = *a.SectionNumber;
      // (the stage's traffic no correlation can use as no value: its lines are said above)
      const std::uint32_t traffic = tod_take_traffic(tr, ctl, title, s, traffic_lines, false);
      bool flood_lacking = false;  // its flood formed from a word the tray lacks, or its traffic
      {
        const std::uint32_t lacking =
            tod_completed(in) ? 0
                              : tod_report_as_given(ctl, title, tod_as_given_missing(in, tr.values()),
                                                    as_given_reported, refused_inputs);
        // The layout is the sizing stage's for every stage: one no rating stands on sizes nothing.
        screened_words.take();
        steps.rate(in, tr, out, ws->flags.data(), ctl);
        const TodScreenedWords::Taken screened = screened_words.take();
        // (a flood formed from a word the tray lacks, or from traffic the stage lacks)
        flood_lacking = out.value(o::kFloodPercent) >= RMISS && screened.flood_lacking;
        layout_fault = tod_unusable_layout(in, tr.values(), out.values());
        if (!layout_fault.empty()) break;
        TODRESCPY<double>(in, tr.values(), a.TrayIntResult, a.TrayRealResult.x, out.values());
        tod_report_engine_codes(ctl, title, in, as_given_reported, refused_inputs);
        tod_report_codes(ctl, title, in, codes_named);
        tod_report_deck_unrated(ctl, title, in, deck_unrated_said);
        // A stage without a flooding result, a percent of the system limit or a pressure drop
        // says why, once over the runs of the stages.
        char& said = said_at[static_cast<std::size_t>(s - s1)];
        if (out.value(o::kFloodPercent) >= RMISS && (said & kFloodSaid) == 0) {
          tod_report_no_flood(ctl, title, s, in, tr.value(rw::kSystemFactor), tr.value(rw::kLiquidDensity),
                              tr.value(rw::kVapourDensity), screened.flood, method_said, refused_inputs);
          said |= kFloodSaid;
        }
        // (a percent formed from a word the tray lacks is explained by that word's line)
        if (out.value(o::kSystemLimitPercent) >= RMISS && !screened.limit_lacking &&
            (said & kSystemLimitSaid) == 0) {
          tod_report_no_system_limit(ctl, title, s, in, lacking);
          said |= kSystemLimitSaid;
        }
        if (out.value(o::kTotalDrop) >= RMISS && (said & kDropSaid) == 0) {
          tod_report_no_drop(ctl, title, s, in, out.values(), refused_inputs, screened.without_root);
          said |= kDropSaid;
        }
        if (screened.first != TodScreenedWords::kNone && (said & kValueSaid) == 0 &&
            tod_report_without_value(ctl, title, s, out.values(), screened.first, lines)) [[unlikely]]
          said |= kValueSaid;
      }
      // A stage without a flooding result governs no maximum (its pressure drop still adds to the
      // section's), except one whose flood is formed from a word its tray lacks: that word's line
      // explains what is missing, and the stage governs as any other, its missing flood compared
      // as the marker.
      const double flood = out.value(o::kFloodPercent);
      const bool governs = flood < RMISS || flood_lacking;
      governing[static_cast<std::size_t>(s - s1)] = governs ? 1 : 0;

      // Total pressure drop per unit height.
      // (formed from the liquid density as the tray record took it in: none where the stage lacks it)
      R dp = RMISS;
      const R rho = tr.get(rw::kLiquidDensity);
      if (divided && given(out.value(o::kTotalDrop)) && !std::isnan(value(rho))) {
        const R x = 9.80665 * rho * out.get(o::kTotalDrop) / h;
        dp = tod_plain_result(x);
        dp_sum += value(dp);
        dp_given = true;
      } else if (traffic != 0) {
        dp_from_traffic = true;  // (the sum of a drop formed from traffic the stage lacks)
      }
      a.StageDPRes.set(i, dp);

      a.FloodPercentRes.set(i, out.get(o::kFloodPercent));
      if (governs && flood > flood_max) {
        flood_max = flood;
        most_flooded = s;
      }
      a.FrothDensityRes.set(i, out.get(o::kFrothDensity));
      a.AerationFactorRes.set(i, out.get(o::kAeration));
      a.SystemLimitRes.set(i, out.get(o::kSystemLimitPercent));
      a.WeirCrestRes.set(i, out.get(o::kWeirCrest));
      a.DCBackupRes.set(i, out.get(o::kBackup));
      a.DCBackupPercentRes.set(i, out.get(o::kBackupPercent));
      a.SideDCVelocityRes.set(i, out.get(o::kDowncomerVelocity));
      a.CentreDCVelocityRes.set(i, out.get(o::kDowncomerVelocity + 2));
      a.OffCentreDCVelocityRes.set(i, out.get(o::kDowncomerVelocity + 4));
      a.WeirLoadRes.set(i, out.get(o::kWeirLoad));
      a.WeirLoadBRes.set(i, out.get(o::kWeirLoad + 1));
      a.WeirLoadCRes.set(i, out.get(o::kWeirLoad + 2));
      a.StageDiameterRes.set(i, out.get(o::kDiameter));
      const PerPass<R> pp = per_pass(out, np);
      a.StageActiveAreaPerPassRes.set(i, pp.active);
      a.StageDCAreaPerPassRes.set(i, pp.dc_area);

      // Section maxima over the downcomers or passes present, and the pass-dependent quantities.
      if (pass_counted) {
        const bool centre = np == 2 || np == 4, off = np == 3 || np == 4;
        constexpr std::size_t kFirst[3] = {o::kDowncomerVelocity, o::kWeirLoad, o::kDcVelocityPercent};
        constexpr std::size_t kStep[3] = {2, 1, 1};
        for (std::size_t m = 0; governs && m < 3; ++m) {
          raise(maxima[m], out.value(kFirst[m]));
          if (centre) raise(maxima[m], out.value(kFirst[m] + kStep[m]));
          if (off) raise(maxima[m], out.value(kFirst[m] + 2 * kStep[m]));
        }
        exchanged.writing([&](auto&& put) KOLM_INLINE_LAMBDA {
          for (const SizingExchangeRow& r : kExchangeByPasses) {
            if (((r.q.passes >> np) & 1U) != 0) put(a, r.k, s, out.value(r.q.out_word));
            else if (!r.q.keep) put(a, r.k, s, RMISS);
          }
        });
      }
      exchanged.writing([&](auto&& put) KOLM_INLINE_LAMBDA {
        for (const SizingExchangeRow& r : kExchangeAlways) put(a, r.k, s, out.value(r.q.out_word));
      });

      if (s == g) {
        flood_at_g = flood;
        g_governs = governs;
        const R d = out.get(o::kDiameter);
        a.DiameterRes.set(d);
        a.WeirLengthRes.set(out.get(o::kTotalWeirLength));
        a.FlowPathLengthRes.set(out.get(o::kFlowPathLength));
        a.MissingRes39.set_value(RMISS);
        a.MissingRes40.set_value(RMISS);
        a.DCAreaPerPassRes.set(pp.dc_area);
        a.ActiveAreaPerPassRes.set(pp.active);
        a.SizingStageDPRes.set(dp);
        // Downcomer liquid velocity and downcomer area fraction, from the mean area per pass (the
        // fraction reads no flow).
        R velocity = RMISS, fraction = RMISS;
        if (value(pp.dc_area) < RMISS) {
          const double p = static_cast<double>(np);
          if (!std::isnan(liquid_volume(a, s))) {
            // (the stage's volumetric flow taken in here, where it forms a result: -0 is +0)
            const R q = (a.LiqVolFlowRate[i] + 0.0) * over_design(a.OverDesignFactor.get()) / p / pp.dc_area;
            velocity = q;
          }
          if (given(d)) {
            const R f = pp.dc_area * p / (0.25 * 3.14159265 * d * d);
            fraction = f;
          }
        }
        a.DCVelocityRes.set(velocity);
        a.DCAreaFractionRes.set(fraction);
        // (a width of the record formed from a diameter without value is missing, as the record's
        // own words handed back: the line of the input it lacks explains it)
        for (const TodCopyRow& row : kTodSizingLayout) {
          if (row.part == TodPart::kOut) a.SizingLayoutRes.set(row.pos, out.get(row.word));
          else if (std::isnan(tr.value(row.word))) [[unlikely]] a.SizingLayoutRes.set_constant(row.pos, RMISS);
          else a.SizingLayoutRes.set(row.pos, tr.get(row.word));
        }
      }
    }
    if (!layout_fault.empty()) {
      nothing(layout_fault);
      return false;
    }
    // A sum over no stage that gave a drop is missing.
    a.SectionDPRes.set_value(dp_given && !dp_from_traffic ? value(tod_plain_result(dp_sum)) : RMISS);
    for (std::int64_t m = 0; m < 3; ++m) a.SectionMaximaRes.set_value(m, maxima[static_cast<std::size_t>(m)]);

    if (!g_governs) {
      // g gave no flooding result: it governs nothing, nor does a stage that gave none.
      for (std::int64_t s = s1; s <= s2; ++s)
        if (s == g || governing[static_cast<std::size_t>(s - s1)] == 0) may_govern[static_cast<std::size_t>(s - s1)] = 0;
      g = sizing_stage(a, may_govern);
      *a.SizingStageRes = g;
      if (g == 0) {
        nothing("NO STAGE WITH A FLOODING RESULT");
        return false;
      }
      afresh = true;
      continue;
    }
    // Once more, sized at the most flooded stage, when the diameter was sized and that stage
    // floods more than the sizing stage.
    if (!repeated && diameter_sized && most_flooded != 0 && most_flooded != g && flood_max > flood_at_g) {
      g = most_flooded;
      *a.SizingStageRes = g;
      repeated = true;
      afresh = false;
      continue;
    }
    break;
  }

  // A diameter sized from traffic the sizing stage lacks has no value, nor has what any stage
  // forms from it: one line for the call says so (the traffic's own line, where the traffic was
  // refused for its value, names the sizing stage alone).
  if (diameter_sized && numeric::formed_without_value(tr.value(rw::kDiameter))) [[unlikely]] {
    const channel::ScreenedWord diameter{"DiameterRes", 0, false};
    channel::report_screened_words(ctl.DIAGOBJ, title, "RATED", lines, std::span(&diameter, 1));
  }
  // An input refused for its value that no line of the stages named has its line for the call.
  if (refused_inputs.any()) [[unlikely]]
    refused_inputs.report(ctl, title);
  for (std::size_t w = 0; w < kTodIntWords; ++w) a.TODTRAYINT[w] = in[w];
  // (a word the layout gives at or beyond the marker, such as a picket-fence fraction formed from
  // one of -1e300, is the marker: as an input it would be missing)
  for (std::size_t w = 0; w < kTodRealWords; ++w) {
    if (tr.value(w) < RMISS) [[likely]] a.TODTRAYREAL.set(static_cast<std::int64_t>(w), tr.get(w));
    else a.TODTRAYREAL.set_constant(static_cast<std::int64_t>(w), RMISS);
  }

  // No result is infinite or not a number, nor has such a derivative (trays/finite_results.h): the
  // completed tray record included.
  const trays::ResultCells stages = trays::stage_cells(s1, s2, true);
  const auto each_result = [&](auto&& screen) KOLM_INLINE_LAMBDA {
#define KOLM_TODSZ_SCREEN_R_out(name, elements)                                  \
  screen(a.name, trays::result_cells<KOLM_TABLE_ELEMENTS(elements)>(stages),    \
         trays::ResultName{#name, KOLM_TABLE_ELEMENTS(elements) == trays::kStageElements});
#define KOLM_TODSZ_SCREEN(sep, pos, name, kind, elements, dir, ...) KOLM_ENTRY_SCREEN_##kind##_##dir(TODSZ, name, elements)
    KOLM_TODSZ_ARGS(KOLM_TODSZ_SCREEN)
#undef KOLM_TODSZ_SCREEN
#undef KOLM_TODSZ_SCREEN_R_out
  };
  // A word made missing gets a line where no line of the call names its stage.
  const auto account = [&](std::span<const channel::ScreenedWord> words) {
    channel::report_screened_words(ctl.DIAGOBJ, title, "RATED", lines, words);
  };
  trays::screen_results<R>(each_result, stages, true, account);
  return true;
}

}  // namespace

template <class R>
void TODSZCOPY(const TodSizingArgs<R>& a, const TodSizingSteps<R>& steps) {
  const channel::StageLines lines;
  TodScreenedWords screened_words;
  TodExchange exchanged(a.ResultIndex, kTodSizingExchange.size());
  // The records in and out come back as the call takes them in, also where it sizes nothing (a
  // word not a number, or infinite, as the marker).
  if (!size_section(a, steps, lines, screened_words, exchanged)) [[unlikely]] {
    tod_hand_back(a.TODTRAYREAL, static_cast<std::int64_t>(kTodRealWords));
    tod_hand_back(a.TrayRealResult, static_cast<std::int64_t>(tod_copy::kHighLoadValueWords));
  }
  exchanged.report(*a.ENGCTL, kTitle);
}

template <class R>
void TODSZCOPY(const TodSizingArgs<R>& a) {
  TODSZCOPY<R>(a, TodSizingSteps<R>{});
}

template void TODSZCOPY<double>(const TodSizingArgs<double>&, const TodSizingSteps<double>&);
template void TODSZCOPY<Dual>(const TodSizingArgs<Dual>&, const TodSizingSteps<Dual>&);
template void TODSZCOPY<double>(const TodSizingArgs<double>&);
template void TODSZCOPY<Dual>(const TodSizingArgs<Dual>&);

}  // namespace kolm::detailed_tray
