// Fuzz target: the engine entries QVKOLM_PACKSR, QVKOLM_TRAYRT, QVKOLM_TRAYSZ, KOLM_TRAYXU,
// TOD_TRAYRT and TOD_TRAYSZ and the derivative entries G_QVKOLM_PACKSR, G_QVKOLM_TRAYRT, G_QVKOLM_TRAYSZ and
// G_TOD_TRAYRT called
// directly, as a host would, with a garbage control record and hostile values in every scalar.
// The shape of each argument comes from the entry's own argument table (channel/entry_arguments.h): one
// heap block per argument, of exactly the elements the table promises (one per column stage for
// the stage arrays). The column itself is sound (1 <= start <= end <= stages), the user-routine
// words hold no routine, and the handles in the record are 0 or live objects. A derivative entry
// gets g_p_ from 0 to 101 (101 is refused) and, behind each active argument
// (derivatives/derivative_entry_tables.h), a derivative block of exactly g_p_ doubles (at most
// 100) for a scalar and ldg x elements for an array, ldg being g_p_ or a little more. In about one
// call of sixteen one pointer, picked by the input (g_p_, an argument, a derivative array or a
// leading dimension), is null. The exchange array of TOD_TRAYRT and TOD_TRAYSZ holds 38 blocks of
// one cell per column stage, and its index record gives each quantity a block start inside it.
// Some calls carry plausible traffic with one impossible value (or no liquid at all, or a vapour as
// dense as its liquid, or nearly), some also a plausible section with one hostile geometry,
// efficiency, design or hardware value or code (see Call). Seeded calls start from the tests'
// packed section and tray sizing and rating sections and check what comes back (see below).
#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

#include "channel/entry_arguments.h"
#include "fuzz_support.h"
#include "kolm/engine.h"
#include "derivatives/derivative_entry_tables.h"
#include "kolm/messages.h"
#include "kolm/packing_engine.h"
#include "kolm/platform.h"
#include "kolm/tod_rating.h"
#include "kolm/tod_sizing.h"
#include "kolm/tray_rating.h"
#include "support/packed_section_entry.h"
#include "support/readable_numbers.h"
#include "support/tray_entry_cells.h"

namespace {

using kolm::fuzz::Input;

// The diagnostic object and results list a control record may name.
struct Objects {
  std::int64_t diagnostic = 0, results = 0;
  Objects() {
    const std::int64_t nh = 0, level = 0;
    std::int64_t err = 0;
    CREATE_DIAGOBJECT_F(&nh, &level, &diagnostic, &err);
    CREATE_RESULTSOBJECT_F(&results, &err);
  }
  Objects(const Objects&) = delete;
  Objects& operator=(const Objects&) = delete;
  ~Objects() {
    std::int64_t err = 0;
    DELETE_DIAGOBJECT_F(&diagnostic, &err);
    DELETE_RESULTSOBJECT_F(&results, &err);
  }
};

// The arguments of one entry call: every block it hands over, and the column they describe.
class Call {
 public:
  Call(Input& in, const Objects& objects) : in_(in), objects_(objects) {
    stages_ = 1 + static_cast<std::int64_t>(in.below(24));
    start_ = 1 + static_cast<std::int64_t>(in.below(static_cast<std::size_t>(stages_)));
    end_ = start_ + static_cast<std::int64_t>(in.below(static_cast<std::size_t>(stages_ - start_ + 1)));
    user_integers_ = static_cast<std::int64_t>(in.below(5));
    user_reals_ = static_cast<std::int64_t>(in.below(5));
    directions_ = static_cast<std::int64_t>(in.below(102));
    leading_ = directions_ + static_cast<std::int64_t>(in.below(3));
    if (in.byte() < 16) null_at_ = in.below(kMostPointers);
    plausible_ = (in.byte() & 1) != 0;
    bad_quantity_ = in.below(std::size(kTraffic));
    bad_stage_ = in.below(static_cast<std::size_t>(stages_));
    bad_value_ = kImpossible[in.below(std::size(kImpossible))];
    section_ = plausible_ && (in.byte() & 1) != 0;
    hostile_input_ = in.below(std::size(kHostileInputs));
    hostile_value_ = in.below(std::size(kHostileValues));
    hostile_code_ = in.below(std::size(kHostileCodes) + 1);  // the last: none
    edge_traffic_ = in.below(4);
  }

  // The direction count g_p_ of a derivative entry.
  const std::int64_t* directions() { return null_here() ? nullptr : cell(directions_); }

  // The derivative block of an active argument of `elements` elements (-1: one per column
  // stage): g_p_ doubles for a scalar, ldg x elements for an array.
  template <class P>
  P derivatives(int elements) {
    using T = std::remove_cv_t<std::remove_pointer_t<P>>;
    if (null_here()) return nullptr;
    const std::size_t columns = elements == -1 ? static_cast<std::size_t>(stages_) : static_cast<std::size_t>(elements);
    const std::int64_t rows = directions_ < 100 ? directions_ : 100;
    const std::size_t n = static_cast<std::size_t>(columns == 1 ? rows : leading_ * static_cast<std::int64_t>(columns));
    auto block = std::make_unique<T[]>(n);
    for (std::size_t i = 0; i < n; ++i) block[i] = in_.value<T>();
    return keep(std::move(block));
  }

