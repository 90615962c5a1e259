// Packed sections: inputs, segment list, and the calculation through the exchange arrays and the
// packing bridge.

#include "frame/column_section_stages.h"
#include "frame/packing_bridge.h"
#include "frame/packing_exchange.h"
#include "kolm/packing_sections.h"
#include "frame/section_members.h"
#include "numeric/real.h"

namespace {

using kolm::numeric::IMISS;
using kolm::numeric::RMISS;
using namespace kolm::frame::section;
namespace pk = kolm::frame::packing;

// IMISS narrowed to int, the form in which DPMethod and the packing codes are compared with it.
// FloodingMethodRes takes IMISS itself instead.
constexpr int kIntMissing = static_cast<int>(IMISS);
// The only vendor code for which setDPMethod keeps a requested method. It also goes to the
// exchange array as IMISS, not as 6.
constexpr int kGenericVendor = 6;
// This material code goes to the exchange array as IMISS, while Material.code itself keeps the 7.
constexpr int kStandardMaterial = 7;

// Stores one of two alternative inputs. Once the check accepts x, the partner is set to missing,
// so the value entered last is the one that counts. A refused x leaves the partner as it was.
int store_paired(double& field, double& partner, double x) {
  const int code = store_checked(field, x, 1e-10, RMISS, true);
  if (code == kCodeOk) partner = RMISS;
  return code;
}

}  // namespace

// Builds the setter and getter of one paired field; the Families column of the table is not used
// here. A setter clears only the partner named in its own row, so exclusion in both directions
// needs a row for each field of the pair.
#define KOLM_DEFINE_PAIRED(Owner, Field, Partner, Families, ...) \
  int Owner::set##Field(double value) { return store_paired(Field, Partner, value); } \
  double Owner::get##Field() { return readable(Field); }

// The tables expand each row with the macro handed to them, so accessors are added by adding rows,
// not by writing functions here.
KOLM_PACK_SECTION_CHECKED(KOLM_DEFINE_CHECKED)
KOLM_PACK_SECTION_PAIRED(KOLM_DEFINE_PAIRED)
KOLM_PACK_SIZING_PAIRED(KOLM_DEFINE_PAIRED)

// ---- CQVPackSection --------------------------------------------------------------------------

CQVPackSection::CQVPackSection()
    : ResetFlag(0),
      DefaultsUsed(0),
      StichlmairFlag(0),
      FloodingErrorCode(0),
      DPErrorCode(0),
      DriverStatus(0),
      MessageGate(0),
      DPMethodRes(kIntMissing),
      FloodingMethodRes(IMISS),
      MaxLiquidVelocityRes(RMISS),
      MaxLiquidHoldupRes(RMISS),
      AvgDPperUnitHeightRes(RMISS),
      MaxCapacityFactorRes(RMISS),
      MaxFracCapacityRes(RMISS),
      DPMethod(kIntMissing),
      CapacityFactorAtFlooding(RMISS),
      SectionPackedHeight(RMISS),
      PackedHeightPerStage(RMISS),
      ResultBlockBase{} {}

// Releases the segments for both kinds of section, whose own destructors are defaulted.
CQVPackSection::~CQVPackSection() { DeleteSegments(); }

PackDPMethodEnum CQVPackSection::getDPMethod() { return static_cast<PackDPMethodEnum>(DPMethod); }

// Keeps m only if the packing type code is set and below 100 and the vendor is kGenericVendor;
// otherwise DPMethod stays missing, and the return code is still kCodeOk. Type 70 with vendor 6
// keeps m, type 504 with vendor 6 does not. The codes are those held at the time of the call, so
// the packing has to be set first.
int CQVPackSection::setDPMethod(PackDPMethodEnum m) {
  DPMethod = kIntMissing;
  const bool randomPacking = PackType.code != kIntMissing && PackType.code < 100;
  if (randomPacking && Vendor.code != kIntMissing && Vendor.code == kGenericVendor) DPMethod = static_cast<int>(m);
  return kCodeOk;
}

int CQVPackSection::DeleteSegments() { return delete_stages(Segments); }

// The caller must pass at least kHydraulicArrays pointers, in the order of the traffic table; they
// are copied into the fixed-size form that copy_hydraulic takes.
int CQVPackSection::CopyHydraulic(int first, int last, double* const* arrays) {
  HydraulicArrays all{};
  for (int q = 0; q < kHydraulicArrays; ++q) all[q] = arrays[q];
  return copy_hydraulic(Segments, NumberOfStagesInColumn, first, last, all);
}

// Lays out the exchange arrays. Block bases and RealArraySize depend on NumberOfStagesInColumn, so
// CalculatePack repeats this for each run, before RunExchange needs the sizes.
void CQVPackSection::setIdxPackSection() {
  setIdxColumnSectionBase();
  setIdxStageBlocks(pk::kRealHead);
  // Entry k belongs to block kBlockLiqVelocity + k. Readers therefore subtract kBlockLiqVelocity
  // from the block number to find the entry, and the five blocks must keep consecutive numbers.
  for (int k = 0; k < 5; ++k) ResultBlockBase[k] = pk::block_base(pk::kBlockLiqVelocity + k, NumberOfStagesInColumn);
  IntArraySize = pk::kIntCells;
  RealArraySize = pk::real_cells(NumberOfStagesInColumn);
  setIdxPacking();
}

