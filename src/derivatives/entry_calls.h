// The calls of an exported derivative entry with many arguments: its base entry with no
// directions, its twin function with directions.
#pragma once

#include <atomic>

namespace kolm::derivatives {

// Placed after both calls, keeps them out of tail position. A tail call hands on its stack
// arguments in the entry's own argument area, so the compiler loads every stack argument of both
// calls into registers (saving registers to hold them) ahead of the direction-count test; called
// normally, each branch pushes only its own arguments.
inline void no_tail_call() { std::atomic_signal_fence(std::memory_order_seq_cst); }

}  // namespace kolm::derivatives
