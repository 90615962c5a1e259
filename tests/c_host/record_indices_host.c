/* A C99 host of the detailed tray model, the diagrams and the layout services that fills and reads
 * every record through the named indices of the public headers, as the demo does, and checks that
 * the words it reads back are the ones the indices name: a value written into an input word comes
 * back in the output word that copies it, and results that two records give agree.
 *
 * Built as C99 with warnings as errors, linked against the shared library and run by CTest; it
 * prints one line per failed check and ends with the count of checks passed and failed. */
#include <math.h>
#include <stdbool.h>
#include <stdint.h>
#include <stdio.h>

#include "kolm/catalogue.h"
#include "kolm/diagrams.h"
#include "kolm/tod_rating.h"
#include "kolm/tod_sizing.h"
#include "kolm/tray_layout.h"

/* Markers for "not given" in real and integer words. RMISS is also the upper bound in usable(), so
   a result still at the marker fails there. */
#define RMISS 1e35
#define IMISS 99999999
#define STAGES 3

/* Changed in check() alone and read by main() for the closing line and the exit status. */
static int passed, failed;

/* A failure is counted and printed but does not stop the run, so later checks still report. The
   condition is evaluated before the call, which is why conditions that read library pointers begin
   with "ok &&". */
static void check(bool ok, const char* what) {
  if (ok) {
    ++passed;
  } else {
    ++failed;
    printf("failed: %s\n", what);
  }
}

/* The tolerance scales with b, the reference value: for b = 100 it is 1e-10. The 1e-300 term keeps
   it above zero when b is 0. A NaN on either side fails the comparison. */
static bool near(double a, double b) { return fabs(a - b) <= 1e-12 * fabs(b) + 1e-300; }
static bool usable(double x) { return x > 0.0 && x < RMISS; }

/* The demo's first three stages of a C3/C4 splitter's rectifying section. */
static const double kLiquid[STAGES] = {21.4, 21.9, 22.3}, kVapour[STAGES] = {26.9, 27.3, 27.7};
/* Index s - 1 holds stage s. The liquid load rises and its density falls down the arrays, so stage
   3 has the largest liquid flow by mass and by volume; the sizing checks count on that. */
static const double kRhoL[STAGES] = {486.0, 484.5, 483.1}, kRhoV[STAGES] = {36.2, 36.5, 36.8};
static const double kMuL[STAGES] = {0.090e-3, 0.089e-3, 0.088e-3}, kMuV[STAGES] = {0.009e-3, 0.009e-3, 0.0091e-3};
static const double kSigma[STAGES] = {0.0052, 0.0051, 0.0050};

/* Two-pass sieve trays, everything else left to the layout completion. */
static void sieve_tray(int64_t* in, double* real) {
  int k;
  /* Both records are filled with markers first, so a word not set below reaches the library as
     "not given" instead of as an indeterminate value. The fill has to come before the assignments. */
  for (k = 0; k < KOLM_TOD_INT_SIZE; ++k) in[k] = IMISS;
  for (k = 0; k < KOLM_TOD_REAL_SIZE; ++k) real[k] = RMISS;
  in[KOLM_TOD_INT_PASSES] = 2;
  /* An explicit 0 here and in the words below is a given value, unlike IMISS, which leaves the
     word open. */
  in[KOLM_TOD_INT_SKIRT_HEIGHT] = 2;
  in[KOLM_TOD_INT_INLET_AREA_ACTIVE] = 0;
  in[KOLM_TOD_INT_PICKET_FENCE] = 0;
  in[KOLM_TOD_INT_MODIFIED_SIDE_WEIR] = 0;
  in[KOLM_TOD_INT_SIDE_WEIR_SHAPE] = 0;
  in[KOLM_TOD_INT_STATIC_HEAD] = 0;
  in[KOLM_TOD_INT_LAYOUT_MODE] = 0;
  in[KOLM_TOD_INT_DECK_SUB_CODE] = 0;
  in[KOLM_TOD_INT_DECK_RATED] = 0;
  in[KOLM_TOD_INT_BALLAST_METHOD] = 0;
  in[KOLM_TOD_INT_DC_VELOCITY_CORRELATION] = 1;
  /* rating() later passes the addresses of this word and of the two multipliers straight out of
     the record, so they get real values here. */
  real[KOLM_TOD_REAL_HOLE_DIAMETER] = 0.0127;
  real[KOLM_TOD_REAL_WET_MULTIPLIER] = 1.0;
  real[KOLM_TOD_REAL_DRY_MULTIPLIER] = 1.0;
  real[KOLM_TOD_REAL_PICKET_SIDE] = 0.0;
  real[KOLM_TOD_REAL_PICKET_CENTRE] = 0.0;
  real[KOLM_TOD_REAL_PICKET_OFF_CENTRE_INNER] = 0.0;
  real[KOLM_TOD_REAL_PICKET_OFF_CENTRE_OUTER] = 0.0;
}

