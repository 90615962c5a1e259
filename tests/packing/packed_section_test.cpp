#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "catalogue/packing_parameters.h"
#include "packing/packed_section.h"
#include "packing/packed_section_fixture.h"
#include "packing/packing_records.h"
#include "packing/segment_routines.h"
#include "packing/user_routine_fixture.h"
#include "support/history_capture.h"
#include "support/readable_numbers.h"

namespace {

using kolm::testing::HistoryCapture;
using kolm::testing::PackedSectionCase;
using kolm::testing::PackingHandles;
using kolm::testing::pad80;
using kolm::testing::UserRoutineFixture;
using U = UserRoutineFixture;

constexpr double M = 1e35;

// The user method of these tests: sizing returns the diameter of the segment's table entry;
// rating returns the fraction 0.8 (dref / D)^2, the pressure drop k h / D^5 and a holdup of 0.04.
struct Model {
  std::array<double, 8> size_d{0.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0};
  std::array<double, 8> dref{1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0};
  double k = 100.0;
};
Model model;

void model_routine(void* const* a) {
  const auto seg = static_cast<std::size_t>(U::at<std::int64_t>(a, 2));
  if (U::at<std::int64_t>(a, 1) == 1) {
    U::at<double>(a, 29) = model.size_d.at(seg);
    return;
  }
  const double d = U::at<double>(a, 29), h = U::at<double>(a, 27);
  U::at<double>(a, 28) = 0.8 * (model.dref.at(seg) / d) * (model.dref.at(seg) / d);
  U::at<double>(a, 34) = model.k * h / std::pow(d, 5);
  U::at<double>(a, 35) = 0.04;
}

// A section whose user routine is the model above.
struct UserSection : PackedSectionCase {
  explicit UserSection(const PackingHandles* h = nullptr) : PackedSectionCase(h) {
    model = Model{};
    U::reset(&model_routine);
    ctl.PKUSRFN = U::address();
    ctl.PKUSRNI = 4;
    ctl.PKUSRNR = 40;
  }
  std::vector<std::int64_t> calls(std::int64_t mode) const {
    std::vector<std::int64_t> segs;
    for (const auto& c : U::calls)
      if (c.ints[0] == mode) segs.push_back(c.ints[1]);
    return segs;
  }
};

TEST(PackedSection, SizingTakesTheLargestSegmentAndRatesAtIt) {
  UserSection c;
  model.size_d = {0, 0, 1.2, 1.5, 1.5, 0, 0, 0};
  model.dref = {0, 0, 1.0, 1.2, 1.1, 0, 0, 0};
  c.run();
  EXPECT_EQ(c.diam, 1.5);
  EXPECT_EQ(c.dstage, (std::vector<double>{-1, 1.2, 1.5, 1.5, -1}));
  EXPECT_EQ(c.calls(1), (std::vector<std::int64_t>{2, 3, 4}));
  EXPECT_EQ(c.calls(2), (std::vector<std::int64_t>{2, 3, 4}));
  const double a = 0.78539816 * (1.5 * 1.5), a2 = 0.7853981635 * (1.5 * 1.5);
  for (std::size_t s = 1; s <= 3; ++s) {
    const double ff = 0.8 * (model.dref[s + 1] / 1.5) * (model.dref[s + 1] / 1.5);
    EXPECT_EQ(c.frcap[s], ff) << s;
    EXPECT_EQ(c.dpstage[s], 100.0 * 0.5 / std::pow(1.5, 5)) << s;
    EXPECT_EQ(c.hetp[s], 0.5);
    EXPECT_EQ(c.hold[s], 0.5 * a * 0.04);
    EXPECT_EQ(c.vl[s], 2.0 / 800.0 / a2);
    EXPECT_EQ(c.rseg[s], -1.0);  // written in rating (KIND 2) only
  }
  EXPECT_EQ(c.hpack, 1.5);
  EXPECT_EQ(c.frcapmx, 0.8 * (1.2 / 1.5) * (1.2 / 1.5));
  EXPECT_DOUBLE_EQ(c.dpsec, 3 * 100.0 * 0.5 / std::pow(1.5, 5));
  EXPECT_EQ(c.csmax, 0.047 / a2);
  EXPECT_EQ(c.holdmx, 0.5 * a * 0.04);
  EXPECT_EQ(c.pksrres, (std::array<std::int64_t, 6>{4, 9, 14, 0, 0, 0}));
  EXPECT_EQ(c.istat, 0);
  EXPECT_EQ(c.ctl.DEFUSED, 0);
  EXPECT_EQ(c.ctl.PKRESET, 0);
}

TEST(PackedSection, RatingWritesTheCapacityRatio) {
  UserSection c;
  c.kind = 2;
  c.diam = 1.25;
  c.run();
  EXPECT_TRUE(c.calls(1).empty());
  EXPECT_EQ(c.diam, 1.25);
  EXPECT_EQ(c.dstage, std::vector<double>(5, -1.0));
  for (std::size_t s = 1; s <= 3; ++s) EXPECT_EQ(c.rseg[s], 1.0 / c.frcap[s]);
}

// A specific area, void fraction or segment height refused below 0 is taken as a missing one is:
// the user routine receives what it receives with them missing (the catalogue's area and void
// fraction, the packing's default height at positions 25, 24, 27), never a value that is not a
// number, and the area and void fraction come back as the host gave them.
TEST(PackedSection, UserRoutineReceivesForARefusedValueWhatAMissingOneGives) {
  const auto run = [](double area, double voidf, double hetpin) {
    UserSection c;
    c.kind = 2;
    c.diam = 1.25;
    c.area = area;
    c.voidf = voidf;
    c.hetpin = hetpin;
    c.run();
    return std::pair{c, U::calls};
  };
  const auto [missing, seen_missing] = run(1e35, 1e35, 1e35);
  const auto [c, seen] = run(-205.0, -0.95, -0.5);
  ASSERT_FALSE(c.calls(2).empty());
  ASSERT_EQ(seen.size(), seen_missing.size());
  for (std::size_t k = 0; k < seen.size(); ++k) {
    for (const std::size_t position : {23, 24, 26}) {
      EXPECT_EQ(seen[k].reals[position], seen_missing[k].reals[position]) << position;
      EXPECT_LT(seen[k].reals[position], 1e35) << position;  // (the catalogue's values, the default height)
    }
  }
  EXPECT_EQ(c.area, missing.area);  // (handed back as the missing ones: completed from the catalogue)
  EXPECT_EQ(c.voidf, missing.voidf);
  EXPECT_EQ(c.hetp, missing.hetp);
  EXPECT_EQ(c.frcap, missing.frcap);
  EXPECT_EQ(c.dpstage, missing.dpstage);
}

// KIND -1 without a diameter sizes the segment of largest liquid load; a segment that then shows
// a higher fractional capacity is sized once more, and only once.
TEST(PackedSection, ControllingSegmentAndOneRepeat) {
  UserSection c;
  c.kind = -1;
  c.qliq = {9.0, 0.002, 0.003, 0.0025, 9.0};  // stages 1 and 5 lie outside the section
  model.size_d = {0, 0, 0.9, 1.0, 1.3, 0, 0, 0};
  model.dref = {0, 0, 1.0, 1.0, 1.2, 0, 0, 0};
  c.run();
  EXPECT_EQ(c.calls(1), (std::vector<std::int64_t>{3, 4}));
  EXPECT_EQ(c.diam, 1.3);
  EXPECT_EQ(c.dstage, (std::vector<double>{-1, 1.3, 1.3, 1.3, -1}));
  EXPECT_EQ(c.calls(2), (std::vector<std::int64_t>{2, 3, 4, 2, 3, 4}));

  // Equal loads: the first of them controls; no higher capacity elsewhere, no repeat.
  UserSection e;
  e.kind = -1;
  model.dref = {0, 0, 1.0, 1.0, 1.0, 0, 0, 0};
  e.run();
  EXPECT_EQ(e.calls(1), (std::vector<std::int64_t>{2}));

  // No positive liquid flow at all: the first segment of the section controls.
  UserSection z;
  z.kind = -1;
  z.qliq.assign(5, 0.0);
  z.run();
  EXPECT_EQ(z.calls(1), (std::vector<std::int64_t>{2}));

  // Any other KIND behaves as -1 without the repeat.
  UserSection o;
  o.kind = 7;
  o.qliq = c.qliq;
  model.size_d = {0, 0, 0.9, 1.0, 1.3, 0, 0, 0};
  model.dref = {0, 0, 1.0, 1.0, 1.2, 0, 0, 0};
  o.run();
  EXPECT_EQ(o.calls(1), (std::vector<std::int64_t>{3}));
  EXPECT_EQ(o.diam, 1.0);
}

TEST(PackedSection, KindMinusOneAtAGivenDiameter) {
  UserSection c;
  c.kind = -1;
  c.diam = 2.0;
  c.run();
  EXPECT_TRUE(c.calls(1).empty());
  EXPECT_EQ(c.diam, 2.0);
  EXPECT_EQ(c.dstage, (std::vector<double>{-1, 2.0, 2.0, 2.0, -1}));
  EXPECT_EQ(c.calls(2).size(), 3u);
}

// A sized diameter that is missing, zero or not a number is the user routine's "none": the section
// has no diameter (0), is neither iterated nor rated, and one line says why; so does a section
// without a routine.
TEST(PackedSection, UnusableSizedDiameterLeavesTheResultsMissing) {
  for (const double d : {0.0, M, std::numeric_limits<double>::quiet_NaN(), -1.0}) {
    const PackingHandles h(6, 0);
    const HistoryCapture history;
    UserSection c(&h);
    model.size_d.fill(d);
    c.dpperh = 100.0;
    c.run();
    EXPECT_EQ(c.diam, 0.0);
    ASSERT_EQ(history.lines().size(), 1u);
    EXPECT_EQ(history.lines()[0].text, pad80(" PACKED SECTION: NOT SIZED, NO DIAMETER FROM THE USER ROUTINE"));
    EXPECT_TRUE(c.calls(2).empty()) << d;
    for (std::size_t s = 1; s <= 3; ++s) {
      EXPECT_EQ(c.dpstage[s], M);
      EXPECT_EQ(c.frcap[s], M);
      EXPECT_EQ(c.hold[s], M);
    }
    EXPECT_EQ(c.frcapmx, M);
    EXPECT_EQ(c.istat, 0);
    EXPECT_EQ(c.dstage[0], -1.0);
  }
  const PackingHandles h(6, 0);
  const HistoryCapture history;
  UserSection c(&h);
  c.ctl.PKUSRFN = 0;
  c.run();
  EXPECT_EQ(c.diam, 0.0);
  ASSERT_EQ(history.lines().size(), 1u);
  EXPECT_EQ(history.lines()[0].text, pad80(" PACKED SECTION: NOT SIZED, NO USER ROUTINE"));
}

// Per height: p / h = k / x^5 = DPPERH has the root x = (k / DPPERH)^(1/5).
TEST(PackedSection, PerHeightSpecificationSolved) {
  UserSection c;
  model.size_d.fill(0.5);
  model.k = 500.0 * std::pow(0.8, 5);
  c.dpperh = 500.0;
  c.run();
  EXPECT_NEAR(c.diam, 0.8, 1.5e-5);  // the finder stops at a step of 1e-5
  EXPECT_EQ(c.istat, 0);
  EXPECT_EQ(c.dstage[1], 0.5);  // the sized diameters stay
  EXPECT_EQ(c.pksrres, (std::array<std::int64_t, 6>{4, 9, 14, 0, 0, 0}));

  // With both specifications the per-height one governs.
  UserSection b;
  model.size_d.fill(0.5);
  model.k = 500.0 * std::pow(0.8, 5);
  b.dpperh = 500.0;
  b.dpsect = 1.0;
  b.run();
  EXPECT_EQ(b.diam, c.diam);

  // The diameter never goes below the sized one.
  UserSection n;
  model.size_d.fill(1.0);
  model.k = 500.0 * std::pow(0.8, 5);
  n.dpperh = 500.0;
  n.run();
  EXPECT_EQ(n.diam, 1.0);
}

TEST(PackedSection, SectionSpecificationSolved) {
  UserSection c;
  model.size_d.fill(0.5);
  model.k = 2000.0 * std::pow(0.9, 5) / (3 * 0.5);
  c.dpsect = 2000.0;
  c.run();
  EXPECT_NEAR(c.diam, 0.9, 1.5e-5);
  EXPECT_EQ(c.istat, 0);

  // A specification of 2e35 is missing, as one of 1e35 is: no search, the rating at the sized
  // diameter.
  UserSection d;
  model.size_d.fill(0.5);
  d.dpsect = 2e35;
  d.run();
  EXPECT_EQ(d.diam, 0.5);
  EXPECT_EQ(d.calls(2).size(), 3u);
}

// A specification the diameter cannot meet between 0.1 and 10 times the sized one.
TEST(PackedSection, UnreachableSpecification) {
  for (const std::int64_t gate : {0, 1}) {
    PackingHandles h;
    UserSection c(&h);
    c.imsgate = gate;
    model.size_d.fill(0.5);
    model.k = 500.0 * std::pow(100.0, 5);
    c.dpperh = 500.0;
    c.run();
    EXPECT_EQ(c.istat, -1);
    EXPECT_EQ(c.diam, 0.5);
    EXPECT_EQ(c.pksrres, (std::array<std::int64_t, 6>{4, 9, 14, 0, 0, 0}));
    EXPECT_EQ(c.calls(2).size() > 3u, true);
    const auto r = h.records();
    if (gate != 0) {
      EXPECT_TRUE(r.empty());
      continue;
    }
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].source, "PACKSR  ");
    EXPECT_EQ(r[0].code, 700000009);
    EXPECT_EQ(r[0].index, 1);
    EXPECT_EQ(r[0].lines, (std::vector<std::string>{
                              pad80("      ITERATIONS TO MEET PRESSURE DROP SPECIFICATIONS FOR SECTION"),
                              pad80("      (           4) FAILED TO CONVERGE.  COLUMN DIAMETER WILL BE"),
                              pad80("      DETERMINED FROM FLOODING FACTOR SPECIFICATION.")}));
  }
}

