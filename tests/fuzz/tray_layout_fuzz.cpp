// Fuzz target: the tray layout services of the detailed tray model, called with hostile values
// (NaN, infinities, the missing markers, extreme integers and pass counts). Every record is a
// heap block of exactly its number of cells; the unused third record of the balance and the
// geometry comes as null or as one cell.
#include "fuzz_support.h"
#include "kolm/tray_layout.h"

namespace {

struct Ctx {
  template <class T>
  T* object(kolm::fuzz::Input&, kolm::fuzz::CallState&) {
    static_assert(sizeof(T) == 0, "the tray layout target has no object of this type");
    return nullptr;
  }
};

const kolm::fuzz::Entry<Ctx> kEntries[] = {
    KOLM_FUZZ_ENTRY(QVKOLM_TOD_DEFAULT, ". . . . . 19 25 20 30 ."),
    KOLM_FUZZ_ENTRY(QVKOLM_TOD_DCBALANCE, "7 16 ~ 20 ."),
    KOLM_FUZZ_ENTRY(QVKOLM_TOD_DCBALANCE, "7 16 1 20 ."),
    KOLM_FUZZ_ENTRY(QVKOLM_TOD_GEOMETRY, "3 13 ~ 21 ."),
    KOLM_FUZZ_ENTRY(QVKOLM_TOD_GEOMETRY, "3 13 1 21 ."),
    KOLM_FUZZ_ENTRY(QVKOLM_TOD_VALVESNCAPS, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TOD_SWBACK_PICKET, ". . . . 4 16 9"),
    KOLM_FUZZ_ENTRY(QVKOLM_TOD_WRLNGTHSNDCWIDTHS, ""),
};

}  // namespace

KOLM_FUZZ_TARGET("tray_layout") {
  Ctx ctx;
  kolm::fuzz::run(ctx, in, kEntries);
}
