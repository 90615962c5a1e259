/*
 * Checks how packing methods are chosen for a packing type, a vendor and the caller's requests. A
 * table of cases runs through the by-reference entry, which gives a pressure drop method, a
 * flooding method and two flags of -1 or 0. A second test covers types that leave the caller's
 * methods in place, and a third the by-value front, where a set flag is 1. The last test reads the
 * default fraction of maximum capacity by type and vendor.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "kolm/packing_defaults.h"
#include "packing/method_defaults.h"

namespace {

// Passed as a request, this value means that none was made, so the type and vendor decide.
constexpr int64_t kMiss = 99999999;

struct MethodCase {
  int64_t kind, type, vendor, reqDP, reqFlood, option;
  int64_t dp, flood;  // expected
  int64_t flagA, flagB;
};

// Type defaults, requests and flags through the by-reference entry (flags -1 / 0).
TEST(PackMethod, TypeDefaultsRequestsAndFlags) {
  // A request for one method also moves the other. Generic type 15 gives 10/1 unasked, 13/12 when
  // drop method 13 is requested and 16/14 when 16 is. A drop request of 5 is not honoured there
  // and the pair stays 10/1, while requests of 2 and 12 together are taken as they stand. The
  // option matters for some types only: 504 gives 22/20 with 0 and 11/10 with 1.
  const MethodCase cases[] = {
      // generic random packing (PALL, GENERIC) and the requests on it
      {2, 15, 6, kMiss, kMiss, 0, 10, 1, -1, 0},
      {2, 15, 6, 13, kMiss, 0, 13, 12, 0, -1},
      {2, 15, 6, 16, kMiss, 0, 16, 14, -1, 0},
      {2, 15, 6, 5, kMiss, 0, 10, 1, -1, 0},
      {2, 15, 6, 2, 12, 0, 2, 12, -1, 0},
      {2, 15, 6, kMiss, 3, 0, 10, 1, -1, 0},   // flooding request neither 1, 12, >= 14 nor F0
      {2, 15, 6, kMiss, 14, 0, 10, 14, -1, 0},
      // RASCHIG and SULZER vendors keep their defaults, but 14 is honoured by anyone
      {2, 15, 9, 13, kMiss, 0, 15, 13, 0, 0},
      {2, 15, 9, 14, kMiss, 0, 14, 9, 0, 0},
      {2, 504, 8, 1, 1, 0, 22, 20, 0, 0},
      // random packings by vendor
      {2, 15, 3, kMiss, kMiss, 0, 4, 4, -1, 0},
      {2, 15, 4, kMiss, kMiss, 0, 3, 1, -1, 0},
      {2, 15, 7, kMiss, kMiss, 0, 12, 11, 0, 0},
      {2, 2, 7, kMiss, kMiss, 0, 16, 14, -1, 0},
      {2, 2, 6, kMiss, kMiss, 0, 10, 1, -1, 0},
      {2, 34, 9, kMiss, kMiss, 0, 15, 13, 0, 0},
      {2, 34, 6, kMiss, kMiss, 0, 19, 17, 0, 0},
      {2, 28, 6, kMiss, kMiss, 1, 11, 10, 0, 0},
      {2, 28, 6, kMiss, kMiss, 0, 22, 20, 0, 0},
      {2, 9, 6, kMiss, kMiss, 0, 5, 5, -1, 0},
      {2, 38, 8, kMiss, kMiss, 0, 22, 20, 0, 0},
      // structured ranges
      {2, 504, 8, kMiss, kMiss, 0, 22, 20, 0, 0},
      {2, 504, 8, kMiss, kMiss, 1, 11, 10, 0, 0},
      {2, 512, 8, kMiss, kMiss, 0, 11, 10, 0, 0},
      {2, 150, 6, kMiss, kMiss, 0, 6, 6, 0, 0},
      {2, 200, 6, kMiss, kMiss, 0, 7, 7, 0, 0},
      {2, 201, 6, kMiss, kMiss, 0, 19, 17, 0, 0},
      {2, 300, 6, kMiss, kMiss, 0, 9, 8, 0, 0},
      {2, 607, 6, kMiss, kMiss, 0, 5, 5, -1, 0},
      {2, 705, 7, kMiss, kMiss, 0, 16, 14, -1, 0},
      {2, 701, 7, kMiss, kMiss, 0, 12, 11, 0, 0},
      {2, 802, 9, kMiss, kMiss, 0, 15, 13, 0, 0},
      {2, 906, 8, kMiss, kMiss, 1, 11, 10, 0, 0},
      {2, 904, 6, kMiss, kMiss, 0, 15, 13, 0, 0},
      {2, 908, 6, kMiss, kMiss, 0, 21, 19, -1, 0},
      {2, 910, 6, kMiss, kMiss, 0, 22, 20, 0, 0},
      // sizing flags look at the flooding method too
      {1, 15, 6, kMiss, kMiss, 0, 10, 1, -1, 0},
      {1, 15, 6, 13, kMiss, 0, 13, 12, 0, -1},
      {1, 31, 6, kMiss, kMiss, 0, 19, 17, 0, 0},
      {1, 15, 6, 19, kMiss, 0, 19, 17, 0, 0},
      {1, 15, 6, 20, kMiss, 0, 20, 18, 0, 0},
      {1, 15, 6, 19, 15, 0, 19, 15, -1, 0},
  };
  for (const MethodCase& c : cases) {
    // The start values occur in no expected result, so an output the call fails to write shows up
    // as a mismatch.
    int64_t dp = -7, fl = -7, a = 5, b = 5;
    // The two flags come before the option, which is the last argument. All are int64_t pointers,
    // so a swapped pair would still compile.
    KOLM_PACKMETH(&c.kind, &c.type, &c.vendor, &c.reqDP, &c.reqFlood, &dp, &fl, &a, &b, &c.option);
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " type " << c.type << " vendor " << c.vendor << " req "
                                    << c.reqDP << "/" << c.reqFlood << " option " << c.option);
    EXPECT_EQ(dp, c.dp);
    EXPECT_EQ(fl, c.flood);
    EXPECT_EQ(a, c.flagA);
    EXPECT_EQ(b, c.flagB);
  }
}

TEST(PackMethod, TypesWithoutDefaultKeepTheCallersCells) {
  for (int64_t type : {900, 950, 12000}) {
    const int64_t kind = 2, vendor = 6, req = kMiss, option = 0;
    // The cells start at 3/1, a pair for which the table also expects a first flag of -1. That
    // flag starts at 0, so the check proves it was written.
    int64_t dp = 3, fl = 1, a = 0, b = 0;
    KOLM_PACKMETH(&kind, &type, &vendor, &req, &req, &dp, &fl, &a, &b, &option);
    EXPECT_EQ(dp, 3);
    EXPECT_EQ(fl, 1);
    EXPECT_EQ(a, -1);  // flags follow the methods found in the cells
  }
}

TEST(PackMethod, ByValueFrontGivesOneAndZero) {
  int64_t dp = 0, fl = 0, a = 0, b = 0;
  kolm_packmeth_c(1, 15, 6, 13, kMiss, &dp, &fl, &a, &b, 0);
  EXPECT_EQ(dp, 13);
  EXPECT_EQ(fl, 12);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
  // The same cells are reused without a reset: the first flag must go from 0 to 1 and the second
  // from 1 to 0, which shows that zeros are written too.
  kolm_packmeth_c(2, 15, 6, kMiss, kMiss, &dp, &fl, &a, &b, 0);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
}

TEST(PackingMethodDefaults, FractionalApproachToMaximumCapacity) {
  struct Case {
    int64_t type, vendor;
    double frac;
  };
  // Types 905 and 901 share vendor 2 but differ in result, 1.0 against 0.62, so the type alone can
  // change the answer.
  for (const Case& c : {Case{100, 9, 1.0}, Case{802, 1, 1.0}, Case{905, 2, 1.0}, Case{901, 2, 0.62}}) {
    double f = 0.0;
    ::KOLM_FRACAPPTOMAXCAPDEF(&c.type, &c.vendor, &f);
    EXPECT_EQ(f, c.frac) << c.type << " " << c.vendor;
  }
}

}  // namespace
