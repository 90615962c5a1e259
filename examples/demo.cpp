// Demo host program. It loads the shared library and uses only its public interface, as a process
// simulator would, on a realistic case: the rectifying section of a C3/C4 splitter with two-pass
// sieve trays, 1.8 m in diameter, and a packed alternative with 25-mm metal rings.
//
//   1. what the catalogue offers for trays;
//   2. the tray layout of the section: column area, default downcomer widths and clearances, weir
//      length, from the library's dimension defaults and chord geometry;
//   3. a per-stage table of the section's traffic with the flow parameter and the capacity
//      parameter C_SB (with its derivative with respect to the flow parameter);
//   4. the tray rating section object: the stage traffic handed over with one value missing on
//      purpose, and the failed input check that comes back as a result record;
//   5. the packing completed from the catalogue, and its correlation list;
//   6. the packed alternative: the section sized at 80 % of the capacity at flooding, then rated
//      at a rounded-up diameter, with a per-stage table of fractional capacity, pressure drop,
//      holdup and HETP, and the engine's result records;
//   7. water properties;
//   8. the tray section sized for 80 % of flood by Fair's method and then rated at the sized
//      diameter and side downcomer width, stage by stage;
//   9. the detailed tray model: three stages of two-pass sieve trays sized for 80 % of flood,
//      the layout completed at the stage with the most liquid, then rated with that layout; its
//      default flooding method (the jet flood on the active area) sizes a smaller column than
//      section 8's, which the same sizing by Fair's method shows;
//  10. operating diagrams of a sieve and a Ballast tray at the last stage's traffic (point count,
//      operating line, governing limits, design checks that fired) and the performance chart of a
//      packed segment.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "kolm/catalogue.h"
#include "kolm/diagrams.h"
#include "kolm/messages.h"
#include "kolm/packing_sections.h"
#include "kolm/packing_specification.h"
#include "kolm/results.h"
#include "kolm/tod_rating.h"
#include "kolm/tod_sizing.h"
#include "kolm/tray_flooding.h"
#include "kolm/tray_geometry.h"
#include "kolm/tray_sections.h"
#include "kolm/water.h"

namespace {

constexpr double kMissing = 1e35;

// Stage traffic of the section (from the host's converged column profile), top to bottom.
struct StageTraffic {
  double liq_kg_s, vap_kg_s;      // mass flows
  double rho_l, rho_v;            // densities, kg/m3
  double mu_l, mu_v;              // viscosities, Pa s
  double sigma;                   // surface tension, N/m
  double pressure;                // Pa
  double mw_l, mw_v;              // molecular weights
};

const StageTraffic kStages[] = {
    {21.4, 26.9, 486.0, 36.2, 0.090e-3, 0.0090e-3, 0.0052, 17.6e5, 48.3, 46.1},
    {21.9, 27.3, 484.5, 36.5, 0.089e-3, 0.0090e-3, 0.0051, 17.62e5, 48.9, 46.6},
    {22.3, 27.7, 483.1, 36.8, 0.088e-3, 0.0091e-3, 0.0050, 17.64e5, 49.6, 47.2},
    {22.6, 28.0, 481.9, 37.1, 0.087e-3, 0.0091e-3, 0.0049, 17.66e5, 50.4, 47.9},
    {22.8, 28.2, 480.8, 37.4, 0.086e-3, 0.0092e-3, 0.0048, 17.68e5, 51.2, 48.7},
    {23.0, 28.4, 479.9, 37.6, 0.086e-3, 0.0092e-3, 0.0048, 17.70e5, 52.1, 49.5},
    {23.1, 28.5, 479.2, 37.8, 0.085e-3, 0.0093e-3, 0.0047, 17.72e5, 52.9, 50.3},
    {23.2, 28.6, 478.7, 38.0, 0.085e-3, 0.0093e-3, 0.0047, 17.74e5, 53.6, 51.0},
};
constexpr int kNumStages = static_cast<int>(sizeof(kStages) / sizeof(kStages[0]));

std::string trimmed(const char* s, std::size_t n) {
  std::string t(s, strnlen(s, n));
  while (!t.empty() && t.back() == ' ') t.pop_back();
  return t;
}

// The catalogue's name of a sieve-tray flooding method.
std::string flooding_method_name(std::int64_t code) {
  const int n = QVKOLM_getNumberOfTrayRatingFloodingMethod(KOLM_TRAY_SIEVE);
  for (int k = 0; k < n; ++k) {
    CodeNameDesc_Type method{};
    if (QVKOLM_getTrayRatingFloodingMethodByIndex(KOLM_TRAY_SIEVE, k, &method) == 0 && method.code == code)
      return trimmed(method.name, sizeof method.name);
  }
  return "?";
}

void heading(const char* title) { std::printf("\n%s\n%s\n", title, std::string(std::strlen(title), '-').c_str()); }

void catalogue_of_trays() {
  heading("1. Tray types and their rating flooding methods");
  const int ntypes = QVKOLM_getNumberOfTrayTypes();
  for (int i = 0; i < ntypes; ++i) {
    CodeNameDesc_Type type{};
    if (QVKOLM_getTrayTypeByIndex(i, &type) != 0) continue;
    std::printf("  %2d %-12s", type.code, trimmed(type.name, sizeof type.name).c_str());
    const int nmeth = QVKOLM_getNumberOfTrayRatingFloodingMethod(static_cast<TrayTypeEnum>(type.code));
    if (nmeth == 0) std::printf("  (no flooding method to choose)");
    for (int k = 0; k < nmeth; ++k) {
      CodeNameDesc_Type method{};
      if (QVKOLM_getTrayRatingFloodingMethodByIndex(static_cast<TrayTypeEnum>(type.code), k, &method) == 0) {
        std::printf("%s%s", k == 0 ? "  methods: " : ", ", trimmed(method.name, sizeof method.name).c_str());
      }
    }
    std::printf("\n");
  }
}

struct Layout {
  double diameter_m = 1.8;
  std::int64_t passes = 2;
  double tray_spacing_m = 0.6096;
  double weir_height_m = 0.0508;
  // Missing cells receive the library's defaults.
  double dc_top[4] = {kMissing, kMissing, kMissing, kMissing};
  double dc_bottom[4] = {kMissing, kMissing, kMissing, kMissing};
  double clearance[4] = {kMissing, kMissing, kMissing, kMissing};
  double column_area_m2 = 0;
  double side_dc_area_m2 = 0;
  double side_weir_m = 0;
};

Layout tray_layout() {
  heading("2. Tray layout from the dimension defaults (two-pass sieve trays)");
  Layout l;
  KOLM_TOPDCWIDTH_DEF(&l.passes, l.dc_top, &l.diameter_m);
  KOLM_BOTTOMDCWIDTH_DEF(&l.passes, l.dc_bottom, l.dc_top);
  KOLM_DC_CLEARANCE_DEF(&l.passes, l.clearance, &l.weir_height_m);
  const double d_mm = l.diameter_m * 1000.0, zero = 0.0;
  l.column_area_m2 = KOLM_CALARE(&d_mm, &zero, &zero);
  // Side downcomer: the segment cut off by a chord at the top width from the wall.
  const double h1 = d_mm - l.dc_top[0] * 1000.0;
  l.side_dc_area_m2 = KOLM_CALARE(&d_mm, &h1, &zero);
  std::int64_t status = 0;
  KOLM_WEIRL(&l.diameter_m, &l.side_dc_area_m2, &l.side_weir_m, &status);
  std::printf("  column diameter             %8.3f m\n", l.diameter_m);
  std::printf("  column area                 %8.4f m2\n", l.column_area_m2);
  std::printf("  downcomer top widths        %8.4f m (side)  %8.4f m (centre)\n", l.dc_top[0], l.dc_top[1]);
  std::printf("  downcomer bottom widths     %8.4f m (side)  %8.4f m (centre)\n", l.dc_bottom[0], l.dc_bottom[1]);
  std::printf("  downcomer clearances        %8.4f m (side)  %8.4f m (centre)\n", l.clearance[0], l.clearance[1]);
  std::printf("  side downcomer area         %8.4f m2 (%.1f %% of the column)\n", l.side_dc_area_m2,
              100.0 * l.side_dc_area_m2 / l.column_area_m2);
  std::printf("  side weir length            %8.4f m%s\n", l.side_weir_m, status == 0 ? "" : " (not converged)");
  return l;
}

void capacity_table(const Layout& l) {
  heading("3. Stage traffic and tray capacity parameter (Fair correlation, system factor 1.0)");
  std::printf("  stage  liquid   vapour   rho_l   rho_v   sigma    FP      C_SB    dC_SB/dFP\n");
  std::printf("         kg/s     kg/s     kg/m3   kg/m3   mN/m     -       m/s     m/s\n");
  const std::int64_t method = KOLM_FLOOD_FAIR, one = 1;
  const double system_factor = 1.0, hole_ratio = 0.10;
  for (int i = 0; i < kNumStages; ++i) {
    const StageTraffic& s = kStages[i];
    const double fp = s.liq_kg_s / s.vap_kg_s * std::sqrt(s.rho_v / s.rho_l);
    const double g_sigma = 0.0, g_fp = 1.0;
    double g_csb = 0.0;
    const double csb = G_KOLM_CSBFLD(&one, &method, &s.sigma, &g_sigma, &one, &fp, &g_fp, &one, &system_factor,
                                     &l.tray_spacing_m, &hole_ratio, &g_csb, &one);
    std::printf("  %5d  %6.2f   %6.2f   %6.1f  %6.2f  %6.2f  %6.4f  %6.4f  %9.4f\n", i + 1, s.liq_kg_s, s.vap_kg_s,
                s.rho_l, s.rho_v, 1000.0 * s.sigma, fp, csb, g_csb);
  }
}

void print_records(CQVKOLMResults* results) {
  const auto handle = static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(results));
  std::int64_t count = 0, ierr = 0;
  QVKOLM_GETRESSCOUNT_F(&handle, &count, &ierr);
  std::printf("  result records: %lld\n", static_cast<long long>(count));
  for (std::int64_t k = 0; k < count; ++k) {
    char name[8], lines[KOLM_MSG_BUFFER];
    std::int64_t level = 0, i1, i2, i3, i4, i5, i6, i7, n = 0;
    QVKOLM_GETRESULT_F(&handle, &k, name, &level, &i1, &i2, &i3, &i4, &i5, &i6, &i7, &n, lines, &ierr,
                       sizeof name, sizeof lines);
    if (ierr != 0) continue;
    const std::string source = trimmed(name, sizeof name);
    std::printf("  record %lld, level %lld%s%s:\n", static_cast<long long>(k + 1), static_cast<long long>(level),
                source.empty() ? "" : ", from ", source.c_str());
    for (std::int64_t j = 0; j < n && j < KOLM_MSG_MAX_LINES; ++j) {
      std::printf("    %s\n", trimmed(lines + j * KOLM_MSG_LINE, KOLM_MSG_LINE).c_str());
    }
  }
}

