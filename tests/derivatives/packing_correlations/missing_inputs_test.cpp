// The Raschig entries and their derivative entries with one input missing: each result is missing
// only where its formula reads that input, directly or through a quantity formed from it, and
// keeps every bit (and every derivative) of the call with the input given elsewhere; a branch
// chosen by comparing a velocity without a value is the branch the marker 1e35 chooses.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "kolm/packing_correlations.h"
#include "support/by_reference_call.h"
#include "support/raschig_segment.h"
#include "support/refused_as_missing.h"
#include "support/twin_check.h"

namespace {

using kolm::testing::DerivArray;
using kolm::testing::same_value;
constexpr double M = 1e35;

// What a call gives: its results and, from the derivative entry, their derivatives along one unit
// direction per active input (dy[j][i]).
struct Answer {
  std::vector<double> y;
  std::vector<std::vector<double>> dy;
};

// An entry under test over the vector x of its inputs, the first `active` of which are active in
// the derivative entry: the base call and the derivative call with one direction per active input.
struct Entry {
  std::size_t active;
  std::function<std::vector<double>(std::vector<double>)> base;
  std::function<Answer(std::vector<double>, DerivArray&)> twin;
  Answer twin_call(const std::vector<double>& x) const {
    DerivArray gin(static_cast<std::int64_t>(active), static_cast<std::int64_t>(active));
    for (std::size_t i = 0; i < active; ++i)
      for (std::size_t k = 0; k < active; ++k) gin.at(static_cast<std::int64_t>(k), static_cast<std::int64_t>(i)) = k == i;
    return twin(x, gin);
  }
};

// What a result is with the input missing: the bits of the call with it given, the marker (with
// zero derivatives), a number of another branch (the twin's the same), or the bits of the call
// with it given reached by an iteration from another start (its derivatives, carried through the
// iteration, the same to rounding).
enum Expect { same, none, other, restarted };

void expect_row(const Entry& e, const std::vector<double>& x, std::size_t input, const std::vector<Expect>& expect) {
  const std::vector<double> given = e.base(x);
  const Answer given_twin = e.twin_call(x);
  std::vector<double> lacking = x;
  lacking[input] = M;
  const std::vector<double> got = e.base(lacking);
  const Answer twin = e.twin_call(lacking);
  ASSERT_EQ(got.size(), expect.size());
  for (std::size_t j = 0; j < expect.size(); ++j) {
    SCOPED_TRACE("result " + std::to_string(j));
    EXPECT_TRUE(same_value(twin.y[j], got[j])) << twin.y[j] << " " << got[j];
    switch (expect[j]) {
      case same:
        EXPECT_TRUE(same_value(got[j], given[j])) << got[j] << " given " << given[j];
        EXPECT_EQ(twin.dy[j], given_twin.dy[j]);
        break;
      case none:
        EXPECT_EQ(got[j], M) << " given " << given[j];
        for (const double d : twin.dy[j]) EXPECT_EQ(d, 0.0);
        break;
      case restarted:
        EXPECT_TRUE(same_value(got[j], given[j])) << got[j] << " given " << given[j];
        ASSERT_EQ(twin.dy[j].size(), given_twin.dy[j].size());
        for (std::size_t k = 0; k < twin.dy[j].size(); ++k)
          EXPECT_NEAR(twin.dy[j][k], given_twin.dy[j][k], 1e-12 * std::fabs(given_twin.dy[j][k]));
        break;
      case other:
        EXPECT_LT(got[j], 1e30);
        EXPECT_NE(got[j], given[j]);
        for (const double d : twin.dy[j]) EXPECT_TRUE(std::isfinite(d));
        break;
    }
  }
}

// ---- KOLM_RASCHG: x = wl, wv, ql, qv, rhol, rhov, visl, visv, h, d, foam, fp, f (active), then
// area, voidf, cs, cfl, cp. Results: the fraction (rating) or diameter (sizing), the drop, the
// holdup and the capacity ratio.
namespace rs = kolm::testing::raschig;
enum : std::size_t { WL, WV, QL, QV, RHOL, RHOV, VISL, VISV, H, D, FOAM, FP, F, AREA, VOIDF, CS, CFL, CP };

// The derivatives of the results of a derivative entry from its output array: dy[j][k], row k of
// column j.
std::vector<std::vector<double>> rows_of(DerivArray& gout, std::size_t results) {
  std::vector<std::vector<double>> dy(results);
  for (std::size_t j = 0; j < results; ++j)
    for (std::int64_t k = 0; k < gout.rows(); ++k) dy[j].push_back(gout.at(k, static_cast<std::int64_t>(j)));
  return dy;
}

Entry raschg(std::int64_t mode, std::int64_t flag) {
  const auto base = [mode, flag](std::vector<double> v) {
    double dp, hl, cr;
    std::int64_t c1, c2;
    KOLM_RASCHG(&rs::kType, &mode, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &v[9], &v[10],
                &v[11], &v[12], &v[13], &v[14], &rs::kDnom, &v[15], &v[16], &rs::kCh, &v[17], &rs::kCfr, &rs::kCl,
                &rs::kCv, &dp, &hl, &cr, &flag, &c1, &c2);
    EXPECT_EQ(c1, c2);
    return std::vector<double>{mode == 2 ? v[F] : v[D], dp, hl, cr};
  };
  const auto twin = [mode, flag](std::vector<double> v, DerivArray& gin) {
    const std::int64_t p = gin.rows();
    double dp, hl, cr;
    std::int64_t c1, c2;
    // Column 0 of gout: the fraction (rating) or diameter (sizing) written; the cell the mode
    // reads keeps its seeds. The capacity ratio is a value only (a zero column).
    DerivArray gout(p, 4);
    for (std::int64_t k = 0; k < p; ++k) gout.at(k, 3) = 0.0;
    double* gd = mode == 2 ? gin.col(D) : gout.col(0);
    double* gf = mode == 2 ? gout.col(0) : gin.col(F);
    G_KOLM_RASCHG(&p, &rs::kType, &mode, &v[0], gin.col(0), gin.ldg(), &v[1], gin.col(1), gin.ldg(), &v[2],
                  gin.col(2), gin.ldg(), &v[3], gin.col(3), gin.ldg(), &v[4], gin.col(4), gin.ldg(), &v[5],
                  gin.col(5), gin.ldg(), &v[6], gin.col(6), gin.ldg(), &v[7], gin.col(7), gin.ldg(), &v[8],
                  gin.col(8), gin.ldg(), &v[9], gd, gin.ldg(), &v[10], gin.col(10), gin.ldg(), &v[11], gin.col(11),
                  gin.ldg(), &v[12], gf, gin.ldg(), &v[13], &v[14], &rs::kDnom, &v[15], &v[16], &rs::kCh, &v[17],
                  &rs::kCfr, &rs::kCl, &rs::kCv, &dp, gout.col(1), gout.ldg(), &hl, gout.col(2), gout.ldg(), &cr,
                  &flag, &c1, &c2);
    EXPECT_EQ(c1, c2);
    return Answer{{mode == 2 ? v[F] : v[D], dp, hl, cr}, rows_of(gout, 4)};
  };
  return {13, base, twin};
}

std::vector<double> segment(double d) {
  std::vector<double> x = rs::kSegment;
  x[D] = d;
  x[F] = 0.7;
  for (const double k : {rs::kArea, rs::kVoid, rs::kCs, rs::kCfl, rs::kCp}) x.push_back(k);
  return x;
}

struct Row {
  std::size_t input;
  std::vector<Expect> expect;
};

template <std::size_t N>
void expect_rows(const Entry& e, const char* where, const std::vector<double>& x, const Row (&rows)[N]) {
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(where) + ", input " + std::to_string(r.input) + " missing");
    expect_row(e, x, r.input, r.expect);
  }
}

