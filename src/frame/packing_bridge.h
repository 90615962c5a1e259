// The packing bridge: carries a packed section's exchange arrays into the packing entry
// QVKOLM_PACKSR and its results back.
#pragma once

#include <cstdint>

namespace kolm::frame {

// By-value front for the object layer: the two array sizes, the arrays, the stages in the column
// and the user work arrays with their lengths.
void packsr_brg_c(std::int64_t intSize, std::int64_t realSize, std::int64_t* intArray, double* realArray,
                  std::int64_t nColumn, std::int64_t* userIntegers, std::int64_t numberOfIntegers, double* userReals,
                  std::int64_t numberOfReals);

// The bridge routine, every argument by reference; the two array sizes are not used.
void PACKSR_BRG(const std::int64_t* intSize, const std::int64_t* realSize, std::int64_t* intArray, double* realArray,
                const std::int64_t* nColumn, std::int64_t* userIntegers, const std::int64_t* numberOfIntegers,
                double* userReals, const std::int64_t* numberOfReals);

}  // namespace kolm::frame
