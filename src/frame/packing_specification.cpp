// The packing specification: identity, physical parameters, completion from the catalogue, and
// the object-free static forms reached through the C interface.
#include "kolm/packing_specification.h"

#include <cstdio>
#include <cstring>
#include <limits>
#include <string_view>

#include "catalogue/catalogue_db.h"
#include "catalogue/packing_parameters.h"
#include "catalogue/tables_in_force.h"
#include "frame/packing_fill.h"
#include "frame/packing_hidden.h"
#include "kolm/packing_sections.h"
#include "kolm/results.h"
#include "frame/section_members.h"
#include "numeric/real.h"
#include "packing/corrugation_geometry.h"
#include "packing/method_defaults.h"
#include "platform/boundary.h"

namespace {

using kolm::numeric::IMISS;
using kolm::numeric::RMISS;
namespace pk = kolm::frame::packing;

// Returned by setSheetThickness when the value is refused.
constexpr int kOutOfRange = 900000057;
// A warning, not a refusal: the thickness is stored although the code is not 0.
constexpr int kSheetWarning = 600000062;
// The four codes passed their own checks, but the combination has no entry in the key table.
constexpr int kNotInKeyTable = 900000060;
// Given when the retrieval reports status -2.
constexpr int kRetrievalFailed = 500000004;
// Stands both for a caught exception and for a null argument at the C interface.
constexpr int kException = 900000059;
// Packing type code for which setSheetThickness stores no thickness.
constexpr int kMellapak = 504;

// Names compare as the text within the 20-character field.
std::string_view name_of(const char (&field)[20]) { return kolm::catalogue::field_text(field); }

// Packings that the catalogue completes from elsewhere: their fill does nothing.
bool exempt(const CodeNameDesc_Type& type, const CodeName_Type& material, const CodeName_Type& size) {
  // The decision rests on names alone; codes play no part.
  const std::string_view t = name_of(type.name), m = name_of(material.name), s = name_of(size.name);
  if (t == "NEXRING" || t == "AYPLUSDC" || t == "CYPLUS") return true;
  struct Triple {
    std::string_view type, material, size;
  };
  // Here type, material and size must all match exactly: MELLAPAK in PLASTIC, size 125X, is
  // exempt, while the same size in STANDARD is completed as usual. The three types tested above
  // are exempt in any material and size.
  static constexpr Triple kExempt[] = {
      {"MELLAPAK", "PLASTIC", "125X"},   {"MELLAPAKPL", "PLASTIC", "252Y"}, {"MELLAPAKPL", "STANDARD", "202Y"},
      {"MELLAPAKPL", "STANDARD", "352Y"}, {"MELLAPAKPL", "STANDARD", "602Y"}, {"MELLAPAKPL", "STANDARD", ""},
      {"MELLAGRID", "STANDARD", "40AF"},
  };
  for (const Triple& e : kExempt)
    if (t == e.type && m == e.material && s == e.size) return true;
  return false;
}

void set_source(CQVKOLMResult& r, const char* source) { kolm::catalogue::set_field_text(r.Source, source); }

}  // namespace

// ---- Completion from the catalogue -----------------------------------------------------------

