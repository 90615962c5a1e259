// Stages whose traffic no correlation can use, and the stage lines of a section call
// (unrated_stage.h).
#include "channel/unrated_stage.h"

#include <algorithm>
#include <map>
#include <string>

#include "channel/message_format.h"
#include "channel/messages.h"
#include "numeric/real.h"

namespace kolm::channel {

namespace {

// " TRAY RATING: STAGE     7 <outcome>, <what><condition>" (no outcome where it is empty).
void send_stage_line(std::int64_t diagobj, std::string_view title, std::int64_t stage, std::string_view outcome,
                     std::string_view what, std::string_view condition) {
  std::string line(title);
  line += ": STAGE";
  line += int_field(stage, 6);
  if (!outcome.empty()) {
    line += " ";
    line += outcome;
  }
  line += ", ";
  line += what;
  line += condition;
  msg_to_his(diagobj, {std::string_view(line)});
}

std::string_view screened_condition(const ScreenedWord& w) {
  return w.derivative_only ? " DERIVATIVE NOT FINITE" : " WITHOUT A VALUE";
}

}  // namespace

std::string_view first_unusable(std::span<const StageInput> inputs) {
  for (const StageInput& in : inputs)
    if (!usable(in.value, in.rule)) return in.name;
  return {};
}

void report_unrated_stage(std::int64_t diagobj, std::string_view title, std::int64_t stage, std::string_view input,
                          std::string_view outcome, std::string_view suffix) {
  StageLines::note(stage);
  send_stage_line(diagobj, title, stage, outcome, input, suffix);
}

void report_stage_condition(std::int64_t diagobj, std::string_view title, std::int64_t stage, std::string_view input,
                            std::string_view outcome, std::string_view suffix) {
  send_stage_line(diagobj, title, stage, outcome, input, suffix);
}

void report_stage_input_missing(std::int64_t diagobj, std::string_view title, std::int64_t stage,
                                std::string_view input) {
  StageLines::note(stage);
  send_stage_line(diagobj, title, stage, {}, input, " MISSING");
}

bool StageLines::named(std::int64_t k) const {
  return stages_ != nullptr && std::find(stages_->begin(), stages_->end(), k) != stages_->end();
}

void StageLines::note(std::int64_t k) {
  if (open_ == nullptr || open_->named(k)) return;
  if (open_->stages_ == nullptr) open_->stages_ = std::make_unique<std::vector<std::int64_t>>();
  open_->stages_->push_back(k);
}

void report_screened_words(std::int64_t diagobj, std::string_view title, std::string_view outcome,
                           const StageLines& lines, std::span<const ScreenedWord> words) {
  // The first word of each stage no line named, in stage order.
  std::map<std::int64_t, const ScreenedWord*> stages;
  for (const ScreenedWord& w : words)
    if (w.stage > 0 && !lines.named(w.stage)) stages.emplace(w.stage, &w);
  for (const auto& [stage, w] : stages) send_stage_line(diagobj, title, stage, outcome, w->name, screened_condition(*w));
  // The first word of each argument of the section.
  std::vector<std::string_view> said;
  for (const ScreenedWord& w : words) {
    if (w.stage > 0 || std::find(said.begin(), said.end(), w.name) != said.end()) continue;
    said.push_back(w.name);
    std::string line(title);
    line += ": ";
    line += w.name;
    line += screened_condition(w);
    msg_to_his(diagobj, {std::string_view(line)});
  }
}

}  // namespace kolm::channel
