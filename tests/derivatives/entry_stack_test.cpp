// Every exported derivative entry runs at g_p_ = 100 on a thread whose stack is 1 MB, as a host
// may call it from a worker thread.
//
// To add an entry: add one row to kEntries below, a name and a call of the entry with the
// directions count it is given (p) and derivative arrays from the Arrays helper (each array
// holds 100 rows by 16 columns, leading dimension 100, seeded with ones; a per-stage argument
// takes one column per stage). Choose inputs that run the entry's longest path (iterations,
// several stages, four passes for trays, nested twin calls). The call returns whether the entry
// gave its results (and, where the row compares, the values of its base entry).
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "kolm/diagrams.h"
#include "kolm/packing_correlations.h"
#include "kolm/packing_defaults.h"
#include "kolm/packing_engine.h"
#include "kolm/packing_models.h"
#include "kolm/tray_flooding.h"
#include "kolm/tray_geometry.h"
#include "kolm/tray_layout.h"
#include "kolm/water.h"
#include "detailed_tray/tray_layout_records.h"
#include "numeric/real.h"
#include "numeric/twin_entry.h"
#include "support/diagram_inputs.h"
#include "support/packed_section_entry.h"
#include "support/packed_stage_cells.h"
#include "support/raschig_segment.h"
#include "support/tod_rating_cells.h"
#include "support/tod_sizing_cells.h"
#include "support/tray_entry_cells.h"
#include "support/twin_check.h"

namespace {

// Derivative arrays for one call: input columns (seeded with ones) and output columns.
class Arrays {
 public:
  static constexpr std::int64_t ld = 100;
  double* in(int column) { return cells(input_, column); }
  double* out(int column) { return cells(output_, column); }
  const std::int64_t* ldg() const { return &ld_; }