// A missing height never divides a residual: the search for that segment is not started.
TEST(PackedSection, PerHeightWithoutAHeightMakesNoSearch) {
  UserSection c;
  c.iptype = 150;  // no default height for this type
  c.ipvend = 1;
  c.hetpin = M;
  model.size_d.fill(0.5);
  c.dpperh = 500.0;
  c.run();
  EXPECT_EQ(c.diam, 0.5);
  EXPECT_EQ(c.istat, 0);
  EXPECT_EQ(c.calls(2).size(), 6u);  // one call per segment in the search, three in the rating
  EXPECT_EQ(c.hetp[1], M);
}

TEST(PackedSection, WorstCodeRule) {
  struct Case {
    std::vector<std::int64_t> codes;
    std::int64_t worst;
  };
  for (const Case& k : std::vector<Case>{{{-1, -2}, -1}, {{-2, -101}, -101}, {{-101, -2}, -101},
                                         {{0, -3, -1}, -3}, {{-101, -102}, -101}, {{-99, -150}, -150}}) {
    std::int64_t worst = 0;
    for (const std::int64_t c : k.codes) kolm::packing::keep_worst_code(c, worst);
    EXPECT_EQ(worst, k.worst);
  }
}

// A class of the pressure-dependent packing factors (-6 to -1) is replaced by its factor at the
// first segment's pressure; any other packing factor not above 0 (0, -1e-300, -50, -100, -150)
// selects nothing and is the missing one: completed from the catalogue, handed back so.
TEST(PackedSection, VacuumPackingFactorClass) {
  const auto rated = [](double pf) {
    UserSection c;
    c.kind = 2;
    c.diam = 1.0;
    c.pfac = pf;
    c.pres = {1e3, 5e3, 2e4, 2e4, 2e4};
    c.run();
    return c;
  };
  const double catalogue = rated(M).pfac;
  EXPECT_LT(catalogue, M);
  for (const double pf : {-3.0, -150.0, 0.0, -100.0, -1e-300, -50.0}) {
    const UserSection c = rated(pf);
    double expected = catalogue;
    const double p = 5e3;  // the first segment's pressure
    if (pf == -3.0) {
      expected = pf;
      KOLM_PACKFC_VAC(&expected, &p);
      EXPECT_GT(expected, 0.0);
    }
    EXPECT_EQ(c.pfac, expected) << pf;
    EXPECT_EQ(U::calls.at(0).reals[22], expected);
  }
}

