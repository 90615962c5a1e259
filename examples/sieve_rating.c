/* A C99 host that rates a section of sieve trays through the tray section rating entry
 * QVKOLM_TRAYRT, as a process simulator calls it: every argument by reference, in the order
 * kolm/engine_entries.h declares them (the names below are the header's, in lower case), per-stage
 * arrays with one element per column stage. The section is the top of the rectifying section of a
 * C3/C4 splitter: five stages of one-pass sieve trays, 2.8 m in diameter, rated for flooding by
 * Fair's method. What the host does not give is the missing marker (1e35 for a real, 99999999 for
 * an integer): the tray layout is completed from the library's defaults and comes back in place.
 *
 * The history lines of the rating go to the history unit of a diagnostic object the host creates
 * (call mode 2); an installed history output prints them. The program prints the completed layout,
 * a table of the stages and the section results; then it rates the section once more with one
 * stage's surface tension missing, which leaves missing what is formed from it (that stage's flood,
 * drop and backup, the section drop and the maxima that stage then governs) with a history line.
 *
 * The release build makes it as build/release/kolm_sieve_rating. Against an installed library
 * (`cmake --install build/release --prefix /opt/kolm`):
 *   cc -std=c99 -I/opt/kolm/include sieve_rating.c -L/opt/kolm/lib -Wl,-rpath,/opt/kolm/lib -lkolm -lm */
#include <math.h>
#include <stdint.h>
#include <stdio.h>

#include "kolm/catalogue.h"
#include "kolm/engctl.h"
#include "kolm/engine_entries.h"
#include "kolm/messages.h"
#include "kolm/platform.h"

enum { STAGES = 5, CELLS = 4 }; /* column stages; cells of a per-pass or per-downcomer array */

static const double RMISS = 1e35;       /* a real not given */
static const int64_t IMISS = 99999999;  /* an integer not given */

/* Receives each history line: its unit and 80 characters, not NUL-terminated. */
static void print_history_line(int32_t unit, const char* line, void* context) {
  int length = KOLM_HISTORY_LINE_LENGTH;
  (void)context;
  while (length > 0 && line[length - 1] == ' ') --length;
  printf("history unit %d:%.*s\n", (int)unit, length, line);
}

/* Prints a result right-aligned in the given width, or "missing" where it is 1e35 or more. */
static void print_value(double value, int width, int decimals) {
  if (value >= RMISS) {
    printf("%*s", width, "missing");
  } else {
    printf("%*.*f", width, decimals, value);
  }
}

/* Prints a quantity with its unit, or "missing" alone where it is 1e35 or more. */
static void print_quantity(double value, int decimals, const char* unit) {
  print_value(value, 1, decimals);
  if (value < RMISS) printf(" %s", unit);
}

static void fill_real(double* cells, int n, double value) {
  int i;
  for (i = 0; i < n; ++i) cells[i] = value;
}

static void fill_int(int64_t* cells, int n, int64_t value) {
  int i;
  for (i = 0; i < n; ++i) cells[i] = value;
}

