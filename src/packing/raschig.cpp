// Raschig packed-column hydraulics (Raschig and Billet-Schultes 1999 forms).
#include "packing/raschig.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "numeric/host_values.h"
#include "numeric/instantiate.h"
#include "numeric/no_value.h"
#include "packing/segment_routines.h"
#include "platform/boundary.h"
#include "platform/float_modes.h"

namespace kolm::packing {

using numeric::abs;
using numeric::at_or_above_marker;
using numeric::cbrt;
using numeric::Dual;
using numeric::exp;
using numeric::given;
using numeric::kmax;
using numeric::kmin;
using numeric::missing;
using numeric::not_a_number;
using numeric::pow;
using numeric::RMISS;
using numeric::sqrt;
using numeric::value;

namespace {

constexpr double kG = 9.80665;
// (the no-value NaN of numeric/no_value.h: the exported entries tell a result formed from a value
// without one from a result lost for a cause of its own)
constexpr double kNoValue = std::bit_cast<double>(numeric::kNoValueBits);

// A value as the formulas read it: a missing one is not a number, so that exactly what is formed
// from it has no value (the packed section hands on a missing vapour viscosity or flow parameter,
// and the catalogue a missing constant, as the marker itself).
template <class R>
R formed(const R& x) {
  return at_or_above_marker(x) ? R(kNoValue) : x;
}

// Whether one of the stream's quantities the segment reads is the marker (the packed section hands
// on a missing vapour viscosity or flow parameter so).
template <class R>
bool marked_stream(const SegmentStream<R>& s) {
  const auto marked = [](const auto&... x) { return (at_or_above_marker(x) || ...); };
  return marked(s.wl, s.wv, s.qliq, s.qvap, s.rhol, s.rhov, s.visl, s.visv, s.flowpar, s.foam);
}

// A Newton step that is not a number ends an iteration as not converged.
template <class R>
bool not_a_number(const R& s) {
  return std::isnan(value(s));
}

// uV above uS, as the holdup's branches compare them: a velocity without a value compares as the
// marker.
template <class R>
bool above(const R& uv, const R& us) {
  return numeric::compared(uv) > numeric::compared(us);
}

}  // namespace

template <class R>
void RASFLPT(const SegmentStream<R>& stream, const PackingData& packing, std::int64_t flag, RaschigPoints<R>& points) {
  const R &wl = stream.wl, &wv = stream.wv, &rhol = stream.rhol, &rhov = stream.rhov;
  const R &visl = stream.visl, &visv = stream.visv, &flowpar = stream.flowpar;
  const double voidf = packing.void_fraction, area = packing.area, cfl = packing.raschig[1];
  R &ufl = points.ufl, &hlfl = points.hlfl;
  std::int64_t& status = points.flood_status;
  status = 0;
  // Both are formed from the void fraction, the area and the constant: none without one of them.
  if (missing(voidf) || missing(area) || missing(cfl)) {
    ufl = kNoValue;
    hlfl = kNoValue;
    return;
  }
  const double e = voidf;
  const double a = area;
  const R r = visl / visv;
  R c = cfl;
  double n = -0.194;
  if (flag == 1) {
    if (flowpar > 0.4) {
      c = 0.6244 * cfl * pow(r, 0.1028);
      n = -0.708;
    }
  } else if (flowpar > 1.0) {
    c = 0.7594 * cfl * pow(r, 0.0766);
    n = -0.577;
  } else if (flowpar > 0.4) {
    c = 0.7594 * cfl * pow(r, 0.046);
    n = -0.424;
  } else if (flowpar > 0.2) {
    c = 0.861 * cfl * pow(r, 0.0186);
    n = -0.287;
  }
  R x = pow(pow(r, 0.2) * flowpar, -2.0 * n) * kG / (c * c);
  if (flag != 1) {
    const R ratio = kmin(0.9, rhov / rhol);  // (no bound of a ratio without value)
    x = x / pow(1.0 - ratio, 4.0);
  }
  const R u = sqrt(19.6133 * rhol / (x * e * a * rhov));
  const R m = (wl / wv) * 6.0 * visl * rhov * e * (a * a) * u / (kG * (rhol * rhol));

  // Newton iteration on the flooding holdup of 3h - e - M (e - h)^1.5 / h^2.5 = 0; a step down
  // goes at most 0.9 of the way to e/3, a step up at most 0.9 of the way to e.
  R h = kmin(0.05 + e / 3.0, 0.8 * e);
  status = kRaschigNotConverged;
  for (int step = 1; step <= 101; ++step) {
    const R d = m * pow(e - h, 1.5) / pow(h, 2.5);
    const R s = -(3.0 * h - e - d) / (d * (1.5 / (e - h) + 2.5 / h) + 3.0);
    if (not_a_number(s)) break;
    if (s < 0.0) {
      h = h + kmax(s, 0.9 * (e / 3.0 - h));
    } else {
      h = h + kmin(s, 0.9 * (e - h));
    }
    if (abs(value(s)) <= 1e-8) {
      status = 0;
      break;
    }
  }
  hlfl = h;
  ufl = u * (e - h) * sqrt(h * (e - h));
}

template <class R>
void RASLDPT(const SegmentStream<R>& stream, const PackingData& packing, std::int64_t flag, RaschigPoints<R>& points) {
  const R &wl = stream.wl, &wv = stream.wv, &rhol = stream.rhol, &rhov = stream.rhov;
  const R &visl = stream.visl, &visv = stream.visv, &flowpar = stream.flowpar;
  const double voidf = packing.void_fraction, area = packing.area, cs = packing.raschig[0];
  const R& ufl = points.ufl;
  R& us = points.us;
  std::int64_t& status = points.load_status;
  status = 0;
  // The velocity is formed from the void fraction, the area and the loading constant: none without
  // one of them. The flooding velocity bounds it in the Raschig form only; in both forms it bounds
  // the iteration's start, whose root does not depend on it.
  if (missing(voidf) || missing(area) || missing(cs)) {
    us = kNoValue;
    return;
  }
  const R r = visl / visv;
  R c = cs;
  double n = -0.326;
  if (flowpar > 0.4) {
    c = 0.695052831 * cs * pow(r, 0.1588);
    n = -0.723;
  }
  const R w = pow(12.0 * (rhov / rhol) * (wl / wv) * visl / (rhol * kG), 1.0 / 6.0);
  const R aa = c * pow(pow(r, 0.4) * flowpar, n) * w * sqrt(rhol / rhov);
  const double bb = voidf * pow(area, -1.0 / 6.0);
  const R b = w * w * sqrt(area);
  const R xmax = pow(bb / b, 3.0);

  // Newton iteration on x^(5/6) = A (B - b x^(1/3)); a step down takes at most 0.9 x, a step up
  // at most 0.9 of the way to xmax, where the right side vanishes.
  const R k = pow(xmax, -5.0 / 6.0) * aa * bb;
  const R q = kmin(0.9, kmax(0.001, k / (1.0 + k)));
  // (A flooding velocity without a value compares as the marker: the start is then xmax q.)
  R x = not_a_number(ufl) ? R(xmax * q) : kmin(xmax * q, 0.75 * ufl);
  status = kRaschigNotConverged;
  for (int step = 1; step <= 100; ++step) {
    const R p = pow(x, 5.0 / 6.0);
    const R t = cbrt(x);
    const R s = -(p - aa * (bb - b * t)) * x / ((5.0 / 6.0) * p + (aa * b / 3.0) * t);
    if (not_a_number(s)) break;
    if (s < 0.0) {
      x = x + kmax(s, -0.9 * x);
    } else {
      x = x + kmin(s, 0.9 * (xmax - x));
    }
    if (abs(value(s)) <= 1e-10 * value(x)) {
      status = 0;
      break;
    }
  }
  us = flag == 1 ? x : kmin(x, 0.75 * ufl);
}

namespace {

// RASHOLD's formulas, inlined where the segment and the holdup entry call them.
template <class R>
KOLM_INLINE void raschig_holdup(const R& ul, const R& rhol, const R& visl, double area, const R& uv, const R& us,
                                const R& ufl, const R& hlfl, R& hs, R& hl) {
  const double a2 = area * area;
  hs = cbrt(12.0 * visl * a2 * ul * (us / uv) / (kG * rhol));
  if (!above(uv, us)) {
    hl = cbrt(12.0 * visl * a2 * ul / (kG * rhol));
  } else if (!above(uv, ufl)) {
    hl = hs + (hlfl - hs) * pow(uv / ufl, 13.0);
  } else {
    hl = hlfl;
  }
}

}  // namespace

template <class R>
void RASHOLD(const R& ul, const R& rhol, const R& visl, double area, double /*unused*/, const R& uv, const R& us,
             const R& ufl, const R& hlfl, R& hs, R& hl) {
  raschig_holdup(ul, rhol, visl, area, uv, us, ufl, hlfl, hs, hl);
}

namespace {

// The segment over a stream whose quantities have values or are not a number (none the marker).
// A result without a value is the marker, or, where the exported entry forms it (entry), left not
// a number for the entry to hand back and name.
template <class R>
void raschig_segment_formed(std::int64_t mode, const SegmentStream<R>& stream, const PackingData& packing,
                            const R& height, SegmentResult<R>& result, bool billet1999, bool entry = false) {
  const R &qliq = stream.qliq, &qvap = stream.qvap;
  const R &rhol = stream.rhol, &rhov = stream.rhov, &visl = stream.visl, &visv = stream.visv;
  const R& foam = stream.foam;
  const double e = formed(packing.void_fraction), a = formed(packing.area), cp = formed(packing.raschig[3]),
               cfr_given = packing.raschig[4];
  const std::int64_t flag = billet1999 ? 1 : 0;
  R &dseg = result.diameter, &ffseg = result.frac, &dpseg = result.dp, &hlseg = result.holdup;
  double& crseg = result.cap_ratio;
  const R hseg = formed(height);
  // Every result is formed from the flooding point, and so from the packing's flooding constant
  // (the catalogue's), its specific area and its void fraction: a packing without the constant has
  // none of the model's results, and without the area or the void fraction (the section's inputs)
  // what is formed from them is missing for want of them.
  if (missing(packing.raschig[1])) result.no_result = "PACKING WITHOUT RASCHIG CONSTANTS";
  if (missing(packing.area)) {
    result.lacking = "AREA";
  } else if (missing(packing.void_fraction)) {
    result.lacking = "VOIDF";
  }
  if (mode == 2) {
    dseg = formed(dseg);
  } else {
    ffseg = formed(ffseg);
  }
  // Without liquid flow (a flow parameter of 0 or below) the flooding velocity has no finite value
  // and the iterations nothing to converge to: no result, and the codes of a failed iteration.
  if (value(stream.flowpar) <= 0.0) {
    (mode == 2 ? ffseg : dseg) = RMISS;
    dpseg = RMISS;
    hlseg = RMISS;
    crseg = RMISS;
    result.flood_code = result.dp_code = kRaschigNotConverged;
    if (not_a_number(visv)) result.lacking = kVapourViscosity;
    return;
  }
  // Each result follows its formula: what is formed from a missing input (taken in as not a
  // number) has no value, and a branch chosen by comparing a velocity without one is the branch
  // the marker chooses.
  RaschigPoints<R> points;
  KOLM_RASCHFS(stream, packing, flag, points);
  const R &ufl = points.ufl, &hlfl = points.hlfl, &us = points.us;

  if (mode == 2) {
    ffseg = qvap / (0.7853982 * (dseg * dseg)) / ufl / foam;
  } else {
    dseg = sqrt(qvap / (ffseg * ufl * foam * 0.7853982));
  }
  const R g = 0.7853982 * (dseg * dseg);
  const R uv = qvap / g;
  const R ul = qliq / g;
  crseg = value(ufl) * value(g) / value(qvap);

  R hs, hl;
  raschig_holdup(ul, rhol, visl, a, uv, us, ufl, hlfl, hs, hl);
  // The holdup is held at 0.99999 of the void fraction: the lesser of the two, which has no value
  // where either has none (and is then no limited holdup).
  const double hmax = 0.99999 * e;
  std::int64_t hcode = 0;
  if (hl > hmax) {
    hl = hmax;
    hcode = kRaschigHoldupLimited;
  } else if (std::isnan(hmax)) {
    hl = hmax;
  }
  hlseg = hl;

  const double dp = 6.0 * (1.0 - e) / a;
  const R kwall = 1.0 / (1.0 + 2.0 * dp / (3.0 * (1.0 - e) * dseg));
  const R rev = dp * uv * kwall * rhov / ((1.0 - e) * visv);
  const R frl = ul * ul * a / kG;
  const R f = uv * sqrt(rhov);
  const double cfr = (flag == 1 || missing(cfr_given)) ? 13300.0 * pow(a, -1.5) : cfr_given;
  const R psi = cp * pow(hl / hs, 0.3) * exp(cfr * sqrt(frl)) * (64.0 / rev + 1.8 / pow(rev, 0.08)) *
                pow((e - hl) / e, 1.5);
  R p = psi * a * (f * f) / pow(e - hl, 3.0) * 0.5 / kwall;
  if (flag != 1) p = p * kmax(1.0, pow(a / 100.0, -0.86) * sqrt(rhov / 1.2));
  dpseg = p / foam * hseg;

  // A status of a point formed from a missing input is 0 (KOLM_RASCHFS); a holdup without a value
  // was not limited.
  const std::int64_t code = std::min(std::min(points.flood_status, points.load_status), hcode);
  result.flood_code = code;
  result.dp_code = code;
  // A result without a value is the marker; the vapour viscosity a missing one was formed from is
  // named.
  if (!entry) {
    for (R* x : {&ffseg, &dseg, &dpseg, &hlseg})
      if (not_a_number(*x)) *x = R(RMISS);
    if (not_a_number(crseg)) crseg = RMISS;
  }
  if (not_a_number(visv)) result.lacking = kVapourViscosity;
}

}  // namespace

template <class R>
void raschig_segment(std::int64_t mode, const SegmentStream<R>& stream, const PackingData& packing, const R& height,
                     SegmentResult<R>& result, bool billet1999) {
  if (!marked_stream(stream)) return raschig_segment_formed(mode, stream, packing, height, result, billet1999);
  // The stream as the formulas read it: each quantity at the marker not a number.
  SegmentStream<R> t = stream;
  for (R* x : {&t.wl, &t.wv, &t.qliq, &t.qvap, &t.rhol, &t.rhov, &t.visl, &t.visv, &t.flowpar, &t.foam}) *x = formed(*x);
  raschig_segment_formed(mode, t, packing, height, result, billet1999);
}

template <class R>
void raschig_entry_segment(std::int64_t mode, const SegmentStream<R>& stream, const PackingData& packing,
                           const R& height, SegmentResult<R>& result, bool billet1999) {
  raschig_segment_formed(mode, stream, packing, height, result, billet1999, true);
}

// Every point is formed from every flow and property the two points read, and from the void
// fraction, the area and the flooding constant: none where one of them is missing (statuses 0);
// the loading point needs the loading constant as well.
template <class R>
void KOLM_RASCHFS(const SegmentStream<R>& stream, const PackingData& packing, std::int64_t flag,
                  RaschigPoints<R>& points) {
  const SegmentStream<R>& s = stream;
  if (!(given(s.wl) && given(s.wv) && given(s.rhol) && given(s.rhov) && given(s.visl) && given(s.visv) &&
        given(s.flowpar))) {
    points.ufl = kNoValue;
    points.hlfl = kNoValue;
    points.us = kNoValue;
    points.flood_status = 0;
    points.load_status = 0;
    return;
  }
  RASFLPT(stream, packing, flag, points);
  RASLDPT(stream, packing, flag, points);
}

// The holdup entries follow the formulas: what is formed from a missing input (a velocity or
// property taken in as not a number, the area or a constant at the marker) has no value, and the
// branch chosen by comparing a velocity without one is the branch the marker chooses.

template <class R>
void KOLM_RASCHH2(const R& ul, const R& rhol, const R& visl, double rhow, double visw, double area, double ch,
                  const R& uv, const R& us, const R& ufl, R& hl) {
  const double a = formed(area), c = formed(ch);
  const bool loaded = above(uv, us);
  const R f = loaded ? R(ul * us / uv) : ul;
  const R h0 = cbrt(12.0 * visl * f * (a * a) / (kG * rhol));
  const R rel = f * rhol / (a * visl);
  const R frl = f * f * a / kG;
  const R ah = numeric::compared(rel) < 5.0 ? R(c * pow(rel, 0.15) * pow(frl, 0.1))
                                            : R(0.85 * c * pow(rel, 0.25) * pow(frl, 0.1));
  const R hs = h0 * pow(ah, 2.0 / 3.0);
  if (!loaded) {
    hl = hs;
    return;
  }
  const R hfl = 2.2 * hs * pow(visl * rhow / (visw * rhol), 0.05);
  hl = !above(uv, ufl) ? R(hs + (hfl - hs) * pow(uv / ufl, 13.0)) : hfl;
}

template <class R>
void KOLM_RASCHHA(const SegmentStream<R>& stream, const PackingData& packing, double unused, double sigref,
                  const SuperficialVelocities<R>& u, const RaschigPoints<R>& points, RaschigHoldup<R>& out) {
  const R &wl = stream.wl, &wv = stream.wv, &rhol = stream.rhol, &rhov = stream.rhov, &visl = stream.visl,
          &sigma = stream.sigma;
  const double a = formed(packing.area), voidf = formed(packing.void_fraction);
  const R &ul = u.ul, &uv = u.uv, &us = points.us, &ufl = points.ufl, &hlfl = points.hlfl;
  R &hl = out.hl, &aratio = out.aratio, &ueff = out.ueff;
  R hs;
  static_cast<void>(unused);  // (handed to the holdup, which does not read it)
  raschig_holdup(ul, rhol, visl, a, uv, us, ufl, hlfl, hs, hl);
  const bool loaded = above(uv, us);
  const R f = loaded ? R(ul * us / uv) : ul;
  // (The bounds are the lesser and the greater of a value and a constant: the operand that may have
  // no value goes second, so that the bound has none where it has none.)
  const R m = kmin(0.02222222, f);
  const double dh = 4.0 * voidf / a;
  const R s1 = kmax(0.03, sigma);
  const R a0 = 1.5 * pow(m * dh * rhol / visl, -0.2) * pow(m * m * rhol * dh / s1, 0.75) *
               pow(m * m / (kG * dh), -0.45) / std::sqrt(dh * a);
  if (!loaded) {
    aratio = a0;
    ueff = ul / hl;
    return;
  }
  const R a1 = 7.0 * a0 * pow(s1 / kmax(0.03, sigref), 0.56);
  aratio = !above(uv, ufl) ? R(a0 + (a1 - a0) * pow(uv / ufl, 13.0)) : a1;
  const R load = cbrt(kG * (rhov * rhov) * (uv * uv) * (wl * wl) / (12.0 * visl * (a * a) * rhol * (wv * wv)));
  const R y = (uv - us) / (ufl - us);
  ueff = load * kmax(0.1, 1.0 - y * y);
}

KOLM_INSTANTIATE_ROUTINES(RASFLPT, RASLDPT, RASHOLD, raschig_segment, raschig_entry_segment, KOLM_RASCHFS, KOLM_RASCHH2,
                          KOLM_RASCHHA)

}  // namespace kolm::packing

