// The catalogue tables in force: the compiled-in ones, or the fixture tables a test put in place.
#include "catalogue/tables_in_force.h"

namespace kolm::catalogue {
namespace {
// Null means the compiled-in catalogue. The pointer is borrowed, so the tables and what they point
// to must outlive their use here.
const CatalogueTables* replacement = nullptr;
}  // namespace

bool packing_in_key_table(std::int32_t packType, std::int32_t vendor, std::int32_t material, std::int32_t size) {
  if (replacement == nullptr) return packing_key_exists(packType, vendor, material, size);
  // A linear scan for the first full match; an empty fixture gives false rather than falling back
  // on the compiled-in rows.
  for (const PackingKeyRow& r : replacement->keys)
    if (r.packType.code == packType && r.vendor.code == vendor && r.material.code == material && r.size.code == size)
      return true;
  return false;
}

void retrieve_packing(std::int64_t packType, std::int64_t vendor, std::int64_t material, std::int64_t size,
                      const RetrievalArgs& args) {
  retrieve_packing_of_revision(packing_db_revision(), packType, vendor, material, size, args);
}

void retrieve_packing_of_revision(std::int64_t revision, std::int64_t packType, std::int64_t vendor,
                                  std::int64_t material, std::int64_t size, const RetrievalArgs& args) {
  // A fixture used for retrieval must have its sets filled in, not its keys alone, because the
  // pointer is dereferenced here.
  const PackingSets& sets = replacement == nullptr ? compiled_packing_sets() : *replacement->sets;
  retrieve_packing_parameters(sets, revision, packType, vendor, material, size, args);
}

void use_catalogue_tables(const CatalogueTables* tables) { replacement = tables; }

}  // namespace kolm::catalogue
