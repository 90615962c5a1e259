// The catalogue data from which the packing specification and the packing-parameter retrieval
// (KOLM_RETRPF, which the packed-section driver calls) complete a packing: the packing key table
// and the packing parameter sets. By default the compiled-in catalogue; tests may put small
// fixture tables in its place.
#pragma once

#include <cstdint>
#include <span>

#include "catalogue/packing_key_table.h"
#include "catalogue/packing_parameters.h"

namespace kolm::catalogue {

struct CatalogueTables {
  std::span<const PackingKeyRow> keys;
  const PackingSets* sets;
};

// Whether the key table has a row with exactly these four codes.
bool packing_in_key_table(std::int32_t packType, std::int32_t vendor, std::int32_t material, std::int32_t size);

// Completes missing parameters from the parameter set of the revision in force (KOLM_RETRPF),
// the revision read once.
void retrieve_packing(std::int64_t packType, std::int64_t vendor, std::int64_t material, std::int64_t size,
                      const RetrievalArgs& args);
// The same from the parameter set of the given revision, whatever revision is in force: a
// calculation that has read its revision passes it here.
void retrieve_packing_of_revision(std::int64_t revision, std::int64_t packType, std::int64_t vendor,
                                  std::int64_t material, std::int64_t size, const RetrievalArgs& args);

// Replaces the compiled-in tables (null restores them): the seam through which tests put small
// fixture tables in place.
void use_catalogue_tables(const CatalogueTables* tables);

}  // namespace kolm::catalogue
