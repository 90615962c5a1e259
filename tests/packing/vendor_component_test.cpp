// The client of the outside packing-vendor component, driven by a scripted fake component.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "kolm/packing_models.h"
#include "kolm/platform.h"
#include "packing/packed_section_fixture.h"
#include "packing/packing_records.h"
#include "packing/segment_fixture.h"
#include "packing/segment_routines.h"
#include "packing/structured_packing.h"
#include "packing/vendor_component.h"
#include "support/by_reference_call.h"
#include "support/history_capture.h"
#include "support/process_state.h"
#include "support/refused_as_missing.h"

namespace {

using kolm::numeric::RMISS;

constexpr const char* kProgId = "HydraulicDLL.PackingHydraulic";
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// A scripted component: the capacity (percent) as a function of the diameter put last, fixed
// further results, one operation that fails, a calculate that fails, and counters.
struct Fake {
  std::function<double(double)> capacity = [](double d) { return 70.0 / (d * d); };
  double drop = 2.5, holdup = 0.04, result1 = 11.0, result2 = 12.0;
  std::string fail;  // name of an operation that reports a failure
  bool calculate_fails = false;
  std::vector<std::pair<std::string, double>> puts;
  double diameter = 0.0;
  int creates = 0, releases = 0, refusals = 0, calculations = 0;
  bool give_interface = true;

  static Fake& of(void* self) { return *static_cast<Fake*>(self); }
  int32_t answer(const char* op, char* error) {
    if (fail == op) {
      std::strcpy(error, "scripted failure");
      return -2147467259;
    }
    return 0;
  }
  static int32_t put(void* self, const char* op, double v, char* error) {
    Fake& f = of(self);
    if (const int32_t s = f.answer(op, error)) return s;
    f.puts.emplace_back(op, v);
    if (std::string(op) == "diameter") f.diameter = v;
    return 0;
  }
  static int32_t get(void* self, const char* op, double v, double* out, char* error) {
    if (const int32_t s = of(self).answer(op, error)) return s;
    *out = v;
    return 0;
  }
};

KOLM_PackingComponentOps fake_ops() {
  KOLM_PackingComponentOps o{};
  o.put_packing_index = [](void* s, int32_t v, char* e) { return Fake::put(s, "index", v, e); };
  o.put_diameter = [](void* s, double v, char* e) { return Fake::put(s, "diameter", v, e); };
  o.put_foaming_factor = [](void* s, double v, char* e) { return Fake::put(s, "foam", v, e); };
  o.put_vapour_flow = [](void* s, double v, char* e) { return Fake::put(s, "wv", v, e); };
  o.put_liquid_flow = [](void* s, double v, char* e) { return Fake::put(s, "wl", v, e); };
  o.put_vapour_density = [](void* s, double v, char* e) { return Fake::put(s, "rhov", v, e); };
  o.put_liquid_density = [](void* s, double v, char* e) { return Fake::put(s, "rhol", v, e); };
  o.put_vapour_viscosity = [](void* s, double v, char* e) { return Fake::put(s, "visv", v, e); };
  o.put_liquid_viscosity = [](void* s, double v, char* e) { return Fake::put(s, "visl", v, e); };
  o.put_surface_tension = [](void* s, double v, char* e) { return Fake::put(s, "sigma", v, e); };
  o.get_capacity = [](void* s, double* v, char* e) {
    return Fake::get(s, "capacity", Fake::of(s).capacity(Fake::of(s).diameter), v, e);
  };
  o.get_result1 = [](void* s, double* v, char* e) { return Fake::get(s, "result1", Fake::of(s).result1, v, e); };
  o.get_result2 = [](void* s, double* v, char* e) { return Fake::get(s, "result2", Fake::of(s).result2, v, e); };
  o.get_pressure_drop = [](void* s, double* v, char* e) { return Fake::get(s, "drop", Fake::of(s).drop, v, e); };
  o.get_holdup = [](void* s, double* v, char* e) { return Fake::get(s, "holdup", Fake::of(s).holdup, v, e); };
  o.get_text = [](void* s, char* text, int32_t length, char* e) {
    if (const int32_t st = Fake::of(s).answer("text", e)) return st;
    std::strncpy(text, "fake", static_cast<std::size_t>(length));
    return 0;
  };
  o.calculate = [](void* s, char* e) {
    Fake& f = Fake::of(s);
    ++f.calculations;
    if (f.calculate_fails) {
      std::strcpy(e, "no solution");
      return int32_t{-1};
    }
    return f.answer("calculate", e);
  };
  o.release = [](void* s) { ++Fake::of(s).releases; };
  return o;
}
const KOLM_PackingComponentOps kFakeOps = fake_ops();

int32_t fake_factory(void* context, KOLM_PackingComponent* c) {
  Fake& f = *static_cast<Fake*>(context);
  if (!f.give_interface) {
    ++f.refusals;
    return 1;
  }
  ++f.creates;
  c->ops = &kFakeOps;
  c->self = &f;
  return 0;
}

struct Result {
  double d, frac, aux1, aux2, dp, hl;
  std::int64_t status;
};

class VendorComponent : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(KOLM_RegisterPackingComponent(kProgId, fake_factory, &fake), 0); }
  void TearDown() override { EXPECT_EQ(fake.creates, fake.releases); }
  const kolm::testing::ProcessStateGuard state_;  // (the component registered by a test removed)
  // Pack type 909: the component knows it, the structured-packing family model does not.
  static constexpr std::int64_t kUnmapped = 909;
  Result call(std::int64_t mode, double d_or_target, std::int64_t type = 504, std::int64_t size = 614,
              std::int64_t mat = 2) {
    Result r{};
    r.d = mode == 1 ? 3.0 : d_or_target;  // (a diameter the sizing does not read)
    r.frac = mode == 1 ? d_or_target : 4.0;  // (a fraction the rating does not read)
    double h = 2.0;
    callSulzerDll(mode, type, size, mat, &r.d, 1.1, 3.0, 5.0, 3.2, 800.0, 1e-5, 3e-4, 0.02, &r.frac, &r.aux1, &r.aux2,
                  &r.dp, &h, &r.hl, &r.status);
    return r;
  }
  Fake fake;
};