// Stage ranges at and beyond the integer limits: the driver works on ISTART..IEND within
// 1..NSTG, forms no segment index by overflow and reads no cell before the arrays.
TEST(PackedSection, StageRangeAtTheIntegerLimits) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  struct Range {
    std::int64_t istart, iend, kind;
    double diam;
    std::vector<std::int64_t> sized;  // segments the user routine sizes
  };
  const std::vector<Range> ranges = {
      {kMax, 4, 3, M, {}},  {kMax, kMax, -1, M, {}}, {kMax, kMax, 1, M, {}},
      {6, 2, 3, M, {}},     {-5, kMax, 1, M, {1, 2, 3, 4, 5}},
      {std::numeric_limits<std::int64_t>::min(), 2, 1, M, {1, 2}},
  };
  for (const Range& r : ranges) {
    UserSection c;
    c.istart = r.istart, c.iend = r.iend, c.kind = r.kind, c.diam = r.diam;
    c.run();
    EXPECT_EQ(c.calls(1), r.sized) << r.istart << " " << r.iend << " " << r.kind;
    for (std::size_t s = 0; s < c.dstage.size(); ++s) {
      const bool in_range = std::find(r.sized.begin(), r.sized.end(), static_cast<std::int64_t>(s + 1)) != r.sized.end();
      if (!in_range) {
        EXPECT_EQ(c.dstage[s], -1.0) << r.istart << " segment " << s + 1;
      }
    }
  }
}

