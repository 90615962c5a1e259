// The exported packed-section twin G_QVKOLM_PACKSR called on a PackedSectionCase: derivative
// arrays for its active arguments and a case rated through a user routine with constant results.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kolm/packing_engine.h"
#include "packing/packed_section_fixture.h"
#include "packing/user_routine_fixture.h"

namespace kolm::testing {

// A user routine whose results are constants (its results carry no derivative, so only constant
// ones can be compared with differences): fraction 0.3, pressure drop 100 Pa, holdup 0.05.
inline void packed_constant_results(void* const* a) {
  using U = UserRoutineFixture;
  if (U::at<std::int64_t>(a, 1) == 1) return;
  U::at<double>(a, 28) = 0.3;
  U::at<double>(a, 34) = 100.0;
  U::at<double>(a, 35) = 0.05;
}

// Derivative arrays of the entry: ldg rows per scalar, ldg rows per stage of each per-stage array.
struct PackedEntryArrays {
  static constexpr std::int64_t kStages = 5;  // the stages of a PackedSectionCase
  std::int64_t ldg;
  std::vector<double> scalar[5];  // HETPIN, FOAM, OVDES, DIAM, FRACMAX
  std::vector<double> stage[17];  // 11 traffic, PRES, DSTAGE, DPSTAGE, FRCAP, HETP, HOLD
  PackedEntryArrays(std::int64_t rows, double fill) : ldg(rows) {
    for (auto& v : scalar) v.assign(static_cast<std::size_t>(rows), fill);
    for (auto& v : stage) v.assign(static_cast<std::size_t>(rows * kStages), fill);
  }
};

// Calls G_QVKOLM_PACKSR on the case with the arrays of g (every derivative pointer null without;
// an array of g left empty is passed as null).
inline void call_packed_entry(std::int64_t p, PackedSectionCase& c, PackedEntryArrays* g) {
  const auto S = [g](int i) { return g == nullptr || g->scalar[i].empty() ? nullptr : g->scalar[i].data(); };
  const auto A = [g](int i) { return g == nullptr || g->stage[i].empty() ? nullptr : g->stage[i].data(); };
  const std::int64_t* l = g == nullptr ? nullptr : &g->ldg;
  G_QVKOLM_PACKSR(&p, &c.nsect, &c.nstg, &c.nstgsec, &c.istart, &c.iend, &c.kind, &c.idpmeth, &c.iptype, &c.ipsize,
                  &c.ipmat, &c.ipvend, &c.pfac, &c.hetpin, S(0), l, &c.foam, S(1), l, &c.ovdes, S(2), l, c.wl.data(),
                  A(0), l, c.wv.data(), A(1), l, c.qliq.data(), A(2), l, c.qvap.data(), A(3), l, c.rhol.data(), A(4),
                  l, c.rhov.data(), A(5), l, c.visl.data(), A(6), l, c.visv.data(), A(7), l, c.sigma.data(), A(8), l,
                  c.flowpar.data(), A(9), l, c.qrv.data(), A(10), l, &c.diam, S(3), l, &c.fracmax, S(4), l,
                  &c.csflood, &c.csdes, &c.dpsect, &c.dpperh, c.dstage.data(), A(12), l, c.dpstage.data(), A(13), l,
                  c.pres.data(), A(11), l, c.frcap.data(), A(14), l, c.hetp.data(), A(15), l, &c.hpack, &c.frcapmx,
                  &c.dpsec, &c.csmax, &c.area, &c.voidf, &c.corrang, &c.corrs, &c.corrc, &c.stc1, &c.stc2, &c.stc3,
                  &c.holdmx, &c.stichdb, c.hold.data(), A(16), l, &c.iflmeth, &c.ctl, &c.work55, &c.istat,
                  &c.imsgate, c.pksrres.data(), &c.sheet, c.iusr.data(), &c.niusr, c.rusr.data(), &c.nrusr,
                  c.wml.data(), c.wmv.data(), c.rseg.data(), &c.floodlim, &c.dnom, &c.bscl, &c.bscv, &c.vlmax,
                  c.vl.data(), &c.wallis[0], &c.wallis[1], &c.wallis[2], &c.wallis[3], &c.wallis[4], &c.wallis[5],
                  &c.wallis[6], &c.wallis[7], &c.wallis[8], c.pkoutidx.data(), &c.iuwrt, &c.ipmopt);
}

// Every real a host reads after a call of the case: the section results, then the per-stage
// results and the user reals.
inline std::vector<double> host_results(const PackedSectionCase& c) {
  std::vector<double> all{c.diam, c.hpack, c.frcapmx, c.dpsec, c.csmax, c.holdmx, c.vlmax};
  for (const std::vector<double>* v : {&c.dstage, &c.dpstage, &c.frcap, &c.hetp, &c.hold, &c.vl, &c.rseg, &c.rusr})
    all.insert(all.end(), v->begin(), v->end());
  return all;
}

// Every derivative the entry wrote into g, scalars first.
inline std::vector<double> all_derivatives(const PackedEntryArrays& g) {
  std::vector<double> all;
  for (const std::vector<double>& column : g.scalar) all.insert(all.end(), column.begin(), column.end());
  for (const std::vector<double>& column : g.stage) all.insert(all.end(), column.begin(), column.end());
  return all;
}

// The stage results (DSTAGE, DPSTAGE, FRCAP, HETP, HOLD) of stages 2 to 4 that hold no value
// (1e35; for DSTAGE no_diameter) but a derivative other than 0, named "result stage".
inline std::vector<std::string> derivatives_of_no_value(const PackedSectionCase& c, const PackedEntryArrays& g,
                                                       double no_diameter) {
  const std::vector<double>* values[] = {&c.dstage, &c.dpstage, &c.frcap, &c.hetp, &c.hold};
  const char* names[] = {"DSTAGE", "DPSTAGE", "FRCAP", "HETP", "HOLD"};
  const std::size_t rows = static_cast<std::size_t>(g.ldg);
  std::vector<std::string> found;
  for (std::size_t a = 0; a < 5; ++a) {
    for (std::size_t s = 1; s <= 3; ++s) {
      const double x = (*values[a])[s];
      if (!(x == PackedSectionCase::M || (a == 0 && x == no_diameter))) continue;
      for (std::size_t k = 0; k < rows; ++k)
        if (g.stage[12 + a][s * rows + k] != 0.0) found.push_back(std::string(names[a]) + " " + std::to_string(s + 1));
    }
  }
  return found;
}

// Stages 2 to 4 of 5, sized (kind 1) from the capacity factor at flooding or rated (kind 2) at
// 1.3 m, through the user method with constant results.
inline PackedSectionCase packed_entry_case(std::int64_t kind) {
  UserRoutineFixture::reset(&packed_constant_results);
  PackedSectionCase c;
  c.ctl.PKUSRFN = UserRoutineFixture::address();
  c.csflood = 0.06;
  c.kind = kind;
  c.diam = kind == 2 ? 1.3 : PackedSectionCase::M;
  c.qrv = {0.04, 0.045, 0.05, 0.047, 0.03};
  return c;
}

}  // namespace kolm::testing
