// Pieces the packed-segment kernels and the packed-section driver share: the Stichlmair
// parameter check and its messages, the Robbins warning, the status mapping of the outside
// vendor component and the call of the packing user routine.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "channel/engctl.h"
#include "numeric/real.h"
#include "packing/packing_messages.h"
#include "packing/segment_records.h"

namespace kolm::packing {

// The Stichlmair messages for a missing area, void fraction or both: the texts that name the
// rating section ("PACK-RATE") and those that name the sizing section ("PACK-SIZE").
enum class StichlmairText { Rate, Size };
enum class MissingParameter { None, Both, Area, Void };
MissingParameter stichlmair_missing(double area, double voidf);
const PackingMessage& stichlmair_message(StichlmairText which, MissingParameter missing);

// The Robbins warning: above 151987 Pa and while the flag is not negative, the history line and
// the flag := -1.
void robbins_warning(const channel::ENGCTL& ctl, double pres, std::int64_t& irobflag);

// Codes from the vendor component's status: below -9 both -1 (-2 for -1000), -9 to -1 the
// flooding code -1, 0 and above nothing.
void vendor_status_codes(std::int64_t status, std::int64_t& iflcode, std::int64_t& idpcode);

// What the packing user routine receives, position by position (values; the arrays and the
// length cells come from the control record and the caller's user arrays).
struct UserRoutineCall {
  std::int64_t mode = 0;   // 1
  std::int64_t seg = 0;    // 2
  double pres = 0.0, wl = 0.0, wv = 0.0, qliq = 0.0, qvap = 0.0;  // 3-7
  double wml = 0.0, wmv = 0.0;                                     // 8-9
  double rhol = 0.0, rhov = 0.0, visl = 0.0, visv = 0.0, sigma = 0.0, flowpar = 0.0, qrv = 0.0;  // 10-16
  double ffactor = 0.0, fterm = 0.0, foam = 0.0;                  // 17-19
  std::int64_t iptype = 0, ipsize = 0, ipmat = 0;                  // 20-22
  double pfac = 0.0, voidf = 0.0, area = 0.0;                      // 23-25
  std::array<double, 3> stc{};                                     // 26
  double hseg = 0.0, frac = 0.0, dseg = 0.0;                       // 27-29
  double dpseg = 0.0, hlseg = 0.0;                                 // 34-35
};

// Calls the routine of the PKUSRFN word with the 80 arguments; false (and nothing called) when
// there is none. The user arrays are handed over from the control record's first positions when
// these lie within the arrays (niusr, nrusr elements), else a one-element scratch cell is.
bool call_packing_user_routine(const channel::ENGCTL& ctl, UserRoutineCall& call, std::int64_t niusr,
                               std::int64_t* iusr, std::int64_t nrusr, double* rusr);

// The values of a user call common to the kernels and the driver: positions 1 to 16, 18 to 27
// and 29 (the diameter); the caller sets the F-factor (17), the fraction (28) and the results.
template <class R>
UserRoutineCall user_routine_values(std::int64_t mode, std::int64_t seg, const SegmentStream<R>& stream,
                                    const PackingData& packing, const R& height, const R& diameter) {
  using numeric::value;
  const SegmentStream<R>& t = stream;
  UserRoutineCall u;
  u.mode = mode;
  u.seg = seg;
  u.pres = value(t.pres), u.wl = value(t.wl), u.wv = value(t.wv), u.qliq = value(t.qliq), u.qvap = value(t.qvap);
  u.wml = t.wml, u.wmv = t.wmv;
  u.rhol = value(t.rhol), u.rhov = value(t.rhov), u.visl = value(t.visl), u.visv = value(t.visv);
  u.sigma = value(t.sigma), u.flowpar = value(t.flowpar), u.qrv = value(t.qrv);
  u.fterm = value(t.qvap) * numeric::sqrt(value(t.rhov));
  u.foam = value(t.foam);
  u.iptype = packing.type, u.ipsize = packing.size, u.ipmat = packing.material;
  u.pfac = packing.factor, u.voidf = packing.void_fraction, u.area = packing.area;
  u.stc = packing.stichlmair;
  u.hseg = value(height);
  u.dseg = value(diameter);
  return u;
}

}  // namespace kolm::packing
