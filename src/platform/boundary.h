// The boundary guard of the exported entries.
//
// Every extern "C" entry that can throw runs its body through at_boundary: what the body returns
// is returned; an exception of any kind ends in the failure of the entry's family and never
// crosses into the host. The families and their failures:
//
//   status routines (an IERR cell)          IERR := 1                       status_failure
//   C forwarders returning a result code    900000059                       code_failure
//   forwarders returning bool or a pointer  false, null                     refused / no_object
//   engine entries                          a 900000059 record in RESOBJ    frame/engine_entries
//   derivative entries G_*                  the results missing (RMISS)     derivatives/
//
// The failure callable must not throw itself (it runs in a noexcept function).
#pragma once

#include <cstdint>
#include <utility>

namespace kolm::platform {

template <class Body, class Failure>
auto at_boundary(Body&& body, Failure&& failure) noexcept -> decltype(std::forward<Body>(body)()) {
  try {
    return std::forward<Body>(body)();
  } catch (...) {
    return std::forward<Failure>(failure)();
  }
}

// Failure of the status routines: the status cell, when there is one, becomes 1.
inline auto status_failure(std::int64_t* ierr) noexcept {
  return [ierr]() noexcept {
    if (ierr != nullptr) *ierr = 1;
  };
}

// Failure of a forwarder that returns a result code: that code.
inline auto code_failure(int code) noexcept {
  return [code]() noexcept { return code; };
}

// Failure of a forwarder that hands out an object: no object.
inline constexpr auto no_object = []() noexcept { return nullptr; };
// Failure of a derivative entry that returns its result: the missing marker RMISS.
inline constexpr auto missing_result = []() noexcept { return 1e35; };

// Failure of a forwarder that answers true on success.
inline constexpr auto refused = []() noexcept { return false; };

}  // namespace kolm::platform
