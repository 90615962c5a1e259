// One call of each small exported twin and of its base entry on the same arguments, for the
// values-only check (tests/derivatives/trays_test.cpp) and the values-only benchmarks
// (bench/twin_cost_bench.cpp). Each case holds the argument cells of one call, built with
// realistic inputs that a test may change before the call; base() calls the base entry, twin(p)
// the exported twin with g_p_ = *p and null derivative arrays (none is touched without
// directions); cells() lists every cell the call may write, integers by their bits.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "kolm/packing_correlations.h"
#include "kolm/packing_defaults.h"
#include "kolm/packing_engine.h"
#include "kolm/packing_models.h"
#include "kolm/tray_flooding.h"
#include "kolm/tray_geometry.h"
#include "numeric/real.h"
#include "support/raschig_segment.h"

namespace kolm::testing::values_only {

using numeric::IMISS;
using numeric::RMISS;

// The derivative array and leading dimension of every active argument: none.
inline constexpr double* kNone = nullptr;
inline constexpr std::int64_t* kNoLd = nullptr;

inline double bits(std::int64_t i) { return std::bit_cast<double>(i); }

// The area between chords at 300 and 250 mm from opposite walls of a 2.4 m column.
struct ChordArea {
  double d = 2400.0, h1 = 300.0, h2 = 250.0, area = 0.0;
  void base() { area = KOLM_CALARE(&d, &h1, &h2); }
  void twin(const std::int64_t* p) {
    area = G_KOLM_CALARE(p, &d, kNone, kNoLd, &h1, kNone, kNoLd, &h2, kNone, kNoLd, kNone, kNoLd);
  }
  std::vector<double> cells() const { return {area}; }
};

// The capacity function by the first fit, below 0.02 N/m (the surface-tension factor applies).
struct Capacity {
  std::int64_t method = 1;
  double sigma = 0.015, fp = 0.08, sysf = 0.9, ts = 0.6, ahaa = 0.1, csb = 0.0;
  void base() { csb = KOLM_CSBFLD(&method, &sigma, &fp, &sysf, &ts, &ahaa); }
  void twin(const std::int64_t* p) {
    csb = G_KOLM_CSBFLD(p, &method, &sigma, kNone, kNoLd, &fp, kNone, kNoLd, &sysf, &ts, &ahaa, kNone, kNoLd);
  }
  std::vector<double> cells() const { return {csb}; }
};

// A Raschig segment of pack type 23 sized in the Billet-Schultes form; mode 2 rates it at d.
struct RaschigSegment {
  std::int64_t type = raschig::kType, mode = 1, flag = 1, flood_code = -5, dp_code = -5;
  std::vector<double> v = raschig::kSegment;  // wl, wv, ql, qv, rhol, rhov, visl, visv, h, d, foam, fp, f
  double area = raschig::kArea, voidf = raschig::kVoid, cs = raschig::kCs, dp = -1.0, hl = -1.0, cr = -1.0;
  void base() {
    KOLM_RASCHG(&type, &mode, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &v[9], &v[10], &v[11],
                &v[12], &area, &voidf, &raschig::kDnom, &cs, &raschig::kCfl, &raschig::kCh, &raschig::kCp,
                &raschig::kCfr, &raschig::kCl, &raschig::kCv, &dp, &hl, &cr, &flag, &flood_code, &dp_code);
  }
  void twin(const std::int64_t* p) {
    const std::int64_t* l = kNoLd;
    G_KOLM_RASCHG(p, &type, &mode, &v[0], kNone, l, &v[1], kNone, l, &v[2], kNone, l, &v[3], kNone, l, &v[4], kNone, l,
                  &v[5], kNone, l, &v[6], kNone, l, &v[7], kNone, l, &v[8], kNone, l, &v[9], kNone, l, &v[10], kNone,
                  l, &v[11], kNone, l, &v[12], kNone, l, &area, &voidf, &raschig::kDnom, &cs, &raschig::kCfl,
                  &raschig::kCh, &raschig::kCp, &raschig::kCfr, &raschig::kCl, &raschig::kCv, &dp, kNone, l, &hl, kNone,
                  l, &cr, &flag, &flood_code, &dp_code);
  }
  std::vector<double> cells() const { return {v[9], v[12], dp, hl, cr, bits(flood_code), bits(dp_code)}; }
};

// The flooding and loading points of the same segment.
struct RaschigPoints {
  std::vector<double> x = raschig::kPoints;  // wl, wv, ql, qv, rhol, rhov, visl, visv, fp
  double voidf = raschig::kVoid, ufl = -1.0, hlfl = -1.0, us = -1.0;
  std::int64_t flag = 0, flood_status = -5, load_status = -5;
  void base() {
    KOLM_RASCHFS(&x[0], &x[1], &x[2], &x[3], &x[4], &x[5], &x[6], &x[7], &x[8], &voidf, &raschig::kArea,
                 &raschig::kCfl, &raschig::kCs, &ufl, &hlfl, &us, &flag, &flood_status, &load_status);
  }
  void twin(const std::int64_t* p) {
    const std::int64_t* l = kNoLd;
    G_KOLM_RASCHFS(p, &x[0], kNone, l, &x[1], kNone, l, &x[2], kNone, l, &x[3], kNone, l, &x[4], kNone, l, &x[5],
                   kNone, l, &x[6], kNone, l, &x[7], kNone, l, &x[8], kNone, l, &voidf, &raschig::kArea, &raschig::kCfl,
                   &raschig::kCs, &ufl, kNone, l, &hlfl, kNone, l, &us, kNone, l, &flag, &flood_status, &load_status);
  }
  std::vector<double> cells() const { return {ufl, hlfl, us, bits(flood_status), bits(load_status)}; }
};

// The Reynolds-Froude holdup above the loading point (uV between uS and uFl).
struct RaschigHoldupRF {
  double ul = 0.01, rhol = 900.0, visl = 2e-3, rhow = 998.0, visw = 1e-3, area = raschig::kArea, uv = 2.5, us = 2.0,
         ufl = 3.0, hl = -1.0;
  void base() { KOLM_RASCHH2(&ul, &rhol, &visl, &rhow, &visw, &area, &raschig::kCh, &uv, &us, &ufl, &hl); }
  void twin(const std::int64_t* p) {
    const std::int64_t* l = kNoLd;
    G_KOLM_RASCHH2(p, &ul, kNone, l, &rhol, kNone, l, &visl, kNone, l, &rhow, &visw, &area, &raschig::kCh, &uv, kNone,
                   l, &us, kNone, l, &ufl, kNone, l, &hl, kNone, l);
  }
  std::vector<double> cells() const { return {hl}; }
};

// Holdup, area ratio and effective liquid velocity between the loading and flooding points.
struct RaschigHoldupArea {
  double x[11] = {5.0, 2.0, 0.005, 1000.0, 1.2, 1e-3, 2.5, 2.0, 3.0, 0.3, 0.05};  // wl wv ul rhol rhov visl uv us ufl hlfl sigma
  double area = raschig::kArea, sigref = 0.072, hl = -1.0, aratio = -1.0, ueff = -1.0;
  void base() {
    KOLM_RASCHHA(&x[0], &x[1], &x[2], &x[3], &x[4], &x[5], &area, &raschig::kVoid, &raschig::kCh, &x[6], &x[7], &x[8],
                 &x[9], &x[10], &sigref, &hl, &aratio, &ueff);
  }
  void twin(const std::int64_t* p) {
    const std::int64_t* l = kNoLd;
    G_KOLM_RASCHHA(p, &x[0], kNone, l, &x[1], kNone, l, &x[2], kNone, l, &x[3], kNone, l, &x[4], kNone, l, &x[5], kNone,
                   l, &area, &raschig::kVoid, &raschig::kCh, &x[6], kNone, l, &x[7], kNone, l, &x[8], kNone, l, &x[9],
                   kNone, l, &x[10], kNone, l, &sigref, &hl, kNone, l, &aratio, kNone, l, &ueff, kNone, l);
  }
  std::vector<double> cells() const { return {hl, aratio, ueff}; }
};

// The Montz holdup at a liquid load of 40 m3/(m2 h).
struct MontzHoldup {
  double area = 250.0, load = 40.0, hold = -1.0;
  void base() { MONTZ_HOLDUP(&area, &load, &hold); }
  void twin(const std::int64_t* p) { G_MONTZ_HOLDUP(p, &area, &load, kNone, kNoLd, &hold, kNone, kNoLd); }
  std::vector<double> cells() const { return {hold}; }
};

// The default HETP of a missing one, from the table of vendor 8.
struct DefaultHetp {
  std::int64_t type = 504, vendor = 8, material = 2, size = 619, source = -1;
  double hetp = RMISS;
  void base() { KOLM_HTPCAL(&type, &vendor, &material, &size, &source, &hetp); }
  void twin(const std::int64_t* p) { G_KOLM_HTPCAL(p, &type, &vendor, &material, &size, &source, &hetp, kNone, kNoLd); }
  std::vector<double> cells() const { return {hetp, bits(source)}; }
};

// The stage parameters of a 1.5 m column of packing 504 (vendor 8, size 614) over stages 3 to 8,
// every catalogue cell missing.
struct PackedStage {
  std::int64_t type = 504, size = 614, material = 2, vendor = 8, first = 3, last = 8, option = IMISS;
  std::int64_t codes[4] = {IMISS, IMISS, IMISS, IMISS};
  double pf = RMISS, d = 1.5, nominal = RMISS, height = 6.0, hetp = RMISS, area = RMISS, voidf = RMISS, sigc = RMISS,
         acol = -1.0, f1 = RMISS, f2 = RMISS;
  std::array<double, 16> rec{RMISS, RMISS, RMISS, RMISS, RMISS, RMISS, RMISS, RMISS,
                             RMISS, RMISS, RMISS, RMISS, RMISS, RMISS, RMISS, RMISS};
  void base() {
    XV_PACKPAR2(&type, &size, &material, &vendor, &first, &last, &pf, &d, &nominal, &height, &hetp, &area, rec.data(),
                &voidf, &sigc, &option, &acol, &codes[0], &codes[1], &codes[2], &codes[3], &f1, &f2);
  }
  void twin(const std::int64_t* p) {
    G_XV_PACKPAR2(p, &type, &size, &material, &vendor, &first, &last, &pf, &d, kNone, kNoLd, &nominal, &height, &hetp,
                  kNone, kNoLd, &area, rec.data(), &voidf, &sigc, &option, &acol, kNone, kNoLd, &codes[0], &codes[1],
                  &codes[2], &codes[3], &f1, &f2);
  }
  std::vector<double> cells() const {
    std::vector<double> c{bits(size), bits(material), bits(vendor), pf, nominal, hetp, area, voidf, sigc, bits(option),
                          acol, bits(codes[0]), bits(codes[1]), bits(codes[2]), bits(codes[3]), f1, f2};
    c.insert(c.end(), rec.begin(), rec.end());
    return c;
  }
};

// The corrugation record of packing 504 (vendor 8, size 614).
struct Corrugation {
  std::int64_t type = 504, vendor = 8, material = 1, size = 614, status = 9;
  double hetp = 0.4;
  std::array<double, 16> rec{RMISS, RMISS, RMISS, RMISS, RMISS, RMISS, RMISS, RMISS,
                             RMISS, RMISS, RMISS, RMISS, RMISS, RMISS, RMISS, RMISS};
  void base() { XV_RTXVPP(&type, &vendor, &material, &size, &hetp, rec.data(), &status); }
  void twin(const std::int64_t* p) { G_XV_RTXVPP(p, &type, &vendor, &material, &size, &hetp, kNone, kNoLd, rec.data(), &status); }
  std::vector<double> cells() const {
    std::vector<double> c{hetp, bits(status)};
    c.insert(c.end(), rec.begin(), rec.end());
    return c;
  }
};

// A four-pass tray of 3 m with its layout left to the defaults: weir heights and widths from D,
// the off-centre downcomer placed by the area balance.
struct TrayStage {
  std::int64_t type = 2, npass = 4, downcomers = IMISS;
  std::int64_t codes[4] = {IMISS, IMISS, IMISS, IMISS};
  double d = 3.0, x = RMISS, cap = RMISS, unused = 0.0, acol = -1.0, aa = -1.0, ad = -1.0, flow = -1.0, g = 0.6,
         wl = -1.0, hw = -1.0, f1 = RMISS, f2 = RMISS, wl10 = RMISS, w = 0.0, e = 0.0, pitch = 0.0, phi = 0.0;
  double weir[4] = {RMISS, RMISS, RMISS, RMISS}, top[4] = {RMISS, RMISS, RMISS, -7.0},
         bottom[4] = {RMISS, RMISS, RMISS, -7.0};
  void base() {
    XV_TRAYPAR2(&type, &npass, &d, weir, top, bottom, &x, &cap, &unused, &codes[0], &codes[1], &codes[2], &codes[3],
                &acol, &aa, &ad, &flow, &g, &wl, &hw, &f1, &f2, &wl10, &downcomers, &w, &e, &pitch, &phi);
  }
  void twin(const std::int64_t* p) {
    const std::int64_t* l = kNoLd;
    G_XV_TRAYPAR2(p, &type, &npass, &d, kNone, l, weir, kNone, l, top, kNone, l, bottom, kNone, l, &x, kNone, l, &cap,
                  &unused, &codes[0], &codes[1], &codes[2], &codes[3], &acol, kNone, l, &aa, kNone, l, &ad, kNone, l,
                  &flow, kNone, l, &g, &wl, kNone, l, &hw, &f1, &f2, &wl10, &downcomers, &w, &e, &pitch, &phi);
  }
  std::vector<double> cells() const {
    std::vector<double> c{x, cap, acol, aa, ad, flow, g, wl, hw, f1, f2,
                          bits(codes[0]), bits(codes[1]), bits(codes[2]), bits(codes[3])};
    c.insert(c.end(), weir, weir + 4);
    c.insert(c.end(), top, top + 4);
    c.insert(c.end(), bottom, bottom + 4);
    return c;
  }
};

}  // namespace kolm::testing::values_only
