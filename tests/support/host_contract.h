// The host contract, checked over every exported entry that reads or writes a real number.
//
// A row of the sweep is one exported entry (with its derivative entry, where it has one) and an
// ordinary call of it: a fixture that makes the call's cells afresh, names each real input word the
// host hands in, runs the call, and lists every word the call may write. The sweep sets each real
// input word in turn to the values a host may hand over and holds what the call writes to the
// contract:
//
//   C1  -0 gives bit for bit what +0 gives (every word written, and the history lines);
//   C2  1e36, the next double above 1e35, 1e300 and +inf give bit for bit what 1e35 gives;
//   C3  at any input, no value written lies beyond 1e30 in magnitude but the marker itself (the
//       host's NaN or -inf handed back in the input's own word aside); where an input is missing,
//       or the call left a result missing that the ordinary call gave, no derivative either;
//   C4  no word written is infinite or not a number; a derivative entry's value is its value-only
//       entry's, or the marker with zero derivatives;
//   C5  a quantity that cannot be negative (a length, height, backup, area, volume, diameter,
//       holdup, the magnitude of a velocity and their ratios to limits) is not;
//   C6  a result left missing that the ordinary call gave has a history line of its own that names
//       its stage, a range of stages that holds it (" STAGES 1 TO 5"), or none (a line of the whole
//       call): a line of stage 1 does not explain stage 2's words. It holds at every entry, the
//       correlations, defaults, geometry and stage parameters and their twins among them, whose
//       lines go to the refusal unit; at the marker of the input set (1e35 or more, an integer's
//       99999999: the host's own missing value) only where the call has a diagnostic object, whose
//       lines name a missing input too (a call without one names a refused input, not a missing
//       one); and not at all where the row says through what else its call tells what it leaves
//       missing (Row::told_elsewhere);
//   C8  nothing more missing than formed: a result that is a number at the ordinary call and bit
//       for bit the same with an input at 0.8 and at 1.25 times its value is not formed from that
//       input there, and is not the marker with the input at 1e35, unless the row lists the pair
//       with its reason (a comparison that picks another branch at the marker, a max or min that
//       bounds the input, a stage or call that is not rated without it);
//   C9  nothing formed from a missing input but what a reason explains: a word that moves with an
//       input (it differs at 0.8 or at 1.25 times the input's value from the ordinary call) or is
//       another number at the input's marker than at the ordinary call, and is an ordinary number
//       at the marker (a real below 1e35, an integer other than 99999999), is listed by the row
//       with its reason: a default the entry gives the missing input (verified: the word is the
//       same at the marker as at the default's value), a branch the marker picks after which the
//       word reads the input no more (verified: the word is the same at the marker as at a value
//       in that branch and at one further into it, which for a quantity that falls as the input
//       rises is a small value), or a guard or skip the entry names (listed);
//   C10 a refused input is no value, exactly as a missing one: every real and integer input the
//       class table of the exported entries gives a row (channel/entry_classes.h) is set in turn to
//       -1, -1e-300, -inf and not a number, to 0 where its row refuses 0, to 5e32 and -5e32 where
//       the entry hands it back (an input in and out of any entry), and, for a code whose row
//       says what selects something, to -0.5, -7, -50 and -150 (an integer to -1, and to a code's
//       values that select nothing): at each value the row's class refuses
//       (channel::refuses), every word the call writes, in and out words, the input's own among
//       them, and the derivative entry's derivatives, is bit for bit what the call writes with the
//       input at its marker (1e35, 99999999), and the lines are the marker's, "OUT OF RANGE" read
//       as "MISSING" for the input; where the marker's lines name the input nowhere, one line may
//       name it OUT OF RANGE (the entry's intake's line, or a section entry's own line of an input
//       whose missing value takes a default), and nothing else may differ. A word of a record has
//       its word's row (the detailed tray's records, the layout services' records, the chart's
//       and the diagram's). An input without a row (a section object's field, which keeps its
//       field table's range rule; a word of the host's work array that the one-tray user rating
//       hands its routine, whose words are the routine's own: Input::unclassed) is held to it
//       where a call at -1, at the host's NaN or at 0 writes a line "... OUT OF RANGE" naming it;
//   C11 a call answers for the cells it writes, and only those: with every result cell (every
//       element of a result argument, a per-stage one's stages outside the section among them,
//       the cells of an argument in and out beyond those the call may write, and its derivative
//       columns in a derivative entry's call) filled before the call with 0,
//       7, NaN, -inf, 1e36 or -1e35, the cells that differ between the fills 0 and 7 (those the
//       call does not write) come back as the host gave them under every fill, and every other
//       word and every history line is as with the fill 0 (untouched_cells).
//
// Besides one word at a time, every per-stage input of a section entry is set at once over the
// section's stages (to -0, +0, -1, 1e-300 and 1e35: C1, C3 to C6; C10 at those its class
// refuses). And the derivative entry of a section entry is held to its value-only entry (C4) at
// extreme traffic: every per-stage flow scaled by 1e-300 to 1e-9 and by 1e20 to 1e30 (one array at
// a time and all at once), a density at 1e-9 and 3e-16 at every stage, a pressure-drop
// specification at 1e-9 (twin_at_extreme_traffic).
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "channel/entry_classes.h"
#include "support/process_state.h"

