// Rows of the host-contract sweep for the exported correlations, defaults, properties and their
// derivative entries, and for the tray layout services: each routine over an ordinary call of the
// kind its own tests make (tests/support/by_reference_call.h says how a row lists its cells).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "detailed_tray/tray_layout_records.h"
#include "kolm/catalogue.h"
#include "kolm/engine_entries.h"
#include "kolm/layout_records.h"
#include "kolm/packing_correlations.h"
#include "kolm/packing_defaults.h"
#include "kolm/packing_engine.h"
#include "kolm/packing_models.h"
#include "kolm/platform.h"
#include "kolm/tray_flooding.h"
#include "kolm/tray_geometry.h"
#include "kolm/tray_layout.h"
#include "kolm/water.h"
#include "numeric/real.h"
#include "support/by_reference_call.h"
#include "support/raschig_segment.h"

namespace kolm::testing::contract {

std::span<const channel::InputRow> record_word_rows(std::string_view entry, std::string_view arg) {
  namespace dt = detailed_tray;
  struct Record {
    std::string_view entry;
    std::span<const channel::InputRow> integers, reals;
  };
  static const Record kRecords[] = {
      {"QVKOLM_TOD_DEFAULT", dt::WordClasses<dt::TODDEFIN_I>::rows, dt::WordClasses<dt::TODDEFIN_R<double>>::rows},
      {"QVKOLM_TOD_DCBALANCE", dt::WordClasses<dt::TODDCBIN_I>::rows, dt::WordClasses<dt::TODDCBIN_R<double>>::rows},
      {"QVKOLM_TOD_GEOMETRY", dt::WordClasses<dt::TODGEOIN_I>::rows, dt::WordClasses<dt::TODGEOIN_R<double>>::rows},
      {"QVKOLM_TOD_SWBACK_PICKET", dt::WordClasses<dt::TODSWBIN_I>::rows,
       dt::WordClasses<dt::TODSWBIN_R<double>>::rows},
  };
  for (const Record& r : kRecords)
    if (r.entry == entry) return arg == "in_int" ? r.integers : arg == "in_real" ? r.reals : std::span<const channel::InputRow>{};
  return {};
}

namespace {
constexpr double M = numeric::RMISS;
constexpr std::int64_t IM = numeric::IMISS;

// A missing top width differs from the bottom width: the downcomer is sloped, and a sloped
// downcomer's missing straight height is set to 0 in the caller's array. A missing bottom width is the
// top width (a vertical downcomer), handed back in the caller's array.
Row caps_count_reasons(Row row) {
  row = branching(std::move(row), {"dctopw[0]"}, {"dcstrh[0]"}, 0.6,
                  "a downcomer whose top width differs from its bottom width is sloped, and its missing straight "
                  "height is set to 0 in the caller's array: a missing top width differs");
  return defaulting_as_handed_back(std::move(row), {"dcbotw[0]"}, {"*"}, "dctopw[0]",
                                   "a missing bottom width is the top width: the downcomer is vertical");
}

// KOLM_DC_XYZ: a missing bottom width is the top width (a vertical downcomer, HAMM the spacing less
// the clearance); a missing top width differs from the bottom width (a sloped downcomer, HAMM its
// straight height).
Row dc_xyz_reasons(Row row) {
  const double top[] = {0.2, 0.15, 0.1};
  for (int k = 0; k < 3; ++k)
    row = defaulting(std::move(row), {"dcbotw[" + std::to_string(k) + "]"}, {"*"}, top[k],
                     "a missing bottom width is the top width: the downcomer is vertical");
  return branching(std::move(row), {"dctopw[0]"}, {"hamm[0]"}, 1.0,
                   "where the bottom width differs from the top width (a sloped downcomer) HAMM is the straight "
                   "height: a missing top width differs");
}

// The Raschig holdup: hS below the loading point (uV <= uS), hLFl above the flooding point (uV > uFl).
const char* const kBelowLoading =
    "uV <= uS: hL = hS, which reads no loading velocity: a missing one compares as 1e35, above the gas velocity";
const char* const kAboveFlooding =
    "uV > uFl: hL = hLFl, the holdup at the flooding point, which reads no gas velocity: a missing one compares as 1e35";

// KOLM_RASCHG: a loading constant without a value leaves the loading velocity without one, above
// every gas velocity (the holdup below loading); a gas velocity formed from a missing flow, system
// factor, fraction or diameter lies above the flooding velocity (the flooding holdup). Sized, the
// gas velocity is the design fraction of the flooding velocity whatever the flow: no flow reaches
// the marker's branch, so the flow's is a stated guard there.
Row raschig_holdup_branches(Row row) {
  row = branching(std::move(row), {"cs"}, {"hl"}, 30.0, kBelowLoading);
  if (row.what.find("sized") != std::string::npos) {
    row = branching(std::move(row), {"foam", "f"}, {"hl"}, 2.0, kAboveFlooding);
    return guarded(std::move(row), {"qv"}, {"hl"}, kAboveFlooding);
  }
  row = branching(std::move(row), {"qv"}, {"hl"}, 20.0, kAboveFlooding);
  return branching(std::move(row), {"d"}, {"hl"}, 0.1, kAboveFlooding);
}

// The capacity factor's surface-tension term (sigma/0.02)^0.2 applies only below 0.02 N/m: a
// missing surface tension compares as 1e35, above it, and the factor is 1.
Row surface_tension_factor(Row row) {
  return branching(std::move(row), {"sigma"}, {"csb"}, 1.0,
                   "the surface-tension factor (sigma/0.02)^0.2 applies only below 0.02 N/m: a missing one compares "
                   "as 1e35, and the factor is 1");
}

// A segment of packing 504 rated at 1.5 m through the outside component (none is registered:
// every result missing, status -1000).
std::vector<Cell> vendor_cells() {
  return {i("mode", {2}), i("type", {504}), i("size", {614}), i("material", {2}),
          io("d", {1.5}), in("foam", {1.0}),
          in("wv", {3.0}), in("wl", {5.0}),
          in("rhov", {3.2}), in("rhol", {800.0}),
          in("visv", {1e-5}), in("visl", {3e-4}),
          in("sigma", {0.02}), io("frac", {-4.0}), out("aux1"),
          out("aux2"), out("dp"), io("h", {2.0}), out("hl"), iout("status")};
}

// A segment of pack type 38 (the family model holds none: the search starts from 1 m) sized for a
// fraction of 0.5 of capacity through the outside component; the diameter cell is not read.
std::vector<Cell> vendor_sizing_cells() {
  std::vector<Cell> cells = vendor_cells();
  cells[0] = i("mode", {1});
  cells[1] = i("type", {38});
  cells[2] = i("size", {215});
  cells[4] = io("d", {3.0});
  cells[13] = io("frac", {0.5});
  return cells;
}

// An outside packing component of constant answers (capacity 70/d^2 percent, drop 2.5 mbar per m,
// holdup 0.04, results 11 and 12), registered for the calls of a row only.
struct ConstantComponent {
  double diameter = 0.0;
  static ConstantComponent& of(void* self) { return *static_cast<ConstantComponent*>(self); }
  static KOLM_PackingComponentOps ops() {
    KOLM_PackingComponentOps o{};
    o.put_packing_index = [](void*, int32_t, char*) { return int32_t{0}; };
    o.put_diameter = [](void* s, double v, char*) {
      of(s).diameter = v;
      return int32_t{0};
    };
    const auto put = [](void*, double, char*) { return int32_t{0}; };
    o.put_foaming_factor = o.put_vapour_flow = o.put_liquid_flow = put;
    o.put_vapour_density = o.put_liquid_density = o.put_vapour_viscosity = put;
    o.put_liquid_viscosity = o.put_surface_tension = put;
    o.get_capacity = [](void* s, double* v, char*) {
      *v = 70.0 / (of(s).diameter * of(s).diameter);
      return int32_t{0};
    };
    o.get_result1 = [](void*, double* v, char*) { return *v = 11.0, int32_t{0}; };
    o.get_result2 = [](void*, double* v, char*) { return *v = 12.0, int32_t{0}; };
    o.get_pressure_drop = [](void*, double* v, char*) { return *v = 2.5, int32_t{0}; };
    o.get_holdup = [](void*, double* v, char*) { return *v = 0.04, int32_t{0}; };
    o.get_text = [](void*, char* text, int32_t length, char*) {
      if (length > 0) text[0] = '\0';
      return int32_t{0};
    };
    o.calculate = [](void*, char*) { return int32_t{0}; };
    o.release = [](void*) {};
    return o;
  }
  static int32_t factory(void* context, KOLM_PackingComponent* c) {
    static const KOLM_PackingComponentOps kOps = ops();
    c->ops = &kOps;
    c->self = context;
    return 0;
  }
};

// A call with the constant component registered around it.
class WithComponent : public Call {
 public:
  explicit WithComponent(std::unique_ptr<Call> call) : call_(std::move(call)) {}
  std::vector<Input> inputs() override { return call_->inputs(); }
  std::vector<Word> words() override { return call_->words(); }
  std::vector<Word> every_result_cell() override { return call_->every_result_cell(); }
  bool fill_results(double x, std::int64_t n, int directions) override {
    return call_->fill_results(x, n, directions);
  }
  void run(int directions) override {
    registered([&] { call_->run(directions); });
  }
  bool run_refused(int directions) override {
    bool refused = false;
    registered([&] { refused = call_->run_refused(directions); });
    return refused;
  }

