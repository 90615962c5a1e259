// Correlation constant sets of the packing specification.
#include "kolm/packing_constants.h"

#include <initializer_list>

#include "frame/packing_hidden.h"
#include "frame/section_members.h"

namespace {

using kolm::frame::section::readable;
using kolm::numeric::host_real;
using kolm::numeric::RMISS;
namespace pk = kolm::frame::packing;

constexpr int kOutOfRange = 900000057;

// Stores the values of a set unchecked, each as the host's real (1e35 or more as exactly the
// missing marker, -0 as +0).
template <std::size_t N>
void store_all(double* const (&members)[N], const double (&values)[N]) {
  // Members and values pair up by position. N is deduced from both lists, so lists of different
  // length do not compile, but two swapped entries do.
  for (std::size_t i = 0; i < N; ++i) *members[i] = host_real(values[i]);
}

// Clears every member of a set, then stores all values when each, taken as the host's real, lies
// in range; otherwise the whole set stays missing.
template <std::size_t N>
int set_all_or_none(double* const (&members)[N], const double (&values)[N]) {
  // Clearing comes first, so a refused set also loses the values it held before. The new values
  // are copies and are not affected by it.
  for (double* m : members) *m = RMISS;
  // Every value is checked before the first one is stored, so members never hold a mix of new and
  // missing constants.
  for (double v : values)
    if (!pk::constant_in_range(host_real(v))) return kOutOfRange;
  store_all(members, values);
  return 0;
}

// Hands the values of a set out as a getter does (frame::section::readable).
template <std::size_t N>
void copy_out(double* const (&out)[N], const double (&values)[N]) {
  // Each output pointer is written without a null check, so a caller must supply all of them.
  for (std::size_t i = 0; i < N; ++i) *out[i] = readable(values[i]);
}

}  // namespace

// ---- CCorrugation --------------------------------------------------------------------------
CCorrugation::CCorrugation() { InitCorrugation(); }
CCorrugation::~CCorrugation() = default;

void CCorrugation::getCorrugation(double* base, double* side, double* crimpHeight, double* angle) {
  copy_out({base, side, crimpHeight, angle}, {CorrugationBase, CorrugationSide, CrimpHeight, CorrugationAngle});
}
// Unlike the Stichlmair and Wallis setters, this one checks no range and reports no code.
void CCorrugation::setCorrugation(double base, double side, double crimpHeight, double angle) {
  store_all({&CorrugationBase, &CorrugationSide, &CrimpHeight, &CorrugationAngle}, {base, side, crimpHeight, angle});
}
// The angle is not in the list, so it keeps its value when the other three are hidden.
void CCorrugation::HideCorrugation() {
  for (double* x : {&CorrugationBase, &CorrugationSide, &CrimpHeight}) pk::hide(*x);
}
// The angle alone starts with a usable value, 45; the other three start missing.
void CCorrugation::InitCorrugation() { setCorrugation(RMISS, RMISS, RMISS, 45.0); }

// ---- CStichlmairConst ----------------------------------------------------------------------
CStichlmairConst::CStichlmairConst() { InitStichlmairConst(); }
CStichlmairConst::~CStichlmairConst() = default;

void CStichlmairConst::getStichlmairConst(double* c1, double* c2, double* c3) { copy_out({c1, c2, c3}, {C1, C2, C3}); }
// If only c3 is out of range, C1 and C2 end up missing too and the call returns 900000057; 0 means
// all three were stored.
int CStichlmairConst::setStichlmairConst(double c1, double c2, double c3) {
  return set_all_or_none({&C1, &C2, &C3}, {c1, c2, c3});
}
// Assigned directly, so the missing marker does not go through the setter's range check.
void CStichlmairConst::InitStichlmairConst() { C1 = C2 = C3 = RMISS; }

// ---- CRaschigConst -------------------------------------------------------------------------
CRaschigConst::CRaschigConst() { InitRaschigConst(); }
CRaschigConst::~CRaschigConst() = default;

void CRaschigConst::getRaschigConst(double* r1, double* r2, double* cl, double* r3, double* r4, double* r5,
                                    double* cv) {
  copy_out({r1, r2, cl, r3, r4, r5, cv},
           {RaschigConst1, RaschigConst2, CL, RaschigConst3, RaschigConst4, RaschigConst5, CV});
}
// CL is the third argument, between r2 and r3, and CV is the last. Called with 1 to 7 in order, it
// stores CL = 3, RaschigConst3 = 4 and CV = 7. All arguments are doubles, so the compiler does not
// notice a wrong order.
void CRaschigConst::setRaschigConst(double r1, double r2, double cl, double r3, double r4, double r5, double cv) {
  store_all({&RaschigConst1, &RaschigConst2, &CL, &RaschigConst3, &RaschigConst4, &RaschigConst5, &CV},
            {r1, r2, cl, r3, r4, r5, cv});
}
// Gives the same reading as getRaschigConst, without needing seven output pointers.
double CRaschigConst::getCL() { return readable(CL); }
double CRaschigConst::getCV() { return readable(CV); }
void CRaschigConst::HideRaschigConst() {
  for (double* x : {&CL, &CV, &RaschigConst1, &RaschigConst2, &RaschigConst3, &RaschigConst4, &RaschigConst5})
    pk::hide(*x);
}
void CRaschigConst::InitRaschigConst() { setRaschigConst(RMISS, RMISS, RMISS, RMISS, RMISS, RMISS, RMISS); }

// ---- CWallisConst --------------------------------------------------------------------------
CWallisConst::CWallisConst() { InitWallisConst(); }
CWallisConst::~CWallisConst() = default;

void CWallisConst::getWallisConst(double* w1, double* w2, double* w3, double* w4, double* w5, double* w6,
                                  double* w7, double* w8, double* w9) {
  const double* w = WallisConst;
  copy_out({w1, w2, w3, w4, w5, w6, w7, w8, w9}, {w[0], w[1], w[2], w[3], w[4], w[5], w[6], w[7], w[8]});
}
int CWallisConst::setWallisConst(double w1, double w2, double w3, double w4, double w5, double w6, double w7,
                                 double w8, double w9) {
  // The arguments count from 1 and the array from 0, so w1 goes to element 0 and w9 to element 8.
  // One value out of range leaves all nine missing.
  double* w = WallisConst;
  return set_all_or_none({&w[0], &w[1], &w[2], &w[3], &w[4], &w[5], &w[6], &w[7], &w[8]},
                         {w1, w2, w3, w4, w5, w6, w7, w8, w9});
}
void CWallisConst::InitWallisConst() {
  for (double& w : WallisConst) w = RMISS;
}
