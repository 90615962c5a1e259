// Raschig packed-column hydraulics: flooding point, loading point, liquid holdup and the irrigated
// pressure drop with a wall factor, in the Raschig form and the Billet-Schultes 1999 form (flag 1).
//
// Every routine is a template over the real type R (double, or numeric::Dual for the derivative
// twin). The void fraction, the specific area and the packing constants never carry derivatives
// and are plain doubles; so is the capacity ratio of the segment routine. SI units throughout.
#pragma once

#include <array>
#include <cstdint>

#include "channel/entry_intake.h"
#include "channel/results_left_missing.h"
#include "kolm/packing_correlations.h"
#include "numeric/host_values.h"
#include "numeric/real.h"
#include "packing/segment_records.h"
#include "packing/segment_routines.h"

namespace kolm::packing {

// Status of a flooding or loading iteration that ran out of steps (or met a step that is not a
// number); its last iterate is returned.
inline constexpr std::int64_t kRaschigNotConverged = -101;
// Code of a holdup limited to 0.99999 of the void fraction.
inline constexpr std::int64_t kRaschigHoldupLimited = -2;

// The flooding and loading points of a Raschig packing.
template <class R>
struct RaschigPoints {
  R ufl;   // gas velocity at flooding, m/s
  R hlfl;  // liquid holdup at flooding (volume fraction)
  R us;    // gas velocity at loading, m/s
  std::int64_t flood_status = 0, load_status = 0;  // 0, or kRaschigNotConverged
};

// A value the routines below read is missing at 1e35 or more or where it is not a number (an input
// taken in without a value, numeric/host_values.h). Each result follows its formula: what is
// formed from a missing value is not a number (raschig_segment hands it back as the marker), and a
// branch chosen by comparing a velocity without a value is the one the marker 1e35 chooses.

// Flooding point: points.ufl and points.hlfl (points.flood_status). Reads the flows, densities,
// viscosities and flow parameter of the stream, and the void fraction, area and flooding constant
// (raschig[1]) of the packing; without one of these three both are not a number (status 0).
// flag 1 selects the Billet-Schultes 1999 form.
template <class R>
void RASFLPT(const SegmentStream<R>& stream, const PackingData& packing, std::int64_t flag, RaschigPoints<R>& points);

// Loading point: points.us (points.load_status); the loading constant is raschig[0]. Without the
// void fraction, area or loading constant us is not a number (status 0). The flooding velocity
// points.ufl bounds the iteration's start (one without a value compares as the marker) and, in the
// Raschig form (flag other than 1), us itself, which then has no value without it.
template <class R>
void RASLDPT(const SegmentStream<R>& stream, const PackingData& packing, std::int64_t flag, RaschigPoints<R>& points);

// Liquid holdup hl at the gas velocity uv, and hs, the holdup at the loading point.
template <class R>
void RASHOLD(const R& ul, const R& rhol, const R& visl, double area, double unused, const R& uv, const R& us,
             const R& ufl, const R& hlfl, R& hs, R& hl);

// The method for one packed segment (pressure-drop methods 15 and 20, the latter with
// billet1999): mode 2 rates (result.frac from result.diameter), any other value sizes (the
// diameter from the design fraction in result.frac); both give the drop over the height, the
// holdup, the capacity ratio and the codes. Reads the flows, densities, viscosities, flow
// parameter and system factor of the stream, and the area, void fraction and Raschig constants
// of the packing. Each result is the marker where it is formed from a missing one (the marker or
// not a number), and keeps its value where it is not: rating without the liquid flow keeps the
// fraction and capacity ratio, without the system factor the holdup and capacity ratio, without the
// height all but the drop. A status of a point formed from a missing input is 0, and so is the
// holdup code of a holdup without a value; result.lacking names a missing vapour viscosity.
template <class R>
void raschig_segment(std::int64_t mode, const SegmentStream<R>& stream, const PackingData& packing, const R& height,
                     SegmentResult<R>& result, bool billet1999);

// raschig_segment as the exported entry KOLM_RASCHG and its derivative entry form it, over a
// stream whose quantities have values or are the no-value NaN (numeric::Missing::traced): a result
// formed from a value without one is that NaN, one lost for a cause of its own is not a number
// otherwise, infinite or beyond 1e30 (the marker, every result's, without liquid flow), each for
// the entry to hand back as the marker and name (name_segment_left_missing).
template <class R>
void raschig_entry_segment(std::int64_t mode, const SegmentStream<R>& stream, const PackingData& packing,
                           const R& height, SegmentResult<R>& result, bool billet1999);

// The lines of the results KOLM_RASCHG and its derivative entry leave missing for a cause of their
// own, as raschig_entry_segment formed them (the fraction of flood where the mode rates, else the
// diameter; the drop, holdup and capacity ratio), for the refusal unit, after the lines of the
// inputs refused: " KOLM_RASCHG: FFSEG, DPSEG, HLSEG AND CRSEG WITHOUT A VALUE, FLOWPAR 0" for a
// segment without liquid flow, " KOLM_RASCHG: DPSEG WITHOUT A VALUE" for a drop beyond a double.
// Where every result is handed back as it stands, one test.
template <class R>
KOLM_INLINE void name_segment_left_missing(channel::Intake<"KOLM_RASCHG">& in, bool rating, const SegmentResult<R>& r,
                                           double flowpar) {
  using numeric::value;
  channel::name_results_left_missing(in,
                                     {{rating ? "FFSEG" : "DSEG", value(rating ? r.frac : r.diameter)},
                                      {"DPSEG", value(r.dp)},
                                      {"HLSEG", value(r.holdup)},
                                      {"CRSEG", r.cap_ratio}},
                                     flowpar == 0.0 ? "FLOWPAR 0" : "");
}

// The packing record of the exported Raschig segment entry, from its arguments: the constants in
// the catalogue's order (CS, CFL, CH, CP, CFR), then those of Billet and Schultes (CL, CV).
inline PackingData raschig_packing(std::int64_t iptype, double area, double voidf, double dnom,
                                   const std::array<double, 5>& raschig, double cl, double cv) {
  PackingData k;
  k.type = iptype;
  k.area = area;
  k.void_fraction = voidf;
  k.nominal = dnom;
  k.raschig = raschig;
  k.billet_liquid = cl;
  k.billet_vapour = cv;
  return k;
}

// Flooding then loading point in one call (the loading point sees the new flooding velocity). Both
// are formed from every flow, property and the flow parameter they read: without one of them all
// three are not a number and the statuses 0.
template <class R>
void KOLM_RASCHFS(const SegmentStream<R>& stream, const PackingData& packing, std::int64_t flag,
                  RaschigPoints<R>& points);

// The real inputs of the exported segment entry KOLM_RASCHG and of its derivative entry through
// the entry's intake (channel/entry_intake.h), by their rows of the class table: each cell the
// routine reads is copied into `copies` as the intake takes it (a value the intake refuses is the
// marker, exactly as a missing one) and its pointer pointed at the copy. `given` is the diameter
// where the mode rates and the fraction where it sizes, the one of the two the routine reads; the
// pack type, nominal size, holdup constant and Billet-Schultes constants are not read.
using RaschgCopies = std::array<double, 18>;
KOLM_INLINE void raschg_take(channel::Intake<"KOLM_RASCHG">& in, bool rating, RaschgCopies& c, const double*& wl,
                        const double*& wv, const double*& qliq, const double*& qvap, const double*& rhol,
                        const double*& rhov, const double*& visl, const double*& visv, const double*& hseg,
                        const double*& given, const double*& foam, const double*& flowpar, const double*& area,
                        const double*& voidf, const double*& cs, const double*& cfl, const double*& cp,
                        const double*& cfr) {
  in.cells<"wl", "wv", "qliq", "qvap", "rhol", "rhov", "visl", "visv", "hseg">(c, 0, wl, wv, qliq, qvap, rhol, rhov, visl,
                                                                            visv, hseg);
  if (rating) {
    in.cell<"dseg">(given, c[9]);
  } else {
    in.cell<"ffseg">(given, c[9]);
  }
  in.cells<"foam", "flowpar", "area", "voidf", "cs", "cfl", "cp", "cfr">(c, 10, foam, flowpar, area, voidf, cs, cfl, cp,
                                                                        cfr);
}

// The packing record of KOLM_RASCHG and its derivative entry, from the cells of the inputs taken
// in (the routine reads a missing constant, area or void fraction). take: how the entry takes each
// real in (numeric::Intake).
template <class Take = numeric::Intake<numeric::Missing::kept, false>>
inline PackingData raschig_entry_packing(const double* area, const double* voidf, const double* cs, const double* cfl,
                                         const double* cp, const double* cfr, Take take = {}) {
  constexpr double M = numeric::RMISS;
  return raschig_packing(0, take(*area), take(*voidf), M, {take(*cs), take(*cfl), M, take(*cp), take(*cfr)}, M, M);
}

// The packing record of the exported flooding- and loading-point entry: void fraction, area, and
// the loading and flooding constants in their catalogue places.
inline PackingData raschig_points_packing(double voidf, double area, double cfl, double cs) {
  PackingData k;
  k.void_fraction = voidf;
  k.area = area;
  k.raschig[0] = cs;
  k.raschig[1] = cfl;
  return k;
}

// The real inputs of the exported flooding- and loading-point entry KOLM_RASCHFS and of its
// derivative entry, taken through the entry's intake as KOLM_RASCHG's are (qliq and qvap are not
// read).
struct RaschfsInputs {
  double wl, wv, rhol, rhov, visl, visv, flowpar, voidf, area, cfl, cs;
};
inline RaschfsInputs raschfs_inputs(channel::Intake<"KOLM_RASCHFS">& in, const double* wl, const double* wv,
                                    const double* rhol, const double* rhov, const double* visl, const double* visv,
                                    const double* flowpar, const double* voidf, const double* area, const double* cfl,
                                    const double* cs) {
  return {in.value<"wl">(*wl),           in.value<"wv">(*wv),         in.value<"rhol">(*rhol),
          in.value<"rhov">(*rhov),       in.value<"visl">(*visl),     in.value<"visv">(*visv),
          in.value<"flowpar">(*flowpar), in.value<"voidf">(*voidf),   in.value<"area">(*area),
          in.value<"cfl">(*cfl),         in.value<"cs">(*cs)};
}

// The lines of the points KOLM_RASCHFS and its derivative entry leave missing for a cause of their
// own (" KOLM_RASCHFS: UFL AND US WITHOUT A VALUE": a vapour density of 1e-300, a flow parameter
// of 0), for the refusal unit, after the lines of the inputs refused; one test where every point
// is handed back as it stands.
template <class R>
KOLM_INLINE void name_points_left_missing(channel::Intake<"KOLM_RASCHFS">& in, const RaschigPoints<R>& p) {
  using numeric::value;
  channel::name_results_left_missing(in, {{"UFL", value(p.ufl)}, {"HLFL", value(p.hlfl)}, {"US", value(p.us)}});
}

// Holdup in the Reynolds-Froude form with the hydraulic-area constant ch and the reference
// (water) density and viscosity. At or below the loading point it reads neither of these nor the
// flooding velocity.
template <class R>
void KOLM_RASCHH2(const R& ul, const R& rhol, const R& visl, double rhow, double visw, double area, double ch,
                  const R& uv, const R& us, const R& ufl, R& hl);

// The real inputs of the exported holdup entry KOLM_RASCHH2 and of its derivative entry, taken
// through the entry's intake as KOLM_RASCHG's are.
struct Raschh2Inputs {
  double ul, rhol, visl, rhow, visw, area, ch, uv, us, ufl;
};
inline Raschh2Inputs raschh2_inputs(channel::Intake<"KOLM_RASCHH2">& in, const double* ul, const double* rhol,
                                    const double* visl, const double* rhow, const double* visw, const double* area,
                                    const double* ch, const double* uv, const double* us, const double* ufl) {
  return {in.value<"ul">(*ul),     in.value<"rhol">(*rhol), in.value<"visl">(*visl), in.value<"rhow">(*rhow),
          in.value<"visw">(*visw), in.value<"area">(*area), in.value<"ch">(*ch),     in.value<"uv">(*uv),
          in.value<"us">(*us),     in.value<"ufl">(*ufl)};
}

// The line of a holdup KOLM_RASCHH2 and its derivative entry leave missing for a cause of its own
// (" KOLM_RASCHH2: HL WITHOUT A VALUE": a liquid density of 1e-300), as name_points_left_missing.
template <class R>
KOLM_INLINE void name_holdup_left_missing(channel::Intake<"KOLM_RASCHH2">& in, const R& hl) {
  channel::name_results_left_missing(in, {{"HL", numeric::value(hl)}});
}

// Liquid and gas superficial velocities over the column area, m/s.
template <class R>
struct SuperficialVelocities {
  R ul, uv;
};

// Holdup, ratio of hydraulic to specific area and effective liquid velocity.
template <class R>
struct RaschigHoldup {
  R hl;      // liquid holdup (volume fraction)
  R aratio;  // hydraulic over specific area
  R ueff;    // effective liquid velocity, m/s
};

// Holdup, area ratio and effective liquid velocity at the velocities u between the loading and
// flooding points. Reads the mass flows, densities, liquid viscosity and surface tension of the
// stream and the area and void fraction of the packing; sigref is the reference surface tension,
// unused is handed to RASHOLD. At or below the loading point the three read neither the mass
// flows, the vapour density, the flooding point nor sigref.
template <class R>
void KOLM_RASCHHA(const SegmentStream<R>& stream, const PackingData& packing, double unused, double sigref,
                  const SuperficialVelocities<R>& u, const RaschigPoints<R>& points, RaschigHoldup<R>& out);

// The real inputs of the exported holdup and area entry KOLM_RASCHHA and of its derivative entry,
// taken through the entry's intake as KOLM_RASCHG's are (the unused constant is not read).
struct RaschhaInputs {
  double wl, wv, ul, rhol, rhov, visl, area, voidf, uv, us, ufl, hlfl, sigma, sigref;
};
inline RaschhaInputs raschha_inputs(channel::Intake<"KOLM_RASCHHA">& in, const double* wl, const double* wv,
                                    const double* ul, const double* rhol, const double* rhov, const double* visl,
                                    const double* area, const double* voidf, const double* uv, const double* us,
                                    const double* ufl, const double* hlfl, const double* sigma,
                                    const double* sigref) {
  return {in.value<"wl">(*wl),     in.value<"wv">(*wv),       in.value<"ul">(*ul),       in.value<"rhol">(*rhol),
          in.value<"rhov">(*rhov), in.value<"visl">(*visl),   in.value<"area">(*area),   in.value<"voidf">(*voidf),
          in.value<"uv">(*uv),     in.value<"us">(*us),       in.value<"ufl">(*ufl),     in.value<"hlfl">(*hlfl),
          in.value<"sigma">(*sigma), in.value<"sigref">(*sigref)};
}

// The lines of the results KOLM_RASCHHA and its derivative entry leave missing for a cause of
// their own (" KOLM_RASCHHA: ARATIO AND UEFF WITHOUT A VALUE": a liquid velocity of 0), as
// name_points_left_missing.
template <class R>
KOLM_INLINE void name_holdup_and_area_left_missing(channel::Intake<"KOLM_RASCHHA">& in, const RaschigHoldup<R>& out) {
  using numeric::value;
  channel::name_results_left_missing(
      in, {{"HL", value(out.hl)}, {"ARATIO", value(out.aratio)}, {"UEFF", value(out.ueff)}});
}

#define KOLM_RASCHIG_DECLARE(R)                                                                                       \
  extern template void RASFLPT<R>(const SegmentStream<R>&, const PackingData&, std::int64_t, RaschigPoints<R>&);     \
  extern template void RASLDPT<R>(const SegmentStream<R>&, const PackingData&, std::int64_t, RaschigPoints<R>&);     \
  extern template void RASHOLD<R>(const R&, const R&, const R&, double, double, const R&, const R&, const R&,          \
                                  const R&, R&, R&);                                                                   \
  extern template void raschig_segment<R>(std::int64_t, const SegmentStream<R>&, const PackingData&, const R&,     \
                                         SegmentResult<R>&, bool);                                                     \
  extern template void raschig_entry_segment<R>(std::int64_t, const SegmentStream<R>&, const PackingData&,         \
                                               const R&, SegmentResult<R>&, bool);                                     \
  extern template void KOLM_RASCHFS<R>(const SegmentStream<R>&, const PackingData&, std::int64_t,                    \
                                       RaschigPoints<R>&);                                                             \
  extern template void KOLM_RASCHH2<R>(const R&, const R&, const R&, double, double, double, double, const R&,        \
                                       const R&, const R&, R&);                                                        \
  extern template void KOLM_RASCHHA<R>(const SegmentStream<R>&, const PackingData&, double, double,                  \
                                       const SuperficialVelocities<R>&, const RaschigPoints<R>&, RaschigHoldup<R>&);
KOLM_RASCHIG_DECLARE(double)
KOLM_RASCHIG_DECLARE(numeric::Dual)
#undef KOLM_RASCHIG_DECLARE

}  // namespace kolm::packing
