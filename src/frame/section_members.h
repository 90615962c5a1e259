// What the library needs of the section field tables (frame/tables/): the family selectors of the C interface, the result codes of the
// object layer, the range check, and the member definitions generated from the rows.
#pragma once

#include <cstdint>
#include <type_traits>

#include "frame/tables/section_fields.h"
#include "frame/tables/stage_fields.h"
#include "numeric/real.h"

// Family selectors: FAMILIES(M, args...) applies M(FAMILY, args...) to each family named.
#define KOLM_FAMILIES_NONE(M, ...)
#define KOLM_FAMILIES_ALL(M, ...) \
  M(TSS, __VA_ARGS__) M(TRS, __VA_ARGS__) M(PSS, __VA_ARGS__) M(PRS, __VA_ARGS__)
#define KOLM_FAMILIES_TSS(M, ...) M(TSS, __VA_ARGS__)
#define KOLM_FAMILIES_TRS(M, ...) M(TRS, __VA_ARGS__)
#define KOLM_FAMILIES_TRAY(M, ...) M(TSS, __VA_ARGS__) M(TRS, __VA_ARGS__)
#define KOLM_FAMILIES_RATING(M, ...) M(TRS, __VA_ARGS__) M(PRS, __VA_ARGS__)
#define KOLM_FAMILIES_TRS_PACK(M, ...) M(TRS, __VA_ARGS__) M(PSS, __VA_ARGS__) M(PRS, __VA_ARGS__)
#define KOLM_FAMILIES_PACK(M, ...) M(PSS, __VA_ARGS__) M(PRS, __VA_ARGS__)
#define KOLM_FAMILIES_PSS(M, ...) M(PSS, __VA_ARGS__)
#define KOLM_FAMILIES_PRS(M, ...) M(PRS, __VA_ARGS__)

// Upper-bound kinds of a checked row.
#define KOLM_UPPER_CLOSED false
#define KOLM_UPPER_OPEN true

namespace kolm::frame::section {

// Result codes of the object layer.
inline constexpr int kCodeOk = 0;
inline constexpr int kCodeNoMemory = 900000001;
inline constexpr int kCodeOutOfRange = 900000057;
inline constexpr int kCodeStageOrder = 900000058;
inline constexpr int kCodeException = 900000059;
inline constexpr int kCodeMissingInput = 900000061;
inline constexpr int kCodeIncompatible = 900000063;

// True when v lies in the accepted range. Written as the conjunction of the bounds, so that a
// NaN, which satisfies no comparison, lies in no range.
template <class T>
constexpr bool accepts(T v, T lo, T hi, bool upper_open) {
  return v >= lo && (upper_open ? v < hi : v <= hi);
}

// Stores v into field when it lies in the accepted range; else keeps the field. A real is taken
// in as the host's real (numeric::host_real) before the check: 1e35 or more is exactly the
// missing marker, which the range then accepts or refuses, and -0 is stored as +0.
template <class T>
int store_checked(T& field, T v, T lo, T hi, bool upper_open) {
  if constexpr (std::is_floating_point_v<T>) v = numeric::host_real(v);
  if (!accepts(v, lo, hi, upper_open)) return kCodeOutOfRange;
  field = v;
  return kCodeOk;
}

// What a getter hands the host for a value the object holds: a real as a setter would have
// stored it (1e35 or more as exactly 1e35, -0 as +0), and one that is not finite (stage traffic
// or a constant stored unchecked, a field a C++ host wrote itself) as the missing marker; any
// other type as it is.
template <class T>
T readable(T v) {
  if constexpr (std::is_same_v<T, double>) {
    return numeric::host_real(numeric::finite_or_missing(v));
  } else {
    return v;
  }
}

}  // namespace kolm::frame::section

// Member definitions generated from the rows (used in the library's .cpp files).
#define KOLM_DEFINE_CHECKED(Owner, Type, Field, Lo, Hi, Upper, Families, ...)                   \
  int Owner::set##Field(Type value) {                                                      \
    return kolm::frame::section::store_checked<Type>(Field, value, Lo, Hi, KOLM_UPPER_##Upper);     \
  }                                                                                        \
  Type Owner::get##Field() { return kolm::frame::section::readable<Type>(Field); }

#define KOLM_DEFINE_ENUMERATED(Owner, EnumType, Field, Families, ...) \
  int Owner::set##Field(EnumType value) {                        \
    Field = static_cast<int>(value);                             \
    return kolm::frame::section::kCodeOk;                                 \
  }                                                              \
  int Owner::get##Field() { return Field; }

#define KOLM_DEFINE_READ_ONLY(Owner, Type, Field, Families, ...) \
  Type Owner::get##Field() { return kolm::frame::section::readable(static_cast<Type>(Field)); }
