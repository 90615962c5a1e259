// The correlation-method tables of packed columns, one row per pack type.
#include "catalogue/correlation_lists.h"

#include <iterator>

namespace kolm::catalogue {
namespace {

// Method lists of the mass-transfer and interfacial-area tables.
constexpr const char* kHanleyIm = "ONDA-68,BRAVO-FAIR82,BILLET-93,HANLEY-IM10,GENERALIZED,USER";
// Six names, and the rows that use it must say 6: the count is typed by hand and no check compares
// it with the string. Differs from kHanleyIm only in the HANLEY entry.
constexpr const char* kHanleyPa = "ONDA-68,BRAVO-FAIR82,BILLET-93,HANLEY-PA10,GENERALIZED,USER";
// The random-packing list without a HANLEY method, so five names.
constexpr const char* kRandom = "ONDA-68,BRAVO-FAIR82,BILLET-93,GENERALIZED,USER";
// For structured packings: BRF-85 and BRF-92 take the places that ONDA-68 and BRAVO-FAIR82 have in
// the random lists.
constexpr const char* kHanleySt = "BRF-85,BRF-92,BILLET-93,HANLEY-ST10,GENERALIZED,USER";
// kHanleySt without HANLEY-ST10, so the count drops from 6 to 5.
constexpr const char* kStructured = "BRF-85,BRF-92,BILLET-93,GENERALIZED,USER";
// Five names like kRandom, but with HANLEY-IM10 in place of BILLET-93; equal counts do not mean
// equal lists.
constexpr const char* kIntaloxA = "ONDA-68,BRAVO-FAIR82,HANLEY-IM10,GENERALIZED,USER";
// Neither BILLET-93 nor a HANLEY method, which leaves four.
constexpr const char* kJaeger = "ONDA-68,BRAVO-FAIR82,GENERALIZED,USER";
// Serves RASCHIGPAK and the "USER" row.
constexpr const char* kGeneralized = "GENERALIZED,USER";

// Method lists of the holdup table.
constexpr const char* kStichlmair = "STICHLMAIR89,BILLET-93,PERCENT-DATA,USER";
// Adds BRF-92 to kStichlmair, giving five. The rows that use it are all structured packings, with
// pack-type codes from 100 up.
constexpr const char* kStichlmairBrf = "STICHLMAIR89,BRF-92,BILLET-93,PERCENT-DATA,USER";
// kStichlmair without BILLET-93, three names; used by JAEGERRING and INTALOX-A.
constexpr const char* kStichlmairPercent = "STICHLMAIR89,PERCENT-DATA,USER";
// Used by the "USER" row alone.
constexpr const char* kPercent = "PERCENT-DATA,USER";
// A single name has no comma, so the count is the number of commas plus one: 0 + 1 = 1 here.
constexpr const char* kUserOnly = "USER";

// Mass transfer and interfacial area share this table.
constexpr CorrelationListRow kTransferLists[] = {
    {"CMR", 6, kHanleyIm},
    {"BERL", 5, kRandom},
    {"INTX", 6, kHanleyPa},
    {"PALL", 6, kHanleyPa},
    {"RASCHIG", 5, kRandom},
    {"SUPER-RING", 5, kRandom},
    {"HYPAK", 6, kHanleyPa},
    {"IMTP", 6, kHanleyIm},
    {"SUPER-INTX", 5, kRandom},
    {"SNOWFLAKE", 5, kRandom},
    {"COIL", 5, kRandom},
    {"DIXON", 5, kRandom},
    {"HELI", 5, kRandom},
    {"HELIX", 5, kRandom},
    {"I-BALL", 5, kRandom},
    {"LESCHIG", 5, kRandom},
    {"MCMAHON", 5, kRandom},
    {"MESH", 5, kRandom},
    {"SIGMA", 5, kRandom},
    {"FLEXIRING", 6, kHanleyPa},
    {"HCKP", 6, kHanleyPa},
    {"RALU-PAK", 5, kStructured},
    {"CROSSFLGRD", 5, kStructured},
    {"SUPER-PAK", 5, kStructured},
    {"WIRE-PACK", 5, kStructured},
    {"BXPLUS", 6, kHanleySt},
    {"FLEXIMAX", 5, kRandom},
    {"FLEXISADDL", 5, kRandom},
    {"RALU-RING", 5, kRandom},
    {"RALU-FLOW", 5, kRandom},
    {"TORUSSADDL", 5, kRandom},
    {"STORUSSDDL", 5, kRandom},
    {"NUTTERRING", 6, kHanleyIm},
    {"I-RING", 6, kHanleyIm},
    {"BETA-RING", 6, kHanleyIm},
    {"FLEXSADLPD", 5, kRandom},
    {"VSP", 5, kRandom},
    {"TRI-PACKS", 5, kRandom},
    {"TELLERETTE", 5, kRandom},
    {"GOODLOE", 6, kHanleySt},
    {"GRID", 5, kStructured},
    {"CY", 6, kHanleySt},
    {"KERAPAK", 5, kStructured},
    {"MELLAPAK", 6, kHanleySt},
    {"BX", 6, kHanleySt},
    {"ISP", 5, kStructured},
    {"FLEXIPAC", 6, kHanleySt},
    {"FLEXERAMIC", 5, kStructured},
    {"FLEXIGRID", 5, kStructured},
    {"SHEET-PACK", 5, kStructured},
    {"GRID-PACK", 5, kStructured},
    {"MELLAPAKPL", 6, kHanleySt},
    {"MELLACARBN", 5, kStructured},
    {"MELLAGRID", 5, kStructured},
    {"GEMPAK", 6, kHanleySt},
    {"FLEXIPACHC", 6, kHanleySt},
    {"DURAPACK", 5, kStructured},
    {"USER", 2, kGeneralized},
    {"JAEGERRING", 4, kJaeger},
    {"RASCHIGPAK", 2, kGeneralized},
    {"INTALOX-A", 5, kIntaloxA},
    {"MONTZPAC", 6, kHanleySt},
    {"SUPERRINGPLUS", 5, kRandom},
    {"NEXRING", 6, kHanleyIm},
    {"AYPLUSDC", 6, kHanleySt},
    {"CYPLUS", 6, kHanleySt},
};

// Keeps the row order of kTransferLists, which makes the two easy to compare. The list cannot be
// derived from the packing's class: SHEET-PACK is structured but has kStichlmair, and RALU-PAK,
// also structured, offers only USER.
constexpr CorrelationListRow kHoldupLists[] = {
    {"CMR", 4, kStichlmair},
    {"BERL", 4, kStichlmair},
    {"INTX", 4, kStichlmair},
    {"PALL", 4, kStichlmair},
    {"RASCHIG", 4, kStichlmair},
    {"SUPER-RING", 1, kUserOnly},
    {"HYPAK", 4, kStichlmair},
    {"IMTP", 4, kStichlmair},
    {"SUPER-INTX", 4, kStichlmair},
    {"SNOWFLAKE", 4, kStichlmair},
    {"COIL", 4, kStichlmair},
    {"DIXON", 4, kStichlmair},
    {"HELI", 4, kStichlmair},
    {"HELIX", 4, kStichlmair},
    {"I-BALL", 4, kStichlmair},
    {"LESCHIG", 4, kStichlmair},
    {"MCMAHON", 4, kStichlmair},
    {"MESH", 4, kStichlmair},
    {"SIGMA", 4, kStichlmair},
    {"FLEXIRING", 4, kStichlmair},
    {"HCKP", 4, kStichlmair},
    {"RALU-PAK", 1, kUserOnly},
    {"CROSSFLGRD", 1, kUserOnly},
    {"SUPER-PAK", 1, kUserOnly},
    {"WIRE-PACK", 1, kUserOnly},
    {"BXPLUS", 5, kStichlmairBrf},
    {"FLEXIMAX", 4, kStichlmair},
    {"FLEXISADDL", 4, kStichlmair},
    {"RALU-RING", 1, kUserOnly},
    {"RALU-FLOW", 1, kUserOnly},
    {"TORUSSADDL", 1, kUserOnly},
    {"STORUSSDDL", 1, kUserOnly},
    {"NUTTERRING", 4, kStichlmair},
    {"I-RING", 4, kStichlmair},
    {"BETA-RING", 4, kStichlmair},
    {"FLEXSADLPD", 4, kStichlmair},
    {"VSP", 4, kStichlmair},
    {"TRI-PACKS", 4, kStichlmair},
    {"TELLERETTE", 4, kStichlmair},
    {"GOODLOE", 5, kStichlmairBrf},
    {"GRID", 5, kStichlmairBrf},
    {"CY", 5, kStichlmairBrf},
    {"KERAPAK", 5, kStichlmairBrf},
    {"MELLAPAK", 5, kStichlmairBrf},
    {"BX", 5, kStichlmairBrf},
    {"ISP", 5, kStichlmairBrf},
    {"FLEXIPAC", 5, kStichlmairBrf},
    {"FLEXERAMIC", 5, kStichlmairBrf},
    {"FLEXIGRID", 5, kStichlmairBrf},
    {"SHEET-PACK", 4, kStichlmair},
    {"GRID-PACK", 1, kUserOnly},
    {"MELLAPAKPL", 5, kStichlmairBrf},
    {"MELLACARBN", 5, kStichlmairBrf},
    {"MELLAGRID", 5, kStichlmairBrf},
    {"GEMPAK", 5, kStichlmairBrf},
    {"FLEXIPACHC", 5, kStichlmairBrf},
    {"DURAPACK", 5, kStichlmairBrf},
    {"USER", 2, kPercent},
    {"JAEGERRING", 3, kStichlmairPercent},
    {"RASCHIGPAK", 1, kUserOnly},
    {"INTALOX-A", 3, kStichlmairPercent},
    {"MONTZPAC", 1, kUserOnly},
    {"SUPERRINGPLUS", 1, kUserOnly},
    {"NEXRING", 4, kStichlmair},
    {"AYPLUSDC", 5, kStichlmairBrf},
    {"CYPLUS", 5, kStichlmairBrf},
};

// 66 is the 65 pack types of kPackTypes plus "USER". A new pack type needs a row in both tables
// and the constant raised to 67, or the build stops here.
static_assert(std::size(kTransferLists) == kCorrelationListRows);
// Checks the number of rows only. A misspelt pack type, a doubled row or a wrong method count
// still compiles.
static_assert(std::size(kHoldupLists) == kCorrelationListRows);

}  // namespace

// Hands out a view of a whole table and leaves the search for a pack type to the caller. The
// arrays are static constants, so the span stays valid for the life of the program and nothing is
// copied.
std::span<const CorrelationListRow> correlation_list_table(int kind) {
  switch (kind) {
    // Kinds 1 and 2 share one return on purpose. If the two ever need different methods for a pack
    // type, they need separate tables and separate cases.
    case 1:
    case 2:
      return kTransferLists;
    case 3:
      return kHoldupLists;
    default:
      // An unknown kind is not reported as an error: the span has size 0, so a loop over it does
      // nothing, but taking its first element is not allowed.
      return {};
  }
}

}  // namespace kolm::catalogue
