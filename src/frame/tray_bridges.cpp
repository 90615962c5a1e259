// Tray calculation bridges: exchange arrays of a tray section into the tray engine entries
// and the results back into their cells.
//
// Every call works on fresh argument cells: the control record starts all zero and the results
// that the drivers write only when they find a maximum or a governing stage start missing, so
// nothing of an earlier calculation (perhaps of another section) reaches this one. The per-stage
// arguments are the stage blocks of the real array (frame/bridge_cells.h). Each argument names
// the section field whose cell feeds it or receives it (frame/exchange_cells.h).
#include "frame/tray_bridges.h"

#include <array>
#include <cstddef>

#include "channel/entry_arguments.h"
#include "frame/bridge_cells.h"
#include "frame/exchange_cells.h"
#include "kolm/engine.h"
#include "numeric/real.h"
#include "trays/downcomer_arrays.h"
#include "trays/tray_defaults.h"

namespace kolm::frame {

using exchange::tray_rating_block;
using exchange::tray_sizing_block;
using numeric::IMISS;
using numeric::RMISS;

namespace {

struct TrayRatingCells {
  KOLM_TRAYRT_ARGS(KOLM_BRG_MEMBER)
  std::int64_t spare = 0;  // the cell handed over for the argument the driver does not use
};
struct TraySizingCells {
  KOLM_TRAYSZ_ARGS(KOLM_BRG_MEMBER)
  std::int64_t spare = 0;
};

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

// Scalar arguments both tray entries take from the section: X(argument, field).
#define KOLM_TRAY_SCALAR_INPUTS(X)                                                             \
  X(NSECT, SectionNumber) X(NSTGSEC, NumberOfStagesInSection) X(ISTART, StartingStage)        \
  X(IEND, EndingStage) X(ITRAY, TrayType) X(IFLMETH, FloodingMethod) X(TSPACE, TraySpacing)   \
  X(OVDES, OverDesignFactor) X(FOAM, SystemFoamingFactor) X(HOLEAR, SieveHoleAreaActiveAreaRatio)

// Scalar arguments of the rating entry alone: X(argument, field).
#define KOLM_TRAYRT_SCALAR_INPUTS(X)                                                           \
  X(DIAM, Diameter) X(EFFOV, OverallSectionEfficiency) X(HOLED, HoleDiameter)                 \
  X(VDENS, ValveDensity) X(CAPSP, CapSpacing) X(OFCWALL, OfcWallDistance)                     \
  X(AERMUL, AerationFactorMultiplier) X(FLOODLIM, JetFloodingLimit) X(FADCBK, FADCBackup)     \
  X(IVTYPE, ValveType) X(IVMAT, ValveMaterial)

// Rating arguments taken from a hardware code: X(argument, field, code table).
#define KOLM_TRAYRT_CODED_INPUTS(X)                                                            \
  X(DECKT, DeckThickness, kDeckThickness) X(VALVET, ValveThickness, kValveThickness)          \
  X(VLIFT, ValveLift, kValveLift) X(CAPD, CapDiameter, kCapDiameter)                          \
  X(SKIRT, SkirtHeight, kSkirtHeight)

// Per-panel counts of the rating entry: X(argument, field); panel p in the cell after panel A's.
#define KOLM_TRAYRT_PANEL_INPUTS(X) X(NVALV, NumberOfValves) X(NCAPS, NumberOfCaps) X(NROWS, NumberOfRows)

// Scalar results: X(argument, field).
#define KOLM_TRAYRT_SCALAR_RESULTS(X)                                                          \
  X(IFLMXST, MaxFloodingStageRes) X(IBTSMXST, MaxDCBTSRatioStageRes)                          \
  X(IVELMXST, MaxDCVelRatioStageRes) X(IWLMXST, MaxWeirLoadingStageRes)                       \
  X(FLOODMX, MaxFloodingFactorRes) X(DPSEC, DPRes) X(BTSBKMX, MaxDCBTSRatioBackupRes)         \
  X(BTSMX, MaxDCBackupTraySpaceRatioRes) X(DCVELMX, MaxDCVelRatioVelocityRes)                 \
  X(DCVRMX, MaxDCVelDesignVelRatioRes)
#define KOLM_TRAYSZ_SCALAR_INPUTS(X)                                                           \
  X(FRACFL, FracApproachToFlooding) X(DMIN, MinDiameter) X(DCAMIN, MinDowncomerArea)          \
  X(CSLOTAR, CapSlotAreaActiveAreaRatio)
#define KOLM_TRAYSZ_SCALAR_RESULTS(X)                                                          \
  X(DIAM, DiameterRes) X(SWLEN, SideWeirLengthRes) X(SDCVEL, SideDCVelocityRes)               \
  X(DCARAT, DCAreaColumnAreaRatioRes) X(IDMXST, StageWithMaxDiameterRes)

#define KOLM_BRG_TAKE(Argument, Field) c.Argument = x[cell::Field];
#define KOLM_BRG_GIVE(Argument, Field) x[cell::Field] = c.Argument;
#define KOLM_BRG_TAKE_CODED(Argument, Field, table) c.Argument = code_value(table, x[cell::Field]);

// Per-stage results: the argument and the block of the stage field it returns to.
using RT = TrayRatingCells;
constexpr StageOutput<RT> kRatingOutputs[] = {
    {&RT::FLOODA, block::FloodingFactorRes},           {&RT::DPA, block::StageDPRes},
    {&RT::DCBACKA, block::DCbackupRes},                {&RT::BTSA, block::DCBackupTraySpaceRatioRes},
    {&RT::DCVELA, block::DCVelocityRes},               {&RT::DCVRA, block::DCVelDesignVelRatioRes},
    {&RT::FLOODB, block::FloodingFactorBRes},          {&RT::DPB, block::StageDPBRes},
    {&RT::DCBACKB, block::DCbackupBRes},               {&RT::BTSB, block::DCBackupTraySpaceRatioBRes},
    {&RT::DCVELB, block::DCVelocityBRes},              {&RT::DCVRB, block::DCVelDesignVelRatioBRes},
    {&RT::FLOODC, block::FloodingFactorCRes},          {&RT::DPC, block::StageDPCRes},
    {&RT::DCBACKC, block::DCbackupCRes},               {&RT::BTSC, block::DCBackupTraySpaceRatioCRes},
    {&RT::DCVELC, block::DCVelocityCRes},              {&RT::DCVRC, block::DCVelDesignVelRatioCRes},
    {&RT::FLOODD, block::FloodingFactorDRes},          {&RT::DPD, block::StageDPDRes},
    {&RT::DCBACKD, block::DCbackupDRes},               {&RT::BTSD, block::DCBackupTraySpaceRatioDRes},
    {&RT::DCVELD, block::DCVelocityDRes},              {&RT::DCVRD, block::DCVelDesignVelRatioDRes},
    {&RT::DPAVG, block::StageDPAverageRes},            {&RT::DPDRY, block::StageDryDPRes},
    {&RT::HLIQ, block::StageLiqHeadRes},               {&RT::VFLRAT, block::VapFloodingActualFlowRatioRes},
    {&RT::LFLRAT, block::LiqFloodingActualFlowRatioRes}, {&RT::VOLTRAY, block::LiqVolumeOnTrayRes},
    {&RT::VOLDC, block::LiqVolumeInDowncomerRes},      {&RT::HFROTH, block::FrothHeightOnTrayRes}};

using SZ = TraySizingCells;
constexpr StageOutput<SZ> kSizingOutputs[] = {
    {&SZ::DSTAGE, block::StageDiameterRes}, {&SZ::ADCS, block::SideDCAreaRes}, {&SZ::AACT, block::ActiveAreaRes}};

// What both entries receive alike: the scalar head with the control record, the stage traffic
// and the per-stage outputs in their stage blocks, and the user work arrays.
template <class Cells, std::size_t n, class BlockBase>
void prepare_call(Cells& c, const exchange::Arrays& x, std::int64_t N, std::int64_t npass,
                  const StageOutput<Cells> (&outputs)[n], BlockBase block_base, std::int64_t* UserIntegers,
                  std::int64_t NumberOfIntegers, double* UserReals, std::int64_t NumberOfReals) {
  prepare_engctl(c.ENGCTL, x, UserRoutineWords::Tray);
  c.ENGCTL.NUTTOPT = x[cell::NutterFittingOption];
  KOLM_TRAY_SCALAR_INPUTS(KOLM_BRG_TAKE)
  c.NSTG = N;
  c.NPASS = npass;
  take_stage_traffic(c, x.R, N, block_base);
  point_stage_outputs(c, x.R, outputs, block_base);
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

void TRAYRT_BRG(const std::int64_t*, const std::int64_t*, std::int64_t* I, double* R,
                const std::int64_t* N_, const std::int64_t* npass_, std::int64_t* UserIntegers,
                const std::int64_t* NumberOfIntegers, double* UserReals,
                const std::int64_t* NumberOfReals) {
  const std::int64_t N = *N_;
  const std::int64_t npass = *npass_;
  const exchange::Arrays x{I, R};
  const auto block_base = [N](int k) { return tray_rating_block(k, static_cast<int>(N)); };
  TrayRatingCells c;
  c.IBTSMXST = IMISS;
  c.BTSBKMX = RMISS;
  c.IWLMXST = IMISS;
  prepare_call(c, x, N, npass, kRatingOutputs, block_base, UserIntegers, *NumberOfIntegers, UserReals,
               *NumberOfReals);
  c.UNUSED97 = &c.spare;
  KOLM_TRAYRT_SCALAR_INPUTS(KOLM_BRG_TAKE)
  KOLM_TRAYRT_CODED_INPUTS(KOLM_BRG_TAKE_CODED)

  trays::PASSINIT(c.HWEIR.data(), c.DCCLR.data(), c.DCTOPW.data(), c.DCBOTW.data(),
                  c.DCSTRH.data(), c.IEDGE.data(), c.NVALV.data(), c.NCAPS.data(), c.NROWS.data());
  for (std::int64_t p = 0; p < npass && p < 4; ++p) {
#define KOLM_BRG_TAKE_PANEL(Argument, Field) c.Argument[p] = x[exchange::IntCell{cell::Field.index + static_cast<int>(p)}];
    KOLM_TRAYRT_PANEL_INPUTS(KOLM_BRG_TAKE_PANEL)
#undef KOLM_BRG_TAKE_PANEL
  }
  // Downcomer geometry by location (side, centre, off-centre) and the weir heights of the panels.
  const auto weir = [&x](int p) { return x[exchange::RealCell{cell::WeirHeight.index + p}]; };
  trays::SETDCARR(npass, x[cell::TopWidthSide], x[cell::TopWidthCenter], x[cell::TopWidthOffCenter],
                  c.DCTOPW.data(), x[cell::BottomWidthSide], x[cell::BottomWidthCenter],
                  x[cell::BottomWidthOffCenter], c.DCBOTW.data(), x[cell::ClearanceSide],
                  x[cell::ClearanceCenter], x[cell::ClearanceOffCenter], c.DCCLR.data(),
                  x[cell::StraightHeightAboveSlopeSide], x[cell::StraightHeightAboveSlopeCenter],
                  x[cell::StraightHeightAboveSlopeOffCenter], c.DCSTRH.data(), weir(0), weir(1), weir(2),
                  weir(3), c.HWEIR.data());
  c.IEDGE[0] = x[cell::EdgeTypeSide];
  if (npass == 2 || npass == 4) c.IEDGE[1] = x[cell::EdgeTypeCenter];
  if (npass == 3) c.IEDGE[1] = x[cell::EdgeTypeOffCenter];
  if (npass == 4) c.IEDGE[2] = x[cell::EdgeTypeOffCenter];

  QVKOLM_TRAYRT(KOLM_TRAYRT_ARGS(KOLM_BRG_PASS));

  KOLM_TRAYRT_SCALAR_RESULTS(KOLM_BRG_GIVE)
  x[exchange::tray_rating_weir_loading(static_cast<int>(N))] = c.WLMAX;
}

void TRAYSZ_BRG(const std::int64_t*, const std::int64_t*, std::int64_t* I, double* R,
                const std::int64_t* N_, const std::int64_t* npass_, std::int64_t* UserIntegers,
                const std::int64_t* NumberOfIntegers, double* UserReals,
                const std::int64_t* NumberOfReals) {
  const std::int64_t N = *N_;
  const exchange::Arrays x{I, R};
  const auto block_base = [N](int k) { return tray_sizing_block(k, static_cast<int>(N)); };
  TraySizingCells c;
  c.SWLEN = RMISS;
  c.SDCVEL = RMISS;
  c.DCARAT = RMISS;
  prepare_call(c, x, N, *npass_, kSizingOutputs, block_base, UserIntegers, *NumberOfIntegers, UserReals,
               *NumberOfReals);
  // The sizing pressure drop of a stage goes to the stage pressure-drop block, which the sizing
  // layout does not read back.
  c.DPSTGSZ = R + block_base(block::StageDPRes);
  c.UNUSED60 = &c.spare;
  c.ENGCTL.SZDPFLAG = IMISS;
  KOLM_TRAYSZ_SCALAR_INPUTS(KOLM_BRG_TAKE)
  // The optional Ballast sizing pressure drop has no inputs on the object road.
  c.HWEIR = RMISS;
  c.DCCLR = RMISS;
  c.DECKT = RMISS;
  c.VALVET = RMISS;
  c.IVTYPE = IMISS;
  c.IVMAT = IMISS;
  c.DPDIV = 1.0;

  QVKOLM_TRAYSZ(KOLM_TRAYSZ_ARGS(KOLM_BRG_PASS));

  KOLM_TRAYSZ_SCALAR_RESULTS(KOLM_BRG_GIVE)
  x[cell::DPRes] = RMISS;  // tray sizing reports no section pressure drop
  // Total tray area at the stage diameter; the factor is 0.7853981 held in single precision.
  double* total = R + block_base(block::TotalAreaRes);
  for (std::int64_t s = 0; s < N; ++s) {
    const double d = c.DSTAGE[s];
    total[s] = d < RMISS ? 0.7853981256484985 * (d * d) : RMISS;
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
