#include "trays/kister_haas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "numeric/real.h"
#include "trays/flooding_twin_check.h"
#include "trays/tray_history.h"

namespace {

namespace kt = kolm::trays;
using kolm::testing::TrayHistory;

// Rating inputs inside every validity range.
struct Rating {
  double ql = 0.01, qv = 3.0, lw_mm = 1200.0, rhol = 700.0, rhov = 5.0, sigma = 20.0, visl = 0.0003, sf = 1.0,
         ts_mm = 610.0, af = 0.1, anet = 2.5, dhole = 0.0127;
  double pct = 0.0, ratio = 0.0, csb = 0.0;
  std::int64_t aux = 9, status = 9;
  kolm::channel::ENGCTL e{};
  void run(std::int64_t nsect = 1, std::int64_t nstage = 5) {
    kt::KHFLOOD<double>(ql, qv, lw_mm, rhol, rhov, sigma, visl, 0.0, 0.0, sf, pct, ts_mm, af, anet, dhole, ratio, csb,
                        aux, status, nsect, nstage, e);
  }
};

std::vector<std::string> range_message(const std::string& text, const std::string& where) {
  return {TrayHistory::padded(""), TrayHistory::padded(""), TrayHistory::padded("      " + text),
          TrayHistory::padded(where)};
}

TEST(KisterHaasRating, ChecksInOrderWithTheirMessages) {
  TrayHistory cap;
  struct Case {
    void (*set)(Rating&);
    std::int64_t status;
    const char* text;  // nullptr: no message
  };
  const Case cases[] = {
      {[](Rating&) {}, 0, nullptr},
      {[](Rating& r) { r.qv = 10.0; }, -1, "*** KISTER VGAS LIMITS VIOLATED."},
      {[](Rating& r) { r.qv = 10.0, r.rhol = 1500.0; }, -1, "*** KISTER VGAS LIMITS VIOLATED."},
      {[](Rating& r) { r.ql = 0.001; }, -2, "*** KISTER LLOAD LIMITS VIOLATED."},
      {[](Rating& r) { r.rhov = 200.0, r.rhol = 1500.0; }, -3, "*** KISTER RHOV LIMITS VIOLATED."},
      {[](Rating& r) { r.rhol = 300.0; }, -4, "*** KISTER RHOL LIMITS VIOLATED."},
      {[](Rating& r) { r.sigma = 90.0; }, -5, "*** KISTER SIGMA LIMITS VIOLATED."},
      {[](Rating& r) { r.ts_mm = 300.0; }, -6, "*** KISTER TSPC LIMITS VIOLATED."},
      {[](Rating& r) { r.af = 0.25, r.visl = 0.01; }, -8, nullptr},
      {[](Rating& r) { r.visl = 0.01; }, -9, "*** KISTER MUL LIMITS VIOLATED."},
      // Bounds are inclusive.
      {[](Rating& r) { r.rhov = 160.1845, r.rhol = 1201.384, r.ts_mm = 914.4, r.af = 0.06, r.visl = 0.00005; }, 0,
       nullptr},
      {[](Rating& r) { r.sigma = 5.0, r.ts_mm = 355.6, r.af = 0.2, r.visl = 0.002; }, 0, nullptr},
  };
  Rating ref;
  ref.run();
  for (const Case& c : cases) {
    cap.clear();
    Rating r;
    r.e = cap.engctl();
    c.set(r);
    r.run(1, 5);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.aux, 0);
    EXPECT_TRUE(std::isfinite(r.pct));  // computed whatever the checks say
    if (c.text == nullptr) {
      EXPECT_TRUE(cap.lines().empty()) << c.status;
    } else {
      EXPECT_EQ(cap.lines(), range_message(c.text, " SECTION  1   STAGE  5 ***"));
      EXPECT_EQ(cap.units().front(), TrayHistory::kUnit);
    }
  }
  // The hole-area failure changes nothing but the status: the results are those of the inputs.
  Rating wide;
  wide.af = 0.25;
  wide.run();
  EXPECT_NE(wide.csb, ref.csb);
}

TEST(KisterHaasRating, CorrelationValues) {
  Rating r;
  r.run();
  const double v = 3.0 / 2.5, ll = 30.0, dh = 12.7;
  const double hct = 0.497 * std::pow(0.1, -0.791) * std::pow(dh, 0.833) /
                     (1.0 + 0.013 * std::pow(ll, -0.59) * std::pow(0.1, -1.79)) *
                     std::pow(996.348 / 700.0, 0.5 * (1.0 - 0.000909449 * dh / 0.1));
  const double csb = 0.0277 * std::pow(dh * dh * 20.0 / 700.0, 0.125) * std::pow(5.0 / 700.0, 0.1) *
                     std::sqrt(610.0 / hct);
  EXPECT_NEAR(r.csb, csb, 1e-15);
  EXPECT_NEAR(r.pct, 100.0 * v * std::sqrt(5.0 / 695.0) / csb, 1e-12);
  EXPECT_NEAR(r.ratio * r.pct, 100.0, 1e-12);
  // Surface tension above 25 mN/m enters as 25.
  Rating a, b;
  a.sigma = 25.0;
  b.sigma = 60.0;
  a.run();
  b.run();
  EXPECT_EQ(a.csb, b.csb);
}

