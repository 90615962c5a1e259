// Stages whose traffic no correlation can use, and the stage lines of a section call
// (unrated_stage.h).
#include "channel/unrated_stage.h"

#include <algorithm>
#include <map>
#include <string>

#include "channel/message_format.h"
#include "channel/messages.h"
#include "numeric/real.h"
#include "platform/history.h"

namespace kolm::channel {

namespace {

// The fixed words of a stage line that have a shorter form with the same meaning. A line that the
// long forms would take past the 80 characters (a long name at a wide stage number) takes every
// short form at once, so that a shortened line reads alike wherever it is shortened; a line that
// fits keeps its long forms. A stage rated, or sized, is said by the line without an outcome, as
// the line of a stage rated without an input says it (" PACKED SECTION: STAGE     3, VISV
// MISSING").
struct ShortForm {
  std::string_view full, shorter;
};
constexpr ShortForm kShortForms[] = {
    {"RATED", ""},
    {"SIZED", ""},
    {"NOT RATED", "UNRATED"},
    {"NOT SIZED", "UNSIZED"},
    {" WITHOUT A VALUE", " NO VALUE"},
    {" DERIVATIVE NOT FINITE", " NO DERIVATIVE"},
};

std::string_view shorter(std::string_view words) {
  for (const ShortForm& f : kShortForms)
    if (f.full == words) return f.shorter;
  return words;
}

// " TRAY RATING: STAGE     7 <outcome>, <what><condition>" (no outcome where it is empty), or of
// the stages stage .. last (" ...: STAGES     2 TO     4, <what><condition>") where last is beyond it.
// The template must fit, in its short forms, with each stage number at its widest (99999999), which
// the long-line watch checks whatever the stages of the line at hand.
std::string stage_line(std::string_view title, std::int64_t stage, std::string_view outcome, std::string_view what,
                       std::string_view condition, std::int64_t last = 0) {
  static const std::size_t widest_stage = int_field(platform::kWidestStage, 6).size();
  std::size_t widening = 0;  // the characters the stage fields gain at their widest
  const auto compose = [&](std::string_view said, std::string_view tail) {
    std::string line(title);
    widening = 0;
    const auto stage_field = [&](std::int64_t k) {
      const std::string field = int_field(k, 6);
      if (field.size() < widest_stage) widening += widest_stage - field.size();
      line += field;
    };
    if (last > stage) {
      line += ": STAGES";
      stage_field(stage);
      line += " TO";
      stage_field(last);
    } else {
      line += ": STAGE";
      stage_field(stage);
    }
    if (!said.empty()) {
      line += " ";
      line += said;
    }
    line += ", ";
    line += what;
    line += tail;
    return line;
  };
  std::string line = compose(outcome, condition);
  const std::string_view short_outcome = shorter(outcome), short_condition = shorter(condition);
  // (the length in the short forms with the stage numbers at their widest)
  const std::size_t widest = line.size() + widening - (outcome.size() - short_outcome.size()) -
                             (condition.size() - short_condition.size());
  if (line.size() > KOLM_HISTORY_LINE_LENGTH) [[unlikely]]
    line = compose(short_outcome, short_condition);
  platform::check_line_length(line, widest);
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
    const auto line = [&](std::string_view condition) {
      return std::string(title) + ": " + std::string(w.name) + std::string(condition);
    };
    std::string l = line(screened_condition(w));
    if (l.size() > KOLM_HISTORY_LINE_LENGTH) [[unlikely]]
      l = line(shorter(screened_condition(w)));
    msg_to_his(diagobj, {std::string_view(l)});
  }
}

}  // namespace kolm::channel
