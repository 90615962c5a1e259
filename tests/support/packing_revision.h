// The packing database revision is process-wide; a test that picks a revision holds one of these
// so that the revision it found is back in force when it ends, whatever order the tests run in
// (with the rest of the process-wide state, process_state.h).
#pragma once

#include <cstdint>

#include "kolm/catalogue.h"
#include "support/process_state.h"

namespace kolm::testing {

class PackingRevisionGuard : public ProcessStateGuard {
 public:
  PackingRevisionGuard() = default;
  // Puts `revision` in force for the life of the guard.
  explicit PackingRevisionGuard(std::int64_t revision) {
    const std::int64_t set = 1;
    KOLM_DBVER(&set, &revision);
  }
};

}  // namespace kolm::testing
