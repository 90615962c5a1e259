// The small entries of a loaded library on one ordinary call each, nothing missing: the Raschig
// segment (KOLM_RASCHG sized and rated, and its twin at one direction), the outside packing
// component's client (with none registered and with one of constant answers) and the layout
// services (geometry of two passes, valve count, swept-back weirs, weir lengths from widths).
// Each call starts from the same cells: the in and out cells are put back before it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "entry_calls.h"
#include "kolm/engctl.h"
#include "kolm/layout_records.h"
#include "kolm/packing_correlations.h"
#include "kolm/packing_models.h"
#include "kolm/platform.h"
#include "kolm/tray_layout.h"
#include "support/raschig_segment.h"

namespace kolm::bench {

namespace small_cases {

constexpr double M = 1e35;
constexpr std::int64_t IM = 99999999;

// KOLM_RASCHG (p 0) or G_KOLM_RASCHG at p directions on the Raschig segment of pack type 23,
// sized (mode 1) or rated (mode 2); every active input moves in the first direction.
struct RaschigSegmentCall {
  decltype(&KOLM_RASCHG) base;
  decltype(&G_KOLM_RASCHG) twin;
  std::int64_t p, mode, type = testing::raschig::kType, flag = 1, flood_code = 0, dp_code = 0, ld;
  std::array<double, 13> v{};  // wl, wv, ql, qv, rhol, rhov, visl, visv, h, d, foam, fp, f
  std::array<double, 13 * 10> g{};
  std::array<double, 10> g_dp{}, g_hl{};
  double dp = 0.0, hl = 0.0, cr = 0.0;
  RaschigSegmentCall(const Library &lib, std::int64_t m, std::int64_t directions)
      : base(lib.entry(&KOLM_RASCHG, "KOLM_RASCHG")),
        twin(lib.entry(&G_KOLM_RASCHG, "G_KOLM_RASCHG")),
        p(directions),
        mode(m),
        ld(directions > 0 ? directions : 1) {}
  bool has() const { return p == 0 ? base != nullptr : twin != nullptr; }
  void operator()() {
    namespace rs = testing::raschig;
    for (std::size_t k = 0; k < v.size(); ++k) {
      v[k] = rs::kSegment[k];
      g[k * 10] = 1.0;
    }
    if (p == 0) {
      base(&type, &mode, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &v[9], &v[10], &v[11], &v[12],
           &rs::kArea, &rs::kVoid, &rs::kDnom, &rs::kCs, &rs::kCfl, &rs::kCh, &rs::kCp, &rs::kCfr, &rs::kCl, &rs::kCv,
           &dp, &hl, &cr, &flag, &flood_code, &dp_code);
      return;
    }
    const auto gk = [this](std::size_t k) { return &g[k * 10]; };
    twin(&p, &type, &mode, &v[0], gk(0), &ld, &v[1], gk(1), &ld, &v[2], gk(2), &ld, &v[3], gk(3), &ld, &v[4], gk(4),
         &ld, &v[5], gk(5), &ld, &v[6], gk(6), &ld, &v[7], gk(7), &ld, &v[8], gk(8), &ld, &v[9], gk(9), &ld, &v[10],
         gk(10), &ld, &v[11], gk(11), &ld, &v[12], gk(12), &ld, &rs::kArea, &rs::kVoid, &rs::kDnom, &rs::kCs,
         &rs::kCfl, &rs::kCh, &rs::kCp, &rs::kCfr, &rs::kCl, &rs::kCv, &dp, g_dp.data(), &ld, &hl, g_hl.data(), &ld,
         &cr, &flag, &flood_code, &dp_code);
  }
};

// An outside packing component of constant answers.
struct ConstantComponent {
  static KOLM_PackingComponentOps ops() {
    KOLM_PackingComponentOps o{};
    o.put_packing_index = [](void *, int32_t, char *) { return int32_t{0}; };
    const auto put = [](void *, double, char *) { return int32_t{0}; };
    o.put_diameter = o.put_foaming_factor = o.put_vapour_flow = o.put_liquid_flow = put;
    o.put_vapour_density = o.put_liquid_density = o.put_vapour_viscosity = put;
    o.put_liquid_viscosity = o.put_surface_tension = put;
    const auto get = [](void *, double *v, char *) { return *v = 0.5, int32_t{0}; };
    o.get_capacity = o.get_result1 = o.get_result2 = o.get_pressure_drop = o.get_holdup = get;
    o.get_text = [](void *, char *text, int32_t length, char *) {
      if (length > 0) text[0] = '\0';
      return int32_t{0};
    };
    o.calculate = [](void *, char *) { return int32_t{0}; };
    o.release = [](void *) {};
    return o;
  }
  static int32_t factory(void *, KOLM_PackingComponent *c) {
    static const KOLM_PackingComponentOps kOps = ops();
    c->ops = &kOps;
    c->self = nullptr;
    return 0;
  }
};

// callSulzerDll, or CALLSULZERDLL_F (by_reference), rating a segment of packing 504 at 1.5 m.
struct VendorCall {
  decltype(&callSulzerDll) by_value;
  decltype(&CALLSULZERDLL_F) by_reference;
  bool reference;
  std::int64_t mode = 2, type = 504, size = 614, material = 2, status = 0;
  double d = 0.0, foam = 1.0, wv = 3.0, wl = 5.0, rhov = 3.2, rhol = 800.0, visv = 1e-5, visl = 3e-4, sigma = 0.02;
  double frac = 0.0, aux1 = 0.0, aux2 = 0.0, dp = 0.0, h = 0.0, hl = 0.0;
  VendorCall(const Library &lib, bool by_ref)
      : by_value(lib.entry(&callSulzerDll, "callSulzerDll")),
        by_reference(lib.entry(&CALLSULZERDLL_F, "CALLSULZERDLL_F")),
        reference(by_ref) {}
  bool has() const { return reference ? by_reference != nullptr : by_value != nullptr; }
  void operator()() {
    d = 1.5;
    frac = 4.0;  // (a fraction the rating does not read: a plain number, which no line names)
    h = 2.0;
    if (reference) {
      by_reference(&mode, &type, &size, &material, &d, &foam, &wv, &wl, &rhov, &rhol, &visv, &visl, &sigma, &frac,
                   &aux1, &aux2, &dp, &h, &hl, &status);
    } else {
      by_value(mode, type, size, material, &d, foam, wv, wl, rhov, rhol, visv, visl, sigma, &frac, &aux1, &aux2, &dp,
               &h, &hl, &status);
    }
  }
};

// QVKOLM_TOD_GEOMETRY of two passes in a 2 m column.
struct GeometryCall {
  decltype(&QVKOLM_TOD_GEOMETRY) entry;
  std::array<std::int64_t, KOLM_TODGEOIN_I_SIZE> in_int{2, 0, 0};
  std::array<double, KOLM_TODGEOIN_R_SIZE> in_real{2.0, 0.2, 0.2, 0.15, 0.15, 0.0, 0.0,
                                                   0.0, 10.0, M,   700.0, M,  0.0012419404};
  std::array<double, KOLM_TODGEOOUT_R_SIZE> out{};
  KOLM_ENGCTL ctl{};
  explicit GeometryCall(const Library &lib) : entry(lib.entry(&QVKOLM_TOD_GEOMETRY, "QVKOLM_TOD_GEOMETRY")) {}
  bool has() const { return entry != nullptr; }
  void operator()() { entry(in_int.data(), in_real.data(), nullptr, out.data(), &ctl); }
};

// QVKOLM_TOD_VALVESNCAPS: valves from a density of 75 per m2.
struct ValvesCall {
  decltype(&QVKOLM_TOD_VALVESNCAPS) entry;
  std::int64_t mode = 1, count = IM;
  double density = 0.0, diameter = 1.0, fraction = 0.2;
  explicit ValvesCall(const Library &lib) : entry(lib.entry(&QVKOLM_TOD_VALVESNCAPS, "QVKOLM_TOD_VALVESNCAPS")) {}
  bool has() const { return entry != nullptr; }
  void operator()() {
    count = IM;
    density = 75.0;
    entry(&mode, &count, &density, &diameter, &fraction);
  }
};

// QVKOLM_TOD_SWBACK_PICKET: two passes, swept-back side weirs.
struct SweptBackCall {
  decltype(&QVKOLM_TOD_SWBACK_PICKET) entry;
  std::array<std::int64_t, KOLM_TODSWBIN_I_SIZE> in_int{2, 1, 1, 0};
  std::array<double, KOLM_TODSWBIN_R_SIZE> in_real{3.0, 0.3, 0.3, 0.25, 0.7, 0.0012419404, 0.02, M,
                                                   M,   M,   M,   M,    0.0, 0.0,          0.0,  0.0};
  std::array<double, KOLM_TODSWBOUT_R_SIZE> out{};
  explicit SweptBackCall(const Library &lib) : entry(lib.entry(&QVKOLM_TOD_SWBACK_PICKET, "QVKOLM_TOD_SWBACK_PICKET")) {}
  bool has() const { return entry != nullptr; }
  void operator()() { entry(10.0, 8.0, 700.0, 3.0, in_int.data(), in_real.data(), out.data()); }
};

// QVKOLM_TOD_WRLNGTHSNDCWIDTHS: three passes in a 2 m column, the off-centre width and position
// given.
struct WeirLengthsCall {
  decltype(&QVKOLM_TOD_WRLNGTHSNDCWIDTHS) entry;
  std::array<double, 8> w{};  // side, centre, off-centre width; side, centre, inner, outer weir; position
  explicit WeirLengthsCall(const Library &lib)
      : entry(lib.entry(&QVKOLM_TOD_WRLNGTHSNDCWIDTHS, "QVKOLM_TOD_WRLNGTHSNDCWIDTHS")) {}
  bool has() const { return entry != nullptr; }
  void operator()() {
    w = {0.2, M, 0.3, M, M, M, M, 0.5};
    entry(2.0, 3, &w[0], &w[1], &w[2], &w[3], &w[4], &w[5], &w[6], &w[7]);
  }
};

template <class Call, class Count>
void count_if_has(Call &&call, const std::string &name, Count &count) {
  if (call.has()) count(name, call);
}

}  // namespace small_cases

// Counts each small entry the library has: count(name, call).
template <class Count>
void count_small_entries(const Library &lib, Count count) {
  namespace sc = small_cases;
  for (const std::int64_t mode : {1, 2}) {
    const std::string segment = mode == 1 ? "/sized" : "/rated";
    sc::count_if_has(sc::RaschigSegmentCall(lib, mode, 0), "KOLM_RASCHG" + segment, count);
    sc::count_if_has(sc::RaschigSegmentCall(lib, mode, 1), "G_KOLM_RASCHG" + segment + "/p1", count);
  }
  for (const bool by_reference : {false, true}) {
    const std::string entry = by_reference ? "CALLSULZERDLL_F" : "callSulzerDll";
    sc::count_if_has(sc::VendorCall(lib, by_reference), entry + "/none", count);
    const auto enrol = lib.entry(&KOLM_RegisterPackingComponent, "KOLM_RegisterPackingComponent");
    if (enrol == nullptr) continue;
    const char *const prog_id = "HydraulicDLL.PackingHydraulic";
    enrol(prog_id, &sc::ConstantComponent::factory, nullptr);
    sc::count_if_has(sc::VendorCall(lib, by_reference), entry + "/component", count);
    enrol(prog_id, nullptr, nullptr);
  }
  sc::count_if_has(sc::GeometryCall(lib), "QVKOLM_TOD_GEOMETRY/two-passes", count);
  sc::count_if_has(sc::ValvesCall(lib), "QVKOLM_TOD_VALVESNCAPS/from-density", count);
  sc::count_if_has(sc::SweptBackCall(lib), "QVKOLM_TOD_SWBACK_PICKET/two-passes", count);
  sc::count_if_has(sc::WeirLengthsCall(lib), "QVKOLM_TOD_WRLNGTHSNDCWIDTHS/three-passes", count);
}

}  // namespace kolm::bench
