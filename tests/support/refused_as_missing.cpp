/*
 * Compares calls of an exported routine that differ in one input: one at a refused value, one at
 * the marker 1e35. Refusals pairs each input and value with the history line expected for it, and
 * expect_refused_as_missing takes each pair through call_with, which runs a fresh call and hands
 * back its words and trimmed lines. Words are compared by position, then lines in order.
 */
#include "support/refused_as_missing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cstdint>
#include <limits>
#include <sstream>

#include "support/history_capture.h"

namespace kolm::testing {

namespace {

// An integer word keeps its 64 bits in the double `value`, so it is cast back before printing; 17
// digits tell any two different doubles apart.
std::string shown(const contract::Word& w) {
  std::ostringstream s;
  if (w.integer) {
    s << std::bit_cast<std::int64_t>(w.value);
  } else {
    s.precision(17);
    s << w.value;
    for (const double d : w.derivs) s << " d " << d;
  }
  return s.str();
}

}  // namespace

// NaN compares false with everything, so a plain `x < 0` test would let it through.
const std::vector<double> kBelowZero = {-1.0, -1e-300, std::numeric_limits<double>::quiet_NaN(),
                                        -std::numeric_limits<double>::infinity()};
const std::vector<double> kNoNumber = {std::numeric_limits<double>::quiet_NaN(),
                                       -std::numeric_limits<double>::infinity()};
const std::vector<double> kZero = {0.0, -0.0};

// One input yields six refusals here: four from kBelowZero, then 0.0 and -0.0.
Refusals& Refusals::positives(const std::vector<std::string>& inputs) {
  at(inputs, kBelowZero);
  return at(inputs, kZero);
}

Refusals& Refusals::at(const std::vector<std::string>& inputs, const std::vector<double>& values,
                       const std::string& as) {
  for (const std::string& in : inputs) {
    std::string name = as.empty() ? in : as;
    // `as` is capitalised too; the cast to unsigned char keeps toupper defined for negative chars.
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const double v : values) refusals_.push_back({in, v, " " + entry_ + ": " + name + " OUT OF RANGE"});
  }
  return *this;
}

CallOutcome call_with(const contract::Row& row, const std::string& input, double value, int directions) {
  const std::unique_ptr<contract::Call> call = row.make();
  bool found = false;
  for (const contract::Input& in : call->inputs()) {
    // No break: every input of that name is set.
    if (in.name != input) continue;
    *in.cell = value;
    found = true;
  }
  EXPECT_TRUE(found) << row.name << ": no input " << input;
  CallOutcome o;
  {
    // The inner block ends the capture before the words are read. In a line of blanks only,
    // find_last_not_of gives npos, and npos + 1 wraps to 0, leaving an empty string.
    HistoryCapture history;
    call->run(directions);
    for (const HistoryCapture::Line& l : history.lines())
      o.lines.push_back(l.text.substr(0, l.text.find_last_not_of(' ') + 1));
  }
  o.words = call->words();
  return o;
}

void expect_refused_as_missing(const contract::Row& row, const std::vector<Refusal>& refusals) {
  // -1 selects the value-only routine; 1 and 3 are direction counts, run only where the row has a
  // twin.
  std::vector<int> runs = {-1};
  if (!row.twin.empty()) runs.insert(runs.end(), {1, 3});
  for (const Refusal& r : refusals) {
    for (const int directions : runs) {
      SCOPED_TRACE(::testing::Message() << (directions < 0 ? row.name : row.twin) << " (" << row.what << "), "
                                        << r.input << " at " << r.value
                                        << (directions < 0 ? "" : ", directions " + std::to_string(directions)));
      const CallOutcome missing = call_with(row, r.input, 1e35, directions);
      const CallOutcome refused = call_with(row, r.input, r.value, directions);
      // A mismatch returns from the whole function, skipping the remaining refusals, because the
      // loop below indexes both lists.
      ASSERT_EQ(refused.words.size(), missing.words.size());
      for (std::size_t k = 0; k < refused.words.size(); ++k)
        EXPECT_TRUE(contract::same_word(refused.words[k], missing.words[k]))
            << refused.words[k].label() << ": " << shown(refused.words[k]) << ", missing: " << shown(missing.words[k]);
      // The missing value's lines, its line naming the input OUT OF RANGE in place of MISSING where
      // it has one, else the refusal's line once besides.
      const std::string as_missing = r.line.substr(0, r.line.rfind(" OUT OF RANGE")) + " MISSING";
      std::vector<std::string> expected = missing.lines;
      bool named = false;
      // " KOLM_RASCHG: WL MISSING" becomes " KOLM_RASCHG: WL OUT OF RANGE" in its place, so order
      // still counts.
      for (std::string& l : expected)
        if (l == as_missing) l = r.line, named = true;
      if (named) {
        EXPECT_EQ(refused.lines, expected);
      } else {
        std::vector<std::string> others = refused.lines;
        EXPECT_EQ(std::count(others.begin(), others.end(), r.line), 1) << "the line \"" << r.line << "\"";
        std::erase(others, r.line);
        EXPECT_EQ(others, missing.lines);
      }
      // The derivative entry's values are the value-only routine's.
      if (directions < 0) continue;
      // Compared as bits, so equal NaNs match and 0.0 differs from -0.0.
      const CallOutcome base = call_with(row, r.input, r.value);
      for (std::size_t k = 0; k < refused.words.size() && k < base.words.size(); ++k)
        EXPECT_EQ(std::bit_cast<std::uint64_t>(refused.words[k].value), std::bit_cast<std::uint64_t>(base.words[k].value))
            << refused.words[k].label() << ": " << shown(refused.words[k]) << ", value-only: " << shown(base.words[k]);
    }
  }
}

}  // namespace kolm::testing
