// A packed section with every argument of QVKOLM_PACKSR, for the driver's tests.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "kolm/engine.h"
#include "numeric/dual.h"
#include "packing/packed_section.h"
#include "packing/packing_records.h"

namespace kolm::testing {

struct PackedSectionCase {
  static constexpr double M = 1e35;
  std::int64_t nsect = 4, nstg = 5, nstgsec = 3, istart = 2, iend = 4, kind = 1, idpmeth = 14;
  std::int64_t iptype = 15, ipsize = 114, ipmat = 2, ipvend = 6;
  double pfac = 170.0, hetpin = 0.5, foam = 1.0, ovdes = 1.0;
  std::vector<double> wl, wv, qliq, qvap, rhol, rhov, visl, visv, sigma, flowpar, qrv;
  double diam = M, fracmax = 0.8, csflood = M, csdes = M, dpsect = M, dpperh = M;
  std::vector<double> dstage, dpstage, pres, frcap, hetp;
  double hpack = -1, frcapmx = -1, dpsec = -1, csmax = -1, area = 205.0, voidf = 0.95;
  double corrang = 45.0, corrs = 0.02, corrc = 0.3, stc1 = 1.0, stc2 = 2.0, stc3 = 3.0, holdmx = -1;
  std::int64_t stichdb = -1;
  std::vector<double> hold;
  std::int64_t iflmeth = 99999999;
  KOLM_ENGCTL ctl{};
  std::int64_t work55 = 0, istat = -5, imsgate = 0;
  std::array<std::int64_t, 6> pksrres{-9, -9, -9, -9, -9, -9};
  double sheet = 1e-4;
  std::vector<std::int64_t> iusr = std::vector<std::int64_t>(4, 0);
  std::int64_t niusr = 4;
  std::vector<double> rusr = std::vector<double>(40, -7.0);
  std::int64_t nrusr = 40;
  std::vector<double> wml, wmv, rseg;
  double floodlim = M, dnom = 0.025, bscl = 1.2, bscv = 0.4, vlmax = -1;
  std::vector<double> vl;
  std::array<double, 9> wallis{1, 2, 3, 4, 5, 6, 7, 8, 9};
  std::array<std::int64_t, 9> pkoutidx{};
  std::int64_t iuwrt = 0, ipmopt = 0;

  explicit PackedSectionCase(const PackingHandles* h = nullptr) {
    const std::size_t n = static_cast<std::size_t>(nstg);
    const auto fill = [n](std::vector<double>& v, double x) { v.assign(n, x); };
    fill(wl, 2.0), fill(wv, 1.5), fill(qliq, 0.0025), fill(qvap, 1.2), fill(rhol, 800.0), fill(rhov, 1.25);
    fill(visl, 4e-4), fill(visv, 1.8e-5), fill(sigma, 0.02), fill(flowpar, 0.053), fill(qrv, 0.047);
    fill(dstage, -1), fill(dpstage, -1), fill(pres, 101325.0), fill(frcap, -1), fill(hetp, -1), fill(hold, -1);
    fill(wml, 80.0), fill(wmv, 30.0), fill(rseg, -1), fill(vl, -1);
    ctl.CALLMODE = 2;
    ctl.ITERNO = 1;
    ctl.PKUSRIOFF = 1;
    ctl.PKUSRROFF = 1;
    if (h != nullptr) {
      ctl.DIAGOBJ = h->diag;
      ctl.RESOBJ = h->res;
    }
  }

  void run() {
    QVKOLM_PACKSR(&nsect, &nstg, &nstgsec, &istart, &iend, &kind, &idpmeth, &iptype, &ipsize, &ipmat, &ipvend, &pfac,
                  &hetpin, &foam, &ovdes, wl.data(), wv.data(), qliq.data(), qvap.data(), rhol.data(), rhov.data(),
                  visl.data(), visv.data(), sigma.data(), flowpar.data(), qrv.data(), &diam, &fracmax, &csflood,
                  &csdes, &dpsect, &dpperh, dstage.data(), dpstage.data(), pres.data(), frcap.data(), hetp.data(),
                  &hpack, &frcapmx, &dpsec, &csmax, &area, &voidf, &corrang, &corrs, &corrc, &stc1, &stc2, &stc3,
                  &holdmx, &stichdb, hold.data(), &iflmeth, &ctl, &work55, &istat, &imsgate, pksrres.data(), &sheet,
                  iusr.data(), &niusr, rusr.data(), &nrusr, wml.data(), wmv.data(), rseg.data(), &floodlim, &dnom,
                  &bscl, &bscv, &vlmax, vl.data(), &wallis[0], &wallis[1], &wallis[2], &wallis[3], &wallis[4],
                  &wallis[5], &wallis[6], &wallis[7], &wallis[8], pkoutidx.data(), &iuwrt, &ipmopt);
  }
};

// A per-stage vector of R as the driver's cells take it: values, and derivative columns of 100
// rows.
template <class R>
struct StageBuffer {
  std::vector<double> x, g;
  explicit StageBuffer(const std::vector<R>& v) : g(v.size() * 100, 0.0) {
    for (std::size_t i = 0; i < v.size(); ++i) {
      x.push_back(numeric::value(v[i]));
      if constexpr (numeric::is_dual<R>) {
        for (int k = 0; k < numeric::active_directions(); ++k) g[i * 100 + static_cast<std::size_t>(k)] = v[i].d[k];
      }
    }
  }
  packing::StageValues<R> in() const { return {x.data(), g.data(), 100}; }
  packing::StageResults<R> out() { return {x.data(), g.data(), 100}; }
  R at(std::size_t i) const { return packing::StageValues<R>{x.data(), g.data(), 100}[i]; }
  std::vector<R> back() const {
    std::vector<R> v;
    for (std::size_t i = 0; i < x.size(); ++i) v.push_back(at(i));
    return v;
  }
};

}  // namespace kolm::testing
