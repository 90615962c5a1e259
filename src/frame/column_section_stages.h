// Helpers the sections share: per-panel values and the stage list they own.
//
// A stage list holds the CQVStage part of each stage object it owns, so that the common input
// check and transfer can walk any section's list; a section turns an item back into its own
// stage class with stage_item<Tray>.
#pragma once

#include <cstdint>
#include <array>
#include <initializer_list>

#include "kolm/results.h"
#include "kolm/stage_objects.h"
#include "frame/section_members.h"
#include "numeric/real.h"

namespace kolm::frame::section {

// Stores the four panel counts A-D up to the first value outside 1..hi; that panel and the
// later ones keep their old values. 0 or 900000057.
int store_panel_counts(int (&field)[4], std::initializer_list<int> values, int hi);

template <class T>
void read_panels(const T (&field)[4], T* a, T* b, T* c, T* d) {
  *a = readable(field[0]);
  *b = readable(field[1]);
  *c = readable(field[2]);
  *d = readable(field[3]);
}

// Stage object i of the list; null for an index outside 0 .. count - 1. Read in place, so that
// the per-stage loops of a calculation keep their array positions in registers.
inline CQVStage* stage_at(const CQVKOLMDynArray& list, int i) {
  return (i >= 0 && i < list.Count) ? static_cast<CQVStage*>(list.Items[i]) : nullptr;
}

template <class Tray>
Tray* stage_item(const CQVKOLMDynArray& list, int i) {
  return static_cast<Tray*>(stage_at(list, i));
}

// Deletes every stage object of the list and leaves it empty. 0, or 900000059 on an exception.
int delete_stages(CQVKOLMDynArray& list);

// Replaces the list's objects by `count` new stage objects numbered start, start + 1, ...
// On failure every object created is deleted again and the failure code returned (900000001
// when the list cannot grow, 900000059 on an exception).
template <class Tray>
int add_stages(CQVKOLMDynArray& list, int count, int start) {
  if (const int code = delete_stages(list); code != 0) return code;
  try {
    for (int i = 0; i < count; ++i) {
      Tray* tray = new Tray();
      int err = 0;
      list.add(static_cast<CQVStage*>(tray), &err);
      if (err != 0) {
        delete tray;
        delete_stages(list);
        return err;
      }
      tray->StageNumber = start + i;
    }
  } catch (...) {
    delete_stages(list);
    return kCodeException;
  }
  return kCodeOk;
}

// The stage traffic arrays in the argument order of setHydraulic (KOLM_STAGE_TRAFFIC).
#define KOLM_TRAFFIC_COUNT(Field, Argument, Check) +1
inline constexpr int kHydraulicArrays = 0 KOLM_STAGE_TRAFFIC(KOLM_TRAFFIC_COUNT);
#undef KOLM_TRAFFIC_COUNT
using HydraulicArrays = std::array<double*, kHydraulicArrays>;
// One element of the HydraulicArrays of a setHydraulic call, from its parameters.
#define KOLM_TRAFFIC_ARRAY(Field, Argument, Check) Field,

// Copies column stages first..last of the arrays (indexed by column stage number - 1) into the
// stage objects 0, 1, ..., each value as the host's real (numeric::host_real: 1e35 or more is
// exactly the missing marker, -0 is +0); nothing when last < first. 900000057 with nothing copied when the
// range does not lie within the columnStages declared stages of the column (first below 1, last
// above columnStages, no stages declared: IMISS) or there are fewer stage objects than values.
// No count can overflow.
int copy_hydraulic(const CQVKOLMDynArray& list, int columnStages, int first, int last,
                   const HydraulicArrays& arrays);

}  // namespace kolm::frame::section
