// The library computes in the default floating-point modes whatever the host's:
// under a rounding mode other than to nearest, with flush-to-zero and
// denormals-are-zero set, or with a history output that changes the rounding
// mode in the middle of a call, every entry gives bit for bit what it gives in
// the default modes (a missing result is the marker itself, never a product of
// it), and the host finds its own modes again after the call.
#include "platform/float_modes.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfenv>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "support/history_capture.h"
#include "support/packed_section_entry.h"
#include "support/tod_rating_cells.h"
#include "support/tod_sizing_cells.h"
#include "support/tray_entry_cells.h"
#include "support/values_only_entries.h"

namespace {

namespace kp = kolm::platform;
using kolm::testing::TodRatingCells;
using kolm::testing::TodSizingCells;
using kolm::testing::TrayRatingCells;
using kolm::testing::TraySizingCells;

// Every word of an entry's argument cells (by its argument table) and of the
// derivative arrays.
#define KOLM_WORDS_OF(sep, pos, name, kind, elements, dir, ...) add(c.name);
struct Words {
  std::vector<std::uint64_t> w;
  template <class T>
  void add(const std::vector<T> &v) {
    for (const T &x : v) {
      std::uint64_t b = 0;
      std::memcpy(&b, &x, sizeof(x) < 8 ? sizeof(x) : 8);
      w.push_back(b);
    }
  }
  void add(const std::vector<kolm::channel::ENGCTL> &) {}
  // The derivative arrays of a twin's cells (none for the cells of an entry
  // without a twin).
  template <class Cells>
  void add_twin(const Cells &c) {
    if constexpr (requires { c.tw; })
      for (const auto &[name, g] : c.tw.g) add(g);
  }
};

#define KOLM_WORDS_FUNCTION(Cells, ARGS)             \
  std::vector<std::uint64_t> words(const Cells &c) { \
    Words r;                                         \
    auto add = [&r](const auto &v) { r.add(v); };    \
    ARGS(KOLM_WORDS_OF)                              \
    r.add_twin(c);                                   \
    return r.w;                                      \
  }
KOLM_WORDS_FUNCTION(TrayRatingCells, KOLM_TRAYRT_ARGS)
KOLM_WORDS_FUNCTION(TraySizingCells, KOLM_TRAYSZ_ARGS)
KOLM_WORDS_FUNCTION(TodRatingCells, KOLM_TODRT_ARGS)
KOLM_WORDS_FUNCTION(TodSizingCells, KOLM_TODSZ_ARGS)
std::vector<std::uint64_t> words(const kolm::testing::PackedSectionCase &c) {
  Words r;
  r.add(kolm::testing::host_results(c));
  return r.w;
}
std::vector<std::uint64_t> words(const std::vector<double> &v) {
  Words r;
  r.add(v);
  return r.w;
}

// A host's modes other than the defaults: each rounding mode but to nearest,
// and to nearest with flush-to-zero and denormals-are-zero.
struct HostModes {
  const char *what;
  int rounding;
  bool flush;
};
constexpr HostModes kHostModes[] = {
    {"upward", FE_UPWARD, false},
    {"downward", FE_DOWNWARD, false},
    {"toward zero", FE_TOWARDZERO, false},
    {"flush to zero", FE_TONEAREST, true},
};

// Runs call() in the host's modes m (none: the defaults); the inputs are made
// before, in the defaults. Returns whether the modes after the call are the
// host's.
template <class Call>
bool in_host_modes(const HostModes *m, Call &&call) {
  if (m == nullptr) {
    call();
    return true;
  }
  std::fesetround(m->rounding);
#if KOLM_X86_FLOAT_MODES
  if (m->flush) _mm_setcsr(_mm_getcsr() | 0x8040);
#endif
  const kp::FloatModes host = kp::float_modes();
  call();
  const bool handed_back = kp::float_modes() == host;
  kp::set_float_modes(kp::kDefaultModes);
  return handed_back;
}

// One call: what it leaves for the host, made afresh from the same inputs each
// time, and whether the host's modes were handed back.
struct Outcome {
  std::vector<std::uint64_t> words;
  bool modes_back;
};
struct Case {
  std::string what;
  std::function<Outcome(const HostModes *)> call;
};

template <class Cells>
Case entry(std::string what, std::function<Cells()> make, std::int64_t p = 0) {
  return {std::move(what), [make, p](const HostModes *m) {
            Cells c = make();
            bool back = false;
            if constexpr (!requires { c.tw; }) {
              (void)p;  // an entry without a twin: the base entry alone
              back = in_host_modes(m, [&] { c.call(); });
            } else if (p == 0) {
              back = in_host_modes(m, [&] { c.call(); });
            } else {
              c.tw.ldg = p;
              if constexpr (std::is_same_v<Cells, TodRatingCells>) {
                for (const char *name : {"LiqMassFlowRate", "VapMassFlowRate", "VapMassDensity"})
                  std::fill_n(c.tw.at(name, c.stages), c.stages * static_cast<std::size_t>(p), 1.0);
              } else {
                for (const char *name : {"WL", "WV", "RHOL", "RHOV"})
                  std::fill_n(c.tw.at(name, c.stages), c.stages * static_cast<std::size_t>(p), 1.0);
              }
              back = in_host_modes(m, [&] { c.call_twin(p); });
            }
            return Outcome{words(c), back};
          }};
}

template <class Small>
Case small(std::string what) {
  return {std::move(what), [](const HostModes *m) {
            Small s;
            const bool back = in_host_modes(m, [&] { s.base(); });
            return Outcome{words(s.cells()), back};
          }};
}

std::vector<Case> cases() {
  namespace dt = kolm::detailed_tray;
  namespace vo = kolm::testing::values_only;
  const auto sieve_rating = [] { return TrayRatingCells::sieve_section(5); };
  const auto ballast_rating = [] {
    TrayRatingCells c = TrayRatingCells::sieve_section(5);
    kolm::testing::set_tray(c, 3, 1, 1);
    c.DIAM[0] = 2.8;
    return c;
  };
  const auto sieve_sizing = [] { return TraySizingCells::sieve_section(5); };
  const auto tod_valves = [] { return TodRatingCells::tray_section(dt::kTodBallast, 2, 5, true); };
  // A vapour flow of 1e-160: a derivative that overflows in one rounding mode
  // and not in another.
  const auto tod_tiny_vapour = [] {
    TodRatingCells c = TodRatingCells::tray_section(dt::kTodSieve, 1, 5, true);
    c.VapMassFlowRate[2] = 1e-160;
    return c;
  };
  const auto tod_sizing = [] { return TodSizingCells::tray_section(dt::kTodSieve, 2, 5); };
  return {
      entry<TrayRatingCells>("QVKOLM_TRAYRT sieve", sieve_rating),
      entry<TrayRatingCells>("G_QVKOLM_TRAYRT sieve, 3 directions", sieve_rating, 3),
      entry<TrayRatingCells>("QVKOLM_TRAYRT Ballast", ballast_rating),
      entry<TrayRatingCells>("G_QVKOLM_TRAYRT Ballast, 1 direction", ballast_rating, 1),
      entry<TraySizingCells>("QVKOLM_TRAYSZ sieve", sieve_sizing),
      entry<TraySizingCells>("G_QVKOLM_TRAYSZ sieve, 3 directions", sieve_sizing, 3),
      entry<TodRatingCells>("TOD_TRAYRT Ballast", tod_valves),
      entry<TodRatingCells>("G_TOD_TRAYRT Ballast, 2 directions", tod_valves, 2),
      entry<TodRatingCells>("TOD_TRAYRT vapour flow 1e-160", tod_tiny_vapour),
      entry<TodRatingCells>("G_TOD_TRAYRT vapour flow 1e-160, 3 directions", tod_tiny_vapour, 3),
      entry<TodSizingCells>("TOD_TRAYSZ sieve", tod_sizing),
      {"QVKOLM_PACKSR sizing",
       [](const HostModes *m) {
         kolm::testing::PackedSectionCase c;
         const bool back = in_host_modes(m, [&] { c.run(); });
         return Outcome{words(c), back};
       }},
      small<vo::ChordArea>("KOLM_CALARE"),
      small<vo::Capacity>("KOLM_CSBFLD"),
      small<vo::RaschigSegment>("KOLM_RASCHG"),
      small<vo::MontzHoldup>("MONTZ_HOLDUP"),
      small<vo::DefaultHetp>("KOLM_HTPCAL"),
      small<vo::Corrugation>("XV_RTXVPP"),
      small<vo::TrayStage>("XV_TRAYPAR2"),
  };
}

}  // namespace

