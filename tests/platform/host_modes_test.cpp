// A host with hostile floating-point modes (upward rounding, flush to zero, single-precision x87,
// the exceptions of invalid operation, division by zero and overflow unmasked) finds its modes
// again after every call, nothing pending for its next x87 instruction, and its exception flags
// exactly as it had them, in MXCSR and in the x87 status word, whatever the call raised: also
// where the call is refused before any work (a null argument, 101 directions) and its line goes
// through a history output that clears the flags, where it runs a host routine that clears the
// flags and changes the modes, and where it overflows and then writes lines through such an
// output.
#include <gtest/gtest.h>

#include <array>
#include <cfenv>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "detailed_tray/tod_record.h"
#include "kolm/catalogue.h"
#include "kolm/engine_entries.h"
#include "kolm/messages.h"
#include "kolm/packing_correlations.h"
#include "kolm/packing_defaults.h"
#include "kolm/packing_engine.h"
#include "kolm/packing_models.h"
#include "kolm/platform.h"
#include "kolm/tray_flooding.h"
#include "kolm/tray_geometry.h"
#include "kolm/water.h"
#include "platform/float_modes.h"
#include "platform/host_call.h"
#include "support/history_capture.h"
#include "support/host_float_modes.h"
#include "support/tod_rating_cells.h"
#include "support/tray_entry_cells.h"

