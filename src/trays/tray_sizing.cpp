// Tray sizing: the driver over the stages of a section.
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
#include <string_view>
#include <utility>

#include "channel/entry_arguments.h"
#include "channel/unrated_stage.h"
#include "numeric/no_value.h"
#include "numeric/real.h"
#include "numeric/instantiate.h"
#include "platform/user_routine.h"
#include "trays/circle_geometry.h"
#include "trays/finite_results.h"
#include "trays/flexitray_trays.h"
#include "trays/kister_haas.h"
#include "trays/sieve_cap_methods.h"
#include "trays/tray_defaults.h"
#include "trays/tray_drivers.h"
#include "trays/tray_messages.h"
#include "trays/tray_missing_inputs.h"
#include "trays/tray_stage_results.h"

namespace kolm::trays {

using numeric::Dual;
using numeric::formed_without_value;
using numeric::IMISS;
using numeric::missing;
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
  // The rows looked at in order, each row's test of the method known when compiling.
  const SizingMethod* found = &kSizingMethods[std::size(kSizingMethods) - 1];
  [&]<std::size_t... K>(std::index_sequence<K...>) {
    (void)((kSizingMethods[K].itray == rows && kSizingMethods[K].applies(method) && (found = &kSizingMethods[K])) ||
           ...);
  }(std::make_index_sequence<std::size(kSizingMethods)>{});
  return *found;
}

// ---- missing inputs ------------------------------------------------------------------------------

// What the sizing makes of each real input that is missing (trays/tray_missing_inputs.h), in the
// order of the entry's table. The sieve and cap sizing reads the flow parameter, the vapour load
// and its area ratio (the hole ratio for sieve trays, the slot ratio for caps), and completes a
// missing weir height of the SDO72 method (0.0508 m); the Kister and Haas sizing reads the hole
// ratio, the Flexitray sizing the minimum diameter, and the Ballast sizing with its pressure drop
// the weir height, clearance, valve thickness and the divisor of the drop, and the deck thickness
// only through its deck code, which a missing one has: 4, that of the thickest deck.
template <class Args>
const SizingMethod& method_of(const Args& a) {
  return sizing_method(*a.ITRAY, *a.IFLMETH);
}
template <class Args>
bool ballast_drop(const Args& a) {
  return method_of(a).sizer == Sizer::Ballast && a.ENGCTL->SZDPFLAG != IMISS && a.ENGCTL->SZDPFLAG != 0;
}
MissingInput read_when(bool read) { return read ? MissingInput::Missing : MissingInput::Unread; }
template <class Args>
MissingInput for_ballast_drop(const Args& a) {
  return read_when(ballast_drop(a));
}
// The per-stage flow parameter and vapour load: read by the sieve and cap sizing, handed to the
// host's routine by the user sizing; no other call reads them. So for the values only the host's
// routine takes.
template <class Args>
MissingInput for_sieve_cap(const Args& a) {
  const Sizer s = method_of(a).sizer;
  return s == Sizer::SieveCap ? MissingInput::Missing : s == Sizer::User ? MissingInput::Unread : MissingInput::Unused;
}
template <class Args>
MissingInput for_host(const Args& a) {
  return user_method(*a.IFLMETH) && method_of(a).sizer == Sizer::User ? MissingInput::Unread : MissingInput::Unused;
}
template <class Args>
MissingInput slot_ratio(const Args& a) {
  return read_when(method_of(a).sizer == Sizer::SieveCap && method_of(a).slot_ratio);
}
template <class Args>
MissingInput hole_ratio(const Args& a) {
  const SizingMethod& m = method_of(a);
  return read_when((m.sizer == Sizer::SieveCap && !m.slot_ratio) || m.sizer == Sizer::KisterHaas);
}
template <class Args>
MissingInput minimum_diameter(const Args& a) {
  return read_when(method_of(a).sizer == Sizer::Flexitray);
}
// The deck thickness, read through its deck code (a missing one's 4) by the Ballast sizing with its
// drop alone.
template <class Args>
MissingInput deck_thickness(const Args& a) {
  return ballast_drop(a) ? MissingInput::Default : MissingInput::Unread;
}
template <class Args>
MissingInput weir_height(const Args& a) {
  if (method_of(a).sizer == Sizer::SieveCap && *a.IFLMETH == KOLM_FLOOD_SDO72) return MissingInput::Default;
  return read_when(ballast_drop(a));
}

// The Kister and Haas sizing reads the liquid viscosity only in a range check that writes a
// message: a missing one is compared as the marker; no other sizing reads it.
template <class Args>
MissingInput liquid_viscosity(const Args& a) {
  return method_of(a).sizer == Sizer::KisterHaas ? MissingInput::Default : MissingInput::Unread;
}

