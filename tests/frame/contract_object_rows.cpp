// Rows of the host-contract sweep for the section objects' C interface: each real setter with its
// getter (the value handed in, the answer and the value read back), generated from the field
// tables that generate the forwarders; and one section of each family set up, calculated and read
// back through every real getter of the family, its traffic arrays the inputs.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "frame/section_c_rows.h"
#include "kolm/packing_sections.h"
#include "kolm/results.h"
#include "kolm/tray_sections.h"
#include "support/host_contract.h"

namespace kolm::testing::contract {
namespace {

// Builds the sweep's rows for the section objects in two steps. First, collect() expands the field
// tables into two registries kept in static storage: setter rows, and real getters grouped by
// family. Then object_rows() copies the setter rows, attaches the allowed deviations, and adds one
// calculation row per family that reads the getter registry back. Each row holds a factory, so a
// call owns its input values, creates its own section in run() and frees it there. object_names()
// reads the same registry to list the functions covered, and both entry points go through
// collect(), so either may be called first.
constexpr double M = 1e35;

// ---- the sections of each family ------------------------------------------------------------

template <class H>
H* make_section();
// The handle type alone selects the specialization, since there is no argument to deduce from. The
// general template is declared without a body, so using another handle type fails at link time
// instead of creating the wrong section.
template <>
CQVTraySizingSection* make_section() { return QVKOLM_GetTraySizingSection(); }
template <>
CQVTrayRatingSection* make_section() { return QVKOLM_GetTrayRatingSection(); }
template <>
CQVPackSizingSection* make_section() { return QVKOLM_GetPackSizingSection(); }
template <>
CQVPackRatingSection* make_section() { return QVKOLM_GetPackRatingSection(); }
// Overloads on the handle type pair each section with the release function of its own family,
// which lets the templates below free a section without knowing which family it belongs to.
inline void free_section(CQVTraySizingSection* h) { QVKOLM_FreeTraySizingSection(h); }
inline void free_section(CQVTrayRatingSection* h) { QVKOLM_FreeTrayRatingSection(h); }
inline void free_section(CQVPackSizingSection* h) { QVKOLM_FreePackSizingSection(h); }
inline void free_section(CQVPackRatingSection* h) { QVKOLM_FreePackRatingSection(h); }

// ---- a setter and its getter ---------------------------------------------------------------------

// An ordinary value of a field: inside its range.
double ordinary(double lo, double hi) {
  // An upper bound at or above M means there is no upper limit, so a midpoint would be
  // meaningless. The value is taken above lo instead: lo = 0.5 gives 2.0, and lo = 0 gives 1.0.
  if (hi >= M) return lo > 0.0 ? 2.0 * lo + 1.0 : 1.0;
  // With both bounds finite the midpoint lies strictly inside whenever lo < hi, so it is accepted
  // whether or not the bounds themselves are: 0 and 1 give 0.5.
  return 0.5 * (lo + hi);
}

// N is the number of values the setter takes, and picks the call shape at compile time. The vector
// must hold at least N values, because run() indexes it without a check.
template <class H, auto Set, auto Get, int N>
class SetterCall : public Call {
 public:
  explicit SetterCall(std::vector<double> values) : v_(std::move(values)) {}
  std::vector<Input> inputs() override {
    std::vector<Input> in;
    // Hands out the addresses of the stored values, not copies. A value written through such a
    // pointer before run() is the one the setter receives; v_ must therefore not be resized
    // afterwards.
    for (std::size_t k = 0; k < v_.size(); ++k) in.push_back({"value " + std::to_string(k), &v_[k]});
    return in;
  }
  // Sets and reads back on a section created for this run, so a refused value reads back as what a
  // new section holds and not as a leftover from an earlier call.
  void run(int) override {
    H* h = make_section<H>();
    // A single value is returned by its getter, while sets of three or four come back through
    // output pointers. Any N other than 1 or 3 falls into the four-value branch, so a new size
    // needs a branch of its own and room in got_.
    if constexpr (N == 1) {
      code_ = Set(h, v_[0]);
      got_[0] = Get(h);
    } else if constexpr (N == 3) {
      code_ = Set(h, v_[0], v_[1], v_[2]);
      Get(h, &got_[0], &got_[1], &got_[2]);
    } else {
      code_ = Set(h, v_[0], v_[1], v_[2], v_[3]);
      Get(h, &got_[0], &got_[1], &got_[2], &got_[3]);
    }
    free_section(h);
  }
  std::vector<Word> words() override {
    std::vector<Word> w;
    Word c;
    c.name = "answer";
    // A word carries a double, so the integer answer travels as its bit pattern. It is widened to
    // 64 bits first because bit_cast needs both types to have the same size; the integer flag
    // tells the reader to take the bits back as an integer.
    c.value = std::bit_cast<double>(static_cast<std::int64_t>(code_));
    c.integer = true;
    w.push_back(c);
    for (int k = 0; k < N; ++k) {
      Word x;
      x.name = "read back " + std::to_string(k);
      x.value = got_[k];
      w.push_back(x);
    }
    return w;
  }