 private:
  template <class F>
  void registered(F&& f) {
    KOLM_RegisterPackingComponent(kProgId, &ConstantComponent::factory, &component_);
    f();
    KOLM_RegisterPackingComponent(kProgId, nullptr, nullptr);
  }
  static constexpr const char* kProgId = "HydraulicDLL.PackingHydraulic";
  std::unique_ptr<Call> call_;
  ConstantComponent component_;
};

Row with_component(Row row) {
  row.make = [make = row.make]() -> std::unique_ptr<Call> { return std::make_unique<WithComponent>(make()); };
  return row;
}

// A tray of 3 m through the stage parameters: its layout left to the defaults (weir heights,
// widths and the off-centre position missing), with `rows` downcomers of 0.05 m at a pitch of
// 0.1 m (0.01 m off each end) or none (IMISS), and the weir length and active fraction of a
// type-10 tray.
std::vector<Cell> tray_stage_cells(std::int64_t type, std::int64_t npass, std::int64_t rows, double weir_length10,
                                   double active_fraction) {
  const bool across = rows != IM;
  // (the weir heights of the passes, the widths of cells 1 to 3 as far as the passes reach: the
  // cells beyond are the host's)
  const auto passes = static_cast<std::size_t>(npass);
  const std::size_t widths = passes < 3 ? passes : 3;
  return {p(), i("type", {type}), i("npass", {npass}), in("d", {3.0}), g(), l(),
          io("weir", {M, M, M, M}).writes(passes), g(), l(),
          io("top", {M, M, M, -7.0}).writes(widths), g(), l(),
          io("bottom", {M, M, M, -7.0}).writes(widths), g(), l(),
          io("x", {M}), g(), l(), io("cap", {M}), null(),
          iout("code1"), iout("option"), iout("code2"), iout("code3"), out("column area").nonneg(), g(), l(),
          out("active area").nonneg(), g(), l(), out("downcomer area").nonneg(), g(), l(),
          out("flow path").nonneg(), g(), l(), io("g", {0.6}), out("weir length").nonneg(), g(),
          l(), out("mean weir height"), io("factor1", {M}), io("factor2", {M}),
          in("weir length 10", {weir_length10}), i("downcomers", {rows}),
          in("downcomer width", {across ? 0.05 : 0.0}),
          in("end clearance", {across ? 0.01 : 0.0}),
          in("downcomer pitch", {across ? 0.1 : 0.0}),
          in("active fraction", {active_fraction})};
}

// One three-pass sieve tray of 2.4 m in the cells of the user rating of one tray (no user routine
// installed in the cleared control record).
std::vector<Cell> user_tray_cells() {
  const double acol = 2.4 * 2.4 / 1.27323955;
  return {i("MODE", {2}), i("STAGE", {3}), in("LIQMASS", {20.0}), in("VAPMASS", {25.0}), in("LIQVOL", {20.0 / 480.0}),
          in("VAPVOL", {25.0 / 36.0}), in("RHOL", {480.0}), in("RHOV", {36.0}), in("SIGMA", {0.005}),
          in("FLOWPAR", {0.4}), in("QRV", {0.2}), in("FOAM", {1.0}), i("NPASS", {3}), in("TSPACE", {0.6}),
          out("FLOOD", 4), in("DIAM", {2.4}), in("PASSCELL", {0.0}), out("TRAYXUGEO", 60), i("NIUSR", {4}),
          i("IUSR", std::vector<std::int64_t>(8, 0)), i("NRUSR", {4}), in("RUSR", std::vector<double>(8, 0.0)),
          in("PRES", {17e5}), in("WML", {48.0}), in("WMV", {46.0}), in("VISL", {9e-5}), in("VISV", {9e-6}),
          in("LLOADA", {0.01}), in("LLOAD", {0.05}), i("ITRAY", {2}), in("HWEIR", {0.05, 0.05, 0.05, 0.05}),
          in("DCTOPW", {0.24, 0.2, 0.0, 0.0}), in("DCBOTW", {0.24, 0.2, 0.0, 0.0}), out("DCTOPA", 4).nonneg(),
          out("DCBOTA", 4).nonneg(), in("DCCLR", {0.04, 0.04, 0.04, 0.04}), in("DCSTRH", {0.56, 0.56, 0.56, 0.56}),
          i("NCAPS", {IM, IM, IM, IM}), i("NROWS", {IM, IM, IM, IM}), io("OFCWALL", {M}), in("HOLED", {0.0127}),
          in("HOLEAR", {0.1}), in("DECKT", {0.0026416}), in("CAPD", {0.0762}), in("CAPSP", {0.02}),
          in("SKIRT", {0.0254}), in("EFFOV", {0.7}), in("WTOPMM", {240.0, 200.0, 0.0, 0.0}),
          in("WBOTMM", {240.0, 200.0, 0.0, 0.0}), in("HSTRMM", {560.0, 560.0, 560.0, 560.0}),
          in("HWMM", {50.0, 50.0, 50.0, 50.0}), in("CLRMM", {40.0, 40.0, 40.0, 40.0}), in("DIAMMM", {2400.0}),
          in("ACOL", {acol}), in("UNUSED55", {0.0}), in("UNUSED56", {0.0}), in("UNUSED57", {0.0}), out("DPUSR", 4),
          out("DCVELUSR", 4), out("DCBUSR", 4), out("BTSUSR", 4), out("WLUSR", 4), i("NVALV", {IM, IM, IM, IM}),
          in("VDENS", {100.0}), ctl()};
}
// A Raschig segment of pack type 23 in the cells of KOLM_RASCHG's twin, sized (mode 1) or rated at
// 1.2 m (mode 2).
std::vector<Cell> raschg_cells(std::int64_t mode) {
  namespace rs = raschig;
  const std::vector<double>& s = rs::kSegment;  // wl, wv, ql, qv, rhol, rhov, visl, visv, h, d, foam, fp, f
  return {p(), i("type", {rs::kType}), i("mode", {mode}), in("wl", {s[0]}), g(), l(),
          in("wv", {s[1]}), g(), l(), in("ql", {s[2]}), g(), l(),
          in("qv", {s[3]}), g(), l(), in("rhol", {s[4]}), g(),
          l(), in("rhov", {s[5]}), g(), l(), in("visl", {s[6]}),
          g(), l(), in("visv", {s[7]}), g(), l(), in("h", {s[8]}),
          g(), l(), io("d", {s[9]}), g(), l(), in("foam", {s[10]}),
          g(), l(), in("fp", {s[11]}), g(), l(),
          io("f", {s[12]}), g(), l(), in("area", {rs::kArea}),
          in("voidf", {rs::kVoid}), in("dnom", {rs::kDnom}), in("cs", {rs::kCs}),
          in("cfl", {rs::kCfl}),
          in("ch", {rs::kCh}), in("cp", {rs::kCp}), in("cfr", {rs::kCfr}), in("cl", {rs::kCl}),
          in("cv", {rs::kCv}), out("dp").nonneg(), g(), l(), out("hl").nonneg(), g(), l(), out("cr"),
          i("flag", {1}), iout("flood code"), iout("drop code")};
}
}  // namespace

std::vector<Row> correlation_rows() {
  namespace rs = raschig;
  const std::vector<double>& q = rs::kPoints;   // wl, wv, ql, qv, rhol, rhov, visl, visv, fp
  return {
      // ---- water properties at 320 K
      KOLM_TWIN_ROW(KOLM_WATMDEN, "320 K", {p(), in("T", {320.0}), g(), l(), null(), out("density").nonneg(), g(), l()}),
      KOLM_TWIN_ROW(KOLM_WATVISC, "320 K", {p(), in("T", {320.0}), g(), l(), null(), out("viscosity").nonneg(), g(), l()}),
      KOLM_TWIN_ROW(KOLM_WATSIGL, "320 K",
                    {p(), in("T", {320.0}), g(), l(), null(), g(), l(), out("surface tension").nonneg(), g(), l()}),
      // ---- tray geometry and defaults
      KOLM_TWIN_ROW(KOLM_CALARE, "chords at 300 and 250 mm of a 2400 mm column",
                    {p(), in("d", {2400.0}), g(), l(), in("h1", {300.0}), g(), l(),
                     in("h2", {250.0}), g(), l(),
                     ret("area").nonneg(), g(), l()}),
      // The status is the routine's code: without a diameter or an area no search runs, and a weir
      // length without a value is no success (-1).
      guarded(KOLM_ROW(KOLM_WEIRL, "2.4 m column, downcomer of 0.35 m2",
               {in("d", {2.4}), in("area", {0.35}), out("weirl").nonneg(), iout("status")}),
              {"d", "area"}, {"status"}, "without a diameter or an area no search runs: status -1, no weir length"),
      KOLM_ROW(WEIRLRES, "chord height 0.3 m of a 2.4 m column", {in("h", {0.3}),
                                                                 in("r", {1.2}),
                                                                 in("d", {2.4}),
                                                                 in("area", {0.35}),
                                                                 ret("residual")}),
      // (the layout and the row counts of the one pass only are the call's: the cells beyond are the
      // host's)
      caps_count_reasons(KOLM_ROW(KOLM_NUMBEROFCAPS, "one pass, 2 m",
               {i("npass", {1}), in("diam", {2.0}), i("ncapin", {IM, IM, IM, IM}), iout("nrows", 4).writes(1),
                io("dcstrh", {M, M, M, M}).writes(1), io("dctopw", {0.3, 0.25, 0.25, 0.25}).writes(1),
                io("dcbotw", {0.3, 0.25, 0.25, 0.25}).writes(1), io("dcclr", {0.04, 0.04, 0.04, 0.04}).writes(1),
                io("hweir", {0.05, 0.05, 0.05, 0.05}).writes(1), in("tspace", {0.6}), io("capd", {M}),
                io("capspc", {M}), in("x", {M}), iout("ncaps", 4), iout("iedge", 4)})),
      // The rows counted too (their count missing): the caps and rows of every pass are formed from the
      // diameter and the layout.
      caps_count_reasons(KOLM_ROW(KOLM_NUMBEROFCAPS, "one pass, 2 m, rows counted",
               {i("npass", {1}), in("diam", {2.0}), i("ncapin", {IM, IM, IM, IM}),
                iio("nrows", {IM, IM, IM, IM}).writes(1), io("dcstrh", {M, M, M, M}).writes(1),
                io("dctopw", {0.3, 0.25, 0.25, 0.25}).writes(1),
                io("dcbotw", {0.3, 0.25, 0.25, 0.25}).writes(1), io("dcclr", {0.04, 0.04, 0.04, 0.04}).writes(1),
                io("hweir", {0.05, 0.05, 0.05, 0.05}).writes(1), in("tspace", {0.6}), io("capd", {M}),
                io("capspc", {M}), in("x", {M}), iout("ncaps", 4), iout("iedge", 4)})),
      // (the cells of the passes the defaults walk are the call's: the weir heights, clearances and
      // edge types of the passes, cell 1 always; the top widths by kind; the counts copied forward
      // over two passes or more, none for one)
      KOLM_ROW(KOLM_TRAYDIMENSION_DEF, "bubble caps, 2 passes, 2 m",
               {i("itray", {1}), i("npass", {2}), in("diam", {2.0}), io("capd", {M}),
                io("hweir", {M, M, M, M}).writes(2), io("dcclr", {M, M, M, M}).writes(2),
                io("dctopw", {M, M, M, M}).writes(2), iout("iedge", 4).writes(2), iout("ncaps", 4).writes(2),
                iout("nrows", 4).writes(2), iout("nvalv", 4).writes(2)}),
      KOLM_ROW(KOLM_TRAYDIMENSION_DEF, "sieve, 2 passes, 2.4 m",
               {i("itray", {2}), i("npass", {2}), in("diam", {2.4}), io("capd", {M}),
                io("hweir", {M, M, M, M}).writes(2), io("dcclr", {M, M, M, M}).writes(2),
                io("dctopw", {M, M, M, M}).writes(2), iout("iedge", 4).writes(2), iout("ncaps", 4).writes(2),
                iout("nrows", 4).writes(2), iout("nvalv", 4).writes(2)}),
      KOLM_ROW(KOLM_TRAYDIMENSION_DEF, "Float Valve, 1 pass, 1.5 m",
               {i("itray", {5}), i("npass", {1}), in("diam", {1.5}), io("capd", {M}),
                io("hweir", {M, M, M, M}).writes(1), io("dcclr", {M, M, M, M}).writes(1),
                io("dctopw", {M, M, M, M}).writes(1), iio("iedge", {IM, IM, IM, IM}).writes(1),
                iio("ncaps", {IM, IM, IM, IM}).writes(0), iio("nrows", {IM, IM, IM, IM}).writes(0),
                iio("nvalv", {IM, IM, IM, IM}).writes(0)}),
      KOLM_ROW(KOLM_DC_CLEARANCE_DEF, "2 passes, weir 0.05 m", {i("npass", {2}), io("dcclr", {M, M, M, M}).writes(2),
                                                           in("hw", {0.05})}),
      KOLM_ROW(KOLM_DC_CLEARANCE_DEF, "no pass, weir 0.05 m", {i("npass", {0}), io("dcclr", {M, M, M, M}).writes(1),
                                                           in("hw", {0.05})}),
      KOLM_ROW(KOLM_TOPDCWIDTH_DEF, "4 passes, 2.4 m", {i("npass", {4}), io("dctopw", {M, M, M, M}).writes(3),
                                                      in("diam", {2.4})}),
      KOLM_ROW(KOLM_TOPDCWIDTH_DEF, "3 passes, 2.4 m", {i("npass", {3}), io("dctopw", {M, M, M, M}).writes(2),
                                                      in("diam", {2.4})}),
      KOLM_ROW(KOLM_BOTTOMDCWIDTH_DEF, "3 passes", {i("npass", {3}), io("dcbotw", {M, M, M, M}).writes(3),
                                                   in("dctopw", {0.3, 0.25, 0.25, 0.25})}),
      dc_xyz_reasons(excepting(KOLM_ROW(KOLM_DC_XYZ, "3 passes, sloped and vertical",
               {i("npass", {3}), i("iedge", {1, 1, 1, 1}), iout("iedgeout", 4),
                in("dctopw", {0.2, 0.15, 0.1, 0.0}), out("wtopmm", 4),
                in("dcbotw", {0.2, 0.1, 0.1, 0.0}), out("wbotmm", 4),
                io("dcstrh", {0.5, M, 0.3, 0.0}).writes(3), out("hamm", 4),
                in("dcclr", {0.04, 0.05, 0.06, 0.0}), out("clrmm", 4),
                in("hweir", {0.05, 0.05, 0.05, 0.0}), out("hwmm", 4),
                in("tspace", {0.6}), out("tsmm")}),
                {"dcbotw[1]"}, {"dcstrh[1]"},
                "without a bottom width the downcomer is vertical: its straight height is handed back as given")),
      branching(KOLM_ROW(KOLM_NORMINALSKIRTHEIGHT, "1 in", {in("skirt", {0.0254}), iret("code")}),
                {"skirt"}, {"code"}, 1.0, "a skirt height above 0.03175 m is class 3: a missing one compares as 1e35"),
      KOLM_ROW(KOLM_SETDOWNCOMERARRAYS, "two passes",
               {i("nstages", {2}), i("npass", {2}), null(), null(), in("a_side", {0.3}), in("a_centre", {0.4}),
                in("a_off", {M}), out("a_out", 4), null(), null(), in("b_side", {0.3}), in("b_centre", {0.4}),
                in("b_off", {M}), out("b_out", 4), null(), in("c_side", {0.05}), in("c_centre", {0.06}), in("c_off", {M}),
                out("c_out", 4), null(), in("d_side", {0.05}), in("d_centre", {0.06}), in("d_off", {M}), out("d_out", 4),
                in("e1", {1.0}), in("e2", {2.0}), in("e3", {3.0}), in("e4", {M}), out("e_out", 4), i("k1", {1}),
                iout("i1", 4), i("k2", {1}), iout("i2", 4), i("k3", {1}), iout("i3", 4), i("k4", {1}), iout("i4", 4),
                null(), i("iexch", std::vector<std::int64_t>(20, 0))}),
      KOLM_ROW(KOLM_HOLEPITCHDEF, "12.7 mm holes, 10 %", {in("holed", {0.0127}),
                                                           in("holear", {0.1}),
                                                           out("pitch").nonneg()}),
      surface_tension_factor(KOLM_TWIN_ROW(KOLM_CSBFLD, "first fit below 0.02 N/m",
                    {p(), i("method", {1}), in("sigma", {0.015}), g(), l(),
                     in("fp", {0.08}), g(), l(), in("sysf", {0.9}),
                     in("ts", {0.6}), in("ahaa", {0.1}),
                     ret("csb").nonneg(), g(), l()})),
      surface_tension_factor(KOLM_TWIN_ROW(KOLM_CSBFLD, "method 3",
                    {p(), i("method", {3}), in("sigma", {0.015}), g(), l(),
                     in("fp", {0.08}), g(), l(), in("sysf", {0.9}),
                     in("ts", {0.6}), in("ahaa", {0.1}),
                     ret("csb").nonneg(), g(), l()})),
      // ---- catalogue retrieval
      KOLM_ROW(KOLM_RETRPF, "packing 607, vendor 4, size 703",
               {i("type", {607}), i("vendor", {4}), i("material", {2}), i("size", {703}),
                io("pf", {M}), io("area", {M}),
                io("voidf", {M}), io("c1", {M}), io("c2", {M}), io("c3", {M}),
                iout("flag"), io("dnom", {M}),
                io("r5", {0.0}), io("r1", {0.0}), io("r2", {0.0}), io("r3", {0.0}), io("r4", {0.0}), io("cl", {M}),
                io("cv", {M}), io("wallis", std::vector<double>(9, 0.0)), iout("status")}),
      branching(KOLM_ROW(KOLM_PACKFC_VAC, "a vacuum class at 5 kPa", {io("pf", {-2.5}), in("pressure", {5000.0})}),
                {"pressure"}, {"pf"}, 1e5,
                "a packing-factor class takes the first row's value when the pressure is above 68947.573 Pa: a "
                "missing pressure compares as 1e35"),
      // ---- packing correlations
      KOLM_ROW(KOLM_ECKERT, "rated at 1.2 m",
               {i("mode", {2}), in("pres", {101325.0}).not_read(), in("wl", {5.0}).not_read(),
                in("wv", {2.0}), in("ql", {0.005}).not_read(), in("qv", {2.0 / 1.2}).not_read(),
                in("rhol", {1000.0}), in("rhov", {1.2}),
                in("visl", {1e-3}), in("visv", {1.8e-5}).not_read(),
                in("sigma", {0.07}).not_read(), in("h", {2.0}).not_read(), io("d", {1.2}),
                in("foam", {1.0}), in("fp", {0.0866}),
                io("frac", {0.8}), in("pfac", {100.0}),
                iout("code")}),
      // A sizing's capacity ratio uFl G/QVAP reads the flooding velocity through the sized area (at the
      // design fraction it comes out 1/(fraction x foam) whatever that velocity).
      raschig_holdup_branches(excepting(KOLM_TWIN_ROW(KOLM_RASCHG, "pack type 23, sized", raschg_cells(1)),
                {"wl", "wv", "rhol", "rhov", "visl", "visv", "fp", "area", "voidf", "cfl"}, {"cr"},
                "the sized capacity ratio reads the flooding velocity, which is formed from it")),
      raschig_holdup_branches(KOLM_TWIN_ROW(KOLM_RASCHG, "pack type 23, rated at 1.2 m", raschg_cells(2))),
      excepting(KOLM_TWIN_ROW(KOLM_RASCHFS, "flooding and loading points",
                    {p(), in("wl", {q[0]}), g(), l(), in("wv", {q[1]}),
                     g(), l(), in("ql", {q[2]}).not_read(), g(), l(), in("qv", {q[3]}).not_read(), g(), l(),
                     in("rhol", {q[4]}), g(), l(), in("rhov", {q[5]}),
                     g(), l(), in("visl", {q[6]}), g(), l(),
                     in("visv", {q[7]}), g(), l(), in("fp", {q[8]}),
                     g(), l(), in("voidf", {rs::kVoid}),
                     in("area", {rs::kArea}), in("cfl", {rs::kCfl}), in("cs", {rs::kCs}),
                     out("ufl").nonneg(), g(), l(), out("hlfl").nonneg(), g(), l(), out("us").nonneg(), g(), l(),
                     i("flag", {0}), iout("flood status"), iout("load status")}),
                {"cs"}, {"us"}, "the loading velocity is the lesser of the loading point and 0.75 uFl, a least value of it"),
      branching(KOLM_TWIN_ROW(KOLM_RASCHH2, "above the loading point",
                    {p(), in("ul", {0.01}), g(), l(), in("rhol", {900.0}), g(), l(), in("visl", {2e-3}), g(), l(),
                     in("rhow", {998.0}), in("visw", {1e-3}), in("area", {rs::kArea}), in("ch", {rs::kCh}),
                     in("uv", {2.5}), g(), l(), in("us", {2.0}), g(), l(), in("ufl", {3.0}), g(), l(),
                     out("hl").nonneg(), g(), l()}),
                {"us"}, {"hl"}, 10.0, kBelowLoading),
      excepting(KOLM_TWIN_ROW(KOLM_RASCHH2, "below the loading point",
                    {p(), in("ul", {0.01}), g(), l(), in("rhol", {900.0}), g(), l(), in("visl", {2e-3}), g(), l(),
                     in("rhow", {998.0}), in("visw", {1e-3}), in("area", {rs::kArea}), in("ch", {rs::kCh}),
                     in("uv", {1.5}), g(), l(), in("us", {2.0}), g(), l(), in("ufl", {3.0}), g(), l(),
                     out("hl").nonneg(), g(), l()}),
                {"uv"}, {"hl"}, "a missing gas velocity compares as above the loading point, whose liquid term reads it"),
      branching(excepting(KOLM_TWIN_ROW(KOLM_RASCHHA, "below the loading point",
                    {p(), in("wl", {5.0}), g(), l(), in("wv", {2.0}), g(), l(), in("ul", {0.005}), g(), l(),
                     in("rhol", {1000.0}), g(), l(), in("rhov", {1.2}), g(), l(), in("visl", {1e-3}), g(), l(),
                     in("area", {rs::kArea}), in("voidf", {rs::kVoid}), null(), in("uv", {1.5}), g(), l(),
                     in("us", {2.0}), g(), l(), in("ufl", {3.0}), g(), l(), in("hlfl", {0.3}), g(), l(),
                     in("sigma", {0.05}), g(), l(), in("sigref", {0.072}), out("hl").nonneg(), g(), l(),
                     out("aratio").nonneg(), g(), l(), out("ueff").nonneg(), g(), l()}),
                {"uv"}, {"aratio", "ueff"},
                "a missing gas velocity compares as above the loading point, whose area and velocity read it"),
                {"uv"}, {"hl"}, 10.0, kAboveFlooding),
      branching(branching(KOLM_TWIN_ROW(KOLM_RASCHHA, "between the loading and flooding points",
                    {p(), in("wl", {5.0}), g(), l(), in("wv", {2.0}), g(), l(), in("ul", {0.005}), g(), l(),
                     in("rhol", {1000.0}), g(), l(), in("rhov", {1.2}), g(), l(), in("visl", {1e-3}), g(), l(),
                     in("area", {rs::kArea}), in("voidf", {rs::kVoid}), null(), in("uv", {2.5}), g(), l(),
                     in("us", {2.0}), g(), l(), in("ufl", {3.0}), g(), l(), in("hlfl", {0.3}), g(), l(),
                     in("sigma", {0.05}), g(), l(), in("sigref", {0.072}), out("hl").nonneg(), g(), l(),
                     out("aratio").nonneg(), g(), l(), out("ueff").nonneg(), g(), l()}),
                {"uv"}, {"hl"}, 10.0, kAboveFlooding),
                {"us"}, {"hl", "aratio", "ueff"}, 10.0,
                "uV <= uS: hL = hS, the area ratio A0 and the velocity uL/hL: a loading velocity without a value "
                "compares as 1e35, and none of them reads it"),
      KOLM_TWIN_ROW(MONTZ_HOLDUP, "40 m3/(m2 h)",
                    {p(), in("area", {250.0}), in("load", {40.0}), g(), l(),
                     out("hold").nonneg(), g(), l()}),
      KOLM_ROW(callSulzerDll, "rated, no component registered", vendor_cells()),
      KOLM_ROW(CALLSULZERDLL_F, "rated, no component registered", vendor_cells()),
      guarded(excepting(excepting(with_component(KOLM_ROW(callSulzerDll, "rated at 1.5 m, a component registered", vendor_cells())),
                          {"d", "foam", "wv", "wl", "rhov", "rhol", "visv", "visl", "sigma"},
                          {"frac", "aux1", "aux2", "dp", "hl"},
                          "the component answers from every value put to it (outside the library, which cannot tell "
                          "which it reads)"),
                {"h"}, {"aux1", "aux2"},
                "a drop without value (formed from the height) fails the component's check of the drop, and a rating "
                "whose status is below 0 hands back no further results"),
              {"d", "foam", "wv", "wl", "rhov", "rhol", "visv", "visl", "sigma", "h"}, {"status"},
              "a result without value fails the component's checks of its results, with the failure status of its "
              "rating: -111 for an operating value or the diameter, IVSTAT -= 10 for the drop"),
      guarded(excepting(with_component(KOLM_ROW(callSulzerDll, "sized for 0.5, pack type 38, a component registered",
                                                vendor_sizing_cells())),
                        {"frac", "foam", "wv", "wl", "rhov", "rhol", "visv", "visl", "sigma"},
                        {"d", "aux1", "aux2", "dp", "hl"},
                        "the component answers from every value put to it (outside the library, which cannot tell "
                        "which it reads), and the diameter is sought for the fraction"),
              {"frac", "foam", "wv", "wl", "rhov", "rhol", "visv", "visl", "sigma"}, {"status", "frac"},
              "a capacity without value fails the search at its start, with the failure status of a sizing, -11, and "
              "the fraction sought comes back as the host gave it"),
      KOLM_ROW(KOLM_FRACAPPTOMAXCAPDEF, "Pall rings, vendor 6",
               {i("type", {15}), i("vendor", {6}), out("fraction").nonneg()}),
      KOLM_ROW(KOLM_TRAYXU, "a three-pass sieve tray of 2.4 m, no user routine", user_tray_cells()),
      KOLM_TWIN_ROW(KOLM_HTPCAL, "vendor 8, a missing HETP",
                    {p(), i("type", {504}), i("vendor", {8}), i("material", {2}), i("size", {619}), iout("source"),
                     io("hetp", {M}), g(), l()}),
      // ---- stage parameters
      KOLM_TWIN_ROW(XV_RTXVPP, "packing 504, vendor 8",
                    {p(), i("type", {504}), i("vendor", {8}), i("material", {1}), i("size", {614}), in("hetp", {0.4}).not_read(), g(),
                     l(), io("record", std::vector<double>(16, M)).writes({5, 6, 7, 10}), iout("status")}),
      KOLM_TWIN_ROW(XV_TRAYPAR2, "four passes, 3 m, layout to the defaults", tray_stage_cells(2, 4, IM, M, 0.0)),
      KOLM_TWIN_ROW(XV_TRAYPAR2, "bubble caps, three downcomers across a 3 m column, two passes",
                    tray_stage_cells(1, 2, 3, M, 0.0)),
      KOLM_TWIN_ROW(XV_TRAYPAR2, "type 10, 3 m, nine tenths active, one pass", tray_stage_cells(10, 1, IM, M, 0.9)),
      guarded(KOLM_TWIN_ROW(XV_PACKPAR2, "1.5 m column of packing 504 over stages 3 to 8",
                    {p(), i("type", {504}), iio("size", {614}), iio("material", {2}), iio("vendor", {8}), i("first", {3}),
                     i("last", {8}),
                     io("pf", {M}), in("d", {1.5}), g(), l(),
                     io("nominal", {M}), in("height", {6.0}),
                     io("hetp", {M}), g(), l(),
                     io("area", {M}), io("record", std::vector<double>(16, M)).writes({0, 1, 2, 3, 4, 5, 6, 7, 10}),
                     io("voidf", {M}),
                     io("sigc", {M}),
                     iout("option"), out("column area").nonneg(), g(), l(), iout("code1"), iout("code2"), iout("code3"),
                     iout("code4"), io("f1", {M}), io("f2", {M})}),
              {"height"}, {"hetp"},
              "the height per stage is the packed height over the stages only where the height is below 1e35; "
              "otherwise the default HETP of the packing completes it"),
  };
}

}  // namespace kolm::testing::contract