void FillPackingParameters(CQVKOLMResult* result, int resetCodes, PackingParam_Type* params,
                           CodeNameDesc_Type* packType, CodeNameDesc_Type* vendor, CodeName_Type* material,
                           CodeName_Type* size) {
  *result = CQVKOLMResult();
  // Leaves with code 0 and before the codes are reset, so neither the record nor the identity
  // changes. The caller cannot tell this case from a completed fill by the code.
  if (exempt(*packType, *material, *size)) return;

  // Discards the codes so that the names decide in the checks that follow. Material and size have
  // no description to empty.
  if (resetCodes != 0) {
    packType->code = vendor->code = material->code = size->code = static_cast<int32_t>(IMISS);
    packType->description[0] = '\0';
    vendor->description[0] = '\0';
  }

  // The checks run in order, each filling its code from the name; the first failure ends the fill.
  const auto fails = [result](const CQVKOLMResult& check) {
    // Copies a failed check into *result and tells the caller to stop; a passed check leaves
    // *result at code 0.
    if (check.Code == 0) return false;
    *result = check;
    return true;
  };
  // The || chain stops at the first failure, so later checks do not run. Codes filled by the
  // earlier ones stay in the caller's structures, while params has not been touched yet.
  if (fails(CQVKOLMDB::CheckPackTypeCode(packType)) || fails(CQVKOLMDB::CheckVendorCode(vendor)) ||
      fails(CQVKOLMDB::CheckMaterialCode(material)) || fails(CQVKOLMDB::CheckPackSizeCode(size)))
    return;

  // Codes that are valid one by one may still form a combination that the catalogue does not hold.
  if (!kolm::catalogue::packing_in_key_table(packType->code, vendor->code, material->code, size->code)) {
    result->Code = kNotInKeyTable;
    char line[CQVKOLMResult::kTextSize];
    std::snprintf(line, sizeof line, "Packing %d/%d/%d/%d (type/vendor/material/size) is not in the catalogue.",
                  packType->code, vendor->code, material->code, size->code);
    result->AddMessage(line);
    set_source(*result, "FillPackingParameters");
    return;
  }

  // stichFlag and wallis only receive outputs of the retrieval; they are not passed on to params.
  std::int64_t stichFlag = 0, status = 0;
  double wallis[9];
  // The pointers lead straight into the caller's record, so values arrive there without a copy
  // step. Their order matters: RaschigConst5 stands before RaschigConst1 to RaschigConst4.
  kolm::catalogue::retrieve_packing(packType->code, vendor->code, material->code, size->code,
                       {&params->PackingFactor, &params->SpecificSurfaceArea, &params->VoidFraction, &params->C1,
                        &params->C2, &params->C3, &stichFlag, &params->NominalDiameter, &params->RaschigConst5,
                        &params->RaschigConst1, &params->RaschigConst2, &params->RaschigConst3,
                        &params->RaschigConst4, &params->CL, &params->CV, wallis, &status});
  // Only -2 ends the fill; with any other status the corrugation step still runs.
  if (status == -2) {
    result->Code = kRetrievalFailed;
    result->AddMessage("Failed to retrieve packing params from kolm_retrpf_c.");
    set_source(*result, "FillPackingParameters");
    return;
  }

  // Cells that the fill does not set must read as missing, so the whole array is preset before the
  // four geometry cells are written.
  double stagePar[kolm::packing::kStageParSize];
  for (double& x : stagePar) x = RMISS;
  // The geometry goes in before the call and is taken back after it, so the routine sees the
  // dimensions already in the record.
  stagePar[kolm::packing::kStageParBase] = params->CorrugationBase;
  stagePar[kolm::packing::kStageParSide] = params->CorrugationSide;
  stagePar[kolm::packing::kStageParCrimp] = params->CrimpHeight;
  stagePar[kolm::packing::kStageParAngle] = params->CorrugationAngle;
  // Receives an output that the fill does not use.
  double unread = RMISS;
  std::int64_t corrStatus = 0;
  xv_rtxvpp_c(packType->code, vendor->code, material->code, size->code, &unread, stagePar, &corrStatus);
  // Copied back from the same four cells. A cell that the routine left alone returns the value
  // that went in, so a given dimension is not lost.
  params->CorrugationBase = stagePar[kolm::packing::kStageParBase];
  params->CorrugationSide = stagePar[kolm::packing::kStageParSide];
  params->CrimpHeight = stagePar[kolm::packing::kStageParCrimp];
  params->CorrugationAngle = stagePar[kolm::packing::kStageParAngle];
}

// ---- CQVPacking ------------------------------------------------------------------------------

KOLM_PACKING_CHECKED(KOLM_DEFINE_CHECKED)