// Rated at 1.2 m below the loading point in the 1999 form (the holdup reads neither the vapour
// nor the points, and the drop reads the loading point, whose root the flooding velocity only
// starts), between the loading and flooding points in the Raschig form, and sized.
TEST(RaschigMissingInputs, SegmentEntryAndTwinKeepWhatTheirFormulasDoNotReadFromIt) {
  // Results: fraction or diameter, drop, holdup, capacity ratio.
  const Row below_loading[] = {
      {WL, {none, none, same, none}},   {WV, {none, none, same, none}},   {QL, {same, none, none, same}},
      {QV, {none, none, other, none}},  {RHOL, {none, none, none, none}}, {RHOV, {none, none, same, none}},
      {VISL, {none, none, none, none}}, {VISV, {none, none, same, none}}, {H, {same, none, same, same}},
      {D, {none, none, other, none}},   {FOAM, {none, none, same, same}}, {FP, {none, none, same, none}},
      {F, {same, same, same, same}},    {AREA, {none, none, none, none}}, {VOIDF, {none, none, none, none}},
      {CS, {same, none, same, same}},   {CFL, {none, restarted, same, none}},  {CP, {same, none, same, same}},
  };
  const Row loaded[] = {
      {QL, {same, none, none, same}},  {FOAM, {none, none, same, same}}, {VISV, {none, none, other, none}},
      {CS, {same, none, other, same}}, {CP, {same, none, same, same}},   {H, {same, none, same, same}},
  };
  const Row sized[] = {
      {QL, {same, none, none, same}},  {FOAM, {none, none, other, none}}, {VISV, {none, none, none, none}},
      {H, {same, none, same, same}},   {D, {same, same, same, same}},     {CS, {same, none, same, same}},
      {CFL, {none, none, none, none}}, {CP, {same, none, same, same}},
  };
  expect_rows(raschg(2, 1), "rated below loading", segment(1.2), below_loading);
  expect_rows(raschg(2, 0), "rated above loading", segment(1.2), loaded);
  expect_rows(raschg(1, 1), "sized", segment(1.2), sized);
}

