// The cells a derivative tray-section entry hands its driver, one per argument of its table: a
// real argument with its derivative array (activity Y), with derivatives accepted but never read
// (U), or passive (N); integers, the control record and work cells as they come. Expanded inside
// the entry, where `call` is the entry's direction scope and g_<name>, ldg_<name> its arguments.
#pragma once

#include "numeric/twin_entry.h"
#include "trays/tray_entry_args.h"

// The cells take the record's real type (Dual, or Dual1 for a call with one direction).
#define KOLM_G_CELL_R_Y(name) {const_cast<double*>(name), const_cast<double*>(g_##name), ldg_##name, &call};
#define KOLM_G_CELL_R_U(name)                                \
  {const_cast<double*>(name), nullptr, nullptr, &call};      \
  static_cast<void>(g_##name);                               \
  static_cast<void>(ldg_##name);
#define KOLM_G_CELL_R_N(name) {const_cast<double*>(name), nullptr, nullptr, &call};
#define KOLM_G_CELL_I_N(name) name;
#define KOLM_G_CELL_C_N(name) name;
#define KOLM_G_CELL_W_N(name) name;
