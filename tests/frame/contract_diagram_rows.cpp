// Rows of the host-contract sweep for the tray operating diagrams and the packed-segment charts: a
// master with one tray updated from the host's records and read back through the hand-out, every
// block of the hand-out a word of the call.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "detailed_tray/packing_chart.h"
#include "detailed_tray/tod_section_rating.h"
#include "kolm/diagrams.h"
#include "support/diagram_inputs.h"
#include "support/host_contract.h"

namespace kolm::testing::contract {
namespace {

void add_block(std::vector<Word>& w, const char* name, const double* x, std::size_t n, bool nonneg = false,
               bool shape = false) {
  for (std::size_t k = 0; k < n; ++k) {
    Word v;
    v.block = name;
    v.index = static_cast<int>(k);
    v.value = x[k];
    v.nonnegative = nonneg;
    v.shape = shape;
    w.push_back(std::move(v));
  }
}
void add_integers(std::vector<Word>& w, const char* name, const std::int64_t* x, std::size_t n, bool shape = false) {
  for (std::size_t k = 0; k < n; ++k) {
    Word v;
    v.block = name;
    v.index = static_cast<int>(k);
    v.value = std::bit_cast<double>(x[k]);
    v.integer = true;
    v.shape = shape;
    w.push_back(std::move(v));
  }
}

// A call read back through a master's hand-out: the words it hands out, and the counts it writes
// into the host's cells (the rest are the master's), filled before the call (fill_) and, where the
// hand-out writes nothing, read back as the host gave them (unwritten_).
class HandOutCall : public Call {
 public:
  std::vector<Word> words() override { return words_; }
  bool fill_results(double, std::int64_t n, int) override {
    fill_ = n;
    return true;
  }
  std::vector<Word> every_result_cell() override {
    std::vector<Word> w = words_;
    w.insert(w.end(), unwritten_.begin(), unwritten_.end());
    return w;
  }

 protected:
  std::int64_t fill_ = 0;
  std::vector<Word> words_, unwritten_;
};

// A diagram tray: the 100 reals of its record are the inputs, each by its word's row of the class
// table and named by a refusal line as its index name in mixed case (" KOLM_UpdateTrayForTODMasterObj:
// AllowedDrop OUT OF RANGE").
template <class Tray>
class DiagramCall : public HandOutCall {
 public:
  std::vector<Input> inputs() override {
    std::vector<Input> in;
    const channel::InputRow* record = record_row("reals");
    for (std::size_t k = 0; k < tray_.reals.size(); ++k)
      in.push_back({.name = "real " + std::to_string(k), .cell = &tray_.reals[k], .row = tod_word_row(*record, k),
                    .named_as = tod_word_names().at(k)});
    return in;
  }
  // The 35 words of its integer record, each by its word's row (the numbers of caps and valves
  // counts, every other word a code).
  std::vector<Input> integer_inputs() override {
    std::vector<Input> in;
    const channel::InputRow* record = record_row("integers");
    for (std::size_t k = 0; k < tray_.integers.size(); ++k)
      in.push_back({.name = "integer " + std::to_string(k), .row = tod_int_word_row(*record, k),
                    .named_as = tod_int_word_names().at(k), .integer32 = &tray_.integers[k]});
    return in;
  }
  void run(int) override {
    CTODMasterObj* m = KOLM_CreateTODMasterObj();
    KOLM_CreateTrayFromTODMasterObj(m);
    updated_ = tray_.update(m, 0) ? 1 : 0;
    double* c[22] = {};
    std::int64_t* codes = nullptr;
    std::int64_t* flags = nullptr;
    double* point = nullptr;
    double* results = nullptr;
    std::int64_t count = fill_;  // (the host's cell: the hand-out writes it where the tray is ready)
    if (KOLM_GetTrayInfoForTODMasterObj(m, 0, &c[0], &c[1], &c[2], &c[3], &c[4], &c[5], &c[6], &c[7], &c[8], &c[9],
                                        &c[10], &c[11], &c[12], &c[13], &c[14], &c[15], &c[16], &c[17], &c[18], &c[19],
                                        &c[20], &c[21], &codes, &point, &count, &results, &flags)) {
      static const char* const kCurves[] = {"flood L",     "flood V",     "lower L",   "lower V",    "system L",
                                            "system V",    "capacity L",  "capacity V", "entrainment L",
                                            "entrainment V", "backup L",  "backup V",  "drop L",     "drop V",
                                            "envelope L",  "envelope V",  "minimum X", "minimum Y",  "maximum X",
                                            "maximum Y",   "operating X", "operating Y"};
      for (int k = 0; k < 16; ++k) add_block(words_, kCurves[k], c[k], 1001, false, true);
      for (int k = 16; k < 22; ++k) add_block(words_, kCurves[k], c[k], 2, false, true);
      // The diagram whole: 1 where it is drawn, the marker where it is not.
      const double drawn = count < 1001 ? 1.0 : kMarker;
      add_block(words_, "drawn", &drawn, 1);
      // (the governing limit of each point of the envelope: the marker past the diagram's last point)
      add_integers(words_, "codes", codes, 1001, true);
      add_integers(words_, "flags", flags, 100);
      // (a design check's flag is 1 where it fires, 99999999 where it does not: a code)
      for (std::size_t k = words_.size() - 100; k < words_.size(); ++k) words_[k].code = true;
      add_block(words_, "operating point", point, 2);
      add_block(words_, "results", results, 125);
      words_[words_.size() - 125 + 86].count = true;  // the number of holes, 99999999 where none
      add_integers(words_, "count", &count, 1);
    } else {
      add_integers(unwritten_, "count", &count, 1);
    }
    const std::int64_t u = updated_;
    add_integers(words_, "updated", &u, 1);
    KOLM_DestroyTODMasterObj(m);
  }

