// Exported derivative twins of the Raschig method entries. With no directions an entry calls its
// base entry: the twin sits in a function of its own, kept out of line, so that a values-only
// call saves no registers and hands on only the base entry's arguments.
#include "kolm/packing_correlations.h"

#include "channel/entry_intake.h"
#include "derivatives/entry_calls.h"
#include "derivatives/twin_guard.h"
#include "numeric/twin_entry.h"
#include "packing/raschig.h"
#include "platform/boundary.h"
#include "platform/float_modes.h"

using kolm::numeric::Dual;
using kolm::numeric::hand_back;
using kolm::numeric::take_in;
using kolm::derivatives::EntryTwinCall;
using kolm::numeric::value;
// The flows, properties and velocities have no default (numeric/host_values.h): what is formed from
// a missing one is the no-value NaN, which the value-only entries' lines tell from a result lost
// for a cause of its own.
constexpr kolm::numeric::Missing kFormed = kolm::numeric::Missing::traced;
// Passed to each hand_back in this file, so all results formed here go back under the same rule;
// the given diameter or fraction goes through host_real instead.
constexpr kolm::numeric::Quantity kMagnitude = kolm::numeric::Quantity::magnitude;

// An active scalar argument: value, derivative array, leading dimension (never read for a scalar).
#define KOLM_IN(x) const double *x, const double *g_##x, const std::int64_t *
// The result form differs in that value and derivatives are writable. The third parameter has no
// name in either macro, so a body cannot read it by mistake, yet it keeps its place in the host's
// argument list.
#define KOLM_OUT(x) double *x, double *g_##x, const std::int64_t *
// The same in a twin function: value and derivative array; and the pair handed on.
#define KOLM_TWIN_IN(x) const double *x, const double *g_##x
#define KOLM_TWIN_OUT(x) double *x, double *g_##x
// KOLM_PAIR(wl) becomes wl, g_wl and so fills one KOLM_TWIN_IN or KOLM_TWIN_OUT parameter. It
// relies on the g_ names that KOLM_IN and KOLM_OUT declare in the entry.
#define KOLM_PAIR(x) x, g_##x

