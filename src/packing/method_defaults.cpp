// Default pressure-drop and flooding methods of a packing, by pack type and vendor, and the
// caller's requests on top of them.
#include "packing/method_defaults.h"

#include "kolm/catalogue.h"
#include "kolm/packing_defaults.h"
#include "numeric/real.h"
#include "packing/packing_methods.h"

namespace kolm::packing {
namespace {

using numeric::IMISS;

struct Pair {
  std::int64_t dp;
  std::int64_t flood;
};

// The default pair of a pack type; false when the type has none.
bool type_default(std::int64_t t, std::int64_t vendor, std::int64_t option, Pair& out) {
  const bool builtin = option == 1;
  if (t == 2 && vendor == 7) out = {16, 14};
  else if (t == 705 || t == 30) out = {16, 14};
  else if (t == 9 || t == 29) out = {5, 5};
  else if (t == 28) out = builtin ? Pair{11, 10} : Pair{22, 20};
  else if (t == 31 || t == 32 || t == 33) out = {19, 17};
  else if (t == 34) out = vendor == 9 ? Pair{15, 13} : Pair{19, 17};
  else if (t == 38) out = {22, 20};
  else if (t < 100) {
    switch (vendor) {
      case 3: out = {4, 4}; break;
      case 4: out = {3, 1}; break;
      case 7: out = {12, 11}; break;
      case 9: out = {15, 13}; break;
      default: out = {10, 1}; break;
    }
  } else if (t <= 199) out = {6, 6};
  else if (t == 200) out = {7, 7};
  else if (t == 201) out = {19, 17};
  else if (t <= 499) out = {9, 8};
  else if (t <= 599) out = (builtin || t == 512) ? Pair{11, 10} : Pair{22, 20};
  else if (t <= 699) out = {5, 5};
  else if (t <= 799) out = {12, 11};
  else if (t <= 899) out = {15, 13};
  else if (t == 901 || t == 902 || t == 906 || t == 907) out = builtin ? Pair{11, 10} : Pair{22, 20};
  else if (t >= 903 && t <= 905) out = {15, 13};
  else if (t == 908) out = {21, 19};
  else if (t == 909 || t == 910) out = {22, 20};
  else return false;
  return true;
}

bool in(std::int64_t x, std::int64_t lo, std::int64_t hi) { return x >= lo && x <= hi; }

}  // namespace

void packmeth(std::int64_t kind, std::int64_t packType, std::int64_t vendor, std::int64_t requestedDPMethod,
              std::int64_t requestedFloodingMethod, std::int64_t option, PackMethodChoice& choice) {
  Pair def{};
  if (type_default(packType, vendor, option, def)) {
    choice.dpMethod = def.dp;
    choice.floodingMethod = def.flood;
  }
  std::int64_t& p = choice.dpMethod;
  std::int64_t& f = choice.floodingMethod;
  const std::int64_t f0 = f;
  const std::int64_t r = requestedDPMethod;
  const std::int64_t q = requestedFloodingMethod;

  if (r == KOLM_PACKDP_USER) {
    p = r;
    paired_flooding_method(r, f);
  } else if (!(vendor == 8 || vendor == 9 || vendor == 15 || p == 15)) {
    if (r < IMISS && r != p) {
      if (r == 1 || r == 2 || r == 3 || r == KOLM_PACKDP_ECKERT || r == KOLM_PACKDP_STICHLM) {
        p = r;
        paired_flooding_method(r, f);
      } else if (r >= KOLM_PACKDP_GPDC_85) {
        p = r;
        // The flooding method of the correlation; a code beyond the table keeps the pairing of
        // the table's last rows (two below).
        if (!paired_flooding_method(r, f)) f = r - 2;
      }
    }
    if (q < IMISS && (q == 1 || q == 12 || q >= 14 || q == f0)) f = q;
  }

  const bool ratingA = in(p, 1, 5) || p == 10 || in(p, 16, 18) || p == 21;
  if (kind == 1) {
    choice.flagA = ratingA || in(f, 1, 5) || in(f, 14, 16);
    choice.flagB = p == 13 || f == 12;
  } else {
    choice.flagA = ratingA;
    choice.flagB = p == 13;
  }
}

void KOLM_FRACAPPTOMAXCAPDEF(std::int64_t iptype, std::int64_t ipvend, double& frac) {
  const bool full = ipvend == 9 || iptype == 802 || iptype == 903 || iptype == 904 || iptype == 905;
  frac = full ? 1.0 : 0.62;
}

}  // namespace kolm::packing

extern "C" void KOLM_PACKMETH(const int64_t* kind, const int64_t* packType, const int64_t* vendor,
                              const int64_t* requestedDPMethod, const int64_t* requestedFloodingMethod,
                              int64_t* dpMethod, int64_t* floodingMethod, int64_t* flagA, int64_t* flagB,
                              const int64_t* option) {
  kolm::packing::PackMethodChoice c{*dpMethod, *floodingMethod, false, false};
  kolm::packing::packmeth(*kind, *packType, *vendor, *requestedDPMethod, *requestedFloodingMethod, *option, c);
  *dpMethod = c.dpMethod;
  *floodingMethod = c.floodingMethod;
  *flagA = c.flagA ? -1 : 0;
  *flagB = c.flagB ? -1 : 0;
}

extern "C" void kolm_packmeth_c(std::int64_t kind, std::int64_t packType, std::int64_t vendor,
                                std::int64_t requestedDPMethod, std::int64_t requestedFloodingMethod,
                                std::int64_t* dpMethod, std::int64_t* floodingMethod, std::int64_t* flagA,
                                std::int64_t* flagB, std::int64_t option) {
  std::int64_t a = 0, b = 0;
  KOLM_PACKMETH(&kind, &packType, &vendor, &requestedDPMethod, &requestedFloodingMethod, dpMethod, floodingMethod,
                &a, &b, &option);
  *flagA = a != 0 ? 1 : 0;
  *flagB = b != 0 ? 1 : 0;
}

extern "C" void KOLM_FRACAPPTOMAXCAPDEF(const int64_t* iptype, const int64_t* ipvend, double* frac) {
  kolm::packing::KOLM_FRACAPPTOMAXCAPDEF(*iptype, *ipvend, *frac);
}