TEST_F(VendorComponent, RatingPutsConvertedValuesInOrderAndReadsResults) {
  const Result r = call(2, 1.5);
  const std::vector<std::pair<std::string, double>> expected = {
      {"index", 9.0},        {"foam", 1.1},        {"wv", 3.0 * 3600.0},   {"wl", 5.0 * 3600.0},
      {"rhov", 3.2},         {"rhol", 800.0},      {"visv", 1e-5 * 1000.0}, {"visl", 3e-4 * 1000.0},
      {"sigma", 0.02 * 1000.0}, {"diameter", 1.5}};
  EXPECT_EQ(fake.puts, expected);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.frac, 70.0 / 2.25 * 0.01);
  EXPECT_EQ(r.dp, 2.5 * 100.0 * 2.0);
  EXPECT_EQ(r.hl, 0.04);
  EXPECT_EQ(r.aux1, 11.0);
  EXPECT_EQ(r.aux2, 12.0);
  EXPECT_EQ(r.d, 1.5);
  EXPECT_EQ(fake.creates, 1);
}

TEST_F(VendorComponent, RatingChecksTheResults) {
  fake.capacity = [](double) { return 1200.0; };
  Result r = call(2, 1.5);
  EXPECT_EQ(r.status, -1);
  EXPECT_EQ(r.frac, RMISS);
  EXPECT_EQ(r.aux1, RMISS);
  EXPECT_EQ(r.aux2, RMISS);
  EXPECT_EQ(r.dp, 500.0);
  EXPECT_EQ(r.hl, 0.04);
  fake.capacity = [](double) { return 50.0; };
  fake.holdup = 1.0;  // the bounds are inclusive
  EXPECT_EQ(call(2, 1.5).status, 0);
  fake.drop = kNaN;
  fake.holdup = 1.5;
  r = call(2, 1.5);
  EXPECT_EQ(r.status, -110);
  EXPECT_EQ(r.dp, RMISS);
  EXPECT_EQ(r.hl, RMISS);
  EXPECT_EQ(r.frac, 0.5);
  fake.calculate_fails = true;
  r = call(2, 1.5);
  EXPECT_EQ(r.status, -111);
  EXPECT_EQ(r.frac, 4.0);  // untouched
  EXPECT_EQ(r.dp, RMISS);
  EXPECT_EQ(r.aux1, RMISS);
}