// The packing factor class of a section that starts below stage 1 is taken at the pressure of
// its first segment, stage 1.
TEST(PackedSection, VacuumPackingFactorClassFromStageOne) {
  UserSection c;
  c.kind = 2, c.diam = 1.0, c.pfac = -3.0, c.istart = 0;
  c.pres = {1e3, 5e3, 2e4, 2e4, 2e4};
  c.run();
  double expected = -3.0;
  const double p = 1e3;
  KOLM_PACKFC_VAC(&expected, &p);
  EXPECT_EQ(c.pfac, expected);
}

// A section without holdup from its correlation: the Stichlmair fallback, its messages under
// the gate, the defaults of STICHFLAG -999.
TEST(PackedSection, HoldupFallbackWithMissingParameters) {
  struct Case {
    std::int64_t imsgate, iterno, stichflag;
    bool filed;
  };
  for (const Case& k : std::vector<Case>{{0, 1, 0, true}, {0, 2, 0, true}, {1, 1, 0, true}, {1, 2, 0, false},
                                         {2, 1, 0, false}, {0, 1, -999, true}, {2, 1, -999, false}}) {
    SCOPED_TRACE(testing::Message() << k.imsgate << " " << k.iterno << " " << k.stichflag);
    PackingHandles h;
    PackedSectionCase c(&h);
    c.kind = 2;
    c.diam = 1.0;
    c.idpmeth = 1;
    c.iptype = 99;  // no catalogue row: area and void fraction stay missing
    c.ipvend = 99;
    c.area = M;
    c.voidf = M;
    c.imsgate = k.imsgate;
    c.ctl.ITERNO = k.iterno;
    c.ctl.STICHFLAG = k.stichflag;
    c.run();
    const auto r = h.records();
    std::size_t holdup_records = 0;
    for (const auto& rec : r) {
      if (rec.code != 400000007) continue;
      ++holdup_records;
      EXPECT_EQ(rec.index, 2);
      EXPECT_EQ(rec.lines[1], pad80("      STICHLMAIR HOLDUP MODEL. VALUES ARE MISSING. LIQUID HOLDUP FOR"));
      EXPECT_EQ(rec.lines[2], pad80("      SECTION (           4) WILL NOT BE CALCULATED."));
    }
    EXPECT_EQ(holdup_records, k.filed ? 1u : 0u);
    if (k.stichflag == -999) {
      EXPECT_EQ(c.area, 200.0);
      EXPECT_EQ(c.voidf, 0.9);
      EXPECT_EQ(c.ctl.DEFUSED, 1);
    } else {
      EXPECT_EQ(c.area, M);
      EXPECT_EQ(c.holdmx, M);
      EXPECT_EQ(c.ctl.DEFUSED, 0);
      for (std::size_t s = 1; s <= 3; ++s) EXPECT_EQ(c.hold[s], M);  // no holdup for this call
    }
  }
}

