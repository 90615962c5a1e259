// The C interface of the diagram and chart masters. Each function tests the master for null, then
// the index for a negative value, then asks the master, which refuses an index beyond its trays;
// each runs behind the boundary guard, so running out of memory answers like a refusal. A null
// input array or out-pointer refuses the call first, with its history line.
#include "frame/diagram_objects.h"
#include "kolm/diagrams.h"
#include "platform/boundary.h"

using kolm::platform::at_boundary;
using kolm::platform::code_failure;
using kolm::platform::no_object;
using kolm::platform::refused;

namespace {

constexpr auto nothing = []() noexcept {};

}  // namespace

extern "C" {

KOLM_API CTODMasterObj* KOLM_CreateTODMasterObj(void) {
  return at_boundary([] { return new CTODMasterObj(); }, no_object);
}

KOLM_API void KOLM_DestroyTODMasterObj(CTODMasterObj* master) {
  at_boundary([master] { delete master; }, nothing);
}

KOLM_API bool KOLM_IsAllTraysFromTODMasterObjReady(CTODMasterObj* master) {
  return at_boundary([master] { return master != nullptr && master->IsAllTraysReady(); }, refused);
}

KOLM_API int KOLM_CreateTrayFromTODMasterObj(CTODMasterObj* master) {
  return at_boundary([master] { return master == nullptr ? -1 : master->CreateTray(); }, code_failure(-1));
}

KOLM_API bool KOLM_UpdateTrayForTODMasterObj(CTODMasterObj* master, void* /*unused*/, int index, const int* integers,
                                             const double* reals) {
  if (KOLM_NULL_ARGUMENT(integers, reals)) return false;
  return at_boundary(
      [&] { return master != nullptr && index >= 0 && master->UpdateTray(index, integers, reals); }, refused);
}

KOLM_API bool KOLM_GetTrayInfoForTODMasterObj(CTODMasterObj* master, int index, KOLM_TOD_INFO_PARAMS) {
  if (KOLM_NULL_ARGUMENT(KOLM_TOD_INFO_ARGS)) return false;
  return at_boundary(
      [&] { return master != nullptr && index >= 0 && master->GetTrayInfo(index, KOLM_TOD_INFO_ARGS); }, refused);
}

KOLM_API CPRMasterObj* KOLM_CreatePRMasterObj(void) {
  return at_boundary([] { return new CPRMasterObj(); }, no_object);
}

KOLM_API void KOLM_DestroyPRMasterObj(CPRMasterObj* master) {
  at_boundary([master] { delete master; }, nothing);
}

KOLM_API bool KOLM_IsAllTraysFromPRMasterObjReady(CPRMasterObj* master) {
  return at_boundary([master] { return master != nullptr && master->IsAllTraysReady(); }, refused);
}

KOLM_API bool KOLM_IsTrayFromPRMasterObjReady(CPRMasterObj* master, int index) {
  return at_boundary([&] { return master != nullptr && index >= 0 && master->IsTrayReady(index); }, refused);
}

KOLM_API int KOLM_CreateTrayFromPRMasterObj(CPRMasterObj* master) {
  return at_boundary([master] { return master == nullptr ? -1 : master->CreateTray(); }, code_failure(-1));
}

KOLM_API bool KOLM_UpdateTrayForPRMasterObj(CPRMasterObj* master, void* /*unused*/, int index, const int* integers,
                                            const double* reals, double A, double B, int M, double C, double D, int N) {
  if (KOLM_NULL_ARGUMENT(integers, reals)) return false;
  return at_boundary(
      [&] {
        return master != nullptr && index >= 0 && master->UpdateTray(index, integers, reals, A, B, M, C, D, N);
      },
      refused);
}

KOLM_API bool KOLM_GetTrayInfoForPRMasterObj(CPRMasterObj* master, int index, KOLM_PR_INFO_PARAMS) {
  if (KOLM_NULL_ARGUMENT(KOLM_PR_INFO_ARGS)) return false;
  return at_boundary(
      [&] { return master != nullptr && index >= 0 && master->GetTrayInfo(index, KOLM_PR_INFO_ARGS); }, refused);
}

}  // extern "C"