TEST_F(VendorComponent, SizingConvergesOrStops) {
  // A packing the family model does not hold: the search starts from 1 m.
  // Fraction 0.7 / d^2: converges to d = 1.
  Result r = call(1, 0.7, kUnmapped);
  EXPECT_EQ(r.status, 0);
  EXPECT_LE(std::fabs(r.frac - 0.7), 1e-5);
  EXPECT_NEAR(r.d, 1.0, 1e-4);
  EXPECT_EQ(r.dp, 500.0);
  EXPECT_EQ(r.aux2, 12.0);
  // A steeper curve needs the bracket.
  fake.capacity = [](double d) { return 40.0 / (d * d * d); };
  r = call(1, 0.8, kUnmapped);
  EXPECT_EQ(r.status, 0);
  EXPECT_NEAR(r.d, std::cbrt(0.4 / 0.8), 1e-4);
  // On target at once: the start diameter is evaluated once more and returned.
  fake.calculations = 0;
  fake.capacity = [](double) { return 70.0; };
  r = call(1, 0.7, kUnmapped);
  EXPECT_EQ(r.status, 0);
  EXPECT_DOUBLE_EQ(r.d, 1.0);
  EXPECT_EQ(fake.calculations, 2);
  // Never on target: 1002 diameters after the start, then -11 with the kept diameter.
  fake.calculations = 0;
  fake.capacity = [](double) { return 50.0; };
  r = call(1, 0.7, kUnmapped);
  EXPECT_EQ(r.status, -11);
  EXPECT_EQ(fake.calculations, 1003);
  EXPECT_GT(r.d, 0.0);
  EXPECT_EQ(r.dp, RMISS);
  EXPECT_EQ(r.aux2, RMISS);
  EXPECT_EQ(r.frac, 0.7);
  // A result that is not a number: -11 at the start diameter.
  fake.capacity = [](double d) { return d == 1.0 ? 35.0 : kNaN; };
  r = call(1, 0.7, kUnmapped);
  EXPECT_EQ(r.status, -11);
  EXPECT_EQ(r.d, 1.0);
}

TEST_F(VendorComponent, FailingOperationsAreCaughtAndReleased) {
  struct Case {
    const char* op;
    std::int64_t rating, sizing;
  };
  const Case cases[] = {
      {"index", -1000, -1000}, {"foam", -1000, -1000},  {"wv", -1000, -1000},      {"wl", -1000, -1000},
      {"rhov", -1000, -1000},  {"rhol", -1000, -1000},  {"visv", -1000, -1000},    {"visl", -1000, -1000},
      {"sigma", -1000, -1000}, {"diameter", -111, -11}, {"calculate", -111, -11},  {"capacity", -111, -11},
      {"result1", -111, -11},  {"result2", -111, -11},  {"drop", -111, -11},       {"holdup", -111, -11},
      {"text", -111, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.op);
    fake.fail = c.op;
    const int before = fake.creates;
    const Result r = call(2, 1.5);
    EXPECT_EQ(r.status, c.rating);
    if (r.status != 0) {
      EXPECT_EQ(r.dp, RMISS);
      EXPECT_EQ(r.frac, 4.0);
    }
    const Result s = call(1, 0.7, kUnmapped);
    EXPECT_EQ(s.status, c.sizing);
    if (c.sizing == -11) {
      // Failed at the start of 1 m, which the component gave no number at: no diameter kept. Failed
      // at the end (the further results are read once the search converged): the diameter it
      // evaluated.
      const bool at_start = std::string(c.op) == "diameter" || std::string(c.op) == "calculate" ||
                            std::string(c.op) == "capacity" || std::string(c.op) == "drop";
      EXPECT_EQ(s.d, at_start ? RMISS : 1.0);
    }
    EXPECT_EQ(fake.creates, before + 2);
    EXPECT_EQ(fake.releases, fake.creates);
  }
}

// A packing the family model holds: the search starts from the family model's diameter sized
// for the same target, and a component that never answers leaves that start.
TEST_F(VendorComponent, SizingStartsFromTheFamilyModel) {
  const kolm::packing::SegmentStream<double> stream{RMISS, 5.0, 3.0, RMISS, RMISS, 800.0, 3.2,
                                                    3e-4,  1e-5, 0.02, RMISS, RMISS, 1.1};
  kolm::packing::PackingData packing;
  packing.type = 504;
  packing.size = 614;
  packing.material = 2;
  kolm::packing::SegmentResult<double> sized;
  sized.diameter = 0.0;
  sized.frac = 0.7;
  kolm::packing::FamilyLoads<double> loads;
  double sheet = RMISS, h = 2.0;
  kolm::packing::family_model_segment<double>(1, stream, packing, sheet, h, sized, loads);
  const double d = sized.diameter;
  ASSERT_GT(d, 0.0);
  ASSERT_NE(d, 1.0);
  fake.capacity = [](double) { return kNaN; };
  const Result r = call(1, 0.7);
  EXPECT_EQ(r.status, -11);
  EXPECT_EQ(r.d, d);
}

