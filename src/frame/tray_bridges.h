// Bridges between a tray section's exchange arrays and the tray engine entries.
//
// The by-value wrappers take the two array sizes, the two arrays, the number of stages in the
// column N, the number of passes and the user work arrays with their lengths; the engine
// routines take the same ten arguments by reference (the sizes are not used).
#pragma once

#include <cstdint>

namespace kolm::frame {

void trayrt_brg_c(std::int64_t int_size, std::int64_t real_size, std::int64_t* IntArray,
                  double* RealArray, std::int64_t N, std::int64_t NumberOfPasses,
                  std::int64_t* UserIntegers, std::int64_t NumberOfIntegers, double* UserReals,
                  std::int64_t NumberOfReals);
void traysz_brg_c(std::int64_t int_size, std::int64_t real_size, std::int64_t* IntArray,
                  double* RealArray, std::int64_t N, std::int64_t NumberOfPasses,
                  std::int64_t* UserIntegers, std::int64_t NumberOfIntegers, double* UserReals,
                  std::int64_t NumberOfReals);

void TRAYRT_BRG(const std::int64_t* int_size, const std::int64_t* real_size, std::int64_t* IntArray,
                double* RealArray, const std::int64_t* N, const std::int64_t* NumberOfPasses,
                std::int64_t* UserIntegers, const std::int64_t* NumberOfIntegers, double* UserReals,
                const std::int64_t* NumberOfReals);
void TRAYSZ_BRG(const std::int64_t* int_size, const std::int64_t* real_size, std::int64_t* IntArray,
                double* RealArray, const std::int64_t* N, const std::int64_t* NumberOfPasses,
                std::int64_t* UserIntegers, const std::int64_t* NumberOfIntegers, double* UserReals,
                const std::int64_t* NumberOfReals);

// Hardware codes of the tray rating section in metres; a code outside its table gives RMISS.
double deck_thickness_of(std::int64_t code);
double valve_thickness_of(std::int64_t code);
double valve_lift_of(std::int64_t code);
double cap_diameter_of(std::int64_t code);
double skirt_height_of(std::int64_t code);

}  // namespace kolm::frame
