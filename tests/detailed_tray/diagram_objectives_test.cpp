// Diagram objectives: each against its correlation called directly with the record's words,
// solved to its target, and the generic twin check.
#include "detailed_tray/diagram_objectives.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "detailed_tray/objective_cases.h"
#include "trays/sieve_cap_flooding.h"
#include "trays/tray_correlations.h"
#include "trays/tray_method_records.h"

namespace {

namespace dt = kolm::detailed_tray;
namespace kt = kolm::trays;
namespace kn = kolm::numeric;
using kolm::testing::objective_case;
using kolm::testing::ObjectiveCase;

// The density difference is held at no less than 5 % of the liquid density, so the square roots
// taken of it stay real when the vapour is nearly as dense as the liquid. At 700 and 5 the
// difference 695 wins over the floor of 35.
template <class R>
R drho(const R& rhol, const R& rhov) {
  return kn::kmax(R(rhol - rhov), R(0.05 * rhol));
}

// Reads words 0 to 12 of the input vector, so a shorter vector is out of range; words 13 to 15 are
// left to the backup case. The vapour flow in[0] goes into the record too, which lets the direct
// call use the record's traffic unchanged.
template <class R>
dt::SieveDropRecord<R> sieve_record(const std::vector<R>& in) {
  dt::SieveDropRecord<R> r;
  r.traffic.vap = in[0], r.traffic.liq = in[1], r.traffic.rhov = in[2], r.traffic.rhol = in[3], r.traffic.sigma = in[4];
  dt::TodSieveDeck<R>& d = r.deck;
  d.hole_fraction = in[5], d.thickness = in[6], d.hole_diam = in[7], d.weir_height = in[8], d.weir_length = in[9];
  d.active_area = in[10], d.wet_factor = in[11], d.dry_factor = in[12];
  return r;
}

// Reads words 0 to 13. The order differs from the sieve vector from word 4 on, where sigma stands
// there and caps per area here, so the two vectors cannot be exchanged.
template <class R>
dt::CapDropRecord<R> cap_record(const std::vector<R>& in) {
  dt::CapDropRecord<R> r;
  r.traffic.vap = in[0], r.traffic.liq = in[1], r.traffic.rhov = in[2], r.traffic.rhol = in[3];
  dt::TodCapDeck<R>& d = r.deck;
  d.cap_size = 2, d.skirt = 1, d.passes = 2;
  d.cap_density = in[4], d.active_area = in[5], d.gap = in[6], d.cap_diam = in[7], d.column_diam = in[8];
  d.weir_height = in[9], d.weir_length = in[10], d.flow_path = in[11], d.wet_factor = in[12], d.dry_factor = in[13];
  return r;
}

// Each entry gives a name, the inputs, the trial values of in[0], the two bounds of the root, the
// target and a function. That function returns pairs: a value from the objective, then the same
// quantity worked out from the correlation. A new quantity must be added as a whole pair.
std::vector<ObjectiveCase> cases() {
  std::vector<ObjectiveCase> c;
  // Sieve tray of two passes: rhoL 700, rhoV 5; weir 0.05 m high, 1.4 m long in all; D 2 m.
  c.push_back(objective_case(
      "SDO72", {4.0, 700.0, 5.0, 0.05, 2.0, 1.4, 0.9, 0.6, 0.12, 2.5}, {0.5, 4.0, 20.0}, 1e-6, 30.0, 0.12,
      [](const auto& in) {
        using R = std::decay_t<decltype(in[0])>;
        dt::Sdo72Record<R> rec;
        rec.passes = 2;
        rec.rhol = in[1], rec.rhov = in[2], rec.weir_height = in[3], rec.diameter = in[4], rec.weir_length = in[5];
        rec.factor = in[6], rec.spacing = in[7], rec.flow_parameter = in[8], rec.area = in[9];
        dt::FloodPoint<R> out;
        const R f = dt::DGOBJ_SDO72(in[0], rec, out);
        R c(0.0);
        std::int64_t status = 0;
        // The correlation is called for one of the two passes, so liquid flow and weir length are
        // both halved: 4.0 and 1.4 go in as 2.0 and 0.7, which leaves the flow per length of weir
        // as it is.
        kt::CSBSDO72<R>(11, R(in[0] / 2.0), in[1], in[2], in[3], R(in[5] / 2.0), in[4], in[8], in[6], in[7], c, status);
        // Capacity factor to vapour mass flow: the velocity is c times sqrt(695 / 5) = 11.79, then
        // times area 2.5 and vapour density 5, about 147.4 c.
        const R v = in[9] * c * kn::sqrt(drho(in[1], in[2]) / in[2]) * in[2];
        // The objective is the flow parameter formed by the liquid flow in[0] and the flooding
        // vapour flow v. Its target 0.12 equals in[8], so the root is the liquid flow that floods
        // at the given flow parameter.
        return std::vector<R>{f, R(in[0] / v * kn::sqrt(in[2] / in[1])), out.capacity_factor, c, out.vapour_flow, v};
      }));
  c.push_back(objective_case(
      "JETFL", {3.0, 700.0, 5.0, 1.2, 1.57, 800.0, 600.0, 0.12, 2.5}, {0.5, 3.0, 12.0}, 1e-6, 100.0, 80.0,
      [](const auto& in) {
        using R = std::decay_t<decltype(in[0])>;
        dt::JetFloodRecord<R> rec;
        // Both words come back as literals in the direct calculation: method 8 as the first
        // argument of GLJETFL, factor 2 as the multiplier of the capacity factor. Change them
        // together.
        rec.method = 8, rec.factor = 2;
        rec.rhol = in[1], rec.rhov = in[2], rec.active_area = in[3], rec.column_area = in[4], rec.flow_path = in[5];
        rec.spacing = in[6], rec.flow_parameter = in[7], rec.reference_area = in[8];
        dt::JetFloodResult<R> out;
        const R f = dt::DGOBJ_JETFL(in[0], rec, out);
        // The vapour flow follows from the liquid flow and the flow parameter: 3.0 / 0.12 * sqrt(5
        // / 700) is about 2.11.
        const R v = in[0] / in[7] * kn::sqrt(in[2] / in[1]);
        R caf(0.0), flood(0.0), ratio(0.0);
        kt::GLJETFL<R>(8, v, in[0], in[2], in[1], R(1.0), in[3], in[4], in[5], in[6], caf, flood, ratio);
        // The factor 2 enters the capacity factor but not the flood. With the flow of 2.11 the
        // capacity factor is 2 * 2.11 / 5 / 2.5 * sqrt(5 / 695), about 0.029.
        return std::vector<R>{f, flood, out.capacity_factor,
                              R(2.0 * v / in[2] / in[8] * kn::sqrt(in[2] / drho(in[1], in[2])))};
      }));
  c.push_back(objective_case(
      "CFIT", {3.0, 0.12, 5.0, 700.0, 0.05, 0.25, 2.5}, {0.5, 3.0, 12.0}, 0.0, 1000.0, 0.12, [](const auto& in) {
        using R = std::decay_t<decltype(in[0])>;
        dt::CapacityFitRecord<R> rec;
        rec.flow_parameter = in[1], rec.rhov = in[2], rec.rhol = in[3], rec.weir_height = in[4], rec.hole_area = in[5];
        rec.area = in[6];
        dt::FloodPoint<R> out;
        const R f = dt::DGOBJ_CFIT(in[0], rec, out);
        R c(0.0);
        // CAPFIT takes the liquid density before the vapour density, the reverse of their order in
        // the input vector. It does not get in[0], so v is the same at every trial and the
        // expected objective is proportional to the liquid flow.
        kt::CAPFIT<R>(in[1], in[3], in[2], in[4], in[5], in[6], c);
        const R v = c * in[6] * in[2] * kn::sqrt(drho(in[3], in[2]) / in[2]);
        return std::vector<R>{f, R(in[0] / v * kn::sqrt(in[2] / in[3])), out.vapour_flow, v};
      }));
  // Sieve tray at vapour flow x: liquid flow, rhoV, rhoL, surface tension (N/m), hole fraction, deck
  // thickness, hole diameter, weir height and length, active area, wet and dry multipliers,
  // spacing, downcomer clearance and froth density.
  const std::vector<double> sieve{0.0, 6.0, 3.5, 780.0, 0.02, 0.12, 0.0025, 0.0127, 0.05, 1.5, 3.0, 0.95, 1.1, 0.6, 0.04, 0.55};
  c.push_back(objective_case("SVDP", sieve, {2.0, 5.0, 9.0}, 1.0, 30.0, 100.0, [](const auto& in) {
    using R = std::decay_t<decltype(in[0])>;
    dt::TodDrops<R> out, d;
    const R f = dt::DGOBJ_SVDP(in[0], sieve_record(in), out);
    // The objective is handed the vapour flow as an argument, while TODSVDP finds it in the
    // traffic. Both are in[0] here, so the two sides see one operating point.
    dt::TODSVDP(sieve_record(in).traffic, sieve_record(in).deck, d);
    return std::vector<R>{f, d.total, out.clear, d.clear};
  }));
  c.push_back(objective_case("SVDCB", sieve, {2.0, 5.0, 9.0}, 1.0, 30.0, 60.0, [](const auto& in) {
    using R = std::decay_t<decltype(in[0])>;
    dt::SieveBackupRecord<R> rec;
    rec.drop = sieve_record(in);
    rec.downcomer.spacing = in[13], rec.downcomer.clearance = in[14], rec.downcomer.froth = in[15];
    dt::DropsAndBackup<R> out;
    const R f = dt::DGOBJ_SVDCB(in[0], rec, out);
    dt::TodDrops<R> d;
    dt::TodBackup<R> b;
    // The drops must be worked out first, because TODSVDCB takes d as an input to the backup.
    dt::TODSVDP(rec.drop.traffic, rec.drop.deck, d);
    dt::TodBackupIn<R> bi;
    // Weir height and length come from the deck words in[8] and in[9]; only spacing, clearance and
    // froth density have words of their own at the end of the vector.
    bi.spacing = in[13], bi.weir_height = in[8], bi.weir_length = in[9], bi.clearance = in[14], bi.froth = in[15];
    dt::TODSVDCB(rec.drop.traffic, bi, d, b);
    return std::vector<R>{f, b.percent, out.drops.total, d.total};
  }));
  // Kister and Haas flood at liquid flow x: rhoV, rhoL, surface tension (N/m), hole fraction and
  // diameter, weir length, net area, spacing, FP.
  c.push_back(objective_case(
      "KHFL", {0.0, 3.5, 780.0, 0.02, 0.12, 0.0127, 1.5, 3.4, 0.6, 0.12}, {0.5, 3.0, 12.0}, 1e-3, 200.0, 0.12,
      [](const auto& in) {
        using R = std::decay_t<decltype(in[0])>;
        dt::KisterHaasRecord<R> rec;
        rec.traffic.rhov = in[1], rec.traffic.rhol = in[2], rec.traffic.sigma = in[3];
        rec.deck.hole_fraction = in[4], rec.deck.hole_diam = in[5], rec.deck.weir_length = in[6];
        rec.net_area = in[7], rec.spacing = in[8], rec.flow_parameter = in[9];
        dt::FloodPoint<R> out;
        const R f = dt::DGOBJ_KHFL(in[0], rec, out);
        // The record carries no liquid or vapour flow, since the objective gets the liquid as
        // in[0]. The copy is given both, the vapour from the flow parameter: at 3.0 it is 3.0 /
        // 0.12 * sqrt(3.5 / 780), about 1.67.
        dt::TodTraffic<R> t = rec.traffic;
        t.liq = in[0], t.vap = in[0] / in[9] * kn::sqrt(in[1] / in[2]);
        dt::TodJetFlood<R> jf;
        dt::TODKHJF(t, rec.deck, in[7], in[8], R(1.0), jf);
        // Flooding vapour mass flow on the net area: 3.4 * 3.5 * sqrt(776.5 / 3.5) gives about 177
        // times cflood.
        const R v = jf.cflood * in[7] * in[1] * kn::sqrt(drho(in[2], in[1]) / in[1]);
        return std::vector<R>{f, R(in[0] / v * kn::sqrt(in[1] / in[2])), out.capacity_factor, jf.cflood, out.vapour_flow, v};
      }));
  // Bubble-cap tray of two passes, 4 in caps, skirt code 1, at vapour flow x: liquid flow, rhoV,
  // rhoL, caps per m2, active area, gap, cap diameter, column diameter, weir height and length,
  // flow path, wet and dry multipliers, spacing, clearance, froth density.
  const std::vector<double> cap{0.0, 6.0, 3.5, 780.0, 20.0, 3.0, 0.03, 0.1, 2.2, 0.05, 2.4, 1.6, 0.95, 1.1, 0.6, 0.04, 0.55};
  c.push_back(objective_case("CAPDP", cap, {2.0, 5.0, 9.0}, 1.0, 30.0, 100.0, [](const auto& in) {
    using R = std::decay_t<decltype(in[0])>;
    const kolm::channel::ENGCTL ctl{};
    dt::TodDrops<R> out, d;
    const R f = dt::DGOBJ_CAPDP(in[0], cap_record(in), out, ctl);
    // TODCAPDP takes the deck before the traffic, the other way round from TODSVDP.
    dt::TODCAPDP(cap_record(in).deck, cap_record(in).traffic, d, ctl);
    return std::vector<R>{f, d.total, out.gradient, d.gradient};
  }));
  c.push_back(objective_case("CAPDCB", cap, {2.0, 5.0, 9.0}, 1.0, 30.0, 60.0, [](const auto& in) {
    using R = std::decay_t<decltype(in[0])>;
    const kolm::channel::ENGCTL ctl{};
    dt::CapBackupRecord<R> rec;
    rec.drop = cap_record(in);
    // The downcomer words start at 14, one later than in the sieve vector, because the cap deck
    // uses one word more.
    rec.downcomer.spacing = in[14], rec.downcomer.clearance = in[15], rec.downcomer.froth = in[16];
    dt::DropsAndBackup<R> out;
    const R f = dt::DGOBJ_CAPDCB(in[0], rec, out, ctl);
    dt::TodDrops<R> d;
    dt::TodBackup<R> b;
    dt::TODCAPDP(rec.drop.deck, rec.drop.traffic, d, ctl);
    dt::TodBackupIn<R> bi;
    bi.spacing = in[14], bi.weir_height = in[9], bi.weir_length = in[10], bi.clearance = in[15], bi.froth = in[16];
    // Besides the traffic and downcomer words this call needs the active area, in[5], and the
    // drops d from the call before.
    dt::TODCAPDCB(rec.drop.traffic, in[5], bi, d, b, ctl);
    return std::vector<R>{f, b.percent, out.drops.total, d.total};
  }));
  return c;
}

}  // namespace

// Each test builds its own list through cases(), so no test depends on what another has run.
TEST(DiagramObjectives, AgreeWithTheirCorrelationsCalledDirectly) { kolm::testing::expect_objectives_agree(cases()); }

TEST(DiagramObjectives, RootMeetsTheTarget) { kolm::testing::expect_roots_meet_targets(cases()); }

TEST(DiagramObjectives, GenericCheck) { kolm::testing::expect_objective_twins(cases()); }
