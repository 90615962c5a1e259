/*
 * Fills the integer and real exchange arrays of the packing bridge by hand, sends them through
 * packsr_brg_c into a recording driver, and checks both directions. Arrays starts with nearly
 * every cell missing, so a test sets just the cells it is about and then calls run. Afterwards
 * seen tells what the driver received, by argument position, and the arrays hold what the bridge
 * copied back. Expected results come from the values the recorder wrote, so no packing is really
 * calculated.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/driver_stubs/recorder.h"
#include "frame/packed_section_recorder.h"
#include "frame/packing_bridge.h"
#include "frame/packing_exchange.h"
#include "numeric/real.h"

namespace {

namespace stubs = kolm::testing::driver_stubs;
namespace pk = kolm::frame::packing;
using kolm::numeric::IMISS;
using kolm::numeric::RMISS;

// Exchange arrays of a five-stage column, every cell missing, handed straight to the bridge.
struct Arrays {
  static constexpr int N = 5;
  stubs::FreshRecording recording;
  std::vector<std::int64_t> I = std::vector<std::int64_t>(pk::kIntCells, IMISS);
  std::vector<double> R = std::vector<double>(static_cast<std::size_t>(pk::real_cells(N)), RMISS);
  Arrays() {
    I[0] = I[1] = 0;
    // Goes out as argument 3 and is the stage count by which a section height is divided.
    I[11] = 5;
  }
  void run() {
    // Stands in for the engine's driver during this call; what it recorded outlives it, so seen
    // can be used after run returns.
    const kolm::testing::RecordingPackedSectionDriver recorder;
    std::int64_t iusr[1] = {0};
    double rusr[1] = {0};
    kolm::frame::packsr_brg_c(pk::kIntCells, static_cast<std::int64_t>(R.size()), I.data(), R.data(), N, iusr, 1, rusr, 1);
  }
};

const stubs::ArgumentSeen& seen(int position) {
  return stubs::last_call(stubs::Driver::PackedSection).args.at(static_cast<std::size_t>(position));
}

TEST(PackingBridge, SizeCodesLoseTheirThousandsPrefix) {
  struct Case {
    std::int64_t cell, engine;
  };
  // The prefix is subtracted, not cut off by a remainder: 1500 loses 1000, 2050 and 9000 lose 2000
  // (giving 50 and 7000), while 900, 9500 and a missing code pass unchanged.
  for (const Case& c : {Case{2050, 50}, Case{1500, 500}, Case{900, 900}, Case{9500, 9500}, Case{2001, 1},
                        Case{9000, 7000}, Case{1001, 1}, Case{IMISS, IMISS}}) {
    Arrays a;
    a.I[pk::kISize] = c.cell;
    a.run();
    EXPECT_EQ(seen(9).ints.at(0), c.engine) << c.cell;
  }
}

TEST(PackingBridge, HeightPerStageAndCapacityFraction) {
  struct Case {
    double sectionHeight, perStage, frac;
    std::int64_t type, vendor;
    double hetpin, fracmax;
  };
  // A height per stage that is given wins (0.5); otherwise 6.0 over five stages gives 1.2, and
  // with neither it stays missing. A missing fraction becomes 0.62 for type 100 of vendor 1, but
  // 1.0 for vendor 9 or type 802.
  const Case cases[] = {
      {6.0, RMISS, RMISS, 100, 1, 1.2, 0.62},  {6.0, 0.5, RMISS, 100, 9, 0.5, 1.0},
      {RMISS, RMISS, RMISS, 802, 1, RMISS, 1.0}, {RMISS, 2e35, 0.8, 15, 6, 2e35, 0.8},
  };
  for (const Case& c : cases) {
    Arrays a;
    a.R[pk::kRSectionPackedHeight] = c.sectionHeight;
    a.R[pk::kRPackedHeightPerStage] = c.perStage;
    a.R[41] = c.frac;
    a.I[pk::kIPackType] = c.type;
    a.I[pk::kIVendor] = c.vendor;
    a.run();
    EXPECT_EQ(seen(13).reals.at(0), c.hetpin);
    EXPECT_EQ(seen(28).reals.at(0), c.fracmax);
  }
}

// Every scalar cell reaches its own argument and every scalar result its own cell: each cell
// carries a value of its own, so a swapped pair shows.
TEST(PackingBridge, ScalarCellsAndArguments) {
  struct Pair {
    int cell, position;
  };
  // Argument 9 is absent because the bridge changes the size code on the way.
  const Pair intInputs[] = {{8, 1}, {11, 3}, {9, 4}, {10, 5}, {3, 6}, {12, 7}, {19, 8}, {21, 10}, {20, 11}, {13, 57}};
  const Pair realInputs[] = {{20, 12}, {8, 13},  {1, 14},  {0, 15},  {3, 27},  {41, 28}, {6, 29}, {40, 30},
                             {39, 31}, {38, 32}, {7, 38},  {17, 42}, {16, 43}, {34, 44}, {21, 47}, {22, 48},
                             {23, 49}, {15, 59}, {2, 67},  {14, 68}, {27, 69}, {28, 70}};
  Arrays a;
  for (const Pair& p : intInputs) a.I[p.cell] = 1000 + p.cell;
  for (const Pair& p : realInputs) a.R[p.cell] = 0.25 + p.cell;
  stubs::reset(stubs::Driver::PackedSection);
  a.run();
  EXPECT_EQ(seen(2).ints.at(0), Arrays::N);
  for (const Pair& p : intInputs) EXPECT_EQ(seen(p.position).ints.at(0), 1000 + p.cell) << "I" << p.cell;
  for (const Pair& p : realInputs) EXPECT_EQ(seen(p.position).reals.at(0), 0.25 + p.cell) << "R" << p.cell;

  const auto out = [](int position, int element = 0) {
    return stubs::output_value(stubs::Driver::PackedSection, position, static_cast<std::size_t>(element));
  };
  // Arguments 27, 42, 43 and 47 to 49 carry a value both ways, but the result lands in a cell of
  // its own: 47 is read from R21 and returned in R24.
  const Pair realResults[] = {{24, 47}, {25, 48}, {26, 49}, {19, 42}, {18, 43}, {13, 39},
                              {12, 41}, {10, 50}, {9, 71},  {4, 40},  {5, 27}};
  for (const Pair& p : realResults) EXPECT_EQ(a.R[p.cell], out(p.position)) << "R" << p.cell;
  struct Element {
    int cell, position, element;
  };
  for (const Element& e : {Element{16, 56, 0}, Element{14, 58, 3}, Element{15, 58, 4}, Element{18, 58, 1},
                           Element{17, 58, 2}})
    EXPECT_EQ(a.I[e.cell], static_cast<std::int64_t>(out(e.position, e.element))) << "I" << e.cell;
  EXPECT_EQ(a.R[11], RMISS);  // no average pressure drop per height comes back
}

TEST(PackingBridge, ControlRecordOnTheObjectRoad) {
  Arrays a;
  a.I[4] = 3;
  a.I[5] = 0;
  a.I[6] = 2;
  a.I[7] = 5;
  a.I[23] = 11;
  a.I[24] = 12;
  a.I[25] = -999;
  a.run();
  // Shows the record as it arrived, before the recorder overwrites words 5 and 6. Neighbouring
  // cells cross over: I6 goes to word 9 and I7 to word 8.
  const std::vector<std::int64_t>& w = seen(54).ints;
  EXPECT_EQ(w.at(1), 3);     // ITERNO
  EXPECT_EQ(w.at(4), -999);  // STICHFLAG
  EXPECT_EQ(w.at(5), 12);    // DEFUSED
  EXPECT_EQ(w.at(6), 11);    // PKRESET
  EXPECT_EQ(w.at(8), 5);     // PKUSRNI
  EXPECT_EQ(w.at(9), 2);     // PKUSRNR
  EXPECT_EQ(w.at(10), 1);    // PKUSRIOFF
  EXPECT_EQ(w.at(17), 2);    // CALLMODE
  EXPECT_EQ(w.at(22), 4);    // level without a diagnostic object
  EXPECT_EQ(seen(45).reals.at(0), RMISS);
  EXPECT_EQ(seen(53).ints.at(0), IMISS);
  // Engine-written control words come back into the exchange integers.
  EXPECT_EQ(a.I[23], stubs::output_value(stubs::Driver::PackedSection, 54, 6));
  // The recorder leaves word 4 alone, so the flag keeps the value that was sent.
  EXPECT_EQ(a.I[25], -999);
}

}  // namespace