template <class R>
constexpr auto sizing_inputs() {
  using A = TraySizingArgs<R>;
  constexpr auto U = MissingInput::Unread, M = MissingInput::Missing;
  using Row = MissingInputRow<A>;
  // (what a value of each is refused for, 0 of a divisor and the bound of the minimum downcomer
  // fraction among them, is its row of the class table's: channel/entry_classes.h)
  return MissingInputTable(std::to_array<Row>({
      {"TSPACE", &A::TSPACE, false, M},
      {"FRACFL", &A::FRACFL, false, M},
      {"FOAM", &A::FOAM, false, M},
      {"DMIN", &A::DMIN, false, minimum_diameter<A>},
      {"DCAMIN", &A::DCAMIN, false, M},
      {"OVDES", &A::OVDES, false, M},
      {"HWEIR", &A::HWEIR, false, weir_height<A>},
      {"DCCLR", &A::DCCLR, false, for_ballast_drop<A>},
      {"DECKT", &A::DECKT, false, default_where(deck_thickness<A>)},  // the deck code 4
      {"VALVET", &A::VALVET, false, for_ballast_drop<A>},
      {"CSLOTAR", &A::CSLOTAR, false, slot_ratio<A>},
      {"HOLEAR", &A::HOLEAR, false, hole_ratio<A>},
      {"DPDIV", &A::DPDIV, false, for_ballast_drop<A>},
      {"WL", &A::WL, true, M},  // what is formed from them missing
      {"WV", &A::WV, true, M},
      {"QLIQ", &A::QLIQ, true, M},
      {"QVAP", &A::QVAP, true, M},
      {"RHOL", &A::RHOL, true, M},
      {"RHOV", &A::RHOV, true, M},
      {"VISL", &A::VISL, true, default_where(liquid_viscosity<A>)},
      {"VISV", &A::VISV, true, for_host<A>},
      {"SIGMA", &A::SIGMA, true, M},
      {"FLOWPAR", &A::FLOWPAR, true, for_sieve_cap<A>},
      {"QRV", &A::QRV, true, for_sieve_cap<A>},
      {"PRES", &A::PRES, true, for_host<A>},  // the host's routine only
      {"RUSR", &A::RUSR, false, U},
      {"WML", &A::WML, true, for_host<A>},
      {"WMV", &A::WMV, true, for_host<A>},
  }), KOLM_REAL_INPUTS(TRAYSZ), channel::entry_classes("QVKOLM_TRAYSZ"));
}
template <class R>
constexpr auto kSizingInputs = sizing_inputs<R>();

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
  // (a flow of -0 is +0: x + 0.0; the routine receives the marker for a value the call has none
  // for, trays/tray_missing_inputs.h)
  double ml = host_value(value(s.liq) + 0.0), mv = host_value(value(s.vap) + 0.0), ql = host_value(value(s.ql) + 0.0),
         qv = host_value(value(s.qv) + 0.0), rhol = host_value(value(s.rhol)), rhov = host_value(value(s.rhov)),
         sigma = host_value(value(s.sigma)), fp = value(s.fp), qr = value(s.qr), foam = host_value(a.FOAM.value()),
         tspace = host_value(a.TSPACE.value()), fracfl = host_value(a.FRACFL.value()), visl = s.visl;
  double diam = RMISS;
  std::array<double, 3> limits = {host_value(a.DCAMIN.value()), host_value(ratio), a.DMIN.value()};
  std::array<double, 4> ret;
  ret.fill(RMISS);
  double missing_cell = RMISS;
  double user_term = host_value(value(s.qv) * numeric::sqrt(value(s.rhov)));
  std::int64_t iscratch = 0;
  double rscratch = 0.0;
  channel::ENGCTL& ctl = *a.ENGCTL;
  platform::UserRoutineArgs args = platform::zero_user_args();
  void* cells[32] = {const_cast<std::int64_t*>(&mode), &k, &ml, &mv, &ql, &qv, &rhol, &rhov, &sigma, &fp, &qr, &foam,
                     const_cast<std::int64_t*>(a.NPASS), &tspace, &fracfl, &diam, limits.data(), &work[0],
                     &ctl.TRUSRNI, platform::user_array_from(a.IUSR, *a.NIUSR, ctl.TRUSRIOFF, &iscratch), &ctl.TRUSRNR,
                     platform::user_array_from(a.RUSR.x, *a.NRUSR, ctl.TRUSRROFF, &rscratch), ret.data(),
                     &work[1], a.PRES.x + i, a.WML.x + i, a.WMV.x + i, &visl, a.VISV.x + i, &missing_cell,
                     &user_term, &work[2]};
  for (std::size_t c = 0; c < 32; ++c) args[c] = cells[c];
  platform::call_user_routine(&ctl.TRUSRFN, args);
  out.dia.weirl = ret[0];
  out.dia.vdc = ret[1];
  out.dia.adc = ret[2];
  out.dia.aact = ret[3];
  out.dia.diam = diam;
}