namespace {

// (the pack type, nominal size, holdup constant and Billet-Schultes constants are not read)
[[gnu::noinline]] void raschg_twin(std::int64_t p, const std::int64_t* mode, KOLM_TWIN_IN(wl), KOLM_TWIN_IN(wv),
                                   KOLM_TWIN_IN(qliq), KOLM_TWIN_IN(qvap), KOLM_TWIN_IN(rhol), KOLM_TWIN_IN(rhov),
                                   KOLM_TWIN_IN(visl), KOLM_TWIN_IN(visv), KOLM_TWIN_IN(hseg), KOLM_TWIN_OUT(dseg),
                                   KOLM_TWIN_IN(foam), KOLM_TWIN_IN(flowpar), KOLM_TWIN_OUT(ffseg), const double* area,
                                   const double* voidf, const double* cs, const double* cfl, const double* cp,
                                   const double* cfr, KOLM_TWIN_OUT(dpseg), KOLM_TWIN_OUT(hlseg), double* crseg,
                                   const std::int64_t* flag, std::int64_t* iflcode, std::int64_t* idpcode) {
  // The direction count p is above 0 here, since the entry sends counts of 0 and below to the base
  // entry.
  const EntryTwinCall call(p, "KOLM_RASCHG");
  // The inputs taken in as the base entry takes them: one its intake refuses is a missing one, with
  // the host's derivatives.
  kolm::channel::Intake<"KOLM_RASCHG"> in;
  // Mode 2 is rating and any other value is handled as sizing in this function. The number itself,
  // not the bool, is what goes on to raschig_entry_segment.
  const std::int64_t m = in.integer<"mode">(*mode);
  const bool rating = m == 2;
  // Points at whichever of the two cells is the input: the diameter when rating, the fraction when
  // sizing. It is chosen before raschg_take so that this cell passes the intake with the other
  // inputs, while the cell to be computed does not.
  const double* given = rating ? dseg : ffseg;
  kolm::packing::RaschgCopies copies;
  kolm::packing::raschg_take(in, rating, copies, wl, wv, qliq, qvap, rhol, rhov, visl, visv, hseg, given, foam, flowpar,
                             area, voidf, cs, cfl, cp, cfr);
  // Joins a value with its derivative array into one Dual. entry_stream gets it as the way to read
  // its address pairs, so the stream's members follow the same missing-value rule as the arguments
  // taken one by one below.
  const auto taken = [&](const double* x, const double* g) { return call.take<kFormed>(*x, g); };
  // The pairs are matched by position, and an empty pair marks a quantity this entry has no
  // argument for. Here that is the ninth, where raschha_twin passes sigma.
  const auto s = kolm::packing::entry_stream<Dual>(taken, {wl, g_wl}, {wv, g_wv}, {qliq, g_qliq}, {qvap, g_qvap},
                                                   {rhol, g_rhol}, {rhov, g_rhov}, {visl, g_visl}, {visv, g_visv}, {},
                                                   {flowpar, g_flowpar}, {foam, g_foam});
  // The packing's geometry and constants come as plain doubles with no derivative arrays, so they
  // act as constants in the differentiation.
  const kolm::packing::PackingData k = kolm::packing::raschig_entry_packing(area, voidf, cs, cfl, cp, cfr);
  // Sizing reads the fraction's derivatives and writes the diameter's; rating the other way.
  kolm::packing::SegmentResult<Dual> r;
  // The cell to be computed is still read for its starting value, but without derivatives. With
  // mode 2 the diameter carries g_dseg and the fraction starts as a bare value; with mode 1 the
  // fraction carries g_ffseg and the diameter is the bare one.
  r.diameter = rating ? call.take<kFormed>(*given, g_dseg) : Dual(take_in<kFormed>(*dseg));
  r.frac = rating ? Dual(take_in<kFormed>(*ffseg)) : call.take<kFormed>(*given, g_ffseg);
  // Pressure drop, holdup and capacity ratio start at zero, whatever the host's cells hold. The
  // two codes below start from the host's cells instead, so a code the calculation does not set
  // goes back unchanged.
  r.dp = 0.0;
  r.holdup = 0.0;
  r.cap_ratio = 0.0;
  r.flood_code = *iflcode;
  r.dp_code = *idpcode;
  const Dual h = call.take<kFormed>(*hseg, g_hseg);
  // The flag is reduced to a yes or no: 1 turns the option on, and any other value leaves it off.
  kolm::packing::raschig_entry_segment<Dual>(m, s, k, h, r, in.integer<"flag">(*flag) == 1);
  // The given diameter (rating) or fraction (sizing) goes back as the host gave it (a refused one
  // as a missing one), with its derivatives as they came.
  if (rating) {
    // Just one of the two derivative arrays is written: g_ffseg when rating, g_dseg when sizing.
    // The array of the given quantity is an input and must not be overwritten.
    call.hand_back<kMagnitude>(r.frac, ffseg, g_ffseg, "FFSEG");
    *dseg = kolm::numeric::host_real(*given);
  } else {
    call.hand_back<kMagnitude>(r.diameter, dseg, g_dseg, "DSEG");
    *ffseg = kolm::numeric::host_real(*given);
  }
  // These two go back in both modes. The capacity ratio after them has no derivative array in the
  // argument list, so it takes the free hand_back, which is given the value alone.
  call.hand_back<kMagnitude>(r.dp, dpseg, g_dpseg, "DPSEG");
  call.hand_back<kMagnitude>(r.holdup, hlseg, g_hlseg, "HLSEG");
  *crseg = hand_back<kMagnitude>(r.cap_ratio);
  *iflcode = r.flood_code;
  *idpcode = r.dp_code;
  // Runs after the results have gone back and works from r, not from the host's cells, so r has to
  // keep the final results until here.
  kolm::packing::name_segment_left_missing(in, rating, r, *flowpar);
}

// (qliq and qvap, with their derivative arrays, are not used)
[[gnu::noinline]] void raschfs_twin(std::int64_t p, KOLM_TWIN_IN(wl), KOLM_TWIN_IN(wv), const double*, const double*,
                                    const double*, const double*, KOLM_TWIN_IN(rhol), KOLM_TWIN_IN(rhov), KOLM_TWIN_IN(visl),
                                    KOLM_TWIN_IN(visv), KOLM_TWIN_IN(flowpar), const double* voidf, const double* area,
                                    const double* cfl, const double* cs, KOLM_TWIN_OUT(ufl), KOLM_TWIN_OUT(hlfl),
                                    KOLM_TWIN_OUT(us), const std::int64_t* flag, std::int64_t* flstat,
                                    std::int64_t* ldstat) {
  // As in raschg_twin, p is above 0. The name given here is the base entry's, and the hand-backs
  // below add the name of the result.
  const EntryTwinCall call(p, "KOLM_RASCHFS");
  // qliq and qvap are not used. The inputs taken in as the base entry takes them.
  kolm::channel::Intake<"KOLM_RASCHFS"> in;
  // The taken-in values live in x, and the stream below is built from their addresses, while the
  // derivatives still come straight from the host's arrays.
  const kolm::packing::RaschfsInputs x =
      kolm::packing::raschfs_inputs(in, wl, wv, rhol, rhov, visl, visv, flowpar, voidf, area, cfl, cs);
  const auto taken = [&](const double* c, const double* g) { return call.take<kFormed>(*c, g); };
  // Four places stay empty: the two volume flows, which this entry ignores, and those that sigma
  // and foam fill in the other twins.
  const auto s = kolm::packing::entry_stream<Dual>(taken, {&x.wl, g_wl}, {&x.wv, g_wv}, {}, {}, {&x.rhol, g_rhol},
                                                   {&x.rhov, g_rhov}, {&x.visl, g_visl}, {&x.visv, g_visv}, {},
                                                   {&x.flowpar, g_flowpar}, {});
  kolm::packing::RaschigPoints<Dual> pt;
  // Both status cells start from the host's values, so a status the calculation does not set is
  // handed back as it came.
  pt.flood_status = *flstat;
  pt.load_status = *ldstat;
  // Void fraction, area and the two constants are taken in without kFormed, because that rule is
  // for flows, properties and velocities, which have no default. They carry no derivatives. The
  // order here is voidf, area, cfl, cs, all plain doubles, so a swap would go unnoticed by the
  // compiler.
  kolm::packing::KOLM_RASCHFS<Dual>(
      s, kolm::packing::raschig_points_packing(take_in(x.voidf), take_in(x.area), take_in(x.cfl), take_in(x.cs)),
      in.integer<"flag">(*flag), pt);
  *flstat = pt.flood_status;
  *ldstat = pt.load_status;
  // Each of the three results has its own derivative array, and the text beside it is the name of
  // the same argument in capitals; keep the three in step when editing.
  call.hand_back<kMagnitude>(pt.ufl, ufl, g_ufl, "UFL");
  call.hand_back<kMagnitude>(pt.hlfl, hlfl, g_hlfl, "HLFL");
  call.hand_back<kMagnitude>(pt.us, us, g_us, "US");
  // Comes last because it needs the points as the calculation left them.
  kolm::packing::name_points_left_missing(in, pt);
}

// Computes a single result, hl. Derivatives enter through six inputs: ul, rhol, visl, uv, us and
// ufl. The other four, rhow, visw, area and ch, are plain values, so hl's derivatives do not
// reflect any change in them.
[[gnu::noinline]] void raschh2_twin(std::int64_t p, KOLM_TWIN_IN(ul), KOLM_TWIN_IN(rhol), KOLM_TWIN_IN(visl),
                                    const double* rhow, const double* visw, const double* area, const double* ch,
                                    KOLM_TWIN_IN(uv), KOLM_TWIN_IN(us), KOLM_TWIN_IN(ufl), KOLM_TWIN_OUT(hl)) {
  const EntryTwinCall call(p, "KOLM_RASCHH2");
  kolm::channel::Intake<"KOLM_RASCHH2"> in;  // (the inputs taken in as the base entry takes them)
  const kolm::packing::Raschh2Inputs x = kolm::packing::raschh2_inputs(in, ul, rhol, visl, rhow, visw, area, ch, uv, us, ufl);
  Dual h;
  // rhow and visw are properties, so they use kFormed like the flows although they have no
  // derivatives; area and ch use the default rule. The result comes back through the last
  // argument, h.
  kolm::packing::KOLM_RASCHH2<Dual>(call.take<kFormed>(x.ul, g_ul), call.take<kFormed>(x.rhol, g_rhol),
                                    call.take<kFormed>(x.visl, g_visl), take_in<kFormed>(x.rhow), take_in<kFormed>(x.visw),
                                    take_in(x.area), take_in(x.ch), call.take<kFormed>(x.uv, g_uv),
                                    call.take<kFormed>(x.us, g_us), call.take<kFormed>(x.ufl, g_ufl), h);
  call.hand_back<kMagnitude>(h, hl, g_hl, "HL");
  // Looks at h itself after it has been handed back, so the host's cell is not read again.
  kolm::packing::name_holdup_left_missing(in, h);
}

// Turns the flows, properties, velocities and flood point into holdup, area ratio and effective
// velocity, each with derivatives. The unnamed pointer keeps the parameter list in line with the
// entry's, which passes its unused argument straight through.
[[gnu::noinline]] void raschha_twin(std::int64_t p, KOLM_TWIN_IN(wl), KOLM_TWIN_IN(wv), KOLM_TWIN_IN(ul),
                                    KOLM_TWIN_IN(rhol), KOLM_TWIN_IN(rhov), KOLM_TWIN_IN(visl), const double* area,
                                    const double* voidf, const double* /*unused*/, KOLM_TWIN_IN(uv), KOLM_TWIN_IN(us),
                                    KOLM_TWIN_IN(ufl), KOLM_TWIN_IN(hlfl), KOLM_TWIN_IN(sigma), const double* sigref,
                                    KOLM_TWIN_OUT(hl), KOLM_TWIN_OUT(aratio), KOLM_TWIN_OUT(ueff)) {
  const EntryTwinCall call(p, "KOLM_RASCHHA");
  kolm::channel::Intake<"KOLM_RASCHHA"> in;  // (the inputs taken in as the base entry takes them)
  const kolm::packing::RaschhaInputs x =
      kolm::packing::raschha_inputs(in, wl, wv, ul, rhol, rhov, visl, area, voidf, uv, us, ufl, hlfl, sigma, sigref);
  const auto taken = [&](const double* c, const double* g) { return call.take<kFormed>(*c, g); };
  // Flows by volume, vapour viscosity, flow parameter and foam have no argument here, so their
  // places stay empty; sigma takes the ninth.
  const auto s = kolm::packing::entry_stream<Dual>(taken, {&x.wl, g_wl}, {&x.wv, g_wv}, {}, {}, {&x.rhol, g_rhol},
                                                   {&x.rhov, g_rhov}, {&x.visl, g_visl}, {}, {&x.sigma, g_sigma}, {}, {});
  // Area and void fraction are the two members this entry can supply; the rest keep their
  // defaults. A calculation that came to read another member would need it set here as well.
  kolm::packing::PackingData k;
  k.area = take_in(x.area);
  k.void_fraction = take_in(x.voidf);
  kolm::packing::RaschigHoldup<Dual> out;
  // The brace groups do not follow the entry's argument order: the first is ul, uv and the second
  // ufl, hlfl, us, whereas the host passes uv, us, ufl, hlfl. All are Duals, so a mix-up compiles.
  // sigref is taken with kFormed but has no derivatives.
  kolm::packing::KOLM_RASCHHA<Dual>(
      s, k, 0.0, take_in<kFormed>(x.sigref), {call.take<kFormed>(x.ul, g_ul), call.take<kFormed>(x.uv, g_uv)},
      {call.take<kFormed>(x.ufl, g_ufl), call.take<kFormed>(x.hlfl, g_hlfl), call.take<kFormed>(x.us, g_us)}, out);
  call.hand_back<kMagnitude>(out.hl, hl, g_hl, "HL");
  call.hand_back<kMagnitude>(out.aratio, aratio, g_aratio, "ARATIO");
  call.hand_back<kMagnitude>(out.ueff, ueff, g_ueff, "UEFF");
  kolm::packing::name_holdup_and_area_left_missing(in, out);
}

}  // namespace