  // The leading dimension of a derivative block.
  const std::int64_t* leading() { return null_here() ? nullptr : cell(leading_); }

  // The argument `name` of a table row: kind by its C type, elements as the table says (-1: one
  // per column stage, 0: user work arrays by their counts, unused cells one cell).
  template <class P>
  P arg(std::string_view name, int elements) {
    using T = std::remove_cv_t<std::remove_pointer_t<P>>;
    if (null_here()) return nullptr;
    if constexpr (std::is_same_v<T, KOLM_ENGCTL>) {
      auto block = std::make_unique<KOLM_ENGCTL[]>(1);
      std::int64_t* word = &block[0].NH;
      for (int i = 0; i < KOLM_ENGCTL_WORDS; ++i) word[i] = in_.integer();
      block[0].PKUSRFN = 0;
      block[0].TRUSRFN = 0;
      block[0].DIAGOBJ = in_.byte() & 1 ? objects_.diagnostic : 0;
      block[0].RESOBJ = in_.byte() & 1 ? objects_.results : 0;
      control_ = block.get();
      return keep(std::move(block));
    } else if constexpr (std::is_void_v<T>) {
      return keep(std::make_unique<std::int64_t[]>(1));
    } else {
      std::size_t n = elements == -1 ? static_cast<std::size_t>(stages_) : static_cast<std::size_t>(elements);
      if (elements == 0) n = name == "IUSR" ? user_integers_ : name == "RUSR" ? user_reals_ : 1;
      const std::size_t exchange = kExchangeQuantities * static_cast<std::size_t>(stages_);
      if (name == "ResultArray") n = exchange;
      auto block = std::make_unique<T[]>(n);
      for (std::size_t i = 0; i < n; ++i) block[i] = in_.value<T>();
      if (section_) plant_section(name, block.get(), n);
      if constexpr (std::is_same_v<T, double>) {
        if (elements == -1) plant_traffic(name, block.get());
      }
      if constexpr (std::is_same_v<T, std::int64_t>) {
        if (name == "NSTG") block[0] = stages_;
        if (name == "ISTART") block[0] = start_;
        if (name == "IEND") block[0] = end_;
        if (name == "NSTGSEC") block[0] = end_ - start_ + 1;
        if (name == "NIUSR") block[0] = user_integers_;
        if (name == "NRUSR") block[0] = user_reals_;
        if (name == "NumberOfStagesInColumn") block[0] = stages_;
        if (name == "StartingStage") block[0] = start_;
        if (name == "EndingStage") block[0] = end_;
        if (name == "ResultIndex")
          for (std::size_t k = 0; k < n; ++k)
            block[k] = 1 + static_cast<std::int64_t>(in_.below(exchange - static_cast<std::size_t>(stages_) + 1));
      }
      return keep(std::move(block));
    }
  }

  // With call mode 1 an entry under the call-mode rule made its own objects and left their handles
  // in the record (KOLM_TRAYXU, not under the rule, leaves the record's handles as they came).
  ~Call() {
    if (control_ == nullptr || control_->CALLMODE != 1) return;
    std::int64_t err = 0;
    if (control_->DIAGOBJ != objects_.diagnostic) DELETE_DIAGOBJECT_F(&control_->DIAGOBJ, &err);
    if (control_->RESOBJ != objects_.results) DELETE_RESULTSOBJECT_F(&control_->RESOBJ, &err);
  }
  Call(const Call&) = delete;
  Call& operator=(const Call&) = delete;

 private:
  static constexpr std::size_t kExchangeQuantities = 38;
  static constexpr std::size_t kMostPointers = 225;  // the longest list, G_TOD_TRAYRT's

  // Whether the pointer handed over next (counted in the order the arguments are built) is the
  // null one.
  bool null_here() { return pointers_++ == null_at_; }

  // The stage traffic of about half the calls is plausible (each value within a factor of two of
  // a usual one, by either entry family's name), except one impossible value at one stage of one
  // quantity: the correlations run on the other stages, and that stage is left unrated. Some of
  // those calls also meet the edges of the fits: no liquid on any stage, or at the impossible
  // value's stage a vapour of 800 or 790 kg/m3 on liquid of 800 kg/m3.
  struct Traffic {
    std::string_view name, tod_name;
    double usual;
  };
  static constexpr Traffic kTraffic[] = {
      {"WL", "LiqMassFlowRate", 20.0},    {"WV", "VapMassFlowRate", 25.0},  {"QLIQ", "LiqVolFlowRate", 0.04},
      {"QVAP", "", 0.7},                  {"RHOL", "LiqMassDensity", 500.0}, {"RHOV", "VapMassDensity", 36.0},
      {"VISL", "LiqViscosity", 1e-4},     {"VISV", "VapViscosity", 1e-5},   {"SIGMA", "SurfaceTension", 0.005}};
  static constexpr double kImpossible[] = {0.0,  -1.0, -1e-9, std::numeric_limits<double>::quiet_NaN(),
                                           std::numeric_limits<double>::infinity(),
                                           -std::numeric_limits<double>::infinity(), 1e35, 2e35};

