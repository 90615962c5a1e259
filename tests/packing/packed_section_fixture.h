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

// Holds one call of QVKOLM_PACKSR as plain members: a test builds a case, changes the members it
// cares about, calls run() and reads the results from the same members. packed_method_case builds
// such a case from a row of kPackedMethods, replacing the packing data where the row is not the
// generic Pall ring. StageBuffer is separate from the call: it lays per-stage values and their
// derivatives out in the cells that packing::StageValues and StageResults read and write.
struct PackedSectionCase {
  static constexpr double M = 1e35;
  // Stages count from 1 and the vectors from 0, so stages 2 to 4 are elements 1 to 3, and nstgsec
  // is 4 - 2 + 1 = 3.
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
  // The -7 marks a cell the driver has not written; a test expects it to survive beside a drop
  // without a value.
  std::vector<double> rusr = std::vector<double>(40, -7.0);
  std::int64_t nrusr = 40;
  std::vector<double> wml, wmv, rseg;
  double floodlim = M, dnom = 0.025, bscl = 1.2, bscv = 0.4, vlmax = -1;
  std::vector<double> vl;
  std::array<double, 9> wallis{1, 2, 3, 4, 5, 6, 7, 8, 9};
  std::array<std::int64_t, 9> pkoutidx{};
  std::int64_t iuwrt = 0, ipmopt = 0;

  explicit PackedSectionCase(const PackingHandles* h = nullptr) {
    // The vectors take their length from nstg here, so changing nstg afterwards does not resize
    // them.
    const std::size_t n = static_cast<std::size_t>(nstg);
    const auto fill = [n](std::vector<double>& v, double x) { v.assign(n, x); };
    // The flows agree with each other: 2.0 / 800 = 0.0025 and 1.5 / 1.25 = 1.2. A test that
    // changes a mass flow has to change what follows from it too.
    fill(wl, 2.0), fill(wv, 1.5), fill(qliq, 0.0025), fill(qvap, 1.2), fill(rhol, 800.0), fill(rhov, 1.25);
    // Also formed from the flows: 2.0 / 1.5 * sqrt(1.25 / 800) = 0.053 and 1.2 * sqrt(1.25 /
    // 798.75) = 0.047, both rounded.
    fill(visl, 4e-4), fill(visv, 1.8e-5), fill(sigma, 0.02), fill(flowpar, 0.053), fill(qrv, 0.047);
    // Results start at -1, which differs from the 1e35 of a missing result; in rating, dstage
    // keeps it.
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
    // Arguments go by address and position, so in-and-out members such as diam and pfac are
    // overwritten. Copy the case before running it if the same inputs are needed again.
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

// A packing and the pressure-drop method requested for it (with its flooding method); the
// generic metal Pall ring keeps the fixture's data, the others take the catalogue's.
struct PackedMethod {
  const char* name;
  // Rows are filled by position, with vendor before size and material, unlike the driver's
  // argument order.
  std::int64_t type, vendor, size, material, option, dp_method;
  double csflood = PackedSectionCase::M;
};
inline constexpr std::int64_t kOwnMethods = 99999999;  // the packing's own methods
// Tests pick rows both by index (0 and 3) and by name, so reordering or renaming rows changes what
// they test.
inline const PackedMethod kPackedMethods[] = {
    {"Tsai, Eckert line", 15, 6, 114, 2, 0, 1},
    {"method 2", 15, 6, 114, 2, 0, 2},
    {"Norton", 15, 6, 114, 2, 0, 3},
    {"Eckert", 15, 6, 114, 2, 0, 10},
    {"Stichlmair", 15, 6, 114, 2, 0, 13},
    {"GPDC-85", 15, 6, 114, 2, 0, 16},
    {"Sherwood-Leva-Eckert", 15, 6, 114, 2, 0, 17},
    {"Robbins", 15, 6, 114, 2, 0, 18},
    {"capacity factor given", 15, 6, 114, 2, 0, kOwnMethods, 0.08},
    {"Raschig", 15, 9, 114, 2, 0, kOwnMethods},
    {"Billet-Schultes 1999", 15, 9, 114, 2, 0, 20},
    {"cascade mini-ring", 2, 3, 208, 2, 0, kOwnMethods},
    {"IMTP", 607, 4, 701, 2, 0, kOwnMethods},
    {"Glitsch Grid", 100, 3, 9999, 2, 0, kOwnMethods},
    {"Goodloe", 200, 6, 114, 2, 0, kOwnMethods},
    {"method-8 curves, Bravo-Rocha-Fair", 300, 6, 114, 2, 0, kOwnMethods},
    {"family model", 504, 8, 614, 7, 1, kOwnMethods},
    {"Koch-Glitsch", 21, 7, 401, 2, 0, kOwnMethods},
    {"Montz", 908, 15, 656, 7, 0, kOwnMethods},
    {"Wallis", 31, 10, 114, 1, 0, kOwnMethods},
};

// Stages 2 to 4 of 5 on the packing of m, sized (kind 1 or -1) or rated (kind 2) at 1.3 m, with
// the optional results written into the user reals.
inline PackedSectionCase packed_method_case(const PackedMethod& m, std::int64_t kind, const PackingHandles& h) {
  PackedSectionCase c(&h);
  c.kind = kind;
  c.diam = kind == 2 ? 1.3 : PackedSectionCase::M;
  c.idpmeth = m.dp_method;
  c.csflood = m.csflood;
  c.iptype = m.type, c.ipvend = m.vendor, c.ipsize = m.size, c.ipmat = m.material, c.ipmopt = m.option;
  // Vendor 9's Pall ring also loses the fixture's data. The corrugation values, sheet and hetpin
  // stay as they are for every row.
  if (m.vendor != 6 || m.type != 15) {
    c.pfac = c.area = c.voidf = c.stc1 = c.stc2 = c.stc3 = c.dnom = c.bscl = c.bscv = PackedSectionCase::M;
    c.wallis.fill(PackedSectionCase::M);
  }
  c.iuwrt = 1;
  // Columns lie three cells apart, one per stage of 2 to 4: stage 3 of the column at 22 is
  // rusr[23]. A longer section would make them overlap.
  c.pkoutidx = {1, 4, 7, 10, 13, 16, 19, 22, 25};
  return c;
}

// A per-stage vector of R as the driver's cells take it: values, and derivative columns of 100
// rows.
template <class R>
struct StageBuffer {
  std::vector<double> x, g;
  explicit StageBuffer(const std::vector<R>& v) : g(v.size() * 100, 0.0) {
    for (std::size_t i = 0; i < v.size(); ++i) {
      x.push_back(numeric::value(v[i]));
      if constexpr (numeric::is_dual<R>) {
        // Direction k of stage i is at i * 100 + k, so direction 3 of element 2 is g[203]; more
        // than 100 directions would run into the next stage.
        for (int k = 0; k < numeric::active_directions(); ++k) g[i * 100 + static_cast<std::size_t>(k)] = v[i].d[k];
      }
    }
  }
  packing::StageValues<R> in() const { return {x.data(), g.data(), 100}; }
  // Writes over the same cells that in() reads, and both views point into this buffer, so it must
  // outlive them.
  packing::StageResults<R> out() { return {x.data(), g.data(), 100}; }
  R at(std::size_t i) const { return packing::StageValues<R>{x.data(), g.data(), 100}[i]; }
  std::vector<R> back() const {
    std::vector<R> v;
    for (std::size_t i = 0; i < x.size(); ++i) v.push_back(at(i));
    return v;
  }
};

}  // namespace kolm::testing
