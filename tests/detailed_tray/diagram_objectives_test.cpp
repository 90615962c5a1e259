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

template <class R>
R drho(const R& rhol, const R& rhov) {
  return kn::kmax(R(rhol - rhov), R(0.05 * rhol));
}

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
        kt::CSBSDO72<R>(11, R(in[0] / 2.0), in[1], in[2], in[3], R(in[5] / 2.0), in[4], in[8], in[6], in[7], c, status);
        const R v = in[9] * c * kn::sqrt(drho(in[1], in[2]) / in[2]) * in[2];
        return std::vector<R>{f, R(in[0] / v * kn::sqrt(in[2] / in[1])), out.capacity_factor, c, out.vapour_flow, v};
      }));
  c.push_back(objective_case(
      "JETFL", {3.0, 700.0, 5.0, 1.2, 1.57, 800.0, 600.0, 0.12, 2.5}, {0.5, 3.0, 12.0}, 1e-6, 100.0, 80.0,
      [](const auto& in) {
        using R = std::decay_t<decltype(in[0])>;
        dt::JetFloodRecord<R> rec;
        rec.method = 8, rec.factor = 2;
        rec.rhol = in[1], rec.rhov = in[2], rec.active_area = in[3], rec.column_area = in[4], rec.flow_path = in[5];
        rec.spacing = in[6], rec.flow_parameter = in[7], rec.reference_area = in[8];
        dt::JetFloodResult<R> out;
        const R f = dt::DGOBJ_JETFL(in[0], rec, out);
        const R v = in[0] / in[7] * kn::sqrt(in[2] / in[1]);
        R caf(0.0), flood(0.0), ratio(0.0);
        kt::GLJETFL<R>(8, v, in[0], in[2], in[1], R(1.0), in[3], in[4], in[5], in[6], caf, flood, ratio);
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
        kt::CAPFIT<R>(in[1], in[3], in[2], in[4], in[5], in[6], c);
        const R v = c * in[6] * in[2] * kn::sqrt(drho(in[3], in[2]) / in[2]);
        return std::vector<R>{f, R(in[0] / v * kn::sqrt(in[2] / in[3])), out.vapour_flow, v};
      }));
  return c;
}

}  // namespace

TEST(DiagramObjectives, AgreeWithTheirCorrelationsCalledDirectly) { kolm::testing::expect_objectives_agree(cases()); }

TEST(DiagramObjectives, RootMeetsTheTarget) { kolm::testing::expect_roots_meet_targets(cases()); }

TEST(DiagramObjectives, GenericCheck) { kolm::testing::expect_objective_twins(cases()); }
