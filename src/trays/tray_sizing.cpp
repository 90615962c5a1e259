// Tray sizing: the driver over the stages of a section.
#include <array>
#include <cstdint>

#include "channel/entry_arguments.h"
#include "channel/unrated_stage.h"
#include "numeric/real.h"
#include "numeric/instantiate.h"
#include "platform/user_routine.h"
#include "trays/circle_geometry.h"
#include "trays/kister_haas.h"
#include "trays/sieve_cap_methods.h"
#include "trays/tray_defaults.h"
#include "trays/tray_drivers.h"
#include "trays/tray_messages.h"
#include "trays/tray_stage_results.h"

namespace kolm::trays {

using numeric::Dual;
using numeric::IMISS;
using numeric::RMISS;
using numeric::value;

namespace {

// ---- the sizing routine of each tray type and flooding method ----------------------------------

enum class Sizer { SieveCap, User, KisterHaas, Glitsch, Ballast, Flexitray, FloatValve };

bool csb_method(std::int64_t m) { return m <= 3 || m == 10 || m == 11; }
bool csb_or_kister(std::int64_t m) { return csb_method(m) || m == 9; }
bool user_method(std::int64_t m) { return m == 5; }
bool kister_method(std::int64_t m) { return m == 9; }
bool any_method(std::int64_t) { return true; }

struct SizingMethod {
  std::int32_t itray;                // 0: every code without rows of its own
  bool (*applies)(std::int64_t);     // flooding methods the row takes
  Sizer sizer;
  bool slot_ratio;                   // the area ratio is the cap slot ratio (else the hole ratio)
};

// First matching row of the tray type (bubble caps and unlisted codes share the rows of code 0).
constexpr SizingMethod kSizingMethods[] = {
    {2, csb_method, Sizer::SieveCap, false},    {2, user_method, Sizer::User, false},
    {2, kister_method, Sizer::KisterHaas, false}, {2, any_method, Sizer::Glitsch, false},
    {3, any_method, Sizer::Ballast, false},     {4, any_method, Sizer::Flexitray, false},
    {5, any_method, Sizer::FloatValve, false},  {0, csb_or_kister, Sizer::SieveCap, true},
    {0, user_method, Sizer::User, true},        {0, any_method, Sizer::Glitsch, true},
};

const SizingMethod& sizing_method(std::int64_t itray, std::int64_t method) {
  const auto code = static_cast<std::int32_t>(itray);  // the low 32 bits name the tray type
  const std::int32_t rows = code >= 2 && code <= 5 ? code : 0;
  for (const SizingMethod& m : kSizingMethods)
    if (m.itray == rows && m.applies(method)) return m;
  return kSizingMethods[std::size(kSizingMethods) - 1];
}

// ---- one stage -----------------------------------------------------------------------------------

// The stage's traffic and the section's inputs, flows times the over-design factor.
template <class R>
struct SizingStage {
  std::int64_t stage = 0;
  R liq = 0.0, vap = 0.0, ql = 0.0, qv = 0.0, qr = 0.0;
  R rhol = 0.0, rhov = 0.0, sigma = 0.0, fp = 0.0;
  double visl = 0.0;
};

template <class R>
void say_kister_not_for_caps(const channel::ENGCTL& ctl) {
  HistoryMessage m;
  m.line().line().line().blanks(6).text("KISTER METHOD NOT ALLOWED FOR BUBBLE CAPS.");
  m.send(diag_handle(ctl));
}

void trace_stage(std::int64_t nsect, std::int64_t k, const channel::ENGCTL& ctl) {
  HistoryMessage m;
  m.line().line().line().blanks(6).text("*** TRAY DESIGN CALC FOR SECTION").integer(nsect, 3).blanks(3).text("STAGE");
  m.integer(k, 3).blanks(1).text("***");
  m.send(diag_handle(ctl));
}

// The host's sizing routine: constants to the twin; every result the routine leaves is missing.
template <class R>
void size_by_user(const TraySizingArgs<R>& a, const SizingStage<R>& s, double ratio, std::array<double, 3>& work,
                  TraySizing<R>& out) {
  const std::int64_t mode = 1;
  std::int64_t k = s.stage;
  const std::size_t i = static_cast<std::size_t>(k - 1);
  double ml = value(s.liq), mv = value(s.vap), ql = value(s.ql), qv = value(s.qv), rhol = value(s.rhol),
         rhov = value(s.rhov), sigma = value(s.sigma), fp = value(s.fp), qr = value(s.qr), foam = a.FOAM.value(),
         tspace = a.TSPACE.value(), fracfl = a.FRACFL.value();
  double diam = RMISS;
  std::array<double, 3> limits = {a.DCAMIN.value(), ratio, a.DMIN.value()};
  std::array<double, 4> ret;
  ret.fill(RMISS);
  double missing_cell = RMISS;
  double user_term = qv * numeric::sqrt(rhov);
  std::int64_t iscratch = 0;
  double rscratch = 0.0;
  channel::ENGCTL& ctl = *a.ENGCTL;
  platform::UserRoutineArgs args = platform::zero_user_args();
  void* cells[32] = {const_cast<std::int64_t*>(&mode), &k, &ml, &mv, &ql, &qv, &rhol, &rhov, &sigma, &fp, &qr, &foam,
                     const_cast<std::int64_t*>(a.NPASS), &tspace, &fracfl, &diam, limits.data(), &work[0],
                     &ctl.TRUSRNI, platform::user_array_from(a.IUSR, *a.NIUSR, ctl.TRUSRIOFF, &iscratch), &ctl.TRUSRNR,
                     platform::user_array_from(a.RUSR.x, *a.NRUSR, ctl.TRUSRROFF, &rscratch), ret.data(),
                     &work[1], a.PRES.x + i, a.WML.x + i, a.WMV.x + i, a.VISL.x + i, a.VISV.x + i, &missing_cell,
                     &user_term, &work[2]};
  for (std::size_t c = 0; c < 32; ++c) args[c] = cells[c];
  platform::call_user_routine(&ctl.TRUSRFN, args);
  out.dia.weirl = ret[0];
  out.dia.vdc = ret[1];
  out.dia.adc = ret[2];
  out.dia.aact = ret[3];
  out.dia.diam = diam;
}

template <class R>
void size_stage(const TraySizingArgs<R>& a, const SizingMethod& m, const SizingStage<R>& s, R& hweir,
                std::int64_t level, std::array<double, 3>& work, TraySizing<R>& out) {
  channel::ENGCTL& ctl = *a.ENGCTL;
  const std::int64_t method = *a.IFLMETH, npass = *a.NPASS;
  const R ratio = m.slot_ratio ? a.CSLOTAR.get() : a.HOLEAR.get();
  switch (m.sizer) {
    case Sizer::SieveCap: {
      const SieveCapSizingInput<R> in{.liq = s.liq,
                                      .ql = s.ql,
                                      .qv = s.qv,
                                      .rhol = s.rhol,
                                      .rhov = s.rhov,
                                      .sigma = s.sigma,
                                      .fp = s.fp,
                                      .qr = s.qr,
                                      .sysf = a.FOAM.get(),
                                      .fracfl = a.FRACFL.get(),
                                      .tspace = a.TSPACE.get(),
                                      .npass = npass,
                                      .dcfrac = a.DCAMIN.value(),
                                      .ahaa = ratio};
      SieveCapSizing<R> r;
      SIEVECAPSZ(method, in, hweir, r, ctl);
      out.dia.weirl = r.weir_len;
      out.dia.vdc = r.dc_vel;
      out.dia.adc = r.adc;
      out.dia.aact = r.aa;
      out.dia.diam = r.diam;
      return;
    }
    case Sizer::KisterHaas: {
      std::int64_t status = 0, conv = 0;
      KHSIZE<R>(s.liq, s.vap, s.ql, s.qv, s.rhol, s.rhov, s.sigma, s.visl, a.FOAM.get(), a.FRACFL.get(), a.TSPACE.get(),
                npass, a.DCAMIN.value(), out.dia.weirl, ratio, out.dia.adc, out.dia.aact, out.dia.diam, *a.NSECT,
                s.stage, status, conv, ctl);
      return;
    }
    case Sizer::User:
      size_by_user(a, s, value(ratio), work, out);
      return;
    default:
      break;
  }
  const ValveSizing<R> in{.method = method,
                         .lmass = s.liq,
                         .vmass = s.vap,
                         .qliq = s.ql,
                         .qvap = s.qv,
                         .rhol = s.rhol,
                         .rhov = s.rhov,
                         .sigma = s.sigma,
                         .foam = a.FOAM.get(),
                         .ff = a.FRACFL.get(),
                         .tspace = a.TSPACE.get(),
                         .npass = npass,
                         .dcmin = a.DCAMIN.value(),
                         .dpflag = ctl.SZDPFLAG == IMISS ? 0 : ctl.SZDPFLAG,
                         .clearance = a.DCCLR.get(),
                         .hweir = hweir,
                         .valve_type = *a.IVTYPE,
                         .material = *a.IVMAT,
                         .valve_thick = a.VALVET.value(),
                         .deck_thick = a.DECKT.value(),
                         .dpdiv = a.DPDIV.get(),
                         .dmin = a.DMIN.value(),
                         .level = level,
                         .section = *a.NSECT,
                         .stage = s.stage};
  switch (m.sizer) {
    case Sizer::Ballast: BALSZ(in, out, ctl); break;
    case Sizer::Flexitray: FLXSZ(in, out, ctl); break;
    case Sizer::FloatValve: FLTSZ(in, out, ctl); break;
    default: GLSZ(in, out, ctl); break;
  }
}

// The first input of stage k's traffic that no sizing routine can use (empty when none), with its
// history line: a flow negative, missing or not finite; a density or the surface tension not above
// zero, missing or not finite; the liquid viscosity (read by one method only) given but not above
// zero or not finite.
template <class R>
std::string_view unusable_traffic(const TraySizingArgs<R>& a, std::int64_t k) {
  using channel::StageInputRule::Flow;
  using channel::StageInputRule::GivenProperty;
  using channel::StageInputRule::Property;
  const std::int64_t i = k - 1;
  const std::string_view bad = channel::first_unusable(
      {{"WL", a.WL.value(i), Flow}, {"WV", a.WV.value(i), Flow}, {"QLIQ", a.QLIQ.value(i), Flow},
       {"QVAP", a.QVAP.value(i), Flow}, {"RHOL", a.RHOL.value(i), Property}, {"RHOV", a.RHOV.value(i), Property},
       {"VISL", a.VISL.value(i), GivenProperty}, {"SIGMA", a.SIGMA.value(i), Property}});
  if (!bad.empty()) channel::report_unrated_stage(diag_handle(*a.ENGCTL), " TRAY SIZING", k, bad, "NOT SIZED");
  return bad;
}

// Downcomer widths, chords and flow path of one sized stage (m).
template <class R>
struct StageLayout {
  R ws = 0.0, wc = 0.0, wo = 0.0, fpl = 0.0;
  R centre_chord = 0.0, offset = 0.0, outer_chord = 0.0, inner_chord = 0.0;
};

template <class R>
StageLayout<R> downcomer_layout(std::int64_t npass, const R& d, const R& lw, const R& adc) {
  StageLayout<R> l;
  const R r = d * d - lw * lw;
  // At a weir as long as the diameter the square root has no derivative: the width takes D's.
  l.ws = value(r) > 0.0 ? R((d - numeric::sqrt(r)) * 0.5) : R((d - R(numeric::sqrt(value(r)))) * 0.5);
  l.fpl = d - 2.0 * l.ws;
  std::array<R, 3> geom = {d, l.ws, R(0.0)};
  std::array<R, 6> res{};
  const R upper = 1.25 * l.ws;
  if (npass == 2) {
    l.wc = dc_width_solve<R>(2, geom.data(), adc, upper, res.data());
    l.fpl = (d - l.wc - 2.0 * l.ws) / 2.0;
    l.centre_chord = res[1];
  } else if (npass == 3) {
    l.wo = dc_width_solve<R>(3, geom.data(), adc, upper, res.data());
    l.fpl = (d - 2.0 * l.ws - 2.0 * l.wo) / 3.0;
    l.offset = res[3];
    l.outer_chord = res[4];
    l.inner_chord = res[5];
  } else if (npass == 4) {
    l.wc = dc_width_solve<R>(2, geom.data(), adc, upper, res.data());
    l.centre_chord = res[1];
    geom[2] = l.wc;
    l.wo = dc_width_solve<R>(4, geom.data(), adc, upper, res.data());
    l.fpl = (d - l.wc - 2.0 * l.ws - 2.0 * l.wo) / 4.0;
    l.offset = res[3];
    l.outer_chord = res[4];
    l.inner_chord = res[5];
  }
  return l;
}


}  // namespace

template <class R>
void tray_sizing_driver(const TraySizingArgs<R>& a) {
  channel::ENGCTL& ctl = *a.ENGCTL;
  const std::int64_t nstg = *a.NSTG, first = *a.ISTART, last = *a.IEND, npass = *a.NPASS;
  const std::int64_t level = channel::object_diag_level(ctl.DIAGOBJ);
  bool kister_noted = false;
  std::array<double, 3> user_work{};  // the user routine's own cells, kept over the stages of a call

  *a.IDMXST = 0;
  double dmax = 0.0, dpsec = 0.0;
  a.DIAM.set_value(dmax);
  a.DPSECSZ.set_value(dpsec);

  if (!stages_in_range(" TRAY SIZING: NO STAGE SIZED", npass, first, last, nstg, ctl)) {
    a.DPSECSZ.set_value(RMISS);
    return;
  }

  const SizingMethod& m = sizing_method(*a.ITRAY, *a.IFLMETH);
  const R ovdes = a.OVDES.get();
  const R tspace = a.TSPACE.get();
  R hweir = a.HWEIR.get();
  bool drop_given = false;
  TraySizing<R> out;  // the results of one stage, set afresh at each stage
  for (std::int64_t k = first; k <= last; ++k) {
    const std::int64_t i = k - 1;
    // A stage whose traffic no sizing routine can use is not sized: its results missing, it
    // governs nothing and adds no drop.
    if (!unusable_traffic(a, k).empty()) {
      a.DSTAGE.set(i, R(RMISS));
      a.AACT.set_value(i, RMISS);
      a.ADCS.set_value(i, RMISS);
      a.DPSTGSZ.set(i, R(RMISS));
      continue;
    }
    // Every member formed in place, in order.
    const SizingStage<R> s{.stage = k,
                           .liq = a.WL[i] * ovdes,
                           .vap = a.WV[i] * ovdes,
                           .ql = a.QLIQ[i] * ovdes,
                           .qv = a.QVAP[i] * ovdes,
                           .qr = a.QRV[i] * ovdes,
                           .rhol = a.RHOL[i],
                           .rhov = a.RHOV[i],
                           .sigma = a.SIGMA[i],
                           .fp = a.FLOWPAR[i],
                           .visl = a.VISL.value(i)};

    // The stage's results start afresh: every real missing but the capacity factors, drop and
    // backup, which start at 0; the statuses 0.
    mark_sizing_missing(out);
    out.dia.caf = 0.0;
    out.dia.caf0 = 0.0;
    out.dp = 0.0;
    out.backup_frac = 0.0;
    out.status = 0;
    out.status2 = 0;

    if (channel::diag_level(ctl) > 4) trace_stage(*a.NSECT, k, ctl);
    size_stage(a, m, s, hweir, level, user_work, out);
    if (m.slot_ratio && kister_method(*a.IFLMETH) && !kister_noted) {
      say_kister_not_for_caps<R>(ctl);
      kister_noted = true;
    }

    const ValveDiameter<R>& dia = out.dia;

    a.DSTAGE.set(i, dia.diam);
    a.AACT.set_value(i, value(dia.aact));
    a.ADCS.set_value(i, value(dia.adc));
    R p = out.dp;
    if (ctl.STATHEAD != 0 && !missing(p)) p = p + 9.80665 * s.rhov * tspace;
    a.DPSTGSZ.set(i, p);
    if (!missing(p)) {
      dpsec += value(p);
      drop_given = true;
    }

    if (value(dia.diam) > dmax) {
      dmax = value(dia.diam);
      *a.IDMXST = k;
      a.SWLEN.set_value(value(dia.weirl));
      a.SDCVEL.set(s.ql / static_cast<double>(npass) / dia.adc);
      a.DCARAT.set_value(value(dia.adc) * static_cast<double>(npass) / (0.7853981625 * dmax * dmax));
      a.CSVALV1.set_value(value(dia.caf));
      a.CSVALV2.set_value(dia.caf0);
      // The downcomer layout of the governing stage is reported by value only: the twin forms it
      // on values, without derivatives that nothing reads.
      const StageLayout<double> l = downcomer_layout(npass, value(dia.diam), value(dia.weirl), value(dia.adc));
      a.FPLGOV.set_value(l.fpl);
      a.ADCGOV.set(dia.adc);
      a.AACTGOV.set_value(value(dia.aact));
      a.BKFRGOV.set(out.backup_frac);
      a.DPNOSH.set_value(value(out.dp));
      const std::array<double, 8> words = {l.ws, l.wc, l.wo, value(dia.weirl), l.centre_chord, l.outer_chord,
                                           l.inner_chord, l.offset};
      for (std::size_t w = 0; w < words.size(); ++w) a.TSZRES.set_value(static_cast<std::int64_t>(w), words[w]);
    }
  }
  // The diameter of a section no stage of which governs stays 0; its drop over no stage drop is
  // missing (an empty range keeps 0).
  a.DIAM.set_value(dmax);
  a.DPSECSZ.set_value(drop_given || last < first ? dpsec : RMISS);
  a.HWEIR.set(hweir);
}

void TRAYSZDRV(KOLM_TRAYSZ_ARGS(KOLM_ARG_PARAM)) {
  TraySizingArgs<double> a;
  KOLM_TRAYSZ_ARGS(KOLM_BASE_FILL)
  tray_sizing_driver<double>(a);
}

KOLM_INSTANTIATE_ROUTINES(tray_sizing_driver)

}  // namespace kolm::trays