 private:
  // The row of the class table of the update's record argument `arg`.
  static const channel::InputRow* record_row(std::string_view arg) {
    for (const channel::InputRow& r : class_rows("KOLM_UpdateTrayForTODMasterObj"))
      if (r.arg == arg) return &r;
    return nullptr;
  }

  Tray tray_;
  std::int64_t updated_ = 0;
};

// A chart segment: the 40 reals of its record and the grid bounds A to D are the inputs.
class ChartCall : public HandOutCall {
 public:
  std::vector<Input> inputs() override {
    std::vector<Input> in;
    // (a word by its row of the chart's record, a refusal named by the record's line, REALS; the
    // grid's bounds by their rows of the class table)
    for (std::size_t k = 0; k < s_.reals.size(); ++k)
      in.push_back({.name = "real " + std::to_string(k), .cell = &s_.reals[k],
                    .row = &detailed_tray::kChartRealInClasses[k], .named_as = "REALS"});
    const std::span<const channel::InputRow> rows = class_rows("KOLM_UpdateTrayForPRMasterObj");
    const auto bound = [&rows](const char* name, double* cell) {
      Input x{.name = name, .cell = cell};
      for (const channel::InputRow& r : rows)
        if (r.arg == name) x.row = &r;
      return x;
    };
    in.push_back(bound("A", &s_.a));
    in.push_back(bound("B", &s_.b));
    in.push_back(bound("C", &s_.c));
    in.push_back(bound("D", &s_.d));
    return in;
  }
  // The 20 words of its integer record, each by its row of the chart's record (named by a refusal
  // line as the record, INTEGERS), and the grids' counts M and N by their rows of the class table.
  std::vector<Input> integer_inputs() override {
    std::vector<Input> in;
    for (std::size_t k = 0; k < s_.integers.size(); ++k)
      in.push_back({.name = "integer " + std::to_string(k), .row = &detailed_tray::kChartIntInClasses[k],
                    .named_as = "INTEGERS", .integer32 = &s_.integers[k]});
    for (const channel::InputRow& r : class_rows("KOLM_UpdateTrayForPRMasterObj"))
      if (r.arg == "M" || r.arg == "N") in.push_back({.name = std::string(r.arg), .row = &r, .integer32 = r.arg == "M" ? &s_.m : &s_.n});
    return in;
  }
  void run(int) override {
    CPRMasterObj* master = KOLM_CreatePRMasterObj();
    KOLM_CreateTrayFromPRMasterObj(master);
    const std::int64_t updated = s_.update(master, 0) ? 1 : 0;
    // (the counts are the host's cells: the hand-out writes them where the chart is drawn)
    std::int64_t *status = nullptr, *flags = nullptr, m = fill_, n = fill_, table = fill_;
    double *results = nullptr, *dp = nullptr, *liquid = nullptr, *matrix = nullptr, *limitL = nullptr,
           *limitV = nullptr;
    const bool all = KOLM_GetTrayInfoForPRMasterObj(master, 0, &status, &results, &m, &dp, &n, &liquid, &matrix, &table,
                                                    &limitL, &limitV, &flags);
    if (status != nullptr) add_integers(words_, "status", status, 20);
    if (results != nullptr) {
      add_block(words_, "results", results, 40);
      // result 17 is 1e37 where no flooding point is found: a code
      words_[words_.size() - 40 + 17].code = true;
    }
    if (all) {
      add_integers(words_, "M", &m, 1);
      add_integers(words_, "N", &n, 1);
      add_block(words_, "drop grid", dp, static_cast<std::size_t>(m));
      add_block(words_, "liquid grid", liquid, static_cast<std::size_t>(n));
      add_block(words_, "matrix", matrix, static_cast<std::size_t>(m * n));
      add_integers(words_, "limit points", &table, 1);
      add_block(words_, "limit L", limitL, static_cast<std::size_t>(table));
      add_block(words_, "limit V", limitV, static_cast<std::size_t>(table));
      add_integers(words_, "flags", flags, 20);
    } else {
      add_integers(unwritten_, "M", &m, 1);
      add_integers(unwritten_, "N", &n, 1);
      add_integers(unwritten_, "limit points", &table, 1);
    }
    add_integers(words_, "updated", &updated, 1);
    KOLM_DestroyPRMasterObj(master);
  }