TEST(FloatModes, EveryEntryComputesInTheDefaultModesWhateverTheHosts) {
  for (const Case &c : cases()) {
    SCOPED_TRACE(c.what);
    const std::vector<std::uint64_t> nearest = c.call(nullptr).words;
    for (const HostModes &m : kHostModes) {
      SCOPED_TRACE(m.what);
      const Outcome got = c.call(&m);
      EXPECT_TRUE(got.modes_back) << "the host's modes handed back";
      ASSERT_EQ(got.words.size(), nearest.size());
      std::size_t differ = 0;
      for (std::size_t k = 0; k < got.words.size(); ++k) differ += got.words[k] != nearest[k];
      EXPECT_EQ(differ, 0U) << "words that differ from the default modes'";
    }
  }
}

// A history output that sets another rounding mode, at each line written in the
// middle of a call.
TEST(FloatModes, AHistoryOutputThatChangesTheRoundingModeChangesNoResult) {
  const auto run = [](bool upward_output) {
    kolm::testing::HistoryCapture capture;
    if (upward_output)
      KOLM_SetHistoryOutput([](std::int32_t, const char *, void *) { std::fesetround(FE_UPWARD); }, nullptr);
    std::int64_t diag = 0, ierr = 0;
    const std::int64_t unit = 6, level = 0;
    CREATE_DIAGOBJECT_F(&unit, &level, &diag, &ierr);
    TodRatingCells c = TodRatingCells::tray_section(kolm::detailed_tray::kTodSieve, 1, 5, true);
    c.VapMassFlowRate[2] = 1e-160;
    c.VapMassDensity[3] = 2.0 * c.LiqMassDensity[3];  // a stage line in the middle of the call
    c.ctl().DIAGOBJ = diag;
    c.tw.ldg = 3;
    std::fill_n(c.tw.at("VapMassFlowRate", c.stages), 15, 1.0);
    c.call_twin(3);
    const int after = std::fegetround();
    DELETE_DIAGOBJECT_F(&diag, &ierr);
    std::fesetround(FE_TONEAREST);
    EXPECT_EQ(after, FE_TONEAREST) << "the mode the host had at the call";
    return words(c);
  };
  EXPECT_EQ(run(true), run(false));
}

