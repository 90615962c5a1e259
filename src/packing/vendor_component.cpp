// Client of the outside packing-vendor hydraulic component: puts the packing and the operating
// values, rates at a diameter or searches the diameter at a target fractional capacity, checks
// and returns the results with a status.
#include "packing/vendor_component.h"
#include "packing/structured_packing.h"

#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>

#include "channel/entry_intake.h"
#include "kolm/packing_models.h"
#include "numeric/no_value.h"
#include "packing/segment_routines.h"
#include "numeric/host_values.h"
#include "platform/boundary.h"
#include "platform/packing_component.h"
#include "platform/float_modes.h"

namespace kolm::packing {

using numeric::RMISS;

namespace {

constexpr const char* kProgId = "HydraulicDLL.PackingHydraulic";
constexpr const char* kClassId = "{2484B18F-F193-46D4-A1FF-530453ABF3F8}";

struct SizeIndex {
  std::int64_t size;
  std::int32_t index;
};

template <std::size_t N>
std::int32_t by_size(const SizeIndex (&rows)[N], std::int64_t size, std::int32_t other) {
  for (const SizeIndex& r : rows)
    if (r.size == size) return r.index;
  return other;
}

constexpr SizeIndex kType28[] = {{210, 36}, {226, 37}, {215, 38}, {229, 39}, {218, 40}};
constexpr SizeIndex kType38[] = {{215, 94}, {210, 95}, {226, 96}, {218, 100}, {225, 101}, {235, 102}};
constexpr SizeIndex kSheetPlastic[] = {{612, 15}, {613, 16}, {614, 17}};
constexpr SizeIndex kSheetMetal[] = {{652, 0},  {653, 1},  {612, 3},  {619, 4},  {628, 5},  {606, 6},  {605, 7},
                                     {613, 8},  {614, 9},  {615, 10}, {616, 11}, {617, 12}, {618, 13}, {624, 14}};
constexpr SizeIndex kType902[] = {{634, 41}, {636, 42}, {635, 45}, {639, 60}, {647, 74}};
constexpr SizeIndex kType906[] = {{616, 28}};
constexpr SizeIndex kType907[] = {{652, 18}, {653, 29}, {654, 67}, {648, 97}};

// A value the component reads without a value: missing (1e35 or more) or not a number.
using numeric::missing;

// The operating values of one call; one without a value (missing) is put to the component as the
// missing marker.
struct Traffic {
  double foam, wv, wl, rhov, rhol, visv, visl, sigma;
  bool any_missing() const {
    return numeric::any_missing(foam, wv, wl, rhov, rhol, visv, visl, sigma);
  }
};

// Whether what the component gives is formed from a value the call lacks: it forms every result it
// gives from each operating value and from the diameter put to it (in sizing, from the target the
// diameter is sought for).
bool formed_from_missing(const Traffic& t, double diameter_or_target) {
  return t.any_missing() || missing(diameter_or_target);
}

constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

// The catalogue codes of the packing the component is asked about.
struct ComponentPacking {
  std::int64_t type, size, material;
};

// The host's cells of one call: the diameter, the fraction of capacity, the two
// auxiliary results, the drop, the segment height, the holdup and the status; and, where the
// exported entry names the status, why the component gave nothing (its -1000, a rating's -111,
// which the sum of the checks' statuses is too), as the entry's line says it.
struct ComponentCells {
  double *DSEG;
  double *FFSEG;
  double *AUXRES1;
  double *AUXRES2;
  double *DPSEG;
  const double *HSEG;
  double *HLSEG;
  std::int64_t *IVSTAT;
  std::string_view *failure = nullptr;
  void fail(std::string_view why) const noexcept {
    if (failure != nullptr) *failure = why;
  }
};

// A value as it is put to the component, in its unit: one without a value as the missing marker,
// never a value that is not a number.
double put_value(double x, double unit = 1.0) { return missing(x) ? RMISS : x * unit; }

// Puts the packing index and the operating values, converted to the component's units.
void put_operating_values(platform::PackingComponent& c, std::int32_t index, const Traffic& t) {
  c.put_packing_index(index);
  c.put_foaming_factor(put_value(t.foam));
  c.put_vapour_flow(put_value(t.wv, 3600.0));
  c.put_liquid_flow(put_value(t.wl, 3600.0));
  c.put_vapour_density(put_value(t.rhov));
  c.put_liquid_density(put_value(t.rhol));
  c.put_vapour_viscosity(put_value(t.visv, 1000.0));
  c.put_liquid_viscosity(put_value(t.visl, 1000.0));
  c.put_surface_tension(put_value(t.sigma, 1000.0));
}

// Outside [lo, hi] or not a number: the component's check of a result.
bool outside(double v, double lo, double hi) { return !(v >= lo && v <= hi); }

// The drop over the segment from the component's drop per metre (mbar/m), formed from the segment
// height: no value without one.
double segment_drop(double per_metre, double height) { return missing(height) ? kNoValue : per_metre * 100.0 * height; }

// Rating at *DSEG; status -111 when the component fails to calculate or to hand over a result.
// A result without a value (formed from a value the call lacks) fails the component's check as a
// result that is not a number does: its status, and the further results cleared.
void rate(platform::PackingComponent &c, const Traffic &t, const ComponentCells &cells) {
  double *DSEG = cells.DSEG, *FFSEG = cells.FFSEG, *AUXRES1 = cells.AUXRES1,
         *AUXRES2 = cells.AUXRES2, *DPSEG = cells.DPSEG, *HLSEG = cells.HLSEG;
  const double *HSEG = cells.HSEG;
  std::int64_t *IVSTAT = cells.IVSTAT;
  double frac = 0.0, aux1 = 0.0, aux2 = 0.0, per_metre = 0.0, hl = 0.0;
  try {
    c.put_diameter(put_value(*DSEG));
    c.calculate();
    frac = c.get_capacity() * 0.01;
    aux1 = c.get_result1();
    aux2 = c.get_result2();
    per_metre = c.get_pressure_drop();
    hl = c.get_holdup();
    c.get_text();  // read and discarded
  } catch (...) {
    *IVSTAT = -111;
    cells.fail("NOT RATED, THE COMPONENT GAVE NO RESULT");
    return;
  }
  if (formed_from_missing(t, *DSEG)) [[unlikely]]
    frac = aux1 = aux2 = per_metre = hl = kNoValue;
  double dp = segment_drop(per_metre, *HSEG);
  std::int64_t status = 0;
  if (outside(frac, 0.0, 10.0)) {
    status = -1;
    frac = RMISS;
  }
  if (outside(dp, 0.0, 1e10)) {
    status -= 10;
    dp = RMISS;
  }
  if (outside(hl, 0.0, 1.0)) {
    status -= 100;
    hl = RMISS;
  }
  *FFSEG = frac;
  *DPSEG = dp;
  *HLSEG = hl;
  *AUXRES1 = status < 0 ? RMISS : aux1;
  *AUXRES2 = status < 0 ? RMISS : aux2;
  *IVSTAT = status;
}

// The start of the sizing search: the structured-packing family model sized for the target.
struct SizingStart {
  double diameter = RMISS;
  double pressure_drop = RMISS;
  bool held = false;  // the family model holds the packing: its diameter is formed from the traffic
};

SizingStart family_model_start(std::int64_t IPTYPE, std::int64_t IPSIZE, std::int64_t IPMAT, const Traffic& t,
                               double target, const double* HSEG, double* AUXRES1, double* HLSEG,
                               std::int64_t* IVSTAT) {
  // The family model sized for the target fraction; the sheet thickness is left to its default. A
  // value without one is no value in the model (what it forms from it has none).
  SizingStart start;
  const auto in = [](double x) { return missing(x) ? kNoValue : x; };
  const SegmentStream<double> stream{RMISS,     in(t.wl),   in(t.wv),    RMISS, RMISS, in(t.rhol), in(t.rhov),
                                     in(t.visl), in(t.visv), in(t.sigma), RMISS, RMISS, in(t.foam)};
  PackingData packing;
  packing.type = IPTYPE;
  packing.size = IPSIZE;
  packing.material = IPMAT;
  SegmentResult<double> r;
  r.diameter = 0.0;
  r.frac = in(target);
  r.flood_code = 0;
  FamilyLoads<double> loads;
  double sheet = RMISS, height = *HSEG;
  family_model_segment<double>(1, stream, packing, sheet, height, r, loads);
  std::int64_t family = 0, row = 0;
  bool random = false;
  start.held = spfam_family(IPTYPE, IPSIZE, IPMAT, family) && spfam_row(family, row, random);
  start.diameter = r.diameter;
  start.pressure_drop = r.dp;
  *HLSEG = r.holdup;
  *AUXRES1 = loads.vapour;
  *IVSTAT = r.flood_code;
  return start;
}

// Sizing: secant-like search of the diameter at which the fractional capacity meets the target
// *FFSEG within 1e-5; status -11 (diameter the kept one, pressure drop the start's) when the
// component fails, returns a result that is not a number, or the search does not converge within
// 1002 diameters. The diameter kept is the family model's start, or a diameter the component has
// evaluated; a search that fails before the component gives it a number at any diameter from the
// library's start of 1 m has kept none: the diameter is missing. A capacity or drop formed from a
// value the call lacks (an operating value, the target, or a start formed from one) is not a
// number: the search fails at once.
void size(platform::PackingComponent &c, const ComponentPacking &packing,
          const Traffic &t, const ComponentCells &cells) {
  const std::int64_t IPTYPE = packing.type, IPSIZE = packing.size,
                     IPMAT = packing.material;
  double *DSEG = cells.DSEG, *FFSEG = cells.FFSEG, *AUXRES1 = cells.AUXRES1,
         *AUXRES2 = cells.AUXRES2, *DPSEG = cells.DPSEG, *HLSEG = cells.HLSEG;
  const double *HSEG = cells.HSEG;
  std::int64_t *IVSTAT = cells.IVSTAT;
  const SizingStart start = family_model_start(IPTYPE, IPSIZE, IPMAT, t, *FFSEG, HSEG, AUXRES1, HLSEG, IVSTAT);
  const bool none = formed_from_missing(t, *FFSEG);
  // A start that is not a positive finite diameter (the family model does not hold every packing
  // the component does, nor gives a diameter to every traffic) becomes 1 m, which the search keeps
  // only once the component has evaluated it; one the family model forms from a value the call
  // lacks has none, whether it comes out without a value or without a diameter (a vapour density
  // that compares as 1e35 lies above the liquid's).
  bool kept = start.diameter > 0.0 && std::isfinite(start.diameter) && start.diameter < RMISS;
  double P = kept                                               ? start.diameter
             : std::isnan(start.diameter) || (none && start.held) ? kNoValue
                                                                  : 1.0;
  try {
    const auto evaluate = [&c, none](double d, double& capacity, double& drop) {
      c.put_diameter(put_value(d));
      c.calculate();
      capacity = c.get_capacity();
      drop = c.get_pressure_drop();
      if (none || missing(d)) [[unlikely]]
        capacity = drop = kNoValue;
      return !std::isnan(capacity) && !std::isnan(drop);
    };
    double c0 = 0.0, p0 = 0.0;
    if (evaluate(P, c0, p0)) {
      kept = true;
      double a = c0 * 0.01;
      double d = a * P / *FFSEG;
      for (int k = 0;; ++k) {
        double cap = 0.0, drop = 0.0;
        if (!evaluate(d, cap, drop)) break;
        const double q = cap * 0.01;
        const double target = *FFSEG;
        if (std::fabs(q - target) <= 1e-5) {
          const double aux1 = c.get_result1(), aux2 = c.get_result2(), hl = c.get_holdup();
          *DSEG = d;
          *FFSEG = q;
          *AUXRES1 = aux1;
          *AUXRES2 = aux2;
          *DPSEG = segment_drop(drop, *HSEG);
          *HLSEG = hl;
          *IVSTAT = 0;
          return;
        }
        if (k > 1000) break;
        if ((a < target && target < q) || (q < target && target < a)) {
          // The target lies between the kept point and this one: bisect, keeping the closer point.
          const double m = (d + P) / 2.0;
          if (std::fabs(a - target) > std::fabs(q - target)) {
            P = d;
            a = q;
          }
          d = m;
        } else if (a > target && q > target) {
          a = a < q ? a : q;
          P = P > d ? P : d;
          d = a / target * P;
        } else {
          a = a > q ? a : q;
          P = P < d ? P : d;
          d = a / target * P;
        }
      }
    }
  } catch (...) {
    // A failing operation ends the search like a result that is not a number.
  }
  *DSEG = kept ? P : RMISS;
  *DPSEG = start.pressure_drop;
  *IVSTAT = -11;
}

}  // namespace

std::optional<std::int32_t> vendor_packing_index(std::int64_t IPTYPE, std::int64_t IPSIZE, std::int64_t IPMAT) {
  if (IPTYPE == 28) return by_size(kType28, IPSIZE, 35);
  if (IPTYPE == 38) return by_size(kType38, IPSIZE, 99);
  if ((IPTYPE >= 501 && IPTYPE <= 508) || (IPTYPE >= 513 && IPTYPE <= 517))
    return IPMAT == 1 ? by_size(kSheetPlastic, IPSIZE, 34) : by_size(kSheetMetal, IPSIZE, 2);
  switch (IPTYPE) {
    case 509:
    case 510: return 21;
    case 511: return 22;
    case 901: return 48;
    case 902: return IPMAT == 1 ? 69 : by_size(kType902, IPSIZE, 47);
    case 906: return by_size(kType906, IPSIZE, 43);
    case 907: return by_size(kType907, IPSIZE, 30);
    case 909: return 80;
    case 910: return 93;
    default: return std::nullopt;
  }
}

namespace {

void call_component(std::int64_t MODE, const ComponentPacking &packing,
                    const Traffic &t, const ComponentCells &cells) {
  double *AUXRES1 = cells.AUXRES1, *AUXRES2 = cells.AUXRES2,
         *DPSEG = cells.DPSEG, *HLSEG = cells.HLSEG;
  std::int64_t *IVSTAT = cells.IVSTAT;
  *AUXRES1 = RMISS;
  *AUXRES2 = RMISS;
  *DPSEG = RMISS;
  *HLSEG = RMISS;
  *IVSTAT = -1000;
  // The instance is released when it goes out of scope, on every path below.
  platform::PackingComponent component(kProgId, kClassId);
  if (!component) return cells.fail("NO COMPONENT CREATED");
  const std::optional<std::int32_t> index =
      vendor_packing_index(packing.type, packing.size, packing.material);
  if (!index) return cells.fail("IPTYPE OUT OF RANGE");
  try {
    put_operating_values(component, *index, t);
  } catch (...) {
    // the component does not take the packing: as if not installed
    return cells.fail("THE COMPONENT DOES NOT TAKE THE PACKING");
  }
  if (MODE == 1) {
    size(component, packing, t, cells);
  } else {
    rate(component, t, cells);
  }
}

// One call of the component behind the boundary guard (an exception: status -1000).
void component_segment(std::int64_t mode, const ComponentPacking& packing, const Traffic& traffic,
                       const ComponentCells& cells) {
  platform::at_boundary([&] { call_component(mode, packing, traffic, cells); },
                        [&cells]() noexcept {
                          *cells.IVSTAT = -1000;
                          cells.fail("THE COMPONENT GAVE NO RESULT");
                        });
}

}  // namespace

void vendor_component_segment(std::int64_t mode, const SegmentStream<double>& stream, const PackingData& packing,
                              double height, SegmentResult<double>& result, std::int64_t& status) {
  const SegmentStream<double>& s = stream;
  const Traffic t{s.foam, s.wv, s.wl, s.rhov, s.rhol, s.visv, s.visl, s.sigma};
  const bool none = formed_from_missing(t, mode == 1 ? result.frac : result.diameter);
  double aux1 = RMISS, aux2 = RMISS;
  component_segment(mode, {packing.type, packing.size, packing.material}, t,
                    {&result.diameter, &result.frac, &aux1, &aux2, &result.dp, &height, &result.holdup, &status});
  if (status == -1000) return;
  // The engine's codes tell the component's own failures: a result without a value for want of a
  // value the segment lacks is missing, and the line of that input says why. Without the traffic,
  // the diameter or the target, every result is formed from it (a sizing keeps no diameter); without
  // the height, only the drop, whose check (-10) a rating reports.
  if (none) [[unlikely]] {
    (mode == 1 ? result.diameter : result.frac) = RMISS;
    result.dp = RMISS;
    result.holdup = RMISS;
    status = 0;
  } else if (mode != 1 && missing(height) && status <= -10) [[unlikely]] {
    status += 10;
  }
}


}  // namespace kolm::packing

