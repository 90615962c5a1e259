// Inputs the tray layout services cannot use, through the exports. A table of hostile values
// planted one at a time into a usable call of each service: the inputs no geometry or correlation
// can use return every output missing, an input refused for its value is the input missing, the
// values to which the layout gives a meaning are laid out; whatever value is planted in whatever cell, nothing that is not a number or infinite, no
// number made from the missing marker (between 1e30 and the marker, or below -1e30), no negative
// count and no length or area below zero comes back.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "detailed_tray/layout_fixture.h"
#include "kolm/platform.h"
#include "kolm/tray_layout.h"
#include "numeric/real.h"
#include "support/history_capture.h"
#include "support/readable_numbers.h"

namespace {

namespace lt = kolm::testing::layout;
using kolm::numeric::IMISS;
using kolm::numeric::RMISS;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// What one call returned: its reals, its counts, and the reals that are lengths or areas.
struct Returned {
  std::vector<double> reals;
  std::vector<std::int64_t> ints;
  std::vector<double> lengths;
  bool all_missing() const {
    for (double x : reals)
      if (x != RMISS) return false;
    for (std::int64_t i : ints)
      if (i != IMISS) return false;
    return true;
  }
};

// Every value a finite number (the marker is one) not made from the marker, every length and
// count at least zero.
::testing::AssertionResult numbers_only(const Returned& r) {
  for (std::size_t k = 0; k < r.reals.size(); ++k) {
    const double x = r.reals[k];
    if (!kolm::testing::plain_number_or_marker(x))
      return ::testing::AssertionFailure() << "real " << k << " = " << x;
  }
  for (std::size_t k = 0; k < r.lengths.size(); ++k)
    if (r.lengths[k] < 0.0) return ::testing::AssertionFailure() << "length " << k << " = " << r.lengths[k];
  for (std::size_t k = 0; k < r.ints.size(); ++k)
    if (r.ints[k] < 0 || r.ints[k] > IMISS) return ::testing::AssertionFailure() << "count " << k << " = " << r.ints[k];
  return ::testing::AssertionSuccess();
}
// A service whose every real result is a length, area, load or fraction.
Returned all_lengths(std::vector<double> reals, std::vector<std::int64_t> ints = {}) {
  return {reals, std::move(ints), reals};
}

// One call of a service with usable inputs; a test plants one hostile value into it.
template <class Call>
struct Planted {
  std::string name;
  std::function<void(Call&)> plant;
};

// The rows of the table each refused, the usable call not.
template <class Call>
void expect_refused(const std::vector<Planted<Call>>& rows) {
  ASSERT_FALSE(Call().run().all_missing());
  for (const Planted<Call>& row : rows) {
    SCOPED_TRACE(row.name);
    Call c;
    row.plant(c);
    const Returned r = c.run();
    EXPECT_TRUE(r.all_missing());
    EXPECT_TRUE(numbers_only(r));
  }
}

// Every hostile value in every input cell of the call, one at a time: numbers only come back.
const double kHostile[] = {kNaN, kInf, -kInf, 0.0, -1.5, 1.5, 1e35, 1e300};
const std::int64_t kHostileCodes[] = {-1, 0, 5, 7, IMISS, std::numeric_limits<std::int64_t>::min()};
template <class Call>
void expect_numbers_only() {
  const std::size_t reals = Call().reals().size(), codes = Call().codes().size();
  for (std::size_t k = 0; k < reals; ++k)
    for (double v : kHostile) {
      Call c;
      *c.reals()[k] = v;
      EXPECT_TRUE(numbers_only(c.run())) << "real input " << k << " = " << v;
    }
  for (std::size_t k = 0; k < codes; ++k)
    for (std::int64_t v : kHostileCodes) {
      Call c;
      *c.codes()[k] = v;
      EXPECT_TRUE(numbers_only(c.run())) << "integer input " << k << " = " << v;
    }
}

template <std::size_t N>
std::vector<double*> cells_of(std::array<double, N>& a) {
  std::vector<double*> p;
  for (double& x : a) p.push_back(&x);
  return p;
}
template <std::size_t N>
std::vector<std::int64_t*> cells_of(std::array<std::int64_t, N>& a) {
  std::vector<std::int64_t*> p;
  for (std::int64_t& x : a) p.push_back(&x);
  return p;
}

// ---- the six services, each with usable inputs -------------------------------------------------

// The line that names an input refused for its value (one per call, for the refusal unit).
std::string refusal(const std::string& entry, const std::string& input) {
  std::string l = " " + entry + ": " + input + " OUT OF RANGE";
  return l + std::string(KOLM_HISTORY_LINE_LENGTH - l.size(), ' ');
}

// Default layout of a sieve tray, diameter and passes to be sized.
struct DefaultCall {
  static std::string line(std::size_t real) {
    const char* const traffic[] = {"LIQUID_FLOW", "VAPOUR_FLOW", "LIQUID_DENSITY", "VAPOUR_DENSITY"};
    return refusal("QVKOLM_TOD_DEFAULT", real < 4 ? traffic[real] : "IN_REAL");
  }
  static std::string code_line(std::size_t) { return refusal("QVKOLM_TOD_DEFAULT", "IN_INT"); }
  lt::DefaultRecords r;
  lt::Traffic t;
  std::vector<double*> reals() {
    std::vector<double*> p = {&t.liquid, &t.vapour, &t.rhol, &t.rhov};
    kolm::detailed_tray::for_each_cell(r.in_r, [&p](double& c) { p.push_back(&c); });
    return p;
  }
  std::vector<std::int64_t*> codes() {
    std::vector<std::int64_t*> p;
    kolm::detailed_tray::for_each_cell(r.in_i, [&p](std::int64_t& c) { p.push_back(&c); });
    return p;
  }
  Returned run() {
    r.run(t);
    Returned out;
    kolm::detailed_tray::for_each_cell_unit(r.out_r, [&out](double c, const char* unit) {
      out.reals.push_back(c);
      if (kolm::detailed_tray::is_length_or_area(unit)) out.lengths.push_back(c);
    });
    // The pass count and the counts of valves, caps and holes.
    out.ints = {r.out_i.NumberOfPasses, r.out_i.NumberOfValves, r.out_i.NumberOfCaps, r.out_i.NumberOfHoles};
    return out;
  }
};

// Downcomer balance of a 3-pass layout on 2 m, sized from the design velocity.
struct BalanceCall {
  static std::string line(std::size_t) { return refusal("QVKOLM_TOD_DCBALANCE", "IN_REAL"); }
  static std::string code_line(std::size_t) { return refusal("QVKOLM_TOD_DCBALANCE", "IN_INT"); }
  std::array<std::int64_t, 7> in_i = {3, 0, 0, 1, 1, 2, 1};
  std::array<double, 16> in_r = {2.0, 0.6096, 0.0,   0.0,   0.0, 0.0, 0.0, 0.0,
                                 0.0, 10.0,   RMISS, 700.0, 3.0, 1.0, 0.1, RMISS};
  std::vector<double*> reals() { return cells_of(in_r); }
  std::vector<std::int64_t*> codes() { return cells_of(in_i); }
  Returned run() {
    std::array<double, 20> out{};
    KOLM_ENGCTL ctl{};
    QVKOLM_TOD_DCBALANCE(in_i.data(), in_r.data(), nullptr, out.data(), &ctl);
    return all_lengths({out.begin(), out.end()});
  }
};

// The downcomer balance of three passes from given side widths (3 m).
struct SideGivenCall : BalanceCall {
  SideGivenCall() {
    in_i = {3, 1, 0, 0, 1, 2, 0};
    in_r = {3.0, 0.6096, 0.25, 0.25, 0.0, 0.0, 0.0, 0.0, 0.0, 10.0, RMISS, 700.0, 3.0, 1.0, 0.1, RMISS};
  }
};

// Geometry of a 4-pass layout on 3 m with the picket-fence switch on.
struct GeometryCall {
  static std::string line(std::size_t) { return refusal("QVKOLM_TOD_GEOMETRY", "IN_REAL"); }
  static std::string code_line(std::size_t) { return refusal("QVKOLM_TOD_GEOMETRY", "IN_INT"); }
  std::array<std::int64_t, 3> in_i = {4, 1, 0};
  std::array<double, 13> in_r = {3.0, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.7, 10.0, RMISS, 700.0, RMISS, 0.0012419404};
  std::vector<double*> reals() { return cells_of(in_r); }
  std::vector<std::int64_t*> codes() { return cells_of(in_i); }
  Returned run() {
    std::array<double, 21> out{};
    KOLM_ENGCTL ctl{};
    QVKOLM_TOD_GEOMETRY(in_i.data(), in_r.data(), nullptr, out.data(), &ctl);
    return all_lengths({out.begin(), out.end()});
  }
};

// Valves from 75 per m2 on 1 m with a fifth of the area not active.
struct CountsCall {
  static std::string line(std::size_t real) {
    const char* const names[] = {"DENSITY", "DIAMETER", "FRACTION"};
    return refusal("QVKOLM_TOD_VALVESNCAPS", names[real]);
  }
  static std::string code_line(std::size_t) { return refusal("QVKOLM_TOD_VALVESNCAPS", "COUNT"); }
  std::array<std::int64_t, 2> mode_count = {1, IMISS};
  std::array<double, 3> cells = {75.0, 1.0, 0.2};  // density, diameter, non-active fraction
  std::vector<double*> reals() { return cells_of(cells); }
  std::vector<std::int64_t*> codes() { return cells_of(mode_count); }
  Returned run() {
    std::int64_t count = mode_count[1];
    double density = cells[0];
    QVKOLM_TOD_VALVESNCAPS(&mode_count[0], &count, &density, &cells[1], &cells[2]);
    return all_lengths({density}, {count});
  }
};

// The density of 10 valves (mode 0) on the same tray.
struct DensityFromCountCall : CountsCall {
  DensityFromCountCall() { mode_count = {0, 10}; }
};

// Weirs of a 3-pass layout on 2 m from the widths and the off-centre position.
struct WidthsCall {
  static std::string line(std::size_t real) {
    const char* const names[] = {"DIAMETER",    "SIDE_WIDTH", "CENTRE_WIDTH", "OFF_CENTRE_WIDTH", "SIDE_WEIR",
                                 "CENTRE_WEIR", "INNER_WEIR", "OUTER_WEIR",   "POSITION"};
    return refusal("QVKOLM_TOD_WRLNGTHSNDCWIDTHS", names[real]);
  }
  static std::string code_line(std::size_t) { return refusal("QVKOLM_TOD_WRLNGTHSNDCWIDTHS", "PASSES"); }
  std::array<std::int64_t, 1> passes = {3};
  // diameter, then side, centre and off-centre widths, side and centre weirs, inner and outer
  // weirs, position
  std::array<double, 9> cells = {2.0, 0.2, RMISS, 0.3, RMISS, RMISS, RMISS, RMISS, 0.5};
  std::vector<double*> reals() { return cells_of(cells); }
  std::vector<std::int64_t*> codes() { return cells_of(passes); }
  Returned run() {
    std::array<double, 9> c = cells;
    QVKOLM_TOD_WRLNGTHSNDCWIDTHS(c[0], passes[0], &c[1], &c[2], &c[3], &c[4], &c[5], &c[6], &c[7], &c[8]);
    return all_lengths({c.begin() + 1, c.end()});
  }
};

// A swept-back picket-fence side weir on a 2-pass tray of 3 m, loaded beyond its maximum weir load.
struct WeirsCall {
  static std::string line(std::size_t real) {
    const char* const traffic[] = {"LIQUID_FLOW", "LIQUID_DENSITY"};
    return refusal("QVKOLM_TOD_SWBACK_PICKET", real < 2 ? traffic[real] : "IN_REAL");
  }
  static std::string code_line(std::size_t) { return refusal("QVKOLM_TOD_SWBACK_PICKET", "IN_INT"); }
  std::array<std::int64_t, 4> in_i = {2, 1, 1, 1};
  std::array<double, 18> cells = {700.0 * 0.02 * 4.0,
                                  700.0,  // liquid flow and density, then the real record
                                  3.0,
                                  0.3,
                                  0.3,
                                  0.25,
                                  0.7,
                                  0.0012419404,
                                  0.02,
                                  RMISS,
                                  RMISS,
                                  RMISS,
                                  RMISS,
                                  RMISS,
                                  0.2,
                                  1.0,
                                  0.0,
                                  0.0};
  std::vector<double*> reals() { return cells_of(cells); }
  std::vector<std::int64_t*> codes() { return cells_of(in_i); }
  Returned run() {
    std::array<double, 9> out{};
    QVKOLM_TOD_SWBACK_PICKET(cells[0], 8.0, cells[1], 3.0, in_i.data(), cells.data() + 2, out.data());
    return all_lengths({out.begin(), out.end()});
  }
};

// ---- the table ----------------------------------------------------------------------------------

template <class Call>
Planted<Call> real_at(std::string name, std::size_t cell, double v) {
  return {name + " " + std::to_string(v), [cell, v](Call& c) { *c.reals()[cell] = v; }};
}
template <class Call>
Planted<Call> code_at(std::string name, std::size_t cell, std::int64_t v) {
  return {name + " " + std::to_string(v), [cell, v](Call& c) { *c.codes()[cell] = v; }};
}
// A value to which the layout gives a meaning, laid out as the value it stands for (when `same`
// plants one) and with numbers only, and the refused neighbour beside it.
template <class Call>
struct Meaning {
  Planted<Call> value;
  std::optional<Planted<Call>> same;
  std::optional<Planted<Call>> neighbour;
};
template <class Call>
void expect_meanings(const std::vector<Meaning<Call>>& rows) {
  for (const Meaning<Call>& row : rows) {
    SCOPED_TRACE(row.value.name + (row.neighbour ? " / " + row.neighbour->name : std::string()));
    Call laid;
    row.value.plant(laid);
    const Returned r = laid.run();
    EXPECT_FALSE(r.all_missing());
    EXPECT_TRUE(numbers_only(r));
    if (row.same) {
      Call same;
      row.same->plant(same);
      const Returned s = same.run();
      EXPECT_EQ(r.reals, s.reals);
      EXPECT_EQ(r.ints, s.ints);
    }
    if (!row.neighbour) continue;
    Call refused;
    row.neighbour->plant(refused);
    const Returned n = refused.run();
    EXPECT_TRUE(n.all_missing());
    EXPECT_TRUE(numbers_only(n));
  }
}
template <class Call>
Planted<Call> nothing() {
  return {"as given", [](Call&) {}};
}

TEST(LayoutServicesRefuse, DefaultLayout) {
  using C = DefaultCall;
  expect_refused<C>(std::vector<Planted<C>>{{"zero flows", [](C& c) { c.t.liquid = c.t.vapour = 0.0; }},
                                            real_at<C>("system factor", 10, 0.0),
                                            real_at<C>("design percent of flood", 26, 500.0)});
  // Zero flows are a layout when neither the diameter nor the passes are sized.
  C given;
  given.t.liquid = given.t.vapour = 0.0;
  given.r.in_r.Diameter = 1.5;
  given.r.in_i.NumberOfPasses = 1;
  EXPECT_FALSE(given.run().all_missing());
}

TEST(LayoutServicesRefuse, DefaultLayoutMeanings) {
  using C = DefaultCall;
  const auto three_passes = [](Planted<C> p) -> Planted<C> {
    return {p.name + ", 3 passes", [p](C& c) {
              c.r.in_i.NumberOfPasses = 3;
              p.plant(c);
            }};
  };
  const auto no_liquid = [](Planted<C> p) -> Planted<C> {
    return {p.name + ", no liquid", [p](C& c) {
              c.t.liquid = 0.0;
              p.plant(c);
            }};
  };
  const Planted<C> missing_diameter = real_at<C>("diameter", 4, RMISS);
  expect_meanings<C>({
      // A diameter counts as given only above 0: one of 0 or less is sized as a missing one is.
      {real_at<C>("diameter", 4, 0.0), missing_diameter, std::nullopt},
      {real_at<C>("diameter", 4, -1.5), missing_diameter, std::nullopt},
      {real_at<C>("diameter", 4, -kInf), missing_diameter, std::nullopt},
      {three_passes(real_at<C>("diameter", 4, 0.0)), three_passes(missing_diameter),
       no_liquid(three_passes(real_at<C>("diameter", 4, 0.0)))},
      // A design percent of flood of 0 or less is 80 %, as a missing one (+inf) is.
      {real_at<C>("design percent of flood", 26, 0.0), real_at<C>("design percent of flood", 26, 80.0),
       real_at<C>("design percent of flood", 26, 500.0)},
      {real_at<C>("design percent of flood", 26, -5.0), real_at<C>("design percent of flood", 26, 80.0),
       real_at<C>("design percent of flood", 26, 500.0)},
      {real_at<C>("design percent of flood", 26, -kInf), real_at<C>("design percent of flood", 26, 80.0),
       real_at<C>("design percent of flood", 26, 500.0)},
      {real_at<C>("design percent of flood", 26, kInf), real_at<C>("design percent of flood", 26, 80.0),
       real_at<C>("design percent of flood", 26, 500.0)},
      // A design percent of flood so small that the diameter sized for it reaches the missing
      // marker, or overflows the valve-tray sizing, lays out nothing (never a smallest column).
      {real_at<C>("design percent of flood", 26, 1e-6), std::nullopt,
       real_at<C>("design percent of flood", 26, 1e-70)},
      {real_at<C>("design percent of flood", 26, 1e-6), std::nullopt,
       real_at<C>("design percent of flood", 26, 1e-320)},
      // A surface tension of 0 or less is the default, a least downcomer area of 0 or less none.
      {real_at<C>("surface tension", 27, -kInf), real_at<C>("surface tension", 27, RMISS), std::nullopt},
      {real_at<C>("least downcomer area", 28, -kInf), real_at<C>("least downcomer area", 28, 0.0), std::nullopt},
      // A vapour at or above the liquid density (700): the density difference floored at 5 % of
      // the liquid density, as at 690.
      {real_at<C>("vapour density", 3, 700.0), real_at<C>("vapour density", 3, 690.0), std::nullopt},
      {real_at<C>("vapour density", 3, 800.0), real_at<C>("vapour density", 3, 690.0), std::nullopt},
      // A weir height of 0 is one (below 0 it is missing, its default taken).
      {real_at<C>("weir height", 6, 0.0), std::nullopt, std::nullopt},
  });
}

// A column or tray spacing of a fraction of a millimetre: the widths and the clearance that its
// bounds leave below zero are missing, the rest of the layout stands.
TEST(LayoutServicesRefuse, DefaultLayoutOfATinyColumn) {
  for (double d : {1e-6, 1e-5, 1e-4}) {
    SCOPED_TRACE(d);
    DefaultCall c;
    c.r.in_r.Diameter = d;
    c.r.in_i.NumberOfPasses = 3;
    EXPECT_TRUE(numbers_only(c.run()));
    EXPECT_EQ(c.r.out_r.Diameter, d);
    EXPECT_EQ(c.r.out_r.SideDowncomerWidth, RMISS);
    EXPECT_EQ(c.r.out_r.OffCenterDowncomerWidth, RMISS);
    EXPECT_LT(c.r.out_r.DowncomerAreaPerPass, RMISS);
  }
  for (double ts : {1e-6, 1e-4}) {
    SCOPED_TRACE(ts);
    DefaultCall c;
    c.r.in_r.TraySpacing = ts;
    EXPECT_TRUE(numbers_only(c.run()));
    EXPECT_EQ(c.r.out_r.Clearance, RMISS);
    EXPECT_LT(c.r.out_r.Diameter, RMISS);
    EXPECT_LT(c.r.out_r.SideDowncomerWidth, RMISS);
  }
}

TEST(LayoutServicesRefuse, ValvesAndCaps) {
  using C = CountsCall;
  // No active area: a non-active fraction of 1 or more.
  std::vector<Planted<C>> rows;
  for (double f : {1.0, 1.5}) rows.push_back(real_at<C>("non-active fraction", 2, f));
  // The same for the density from 10 valves.
  for (const Planted<C>& r : std::vector<Planted<C>>(rows)) {
    rows.push_back({r.name + ", density from 10 valves", [r](C& c) {
                      c.mode_count = {0, 10};
                      r.plant(c);
                    }});
  }
  rows.push_back(real_at<C>("density", 0, RMISS));
  expect_refused<C>(rows);
}

TEST(LayoutServicesRefuse, WeirLengthsAndWidths) {
  using C = WidthsCall;
  expect_refused<C>(std::vector<Planted<C>>{code_at<C>("passes", 0, 0), code_at<C>("passes", 0, 7)});
  // Weirs given for a width and position, the inner chord (1.6 m, 0.6 m from the centre) shorter
  // than the outer (1.8 m, 0.436 m): no off-centre width comes out of them, while the position
  // between the chords and the side weir of the given side width stand.
  C c;
  c.cells = {2.0, 0.2, RMISS, RMISS, RMISS, RMISS, 1.6, 1.8, RMISS};
  const Returned r = c.run();
  EXPECT_TRUE(numbers_only(r));
  EXPECT_NEAR(r.reals[3], 1.2, 1e-12);  // side weir
  EXPECT_EQ(r.reals[2], RMISS);         // off-centre width
  EXPECT_NEAR(r.reals[7], (0.6 + std::sqrt(1.0 - 0.81)) / 2.0, 1e-12);
  EXPECT_EQ(r.reals[5], 1.6);
  EXPECT_EQ(r.reals[6], 1.8);
}

TEST(LayoutServicesRefuse, DowncomerBalance) {
  using C = BalanceCall;
  expect_refused<C>(std::vector<Planted<C>>{code_at<C>("passes", 0, 0), code_at<C>("passes", 0, 7),
                                            real_at<C>("system factor", 13, 0.0)});
  // Sized from the design velocity with a vapour at or above the liquid density (700): the
  // density difference floored at 5 % of the liquid density, as at 690.
  expect_meanings<C>({{real_at<C>("vapour density", 12, 700.0), real_at<C>("vapour density", 12, 690.0),
                       real_at<C>("system factor", 13, 0.0)},
                      {real_at<C>("vapour density", 12, 900.0), real_at<C>("vapour density", 12, 690.0),
                       std::nullopt}});
}

TEST(LayoutServicesRefuse, LayoutGeometry) {
  using C = GeometryCall;
  expect_refused<C>(std::vector<Planted<C>>{code_at<C>("passes", 0, 0), code_at<C>("passes", 0, 7),
                                            // widths that overlap leave no panel
                                            real_at<C>("off-centre width", 5, 1.4)});
  // Without a liquid flow the areas and flow paths stand; velocities and weir loads are missing.
  C dry;
  dry.in_r[8] = RMISS;
  const Returned r = dry.run();
  for (int k : {2, 3, 6, 7, 10, 11}) EXPECT_EQ(r.reals[k], RMISS) << k;
  for (int k : {0, 1, 4, 5, 8, 9, 12, 13, 14, 15, 16, 17, 18, 19, 20}) EXPECT_LT(r.reals[k], RMISS) << k;
}

TEST(LayoutServicesRefuse, SweptBackAndPicketFence) {
  using C = WeirsCall;
  expect_refused<C>(std::vector<Planted<C>>{code_at<C>("passes", 0, 0), code_at<C>("passes", 0, 7),
                                            real_at<C>("maximum weir load", 8, 0.0)});
}

// Every real a service takes is taken in once: 1e35 or more gives bit for bit what 1e35 gives,
// -0 what +0 gives, in every real input cell of every service.
template <class Call>
void expect_taken_in() {
  const auto bits = [](const Returned& r) {
    std::vector<std::uint64_t> b;
    for (double x : r.reals) b.push_back(std::bit_cast<std::uint64_t>(x));
    for (std::int64_t i : r.ints) b.push_back(static_cast<std::uint64_t>(i));
    return b;
  };
  const auto with = [&bits](std::size_t k, double v) {
    Call c;
    *c.reals()[k] = v;
    return bits(c.run());
  };
  for (std::size_t k = 0; k < Call().reals().size(); ++k) {
    EXPECT_EQ(with(k, -0.0), with(k, 0.0)) << "real input " << k;
    const std::vector<std::uint64_t> missing = with(k, RMISS);
    for (double v : {std::nextafter(RMISS, kInf), 1e36, 1e300, kInf})
      EXPECT_EQ(with(k, v), missing) << "real input " << k << " = " << v;
  }
}

// What one call returned, bit for bit, and the lines it wrote.
struct Written {
  std::vector<std::uint64_t> bits;
  std::vector<std::string> lines;
};
template <class Call>
Written written(Call& c) {
  const kolm::testing::HistoryCapture history;
  const Returned r = c.run();
  Written w;
  for (double x : r.reals) w.bits.push_back(std::bit_cast<std::uint64_t>(x));
  for (std::int64_t i : r.ints) w.bits.push_back(static_cast<std::uint64_t>(i));
  for (const auto& l : history.lines()) w.lines.push_back(l.unit == KOLM_REFUSAL_UNIT ? l.text : "(another unit)");
  return w;
}

// An input refused for its value is the input missing: bit for bit what 1e35 gives, in every real
// input cell of every service, below 0 (-inf included) or not a number, and at 0 where nothing
// passes at 0 (a diameter, tray spacing, clearance, hole area, over-design factor, cap diameter,
// design percent of flood of the balance, a density); where the missing input writes no line, the
// refused one writes one for the refusal unit, naming the input (a record by its argument). Once
// such an input left every output missing (a weir height, width or density below 0, a diameter
// not a number), or, for a deck thickness, leg height or cap diameter below 0, its default laid
// out but the output missing; the default layout's least downcomer area fraction and allowed
// drop, flood and backup once kept a value below 0. `zero` lists the cells refused at 0,
// `standing` those whose value below 0 has a meaning of its own (the default layout's diameter,
// design percent of flood, surface tension and least downcomer area: that of a missing one, with
// no line), `unread` the cells no service reads (nothing refused, no line).
template <class Call>
void expect_refused_as_missing(const std::vector<std::size_t>& zero, const std::vector<std::size_t>& standing = {},
                               const std::vector<std::size_t>& unread = {}) {
  const auto listed = [](const std::vector<std::size_t>& cells, std::size_t k) {
    return std::find(cells.begin(), cells.end(), k) != cells.end();
  };
  for (std::size_t k = 0; k < Call().reals().size(); ++k) {
    Call missing;
    *missing.reals()[k] = RMISS;
    const Written expected = written(missing);
    ASSERT_TRUE(expected.lines.empty()) << "real input " << k;
    std::vector<double> refused = {kNaN, -kInf, -1.0, -1e-300};
    if (listed(zero, k)) refused.push_back(0.0);
    for (double v : refused) {
      Call c;
      *c.reals()[k] = v;
      const Written got = written(c);
      EXPECT_EQ(got.bits, expected.bits) << "real input " << k << " = " << v;
      const bool stands = listed(unread, k) || (listed(standing, k) && v > -kInf);
      EXPECT_EQ(got.lines, stands ? std::vector<std::string>{} : std::vector<std::string>{Call::line(k)})
          << "real input " << k << " = " << v;
    }
  }
}

// The same for integer inputs: a count below 0, or a pass count outside 1 to 4 (which selects no
// layout), is the input missing, 99999999, with its line. `cells` lists each integer input with
// the values refused there.
template <class Call>
void expect_codes_refused_as_missing(const std::vector<std::pair<std::size_t, std::vector<std::int64_t>>>& cells) {
  for (const auto& [k, values] : cells) {
    Call missing;
    *missing.codes()[k] = IMISS;
    const Written expected = written(missing);
    ASSERT_TRUE(expected.lines.empty()) << "integer input " << k;
    for (std::int64_t v : values) {
      Call c;
      *c.codes()[k] = v;
      const Written got = written(c);
      EXPECT_EQ(got.bits, expected.bits) << "integer input " << k << " = " << v;
      EXPECT_EQ(got.lines, std::vector<std::string>{Call::code_line(k)}) << "integer input " << k << " = " << v;
    }
  }
}

TEST(LayoutServicesRefuse, AnInputRefusedForItsValueIsTheInputMissing) {
  expect_refused_as_missing<DefaultCall>({2, 3, 5, 8, 12, 20, 24}, {4, 26, 27, 28}, {22});
  expect_refused_as_missing<BalanceCall>({0, 1, 11, 12, 15}, {}, {10});
  expect_refused_as_missing<SideGivenCall>({0, 1, 11, 12, 15}, {}, {10});
  expect_refused_as_missing<GeometryCall>({0, 10}, {}, {9, 11});
  expect_refused_as_missing<CountsCall>({1});
  expect_refused_as_missing<WidthsCall>({0});
  expect_refused_as_missing<WeirsCall>({1, 2});
  // A weir height below 0 takes the default of a missing one (a twelfth of the tray spacing).
  DefaultCall low;
  low.r.in_r.WeirHeight = -0.05;
  low.run();
  EXPECT_DOUBLE_EQ(low.r.out_r.WeirHeight, 0.6096 / 12.0);
}

TEST(LayoutServicesRefuse, ACountOrPassCountRefusedIsTheInputMissing) {
  const std::vector<std::int64_t> passes = {0, 5, -1, std::numeric_limits<std::int64_t>::min()};
  // The default layout sizes the pass count of a missing one, and derives the counts of valves,
  // caps and holes.
  expect_codes_refused_as_missing<DefaultCall>({{1, passes}, {10, {-5}}, {11, {-5}}, {16, {-1}}});
  expect_codes_refused_as_missing<BalanceCall>({{0, passes}});
  expect_codes_refused_as_missing<GeometryCall>({{0, passes}});
  expect_codes_refused_as_missing<WeirsCall>({{0, passes}});
  expect_codes_refused_as_missing<WidthsCall>({{0, passes}});
  // The density from a count: a count refused is counted from the density, as a missing one.
  expect_codes_refused_as_missing<DensityFromCountCall>({{1, {-10, -1}}});
}

// A missing input is no input: the results formed from it are missing, every other result keeps
// the bits of the call with it given, and a choice made by comparing it is the choice the marker
// makes. `stand` and `none` index the reals a call returns.
template <class Call>
void expect_missing_leaves(std::size_t cell, const std::vector<std::size_t>& stand,
                           const std::vector<std::size_t>& none) {
  SCOPED_TRACE("real input " + std::to_string(cell) + " missing");
  Call given, lacking;
  *lacking.reals()[cell] = RMISS;
  const Returned g = given.run(), r = lacking.run();
  EXPECT_TRUE(numbers_only(r));
  for (std::size_t k : stand) {
    ASSERT_LT(g.reals[k], RMISS) << k;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(r.reals[k]), std::bit_cast<std::uint64_t>(g.reals[k])) << k;
  }
  for (std::size_t k : none) EXPECT_EQ(r.reals[k], RMISS) << k;
}

