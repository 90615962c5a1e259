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
// A forwarder over objects the host hands in runs through with_objects: a null handle or a null
// required pointer answers with the family's failure at once, nothing being dereferenced:
//   setters and status forwarders           their failure code
//   getters                                 the missing marker (missing_of<T>), an empty text
//   Calculate and boolean forwarders        false
//   catalogue queries                       their not-found code
//
// The failure callable must not throw itself (it runs in a noexcept function).
#pragma once

#include <cstdint>
#include <type_traits>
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

inline char empty_text[1] = {'\0'};

// A body over objects the host hands in: the failure when any of them is null, else the body
// behind the guard.
template <class Body, class Failure, class... Object>
auto with_objects(Body&& body, Failure&& failure, const Object*... required) noexcept
    -> decltype(std::forward<Body>(body)()) {
  if (!((required != nullptr) && ...)) return std::forward<Failure>(failure)();
  return at_boundary(std::forward<Body>(body), std::forward<Failure>(failure));
}

// The missing marker of a result type: 1e35 for reals, 99999999 for integers and codes, an
// empty text for a text (one shared, unwritable-by-contract empty string).
template <class T>
constexpr T missing_of() noexcept {
  if constexpr (std::is_same_v<T, char*>) {
    return empty_text;
  } else if constexpr (std::is_floating_point_v<T>) {
    return static_cast<T>(1e35);
  } else {
    return static_cast<T>(99999999);
  }
}
// Failure of a getter: the missing marker of its result type.
template <class T>
inline constexpr auto missing_value = []() noexcept { return missing_of<T>(); };

// Failure of a getter that answers through result pointers: the missing marker in each one given.
template <class T, class... Out>
auto missing_in(Out*... out) noexcept {
  return [=]() noexcept { ((out != nullptr ? void(*out = missing_of<T>()) : void()), ...); };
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