int main(void) {
  /* The host's converged column profile, top to bottom: one value per column stage. */
  const double wl[STAGES] = {21.4, 21.8, 22.2, 22.6, 23.0};            /* liquid flow [kg/s] */
  const double wv[STAGES] = {26.9, 27.2, 27.5, 27.8, 28.1};            /* vapour flow [kg/s] */
  const double rhol[STAGES] = {486.0, 484.8, 483.6, 482.4, 481.2};     /* liquid density [kg/m3] */
  const double rhov[STAGES] = {36.2, 36.5, 36.8, 37.1, 37.4};          /* vapour density [kg/m3] */
  const double visl[STAGES] = {0.090e-3, 0.089e-3, 0.088e-3, 0.087e-3, 0.086e-3}; /* [Pa s] */
  const double visv[STAGES] = {0.009e-3, 0.009e-3, 0.009e-3, 0.009e-3, 0.009e-3}; /* [Pa s] */
  double sigma[STAGES] = {0.0052, 0.0051, 0.0050, 0.0049, 0.0048};       /* surface tension [N/m] */
  const double pres[STAGES] = {17.60e5, 17.62e5, 17.64e5, 17.66e5, 17.68e5}; /* pressure [Pa] */
  const double wml[STAGES] = {48.3, 48.3, 48.3, 48.3, 48.3};           /* liquid mol. weight */
  const double wmv[STAGES] = {46.1, 46.1, 46.1, 46.1, 46.1};           /* vapour mol. weight */
  double qliq[STAGES], qvap[STAGES]; /* volumetric flows [m3/s] */
  double flowpar[STAGES];            /* flow parameter (L/V) sqrt(rhoV/rhoL) */
  double qrv[STAGES];                /* vapour load Qv sqrt(rhoV/(rhoL - rhoV)) [m3/s] */

  /* The section and its trays. */
  const int64_t nsect = 1;                 /* section number, quoted in history lines */
  const int64_t nstg = STAGES;             /* stages in the column: the length of per-stage arrays */
  const int64_t nstgsec = STAGES;          /* stages in the section */
  const int64_t istart = 1, iend = STAGES; /* first and last column stage of the section */
  const int64_t itray = KOLM_TRAY_SIEVE;   /* tray type */
  const int64_t npass = 1;                 /* liquid passes per tray */
  const double diam = 2.8;                 /* column diameter [m] */
  const double tspace = 0.6;               /* tray spacing [m] */
  double hweir[CELLS], dcclr[CELLS], dctopw[CELLS]; /* weir heights, clearances, top widths [m] */
  double dcbotw[CELLS], dcstrh[CELLS];              /* bottom widths, straight heights [m] */
  int64_t iedge[CELLS];                             /* downcomer edge types */
  const double deckt = 0.0026416;          /* deck thickness [m] */
  const double holear = 0.1;               /* hole area / active area */
  const double holed = 0.0127;             /* hole diameter [m] */
  /* Valve and cap hardware, which a sieve tray does not have. */
  const int64_t ivtype = IMISS, ivmat = IMISS;
  const double valvet = RMISS, vdens = RMISS, vlift = RMISS, capsp = RMISS, skirt = RMISS;
  double capd = RMISS;
  int64_t nvalv[CELLS], ncaps[CELLS], nrows[CELLS];
  /* Factors of the rating. */
  const double ovdes = 1.0;                /* over-design factor on the stage flows */
  const double foam = 1.0;                 /* system (foaming) factor */
  const double effov = 1.0;                /* overall section efficiency */
  const int64_t iflmeth = KOLM_FLOOD_FAIR; /* flooding method */
  double ofcwall = RMISS;                  /* off-centre downcomer position (3 and 4 passes) [m] */
  const double floodlim = 0.8;             /* jet-flooding limit, a fraction */
  const double fadcbk = 1.0;               /* fraction of downcomer backup */
  const double aermul = 1.0;               /* multiplier of the aeration factor */
  /* No user routine: its work arrays are empty. */
  int64_t iusr[1] = {0};
  double rusr[1] = {0.0};
  const int64_t niusr = 0, nrusr = 0;
  KOLM_ENGCTL engctl = {0};                /* engine control record */

  /* Section results. */
  int64_t iflmxst = 0, ibtsmxst = 0, ivelmxst = 0, iwlmxst = 0; /* stages of the maxima */
  double floodmx = 0, dpsec = 0, btsbkmx = 0, btsmx = 0, dcvelmx = 0, dcvrmx = 0, wlmax = 0;
  double trxres[2];
  /* Per-stage results of passes A to D (one pass: only A is written). */
  double flooda[STAGES], dpa[STAGES], dcbacka[STAGES], btsa[STAGES], dcvela[STAGES], dcvra[STAGES];
  double floodb[STAGES], dpb[STAGES], dcbackb[STAGES], btsb[STAGES], dcvelb[STAGES], dcvrb[STAGES];
  double floodc[STAGES], dpc[STAGES], dcbackc[STAGES], btsc[STAGES], dcvelc[STAGES], dcvrc[STAGES];
  double floodd[STAGES], dpd[STAGES], dcbackd[STAGES], btsd[STAGES], dcveld[STAGES], dcvrd[STAGES];
  /* Per-stage results of the tray. */
  double dpavg[STAGES], dpdry[STAGES], hliq[STAGES], vflrat[STAGES], lflrat[STAGES];
  double voltray[STAGES], voldc[STAGES], hfroth[STAGES];

  int64_t unit = 8, level = 4, diagobj = 0, ierr = 0;
  int run, s;

  for (s = 0; s < STAGES; ++s) {
    qliq[s] = wl[s] / rhol[s];
    qvap[s] = wv[s] / rhov[s];
    flowpar[s] = wl[s] / wv[s] * sqrt(rhov[s] / rhol[s]);
    qrv[s] = qvap[s] * sqrt(rhov[s] / (rhol[s] - rhov[s]));
  }
  /* The downcomer and weir layout is left to the library, which writes it back. */
  fill_real(hweir, CELLS, RMISS);
  fill_real(dcclr, CELLS, RMISS);
  fill_real(dctopw, CELLS, RMISS);
  fill_real(dcbotw, CELLS, RMISS);
  fill_real(dcstrh, CELLS, RMISS);
  fill_int(iedge, CELLS, IMISS);
  fill_int(nvalv, CELLS, IMISS);
  fill_int(ncaps, CELLS, IMISS);
  fill_int(nrows, CELLS, IMISS);

  /* History lines: an output of the host, and a diagnostic object whose unit they go to. */
  KOLM_SetHistoryOutput(print_history_line, NULL);
  CREATE_DIAGOBJECT_F(&unit, &level, &diagobj, &ierr);
  if (ierr != 0) {
    fprintf(stderr, "no diagnostic object\n");
    return 1;
  }
  engctl.CALLMODE = 2;       /* the host supplies the diagnostic object (no results list) */
  engctl.DIAGOBJ = diagobj;
  engctl.DIAGLVL = level;    /* the level of the engine's traces */
  engctl.TRUSRIOFF = 1;      /* first positions in the (empty) user work arrays */
  engctl.TRUSRROFF = 1;

  /* The profile as given, then once more as a host whose property package gave no surface tension
   * at stage 3: what that stage forms from it is missing (its dry drop is not), and a history line
   * names it. */
  for (run = 1; run <= 2; ++run) {
    if (run == 2) {
      sigma[2] = RMISS;
      printf("\nstage 3 without a surface tension:\n");
    }
    QVKOLM_TRAYRT(&nsect, &nstg, &nstgsec, &istart, &iend,                         /*  1 to  5 */
                  &itray, &npass, &diam, &tspace,                                  /*  6 to  9 */
                  hweir, dcclr, dctopw, dcbotw, dcstrh, iedge,                     /* 10 to 15 */
                  &deckt, &ivtype, &valvet, &ivmat, &vdens, nvalv, &vlift,         /* 16 to 22 */
                  &holear, &holed, &capd, ncaps, nrows, &capsp, &skirt,            /* 23 to 29 */
                  &ovdes, &foam, &effov,                                           /* 30 to 32 */
                  wl, wv, qliq, qvap, rhol, rhov, visl, visv, sigma, flowpar, qrv, /* 33 to 43 */
                  &iflmeth, &ofcwall,                                              /* 44, 45 */
                  &iflmxst, &ibtsmxst, &ivelmxst,                                  /* 46 to 48 */
                  &floodmx, &dpsec, &btsbkmx, &btsmx, &dcvelmx, &dcvrmx,           /* 49 to 54 */
                  flooda, dpa, dcbacka, btsa, dcvela, dcvra,                       /* 55 to 60 */
                  floodb, dpb, dcbackb, btsb, dcvelb, dcvrb,                       /* 61 to 66 */
                  floodc, dpc, dcbackc, btsc, dcvelc, dcvrc,                       /* 67 to 72 */
                  floodd, dpd, dcbackd, btsd, dcveld, dcvrd,                       /* 73 to 78 */
                  dpavg, dpdry, hliq, &wlmax, &iwlmxst,                            /* 79 to 83 */
                  &engctl, pres, iusr, &niusr, rusr, &nrusr, wml, wmv,             /* 84 to 91 */
                  vflrat, lflrat, &floodlim, &fadcbk, &aermul,                     /* 92 to 96 */
                  NULL, voltray, voldc, hfroth, trxres);                           /* 97 to 101 */

    if (run == 1) {
      /* The layout the rating completed: a word it could not complete (a refused diameter leaves
       * the top width without a value) is 1e35, as a result is. */
      printf("completed layout: weir height ");
      print_quantity(hweir[0], 4, "m");
      printf(", clearance ");
      print_quantity(dcclr[0], 4, "m");
      printf(", downcomer top width ");
      print_quantity(dctopw[0], 4, "m");
      printf("\n");
    }
    printf("stage    flood  drop [Pa]  dry drop [Pa]  backup [m]  backup/spacing\n");
    for (s = 0; s < STAGES; ++s) {
      /* A result the rating cannot give is 1e35; a history line names the stage and why. */
      printf("%5d", s + 1);
      print_value(flooda[s], 9, 3);
      print_value(dpa[s], 11, 1);
      print_value(dpdry[s], 15, 1);
      print_value(dcbacka[s], 12, 4);
      print_value(btsa[s], 16, 3);
      printf("\n");
    }
    /* A stage of a maximum is a column stage here (one pass); 99999999 where no stage gave one. */
    printf("section pressure drop ");
    print_quantity(dpsec, 1, "Pa");
    printf("\nlargest flood ");
    print_value(floodmx, 1, 3);
    printf(" at stage %lld\nlargest backup/spacing ", (long long)iflmxst);
    print_value(btsmx, 1, 3);
    printf(" at stage %lld\nlargest weir load ", (long long)ibtsmxst);
    print_quantity(wlmax, 5, "m3/(s m)");
    printf(" at stage %lld\n", (long long)iwlmxst);
  }

  DELETE_DIAGOBJECT_F(&diagobj, &ierr);
  KOLM_SetHistoryOutput(NULL, NULL);
  return 0;
}
