// The tray rating driver over the stages of a section.
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "channel/entry_arguments.h"
#include "channel/unrated_stage.h"
#include "kolm/tray_rating.h"
#include "numeric/instantiate.h"
#include "numeric/no_value.h"
#include "numeric/real.h"
#include "trays/circle_geometry.h"
#include "trays/finite_results.h"
#include "trays/system_limit.h"
#include "trays/tray_defaults.h"
#include "trays/tray_drivers.h"
#include "trays/tray_messages.h"
#include "trays/tray_missing_inputs.h"
#include "trays/tray_stage_results.h"
#include "trays/tray_types.h"
#include "trays/flooding_methods.h"

namespace kolm::trays {

using numeric::Dual;
using numeric::formed_without_value;
using numeric::IMISS;
using numeric::kmax;
using numeric::missing;
using numeric::RMISS;
using numeric::value;

void say_stages_refused(std::string_view no_stage, std::int64_t npass, std::int64_t first, std::int64_t last,
                        std::int64_t nstg, const channel::ENGCTL& ctl) {
  // (a number right-aligned in its column of width places where it leaves a blank before it, else
  // in full after a blank, so that no two numbers run together; the marker and above MISSING)
  const auto field = [](std::int64_t n, int width) {
    if (n >= IMISS) return std::string(" MISSING");
    std::string digits = std::to_string(n);
    const auto w = static_cast<std::size_t>(width);
    return digits.size() < w ? std::string(w - digits.size(), ' ') + digits : " " + digits;
  };
  std::string line(no_stage);
  line += ", PASSES" + field(npass, 4) + " STAGES" + field(first, 6) + field(last, 6) + " OF" + field(nstg, 6);
  if (line.size() > static_cast<std::size_t>(channel::kLineLength)) [[unlikely]] {
    // Numbers too wide for one line: the line names what refuses the call, the pass count outside
    // 1 to 4 and the stages outside the column.
    line = no_stage;
    if (npass < 1 || npass > 4) line += npass >= IMISS ? ", PASSES MISSING" : ", PASSES OUT OF RANGE";
    if (!stages_in_column(first, last, nstg)) line += ", STAGES OUT OF RANGE";
  }
  channel::msg_to_his(diag_handle(ctl), {std::string_view(line)});
}

namespace {

// The history line of stage i (1-based k = i + 1) not rated for a diameter no correlation can use:
// missing, not above zero or not finite, the tray dimension defaults formed from it (" TRAY RATING:
// STAGE     1 NOT RATED, DIAM MISSING" where the host gave none, else "... DIAM OUT OF RANGE").
// Every other input of the stage the intake takes in (trays/tray_missing_inputs.h): a flow,
// property or the tray spacing missing or refused leaves missing what is formed from it.
void report_unusable_diameter(const channel::ENGCTL& ctl, std::int64_t i, std::string_view condition) {
  channel::report_unrated_stage(diag_handle(ctl), " TRAY RATING", i + 1, "DIAM", "NOT RATED", condition);
}

// ---- missing inputs ------------------------------------------------------------------------------

// What the rating makes of each real input that is missing (trays/tray_missing_inputs.h), in the
// order of the entry's table. Sieve trays (type 2) read the hole area, hole diameter and deck
// thickness; the valve trays (types 3 to 5) the fraction of downcomer backup, and the Ballast and
// Float Valve ratings complete a missing deck thickness (the deck code of the thinnest gauge, the
// Float Valve's 3 mm); every
// rating the aeration multiplier (the Flexitray rating on the effective liquid depth of its depth
// charts, by either bulletin). The valve thickness (the Ballast rating) and the skirt height (the
// bubble-cap rating, type 1 and every code not routed elsewhere) are read only through their
// codes, which a missing one has: the thickest gauge's, 6, and the skirt class of 1.5 in, 3.
template <class Args>
MissingInput for_sieve(const Args& a) {
  return *a.ITRAY == 2 ? MissingInput::Missing : MissingInput::Unread;
}
template <class Args>
MissingInput for_valves(const Args& a) {
  return valve_tray_type(*a.ITRAY) ? MissingInput::Missing : MissingInput::Unread;
}
// The deck thickness: the sieve rating has no default for it; the Ballast rating reads its deck
// code, the Float Valve rating completes it (3 mm); no other rating reads it. The valve thickness
// (its code), the valve lift and the valve density (the count per active area of a pass without a
// count) are read by the valve trays that have them; the cap diameter, spacing and skirt height by
// the cap rating (every tray code not routed elsewhere), the cap diameter also by the dimension
// defaults of cap trays; a rating that does not read them leaves them as given.
template <class Args>
MissingInput deck_thickness(const Args& a) {
  const std::int64_t t = *a.ITRAY;
  return t == 2 ? MissingInput::Missing : (t == 3 || t == 5 ? MissingInput::Default : MissingInput::Unread);
}
MissingInput read_default(bool read) { return read ? MissingInput::Default : MissingInput::Unread; }
template <class Args>
MissingInput for_ballast(const Args& a) {
  return read_default(*a.ITRAY == 3);
}
template <class Args>
MissingInput for_float_valves(const Args& a) {
  return read_default(*a.ITRAY == 5);
}
template <class Args>
MissingInput for_valve_count(const Args& a) {
  return read_default(valve_tray_type(*a.ITRAY));
}
bool cap_tray(std::int64_t itray) { return itray < 2 || itray > 5; }
template <class Args>
MissingInput for_cap_defaults(const Args& a) {
  return read_default(cap_tray(*a.ITRAY));
}
template <class Args>
MissingInput for_cap_rating(const Args& a) {
  return read_default(cap_tray(*a.ITRAY) && !user_flooding(*a.IFLMETH) && !bulletin_flooding(*a.IFLMETH));
}
// The per-stage values only the host's rating routine takes (flooding method 5 on a tray that is
// not a valve tray); no other call reads them.
template <class Args>
MissingInput for_host(const Args& a) {
  return user_flooding(*a.IFLMETH) && !valve_tray_type(*a.ITRAY) ? MissingInput::Unread : MissingInput::Unused;
}

// The cells of a per-pass or per-downcomer input the rating reads: the weir heights and
// clearances of the tray's passes; the top widths of its downcomers by kind (one pass: the
// downcomer; two: side and centre; three: side and off-centre; four: side, centre and off-centre),
// the bottom widths of its passes (the conversion to millimetres tells a sloped downcomer by each,
// and completes its straight height); the straight height of a sloped downcomer (a bottom width given that differs from
// the top width, a missing top width taking a fraction of the diameter), the spacing less the
// clearance standing for a vertical one's; the off-centre position of three and four passes.
int downcomer_kinds(std::int64_t npass) { return npass == 1 ? 1 : (npass == 2 || npass == 3 ? 2 : 3); }
template <class Args>
bool pass_cell(const Args& a, std::size_t cell) {
  return static_cast<int>(cell) < pass_cells(*a.NPASS);
}
template <class Args>
bool downcomer_cell(const Args& a, std::size_t cell) {
  return static_cast<int>(cell) < downcomer_kinds(*a.NPASS);
}
template <class Args>
bool sloped_downcomer_cell(const Args& a, std::size_t cell) {
  const auto k = static_cast<std::int64_t>(cell);
  const double bottom = a.DCBOTW.value(k);
  // (a bottom width out of range is taken as a missing one: a vertical downcomer)
  return downcomer_cell(a, cell) && bottom >= 0.0 && bottom < RMISS && bottom != a.DCTOPW.value(k);
}
template <class Args>
bool off_centre_position(const Args& a, std::size_t) {
  return off_centre_layout(*a.NPASS);
}

template <class R>
constexpr auto rating_inputs() {
  using A = TrayRatingArgs<R>;
  constexpr auto D = MissingInput::Default, U = MissingInput::Unread, M = MissingInput::Missing;
  using Row = MissingInputRow<A>;
  // (what a value of each is refused for, 0 of a divisor among them, is its row of the class
  // table's: channel/entry_classes.h)
  return MissingInputTable(std::to_array<Row>({
      // Every stage NOT RATED; the layout defaults formed from it missing.
      {"DIAM", &A::DIAM, false, MissingInput::Refused},
      {"TSPACE", &A::TSPACE, false, M},
      {"HWEIR", &A::HWEIR, false, D, pass_cell<A>},            // the tray-dimension defaults
      {"DCCLR", &A::DCCLR, false, D, pass_cell<A>},            // from the weir height
      {"DCTOPW", &A::DCTOPW, false, D, downcomer_cell<A>},     // fractions of the diameter
      {"DCBOTW", &A::DCBOTW, false, D, pass_cell<A>},          // the top width
      {"DCSTRH", &A::DCSTRH, false, D, sloped_downcomer_cell<A>},  // 0 for a sloped downcomer
      {"DECKT", &A::DECKT, false, deck_thickness<A>},
      {"VALVET", &A::VALVET, false, default_where(for_ballast<A>)},        // the thickness code 6
      {"VDENS", &A::VDENS, false, default_where(for_valve_count<A>)},      // 13 valves per ft2
      {"VLIFT", &A::VLIFT, false, default_where(for_float_valves<A>)},     // 0
      {"HOLEAR", &A::HOLEAR, false, for_sieve<A>},
      {"HOLED", &A::HOLED, false, for_sieve<A>},
      {"CAPD", &A::CAPD, false, default_where(for_cap_defaults<A>)},       // by the diameter
      {"CAPSP", &A::CAPSP, false, default_where(for_cap_rating<A>)},       // a quarter of the cap diameter
      {"SKIRT", &A::SKIRT, false, default_where(for_cap_rating<A>)},       // the skirt class 3
      {"OVDES", &A::OVDES, false, M},
      {"FOAM", &A::FOAM, false, M},
      {"EFFOV", &A::EFFOV, false, M},
      {"WL", &A::WL, true, M},
      {"WV", &A::WV, true, M},
      {"QLIQ", &A::QLIQ, true, M},  // the system limit and the host's routine
      {"QVAP", &A::QVAP, true, M},
      {"RHOL", &A::RHOL, true, M},
      {"RHOV", &A::RHOV, true, M},
      {"VISL", &A::VISL, true, M},
      {"VISV", &A::VISV, true, for_host<A>},  // the host's routine only
      {"SIGMA", &A::SIGMA, true, M},
      {"FLOWPAR", &A::FLOWPAR, true, for_host<A>},
      {"QRV", &A::QRV, true, for_host<A>},
      {"OFCWALL", &A::OFCWALL, false, D, off_centre_position<A>},  // the balanced position
      {"PRES", &A::PRES, true, for_host<A>},
      {"RUSR", &A::RUSR, false, U},
      {"WML", &A::WML, true, for_host<A>},
      {"WMV", &A::WMV, true, for_host<A>},
      {"FLOODLIM", &A::FLOODLIM, false, MissingInput::Unused},  // not read (may be null)
      {"FADCBK", &A::FADCBK, false, for_valves<A>},
      {"AERMUL", &A::AERMUL, false, M},
  }), KOLM_REAL_INPUTS(TRAYRT), channel::entry_classes("QVKOLM_TRAYRT"));
}
template <class R>
constexpr auto kRatingInputs = rating_inputs<R>();

// ---- codes the driver derives from the hardware ------------------------------------------------

// Valve class handed to the valve rating methods, by valve type 1 to 14 (V-1, V-4, A-14, A-16,
// T-14, T-16, A-18, T-18, K-8, BDP, BDH, S, AO, TO); flooding method 7 has a table of its own.
constexpr std::array<std::int64_t, 14> kValveClass = {1, 2, 1, 1, 2, 2, 3, 3, 4, 1, 2, 0, 0, 0};
constexpr std::array<std::int64_t, 14> kValveClassMethod7 = {1, 2, 1, 1, 2, 2, 1, 2, 4, 1, 2, 13, 14, 15};

std::int64_t valve_class(std::int64_t itray, std::int64_t ivtype, std::int64_t method) {
  if (!valve_tray_type(itray) || ivtype < 1 || ivtype > 14) return 0;
  const auto& table = method == KOLM_FLOOD_BULLETIN_960_1 ? kValveClassMethod7 : kValveClass;
  return table[static_cast<std::size_t>(ivtype - 1)];
}

// Valve-thickness code: the gauge within 1e-4 m, else the next thinner one above which it lies.
std::int64_t valve_thickness_code(double t) {
  constexpr std::array<double, 6> kGauge = {0.0009398, 0.00127, 0.001524, 0.0018796, 0.0026416, 0.0034036};
  for (std::size_t i = 0; i < kGauge.size(); ++i)
    if (numeric::abs(t - kGauge[i]) <= 1e-4) return static_cast<std::int64_t>(i) + 1;
  for (std::size_t i = kGauge.size() - 1; i > 0; --i)
    if (t > kGauge[i - 1]) return static_cast<std::int64_t>(i) + 1;
  return 0;
}

std::int64_t deck_code(double t) {
  if (numeric::abs(t - 0.00635) <= 1e-4) return 4;
  if (numeric::abs(t - 0.0034036) <= 1e-4) return 3;
  if (numeric::abs(t - 0.0026416) <= 1e-4) return 2;
  return 1;
}

// The code of a rating call outside the rows its tray is rated by, which leaves what the rating
// forms from it without a value (empty where none is): a tray type other than 1 to 5 (rated as
// bubble caps, its dimensions defaulted as a sieve tray's, which give no cap); on a Flexitray a
// flooding method other than the bulletins' 6 and 7 (its valve class then of the other methods'
// table, which its charts do not hold) and a valve type without a valve class; on a Ballast tray a
// valve type of a class other than 1 (V-1) and 2 (V-4) and a valve material other than 1 to 9
// (the constants of its drop). (A float valve's class chooses between its two valves.)
// (code_tail: the line's tail for the code's value, MISSING for one of 99999999 or above)
std::string_view code_tail(std::int64_t code) { return code >= IMISS ? " MISSING" : " OUT OF RANGE"; }
std::string_view code_outside_rows(std::int64_t itray, std::int64_t ivtype, std::int64_t ivmat, std::int64_t method) {
  if (itray < 1 || itray > 5) return "ITRAY";
  if (itray == 4 && !bulletin_flooding(method)) return "IFLMETH";
  if (itray != 3 && itray != 4) return {};
  const std::int64_t vclass = valve_class(itray, ivtype, method);
  if (vclass == 0 || (itray == 3 && vclass > 2)) return "IVTYPE";
  if (itray == 3 && (ivmat < 1 || ivmat > 9)) return "IVMAT";
  return {};
}

// The results (rating_result bits) a code outside the rows its tray is rated by (code_outside_rows)
// chooses, at a stage the core rates: the drop, backups and downcomer volume are formed from the
// valve constants of the Ballast drop (IVTYPE, IVMAT) and from the Flexitray dry drop chart of the
// valve class (IVTYPE; IFLMETH, which chooses the class from the other methods' table), and the
// dry drop with them; a Flexitray's IFLMETH takes the depth charts of Bulletin 960-1 besides, the
// liquid head and tray volume formed from them; a tray type rated as bubble caps without a cap
// (ITRAY) has no cap drop, nor the downcomer flood and capacity ratio formed from its backup. Every
// other result of such a stage is formed as at a code of the rows.
constexpr std::uint32_t code_results(std::string_view code) {
  namespace rr = rating_result;
  constexpr std::uint32_t kDrop = rr::kDropTotal | rr::kDropDry | rr::kBackup | rr::kBackupPct | rr::kVolDc;
  if (code == "ITRAY") return kDrop | rr::kDcFlood | rr::kDcCapRatio;
  if (code == "IFLMETH") return kDrop | rr::kHead | rr::kVolTray;
  return kDrop;
}

// How a stage is rated: valve trays (valve: valve_tray_type) by the core; the others by the core,
// except flooding method 5 (the host's user routine) and methods 6 and 7 (no rating).
enum class StageRating { Core, User, None };

StageRating stage_rating(bool valve, std::int64_t method) {
  if (valve) return StageRating::Core;
  if (user_flooding(method)) return StageRating::User;
  if (bulletin_flooding(method)) return StageRating::None;
  return StageRating::Core;
}

// The per-stage results (stage_result bits) a stage rated as `how` gives: the core every result of
// the tray's passes (the liquid flow ratio only on valve trays, whose methods form a downcomer
// capacity ratio; the volumes and froth height but in call mode 1), the host's routine the flood,
// drop, backups and downcomer velocity of each pass and the stage drop.
std::uint32_t results_given(StageRating how, bool valve, std::int64_t npass, bool volumes) {
  namespace sr = stage_result;
  if (how == StageRating::None) return 0;
  const bool core = how == StageRating::Core;
  // (the panels of the tray's passes, below bit 24: six cells each)
  std::uint32_t given = sr::bit(sr::kDpAvg) | (sr::bit(sr::kPanelCells * pass_cells(npass)) - 1U);
  if (!core) {
    for (int p = 0; p < pass_cells(npass); ++p) given &= ~sr::panel_bit(p, 5);
    return given;
  }
  given |= sr::bit(sr::kDpDry) | sr::bit(sr::kHeadLiquid) | sr::bit(sr::kVapourRatio);
  if (valve) given |= sr::bit(sr::kLiquidRatio);
  if (volumes) given |= sr::bit(sr::kVolumeTray) | sr::bit(sr::kVolumeDowncomers) | sr::bit(sr::kFroth);
  return given;
}

// The layout the host's rating routine would be handed (its pass geometry, in values), and what
// makes it one that cannot exist.
template <class R>
[[gnu::cold, gnu::noinline]] LayoutFault host_layout(const RatedTray<R>& t, double ofcwall) {
  const auto values = [](const PassArray<R>& x) {
    PassArray<double> v{};
    for (std::size_t p = 0; p < 4; ++p) v[p] = value(x[p]);
    return v;
  };
  const double d = value(t.diam);
  PassGeometry<double> g;
  fill_pass_geometry<double>(values(t.wtop), values(t.wbot), t.hstraight, values(t.hweir), values(t.clearance), d,
                             KOLM_CALARE<double>(d, 0.0, 0.0), 0.0, 0.0, 1.0, value(t.tspace), t.nvalv,
                             value(t.vdens), ofcwall, g);
  pass_layout(t.npass, g);
  return layout_fault(t, g, valve_tray_type(t.itray));
}

// What a rating call knows of its stages beyond their results, kept out of the stage loop's
// registers: whether the tray's layout can exist (looked at, at the first stage that asks), and
// the account of the results a stage left missing.
template <class R>
class StageAccount {
 public:
  StageAccount(const TrayRatingArgs<R>& a, const channel::StageLines& lines, StageRating rating, bool valve)
      : a_(a),
        ctl_(*a.ENGCTL),
        lines_(lines),
        rating_(rating),
        npass_(*a.NPASS),
        volumes_(ctl_.CALLMODE != channel::kCallModeCreate),
        valve_(valve) {}