CQVPacking::CQVPacking() : VoidFractionRes(RMISS), SpecificSurfaceAreaRes(RMISS) {
  // The identity is initialised before the parameters. VoidFractionRes and SpecificSurfaceAreaRes
  // are set to missing only in the constructor; InitializeParams leaves them alone.
  CQVKOLMDB::InitCodeName(&PackSize);
  CQVKOLMDB::InitCodeName(&Material);
  CQVKOLMDB::InitCodeNameDesc(&Vendor);
  CQVKOLMDB::InitCodeNameDesc(&PackType);
  InitializeParams();
}
CQVPacking::~CQVPacking() = default;

double CQVPacking::getSheetThickness() { return kolm::frame::section::readable(SheetThickness); }

// Clears the old value first, then stores x if it passes. 0.001 gives 0; 0.003 is stored with
// kSheetWarning; 0.01 gives kOutOfRange. For type kMellapak the field stays missing and the code
// is 0. The packing has to be set first, both for this test and because setPacking clears the
// thickness.
int CQVPacking::setSheetThickness(double x) {
  SheetThickness = RMISS;
  if (PackType.code == kMellapak) return 0;
  // Below 0.008 m with no lower bound but that of the finite numbers: an infinite thickness is
  // refused as a NaN is, and 1e35 or more is refused as 1e35 is.
  constexpr double kLowest = std::numeric_limits<double>::lowest();
  // Any non-zero code from the check is reported as kOutOfRange, so callers see one code for every
  // reason of refusal.
  if (kolm::frame::section::store_checked(SheetThickness, x, kLowest, 0.008, true) != 0) return kOutOfRange;
  return SheetThickness > 0.002 ? kSheetWarning : 0;
}

void CQVPacking::getPacking(CodeNameDesc_Type* packType, CodeNameDesc_Type* vendor, CodeName_Type* material,
                            CodeName_Type* size) {
  // The copy functions take the source first and the destination second; setPacking uses them in
  // the opposite direction.
  CQVKOLMDB::CopyCodeNameDesc(PackType, packType);
  CQVKOLMDB::CopyCodeNameDesc(Vendor, vendor);
  CQVKOLMDB::CopyCodeName(Material, material);
  CQVKOLMDB::CopyCodeName(PackSize, size);
}

// Takes over the identity and completes the parameters from the catalogue. If the completion
// fails, the new identity stays and the parameters remain as InitializeParams left them. Codes
// found on the way are written to the members, not to the caller's structures; getPacking returns
// them.
CQVKOLMResult CQVPacking::setPacking(CodeNameDesc_Type* packType, CodeNameDesc_Type* vendor, CodeName_Type* material,
                                     CodeName_Type* size) {
  try {
    CQVKOLMDB::CopyCodeNameDesc(*packType, &PackType);
    CQVKOLMDB::CopyCodeNameDesc(*vendor, &Vendor);
    CQVKOLMDB::CopyCodeName(*material, &Material);
    CQVKOLMDB::CopyCodeName(*size, &PackSize);
    // The 1 clears the parameters of the previous packing, so host constants must be set after
    // this call. The 0 keeps the codes just copied.
    return FillPackingParams(1, 0);
  } catch (...) {
    // An exception becomes an ordinary result, so the caller has a single way of learning about
    // failure.
    CQVKOLMResult r;
    r.Code = kException;
    set_source(r, "setPacking");
    return r;
  }
}

void CQVPacking::getPacking(int* packType, int* vendor, int* material, int* size) {
  *packType = PackType.code;
  *vendor = Vendor.code;
  *material = Material.code;
  *size = PackSize.code;
}

