// The generated forwarders of the four section families (frame/section_c_rows.h), defined from
// the same rows whose declarations kolm/tray_sections_c.h and kolm/packing_sections_c.h write out.
// Each reads or stores a member through its range check.
#include "frame/section_c_rows.h"
#include "kolm/column_section.h"
#include "kolm/packing_sections.h"
#include "kolm/packing_specification.h"
#include "kolm/stage_objects.h"
#include "kolm/tray_sections.h"
#include "kolm/packing_sections_c.h"
#include "kolm/tray_sections_c.h"
#include "platform/boundary.h"

using kolm::frame::section::kCodeException;
using kolm::frame::section::readable;
using kolm::platform::at_boundary;
using kolm::platform::code_failure;
using kolm::platform::missing_in;
using kolm::platform::missing_value;
using kolm::platform::with_objects;

// A getter hands a real back as readable() gives it: never above 1e35, never -0, never infinite
// or not a number. Each forwarder answers a null handle with its family's failure and touches
// nothing: a setter 900000059, a getter the missing marker, a panel getter the missing marker in
// each result it is given. A panel getter given a null result pointer answers the same, with the
// history line naming it.
#define KOLM_C_GUARD(h, Body, Failure) with_objects([&] { return Body; }, Failure, h)
#define KOLM_C_SETTER(F, Field, Params, Args)                 \
  int QVKOLM_##F##_Set##Field(KOLM_C_HANDLE_##F* h, Params) { \
    return KOLM_C_GUARD(h, h->set##Field(Args), code_failure(kCodeException));  \
  }
#define KOLM_C_GETTER(F, Field, Result, Read) \
  Result QVKOLM_##F##_Get##Field(KOLM_C_HANDLE_##F* h) { return KOLM_C_GUARD(h, readable(static_cast<Result>(Read)), missing_value<Result>); }

#define KOLM_C_DEF(F, Kind, Type, Field, ...) KOLM_C_DEF_KIND_##Kind(F, Type, Field)
#define KOLM_C_DEF_KIND_SETGET(F, Type, Field) \
  KOLM_C_SETTER(F, Field, Type value, value) KOLM_C_GETTER(F, Field, Type, h->get##Field())
#define KOLM_C_DEF_KIND_ENUM(F, Type, Field) \
  KOLM_C_SETTER(F, Field, Type value, value) KOLM_C_GETTER(F, Field, int, h->get##Field())
#define KOLM_C_DEF_KIND_GET(F, Type, Field) KOLM_C_GETTER(F, Field, Type, h->get##Field())
#define KOLM_C_DEF_KIND_READ(F, Type, Field) KOLM_C_GETTER(F, Field, Type, h->Field)
#define KOLM_C_DEF_KIND_PANEL(F, Type, Field)                                                          \
  KOLM_C_SETTER(F, Field, KOLM_C_PANEL_PARAMS(Type), KOLM_C_PANEL_ARGS)                                \
  void QVKOLM_##F##_Get##Field(KOLM_C_HANDLE_##F* h, Type* a, Type* b, Type* c, Type* d) {            \
    const auto missing = missing_in<Type>(a, b, c, d);                                                 \
    if (KOLM_REFUSED_ON(h, a, b, c, d)) return missing();                                              \
    at_boundary([&] { h->get##Field(a, b, c, d); }, missing);                                          \
  }
#define KOLM_C_PANEL_PARAMS(Type) Type a, Type b, Type c, Type d
#define KOLM_C_PANEL_ARGS a, b, c, d
#define KOLM_C_DEF_KIND_STAGE(F, Type, Field)                                     \
  Type KOLM_C_STAGE_NAME(F, Field)(KOLM_C_STAGE_HANDLE_##F * stage) {             \
    return with_objects([&] { return readable(static_cast<Type>(stage->Field)); }, missing_value<Type>, stage); \
  }

#define KOLM_C_DEF_CHECKED(...) KOLM_C_ROW_CHECKED(KOLM_C_DEF, __VA_ARGS__)
#define KOLM_C_DEF_ENUMERATED(...) KOLM_C_ROW_ENUMERATED(KOLM_C_DEF, __VA_ARGS__)
#define KOLM_C_DEF_GET(...) KOLM_C_ROW_GET(KOLM_C_DEF, __VA_ARGS__)
#define KOLM_C_DEF_READ(...) KOLM_C_ROW_READ(KOLM_C_DEF, __VA_ARGS__)
#define KOLM_C_DEF_PAIRED(...) KOLM_C_ROW_PAIRED(KOLM_C_DEF, __VA_ARGS__)
#define KOLM_C_DEF_PANEL(...) KOLM_C_ROW_PANEL(KOLM_C_DEF, __VA_ARGS__)
#define KOLM_C_DEF_TSS_STAGE(...) KOLM_C_ROW_STAGE(KOLM_C_DEF, TSS, __VA_ARGS__)
#define KOLM_C_DEF_TRS_STAGE(...) KOLM_C_ROW_STAGE(KOLM_C_DEF, TRS, __VA_ARGS__)
#define KOLM_C_DEF_PACK_STAGE(...) \
  KOLM_C_ROW_STAGE(KOLM_C_DEF, PSS, __VA_ARGS__) KOLM_C_ROW_STAGE(KOLM_C_DEF, PRS, __VA_ARGS__)

extern "C" {

KOLM_SECTION_C_ROWS(KOLM_C_DEF)

}  // extern "C"
