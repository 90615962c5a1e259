/*
 * Pins SYSLIMIT to the closed form in c1 on its two load branches and on its density floor, then
 * checks the Dual instantiation. The plain tests go through syslimit, which fills the arguments
 * that the expected values do not use. The tie test sets the shared count of active directions and
 * puts it back to 0.
 */
#include "trays/system_limit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "numeric/real.h"
#include "trays/flooding_twin_check.h"

namespace {

using kolm::numeric::Dual;
namespace kt = kolm::trays;

double syslimit(double ql, double rl, double rv, double sigma, double d) {
  double v = 0.0;
  kt::SYSLIMIT<double>(0.0, 0.0, ql, 0.0, rl, rv, sigma, d, kolm::channel::ENGCTL{}, v);
  return v;
}

double c1(double drho, double rv, double sigma) {
  return 0.445 * (1.0 - 1.0 / (1.0 + 1.4 * std::sqrt(drho / rv))) * std::pow(sigma / drho, 0.25);
}

TEST(SystemLimit, BranchesAndDensityFloor) {
  // Small liquid load: 0.8 C1; large: C1 - 1.4 LL.
  EXPECT_NEAR(syslimit(0.001, 800.0, 4.0, 20.0, 2.0), 0.8 * c1(796.0, 4.0, 20.0), 1e-15);
  // Load over the circular area of a 2 m diameter: 0.2 / 3.1416 = 0.0637. C1 is about 0.1686 here,
  // so C1 - 1.4 LL = 0.0795 lies below 0.8 C1 = 0.1349. The lower of the two is the result in both
  // load cases.
  const double ll = 4.0 * 0.2 / 3.141592653589793 / 4.0;
  EXPECT_NEAR(syslimit(0.2, 800.0, 4.0, 20.0, 2.0), c1(796.0, 4.0, 20.0) - 1.4 * ll, 1e-15);
  // Above 95 % of the liquid density the difference is 5 % of the liquid density.
  EXPECT_NEAR(syslimit(0.001, 1000.0, 970.0, 20.0, 2.0), 0.8 * c1(50.0, 970.0, 20.0), 1e-15);
}

TEST(SystemLimit, TwinTies) {
  kolm::numeric::set_active_directions(2);
  Dual rl(1000.0), rv(950.0), v;
  rl.d[0] = 1.0;
  rv.d[1] = 1.0;
  // rhoL - rhoV equals 0.05 rhoL: half of each operand's derivative for the density difference.
  kt::SYSLIMIT<Dual>(Dual(0.0), Dual(0.0), Dual(0.0), Dual(0.0), rl, rv, Dual(20.0), Dual(2.0), kolm::channel::ENGCTL{}, v);
  // With no liquid load 0.8 C1 stays below C1, so the density floor is the only tie at this point.
  const auto at = [](double r1, double r2) { return syslimit(0.0, r1, r2, 20.0, 2.0); };
  const double h = 1e-6;
  const double up = (at(1000.0 + h, 950.0) - at(1000.0, 950.0)) / h;     // difference wins: d = drhoL
  const double down = (at(1000.0, 950.0) - at(1000.0 - h, 950.0)) / h;   // floor wins: d = 0.05 drhoL
  EXPECT_NEAR(v.d[0], 0.5 * (up + down), 1e-6 * std::fabs(up));
  kolm::numeric::set_active_directions(0);
}

TEST(SystemLimit, GenericCheck) {
  for (const auto& x : std::vector<std::vector<double>>{{0.01, 800.0, 4.0, 20.0, 2.0}, {0.3, 600.0, 40.0, 8.0, 1.5},
                                                        {0.01, 1000.0, 970.0, 20.0, 2.0}}) {
    kolm::testing::expect_twin(
        [](const auto& in, auto& out) {
          using R = std::decay_t<decltype(in[0])>;
          kt::SYSLIMIT<R>(R(1.0), R(1.0), in[0], R(1.0), in[1], in[2], in[3], in[4], kolm::channel::ENGCTL{}, out[0]);
        },
        x, 1);
  }
}

}  // namespace
