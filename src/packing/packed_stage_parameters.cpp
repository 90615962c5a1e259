// Stage parameters of a packed segment for mass-transfer calculations (XV_PACKPAR2) and the
// default correlation codes of a packed segment (XV_PKCORRDEF).
//
// They take the default HETP from KOLM_HTPCAL and the Raschig code defaults from KOLM_RASDEF.

#include "channel/entry_intake.h"
#include "kolm/catalogue.h"
#include "kolm/packing_correlations.h"
#include "kolm/packing_defaults.h"
#include "kolm/packing_engine.h"
#include "catalogue/packing_parameters.h"
#include "numeric/host_values.h"
#include "numeric/real.h"
#include "packing/corrugation_geometry.h"
#include "packing/default_hetp.h"
#include "packing/packed_stage_parameters.h"
#include "platform/boundary.h"
#include "trays/circle_geometry.h"
#include "platform/float_modes.h"

namespace kolm::packing {

using numeric::IMISS;
using numeric::RMISS;

void pkcorrdef(std::int64_t type, std::int64_t vendor, std::int64_t& a, std::int64_t& b, std::int64_t& c,
               std::int64_t& d) {
  if (a == IMISS) a = vendor == 9 ? 4 : (type >= 100 ? 11 : 1);
  if (b == IMISS) b = 1;
  if (c == IMISS) {
    if (a == 4) {
      c = 6;
    } else if (a <= 5 || a == 11 || a == 12 || a == 20 || a == 21 || a == 22) {
      c = a;
    } else {
      c = type >= 100 ? 11 : 1;
    }
  }
  if (vendor == 9) {
    if (d == IMISS || d < 100) d = 5;
  } else if (vendor == 15) {
    if (d == IMISS || d < 100) d = 7;
  } else if (d == IMISS) {
    if (a == 3) {
      d = 3;
    } else if (a == 4 || a == 5) {
      d = a + 1;
    } else if (a == 11 || a == 12) {
      d = 2;
    } else if (c == 3) {
      d = 3;
    } else if (c == 5) {
      d = 6;
    } else if (c == 11 || c == 12) {
      d = 2;
    } else {
      d = 1;
    }
  }
}

bool packed_stage(PackedStage& stage, double* rec) {
  std::int64_t &type = stage.type, &size = stage.size, &material = stage.material, &vendor = stage.vendor;
  const std::int64_t first = stage.first, last = stage.last;
  double &packing_factor = stage.packing_factor, &nominal = stage.nominal, &hetp = stage.hetp;
  const double height = stage.height;
  double &specific_area = stage.specific_area, &void_fraction = stage.void_fraction, &critical = stage.critical;
  std::int64_t& option = stage.option;
  std::array<std::int64_t, 4>& codes = stage.codes;
  double &factor1 = stage.factor1, &factor2 = stage.factor2;
  const double hetp_in = hetp;
  double work[5] = {rec[0], rec[1], rec[2], rec[3], rec[4]};
  // The packed height per stage, when the stage range is a real one.
  if (hetp == RMISS && height < RMISS && first != IMISS && last != IMISS) {
    // Counted in double: stage numbers from a host may lie anywhere in the integer range.
    if (last >= first) hetp = height / (static_cast<double>(last) - static_cast<double>(first) + 1.0);
  }
  const std::int64_t two = 2;
  KOLM_RASDEF(&two, &type, &vendor, &material, &size);
  std::int64_t source = 0;
  KOLM_HTPCAL(type, vendor, material, size, source, hetp);

  std::int64_t flag = 0, status = 0;
  double wallis[9];
  if (raschig_form(type, vendor)) {
    double c[3] = {0.0, 0.0, 0.0};
    double r[5] = {RMISS, RMISS, RMISS, RMISS, RMISS};
    kolm_retrpf_c(type, vendor, material, size, &packing_factor, &specific_area, &void_fraction, &c[0], &c[1], &c[2],
                &flag, &nominal, &r[0], &r[1], &r[2], &r[3], &r[4], &work[3], &work[4], wallis, &status);
    for (int k = 0; k < 5; ++k) rec[11 + k] = r[k];
  } else {
    double scratch = RMISS;
    kolm_retrpf_c(type, vendor, material, size, &packing_factor, &specific_area, &void_fraction, &work[0], &work[1],
                &work[2], &flag, &nominal, &scratch, &scratch, &scratch, &scratch, &scratch, &work[3], &work[4], wallis,
                &status);
  }
  if (critical >= RMISS) {
    if (material == 1 || material == 8) {
      critical = 0.033;
    } else if (material == 3) {
      critical = 0.061;
    } else if (material == 4) {
      critical = 0.056;
    } else {
      critical = 0.075;
    }
  }
  for (int k = 0; k < 5; ++k) rec[k] = work[k];
  if (structured_pack_type(type)) {
    std::int64_t corrugation = 0;
    rtxvpp<double>(type, material, size, rec, corrugation);
  }
  if (option == IMISS) option = 1;
  pkcorrdef(type, vendor, codes[0], codes[1], codes[2], codes[3]);
  if (factor1 == RMISS) factor1 = 1.0;
  if (factor2 == RMISS) factor2 = 0.8;
  return hetp_defaulted(hetp_in, hetp);
}

}  // namespace kolm::packing