// Form for callers that know only the codes. error is written on failure only and may be null.
bool CQVPacking::setPacking(int packType, int vendor, int material, int size, CQVKOLMResult* error) {
  // The empty braces zero the names and descriptions, so only the codes carry information into the
  // other overload.
  CodeNameDesc_Type t{}, v{};
  CodeName_Type m{}, s{};
  t.code = packType;
  v.code = vendor;
  m.code = material;
  s.code = size;
  const CQVKOLMResult r = setPacking(&t, &v, &m, &s);
  if (r.Code == 0) return true;
  if (error != nullptr) *error = r;
  return false;
}

// Shared by setPacking, which clears the parameters first, and by the calculation, which keeps
// what the host gave. The fill works on a separate record, so a failure leaves the parameter
// members as they were after any reset. The identity members are passed by address, and codes
// found before a failure remain in them.
CQVKOLMResult CQVPacking::FillPackingParams(int resetParams, int resetCodes) {
  if (resetParams != 0) InitializeParams();
  PackingParam_Type record;
  ToPackingParamStruct(&record);
  CQVKOLMResult result;
  FillPackingParameters(&result, resetCodes, &record, &PackType, &Vendor, &Material, &PackSize);
  // An exempt packing also arrives here with code 0 and gets its own values back from the
  // unchanged record.
  if (result.Code == 0) FromPackingParamStruct(record);
  return result;
}

// Resets the parameters and leaves the identity alone, which lets setPacking copy the new identity
// first and clear afterwards.
void CQVPacking::InitializeParams() {
  NominalDiameter = SheetThickness = VoidFraction = SpecificSurfaceArea = PackingFactor = RMISS;
  InitStichlmairConst();
  InitRaschigConst();
  InitCorrugation();
  InitWallisConst();
}

// The names stay, so a later fill can find the codes from them again.
void CQVPacking::InitializeCodes() {
  PackType.code = Vendor.code = Material.code = PackSize.code = static_cast<int32_t>(IMISS);
  PackType.description[0] = '\0';
  Vendor.description[0] = '\0';
}

// Differs from Initialize in that the names survive.
void CQVPacking::InitializeCodesAndParams() {
  InitializeCodes();
  InitializeParams();
}

// Resets the identity through the catalogue's own initialisers, as the constructor does, instead
// of only blanking codes and descriptions.
void CQVPacking::Initialize() {
  CQVKOLMDB::InitCodeNameDesc(&PackType);
  CQVKOLMDB::InitCodeNameDesc(&Vendor);
  CQVKOLMDB::InitCodeName(&Material);
  CQVKOLMDB::InitCodeName(&PackSize);
  InitializeParams();
}

// Covers the Raschig and corrugation groups only; diameter, void fraction, surface area and
// packing factor are not touched.
void CQVPacking::HideData() {
  HideRaschigConst();
  HideCorrugation();
}

// Fields of the packing that travel as they are, and those that a host does not see while they
// hold catalogue values (hidden), in the parameter record.
#define KOLM_PACKING_PLAIN_FIELDS(X) \
  X(NominalDiameter)                 \
  X(VoidFraction)                    \
  X(SpecificSurfaceArea)             \
  X(PackingFactor)                   \
  X(C1)                              \
  X(C2)                              \
  X(C3)                              \
  X(CorrugationAngle)
// Both lists drive the copies to and from the record and the C form below, so a new parameter must
// go into one of them or it will not travel. CorrugationAngle is plain although the other three
// corrugation dimensions are hidden. WallisConst is an array and is handled by separate loops.
#define KOLM_PACKING_HIDDEN_FIELDS(X) \
  X(CL)                               \
  X(CV)                               \
  X(RaschigConst1)                    \
  X(RaschigConst2)                    \
  X(RaschigConst3)                    \
  X(RaschigConst4)                    \
  X(RaschigConst5)                    \
  X(CorrugationBase)                  \
  X(CorrugationSide)                  \
  X(CrimpHeight)