  // Whether a stage with usable inputs asks for a look (refuse): the tray's layout is yet to be
  // looked at, cannot exist, or its rating method rates none.
  bool asks() const { return !looked_ || refusing_; }

  // The look, for stage k (its load s): the layout looked at at the first stage that asks (formed
  // into the call's geometry for the core, ofcwall and the tray's width cells taking the
  // off-centre position; in values for the host's routine); where it cannot exist, the stage is
  // not rated, with its line. A cap or sieve tray by a method that rates none has its line too.
  // Returns whether the stage is not rated for its layout.
  [[gnu::cold, gnu::noinline]] bool refuse(std::int64_t k, RatedTray<R>& t, const StageLoad<R>& s, R& ofcwall,
                                          StageGeometry<R>& geometry) {
    if (!looked_) {
      looked_ = true;
      if (rating_ == StageRating::Core) fault_ = rated_layout(t, s, ofcwall, geometry);
      else if (rating_ == StageRating::User) fault_ = host_layout(t, value(ofcwall));
      refusing_ = fault_.any() || rating_ == StageRating::None;
    }
    if (rating_ == StageRating::None) {
      // (a tray type outside 1 to 5 is rated as bubble caps, which no bulletin's method rates)
      channel::report_unrated_stage(diag_handle(ctl_), " TRAY RATING", k, code() == "ITRAY" ? "ITRAY" : "IFLMETH",
                                    "NOT RATED");
      return false;
    }
    if (!fault_.any()) return false;
    channel::report_unrated_stage(diag_handle(ctl_), " TRAY RATING", k, fault_.what, "NOT RATED", fault_.suffix);
    return true;
  }