TEST(LayoutServicesMissing, OnlyWhatIsFormedFromAMissingInputIsMissing) {
  // The default layout without a flow or a density: every default stands (spacing, weir height,
  // hole diameter, deck, factors, clearance, the allowed values, the weir loads, the valve density
  // and thickness, the cap diameter, the design flood); the diameter sized from the traffic, its
  // widths and downcomer area do not, and the weir load compared as the marker takes the passes to
  // the most, 4.
  for (std::size_t traffic : {0u, 1u, 2u, 3u}) {
    expect_missing_leaves<DefaultCall>(traffic, {1, 2, 3, 4, 5, 6, 7, 8, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 27},
                                       {0, 9, 10, 11, 12, 28});
    DefaultCall c;
    *c.reals()[traffic] = RMISS;
    EXPECT_EQ(c.run().ints[0], 4);
  }
  // The downcomer balance of three passes from given side widths (3 m): without the bottom width
  // the top width, its weir and area, the off-centre top width, position, area and weirs and the
  // top velocity stand; the centre widths and weir of a three-pass layout are 0 whatever is missing.
  using SideGiven = SideGivenCall;
  expect_missing_leaves<SideGiven>(3, {0, 2, 3, 5, 6, 7, 8, 9, 10, 12, 13, 15, 16, 18}, {1, 4, 11, 14, 17});
  expect_missing_leaves<SideGiven>(0, {5, 6, 7, 8, 9}, {0, 1, 2, 3, 4, 10, 11, 12, 13, 14, 15, 16, 17, 18});
  expect_missing_leaves<SideGiven>(9, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}, {18});
  // The geometry of four passes: without the side top width its area, velocity, weir load and the
  // panels that end at it are missing, and so are the open fractions of the picket fences (each
  // the side weir over its own); the other downcomers' areas and the flow paths that do not reach
  // the side top width stand.
  expect_missing_leaves<GeometryCall>(1, {1, 4, 5, 6, 8, 9, 10, 13, 14, 15, 18, 19, 20},
                                      {0, 2, 3, 7, 11, 12, 16, 17});
  // Valves from a density: without a diameter or fraction no count, the density handed back.
  for (std::size_t cell : {1u, 2u}) {
    CountsCall c;
    *c.reals()[cell] = RMISS;
    const Returned r = c.run();
    EXPECT_EQ(r.reals[0], 75.0);
    EXPECT_EQ(r.ints[0], IMISS);
  }
  // Widths from weirs without a diameter: the weirs it forms are missing, the widths and position
  // handed back as given.
  expect_missing_leaves<WidthsCall>(0, {0, 2, 7}, {3, 5, 6});
  // A swept-back side weir without its load, density or greatest weir load: the load ratio compared
  // as the marker takes half the side panel as the sweep depth (formed from the diameter and the
  // widths), and the blocked picket-fence fractions (from the weir lengths) stand where they are given.
  for (std::size_t cell : {0u, 1u, 8u}) {
    WeirsCall c;
    *c.reals()[cell] = RMISS;
    const Returned r = c.run();
    EXPECT_NEAR(r.reals[0], ((3.0 - 2 * 0.3 - 0.3) / 2.0) / 2.0, 1e-15);
    EXPECT_TRUE(numbers_only(r));
  }
}