// Prepares the record for the fill. The marker -1e35 must not reach the catalogue as if it were a
// number, so a hidden field is sent as missing.
void CQVPacking::ToPackingParamStruct(PackingParam_Type* p) {
#define KOLM_OUT_PLAIN(F) p->F = F;
#define KOLM_OUT_HIDDEN(F) p->F = pk::unhide(F);
  KOLM_PACKING_PLAIN_FIELDS(KOLM_OUT_PLAIN)
  KOLM_PACKING_HIDDEN_FIELDS(KOLM_OUT_HIDDEN)
#undef KOLM_OUT_PLAIN
#undef KOLM_OUT_HIDDEN
  for (int k = 0; k < 9; ++k) p->WallisConst[k] = WallisConst[k];
}

// Must run while the members still hold their values from before the fill, because take_hidden
// compares old and new. WallisConst is not read back, so the member keeps its values.
void CQVPacking::FromPackingParamStruct(PackingParam_Type p) {
#define KOLM_IN_PLAIN(F) F = p.F;
// A CL that was missing and comes back as 1.2 is stored as -1e35; a CL that the host had set to
// 1.5 takes the record's value as it is.
#define KOLM_IN_HIDDEN(F) pk::take_hidden(F, p.F);
  KOLM_PACKING_PLAIN_FIELDS(KOLM_IN_PLAIN)
  KOLM_PACKING_HIDDEN_FIELDS(KOLM_IN_HIDDEN)
#undef KOLM_IN_PLAIN
#undef KOLM_IN_HIDDEN
}

// The packing claims no cells of its own, so the call at the end of setIdxPackSection changes
// nothing.
void CQVPacking::setIdxPacking() {}

// Hands out all parameters in one call. Every pointer is written through, so none may be null.
void CQVPacking::getValues(double* nominalDiameter, double* voidFraction, double* specificSurfaceArea,
                           double* packingFactor, double* c1, double* c2, double* c3, double* r1, double* r2,
                           double* cl, double* r3, double* r4, double* r5, double* cv, double* base, double* side,
                           double* crimpHeight, double* angle, double* w1, double* w2, double* w3, double* w4,
                           double* w5, double* w6, double* w7, double* w8, double* w9) {
  *nominalDiameter = NominalDiameter;
  *voidFraction = VoidFraction;
  *specificSurfaceArea = SpecificSurfaceArea;
  *packingFactor = PackingFactor;
  getStichlmairConst(c1, c2, c3);
  // CL stands between the second and third Raschig constants and CV comes last; setValues uses the
  // same order.
  getRaschigConst(r1, r2, cl, r3, r4, r5, cv);
  getCorrugation(base, side, crimpHeight, angle);
  getWallisConst(w1, w2, w3, w4, w5, w6, w7, w8, w9);
}

void CQVPacking::setValues(double nominalDiameter, double voidFraction, double specificSurfaceArea,
                           double packingFactor, double c1, double c2, double c3, double r1, double r2, double cl,
                           double r3, double r4, double r5, double cv, double base, double side, double crimpHeight,
                           double angle, double w1, double w2, double w3, double w4, double w5, double w6, double w7,
                           double w8, double w9) {
  // These four have no range check here; host_real only brings them to the form used inside, in
  // which 1e35 or more is exactly the missing marker.
  NominalDiameter = kolm::numeric::host_real(nominalDiameter);
  VoidFraction = kolm::numeric::host_real(voidFraction);
  SpecificSurfaceArea = kolm::numeric::host_real(specificSurfaceArea);
  PackingFactor = kolm::numeric::host_real(packingFactor);
  (void)setStichlmairConst(c1, c2, c3);
  // Order of the arguments as in getValues: r1, r2, cl, r3, r4, r5, cv.
  setRaschigConst(r1, r2, cl, r3, r4, r5, cv);
  setCorrugation(base, side, crimpHeight, angle);
  (void)setWallisConst(w1, w2, w3, w4, w5, w6, w7, w8, w9);
}

// ---- Object-free forms -----------------------------------------------------------------------