namespace {

namespace kp = kolm::platform;
using kolm::testing::in_hostile_host_modes;

int g_host_code_runs = 0;

// Host code that clears every flag (and, as a user routine, puts the default modes in place).
void clearing_output(std::int32_t, const char*, void*) {
  ++g_host_code_runs;
  std::feclearexcept(FE_ALL_EXCEPT);
}
#define KOLM_TEST_ARGS10 void*, void*, void*, void*, void*, void*, void*, void*, void*, void*
void clearing_routine(KOLM_TEST_ARGS10, KOLM_TEST_ARGS10, KOLM_TEST_ARGS10, KOLM_TEST_ARGS10, KOLM_TEST_ARGS10,
                      KOLM_TEST_ARGS10, KOLM_TEST_ARGS10, KOLM_TEST_ARGS10) {
  ++g_host_code_runs;
  std::feclearexcept(FE_ALL_EXCEPT);
  kp::set_float_modes(kp::kDefaultModes);
}
#undef KOLM_TEST_ARGS10

// Raises flags as a host may have them standing before a call: in MXCSR, where they never trap.
void raise_standing(int flags) {
#if KOLM_X86_FLOAT_MODES
  _mm_setcsr(_mm_getcsr() | static_cast<unsigned>(flags));
#else
  std::feraiseexcept(flags);
#endif
}

// Raises flags in the x87 status word without an operation (flags whose exceptions the host's
// control word masks: those left standing by the host's own x87 arithmetic).
void raise_x87_standing([[maybe_unused]] int flags) {
#if KOLM_X86_FLOAT_MODES
  std::array<std::uint16_t, 14> env{};  // the 28-byte x87 environment; word 2 the status word
  asm volatile("fnstenv %0" : "=m"(env));
  env[2] = static_cast<std::uint16_t>(env[2] | flags);
  asm volatile("fldenv %0" : : "m"(env) : "memory");
#endif
}

// The exception flags as they stand, read in place: MXCSR's and the x87 status word's (the same
// word on both elsewhere).
struct Flags {
  int sse = 0, x87 = 0;
  bool operator==(const Flags&) const = default;
};
Flags standing_flags() {
#if KOLM_X86_FLOAT_MODES
  const kp::FloatState s = kp::float_state();
  return {static_cast<int>(s.csr & FE_ALL_EXCEPT), s.x87_status & kp::kX87StatusFlags};
#else
  return {std::fetestexcept(FE_ALL_EXCEPT), 0};
#endif
}
std::ostream& operator<<(std::ostream& o, const Flags& f) { return o << "MXCSR " << f.sse << ", x87 " << f.x87; }

// One x87 load and store: it takes an x87 exception left pending.
void x87_load_store() {
#if KOLM_X86_FLOAT_MODES
  volatile double in = 1.0;
  double out = 0.0;
  asm volatile("fldl %1\n\tfstpl %0" : "=m"(out) : "m"(in) : "memory");
  (void)out;
#endif
}

// The cells every pointer argument of a refused call points to.
std::array<std::uint64_t, 4096>& zero_block() {
  static std::array<std::uint64_t, 4096> cells{};
  return cells;
}
constexpr std::size_t kNoNull = static_cast<std::size_t>(-1);
template <class A>
A argument(std::size_t i, std::size_t null_at, void* first) {
  if constexpr (std::is_pointer_v<A>) {
    if (i == null_at) return nullptr;
    return static_cast<A>(i == 0 && first != nullptr ? first : static_cast<void*>(zero_block().data()));
  } else {
    return A{};
  }
}
// Calls F with each pointer argument at the zero block and each by-value argument zero; the
// argument at null_at null, the first one `first` where given (a direction count).
template <class>
struct ZeroCall;
template <class R, class... A>
struct ZeroCall<R (*)(A...)> {
  template <auto F>
  static void call(std::size_t null_at, void* first) {
    [&]<std::size_t... I>(std::index_sequence<I...>) {
      (void)F(argument<A>(I, null_at, first)...);
    }(std::index_sequence_for<A...>{});
  }
};

// A call of the table: make() builds its inputs (in the default modes) and hands back the call.
struct Case {
  std::string what;
  std::function<std::function<void()>()> make;
};

// F called as ZeroCall calls it, the first argument at a word holding `first` where that is not 0.
template <auto F>
Case zero_call(std::string what, std::size_t null_at, std::int64_t first = 0) {
  return {std::move(what), [null_at, first] {
            return std::function<void()>([null_at, first] {
              std::int64_t word = first;
              ZeroCall<decltype(F)>::template call<F>(null_at, first != 0 ? &word : nullptr);
            });
          }};
}
#define NULL_CASE(F, ...) zero_call<&F>(#F ", a null argument", __VA_ARGS__)
#define TOO_MANY(F) zero_call<&F>(#F ", 101 directions", kNoNull, 101)

std::vector<Case> cases(std::int64_t diagnostic) {
  namespace dt = kolm::detailed_tray;
  using kolm::testing::TodRatingCells;
  using kolm::testing::TrayRatingCells;
  const auto routine = static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(&clearing_routine));
  return {
      NULL_CASE(TOD_TRAYRT, 0),
      NULL_CASE(KOLM_CALARE, 0),
      NULL_CASE(G_KOLM_CSBFLD, 2, 1),
      NULL_CASE(QVKOLM_getPackTypeByIndex, 1),
      NULL_CASE(QVKOLM_CHECK_FPTR, 1),
      NULL_CASE(KOLM_WATMDEN, 2),
      TOO_MANY(G_KOLM_CALARE),
      TOO_MANY(G_KOLM_CSBFLD),
      TOO_MANY(G_KOLM_HTPCAL),
      TOO_MANY(G_KOLM_RASCHFS),
      TOO_MANY(G_KOLM_RASCHG),
      TOO_MANY(G_KOLM_RASCHH2),
      TOO_MANY(G_KOLM_RASCHHA),
      TOO_MANY(G_KOLM_WATMDEN),
      TOO_MANY(G_KOLM_WATSIGL),
      TOO_MANY(G_KOLM_WATVISC),
      TOO_MANY(G_MONTZ_HOLDUP),
      TOO_MANY(G_QVKOLM_PACKSR),
      TOO_MANY(G_QVKOLM_TRAYRT),
      TOO_MANY(G_QVKOLM_TRAYSZ),
      TOO_MANY(G_TOD_TRAYRT),
      TOO_MANY(G_XV_PACKPAR2),
      TOO_MANY(G_XV_RTXVPP),
      TOO_MANY(G_XV_TRAYPAR2),
      zero_call<&QVKOLM_DOCALL>("QVKOLM_DOCALL, a routine that clears the flags and sets the default modes", kNoNull,
                                routine),
      // Calls that overflow and then write their lines.
      {"G_TOD_TRAYRT, vapour flow 1e-160, 3 directions",
       [diagnostic] {
         auto c = std::make_shared<TodRatingCells>(TodRatingCells::tray_section(dt::kTodSieve, 1, 5, true));
         c->VapMassFlowRate[2] = 1e-160;
         c->VapMassDensity[3] = 2.0 * c->LiqMassDensity[3];  // a stage line after the overflow
         c->ctl().DIAGOBJ = diagnostic;
         c->tw.ldg = 3;
         std::fill_n(c->tw.at("VapMassFlowRate", c->stages), 15, 1.0);
         return std::function<void()>([c] { c->call_twin(3); });
       }},
      {"QVKOLM_TRAYRT, EFFOV 1e-310",
       [diagnostic] {
         auto c = std::make_shared<TrayRatingCells>(TrayRatingCells::sieve_section(5));
         c->EFFOV[0] = 1e-310;
         c->ctl().DIAGOBJ = diagnostic;
         return std::function<void()>([c] { c->call(); });
       }},
  };
}