namespace kolm::testing::contract {

inline constexpr double kMarker = 1e35;
inline constexpr std::int64_t kIntegerMarker = 99999999;  // an integer word without a value
// Plain numbers a host may hand in at the edges of what a double holds: at and above 1e30, where a
// result formed from them passes 1e30 or the marker, and the least there is.
inline constexpr double kBeyondPlainValues[] = {1e30, 1e32, 1e34, 9.99e34, 1e-300};

// One word a call writes: a value (with its derivatives in a derivative entry), an integer (its
// bits, compared only), or a code a routine documents beyond the marker.
struct Word {
  std::string name;             // "read back", or empty where block names it
  const char* block = nullptr;  // the array it is element `index` of (index -1: the block is a scalar)
  int index = -1;
  double value = 0.0;
  std::vector<double> derivs;   // one per direction of a derivative entry's call
  bool integer = false;         // compared as bits only
  bool nonnegative = false;     // C5
  bool code = false;            // a documented code value (C3 does not apply)
  int stage = 0;                // column stage of a per-stage result; 0: the section or none
  int input = -1;               // the real input word this in-and-out word hands back (-1: none)
  bool echo = false;            // it repeats inputs into a record (no result: C6 does not apply)
  bool count = false;           // a count held in a real: 99999999 is none (C9)
  bool shape = false;           // a point of a diagram's curves and lines: a curve ends where its sweep
                                // ends (no result of its own: C6 holds the diagram whole)
  bool hosts = false;           // a cell the row gives the host, beyond those the call may write (C11:
                                // it comes back as given, under every fill)
  std::string label() const {
    if (block == nullptr) return name;
    return index < 0 ? std::string(block) : std::string(block) + "[" + std::to_string(index) + "]";
  }
};

// An input word of a call: its name and where the fixture keeps it (a real's cell, or an
// integer's), and the row of the class table its entry takes it by.
struct Input {
  std::string name;
  double* cell = nullptr;           // a real input's cell (null: an integer input)
  bool positive_scale = true;       // scaled by the random designs (a code held in a real is not)
  const channel::InputRow* row = nullptr;  // its row of the class table (null: none, see unclassed)
  std::string named_as = {};        // a name a line gives it besides its row's (a record word's own)
  std::int64_t* integer = nullptr;  // an integer input's cell (integer_inputs)
  std::int32_t* integer32 = nullptr;  // or its cell of 32 bits (the operating diagram's integer record)
  std::string_view unclassed = {};  // why an entry's input has no row (a word of the host's work array)
};

// A group of a section's traffic cells that the extreme-traffic net moves together: a per-stage
// flow (mass or volumetric), a density, or a pressure-drop specification.
struct TrafficCells {
  enum Kind { Flow, Density, Specification };
  std::string name;
  Kind kind;
  std::vector<double*> cells;
};

// A per-stage input over the section's stages: its name (the block of the words it hands back,
// where it is in and out), every cell of it, and its row of the class table (none: C10 does not
// hold it set whole).
struct StageArray {
  std::string name;
  std::vector<double*> cells;
  const channel::InputRow* row = nullptr;
};

// One call of an entry, its cells owned by the object.
class Call {
 public:
  virtual ~Call() = default;
  // The real input words, in a fixed order (the sweep sets one of them before run()).
  virtual std::vector<Input> inputs() = 0;
  // The cell of real input word `at` (of inputs()).
  virtual double* input_cell(int at) { return inputs()[static_cast<std::size_t>(at)].cell; }
  // Runs the value-only entry (directions < 0) or the derivative entry with that many directions.
  virtual void run(int directions) = 0;
  // Every word the call may write, in a fixed order (the same for the value-only and the derivative
  // entry: values first, their derivatives in Word::derivs).
  virtual std::vector<Word> words() = 0;
  // The per-stage inputs, each over the section's stages (none for a call without).
  virtual std::vector<StageArray> stage_arrays() { return {}; }
  // The integer input words, in a fixed order (C10 sets one of them before run()).
  virtual std::vector<Input> integer_inputs() { return {}; }
  // The section's traffic, for the extreme-traffic net (none for a call without).
  virtual std::vector<TrafficCells> traffic() { return {}; }
  // Fills every result cell (C11: every element of each argument the call only writes, and its
  // derivative array for a derivative entry's call of that many directions; an integer's with n)
  // with x before run(); false where the row has none.
  virtual bool fill_results(double x, std::int64_t n, int directions) {
    (void)x, (void)n, (void)directions;
    return false;
  }
  // Every word the call may write, as words() gives them, with the cells of a per-stage result
  // outside the section besides (C11).
  virtual std::vector<Word> every_result_cell() { return words(); }
  // Runs the entry (as run) with a pointer it needs null, so that it refuses the call; false where
  // the row makes no such call.
  virtual bool run_refused(int directions) {
    (void)directions;
    return false;
  }
  // Seeds every direction of real input word `at`'s derivative column with x in the derivative
  // entry's next run (in place of its unit seed); false where the word has no derivative column.
  virtual bool seed_with(int at, double x) {
    (void)at, (void)x;
    return false;
  }