  // The account of stage k (row i, n passes) that was not rated or wrote a result missing for a
  // cause of its own (o: its written panel values and stage drop; said: the rating results,
  // rating_result bits, a line of a condition of its rating names): where a result it gives is
  // missing that no line explains, one line names the first (" TRAY RATING: STAGE     3 RATED,
  // DCBACKA WITHOUT A VALUE"). A result formed from an input without a value is not missing here:
  // it carries the NaN that marks it, which the input's line explains, whichever stage it names.
  // A rated stage of a tray with a code outside its rows (code_outside_rows) that left a result
  // the code chooses missing (code_results) names the code, once for the call (" TRAY RATING:
  // IVTYPE OUT OF RANGE"): the line explains those results at every stage. A result the code does
  // not choose keeps the line of its own cause.
  [[gnu::cold, gnu::noinline]] void stage(std::int64_t k, std::int64_t i, int n, const StageOutputs& o,
                                         std::uint32_t said, bool unrated) {
    if (unrated || lines_.named(k)) {
      explained_ = ~0U;
      return;
    }
    const std::uint32_t by_lines = stage_results_of(said, n);
    const std::uint32_t given = results_given(rating_, valve_, npass_, volumes_);
    std::uint32_t lost = lost_results(i, n, o) & given;
    if (const std::string_view c = code(); !c.empty()) {
      const std::uint32_t by_code = stage_results_of(rating_ == StageRating::Core ? code_results(c) : 0U, n);
      if ((lost & by_code) != 0) {
        say_code(c);
        explained_ |= by_code;
      }
      lost &= ~by_code;
    }
    lost &= ~by_lines;
    if (lost == 0) {
      explained_ |= by_lines;
      return;
    }
    // (the line names one result: it leaves the stage's other results to the lines that explain
    // them, the end screen's among them)
    channel::report_stage_condition(diag_handle(ctl_), " TRAY RATING", k,
                                    stage_result::kNames[static_cast<std::size_t>(std::countr_zero(lost))], "RATED",
                                    " WITHOUT A VALUE");
    explained_ = ~0U;
  }