// ---- exported entries (every argument by reference) ---------------------------------------


// The exported entries take every real they read through their intake (channel/entry_intake.h: a
// value its class refuses is the marker, exactly as a missing one, with the intake's line) and
// then in, and hand every result back, through numeric/host_values.h: the flows, properties,
// velocities, holdup, height and the diameter or fraction given have no default (what is formed
// from a missing one is missing); the constants, area, void fraction and liquid Froude coefficient
// are read as missing by the routines.

namespace {

using kolm::numeric::hand_back;
using kolm::numeric::Missing;
using kolm::numeric::take_in;
// (traced: a result formed from an input without a value is that input's, which its line names;
// one lost for a cause of its own is named by the entry, channel/results_left_missing.h)
constexpr Missing kFormed = Missing::traced;
// Every result of these entries is a quantity that cannot be negative.
constexpr kolm::numeric::Quantity kMagnitude = kolm::numeric::Quantity::magnitude;
// A flow or property of the stream taken in.
constexpr auto taken = [](const double* x, const double*) { return take_in<kFormed>(*x); };

}  // namespace

void KOLM_RASCHG(const std::int64_t* iptype, const std::int64_t* mode, const double* wl, const double* wv,
                 const double* qliq, const double* qvap, const double* rhol, const double* rhov, const double* visl,
                 const double* visv, const double* hseg, double* dseg, const double* foam, const double* flowpar,
                 double* ffseg, const double* area, const double* voidf, const double* dnom, const double* cs,
                 const double* cfl, const double* ch, const double* cp, const double* cfr, const double* cl,
                 const double* cv, double* dpseg, double* hlseg, double* crseg, const std::int64_t* flag,
                 std::int64_t* iflcode, std::int64_t* idpcode) {
  const kolm::platform::LibraryFloatModes float_modes;
  // iptype, dnom, ch, cl and cv are not read; cl and cv may be null.
  if (KOLM_NULL_ARGUMENT(iptype, mode, wl, wv, qliq, qvap, rhol, rhov, visl, visv, hseg, dseg, foam, flowpar, ffseg,
                         area, voidf, dnom, cs, cfl, ch, cp, cfr, dpseg, hlseg, crseg, flag, iflcode, idpcode))
    return;
  static_cast<void>(cl);
  static_cast<void>(cv);
  using kolm::numeric::RMISS;
  using kolm::numeric::taken_as_given;
  using Intake = kolm::channel::Intake<"KOLM_RASCHG">;
  Intake in;
  const std::int64_t m = in.integer<"mode">(*mode), variant = in.integer<"flag">(*flag);
  const bool rating = m == 2;
  // The diameter a rating reads, the fraction a sizing reads.
  const double* given = rating ? dseg : ffseg;
  // Every input a plain number (from +0 up, below the marker where it has no default): the intake
  // refuses none of them but a 0 its class gives no meaning, and the routine reads them as they
  // stand. Else each is taken through the intake into a copy (a refused one at the marker) and in.
  const bool plain =
      taken_as_given<kFormed>(*wl, *wv, *qliq, *qvap, *rhol, *rhov, *visl, *visv, *flowpar, *foam, *given, *hseg) &&
      taken_as_given<Missing::kept>(*area, *voidf, *cs, *cfl, *cp, *cfr) &&
      !Intake::refuses_any_plain<"wl", "wv", "qliq", "qvap", "rhol", "rhov", "visl", "visv", "flowpar", "foam", "hseg",
                                 "area", "voidf", "cs", "cfl", "cp", "cfr">(*wl, *wv, *qliq, *qvap, *rhol, *rhov,
                                                                             *visl, *visv, *flowpar, *foam, *hseg,
                                                                             *area, *voidf, *cs, *cfl, *cp, *cfr) &&
      !(rating ? kolm::channel::refuses_plain(Intake::row<"dseg">(), *given)
               : kolm::channel::refuses_plain(Intake::row<"ffseg">(), *given));
  kolm::packing::RaschgCopies copies;
  if (!plain) [[unlikely]]
    kolm::packing::raschg_take(in, rating, copies, wl, wv, qliq, qvap, rhol, rhov, visl, visv, hseg, given, foam,
                               flowpar, area, voidf, cs, cfl, cp, cfr);
  // The segment over the inputs as the intakes take them in (numeric::Intake). The stream is taken
  // in formed: no quantity of it is the marker, and the segment's routine reads it as it stands.
  const auto segment = [&](auto as_given) {
    constexpr bool kAsGiven = decltype(as_given)::value;
    const kolm::numeric::Intake<kFormed, kAsGiven> formed;
    const auto s = kolm::packing::entry_stream<double>([formed](const double* x, const double*) { return formed(*x); },
                                                       {wl}, {wv}, {qliq}, {qvap}, {rhol}, {rhov}, {visl}, {visv}, {},
                                                       {flowpar}, {foam});
    const kolm::packing::PackingData k = kolm::packing::raschig_entry_packing(
        area, voidf, cs, cfl, cp, cfr, kolm::numeric::Intake<Missing::kept, kAsGiven>{});
    kolm::packing::SegmentResult<double> r{
        RMISS, RMISS, formed(rating ? *ffseg : *given), RMISS, formed(rating ? *given : *dseg), *iflcode, *idpcode, {}};
    kolm::packing::raschig_entry_segment<double>(m, s, k, formed(*hseg), r, variant == 1);
    return r;
  };
  const kolm::packing::SegmentResult<double> r = plain ? segment(std::true_type{}) : segment(std::false_type{});
  // The diameter a rating reads and the fraction a sizing reads go back as the host gave them
  // (-0 as +0, 1e35 or more as 1e35), a refused one as a missing one.
  const double formed_result = rating ? r.frac : r.diameter;
  if (kolm::numeric::handed_back_as_given(*given, formed_result, r.dp, r.holdup, r.cap_ratio)) {
    *(rating ? ffseg : dseg) = formed_result;
    *dpseg = r.dp;
    *hlseg = r.holdup;
    *crseg = r.cap_ratio;
  } else {
    *(rating ? dseg : ffseg) = kolm::numeric::host_real(*given);
    *(rating ? ffseg : dseg) = hand_back<kMagnitude>(formed_result);
    *dpseg = hand_back<kMagnitude>(r.dp);
    *hlseg = hand_back<kMagnitude>(r.holdup);
    *crseg = hand_back<kMagnitude>(r.cap_ratio);
    kolm::packing::name_segment_left_missing(in, rating, r, *flowpar);
  }
  *iflcode = r.flood_code;
  *idpcode = r.dp_code;
}

