// The load sweep of the operating diagram: flood, lower, system, pressure-drop, backup,
// capacity-fit and entrainment limits on rays of constant flow parameter.
#include "detailed_tray/diagram_sweep.h"

#include <algorithm>
#include <cmath>

#include "detailed_tray/diagram_objectives.h"
#include "detailed_tray/limit_point.h"
#include "detailed_tray/tod_zero_finder.h"
#include "numeric/no_value.h"
#include "numeric/zero_finders.h"
#include "trays/sieve_cap_flooding.h"
#include "trays/system_limit.h"
#include "trays/tray_correlations.h"

namespace kolm::detailed_tray {

using numeric::Dual;
using numeric::given;
using numeric::IMISS;
using numeric::kmax;
using numeric::RMISS;
using numeric::sqrt;
using numeric::value;

namespace {
using numeric::compared;

// The same tolerance goes to every finder that solve runs, whether the unknown is a liquid load, a
// vapour load or a flood fraction.
constexpr double kRootTolerance = 1e-9;


// A closed_form row is worked out directly in flood_point and does not go through solve. The other
// three name the bracketing routine that solve runs.
enum class Finder { closed_form, brentz, brenttod, brentdgm };

// ---- the flood limit: one row per (tray type, flooding methods) ----------------------------------

enum class FloodObjective { csb, jet, kister_haas, sdo72, flexitray, float_valve };
enum class FloodTarget { flood_percent, flow_parameter, hundred, flood_fraction };

// Bracket of a flood search: point 1 [1e-6, first x Lmax]; point 2 [second_lo L1, second_hi L1];
// beyond [max(0, 2 Lprev - 1.2 Lprev2), 2 Lprev + Lprev2]. The jet flood searches per pass:
// point 1 as above, beyond [0.25 Lprev / np, 4 Lprev / np].
struct FloodBracket {
  // Multiplies Lmax to give the upper end at point 1, so 2.0 with an Lmax of 30 kg/s searches up
  // to 60 kg/s.
  double first;
  double second_lo;
  double second_hi;
  // When set, this rule is taken for all points after the first, so second_lo and second_hi are
  // not read and can stay 0.
  bool per_pass;
};

// Ties a tray type and a set of flooding methods to the way the flood point is found. The sweep
// looks its row up once, in the PointSweep constructor.
struct FloodRow {
  std::int64_t type;
  unsigned methods;  // bit m set: flooding method m; 0: any method
  FloodObjective objective;
  Finder finder;
  FloodBracket bracket;
  FloodTarget target;
};

// Builds the method mask at compile time: bits({4, 8}) is 16 + 256 = 272. Methods must lie in 0 to
// 31 to fit the word, the same range flood_row accepts.
constexpr unsigned bits(std::initializer_list<int> ms) {
  unsigned b = 0;
  for (int m : ms) b |= 1u << m;
  return b;
}
constexpr unsigned kCsbMethods = bits({1, 2, 3, 10});
constexpr FloodBracket kNoBracket{0.0, 0.0, 0.0, false};
// The zeros are not read, because the per-pass rule takes over from point 2 on.
constexpr FloodBracket kJetBracket{2.0, 0.0, 0.0, true};
constexpr FloodBracket kWideBracket{4.0, 0.5, 2.0, false};
constexpr FloodBracket kFlexBracket{4.0, 0.25, 4.0, false};
constexpr FloodBracket kFloatBracket{2.0, 0.5, 2.0, false};

// For one tray type the method sets do not overlap, so at most one row fits and the order of rows
// does not matter. Keep it so when adding a row, since flood_row returns the first match. A row
// with methods 0 takes its type whatever the method.
constexpr FloodRow kFloodRows[] = {
    {kTodCaps, kCsbMethods, FloodObjective::csb, Finder::closed_form, kNoBracket, FloodTarget::flood_percent},
    {kTodSieve, kCsbMethods, FloodObjective::csb, Finder::closed_form, kNoBracket, FloodTarget::flood_percent},
    {kTodOtherDeck, bits({10}), FloodObjective::csb, Finder::closed_form, kNoBracket, FloodTarget::flood_percent},
    {kTodCaps, bits({4, 8}), FloodObjective::jet, Finder::brentz, kJetBracket, FloodTarget::flood_percent},
    {kTodSieve, bits({4, 8}), FloodObjective::jet, Finder::brentz, kJetBracket, FloodTarget::flood_percent},
    {kTodOtherDeck, bits({8}), FloodObjective::jet, Finder::brentz, kJetBracket, FloodTarget::flood_percent},
    {kTodBallast, 0, FloodObjective::jet, Finder::brentz, kJetBracket, FloodTarget::flood_percent},
    {kTodSieve, bits({9}), FloodObjective::kister_haas, Finder::brentz, kWideBracket, FloodTarget::flow_parameter},
    {kTodCaps, bits({11}), FloodObjective::sdo72, Finder::brenttod, kWideBracket, FloodTarget::flow_parameter},
    {kTodSieve, bits({11}), FloodObjective::sdo72, Finder::brenttod, kWideBracket, FloodTarget::flow_parameter},
    {kTodFlexitray, 0, FloodObjective::flexitray, Finder::brentz, kFlexBracket, FloodTarget::hundred},
    {kTodFloatValve, 0, FloodObjective::float_valve, Finder::brentz, kFloatBracket, FloodTarget::flood_fraction},
};

const FloodRow* flood_row(std::int64_t type, std::int64_t method) {
  for (const FloodRow& row : kFloodRows) {
    if (row.type != type) continue;
    // The range test must come before the shift, because shifting a 32-bit word by a negative
    // count or by 32 or more is undefined. A method outside the range can still match a row whose
    // mask is 0.
    if (row.methods == 0 || (method >= 0 && method < 32 && (row.methods >> method) & 1u)) return &row;
  }
  // No flood objective exists for this pair, for example a bubble-cap tray with method 9.
  // diagram_has_flood_point reports it as false.
  return nullptr;
}

// ---- pressure drop and backup: one row per deck the limits are rated with ------------------------

enum class Deck { none, caps, sieve, ballast, flexitray, float_valve, generic };

// Bracket beyond point 2 of a pressure-drop or backup search (Vprev, Vprev2 the curve's previous
// ordinates; lower(k) the lower-limit vapour load of point k):
//   turn_back:   [2 Vprev - c Vprev2 (1e-6 when negative), Vprev]
//   extrapolate: [2 Vprev - 1.2 Vprev2 (1e-6 when negative), 2 Vprev + Vprev2]
//   lower_here:  [lower(i), c Vprev]
//   lower_prev:  [lower(i-1), 1.1 (2 Vprev - Vprev2)]
enum class LaterBracket { turn_back, extrapolate, lower_here, lower_prev };

// One search rule for a deck. The factor c is read by turn_back and lower_here; the other two
// rules have fixed factors, so their rows carry 0.0.
struct LimitRow {
  Deck deck;
  Finder finder;
  LaterBracket later;
  double c;
};

constexpr LimitRow kDropRows[] = {
    {Deck::caps, Finder::brentdgm, LaterBracket::turn_back, 1.2},
    {Deck::sieve, Finder::brentz, LaterBracket::lower_here, 1.025},
    {Deck::ballast, Finder::brentz, LaterBracket::extrapolate, 0.0},
    {Deck::flexitray, Finder::brentz, LaterBracket::extrapolate, 0.0},
    {Deck::float_valve, Finder::brentz, LaterBracket::extrapolate, 0.0},
    {Deck::generic, Finder::brentz, LaterBracket::extrapolate, 0.0},
};
// There is no row for the generic deck, so backup_ is null for it and point() writes no backup
// ordinate.
constexpr LimitRow kBackupRows[] = {
    {Deck::caps, Finder::brentdgm, LaterBracket::turn_back, 1.5},
    {Deck::sieve, Finder::brentz, LaterBracket::lower_here, 1.25},
    {Deck::ballast, Finder::brentz, LaterBracket::lower_prev, 0.0},
    {Deck::flexitray, Finder::brentz, LaterBracket::lower_prev, 0.0},
    {Deck::float_valve, Finder::brentz, LaterBracket::lower_prev, 0.0},
};

// Taking the table by reference to an array lets the compiler supply the row count. A null result
// means the limit is not computed for this deck, and point() tests for it.
template <std::size_t N>
const LimitRow* limit_row(const LimitRow (&rows)[N], Deck deck) {
  for (const LimitRow& row : rows)
    if (row.deck == deck) return &row;
  return nullptr;
}

// The deck a tray's drops and backup are rated with: its own, or for tray type 10 rated with the
// correlations of its deck the sieve, Ballast or Flexitray deck of sub-codes 0, 1, 2; a type-10
// tray rated generically has the generic dry drop and no backup.
template <class R>
Deck limit_deck(const TodWork<R>& w) {
  switch (w.type) {
    case kTodCaps:
      return Deck::caps;
    case kTodSieve:
      return Deck::sieve;
    case kTodBallast:
      return Deck::ballast;
    case kTodFlexitray:
      return Deck::flexitray;
    case kTodFloatValve:
      return Deck::float_valve;
    case kTodOtherDeck:
      // A type-10 tray borrows another deck's correlations only when deck_rated is 1. The sub-code
      // is not looked at otherwise.
      if (w.deck_rated != 1) return Deck::generic;
      return w.sub_code == 0 ? Deck::sieve
                             : (w.sub_code == 1 ? Deck::ballast : (w.sub_code == 2 ? Deck::flexitray : Deck::none));
    default:
      return Deck::none;
  }
}

// ---- the point steps -------------------------------------------------------------------------

template <class R>
struct Stops {
  // Point indices counted from 1, so 0 is free to mean not reached. Each is set once, at the first
  // point that meets its condition.
  std::int64_t flood = 0, backup = 0, drop = 0, system = 0;
  bool turned_back = false;
  bool any() const { return flood != 0 || backup != 0 || drop != 0 || system != 0; }
  // Gives the number of points to keep. The indices can differ within one point: a bubble-cap
  // curve that turns back at point 12 sets 11, and if the system limit also stops at 12 the result
  // is 12.
  std::int64_t largest() const { return std::max({flood, backup, drop, system}); }
};

// Computes one ray of the diagram at a time. flood_point fixes the liquid load, which is kept in
// liquid_, and the drop and backup searches then look for the vapour load at that liquid. Brackets
// come from the previous two points, so points must be run in rising order on the same curves. The
// references it holds must outlive it.
template <class R>
class PointSweep {
 public:
  PointSweep(const TodWork<R>& w, const DiagramTray<R>& tray, channel::ENGCTL& ctl, DiagramSweep<R>& record)
      : w_(w), tray_(tray), ctl_(ctl), rec_(record), flood_(flood_row(tray.type, tray.method)),
        drop_(limit_row(kDropRows, limit_deck(w))), backup_(limit_row(kBackupRows, limit_deck(w))),
        deck_(limit_deck(w)) {
    traffic_ = w.t;
    // valve_deck reads deck_, so it has to run after the member initialisers. The valve data do
    // not depend on the load and are built once for all points.
    valve_ = valve_deck();
  }

