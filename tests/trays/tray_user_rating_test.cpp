// KOLM_TRAYXU: the user rating of one tray through the exported entry.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "channel/engctl.h"
#include "kolm/platform.h"
#include "kolm/tray_rating.h"
#include "numeric/real.h"
#include "support/history_capture.h"

namespace {

using kolm::numeric::IMISS;
using kolm::numeric::RMISS;

std::array<void*, 80> g_args{};
int g_calls = 0;

#define ARGS10(d) \
  void *a##d##0, void *a##d##1, void *a##d##2, void *a##d##3, void *a##d##4, void *a##d##5, void *a##d##6, \
      void *a##d##7, void *a##d##8, void *a##d##9
#define NAMES10(d) a##d##0, a##d##1, a##d##2, a##d##3, a##d##4, a##d##5, a##d##6, a##d##7, a##d##8, a##d##9
void recording_routine(ARGS10(0), ARGS10(1), ARGS10(2), ARGS10(3), ARGS10(4), ARGS10(5), ARGS10(6), ARGS10(7)) {
  ++g_calls;
  g_args = {NAMES10(0), NAMES10(1), NAMES10(2), NAMES10(3), NAMES10(4), NAMES10(5), NAMES10(6), NAMES10(7)};
  static_cast<double*>(a14)[0] = 77.0;  // flooding of pass 1
  auto* ret = static_cast<double*>(a23);
  ret[0] = 55.0;   // pressure drop of pass 1
  ret[17] = 12.0;  // weir load of pass 2
}

// One three-pass tray, 2.4 m, in the cells of KOLM_TRAYXU.
struct Tray {
  std::int64_t mode = 2, stage = 3, npass = 3, itray = 2, niusr = 4, nrusr = 4;
  double wl = 20.0, wv = 25.0, ql = 20.0 / 480.0, qv = 25.0 / 36.0, rhol = 480.0, rhov = 36.0, sigma = 0.005;
  double fp = 0.4, qr = 0.2, foam = 1.0, tspace = 0.6, diam = 2.4, passcell = 0.0, pres = 17e5, wml = 48.0;
  double wmv = 46.0, visl = 9e-5, visv = 9e-6, lload_a = 0.01, lload = 0.05;
  std::array<double, 4> flood{}, hweir = {0.05, 0.05, 0.05, 0.05}, dctopw = {0.24, 0.2, 0.0, 0.0};
  std::array<double, 4> dcbotw = {0.24, 0.2, 0.0, 0.0}, dctopa{}, dcbota{}, dcclr = {0.04, 0.04, 0.04, 0.04};
  std::array<double, 4> dcstrh = {0.56, 0.56, 0.56, 0.56};
  std::array<std::int64_t, 4> ncaps = {IMISS, IMISS, IMISS, IMISS}, nrows = {IMISS, IMISS, IMISS, IMISS};
  std::array<std::int64_t, 4> nvalv = {IMISS, IMISS, IMISS, IMISS};
  std::array<double, 60> geo{};
  std::array<std::int64_t, 8> iusr{};
  std::array<double, 8> rusr{};
  double ofcwall = RMISS, holed = 0.0127, holear = 0.1, deckt = 0.0026416, capd = 0.0762, capsp = 0.02;
  double skirt = 0.0254, effov = 0.7, dmm = 2400.0, acol = 2.4 * 2.4 / 1.27323955, vdens = 100.0, zero = 0.0;
  std::array<double, 4> wtopmm = {240.0, 200.0, 0.0, 0.0}, wbotmm = {240.0, 200.0, 0.0, 0.0};
  std::array<double, 4> hstrmm = {560.0, 560.0, 560.0, 560.0}, hwmm = {50.0, 50.0, 50.0, 50.0};
  std::array<double, 4> clrmm = {40.0, 40.0, 40.0, 40.0};
  std::array<double, 4> dp{}, dcvel{}, dcb{}, bts{}, wload{};
  kolm::channel::ENGCTL ctl{};

