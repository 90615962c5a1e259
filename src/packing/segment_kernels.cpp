// The packed-segment kernels PackRT1 and PackSZ1 and the flooding evaluation PKFLDDSP.
#include "packing/segment_kernels.h"

#include <array>

#include "packing/packing_messages.h"
#include "packing/segment_routines.h"
#include "packing/segment_shared.h"
#include "numeric/instantiate.h"

namespace kolm::packing {

using numeric::RMISS;
using numeric::value;

namespace {

constexpr std::int64_t kRate = 2;
constexpr std::int64_t kSize = 1;

// The Stichlmair check of the kernels: false (the Eckert route) when the rating flag is already
// set, or when the area or the void fraction is missing (the message for the section's first
// segment under an open gate, and the flag set); else true while the flag is 0.
bool stichlmair_check(bool rating, double area, double voidf, std::int64_t& istflag, std::int64_t iseg,
                      std::int64_t istart, std::int64_t imsgate, std::int64_t nsect, const channel::ENGCTL& ctl,
                      std::int64_t level) {
  if (rating && istflag == 1) return false;
  const MissingParameter missing = stichlmair_missing(area, voidf);
  if (missing != MissingParameter::None) {
    if (iseg == istart && gate_open(imsgate, ctl.ITERNO)) {
      file_message(ctl.RESOBJ, rating ? "PackRT1 " : "PackSZ1 ",
                   stichlmair_message(rating ? StichlmairText::Rate : StichlmairText::Size, missing), level, 0,
                   nsect);
    }
    istflag = 1;
    return false;
  }
  return istflag == 0;
}

}  // namespace

template <class R>
void PKFLDDSP(std::int64_t MODE, const R& PRES, const R& WL, const R& WV, const R& QLIQ, const R& QVAP,
              const R& RHOL, const R& RHOV, const R& VISL, const R& VISV, const R& SIGMA, R& HSEG, R& DSEG,
              const R& FOAM, const R& FLOWPAR, R& FRAC, double PFAC, std::int64_t& IFLCODE,
              std::int64_t GPDCOPT) {
  if (GPDCOPT != 0) {
    R dp = RMISS;  // the chart's pressure drop is not used here
    GPDC85PK(MODE, PRES, WL, WV, QLIQ, QVAP, RHOL, RHOV, VISL, VISV, HSEG, FOAM, FRAC, FLOWPAR, DSEG, PFAC, dp,
             IFLCODE, GPDCOPT);
  } else {
    KOLM_ECKERT(MODE, PRES, WL, WV, QLIQ, QVAP, RHOL, RHOV, VISL, VISV, SIGMA, HSEG, DSEG, FOAM, FLOWPAR, FRAC,
                PFAC, IFLCODE);
  }
}

template <class R>
void PackRT1(const R& PRES, const R& WL, const R& WV, const R& QLIQ, const R& QVAP, const R& RHOL, const R& RHOV,
             const R& VISL, const R& VISV, const R& SIGMA, double WML, double WMV, R& HSEG, const R& DSEG,
             const R& FOAM, double CSFLOOD, const R& FLOWPAR, const R& QRV, R& DPSEG, R& HLSEG, double& CRSEG,
             std::int64_t& IFLCODE, std::int64_t& IDPCODE, std::int64_t NSECT, std::int64_t ISTART,
             std::int64_t /*IEND*/, std::int64_t ISEG, std::int64_t ISTHEAD, std::int64_t IPTYPE, std::int64_t IPMAT,
             std::int64_t IPSIZE, std::int64_t /*IPVEND*/, std::int64_t& IDPMETH, double PFAC, double AREA,
             double VOIDF, double DNOM, double RASCH1, double RASCH2, double RASCH3, double RASCH4, double RASCH5,
             double BSCL, double BSCV, double CORRANG, double CORRS, double CORRC, double SHEET, double STC1,
             double STC2, double STC3, const double* WALLISPAR, const channel::ENGCTL& ENGCTL, double& CSSEG,
             R& FFSEG, double& VLSEG, std::int64_t& ISTFLAG, std::int64_t IMSGATE, std::int64_t& IROBFLAG,
             std::int64_t NIUSR, std::int64_t* IUSR, std::int64_t NRUSR, double* RUSR) {
  // 1. Set-up.
  const std::int64_t level = packing_diag_level(ENGCTL.DIAGOBJ);
  std::array<double, 9> wallis{};
  for (std::size_t k = 0; k < wallis.size(); ++k) wallis[k] = WALLISPAR[k];
  const std::int64_t matidx = kg_material_index(IPMAT);
  const std::int64_t MODE = kRate;
  double pfac = PFAC;   // a correlation may default it for this call
  double sheet = SHEET;  // likewise

  // 2. Column area, loads, results missing until a correlation gives them.
  R dseg = DSEG;  // the correlations' diameter cell (an input in rating)
  const R A = 0.7853981635 * (DSEG * DSEG);
  const double ffactor = value(QVAP) / value(A) * numeric::sqrt(value(RHOV));
  CSSEG = value(QRV) / value(A);
  VLSEG = value(WL) / value(RHOL) / value(A);
  FFSEG = RMISS;
  CRSEG = RMISS;
  HLSEG = RMISS;
  DPSEG = RMISS;
  IFLCODE = 0;
  IDPCODE = 0;

  // 3. Nutter rings of size 228 run the family model.
  if (IPTYPE == 28 && IPSIZE == 228) IDPMETH = 11;

  // 4. Dispatch.
  R hscratch = RMISS;
  R rscratch = RMISS;
  bool flooding_tail = false;
  bool eckert = false;
  bool wallis_model = false;
  switch (IDPMETH) {
    case 2:
      PKDPM2(MODE, PRES, WL, WV, QLIQ, QVAP, RHOL, RHOV, VISL, VISV, HSEG, FOAM, FLOWPAR, dseg, pfac, DPSEG, IDPCODE);
      flooding_tail = true;
      break;
    case 3:
      NORGPDC(pfac, WL, WV, RHOL, RHOV, VISL, dseg, FOAM, HSEG, DPSEG, IDPCODE);
      flooding_tail = true;
      break;
    case 4:
      CMRGPDC(MODE, PRES, WL, WV, QLIQ, QVAP, RHOL, RHOV, VISL, VISV, SIGMA, HSEG, dseg, FOAM, FLOWPAR, FFSEG, pfac,
              DPSEG, IFLCODE, IDPCODE);
      break;
    case 5:
      IMTPPK(MODE, PRES, WL, WV, QLIQ, QVAP, RHOL, RHOV, VISL, VISV, SIGMA, HSEG, FOAM, FLOWPAR, dseg, FFSEG, IPTYPE,
             IPSIZE, pfac, DPSEG, IFLCODE, IDPCODE);
      break;
    case 6:
      GLGRID(MODE, PRES, WL, WV, QLIQ, QVAP, RHOL, RHOV, VISL, VISV, SIGMA, HSEG, dseg, FOAM, FLOWPAR, FFSEG, DPSEG,
             IFLCODE, IDPCODE);
      break;
    case 7:
      GOODLOEPK(MODE, PRES, WL, WV, QLIQ, QVAP, RHOL, RHOV, VISL, VISV, SIGMA, HSEG, dseg, FOAM, FLOWPAR, FFSEG, DPSEG,
                IFLCODE, IDPCODE);
      break;
    case 8:
      SULZPK(MODE, PRES, WL, WV, QLIQ, QVAP, RHOL, RHOV, VISL, VISV, SIGMA, HSEG, dseg, FOAM, FLOWPAR, FFSEG, IPTYPE,
             DPSEG, IFLCODE, IDPCODE);
      break;
    case 9:
      if (CSFLOOD == RMISS) {
        R hmissing = RMISS;  // the flooding curves without a height
        SULZPK(MODE, PRES, WL, WV, QLIQ, QVAP, RHOL, RHOV, VISL, VISV, SIGMA, hmissing, dseg, FOAM, FLOWPAR, FFSEG,
               IPTYPE, DPSEG, IFLCODE, IDPCODE);
      }
      BRFDP(MODE, PRES, WL, WV, QLIQ, QVAP, RHOL, RHOV, VISL, VISV, SIGMA, HSEG, dseg, FOAM, FLOWPAR, IPTYPE, VOIDF,
            CORRANG, CORRS, CORRC, DPSEG, IDPCODE);
      break;
    case 10:
      eckert = true;
      break;
    case 11: {
      R vload = RMISS, lload = RMISS;
      double aux13 = RMISS, aux16 = RMISS;
      SPFAMDRV(RHOV, RHOL, WV, WL, SIGMA, VISV, VISL, MODE, dseg, IPTYPE, sheet, vload, aux13, lload, FFSEG, aux16,
               DPSEG, HSEG, HLSEG, FOAM, IFLCODE, IPSIZE, IPMAT);
      break;
    }
    case 12:
      if (kg_uses_wallis(IPTYPE)) {
        wallis_model = true;
      } else {
        KGPACK(std::int64_t{3}, PRES, WL, WV, QLIQ, QVAP, RHOL, RHOV, VISL, SIGMA, HSEG, dseg, FOAM, FLOWPAR, matidx,
               FFSEG, pfac, DPSEG, IFLCODE, IDPCODE, IPTYPE, IPSIZE);
      }
      break;
    case 13:
      if (stichlmair_check(true, AREA, VOIDF, ISTFLAG, ISEG, ISTART, IMSGATE, NSECT, ENGCTL, level)) {
        STFLOOD(MODE, WL, WV, QLIQ, QVAP, RHOL, RHOV, VISL, VISV, dseg, FFSEG, AREA, VOIDF, STC1, STC2, STC3, FOAM,
                IFLCODE);
        STDPHOLD(MODE, WL, WV, QLIQ, QVAP, RHOL, RHOV, VISL, VISV, dseg, FFSEG, AREA, VOIDF, STC1, STC2, STC3, HSEG,
                 FOAM, hscratch, DPSEG, IDPCODE);
      } else {
        eckert = true;
      }
      break;
    case 14: {
      UserRoutineCall u = user_routine_values(MODE, ISEG, PRES, WL, WV, QLIQ, QVAP, WML, WMV, RHOL, RHOV, VISL, VISV,
                                              SIGMA, FLOWPAR, QRV, FOAM, IPTYPE, IPSIZE, IPMAT, PFAC, VOIDF, AREA,
                                              STC1, STC2, STC3, HSEG, DSEG);
      u.ffactor = ffactor;
      u.frac = value(FFSEG);
      u.dpseg = value(DPSEG);
      u.hlseg = value(HLSEG);
      if (call_packing_user_routine(ENGCTL, u, NIUSR, IUSR, NRUSR, RUSR)) {
        FFSEG = u.frac;
        DPSEG = u.dpseg;
        HLSEG = u.hlseg;
      } else {
        file_null_routine(ENGCTL.RESOBJ, "PackRT1 ", 103, level);
      }
      const double ff = value(FFSEG);
      CRSEG = (ff > 0.0 && ff < RMISS) ? 1.0 / ff : RMISS;
      if (!(value(HLSEG) > 0.0 && value(HLSEG) < RMISS)) HLSEG = RMISS;
      break;
    }
    case 15:
    case 20:
      KOLM_RASCHG(IPTYPE, MODE, WL, WV, QLIQ, QVAP, RHOL, RHOV, VISL, VISV, HSEG, dseg, FOAM, FLOWPAR, FFSEG, AREA,
                  VOIDF, DNOM, RASCH1, RASCH2, RASCH3, RASCH4, RASCH5, BSCL, BSCV, DPSEG, HLSEG, CRSEG,
                  std::int64_t{IDPMETH == 20 ? 1 : 0}, IFLCODE, IDPCODE);
      break;
    case 16:
      GPDC85PK(MODE, PRES, WL, WV, QLIQ, QVAP, RHOL, RHOV, VISL, VISV, HSEG, FOAM, FFSEG, FLOWPAR, dseg, pfac, DPSEG,
               IDPCODE, ENGCTL.GPDCOPT);
      break;
    case 17:
      SLEPK(MODE, PRES, WL, WV, QLIQ, QVAP, RHOL, RHOV, VISL, VISV, HSEG, FOAM, FFSEG, FLOWPAR, dseg, pfac, DPSEG,
            IDPCODE, ENGCTL.GPDCOPT);
      break;
    case 18:
      robbins_warning(ENGCTL, value(PRES), IROBFLAG);
      ROBBINSPK(MODE, PRES, WL, WV, QLIQ, QVAP, RHOL, RHOV, VISL, VISV, HSEG, FOAM, FFSEG, FLOWPAR, dseg, pfac, DPSEG,
                IDPCODE);
      break;
    case 19:
      wallis_model = true;
      break;
    case 21:
      MONTZPK(MODE, dseg, IPTYPE, IPSIZE, IPMAT, RHOV, RHOL, WV, WL, SIGMA, VISV, VISL, FOAM, pfac, HSEG, DPSEG, HLSEG,
              FFSEG, rscratch, IFLCODE, IDPCODE);
      break;
    case 22: {
      // The outside component works on values; what it returns carries no derivative.
      double d = value(DSEG), ff = value(FFSEG), dp = value(DPSEG), hl = value(HLSEG), aux1 = RMISS, aux2 = RMISS;
      std::int64_t status = 0;
      CALLSULZERDLL_F(MODE, IPTYPE, IPSIZE, IPMAT, d, value(FOAM), value(WV), value(WL), value(RHOV), value(RHOL),
                      value(VISV), value(VISL), value(SIGMA), ff, aux1, aux2, dp, value(HSEG), hl, status);
      FFSEG = ff;
      DPSEG = dp;
      HLSEG = hl;
      vendor_status_codes(status, IFLCODE, IDPCODE);
      break;
    }
    default:  // 1 and every code outside 1..22
      TSAIDP(MODE, PRES, WL, WV, QLIQ, QVAP, RHOL, RHOV, VISL, VISV, SIGMA, HSEG, dseg, FOAM, FLOWPAR, pfac, DPSEG,
             IDPCODE);
      flooding_tail = true;
      break;
  }
  if (eckert) {
    ECKGPDC(MODE, PRES, WL, WV, QLIQ, QVAP, RHOL, RHOV, VISL, VISV, SIGMA, HSEG, dseg, FOAM, FLOWPAR, pfac, DPSEG,
            IDPCODE);
    if (CSFLOOD == RMISS) {
      KOLM_ECKERT(MODE, PRES, WL, WV, QLIQ, QVAP, RHOL, RHOV, VISL, VISV, SIGMA, HSEG, dseg, FOAM, FLOWPAR, FFSEG,
                  pfac, IFLCODE);
    }
  }
  if (wallis_model) {
    WALLISHYD(MODE, PRES, WL, WV, QLIQ, QVAP, RHOL, RHOV, SIGMA, HSEG, FOAM, FFSEG, dseg, wallis.data(), AREA, VOIDF,
              DPSEG, IDPCODE, ENGCTL);
  }
  if (flooding_tail && CSFLOOD == RMISS) {
    PKFLDDSP(MODE, PRES, WL, WV, QLIQ, QVAP, RHOL, RHOV, VISL, VISV, SIGMA, HSEG, dseg, FOAM, FLOWPAR, FFSEG, pfac,
             IFLCODE, ENGCTL.GPDCOPT);
  }

  // 5. Static head on a pressure drop that exists, then the capacity from a given CSFLOOD.
  if (ISTHEAD == 1 && value(DPSEG) < RMISS) {
    const R head = 9.80665 * RHOV * HSEG;
    DPSEG = DPSEG + head;
  }
  if (CSFLOOD < RMISS) {
    const R ff = (QRV / A) / CSFLOOD / FOAM;
    FFSEG = ff;
    CRSEG = 1.0 / value(FFSEG);
  } else if (CRSEG == RMISS && value(FFSEG) > 0.0 && value(FFSEG) < RMISS) {
    CRSEG = 1.0 / value(FFSEG);
  }
}

template <class R>
void PackSZ1(const R& PRES, const R& WL, const R& WV, const R& QLIQ, const R& QVAP, const R& RHOL, const R& RHOV,
             const R& VISL, const R& VISV, const R& SIGMA, double WML, double WMV, R& HSEG, const R& FOAM,
             const R& FRACMAX, double CSFLOOD, double CSDES, const R& FLOWPAR, const R& QRV, R& DSEG,
             std::int64_t& IFLCODE, std::int64_t& IDPCODE, std::int64_t NSECT, std::int64_t ISTART,
             std::int64_t /*IEND*/, std::int64_t ISEG, std::int64_t /*ISTHEAD*/, std::int64_t IPTYPE,
             std::int64_t IPMAT, std::int64_t IPSIZE, std::int64_t /*IPVEND*/, std::int64_t IFLMETH, double PFAC,
             double AREA, double VOIDF, double DNOM, double RASCH1, double RASCH2, double RASCH3, double RASCH4,
             double RASCH5, double BSCL, double BSCV, double /*CORRANG*/, double /*CORRS*/, double /*CORRC*/,
             double SHEET, double STC1, double STC2, double STC3, const double* WALLISPAR,
             const channel::ENGCTL& ENGCTL, std::int64_t& ISTFLAG, std::int64_t IMSGATE, std::int64_t& IROBFLAG,
             std::int64_t NIUSR, std::int64_t* IUSR, std::int64_t NRUSR, double* RUSR) {
  // 1. Set-up.
  const std::int64_t level = packing_diag_level(ENGCTL.DIAGOBJ);
  std::array<double, 9> wallis{};
  for (std::size_t k = 0; k < wallis.size(); ++k) wallis[k] = WALLISPAR[k];
  const std::int64_t matidx = kg_material_index(IPMAT);
  const std::int64_t MODE = kSize;
  double pfac = PFAC;
  double sheet = SHEET;
  R fr = design_fraction(FRACMAX);

  // 2. Shortcut from a given capacity factor.
  if (CSFLOOD < RMISS || CSDES < RMISS) {
    if (CSDES == RMISS) {
      const R c = CSFLOOD * fr * FOAM;
      const R d = numeric::sqrt(QRV / c / 0.78539816);
      DSEG = d;
    } else {
      const R d = numeric::sqrt(QRV / CSDES / 0.78539816);
      DSEG = d;
    }
    return;
  }

  // 3. Dispatch.
  DSEG = 0.0;
  R s1 = RMISS, s2 = RMISS, s3 = RMISS;
  double crscratch = RMISS;
  bool eckert = false;
  bool wallis_model = false;
  switch (IFLMETH) {
    case 4:
      CMRGPDC(MODE, PRES, WL, WV, QLIQ, QVAP, RHOL, RHOV, VISL, VISV, SIGMA, HSEG, DSEG, FOAM, FLOWPAR, fr, pfac, s1,
              IFLCODE, IDPCODE);
      break;
    case 5:
      IMTPPK(MODE, PRES, WL, WV, QLIQ, QVAP, RHOL, RHOV, VISL, VISV, SIGMA, HSEG, FOAM, FLOWPAR, DSEG, fr, IPTYPE,
             IPSIZE, pfac, s1, IFLCODE, IDPCODE);
      break;
    case 6:
      GLGRID(MODE, PRES, WL, WV, QLIQ, QVAP, RHOL, RHOV, VISL, VISV, SIGMA, HSEG, DSEG, FOAM, FLOWPAR, fr, s1, IFLCODE,
             IDPCODE);
      break;
    case 7:
      GOODLOEPK(MODE, PRES, WL, WV, QLIQ, QVAP, RHOL, RHOV, VISL, VISV, SIGMA, HSEG, DSEG, FOAM, FLOWPAR, fr, s1,
                IFLCODE, IDPCODE);
      break;
    case 8:
      SULZPK(MODE, PRES, WL, WV, QLIQ, QVAP, RHOL, RHOV, VISL, VISV, SIGMA, HSEG, DSEG, FOAM, FLOWPAR, fr, IPTYPE, s1,
             IFLCODE, IDPCODE);
      break;
    case 9: {
      UserRoutineCall u = user_routine_values(MODE, ISEG, PRES, WL, WV, QLIQ, QVAP, WML, WMV, RHOL, RHOV, VISL, VISV,
                                              SIGMA, FLOWPAR, QRV, FOAM, IPTYPE, IPSIZE, IPMAT, PFAC, VOIDF, AREA,
                                              STC1, STC2, STC3, HSEG, DSEG);
      u.ffactor = RMISS;
      u.frac = value(fr);
      u.dpseg = RMISS;
      u.hlseg = RMISS;
      if (call_packing_user_routine(ENGCTL, u, NIUSR, IUSR, NRUSR, RUSR)) {
        DSEG = u.dseg;
      } else {
        file_null_routine(ENGCTL.RESOBJ, "PackSZ1 ", 101, level);
      }
      return;
    }
    case 10: {
      R vload = RMISS, lload = RMISS;
      double aux13 = RMISS, aux16 = RMISS;
      SPFAMDRV(RHOV, RHOL, WV, WL, SIGMA, VISV, VISL, MODE, DSEG, IPTYPE, sheet, vload, aux13, lload, fr, aux16, s1,
               HSEG, s2, FOAM, IFLCODE, IPSIZE, IPMAT);
      break;
    }
    case 11:
      if (kg_uses_wallis(IPTYPE)) {
        wallis_model = true;
      } else {
        KGPACK(kSize, PRES, WL, WV, QLIQ, QVAP, RHOL, RHOV, VISL, SIGMA, HSEG, DSEG, FOAM, FLOWPAR, matidx, fr, pfac,
               s1, IFLCODE, IDPCODE, IPTYPE, IPSIZE);
      }
      break;
    case 12:
      if (stichlmair_check(false, AREA, VOIDF, ISTFLAG, ISEG, ISTART, IMSGATE, NSECT, ENGCTL, level)) {
        STFLOOD(MODE, WL, WV, QLIQ, QVAP, RHOL, RHOV, VISL, VISV, DSEG, fr, AREA, VOIDF, STC1, STC2, STC3, FOAM,
                IFLCODE);
      } else {
        eckert = true;
      }
      break;
    case 13:
    case 18:
      KOLM_RASCHG(IPTYPE, MODE, WL, WV, QLIQ, QVAP, RHOL, RHOV, VISL, VISV, HSEG, DSEG, FOAM, FLOWPAR, fr, AREA, VOIDF,
                  DNOM, RASCH1, RASCH2, RASCH3, RASCH4, RASCH5, BSCL, BSCV, s1, s2, crscratch,
                  std::int64_t{IFLMETH == 18 ? 1 : 0}, IFLCODE, IDPCODE);
      break;
    case 14:
      GPDC85PK(MODE, PRES, WL, WV, QLIQ, QVAP, RHOL, RHOV, VISL, VISV, HSEG, FOAM, fr, FLOWPAR, DSEG, pfac, s1,
               IDPCODE, ENGCTL.GPDCOPT);
      break;
    case 15:
      SLEPK(MODE, PRES, WL, WV, QLIQ, QVAP, RHOL, RHOV, VISL, VISV, HSEG, FOAM, fr, FLOWPAR, DSEG, pfac, s1, IDPCODE,
            ENGCTL.GPDCOPT);
      break;
    case 16:
      robbins_warning(ENGCTL, value(PRES), IROBFLAG);
      ROBBINSPK(MODE, PRES, WL, WV, QLIQ, QVAP, RHOL, RHOV, VISL, VISV, HSEG, FOAM, fr, FLOWPAR, DSEG, pfac, s1,
                IDPCODE);
      break;
    case 17:
      wallis_model = true;
      break;
    case 19:
      MONTZPK(MODE, DSEG, IPTYPE, IPSIZE, IPMAT, RHOV, RHOL, WV, WL, SIGMA, VISV, VISL, FOAM, pfac, HSEG, s1, s2, fr,
              s3, IFLCODE, IDPCODE);
      break;
    case 20: {
      double d = value(DSEG), f = value(fr), dp = RMISS, hl = RMISS, aux1 = RMISS, aux2 = RMISS;
      std::int64_t status = 0;
      CALLSULZERDLL_F(MODE, IPTYPE, IPSIZE, IPMAT, d, value(FOAM), value(WV), value(WL), value(RHOV), value(RHOL),
                      value(VISV), value(VISL), value(SIGMA), f, aux1, aux2, dp, value(HSEG), hl, status);
      DSEG = d;
      vendor_status_codes(status, IFLCODE, IDPCODE);
      break;
    }
    default:  // 1 to 3 and every code outside 1..20
      eckert = true;
      break;
  }
  if (eckert) {
    KOLM_ECKERT(MODE, PRES, WL, WV, QLIQ, QVAP, RHOL, RHOV, VISL, VISV, SIGMA, HSEG, DSEG, FOAM, FLOWPAR, fr, pfac,
                IFLCODE);
  }
  if (wallis_model) {
    WALLISHYD(MODE, PRES, WL, WV, QLIQ, QVAP, RHOL, RHOV, SIGMA, HSEG, FOAM, fr, DSEG, wallis.data(), AREA, VOIDF, s1,
              IDPCODE, ENGCTL);
  }
}

KOLM_INSTANTIATE_ROUTINES(PackRT1, PackSZ1, PKFLDDSP)

}  // namespace kolm::packing