// Sizes one stage into out; returns the capacity factor the method sized at (C_SB of the sieve and
// cap methods, the Glitsch CAF of the Glitsch and Ballast sizing), RMISS for a method that reports
// none. Its records' reals are copied in line: the derivative rows of a copy move in blocks
// chosen by the direction count, a choice made once for the copies that follow one another.
template <class R>
[[gnu::flatten]] double size_stage(const TraySizingArgs<R>& a, const SizingMethod& m, const SizingStage<R>& s, R& hweir,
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
      return value(r.csb);
    }
    case Sizer::KisterHaas: {
      // The clear-liquid height of the fit takes the liquid load to a negative power: without
      // liquid it has no value and the iteration shrinks the column towards nothing. No size.
      if (value(s.ql) == 0.0) return RMISS;
      std::int64_t status = 0, conv = 0;
      KHSIZE<R>(s.liq, s.vap, s.ql, s.qv, s.rhol, s.rhov, s.sigma, s.visl, a.FOAM.get(), a.FRACFL.get(), a.TSPACE.get(),
                npass, a.DCAMIN.value(), out.dia.weirl, ratio, out.dia.adc, out.dia.aact, out.dia.diam, *a.NSECT,
                s.stage, status, conv, ctl);
      return RMISS;
    }
    case Sizer::User:
      size_by_user(a, s, value(ratio), work, out);
      return RMISS;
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
    case Sizer::Ballast: BALSZ(in, out, ctl); return value(out.dia.caf);
    case Sizer::Flexitray: FLXSZ(in, out, ctl); return RMISS;
    case Sizer::FloatValve: FLTSZ(in, out, ctl); return RMISS;
    default: GLSZ(in, out, ctl); return value(out.dia.caf);
  }
}

// What explains that stage row i gave no size, or lost a result though it was sized: no liquid or
// no vapour flow, no downcomer area asked for (DCAMIN 0), else a vapour at least as dense as its
// liquid, else `otherwise` (what came out unusable). (An input without a value explains only what
// is formed from it, which is not lost: its own line names it.)
template <class R>
std::string_view sizing_reason(const TraySizingArgs<R>& a, std::int64_t i, std::string_view otherwise) {
  if (a.QLIQ.value(i) == 0.0) return "QLIQ";
  if (a.QVAP.value(i) == 0.0) return "QVAP";
  if (a.DCAMIN.value() == 0.0) return "DCAMIN";
  if (a.RHOV.value(i) >= a.RHOL.value(i)) return "RHOV";
  return otherwise;
}

// Why a stage gives no size (empty when it does): a capacity factor of 0 or below (its fit taken
// far outside its range, as the Glitsch capacity factor for vapour above about 208 kg/m3); a
// capacity factor that is no number, or a diameter that is not a number above zero and below the
// missing marker (a correlation without a value at no liquid or no vapour flow, or with a vapour at
// least as dense as its liquid where it has no floor of the density difference; a user routine's
// diameter as the routine left it); a Flexitray sizing whose side-segment angle has no value (its
// search finds no root) where no flow explains it; an active area of 0 or below or a negative
// downcomer area. A valve-tray diameter iteration out of steps sizes the stage at its last iterate
// where that is a diameter; its areas are not read. The cause is a name the line follows with
// " OUT OF RANGE", or a condition the line gives alone (" NO SIDE SEGMENT ANGLE").
struct Unsized {
  std::string_view cause;
  std::string_view suffix = " OUT OF RANGE";
};
// A diameter formed from an input without a value (diameter_without_value) is not looked at: the
// stage is sized without one, but not where its capacity factor or areas formed without that
// input give it no size of their own, as with the input given.
template <class R>
Unsized unsized_reason(const TraySizingArgs<R>& a, const SizingMethod& m, std::int64_t i, double capacity,
                       const TraySizing<R>& out, bool out_of_steps, bool diameter_without_value) {
  const double diam = value(out.dia.diam), aact = value(out.dia.aact), adc = value(out.dia.adc);
  if (capacity <= 0.0) return {"FLOOD FIT"};
  if (!diameter_without_value && !(capacity > 0.0 && numeric::positive_given(diam))) {
    if (m.sizer == Sizer::User) return {"DSTAGE"};
    const std::string_view flow = sizing_reason(a, i, {});
    if (flow.empty() && m.sizer == Sizer::Flexitray && out.status == kFlexNoSideAngle) return {"NO SIDE SEGMENT ANGLE", ""};
    return {flow.empty() ? "DSTAGE" : flow};
  }
  if (out_of_steps) return {};
  if (aact <= 0.0) return {sizing_reason(a, i, "AACT")};
  if (adc < 0.0) return {sizing_reason(a, i, "ADCS")};
  return {};
}

