// A small catalogue for the packing tests: key rows the compiled-in key table does not hold yet
// and parameter rows for them. The values are fixtures, not catalogue data, except the PALL row,
// which repeats the telling row of the latest parameter set.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "catalogue/tables_in_force.h"
#include "kolm/catalogue.h"
#include "numeric/real.h"

namespace packing_test {

constexpr double M = kolm::numeric::RMISS;
constexpr int kIMiss = 99999999;

inline constexpr kolm::catalogue::PackingKeyRow kKeys[] = {
    {{38, "NEXRING"}, {8, "SULZER"}, {7, "STANDARD"}, {114, "25-MM"}},
    {{15, "PALL"}, {9, "RASCHIG"}, {1, "PLASTIC"}, {1114, "1-IN OR 25-MM"}},
    {{15, "PALL"}, {6, "GENERIC"}, {2, "METAL"}, {1114, "1-IN OR 25-MM"}},
    {{504, "MELLAPAK"}, {8, "SULZER"}, {7, "STANDARD"}, {614, "250Y"}},
    {{908, "MONTZPAC"}, {15, "MONTZ"}, {7, "STANDARD"}, {656, "B1-350MN"}},
};

inline constexpr kolm::catalogue::PackDbRow kRows[] = {
    {15, 1, 9, 114, {220, 171, 0.91, M, M, M, 0.025, 2.696, 2.064, 0.528, 0.865, 5.0, 1.277, 0.346,
                     M, M, M, M, M, M, M, M, M}},
    {15, 2, 6, 114, {200, 150, 0.95, 1.5, 2.5, 3.5, 0.025, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M}},
    {504, 7, 8, 614, {250, 60, 0.97, 3.0, 4.0, 0.5, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M}},
    {908, 7, 15, 656, {350, 0.125, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M}},
};

inline const kolm::catalogue::PackingSets kSets = {kRows, {}, {}, kRows, kRows, kRows};
inline const kolm::catalogue::CatalogueTables kTables = {kKeys, &kSets};

// Puts the fixture catalogue in place for one test.
class FixtureCatalogue : public ::testing::Test {
 protected:
  void SetUp() override { kolm::catalogue::use_catalogue_tables(&kTables); }
  void TearDown() override { kolm::catalogue::use_catalogue_tables(nullptr); }
};

template <class Record>
Record named(const char* name) {
  Record r{};
  r.code = kIMiss;
  std::strncpy(r.name, name, sizeof r.name - 1);
  return r;
}

}  // namespace packing_test