// What a Calculate call came to, in words. Calculate answers true also when the section's input
// check failed: the check's record (level 0) in the results object says why nothing was calculated.
void state_outcome(const char* what, bool ok, CQVKOLMResults* results) {
  if (!ok) {
    std::printf("  %s: the calculation could not run\n", what);
    return;
  }
  const auto handle = static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(results));
  std::int64_t count = 0, ierr = 0;
  QVKOLM_GETRESSCOUNT_F(&handle, &count, &ierr);
  for (std::int64_t k = 0; k < count; ++k) {
    char name[8], lines[KOLM_MSG_BUFFER];
    std::int64_t level = 1, i1, i2, i3, i4, i5, i6, i7, n = 0;
    QVKOLM_GETRESULT_F(&handle, &k, name, &level, &i1, &i2, &i3, &i4, &i5, &i6, &i7, &n, lines, &ierr,
                       sizeof name, sizeof lines);
    if (ierr == 0 && level == 0) {
      std::printf("  %s: not calculated, the input check failed (level 0): %s\n", what,
                  n > 0 ? trimmed(lines, KOLM_MSG_LINE).c_str() : "(no text)");
      return;
    }
  }
  std::printf("  %s: calculated\n", what);
}

// The section's traffic handed to a section object; the volumetric flows, the vapour load and the
// flow parameter are left to the library. lost: a stage whose liquid viscosity goes missing.
template <class Section, class SetHydraulic>
bool hand_over_traffic(Section* section, SetHydraulic set_hydraulic, int lost = -1) {
  std::vector<double> lm, vm, lv, vv, rl, rv, qr, ml, mv, sg, fp, p, mwl, mwv;
  for (const StageTraffic& s : kStages) {
    lm.push_back(s.liq_kg_s), vm.push_back(s.vap_kg_s), rl.push_back(s.rho_l), rv.push_back(s.rho_v);
    ml.push_back(s.mu_l), mv.push_back(s.mu_v), sg.push_back(s.sigma), p.push_back(s.pressure);
    mwl.push_back(s.mw_l), mwv.push_back(s.mw_v);
    lv.push_back(kMissing), vv.push_back(kMissing), qr.push_back(kMissing), fp.push_back(kMissing);
  }
  if (lost >= 0) ml[static_cast<std::size_t>(lost)] = kMissing;
  return set_hydraulic(section, 1, kNumStages, lm.data(), vm.data(), lv.data(), vv.data(), rl.data(), rv.data(),
                       qr.data(), ml.data(), mv.data(), sg.data(), fp.data(), p.data(), mwl.data(), mwv.data());
}

void rating_section_input_check(const Layout& l) {
  heading("4. Tray rating section: input check of the stage traffic");
  std::printf("  On purpose, this rating fails: the traffic is handed over with the liquid viscosity of\n"
              "  stage 4 missing, to show how a failed input check comes back to the host.\n");
  CQVTrayRatingSection* section = QVKOLM_GetTrayRatingSection();
  QVKOLM_TRS_SetTrayType(section, KOLM_TRAY_SIEVE);
  QVKOLM_TRS_SetFloodingMethod(section, KOLM_FLOOD_FAIR);
  QVKOLM_TRS_SetNumberOfPasses(section, static_cast<int>(l.passes));
  QVKOLM_TRS_SetDiameter(section, l.diameter_m);
  QVKOLM_TRS_SetTraySpacing(section, l.tray_spacing_m);
  QVKOLM_TRS_SetStages(section, 40, 1, kNumStages);

  hand_over_traffic(section, QVKOLM_TRS_SetHydraulic, 3);  // the host lost the liquid viscosity of stage 4

  CQVKOLMResults* results = QVKOLM_GetQVKOLMResults();
  const bool ok = QVKOLM_TRS_Calculate(section, results, nullptr);
  state_outcome("rating", ok, results);
  print_records(results);
  QVKOLM_FreeQVKOLMResults(results);
  QVKOLM_FreeTrayRatingSection(section);
}

// A value of a per-stage table, or "-" where the library reports none.
void cell(double v, int width, int decimals) {
  if (v >= kMissing || std::isnan(v)) {
    std::printf(" %*s", width, "-");
  } else {
    std::printf(" %*.*f", width, decimals, v);
  }
}

template <class Section, class Set>
void give_traffic(Section* section, Set set_hydraulic) {
  std::vector<double> lm, vm, lv, vv, rl, rv, qr, ml, mv, sg, fp, p, mwl, mwv;
  for (const StageTraffic& s : kStages) {
    lm.push_back(s.liq_kg_s), vm.push_back(s.vap_kg_s), rl.push_back(s.rho_l), rv.push_back(s.rho_v);
    ml.push_back(s.mu_l), mv.push_back(s.mu_v), sg.push_back(s.sigma), p.push_back(s.pressure);
    mwl.push_back(s.mw_l), mwv.push_back(s.mw_v);
    // Volumetric flows, vapour load and flow parameter are derived by the section.
    lv.push_back(kMissing), vv.push_back(kMissing), qr.push_back(kMissing), fp.push_back(kMissing);
  }
  set_hydraulic(section, 1, kNumStages, lm.data(), vm.data(), lv.data(), vv.data(), rl.data(), rv.data(), qr.data(),
                ml.data(), mv.data(), sg.data(), fp.data(), p.data(), mwl.data(), mwv.data());
}

