// Tray-section sizing with the detailed tray model (tod_section_sizing.h).
#include "detailed_tray/tod_section_sizing.h"

#include <memory>
#include <string_view>

#include "detailed_tray/tod_section_rating.h"
#include "detailed_tray/tod_tray_work.h"
#include "numeric/real.h"
#include "trays/tray_defaults.h"
#include "trays/tray_drivers.h"

namespace kolm::detailed_tray {

using numeric::Dual;
using numeric::IMISS;
using numeric::RMISS;
using numeric::value;

namespace {

namespace ti = tod_int;
namespace rw = tod_real;
namespace o = tod_out;

bool given(double x) { return x < RMISS; }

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

// The section's hardware and the sizing stage g's traffic into the records (one pass's start).
template <class R>
void fill_records(const TodSizingArgs<R>& a, std::int64_t valve_gauge, std::int64_t deck_gauge,
                  std::int64_t* in, const TodView<R>& tr) {
  in[ti::kFirstStage] = *a.StartingStage;
  in[ti::kLastStage] = *a.EndingStage;
  in[ti::kTag] = *a.SectionNumber;
  in[ti::kValveCode] = *a.ValveType;
  in[ti::kTrayType] = *a.TrayType;
  in[ti::kValveThicknessCode] = a.ValveThickness.value() >= RMISS ? IMISS : valve_gauge;
  in[ti::kDeckThicknessCode] = a.DeckThickness.value() >= RMISS ? IMISS : deck_gauge;
  in[ti::kValveMaterial] = *a.ValveMaterial;
  const double capd = tr.value(rw::kCapDiameter);
  in[ti::kCapSize] = capd >= RMISS ? IMISS : trays::NOMCAPDIAM(capd);
  in[ti::kRatingMark] = 1;
  in[ti::kDiagramSwitch] = 0;

  // REAL word 1 keeps the caller's diameter: missing, it is sized at g.
  tr.set(rw::kTraySpacing, a.TraySpacing.get());
  tr.set(rw::kSystemFactor, a.SystemFoamingFactor.get());
  tr.set(rw::kLoadFactor, a.OverDesignFactor.get());
  for (int k = 0; k < 4; ++k) tr.set(rw::kWeirHeight + k, a.WeirHeight.get());
  for (int k = 0; k < 3; ++k) tr.set(rw::kClearance + k, a.Clearance.get());
  if (a.SieveHoleAreaActiveAreaRatio.value() < RMISS) {
    const R pct = 100.0 * a.SieveHoleAreaActiveAreaRatio.get();
    tr.set(rw::kHoleAreaPercent, pct);
  }
  tr.set_value(rw::kDeckThickness, a.DeckThickness.value());
  tr.set_value(rw::kValveThickness, a.ValveThickness.value());
}

// Stage s's traffic into the real part.
template <class R>
void fill_stage(const TodSizingArgs<R>& a, std::int64_t s, const TodView<R>& tr) {
  const std::int64_t i = s - 1;
  tr.set(rw::kLiquidDensity, a.LiqMassDensity[i]);
  tr.set(rw::kVapourDensity, a.VapMassDensity[i]);
  tr.set(rw::kLiquidViscosity, a.LiqViscosity[i]);
  tr.set(rw::kCarried30, a.VapViscosity[i]);
  tr.set(rw::kSurfaceTension, a.SurfaceTension[i]);
  tr.set(rw::kLiquidMass, a.LiqMassFlowRate[i]);
  tr.set(rw::kVapourMass, a.VapMassFlowRate[i]);
}

// The larger of a section maximum and a tray's value (the first of a tie stays).
void raise(double& max, double x) {
  if (x > max) max = x;
}

}  // namespace

template <class R>
void TODSZCOPY(const TodSizingArgs<R>& a, const TodSizingSteps<R>& steps) {
  channel::ENGCTL& ctl = *a.ENGCTL;
  const std::int64_t s1 = *a.StartingStage, s2 = *a.EndingStage;
  const std::int64_t valve_gauge = tod_valve_gauge(a.ValveThickness.value());
  const std::int64_t deck_gauge = tod_deck_gauge(a.DeckThickness.value());

  // A given pass count must be 1 to 4 (the completion would divide by it), and the stages must be
  // stages of the column.
  const std::int64_t given_passes = a.TODTRAYINT[ti::kPasses];
  if (!trays::stages_in_range(" DETAILED TRAY SIZING: NO STAGE SIZED", given_passes < IMISS ? given_passes : 1, s1,
                              s2, s2 < s1 ? s1 : s2, ctl)) {
    *a.SizingStageRes = 0;
    return;
  }

  // The sizing stage: the first of the largest positive loads among the stages whose traffic
  // the correlations can use (a stage that cannot be rated is neither sized at nor rated: one
  // history line says why).
  const std::string_view title = " DETAILED TRAY SIZING";
  std::int64_t g = 0;
  double load_max = 0.0;
  const double factor = a.OverDesignFactor.value();
  for (std::int64_t s = s1; s <= s2; ++s) {
    if (!tod_unusable_traffic(a, s, title, true).empty()) continue;
    const double load = a.LiqVolFlowRate.value(s - 1) * factor;
    if (load > load_max) {
      load_max = load;
      g = s;
    }
  }
  *a.SizingStageRes = g;
  if (g == 0) return;  // no stage to size at: nothing else is written

  const bool diameter_sized = !given(a.TODTRAYREAL.value(rw::kDiameter));
  auto ws = std::make_unique<Workspace<R>>();
  std::int64_t* in = ws->in.data();
  const TodView<R> tr = ws->real_view();
  const TodView<R> out = ws->out_view();
  const R h = a.OverallSectionEfficiency.get();

  for (int pass = 1; pass <= 2; ++pass) {
    // The caller's records: all of them on the first pass, integer words 0 to 34 and real words 0
    // to 59 on the second (real words 60 to 99 keep what the first pass left).
    for (std::size_t w = 0; w < kTodIntWords; ++w) in[w] = a.TODTRAYINT[w];
    const std::size_t restored = pass == 1 ? kTodRealWords : 60;
    for (std::size_t w = 0; w < restored; ++w) tr.set(w, a.TODTRAYREAL[static_cast<std::int64_t>(w)]);
    fill_records(a, valve_gauge, deck_gauge, in, tr);
    fill_stage(a, g, tr);

    steps.complete(in, tr, ctl, a.DesignFloodFraction.value());
    *a.FloodingMethodRes = in[ti::kFloodMethod];
    const std::int64_t np = in[ti::kPasses];
    *a.NumberOfPassesRes = np;
    const bool pass_counted = np >= 1 && np <= 4;
    double dp_sum = 0.0;
    bool dp_given = false;
    std::array<double, 3> maxima{0.0, 0.0, 0.0};
    double flood_max = 0.0, flood_at_g = 0.0;
    std::int64_t most_flooded = 0;

    for (std::int64_t s = s1; s <= s2; ++s) {
      const std::int64_t i = s - 1;
      fill_stage(a, s, tr);
      in[ti::kTag] = *a.SectionNumber;
      // An unrated stage: every output word missing, and it enters no maximum.
      const bool unrated = !tod_unusable_traffic(a, s, title, false).empty();
      if (unrated) {
        out.fill(kTodOutWords, RMISS);
      } else {
        steps.rate(in, tr, out, ws->flags.data(), ctl);
        screen_not_a_number(out);
        TODRESCPY<double>(in, tr.values(), a.TrayIntResult, a.TrayRealResult.x, out.values());
      }

      // Total pressure drop per unit height.
      R dp = RMISS;
      if (given(out.value(o::kTotalDrop))) {
        const R x = 9.80665 * a.LiqMassDensity[i] * out.get(o::kTotalDrop) / h;
        dp = x;
        dp_sum += value(dp);
        dp_given = true;
      }
      a.StageDPRes.set(i, dp);

      const double flood = out.value(o::kFloodPercent);
      a.FloodPercentRes.set(i, out.get(o::kFloodPercent));
      if (!unrated && flood > flood_max) {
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
        for (std::size_t m = 0; !unrated && m < 3; ++m) {
          raise(maxima[m], out.value(kFirst[m]));
          if (centre) raise(maxima[m], out.value(kFirst[m] + kStep[m]));
          if (off) raise(maxima[m], out.value(kFirst[m] + 2 * kStep[m]));
        }
        for (std::size_t k = 0; k < kTodSizingExchange.size(); ++k) {
          const TodSizingExchange& q = kTodSizingExchange[k];
          if (q.passes == 0) continue;
          if (((q.passes >> np) & 1U) != 0) put_exchange(a, k, s, out.value(q.out_word));
          else if (!q.keep) put_exchange(a, k, s, RMISS);
        }
      }
      for (std::size_t k = 0; k < kTodSizingExchange.size(); ++k)
        if (kTodSizingExchange[k].passes == 0) put_exchange(a, k, s, out.value(kTodSizingExchange[k].out_word));

      if (s == g) {
        flood_at_g = flood;
        const R d = out.get(o::kDiameter);
        a.DiameterRes.set(d);
        a.WeirLengthRes.set(out.get(o::kTotalWeirLength));
        a.FlowPathLengthRes.set(out.get(o::kFlowPathLength));
        a.MissingRes39.set_value(RMISS);
        a.MissingRes40.set_value(RMISS);
        a.DCAreaPerPassRes.set(pp.dc_area);
        a.ActiveAreaPerPassRes.set(pp.active);
        a.SizingStageDPRes.set(dp);
        // Downcomer liquid velocity and downcomer area fraction, from the mean area per pass.
        R velocity = RMISS, fraction = RMISS;
        if (value(pp.dc_area) < RMISS) {
          const double p = static_cast<double>(np);
          const R q = a.LiqVolFlowRate[i] * a.OverDesignFactor.get() / p / pp.dc_area;
          velocity = q;
          if (given(value(d))) {
            const R f = pp.dc_area * p / (0.25 * 3.14159265 * d * d);
            fraction = f;
          }
        }
        a.DCVelocityRes.set(velocity);
        a.DCAreaFractionRes.set(fraction);
        for (const TodCopyRow& row : kTodSizingLayout)
          a.SizingLayoutRes.set(row.pos, row.part == TodPart::kOut ? out.get(row.word) : tr.get(row.word));
      }
    }
    // A sum over no stage that gave a drop is missing.
    a.SectionDPRes.set_value(dp_given ? dp_sum : RMISS);
    for (std::int64_t m = 0; m < 3; ++m) a.SectionMaximaRes.set_value(m, maxima[static_cast<std::size_t>(m)]);

    // Once more, sized at the most flooded stage, when the diameter was sized and that stage
    // floods more than the sizing stage.
    if (pass == 1 && diameter_sized && most_flooded != 0 && most_flooded != g && flood_max > flood_at_g) {
      g = most_flooded;
      *a.SizingStageRes = g;
      continue;
    }
    break;
  }

  for (std::size_t w = 0; w < kTodIntWords; ++w) a.TODTRAYINT[w] = in[w];
  for (std::size_t w = 0; w < kTodRealWords; ++w) a.TODTRAYREAL.set(static_cast<std::int64_t>(w), tr.get(w));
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
