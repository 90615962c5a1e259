// The generated forwarders of the four section families (frame/section_c_rows.h), defined from
// the same rows whose declarations kolm/tray_sections_c.h and kolm/packing_sections_c.h write out.
// None of them can throw: each reads or stores a member through its range check.
#include "frame/section_c_rows.h"
#include "kolm/packing_sections_c.h"
#include "kolm/tray_sections_c.h"

#define KOLM_C_DEF(F, Kind, Type, Field) KOLM_C_DEF_KIND_##Kind(F, Type, Field)
#define KOLM_C_DEF_KIND_SETGET(F, Type, Field)                                                  \
  int QVKOLM_##F##_Set##Field(KOLM_C_HANDLE_##F* h, Type value) { return h->set##Field(value); } \
  Type QVKOLM_##F##_Get##Field(KOLM_C_HANDLE_##F* h) { return static_cast<Type>(h->get##Field()); }
#define KOLM_C_DEF_KIND_ENUM(F, Type, Field)                                                    \
  int QVKOLM_##F##_Set##Field(KOLM_C_HANDLE_##F* h, Type value) { return h->set##Field(value); } \
  int QVKOLM_##F##_Get##Field(KOLM_C_HANDLE_##F* h) { return static_cast<int>(h->get##Field()); }
#define KOLM_C_DEF_KIND_GET(F, Type, Field) \
  Type QVKOLM_##F##_Get##Field(KOLM_C_HANDLE_##F* h) { return static_cast<Type>(h->get##Field()); }
#define KOLM_C_DEF_KIND_READ(F, Type, Field) \
  Type QVKOLM_##F##_Get##Field(KOLM_C_HANDLE_##F* h) { return static_cast<Type>(h->Field); }
#define KOLM_C_DEF_KIND_PANEL(F, Type, Field)                                                      \
  int QVKOLM_##F##_Set##Field(KOLM_C_HANDLE_##F* h, Type a, Type b, Type c, Type d) {             \
    return h->set##Field(a, b, c, d);                                                              \
  }                                                                                                \
  void QVKOLM_##F##_Get##Field(KOLM_C_HANDLE_##F* h, Type* a, Type* b, Type* c, Type* d) {        \
    h->get##Field(a, b, c, d);                                                                     \
  }
#define KOLM_C_DEF_KIND_STAGE(F, Type, Field) \
  Type KOLM_C_STAGE_NAME(F, Field)(KOLM_C_STAGE_HANDLE_##F * stage) { return stage->Field; }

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
