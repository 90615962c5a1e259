// The packing correlation-list caches, created empty when the library is loaded.
#include "frame/correlation_caches.h"

#include <array>

namespace kolm::frame {

namespace {
// Kinds 1, 2, 3 at positions 0, 1, 2.
std::array<CorrelationCache, 3>& caches() {
  static std::array<CorrelationCache, 3> all;
  return all;
}
// Built by static initialisation at load, so the caches exist before any host call.
[[maybe_unused]] const bool caches_built_at_load = (caches(), true);
}  // namespace

CorrelationCache& MtrCorrelationCache() { return caches()[0]; }
CorrelationCache& IntfCorrelationCache() { return caches()[1]; }
CorrelationCache& HoldupCorrelationCache() { return caches()[2]; }

std::mutex& correlation_cache_lock() {
  static std::mutex lock;
  return lock;
}

CorrelationCache* correlation_cache(int kind) {
  return (kind >= 1 && kind <= 3) ? &caches()[static_cast<std::size_t>(kind - 1)] : nullptr;
}

}  // namespace kolm::frame
