// The inputs a correlation, default or geometry entry refuses for their value.
//
// An input without meaning below 0 (a length, an area, a ratio of areas, a factor) has none where
// the host hands it below 0 or not a number (-0 is +0, which is not below 0). Such a value is
// refused: the entry takes it exactly as it takes the input missing, the marker (its default where
// the entry completes a missing one, the class or branch the marker picks, else no value, from
// which nothing is formed; a cell in and out comes back as the marker leaves it), and one line for
// the refusal unit names the input once per call (" KOLM_CALARE: H1 OUT OF RANGE",
// refuse_out_of_range), written when the entry has formed its results (write, or at the end of
// the call). An entry reads a cell through RefusedInputs before it takes it in
// (numeric/host_values.h) where it reads the cell: the common call, every input a number not
// below 0, costs one comparison per cell and writes nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "numeric/host_values.h"
#include "numeric/real.h"
#include "platform/boundary.h"

namespace kolm::platform {

class RefusedInputs {
 public:
  explicit RefusedInputs(const char* entry) noexcept : entry_(entry) {}
  RefusedInputs(const RefusedInputs&) = delete;
  RefusedInputs& operator=(const RefusedInputs&) = delete;
  ~RefusedInputs() { write(); }

  // The host's cell x of the input `name`: the marker where it is refused, else x as it stands.
  double operator()(double x, std::string_view name) noexcept {
    if (x >= 0.0) [[likely]] return x;
    note(name);
    return numeric::RMISS;
  }
  // The same cell taken in as take_in<M> takes it (a refused one as the marker).
  template <numeric::Missing M>
  double take(double x, std::string_view name) noexcept {
    return numeric::take_in<M>((*this)(x, name));
  }
  // Cells [0, n) of the host's array `host` of the input `name`, which the entry has taken in as
  // take_in<M> into `taken` (numeric::HostCells): each refused cell as take_in<M> takes the marker.
  template <numeric::Missing M>
  void cells(const double* host, double* taken, std::size_t n, std::string_view name) noexcept {
    for (std::size_t k = 0; k < n; ++k)
      if (!(host[k] >= 0.0)) [[unlikely]]
        taken[k] = take<M>(host[k], name);
  }
  // A count the host hands in, n, of the input `name`: IMISS (missing) where it is below 0, else n.
  std::int64_t count(std::int64_t n, std::string_view name) noexcept {
    if (n >= 0) [[likely]] return n;
    note(name);
    return numeric::IMISS;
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