// Whether the sizing routine of the stage left its diameter at the missing marker: the host's
// routine that was not called or left the cell as it found it, or a Flexitray sizing whose
// iteration found no solution. Such a diameter is larger than any other and governs the section.
template <class R>
bool diameter_left_missing(const SizingMethod& m, const TraySizing<R>& out) {
  return (m.sizer == Sizer::User || m.sizer == Sizer::Flexitray) && value(out.dia.diam) >= RMISS;
}

// Whether a host can read x as a result: a number below the missing marker in size.
bool readable(double x) { return std::fabs(x) < RMISS; }
// Whether a host can read each of xs, told by one comparison: the sum of their magnitudes lies
// below the marker only where each does and none is not a number. (A sum of readable values that
// reaches the marker says no: the caller then judges each value.)
template <std::size_t N>
bool all_readable(const std::array<double, N>& xs) {
  double sum = 0.0;
  for (const double x : xs) sum += std::fabs(x);
  return sum < RMISS;
}
// x as a result: where the host can read it (`readable`) or it is formed from an input without a
// value (its NaN, which the end screen makes missing and the input's line explains), x; else missing.
double kept(bool readable, double x) { return readable || formed_without_value(x) ? x : RMISS; }

// Whether a host can read the quotient q / n / d (n at least 1) as a result. A flow below 1e20 over
// an area of at least 1e-6 is below 1e26 whatever n: the quotient is formed only where it may not
// be readable (a divisor near 0, not a number or a flow beyond any column).
bool readable_quotient(double q, std::int64_t n, double d) {
  if (std::fabs(q) < 1e20 && d >= 1e-6) return true;
  return readable(q / static_cast<double>(n) / d);
}

// Which results of a sized stage a host can read, and the first the sizing lost: a result lost is
// one the method formed no number for (a result it leaves missing by design, as a user routine's
// unset cell or a drop without valve data, is not lost, nor is one formed from an input without a
// value, whose line names it). The downcomer layout needs a weir length from 0 to the diameter and
// a downcomer area; the downcomer velocity a downcomer area it can be divided by; a backup is lost
// where the stage's drop was formed but its backup was not (a vapour at least as dense as its
// liquid leaves the downcomer backup no value).
template <class R>
struct SizedStage {
  bool diameter, aact, adc, weir, layout, dcvel, drop, backup, caf, caf0;
  // Whether the layout, which reads the diameter, weir and downcomer area, is formed from an input
  // without a value (each of them readable or formed so, one formed so).
  bool layout_without_value = false;
  std::string_view lost;  // empty when none

  SizedStage(const SizingStage<R>& s, const TraySizing<R>& out, const R& p, std::int64_t npass) {
    const ValveDiameter<R>& d = out.dia;
    const double diam = value(d.diam), lw = value(d.weirl), a1 = value(d.adc);
    // The common stage: every result readable (all_readable may say no where each is), the weir
    // within the diameter, the downcomer velocity's quotient readable.
    if (all_readable(std::array{diam, value(d.aact), a1, value(p), value(out.backup_frac), value(d.caf), d.caf0}) &&
        lw >= 0.0 && lw <= diam && readable_quotient(value(s.ql), npass, a1)) [[likely]] {
      diameter = aact = adc = weir = layout = dcvel = drop = backup = caf = caf0 = true;
      return;
    }
    judge(s, out, p, npass);
  }

 private:
  // Each result judged, and the first lost.
  [[gnu::noinline, gnu::cold]] void judge(const SizingStage<R>& s, const TraySizing<R>& out, const R& p,
                                          std::int64_t npass) {
    const ValveDiameter<R>& d = out.dia;
    const double diam = value(d.diam), lw = value(d.weirl), a1 = value(d.adc);
    diameter = readable(diam);
    aact = readable(value(d.aact));
    adc = readable(a1);
    weir = lw >= 0.0 && lw <= diam;
    layout = diameter && weir && adc;
    const auto formed = [](double x) { return formed_without_value(x); };
    layout_without_value = (formed(diam) || formed(lw) || formed(a1)) && (diameter || formed(diam)) &&
                           (weir || formed(lw)) && (adc || formed(a1));
    dcvel = adc && readable_quotient(value(s.ql), npass, a1);
    drop = readable(value(p));
    backup = readable(value(out.backup_frac));
    caf = readable(value(d.caf));
    caf0 = readable(d.caf0);
    // A result lost is one a host cannot read: with every result readable none is.
    if (!(aact && adc && weir && dcvel && drop && backup && caf && caf0)) [[unlikely]]
      lost = first_lost(s, out, p);
  }

