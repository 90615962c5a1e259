// The packing parameter sets of the packing-database revisions. One row per line: pack type,
// material, vendor, size (as stored), then columns 1 to 23:
//   area, packing factor, void fraction, C1, C2, C3, nominal size,
//   RaschigConst5, RaschigConst1 .. RaschigConst4, CL, CV, nine Wallis constants.
// M marks a value the catalogue does not know. Adding a catalogued packing is adding a row.
#include "catalogue/packing_parameters.h"

#include "numeric/real.h"

namespace kolm::catalogue {
namespace {

constexpr double M = numeric::RMISS;

// Closes the sets of revisions 3 to 5 and the latest set.
constexpr PackDbRow kPlaceholder = {99, 7, 6, 9998, {M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M}};

constexpr PackDbRow kLatest[] = {
    {1, 3, 6, 112, {285, 445.25, 0.66, 0.90563, -0.0601056, 0.787809, 0.01905, M, M, M, M, M, M, M, 0.287461, 1.00482, 0.0495, 1.8532, 1.554, 1.6759, -0.8202, 0.5348, 0.4808}},
    {15, 1, 9, 114, {220, 171, 0.91, M, M, M, 0.025, 2.696, 2.064, 0.528, 0.865, 5.0, 1.277, 0.346, M, M, M, M, M, M, M, M, M}},
    {100, 2, 3, 9999, {37, 49.21, 0.98, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M}},
    {607, 2, 4, 701, {M, -1, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M}},
    {607, 2, 4, 702, {M, -2, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M}},
    {607, 2, 4, 703, {M, -3, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M}},
    {607, 2, 4, 704, {M, -4, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M}},
    {607, 2, 4, 705, {M, -5, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M}},
    {908, 7, 15, 656, {350, 0.125, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M, M}},
    kPlaceholder,
};

constexpr PackDbRow kRev3[] = {kPlaceholder};
constexpr PackDbRow kRev4[] = {kPlaceholder};
constexpr PackDbRow kRev5[] = {kPlaceholder};

constexpr PackingSets kCompiledSets = {kLatest, {}, {}, kRev3, kRev4, kRev5};

}  // namespace

const PackingSets& compiled_packing_sets() { return kCompiledSets; }

}  // namespace kolm::catalogue
