// Stages whose traffic no correlation can use, and the stage lines of a section call.
//
// The direct engine entries take a stage's flows and properties as the host hands them, and rate
// a stage without one that is missing or refused (each result formed from it missing). What stops
// a stage is an input no tray of it can be rated at (the tray rating's diameter not above zero):
// its results stay missing and one history line says which input stopped it.
//
// A section entry opens a StageLines record for its call: every stage line written meanwhile on
// the call's thread notes its stage there, so that the entry's end screen, which makes a result
// that is not finite missing, writes a line of its own only for a stage no line has named.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "numeric/dual.h"
#include "numeric/real.h"

namespace kolm::channel {

// What an input must be: a flow at least zero, or a property above zero; both below the missing
// marker (and so finite). A property read only by some correlations may also be missing
// (GivenProperty): then the correlations that need it see to it.
enum class StageInputRule { Flow, Property, GivenProperty };

struct StageInput {
  std::string_view name;  // as the history line names it
  double value;
  StageInputRule rule;
};

// Whether x keeps the rule: a flow nonnegative_given, a property positive_given, a given property
// that or at the marker (numeric/no_value.h). Compared as bits, which raises no floating-point
// flag: those of the numbers from +0 up order as the numbers do, a NaN's above an infinity's, and
// those of every number below -0 lie above them all (the sign bit set), so that one unsigned
// comparison bounds each rule.
constexpr bool usable(double x, StageInputRule rule) {
  constexpr std::uint64_t kMarker = std::bit_cast<std::uint64_t>(numeric::RMISS);
  constexpr std::uint64_t kMinusZero = std::bit_cast<std::uint64_t>(-0.0);
  const std::uint64_t b = std::bit_cast<std::uint64_t>(x);
  switch (rule) {
    case StageInputRule::Flow:
      return b < kMarker || b == kMinusZero;  // 0 <= x < RMISS
    case StageInputRule::Property:
      return b - 1 < kMarker - 1;  // 0 < x < RMISS (+0 wraps to the largest)
    case StageInputRule::GivenProperty:
      return b - 1 < kMarker - 1 || b == kMarker;  // or exactly the marker
  }
  return false;
}

// The name of the first input that breaks its rule, or empty when the stage can be rated.
std::string_view first_unusable(std::span<const StageInput> inputs);
inline std::string_view first_unusable(std::initializer_list<StageInput> inputs) {
  return first_unusable(std::span<const StageInput>(inputs.begin(), inputs.size()));
}

// An input of a screen whose inputs are fixed (a table of them): its name and rule.
struct StageInputKind {
  std::string_view name;
  StageInputRule rule;
};

// The same over a table of inputs and the stage's values in its order, written out where it is
// called: a screen run stage by stage over a table reads the values and tests them, and forms a
// name only for an input that breaks its rule.
template <std::size_t N>
KOLM_INLINE std::string_view first_unusable(const std::array<StageInputKind, N>& kinds,
                                            const std::array<double, N>& values) {
  for (std::size_t k = 0; k < N; ++k) {
    if (!usable(values[k], kinds[k].rule)) return kinds[k].name;
  }
  return {};
}

// The history line of a stage left unrated, e.g. " TRAY RATING: STAGE     7 NOT RATED, RHOV OUT OF
// RANGE" for the routine title " TRAY RATING" (a sizing says "NOT SIZED"). A stage rated without
// some results names the condition alone, with no range suffix (" TRAY RATING: STAGE     7 RATED,
// NO LIQUID": input "NO LIQUID", outcome "RATED", suffix ""). Notes the stage in the StageLines
// record open on the thread.
void report_unrated_stage(std::int64_t diagobj, std::string_view title, std::int64_t stage, std::string_view input,
                          std::string_view outcome = "NOT RATED", std::string_view suffix = " OUT OF RANGE");

// The same line for a condition that leaves only some named results of a rated stage without a
// value (" TRAY RATING: STAGE     7 RATED, SYSTEM LIMIT OUT OF RANGE"): it does not note the stage,
// whose other results it does not explain.
void report_stage_condition(std::int64_t diagobj, std::string_view title, std::int64_t stage, std::string_view input,
                            std::string_view outcome, std::string_view suffix = " OUT OF RANGE");

// The history line of a stage some of whose results a missing input left missing (the stage is
// rated; what is formed from the input is not), e.g. " PACKED SECTION: STAGE     3, VISV MISSING";
// one refused for its value that is taken as missing has the same line with its own condition
// (" DETAILED TRAY RATING: STAGE     3, LiqViscosity OUT OF RANGE").
void report_stage_input_missing(std::int64_t diagobj, std::string_view title, std::int64_t stage,
                                std::string_view input, std::string_view condition = " MISSING");
// The same of the stages first .. last, in one line where last is beyond first (" PACKED SECTION:
// STAGES     2 TO     4, WL MISSING"), which names every stage whose results it explains; and that
// line alone (for a line that explains no result and notes no stage).
std::string stages_input_line(std::string_view title, std::int64_t first, std::int64_t last, std::string_view input,
                              std::string_view condition);
void report_stages_input_missing(std::int64_t diagobj, std::string_view title, std::int64_t first, std::int64_t last,
                                 std::string_view input, std::string_view condition = " MISSING");

// The stages a stage line has named during the section call that opened the record, on its
// thread. Opening and closing one costs two stores; only a line written adds to it.
class StageLines {
 public:
  StageLines() noexcept : outer_(open_) { open_ = this; }
  ~StageLines() { open_ = outer_; }
  StageLines(const StageLines&) = delete;
  StageLines& operator=(const StageLines&) = delete;

  // Whether a stage line named stage k.
  bool named(std::int64_t k) const;
  // Whether a stage line named stage k for a cause, not only as lacking an input the call names
  // once (note_input): such a line explains what is formed from that input alone.
  bool named_for_cause(std::int64_t k) const;
  // Whether a stage line named a stage.
  bool any() const { return stages_ != nullptr || lacking_ != nullptr; }
  // Notes stage k in the record open on this thread, if one is.
  static void note(std::int64_t k);
  // Notes stage k as lacking an input the call's line names (report_stage_input_missing).
  static void note_input(std::int64_t k);

 private:
  std::unique_ptr<std::vector<std::int64_t>> stages_;  // made at the first line
  std::unique_ptr<std::vector<std::int64_t>> lacking_;  // the stages noted by note_input alone
  StageLines* outer_;
  static inline constinit thread_local StageLines* open_ KOLM_FAST_TLS = nullptr;
};

// A result word that a section entry's end screen made missing: the name of its argument, its stage
// (0 for a word of the section), and whether only a derivative of it was not finite.
struct ScreenedWord {
  std::string_view name;
  std::int64_t stage;
  bool derivative_only;
};

// The lines of the words the screen made missing that no line explains: one per stage that no
// stage line named for a cause (a line naming an input the stage lacks explains only what is
// formed from it, and the screen's words are not), naming the stage's first word (" TRAY RATING: STAGE     3 RATED, DPA WITHOUT A
// VALUE", "... DPA DERIVATIVE NOT FINITE"), and one per stage so named that has a word made
// missing for its derivative alone, naming the first such word (no line of the values explains
// it); then one per argument of the section (" TRAY RATING: DPSEC WITHOUT A VALUE"). outcome:
// what the stages were ("RATED", "SIZED").
void report_screened_words(std::int64_t diagobj, std::string_view title, std::string_view outcome,
                           const StageLines& lines, std::span<const ScreenedWord> words);

}  // namespace kolm::channel