// Chooses between the base entry and raschg_twin by the direction count. iptype, dnom, ch, cl and
// cv go to the base entry alone, since the twin has no use for them, and the leading dimensions go
// to neither.
void G_KOLM_RASCHG(const std::int64_t* g_p_, const std::int64_t* iptype, const std::int64_t* mode, KOLM_IN(wl),
                   KOLM_IN(wv), KOLM_IN(qliq), KOLM_IN(qvap), KOLM_IN(rhol), KOLM_IN(rhov), KOLM_IN(visl),
                   KOLM_IN(visv), KOLM_IN(hseg), KOLM_OUT(dseg), KOLM_IN(foam), KOLM_IN(flowpar), KOLM_OUT(ffseg),
                   const double* area, const double* voidf, const double* dnom, const double* cs, const double* cfl,
                   const double* ch, const double* cp, const double* cfr, const double* cl, const double* cv,
                   KOLM_OUT(dpseg), KOLM_OUT(hlseg), double* crseg, const std::int64_t* flag, std::int64_t* iflcode,
                   std::int64_t* idpcode) {
  // Declared first and kept to the end of the function, so that it spans the argument test and
  // whichever calculation runs.
  const kolm::platform::LibraryFloatModes float_modes;
  // A refused call returns before either calculation starts. g_p_ is among the arguments tested,
  // so it is dereferenced only after this point. cl, cv and the derivative arrays are not in the
  // list.
  if (KOLM_TWIN_REFUSED(g_p_, iptype, mode, wl, wv, qliq, qvap, rhol, rhov, visl, visv, hseg, dseg, foam, flowpar,
                        ffseg, area, voidf, dnom, cs, cfl, ch, cp, cfr, dpseg, hlseg, crseg, flag, iflcode, idpcode))
    return;
  // Values only: the base entry writes the same cells (the diameter when rating and the fraction
  // when sizing go back unchanged).
  if (*g_p_ <= 0) {
    // A count of 0 or below, -1 for instance, lands here. The derivative arrays are not passed on,
    // so they stay as the host left them.
    KOLM_RASCHG(iptype, mode, wl, wv, qliq, qvap, rhol, rhov, visl, visv, hseg, dseg, foam, flowpar, ffseg, area,
                voidf, dnom, cs, cfl, ch, cp, cfr, cl, cv, dpseg, hlseg, crseg, flag, iflcode, idpcode);
  } else {
    raschg_twin(*g_p_, mode, KOLM_PAIR(wl), KOLM_PAIR(wv), KOLM_PAIR(qliq), KOLM_PAIR(qvap), KOLM_PAIR(rhol),
                KOLM_PAIR(rhov), KOLM_PAIR(visl), KOLM_PAIR(visv), KOLM_PAIR(hseg), KOLM_PAIR(dseg), KOLM_PAIR(foam),
                KOLM_PAIR(flowpar), KOLM_PAIR(ffseg), area, voidf, cs, cfl, cp, cfr, KOLM_PAIR(dpseg), KOLM_PAIR(hlseg),
                crseg, flag, iflcode, idpcode);
  }
  // Has to stay the last statement, after both branches; moved ahead of them it would no longer
  // keep either call out of tail position.
  kolm::derivatives::no_tail_call();
}