 private:
  PallChartSegment s_;
};

// The blocks of a diagram's curves and lines.
const std::vector<std::string> kDiagram = {"flood *",   "lower *",    "system *",   "capacity *", "entrainment *",
                                           "backup *",  "drop *",     "envelope *", "minimum *",  "maximum *",
                                           "operating *", "drawn"};

// C9's reasons of the diagram rows. The design checks compare a quantity without value as 1e35
// unless the check names a guard for it; the point count is where the sweep ends, or 1001 where no
// diagram is drawn, and the operating point of a tray without a diagram stays at the mass loads it
// was given; where the sweep ends at its first point (a backup, or a flood point, formed from the
// input compares as reaching its limit), that point's limits, the envelope through it and the liquid
// lines drawn to it are those of the lower limit, formed without the input; a limit without a target
// has no curve and, as one the tray does not compute, never governs the envelope.
Row diagram_reasons(Row row, const std::vector<std::string>& lower, const std::vector<std::string>& backup,
                    const std::vector<std::string>& flood) {
  row = guarded(std::move(row), {"*"}, {"flags"},
                "a design check compares a quantity formed from the input as 1e35 unless the check names a guard");
  row = guarded(std::move(row), {"*"}, {"count"},
                "the point count is where the sweep ends (its first point where a limit formed from the input "
                "compares as reached), or 1001 where no diagram is drawn");
  row = guarded(std::move(row), lower, {"operating point"},
                "no diagram is drawn: the operating point stays at the mass loads the tray was given, which read no "
                "such word; only the sweep converts it");
  std::vector<std::string> first = backup;
  first.insert(first.end(), flood.begin(), flood.end());
  row = guarded(std::move(row), first, {"codes", "envelope *", "minimum *", "maximum *", "backup *", "flood *", "lower *",
                                        "system *", "drop *", "capacity *", "entrainment *"},
                "the sweep ends at its first point, where the limit formed from the input compares as reached: the "
                "point's limits, the envelope through it and the liquid lines drawn to it (0 where the envelope load "
                "compares beyond the line's load) read the input no more");
  row = defaulting(std::move(row), {"real 3"}, {"*"}, 1.0, "a missing over-design factor on the loads is 1");
  row = defaulting(std::move(row), {"real 65"}, {"*"}, 1.0, "a missing dry multiplier is 1");
  return guarded(std::move(row), {"real 26", "real 32", "real 36"}, {"*"},
                 "a limit without its target (allowed drop, entrainment, backup) has no curve and, as a curve the tray "
                 "does not compute, never governs the envelope");
}

// C8's exceptions of the diagram rows: a limit curve is where its limit reaches its target (no
// target, no point); the operating line starts at the minimum liquid load; a diagram whose lower
// limit has no value at the operating loads is not drawn; a downcomer backup without a value takes
// part in the sweep's backup check at the lower limit as the marker, above the allowed backup, and
// ends the sweep at its first point; flood points without a value end it at once too.
Row diagram_exceptions(Row row, bool ballast) {
  const std::string target = "a point of this limit curve is where the limit reaches its target";
  row = excepting(std::move(row), {"real 26"}, {"drop *"}, target);
  row = excepting(std::move(row), {"real 32"}, {"system *", "entrainment *"}, target);
  row = excepting(std::move(row), {"real 36"}, {"backup *"}, target);
  row = excepting(std::move(row), {"real 25"}, {"operating *"}, "the operating line starts at the least liquid load");
  row = excepting(std::move(row), {"real 28"}, {"results[107]", "results[108]", "results[109]"},
                  "the design downcomer velocity is the least of 250 gpm/ft2 and two terms of the density "
                  "difference: a minimum of the vapour density, formed from it");
  // The lower limit at the operating loads: a sieve tray's weep point reads the weir height and
  // length (from the side width), the hole area, the areas, the densities and the liquid load, and
  // ends its clear-liquid search at the tray spacing; a Ballast tray's reads the valves, legs and
  // deck and the ray of the operating loads.
  const std::vector<std::string> lower =
      ballast ? std::vector<std::string>{"real 0",  "real 1",  "real 4",  "real 11", "real 22", "real 27",
                                         "real 28", "real 33", "real 34", "real 37", "real 38"}
              : std::vector<std::string>{"real 0", "real 1", "real 4", "real 11", "real 21", "real 27", "real 28",
                                         "real 33"};
  row = excepting(std::move(row), lower, kDiagram,
                  "the lower limit at the operating loads is formed from it, and a diagram without a lower limit is "
                  "not drawn");
  // The downcomer backup: the clearance, the dry drop (a sieve deck's holes and thickness, the
  // valves' thickness) and the wet multiplier.
  const std::vector<std::string> backup = ballast ? std::vector<std::string>{"real 8", "real 23", "real 42"}
                                                  : std::vector<std::string>{"real 8", "real 20", "real 22", "real 23"};
  row = excepting(std::move(row), backup, kDiagram,
                  "the backup at the lower limit is formed from it and compares as the marker, above the allowed "
                  "backup: the sweep ends at its first point");
  // The flood points: the flood target (system factor, allowed flood) and, for the sieve tray's
  // capacity factor, the surface tension.
  // The upper envelope is the least of the limits at each load: where one of them is formed from
  // the input (a Ballast tray's system limit from the surface tension), the least has no value,
  // and nor have the liquid lines and the operating line drawn to it.
  if (ballast)
    row = excepting(std::move(row), {"real 31"}, {"envelope V", "minimum Y[1]", "maximum Y[1]", "operating *"},
                    "the envelope is the least of the limits, the system limit formed from it among them; the "
                    "liquid lines end on it, and the operating line is a pair whose upper point lies on it");
  const std::vector<std::string> flood =
      ballast ? std::vector<std::string>{"real 2", "real 35"} : std::vector<std::string>{"real 2", "real 31", "real 35"};
  row = diagram_reasons(std::move(row), lower, backup, flood);
  return excepting(std::move(row), flood, kDiagram,
                   "the flood points are formed from it: the lower limit at a flood load without a value compares as "
                   "reaching it, the sweep ends at its first points, and what is formed from those points has no "
                   "value (the maximum-liquid line's ordinates, where the last envelope load compares as reaching "
                   "the maximum liquid load)");
}

// The Ballast diagram tray rated with the tray engine's Ballast drop and downcomer backup (integer
// word 32 at 1).
struct BallastEngineDiagramTray : BallastDiagramTray {
  BallastEngineDiagramTray() { integers[32] = 1; }
};

}  // namespace

std::vector<Row> diagram_code_rows() {
  Row row = diagram_exceptions({"KOLM_UpdateTrayForTODMasterObj", "", "Ballast tray of 1.5 m, the tray engine's drop",
                                [] { return std::unique_ptr<Call>(new DiagramCall<BallastEngineDiagramTray>()); }},
                               true);
  return {row};
}

std::vector<Row> diagram_rows() {
  std::vector<Row> rows;
  rows.push_back(diagram_exceptions({"KOLM_UpdateTrayForTODMasterObj", "", "one-pass sieve tray of 1.5 m",
                                     [] { return std::unique_ptr<Call>(new DiagramCall<SieveDiagramTray>()); }, false,
                                     {}, 1, 0, {"KOLM_GetTrayInfoForTODMasterObj"}},
                                    false));
  rows.push_back(diagram_exceptions({"KOLM_UpdateTrayForTODMasterObj", "", "Ballast tray of 1.5 m",
                                     [] { return std::unique_ptr<Call>(new DiagramCall<BallastDiagramTray>()); }},
                                    true));
  // The diameter, hole diameter and hole area of both trays, whatever the sample: a count or drop
  // formed from one of them is the tray's own.
  rows[0].always = rows[1].always = {"real 1", "real 11", "real 20"};
  rows.push_back({"KOLM_UpdateTrayForPRMasterObj", "", "25 mm metal Pall rings, 1.2 m",
                  [] { return std::unique_ptr<Call>(new ChartCall()); }, false, {}, 1, 0,
                  {"KOLM_GetTrayInfoForPRMasterObj"}});
  rows.back() = defaulting_as_handed_back(std::move(rows.back()), {"real 0"}, {"*"}, "results[0]",
                                          "a column diameter missing (or 0 or less) is sized at the operating loads");
  // (a chart writes no history but a refused input's line: what it leaves undrawn or unrated its
  // status record says, -2 to -7)
  rows.back().told_elsewhere = "the chart's status record";
  return rows;
}

}  // namespace kolm::testing::contract
