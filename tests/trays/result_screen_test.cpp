// The result screen of the section entries (trays/finite_results.h) over a table of arguments of
// every shape it walks: per-stage arguments over the stages written (walked stage by stage, two
// stages a step), one over other stages, a scalar and a record. A word no host is handed, at any
// cell the call wrote and in a value or a derivative row, becomes the marker with its account; a
// cell the call did not write stays as it is, whatever it holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "channel/unrated_stage.h"
#include "numeric/real.h"
#include "numeric/twin_entry.h"
#include "trays/finite_results.h"

namespace {

namespace kt = kolm::trays;
using kolm::numeric::RMISS;

constexpr std::size_t kColumnStages = 8;
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// A table of six result arguments of a column of eight stages: three per-stage arguments written
// over the stages of `written`, a fourth over stages 1 and 2 alone, a scalar and a record of three
// cells; values and the rows of p directions (leading dimension p, the third argument's p + 1),
// every cell 0.5 but the host's 7 where the call wrote none.
struct Table {
  kt::ResultCells written;
  int p;
  std::vector<std::vector<double>> x, g;
  Table(kt::ResultCells stages, int directions) : written(stages), p(directions) {
    for (const std::size_t n : {kColumnStages, kColumnStages, kColumnStages, kColumnStages, std::size_t{1}, std::size_t{3}}) {
      x.emplace_back(n, 7.0);
      g.emplace_back((static_cast<std::size_t>(p) + 1) * n, 7.0);
    }
    for (std::size_t k = 0; k < 6; ++k) {
      for (const std::int64_t e : cells_of(k)) {
        x[k][static_cast<std::size_t>(e)] = 0.5;
        for (int j = 0; j < p; ++j) g[k][row_at(k, e, j)] = 0.5;
      }
    }
  }
  kt::ResultCells range(std::size_t k) const {
    if (k < 3) return written;
    if (k == 3) return {0, 1};
    return {0, static_cast<std::int64_t>(x[k].size()) - 1};
  }
  std::vector<std::int64_t> cells_of(std::size_t k) const {
    std::vector<std::int64_t> e;
    for (std::int64_t i = range(k).first; i <= range(k).last; ++i) e.push_back(i);
    return e;
  }
  std::size_t ldg(std::size_t k) const { return static_cast<std::size_t>(k == 2 ? p + 1 : p); }
  // Row j of cell e (a scalar's rows one after the other).
  std::size_t row_at(std::size_t k, std::int64_t e, int j) const {
    return static_cast<std::size_t>(e) * ldg(k) + static_cast<std::size_t>(j);
  }

  // The screen over the table, of type R; the cells of the words accounted for, by argument.
  template <class R>
  std::vector<std::string> screen() {
    std::vector<std::string> accounted;
    const std::int64_t directions = p;
    const kolm::numeric::TwinCall call(directions);
    std::vector<kt::RealCells<R>> cells;
    std::vector<std::int64_t> ldgs;
    for (std::size_t k = 0; k < x.size(); ++k) ldgs.push_back(static_cast<std::int64_t>(ldg(k)));
    for (std::size_t k = 0; k < x.size(); ++k) {
      if constexpr (kolm::numeric::is_dual<R>) {
        cells.emplace_back(x[k].data(), g[k].data(), &ldgs[k], &call, k != 4);
      } else {
        cells.emplace_back(x[k].data());
      }
    }
    static constexpr kt::ResultName kNames[] = {{"A", true}, {"B", true}, {"C", true}, {"D", true}, {"E"}, {"F"}};
    const auto each_result = [&](auto&& screen) {
      for (std::size_t k = 0; k < cells.size(); ++k) screen(cells[k], range(k), kNames[k]);
    };
    kt::screen_results<R>(each_result, written, true, [&](std::span<const kolm::channel::ScreenedWord> words) {
      for (const kolm::channel::ScreenedWord& w : words) accounted.push_back(std::string(w.name) + std::to_string(w.stage));
    });
    return accounted;
  }
};

// Stages from 1 to 6 written (of the column's eight, from its first stage or its third), a word no
// host is handed at each cell in turn: that cell alone becomes the marker, its rows 0, and is
// accounted for, in a base call and, its value or a row, in one of one direction and one of three;
// cells not written keep the host's NaN.
TEST(ResultScreen, FindsAWordAtEveryCellOfEveryShape) {
  struct Place {
    int directions;  // 0: the base call
    bool row;
  };
  for (const std::int64_t first : {std::int64_t{0}, std::int64_t{2}}) {
    for (std::int64_t n = 1; n <= 6; ++n) {
      const kt::ResultCells written{first, first + n - 1};
      for (std::size_t k = 0; k < 6; ++k) {
        for (const std::int64_t e : Table(written, 1).cells_of(k)) {
          for (const Place at : {Place{0, false}, Place{1, false}, Place{1, true}, Place{3, false}, Place{3, true}}) {
            SCOPED_TRACE(std::to_string(n) + " stages from " + std::to_string(first) + ", argument " +
                         std::to_string(k) + ", cell " + std::to_string(e) + ", " + std::to_string(at.directions) +
                         (at.row ? " directions, a row" : " directions, the value"));
            Table t(written, std::max(at.directions, 1));
            for (std::size_t j = 0; j < 6; ++j) {
              for (std::size_t i = 0; i < t.x[j].size(); ++i)
                if (i < static_cast<std::size_t>(t.range(j).first) || static_cast<std::int64_t>(i) > t.range(j).last)
                  t.x[j][i] = kNaN;
            }
            if (at.row) t.g[k][t.row_at(k, e, t.p - 1)] = kNaN;
            else t.x[k][static_cast<std::size_t>(e)] = at.directions == 0 ? 5e32 : -std::numeric_limits<double>::infinity();
            const std::vector<std::string> accounted = at.directions == 0   ? t.screen<double>()
                                                       : at.directions == 1 ? t.screen<kolm::numeric::Dual1>()
                                                                            : t.screen<kolm::numeric::Dual>();
            EXPECT_EQ(t.x[k][static_cast<std::size_t>(e)], RMISS);
            if (at.directions != 0) {
              for (int j = 0; j < t.p; ++j) EXPECT_EQ(t.g[k][t.row_at(k, e, j)], 0.0);
            }
            ASSERT_EQ(accounted.size(), 1u);
            EXPECT_EQ(accounted[0], std::string(1, static_cast<char>('A' + k)) + std::to_string(k < 4 ? e + 1 : 0));
            for (std::size_t j = 0; j < 6; ++j) {
              for (std::size_t i = 0; i < t.x[j].size(); ++i) {
                if (j == k && static_cast<std::int64_t>(i) == e) continue;
                EXPECT_TRUE(t.x[j][i] == 0.5 || std::isnan(t.x[j][i])) << j << " " << i;
              }
            }
          }
        }
      }
    }
  }
}

}  // namespace
