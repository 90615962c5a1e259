// The argument handling of exported twins: direction count guard, leading dimensions, null
// derivative arrays with no directions.
#include <gtest/gtest.h>

#include <cstdint>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "numeric/real.h"
#include "numeric/twin_entry.h"
#include "support/twin_check.h"

namespace kn = kolm::numeric;
using kolm::testing::DerivArray;

namespace {

// A small routine with an array input, a scalar input and an in/out array.
template <class R>
void sample(const R* x, const R& s, R* acc) {
  acc[0] = acc[0] * x[0] + kn::sqrt(x[1]) * s;
  acc[1] = kn::exp(x[2] - s) + acc[1];
}

void base_entry(const double* x, const double* s, double* acc) { sample<double>(x, *s, acc); }

void twin_entry(const std::int64_t* g_p, const double* x, const double* g_x, const std::int64_t* ldg_x, const double* s,
                const double* g_s, const std::int64_t* /*ldg_s*/, double* acc, double* g_acc, const std::int64_t* ldg_acc) {
  const kn::TwinCall call(*g_p);
  kn::Dual xd[3], accd[2];
  call.load(3, x, g_x, ldg_x, xd);
  call.load(2, acc, g_acc, ldg_acc, accd);
  sample<kn::Dual>(xd, call.load(*s, g_s), accd);
  call.store(2, accd, acc, g_acc, ldg_acc);
}

}  // namespace

TEST(TwinEntry, ArraysScalarsAndInOutArguments) {
  // inputs: x[0..2], s, acc[0..1] (in/out); outputs: acc[0..1].
  kolm::testing::expect_entry_twin_matches(
      [](const std::vector<double>& in) {
        std::vector<double> acc{in[4], in[5]};
        base_entry(in.data(), &in[3], acc.data());
        return acc;
      },
      [](std::int64_t p, const std::vector<double>& in, DerivArray& gin, DerivArray& gout) {
        std::vector<double> acc{in[4], in[5]};
        // The in/out argument's seeds go into the output array the twin updates in place.
        if (p > 0)
          for (std::int64_t c = 0; c < 2; ++c)
            for (std::int64_t k = 0; k < p; ++k) gout.at(k, c) = gin.at(k, 4 + c);
        twin_entry(&p, in.data(), gin.col(0), gin.ldg(), &in[3], gin.col(3), gin.ldg(), acc.data(), gout.col(0), gout.ldg());
        return acc;
      },
      {{1.5, 4.0, 0.2, 0.7, 2.0, -1.0}, {-0.5, 0.25, 3.0, -1.2, 0.0, 5.0}});
}

// Exported twins refuse more than a hundred directions before they start; a call that reaches
// here with more throws (a twin's boundary guard turns it into its failure), never ends the process.
TEST(TwinEntry, MoreThanHundredDirectionsThrow) {
  for (const std::int64_t p : {std::int64_t{101}, std::int64_t{1000000}}) {
    EXPECT_THROW((void)kn::TwinCall(p), std::length_error) << p;
    EXPECT_EQ(kn::active_directions(), 0);
  }
  EXPECT_EQ(kn::TwinCall(100).directions(), 100);
}

// With directions, a null derivative array carries no derivatives: an input's are zero, an
// output's are not written; an array argument without its leading dimension carries none either.
TEST(TwinEntry, NullDerivativeArraysCarryNone) {
  const std::int64_t p = 2;
  std::vector<double> acc{1.0, 2.0};
  const double x[3] = {1.5, 4.0, 0.2}, s = 0.7;
  const std::vector<double> gs{1.0, 0.0};
  twin_entry(&p, x, nullptr, nullptr, &s, gs.data(), nullptr, acc.data(), nullptr, nullptr);
  std::vector<double> expected{1.0, 2.0};
  base_entry(x, &s, expected.data());
  EXPECT_EQ(acc, expected);

  // Seeded on s alone, with x's derivative array but no leading dimension: x carries none.
  const std::int64_t ld = 2;
  DerivArray gx(2, 3), gacc(2, 2);
  gx.at(0, 0) = 5.0;
  for (std::int64_t c = 0; c < 2; ++c)
    for (std::int64_t k = 0; k < 2; ++k) gacc.at(k, c) = 0.0;
  acc = {1.0, 2.0};
  twin_entry(&p, x, gx.col(0), nullptr, &s, gs.data(), nullptr, acc.data(), gacc.col(0), &ld);
  // d acc[0]/ds = sqrt(x[1]); d acc[1]/ds = -exp(x[2] - s); acc's own seeds are zero.
  EXPECT_DOUBLE_EQ(gacc.at(0, 0), 2.0);
  EXPECT_DOUBLE_EQ(gacc.at(0, 1), -std::exp(0.2 - 0.7));
  EXPECT_EQ(gacc.at(1, 0), 0.0);
}

TEST(TwinEntry, RestoresTheCallersDirectionCount) {
  kn::set_active_directions(7);
  {
    const kn::TwinCall call(-2);
    EXPECT_TRUE(call.values_only());
    EXPECT_EQ(kn::active_directions(), 0);
  }
  EXPECT_EQ(kn::active_directions(), 7);
  kn::set_active_directions(0);
}
