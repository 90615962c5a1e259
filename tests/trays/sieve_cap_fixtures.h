// A realistic sieve or bubble-cap tray of 2.4 m with one to four passes that differ a little from
// each other, for the tray rating tests.
#pragma once

#include <cstdint>

#include "numeric/real.h"
#include "trays/sieve_cap_methods.h"

namespace kolm::testing {

template <class R = double>
trays::SieveCapTray<R> rating_tray(std::int64_t npass) {
  trays::SieveCapTray<R> t;
  t.npass = npass;
  t.rhol = 700.0;
  t.rhov = 3.0;
  t.sigma = 20.0;
  t.visl = 2e-4;
  t.sysf = 1.0;
  t.tspace = 600.0;
  t.diam = 2400.0;
  const double fr = 1.0 / static_cast<double>(npass);
  for (int i = 0; i < 4; ++i) {
    t.liq[i] = 12.0 * fr * (1.0 + 0.1 * i);
    t.vap[i] = 6.0 * fr * (1.0 - 0.05 * i);
    t.hweir[i] = 50.0 + 2.0 * i;
    t.weir_len[i] = 1500.0 - 20.0 * i;
    t.flow_path[i] = 1800.0 * fr;
    t.mean_width[i] = 1900.0 - 10.0 * i;
    t.active[i] = 3.4 * fr;
    t.col_share[i] = 4.5 * fr;
    t.net[i] = 3.9 * fr;
    t.apron[i] = 0.08 * fr * (1.0 + 0.2 * i);
    t.dc_area[i] = 0.4 * fr * (1.0 + 0.1 * i);
  }
  return t;
}

// Passes whose liquid feeds downcomer k (0-based), by pass count.
inline constexpr int kDowncomerPartner[5][4] = {{}, {0}, {0, 1}, {2, 1, 0}, {2, 3, 0, 1}};

}  // namespace kolm::testing