namespace kolm::testing::contract {

// The default layout's pass count: the weir load formed from a missing traffic compares as above the
// greatest weir load, the passes go to 4. A liquid flow (small liquid density) in that branch gives 4
// as well; the vapour's does not, for a diameter formed from it compares as 1e35 too, and no single
// value gives both.
Row tod_default_reasons(Row row) {
  const std::string why = "the pass count is raised while the weir load exceeds the greatest weir load: a load formed "
                          "from a missing traffic compares as 1e35, and the passes go to 4";
  row = branching(std::move(row), {"liquid flow"}, {"out_int[1]"}, 1000.0, why);
  row = branching(std::move(row), {"liquid density"}, {"out_int[1]"}, 0.01, why);
  return guarded(std::move(row), {"vapour flow", "vapour density"}, {"out_int[1]"},
                 why + " (the diameter formed from it compares as 1e35 too, above every pass count's least)");
}

// The swept-back side weir: the load ratio formed from a missing liquid flow, liquid density or
// greatest weir load compares as 1e35, above 1, and the sweep depth is the load rule's at the largest
// loads, half the side panel; a missing end width is 2 ws/3, a missing second end width 2 r/3, which a
// sweep depth formed from a missing diameter (not 0) keeps.
Row swept_back_reasons(Row row) {
  const std::string why = "the load ratio H/n/F/(greatest weir load) formed from it compares as 1e35, above 1: the "
                          "weir is swept back to half the side panel, which reads no load";
  row = branching(std::move(row), {"liquid flow"}, {"out_real[*"}, 1000.0, why);
  row = branching(std::move(row), {"liquid density"}, {"out_real[*"}, 0.01, why);
  row = branching(std::move(row), {"in_real[6]"}, {"out_real[*"}, 0.0001, why);
  return guarded(std::move(row), {"in_real[0]"}, {"out_real[1]", "out_real[2]"},
                 "a missing end width is 2 ws/3 and a missing second end width 2 r/3, which read no diameter; a sweep "
                 "depth formed from a missing diameter compares as 1e35, not 0, so they stand");
}

// The words of a layout service's output record that repeat the same-named word of its input
// record (the input as taken, handed back where the service keeps it).
template <class In, class Out>
Row repeating_inputs(Row row) {
  std::vector<std::string> in;
  detailed_tray::for_each_cell_named(In{}, [&in](const auto&, std::string_view name, std::string_view) {
    in.emplace_back(name);
  });
  int k = 0;
  detailed_tray::for_each_cell_named(Out{}, [&](const auto&, std::string_view name, std::string_view) {
    for (std::size_t j = 0; j < in.size(); ++j)
      if (in[j] == name) row.repeats.emplace_back("in_real[" + std::to_string(j) + "]", "out_real[" + std::to_string(k) + "]");
    ++k;
  });
  return row;
}

// The tray layout services over their records: a layout sized from missing inputs, a three-pass
// downcomer balance, the geometry of a two-pass layout, valve counts, weir lengths and widths, and
// swept-back weirs.
std::vector<Row> layout_rows() {
  namespace dt = detailed_tray;
  const double M = numeric::RMISS;
  const std::int64_t IM = numeric::IMISS;
  std::vector<Row> rows = {
      // A missing load compares as above the greatest weir load: the passes go to 4, whose centre and
      // off-centre widths and position are formed from the diameter sized from the loads.
      repeating_inputs<dt::TODDEFIN_R<>, dt::TODDEFOUT_R<>>(tod_default_reasons(excepting(KOLM_ROW(QVKOLM_TOD_DEFAULT, "every layout input missing, a typical hydrocarbon traffic",
               {i("mode", {1}), in("liquid flow", {10.0}),
                in("vapour flow", {8.0}),
                in("liquid density", {700.0}),
                in("vapour density", {3.0}), i("in_int", std::vector<std::int64_t>(KOLM_TODDEFIN_I_SIZE, IM)),
                in("in_real", std::vector<double>(KOLM_TODDEFIN_R_SIZE, M)), iout("out_int", KOLM_TODDEFOUT_I_SIZE),
                out("out_real", KOLM_TODDEFOUT_R_SIZE), ctl()}),
                {"liquid flow", "vapour flow", "liquid density", "vapour density"},
                {"out_real[10]", "out_real[11]", "out_real[12]"}, "the pass count and the sized diameter read it"))),
      repeating_inputs<dt::TODDCBIN_R<>, dt::TODDCBOUT_R<>>(branching(KOLM_ROW(QVKOLM_TOD_DCBALANCE, "three passes, side widths given, 3 m",
               {i("in_int", {3, 1, 0, 0, 1, 2, 0}),
                in("in_real", {3.0, 0.6096, 0.25, 0.25, 0.0, 0.0, 0.0, 0.0, 0.0, 10.0, M, 700.0, 3.0, 1.0, 0.1, M}), null(),
                out("out_real", KOLM_TODDCBOUT_R_SIZE), ctl()}),
                {"in_real[2]"}, {"out_real[1]", "out_real[4]"}, 0.3,
                "the near-equal rule (|1 - wb/wt| at most 0.005) compares a ratio formed from a missing top width as "
                "1e35: the widths are not near-equal, and the bottom width and what reads it stay as solved")),
      KOLM_ROW(QVKOLM_TOD_GEOMETRY, "two passes, 2 m",
               {i("in_int", {2, 0, 0}),
                in("in_real", {2.0, 0.2, 0.2, 0.15, 0.15, 0.0, 0.0, 0.0, 10.0, M, 700.0, M, 0.0012419404}), null(),
                out("out_real", KOLM_TODGEOOUT_R_SIZE), ctl()}),
      KOLM_ROW(QVKOLM_TOD_VALVESNCAPS, "valves from a density of 75 per m2",
               {i("mode", {1}), iio("count", {IM}), io("density", {75.0}),
                in("diameter", {1.0}), in("fraction", {0.2})}),
      // The straight side weir, from the diameter and the side width, makes the load ratio that picks
      // the sweep depth: compared as the marker it picks half the side panel, formed from them too.
      repeating_inputs<dt::TODSWBIN_R<>, dt::TODSWBOUT_R<>>(swept_back_reasons(excepting(KOLM_ROW(QVKOLM_TOD_SWBACK_PICKET, "two passes, swept-back side weirs",
               {in("liquid flow", {10.0}), in("vapour flow", {8.0}),
                in("liquid density", {700.0}), in("vapour density", {3.0}),
                i("in_int", {2, 1, 1, 0}),
                in("in_real", {3.0, 0.3, 0.3, 0.25, 0.7, 0.0012419404, 0.02, M, M, M, M, M, 0.0, 0.0, 0.0, 0.0}),
                out("out_real", KOLM_TODSWBOUT_R_SIZE)}),
                {"in_real[0]", "in_real[1]"}, {"out_real[0]", "out_real[3]"}, "the sweep depth and its leg are formed from it"))),
      KOLM_ROW(QVKOLM_TOD_WRLNGTHSNDCWIDTHS, "three passes, 2 m, off-centre width and position given",
               {in("diameter", {2.0}), i("passes", {3}),
                io("side width", {0.2}),
                io("centre width", {M}),
                io("off-centre width", {0.3}),
                io("side weir", {M}),
                io("centre weir", {M}),
                io("inner weir", {M}),
                io("outer weir", {M}),
                io("position", {0.5})}),
  };
  return rows;
}

}  // namespace kolm::testing::contract