TEST(KisterHaasRating, TensionCapReachedCarriesNoDerivative) {
  kolm::numeric::set_active_directions(1);
  for (double sigma : {25.0, 24.9}) {
    kolm::numeric::Dual s(sigma), pct, ratio, csb;
    s.d[0] = 1.0;
    std::int64_t aux = 0, st = 0;
    const auto c = [](double v) { return kolm::numeric::Dual(v); };
    kt::KHFLOOD<kolm::numeric::Dual>(c(0.01), c(3.0), c(1200.0), c(700.0), c(5.0), s, c(0.0003), c(0.0), c(0.0),
                                     c(1.0), pct, c(610.0), c(0.1), c(2.5), 0.0127, ratio, csb, aux, st, 1, 1,
                                     kolm::channel::ENGCTL{});
    if (sigma == 25.0) {
      EXPECT_EQ(csb.d[0], 0.0);
    } else {
      EXPECT_NEAR(csb.d[0], 0.125 * csb.v / sigma, 1e-12);
    }
  }
  kolm::numeric::set_active_directions(0);
}

struct Sizing {
  double ql = 0.01, qv = 3.0, rhol = 700.0, rhov = 5.0, sigma = 0.02, visl = 0.0003, sf = 1.0, capf = 0.8, ts = 0.61,
         dcmin = 0.1, af = 0.1;
  std::int64_t npass = 1;
  double lw = -1.0, adc = -1.0, aact = -1.0, diam = -1.0;
  std::int64_t status = 9, conv = 9;
  kolm::channel::ENGCTL e{};
  void run() {
    kt::KHSIZE<double>(0.0, 0.0, ql, qv, rhol, rhov, sigma, visl, sf, capf, ts, npass, dcmin, lw, af, adc, aact, diam,
                       2, 7, status, conv, e);
  }
};

TEST(KisterHaasSizing, SizedColumnRatesAtTheDesignFraction) {
  for (std::int64_t np : {1, 2, 4}) {
    for (double dcmin : {0.02, 0.15}) {
      Sizing s;
      s.npass = np;
      s.dcmin = dcmin;
      s.run();
      EXPECT_EQ(s.status, 0);
      EXPECT_EQ(s.conv, 0);
      const double at = 3.141592653589793 * s.diam * s.diam / 4.0;
      EXPECT_NEAR(s.aact + 2.0 * s.adc * np, at, 1e-12 * at);
      if (dcmin == 0.15) {
        EXPECT_NEAR(s.adc * np / at, 0.15, 1e-12);
      }
      // Rating one pass of the sized tray with 9.525 mm holes gives the design fraction of flood.
      Rating r;
      r.ql = s.ql / np;
      r.qv = s.qv / np;
      r.lw_mm = s.lw * 1000.0;
      r.anet = (at - s.adc * np) / np;
      r.dhole = 0.009525;
      r.ts_mm = s.ts * 1000.0;
      r.run();
      EXPECT_NEAR(r.pct, 80.0, 1e-3) << np << " passes, dcmin " << dcmin;
    }
  }
}

TEST(KisterHaasSizing, DowncomerAreaAtTheDesignVelocity) {
  // Without a least downcomer fraction the downcomer takes the liquid at the design velocity
  // min(250, 41 sqrt(d), 7.5 sqrt(TSin d)) x SF gpm/ft2, d the density difference in lb/ft3.
  struct Case {
    double rhol, ts, sf;
  };
  const Case cases[] = {
      {700.0, 0.9, 1.0},   // 250 governs
      {500.0, 0.9, 1.0},   // 41 sqrt(d)
      {700.0, 0.45, 1.0},  // 7.5 sqrt(TSin d)
      {500.0, 0.9, 0.8},   // the system factor scales the design velocity once
  };
  for (const Case& c : cases) {
    Sizing s;
    s.rhol = c.rhol;
    s.ts = c.ts;
    s.sf = c.sf;
    s.dcmin = 0.0;
    s.run();
    EXPECT_EQ(s.status, 0);
    const double d = 62.428 * (c.rhol - s.rhov) / 1000.0, tsin = 1000.0 * c.ts / 25.4;
    const double vdc =
        std::min({250.0, 41.0 * std::sqrt(d), 7.5 * std::sqrt(tsin * d)}) * c.sf / 7.4805195 / 60.0 * 0.3048;
    EXPECT_NEAR(s.adc, s.ql / vdc, 1e-13 * s.adc) << c.rhol << " " << c.ts << " " << c.sf;
  }
}