// The flags the host had standing before a call: none; in MXCSR some or every one; in the x87
// status word the underflow and inexact flags its control word masks.
struct Standing {
  int sse, x87;
};
constexpr Standing kStanding[] = {
    {0, 0}, {FE_INVALID | FE_DIVBYZERO, 0}, {FE_ALL_EXCEPT, FE_UNDERFLOW | FE_INEXACT}, {0, FE_INEXACT}};
// In the default modes, where every exception is masked, any flag may stand in the x87 unit too.
constexpr Standing kStandingInDefaults[] = {
    {0, 0}, {FE_INEXACT, 0}, {FE_ALL_EXCEPT, 0}, {0, FE_OVERFLOW | FE_INEXACT}, {FE_INEXACT, FE_ALL_EXCEPT}};

// The clearing history output installed, and a diagnostic object for the calls' lines.
class HostModes : public testing::Test {
 protected:
  HostModes() {
    const std::int64_t unit = 6, level = 0;
    std::int64_t ierr = 0;
    CREATE_DIAGOBJECT_F(&unit, &level, &diagnostic_, &ierr);
  }
  ~HostModes() override {
    std::int64_t ierr = 0;
    DELETE_DIAGOBJECT_F(&diagnostic_, &ierr);
  }
  std::vector<Case> cases() const { return ::cases(diagnostic_); }

 private:
  const kolm::testing::InstalledHistoryOutput output_{&clearing_output, nullptr};
  std::int64_t diagnostic_ = 0;
};
using HostModesDeathTest = HostModes;

}  // namespace

TEST_F(HostModes, EveryCallHandsTheHostItsModesAndFlagsAndLeavesNothingPending) {
  for (const Case& c : cases()) {
    for (const Standing standing : kStanding) {
      SCOPED_TRACE(testing::Message() << c.what << ", flags standing in MXCSR " << standing.sse << ", in x87 "
                                      << standing.x87);
      const Flags host{standing.sse, KOLM_X86_FLOAT_MODES ? standing.x87 : 0};
      // The hostile host has the harness's flags standing besides.
      const Flags hostile{host.sse | kolm::testing::kHostileSseFlags, host.x87 | kolm::testing::kHostileX87Flags};
      // In the default modes.
      const std::function<void()> reference = c.make();
      std::feclearexcept(FE_ALL_EXCEPT);
      raise_standing(standing.sse);
      raise_x87_standing(standing.x87);
      reference();
      const Flags in_defaults = standing_flags();
      std::feclearexcept(FE_ALL_EXCEPT);

      const std::function<void()> call = c.make();
      g_host_code_runs = 0;
      Flags in_hostile;
      const kolm::testing::HostModesOutcome got = in_hostile_host_modes([&] {
        raise_standing(standing.sse);
        raise_x87_standing(standing.x87);
        call();
        in_hostile = standing_flags();
      });
      EXPECT_GT(g_host_code_runs, 0) << "host code ran in the call";
      EXPECT_TRUE(got.modes_back);
      EXPECT_FALSE(got.pending);
      EXPECT_EQ(in_defaults, host) << "the flags after the call";
      EXPECT_EQ(in_hostile, hostile) << "the flags after the call";
    }
  }
}

TEST_F(HostModesDeathTest, TheHostsNextX87InstructionTakesNoTrap) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.what);
    const std::function<void()> call = c.make();
    EXPECT_EXIT(
        {
          in_hostile_host_modes([&] {
            raise_standing(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
            call();
            x87_load_store();
          });
          std::exit(0);
        },
        testing::ExitedWithCode(0), "");
  }
}