int CQVPacking::FillPackingParamsC(int emptyFirst, int resetCodes, PackingParam_Type* params,
                                   CodeNameDesc_Type* packType, CodeNameDesc_Type* vendor, CodeName_Type* material,
                                   CodeName_Type* size) {
  // The caller's record is read and handed back with each real as the host's real: 1e35 or more
  // as exactly the missing marker, -0 as +0.
#define KOLM_TAKE_HOST_REAL(F) params->F = kolm::numeric::host_real(params->F);
  // Has to come first, because take_hidden tests for equality with the marker. A host value of
  // 2e35 would otherwise not count as missing.
  KOLM_PACKING_PLAIN_FIELDS(KOLM_TAKE_HOST_REAL)
  KOLM_PACKING_HIDDEN_FIELDS(KOLM_TAKE_HOST_REAL)
#undef KOLM_TAKE_HOST_REAL
  for (double& w : params->WallisConst) w = kolm::numeric::host_real(w);
  // Remembers what the caller gave while the fill overwrites params; the comparison after the fill
  // needs both.
  CQVPacking temp;
  if (emptyFirst != 0) {
    // Replaces the caller's parameters with those of a fresh packing, so nothing the caller passed
    // in influences the fill.
    temp.ToPackingParamStruct(params);
  } else {
// Copies what the caller gave into temp, so that FromPackingParamStruct can later tell given
// values from catalogue values.
#define KOLM_TAKE_PLAIN(F) temp.F = params->F;
    KOLM_PACKING_PLAIN_FIELDS(KOLM_TAKE_PLAIN)
#undef KOLM_TAKE_PLAIN
    temp.CL = params->CL;
    // CL and CV are the only hidden fields taken from the caller. With CL given as 1.5 the
    // record's value goes back openly; with CL missing and filled, -1e35 goes back.
    temp.CV = params->CV;
    // The caller's Raschig constants and the corrugation dimensions below are dropped before the
    // fill, so they do not act as inputs.
    params->RaschigConst1 = params->RaschigConst2 = params->RaschigConst3 = params->RaschigConst4 =
        params->RaschigConst5 = RMISS;
    params->CorrugationBase = params->CorrugationSide = params->CrimpHeight = RMISS;
  }

  CQVKOLMResult result;
  // Works directly on the caller's record. On failure the function returns at once, and the record
  // keeps the changes made up to then.
  FillPackingParameters(&result, resetCodes, params, packType, vendor, material, size);
  if (result.Code != 0) return result.Code;

  // Catalogue values the caller did not give go back hidden.
  temp.FromPackingParamStruct(*params);
// Only the hidden fields need copying; the fill has already put the plain ones into params.
#define KOLM_BACK_HIDDEN(F) params->F = temp.F;
  KOLM_PACKING_HIDDEN_FIELDS(KOLM_BACK_HIDDEN)
#undef KOLM_BACK_HIDDEN

  const std::string_view v = name_of(vendor->name);
  // The vendor's name decides, and the fields are blanked after the fill, so a value that the
  // caller supplied goes back as missing too. For MONTZ this concerns three fields, for RASCHIG
  // only the packing factor.
  if (v == "MONTZ") params->SpecificSurfaceArea = params->PackingFactor = params->CorrugationAngle = RMISS;
  if (v == "RASCHIG") params->PackingFactor = RMISS;
  return 0;
}

