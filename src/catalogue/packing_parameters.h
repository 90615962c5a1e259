// Packing parameter sets of the six packing-database revisions, their retrieval, the default
// codes of a pack type, the pressure-dependent packing factors and the process-wide revision.
#pragma once

#include <cstdint>
#include <span>

#include "kolm/catalogue.h"

namespace kolm::catalogue {

// Value columns of a parameter-set row, 0-based (column 1 of the set is index 0).
enum PackDbColumn : int {
  kColArea = 0,           // specific surface area, m2/m3
  kColPackingFactor = 1,  // 1/m; -1 to -6 is a packing-factor class (see resolve_vacuum_packing_factor)
  kColVoid = 2,
  kColC1 = 3,
  kColC2 = 4,
  kColC3 = 5,
  kColNominalSize = 6,  // m
  kColRaschig5 = 7,
  kColRaschig1 = 8,
  kColRaschig2 = 9,
  kColRaschig3 = 10,
  kColRaschig4 = 11,
  kColCL = 12,
  kColCV = 13,
  kColWallis1 = 14,  // nine Wallis constants, columns 15 to 23
};
inline constexpr int kPackDbValues = 23;
inline constexpr int kWallisConstants = 9;

// One catalogued packing variant: the key columns first (pack type, material, vendor, size as
// stored: 1001 to 8999 reduced modulo 1000, 9999 any size), then columns 1 to 23. 1e35 marks a
// value the catalogue does not know.
struct PackDbRow {
  std::int64_t packType;
  std::int64_t material;
  std::int64_t vendor;
  std::int64_t size;
  double v[kPackDbValues];
};

inline constexpr std::int64_t kAnySize = 9999;

// The six parameter sets; an index above 5 is not a set.
struct PackingSets {
  std::span<const PackDbRow> latest, rev1, rev2, rev3, rev4, rev5;
};
const PackingSets& compiled_packing_sets();

// Row counts of the complete sets, by revision code 0 (latest) to 5.
inline constexpr std::size_t kFullPackDbRows[] = {492, 378, 378, 442, 450, 490};

// The size key of a search: codes 1001 to 8999 reduced modulo 1000.
inline constexpr std::int64_t size_search_key(std::int64_t size) {
  return (size >= 1001 && size <= 8999) ? size % 1000 : size;
}

// The values that the retrieval fills or writes, by reference, in the order of KOLM_RETRPF.
struct RetrievalArgs {
  double* packingFactor;
  double* specificArea;
  double* voidFraction;
  double* c1;
  double* c2;
  double* c3;
  std::int64_t* stichlmairFlag;
  double* nominalSize;
  double* raschig5;
  double* raschig1;
  double* raschig2;
  double* raschig3;
  double* raschig4;
  double* cl;
  double* cv;
  double* wallis;  // nine values
  std::int64_t* status;
};

// Retrieval from the given sets for the revision `revision` (KOLM_RETRPF on the compiled sets).
void retrieve_packing_parameters(const PackingSets& sets, std::int64_t revision, std::int64_t packType,
                                 std::int64_t vendor, std::int64_t material, std::int64_t size,
                                 const RetrievalArgs& args);

// Default vendor, material and size codes from the given sets (KOLM_GETDEFS on the compiled sets).
void propose_default_codes(const PackingSets& sets, std::int64_t revision, std::int64_t packType,
                           std::int64_t vendor, std::int64_t material, std::int64_t size, std::int64_t* vendorOut,
                           std::int64_t* materialOut, std::int64_t* sizeOut);

// KOLM_PACKFC_VAC for the engines: a packing factor from -6 to -1 is the packing-factor class of
// vacuum service it names, at the given pressure; a missing pressure (1e35 or more, or not a
// number) compares as the marker and lies above the class's threshold. Any other packing factor is
// left as it is.
void vacuum_packing_factor(double& packingFactor, double pressure);
// The class a packing factor names (1 to 6 for -1 to -6, cut toward zero), else 0.
std::int64_t packing_factor_class(double packingFactor);

// The process-wide packing-database revision (0, the latest, at load), read and set atomically:
// a calculation reads it once and passes it on.
std::int64_t packing_db_revision();
void set_packing_db_revision(std::int64_t revision);

}  // namespace kolm::catalogue

extern "C" {
// KOLM_RETRPF for the object layer: the four codes by value, the rest by reference.
void kolm_retrpf_c(std::int64_t packType, std::int64_t vendor, std::int64_t material, std::int64_t size,
                   double* packingFactor, double* specificArea, double* voidFraction, double* c1, double* c2,
                   double* c3, std::int64_t* stichlmairFlag, double* nominalSize, double* raschig5, double* raschig1,
                   double* raschig2, double* raschig3, double* raschig4, double* cl, double* cv, double* wallis,
                   std::int64_t* status);

// KOLM_DBVER for the object layer: mode 1 sets the revision from *value, any other mode reads it.
void kolm_dbver_c(std::int64_t mode, std::int64_t* value);
}