// ---- KOLM_RASCHH2: x = ul, rhol, visl, uv, us, ufl (active), then rhow, visw, area, ch.
enum : std::size_t { H2_UL, H2_RHOL, H2_VISL, H2_UV, H2_US, H2_UFL, H2_RHOW, H2_VISW, H2_AREA, H2_CH };

Entry raschh2() {
  const auto base = [](std::vector<double> x) {
    double hl;
    KOLM_RASCHH2(&x[0], &x[1], &x[2], &x[6], &x[7], &x[8], &x[9], &x[3], &x[4], &x[5], &hl);
    return std::vector<double>{hl};
  };
  const auto twin = [](std::vector<double> x, DerivArray& gin) {
    const std::int64_t p = gin.rows();
    DerivArray gout(p, 1);
    double hl;
    G_KOLM_RASCHH2(&p, &x[0], gin.col(0), gin.ldg(), &x[1], gin.col(1), gin.ldg(), &x[2], gin.col(2), gin.ldg(), &x[6],
                   &x[7], &x[8], &x[9], &x[3], gin.col(3), gin.ldg(), &x[4], gin.col(4), gin.ldg(), &x[5], gin.col(5),
                   gin.ldg(), &hl, gout.col(0), gout.ldg());
    return Answer{{hl}, rows_of(gout, 1)};
  };
  return {6, base, twin};
}