 private:
  static constexpr int kColumns = 16;
  static double* cells(std::vector<double>& v, int column) { return v.data() + column * ld; }
  std::vector<double> input_ = std::vector<double>(ld * kColumns, 1.0);
  std::vector<double> output_ = std::vector<double>(ld * kColumns, 0.0);
  std::int64_t ld_ = ld;
};

struct EntryRow {
  const char* name;
  bool (*call)(const std::int64_t* p, Arrays& a);
};

using kolm::numeric::IMISS;
using kolm::numeric::RMISS;
namespace rs = kolm::testing::raschig;

// A tray section of eight stages with four-pass sieve trays; the per-stage inputs carry
// derivative arrays of 100 rows seeded with ones (the tray cells own their arrays).
template <class Cells>
Cells four_pass_section(Cells c) {
  c.NPASS[0] = 4;
  c.tw.ldg = Arrays::ld;
  const std::pair<const char*, const std::vector<double>*> inputs[] = {
      {"WL", &c.WL}, {"WV", &c.WV}, {"RHOL", &c.RHOL}, {"RHOV", &c.RHOV}, {"VISL", &c.VISL}, {"SIGMA", &c.SIGMA}};
  for (const auto& [name, cells] : inputs) {
    double* g = c.tw.at(name, cells->size());
    std::fill(g, g + Arrays::ld * static_cast<std::int64_t>(cells->size()), 1.0);
  }
  return c;
}
constexpr std::size_t kTrayStages = 8;

// Eight stages of four-pass sieve trays rated with the detailed model, every stage's layout
// completed by the defaults with the diameter sized.
kolm::testing::TodRatingCells detailed_section() {
  auto c = kolm::testing::TodRatingCells::tray_section(2, 4, kTrayStages, false);
  c.Diameter[0] = RMISS;
  return c;
}

bool finite_results(std::initializer_list<double> values) {
  for (const double v : values)
    if (!(v < RMISS) || std::isnan(v)) return false;
  return true;
}

const EntryRow kEntries[] = {
    {"G_KOLM_CALARE",
     [](const std::int64_t* p, Arrays& a) {
       const double d = 2400.0, h1 = 300.0, h2 = 250.0;
       G_KOLM_CALARE(p, &d, a.in(0), a.ldg(), &h1, a.in(1), a.ldg(), &h2, a.in(2), a.ldg(), a.out(0), a.ldg());
       return true;
     }},
    {"G_KOLM_CSBFLD",
     [](const std::int64_t* p, Arrays& a) {
       const std::int64_t method = 1;
       const double sigma = 0.015, fp = 0.08, sysf = 0.9, ts = 0.6, ahaa = 0.1;
       G_KOLM_CSBFLD(p, &method, &sigma, a.in(0), a.ldg(), &fp, a.in(1), a.ldg(), &sysf, &ts, &ahaa, a.out(0), a.ldg());
       return true;
     }},
    {"G_KOLM_WATMDEN",
     [](const std::int64_t* p, Arrays& a) {
       const double t = 700.0, second = 0.0;  // beyond the upper limit: the longest path
       double r = 0.0;
       G_KOLM_WATMDEN(p, &t, a.in(0), a.ldg(), &second, &r, a.out(0), a.ldg());
       return true;
     }},
    {"G_KOLM_WATVISC",
     [](const std::int64_t* p, Arrays& a) {
       const double t = 700.0, second = 0.0;
       double r = 0.0;
       G_KOLM_WATVISC(p, &t, a.in(0), a.ldg(), &second, &r, a.out(0), a.ldg());
       return true;
     }},
    {"G_KOLM_WATSIGL",
     [](const std::int64_t* p, Arrays& a) {
       const double t = 700.0;
       double r = 0.0;
       G_KOLM_WATSIGL(p, &t, a.in(0), a.ldg(), &t, a.in(1), a.ldg(), &r, a.out(0), a.ldg());
       return true;
     }},
    {"G_QVKOLM_TRAYRT",
     [](const std::int64_t* p, Arrays&) {
       auto c = four_pass_section(kolm::testing::TrayRatingCells::sieve_section(kTrayStages));
       c.DIAM[0] = 3.6;
       c.call_twin(*p);
       return finite_results({c.DPA[0], c.DPA[kTrayStages - 1], c.DPD[kTrayStages - 1], c.FLOODA[0]});
     }},
    {"G_QVKOLM_TRAYSZ",
     [](const std::int64_t* p, Arrays&) {
       auto c = four_pass_section(kolm::testing::TraySizingCells::sieve_section(kTrayStages));
       c.call_twin(*p);
       return finite_results({c.DSTAGE[0], c.DSTAGE[kTrayStages - 1], c.DPSTGSZ[kTrayStages - 1]});
     }},
    {"TOD_TRAYRT",
     [](const std::int64_t*, Arrays&) {
       auto c = detailed_section();
       c.call();
       return finite_results({c.StageDPRes[0], c.StageDPDRes[kTrayStages - 1], c.FloodingFactorRes[0]});
     }},
    {"TOD_TRAYSZ",
     [](const std::int64_t*, Arrays&) {
       // Eight stages of four-pass sieve trays sized with the detailed model.
       auto c = kolm::testing::TodSizingCells::tray_section(2, 4, kTrayStages);
       c.call();
       return c.SizingStageRes[0] > 0 &&
              finite_results({c.DiameterRes[0], c.StageDPRes[0], c.FloodPercentRes[kTrayStages - 1]});
     }},
    {"G_TOD_TRAYRT",
     [](const std::int64_t* p, Arrays&) {
       auto c = detailed_section();
       c.tw.ldg = Arrays::ld;
       for (const char* name : {"LiqMassFlowRate", "VapMassFlowRate", "LiqMassDensity", "VapMassDensity", "SurfaceTension"}) {
         double* g = c.tw.at(name, kTrayStages);
         std::fill(g, g + Arrays::ld * static_cast<std::int64_t>(kTrayStages), 1.0);
       }
       c.call_twin(*p);
       return finite_results({c.StageDPRes[0], c.StageDPDRes[kTrayStages - 1], c.FloodingFactorRes[0]});
     }},
    {"G_QVKOLM_PACKSR",
     [](const std::int64_t* p, Arrays&) {
       // Sizing to a pressure drop per height, base and twin: the twin gives the base's values.
       kolm::testing::PackedSectionCase base = kolm::testing::packed_entry_case(1);
       base.dpperh = 400.0;
       base.run();
       kolm::testing::PackedSectionCase twin = kolm::testing::packed_entry_case(1);
       twin.dpperh = 400.0;
       kolm::testing::PackedEntryArrays g(Arrays::ld, 0.0);
       g.scalar[1][0] = 1.0;
       kolm::testing::call_packed_entry(*p, twin, &g);
       return twin.diam == base.diam && twin.dstage == base.dstage && twin.frcap == base.frcap &&
              twin.hetp == base.hetp && twin.hold == base.hold && finite_results({twin.diam});
     }},
    {"G_KOLM_HTPCAL",
     [](const std::int64_t* p, Arrays& a) {
       const std::int64_t type = 504, vendor = 8, material = 2, size = 619;  // the vendor's table
       std::int64_t source = -1;
       double hetp = RMISS;
       G_KOLM_HTPCAL(p, &type, &vendor, &material, &size, &source, &hetp, a.out(0), a.ldg());
       return finite_results({hetp});
     }},
    {"G_KOLM_RASCHG",
     [](const std::int64_t* p, Arrays& a) {
       // Sizing: the flooding and loading points by their iterations, then the diameter for the
       // fraction of flood and the holdup above the loading point.
       std::vector<double> v = rs::kSegment;
       const std::int64_t mode = 1, flag = 1;
       double dp, hl, cr;
       std::int64_t c1, c2;
       const std::int64_t* l = a.ldg();
       G_KOLM_RASCHG(p, &rs::kType, &mode, &v[0], a.in(0), l, &v[1], a.in(1), l, &v[2], a.in(2), l, &v[3], a.in(3), l,
                     &v[4], a.in(4), l, &v[5], a.in(5), l, &v[6], a.in(6), l, &v[7], a.in(7), l, &v[8], a.in(8), l,
                     &v[9], a.out(0), l, &v[10], a.in(10), l, &v[11], a.in(11), l, &v[12], a.in(12), l, &rs::kArea,
                     &rs::kVoid, &rs::kDnom, &rs::kCs, &rs::kCfl, &rs::kCh, &rs::kCp, &rs::kCfr, &rs::kCl, &rs::kCv, &dp,
                     a.out(1), l, &hl, a.out(2), l, &cr, &flag, &c1, &c2);
       return finite_results({v[9], dp, hl});
     }},
    {"G_KOLM_RASCHFS",
     [](const std::int64_t* p, Arrays& a) {
       const std::vector<double>& x = rs::kPoints;
       const std::int64_t flag = 0;
       double uf, hf, us;
       std::int64_t s1, s2;
       const std::int64_t* l = a.ldg();
       G_KOLM_RASCHFS(p, &x[0], a.in(0), l, &x[1], a.in(1), l, &x[2], a.in(2), l, &x[3], a.in(3), l, &x[4], a.in(4), l,
                      &x[5], a.in(5), l, &x[6], a.in(6), l, &x[7], a.in(7), l, &x[8], a.in(8), l, &rs::kVoid,
                      &rs::kArea, &rs::kCfl, &rs::kCs, &uf, a.out(0), l, &hf, a.out(1), l, &us, a.out(2), l, &flag,
                      &s1, &s2);
       return finite_results({uf, hf, us});
     }},
    {"G_KOLM_RASCHH2",
     [](const std::int64_t* p, Arrays& a) {
       // Above the loading point (uV between uS and uFl): the blended holdup.
       const double ul = 0.01, rhol = 900.0, visl = 2e-3, rhow = 998.0, visw = 1e-3, uv = 2.5, us = 2.0, ufl = 3.0;
       double hl;
       const std::int64_t* l = a.ldg();
       G_KOLM_RASCHH2(p, &ul, a.in(0), l, &rhol, a.in(1), l, &visl, a.in(2), l, &rhow, &visw, &rs::kArea, &rs::kCh, &uv,
                      a.in(3), l, &us, a.in(4), l, &ufl, a.in(5), l, &hl, a.out(0), l);
       return finite_results({hl});
     }},
    {"G_KOLM_RASCHHA",
     [](const std::int64_t* p, Arrays& a) {
       const double x[11] = {5.0, 2.0, 0.005, 1000.0, 1.2, 1e-3, 2.5, 2.0, 3.0, 0.3, 0.05};
       const double sigref = 0.072;
       double hl, ae, ue;
       const std::int64_t* l = a.ldg();
       G_KOLM_RASCHHA(p, &x[0], a.in(0), l, &x[1], a.in(1), l, &x[2], a.in(2), l, &x[3], a.in(3), l, &x[4], a.in(4), l,
                      &x[5], a.in(5), l, &rs::kArea, &rs::kVoid, &rs::kCh, &x[6], a.in(6), l, &x[7], a.in(7), l, &x[8],
                      a.in(8), l, &x[9], a.in(9), l, &x[10], a.in(10), l, &sigref, &hl, a.out(0), l, &ae, a.out(1), l,
                      &ue, a.out(2), l);
       return finite_results({hl, ae, ue});
     }},
    {"G_XV_TRAYPAR2",
     [](const std::int64_t* p, Arrays& a) {
       // Four passes with the layout left to the defaults: widths from D, the position of the
       // off-centre downcomer placed by the area balance.
       const std::int64_t type = 2, np = 4, ndc = IMISS;
       const double d = 3.0;
       double weir[4] = {RMISS, RMISS, RMISS, RMISS}, top[4] = {RMISS, RMISS, RMISS, RMISS},
              bottom[4] = {RMISS, RMISS, RMISS, RMISS};
       double x = RMISS, cap = RMISS, unused = 0, acol = 0, aa = 0, ad = 0, flow = 0, g = 0.6, wl = 0, hw = 0,
              f1 = RMISS, f2 = RMISS, wl10 = RMISS, w = 0, e = 0, pitch = 0, phi = 0;
       std::int64_t c[4] = {IMISS, IMISS, IMISS, IMISS};
       const std::int64_t* l = a.ldg();
       G_XV_TRAYPAR2(p, &type, &np, &d, a.in(0), l, weir, a.in(1), l, top, a.in(5), l, bottom, a.in(9), l, &x,
                     a.in(13), l, &cap, &unused, &c[0], &c[1], &c[2], &c[3], &acol, a.out(0), l, &aa, a.out(1), l, &ad,
                     a.out(2), l, &flow, a.out(3), l, &g, &wl, a.out(4), l, &hw, &f1, &f2, &wl10, &ndc, &w, &e, &pitch,
                     &phi);
       return finite_results({acol, aa, ad, flow, wl, x});
     }},
    {"G_XV_RTXVPP",
     [](const std::int64_t* p, Arrays& a) {
       const std::int64_t type = 504, vendor = 8, material = 1, size = 614;
       const double hetp = 0.4;
       double rec[16];
       std::fill(rec, rec + 16, RMISS);
       std::int64_t status = 9;
       G_XV_RTXVPP(p, &type, &vendor, &material, &size, &hetp, a.in(0), a.ldg(), rec, &status);
       return status == 0;
     }},
    {"G_XV_PACKPAR2",
     [](const std::int64_t* p, Arrays& a) {
       // Every catalogue cell missing: the default HETP, the catalogue and the corrugation record.
       kolm::testing::PackedStageCells s;
       s.height = RMISS;
       const std::int64_t* l = a.ldg();
       G_XV_PACKPAR2(p, &s.type, &s.size, &s.material, &s.vendor, &s.first, &s.last, &s.pf, &s.d, a.in(0), l,
                     &s.nominal, &s.height, &s.hetp, a.out(0), l, &s.area, s.rec.data(), &s.voidf, &s.sigc, &s.option,
                     &s.acol, a.out(1), l, &s.codes[0], &s.codes[1], &s.codes[2], &s.codes[3], &s.f1, &s.f2);
       return finite_results({s.hetp, s.acol});
     }},
    {"G_MONTZ_HOLDUP",
     [](const std::int64_t* p, Arrays& a) {
       const double area = 250.0, load = 40.0;
       double hold = RMISS;
       G_MONTZ_HOLDUP(p, &area, &load, a.in(0), a.ldg(), &hold, a.out(0), a.ldg());
       return finite_results({hold});
     }},
    // The tray layout services (base entries; the direction count is not theirs) and the twins
    // of the default layout and the weirs that the detailed rating reaches.
    {"QVKOLM_TOD_DEFAULT",
     [](const std::int64_t*, Arrays&) {
       // Every layout value missing: diameter and passes sized, four passes reached.
       std::vector<std::int64_t> in_i(19, IMISS), out_i(20);
       std::vector<double> in_r(25, RMISS), out_r(30);
       in_r[14] = 1e-9;
       const std::int64_t mode = 1;
       const double l = 10.0, v = 8.0, rl = 700.0, rv = 3.0;
       KOLM_ENGCTL ctl{};
       QVKOLM_TOD_DEFAULT(&mode, &l, &v, &rl, &rv, in_i.data(), in_r.data(), out_i.data(), out_r.data(), &ctl);
       return out_i[1] == 4 && finite_results({out_r[0], out_r[11]});
     }},
    {"QVKOLM_TOD_DCBALANCE",
     [](const std::int64_t*, Arrays&) {
       const std::int64_t in_i[7] = {4, 1, 0, 0, 1, 2, 0};
       const double in_r[16] = {3.0, 0.6096, 0.25, 0.24, 0, 0, 0, 0, 0, 10.0, RMISS, 700.0, 3.0, 1.0, 0.1, RMISS};
       double out[20];
       KOLM_ENGCTL ctl{};
       QVKOLM_TOD_DCBALANCE(in_i, in_r, nullptr, out, &ctl);
       return finite_results({out[10], out[11], out[17]});
     }},
    {"QVKOLM_TOD_GEOMETRY",
     [](const std::int64_t*, Arrays&) {
       const std::int64_t in_i[3] = {4, 1, 1};
       const double in_r[13] = {3.0, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.7, 10.0, RMISS, 700.0, RMISS, 0.0012};
       double out[21];
       KOLM_ENGCTL ctl{};
       QVKOLM_TOD_GEOMETRY(in_i, in_r, nullptr, out, &ctl);
       return finite_results({out[11], out[20]});
     }},
    {"QVKOLM_TOD_VALVESNCAPS",
     [](const std::int64_t*, Arrays&) {
       const std::int64_t mode = 1;
       std::int64_t count = IMISS;
       double density = 75.0;
       const double d = 1.0, f = 0.2;
       QVKOLM_TOD_VALVESNCAPS(&mode, &count, &density, &d, &f);
       return count == 47;
     }},
    {"QVKOLM_TOD_SWBACK_PICKET",
     [](const std::int64_t*, Arrays&) {
       // Shape 3: the leg iteration.
       const std::int64_t in_i[4] = {1, 1, 3, 1};
       const double in_r[16] = {3.0, 0.3, 0.3, 0.25, 0.7, 0.0012, 0.02, RMISS, RMISS, RMISS, 0.3, 1.0, 1.0, 1.0, 1.0, 1.0};
       double out[9];
       QVKOLM_TOD_SWBACK_PICKET(28.0, 8.0, 700.0, 3.0, in_i, in_r, out);
       return finite_results({out[0], out[5]});
     }},
    {"QVKOLM_TOD_WRLNGTHSNDCWIDTHS",
     [](const std::int64_t*, Arrays&) {
       double side = 0.2, centre = 0.3, off = 0.3, side_weir = RMISS, centre_weir = RMISS, inner = RMISS,
              outer = RMISS, pos = 0.5;
       QVKOLM_TOD_WRLNGTHSNDCWIDTHS(2.0, 4, &side, &centre, &off, &side_weir, &centre_weir, &inner, &outer, &pos);
       return finite_results({side_weir, centre_weir, inner, outer});
     }},
    {"TODDEFLT twin",
     [](const std::int64_t* p, Arrays&) {
       namespace dt = kolm::detailed_tray;
       using kolm::numeric::Dual;
       const kolm::numeric::TwinCall call(*p);
       dt::TODDEFIN_I ii;
       dt::TODDEFIN_R<Dual> ir;
       dt::for_each_cell(ii, [](std::int64_t& c) { c = IMISS; });
       dt::for_each_cell(ir, [](auto& c) { c = RMISS; });
       ii.OffCenterPlacement = 0;
       ir.MaxWeirLoad = 1e-9;
       dt::TODDEFOUT_I oi;
       dt::TODDEFOUT_R<Dual> orr;
       KOLM_ENGCTL ctl{};
       Dual l(10.0), rl(700.0), rv(3.0);
       for (int k = 0; k < call.directions(); ++k) l.d[k] = rl.d[k] = rv.d[k] = 1.0;
       dt::TODDEFLT<Dual>(l, 8.0, rl, rv, ii, ir, oi, orr, ctl);
       return oi.NumberOfPasses == 4 && finite_results({orr.Diameter.v, orr.OffCenterDowncomerWidth.d[99]});
     }},
    {"TODSWBPF twin",
     [](const std::int64_t* p, Arrays&) {
       namespace dt = kolm::detailed_tray;
       using kolm::numeric::Dual;
       const kolm::numeric::TwinCall call(*p);
       const double cells[16] = {3.0, 0.3, 0.3, 0.25, 0.7, 0.0012, 0.02, RMISS, RMISS, RMISS, 0.3, 1.0, 1.0, 1.0, 1.0, 1.0};
       dt::TODSWBIN_R<Dual> ir;
       int k = 0;
       dt::for_each_cell(ir, [&](Dual& c) {
         c = cells[k++];
         for (int j = 0; j < call.directions(); ++j) c.d[j] = 1.0;
       });
       dt::TODSWBOUT_R<Dual> out;
       dt::TODSWBPF<Dual>(Dual(28.0), Dual(700.0), dt::TODSWBIN_I{1, 1, 3, 1}, ir, out);
       return finite_results({out.SweepDepth.v, out.SweepDepth.d[99]});
     }},
    // The diagram and chart masters take no directions: each row runs one function of the C
    // interface on masters whose trays hold a sieve-tray diagram and a Pall-ring chart.
    {"KOLM_CreateTODMasterObj", [](const std::int64_t*, Arrays&) { return kolm::testing::DiagramMasters(false).tod != nullptr; }},
    {"KOLM_DestroyTODMasterObj",
     [](const std::int64_t*, Arrays&) {
       kolm::testing::DiagramMasters m;
       KOLM_DestroyTODMasterObj(m.tod);
       m.tod = nullptr;
       return m.ready;
     }},
    {"KOLM_IsAllTraysFromTODMasterObjReady", [](const std::int64_t*, Arrays&) { return KOLM_IsAllTraysFromTODMasterObjReady(kolm::testing::DiagramMasters().tod); }},
    {"KOLM_CreateTrayFromTODMasterObj", [](const std::int64_t*, Arrays&) { return KOLM_CreateTrayFromTODMasterObj(kolm::testing::DiagramMasters(false).tod) == 1; }},
    {"KOLM_UpdateTrayForTODMasterObj", [](const std::int64_t*, Arrays&) { return kolm::testing::DiagramMasters().ready; }},
    {"KOLM_GetTrayInfoForTODMasterObj",
     [](const std::int64_t*, Arrays&) {
       kolm::testing::DiagramMasters m;
       double* c[22];
       double *point = nullptr, *results = nullptr;
       std::int64_t *codes = nullptr, *flags = nullptr, n = 0;
       return KOLM_GetTrayInfoForTODMasterObj(m.tod, 0, &c[0], &c[1], &c[2], &c[3], &c[4], &c[5], &c[6], &c[7], &c[8],
                                              &c[9], &c[10], &c[11], &c[12], &c[13], &c[14], &c[15], &c[16], &c[17],
                                              &c[18], &c[19], &c[20], &c[21], &codes, &point, &n, &results, &flags);
     }},
    {"KOLM_CreatePRMasterObj", [](const std::int64_t*, Arrays&) { return kolm::testing::DiagramMasters(false).pr != nullptr; }},
    {"KOLM_DestroyPRMasterObj",
     [](const std::int64_t*, Arrays&) {
       kolm::testing::DiagramMasters m;
       KOLM_DestroyPRMasterObj(m.pr);
       m.pr = nullptr;
       return m.ready;
     }},
    {"KOLM_IsAllTraysFromPRMasterObjReady", [](const std::int64_t*, Arrays&) { return KOLM_IsAllTraysFromPRMasterObjReady(kolm::testing::DiagramMasters().pr); }},
    {"KOLM_IsTrayFromPRMasterObjReady", [](const std::int64_t*, Arrays&) { return KOLM_IsTrayFromPRMasterObjReady(kolm::testing::DiagramMasters().pr, 0); }},
    {"KOLM_CreateTrayFromPRMasterObj", [](const std::int64_t*, Arrays&) { return KOLM_CreateTrayFromPRMasterObj(kolm::testing::DiagramMasters(false).pr) == 1; }},
    {"KOLM_UpdateTrayForPRMasterObj", [](const std::int64_t*, Arrays&) { return kolm::testing::PallChartSegment().update(kolm::testing::DiagramMasters().pr, 0); }},
    {"KOLM_GetTrayInfoForPRMasterObj",
     [](const std::int64_t*, Arrays&) {
       kolm::testing::DiagramMasters m;
       std::int64_t *status = nullptr, *flags = nullptr, mc = 0, nc = 0, table = 0;
       double *results = nullptr, *dp = nullptr, *liquid = nullptr, *matrix = nullptr, *ll = nullptr, *lv = nullptr;
       return KOLM_GetTrayInfoForPRMasterObj(m.pr, 0, &status, &results, &mc, &dp, &nc, &liquid, &matrix, &table, &ll,
                                             &lv, &flags);
     }},
};

constexpr std::size_t kStack = 1 << 20;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif
constexpr unsigned char kPaint = 0xA5;
constexpr const char* kMarker = "entry-stack:";

struct ThreadRun {
  const EntryRow* row;
  bool results = false;
};

void* run_entry(void* arg) {
  auto* run = static_cast<ThreadRun*>(arg);
  const std::int64_t p = 100;
  Arrays arrays;
  run->results = run->row->call(&p, arrays);
  return nullptr;
}

// Runs the row on a thread with a painted 1 MB stack above a guard page (an overflow faults
// instead of writing elsewhere) and prints the bytes of the stack it touched and whether the
// entry gave its results, after a marker (the engine may write lines of its own).
void run_on_small_stack(const EntryRow& row) {
  const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  void* map = mmap(nullptr, kStack + page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (map == MAP_FAILED) return;
  auto* guard = static_cast<unsigned char*>(map);
  mprotect(guard, page, PROT_NONE);
  unsigned char* stack = guard + page;
  std::memset(stack, kPaint, kStack);
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstack(&attr, stack, kStack);
  ThreadRun run{&row};
  pthread_t thread;
  if (pthread_create(&thread, &attr, run_entry, &run) != 0) return;
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attr);
  std::size_t untouched = 0;
  while (untouched < kStack && stack[untouched] == kPaint) ++untouched;
  std::printf("%s %zu %d\n", kMarker, kStack - untouched, run.results ? 1 : 0);
}

}  // namespace