/* Element of ResultArray that holds quantity k of stage s (from 1), ResultIndex[k] = 1 + k n. */
static int result_at(int k, int s) { return k * STAGES + s - 1; }

/* Shared by the checks: sizing() fills both records and the library completes them in place,
   rating() passes them on, and diagram_and_chart() copies them. The last two therefore depend on
   sizing() having run. */
static int64_t tray_in[KOLM_TOD_INT_SIZE];
static double tray_real[KOLM_TOD_REAL_SIZE];

/* TOD_TRAYSZ sizes the three stages; its records against each other. */
static void sizing(void) {
  /* The entry point takes its scalars by address, so constants need named storage. Stages are
     numbered from 1, hence first = 1 and last = 3. */
  const int64_t section = 7, first = 1, last = STAGES, sieve = KOLM_TRAY_SIEVE, valve_type = 1, material = 1;
  const double spacing = 0.6, design = 0.8, system = 1.0, load = 1.0, weir = 0.05, clearance = 0.038;
  const double deck = 0.0026416, valve_thickness = RMISS, holes = 0.10, divisor = 1.0;
  /* One zeroed array is passed for the many arguments these checks do not look at, so several
     parameters point at the same storage during the call. */
  double ql[STAGES], unused[8] = {0};
  double diameter = 0, dp_sum = 0, weir_length = 0, dc_velocity = 0, m39 = 0, m40 = 0, flow_path = 0, dc_area = 0;
  double active = 0, dp_g = 0, dc_fraction = 0, layout[KOLM_TODSZ_LAYOUT_SIZE], maxima[KOLM_TODSZ_MAXIMA_SIZE];
  /* Each row of z receives one per-stage output. The checks below read rows 0, 11 and 14; the
     other rows just give the library somewhere to write. */
  double values[KOLM_TOD_TRAY_REAL_RESULT_SIZE] = {0}, z[17][STAGES], exchange[KOLM_TODSZ_RESULT_SIZE * STAGES];
  int64_t passes = 0, method = 0, g = 0, codes[KOLM_TOD_TRAY_INT_RESULT_SIZE] = {0};
  int64_t index[KOLM_TODSZ_RESULT_SIZE];
  KOLM_ENGCTL ctl = {0};
  int k, s;
  /* Volume flow from mass flow and density: stage 1 gives 21.4 / 486.0 = 0.0440. */
  for (s = 0; s < STAGES; ++s) ql[s] = kLiquid[s] / kRhoL[s];
  /* Start positions of the quantities, counted from 1: with three stages they are 1, 4, 7 and so
     on. result_at() gives the same places counted from 0, so quantity 2 of stage 3 is element 2 *
     3 + 3 - 1 = 8. */
  for (k = 0; k < KOLM_TODSZ_RESULT_SIZE; ++k) index[k] = 1 + k * STAGES;
  ctl.CALLMODE = 2;
  sieve_tray(tray_in, tray_real);
  values[KOLM_TOD_TRAY_REAL_RESULT_LIQUID_FLOW] = 0.0;
  /* tray_in and tray_real go in partly missing and come back completed. The results are spread
     over the scalar outputs, the rows of z, and the exchange, codes, values, layout and maxima
     records, which is what lets the checks compare one with another. */
  TOD_TRAYSZ(&section, unused, unused, &first, &last, &sieve, &passes, &spacing, &design, &system, unused, unused,
             &load, &weir, &clearance, &deck, &valve_type, &valve_thickness, &material, unused, &holes, &divisor,
             kLiquid, kVapour, ql, unused, kRhoL, kRhoV, kMuL, kMuV, kSigma, unused, unused, &diameter, &method,
             &dp_sum, &weir_length, &dc_velocity, &m39, &m40, &flow_path, &dc_area, &active, unused, &dp_g, &g,
             &dc_fraction, z[0], z[1], z[2], z[3], unused, unused, unused, exchange, unused, unused, unused, &ctl,
             unused, layout, tray_in, tray_real, codes, values, z[4], z[5], z[6], z[7], z[8], z[9], z[10], z[11],
             z[12], z[13], z[14], z[15], z[16], maxima, index);

  /* Stage 3 has 22.3 / 483.1 = 0.0462 against 0.0440 for stage 1, so g must be 3, counted from 1. */
  check(g == STAGES && usable(diameter), "the stage with the most liquid is sized");
  /* sieve_tray() left this word at IMISS, so a 7 here can only have been written during the call. */
  check(tray_in[KOLM_TOD_INT_TAG] == section, "SectionNumber comes back as the tray record's tag");
  /* passes went in as 0 and the record as 2, so agreement shows that the argument was filled from
     the record. */
  check(tray_in[KOLM_TOD_INT_PASSES] == passes && passes == 2, "the pass count of the completed record");
  /* Copied values are compared with ==. near() is kept for values that have been through
     arithmetic, such as the percentage below, 100 * 0.10 = 10. */
  check(tray_real[KOLM_TOD_REAL_DIAMETER] == diameter, "the sized diameter completes real word 1");
  check(tray_real[KOLM_TOD_REAL_TRAY_SPACING] == spacing, "the tray spacing in real word 0");
  check(near(tray_real[KOLM_TOD_REAL_HOLE_AREA_PERCENT], 100.0 * holes), "the hole area fraction as a percent");
  /* Two missing words would also be equal, so usable() is needed to show that a width was really
     found. */
  check(layout[KOLM_TODSZ_LAYOUT_TOP_WIDTH_SIDE] == tray_real[KOLM_TOD_REAL_TOP_WIDTH_SIDE] &&
            layout[KOLM_TODSZ_LAYOUT_TOP_WIDTH_CENTRE] == tray_real[KOLM_TOD_REAL_TOP_WIDTH_CENTRE] &&
            usable(layout[KOLM_TODSZ_LAYOUT_TOP_WIDTH_SIDE]),
        "SizingLayoutRes repeats the completed downcomer widths");
  /* Expects the last stage's flow, 22.3 / 483.1 = 0.0462. The two flow words must match exactly,
     while the quotient is compared within the tolerance. */
  check(near(values[KOLM_TOD_TRAY_REAL_RESULT_LIQUID_FLOW], kLiquid[STAGES - 1] / kRhoL[STAGES - 1]) &&
            values[KOLM_TOD_TRAY_REAL_RESULT_LIQUID_VOLUME] == values[KOLM_TOD_TRAY_REAL_RESULT_LIQUID_FLOW] &&
            values[KOLM_TOD_TRAY_REAL_RESULT_WEIR_HEIGHT_PASS_1] == weir &&
            near(values[KOLM_TOD_TRAY_REAL_RESULT_HOLE_AREA_FRACTION], holes),
        "TrayRealResult holds the last stage's flow, weir height and hole fraction");
  check(codes[KOLM_TOD_TRAY_INT_RESULT_PASSES] == passes && codes[KOLM_TOD_TRAY_INT_RESULT_FLOOD_METHOD] == method,
        "TrayIntResult holds the passes and the flooding method");
  for (s = 1; s <= STAGES; ++s) {
    const double pa = exchange[result_at(KOLM_TODSZ_RESULT_TOTAL_DROP_PA, s)];
    const double head = exchange[result_at(KOLM_TODSZ_RESULT_TOTAL_DROP, s)];
    /* Hydrostatic conversion, g times density times head: on stage 1 a head of 0.1 would give
       9.80665 * 486.0 * 0.1 = 476.6 Pa. usable(pa) comes first so that a missing drop is not
       accepted. */
    check(usable(pa) && near(z[0][s - 1], 9.80665 * kRhoL[s - 1] * head / divisor),
          "StageDPRes is the exchanged head of liquid in Pa");
    check(near(pa, z[0][s - 1]), "the exchanged drop in Pa equals StageDPRes (H = 1)");
  }
  /* A section maximum cannot be below the value of any one stage; the last stage is the one
     compared here. */
  check(maxima[KOLM_TODSZ_MAXIMA_DC_TOP_VELOCITY] >= z[11][STAGES - 1] &&
            maxima[KOLM_TODSZ_MAXIMA_WEIR_LOAD] >= z[14][STAGES - 1],
        "SectionMaximaRes bounds the per-stage velocities and weir loads");
}

