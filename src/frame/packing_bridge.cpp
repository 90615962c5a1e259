// The packing bridge: exchange cells into the arguments of QVKOLM_PACKSR and the results back.
//
// Every call works on fresh argument cells, made from the entry's argument table; cells the
// bridge neither fills nor reads back start missing (or 0 for the result codes), so that no
// calculation sees what an earlier one (possibly of another packing) left there. The per-stage
// arguments are the stage blocks of the real array (frame/bridge_cells.h). Each argument
// names the section field whose cell feeds it or receives it (frame/packing_exchange.h).
#include "frame/packing_bridge.h"

#include "channel/entry_arguments.h"
#include "frame/bridge_cells.h"
#include "frame/packing_exchange.h"
#include "kolm/engine.h"
#include "numeric/real.h"
#include "packing/method_defaults.h"

namespace kolm::frame {

namespace {

using numeric::IMISS;
using numeric::RMISS;
namespace pcell = packing::cell;

struct PackedSectionCells {
  KOLM_PACKSR_ARGS(KOLM_BRG_MEMBER)
};

// Scalar arguments taken from the common head: X(argument, cell).
#define KOLM_PACKSR_HEAD_INPUTS(X)                                                                     \
  X(NSECT, cell::SectionNumber) X(KIND, cell::CalculationKind) X(NSTGSEC, cell::NumberOfStagesInSection) \
  X(ISTART, cell::StartingStage) X(IEND, cell::EndingStage) X(FOAM, cell::SystemFoamingFactor)           \
  X(OVDES, cell::OverDesignFactor) X(DIAM, cell::Diameter) X(FLOODLIM, cell::JetFloodingLimit)

// Scalar arguments taken from the packed-section cells: X(argument, cell).
#define KOLM_PACKSR_INPUTS(X)                                                                          \
  X(IDPMETH, pcell::DPMethod) X(IPTYPE, pcell::PackType) X(IPMAT, pcell::Material)                     \
  X(IPVEND, pcell::Vendor) X(IMSGATE, pcell::MessageGate) X(PFAC, pcell::PackingFactor)                \
  X(HPACK, pcell::SectionPackedHeight) X(AREA, pcell::SpecificSurfaceArea) X(VOIDF, pcell::VoidFraction) \
  X(CORRANG, pcell::CorrugationAngle) X(STC1, pcell::C1) X(STC2, pcell::C2) X(STC3, pcell::C3)        \
  X(DNOM, pcell::NominalDiameter) X(BSCL, pcell::CL) X(BSCV, pcell::CV)                                \
  X(CSFLOOD, pcell::CapacityFactorAtFlooding) X(DPPERH, pcell::DPperUnitHeight)                        \
  X(DPSECT, pcell::SectionDP) X(CSDES, pcell::DesignCapacityFactor) X(SHEET, pcell::SheetThickness)    \
  X(FRACMAX, pcell::FracApproachToMaxCapacity)

// Control words sent and read back: X(word, cell).
#define KOLM_PACKSR_CONTROL_WORDS(X) \
  X(PKRESET, pcell::ResetFlag) X(DEFUSED, pcell::DefaultsUsed) X(STICHFLAG, pcell::StichlmairFlag)

// Scalar results: X(argument, cell); elements of PKSRRES: X(element, cell).
#define KOLM_PACKSR_RESULTS(X)                                                                         \
  X(STC1, pcell::C1Used) X(STC2, pcell::C2Used) X(STC3, pcell::C3Used) X(AREA, pcell::SpecificSurfaceAreaRes) \
  X(VOIDF, pcell::VoidFractionRes) X(FRCAPMX, pcell::MaxFracCapacityRes) X(CSMAX, pcell::MaxCapacityFactorRes) \
  X(HOLDMX, pcell::MaxLiquidHoldupRes) X(VLMAX, pcell::MaxLiquidVelocityRes) X(DPSEC, cell::DPRes)      \
  X(DIAM, cell::DiameterRes) X(ISTAT, pcell::DriverStatus)
#define KOLM_PACKSR_RESULT_CODES(X)                                                                    \
  X(3, pcell::FloodingErrorCode) X(4, pcell::DPErrorCode) X(1, pcell::FloodingMethodRes)               \
  X(2, pcell::DPMethodRes)

using PS = PackedSectionCells;
constexpr StageOutput<PS> kOutputs[] = {
    {&PS::DSTAGE, block::StageDiameterRes}, {&PS::DPSTAGE, block::StageDPRes},
    {&PS::VL, block::LiqVelocityRes},        {&PS::HOLD, block::LiqHoldupRes},
    {&PS::HETP, block::HETPRes},             {&PS::FRCAP, block::StageFracCapacityRes},
    {&PS::RSEG, block::CapacityRatioRes}};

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
  const std::int64_t n = *nColumn;
  const exchange::Arrays x{I, R};
  const auto block_base = [n](int k) { return packing::block_base(k, static_cast<int>(n)); };
  PackedSectionCells c;

