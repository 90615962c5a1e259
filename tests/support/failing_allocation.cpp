/*
 * Replaces the global allocation functions with ones that count per thread and can fail on
 * request. Each form of new goes through allocate and each delete through release, and both update
 * the thread's Watch while it is on. AllocationWatch starts, reads and stops that state.
 */
#include "support/failing_allocation.h"

#include <cstdlib>
#include <new>

namespace {

struct Watch {
  bool on = false;
  // 0 never matches, since made is at least 1 when compared.
  std::int64_t fail_at = 0;
  std::int64_t made = 0;
  std::int64_t released = 0;
  bool failed = false;
};
thread_local Watch t_watch;

void* allocate(std::size_t n) {
  if (t_watch.on) {
    ++t_watch.made;
    if (t_watch.made == t_watch.fail_at) {
      t_watch.failed = true;
      throw std::bad_alloc();
    }
  }
  // malloc(0) may return null, which would pass for a failure.
  void* p = std::malloc(n == 0 ? 1 : n);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}

// Counts towards the k-th allocation too, but a failure becomes null.
void* allocate_or_null(std::size_t n) noexcept {
  try {
    return allocate(n);
  } catch (...) {
    return nullptr;
  }
}

void release(void* p) noexcept {
  if (p == nullptr) return;
  // Blocks allocated before the watch count as well, so live() can go negative.
  if (t_watch.on) ++t_watch.released;
  std::free(p);
}

}  // namespace

namespace kolm::testing {

// Overwrites the thread's single state, so watches on one thread must not be nested.
AllocationWatch::AllocationWatch(std::int64_t fail_at) { t_watch = Watch{true, fail_at, 0, 0, false}; }
AllocationWatch::~AllocationWatch() { t_watch.on = false; }
std::int64_t AllocationWatch::allocations() const { return t_watch.made; }
// The failed allocation produced no block: 3 made with the third failing, 2 released, gives 0.
std::int64_t AllocationWatch::live() const { return t_watch.made - (t_watch.failed ? 1 : 0) - t_watch.released; }
bool AllocationWatch::failed() const { return t_watch.failed; }

}  // namespace kolm::testing

// The replaceable allocation functions, all on malloc and free so that every pair matches.
void* operator new(std::size_t n) { return allocate(n); }
void* operator new[](std::size_t n) { return allocate(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return allocate_or_null(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return allocate_or_null(n); }
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { release(p); }
