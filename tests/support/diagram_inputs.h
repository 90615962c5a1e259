// Inputs of a diagram tray and a chart segment as a host sends them through kolm/diagrams.h, and
// masters holding one of each.
#pragma once

#include <cstdint>
#include <vector>

#include "kolm/catalogue.h"
#include "kolm/diagrams.h"
#include "support/packing_revision.h"

namespace kolm::testing {

// A one-pass sieve tray of 1.5 m at 0.6 m spacing, 10 % hole area, at about three quarters of
// flood, with its operating diagram switched on (liquid loads in m3/s, vapour loads as F-factors
// on the active area).
struct SieveDiagramTray {
  std::vector<int> integers = std::vector<int>(35, 99999999);
  std::vector<double> reals = std::vector<double>(100, 1e35);
  SieveDiagramTray() {
    const int ints[][2] = {{3, 1},  {4, 0},  {5, 1},  {6, 2},  {7, 3},  {8, 2},  {18, 0}, {19, 0}, {20, 1},
                           {21, 0}, {23, 0}, {24, 1}, {27, 0}, {29, 0}, {30, 0}, {32, 0}, {33, 0}};
    for (const auto& [word, value] : ints) integers[word] = value;
    const double rs[][2] = {{0, 0.6},     {1, 1.5},       {2, 1.0},     {3, 1.0},    {4, 0.05},  {8, 0.04},
                            {11, 0.2},    {20, 0.0127},   {21, 10.0},   {22, 0.002}, {23, 1.0},  {24, 0.02},
                            {25, 0.0006}, {26, 1000.0},   {27, 800.0},  {28, 3.0},   {29, 3e-4}, {31, 0.02},
                            {32, 10.0},   {33, 10.0},     {34, 4.0},    {35, 80.0},  {36, 50.0}, {53, 100.0},
                            {65, 1.0}};
    for (const auto& [word, value] : rs) reals[static_cast<int>(word)] = value;
  }
  bool update(CTODMasterObj* m, int index) const {
    return KOLM_UpdateTrayForTODMasterObj(m, nullptr, index, integers.data(), reals.data());
  }
};

// The same tray with Ballast valves in place of the holes: V-1 valves of 14 gauge stainless steel,
// 70 per m2 of active area, 12.7 mm legs.
struct BallastDiagramTray : SieveDiagramTray {
  BallastDiagramTray() {
    integers[8] = 3;
    integers[9] = 1, integers[10] = 4, integers[11] = 2, integers[12] = 2;
    reals[37] = 70.0, reals[38] = 0.0127, reals[42] = 0.0019;
  }
};

// A random-packed segment of ten stages, 25 mm metal Pall rings in a 1.2 m column, its chart over
// 10 pressure drops per height from 50 to 1000 Pa/m and 20 liquid loads from 0.5 to 20 kg/s, the
// packing database at the revision in force.
struct PallChartSegment {
  std::vector<int> integers = std::vector<int>(20, 99999999);
  std::vector<double> reals = std::vector<double>(40, 1e35);
  double a = 50.0, b = 1000.0, c = 0.5, d = 20.0;
  int m = 10, n = 20;
  PallChartSegment() {
    const int ints[][2] = {{0, 1}, {1, 1}, {2, 10}, {3, 0}, {7, 0}, {8, 15}, {9, 1114}, {10, 2}, {11, 9}, {13, 0}};
    for (const auto& [word, value] : ints) integers[word] = value;
    std::int64_t read = 0, revision = 0;
    KOLM_DBVER(&read, &revision);
    integers[14] = static_cast<int>(revision);
    const double rs[][2] = {{0, 1.2},   {1, 0.5},   {3, 1.0},     {12, 101325.0}, {13, 5.0}, {14, 3.0},
                            {17, 800.0}, {18, 2.5}, {19, 3e-4},   {20, 1e-5},     {21, 0.02}};
    for (const auto& [word, value] : rs) reals[static_cast<int>(word)] = value;
  }
  bool update(CPRMasterObj* master, int index) const {
    return KOLM_UpdateTrayForPRMasterObj(master, nullptr, index, integers.data(), reals.data(), a, b, m, c, d, n);
  }
};

// A diagram master and a chart master holding one tray each, updated unless asked not to.
struct DiagramMasters {
  PackingRevisionGuard revision;
  CTODMasterObj* tod = KOLM_CreateTODMasterObj();
  CPRMasterObj* pr = KOLM_CreatePRMasterObj();
  bool ready = false;
  explicit DiagramMasters(bool updated = true) {
    const bool made = KOLM_CreateTrayFromTODMasterObj(tod) == 0 && KOLM_CreateTrayFromPRMasterObj(pr) == 0;
    ready = made && (!updated || (SieveDiagramTray().update(tod, 0) && PallChartSegment().update(pr, 0)));
  }
  DiagramMasters(const DiagramMasters&) = delete;
  DiagramMasters& operator=(const DiagramMasters&) = delete;
  ~DiagramMasters() {
    KOLM_DestroyTODMasterObj(tod);
    KOLM_DestroyPRMasterObj(pr);
  }
};

}  // namespace kolm::testing
