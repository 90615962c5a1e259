// Performance chart of one packed segment: lines of constant pressure drop per height, the
// system-limit line, the operating point, the flooding point and the design-guideline flags.
#include "detailed_tray/packing_chart.h"

#include <array>
#include <bitset>
#include <cmath>
#include <cstdint>

#include "catalogue/packing_parameters.h"
#include "catalogue/tables_in_force.h"
#include "detailed_tray/tod_correlations.h"
#include "kolm/catalogue.h"
#include "numeric/load_grid.h"
#include "numeric/no_value.h"
#include "numeric/reverse_zero_finder.h"
#include "numeric/zero_finders.h"
#include "packing/default_hetp.h"
#include "packing/method_defaults.h"

namespace kolm::detailed_tray {

using numeric::given;
using numeric::IMISS;
using numeric::kmax;
using numeric::kmin;
using numeric::positive_given;
using numeric::RMISS;
using numeric::value;

namespace {

constexpr int kStatusWords = 20;
constexpr int kResultWords = 40;
constexpr int kFlagWords = 20;
constexpr int kOperatingResults = 18;  // positions 0 to 17, written with any status
constexpr std::int64_t kSearchLimit = 50;
constexpr double kAreaFactor = 0.7853981635;
constexpr double kGravity = 9.80665;
constexpr std::int64_t kUserFlooding = 9;
constexpr std::int64_t kUserDrop = 14;
constexpr std::int64_t kWideRangeVendor = 15;

std::int64_t reduced_size(std::int64_t size) {
  if (size >= 2001 && size <= 9000) return size - 2000;
  if (size >= 1001 && size <= 2000) return size - 1000;
  return size;
}

// A grid range: both ends above 0 and present, 0 <= count <= 100, lo <= hi, and lo < hi for more
// than one point.
template <class R>
bool range_ok(const R& lo, const R& hi, std::int64_t count) {
  return positive_given(lo) && positive_given(hi) && count >= 0 && count <= kChartMostGridPoints &&
         lo <= hi && (count <= 1 || lo < hi);
}

template <class R>
void fill_grid(const R& lo, const R& hi, std::int64_t count, bool even, R* grid) {
  if (count <= 0) return;
  grid[0] = lo;
  if (count == 1) return;
  const double steps = static_cast<double>(count - 1);
  for (std::int64_t k = 1; k < count; ++k) {
    const double t = static_cast<double>(k) / steps;
    if (even) {
      grid[k] = lo + (hi - lo) * t;
    } else {
      grid[k] = lo * numeric::exp(static_cast<double>(k) * numeric::log(hi / lo) / steps);
    }
  }
}

// The smallest liquid load's velocity factor u (gpm/ft2) by pack type and material.
double smallest_load_factor(std::int64_t packType, std::int64_t material) {
  if (packType < 100) return material == 1 ? 1.0 : 0.5;
  const bool fine = packType == 200 || packType == 509 || packType == 510 || packType == 511 || packType == 901 ||
                    packType == 904 || packType == 908;
  const double u = fine ? 0.1 : 0.25;
  return material == 1 ? 2.0 * u : u;
}

// The bed-height flag: L_ft / 5 - 1 rounded down when the bed is above L_ft feet.
std::int64_t bed_height_flag(double bed, std::int64_t packType, std::int64_t material) {
  const bool random = packType < 100;
  const double limit_ft = random ? (material == 1 ? 10.01 : 15.01) : (material == 1 ? 15.01 : 20.01);
  if (!(bed > limit_ft * 0.3048)) return 0;
  return static_cast<std::int64_t>(std::floor(limit_ft / 5.0 - 1.0));
}

// The largest sensible pressure drop per height: methods whose rating is kept as it is, and the
// load factor of the evaluation near flood.
bool drop_uncapped(std::int64_t method) { return method == 13 || method == 18 || method == 19; }
double near_flood_factor(std::int64_t method) {
  const bool close = method < 4 || method == 10 || method == 14 || method == 16 || method == 17 || method == 18;
  return close ? 0.98 : 0.99;
}

// One evaluated point of a search.
template <class R>
struct Point {
  R v;         // vapour load
  R drop;      // pressure drop over h
  R fraction;  // the kernel's fraction of flood
};

// A point lies on its pressure-drop level when its drop is within 0.1 % of the level, and counts
// for the chart when it is not beyond flood (a fraction of flood of at most 1, or none).
bool on_level(double drop, double target) { return numeric::abs(drop - target) <= 0.001 * numeric::abs(drop); }
bool not_beyond_flood(double fraction) { return fraction <= 1.0 || !given(fraction); }

// The accepted points of a chart: the range of their liquid loads and of their vapour loads.
template <class R>
struct AcceptedLoads {
  R lmin, lmax = 0.0;
  R vsmall = RMISS, vlarge = 0.0;
  bool any = false;

