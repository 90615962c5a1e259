// Finishing of the tray operating diagram on hand-made curves.
#include "detailed_tray/diagram_post.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "support/twin_check.h"

namespace {

namespace dt = kolm::detailed_tray;
using kolm::numeric::IMISS;
using kolm::numeric::RMISS;

enum Curve { kFlood, kLower, kSystem, kCapacity, kEntrain, kBackup, kDrop, kEnvelope, kCurves };

// The blocks of one diagram, every cell as the sweep leaves it before its first point (1e35,
// codes 99999999), and the input record of a tray with unit areas and densities.
template <class R>
struct HandDiagram {
  std::array<std::vector<R>, 2 * kCurves> curve;
  std::array<std::vector<R>, 6> line;
  std::vector<std::int64_t> codes = std::vector<std::int64_t>(dt::kDiagramMaxPoints + 1, IMISS);
  std::vector<R> x = std::vector<R>(dt::kDiagramMaxPoints, R(0.5));
  std::array<R, 2> op{RMISS, RMISS};
  std::int64_t count = -1;
  dt::DiagramPostInput<R> in;

  HandDiagram(std::int64_t type, std::int64_t n) {
    for (auto& c : curve) c.assign(dt::kDiagramMaxPoints + 1, R(RMISS));
    for (auto& l : line) l.assign(2, R(RMISS));
    in.n = n;
    in.tray_type = type;
    in.flow_parameter = x.data();
    in.min_liquid = 0.5, in.max_liquid = 100.0, in.liquid = 1.0, in.vapour = 1.0;
    in.rho_l = 1.0, in.rho_v = 1.0, in.capacity_factor = 1.0, in.column_area = 1.0, in.net_area = 1.0, in.active_area = 1.0;
  }
  R* L(Curve c) { return curve[2 * c].data(); }
  R* V(Curve c) { return curve[2 * c + 1].data(); }
  // Points 1 to n at liquid loads 1, 2, ..., n (the flood loads) with ordinates f(L).
  void set(Curve c, const std::function<double(double)>& f) {
    for (std::int64_t i = 0; i < in.n; ++i) {
      L(c)[i] = static_cast<double>(i + 1);
      V(c)[i] = f(static_cast<double>(i + 1));
    }
  }
  void set(Curve c, const std::vector<double>& v) {
    for (std::size_t i = 0; i < v.size(); ++i) L(c)[i] = static_cast<double>(i + 1), V(c)[i] = v[i];
  }
  dt::DiagramBlocks<R> blocks() {
    dt::DiagramBlocks<R> b;
    dt::DiagramCurve<R>* c[] = {&b.flood, &b.lower, &b.system, &b.capacity, &b.entrainment, &b.backup, &b.drop, &b.envelope};
    for (int k = 0; k < kCurves; ++k) *c[k] = {L(Curve(k)), V(Curve(k))};
    b.min_liquid = {line[0].data(), line[1].data()};
    b.max_liquid = {line[2].data(), line[3].data()};
    b.operating = {line[4].data(), line[5].data()};
    b.codes = codes.data();
    b.operating_point = op.data();
    b.point_count = &count;
    return b;
  }
  R run() { return dt::diagram_post(in, blocks()); }
};
using Diagram = HandDiagram<double>;

struct Xy {
  double x, y;
};
void expect_point(Diagram& d, Curve c, std::int64_t i, Xy want, const std::string& what) {
  EXPECT_NEAR(d.L(c)[i], want.x, 1e-12) << what;
  EXPECT_NEAR(d.V(c)[i], want.y, 1e-12) << what;
}

// The sweep's last segments: the flood limit falls through (4, 8), (5, 7), the lower limit rises
// through (4, 7), (5, 8.5); as straight lines they cross at (4.4, 7.6).
TEST(DiagramPost, EndPointOfTheLowerLimit) {
  struct Row {
    std::string what;
    std::int64_t type, n;
    std::int64_t flood, backup, drop, system;  // stop indices
    Curve stop;                                 // the limit whose last segment is crossed
    Xy lower_end, stop_end;
  };
  const Xy crossing{4.4, 7.6};
  const Row rows[] = {
      {"flood crossing", 2, 5, 5, 0, 0, 0, kFlood, crossing, crossing},
      {"backup stop", 3, 5, 0, 5, 0, 0, kBackup, crossing, crossing},
      {"pressure-drop stop", 4, 5, 0, 0, 5, 0, kDrop, crossing, crossing},
      {"system crossing", 5, 5, 0, 0, 0, 5, kSystem, crossing, crossing},
      {"flood first, backup untouched", 2, 5, 5, 5, 0, 0, kBackup, crossing, {5.0, 7.0}},
      {"stop at an earlier point: the bound", 2, 5, 4, 0, 0, 0, kFlood, {5.0, 7.0}, {5.0, 7.0}},
      {"bubble-cap tray", 1, 5, 5, 0, 0, 0, kFlood, {5.0, 0.0}, {5.0, 7.0}},
      {"stop at the first point", 2, 1, 1, 0, 0, 0, kFlood, {1.0, 2.5}, {1.0, 11.0}},
  };
  for (const Row& r : rows) {
    Diagram d(r.type, r.n);
    for (Curve c : {kFlood, kBackup, kDrop, kSystem}) d.set(c, [](double l) { return 12.0 - l; });
    d.set(kLower, [](double l) { return 1.0 + 1.5 * l; });
    d.in.flood_stop = r.flood, d.in.backup_stop = r.backup, d.in.drop_stop = r.drop, d.in.system_stop = r.system;
    d.run();
    EXPECT_EQ(d.count, r.n) << r.what;
    expect_point(d, kLower, r.n - 1, r.lower_end, r.what);
    expect_point(d, r.stop, r.n - 1, r.stop_end, r.what);
    // The point before stays; element n is the marker.
    if (r.n > 1) expect_point(d, kLower, r.n - 2, {4.0, 7.0}, r.what);
    EXPECT_EQ(d.L(kLower)[r.n], RMISS) << r.what;
  }
}

TEST(DiagramPost, EnvelopeIsTheLeastLimitAndTheLastLimitWithinTheBandGoverns) {
  const std::int64_t n = 6;
  Diagram d(3, n);
  // Valve tray: no entrainment curve. Point 1 flood alone; 2 system and drop tie exactly; 3 drop
  // 5e-5 above backup; 4 drop 2e-4 above flood; 5 all equal; 6 backup least.
  d.set(kFlood, {5.0, 5.0, 5.0, 5.0, 5.0, 9.0});
  d.set(kSystem, {6.0, 4.0, 7.0, 7.0, 5.0, 9.5});
  d.set(kDrop, {7.0, 4.0, 4.00005, 5.0002, 5.0, 9.25});
  d.set(kBackup, {8.0, 4.5, 4.0, 8.0, 5.0, 3.0 + 1.0 / 3.0});
  std::fill(d.codes.begin(), d.codes.end(), 0);
  d.set(kLower, [](double) { return 0.5; });
  d.run();
  const std::int64_t want[] = {2, 5, 5, 2, 5, 3};
  for (std::int64_t i = 0; i < n; ++i) {
    double least = RMISS;
    for (Curve c : {kSystem, kDrop, kBackup, kEntrain, kFlood}) least = std::min(least, d.V(c)[i]);
    EXPECT_EQ(d.V(kEnvelope)[i], least) << i;  // bit for bit
    EXPECT_EQ(d.L(kEnvelope)[i], d.L(kFlood)[i]) << i;
    EXPECT_EQ(d.codes[i], want[i]) << i;
  }
  for (std::int64_t i = n; i <= dt::kDiagramMaxPoints; ++i) ASSERT_EQ(d.codes[i], IMISS) << i;
  EXPECT_EQ(d.V(kEnvelope)[n], RMISS);
  EXPECT_EQ(d.L(kCapacity)[0], RMISS);
  EXPECT_EQ(d.V(kEntrain)[0], RMISS);
}

TEST(DiagramPost, ResampledEntrainmentAndCapacityFit) {
  struct Row {
    std::string what;
    std::int64_t n, backup_stop;
  };
  // Own liquid loads 0.8 L of the flood loads L; entrainment 2 + 3 x its load, capacity fit
  // 10 - 3 x its load (held at 0 where it would fall below).
  for (const Row& r : {Row{"point-5 backup stop", 5, 5}, Row{"bound", 5, 0}, Row{"two points", 2, 0},
                       Row{"one point", 1, 0}}) {
    Diagram d(2, r.n);
    d.in.capacity_fit = true;
    d.in.backup_stop = r.backup_stop;
    d.set(kFlood, [](double) { return 50.0; });
    d.set(kLower, [](double) { return 0.1; });
    d.set(kBackup, [](double l) { return 40.0 + l; });
    // Stopped by the backup at the lower limit: the backup point is the lower-limit point.
    if (r.backup_stop == r.n) d.V(kLower)[r.n - 1] = d.V(kBackup)[r.n - 1];
    const std::int64_t computed = r.backup_stop == r.n ? r.n - 1 : r.n;
    for (std::int64_t i = 0; i < computed; ++i) {
      const double own = 0.8 * static_cast<double>(i + 1);
      d.L(kEntrain)[i] = own, d.V(kEntrain)[i] = 2.0 + 3.0 * own;
      d.L(kCapacity)[i] = own, d.V(kCapacity)[i] = 10.0 - 3.0 * own;
    }
    d.run();
    for (std::int64_t i = 0; i < r.n; ++i) {
      const double l = static_cast<double>(i + 1);
      const bool one = computed == 1;
      if (i < computed) {
        EXPECT_EQ(d.L(kEntrain)[i], l) << r.what << " " << i;
        EXPECT_EQ(d.L(kCapacity)[i], l) << r.what << " " << i;
        EXPECT_NEAR(d.V(kEntrain)[i], one ? 2.0 + 3.0 * 0.8 : 2.0 + 3.0 * l, 1e-12) << r.what << " " << i;
        EXPECT_NEAR(d.V(kCapacity)[i], one ? 10.0 - 3.0 * 0.8 : std::max(0.0, 10.0 - 3.0 * l), 1e-12) << r.what << " " << i;
      } else {
        EXPECT_EQ(d.L(kEntrain)[i], RMISS) << r.what;
        EXPECT_EQ(d.V(kEntrain)[i], RMISS) << r.what;
        EXPECT_EQ(d.L(kCapacity)[i], RMISS) << r.what;
        EXPECT_EQ(d.V(kCapacity)[i], RMISS) << r.what;
        EXPECT_EQ(d.codes[i], dt::diagram_code::kBackup) << r.what;
      }
    }
  }
}

TEST(DiagramPost, MinimumAndMaximumLiquidLines) {
  struct Row {
    std::string what;
    std::int64_t type, n;
    double lmin, lmax;
    Xy min_y, max_y;  // ordinates of points 1 and 2
  };
  // Envelope 20 - L, lower limit 2 + 0.5 L on the loads 1 to n, ended at their crossing (12, 8).
  const Row rows[] = {
      {"both within", 3, 12, 2.5, 6.5, {3.25, 17.5}, {5.25, 13.5}},
      {"Lmin before the first, Lmax beyond the last", 3, 12, 0.5, 13.0, {0.0, 28.5}, {0.0, 12.0}},
      {"Lmin on the first, Lmax on the last", 3, 12, 1.0, 12.0, {2.5, 19.0}, {8.0, 8.0}},
      {"bubble cap", 1, 12, 2.5, 6.5, {0.0, 17.5}, {0.0, 13.5}},
      // No line at a missing load: nothing formed from the marker.
      {"missing loads", 3, 12, RMISS, RMISS, {RMISS, RMISS}, {RMISS, RMISS}},
      {"two points", 3, 2, 1.5, 1.75, {2.75, 18.5}, {2.875, 18.25}},
      {"one point", 3, 1, 1.0, 1.0, {2.5, 19.0}, {2.5, 19.0}},
  };
  for (const Row& r : rows) {
    Diagram d(r.type, r.n);
    d.set(kFlood, [](double l) { return 20.0 - l; });
    d.set(kLower, [](double l) { return 2.0 + 0.5 * l; });
    d.in.flood_stop = r.n;
    d.in.min_liquid = r.lmin, d.in.max_liquid = r.lmax;
    d.run();
    for (int k = 0; k < 2; ++k) {
      EXPECT_EQ(d.line[0][k], r.lmin) << r.what;
      EXPECT_EQ(d.line[2][k], r.lmax) << r.what;
    }
    EXPECT_NEAR(d.line[1][0], r.min_y.x, 1e-12) << r.what;
    EXPECT_NEAR(d.line[1][1], r.min_y.y, 1e-12) << r.what;
    EXPECT_NEAR(d.line[3][0], r.max_y.x, 1e-12) << r.what;
    EXPECT_NEAR(d.line[3][1], r.max_y.y, 1e-12) << r.what;
  }
}

// Where the ray x = r y meets the segment (a, b), solved independently of the routine.
Xy on_segment(Xy a, Xy b, double r) {
  const double t = (r * a.y - a.x) / ((b.x - a.x) - r * (b.y - a.y));
  const double x = a.x + t * (b.x - a.x);
  return {x, x / r};
}

TEST(DiagramPost, OperatingLine) {
  struct Row {
    std::string what;
    std::int64_t type, n, flood_stop;
    std::function<double(double)> flood, lower;
    std::vector<double> flood_table;  // in place of flood when given
    double lmin, lmax, liquid, vapour;
    bool turned_back;
    Xy p1, p2;
  };
  const Xy none{RMISS, RMISS};
  const auto falling = [](double l) { return 20.0 - l; };
  const auto rising = [](double l) { return 2.0 + 0.5 * l; };
  const auto rising_env = [](double l) { return 10.0 + 0.5 * l; };
  const auto zero = [](double) { return 0.0; };
  const auto bowl = [](double l) { return 0.5 * (l - 5.5) * (l - 5.5) + 2.0; };
  const auto bowl_at = [&](double l) { return Xy{l, bowl(l)}; };
  const auto flat = [](double l) { return 0.1 * l; };
  // A hump that the ray leaves downward near its start and enters upward near its top.
  const std::vector<double> hump = {0.5, 4.0, 6.0, 6.5, 6.5, 6.0, 5.0, 4.0, 3.5, 3.0};
  const Row rows[] = {
      // Other trays: envelope 20 - L over 12 points, lower limit 2 + 0.5 L meeting it at (12, 8).
      {"one envelope and one lower crossing", 3, 12, 12, falling, rising, {}, 0.5, 100.0, 6.0, 10.0, false,
       on_segment({1, 2.5}, {2, 3}, 0.6), {7.5, 12.5}},
      {"the lower crossing before Lmin", 3, 12, 12, falling, rising, {}, 3.0, 100.0, 6.0, 10.0, false, {3.0, 5.0},
       {7.5, 12.5}},
      {"no lower crossing", 3, 12, 12, falling, rising, {}, 0.9, 100.0, 3.0, 10.0, false, {0.9, 3.0},
       on_segment({4, 16}, {5, 15}, 0.3)},
      {"two envelope crossings", 3, 10, 0, nullptr, flat, hump, 0.5, 100.0, 0.9, 1.0, false,
       on_segment({1, 0.5}, {2, 4}, 0.9), on_segment({5, 6.5}, {6, 6}, 0.9)},
      {"no envelope crossing", 3, 12, 12, falling, rising, {}, 0.5, 100.0, 2.0, 1.0, false, none, none},
      {"point 1 beyond point 2", 3, 12, 12, falling, rising, {}, 8.0, 100.0, 6.0, 10.0, false, none, none},
      {"point 1 at the origin", 3, 12, 12, falling, rising, {}, 1e-5, 100.0, 3.0, 10.0, false, none, none},
      {"lower limit starts above point 1", 3, 12, 12, falling, rising, {}, 0.5, 100.0, 3.0, 10.0, false, {1.0, 2.5},
       on_segment({4, 16}, {5, 15}, 0.3)},
      // Envelope 10 + 0.5 L, lower 1 + L, crossing at (18, 19) above where the ray leaves.
      {"lower limit ends above point 2", 3, 18, 18, rising_env, [](double l) { return 1.0 + l; }, {}, 0.5, 100.0, 6.0,
       10.0, false, none, none},
      // Bubble caps: lower limit 0.
      {"caps, no envelope crossing", 1, 10, 0, rising_env, zero, {}, 2.0, 8.0, 5.0, 2.0, false, {2.0, 0.8}, {8.0, 3.2}},
      {"caps, Lmin at the load", 1, 10, 0, rising_env, zero, {}, 5.0, 8.0, 5.0, 2.0, false, none, none},
      {"caps, two crossings", 1, 10, 0, bowl, zero, {}, 2.0, 12.0, 5.0, 5.0, false,
       on_segment(bowl_at(3), bowl_at(4), 1.0), on_segment(bowl_at(9), bowl_at(10), 1.0)},
      {"caps, backup turned back", 1, 10, 0, rising_env, zero, {}, 2.0, 12.0, 5.0, 2.0, true, {2.0, 0.8}, {10.0, 4.0}},
      {"caps, envelope short of Lmax", 1, 10, 0, rising_env, zero, {}, 2.0, 12.0, 5.0, 2.0, false, none, none},
  };
  for (const Row& r : rows) {
    Diagram d(r.type, r.n);
    if (r.flood) d.set(kFlood, r.flood);
    else d.set(kFlood, r.flood_table);
    d.set(kLower, r.lower);
    d.in.flood_stop = r.flood_stop;
    d.in.min_liquid = r.lmin, d.in.max_liquid = r.lmax, d.in.liquid = r.liquid, d.in.vapour = r.vapour;
    d.in.backup_turned_back = r.turned_back;
    d.run();
    EXPECT_NEAR(d.line[4][0], r.p1.x, 1e-12) << r.what;
    EXPECT_NEAR(d.line[5][0], r.p1.y, 1e-12) << r.what;
    EXPECT_NEAR(d.line[4][1], r.p2.x, 1e-12) << r.what;
    EXPECT_NEAR(d.line[5][1], r.p2.y, 1e-12) << r.what;
  }
}

// A point formed from a missing word (no value, not a number) takes part as the marker where it is
// compared and keeps its lack of value where a bound reads it: the least of the limits at a load
// where one limit has none has none, and no limit governs there; a lower-limit point without a
// value on the operating ray gives its crossing none, so the operating line is none (it once
// passed that segment by and started at the minimum liquid load).
TEST(DiagramPost, APointWithoutAValue) {
  const double none = std::numeric_limits<double>::quiet_NaN();
  Diagram d(3, 6);
  d.set(kFlood, {5.0, 5.0, 5.0, 5.0, 5.0, 9.0});
  d.set(kSystem, {6.0, 4.0, none, 7.0, 5.0, 9.5});
  d.set(kLower, [](double) { return 0.5; });
  d.run();
  const std::int64_t want[] = {2, 4, IMISS, 2, 4, 2};
  for (std::int64_t i = 0; i < 6; ++i) {
    EXPECT_EQ(d.codes[i], want[i]) << i;
    if (i == 2) {
      EXPECT_TRUE(std::isnan(d.V(kEnvelope)[i]));
    } else {
      EXPECT_EQ(d.V(kEnvelope)[i], std::min(d.V(kFlood)[i], d.V(kSystem)[i])) << i;
    }
  }

  // The row "one envelope and one lower crossing" of OperatingLine, its lower point 2 without a value.
  Diagram ray(3, 12);
  ray.set(kFlood, [](double l) { return 20.0 - l; });
  ray.set(kLower, [](double l) { return 2.0 + 0.5 * l; });
  ray.V(kLower)[1] = none;
  ray.in.flood_stop = 12;
  ray.in.liquid = 6.0, ray.in.vapour = 10.0;
  ray.run();
  for (int k : {4, 5})
    for (double x : ray.line[k]) EXPECT_FALSE(x < RMISS) << "operating line " << k;
}

TEST(DiagramPost, UnitsOfTheLoadsAndMissingMarkers) {
  const double rl = 800.0, rv = 4.0, area = 2.0, net = 1.6, active = 1.2;
  const double s = std::sqrt(rv / (rl - rv));
  struct Row {
    std::int64_t liquid_unit, vapour_unit;
    double liquid_scale, vapour_scale;  // converted = mass flow x scale
  };
  const Row rows[] = {
      {0, 7, 1.0, 1.0},
      {1, 1, 1.0, 1.0},
      {2, 2, 1.0 / rl, 1.0 / rv},
      {3, 3, 1.0 / area, 1.0 / rv / active * std::sqrt(rv)},
      {4, 4, 1.0 / area / rl, 1.0 / rv / net * std::sqrt(rv)},
      {5, 5, 1.0, 1.0 / rv / active * s},
      {2, 6, 1.0 / rl, 1.0 / rv / net * s},
  };
  for (const Row& r : rows) {
    const std::string what = std::to_string(r.liquid_unit) + "/" + std::to_string(r.vapour_unit);
    Diagram d(3, 4);
    d.set(kFlood, [](double l) { return 20.0 - l; });
    d.set(kLower, [](double l) { return 2.0 + 0.5 * l; });
    d.set(kSystem, [](double l) { return 30.0 - l; });
    d.in.flood_stop = 0;
    d.in.rho_l = rl, d.in.rho_v = rv, d.in.column_area = area, d.in.net_area = net, d.in.active_area = active;
    d.in.capacity_factor = s;
    d.in.liquid_unit = r.liquid_unit, d.in.vapour_unit = r.vapour_unit;
    d.in.min_liquid = 2.0, d.in.max_liquid = 9.0, d.in.liquid = 3.0, d.in.vapour = 10.0;
    const double largest = d.run();
    EXPECT_EQ(largest, 4.0) << what;  // a mass flow whatever the units
    const double lq = r.liquid_scale, vq = r.vapour_scale;
    EXPECT_NEAR(d.L(kSystem)[1], 2.0 * lq, 1e-15 * lq) << what;
    EXPECT_NEAR(d.V(kSystem)[1], 28.0 * vq, 1e-14 * vq) << what;
    EXPECT_NEAR(d.L(kEnvelope)[3], 4.0 * lq, 1e-15 * lq) << what;
    EXPECT_NEAR(d.V(kEnvelope)[3], 16.0 * vq, 1e-14 * vq) << what;
    EXPECT_NEAR(d.line[0][0], 2.0 * lq, 1e-15 * lq) << what;
    EXPECT_NEAR(d.line[3][1], 1.5 * 16.0 * vq, 1e-14 * vq) << what;
    EXPECT_NEAR(d.op[0], 3.0 * lq, 1e-15 * lq) << what;
    EXPECT_NEAR(d.op[1], 10.0 * vq, 1e-14 * vq) << what;
    // Markers: curves the tray does not compute, element n, and beyond; the missing operating line.
    for (Curve c : {kCapacity, kEntrain, kBackup, kDrop}) {
      EXPECT_EQ(d.L(c)[0], RMISS) << what;
      EXPECT_EQ(d.V(c)[0], RMISS) << what;
    }
    for (Curve c : {kFlood, kEnvelope}) {
      EXPECT_EQ(d.L(c)[4], RMISS) << what;
      EXPECT_EQ(d.V(c)[999], RMISS) << what;
      EXPECT_EQ(d.V(c)[1000], RMISS) << what;
    }
    EXPECT_EQ(d.line[4][0], RMISS) << what;
    EXPECT_EQ(d.line[5][1], RMISS) << what;
  }
}

TEST(DiagramPost, FlowParameterTableEndsAtItsLastPoint) {
  for (std::int64_t n : {999, 1000}) {
    Diagram d(3, n);
    d.set(kFlood, [](double l) { return 5000.0 - l; });
    d.set(kLower, [](double l) { return 0.001 * l; });
    d.run();
    EXPECT_EQ(d.count, n);
    EXPECT_EQ(d.x[n - 1], 0.5);
    if (n < dt::kDiagramMaxPoints) {
      EXPECT_EQ(d.x[n], RMISS);
    }
  }
}

// Generic check on a smooth sieve diagram that ends at the flood crossing, in host units: the
// flood and lower limits' parameters, the liquid bounds, the operating flows, the densities and
// the areas; every output but the resampled entrainment and capacity-fit ordinates (their fit
// takes ordinates without derivatives).
TEST(DiagramPostTwin, ValuesAndDerivatives) {
  kolm::testing::expect_twin_matches(
      [](const auto& p) {
        using R = std::decay_t<decltype(p[0])>;
        const std::int64_t n = 12;
        HandDiagram<R> d(2, n);
        d.in.capacity_fit = true;
        d.in.flood_stop = n;
        for (std::int64_t i = 0; i < n; ++i) {
          const double l = static_cast<double>(i + 1);
          const R fl = p[0] * l;
          d.L(kFlood)[i] = fl;
          d.V(kFlood)[i] = p[1] - p[2] * fl;
          d.L(kLower)[i] = fl;
          d.V(kLower)[i] = p[3] + p[4] * fl;
          d.L(kSystem)[i] = fl;
          d.V(kSystem)[i] = p[1] + 5.0 - p[2] * fl;
          d.L(kEntrain)[i] = 0.8 * fl;
          d.V(kEntrain)[i] = p[1] + 10.0 + 0.0 * fl;
          d.L(kCapacity)[i] = 0.9 * fl;
          d.V(kCapacity)[i] = p[1] + 8.0 + 0.0 * fl;
        }
        d.in.min_liquid = p[5], d.in.max_liquid = p[6], d.in.liquid = p[7], d.in.vapour = p[8];
        d.in.rho_l = p[9], d.in.rho_v = p[10], d.in.column_area = p[11], d.in.net_area = p[12];
        d.in.active_area = p[13];
        const R ratio = p[10] / (p[9] - p[10]);
        d.in.capacity_factor = kolm::numeric::sqrt(ratio);
        d.in.liquid_unit = 4, d.in.vapour_unit = 5;
        std::vector<R> out{d.run()};
        for (Curve c : {kFlood, kLower, kSystem, kEnvelope}) {
          for (std::int64_t i = 0; i < n; ++i) out.push_back(d.L(c)[i]), out.push_back(d.V(c)[i]);
        }
        for (std::int64_t i = 0; i < n; ++i) out.push_back(d.L(kEntrain)[i]), out.push_back(d.L(kCapacity)[i]);
        for (const auto& l : d.line) out.insert(out.end(), l.begin(), l.end());
        out.push_back(d.op[0]), out.push_back(d.op[1]);
        return out;
      },
      {{1.0, 20.0, 1.0, 2.0, 0.5, 1.7, 9.5, 6.0, 10.0, 800.0, 4.0, 2.0, 1.6, 1.2},
       {0.9, 22.0, 0.8, 2.5, 0.4, 3.3, 20.0, 3.0, 10.0, 650.0, 12.0, 3.0, 2.6, 2.2}});
}

}  // namespace