void KOLM_RASCHFS(const double* wl, const double* wv, const double* qliq, const double* qvap, const double* rhol,
                  const double* rhov, const double* visl, const double* visv, const double* flowpar,
                  const double* voidf, const double* area, const double* cfl, const double* cs, double* ufl,
                  double* hlfl, double* us, const std::int64_t* flag, std::int64_t* flstat, std::int64_t* ldstat) {
  const kolm::platform::LibraryFloatModes float_modes;
  // qliq and qvap are not used: they may be null.
  if (KOLM_NULL_ARGUMENT(wl, wv, rhol, rhov, visl, visv, flowpar, voidf, area, cfl, cs, ufl, hlfl, us, flag, flstat,
                         ldstat))
    return;
  static_cast<void>(qliq);
  static_cast<void>(qvap);
  using kolm::numeric::RMISS;
  kolm::channel::Intake<"KOLM_RASCHFS"> in;
  const kolm::packing::RaschfsInputs x =
      kolm::packing::raschfs_inputs(in, wl, wv, rhol, rhov, visl, visv, flowpar, voidf, area, cfl, cs);
  const auto s = kolm::packing::entry_stream<double>(taken, {&x.wl}, {&x.wv}, {}, {}, {&x.rhol}, {&x.rhov}, {&x.visl},
                                                     {&x.visv}, {}, {&x.flowpar}, {});
  kolm::packing::RaschigPoints<double> p{RMISS, RMISS, RMISS, *flstat, *ldstat};
  kolm::packing::KOLM_RASCHFS<double>(
      s, kolm::packing::raschig_points_packing(take_in(x.voidf), take_in(x.area), take_in(x.cfl), take_in(x.cs)),
      in.integer<"flag">(*flag), p);
  *ufl = hand_back<kMagnitude>(p.ufl);
  *hlfl = hand_back<kMagnitude>(p.hlfl);
  *us = hand_back<kMagnitude>(p.us);
  *flstat = p.flood_status;
  *ldstat = p.load_status;
  kolm::packing::name_points_left_missing(in, p);
}