// Returns the sized diameter (1e35 when none).
double size_and_rate(const Layout& l) {
  heading("8. Two-pass sieve trays sized for 80 % of flood (Fair), then rated at that diameter");
  std::printf("  flooding method %d (%s): the capacity parameter C_SB of section 3 on the net area\n", KOLM_FLOOD_FAIR,
              flooding_method_name(KOLM_FLOOD_FAIR).c_str());
  constexpr double kFraction = 0.8, kHoles = 0.10;
  CQVKOLMResults* results = QVKOLM_GetQVKOLMResults();

  CQVTraySizingSection* sizing = QVKOLM_GetTraySizingSection();
  QVKOLM_TSS_SetTrayType(sizing, KOLM_TRAY_SIEVE);
  QVKOLM_TSS_SetFloodingMethod(sizing, KOLM_FLOOD_FAIR);
  QVKOLM_TSS_SetNumberOfPasses(sizing, static_cast<int>(l.passes));
  QVKOLM_TSS_SetTraySpacing(sizing, l.tray_spacing_m);
  QVKOLM_TSS_SetSieveHoleAreaActiveAreaRatio(sizing, kHoles);
  QVKOLM_TSS_SetFracApproachToFlooding(sizing, kFraction);
  QVKOLM_TSS_SetMinDowncomerArea(sizing, 0.1);
  QVKOLM_TSS_SetStages(sizing, 40, 1, kNumStages);
  give_traffic(sizing, QVKOLM_TSS_SetHydraulic);
  const bool sized = QVKOLM_TSS_Calculate(sizing, results, nullptr);
  state_outcome("sizing", sized, results);
  std::printf("  stage  diameter  active area  side downcomer\n");
  std::printf("         m         m2           m2\n");
  for (int i = 0; i < kNumStages; ++i) {
    CQVTrayForSizing* tray = QVKOLM_TSS_GetIthTrayForSizing(sizing, i);
    std::printf("  %5d", QVKOLM_TSS_TrayGetStageNumber(tray));
    cell(QVKOLM_TSS_TrayGetStageDiameterRes(tray), 8, 3);
    cell(QVKOLM_TSS_TrayGetActiveAreaRes(tray), 12, 3);
    cell(QVKOLM_TSS_TrayGetSideDCAreaRes(tray), 14, 4);
    std::printf("\n");
  }
  const double diameter = QVKOLM_TSS_GetDiameterRes(sizing);
  const double side_weir = QVKOLM_TSS_GetSideWeirLengthRes(sizing);
  std::printf("  section diameter");
  cell(diameter, 6, 3);
  std::printf(" m at stage %d, side weir", QVKOLM_TSS_GetStageWithMaxDiameterRes(sizing));
  cell(side_weir, 6, 3);
  std::printf(" m, downcomer/column area");
  cell(QVKOLM_TSS_GetDCAreaColumnAreaRatioRes(sizing), 6, 3);
  std::printf("\n");
  QVKOLM_FreeTraySizingSection(sizing);
  if (!(diameter > 0.0 && diameter < kMissing && side_weir < diameter)) {
    std::printf("  no diameter to rate at: the sieve-tray methods are not available in this build\n");
    QVKOLM_FreeQVKOLMResults(results);
    return kMissing;
  }

  // The side downcomer is the segment whose chord is the side weir.
  const double side_width = (diameter - std::sqrt(diameter * diameter - side_weir * side_weir)) * 0.5;
  CQVTrayRatingSection* rating = QVKOLM_GetTrayRatingSection();
  QVKOLM_TRS_SetTrayType(rating, KOLM_TRAY_SIEVE);
  QVKOLM_TRS_SetFloodingMethod(rating, KOLM_FLOOD_FAIR);
  QVKOLM_TRS_SetNumberOfPasses(rating, static_cast<int>(l.passes));
  QVKOLM_TRS_SetTraySpacing(rating, l.tray_spacing_m);
  QVKOLM_TRS_SetSieveHoleAreaActiveAreaRatio(rating, kHoles);
  QVKOLM_TRS_SetHoleDiameter(rating, 0.0127);
  QVKOLM_TRS_SetDeckThickness(rating, KOLM_DECK_12_GAUGE);
  QVKOLM_TRS_SetDiameter(rating, diameter);
  QVKOLM_TRS_SetTopWidthSide(rating, side_width);
  QVKOLM_TRS_SetStages(rating, 40, 1, kNumStages);
  give_traffic(rating, QVKOLM_TRS_SetHydraulic);
  const bool rated = QVKOLM_TRS_Calculate(rating, results, nullptr);
  std::printf("  rating at %.3f m, side downcomer %.3f m wide\n", diameter, side_width);
  state_outcome("rating", rated, results);
  std::printf("  stage  flood A  flood B  dP (Pa)  dry dP  backup A  backup/TS  dc vel   liquid\n");
  std::printf("         -        -        stage    Pa      m         -          m/s      head m\n");
  for (int i = 0; i < kNumStages; ++i) {
    CQVTrayForRating* tray = QVKOLM_TRS_GetIthTrayForRating(rating, i);
    std::printf("  %5d", QVKOLM_TRS_GetStageNumber(tray));
    cell(QVKOLM_TRS_GetFloodingFactorRes(tray), 7, 3);
    cell(QVKOLM_TRS_GetFloodingFactorBRes(tray), 8, 3);
    cell(QVKOLM_TRS_GetStageDPAverageRes(tray), 8, 1);
    cell(QVKOLM_TRS_GetStageDryDPRes(tray), 7, 1);
    cell(QVKOLM_TRS_GetDCbackupRes(tray), 9, 4);
    cell(QVKOLM_TRS_GetDCBackupTraySpaceRatioRes(tray), 10, 3);
    cell(QVKOLM_TRS_GetDCVelocityRes(tray), 8, 4);
    cell(QVKOLM_TRS_GetStageLiqHeadRes(tray), 8, 4);
    std::printf("\n");
  }
  std::printf("  largest flooding factor %.3f at stage %d; section pressure drop %.0f Pa\n",
              QVKOLM_TRS_GetMaxFloodingFactorRes(rating), QVKOLM_TRS_GetMaxFloodingStageRes(rating),
              QVKOLM_TRS_GetDPRes(rating));
  print_records(results);
  QVKOLM_FreeTrayRatingSection(rating);
  QVKOLM_FreeQVKOLMResults(results);
  return diameter;
}

void packing_from_catalogue() {
  heading("5. Packing completed from the catalogue: PALL, METAL, RASCHIG, 1-IN OR 25-MM");
  PackingParam_Type params;
  double* cells = &params.NominalDiameter;
  for (std::size_t k = 0; k < sizeof params / sizeof(double); ++k) cells[k] = kMissing;
  CodeNameDesc_Type type{}, vendor{};
  CodeName_Type material{}, size{};
  type.code = 15, vendor.code = 9, material.code = 2, size.code = 1114;
  const int code = QVKOLM_FillPackingParamsC(1, 0, &params, &type, &vendor, &material, &size);
  if (code != 0) {
    std::printf("  the catalogue could not complete the packing (code %d)\n", code);
    return;
  }
  // A constant the catalogue holds but does not show to the host comes back as -1e35.
  auto show = [](const char* what, double v, const char* unit) {
    if (v >= kMissing) {
      std::printf("  %-34s %12s\n", what, "not given");
    } else if (v <= -kMissing) {
      std::printf("  %-34s %12s\n", what, "(catalogue)");
    } else {
      std::printf("  %-34s %12.4g %s\n", what, v, unit);
    }
  };
  show("nominal size", params.NominalDiameter, "m");
  show("specific surface area", params.SpecificSurfaceArea, "m2/m3");
  show("void fraction", params.VoidFraction, "");
  show("packing factor", params.PackingFactor, "1/m");
  show("loading constant", params.RaschigConst5, "");
  show("flooding constant", params.RaschigConst1, "");
  show("holdup constant", params.RaschigConst2, "");
  show("pressure-drop constant", params.RaschigConst3, "");
  show("liquid mass-transfer constant", params.CL, "");
  show("vapour mass-transfer constant", params.CV, "");

  // Correlation lists are asked for by the four catalogue names.
  char key[] = "PALL,RASCHIG,METAL,1-IN OR 25-MM";
  const char* kinds[] = {"mass transfer", "interfacial area", "holdup"};
  for (int kind = 1; kind <= 3; ++kind) {
    char list[256] = {};
    const int n = QVKOLM_getNumberOfCorrelationsForPacking(&kind, key, list);
    std::printf("  %-17s correlations (%d): %s\n", kinds[kind - 1], n, list);
  }
}

