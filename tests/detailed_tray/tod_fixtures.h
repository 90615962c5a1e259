// Fixtures of the detailed tray model's correlation tests: one sieve tray and one bubble-cap tray
// with the same traffic, and records built from rows of inputs for the generic twin check.
#pragma once

#include <cstdint>
#include <vector>

#include "detailed_tray/tod_correlations.h"

namespace kolm::detailed_tray::testing {

// Vapour 5 and liquid 10 kg/s, 2 and 800 kg/m3, 0.02 N/m.
template <class R>
TodTraffic<R> traffic(const R& vap = 5.0, const R& liq = 10.0, const R& rhov = 2.0, const R& rhol = 800.0,
                      const R& sigma = 0.02) {
  TodTraffic<R> t;
  t.vap = vap;
  t.liq = liq;
  t.rhov = rhov;
  t.rhol = rhol;
  t.sigma = sigma;
  t.visc = 0.0003;
  return t;
}

// Hole fraction 0.1, 12.7 mm holes in a 2.6416 mm deck, weir 0.05 m high and 1.0198 m long.
template <class R>
TodSieveDeck<R> sieve_deck() {
  TodSieveDeck<R> d;
  d.hole_fraction = 0.1;
  d.thickness = 0.0026416;
  d.hole_diam = 0.0127;
  d.weir_height = 0.05;
  d.weir_length = 1.0198039027185568;
  d.active_area = 1.4870056207618165;
  return d;
}

// 4 in caps at 60 per m2 with 0.5 in skirts, 0.1 m across and 0.03 m apart, one pass on a 1.6 m
// column, the weir of the sieve fixture and a 1.1 m flow path.
template <class R>
TodCapDeck<R> cap_deck() {
  TodCapDeck<R> d;
  d.cap_size = 2;
  d.skirt = 1;
  d.passes = 1;
  d.cap_density = 60.0;
  d.active_area = 1.4870056207618165;
  d.gap = 0.03;
  d.cap_diam = 0.1;
  d.column_diam = 1.6;
  d.weir_height = 0.05;
  d.weir_length = 1.0198039027185568;
  d.flow_path = 1.1;
  return d;
}

// Spacing 0.6 m, clearance 0.04 m, the fixture's weir, a given froth density.
template <class R>
TodBackupIn<R> backup_in(const R& froth) {
  TodBackupIn<R> b;
  b.spacing = 0.6;
  b.weir_height = 0.05;
  b.weir_length = 1.0198039027185568;
  b.clearance = 0.04;
  b.froth = froth;
  return b;
}

// Rows of inputs for the generic twin check: the traffic (vap, liq, rhov, rhol, sigma) first.
enum TrafficInput { kVap, kLiq, kRhov, kRhol, kSigma, kTrafficInputs };

template <class R>
TodTraffic<R> traffic_of(const std::vector<R>& in) {
  return traffic<R>(in[kVap], in[kLiq], in[kRhov], in[kRhol], in[kSigma]);
}

}  // namespace kolm::detailed_tray::testing