/* TOD_TRAYRT rates the same stages with the completed record. */
static void rating(void) {
  /* The section, stages, hole fraction and deck repeat the values used in sizing(), so the
     completed record and the separate arguments describe the same trays. */
  const int64_t section = 7, columns = 40, first = 1, last = STAGES, sieve = KOLM_TRAY_SIEVE, one = 1, passes = 2;
  const double deck = 0.0026416, valve_thickness = RMISS, holes = 0.10, system = 1.0, load = 1.0, divisor = 1.0;
  const double aux = 1.0, skirt = 0.025;
  double weirs[4], clearances[3], tops[3], bottoms[3], straight[3], unused[8] = {0};
  /* Both input and output: it starts from the completed record, goes in by address, and is
     compared with the record again after the call. */
  double off_centre = tray_real[KOLM_TOD_REAL_OFF_CENTRE_POSITION];
  double flood = 0, rdp = 0, backup = 0, backup_fraction = 0, velocity = 0, design_ratio = 0, load_max = 0;
  double summary[KOLM_TODRT_SUMMARY_SIZE], values[KOLM_TOD_TRAY_REAL_RESULT_SIZE] = {0};
  /* One row for each per-stage output. Rows 0, 2, 3, 5 and 34 are read below. */
  double r[36][STAGES], exchange[KOLM_TODRT_RESULT_SIZE * STAGES];
  int64_t method = 0, at_flood = 0, at_backup = 0, at_velocity = 0, at_load = 0;
  int64_t codes[KOLM_TOD_TRAY_INT_RESULT_SIZE], index[KOLM_TODRT_RESULT_SIZE];
  KOLM_ENGCTL ctl = {0};
  double largest = 0.0;
  int k, s;
  /* Relies on the header placing the four weir heights in consecutive words from PASS_1 on. */
  for (k = 0; k < 4; ++k) weirs[k] = tray_real[KOLM_TOD_REAL_WEIR_HEIGHT_PASS_1 + k];
  /* The same layout rule for the downcomers: the SIDE word is followed by the words of the other
     two positions, so k = 0 to 2 walks through them. */
  for (k = 0; k < 3; ++k) {
    clearances[k] = tray_real[KOLM_TOD_REAL_CLEARANCE_SIDE + k];
    tops[k] = tray_real[KOLM_TOD_REAL_TOP_WIDTH_SIDE + k];
    bottoms[k] = tray_real[KOLM_TOD_REAL_BOTTOM_WIDTH_SIDE + k];
    straight[k] = tray_real[KOLM_TOD_REAL_STRAIGHT_HEIGHT_SIDE + k];
  }
  for (k = 0; k < KOLM_TODRT_RESULT_SIZE; ++k) index[k] = 1 + k * STAGES;
  ctl.CALLMODE = 2;
  /* Needs the record as sizing() left it: the diameter and other dimensions are passed as
     addresses inside tray_real, and the whole record is passed too. &one serves several unrelated
     arguments, so changing that constant changes them together. */
  TOD_TRAYRT(&section, &columns, unused, &first, &last, &sieve, &passes, &tray_real[KOLM_TOD_REAL_DIAMETER],
             &tray_real[KOLM_TOD_REAL_TRAY_SPACING], weirs, clearances, tops, bottoms, straight, unused, &deck, &one,
             &valve_thickness, &one, &tray_real[KOLM_TOD_REAL_VALVE_DENSITY], unused,
             &tray_real[KOLM_TOD_REAL_VALVE_LEG_HEIGHT], &holes, &tray_real[KOLM_TOD_REAL_HOLE_DIAMETER],
             &tray_real[KOLM_TOD_REAL_CAP_DIAMETER], unused, unused, unused, &skirt, &load, &system, &divisor,
             kLiquid, kVapour, unused, unused, kRhoL, kRhoV, kMuL, kMuV, kSigma, unused, unused, &method,
             &off_centre, &at_flood, &at_backup, &at_velocity, &flood, &rdp, &backup, &backup_fraction, &velocity,
             &design_ratio, r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8], r[9], r[10], r[11], r[12], r[13],
             r[14], r[15], r[16], r[17], r[18], r[19], r[20], r[21], r[22], r[23], r[24], r[25], r[26], &load_max,
             &at_load, &ctl, unused, unused, unused, exchange, unused, unused, unused, r[27], r[28], unused, &aux,
             &tray_real[KOLM_TOD_REAL_WET_MULTIPLIER], unused, r[29], r[30], r[31], summary, tray_in, tray_real,
             codes, values, r[32], r[33], r[34], r[35], index, &one, &tray_real[KOLM_TOD_REAL_DRY_MULTIPLIER]);

  for (s = 1; s <= STAGES; ++s) {
    const double percent = exchange[result_at(KOLM_TODRT_RESULT_FLOOD_PERCENT, s)];
    const double backup_percent = exchange[result_at(KOLM_TODRT_RESULT_BACKUP_PERCENT, s)];
    /* The same flood result in two scales: 85 in the exchange array must be 0.85 in row 0. */
    check(usable(percent) && near(r[0][s - 1], percent / 100.0), "FloodingFactorRes is the exchanged percent / 100");
    /* The fraction passes through a division and is compared with near(); the height is a plain
       copy and must be equal to the last bit. */
    check(near(r[3][s - 1], backup_percent / 100.0) && r[2][s - 1] == exchange[result_at(KOLM_TODRT_RESULT_BACKUP, s)],
          "the backup fraction and height are the exchanged words");
    /* The test for > 0 keeps two zero words from passing as agreement. */
    check(r[5][s - 1] > 0.0 &&
              near(r[5][s - 1], exchange[result_at(KOLM_TODRT_RESULT_DC_VELOCITY_PERCENT_SIDE, s)] / 100.0),
          "DCVelDesignVelRatioRes is the exchanged side velocity percent / 100");
    /* Running maximum of row 34 in percent, starting from 0. The summary holds it as a fraction,
       so a largest value of 60 must appear there as 0.60. */
    if (r[34][s - 1] > largest) largest = r[34][s - 1];
  }
  check(usable(summary[KOLM_TODRT_SUMMARY_SYSTEM_LIMIT_FRACTION]) &&
            near(summary[KOLM_TODRT_SUMMARY_SYSTEM_LIMIT_FRACTION], largest / 100.0),
        "SectionSummaryRes holds the largest SystemLimitRes as a fraction");
  check(summary[KOLM_TODRT_SUMMARY_DC_VELOCITY_PERCENT] > 0.0, "with ResultSwitch on, the velocity percent is given");
  check(off_centre == tray_real[KOLM_TOD_REAL_OFF_CENTRE_POSITION], "output word 58 returns the off-centre position");
}