// Writes the inputs common to both kinds. *failure receives the outcome of the catalogue
// completion, and on a failure the function returns before any packing cell is written.
int CQVPackSection::ToArrayPackSection(CQVKOLMResults* results, CQVKOLMDiagnostic* diagnostic,
                                       CQVKOLMResult* failure) {
  ToArrayColumnSectionBase(results, diagnostic, Segments);
  *failure = FillPackingParams(0, 0);
  // Code 0 also covers the packings exempt from completion; these go on with the parameters the
  // host gave.
  if (failure->Code != 0) return failure->Code;

  std::int64_t* I = IntArray;
  double* R = RealArray;
  I[pk::kIDPMethod] = DPMethod;
  I[pk::kIMessageGate] = MessageGate;
  I[pk::kIPackType] = PackType.code;
  // Only the cell is changed to IMISS, so getPacking still reports the vendor and material that
  // were set. Vendor 6 is sent as IMISS, vendor 5 as 5.
  I[pk::kIVendor] = Vendor.code == kGenericVendor ? IMISS : Vendor.code;
  I[pk::kIMaterial] = Material.code == kStandardMaterial ? IMISS : Material.code;
  I[pk::kISize] = PackSize.code;
#define KOLM_WRITE_CELL(cell, Field) I[cell] = Field;
  // FromArrayPackSection reads these same cells back into the fields, so a second calculation
  // sends what the first one returned unless the host sets the fields again.
  KOLM_PACK_INT_INOUT(KOLM_WRITE_CELL)
#undef KOLM_WRITE_CELL
#define KOLM_WRITE_CELL(cell, Field) R[cell] = Field;
  KOLM_PACK_REAL_INPUTS(KOLM_WRITE_CELL)
#undef KOLM_WRITE_CELL
  return kCodeOk;
}

// Reads the results back with the cell numbers and block bases that served for writing, so the
// layout must not change between the two.
int CQVPackSection::FromArrayPackSection() {
  FromArrayColumnSectionBase();
  const std::int64_t* I = IntArray;
  const double* R = RealArray;
// The cells are 64-bit integers; the cast gives each field its own type.
#define KOLM_READ_CELL(cell, Field) Field = static_cast<decltype(Field)>(I[cell]);
  KOLM_PACK_INT_INOUT(KOLM_READ_CELL)
  KOLM_PACK_INT_RESULTS(KOLM_READ_CELL)
#undef KOLM_READ_CELL
#define KOLM_READ_CELL(cell, Field) Field = R[cell];
  KOLM_PACK_REAL_RESULTS(KOLM_READ_CELL)
#undef KOLM_READ_CELL
  for (int i = 0; i < Segments.getCount(); ++i) {
    // Position i in the list, counted from 0, selects the cell within each stage block, so the
    // list must keep the order it had when the inputs were written.
    auto* segment = static_cast<CQVPackSegment*>(stage_at(Segments, i));
    // The stage pressure drop block has its base in BlockBase; the blocks from kBlockLiqVelocity
    // on have theirs in ResultBlockBase, where block kBlockLiqVelocity + 2 is entry 2.
    segment->StageDPRes = R[StageCell(BlockBase[pk::kBlockStageDP], i)];
#define KOLM_READ_SEGMENT(block, Field, ...) \
  segment->Field = R[StageCell(ResultBlockBase[(block) - pk::kBlockLiqVelocity], i)];
    KOLM_PACK_SEGMENT_RESULTS(KOLM_READ_SEGMENT)
#undef KOLM_READ_SEGMENT
  }
  return kCodeOk;
}

// Runs one calculation: old arrays are released, the inputs checked and the layout set, then
// RunExchange calls the lambda that writes the arrays, calls the bridge and reads the results. A
// failed input check is filed in results before any layout is made.
int CQVPackSection::CalculatePack(CQVKOLMResults* results, CQVKOLMDiagnostic* diagnostic) {
  ReleaseArrays();
  const CQVKOLMResult check = CheckInputColumnSectionBase(Segments);
  if (check.Code != 0) return FileCheckFailure(results, check);

  setIdxPackSection();
  // The lambda captures nothing and reaches the section through base. The downcast holds because
  // the exchange is started on a CQVPackSection.
  return RunExchange(results, diagnostic, [](CQVColumnSectionBase& base, CQVKOLMResults* r, CQVKOLMDiagnostic* d) {
    auto& s = static_cast<CQVPackSection&>(base);
    CQVKOLMResult failure;
    // A packing the catalogue cannot complete is not calculated: its record says why.
    if (s.ToArrayPackSection(r, d, &failure) != kCodeOk) return s.FileCheckFailure(r, failure);
    s.ToArrayKind();
    // On the object road the user arrays are not set; the engine still receives arrays.
    std::int64_t noIntegers[1] = {0};
    double noReals[1] = {0.0};
    const bool ownIntegers = s.UserIntegers != nullptr, ownReals = s.UserReals != nullptr;
    kolm::frame::packsr_brg_c(s.IntArraySize, s.RealArraySize, s.IntArray, s.RealArray, s.NumberOfStagesInColumn,
                 ownIntegers ? s.UserIntegers : noIntegers, ownIntegers ? s.NumberOfIntegers : 1,
                 ownReals ? s.UserReals : noReals, ownReals ? s.NumberOfReals : 1);
    s.FromArrayPackSection();
    s.FromArrayKind();
    return kCodeOk;
  });
}