void show_value(double v, const char* format) {
  if (v >= kMissing || v != v) {
    std::printf("  %9s", "-");
  } else {
    std::printf(format, v);
  }
}

void packed_section() {
  heading("6. Packed alternative: PALL rings, METAL, 25 mm, 0.5 m of packing per stage");
  // Sizing: 80 % of the capacity at flooding, 0.05 m/s from the vendor's capacity chart.
  CQVPackSizingSection* sizing = QVKOLM_GetPackSizingSection();
  QVKOLM_PSS_SetSectionNumber(sizing, 2);
  QVKOLM_PSS_SetStages(sizing, 40, 1, kNumStages);
  hand_over_traffic(sizing, QVKOLM_PSS_SetHydraulic);
  QVKOLM_PSS_SetPacking(sizing, 15, 9, 2, 1114, nullptr);
  QVKOLM_PSS_SetPackedHeightPerStage(sizing, 0.5);
  QVKOLM_PSS_SetCapacityFactorAtFlooding(sizing, 0.05);
  QVKOLM_PSS_SetFracApproachToMaxCapacity(sizing, 0.8);
  CQVKOLMResults* results = QVKOLM_GetQVKOLMResults();
  state_outcome("packed sizing", QVKOLM_PSS_Calculate(sizing, results, nullptr), results);
  const double sized = QVKOLM_PSS_GetDiameterRes(sizing);
  std::printf("  sized diameter at 80 %% of flooding capacity: ");
  show_value(sized, "%9.3f m\n");
  if (!(sized < kMissing)) std::printf("\n");
  print_records(results);
  QVKOLM_FreeQVKOLMResults(results);
  QVKOLM_FreePackSizingSection(sizing);
  if (!(sized > 0.0 && sized < kMissing)) return;

  // Rating at the diameter rounded up to the next 0.1 m, pressure drop by the packing's default
  // correlation.
  const double diameter = std::ceil(sized * 10.0) / 10.0;
  CQVPackRatingSection* rating = QVKOLM_GetPackRatingSection();
  QVKOLM_PRS_SetSectionNumber(rating, 2);
  QVKOLM_PRS_SetStages(rating, 40, 1, kNumStages);
  hand_over_traffic(rating, QVKOLM_PRS_SetHydraulic);
  QVKOLM_PRS_SetPacking(rating, 15, 9, 2, 1114, nullptr);
  QVKOLM_PRS_SetPackedHeightPerStage(rating, 0.5);
  QVKOLM_PRS_SetCapacityFactorAtFlooding(rating, 0.05);
  QVKOLM_PRS_SetDiameter(rating, diameter);
  results = QVKOLM_GetQVKOLMResults();
  state_outcome("packed rating", QVKOLM_PRS_Calculate(rating, results, nullptr), results);
  std::printf("  rated at %.1f m:\n", diameter);
  std::printf("  stage  %9s  %9s  %9s  %9s  %9s\n", "capacity", "pressure", "liquid", "liquid", "HETP");
  std::printf("         %9s  %9s  %9s  %9s  %9s\n", "fraction", "drop, Pa", "holdup,m3", "vel.,mm/s", "m");
  for (int i = 0; i < kNumStages; ++i) {
    CQVPackSegmentForRating* seg = QVKOLM_PRS_GetIthPackForRating(rating, i);
    if (seg == nullptr) continue;
    CQVPackSegment* s = seg;
    std::printf("  %5d", i + 1);
    show_value(QVKOLM_PRS_GetStageFracCapacityRes(s), "  %9.3f");
    show_value(QVKOLM_PRS_GetStageDPRes(s), "  %9.1f");
    show_value(QVKOLM_PRS_GetLiqHoldupRes(s), "  %9.4f");
    const double v = QVKOLM_PRS_GetLiqVelocityRes(s);
    show_value(v < kMissing ? 1000.0 * v : v, "  %9.2f");
    show_value(QVKOLM_PRS_GetHETPRes(s), "  %9.3f");
    std::printf("\n");
  }
  std::printf("  section pressure drop: ");
  show_value(QVKOLM_PRS_GetDPRes(rating), "%9.1f Pa\n");
  if (!(QVKOLM_PRS_GetDPRes(rating) < kMissing)) std::printf("\n");
  print_records(results);
  QVKOLM_FreeQVKOLMResults(results);
  QVKOLM_FreePackRatingSection(rating);
}

void water() {
  heading("7. Water properties");
  std::printf("  T (K)    density (kg/m3)  viscosity (mPa s)  surface tension (mN/m)\n");
  for (double t : {283.15, 298.15, 323.15, 353.15}) {
    double rho = 0, mu = 0, sigma = 0;
    const double unused = 0.0;
    KOLM_WATMDEN(&t, &unused, &rho);
    KOLM_WATVISC(&t, &unused, &mu);
    KOLM_WATSIGL(&t, &unused, &sigma);
    std::printf("  %6.2f   %10.3f       %10.4f         %10.3f\n", t, rho, 1000.0 * mu, 1000.0 * sigma);
  }
}


// ---- 9. detailed tray model ------------------------------------------------------------------

constexpr int64_t kIntMissing = 99999999;

// The first stages of the section as the detailed model's entries take them: one array per stage
// quantity, column stage s at element s - 1.
struct DetailedTraffic {
  static constexpr int n = 3;
  double wl[n], wv[n], ql[n], rhol[n], rhov[n], mul[n], muv[n], sigma[n];
  DetailedTraffic() {
    for (int i = 0; i < n; ++i) {
      const StageTraffic& t = kStages[i];
      wl[i] = t.liq_kg_s, wv[i] = t.vap_kg_s, rhol[i] = t.rho_l, ql[i] = t.liq_kg_s / t.rho_l;
      rhov[i] = t.rho_v, mul[i] = t.mu_l, muv[i] = t.mu_v, sigma[i] = t.sigma;
    }
  }
};

// The section's two-pass sieve trays described for TOD_TRAYSZ, under the given flooding method
// (missing: the layout completion's default). Every other layout value stays missing, for the
// layout completion: the diameter, downcomer widths, clearances, hole area, ...
struct DetailedTray {
  int64_t in[KOLM_TOD_INT_SIZE];
  double real[KOLM_TOD_REAL_SIZE];
  explicit DetailedTray(int64_t flooding_method) {
    for (int64_t& w : in) w = kIntMissing;
    for (double& w : real) w = kMissing;
    in[KOLM_TOD_INT_FLOOD_METHOD] = flooding_method;
    in[KOLM_TOD_INT_PASSES] = 2;
    in[KOLM_TOD_INT_SKIRT_HEIGHT] = 2;
    for (const int w : {KOLM_TOD_INT_INLET_AREA_ACTIVE, KOLM_TOD_INT_PICKET_FENCE, KOLM_TOD_INT_MODIFIED_SIDE_WEIR,
                        KOLM_TOD_INT_SIDE_WEIR_SHAPE, KOLM_TOD_INT_STATIC_HEAD, KOLM_TOD_INT_LAYOUT_MODE,
                        KOLM_TOD_INT_DECK_SUB_CODE, KOLM_TOD_INT_DECK_RATED, KOLM_TOD_INT_BALLAST_METHOD})
      in[w] = 0;  // plain layout, no options
    in[KOLM_TOD_INT_DC_VELOCITY_CORRELATION] = 1;
    real[KOLM_TOD_REAL_HOLE_DIAMETER] = 0.0127;
    real[KOLM_TOD_REAL_WET_MULTIPLIER] = 1.0;
    real[KOLM_TOD_REAL_DRY_MULTIPLIER] = 1.0;
    for (const int w : {KOLM_TOD_REAL_PICKET_SIDE, KOLM_TOD_REAL_PICKET_CENTRE, KOLM_TOD_REAL_PICKET_OFF_CENTRE_INNER,
                        KOLM_TOD_REAL_PICKET_OFF_CENTRE_OUTER})
      real[w] = 0.0;  // no picket fences
  }
};

