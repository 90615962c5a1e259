// The tray types and the rating routine of each.
#include "trays/tray_types.h"

#include <array>
#include <bit>
#include <cstdint>

#include "channel/unrated_stage.h"
#include "kolm/catalogue.h"
#include "numeric/instantiate.h"
#include "numeric/real.h"
#include "trays/sieve_cap_methods.h"
#include "trays/tray_defaults.h"
#include "trays/tray_messages.h"

namespace kolm::trays {

using numeric::IMISS;

namespace {

// ---- rating routines by tray type ---------------------------------------------------------------

// The stage and the tray as the sieve and cap methods read them beside the pass geometry, by
// reference.
template <class R>
SieveCapTrayRef<R> sieve_cap_tray(const RatedTray<R>& t, const StageLoad<R>& s) {
  return {t.npass, s.rhol, s.rhov, s.sigma, s.visl, t.foam, t.tspace, t.diam, t.aermul, 1.0};
}

// The line of a cap stage whose liquid gradient has no value, naming why.
[[gnu::cold, gnu::noinline]] void report_no_gradient(const channel::ENGCTL& ctl, std::int64_t stage,
                                                     std::string_view why) {
  channel::report_unrated_stage(diag_handle(ctl), " TRAY RATING", stage, why, "RATED", "");
}

// The cap rating completes the tray's missing cap and row counts in place: they serve the later
// stages. A missing skirt height (1e35) is above every class bound, class 3; so is one without a
// value (out of range), the class being chosen by comparing it.
template <class R>
void rate_caps(RatedTray<R>& t, const StageLoad<R>& s, StageGeometry<R>& geo, TrayRating<R>& out,
               channel::ENGCTL& ctl) {
  const std::int64_t skirt = KOLM_NORMINALSKIRTHEIGHT(numeric::compared(t.skirt));
  const bool without_root = rate_cap_tray(t.method,
                CapDeckRef<R>{NOMCAPDIAM(t.capd), skirt, t.ncaps, t.nrows, t.capsp, t.capd,
                              geo.g.wtop.data(), geo.g.wbot.data()},
                sieve_cap_tray(t, s), geo.g, out, ctl);
  // The equation of the liquid gradient has no value without liquid (its liquid term, the load
  // over a factor that vanishes with it, is 0/0), nor where the caps stand with no gap between
  // them (its skirt term divides by the gap that multiplies the whole), nor where it has no root on
  // the search's interval of 0 to 1000 in per row (a liquid or vapour load far beyond any tray's):
  // the gradient and the heads, drops, backups and volumes formed from it are missing.
  if (numeric::value(s.liq) == 0.0) [[unlikely]] {
    report_no_gradient(ctl, s.stage, "NO LIQUID");
  } else if (t.capsp == 0.0) [[unlikely]] {
    report_no_gradient(ctl, s.stage, "NO GAP BETWEEN CAPS");
  } else if (without_root) [[unlikely]] {
    report_no_gradient(ctl, s.stage, "NO LIQUID GRADIENT");
  }
}

// The sieve rating reads the stage and the tray where they are; the layout terms are formed at
// the first stage and serve the later ones (the hardware is the same on every stage of a call).
template <class R>
void rate_sieve(RatedTray<R>& t, const StageLoad<R>& s, StageGeometry<R>& geo, TrayRating<R>& out,
                channel::ENGCTL& ctl) {
  const SieveDeck<R> deck{t.deck, t.holear, t.holed};
  if (!geo.sieve.formed) sieve_layout(t.method, t.npass, t.diam, geo.g, deck, geo.sieve);
  rate_sieve_tray(t.method, sieve_cap_tray(t, s), geo.g, geo.sieve, deck, out, ctl, t.section, s.stage);
}

// Each member is made once from its source (no default first, then a copy).
template <class R>
ValveTray<R> valve_tray(RatedTray<R>& t, const StageLoad<R>& s) {
  return ValveTray<R>{.method = t.method,
                      .npass = t.npass,
                      .valve_class = t.valve_class,
                      .thick_code = t.thick_code,
                      .deck_code = t.deck_code,
                      .material = t.material,
                      .level = t.level,
                      .section = t.section,
                      .stage = s.stage,
                      .rhov = s.rhov,
                      .rhol = s.rhol,
                      .foam = t.foam,
                      .tspace = t.tspace,
                      .sigma = s.sigma,
                      .aermul = t.aermul,
                      .clearance = t.clearance,
                      .edge = t.edge,
                      .dry_mul = 1.0,
                      .lift = t.lift,
                      .deck = t.deck};
}

template <class R, void (*Method)(ValveTray<R>&, PassGeometry<R>&, TrayRating<R>&, channel::ENGCTL&)>
void rate_valves(RatedTray<R>& t, const StageLoad<R>& s, StageGeometry<R>& geo, TrayRating<R>& out,
                 channel::ENGCTL& ctl) {
  if (!geo.valve) {
    // Made in its place: the record converts from the maker, with no copy of a made record.
    struct Maker {
      RatedTray<R>& t;
      const StageLoad<R>& s;
      operator ValveTray<R>() const { return valve_tray(t, s); }  // NOLINT: the emplace argument
    };
    geo.valve.emplace(Maker{t, s});
  } else {
    ValveTray<R>& v = *geo.valve;
    // The methods change no hardware cell but the deck thickness, which t carries on.
    v.stage = s.stage;
    v.rhov = s.rhov;
    v.rhol = s.rhol;
    v.sigma = s.sigma;
    v.deck = t.deck;
  }
  ValveTray<R>& v = *geo.valve;
  Method(v, geo.g, out, ctl);
  t.deck = v.deck;  // a default deck thickness serves the later stages
}

// The line of a Flexitray stage whose chart has no value for a pass: " TRAY RATING: STAGE     3
// RATED, DEPTH CHART WITHOUT DATA" (the curves of charts H to L, or of chart 9 for a valve class,
// that the library does not hold), "... OUT OF RANGE" (a chart taken so far beyond its range, at a
// vapour flow per valve beyond any tray, that its value lies beyond the marker), "... BELOW 0" (a
// depth chart giving a depth below 0).
[[gnu::cold, gnu::noinline]] void report_chart(const channel::ENGCTL& ctl, std::int64_t stage, std::string_view chart,
                                               std::string_view why) {
  channel::report_stage_condition(diag_handle(ctl), " TRAY RATING", stage, chart, "RATED", why);
}
std::string_view chart_condition(bool data) { return data ? " OUT OF RANGE" : " WITHOUT DATA"; }

// A Flexitray stage whose effective liquid depth lies below 0 has none, nor the drops, backups and
// liquid volumes formed from it.
template <class R>
[[gnu::cold, gnu::noinline]] void no_depth(std::int64_t npass, TrayRating<R>& out) {
  for (int p = 0; p < pass_cells(npass); ++p) {
    out.head[p] = numeric::RMISS;
    out.dp_total[p] = numeric::RMISS;
    out.backup[p] = numeric::RMISS;
    out.backup_pct[p] = numeric::RMISS;
  }
  out.vol_tray = numeric::RMISS;
  out.vol_dc = numeric::RMISS;
}

// The charts of a Flexitray stage that gave a pass no value: the depth chart none, or a depth below
// 0, or the dry drop chart none. Each such chart's line names the stage and why (but the dry drop
// chart's of a valve type without a class, which the call's code line explains); a depth below 0
// is none; the results formed from them are said to be missing (out.said).
template <class R>
[[gnu::cold, gnu::noinline]] void charts_without_value(const RatedTray<R>& t, const StageLoad<R>& s,
                                                       TrayRating<R>& out, const channel::ENGCTL& ctl) {
  namespace rr = rating_result;
  bool depth = false, dry = false, below = false;
  for (int p = 0; p < pass_cells(t.npass); ++p) {
    // (a chart without a value gives exactly the marker; a value formed from a missing input is NaN)
    const double h = numeric::value(out.head[p]);
    depth = depth || h == numeric::RMISS;
    below = below || h < 0.0;
    dry = dry || numeric::value(out.dp_dry[p]) == numeric::RMISS;
  }
  if (!(depth || dry || below)) return;
  // Chart 10 (Bulletin 960) and chart G have a value everywhere; charts H to L and chart 9 for a
  // valve class without a curve have none.
  const bool chart10 = t.method == KOLM_FLOOD_BULLETIN_960;
  const bool chart9 = chart10 || t.valve_class == 4;
  // A valve type without a valve class (0) is the call's code outside its rows: the code's line
  // explains the dry drop its charts have no curve for, and the results formed from it.
  const bool dry_line = dry && t.valve_class != 0;
  if (depth) report_chart(ctl, s.stage, "DEPTH CHART", chart_condition(chart10));
  if (below) report_chart(ctl, s.stage, "DEPTH CHART", " BELOW 0");
  if (dry_line)
    report_chart(ctl, s.stage, "DRY DROP CHART",
                 chart_condition(!chart9 || (t.valve_class >= 1 && t.valve_class <= 4)));
  if (below) no_depth(t.npass, out);
  constexpr std::uint32_t kFromDrop = rr::kDropTotal | rr::kBackup | rr::kBackupPct | rr::kVolDc;
  out.said |= (depth || below || dry_line ? kFromDrop : 0U) | (depth || below ? rr::kHead | rr::kVolTray : 0U) |
              (dry_line ? rr::kDropDry : 0U);
}

// The Flexitray rating. A pass whose effective liquid depth or dry drop a chart gives no value for
// (none held, or one beyond the marker or, for the depth, below 0) has the results formed from it
// missing (its drops and downcomer backups, the liquid head and volumes), and one line per chart
// names the stage and why (charts_without_value). The common stage, every depth and dry drop a
// number from +0 up to below the marker, is told by the marks of their words, or'ed.
template <class R>
void rate_flexitrays(RatedTray<R>& t, const StageLoad<R>& s, StageGeometry<R>& geo, TrayRating<R>& out,
                     channel::ENGCTL& ctl) {
  rate_valves<R, FLXRT<R>>(t, s, geo, out, ctl);
  const auto mark = [](const R& x) KOLM_INLINE_LAMBDA {
    return numeric::at_or_beyond_marker_or_signed_mark(std::bit_cast<std::uint64_t>(numeric::value(x)));
  };
  std::uint64_t marks = 0;
  for (std::size_t p = 0; p < static_cast<std::size_t>(pass_cells(t.npass)); ++p)
    marks |= mark(out.head[p]) | mark(out.dp_dry[p]);
  if ((marks >> 63) != 0) [[unlikely]]
    charts_without_value(t, s, out, ctl);
}

// ---- the table --------------------------------------------------------------------------------

// Flooding methods of a rating section of cap, sieve and Ballast trays and of a sizing section of
// cap and sieve trays; the Flexitray methods; valve types.
constexpr std::int64_t kRatingMethods[] = {KOLM_FLOOD_FAIR,         KOLM_FLOOD_GLITSCH, KOLM_FLOOD_USER,
                                           KOLM_FLOOD_GLITSCH6,     KOLM_FLOOD_KISTER_HAAS, KOLM_FLOOD_FAIR72,
                                           KOLM_FLOOD_SDO72};
constexpr std::int64_t kSizingMethods[] = {KOLM_FLOOD_FAIR, 2, 3, KOLM_FLOOD_GLITSCH, KOLM_FLOOD_USER,
                                           KOLM_FLOOD_KISTER_HAAS, KOLM_FLOOD_FAIR72, KOLM_FLOOD_SDO72};
constexpr std::int64_t kFlexitrayMethods[] = {KOLM_FLOOD_BULLETIN_960, KOLM_FLOOD_BULLETIN_960_1};
constexpr std::int64_t kBallastValves[] = {KOLM_VALVE_V1, KOLM_VALVE_V4};
constexpr std::int64_t kFlexitrayValves[] = {KOLM_VALVE_A14, KOLM_VALVE_A16, KOLM_VALVE_T14, KOLM_VALVE_T16,
                                             KOLM_VALVE_A18, KOLM_VALVE_T18, KOLM_VALVE_K8,  KOLM_VALVE_S,
                                             KOLM_VALVE_AO,  KOLM_VALVE_TO};
constexpr std::int64_t kFlexitrayBulletin960_1Valves[] = {KOLM_VALVE_S, KOLM_VALVE_AO, KOLM_VALVE_TO};
constexpr std::int64_t kFloatValves[] = {KOLM_VALVE_BDP, KOLM_VALVE_BDH};

constexpr AcceptedMethods kNone{{}, true};
constexpr std::span<const std::int64_t> kNoValves{};

// code, name, rating routine, rating methods, sizing methods, valve types, default valve, valve
// types of Bulletin 960-1 only, downcomer flood from the capacity ratio
// clang-format off
template <class R>
constexpr std::array<TrayType<R>, 5> kTrayTypes{{
    {KOLM_TRAY_CAPS,    "CAPS",    rate_caps<R>,                {kRatingMethods, false},    {kSizingMethods, false},    kNoValves,        IMISS,          kNoValves,                     true},
    {KOLM_TRAY_SIEVE,   "SIEVE",   rate_sieve<R>,               {kRatingMethods, false},    {kSizingMethods, false},    kNoValves,        IMISS,          kNoValves,                     true},
    {KOLM_TRAY_BALLAST, "BALLAST", rate_valves<R, BALRT<R>>,    {kRatingMethods, false},    kNone,                      kBallastValves,   KOLM_VALVE_V1,  kNoValves,                     false},
    {KOLM_TRAY_FLEXI,   "FLEXI",   rate_flexitrays<R>,          {kFlexitrayMethods, true},  {kFlexitrayMethods, false}, kFlexitrayValves, KOLM_VALVE_A14, kFlexitrayBulletin960_1Valves, false},
    {KOLM_TRAY_FLOAT,   "FLOAT",   rate_valves<R, FLTRT<R>>,    kNone,                      kNone,                      kFloatValves,     KOLM_VALVE_BDP, kNoValves,                     false},
}};
// clang-format on

}  // namespace

template <class R>
std::span<const TrayType<R>> tray_types() {
  return kTrayTypes<R>;
}

template <class R>
const TrayType<R>* tray_type(std::int64_t code) {
  for (const TrayType<R>& t : kTrayTypes<R>)
    if (t.code == code) return &t;
  return nullptr;
}

template <class R>
TrayRater<R> tray_rater(std::int64_t code) {
  const TrayType<R>* t = tray_type<R>(code);
  return t != nullptr ? t->rate : tray_type<R>(KOLM_TRAY_CAPS)->rate;
}

bool valve_tray_type(std::int64_t code) {
  const TrayType<double>* t = tray_type<double>(code);
  return t != nullptr && !t->valve_types.empty();
}

bool listed(std::span<const std::int64_t> codes, std::int64_t code) {
  for (const std::int64_t c : codes)
    if (c == code) return true;
  return false;
}

KOLM_INSTANTIATE_ROUTINES(tray_types, tray_type, tray_rater)

}  // namespace kolm::trays
