// Rows of the host-contract sweep for the section entries and their derivative entries:
// QVKOLM_TRAYRT, QVKOLM_TRAYSZ, QVKOLM_PACKSR, TOD_TRAYRT, TOD_TRAYSZ. Each entry's argument table
// (channel/entry_arguments.h) gives its real inputs and what it writes, its activity column
// (derivatives/derivative_entry_tables.h) the derivative arrays, and the entry's rows of the class
// table (channel/entry_classes.h) the class of each real and integer input, which values it refuses
// (a word of the detailed tray's real record: the word's class, detailed_tray/tod_record_classes.h).
// The fixtures are the realistic sections of the entries' own tests, with a diagnostic object
// attached.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "channel/entry_arguments.h"
#include "channel/entry_classes.h"
#include "channel/input_classes.h"
#include "derivatives/derivative_entry_tables.h"
#include "detailed_tray/tod_record_classes.h"
#include "detailed_tray/tod_section_rating.h"
#include "kolm/messages.h"
#include "kolm/tod_records.h"
#include "numeric/real.h"
#include "packing/packed_section_fixture.h"
#include "support/host_contract.h"
#include "support/tod_rating_cells.h"
#include "support/tod_sizing_cells.h"
#include "support/tray_entry_cells.h"

namespace kolm::testing::contract {
namespace {

constexpr std::int64_t kUnit = 6;   // the history unit of the calls' diagnostic objects
constexpr std::int64_t kLevel = 4;  // their level

// A diagnostic object (and a results list) for one call.
struct Handles {
  std::int64_t diag = 0, res = 0;
  Handles() {
    std::int64_t unit = kUnit, level = kLevel, ierr = 0;
    CREATE_DIAGOBJECT_F(&unit, &level, &diag, &ierr);
    CREATE_RESULTSOBJECT_F(&res, &ierr);
  }
  ~Handles() {
    std::int64_t ierr = 0;
    DELETE_DIAGOBJECT_F(&diag, &ierr);
    DELETE_RESULTSOBJECT_F(&res, &ierr);
  }
  Handles(const Handles&) = delete;
  Handles& operator=(const Handles&) = delete;
};

// Quantities that cannot be negative, by the unit their argument table gives them or, for
// ratios and fractions, by name.
bool nonnegative(std::string_view name, std::string_view unit) {
  for (std::string_view u : {"m", "m2", "m3", "m/s", "m of liquid", "mm of liquid", "m3/s per m", "m3/(s m)", "gpm/ft",
                             "gpm/ft2", "%"})
    if (unit == u) return true;
  for (std::string_view n : {"BTS", "DCVR", "FLOOD", "VFLRAT", "LFLRAT", "HOLD", "Flood", "Ratio", "Percent"})
    if (name.find(n) != std::string_view::npos) return true;
  return false;
}

// Words of a length's unit that hold a signed position: the off-centre downcomer's centre line
// from the column centre in the sized layout.
bool signed_word(std::string_view name, std::size_t e) { return name == "SizingLayoutRes" && e == 7; }

// Words that repeat inputs into a record: the tray's hardware into the record of the stage with
// the largest liquid flow (words 1 to 19 of the detailed entries' TrayRealResult), a stage's
// traffic into the sizing's tray record (TODTRAYREAL's densities, viscosities, surface tension and
// mass flows).
bool repeats_inputs(std::string_view name, std::size_t e) {
  if (name == "TODTRAYREAL")
    return (e >= KOLM_TOD_REAL_LIQUID_DENSITY && e <= KOLM_TOD_REAL_SURFACE_TENSION) ||
           e == KOLM_TOD_REAL_LIQUID_MASS || e == KOLM_TOD_REAL_VAPOUR_MASS;
  return name == "TrayRealResult" && e >= 1 && e <= 19;
}

// Codes of the detailed entries' integer tray record that a call forms from a real input alone
// (the valve and deck thickness codes, the cap size and skirt height codes, and the thickness
// codes of the highest-load tray's record): they repeat the input into the record, whether or not
// the tray reads it.
bool repeats_input_code(std::string_view name, std::size_t e) {
  if (name == "TrayIntResult") return e == 3 || e == 4;  // (the codes of the highest-load tray)
  return name == "TODTRAYINT" && (e == KOLM_TOD_INT_VALVE_THICKNESS_CODE || e == KOLM_TOD_INT_DECK_THICKNESS_CODE ||
                                  e == KOLM_TOD_INT_CAP_SIZE || e == KOLM_TOD_INT_SKIRT_HEIGHT);
}

// Words of a detailed sizing that hand an input back only for some trays: the hole area the
// sizing puts into the record (word 21, 100 times SieveHoleAreaActiveAreaRatio) on a tray that
// reads none (caps and valve trays), and the off-centre position of the sized layout
// (SizingLayoutRes[7]) on a tray of 1 or 2 passes, which has no off-centre downcomer: the record's
// position handed back.
bool sizing_repeats_input(const std::vector<std::int64_t>& ti, std::string_view name, std::size_t e) {
  const std::int64_t type = ti[KOLM_TOD_INT_TRAY_TYPE], passes = ti[KOLM_TOD_INT_PASSES];
  if (name == "TODTRAYREAL" && e == KOLM_TOD_REAL_HOLE_AREA_PERCENT)
    return type != detailed_tray::kTodSieve && type != detailed_tray::kTodOtherDeck;
  return name == "SizingLayoutRes" && e == 7 && passes >= 1 && passes <= 2;
}

// Words that hold a stage number as a real (a code, not a result): the stage of the largest
// system-limit ratio.
bool stage_number(std::string_view name, std::size_t e) {
  return (name == "TRXRES" && e == 1) || (name == "SectionSummaryRes" && e == KOLM_TODRT_SUMMARY_SYSTEM_LIMIT_STAGE);
}

// The name a history line gives a real input of the detailed rating named after its position
// rather than what it holds: the name of the tray record's word it fills (TrayReal4 fills
// LoadFactor, ValveLift ValveLegHeight); the input's own name for any other (a line names a weir
// height WeirHeightPass1, which holds the input's name).
std::string tod_line_name(std::string_view name) {
  for (const std::string_view renamed : {"TrayReal4", "TrayReal24", "TrayReal42", "TrayReal66", "ValveLift"})
    if (name == renamed)
      for (const detailed_tray::TodInputWord& w : detailed_tray::tod_word_classes::kInputWords)
        if (w.name == name) return tod_word_names().at(w.word);
  return std::string(name);
}

// The name a history line gives an integer input of the detailed entries that fills a code of the
// integer tray record: the word's own (ValveType fills ValveCode, which the operating diagram names
// so too); empty for any other.
std::string tod_code_line_name(std::string_view name) {
  return name == "ValveType" ? tod_int_word_names().at(KOLM_TOD_INT_VALVE_CODE) : std::string();
}

// The call of an entry over its table-made cells.
template <class Cells>
class TableCall : public Call {
 public:
  TableCall(Cells c, std::size_t first_stage) : c_(std::move(c)), first_(first_stage) {
    c_.ctl().DIAGOBJ = h_.diag;
    c_.ctl().RESOBJ = h_.res;
    c_.ctl().NH = kUnit;
    c_.ctl().OBJLEVEL = kLevel;
    c_.ctl().DIAGLVL = kLevel;
    // What a call leaves unwritten keeps what the host put there: a value no contract reads as
    // a result (above 0, finite, below the marker).
    visit([](const Arg& a) {
      if (a.real != nullptr && a.output && !a.input) std::fill(a.real->begin(), a.real->end(), 7.0);
    });
  }

  std::vector<Input> inputs() override {
    std::vector<Input> in;
    each_input([&](const Arg& a, std::size_t e) {
      Input x{.name = label(a, e), .cell = &(*a.real)[e], .row = a.row};
      if (a.row->input_class == KOLM_INPUT_BY_WORD) {
        // (a detailed tray record: the words' classes)
        x.row = tod_word_row(*a.row, e);
        x.named_as = tod_word_names().at(e);
      } else if constexpr (requires { Cells::kDetailed; }) {
        x.named_as = tod_line_name(a.name);
      }
      in.push_back(std::move(x));
    });
    return in;
  }
  double* input_cell(int at) override { return input_cells()[static_cast<std::size_t>(at)]; }

  std::vector<Input> integer_inputs() override {
    std::vector<Input> in;
    visit([&](const Arg& a) {
      if (!a.input || a.integer == nullptr) return;
      for (std::size_t e = 0; e < a.integer->size(); ++e) {
        Input x{.name = label(a, e), .row = a.row, .integer = &(*a.integer)[e]};
        // (only the detailed tray's integer record is handed in by word)
        if (a.row->input_class == KOLM_INPUT_BY_WORD) {
          x.row = tod_int_word_row(*a.row, e);
          x.named_as = tod_int_word_names().at(e);
        } else if constexpr (requires { Cells::kDetailed; }) {
          x.named_as = tod_code_line_name(a.name);
        }
        in.push_back(std::move(x));
      }
    });
    return in;
  }