  void plant_traffic(std::string_view name, double* block) {
    if (!plausible_) return;
    for (std::size_t q = 0; q < std::size(kTraffic); ++q) {
      if (name != kTraffic[q].name && name != kTraffic[q].tod_name) continue;
      for (std::int64_t i = 0; i < stages_; ++i)
        block[i] = kTraffic[q].usual * (0.5 + static_cast<double>(in_.below(1500)) / 1000.0);
      if (edge_traffic_ == 1 && (name == "WL" || name == "LiqMassFlowRate"))
        for (std::int64_t i = 0; i < stages_; ++i) block[i] = 0.0;
      if (edge_traffic_ >= 2 && (name == "RHOL" || name == "LiqMassDensity")) block[bad_stage_] = 800.0;
      if (edge_traffic_ >= 2 && (name == "RHOV" || name == "VapMassDensity"))
        block[bad_stage_] = edge_traffic_ == 2 ? 800.0 : 790.0;
      if (q == bad_quantity_) block[bad_stage_] = bad_value_;
    }
  }

  // With plausible traffic, about half the calls also describe a plausible section, its
  // layout left to the defaults, with one hostile section value: a detailed-model tray (the tray
  // records all missing but layout mode 0) with a spacing, diameter, hole area, efficiency, design
  // fraction of flood, off-centre downcomer position, over-design or load factor, weir height or
  // tray record word no correlation can use or that takes a default, and maybe a tray type,
  // flooding method or layout mode the model does not know; or four Ballast passes of the tray
  // engine whose off-centre downcomers lie over the side downcomers, which leaves the stage
  // without a pressure drop, sized with a design fraction of flood, minimum downcomer area or
  // over-design factor that may be hostile.
  struct Planted {
    std::string_view name;
    double value;  // every element
  };
  static constexpr double kMiss = 1e35, kIMiss = 99999999.0;
  static constexpr Planted kSection[] = {
      {"TrayType", 2},          {"NumberOfPasses", 3},       {"TraySpacing", 0.6},   {"Diameter", 1.5},
      {"OverallSectionEfficiency", 0.6}, {"SieveHoleAreaActiveAreaRatio", 0.1}, {"DesignFloodFraction", 0.8},
      {"TrayReal42", kMiss},    {"TrayRealInput", kMiss},    {"TODTRAYREAL", kMiss}, {"TODTRAYINT", kIMiss},
      {"WeirHeight", kMiss},    {"Clearance", kMiss},        {"TopWidth", kMiss},    {"BottomWidth", kMiss},
      {"TrayReal4", 1.0},       {"SystemFoamingFactor", 1.0}, {"OverDesignFactor", 1.0}, {"TrayReal24", 1.0},
      {"TrayReal66", 1.0},      {"ValveType", 1},            {"ValveMaterial", 1},   {"ResultSwitch", 1},
      {"ITRAY", 3},             {"NPASS", 4},                {"DIAM", 2.0},          {"TSPACE", 0.6},
      {"IVTYPE", 5},            {"IFLMETH", 8},              {"VALVET", 0.0018796},  {"IVMAT", 1},
      {"VLIFT", 0.0095},        {"HWEIR", 0.05},             {"DCCLR", 0.04},        {"DCBOTW", 0.3},
      {"DCTOPW", 0.3},          {"OFCWALL", 0.07},           {"EFFOV", 1.0},         {"OVDES", 1.0},
      {"FOAM", 1.0},            {"FRACFL", 0.8},             {"DCAMIN", 0.1},
  };
  struct HostileInput {
    std::string_view name;
    std::size_t word;  // the element that takes the value
  };
  static constexpr HostileInput kHostileInputs[] = {
      {"TraySpacing", 0},      {"Diameter", 0},   {"SieveHoleAreaActiveAreaRatio", 0}, {"OverallSectionEfficiency", 0},
      {"DesignFloodFraction", 0}, {"TrayReal42", 0}, {"OverDesignFactor", 0},           {"TrayReal4", 0},
      {"WeirHeight", 0},       {"TODTRAYREAL", 1}, {"TODTRAYREAL", 13},                 {"TrayRealInput", 21},
      {"FRACFL", 0},           {"DCAMIN", 0},     {"OVDES", 0}};
  static constexpr double kHostileValues[] = {0.0, -0.0, -1.5, std::numeric_limits<double>::quiet_NaN(),
                                              std::numeric_limits<double>::infinity(),
                                              -std::numeric_limits<double>::infinity(), 1e35, 5.0, 10.0, 80.0,
                                              1000.0, 0.55, 0.72, 0.75, 1e-60, 1e-70, 4.9e-324};
  struct HostileCode {
    std::string_view name;
    std::size_t word;
    std::int64_t value;
  };
  static constexpr HostileCode kHostileCodes[] = {
      {"TrayType", 0, 99}, {"TODTRAYINT", 3, 12345}, {"TODTRAYINT", 27, 99999999}};

