// Named cells of the exchange arrays.
//
// A section hands its calculation to a bridge in two arrays, one of 64-bit integers and one of
// reals. Every cell has one name, made here from the tables that state it: the common head of
// every layout below, the tray field tables (their last column) and the stage tables (their block
// column) of frame/tables/. The packed-section cells are named from
// the tables of frame/packing_exchange.h. Sections and bridges address cells only by these names.
#pragma once

#include <cstdint>

#include "frame/tables/section_fields.h"
#include "frame/tables/stage_fields.h"

namespace kolm::frame::exchange {

struct IntCell {
  int index;
};
struct RealCell {
  int index;
};
struct NoCell {};

// The two arrays of a running calculation, addressed by cell.
struct Arrays {
  std::int64_t* I;
  double* R;
  std::int64_t& operator[](IntCell c) const { return I[c.index]; }
  double& operator[](RealCell c) const { return R[c.index]; }
};

}  // namespace kolm::frame::exchange

// The cell column of a table row: I(n), R(n) or NONE.
#define KOLM_CELL_I(n) ::kolm::frame::exchange::IntCell{n}
#define KOLM_CELL_R(n) ::kolm::frame::exchange::RealCell{n}
#define KOLM_CELL_NONE ::kolm::frame::exchange::NoCell{}

// The common head of every layout: X(Name, Cell). A section keeps the position in Idx<Name>.
#define KOLM_COMMON_HEAD_CELLS(X)                                                                  \
  X(Results, I(0)) X(Diagnostic, I(1)) X(DiagLevel, I(2)) X(CalculationKind, I(3))                \
  X(IterationNumber, I(4)) X(UserRoutine, I(5)) X(NumberOfReals, I(6)) X(NumberOfIntegers, I(7))  \
  X(SectionNumber, I(8)) X(StartingStage, I(9)) X(EndingStage, I(10))                             \
  X(NumberOfStagesInSection, I(11)) X(OverDesignFactor, R(0)) X(SystemFoamingFactor, R(1))        \
  X(JetFloodingLimit, R(2)) X(Diameter, R(3)) X(DPRes, R(4)) X(DiameterRes, R(5))

namespace kolm::frame::cell {

#define KOLM_NAMED_CELL(Name, Cell) inline constexpr auto Name = KOLM_CELL_##Cell;
#define KOLM_NAMED_CHECKED_CELL(Owner, Type, Field, Lo, Hi, Upper, Families, Cell, ...) KOLM_NAMED_CELL(Field, Cell)
#define KOLM_NAMED_FIELD_CELL(Owner, Type, Field, Families, Cell, ...) KOLM_NAMED_CELL(Field, Cell)
#define KOLM_NAMED_PANEL_CELL(Owner, Field, Hi, Cell, AfterStore, ...) inline constexpr exchange::IntCell Field{Cell};

KOLM_COMMON_HEAD_CELLS(KOLM_NAMED_CELL)

// Tray cells. A per-panel quantity names the cell of panel A; panels B-D follow it.
KOLM_TRAY_SECTION_CHECKED(KOLM_NAMED_CHECKED_CELL)
KOLM_TRAY_SECTION_ENUMERATED(KOLM_NAMED_FIELD_CELL)
KOLM_TRAY_SIZING_CHECKED(KOLM_NAMED_CHECKED_CELL)
KOLM_TRAY_SIZING_READ_ONLY(KOLM_NAMED_FIELD_CELL)
KOLM_DOWNCOMER_CHECKED(KOLM_NAMED_CHECKED_CELL)
KOLM_DOWNCOMER_ENUMERATED(KOLM_NAMED_FIELD_CELL)
KOLM_DOWNCOMER_READ_ONLY(KOLM_NAMED_FIELD_CELL)
KOLM_VALVE_LAYOUT_CHECKED(KOLM_NAMED_CHECKED_CELL)
KOLM_VALVE_LAYOUT_ENUMERATED(KOLM_NAMED_FIELD_CELL)
KOLM_CAP_LAYOUT_CHECKED(KOLM_NAMED_CHECKED_CELL)
KOLM_CAP_LAYOUT_ENUMERATED(KOLM_NAMED_FIELD_CELL)
KOLM_TRAY_RATING_CHECKED(KOLM_NAMED_CHECKED_CELL)
KOLM_TRAY_RATING_ENUMERATED(KOLM_NAMED_FIELD_CELL)
KOLM_TRAY_RATING_READ_ONLY(KOLM_NAMED_FIELD_CELL)
KOLM_PANEL_COUNTS(KOLM_NAMED_PANEL_CELL)
inline constexpr exchange::RealCell WeirHeight{12};
inline constexpr exchange::IntCell MaxWeirLoadingStageRes{43};

#undef KOLM_NAMED_CHECKED_CELL
#undef KOLM_NAMED_FIELD_CELL
#undef KOLM_NAMED_PANEL_CELL

}  // namespace kolm::frame::cell

// Per-stage blocks of the real array: block::<Field> is the block of a stage field.
namespace kolm::frame::block {

#define KOLM_NAMED_BLOCK(k, Field, ...) inline constexpr int Field = k;
KOLM_STAGE_DOUBLES(KOLM_NAMED_BLOCK)
KOLM_TRAY_SIZING_RESULTS(KOLM_NAMED_BLOCK)
KOLM_TRAY_RATING_RESULTS(KOLM_NAMED_BLOCK)
KOLM_PACK_SEGMENT_RESULTS(KOLM_NAMED_BLOCK)
#undef KOLM_NAMED_BLOCK
inline constexpr int StageDiameterRes = 0;  // sizing kinds
inline constexpr int CapacityRatioRes = 20;  // packed rating

}  // namespace kolm::frame::block

// Layouts of the tray kinds: where per-stage block k of a column of n stages starts.
namespace kolm::frame::exchange {

inline constexpr int kTraySizingHead = 15;
inline constexpr int kTrayRatingHead = 38;
constexpr int tray_sizing_block(int k, int n) { return kTraySizingHead + k * n; }
// The rating layout keeps one cell after block 40: the section's largest weir loading.
constexpr int tray_rating_block(int k, int n) { return (k <= 40 ? kTrayRatingHead : kTrayRatingHead + 1) + k * n; }
constexpr RealCell tray_rating_weir_loading(int n) { return RealCell{kTrayRatingHead + 41 * n}; }

}  // namespace kolm::frame::exchange
