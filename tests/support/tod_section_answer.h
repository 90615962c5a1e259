// One call of a detailed-model section entry and what a host reads after it: every result word
// and derivative, and the history lines. The rating's derivative entry runs at p directions with
// every derivative of every real input 1, so that a derivative formed from a missing input, or
// one that is not finite, shows in the results.
#pragma once

#include <cstdint>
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

}  // namespace kolm::testing