  void take(const R& l, const R& v) {
    lmin = kmin(lmin, l);
    lmax = kmax(lmax, l);
    vsmall = kmin(vsmall, v);
    vlarge = kmax(vlarge, v);
    any = true;
  }
};

// Relative width in vapour load to which a bracketing search narrows the crossing of a level.
constexpr double kCrossingWidth = 1e-7;

template <class R>
struct Chart {
  const std::int64_t* iin;
  const R* rin;
  std::int64_t* status;
  R* results;
  std::int64_t* flags;
  const SegmentKernels<R>& kernels;

  ChartSegment<R> seg;
  R f = 1.0;           // load factor
  R lop = 0.0, vop = 0.0;  // operating loads times f
  R drho = 0.0;
  R densityRoot = 0.0;   // sqrt(rhoV / rhoL): flow parameter per load ratio
  R capacityRoot = 0.0;  // sqrt(rhoV / drho): capacity load per vapour volume flow
  R h = RMISS;
  R diameter = RMISS;
  std::int64_t revision = 0;  // the packing-database revision of this chart, read once
  R area = RMISS;
  std::int64_t dpMethod = IMISS, floodingMethod = IMISS;
  std::array<R, kOperatingResults> known;  // results 0 to 17 as far as known
  bool gridded = false;  // the grids were filled
  bool drawn = false;    // the matrix and the limit line were written

  Chart(const std::int64_t* iin_, const R* rin_, std::int64_t* status_, R* results_, std::int64_t* flags_,
        const SegmentKernels<R>& kernels_)
      : iin(iin_), rin(rin_), status(status_), results(results_), flags(flags_), kernels(kernels_) {
    known.fill(RMISS);
  }

  SegmentLoads<R> loads(const R& l, const R& v) const {
    const R ql = l / seg.rhoL;
    const R qv = v / seg.rhoV;
    const R flowpar = l / v * densityRoot;
    const R capload = qv * capacityRoot;
    return {l, v, ql, qv, flowpar, capload};
  }
  SegmentRating<R> rate(const R& l, const R& v) {
    SegmentRating<R> out;
    kernels.rate(seg, loads(l, v), diameter, h, dpMethod, out);
    // The chart holds to the packed section's rule whatever kernels it is handed: a value they
    // could not give as a plain number is missing.
    for (R* x : {&out.pressureDrop, &out.holdup, &out.fraction, &out.capacityRatio, &out.capacityFactor,
                 &out.liquidVelocity})
      *x = numeric::plain_or_missing(*x);
    return out;
  }
  // The fraction of flood, completed from the capacity ratio when it is not usable.
  static void complete_fraction(SegmentRating<R>& r) {
    if (!positive_given(r.fraction) && given(r.capacityRatio)) r.fraction = 1.0 / r.capacityRatio;
  }
  // The height h among the results known so far, where it is one (above 0 and present).
  void note_height() { known[kResHeight] = positive_given(h) ? h : R(RMISS); }
  Point<R> point(const R& l, const R& v) {
    const SegmentRating<R> r = rate(l, v);
    return {v, r.pressureDrop, r.fraction};
  }

  // Ends the chart with a negative status: results 0 to 17 as far as known.
  void end(std::int64_t code) {
    status[kStatus] = code;
    for (int k = 0; k < kOperatingResults; ++k) results[k] = known[k];
  }

