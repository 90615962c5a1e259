// The tray rating driver through QVKOLM_TRAYRT, with a scripted user rating routine (flooding
// method 5) standing in for a rating method: the driver's conversions, pass combination, maxima
// and the faults it mends.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "kolm/messages.h"
#include "numeric/real.h"
#include "support/tray_entry_cells.h"
#include "support/tray_user_scripts.h"
#include "trays/tray_history.h"

namespace {

using kolm::numeric::RMISS;
using kolm::testing::TrayRatingCells;

using kolm::testing::RatingPassScript;
auto& g_script = kolm::testing::g_rating_script;
using PassScript = RatingPassScript;

// A section of n stages rated by the scripted routine; every pass of every stage gets plain values.
TrayRatingCells user_section(std::size_t n, std::int64_t npass) {
  TrayRatingCells c = TrayRatingCells::sieve_section(n);
  c.NPASS[0] = npass;
  c.IFLMETH[0] = 5;
  c.ctl().TRUSRFN = kolm::testing::scripted_rating_routine();
  kolm::testing::plain_rating_script(n);
  return c;
}

// The panel arrays of pass p (0-based): flooding, pressure drop, backup, backup/spacing, velocity,
// ratio.
std::array<const std::vector<double>*, 6> panel(const TrayRatingCells& c, int p) {
  switch (p) {
    case 0: return {&c.FLOODA, &c.DPA, &c.DCBACKA, &c.BTSA, &c.DCVELA, &c.DCVRA};
    case 1: return {&c.FLOODB, &c.DPB, &c.DCBACKB, &c.BTSB, &c.DCVELB, &c.DCVRB};
    case 2: return {&c.FLOODC, &c.DPC, &c.DCBACKC, &c.BTSC, &c.DCVELC, &c.DCVRC};
    default: return {&c.FLOODD, &c.DPD, &c.DCBACKD, &c.BTSD, &c.DCVELD, &c.DCVRD};
  }
}

// The host's routine reads the straight height of each downcomer; a vertical one whose clearance
// lies above the tray spacing has none: it reaches the routine missing, and the call says why in
// one line (it once reached it as -37.3 mm, with " KOLM_TRAYXU: HSTRMM OUT OF RANGE" about an
// argument the host never gave).
TEST(TrayRatingDriver, AClearanceAboveTheTraySpacingIsSaidOnceForTheUserRoutine) {
  TrayRatingCells c = user_section(2, 1);
  c.DCCLR[0] = c.TSPACE[0] + 0.0373;
  const kolm::testing::TrayHistory history;
  c.ctl().DIAGOBJ = history.engctl().DIAGOBJ;
  c.call();
  std::vector<std::string> lines;
  for (const std::string& l : history.lines()) lines.push_back(l.substr(0, l.find_last_not_of(' ') + 1));
  EXPECT_EQ(lines, std::vector<std::string>{" TRAY RATING: NO STRAIGHT HEIGHT, DCCLR ABOVE TSPACE"});
  EXPECT_EQ(g_script.calls, 2);
}

TEST(TrayRatingDriver, UserResultsArriveInSiUnits) {
  TrayRatingCells c = user_section(3, 1);
  c.EFFOV[0] = 0.8;
  c.call();
  ASSERT_EQ(g_script.calls, 3);
  for (std::size_t s = 0; s < 3; ++s) {
    SCOPED_TRACE(s);
    const PassScript& u = g_script.stage[s][0];
    const double rhol = c.RHOL[s];
    EXPECT_EQ(c.FLOODA[s], u.flood / 100.0);
    EXPECT_EQ(c.DPA[s], u.dp * 0.00980665 * rhol / 0.8);
    EXPECT_EQ(c.DCBACKA[s], u.backup * 0.001);
    EXPECT_EQ(c.BTSA[s], u.bts / 100.0);
    EXPECT_EQ(c.DCVELA[s], u.dcvel * 0.00067909722);
    // What the user routine does not give stays missing, in SI units too.
    EXPECT_EQ(c.DCVRA[s], RMISS);
    EXPECT_EQ(c.DPDRY[s], RMISS);
    EXPECT_EQ(c.HLIQ[s], RMISS);
    EXPECT_EQ(c.VFLRAT[s], RMISS);
    EXPECT_EQ(c.LFLRAT[s], RMISS);
    EXPECT_EQ(c.VOLTRAY[s], RMISS);
    EXPECT_EQ(c.DPAVG[s], c.DPA[s]);
  }
  EXPECT_EQ(c.DPSEC[0], c.DPAVG[0] + c.DPAVG[1] + c.DPAVG[2]);
  EXPECT_EQ(c.FLOODMX[0], 52.0 / 100.0);
  EXPECT_EQ(c.IFLMXST[0], 3);
  EXPECT_EQ(c.WLMAX[0], 40.0 * 0.0002069887357830271);
  EXPECT_EQ(c.IWLMXST[0], 1);  // equal weir loads: the first stage keeps the maximum
  EXPECT_EQ(c.DCVELMX[0], 100.0 * 0.00067909722);
  EXPECT_EQ(c.IVELMXST[0], 1);
  EXPECT_EQ(c.BTSMX[0], 30.0 / 100.0);
  EXPECT_EQ(c.BTSBKMX[0], 200.0 * 0.001);
  EXPECT_EQ(c.IBTSMXST[0], 1);
  EXPECT_EQ(c.DCVRMX[0], RMISS);  // sieve trays
  EXPECT_GT(c.TRXRES[0], 0.0);
  EXPECT_GE(c.TRXRES[1], 1.0);
}

TEST(TrayRatingDriver, LocationCodesOfEachPass) {
  constexpr std::int64_t kStages = 3;
  const std::int64_t expected[4] = {2, -2, 2 + kStages, -2 - kStages};
  for (int p = 0; p < 4; ++p) {
    SCOPED_TRACE(p);
    TrayRatingCells c = user_section(kStages, 4);
    g_script.stage[1][static_cast<std::size_t>(p)].flood = 90.0;   // largest flooding
    g_script.stage[1][static_cast<std::size_t>(p)].wl = 95.0;      // largest weir load
    g_script.stage[1][static_cast<std::size_t>(p)].bts = 70.0;     // largest backup ratio
    g_script.stage[1][static_cast<std::size_t>(p)].dcvel = 300.0;  // largest downcomer velocity
    c.call();
    EXPECT_EQ(c.IFLMXST[0], expected[p]);
    EXPECT_EQ(c.IWLMXST[0], expected[p]);
    // Downcomer cells 3 and 4 of a four-pass tray are combined, so either pass names the cell's max.
    if (p < 2) {
      EXPECT_EQ(c.IBTSMXST[0], expected[p]);
      EXPECT_EQ(c.IVELMXST[0], expected[p]);
    } else {
      EXPECT_EQ(c.IBTSMXST[0], 2 + kStages);
    }
  }
}

TEST(TrayRatingDriver, FloodingOfLaterPassesNeedsTheMargin) {
  struct Case {
    double pass1_stage1, pass2_stage1, pass1_stage2;
    std::int64_t at;
    double max;
  };
  const Case cases[] = {
      {80.0, 80.0005, 0.0, 1, 80.0},    // pass 2 above by less than 0.001: no replacement
      {80.0, 80.002, 0.0, -1, 80.002},  // by more: replaces
      {80.0, 0.0, 80.0005, 2, 80.0005}, // pass 1 of a later stage needs no margin
      {80.0, 0.0, 80.0, 1, 80.0},       // a tie keeps the first stage
  };
  for (const Case& k : cases) {
    TrayRatingCells c = user_section(2, 2);
    for (auto& s : g_script.stage)
      for (auto& p : s) p.flood = 10.0;
    g_script.stage[0][0].flood = k.pass1_stage1;
    g_script.stage[0][1].flood = k.pass2_stage1;
    g_script.stage[1][0].flood = k.pass1_stage2;
    c.call();
    EXPECT_EQ(c.IFLMXST[0], k.at) << k.pass2_stage1 << " " << k.pass1_stage2;
    EXPECT_EQ(c.FLOODMX[0], k.max / 100.0);
  }
}

TEST(TrayRatingDriver, ThreePassesShareTheirMeans) {
  TrayRatingCells c = user_section(1, 3);
  c.call();
  const auto& u = g_script.stage[0];
  const double rhol = c.RHOL[0];
  const double dp = (u[0].dp + u[1].dp + u[2].dp) / 3.0 * 0.00980665 * rhol / 1.0;
  EXPECT_EQ(c.DPA[0], dp);
  EXPECT_EQ(c.DPB[0], dp);
  EXPECT_EQ(c.DPC[0], dp);
  EXPECT_EQ(c.DCBACKA[0], u[0].backup * 0.001);  // the side downcomer keeps its own
  EXPECT_EQ(c.DCBACKB[0], (u[1].backup + u[2].backup) / 2.0 * 0.001);
  EXPECT_EQ(c.DCBACKC[0], c.DCBACKB[0]);
  EXPECT_EQ(c.BTSC[0], (u[1].bts + u[2].bts) / 2.0 / 100.0);
  EXPECT_EQ(c.DCVELC[0], (u[1].dcvel + u[2].dcvel) / 2.0 * 0.00067909722);
  // Flooding is never combined.
  EXPECT_EQ(c.FLOODB[0], u[1].flood / 100.0);
  EXPECT_EQ(c.FLOODC[0], u[2].flood / 100.0);
  EXPECT_EQ(c.FLOODD[0], RMISS);  // panels beyond the passes are not written
  // The missing off-centre position comes back balanced, in metres.
  EXPECT_GT(c.OFCWALL[0], 0.2);
  EXPECT_LT(c.OFCWALL[0], 0.9);
}

TEST(TrayRatingDriver, TwoPassPanelsShowTheOtherDowncomer) {
  TrayRatingCells c = user_section(1, 2);
  // Equal backup ratios in both downcomers: pass 2's panel is compared first and keeps the max.
  g_script.stage[0][0].bts = 45.0;
  g_script.stage[0][1].bts = 45.0;
  c.call();
  const auto& u = g_script.stage[0];
  EXPECT_EQ(c.FLOODA[0], u[0].flood / 100.0);
  EXPECT_EQ(c.DPA[0], u[0].dp * 0.00980665 * c.RHOL[0] / 1.0);
  EXPECT_EQ(c.DCBACKA[0], u[1].backup * 0.001);
  EXPECT_EQ(c.DCBACKB[0], u[0].backup * 0.001);
  EXPECT_EQ(c.DCVELA[0], u[1].dcvel * 0.00067909722);
  EXPECT_EQ(c.DCVELB[0], u[0].dcvel * 0.00067909722);
  EXPECT_EQ(c.IBTSMXST[0], -1);
  EXPECT_EQ(c.BTSBKMX[0], u[0].backup * 0.001);  // pass 2's panel shows downcomer 1
}

TEST(TrayRatingDriver, StaticHeadJoinsTheStageDrops) {
  TrayRatingCells plain = user_section(2, 1);
  plain.call();
  TrayRatingCells head = user_section(2, 1);
  head.ctl().STATHEAD = 1;
  head.call();
  for (std::size_t s = 0; s < 2; ++s) {
    EXPECT_EQ(head.DPA[s], plain.DPA[s]);
    EXPECT_EQ(head.DPAVG[s], plain.DPAVG[s] + 9.80665 * head.TSPACE[0] * head.RHOV[s]);
  }
  EXPECT_EQ(head.DPSEC[0], head.DPAVG[0] + head.DPAVG[1]);
}

TEST(TrayRatingDriver, CallModeOneLeavesTheVolumesAlone) {
  TrayRatingCells c = user_section(2, 1);
  c.ctl().CALLMODE = 1;
  c.VOLTRAY.assign(2, -3.0);
  c.VOLDC.assign(2, -3.0);
  c.HFROTH.assign(2, -3.0);
  c.call();
  EXPECT_EQ(c.VOLTRAY, std::vector<double>(2, -3.0));
  EXPECT_EQ(c.VOLDC, std::vector<double>(2, -3.0));
  EXPECT_EQ(c.HFROTH, std::vector<double>(2, -3.0));
  EXPECT_EQ(c.FLOODA[0], g_script.stage[0][0].flood / 100.0);
  std::int64_t ierr = 0;
  DELETE_DIAGOBJECT_F(&c.ctl().DIAGOBJ, &ierr);
  DELETE_RESULTSOBJECT_F(&c.ctl().RESOBJ, &ierr);
}

// No stage asked for (an empty range, unlike stages that could not be rated): the maxima stay 0.
TEST(TrayRatingDriver, NoStageLeavesTheMaximaAtZero) {
  TrayRatingCells c = user_section(3, 2);
  c.ISTART[0] = 3;
  c.IEND[0] = 2;
  c.call();
  EXPECT_EQ(g_script.calls, 0);
  EXPECT_EQ(c.FLOODMX[0], 0.0);
  EXPECT_EQ(c.DPSEC[0], 0.0);
  EXPECT_EQ(c.BTSMX[0], 0.0);
  EXPECT_EQ(c.DCVELMX[0], 0.0);
  EXPECT_EQ(c.DCVRMX[0], RMISS);
  EXPECT_EQ(c.WLMAX[0], 0.0);
  EXPECT_EQ(c.IFLMXST[0], 0);
  EXPECT_EQ(c.IVELMXST[0], 0);
  EXPECT_EQ(c.IBTSMXST[0], kolm::numeric::IMISS);  // written only when a maximum is found
  EXPECT_EQ(c.IWLMXST[0], kolm::numeric::IMISS);
  EXPECT_EQ(c.TRXRES, (std::vector<double>{0.0, 0.0}));
  EXPECT_EQ(c.FLOODA, std::vector<double>(3, RMISS));
  // The defaults still land in the caller's layout.
  EXPECT_EQ(c.HWEIR[0], 0.0508);
  EXPECT_EQ(c.OFCWALL[0], RMISS);
}

// ---- faults, each after a call that leaves other values behind ----------------------------------

// A maximum or a section drop over stages none of which was rated is missing, with its location
// (0 would read as a section that neither floods nor drops).
TEST(TrayRatingDriverFaults, AStageRatedByNoMethodReportsNothing) {
  TrayRatingCells c = user_section(2, 2);
  c.call();  // values everywhere
  ASSERT_LT(c.FLOODA[1], RMISS);
  c.IFLMETH[0] = 6;  // no rating method for sieve trays
  c.call();
  for (int p = 0; p < 2; ++p)
    for (const auto* v : panel(c, p)) EXPECT_EQ(*v, std::vector<double>(2, RMISS)) << p;
  EXPECT_EQ(c.DPAVG, std::vector<double>(2, RMISS));
  EXPECT_EQ(c.DPSEC[0], RMISS);
  EXPECT_EQ(c.FLOODMX[0], RMISS);
  EXPECT_EQ(c.BTSMX[0], RMISS);
  EXPECT_EQ(c.BTSBKMX[0], RMISS);
  EXPECT_EQ(c.DCVELMX[0], RMISS);
  EXPECT_EQ(c.WLMAX[0], RMISS);
  EXPECT_EQ(c.IFLMXST[0], kolm::numeric::IMISS);
  EXPECT_EQ(c.IVELMXST[0], kolm::numeric::IMISS);
  EXPECT_EQ(c.IBTSMXST[0], kolm::numeric::IMISS);
  EXPECT_EQ(c.IWLMXST[0], kolm::numeric::IMISS);
  // The system limit does not depend on the rating method.
  EXPECT_GT(c.TRXRES[0], 0.0);
  EXPECT_LT(c.TRXRES[0], RMISS);
}

TEST(TrayRatingDriverFaults, NoUserRoutineGivesMissingResultsNotTheLastOnes) {
  TrayRatingCells c = user_section(2, 1);
  c.call();
  ASSERT_EQ(g_script.calls, 2);
  c.ctl().TRUSRFN = 0;
  c.call();
  EXPECT_EQ(g_script.calls, 2);
  for (const auto* v : panel(c, 0)) EXPECT_EQ(*v, std::vector<double>(2, RMISS));
  EXPECT_EQ(c.WLMAX[0], RMISS);
  EXPECT_EQ(c.FLOODMX[0], RMISS);
}

TEST(TrayRatingDriverFaults, MissingCellsStayOutOfMeansMaximaAndSums) {
  TrayRatingCells c = user_section(2, 2);
  c.call();
  // Stage 2 leaves pass 2's pressure drop and downcomer 1's results out, with large values beside.
  g_script.stage[1][1].dp = RMISS;
  g_script.stage[1][0].backup = RMISS;
  g_script.stage[1][0].bts = RMISS;
  g_script.stage[1][0].dcvel = RMISS;
  c.call();
  EXPECT_EQ(c.DPB[1], RMISS);
  EXPECT_LT(c.DPA[1], RMISS);
  EXPECT_EQ(c.DPAVG[1], RMISS);
  EXPECT_EQ(c.DPSEC[0], c.DPAVG[0]);
  EXPECT_EQ(c.DCBACKB[1], RMISS);  // pass 2 shows downcomer 1
  EXPECT_EQ(c.BTSB[1], RMISS);
  EXPECT_EQ(c.DCVELB[1], RMISS);
  EXPECT_EQ(c.BTSMX[0], 31.0 / 100.0);  // downcomer 2's ratio of either stage
  EXPECT_EQ(c.IBTSMXST[0], 1);
  EXPECT_EQ(c.DCVELMX[0], 101.0 * 0.00067909722);
}

// A diameter without a value (missing, below 0 or not a number) rates no stage, and every result of
// the stages is formed from it: each section maximum compares them as the marker, above any value,
// so that it is missing and names the first stage of the section (in pass 1; the downcomers of a
// two-pass tray are compared from pass 2), as the largest system-limit ratio does (its stage was
// 1e35 and the others 99999999, while a ratio formed from a vapour flow missing at every stage named
// the first stage). A diameter of 0 is one the host gave, not rated for its own value: no maximum.
// Each stage's line names the diameter missing where the host gave none (1e35 or more), out of
// range where it gave one no stage can be rated at.
TEST(TrayRatingDriverFaults, ADiameterWithoutAValueGovernsAtTheFirstStage) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  for (const bool twin : {false, true}) {
    for (const double d : {RMISS, 1e300, inf, -1.0, nan, -inf, 0.0}) {
      SCOPED_TRACE(testing::Message() << "DIAM " << d << (twin ? ", derivative entry" : ""));
      kolm::testing::TrayHistory history;
      TrayRatingCells c = TrayRatingCells::sieve_section(3);
      c.NPASS[0] = 2;
      c.ISTART[0] = 2;
      c.DIAM[0] = d;
      c.ctl().DIAGOBJ = history.engctl().DIAGOBJ;
      twin ? c.call_twin(1) : c.call();
      const bool formed = d != 0.0;
      const std::int64_t none = kolm::numeric::IMISS;
      EXPECT_EQ(c.IFLMXST[0], formed ? 2 : none);
      EXPECT_EQ(c.IWLMXST[0], formed ? 2 : none);
      EXPECT_EQ(c.IVELMXST[0], formed ? -2 : none);
      EXPECT_EQ(c.IBTSMXST[0], formed ? -2 : none);
      EXPECT_EQ(c.TRXRES, (std::vector<double>{RMISS, formed ? 2.0 : RMISS}));
      for (const double x : {c.FLOODMX[0], c.DPSEC[0], c.BTSMX[0], c.BTSBKMX[0], c.DCVELMX[0], c.WLMAX[0]})
        EXPECT_EQ(x, RMISS);
      const std::string condition = d >= RMISS ? " MISSING" : " OUT OF RANGE";
      EXPECT_EQ(history.lines(),
                (std::vector<std::string>{
                    kolm::testing::TrayHistory::padded(" TRAY RATING: STAGE     2 NOT RATED, DIAM" + condition),
                    kolm::testing::TrayHistory::padded(" TRAY RATING: STAGE     3 NOT RATED, DIAM" + condition)}));
    }
  }
  TrayRatingCells c = TrayRatingCells::sieve_section(3);
  c.QVAP.assign(3, RMISS);
  c.call();
  EXPECT_EQ(c.TRXRES, (std::vector<double>{RMISS, 1.0}));
}

