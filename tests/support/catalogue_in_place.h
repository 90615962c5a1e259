// Fixture catalogue tables in place of the compiled-in ones for the life of a guard, so that a
// test can give a packing the parameters it needs (in every revision it needs) without relying
// on catalogue data.
#pragma once

#include "catalogue/tables_in_force.h"

namespace kolm::testing {

class CatalogueTablesInPlace {
 public:
  explicit CatalogueTablesInPlace(const catalogue::CatalogueTables& tables) {
    catalogue::use_catalogue_tables(&tables);
  }
  CatalogueTablesInPlace(const CatalogueTablesInPlace&) = delete;
  CatalogueTablesInPlace& operator=(const CatalogueTablesInPlace&) = delete;
  ~CatalogueTablesInPlace() { catalogue::use_catalogue_tables(nullptr); }
};

}  // namespace kolm::testing
