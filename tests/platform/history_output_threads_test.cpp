// The default history output (standard output, no output installed) keeps every line whole when
// several threads write lines at once: each line goes out with its newline in one write.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "kolm/messages.h"
#include "kolm/platform.h"
#include "support/process_state.h"

namespace {

// Standard output (file descriptor 1, and the stream over it) sent to a file of its own for the
// life of the object; both are back as they were when it ends.
class StandardOutputToFile {
 public:
  StandardOutputToFile() {
    std::fflush(stdout);
    saved_ = ::dup(1);
    file_ = std::tmpfile();
    if (saved_ < 0 || file_ == nullptr || ::dup2(::fileno(file_), 1) < 0) ADD_FAILURE() << "standard output not redirected";
  }
  ~StandardOutputToFile() {
    restore();
    if (file_ != nullptr) std::fclose(file_);
  }
  StandardOutputToFile(const StandardOutputToFile&) = delete;
  StandardOutputToFile& operator=(const StandardOutputToFile&) = delete;

  // Everything written to standard output meanwhile (standard output back as it was).
  std::string text() {
    restore();
    std::string all;
    if (file_ == nullptr) return all;
    std::rewind(file_);
    char buffer[1 << 16];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file_)) > 0;) all.append(buffer, n);
    return all;
  }

 private:
  void restore() {
    if (saved_ < 0) return;
    std::fflush(stdout);
    ::dup2(saved_, 1);
    ::close(saved_);
    saved_ = -1;
  }
  int saved_ = -1;
  std::FILE* file_ = nullptr;
};

// Eight threads, each writing its own history line many times through the engine's unit output,
// with no output installed: every line on standard output is one of theirs, whole, and each thread's
// are all there.
TEST(DefaultHistoryOutputThreads, KeepsEveryLineWhole) {
  const kolm::testing::ProcessStateGuard state;
  KOLM_SetHistoryOutput(nullptr, nullptr);
  constexpr int kThreads = 8;
  constexpr int kLines = 20000;
  std::vector<std::string> texts;
  for (int t = 0; t < kThreads; ++t) {
    std::string line = " THREAD " + std::to_string(t) + " ";
    line.resize(KOLM_HISTORY_LINE_LENGTH, static_cast<char>('a' + t));
    texts.push_back(line);
  }
  std::string written;
  {
    StandardOutputToFile out;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&texts, t] {
        const std::int64_t unit = 6, n = 1;
        for (int k = 0; k < kLines; ++k) MSGTOUNIT(&unit, &n, texts[static_cast<std::size_t>(t)].c_str());
      });
    }
    for (std::thread& th : threads) th.join();
    written = out.text();
  }
  std::map<std::string, int> count;
  int torn = 0;
  std::string first_torn;
  std::istringstream lines(written);
  for (std::string l; std::getline(lines, l);) {
    if (std::find(texts.begin(), texts.end(), l) != texts.end()) {
      ++count[l];
    } else if (torn++ == 0) {
      first_torn = l;
    }
  }
  EXPECT_EQ(torn, 0) << "lines run together or torn apart, the first: \"" << first_torn << "\"";
  for (const std::string& t : texts) EXPECT_EQ(count[t], kLines) << t;
  EXPECT_EQ(written.size(), static_cast<std::size_t>(kThreads) * kLines * (KOLM_HISTORY_LINE_LENGTH + 1));
}

}  // namespace
