// Stages whose traffic no correlation can use, and the stage lines of a section call.
//
// The direct engine entries take a stage's flows and properties as the host hands them. A flow
// that is negative, missing or not finite, or a density, viscosity or surface tension that is not
// above zero, missing or not finite would turn every correlation's result into a NaN or a number
// with no meaning; such a stage is not rated: its results stay missing and one history line says
// which input stopped it.
//
// A section entry opens a StageLines record for its call: every stage line written meanwhile on
// the call's thread notes its stage there, so that the entry's end screen, which makes a result
// that is not finite missing, writes a line of its own only for a stage no line has named.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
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

// The name of the first input that breaks its rule, or empty when the stage can be rated.
std::string_view first_unusable(std::initializer_list<StageInput> inputs);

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
    const double x = values[k];
    const StageInputRule rule = kinds[k].rule;
    if (rule == StageInputRule::GivenProperty && x == numeric::RMISS) continue;
    if (!((rule == StageInputRule::Flow ? x >= 0.0 : x > 0.0) && x < numeric::RMISS)) return kinds[k].name;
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

// The history line of a stage some of whose results a missing input left missing (the stage is
// rated; what is formed from the input is not), e.g. " PACKED SECTION: STAGE     3, VISV MISSING".
void report_stage_input_missing(std::int64_t diagobj, std::string_view title, std::int64_t stage,
                                std::string_view input);

// Both: the name of the first unusable input of the stage (empty when none), with its history line.
std::string_view check_stage_inputs(std::int64_t diagobj, std::string_view title, std::int64_t stage,
                                    std::initializer_list<StageInput> inputs);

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
  // Notes stage k in the record open on this thread, if one is.
  static void note(std::int64_t k);

 private:
  std::vector<std::int64_t> stages_;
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
// stage line named, naming the stage's first word (" TRAY RATING: STAGE     3 RATED, DPA WITHOUT A
// VALUE", "... DPA DERIVATIVE NOT FINITE"), then one per argument of the section (" TRAY RATING:
// DPSEC WITHOUT A VALUE"). outcome: what the stages were ("RATED", "SIZED").
void report_screened_words(std::int64_t diagobj, std::string_view title, std::string_view outcome,
                           const StageLines& lines, std::span<const ScreenedWord> words);

}  // namespace kolm::channel