TEST(PackedSection, RobbinsWarningOncePerCall) {
  HistoryCapture capture;
  PackingHandles h(6, 5);
  for (int call = 1; call <= 2; ++call) {
    PackedSectionCase c(&h);
    c.kind = -1;
    c.diam = 1.0;
    c.idpmeth = 18;
    c.pres.assign(5, 2e5);
    c.dpperh = 100.0;
    c.run();
    EXPECT_EQ(capture.lines().size(), static_cast<std::size_t>(call));
  }
  EXPECT_EQ(capture.lines()[0].text, pad80("THE ROBBINS CORRELATION NOT VALID ABOVE ~1.5 ATM."));
}

// The user method without a routine: the driver's own message in the search, the kernel's in
// the rating; every segment's pressure drop stays missing, none inherits another's, and the
// section drop over no segment drop is missing, not 0.
TEST(PackedSection, UserMethodWithoutRoutine) {
  PackingHandles h;
  PackedSectionCase c(&h);
  c.kind = -1;
  c.diam = 1.0;
  c.dpperh = 100.0;
  c.imsgate = 2;
  c.ctl.ITERNO = 3;
  c.ctl.STATHEAD = 1;
  c.run();
  std::vector<std::int64_t> indexes;
  for (const auto& r : h.records()) {
    EXPECT_EQ(r.code, 800000005);
    EXPECT_EQ(r.flag, 1);
    indexes.push_back(r.index);
  }
  EXPECT_EQ(indexes, (std::vector<std::int64_t>{102, 102, 102, 103, 103, 103}));
  for (std::size_t s = 1; s <= 3; ++s) EXPECT_EQ(c.dpstage[s], M);
  EXPECT_EQ(c.dpsec, M);
  EXPECT_EQ(c.holdmx, M);
}