// A host in the default modes finds its flags after a call with an input missing as it had them:
// the example host's second run (the sieve section of examples/sieve_rating.c, stage 3 without a
// surface tension, its lines through an installed output) and a rating of another section with
// stage 2's surface tension missing, by the value-only and the derivative entry. The calls form
// what the missing value reads as not a number (the invalid-operation flag inside the call).
TEST(HostFlags, ACallWithAnInputMissingHandsBackTheHostsFlags) {
  using kolm::testing::TrayRatingCells;
  struct Row {
    const char* what;
    std::size_t stage;  // (from 0) without a surface tension
    double diameter;
    bool history;
    std::int64_t directions;  // 0: the value-only entry
  };
  const Row rows[] = {
      {"the example's second run", 2, 2.8, true, 0},
      {"QVKOLM_TRAYRT, SIGMA missing at stage 2", 1, 1.8, false, 0},
      {"G_QVKOLM_TRAYRT, SIGMA missing at stage 2, 3 directions", 1, 1.8, false, 3},
  };
  for (const Row& row : rows) {
    for (const Standing standing : kStandingInDefaults) {
      SCOPED_TRACE(testing::Message() << row.what << ", flags standing in MXCSR " << standing.sse << ", in x87 "
                                      << standing.x87);
      TrayRatingCells c = TrayRatingCells::sieve_section(5);
      c.DIAM[0] = row.diameter;
      c.SIGMA[row.stage] = 1e35;
      kolm::testing::HistoryCapture history;
      std::int64_t diagnostic = 0, ierr = 0;
      if (row.history) {
        const std::int64_t unit = 8, level = 4;
        CREATE_DIAGOBJECT_F(&unit, &level, &diagnostic, &ierr);
        c.ctl().DIAGOBJ = diagnostic;
      }
      if (row.directions > 0) {
        c.tw.ldg = row.directions;
        std::fill_n(c.tw.at("WL", c.stages), c.stages * static_cast<std::size_t>(row.directions), 1.0);
      }
      std::feclearexcept(FE_ALL_EXCEPT);
      raise_standing(standing.sse);
      raise_x87_standing(standing.x87);
      const Flags before = standing_flags();
      if (row.directions > 0) c.call_twin(row.directions);
      else c.call();
      const Flags after = standing_flags();
      std::feclearexcept(FE_ALL_EXCEPT);
      if (row.history) DELETE_DIAGOBJECT_F(&diagnostic, &ierr);
      EXPECT_EQ(after, before);
      EXPECT_EQ(c.FLOODA[row.stage], 1e35);
      EXPECT_LT(c.DPDRY[row.stage], 1e35);
      EXPECT_EQ(c.DPSEC[0], 1e35);
      EXPECT_EQ(history.lines().empty(), !row.history);
    }
  }
}

// The harness tells a host's modes handed back, an x87 exception left pending and the host's
// flags handed back, and counts a raised MXCSR flag as standing, not pending.
TEST(HostModesHarness, TellsModesChangedX87ExceptionsPendingAndFlagsChanged) {
#if KOLM_X86_FLOAT_MODES
  struct Row {
    const char* what;
    std::function<void()> call;
    bool modes_back, pending, flags_back;
  };
  const Row rows[] = {
      {"nothing", [] {}, true, false, true},
      {"the default modes put in place", [] { kp::set_float_modes(kp::kDefaultModes); }, false, false, true},
      {"MXCSR flags raised", [] { raise_standing(FE_INVALID | FE_OVERFLOW | FE_DIVBYZERO); }, true, false, false},
      {"an x87 overflow flag raised", [] { raise_x87_standing(FE_OVERFLOW); }, true, true, false},
      {"an x87 inexact flag raised", [] { raise_x87_standing(FE_INEXACT); }, true, false, true},
      {"an x87 invalid flag raised", [] { raise_x87_standing(FE_INVALID); }, true, true, false},
      {"the MXCSR flags cleared", [] { _mm_setcsr(_mm_getcsr() & ~static_cast<unsigned>(FE_ALL_EXCEPT)); }, true,
       false, false},
      {"the x87 flags cleared", [] { asm volatile("fnclex"); }, true, false, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const kolm::testing::HostModesOutcome got = in_hostile_host_modes(r.call);
    EXPECT_EQ(got.modes_back, r.modes_back);
    EXPECT_EQ(got.pending, r.pending);
    EXPECT_EQ(got.flags_back, r.flags_back);
    EXPECT_TRUE(kp::float_modes() == kp::kDefaultModes);
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
  }
#else
  GTEST_SKIP() << "x87 and MXCSR are x86-64's";
#endif
}
