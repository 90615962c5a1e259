/*
 * Checks the rating and sizing kernels of a packed segment through SegmentCase, which gathers the
 * inputs, runs a kernel and keeps its results. Where a test needs known correlation results, it
 * installs a user routine that writes fixed numbers, so that what remains to be checked is the
 * kernel's own arithmetic. Other tests follow the method choice, the status codes and the messages
 * filed under the gate and the flags. The user routine fixture keeps its routine and recorded
 * calls in static state, so a test resets it before each run that relies on them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "numeric/dual.h"
#include "packing/packing_records.h"
#include "packing/segment_fixture.h"
#include "packing/segment_kernels.h"
#include "packing/segment_shared.h"
#include "packing/user_routine_fixture.h"
#include "support/history_capture.h"
#include "support/twin_check.h"

namespace {

using kolm::numeric::Dual;
using kolm::testing::HistoryCapture;
using kolm::testing::kMiss;
using kolm::testing::PackingHandles;
using kolm::testing::pad80;
using kolm::testing::SegmentCase;
using kolm::testing::UserRoutineFixture;

// Near pi/4, and used in the expected values of the exact comparisons. The sizing expectations use
// the shorter 0.78539816; the two differ by more than EXPECT_DOUBLE_EQ tolerates, so they can't be
// swapped.
constexpr double kArea = 0.7853981635;

// A user routine that returns a fraction of capacity of 0.3, a pressure drop of 100 Pa, a holdup
// of 0.05 and (sizing) a diameter of 1.7 m.
void fixed_results(void* const* a) {
  // Positions in the argument list count from one, as in the checks of the 80 positions below.
  UserRoutineFixture::at<double>(a, 28) = 0.3;
  UserRoutineFixture::at<double>(a, 34) = 100.0;
  UserRoutineFixture::at<double>(a, 35) = 0.05;
  // Position 1 holds 1 in sizing and 2 in rating. In rating, position 29 carries the given
  // diameter, so it is written in sizing alone.
  if (UserRoutineFixture::at<std::int64_t>(a, 1) == 1) UserRoutineFixture::at<double>(a, 29) = 1.7;
}

// Sets the rating number of the user routine; a sizing test has to put 9 in its place after this
// call.
template <class R>
void with_user_routine(SegmentCase<R>& c) {
  c.ctl.PKUSRFN = UserRoutineFixture::address();
  c.ctl.PKUSRNI = 4;
  c.ctl.PKUSRNR = 4;
  c.method = 14;
}

// With a capacity factor given, the area follows directly from the flow, without a correlation.
// For a flow of 0.5, a factor of 0.1 and a fraction of 0.8 it is 0.5 / 0.08 = 6.25, which gives a
// diameter of 2.8209.
TEST(PackedSegmentSizing, DesignFractionRuleAndCapacityShortcut) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double fracmax, csflood, csdes, diameter;
  };
  const double d08 = std::sqrt(0.5 / 0.08 / 0.78539816);
  // Fractions of 0, 2.5, -1 and not-a-number all give the diameter of 0.8, the default, while 2.0
  // is still taken as it is: 0.5 / 0.2 = 2.5 of area. A design factor is used without the
  // fraction, so 0.05 gives an area of 10.
  const std::vector<Case> cases = {
      {0.8, 0.1, kMiss, d08},    {0.0, 0.1, kMiss, d08}, {2.5, 0.1, kMiss, d08}, {nan, 0.1, kMiss, d08},
      {-1.0, 0.1, kMiss, d08},   {2.0, 0.1, kMiss, std::sqrt(0.5 / 0.2 / 0.78539816)},
      {0.8, kMiss, 0.05, std::sqrt(0.5 / 0.05 / 0.78539816)},
      {0.8, 0.1, 0.05, std::sqrt(0.5 / 0.05 / 0.78539816)},  // the design factor wins
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.fracmax << " " << k.csflood << " " << k.csdes);
    SegmentCase<double> c;
    c.stream.qrv = 0.5;
    c.fracmax = k.fracmax;
    c.csflood = k.csflood;
    c.csdes = k.csdes;
    c.method = 14;  // no correlation and no user routine may run
    c.size();
    EXPECT_DOUBLE_EQ(c.dseg, k.diameter);
    EXPECT_EQ(c.iflcode, -77);  // codes untouched
    EXPECT_EQ(c.idpcode, -77);
  }
  // The same shortcut against a number worked out apart from the formula above.
  SegmentCase<double> c;
  c.stream.qrv = 0.5;
  c.csflood = 0.1;
  c.size();
  EXPECT_NEAR(c.dseg, 2.8209, 5e-5);
}

// Two cases per input row cover both shortcuts: c sizes from the flooding factor with foam and
// fraction, d from the design factor. The scalar type comes from the inputs, so the same lambda
// runs in whichever type the check passes.
TEST(PackedSegmentSizing, ShortcutTwin) {
  kolm::testing::expect_twin_matches(
      [](const auto& in) {
        using R = std::decay_t<decltype(in[0])>;
        SegmentCase<R> c;
        c.stream.qrv = in[0];
        c.stream.foam = in[1];
        c.fracmax = in[2];
        c.csflood = 0.1;
        c.size();
        SegmentCase<R> d;
        d.stream.qrv = in[0];
        d.csdes = 0.07;
        d.size();
        return std::vector<R>{c.dseg, d.dseg};
      },
      {{0.5, 1.0, 0.8}, {0.2, 0.9, 1.5}});
}

// The capacity factor at flooding, when given, replaces whatever fraction the correlation
// returned; the capacity ratio is its inverse. Without it the routine's fraction stands.
TEST(PackedSegmentRating, GivenCapacityFactorOverridesTheFraction) {
  UserRoutineFixture::reset(&fixed_results);
  SegmentCase<double> c;
  with_user_routine(c);
  c.rate();
  EXPECT_EQ(c.ffseg, 0.3);
  EXPECT_EQ(c.crseg, 1.0 / 0.3);
  EXPECT_EQ(c.dpseg, 100.0);
  EXPECT_EQ(c.hlseg, 0.05);

  // The velocity factor is 0.047 / 1.13097 = 0.04156; divided by 0.04 and then by the foam factor
  // 0.9 it gives a fraction of about 1.154, not the routine's 0.3. The comparisons are exact, so
  // the expected value must keep this order of divisions.
  SegmentCase<double> g;
  with_user_routine(g);
  g.csflood = 0.04;
  g.stream.foam = 0.9;
  g.rate();
  const double a = kArea * (1.2 * 1.2);
  EXPECT_EQ(g.ffseg, (0.047 / a) / 0.04 / 0.9);
  EXPECT_EQ(g.crseg, 1.0 / g.ffseg);
  EXPECT_EQ(g.csseg, 0.047 / a);
  EXPECT_EQ(g.vlseg, 2.0 / 800.0 / a);
}

TEST(PackedSegmentRating, StaticHeadOnlyForFlagOneAndAnExistingPressureDrop) {
  UserRoutineFixture::reset(&fixed_results);
  for (const std::int64_t flag : {0, 1, 2, -1}) {
    SegmentCase<double> c;
    with_user_routine(c);
    c.isthead = flag;
    c.rate();
    // The head is vapour density times gravity times height: 1.25 * 9.80665 * 0.5 = 6.13 Pa on top
    // of the routine's 100 Pa. Flags 2 and -1 count as off, so the test is for 1 and not for
    // nonzero.
    EXPECT_EQ(c.dpseg, flag == 1 ? 100.0 + 9.80665 * 1.25 * 0.5 : 100.0) << flag;
  }
  // A missing pressure drop stays missing (no routine: nothing computed).
  SegmentCase<double> m;
  m.method = 14;
  m.isthead = 1;
  m.rate();
  EXPECT_EQ(m.dpseg, kMiss);
}

// The routine returns constants, so any dependence on the five inputs comes from the kernel: the
// fraction through flow, diameter and foam, the pressure drop through the static head's density
// and height. The given flooding factor is needed for this, since without it the fraction would be
// the constant 0.3.
TEST(PackedSegmentRating, TwinOfTheKernelArithmetic) {
  UserRoutineFixture::reset(&fixed_results);
  kolm::testing::expect_twin_matches(
      [](const auto& in) {
        using R = std::decay_t<decltype(in[0])>;
        SegmentCase<R> c;
        with_user_routine(c);
        c.stream.qrv = in[0];
        c.dseg = in[1];
        c.stream.foam = in[2];
        c.stream.rhov = in[3];
        c.hseg = in[4];
        c.csflood = 0.05;
        c.isthead = 1;
        c.rate();
        return std::vector<R>{c.ffseg, c.dpseg, c.hlseg};
      },
      {{0.047, 1.2, 1.0, 1.25, 0.5}, {0.1, 0.8, 0.85, 3.0, 0.3}});
}

TEST(PackedSegmentRating, NutterRingSize228RunsTheFamilyModel) {
  SegmentCase<double> c;
  c.packing.type = 28;
  c.packing.size = 228;
  c.method = 22;
  c.rate();
  // The kernel writes the substituted method back to the caller, whereas size 227 of the same type
  // keeps 22.
  EXPECT_EQ(c.method, 11);
  SegmentCase<double> d;
  d.packing.type = 28;
  d.packing.size = 227;
  d.method = 22;
  d.rate();
  EXPECT_EQ(d.method, 22);
}

// The Koch-Glitsch model (rating method 12, sizing method 11) on material codes 1, 2 and one far
// below any material (a host's garbage), for a packing the model has no item for: the rating's
// pressure drop is missing and the sizing gives no diameter (missing), with no overflow on the way.
TEST(PackedSegmentRating, KochGlitschOnAnyMaterialCode) {
  // The smallest 64-bit integer overflows when it is negated or has anything positive subtracted
  // from it, so the material code must be compared before it is used in arithmetic.
  for (const std::int64_t ipmat : {std::int64_t{1}, std::int64_t{2}, std::numeric_limits<std::int64_t>::min()}) {
    SegmentCase<double> r;
    r.method = 12;
    r.packing.material = ipmat;
    r.rate();
    EXPECT_EQ(r.dpseg, kMiss) << ipmat;
    SegmentCase<double> s;
    s.method = 11;
    s.packing.material = ipmat;
    s.size();
    EXPECT_EQ(s.dseg, kMiss) << ipmat;
  }
}

TEST(PackedSegmentRating, VendorStatusMapping) {
  struct Case {
    std::int64_t status, fl, dp;
  };
  // Both cells start at 7 to show which ones are written: -1, -5 and -9 set the flooding code
  // alone, -10 and -11 set both to -1, -1000 sets both to -2, and 0 or 3 leaves both as they were.
  for (const Case& k : std::vector<Case>{{-5, -1, 7}, {-1, -1, 7}, {-9, -1, 7}, {-10, -1, -1}, {-11, -1, -1},
                                         {-1000, -2, -2}, {0, 7, 7}, {3, 7, 7}}) {
    std::int64_t fl = 7, dp = 7;
    kolm::packing::vendor_status_codes(k.status, fl, dp);
    EXPECT_EQ(fl, k.fl) << k.status;
    EXPECT_EQ(dp, k.dp) << k.status;
  }
  // Without an installed component the call fails with -1000: results missing, codes -2.
  SegmentCase<double> c;
  c.method = 22;
  c.packing.type = 504;
  c.rate();
  EXPECT_EQ(c.iflcode, -2);
  EXPECT_EQ(c.idpcode, -2);
  EXPECT_EQ(c.dpseg, kMiss);
  EXPECT_EQ(c.ffseg, kMiss);
  // Sizing takes its codes in and out, so -2 in place of the initial -77 proves that the failure
  // was written through.
  SegmentCase<double> s;
  s.method = 20;
  s.packing.type = 504;
  s.size();
  EXPECT_EQ(s.iflcode, -2);
  EXPECT_EQ(s.idpcode, -2);
}

// Method 13 (rating) and 12 (sizing) without area or void fraction: the message for the first
// segment of the section under an open gate, the flag set, the Eckert route.
TEST(PackedSegmentKernels, StichlmairParameterMessages) {
  struct Case {
    bool rating;
    double area, voidf;
    std::int64_t iseg, imsgate, iterno, flag_in;
    bool filed;
    std::int64_t index;
    std::string line2;
  };
  const std::string rate_area = "      AND PRESSURE DROP MODEL. VALUE IS MISSING. ECKERT";
  // Differs from the text above in its closing full stop alone. Sizing has it when the void
  // fraction is missing but not when the area is, and the comparison is exact, so the two can't be
  // merged.
  const std::string size_void = "      AND PRESSURE DROP MODEL. VALUE IS MISSING. ECKERT.";
  const std::string both = "      STICHLMAIR FLOODING AND PRESSURE DROP MODEL. VALUES ARE MISSING.";
  // The index is 4 when the area is missing, also when both are, and 5 when the void fraction
  // alone is. Gate 0 lets the message through, gate 1 in the first iteration, and gate 2 holds it
  // back.
  const std::vector<Case> cases = {
      {true, kMiss, 0.9, 1, 0, 1, 0, true, 4, rate_area},
      {true, kMiss, kMiss, 1, 0, 1, 0, true, 4, both},
      {true, 200.0, kMiss, 1, 0, 1, 0, true, 5, rate_area},
      {true, kMiss, 0.9, 2, 0, 1, 0, false, 0, ""},   // not the first segment
      {true, kMiss, 0.9, 1, 1, 1, 0, true, 4, rate_area},
      {true, kMiss, 0.9, 1, 1, 2, 0, false, 0, ""},   // gate 1 after iteration 1
      {true, kMiss, 0.9, 1, 2, 1, 0, false, 0, ""},   // gate closed
      {true, kMiss, 0.9, 1, 0, 1, 1, false, 0, ""},   // rating: flag already set
      {false, kMiss, 0.9, 1, 0, 1, 1, true, 4, rate_area},  // sizing checks again
      {false, 200.0, kMiss, 1, 0, 1, 0, true, 5, size_void},
      {false, 200.0, 0.9, 1, 0, 1, 1, false, 0, ""},  // present but flagged: Eckert, no message
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.rating << " " << k.area << " " << k.voidf << " " << k.iseg << " "
                                    << k.imsgate << " " << k.iterno << " " << k.flag_in);
    // New handles for each case, so that the records counted below belong to this call alone.
    PackingHandles h;
    SegmentCase<double> c;
    c.ctl.RESOBJ = h.res;
    c.ctl.DIAGOBJ = h.diag;
    c.ctl.ITERNO = k.iterno;
    c.packing.area = k.area;
    c.packing.void_fraction = k.voidf;
    c.iseg = k.iseg;
    c.imsgate = k.imsgate;
    c.istflag = k.flag_in;
    c.method = k.rating ? 13 : 12;
    if (k.rating) c.rate(); else c.size();
    // The flag ends at 1 even where the gate or the segment number kept the message back.
    EXPECT_EQ(c.istflag, 1);
    const auto r = h.records();
    if (!k.filed) {
      EXPECT_TRUE(r.empty());
      continue;
    }
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].source, k.rating ? "PackRT1 " : "PackSZ1 ");
    EXPECT_EQ(r[0].code, 600000006);
    EXPECT_EQ(r[0].index, k.index);
    EXPECT_EQ(r[0].cls, 2);
    EXPECT_EQ(r[0].flag, 0);
    ASSERT_EQ(r[0].lines.size(), 3u);
    EXPECT_EQ(r[0].lines[1], pad80(k.line2));
    // The section number 3 is right-aligned in a field of 12. For sizing just the text before the
    // number is checked.
    EXPECT_NE(r[0].lines[2].find(k.rating ? "\"PACK-RATE\" SECTION (           3)." : "\"PACK-SIZE\" SECTION ("),
              std::string::npos);
  }
}

TEST(PackedSegmentKernels, RobbinsWarningOncePerFlag) {
  HistoryCapture capture;
  PackingHandles h(6, 5);
  SegmentCase<double> c;
  c.ctl.DIAGOBJ = h.diag;
  c.method = 18;
  // 1.5 atm is 151987.5 Pa, so 2e5 lies above the limit and the 151987.0 used further down just
  // below it.
  c.stream.pres = 2e5;
  c.rate();
  EXPECT_EQ(c.irobflag, -1);
  c.rate();
  // Rating method 18 and sizing method 16 share irobflag: once the first call has set it to -1,
  // neither the second rating nor the sizing adds a line.
  c.method = 16;
  c.size();
  ASSERT_EQ(capture.lines().size(), 1u);
  EXPECT_EQ(capture.lines()[0].text, pad80("THE ROBBINS CORRELATION NOT VALID ABOVE ~1.5 ATM."));
  SegmentCase<double> low;
  low.ctl.DIAGOBJ = h.diag;
  low.method = 18;
  low.stream.pres = 151987.0;
  low.rate();
  EXPECT_EQ(low.irobflag, 0);
  EXPECT_EQ(capture.lines().size(), 1u);
}

// What the user routine receives in each of its 80 positions, rating and sizing.
TEST(PackedSegmentKernels, UserRoutineSeesItsEightyPositions) {
  for (const bool rating : {true, false}) {
    SCOPED_TRACE(rating ? "rating" : "sizing");
    UserRoutineFixture::reset(&fixed_results);
    SegmentCase<double> c;
    with_user_routine(c);
    c.method = rating ? 14 : 9;
    c.iseg = 2;
    // Counts that differ from each other and from the arrays' length of 4 show that positions 30
    // and 32 carry the control's own values and aren't swapped.
    c.ctl.PKUSRNI = 41;
    c.ctl.PKUSRNR = 42;
    c.ctl.PKUSRIOFF = 3;
    c.ctl.PKUSRROFF = 2;
    c.fracmax = 0.7;
    if (rating) c.rate(); else c.size();
    ASSERT_EQ(UserRoutineFixture::calls.size(), 1u);
    // The recorded arrays count from zero, so position n of the argument list is element n - 1.
    const auto& s = UserRoutineFixture::calls[0];
    const double a = kArea * (1.2 * 1.2);
    EXPECT_EQ(s.ints[0], rating ? 2 : 1);
    EXPECT_EQ(s.ints[1], 2);
    // The order isn't that of the stream record: 80 and 30, its last two values, come before the
    // liquid density here.
    const std::vector<double> reals3to16 = {101325.0, 2.0, 1.5, 0.0025, 1.2, 80.0, 30.0,
                                            800.0,    1.25, 4e-4, 1.8e-5, 0.02, 0.053, 0.047};
    for (std::size_t i = 0; i < reals3to16.size(); ++i) EXPECT_EQ(s.reals[2 + i], reals3to16[i]) << i + 3;
    // This factor needs the column area: 1.2 / 1.13097 * sqrt(1.25) is about 1.186. In sizing the
    // diameter isn't known yet, so it is missing, while the next position uses the flow itself and
    // is filled in both modes.
    EXPECT_EQ(s.reals[16], rating ? 1.2 / a * std::sqrt(1.25) : kMiss);
    EXPECT_EQ(s.reals[17], 1.2 * std::sqrt(1.25));
    EXPECT_EQ(s.reals[18], 1.0);
    EXPECT_EQ(s.ints[19], 15);
    EXPECT_EQ(s.ints[20], 114);
    EXPECT_EQ(s.ints[21], 2);
    EXPECT_EQ(s.reals[22], 170.0);
    EXPECT_EQ(s.reals[23], 0.95);
    EXPECT_EQ(s.reals[24], 205.0);
    EXPECT_EQ(s.stc, (std::array<double, 3>{1.0, 2.0, 3.0}));
    EXPECT_EQ(s.reals[26], 0.5);
    // Fraction and diameter trade roles: rating gives the diameter and leaves the fraction missing
    // for the routine to fill, while sizing gives the fraction and starts the diameter at 0.
    EXPECT_EQ(s.reals[27], rating ? kMiss : 0.7);
    EXPECT_EQ(s.reals[28], rating ? 1.2 : 0.0);
    EXPECT_EQ(s.ints[29], 41);
    // The routine gets the address inside the caller's own array and not a copy; the one-based
    // offset 3 is element 2, and offset 2 of the real array is element 1.
    EXPECT_EQ(s.address[30], c.iusr.data() + 2);
    EXPECT_EQ(s.ints[31], 42);
    EXPECT_EQ(s.address[32], c.rusr.data() + 1);
    // Pressure drop and holdup go in as missing, so a routine that doesn't write them reports no
    // result.
    EXPECT_EQ(s.reals[33], kMiss);
    EXPECT_EQ(s.reals[34], kMiss);
    for (int p = 36; p <= 80; ++p) EXPECT_EQ(s.ints[static_cast<std::size_t>(p - 1)], 0) << p;
    if (rating) {
      EXPECT_EQ(c.dpseg, 100.0);
    } else {
      EXPECT_EQ(c.dseg, 1.7);
    }
  }
}

// Offsets outside the user arrays hand over a scratch cell, never a cell beyond the array.
TEST(PackedSegmentKernels, UserArrayOffsetsOutsideTheArraysGetScratch) {
  // Valid offsets for arrays of four run from 1 to 4, so 0 and 5 are the nearest ones outside at
  // either end.
  for (const std::int64_t off : {0, -3, 5, 1000000}) {
    UserRoutineFixture::reset(&fixed_results);
    SegmentCase<double> c;
    with_user_routine(c);
    c.ctl.PKUSRIOFF = off;
    c.ctl.PKUSRROFF = off;
    c.rate();
    ASSERT_EQ(UserRoutineFixture::calls.size(), 1u);
    const auto& s = UserRoutineFixture::calls[0];
    const auto* ib = c.iusr.data();
    const auto* rb = c.rusr.data();
    EXPECT_FALSE(s.address[30] >= static_cast<const void*>(ib) && s.address[30] < static_cast<const void*>(ib + 4));
    EXPECT_FALSE(s.address[32] >= static_cast<const void*>(rb) && s.address[32] < static_cast<const void*>(rb + 4));
  }
  UserRoutineFixture::reset(&fixed_results);
  SegmentCase<double> c;
  with_user_routine(c);
  // Offset 4 is the last valid one and must still reach the real array, at element 3.
  c.ctl.PKUSRIOFF = 4;
  c.ctl.PKUSRROFF = 4;
  c.rate();
  EXPECT_EQ(UserRoutineFixture::calls[0].address[30], c.iusr.data() + 3);
  EXPECT_EQ(UserRoutineFixture::calls[0].address[32], c.rusr.data() + 3);
}

// The control's function pointer stays null here. Unlike the Stichlmair messages, this one is
// filed with the gate at 2, and its index tells rating (103) from sizing (101).
TEST(PackedSegmentKernels, NullUserRoutineFilesItsMessage) {
  for (const bool rating : {true, false}) {
    PackingHandles h;
    SegmentCase<double> c;
    c.ctl.RESOBJ = h.res;
    c.ctl.DIAGOBJ = h.diag;
    c.imsgate = 2;  // not gated
    c.method = rating ? 14 : 9;
    if (rating) c.rate(); else c.size();
    const auto r = h.records();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].source, rating ? "PackRT1 " : "PackSZ1 ");
    EXPECT_EQ(r[0].code, 800000005);
    EXPECT_EQ(r[0].index, rating ? 103 : 101);
    EXPECT_EQ(r[0].flag, 1);
    ASSERT_EQ(r[0].lines.size(), 1u);
    EXPECT_EQ(r[0].lines[0], pad80("      INTERNAL ERROR: \"DOCALL\" called with NULL function pointer"));
    if (rating) {
      EXPECT_EQ(c.dpseg, kMiss);
      EXPECT_EQ(c.ffseg, kMiss);
      EXPECT_EQ(c.crseg, kMiss);
      EXPECT_EQ(c.hlseg, kMiss);
    } else {
      EXPECT_EQ(c.dseg, kMiss);  // no diameter: missing, never 0
    }
  }
}

// A holdup the routine returns outside (0, 1e35) is missing; a fraction outside it gives no
// capacity ratio.
TEST(PackedSegmentRating, UserResultsOutsideTheirRange) {
  // The fraction -0.5 is passed on as returned, but its inverse isn't formed, so the capacity
  // ratio is missing. A holdup of exactly 0 is already outside, since the lower bound is
  // exclusive.
  UserRoutineFixture::reset([](void* const* a) {
    UserRoutineFixture::at<double>(a, 28) = -0.5;
    UserRoutineFixture::at<double>(a, 35) = 0.0;
  });
  SegmentCase<double> c;
  with_user_routine(c);
  c.rate();
  EXPECT_EQ(c.ffseg, -0.5);
  EXPECT_EQ(c.crseg, kMiss);
  EXPECT_EQ(c.hlseg, kMiss);
}

}  // namespace