TEST(TrayRatingDriverFaults, PassesOrStagesOutsideTheirRangeRateNoStage) {
  struct Case {
    std::int64_t npass, first, last;
  };
  const Case cases[] = {{5, 1, 2}, {0, 1, 2}, {1, 1, 3}, {1, 0, 2}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.npass) + " " + std::to_string(k.first) + " " + std::to_string(k.last));
    kolm::testing::TrayHistory history;
    TrayRatingCells c = user_section(2, 1);
    c.call();
    c.NPASS[0] = k.npass;
    c.ISTART[0] = k.first;
    c.IEND[0] = k.last;
    c.ctl().DIAGOBJ = history.engctl().DIAGOBJ;
    const std::vector<double> before = c.FLOODA;
    g_script.calls = 0;
    c.call();
    EXPECT_EQ(g_script.calls, 0);
    // (a stage range outside the column writes no stage; a pass count outside 1 to 4 leaves the
    // stages of the section without results)
    EXPECT_EQ(c.FLOODA, k.npass == 1 ? before : std::vector<double>(2, RMISS));
    EXPECT_EQ(c.FLOODMX[0], RMISS);
    EXPECT_EQ(c.DPSEC[0], RMISS);
    EXPECT_EQ(c.TRXRES, (std::vector<double>{RMISS, RMISS}));
    ASSERT_EQ(history.lines().size(), 1u);
    EXPECT_NE(history.lines()[0].find("NO STAGE RATED"), std::string::npos) << history.lines()[0];
  }
}

}  // namespace
