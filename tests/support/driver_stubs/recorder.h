// Recording stand-ins for the engine drivers TRAYRTDRV and TRAYSZDRV, and the machinery of the
// tests' recording packed-section driver (tests/frame/packed_section_recorder.h).
//
// Each stand-in records what it received (the address of every argument and the values of every
// argument it reads) and then writes a distinct value into every cell of every output and in-out
// argument: element e (0-based) of argument a receives output_value(driver, a, e). Inputs are
// never written. Cells marked with 0 elements in the argument tables (user work arrays, unused
// cells) are recorded by address only. TRAYRTDRV writes arguments 98 to 100 only when CALLMODE is
// not 1; PACKSR also writes the ENGCTL words DEFUSED and PKRESET (elements 5 and 6 of argument
// 54). Tests read the record through last_call and choose the written values through
// set_output_base.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kolm::testing::driver_stubs {

enum class Driver { TrayRating, TraySizing, PackedSection };

struct ArgumentSeen {
  const void* address = nullptr;   // the cell the driver received
  std::vector<double> reals;       // values of a real argument on entry
  std::vector<std::int64_t> ints;  // values of an integer argument (or the 28 ENGCTL words) on entry
};

struct CallRecord {
  int calls = 0;                    // calls since the last reset
  std::vector<ArgumentSeen> args;   // of the last call; index = argument position (1-based)
};

const CallRecord& last_call(Driver driver);
// Forgets the calls and restores the output base 0.
void reset(Driver driver);
// Output values become base + 1000 x position + element.
void set_output_base(Driver driver, double base);
double output_value(Driver driver, int position, std::size_t element);
// The next call of the driver throws std::runtime_error before it records anything (a driver that
// fails unexpectedly, for the tests of the boundary guard).
void throw_on_next_call(Driver driver);

// Forgets the calls and output bases of all three stand-ins when it is made and again when it
// goes: a test that holds one neither sees nor leaves another test's record or output base.
class FreshRecording {
 public:
  FreshRecording();
  ~FreshRecording();
  FreshRecording(const FreshRecording&) = delete;
  FreshRecording& operator=(const FreshRecording&) = delete;
};

}  // namespace kolm::testing::driver_stubs