/* A tray operating diagram and a packed-segment chart through their masters. */
static void diagram_and_chart(void) {
  /* The masters take int records, while the routines above take int64_t, hence the separate
     copies. */
  int in[KOLM_TOD_INT_SIZE], chart_in[KOLM_CHART_IN_INT_SIZE], k;
  double real[KOLM_TOD_REAL_SIZE], chart_real[KOLM_CHART_IN_REAL_SIZE];
  /* The library fills in these pointers. They are read before the master is destroyed and are not
     freed here. Starting at null, they must not be followed when the query fails. */
  double *c[22], *point = 0, *record = 0, *dp = 0, *liquid = 0, *matrix = 0, *limit_l = 0, *limit_v = 0;
  double *chart_record = 0;
  int64_t *codes = 0, *flags = 0, n = 0, *status = 0, *chart_flags = 0, m = 0, nl = 0, limit = 0;
  CTODMasterObj* trays = KOLM_CreateTODMasterObj();
  CPRMasterObj* segments = KOLM_CreatePRMasterObj();
  int tray, segment;
  bool ok;

  /* Narrows each word from 64 bits. The marker 99999999 fits a 32-bit int, so missing words stay
     recognisable. */
  for (k = 0; k < KOLM_TOD_INT_SIZE; ++k) in[k] = (int)tray_in[k];
  for (k = 0; k < KOLM_TOD_REAL_SIZE; ++k) real[k] = tray_real[k];
  in[KOLM_TOD_INT_DIAGRAM_SWITCH] = 1;
  in[KOLM_TOD_INT_LIQUID_LOAD_UNITS] = 1;
  in[KOLM_TOD_INT_VAPOUR_LOAD_UNITS] = 1;
  in[KOLM_TOD_INT_FLOOD_METHOD] = KOLM_FLOOD_FAIR;
  /* A diagram belongs to one operating point, here the loads and properties of stage 1. They go
     into the local copy, and the shared record stays as sizing() left it. */
  real[KOLM_TOD_REAL_LIQUID_MASS] = kLiquid[0];
  real[KOLM_TOD_REAL_VAPOUR_MASS] = kVapour[0];
  real[KOLM_TOD_REAL_LIQUID_DENSITY] = kRhoL[0];
  real[KOLM_TOD_REAL_VAPOUR_DENSITY] = kRhoV[0];
  real[KOLM_TOD_REAL_LIQUID_VISCOSITY] = kMuL[0];
  real[KOLM_TOD_REAL_SURFACE_TENSION] = kSigma[0];
  real[KOLM_TOD_REAL_LOAD_FACTOR] = 1.0;
  /* The returned number identifies the tray within this master and is used in both the update and
     the query. */
  tray = KOLM_CreateTrayFromTODMasterObj(trays);
  KOLM_UpdateTrayForTODMasterObj(trays, 0, tray, in, real);
  ok = KOLM_GetTrayInfoForTODMasterObj(trays, tray, &c[0], &c[1], &c[2], &c[3], &c[4], &c[5], &c[6], &c[7], &c[8],
                                       &c[9], &c[10], &c[11], &c[12], &c[13], &c[14], &c[15], &c[16], &c[17], &c[18],
                                       &c[19], &c[20], &c[21], &codes, &point, &n, &record, &flags);
  /* The upper bound keeps a count equal to KOLM_TOD_NO_DIAGRAM from being taken for a number of
     points. */
  check(ok && n >= 1 && n < KOLM_TOD_NO_DIAGRAM, "the diagram has points");
  /* Diameter, density, allowed flood and the first point's two loads are copies of the input, so
     exact equality is right. */
  check(ok && record[KOLM_TOD_OUT_DIAMETER] == real[KOLM_TOD_REAL_DIAMETER] &&
            record[KOLM_TOD_OUT_LIQUID_DENSITY] == kRhoL[0] &&
            record[KOLM_TOD_OUT_ALLOWED_FLOOD] == real[KOLM_TOD_REAL_ALLOWED_FLOOD] &&
            point[0] == kLiquid[0] && point[1] == kVapour[0],
        "the result record repeats the inputs it names");
  /* Treats the limit codes as one unbroken range from ENTRAINMENT to DROP; a code added outside
     that range would fail here. */
  check(ok && codes[0] >= KOLM_TOD_LIMIT_ENTRAINMENT && codes[0] <= KOLM_TOD_LIMIT_DROP,
        "the first point's governing limit is a limit code");
  /* Compares two truth values, so the check works both ways: at 75 % the flag must not be 1, at 85
     % it must be. The threshold is 80.01, so 80.005 does not raise it. */
  check(ok && (flags[KOLM_TOD_CHECK_FLOOD_ABOVE_80] == 1) == (record[KOLM_TOD_OUT_FLOOD_PERCENT] > 80.01),
        "design check 3 fires exactly above 80 % of flood");
  /* Comes after the last read of the diagram's records, whose pointers are not used again. */
  KOLM_DestroyTODMasterObj(trays);

  for (k = 0; k < KOLM_CHART_IN_INT_SIZE; ++k) chart_in[k] = IMISS;
  for (k = 0; k < KOLM_CHART_IN_REAL_SIZE; ++k) chart_real[k] = RMISS;
  /* Differs from section 7 of the tray checks, so a 5 in the status record has to come from this
     input. */
  chart_in[KOLM_CHART_IN_INT_SECTION] = 5;
  chart_in[KOLM_CHART_IN_INT_FIRST_STAGE] = 1;
  chart_in[KOLM_CHART_IN_INT_LAST_STAGE] = STAGES;
  chart_in[KOLM_CHART_IN_INT_SEGMENT] = 0;
  chart_in[KOLM_CHART_IN_INT_STATIC_HEAD] = 0;
  chart_in[KOLM_CHART_IN_INT_PACK_TYPE] = 15;
  chart_in[KOLM_CHART_IN_INT_SIZE_CODE] = 1114;
  chart_in[KOLM_CHART_IN_INT_MATERIAL] = 2;
  chart_in[KOLM_CHART_IN_INT_VENDOR] = 9;
  chart_in[KOLM_CHART_IN_INT_EVEN_GRID] = 1;
  chart_in[KOLM_CHART_IN_INT_REVISION] = 0;
  chart_real[KOLM_CHART_IN_REAL_DIAMETER] = 2.7;
  chart_real[KOLM_CHART_IN_REAL_HETP] = 0.5;
  chart_real[KOLM_CHART_IN_REAL_LOAD_FACTOR] = 1.0;
  chart_real[KOLM_CHART_IN_REAL_PRESSURE] = 17.6e5;
  chart_real[KOLM_CHART_IN_REAL_LIQUID_MASS] = kLiquid[0];
  chart_real[KOLM_CHART_IN_REAL_VAPOUR_MASS] = kVapour[0];
  chart_real[KOLM_CHART_IN_REAL_LIQUID_DENSITY] = kRhoL[0];
  chart_real[KOLM_CHART_IN_REAL_VAPOUR_DENSITY] = kRhoV[0];
  chart_real[KOLM_CHART_IN_REAL_LIQUID_VISCOSITY] = kMuL[0];
  chart_real[KOLM_CHART_IN_REAL_VAPOUR_VISCOSITY] = kMuV[0];
  chart_real[KOLM_CHART_IN_REAL_SURFACE_TENSION] = kSigma[0];
  segment = KOLM_CreateTrayFromPRMasterObj(segments);
  /* The last six arguments form two grids. The checks below see the first number of each come back
     as its first point, 100.0 and 5.0, and the third as its size, 3 and 4. */
  KOLM_UpdateTrayForPRMasterObj(segments, 0, segment, chart_in, chart_real, 100.0, 800.0, 3, 5.0, 40.0, 4);
  ok = KOLM_GetTrayInfoForPRMasterObj(segments, segment, &status, &chart_record, &m, &dp, &nl, &liquid, &matrix,
                                      &limit, &limit_l, &limit_v, &chart_flags);
  check(ok && status[KOLM_CHART_STATUS_STATUS] == 0 && status[KOLM_CHART_STATUS_SECTION] == 5,
        "the chart ran and its status record names the section");
  /* The chart's height is the HETP given above, 0.5, so the drop per height times 0.5 must give
     the total drop. */
  check(ok && chart_record[KOLM_CHART_RESULT_DIAMETER] == 2.7 && chart_record[KOLM_CHART_RESULT_HEIGHT] == 0.5 &&
            chart_record[KOLM_CHART_RESULT_LIQUID_MASS] == kLiquid[0] &&
            near(chart_record[KOLM_CHART_RESULT_DROP_PER_HEIGHT] * 0.5, chart_record[KOLM_CHART_RESULT_DROP]),
        "the chart's result record: diameter, height, load and drops");
  check(ok && m == 3 && nl == 4 && limit == KOLM_CHART_LIMIT_LINE_SIZE && dp[0] == 100.0 && liquid[0] == 5.0,
        "the chart's grids and limit line");
  KOLM_DestroyPRMasterObj(segments);
}

