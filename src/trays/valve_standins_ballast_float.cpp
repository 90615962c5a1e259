// Stand-ins for the Ballast and Float Valve methods and the Glitsch jet flood and sizing until
// the methods themselves are in: every result is missing, and the tray routines say so in one
// history line.
#include <cstdint>
#include <string_view>

#include "trays/tray_messages.h"
#include "trays/tray_method_records.h"

namespace kolm::trays {

using numeric::Dual;
using numeric::RMISS;

namespace {

// Sends one history line to the handle that diag_handle gives for ctl. The fixed text opens with a
// space, so "BALLAST" comes out as ten blanks and "BALLAST TRAY METHOD NOT AVAILABLE: RESULTS
// MISSING".
void say_not_available(std::string_view tray, const channel::ENGCTL& ctl) {
  HistoryMessage m;
  m.line().blanks(10).text(tray).text(" TRAY METHOD NOT AVAILABLE: RESULTS MISSING");
  m.send(diag_handle(ctl));
}

// Shared by BALSZ and FLTSZ. Both status words are written after mark_sizing_missing, so they end
// at 0 whatever that call stores in them.
template <class R>
void sizing_not_available(TraySizing<R>& out, std::string_view tray, const channel::ENGCTL& ctl) {
  mark_sizing_missing(out);
  out.status = 0;
  out.status2 = 0;
  say_not_available(tray, ctl);
}

}  // namespace

// Takes no ENGCTL and so sends no history line: a caller learns that the flood is missing from
// RMISS in the three results.
template <class R>
void GLJETFL(std::int64_t, const R&, const R&, const R&, const R&, const R&, const R&, const R&, const R&, const R&,
             R& caf, R& flood, R& ratio) {
  caf = RMISS;
  flood = RMISS;
  ratio = RMISS;
}

// The unnamed non-const R& before nvalves is not written and keeps the caller's value.
template <class R>
void BALDP(std::int64_t, std::int64_t, std::int64_t, std::int64_t, const R&, const R&, const R&, const R&, const R&,
           const R&, const R&, R&, R& nvalves, R& cfm, R& weir_load, R& dry, R& wet, R& total, const R&, const R&) {
  // The list holds pointers because an initializer list cannot hold references.
  for (R* c : {&nvalves, &cfm, &weir_load, &dry, &wet, &total}) *c = RMISS;
}

template <class R>
void BALRT(ValveTray<R>&, PassGeometry<R>&, TrayRating<R>& out, channel::ENGCTL& ctl) {
  mark_rating_missing(out);
  say_not_available("BALLAST", ctl);
}

template <class R>
void FLTRT(ValveTray<R>&, PassGeometry<R>&, TrayRating<R>& out, channel::ENGCTL& ctl) {
  mark_rating_missing(out);
  say_not_available("FLOAT VALVE", ctl);
}

template <class R>
void BALSZ(const ValveSizing<R>&, TraySizing<R>& out, channel::ENGCTL& ctl) {
  sizing_not_available(out, "BALLAST", ctl);
}

// Does not go through sizing_not_available: status2 is not set here and keeps what
// mark_sizing_missing leaves in it.
template <class R>
void GLSZ(const ValveSizing<R>&, TraySizing<R>& out, channel::ENGCTL& ctl) {
  mark_sizing_missing(out);
  out.status = 0;
  say_not_available("GLITSCH", ctl);
}

template <class R>
void FLTSZ(const ValveSizing<R>&, TraySizing<R>& out, channel::ENGCTL& ctl) {
  sizing_not_available(out, "FLOAT VALVE", ctl);
}

// The template bodies live in this source file, so callers elsewhere link against these explicit
// instantiations. A changed parameter list above has to be repeated here.
#define KOLM_VALVE_STANDINS(R)                                                                                    \
  template void GLJETFL<R>(std::int64_t, const R&, const R&, const R&, const R&, const R&, const R&, const R&,     \
                           const R&, const R&, R&, R&, R&);                                                        \
  template void BALDP<R>(std::int64_t, std::int64_t, std::int64_t, std::int64_t, const R&, const R&, const R&,     \
                         const R&, const R&, const R&, const R&, R&, R&, R&, R&, R&, R&, R&, const R&, const R&);  \
  template void BALRT<R>(ValveTray<R>&, PassGeometry<R>&, TrayRating<R>&, channel::ENGCTL&);                      \
  template void FLTRT<R>(ValveTray<R>&, PassGeometry<R>&, TrayRating<R>&, channel::ENGCTL&);                      \
  template void BALSZ<R>(const ValveSizing<R>&, TraySizing<R>&, channel::ENGCTL&);                                \
  template void GLSZ<R>(const ValveSizing<R>&, TraySizing<R>&, channel::ENGCTL&);                                 \
  template void FLTSZ<R>(const ValveSizing<R>&, TraySizing<R>&, channel::ENGCTL&);
// Another scalar type needs its own line here, or its callers fail to link.
KOLM_VALVE_STANDINS(double)
KOLM_VALVE_STANDINS(Dual)
#undef KOLM_VALVE_STANDINS

}  // namespace kolm::trays