TEST_F(VendorComponent, NoComponentNoInterfaceAndUnsupportedType) {
  // Pack type 29: created and released, outputs missing, diameter and fraction untouched.
  Result r = call(2, 1.5, 29, 210, 2);
  EXPECT_EQ(r.status, -1000);
  EXPECT_EQ(r.d, 1.5);
  EXPECT_EQ(r.frac, 4.0);
  EXPECT_EQ(r.aux1, RMISS);
  EXPECT_EQ(r.aux2, RMISS);
  EXPECT_EQ(r.dp, RMISS);
  EXPECT_EQ(r.hl, RMISS);
  EXPECT_EQ(fake.creates, 1);
  EXPECT_EQ(fake.releases, 1);
  // Registered under the class identifier only.
  KOLM_RegisterPackingComponent(kProgId, nullptr, nullptr);
  EXPECT_EQ(call(2, 1.5).status, -1000);
  EXPECT_EQ(KOLM_RegisterPackingComponent("{2484b18f-f193-46d4-a1ff-530453abf3f8}", fake_factory, &fake), 0);
  EXPECT_EQ(call(2, 1.5).status, 0);
  EXPECT_EQ(KOLM_RegisterPackingComponent("", fake_factory, &fake), 1);
  EXPECT_EQ(KOLM_RegisterPackingComponent(nullptr, fake_factory, &fake), 1);
  // A factory that gives no interface.
  const int released = fake.releases;
  fake.give_interface = false;
  r = call(1, 0.7);
  EXPECT_EQ(r.status, -1000);
  EXPECT_EQ(r.d, 3.0);
  EXPECT_EQ(fake.refusals, 1);
  EXPECT_EQ(fake.releases, released);
}

// A status below 0 that leaves results missing has one line for the refusal unit (it was set
// without one): why the component gave nothing, whatever the inputs (a pack type it holds no index
// for, a packing it does not take, a rating it gives no result for), and a rating's failed checks
// by their results, a sizing's failed search, where the inputs have values.
TEST_F(VendorComponent, AStatusThatLeavesResultsMissingIsNamed) {
  struct Case {
    const char* what;
    std::function<void(Fake&)> script;
    std::int64_t mode, type, status;
    const char* line;  // without its padding
  };
  const Case cases[] = {
      {"pack type 29", [](Fake&) {}, 2, 29, -1000, " callSulzerDll: IPTYPE OUT OF RANGE, IVSTAT -1000"},
      {"no packing index taken", [](Fake& f) { f.fail = "index"; }, 1, 504, -1000,
       " callSulzerDll: THE COMPONENT DOES NOT TAKE THE PACKING, IVSTAT -1000"},
      {"calculation failing", [](Fake& f) { f.calculate_fails = true; }, 2, 504, -111,
       " callSulzerDll: NOT RATED, THE COMPONENT GAVE NO RESULT, IVSTAT -111"},
      {"1200 % of capacity, a holdup of 2, a drop beyond 1e10",
       [](Fake& f) {
         f.capacity = [](double) { return 1200.0; };
         f.holdup = 2.0;
         f.drop = 1e9;
       },
       2, 504, -111, " callSulzerDll: FFSEG, DPSEG AND HLSEG WITHOUT A VALUE, IVSTAT -111"},
      {"a holdup of 2", [](Fake& f) { f.holdup = 2.0; }, 2, 504, -100,
       " callSulzerDll: HLSEG WITHOUT A VALUE, IVSTAT -100"},
      {"no capacity at the start", [](Fake& f) { f.capacity = [](double) { return kNaN; }; }, 1, kUnmapped, -11,
       " callSulzerDll: DIAMETER SEARCH FAILED, IVSTAT -11"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fake = Fake{};
    c.script(fake);
    kolm::testing::HistoryCapture history;
    const Result r = call(c.mode, c.mode == 1 ? 0.7 : 1.5, c.type);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.aux2, RMISS);
    ASSERT_EQ(history.lines().size(), 1u);
    const std::string& l = history.lines()[0].text;
    EXPECT_EQ(l.substr(0, l.find_last_not_of(' ') + 1), c.line);
  }
}

TEST_F(VendorComponent, EngineFormAndByReferenceFormAgree) {
  const kolm::packing::SegmentStream<double> stream{RMISS, 5.0, 3.0, RMISS, RMISS, 800.0, 3.2,
                                                    3e-4,  1e-5, 0.02, RMISS, RMISS, 1.1};
  kolm::packing::SegmentResult<double> r;
  r.diameter = 1.5;
  r.frac = r.dp = r.holdup = 0.0;
  std::int64_t s1 = 9;
  kolm::packing::vendor_component_segment(2, stream, kolm::testing::packing_codes(504, 2, 614), 2.0, r, s1);
  const double f1 = r.frac, dp1 = r.dp, hl1 = r.holdup;
  const std::int64_t mode = 2, type = 504, size = 614, mat = 2;
  const double foam = 1.1, wv = 3.0, wl = 5.0, rv = 3.2, rl = 800.0, vv = 1e-5, vl = 3e-4, sg = 0.02;
  double d2 = 1.5, f2 = 0, a2 = 0, b2 = 0, dp2 = 0, h = 2.0, hl2 = 0;
  std::int64_t s2 = 9;
  CALLSULZERDLL_F(&mode, &type, &size, &mat, &d2, &foam, &wv, &wl, &rv, &rl, &vv, &vl, &sg, &f2, &a2, &b2, &dp2, &h,
                  &hl2, &s2);
  EXPECT_EQ(s1, 0);
  EXPECT_EQ(s2, 0);
  EXPECT_EQ(f1, f2);
  EXPECT_EQ(dp1, dp2);
  EXPECT_EQ(hl1, hl2);
}