// Below the loading point the holdup hS is formed from uL, the liquid's density and viscosity, the
// area and Ch alone; between the points the reference liquid and the flooding velocity enter.
TEST(RaschigMissingInputs, ReynoldsFroudeHoldupAndTwin) {
  const std::vector<double> below{0.01, 900.0, 2e-3, 1.0, 2.0, 3.0, 998.0, 1e-3, rs::kArea, rs::kCh};
  std::vector<double> between = below;
  between[H2_UV] = 2.5;
  const Row below_rows[] = {{H2_UFL, {same}},  {H2_RHOW, {same}}, {H2_VISW, {same}}, {H2_US, {same}},
                            {H2_UV, {none}},   {H2_UL, {none}},   {H2_RHOL, {none}}, {H2_VISL, {none}},
                            {H2_AREA, {none}}, {H2_CH, {none}}};
  const Row between_rows[] = {{H2_UFL, {none}}, {H2_RHOW, {none}}, {H2_VISW, {none}}, {H2_US, {other}}, {H2_UV, {none}}};
  expect_rows(raschh2(), "below loading", below, below_rows);
  expect_rows(raschh2(), "between the points", between, between_rows);
}

// ---- KOLM_RASCHHA: x = wl, wv, ul, rhol, rhov, visl, uv, us, ufl, hlfl, sigma (active), then
// area, voidf, sigref. Results: the holdup, the area ratio and the effective liquid velocity.
enum : std::size_t { A_WL, A_WV, A_UL, A_RHOL, A_RHOV, A_VISL, A_UV, A_US, A_UFL, A_HLFL, A_SIGMA, A_AREA, A_VOIDF, A_SIGREF };

Entry raschha() {
  const auto base = [](std::vector<double> x) {
    double hl, ar, ue;
    KOLM_RASCHHA(&x[0], &x[1], &x[2], &x[3], &x[4], &x[5], &x[11], &x[12], &rs::kCh, &x[6], &x[7], &x[8], &x[9], &x[10],
                 &x[13], &hl, &ar, &ue);
    return std::vector<double>{hl, ar, ue};
  };
  const auto twin = [](std::vector<double> x, DerivArray& gin) {
    const std::int64_t p = gin.rows();
    DerivArray gout(p, 3);
    double hl, ar, ue;
    G_KOLM_RASCHHA(&p, &x[0], gin.col(0), gin.ldg(), &x[1], gin.col(1), gin.ldg(), &x[2], gin.col(2), gin.ldg(), &x[3],
                   gin.col(3), gin.ldg(), &x[4], gin.col(4), gin.ldg(), &x[5], gin.col(5), gin.ldg(), &x[11], &x[12],
                   &rs::kCh, &x[6], gin.col(6), gin.ldg(), &x[7], gin.col(7), gin.ldg(), &x[8], gin.col(8), gin.ldg(),
                   &x[9], gin.col(9), gin.ldg(), &x[10], gin.col(10), gin.ldg(), &x[13], &hl, gout.col(0), gout.ldg(),
                   &ar, gout.col(1), gout.ldg(), &ue, gout.col(2), gout.ldg());
    return Answer{{hl, ar, ue}, rows_of(gout, 3)};
  };
  return {11, base, twin};
}

// At or below the loading point the three read neither the mass flows, the vapour density, the
// flooding point nor the reference surface tension; between the points each reads its own.
TEST(RaschigMissingInputs, HydraulicAreaAndEffectiveVelocityAndTwin) {
  const std::vector<double> below{5.0, 2.0, 0.005, 1000.0, 1.2, 1e-3, 1.0, 2.0, 3.0, 0.3, 0.05, rs::kArea, rs::kVoid, 0.072};
  std::vector<double> between = below;
  between[A_UV] = 2.5;
  const Row below_rows[] = {
      {A_WL, {same, same, same}},     {A_WV, {same, same, same}},    {A_RHOV, {same, same, same}},
      {A_UFL, {same, same, same}},    {A_HLFL, {same, same, same}},  {A_SIGREF, {same, same, same}},
      {A_US, {same, same, same}},     {A_VOIDF, {same, none, same}}, {A_SIGMA, {same, none, same}},
      {A_UV, {other, none, none}},    {A_UL, {none, none, none}},    {A_AREA, {none, none, none}},
  };
  const Row between_rows[] = {
      {A_WL, {same, same, none}},      {A_WV, {same, same, none}},     {A_RHOV, {same, same, none}},
      {A_HLFL, {none, same, same}},    {A_SIGREF, {same, none, same}}, {A_SIGMA, {same, none, same}},
      {A_VOIDF, {same, none, same}},   {A_UFL, {none, none, none}},    {A_US, {other, other, other}},
      {A_UV, {other, none, none}},
  };
  expect_rows(raschha(), "below loading", below, below_rows);
  expect_rows(raschha(), "between the points", between, between_rows);
}