  void run(const R& dpLo, const R& dpHi, std::int64_t m, R* dpGrid, const R& lLo, const R& lHi, std::int64_t n,
           R* lGrid, R* matrix, std::int64_t limitCount, R* limitL, R* limitV, kolm::channel::ENGCTL& ctl);
  void screen(std::int64_t m, R* dpGrid, std::int64_t n, R* lGrid, R* matrix, std::int64_t limitCount, R* limitL,
              R* limitV) const;
  void setup(kolm::channel::ENGCTL& ctl);
  bool operating_loads();
  bool properties_usable();
  bool grids(const R& dpLo, const R& dpHi, std::int64_t m, R* dpGrid, const R& lLo, const R& lHi, std::int64_t n,
             R* lGrid);
  void packing_data();
  bool size_diameter();
  bool rates(const SegmentRating<R>& op);
  void draw(SegmentRating<R> op, const R* dpGrid, std::int64_t m, const R& lHi, const R* lGrid, std::int64_t n,
            R* matrix, std::int64_t limitCount, R* limitL, R* limitV);
  void finish_cells(const R* dpGrid, std::int64_t m, const R* lGrid, std::int64_t n, R* matrix,
                    AcceptedLoads<R>& accepted);
  bool crossing(const R& l, const R& target, const R& va, const R& vb, Point<R>& found);
  void limit_line(const R& lmin, const R& lmaxIn, const R& vlarge, const R& lHi, std::int64_t count, R* limitL,
                  R* limitV) const;
  R flood_percent(const R& ratio);
  R largest_drop_per_height(const R& ratio);
  void operating_point(SegmentRating<R> op, const R& dpLo, const R& dpHi, const R& lLo);
};

// 1. Set-up: correlation option, records cleared, factors defaulted.
template <class R>
void Chart<R>::setup(kolm::channel::ENGCTL& ctl) {
  ctl.GPDCOPT = 1;
  for (int k = 0; k < kStatusWords; ++k) status[k] = 0;
  for (int k = 0; k < kFlagWords; ++k) flags[k] = 0;
  for (int k = 0; k < kResultWords; ++k) results[k] = RMISS;
  status[kStatusSection] = iin[kInSection];
  // The chart's revision of the packing database is put in force for the process, so that the
  // packing calculations that follow use it too; the chart itself reads its packing data at the
  // revision it read here, whatever another chart puts in force meanwhile.
  revision = iin[kInRevision];
  catalogue::set_packing_db_revision(revision);

  seg.ctl = &ctl;
  seg.section = iin[kInSection];
  seg.firstStage = iin[kInFirstStage];
  seg.lastStage = iin[kInLastStage];
  seg.segment = iin[kInSegment];
  seg.packType = iin[kInPackType];
  seg.size = reduced_size(iin[kInSize]);
  seg.material = iin[kInMaterial];
  seg.vendor = iin[kInVendor];
  seg.pressure = rin[kInPressure];
  seg.rhoL = rin[kInRhoL];
  seg.rhoV = rin[kInRhoV];
  seg.muL = rin[kInMuL];
  seg.muV = rin[kInMuV];
  // A missing surface tension is no value, as the packed section carries it: what a kernel forms
  // from it (a capacity corrected for it) has none, never a number formed from the marker; the
  // system limit is not drawn without it.
  seg.sigma = given(rin[kInSigma]) ? rin[kInSigma] : R(numeric::no_value_nan());
  seg.molarL = rin[kInMolarL];
  seg.molarV = rin[kInMolarV];
  seg.systemFactor = given(rin[kInSystemFactor]) ? rin[kInSystemFactor] : R(1.0);
  seg.designFraction = rin[kInDesignPercent] * 0.01;
  seg.floodCapacityFactor = rin[kInFloodCapacityFactor];
  seg.designCapacityFactor = rin[kInDesignCapacityFactor];
  for (int k = 0; k < 4; ++k) seg.geometry[k] = value(rin[kInGeometry + k]);
  f = given(rin[kInLoadFactor]) ? rin[kInLoadFactor] : R(1.0);
}

// 2. Operating loads times the load factor, and the properties.
template <class R>
bool Chart<R>::operating_loads() {
  lop = rin[kInLiquid] * f;
  vop = rin[kInVapour] * f;
  if (!(positive_given(lop) && positive_given(vop))) status[kStatusLoads] = 1;
  if (!properties_usable()) status[kStatusProperties] = 1;
  if (status[kStatusLoads] != 0 || status[kStatusProperties] != 0) {
    end(-1);
    return false;
  }
  drho = kmax(seg.rhoL - seg.rhoV, 0.05 * seg.rhoL);
  densityRoot = numeric::sqrt(seg.rhoV / seg.rhoL);
  capacityRoot = numeric::sqrt(seg.rhoV / drho);
  const SegmentLoads<R> op = loads(lop, vop);
  known[kResLiquid] = lop;
  known[kResVapour] = vop;
  known[kResLiquidVolume] = op.liquidVolume;
  known[kResVapourVolume] = op.vapourVolume;
  known[kResFlowParameter] = op.flowParameter;
  known[kResCapacityLoad] = op.capacityLoad;
  return true;
}

// The densities and viscosities are present and above 0, with the vapour lighter than its liquid;
// the surface tension, which the chart may go without (at or above the marker), is a number above
// 0. Any other value no correlation can use: a root or power of it is not a number, a division by
// it not finite; and at a vapour as dense as its liquid or denser no line of the chart lies below
// flood, while the operating point reads far beyond it.
template <class R>
bool Chart<R>::properties_usable() {
  for (const int k : {kInRhoL, kInRhoV, kInMuL, kInMuV}) {
    if (!positive_given(rin[k])) return false;
  }
  const double sigma = value(rin[kInSigma]);
  return sigma > 0.0 && value(rin[kInRhoV]) < value(rin[kInRhoL]);
}

// 3. Range checks when both counts are above 0, then the grids.
template <class R>
bool Chart<R>::grids(const R& dpLo, const R& dpHi, std::int64_t m, R* dpGrid, const R& lLo, const R& lHi,
                     std::int64_t n, R* lGrid) {
  if (m > 0 && n > 0) {
    if (!range_ok(dpLo, dpHi, m)) {
      end(kChartBadDropRange);
      return false;
    }
    if (!range_ok(lLo, lHi, n)) {
      end(kChartBadLiquidRange);
      return false;
    }
  }
  const bool even = iin[kInEvenGrid] == 1;
  fill_grid(dpLo, dpHi, m, even, dpGrid);
  fill_grid(lLo, lHi, n, even, lGrid);
  gridded = true;
  return true;
}

// 4. Methods, catalogue data, packing factor at the pressure, the height h.
template <class R>
void Chart<R>::packing_data() {
  status[kStatusFloodingCode] = 0;
  status[kStatusDropCode] = 0;
  packing::PackMethodChoice choice{IMISS, IMISS, false, false};
  packing::packmeth(2, seg.packType, seg.vendor, iin[kInUserDrop], iin[kInUserFlooding], iin[kInMethodOption],
                    choice);
  dpMethod = choice.dpMethod;
  floodingMethod = choice.floodingMethod;
  if (seg.packType == 28 && seg.size == 228) {
    floodingMethod = 10;
    dpMethod = 11;
  }
  status[kStatusFloodingMethod] = floodingMethod;
  status[kStatusDropMethod] = dpMethod;

  seg.packingFactor = value(rin[kInPackingFactor]);
  seg.area = value(rin[kInArea]);
  seg.voidFraction = value(rin[kInVoid]);
  seg.c1 = value(rin[kInC1]);
  seg.c2 = value(rin[kInC1 + 1]);
  seg.c3 = value(rin[kInC1 + 2]);
  seg.constants.fill(RMISS);
  seg.wallis.fill(RMISS);
  std::int64_t flag = 0, retrieval = 0;
  auto& k = seg.constants;
  catalogue::retrieve_packing_of_revision(revision, seg.packType, seg.vendor, seg.material, seg.size,
                                          {&seg.packingFactor, &seg.area, &seg.voidFraction, &seg.c1, &seg.c2,
                                           &seg.c3, &flag, &k[0], &k[1], &k[2], &k[3], &k[4], &k[5], &k[6], &k[7],
                                           seg.wallis.data(), &retrieval});
  status[kStatusRetrievalFlag] = flag;
  if (seg.packingFactor > -100.0 && seg.packingFactor < 0.0) {
    const double p = value(seg.pressure);
    catalogue::vacuum_packing_factor(seg.packingFactor, p);
  }
  h = rin[kInHetp];
  std::int64_t source = 0;
  packing::KOLM_HTPCAL(seg.packType, seg.vendor, seg.material, seg.size, source, h);
  note_height();
}

// 5. The diameter, sized at the operating loads when not given; the column area.
template <class R>
bool Chart<R>::size_diameter() {
  diameter = rin[kInDiameter];
  if (!positive_given(diameter)) {
    if (floodingMethod == kUserFlooding) {
      end(-4);
      return false;
    }
    kernels.size(seg, loads(lop, vop), h, floodingMethod, diameter);
    note_height();
    // A packing the sizing cannot handle leaves no diameter: no chart can be drawn on it.
    if (!(positive_given(diameter) && std::isfinite(value(diameter)))) {
      end(kChartNoDiameter);
      return false;
    }
  } else if (floodingMethod == kUserFlooding) {
    known[kResDiameter] = diameter;
    end(-5);
    return false;
  }
  known[kResDiameter] = diameter;
  area = kAreaFactor * diameter * diameter;
  known[kResFFactor] = numeric::sqrt(seg.rhoV) * known[kResVapourVolume] / area;
  return true;
}

// Whether the segment can be rated, from its first rating at the operating loads: it needs a
// height above 0 (given, the packing's default, or a correlation's own), and a packing whose
// model gives a pressure drop or a capacity there. A packing without a model (an unknown pack type,
// a vendor without model rows) gives neither: no chart, and nothing rated.
template <class R>
bool Chart<R>::rates(const SegmentRating<R>& op) {
  const bool height = positive_given(h);
  const bool model = given(op.pressureDrop) || given(op.fraction) ||
                     given(op.capacityRatio);
  if (height && model) return true;
  note_height();
  status[kStatusFloodingCode] = op.floodingCode;
  status[kStatusDropCode] = op.pressureDropCode;
  end(kChartNoRating);
  return false;
}

// 7. Lines of constant pressure drop per height, then the system-limit line; op is the rating at
// the operating loads.
template <class R>
void Chart<R>::draw(SegmentRating<R> op, const R* dpGrid, std::int64_t m, const R& lHi, const R* lGrid,
                    std::int64_t n, R* matrix, std::int64_t limitCount, R* limitL, R* limitV) {
  drawn = true;
  complete_fraction(op);
  R vupper = positive_given(op.fraction) ? R(2.0 * vop / kmin(1.0, op.fraction)) : R(10.0 * vop);
  if (seg.vendor == kWideRangeVendor) vupper = 10.0 * vupper;
  R lgrid_max = lGrid[0];
  for (std::int64_t i = 1; i < n; ++i) lgrid_max = kmax(lgrid_max, lGrid[i]);
  AcceptedLoads<R> accepted{f * lgrid_max};
  R slope = 0.0;

  for (std::int64_t i = 0; i < n; ++i) {
    const R l = f * lGrid[i];
    // Half the vapour load accepted at the previous liquid load's first level, in kernel units.
    const R start = i > 0 && given(matrix[i - 1]) ? R(0.5 * f * matrix[i - 1]) : vop;
    Point<R> first = point(l, start);
    Point<R> last = first;
    const R xlow = 0.1 * start;
    for (std::int64_t j = 0; j < m; ++j) {
      const R target = h * dpGrid[j];
      R& cell = matrix[i + j * n];
      cell = RMISS;
      numeric::ZeroFinderState<R> s;
      s.XLow = xlow;
      s.XHigh = vupper;
      s.MaxStep = 0.05 * area;
      s.Target = target;
      s.Tolerance = 1e-6 * target;
      s.Slope = slope;
      std::int64_t st = 1;
      R x = first.v;
      numeric::RCZEROIN(st, x, first.drop, s, kSearchLimit);
      Point<R> current = first;
      // The last point of the previous level as the second point of this one.
      if (st > 0 && last.v != first.v) {
        s.MaxStep = kmax(0.5 * vop, 0.75 * last.v);
        x = last.v;
        numeric::RCZEROIN(st, x, last.drop, s, kSearchLimit);
        first = last;
        current = last;
      }
      while (st > 0) {
        current = point(l, x);
        last = current;
        s.MaxStep = kmax(0.5 * vop, 0.75 * current.v);
        numeric::RCZEROIN(st, x, current.drop, s, kSearchLimit);
        if (numeric::abs(value(x) - value(current.v)) <= 1e-5 * value(current.v)) break;
      }
      slope = s.Slope;
      if (on_level(value(current.drop), value(target)) && not_beyond_flood(value(current.fraction))) {
        cell = current.v / f;
        accepted.take(l, current.v);
      }
    }
  }
  finish_cells(dpGrid, m, lGrid, n, matrix, accepted);
  const R none = 0.0;
  numeric::LOADGRID(none, none, none, none, none, 0.99999, limitCount, limitL, limitV);
  // The system limit needs the surface tension.
  if (given(seg.sigma) && accepted.any && accepted.vsmall < accepted.vlarge && accepted.lmin < accepted.lmax)
    limit_line(accepted.lmin, accepted.lmax, accepted.vlarge, lHi, limitCount, limitL, limitV);
}

// The cells the continuation left missing between two computed cells: at the pressure-drop
// levels below and above at the same liquid load, or else at the liquid loads on either side at
// the same level. Where the continuation ended outside its tolerance (for instance where a
// correlation's pressure drop jumps across the level), the neighbours' vapour loads bracket the
// level's crossing at this liquid load and a bracketing search finishes the cell. A finished cell
// can complete another's neighbours, so the cells are visited until none is finished; each pair
// of neighbours is searched once. The cells computed by the continuation stay as they are.
template <class R>
void Chart<R>::finish_cells(const R* dpGrid, std::int64_t m, const R* lGrid, std::int64_t n, R* matrix,
                            AcceptedLoads<R>& accepted) {
  const auto computed = [&](std::int64_t i, std::int64_t j) { return given(matrix[i + j * n]); };
  // Per cell, whether its neighbours at the levels (side 0), and at the liquid loads (side 1),
  // were searched.
  std::bitset<2 * kChartMostGridPoints * kChartMostGridPoints> tried;
  const auto pair = [n](std::int64_t i, std::int64_t j, int side) {
    return static_cast<std::size_t>(2 * (i + j * n) + side);
  };
  for (bool finished = true; finished;) {
    finished = false;
    for (std::int64_t j = 0; j < m; ++j) {
      for (std::int64_t i = 0; i < n; ++i) {
        if (computed(i, j)) continue;
        const R l = f * lGrid[i];
        const R target = h * dpGrid[j];
        const auto finish_from = [&](std::int64_t ia, std::int64_t ja, std::int64_t ib, std::int64_t jb) {
          Point<R> p;
          if (!crossing(l, target, f * matrix[ia + ja * n], f * matrix[ib + jb * n], p)) return false;
          matrix[i + j * n] = p.v / f;
          accepted.take(l, p.v);
          return true;
        };
        if (!tried[pair(i, j, 0)] && j > 0 && j + 1 < m && computed(i, j - 1) && computed(i, j + 1)) {
          tried.set(pair(i, j, 0));
          if (finish_from(i, j - 1, i, j + 1)) {
            finished = true;
            continue;
          }
        }
        if (!tried[pair(i, j, 1)] && i > 0 && i + 1 < n && computed(i - 1, j) && computed(i + 1, j)) {
          tried.set(pair(i, j, 1));
          finished = finish_from(i - 1, j, i + 1, j) || finished;
        }
      }
    }
  }
}

// The vapour load between va and vb at which the pressure drop over h at liquid load l crosses
// the target, by a bracketing search narrowed to kCrossingWidth of the vapour load. The point
// found is the evaluated point on the level nearest to it; where the drop jumps across the level
// within the narrowed bracket, the level is crossed at the jump, and the point is the smallest
// vapour load evaluated at which the drop reaches the target. False when the drop does not cross
// the target between the two loads, or the point lies beyond flood.
template <class R>
bool Chart<R>::crossing(const R& l, const R& target, const R& va, const R& vb, Point<R>& found) {
  Point<R> below{RMISS, RMISS, RMISS}, above{RMISS, RMISS, RMISS};  // the nearest points on either side
  bool has_below = false, has_above = false;
  const auto drop_at = [&](const R& v) -> R {
    const Point<R> p = point(l, v);
    // A drop the kernel cannot give lies on neither side.
    if (!(std::isfinite(value(p.drop)) && given(p.drop))) return p.drop;
    if (p.drop < target) {
      if (!has_below || p.v > below.v) below = p;
      has_below = true;
    } else {
      if (!has_above || p.v < above.v) above = p;
      has_above = true;
    }
    return p.drop;
  };
  const R lo = kmin(va, vb);
  const R hi = kmax(va, vb);
  numeric::BRENTZ(drop_at, lo, hi, kCrossingWidth * value(hi), target);
  if (!(has_below && has_above && below.v < above.v)) return false;
  const double level = value(target);
  const bool below_on = on_level(value(below.drop), level);
  const bool above_on = on_level(value(above.drop), level);
  if (below_on && (!above_on || numeric::abs(value(below.drop) - level) < numeric::abs(value(above.drop) - level))) {
    found = below;
  } else if (above_on || value(above.v) - value(below.v) <= 2.0 * kCrossingWidth * value(hi)) {
    found = above;
  } else {
    return false;
  }
  return not_beyond_flood(value(found.fraction));
}

// The system-limit line from the smallest to the largest accepted liquid load, in chart units.
template <class R>
void Chart<R>::limit_line(const R& lmin, const R& lmaxIn, const R& vlarge, const R& lHi, std::int64_t count,
                          R* limitL, R* limitV) const {
  const R lmax = kmin(f * lHi, 2.0 * lmaxIn);
  const R s = numeric::sqrt(drho / seg.rhoV);
  const R a = area * seg.rhoV * s * 0.445 * (1.0 - 1.0 / (1.4 * s + 1.0)) *
              numeric::pow(1000.0 * seg.sigma / drho, 0.25);  // vapour load at the limit without liquid
  const R b = 0.014 * 10.0 * seg.rhoV * s / seg.rhoL;
  const R l1 = 9.99999999995449e-6 * a / b;
  const R a2 = 0.99999 * a;
  const bool short_line = lmax < l1;
  const bool below_limit = vlarge < a2;
  R mid = lmax, hi = lmax;
  if (short_line && below_limit) {
    mid = hi = lmax;
  } else if (below_limit) {
    mid = l1;
  } else if (short_line) {
    mid = hi = lmax;
  } else {
    hi = a - lmax * b >= 0.0 ? lmax : R(a / b);
    mid = lmin < l1 ? l1 : hi;
  }
  // The limit reaches no vapour load above 0 beyond a / b: a line that would start there (a
  // surface tension so small that the limit lies below every accepted liquid load) is none, and
  // one that would run past it ends there.
  if (!(a - lmin * b >= 0.0)) return;
  if (a - hi * b < 0.0) {
    hi = a / b;
    mid = kmin(mid, hi);
  }
  numeric::LOADGRID(lmin, mid, hi, a, b, 0.99999, count, limitL, limitV);
  for (std::int64_t k = 0; k < count; ++k) {
    limitL[k] = limitL[k] / f;
    limitV[k] = limitV[k] / f;
    // (at a / b the vapour load a - b (a / b) may round to just below 0)
    if (limitV[k] < 0.0) limitV[k] = 0.0;
  }
}

// 11. Percent of flood from the flooding vapour load at the operating liquid load.
template <class R>
R Chart<R>::flood_percent(const R& ratio) {
  if (!given(ratio)) return 1e37;
  numeric::ZeroFinderState<R> s;
  s.XLow = 0.1 * ratio * vop;
  s.XHigh = 10.0 * ratio * vop;
  s.MaxStep = 0.01 * ratio * vop;
  s.Target = 1.0;
  s.Tolerance = 1e-6;
  s.Slope = -1.0 / vop;
  std::int64_t st = 1;
  R x = vop;
  R v = vop;
  R w = ratio;
  numeric::RCZEROIN(st, x, w, s, kSearchLimit);
  if (st > 0) {
    const double off = value(ratio) - 1.0;
    x = numeric::abs(off) < 0.01 ? R(vop * (1.0 + 0.01 * numeric::sign(1.0, off))) : R(vop * ratio);
  }
  while (st > 0) {
    v = x;
    w = rate(lop, v).capacityRatio;
    s.MaxStep = 0.5 * v * w;
    numeric::RCZEROIN(st, x, w, s, kSearchLimit);
    if (numeric::abs(value(x) - value(v)) <= 1e-4 * numeric::abs(value(v))) break;
  }
  // Without a capacity ratio at the last step, or with one that puts no flooding vapour load above
  // 0, there is no flooding point to report.
  if (!given(w) || !(v * w > 0.0)) return 1e37;
  return 100.0 * vop / (v * w);
}

// 12. The largest sensible pressure drop per height, from a rating near flood.
template <class R>
R Chart<R>::largest_drop_per_height(const R& ratio) {
  const R t0 = 1.4709975 * seg.rhoL;
  if (!given(ratio)) return t0;
  const double k = near_flood_factor(dpMethod);
  const SegmentRating<R> near = rate(k * ratio * lop, k * ratio * vop);
  if (!given(near.pressureDrop)) return t0;
  const R p = near.pressureDrop / h;
  if (!(0.1 * t0 < p && p < 10.0 * t0)) return t0;
  return drop_uncapped(dpMethod) ? p : R(kmin(p, 3268.8832));
}

// 8. to 12. The operating point from its rating op, holdup, results, flags, flooding point and
// largest drop. A result formed from a value the kernel could not give stays missing, and sets no
// flag.
template <class R>
void Chart<R>::operating_point(SegmentRating<R> op, const R& dpLo, const R& dpHi, const R& lLo) {
  complete_fraction(op);
  status[kStatusFloodingCode] = op.floodingCode;
  status[kStatusDropCode] = op.pressureDropCode;
  const bool has_drop = given(op.pressureDrop);
  const R drop_per_height = has_drop ? R(op.pressureDrop / h) : R(RMISS);
  known[kResDrop] = op.pressureDrop;
  if (has_drop && iin[kInStaticHead] != 0) known[kResDrop] = op.pressureDrop + seg.rhoV * kGravity * h;
  known[kResCapacityFactor] = op.capacityFactor;
  if (given(op.fraction)) known[kResPercentFlood] = 100.0 * op.fraction;
  known[kResHeight] = h;
  known[kResCapacityRatio] = op.capacityRatio;
  known[kResLiquidVelocity] = op.liquidVelocity;
  // The capacity factor over the system-limit capacity factor (liquid-load percentage 10).
  // Without a surface tension there is no system limit; a limit not above 0 (a liquid load beyond
  // the fit) gives no ratio.
  const bool has_sigma = given(seg.sigma);
  if (has_sigma) {
    const TodTraffic<R> traffic{vop, lop, seg.rhoV, seg.rhoL, seg.sigma, seg.muL};
    const R system_limit = SYSLIMNC(R(10.0), traffic, area);
    if (given(op.capacityFactor) && system_limit > 0.0)
      known[kResSystemLimitRatio] = op.capacityFactor / system_limit;
  }

  // 9. Holdup: the Stichlmair model when the kernel gave none and both parameters are known.
  R holdup = op.holdup;
  if (!given(holdup) && dpMethod != kUserDrop) {
    if (!given(seg.area)) {
      seg.area = 200.0;
      status[kStatusAreaDefaulted] = 1;
    }
    if (!given(seg.voidFraction)) {
      seg.voidFraction = 0.9;
      status[kStatusVoidDefaulted] = 1;
    }
    if (status[kStatusAreaDefaulted] == 0 && status[kStatusVoidDefaulted] == 0) {
      std::int64_t holdup_status = 0;
      stichlmair_holdup(seg, loads(lop, vop), diameter, h, holdup, holdup_status);
      holdup = numeric::plain_or_missing(holdup);
      if (holdup_status != 0)
        holdup = given(holdup) && given(op.fraction) ? R(holdup * op.fraction) : R(RMISS);
    }
  }
  if (given(holdup)) known[kResHoldupVolume] = holdup * area * h;

  known[kResFloodPercent] = flood_percent(op.capacityRatio);
  const R largest = largest_drop_per_height(op.capacityRatio);

  // 10. Results.
  for (int k = 0; k < kOperatingResults; ++k) results[k] = known[k];
  const R& rhoL = seg.rhoL;
  const R& rhoV = seg.rhoV;
  const R sigma_mn = 1000.0 * seg.sigma;
  const R mu_mpas = 1000.0 * seg.muL;
  if (has_sigma)
    results[kResPropertyGroup] = 101.98238294720649 * sigma_mn * sigma_mn * sigma_mn * rhoL /
                                 (mu_mpas * mu_mpas * mu_mpas * mu_mpas);
  results[20] = rhoL;
  results[21] = rhoV;
  results[22] = 1.0 / rhoL;
  results[23] = 1.0 / area;
  results[24] = f / area / rhoL;
  results[25] = 1.0 / rhoV;
  results[26] = 1.0 / area;
  results[27] = f * capacityRoot / area / rhoV;
  results[kResSmallestLiquid] = 0.000679098 * rhoL * area * smallest_load_factor(seg.packType, seg.material);
  results[kResLargestDropPerHeight] = largest;
  results[kResDropPerHeight] = drop_per_height;

  // Flags.
  if (positive_given(op.fraction) && op.fraction > 0.8501) flags[0] = 1;
  const double stages = static_cast<double>(iin[kInLastStage]) - static_cast<double>(iin[kInFirstStage]) + 1.0;
  flags[1] = bed_height_flag(stages * value(h), seg.packType, seg.material);
  if (value(known[kResLiquidVolume]) / value(area) < 0.00067909) flags[2] = 1;
  if (op.floodingCode != 0) flags[3] = 1;
  const std::int64_t code = op.pressureDropCode;
  if (code != 0 && code != -22) {
    flags[4] = 2;
    if (seg.vendor == kWideRangeVendor && code == -1) flags[4] = 3;
    if (seg.vendor == kWideRangeVendor && code == -2) flags[4] = 4;
  }
  if (has_drop && drop_per_height > dpHi) flags[5] = 1;
  if (has_drop && drop_per_height < dpLo) flags[6] = 1;
  if (given(known[kResSystemLimitRatio]) && known[kResSystemLimitRatio] > 1.0) flags[7] = 1;
  if (lop / f < lLo) flags[8] = 1;
  if (code == -22) flags[9] = 1;
}

// The chart's steps in order, each ending the chart where it fails.
template <class R>
void Chart<R>::run(const R& dpLo, const R& dpHi, std::int64_t m, R* dpGrid, const R& lLo, const R& lHi,
                   std::int64_t n, R* lGrid, R* matrix, std::int64_t limitCount, R* limitL, R* limitV,
                   kolm::channel::ENGCTL& ctl) {
  setup(ctl);
  if (!operating_loads()) return;
  if (!grids(dpLo, dpHi, m, dpGrid, lLo, lHi, n, lGrid)) return;
  packing_data();
  if (!size_diameter()) return;
  SegmentRating<R> op = rate(lop, vop);
  if (!rates(op)) return;
  if (m > 0 && n > 0) {
    draw(op, dpGrid, m, lHi, lGrid, n, matrix, limitCount, limitL, limitV);
    // 8. The operating point rated again after the chart.
    op = rate(lop, vop);
  }
  operating_point(op, dpLo, dpHi, lLo);
}

// Every word the chart wrote is one a host can read: a value that came out beyond 1e30 in magnitude
// (a vapour load at a vapour density of 1e-300), infinite or not a number, or whose derivative came
// out infinite or not a number (a reciprocal of a column area or a power of a viscosity too small
// for a double to hold), is missing, without derivative. The percent of flood keeps its code 1e37
// (no flooding point).
template <class R>
void Chart<R>::screen(std::int64_t m, R* dpGrid, std::int64_t n, R* lGrid, R* matrix, std::int64_t limitCount,
                      R* limitL, R* limitV) const {
  const auto screen_block = [](R* x, std::int64_t count) {
    for (std::int64_t k = 0; k < count; ++k)
      if (!numeric::readable_result(x[k])) x[k] = RMISS;
  };
  const bool no_flooding_point = value(results[kResFloodPercent]) == 1e37;
  screen_block(results, kResultWords);
  if (no_flooding_point) results[kResFloodPercent] = R(1e37);
  if (gridded) {
    screen_block(dpGrid, m);
    screen_block(lGrid, n);
  }
  if (drawn) {
    screen_block(matrix, m * n);
    screen_block(limitL, limitCount);
    screen_block(limitV, limitCount);
  }
}

}  // namespace

template <class R>
void PRCHART(const std::int64_t* iin, const R* rin, std::int64_t* status, R* results, const R& dpLo, const R& dpHi,
             std::int64_t m, R* dpGrid, const R& lLo, const R& lHi, std::int64_t n, R* lGrid, R* matrix,
             std::int64_t limitCount, R* limitL, R* limitV, kolm::channel::ENGCTL& ctl, std::int64_t* flags,
             const SegmentKernels<R>& kernels) {
  Chart<R> c(iin, rin, status, results, flags, kernels);
  c.run(dpLo, dpHi, m, dpGrid, lLo, lHi, n, lGrid, matrix, limitCount, limitL, limitV, ctl);
  c.screen(m, dpGrid, n, lGrid, matrix, limitCount, limitL, limitV);
}

template <class R>
void PRCHART(const std::int64_t* iin, const R* rin, std::int64_t* status, R* results, const R& dpLo, const R& dpHi,
             std::int64_t m, R* dpGrid, const R& lLo, const R& lHi, std::int64_t n, R* lGrid, R* matrix,
             std::int64_t limitCount, R* limitL, R* limitV, kolm::channel::ENGCTL& ctl, std::int64_t* flags) {
  KernelCells cells;
  const SegmentKernels<R> kernels = packing_kernels<R>(cells);
  PRCHART(iin, rin, status, results, dpLo, dpHi, m, dpGrid, lLo, lHi, n, lGrid, matrix, limitCount, limitL, limitV,
          ctl, flags, kernels);
}

#define KOLM_PRCHART_INSTANTIATE(R)                                                                                  \
  template void PRCHART<R>(const std::int64_t*, const R*, std::int64_t*, R*, const R&, const R&, std::int64_t, R*,  \
                           const R&, const R&, std::int64_t, R*, R*, std::int64_t, R*, R*, kolm::channel::ENGCTL&, \
                           std::int64_t*);                                                                           \
  template void PRCHART<R>(const std::int64_t*, const R*, std::int64_t*, R*, const R&, const R&, std::int64_t, R*,  \
                           const R&, const R&, std::int64_t, R*, R*, std::int64_t, R*, R*, kolm::channel::ENGCTL&, \
                           std::int64_t*, const SegmentKernels<R>&);
KOLM_PRCHART_INSTANTIATE(double)
KOLM_PRCHART_INSTANTIATE(numeric::Dual)
#undef KOLM_PRCHART_INSTANTIATE

}  // namespace kolm::detailed_tray
