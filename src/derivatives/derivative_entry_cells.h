// The cells a derivative tray-section entry hands its driver, one per argument of its table: a
// real argument with its derivative array (activity Y), with derivatives accepted but never read
// (U), or passive (N); integers, the control record and work cells as they come. Expanded inside
// the entry, where `call` is the entry's direction scope and g_<name>, ldg_<name> its arguments;
// elements is the argument's size in its table (1: a scalar, whose leading dimension is not read).
#pragma once

#include <string_view>

#include "numeric/twin_entry.h"
#include "trays/tray_entry_args.h"

namespace kolm::derivatives {
// Whether a table size names an array argument (anything but "1").
constexpr bool array_argument(std::string_view elements) { return elements != "1"; }
}  // namespace kolm::derivatives

// The cells take the record's real type (Dual, or Dual1 for a call with one direction).
#define KOLM_G_CELL_R_Y(name, elements)                                                 \
  {const_cast<double*>(name), const_cast<double*>(g_##name), ldg_##name, &call, \
   kolm::derivatives::array_argument(#elements)};
#define KOLM_G_CELL_R_U(name, elements) \
  {const_cast<double*>(name)};          \
  static_cast<void>(g_##name);          \
  static_cast<void>(ldg_##name);
#define KOLM_G_CELL_R_N(name, elements) {const_cast<double*>(name)};
#define KOLM_G_CELL_I_N(name, elements) name;
#define KOLM_G_CELL_C_N(name, elements) name;
#define KOLM_G_CELL_W_N(name, elements) name;