namespace {

// The exported client over the host's cells, its inputs taken through the intake of the entry the
// host called (channel/entry_intake.h): a value the intake refuses is the input missing, exactly,
// with its line. The operating values are then taken in (numeric/host_values.h) and handed to the
// component as they are, a missing one as the marker; its results are handed back. None of the
// values has a default and the component forms every result it gives from all of them and from the
// diameter given (rating) or fraction sought (sizing): what it gives has no value where one is
// missing, and so fails the component's checks. A rating hands back the statuses of the results it
// left without a value (-1 the fraction, -10 the drop, -100 the holdup, the further results
// cleared); a sizing fails its search (-11). The segment height is not the component's: it forms
// the drop alone. Where the component gives nothing (none registered, a pack type it does not
// hold, a rating it fails to calculate) the diameter and the fraction are handed back as the host
// gave them, a refused one as a missing one. The refusal is of the value the host handed in, so
// its line is the intake's, written whether the mode reads the cell (the diameter a rating puts,
// the fraction a sizing seeks) or not (the diameter a sizing finds, the fraction a rating forms),
// and whether or not the component then writes its result there.

// The line of each input the call reads that the host left missing (1e35 or more): none of them has
// a default, and every result formed from it is missing (" callSulzerDll: RHOV MISSING"), as the
// intake's line names one refused.
struct ReadInput {
  const char* name;
  double host;  // as the host handed it
};
template <kolm::channel::EntryName Entry>
[[gnu::cold, gnu::noinline]] void name_missing_inputs(std::initializer_list<ReadInput> read) {
  for (const ReadInput& x : read)
    if (x.host >= kolm::numeric::RMISS) [[unlikely]]
      kolm::platform::write_entry_line(Entry.view(), std::string(x.name) + " MISSING");
}
// The same, where one comparison of the largest cell (a cell not a number is never it) finds that
// some cell was left missing: the common call builds no list.
template <kolm::channel::EntryName Entry, class... Read>
KOLM_INLINE void name_missing_inputs(Read... read) {
  double largest = -std::numeric_limits<double>::infinity();
  ((largest = read.host > largest ? read.host : largest), ...);
  if (largest >= kolm::numeric::RMISS) [[unlikely]]
    name_missing_inputs<Entry>({read...});
}

// The line of a status below 0 that leaves results missing, after the lines of the inputs
// refused. Where the registered component gave nothing, whatever the inputs, why: a pack type it
// holds no index for (" callSulzerDll: IPTYPE OUT OF RANGE, IVSTAT -1000", a code outside its rows),
// no instance created, the packing or operating values not taken, or a rating's calculation or
// result failing (" ... NOT RATED, THE COMPONENT GAVE NO RESULT, IVSTAT -111"). Else where every
// input the call reads has a value (a status formed from one without is that input's, whose line
// names it): a rating names the results whose check failed and the status (" callSulzerDll: FFSEG
// WITHOUT A VALUE, IVSTAT -1", the further results cleared with them; a drop without a height is
// the height's), a sizing its search (-11, the diameter the one it kept), with the fraction of 0 it
// was sent to find a diameter for.
template <kolm::channel::EntryName Entry>
[[gnu::cold, gnu::noinline]] void name_status(kolm::channel::Intake<Entry>& in, int64_t mode, int64_t status,
                                              std::string_view failure, const kolm::packing::Traffic& t,
                                              double given, double height) {
  in.write();
  const std::string code = "IVSTAT " + std::to_string(status);
  if (!failure.empty()) {
    kolm::platform::write_entry_line(Entry.view(), std::string(failure) + ", " + code);
    return;
  }
  if (kolm::packing::formed_from_missing(t, given)) return;
  if (mode == 1) {
    kolm::platform::write_entry_line(Entry.view(), given == 0.0 ? "DIAMETER SEARCH FAILED, FFSEG 0, " + code
                                                                : "DIAMETER SEARCH FAILED, " + code);
    return;
  }
  // (-1, -10 and -100 summed: the fraction, the drop and the holdup outside their ranges)
  const int64_t failed = -status;
  const char* names[3];
  int n = 0;
  if (failed % 10 == 1) names[n++] = "FFSEG";
  if (failed / 10 % 10 == 1 && !kolm::numeric::missing(height)) names[n++] = "DPSEG";
  if (failed / 100 % 10 == 1) names[n++] = "HLSEG";
  std::string results;
  for (int k = 0; k < n; ++k) results += std::string(k == 0 ? "" : (k + 1 == n ? " AND " : ", ")) + names[k];
  if (n > 0) kolm::platform::name_result_left_missing(Entry.view(), results, kolm::numeric::RMISS, code);
}

template <kolm::channel::EntryName Entry>
void vendor_component_entry(int64_t MODE, int64_t IPTYPE, int64_t IPSIZE, int64_t IPMAT, double* DSEG, double FOAM,
                            double WV, double WL, double RHOV, double RHOL, double VISV, double VISL, double SIGMA,
                            double* FFSEG, double* AUXRES1, double* AUXRES2, double* DPSEG, double* HSEG,
                            double* HLSEG, int64_t* IVSTAT) {
  using kolm::numeric::HostCells;
  using kolm::numeric::take_in;
  kolm::channel::Intake<Entry> in;
  const int64_t mode = in.template integer<"MODE">(MODE);
  const kolm::packing::ComponentPacking packing{in.template integer<"IPTYPE">(IPTYPE),
                                                in.template integer<"IPSIZE">(IPSIZE),
                                                in.template integer<"IPMAT">(IPMAT)};
  // (the diameter is read where the mode rates, the fraction where it sizes)
  const double d_given = in.template value<"DSEG">(*DSEG);
  const kolm::packing::Traffic t{
      in.template real<"FOAM">(FOAM), in.template real<"WV">(WV),     in.template real<"WL">(WL),
      in.template real<"RHOV">(RHOV), in.template real<"RHOL">(RHOL), in.template real<"VISV">(VISV),
      in.template real<"VISL">(VISL), in.template real<"SIGMA">(SIGMA)};
  const double f_given = in.template value<"FFSEG">(*FFSEG);
  const double h_given = in.template value<"HSEG">(*HSEG);
  name_missing_inputs<Entry>(ReadInput{mode == 1 ? "FFSEG" : "DSEG", mode == 1 ? *FFSEG : *DSEG},
                             ReadInput{"FOAM", FOAM}, ReadInput{"WV", WV}, ReadInput{"WL", WL},
                             ReadInput{"RHOV", RHOV}, ReadInput{"RHOL", RHOL}, ReadInput{"VISV", VISV},
                             ReadInput{"VISL", VISL}, ReadInput{"SIGMA", SIGMA}, ReadInput{"HSEG", *HSEG});
  if (!kolm::platform::any_packing_component()) {
    // None registered (a host without the component): nothing is calculated, as where the
    // component cannot be created; the cells are written in the order the full path writes them.
    using kolm::numeric::hand_back;
    using kolm::numeric::RMISS;
    const double d = hand_back(take_in(d_given)), f = hand_back(take_in(f_given)), h = hand_back(take_in(h_given));
    *IVSTAT = -1000;
    *HLSEG = RMISS;
    *HSEG = h;
    *DPSEG = RMISS;
    *AUXRES2 = RMISS;
    *AUXRES1 = RMISS;
    *FFSEG = f;
    *DSEG = d;
    return;
  }
  HostCells<1> d(DSEG, &d_given), f(FFSEG, &f_given), aux1(AUXRES1), aux2(AUXRES2), dp(DPSEG), h(HSEG, &h_given),
      hl(HLSEG);
  std::string_view failure;
  kolm::packing::component_segment(
      mode, packing, t,
      {d.data(), f.data(), aux1.data(), aux2.data(), dp.data(), h.data(), hl.data(), IVSTAT, &failure});
  if (*IVSTAT < 0) [[unlikely]]
    name_status<Entry>(in, mode, *IVSTAT, failure, t, mode == 1 ? f_given : d_given, h_given);
}

}  // namespace