TEST(EntryStack, EveryDerivativeEntryRunsWithAHundredDirectionsOnAOneMegabyteStack) {
  for (const EntryRow& row : kEntries) {
    SCOPED_TRACE(row.name);
    const kolm::testing::ChildResult child = kolm::testing::run_in_child([&row] { run_on_small_stack(row); });
    ASSERT_TRUE(child.exited) << "the entry ended by a signal (stack overflow?)";
    EXPECT_EQ(child.status, 0);
    const std::size_t at = child.output.rfind(kMarker);
    ASSERT_NE(at, std::string::npos) << "the thread could not be started";
    std::size_t used = 0;
    int results = 0;
    ASSERT_EQ(std::sscanf(child.output.c_str() + at + std::strlen(kMarker), "%zu %d", &used, &results), 2);
    EXPECT_EQ(results, 1) << "the entry gave no results or differs from its base";
    RecordProperty(std::string(row.name) + "_stack_bytes", std::to_string(used));
    // Half the stack is the budget of one entry: the host's own frames and the rest of the
    // engine's call tree need the other half. (The budget is the optimised build's: frames that
    // AddressSanitizer pads with red zones only have to fit the stack.)
    if (!kAddressSanitizer) {
      EXPECT_LT(used, kStack / 2) << used << " bytes of stack";
    }
  }
}