  // The per-stage results (stage_result bits) a line explained at some stage; all where a stage's
  // line explained all of its own.
  std::uint32_t explained() const { return explained_; }

 private:
  // The call's code outside its rows (code_outside_rows), looked at where a stage asks for it.
  std::string_view code() const { return code_outside_rows(*a_.ITRAY, *a_.IVTYPE, *a_.IVMAT, *a_.IFLMETH); }

  // The line of the call's code c, once for the call.
  void say_code(std::string_view c) {
    if (code_said_) return;
    const std::int64_t value = c == "ITRAY"    ? *a_.ITRAY
                               : c == "IVTYPE" ? *a_.IVTYPE
                               : c == "IVMAT"  ? *a_.IVMAT
                                               : *a_.IFLMETH;
    HistoryMessage m;
    m.line().text(" TRAY RATING: ").text(c).text(code_tail(value));
    m.send(diag_handle(ctl_));
    code_said_ = true;
  }

  // The results (stage_result bits) stage row i wrote missing.
  std::uint32_t lost_results(std::int64_t i, int n, const StageOutputs& o) const {
    namespace sr = stage_result;
    std::uint32_t bits = 0;
    for (int p = 0; p < n; ++p)
      for (int cell = 0; cell < sr::kPanelCells; ++cell)
        if (o.panel[static_cast<std::size_t>(p)][static_cast<std::size_t>(cell)] == RMISS) bits |= sr::panel_bit(p, cell);
    std::array<std::pair<const RealCells<R>*, int>, 8> cells = {{{&a_.DPAVG, sr::kDpAvg},
                                                               {&a_.DPDRY, sr::kDpDry},
                                                               {&a_.HLIQ, sr::kHeadLiquid},
                                                               {&a_.VFLRAT, sr::kVapourRatio},
                                                               {&a_.LFLRAT, sr::kLiquidRatio},
                                                               {&a_.VOLTRAY, sr::kVolumeTray},
                                                               {&a_.VOLDC, sr::kVolumeDowncomers},
                                                               {&a_.HFROTH, sr::kFroth}}};
    for (const auto& [cell, bit] : cells)
      if ((bit < sr::kVolumeTray || volumes_) && cell->value(i) == RMISS) bits |= sr::bit(bit);
    return bits;
  }

