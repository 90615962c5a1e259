// Exchange-array layout of the packed sections: the cells that the sections write and read and
// that the packing bridge turns into engine arguments. IntArray has 26 cells; RealArray has
// 42 + 21 N cells, per-stage block k based at 42 + k N (N the stages in the column).
#pragma once

#include "frame/exchange_cells.h"

namespace kolm::frame::packing {

inline constexpr int kIntCells = 26;
inline constexpr int kRealHead = 42;
inline constexpr int kStageBlocks = 21;
inline constexpr int real_cells(int nColumn) { return kRealHead + kStageBlocks * nColumn; }
inline constexpr int block_base(int k, int nColumn) { return kRealHead + k * nColumn; }

// Integer cells (the common head I0-I11 belongs to the column section base).
inline constexpr int kIDPMethod = 12;
inline constexpr int kIMessageGate = 13;
inline constexpr int kIPackType = 19;
inline constexpr int kIVendor = 20;
inline constexpr int kIMaterial = 21;
inline constexpr int kISize = 22;

// Real cells (R0-R5 belong to the column section base).
inline constexpr int kRCapacityFactorAtFlooding = 6;
inline constexpr int kRSectionPackedHeight = 7;
inline constexpr int kRPackedHeightPerStage = 8;
inline constexpr int kRStichlmairUsed = 24;  // R24-R26: the three constants the engine used

// Per-stage blocks beyond the common ones.
inline constexpr int kBlockStageDiameter = block::StageDiameterRes;
inline constexpr int kBlockStageDP = block::StageDPRes;
inline constexpr int kBlockLiqVelocity = block::LiqVelocityRes;
inline constexpr int kBlockLiqHoldup = block::LiqHoldupRes;
inline constexpr int kBlockHETP = block::HETPRes;
inline constexpr int kBlockFracCapacity = block::StageFracCapacityRes;
inline constexpr int kBlockCapacityRatio = block::CapacityRatioRes;

}  // namespace kolm::frame::packing

// Cells of the section fields, shared by the section (which fills and reads them) and the tests.
// X(cell, Field)

// Real inputs of both kinds, from the section and its completed packing.
#define KOLM_PACK_REAL_INPUTS(X)   \
  X(6, CapacityFactorAtFlooding)   \
  X(7, SectionPackedHeight)        \
  X(8, PackedHeightPerStage)       \
  X(14, NominalDiameter)           \
  X(15, SheetThickness)            \
  X(16, VoidFraction)              \
  X(17, SpecificSurfaceArea)       \
  X(20, PackingFactor)             \
  X(21, C1)                        \
  X(22, C2)                        \
  X(23, C3)                        \
  X(27, CL)                        \
  X(28, CV)                        \
  X(34, CorrugationAngle)

// Real inputs of the sizing kind.
#define KOLM_PACK_SIZING_REAL_INPUTS(X) \
  X(38, DPperUnitHeight)                \
  X(39, SectionDP)                      \
  X(40, DesignCapacityFactor)           \
  X(41, FracApproachToMaxCapacity)

// Real results of both kinds.
#define KOLM_PACK_REAL_RESULTS(X) \
  X(9, MaxLiquidVelocityRes)      \
  X(10, MaxLiquidHoldupRes)       \
  X(12, MaxCapacityFactorRes)     \
  X(13, MaxFracCapacityRes)       \
  X(18, VoidFractionRes)          \
  X(19, SpecificSurfaceAreaRes)

// Integers sent to the engine and read back.
#define KOLM_PACK_INT_INOUT(X) \
  X(23, ResetFlag)             \
  X(24, DefaultsUsed)          \
  X(25, StichlmairFlag)

// Integer results.
#define KOLM_PACK_INT_RESULTS(X) \
  X(14, FloodingErrorCode)       \
  X(15, DPErrorCode)             \
  X(16, DriverStatus)            \
  X(17, DPMethodRes)             \
  X(18, FloodingMethodRes)

// Named cells of the packed layout (the tables above and the constants of the packing head).
namespace kolm::frame::packing::cell {
#define KOLM_PACK_REAL_CELL(n, Field) inline constexpr exchange::RealCell Field{n};
#define KOLM_PACK_INT_CELL(n, Field) inline constexpr exchange::IntCell Field{n};
KOLM_PACK_REAL_INPUTS(KOLM_PACK_REAL_CELL)
KOLM_PACK_SIZING_REAL_INPUTS(KOLM_PACK_REAL_CELL)
KOLM_PACK_REAL_RESULTS(KOLM_PACK_REAL_CELL)
KOLM_PACK_INT_INOUT(KOLM_PACK_INT_CELL)
KOLM_PACK_INT_RESULTS(KOLM_PACK_INT_CELL)
#undef KOLM_PACK_REAL_CELL
#undef KOLM_PACK_INT_CELL
inline constexpr exchange::IntCell DPMethod{kIDPMethod};
inline constexpr exchange::IntCell MessageGate{kIMessageGate};
inline constexpr exchange::IntCell PackType{kIPackType};
inline constexpr exchange::IntCell Vendor{kIVendor};
inline constexpr exchange::IntCell Material{kIMaterial};
inline constexpr exchange::IntCell PackSize{kISize};
// The three Stichlmair constants the engine used.
inline constexpr exchange::RealCell C1Used{kRStichlmairUsed}, C2Used{kRStichlmairUsed + 1}, C3Used{kRStichlmairUsed + 2};
}  // namespace kolm::frame::packing::cell
