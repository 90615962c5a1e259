// The single-point tray calculation: flooding, pressure drop and downcomer backup, system limit.
#include <cmath>
#include <cstdint>
#include <type_traits>

#include "detailed_tray/tod_correlations.h"
#include "detailed_tray/tod_point_steps.h"
#include "detailed_tray/tod_tray_work.h"
#include "detailed_tray/valve_correlations.h"
#include "numeric/instantiate.h"
#include "trays/sieve_cap_flooding.h"
#include "trays/system_limit.h"
#include "trays/tray_method_records.h"

namespace kolm::detailed_tray {

using numeric::Dual;
using numeric::pow;
using numeric::RMISS;
using numeric::sqrt;
using numeric::value;

namespace {

bool csb_method(std::int64_t m) { return (m >= 1 && m <= 3) || m == 10 || m == 11; }

// The routine that floods the tray, by tray type and flooding method in force.
enum class FloodRoutine : std::uint8_t { kNone, kCsb, kJet, kKisterHaas, kFlexitray, kFloatValve };

// Percent of flood and capacity ratio by a fit of a sieve or cap tray formed in T (the tray's real
// type, or double for its values alone): the C_SB methods on the net area of one pass, or the
// Kister-Haas jet flood on the net area.
template <class T, class R>
void fit_flood_in(FloodRoutine routine, TodWork<R>& w, T& flood, T& capratio) {
  // A value of the tray in T: the tray's own (no copy), or its value alone.
  const auto in = [](const R& x) -> std::conditional_t<std::is_same_v<T, R>, const R&, double> {
    if constexpr (std::is_same_v<T, R>) return x;
    else return value(x);
  };
  if (routine == FloodRoutine::kKisterHaas) {
    TodSieveDeck<T> deck;
    deck.hole_fraction = in(w.hole_pct) / 100.0;
    deck.hole_diam = in(w.hole_d);
    deck.weir_length = in(w.total_weir);
    const TodTraffic<T> t{in(w.t.vap), in(w.t.liq), in(w.t.rhov), in(w.t.rhol), in(w.t.sigma), in(w.t.visc)};
    TodJetFlood<T> jf;
    TODKHJF(t, deck, in(w.net), in(w.ts), in(w.sf), jf);
    flood = jf.percent;
    capratio = jf.ratio;
    return;
  }
  const double n = static_cast<double>(w.passes);
  const T fp = in(w.t.liq) / in(w.t.vap) * sqrt(in(w.t.rhov) / in(w.t.rhol));
  // Every capacity fit reads the flow parameter and the tray spacing (its floor of the capacity
  // included): one formed from a word the tray lacks (traffic the stage lacks, a spacing a tray
  // rated as given lacks) leaves the flood and capacity ratio without value. (A parameter of no
  // flow at all, 0/0, goes to the fit as before: its outcome is the fit's.)
  if (numeric::formed_without_value(value(fp)) || numeric::formed_without_value(value(w.ts))) [[unlikely]] {
    flood = fp + in(w.ts);
    capratio = flood;
    return;
  }
  trays::CSBFLOOD(w.method, T(in(w.qv) / n), in(w.t.rhol), in(w.t.rhov), in(w.t.sigma), fp, in(w.sf), flood, in(w.ts),
                  T(in(w.hole_pct) / 100.0), T(in(w.net) / n), capratio, T(in(w.hw_mean) * 1000.0),
                  T(in(w.total_weir) / n * 1000.0), T(in(w.t.liq) / n), T(in(w.d) * 1000.0));
}

template <class R>
void fit_flood(FloodRoutine routine, TodWork<R>& w) {
  if constexpr (numeric::is_dual<R>) {
    // Without liquid the capacity of these fits has no value (a term unbounded at 0: the
    // logarithm of the flow parameter, the clear liquid's power), nor has the C_SB fit's without
    // vapour (an unbounded flow parameter): the flood there, 0, carries the derivatives of a
    // constant, not products of those unbounded terms.
    const bool no_liquid = value(w.t.liq) == 0.0;
    if (no_liquid || (routine == FloodRoutine::kCsb && value(w.t.vap) == 0.0)) {
      double flood = RMISS, capratio = RMISS;
      fit_flood_in<double>(routine, w, flood, capratio);
      w.flood = flood;
      w.capratio = capratio;
      return;
    }
  }
  fit_flood_in<R>(routine, w, w.flood, w.capratio);
}

// Glitsch jet flood (method code 8) of one pass on its active and column areas.
template <class R>
void jet_flood(TodWork<R>& w) {
  const double n = static_cast<double>(w.passes);
  R caf = RMISS;
  trays::GLJETFL(8, R(w.t.vap / n), R(w.t.liq / n), w.t.rhov, w.t.rhol, w.sf, R(w.active / n), R(w.area / n),
                 R(w.flow_path * 1000.0), R(w.ts * 1000.0), caf, w.flood, w.capratio);
}

// Backup (mm of froth) over the two pressure-drop terms a and b and the head loss under a
// downcomer of clearance area a_under (m2), and its percent of tray spacing plus weir height.
template <class R>
void head_backup(TodWork<R>& w, const R& a, const R& b, const R& a_under) {
  const R g = w.ql * 15850.22804;
  const R x = g / (100.0 * (a_under * 10.7639));
  w.backup = (a + b + 0.762 * (x * x)) / w.froth;
  w.backup_pct = w.backup / ((w.ts + w.hw_mean) * 1000.0) * 100.0;
}

template <class R>
void take_drops(TodWork<R>& w, const TodDrops<R>& drops) {
  w.dry = drops.dry;
  w.wet = drops.wet;
  w.total = drops.total;
  if (drops.without_root) [[unlikely]]
    TodScreenedWords::note_without_root();
}

// Ballast tray by the tray engine: one pass's share of the flows, active area and weir length,
// and the Glitsch downcomer backup in percent of the tray spacing.
template <class R>
void ballast_engine(const std::int64_t* in, TodWork<R>& w) {
  const double n = static_cast<double>(w.passes);
  R vdens = w.vdens;
  R nvalves = 0.0, cfm = 0.0, load = 0.0, wet = 0.0;
  trays::BALDP(w.valve_code, in[tod_int::kValveThicknessCode], in[tod_int::kDeckThicknessCode],
               in[tod_int::kValveMaterial], R(w.t.vap / n), R(w.t.liq / n), w.t.rhov, w.t.rhol, R(w.active / n),
               R(w.total_weir / n * 1000.0), R(w.hw_mean * 1000.0), vdens, nvalves, cfm, load, w.dry, wet, w.total,
               w.wetmul, w.drymul);
  const R g = w.ql * 15850.22804;
  w.clear_liquid = 0.4 * 25.4 * pow(R(g / (w.total_weir / 0.0254)), 2.0 / 3.0);
  const R v = 0.13368 * g / 60.0 / (w.clr_mean * w.total_weir * 10.7639);
  w.backup = w.hw_mean * 1000.0 + w.clear_liquid + (w.total + 0.65 * 25.4 * (v * v)) * w.t.rhol / w.drho;
  w.backup_pct = w.backup / (w.ts * 1000.0) * 100.0;
}

}  // namespace

template <class R>
TodValveDeck<R> tod_valve_deck(const TodWork<R>& w, std::int64_t lift_type, std::int64_t code) {
  TodValveDeck<R> deck;
  deck.tray_type = lift_type;
  deck.valve_code = code;
  deck.nvalves = w.valves;
  deck.metal_density = w.metal_density;
  deck.thickness = w.vthick;
  deck.leg = w.leg;
  deck.deck = w.deck_t;
  deck.weir_height = w.hw_mean;
  deck.weir_length = w.total_weir;
  deck.active_area = w.active;
  deck.net_area = w.net;
  deck.upper = w.ts;
  deck.wet_mult = w.wetmul;
  deck.dry_mult = w.drymul;
  return deck;
}

template <class R>
TodBackupIn<R> tod_backup_in(const TodWork<R>& w) {
  TodBackupIn<R> b;
  b.spacing = w.ts;
  b.weir_height = w.hw_mean;
  b.weir_length = w.total_weir;
  b.clearance = w.clr_mean;
  b.froth = w.froth;
  return b;
}

template <class R>
TodSieveDeck<R> tod_sieve_deck(const TodWork<R>& w) {
  TodSieveDeck<R> deck;
  deck.hole_fraction = w.hole_pct / 100.0;
  deck.thickness = w.deck_t;
  deck.hole_diam = w.hole_d;
  deck.weir_height = w.hw_mean;
  deck.weir_length = w.total_weir;
  deck.active_area = w.active;
  deck.wet_factor = w.wetmul;
  deck.dry_factor = w.drymul;
  return deck;
}

template <class R>
TodCapDeck<R> tod_cap_deck(std::int64_t skirt, const TodWork<R>& w) {
  TodCapDeck<R> deck;
  deck.cap_size = w.cap_size;
  deck.skirt = skirt;
  deck.passes = w.passes;
  deck.cap_density = w.capdens;
  deck.active_area = w.active;
  deck.gap = w.gap;
  deck.cap_diam = w.capd;
  deck.column_diam = w.d;
  deck.weir_height = w.hw_mean;
  deck.weir_length = w.total_weir;
  deck.flow_path = w.flow_path;
  deck.wet_factor = w.wetmul;
  deck.dry_factor = w.drymul;
  return deck;
}

template <class R>
TodGenericDeck<R> tod_generic_deck(const TodWork<R>& w) {
  TodGenericDeck<R> deck;
  deck.sub_code = w.sub_code;
  deck.nvalves = w.valves;
  deck.metal_density = w.metal_density;
  deck.thickness = w.vthick;
  deck.leg = w.leg;
  deck.deck = w.deck_t;
  deck.active_area = w.active;
  deck.open_area = w.open_area;
  deck.hole_diameter = w.hole_d;
  deck.clear_liquid = w.deck_clear;
  deck.re_diameter = w.d;
  deck.coef_a = w.wet_a;
  deck.exp_b = w.wet_b;
  deck.dry_mult = w.drymul;
  return deck;
}

namespace {

template <class R>
FloodRoutine flood_routine(const TodWork<R>& w) {
  const std::int64_t type = w.type;
  const bool sieve_deck = type == kTodOtherDeck && w.deck_rated == 1 && w.sub_code == 0;
  if ((type == kTodCaps || type == kTodSieve || sieve_deck) && csb_method(w.method)) return FloodRoutine::kCsb;
  if ((type == kTodCaps || type == kTodSieve) && (w.method == 4 || w.method == 8)) return FloodRoutine::kJet;
  if (type == kTodSieve && w.method == 9) return FloodRoutine::kKisterHaas;
  if (type == kTodBallast) return FloodRoutine::kJet;
  if (type == kTodFlexitray && w.method == 7 && w.flex_type > 0) return FloodRoutine::kFlexitray;
  if (type == kTodFloatValve) return FloodRoutine::kFloatValve;
  // The deck's flooding method is forced to 8 or 10, which the flooding table never pairs with
  // tray type 10: the deck floods as the diagram's flood limit has it, method 10 by C_SB on the
  // net area and method 8 by the Glitsch jet flood on the active and column areas.
  if (type == kTodOtherDeck) return w.method == 10 ? FloodRoutine::kCsb : FloodRoutine::kJet;
  return FloodRoutine::kNone;
}

}  // namespace

bool tod_rates(const std::int64_t* in) {
  TodWork<double> w;
  tod_codes(in, w);
  return w.rate;
}

bool tod_floods(const std::int64_t* in) {
  TodWork<double> w;
  tod_codes(in, w);
  return w.rate && flood_routine(w) != FloodRoutine::kNone;
}

template <class R>
[[gnu::noinline]] void tod_flooding(TodWork<R>& w, channel::ENGCTL& engctl) {
  if (!tod_system_factor_given(w)) return;
  const FloodRoutine routine = flood_routine(w);
  switch (routine) {
    case FloodRoutine::kNone:
      return;
    case FloodRoutine::kCsb:
    case FloodRoutine::kKisterHaas:
      fit_flood(routine, w);
      break;
    case FloodRoutine::kJet:
      jet_flood(w);
      break;
    case FloodRoutine::kFlexitray: {
      TodFlexCapacityIn<R> fin;
      fin.system_factor = w.sf;
      fin.active_area = w.active;
      fin.spacing_mm = w.ts * 1000.0;
      fin.chart_factor = w.flxfac;
      fin.weir_length_mm = w.total_weir * 1000.0;
      TodFlexCapacity<R> fc;
      TODFLXCAP(w.flex_type, w.t, fin, fc);
      w.flood = fc.percent;
      w.capratio = fc.inverse;
      break;
    }
    case FloodRoutine::kFloatValve: {
      // (the spacing correction compares the spacing with 24 in: a spacing without value compares
      // as the marker, above, where the correction is formed from it)
      if (std::isnan(value(w.ts))) [[unlikely]] {
        w.flood = w.ts;
        break;
      }
      TodFloatFloodIn<R> fin;
      fin.vapour = w.qv * 35.314667;
      fin.rhov = w.rhov_lb;
      fin.rhol = w.rhol_lb;
      fin.liquid = w.ql * 35.314667;
      fin.sigma = w.sigma_mn;
      fin.spacing_in = w.ts / 0.0254;
      fin.system_factor = w.sf;
      const R needed = TODFLTFLD(fin, engctl);
      w.flood = 0.09290304 * needed / w.active * 100.0;
      break;
    }
  }
  // A percent of flood below 0 is no flood: a capacity fit taken far outside its range (the
  // Glitsch capacity factor turns negative for vapour above about 208 kg/m3, and at a tray spacing
  // of 1e-300 its flood is -0, a vapour load over a capacity below 0); nor is one that is not
  // finite (a vapour as dense as its liquid in an unfloored fit). The flood and its capacity
  // ratio, formed from the same capacity, are missing.
  const double flood = value(w.flood);
  if (std::signbit(flood) || !std::isfinite(flood)) {
    // (noted as a word made missing, unless it is formed from a word the tray lacks)
    if (!numeric::formed_without_value(flood)) TodScreenedWords::note(tod_out::kFloodPercent);
    else TodScreenedWords::note_lacking(tod_out::kFloodPercent);
    w.flood = RMISS;
    w.capratio = RMISS;
  }
}

template <class R>
[[gnu::noinline]] void tod_drops(const std::int64_t* in, TodWork<R>& w, channel::ENGCTL& engctl) {
  if (w.drops_missing) return;
  const std::int64_t type = w.type;
  const bool rated_deck = type == kTodOtherDeck && w.deck_rated == 1;
  TodDrops<R> drops;
  if (type == kTodCaps) {
    const TodCapDeck<R> deck = tod_cap_deck(in[tod_int::kSkirtHeight], w);
    TODCAPDP(deck, w.t, drops, engctl);
    take_drops(w, drops);
    TodBackup<R> b;
    TODCAPDCB(w.t, w.active, tod_backup_in(w), drops, b, engctl);
    w.backup = b.backup;
    w.backup_pct = b.percent;
  } else if (type == kTodSieve || (rated_deck && w.sub_code == 0)) {
    const TodSieveDeck<R> deck = tod_sieve_deck(w);
    TODSVDP(w.t, deck, drops);
    take_drops(w, drops);
    w.clear_liquid = drops.clear;
    if (w.layout_mode == 1 && type == kTodSieve) {
      head_backup(w, w.total, w.clear_liquid, w.clear_area_used);
    } else {
      TodBackup<R> b;
      TODSVDCB(w.t, tod_backup_in(w), drops, b);
      w.backup = b.backup;
      w.backup_pct = b.percent;
    }
  } else if (type == kTodBallast && in[tod_int::kBallastMethod] == 1) {
    ballast_engine(in, w);
  } else if (type == kTodBallast || (rated_deck && w.sub_code == 1)) {
    TODBALDP(w.t, tod_valve_deck(w, kTodBallast, w.valve_code), drops);
    take_drops(w, drops);
    head_backup(w, w.total, w.wet, R(w.clr_mean * w.total_weir));
  } else if (type == kTodFlexitray || (rated_deck && w.sub_code == 2)) {
    if (w.flex_type <= 0) return;
    const trays::ChartReport rep{1, 1, 1, engctl};
    TODFLXDP(7, w.t, tod_valve_deck(w, kTodFlexitray, w.flex_type), rep, drops);
    take_drops(w, drops);
    head_backup(w, w.total, w.wet, R(w.clr_mean * w.total_weir));
  } else if (type == kTodFloatValve) {
    TODFLTDP(w.t, tod_valve_deck(w, kTodFloatValve, w.float_code), drops);
    take_drops(w, drops);
    head_backup(w, w.total, w.wet, R(w.clr_mean * w.total_weir));
  } else if (type == kTodOtherDeck && w.deck_rated == 0) {
    const TodGenericDeck<R> deck = tod_generic_deck(w);
    TODDRYDP(w.t, deck, drops);
    take_drops(w, drops);
  }
  // Every backup is formed from the tray's total drop: where the drop correlation gives none (the
  // marker: the Ballast drop of the tray engine for a thickness, deck or material code without a
  // row in its tables), the backup and its percent are missing, not numbers made from the marker.
  if (!(value(w.total) < RMISS)) {
    w.backup = RMISS;
    w.backup_pct = RMISS;
  }
}

template <class R>
[[gnu::noinline]] void tod_system_limit(const std::int64_t* in, const TodView<R>& real, TodWork<R>& w,
                                        channel::ENGCTL& engctl) {
  const R s = sqrt(w.t.rhov / w.drho);
  if (w.type == kTodBallast && in[tod_int::kBallastMethod] == 1) {
    R c = RMISS;
    trays::SYSLIMIT(w.t.liq, w.t.vap, w.ql, w.qv, w.t.rhol, w.t.rhov, w.sigma_mn, w.d, engctl, c);
    w.syslim_pct = s * (w.qv / w.area) / c * 100.0;
  } else {
    const R c = SYSLIMNC(real.get(tod_real::kSystemLimitLoadPercent), w.t, w.net);
    w.syslim_pct = s * (w.qv / w.net) / c * 100.0;
  }
  // A percent of the system limit below 0 is none: the ultimate capacity's fit taken outside its
  // range (its liquid term outweighs the vapour term at large liquid loads or on a small column).
  if (value(w.syslim_pct) < 0.0) {
    TodScreenedWords::note(tod_out::kSystemLimitPercent);
    w.syslim_pct = RMISS;
  }
}

#define KOLM_INSTANTIATE(R)                                                                                 \
  template TodValveDeck<R> tod_valve_deck<R>(const TodWork<R>&, std::int64_t, std::int64_t);               \
  template TodBackupIn<R> tod_backup_in<R>(const TodWork<R>&);                                             \
  template TodSieveDeck<R> tod_sieve_deck<R>(const TodWork<R>&);                                           \
  template TodCapDeck<R> tod_cap_deck<R>(std::int64_t, const TodWork<R>&);                                  \
  template TodGenericDeck<R> tod_generic_deck<R>(const TodWork<R>&);                                       \
  template void tod_flooding<R>(TodWork<R>&, channel::ENGCTL&);                                            \
  template void tod_drops<R>(const std::int64_t*, TodWork<R>&, channel::ENGCTL&);                          \
  template void tod_system_limit<R>(const std::int64_t*, const TodView<R>&, TodWork<R>&, channel::ENGCTL&);
KOLM_INSTANTIATE(double)
KOLM_INSTANTIATE(Dual)
KOLM_INSTANTIATE_SINGLE_DIRECTION_WITH(KOLM_INSTANTIATE)
#undef KOLM_INSTANTIATE

}  // namespace kolm::detailed_tray
