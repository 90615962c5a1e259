// Default pressure-drop and flooding methods of a packing (the row of the method table that is
// the default for the pack type and vendor), and the caller's requests on top of them.
#include "packing/method_defaults.h"

#include "channel/entry_intake.h"
#include "kolm/catalogue.h"
#include "kolm/packing_defaults.h"
#include "numeric/host_values.h"
#include "numeric/real.h"
#include "packing/packing_methods.h"
#include "platform/boundary.h"
#include "platform/float_modes.h"

namespace kolm::packing {

using numeric::IMISS;

void packmeth(std::int64_t kind, std::int64_t packType, std::int64_t vendor, std::int64_t requestedDPMethod,
              std::int64_t requestedFloodingMethod, std::int64_t option, PackMethodChoice& choice) {
  if (const PackingMethod<double>* def = default_method(packType, vendor, option)) {
    choice.dpMethod = def->dp_code;
    choice.floodingMethod = def->flood_code;
  }
  std::int64_t& p = choice.dpMethod;
  std::int64_t& f = choice.floodingMethod;
  const std::int64_t f0 = f;
  const std::int64_t r = requestedDPMethod;
  const std::int64_t q = requestedFloodingMethod;

  if (r == KOLM_PACKDP_USER) {
    p = r;
    paired_flooding_method(r, f);
  } else if (!keeps_methods(p, vendor)) {
    if (r < IMISS && r != p && requestable_dp_method(r)) {
      p = r;
      // The flooding method of the correlation; a code beyond the table keeps the pairing of
      // the table's last rows (two below).
      if (!paired_flooding_method(r, f)) f = r - 2;
    }
    // A flooding method is taken when requestable or when it is the pack type's own.
    if (q < IMISS && (requestable_flooding_method(q) || q == f0)) f = q;
  }

  // Sizing reports the flooding method's needs beside the pressure-drop method's.
  const bool sizing = kind == 1;
  choice.flagA = own_rating(p) || (sizing && own_sizing(f));
  choice.flagB = stichlmair_dp_method(p) || (sizing && stichlmair_flooding_method(f));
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
  if (KOLM_NULL_ARGUMENT(kind, packType, vendor, requestedDPMethod, requestedFloodingMethod, dpMethod, floodingMethod,
                         flagA, flagB, option))
    return;
  // (every code has its meaning: the intake refuses none)
  kolm::channel::Intake<"KOLM_PACKMETH"> in;
  kolm::packing::PackMethodChoice c{*dpMethod, *floodingMethod, false, false};
  kolm::packing::packmeth(in.integer<"kind">(*kind), in.integer<"packType">(*packType), in.integer<"vendor">(*vendor),
                          in.integer<"requestedDPMethod">(*requestedDPMethod),
                          in.integer<"requestedFloodingMethod">(*requestedFloodingMethod), in.integer<"option">(*option),
                          c);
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
  const kolm::platform::LibraryFloatModes float_modes;
  if (KOLM_NULL_ARGUMENT(iptype, ipvend, frac)) return;
  kolm::channel::Intake<"KOLM_FRACAPPTOMAXCAPDEF"> in;  // (every code has its meaning: none refused)
  double f = 0.0;
  kolm::packing::KOLM_FRACAPPTOMAXCAPDEF(in.integer<"iptype">(*iptype), in.integer<"ipvend">(*ipvend), f);
  *frac = kolm::numeric::hand_back(f);
}
