// Demo host program. It loads the shared library and uses only its public interface, as a process
// simulator would, on a realistic case: the rectifying section of a C3/C4 splitter with two-pass
// sieve trays, 1.8 m in diameter, and a packed alternative with 25-mm metal rings.
//
//   1. what the catalogue offers for trays;
//   2. the tray layout of the section: column area, default downcomer widths and clearances, weir
//      length, from the library's dimension defaults and chord geometry;
//   3. a per-stage table of the section's traffic with the flow parameter and the capacity
//      parameter C_SB (with its derivative with respect to the flow parameter);
//   4. the tray rating section object: the stage traffic handed over with one value missing, and
//      the input check that comes back as a result record;
//   5. the packing completed from the catalogue, and its correlation list;
//   6. the packed alternative: the section sized at 80 % of the capacity at flooding, then rated
//      at a rounded-up diameter, with a per-stage table of fractional capacity, pressure drop,
//      holdup and HETP, and the engine's result records;
//   7. water properties;
//   8. the tray section sized for 80 % of flood and then rated at the sized diameter and side
//      downcomer width, stage by stage.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "kolm/catalogue.h"
#include "kolm/messages.h"
#include "kolm/packing_sections.h"
#include "kolm/packing_specification.h"
#include "kolm/results.h"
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

void size_and_rate(const Layout& l) {
  heading("8. Two-pass sieve trays sized for 80 % of flood (Fair), then rated at that diameter");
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
    return;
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
  size_and_rate(layout);
  return 0;
}
