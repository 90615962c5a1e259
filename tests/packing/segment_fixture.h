// One packed segment's inputs and a call of each kernel with them, for the tests.
#pragma once

#include <array>
#include <cstdint>

#include "channel/engctl.h"
#include "numeric/real.h"
#include "packing/segment_kernels.h"

namespace kolm::testing {

constexpr double kMiss = 1e35;

template <class R>
struct SegmentCase {
  // Stream of the segment.
  R pres = 101325.0, wl = 2.0, wv = 1.5, qliq = 0.0025, qvap = 1.2, rhol = 800.0, rhov = 1.25;
  R visl = 4e-4, visv = 1.8e-5, sigma = 0.02, flowpar = 0.053, qrv = 0.047, foam = 1.0;
  double wml = 80.0, wmv = 30.0;
  R hseg = 0.5, dseg = 1.2, fracmax = 0.8;
  double csflood = kMiss, csdes = kMiss;
  // Packing.
  std::int64_t nsect = 3, istart = 1, iend = 3, iseg = 1, isthead = 0;
  std::int64_t iptype = 15, ipmat = 2, ipsize = 114, ipvend = 6, method = 1;
  double pfac = 170.0, area = 205.0, voidf = 0.95, dnom = 0.025;
  std::array<double, 5> rasch{0.6, 0.7, 0.8, 0.9, 1.0};
  double bscl = 1.2, bscv = 0.4, corrang = 45.0, corrs = 0.02, corrc = 0.3, sheet = 1e-4;
  double stc1 = 1.0, stc2 = 2.0, stc3 = 3.0;
  std::array<double, 9> wallis{1, 2, 3, 4, 5, 6, 7, 8, 9};
  channel::ENGCTL ctl{};
  std::int64_t istflag = 0, imsgate = 0, irobflag = 0;
  std::array<std::int64_t, 4> iusr{11, 12, 13, 14};
  std::array<double, 4> rusr{21.0, 22.0, 23.0, 24.0};
  std::int64_t niusr = 4, nrusr = 4;

  // Rating results.
  R dpseg = -1.0, hlseg = -1.0, ffseg = -1.0;
  double crseg = -1.0, csseg = -1.0, vlseg = -1.0;
  std::int64_t iflcode = -77, idpcode = -77;

  SegmentCase() {
    ctl.ITERNO = 1;
    ctl.PKUSRIOFF = 1;
    ctl.PKUSRROFF = 1;
  }

  void rate() {
    packing::PackRT1<R>(pres, wl, wv, qliq, qvap, rhol, rhov, visl, visv, sigma, wml, wmv, hseg, dseg, foam, csflood,
                        flowpar, qrv, dpseg, hlseg, crseg, iflcode, idpcode, nsect, istart, iend, iseg, isthead,
                        iptype, ipmat, ipsize, ipvend, method, pfac, area, voidf, dnom, rasch[0], rasch[1], rasch[2],
                        rasch[3], rasch[4], bscl, bscv, corrang, corrs, corrc, sheet, stc1, stc2, stc3,
                        wallis.data(), ctl, csseg, ffseg, vlseg, istflag, imsgate, irobflag, niusr, iusr.data(),
                        nrusr, rusr.data());
  }
  void size() {
    packing::PackSZ1<R>(pres, wl, wv, qliq, qvap, rhol, rhov, visl, visv, sigma, wml, wmv, hseg, foam, fracmax,
                        csflood, csdes, flowpar, qrv, dseg, iflcode, idpcode, nsect, istart, iend, iseg, isthead,
                        iptype, ipmat, ipsize, ipvend, method, pfac, area, voidf, dnom, rasch[0], rasch[1], rasch[2],
                        rasch[3], rasch[4], bscl, bscv, corrang, corrs, corrc, sheet, stc1, stc2, stc3,
                        wallis.data(), ctl, istflag, imsgate, irobflag, niusr, iusr.data(), nrusr, rusr.data());
  }
};

}  // namespace kolm::testing
