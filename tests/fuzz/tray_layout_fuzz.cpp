// Fuzz target: the tray layout services of the detailed tray model, called with hostile values
// (NaN, infinities, the missing markers, extreme integers and pass counts). Every record is a
// heap block of exactly its number of cells; the unused third record of the balance and the
// geometry comes as null or as one cell.
//
// Seeded calls: a usable call of each service with one to three of its cells replaced by the
// values that once came back as NaN, negative counts or lengths, a silent one-pass layout or every
// output missing where the layout gives the value a meaning (zero, negative, not a number,
// infinite, a fraction of a millimetre, the liquid density of the seeded traffic, 0 or 7 passes;
// a least downcomer area fraction that leaves no active area with a vapour of 1e20 kg/m3).
// Whatever the inputs, a service hands back finite numbers only (the missing markers among them),
// no negative count and no negative length, and the default layout a diameter above zero or
// missing: anything else stops the target.
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>

#include "fuzz_support.h"
#include "kolm/tray_layout.h"

namespace {

using kolm::fuzz::Input;
constexpr double kMissing = 1e35;
constexpr std::int64_t kMissingCode = 99999999;

struct Ctx {
  template <class T>
  T* object(Input&, kolm::fuzz::CallState&) {
    static_assert(sizeof(T) == 0, "the tray layout target has no object of this type");
    return nullptr;
  }
};

// ---- seeded calls ------------------------------------------------------------------------------

const double kHostileReals[] = {std::numeric_limits<double>::quiet_NaN(),
                                std::numeric_limits<double>::infinity(),
                                -std::numeric_limits<double>::infinity(),
                                0.0,
                                -0.0,
                                -1.5,
                                -10.0,
                                1.5,
                                1e-6,
                                1e-4,
                                0.6,
                                700.0,
                                1e10,
                                1e20,
                                kMissing};
const std::int64_t kHostileCodes[] = {0, 7, -1, 5, -10, kMissingCode};

// One to three cells, reals or codes, replaced by a hostile value (now and then any value).
void plant(Input& in, std::span<double> reals, std::span<std::int64_t> codes) {
  const std::size_t k = 1 + in.below(3);
  for (std::size_t i = 0; i < k; ++i) {
    const bool code = !codes.empty() && (in.byte() & 1) != 0;
    const bool any = in.byte() % 4 == 0;
    if (code) {
      codes[in.below(codes.size())] = any ? in.integer() : kHostileCodes[in.below(std::size(kHostileCodes))];
    } else {
      reals[in.below(reals.size())] = any ? in.real() : kHostileReals[in.below(std::size(kHostileReals))];
    }
  }
}

// What a service hands back: finite numbers (the markers are numbers), counts not below zero.
void numbers_only(std::span<const double> reals, std::span<const std::int64_t> counts = {}) {
  for (double x : reals)
    if (std::isnan(x) || std::isinf(x)) __builtin_trap();
  for (std::int64_t n : counts)
    if (n < 0) __builtin_trap();
}
// Lengths, areas, loads and fractions: numbers at least zero.
void lengths_only(std::span<const double> reals) {
  numbers_only(reals);
  for (double x : reals)
    if (x < 0.0) __builtin_trap();
}

// A sieve tray of a typical hydrocarbon stage, its diameter and passes sized or (half the time)
// given.
void seeded_default(Ctx&, Input& in) {
  double flows[4] = {10.0, 8.0, 700.0, 3.0};  // liquid and vapour mass flows, densities
  std::int64_t in_i[19];
  double in_r[25];
  std::fill(std::begin(in_i), std::end(in_i), kMissingCode);
  std::fill(std::begin(in_r), std::end(in_r), kMissing);
  if (in.byte() & 1) {
    in_r[0] = 1.5;
    in_i[1] = 2;
  }
  in_i[0] = static_cast<std::int64_t>(1 + in.below(5));
  double reals[29];
  std::copy(std::begin(flows), std::end(flows), reals);
  std::copy(std::begin(in_r), std::end(in_r), reals + 4);
  plant(in, reals, in_i);
  std::copy(reals + 4, reals + 29, in_r);
  const std::int64_t mode = 1;
  std::int64_t out_i[20];
  double out_r[30];
  KOLM_ENGCTL ctl{};
  QVKOLM_TOD_DEFAULT(&mode, &reals[0], &reals[1], &reals[2], &reals[3], in_i, in_r, out_i, out_r, &ctl);
  numbers_only(out_r, std::span<const std::int64_t>(out_i + 10, 2));
  numbers_only({}, std::span<const std::int64_t>(out_i + 15, 1));
  for (int k : {KOLM_TODDEFOUT_R_DIAMETER, KOLM_TODDEFOUT_R_TRAY_SPACING, KOLM_TODDEFOUT_R_WEIR_HEIGHT,
                KOLM_TODDEFOUT_R_HOLE_DIAMETER, KOLM_TODDEFOUT_R_DECK_THICKNESS, KOLM_TODDEFOUT_R_CLEARANCE,
                KOLM_TODDEFOUT_R_SIDE_DOWNCOMER_WIDTH, KOLM_TODDEFOUT_R_CENTER_DOWNCOMER_WIDTH,
                KOLM_TODDEFOUT_R_OFF_CENTER_DOWNCOMER_WIDTH, KOLM_TODDEFOUT_R_OFF_CENTER_DOWNCOMER_POSITION,
                KOLM_TODDEFOUT_R_VALVE_LEG_HEIGHT, KOLM_TODDEFOUT_R_VALVE_THICKNESS,
                KOLM_TODDEFOUT_R_BUBBLE_CAP_DIAMETER, KOLM_TODDEFOUT_R_SUGGESTED_DIAMETER,
                KOLM_TODDEFOUT_R_DOWNCOMER_AREA_PER_PASS})
    if (out_r[k] < 0.0) __builtin_trap();
  // A diameter above zero or missing: never one of 0 or -0.
  if (!(out_r[KOLM_TODDEFOUT_R_DIAMETER] > 0.0)) __builtin_trap();
}

// A 3-pass layout on 2 m: sized from the design velocity, or from given side widths.
void seeded_balance(Ctx&, Input& in) {
  std::int64_t in_i[7] = {3, 0, 0, 1, 1, 2, 1};
  double in_r[16] = {2.0, 0.6096, 0.25, 0.25, 0.0, 0.0, 0.0, 0.0, 0.0, 10.0, kMissing, 700.0, 3.0, 1.0, 0.1, kMissing};
  if (in.byte() & 1) in_i[1] = 1, in_i[3] = 0;
  plant(in, in_r, in_i);
  double out[20];
  KOLM_ENGCTL ctl{};
  QVKOLM_TOD_DCBALANCE(in_i, in_r, nullptr, out, &ctl);
  lengths_only(out);
}

// A 4-pass layout on 3 m, its weirs picket fences.
void seeded_geometry(Ctx&, Input& in) {
  std::int64_t in_i[3] = {4, 1, 0};
  double in_r[13] = {3.0, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.7, 10.0, kMissing, 700.0, kMissing, 0.0012419404};
  plant(in, in_r, in_i);
  double out[21];
  KOLM_ENGCTL ctl{};
  QVKOLM_TOD_GEOMETRY(in_i, in_r, nullptr, out, &ctl);
  lengths_only(out);
}

// Valves from 75 per m2 on 1 m, or the density from 10 valves.
void seeded_counts(Ctx&, Input& in) {
  std::int64_t codes[2] = {1, kMissingCode};  // mode, count
  if (in.byte() & 1) codes[0] = 0, codes[1] = 10;
  double reals[3] = {75.0, 1.0, 0.2};  // density, diameter, non-active fraction
  plant(in, reals, codes);
  QVKOLM_TOD_VALVESNCAPS(&codes[0], &codes[1], &reals[0], &reals[1], &reals[2]);
  numbers_only(std::span<const double>(reals, 1), std::span<const std::int64_t>(codes + 1, 1));
  if (reals[0] < 0.0) __builtin_trap();
}

// Weirs of a 3-pass layout on 2 m from the widths and the off-centre position.
void seeded_widths(Ctx&, Input& in) {
  std::int64_t passes[1] = {3};
  double c[9] = {2.0, 0.2, kMissing, 0.3, kMissing, kMissing, kMissing, kMissing, 0.5};
  plant(in, c, passes);
  QVKOLM_TOD_WRLNGTHSNDCWIDTHS(c[0], passes[0], &c[1], &c[2], &c[3], &c[4], &c[5], &c[6], &c[7], &c[8]);
  lengths_only(std::span<const double>(c + 1, 8));
}

// A swept-back picket-fence side weir on a 2-pass tray of 3 m.
void seeded_weirs(Ctx&, Input& in) {
  std::int64_t in_i[4] = {2, 1, 1, 1};
  double c[18] = {56.0,     700.0,    3.0,      0.3,      0.3,      0.25, 0.7, 0.0012419404, 0.02,
                  kMissing, kMissing, kMissing, kMissing, kMissing, 0.2,  1.0, 0.0,          0.0};
  plant(in, c, in_i);
  double out[9];
  QVKOLM_TOD_SWBACK_PICKET(c[0], 8.0, c[1], 3.0, in_i, c + 2, out);
  lengths_only(out);
}

const kolm::fuzz::Entry<Ctx> kEntries[] = {
    KOLM_FUZZ_ENTRY(QVKOLM_TOD_DEFAULT, ". . . . . 19 25 20 30 ."),
    KOLM_FUZZ_ENTRY(QVKOLM_TOD_DCBALANCE, "7 16 ~ 20 ."),
    KOLM_FUZZ_ENTRY(QVKOLM_TOD_DCBALANCE, "7 16 1 20 ."),
    KOLM_FUZZ_ENTRY(QVKOLM_TOD_GEOMETRY, "3 13 ~ 21 ."),
    KOLM_FUZZ_ENTRY(QVKOLM_TOD_GEOMETRY, "3 13 1 21 ."),
    KOLM_FUZZ_ENTRY(QVKOLM_TOD_VALVESNCAPS, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TOD_SWBACK_PICKET, ". . . . 4 16 9"),
    KOLM_FUZZ_ENTRY(QVKOLM_TOD_WRLNGTHSNDCWIDTHS, ""),
    {"QVKOLM_TOD_DEFAULT", seeded_default},
    {"QVKOLM_TOD_DCBALANCE", seeded_balance},
    {"QVKOLM_TOD_GEOMETRY", seeded_geometry},
    {"QVKOLM_TOD_VALVESNCAPS", seeded_counts},
    {"QVKOLM_TOD_WRLNGTHSNDCWIDTHS", seeded_widths},
    {"QVKOLM_TOD_SWBACK_PICKET", seeded_weirs},
};

}  // namespace

KOLM_FUZZ_TARGET("tray_layout") {
  Ctx ctx;
  kolm::fuzz::run(ctx, in, kEntries);
}