TEST(LayoutServicesRefuse, RealsTakenInAsTheMarkerAndZero) {
  expect_taken_in<DefaultCall>();
  expect_taken_in<BalanceCall>();
  expect_taken_in<GeometryCall>();
  expect_taken_in<CountsCall>();
  expect_taken_in<WidthsCall>();
  expect_taken_in<WeirsCall>();
  // Weirs given with no widths, their widths and position handed back: a width that stays missing
  // is handed back as 1e35 itself.
  WidthsCall weirs;
  weirs.passes = {2};
  weirs.cells = {2.0, kInf, kInf, kInf, 1.2, 1.5, kInf, kInf, kInf};
  const Returned r = weirs.run();
  EXPECT_EQ(r.reals[2], RMISS);
  EXPECT_EQ(r.reals[7], RMISS);
}

// A default-layout result that would come out above the missing marker (the suggested diameter of
// a given column at a tray spacing, system factor or design percent of flood of 1e-300) reads as
// missing: it is the marker itself.
TEST(LayoutServicesRefuse, DefaultLayoutResultsAboveTheMarkerAreTheMarker) {
  for (const std::size_t cell : {5u, 10u, 26u}) {  // tray spacing, system factor, design percent of flood
    SCOPED_TRACE(cell);
    DefaultCall c;
    c.r.in_r.Diameter = 1.5;
    c.r.in_i.NumberOfPasses = 1;
    c.r.in_i.TrayType = 3;
    *c.reals()[cell] = 1e-300;
    const Returned r = c.run();
    EXPECT_TRUE(numbers_only(r));
    EXPECT_EQ(c.r.out_r.SuggestedDiameter, RMISS);
  }
}