// The state read in place around host code (raised_flags, float_state) tells the flags
// std::fetestexcept tells, those an x87 operation raised included, and the modes float_modes reads,
// for each set of flags asked for.
TEST(FloatModes, TheStateReadInPlaceTellsWhatTheLibraryFunctionsTell) {
  constexpr int kWatched = FE_OVERFLOW | FE_INVALID | FE_DIVBYZERO;
  const auto raise_x87_division_by_zero = [] {
    volatile long double zero = 0.0L;
    volatile long double quotient = 1.0L / zero;
    (void)quotient;
  };
  struct Raise {
    const char *what;
    std::function<void()> run;
  };
  const Raise raises[] = {
      {"none", [] {}},
      {"overflow", [] { std::feraiseexcept(FE_OVERFLOW); }},
      {"invalid and inexact", [] { std::feraiseexcept(FE_INVALID | FE_INEXACT); }},
      {"x87 division by zero", raise_x87_division_by_zero},
      {"x87 division by zero and overflow",
       [&] {
         raise_x87_division_by_zero();
         std::feraiseexcept(FE_OVERFLOW);
       }},
  };
  for (const int rounding : {FE_TONEAREST, FE_UPWARD}) {
    for (const Raise &r : raises) {
      SCOPED_TRACE(testing::Message() << r.what << (rounding == FE_UPWARD ? ", rounding upward" : ""));
      std::feclearexcept(FE_ALL_EXCEPT);
      std::fesetround(rounding);
      r.run();
      for (const int asked : {kWatched, FE_DIVBYZERO, FE_OVERFLOW | FE_INVALID, FE_ALL_EXCEPT}) {
        const int told = std::fetestexcept(asked);
        const kp::FloatState state = kp::float_state();
        EXPECT_EQ(kp::raised_flags(asked), told) << "asked " << asked;
        EXPECT_EQ(state.raised(asked), told) << "asked " << asked;
        EXPECT_TRUE(state.modes() == kp::float_modes());
        EXPECT_EQ(state.modes() == kp::kDefaultModes, rounding == FE_TONEAREST);
      }
      std::fesetround(FE_TONEAREST);
      std::feclearexcept(FE_ALL_EXCEPT);
    }
  }
}
