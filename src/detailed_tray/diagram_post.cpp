// Finishing of the tray operating diagram after its load sweep.
#include "detailed_tray/diagram_post.h"

#include <utility>
#include <vector>

#include "detailed_tray/tod_record.h"
#include "numeric/cubic_spline.h"
#include "numeric/curves.h"
#include "numeric/no_value.h"

namespace kolm::detailed_tray {

using numeric::Dual;
using numeric::IMISS;
using numeric::kmax;
using numeric::kmin;
using numeric::missing;
using numeric::not_a_number;
using numeric::RMISS;
using numeric::value;

namespace {
using numeric::compared;

constexpr std::int64_t kCurveCells = kDiagramMaxPoints + 1;
// Ordinates within this distance of the least one share the envelope; the last tested governs.
constexpr double kTieBand = 1e-4;

template <class R>
struct Point {
  R x = RMISS;
  R y = RMISS;
};

// Resamples a curve computed on its own liquid loads onto the flood-limit liquid loads: a monotone
// piecewise cubic through the points the sweep computed, evaluated at the flood loads and held
// within [0, 1e35]. A point the sweep did not compute stays missing; a single computed point
// keeps its ordinate. The cubic takes its ordinates without derivatives.
template <class R>
void resample(std::int64_t n, const R* flood_liquid, const DiagramCurve<R>& c) {
  std::vector<R> x;
  std::vector<double> y;
  std::vector<char> computed(static_cast<std::size_t>(n));
  for (std::int64_t i = 0; i < n; ++i) {
    computed[i] = !missing(c.liquid[i]) && !missing(c.vapour[i]);
    if (!computed[i]) continue;
    x.push_back(c.liquid[i]);
    y.push_back(value(c.vapour[i]));
  }
  const auto m = static_cast<std::int64_t>(x.size());
  std::vector<R> coef(static_cast<std::size_t>(4 * m));
  if (m >= 2) numeric::PCHMONO(m, y.data(), x.data(), coef.data());
  // The flood loads rise along the diagram: the evaluation hands the curve on from the interval
  // of the previous load (the interval found is the one a search from the first would find).
  std::int64_t j = 0;
  for (std::int64_t i = 0; i < n; ++i) {
    if (!computed[i]) {
      // (a point formed from a missing word keeps its lack of value)
      const bool formed = not_a_number(c.liquid[i]) || not_a_number(c.vapour[i]);
      c.liquid[i] = formed ? numeric::no_value_nan() : RMISS;
      c.vapour[i] = c.liquid[i];
      continue;
    }
    if (not_a_number(flood_liquid[i])) {
      c.vapour[i] = numeric::no_value_nan();  // (no ordinate at a load without a value)
    } else if (m >= 2) {
      const double xv = value(flood_liquid[i]);
      if (j > 0 && !(value(x[j]) < xv)) j = 0;
      while (j < m - 2 && value(x[j + 1]) < xv) ++j;
      numeric::PCEVAL(x.data() + j, coef.data() + 4 * j, flood_liquid[i], c.vapour[i], m - j, 0.0, RMISS);
    }
    c.liquid[i] = flood_liquid[i];
  }
}

// Moves point n of both curves onto the crossing of their last segments taken as straight lines.
// Parallel segments have no crossing: the points stay.
template <class R>
void cross_last_segments(std::int64_t n, const DiagramCurve<R>& a, const DiagramCurve<R>& b) {
  const std::int64_t i = n - 2;
  const std::int64_t j = n - 1;
  const R ax = a.liquid[j] - a.liquid[i];
  const R ay = a.vapour[j] - a.vapour[i];
  const R bx = b.liquid[j] - b.liquid[i];
  const R by = b.vapour[j] - b.vapour[i];
  const R det = ax * by - ay * bx;
  if (value(det) == 0.0) return;
  const R t = ((b.liquid[i] - a.liquid[i]) * by - (b.vapour[i] - a.vapour[i]) * bx) / det;
  const R x = a.liquid[i] + t * ax;
  const R y = a.vapour[i] + t * ay;
  a.liquid[j] = x;
  a.vapour[j] = y;
  b.liquid[j] = x;
  b.vapour[j] = y;
}

// Point n of the lower-limit curve at the end of the sweep.
template <class R>
void end_point(const DiagramPostInput<R>& in, const DiagramBlocks<R>& out) {
  const std::int64_t n = in.n;
  const DiagramCurve<R>& lower = out.lower;
  if (in.tray_type == kTodCaps) {
    lower.liquid[n - 1] = out.flood.liquid[n - 1];
    lower.vapour[n - 1] = 0.0;
    return;
  }
  const std::pair<std::int64_t, const DiagramCurve<R>*> stops[] = {
      {in.flood_stop, &out.flood}, {in.backup_stop, &out.backup}, {in.drop_stop, &out.drop}, {in.system_stop, &out.system}};
  for (const auto& [stop, curve] : stops) {
    if (stop != n) continue;
    // A stop at the first point has no last segment.
    if (n >= 2) cross_last_segments(n, *curve, lower);
    return;
  }
  lower.liquid[n - 1] = out.flood.liquid[n - 1];
  lower.vapour[n - 1] = out.flood.vapour[n - 1];
}

// The upper envelope on the flood-limit liquid loads and its governing limits.
template <class R>
void envelope(std::int64_t n, const DiagramBlocks<R>& out) {
  const std::pair<std::int64_t, const R*> limits[] = {{diagram_code::kEntrainment, out.entrainment.vapour},
                                                      {diagram_code::kFlood, out.flood.vapour},
                                                      {diagram_code::kBackup, out.backup.vapour},
                                                      {diagram_code::kSystem, out.system.vapour},
                                                      {diagram_code::kDrop, out.drop.vapour}};
  // The lesser of two limits. A curve the tray does not compute, or whose target is missing, holds
  // the marker and never governs; the least of limits one of which has no value (formed from a
  // missing word) has none, and no limit governs there.
  const auto lesser = [](const R& a, const R& b) -> R { return not_a_number(a) ? a : R(kmin(a, b)); };
  for (std::int64_t i = 0; i < n; ++i) {
    const R least = lesser(lesser(lesser(lesser(out.system.vapour[i], out.drop.vapour[i]), out.backup.vapour[i]),
                                  out.entrainment.vapour[i]),
                           out.flood.vapour[i]);
    out.envelope.liquid[i] = out.flood.liquid[i];
    out.envelope.vapour[i] = least;
    std::int64_t code = IMISS;
    for (const auto& [limit, v] : limits) {
      if (value(v[i]) - value(least) <= kTieBand) code = limit;
    }
    out.codes[i] = code;
  }
}

// The intersections of the ray x = r y with the segments of a curve, the last two kept.
template <class R>
struct RayCrossings {
  std::int64_t count = 0;
  Point<R> last;
  Point<R> before_last;
  void add(const Point<R>& p) {
    before_last = last;
    last = p;
    ++count;
  }
};

// Crossings of the ray of slope 1 / r with the first n points of a curve: segments whose ratio
// x / y passes r upward, or (both_ways) either way. A ratio without a value (a point formed from a
// missing word) compares as the marker; the crossing it gives has none.
template <class R>
RayCrossings<R> ray_crossings(std::int64_t n, const DiagramCurve<R>& c, const R& r, bool both_ways) {
  RayCrossings<R> found;
  const double rv = compared(r);
  for (std::int64_t k = 0; k + 1 < n; ++k) {
    const R& x0 = c.liquid[k];
    const R& y0 = c.vapour[k];
    const R& x1 = c.liquid[k + 1];
    const R& y1 = c.vapour[k + 1];
    const double q0 = compared(value(x0) / value(y0));
    const double q1 = compared(value(x1) / value(y1));
    const bool upward = q0 < rv && rv <= q1;
    const bool downward = q1 < rv && rv <= q0;
    if (!upward && !(both_ways && downward)) continue;
    Point<R> p;
    p.x = x0 + (r * y0 - x0) * (x1 - x0) / ((y0 - y1) * r + x1 - x0);
    p.y = p.x / r;
    found.add(p);
  }
  return found;
}

template <class R>
Point<R> on_ray(const R& x, const R& r) {
  Point<R> p;
  p.x = x;
  p.y = x / r;
  return p;
}

// The operating line: where the ray through the operating point enters the stable region above
// the lower limit (point 1) and leaves it below the envelope (point 2).
template <class R>
void operating_line(const DiagramPostInput<R>& in, const DiagramBlocks<R>& out) {
  const std::int64_t n = in.n;
  const R r = in.liquid / in.vapour;
  const RayCrossings<R> lower = ray_crossings(n, out.lower, r, false);
  const RayCrossings<R> upper = ray_crossings(n, out.envelope, r, true);
  const double lmin = value(in.min_liquid);
  const double lmax = value(in.max_liquid);
  const double first_x = value(out.envelope.liquid[0]);
  const double last_x = value(out.envelope.liquid[n - 1]);
  const double liquid = value(in.liquid);
  const double rv = value(r);
  Point<R> p1;
  Point<R> p2;
  if (in.tray_type == kTodCaps) {
    // The envelope ordinates at Lmin and Lmax are those of the liquid lines.
    if (compared(lmin) >= compared(first_x) && compared(lmin) < compared(liquid) &&
        compared(rv) > compared(lmin / value(out.min_liquid.y[1])) && upper.count < 2) {
      p1 = on_ray(in.min_liquid, r);
    } else if (upper.count >= 2 && compared(upper.before_last.x) < compared(liquid)) {
      p1 = upper.before_last;
    }
    if (compared(last_x) >= compared(lmax) && compared(rv) > compared(lmax / value(out.max_liquid.y[1]))) {
      p2 = on_ray(in.max_liquid, r);
    } else if (upper.count >= 1 && compared(upper.last.x) < compared(lmax)) {
      p2 = upper.last;
    } else if (in.backup_turned_back && compared(last_x) < compared(lmax)) {
      p2 = on_ray(out.envelope.liquid[n - 1], r);
    }
  } else if (upper.count == 1) {
    // (the greater of a load without a value and another has none)
    const R& a = lower.last.x;
    const R& b = in.min_liquid;
    p1 = on_ray(lower.count >= 1 ? (not_a_number(a) ? a : R(kmax(a, b))) : b, r);
    p2 = upper.last;
  } else if (upper.count >= 2) {
    p1 = upper.before_last;
    p2 = upper.last;
  }

  const bool valid = !missing(p1.x) && !missing(p2.x) && value(p1.x) <= value(p2.x) && value(p1.x) > 1e-4;
  if (!valid) {
    p1 = Point<R>{};
    p2 = Point<R>{};
  } else if (in.tray_type != kTodCaps) {
    if (compared(out.lower.vapour[0]) > compared(p1.y)) {
      // The lower limit starts above point 1: point 1 moves to the first lower-limit point on or
      // beyond the ray.
      for (std::int64_t i = 0; i < n; ++i) {
        if (compared(value(out.lower.liquid[i]) / value(out.lower.vapour[i])) >= rv) {
          p1.x = out.lower.liquid[i];
          p1.y = out.lower.vapour[i];
          break;
        }
      }
    } else if (compared(out.lower.vapour[n - 1]) > compared(p2.y)) {
      p1 = Point<R>{};
      p2 = Point<R>{};
    }
  }
  out.operating.x[0] = p1.x;
  out.operating.y[0] = p1.y;
  out.operating.x[1] = p2.x;
  out.operating.y[1] = p2.y;
}

// The minimum- and maximum-liquid lines: vertical at Lmin and Lmax from the lower limit (0 for
// bubble-cap trays) to the envelope, where the envelope reaches the load; none at a missing load.
template <class R>
void liquid_lines(const DiagramPostInput<R>& in, const DiagramBlocks<R>& out) {
  const std::int64_t n = in.n;
  const bool caps = in.tray_type == kTodCaps;
  // The spline through each curve is set up once, at its first use, for both lines.
  // A spline through a point without a value (formed from a missing word) has none.
  struct Spline {
    const DiagramCurve<R>& curve;
    std::vector<R> slopes;
    bool formed = false;
  };
  Spline lower{out.lower, {}};
  Spline upper{out.envelope, {}};
  const auto at = [&](Spline& sp, const R& x) -> R {
    if (sp.slopes.empty()) {
      sp.slopes.resize(static_cast<std::size_t>(n));
      for (std::int64_t i = 0; i < n; ++i)
        sp.formed = sp.formed || not_a_number(sp.curve.liquid[i]) || not_a_number(sp.curve.vapour[i]);
      if (!sp.formed) numeric::CSPLSET2(n, sp.curve.liquid, sp.curve.vapour, sp.slopes.data());
    }
    if (sp.formed || not_a_number(x)) return R(numeric::no_value_nan());
    return numeric::CSPLEVAL(-1, n, sp.curve.liquid, sp.curve.vapour, sp.slopes.data(), x);
  };
  // A line at a missing load (the minimum or maximum weir load not given) is none: it stays
  // missing, as the lines of a diagram start.
  // 1.5 times an envelope ordinate; an envelope point of no limit (every limit there missing) gives
  // none.
  const auto half_again = [](const R& y) -> R { return value(y) == RMISS ? y : R(1.5 * y); };
  const auto vertical = [](const DiagramLine<R>& l, const R& load, const R& y0, const R& y1) {
    l.x[0] = l.x[1] = load;
    l.y[0] = y0;
    l.y[1] = y1;
  };
  if (!missing(in.min_liquid)) {
    if (compared(in.min_liquid) >= compared(out.envelope.liquid[0])) {
      const R y0 = caps ? R(0.0) : at(lower, in.min_liquid);
      vertical(out.min_liquid, in.min_liquid, y0, at(upper, in.min_liquid));
    } else {
      vertical(out.min_liquid, in.min_liquid, R(0.0), half_again(out.envelope.vapour[0]));
    }
  }
  if (!missing(in.max_liquid)) {
    if (compared(out.envelope.liquid[n - 1]) >= compared(in.max_liquid)) {
      const R y0 = caps ? R(0.0) : at(lower, in.max_liquid);
      vertical(out.max_liquid, in.max_liquid, y0, kmax(R(0.0), at(upper, in.max_liquid)));
    } else {
      vertical(out.max_liquid, in.max_liquid, R(0.0), half_again(out.envelope.vapour[n - 1]));
    }
  }
}

template <class R>
void scale_present(R* x, std::int64_t count, const R& factor) {
  for (std::int64_t i = 0; i < count; ++i) {
    if (!missing(x[i])) x[i] = x[i] * factor;
  }
}

// Loads into the host's units; the missing markers stay markers.
template <class R>
void convert_units(const DiagramPostInput<R>& in, const DiagramBlocks<R>& out) {
  R liquid = 1.0;
  switch (in.liquid_unit) {
    case 2: liquid = 1.0 / in.rho_l; break;
    case 3: liquid = 1.0 / in.column_area; break;
    case 4: liquid = 1.0 / (in.column_area * in.rho_l); break;
    default: break;
  }
  R vapour = 1.0;
  switch (in.vapour_unit) {
    case 2: vapour = 1.0 / in.rho_v; break;
    case 3: vapour = numeric::sqrt(in.rho_v) / (in.rho_v * in.active_area); break;
    case 4: vapour = numeric::sqrt(in.rho_v) / (in.rho_v * in.net_area); break;
    case 5: vapour = in.capacity_factor / (in.rho_v * in.active_area); break;
    case 6: vapour = in.capacity_factor / (in.rho_v * in.net_area); break;
    default: break;
  }
  const bool convert_liquid = in.liquid_unit >= 2 && in.liquid_unit <= 4;
  const bool convert_vapour = in.vapour_unit >= 2 && in.vapour_unit <= 6;
  const DiagramCurve<R> curves[] = {out.flood,       out.lower,  out.system, out.capacity,
                                    out.entrainment, out.backup, out.drop,   out.envelope};
  const DiagramLine<R> lines[] = {out.min_liquid, out.max_liquid, out.operating};
  if (convert_liquid) {
    for (const DiagramCurve<R>& c : curves) scale_present(c.liquid, kDiagramMaxPoints, liquid);
    for (const DiagramLine<R>& l : lines) scale_present(l.x, 2, liquid);
    scale_present(out.operating_point, 1, liquid);
  }
  if (convert_vapour) {
    for (const DiagramCurve<R>& c : curves) scale_present(c.vapour, kDiagramMaxPoints, vapour);
    for (const DiagramLine<R>& l : lines) scale_present(l.y, 2, vapour);
    scale_present(out.operating_point + 1, 1, vapour);
  }
}

}  // namespace

template <class R>
R diagram_post(const DiagramPostInput<R>& in, const DiagramBlocks<R>& out) {
  const std::int64_t n = in.n;
  if (n < 1 || n > kDiagramMaxPoints) return RMISS;
  *out.point_count = n;
  const bool entraining = in.tray_type == kTodCaps || in.tray_type == kTodSieve;
  if (entraining) resample(n, out.flood.liquid, out.entrainment);
  end_point(in, out);

  const DiagramCurve<R> curves[] = {out.flood,       out.lower,  out.system, out.capacity,
                                    out.entrainment, out.backup, out.drop,   out.envelope};
  for (const DiagramCurve<R>& c : curves) {
    c.liquid[n] = RMISS;
    c.vapour[n] = RMISS;
  }
  // The table of flow parameters ends at point kDiagramMaxPoints.
  if (n < kDiagramMaxPoints) in.flow_parameter[n] = RMISS;
  for (const DiagramLine<R>& l : {out.min_liquid, out.max_liquid, out.operating}) {
    l.x[0] = l.x[1] = RMISS;
    l.y[0] = l.y[1] = RMISS;
  }
  for (std::int64_t i = n; i < kCurveCells; ++i) out.codes[i] = IMISS;

  if (in.capacity_fit) resample(n, out.flood.liquid, out.capacity);
  envelope(n, out);
  const R largest = out.envelope.liquid[n - 1];
  liquid_lines(in, out);
  operating_line(in, out);
  out.operating_point[0] = in.liquid;
  out.operating_point[1] = in.vapour;
  convert_units(in, out);
  return largest;
}

#define KOLM_INSTANTIATE(R) template R diagram_post<R>(const DiagramPostInput<R>&, const DiagramBlocks<R>&);
KOLM_INSTANTIATE(double)
KOLM_INSTANTIATE(Dual)
#undef KOLM_INSTANTIATE

}  // namespace kolm::detailed_tray
