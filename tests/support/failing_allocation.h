// Allocation failure on demand: the test binary replaces the global operator new, which counts the
// allocations of the calling thread and can make the k-th of them throw std::bad_alloc.
#pragma once

#include <cstdint>

namespace kolm::testing {

// While alive, counts the allocations and releases of this thread; with fail_at = k > 0 the
// k-th allocation from now throws std::bad_alloc (once).
class AllocationWatch {
 public:
  explicit AllocationWatch(std::int64_t fail_at = 0);
  AllocationWatch(const AllocationWatch&) = delete;
  AllocationWatch& operator=(const AllocationWatch&) = delete;
  ~AllocationWatch();

  std::int64_t allocations() const;  // made since the watch began, the failed one included
  std::int64_t live() const;         // made minus released since the watch began
  bool failed() const;               // the armed allocation was reached
};

}  // namespace kolm::testing
