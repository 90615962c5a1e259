// Records and workers of the detailed tray model's layout completion: the default layout
// (TODDEFLT), the downcomer balance (TODDCBAL), the layout geometry (TODGEOM), valve and cap
// counts (TODVLVCAP), swept-back and picket-fence weirs (TODSWBPF) and the conversion between
// weir lengths and downcomer widths (TODWLDCW).
//
// Every record is a run of 8-byte cells addressed by position from 0; the fields below are those
// cells in position order (the exported services copy the host's arrays in and out). An integer
// cell is missing at IMISS (99999999) or above, a real cell at RMISS (1e35) or above. Lengths m,
// areas m2, flows kg/s, densities kg/m3, surface tension N/m, weir loads m3/s per m of weir.
//
// The real records are templates over the real type R (double, or numeric::Dual in the
// derivative twins of TODDEFLT and TODSWBPF); a cell typed double carries no derivative in the
// twin. for_each_cell(record, f) calls f on every cell in position order (f takes R& and
// double&, or std::int64_t& for the integer records): the way to fill a record from a
// positional array, or to copy one out.
#pragma once

#include <cstdint>
#include <type_traits>

#include "channel/engctl.h"
#include "numeric/real.h"
#include "trays/valve_shared.h"

namespace kolm::detailed_tray {

// One record from its field list: X(type, name) per cell, in position order.
#define KOLM_LAYOUT_FIELD(type, name) type name;
#define KOLM_LAYOUT_VISIT(type, name) f(r.name);
#define KOLM_LAYOUT_RECORD(Record, FIELDS, cells)                                      \
  struct Record {                                                                    \
    FIELDS(KOLM_LAYOUT_FIELD)                                                        \
  };                                                                                 \
  template <class Fn>                                                                \
  void for_each_cell(Record& r, Fn&& f) {                                            \
    FIELDS(KOLM_LAYOUT_VISIT)                                                        \
  }                                                                                  \
  template <class Fn>                                                                \
  void for_each_cell(const Record& r, Fn&& f) {                                      \
    FIELDS(KOLM_LAYOUT_VISIT)                                                        \
  }                                                                                  \
  static_assert(sizeof(Record) == 8 * (cells) && std::is_trivially_copyable_v<Record>, \
                #Record " is " #cells " cells of 8 bytes");
#define KOLM_LAYOUT_REAL_RECORD(Record, FIELDS, cells)                                 \
  template <class R = double>                                                        \
  struct Record {                                                                    \
    FIELDS(KOLM_LAYOUT_FIELD)                                                        \
  };                                                                                 \
  template <class R, class Fn>                                                       \
  void for_each_cell(Record<R>& r, Fn&& f) {                                         \
    FIELDS(KOLM_LAYOUT_VISIT)                                                        \
  }                                                                                  \
  template <class R, class Fn>                                                       \
  void for_each_cell(const Record<R>& r, Fn&& f) {                                   \
    FIELDS(KOLM_LAYOUT_VISIT)                                                        \
  }                                                                                  \
  static_assert(sizeof(Record<double>) == 8 * (cells) && std::is_trivially_copyable_v<Record<double>>, \
                #Record " is " #cells " cells of 8 bytes");

// ---- default layout -----------------------------------------------------------------------

// Integer input of the default layout (19 cells).
#define KOLM_TODDEFIN_I(X)                                                                          \
  X(std::int64_t, TrayType)                /* 0 1 caps, 2 sieve, 3 Ballast, 4 Flexitray, 5 float valve */ \
  X(std::int64_t, NumberOfPasses)          /* 1 passes 1 to 4; missing: sized */                   \
  X(std::int64_t, FloodingMethod)          /* 2 flooding method; missing 8; tray type 4 always 7 */ \
  X(std::int64_t, DowncomerVelocityMethod) /* 3 1 caps/sieve/Ballast, 2 Koch, 3 Nutter */          \
  X(std::int64_t, TrayWord4)               /* 4 code carried through (tray record integer word 4) */ \
  X(std::int64_t, BallastValveType)        /* 5 missing 1 */                                        \
  X(std::int64_t, FlexitrayValveType)      /* 6 missing 13 */                                       \
  X(std::int64_t, FloatValveType)          /* 7 missing 11 */                                       \
  X(std::int64_t, BubbleCapSizeCode)       /* 8 1 to 3; missing 1 */                                \
  X(std::int64_t, SkirtHeightCode)         /* 9 1 to 3; missing 2 */                                \
  X(std::int64_t, NumberOfValves)          /* 10 */                                                 \
  X(std::int64_t, NumberOfCaps)            /* 11 */                                                 \
  X(std::int64_t, ValveThicknessCode)      /* 12 1 to 6; otherwise 4 */                             \
  X(std::int64_t, ValveMaterialCode)       /* 13 missing 1 */                                       \
  X(std::int64_t, TrayWord17)              /* 14 code carried through (tray record integer word 17) */ \
  X(std::int64_t, CountMode)               /* 15 0 densities given, 1 counts given, else defaults */ \
  X(std::int64_t, NumberOfHoles)           /* 16 sieve trays */                                     \
  X(std::int64_t, OffCenterPlacement)      /* 17 0 equal areas, 1 equal flow paths; missing 1 */    \
  X(std::int64_t, LowWeirLoadFlag)         /* 18 1: minimum weir load default tenfold lower */
KOLM_LAYOUT_RECORD(TODDEFIN_I, KOLM_TODDEFIN_I, 19)

// Real input of the default layout (25 cells).
#define KOLM_TODDEFIN_R(X)                                                                      \
  X(R, Diameter)                 /* 0 missing: sized */                                         \
  X(R, TraySpacing)              /* 1 missing 0.6096 */                                         \
  X(R, WeirHeight)               /* 2 missing: spacing / 12 */                                  \
  X(R, HoleDiameter)             /* 3 missing 0.0127 */                                         \
  X(R, HoleAreaPercent)          /* 4 percent of the active area */                             \
  X(R, DeckThickness)            /* 5 */                                                        \
  X(R, SystemFactor)             /* 6 */                                                        \
  X(R, AerationFactorMultiplier) /* 7 */                                                        \
  X(R, Clearance)                /* 8 downcomer clearance */                                    \
  X(R, MinDowncomerAreaFraction) /* 9 of the column area */                                     \
  X(R, AllowedPressureDrop)      /* 10 Pa */                                                    \
  X(R, AllowedFloodPercent)      /* 11 */                                                       \
  X(R, AllowedBackupPercent)     /* 12 */                                                       \
  X(R, SystemLimitLiquidPercent) /* 13 */                                                       \
  X(R, MaxWeirLoad)              /* 14 */                                                       \
  X(R, MinWeirLoad)              /* 15 */                                                       \
  X(R, OverDesignFactor)         /* 16 multiplies both mass flows */                            \
  X(R, ValveDensity)             /* 17 valves per m2 of active area */                          \
  X(double, Unused18)            /* 18 not read */                                              \
  X(R, BubbleCapDensity)         /* 19 caps per m2 of active area */                            \
  X(R, BubbleCapDiameter)        /* 20 */                                                       \
  X(R, ValveLegHeight)           /* 21 */                                                       \
  X(R, FloodPercent)             /* 22 design percent of flood */                               \
  X(double, SurfaceTension)      /* 23 reaches the capacity sizing only (values) */             \
  X(R, MinDowncomerArea)         /* 24 least downcomer area per pass; used within (0, 100] */
KOLM_LAYOUT_REAL_RECORD(TODDEFIN_R, KOLM_TODDEFIN_R, 25)

// Integer output of the default layout (20 cells; 16 to 19 stay IMISS).
#define KOLM_TODDEFOUT_I(X)                                                                   \
  X(std::int64_t, TrayType)                /* 0 */                                            \
  X(std::int64_t, NumberOfPasses)          /* 1 as sized */                                   \
  X(std::int64_t, FloodingMethod)          /* 2 */                                            \
  X(std::int64_t, TrayWord4)               /* 3 input position 4 */                           \
  X(std::int64_t, DowncomerVelocityMethod) /* 4 input position 3 */                           \
  X(std::int64_t, BallastValveType)        /* 5 */                                            \
  X(std::int64_t, FlexitrayValveType)      /* 6 */                                            \
  X(std::int64_t, FloatValveType)          /* 7 */                                            \
  X(std::int64_t, BubbleCapSizeCode)       /* 8 as given */                                   \
  X(std::int64_t, SkirtHeightCode)         /* 9 */                                            \
  X(std::int64_t, NumberOfValves)          /* 10 */                                           \
  X(std::int64_t, NumberOfCaps)            /* 11 */                                           \
  X(std::int64_t, ValveThicknessCode)      /* 12 */                                           \
  X(std::int64_t, ValveMaterialCode)       /* 13 */                                           \
  X(std::int64_t, TrayWord17)              /* 14 input position 14 */                         \
  X(std::int64_t, NumberOfHoles)           /* 15 */                                           \
  X(std::int64_t, Unused16)                /* 16 */                                           \
  X(std::int64_t, Unused17)                /* 17 */                                           \
  X(std::int64_t, Unused18)                /* 18 */                                           \
  X(std::int64_t, Unused19)                /* 19 */
KOLM_LAYOUT_RECORD(TODDEFOUT_I, KOLM_TODDEFOUT_I, 20)

// Real output of the default layout (30 cells; 29 stays RMISS).
#define KOLM_TODDEFOUT_R(X)                                                                        \
  X(R, Diameter)                 /* 0 final diameter */                                            \
  X(R, TraySpacing)              /* 1 */                                                           \
  X(R, WeirHeight)               /* 2 */                                                           \
  X(R, HoleDiameter)             /* 3 */                                                           \
  X(R, HoleAreaPercent)          /* 4 given or derived */                                          \
  X(R, DeckThickness)            /* 5 */                                                           \
  X(R, SystemFactor)             /* 6 */                                                           \
  X(R, AerationFactorMultiplier) /* 7 */                                                           \
  X(R, Clearance)                /* 8 after bounding */                                            \
  X(R, SideDowncomerWidth)       /* 9 wall to weir chord */                                        \
  X(R, CenterDowncomerWidth)     /* 10 0 for 1 and 3 passes */                                     \
  X(R, OffCenterDowncomerWidth)  /* 11 0 for 1 and 2 passes */                                     \
  X(R, OffCenterDowncomerPosition) /* 12 centre line from the column centre */                     \
  X(R, MinDowncomerAreaFraction) /* 13 */                                                          \
  X(R, AllowedPressureDrop)      /* 14 */                                                          \
  X(R, AllowedFloodPercent)      /* 15 */                                                          \
  X(R, AllowedBackupPercent)     /* 16 */                                                          \
  X(R, SystemLimitLiquidPercent) /* 17 */                                                          \
  X(R, MaxWeirLoad)              /* 18 */                                                          \
  X(R, MinWeirLoad)              /* 19 */                                                          \
  X(R, OverDesignFactor)         /* 20 */                                                          \
  X(R, ValveDensity)             /* 21 given or derived */                                         \
  X(R, BubbleCapDensity)         /* 22 given or derived */                                         \
  X(R, ValveLegHeight)           /* 23 */                                                          \
  X(R, ValveThickness)           /* 24 */                                                          \
  X(R, BubbleCapDiameter)        /* 25 */                                                          \
  X(R, SuggestedDiameter)        /* 26 given diameter with downcomers above a quarter of the column area */ \
  X(R, FloodPercent)             /* 27 design fraction of flood x 100 */                           \
  X(R, DowncomerAreaPerPass)     /* 28 */                                                          \
  X(R, Unused29)                 /* 29 RMISS */
KOLM_LAYOUT_REAL_RECORD(TODDEFOUT_R, KOLM_TODDEFOUT_R, 30)

// ---- downcomer balance --------------------------------------------------------------------

#define KOLM_TODDCBIN_I(X)                                                                       \
  X(std::int64_t, NumberOfPasses)          /* 0 1 to 4 */                                       \
  X(std::int64_t, SideWidthsGiven)         /* 1 1: the side widths set the target areas */      \
  X(std::int64_t, CenterWidthsGiven)       /* 2 1: the centre widths set the target areas */    \
  X(std::int64_t, SizingMode)              /* 3 1: target area from the design velocity */      \
  X(std::int64_t, DowncomerVelocityMethod) /* 4 correlation of the design velocity */           \
  X(std::int64_t, TrayType)                /* 5 */                                              \
  X(std::int64_t, OffCenterPlacement)      /* 6 0 equal areas, 1 equal flow paths; IMISS: 1 */
KOLM_LAYOUT_RECORD(TODDCBIN_I, KOLM_TODDCBIN_I, 7)

#define KOLM_TODDCBIN_R(X)                                              \
  X(R, Diameter)                 /* 0 */                               \
  X(R, TraySpacing)              /* 1 */                               \
  X(R, SideTopWidth)             /* 2 */                               \
  X(R, SideBottomWidth)          /* 3 */                               \
  X(R, CenterTopWidth)           /* 4 */                               \
  X(R, CenterBottomWidth)        /* 5 */                               \
  X(R, OffCenterTopWidth)        /* 6 */                               \
  X(R, OffCenterBottomWidth)     /* 7 */                               \
  X(R, OffCenterPosition)        /* 8 */                               \
  X(R, LiquidMassFlow)           /* 9 */                               \
  X(R, Unused10)                 /* 10 not read */                     \
  X(R, LiquidDensity)            /* 11 */                              \
  X(R, VapourDensity)            /* 12 */                              \
  X(R, SystemFactor)             /* 13 */                              \
  X(R, MinDowncomerAreaFraction) /* 14 of the column area */           \
  X(R, FloodPercent)             /* 15 exactly RMISS: 80 */
KOLM_LAYOUT_REAL_RECORD(TODDCBIN_R, KOLM_TODDCBIN_R, 16)

#define KOLM_TODDCBOUT_R(X)                                                            \
  X(R, SideTopWidth)             /* 0 */                                              \
  X(R, SideBottomWidth)          /* 1 */                                              \
  X(R, SideWeirLength)           /* 2 chord of the side top width */                  \
  X(R, SideTopArea)              /* 3 */                                              \
  X(R, SideBottomArea)           /* 4 */                                              \
  X(R, CenterTopWidth)           /* 5 */                                              \
  X(R, CenterBottomWidth)        /* 6 */                                              \
  X(R, CenterWeirLength)         /* 7 0 for 1 and 3 passes */                         \
  X(R, CenterTopArea)            /* 8 whole strip; 0 for 1 and 3 passes */            \
  X(R, CenterBottomArea)         /* 9 */                                              \
  X(R, OffCenterTopWidth)        /* 10 */                                             \
  X(R, OffCenterBottomWidth)     /* 11 */                                             \
  X(R, OffCenterPosition)        /* 12 */                                             \
  X(R, OffCenterTopArea)         /* 13 whole strip; 0 for 1 and 2 passes */           \
  X(R, OffCenterBottomArea)      /* 14 */                                             \
  X(R, OffCenterOuterWeirLength) /* 15 chord at position + top width / 2 */           \
  X(R, OffCenterInnerWeirLength) /* 16 chord at position - top width / 2 */           \
  X(R, FlowPathLength)           /* 17 per pass */                                    \
  X(R, DowncomerTopVelocity)     /* 18 m/s */                                         \
  X(R, SuggestedDiameter)        /* 19 sizing mode, else RMISS */
KOLM_LAYOUT_REAL_RECORD(TODDCBOUT_R, KOLM_TODDCBOUT_R, 20)

// ---- layout geometry ----------------------------------------------------------------------

#define KOLM_TODGEOIN_I(X)                                                             \
  X(std::int64_t, NumberOfPasses)  /* 0 */                                            \
  X(std::int64_t, PicketFence)     /* 1 1: weirs shortened to the side weir's open length */ \
  X(std::int64_t, InletAreaActive) /* 2 non-zero: the area under the inlet downcomer is active */
KOLM_LAYOUT_RECORD(TODGEOIN_I, KOLM_TODGEOIN_I, 3)

#define KOLM_TODGEOIN_R(X)                                   \
  X(R, Diameter)             /* 0 */                        \
  X(R, SideTopWidth)         /* 1 */                        \
  X(R, SideBottomWidth)      /* 2 */                        \
  X(R, CenterTopWidth)       /* 3 */                        \
  X(R, CenterBottomWidth)    /* 4 */                        \
  X(R, OffCenterTopWidth)    /* 5 */                        \
  X(R, OffCenterBottomWidth) /* 6 */                        \
  X(R, OffCenterPosition)    /* 7 */                        \
  X(R, LiquidMassFlow)       /* 8 */                        \
  X(R, Unused9)              /* 9 not read */               \
  X(R, LiquidDensity)        /* 10 */                       \
  X(R, Unused11)             /* 11 not read */              \
  X(R, MinWeirLoad)          /* 12 */
KOLM_LAYOUT_REAL_RECORD(TODGEOIN_R, KOLM_TODGEOIN_R, 13)

#define KOLM_TODGEOOUT_R(X)                                                             \
  X(R, SideTopArea)                /* 0 */                                             \
  X(R, SideBottomArea)             /* 1 */                                             \
  X(R, SideDowncomerVelocity)      /* 2 */                                             \
  X(R, SideWeirLoad)               /* 3 */                                             \
  X(R, CenterTopArea)              /* 4 */                                             \
  X(R, CenterBottomArea)           /* 5 */                                             \
  X(R, CenterDowncomerVelocity)    /* 6 */                                             \
  X(R, CenterWeirLoad)             /* 7 */                                             \
  X(R, OffCenterTopArea)           /* 8 */                                             \
  X(R, OffCenterBottomArea)        /* 9 */                                             \
  X(R, OffCenterDowncomerVelocity) /* 10 */                                            \
  X(R, OffCenterWeirLoad)          /* 11 mean of the inner and outer weirs */          \
  X(R, FlowPathLength1)            /* 12 */                                            \
  X(R, FlowPathLength2)            /* 13 */                                            \
  X(R, FlowPathLength3)            /* 14 */                                            \
  X(R, FlowPathLength4)            /* 15 */                                            \
  X(R, DowncomerAreaFraction)      /* 16 of the column area */                         \
  X(R, ActiveArea1)                /* 17 */                                            \
  X(R, ActiveArea2)                /* 18 */                                            \
  X(R, ActiveArea3)                /* 19 */                                            \
  X(R, ActiveArea4)                /* 20 */
KOLM_LAYOUT_REAL_RECORD(TODGEOOUT_R, KOLM_TODGEOOUT_R, 21)

// ---- swept-back and picket-fence weirs ----------------------------------------------------

#define KOLM_TODSWBIN_I(X)                                                   \
  X(std::int64_t, NumberOfPasses) /* 0 */                                   \
  X(std::int64_t, SweptBack)      /* 1 1: the side weir is swept back */    \
  X(std::int64_t, WeirShape)      /* 2 1, 2 or 3; others read as 1 */       \
  X(std::int64_t, PicketFence)    /* 3 1: the weirs are picket fences */
KOLM_LAYOUT_RECORD(TODSWBIN_I, KOLM_TODSWBIN_I, 4)

#define KOLM_TODSWBIN_R(X)                                                          \
  X(R, Diameter)              /* 0 */                                              \
  X(R, SideWidth)             /* 1 side downcomer width */                         \
  X(R, CenterWidth)           /* 2 */                                              \
  X(R, OffCenterWidth)        /* 3 */                                              \
  X(R, OffCenterPosition)     /* 4 */                                              \
  X(R, MinWeirLoad)           /* 5 */                                              \
  X(R, MaxWeirLoad)           /* 6 */                                              \
  X(R, SweepDepth)            /* 7 chord set back from the straight side weir */   \
  X(R, EndWidth)              /* 8 along the straight chord */                     \
  X(R, SecondEndWidth)        /* 9 */                                              \
  X(R, LegLength)             /* 10 shape 3 */                                     \
  X(R, MiddleLength)          /* 11 straight middle part of shape 3 */             \
  X(R, SideBlockedFraction)   /* 12 below 1 closed part; 1 or more: derive */      \
  X(R, CenterBlockedFraction) /* 13 */                                             \
  X(R, InnerBlockedFraction)  /* 14 off-centre inner weir */                       \
  X(R, OuterBlockedFraction)  /* 15 off-centre outer weir */
KOLM_LAYOUT_REAL_RECORD(TODSWBIN_R, KOLM_TODSWBIN_R, 16)

#define KOLM_TODSWBOUT_R(X)             \
  X(R, SweepDepth)            /* 0 */   \
  X(R, EndWidth)              /* 1 */   \
  X(R, SecondEndWidth)        /* 2 */   \
  X(R, LegLength)             /* 3 */   \
  X(R, MiddleLength)          /* 4 */   \
  X(R, SideBlockedFraction)   /* 5 */   \
  X(R, CenterBlockedFraction) /* 6 */   \
  X(R, InnerBlockedFraction)  /* 7 */   \
  X(R, OuterBlockedFraction)  /* 8 */
KOLM_LAYOUT_REAL_RECORD(TODSWBOUT_R, KOLM_TODSWBOUT_R, 9)

#undef KOLM_LAYOUT_REAL_RECORD
#undef KOLM_LAYOUT_RECORD
#undef KOLM_LAYOUT_VISIT
#undef KOLM_LAYOUT_FIELD

// ---- workers ------------------------------------------------------------------------------

// Capacity sizing of one tray for TODDEFLT: the tray engine's sizing routine by tray type and
// flooding method. Inputs in SI units; the status is set 0 first. The design downcomer velocity
// cell is in and out (what a routine writes there is the sizing's own business).
struct TodCapacitySizing {
  std::int64_t tray_type = 0, method = 0, npass = 1;
  double load = 1.0;  // multiplier on the four flows
  double lmass = 0.0, vmass = 0.0, qliq = 0.0, qvap = 0.0;
  double rhol = 0.0, rhov = 0.0, sigma = 0.0, sf = 1.0, ff = 0.8, tspace = 0.0;
  double dcmin = 0.0;      // least downcomer area as a fraction of the column area
  double hole_frac = 0.0;  // hole area / active area
  double hweir = 0.0, clearance = 0.0;
  // results
  double diam = numeric::RMISS, weirl = numeric::RMISS, vdc = 0.0, adc = numeric::RMISS, aact = numeric::RMISS;
  std::int64_t status = 0;
};
void TODCAPDSP(TodCapacitySizing& s, channel::ENGCTL& ctl);

// The tray engine's valve-tray diameter sizing (VLVDIASZ) under the name the default layout calls
// it by; its arguments are forwarded unchanged.
using ValveSizer = void (*)(const double&, const double&, const double&, const double&, const double&, const double&,
                            const double&, const double&, const double&, std::int64_t, double,
                            trays::ValveDiameter<double>&, std::int64_t&);
void VLVDIASZJ(const double& lmass, const double& vmass, const double& qliq, const double& qvap, const double& rhol,
               const double& rhov, const double& sf, const double& ff, const double& tspace, std::int64_t npass,
               double dcmin, trays::ValveDiameter<double>& out, std::int64_t& status);

// The sizing routines the default layout calls (a test may count the calls through its own).
struct LayoutSizers {
  void (*capacity)(TodCapacitySizing&, channel::ENGCTL&) = TODCAPDSP;
  ValveSizer valve = VLVDIASZJ;
};

// Default layout of one tray: every missing value defaulted, diameter and passes sized when
// missing, downcomers, counts and valve thickness derived. The vapour mass flow reaches the
// sizing calls only (no derivative). Every output cell is written.
template <class R>
void TODDEFLT(const R& lmass, double vmass, const R& rhol, const R& rhov, const TODDEFIN_I& in_i,
              const TODDEFIN_R<R>& in_r, TODDEFOUT_I& out_i, TODDEFOUT_R<R>& out_r, channel::ENGCTL& ctl,
              const LayoutSizers& sizers = LayoutSizers{});

// Swept-back side weir and picket-fence fractions. The vapour flow and density are not read.
template <class R>
void TODSWBPF(const R& lmass, const R& rhol, const TODSWBIN_I& in_i, const TODSWBIN_R<R>& in_r, TODSWBOUT_R<R>& out);

// Downcomer widths that give every downcomer the same area per pass, top and bottom.
template <class R>
void TODDCBAL(const TODDCBIN_I& in_i, const TODDCBIN_R<R>& in_r, TODDCBOUT_R<R>& out);

// Residual of the downcomer balance at a fixed off-centre position: fx, the area per pass of
// trial width x for the layout code (1 side, 2 centre, 3 and 4 off-centre; fx is not written for
// another code); rec = (D, side width, centre width, position); work (6 cells) receives the chord
// data.
template <class R>
void TODDCBRES(const R& x, R& fx, std::int64_t layout, const R* rec, R* work);

// Areas, velocities, weir loads, flow paths and active areas of a 1- to 4-pass layout.
template <class R>
void TODGEOM(const TODGEOIN_I& in_i, const TODGEOIN_R<R>& in_r, TODGEOOUT_R<R>& out);

// Number of valves or caps from a density, or the density from the number (mode 1 counts from
// the density; any other mode the density from a given count). frac: non-active fraction.
template <class R>
void TODVLVCAP(std::int64_t mode, std::int64_t& count, R& density, const R& diam, const R& frac);

// Weir lengths from downcomer widths or widths from weir lengths (each value in/out).
template <class R>
struct WeirsAndWidths {
  R side_width, center_width, offcenter_width, side_weir, center_weir, inner_weir, outer_weir, position;
};
template <class R>
void TODWLDCW(const R& diam, std::int64_t npass, WeirsAndWidths<R>& w);

}  // namespace kolm::detailed_tray
