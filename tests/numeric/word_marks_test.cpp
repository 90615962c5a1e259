// The word marks of the entries' screens: a word beyond the missing marker in magnitude or not a
// number is marked, the marker itself and everything up to it is not (but a word whose sign bit is
// set, -0 among them, by the marks of the screens that take -0 as +0), whether it is added alone,
// in a run or in the window of many runs (and a word outside the window is not read); a word that
// is not finite is marked by the result screens' marks.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "numeric/real.h"

namespace {

namespace kn = kolm::numeric;

constexpr double M = kn::RMISS;
constexpr double kInf = std::numeric_limits<double>::infinity();

struct Word {
  double x;
  bool beyond;  // beyond the marker in magnitude, or not a number
};

const Word kWords[] = {
    {0.0, false},
    {-0.0, false},
    {-1.0, false},
    {std::nextafter(M, 0.0), false},
    {M, false},
    {-M, false},
    {std::nextafter(M, kInf), true},
    {-std::nextafter(M, kInf), true},
    {1e36, true},
    {-1e300, true},
    {std::numeric_limits<double>::max(), true},
    {kInf, true},
    {-kInf, true},
    {std::numeric_limits<double>::quiet_NaN(), true},
    {-std::numeric_limits<double>::quiet_NaN(), true},
    {std::bit_cast<double>(std::uint64_t{0x7ff0000000000001}), true},  // a NaN whose payload is its lowest bit
    {std::numeric_limits<double>::denorm_min(), false},
};

}  // namespace

// Both marks of the input screens check a word as their rule says: beyond the marker, or that or
// its sign bit set.
template <class Check>
void both_input_marks(const Word &w, const Check &check) {
  check(kn::BeyondMarkerMarks{}, w.beyond);
  check(kn::SignedOrBeyondMarkerMarks{}, w.beyond || std::signbit(w.x));
}

TEST(WordMarks, MarkWordsBeyondTheMarkerAloneInARunAndInTheWindowOfManyRuns) {
  for (const Word &w : kWords) {
    SCOPED_TRACE(testing::Message() << "word " << w.x);
    both_input_marks(w, [&](auto alone, bool marked) {
      alone.add(w.x);
      EXPECT_EQ(alone.any(), marked);
    });
    EXPECT_EQ(kn::any_beyond_marker(&w.x, 1), w.beyond);
    EXPECT_EQ(kn::any_beyond_marker_or_minus_zero(&w.x, 1), w.beyond || (w.x == 0.0 && std::signbit(w.x)));
    // (the tray input screen's look at a stage's cells: the marker itself counted)
    EXPECT_EQ(kn::any_at_or_beyond_marker_or_signed(&w.x, 1), w.beyond || std::signbit(w.x) || std::fabs(w.x) == M);
    // The word at each place of runs of 1 to 20 words (eights, fours, a last four over words
    // marked already, pairs and an odd word alike), by both rules.
    for (std::size_t n = 1; n <= 20; ++n) {
      for (std::size_t at = 0; at < n; ++at) {
        std::array<double, 20> run{};
        for (std::size_t i = 0; i < run.size(); ++i) run[i] = static_cast<double>(i + 1);
        run[at] = w.x;
        both_input_marks(w, [&](auto marks, bool marked) {
          marks.add(run.data(), n);
          EXPECT_EQ(marks.any(), marked) << n << " words, at " << at;
        });
        kn::NotFiniteMarks finite;
        finite.add(run.data(), n);
        EXPECT_EQ(finite.any(), !std::isfinite(w.x)) << n << " words, at " << at;
      }
    }
    // Three runs of 8 words read over the window of words 2 to 6: the word in the window of the
    // last run counts, beside it (words 1 and 7) it is not read.
    for (std::size_t at = 0; at < 8; ++at) {
      std::array<double, 8> a{}, b{}, c{};
      c[at] = w.x;
      const std::array<const double *, 3> runs{a.data(), b.data(), c.data()};
      for (const std::size_t count : {4, 5}) {
        both_input_marks(w, [&](auto marks, bool marked) {
          marks.add(runs, 2, count);
          EXPECT_EQ(marks.any(), marked && at >= 2 && at < 2 + count) << "at " << at << ", " << count << " words";
        });
      }
    }
    kn::NotFiniteMarks finite;
    finite.add(&w.x, 1);
    EXPECT_EQ(finite.any(), !std::isfinite(w.x));
  }
}
