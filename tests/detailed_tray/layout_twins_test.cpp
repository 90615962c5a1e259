// The derivative twins of the default layout and of the swept-back and picket-fence weirs: values
// equal to the base routine's, derivatives against central differences at smooth points, the
// half derivatives of bounds met exactly, the quantities that carry none, and the widths a caller
// keeps on values.
#include <gtest/gtest.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "detailed_tray/tray_layout_records.h"
#include "numeric/dual.h"
#include "numeric/real.h"
#include "support/twin_check.h"

namespace {

namespace dt = kolm::detailed_tray;
using kolm::numeric::Dual;
using kolm::numeric::IMISS;
using kolm::numeric::RMISS;
using kolm::testing::ActiveDirections;

// A capacity sizing that returns a fixed layout: what the twin takes the sized values for
// (constants), so that differences of the base see no sizing either.
void fixed_capacity(dt::TodCapacitySizing& s, kolm::channel::ENGCTL&) {
  s.diam = 1.5;
  s.weirl = 1.0;
  s.adc = 0.02;
}
dt::LayoutSizers fixed_sizers() {
  dt::LayoutSizers z;
  z.capacity = fixed_capacity;
  return z;
}

template <class R>
std::vector<R> cells_of(const dt::TODDEFOUT_R<R>& out) {
  std::vector<R> v;
  dt::for_each_cell(out, [&](const R& c) { v.push_back(c); });
  return v;
}

// The default layout's inputs: the traffic and the real layout cells a case gives.
struct DefaultPoint {
  std::int64_t passes, placement, count_mode;
  bool diameter_given;
};

template <class R>
std::vector<R> default_layout(const DefaultPoint& p, const std::vector<R>& x,
                              const dt::LayoutSizers& sizers = fixed_sizers()) {
  dt::TODDEFIN_I ii;
  dt::TODDEFIN_R<R> ir;
  dt::for_each_cell(ii, [](std::int64_t& c) { c = IMISS; });
  dt::for_each_cell(ir, [](auto& c) { c = RMISS; });
  ii.NumberOfPasses = p.passes;
  ii.OffCenterPlacement = p.placement;
  ii.CountMode = p.count_mode;
  ii.NumberOfValves = 150;
  ii.NumberOfCaps = 60;
  ii.NumberOfHoles = 2000;
  ir.Diameter = p.diameter_given ? x[3] : R(RMISS);
  ir.TraySpacing = x[4];
  ir.FloodPercent = x[5];
  ir.SystemFactor = x[6];
  ir.MinDowncomerAreaFraction = x[7];
  ir.HoleDiameter = x[8];
  ir.DeckThickness = x[9];
  if (p.count_mode == 0) ir.ValveDensity = x[10];
  dt::TODDEFOUT_I oi;
  dt::TODDEFOUT_R<R> orr;
  KOLM_ENGCTL ctl{};
  dt::TODDEFLT<R>(x[0], 8.0, x[1], x[2], ii, ir, oi, orr, ctl, sizers);
  return cells_of(orr);
}

// The points hold the design downcomer area between the least fraction and a quarter of the
// column, so that it governs the layout.
TEST(DefaultLayoutTwin, MatchesTheBaseAndItsDifferences) {
  const std::vector<double> given = {10.0, 700.0, 3.0, 1.2, 0.6096, 75.0, 1.1, 0.05, 0.011, 0.003, 80.0};
  const std::vector<double> sized = {10.0, 700.0, 3.0, RMISS, 0.6096, 75.0, 1.1, 0.05, 0.011, 0.003, 80.0};
  std::vector<DefaultPoint> points;
  for (std::int64_t n = 1; n <= 4; ++n)
    for (std::int64_t placement : {0, 1}) points.push_back({n, placement, n % 3, true});
  for (std::int64_t n = 1; n <= 4; ++n) points.push_back({n, n % 2, (n + 1) % 3, false});
  points.push_back({IMISS, 1, 0, true});  // passes from the loop under a given diameter
  for (const DefaultPoint& p : points) {
    SCOPED_TRACE("passes " + std::to_string(p.passes) + ", placement " + std::to_string(p.placement) +
                 ", count mode " + std::to_string(p.count_mode) + (p.diameter_given ? ", given" : ", sized"));
    kolm::testing::expect_twin_matches(
        [&p](const auto& in) {
          using R = std::decay_t<decltype(in[0])>;
          return default_layout<R>(p, in);
        },
        {p.diameter_given ? given : sized});
  }
}

// A caller that keeps no derivative of the downcomer widths gets them on values: every value the
// same bits, every other cell the same derivatives, the width cells none.
TEST(DefaultLayoutTwin, WidthsOnValuesChangeNoOtherCell) {
  const ActiveDirections scope(3);
  const std::vector<double> given = {10.0, 700.0, 3.0, 1.2, 0.6096, 75.0, 1.1, 0.05, 0.011, 0.003, 80.0};
  const std::vector<double> sized = {10.0, 700.0, 3.0, RMISS, 0.6096, 75.0, 1.1, 0.05, 0.011, 0.003, 80.0};
  std::vector<Dual> x_given, x_sized;
  for (const auto& [in, x] : {std::pair{&given, &x_given}, std::pair{&sized, &x_sized}}) {
    for (std::size_t i = 0; i < in->size(); ++i) {
      Dual v((*in)[i]);
      for (int k = 0; k < 3; ++k) v.d[k] = (i + static_cast<std::size_t>(k)) % 3 == 0 ? 1.0 : 0.25 * k;
      x->push_back(v);
    }
  }
  const std::size_t first_width = offsetof(dt::TODDEFOUT_R<>, SideDowncomerWidth) / 8;
  const std::size_t last_width = offsetof(dt::TODDEFOUT_R<>, OffCenterDowncomerPosition) / 8;
  for (std::int64_t n = 1; n <= 4; ++n)
    for (std::int64_t placement : {0, 1})
      for (const bool diameter_given : {true, false}) {
        const DefaultPoint p{n, placement, n % 3, diameter_given};
        SCOPED_TRACE("passes " + std::to_string(n) + ", placement " + std::to_string(placement) +
                     (diameter_given ? ", given" : ", sized"));
        const std::vector<Dual>& x = diameter_given ? x_given : x_sized;
        dt::LayoutSizers on_values = fixed_sizers();
        on_values.width_derivatives = false;
        const std::vector<Dual> full = default_layout<Dual>(p, x);
        const std::vector<Dual> partial = default_layout<Dual>(p, x, on_values);
        ASSERT_EQ(full.size(), partial.size());
        for (std::size_t c = 0; c < full.size(); ++c) {
          SCOPED_TRACE("cell " + std::to_string(c));
          EXPECT_EQ(std::bit_cast<std::uint64_t>(partial[c].v), std::bit_cast<std::uint64_t>(full[c].v));
          const bool width = c >= first_width && c <= last_width;
          for (int k = 0; k < 3; ++k) {
            if (width) {
              EXPECT_EQ(partial[c].d[k], 0.0);
            } else {
              EXPECT_EQ(std::bit_cast<std::uint64_t>(partial[c].d[k]), std::bit_cast<std::uint64_t>(full[c].d[k]));
            }
          }
        }
      }
}

// The weir routine on the record `cells`, whose cells at `active` take x[2], x[3], ... (x[0] and
// x[1] are the liquid flow and density). Missing cells and cells that ask for derivation stay
// constant: a difference across them would change the branch.
template <class R>
std::vector<R> weirs(const dt::TODSWBIN_I& ii, const std::vector<double>& cells, const std::vector<int>& active,
                     const std::vector<R>& x) {
  dt::TODSWBIN_R<R> ir;
  std::size_t k = 0;
  dt::for_each_cell(ir, [&](R& c) { c = cells[k++]; });
  R* at = &ir.Diameter;
  for (std::size_t i = 0; i < active.size(); ++i) at[active[i]] = x[2 + i];
  dt::TODSWBOUT_R<R> out;
  dt::TODSWBPF<R>(x[0], x[1], ii, ir, out);
  std::vector<R> v;
  dt::for_each_cell(out, [&](const R& c) { v.push_back(c); });
  return v;
}

TEST(WeirTwin, MatchesTheBaseAndItsDifferences) {
  struct Case {
    const char* name;
    dt::TODSWBIN_I ii;
    double liquid, leg, middle, side_blocked;
  };
  const Case cases[] = {
      {"shape 1, load rule", {1, 1, 1, 0}, 28.0, RMISS, RMISS, 0.2},
      {"shape 2, load rule, two passes", {2, 1, 2, 0}, 60.0, RMISS, RMISS, 0.2},
      {"shape 3, leg iteration", {1, 1, 3, 0}, 28.0, 0.3, 1.0, 0.2},
      {"picket fence, one pass", {1, 0, 1, 1}, 0.4, RMISS, RMISS, 1.0},
      {"picket fence, two passes", {2, 0, 1, 1}, 10.0, RMISS, RMISS, 0.2},
      {"picket fence, three passes", {3, 0, 1, 1}, 10.0, RMISS, RMISS, 0.3},
      {"picket fence, four passes", {4, 0, 1, 1}, 10.0, RMISS, RMISS, 0.2},
      {"swept back and picket fence, four passes", {4, 1, 1, 1}, 140.0, RMISS, RMISS, 0.2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<double> cells = {3.0,   0.3,   0.3,   0.25,  0.7,           0.0012419404, 0.02, RMISS,
                                       RMISS, RMISS, c.leg, c.middle, c.side_blocked, 1.0,          1.0,  1.0};
    std::vector<int> active;
    std::vector<double> x = {c.liquid, 700.0};
    for (int i = 0; i < 16; ++i) {
      if (cells[i] >= RMISS || (cells[i] >= 1.0 && i >= 12)) continue;
      active.push_back(i);
      x.push_back(cells[i]);
    }
    kolm::testing::expect_twin_matches(
        [&](const auto& in) {
          using R = std::decay_t<decltype(in[0])>;
          return weirs<R>(c.ii, cells, active, in);
        },
        {x});
  }
}

// Bounds met exactly pass half of each operand's derivative: the clearance at its lower and at
// its upper bound, a blocked fraction whose complement is exactly 0.99.
TEST(LayoutTwins, TiesPassHalfDerivatives) {
  const ActiveDirections scope(2);
  for (const bool upper : {false, true}) {
    SCOPED_TRACE(upper ? "clearance at half the spacing" : "clearance at its lower bound");
    dt::TODDEFIN_I ii;
    dt::TODDEFIN_R<Dual> ir;
    dt::for_each_cell(ii, [](std::int64_t& c) { c = IMISS; });
    dt::for_each_cell(ir, [](auto& c) { c = RMISS; });
    const double ts = 0.6096;
    ii.NumberOfPasses = 1;
    ir.Diameter = 2.0;
    ir.TraySpacing = ts;
    ir.TraySpacing.d[1] = 1.0;
    ir.Clearance = upper ? 0.5 * ts - 0.0001 : 0.025 * ts + 0.0001;
    ir.Clearance.d[0] = 1.0;
    dt::TODDEFOUT_I oi;
    dt::TODDEFOUT_R<Dual> orr;
    KOLM_ENGCTL ctl{};
    dt::TODDEFLT<Dual>(Dual(10.0), 8.0, Dual(700.0), Dual(3.0), ii, ir, oi, orr, ctl);
    EXPECT_EQ(orr.Clearance.v, ir.Clearance.v);
    EXPECT_DOUBLE_EQ(orr.Clearance.d[0], 0.5);
    EXPECT_DOUBLE_EQ(orr.Clearance.d[1], 0.5 * (upper ? 0.5 : 0.025));
  }
  {
    SCOPED_TRACE("blocked fraction at 0.99");
    dt::TODSWBIN_R<Dual> ir;
    dt::for_each_cell(ir, [](auto& c) { c = RMISS; });
    ir.Diameter = 3.0;
    ir.SideWidth = 0.3;
    ir.MinWeirLoad = 0.0012419404;
    ir.SideBlockedFraction = 0.99;
    ir.SideBlockedFraction.d[0] = 1.0;
    dt::TODSWBOUT_R<Dual> out;
    dt::TODSWBPF<Dual>(Dual(10.0), Dual(700.0), dt::TODSWBIN_I{1, 0, 1, 1}, ir, out);
    EXPECT_EQ(out.SideBlockedFraction.v, 0.99);
    EXPECT_DOUBLE_EQ(out.SideBlockedFraction.d[0], 0.5);
  }
}

// A direction that seeds only a missing diameter moves nothing: the sized diameter comes from
// values-only calls. The last output cell never carries a derivative.
TEST(LayoutTwins, SizedDiameterAndTheLastCellCarryNoDerivative) {
  const ActiveDirections scope(2);
  dt::TODDEFIN_I ii;
  dt::TODDEFIN_R<Dual> ir;
  dt::for_each_cell(ii, [](std::int64_t& c) { c = IMISS; });
  dt::for_each_cell(ir, [](auto& c) {
    c = RMISS;
    if constexpr (std::is_same_v<std::decay_t<decltype(c)>, Dual>) c.d[1] = 1.0;
  });
  ir.Diameter.d[0] = 1.0;
  dt::TODDEFOUT_I oi;
  dt::TODDEFOUT_R<Dual> orr;
  KOLM_ENGCTL ctl{};
  Dual liquid(10.0), rhol(700.0), rhov(3.0);
  liquid.d[1] = rhol.d[1] = rhov.d[1] = 1.0;
  dt::TODDEFLT<Dual>(liquid, 8.0, rhol, rhov, ii, ir, oi, orr, ctl);
  ASSERT_LT(orr.Diameter.v, RMISS);
  int cell = 0;
  dt::for_each_cell(orr, [&](const Dual& c) { EXPECT_EQ(c.d[0], 0.0) << "cell " << cell++; });
  EXPECT_EQ(orr.Unused29.v, RMISS);
  EXPECT_EQ(orr.Unused29.d[1], 0.0);
}

}  // namespace

namespace {

// A routine of one input record and one output record, with the record's finite reals active.
template <class In, class Out, class Call>
void expect_record_twin(const std::vector<double>& cells, Call call) {
  std::vector<int> active;
  std::vector<double> x;
  for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
    if (cells[i] >= RMISS) continue;
    active.push_back(i);
    x.push_back(cells[i]);
  }
  kolm::testing::expect_twin_matches(
      [&](const auto& in) {
        using R = std::decay_t<decltype(in[0])>;
        typename In::template of<R> ir;
        int k = 0;
        std::size_t a = 0;
        dt::for_each_cell(ir, [&](auto& c) {
          c = (a < active.size() && active[a] == k) ? in[a++] : R(cells[k]);
          ++k;
        });
        typename Out::template of<R> out;
        call(ir, out);
        std::vector<R> v;
        dt::for_each_cell(out, [&](const R& c) { v.push_back(c); });
        return v;
      },
      {x});
}

struct DcbIn { template <class R> using of = dt::TODDCBIN_R<R>; };
struct DcbOut { template <class R> using of = dt::TODDCBOUT_R<R>; };
struct GeoIn { template <class R> using of = dt::TODGEOIN_R<R>; };
struct GeoOut { template <class R> using of = dt::TODGEOOUT_R<R>; };

}  // namespace

// The downcomer balance and the layout geometry are generic over the real type like the rest of
// the layout: their Dual instantiations give the base values and the differences' derivatives.
TEST(LayoutServiceTwins, BalanceAndGeometryMatchTheBaseAndItsDifferences) {
  const dt::TODDCBIN_I balance{4, 1, 0, 0, 1, 2, 0};
  expect_record_twin<DcbIn, DcbOut>(
      {3.0, 0.6096, 0.25, 0.24, 0, 0, 0, 0, 0, 10.0, RMISS, 700.0, 3.0, 1.0, 0.1, RMISS},
      [&](const auto& ir, auto& out) { dt::TODDCBAL(balance, ir, out); });
  const dt::TODGEOIN_I geometry{4, 1, 1};
  expect_record_twin<GeoIn, GeoOut>({3.0, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.7, 10.0, RMISS, 700.0, RMISS, 0.0012},
                                    [&](const auto& ir, auto& out) { dt::TODGEOM(geometry, ir, out); });
}