 private:
  std::vector<double> v_;
  int code_ = -7;
  // Starting at -7 makes an output the getter never wrote show up as -7 instead of as an
  // indeterminate value.
  double got_[4] = {-7.0, -7.0, -7.0, -7.0};
};

template <class H, auto Set, auto Get, int N = 1>
Row setter_row(std::string set, std::vector<double> values) {
  // The lambda keeps its own copy of the values and builds a new call from it each time, so inputs
  // altered in one call do not carry over into the next.
  return Row{set, "", "a new section", [values] { return std::unique_ptr<Call>(new SetterCall<H, Set, Get, N>(values)); }};
}

// A function-local static exists from its first use, so the list does not depend on the
// initialization order of other translation units.
std::vector<Row>& setter_rows() {
  static std::vector<Row> rows;
  return rows;
}

// The row of a real setter (other setters: none).
template <class Type, class H, auto Set, auto Get>
void add_setter(const char* name, double lo, double hi) {
  // The branch is discarded for other types, so SetterCall, which stores and reads doubles, is
  // never instantiated for an integer or enumerated field.
  if constexpr (std::is_same_v<Type, double>) setter_rows().push_back(setter_row<H, Set, Get>(name, {ordinary(lo, hi)}));
}
// Pastes the family tag and field into the handle, setter and getter names, so a family must offer
// both functions under the same field name. The setter's name also becomes the row's name.
#define KOLM_SW_SETTER(F, Type, Field, Lo, Hi)                                                                      \
  add_setter<Type, KOLM_C_HANDLE_##F, &QVKOLM_##F##_Set##Field, &QVKOLM_##F##_Get##Field>("QVKOLM_" #F "_Set" #Field, \
                                                                                        Lo, Hi);
// Pastes the row's Families entry onto KOLM_FAMILIES_ to choose the macro that receives
// KOLM_SW_SETTER. Only the type, field and bounds are passed on.
#define KOLM_SW_CHECKED(Owner, Type, Field, Lo, Hi, Upper, Families, Cell, Unit, Meaning) \
  KOLM_FAMILIES_##Families(KOLM_SW_SETTER, Type, Field, Lo, Hi)
// These rows carry no bounds of their own, so 0 and 2 are supplied, from which ordinary() picks
// 1.0.
#define KOLM_SW_PAIRED(Owner, Field, Partner, Families, Unit, Meaning) \
  KOLM_FAMILIES_##Families(KOLM_SW_SETTER, double, Field, 0.0, 2.0)

// ---- a section calculated and read back -----------------------------------------------------------

// Every real getter of the family F: a section getter reads the section, a stage getter each stage.
struct Getter {
  std::string name;
  bool stage;
  // Takes void* so that section and stage getters of different handle types fit in one list. The
  // pointer must be of the exact handle type the getter was registered with: the section when
  // stage is false, a stage object when it is true.
  std::function<double(void*)> read;
};
std::vector<Getter>& getters(const std::string& family) {
  static std::map<std::string, std::vector<Getter>> all;
  // Looking up an unknown family creates an empty list instead of failing, so a mistyped tag would
  // silently yield no getters. The tags used here must match those the macros turn into strings.
  return all[family];
}
template <class Type>
constexpr bool is_real = std::is_same_v<Type, double>;

#define KOLM_SW_GEN(F, Kind, Type, Field, Unit, Meaning) KOLM_SW_KIND_##Kind(F, Type, Field)
// A getter of a real (other getters: none).
template <class Type, auto Read, class Handle>
void add_getter(const char* family, std::string name, bool stage) {
  // Read and Handle are template arguments, so the lambda captures nothing and the cast restores
  // the type that void* dropped.
  if constexpr (is_real<Type>)
    getters(family).push_back({std::move(name), stage, [](void* h) { return Read(static_cast<Handle*>(h)); }});
}
#define KOLM_SW_KIND_SECTION(F, Type, Field) \
  add_getter<Type, &QVKOLM_##F##_Get##Field, KOLM_C_HANDLE_##F>(#F, "QVKOLM_" #F "_Get" #Field, false);
#define KOLM_SW_KIND_SETGET(F, Type, Field) KOLM_SW_KIND_SECTION(F, Type, Field)
#define KOLM_SW_KIND_GET(F, Type, Field) KOLM_SW_KIND_SECTION(F, Type, Field)
#define KOLM_SW_KIND_READ(F, Type, Field) KOLM_SW_KIND_SECTION(F, Type, Field)
// Expands to nothing, as does the PANEL kind below, so table rows of these two kinds register no
// getter.
#define KOLM_SW_KIND_ENUM(F, Type, Field)
#define KOLM_SW_KIND_PANEL(F, Type, Field)
#define KOLM_SW_KIND_STAGE(F, Type, Field)                                                  \
  add_getter<Type, &KOLM_C_STAGE_NAME(F, Field), KOLM_C_STAGE_HANDLE_##F>(#F, KOLM_SWEEP_STAGE_NAME(F, Field), true);
// The extra layers matter: an argument next to # is not expanded. Going through KOLM_SWEEP_STR
// first lets KOLM_C_STAGE_NAME turn into the real function name before KOLM_SWEEP_STR_ quotes it.
#define KOLM_SWEEP_STAGE_NAME(F, Field) KOLM_SWEEP_STR(KOLM_C_STAGE_NAME(F, Field))
#define KOLM_SWEEP_STR(...) KOLM_SWEEP_STR_(__VA_ARGS__)
#define KOLM_SWEEP_STR_(...) #__VA_ARGS__
#define KOLM_SW_GEN_CHECKED(...) KOLM_C_ROW_CHECKED(KOLM_SW_GEN, __VA_ARGS__)
#define KOLM_SW_GEN_ENUMERATED(...) KOLM_C_ROW_ENUMERATED(KOLM_SW_GEN, __VA_ARGS__)
#define KOLM_SW_GEN_GET(...) KOLM_C_ROW_GET(KOLM_SW_GEN, __VA_ARGS__)
#define KOLM_SW_GEN_READ(...) KOLM_C_ROW_READ(KOLM_SW_GEN, __VA_ARGS__)
#define KOLM_SW_GEN_PAIRED(...) KOLM_C_ROW_PAIRED(KOLM_SW_GEN, __VA_ARGS__)
#define KOLM_SW_GEN_PANEL(...) KOLM_C_ROW_PANEL(KOLM_SW_GEN, __VA_ARGS__)
#define KOLM_SW_GEN_TSS_STAGE(...) KOLM_C_ROW_STAGE(KOLM_SW_GEN, TSS, __VA_ARGS__)
#define KOLM_SW_GEN_TRS_STAGE(...) KOLM_C_ROW_STAGE(KOLM_SW_GEN, TRS, __VA_ARGS__)
// One packing stage row serves both packing families, so it is expanded twice, once with each tag.
#define KOLM_SW_GEN_PACK_STAGE(...) \
  KOLM_C_ROW_STAGE(KOLM_SW_GEN, PSS, __VA_ARGS__) KOLM_C_ROW_STAGE(KOLM_SW_GEN, PRS, __VA_ARGS__)

// The traffic of a section of the splitter of the tray tests, by column stage 1 .. n, in the order
// SetHydraulic takes it; the derived quantities (volumetric flows, vapour load, flow parameter)
// left to the section.
struct Traffic {
  static constexpr int kStages = 3;
  std::vector<double> a[14];
  // Fills the arrays by quantity, one element per stage, with small steps so that the stages
  // differ. The liquid mass flow, for instance, becomes 21.4, 21.8 and 22.2. M marks the entries
  // at positions 2, 3, 6 and 10 as not given.
  Traffic() {
    for (int k = 0; k < kStages; ++k) {
      const double x = k;
      const double row[14] = {21.4 + 0.4 * x, 26.9 + 0.3 * x, M, M, 486.0 - 1.2 * x, 36.2 + 0.3 * x, M,
                              0.090e-3 - 0.001e-3 * x, 0.0090e-3, 0.0052 - 0.0001 * x, M, 17.6e5 + 2.0e3 * x,
                              48.3, 46.1};
      for (int q = 0; q < 14; ++q) a[q].push_back(row[q]);
    }
  }
};
// Must stay in the order of the row in Traffic, since both are indexed by the same q. The
// exceptions in object_rows() match on these names, so a renamed entry must be renamed there too.
const char* const kTrafficNames[14] = {"LiqMassFlowRate", "VapMassFlowRate", "LiqVolFlowRate", "VapVolFlowRate",
                                       "LiqMassDensity",  "VapMassDensity",  "QR",             "LiqViscosity",
                                       "VapViscosity",    "SurfaceTension",  "FlowParameter",  "Pressure",
                                       "LiqMW",           "VapMW"};

template <class H, auto SetHydraulic, auto SetStages, auto Calculate, auto Stage>
class SectionCall : public Call {
 public:
  SectionCall(std::string family, std::function<void(H*)> setup) : family_(std::move(family)), setup_(std::move(setup)) {}
  std::vector<Input> inputs() override {
    std::vector<Input> in;
    // Offers the first two of the three stages as inputs, 28 values in all; the third keeps its
    // ordinary traffic. Names count stages from 1, so "[1]" points at element 0.
    for (int q = 0; q < 14; ++q)
      for (int s : {0, 1}) in.push_back({std::string(kTrafficNames[q]) + "[" + std::to_string(s + 1) + "]", &t_.a[q][static_cast<std::size_t>(s)]});
    return in;
  }
  // Sets the stages, then the traffic, then the row's own settings, and calculates last. The
  // arrays are read only now, so values changed through the input pointers take effect. Words are
  // appended, so one object is meant for one run.
  void run(int) override {
    H* h = make_section<H>();
    SetStages(h, Traffic::kStages, 1, Traffic::kStages);
    auto& a = t_.a;
    SetHydraulic(h, 1, Traffic::kStages, a[0].data(), a[1].data(), a[2].data(), a[3].data(), a[4].data(), a[5].data(),
                 a[6].data(), a[7].data(), a[8].data(), a[9].data(), a[10].data(), a[11].data(), a[12].data(),
                 a[13].data());
    setup_(h);
    CQVKOLMResults* results = QVKOLM_GetQVKOLMResults();
    const bool ran = Calculate(h, results, nullptr);
    Word r;
    r.name = "Calculate";
    // The outcome is stored as the bits of an integer, 1 for true and 0 for false. The getters
    // below are read in either case, so a refused calculation still yields the full set of words.
    r.value = std::bit_cast<double>(static_cast<std::int64_t>(ran));
    r.integer = true;
    words_.push_back(r);
    for (const Getter& g : getters(family_)) {
      if (!g.stage) {
        Word x;
        x.name = g.name;
        x.value = g.read(h);
        words_.push_back(x);
      } else {
        for (int s = 0; s < Traffic::kStages; ++s) {
          Word x;
          x.name = g.name + "[" + std::to_string(s + 1) + "]";
          // The stage lookup counts from 0 while the word's name and stage number count from 1: s
          // = 0 gives "[1]" and stage 1. The stage object is reached through the section, so it is
          // read before the section is freed.
          x.value = g.read(Stage(h, s));
          x.stage = s + 1;
          words_.push_back(x);
        }
      }
    }
    QVKOLM_FreeQVKOLMResults(results);
    free_section(h);
  }
  std::vector<Word> words() override { return words_; }

