// A valve tray of one to four passes for the tests of the valve-tray methods: the tray scalars and
// the per-pass cells of its pass geometry, built from one input row so that the generic twin
// check can differentiate every result with respect to every input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "support/twin_check.h"
#include "trays/tray_method_records.h"

namespace kolm::testing {

// Input row: tray scalars, then one base value per per-pass quantity; pass k takes the base value
// times (1 + spread * k) with a spread of its own per quantity, so the passes differ.
enum ValveInput : std::size_t {
  kRhov, kRhol, kFoam, kTspace, kAermul, kSigma,                 // tray scalars
  kVap, kLiq, kActive, kColShare, kFlowPath, kWeirLen, kWeirH,  // per pass
  kClearArea, kDcTop, kCount, kClearance,                        // per pass
  kValveInputs
};

// A realistic tray: 3 kg/m3 vapour, 750 kg/m3 liquid, 600 mm spacing; per pass 4 kg/s vapour,
// 8 kg/s liquid, 1.5 m2 active area, 1.3 m weir.
inline std::vector<double> valve_point() {
  return {3.0, 750.0, 0.9, 600.0, 1.0, 20.0, 4.0, 8.0, 1.5, 2.2, 900.0, 1300.0, 50.0, 0.05, 0.25, 120.0, 38.0};
}

template <class R>
struct ValveCase {
  trays::ValveTray<R> tray;
  trays::PassGeometry<R> geo;
};

template <class R>
ValveCase<R> valve_case(std::int64_t npass, const std::vector<R>& in) {
  ValveCase<R> c;
  c.tray.npass = npass;
  c.tray.method = 4;
  c.tray.valve_class = 1;
  c.tray.thick_code = 3;
  c.tray.deck_code = 2;
  c.tray.material = 2;
  c.tray.rhov = in[kRhov];
  c.tray.rhol = in[kRhol];
  c.tray.foam = in[kFoam];
  c.tray.tspace = in[kTspace];
  c.tray.aermul = in[kAermul];
  c.tray.sigma = in[kSigma];
  c.tray.lift = 0.4;
  c.tray.deck = 3.0;
  for (std::size_t k = 0; k < 4; ++k) {
    const double s = static_cast<double>(k);
    c.geo.vap_pass[k] = in[kVap] * (1.0 + 0.11 * s);
    c.geo.liq_pass[k] = in[kLiq] * (1.0 + 0.07 * s);
    c.geo.active[k] = in[kActive] * (1.0 - 0.05 * s);
    c.geo.col_share[k] = in[kColShare] * (1.0 - 0.04 * s);
    c.geo.flow_path[k] = in[kFlowPath] * (1.0 - 0.06 * s);
    c.geo.weir_len[k] = in[kWeirLen] * (1.0 + 0.05 * s);
    c.geo.hweir_out[k] = in[kWeirH] * (1.0 + 0.1 * s);
    c.geo.clear_area_pass[k] = in[kClearArea] * (1.0 + 0.08 * s);
    c.geo.dc_top_pass[k] = in[kDcTop] * (1.0 + 0.09 * s);
    c.geo.count_density[k] = in[kCount] * (1.0 + 0.03 * s);
    c.tray.clearance[k] = in[kClearance] * (1.0 + 0.02 * s);
    c.tray.edge[k] = 1 + static_cast<std::int64_t>(k % 2);
  }
  return c;
}

// Every result cell of a rating with a derivative, passes 1..npass, then the three tray totals.
template <class R>
std::vector<R> rating_outputs(const trays::TrayRating<R>& r, std::int64_t npass) {
  std::vector<R> out;
  for (const auto* a : {&r.flood, &r.dp_total, &r.dp_dry, &r.head, &r.dc_velocity, &r.dc_flood, &r.backup,
                        &r.backup_pct})
    for (std::int64_t k = 0; k < npass; ++k) out.push_back((*a)[static_cast<std::size_t>(k)]);
  out.push_back(r.vol_tray);
  out.push_back(r.vol_dc);
  out.push_back(r.froth);
  return out;
}

// A valve-tray rating reports its capacity ratios as values (the stage's flow ratio reads no
// derivative): with a unit direction per input, the twin's ratios of passes 1..npass are the
// base's and carry zero derivatives. rate(in) rates the tray of the input row in.
template <class Rate>
void expect_value_only_capacity_ratios(const Rate& rate, const std::vector<double>& x, std::int64_t npass) {
  const ActiveDirections dirs(static_cast<int>(x.size()));
  std::vector<numeric::Dual> xd(x.begin(), x.end());
  for (std::size_t i = 0; i < xd.size(); ++i) xd[i].d[i] = 1.0;
  const trays::TrayRating<double> base = rate(x);
  const trays::TrayRating<numeric::Dual> twin = rate(xd);
  for (std::size_t k = 0; k < static_cast<std::size_t>(npass); ++k) {
    EXPECT_EQ(twin.cap_ratio[k].v, base.cap_ratio[k]) << "pass " << k + 1;
    for (std::size_t i = 0; i < x.size(); ++i) EXPECT_EQ(twin.cap_ratio[k].d[i], 0.0) << "pass " << k + 1;
  }
}

}  // namespace kolm::testing