// Both entries divide every per-stage pressure drop by the same argument H (named for the section
// efficiency); given as 1, their drops are per tray, in Pa, as section 8 reports them.
constexpr double kDropDivisor = 1.0;

// The per-stage arrays of TOD_TRAYSZ, in its argument order.
enum SizingArray {
  kSzStageDp, kSzDiameter, kSzActivePerPass, kSzDcAreaPerPass, kSzFroth, kSzAeration, kSzSystemLimit, kSzCrest,
  kSzFloodPercent, kSzBackup, kSzBackupPercent, kSzVelocitySide, kSzVelocityCentre, kSzVelocityOffCentre, kSzLoad1,
  kSzLoad2, kSzLoad3, kSizingArrays
};

// TOD_TRAYSZ on the first stages: the completed tray record and what the demo shows.
struct DetailedSizing {
  DetailedTray tray;
  int64_t stage = 0, passes = 0, method = 0;
  double diameter = 0, weir_length = 0;
  std::vector<std::vector<double>> z;
  DetailedSizing(int64_t flooding_method, const DetailedTraffic& t)
      : tray(flooding_method), z(kSizingArrays, std::vector<double>(DetailedTraffic::n, kMissing)) {
    constexpr int n = DetailedTraffic::n;
    const int64_t section = 1, first = 1, last = n, sieve = KOLM_TRAY_SIEVE, valve_type = 1, material = 1;
    const double spacing = 0.6, design = 0.8, system = 1.0, load = 1.0, weir = 0.05, clearance = 0.038;
    const double deck = 0.0026416, valve_thickness = kMissing, hole_fraction = 0.10;
    KOLM_ENGCTL ctl{};
    ctl.CALLMODE = 2;
    double unused[8] = {};
    int64_t codes[KOLM_TOD_TRAY_INT_RESULT_SIZE] = {};
    double values[KOLM_TOD_TRAY_REAL_RESULT_SIZE] = {};
    values[KOLM_TOD_TRAY_REAL_RESULT_LIQUID_FLOW] = 0.0;  // every stage with liquid may be copied
    double dp_sum = 0, dc_velocity = 0, miss39 = 0, miss40 = 0, flow_path = 0, dc_area = 0, active = 0, dp_g = 0;
    double dc_fraction = 0, layout[KOLM_TODSZ_LAYOUT_SIZE] = {}, maxima[KOLM_TODSZ_MAXIMA_SIZE] = {};
    std::vector<double> exchange(KOLM_TODSZ_RESULT_SIZE * n, kMissing);
    int64_t index[KOLM_TODSZ_RESULT_SIZE];
    for (int k = 0; k < KOLM_TODSZ_RESULT_SIZE; ++k) index[k] = 1 + k * n;
    TOD_TRAYSZ(&section, unused, unused, &first, &last, &sieve, &passes, &spacing, &design, &system, unused, unused,
               &load, &weir, &clearance, &deck, &valve_type, &valve_thickness, &material, unused, &hole_fraction,
               &kDropDivisor, t.wl, t.wv, t.ql, unused, t.rhol, t.rhov, t.mul, t.muv, t.sigma, unused, unused,
               &diameter, &method, &dp_sum, &weir_length, &dc_velocity, &miss39, &miss40, &flow_path, &dc_area,
               &active, unused, &dp_g, &stage, &dc_fraction, z[kSzStageDp].data(), z[kSzDiameter].data(),
               z[kSzActivePerPass].data(), z[kSzDcAreaPerPass].data(), unused, unused, unused, exchange.data(),
               unused, unused, unused, &ctl, unused, layout, tray.in, tray.real, codes, values, z[kSzFroth].data(),
               z[kSzAeration].data(), z[kSzSystemLimit].data(), z[kSzCrest].data(), z[kSzFloodPercent].data(),
               z[kSzBackup].data(), z[kSzBackupPercent].data(), z[kSzVelocitySide].data(),
               z[kSzVelocityCentre].data(), z[kSzVelocityOffCentre].data(), z[kSzLoad1].data(), z[kSzLoad2].data(),
               z[kSzLoad3].data(), maxima, index);
  }
  bool sized() const { return stage > 0 && diameter > 0.0 && diameter < kMissing; }
};

// The per-stage arrays of TOD_TRAYRT that the demo names, in its argument order: the six results of
// each of the four passes, the three stage means, then the stage results after ResultArray.
enum RatingArray {
  kRtFlood = 0, kRtBackup = 2, kRtStageDp = 24, kRtDryDp, kRtLiquidHead, kRtMinAux1, kRtMinAux2, kRtRatio, kRtMissing,
  kRtValue, kRtFroth, kRtAeration, kRtSystemLimit, kRtCrest, kRatingArrays
};