// Same dispatch as G_KOLM_RASCHG. qliq and qvap are kept in the list for the host's sake.
void G_KOLM_RASCHFS(const std::int64_t* g_p_, KOLM_IN(wl), KOLM_IN(wv), KOLM_IN(qliq), KOLM_IN(qvap), KOLM_IN(rhol),
                    KOLM_IN(rhov), KOLM_IN(visl), KOLM_IN(visv), KOLM_IN(flowpar), const double* voidf,
                    const double* area, const double* cfl, const double* cs, KOLM_OUT(ufl), KOLM_OUT(hlfl),
                    KOLM_OUT(us), const std::int64_t* flag, std::int64_t* flstat, std::int64_t* ldstat) {
  const kolm::platform::LibraryFloatModes float_modes;
  // qliq and qvap are left out of the test because the twin does not read them; the base entry
  // still receives them as given.
  if (KOLM_TWIN_REFUSED(g_p_, wl, wv, rhol, rhov, visl, visv, flowpar, voidf, area, cfl, cs, ufl, hlfl, us, flag,
                        flstat, ldstat))
    return;
  if (*g_p_ <= 0) {
    KOLM_RASCHFS(wl, wv, qliq, qvap, rhol, rhov, visl, visv, flowpar, voidf, area, cfl, cs, ufl, hlfl, us, flag,
                 flstat, ldstat);
  } else {
    // The twin takes qliq and qvap as unnamed parameters, so their pairs must still be passed to
    // keep the later arguments in place.
    raschfs_twin(*g_p_, KOLM_PAIR(wl), KOLM_PAIR(wv), KOLM_PAIR(qliq), KOLM_PAIR(qvap), KOLM_PAIR(rhol),
                 KOLM_PAIR(rhov), KOLM_PAIR(visl), KOLM_PAIR(visv), KOLM_PAIR(flowpar), voidf, area, cfl, cs,
                 KOLM_PAIR(ufl), KOLM_PAIR(hlfl), KOLM_PAIR(us), flag, flstat, ldstat);
  }
  kolm::derivatives::no_tail_call();
}

