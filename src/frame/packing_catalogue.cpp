/*
 * Answers whether a packing key exists and fetches the parameters of a packing, from the compiled
 * catalogue or from replacement tables once they are installed. Both lookups test the same pointer
 * on every call, so a switch takes effect for keys and parameters together.
 */
#include "frame/packing_catalogue.h"

namespace kolm::frame::packing {
namespace {
// Borrowed and unlocked: the tables must outlive their use, and a switch must not overlap a
// lookup.
const CatalogueTables* replacement = nullptr;
}  // namespace

bool packing_in_key_table(std::int32_t packType, std::int32_t vendor, std::int32_t material, std::int32_t size) {
  if (replacement == nullptr) return catalogue::packing_key_exists(packType, vendor, material, size);
  for (const catalogue::PackingKeyRow& r : replacement->keys)
    if (r.packType.code == packType && r.vendor.code == vendor && r.material.code == material && r.size.code == size)
      return true;
  return false;
}

void retrieve_packing(std::int64_t packType, std::int64_t vendor, std::int64_t material, std::int64_t size,
                      const catalogue::RetrievalArgs& args) {
  const catalogue::PackingSets& sets = replacement == nullptr ? catalogue::compiled_packing_sets() : *replacement->sets;
  catalogue::retrieve_packing_parameters(sets, catalogue::packing_db_revision(), packType, vendor, material, size,
                                         args);
}

void use_catalogue_tables(const CatalogueTables* tables) { replacement = tables; }

}  // namespace kolm::frame::packing
