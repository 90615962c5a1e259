// Fuzz target: the exported correlations, tray-dimension and packing-method defaults, the
// default HETP, tray geometry and the water properties, called with hostile values (NaN,
// infinities, the missing markers, extreme integers). Per-pass arrays are heap blocks of exactly
// four cells.
#include "fuzz_support.h"
#include "kolm/packing_correlations.h"
#include "kolm/packing_defaults.h"
#include "kolm/packing_models.h"
#include "kolm/platform.h"
#include "kolm/packing_engine.h"
#include "kolm/tray_flooding.h"
#include "kolm/tray_geometry.h"
#include "kolm/water.h"

namespace {

struct Ctx {
  // The integer exchange array of KOLM_SETDOWNCOMERARRAYS: the per-pass blocks at k + 2N - 2
  // (1-based; a length cell, then up to four cells) lie within it for each of k1 .. k4 that names
  // a cell at or after the first. An index or stage count naming one before it (an index of 0, no
  // stages) is handed over as it is: the call must be refused without a read.
  std::size_t size(std::string_view token, kolm::fuzz::CallState& st) {
    if (token != "?iexch") return 1;
    const std::int64_t n = st.counts[0];
    std::int64_t cells = 1;
    for (std::size_t k : {29u, 31u, 33u, 35u}) cells = std::max(cells, st.counts[k] + 2 * n - 3 + 5);
    return static_cast<std::size_t>(cells);
  }
  template <class T>
  T* object(kolm::fuzz::Input&, kolm::fuzz::CallState&) {
    static_assert(sizeof(T) == 0, "the correlations target has no object of this type");
    return nullptr;
  }
};

// KOLM_SETDOWNCOMERARRAYS: counts, groups A to D (three values and a four-cell output, unused
// cells between), group E, four block indexes with their four-cell outputs, the exchange array.
#define KOLM_FUZZ_DC_ARRAYS \
  "n12 . . . . . . 4 . . . . . 4 . . . . 4 . . . . 4 . . . . 4 n40 4 n40 4 n40 4 n40 4 . ?iexch"
// Seeds: a stage count of 0 with indexes of 0 or 1: blocks before the array.
#define KOLM_FUZZ_DC_ARRAYS_BEFORE \
  "n0 . . . . . . 4 . . . . . 4 . . . . 4 . . . . 4 . . . . 4 n1 4 n1 4 n1 4 n1 4 . ?iexch"

const kolm::fuzz::Entry<Ctx> kEntries[] = {
    KOLM_FUZZ_ENTRY(KOLM_WATMDEN, ""),
    KOLM_FUZZ_ENTRY(KOLM_WATVISC, ""),
    KOLM_FUZZ_ENTRY(KOLM_WATSIGL, ""),
    KOLM_FUZZ_ENTRY(KOLM_CSBFLD, ""),
    KOLM_FUZZ_ENTRY(KOLM_CALARE, ""),
    KOLM_FUZZ_ENTRY(KOLM_ECKERT, ""),
    KOLM_FUZZ_ENTRY(KOLM_RASCHG, ""),
    KOLM_FUZZ_ENTRY(KOLM_RASCHFS, ""),
    KOLM_FUZZ_ENTRY(KOLM_RASCHH2, ""),
    KOLM_FUZZ_ENTRY(KOLM_RASCHHA, ""),
    KOLM_FUZZ_ENTRY(KOLM_RASDEF, ""),
    KOLM_FUZZ_ENTRY(KOLM_WEIRL, ""),
    KOLM_FUZZ_ENTRY(WEIRLRES, ""),
    KOLM_FUZZ_ENTRY(KOLM_NUMBEROFCAPS, ". . 4 4 4 4 4 4 4 . . . . 4 4"),
    KOLM_FUZZ_ENTRY(KOLM_NUMBEROFCAPS, "n5 . 4 4 4 4 4 4 4 . . . . 4 4"),
    KOLM_FUZZ_ENTRY(KOLM_TRAYDIMENSION_DEF, ". . . . 4 4 4 4 4 4 4"),
    KOLM_FUZZ_ENTRY(KOLM_DC_CLEARANCE_DEF, ". 4"),
    KOLM_FUZZ_ENTRY(KOLM_TOPDCWIDTH_DEF, ". 4"),
    KOLM_FUZZ_ENTRY(KOLM_BOTTOMDCWIDTH_DEF, ". 4 4"),
    KOLM_FUZZ_ENTRY(KOLM_DC_XYZ, ". 4 4 4 4 4 4 4 4 4 4 4 4"),
    KOLM_FUZZ_ENTRY(KOLM_NORMINALSKIRTHEIGHT, ""),
    KOLM_FUZZ_ENTRY(KOLM_SETDOWNCOMERARRAYS, KOLM_FUZZ_DC_ARRAYS),
    KOLM_FUZZ_ENTRY(KOLM_SETDOWNCOMERARRAYS, KOLM_FUZZ_DC_ARRAYS_BEFORE),
    KOLM_FUZZ_ENTRY(KOLM_FRACAPPTOMAXCAPDEF, ""),
    KOLM_FUZZ_ENTRY(KOLM_HOLEPITCHDEF, ""),
    KOLM_FUZZ_ENTRY(KOLM_PACKMETH, ""),
    KOLM_FUZZ_ENTRY(KOLM_HTPCAL, ""),
    KOLM_FUZZ_ENTRY(XV_RTXVPP, ". . . . . 16"),
    KOLM_FUZZ_ENTRY(XV_PKCORRDEF, ""),
    KOLM_FUZZ_ENTRY(XV_TRCORRDEF, ""),
    KOLM_FUZZ_ENTRY(XV_TRAYPAR2, ". . . 4 3 3"),
    KOLM_FUZZ_ENTRY(XV_PACKPAR2, ". . . . . . . . . . . . 16"),
    KOLM_FUZZ_ENTRY(MONTZ_HOLDUP, ""),
    KOLM_FUZZ_ENTRY(callSulzerDll, ""),
    KOLM_FUZZ_ENTRY(CALLSULZERDLL_F, ""),
    KOLM_FUZZ_ENTRY(KOLM_RegisterPackingComponent, "z ~ ~"),
};

}  // namespace

KOLM_FUZZ_TARGET("correlations") {
  Ctx ctx;
  kolm::fuzz::run(ctx, in, kEntries);
}