  // The first result lost (empty when none), in the order their names are looked at.
  [[gnu::noinline, gnu::cold]] std::string_view first_lost(const SizingStage<R>& s, const TraySizing<R>& out,
                                                            const R& p) const {
    // A value that is not a number formed from an input without a value is that input's; any other
    // value a host cannot read (not a number, infinite, the marker or beyond it: an area formed
    // from a diameter beyond any column) is lost.
    const auto formed = [](double x) { return formed_without_value(x); };
    const auto no_number = [&](double x) { return !readable(x) && !formed(x); };
    const ValveDiameter<R>& d = out.dia;
    const double lw = value(d.weirl), a1 = value(d.adc);
    const bool results_lost[] = {
        no_number(value(d.aact)),
        no_number(a1),
        !weir && !(lw >= RMISS) && !formed(lw) && !formed(value(d.diam)),
        adc && !dcvel && !formed(value(s.ql)),
        no_number(value(p)),
        no_number(value(out.backup_frac)) || (drop && !backup && !formed(value(out.backup_frac))),
        no_number(value(d.caf)),
        no_number(d.caf0)};
    static constexpr std::string_view kNames[] = {"AACT",    "ADCS",    "SWLEN",   "SDCVEL",
                                                  "DPSTGSZ", "BKFRGOV", "CSVALV1", "CSVALV2"};
    static_assert(std::size(kNames) == std::size(results_lost));
    for (std::size_t r = 0; r < std::size(kNames); ++r)
      if (results_lost[r]) return kNames[r];
    return {};
  }
};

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

// Stage k governs the section: the results of the governing stage, each missing where the sizing
// formed no value for it (its NaN where formed from an input without a value); those formed from
// the diameter (the area ratio and the downcomer layout) missing with the diameter. A flow path
// below 0 (downcomers that leave the passes no room between them) is no length: it is missing.
// Returns whether it was.
template <class R>
KOLM_INLINE bool governing_stage(const TraySizingArgs<R>& a, std::int64_t k, const SizingStage<R>& s,
                                 const TraySizing<R>& out, const SizedStage<R>& sized) {
  const ValveDiameter<R>& dia = out.dia;
  const std::int64_t npass = *a.NPASS;
  const double d = value(dia.diam);
  *a.IDMXST = k;
  a.SWLEN.set_value(kept(sized.weir, value(dia.weirl)));
  if (sized.dcvel) a.SDCVEL.set(s.ql / static_cast<double>(npass) / dia.adc);
  else a.SDCVEL.set_constant(0, kept(false, value(s.ql) / static_cast<double>(npass) / value(dia.adc)));
  a.DCARAT.set_value(kept(sized.diameter && sized.adc, value(dia.adc) * static_cast<double>(npass) / (0.7853981625 * d * d)));
  a.CSVALV1.set_value(kept(sized.caf, value(dia.caf)));
  a.CSVALV2.set_value(kept(sized.caf0, dia.caf0));
  if (sized.adc) a.ADCGOV.set(dia.adc);
  else a.ADCGOV.set_constant(0, kept(false, value(dia.adc)));
  a.AACTGOV.set_value(kept(sized.aact, value(dia.aact)));
  if (sized.backup) a.BKFRGOV.set(out.backup_frac);
  else a.BKFRGOV.set_constant(0, kept(false, value(out.backup_frac)));
  a.DPNOSH.set_value(kept(readable(value(out.dp)), value(out.dp)));
  // The downcomer layout of the governing stage is reported by value only: the twin forms it on
  // values, without derivatives that nothing reads. One formed from an input without a value
  // carries its NaN in the words formed from it (the widths a layout of its pass count sets to 0
  // stay 0).
  if (sized.layout || sized.layout_without_value) {
    const StageLayout<double> l = downcomer_layout(npass, d, value(dia.weirl), value(dia.adc));
    const bool no_flow_path = l.fpl < 0.0;
    a.FPLGOV.set_value(no_flow_path ? RMISS : l.fpl);
    const std::array<double, 8> words = {l.ws,           l.wc,           l.wo,           value(dia.weirl),
                                         l.centre_chord, l.outer_chord,  l.inner_chord,  l.offset};
    for (std::size_t w = 0; w < words.size(); ++w) a.TSZRES.set_value(static_cast<std::int64_t>(w), words[w]);
    return no_flow_path;
  }
  a.FPLGOV.set_value(RMISS);
  for (std::int64_t w = 0; w < 8; ++w) a.TSZRES.set_value(w, RMISS);
  return false;
}

