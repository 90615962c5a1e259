// One call of a detailed-model section entry and what a host reads after it: every result word
// and derivative, and the history lines. The rating's derivative entry runs at p directions with
// every derivative of every real input 1, so that a derivative formed from a missing input, or
// one that is not finite, shows in the results.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "support/tod_rating_cells.h"
#include "support/tod_sizing_cells.h"
#include "trays/tray_history.h"

namespace kolm::testing {

template <class Cells>
struct TodAnswer {
  Cells c;
  std::vector<std::string> lines;
};

#define KOLM_TEST_TOD_SEED_R_in(name) c.tw.at(#name, c.name.size());
#define KOLM_TEST_TOD_SEED_R_io(name) KOLM_TEST_TOD_SEED_R_in(name)
#define KOLM_TEST_TOD_SEED_R_out(name)
#define KOLM_TEST_TOD_SEED_I_in(name)
#define KOLM_TEST_TOD_SEED_I_out(name)
#define KOLM_TEST_TOD_SEED_I_io(name)
#define KOLM_TEST_TOD_SEED_C_io(name)
#define KOLM_TEST_TOD_SEED_W_none(name)
#define KOLM_TEST_TOD_SEED(sep, pos, name, kind, elements, dir, ...) KOLM_TEST_TOD_SEED_##kind##_##dir(name)

// The call of c with a diagnostic object: the base entry (p = 0), or, for the rating, the
// derivative entry at p directions.
template <class Cells>
TodAnswer<Cells> tod_answer(Cells c, std::int64_t p = 0) {
  TrayHistory history;
  c.ctl().DIAGOBJ = history.engctl().DIAGOBJ;
  if constexpr (std::is_same_v<Cells, TodRatingCells>) {
    if (p > 0) {
      c.tw.ldg = p;
      KOLM_TODRT_ARGS(KOLM_TEST_TOD_SEED)
      for (auto& [name, g] : c.tw.g) g.assign(g.size(), 1.0);
      c.call_twin(p);
    } else {
      c.call();
    }
  } else {
    c.call();
  }
  return {std::move(c), history.lines()};
}

// Every word two calls hand back the same, bit for bit (results and records in and out), and
// (expect_same_derivatives) every derivative of the rating's derivative entry.
#define KOLM_TEST_TOD_SAME_R_out(name) \
  EXPECT_EQ(0, std::memcmp(a.name.data(), b.name.data(), 8 * a.name.size())) << #name;
#define KOLM_TEST_TOD_SAME_R_io(name) KOLM_TEST_TOD_SAME_R_out(name)
#define KOLM_TEST_TOD_SAME_I_out(name) EXPECT_EQ(a.name, b.name) << #name;
#define KOLM_TEST_TOD_SAME_I_io(name) KOLM_TEST_TOD_SAME_I_out(name)
#define KOLM_TEST_TOD_SAME_R_in(name)
#define KOLM_TEST_TOD_SAME_I_in(name)
#define KOLM_TEST_TOD_SAME_C_io(name)
#define KOLM_TEST_TOD_SAME_W_none(name)
#define KOLM_TEST_TOD_SAME(sep, pos, name, kind, elements, dir, ...) KOLM_TEST_TOD_SAME_##kind##_##dir(name)
inline void expect_same_words(const TodRatingCells& a, const TodRatingCells& b) { KOLM_TODRT_ARGS(KOLM_TEST_TOD_SAME) }
inline void expect_same_words(const TodSizingCells& a, const TodSizingCells& b) { KOLM_TODSZ_ARGS(KOLM_TEST_TOD_SAME) }
inline void expect_same_derivatives(const TodRatingCells& a, const TodRatingCells& b) {
  for (const auto& [name, g] : a.tw.g) EXPECT_EQ(g, b.tw.g.at(name)) << "derivatives of " << name;
}

// The lines of a call with an input refused for its value, as the same call with the input
// missing gives them: each line naming it "MISSING" names it "OUT OF RANGE" in that place, but
// one the 80 characters of a history line would then cut, which is the call's line naming the
// input ("<title>: <input> OUT OF RANGE"). missing_lines: that call's lines, blank-padded; the
// lines of the call with the input as it was (ordinary_lines) name no input it changed.
inline std::vector<std::string> refused_lines(const std::vector<std::string>& missing_lines,
                                              const std::vector<std::string>& ordinary_lines = {}) {
  const std::string kMissing = " MISSING", kRefused = " OUT OF RANGE";
  std::vector<std::string> lines;
  for (const std::string& padded : missing_lines) {
    std::string line = padded.substr(0, padded.find_last_not_of(' ') + 1);
    const bool ordinary = std::find(ordinary_lines.begin(), ordinary_lines.end(), padded) != ordinary_lines.end();
    if (line.ends_with(kMissing) && !ordinary) {
      line.resize(line.size() - kMissing.size());
      if (line.size() + kRefused.size() > 80)
        line = line.substr(0, line.find(": ")) + ": " + line.substr(line.rfind(", ") + 2);
      line += kRefused;
    }
    lines.push_back(TrayHistory::padded(line));
  }
  return lines;
}

}  // namespace kolm::testing