// The outside vendor component is not installed: the section reports its failure codes.
TEST(PackedSection, VendorComponentFailureIsReported) {
  PackingHandles h;
  const auto vendor_section = [&h](std::int64_t kind) {
    PackedSectionCase c(&h);
    c.kind = kind;
    c.iptype = 38;  // defaults: pressure drop 22, flooding 20
    c.ipvend = 8;
    c.idpmeth = 99999999;
    return c;
  };
  PackedSectionCase c = vendor_section(2);
  c.diam = 1.5;
  c.run();
  EXPECT_EQ(c.pksrres, (std::array<std::int64_t, 6>{4, 20, 22, -2, -2, -2}));
  EXPECT_EQ(c.istat, -2);
  const auto r = h.records();
  std::vector<std::pair<std::int64_t, std::int64_t>> catalogue;
  for (const auto& rec : r)
    if (rec.source == "KOLMER  ") catalogue.emplace_back(rec.code, rec.index);
  EXPECT_EQ(catalogue, (std::vector<std::pair<std::int64_t, std::int64_t>>{{700000062, 43}, {700000062, 143}}));
  // No segment drop: the section drop is missing, not 0.
  EXPECT_EQ(c.dpsec, M);
  EXPECT_EQ(c.frcapmx, M);
  // Sizing: a failed sizing gives the diameter 0, so the section's is 0 and nothing is rated
  // there; the segments' flooding code is the worst and reaches the report and the status.
  PackedSectionCase sized = vendor_section(1);
  sized.run();
  EXPECT_EQ(sized.diam, 0.0);
  EXPECT_EQ(sized.dstage[2], 0.0);
  EXPECT_EQ(sized.dpsec, M);
  EXPECT_EQ(sized.dpstage[2], M);
  EXPECT_EQ(sized.frcap[2], M);
  EXPECT_EQ(sized.pksrres, (std::array<std::int64_t, 6>{4, 20, 22, -2, 0, -2}));
  EXPECT_EQ(sized.istat, -2);
}

// Methods: a type without defaults starts from method 1 in every call; a requested method
// beyond the tables reaches the report without a message.
TEST(PackedSection, MethodsOfEveryCall) {
  PackingHandles h;
  PackedSectionCase first(&h);
  first.kind = 2;
  first.diam = 1.0;
  first.idpmeth = 99999999;
  first.run();
  EXPECT_EQ(first.pksrres[1], 1);
  EXPECT_EQ(first.pksrres[2], 10);
  for (const std::int64_t type : {900, 950}) {
    PackedSectionCase c(&h);
    c.kind = 2;
    c.diam = 1.0;
    c.iptype = type;
    c.idpmeth = 99999999;
    c.run();
    EXPECT_EQ(c.pksrres[1], 1) << type;
    EXPECT_EQ(c.pksrres[2], 1) << type;
  }
  PackingHandles g;
  PackedSectionCase r(&g);
  r.kind = 2;
  r.diam = 1.0;
  r.idpmeth = 23;
  r.run();
  EXPECT_EQ(r.pksrres[1], 21);
  EXPECT_EQ(r.pksrres[2], 23);
  EXPECT_TRUE(g.records().empty());

  PackedSectionCase n(&g);
  n.kind = 2;
  n.diam = 1.0;
  n.iptype = 28;
  n.ipsize = 228;
  n.ipvend = 8;
  n.run();
  EXPECT_EQ(n.pksrres[1], 10);
  EXPECT_EQ(n.pksrres[2], 11);
}

