/*
 * Exercises bubble-cap rating at three levels: the slot residual CAPSLOTRES and its root search
 * CAPSLOT, the drop of one pass in DPCAP, and the whole tray in CAPRT. The helpers build fixed
 * passes and decks that single tests then alter. Expected values come from formulas written out
 * here, or from calling a lower level directly and comparing it with what the higher one returned.
 * Cap and row counts go in and out by reference, so a call may fill in missing counts that the
 * next call reads as given. The twin checks run the same entries on a generic number type.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "numeric/real.h"
#include "trays/flooding_twin_check.h"
#include "trays/sieve_cap_fixtures.h"
#include "trays/sieve_cap_methods.h"
#include "trays/tray_history.h"

namespace {

using kolm::numeric::Dual;
using kolm::numeric::IMISS;
namespace kt = kolm::trays;

// One pass of a 1 m bubble-cap tray with 100 mm caps.
template <class R = double>
kt::CapPass<R> cap_pass() {
  // Lengths are in mm, among them the diameter, weir, mean width and flow path. With the 100 mm
  // offset that dpcap passes, the pass runs from 100 mm to 900 mm across the 1000 mm tray.
  kt::CapPass<R> p;
  p.vap = 1.2;
  p.liq = 3.0;
  p.rhov = 3.0;
  p.rhol = 700.0;
  p.diam = 1000.0;
  p.hweir = 50.0;
  p.weir_len = 700.0;
  p.mean_width = 900.0;
  p.flow_path = 800.0;
  p.active = 0.55;
  p.aer_factor = 1.0;
  p.dry_factor = 1.0;
  return p;
}

// The counts sit beside the drop because DPCAP may overwrite them; a test reads here what the
// layout mode left in them.
struct CapResult {
  kt::CapDrop<double> drop;
  std::int64_t ncaps, nrows;
};

// Spacing goes in as 25.0 mm but the cap diameter as 0.1 m, so the two must not be given in the
// same unit. The counts are copied into the result first, and DPCAP works on those copies.
CapResult dpcap(std::int64_t mode, std::int64_t ncaps, std::int64_t nrows, std::int64_t iskirt = 2,
                const kt::CapPass<double>& p = cap_pass(), std::int64_t method = 1) {
  CapResult r{{}, ncaps, nrows};
  kolm::channel::ENGCTL e{};
  kt::DPCAP(method, 2, iskirt, mode, r.ncaps, r.nrows, 25.0, 0.1, 100.0, p, r.drop, e);
  return r;
}

// Caps of a layout counted afresh: rows every 0.866 (spacing + cap diameter) from the far end of
// the flow path, none before the start of the pass.
std::int64_t count_caps(std::int64_t nrows, double d, double l, double offset, double dc, double spc) {
  // Row 1 lies at x = 900 mm for the 1 m tray: the chord is 2 sqrt(100 * 900) = 600 mm, and (600 -
  // 100) / 125 cuts to 4 caps. Row 8 lies at 142.2 mm and row 9 would lie at 34.0 mm, before the
  // offset of 100 mm, so the count stops there however many rows are asked for.
  const double pitch = spc + dc;
  std::int64_t n = 0;
  for (std::int64_t j = 1; j <= nrows; ++j) {
    const double x = offset + l - static_cast<double>(j - 1) * 0.8660254037844386 * pitch;
    if (x < offset) break;
    n += static_cast<std::int64_t>((2.0 * std::sqrt((d - x) * x) - dc) / pitch);
  }
  return n;
}

TEST(CapPassDrop, LayoutModes) {
  // 1000 mm tray, 100 mm caps at 25 mm spacing: rows every 108.25 mm over an 800 mm flow path.
  const std::int64_t rows = static_cast<std::int64_t>((800.0 - 100.0) / (0.8660254037844386 * 125.0)) + 1;
  // 700 / 108.25 = 6.47, cut to 6, and one more for the row at the far end.
  EXPECT_EQ(rows, 7);
  const std::int64_t caps7 = count_caps(7, 1000.0, 800.0, 100.0, 100.0, 25.0);
  // The seven rows hold 4 + 5 + 6 + 7 + 7 + 6 + 6 caps.
  EXPECT_EQ(caps7, 41);
  struct Case {
    std::int64_t mode, ncaps_in, nrows_in, ncaps, nrows;
  };
  // The counts going in differ from the layout's own (30 caps against 41, 5 rows against 7), so a
  // mode that recounted a given value, or kept one it should replace, would show.
  const Case cases[] = {
      {1, 30, 5, 30, 5},                // both given: kept
      {2, IMISS, 7, caps7, 7},          // caps from the given rows
      {3, 30, IMISS, 30, rows},         // rows from the flow path, caps kept
      {4, IMISS, IMISS, caps7, rows},   // both from the layout
      {0, IMISS, IMISS, caps7, rows},   // any other mode as 4
      // Given rows that run past the start of the pass count only the rows on the pass.
      {2, IMISS, 20, count_caps(20, 1000.0, 800.0, 100.0, 100.0, 25.0), 20},
  };
  for (const Case& c : cases) {
    const CapResult r = dpcap(c.mode, c.ncaps_in, c.nrows_in);
    EXPECT_EQ(r.ncaps, c.ncaps) << "mode " << c.mode;
    EXPECT_EQ(r.nrows, c.nrows) << "mode " << c.mode;
  }
  // Only the eighth row adds to the 41 caps, with 4. The row count handed back still stays at the
  // 20 given, so it may exceed the rows that were counted.
  EXPECT_EQ(count_caps(20, 1000.0, 800.0, 100.0, 100.0, 25.0), 45);
}

TEST(CapPassDrop, GradientCrestAndDryDrop) {
  const CapResult r = dpcap(1, 40, 7);
  // The gradient per row is the root of the residual that CAPSLOT solves on its own.
  double grad = 0.0;
  kt::CapSlotWork<double> w;
  kt::CapSlotResult<double> res;
  kolm::channel::ENGCTL e{};
  // CAPSLOT takes no cap or row count: it yields a gradient for one row, in inches. DPCAP
  // multiplies that by its 7 rows and by 25.4 to give mm. The comparison is exact, so both paths
  // must do the same arithmetic.
  kt::CAPSLOT(2, 25.0, 0.1, cap_pass(), grad, w, res, e);
  EXPECT_GT(grad, 0.0);
  EXPECT_EQ(r.drop.hhg, 7.0 * grad * 25.4);
  EXPECT_EQ(r.drop.how, 25.4 * res.how);
  double at_root = 0.0;
  // The work struct still holds the coefficients CAPSLOT ended with, so the residual can be
  // evaluated again at the root. The root is approximate, hence the wide tolerance. This call also
  // fills the result struct that the crest check below reads.
  kt::CAPSLOTRES(grad, at_root, w, res);
  EXPECT_NEAR(at_root, 0.0, 1e-4);
  // Crest: 0.48 (single precision) Fw (L/12)^(2/3) in.
  EXPECT_NEAR(res.how, 0.47999998927116394 * w.fw * std::pow(w.load / 12.0, 2.0 / 3.0), 1e-15);

  // Dry drop of 4 in caps: slot and annulus terms with the single-precision table.
  const kt::CapPass<double> p = cap_pass();
  const double r14 = static_cast<double>(1.33f);
  const double k2 = r14 * (6.793902 * std::pow(r14, 4) - 41.25968 * std::pow(r14, 3) + 98.51235 * r14 * r14 -
                           114.7328 * r14 + 64.07477) -
                    12.72853;
  const double qv = p.vap / p.rhov;
  const double vr = qv / (static_cast<double>(8.12f) * 0.00064516 * 40.0);
  const double ua = 3.28084 * qv / (static_cast<double>(4.8f) * 0.00064516 * 40.0);
  // The exponents are 0.2, 0.8 and 0.4 in single precision, widened to double. Plain double 0.8
  // would shift the second power by about 4e-8 of its value, far outside the 1e-12 tolerance.
  const double hd = 3.73 * std::pow(p.rhov / (p.rhol - p.rhov), 0.20000000298023224) *
                        std::pow(25.4 * 1.25, 0.800000011920929) * std::pow(vr, 0.4000000059604645) +
                    25.4 * k2 * ua * ua * p.rhov / p.rhol;
  EXPECT_NEAR(r.drop.hd, hd, 1e-12 * hd);
  EXPECT_NEAR(r.drop.slot_ratio, static_cast<double>(4.8f) * 0.00064516 * 40.0 / p.active, 1e-15);
  EXPECT_NEAR(r.drop.dpt, r.drop.hd + r.drop.hlp, 1e-12 * r.drop.dpt);
}

// Codes other than 1, 2 and 3 rate exactly as 2. The three valid codes must give three different
// drops, otherwise the equality with code 2 would prove nothing.
TEST(CapPassDrop, SkirtCodes) {
  const double s2 = dpcap(1, 40, 7, 2).drop.dpt;
  for (std::int64_t code : {0, 4, -1, 99}) EXPECT_EQ(dpcap(1, 40, 7, code).drop.dpt, s2) << code;
  EXPECT_NE(dpcap(1, 40, 7, 1).drop.dpt, s2);
  EXPECT_NE(dpcap(1, 40, 7, 3).drop.dpt, s2);
  EXPECT_NE(dpcap(1, 40, 7, 1).drop.dpt, dpcap(1, 40, 7, 3).drop.dpt);
}

// With no gradient the residual comes down to -load / cf, here -20 / 1.1 = -18.18. It is negative,
// which gives a root search its sign at the lower end. The result starts at 1.0, so a call that
// wrote nothing would fail.
TEST(CapSlotResidual, AtTheLowerBracketEnd) {
  kt::CapSlotWork<double> w;
  w.load = 20.0;
  w.hw_in = 2.0;
  w.skirt = 1.0;
  w.spc_ratio = 0.25;
  w.cf = 1.1;
  w.z = 1.3;
  w.fw = 1.02;
  kt::CapSlotResult<double> r;
  double res = 1.0;
  kt::CAPSLOTRES(0.0, res, w, r);
  EXPECT_EQ(res, -20.0 / 1.1);
  EXPECT_EQ(r.cf, 1.1);
  EXPECT_EQ(r.z, 1.3);
  EXPECT_EQ(r.fw, 1.02);
  EXPECT_NEAR(r.how, 0.47999998927116394 * 1.02 * std::pow(20.0 / 12.0, 2.0 / 3.0), 1e-15);
  // The derivative at x = 0 has no infinite square-root term.
  kolm::testing::ActiveDirections dirs(1);
  // Seeding d[0] with 1 makes x the variable of differentiation. The exact comparison with 0 below
  // fails for an infinite slope and for a NaN alike.
  Dual x(0.0);
  x.d[0] = 1.0;
  kt::CapSlotWork<Dual> wd;
  wd.load = 20.0;
  wd.hw_in = 2.0;
  wd.skirt = 1.0;
  wd.spc_ratio = 0.25;
  wd.cf = 1.1;
  wd.z = 1.3;
  wd.fw = 1.02;
  kt::CapSlotResult<Dual> rd;
  Dual resd;
  kt::CAPSLOTRES(x, resd, wd, rd);
  EXPECT_EQ(resd.d[0], 0.0);
}

TEST(CapPassDrop, MessagesAboveLevelSeven) {
  kolm::testing::TrayHistory h;
  CapResult r{{}, 40, 7};
  // Mode 1 keeps the 40 caps and 7 rows, so the second call rates the same case and differs only
  // in its print level.
  kt::DPCAP(1, 2, 2, 1, r.ncaps, r.nrows, 25.0, 0.1, 100.0, cap_pass(), r.drop, h.engctl(7));
  EXPECT_TRUE(h.lines().empty());
  kt::DPCAP(1, 2, 2, 1, r.ncaps, r.nrows, 25.0, 0.1, 100.0, cap_pass(), r.drop, h.engctl(8));
  const auto lines = h.lines();
  EXPECT_EQ(lines.size(), 78u);
  ASSERT_GE(lines.size(), 29u);
  EXPECT_EQ(lines[28].substr(0, 33), "            2         2         1");
}

TEST(CapSlot, GenericTwinCheck) {
  // The values in the list are matched to in[0], in[1] and so on by position, and the number after
  // the list equals the count of outputs; change them together. The x of 0.3 keeps clear of the
  // special case at 0, which has its own test.
  kolm::testing::expect_twin(
      [](const auto& in, auto& out) {
        using R = std::decay_t<decltype(in[0])>;
        kt::CapSlotWork<R> w;
        w.load = in[1];
        w.hw_in = in[2];
        w.skirt = 1.0;
        w.spc_ratio = 0.25;
        w.cf = in[3];
        w.z = in[4];
        w.fw = in[5];
        kt::CapSlotResult<R> r;
        R res;
        kt::CAPSLOTRES(in[0], res, w, r);
        out = {res, r.how};
      },
      {0.3, 20.0, 2.0, 1.1, 1.3, 1.02}, 2);
  kolm::testing::expect_twin(
      [](const auto& in, auto& out) {
        using R = std::decay_t<decltype(in[0])>;
        kt::CapPass<R> p = cap_pass<R>();
        p.vap = in[0];
        p.liq = in[1];
        p.rhov = in[2];
        p.rhol = in[3];
        p.diam = in[4];
        p.hweir = in[5];
        p.weir_len = in[6];
        R grad;
        kt::CapSlotWork<R> w;
        kt::CapSlotResult<R> r;
        kolm::channel::ENGCTL e{};
        kt::CAPSLOT(1, 25.0, 0.1, p, grad, w, r, e);
        out = {grad, r.how, w.cf, w.z, w.fw};
      },
      {1.2, 3.0, 3.0, 700.0, 1000.0, 50.0, 700.0}, 5, 1e-4);
}

TEST(CapPassDrop, GenericTwinCheck) {
  kolm::testing::expect_twin(
      [](const auto& in, auto& out) {
        using R = std::decay_t<decltype(in[0])>;
        kt::CapPass<R> p = cap_pass<R>();
        p.vap = in[0];
        p.liq = in[1];
        p.rhov = in[2];
        p.rhol = in[3];
        p.diam = in[4];
        p.hweir = in[5];
        p.weir_len = in[6];
        p.active = in[7];
        p.aer_factor = in[8];
        // The counts are plain integers without derivatives. Mode 1 holds them fixed; a layout
        // counted from the diameter would jump by whole caps as the input moves.
        std::int64_t ncaps = 40, nrows = 7;
        kt::CapDrop<R> d;
        kolm::channel::ENGCTL e{};
        kt::DPCAP(1, 2, 2, 1, ncaps, nrows, 25.0, 0.1, 100.0, p, d, e);
        out = {d.dpt, d.hd, d.hlp, d.hhg, d.how, d.slot_ratio};
      },
      {1.2, 3.0, 3.0, 700.0, 1000.0, 50.0, 700.0, 0.55, 1.1}, 6, 1e-4);
}

// ---- the tray ---------------------------------------------------------------------------------

template <class R = double>
kolm::testing::RatingTray<R> cap_tray(std::int64_t npass) {
  return kolm::testing::rating_tray<R>(npass);
}

template <class R = double>
kt::CapDeck<R> cap_deck() {
  // Here the spacing is in metres (0.025), while DPCAP takes it in mm (25.0). The counts start as
  // missing, so the first CAPRT call lays out the caps and stores the counts in this struct.
  kt::CapDeck<R> c;
  c.icap = 2;
  c.iskirt = 2;
  c.ncaps.fill(IMISS);
  c.nrows.fill(IMISS);
  c.spacing = 0.025;
  c.diameter = 0.1;
  c.wtop = {250.0, 250.0, 250.0};
  c.wbot = {250.0, 250.0, 250.0};
  return c;
}

TEST(CapTray, DowncomerPairingAndVolumes) {
  for (std::int64_t np : {1, 2, 3, 4}) {
    SCOPED_TRACE(np);
    const kolm::testing::RatingTray<double> t = cap_tray(np);
    kt::CapDeck<double> caps = cap_deck();
    kt::TrayRating<double> out;
    kolm::channel::ENGCTL e{};
    kt::CAPRT(1, caps, t.tray, t.g, out, e);
    // Liquid pass p of downcomer k and pressure-drop pass d.
    for (int k = 0; k < np; ++k) {
      const int p = kolm::testing::kDowncomerPartner[np][k];
      // With two passes the pressure drop is taken from the opposite pass: downcomer 0 uses pass 1
      // and downcomer 1 uses pass 0. Otherwise the index is the downcomer's own.
      const int d = np == 2 ? 1 - k : k;
      // Backup of downcomer k against a direct backup with the partner's cells.
      kt::CapPass<double> pass = cap_pass();
      pass.vap = t.g.vap_pass[p];
      pass.liq = t.g.liq_pass[p];
      pass.diam = t.tray.diam;
      pass.hweir = t.g.hweir_out[p];
      pass.weir_len = t.g.weir_len[p];
      pass.mean_width = t.g.mean_width[p];
      pass.flow_path = t.g.flow_path[p];
      pass.active = t.g.active[p];
      kt::CapDrop<double> drop;
      std::int64_t nc = caps.ncaps[p], nr = caps.nrows[p];
      // Mode 1 with the counts CAPRT has just written back, so no layout is done and the offset
      // can be 0.
      kt::DPCAP(1, 2, 2, 1, nc, nr, 25.0, 0.1, 0.0, pass, drop, e);
      EXPECT_EQ(drop.dpt, out.dp_total[p]);
      // Three indices meet here: liquid, weir, gradient and crest come from pass p, the areas from
      // downcomer k, and the total drop from pass d. Mixing them up would still compile and give
      // plausible numbers.
      kt::CapBackupInput<double> b{t.g.liq_pass[p], t.tray.rhol, t.tray.tspace, t.g.hweir_out[p], t.g.clear_area[k], t.g.dc_top[k],
                                   out.dp_total[d], drop.hhg,  drop.how};
      kt::DowncomerBackup<double> r;
      kt::DBACAP(b, r, e);
      EXPECT_EQ(out.backup[k], r.dcb) << "downcomer " << k;
      EXPECT_EQ(out.dc_velocity[k], r.vd) << "downcomer " << k;
    }
    double s = 0.0;
    for (int k = 0; k < std::min<std::int64_t>(np, 3); ++k) s += t.g.dc_top[k] * out.backup[k];
    if (np == 4) s += t.g.dc_top[2] * out.backup[2];  // the off-centre downcomer twice, the fourth never
    // The 0.001 turns the backup from mm into m. As the sum is 1000 times the volume, a tolerance
    // of 1e-15 of the sum is 1e-12 of the volume.
    EXPECT_NEAR(out.vol_dc, 0.001 * s, 1e-15 * s);
    // The layout is written back: a second call with the counts given rates the same.
    kt::TrayRating<double> again;
    kt::CAPRT(1, caps, t.tray, t.g, again, e);
    EXPECT_EQ(again.dp_total, out.dp_total);
    EXPECT_EQ(again.backup, out.backup);
  }
  // Two passes: downcomer 1 takes the pressure drop of pass 2.
  const kolm::testing::RatingTray<double> t = cap_tray(2);
  kt::CapDeck<double> caps = cap_deck();
  kt::TrayRating<double> out;
  kolm::channel::ENGCTL e{};
  kt::CAPRT(1, caps, t.tray, t.g, out, e);
  // If both passes had the same drop, the loop above could not tell the crossed pairing from a
  // straight one.
  EXPECT_NE(out.dp_total[0], out.dp_total[1]);
}

TEST(CapTray, KisterMethodNotedOncePerCall) {
  kolm::testing::TrayHistory h;
  const kolm::testing::RatingTray<double> t = cap_tray(2);
  kt::CapDeck<double> caps = cap_deck();
  kt::TrayRating<double> out;
  // Print level 0 still yields the note, unlike the DPCAP listing that needs a level above 7. The
  // history accumulates, so the second call brings three lines to six.
  kt::CAPRT(9, caps, t.tray, t.g, out, h.engctl(0));
  const std::vector<std::string> note = {kolm::testing::TrayHistory::padded(""), kolm::testing::TrayHistory::padded(""),
                                         kolm::testing::TrayHistory::padded("      KISTER METHOD NOT ALLOWED FOR BUBBLE CAPS.")};
  EXPECT_EQ(h.lines(), note);
  kt::CAPRT(9, caps, t.tray, t.g, out, h.engctl(4));
  EXPECT_EQ(h.lines().size(), 6u);
  // Code 9 floods the caps by the C_SB fit, as code 3 does.
  kt::TrayRating<double> us;
  kt::CAPRT(3, caps, t.tray, t.g, us, h.engctl(4));
  EXPECT_EQ(out.flood, us.flood);
  // Two runaway values could also be equal, so the size is bounded as well.
  EXPECT_LT(out.flood[0], 1e3);
}

TEST(CapTray, PassCountOutsideOneToFourLeavesResultsAlone) {
  for (std::int64_t np : {0, 5, -1}) {
    kolm::testing::RatingTray<double> t = cap_tray(1);
    // The tray is built for one valid pass and its pass count changed afterwards, so that CAPRT is
    // what meets the bad count. The -7 marks and the still missing cap count show that neither the
    // results nor the deck were written.
    t.tray.npass = np;
    kt::CapDeck<double> caps = cap_deck();
    kt::TrayRating<double> out;
    out.dp_total.fill(-7.0);
    out.vol_dc = -7.0;
    kolm::channel::ENGCTL e{};
    kt::CAPRT(1, caps, t.tray, t.g, out, e);
    EXPECT_EQ(out.dp_total[0], -7.0);
    EXPECT_EQ(out.vol_dc, -7.0);
    EXPECT_EQ(caps.ncaps[0], IMISS);
  }
}

TEST(CapTray, GenericTwinCheck) {
  for (std::int64_t method : {1, 10}) {
    kolm::testing::expect_twin(
        [method](const auto& in, auto& out) {
          using R = std::decay_t<decltype(in[0])>;
          kolm::testing::RatingTray<R> t = cap_tray<R>(2);
          t.g.liq_pass[0] = in[0];
          t.g.vap_pass[1] = in[1];
          t.tray.rhol = in[2];
          t.tray.rhov = in[3];
          t.tray.sigma = in[4];
          t.tray.tspace = in[5];
          t.tray.diam = in[6];
          t.g.hweir_out[1] = in[7];
          t.g.active[0] = in[8];
          t.g.dc_top[1] = in[9];
          kt::CapDeck<R> caps = cap_deck<R>();
          // Given counts keep the integer layout from changing while diameter and the other inputs
          // vary. The ten inputs are spread over both passes, so that the crossed terms between
          // passes and downcomers take part.
          caps.ncaps = {60, 60, 60, 60};
          caps.nrows = {8, 8, 8, 8};
          kt::TrayRating<R> o;
          kolm::channel::ENGCTL e{};
          kt::CAPRT(method, caps, t.tray, t.g, o, e);
          out = {o.flood[0], o.flood[1], o.dp_total[0], o.dp_total[1], o.dp_dry[0], o.head[1], o.backup[0], o.backup[1],
                 o.backup_pct[1],   o.dc_velocity[0],    o.cap_ratio[1], o.vol_tray, o.vol_dc, o.froth};
        },
        {6.0, 3.0, 700.0, 3.0, 20.0, 600.0, 2400.0, 52.0, 1.7, 0.22}, 14, 1e-4);
  }
}

}  // namespace
