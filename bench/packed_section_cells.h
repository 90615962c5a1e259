// The argument cells of one call of the packed-section entries on a section of n stages (100 by
// default): every argument of QVKOLM_PACKSR and, for the derivative entry, one derivative column
// per direction of 100; a user routine of the packing engine in the control record.
#pragma once

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <vector>

#include "kolm/engine.h"
#include "kolm/packing_engine.h"
#include "packing/segment_kernels.h"

namespace kolm::bench {

// Sets up a uniform packed section once and lets a benchmark time it three ways: through the base
// entry, through the derivative entry, or through the rating kernel stage by stage with no driver
// around it. The constructor fills the per-stage arrays and the control record, which also carries
// the address of the user routine. The three calls then work on the same member cells, so whatever
// one of them writes there is what the next one reads. The derivative call needs a section built
// with derivatives. M fills the cells for which the section gives no number of its own.
constexpr double M = 1e35;

// A user routine of the packing engine: diameter 1.2 m in sizing; in rating a fraction, a
// pressure drop and a holdup from the diameter.
inline void user_routine(void* a1, void*, void*, void*, void*, void*, void*, void*, void*, void*, void*, void*, void*,
                  void*, void*, void*, void*, void*, void*, void*, void*, void*, void*, void*, void*, void*, void* a27,
                  void* a28, void* a29, void*, void*, void*, void*, void* a34, void* a35, void*, void*, void*, void*,
                  void*, void*, void*, void*, void*, void*, void*, void*, void*, void*, void*, void*, void*, void*,
                  void*, void*, void*, void*, void*, void*, void*, void*, void*, void*, void*, void*, void*, void*,
                  void*, void*, void*, void*, void*, void*, void*, void*, void*, void*, void*, void*, void*) {
  double& d = *static_cast<double*>(a29);
  // The first argument selects the mode: 1 writes the diameter and returns, leaving the other
  // cells untouched, while any other value reads the diameter and leaves it as it was.
  if (*static_cast<std::int64_t*>(a1) == 1) {
    d = 1.2;
    return;
  }
  // With h = 0.5 and d = 1.2 the fraction is 0.7 and the drop is 75 / 2.48832, about 30.1.
  // Doubling d to 2.4 divides the fraction by 4, to 0.175, and the drop by 32. The diameter must
  // be nonzero here.
  const double h = *static_cast<double*>(a27);
  *static_cast<double*>(a28) = 0.7 * (1.2 / d) * (1.2 / d);
  *static_cast<double*>(a34) = 150.0 * h / (d * d * d * d * d);
  *static_cast<double*>(a35) = 0.04;
}

// A section of n stages with every argument of QVKOLM_PACKSR.
struct Section {
  // Must stay the first member: members are initialized in declaration order, and the stage counts
  // below read it in their default initializers.
  std::int64_t kStages;
  // One section covers the whole column, with stage numbers from 1 to kStages inclusive;
  // Section(10) gives nstg, nstgsec and iend of 10.
  std::int64_t nsect = 1, nstg = kStages, nstgsec = kStages, istart = 1, iend = kStages, kind = 1, idpmeth = 14;
  std::int64_t iptype = 15, ipsize = 114, ipmat = 2, ipvend = 6;
  double pfac = 170.0, hetpin = 0.5, foam = 1.0, ovdes = 1.0;
  std::vector<double> arr[17];  // 11 traffic, DSTAGE, DPSTAGE, PRES, FRCAP, HETP, HOLD
  std::vector<double> wml, wmv, rseg, vl;
  double diam = M, fracmax = 0.8, csflood = M, csdes = M, dpsect = M, dpperh = M;
  double hpack, frcapmx, dpsec, csmax, area = 205.0, voidf = 0.95, corrang = 45, corrs = 0.02, corrc = 0.3;
  double stc1 = 1, stc2 = 2, stc3 = 3, holdmx;
  std::int64_t stichdb = 0, iflmeth = 99999999, work55 = 0, istat = 0, imsgate = 0;
  KOLM_ENGCTL ctl{};
  std::array<std::int64_t, 6> pksrres{};
  double sheet = 1e-4;
  std::array<std::int64_t, 4> iusr{};
  std::int64_t niusr = 4, nrusr = 4;
  std::array<double, 4> rusr{};
  double floodlim = M, dnom = 0.025, bscl = 1.2, bscv = 0.4, vlmax;
  std::array<double, 9> wallis{1, 2, 3, 4, 5, 6, 7, 8, 9};
  std::array<std::int64_t, 9> pkoutidx{};
  std::int64_t iuwrt = 0, ipmopt = 0;
  // The entries called: the linked library's, or those of a library loaded beside it.
  decltype(&QVKOLM_PACKSR) packsr = &QVKOLM_PACKSR;
  decltype(&G_QVKOLM_PACKSR) g_packsr = &G_QVKOLM_PACKSR;
  // Derivative arrays, one column per stage.
  std::int64_t ldg = 100;
  std::vector<double> g_scalar[5], g_arr[17];

