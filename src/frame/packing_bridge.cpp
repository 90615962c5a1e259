// The packing bridge: exchange cells into the arguments of QVKOLM_PACKSR and the results back.
#include "frame/packing_bridge.h"

#include <vector>

#include "channel/engctl.h"
#include "frame/packing_exchange.h"
#include "frame/tray_bridges.h"
#include "kolm/engine.h"
#include "numeric/real.h"
#include "packing/method_defaults.h"

namespace {

using kolm::numeric::IMISS;
using kolm::numeric::RMISS;
namespace pk = kolm::frame::packing;

// Argument cells of the bridge that live from one calculation to the next, as the engine may
// keep references to them between its own calls within one calculation.
struct RetainedCells {
  KOLM_ENGCTL ctl;
  std::int64_t nsect, nstg, nstgsec, istart, iend, kind, idpmeth, iptype, ipsize, ipmat, ipvend;
  double pfac, hetpin, foam, ovdes, diam, fracmax, csflood, csdes, dpsect, dpperh, hpack, frcapmx, dpsec, csmax;
  double area, voidf, corrang, corrs, corrc, stc1, stc2, stc3, holdmx;
  std::int64_t stichdb, iflmeth, istat, imsgate;
  std::int64_t pksrres[6];
  double sheet, floodlim, dnom, bscl, bscv, vlmax;
  double wallis[9];
  std::int64_t pkoutidx[9];
  std::int64_t iuwrt, ipmopt;
  unsigned char work55[16];
};
RetainedCells cells{};

// Size codes of the key table come with a thousands prefix that the engine does not use.
std::int64_t reduced_size(std::int64_t size) {
  if (size >= 2001 && size <= 9000) return size - 2000;
  if (size >= 1001 && size <= 9000) return size - 1000;
  return size;
}

}  // namespace

