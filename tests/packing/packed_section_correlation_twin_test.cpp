// The packed-section driver's twin on sections rated by the Eckert chart and by the Raschig
// method. Needs the packing correlations; skipped while they are stand-ins.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "numeric/dual.h"
#include "packing/packed_section.h"
#include "packing/packed_section_fixture.h"
#include "packing/segment_routines.h"
#include "support/twin_check.h"

namespace {

using kolm::testing::PackedSectionCase;
using kolm::testing::StageBuffer;

constexpr double M = 1e35;

// Probes the Eckert chart with one ordinary stream and takes a drop below 1e35 as proof that the
// correlation delivers a value.
bool correlations_present() {
  double h = 0.5;
  const kolm::packing::SegmentStream<double> s{101325.0, 2.0, 1.5, 0.0025, 1.2, 800.0, 1.25,
                                               4e-4,     1.8e-5, 0.02, 0.053, M, 1.0};
  kolm::packing::SegmentResult<double> r;
  r.diameter = 1.2;
  kolm::packing::eckert_chart_drop<double>(s, 170.0, h, r);
  return r.dp < M;
}

// Rates stages 2 to 4 of a five-stage section at diameter d with the requested method and
// vendor; returns the pressure drop, fraction of capacity and holdup volume of each segment.
template <class R>
std::vector<R> rate(std::int64_t method, std::int64_t vendor, const std::vector<R>& in) {
  // The case supplies the fixed inputs and owns the cells that the section writes outside the
  // stage buffers.
  PackedSectionCase b;
  b.kind = 2;
  b.idpmeth = method;
  b.ipvend = vendor;
  b.hetpin = 0.5;
  R foam = in[0], diam = in[1];
  std::vector<R> wl(5, R(2.0)), qvap(5, R(1.2)), rhov(5, R(1.25)), other(5, R(0.0));
  // Each varied stage input sits at a different stage: in[2] at stage 3, in[3] at stage 4 and
  // in[4] at stage 2. A derivative credited to the wrong stage would therefore show in the
  // comparison.
  wl[2] = in[2];
  qvap[3] = in[3];
  rhov[1] = in[4];
  // Turns the case's plain numbers into R, so that they enter a derivative run as constants and
  // only the values of `in` vary.
  const auto to_r = [](const std::vector<double>& v) { return std::vector<R>(v.begin(), v.end()); };
  StageBuffer<R> WL(wl), WV(to_r(b.wv)), QL(to_r(b.qliq)), QV(qvap), RL(to_r(b.rhol)), RV(rhov), ML(to_r(b.visl)),
      MV(to_r(b.visv)), SG(to_r(b.sigma)), FP(to_r(b.flowpar)), QR(to_r(b.qrv)), P(to_r(b.pres)), DS(to_r(b.dstage)),
      DP(to_r(b.dpstage)), FR(to_r(b.frcap)), HT(to_r(b.hetp)), HO(to_r(b.hold));
  // The cells are matched by position, so the order here must follow the struct. Several are
  // addresses into b, foam and diam, which must stay alive until packed_section returns.
  const kolm::packing::PackedSectionCells<R> c{
      b.nsect, b.nstg, b.nstgsec, b.istart, b.iend, b.kind, b.idpmeth, b.iptype, b.ipsize, b.ipmat, b.ipvend,
      &b.pfac, R(b.hetpin), foam, R(1.0), WL.in(), WV.in(), QL.in(), QV.in(), RL.in(), RV.in(), ML.in(), MV.in(),
      SG.in(), FP.in(), QR.in(), &diam, R(0.8), b.csflood, b.csdes, b.dpsect, b.dpperh, DS.out(), DP.out(), P.in(),
      FR.out(), HT.out(), &b.hpack, &b.frcapmx, &b.dpsec, &b.csmax, &b.area, &b.voidf, b.corrang, b.corrs, b.corrc,
      &b.stc1, &b.stc2, &b.stc3, &b.holdmx, &b.stichdb, HO.out(), b.iflmeth, &b.ctl, &b.istat, b.imsgate,
      b.pksrres.data(), b.sheet, b.iusr.data(), b.niusr, b.rusr.data(), b.nrusr, b.wml.data(), b.wmv.data(),
      b.rseg.data(), &b.dnom, b.bscl, b.bscv, &b.vlmax, b.vl.data(),
      {&b.wallis[0], &b.wallis[1], &b.wallis[2], &b.wallis[3], &b.wallis[4], &b.wallis[5], &b.wallis[6],
       &b.wallis[7], &b.wallis[8]},
      b.pkoutidx.data(), b.iuwrt, b.ipmopt};
  kolm::packing::packed_section(c);
  std::vector<R> out;
  // Buffer index 1 is stage 2, so the loop covers the section's three stages and gives nine
  // values. Their fixed order lets the twin's results be compared one by one.
  for (std::size_t s = 1; s <= 3; ++s) {
    out.push_back(DP.at(s));
    out.push_back(FR.at(s));
    out.push_back(HO.at(s));
  }
  return out;
}

TEST(PackedSectionTwin, EckertAndRaschigSections) {
  if (!correlations_present()) GTEST_SKIP() << "needs the packing correlations";
  struct Case {
    const char* name;
    std::int64_t method, vendor;
  };
  for (const Case& k : {Case{"Eckert", 10, 6}, Case{"Raschig", 15, 9}}) {
    SCOPED_TRACE(k.name);
    // A plain run comes first to show that every output has a value. Outputs left at the 1e35
    // marker could agree in both runs without testing any derivative.
    for (const double v : rate<double>(k.method, k.vendor, {1.0, 1.6, 2.0, 1.2, 1.25})) EXPECT_LT(v, M);
    kolm::testing::expect_twin_matches(
        [&k](const auto& in) {
          using R = std::decay_t<decltype(in[0])>;
          // R follows the element type of the input, so this one call serves both the plain and
          // the derivative evaluation.
          return rate<R>(k.method, k.vendor, in);
        },
        {{1.0, 1.6, 2.0, 1.2, 1.25}, {0.9, 2.0, 2.5, 1.0, 2.0}});
  }
}

}  // namespace
