// Tray calculation bridges: exchange arrays of a tray section into the tray engine entries
// and the results back into their cells.
//
// Every call works on fresh argument cells: the control record starts all zero and the results
// that the drivers write only when they find a maximum or a governing stage start missing, so
// nothing of an earlier calculation (perhaps of another section) reaches this one.
#include "frame/tray_bridges.h"

#include <array>
#include <cstddef>
#include <vector>

#include "channel/engctl.h"
#include "kolm/engine.h"
#include "numeric/real.h"
#include "trays/downcomer_arrays.h"
#include "trays/tray_defaults.h"

namespace kolm::frame {

using numeric::IMISS;
using numeric::RMISS;

namespace {

// Argument cells of an entry, one member per row of its argument table.
#define KOLM_BRG_CELL_I_1 std::int64_t
#define KOLM_BRG_CELL_R_1 double
#define KOLM_BRG_CELL_R_N std::vector<double>
#define KOLM_BRG_CELL_I_4 std::array<std::int64_t, 4>
#define KOLM_BRG_CELL_R_4 std::array<double, 4>
#define KOLM_BRG_CELL_R_2 std::array<double, 2>
#define KOLM_BRG_CELL_R_8 std::array<double, 8>
#define KOLM_BRG_CELL_C_1 KOLM_ENGCTL
#define KOLM_BRG_CELL_I_0 std::int64_t*
#define KOLM_BRG_CELL_R_0 double*
#define KOLM_BRG_MEMBER(sep, pos, name, kind, elements, dir) KOLM_BRG_CELL_##kind##_##elements name{};
#define KOLM_BRG_PASS(sep, pos, name, kind, elements, dir) KOLM_ARG_SEP_##sep cell_ptr(c.name)

struct TrayRatingCells {
  KOLM_TRAYRT_ARGS(KOLM_BRG_MEMBER)
  std::int64_t spare = 0;  // the cell handed over for the argument the driver does not use
};
struct TraySizingCells {
  KOLM_TRAYSZ_ARGS(KOLM_BRG_MEMBER)
  std::int64_t spare = 0;
};

std::int64_t* cell_ptr(std::int64_t& x) { return &x; }
double* cell_ptr(double& x) { return &x; }
std::int64_t* cell_ptr(std::int64_t* p) { return p; }
double* cell_ptr(double* p) { return p; }
double* cell_ptr(std::vector<double>& v) { return v.data(); }
KOLM_ENGCTL* cell_ptr(KOLM_ENGCTL& e) { return &e; }
template <class T, std::size_t n>
T* cell_ptr(std::array<T, n>& a) {
  return a.data();
}

// Hardware code tables (code 1 first).
constexpr double kDeckThickness[] = {0.0018796, 0.0026416, 0.0034036, 0.00635};
constexpr double kValveThickness[] = {0.0009398, 0.00127, 0.001524, 0.0018796, 0.0026416, 0.0034036};
constexpr double kValveLift[] = {0.00795, 0.00953, 0.01113, 0.0127};
constexpr double kCapDiameter[] = {0.0762, 0.1016, 0.1524};
constexpr double kSkirtHeight[] = {0.0127, 0.0254, 0.0381};

template <std::size_t n>
double code_value(const double (&table)[n], std::int64_t code) {
  return (code >= 1 && code <= static_cast<std::int64_t>(n)) ? table[code - 1] : RMISS;
}

// Control record words the tray bridges write on the object road.
void prepare_engctl(KOLM_ENGCTL& ctl, const std::int64_t* I) {
  ctl = KOLM_ENGCTL{};
  ctl.NH = 0;
  ctl.OBJLEVEL = 0;
  ctl.CALLMODE = 2;
  ctl.DIAGOBJ = I[1];
  ctl.RESOBJ = I[0];
  ctl.ITERNO = I[4];
  ctl.DIAGLVL = I[2];
  channel::GETDIAGLVL(ctl.DIAGLVL, I[1]);
  ctl.TRUSRFN = I[5];
  ctl.TRUSRNI = I[7];
  ctl.TRUSRNR = I[6];
  ctl.TRUSRIOFF = 1;
  ctl.TRUSRROFF = 1;
  ctl.NUTTOPT = I[14];
}

// The per-stage inputs common to both entries, from the real array's stage blocks.
template <class Cells>
void fill_stage_inputs(Cells& c, const double* R, std::int64_t N, std::int64_t first) {
  auto block = [&](int k, std::int64_t s) { return R[first + k * N + s]; };
  for (auto* v : {&c.WL, &c.WV, &c.QLIQ, &c.QVAP, &c.RHOL, &c.RHOV, &c.VISL, &c.VISV, &c.SIGMA,
                  &c.FLOWPAR, &c.QRV, &c.PRES, &c.WML, &c.WMV})
    v->assign(static_cast<std::size_t>(N), RMISS);
  for (std::int64_t s = 0; s < N; ++s) {
    StageFlows f{block(7, s), block(12, s), block(8, s),  block(13, s),
                 block(9, s), block(14, s), block(3, s), block(4, s)};
    derive_stage_flows(f);
    c.WL[s] = f.mL;
    c.WV[s] = f.mV;
    c.QLIQ[s] = f.QLIQ;
    c.QVAP[s] = f.QVAP;
    c.FLOWPAR[s] = f.FP;
    c.QRV[s] = f.QR;
    c.RHOL[s] = f.rhoL;
    c.RHOV[s] = f.rhoV;
    c.VISL[s] = block(5, s);
    c.VISV[s] = block(10, s);
    c.SIGMA[s] = block(15, s);
    c.PRES[s] = block(1, s);
    c.WML[s] = block(6, s);
    c.WMV[s] = block(11, s);
  }
}

// A per-stage output of an entry and the real-array block it is returned through.
template <class Cells>
struct StageOutput {
  int block;
  std::vector<double> Cells::*array;
};

using RT = TrayRatingCells;
// Panel C's backup over tray spacing returns through block 0, which the rating layout leaves
// free; block 28 carries panel C's backup.
constexpr StageOutput<RT> kRatingOutputs[] = {
    {20, &RT::FLOODA}, {2, &RT::DPA},     {17, &RT::DCBACKA}, {16, &RT::BTSA},
    {19, &RT::DCVELA}, {18, &RT::DCVRA},  {26, &RT::FLOODB},  {21, &RT::DPB},
    {23, &RT::DCBACKB}, {22, &RT::BTSB},  {25, &RT::DCVELB},  {24, &RT::DCVRB},
    {31, &RT::FLOODC}, {27, &RT::DPC},    {28, &RT::DCBACKC}, {0, &RT::BTSC},
    {30, &RT::DCVELC}, {29, &RT::DCVRC},  {37, &RT::FLOODD},  {32, &RT::DPD},
    {34, &RT::DCBACKD}, {33, &RT::BTSD},  {36, &RT::DCVELD},  {35, &RT::DCVRD},
    {38, &RT::DPAVG},  {39, &RT::DPDRY},  {40, &RT::HLIQ},    {41, &RT::VFLRAT},
    {42, &RT::LFLRAT}, {43, &RT::VOLTRAY}, {44, &RT::VOLDC},  {45, &RT::HFROTH}};

using SZ = TraySizingCells;
constexpr StageOutput<SZ> kSizingOutputs[] = {
    {0, &SZ::DSTAGE}, {16, &SZ::ADCS}, {17, &SZ::AACT}, {-1, &SZ::DPSTGSZ}};


// What both entries receive alike: the scalar head with the control record, the stage traffic
// from the stage blocks starting at `first`, the per-stage outputs (missing until the driver
// writes them) and the user work arrays.
template <class Cells, std::size_t n>
void prepare_call(Cells& c, const std::int64_t* I, const double* R, std::int64_t N,
                  std::int64_t npass, std::int64_t first, const StageOutput<Cells> (&outputs)[n],
                  std::int64_t* UserIntegers, std::int64_t NumberOfIntegers, double* UserReals,
                  std::int64_t NumberOfReals) {
  prepare_engctl(c.ENGCTL, I);
  c.NSECT = I[8];
  c.NSTG = N;
  c.NSTGSEC = I[11];
  c.ISTART = I[9];
  c.IEND = I[10];
  c.ITRAY = I[12];
  c.IFLMETH = I[13];
  c.NPASS = npass;
  fill_stage_inputs(c, R, N, first);
  for (const auto& out : outputs) (c.*out.array).assign(static_cast<std::size_t>(N), RMISS);
  c.IUSR = UserIntegers;
  c.NIUSR = NumberOfIntegers;
  c.RUSR = UserReals;
  c.NRUSR = NumberOfReals;
}

}  // namespace

double deck_thickness_of(std::int64_t code) { return code_value(kDeckThickness, code); }
double valve_thickness_of(std::int64_t code) { return code_value(kValveThickness, code); }
double valve_lift_of(std::int64_t code) { return code_value(kValveLift, code); }
double cap_diameter_of(std::int64_t code) { return code_value(kCapDiameter, code); }
double skirt_height_of(std::int64_t code) { return code_value(kSkirtHeight, code); }

void derive_stage_flows(StageFlows& f) {
  const bool recompute = f.mL <= 1e-5 || f.mV <= 1e-5;
  if (recompute) {
    f.mL = numeric::kmax(f.mL, 1e-5);
    f.mV = numeric::kmax(f.mV, 1e-5);
  } else if (!(f.mL < RMISS && f.mV < RMISS)) {
    return;
  }
  if (recompute || f.QLIQ >= RMISS) f.QLIQ = f.mL / f.rhoL;
  if (recompute || f.QVAP >= RMISS) f.QVAP = f.mV / f.rhoV;
  if (recompute || f.QR >= RMISS) f.QR = f.QVAP * numeric::sqrt(f.rhoV / (f.rhoL - f.rhoV));
  if (recompute || f.FP >= RMISS) f.FP = (f.mL / f.mV) * numeric::sqrt(f.rhoV / f.rhoL);
}

void TRAYRT_BRG(const std::int64_t*, const std::int64_t*, std::int64_t* I, double* R,
                const std::int64_t* N_, const std::int64_t* npass_, std::int64_t* UserIntegers,
                const std::int64_t* NumberOfIntegers, double* UserReals,
                const std::int64_t* NumberOfReals) {
  const std::int64_t N = *N_;
  const std::int64_t npass = *npass_;
  TrayRatingCells c;
  c.IBTSMXST = IMISS;
  c.BTSBKMX = RMISS;
  c.IWLMXST = IMISS;
  prepare_call(c, I, R, N, npass, 38, kRatingOutputs, UserIntegers, *NumberOfIntegers, UserReals,
               *NumberOfReals);
  c.UNUSED97 = &c.spare;
  c.DIAM = R[3];
  c.TSPACE = R[7];
  c.OVDES = R[0];
  c.FOAM = R[1];
  c.EFFOV = R[10];
  c.HOLEAR = R[6];
  c.HOLED = R[9];
  c.VDENS = R[36];
  c.CAPSP = R[37];
  c.OFCWALL = R[18];
  c.AERMUL = R[11];
  c.FLOODLIM = R[2];
  c.FADCBK = R[17];
  c.IVTYPE = I[31];
  c.IVMAT = I[29];
  c.DECKT = deck_thickness_of(I[16]);
  c.VALVET = valve_thickness_of(I[32]);
  c.VLIFT = valve_lift_of(I[30]);
  c.CAPD = cap_diameter_of(I[33]);
  c.SKIRT = skirt_height_of(I[34]);

  trays::PASSINIT(c.HWEIR.data(), c.DCCLR.data(), c.DCTOPW.data(), c.DCBOTW.data(),
                  c.DCSTRH.data(), c.IEDGE.data(), c.NVALV.data(), c.NCAPS.data(), c.NROWS.data());
  for (std::int64_t p = 0; p < npass && p < 4; ++p) {
    c.NVALV[p] = I[25 + p];
    c.NCAPS[p] = I[35 + p];
    c.NROWS[p] = I[39 + p];
  }
  double top[3] = {R[27], R[26], R[25]}, bottom[3] = {R[24], R[23], R[22]};
  double clearance[3] = {R[30], R[29], R[28]}, straight[3] = {R[21], R[20], R[19]};
  trays::SETDCARR(npass, top[0], top[1], top[2], c.DCTOPW.data(), bottom[0], bottom[1], bottom[2],
                  c.DCBOTW.data(), clearance[0], clearance[1], clearance[2], c.DCCLR.data(),
                  straight[0], straight[1], straight[2], c.DCSTRH.data(), R[12], R[13], R[14], R[15],
                  c.HWEIR.data());
  c.IEDGE[0] = I[18];
  if (npass == 2 || npass == 4) c.IEDGE[1] = I[19];
  if (npass == 3) c.IEDGE[1] = I[20];
  if (npass == 4) c.IEDGE[2] = I[20];

  QVKOLM_TRAYRT(KOLM_TRAYRT_ARGS(KOLM_BRG_PASS));

  I[17] = c.IFLMXST;
  I[24] = c.IBTSMXST;
  I[22] = c.IVELMXST;
  I[43] = c.IWLMXST;
  R[16] = c.FLOODMX;
  R[4] = c.DPSEC;
  R[34] = c.BTSBKMX;
  R[35] = c.BTSMX;
  R[32] = c.DCVELMX;
  R[33] = c.DCVRMX;
  R[38 + 41 * N] = c.WLMAX;
  for (const auto& out : kRatingOutputs) {
    const std::int64_t first = (out.block <= 40 ? 38 : 39) + out.block * N;
    for (std::int64_t s = 0; s < N; ++s) R[first + s] = (c.*out.array)[s];
  }
}

void TRAYSZ_BRG(const std::int64_t*, const std::int64_t*, std::int64_t* I, double* R,
                const std::int64_t* N_, const std::int64_t* npass_, std::int64_t* UserIntegers,
                const std::int64_t* NumberOfIntegers, double* UserReals,
                const std::int64_t* NumberOfReals) {
  const std::int64_t N = *N_;
  TraySizingCells c;
  c.SWLEN = RMISS;
  c.SDCVEL = RMISS;
  c.DCARAT = RMISS;
  prepare_call(c, I, R, N, *npass_, 15, kSizingOutputs, UserIntegers, *NumberOfIntegers, UserReals,
               *NumberOfReals);
  c.UNUSED60 = &c.spare;
  c.ENGCTL.SZDPFLAG = IMISS;
  c.TSPACE = R[7];
  c.FRACFL = R[9];
  c.FOAM = R[1];
  c.DMIN = R[11];
  c.DCAMIN = R[8];
  c.OVDES = R[0];
  c.CSLOTAR = R[10];
  c.HOLEAR = R[6];
  // The optional Ballast sizing pressure drop has no inputs on the object road.
  c.HWEIR = RMISS;
  c.DCCLR = RMISS;
  c.DECKT = RMISS;
  c.VALVET = RMISS;
  c.IVTYPE = IMISS;
  c.IVMAT = IMISS;
  c.DPDIV = 1.0;

  QVKOLM_TRAYSZ(KOLM_TRAYSZ_ARGS(KOLM_BRG_PASS));

  R[5] = c.DIAM;
  R[4] = RMISS;  // tray sizing reports no section pressure drop
  R[12] = c.SWLEN;
  R[13] = c.SDCVEL;
  R[14] = c.DCARAT;
  I[15] = c.IDMXST;
  for (const auto& out : kSizingOutputs) {
    if (out.block < 0) continue;  // not read back
    for (std::int64_t s = 0; s < N; ++s) R[15 + out.block * N + s] = (c.*out.array)[s];
  }
  // Total tray area at the stage diameter; the factor is 0.7853981 held in single precision.
  for (std::int64_t s = 0; s < N; ++s) {
    const double d = c.DSTAGE[s];
    R[15 + 18 * N + s] = d < RMISS ? 0.7853981256484985 * (d * d) : RMISS;
  }
}

void trayrt_brg_c(std::int64_t int_size, std::int64_t real_size, std::int64_t* IntArray,
                  double* RealArray, std::int64_t N, std::int64_t NumberOfPasses,
                  std::int64_t* UserIntegers, std::int64_t NumberOfIntegers, double* UserReals,
                  std::int64_t NumberOfReals) {
  TRAYRT_BRG(&int_size, &real_size, IntArray, RealArray, &N, &NumberOfPasses, UserIntegers,
             &NumberOfIntegers, UserReals, &NumberOfReals);
}

void traysz_brg_c(std::int64_t int_size, std::int64_t real_size, std::int64_t* IntArray,
                  double* RealArray, std::int64_t N, std::int64_t NumberOfPasses,
                  std::int64_t* UserIntegers, std::int64_t NumberOfIntegers, double* UserReals,
                  std::int64_t NumberOfReals) {
  TRAYSZ_BRG(&int_size, &real_size, IntArray, RealArray, &N, &NumberOfPasses, UserIntegers,
             &NumberOfIntegers, UserReals, &NumberOfReals);
}

}  // namespace kolm::frame