// The results of a valve-tray diameter iteration that ran out of steps that are no results: all
// but the diameter and the capacity factors (formed before the iteration) missing, with the
// Ballast sizing drop and backup formed from them.
template <class R>
void keep_last_iterate_only(TraySizing<R>& out) {
  ValveDiameter<R>& d = out.dia;
  for (R* x : {&d.weirl, &d.vdc, &d.vload, &d.fpath, &d.adc, &d.aact}) *x = RMISS;
  if (value(out.dp) != 0.0) out.dp = RMISS;
  if (value(out.backup_frac) != 0.0) out.backup_frac = RMISS;
}

// Whether the argument of that name is a result of the governing stage (arguments 37 to 45, 47
// and TSZRES), which a call writes only where a stage governs.
constexpr bool governing_result(std::string_view name) {
  for (const std::string_view r :
       {"SWLEN", "SDCVEL", "CSVALV1", "CSVALV2", "FPLGOV", "ADCGOV", "AACTGOV", "BKFRGOV", "DPNOSH", "DCARAT", "TSZRES"})
    if (name == r) return true;
  return false;
}

// The code of a sizing call outside the rows of the drop its method sizes with (empty where none
// is): the Ballast sizing's drop and backup, asked for by the control record, take the constants
// of a valve type 1 (V-1) or 2 (V-4) and of a valve material 1 to 9.
template <class R>
std::string_view drop_code_outside_rows(const TraySizingArgs<R>& a, const SizingMethod& m) {
  const std::int64_t flag = a.ENGCTL->SZDPFLAG;
  if (m.sizer != Sizer::Ballast || flag == 0 || flag == IMISS) return {};
  if (*a.IVTYPE < 1 || *a.IVTYPE > 2) return "IVTYPE";
  if (*a.IVMAT < 1 || *a.IVMAT > 9) return "IVMAT";
  return {};
}

// Stage row i not sized: its results missing; it governs nothing and adds no drop.
template <class R>
void stage_not_sized(const TraySizingArgs<R>& a, std::int64_t i) {
  a.DSTAGE.set_constant(i, RMISS);
  a.AACT.set_value(i, RMISS);
  a.ADCS.set_value(i, RMISS);
  a.DPSTGSZ.set_constant(i, RMISS);
}