void callSulzerDll(int64_t MODE, int64_t IPTYPE, int64_t IPSIZE, int64_t IPMAT, double* DSEG, double FOAM, double WV,
                   double WL, double RHOV, double RHOL, double VISV, double VISL, double SIGMA, double* FFSEG,
                   double* AUXRES1, double* AUXRES2, double* DPSEG, double* HSEG, double* HLSEG, int64_t* IVSTAT) {
  const kolm::platform::LibraryFloatModes float_modes;
  if (KOLM_NULL_ARGUMENT(DSEG, FFSEG, AUXRES1, AUXRES2, DPSEG, HSEG, HLSEG, IVSTAT)) return;
  vendor_component_entry<"callSulzerDll">(MODE, IPTYPE, IPSIZE, IPMAT, DSEG, FOAM, WV, WL, RHOV, RHOL, VISV, VISL,
                                          SIGMA, FFSEG, AUXRES1, AUXRES2, DPSEG, HSEG, HLSEG, IVSTAT);
}

void CALLSULZERDLL_F(const int64_t* MODE, const int64_t* IPTYPE, const int64_t* IPSIZE, const int64_t* IPMAT,
                     double* DSEG, const double* FOAM, const double* WV, const double* WL, const double* RHOV,
                     const double* RHOL, const double* VISV, const double* VISL, const double* SIGMA, double* FFSEG,
                     double* AUXRES1, double* AUXRES2, double* DPSEG, double* HSEG, double* HLSEG, int64_t* IVSTAT) {
  const kolm::platform::LibraryFloatModes float_modes;
  if (KOLM_NULL_ARGUMENT(MODE, IPTYPE, IPSIZE, IPMAT, DSEG, FOAM, WV, WL, RHOV, RHOL, VISV, VISL, SIGMA, FFSEG, AUXRES1,
                         AUXRES2, DPSEG, HSEG, HLSEG, IVSTAT))
    return;
  vendor_component_entry<"CALLSULZERDLL_F">(*MODE, *IPTYPE, *IPSIZE, *IPMAT, DSEG, *FOAM, *WV, *WL, *RHOV, *RHOL, *VISV,
                                            *VISL, *SIGMA, FFSEG, AUXRES1, AUXRES2, DPSEG, HSEG, HLSEG, IVSTAT);
}