  void call() {
    KOLM_TRAYXU(&mode, &stage, &wl, &wv, &ql, &qv, &rhol, &rhov, &sigma, &fp, &qr, &foam, &npass, &tspace, flood.data(),
                &diam, &passcell, geo.data(), &niusr, iusr.data(), &nrusr, rusr.data(), &pres, &wml, &wmv, &visl, &visv,
                &lload_a, &lload, &itray, hweir.data(), dctopw.data(), dcbotw.data(), dctopa.data(), dcbota.data(),
                dcclr.data(), dcstrh.data(), ncaps.data(), nrows.data(), &ofcwall, &holed, &holear, &deckt, &capd,
                &capsp, &skirt, &effov, wtopmm.data(), wbotmm.data(), hstrmm.data(), hwmm.data(), clrmm.data(), &dmm,
                &acol, &zero, &zero, &zero, dp.data(), dcvel.data(), dcb.data(), bts.data(), wload.data(),
                nvalv.data(), &vdens, &ctl);
  }
};

TEST(TrayUserRating, RoutineReceivesItsEightyArgumentsAndTheGeometry) {
  Tray t;
  t.ctl.TRUSRFN = reinterpret_cast<std::int64_t>(&recording_routine);
  t.ctl.TRUSRNI = 4;
  t.ctl.TRUSRNR = 4;
  t.ctl.TRUSRIOFF = 3;
  t.ctl.TRUSRROFF = 2;
  g_calls = 0;
  t.call();
  ASSERT_EQ(g_calls, 1);
  const void* own[18] = {&t.mode, &t.stage, &t.wl, &t.wv, &t.ql, &t.qv, &t.rhol, &t.rhov, &t.sigma,
                         &t.fp, &t.qr, &t.foam, &t.npass, &t.tspace, t.flood.data(), &t.diam, &t.passcell, t.geo.data()};
  for (std::size_t i = 0; i < 18; ++i) EXPECT_EQ(g_args[i], own[i]) << i;
  EXPECT_EQ(g_args[18], &t.ctl.TRUSRNI);
  EXPECT_EQ(g_args[19], t.iusr.data() + 2);
  EXPECT_EQ(g_args[20], &t.ctl.TRUSRNR);
  EXPECT_EQ(g_args[21], t.rusr.data() + 1);
  const void* tail[8] = {&t.pres, &t.wml, &t.wmv, &t.visl, &t.visv, &t.lload_a, &t.lload, &t.itray};
  for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(g_args[24 + i], tail[i]) << 24 + i;
  for (std::size_t i = 32; i < 80; ++i) EXPECT_EQ(*static_cast<double*>(g_args[i]), 0.0) << i;

  // The return block reaches arguments 58 to 62; what the routine leaves is missing.
  EXPECT_EQ(t.flood, (std::array<double, 4>{77.0, RMISS, RMISS, RMISS}));
  EXPECT_EQ(t.dp, (std::array<double, 4>{55.0, RMISS, RMISS, RMISS}));
  EXPECT_EQ(t.wload, (std::array<double, 4>{RMISS, 12.0, RMISS, RMISS}));
  EXPECT_EQ(t.dcb, (std::array<double, 4>{RMISS, RMISS, RMISS, RMISS}));

  // The geometry record: inputs in metres, pass geometry results converted.
  EXPECT_EQ(t.geo[0], 0.05);
  EXPECT_EQ(t.geo[8], 0.24);
  EXPECT_EQ(t.geo[16], t.dctopa[0]);
  EXPECT_GT(t.dctopa[0], 0.0);
  EXPECT_GT(t.geo[4], 1.0);  // outlet weir length of pass 1, m
  EXPECT_EQ(t.geo[44], static_cast<double>(IMISS));
  EXPECT_EQ(t.geo[52], t.ofcwall);
  EXPECT_EQ(t.geo[53], t.holed);
  EXPECT_EQ(t.geo[59], t.effov);
  // A missing off-centre position of a three-pass tray comes back balanced (mm).
  EXPECT_GT(t.ofcwall, 240.0);
  EXPECT_LT(t.ofcwall, 1200.0);
}

// Offsets into the user arrays: below 1 read as 1; beyond the array's count (NIUSR, NRUSR), even
// absurdly far, the routine gets a cell outside the arrays rather than an address past them.
TEST(TrayUserRating, UserArrayOffsetsStayWithinTheArrays) {
  struct Case {
    std::int64_t ioff, roff;
    std::ptrdiff_t iat, rat;  // -1: not within the array
  };
  for (const Case& c : {Case{0, -7, 0, 0}, Case{4, 5, 3, -1}, Case{5, 4, -1, 3},
                        Case{std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min(), -1, 0}}) {
    Tray t;
    t.ctl.TRUSRFN = reinterpret_cast<std::int64_t>(&recording_routine);
    t.ctl.TRUSRIOFF = c.ioff;
    t.ctl.TRUSRROFF = c.roff;
    t.call();
    const auto* ip = static_cast<const std::int64_t*>(g_args[19]);
    const auto* rp = static_cast<const double*>(g_args[21]);
    const auto within = [](const auto* p, const auto& a) {
      for (std::size_t k = 0; k < a.size(); ++k)
        if (p == a.data() + k) return static_cast<std::ptrdiff_t>(k);
      return std::ptrdiff_t{-1};
    };
    EXPECT_EQ(within(ip, t.iusr), c.iat) << c.ioff;
    EXPECT_EQ(within(rp, t.rusr), c.rat) << c.roff;
  }
}

TEST(TrayUserRating, WithoutARoutineEveryResultIsMissing) {
  Tray t;
  t.ctl.TRUSRFN = reinterpret_cast<std::int64_t>(&recording_routine);
  t.call();  // a routine leaves values behind
  t.ctl.TRUSRFN = 0;
  t.call();
  for (const auto* a : {&t.flood, &t.dp, &t.dcvel, &t.dcb, &t.bts, &t.wload})
    EXPECT_EQ(*a, (std::array<double, 4>{RMISS, RMISS, RMISS, RMISS}));
}

// The geometry record and the downcomer areas are formed from the layout alone: the diameter in mm,
// the downcomer widths the pass count reads and the off-centre position. Without a diameter
// (missing, or refused below 0 or not a number, with one line naming it) every weir length,
// downcomer area, flow path, mean width and active area of the tray's passes is missing, and so is
// the balanced position; once the weir length of pass 1 was 9.8e15 m and its downcomer areas 0
// (0.2354 m2 with the diameter). None of those words is below 0: an off-centre downcomer placed at
// the wall once gave flow paths of -0.24 m and active areas below 0 in the record; such a word,
// left 1e35 where the diameter and widths have values, is named by one line.
TEST(TrayUserRating, GeometryIsFormedFromTheLayoutAlone) {
  Tray given;
  given.call();
  EXPECT_NEAR(given.dctopa[0], 0.235442, 1e-6);
  // Record cells of the layout: weir lengths, areas, flow paths, mean widths, active areas.
  const auto layout_cell = [](std::size_t k) { return (k >= 4 && k < 8) || (k >= 16 && k < 24) || (k >= 32 && k < 44); };
  for (const double d : {RMISS, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
    SCOPED_TRACE(d);
    Tray t;
    t.dmm = d;
    kolm::testing::HistoryCapture history;
    t.call();
    for (std::size_t p = 0; p < 3; ++p) {
      EXPECT_EQ(t.dctopa[p], RMISS) << p;
      EXPECT_EQ(t.dcbota[p], RMISS) << p;
    }
    for (std::size_t k = 0; k < t.geo.size(); ++k) {
      if (layout_cell(k) && k % 4 < 3) {
        EXPECT_EQ(t.geo[k], RMISS) << k;
      } else if (k != 52) {
        EXPECT_EQ(t.geo[k], given.geo[k]) << k;  // the inputs the record repeats
      }
    }
    EXPECT_EQ(t.geo[52], RMISS);
    EXPECT_EQ(t.ofcwall, RMISS);
    const std::vector<std::string> lines = [&] {
      std::vector<std::string> v;
      for (const auto& l : history.lines()) v.push_back(l.text.substr(0, l.text.find_last_not_of(' ') + 1));
      return v;
    }();
    EXPECT_EQ(lines, d == RMISS ? std::vector<std::string>{}
                                : std::vector<std::string>{" KOLM_TRAYXU: DIAMMM OUT OF RANGE"});
  }
  // Where the diameter and the widths have values, the first layout word left 1e35 is named (they
  // came back 1e35 without a line): an off-centre downcomer at the wall leaves the side pass no flow
  // path, a column of 0 mm no position to balance.
  Tray wall;
  wall.ofcwall = 0.0;
  kolm::testing::HistoryCapture history;
  wall.call();
  EXPECT_EQ(wall.geo[32], RMISS);  // the side pass has no flow path
  for (std::size_t k = 0; k < wall.geo.size(); ++k) {
    if (layout_cell(k)) {
      EXPECT_GE(wall.geo[k], 0.0) << k;
    }
  }
  Tray none;
  none.dmm = 0.0;
  none.call();
  EXPECT_EQ(none.ofcwall, RMISS);
  std::vector<std::string> lines;
  for (const auto& l : history.lines()) lines.push_back(l.text.substr(0, l.text.find_last_not_of(' ') + 1));
  EXPECT_EQ(lines,
            (std::vector<std::string>{" KOLM_TRAYXU: TRAYXUGEO BELOW ZERO", " KOLM_TRAYXU: OFCWALL WITHOUT A VALUE"}));
}

// A record input the class table refuses (a length, a ratio or an efficiency below 0 or not a
// number, -inf; a cap diameter of 0) is the missing one in the record the user routine receives
// and in every word handed back, with one line naming it: a weir height of -1 m once stood as -1 in
// the record where a missing one is 1e35.
TEST(TrayUserRating, ARefusedRecordInputIsTheMissingOne) {
  struct Input {
    const char* name;
    double* (*cell)(Tray&, std::size_t);
    std::size_t cells;
  };
  const Input inputs[] = {
      {"HWEIR", [](Tray& t, std::size_t k) { return &t.hweir[k]; }, 4},
      {"DCTOPW", [](Tray& t, std::size_t k) { return &t.dctopw[k]; }, 4},
      {"DCBOTW", [](Tray& t, std::size_t k) { return &t.dcbotw[k]; }, 4},
      {"DCCLR", [](Tray& t, std::size_t k) { return &t.dcclr[k]; }, 4},
      {"DCSTRH", [](Tray& t, std::size_t k) { return &t.dcstrh[k]; }, 4},
      {"HOLED", [](Tray& t, std::size_t) { return &t.holed; }, 1},
      {"HOLEAR", [](Tray& t, std::size_t) { return &t.holear; }, 1},
      {"DECKT", [](Tray& t, std::size_t) { return &t.deckt; }, 1},
      {"CAPD", [](Tray& t, std::size_t) { return &t.capd; }, 1},
      {"CAPSP", [](Tray& t, std::size_t) { return &t.capsp; }, 1},
      {"SKIRT", [](Tray& t, std::size_t) { return &t.skirt; }, 1},
      {"EFFOV", [](Tray& t, std::size_t) { return &t.effov; }, 1},
  };
  // Every word the call hands back (no user routine: its results are missing).
  const auto words = [](const Tray& t) {
    std::vector<double> w(t.geo.begin(), t.geo.end());
    for (const auto* a : {&t.dctopa, &t.dcbota, &t.flood, &t.dp, &t.dcvel, &t.dcb, &t.bts, &t.wload})
      w.insert(w.end(), a->begin(), a->end());
    w.push_back(t.ofcwall);
    return w;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  for (const Input& in : inputs) {
    for (std::size_t k = 0; k < in.cells; ++k) {
      Tray missing;
      *in.cell(missing, k) = RMISS;
      missing.call();
      std::vector<double> refused_values = {-1.0, nan, -inf};
      if (std::string(in.name) == "CAPD") refused_values.push_back(0.0);
      for (const double v : refused_values) {
        SCOPED_TRACE(testing::Message() << in.name << "[" << k << "] at " << v);
        Tray refused;
        *in.cell(refused, k) = v;
        kolm::testing::HistoryCapture history;
        refused.call();
        const std::vector<double> got = words(refused), want = words(missing);
        for (std::size_t i = 0; i < got.size(); ++i)
          EXPECT_EQ(std::bit_cast<std::uint64_t>(got[i]), std::bit_cast<std::uint64_t>(want[i])) << "word " << i;
        ASSERT_EQ(history.lines().size(), 1u);
        const std::string line = history.lines()[0].text;
        EXPECT_EQ(line.substr(0, line.find_last_not_of(' ') + 1), std::string(" KOLM_TRAYXU: ") + in.name + " OUT OF RANGE");
      }
    }
  }
}

// An input the user routine receives by reference that the class table refuses reaches it as a
// missing one does: a cell holding the marker, the host's own cell left as it was handed.
double g_received[3] = {};  // the liquid density, the surface tension and the pressure
void reading_routine(ARGS10(0), ARGS10(1), ARGS10(2), ARGS10(3), ARGS10(4), ARGS10(5), ARGS10(6), ARGS10(7)) {
  g_args = {NAMES10(0), NAMES10(1), NAMES10(2), NAMES10(3), NAMES10(4), NAMES10(5), NAMES10(6), NAMES10(7)};
  const std::size_t at[3] = {6, 8, 24};
  for (std::size_t i = 0; i < 3; ++i) g_received[i] = *static_cast<const double*>(g_args[at[i]]);
}

TEST(TrayUserRating, ARefusedInputReachesTheRoutineAsTheMissingOne) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  Tray t;
  t.ctl.TRUSRFN = reinterpret_cast<std::int64_t>(&reading_routine);
  t.call();
  EXPECT_EQ(g_received[0], 480.0);
  EXPECT_EQ(g_received[1], 0.005);
  EXPECT_EQ(g_received[2], 17e5);
  // (a liquid density of 0 has no meaning; the surface tension and pressure the routine alone reads
  // are its own at any sign, but not as no number or -inf)
  t.rhol = 0.0;
  t.sigma = nan;
  t.pres = -std::numeric_limits<double>::infinity();
  kolm::testing::HistoryCapture history;
  t.call();
  EXPECT_EQ(g_received[0], RMISS);
  EXPECT_EQ(g_received[1], RMISS);
  EXPECT_EQ(g_received[2], RMISS);
  EXPECT_EQ(t.rhol, 0.0);
  EXPECT_TRUE(std::isnan(t.sigma));
  std::vector<std::string> lines;
  for (const auto& l : history.lines()) lines.push_back(l.text.substr(0, l.text.find_last_not_of(' ') + 1));
  EXPECT_EQ(lines, (std::vector<std::string>{" KOLM_TRAYXU: RHOL OUT OF RANGE", " KOLM_TRAYXU: SIGMA OUT OF RANGE",
                                             " KOLM_TRAYXU: PRES OUT OF RANGE"}));
  t.sigma = -0.01;
  t.call();
  EXPECT_EQ(g_received[1], -0.01);
}

}  // namespace