// The sizing of the section by the sizing method m, every result written, none screened; whether
// the call sized its stages (not where the pass count or stage range was refused, `stages` false).
template <class R>
[[gnu::noinline]] bool size_section(const TraySizingArgs<R>& a, const SizingMethod& m, bool stages) {
  channel::ENGCTL& ctl = *a.ENGCTL;
  const std::int64_t nstg = *a.NSTG, first = *a.ISTART, last = *a.IEND, npass = *a.NPASS;
  const std::int64_t level = channel::object_diag_level(ctl.DIAGOBJ);
  // The Kister and Haas method asked for caps is noted once, at the first stage sized; the valve
  // sizing methods that iterate on the diameter may run out of steps.
  bool kister_to_note = m.slot_ratio && kister_method(*a.IFLMETH);
  const bool iterates = m.sizer == Sizer::Glitsch || m.sizer == Sizer::Ballast;
  std::array<double, 3> user_work{};  // the user routine's own cells, kept over the stages of a call

  // The diameter, the governing stage and the section drop start at 0; the drop adds every stage
  // drop written.
  *a.IDMXST = 0;
  double dmax = 0.0, dpsec = 0.0;
  bool sized_any = false, drop_written = false;
  bool no_flow_path = false;  // the governing stage's downcomers leave it no flow path
  bool code_said = false;     // the line of a code outside the rows of the drop (drop_code_outside_rows)
  a.DIAM.set_value(dmax);
  a.DPSECSZ.set_value(dpsec);

  // A pass count or stage range refused sizes no stage: no stage governs (the diameter, the
  // governing stage and the section drop stay 0, the results of the governing stage are not
  // written). One history line says so. The stages of the column a pass count outside 1 to 4
  // (missing among them) leaves unsized have their results missing, as a stage not sized has.
  if (!stages) {
    say_stages_refused(" TRAY SIZING: NO STAGE SIZED", npass, first, last, nstg, ctl);
    if (stages_in_column(first, last, nstg))
      for (std::int64_t k = first; k <= last; ++k) stage_not_sized(a, k - 1);
    return false;
  }

  const R ovdes = a.OVDES.get();
  const R tspace = a.TSPACE.get();
  R hweir = a.HWEIR.get();
  TraySizing<R> out;  // the results of one stage, set afresh at each stage
  for (std::int64_t k = first; k <= last; ++k) {
    const std::int64_t i = k - 1;
    // Every member formed in place, in order. (The sizing routines read a flow of -0 as they read
    // +0; the host's routine receives +0.) A flow or property the stage has no value for is the
    // NaN that marks it (trays/tray_missing_inputs.h): what is formed from it carries it.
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
    const double capacity = size_stage(a, m, s, hweir, level, user_work, out);
    if (kister_to_note) [[unlikely]] {
      say_kister_not_for_caps<R>(ctl);
      kister_to_note = false;
    }

    const ValveDiameter<R>& dia = out.dia;
    // The stage drop: the method's, the static head added where the caller asks for it.
    const auto stage_drop = [&] {
      R p = out.dp;
      if (ctl.STATHEAD != 0 && !missing(p)) p = p + 9.80665 * s.rhov * tspace;
      return p;
    };
    const bool out_of_steps = iterates && out.status == kValveSizingOutOfSteps;
    // A diameter formed from an input without a value: the stage is sized without one (what is
    // formed from it carries its NaN, the input's line explains it) and takes part in the largest
    // diameter as the marker.
    const bool no_diameter = formed_without_value(dia.diam) && !out_of_steps;
    // A stage the sizing gives no size is not sized: one history line says why. A diameter its
    // sizing routine left missing still governs, as the largest of all: the section has none.
    const Unsized unsized = unsized_reason(a, m, i, capacity, out, out_of_steps, no_diameter);
    if (!unsized.cause.empty()) {
      channel::report_unrated_stage(diag_handle(ctl), " TRAY SIZING", k, unsized.cause, "NOT SIZED", unsized.suffix);
      stage_not_sized(a, i);
      if (dmax < RMISS && diameter_left_missing(m, out)) {
        dmax = RMISS;
        no_flow_path = governing_stage(a, k, s, out, SizedStage<R>(s, out, out.dp, npass));
      }
      continue;
    }
    // A valve-tray diameter iteration out of steps: the stage is sized at the last iterate, and
    // what the iteration left beside it is no result. One history line says so.
    if (out_of_steps) {
      keep_last_iterate_only(out);
      HistoryMessage line;
      line.line().text(" TRAY SIZING: STAGE").integer(k, 6).text(" SIZED, DIAMETER ITERATION OUT OF STEPS");
      line.send(diag_handle(ctl));
      channel::StageLines::note(k);
    }

    const R p = stage_drop();
    // A result of a sized stage that the sizing formed no number for is missing, with one history
    // line.
    const SizedStage<R> sized(s, out, p, npass);
    if (!sized.lost.empty() && !out_of_steps) [[unlikely]] {
      // (a drop or backup lost for a code outside the rows of the drop: one line names the code
      // for the call)
      const std::string_view code = drop_code_outside_rows(a, m);
      if (code.empty() || (sized.lost != "DPSTGSZ" && sized.lost != "BKFRGOV")) {
        channel::report_unrated_stage(diag_handle(ctl), " TRAY SIZING", k, sizing_reason(a, i, sized.lost), "SIZED");
      } else if (!code_said) {
        HistoryMessage line;
        const std::int64_t value = code == "IVTYPE" ? *a.IVTYPE : *a.IVMAT;
        line.line().text(" TRAY SIZING: ").text(code).text(value >= IMISS ? " MISSING" : " OUT OF RANGE");
        line.send(diag_handle(ctl));
        code_said = true;
      }
    }

    // The last iterate of an iteration out of steps has no meaningful slope: it stands without
    // derivative.
    if (out_of_steps) a.DSTAGE.set_constant(i, value(dia.diam));
    else a.DSTAGE.set(i, dia.diam);
    a.AACT.set_value(i, kept(sized.aact, value(dia.aact)));
    a.ADCS.set_value(i, kept(sized.adc, value(dia.adc)));
    sized_any = true;
    if (sized.drop) {
      a.DPSTGSZ.set(i, p);
      dpsec += value(p);
      drop_written = true;
    } else if (formed_without_value(p)) {
      // (a drop formed from an input without a value: the section drop is formed from it too)
      a.DPSTGSZ.set_constant(i, value(p));
      dpsec += value(p);
      drop_written = true;
    } else {
      a.DPSTGSZ.set_constant(i, RMISS);
    }

    // (strictly larger: the first stage keeps a tie; a diameter without a value compares as the
    // marker)
    if (numeric::compared(dia.diam) > numeric::compared(dmax)) {
      dmax = value(dia.diam);
      no_flow_path = governing_stage(a, k, s, out, sized);
    }
  }
  // The governing stage's flow path below 0: one line names the stage.
  if (no_flow_path) [[unlikely]]
    channel::report_unrated_stage(diag_handle(ctl), " TRAY SIZING", *a.IDMXST, "NO FLOW PATH BETWEEN DOWNCOMERS",
                                  "SIZED", "");
  // The diameter of the section is the largest of its sized stages. With none sized no stage
  // governs: the diameter and the governing stage stay 0, the results of the governing stage are
  // not written, and one history line says so. The section drop is the sum of the drops of the
  // stages sized, a stage drop that is missing left out (one formed from an input without a value
  // taken in); where stages were sized and none has a drop it is missing; with no stage sized it
  // stays 0.
  if (numeric::compared(dmax) > 0.0) {
    a.DIAM.set_value(dmax);
  } else if (first <= last) {
    HistoryMessage line;
    line.line().text(" TRAY SIZING: NO SECTION DIAMETER, NO STAGE SIZED");
    line.send(diag_handle(ctl));
  }
  a.DPSECSZ.set_value(sized_any && !drop_written ? RMISS : dpsec);
  a.HWEIR.set(hweir);
  return true;
}

}  // namespace

