// Link stand-ins for the sieve and bubble-cap rating and sizing methods, until the methods
// themselves are in: every result is missing.
#include "numeric/real.h"
#include "trays/sieve_cap_methods.h"

namespace kolm::trays {

using numeric::Dual;
using numeric::RMISS;

// Of the tray only the pass count is read. The three scalars outside the arrays, vol_tray, vol_dc
// and froth, are set one by one after the loop.
template <class R>
void SIEVERT(std::int64_t, const SieveCapTray<R>& tray, const SieveDeck<R>&, SieveCapRating<R>& out,
             const channel::ENGCTL&, std::int64_t, std::int64_t) {
  // A pass count outside 1 to 4 returns before the fills, so out keeps what the caller had in it.
  if (tray.npass < 1 || tray.npass > 4) return;
  for (auto* a : {&out.flood, &out.dpt, &out.hd, &out.hl, &out.vd, &out.dcb, &out.dbf, &out.capratio}) a->fill(R(RMISS));
  out.vol_tray = RMISS;
  out.vol_dc = RMISS;
  out.froth = RMISS;
}

// Goes through SIEVERT with an empty sieve deck, which is not read there, so the pass-count test
// and the set of missing results are the same for both tray types.
template <class R>
void CAPRT(std::int64_t method, CapDeck<R>&, const SieveCapTray<R>& tray, SieveCapRating<R>& out,
           const channel::ENGCTL& engctl) {
  SIEVERT(method, tray, SieveDeck<R>{}, out, engctl, 0, 0);
}

// The weir height, passed by reference, is left as the caller set it; only the sizing record is
// written.
template <class R>
void SIEVECAPSZ(std::int64_t, const SieveCapSizingInput<R>&, R&, SieveCapSizing<R>& out, const channel::ENGCTL&) {
  for (R* c : {&out.weir_len, &out.dc_vel, &out.adc, &out.aa, &out.diam, &out.csb}) *c = RMISS;
}

// The templates are defined in this source file, so a scalar type gets linkable code only if it is
// listed below.
#define KOLM_INSTANTIATE(R)                                                                                   \
  template void SIEVERT<R>(std::int64_t, const SieveCapTray<R>&, const SieveDeck<R>&, SieveCapRating<R>&,     \
                           const channel::ENGCTL&, std::int64_t, std::int64_t);                               \
  template void CAPRT<R>(std::int64_t, CapDeck<R>&, const SieveCapTray<R>&, SieveCapRating<R>&,               \
                         const channel::ENGCTL&);                                                             \
  template void SIEVECAPSZ<R>(std::int64_t, const SieveCapSizingInput<R>&, R&, SieveCapSizing<R>&,            \
                              const channel::ENGCTL&);
KOLM_INSTANTIATE(double)
KOLM_INSTANTIATE(Dual)
#undef KOLM_INSTANTIATE

}  // namespace kolm::trays
