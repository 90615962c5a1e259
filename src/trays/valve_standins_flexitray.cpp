// Stand-ins for the Flexitray rating and sizing until the method itself is in: every result is
// missing, and the routines say so in one history line.
#include "trays/tray_messages.h"
#include "trays/tray_method_records.h"

namespace kolm::trays {

using numeric::Dual;

namespace {

void say_flexitray_not_available(const channel::ENGCTL& ctl) {
  HistoryMessage m;
  m.line().blanks(10).text("FLEXITRAY TRAY METHOD NOT AVAILABLE: RESULTS MISSING");
  m.send(diag_handle(ctl));
}

}  // namespace

template <class R>
void FLXRT(ValveTray<R>&, PassGeometry<R>&, TrayRating<R>& out, channel::ENGCTL& ctl) {
  mark_rating_missing(out);
  say_flexitray_not_available(ctl);
}

template <class R>
void FLXSZ(const ValveSizing<R>&, TraySizing<R>& out, channel::ENGCTL& ctl) {
  mark_sizing_missing(out);
  out.status = 0;
  out.status2 = 0;
  say_flexitray_not_available(ctl);
}

template void FLXRT<double>(ValveTray<double>&, PassGeometry<double>&, TrayRating<double>&, channel::ENGCTL&);
template void FLXRT<Dual>(ValveTray<Dual>&, PassGeometry<Dual>&, TrayRating<Dual>&, channel::ENGCTL&);
template void FLXSZ<double>(const ValveSizing<double>&, TraySizing<double>&, channel::ENGCTL&);
template void FLXSZ<Dual>(const ValveSizing<Dual>&, TraySizing<Dual>&, channel::ENGCTL&);

}  // namespace kolm::trays