// Finds the pressure drop method for a packing type and vendor. Both must pass their checks before
// the method is looked up; on failure the check's code is returned and methodOut and the flags are
// not written.
int CQVPacking::GetPackingDPMethodC(int mode, CodeNameDesc_Type* packType, CodeNameDesc_Type* vendor,
                                    CodeNameDesc_Type* requestedMethod, CodeNameDesc_Type* methodOut,
                                    int64_t* flag1, int64_t* flag2, int option) {
  CQVKOLMResult check = CQVKOLMDB::CheckPackTypeCode(packType);
  // Runs only if the type passed, so the code returned belongs to the first check that failed.
  if (check.Code == 0) check = CQVKOLMDB::CheckVendorCode(vendor);
  if (check.Code != 0) return check.Code;
  (void)CQVKOLMDB::FillPackDPMethodCode(requestedMethod);
  // Both start as missing. Only dp goes back to the caller; flood is received because the call
  // requires it.
  std::int64_t dp = IMISS, flood = IMISS;
  kolm_packmeth_c(mode, packType->code, vendor->code, requestedMethod->code, IMISS, &dp, &flood, flag1, flag2,
                  option);
  // The 64-bit result is narrowed to the record's code first, since the name is then filled in for
  // that code.
  methodOut->code = static_cast<int32_t>(dp);
  (void)CQVKOLMDB::FillPackDPMethodName(methodOut);
  return 0;
}

// Turns the given revision into a code and passes it on; the first argument 1 sets the revision,
// while GetPackingDB uses 2 to ask for it. The return value is that of the code lookup.
int CQVPacking::SetPackingDB(CodeNameDesc_Type* revision) {
  const int code = CQVKOLMDB::FillPackingDBCode(revision);
  std::int64_t value = revision->code;
  kolm_dbver_c(1, &value);
  return code;
}

int CQVPacking::GetPackingDB(CodeNameDesc_Type* revision) {
  std::int64_t value = 0;
  kolm_dbver_c(2, &value);
  // The code must be in place before the name is filled in for it.
  revision->code = static_cast<int32_t>(value);
  return CQVKOLMDB::FillPackingDBName(revision);
}

using kolm::platform::at_boundary;
using kolm::platform::code_failure;

extern "C" {

// Nulls are turned away before the static form, which dereferences each pointer; exceptions come
// back as the same code.
int QVKOLM_FillPackingParamsC(int emptyFirst, int resetCodes, PackingParam_Type* params, CodeNameDesc_Type* packType,
                              CodeNameDesc_Type* vendor, CodeName_Type* material, CodeName_Type* size) {
  if (KOLM_NULL_ARGUMENT(params, packType, vendor, material, size)) return kException;
  return at_boundary(
      [&] { return CQVPacking::FillPackingParamsC(emptyFirst, resetCodes, params, packType, vendor, material, size); },
      code_failure(kException));
}

int QVKOLM_GetPackingDPMethodC(int mode, CodeNameDesc_Type* packType, CodeNameDesc_Type* vendor,
                               CodeNameDesc_Type* requestedMethod, CodeNameDesc_Type* methodOut, int* flag1,
                               int* flag2, int option) {
  if (KOLM_NULL_ARGUMENT(packType, vendor, requestedMethod, methodOut, flag1, flag2)) return kException;
  return at_boundary(
      [&] {
        // The static form writes 64-bit flags while C callers pass int, so locals stand between
        // them and are reduced to 0 or 1. If an exception ends the call, the caller's flags keep
        // their old values.
        int64_t f1 = 0, f2 = 0;
        const int code =
            CQVPacking::GetPackingDPMethodC(mode, packType, vendor, requestedMethod, methodOut, &f1, &f2, option);
        // The flag cells start at 0, so a failed check hands back 0 for both.
        *flag1 = f1 != 0 ? 1 : 0;
        *flag2 = f2 != 0 ? 1 : 0;
        return code;
      },
      code_failure(kException));
}

// revision is read and also updated by the code lookup, so it must be writable.
int QVKOLM_SetPackingDB(CodeNameDesc_Type* revision) {
  if (KOLM_NULL_ARGUMENT(revision)) return kException;
  return at_boundary([&] { return CQVPacking::SetPackingDB(revision); }, code_failure(kException));
}
// revision serves as output only: its code is overwritten before the name is looked up.
int QVKOLM_GetPackingDB(CodeNameDesc_Type* revision) {
  if (KOLM_NULL_ARGUMENT(revision)) return kException;
  return at_boundary([&] { return CQVPacking::GetPackingDB(revision); }, code_failure(kException));
}

}  // extern "C"
