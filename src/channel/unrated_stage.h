// Stages whose traffic no correlation can use.
//
// The direct engine entries take a stage's flows and properties as the host hands them. A flow
// that is negative, missing or not finite, or a density, viscosity or surface tension that is not
// above zero, missing or not finite would turn every correlation's result into a NaN or a number
// with no meaning; such a stage is not rated: its results stay missing and one history line says
// which input stopped it.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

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

// The history line of a stage left unrated, e.g. " TRAY RATING: STAGE     7 NOT RATED, RHOV OUT OF
// RANGE" for the routine title " TRAY RATING" (a sizing says "NOT SIZED").
void report_unrated_stage(std::int64_t diagobj, std::string_view title, std::int64_t stage, std::string_view input,
                          std::string_view outcome = "NOT RATED");

// The history line of a stage some of whose results a missing input left missing (the stage is
// rated; what is formed from the input is not), e.g. " PACKED SECTION: STAGE     3, VISV MISSING".
void report_stage_input_missing(std::int64_t diagobj, std::string_view title, std::int64_t stage,
                                std::string_view input);

// Both: the name of the first unusable input of the stage (empty when none), with its history line.
std::string_view check_stage_inputs(std::int64_t diagobj, std::string_view title, std::int64_t stage,
                                    std::initializer_list<StageInput> inputs);

}  // namespace kolm::channel
