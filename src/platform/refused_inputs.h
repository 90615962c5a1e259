// The lines of the inputs an entry's intake refuses for their value (channel/entry_intake.h):
// one line for the refusal unit names each refused input once per call (" KOLM_CALARE: H1 OUT OF
// RANGE", refuse_out_of_range), written when the entry has formed its results (write, or at the
// end of the call). A call that refuses nothing writes nothing.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/boundary.h"

namespace kolm::platform {

class RefusedInputs {
 public:
  explicit RefusedInputs(const char* entry) noexcept : entry_(entry) {}
  RefusedInputs(const RefusedInputs&) = delete;
  RefusedInputs& operator=(const RefusedInputs&) = delete;
  ~RefusedInputs() {
    if (count_ != 0) [[unlikely]] write();
  }

  // Whether the call refused an input.
  bool any() const noexcept { return count_ != 0; }

  // Writes the line of each input refused since the last write, in the order refused, but that of
  // `named`, an input a line of the entry's own names out of range.
  void write(std::string_view named = {}) noexcept {
    for (std::size_t k = 0; k < count_; ++k) {
      if (names_[k].written) continue;
      names_[k].written = true;
      if (names_[k].name() != named) refuse_out_of_range(entry_, names_[k].name());
    }
  }

  // Notes the input `name` as refused (once per call).
  void note(std::string_view name) noexcept {
    for (std::size_t k = 0; k < count_; ++k)
      if (names_[k].name() == name) return;
    if (count_ < kNames) names_[count_++] = {name.data(), name.size(), false};
  }
 private:
  // (a plain record, so that the names are set as noted and a call that refuses nothing clears
  // none of them)
  struct Name {
    const char* text;
    std::size_t length;
    bool written;
    std::string_view name() const noexcept { return {text, length}; }
  };
  // (more than the inputs one call of an entry refuses: the Raschig model's 25)
  static constexpr std::size_t kNames = 32;
  const char* entry_;
  Name names_[kNames];  // [0, count_) noted
  std::size_t count_ = 0;
};

}  // namespace kolm::platform
