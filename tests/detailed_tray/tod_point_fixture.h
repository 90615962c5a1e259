// TOD tray records for the tests of the single-point tray calculation: a one-pass sieve tray and
// its variants, the base and twin calls over the record parts.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "channel/engctl.h"
#include "detailed_tray/tod_point.h"
#include "numeric/real.h"

namespace kolm::testing {

// One tray record that owns its storage, so a copy can be rated without touching the original.
// Inputs start as missing and a tray sets just the words it needs; outputs and flags start at -1,
// which is not the missing marker, so a word the calculation fails to reset shows up in a test.
struct TodTray {
  std::vector<std::int64_t> in = std::vector<std::int64_t>(detailed_tray::kTodIntWords, numeric::IMISS);
  std::vector<double> real = std::vector<double>(detailed_tray::kTodRealWords, numeric::RMISS);
  std::vector<double> out = std::vector<double>(detailed_tray::kTodOutWords, -1.0);
  std::vector<std::int64_t> checks = std::vector<std::int64_t>(detailed_tray::kTodCheckWords, -1);
  channel::ENGCTL ctl{};

  // Rates in place: the views point into the vectors, and the return value is the flooding method
  // used. The call can also rewrite inputs, such as the method (type 4 turns 1 into 7) or the
  // valve density, so a second call starts from the changed record.
  std::int64_t rate() {
    const detailed_tray::TodView<double> r(real.data());
    const detailed_tray::TodView<double> o(out.data());
    return detailed_tray::TODPOINT<double>(in.data(), r, o, checks.data(), ctl);
  }
};

// A one-pass sieve tray of 1.5 m in a normal layout, flooding method 1.
inline TodTray sieve_tray() {
  namespace ti = detailed_tray::tod_int;
  namespace tr = detailed_tray::tod_real;
  // Valve, cap and multiple-downcomer words are filled as well, so that tray_of can switch type or
  // layout by codes alone.
  TodTray t;
  t.in[ti::kFloodMethod] = 1;
  t.in[ti::kPasses] = 1;
  t.in[ti::kTrayType] = 2;
  t.in[ti::kValveCode] = 1;
  t.in[ti::kValveThicknessCode] = 1;
  t.in[ti::kDeckThicknessCode] = 1;
  t.in[ti::kValveMaterial] = 1;
  t.in[ti::kCapSize] = 1;
  t.in[ti::kSkirtHeight] = 2;
  t.in[ti::kCapCount] = 500;
  t.in[ti::kValveCount] = 300;
  t.in[ti::kInletAreaActive] = 0;
  t.in[ti::kPicketFence] = 0;
  t.in[ti::kModifiedSideWeir] = 0;
  t.in[ti::kStaticHead] = 0;
  t.in[ti::kDcVelocityCorrelation] = 1;
  t.in[ti::kLayoutMode] = 0;
  t.in[ti::kDowncomerCount] = 4;
  t.in[ti::kDeckSubCode] = 0;
  t.in[ti::kDeckRated] = 0;
  t.in[ti::kBallastMethod] = 0;
  // With 1 the given count rules and the valve density is written back as count over active area,
  // so on a valve tray the 130 set below gives way to 300 / area.
  t.in[ti::kCountSwitch] = 1;
  const std::pair<detailed_tray::TodWord, double> reals[] = {
      {tr::kTraySpacing, 0.6},    {tr::kDiameter, 1.5},           {tr::kSystemFactor, 1.0},
      {tr::kLoadFactor, 1.0},        {tr::kWeirHeight, 0.05},        {tr::kWeirHeight + 1, 0.05},
      {tr::kWeirHeight + 2, 0.05},   {tr::kWeirHeight + 3, 0.05},    {tr::kClearance, 0.038},
      {tr::kClearance + 1, 0.038},   {tr::kClearance + 2, 0.038},    {tr::kTopWidth, 0.2},
      {tr::kTopWidth + 1, 0.2},      {tr::kTopWidth + 2, 0.18},      {tr::kHoleDiameter, 0.0127},
      {tr::kHoleAreaPercent, 10.0},  {tr::kDeckThickness, 0.002},    {tr::kWetMultiplier, 1.0},
      {tr::kMaxWeirLoad, 0.03},      {tr::kMinWeirLoad, 0.001},      {tr::kAllowedDrop, 1000.0},
      {tr::kLiquidDensity, 800.0},   {tr::kVapourDensity, 3.0},      {tr::kLiquidViscosity, 0.0003},
      {tr::kCarried30, 1.23},        {tr::kSurfaceTension, 0.02},    {tr::kSystemLimitLoadPercent, 100.0},
      {tr::kLiquidMass, 5.0},        {tr::kVapourMass, 4.0},         {tr::kAllowedFlood, 80.0},
      {tr::kAllowedBackup, 50.0},    {tr::kValveDensity, 130.0},     {tr::kValveLegHeight, 0.012},
      {tr::kCapDiameter, 0.1},       {tr::kCapDensity, 40.0},        {tr::kOffCentrePosition, 0.33},
      {tr::kValveThickness, 0.0015}, {tr::kPicketFence, 0.0},        {tr::kPicketFence + 1, 0.0},
      {tr::kPicketFence + 2, 0.0},   {tr::kPicketFence + 3, 0.0},    {tr::kAllowedDcVelocityPercent, 100.0},
      {tr::kMultiDcWidth, 0.1},      {tr::kMultiDcEndClearance, 0.02}, {tr::kMultiDcPitch, 0.35},
      {tr::kMultiDcAreaFactor, 0.3}, {tr::kMultiDcClearanceDrop, 0.5}, {tr::kDeckActiveFraction, 0.8},
      {tr::kDeckWeirLength, 1.1},    {tr::kDeckDowncomerFraction, 0.1}, {tr::kDeckUnderDowncomerFraction, 0.03},
      {tr::kDeckClearLiquid, 0.04},
  };
  // Words not listed keep the missing marker.
  for (const auto& [w, v] : reals) t.real[w] = v;
  return t;
}

// The sieve tray turned into another tray type, pass count and layout mode.
inline TodTray tray_of(std::int64_t type, std::int64_t passes, std::int64_t layout = 0) {
  namespace ti = detailed_tray::tod_int;
  TodTray t = sieve_tray();
  t.in[ti::kTrayType] = type;
  t.in[ti::kPasses] = passes;
  t.in[ti::kLayoutMode] = layout;
  // The other types keep method 1 in the record; TODPOINT itself replaces it for types 4 and 10.
  if (type == 1) t.in[ti::kFloodMethod] = 8;
  if (type == 3 || type == 5) t.in[ti::kValveCode] = type == 5 ? 10 : 2;
  return t;
}

// Runs the twin on the record with the real words `words` set to the values and derivative rows
// of x; returns the 125 output words and the valve density word with their derivatives.
inline std::vector<numeric::Dual> tod_twin_outputs(TodTray tray, const std::vector<std::size_t>& words,
                                                   const std::vector<numeric::Dual>& x) {
  using numeric::Dual;
  const int p = numeric::active_directions();
  // Rows are g_pmax long however many directions are active: direction k of word w sits at w * ldg
  // + k. The caller has to set the active directions first, since only p of them are copied.
  const std::int64_t ldg = numeric::g_pmax;
  std::vector<double> g_real(detailed_tray::kTodRealWords * ldg, 0.0);
  // The -7 marks derivative entries left unwritten; the tests expect 0 for an output that stays
  // missing.
  std::vector<double> g_out(detailed_tray::kTodOutWords * ldg, -7.0);
  for (std::size_t i = 0; i < words.size(); ++i) {
    tray.real[words[i]] = x[i].v;
    // Inputs outside the list keep rows of zeros and so count as constants.
    for (int k = 0; k < p; ++k) g_real[words[i] * ldg + k] = x[i].d[k];
  }
  const detailed_tray::TodView<Dual> r(tray.real.data(), g_real.data(), ldg);
  const detailed_tray::TodView<Dual> o(tray.out.data(), g_out.data(), ldg);
  detailed_tray::TODPOINT<Dual>(tray.in.data(), r, o, tray.checks.data(), tray.ctl);
  std::vector<Dual> y;
  for (std::size_t w = 0; w < detailed_tray::kTodOutWords; ++w) y.push_back(o.get(w));
  // The valve density is an input word that the calculation can overwrite, so it is read after the
  // call and appended behind the outputs, at index kTodOutWords.
  y.push_back(r.get(detailed_tray::tod_real::kValveDensity));
  return y;
}
// Counterpart on plain doubles with the same order of results, density last, so that the two can
// be compared entry by entry. The tray comes by value, so each evaluation starts from the same
// record even though rating can rewrite inputs.
inline std::vector<double> tod_base_outputs(TodTray tray, const std::vector<std::size_t>& words,
                                            const std::vector<double>& x) {
  for (std::size_t i = 0; i < words.size(); ++i) tray.real[words[i]] = x[i];
  tray.rate();
  std::vector<double> y(tray.out.begin(), tray.out.end());
  y.push_back(tray.real[detailed_tray::tod_real::kValveDensity]);
  return y;
}

}  // namespace kolm::testing
