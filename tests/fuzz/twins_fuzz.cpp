// Fuzz target: the exported derivative twins (G_ entries) with g_p_ from 0 to 100 directions.
// A scalar's derivatives are a block of exactly g_p_ doubles; every leading dimension is g_p_
// or a little more.
#include "fuzz_support.h"
#include "kolm/tray_flooding.h"
#include "kolm/tray_geometry.h"
#include "kolm/packing_correlations.h"
#include "kolm/packing_defaults.h"
#include "kolm/packing_models.h"
#include "kolm/packing_engine.h"
#include "kolm/water.h"

namespace {

// Stateless context for entries whose arguments are all plain numbers, derivative blocks and
// dimensions.
struct Ctx {
  template <class T>
  T* object(kolm::fuzz::Input&, kolm::fuzz::CallState&) {
    // The condition depends on T, so it fails only when the template is instantiated: an entry
    // whose signature asks for an object stops the build instead of receiving the null below.
    static_assert(sizeof(T) == 0, "the twins target has no object of this type");
    return nullptr;
  }
};

// Each string describes its entry's parameters in order, so the two must change together. All
// start with p, the direction count, and each g block is followed at once by l, its leading
// dimension. In G_KOLM_HTPCAL only the last block has derivatives: one g l after six plain
// arguments.
const kolm::fuzz::Entry<Ctx> kEntries[] = {
    KOLM_FUZZ_ENTRY(G_KOLM_WATMDEN, "p . g l . . g l"),
    KOLM_FUZZ_ENTRY(G_KOLM_WATVISC, "p . g l . . g l"),
    KOLM_FUZZ_ENTRY(G_KOLM_WATSIGL, "p . g l . g l . g l"),
    KOLM_FUZZ_ENTRY(G_KOLM_CALARE, "p . g l . g l . g l g l"),
    KOLM_FUZZ_ENTRY(G_KOLM_HTPCAL, "p . . . . . . g l"),
    KOLM_FUZZ_ENTRY(G_KOLM_CSBFLD, "p . . g l . g l . . . g l"),
    KOLM_FUZZ_ENTRY(G_XV_TRAYPAR2, "p . . . g l 4 g4 l 3 g3 l 3 g3 l . g l . . . . . . . g l . g l . g l . g l . . g l . . . . . . . . ."),
    KOLM_FUZZ_ENTRY(G_XV_PACKPAR2, "p . . . . . . . . g l . . . g l . 16 . . . . g l . . . . . ."),
    KOLM_FUZZ_ENTRY(G_XV_RTXVPP, "p . . . . . g l 16 ."),
    KOLM_FUZZ_ENTRY(G_MONTZ_HOLDUP, "p . . g l . g l"),
    KOLM_FUZZ_ENTRY(G_KOLM_RASCHG, "p . . . g l . g l . g l . g l . g l . g l . g l . g l . g l . g l . g l . g l . g l . . . . . . . . . . . g l . g l . . . ."),
    KOLM_FUZZ_ENTRY(G_KOLM_RASCHFS, "p . g l . g l . g l . g l . g l . g l . g l . g l . g l . . . . . g l . g l . g l . . ."),
    KOLM_FUZZ_ENTRY(G_KOLM_RASCHH2, "p . g l . g l . g l . . . . . g l . g l . g l . g l"),
    KOLM_FUZZ_ENTRY(G_KOLM_RASCHHA, "p . g l . g l . g l . g l . g l . g l . . . . g l . g l . g l . g l . g l . . g l . g l . g l"),
};

}  // namespace

KOLM_FUZZ_TARGET("twins") {
  Ctx ctx;
  // The table is the whole list of what this target can call; an entry left out of it is not
  // exercised here.
  kolm::fuzz::run(ctx, in, kEntries);
}