void KOLM_RASCHH2(const double* ul, const double* rhol, const double* visl, const double* rhow, const double* visw,
                  const double* area, const double* ch, const double* uv, const double* us, const double* ufl,
                  double* hl) {
  const kolm::platform::LibraryFloatModes float_modes;
  if (KOLM_NULL_ARGUMENT(ul, rhol, visl, rhow, visw, area, ch, uv, us, ufl, hl)) return;
  kolm::channel::Intake<"KOLM_RASCHH2"> in;
  const kolm::packing::Raschh2Inputs x = kolm::packing::raschh2_inputs(in, ul, rhol, visl, rhow, visw, area, ch, uv, us, ufl);
  double h = kolm::numeric::RMISS;
  kolm::packing::KOLM_RASCHH2<double>(take_in<kFormed>(x.ul), take_in<kFormed>(x.rhol), take_in<kFormed>(x.visl),
                                      take_in<kFormed>(x.rhow), take_in<kFormed>(x.visw), take_in(x.area), take_in(x.ch),
                                      take_in<kFormed>(x.uv), take_in<kFormed>(x.us), take_in<kFormed>(x.ufl), h);
  *hl = hand_back<kMagnitude>(h);
  kolm::packing::name_holdup_left_missing(in, h);
}

void KOLM_RASCHHA(const double* wl, const double* wv, const double* ul, const double* rhol, const double* rhov,
                  const double* visl, const double* area, const double* voidf, const double* /*unused*/, const double* uv,
                  const double* us, const double* ufl, const double* hlfl, const double* sigma, const double* sigref,
                  double* hl, double* aratio, double* ueff) {
  const kolm::platform::LibraryFloatModes float_modes;
  if (KOLM_NULL_ARGUMENT(wl, wv, ul, rhol, rhov, visl, area, voidf, uv, us, ufl, hlfl, sigma, sigref, hl, aratio, ueff))
    return;
  using kolm::numeric::RMISS;
  kolm::channel::Intake<"KOLM_RASCHHA"> in;
  const kolm::packing::RaschhaInputs x =
      kolm::packing::raschha_inputs(in, wl, wv, ul, rhol, rhov, visl, area, voidf, uv, us, ufl, hlfl, sigma, sigref);
  const auto s = kolm::packing::entry_stream<double>(taken, {&x.wl}, {&x.wv}, {}, {}, {&x.rhol}, {&x.rhov}, {&x.visl},
                                                     {}, {&x.sigma}, {}, {});
  kolm::packing::PackingData k;
  k.area = take_in(x.area);
  k.void_fraction = take_in(x.voidf);
  kolm::packing::RaschigHoldup<double> out{RMISS, RMISS, RMISS};
  kolm::packing::KOLM_RASCHHA<double>(s, k, 0.0, take_in<kFormed>(x.sigref), {take_in<kFormed>(x.ul), take_in<kFormed>(x.uv)},
                                      {take_in<kFormed>(x.ufl), take_in<kFormed>(x.hlfl), take_in<kFormed>(x.us)}, out);
  *hl = hand_back<kMagnitude>(out.hl);
  *aratio = hand_back<kMagnitude>(out.aratio);
  *ueff = hand_back<kMagnitude>(out.ueff);
  kolm::packing::name_holdup_and_area_left_missing(in, out);
}

void KOLM_RASDEF(const std::int64_t* /*unused*/, const std::int64_t* iptype, std::int64_t* vendor,
                 std::int64_t* material, std::int64_t* size) {
  if (KOLM_NULL_ARGUMENT(iptype, vendor, material, size)) return;
  kolm::channel::Intake<"KOLM_RASDEF"> in;  // (every code has its meaning: none refused)
  const std::int64_t type = in.integer<"iptype">(*iptype);
  struct Defaults {
    std::int64_t type, vendor, material, size;
  };
  constexpr std::int64_t none = 0;  // no default for this code
  static constexpr Defaults rows[] = {
      {23, 9, none, none}, {24, 9, 1, none}, {25, 9, none, none}, {26, 9, 3, none},
      {27, 9, 1, none},    {801, 9, 2, 906}, {802, 9, 2, 402},    {803, 9, 2, none},
  };
  const auto fill = [](std::int64_t& code, std::int64_t value) {
    if (value != none && code == kolm::numeric::IMISS) code = value;
  };
  for (const Defaults& row : rows) {
    if (row.type != type) continue;
    fill(*vendor, row.vendor);
    fill(*material, row.material);
    fill(*size, row.size);
    return;
  }
}