 private:
  std::string family_;
  std::function<void(H*)> setup_;
  Traffic t_;
  std::vector<Word> words_;
};

// Fills both registries once. Both public functions call it, and without the flag a second call
// would append each row and getter again.
void collect() {
  static bool done = false;
  if (done) return;
  done = true;
  // Each of these tables is expanded with a macro that adds setter rows for its real fields.
  // Getters are registered separately, by the last expansion in this function.
  KOLM_COLUMN_SECTION_CHECKED(KOLM_SW_CHECKED)
  KOLM_RATING_SECTION_CHECKED(KOLM_SW_CHECKED)
  KOLM_TRAY_SECTION_CHECKED(KOLM_SW_CHECKED)
  KOLM_TRAY_SIZING_CHECKED(KOLM_SW_CHECKED)
  KOLM_DOWNCOMER_CHECKED(KOLM_SW_CHECKED)
  KOLM_VALVE_LAYOUT_CHECKED(KOLM_SW_CHECKED)
  KOLM_CAP_LAYOUT_CHECKED(KOLM_SW_CHECKED)
  KOLM_TRAY_RATING_CHECKED(KOLM_SW_CHECKED)
  KOLM_PACKING_CHECKED(KOLM_SW_CHECKED)
  KOLM_PACK_SECTION_CHECKED(KOLM_SW_CHECKED)
  KOLM_PACK_SECTION_PAIRED(KOLM_SW_PAIRED)
  KOLM_PACK_SIZING_PAIRED(KOLM_SW_PAIRED)
  setter_rows().push_back(setter_row<CQVPackSizingSection, &QVKOLM_PSS_SetSheetThickness,
                                     &QVKOLM_PSS_GetSheetThickness>("QVKOLM_PSS_SetSheetThickness", {1e-4}));
  setter_rows().push_back(setter_row<CQVPackRatingSection, &QVKOLM_PRS_SetSheetThickness,
                                     &QVKOLM_PRS_GetSheetThickness>("QVKOLM_PRS_SetSheetThickness", {1e-4}));
  // Setters with several values do not fit the one-value macros, so they are listed by hand. The
  // trailing template argument must equal the number of values in the braces. The pairs 0.05 and
  // 0.06 differ, so a mix-up between the first two and the last two shows in the read-back.
  setter_rows().push_back(setter_row<CQVTrayRatingSection, &QVKOLM_TRS_SetWeirHeight, &QVKOLM_TRS_GetWeirHeight, 4>(
      "QVKOLM_TRS_SetWeirHeight", {0.05, 0.05, 0.06, 0.06}));
  // Three different constants make a swapped order visible when they are read back.
  setter_rows().push_back(setter_row<CQVPackSizingSection, &QVKOLM_PSS_SetStichlmairConst,
                                     &QVKOLM_PSS_GetStichlmairConst, 3>("QVKOLM_PSS_SetStichlmairConst", {1.0, 2.0, 3.0}));
  setter_rows().push_back(setter_row<CQVPackRatingSection, &QVKOLM_PRS_SetStichlmairConst,
                                     &QVKOLM_PRS_GetStichlmairConst, 3>("QVKOLM_PRS_SetStichlmairConst", {1.0, 2.0, 3.0}));
  KOLM_SECTION_C_ROWS(KOLM_SW_GEN)
}

}  // namespace