// Same dispatch with a single result. Values without derivative arrays, rhow to ch, go to both
// branches unchanged.
void G_KOLM_RASCHH2(const std::int64_t* g_p_, KOLM_IN(ul), KOLM_IN(rhol), KOLM_IN(visl), const double* rhow,
                    const double* visw, const double* area, const double* ch, KOLM_IN(uv), KOLM_IN(us), KOLM_IN(ufl),
                    KOLM_OUT(hl)) {
  const kolm::platform::LibraryFloatModes float_modes;
  // Here the list covers all value arguments, and again not the derivative arrays.
  if (KOLM_TWIN_REFUSED(g_p_, ul, rhol, visl, rhow, visw, area, ch, uv, us, ufl, hl)) return;
  if (*g_p_ <= 0) {
    KOLM_RASCHH2(ul, rhol, visl, rhow, visw, area, ch, uv, us, ufl, hl);
  } else {
    raschh2_twin(*g_p_, KOLM_PAIR(ul), KOLM_PAIR(rhol), KOLM_PAIR(visl), rhow, visw, area, ch, KOLM_PAIR(uv),
                 KOLM_PAIR(us), KOLM_PAIR(ufl), KOLM_PAIR(hl));
  }
  kolm::derivatives::no_tail_call();
}

// Same dispatch with three results. The argument named unused goes along to both branches, so each
// call keeps its full argument list.
void G_KOLM_RASCHHA(const std::int64_t* g_p_, KOLM_IN(wl), KOLM_IN(wv), KOLM_IN(ul), KOLM_IN(rhol), KOLM_IN(rhov),
                    KOLM_IN(visl), const double* area, const double* voidf, const double* unused, KOLM_IN(uv),
                    KOLM_IN(us), KOLM_IN(ufl), KOLM_IN(hlfl), KOLM_IN(sigma), const double* sigref, KOLM_OUT(hl),
                    KOLM_OUT(aratio), KOLM_OUT(ueff)) {
  const kolm::platform::LibraryFloatModes float_modes;
  // The argument named unused is not tested, so a null there does not by itself cause a refusal at
  // this point.
  if (KOLM_TWIN_REFUSED(g_p_, wl, wv, ul, rhol, rhov, visl, area, voidf, uv, us, ufl, hlfl, sigma, sigref, hl, aratio,
                        ueff))
    return;
  if (*g_p_ <= 0) {
    KOLM_RASCHHA(wl, wv, ul, rhol, rhov, visl, area, voidf, unused, uv, us, ufl, hlfl, sigma, sigref, hl, aratio,
                 ueff);
  } else {
    // The pairs must follow the order of raschha_twin's parameters. Inputs and results differ in
    // constness, but a swap between two inputs would compile.
    raschha_twin(*g_p_, KOLM_PAIR(wl), KOLM_PAIR(wv), KOLM_PAIR(ul), KOLM_PAIR(rhol), KOLM_PAIR(rhov), KOLM_PAIR(visl),
                 area, voidf, unused, KOLM_PAIR(uv), KOLM_PAIR(us), KOLM_PAIR(ufl), KOLM_PAIR(hlfl), KOLM_PAIR(sigma),
                 sigref, KOLM_PAIR(hl), KOLM_PAIR(aratio), KOLM_PAIR(ueff));
  }
  kolm::derivatives::no_tail_call();
}