// With one input missing, what is formed from it has no value and fails the component's checks
// as a result that is not a number does. The component forms every result from each operating
// value and from the diameter (rating) or target (sizing); the height forms the drop (slot 33 x 100
// x HSEG) alone. A rating hands back the status of each result so left (-1 the fraction, -10 the
// drop, -100 the holdup) and clears the further results; without the height only the drop is
// missing (-10). A sizing fails its search at the start (-11): the diameter is the start it kept,
// the pressure drop the family model's, the fraction the target as given. The start is the family
// model's diameter, missing where that is formed from the input (also where the model gives none
// for want of it: a missing vapour density compares above the liquid's, where a start of 1 m once
// stood); the family model reads no vapour viscosity there. For a packing it does not hold the
// search would start from 1 m, which a search failed at its start has not kept: the diameter is
// missing (it was 1 m). Without the height a sizing converges with the drop missing (no check
// follows a sizing). One line names each input missing (" callSulzerDll: RHOV MISSING"), as one
// names a refused input.
TEST_F(VendorComponent, AMissingInputLeavesMissingWhatIsFormedFromIt) {
  // x: foam, wv, wl, rhov, rhol, visv, visl, sigma, height, diameter (rating) or target (sizing).
  const std::vector<double> given{1.1, 3.0, 5.0, 3.2, 800.0, 1e-5, 3e-4, 0.02, 2.0, 1.5};
  std::vector<std::string> lines;  // of the last run
  const auto run = [&lines](std::int64_t mode, std::int64_t type, std::vector<double> x) {
    // (a diameter the sizing does not read, a fraction the rating does not read)
    double d = mode == 1 ? 3.0 : x[9], f = mode == 1 ? x[9] : 4.0, a = 0, b = 0, dp = 0, hl = 0;
    std::int64_t status = 0;
    const kolm::testing::HistoryCapture history;
    callSulzerDll(mode, type, 614, 2, &d, x[0], x[1], x[2], x[3], x[4], x[5], x[6], x[7], &f, &a, &b, &dp, &x[8], &hl,
                  &status);
    lines.clear();
    for (const auto& l : history.lines()) lines.push_back(l.text.substr(0, l.text.find_last_not_of(' ') + 1));
    return std::vector<double>{mode == 1 ? d : f, mode == 1 ? f : d, a, b, dp, hl, double(status)};
  };
  const char* const names[] = {"FOAM", "WV", "WL", "RHOV", "RHOL", "VISV", "VISL", "SIGMA", "HSEG", "DSEG"};
  constexpr double M = RMISS;
  const double target = 0.7;
  // The start of the sizing of packing 504 with each input missing in turn: missing, or (the
  // vapour viscosity) the family model's diameter with every input, 1.059 m.
  std::vector<double> start_504{M, M, M, M, M, 0.0, M, M, 0.0, M};
  {
    kolm::packing::SegmentResult<double> sized;
    sized.diameter = 0.0;
    sized.frac = target;
    kolm::packing::FamilyLoads<double> loads;
    double sheet = RMISS, h = 2.0;
    kolm::packing::family_model_segment<double>(
        1, {RMISS, 5.0, 3.0, RMISS, RMISS, 800.0, 3.2, 3e-4, 1e-5, 0.02, RMISS, RMISS, 1.1},
        kolm::testing::packing_codes(504, 2, 614), sheet, h, sized, loads);
    start_504[5] = sized.diameter;
    EXPECT_NEAR(sized.diameter, 1.059, 1e-3);
  }
  for (const std::int64_t mode : {1, 2})
    for (const std::int64_t type : {std::int64_t{504}, kUnmapped}) {
      std::vector<double> x = given;
      if (mode == 1) x[9] = target;
      const std::vector<double> all = run(mode, type, x);
      ASSERT_EQ(all[6], 0.0);
      EXPECT_TRUE(lines.empty());
      for (std::size_t input = 0; input < x.size(); ++input) {
        SCOPED_TRACE(testing::Message() << "mode " << mode << ", type " << type << ", input " << input << " missing");
        std::vector<double> lacking = x;
        lacking[input] = RMISS;
        const std::vector<double> r = run(mode, type, lacking);
        const std::string name = input == 9 && mode == 1 ? "FFSEG" : names[input];
        EXPECT_EQ(lines, std::vector<std::string>{" callSulzerDll: " + name + " MISSING"});
        // (the result and the given word of the mode, two further results, drop, holdup, status)
        if (input == 8) {
          const std::vector<double> expected =
              mode == 1 ? std::vector<double>{all[0], all[1], all[2], all[3], M, all[5], 0.0}
                        : std::vector<double>{all[0], all[1], M, M, M, all[5], -10.0};
          EXPECT_EQ(r, expected);
        } else if (mode == 2) {
          EXPECT_EQ(r, (std::vector<double>{M, input == 9 ? M : 1.5, M, M, M, M, -111.0}));
        } else {
          const double start = type == kUnmapped ? M : start_504[input];
          EXPECT_EQ(r[0], start);
          EXPECT_EQ(r[1], input == 9 ? M : target);
          EXPECT_EQ(r[3], M);
          EXPECT_EQ(r[4], M);
          EXPECT_EQ(r[6], -11.0);
        }
      }
    }

  // The engine's form: the same results missing, with a status of the component's own failures
  // only (the segment's line says why the rest is missing).
  const kolm::packing::SegmentStream<double> stream{RMISS, 5.0, 3.0, RMISS, RMISS, 800.0, 3.2,
                                                    3e-4,  1e-5, 0.02, RMISS, RMISS, 1.1};
  const double none = std::numeric_limits<double>::quiet_NaN();
  for (const double height : {RMISS, none}) {
    kolm::packing::SegmentResult<double> r;
    r.diameter = 1.5;
    std::int64_t status = 9;
    kolm::packing::vendor_component_segment(2, stream, kolm::testing::packing_codes(504, 2, 614), height, r, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(r.dp, RMISS);
    EXPECT_EQ(r.frac, 70.0 / 2.25 * 0.01);
    EXPECT_EQ(r.holdup, 0.04);
  }
  for (const std::int64_t mode : {1, 2}) {
    kolm::packing::SegmentStream<double> lacking = stream;
    lacking.wl = none;
    kolm::packing::SegmentResult<double> r;
    r.diameter = mode == 1 ? RMISS : 1.5;
    r.frac = mode == 1 ? 0.7 : RMISS;
    std::int64_t status = 9;
    kolm::packing::vendor_component_segment(mode, lacking, kolm::testing::packing_codes(504, 2, 614), 2.0, r, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(mode == 1 ? r.diameter : r.frac, RMISS);
    EXPECT_EQ(r.dp, RMISS);
    EXPECT_EQ(r.holdup, RMISS);
  }
  // A component that is not there still says so.
  KOLM_RegisterPackingComponent(kProgId, nullptr, nullptr);
  kolm::packing::SegmentStream<double> lacking = stream;
  lacking.wl = none;
  kolm::packing::SegmentResult<double> r;
  r.diameter = 1.5;
  std::int64_t status = 9;
  kolm::packing::vendor_component_segment(2, lacking, kolm::testing::packing_codes(504, 2, 614), 2.0, r, status);
  EXPECT_EQ(status, -1000);
}

// A value an input's class refuses (a diameter, target, system factor, flow or height below 0, a
// density, viscosity or surface tension of 0 too, any not a number) is the input missing, with one
// line naming it, in both forms of the client: the component is handed the marker, never the
// refused value. (A vapour flow of -1 once sized a diameter of -2.639 m, a height of -1 a drop of
// -253 Pa with status 0; a liquid density or diameter of -1 rated with status 0 and every result a
// number, where a missing one gives -111 and every result missing.) So is the cell in and out that
// the mode does not read, the diameter a sizing finds and the fraction a rating forms: its line
// names the value the host handed in, and the component's result stands in the cell as in the call
// with a plain value there (it came back so without a line).
TEST_F(VendorComponent, ARefusedInputIsAMissingOne) {
  using namespace kolm::testing::contract;
  for (const std::int64_t mode : {1, 2}) {
    const std::vector<Cell> cells = {
        i("MODE", {mode}), i("IPTYPE", {504}), i("IPSIZE", {614}), i("IPMAT", {2}), io("DSEG", {1.5}),
        in("FOAM", {1.1}), in("WV", {3.0}), in("WL", {5.0}), in("RHOV", {3.2}), in("RHOL", {800.0}),
        in("VISV", {1e-5}), in("VISL", {3e-4}), in("SIGMA", {0.02}), io("FFSEG", {mode == 1 ? 0.7 : 4.0}),
        out("AUXRES1"), out("AUXRES2"), out("DPSEG"), io("HSEG", {2.0}), out("HLSEG"), iout("IVSTAT")};
    for (const Row& row : {KOLM_ROW(callSulzerDll, "", cells), KOLM_ROW(CALLSULZERDLL_F, "", cells)}) {
      SCOPED_TRACE(row.name + (mode == 1 ? " sized" : " rated"));
      kolm::testing::expect_refused_as_missing(row, kolm::testing::Refusals(row.name)
                                                        .magnitudes({"DSEG", "FFSEG", "FOAM", "WV", "WL", "HSEG"})
                                                        .positives({"RHOV", "RHOL", "VISV", "VISL", "SIGMA"}));
      const std::string unread = mode == 1 ? "DSEG" : "FFSEG";
      const kolm::testing::CallOutcome plain = kolm::testing::call_with(row, unread, 4.0);
      ASSERT_TRUE(plain.lines.empty());
      for (const double x : {-1.0, 5e32, kNaN}) {
        SCOPED_TRACE(testing::Message() << unread << " at " << x);
        const kolm::testing::CallOutcome refused = kolm::testing::call_with(row, unread, x);
        EXPECT_EQ(refused.lines, std::vector<std::string>{" " + row.name + ": " + unread + " OUT OF RANGE"});
        ASSERT_EQ(refused.words.size(), plain.words.size());
        for (std::size_t k = 0; k < plain.words.size(); ++k)
          EXPECT_EQ(bits(refused.words[k].value), bits(plain.words[k].value)) << plain.words[k].label();
      }
      for (const auto& [input, put] : {std::pair{"WV", "wv"}, std::pair{"RHOL", "rhol"}, std::pair{"VISL", "visl"}}) {
        fake.puts.clear();
        kolm::testing::call_with(row, input, -1.0);
        const std::string name = put;
        const auto p = std::find_if(fake.puts.begin(), fake.puts.end(), [&name](const auto& x) { return x.first == name; });
        ASSERT_NE(p, fake.puts.end());
        EXPECT_EQ(p->second, RMISS) << input;
      }
    }
  }
}

// A packed section rated through the component (pack type 38: drop method 22, flooding method 20)
// at 1.5 m. A stage without its liquid flow has no results from the component: they are missing,
// with the stage's line and no failure filed (the codes tell the component's own failures). A
// refused segment height is taken as a missing one: the packing's default height (0.457 m) forms
// the drops, with the line naming the refused height.
TEST_F(VendorComponent, PackedSectionRatedWithoutAValue) {
  using kolm::testing::PackedSectionCase;
  const auto section = [](kolm::testing::PackingHandles& h) {
    PackedSectionCase c(&h);
    c.kind = 2;
    c.iptype = 38;
    c.ipvend = 8;
    c.idpmeth = 99999999;
    c.diam = 1.5;
    return c;
  };
  const auto lines = [](const kolm::testing::HistoryCapture& history) {
    std::vector<std::string> l;
    for (const auto& x : history.lines()) l.push_back(x.text.substr(0, x.text.find_last_not_of(' ') + 1));
    return l;
  };
  kolm::testing::PackingHandles h0(6, 0);
  PackedSectionCase ordinary = section(h0);
  ordinary.run();
  ASSERT_EQ(ordinary.istat, 0);
  EXPECT_EQ(ordinary.frcap[2], 70.0 / 2.25 * 0.01);
  EXPECT_EQ(ordinary.dpstage[2], 2.5 * 100.0 * 0.5);
  struct Row {
    const char* what;
    void (*set)(PackedSectionCase&);
    std::vector<std::size_t> dropless, fractionless;  // the stages whose drop, fraction is missing
    double drop;                                      // the drop of the others
    std::vector<std::string> lines;
  };
  const Row rows[] = {
      {"WL missing at stage 3", [](PackedSectionCase& c) { c.wl[2] = RMISS; }, {2}, {2}, 2.5 * 100.0 * 0.5,
       {" PACKED SECTION: STAGE     3, WL MISSING"}},
      {"HETPIN -1", [](PackedSectionCase& c) { c.hetpin = -1.0; }, {}, {}, 2.5 * 100.0 * 0.457,
       {" PACKED SECTION: HETPIN OUT OF RANGE"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    kolm::testing::PackingHandles h(6, 0);
    kolm::testing::HistoryCapture history;
    PackedSectionCase c = section(h);
    r.set(c);
    c.run();
    EXPECT_EQ(c.istat, 0);
    EXPECT_EQ(c.pksrres, ordinary.pksrres);
    for (const auto& rec : h.records()) EXPECT_NE(rec.source, "KOLMER  ") << rec.code;
    for (std::size_t s = 1; s <= 3; ++s) {
      const bool dropless = std::count(r.dropless.begin(), r.dropless.end(), s) != 0;
      const bool fractionless = std::count(r.fractionless.begin(), r.fractionless.end(), s) != 0;
      EXPECT_EQ(c.dpstage[s], dropless ? RMISS : r.drop) << s + 1;
      EXPECT_EQ(c.frcap[s], fractionless ? RMISS : ordinary.frcap[s]) << s + 1;
    }
    EXPECT_EQ(lines(history), r.lines);
  }
}

TEST(VendorComponentIndex, PackingIndexTable) {
  struct Case {
    std::int64_t type, size, mat;
    int index;  // -1: not supported
  };
  const Case cases[] = {
      {28, 210, 2, 36},  {28, 218, 2, 40},  {28, 999, 2, 35},  {38, 215, 2, 94},  {38, 235, 2, 102}, {38, 999, 2, 99},
      {504, 612, 1, 15}, {504, 614, 1, 17}, {504, 624, 1, 34}, {504, 652, 2, 0},  {504, 624, 2, 14}, {517, 999, 2, 2},
      {501, 613, 2, 8},  {509, 0, 2, 21},   {510, 0, 1, 21},   {511, 0, 2, 22},   {901, 0, 2, 48},   {902, 999, 1, 69},
      {902, 634, 2, 41}, {902, 647, 2, 74}, {902, 999, 2, 47}, {906, 616, 2, 28}, {906, 614, 2, 43}, {907, 648, 2, 97},
      {907, 999, 2, 30}, {909, 0, 2, 80},   {910, 0, 2, 93},   {29, 210, 2, -1},  {512, 614, 2, -1}, {908, 0, 2, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " " << c.size << " " << c.mat);
    const auto index = kolm::packing::vendor_packing_index(c.type, c.size, c.mat);
    if (c.index < 0) {
      EXPECT_FALSE(index.has_value());
    } else {
      ASSERT_TRUE(index.has_value());
      EXPECT_EQ(*index, c.index);
    }
  }
}

TEST(VendorComponentIndex, NothingRegisteredGivesNotInstalled) {
  double d = 1.5, f = 4.0, a = 0, b = 0, dp = 0, h = 2.0, hl = 0;
  std::int64_t s = 0;
  callSulzerDll(2, 504, 614, 2, &d, 1.0, 3.0, 5.0, 3.2, 800.0, 1e-5, 3e-4, 0.02, &f, &a, &b, &dp, &h, &hl, &s);
  EXPECT_EQ(s, -1000);
  EXPECT_EQ(f, 4.0);
  EXPECT_EQ(dp, RMISS);
  EXPECT_EQ(hl, RMISS);
  // Nothing answered: a missing operating value leaves the diameter and fraction as given.
  for (const std::int64_t mode : {1, 2}) {
    d = 1.5;
    f = mode == 1 ? 0.7 : 4.0;
    callSulzerDll(mode, 504, 614, 2, &d, 1.0, 3.0, RMISS, 3.2, 800.0, 1e-5, 3e-4, 0.02, &f, &a, &b, &dp, &h, &hl, &s);
    EXPECT_EQ(s, -1000);
    EXPECT_EQ(d, 1.5);
    EXPECT_EQ(f, mode == 1 ? 0.7 : 4.0);
  }
  // The cell the mode does not read (the diameter a sizing seeks, the fraction a rating forms) at a
  // value its class refuses comes back as the missing one, named by its line, in both forms of the
  // client (it came back as given, a fraction of -1, and later as 1e35 without a line).
  const double inf = std::numeric_limits<double>::infinity();
  for (const std::int64_t mode : {1, 2}) {
    for (const double x : {-1.0, -1e-300, -inf, kNaN, 5e32, -1e35}) {
      for (const bool by_reference : {false, true}) {
        SCOPED_TRACE(testing::Message() << "mode " << mode << " at " << x << (by_reference ? ", by reference" : ""));
        d = mode == 1 ? x : 1.5;
        f = mode == 1 ? 0.7 : x;
        kolm::testing::HistoryCapture history;
        if (by_reference) {
          const double foam = 1.0, wv = 3.0, wl = 5.0, rhov = 3.2, rhol = 800.0, visv = 1e-5, visl = 3e-4, sigma = 0.02;
          const std::int64_t type = 504, size = 614, mat = 2;
          CALLSULZERDLL_F(&mode, &type, &size, &mat, &d, &foam, &wv, &wl, &rhov, &rhol, &visv, &visl, &sigma, &f, &a, &b,
                          &dp, &h, &hl, &s);
        } else {
          callSulzerDll(mode, 504, 614, 2, &d, 1.0, 3.0, 5.0, 3.2, 800.0, 1e-5, 3e-4, 0.02, &f, &a, &b, &dp, &h, &hl, &s);
        }
        EXPECT_EQ(s, -1000);
        EXPECT_EQ(mode == 1 ? d : f, RMISS);
        EXPECT_EQ(mode == 1 ? f : d, mode == 1 ? 0.7 : 1.5);
        ASSERT_EQ(history.lines().size(), 1u);
        const std::string entry = by_reference ? "CALLSULZERDLL_F" : "callSulzerDll";
        const std::string line = " " + entry + ": " + (mode == 1 ? "DSEG" : "FFSEG") + " OUT OF RANGE";
        EXPECT_EQ(history.lines()[0].text.rfind(line, 0), 0u);
      }
    }
  }
}

}  // namespace
