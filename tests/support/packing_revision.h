// The packing database revision is process-wide; a test that picks a revision holds one of these
// so that the revision it found is back in force when it ends, whatever order the tests run in.
#pragma once

#include <cstdint>

#include "kolm/catalogue.h"

namespace kolm::testing {

class PackingRevisionGuard {
 public:
  PackingRevisionGuard() {
    const std::int64_t read = 2;
    KOLM_DBVER(&read, &saved_);
  }
  // Puts `revision` in force for the life of the guard.
  explicit PackingRevisionGuard(std::int64_t revision) : PackingRevisionGuard() {
    const std::int64_t set = 1;
    KOLM_DBVER(&set, &revision);
  }
  PackingRevisionGuard(const PackingRevisionGuard&) = delete;
  PackingRevisionGuard& operator=(const PackingRevisionGuard&) = delete;
  ~PackingRevisionGuard() {
    const std::int64_t set = 1;
    KOLM_DBVER(&set, &saved_);
  }

 private:
  std::int64_t saved_ = 0;
};

}  // namespace kolm::testing