// Three stages of the section with the detailed tray model: TOD_TRAYSZ sizes the diameter and
// completes the layout (downcomers, clearances, flooding method, ...) at the stage with the most
// liquid, then rates every stage; TOD_TRAYRT rates the same stages with the completed tray records
// and the sized layout as the section's hardware.
void detailed_model_section(double section8_diameter) {
  heading("9. Detailed tray model: three stages of two-pass sieve trays sized for 80 % of flood, then rated");
  constexpr int n = DetailedTraffic::n;
  const DetailedTraffic traffic;
  DetailedSizing s(kIntMissing, traffic);
  std::printf("  sized at stage %lld: diameter ", static_cast<long long>(s.stage));
  show_value(s.diameter, "%.3f m");
  std::printf(", %lld passes, weir length ", static_cast<long long>(s.passes));
  show_value(s.weir_length, "%.3f m\n");
  if (!(s.weir_length < kMissing)) std::printf("\n");
  // Why the two sizings of the same trays differ: the flooding method, not the model.
  const DetailedSizing fair(KOLM_FLOOD_FAIR, traffic);
  std::printf("  flooding method %lld (%s): the layout completion's default when the tray record gives none,\n"
              "  the jet flood on the active area of each pass; section 8 sized by method %d (%s), the\n"
              "  capacity parameter on the net area, at %.3f m for all %d stages. Given method %d, the detailed\n"
              "  model sizes these three stages at ",
              static_cast<long long>(s.method), flooding_method_name(s.method).c_str(), KOLM_FLOOD_FAIR,
              flooding_method_name(KOLM_FLOOD_FAIR).c_str(), section8_diameter, kNumStages, KOLM_FLOOD_FAIR);
  show_value(fair.diameter, "%.3f m");
  std::printf(": the method makes the difference.\n");
  std::printf("  pressure drops per tray: both entries divide them by their argument H, given as %.0f\n", kDropDivisor);
  std::printf("  stage  %9s  %9s  %9s  %9s  %9s  %9s\n", "% flood", "backup", "crest", "dP / H", "froth", "aeration");
  std::printf("         %9s  %9s  %9s  %9s  %9s  %9s\n", "", "m", "mm", "Pa", "density", "factor");
  for (int i = 0; i < n; ++i) {
    std::printf("  %5d", i + 1);
    show_value(s.z[kSzFloodPercent][i], "  %9.1f");
    show_value(s.z[kSzBackup][i], "  %9.3f");
    show_value(s.z[kSzCrest][i] < kMissing ? 1000.0 * s.z[kSzCrest][i] : s.z[kSzCrest][i], "  %9.1f");
    show_value(s.z[kSzStageDp][i], "  %9.1f");
    show_value(s.z[kSzFroth][i], "  %9.3f");
    show_value(s.z[kSzAeration][i], "  %9.3f");
    std::printf("\n");
  }
  if (!s.sized()) return;

  // Rating with the completed records and the sized layout as the section's hardware.
  int64_t* const tray_int = s.tray.in;
  double* const tray_real = s.tray.real;
  const int64_t section = 1, first = 1, last = n, columns = 40, sieve = KOLM_TRAY_SIEVE, valve_type = 1, material = 1;
  const double deck = 0.0026416, valve_thickness = kMissing, hole_fraction = 0.10, system = 1.0, load = 1.0;
  double unused[8] = {};
  KOLM_ENGCTL ctl{};
  ctl.CALLMODE = 2;
  double weirs[4], clearances[3], tops[3], bottoms[3], straight[3];
  for (int k = 0; k < 4; ++k) weirs[k] = tray_real[KOLM_TOD_REAL_WEIR_HEIGHT_PASS_1 + k];
  for (int k = 0; k < 3; ++k) {
    clearances[k] = tray_real[KOLM_TOD_REAL_CLEARANCE_SIDE + k];
    tops[k] = tray_real[KOLM_TOD_REAL_TOP_WIDTH_SIDE + k];
    bottoms[k] = tray_real[KOLM_TOD_REAL_BOTTOM_WIDTH_SIDE + k];
    straight[k] = tray_real[KOLM_TOD_REAL_STRAIGHT_HEIGHT_SIDE + k];
  }
  const int64_t switch_on = 1;
  const double aux = 1.0, skirt = 0.025;
  double off_centre = tray_real[KOLM_TOD_REAL_OFF_CENTRE_POSITION];
  int64_t flood_method = 0, at_flood = 0, at_backup = 0, at_velocity = 0, at_load = 0;
  int64_t rcodes[KOLM_TOD_TRAY_INT_RESULT_SIZE] = {};
  double flood = 0, rdp = 0, backup = 0, backup_fraction = 0, velocity = 0, design_ratio = 0, load_max = 0;
  double summary[KOLM_TODRT_SUMMARY_SIZE] = {}, rvalues[KOLM_TOD_TRAY_REAL_RESULT_SIZE] = {};
  std::vector<std::vector<double>> r(kRatingArrays, std::vector<double>(n, kMissing));
  std::vector<double> rexchange(KOLM_TODRT_RESULT_SIZE * n, kMissing);
  int64_t rindex[KOLM_TODRT_RESULT_SIZE];
  for (int k = 0; k < KOLM_TODRT_RESULT_SIZE; ++k) rindex[k] = 1 + k * n;
  TOD_TRAYRT(&section, &columns, unused, &first, &last, &sieve, &s.passes, &tray_real[KOLM_TOD_REAL_DIAMETER],
             &tray_real[KOLM_TOD_REAL_TRAY_SPACING], weirs, clearances, tops, bottoms, straight, unused, &deck,
             &valve_type, &valve_thickness, &material, &tray_real[KOLM_TOD_REAL_VALVE_DENSITY], unused,
             &tray_real[KOLM_TOD_REAL_VALVE_LEG_HEIGHT], &hole_fraction, &tray_real[KOLM_TOD_REAL_HOLE_DIAMETER],
             &tray_real[KOLM_TOD_REAL_CAP_DIAMETER], unused, unused, unused, &skirt, &load, &system, &kDropDivisor,
             traffic.wl, traffic.wv, unused, unused, traffic.rhol, traffic.rhov, traffic.mul, traffic.muv,
             traffic.sigma, unused, unused, &flood_method, &off_centre, &at_flood, &at_backup, &at_velocity, &flood,
             &rdp, &backup, &backup_fraction, &velocity, &design_ratio, r[0].data(), r[1].data(), r[2].data(),
             r[3].data(), r[4].data(), r[5].data(), r[6].data(), r[7].data(), r[8].data(), r[9].data(), r[10].data(),
             r[11].data(), r[12].data(), r[13].data(), r[14].data(), r[15].data(), r[16].data(), r[17].data(),
             r[18].data(), r[19].data(), r[20].data(), r[21].data(), r[22].data(), r[23].data(), r[kRtStageDp].data(),
             r[kRtDryDp].data(), r[kRtLiquidHead].data(), &load_max, &at_load, &ctl, unused, unused, unused,
             rexchange.data(), unused, unused, unused, r[kRtMinAux1].data(), r[kRtMinAux2].data(), unused, &aux,
             &tray_real[KOLM_TOD_REAL_WET_MULTIPLIER], unused, r[kRtRatio].data(), r[kRtMissing].data(),
             r[kRtValue].data(), summary, tray_int, tray_real, rcodes, rvalues, r[kRtFroth].data(),
             r[kRtAeration].data(), r[kRtSystemLimit].data(), r[kRtCrest].data(), rindex, &switch_on,
             &tray_real[KOLM_TOD_REAL_DRY_MULTIPLIER]);
  std::printf("  rated with that layout: largest fraction of flood %.3f, section pressure drop %.1f Pa\n", flood, rdp);
  std::printf("  stage  %9s  %9s  %9s  %9s  %9s  %9s\n", "fraction", "backup", "crest", "dP / H", "froth", "aeration");
  std::printf("         %9s  %9s  %9s  %9s  %9s  %9s\n", "of flood", "m", "mm", "Pa", "density", "factor");
  for (int i = 0; i < n; ++i) {
    std::printf("  %5d", i + 1);
    show_value(r[kRtFlood][i], "  %9.3f");
    show_value(r[kRtBackup][i], "  %9.3f");
    show_value(r[kRtCrest][i] < kMissing ? 1000.0 * r[kRtCrest][i] : r[kRtCrest][i], "  %9.1f");
    show_value(r[kRtStageDp][i], "  %9.1f");
    show_value(r[kRtFroth][i], "  %9.3f");
    show_value(r[kRtAeration][i], "  %9.3f");
    std::printf("\n");
  }
}

}  // namespace

