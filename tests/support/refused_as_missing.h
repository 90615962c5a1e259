// A refused input is the missing one, for an exported routine over its cells (a row made with
// KOLM_ROW or KOLM_TWIN_ROW, support/by_reference_call.h): the call with one input at a value its
// class refuses writes every word bit for bit as the call with that input at 1e35 (values, in-and-
// out cells and the derivative entry's derivative cells, at one and three directions), and the
// history lines of that call and one line more, the refusal's (" KOLM_RASCHG: WL OUT OF RANGE");
// and the derivative entry's values are the value-only routine's.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "support/host_contract.h"

namespace kolm::testing {

// One refused value of an input of a row's call, with the line that names it.
struct Refusal {
  std::string input;  // the input's name in the row
  double value;
  std::string line;  // the refusal's line, without its padding
};

// The values a class refuses: a magnitude's (below 0, -1e-300 among them, and no number), a
// signed value's (no number), and those a magnitude without meaning at 0 refuses beside them.
extern const std::vector<double> kBelowZero, kNoNumber, kZero;

// The refusals of an entry's inputs, class by class, each line naming the input in capitals after
// the entry (" KOLM_RASCHG: WL OUT OF RANGE").
class Refusals {
 public:
  explicit Refusals(std::string entry) : entry_(std::move(entry)) {}
  // Magnitudes: below 0 and no number.
  Refusals& magnitudes(const std::vector<std::string>& inputs) { return at(inputs, kBelowZero); }
  // Magnitudes without meaning at 0: at 0 too.
  Refusals& positives(const std::vector<std::string>& inputs);
  // Signed values: no number.
  Refusals& signed_values(const std::vector<std::string>& inputs) { return at(inputs, kNoNumber); }
  // Each input at each value, its line naming `as` (empty: the input, in capitals).
  Refusals& at(const std::vector<std::string>& inputs, const std::vector<double>& values, const std::string& as = {});
  operator const std::vector<Refusal>&() const { return refusals_; }  // NOLINT: a list converts

 private:
  std::string entry_;
  std::vector<Refusal> refusals_;
};

// Checks each refusal against the input at the marker (gtest failures, each naming the refusal).
void expect_refused_as_missing(const contract::Row& row, const std::vector<Refusal>& refusals);

// The words and the history lines (padding cut) of one call of a row, with `input` set to `value`:
// the value-only routine (directions < 0) or the derivative entry.
struct CallOutcome {
  std::vector<contract::Word> words;
  std::vector<std::string> lines;
};
CallOutcome call_with(const contract::Row& row, const std::string& input, double value, int directions = -1);

}  // namespace kolm::testing