// The diameter a rating reads and the fraction a sizing reads are in and out cells the entry does
// not change: they go back as the host gave them (-0 as +0, 1e35 or more as the marker, one below
// 0 refused as a missing one), from the value-only and the derivative entry alike, whatever the
// call makes of them.
TEST(RaschigMissingInputs, TheCellTheModeReadsGoesBackAsGiven) {
  struct Case {
    double given, back;
  };
  // (beyond 1e30 a cell in and out is refused: no number the entry could hand back as it read it)
  const Case cases[] = {{-0.0, 0.0}, {1e30, 1e30}, {5e30, M}, {-1.0, M}, {1e36, M}, {INFINITY, M}, {1.2, 1.2}};
  const std::int64_t flag = 1, p = 1;
  for (const std::int64_t mode : {std::int64_t{2}, std::int64_t{1}}) {
    for (const Case& c : cases) {
      for (const bool twin : {false, true}) {
        SCOPED_TRACE("mode " + std::to_string(mode) + ", given " + std::to_string(c.given) + (twin ? ", twin" : ""));
        std::vector<double> v = segment(1.2);
        (mode == 2 ? v[D] : v[F]) = c.given;
        double dp, hl, cr;
        std::int64_t c1, c2;
        if (!twin) {
          KOLM_RASCHG(&rs::kType, &mode, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &v[9], &v[10],
                      &v[11], &v[12], &v[13], &v[14], &rs::kDnom, &v[15], &v[16], &rs::kCh, &v[17], &rs::kCfr,
                      &rs::kCl, &rs::kCv, &dp, &hl, &cr, &flag, &c1, &c2);
        } else {
          std::vector<double> g(13, 0.0), gd(1, 0.0), gf(1, 0.0), gdp(1), ghl(1);
          const std::int64_t one = 1;
          G_KOLM_RASCHG(&p, &rs::kType, &mode, &v[0], &g[0], &one, &v[1], &g[1], &one, &v[2], &g[2], &one, &v[3],
                        &g[3], &one, &v[4], &g[4], &one, &v[5], &g[5], &one, &v[6], &g[6], &one, &v[7], &g[7], &one,
                        &v[8], &g[8], &one, &v[9], gd.data(), &one, &v[10], &g[10], &one, &v[11], &g[11], &one, &v[12],
                        gf.data(), &one, &v[13], &v[14], &rs::kDnom, &v[15], &v[16], &rs::kCh, &v[17], &rs::kCfr,
                        &rs::kCl, &rs::kCv, &dp, gdp.data(), &one, &hl, ghl.data(), &one, &cr, &flag, &c1, &c2);
        }
        const double back = mode == 2 ? v[D] : v[F];
        EXPECT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(c.back)) << back;
      }
    }
  }
}

// ---- a refused input is the missing one

namespace kc = kolm::testing::contract;

// The refusals of a Raschig entry's inputs by their classes: the flows, velocities, holdups, height,
// diameter, system factor and flow parameter below 0 or no number; the densities, viscosities,
// surface tensions, area, void fraction and the packing's constants CS, CFl, Ch and CP at 0 too;
// the fitted Froude coefficient only where no number.
kolm::testing::Refusals raschig_refusals(const std::string& entry, const std::vector<std::string>& magnitudes,
                                         const std::vector<std::string>& positives,
                                         const std::vector<std::string>& constants) {
  kolm::testing::Refusals r(entry);
  r.magnitudes(magnitudes).positives(positives).signed_values(constants);
  return r;
}