  const TrayRatingArgs<R>& a_;
  const channel::ENGCTL& ctl_;
  const channel::StageLines& lines_;
  StageRating rating_;
  std::int64_t npass_;
  bool volumes_;           // the volumes and froth height written (not in call mode 1)
  bool valve_;             // a valve tray (valve_tray_type)
  bool code_said_ = false;  // the line of the call's code outside its rows written
  bool looked_ = false, refusing_ = false;
  LayoutFault fault_;
  std::uint32_t explained_ = 0;
};

// The user rating of one stage: KOLM_TRAYXU with values; its results are constants to the twin.
template <class R>
void rate_by_user(const TrayRatingArgs<R>& a, const RatedTray<R>& t, std::int64_t k, const R& ml, const R& mg,
                  double fl, double fg, const R& rhol, const R& rhov, double acol, R& ofcwall, TrayRating<R>& out) {
  const std::size_t i = static_cast<std::size_t>(k - 1);
  const std::int64_t mode = 2;
  // The routine receives the marker for a value formed from a missing input (trays/tray_missing_inputs.h).
  const double vml = host_value(value(ml)), vmg = host_value(value(mg)), vrhol = host_value(value(rhol)),
               vrhov = host_value(value(rhov));
  const auto stage = static_cast<std::int64_t>(i);
  const double sigma = host_value(a.SIGMA.value(stage)), visl = host_value(a.VISL.value(stage));
  const double lload_a = host_value(fl / acol * numeric::sqrt(value(rhov)));
  const double lload = host_value(fl * numeric::sqrt(value(rhov)));
  const double vfl = host_value(fl), vfg = host_value(fg);
  const double diam = a.DIAM.value(), tspace = host_value(a.TSPACE.value());
  double passcell = 0.0;
  std::array<double, 60> geo{};
  std::array<double, 4> hweir{}, dctopw{}, dcbotw{}, dcclr{}, dcstrh{}, wtop{}, wbot{}, hwmm{}, clrmm{};
  for (int p = 0; p < 4; ++p) {
    hweir[p] = host_value(a.HWEIR.value(p));
    dctopw[p] = host_value(a.DCTOPW.value(p));
    dcbotw[p] = host_value(a.DCBOTW.value(p));
    dcclr[p] = host_value(a.DCCLR.value(p));
    dcstrh[p] = host_value(a.DCSTRH.value(p));
    wtop[p] = host_value(value(t.wtop[p]));
    wbot[p] = host_value(value(t.wbot[p]));
    hwmm[p] = host_value(value(t.hweir[p]));
    clrmm[p] = host_value(value(t.clearance[p]));
  }
  std::array<double, 4> flood{}, dctopa{}, dcbota{}, dp{}, dcvel{}, dcb{}, bts{}, wl{};
  const double ofc_in = host_value(value(ofcwall));
  double ofc = ofc_in;
  const double diam_mm = value(t.diam), zero = 0.0, vdens = host_value(value(t.vdens));
  const double holed = host_value(a.HOLED.value()), holear = host_value(a.HOLEAR.value()),
               deckt = host_value(a.DECKT.value()), capd = host_value(a.CAPD.value()),
               capsp = host_value(a.CAPSP.value()),
               skirt = host_value(a.SKIRT.value()), effov = host_value(a.EFFOV.value());
  const double qrv = a.QRV.value(static_cast<std::int64_t>(i)), fp = a.FLOWPAR.value(static_cast<std::int64_t>(i));
  const double foam = host_value(a.FOAM.value());
  KOLM_TRAYXU(&mode, &k, &vml, &vmg, &vfl, &vfg, &vrhol, &vrhov, &sigma, &fp, &qrv, &foam, a.NPASS, &tspace,
              flood.data(), &diam, &passcell, geo.data(), a.NIUSR, a.IUSR, a.NRUSR, a.RUSR.x, a.PRES.x + i, a.WML.x + i,
              a.WMV.x + i, &visl, a.VISV.x + i, &lload_a, &lload, a.ITRAY, hweir.data(), dctopw.data(),
              dcbotw.data(), dctopa.data(), dcbota.data(), dcclr.data(), dcstrh.data(), t.ncaps.data(), t.nrows.data(),
              &ofc, &holed, &holear, &deckt, &capd, &capsp, &skirt, &effov, wtop.data(), wbot.data(),
              t.hstraight.data(), hwmm.data(), clrmm.data(), &diam_mm, &acol, &zero, &zero, &zero, dp.data(),
              dcvel.data(), dcb.data(), bts.data(), wl.data(), t.nvalv.data(), &vdens, a.ENGCTL);
  if (ofc != ofc_in) ofcwall = R(ofc);
  for (int p = 0; p < 4; ++p) {
    out.flood[p] = flood[p];
    out.dp_total[p] = dp[p];
    out.dc_velocity[p] = dcvel[p];
    out.backup[p] = dcb[p];
    out.backup_pct[p] = bts[p];
    out.weir_load[p] = wl[p];
  }
}


// The pass (0 to 3) whose panel argument m is (kPanels), -1 for any other argument.
template <class R>
constexpr int panel_pass(RealCells<R> TrayRatingArgs<R>::*m) {
  for (int p = 0; p < 4; ++p)
    for (const auto c : kPanels<R>[static_cast<std::size_t>(p)])
      if (c == m) return p;
  return -1;
}

// What the screen of a rating call's results needs to know of the call: whether it rated its
// stages and wrote the backup at the largest backup ratio.
struct SectionRated {
  bool rated, backup_written;
};

// The section results left missing where stages were rated that no line of the call explains: one
// line each (" TRAY RATING: DPSEC WITHOUT A VALUE": the stage drops each beyond the marker).
// explained: the per-stage results (stage_result bits) a line explained at some stage, all where a
// stage's line explained all of its own; each section result is explained by a line of the results
// it is formed from.
template <class R>
[[gnu::cold, gnu::noinline]] void say_section_lost(const TrayRatingArgs<R>& a, bool backup_written,
                                                   std::uint32_t explained, const channel::StageLines& lines) {
  namespace sr = stage_result;
  std::uint32_t floods = 0, backups = 0, velocities = 0, ratios = 0;
  for (int p = 0; p < 4; ++p) {
    floods |= sr::panel_bit(p, 0);
    backups |= sr::panel_bit(p, 2) | sr::panel_bit(p, 3);
    velocities |= sr::panel_bit(p, 4);
    ratios |= sr::panel_bit(p, 5);
  }
  const bool valves = *a.ITRAY > 2;
  std::vector<channel::ScreenedWord> words;
  const auto word = [&](std::string_view name, const RealCells<R>& c, std::uint32_t from) {
    if (c.value(0) == RMISS && (explained & from) == 0) words.push_back({name, 0, false});
  };
  word("FLOODMX", a.FLOODMX, floods);
  word("DPSEC", a.DPSEC, sr::bit(sr::kDpAvg));
  if (backup_written) word("BTSBKMX", a.BTSBKMX, backups);
  word("BTSMX", a.BTSMX, backups);
  word("DCVELMX", a.DCVELMX, valves ? ratios | velocities : velocities);
  if (valves) word("DCVRMX", a.DCVRMX, ratios);
  word("WLMAX", a.WLMAX, ~0U);
  word("TRXRES", a.TRXRES, ~0U);
  if (!words.empty()) channel::report_screened_words(diag_handle(*a.ENGCTL), " TRAY RATING", "RATED", lines, words);
}

// The floods of a rated stage k (n pass cells) that came out below 0, -0 among them (a vapour load,
// or none, over a capacity factor below 0: at a tray spacing of 1e-200 m the Glitsch capacity
// factor is -inf): each pass's flood and capacity ratio missing; where there is one, the stage's
// line and the results it explains (r.said).
template <class R>
[[gnu::cold, gnu::noinline]] void floods_below_zero(TrayRating<R>& r, int n, std::int64_t itray, std::int64_t k,
                                                   const channel::ENGCTL& ctl) {
  bool below = false;
  for (std::size_t p = 0; p < static_cast<std::size_t>(n); ++p) {
    const double f = value(r.flood[p]);
    if (std::signbit(f) && !std::isnan(f)) {
      r.flood[p] = RMISS;
      r.cap_ratio[p] = RMISS;
      below = true;
    }
  }
  if (!below) return;
  channel::report_stage_condition(diag_handle(ctl), " TRAY RATING", k, "FLOOD FIT", "RATED");
  // (the line says why the floods and the flow ratios formed from them are missing)
  namespace rr = rating_result;
  const TrayType<R>* type = tray_type<R>(itray);
  r.said |= rr::kFlood | rr::kCapRatio | (type == nullptr || type->dc_flood_from_capacity ? rr::kDcFlood : 0U);
}

// The class table's rows of the counts per pass: counts, refused below 0 (their sign bit, which
// take_in_counts reads in the common call).
constexpr std::array<channel::InputRow, 3> kCountRows = {channel::entry_row("QVKOLM_TRAYRT", "NCAPS"),
                                                          channel::entry_row("QVKOLM_TRAYRT", "NROWS"),
                                                          channel::entry_row("QVKOLM_TRAYRT", "NVALV")};
static_assert([] {
  for (const channel::InputRow& r : kCountRows)
    if (r.input_class != channel::InputClass::count || r.flow != channel::Flow::io ||
        !channel::refuses(r, std::int64_t{-1}) || channel::refuses(r, std::int64_t{0}) || channel::refuses(r, IMISS))
      return false;
  return true;
}());

// take_in_counts' refusal of the counts its class refuses (one of the caller's cells is below 0):
// each is taken in as a missing one, read or not, and so comes back; one line names each count so
// refused, whether the rating reads it (the counts of the tray it rates, and a pass's where the
// next pass's is missing, which the defaults copy forward) or not (a sieve tray's caps): the
// refusal is of the value the host handed in.
template <class R>
[[gnu::cold, gnu::noinline]] void refuse_counts(const TrayRatingArgs<R>& a, RatedTray<R>& t) {
  const std::array<PassArray<std::int64_t>*, 3> counts = {&t.ncaps, &t.nrows, &t.nvalv};
  for (std::size_t c = 0; c < counts.size(); ++c) {
    PassArray<std::int64_t>& x = *counts[c];
    bool any = false;
    for (std::int64_t& n : x) {
      if (!channel::refuses(kCountRows[c], n)) continue;
      any = true;
      n = IMISS;
    }
    if (any) {
      HistoryMessage m;
      m.line().text(" TRAY RATING: ").text(kCountRows[c].name).text(" OUT OF RANGE");
      m.send(diag_handle(*a.ENGCTL));
    }
  }
}

// The counts per pass, taken in from the caller's cells into the tray's: the caps and cap rows of
// the cap rating, the valves of a valve tray, each completed where it is missing (copied from the
// pass before, the caps counted by the cap layout, the valves formed from the valve density). A
// count its class refuses (below 0) that the rating reads has no meaning: it is refused, with one
// line for the call (" TRAY RATING: NCAPS OUT OF RANGE"), and taken in as a missing one, which the
// rating completes as it completes a missing count and hands back so. One it does not read is taken
// in as a missing one too, named by the same line, and comes back as the missing one does.
template <class R>
void take_in_counts(const TrayRatingArgs<R>& a, RatedTray<R>& t) {
  std::uint64_t signs = 0;
  for (int p = 0; p < 4; ++p) {
    t.ncaps[p] = a.NCAPS[p];
    t.nrows[p] = a.NROWS[p];
    t.nvalv[p] = a.NVALV[p];
    signs |= static_cast<std::uint64_t>(t.ncaps[p] | t.nrows[p] | t.nvalv[p]);
  }
  if ((signs >> 63) != 0) [[unlikely]]
    refuse_counts(a, t);
}

// The counts per pass the rating completed, handed back into the caller's cells (a refused one as
// the missing one comes back).
void hand_back_counts(const PassArray<std::int64_t>& counts, std::int64_t* caller) {
  for (int p = 0; p < 4; ++p) caller[p] = counts[p];
}

// The per-pass results of a stage not rated for a diameter without a value (d, the NaN that
// marks it), every one formed from it (n pass cells): each d. The capacity ratios, which enter no
// maximum, stay missing.
template <class R>
[[gnu::cold, gnu::noinline]] void formed_from_diameter(TrayRating<R>& r, int n, double d) {
  for (PassArray<R>* x :
       {&r.flood, &r.dp_total, &r.dp_dry, &r.head, &r.dc_velocity, &r.dc_flood, &r.backup, &r.backup_pct})
    for (int p = 0; p < n; ++p) (*x)[static_cast<std::size_t>(p)] = R(d);
  for (int p = 0; p < n; ++p) r.weir_load[static_cast<std::size_t>(p)] = d;
  r.vol_tray = R(d);
  r.vol_dc = R(d);
  r.froth = R(d);
}

// Stages first .. last of the column, none rated for a pass count outside 1 to 4 (missing among
// them): what a rating writes at each stage whatever its pass count is formed from the pass
// count, and is missing, without derivative, as at a stage not rated for its diameter: the
// pass-1 panel, the stage drop, dry drop and liquid head, the flow ratios and, but in call mode
// 1, the volumes and froth height. The panels of passes 2 to 4, which only a tray of that many
// passes writes, stay as the host gave them. The line of the refused count explains them.
template <class R>
[[gnu::cold, gnu::noinline]] void no_pass_count(const TrayRatingArgs<R>& a, std::int64_t first, std::int64_t last) {
  const bool volumes = a.ENGCTL->CALLMODE != channel::kCallModeCreate;
  for (std::int64_t i = first - 1; i < last; ++i) {
    for (const auto cell : kPanels<R>[0]) (a.*cell).set_constant(i, RMISS);
    for (const RealCells<R>* cell : {&a.DPAVG, &a.DPDRY, &a.HLIQ, &a.VFLRAT, &a.LFLRAT}) cell->set_constant(i, RMISS);
    if (volumes)
      for (const RealCells<R>* cell : {&a.VOLTRAY, &a.VOLDC, &a.HFROTH}) cell->set_constant(i, RMISS);
  }
}

// The rating of the section, every result written, none screened. lines: the stage lines of the
// call; diam_condition: what the lines of a diameter no stage can be rated at say of it (" MISSING"
// where the host gave none, else " OUT OF RANGE").
template <class R>
[[gnu::noinline]] SectionRated rate_section(const TrayRatingArgs<R>& a, const channel::StageLines& lines,
                                            std::string_view diam_condition) {
  channel::ENGCTL& ctl = *a.ENGCTL;
  const std::int64_t nstg = *a.NSTG, first = *a.ISTART, last = *a.IEND;
  const std::int64_t itray = *a.ITRAY, npass = *a.NPASS, method = *a.IFLMETH;

  // 1. Level and maxima.
  RatedTray<R> t;
  t.itray = itray;
  t.npass = npass;
  t.method = method;
  t.level = channel::object_diag_level(ctl.DIAGOBJ);
  t.section = *a.NSECT;
  SectionMaxima mx;

  // 2. Dimension defaults, written into the caller's arguments.
  R diam = a.DIAM.get();
  double capd = a.CAPD.value();
  PassArray<R> hweir = unset_pass_cells<R>(), dcclr = unset_pass_cells<R>(), dctopw = unset_pass_cells<R>(),
               dcbotw = unset_pass_cells<R>();
  for (int p = 0; p < 4; ++p) {
    a.HWEIR.load(p, hweir[p]);
    a.DCCLR.load(p, dcclr[p]);
    a.DCTOPW.load(p, dctopw[p]);
    a.DCBOTW.load(p, dcbotw[p]);
  }
  take_in_counts(a, t);
  KOLM_TRAYDIMENSION_DEF<R>(itray, npass, diam, capd, hweir.data(), dcclr.data(), dctopw.data(), a.IEDGE,
                            t.ncaps.data(), t.nrows.data(), t.nvalv.data());
  hand_back_counts(t.nvalv, a.NVALV);
  // A downcomer narrower than any on the column, told from the widths as given (the bottom width
  // as the conversion below takes it).
  t.narrow = narrow_downcomer(npass, dctopw, dcbotw, diam);
  a.CAPD.set_value(capd);
  for (int p = 0; p < 4; ++p) {
    a.HWEIR.set(p, hweir[p]);
    a.DCCLR.set(p, dcclr[p]);
    a.DCTOPW.set(p, dctopw[p]);
  }

  // 3. Millimetres, off-centre position, valve lift in inches.
  t.diam = diam / 0.001;
  R ofcwall = a.OFCWALL.get();
  if (value(ofcwall) != RMISS) ofcwall = ofcwall / 0.001;
  // (a lift out of range is taken in as a missing one)
  t.lift = a.VLIFT.value() >= RMISS ? 0.0 : a.VLIFT.value() / 0.0254;

  // 4. The layout in millimetres.
  std::array<double, 4> dcstrh{};
  std::array<std::int64_t, 4> edge{};
  for (int p = 0; p < 4; ++p) dcstrh[p] = a.DCSTRH.value(p);
  const bool no_straight_height =
      KOLM_DC_XYZ<R>(npass, a.IEDGE, edge.data(), dctopw.data(), t.wtop.data(), dcbotw.data(), t.wbot.data(),
                     dcstrh.data(), t.hstraight.data(), dcclr.data(), t.clearance.data(), hweir.data(),
                     t.hweir.data(), a.TSPACE.get(), t.tspace);
  // The host's user routine reads the straight heights: one it has none for is said once.
  if (no_straight_height && stage_rating(valve_tray_type(itray), method) == StageRating::User) [[unlikely]] {
    HistoryMessage m;
    m.line().text(" TRAY RATING: ").text(kNoStraightHeight);
    m.send(diag_handle(ctl));
  }
  for (int p = 0; p < 4; ++p) a.DCSTRH.set_value(p, dcstrh[p]);
  t.edge = edge;

  // 5. Codes and the hardware.
  // (the codes of a thickness out of range are those of a missing one)
  t.thick_code = valve_thickness_code(numeric::compared(a.VALVET.value()));
  t.deck_code = deck_code(numeric::compared(a.DECKT.value()));
  // A missing deck thickness stays missing in millimetres, so that the valve methods' default applies.
  t.deck = a.DECKT.value() == RMISS ? RMISS : a.DECKT.value() / 0.001;
  t.valve_class = valve_class(itray, *a.IVTYPE, method);
  t.material = *a.IVMAT;
  t.capd = capd;
  t.capsp = a.CAPSP.value();
  t.skirt = a.SKIRT.value();
  t.holed = a.HOLED.value();
  t.holear = a.HOLEAR.get();
  t.vdens = a.VDENS.get();
  t.aermul = a.AERMUL.get();
  t.foam = a.FOAM.get();

  // A pass count outside 1 to 4 or stages outside the column would reach past the per-pass cells
  // or the stage arrays: no stage is rated. A stage of the column the pass count leaves unrated has
  // its results missing (no_pass_count).
  const bool rated = stages_in_range(" TRAY RATING: NO STAGE RATED", npass, first, last, nstg, ctl);
  if (!rated && first <= last && stages_in_column(first, last, nstg)) [[unlikely]]
    no_pass_count(a, first, last);

  // 6. The stages.
  const R ovdes = a.OVDES.get();
  const R effov = a.EFFOV.get();
  const R tspace = a.TSPACE.get();
  const int n = pass_cells(npass);
  const bool valve = valve_tray_type(itray);
  // How the tray's stages are rated; the account of their layout and of the results they leave.
  const StageRating rating = stage_rating(valve, method);
  StageAccount<R> account(a, lines, rating, valve);
  StageGeometry<R> geometry;
  // The stage records serve every stage. The cells of the tray's passes start missing and are
  // marked missing again at each stage a method does not write them all; nothing reads the cells
  // beyond (every per-pass loop runs over the tray's passes).
  TrayRating<R> r{typename TrayRating<R>::Unwritten{}};
  mark_rating_missing(r, n);
  r.weir_load.fill(RMISS);
  StageOutputs o;
  for (std::int64_t k = first; rated && k <= last; ++k) {
    const std::int64_t i = k - 1;
    // 6.1 Flows times the over-design factor; the volumetric flows as values. Each field is
    // formed from the caller's cells where they stand; a flow of -0 is +0 (x + 0.0).
    const StageLoad<R> s{.stage = k,
                         .vap = a.WV.leaf(i) * ovdes + 0.0,
                         .liq = a.WL.leaf(i) * ovdes + 0.0,
                         .rhov = a.RHOV[i],
                         .rhol = a.RHOL[i],
                         .visl = a.VISL[i],
                         .sigma = a.SIGMA.leaf(i) / 0.001};
    const double fl = a.QLIQ.value(i) * value(ovdes) + 0.0;
    const double fg = a.QVAP.value(i) * value(ovdes) + 0.0;
    const double acol = value(diam) * value(diam) / 1.27323955;
    // A stage whose traffic or hardware no correlation can use, or whose layout cannot exist, is
    // not rated: its results stay missing and one history line says why. So is a cap or sieve
    // tray by a Flexitray bulletin's method, which rates none.
    // (a diameter above 0 and below the marker is usable: the common stage calls no check)
    bool unrated = !numeric::positive_given(value(diam));
    if (unrated) [[unlikely]]
      report_unusable_diameter(ctl, i, diam_condition);
    if (!unrated && account.asks()) [[unlikely]]
      unrated = account.refuse(k, t, s, ofcwall, geometry);

    // 6.2 System limit: its ratio is a value only, so the limit is computed without derivatives.
    // A liquid load that leaves no system-limit velocity above 0 (the fit taken beyond its range)
    // gives no ratio, as one that is not finite: the stage enters no maximum, and one history
    // line names it.
    const double rl = value(s.rhol), rv = value(s.rhov);
    if (!unrated) {
      double vsl = 0.0;
      SYSLIMIT<double>(value(s.liq), value(s.vap), fl, fg, rl, rv, value(s.sigma), value(diam), ctl, vsl);
      const double ratio = (fg / acol) * numeric::sqrt(rv / kmax(0.05 * rl, rl - rv)) / vsl;
      if ((vsl > 0.0 && std::isfinite(ratio)) || formed_without_value(ratio)) [[likely]] {
        // (a ratio formed from an input without a value takes part as the marker)
        mx.system_limit(k, ratio);
      } else {
        // The fit gives no ratio.
        mx.system_asked = true;
        channel::report_stage_condition(diag_handle(ctl), " TRAY RATING", k, "SYSTEM LIMIT", "RATED");
      }
    } else if (std::isnan(value(diam))) [[unlikely]] {
      // A diameter without a value (missing or refused) leaves the stage not rated: its ratio is
      // formed from it and takes part as the marker.
      mx.system_limit(k, value(diam));
    }

    // 6.3 Rating; every result not rated stays missing. A valve-tray method writes every result
    // cell of the tray's passes, and the core their weir loads: nothing to mark before it.
    const StageRating how = unrated ? StageRating::None : rating;
    if (how != StageRating::Core || !valve) {
      mark_rating_missing(r, n);
      for (int p = 0; p < n; ++p) r.weir_load[static_cast<std::size_t>(p)] = RMISS;
      // Every result of a stage not rated for a diameter without a value is formed from it: each
      // carries its NaN, which a maximum compares as the marker and the section drop adds.
      if (unrated && std::isnan(value(diam))) [[unlikely]]
        formed_from_diameter(r, n, value(diam));
    }
    r.said = 0;
    switch (how) {
      case StageRating::Core:
        TRAYRTCORE(t, s, ofcwall, geometry, r, ctl);
        break;
      case StageRating::User:
        rate_by_user(a, t, k, s.liq, s.vap, fl, fg, s.rhol, s.rhov, acol, ofcwall, r);
        break;
      case StageRating::None:
        break;
    }

    // 6.4 - 6.6 Pass combination, per-stage outputs, maxima.
    combine_passes(npass, r);
    // A percent of flood below 0, or -0, is no flood (a capacity fit taken far outside its range, as
    // the Glitsch capacity factor for vapour above about 208 kg/m3 or at a vanishing tray spacing,
    // where a flood of -0 is a vapour load over a capacity of -inf): the pass's flood and capacity
    // ratio are missing, the stage enters no flooding maximum, and one history line names it
    // (floods_below_zero). The common stage is told by the sign bits of the floods, or'ed.
    std::uint64_t flood_signs = 0;
    for (std::size_t p = 0; p < static_cast<std::size_t>(n); ++p)
      flood_signs |= std::bit_cast<std::uint64_t>(value(r.flood[p]));
    if ((flood_signs >> 63) != 0) [[unlikely]]
      floods_below_zero(r, n, itray, k, ctl);
    // A liquid head, backup, liquid volume or froth height formed below 0 is no height (a valve
    // lift above the weir height and crest, a vapour as dense as the liquid or denser): it and
    // what is formed from it are missing, and one history line names the stage.
    if (const std::uint32_t below = heights_below_zero(r, n); below != 0) [[unlikely]] {
      channel::report_stage_condition(diag_handle(ctl), " TRAY RATING", k,
                                      (below & rating_result::kHead) != 0 ? "LIQUID HEAD" : "BACKUP", "RATED",
                                      " BELOW 0");
      r.said |= below;
    }
    // The stage drop takes the static head where the caller asks for it.
    stage_outputs(npass, r, s.rhol, s.rhov, effov, ctl.STATHEAD != 0 ? &tspace : nullptr, a, i, o);
    mx.add_stage_drop(o.dp_mean);
    const double vfl = a.VFLRAT.set_value(i, smallest_ratio(r.cap_ratio, n, 1.0));
    const double lfl = a.LFLRAT.set_value(i, smallest_ratio(r.dc_cap_ratio, n, a.FADCBK.value()));
    mx.stage(k, nstg, itray, npass, r, o);

    // 6.7 Volumes and froth height: missing, without derivative, where the head or backup they
    // are formed from was (a layout whose areas or weirs the rating could not form gives no
    // number).
    bool lost = o.lost | (vfl == RMISS) | (valve & (lfl == RMISS));
    if (ctl.CALLMODE != channel::kCallModeCreate) {
      const int rows = RealCells<R>::directions();
      const auto volume = [&](const RealCells<R>& cell, const R& x) KOLM_INLINE_LAMBDA {
        if (missing(x)) {
          // (one formed from an input without a value carries its NaN, which its line explains)
          const bool carried = formed_without_value(x);
          cell.set_constant(i, carried ? value(x) : RMISS, rows);
          lost = lost || !carried;
        } else {
          cell.set(i, x, rows);
        }
      };
      volume(a.VOLTRAY, r.vol_tray);
      volume(a.VOLDC, r.vol_dc);
      volume(a.HFROTH, r.froth);
    }
    // A result the stage gives left without a value gets a line where none of the call says why:
    // the stage's own (not rated, a condition of its rating that explains the stage), a line of
    // the results it names, or an input's.
    if (unrated || lost) [[unlikely]]
      account.stage(k, i, n, o, r.said, unrated);
  }

  // 7. Section results.
  hand_back_counts(t.ncaps, a.NCAPS);
  hand_back_counts(t.nrows, a.NROWS);
  if (value(ofcwall) != RMISS) ofcwall = ofcwall * 0.001;
  a.OFCWALL.set(ofcwall);
  const bool stages_asked = !rated || first <= last;
  mx.write(a, itray, stages_asked);
  if (rated && first <= last && !mx.every_one_given() && account.explained() != ~0U) [[unlikely]]
    say_section_lost(a, mx.backup_written(stages_asked), account.explained(), lines);
  return {rated, mx.backup_written(stages_asked)};
}

}  // namespace

template <class R>
void tray_rating_driver(const TrayRatingArgs<R>& a) {
  // The rating reads few arguments with derivatives (six per stage) and writes many results with
  // derivatives (fourteen to thirty-three per stage): the derivatives it is handed are read, and
  // the words of its results walked only where the call may have formed one that is not finite
  // (run_watched).
  const channel::StageLines lines;
  const std::int64_t first = *a.ISTART, last = *a.IEND;
  // The stages the call may read.
  const bool stages = stage_range_valid(*a.NPASS, first, last, *a.NSTG);
  const ResultCells read = stage_cells(first, last, stages);
  // The inputs the call works on: a missing input without a default NaN where it is missing, so
  // that what is formed from it is screened out as missing below.
  const CallInputs<kRatingInputs<R>> in(a, " TRAY RATING", first, last, stages);
  const auto rate = [&] {
    const SectionRated rated =
        rate_section(in.args(), lines, a.DIAM.value() >= RMISS ? std::string_view(" MISSING") : " OUT OF RANGE");
    in.hand_back();
    return rated;
  };
  const auto handed = [&] {
    return handed_not_finite<R>([&](auto&& visit) KOLM_INLINE_LAMBDA { KOLM_TRAYRT_ARGS(KOLM_HANDED_INPUT) });
  };
  // Named members rather than a structured binding: the lambdas below capture them.
  const auto outcome = run_watched<R>(rate, handed,
                                      WatchedCall{.host_code = user_flooding(*a.IFLMETH) || in.any(),
                                                  .rows_always = false});
  const auto& w = outcome.result;

  // No result is infinite or not a number, nor has such a derivative (trays/finite_results.h): the
  // cells the call wrote, those of the stages rated in the panels of the tray's passes, the
  // volumes and froth heights but in call mode 1, the backup at the largest backup ratio where it
  // was written.
  const int n = pass_cells(*a.NPASS);
  const ResultCells written_stages = stage_cells(first, last, w.rated);
  const bool creating = a.ENGCTL->CALLMODE == channel::kCallModeCreate;
  const bool backup_written = w.backup_written;
  const auto each_result = [&](auto&& screen) KOLM_INLINE_LAMBDA {
#define KOLM_TRAYRT_SCREEN_R_out(name, elements)                                                       \
  {                                                                                                    \
    constexpr auto m = &TrayRatingArgs<R>::name;                                                       \
    constexpr int pass = panel_pass<R>(m);                                                             \
    constexpr bool per_call_mode =                                                                     \
        m == &TrayRatingArgs<R>::VOLTRAY || m == &TrayRatingArgs<R>::VOLDC || m == &TrayRatingArgs<R>::HFROTH; \
    constexpr bool backup = m == &TrayRatingArgs<R>::BTSBKMX;                                          \
    if ((!per_call_mode || !creating) && (!backup || backup_written) && pass < n)                      \
      screen(a.name, result_cells<KOLM_TABLE_ELEMENTS(elements)>(written_stages),                     \
             ResultName{#name, KOLM_TABLE_ELEMENTS(elements) == kStageElements});                      \
  }
#define KOLM_TRAYRT_SCREEN(sep, pos, name, kind, elements, dir, ...) \
  KOLM_ENTRY_SCREEN_##kind##_##dir(TRAYRT, name, elements)
    KOLM_TRAYRT_ARGS(KOLM_TRAYRT_SCREEN)
#undef KOLM_TRAYRT_SCREEN
#undef KOLM_TRAYRT_SCREEN_R_out
  };
  // A word made missing gets a line where none of the call explains it: an input missing or
  // refused names itself, a stage line its stage.
  const auto account = [&](std::span<const channel::ScreenedWord> words) {
    channel::report_screened_words(diag_handle(*a.ENGCTL), " TRAY RATING", "RATED", lines, words);
  };
  screen_results<R>(each_result, written_stages, outcome.rows, account);
}

void TRAYRTDRV(KOLM_TRAYRT_ARGS(KOLM_ARG_PARAM)) {
  TrayRatingArgs<double> a;
  KOLM_TRAYRT_ARGS(KOLM_BASE_FILL)
  tray_rating_driver<double>(a);
}

KOLM_INSTANTIATE_ROUTINES(tray_rating_driver)

}  // namespace kolm::trays