  // The per-stage flows (mass and volumetric) and densities over the section's stages, and the
  // pressure-drop specifications, by their units.
  std::vector<TrafficCells> traffic() override {
    std::vector<TrafficCells> t;
    visit([&](const Arg& a) {
      if (!a.input || a.real == nullptr) return;
      std::optional<TrafficCells::Kind> kind;
      if (a.elements == "N" && (a.unit == "kg/s" || a.unit == "m3/s")) kind = TrafficCells::Flow;
      if (a.elements == "N" && a.unit == "kg/m3") kind = TrafficCells::Density;
      if (a.elements == "1" && (a.unit == "Pa" || a.unit == "Pa/m")) kind = TrafficCells::Specification;
      if (!kind) return;
      TrafficCells c{std::string(a.name), *kind, {}};
      if (a.elements == "1") c.cells.push_back(&(*a.real)[0]);
      else
        for (std::size_t e = first_ - 1; e < std::min(a.real->size(), first_ - 1 + section_stages()); ++e)
          c.cells.push_back(&(*a.real)[e]);
      t.push_back(std::move(c));
    });
    return t;
  }

  std::vector<StageArray> stage_arrays() override {
    std::vector<StageArray> arrays;
    visit([&](const Arg& a) {
      if (!a.input || a.real == nullptr || a.elements != "N") return;
      StageArray s{std::string(a.name), {}, a.row};
      for (std::size_t e = first_ - 1; e < std::min(a.real->size(), first_ - 1 + section_stages()); ++e)
        s.cells.push_back(&(*a.real)[e]);
      arrays.push_back(std::move(s));
    });
    return arrays;
  }

  bool seed_with(int at, double x) override {
    if constexpr (requires { c_.call_twin(1); }) {
      int word = 0;
      bool active = false;
      each_input([&](const Arg& a, std::size_t e) {
        if (word++ != at) return;
        active = a.active;
        seed_ = Seed{a.name, e, x};
      });
      if (!active) seed_.reset();
      return active;
    } else {
      (void)at, (void)x;
      return false;
    }
  }

  // The first real input handed as a null pointer (an empty cell vector's data()).
  bool run_refused(int directions) override {
    std::vector<double>* first = nullptr;
    visit([&](const Arg& a) {
      if (first == nullptr && a.input && a.real != nullptr && a.elements != "0") first = a.real;
    });
    std::vector<double> kept;
    kept.swap(*first);
    run(directions);
    kept.swap(*first);
    return true;
  }

  void run(int directions) override {
    if (directions < 0) {
      c_.call();
      return;
    }
    if constexpr (requires { c_.call_twin(1); }) {
      seed(directions);
      c_.call_twin(directions);
      p_ = directions;
    }
  }

  std::vector<Word> words() override { return words_of(true); }
  std::vector<Word> every_result_cell() override { return words_of(false); }

  bool fill_results(double x, std::int64_t n, int directions) override {
    visit([&](const Arg& a) {
      if (!a.output || a.input) return;
      if (a.integer != nullptr) std::fill(a.integer->begin(), a.integer->end(), n);
      if (a.real == nullptr) return;
      std::fill(a.real->begin(), a.real->end(), x);
      if constexpr (requires { c_.tw; }) {
        if (directions > 0 && a.active) {
          c_.tw.ldg = directions;
          std::fill_n(c_.tw.at(std::string(a.name), a.real->size()), a.real->size() * static_cast<std::size_t>(directions), x);
        }
      }
    });
    return true;
  }

  Cells& cells() { return c_; }

 private:
  // The words the call may write; of a per-stage result, those of the section's stages alone where
  // `section` is set.
  std::vector<Word> words_of(bool section) {
    std::vector<Word> w;
    const std::vector<double*> in = input_cells();
    visit([&](const Arg& a) {
      if (!a.output) return;
      if (a.real != nullptr) {
        const std::vector<double>* g = nullptr;
        std::size_t ldg = 0;
        if constexpr (requires { c_.tw; }) {
          if (p_ > 0 && a.active) {
            if (auto it = c_.tw.g.find(std::string(a.name)); it != c_.tw.g.end()) g = &it->second;
            ldg = static_cast<std::size_t>(c_.tw.ldg);
          }
        }
        for (std::size_t e = 0; e < a.real->size(); ++e) {
          // a per-stage result of a stage outside the section is not written
          if (section && a.elements == "N" && (e + 1 < first_ || e + 1 >= first_ + section_stages())) continue;
          Word x;
          x.block = a.cname;
          x.index = index_of(a, e);
          x.value = (*a.real)[e];
          x.stage = a.elements == "N" ? static_cast<int>(e + 1) : 0;
          x.nonnegative = !a.input && nonnegative(a.name, a.unit) && !signed_word(a.name, e);
          x.echo = repeats_inputs(a.name, e);
          if constexpr (requires { c_.SizingLayoutRes; })
            x.echo = x.echo || sizing_repeats_input(c_.TODTRAYINT, a.name, e);
          x.code = stage_number(a.name, e);
          if (a.input)
            for (std::size_t k = 0; k < in.size(); ++k)
              if (in[k] == &(*a.real)[e]) x.input = static_cast<int>(k);
          if (g != nullptr)
            for (int k = 0; k < p_; ++k) x.derivs.push_back((*g)[e * ldg + static_cast<std::size_t>(k)]);
          w.push_back(std::move(x));
        }
      } else if (a.integer != nullptr) {
        for (std::size_t e = 0; e < a.integer->size(); ++e) {
          Word x;
          x.block = a.cname;
          x.index = index_of(a, e);
          x.value = std::bit_cast<double>((*a.integer)[e]);
          x.integer = true;
          x.echo = repeats_input_code(a.name, e);
          w.push_back(std::move(x));
        }
      }
    });
    return w;
  }

  struct Arg {
    std::string_view name;
    const char* cname = nullptr;
    std::vector<double>* real = nullptr;
    std::vector<std::int64_t>* integer = nullptr;
    std::string_view elements, unit;
    bool input = false, output = false, active = false;
    const channel::InputRow* row = nullptr;  // its row of the class table (a real's or integer's)
  };

  template <class F>
  void visit(F&& f) {
    // (each argument's row, found once: the visit takes the arguments in their order)
    static std::vector<const channel::InputRow*> rows;
    std::size_t position = 0;
    const auto add = [&](const char* name, auto& v, const char* kind, const char* elements, const char* dir,
                         const char* unit, const char* activity) {
      if (position == rows.size()) {
        rows.push_back(nullptr);
        for (const channel::InputRow& r : class_rows(Cells::kEntry))
          if (r.arg == name) rows.back() = &r;
      }
      Arg a;
      a.row = rows[position++];
      a.name = name;
      a.cname = name;
      a.elements = elements;
      a.unit = unit;
      const std::string_view d = dir;
      a.input = d == "in" || d == "io";
      a.output = d == "out" || d == "io";
      a.active = std::string_view(activity) != "N";
      using V = std::decay_t<decltype(v)>;
      if constexpr (std::is_same_v<V, std::vector<double>>) {
        if (std::string_view(kind) == "R") a.real = &v;
      } else if constexpr (std::is_same_v<V, std::vector<std::int64_t>>) {
        a.integer = &v;
      }
      if (a.real == nullptr && a.integer == nullptr) return;
      if (a.row == nullptr) throw std::logic_error(std::string("an argument without a row of the class table: ") + name);
      f(a);
    };
    Cells::visit(c_, add);
  }

  // Calls f(a, e) for each real input word (element e of argument a), in the order of inputs().
  template <class F>
  void each_input(F&& f) {
    visit([&](const Arg& a) {
      if (!a.input || a.real == nullptr || a.elements == "0") return;
      for (std::size_t e : input_elements(a)) f(a, e);
    });
  }
  std::vector<double*> input_cells() {
    std::vector<double*> cells;
    each_input([&](const Arg& a, std::size_t e) { cells.push_back(&(*a.real)[e]); });
    return cells;
  }

  std::vector<std::size_t> input_elements(const Arg& a) const {
    if (a.elements == "N") {
      // the section's first stage and its middle one
      const std::size_t n = a.real->size();
      const std::size_t last = std::min(n, first_ + section_stages() - 1);
      const std::size_t middle = (first_ + last) / 2;
      if (middle == first_) return {first_ - 1};
      return {first_ - 1, middle - 1};
    }
    std::vector<std::size_t> all(a.real->size());
    for (std::size_t e = 0; e < all.size(); ++e) all[e] = e;
    return all;
  }
  std::size_t section_stages() const { return Cells::section_stages(c_); }

  static int index_of(const Arg& a, std::size_t e) {
    if ((a.real != nullptr && a.real->size() == 1 && a.elements == "1") || (a.integer != nullptr && a.integer->size() == 1))
      return -1;
    return static_cast<int>(a.elements == "N" ? e + 1 : e);
  }
  static std::string label(const Arg& a, std::size_t e) {
    if (a.real != nullptr && a.real->size() == 1 && a.elements == "1") return std::string(a.name);
    if (a.integer != nullptr && a.integer->size() == 1) return std::string(a.name);
    return std::string(a.name) + "[" + std::to_string(a.elements == "N" ? e + 1 : e) + "]";
  }