// A segment of pack type 23 in the cells of G_KOLM_RASCHG, rated at 1.2 m (mode 2) or sized.
kc::Row raschg_row(std::int64_t mode, std::int64_t flag) {
  using namespace kc;
  const std::vector<double>& s = rs::kSegment;
  return KOLM_TWIN_ROW(KOLM_RASCHG, mode == 2 ? "rated" : "sized",
                       {p(), i("iptype", {rs::kType}), i("mode", {mode}), in("wl", {s[0]}), g(), l(), in("wv", {s[1]}),
                        g(), l(), in("qliq", {s[2]}), g(), l(), in("qvap", {s[3]}), g(), l(), in("rhol", {s[4]}), g(),
                        l(), in("rhov", {s[5]}), g(), l(), in("visl", {s[6]}), g(), l(), in("visv", {s[7]}), g(), l(),
                        in("hseg", {s[8]}), g(), l(), io("dseg", {s[9]}), g(), l(), in("foam", {s[10]}), g(), l(),
                        in("flowpar", {s[11]}), g(), l(), io("ffseg", {s[12]}), g(), l(), in("area", {rs::kArea}),
                        in("voidf", {rs::kVoid}), in("dnom", {rs::kDnom}), in("cs", {rs::kCs}), in("cfl", {rs::kCfl}),
                        in("ch", {rs::kCh}), in("cp", {rs::kCp}), in("cfr", {0.5}), in("cl", {rs::kCl}),
                        in("cv", {rs::kCv}), out("dpseg"), g(), l(), out("hlseg"), g(), l(), out("crseg"),
                        i("flag", {flag}), iout("iflcode"), iout("idpcode")});
}

