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

// " TRAY RATING: STAGE     7 <outcome>, <what><condition>" (no outcome where it is empty), or of
// the stages stage .. last (" ...: STAGES     2 TO     4, <what><condition>") where last is beyond it.
std::string stage_line(std::string_view title, std::int64_t stage, std::string_view outcome, std::string_view what,
                       std::string_view condition, std::int64_t last = 0) {
  std::string line(title);
  if (last > stage) {
    line += ": STAGES";
    line += int_field(stage, 6);
    line += " TO";
    line += int_field(last, 6);
  } else {
    line += ": STAGE";
    line += int_field(stage, 6);
  }
  if (!outcome.empty()) {
    line += " ";
    line += outcome;
  }
  line += ", ";
  line += what;
  line += condition;
  return line;
}

void send_stage_line(std::int64_t diagobj, std::string_view title, std::int64_t stage, std::string_view outcome,
                     std::string_view what, std::string_view condition) {
  const std::string line = stage_line(title, stage, outcome, what, condition);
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
                                std::string_view input, std::string_view condition) {
  StageLines::note_input(stage);
  send_stage_line(diagobj, title, stage, {}, input, condition);
}

std::string stages_input_line(std::string_view title, std::int64_t first, std::int64_t last, std::string_view input,
                              std::string_view condition) {
  return stage_line(title, first, {}, input, condition, last);
}

void report_stages_input_missing(std::int64_t diagobj, std::string_view title, std::int64_t first, std::int64_t last,
                                 std::string_view input, std::string_view condition) {
  for (std::int64_t s = first; s <= last; ++s) StageLines::note_input(s);
  const std::string line = stages_input_line(title, first, last, input, condition);
  msg_to_his(diagobj, {std::string_view(line)});
}

namespace {

bool holds(const std::unique_ptr<std::vector<std::int64_t>>& stages, std::int64_t k) {
  return stages != nullptr && std::find(stages->begin(), stages->end(), k) != stages->end();
}

void add(std::unique_ptr<std::vector<std::int64_t>>& stages, std::int64_t k) {
  if (holds(stages, k)) return;
  if (stages == nullptr) stages = std::make_unique<std::vector<std::int64_t>>();
  stages->push_back(k);
}

}  // namespace

bool StageLines::named(std::int64_t k) const { return holds(stages_, k) || holds(lacking_, k); }

bool StageLines::named_for_cause(std::int64_t k) const { return holds(stages_, k); }

void StageLines::note(std::int64_t k) {
  if (open_ != nullptr) add(open_->stages_, k);
}

void StageLines::note_input(std::int64_t k) {
  if (open_ != nullptr) add(open_->lacking_, k);
}

void report_screened_words(std::int64_t diagobj, std::string_view title, std::string_view outcome,
                           const StageLines& lines, std::span<const ScreenedWord> words) {
  // The first word of each stage no line named for a cause, in stage order; of a stage so named,
  // its first word made missing for its derivative alone: a line of the call's values, which the
  // value-only entry writes too, explains no word that entry gives a value.
  std::map<std::int64_t, const ScreenedWord*> stages;
  for (const ScreenedWord& w : words)
    if (w.stage > 0 && (w.derivative_only || !lines.named_for_cause(w.stage))) stages.emplace(w.stage, &w);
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
