// Handles: a diagnostic object or results list travels through the engine as a 64-bit cell that
// holds its address; 0 means none.
#pragma once

#include <cstdint>

namespace kolm::channel {

// The object a handle cell addresses; null when the cell is null or holds 0.
template <class T>
T* from_handle(const std::int64_t* cell) {
  if (cell == nullptr || *cell == 0) return nullptr;
  return reinterpret_cast<T*>(static_cast<std::uintptr_t>(*cell));
}

template <class T>
T* from_handle(std::int64_t handle) {
  return from_handle<T>(&handle);
}

inline std::int64_t to_handle(const void* object) {
  return static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(object));
}

}  // namespace kolm::channel
