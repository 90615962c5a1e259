// A host with hostile floating-point modes (upward rounding, flush to zero, single-precision x87,
// the exceptions of invalid operation, division by zero and overflow unmasked) finds its modes
// again after every call, nothing pending for its next x87 instruction, and the flags it had and
// the call raised standing: also where the call is refused before any work (a null argument, 101
// directions) and its line goes through a history output that clears the flags, where it runs a
// host routine that clears the flags and changes the modes, and where it overflows and then
// writes lines through such an output.
#include <gtest/gtest.h>

#include <array>
#include <cfenv>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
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

// The flags the host had standing before a call.
constexpr int kStanding[] = {0, FE_INVALID | FE_DIVBYZERO};

// The clearing history output installed, and a diagnostic object for the calls' lines.
class HostModes : public testing::Test {
 protected:
  HostModes() {
    KOLM_SetHistoryOutput(&clearing_output, nullptr);
    const std::int64_t unit = 6, level = 0;
    std::int64_t ierr = 0;
    CREATE_DIAGOBJECT_F(&unit, &level, &diagnostic_, &ierr);
  }
  ~HostModes() override {
    std::int64_t ierr = 0;
    DELETE_DIAGOBJECT_F(&diagnostic_, &ierr);
    KOLM_SetHistoryOutput(nullptr, nullptr);
  }
  std::vector<Case> cases() const { return ::cases(diagnostic_); }

 private:
  std::int64_t diagnostic_ = 0;
};
using HostModesDeathTest = HostModes;

}  // namespace

TEST_F(HostModes, EveryCallHandsTheHostItsModesAndLeavesNothingPending) {
  for (const Case& c : cases()) {
    for (const int standing : kStanding) {
      SCOPED_TRACE(testing::Message() << c.what << ", flags standing " << standing);
      // The flags the call leaves in the default modes: those it raises beside the standing ones.
      const std::function<void()> reference = c.make();
      std::feclearexcept(FE_ALL_EXCEPT);
      raise_standing(standing);
      reference();
      const int in_defaults = std::fetestexcept(kp::kNonFiniteFlags);
      std::feclearexcept(FE_ALL_EXCEPT);

      const std::function<void()> call = c.make();
      g_host_code_runs = 0;
      int in_hostile = 0;
      const kolm::testing::HostModesOutcome got = in_hostile_host_modes([&] {
        raise_standing(standing);
        call();
        in_hostile = kp::raised_flags(kp::kNonFiniteFlags);
      });
      EXPECT_GT(g_host_code_runs, 0) << "host code ran in the call";
      EXPECT_TRUE(got.modes_back);
      EXPECT_FALSE(got.pending);
      EXPECT_EQ(in_hostile, in_defaults) << "the flags standing after the call";
      EXPECT_EQ(in_hostile & standing, standing);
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

// The harness tells a host's modes handed back and an x87 exception left pending, and counts a
// raised MXCSR flag as standing, not pending.
TEST(HostModesHarness, TellsModesChangedAndX87ExceptionsPending) {
#if KOLM_X86_FLOAT_MODES
  const auto x87_overflow_flag = [] {
    std::array<std::uint16_t, 14> env{};  // the 28-byte x87 environment; word 2 the status word
    asm volatile("fnstenv %0" : "=m"(env));
    env[2] |= FE_OVERFLOW;
    asm volatile("fldenv %0" : : "m"(env) : "memory");
  };
  struct Row {
    const char* what;
    std::function<void()> call;
    bool modes_back, pending;
  };
  const Row rows[] = {
      {"nothing", [] {}, true, false},
      {"the default modes put in place", [] { kp::set_float_modes(kp::kDefaultModes); }, false, false},
      {"MXCSR flags raised", [] { raise_standing(FE_INVALID | FE_OVERFLOW | FE_DIVBYZERO); }, true, false},
      {"an x87 overflow flag raised", x87_overflow_flag, true, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const kolm::testing::HostModesOutcome got = in_hostile_host_modes(r.call);
    EXPECT_EQ(got.modes_back, r.modes_back);
    EXPECT_EQ(got.pending, r.pending);
    EXPECT_TRUE(kp::float_modes() == kp::kDefaultModes);
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
  }
#else
  GTEST_SKIP() << "x87 and MXCSR are x86-64's";
#endif
}
