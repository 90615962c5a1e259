#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "frame/driver_stubs/recorder.h"
#include "frame/packing_bridge.h"
#include "frame/packing_exchange.h"
#include "numeric/real.h"

namespace {

namespace stubs = kolm::frame::driver_stubs;
namespace pk = kolm::frame::packing;
using kolm::numeric::IMISS;
using kolm::numeric::RMISS;

// Exchange arrays of a five-stage column, every cell missing, handed straight to the bridge.
struct Arrays {
  static constexpr int N = 5;
  std::vector<std::int64_t> I = std::vector<std::int64_t>(pk::kIntCells, IMISS);
  std::vector<double> R = std::vector<double>(static_cast<std::size_t>(pk::real_cells(N)), RMISS);
  Arrays() {
    I[0] = I[1] = 0;
    I[11] = 5;
  }
  void run() {
    std::int64_t iusr[1] = {0};
    double rusr[1] = {0};
    packsr_brg_c(pk::kIntCells, static_cast<std::int64_t>(R.size()), I.data(), R.data(), N, iusr, 1, rusr, 1);
  }
};

const stubs::ArgumentSeen& seen(int position) {
  return stubs::last_call(stubs::Driver::PackedSection).args.at(static_cast<std::size_t>(position));
}

TEST(PackingBridge, SizeCodesLoseTheirThousandsPrefix) {
  struct Case {
    std::int64_t cell, engine;
  };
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

TEST(PackingBridge, ControlRecordOnTheObjectRoad) {
  Arrays a;
  a.I[4] = 3;
  a.I[5] = 0;
  a.I[6] = 1;
  a.I[7] = 1;
  a.I[23] = 11;
  a.I[24] = 12;
  a.I[25] = -999;
  a.run();
  const std::vector<std::int64_t>& w = seen(54).ints;
  EXPECT_EQ(w.at(1), 3);     // ITERNO
  EXPECT_EQ(w.at(4), -999);  // STICHFLAG
  EXPECT_EQ(w.at(5), 12);    // DEFUSED
  EXPECT_EQ(w.at(6), 11);    // PKRESET
  EXPECT_EQ(w.at(10), 1);    // PKUSRIOFF
  EXPECT_EQ(w.at(17), 2);    // CALLMODE
  EXPECT_EQ(w.at(22), 4);    // level without a diagnostic object
  EXPECT_EQ(seen(45).reals.at(0), RMISS);
  EXPECT_EQ(seen(53).ints.at(0), IMISS);
  // Engine-written control words come back into the exchange integers.
  EXPECT_EQ(a.I[23], stubs::output_value(stubs::Driver::PackedSection, 54, 6));
  EXPECT_EQ(a.I[25], -999);
  // The bridge does not write R11: no average pressure drop per height comes back.
  EXPECT_EQ(a.R[11], RMISS);
}

}  // namespace