// A value an input's class refuses (a flow below 0, -1e-300 among them, a density of 0, any input
// not a number or -inf) is the input missing in every word the entries hand back, the derivative
// entries' derivatives among them, with one line naming it; the value-only and the derivative
// entry agree. (A liquid flow of -1 once gave a fraction of flood of 0.758 and a drop of 91.27 Pa
// at 2.6 m, a vapour flow of -1e-300 a fraction of 2.22e12, where the twins gave 1e35; a loading
// constant CS of -1e-300 or 0 a drop of 1.42e12 Pa at 1.2 m, one of -1 a drop of 264 Pa.)
TEST(RaschigRefusedInputs, ARefusedValueIsTheMissingOneInBaseAndTwin) {
  const std::vector<std::string> stream = {"wl", "wv", "qliq", "qvap", "hseg", "foam", "flowpar"};
  const std::vector<std::string> fluid = {"rhol", "rhov", "visl", "visv", "area", "voidf", "cs", "cfl", "cp"};
  const std::vector<std::string> constants = {"cfr"};
  for (const std::int64_t flag : {0, 1}) {
    std::vector<std::string> rated = stream, sized = stream;
    rated.push_back("dseg");
    sized.push_back("ffseg");
    kolm::testing::expect_refused_as_missing(raschg_row(2, flag), raschig_refusals("KOLM_RASCHG", rated, fluid, constants));
    kolm::testing::expect_refused_as_missing(raschg_row(1, flag), raschig_refusals("KOLM_RASCHG", sized, fluid, constants));
  }
  using namespace kc;
  const std::vector<double>& q = rs::kPoints;
  kolm::testing::expect_refused_as_missing(
      KOLM_TWIN_ROW(KOLM_RASCHFS, "flooding and loading points",
                    {p(), in("wl", {q[0]}), g(), l(), in("wv", {q[1]}), g(), l(), in("qliq", {q[2]}), g(), l(),
                     in("qvap", {q[3]}), g(), l(), in("rhol", {q[4]}), g(), l(), in("rhov", {q[5]}), g(), l(),
                     in("visl", {q[6]}), g(), l(), in("visv", {q[7]}), g(), l(), in("flowpar", {q[8]}), g(), l(),
                     in("voidf", {rs::kVoid}), in("area", {rs::kArea}), in("cfl", {rs::kCfl}), in("cs", {rs::kCs}),
                     out("ufl"), g(), l(), out("hlfl"), g(), l(), out("us"), g(), l(), i("flag", {0}), iout("flstat"),
                     iout("ldstat")}),
      raschig_refusals("KOLM_RASCHFS", {"wl", "wv", "flowpar"},
                       {"rhol", "rhov", "visl", "visv", "voidf", "area", "cfl", "cs"}, {}));
  // Between the loading and flooding points, where each input is read.
  kolm::testing::expect_refused_as_missing(
      KOLM_TWIN_ROW(KOLM_RASCHH2, "between the points",
                    {p(), in("ul", {0.01}), g(), l(), in("rhol", {900.0}), g(), l(), in("visl", {2e-3}), g(), l(),
                     in("rhow", {998.0}), in("visw", {1e-3}), in("area", {rs::kArea}), in("ch", {rs::kCh}),
                     in("uv", {2.5}), g(), l(), in("us", {2.0}), g(), l(), in("ufl", {3.0}), g(), l(), out("hl"), g(),
                     l()}),
      raschig_refusals("KOLM_RASCHH2", {"ul", "uv", "us", "ufl"}, {"rhol", "visl", "rhow", "visw", "area", "ch"}, {}));
  kolm::testing::expect_refused_as_missing(
      KOLM_TWIN_ROW(KOLM_RASCHHA, "between the points",
                    {p(), in("wl", {5.0}), g(), l(), in("wv", {2.0}), g(), l(), in("ul", {0.005}), g(), l(),
                     in("rhol", {1000.0}), g(), l(), in("rhov", {1.2}), g(), l(), in("visl", {1e-3}), g(), l(),
                     in("area", {rs::kArea}), in("voidf", {rs::kVoid}), null(), in("uv", {2.5}), g(), l(),
                     in("us", {2.0}), g(), l(), in("ufl", {3.0}), g(), l(), in("hlfl", {0.3}), g(), l(),
                     in("sigma", {0.05}), g(), l(), in("sigref", {0.072}), out("hl"), g(), l(), out("aratio"), g(),
                     l(), out("ueff"), g(), l()}),
      raschig_refusals("KOLM_RASCHHA", {"wl", "wv", "ul", "uv", "us", "ufl", "hlfl"},
                       {"rhol", "rhov", "visl", "area", "voidf", "sigma", "sigref"}, {}));
}

// What no entry reads refuses nothing: the pack type, nominal size, holdup constant and
// Billet-Schultes constants of the segment entry, and the diameter a sizing writes, write no line
// and change no word at any value.
TEST(RaschigRefusedInputs, ACellTheEntryDoesNotReadIsNotRefused) {
  for (const std::int64_t mode : {1, 2}) {
    const kc::Row row = raschg_row(mode, 0);
    const kolm::testing::CallOutcome given = kolm::testing::call_with(row, "dnom", rs::kDnom);
    std::vector<std::string> unread = {"dnom", "ch", "cl", "cv"};
    if (mode == 1) unread.push_back("dseg");
    for (const std::string& input : unread)
      for (const double v : kolm::testing::kBelowZero) {
        SCOPED_TRACE(input + " at " + std::to_string(v) + ", mode " + std::to_string(mode));
        const kolm::testing::CallOutcome o = kolm::testing::call_with(row, input, v);
        EXPECT_TRUE(o.lines.empty());
        ASSERT_EQ(o.words.size(), given.words.size());
        for (std::size_t k = 0; k < o.words.size(); ++k) {
          if (o.words[k].label() == input) continue;
          EXPECT_EQ(std::bit_cast<std::uint64_t>(o.words[k].value), std::bit_cast<std::uint64_t>(given.words[k].value))
              << o.words[k].label();
        }
      }
  }
}

}  // namespace