// Adds the inputs that only one kind has. It must run after setIdxPackSection has fixed the cells
// and before the bridge call; a section of neither kind writes nothing.
void CQVPackSection::ToArrayKind() {
  if (auto* sizing = dynamic_cast<CQVPackSizingSection*>(this)) {
#define KOLM_WRITE_CELL(cell, Field) RealArray[cell] = sizing->Field;
    KOLM_PACK_SIZING_REAL_INPUTS(KOLM_WRITE_CELL)
#undef KOLM_WRITE_CELL
  } else if (auto* rating = dynamic_cast<CQVPackRatingSection*>(this)) {
    RealArray[IdxJetFloodingLimit] = rating->JetFloodingLimit;
    RealArray[IdxDiameter] = rating->Diameter;
  }
}

// Reads the one segment result that differs by kind: a diameter for sizing, a capacity ratio for
// rating. Whatever is not a sizing section is treated as rating.
void CQVPackSection::FromArrayKind() {
  const bool sizing = dynamic_cast<CQVPackSizingSection*>(this) != nullptr;
  for (int i = 0; i < Segments.getCount(); ++i) {
    // The static downcasts below rely on AddPacksegments of the same kind having created the list.
    auto* stage = static_cast<CQVStage*>(Segments.getItem(i));
    if (sizing)
      static_cast<CQVPackSegmentForSizing*>(stage)->StageDiameterRes =
          RealArray[StageCell(BlockBase[pk::kBlockStageDiameter], i)];
    else
      static_cast<CQVPackSegmentForRating*>(stage)->CapacityRatioRes =
          RealArray[StageCell(ResultBlockBase[pk::kBlockCapacityRatio - pk::kBlockLiqVelocity], i)];
  }
}

// ---- CQVPackSizingSection ----------------------------------------------------------------------

CQVPackSizingSection::CQVPackSizingSection()
    : DPperUnitHeight(RMISS), SectionDP(RMISS), DesignCapacityFactor(RMISS), FracApproachToMaxCapacity(RMISS) {
  // Marks the section as sizing; the rating section uses 2.
  CalculationKind = 1;
}
CQVPackSizingSection::~CQVPackSizingSection() = default;

// The template argument fixes the segment type that FromArrayKind later casts to; changing one
// requires changing the other.
int CQVPackSizingSection::AddPacksegments() { return CreateStages(Segments, add_stages<CQVPackSegmentForSizing>); }
int CQVPackSizingSection::DeletePackSegments() { return DeleteSegments(); }

int CQVPackSizingSection::Calculate(CQVKOLMResults* results, CQVKOLMDiagnostic* diagnostic) {
  return CalculatePack(results, diagnostic);
}

// ---- CQVPackRatingSection ----------------------------------------------------------------------

CQVPackRatingSection::CQVPackRatingSection() { CalculationKind = 2; }
CQVPackRatingSection::~CQVPackRatingSection() = default;

int CQVPackRatingSection::AddPacksegments() { return CreateStages(Segments, add_stages<CQVPackSegmentForRating>); }
int CQVPackRatingSection::DeletePackSegments() { return DeleteSegments(); }

int CQVPackRatingSection::Calculate(CQVKOLMResults* results, CQVKOLMDiagnostic* diagnostic) {
  return CalculatePack(results, diagnostic);
}

// setStages and setHydraulic of both kinds.
#define KOLM_PACK_KIND_COMMON(Kind)                                                                 \
  int Kind::setStages(int nColumn, int start, int end) {                                            \
    try {                                                                                           \
      if (const int code = setStagesBase(nColumn, start, end); code != kCodeOk) return code;        \
      return AddPacksegments();                                                                     \
    } catch (...) {                                                                                 \
      return kCodeException;                                                                        \
    }                                                                                               \
  }                                                                                                 \
  int Kind::setHydraulic(KOLM_HYDRAULIC_PARAMS) {                                                   \
    double* const arrays[] = {KOLM_STAGE_TRAFFIC(KOLM_TRAFFIC_ARRAY)};                              \
    return CopyHydraulic(first, last, arrays);                                                      \
  }
// In setStages a refused stage range returns its code before any segment is created, and an
// exception becomes kCodeException. setHydraulic writes into existing segments, so setStages has
// to come first.
KOLM_PACK_KIND_COMMON(CQVPackSizingSection)
KOLM_PACK_KIND_COMMON(CQVPackRatingSection)