template <class R>
void tray_sizing_driver(const TraySizingArgs<R>& a) {
  const channel::StageLines lines;
  // The inputs the call works on: a missing input without a default NaN where it is missing, so
  // that what is formed from it is screened out as missing below.
  const bool stages_valid = stage_range_valid(*a.NPASS, *a.ISTART, *a.IEND, *a.NSTG);
  const CallInputs<kSizingInputs<R>> in(a, " TRAY SIZING", *a.ISTART, *a.IEND, stages_valid);
  // The sizing has few results with derivatives (two per stage) and many arguments it reads with
  // derivatives (nine per stage): its results' derivative rows are always walked, as they are
  // fewer words than the derivatives it is handed; the values where the call may have formed one
  // that is not finite (run_watched).
  const SizingMethod& m = sizing_method(*a.ITRAY, *a.IFLMETH);
  const auto size = [&] {
    const bool sized = size_section(in.args(), m, stages_valid);
    in.hand_back();
    return sized;
  };
  const auto outcome = run_watched<R>(size, [] { return true; },
                                      WatchedCall{.host_code = m.sizer == Sizer::User, .rows_always = true});
  if (!outcome.result) return;

  // No result is infinite or not a number, nor has such a derivative (trays/finite_results.h):
  // every cell the call wrote, those of the governing stage where a stage governs.
  const ResultCells stages = stage_cells(*a.ISTART, *a.IEND, true);
  const bool governed = *a.IDMXST != 0;
  const auto each_result = [&](auto&& screen) KOLM_INLINE_LAMBDA {
#define KOLM_TRAYSZ_SCREEN_R_out(name, elements)                                                        \
  {                                                                                                     \
    constexpr bool governing = governing_result(#name);                                                 \
    if (governed || !governing)                                                                         \
      screen(a.name, result_cells<KOLM_TABLE_ELEMENTS(elements)>(stages),                               \
             ResultName{#name, KOLM_TABLE_ELEMENTS(elements) == kStageElements});                       \
  }
#define KOLM_TRAYSZ_SCREEN(sep, pos, name, kind, elements, dir, ...) \
  KOLM_ENTRY_SCREEN_##kind##_##dir(TRAYSZ, name, elements)
    KOLM_TRAYSZ_ARGS(KOLM_TRAYSZ_SCREEN)
#undef KOLM_TRAYSZ_SCREEN
#undef KOLM_TRAYSZ_SCREEN_R_out
  };
  // A word made missing gets a line where none of the call explains it: an input missing names
  // itself, a stage line its stage.
  const auto account = [&](std::span<const channel::ScreenedWord> words) {
    channel::report_screened_words(diag_handle(*a.ENGCTL), " TRAY SIZING", "SIZED", lines, words);
  };
  screen_results<R>(each_result, stages, outcome.rows, account);
}

void TRAYSZDRV(KOLM_TRAYSZ_ARGS(KOLM_ARG_PARAM)) {
  TraySizingArgs<double> a;
  KOLM_TRAYSZ_ARGS(KOLM_BASE_FILL)
  tray_sizing_driver<double>(a);
}

KOLM_INSTANTIATE_ROUTINES(tray_sizing_driver)

}  // namespace kolm::trays
