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
// A forwarder over objects the host hands in runs through with_objects: a null handle answers
// with the family's failure at once, nothing being dereferenced:
//   setters and status forwarders           their failure code
//   getters                                 the missing marker (missing_of<T>), an empty text
//   Calculate and boolean forwarders        false
// A null pointer such a forwarder needs besides its handle (an array, a result pointer) answers
// the same failure with the refusal line naming it (KOLM_REFUSED_ON); so does a catalogue query
// given a null record, text or result pointer (its code 500000002, KOLM_NULL_ARGUMENT).
//
// The failure callable must not throw itself (it runs in a noexcept function).
//
// The body computes in the default floating-point modes whatever the host's, and the host finds its
// modes and exception flags after the call as it had them (platform/float_modes.h).
//
// An entry that takes its arguments by reference refuses a call in which a pointer it needs is
// null before it does any work: one history line names the argument (refuse_null), nothing is
// written, and the entry returns its failure where it has one (a function its missing marker, a
// status routine IERR := 1, a boolean false). Entries with an argument table generate the check
// from it (channel/entry_arguments.h); the others name their required pointers written out:
//   if (KOLM_NULL_ARGUMENT(d, h1, h2)) return numeric::RMISS;
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/float_modes.h"

namespace kolm::platform {

// ---- calls refused at the boundary

// Writes one line (cut or blank-padded to the history line length) to the history output for the
// refusal unit (KOLM_REFUSAL_UNIT of kolm/platform.h), in the library's default modes as every
// history line (platform/history.cpp), before an entry's guard or inside it. Never throws: a host
// output that throws loses the line.
void write_refusal_line(std::string_view text) noexcept;

// The line of an entry without a diagnostic object (a correlation's) that names what a call lacks,
// " <entry>: <text>", for the refusal unit as above.
void write_entry_line(std::string_view entry, std::string_view text) noexcept;

// When name is not null, writes " <entry>: argument <name> is null; nothing done" (without
// "; nothing done" where the 80 characters of the line cannot hold it) and answers true (the
// call is refused); null: false.
bool refuse_null(const char* entry, const char* name) noexcept;

// The same line for the name at index i (from 0) of a list of names separated by commas.
void refuse_listed(const char* entry, const char* names, std::size_t i) noexcept;

// The line of a call that refuses an input for its value (a length below 0 or not a number), an
// entry line (write_entry_line) " <entry>: <input> OUT OF RANGE" (the input as the line names it,
// " KOLM_CSBFLD: TS OUT OF RANGE"). The call hands back its results missing.
void refuse_out_of_range(const char* entry, std::string_view input) noexcept;

// The line of a result that an entry without a diagnostic object leaves missing where the inputs
// it is formed from have values (a fit at the end of its domain, a quotient by 0, an overflow), an
// entry line (write_entry_line) naming the result: " <entry>: <result> WITHOUT A VALUE", or
// " <entry>: <result> BELOW ZERO" where `formed`, the value the call formed, is a quantity that
// cannot be negative formed below 0; with the cause where the entry names one
// (" KOLM_CSBFLD: CSB WITHOUT A VALUE, FP 0"). Out of the common call's way.
[[gnu::cold, gnu::noinline]] void name_result_left_missing(std::string_view entry, std::string_view result,
                                                           double formed, std::string_view cause = {}) noexcept;

// Whether one of the pointers is null; the first that is gets its line (names: the pointers'
// names in the same order, separated by commas, as KOLM_NULL_ARGUMENT writes them).
template <class... P>
inline bool null_argument(const char* entry, const char* names, const P*... p) noexcept {
  if (((p != nullptr) && ...)) return false;
  const bool null[] = {(p == nullptr)...};
  std::size_t i = 0;
  while (!null[i]) ++i;
  refuse_listed(entry, names, i);
  return true;
}

template <class Body, class Failure>
auto at_boundary(Body&& body, Failure&& failure) noexcept -> decltype(std::forward<Body>(body)()) {
  const LibraryFloatModes modes;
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

// The refusal of a call on an object handle the host hands in: a null handle answers true without
// a line (the family's failure, as its header states); with a handle, a null pointer the call
// needs answers true with the refusal line naming it (names: the needed pointers' names in the
// same order, separated by commas, as KOLM_REFUSED_ON writes them).
template <class Handle, class... P>
inline bool refused_on(const char* entry, const char* names, const Handle* handle, const P*... needed) noexcept {
  if (handle == nullptr) return true;
  if constexpr (sizeof...(P) == 0) {
    return false;
  } else {
    return null_argument(entry, names, needed...);
  }
}

// An argument documented as not used, which may therefore be null: what its cell holds, or the
// given value when there is no cell.
template <class T>
inline T cell_or(const T* p, T otherwise) noexcept {
  return p != nullptr ? *p : otherwise;
}

}  // namespace kolm::platform

// The refusal of a call in which one of the named pointers is null, in an entry's own body (the
// entry's name comes from __func__, the names from the argument list as written, a macro that
// lists arguments expanded first).
#define KOLM_NULL_ARGUMENT(...) KOLM_NULL_ARGUMENT_(__VA_ARGS__)
#define KOLM_NULL_ARGUMENT_(...) ::kolm::platform::null_argument(__func__, #__VA_ARGS__, __VA_ARGS__)
// The same for a call on a handle (refused_on): KOLM_REFUSED_ON(handle, needed pointers...).
#define KOLM_REFUSED_ON(...) KOLM_REFUSED_ON_(__VA_ARGS__)
#define KOLM_REFUSED_ON_(handle, ...) ::kolm::platform::refused_on(__func__, #__VA_ARGS__, handle, __VA_ARGS__)
