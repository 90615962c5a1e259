// A realistic sieve or bubble-cap tray of 2.4 m with one to four passes that differ a little from
// each other, for the tray rating tests.
#pragma once

#include <cstdint>

#include "numeric/real.h"
#include "trays/sieve_cap_methods.h"

namespace kolm::testing {

// The stage and tray record and the pass geometry a sieve or cap rating reads.
template <class R>
struct RatingTray {
  trays::SieveCapTray<R> tray;
  trays::PassGeometry<R> g;
};

template <class R = double>
RatingTray<R> rating_tray(std::int64_t npass) {
  RatingTray<R> t;
  t.tray.npass = npass;
  t.tray.rhol = 700.0;
  t.tray.rhov = 3.0;
  t.tray.sigma = 20.0;
  t.tray.visl = 2e-4;
  t.tray.sysf = 1.0;
  t.tray.tspace = 600.0;
  t.tray.diam = 2400.0;
  const double fr = 1.0 / static_cast<double>(npass);
  for (int i = 0; i < 4; ++i) {
    t.g.liq_pass[i] = 12.0 * fr * (1.0 + 0.1 * i);
    t.g.vap_pass[i] = 6.0 * fr * (1.0 - 0.05 * i);
    t.g.hweir_out[i] = 50.0 + 2.0 * i;
    t.g.weir_len[i] = 1500.0 - 20.0 * i;
    t.g.flow_path[i] = 1800.0 * fr;
    t.g.mean_width[i] = 1900.0 - 10.0 * i;
    t.g.active[i] = 3.4 * fr;
    t.g.col_share[i] = 4.5 * fr;
    t.g.net[i] = 3.9 * fr;
    t.g.clear_area[i] = 0.08 * fr * (1.0 + 0.2 * i);
    t.g.dc_top[i] = 0.4 * fr * (1.0 + 0.1 * i);
  }
  return t;
}

// Passes whose liquid feeds downcomer k (0-based), by pass count.
inline constexpr int kDowncomerPartner[5][4] = {{}, {0}, {0, 1}, {2, 1, 0}, {2, 3, 0, 1}};

}  // namespace kolm::testing