TEST(PackedSection, OptionalResultsOnlyWithinTheUserArray) {
  UserSection c;
  c.kind = 2;
  c.diam = 1.5;
  c.iuwrt = 1;
  c.ctl.STATHEAD = 1;
  c.pkoutidx = {1, 4, 7, 10, 13, 16, 19, 22, 25};
  c.run();
  const double a1 = 0.78539816 * (1.5 * 1.5), a2 = 0.7853981635 * (1.5 * 1.5);
  for (std::int64_t s = 2; s <= 4; ++s) {
    const auto at = [&](int k) { return c.rusr.at(static_cast<std::size_t>(c.pkoutidx[k - 1] + s - 2)); };
    const std::size_t i = static_cast<std::size_t>(s - 1);
    EXPECT_EQ(at(1), 100.0 * c.frcap[i]);
    EXPECT_EQ(at(2), M);
    EXPECT_EQ(at(3), c.dpstage[i]);
    EXPECT_EQ(at(4), c.dpstage[i] / 0.5 - 9.80665 * 1.25);
    EXPECT_EQ(at(5), c.hold[i]);
    EXPECT_EQ(at(6), c.vl[i]);
    EXPECT_EQ(at(7), 1.2 / a1 * std::sqrt(1.25));
    EXPECT_EQ(at(8), 0.047 / a2);
    EXPECT_EQ(at(9), M);
  }
  EXPECT_EQ(c.rusr[0], -7.0);  // position 1 + s - 1 with s >= 2 starts at 2

  // The drop per height is written for a drop above 0 that has a value only: at a drop of 0 or
  // without value the host's value stays in the cell (the drop itself is written: 0, or 1e35).
  for (const double k : {0.0, M}) {
    UserSection d;
    model.k = k;  // (the drop the routine gives: k h / D^5)
    d.kind = 2;
    d.diam = 1.5;
    d.iuwrt = 1;
    d.pkoutidx = {1, 4, 7, 10, 13, 16, 19, 22, 25};
    d.run();
    for (std::size_t p = 7; p < 10; ++p) EXPECT_EQ(d.rusr[p], k) << p;  // the drop
    for (std::size_t p = 10; p < 13; ++p) EXPECT_EQ(d.rusr[p], -7.0) << p;
  }

  // Positions outside 1..NRUSR are skipped.
  UserSection o;
  o.kind = 2;
  o.diam = 1.5;
  o.iuwrt = 1;
  o.nrusr = 30;
  o.pkoutidx = {-5, 0, 29, 30, 1000000, -1000000, 1, 2, 3};
  o.run();
  for (std::size_t p = 30; p < o.rusr.size(); ++p) EXPECT_EQ(o.rusr[p], -7.0) << p;
  EXPECT_NE(o.rusr[29], -7.0);  // 29 + 2 - 1 = 30 is the last position written

  // Indexes at the integer extremes name no cell either (the position cannot overflow).
  UserSection x;
  x.kind = 2;
  x.diam = 1.5;
  x.iuwrt = 1;
  x.nrusr = 30;
  const std::int64_t hi = std::numeric_limits<std::int64_t>::max(), lo = std::numeric_limits<std::int64_t>::min();
  x.pkoutidx = {hi, lo, hi, lo, hi, lo, hi, lo, hi};
  x.run();
  EXPECT_EQ(x.rusr, std::vector<double>(40, -7.0));

  UserSection none;
  none.kind = 2;
  none.diam = 1.5;
  none.pkoutidx = {1, 4, 7, 10, 13, 16, 19, 22, 25};
  none.run();
  EXPECT_EQ(none.rusr, std::vector<double>(40, -7.0));
}