/* The default layout with every layout value missing: the defaults come back where the output
 * records name them. */
static void default_layout(void) {
  int64_t in_int[KOLM_TODDEFIN_I_SIZE], out_int[KOLM_TODDEFOUT_I_SIZE], mode = 1;
  double in_real[KOLM_TODDEFIN_R_SIZE], out_real[KOLM_TODDEFOUT_R_SIZE];
  KOLM_ENGCTL ctl = {0};
  int k;
  /* With both input records missing, the three words set below are the only layout values the
     library is given; the rest of the output is its own choice. */
  for (k = 0; k < KOLM_TODDEFIN_I_SIZE; ++k) in_int[k] = IMISS;
  for (k = 0; k < KOLM_TODDEFIN_R_SIZE; ++k) in_real[k] = RMISS;
  in_int[KOLM_TODDEFIN_I_TRAY_TYPE] = KOLM_TRAY_SIEVE;
  in_int[KOLM_TODDEFIN_I_NUMBER_OF_PASSES] = 2;
  in_real[KOLM_TODDEFIN_R_WEIR_HEIGHT] = 0.05;
  /* The loads and densities are single values passed by address, here those of stage 1. */
  QVKOLM_TOD_DEFAULT(&mode, &kLiquid[0], &kVapour[0], &kRhoL[0], &kRhoV[0], in_int, in_real, out_int, out_real, &ctl);
  check(out_int[KOLM_TODDEFOUT_I_TRAY_TYPE] == KOLM_TRAY_SIEVE && out_int[KOLM_TODDEFOUT_I_NUMBER_OF_PASSES] == 2,
        "the default layout keeps the tray type and passes");
  /* The weir height 0.05 was given and is kept. Spacing and hole diameter were missing: 0.6096 is
     24 inches in metres and 0.0127 is half an inch. The comparison is exact, so a default worked
     out another way could fail in its last bit. */
  check(out_real[KOLM_TODDEFOUT_R_TRAY_SPACING] == 0.6096 && out_real[KOLM_TODDEFOUT_R_WEIR_HEIGHT] == 0.05 &&
            out_real[KOLM_TODDEFOUT_R_HOLE_DIAMETER] == 0.0127 && out_real[KOLM_TODDEFOUT_R_FLOOD_PERCENT] == 80.0,
        "the default layout's defaults in their output words");
  /* The sized dimensions have no expected numbers here, only the requirement that they are
     positive and below the missing marker. */
  check(usable(out_real[KOLM_TODDEFOUT_R_DIAMETER]) && usable(out_real[KOLM_TODDEFOUT_R_SIDE_DOWNCOMER_WIDTH]) &&
            usable(out_real[KOLM_TODDEFOUT_R_CENTER_DOWNCOMER_WIDTH]),
        "the default layout sizes the diameter and both downcomers");
}

/* sizing() has to run first because the next two functions use the tray record it completes.
   default_layout() has its own records and could run anywhere. */
int main(void) {
  sizing();
  rating();
  diagram_and_chart();
  default_layout();
  printf("%d passed, %d failed\n", passed, failed);
  /* A nonzero exit status is what tells CTest that a check failed. */
  return failed == 0 ? 0 : 1;
}
