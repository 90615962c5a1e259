// Shared pieces of the packed-segment kernels and the packed-section driver.
#include "packing/segment_shared.h"

#include <cmath>

#include "channel/messages.h"
#include "platform/user_routine.h"

namespace kolm::packing {

namespace {

// clang-format off
constexpr PackingMessage kRateBoth{600000006, 4, 2, 3, {
    "SURFACE AREA AND VOID FRACTION ARE REQUIRED PARAMETERS FOR THE",
    "STICHLMAIR FLOODING AND PRESSURE DROP MODEL. VALUES ARE MISSING.",
    "ECKERT CORRELATION IS USED FOR \"PACK-RATE\" SECTION (%12d).", {}}};
constexpr PackingMessage kRateArea{600000006, 4, 2, 3, {
    "SURFACE AREA IS A REQUIRED PARAMETER FOR THE STICHLMAIR FLOODING",
    "AND PRESSURE DROP MODEL. VALUE IS MISSING. ECKERT",
    "CORRELATION IS USED FOR \"PACK-RATE\" SECTION (%12d).", {}}};
constexpr PackingMessage kRateVoid{600000006, 5, 2, 3, {
    "VOID FRACTION IS A REQUIRED PARAMETER FOR THE STICHLMAIR FLOODING",
    "AND PRESSURE DROP MODEL. VALUE IS MISSING. ECKERT",
    "CORRELATION IS USED FOR \"PACK-RATE\" SECTION (%12d).", {}}};
// Differs from kRateBoth only in the quoted section name, so a change of wording belongs in both
// texts.
constexpr PackingMessage kSizeBoth{600000006, 4, 2, 3, {
    "SURFACE AREA AND VOID FRACTION ARE REQUIRED PARAMETERS FOR THE",
    "STICHLMAIR FLOODING AND PRESSURE DROP MODEL. VALUES ARE MISSING.",
    "ECKERT CORRELATION IS USED FOR \"PACK-SIZE\" SECTION (%12d).", {}}};
constexpr PackingMessage kSizeArea{600000006, 4, 2, 3, {
    "SURFACE AREA IS A REQUIRED PARAMETER FOR THE STICHLMAIR FLOODING",
    "AND PRESSURE DROP MODEL. VALUE IS MISSING. ECKERT",
    "CORRELATION IS USED FOR \"PACK-SIZE\" SECTION (%12d).", {}}};
constexpr PackingMessage kSizeVoid{600000006, 5, 2, 3, {
    "VOID FRACTION IS A REQUIRED PARAMETER FOR THE STICHLMAIR FLOODING",
    "AND PRESSURE DROP MODEL. VALUE IS MISSING. ECKERT.",
    "CORRELATION IS USED FOR \"PACK-SIZE\" SECTION (%12d).", {}}};
// clang-format on

constexpr double kMissing = 1e35;

}  // namespace

// The comparison is exact: a value counts as missing only at 1e35 itself, and the constants C1 to
// C3 are not looked at. An area of 1e35 with a void fraction of 0.95 gives Area.
MissingParameter stichlmair_missing(double area, double voidf) {
  const bool a = area == kMissing, v = voidf == kMissing;
  // Tested before the single cases, since two missing values would otherwise be reported as Area
  // alone.
  if (a && v) return MissingParameter::Both;
  if (a) return MissingParameter::Area;
  if (v) return MissingParameter::Void;
  return MissingParameter::None;
}

// The reference is to a constant of static storage, so it stays valid after the call. None falls
// to the default and yields the text for both values, so the caller has to rule it out first.
const PackingMessage& stichlmair_message(StichlmairText which, MissingParameter missing) {
  const bool rate = which == StichlmairText::Rate;
  switch (missing) {
    case MissingParameter::Area: return rate ? kRateArea : kSizeArea;
    case MissingParameter::Void: return rate ? kRateVoid : kSizeVoid;
    default: return rate ? kRateBoth : kSizeBoth;
  }
}

void robbins_warning(const channel::ENGCTL& ctl, double pres, std::int64_t& irobflag) {
  // Strictly above: 151987.0 itself gives no message. The flag belongs to the caller and limits
  // the message to one until it is set back to 0 or more.
  if (numeric::compared(pres) > 151987.0 && irobflag >= 0) {  // (a pressure without value lies above)
    channel::msg_to_his(ctl.DIAGOBJ, {kRobbinsWarning});
    irobflag = -1;
  }
}

// A code the status says nothing about keeps the caller's value, so both need one before the call.
// A status of -10 sets both to -1, -9 sets iflcode alone, and 0 leaves both.
void vendor_status_codes(std::int64_t status, std::int64_t& iflcode, std::int64_t& idpcode) {
  if (status < -9) {
    iflcode = status == -1000 ? -2 : -1;
    idpcode = iflcode;
  } else if (status < 0) {
    iflcode = -1;
  }
}

namespace {

// The values of a user call the call holds as none, as the missing marker.
[[gnu::noinline, gnu::cold]] void marker_for_no_value(UserRoutineCall& c) {
  // These are the same fields that call_packing_user_routine adds up in its NaN test; a field
  // added to one list has to be added to the other.
  for (double* x : {&c.pres, &c.wl, &c.wv, &c.qliq, &c.qvap, &c.rhol, &c.rhov, &c.visl, &c.visv, &c.sigma, &c.flowpar,
                    &c.qrv, &c.ffactor, &c.fterm, &c.foam, &c.pfac, &c.voidf, &c.area, &c.hseg, &c.frac, &c.dseg,
                    &c.dpseg, &c.hlseg})
    *x = numeric::compared(*x);
}

}  // namespace

// The routine gets pointers into c, so whatever it writes to those cells, the results included, is
// found in c afterwards.
bool call_packing_user_routine(const channel::ENGCTL& ctl, UserRoutineCall& c, std::int64_t niusr,
                               std::int64_t* iusr, std::int64_t nrusr, double* rusr) {
  if (!platform::user_routine_present(&ctl.PKUSRFN)) return false;
  // Copies of the length cells: what the routine may write there stays out of the control record.
  std::int64_t ni = ctl.PKUSRNI, nr = ctl.PKUSRNR;
  // The scratch cells give the routine a valid address to read or write when no user array can be
  // handed over; what it leaves there is dropped on return.
  std::int64_t iscratch = 0;
  double rscratch = 0.0;
  // The offset counts from 1: PKUSRIOFF = 5 hands over iusr + 4, while 0 or an offset above niusr
  // selects the scratch cell.
  std::int64_t* ip = (iusr != nullptr && ctl.PKUSRIOFF >= 1 && ctl.PKUSRIOFF <= niusr) ? iusr + (ctl.PKUSRIOFF - 1)
                                                                                        : &iscratch;
  double* rp = (rusr != nullptr && ctl.PKUSRROFF >= 1 && ctl.PKUSRROFF <= nrusr) ? rusr + (ctl.PKUSRROFF - 1)
                                                                                 : &rscratch;
  // A value the call holds as none (an input missing or refused, or a quantity formed from one)
  // reaches the host's routine as the missing marker.
  const double sum = c.pres + c.wl + c.wv + c.qliq + c.qvap + c.rhol + c.rhov + c.visl + c.visv + c.sigma + c.flowpar +
                     c.qrv + c.ffactor + c.fterm + c.foam + c.pfac + c.voidf + c.area + c.hseg + c.frac + c.dseg +
                     c.dpseg + c.hlseg;
  // A single NaN makes the whole sum NaN, so one test covers all the fields added. Missing markers
  // of 1e35 do not overflow the sum.
  if (std::isnan(sum)) [[unlikely]] marker_for_no_value(c);
  platform::UserRoutineArgs a = platform::zero_user_args();
  // Argument n sits in a[n - 1]. The host's routine knows its arguments by position alone, so this
  // order must not change.
  a[0] = &c.mode;
  a[1] = &c.seg;
  a[2] = &c.pres;
  a[3] = &c.wl;
  a[4] = &c.wv;
  a[5] = &c.qliq;
  a[6] = &c.qvap;
  a[7] = &c.wml;
  a[8] = &c.wmv;
  a[9] = &c.rhol;
  a[10] = &c.rhov;
  a[11] = &c.visl;
  a[12] = &c.visv;
  a[13] = &c.sigma;
  a[14] = &c.flowpar;
  a[15] = &c.qrv;
  a[16] = &c.ffactor;
  a[17] = &c.fterm;
  a[18] = &c.foam;
  a[19] = &c.iptype;
  a[20] = &c.ipsize;
  a[21] = &c.ipmat;
  a[22] = &c.pfac;
  a[23] = &c.voidf;
  a[24] = &c.area;
  a[25] = c.stc.data();
  a[26] = &c.hseg;
  a[27] = &c.frac;
  a[28] = &c.dseg;
  a[29] = &ni;
  a[30] = ip;
  a[31] = &nr;
  a[32] = rp;
  a[33] = &c.dpseg;
  a[34] = &c.hlseg;
  platform::call_user_routine(&ctl.PKUSRFN, a);
  return true;
}

}  // namespace kolm::packing