extern "C" {

KOLM_API void XV_PKCORRDEF(const int64_t* type, const int64_t* vendor, int64_t* a, int64_t* b, int64_t* c,
                           int64_t* d) {
  const kolm::platform::LibraryFloatModes float_modes;
  if (KOLM_NULL_ARGUMENT(type, vendor, a, b, c, d)) return;
  kolm::channel::Intake<"XV_PKCORRDEF"> in;  // (every code has its meaning: none refused)
  kolm::packing::pkcorrdef(in.integer<"type">(*type), in.integer<"vendor">(*vendor), *a, *b, *c, *d);
}

KOLM_API void XV_PACKPAR2(const int64_t* type, int64_t* size, int64_t* material, int64_t* vendor,
                          const int64_t* firstStage, const int64_t* lastStage, double* packingFactor, const double* d,
                          double* nominalSize, const double* height, double* hetp, double* specificArea,
                          double* stagePar, double* voidFraction, double* criticalTension, int64_t* option,
                          double* columnArea, int64_t* code1, int64_t* code2, int64_t* code3, int64_t* code4,
                          double* factor1, double* factor2) {
  const kolm::platform::LibraryFloatModes float_modes;
  if (KOLM_NULL_ARGUMENT(type, size, material, vendor, firstStage, lastStage, packingFactor, d, nominalSize, height, hetp,
                         specificArea, stagePar, voidFraction, criticalTension, option, columnArea, code1, code2, code3,
                         code4, factor1, factor2))
    return;
  // Every value is completed where missing (a missing packed height leaves the HETP to the default
  // table); the diameter of the column area has no default. Each is taken in and handed back
  // through numeric/host_values.h, the 16 words of the stage record among them. Every input the
  // entry reads is taken through its intake first (channel/entry_intake.h): a value its class
  // refuses (a length, area, fraction or factor below 0, a critical surface tension of 0 or below,
  // a packing factor that is no factor and no class of the pressure-dependent ones, any input not a
  // number) is taken as the input missing, with one line naming it: completed, or, the diameter, no
  // value. The packed height is read where the HETP is to be completed, the record's corrugation
  // words where the pack type is a structured one (packed_stage_words: the record's words the call
  // neither reads nor writes are the host's).
  using kolm::numeric::hand_back;
  using kolm::numeric::Missing;
  using kolm::numeric::take_in;
  kolm::channel::Intake<"XV_PACKPAR2"> in;
  const std::int64_t pack_type = in.integer<"type">(*type);
  kolm::packing::StageRecord<"XV_PACKPAR2"> record(in, stagePar, kolm::packing::packed_stage_read_words(pack_type));
  const double hetp_in = in.real<"hetp">(*hetp);
  const std::int64_t first = in.integer<"firstStage">(*firstStage), last = in.integer<"lastStage">(*lastStage);
  const bool height_read =
      hetp_in == kolm::numeric::RMISS && first != kolm::numeric::IMISS && last != kolm::numeric::IMISS && last >= first;
  kolm::packing::PackedStage s{pack_type,
                               in.integer<"size">(*size),
                               in.integer<"material">(*material),
                               in.integer<"vendor">(*vendor),
                               first,
                               last,
                               in.real<"packingFactor">(*packingFactor),
                               in.real<"nominalSize">(*nominalSize),
                               height_read ? in.real<"height">(*height) : take_in(*height),
                               hetp_in,
                               in.real<"specificArea">(*specificArea),
                               in.real<"voidFraction">(*voidFraction),
                               in.real<"criticalTension">(*criticalTension),
                               in.integer<"option">(*option),
                               {in.integer<"code1">(*code1), in.integer<"code2">(*code2), in.integer<"code3">(*code3),
                                in.integer<"code4">(*code4)},
                               in.real<"factor1">(*factor1),
                               in.real<"factor2">(*factor2)};
  kolm::packing::packed_stage(s, record.data());
  record.hand_back(kolm::packing::packed_stage_words(s.type, s.vendor));
  *size = s.size;
  *material = s.material;
  *vendor = s.vendor;
  *packingFactor = hand_back(s.packing_factor);
  *nominalSize = hand_back(s.nominal);
  *hetp = hand_back(s.hetp);
  *specificArea = hand_back(s.specific_area);
  *voidFraction = hand_back(s.void_fraction);
  *criticalTension = hand_back(s.critical);
  *option = s.option;
  *columnArea = hand_back<kolm::numeric::Quantity::magnitude>(
      kolm::packing::column_area<double>(in.real<"d", Missing::formed>(*d)));
  *code1 = s.codes[0];
  *code2 = s.codes[1];
  *code3 = s.codes[2];
  *code4 = s.codes[3];
  *factor1 = hand_back(s.factor1);
  *factor2 = hand_back(s.factor2);
}

}  // extern "C"