// Operating diagrams of the section's heaviest tray and the performance chart of its packed
// alternative, through the diagram and chart masters: a two-pass sieve tray and a two-pass Ballast
// tray of 2.8 m at the traffic of the last stage, and one segment of 25-mm metal Pall rings of
// 2.7 m. For each tray: the point count, the operating line, which limit governs the upper
// envelope along the diagram, and the design checks that fired; for the segment: its status and
// the chart of vapour loads at given pressure drops per metre.
namespace {

constexpr int kMissingCode = 99999999;

// Short meanings of the design-check flags of a tray diagram, by cell.
const char* tray_check_meaning(int cell) {
  static const char* const kMeanings[] = {
      "column diameter small for its load",                   // 0
      "percent of flood above the allowed",                   // 1
      "downcomer backup above the allowed",                   // 2
      "percent of flood above 80",                            // 3
      "downcomer backup above 80 %",                          // 4
      "total weir length below half the diameter",            // 5
      "side clearance above the pass 1 weir",                 // 6
      "centre clearance above the pass 2 weir",               // 7
      "off-centre clearance above the pass 3 weir",           // 8
      "weir heights of the passes differ",                    // 9
      "vapour/liquid density ratio above 0.125",              // 10
      "dry pressure drop large against the tray spacing",     // 11
      "tray spacing below 12 in",                             // 12
      "side downcomer bottom/top area below 0.7",             // 13
      "centre downcomer bottom/top area below 0.7",           // 14
      "off-centre downcomer bottom/top area below 0.7",       // 15
      "sloped downcomer at a small tray spacing",             // 16
      "liquid load below the minimum weir load",              // 17
      "liquid load above the maximum weir load",              // 18
      "tray pressure drop above the allowed",                 // 19
      "maximum weir load set high",                           // 20
      "liquid load beyond the diagram's upper envelope",      // 21
      "net-area vapour velocity out of the method's range",   // 22
      "weir load out of the method's range",                  // 23
      "vapour density out of the method's range",             // 24
      "liquid density out of the method's range",             // 25
      "surface tension out of the method's range",            // 26
      "liquid viscosity out of the method's range",           // 27
      "tray spacing out of the method's range",               // 28
      "hole diameter out of the method's range",              // 29
      "hole area out of the method's range",                  // 30
      "weir height out of the method's range",                // 31
      "long flow path at high weir load and hole area",       // 32
      "weir crest large against the tray spacing",            // 33
      "flow path shorter than 16 in",                         // 34
      "",                                                     // 35
      "vapour load below the lower (weeping) limit",          // 36
      "entrainment above the allowed",                        // 37
      "downcomer inlet velocity above 0.56",                  // 38
      "clearance not sealed by the liquid on the tray",       // 39
      "downcomer velocity above the allowed percent",         // 40
      "downcomer velocity above its design velocity",         // 41
  };
  return cell >= 0 && cell < static_cast<int>(sizeof kMeanings / sizeof kMeanings[0]) ? kMeanings[cell] : "";
}

const char* limit_name(std::int64_t code) {
  switch (code) {
    case KOLM_TOD_LIMIT_ENTRAINMENT: return "entrainment";
    case KOLM_TOD_LIMIT_FLOOD: return "flood";
    case KOLM_TOD_LIMIT_BACKUP: return "downcomer backup";
    case KOLM_TOD_LIMIT_SYSTEM: return "system limit";
    case KOLM_TOD_LIMIT_DROP: return "pressure drop";
    default: return "none";
  }
}

// Inputs of a two-pass tray of the C3/C4 splitter at the traffic of its last stage, loads of the
// diagram in kg/s.
struct DiagramTray {
  std::vector<int> integers = std::vector<int>(KOLM_TOD_INT_SIZE, kMissingCode);
  std::vector<double> reals = std::vector<double>(KOLM_TOD_REAL_SIZE, kMissing);
};

DiagramTray two_pass_tray(int tray_type) {
  DiagramTray t;
  int* in = t.integers.data();
  double* r = t.reals.data();
  const bool sieve = tray_type == KOLM_TRAY_SIEVE;
  in[KOLM_TOD_INT_FLOOD_METHOD] = KOLM_FLOOD_FAIR;  // a Ballast tray has its own jet flood
  in[KOLM_TOD_INT_LAYOUT_OPTION] = sieve ? 1 : 0;   // lower limit of a sieve tray by the weeping routine
  in[KOLM_TOD_INT_PASSES] = 2;
  in[KOLM_TOD_INT_LIQUID_LOAD_UNITS] = 1, in[KOLM_TOD_INT_VAPOUR_LOAD_UNITS] = 1;  // loads as mass flows
  in[KOLM_TOD_INT_TRAY_TYPE] = tray_type;
  in[KOLM_TOD_INT_VALVE_CODE] = 1;  // valve type V-1
  in[KOLM_TOD_INT_VALVE_THICKNESS_CODE] = KOLM_VALVE_14_GAUGE;
  in[KOLM_TOD_INT_DECK_THICKNESS_CODE] = KOLM_DECK_12_GAUGE;
  in[KOLM_TOD_INT_VALVE_MATERIAL] = KOLM_VALVE_SS;
  in[KOLM_TOD_INT_INLET_AREA_ACTIVE] = 0, in[KOLM_TOD_INT_PICKET_FENCE] = 0;  // full-length weirs
  in[KOLM_TOD_INT_DIAGRAM_SWITCH] = 1;  // operating diagram on
  in[KOLM_TOD_INT_MODIFIED_SIDE_WEIR] = 0, in[KOLM_TOD_INT_STATIC_HEAD] = 0;
  in[KOLM_TOD_INT_DC_VELOCITY_CORRELATION] = 1;
  for (const int w : {KOLM_TOD_INT_OFF_CENTRE_PLACEMENT, KOLM_TOD_INT_LAYOUT_MODE, KOLM_TOD_INT_DOWNCOMER_COUNT,
                      KOLM_TOD_INT_DECK_SUB_CODE, KOLM_TOD_INT_DECK_RATED})
    in[w] = 0;
  in[KOLM_TOD_INT_BALLAST_METHOD] = 0;  // Ballast tray rated by the valve correlations
  in[KOLM_TOD_INT_COUNT_SWITCH] = 0;    // valve density given, valve count derived

  const double diameter = 2.8, weir = 0.0508;
  const std::int64_t passes = 2;
  double top[4], bottom[4], clearance[4];
  for (int k = 0; k < 4; ++k) top[k] = bottom[k] = clearance[k] = kMissing;
  KOLM_TOPDCWIDTH_DEF(&passes, top, &diameter);
  KOLM_BOTTOMDCWIDTH_DEF(&passes, bottom, top);
  KOLM_DC_CLEARANCE_DEF(&passes, clearance, &weir);
  const StageTraffic& s = kStages[kNumStages - 1];
  r[KOLM_TOD_REAL_TRAY_SPACING] = 0.6096, r[KOLM_TOD_REAL_DIAMETER] = diameter;
  r[KOLM_TOD_REAL_SYSTEM_FACTOR] = 1.0, r[KOLM_TOD_REAL_LOAD_FACTOR] = 1.0;
  for (int k = 0; k < 4; ++k) r[KOLM_TOD_REAL_WEIR_HEIGHT_PASS_1 + k] = weir;
  for (int k = 0; k < 2; ++k) {  // side and centre downcomers
    r[KOLM_TOD_REAL_CLEARANCE_SIDE + k] = clearance[k];
    r[KOLM_TOD_REAL_TOP_WIDTH_SIDE + k] = top[k];
    r[KOLM_TOD_REAL_BOTTOM_WIDTH_SIDE + k] = bottom[k];
  }
  r[KOLM_TOD_REAL_HOLE_DIAMETER] = 0.0127;     // 1/2-in holes
  r[KOLM_TOD_REAL_HOLE_AREA_PERCENT] = 10.0;   // a percent here, where TOD_TRAYSZ takes the fraction 0.10
  r[KOLM_TOD_REAL_DECK_THICKNESS] = 0.00266;   // 12-gauge deck
  r[KOLM_TOD_REAL_WET_MULTIPLIER] = 1.0, r[KOLM_TOD_REAL_DRY_MULTIPLIER] = 1.0;
  r[KOLM_TOD_REAL_MAX_WEIR_LOAD] = 0.025, r[KOLM_TOD_REAL_MIN_WEIR_LOAD] = 0.001;  // m3/s per m
  r[KOLM_TOD_REAL_ALLOWED_DROP] = 1000.0;      // Pa
  r[KOLM_TOD_REAL_LIQUID_DENSITY] = s.rho_l, r[KOLM_TOD_REAL_VAPOUR_DENSITY] = s.rho_v;
  r[KOLM_TOD_REAL_LIQUID_VISCOSITY] = s.mu_l, r[KOLM_TOD_REAL_SURFACE_TENSION] = s.sigma;
  // The system limit's liquid-load percentage; in a diagram also the allowed entrainment, 10 %.
  r[KOLM_TOD_REAL_SYSTEM_LIMIT_LOAD_PERCENT] = 10.0;
  r[KOLM_TOD_REAL_LIQUID_MASS] = s.liq_kg_s, r[KOLM_TOD_REAL_VAPOUR_MASS] = s.vap_kg_s;
  // Allowed flood (the flood-limit curve lies at system factor x this), backup and downcomer
  // velocity, percents.
  r[KOLM_TOD_REAL_ALLOWED_FLOOD] = 85.0, r[KOLM_TOD_REAL_ALLOWED_BACKUP] = 50.0;
  r[KOLM_TOD_REAL_ALLOWED_DC_VELOCITY_PERCENT] = 100.0;
  r[KOLM_TOD_REAL_VALVE_DENSITY] = 80.0, r[KOLM_TOD_REAL_VALVE_LEG_HEIGHT] = 0.0127;  // per m2, m
  r[KOLM_TOD_REAL_VALVE_THICKNESS] = 0.0019;
  return t;
}

void show_tray_diagram(CTODMasterObj* master, int index, const char* name) {
  double* c[22];
  std::int64_t *codes = nullptr, *flags = nullptr, n = 0;
  double *point = nullptr, *record = nullptr;
  std::printf("  %s\n", name);
  if (!KOLM_GetTrayInfoForTODMasterObj(master, index, &c[0], &c[1], &c[2], &c[3], &c[4], &c[5], &c[6], &c[7], &c[8],
                                       &c[9], &c[10], &c[11], &c[12], &c[13], &c[14], &c[15], &c[16], &c[17], &c[18],
                                       &c[19], &c[20], &c[21], &codes, &point, &n, &record, &flags)) {
    std::printf("    no results: the tray is not ready\n");
    return;
  }
  const double* op_x = c[20];
  const double* op_y = c[21];
  std::printf("    operating point    liquid %7.2f kg/s, vapour %7.2f kg/s; %.1f %% of flood, tray dP %.0f Pa\n",
              point[0], point[1], record[KOLM_TOD_OUT_FLOOD_PERCENT], record[KOLM_TOD_OUT_TOTAL_DROP_PA]);
  if (n < 1 || n >= KOLM_TOD_NO_DIAGRAM) {
    std::printf("    no diagram computed\n");
  } else {
    std::printf("    diagram points     %lld\n", static_cast<long long>(n));
    if (op_x[0] < kMissing) {
      std::printf("    operating line     from (%.2f, %.2f) to (%.2f, %.2f) kg/s (liquid, vapour)\n", op_x[0],
                  op_y[0], op_x[1], op_y[1]);
    } else {
      std::printf("    operating line     none: the operating ray leaves no stable range\n");
    }
    std::printf("    governing limit    ");
    for (std::int64_t i = 0; i < n;) {
      std::int64_t j = i;
      while (j + 1 < n && codes[j + 1] == codes[i]) ++j;
      std::printf("%s%lld-%lld: %s", i == 0 ? "points " : ", ", static_cast<long long>(i + 1),
                  static_cast<long long>(j + 1), limit_name(codes[i]));
      i = j + 1;
    }
    std::printf("\n");
  }
  bool any = false;
  for (int cell = 0; cell < KOLM_TOD_CHECK_SIZE; ++cell) {
    if (flags[cell] == kMissingCode) continue;
    std::printf("    check %2d fired (%lld): %s\n", cell, static_cast<long long>(flags[cell]),
                tray_check_meaning(cell));
    any = true;
  }
  if (!any) std::printf("    no design check fired\n");
}

void show_packed_chart(CPRMasterObj* master) {
  std::int64_t *status = nullptr, *flags = nullptr, m = 0, n = 0, nlimit = 0;
  double *record = nullptr, *dp = nullptr, *liquid = nullptr, *chart = nullptr, *limit_l = nullptr,
         *limit_v = nullptr;
  const bool charted = KOLM_GetTrayInfoForPRMasterObj(master, 0, &status, &record, &m, &dp, &n, &liquid, &chart,
                                                      &nlimit, &limit_l, &limit_v, &flags);
  std::printf("  25-mm metal Pall rings, 8 stages of 0.5 m: status %lld",
              static_cast<long long>(status[KOLM_CHART_STATUS_STATUS]));
  if (!charted) {
    std::printf(", no chart\n");
    return;
  }
  std::printf("; diameter %.2f m, %.1f %% of flood, %.0f Pa/m at the operating point\n",
              record[KOLM_CHART_RESULT_DIAMETER], record[KOLM_CHART_RESULT_PERCENT_FLOOD],
              record[KOLM_CHART_RESULT_DROP_PER_HEIGHT]);
  std::printf("  vapour load (kg/s) at a pressure drop of\n");
  std::printf("    liquid kg/s");
  for (std::int64_t j = 0; j < m; ++j) std::printf(" %6.0f Pa/m", dp[j]);
  std::printf("\n");
  for (std::int64_t i = 0; i < n; ++i) {
    std::printf("    %11.1f", liquid[i]);
    for (std::int64_t j = 0; j < m; ++j) cell(chart[i + j * n], 11, 2);
    std::printf("\n");
  }
  for (int k = 0; k < KOLM_CHART_FLAG_SIZE; ++k) {
    if (flags[k] != 0) std::printf("  design flag %d set (%lld)\n", k, static_cast<long long>(flags[k]));
  }
}

void operating_diagrams() {
  heading("10. Operating diagrams of the last stage's tray, and the packed segment's chart");
  CTODMasterObj* trays = KOLM_CreateTODMasterObj();
  const DiagramTray sieve = two_pass_tray(KOLM_TRAY_SIEVE), ballast = two_pass_tray(KOLM_TRAY_BALLAST);
  const int first = KOLM_CreateTrayFromTODMasterObj(trays), second = KOLM_CreateTrayFromTODMasterObj(trays);
  KOLM_UpdateTrayForTODMasterObj(trays, nullptr, first, sieve.integers.data(), sieve.reals.data());
  KOLM_UpdateTrayForTODMasterObj(trays, nullptr, second, ballast.integers.data(), ballast.reals.data());
  show_tray_diagram(trays, first, "two-pass sieve tray, 2.8 m, 1/2-in holes, 10 % hole area");
  show_tray_diagram(trays, second, "two-pass Ballast tray, 2.8 m, 80 valves per m2");
  KOLM_DestroyTODMasterObj(trays);

  // The segment of section 6 rated at 2.7 m; the chart over 100 to 800 Pa/m and 5 to 40 kg/s of
  // liquid, the packing database at the revision in force.
  std::vector<int> in(KOLM_CHART_IN_INT_SIZE, kMissingCode);
  std::vector<double> r(KOLM_CHART_IN_REAL_SIZE, kMissing);
  std::int64_t read = 0, revision = 0;
  KOLM_DBVER(&read, &revision);
  in[KOLM_CHART_IN_INT_SECTION] = 2, in[KOLM_CHART_IN_INT_FIRST_STAGE] = 1, in[KOLM_CHART_IN_INT_LAST_STAGE] = kNumStages;
  in[KOLM_CHART_IN_INT_SEGMENT] = 0, in[KOLM_CHART_IN_INT_STATIC_HEAD] = 0;
  in[KOLM_CHART_IN_INT_PACK_TYPE] = 15, in[KOLM_CHART_IN_INT_SIZE_CODE] = 1114;  // Pall rings, 1 in or 25 mm
  in[KOLM_CHART_IN_INT_MATERIAL] = 2, in[KOLM_CHART_IN_INT_VENDOR] = 9;  // metal, the vendor of section 5
  in[KOLM_CHART_IN_INT_EVEN_GRID] = 1, in[KOLM_CHART_IN_INT_REVISION] = static_cast<int>(revision);
  const StageTraffic& s = kStages[kNumStages - 1];
  r[KOLM_CHART_IN_REAL_DIAMETER] = 2.7, r[KOLM_CHART_IN_REAL_HETP] = 0.5, r[KOLM_CHART_IN_REAL_LOAD_FACTOR] = 1.0;
  r[KOLM_CHART_IN_REAL_PRESSURE] = s.pressure;
  r[KOLM_CHART_IN_REAL_LIQUID_MASS] = s.liq_kg_s, r[KOLM_CHART_IN_REAL_VAPOUR_MASS] = s.vap_kg_s;
  r[KOLM_CHART_IN_REAL_LIQUID_DENSITY] = s.rho_l, r[KOLM_CHART_IN_REAL_VAPOUR_DENSITY] = s.rho_v;
  r[KOLM_CHART_IN_REAL_LIQUID_VISCOSITY] = s.mu_l, r[KOLM_CHART_IN_REAL_VAPOUR_VISCOSITY] = s.mu_v;
  r[KOLM_CHART_IN_REAL_SURFACE_TENSION] = s.sigma;
  CPRMasterObj* segments = KOLM_CreatePRMasterObj();
  const int seg = KOLM_CreateTrayFromPRMasterObj(segments);
  KOLM_UpdateTrayForPRMasterObj(segments, nullptr, seg, in.data(), r.data(), 100.0, 800.0, 8, 5.0, 40.0, 8);
  show_packed_chart(segments);
  KOLM_DestroyPRMasterObj(segments);
}

}  // namespace

int main() {
  std::printf("Column-internals hydraulics: demo host\n");
  std::printf("C3/C4 splitter, rectifying section, %d stages of a 40-stage column\n", kNumStages);
  catalogue_of_trays();
  const Layout layout = tray_layout();
  capacity_table(layout);
  rating_section_input_check(layout);
  packing_from_catalogue();
  packed_section();
  water();
  const double sized = size_and_rate(layout);
  detailed_model_section(sized);
  operating_diagrams();
  return 0;
}