  // Without `derivatives` the derivative arrays are left empty (base calls only).
  explicit Section(std::int64_t stages = 100, bool derivatives = true) : kStages(stages) {
    const auto n = static_cast<std::size_t>(kStages);
    // The first eleven values go to arr[0] to arr[10], one constant per array over all stages; the
    // twelfth is the pressure and goes to arr[13].
    const double v[12] = {20.0, 26.0, 0.041, 0.71, 485.0, 36.5, 9e-5, 9e-6, 0.005, 0.083, 0.25, 17.6e5};
    for (int k = 0; k < 11; ++k) arr[k].assign(n, v[k]);
    for (int k = 11; k < 17; ++k) arr[k].assign(n, M);
    // Has to follow the loop above, which fills arr[13] with M like its neighbours.
    arr[13].assign(n, v[11]);
    // Replaces the constant in arr[10] with a slight ramp, so that the stages are not all
    // identical: 0.25 on the first stage and 0.2599 on the hundredth.
    for (std::int64_t s = 0; s < kStages; ++s) arr[10][static_cast<std::size_t>(s)] = 0.25 + 1e-4 * s;
    wml.assign(n, 48.0), wmv.assign(n, 46.0), rseg.assign(n, M), vl.assign(n, M);
    ctl.CALLMODE = 2;
    ctl.ITERNO = 1;
    ctl.PKUSRIOFF = 1;
    ctl.PKUSRROFF = 1;
    // The control record holds the routine as a 64-bit integer, so the compiler cannot check its
    // signature against the caller's; the argument positions in user_routine have to be kept by
    // hand.
    ctl.PKUSRFN = static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(&user_routine));
    if (!derivatives) return;
    for (auto& g : g_scalar) g.assign(100, 0.0);
    // Each array holds 100 rows, one per direction, for each stage; with 100 stages that is 10,000
    // doubles, or about 1.36 MB over the 17 arrays. The row count must agree with ldg.
    for (auto& g : g_arr) g.assign(static_cast<std::size_t>(100 * kStages), 0.0);
    g_scalar[1][0] = 1.0;  // the system factor along the first direction
    // Column s starts at s * 100 and the added 1 picks the second direction, so stage index 3 sets
    // element 301. The first direction is already taken by the system factor.
    for (std::int64_t s = 0; s < kStages; ++s) g_arr[10][static_cast<std::size_t>(s * 100 + 1)] = 1.0;
  }

  void base() {
    // The members themselves are passed by address, not copies, so results stay in the section and
    // carry over into later calls.
    packsr(&nsect, &nstg, &nstgsec, &istart, &iend, &kind, &idpmeth, &iptype, &ipsize, &ipmat, &ipvend, &pfac,
                  &hetpin, &foam, &ovdes, arr[0].data(), arr[1].data(), arr[2].data(), arr[3].data(), arr[4].data(),
                  arr[5].data(), arr[6].data(), arr[7].data(), arr[8].data(), arr[9].data(), arr[10].data(), &diam,
                  &fracmax, &csflood, &csdes, &dpsect, &dpperh, arr[11].data(), arr[12].data(), arr[13].data(),
                  arr[14].data(), arr[15].data(), &hpack, &frcapmx, &dpsec, &csmax, &area, &voidf, &corrang, &corrs,
                  &corrc, &stc1, &stc2, &stc3, &holdmx, &stichdb, arr[16].data(), &iflmeth, &ctl, &work55, &istat,
                  &imsgate, pksrres.data(), &sheet, iusr.data(), &niusr, rusr.data(), &nrusr, wml.data(), wmv.data(),
                  rseg.data(), &floodlim, &dnom, &bscl, &bscv, &vlmax, vl.data(), &wallis[0], &wallis[1], &wallis[2],
                  &wallis[3], &wallis[4], &wallis[5], &wallis[6], &wallis[7], &wallis[8], pkoutidx.data(), &iuwrt,
                  &ipmopt);
  }