  template <class T>
  void plant_section(std::string_view name, T* block, std::size_t n) {
    for (const Planted& p : kSection) {
      if (name != p.name) continue;
      for (std::size_t i = 0; i < n; ++i) block[i] = static_cast<T>(p.value);
    }
    if constexpr (std::is_same_v<T, std::int64_t>) {
      if (name == "TODTRAYINT") block[27] = 0;  // layout mode 0: the default layout completes the tray
      if (hostile_code_ < std::size(kHostileCodes) && name == kHostileCodes[hostile_code_].name)
        block[kHostileCodes[hostile_code_].word] = kHostileCodes[hostile_code_].value;
    } else {
      if (name == "DCTOPW" || name == "DCBOTW") block[n - 1] = kMiss;  // no position cell
      const HostileInput& h = kHostileInputs[hostile_input_];
      if (name == h.name && h.word < n) block[h.word] = kHostileValues[hostile_value_];
    }
  }

  const std::int64_t* cell(std::int64_t value) {
    auto block = std::make_unique<std::int64_t[]>(1);
    block[0] = value;
    return keep(std::move(block));
  }

  template <class T>
  T* keep(std::unique_ptr<T[]> block) {
    T* p = block.get();
    blocks_.push_back(std::shared_ptr<void>(block.release(), [](void* q) { delete[] static_cast<T*>(q); }));
    return p;
  }