  prepare_engctl(c.ENGCTL, x, UserRoutineWords::Packing);
#define KOLM_BRG_TAKE(Argument, Cell) c.Argument = x[Cell];
#define KOLM_BRG_TAKE_WORD(Word, Cell) c.ENGCTL.Word = x[Cell];
  KOLM_PACKSR_CONTROL_WORDS(KOLM_BRG_TAKE_WORD)
  KOLM_PACKSR_HEAD_INPUTS(KOLM_BRG_TAKE)
  KOLM_PACKSR_INPUTS(KOLM_BRG_TAKE)
  c.NSTG = n;
  c.IPSIZE = reduced_size(x[pcell::PackSize]);
  // Height per stage: given, or the section's packed height shared by its stages.
  c.HETPIN = x[pcell::PackedHeightPerStage];
  if (c.HETPIN == RMISS && c.HPACK < 1e35) c.HETPIN = c.HPACK / static_cast<double>(x[cell::NumberOfStagesInSection]);
  if (c.FRACMAX >= 1e35) kolm::packing::KOLM_FRACAPPTOMAXCAPDEF(c.IPTYPE, c.IPVEND, c.FRACMAX);

  c.CORRS = RMISS;
  c.CORRC = RMISS;
  c.IFLMETH = IMISS;
  c.STICHDB = IMISS;
  c.PKOUTIDX.fill(IMISS);
  for (double* w : {&c.WALLIS1, &c.WALLIS2, &c.WALLIS3, &c.WALLIS4, &c.WALLIS5, &c.WALLIS6, &c.WALLIS7,
                    &c.WALLIS8, &c.WALLIS9})
    *w = RMISS;
  c.IUSR = userIntegers;
  c.NIUSR = *numberOfIntegers;
  c.RUSR = userReals;
  c.NRUSR = *numberOfReals;
  take_stage_traffic(c, R, n, block_base);
  point_stage_outputs(c, R, kOutputs, block_base);

  QVKOLM_PACKSR(KOLM_PACKSR_ARGS(KOLM_BRG_PASS));

#define KOLM_BRG_GIVE(Argument, Cell) x[Cell] = c.Argument;
#define KOLM_BRG_GIVE_CODE(element, Cell) x[Cell] = c.PKSRRES[element];
#define KOLM_BRG_GIVE_WORD(Word, Cell) x[Cell] = c.ENGCTL.Word;
  KOLM_PACKSR_RESULTS(KOLM_BRG_GIVE)
  KOLM_PACKSR_RESULT_CODES(KOLM_BRG_GIVE_CODE)
  KOLM_PACKSR_CONTROL_WORDS(KOLM_BRG_GIVE_WORD)
}

void packsr_brg_c(std::int64_t intSize, std::int64_t realSize, std::int64_t* intArray, double* realArray,
                  std::int64_t nColumn, std::int64_t* userIntegers, std::int64_t numberOfIntegers, double* userReals,
                  std::int64_t numberOfReals) {
  PACKSR_BRG(&intSize, &realSize, intArray, realArray, &nColumn, userIntegers, &numberOfIntegers, userReals,
             &numberOfReals);
}

}  // namespace kolm::frame