  // p is the number of directions and may not exceed ldg, the 100 rows allocated per column. A
  // section built without derivatives has empty arrays here, so it must not be used for this call.
  void twin(std::int64_t p) {
    const std::int64_t* l = &ldg;
    auto S = [this](int i) { return g_scalar[i].data(); };
    auto A = [this](int i) { return g_arr[i].data(); };
    // Each differentiated argument is followed by its derivative array and the leading dimension.
    // Scalars take S(0) to S(4) in the order hetpin, foam, ovdes, diam, fracmax; arr[i] pairs with
    // A(i).
    g_packsr(&p, &nsect, &nstg, &nstgsec, &istart, &iend, &kind, &idpmeth, &iptype, &ipsize, &ipmat, &ipvend,
                    &pfac, &hetpin, S(0), l, &foam, S(1), l, &ovdes, S(2), l, arr[0].data(), A(0), l, arr[1].data(),
                    A(1), l, arr[2].data(), A(2), l, arr[3].data(), A(3), l, arr[4].data(), A(4), l, arr[5].data(),
                    A(5), l, arr[6].data(), A(6), l, arr[7].data(), A(7), l, arr[8].data(), A(8), l, arr[9].data(),
                    A(9), l, arr[10].data(), A(10), l, &diam, S(3), l, &fracmax, S(4), l, &csflood, &csdes, &dpsect,
                    &dpperh, arr[11].data(), A(11), l, arr[12].data(), A(12), l, arr[13].data(), A(13), l,
                    arr[14].data(), A(14), l, arr[15].data(), A(15), l, &hpack, &frcapmx, &dpsec, &csmax, &area,
                    &voidf, &corrang, &corrs, &corrc, &stc1, &stc2, &stc3, &holdmx, &stichdb, arr[16].data(), A(16), l,
                    &iflmeth, &ctl, &work55, &istat, &imsgate, pksrres.data(), &sheet, iusr.data(), &niusr,
                    rusr.data(), &nrusr, wml.data(), wmv.data(), rseg.data(), &floodlim, &dnom, &bscl, &bscv, &vlmax,
                    vl.data(), &wallis[0], &wallis[1], &wallis[2], &wallis[3], &wallis[4], &wallis[5], &wallis[6],
                    &wallis[7], &wallis[8], pkoutidx.data(), &iuwrt, &ipmopt);
  }

  // The 100 rating-kernel calls of a rating pass, without the driver (the records formed per
  // stage, as the driver forms them).
  void kernels_only() {
    namespace pk = kolm::packing;
    // Local copies that live for the whole pass: a change made to them during one stage is seen by
    // the next, but idpmeth keeps its value for the next pass.
    std::int64_t method = idpmeth, istflag = 0, irobflag = 0;
    for (std::int64_t s = 1; s <= kStages; ++s) {
      // The context takes the stage number counted from 1, the arrays an index counted from 0.
      const std::size_t i = static_cast<std::size_t>(s - 1);
      // Set again for each stage, so a height altered by one rating does not reach the next.
      double h = hetpin;
      // The fields are filled by position: pressure from arr[13] first, then arr[0] to arr[10] in
      // order, then the system factor and the two molar weights.
      const pk::SegmentStream<double> stream{arr[13][i], arr[0][i], arr[1][i], arr[2][i], arr[3][i],
                                             arr[4][i],  arr[5][i], arr[6][i], arr[7][i], arr[8][i],
                                             arr[9][i],  arr[10][i], foam,     wml[i],    wmv[i]};
      pk::PackingData k;
      k.type = iptype;
      k.material = ipmat;
      k.size = ipsize;
      k.vendor = ipvend;
      k.factor = pfac;
      k.area = area;
      k.void_fraction = voidf;
      k.nominal = dnom;
      // These five are literals, unlike the neighbouring fields, which are copied from the
      // section; changing the section does not affect them.
      k.raschig = {0.6, 0.7, 0.8, 0.9, 1.0};
      k.billet_liquid = bscl;
      k.billet_vapour = bscv;
      k.corrugation_angle = corrang;
      k.corrugation_side = corrs;
      k.corrugation_crimp = corrc;
      k.sheet = sheet;
      k.stichlmair = {stc1, stc2, stc3};
      k.wallis = wallis;
      pk::SegmentContext ctx{nsect, istart, s, imsgate, istflag, irobflag, ctl, niusr, iusr.data(), nrusr, rusr.data()};
      pk::SegmentRating<double> out;
      pk::rate_packed_segment<double>(stream, k, h, diam, csflood, 0, method, ctx, out);
      // Makes the result count as used, so the optimizer cannot drop the rating being timed.
      benchmark::DoNotOptimize(&out);
    }
  }
};

}  // namespace kolm::bench