  // Derivative seeds: direction k moves the active real inputs whose ordinal is k modulo the
  // direction count.
  void seed(int p) {
    c_.tw.ldg = p;
    int ordinal = 0;
    visit([&](const Arg& a) {
      if (!a.input || !a.active || a.real == nullptr) return;
      double* g = c_.tw.at(std::string(a.name), a.real->size());
      for (std::size_t e = 0; e < a.real->size(); ++e)
        for (int k = 0; k < p; ++k) g[e * static_cast<std::size_t>(p) + static_cast<std::size_t>(k)] = (ordinal + static_cast<int>(e)) % p == k ? 1.0 : 0.0;
      if (seed_ && seed_->arg == a.name)
        for (int k = 0; k < p; ++k) g[seed_->element * static_cast<std::size_t>(p) + static_cast<std::size_t>(k)] = seed_->x;
      ++ordinal;
    });
  }
  // The seed every direction of one input word's derivative column takes (seed_with).
  struct Seed {
    std::string_view arg;
    std::size_t element;
    double x;
  };
  std::optional<Seed> seed_;

  Handles h_;
  Cells c_;
  std::size_t first_;
  int p_ = 0;
};

#define KOLM_SWEEP_STR_(...) #__VA_ARGS__
#define KOLM_SWEEP_STR(...) KOLM_SWEEP_STR_(__VA_ARGS__)
// The argument visit of each entry's cells: one call per argument of its table.
#define KOLM_SWEEP_RT(sep, pos, name, kind, elements, dir, unit, ...) \
  add(#name, c.name, #kind, #elements, #dir, unit, KOLM_SWEEP_STR(KOLM_ACTIVITY(KOLM_TRAYRT_ACT_##name)));
#define KOLM_SWEEP_SZ(sep, pos, name, kind, elements, dir, unit, ...) \
  add(#name, c.name, #kind, #elements, #dir, unit, KOLM_SWEEP_STR(KOLM_ACTIVITY(KOLM_TRAYSZ_ACT_##name)));
#define KOLM_SWEEP_PK(sep, pos, name, kind, elements, dir, unit, ...) \
  add(#name, c.name, #kind, #elements, #dir, unit, KOLM_SWEEP_STR(KOLM_ACTIVITY(KOLM_PACKSR_ACT_##name)));
#define KOLM_SWEEP_TODRT(sep, pos, name, kind, elements, dir, unit, ...) \
  add(#name, c.name, #kind, #elements, #dir, unit, KOLM_SWEEP_STR(KOLM_ACTIVITY(KOLM_TODRT_ACT_##name)));
#define KOLM_SWEEP_TODSZ(sep, pos, name, kind, elements, dir, unit, ...) add(#name, c.name, #kind, #elements, #dir, unit, "N");

struct TrayRating : TrayRatingCells {
  static constexpr const char* kEntry = "QVKOLM_TRAYRT";
  using TrayRatingCells::TrayRatingCells;
  TrayRating(TrayRatingCells c) : TrayRatingCells(std::move(c)) {}  // NOLINT
  template <class Add>
  static void visit(TrayRatingCells& c, Add&& add) {
    KOLM_TRAYRT_ARGS(KOLM_SWEEP_RT)
  }
  static std::size_t section_stages(const TrayRatingCells& c) { return static_cast<std::size_t>(c.IEND[0] - c.ISTART[0] + 1); }
};
struct TraySizing : TraySizingCells {
  static constexpr const char* kEntry = "QVKOLM_TRAYSZ";
  TraySizing(TraySizingCells c) : TraySizingCells(std::move(c)) {}  // NOLINT
  template <class Add>
  static void visit(TraySizingCells& c, Add&& add) {
    KOLM_TRAYSZ_ARGS(KOLM_SWEEP_SZ)
  }
  static std::size_t section_stages(const TraySizingCells& c) { return static_cast<std::size_t>(c.IEND[0] - c.ISTART[0] + 1); }
};
struct TodRating : TodRatingCells {
  static constexpr const char* kEntry = "TOD_TRAYRT";
  static constexpr bool kDetailed = true;
  TodRating(TodRatingCells c) : TodRatingCells(std::move(c)) {}  // NOLINT
  template <class Add>
  static void visit(TodRatingCells& c, Add&& add) {
    KOLM_TODRT_ARGS(KOLM_SWEEP_TODRT)
  }
  static std::size_t section_stages(const TodRatingCells& c) {
    return static_cast<std::size_t>(c.EndingStage[0] - c.StartingStage[0] + 1);
  }
};
struct TodSizing : TodSizingCells {
  static constexpr const char* kEntry = "TOD_TRAYSZ";
  static constexpr bool kDetailed = true;
  TodSizing(TodSizingCells c) : TodSizingCells(std::move(c)) {}  // NOLINT
  template <class Add>
  static void visit(TodSizingCells& c, Add&& add) {
    KOLM_TODSZ_ARGS(KOLM_SWEEP_TODSZ)
  }
  static std::size_t section_stages(const TodSizingCells& c) {
    return static_cast<std::size_t>(c.EndingStage[0] - c.StartingStage[0] + 1);
  }
};

// The packed-section entry's cells from its table, filled from a PackedSectionCase.
#define KOLM_SWEEP_PK_CELL(sep, pos, name, kind, elements, dir, ...)                    \
  std::vector<cells_detail::Cell##kind> name = std::vector<cells_detail::Cell##kind>( \
      cells_detail::cells(#elements, stages), cells_detail::fill<cells_detail::Cell##kind>());
#define KOLM_SWEEP_PK_GDATA(sep, pos, name, kind, elements, dir, ...) \
  , name.data() KOLM_CAT3(KOLM_TEST_GPAIR_, KOLM_ACTIVITY(KOLM_PACKSR_ACT_##name), )(pos, name, name.size())
struct PackedCells {
  static constexpr const char* kEntry = "QVKOLM_PACKSR";
  std::size_t stages;
  explicit PackedCells(std::size_t n) : stages(n) {}
  KOLM_PACKSR_ARGS(KOLM_SWEEP_PK_CELL)
  TwinArrays tw;
  void call() { QVKOLM_PACKSR(KOLM_PACKSR_ARGS(KOLM_TEST_DATA)); }
  void call_twin(std::int64_t p) {
    tw.start_call();
    G_QVKOLM_PACKSR(&p KOLM_PACKSR_ARGS(KOLM_SWEEP_PK_GDATA));
  }
  channel::ENGCTL& ctl() { return ENGCTL[0]; }
  template <class Add>
  static void visit(PackedCells& c, Add&& add) {
    KOLM_PACKSR_ARGS(KOLM_SWEEP_PK)
  }
  static std::size_t section_stages(const PackedCells& c) { return static_cast<std::size_t>(c.IEND[0] - c.ISTART[0] + 1); }

  // The cells of a case of the packed-section tests.
  static PackedCells of(const PackedSectionCase& k) {
    PackedCells c(static_cast<std::size_t>(k.nstg));
    c.NSECT[0] = k.nsect, c.NSTG[0] = k.nstg, c.NSTGSEC[0] = k.nstgsec, c.ISTART[0] = k.istart, c.IEND[0] = k.iend;
    c.KIND[0] = k.kind, c.IDPMETH[0] = k.idpmeth, c.IPTYPE[0] = k.iptype, c.IPSIZE[0] = k.ipsize;
    c.IPMAT[0] = k.ipmat, c.IPVEND[0] = k.ipvend;
    c.PFAC[0] = k.pfac, c.HETPIN[0] = k.hetpin, c.FOAM[0] = k.foam, c.OVDES[0] = k.ovdes;
    c.WL = k.wl, c.WV = k.wv, c.QLIQ = k.qliq, c.QVAP = k.qvap, c.RHOL = k.rhol, c.RHOV = k.rhov;
    c.VISL = k.visl, c.VISV = k.visv, c.SIGMA = k.sigma, c.FLOWPAR = k.flowpar, c.QRV = k.qrv;
    c.DIAM[0] = k.diam, c.FRACMAX[0] = k.fracmax, c.CSFLOOD[0] = k.csflood, c.CSDES[0] = k.csdes;
    c.DPSECT[0] = k.dpsect, c.DPPERH[0] = k.dpperh;
    c.DSTAGE = k.dstage, c.DPSTAGE = k.dpstage, c.PRES = k.pres, c.FRCAP = k.frcap, c.HETP = k.hetp;
    c.HPACK[0] = k.hpack, c.FRCAPMX[0] = k.frcapmx, c.DPSEC[0] = k.dpsec, c.CSMAX[0] = k.csmax;
    c.AREA[0] = k.area, c.VOIDF[0] = k.voidf, c.CORRANG[0] = k.corrang, c.CORRS[0] = k.corrs, c.CORRC[0] = k.corrc;
    c.STC1[0] = k.stc1, c.STC2[0] = k.stc2, c.STC3[0] = k.stc3, c.HOLDMX[0] = k.holdmx;
    c.STICHDB[0] = k.stichdb, c.HOLD = k.hold, c.IFLMETH[0] = k.iflmeth, c.ctl() = k.ctl;
    c.ISTAT[0] = k.istat, c.IMSGATE[0] = k.imsgate;
    c.PKSRRES.assign(k.pksrres.begin(), k.pksrres.end());
    c.SHEET[0] = k.sheet, c.IUSR = k.iusr, c.NIUSR[0] = k.niusr, c.RUSR = k.rusr, c.NRUSR[0] = k.nrusr;
    c.WML = k.wml, c.WMV = k.wmv, c.RSEG = k.rseg, c.FLOODLIM[0] = k.floodlim, c.DNOM[0] = k.dnom;
    c.BSCL[0] = k.bscl, c.BSCV[0] = k.bscv, c.VLMAX[0] = k.vlmax, c.VL = k.vl;
    std::vector<double>* wallis[] = {&c.WALLIS1, &c.WALLIS2, &c.WALLIS3, &c.WALLIS4, &c.WALLIS5,
                                     &c.WALLIS6, &c.WALLIS7, &c.WALLIS8, &c.WALLIS9};
    for (std::size_t i = 0; i < 9; ++i) (*wallis[i])[0] = k.wallis[i];
    c.PKOUTIDX.assign(k.pkoutidx.begin(), k.pkoutidx.end());
    c.IUWRT[0] = k.iuwrt, c.IPMOPT[0] = k.ipmopt;
    return c;
  }
};

template <class Cells, class Make>
Row table_row(std::string name, std::string twin, std::string what, Make make, std::size_t first_stage = 1) {
  return Row{std::move(name), std::move(twin), std::move(what),
             [make, first_stage]() -> std::unique_ptr<Call> { return std::make_unique<TableCall<Cells>>(make(), first_stage); },
             true};
}

// ---- the fixtures ---------------------------------------------------------------------------------

constexpr std::size_t kStages = 3;

struct RatedTray {
  const char* what;
  std::int64_t itray, npass, method, ivtype;
  double diam;
  bool layout_given = false;  // weirs, clearances and downcomer widths given (else their defaults)
};
const RatedTray kRatedTrays[] = {
    {"caps, 1 pass, Fair", 1, 1, 1, 0, 2.8},       {"caps, 2 passes, Glitsch", 1, 2, 4, 0, 3.0},
    {"sieve, 1 pass, Fair", 2, 1, 1, 0, 1.8},      {"sieve, 2 passes, Kister and Haas", 2, 2, 9, 0, 3.0},
    {"sieve, 3 passes, SDO72", 2, 3, 11, 0, 3.6},  {"sieve, 4 passes, FAIR72", 2, 4, 10, 0, 3.6},
    {"Ballast, 1 pass", 3, 1, 1, 1, 2.8},          {"Flexitray, 2 passes, Bulletin 960-1", 4, 2, 7, 3, 3.0},
    {"Flexitray, 2 passes, Bulletin 960", 4, 2, 6, 1, 3.0},
    {"Float Valve, 4 passes", 5, 4, 1, 10, 3.6},
    {"Ballast V-1, 4 passes, Fair, layout given", 3, 4, 1, 1, 3.6, true},
};

TrayRatingCells rated(const RatedTray& k) {
  TrayRatingCells c = TrayRatingCells::sieve_section(kStages);
  c.ITRAY[0] = k.itray;
  c.NPASS[0] = k.npass;
  c.IFLMETH[0] = k.method;
  c.DIAM[0] = k.diam;
  c.ctl().STATHEAD = k.npass == 4 ? 1 : 0;
  c.HOLEAR[0] = 0.08;
  c.CAPSP[0] = 0.03;
  c.SKIRT[0] = 0.0254;
  if (k.itray >= 3) {
    c.IVTYPE[0] = k.ivtype;
    c.IVMAT[0] = 1;
    c.VALVET[0] = 0.0018796;
    c.VLIFT[0] = 0.0127;
  }
  if (k.layout_given) {
    // side, centre and off-centre downcomers, the off-centre position balanced (missing)
    c.HWEIR = {0.05, 0.05, 0.05, 0.05};
    c.DCCLR = {0.04, 0.04, 0.04, 0.04};
    c.DCTOPW = {0.3, 0.3, 0.3, numeric::RMISS};
    c.DCBOTW = {0.3, 0.3, 0.3, numeric::RMISS};
  }
  return c;
}

struct SizedTray {
  const char* what;
  std::int64_t itray, npass, method;
  double dmin = 0.0;    // the least diameter
  double dcamin = 0.1;  // the least downcomer area fraction
};
const SizedTray kSizedTrays[] = {
    {"sieve, 1 pass, Fair", 2, 1, 1},    {"sieve, 2 passes, method 2", 2, 2, 2}, {"sieve, 3 passes, method 3", 2, 3, 3},
    {"sieve, Kister and Haas", 2, 1, 9}, {"sieve, 4 passes, FAIR72", 2, 4, 10},  {"sieve, SDO72", 2, 1, 11},
    {"sieve, Glitsch", 2, 1, 4},         {"caps, Fair", 1, 1, 1},                {"Ballast with its drop", 3, 1, 1},
    {"Flexitray, Bulletin 960", 4, 1, 6}, {"Flexitray, 2 passes, 960-1", 4, 2, 7}, {"Float Valve", 5, 1, 1},
    // The capacity factor at flood is worked out at the sized diameter where it is at least the least
    // diameter, else at the least diameter: a least diameter below the sized one.
    {"Flexitray, Bulletin 960, least diameter 0.5 m", 4, 1, 6, 0.5},
    {"Flexitray, 2 passes, 960-1, least diameter 0.5 m", 4, 2, 7, 0.5},
    // Without the least downcomer fraction every diameter carries its NaN, and a stage without
    // liquid, which the Glitsch sizing gives no size, carries its own besides.
    {"caps, 2 passes, Glitsch, least downcomer fraction missing", 1, 2, 4, 0.0, numeric::RMISS},
};

TraySizingCells sized(const SizedTray& k) {
  TraySizingCells c = TraySizingCells::sieve_section(kStages);
  c.ITRAY[0] = k.itray;
  c.NPASS[0] = k.npass;
  c.IFLMETH[0] = k.method;
  c.ctl().SZDPFLAG = 1;
  c.DMIN[0] = k.dmin;
  c.DCAMIN[0] = k.dcamin;
  c.HOLEAR[0] = c.CSLOTAR[0] = 0.08;
  if (k.itray >= 3) {
    c.IVTYPE[0] = k.itray == 4 ? 3 : (k.itray == 5 ? 10 : 1);
    c.IVMAT[0] = 1;
    c.VALVET[0] = 0.0018796;
    c.DECKT[0] = 0.0026416;
    c.HWEIR[0] = 0.05;
    c.DCCLR[0] = 0.04;
  }
  return c;
}

struct DetailedTray {
  const char* what;
  std::int64_t type, passes;
  bool layout_given;
};
const DetailedTray kDetailedTrays[] = {
    {"sieve, 1 pass, layout given", detailed_tray::kTodSieve, 1, true},
    {"sieve, 4 passes, layout completed", detailed_tray::kTodSieve, 4, false},
    {"caps, 2 passes", detailed_tray::kTodCaps, 2, true},
    {"Ballast, 2 passes", detailed_tray::kTodBallast, 2, true},
    {"Flexitray, 2 passes", detailed_tray::kTodFlexitray, 2, true},
    {"Float Valve, 4 passes", detailed_tray::kTodFloatValve, 4, true},
    {"deck of type 10", detailed_tray::kTodOtherDeck, 1, true},
};

// C8's exceptions of the tray section entries' rows (see add_exceptions).
void add_tray_section_exceptions(Row& r) {
  const auto add = [&r](const std::vector<std::string>& inputs, const std::vector<std::string>& words,
                        const std::string& reason) { r = excepting(std::move(r), inputs, words, reason); };
  if (r.name == "QVKOLM_TRAYRT") {
    const std::string largest =
        "a section maximum is the largest of the stages' values, and the value beside it that stage's: a stage "
        "value formed from the input compares as the marker, is the largest, and the maximum is formed from it";
    add({"WL[*"}, {"FLOODMX"}, largest);
    add({"WV[*", "RHOV[*", "VISL[*", "SIGMA[*"}, {"BTSMX", "BTSBKMX"}, largest);
    add({"RHOV[*"}, {"DCVRMX"}, largest);
    add({"QLIQ[*"}, {"TRXRES[0]"}, largest);
    add({"RHOL[*"}, {"DPDRY"},
        "the dry drop is formed as a head of liquid, which the liquid density turns into a pressure: formed from "
        "it");
    add({"AERMUL"}, {"HFROTH"},
        "the froth height is the mean of the passes' liquid heads, each formed with the aeration multiplier, "
        "divided by it: formed from it");
  }
  if (r.name == "QVKOLM_TRAYRT" && r.what.starts_with("Float Valve")) {
    add({"DIAM", "OVDES", "WV[*", "RHOV[*"}, {"DPDRY"},
        "the float valve's dry drop is held within its least and greatest value: a bound of the valve load, formed "
        "from it");
    add({"RHOV[*"}, {"DCVRA", "DCVRB", "DCVRC", "DCVRD", "LFLRAT"},
        "the design downcomer velocity is the least of a cap and two terms of the density difference: a bound of "
        "the difference, formed from the vapour density");
  }
  if (r.name == "QVKOLM_TRAYSZ") {
    add({"WL[*", "QVAP[*", "RHOL[*", "RHOV[*", "SIGMA[*"},
        {"DIAM", "AACTGOV", "ADCGOV", "DCARAT", "FPLGOV", "SDCVEL", "SWLEN", "TSZRES"},
        "the section takes the largest of the stages' diameters and the layout of the stage that needs it: a stage "
        "diameter formed from the input compares as the marker, governs, and forms these");
    add({"WL[*", "WV[*", "QVAP[*", "RHOV[*", "SIGMA[*", "FLOWPAR[*", "HOLEAR", "CSLOTAR"},
        {"ADCS", "ADCGOV", "DCARAT", "SDCVEL"},
        "the downcomer area is raised to the least fraction of the column area where it falls below it: a column "
        "area formed from the input compares as the marker, the fraction governs, and the area, its ratio to the "
        "column area and the downcomer velocity are formed from the column area");
    add({"OVDES"}, {"SDCVEL"},
        "the downcomer velocity is the liquid flow over the downcomer area, which is sized for that flow: both are "
        "formed from the over-design factor");
    add({"FOAM"}, {"CSVALV2"},
        "CAF0 is the capacity factor divided by the system factor: formed from it");
  }
  if (r.name == "QVKOLM_TRAYSZ" && r.what.ends_with("least diameter 0.5 m"))
    add({"DMIN"}, {"CSVALV2"},
        "the capacity factor at flood is worked out at the sized diameter where that is at least the least "
        "diameter, else at the least diameter: a missing least diameter compares as 1e35, above the sized one, and "
        "the factor is formed from it");
  if (r.name == "QVKOLM_TRAYSZ" && (r.what == "Float Valve" || r.what.starts_with("Flexitray, 2 passes")))
    add({"DCAMIN"},
        {"DSTAGE", "AACT", "ADCS", "DIAM", "AACTGOV", "ADCGOV", "DCARAT", "FPLGOV", "SDCVEL", "SWLEN", "TSZRES",
         "CSVALV2"},
        "the downcomer area is raised to the least fraction where it falls below it: compared as the marker, the "
        "fraction forms the areas, the diameter, the governing stage's layout and the capacity factor at flood");
}

// The traffic of a stage of the detailed entries, every stage's cell.
const std::vector<std::string> kTodTraffic = {"LiqMassFlowRate[*", "VapMassFlowRate[*", "LiqMassDensity[*",
                                              "VapMassDensity[*",  "LiqViscosity[*",    "SurfaceTension[*"};

// The exchange array's cells of quantity k (ResultIndex[k] = 1 + k n) at every stage of a fixture.
std::vector<std::string> exchanged(std::size_t k, std::size_t stages = kStages) {
  std::vector<std::string> cells;
  for (std::size_t s = 1; s <= stages; ++s) cells.push_back("ResultArray[" + std::to_string(k * stages + s - 1) + "]");
  return cells;
}
std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The detailed rating: results formed from a stage's traffic that do not move with it near the
// ordinary call.
void add_detailed_rating_exceptions(Row& r) {
  const auto add = [&r](const std::vector<std::string>& inputs, const std::vector<std::string>& words,
                        const std::string& reason) { r = excepting(std::move(r), inputs, words, reason); };
  add(kTodTraffic,
      {"MaxFloodingFactorRes", "MaxDCBackupRes", "MaxDCBackupTraySpaceRatioRes", "MaxDCVelocityRes",
       "MaxDCVelDesignVelRatioRes", "MaxLiqLoadRes", "SectionSummaryRes[0]", "SectionSummaryRes[2]"},
      "a maximum over the stages and passes: the stage's value formed from the input is missing, and so is a maximum "
      "of it");
  add({"LiqMassDensity[*"}, joined({"StageDryDPRes"}, exchanged(10)),
      "the dry drop in Pa (per unit height) is the liquid density times the dry head in m of liquid, the dry drop "
      "over that density: formed from it twice, the two cancel near the ordinary call");
  add({"VapMassDensity[*"},
      joined(joined(joined({"DCVelDesignVelRatio*", "MaxDCVelDesignVelRatioRes", "SectionSummaryRes[2]"}, exchanged(32)),
                    exchanged(33)),
             exchanged(34)),
      "the design downcomer velocity is the least of 250 gpm/ft2 and two terms of the density difference: a minimum "
      "of the vapour density, formed from it");
  if (r.what.ends_with("valve type 9"))
    add({"VapMassDensity[*"}, {"StageLiqHeadRes"},
        "the liquid head is the total drop less the dry drop, both formed from the vapour density (the valve load "
        "of the dry drop's fit reads it), whose terms in it cancel near the ordinary call");
  if (r.what.starts_with("Float Valve"))
    add({"VapMassFlowRate[*", "VapMassDensity[*"}, joined(joined({"StageDryDPRes"}, exchanged(10)), exchanged(11)),
        "the float valve's dry drop adds the open valve's term where the valve load reaches 2: compared as the marker, "
        "the load is above it, and the term is formed from it");
}

// The detailed sizing: the section is sized again at a stage that floods more than the sizing
// stage.
void add_detailed_sizing_exceptions(Row& r) {
  const auto add = [&r](const std::vector<std::string>& inputs, const std::vector<std::string>& words,
                        const std::string& reason) { r = excepting(std::move(r), inputs, words, reason); };
  const std::string again =
      "a stage whose percent of flood is formed from the input compares it as the marker, above every other stage's: "
      "the section is sized again at that stage, ";
  add({"LiqMassFlowRate[*", "VapMassFlowRate[*", "LiqMassDensity[*", "VapMassDensity[*", "SurfaceTension[*"},
      {"DiameterRes", "SectionDPRes", "WeirLengthRes", "DCVelocityRes", "FlowPathLengthRes", "DCAreaPerPassRes",
       "ActiveAreaPerPassRes", "SizingStageDPRes", "DCAreaFractionRes", "StageDPRes", "StageDiameterRes",
       "StageActiveAreaPerPassRes", "StageDCAreaPerPassRes", "ResultArray", "SizingLayoutRes", "TODTRAYREAL",
       "AerationFactorRes", "SystemLimitRes", "WeirCrestRes", "FloodPercentRes", "DCBackupRes", "DCBackupPercentRes",
       "SideDCVelocityRes", "CentreDCVelocityRes", "OffCentreDCVelocityRes", "WeirLoadRes", "WeirLoadBRes",
       "WeirLoadCRes", "SectionMaximaRes"},
      again + "whose diameter, sized to put that stage's flood formed from the input at the design fraction, has "
              "no value: every result formed from that diameter is missing");
}

// C9's reasons of the detailed entries' rows. The per-tray layout completion writes a default back
// into the tray record only where the record's word is missing (tray spacing 0.6096 m, weir
// height a twelfth of the spacing, clearance the weir height less 0.0127 m, system factor, wet
// multiplier and load factor 1, widths, hole, deck and valve words from the default layout); the
// rating hands the completed words of the stage with the most liquid back in TrayRealResult, the
// sizing the whole record in TODTRAYREAL. The rating completes no deck of type 10, which it rates as
// given; the sizing completes every tray once, at its sizing stage.
void add_detailed_reasons(Row& r) {
  const auto guard = [&r](const std::vector<std::string>& inputs, const std::vector<std::string>& words,
                          const std::string& reason) { r = guarded(std::move(r), inputs, words, reason); };
  const auto fixed = [&r](const std::vector<std::string>& inputs, double value, const std::string& reason) {
    r = defaulting(std::move(r), inputs, {"*"}, value, reason);
  };
  const auto handed = [&r](const std::string& input, const std::string& from, const std::string& reason) {
    r = defaulting_as_handed_back(std::move(r), {input}, {"*"}, from, reason);
  };
  const bool rating = r.name == "TOD_TRAYRT";
  const bool completed = !rating || r.what != "deck of type 10";
  const std::vector<std::string> noted =
      rating ? std::vector<std::string>{"MaxFloodingStageRes", "MaxDCBackupStageRes", "MaxDCVelocityStageRes",
                                        "MaxLiqLoadStageRes", "SectionSummaryRes[1]"}
             : std::vector<std::string>{"SizingStageRes"};
  guard({"*"}, noted,
        rating ? "a section maximum notes the stage and pass where its value exceeds the largest so far: a stage value "
                 "formed from the input compares as 1e35, so the first such stage is noted"
               : "the sizing stage is the one whose flood compares largest: a flood formed from the input compares as "
                 "1e35, and that stage is chosen (its diameter then has no value)");
  guard({"LiqMassFlowRate[*"}, {"TrayRealResult"},
        "the copy of the stage with the most liquid skips a stage whose liquid mass flow is missing: the copy is "
        "another stage's");
  const std::string complete = "the layout completion writes a default back only where the tray record's word is "
                               "missing: ";
  if (rating) {
    fixed({"TrayReal4"}, 1.0, "a missing load factor on both mass flows is 1");
    fixed({"TrayReal66"}, 1.0, "a missing dry multiplier is 1");
    if (!completed) return;
    fixed({"TraySpacing"}, 0.6096, complete + "the tray spacing 0.6096 m");
    fixed({"SystemFoamingFactor"}, 1.0, complete + "the system factor 1");
    fixed({"TrayReal24"}, 1.0, complete + "the wet multiplier 1");
    fixed({"TrayRealInput[32]"}, 10.0, complete + "the liquid-load percentage of the system limit, 10");
    guard({"TrayRealInput[40]"}, {"*"},
          complete + "the caps per m2, which follow from the number of caps where that is given (count mode 1)");
    // (the default layout's weir height and clearance are those of pass 1, a twelfth of the spacing and
    // the weir height less 0.0127 m where pass 1 lacks them: every pass's missing one takes them)
    handed("WeirHeight[*", "TrayRealResult[1]", complete + "the weir height of pass 1, or a twelfth of the spacing");
    handed("Clearance[*", "TrayRealResult[2]", complete + "the side clearance, or the weir height less 0.0127 m");
    for (int k = 0; k < 3; ++k) {
      const std::string top = "TrayRealResult[" + std::to_string(3 + k) + "]";
      const std::string cell = "[" + std::to_string(k) + "]";
      handed("TopWidth" + cell, top, complete + "the downcomer width of the default layout");
      handed("BottomWidth" + cell, top, "a downcomer without a bottom width is vertical: its bottom width is its top width");
    }
    handed("HoleDiameter", "TrayRealResult[12]", complete + "the hole diameter");
    handed("DeckThickness", "TrayRealResult[14]", complete + "the deck thickness");
    handed("ValveDensity", "TrayRealResult[15]", complete + "the valves per m2");
    handed("ValveThickness", "TrayRealResult[16]", complete + "the valve thickness");
    handed("ValveLift", "TrayRealResult[17]", complete + "the valve leg height");
    handed("CapDiameter", "TrayRealResult[19]", complete + "the cap diameter");
    guard({"SieveHoleAreaActiveAreaRatio"}, {"*"}, complete + "the hole area percent (handed back as a fraction)");
    guard({"Diameter"}, {"*"}, complete + "the diameter, sized from the stage's traffic at the design fraction 0.8");
    guard({"TrayReal42"}, {"*"}, complete + "the off-centre downcomer position, placed by the balance of the passes");
  } else {
    fixed({"OverDesignFactor"}, 1.0, "a missing over-design factor is 1");
    if (!completed) return;
    fixed({"SystemFoamingFactor"}, 1.0, complete + "the system factor 1");
    handed("TraySpacing", "TODTRAYREAL[0]", complete + "the tray spacing");
    handed("WeirHeight", "TODTRAYREAL[4]", complete + "the weir height");
    handed("Clearance", "TODTRAYREAL[8]", complete + "the side clearance");
    handed("DeckThickness", "TODTRAYREAL[22]", complete + "the deck thickness");
    handed("ValveThickness", "TODTRAYREAL[42]", complete + "the valve thickness");
    handed("TODTRAYREAL[*", kItself, complete + "the word handed back in the record");
    guard({"SieveHoleAreaActiveAreaRatio"}, {"*"}, complete + "the hole area percent (the record holds 100 times it)");
  }
}

// C9's reasons of the tray section entries' rows: numbers at an input's marker that a default, a
// branch or a guard of the entry explains.
void add_tray_section_reasons(Row& r) {
  const auto guard = [&r](const std::vector<std::string>& inputs, const std::vector<std::string>& words,
                          const std::string& reason) { r = guarded(std::move(r), inputs, words, reason); };
  const auto branch = [&r](const std::vector<std::string>& inputs, const std::vector<std::string>& words,
                           double large, const std::string& reason) {
    r = branching(std::move(r), inputs, words, large, reason);
  };
  if (r.name == "QVKOLM_TRAYRT") {
    guard({"*"}, {"IFLMXST", "IBTSMXST", "IVELMXST", "IWLMXST", "TRXRES[1]"},
          "a section maximum notes a stage where its value exceeds the largest so far: a stage value formed from "
          "the input compares as 1e35, so the first such stage is noted");
    guard({"TSPACE"}, {"BTSBKMX", "DCVELMX"},
          "the backup beside the largest backup fraction, and the velocity beside the largest downcomer flood, are "
          "those of the stage noted, and read no tray spacing");
    guard({"FOAM", "RHOV[*"}, {"DCVELMX"},
          "the velocity beside the largest downcomer flood is that of the stage noted, and reads neither the system "
          "factor nor the vapour density");
    r = defaulting_as_handed_back(std::move(r), {"HWEIR[*", "DCCLR[*", "DCTOPW[*", "CAPD"}, {"*"}, kItself,
                                  "a missing tray dimension takes its default, written back into the argument");
    for (const char* k : {"0", "1", "2", "3"})
      r = defaulting_as_handed_back(std::move(r), {std::string("DCBOTW[") + k + "]"}, {"*"}, std::string("DCTOPW[") + k + "]",
                                    "a downcomer without a bottom width is vertical: its bottom width is its top width");
    r = defaulting(std::move(r), {"CAPSP"}, {"*"}, 0.25 * 0.1016,
                   "a missing cap spacing is a quarter of the cap diameter (the default 0.1016 m of these columns)");
    r = defaulting(std::move(r), {"VLIFT"}, {"*"}, 0.0, "a missing valve lift is taken as a lift of 0 inches");
    branch({"SKIRT"}, {"*"}, 1.0, "a missing skirt height compares as 1e35: the skirt class 3 (above 0.03175 m)");
    branch({"VALVET"}, {"*"}, 1.0,
           "a missing valve thickness compares as 1e35: the valve-thickness code 6 (above 0.0026416 m)");
    branch({"DECKT"}, {"*"}, 1.0,
           "the orifice coefficient of a sieve deck is read from the ratio of deck thickness to hole diameter: a "
           "missing thickness picks the thick-deck row, which reads neither");
    branch({"HOLED"}, {"DPDRY"}, 0.001,
           "the orifice coefficient of a sieve deck is read from the ratio of deck thickness to hole diameter: a "
           "ratio formed from a missing hole diameter compares as the marker and picks the thick-deck row, that of "
           "the smallest holes, and the dry drop reads the hole diameter nowhere else");
    if (r.what.ends_with("Bulletin 960-1"))
      branch({"WL[*"}, {"FLOODMX", "FLOODA", "FLOODB", "VFLRAT"}, 1.0,
           "Bulletin 960-1's flood is C/(c 0.46 SF) when C/L exceeds 0.0102, else it adds the liquid rate L: C/L "
           "formed from a missing liquid flow compares as the marker, the branch of a small flow, which reads no L");
    if (r.what.ends_with("Bulletin 960"))
      branch({"RHOV[*"}, {"DCVRA", "DCVRB", "LFLRAT"}, 1.0,
           "the Bulletin 960 design downcomer velocity is chart 3's, whose value at a density difference of 30 lb/ft3 "
           "or more is 175 TS/24: the difference formed from a missing vapour density compares as the marker, the "
           "branch of a small vapour density, which reads no density");
  }
  if (r.name == "QVKOLM_TRAYSZ") {
    guard({"*"}, {"IDMXST"},
          "a stage diameter formed from the input is larger than any: the first such stage governs");
    const bool ballast = r.what.starts_with("Ballast") || r.what == "sieve, Glitsch";
    if (ballast)
      guard({"FRACFL", "DCAMIN", "OVDES", "QLIQ[*", "QVAP[*", "RHOL[*"}, {"CSVALV1", "CSVALV2"},
            "the capacity factors handed back are the governing stage's, the first whose diameter, formed from the "
            "input, compares as 1e35; its factor reads only the vapour density, the tray spacing and the system "
            "factor");
    if (r.what.starts_with("Ballast"))
      r = defaulting(std::move(r), {"DECKT"}, {"*"}, 0.00635,
                     "a Ballast sizing without a deck thickness takes deck code 4, a deck of 0.00635 m (3 gauge)");
    if (r.what == "Float Valve")
      guard({"DCAMIN"}, {"AACTGOV"},
            "the governing stage's active area: its diameter formed from the least downcomer fraction compares as "
            "1e35 and the first such stage governs; its active area, sized for flood, reads no least fraction");
  }
}

// C9's reasons of the packed section's rows: the section drop and the largest holdup skip a segment
// without a value, a missing height per stage, area, void fraction or packing factor is completed
// (the default HETP, the catalogue's values, handed back), a missing design fraction is 0.8, a
// capacity factor at flooding of 1e35 is not given, and the Montz overflow guards hold for numbers
// only.
void add_packed_reasons(Row& r) {
  const std::vector<std::string> stage = {"WL[*",   "WV[*",   "QLIQ[*",  "QVAP[*",    "RHOL[*", "RHOV[*", "VISL[*",
                                          "VISV[*", "SIGMA[*", "FLOWPAR[*", "QRV[*", "PRES[*"};
  r = guarded(std::move(r), stage, {"DPSEC"},
              "the section drop adds a segment's drop p only when 0 < p < 1e35: a segment without a drop adds nothing");
  r = guarded(std::move(r), stage, {"HOLDMX"},
              "the largest holdup takes a segment's holdup only where it has a value: a segment without one is skipped");
  // (the fixtures' fourth result column, at RUSR 10 + s - 1 for the section's stages 2 to 4)
  r = guarded(std::move(r), {"*"}, {"RUSR[10]", "RUSR[11]", "RUSR[12]"},
              "the drop per height is written only where 0 < drop < 1e35: beside a drop without a value the host's "
              "cell stays as it was");
  r = defaulting_as_handed_back(std::move(r), {"HETPIN"}, {"*"}, "HETP[2]",
                                "a missing height per stage is completed by the packing's default HETP");
  r = defaulting_as_handed_back(std::move(r), {"AREA", "VOIDF", "PFAC"}, {"*"}, kItself,
                                "a missing specific area, void fraction or packing factor is filled from the catalogue");
  r = defaulting(std::move(r), {"FRACMAX"}, {"*"}, 0.8, "a missing design fraction of capacity is 0.8");
  const std::vector<std::string> but_codes = {"DIAM", "DSTAGE", "DPSTAGE", "DPSEC", "FRCAP", "FRCAPMX", "CSMAX",
                                              "HOLD",  "HOLDMX", "RSEG",   "RUSR", "VL",    "VLMAX", "PKSRRES[4]"};
  r = guarded(std::move(r), {"CSFLOOD"}, but_codes,
              "a capacity factor at flooding of 1e35 is not given: the flooding method's correlation sizes the segment, "
              "with its own range code");
  std::vector<std::string> lacking = stage;
  lacking.insert(lacking.end(), {"FOAM", "OVDES"});
  r = uncoded(std::move(r), lacking, {"PKSRRES[3]", "PKSRRES[4]"},
              "a range code of a quantity without a value is not given: the result it qualifies is 1e35, and the "
              "input's line explains it");
  if (r.what.starts_with("Robbins") || r.what.starts_with("Goodloe"))
    r = branching(std::move(r), {"PRES[*"}, {"*"}, 1e6,
                  "the gas term is multiplied by 10^(0.3 rV) when PRES > 101325 Pa (Goodloe: the pressure factor is 1 "
                  "above 760 mmHg): a pressure without a value compares as 1e35, above it, and nothing else reads it");
  if (r.what.starts_with("Raschig") || r.what.starts_with("Billet-Schultes"))
    r = branching(std::move(r), {"QVAP[*"}, {"HOLD[*", "RUSR"}, 100.0,
                  "uV > uFl: hL = hLFl, the holdup at the flooding point, which reads no gas velocity");
  if (r.what.starts_with("family model")) {
    const std::string why = "HLSEG := h0 / (1 - drop/12)^0.15 when drop < 11.882 mbar/m, else 2 h0: a drop without a "
                            "value compares as 1e35, and h0 reads neither the gas flow nor the surface tension";
    r = branching(std::move(r), {"WV[*"}, {"HOLD[*", "RUSR"}, 100.0, why);
    // (the drop rises as the surface tension falls, through its factor below 5 mN/m)
    r = branching(std::move(r), {"SIGMA[*"}, {"HOLD[*", "RUSR"}, 1e-12, why);
  }
  if (r.what.starts_with("Montz"))
    r = guarded(std::move(r), {"*"}, {"ISTAT", "PKSRRES[4]", "PKSRRES[5]"},
                "the Montz overflow guards hold for numbers only: a drop formed from the input is no code -2");
}

// C8's exceptions of the section entries' rows, each (input, result) pair formed from the input
// where it looks independent of it near the ordinary call.
void add_exceptions(Row& r) {
  const auto add = [&r](const std::vector<std::string>& inputs, const std::vector<std::string>& words,
                        const std::string& reason) { r = excepting(std::move(r), inputs, words, reason); };
  add_tray_section_exceptions(r);
  add_tray_section_reasons(r);
  if (r.name == "TOD_TRAYRT" || r.name == "TOD_TRAYSZ") add_detailed_reasons(r);
  if (r.name == "QVKOLM_PACKSR") add_packed_reasons(r);
  if (r.name == "TOD_TRAYRT") add_detailed_rating_exceptions(r);
  if (r.name == "TOD_TRAYSZ") add_detailed_sizing_exceptions(r);
  if (r.name == "QVKOLM_PACKSR" && r.what.ends_with(", sized"))
    add({"WL[*", "WV[*", "QLIQ[*", "QVAP[*", "RHOL[*", "RHOV[*", "VISL[*", "VISV[*", "SIGMA[*", "FLOWPAR[*", "QRV[*"},
        {"FRCAPMX", "CSMAX"},
        "a sizing reaches its design capacity at the sized diameter, the largest of the segments' diameters, each "
        "formed from its segment's inputs");
  if (r.name == "QVKOLM_PACKSR" && r.what.ends_with(", sized"))
    add({"FOAM"}, {"RUSR[1]", "RUSR[2]", "RUSR[3]"},
        "the percentage of flooding is read at the sized diameter, which the flooding line forms from the system "
        "factor: sized at the design fraction it rounds to the same percentage, and without the factor there is no "
        "diameter to read it at");
  if (r.name == "QVKOLM_PACKSR" && r.what == "Montz 655, packing factor given, sized") {
    add({"SIGMA[*", "VISL[*", "VISV[*"}, {"DPSTAGE", "RUSR[7]", "RUSR[8]", "RUSR[10]", "RUSR[11]", "RUSR[12]"},
        "the Montz drop is the fitted drop times the surface-tension and viscosity factors; at the small diameter "
        "sized for this packing the fitted drop is 0, its overflow guard's value, and a product with a factor "
        "without value has none (nor has the drop per height formed from it)");
    add({"WL[*", "WV[*", "RHOL[*", "RHOV[*", "FOAM", "OVDES", "PFAC"},
        {"DPSTAGE", "DPSEC", "RUSR[7]", "RUSR[8]", "RUSR[9]", "RUSR[10]", "RUSR[11]", "RUSR[12]"},
        "at the small diameter sized for this packing the fitted drop is 0, its overflow guard's value; the section "
        "diameter is sized from the input, and at a diameter without value the liquid load and F-factor have none, "
        "for which the guard does not hold: the drop is formed from them");
  }
  if (r.name == "QVKOLM_PACKSR" && r.what.starts_with("family model"))
    add({"SIGMA[*", "VISL[*"},
        {"DIAM", "DSTAGE", "DPSTAGE", "FRCAP", "FRCAPMX", "DPSEC", "HOLD", "HOLDMX", "RSEG", "RUSR", "VL", "VLMAX"},
        "the family model's capacity factor is constant between 5 and 27 mN/m of surface tension and up to 1 mPa s "
        "of liquid viscosity; a value without one compares as the marker, beyond those limits, where the factor, and "
        "the capacity, drop and sized diameter read from it, are formed from it");
}

}  // namespace

// The names a history line gives the words of the detailed tray model's real record: the index
// names of kolm/tod_records.h in mixed case (WeirHeightPass1), as the library's lines name them.
namespace {
std::vector<std::string> names_of_words(std::size_t words, std::string (*name)(std::size_t)) {
  std::vector<std::string> n;
  for (std::size_t w = 0; w < words; ++w) n.push_back(name(w));
  return n;
}
}  // namespace

const std::vector<std::string>& tod_word_names() {
  static const std::vector<std::string> names = names_of_words(KOLM_TOD_REAL_SIZE, detailed_tray::tod_real_word_name);
  return names;
}

const std::vector<std::string>& tod_int_word_names() {
  static const std::vector<std::string> names = names_of_words(KOLM_TOD_INT_SIZE, detailed_tray::tod_int_word_name);
  return names;
}

namespace {

// The row of word w of a record whose argument row is `record`, of the word's class and name (a
// row made once and kept: the sweep holds pointers to it).
const channel::InputRow* word_row(const channel::InputRow& record, std::size_t w, channel::InputClass input_class,
                                  std::string_view name) {
  static std::map<std::tuple<const channel::InputRow*, std::size_t, channel::InputClass>, channel::InputRow> rows;
  const auto [it, fresh] = rows.try_emplace({&record, w, input_class}, record);
  if (fresh) {
    it->second.input_class = input_class;
    if (!name.empty()) it->second.name = name;
    it->second.meaning = {};
  }
  return &it->second;
}

}  // namespace

// The row of word w of a detailed tray record (TOD_TRAYRT's TrayRealInput, TOD_TRAYSZ's
// TODTRAYREAL) that the record's argument row `record` hands in: the record's flow, the word's
// class (detailed_tray/tod_record_classes.h) and the word's name, which its lines give it.
const channel::InputRow* tod_word_row(const channel::InputRow& record, std::size_t w) {
  return word_row(record, w, detailed_tray::tod_real_word_class(w), tod_word_names().at(w));
}

// The row of word w of the detailed tray's integer record (TODTRAYINT) that the record's argument
// row hands in: the word's class (detailed_tray/tod_record_classes.h: the numbers of caps and
// valves counts, every other word a code the tray model reads by its own rule) and, for a count,
// its name as its line gives it.
const channel::InputRow* tod_int_word_row(const channel::InputRow& record, std::size_t w) {
  std::string_view name;
  for (const detailed_tray::TodIntWordClass& c : detailed_tray::tod_word_classes::kCountWords)
    if (c.word == w) name = c.name;
  return word_row(record, w, detailed_tray::tod_int_word_class(w), name);
}

// Why a sieve or cap tray sized by a flooding method has a diameter that falls on as the liquid
// vanishes (Row::falls_with_liquid): a capacity that grows without bound there, as the method's
// correlation is written. None for the other methods.
std::string falls_with_liquid(std::int64_t method) {
  if (method == 1 || method == 2)
    return "the capacity fit of the method grows as -ln FP (method 1) or log10(1/FP) (method 2), FP the flow "
           "parameter, which falls with the liquid";
  if (method == 9) return "the Kister-Haas flood height falls as the liquid load to the power 0.59";
  return {};
}
// The same of a detailed sizing: the sieve and the deck of type 10 are sized by the record's method.
std::string tod_falls_with_liquid(std::int64_t type, std::int64_t passes) {
  if (type != detailed_tray::kTodSieve && type != detailed_tray::kTodOtherDeck) return {};
  return falls_with_liquid(TodSizingCells::tray_section(type, passes, 1).TODTRAYINT[detailed_tray::tod_int::kFloodMethod]);
}

std::vector<Row> tray_grid_rows() {
  std::vector<Row> rows;
  const char* const names[] = {"", "caps", "sieve", "Ballast", "Flexitray", "Float Valve"};
  const double diameters[] = {2.8, 3.0, 3.6, 3.6};
  for (std::int64_t itray = 1; itray <= 5; ++itray) {
    for (std::int64_t npass = 1; npass <= 4; ++npass) {
      const std::string what =
          std::string(names[itray]) + ", " + std::to_string(npass) + (npass == 1 ? " pass" : " passes");
      // Fair's flooding for the caps, sieve and valve trays, Bulletin 960 for the Flexitray
      const std::int64_t method = itray == 4 ? 6 : 1;
      const RatedTray r{"", itray, npass, method, itray == 4 ? 1 : (itray == 5 ? 10 : 1), diameters[npass - 1]};
      rows.push_back(
          table_row<TrayRating>("QVKOLM_TRAYRT", "G_QVKOLM_TRAYRT", what, [r] { return TrayRating(rated(r)); }));
      const SizedTray z{"", itray, npass, method};
      rows.push_back(
          table_row<TraySizing>("QVKOLM_TRAYSZ", "G_QVKOLM_TRAYSZ", what, [z] { return TraySizing(sized(z)); }));
      if (itray <= 2) rows.back().falls_with_liquid = falls_with_liquid(method);
    }
  }
  namespace dt = detailed_tray;
  for (const std::int64_t type :
       {dt::kTodCaps, dt::kTodSieve, dt::kTodBallast, dt::kTodFlexitray, dt::kTodFloatValve, dt::kTodOtherDeck}) {
    for (std::int64_t passes = 1; passes <= (type == dt::kTodOtherDeck ? 1 : 4); ++passes) {
      const std::string what = (type == dt::kTodOtherDeck ? std::string("deck of type 10")
                                                                      : std::string(names[type])) +
                               ", " + std::to_string(passes) + (passes == 1 ? " pass" : " passes");
      rows.push_back(table_row<TodRating>("TOD_TRAYRT", "G_TOD_TRAYRT", what, [type, passes] {
        return TodRating(TodRatingCells::tray_section(type, passes, kStages, true));
      }));
      rows.push_back(table_row<TodSizing>("TOD_TRAYSZ", "", what, [type, passes] {
        return TodSizing(TodSizingCells::tray_section(type, passes, kStages));
      }));
      rows.back().falls_with_liquid = tod_falls_with_liquid(type, passes);
    }
  }
  return rows;
}

std::vector<Row> glitsch_flood_rows() {
  static const RatedTray kTrays[] = {
      {"sieve, 1 pass, Glitsch", 2, 1, 4, 0, 1.8},
      {"tray type 7, 2 passes, Glitsch", 7, 2, 4, 0, 3.0},
      {"tray type 7, 1 pass, method 8", 7, 1, 8, 0, 2.8},
      {"tray type 7, 1 pass, method 12", 7, 1, 12, 0, 2.8},
      // (the line of a code outside its rows, a tray type's or a Flexitray's flooding method's,
      // explains what the code leaves missing, not what a vanishing spacing leaves without a value)
      {"tray type 7, 1 pass, SDO72", 7, 1, 11, 0, 2.8},
      {"Flexitray, 2 passes, method 1", 4, 2, 1, 3, 3.0},
  };
  std::vector<Row> rows;
  for (const RatedTray& k : kTrays)
    rows.push_back(table_row<TrayRating>("QVKOLM_TRAYRT", "G_QVKOLM_TRAYRT", k.what, [k] { return TrayRating(rated(k)); }));
  return rows;
}

std::vector<Row> engine_rows() {
  std::vector<Row> rows;
  for (const RatedTray& k : kRatedTrays)
    rows.push_back(table_row<TrayRating>("QVKOLM_TRAYRT", "G_QVKOLM_TRAYRT", k.what, [k] { return TrayRating(rated(k)); }));
  for (const SizedTray& k : kSizedTrays) {
    rows.push_back(table_row<TraySizing>("QVKOLM_TRAYSZ", "G_QVKOLM_TRAYSZ", k.what, [k] { return TraySizing(sized(k)); }));
    if (k.itray <= 2) rows.back().falls_with_liquid = falls_with_liquid(k.method);
  }
  for (const DetailedTray& k : kDetailedTrays) {
    // The record of the stage with the largest liquid flow holds what an earlier call left there
    // (word 0, the flow the stages must pass, at 0): a word the call does not write keeps it.
    rows.push_back(table_row<TodRating>("TOD_TRAYRT", "G_TOD_TRAYRT", k.what, [k] {
      TodRatingCells c = TodRatingCells::tray_section(k.type, k.passes, kStages, k.layout_given);
      std::fill(c.TrayRealResult.begin() + 1, c.TrayRealResult.end(), 7.0);
      return TodRating(std::move(c));
    }));
    rows.push_back(table_row<TodSizing>("TOD_TRAYSZ", "", k.what, [k] {
      TodSizingCells c = TodSizingCells::tray_section(k.type, k.passes, kStages);
      std::fill(c.TrayRealResult.begin() + 1, c.TrayRealResult.end(), 7.0);
      return TodSizing(std::move(c));
    }));
    rows.back().falls_with_liquid = tod_falls_with_liquid(k.type, k.passes);
  }
  // The Flexitray deck of valve type 9, whose dry drop the valve-load fit gives: below a load of 5
  // its closed-valve term alone, above it the open valve's term added (after the other detailed
  // rows, which keep their sample of the record's words).
  rows.push_back(table_row<TodRating>("TOD_TRAYRT", "G_TOD_TRAYRT", "Flexitray, 2 passes, valve type 9", [] {
    TodRatingCells c = TodRatingCells::tray_section(detailed_tray::kTodFlexitray, 2, kStages, true);
    std::fill(c.TrayRealResult.begin() + 1, c.TrayRealResult.end(), 7.0);
    c.ValveType[0] = c.TODTRAYINT[detailed_tray::tod_int::kValveCode] = 9;
    return TodRating(std::move(c));
  }));
  for (const PackedMethod& m : kPackedMethods) {
    for (std::int64_t kind : {1, 2}) {
      const std::string what = std::string(m.name) + (kind == 1 ? ", sized" : ", rated");
      rows.push_back(table_row<PackedCells>("QVKOLM_PACKSR", "G_QVKOLM_PACKSR", what,
                                            [m, kind] {
                                              const PackingHandles none(0, 0);
                                              PackedSectionCase c = packed_method_case(m, kind, none);
                                              return PackedCells::of(c);
                                            },
                                            2));
    }
  }
  // The Tsai sizing without the optional result columns (IUWRT 0), whose lines would name each
  // segment whose loads are formed beyond any number: the section's own lines name what it leaves
  // missing.
  rows.push_back(table_row<PackedCells>("QVKOLM_PACKSR", "G_QVKOLM_PACKSR", "Tsai, Eckert line, no optional results, sized",
                                        [] {
                                          const PackingHandles none(0, 0);
                                          PackedSectionCase c = packed_method_case(kPackedMethods[0], 1, none);
                                          c.iuwrt = 0;
                                          return PackedCells::of(c);
                                        },
                                        2));
  // A Montz size the catalogue has no packing factor for, the host giving one: the drop and the
  // holdup are formed without it (only the flooding line reads it), rated at 2.6 m and sized.
  for (std::int64_t kind : {1, 2}) {
    const std::string what = std::string("Montz 655, packing factor given, ") + (kind == 1 ? "sized" : "rated at 2.6 m");
    rows.push_back(table_row<PackedCells>("QVKOLM_PACKSR", "G_QVKOLM_PACKSR", what,
                                          [kind] {
                                            const PackingHandles none(0, 0);
                                            const PackedMethod montz{"Montz", 908, 15, 655, 7, 0, kOwnMethods};
                                            PackedSectionCase c = packed_method_case(montz, kind, none);
                                            c.pfac = 70.0;
                                            if (kind == 2) c.diam = 2.6;
                                            return PackedCells::of(c);
                                          },
                                          2));
    rows.back().every_word = true;
  }
  for (Row& r : rows) add_exceptions(r);
  return rows;
}

std::vector<Row> engine_code_rows() {
  std::vector<Row> rows;
  // The detailed section rating and sizing of a one-pass section of `type`, layout given, with the
  // word `word` of its integer record at `value`.
  const auto both = [&rows](const std::string& what, std::int64_t type, std::size_t word, std::int64_t value) {
    rows.push_back(table_row<TodRating>("TOD_TRAYRT", "G_TOD_TRAYRT", what, [type, word, value] {
      TodRatingCells c = TodRatingCells::tray_section(type, 1, kStages, true);
      c.TODTRAYINT[word] = value;
      return TodRating(std::move(c));
    }));
    rows.push_back(table_row<TodSizing>("TOD_TRAYSZ", "", what, [type, word, value] {
      TodSizingCells c = TodSizingCells::tray_section(type, 1, kStages);
      c.TODTRAYINT[word] = value;
      return TodSizing(std::move(c));
    }));
  };
  // A Ballast section rated and sized with the tray engine's Ballast drop and downcomer backup
  // (integer word 32 at 1): the catalogue's valve type and material select the drop's constants.
  both("Ballast, 1 pass, layout given, the tray engine's drop", detailed_tray::kTodBallast,
       detailed_tray::tod_int::kBallastMethod, 1);
  // A deck of type 10 rated and sized by its own correlations (integer word 30, its rating switch,
  // at 1; at 0 it is rated as a sieve deck).
  both("deck of type 10, rated by its deck", detailed_tray::kTodOtherDeck, detailed_tray::tod_int::kDeckRated, 1);
  return rows;
}

}  // namespace kolm::testing::contract
