// Raschig packed-column hydraulics (Raschig and Billet-Schultes 1999 forms).
#include "packing/raschig.h"

#include <algorithm>
#include <cmath>

#include "numeric/host_values.h"
#include "numeric/instantiate.h"
#include "packing/segment_routines.h"
#include "platform/boundary.h"
#include "platform/float_modes.h"

namespace kolm::packing {

using numeric::abs;
using numeric::cbrt;
using numeric::Dual;
using numeric::exp;
using numeric::kmax;
using numeric::kmin;
using numeric::pow;
using numeric::RMISS;
using numeric::sqrt;
using numeric::value;

namespace {

constexpr double kG = 9.80665;

bool missing(double x) { return x >= RMISS; }

// Whether any of the routine's values has none: a missing input without a default, taken in as
// not a number (numeric/host_values.h), or one the host gave no number.
template <class... R>
bool any_without_value(const R&... x) {
  return numeric::any_no_value(value(x)...);
}

// A Newton step that is not a number ends an iteration as not converged.
template <class R>
bool not_a_number(const R& s) {
  return std::isnan(value(s));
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
  if (missing(voidf) || missing(area) || missing(cfl)) {
    ufl = RMISS;
    hlfl = RMISS;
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
    const R ratio = kmin(rhov / rhol, 0.9);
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
  if (missing(voidf) || missing(area) || missing(cs)) {
    us = RMISS;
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
  R x = kmin(xmax * q, 0.75 * ufl);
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

template <class R>
void RASHOLD(const R& ul, const R& rhol, const R& visl, double area, double /*unused*/, const R& uv, const R& us,
             const R& ufl, const R& hlfl, R& hs, R& hl) {
  const double a2 = area * area;
  hs = cbrt(12.0 * visl * a2 * ul * (us / uv) / (kG * rhol));
  if (us >= uv) {
    hl = cbrt(12.0 * visl * a2 * ul / (kG * rhol));
  } else if (uv <= ufl) {
    hl = hs + (hlfl - hs) * pow(uv / ufl, 13.0);
  } else {
    hl = hlfl;
  }
}

template <class R>
void raschig_segment(std::int64_t mode, const SegmentStream<R>& stream, const PackingData& packing, const R& hseg,
                     SegmentResult<R>& result, bool billet1999) {
  const R &qliq = stream.qliq, &qvap = stream.qvap;
  const R &rhol = stream.rhol, &rhov = stream.rhov, &visl = stream.visl, &visv = stream.visv;
  const R& foam = stream.foam;
  const double area = packing.area, voidf = packing.void_fraction;
  const double cs = packing.raschig[0], cfl = packing.raschig[1], ch = packing.raschig[2], cp = packing.raschig[3],
               cfr_given = packing.raschig[4];
  const std::int64_t flag = billet1999 ? 1 : 0;
  R &dseg = result.diameter, &ffseg = result.frac, &dpseg = result.dp, &hlseg = result.holdup;
  double& crseg = result.cap_ratio;
  std::int64_t &iflcode = result.flood_code, &idpcode = result.dp_code;
  iflcode = 0;
  idpcode = 0;
  // Nothing is computed from a missing constant, area or void fraction, nor without a flow
  // parameter the flooding and loading points can be read at (none without liquid flow: the
  // flooding velocity has no finite value).
  const bool given = !(missing(cs) || missing(cfl) || missing(cp) || missing(area) || missing(voidf));
  // The flooding and loading points are read at the ratio of the viscosities, and every result
  // follows from them: none without the vapour viscosity either.
  const bool lacking = given && usable_ratio(stream.flowpar) && vapour_viscosity_missing(stream);
  if (!given || !usable_ratio(stream.flowpar) || lacking) {
    // At a flow parameter of 0 or below the flooding point's iteration has nothing to converge
    // to: the codes of an iteration that failed.
    if (given && value(stream.flowpar) <= 0.0) iflcode = idpcode = -101;
    if (mode == 2) {
      ffseg = RMISS;
    } else {
      dseg = RMISS;
    }
    dpseg = RMISS;
    hlseg = RMISS;
    crseg = RMISS;
    if (lacking) result.lacking = kVapourViscosity;
    return;
  }
  const double e = voidf;
  const double a = area;
  RaschigPoints<R> points;
  RASFLPT(stream, packing, flag, points);
  RASLDPT(stream, packing, flag, points);
  const R &ufl = points.ufl, &hlfl = points.hlfl, &us = points.us;
  const std::int64_t flstat = points.flood_status, ldstat = points.load_status;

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
  RASHOLD(ul, rhol, visl, a, ch, uv, us, ufl, hlfl, hs, hl);
  std::int64_t hcode = 0;
  if (hl > 0.99999 * e) {
    hl = 0.99999 * e;
    hcode = kRaschigHoldupLimited;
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

  const std::int64_t code = std::min(std::min(flstat, ldstat), hcode);
  iflcode = code;
  idpcode = code;
}

template <class R>
void raschig_entry_segment(std::int64_t mode, const SegmentStream<R>& stream, const PackingData& packing,
                           const R& height, SegmentResult<R>& result, bool billet1999) {
  const SegmentStream<R>& s = stream;
  if (any_without_value(s.wl, s.wv, s.qliq, s.qvap, s.rhol, s.rhov, s.visl, s.visv, s.foam, s.flowpar,
                        mode == 2 ? result.diameter : result.frac)) {
    (mode == 2 ? result.frac : result.diameter) = RMISS;
    result.dp = RMISS;
    result.holdup = RMISS;
    result.cap_ratio = RMISS;
    result.flood_code = 0;
    result.dp_code = 0;
    return;
  }
  raschig_segment(mode, stream, packing, height, result, billet1999);
}

// Every point is formed from every flow and property the two points read: none where one of them
// has no value.
template <class R>
void KOLM_RASCHFS(const SegmentStream<R>& stream, const PackingData& packing, std::int64_t flag,
                  RaschigPoints<R>& points) {
  const SegmentStream<R>& s = stream;
  if (any_without_value(s.wl, s.wv, s.rhol, s.rhov, s.visl, s.visv, s.flowpar)) {
    points.ufl = RMISS;
    points.hlfl = RMISS;
    points.us = RMISS;
    points.flood_status = 0;
    points.load_status = 0;
    return;
  }
  RASFLPT(stream, packing, flag, points);
  RASLDPT(stream, packing, flag, points);
}

template <class R>
void KOLM_RASCHH2(const R& ul, const R& rhol, const R& visl, double rhow, double visw, double area, double ch,
                  const R& uv, const R& us, const R& ufl, R& hl) {
  // The holdup is formed from every velocity and property (none where one has no value).
  if (missing(area) || missing(ch) || any_without_value(ul, rhol, visl, uv, us, ufl) ||
      numeric::any_no_value(rhow, visw)) {
    hl = RMISS;
    return;
  }
  const double a = area;
  const R f = uv > us ? R(ul * us / uv) : ul;
  const R h0 = cbrt(12.0 * visl * f * (a * a) / (kG * rhol));
  const R rel = f * rhol / (a * visl);
  const R frl = f * f * a / kG;
  const R ah = rel < 5.0 ? R(ch * pow(rel, 0.15) * pow(frl, 0.1)) : R(0.85 * ch * pow(rel, 0.25) * pow(frl, 0.1));
  const R hs = h0 * pow(ah, 2.0 / 3.0);
  if (uv <= us) {
    hl = hs;
    return;
  }
  const R hfl = 2.2 * hs * pow(visl * rhow / (visw * rhol), 0.05);
  hl = uv <= ufl ? R(hs + (hfl - hs) * pow(uv / ufl, 13.0)) : hfl;
}

template <class R>
void KOLM_RASCHHA(const SegmentStream<R>& stream, const PackingData& packing, double unused, double sigref,
                  const SuperficialVelocities<R>& u, const RaschigPoints<R>& points, RaschigHoldup<R>& out) {
  const R &wl = stream.wl, &wv = stream.wv, &rhol = stream.rhol, &rhov = stream.rhov, &visl = stream.visl,
          &sigma = stream.sigma;
  const double area = packing.area, voidf = packing.void_fraction;
  const R &ul = u.ul, &uv = u.uv, &us = points.us, &ufl = points.ufl, &hlfl = points.hlfl;
  R &hl = out.hl, &aratio = out.aratio, &ueff = out.ueff;
  // The three are formed from every velocity and property read here (none where one has no value).
  if (missing(area) || missing(voidf) || any_without_value(wl, wv, rhol, rhov, visl, sigma, ul, uv, us, ufl, hlfl) ||
      numeric::no_value(sigref)) {
    hl = RMISS;
    aratio = RMISS;
    ueff = RMISS;
    return;
  }
  const double a = area;
  R hs;
  RASHOLD(ul, rhol, visl, a, unused, uv, us, ufl, hlfl, hs, hl);
  const R f = uv > us ? R(ul * us / uv) : ul;
  const R m = kmin(f, 0.02222222);
  const double dh = 4.0 * voidf / a;
  const R s1 = kmax(sigma, 0.03);
  const R a0 = 1.5 * pow(m * dh * rhol / visl, -0.2) * pow(m * m * rhol * dh / s1, 0.75) *
               pow(m * m / (kG * dh), -0.45) / std::sqrt(dh * a);
  if (uv <= us) {
    aratio = a0;
    ueff = ul / hl;
    return;
  }
  const R a1 = 7.0 * a0 * pow(s1 / kmax(sigref, 0.03), 0.56);
  aratio = uv <= ufl ? R(a0 + (a1 - a0) * pow(uv / ufl, 13.0)) : a1;
  const R load = cbrt(kG * (rhov * rhov) * (uv * uv) * (wl * wl) / (12.0 * visl * (a * a) * rhol * (wv * wv)));
  const R y = (uv - us) / (ufl - us);
  ueff = load * kmax(0.1, 1.0 - y * y);
}

KOLM_INSTANTIATE_ROUTINES(RASFLPT, RASLDPT, RASHOLD, raschig_segment, raschig_entry_segment, KOLM_RASCHFS, KOLM_RASCHH2, KOLM_RASCHHA)

}  // namespace kolm::packing

// ---- exported entries (every argument by reference) ---------------------------------------


// The exported entries take every real in and hand every result back through
// numeric/host_values.h: the flows, properties, velocities, holdup, height and the diameter or
// fraction given have no default (what is formed from a missing one is missing); the constants,
// area, void fraction and liquid Froude coefficient are read as missing by the routines.

namespace {

using kolm::numeric::hand_back;
using kolm::numeric::Missing;
using kolm::numeric::take_in;
constexpr Missing kFormed = Missing::formed;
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
  // cl and cv are not used: they may be null.
  if (KOLM_NULL_ARGUMENT(iptype, mode, wl, wv, qliq, qvap, rhol, rhov, visl, visv, hseg, dseg, foam, flowpar, ffseg,
                         area, voidf, dnom, cs, cfl, ch, cp, cfr, dpseg, hlseg, crseg, flag, iflcode, idpcode))
    return;
  using kolm::numeric::RMISS;
  const auto s = kolm::packing::entry_stream<double>(taken, {wl}, {wv}, {qliq}, {qvap}, {rhol}, {rhov}, {visl}, {visv},
                                                     {}, {flowpar}, {foam});
  const kolm::packing::PackingData k = kolm::packing::raschig_entry_packing(iptype, area, voidf, dnom, cs, cfl, ch, cp,
                                                                             cfr, cl, cv);
  kolm::numeric::HostCells<1, kFormed, kMagnitude> d(dseg), f(ffseg);
  kolm::packing::SegmentResult<double> r{RMISS, RMISS, *f, RMISS, *d, *iflcode, *idpcode, {}};
  kolm::packing::raschig_entry_segment<double>(*mode, s, k, take_in<kFormed>(*hseg), r, *flag == 1);
  *d = r.diameter;
  *f = r.frac;
  *dpseg = hand_back<kMagnitude>(r.dp);
  *hlseg = hand_back<kMagnitude>(r.holdup);
  *crseg = hand_back<kMagnitude>(r.cap_ratio);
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
  const auto s = kolm::packing::entry_stream<double>(taken, {wl}, {wv}, {}, {}, {rhol}, {rhov}, {visl}, {visv}, {},
                                                     {flowpar}, {});
  kolm::packing::RaschigPoints<double> p{RMISS, RMISS, RMISS, *flstat, *ldstat};
  kolm::packing::KOLM_RASCHFS<double>(
      s, kolm::packing::raschig_points_packing(take_in(*voidf), take_in(*area), take_in(*cfl), take_in(*cs)), *flag, p);
  *ufl = hand_back<kMagnitude>(p.ufl);
  *hlfl = hand_back<kMagnitude>(p.hlfl);
  *us = hand_back<kMagnitude>(p.us);
  *flstat = p.flood_status;
  *ldstat = p.load_status;
}

void KOLM_RASCHH2(const double* ul, const double* rhol, const double* visl, const double* rhow, const double* visw,
                  const double* area, const double* ch, const double* uv, const double* us, const double* ufl,
                  double* hl) {
  const kolm::platform::LibraryFloatModes float_modes;
  if (KOLM_NULL_ARGUMENT(ul, rhol, visl, rhow, visw, area, ch, uv, us, ufl, hl)) return;
  double h = kolm::numeric::RMISS;
  kolm::packing::KOLM_RASCHH2<double>(take_in<kFormed>(*ul), take_in<kFormed>(*rhol), take_in<kFormed>(*visl),
                                      take_in<kFormed>(*rhow), take_in<kFormed>(*visw), take_in(*area), take_in(*ch),
                                      take_in<kFormed>(*uv), take_in<kFormed>(*us), take_in<kFormed>(*ufl), h);
  *hl = hand_back<kMagnitude>(h);
}

void KOLM_RASCHHA(const double* wl, const double* wv, const double* ul, const double* rhol, const double* rhov,
                  const double* visl, const double* area, const double* voidf, const double* /*unused*/, const double* uv,
                  const double* us, const double* ufl, const double* hlfl, const double* sigma, const double* sigref,
                  double* hl, double* aratio, double* ueff) {
  const kolm::platform::LibraryFloatModes float_modes;
  if (KOLM_NULL_ARGUMENT(wl, wv, ul, rhol, rhov, visl, area, voidf, uv, us, ufl, hlfl, sigma, sigref, hl, aratio, ueff))
    return;
  using kolm::numeric::RMISS;
  const auto s = kolm::packing::entry_stream<double>(taken, {wl}, {wv}, {}, {}, {rhol}, {rhov}, {visl}, {}, {sigma},
                                                     {}, {});
  kolm::packing::PackingData k;
  k.area = take_in(*area);
  k.void_fraction = take_in(*voidf);
  kolm::packing::RaschigHoldup<double> out{RMISS, RMISS, RMISS};
  kolm::packing::KOLM_RASCHHA<double>(s, k, 0.0, take_in<kFormed>(*sigref),
                                      {take_in<kFormed>(*ul), take_in<kFormed>(*uv)},
                                      {take_in<kFormed>(*ufl), take_in<kFormed>(*hlfl), take_in<kFormed>(*us)}, out);
  *hl = hand_back<kMagnitude>(out.hl);
  *aratio = hand_back<kMagnitude>(out.aratio);
  *ueff = hand_back<kMagnitude>(out.ueff);
}

void KOLM_RASDEF(const std::int64_t* /*unused*/, const std::int64_t* iptype, std::int64_t* vendor,
                 std::int64_t* material, std::int64_t* size) {
  if (KOLM_NULL_ARGUMENT(iptype, vendor, material, size)) return;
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
    if (row.type != *iptype) continue;
    fill(*vendor, row.vendor);
    fill(*material, row.material);
    fill(*size, row.size);
    return;
  }
}