// What a call wrote for the refusal unit, each line without its trailing blanks.
template <class Call>
std::vector<std::string> lines_of(Call& c, Returned& r) {
  const kolm::testing::HistoryCapture history;
  r = c.run();
  std::vector<std::string> lines;
  for (const auto& l : history.lines()) lines.push_back(l.text.substr(0, l.text.find_last_not_of(' ') + 1));
  return lines;
}

// A downcomer width that no search of its bracket finds is none, never a point of the bracket, and
// so is every cell formed from it, directly or through another cell without a value; the rest of
// the layout stands, and one line names the width. On a 3-pass column of 3 m (bracket D / (1.25 n)
// = 0.8 m): a side bottom width of 0.7 m has its side segment, but the off-centre strip at the
// position of the top widths holds no area that large; one of 1 m has no side segment either; a
// side top width of 1 m has none, nor the off-centre downcomer placed beside it. (Once every cell
// came back missing with " ... NO LAYOUT, OffCenterBottomWidth WITHOUT A VALUE", and before that
// the side bottom width 0.4499 m and the off-centre bottom width 0.8 m, the bracket's end, without a
// line.)
TEST(LayoutServicesRefuse, AWidthWhoseSearchFindsNoRootIsNone) {
  // Cells of the output record: side top width, weir, top area; off-centre top width, position,
  // top area, weirs; top velocity. None reads a bottom width.
  const std::vector<std::size_t> top = {0, 2, 3, 10, 12, 13, 15, 16, 18};
  struct Case {
    const char* what;
    std::int64_t placement;  // of the off-centre downcomer
    double side_top, side_bottom;
    const char* line;
    std::vector<std::size_t> missing;  // the width and the cells formed from it
  };
  const Case cases[] = {
      {"side bottom 0.7 m, equal areas", 0, 0.25, 0.7, "OffCenterBottomWidth", {11, 14, 17}},
      {"side bottom 0.7 m, equal flow paths", 1, 0.25, 0.7, "OffCenterBottomWidth", {11, 14, 17}},
      {"side bottom 1 m", 0, 0.25, 1.0, "SideBottomWidth", {1, 4, 11, 14, 17}},
      {"side top 1 m", 1, 1.0, 0.3, "SideTopWidth", {0, 2, 3, 10, 11, 12, 13, 14, 15, 16, 17, 18}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SideGivenCall balanced;
    balanced.in_i[6] = c.placement;
    const Returned b = balanced.run();
    SideGivenCall call = balanced;
    call.in_r[2] = c.side_top;
    call.in_r[3] = c.side_bottom;
    Returned r;
    EXPECT_EQ(lines_of(call, r),
              std::vector<std::string>{std::string(" QVKOLM_TOD_DCBALANCE: ") + c.line + " WITHOUT A VALUE"});
    EXPECT_TRUE(numbers_only(r));
    for (std::size_t k = 0; k < 19; ++k) {
      const bool missing = std::find(c.missing.begin(), c.missing.end(), k) != c.missing.end();
      if (missing) {
        EXPECT_EQ(r.reals[k], RMISS) << "cell " << k;
      } else {
        EXPECT_LT(r.reals[k], RMISS) << "cell " << k;
        // (a top cell of the same side top width is the balanced layout's)
        if (c.side_top == 0.25 && std::find(top.begin(), top.end(), k) != top.end()) {
          EXPECT_EQ(r.reals[k], b.reals[k]) << "cell " << k;
        }
      }
    }
    EXPECT_EQ(r.reals[19], RMISS);  // (no suggested diameter outside sizing mode)
  }
  // The case of the issue: the side widths 0.25 m and 0.7 m cut to the bound 0.15 D - 0.0001, the
  // side weir, the off-centre top width of equal areas.
  SideGivenCall c;
  c.in_r[3] = 0.7;
  const Returned r = c.run();
  EXPECT_NEAR(r.reals[0], 0.25, 1e-8);
  EXPECT_EQ(r.reals[1], 0.15 * 3.0 - 0.0001);
  EXPECT_NEAR(r.reals[2], 1.658, 5e-4);
  EXPECT_NEAR(r.reals[10], 0.1947, 5e-5);
  c.in_r[3] = 0.3;  // within the bracket: balanced
  Returned balanced;
  EXPECT_EQ(lines_of(c, balanced), std::vector<std::string>{});
  EXPECT_NEAR(balanced.reals[1], 0.3, 1e-8);
}

// A result the layout forms beyond 1e30 in magnitude is none: the marker (99999999 for a count),
// with one line for the refusal unit naming the first such result; every other result stands, and
// a cell that repeats an input given beyond 1e30 is that input as taken. Once a downcomer velocity
// came back as 3.1e32 m/s at a liquid density of 1e-31, a weir height of 8.3e30 m at a tray spacing
// of 1e32 m, 7.3e10 valves on a column of 50 km (the integer marker is 99999999), weir lengths of
// 1e32 m on a column of 1e32 m, with no line.
TEST(LayoutServicesRefuse, AResultBeyondPlainNumbersIsNoneWithItsLine) {
  Returned usable;
  {
    GeometryCall c;
    Returned r;
    usable = c.run();
    c.in_r[10] = 1e-31;  // the liquid density
    EXPECT_EQ(lines_of(c, r), std::vector<std::string>{" QVKOLM_TOD_GEOMETRY: SideDowncomerVelocity WITHOUT A VALUE"});
    EXPECT_EQ(r.reals[2], RMISS);
    EXPECT_EQ(r.reals[0], usable.reals[0]);  // the side downcomer's top area
  }
  {
    DefaultCall c;
    c.t.liquid = 1e10;
    c.t.rhov = 1e10;
    Returned r;
    EXPECT_EQ(lines_of(c, r), std::vector<std::string>{" QVKOLM_TOD_DEFAULT: NumberOfValves WITHOUT A VALUE"});
    EXPECT_EQ(std::vector<std::int64_t>(r.ints.begin() + 1, r.ints.end()), (std::vector<std::int64_t>(3, IMISS)));
    EXPECT_TRUE(numbers_only(r));
  }
  {
    DefaultCall c;
    c.r.in_r.TraySpacing = 1e32;
    Returned r;
    EXPECT_EQ(lines_of(c, r), std::vector<std::string>{" QVKOLM_TOD_DEFAULT: WeirHeight WITHOUT A VALUE"});
    EXPECT_EQ(c.r.out_r.TraySpacing, 1e32);
    EXPECT_EQ(c.r.out_r.WeirHeight, RMISS);
    EXPECT_EQ(c.r.out_r.Clearance, RMISS);
  }
  {
    WidthsCall c;
    c.cells[0] = 1e32;  // the diameter
    Returned r;
    EXPECT_EQ(lines_of(c, r),
              std::vector<std::string>{" QVKOLM_TOD_WRLNGTHSNDCWIDTHS: INNER_WEIR WITHOUT A VALUE"});
    EXPECT_EQ(r.reals[5], RMISS);
    EXPECT_EQ(r.reals[6], RMISS);
  }
  {
    CountsCall c;
    c.cells[1] = 1e30;  // the diameter
    Returned r;
    EXPECT_EQ(lines_of(c, r), std::vector<std::string>{" QVKOLM_TOD_VALVESNCAPS: COUNT WITHOUT A VALUE"});
    EXPECT_EQ(r.ints, std::vector<std::int64_t>{IMISS});
    EXPECT_EQ(r.reals, std::vector<double>{75.0});  // the density handed in, handed back
  }
  {
    WeirsCall c;
    c.cells[9] = 9.99e34;  // a sweep depth given, on a weir not swept back
    c.in_i[1] = 0;
    Returned r;
    EXPECT_EQ(lines_of(c, r), std::vector<std::string>{});
    EXPECT_EQ(r.reals[0], 9.99e34);
  }
}

TEST(LayoutServicesRefuse, NumbersOnlyWhateverCellIsHostile) {
  expect_numbers_only<DefaultCall>();
  expect_numbers_only<BalanceCall>();
  expect_numbers_only<GeometryCall>();
  expect_numbers_only<CountsCall>();
  expect_numbers_only<WidthsCall>();
  expect_numbers_only<WeirsCall>();
}

}  // namespace