 private:
  // What a call may change for the process (a chart update puts its revision in force) is put
  // back when the call's object ends: every call of the sweep starts from the binary's state.
  const ProcessStateGuard process_state_;
};

// A result the row lets C8 find missing at an input's marker, with the reason. input: an input's
// name, or a prefix ending in '*' ("QLIQ[*" every stage's cell); word: a word's label, the name
// of its block (every element), or a prefix ending in '*'.
struct MissingAtMarker {
  std::string input;
  std::string word;
  std::string reason;
};

// A number the row lets C9 find at an input's marker in a word formed from the input, with the
// reason (patterns as for MissingAtMarker).
struct NumberAtMarker {
  enum Kind {
    Default,  // the entry gives the missing input a default: the word is the word at `value`
    Branch,   // the marker picks a branch after which the word no longer reads the input: the word
              // is the word at `value` (in that branch) and at a point further into it: twice a
              // value above the input's ordinary one, half one below it (a branch of small values,
              // where what the marker compares falls as the input rises)
    Guard,    // a guard or an explicit skip of the entry passes over the input's value: listed
    NoCode,   // a code that qualifies a result formed from the input is not given: the word is 0
  };
  Kind kind;
  std::string input;
  std::string word;
  double value = 0.0;
  std::string reason;
  // A default the call works out and hands back: `value` is the word of this label at the marker
  // (kItself: the input's own in-and-out word), not a constant.
  std::string handed_back = {};
};
inline const std::string kItself = "(itself)";

struct Row {
  std::string name;  // the value-only entry
  std::string twin;  // its derivative entry, or empty
  std::string what;  // the fixture, for messages
  std::function<std::unique_ptr<Call>()> make;
  bool diagnostic = false;  // the call has a diagnostic object: its lines name a missing input too (C6)
  // Input words the sweep skips (names), each with its reason stated where the row is made.
  std::vector<std::string> skip = {};
  std::size_t stride = 1;  // sample every stride-th input word (rows of very many words),
  std::size_t offset = 0;  // from this one
  std::vector<std::string> also = {};  // other exported names the call reaches (a hand-out, getters)
  std::vector<MissingAtMarker> missing_at_marker = {};  // C8's exceptions
  bool every_word = false;  // swept word by word whatever the sample of its family (a case of its own)
  std::vector<std::string> always = {};  // input words swept whatever the sample (names)
  std::size_t array_stride = 1;  // every array_stride-th per-stage array set whole (from offset)
  std::vector<NumberAtMarker> number_at_marker = {};  // C9's reasons
  // Words that repeat an input into a record (input, word; patterns as for MissingAtMarker): at a
  // value beyond 1e30 the input as taken, no result (beyond_plain).
  std::vector<std::pair<std::string, std::string>> repeats = {};
  // Where the call tells what it leaves missing through something other than history lines (a
  // section object's results list and a setter's answer, a chart's status record), why: C6 does
  // not hold it (empty: it does).
  std::string told_elsewhere = {};
  // Why a sizing's diameter falls on as the liquid vanishes (a capacity fit that grows without
  // bound there), where it does: the vanishing-flows net then holds it to be no larger than at
  // 1e-12 times the liquid, rather than within 2 % of that.
  std::string falls_with_liquid = {};
};

// Whether a name matches a pattern of MissingAtMarker (the name, or a prefix ending in '*').
bool matches(const std::string& pattern, const std::string& name);
// Whether two words hold the same bits, value and derivatives.
bool same_word(const Word& a, const Word& b);

// The row with C8's exceptions added: every input of `inputs` with every word of `words`, for one
// reason.
inline Row excepting(Row row, const std::vector<std::string>& inputs, const std::vector<std::string>& words,
                     const std::string& reason) {
  for (const std::string& in : inputs)
    for (const std::string& w : words) row.missing_at_marker.push_back({in, w, reason});
  return row;
}

// The row with C9's reasons added: every input of `inputs` with every word of `words`, of one kind
// (value: the default's value, or the large value of the marker's branch; none for a guard).
inline Row explaining(Row row, NumberAtMarker::Kind kind, const std::vector<std::string>& inputs,
                      const std::vector<std::string>& words, double value, const std::string& reason) {
  for (const std::string& in : inputs)
    for (const std::string& w : words) row.number_at_marker.push_back({kind, in, w, value, reason});
  return row;
}
inline Row defaulting(Row row, const std::vector<std::string>& inputs, const std::vector<std::string>& words,
                      double value, const std::string& reason) {
  return explaining(std::move(row), NumberAtMarker::Default, inputs, words, value, reason);
}
// A default the call hands back in word `from` (kItself: in the input's own word) at the marker.
inline Row defaulting_as_handed_back(Row row, const std::vector<std::string>& inputs,
                                     const std::vector<std::string>& words, const std::string& from,
                                     const std::string& reason) {
  for (const std::string& in : inputs)
    for (const std::string& w : words) row.number_at_marker.push_back({NumberAtMarker::Default, in, w, 0.0, reason, from});
  return row;
}
inline Row branching(Row row, const std::vector<std::string>& inputs, const std::vector<std::string>& words,
                     double in_branch, const std::string& reason) {
  return explaining(std::move(row), NumberAtMarker::Branch, inputs, words, in_branch, reason);
}
inline Row guarded(Row row, const std::vector<std::string>& inputs, const std::vector<std::string>& words,
                   const std::string& reason) {
  return explaining(std::move(row), NumberAtMarker::Guard, inputs, words, 0.0, reason);
}
inline Row uncoded(Row row, const std::vector<std::string>& inputs, const std::vector<std::string>& words,
                   const std::string& reason) {
  return explaining(std::move(row), NumberAtMarker::NoCode, inputs, words, 0.0, reason);
}

// The families of rows (one file each in tests/frame/).
std::vector<Row> engine_rows();       // the section entries and their derivative entries
std::vector<Row> tray_grid_rows();    // the tray section entries at every tray type and pass count
// Ratings whose floods the Glitsch capacity factor forms on trays the fixtures do not rate so: a
// sieve tray by the Glitsch method, and trays of a code outside 1 to 5 (rated as bubble caps) by
// methods 4, 8 and 12; and such a tray by SDO72, and a Flexitray by flooding method 1 (a code
// outside its rows, whose line must not stand in for another cause's).
std::vector<Row> glitsch_flood_rows();
std::vector<Row> correlation_rows();  // correlations, defaults, properties and their twins
std::vector<Row> layout_rows();       // the tray layout services
std::vector<Row> diagram_rows();      // the operating diagrams and performance charts
std::vector<Row> object_rows();       // the section objects' C interface
std::vector<std::string> object_names();  // the getters and section calls the object rows reach

// Every exported name the rows cover (value-only and derivative entries, accessors).
std::vector<std::string> covered_names();

// What one call left: its words and history lines.
struct Outcome {
  std::vector<Word> words;
  std::vector<std::string> lines;
};

// Runs a fresh call of the row with input word `at` set to `value` (none: at = -1).
Outcome run(const Row& row, int directions, int at = -1, double value = 0.0);

// The findings of the sweep over one row: one text per breach of the contract.
struct Findings {
  std::vector<std::string> breaches;
  std::size_t calls = 0;
  std::map<std::string, std::size_t> unclassed;  // inputs without a row of the class table, by the reason
  void add(std::string s) { breaches.push_back(std::move(s)); }
};

// The values each input word takes in turn.
struct Probe {
  const char* what;
  double value;
  bool finite;
};
std::vector<Probe> probes(double ordinary);

// Checks one row over every input word and probe (C1-C6, C8-C10), every integer input at the values
// its class refuses (C10, and C3 to C6 on those calls), and over every per-stage array set whole;
// directions: the derivative entry's direction counts (1 and several), none for a row without one.
void sweep(const Row& row, Findings& f, const std::vector<int>& directions = {1, 3});

// C3 to C6 at the plain numbers of kBeyondPlainValues in every input word (sampled as sweep samples
// them), each call of the value-only entry and of the derivative entry at 1 and 3 directions: no
// value beyond 1e30 in magnitude but the marker (the input's own in-and-out word, or a word the row
// lists as repeating it, holding the value handed in bit for bit is the input as taken, no
// result), no integer beyond 99999999, nothing infinite or not a number, nothing below zero that
// cannot be, and every result left missing that the ordinary call gives named by a new line of the
// call (C6: the layout services and the operating diagram write theirs for the refusal unit).
void beyond_plain(const Row& row, Findings& f);

// C4 at extreme traffic, on a row with a derivative entry and traffic (Call::traffic): each flow
// group scaled by 1e-300, 1e-100, 1e-30 and 1e-9, and by 1e20, 1e25 and 1e30 (every flow at once
// too), each density group at 1e-9 and 3e-16, each pressure-drop specification at 1e-9: the
// derivative entry (1 and 3 directions) writes what its value-only entry writes, bit for bit (or
// the marker with zero derivatives), nothing infinite or not a number.
void twin_at_extreme_traffic(const Row& row, Findings& f);

// Results at vanishing flows, on a section entry's row: every stage's liquid flows, its vapour
// flows, and the design factor on both (OVDES, OverDesignFactor, the detailed rating's load factor),
// each times 1e-14, 1e-20, 1e-30, 1e-100 and 1e-300 (the flow parameter a host hands in moving with
// them), against the call at 1e-12: a rating's drops, liquid heads and backups are those within
// 2 % wherever 1e-12 gives them a number (the marker there is a breach); a sizing's diameters are
// those within 2 % at vanishing liquid (no larger, where the row says why they fall on:
// Row::falls_with_liquid), or missing with a line of their stage (C6), and no larger at vanishing
// vapour or design factor (findings "VF"); the packed section's largest
// capacity factor CSMAX, at 1e-12 too, is no larger than the ordinary call's at vanishing vapour
// ("VF"); the derivative entry at one direction writes the value-only entry's values
// (C4), and every call, at 1e-12 too, holds C3 to C6 against the ordinary call.
void vanishing_flows(const Row& row, Findings& f);

// Floods at a vanishing tray spacing, on a section entry's row with a spacing (TSPACE,
// TraySpacing): the spacing times 1e-100, 1e-200 and 1e-300, and at 1e-300 m, each call held to C3
// to C6 against the ordinary call; every flood the ordinary call gives a number above 0 (a stage's,
// pass by pass, and the section's largest) a number above 0 or the marker, whose line C6 asks for,
// never 0 or -0, and the section's largest no smaller than any stage's, but by the 0.001
// percentage points a later pass must exceed it by (findings "VS"); the
// derivative entry at one direction holds C3 to C6, writes the value-only entry's values (C4) and
// its floods bit for bit.
void vanishing_spacing(const Row& row, Findings& f);

// C11 on a row's ordinary call, value-only and derivative entry (directions), where the row fills
// its result cells (Call::fill_results).
void untouched_cells(const Row& row, Findings& f, const std::vector<int>& directions = {1, 3});

// Codes outside their rows: every integer input of the row (Call::integer_inputs) whose class is a
// code, but those that place the call in the host's arrays (the stages of the section and of the
// column, positions in an exchange array, the lengths and words of the host's work array: the
// caller's obligation), set in turn to 0, -1, -2, one past its last row (where its row's rule says
// what selects something, or the test knows the code's rows), 99 and 12345, the value-only entry
// and the derivative entry at one direction: a result the ordinary call gives that the call leaves
// missing (a real word exactly 1e35, an integer or a count held in a real 99999999; a point of a
// diagram's curves and codes aside, which the diagram's word "drawn" answers for; a word handing
// back an input) has a line of the call, not among the ordinary call's, that names the input (its
// names as line_names gives them, a record word's as its service's lines name it; findings "CC"),
// unless the code's values outside its rows have a meaning of their own that leaves it missing
// (the test lists each such code with that meaning: a diagram switch that asks for no diagram, a
// packing code without a catalogue row, a chart's count beyond its limits). The values outside the
// rows are those beside each run of them (0 or -1 below, one past the last, the tray types 6 and 9
// between 1 to 5 and 10) and a few further ones.
void codes_outside_rows(const Row& row, Findings& f);
// More rows for it: a Ballast tray rated with the tray engine's drop (integer word 32 at 1), whose
// catalogue codes select its constants, through the detailed section entries and the operating
// diagram; a deck of type 10 rated by its own correlations (integer word 30 at 1) through the
// detailed section entries.
std::vector<Row> engine_code_rows();
std::vector<Row> diagram_code_rows();
// The values codes_outside_rows sets integer input `in` of row `row` to.
std::vector<std::int64_t> codes_past_rows(const Row& row, const Input& in);

// Codes at their rows: every integer input of the row that codes_outside_rows sets (of its sample:
// every stride-th from its offset), but those that
// lay the tray out (its type, passes, layout mode, downcomers: another of their rows is a tray of
// another build, which the rows of every tray type and pass count hold), set in turn to each of its
// rows and the values beside them (where the test knows the code's rows: from 0 to one past its
// last row; else the two values beside its ordinary one), the value-only entry and the derivative
// entry at one direction: each call holds C3 to C6 against the ordinary call (a word handing back
// an input aside: a code may complete inputs from its rows) and the derivative entry writes the
// value-only entry's values (C4).
void codes_at_rows(const Row& row, Findings& f);

// Non-finite derivative seeds: on a row with a derivative entry, each real input word that has a
// derivative column (Call::seed_with; the sweep's sample of them) seeded with not a number, +inf
// and -inf, the derivative entry at one direction: the call writes the value-only entry's ordinary
// values, or the marker with zero derivatives (C4), nothing infinite or not a number (but the
// host's seed in the input's own word, an input in and out handed back as given), and a result so
// left missing has a new line (C6: " KOLM_CALARE: AREA DERIVATIVE NOT FINITE").
void twin_at_seeds(const Row& row, Findings& f);

// Results at heavy flows, on a tray section rating's row: every stage's liquid flows, and its
// vapour flows, each times 1e2, 1e3, 1e4 and 1e10 (the flow parameter a host hands in moving with
// them), each call held to C3 to C6 against the ordinary call; and no word a number formed from the
// point a search without a root hands back, the end of its bracket or an iterate (findings "RF"):
// the call made again with numeric::rootless_probe set, which moves that point, writes every real
// word bit for bit as before. The derivative entry at one direction is held to C3 to C6 and writes
// the value-only entry's values (C4).
void heavy_flows(const Row& row, Findings& f);

// Random designs: `count` variants of the row's fixture, each real input above 0 and below the
// marker scaled by exp(0.9 N(0, 1)) (fixed seed), checked for C4 and C5 (twin at 3 directions).
void random_designs(const Row& row, Findings& f, int count, std::uint64_t seed);

// C7: the row's ordinary calls, and its refused calls (a derivative entry's 101 directions, a
// null pointer the call needs), under a hostile host's floating-point modes and flags standing,
// with a history output that clears the flags and sets its own rounding: the host's modes and
// exactly its flags come back (MXCSR's and the x87 status word's), nothing is left pending, every
// word is what the default modes give, a refused call writes its line, and the history output runs
// in the library's default modes on every line (kolm/platform.h).
void host_modes(const Row& row, Findings& f);

// C7 at the intake: each real input word of the row (the sweep's sample of them) in turn at the
// least subnormal number 4.94e-324, at 1e-310 and at not a number, the value-only entry and the
// derivative entry at one direction, in a host's default modes with every flag cleared and under
// flush to zero with denormals read as zero: every word and line under the flushing modes is what
// the default modes give, and after each call the host finds MXCSR and the x87 control and status
// words exactly as it had them (no flag the call raised while it took its inputs in or computed).
void host_modes_at_intake(const Row& row, Findings& f);

// Whether the sweep takes input word k of the row, named `name`: one of its sample (every
// stride-th word from its offset) or of the words it always takes, and not one it skips.
bool swept(const Row& row, std::size_t k, const std::string& name);

// The rows of the class table of an exported entry (a derivative entry's: its value-only
// entry's); a name the table lacks throws.
std::span<const channel::InputRow> class_rows(std::string_view entry);

// The names a history line gives the words of the detailed tray model's real record (its index
// names in mixed case, WeirHeightPass1), and the row of word w of such a record that the record's
// argument row `record` hands in: the record's flow, the word's class and the word's name.
// (tod_int_word_row: the same of a word of its integer record, a count named as its line names it)
const std::vector<std::string>& tod_word_names();
// The names a history line gives the words of the detailed tray model's integer record (LayoutMode).
const std::vector<std::string>& tod_int_word_names();
const channel::InputRow* tod_word_row(const channel::InputRow& record, std::size_t w);
const channel::InputRow* tod_int_word_row(const channel::InputRow& record, std::size_t w);

// The rows of the words of the record that argument `arg` of a by-reference entry hands in (a
// layout service's records: detailed_tray/tray_layout_records.h), in position order; none where
// the argument is no such record.
std::span<const channel::InputRow> record_word_rows(std::string_view entry, std::string_view arg);

// Bits of a double.
std::uint64_t bits(double x);

}  // namespace kolm::testing::contract
