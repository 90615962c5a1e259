// Recording driver stand-ins: the shared record and the output values.
#include "support/driver_stubs/recorder_impl.h"

#include <array>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <utility>

namespace kolm::testing::driver_stubs {

namespace {

struct StubState {
  CallRecord record;
  double base = 0.0;
  bool throw_next = false;
};

// The enumerator's value is the index, so the array needs one slot for each Driver: PackedSection
// is 2, the last of three. Nothing locks the slots, so calls from several threads must not
// overlap.
StubState& state(Driver driver) {
  static std::array<StubState, 3> states;
  return states[static_cast<std::size_t>(driver)];
}

}  // namespace

// The reference is to the live record, so a later call or reset changes what it shows; copy it to
// compare two calls.
const CallRecord& last_call(Driver driver) { return state(driver).record; }

// Replacing the whole state also disarms a throw that was armed but not yet used.
void reset(Driver driver) { state(driver) = StubState{}; }

namespace {
void reset_all() {
  // The drivers are listed by hand, so a new enumerator must be added here or its record outlives
  // the guard.
  for (Driver d : {Driver::TrayRating, Driver::TraySizing, Driver::PackedSection}) reset(d);
}
}  // namespace

FreshRecording::FreshRecording() { reset_all(); }
FreshRecording::~FreshRecording() { reset_all(); }

void set_output_base(Driver driver, double base) { state(driver).base = base; }

void throw_on_next_call(Driver driver) { state(driver).throw_next = true; }

double output_value(Driver driver, int position, std::size_t element) {
  // With base 0, element 5 of argument 54 is 54005. Element 1000 of argument 2 would equal element
  // 0 of argument 3, so values are distinct only below 1000 elements.
  return state(driver).base + 1000.0 * position + static_cast<double>(element);
}

// The stage count is read through the pointer, which must not be null; a count of 0 or less gives
// 0 elements for per-stage arguments.
Recorder::Recorder(Driver driver, int positions, const std::int64_t* stages)
    : driver_(driver), stages_(*stages > 0 ? static_cast<std::size_t>(*stages) : 0) {
  // The exchange clears the flag before throwing, so only one call fails and the previous record
  // stays as it was.
  if (std::exchange(state(driver).throw_next, false)) throw std::runtime_error("driver stand-in told to fail");
  CallRecord& r = state(driver).record;
  ++r.calls;
  // The extra slot lets 1-based positions index directly, and fresh entries drop the values of the
  // previous call.
  r.args.assign(static_cast<std::size_t>(positions) + 1, ArgumentSeen{});
}

ArgumentSeen& Recorder::arg(int position) { return state(driver_).record.args.at(static_cast<std::size_t>(position)); }

// A recorded value written into an integer cell: its integer part where that fits, else the
// lowest integer (what x86-64's conversion gives for a value beyond the range or not a number,
// here without the undefined conversion).
namespace {
std::int64_t integer_cell(double x) {
  constexpr double kBound = 9223372036854775808.0;  // 2^63
  // Both bounds are strict; -2^63 itself takes the fallback, which is the same integer.
  return x > -kBound && x < kBound ? static_cast<std::int64_t>(x) : std::numeric_limits<std::int64_t>::min();
}
}  // namespace

void Recorder::see(int position, const std::int64_t* cell, std::size_t elements, bool reads) {
  ArgumentSeen& a = arg(position);
  a.address = cell;
  if (reads) a.ints.assign(cell, cell + elements);
}

void Recorder::see(int position, const double* cell, std::size_t elements, bool reads) {
  ArgumentSeen& a = arg(position);
  a.address = cell;
  if (reads) a.reals.assign(cell, cell + elements);
}

void Recorder::see(int position, const KOLM_ENGCTL* ctl, std::size_t, bool) {
  ArgumentSeen& a = arg(position);
  a.address = ctl;
  // The order is the contract: a word's index here is its element number, DEFUSED being 5 and
  // PKRESET 6.
  a.ints = {ctl->NH,       ctl->ITERNO,    ctl->OBJLEVEL,  ctl->UNUSED3,   ctl->STICHFLAG, ctl->DEFUSED,
            ctl->PKRESET,  ctl->PKUSRFN,   ctl->PKUSRNI,   ctl->PKUSRNR,   ctl->PKUSRIOFF, ctl->PKUSRROFF,
            ctl->TRUSRFN,  ctl->TRUSRNI,   ctl->TRUSRNR,   ctl->TRUSRIOFF, ctl->TRUSRROFF, ctl->CALLMODE,
            ctl->DIAGOBJ,  ctl->RESOBJ,    ctl->UNUSED20,  ctl->SZDPFLAG,  ctl->DIAGLVL,   ctl->NUTTOPT,
            ctl->CHARTCODE, ctl->FLXWARN,  ctl->STATHEAD,  ctl->GPDCOPT};
}

void Recorder::see(int position, const void* cell, std::size_t, bool) { arg(position).address = cell; }

void Recorder::write(int position, std::int64_t* cell, std::size_t elements) {
  if (skipped_.at(static_cast<std::size_t>(position))) return;
  for (std::size_t e = 0; e < elements; ++e) cell[e] = integer_cell(value(position, e));
}

void Recorder::write(int position, double* cell, std::size_t elements) {
  if (skipped_.at(static_cast<std::size_t>(position))) return;
  for (std::size_t e = 0; e < elements; ++e) cell[e] = value(position, e);
}

}  // namespace kolm::testing::driver_stubs
