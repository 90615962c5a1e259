// Exported derivative twins of the Raschig method entries.
#include "kolm/packing_correlations.h"

#include "numeric/twin_entry.h"
#include "packing/raschig.h"

using kolm::numeric::Dual;
using kolm::numeric::TwinCall;

// An active scalar argument: value, derivative array, leading dimension (never read for a scalar).
#define KOLM_IN(x) const double *x, const double *g_##x, const std::int64_t *
#define KOLM_OUT(x) double *x, double *g_##x, const std::int64_t *

void G_KOLM_RASCHG(const std::int64_t* g_p_, const std::int64_t* iptype, const std::int64_t* mode, KOLM_IN(wl),
                   KOLM_IN(wv), KOLM_IN(qliq), KOLM_IN(qvap), KOLM_IN(rhol), KOLM_IN(rhov), KOLM_IN(visl),
                   KOLM_IN(visv), KOLM_IN(hseg), KOLM_OUT(dseg), KOLM_IN(foam), KOLM_IN(flowpar), KOLM_OUT(ffseg),
                   const double* area, const double* voidf, const double* dnom, const double* cs, const double* cfl,
                   const double* ch, const double* cp, const double* cfr, const double* cl, const double* cv,
                   KOLM_OUT(dpseg), KOLM_OUT(hlseg), double* crseg, const std::int64_t* flag, std::int64_t* iflcode,
                   std::int64_t* idpcode) {
  const TwinCall call(*g_p_);
  const bool rating = *mode == 2;
  using kolm::numeric::RMISS;
  const kolm::packing::SegmentStream<Dual> s{
      RMISS, call.load(*wl, g_wl), call.load(*wv, g_wv), call.load(*qliq, g_qliq), call.load(*qvap, g_qvap),
      call.load(*rhol, g_rhol), call.load(*rhov, g_rhov), call.load(*visl, g_visl), call.load(*visv, g_visv), RMISS,
      call.load(*flowpar, g_flowpar), RMISS, call.load(*foam, g_foam)};
  const kolm::packing::PackingData k =
      kolm::packing::raschig_packing(*iptype, *area, *voidf, *dnom, {*cs, *cfl, *ch, *cp, *cfr}, *cl, *cv);
  // Sizing reads the fraction's derivatives and writes the diameter's; rating the other way.
  kolm::packing::SegmentResult<Dual> r;
  r.diameter = rating ? call.load(*dseg, g_dseg) : Dual(*dseg);
  r.frac = rating ? Dual(*ffseg) : call.load(*ffseg, g_ffseg);
  r.dp = 0.0;
  r.holdup = 0.0;
  r.cap_ratio = 0.0;
  r.flood_code = *iflcode;
  r.dp_code = *idpcode;
  const Dual h = call.load(*hseg, g_hseg);
  kolm::packing::raschig_segment<Dual>(*mode, s, k, h, r, *flag == 1);
  if (rating) {
    call.store(r.frac, ffseg, g_ffseg);
  } else {
    call.store(r.diameter, dseg, g_dseg);
  }
  call.store(r.dp, dpseg, g_dpseg);
  call.store(r.holdup, hlseg, g_hlseg);
  *crseg = r.cap_ratio;
  *iflcode = r.flood_code;
  *idpcode = r.dp_code;
}

void G_KOLM_RASCHFS(const std::int64_t* g_p_, KOLM_IN(wl), KOLM_IN(wv), KOLM_IN(qliq), KOLM_IN(qvap), KOLM_IN(rhol),
                    KOLM_IN(rhov), KOLM_IN(visl), KOLM_IN(visv), KOLM_IN(flowpar), const double* voidf,
                    const double* area, const double* cfl, const double* cs, KOLM_OUT(ufl), KOLM_OUT(hlfl),
                    KOLM_OUT(us), const std::int64_t* flag, std::int64_t* flstat, std::int64_t* ldstat) {
  const TwinCall call(*g_p_);
  using kolm::numeric::RMISS;
  const kolm::packing::SegmentStream<Dual> s{
      RMISS, call.load(*wl, g_wl), call.load(*wv, g_wv), call.load(*qliq, g_qliq), call.load(*qvap, g_qvap),
      call.load(*rhol, g_rhol), call.load(*rhov, g_rhov), call.load(*visl, g_visl), call.load(*visv, g_visv),
      RMISS, call.load(*flowpar, g_flowpar), RMISS, RMISS};
  kolm::packing::RaschigPoints<Dual> p;
  p.flood_status = *flstat;
  p.load_status = *ldstat;
  kolm::packing::KOLM_RASCHFS<Dual>(s, kolm::packing::raschig_points_packing(*voidf, *area, *cfl, *cs), *flag, p);
  *flstat = p.flood_status;
  *ldstat = p.load_status;
  call.store(p.ufl, ufl, g_ufl);
  call.store(p.hlfl, hlfl, g_hlfl);
  call.store(p.us, us, g_us);
}

void G_KOLM_RASCHH2(const std::int64_t* g_p_, KOLM_IN(ul), KOLM_IN(rhol), KOLM_IN(visl), const double* rhow,
                    const double* visw, const double* area, const double* ch, KOLM_IN(uv), KOLM_IN(us), KOLM_IN(ufl),
                    KOLM_OUT(hl)) {
  const TwinCall call(*g_p_);
  Dual h;
  kolm::packing::KOLM_RASCHH2<Dual>(call.load(*ul, g_ul), call.load(*rhol, g_rhol), call.load(*visl, g_visl), *rhow,
                                    *visw, *area, *ch, call.load(*uv, g_uv), call.load(*us, g_us),
                                    call.load(*ufl, g_ufl), h);
  call.store(h, hl, g_hl);
}

void G_KOLM_RASCHHA(const std::int64_t* g_p_, KOLM_IN(wl), KOLM_IN(wv), KOLM_IN(ul), KOLM_IN(rhol), KOLM_IN(rhov),
                    KOLM_IN(visl), const double* area, const double* voidf, const double* unused, KOLM_IN(uv),
                    KOLM_IN(us), KOLM_IN(ufl), KOLM_IN(hlfl), KOLM_IN(sigma), const double* sigref, KOLM_OUT(hl),
                    KOLM_OUT(aratio), KOLM_OUT(ueff)) {
  const TwinCall call(*g_p_);
  using kolm::numeric::RMISS;
  const kolm::packing::SegmentStream<Dual> s{RMISS,
                                             call.load(*wl, g_wl),
                                             call.load(*wv, g_wv),
                                             RMISS,
                                             RMISS,
                                             call.load(*rhol, g_rhol),
                                             call.load(*rhov, g_rhov),
                                             call.load(*visl, g_visl),
                                             RMISS,
                                             call.load(*sigma, g_sigma),
                                             RMISS,
                                             RMISS,
                                             RMISS};
  kolm::packing::PackingData k;
  k.area = *area;
  k.void_fraction = *voidf;
  kolm::packing::RaschigHoldup<Dual> out;
  kolm::packing::KOLM_RASCHHA<Dual>(s, k, *unused, *sigref, {call.load(*ul, g_ul), call.load(*uv, g_uv)},
                                    {call.load(*ufl, g_ufl), call.load(*hlfl, g_hlfl), call.load(*us, g_us)}, out);
  call.store(out.hl, hl, g_hl);
  call.store(out.aratio, aratio, g_aratio);
  call.store(out.ueff, ueff, g_ueff);
}
