// The check of the tests' process-wide state (process_state.h) after every test: a
// listener that fails a test which leaves the state changed (and puts it back, so that the tests
// after it run in the state they expect), and the watch over lines too long for the history that
// fails a test whose line template, at its widest fields, needs more than 80 characters.
#include "support/process_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <set>
#include <sstream>
#include <string_view>

namespace kolm::testing {

namespace {

// The long lines of the test that runs, each once.
std::mutex long_lines_mutex;
std::set<std::string> long_lines_seen;

// The binary's watch: a failure of the running test for each line too long for the history, on
// whichever thread composed it.
void fail_long_line(std::string_view line, std::size_t widest) {
  {
    const std::lock_guard<std::mutex> lock(long_lines_mutex);
    if (!long_lines_seen.emplace(line).second) return;
  }
  ADD_FAILURE() << "a history line needs " << widest << " characters with its widest fields, more than "
                << KOLM_HISTORY_LINE_LENGTH << ":\n\"" << line << "\"";
}

// The lines of the LongLineRecord in force.
std::mutex recorded_mutex;
std::vector<std::string> recorded;
void record_long_line(std::string_view line, std::size_t widest) {
  const std::lock_guard<std::mutex> lock(recorded_mutex);
  const std::string entry = std::to_string(widest) + ": " + std::string(line);
  if (std::find(recorded.begin(), recorded.end(), entry) == recorded.end()) recorded.push_back(entry);
}

// Checks after every test that it left the state as the binary started with it.
class ProcessStateCheck : public ::testing::EmptyTestEventListener {
  void OnTestProgramStart(const ::testing::UnitTest&) override {
    platform::watch_long_lines(&fail_long_line);
    start_ = process_state();
  }
  void OnTestStart(const ::testing::TestInfo&) override {
    const std::lock_guard<std::mutex> lock(long_lines_mutex);
    long_lines_seen.clear();
  }
  // (called before the result printer's OnTestEnd, which lists the test as failed)
  void OnTestEnd(const ::testing::TestInfo&) override {
    const ProcessState now = process_state();
    if (now == start_) return;
    ADD_FAILURE() << "the test left process-wide state changed: " << state_difference(now, start_);
    restore_process_state(start_);
  }

  ProcessState start_;
};

// Appended while the binary starts, before its main() reads the flags and runs the tests.
[[maybe_unused]] const bool registered = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new ProcessStateCheck);
  return true;
}();

}  // namespace

std::string state_difference(const ProcessState& now, const ProcessState& before) {
  std::ostringstream s;
  const auto item = [&s](const char* what) -> std::ostringstream& {
    if (s.tellp() > 0) s << ", ";
    s << what;
    return s;
  };
  if (now.revision != before.revision)
    item("packing-database revision ") << now.revision << " in force, " << before.revision << " before";
  if (now.output != before.output || now.context != before.context)
    item(now.output != nullptr ? "a history output installed" : "the history output removed");
  if (now.component != before.component)
    item(now.component ? "an outside packing component registered" : "the outside packing component removed");
  if (now.watch != before.watch) item("the watch over long history lines replaced");
  return s.str();
}

LongLineRecord::LongLineRecord() : saved_(platform::watch_long_lines(&record_long_line)) {
  const std::lock_guard<std::mutex> lock(recorded_mutex);
  recorded.clear();
}

LongLineRecord::~LongLineRecord() { platform::watch_long_lines(saved_); }

std::vector<std::string> LongLineRecord::lines() const {
  const std::lock_guard<std::mutex> lock(recorded_mutex);
  return recorded;
}

}  // namespace kolm::testing
