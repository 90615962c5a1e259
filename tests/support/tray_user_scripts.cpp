// Scripted tray user routines (see tray_user_scripts.h).
#include "support/tray_user_scripts.h"

namespace kolm::testing {

// The routines are plain functions with no context argument, so the script reaches them, and their
// records reach the test, through these globals.
RatingScript g_rating_script;
SizingScript g_sizing_script;

namespace {

// Token pasting makes a two-digit, 0-based position: KOLM_USER_ARGS10(2) declares a20 to a29, so
// the eight groups give a00 to a79, and a24 is the 25th argument.
#define KOLM_USER_ARGS10(d) \
  [[maybe_unused]] void* a##d##0, [[maybe_unused]] void* a##d##1, [[maybe_unused]] void* a##d##2, \
  [[maybe_unused]] void* a##d##3, [[maybe_unused]] void* a##d##4, [[maybe_unused]] void* a##d##5, \
  [[maybe_unused]] void* a##d##6, [[maybe_unused]] void* a##d##7, [[maybe_unused]] void* a##d##8, \
  [[maybe_unused]] void* a##d##9
#define KOLM_USER_ARGS                                                                                       \
  KOLM_USER_ARGS10(0), KOLM_USER_ARGS10(1), KOLM_USER_ARGS10(2), KOLM_USER_ARGS10(3), KOLM_USER_ARGS10(4), \
      KOLM_USER_ARGS10(5), KOLM_USER_ARGS10(6), KOLM_USER_ARGS10(7)

void rating_routine(KOLM_USER_ARGS) {
  RatingScript& script = g_rating_script;
  ++script.calls;
  script.liq_mass = *static_cast<double*>(a02);
  script.foam = *static_cast<double*>(a11);
  script.pres = *static_cast<double*>(a24);
  const auto stage = static_cast<std::size_t>(*static_cast<std::int64_t*>(a01));
  auto* flood = static_cast<double*>(a14);
  auto* ret = static_cast<double*>(a23);
  // A negative stage wraps to a huge size_t and fails the upper bound, so no out-of-range stage
  // indexes the script; the call is still counted and its inputs recorded.
  if (stage < 1 || stage > script.stage.size()) return;
  const auto put = [](double* cell, double v) {
    if (v < numeric::RMISS) *cell = v;
  };
  const auto& s = script.stage[stage - 1];
  for (std::size_t p = 0; p < 4; ++p) {
    put(flood + p, s[p].flood);
    // The return array holds blocks of four cells, one per pass: drop from 0, velocity from 4,
    // backup from 8, ratio from 12, weir load from 16.
    put(ret + p, s[p].dp);
    put(ret + 4 + p, s[p].dcvel);
    put(ret + 8 + p, s[p].backup);
    put(ret + 12 + p, s[p].bts);
    put(ret + 16 + p, s[p].wl);
  }
}

void sizing_routine(KOLM_USER_ARGS) {
  SizingScript& script = g_sizing_script;
  ++script.calls;
  script.mode = *static_cast<std::int64_t*>(a00);
  const auto* limits = static_cast<double*>(a16);
  script.limits = {limits[0], limits[1], limits[2]};
  const auto stage = static_cast<std::size_t>(*static_cast<std::int64_t*>(a01));
  if (stage < 1 || stage > script.stage.size()) return;
  // Unlike the rating routine, nothing is tested for RMISS here: all five results are written as
  // scripted.
  const SizingStageScript& s = script.stage[stage - 1];
  *static_cast<double*>(a15) = s.d;
  auto* ret = static_cast<double*>(a22);
  ret[0] = s.lw;
  ret[1] = s.vdc;
  ret[2] = s.adc;
  ret[3] = s.aa;
}

}  // namespace

void plain_rating_script(std::size_t n) {
  // A fresh script also clears the call count and the inputs kept from earlier calls.
  g_rating_script = RatingScript{};
  g_rating_script.stage.assign(n, {});
  for (std::size_t s = 0; s < n; ++s)
    for (std::size_t p = 0; p < 4; ++p) {
      const double x = static_cast<double>(p);
      // Stage index 2, pass index 1 gets flooding 52.25, drop 61, velocity 101, backup 210, ratio
      // 31 and weir load 41.
      g_rating_script.stage[s][p] = {50.0 + static_cast<double>(s) + 0.25 * x, 60.0 + x, 100.0 + x,
                                     200.0 + 10.0 * x, 30.0 + x, 40.0 + x};
    }
}

void plain_sizing_script(std::size_t n) {
  g_sizing_script = SizingScript{};
  for (std::size_t s = 0; s < n; ++s) g_sizing_script.stage.push_back({2.0 + 0.1 * static_cast<double>(s), 1.5, 0.1, 0.25, 2.2});
}

std::int64_t scripted_rating_routine() { return reinterpret_cast<std::int64_t>(&rating_routine); }
std::int64_t scripted_sizing_routine() { return reinterpret_cast<std::int64_t>(&sizing_routine); }

}  // namespace kolm::testing