void PACKSR_BRG(const std::int64_t* /*intSize*/, const std::int64_t* /*realSize*/, std::int64_t* I, double* R,
                const std::int64_t* nColumn, std::int64_t* userIntegers, const std::int64_t* numberOfIntegers,
                double* userReals, const std::int64_t* numberOfReals) {
  RetainedCells& c = cells;
  const std::int64_t n = *nColumn;
  const auto block = [&](int k) { return R + pk::block_base(k, static_cast<int>(n)); };

  // Control record for the object road. Words the bridge does not set start at 0 every time.
  c.ctl = KOLM_ENGCTL{};
  c.ctl.NH = 0;
  c.ctl.OBJLEVEL = 0;
  c.ctl.CALLMODE = kolm::channel::kCallModeGiven;
  c.ctl.DIAGOBJ = I[1];
  c.ctl.RESOBJ = I[0];
  c.ctl.ITERNO = I[4];
  c.ctl.DIAGLVL = I[2];
  kolm::channel::GETDIAGLVL(c.ctl.DIAGLVL, I[1]);
  c.ctl.PKUSRFN = I[5];
  c.ctl.PKUSRNI = I[7];
  c.ctl.PKUSRNR = I[6];
  c.ctl.PKUSRIOFF = 1;
  c.ctl.PKUSRROFF = 1;
  c.ctl.PKRESET = I[23];
  c.ctl.DEFUSED = I[24];
  c.ctl.STICHFLAG = I[25];

  c.nsect = I[8];
  c.nstg = n;
  c.kind = I[3];
  c.nstgsec = I[11];
  c.istart = I[9];
  c.iend = I[10];
  c.idpmeth = I[12];
  c.iptype = I[19];
  c.ipmat = I[21];
  c.ipvend = I[20];
  c.imsgate = I[13];
  c.ipsize = reduced_size(I[22]);

  c.pfac = R[20];
  c.foam = R[1];
  c.ovdes = R[0];
  c.hpack = R[7];
  c.area = R[17];
  c.voidf = R[16];
  c.corrang = R[34];
  c.stc1 = R[21];
  c.stc2 = R[22];
  c.stc3 = R[23];
  c.diam = R[3];
  c.dnom = R[14];
  c.bscl = R[27];
  c.bscv = R[28];
  c.csflood = R[6];
  c.dpperh = R[38];
  c.dpsect = R[39];
  c.csdes = R[40];
  c.floodlim = R[2];
  c.sheet = R[15];

  // Height per stage: given, or the section's packed height shared by its stages.
  c.hetpin = R[8];
  if (R[8] == RMISS && R[7] < 1e35) c.hetpin = R[7] / static_cast<double>(I[11]);
  c.fracmax = R[41];
  if (c.fracmax >= 1e35) kolm::packing::KOLM_FRACAPPTOMAXCAPDEF(c.iptype, c.ipvend, c.fracmax);

  c.corrs = RMISS;
  c.corrc = RMISS;
  c.iflmeth = IMISS;
  for (std::int64_t& w : c.pksrres) w = 0;
  c.iuwrt = 0;
  c.ipmopt = 0;
  // Cells the bridge neither fills nor reads back start missing, so that no calculation sees
  // what an earlier one (possibly of another packing) left there.
  for (double& w : c.wallis) w = RMISS;
  for (std::int64_t& w : c.pkoutidx) w = IMISS;
  c.stichdb = IMISS;

  const std::size_t ns = static_cast<std::size_t>(n);
  std::vector<double> wl(block(8), block(8) + ns), wv(block(13), block(13) + ns), qliq(block(9), block(9) + ns),
      qvap(block(14), block(14) + ns), flowpar(block(3), block(3) + ns), qrv(block(4), block(4) + ns);
  for (std::size_t s = 0; s < ns; ++s) {
    kolm::frame::StageFlows f{block(7)[s], block(12)[s], wl[s], wv[s], qliq[s], qvap[s], flowpar[s], qrv[s]};
    kolm::frame::derive_stage_flows(f);
    wl[s] = f.mL;
    wv[s] = f.mV;
    qliq[s] = f.QLIQ;
    qvap[s] = f.QVAP;
    flowpar[s] = f.FP;
    qrv[s] = f.QR;
  }
  std::vector<double> dstage(ns), dpstage(ns), frcap(ns), hetp(ns), hold(ns), rseg(ns), vl(ns);
  // Result arrays start missing, so that a result the engine does not write for a stage (stages
  // outside the section, the capacity ratio in sizing) comes back missing.
  for (std::vector<double>* out : {&dstage, &dpstage, &frcap, &hetp, &hold, &rseg, &vl}) out->assign(ns, RMISS);

  QVKOLM_PACKSR(&c.nsect, &c.nstg, &c.nstgsec, &c.istart, &c.iend, &c.kind, &c.idpmeth, &c.iptype, &c.ipsize,
                &c.ipmat, &c.ipvend, &c.pfac, &c.hetpin, &c.foam, &c.ovdes, wl.data(), wv.data(), qliq.data(),
                qvap.data(), block(7), block(12), block(5), block(10), block(15), flowpar.data(), qrv.data(), &c.diam,
                &c.fracmax, &c.csflood, &c.csdes, &c.dpsect, &c.dpperh, dstage.data(), dpstage.data(), block(1),
                frcap.data(), hetp.data(), &c.hpack, &c.frcapmx, &c.dpsec, &c.csmax, &c.area, &c.voidf, &c.corrang,
                &c.corrs, &c.corrc, &c.stc1, &c.stc2, &c.stc3, &c.holdmx, &c.stichdb, hold.data(), &c.iflmeth, &c.ctl,
                c.work55, &c.istat, &c.imsgate, c.pksrres, &c.sheet, userIntegers, numberOfIntegers, userReals,
                numberOfReals, block(6), block(11), rseg.data(), &c.floodlim, &c.dnom, &c.bscl, &c.bscv, &c.vlmax,
                vl.data(), &c.wallis[0], &c.wallis[1], &c.wallis[2], &c.wallis[3], &c.wallis[4], &c.wallis[5],
                &c.wallis[6], &c.wallis[7], &c.wallis[8], c.pkoutidx, &c.iuwrt, &c.ipmopt);

  R[24] = c.stc1;
  R[25] = c.stc2;
  R[26] = c.stc3;
  R[19] = c.area;
  R[18] = c.voidf;
  R[13] = c.frcapmx;
  R[12] = c.csmax;
  R[10] = c.holdmx;
  R[9] = c.vlmax;
  R[4] = c.dpsec;
  R[5] = c.diam;
  I[16] = c.istat;
  I[14] = c.pksrres[3];
  I[15] = c.pksrres[4];
  I[18] = c.pksrres[1];
  I[17] = c.pksrres[2];
  I[23] = c.ctl.PKRESET;
  I[24] = c.ctl.DEFUSED;
  I[25] = c.ctl.STICHFLAG;
  for (std::size_t s = 0; s < ns; ++s) {
    block(pk::kBlockStageDiameter)[s] = dstage[s];
    block(pk::kBlockStageDP)[s] = dpstage[s];
    block(pk::kBlockLiqVelocity)[s] = vl[s];
    block(pk::kBlockLiqHoldup)[s] = hold[s];
    block(pk::kBlockHETP)[s] = hetp[s];
    block(pk::kBlockFracCapacity)[s] = frcap[s];
    block(pk::kBlockCapacityRatio)[s] = rseg[s];
  }
}

void packsr_brg_c(std::int64_t intSize, std::int64_t realSize, std::int64_t* intArray, double* realArray,
                  std::int64_t nColumn, std::int64_t* userIntegers, std::int64_t numberOfIntegers, double* userReals,
                  std::int64_t numberOfReals) {
  PACKSR_BRG(&intSize, &realSize, intArray, realArray, &nColumn, userIntegers, &numberOfIntegers, userReals,
             &numberOfReals);
}
