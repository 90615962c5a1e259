// The line of a correlation, property or outside-component entry (an entry without a diagnostic
// object, whose lines go to the refusal unit) for the results it hands back missing for a cause of
// their own: formed without a value where the inputs they are formed from have values (a flow
// parameter of 0, a quotient by a diameter of 0, an overflow at a density of 1e-300).
//
// A result formed from an input without a value (missing, or refused for its value) is that
// input's: the entry takes such an input in as the no-value NaN (numeric::Missing::traced), which
// every operation on it hands on, and the input's own line (" ... MISSING", the intake's " ... OUT
// OF RANGE") explains it. Anything else the entry hands back as the marker is named here.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <utility>

#include "channel/entry_intake.h"
#include "numeric/host_values.h"

namespace kolm::channel {

// A result as an entry formed it, before it hands it back (numeric::hand_back): its name as the
// entry's lines give it, the value formed (a derivative entry's value part), and whether it is a
// quantity that cannot be negative (numeric::Quantity::magnitude).
struct FormedResult {
  std::string_view name;
  double formed;
  bool magnitude = true;
};

// Names, for the refusal unit, each of `results` handed back missing for a cause of its own: one
// formed not a number (but the no-value NaN of an input without a value), infinite, beyond 1e30 in
// magnitude (the marker the entry set for a cause of its own among them), or a magnitude below
// zero. Those of one kind share a line, with `cause` where the entry names one
// (" KOLM_RASCHG: FFSEG, DPSEG, HLSEG AND CRSEG WITHOUT A VALUE, FLOWPAR 0", " KOLM_RASCHHA: HL
// BELOW ZERO"). Out of the common call's way.
[[gnu::cold, gnu::noinline]] void name_results_left_missing(std::string_view entry,
                                                            std::span<const FormedResult> results,
                                                            std::string_view cause = {}) noexcept;

// The same for the results of a call of the entry `Entry`, after the lines of the inputs its intake
// refused, where one of them is not handed back as it stands: one test of the common call.
template <EntryName Entry, std::size_t N>
KOLM_INLINE void name_results_left_missing(Intake<Entry>& in, const FormedResult (&results)[N],
                                           std::string_view cause = {}) {
  const bool as_given = [&results]<std::size_t... K>(std::index_sequence<K...>) {
    return numeric::handed_back_as_given(results[K].formed...);
  }(std::make_index_sequence<N>{});
  if (as_given) [[likely]]
    return;
  in.write();
  name_results_left_missing(Entry.view(), results, cause);
}

}  // namespace kolm::channel
