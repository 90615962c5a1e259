// Row conventions of the section field tables.
//
// Every section quantity that the host reaches through accessors is one row of a field table
// (an X-macro list next to its class). A row states the owning class, the C++ type, the field
// name, its accepted range and the C families that expose it:
//
//   checked field:   X(Owner, Type, Field, Lo, Hi, Upper, Families)   accepted Lo <= v <= Hi,
//                    or Lo <= v < Hi with Upper = OPEN; a NaN lies in no range and is refused
//   enumerated:      X(Owner, EnumType, Field, Families)              stored without a check
//   read only:       X(Owner, Type, Field, Families)                  getter only
//
// A row may end in an exchange-array cell, I(n) or R(n) of the integer or real array, or NONE
// when the field has no cell of its own; the section kinds copy their inputs into these cells
// and their results out of them from the same rows.
//
// The class declares set<Field>/get<Field> from the row, the library defines them from the row,
// and the C interface generates <prefix>Set<Field>/<prefix>Get<Field> for each family the row
// names (TSS tray sizing, TRS tray rating, PSS packing sizing, PRS packing rating). The setters
// return 0, or 900000057 for a value outside the accepted range (the field keeps its value).
#pragma once

#include <cstdint>

#define KOLM_DECLARE_CHECKED(Owner, Type, Field, Lo, Hi, Upper, Families, ...) \
  int set##Field(Type value);                                            \
  Type get##Field();

#define KOLM_DECLARE_ENUMERATED(Owner, EnumType, Field, Families, ...) \
  int set##Field(EnumType value);                                \
  int get##Field();

#define KOLM_DECLARE_READ_ONLY(Owner, Type, Field, Families, ...) Type get##Field();

// Special members of a section part that owns nothing: default construction (the defaults of
// its field table), member-wise copy that keeps the target's dynamic type, and a virtual
// destructor that releases nothing.
#define KOLM_PLAIN_PART_MEMBERS(Class)      \
  Class();                                  \
  Class(const Class&) = default;            \
  Class& operator=(const Class&) = default; \
  virtual ~Class();
