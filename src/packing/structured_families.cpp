// Structured-packing family model: family table and mapping, capacity (SPFAMCAP), pressure drop
// and holdup (SPFAMDP), the family stage (SPFAMSET) and the front end over the segment
// records (family_model_segment).
#include <cmath>
#include <initializer_list>

#include "numeric/real.h"
#include "numeric/instantiate.h"
#include "packing/structured_packing.h"

namespace kolm::packing {

using numeric::Dual;
using numeric::RMISS;
using numeric::exp;
using numeric::kmax;
using numeric::kmin;
using numeric::log;
using numeric::log10;
using numeric::pow;
using numeric::sqrt;

// clang-format off
const FamilyRow kFamilyTable[kFamilyRows] = {
  //  angle    a      P1      S0     S1    U0     U1     V     q         r        s
  {30,   32,    1,      0.85,  2.7,  0.54,  0.675, 0.3,  0.03979,  0.12674, -0.23582},   // 0
  {42.5, 32,    1,      0.85,  2.7,  0.46,  0.62,  0.3,  0.03979,  0.12674, -0.235832},  // 1
  {30,   62.5,  1,      0.85,  2.7,  0.506, 0.64,  0.2,  0.03932,  0.12963, 0.24671},    // 2
  {42.5, 62.5,  1,      0.85,  2.7,  0.425, 0.58,  0.2,  0.03932,  0.12963, 0.24671},    // 3
  {42.5, 85,    1,      0.85,  2.7,  0.404, 0.545, 0.15, 0.02463,  0.23937, 0.37008},    // 4
  {30,   85,    1,      0.85,  2.7,  0.475, 0.614, 0.15, 0.02463,  0.23937, 0.37008},    // 5
  {42.5, 102.5, 1,      0.85,  2.7,  0.395, 0.534, 0.1,  0.02716,  0.23687, 0.49938},    // 6
  {30,   102.5, 1,      0.85,  2.7,  0.46,  0.6,   0.1,  0.02716,  0.23687, 0.49938},    // 7
  {30,   125,   1,      0.85,  2.7,  0.43,  0.58,  0.1,  0.02447,  0.27254, 0.59216},    // 8
  {42.5, 125,   1,      0.85,  2.7,  0.38,  0.51,  0.1,  0.02447,  0.27254, 0.59216},    // 9
  {30,   175,   1,      0.85,  2.7,  0.4,   0.52,  0.1,  0.03283,  0.22552, 0.89907},    // 10
  {42.5, 175,   1,      0.85,  2.7,  0.35,  0.475, 0.1,  0.03283,  0.22552, 0.89907},    // 11
  {30,   250,   1,      1.04,  2.7,  0.38,  0.47,  0.1,  0.03177,  0.22809, 1.18979},    // 12
  {42.5, 250,   1,      0.95,  2.7,  0.33,  0.426, 0.1,  0.03177,  0.22809, 1.18979},    // 13
  {42.5, 375,   1,      0.95,  2.7,  0.317, 0.385, 0.1,  0.03781,  0.22063, 1.37738},    // 14
  {42.5, 62.5,  1,      0.85,  2.7,  0.425, 0.58,  1.2,  0.03932,  0.12963, 0.24671},    // 15
  {30,   125,   1,      0.85,  2.7,  0.43,  0.58,  1.1,  0.02447,  0.27254, 0.59216},    // 16
  {42.5, 125,   1,      0.85,  2.7,  0.38,  0.51,  1.2,  0.02447,  0.27254, 0.59216},    // 17
  {30,   32,    1.25,   0.85,  2.7,  0.54,  0.675, 1,    0.03979,  0.12674, -0.23582},   // 18
  {30,   45,    1.25,   0.85,  2.7,  0.525, 0.66,  1,    0.03933,  0.12962, 0.04311},    // 19
  {30,   250,   15.5,   1.04,  2.82, 0.386, 0.54,  0,    0.01427,  0.32281, 1.43553},    // 20
  {42.5, 80,    1.47,   0.85,  2.7,  0.43,  0.54,  1.9,  0.02463,  0.23937, 0.37008},    // 21
  {42.5, 350,   1.44,   1.04,  2.7,  0.318, 0.39,  0,    0.01639,  0.3224,  1.66583},    // 22
  {30,   225,   2.5,    0.95,  2.7,  0.34,  0.43,  0,    0.01427,  0.32281, 1.43553},    // 23
  {30,   100,   -39,    0.85,  2.7,  0.428, 0.555, 0.1,  -0.01554, 0.38639, 0.81001},    // 24
  {42.5, 125,   1.05,   0.85,  2.7,  0.42,  0.52,  1.8,  0.02447,  0.27254, 0.59216},    // 25
  {42.5, 175,   1.06,   0.85,  2.7,  0.38,  0.48,  1.5,  0.032832, 0.22552, 0.89907},    // 26
  {42.5, 225,   1.59,   0.85,  2.7,  0.325, 0.415, 1.4,  0.03177,  0.22809, 1.18979},    // 27
  {42.5, 175,   1.48,   0.85,  2.7,  0.366, 0.482, 0,    0.01427,  0.32281, 1.43553},    // 28
  {45,   32,    1.25,   0.85,  2.7,  0.444, 0.609, 1,    0.03979,  0.12674, -0.23582},   // 29
  {45,   20,    1.25,   0.85,  2.7,  0.459, 0.619, 1,    0.02654,  0.08454, -0.15729},   // 30
  {0,    226,   0.9129, 1.051, 0,    0.368, 0,     0.2,  0,        0.59,    0.0623},     // 31
  {0,    168,   0.6809, 0.941, 0,    0.382, 0,     0.3,  0,        0.59,    -0.1985},    // 32
  {0,    124,   0.5049, 0.893, 0,    0.394, 0,     0.4,  0,        0.59,    -0.4211},    // 33
  {0,    96,    0.3929, 0.841, 0,    0.405, 0,     0.4,  0,        0.59,    -0.6083},    // 34
  {0,    83,    0.3409, 0.842, 0,    0.417, 0,     0.4,  0,        0.59,    -0.7476},    // 35
  {0,    66,    0.2729, 0.8,   0,    0.426, 0,     0.5,  0,        0.59,    -0.8573},    // 36
  {42.5, 125,   1,      1.4,   2.5,  0.47,  0.54,  0.1,  0.02447,  0.27254, 0.59216},    // 37
  {50,   250,   1,      1.4,   2.5,  0.38,  0.44,  0.1,  0.03177,  0.22809, 1.18979},    // 38
  {15,   125,   1,      0.85,  2.7,  0.444, 0.599, 0.1,  0.02447,  0.27254, 0.59216},    // 39
  {42.5, 175,   1,      1.4,   2.5,  0.425, 0.503, 0.1,  0.03283,  0.22552, 0.89907},    // 40
  {0,    108,   0.4409, 0.859, 0,    0.404, 0,     0.4,  0,        0.59,    -0.4878},    // 41
  {45,   125,   1.57,   0.85,  2.7,  0.398, 0.493, 0,    0.02447,  0.27254, 0.59216},    // 42
  {40.5, 93,    0.733,  1.4,   2.5,  0.47,  0.54,  0.1,  0.02447,  0.27254, 0.59216},    // 43
  {30,   225,   1,      1.04,  2.82, 0.39,  0.51,  0,    0.01427,  0.32281, 1.43553},    // 44
};
// clang-format on

namespace {
using numeric::compared;

// Rows whose sheets take a share of the open volume (0.001 a V).
bool open_area_row(std::int64_t g) {
  // Row 24, rows 31 to 36 and row 41 also have a nonzero V in the table, but they are left out
  // here, so their V has no effect on capacity or drop. For row 0 the open share is 1 - 0.001 * 32
  // * 0.3 = 0.9904.
  return (g >= 0 && g <= 19) || g == 21 || (g >= 25 && g <= 27) || g == 29 || g == 30 || (g >= 37 && g <= 40) ||
         g == 43;
}
// Rows whose loading point lies at 0.6 of the loading term (0.45 for the others).
bool late_loading_row(std::int64_t g) { return g == 24 || g == 37 || g == 38 || g == 43 || g == 44; }
// Rows that rise linearly (in the log-log plane) from the loading point to capacity.
bool linear_rise_row(std::int64_t g) { return g == 24 || g == 37 || g == 43; }
// Rows whose second flooding line is the fixed 0.37 E / (0.8 + E).
bool fixed_second_line(std::int64_t g) { return g == 37 || g == 43; }

}  // namespace

// On false, no family was found and the argument keeps what the caller put in. A true result only
// means that a family number exists; spfam_row still decides whether that family has a model.
bool spfam_family(std::int64_t type, std::int64_t size, std::int64_t material, std::int64_t& family) {
  struct SizeFamily {
    std::int64_t size, family;
  };
  const auto by_size = [&](std::initializer_list<SizeFamily> list) {
    for (const SizeFamily& e : list) {
      if (e.size == size) {
        family = e.family;
        return true;
      }
    }
    return false;
  };
  switch (type) {
    case 28:
      return by_size({{225, 131}, {210, 132}, {226, 133}, {228, 141}, {215, 134}, {229, 135}, {218, 136}});
    case 504:
      // The size formula runs first and the listed sizes then overwrite it, so the order matters
      // and the result of by_size is ignored on purpose. With a material other than 1, size 612
      // gives family 2, while size 605 gives 16 instead of -5.
      family = material == 1 ? size - 560 : size - 610;
      by_size({{605, 16}, {606, 15}, {619, 13}, {624, 17}, {628, 14}});
      return true;
    case 509:
      family = material == 1 ? 60 : 9;
      return true;
    case 901:
      family = 39;
      return true;
    case 902:
      return by_size({{634, 32}, {635, 35}, {636, 33}});
    case 906:
      return by_size({{614, 37}, {616, 23}});
    case 907:
      return by_size({{651, 25}, {652, 68}, {653, 24}, {654, 69}});
    default:
      // Types 504 and 509 lie in this range but have their own cases above. For the others the
      // size and material play no part: type 513 is family 13.
      if (type >= 500 && type <= 599) {
        family = type - 500;
        return true;
      }
      return false;
  }
}

// Turns a family number into an index of kFamilyTable. Numbers from 101 up are random packings
// (131 gives row 31); the rest are structured and follow the exceptions below or the shift by 5,
// so family 3 gives row 8. Row and random are written even when the result is false, so the row
// may be used as an index only after a true result.
bool spfam_row(std::int64_t e, std::int64_t& row, bool& random) {
  random = e >= 101;
  if (random) {
    row = e - 100;
  } else if (e == 1 || e == 2) {
    row = e + 1;
  } else if (e >= 14 && e <= 16) {
    row = e - 9;
  } else if (e == 13) {
    row = 4;
  } else if (e == 17) {
    row = 14;
  } else if (e == 9) {
    row = 20;
  } else if (e == 11) {
    row = 22;
  } else if (e == 42 || e == 43) {
    row = e - 42;
  } else if (e >= 52 && e <= 60) {
    row = e - 37;
  } else if (e == 68 || e == 69) {
    row = e - 50;
  } else {
    row = e + 5;
  }
  // Family 21 belongs to the table kernel, whose rows are 1 to 13: it has no model either.
  return e != 21 && row >= 0 && row < kFamilyRows;
}

// Friction data for the structured branch of spfamdp: A is a length, B a multiplier, and C + D/Re
// the friction factor. Rows without their own constants derive them from the table: at 30 degrees
// cos^3 is 0.6495, which gives C = 0.200 and D = 30.8, with A = 2/a.
FamilyFriction spfam_friction(std::int64_t g) {
  const FamilyRow& t = kFamilyTable[g];
  switch (g) {
    case 20: return {true, 0.008, 1, 0.182677383739846, 42.1358053005776};
    case 24: return {true, 0.02, 1, 0.25, 115};
    case 37: return {true, 0.016, t.P1, 0.2779, 50};
    case 38: return {true, 0.008, 1.3, 0.35, 81.25};
    case 40: return {true, 0.0114, 1, 0.345, 50};
    case 43: return {true, 0.016, t.P1, 0.2779, 50};
    case 44: return {true, 0.008, 1, 0.11, 42.1};
    case 31: case 32: case 33: case 34: case 35: case 36: case 39: case 41:
      // These rows carry no friction data. For a structured packing spfamdp then returns false, so
      // the segment gets a capacity but no drop or holdup; random packings never read these
      // values.
      return {false, 0, 0, 0, 0};
    default: {
      const double c = std::cos(t.angle * 3.141592654 / 180.0);
      const double c3 = c * c * c;
      return {true, 2.0 / t.a, t.P1, 0.13 / c3, 20.0 / c3};
    }
  }
}

// Indexed by family number, not by table row. Families without an entry return the missing marker,
// which the caller must test before multiplying by the height.
double spfam_default_height(std::int64_t family) {
  static constexpr double kHeight[] = {1.18, 0.83, 0.5, 0.4, 0.37, 0.29, 0.31, 0.25, 0.2, 0.2, 0.125, 0.2, 0.53, 0.5};
  if (family >= 1 && family <= 14) return kHeight[family - 1];
  if (family == 21) return 0.5;
  return RMISS;
}

// The tests rely on their order: the second one covers only families 3 to 8, because smaller
// numbers have already returned.
double spfam_default_sheet(std::int64_t family) {
  if (family <= 2) return 0.0002;
  if (family <= 8) return 0.0001;
  if (family == 13) return 0.00015;
  return 0.0;
}

namespace {


// Wall factor at diameter d (1 for random rows or d of 1 m and more).
template <class R>
R wall_factor(bool random, double a, const R& d) {
  // The denominator is the numerator taken at d = 1 m, so the factor meets 1 there without a step.
  // For a = 250, c is 0.008, and a 0.1 m column has m = 0.08 and a factor of 0.763 / 0.972 =
  // 0.785. The cap of 0.5 on m makes the correction term zero; beyond it the term would change
  // sign and the factor would keep growing as d shrinks.
  if (random || compared(d) >= 1.0) return R(1.0);
  const double c = 2.0 / a;
  const R m = kmin(0.5, c / d);
  return (1.0 - 3.52 * (m - 2.0 * m * m)) / (1.0 - 3.52 * (c - 2.0 * c * c));
}

}  // namespace

// Finds the capacity from two flooding lines, then either sizes the column for the given percent
// (mode 1) or rates the given diameter, overwriting the percent passed in. Flows are per hour,
// surface tension in mN/m and viscosity in mPa s, as family_model_segment prepares them. The
// loading term at the end needs the percent and area of whichever branch ran.
template <class R>
FamilyCapacity<R> spfamcap(std::int64_t mode, std::int64_t g, bool random, const FamilyStream<R>& s, const R& diameter,
                           const R& percent) {
  const FamilyRow& t = kFamilyTable[g];
  R fs;
  const double sigma = compared(s.sigma);
  if (random) {
    if (sigma < 3.74) {
      fs = 1.02 * pow(0.2 * s.sigma, 0.07);
    } else if (sigma <= 27.0) {
      fs = 0.98;
    } else {
      // Continues from 0.98 at 27 mN/m and reaches 1.0 at 72 mN/m.
      fs = 0.98 + 0.02 * (s.sigma - 27.0) / 45.0;
    }
  } else if (sigma < 5.0) {
    fs = 0.807 * pow(s.sigma, 0.133);
  } else if (sigma <= 27.0) {
    fs = 1.0;
  } else if (g == 24) {
    // Above 27 mN/m the structured rows part ways: at 72 mN/m row 24 gets 0.980, rows 38 and 40
    // get 1, and the others about 1.051.
    fs = 1.012 - 0.000444 * s.sigma;
  } else if (g == 38 || g == 40) {
    fs = 1.0;
  } else {
    fs = 0.827 * pow(s.sigma, 0.0560000017285347);
  }
  // The correction starts at 1 mPa s, where the power is 1, so there is no step; at 10 mPa s it
  // lowers the factor to about 0.946 of its value.
  if (compared(s.visl) > 1.0) fs = fs * pow(s.visl, -0.0241);

  const R e = sqrt(s.wv / s.wl * sqrt(s.rhol / s.rhov));
  const R f1 = t.U0 * fs * e / (t.S0 + e);
  const R f2 = fixed_second_line(g) ? R(e * 0.37 * fs / (0.8 + e)) : R(e * t.U1 * fs / (t.S1 + e));
  const R& fmax = f2 > f1 ? f2 : f1;  // line 1 on a tie
  const double jv = open_area_row(g) ? 1.0 - 0.001 * t.a * t.V : 1.0;
  const R dens = sqrt(s.rhol - s.rhov);
  const R mcap = dens * jv * fmax * fmax;
  const R root_v = sqrt(s.rhov);

  FamilyCapacity<R> out{diameter, percent, mcap, R(1.0), R(0.0), R(0.0), R(0.0), true};
  R area;
  if (mode != 1) {
    // Rating needs no iteration, since the diameter and hence the wall factor are known. The load
    // is the vapour F-factor, velocity times the root of the vapour density.
    out.wall = wall_factor(random, t.a, diameter);
    out.capacity = out.wall * mcap;
    area = 0.7853981635 * diameter * diameter;
    out.load = s.wv / (3600.0 * root_v * area);
    out.percent = 100.0 * out.load / out.capacity;
  } else if (random) {
    // The wall factor of a random row is 1 at any diameter, so the size follows directly from the
    // load.
    out.load = mcap * percent / 100.0;
    area = s.wv / (3600.0 * root_v * out.load);
    out.diameter = sqrt(4.0 * area / 3.141592654);
  } else {
    // Passes on the wall factor: each pass sizes at the wall factor of the last diameter, until
    // the wall factor settles (at most eleven passes; unsettled: the mean of the last two).
    R d = diameter;
    // Starts at 1, the wall factor of a column of 1 m or more, which is also the factor at the
    // starting diameter of 1 m that family_model_segment passes for sizing.
    double previous = 1.0;
    for (int n = 1;; ++n) {
      out.wall = wall_factor(random, t.a, d);
      out.capacity = out.wall * mcap;
      out.load = out.capacity * percent / 100.0;
      area = s.wv / (3600.0 * root_v * out.load);
      const R size = sqrt(4.0 * area / 3.141592654);
      if (compared(size) < 1.0) out.wall = wall_factor(random, t.a, size);
      const double w = numeric::value(out.wall);
      // The test uses the plain value of the wall factor, so derivatives do not influence how many
      // passes are made.
      if (std::fabs(w - previous) > 1e-5) {
        if (n <= 10) {
          d = size;
          previous = w;
          continue;
        }
        // The area is formed again so that the liquid load below belongs to the averaged diameter.
        // Capacity and load stay those of the last pass, and the cleared settled flag becomes
        // flood code 1 in family_model_segment.
        out.diameter = (d + size) / 2.0;
        area = 0.7853981635 * out.diameter * out.diameter;
        out.settled = false;
        break;
      }
      out.diameter = size;
      // On the first pass the factor can agree within the tolerance although the start and the new
      // size lie on opposite sides of 1 m, where the wall correction switches on. One more pass
      // then computes capacity and load at the new size.
      if (n == 1 && ((compared(size) < 1.0) != (compared(d) < 1.0))) {
        d = size;
        previous = w;
        continue;
      }
      break;
    }
  }

  out.liquid = s.wl / s.rhol / area;
  // Solves the flooding lines again at the actual liquid load instead of at a fixed flow ratio.
  // Since mcap is dens * jv * fmax^2, tl is fmax * sqrt(X * percent/100), and U fs - S tl is the
  // same line rearranged. At 100 percent this returns fmax, so loading equals mcap; at a lower
  // percent the liquid load is smaller and loading comes out higher.
  const R tl = sqrt(s.wl / s.wv * sqrt(s.rhov / s.rhol) * mcap * (out.percent / 100.0) / jv / dens);
  const R k1 = t.U0 * fs - t.S0 * tl;
  const R k2 = fixed_second_line(g) ? R(0.37 * fs - 0.8 * tl) : R(t.U1 * fs - t.S1 * tl);
  const R& kmax2 = k2 > k1 ? k2 : k1;  // line 1 on a tie
  out.loading = dens * jv * kmax2 * kmax2;
  return out;
}

template <class R>
R spfam_holdup(const R& h0, const R& drop) {
  // The limit is where the power reaches 2: 1 - 11.882/12 is 0.00983, and 0.00983^-0.15 is 2.00.
  // Holding the ratio there joins the two branches and keeps the base positive for drops of 12 and
  // more.
  if (compared(drop) < 11.882) return h0 / pow(1.0 - drop / 12.0, 0.15);
  return 2.0 * h0;
}

// Below the loading point lp the drop comes from a direct formula; above it, from a curve in the
// log-log plane that starts at the drop at lp and reaches 12 mbar/m when the load equals
// cap.loading. False is returned only for structured rows without friction data, and drop and
// holdup are then left unwritten.
template <class R>
bool spfamdp(std::int64_t g, bool random, const FamilyStream<R>& s, const FamilyCapacity<R>& cap, const R& load,
             R& drop, R& holdup) {
  const FamilyRow& t = kFamilyTable[g];
  const FamilyFriction fr = spfam_friction(g);
  if (!random && !fr.present) return false;
  const R& l = cap.liquid;

  const R nu = pow(1000.0 * s.visl / s.rhol, 0.25);
  const R lnl = log(l);
  R h0;
  // The limit is ln 0.5. Below a liquid load of 0.5 the holdup is proportional to the load, and
  // the constants 0.480457 and 0.69315 (ln 0.5 squared, and ln 2) make it meet the quadratic fit
  // at that point.
  if (compared(lnl) <= -0.69315) {
    h0 = 0.02 * nu * exp(lnl + 0.480457 * t.q - 0.69315 * t.r + t.s);
  } else {
    h0 = 0.01 * nu * exp((t.q * lnl + t.r) * lnl + t.s);
  }
  // (the bound of a holdup without value has none: it stays without value)
  if (numeric::value(h0) >= 0.5) h0 = 0.9900000095367432;

  const R ul = l / 3600.0;
  R gl(1.0);
  {
    // Whether the film is capillary-dominated: a test on values only.
    const double sg = numeric::value(s.sigma), rl = numeric::value(s.rhol), ml = numeric::value(s.visl);
    // The group sigma^3 rho / (g mu^4), with the conversions from mN/m and mPa s folded into
    // 0.00980665. For 72 mN/m, 1000 kg/m3 and 1 mPa s it is 3.8e10, and the limit on the film
    // Reynolds number rel is about 5.5. Only above that limit can gl rise over 1.
    const double ka = sg * sg * sg * rl / 0.00980665 / ((ml * ml) * (ml * ml));
    const double rel = rl * numeric::value(ul) / 0.002 / t.a / ml;
    if (!(compared(0.261 * std::pow(ka, 0.125)) >= compared(rel))) {
      const R y = l / pow(s.sigma, 0.25) * std::sqrt(2.0 * t.a);
      if (compared(y) <= 450.0) {
        gl = 1.0;
      } else if (compared(y) <= 1000.0) {
        // Rises from 1 at y = 450 to about 9.97 at y = 1000, where the constant 10 takes over; y =
        // 600 gives about 2.3.
        gl = pow(10.0, 2.88 * log10(y / 450.0));
      } else {
        gl = 10.0;
      }
    }
  }

  // The base f is below 1, so lf is negative. It scales the log distance above lp: x is 0 at lp
  // and 1 at lp / f, which is cap.loading.
  const double f = late_loading_row(g) ? 0.6 : 0.45;
  const double lf = std::log10(f);
  const R lp = f * cap.loading;

  if (!random) {
    const R nr = compared(s.rhov) <= 1.2 ? R(1.0) : R(pow(1.2 / s.rhov, 0.27));
    const R j = 1.0 / sqrt(s.rhov);
    const R one_h = 1.0 - h0;
    // Multiplies the dry drop by (1 + liquid velocity / vapour velocity)^1.8 and by the loss of
    // free volume to the holdup. The load x stands in a denominator, so a caller has to keep it
    // above zero.
    const auto holdup_term = [&](const R& x) -> R {
      return pow((ul / h0) * nr / (x * cap.wall * j / one_h) + 1.0, 1.8) / pow(one_h, 2.5);
    };
    const double open = open_area_row(g) ? 1.0 - t.V * t.a / 1000.0 : 1.0;
    const R root_v = sqrt(s.rhov);
    const auto friction = [&](const R& x) -> R { return fr.C + fr.D / (1000.0 * x * root_v * fr.A / s.visv); };
    const R dry = friction(lp) * lp * lp * fr.B / (100.0 * fr.A);
    const R z0 = log10(dry) - 2.5 * std::log10(open) + log10(holdup_term(lp)) + log10(gl);
    // The constant is log10(12). With c1 alone the curve is a straight line from z0 at x = 0 to 12
    // mbar/m at x = 1.
    R c1 = 1.079181 - z0;
    R c2(0.0);
    if (!linear_rise_row(g)) {
      // Here y is the slope of the dry drop at lp in the log-log plane, between 1 and 2, times
      // -lf. Taking it as c1 lets the curve leave lp at that slope, and c2 carries the remaining
      // rise, so c1 + c2 + z0 is still log10(12). If the straight line is already flatter than y,
      // it is kept, so the curve never bends downwards.
      const R y = -lf * (fr.D * s.visv * j / (1000.0 * fr.A * fr.A) + 2.0 * fr.C * lp / fr.A) * lp * fr.B / (100.0 * dry);
      if (compared(c1) >= compared(y)) {
        c2 = c1 - y;
        c1 = y;
      }
    }
    if (compared(load) < compared(lp)) {
      // The floor of 0.0005 guards only the division inside holdup_term; the dry part still uses
      // the true load.
      drop = holdup_term(kmax(0.0005, load)) * gl * fr.B * load * load * friction(load) /
             (100.0 * fr.A * std::pow(open, 2.5));
    } else {
      const R x = (log10(lp) - log10(load)) / lf;
      const R z = (c2 * x * x + c1) * x + z0;
      // Far above capacity the exponent grows quickly, so the drop is reported as missing rather
      // than as a power of ten of 35 or more.
      if (compared(z) < 35.0) {
        drop = pow(10.0, z);
      } else {
        drop = RMISS;
      }
    }
  } else {
    // The tension factor is held between 1 and 9: 5 mN/m gives 2.8, and anything above 14 mN/m
    // gives 1.
    R ks = 14.0 / s.sigma;
    if (ks > 9.0) {
      ks = 9.0;
    } else if (ks < 1.0) {
      ks = 1.0;
    }
    // All effects of the liquid on the dry drop P1 * load^2; a liquid load of 40 contributes
    // 10^0.2 = 1.58 through the first factor.
    const R mr = pow(10.0, 0.005 * l) * pow(1.0 - h0, -1.5) * ks;
    if (compared(load) < compared(lp)) {
      drop = mr * t.P1 * load * load;
    } else {
      const R x = (log10(lp) - log10(load)) / lf;
      const R w = log10(t.P1 * lp * lp) + log10(mr);
      // This cubic starts at w with slope -2 lf, the slope of a drop growing as load^2, so it
      // joins the branch below lp without a kink. At x = 1 the terms in w and lf cancel and leave
      // log10(12).
      const R z = w + ((2.0 * lf + 1.079181 - w) * x * x - 2.0 * lf) * x;
      if (compared(z) < 35.0) {
        drop = pow(10.0, z);
      } else {
        drop = RMISS;
      }
    }
  }

  holdup = spfam_holdup(h0, drop);
  return true;
}

// Maps the packing to a table row, converts the stream units, and runs spfamcap and then spfamdp,
// whose inputs include the capacity, loading term and liquid load found first. Missing sheet and
// height are filled in for the caller; the sheet is set even when the family turns out to have no
// model.
template <class R>
void family_model_segment(std::int64_t mode, const SegmentStream<R>& stream, const PackingData& packing,
                          double& sheet, R& height, SegmentResult<R>& result, FamilyLoads<R>& loads) {
  const std::int64_t MODE = mode;
  const R& FOAM = stream.foam;
  R &DSEG = result.diameter, &FRAC = result.frac;
  std::int64_t family = 0;
  std::int64_t row = 0;
  bool random = false;
  const bool mapped = spfam_family(packing.type, packing.size, packing.material, family);
  if (mapped && sheet == RMISS) sheet = spfam_default_sheet(family);

  if (!mapped || !spfam_row(family, row, random)) {
    // No model for this packing.
    result.no_result = "PACKING NOT IN THE FAMILY MODEL";
    if (MODE == 1) {
      DSEG = 0.0;
      result.flood_code = 1;
    } else {
      FRAC = RMISS;
    }
    loads.vapour = RMISS;
    loads.liquid = RMISS;
    result.dp = RMISS;
    result.holdup = RMISS;
    return;
  }

  // The flooding lines are read at the square root of the vapour-to-liquid flow ratio and the
  // capacity at that of the density difference: without vapour or liquid flow, or with a vapour
  // at or above the liquid density, the model has no value (only the family's height).
  if (!(compared(stream.wv) > 0.0 && compared(stream.wl) > 0.0) ||
      !liquid_denser(stream.rhol, stream.rhov)) {
    // Unlike the exit above, this one leaves the flood code and the no-result text alone, and
    // marks the diameter missing instead of setting it to zero.
    if (MODE == 1) {
      DSEG = RMISS;
    } else {
      FRAC = RMISS;
    }
    if (height == RMISS) height = spfam_default_height(family);
    loads.vapour = RMISS;
    loads.liquid = RMISS;
    result.dp = RMISS;
    result.holdup = RMISS;
    return;
  }

  const FamilyStream<R> fs{stream.rhov,          stream.rhol,          stream.wv * 3600.0,  stream.wl * 3600.0,
                           stream.sigma * 1000.0, stream.visv * 1000.0, stream.visl * 1000.0};
  const R start = MODE == 1 ? R(1.0) : R(DSEG);
  // In sizing, foaming lowers the allowed percent: a fraction of 0.8 with FOAM 0.85 sizes at 68
  // percent. In the other modes this value is replaced inside spfamcap.
  const R percent = MODE == 1 ? R(FRAC * 100.0 * FOAM) : R(FRAC * 100.0);
  const FamilyCapacity<R> cap = spfamcap(MODE, row, random, fs, start, percent);
  // The structured load is divided by the wall factor, so the drop is read at the same percent of
  // the uncorrected capacity; holdup_term multiplies the factor back in to get the real vapour
  // velocity.
  const R load = random ? cap.load : R(cap.percent / 100.0 * cap.capacity / cap.wall);
  R drop(RMISS), holdup(RMISS);
  bool has_drop = spfamdp(row, random, fs, cap, load, drop, holdup);
  // The structured rows' friction, and so their drop and the holdup formed from it, is read at the
  // vapour viscosity: none without it.
  if (has_drop && !random && vapour_viscosity_missing(stream)) {
    has_drop = false;
    if (MODE != 1) result.lacking = kVapourViscosity;  // (sizing gives no drop)
  }

  if (height == RMISS) height = spfam_default_height(family);
  const R hseg = height;
  // The drop per metre in mbar becomes Pa over the height: 2 mbar/m at FOAM 0.8 over 0.5 m gives 2
  // / 0.8 * 100 * 0.5 = 125. A family without a default height gets a missing drop here, though
  // its holdup is still reported.
  const R dpseg = (has_drop && hseg != RMISS) ? R(drop / FOAM * 100.0 * hseg) : R(RMISS);

  if (MODE == 1) {
    DSEG = cap.diameter;
    // The code is written only on failure, so a settled sizing keeps the value the caller had in
    // the result.
    if (!cap.settled) result.flood_code = 1;
  } else if (MODE == 2) {
    // Mode 2 divides the foam factor out, mirroring the product used for sizing; the remaining
    // modes return the fraction of the non-foaming capacity.
    FRAC = cap.percent / FOAM / 100.0;
  } else {
    FRAC = cap.percent / 100.0;
  }
  loads.vapour = cap.load;
  loads.liquid = cap.liquid;
  result.dp = dpseg;
  result.holdup = has_drop ? holdup : R(RMISS);
}

KOLM_INSTANTIATE_ROUTINES(family_model_segment, spfamcap, spfamdp, spfam_holdup)

}  // namespace kolm::packing