std::vector<Row> object_rows() {
  collect();
  // Works on a copy, so the exceptions attached below stay out of the registry and a later call
  // starts from the plain rows again.
  std::vector<Row> rows = setter_rows();
  // A set of constants is stored whole: one outside its range, the marker among them, leaves the
  // whole set missing.
  for (Row& r : rows) {
    if (r.name.ends_with("_SetStichlmairConst") || r.name.ends_with("_SetWallisConst"))
      r = excepting(std::move(r), {"value *"}, {"read back *"}, "the set is stored whole or not at all");
    // Runs while the list holds setter rows only; the calculation rows are added afterwards and so
    // do not get this rule. The patterns match the input and word names that SetterCall builds,
    // such as "value 0" and "read back 0".
    r = guarded(std::move(r), {"value *"}, {"answer", "read back *"},
                "a setter with a range check returns 900000057 and keeps the old value where the value lies outside "
                "the accepted range, as the marker does");
  }
  using TSS = SectionCall<CQVTraySizingSection, &QVKOLM_TSS_SetHydraulic, &QVKOLM_TSS_SetStages, &QVKOLM_TSS_Calculate,
                          &QVKOLM_TSS_GetIthTrayForSizing>;
  using TRS = SectionCall<CQVTrayRatingSection, &QVKOLM_TRS_SetHydraulic, &QVKOLM_TRS_SetStages, &QVKOLM_TRS_Calculate,
                          &QVKOLM_TRS_GetIthTrayForRating>;
  using PSS = SectionCall<CQVPackSizingSection, &QVKOLM_PSS_SetHydraulic, &QVKOLM_PSS_SetStages, &QVKOLM_PSS_Calculate,
                          &QVKOLM_PSS_GetIthPackForSizing>;
  using PRS = SectionCall<CQVPackRatingSection, &QVKOLM_PRS_SetHydraulic, &QVKOLM_PRS_SetStages, &QVKOLM_PRS_Calculate,
                          &QVKOLM_PRS_GetIthPackForRating>;
  // The name must keep its "_Calculate" ending, because the two loops at the end recognise
  // calculation rows by it. The settings in the lambda are applied to the section after its
  // traffic and just before the calculation.
  rows.push_back({"QVKOLM_TSS_Calculate", "", "one-pass sieve trays sized by Fair's method at 80 % of flood", [] {
                    return std::unique_ptr<Call>(new TSS("TSS", [](CQVTraySizingSection* h) {
                      QVKOLM_TSS_SetTrayType(h, KOLM_TRAY_SIEVE);
                      QVKOLM_TSS_SetFloodingMethod(h, KOLM_FLOOD_FAIR);
                      QVKOLM_TSS_SetNumberOfPasses(h, 1);
                      QVKOLM_TSS_SetTraySpacing(h, 0.6096);
                      QVKOLM_TSS_SetSieveHoleAreaActiveAreaRatio(h, 0.1);
                      QVKOLM_TSS_SetFracApproachToFlooding(h, 0.8);
                      QVKOLM_TSS_SetMinDowncomerArea(h, 0.1);
                      QVKOLM_TSS_SetOverDesignFactor(h, 1.0);
                      QVKOLM_TSS_SetSystemFoamingFactor(h, 1.0);
                    }));
                  }});
  // A rating is given the diameter and hole size, whereas the sizing row above gives an approach
  // to flooding and no diameter.
  rows.push_back({"QVKOLM_TRS_Calculate", "", "one-pass sieve trays of 1.8 m rated by Fair's method", [] {
                    return std::unique_ptr<Call>(new TRS("TRS", [](CQVTrayRatingSection* h) {
                      QVKOLM_TRS_SetTrayType(h, KOLM_TRAY_SIEVE);
                      QVKOLM_TRS_SetFloodingMethod(h, KOLM_FLOOD_FAIR);
                      QVKOLM_TRS_SetNumberOfPasses(h, 1);
                      QVKOLM_TRS_SetTraySpacing(h, 0.6096);
                      QVKOLM_TRS_SetSieveHoleAreaActiveAreaRatio(h, 0.1);
                      QVKOLM_TRS_SetHoleDiameter(h, 0.0127);
                      QVKOLM_TRS_SetDeckThickness(h, KOLM_DECK_12_GAUGE);
                      QVKOLM_TRS_SetDiameter(h, 1.8);
                      QVKOLM_TRS_SetOverDesignFactor(h, 1.0);
                      QVKOLM_TRS_SetSystemFoamingFactor(h, 1.0);
                    }));
                  }});
  rows.push_back({"QVKOLM_PSS_Calculate", "", "Pall rings sized from a capacity factor at flooding", [] {
                    return std::unique_ptr<Call>(new PSS("PSS", [](CQVPackSizingSection* h) {
                      QVKOLM_PSS_SetPacking(h, 15, 9, 2, 1114, nullptr);
                      QVKOLM_PSS_SetPackedHeightPerStage(h, 0.5);
                      QVKOLM_PSS_SetCapacityFactorAtFlooding(h, 0.05);
                      QVKOLM_PSS_SetFracApproachToMaxCapacity(h, 0.8);
                    }));
                  }});
  // Uses the same packing, packed height and capacity factor as the sizing row, but fixes the
  // diameter in place of the approach to maximum capacity.
  rows.push_back({"QVKOLM_PRS_Calculate", "", "Pall rings rated at 3 m", [] {
                    return std::unique_ptr<Call>(new PRS("PRS", [](CQVPackRatingSection* h) {
                      QVKOLM_PRS_SetPacking(h, 15, 9, 2, 1114, nullptr);
                      QVKOLM_PRS_SetPackedHeightPerStage(h, 0.5);
                      QVKOLM_PRS_SetCapacityFactorAtFlooding(h, 0.05);
                      QVKOLM_PRS_SetDiameter(h, 3.0);
                    }));
                  }});
  // A section is not calculated without every stage's flows, densities, viscosities, surface
  // tension, pressure and molecular weights: the section's check stops it before the engine.
  for (Row& r : rows)
    if (r.name.ends_with("_Calculate"))
      r = excepting(std::move(r),
                    {"LiqMassFlowRate[*", "VapMassFlowRate[*", "LiqMassDensity[*", "VapMassDensity[*", "LiqViscosity[*",
                     "VapViscosity[*", "SurfaceTension[*", "Pressure[*", "LiqMW[*", "VapMW[*"},
                    {"*"}, "the section is not calculated without this stage input");
  // A section object has no history unit a C host can set: its calculation writes what it cannot
  // rate into the results list, and a setter answers 900000057 for a value outside its range.
  for (Row& r : rows)
    r.told_elsewhere = r.name.ends_with("_Calculate") ? "the section's results list" : "the setter's answer";
  return rows;
}

// The names the object rows reach: the setters and the section calls by their rows, every real
// getter through the calculated sections (and the setters' rows).
std::vector<std::string> object_names() {
  // Makes the getter registry available even when no rows have been requested yet; otherwise the
  // lists below would be empty.
  collect();
  std::vector<std::string> names;
  for (const char* f : {"TSS", "TRS", "PSS", "PRS"}) {
    for (const Getter& g : getters(f)) names.push_back(g.name);
    // The traffic setter has neither a row nor a registered getter. It is named here because
    // SectionCall::run() calls it in each family's calculation.
    names.push_back(std::string("QVKOLM_") + f + "_SetHydraulic");
  }
  // These getters, and the two kinds below, are called by the setter rows written by hand in
  // collect(). A row added there by hand needs its getter named here as well, unless the field
  // tables already register it.
  for (const char* f : {"PSS", "PRS"}) names.push_back(std::string("QVKOLM_") + f + "_GetStichlmairConst");
  names.push_back("QVKOLM_TRS_GetWeirHeight");
  for (const char* f : {"PSS", "PRS"}) names.push_back(std::string("QVKOLM_") + f + "_GetSheetThickness");
  return names;
}

}  // namespace kolm::testing::contract
