// The Koch-Glitsch packing model (pressure-drop method 12, flooding method 11).
#include "packing/koch_glitsch.h"

#include "packing/segment_routines.h"
#include "numeric/instantiate.h"

namespace kolm::packing {

using numeric::Dual;
using numeric::RMISS;
using numeric::value;

// The item table, one row per item in item order. Rows that carry data in the vendor's table but
// whose values have not been supplied yet are marked; a packing that maps to one gets the missing
// results. Rows without data hold only their item number.
constexpr std::array<KgItem, kKgItems> KGTAB = {{
    {{1.0f, 0.41668f, 104.7f, 0.93f, 0.04672f, 0.66f, 0.04472f, 0.5648f, 1.0f, 125.0f}, true},
    {{2.0f, 0.14722f, 61.7f, 0.954f, 0.02592f, 0.769f, 0.04611f, 0.6701f, 1.0f, 125.0f}, true},
    {{3.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false},  // not yet supplied
    {{4.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false},  // not yet supplied
    {{5.0f, 0.04453f, 17.3f, 0.982f, 0.0181f, 0.82f, 0.0336f, 0.7832f, 1.0f, 125.0f}, true},
    {{6.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true},
    {{7.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true},
    {{8.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true},
    {{9.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false},  // not yet supplied
    {{10.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false},  // not yet supplied
    {{11.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false},  // not yet supplied
    {{12.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false},  // not yet supplied
    {{13.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false},  // not yet supplied
    {{14.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false},  // not yet supplied
    {{15.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false},  // not yet supplied
    {{16.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false},  // not yet supplied
    {{17.0f, 0.9904f, 190.0f, 0.73f, 0.0423f, 0.834f, 0.06496f, 0.5045f, 1.0f, 125.0f}, true},
    {{18.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true},
    {{19.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false},  // not yet supplied
    {{20.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true},
    {{21.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false},  // not yet supplied
    {{22.0f, 0.0061f, 14.4f, 0.966f, 0.0252f, 0.757f, 0.02465f, 0.8745f, 0.0f, 70.0f}, true},
    {{23.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false},  // not yet supplied
    {{24.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false},  // not yet supplied
    {{25.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false},  // not yet supplied
    {{26.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false},  // not yet supplied
    {{27.0f, 0.0445f, 67.5f, 0.978f, 0.02267f, 0.682f, 0.04404f, 0.7513f, 0.0f, 30.0f}, true},
    {{28.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false},  // not yet supplied
    {{29.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false},  // not yet supplied
    {{30.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false},  // not yet supplied
    {{31.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false},  // not yet supplied
    {{32.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false},  // not yet supplied
    {{33.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false},  // not yet supplied
    {{34.0f, 0.19441f, 82.9f, 0.648f, 0.01044f, 1.078f, 0.05676f, 0.6122f, 0.0f, 30.0f}, true},
    {{35.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false},  // not yet supplied
    {{36.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false},  // not yet supplied
    {{37.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true},
    {{38.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true},
    {{39.0f, 0.0445f, 76.2f, 0.96f, 0.02267f, 0.75f, 0.0504f, 0.7516f, 0.0f, 40.0f}, true},
    {{40.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false},  // not yet supplied
    {{41.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false},  // not yet supplied
    {{42.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false},  // not yet supplied
    {{43.0f, 0.13835f, 213.36f, 0.92f, 0.04674f, 0.75f, 0.06248f, 0.5882f, 0.0f, 40.0f}, true},
    {{44.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false},  // not yet supplied
    {{45.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false},  // not yet supplied
    {{46.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false},  // not yet supplied
    {{47.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false},  // not yet supplied
    {{48.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true},
    {{49.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false},  // not yet supplied
    {{50.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true},
    {{51.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false},  // not yet supplied
    {{52.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true},
    {{53.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true},
    {{54.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true},
    {{55.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false},  // not yet supplied
    {{56.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false},  // not yet supplied
    {{57.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true},
    {{58.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true},
    {{59.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true},
    {{60.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false},  // not yet supplied
    {{61.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true},
    {{62.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true},
    {{63.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true},
    {{64.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true},
    {{65.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true},
    {{66.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true},
    {{67.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true},
    {{68.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true},
    {{69.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true},
    {{70.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true},
    {{71.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true},
    {{72.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true},
    {{73.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true},
    {{74.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true},
    {{75.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false},  // not yet supplied
    {{76.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false},  // not yet supplied
    {{77.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false},  // not yet supplied
    {{78.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false},  // not yet supplied
    {{79.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true},
    {{80.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true},
    {{81.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true},
    {{82.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true},
    {{83.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true},
    {{84.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true},
    {{85.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true},
    {{86.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true},
    {{87.0f, 0.128f, 53.3f, 0.973f, 0.01448f, 0.874f, 0.05417f, 0.7393f, 1.0f, 70.0f}, true},
    {{88.0f, 0.0257f, 12.91f, 0.9935f, 0.01211f, 0.93f, 0.03782f, 0.8366f, 1.0f, 125.0f}, true},
    {{89.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true},
    {{90.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true},
    {{91.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true},
    {{92.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true},
    {{93.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true},
    {{94.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true},
    {{95.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true},
}};

const KgItem* kg_row(std::int64_t item) {
  if (item < 1 || item > kKgItems) return nullptr;
  return &KGTAB[static_cast<std::size_t>(item - 1)];
}

namespace {
using numeric::compared;

struct SizeItem {
  std::int64_t size, item;
};

// Size code to item by pack type (and material where the rows differ); 0 for a size not listed.
template <std::size_t N>
std::int64_t find_item(const SizeItem (&rows)[N], std::int64_t size) {
  for (const SizeItem& r : rows)
    if (r.size == size) return r.item;
  return 0;
}

constexpr SizeItem kFlexiringMetal[] = {{111, 1}, {114, 2}, {117, 3}, {119, 4}, {121, 5}};
constexpr SizeItem kFlexiringPlastic[] = {{111, 9}, {114, 10}, {117, 11}, {119, 12}, {121, 13}};
constexpr SizeItem kHckp[] = {{115, 77}, {121, 78}, {123, 75}, {124, 76}};
constexpr SizeItem kFleximax[] = {{401, 87}, {402, 51}, {403, 60}, {404, 88}};
constexpr SizeItem kFlexisaddleCeramic[] = {{112, 17}, {114, 45}, {117, 19}, {119, 44}, {120, 21}};
constexpr SizeItem kFlexisaddlePlastic[] = {{114, 14}, {119, 15}, {120, 16}};
constexpr SizeItem kFlexipac[] = {{601, 30}, {602, 24}, {603, 25}, {604, 26}, {605, 31}, {606, 27}, {607, 49},
                                  {608, 32}, {609, 28}, {610, 29}, {611, 33}, {613, 46}, {614, 39}, {617, 47},
                                  {618, 40}, {620, 41}, {621, 42}, {622, 55}, {623, 56}, {710, 43}};
constexpr SizeItem kFlexeramic[] = {{405, 34}, {406, 35}, {407, 36}};
constexpr SizeItem kFlexigrid[] = {{501, 22}, {502, 23}};

// Default packed heights in inches by item (items 1 to 88; item 26 has its own value in m).
constexpr SizeItem kHeightInches[] = {{1, 16},  {2, 16},  {3, 21},  {4, 27},  {5, 40},  {9, 16},  {10, 16}, {11, 21},
                                      {12, 27}, {13, 36}, {14, 19}, {15, 30}, {16, 44}, {17, 15}, {19, 25}, {21, 42},
                                      {22, 73}, {23, 50}, {24, 11}, {25, 13}, {27, 17}, {28, 33}, {29, 62}, {30, 14},
                                      {31, 23}, {32, 44}, {33, 18}, {34, 17}, {35, 22}, {36, 36}, {44, 33}, {45, 20},
                                      {49, 24}, {51, 18}, {60, 26}, {75, 26}, {76, 30}, {77, 17}, {78, 40}, {87, 15},
                                      {88, 43}};

template <class R>
R sq(const R& x) {
  return x * x;
}


}  // namespace

std::int64_t kg_item(std::int64_t IPTYPE, std::int64_t MATIDX, std::int64_t IPSIZE) {
  switch (IPTYPE) {
    case 19:
      if (MATIDX == 8) return find_item(kFlexiringMetal, IPSIZE);
      if (MATIDX == 9) return find_item(kFlexiringPlastic, IPSIZE);
      return 0;
    case 20: return find_item(kHckp, IPSIZE);
    case 21: return find_item(kFleximax, IPSIZE);
    case 22:
      if (MATIDX == 3) return find_item(kFlexisaddleCeramic, IPSIZE);
      if (MATIDX == 9) return find_item(kFlexisaddlePlastic, IPSIZE);
      return 0;
    case 701:
      // One size table for metal and plastic sheets: plastic sizes sit five codes below.
      if (MATIDX == 8) return find_item(kFlexipac, IPSIZE);
      if (MATIDX == 9) return find_item(kFlexipac, IPSIZE + 5);
      return 0;
    case 702: return find_item(kFlexeramic, IPSIZE);
    case 703: return find_item(kFlexigrid, IPSIZE);
    case 30:
    case 705: return -2;
    default: return 0;
  }
}

double kg_default_height(std::int64_t item) {
  if (item == 26) return 0.36829999999999996;  // 14.5 in
  return static_cast<double>(find_item(kHeightInches, item)) * 0.0254;
}

std::int64_t KGCHECK(const KgItem& row, double F, double L) {
  if (L > row.col(10)) return 41;
  if (L < 0.0) return 13;
  if (F <= 0.0) return 11;
  return 0;
}

template <class R>
void KGCORR(double c7, double c8, const R& mu, const R& sigma, bool random, R& C1, R& C2) {
  if (compared(mu) <= 0.1) {
    C1 = 0.954 * c7;
    C2 = c8;
  } else if (compared(mu) < 3.0) {
    const R x = numeric::log10(mu);
    C1 = c7 / 0.912 * numeric::pow(10.0, (0.03193 * x + 0.05175) * x - 0.04069);
    C2 = c8;
  } else {
    C1 = 1.075 * c7;
    C2 = 1.03 * c8 * numeric::pow(mu, -0.03);
  }
  if (random) {
    C2 = C2 * (0.11 * sigma / 72.0 + 0.89);
    C1 = C1 * (0.15 * sigma / 72.0 + 0.85);
  }
}

namespace {

// The pieces with the item's corrected flooding-line constants C1, C2 (KGCORR) given: the driver
// corrects once per call.
template <class R>
void kg_dp(const KgItem& row, const R& F, const R& L, const R& rl, const R& rv, const R& C1, const R& C2, R& dp,
           std::int64_t& status) {
  using numeric::log;
  using numeric::pow;
  using numeric::sqrt;
  status = KGCHECK(row, compared(F), compared(L));
  const double c2 = row.col(2), c4 = row.col(4), c5 = row.col(5), c6 = row.col(6);
  if (status == 11 || status == 13 || c2 == 0.0) {
    dp = 0.0;
    return;
  }
  const R Pd = c2 * (F * F);
  const R SG = (rl - rv) / 62.224999999999994;
  const R h = c5 * pow(L, c6) / SG;
  const R Lc = L * sqrt(rl / (rl - rv));
  const double P0 = std::pow(0.03214 / c2, 0.25);
  // Flooding capacity factor at the liquid load: below 3 / SG its root runs linearly in sqrt(Lc)
  // from P0 to the item's line.
  const R T3 = 3.0 / SG;
  const R Q = compared(Lc) < compared(T3) ? sq(R(P0 - (C1 + (P0 - C2) / sqrt(T3)) * sqrt(Lc))) : sq(R(C2 - C1 * sqrt(Lc)));
  const R Mf = 2.0 / c2 / 62.22 / (Q * Q);
  R M = Mf;
  if (c4 > compared(h) && (1.0 - compared(value(h) / c4)) > std::pow(compared(Mf), -0.4)) M = pow(1.0 - h / c4, -2.5);
  R G = 0.0;
  if (compared(M) < compared(Mf)) {
    // Loading correction between the loading point Fl and flooding Ff.
    const R Ff = Q * sqrt(rl - rv);
    const R X = 2.0 * SG - c2 * M * (Ff * Ff);
    R Fl = 0.9 * Ff;
    if (compared(L) <= 30.0) {
      Fl = 0.6 * Ff;
    } else if (compared(L) <= 70.0) {
      Fl = (0.6 + 0.0075 * (L - 30.0)) * Ff;
    }
    if (compared(X) > 0.0) {
      const R E = log(X) + (log(X) - log(X / 100.0)) / (Ff - Fl) * (F - Ff);
      if (compared(std::log((value(Mf) - value(M)) * value(Pd))) > compared(E)) {
        G = numeric::exp(E);
      } else {
        M = Mf;
      }
    }
  }
  if (compared(L) <= 0.0) {
    dp = Pd;
  } else if (compared(h) >= c4 || compared(M) >= compared(Mf)) {
    dp = Pd * Mf;
  } else {
    dp = M * Pd + G;
  }
}

// The general flooding line: G8 and K of sqrt(Cs) + K sqrt(Lc) = G8.
template <class R>
void kg_general_line(const R& rl, const R& rv, const R& sigma, R& G8, R& K) {
  G8 = numeric::pow(128.68 * sigma / 453.5924 / (rl - rv), 0.125);
  K = numeric::pow(rv / rl, 0.25) / 21.185;
}

template <class R>
void kg_cap(const R& F, const R& L, const R& rl, const R& rv, const R& sigma, const R& C1,
            const R& C2, std::int64_t option, R& pct, std::int64_t& status, std::int64_t& flag) {
  using numeric::sqrt;
  if (status == 11 || status == 13 || compared(L) == 0.0) {
    pct = 0.0;
    return;
  }
  const R Cs = F / sqrt(rl - rv);
  const R Lc = L * sqrt(rl / (rl - rv));
  R G8, K;
  kg_general_line(rl, rv, sigma, G8, K);
  if (compared(Lc) > compared(sq(value(C2) / value(C1))) || compared(Lc) > compared(sq(value(G8) / value(K)))) {
    // A liquid load beyond a flooding line is one the model does not cover: its percentage is the
    // failure's 0. A load without value compares as the marker, beyond both lines, but is not known
    // to lie there: the percentage is formed from it and has no value.
    status = 25;
    pct = std::isnan(value(Lc)) ? R(value(Lc)) : R(0.0);
    return;
  }
  const R s = sqrt(Lc);
  R A1, A2;
  if (option == 2) {
    A1 = 100.0 * Cs / sq(R(C2 - C1 * s));
    A2 = 100.0 * Cs / sq(R(G8 - K * s));
  } else {
    // Any option but 2 scales both phases together.
    A1 = 100.0 * sq(R((C1 * s + sqrt(Cs)) / C2));
    A2 = 100.0 * sq(R((sqrt(Cs) + K * s) / G8));
  }
  if (compared(A1) >= compared(A2)) {
    flag = 0;
    pct = A1;
  } else {
    flag = 1;
    pct = A2;
  }
}

template <class R>
void kg_size(const R& Wv, const R& Wl, const R& rl, const R& rv, const R& sigma, const R& C1, const R& C2,
             std::int64_t option, const R& pct, R& D, std::int64_t& flag) {
  using numeric::sqrt;
  const R f = pct / 100.0;
  R G8, K;
  kg_general_line(rl, rv, sigma, G8, K);
  const R aL = sqrt(Wl * 7.48052 / sqrt(rl) * (1.0 / sqrt(rl - rv)) / 60.0);
  R A1, A2;
  if (option == 2) {
    const R aW = sqrt((1.0 / sqrt(rl - rv)) * (Wv / sqrt(rv)) / 3600.0 / f);
    A1 = sq(R(C1 * aL + aW)) / sq(C2);
    A2 = sq(R(K * aL + aW)) / sq(G8);
  } else {
    const R aV = sqrt((1.0 / sqrt(rl - rv)) * (Wv / sqrt(rv)) / 3600.0);
    A1 = (1.0 / f) / sq(C2) * sq(R(C1 * aL + aV));
    A2 = (1.0 / f) / sq(G8) * sq(R(aV + K * aL));
  }
  const R D1 = sqrt(4.0 * A1 / 3.14159);
  const R D2 = sqrt(4.0 * A2 / 3.14159);
  if (compared(D1) >= compared(D2)) {
    D = D1;
    flag = 0;
  } else {
    D = D2;
    flag = 1;
  }
}

}  // namespace

template <class R>
void KGDP(const KgItem& row, const R& F, const R& L, const R& rl, const R& rv, const R& sigma, const R& mu, R& dp,
          std::int64_t& status) {
  R C1, C2;
  KGCORR(row.col(7), row.col(8), mu, sigma, row.random(), C1, C2);
  kg_dp(row, F, L, rl, rv, C1, C2, dp, status);
}

template <class R>
void KGCAP(const KgItem& row, const R& F, const R& L, const R& rl, const R& rv, const R& sigma, const R& mu,
           std::int64_t option, R& pct, std::int64_t& status, std::int64_t& flag) {
  R C1, C2;
  KGCORR(row.col(7), row.col(8), mu, sigma, row.random(), C1, C2);
  kg_cap(F, L, rl, rv, sigma, C1, C2, option, pct, status, flag);
}

template <class R>
void KGSIZE(const KgItem& row, const R& Wv, const R& Wl, const R& rl, const R& rv, const R& mu, const R& sigma,
            std::int64_t option, const R& pct, R& D, std::int64_t& flag) {
  R C1, C2;
  KGCORR(row.col(7), row.col(8), mu, sigma, row.random(), C1, C2);
  kg_size(Wv, Wl, rl, rv, sigma, C1, C2, option, pct, D, flag);
}

namespace {

// The driver's cells, US units.
template <class R>
struct KgCells {
  R V, W;     // vapour and liquid mass flows, lb/h
  R rv, rl;   // densities, lb/ft3
  R sigma;    // dyn/cm
  R mu;       // cP
  R p;        // percentage of capacity
  R D;        // diameter, ft
  R dp;       // pressure drop, inH2O/ft
  R F, L;     // F-factor and liquid load
  R Qv, QL;   // ft3/s and gpm
  double Cs;  // capacity factor, ft/s (reported, no derivative)
  std::int64_t flag, status;
};

// Completes one phase's mass flow m, volumetric flow v and load r (kind 1 vapour, 2 liquid) over
// area A; status 11 (vapour) or 13 (liquid) when the phase has no flow.
template <class R>
std::int64_t KGFLOW(R& m, R& v, R& r, const R& rho, int kind, const R& A) {
  const double k = kind == 1 ? 3600.0 : 8.0208328;
  if (compared(m) > 0.0) {
    v = m / rho / k;
  } else if (compared(v) > 0.0) {
    m = v * rho * k;
  } else if (compared(A) > 0.0 && compared(r) > 0.0) {
    v = kind == 1 ? R(A * r / numeric::sqrt(rho)) : R(A * r);
    m = v * rho * k;
  } else {
    m = 0.0;
    v = 0.0;
    r = 0.0;
    return kind == 1 ? 11 : 13;
  }
  return 0;
}

template <class R>
R kg_area(const R& D) {
  return compared(D) > 0.0 ? R(3.14159 * D * D * 0.25) : R(0.0);
}

// F-factor, capacity factor and liquid load from the mass flows at area A.
template <class R>
void kg_loads(KgCells<R>& c, const R& A) {
  c.F = c.V / (3600.0 * c.rv * A) * numeric::sqrt(c.rv);
  c.Cs = value(c.F) / std::sqrt(value(c.rl) - value(c.rv));
  c.L = c.W * 448.8312 / (3600.0 * c.rl * A);
}

template <class R>
void KGDRV(const KgItem& row, KgCells<R>& c) {
  c.flag = 0;
  c.status = 0;
  const R A = kg_area(c.D);
  if (KGFLOW(c.V, c.Qv, c.F, c.rv, 1, A) != 0) {
    c.status = 11;
    c.V = 0.0;
    c.Qv = 0.0;
    c.F = 0.0;
    c.p = 0.0;
    c.dp = 0.0;
    return;
  }
  if (KGFLOW(c.W, c.QL, c.L, c.rl, 2, A) != 0) {
    c.W = 0.0;
    c.QL = 0.0;
    c.L = 0.0;
  }
  if (compared(c.D) <= 0.0 && compared(c.p) <= 0.0) {
    // Neither a diameter nor a percentage: zero results.
    c.F = 0.0;
    c.Cs = 0.0;
    c.L = 0.0;
    c.p = 0.0;
    c.dp = 0.0;
    c.D = 0.0;
    c.status = 15;
    return;
  }
  if (!(compared(c.D) > 0.0) && !(compared(c.p) > 0.0)) return;
  R C1, C2;
  KGCORR(row.col(7), row.col(8), c.mu, c.sigma, row.random(), C1, C2);
  c.flag = 2;
  if (compared(c.D) > 0.0) {
    kg_loads(c, A);
    kg_dp(row, c.F, c.L, c.rl, c.rv, C1, C2, c.dp, c.status);
    kg_cap(c.F, c.L, c.rl, c.rv, c.sigma, C1, C2, 1, c.p, c.status, c.flag);
  } else {
    kg_size(c.V, c.W, c.rl, c.rv, c.sigma, C1, C2, 1, c.p, c.D, c.flag);
    kg_loads(c, kg_area(c.D));
    kg_dp(row, c.F, c.L, c.rl, c.rv, C1, C2, c.dp, c.status);
  }
}

}  // namespace

template <class R>
void koch_glitsch_segment(std::int64_t MODE, const SegmentStream<R>& stream, const PackingData& packing, R& HSEG,
                          SegmentResult<R>& result) {
  using numeric::sqrt;
  const R &WL = stream.wl, &WV = stream.wv, &QLIQ = stream.qliq, &QVAP = stream.qvap;
  const R &RHOL = stream.rhol, &RHOV = stream.rhov, &VISL = stream.visl, &SIGMA = stream.sigma, &FOAM = stream.foam;
  const std::int64_t MATIDX = kg_material_index(packing.material), IPTYPE = packing.type, IPSIZE = packing.size;
  R &DSEG = result.diameter, &FRAC = result.frac, &DPSEG = result.dp;
  // The item of this packing, looked up afresh: no item, or a row whose data are not supplied,
  // gives the missing results.
  const std::int64_t item = kg_item(IPTYPE, MATIDX, IPSIZE);
  if (item > 0 && HSEG == RMISS) HSEG = kg_default_height(item);
  const KgItem* row = kg_row(item);
  if (row == nullptr || !row->supplied) {
    result.no_result = "PACKING WITHOUT KOCH-GLITSCH DATA";
    DPSEG = RMISS;
    if (MODE == 3) FRAC = RMISS;
    if (MODE == 1) DSEG = 0.0;
    return;
  }
  // The model reads the density difference unfloored: it has no value for a vapour at or above
  // the liquid density.
  if (!liquid_denser(RHOL, RHOV)) {
    DPSEG = RMISS;
    if (MODE == 3) FRAC = RMISS;
    if (MODE == 1) DSEG = RMISS;
    return;
  }

  KgCells<R> c;
  // Sizing targets the design fraction times the system factor; rating starts from no percentage,
  // so that a diameter of 0 or less gives zero results.
  c.p = 0.0;
  if (MODE == 1) {
    DSEG = 0.0;
    c.p = FRAC * FOAM * 100.0;
  }
  c.V = WV / 0.00012599788;
  c.W = WL / 0.00012599788;
  c.rv = RHOV / 16.018463;
  c.rl = RHOL / 16.018463;
  c.mu = VISL * 1000.0;
  c.sigma = SIGMA * 1000.0;
  c.D = DSEG / 0.3048;
  // The volumetric flows, and the loads they give at the diameter, serve only a phase without a
  // mass flow (the driver recomputes them from a mass flow).
  const bool sized_area = compared(c.D) > 0.0 && compared(c.D) < 1e35;
  if (!(compared(c.V) > 0.0)) {
    c.Qv = QVAP / 0.028316846;
    c.F = sized_area ? R(QVAP / 0.028316846 / (0.7853982 * (c.D * c.D)) * sqrt(c.rv)) : R(0.0);
  }
  if (!(compared(c.W) > 0.0)) {
    c.QL = QLIQ / 6.3090196e-5;
    c.L = sized_area ? R(c.QL / (0.7853982 * (c.D * c.D))) : R(0.0);
  }
  c.Cs = 0.0;
  c.dp = 0.0;
  KGDRV(*row, c);

  if (MODE == 3) FRAC = c.p / (100.0 * FOAM);
  if (MODE == 1) DSEG = c.D * 0.3048;
  DPSEG = c.dp * 249.0889 * HSEG / (0.3048 * FOAM);
}

KOLM_INSTANTIATE_ROUTINES(KGCORR, KGDP, KGCAP, KGSIZE, koch_glitsch_segment)

}  // namespace kolm::packing