  bool has_capacity_fit() const {
    // The fit applies to sieve trays and to type-10 trays rated as sieve decks, the same case in
    // which limit_deck gives Deck::sieve.
    return tray_.type == kTodSieve || (tray_.type == kTodOtherDeck && w_.sub_code == 0 && w_.deck_rated == 1);
  }

  // Point i at flow parameter x into the curves c (elements i-1).
  void point(std::int64_t i, double x, const DiagramCurves<R>& c, Stops<R>& stops);

 private:
  template <class F, class Lo, class Target>
  R solve(Finder finder, DiagramCurveId curve, F&& f, const Lo& lo, const R& hi, const Target& target);
  void flood_point(std::int64_t i, double x, const DiagramCurves<R>& c);
  R drop_objective(const R& v);
  R backup_objective(const R& v);
  TodValveDeck<R> valve_deck() const;
  BallastDropRecord<R> ballast_drop() const;
  // Works on a copy, so the tray's own traffic record stays unchanged while the searches vary the
  // load.
  TodTraffic<R> traffic_at(const R& liquid) const {
    TodTraffic<R> t = traffic_;
    t.liq = liquid;
    return t;
  }

  const TodWork<R>& w_;
  const DiagramTray<R>& tray_;
  channel::ENGCTL& ctl_;
  // Shared with the caller: solve adds its evaluation and bracket counts here while sweep_once
  // fills in the stops.
  DiagramSweep<R>& rec_;
  // Null when the table has no row. flood_point dereferences it without a test, so the caller has
  // to consult diagram_has_flood_point first.
  const FloodRow* flood_;
  const LimitRow* drop_;
  const LimitRow* backup_;
  Deck deck_;
  TodTraffic<R> traffic_;
  TodValveDeck<R> valve_;
  R liquid_ = 0.0;  // liquid load of the point
};

template <class R>
TodValveDeck<R> PointSweep<R>::valve_deck() const {
  switch (deck_) {
    case Deck::ballast:
      return tod_valve_deck(w_, kTodBallast, w_.valve_code);
    case Deck::flexitray:
      return tod_valve_deck(w_, kTodFlexitray, w_.flex_type);
    case Deck::float_valve:
      return tod_valve_deck(w_, kTodFloatValve, w_.float_code);
    default:
      return TodValveDeck<R>{};
  }
}

// Runs the finder, counting the evaluations and the brackets without a sign change. A residual
// without a value at both ends of its bracket (formed from a missing word), or a bracket or target
// without one, has no root: the point has no value, never an end or an iterate of the finder.
template <class R>
template <class F, class Lo, class Target>
R PointSweep<R>::solve(Finder finder, DiagramCurveId curve, F&& f, const Lo& lo, const R& hi, const Target& target) {
  // Tested before the finder starts, so such a point adds nothing to the evaluation count or to
  // the count of missed brackets.
  if (std::isnan(value(lo)) || std::isnan(value(hi)) || std::isnan(value(target))) [[unlikely]]
    return R(numeric::no_value_nan());
  // The first two residuals are kept as the values at the bracket ends. This relies on the finders
  // evaluating both ends before anything else; a finder with another order would spoil the tests
  // below.
  std::int64_t k = 0;
  double fa = 0.0, fb = 0.0;
  const auto counted = [&](const R& x) -> R {
    R y = f(x);
    ++k;
    if (k == 1) fa = value(y);
    if (k == 2) fb = value(y);
    return y;
  };
  R root;
  // BRENTTOD and BRENTDGM receive the target as a plain number, while BRENTZ receives it with its
  // derivatives. In the Dual build, changing a row's finder therefore also changes how the
  // target's derivatives are passed.
  if (finder == Finder::brenttod) {
    root = BRENTTOD(counted, lo, hi, kRootTolerance, value(target));
  } else if (finder == Finder::brentdgm) {
    root = BRENTDGM(counted, lo, hi, kRootTolerance, value(target));
  } else {
    root = numeric::BRENTZ(counted, lo, hi, kRootTolerance, target);
  }
  rec_.evaluations += k;
  if (std::isnan(fa) && std::isnan(fb)) [[unlikely]]
    return R(numeric::no_value_nan());
  const double t = value(target);
  // Residuals on the same side of the target mean the bracket shows no crossing. With target 80,
  // ends of 60 and 75 give (-20)(-5) = 100 and are counted; 60 and 90 give -200 and are not. An
  // end exactly on the target gives 0 and is not counted. The finder's answer is returned either
  // way.
  if ((fa - t) * (fb - t) > 0.0) ++rec_.unbracketed[curve];
  return root;
}

template <class R>
void PointSweep<R>::flood_point(std::int64_t i, double x, const DiagramCurves<R>& c) {
  const FloodRow& row = *flood_;
  const R fp = x;
  R liquid = 0.0;
  R vapour = 0.0;
  if (row.objective == FloodObjective::csb) {
    R csb = 0.0;
    trays::CSBPARM(w_.method, tray_.rhol, tray_.rhov, w_.t.sigma, fp, R(w_.hole_pct / 100.0),
                   R(tray_.flood_target / 100.0), w_.ts, csb);
    // Turns the capacity factor into a vapour mass flow through s, then the flow parameter x = (L
    // / V) s_ratio gives the liquid. With s_ratio 0.05, x = 0.1 and V = 10 kg/s, L is 20 kg/s.
    vapour = w_.net * tray_.rhov * csb / tray_.s;
    liquid = x * vapour / tray_.s_ratio;
  } else {
    const double np = static_cast<double>(w_.passes);
    // Index i - 2 is the previous point and i - 3 the one before, because points count from 1 and
    // elements from 0.
    const R* fl = c.liquid[kFloodCurve];
    R lo = 1e-6;
    R hi = 0.0;
    const FloodBracket& b = row.bracket;
    if (i == 1) {
      hi = b.first * tray_.lmax;
    } else if (b.per_pass) {
      // The jet search works on the load of one pass. With 2 passes and a previous load of 8 kg/s
      // the bracket is [1, 16] kg/s per pass.
      lo = 0.25 * fl[i - 2] / np;
      hi = 4.0 * fl[i - 2] / np;
    } else if (i == 2) {
      lo = b.second_lo * fl[0];
      hi = b.second_hi * fl[0];
    } else {
      // Allows for a curve that bends away from a straight continuation. Previous loads of 8 and
      // then 10 give [10.4, 28], around the straight-line value 12. The lower end is held at 0
      // when the load has dropped below 0.6 of the one before.
      lo = kmax(R(0.0), R(2.0 * fl[i - 2] - 1.2 * fl[i - 3]));
      hi = 2.0 * fl[i - 2] + fl[i - 3];
    }
    switch (row.objective) {
      case FloodObjective::jet: {
        JetFloodRecord<R> rec;
        // Method 8 is set for all jet rows, including trays that came here with method 4 and
        // Ballast trays with any method.
        rec.method = 8;
        rec.factor = w_.passes;
        rec.rhol = tray_.rhol;
        rec.rhov = tray_.rhov;
        // Active and column areas are divided by the passes to match the per-pass load, while
        // reference_area stays the net area of the whole tray.
        rec.active_area = w_.active / np;
        rec.column_area = w_.area / np;
        rec.flow_path = w_.flow_path * 1000.0;
        rec.spacing = w_.ts * 1000.0;
        rec.flow_parameter = fp;
        rec.reference_area = w_.net;
        const R root = solve(
            row.finder, kFloodCurve,
            [&rec](const R& l) -> R {
              JetFloodResult<R> out;
              return DGOBJ_JETFL(l, rec, out);
            },
            lo, hi, tray_.flood_target);
        // Back from one pass to the whole tray; the next bracket divides by the passes again.
        liquid = root * np;
        // Pulls the first point below Lmin, so that the diagram covers the minimum-liquid line.
        // With Lmin 2.0 and a root of 3.0 the point starts at 1.9. The vapour load is formed
        // afterwards from the replaced liquid, so the point stays on its ray.
        if (i == 1 && compared(liquid) > compared(tray_.lmin)) liquid = 0.95 * tray_.lmin;
        break;
      }
      case FloodObjective::kister_haas: {
        KisterHaasRecord<R> rec;
        rec.traffic = traffic_;
        rec.deck = tod_sieve_deck(w_);
        rec.net_area = w_.net;
        rec.spacing = w_.ts;
        rec.flow_parameter = fp;
        // The unknown is the liquid load at which the objective returns the ray's own x. The
        // FloodPoint filled on the way is dropped, since the vapour load follows from x below.
        liquid = solve(
            row.finder, kFloodCurve,
            [&rec](const R& l) -> R {
              FloodPoint<R> out;
              return DGOBJ_KHFL(l, rec, out);
            },
            lo, hi, x);
        break;
      }
      case FloodObjective::sdo72: {
        Sdo72Record<R> rec;
        rec.passes = w_.passes;
        rec.rhol = tray_.rhol;
        rec.rhov = tray_.rhov;
        rec.weir_height = w_.hw_mean;
        rec.diameter = w_.d;
        rec.weir_length = w_.total_weir;
        // Here the flood target enters through the record as a fraction, because the search target
        // is the flow parameter.
        rec.factor = tray_.flood_target / 100.0;
        rec.spacing = w_.ts;
        rec.flow_parameter = fp;
        rec.area = w_.net;
        liquid = solve(
            row.finder, kFloodCurve,
            [&rec](const R& l) -> R {
              FloodPoint<R> out;
              return DGOBJ_SDO72(l, rec, out);
            },
            lo, hi, x);
        break;
      }
      case FloodObjective::flexitray: {
        FlexCapacityRecord<R> rec;
        rec.traffic = traffic_;
        rec.in.system_factor = tray_.system_factor;
        rec.in.active_area = w_.active;
        rec.in.spacing_mm = w_.ts * 1000.0;
        rec.in.chart_factor = w_.flxfac;
        rec.in.weir_length_mm = w_.total_weir * 1000.0;
        // In this record the member holds the system factor divided by the allowed flood, not an
        // area. The allowed flood enters the search here alone, as the target is fixed at 100.
        rec.reference_area = tray_.system_factor / tray_.allowed_flood;
        rec.flow_parameter = fp;
        liquid = solve(
            row.finder, kFloodCurve,
            [&rec](const R& l) -> R {
              TodFlexCapacity<R> out;
              return DGOBJ_FLXCAP(l, rec, out);
            },
            lo, hi, 100.0);
        break;
      }
      case FloodObjective::float_valve: {
        FloatFloodRecord<R> rec;
        rec.rhol = tray_.rhol;
        rec.rhov = tray_.rhov;
        rec.sigma = w_.sigma_mn;
        rec.spacing = w_.ts;
        // Set to 1 because flood_target already includes the system factor. A factor of 0.9 with
        // 80 percent allowed gives a target of 0.72; putting 0.9 here as well would apply it
        // twice.
        rec.system_factor = 1.0;
        rec.flow_parameter = fp;
        rec.reference_area = w_.active;
        channel::ENGCTL& ctl = ctl_;
        liquid = solve(
            row.finder, kFloodCurve, [&rec, &ctl](const R& l) -> R { return DGOBJ_FLTFL(l, rec, ctl); }, lo, hi,
            R(tray_.flood_target / 100.0));
        break;
      }
      // Handled in the branch above; listed so that the switch covers the whole enumeration.
      case FloodObjective::csb:
        break;
    }
    // The same ray relation as in the closed form, solved for the vapour. Division by x is
    // possible because points start at 1 and x is the index times the step.
    vapour = liquid * tray_.s_ratio / x;
  }
  c.liquid[kFloodCurve][i - 1] = liquid;
  c.vapour[kFloodCurve][i - 1] = vapour;
  // The lower limit is rated at the flood load, so both curves share abscissae and can be compared
  // element by element.
  c.liquid[kLowerCurve][i - 1] = liquid;
}

template <class R>
BallastDropRecord<R> PointSweep<R>::ballast_drop() const {
  // Rebuilt on each objective call because it carries the traffic at the current liquid_.
  BallastDropRecord<R> rec;
  rec.method = tray_.ballast_method;
  rec.passes = w_.passes;
  rec.thickness_code = tray_.codes[0];
  rec.deck_code = tray_.codes[1];
  rec.material_code = tray_.codes[2];
  rec.valve_density = w_.vdens;
  rec.traffic = traffic_at(liquid_);
  rec.deck = valve_;
  return rec;
}

template <class R>
R PointSweep<R>::drop_objective(const R& v) {
  // The detailed results in out are discarded; the search needs just the returned residual. The
  // call reads liquid_, so point() must have stored the load of this point first.
  TodDrops<R> out;
  switch (deck_) {
    case Deck::caps: {
      const CapDropRecord<R> rec{tod_cap_deck(tray_.skirt, w_), traffic_at(liquid_)};
      return DGOBJ_CAPDP(v, rec, out, ctl_);
    }
    case Deck::sieve:
      return DGOBJ_SVDP(v, SieveDropRecord<R>{traffic_at(liquid_), tod_sieve_deck(w_)}, out);
    case Deck::ballast:
      return DGOBJ_BALDP(v, ballast_drop(), out);
    case Deck::flexitray:
      return DGOBJ_FLXDP(v, ValveDeckRecord<R>{traffic_at(liquid_), valve_}, out, ctl_);
    case Deck::float_valve:
      return DGOBJ_FLTDP(v, ValveDeckRecord<R>{traffic_at(liquid_), valve_}, out);
    case Deck::generic: {
      GenericDropRecord<R> rec;
      rec.traffic = traffic_at(liquid_);
      rec.deck = tod_generic_deck(w_);
      return DGOBJ_DRYDP(v, rec, out);
    }
    case Deck::none:
      break;
  }
  // Not reached from point(), since a deck without a drop row leaves drop_ null.
  return R(RMISS);
}

template <class R>
R PointSweep<R>::backup_objective(const R& v) {
  DropsAndBackup<R> out;
  const Downcomer<R> dc{w_.ts, w_.clr_mean, w_.froth};
  switch (deck_) {
    case Deck::caps: {
      const CapBackupRecord<R> rec{{tod_cap_deck(tray_.skirt, w_), traffic_at(liquid_)}, dc};
      return DGOBJ_CAPDCB(v, rec, out, ctl_);
    }
    case Deck::sieve:
      return DGOBJ_SVDCB(v, SieveBackupRecord<R>{{traffic_at(liquid_), tod_sieve_deck(w_)}, dc}, out);
    case Deck::ballast:
      return DGOBJ_BALDCB(v, BallastBackupRecord<R>{ballast_drop(), w_.clr_mean, w_.froth}, out);
    case Deck::flexitray:
      return DGOBJ_FLXDCB(v, ValveDeckBackupRecord<R>{{traffic_at(liquid_), valve_}, w_.clr_mean, w_.froth}, out,
                          ctl_);
    case Deck::float_valve:
      return DGOBJ_FLTDCB(v, ValveDeckBackupRecord<R>{{traffic_at(liquid_), valve_}, w_.clr_mean, w_.froth}, out);
    default:
      break;
  }
  // Covers the generic deck and no deck, which have no backup row and so are not searched.
  return R(RMISS);
}

// The bracket of a pressure-drop or backup search at point i over the curve's ordinates cv:
// point 1 [V1 / 10, 50 V1] (V1 the flood ordinate of point 1), point 2 [0.5, 2] times the
// curve's first ordinate, beyond by the row's rule.
template <class R>
void limit_bracket(const LimitRow& row, std::int64_t i, const DiagramCurves<R>& c, const R* cv, R& lo, R& hi) {
  // The lower limit of point i must already be in place, because the lower_here rule reads it.
  const R* lower = c.vapour[kLowerCurve];
  if (i == 1) {
    // No earlier ordinate of this curve exists yet, so the flood ordinate of the first point sets
    // the scale.
    lo = c.vapour[kFloodCurve][0] / 10.0;
    hi = 50.0 * c.vapour[kFloodCurve][0];
    return;
  }
  if (i == 2) {
    lo = 0.5 * cv[0];
    hi = 2.0 * cv[0];
    return;
  }
  const R& vp = cv[i - 2];
  const R& vp2 = cv[i - 3];
  switch (row.later) {
    case LaterBracket::turn_back:
      // The previous ordinate is the upper end, so the search follows a falling curve. Ordinates 5
      // and then 4 with c = 1.2 give [2, 4]; 4 and then 2 would give -0.8, which is replaced by
      // 1e-6. Where the curve no longer falls, point() sees an ordinate not below the previous one
      // and ends the curve.
      lo = 2.0 * vp - row.c * vp2;
      if (compared(lo) < 0.0) lo = 1e-6;
      hi = vp;
      break;
    case LaterBracket::extrapolate:
      lo = 2.0 * vp - 1.2 * vp2;
      if (compared(lo) < 0.0) lo = 1e-6;
      // Wider upward than turn_back: ordinates 5 and then 4 give [2, 13], so the curve may rise
      // again.
      hi = 2.0 * vp + vp2;
      break;
    case LaterBracket::lower_here:
      lo = lower[i - 1];
      hi = row.c * vp;
      break;
    case LaterBracket::lower_prev:
      lo = lower[i - 2];
      // Ten percent above the straight continuation: ordinates 5 and then 4 give 1.1 x 3 = 3.3.
      // The lower end comes from the previous point, not from this one.
      hi = 1.1 * (2.0 * vp - vp2);
      break;
  }
}

template <class R>
void PointSweep<R>::point(std::int64_t i, double x, const DiagramCurves<R>& c, Stops<R>& stops) {
  // The steps below depend on their order: the flood load feeds the rest, and the lower limit is
  // needed by the brackets and the stop tests.
  const std::size_t k = static_cast<std::size_t>(i - 1);
  // P1, flood limit.
  flood_point(i, x, c);
  const R liquid = c.liquid[kFloodCurve][k];
  liquid_ = liquid;

  // P2, lower limit.
  const LimitPointTray<R> lp = diagram_limit_tray<R>(w_, tray_.effective_type);
  R* lower = c.vapour[kLowerCurve];
  // Without an effective type there is no correlation to call and the ordinate is the 1e35 marker.
  // TODLIMPT is given the point index and the whole lower curve, not just the current load.
  lower[k] = tray_.effective_type == IMISS
                 ? R(RMISS)
                 : TODLIMPT(tray_.effective_type, i, liquid, R(x), lower, lp, tray_.colwell, ctl_);
  // Bubble-cap trays are left out, so a lower limit above the flood limit does not stop their
  // sweep. The first crossing is kept.
  if (tray_.type != kTodCaps && stops.flood == 0 && compared(lower[k]) >= compared(c.vapour[kFloodCurve][k])) stops.flood = i;

  // P3, system limit.
  if (tray_.system_limit) {
    c.liquid[kSystemCurve][k] = liquid;
    // Ballast method 1 takes its factor from SYSLIMIT and applies it to the column area. Otherwise
    // the factor comes from SYSLIMNC at the given percentage and is applied to the net area.
    if (tray_.ballast_method == 1) {
      R csys = 0.0;
      trays::SYSLIMIT(liquid, R(0.0), R(liquid / tray_.rhol), R(0.0), tray_.rhol, tray_.rhov, w_.sigma_mn, w_.d, ctl_,
                      csys);
      c.vapour[kSystemCurve][k] = w_.area * tray_.rhov * csys / tray_.s;
    } else {
      const R csys = SYSLIMNC(tray_.system_percentage, traffic_at(liquid), w_.net);
      c.vapour[kSystemCurve][k] = w_.net * tray_.rhov * csys / tray_.s;
    }
    if (stops.system == 0 && compared(c.vapour[kSystemCurve][k]) <= compared(lower[k])) stops.system = i;
  }

  // P4, pressure-drop limit.
  R* dv = c.vapour[kDropCurve];
  // The load is recorded even for a deck without a drop row; the ordinate then keeps the marker
  // from the reset.
  if (tray_.drop_limit) c.liquid[kDropCurve][k] = liquid;
  if (drop_ != nullptr && tray_.drop_limit) {
    R lo = 0.0, hi = 0.0;
    limit_bracket(*drop_, i, c, dv, lo, hi);
    dv[k] = solve(
        drop_->finder, kDropCurve, [this](const R& v) -> R { return drop_objective(v); }, lo, hi, tray_.drop_target);
    // A bubble-cap curve ends where it stops falling. Ordinates 5.0, 4.6, 4.6 set the stop to 2,
    // the last falling point, so the third is not counted by this stop. A curve that keeps falling
    // ends at the first load that reaches Lmax.
    if (tray_.type == kTodCaps && stops.drop == 0) {
      if (i > 1 && compared(dv[k]) >= compared(dv[k - 1])) {
        stops.drop = i - 1;
      } else if (compared(liquid) >= compared(tray_.lmax)) {
        stops.drop = i;
      }
    }
  }

  // P5, downcomer-backup limit.
  R* bv = c.vapour[kBackupCurve];
  if (tray_.backup_limit) c.liquid[kBackupCurve][k] = liquid;
  if (backup_ != nullptr && tray_.backup_limit) {
    // If the backup at the lower limit already meets the target, a search starting from there has
    // no crossing to find. This extra evaluation runs outside solve and is not counted. Bubble
    // caps skip the test, as their bracket does not start at the lower limit.
    if (deck_ != Deck::caps && compared(backup_objective(lower[k])) >= tray_.backup_target) {
      // The backup limit is reached at the lower limit already: the point ends here.
      bv[k] = lower[k];
      if (stops.backup == 0) stops.backup = i;
      // Leaves out steps P6 to P8. The capacity-fit and entrainment elements of this point keep
      // the marker, and resample in the finishing step leaves them missing.
      return;
    }
    R lo = 0.0, hi = 0.0;
    limit_bracket(*backup_, i, c, bv, lo, hi);
    bv[k] = solve(
        backup_->finder, kBackupCurve, [this](const R& v) -> R { return backup_objective(v); }, lo, hi,
        tray_.backup_target);
    if (deck_ == Deck::caps && stops.backup == 0) {
      if (i > 1 && compared(bv[k]) >= compared(bv[k - 1])) {
        stops.backup = i - 1;
        // Tells the finishing step why the curve ended: the bubble-cap operating line may then end
        // at the last envelope load. Ending at Lmax does not set it.
        stops.turned_back = true;
      } else if (compared(liquid) >= compared(tray_.lmax)) {
        stops.backup = i;
      }
    }
    if (stops.backup == 0 && compared(lower[k]) >= compared(bv[k])) stops.backup = i;
  }

  // P6, capacity fit on the ray X e^(i/100).
  if (has_capacity_fit()) {
    // The fit runs on its own, faster-growing flow parameter: at point 100 it is e times x. Its
    // liquid loads therefore differ from the flood loads, which is why the finishing step
    // resamples this curve.
    const double xs = x * std::exp(static_cast<double>(i) / 100.0);
    CapacityFitRecord<R> rec;
    rec.flow_parameter = xs;
    rec.rhov = tray_.rhov;
    rec.rhol = tray_.rhol;
    rec.weir_height = w_.hw_mean;
    rec.hole_area = w_.hole_pct * w_.active / 100.0;
    rec.area = w_.net;
    FloodPoint<R> last;
    // The first point has no neighbour to scale from and gets a wide fixed end; later ones search
    // up to twice the previous load.
    const R hi = i == 1 ? R(100000.0) : R(2.0 * c.liquid[kCapacityCurve][k - 1]);
    const R root = solve(
        Finder::brentz, kCapacityCurve,
        [&rec, &last](const R& l) -> R { return DGOBJ_CFIT(l, rec, last); }, 0.0, hi, xs);
    // Evaluates once more at the root itself, because last holds whatever iterate the finder tried
    // last, which need not be the root. The vapour load must belong to the stored liquid load.
    FloodPoint<R> at;
    DGOBJ_CFIT(root, rec, at);
    c.liquid[kCapacityCurve][k] = root;
    c.vapour[kCapacityCurve][k] = at.vapour_flow;
  }

  // P7, entrainment limit: the flood point scaled by the flood fraction at the allowed entrainment.
  if ((tray_.type == kTodCaps || tray_.type == kTodSieve) && tray_.entrainment_limit) {
    const R z = x;
    const bool caps = tray_.type == kTodCaps;
    // The unknown is a fraction of flood between 0 and 1.25, at which the fit for this ray gives
    // the entrainment target.
    const R f = solve(
        Finder::brentz, kEntrainmentCurve,
        [&z, caps](const R& fr) -> R {
          R val = 0.0;
          if (caps) {
            TODFITCAP(fr, val, z);
          } else {
            trays::TODFITSV(fr, val, z);
          }
          return val;
        },
        0.0, R(1.25), tray_.entrainment_target);
    // The flood point stands at the allowed percent of flood, so the fraction is taken relative to
    // it: 0.6 with 80 percent allowed gives 0.75. Scaling both loads alike keeps the point on its
    // ray.
    const R scale = f * 100.0 / tray_.allowed_flood;
    c.liquid[kEntrainmentCurve][k] = liquid * scale;
    c.vapour[kEntrainmentCurve][k] = c.vapour[kFloodCurve][k] * scale;
  }

  // P8, pressure-drop crossing.
  if (stops.drop == 0 && compared(lower[k]) >= compared(dv[k])) stops.drop = i;
}

// One sweep of points first .. last (at most) with step into the curves: stops at the first
// point that sets a stop index, or when the flow parameter passes the bound. Returns the last
// point index reached (the bound index when it passed the bound).
template <class R>
std::int64_t run_points(PointSweep<R>& sweep, std::int64_t first, std::int64_t last, double step,
                        const DiagramCurves<R>& c, Stops<R>& stops, std::vector<R>* xs, std::int64_t& bound) {
  for (std::int64_t i = first; i <= last; ++i) {
    // Formed from the index rather than by adding steps, so rounding does not build up over the
    // points.
    const double x = static_cast<double>(i) * step;
    // Stored before the bound test, so the parameter that passed the bound is recorded although
    // its point is not computed.
    if (xs != nullptr) (*xs)[static_cast<std::size_t>(i - 1)] = x;
    if (x > kDiagramBound) {
      bound = i;
      return i;
    }
    sweep.point(i, x, c, stops);
    // Checked after the whole point, so several limits can stop at the same index.
    if (stops.any()) return i;
  }
  return last;
}

template <class R>
void reset_curves(const DiagramCurves<R>& c) {
  // A repeated sweep with a larger step ends at another point. Without the reset, ordinates of the
  // earlier grid would remain behind its end.
  for (int k = 0; k < kDiagramCurves; ++k) {
    std::fill_n(c.liquid[k], kDiagramMaxPoints, R(RMISS));
    std::fill_n(c.vapour[k], kDiagramMaxPoints, R(RMISS));
  }
}

// The sweep with one step: resets the curves, runs points 1 to 1000 and sets n.
template <class R>
void sweep_once(PointSweep<R>& sweep, double step, const DiagramCurves<R>& c, DiagramSweep<R>& rec) {
  reset_curves(c);
  Stops<R> stops;
  std::int64_t bound = 0;
  std::fill(rec.x.begin(), rec.x.end(), R(RMISS));
  run_points(sweep, 1, kDiagramMaxPoints, step, c, stops, &rec.x, bound);
  // The stops describe this sweep alone, while the evaluation and bracket counts in the record
  // keep adding up over repeats.
  rec.step = step;
  rec.flood_crossing = stops.flood;
  rec.backup_stop = stops.backup;
  rec.drop_stop = stops.drop;
  rec.system_crossing = stops.system;
  rec.backup_turned_back = stops.turned_back;
  rec.bound = bound;
  rec.capacity_fit = sweep.has_capacity_fit();
  // The point that passed the bound was not computed, so a bound at 641 keeps 640 points. With
  // neither a bound nor a stop, n is 0, which tells diagram_sweep to try a larger step.
  rec.n = bound != 0 ? bound - 1 : stops.largest();
  ++rec.sweeps;
}

// Where the first sweep would have stopped had it gone on past its 1000 points on its own grid:
// the flow parameter of the first stop, or the bound.
template <class R>
double first_stop_beyond(PointSweep<R>& sweep, double step, const DiagramCurves<R>& c) {
  // Separate, longer arrays are used because the caller's curves are sized for the diagram, not
  // for this continued search.
  const std::size_t size = 2 * kDiagramArray + 1;
  std::vector<std::vector<R>> store(2 * kDiagramCurves, std::vector<R>(size, R(RMISS)));
  DiagramCurves<R> far;
  for (int k = 0; k < kDiagramCurves; ++k) {
    far.liquid[k] = store[2 * k].data();
    far.vapour[k] = store[2 * k + 1].data();
    // The brackets at points 1001 and 1002 read the two ordinates before them, so the search
    // cannot continue without the first sweep's points.
    std::copy_n(c.liquid[k], kDiagramMaxPoints, far.liquid[k]);
    std::copy_n(c.vapour[k], kDiagramMaxPoints, far.vapour[k]);
  }
  Stops<R> stops;
  std::int64_t bound = 0;
  const std::int64_t last = static_cast<std::int64_t>(size) - 1;
  // A null list of parameters leaves the recorded x values alone. The evaluations made here still
  // count, since the sweep writes to the same record.
  const std::int64_t i = run_points<R>(sweep, kDiagramMaxPoints + 1, last, step, far, stops, nullptr, bound);
  // If no stop was found, the bound is returned as the farthest reach the diagram can need.
  if (bound != 0 || !stops.any()) return kDiagramBound;
  return static_cast<double>(i) * step;
}

}  // namespace

template <class R>
DiagramTray<R> diagram_tray(const std::int64_t* in, const TodView<R>& real, const TodWork<R>& w) {
  DiagramTray<R> t;
  t.type = w.type;
  t.method = w.method;
  if (w.type == kTodOtherDeck) {
    // Sub-code 0 becomes type 2, the sieve code, and 1 and 2 become 3 and 4. Other sub-codes have
    // no lower-limit correlation, and point() then writes the marker.
    t.effective_type = w.sub_code >= 0 && w.sub_code <= 2 ? w.sub_code + 2 : IMISS;
  } else {
    t.effective_type = w.type;
  }
  t.ballast_method = in[tod_int::kBallastMethod];
  t.colwell = in[tod_int::kLayoutOption];
  t.skirt = in[tod_int::kSkirtHeight];
  t.codes[0] = in[tod_int::kValveThicknessCode];
  t.codes[1] = in[tod_int::kDeckThicknessCode];
  t.codes[2] = in[tod_int::kValveMaterial];
  t.rhol = w.t.rhol;
  t.rhov = w.t.rhov;
  // Two different ratios: s, with the density difference, converts capacity factors into vapour
  // loads, while s_ratio, with the liquid density, ties liquid to vapour along a ray. They must
  // not be exchanged.
  t.s = sqrt(t.rhov / w.drho);
  t.s_ratio = sqrt(t.rhov / t.rhol);
  // A weir load, allowed flood or system factor that is missing has no value here: the loads and
  // the flood target formed from it have none.
  const R none(numeric::no_value_nan());
  // A product of 1e35 and a density is no longer the marker and could pass for a load. A NaN
  // survives the arithmetic, and solve turns it into a point without a value.
  const auto word = [&real, &none](std::size_t word) -> R {
    return real.value(word) >= RMISS ? none : real.get(word);
  };
  t.lmin = w.total_weir * t.rhol * word(tod_real::kMinWeirLoad);
  t.lmax = word(tod_real::kMaxWeirLoad) * t.rhol * w.total_weir;
  // Converts the allowed pressure drop into a height of liquid in millimetres: 980.665 Pa at 1000
  // kg/m3 gives 100. A missing drop gives a meaningless figure here, but drop_limit is then false
  // and the search is skipped.
  t.drop_target = real.get(tod_real::kAllowedDrop) / t.rhol / 9.80665 * 1000.0;
  t.allowed_flood = word(tod_real::kAllowedFlood);
  t.system_factor = value(w.sf) >= RMISS ? none : w.sf;
  // Stays in percent; the uses that need a fraction divide by 100 themselves.
  t.flood_target = t.system_factor * t.allowed_flood;
  t.backup_target = real.value(tod_real::kAllowedBackup);
  t.system_percentage = real.get(tod_real::kSystemLimitLoadPercent);
  t.entrainment_target = real.value(tod_real::kSystemLimitLoadPercent) / 100.0;
  // (an allowed percent of flood of 0 or less puts no flood limit at any load)
  t.flood_limit = !(real.value(tod_real::kAllowedFlood) <= 0.0);
  // The switches test the input words themselves, not the converted targets.
  t.drop_limit = given(real.value(tod_real::kAllowedDrop));
  t.backup_limit = given(real.value(tod_real::kAllowedBackup));
  t.system_limit = t.ballast_method == 1 || given(real.value(tod_real::kSystemLimitLoadPercent));
  t.entrainment_limit = given(real.value(tod_real::kSystemLimitLoadPercent));
  return t;
}

template <class R>
bool diagram_has_flood_point(const DiagramTray<R>& tray) {
  // True when there is both a search for this tray and a limit to search for. It must hold before
  // diagram_sweep is called, because the sweep uses the row without checking it.
  const FloodRow* row = flood_row(tray.type, tray.method);
  return row != nullptr && tray.flood_limit;
}

template <class R>
DiagramSweep<R> diagram_sweep(const TodWork<R>& w, const DiagramTray<R>& tray, const DiagramCurves<R>& curves,
                              channel::ENGCTL& ctl, SweepRepeat repeat) {
  DiagramSweep<R> rec;
  // Sized before the sweep object is made, since run_points writes into it by index.
  rec.x.assign(kDiagramArray, R(RMISS));
  PointSweep<R> sweep(w, tray, ctl, rec);
  double step = kDiagramFirstStep;
  sweep_once(sweep, step, curves, rec);
  if (rec.n == 0 && repeat == SweepRepeat::shortcut) {
    // Grow the step at once to the first one whose 1000 points reach the first stop.
    const double reach = first_stop_beyond(sweep, step, curves);
    // Grows by the same factor as the plain loop below, so the step found belongs to the same
    // series. Were the step 0.001, the factor 1.2 and the reach 1.5, it would try 0.0012 and
    // 0.00144 and settle on 0.001728.
    double grown = step;
    while (static_cast<double>(kDiagramMaxPoints) * grown < reach) grown *= kDiagramStepGrowth;
    // An unchanged step would repeat the same sweep with the same result, so it is not run again.
    if (grown != step) {
      step = grown;
      sweep_once(sweep, step, curves, rec);
    }
  }
  // Also serves after the shortcut: on the coarser grid the stop may fall elsewhere, and n can
  // still be 0. Each repeat reaches farther, until a limit stops it or the bound is passed.
  while (rec.n == 0) {
    step *= kDiagramStepGrowth;
    sweep_once(sweep, step, curves, rec);
  }
  return rec;
}

// The templates are defined in this source file, so both real types have to be instantiated here
// for other sources to link against them.
#define KOLM_INSTANTIATE(R)                                                                                         \
  template DiagramTray<R> diagram_tray<R>(const std::int64_t*, const TodView<R>&, const TodWork<R>&);             \
  template bool diagram_has_flood_point<R>(const DiagramTray<R>&);                                                \
  template DiagramSweep<R> diagram_sweep<R>(const TodWork<R>&, const DiagramTray<R>&, const DiagramCurves<R>&,    \
                                            channel::ENGCTL&, SweepRepeat);
KOLM_INSTANTIATE(double)
KOLM_INSTANTIATE(Dual)
#undef KOLM_INSTANTIATE

}  // namespace kolm::detailed_tray
