// Derivative entries on two threads at once: each thread's direction count is its own, so the
// twins give the derivatives they give when run one after the other.
#include <gtest/gtest.h>

#include <barrier>
#include <cstdint>
#include <thread>
#include <vector>

#include "numeric/dual.h"
#include "support/tray_entry_cells.h"

namespace {

using kolm::testing::TrayRatingCells;

// The direction count one thread sets is the one it reads back, whatever another thread sets
// in between.
TEST(TwinThreads, DirectionCountBelongsToTheThread) {
  std::barrier both(2);
  int seen[2] = {-1, -1};
  const auto run = [&](int slot, int n) {
    kolm::numeric::set_active_directions(n);
    both.arrive_and_wait();  // the other thread has set its count
    both.arrive_and_wait();
    seen[slot] = kolm::numeric::active_directions();
    kolm::numeric::set_active_directions(0);
  };
  std::thread a(run, 0, 7), b(run, 1, 93);
  a.join();
  b.join();
  EXPECT_EQ(seen[0], 7);
  EXPECT_EQ(seen[1], 93);
}

// An eight-stage sieve section rated by the twin at p directions, each stage's liquid density
// seeded in direction s mod p: the derivative arrays of the stage pressure drops.
std::vector<double> rated_derivatives(std::int64_t p) {
  TrayRatingCells c = TrayRatingCells::sieve_section(8);
  c.tw.ldg = kolm::numeric::g_pmax;
  c.tw.g["RHOL"].assign(8 * kolm::numeric::g_pmax, 0.0);
  for (std::size_t s = 0; s < 8; ++s) c.tw.d("RHOL", s, s % static_cast<std::size_t>(p)) = 1.0;
  c.call_twin(p);
  std::vector<double> g = c.tw.g.at("DPA");
  g.insert(g.end(), c.tw.g.at("DCBACKA").begin(), c.tw.g.at("DCBACKA").end());
  return g;
}

TEST(TwinThreads, TwoThreadsGiveTheSerialDerivatives) {
  const std::vector<double> one = rated_derivatives(1), many = rated_derivatives(60);
  ASSERT_NE(many, std::vector<double>(many.size(), 0.0));
  for (int round = 0; round < 5; ++round) {
    std::vector<double> got_one, got_many;
    std::thread a([&] {
      for (int k = 0; k < 4; ++k) got_one = rated_derivatives(1);
    });
    std::thread b([&] {
      for (int k = 0; k < 4; ++k) got_many = rated_derivatives(60);
    });
    a.join();
    b.join();
    EXPECT_EQ(got_one, one) << "round " << round;
    EXPECT_EQ(got_many, many) << "round " << round;
  }
}

}  // namespace