  Input& in_;
  const Objects& objects_;
  std::int64_t stages_, start_, end_;
  std::size_t user_integers_, user_reals_;
  std::int64_t directions_, leading_;
  std::size_t null_at_ = ~std::size_t{0}, pointers_ = 0;
  KOLM_ENGCTL* control_ = nullptr;
  std::vector<std::shared_ptr<void>> blocks_;
  bool plausible_ = false, section_ = false;
  std::size_t bad_quantity_ = 0, bad_stage_ = 0;
  double bad_value_ = 0.0;
  std::size_t hostile_input_ = 0, hostile_value_ = 0, hostile_code_ = 0, edge_traffic_ = 0;
};

#define KOLM_FUZZ_ELEMS_N -1
#define KOLM_FUZZ_ELEMS_0 0
#define KOLM_FUZZ_ELEMS_1 1
#define KOLM_FUZZ_ELEMS_2 2
#define KOLM_FUZZ_ELEMS_4 4
#define KOLM_FUZZ_ELEMS_6 6
#define KOLM_FUZZ_ELEMS_8 8
#define KOLM_FUZZ_ELEMS_9 9
#define KOLM_FUZZ_ELEMS_60 60
#define KOLM_FUZZ_ELEMS_3 3
#define KOLM_FUZZ_ELEMS_22 22
#define KOLM_FUZZ_ELEMS_26 26
#define KOLM_FUZZ_ELEMS_35 35
#define KOLM_FUZZ_ELEMS_38 38
#define KOLM_FUZZ_ELEMS_100 100
// One argument of an entry's table row.
#define KOLM_FUZZ_ENGINE_ARG(sep, pos, name, kind, elements, dir, ...) \
  KOLM_ARG_SEP_##sep call.arg<KOLM_ARG_TYPE_##kind##_##dir>(#name, KOLM_FUZZ_ELEMS_##elements)

// One argument of a derivative entry: the argument, then for an active one (Y or U in the
// entry's activity column) its derivative block and leading dimension.
#define KOLM_FUZZ_G_PAIR_N(kind, elements, dir)
#define KOLM_FUZZ_G_PAIR_Y(kind, elements, dir) \
  , call.derivatives<KOLM_G_DTYPE_##dir>(KOLM_FUZZ_ELEMS_##elements), call.leading()
#define KOLM_FUZZ_G_PAIR_U(kind, elements, dir) KOLM_FUZZ_G_PAIR_Y(kind, elements, dir)
#define KOLM_FUZZ_G_ARG(ENTRY, name, kind, elements, dir)                 \
  , call.arg<KOLM_ARG_TYPE_##kind##_##dir>(#name, KOLM_FUZZ_ELEMS_##elements) \
        KOLM_CAT3(KOLM_FUZZ_G_PAIR_, KOLM_ACTIVITY(KOLM_##ENTRY##_ACT_##name), )(kind, elements, dir)
#define KOLM_FUZZ_G_PACKSR_ARG(sep, pos, name, kind, elements, dir, ...) KOLM_FUZZ_G_ARG(PACKSR, name, kind, elements, dir)
#define KOLM_FUZZ_G_TRAYRT_ARG(sep, pos, name, kind, elements, dir, ...) KOLM_FUZZ_G_ARG(TRAYRT, name, kind, elements, dir)
#define KOLM_FUZZ_G_TRAYSZ_ARG(sep, pos, name, kind, elements, dir, ...) KOLM_FUZZ_G_ARG(TRAYSZ, name, kind, elements, dir)
#define KOLM_FUZZ_G_TODRT_ARG(sep, pos, name, kind, elements, dir, ...) KOLM_FUZZ_G_ARG(TODRT, name, kind, elements, dir)

struct Ctx {
  Objects objects;
};

// One line per entry: the entry called with the arguments of its table.
#define KOLM_FUZZ_ENGINE_ENTRY(F, TABLE)                \
  {#F, [](Ctx& c, Input& in) {                         \
     Call call(in, c.objects);                         \
     F(TABLE(KOLM_FUZZ_ENGINE_ARG));                   \
   }}

// One line per derivative entry: g_p_, then the arguments of the base entry's table with the
// derivative pairs of its activity column.
#define KOLM_FUZZ_DERIVATIVE_ENTRY(F, ENTRY)                               \
  {#F, [](Ctx& c, Input& in) {                                            \
     Call call(in, c.objects);                                            \
     F(call.directions() KOLM_##ENTRY##_ARGS(KOLM_FUZZ_G_##ENTRY##_ARG)); \
   }}

// Seeded: the packed section of the tests, rated through the user method's holdup or through a
// correlation that gives none (the Stichlmair holdup), with up to three stream values replaced
// by hostile ones (zero, negative, missing, not finite, or a plausible value well off the
// others), on one to three directions. Called with and without the derivative array of
// the segment heights, the holdups and their derivatives are the same, and no holdup is a
// number made from the missing marker (below it, above 1e30).
void seeded_packed_holdup(Ctx&, Input& in) {
  using kolm::testing::PackedEntryArrays;
  using kolm::testing::PackedSectionCase;
  static const double kHostile[] = {0.0, -1.0, 1e35, 3.0, std::numeric_limits<double>::infinity(),
                                    std::numeric_limits<double>::quiet_NaN()};
  PackedSectionCase base = kolm::testing::packed_entry_case(2);
  if ((in.byte() & 1) != 0) base.idpmeth = 1, base.iptype = 99, base.ipvend = 99, base.csflood = 1e35;
  base.kind = (in.byte() & 1) != 0 ? 2 : 1;
  if (base.kind == 1) base.diam = 1e35;
  std::vector<double>* streams[] = {&base.wl, &base.wv, &base.qliq, &base.qvap, &base.rhol, &base.rhov, &base.qrv};
  for (std::size_t k = in.below(4); k > 0; --k)
    (*streams[in.below(std::size(streams))])[1 + in.below(3)] = kHostile[in.below(std::size(kHostile))];
  const std::int64_t p = 1 + static_cast<std::int64_t>(in.below(3));
  PackedEntryArrays seeds(p, 0.0);
  for (std::int64_t k = 0; k < p; ++k) {
    seeds.scalar[0][static_cast<std::size_t>(k)] = static_cast<double>(in.below(200)) / 100.0;      // HETPIN
    seeds.stage[3][static_cast<std::size_t>(2 * p + k)] = static_cast<double>(in.below(200)) / 100.0;  // QVAP, stage 3
  }
  PackedSectionCase with = base, without = base;
  PackedEntryArrays a = seeds, b = seeds;
  b.stage[15].clear();  // no derivative array for HETP
  kolm::testing::call_packed_entry(p, with, &a);
  kolm::testing::UserRoutineFixture::reset(&kolm::testing::packed_constant_results);  // its record anew
  kolm::testing::call_packed_entry(p, without, &b);
  kolm::testing::UserRoutineFixture::reset();
  if (with.hold != without.hold || a.stage[16] != b.stage[16]) __builtin_trap();
  for (double h : with.hold)
    if (std::isnan(h) || (h > 1e30 && h != 1e35)) __builtin_trap();
}

// Seeded: the packed section of the tests on a packing method picked by the input (the generic
// Pall ring of the fixture with any requested method, with or without a given flooding capacity
// factor, or a catalogued packing on its own methods), one to three of its stages without liquid,
// without vapour, without either, or with a vapour as dense as its liquid or denser, sized (also
// at one segment) or rated, through the entry or its derivative entry on one to three
// directions. No result and no derivative is infinite, not a number or made from the missing
// marker, and a sized stage's diameter is above 0, 0 where its sizing gave none, or missing where
// it is formed from a missing value (a capacity factor QRV of the marker, a packing word the
// catalogue leaves missing): never below 0.
void seeded_packed_traffic(Ctx&, Input& in) {
  using kolm::testing::PackedEntryArrays;
  using kolm::testing::PackedSectionCase;
  struct Packing {
    std::int64_t type, vendor, size, material, option;
  };
  static constexpr Packing kPackings[] = {{15, 6, 114, 2, 0},  {15, 9, 114, 2, 0},   {2, 3, 208, 2, 0},
                                          {607, 4, 701, 2, 0}, {100, 3, 9999, 2, 0}, {200, 6, 114, 2, 0},
                                          {300, 6, 114, 2, 0}, {504, 8, 614, 7, 1},  {21, 7, 401, 2, 0},
                                          {908, 15, 656, 7, 0}, {31, 10, 114, 1, 0}};
  static constexpr std::int64_t kKinds[] = {1, 2, -1};
  constexpr double M = 1e35;
  const std::size_t which = in.below(std::size(kPackings));
  const Packing& k = kPackings[which];
  PackedSectionCase c;
  c.iptype = k.type, c.ipvend = k.vendor, c.ipsize = k.size, c.ipmat = k.material, c.ipmopt = k.option;
  if (which == 0) {
    c.idpmeth = 1 + static_cast<std::int64_t>(in.below(22));
    if ((in.byte() & 3) == 0) c.csflood = 0.08;
  } else {
    c.idpmeth = 99999999;
    c.pfac = c.area = c.voidf = c.stc1 = c.stc2 = c.stc3 = c.dnom = c.bscl = c.bscv = M;
    c.wallis.fill(M);
  }
  c.kind = kKinds[in.below(std::size(kKinds))];
  c.diam = c.kind == 2 ? 1.3 : M;
  c.iuwrt = 1;
  c.pkoutidx = {1, 4, 7, 10, 13, 16, 19, 22, 25};
  for (std::size_t n = 1 + in.below(3); n > 0; --n) {
    const std::size_t s = 1 + in.below(3);
    switch (in.below(5)) {
      case 0: c.wl[s] = c.qliq[s] = c.flowpar[s] = 0.0; break;
      case 1: c.wv[s] = c.qvap[s] = c.qrv[s] = 0.0; break;
      case 2: c.wl[s] = c.qliq[s] = c.flowpar[s] = c.wv[s] = c.qvap[s] = c.qrv[s] = 0.0; break;
      default:
        c.rhov[s] = (in.byte() & 1) != 0 ? c.rhol[s] : 1.125 * c.rhol[s];
        c.qvap[s] = c.wv[s] / c.rhov[s];
        c.qrv[s] = M;
    }
  }
  const std::int64_t p = static_cast<std::int64_t>(in.below(4));
  PackedEntryArrays g(p == 0 ? 1 : p, 0.0);
  if (p == 0) {
    c.run();
  } else {
    for (std::size_t s = 0; s < 5; ++s)
      for (auto& a : g.stage) a[s * static_cast<std::size_t>(p) + in.below(static_cast<std::size_t>(p))] = 1.0;
    for (auto& a : g.scalar) a[in.below(static_cast<std::size_t>(p))] = 1.0;
    kolm::testing::call_packed_entry(p, c, &g);
  }
  const auto readable = [](const std::vector<double>& v) {
    for (const double x : v)
      if (!kolm::testing::plain_number_or_marker(x)) __builtin_trap();
  };
  for (const std::vector<double>* v : {&c.dstage, &c.dpstage, &c.frcap, &c.hetp, &c.hold, &c.vl, &c.rseg, &c.rusr})
    readable(*v);
  readable({c.diam, c.hpack, c.frcapmx, c.dpsec, c.csmax, c.holdmx, c.vlmax});
  for (const std::vector<double>& a : g.stage) readable(a);
  for (const std::vector<double>& a : g.scalar) readable(a);
  if (c.kind != 2)
    for (std::size_t s = 1; s <= 3; ++s)
      if (!(c.dstage[s] >= 0.0 && c.dstage[s] <= M)) __builtin_trap();
}

// Seeded: the tray sizing section of the tests, of a tray type (or a code without rows of its own)
// and flooding method picked by the input, one to four passes, the Ballast sizing drop asked for or
// not, a minimum downcomer area of 0 to 0.5 and traffic at the edges of the fits on every stage or
// one: no liquid, no vapour, neither, vapours of 230 to 900 kg/m3 on liquid of 800 kg/m3, a
// vapour as dense as a light liquid, or much liquid under a trace of light vapour (on which a
// valve-tray diameter iteration runs out of steps); sized through QVKOLM_TRAYSZ or, on one to
// three directions, G_QVKOLM_TRAYSZ. No result nor derivative is NaN, infinite or made from the marker; a stage
// diameter is above zero or missing, the section diameter too, or 0 where no stage governs.
void seeded_tray_sizing(Ctx&, Input& in) {
  struct Traffic {
    double rhov, rhol, liquid, vapour;
  };
  static const Traffic kTraffic[] = {{36.2, 486.0, 0.0, 1.0},  {36.2, 486.0, 1.0, 0.0},  {36.2, 486.0, 0.0, 0.0},
                                     {230.0, 800.0, 1.0, 1.0}, {400.0, 800.0, 1.0, 1.0}, {790.0, 800.0, 1.0, 1.0},
                                     {800.0, 800.0, 1.0, 1.0}, {900.0, 800.0, 1.0, 1.0}, {100.0, 100.0, 1.0, 1.0},
                                     {36.2, 486.0, 1.0, 1.0},  {0.1, 800.0, 1.87, 0.00037}};
  static const std::int64_t kTrays[] = {1, 2, 3, 4, 5, 7};
  static const double kDowncomer[] = {0.0, 0.1, 0.45, 0.49, 0.5};
  constexpr std::size_t kStages = 3;
  kolm::testing::TraySizingCells c = kolm::testing::TraySizingCells::sieve_section(kStages);
  c.ITRAY[0] = kTrays[in.below(std::size(kTrays))];
  c.IFLMETH[0] = 1 + static_cast<std::int64_t>(in.below(11));
  c.NPASS[0] = 1 + static_cast<std::int64_t>(in.below(4));
  c.DCAMIN[0] = kDowncomer[in.below(std::size(kDowncomer))];
  c.ctl().SZDPFLAG = static_cast<std::int64_t>(in.below(2));
  c.IVTYPE[0] = 1 + static_cast<std::int64_t>(in.below(2));
  c.IVMAT[0] = 1;
  c.VALVET[0] = 0.0018796;
  c.DECKT[0] = 0.0026416;
  c.HWEIR[0] = 0.05;
  c.DCCLR[0] = 0.04;
  const Traffic& t = kTraffic[in.below(std::size(kTraffic))];
  const std::size_t only = in.below(kStages + 1);  // 0: every stage
  for (std::size_t i = 0; i < kStages; ++i) {
    if (only != 0 && i + 1 != only) continue;
    c.RHOL[i] = t.rhol;
    c.RHOV[i] = t.rhov;
    c.WL[i] *= t.liquid;
    c.WV[i] *= t.vapour;
    c.QLIQ[i] = c.WL[i] / t.rhol;
    c.QVAP[i] = c.WV[i] / t.rhov;
    c.FLOWPAR[i] = c.WV[i] > 0.0 ? c.WL[i] / c.WV[i] * std::sqrt(t.rhov / t.rhol) : 0.0;
    c.QRV[i] = c.QVAP[i] * std::sqrt(t.rhov / std::max(t.rhol - t.rhov, 0.05 * t.rhol));
  }
  const std::int64_t p = static_cast<std::int64_t>(in.below(4));
  if (p == 0) {
    c.call();
  } else {
    c.tw.ldg = p;
    for (const char* name : {"WL", "WV", "QLIQ", "QVAP", "RHOL", "RHOV", "QRV"})
      for (std::size_t e = 0; e < kStages; ++e)
        c.tw.at(name, kStages)[e * static_cast<std::size_t>(p) + in.below(static_cast<std::size_t>(p))] = 1.0;
    for (const char* name : {"DSTAGE", "DPSTGSZ"}) c.tw.at(name, kStages);
    for (const char* name : {"SDCVEL", "ADCGOV", "BKFRGOV"}) c.tw.at(name, 1);
    c.call_twin(p);
  }
  const auto readable = [](const std::vector<double>& v) {
    for (const double x : v)
      if (!kolm::testing::plain_number_or_marker(x)) __builtin_trap();
  };
  for (const auto* v : {&c.DIAM, &c.DPSECSZ, &c.SWLEN, &c.SDCVEL, &c.CSVALV1, &c.CSVALV2, &c.FPLGOV, &c.ADCGOV,
                        &c.AACTGOV, &c.BKFRGOV, &c.DPNOSH, &c.DCARAT, &c.DPSTGSZ, &c.DSTAGE, &c.AACT, &c.ADCS, &c.TSZRES,
                        &c.HWEIR})
    readable(*v);
  for (const auto& [name, g] : c.tw.g)
    for (const double x : g)
      if (!std::isfinite(x) || std::fabs(x) > 1e30) __builtin_trap();
  for (const double d : c.DSTAGE)
    if (!(d == 1e35 || d > 0.0)) __builtin_trap();
  if (!(c.DIAM[0] == 1e35 || c.DIAM[0] >= 0.0) || (c.DIAM[0] == 0.0) != (c.IDMXST[0] == 0)) __builtin_trap();
}

// Seeded: the tray rating section of the tests, of a tray type (or a code without rows of its own),
// flooding method, pass count and valve type picked by the input, with one input of every stage
// or of the section at the far edge of its range (4.9e-324 to 1e30): a flow, a density, the
// surface tension, the liquid viscosity, the efficiency, the over-design factor, the tray spacing
// or the diameter; rated through QVKOLM_TRAYRT or, on one to three directions, G_QVKOLM_TRAYRT.
// No result nor derivative is infinite or not a number.
#define KOLM_FUZZ_FINITE_R_out(name) \
  for (const double x : c.name)      \
    if (!std::isfinite(x)) __builtin_trap();
#define KOLM_FUZZ_FINITE_R_io(name) KOLM_FUZZ_FINITE_R_out(name)
#define KOLM_FUZZ_FINITE_R_in(name)
#define KOLM_FUZZ_FINITE_I_in(name)
#define KOLM_FUZZ_FINITE_I_out(name)
#define KOLM_FUZZ_FINITE_I_io(name)
#define KOLM_FUZZ_FINITE_I_none(name)
#define KOLM_FUZZ_FINITE_C_io(name)
#define KOLM_FUZZ_FINITE_W_none(name)
#define KOLM_FUZZ_FINITE(sep, pos, name, kind, elements, dir, ...) KOLM_FUZZ_FINITE_##kind##_##dir(name)
void seeded_tray_rating(Ctx&, Input& in) {
  static const double kEdges[] = {4.9e-324, 1e-310, 1e-300, 1e-200, 1e-160, 1e-30, 1e30};
  static const std::int64_t kTrays[] = {1, 2, 3, 4, 5, 7};
  constexpr std::size_t kStages = 3;
  kolm::testing::TrayRatingCells c = kolm::testing::TrayRatingCells::sieve_section(kStages);
  c.ITRAY[0] = kTrays[in.below(std::size(kTrays))];
  c.IFLMETH[0] = 1 + static_cast<std::int64_t>(in.below(11));
  c.NPASS[0] = 1 + static_cast<std::int64_t>(in.below(4));
  c.IVTYPE[0] = 1 + static_cast<std::int64_t>(in.below(14));
  c.IVMAT[0] = 1;
  c.VALVET[0] = 0.0018796;
  const double x = kEdges[in.below(std::size(kEdges))];
  const std::size_t which = in.below(10);
  for (std::size_t i = 0; i < kStages; ++i) {
    std::vector<double>* stage[] = {&c.WL, &c.WV, &c.RHOL, &c.RHOV, &c.SIGMA, &c.VISL};
    if (which < std::size(stage)) (*stage[which])[i] = x;
    c.QLIQ[i] = c.WL[i] / c.RHOL[i];
    c.QVAP[i] = c.WV[i] / c.RHOV[i];
  }
  std::vector<double>* section[] = {&c.EFFOV, &c.OVDES, &c.TSPACE, &c.DIAM};
  if (which >= 6) (*section[which - 6])[0] = x;
  const std::int64_t p = static_cast<std::int64_t>(in.below(4));
  if (p == 0) {
    c.call();
  } else {
    c.tw.ldg = p;
    for (const char* name : {"WL", "WV", "RHOL", "RHOV", "SIGMA", "VISL"})
      for (std::size_t e = 0; e < kStages; ++e)
        c.tw.at(name, kStages)[e * static_cast<std::size_t>(p) + in.below(static_cast<std::size_t>(p))] = 1.0;
    for (const char* name : {"EFFOV", "OVDES", "DIAM"}) c.tw.at(name, 1)[in.below(static_cast<std::size_t>(p))] = 1.0;
    for (const char* name : {"FLOODA", "DPA", "DCBACKA", "BTSA", "DCVELA", "DCVRA", "FLOODB", "DPB", "DPAVG", "DPDRY",
                             "HLIQ", "VOLTRAY", "VOLDC", "HFROTH"})
      c.tw.at(name, kStages);
    c.call_twin(p);
  }
  KOLM_TRAYRT_ARGS(KOLM_FUZZ_FINITE)
  for (const auto& [name, g] : c.tw.g)
    for (const double d : g)
      if (!std::isfinite(d)) __builtin_trap();
}

const kolm::fuzz::Entry<Ctx> kEntries[] = {
    KOLM_FUZZ_ENGINE_ENTRY(QVKOLM_PACKSR, KOLM_PACKSR_ARGS),
    KOLM_FUZZ_ENGINE_ENTRY(QVKOLM_TRAYRT, KOLM_TRAYRT_ARGS),
    KOLM_FUZZ_ENGINE_ENTRY(QVKOLM_TRAYSZ, KOLM_TRAYSZ_ARGS),
    KOLM_FUZZ_ENGINE_ENTRY(KOLM_TRAYXU, KOLM_TRAYXU_ARGS),
    KOLM_FUZZ_ENGINE_ENTRY(TOD_TRAYRT, KOLM_TODRT_ARGS),
    KOLM_FUZZ_ENGINE_ENTRY(TOD_TRAYSZ, KOLM_TODSZ_ARGS),
    KOLM_FUZZ_DERIVATIVE_ENTRY(G_QVKOLM_PACKSR, PACKSR),
    {"G_QVKOLM_PACKSR", seeded_packed_holdup},
    {"QVKOLM_PACKSR", seeded_packed_traffic},
    KOLM_FUZZ_DERIVATIVE_ENTRY(G_QVKOLM_TRAYRT, TRAYRT),
    KOLM_FUZZ_DERIVATIVE_ENTRY(G_QVKOLM_TRAYSZ, TRAYSZ),
    {"G_QVKOLM_TRAYSZ", seeded_tray_sizing},
    {"G_QVKOLM_TRAYRT", seeded_tray_rating},
    KOLM_FUZZ_DERIVATIVE_ENTRY(G_TOD_TRAYRT, TODRT),
};

}  // namespace

KOLM_FUZZ_TARGET("engine_entries") {
  Ctx ctx;
  kolm::fuzz::run(ctx, in, kEntries);
}