// A correlation's own default height stays with its call: the rating of every segment gets the
// height of its own call, not one a sizing call left behind. Needs the real GPDC-85 chart,
// which defaults a missing height to min(D, 0.6096 m).
TEST(PackedSection, CorrelationDefaultHeightStaysWithItsCall) {
  {
    double h = M;
    const kolm::packing::SegmentStream<double> s{101325.0, 0.2, 0.15, 2.5e-4, 0.12, 800.0, 1.25,
                                                 4e-4,     1.8e-5, M, 0.053, M, 1.0};
    kolm::packing::SegmentResult<double> r;
    r.diameter = 0.5;
    kolm::packing::gpdc85_chart<double>(2, s, 170.0, h, r, 0);
    if (h == M) GTEST_SKIP() << "needs the GPDC-85 chart of the packing correlations";
  }
  PackedSectionCase c;
  c.idpmeth = 16;
  c.iptype = 150;  // no default height of its own
  c.ipvend = 1;
  c.hetpin = M;
  // Segment 2 carries the smallest load, segment 4 the largest.
  for (std::size_t s = 0; s < 5; ++s) {
    const double f = s == 1 ? 0.5 : (s == 3 ? 1.0 : 0.8);
    c.wl[s] = 0.2 * f, c.wv[s] = 0.15 * f, c.qliq[s] = 2.5e-4 * f, c.qvap[s] = 0.12 * f, c.qrv[s] = 0.0047 * f;
  }
  c.run();
  ASSERT_LT(c.diam, 0.6096);
  for (std::size_t s = 1; s <= 3; ++s) EXPECT_EQ(c.hetp[s], c.diam) << s;
}

}  // namespace

// Nothing a section hands back is made from the missing marker: a result the model cannot give
// is the marker itself. Each case leaves something missing that others are formed from: a
// Billet-Schultes 1999 rating without its constants (no fractional capacity, the Stichlmair
// holdup at its bound, which the capacity scales), a height missing without a default, a vapour
// load missing (the capacity factor's diameter and fraction).
TEST(PackedSection, NoResultIsMadeFromTheMarker) {
  const auto expect_no_marker_arithmetic = [](const PackedSectionCase& c) {
    const auto check = [](double x, const char* what, std::size_t s) {
      EXPECT_FALSE(std::isnan(x)) << what << " " << s;
      EXPECT_TRUE(kolm::testing::plain_number_or_marker(x)) << what << " " << s << ": " << x;
    };
    for (std::size_t s = 1; s <= 3; ++s) {
      check(c.dpstage[s], "DPSTAGE", s), check(c.frcap[s], "FRCAP", s), check(c.hetp[s], "HETP", s);
      check(c.hold[s], "HOLD", s), check(c.vl[s], "VL", s), check(c.dstage[s], "DSTAGE", s);
    }
    for (double x : {c.diam, c.hpack, c.frcapmx, c.dpsec, c.csmax, c.holdmx, c.vlmax}) check(x, "section", 0);
    for (std::size_t k = 0; k < c.rusr.size(); ++k) check(c.rusr[k], "RUSR", k);
  };
  for (const double load : {1.0, 2.0, 3.0}) {
    SCOPED_TRACE(load);
    PackedSectionCase c;  // the uncatalogued packing of the fixture with its Stichlmair data
    c.kind = 2;
    c.diam = 1.0;
    c.idpmeth = 20;
    c.iptype = 99;
    c.ipvend = 99;
    c.iuwrt = 1;
    c.pkoutidx = {1, 4, 7, 10, 13, 16, 19, 22, 25};
    for (std::size_t s = 0; s < 5; ++s) c.wv[s] *= load, c.qvap[s] *= load, c.qrv[s] *= load;
    c.run();
    expect_no_marker_arithmetic(c);
    EXPECT_EQ(c.frcap[2], M);
  }
  UserSection u;  // the user method's holdup on a height that stays missing
  u.kind = 2;
  u.diam = 1.5;
  u.iptype = 150;
  u.ipvend = 1;
  u.hetpin = M;
  u.iuwrt = 1;
  u.pkoutidx = {1, 4, 7, 10, 13, 16, 19, 22, 25};
  u.run();
  expect_no_marker_arithmetic(u);
  EXPECT_EQ(u.hetp[2], M);
  EXPECT_EQ(u.hold[2], M);
  EXPECT_EQ(u.hpack, M);
  // A vapour load missing, sized or rated from it: that stage has no diameter or fraction, and a
  // sizing's section diameter, the largest of the stages', has none either.
  for (const std::int64_t kind : {1, 2}) {
    SCOPED_TRACE(kind);
    UserSection q;
    q.kind = kind;
    q.diam = kind == 2 ? 1.5 : M;
    q.csflood = 0.06;
    q.ovdes = 0.9;
    q.qrv[2] = M;
    q.iuwrt = 1;
    q.pkoutidx = {1, 4, 7, 10, 13, 16, 19, 22, 25};
    q.run();
    expect_no_marker_arithmetic(q);
    EXPECT_EQ(kind == 1 ? q.dstage[2] : q.frcap[2], M);
    if (kind == 1) {
      EXPECT_EQ(q.diam, M);
    }
    EXPECT_EQ(q.csmax, M);
  }
}
