// Stages whose traffic no correlation can use (unrated_stage.h).
#include "channel/unrated_stage.h"

#include <string>

#include "channel/message_format.h"
#include "channel/messages.h"
#include "numeric/real.h"

namespace kolm::channel {

std::string_view first_unusable(std::initializer_list<StageInput> inputs) {
  for (const StageInput& in : inputs) {
    const double x = in.value;
    if (in.rule == StageInputRule::GivenProperty && x == numeric::RMISS) continue;
    const bool usable = (in.rule == StageInputRule::Flow ? x >= 0.0 : x > 0.0) && x < numeric::RMISS;
    if (!usable) return in.name;
  }
  return {};
}

namespace {

// title: STAGE ssssss[ outcome], input tail
void send_stage_line(std::int64_t diagobj, std::string_view title, std::int64_t stage, std::string_view outcome,
                     std::string_view input, std::string_view tail) {
  std::string line(title);
  line += ": STAGE";
  line += int_field(stage, 6);
  if (!outcome.empty()) {
    line += " ";
    line += outcome;
  }
  line += ", ";
  line += input;
  line += tail;
  msg_to_his(diagobj, {std::string_view(line)});
}

}  // namespace

void report_unrated_stage(std::int64_t diagobj, std::string_view title, std::int64_t stage, std::string_view input,
                          std::string_view outcome) {
  send_stage_line(diagobj, title, stage, outcome, input, " OUT OF RANGE");
}

void report_stage_input_missing(std::int64_t diagobj, std::string_view title, std::int64_t stage,
                                std::string_view input) {
  send_stage_line(diagobj, title, stage, {}, input, " MISSING");
}

std::string_view check_stage_inputs(std::int64_t diagobj, std::string_view title, std::int64_t stage,
                                    std::initializer_list<StageInput> inputs) {
  const std::string_view bad = first_unusable(inputs);
  if (!bad.empty()) report_unrated_stage(diagobj, title, stage, bad);
  return bad;
}

}  // namespace kolm::channel