TEST(KisterHaasSizing, NoPassWarningWhenTheDowncomerMeetsItsDesignVelocity) {
  // The downcomer area is sized at the design velocity (or larger), so its velocity never
  // exceeds it; at modest weir loads no stage gets the pass warning.
  TrayHistory cap;
  for (int i = 0; i < 60; ++i) {
    Sizing s;
    s.e = cap.engctl();
    s.ql = 0.003 + 0.0011 * i;
    s.dcmin = 0.0;
    s.run();
    EXPECT_EQ(s.conv, 0);
  }
  EXPECT_TRUE(cap.lines().empty()) << cap.lines().size() / 3 << " warnings";

  // A weir load above 2.23547 m3/s per m of weir gets it; the results stand.
  Sizing big;
  big.e = cap.engctl();
  big.ql = 40.0;
  big.run();
  EXPECT_EQ(big.conv, 0);
  EXPECT_GT(big.ql / big.lw, 2.23547);
  EXPECT_EQ(cap.lines(), (std::vector<std::string>{TrayHistory::padded(""), TrayHistory::padded(""),
                                                   TrayHistory::padded("      ***MORVO SUGGESTS ANOTHER TRAY PASS.***")}));
}

TEST(KisterHaasSizing, ChecksPassesAndNonConvergence) {
  TrayHistory cap;
  Sizing s;
  s.e = cap.engctl();
  s.rhov = 0.3;
  s.sigma = 0.001;
  s.run();
  EXPECT_EQ(s.status, -3);
  const std::vector<std::string> lines = cap.lines();
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 4),
            range_message("*** KISTER RHOV LIMITS VIOLATED.", " SECTION  2   STAGE  7 ***"));

  // A pass count outside 1 to 4 is refused: outputs untouched.
  Sizing p;
  p.npass = 5;
  p.run();
  EXPECT_EQ(p.conv, -1);
  EXPECT_EQ(p.diam, -1.0);
  EXPECT_EQ(p.lw, -1.0);

  // A hole area without a value (formed from a missing input) leaves the clear-liquid height none
  // to converge to: the diameter and the geometry have none either, and nothing is said of
  // iterations (the range check, which reads it as the marker, says the hole area is out of range:
  // no message).
  cap.clear();
  Sizing n;
  n.e = cap.engctl();
  n.af = std::nan("");
  n.run();
  EXPECT_EQ(n.conv, 0);
  EXPECT_TRUE(std::isnan(n.diam));
  EXPECT_TRUE(std::isnan(n.lw));
  EXPECT_TRUE(std::isnan(n.adc));
  EXPECT_TRUE(std::isnan(n.aact));
  EXPECT_EQ(n.status, kolm::trays::kKhHoleArea);
  EXPECT_TRUE(cap.lines().empty());
}

TEST(KisterHaasTwins, GenericCheck) {
  using kolm::testing::expect_twin;
  const kolm::channel::ENGCTL e{};
  for (double sigma : {20.0, 30.0}) {
    expect_twin(
        [&e](const auto& in, auto& out) {
          using R = std::decay_t<decltype(in[0])>;
          std::int64_t aux = 0, st = 0;
          kt::KHFLOOD<R>(in[0], in[1], in[2], in[3], in[4], in[5], R(0.0003), R(0.0), R(0.0), in[6], out[0], in[7],
                         in[8], in[9], 0.0127, out[1], out[2], aux, st, 1, 1, e);
        },
        {0.01, 3.0, 1200.0, 700.0, 5.0, sigma, 0.9, 610.0, 0.1, 2.5}, 3, 1e-6);
  }
  for (double dcmin : {0.02, 0.15}) {
    for (std::int64_t np : {1, 3}) {
      expect_twin(
          [&e, dcmin, np](const auto& in, auto& out) {
            using R = std::decay_t<decltype(in[0])>;
            std::int64_t st = 0, conv = 0;
            kt::KHSIZE<R>(R(0.0), R(0.0), in[0], in[1], in[2], in[3], in[4], 0.0003, in[5], in[6], in[7], np, dcmin,
                          out[0], in[8], out[1], out[2], out[3], 1, 1, st, conv, e);
          },
          {0.01, 3.0, 700.0, 5.0, 0.02, 0.9, 0.8, 0.61, 0.1}, 4, 1e-4);
    }
  }
}

}  // namespace
