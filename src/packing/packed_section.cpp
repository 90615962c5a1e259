// The packed-section driver PACKSR: methods, parameters, default height, sizing, the diameter
// iteration to a pressure-drop specification, the rating pass with holdup, maxima and optional
// results, and the report.
#include "packing/packed_section.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "channel/entry_arguments.h"
#include "catalogue/packing_parameters.h"
#include "channel/message_format.h"
#include "channel/messages.h"
#include "channel/unrated_stage.h"
#include "kolm/catalogue.h"
#include "numeric/no_value.h"
#include "numeric/zero_finders.h"
#include "numeric/instantiate.h"
#include "packing/default_hetp.h"
#include "packing/message_catalogue.h"
#include "packing/method_defaults.h"
#include "packing/packed_section_inputs.h"
#include "packing/packing_messages.h"
#include "packing/packing_methods.h"
#include "packing/segment_kernels.h"
#include "packing/segment_routines.h"
#include "packing/segment_shared.h"

namespace kolm::packing {

using numeric::kmax;
using numeric::RMISS;
using numeric::value;

namespace {

constexpr std::string_view kRoutine = "PACKSR  ";
constexpr std::string_view kTitle = " PACKED SECTION";
constexpr std::string_view kMissing = " MISSING", kOutOfRange = " OUT OF RANGE";
constexpr std::int64_t kRate = 2;

// clang-format off
constexpr PackingMessage kHoldupBoth{400000007, 2, 2, 3, {
    "SURFACE AREA AND VOID FRACTION ARE REQUIRED PARAMETERS FOR THE",
    "STICHLMAIR HOLDUP MODEL. VALUES ARE MISSING. LIQUID HOLDUP FOR",
    "SECTION (%12d) WILL NOT BE CALCULATED.", {}}};
constexpr PackingMessage kHoldupArea{400000007, 2, 2, 3, {
    "SURFACE AREA IS A REQUIRED PARAMETER FOR THE STICHLMAIR",
    "HOLDUP MODEL. VALUE IS MISSING. LIQUID HOLDUP FOR SECTION",
    "(%12d) WILL NOT BE CALCULATED.", {}}};
constexpr PackingMessage kHoldupVoid{400000007, 3, 2, 3, {
    "VOID FRACTION IS A REQUIRED PARAMETER FOR THE STICHLMAIR",
    "HOLDUP MODEL. VALUE IS MISSING. LIQUID HOLDUP FOR SECTION",
    "(%12d) WILL NOT BE CALCULATED.", {}}};
constexpr PackingMessage kIterationFailed{700000009, 1, 2, 3, {
    "ITERATIONS TO MEET PRESSURE DROP SPECIFICATIONS FOR SECTION",
    "(%12d) FAILED TO CONVERGE.  COLUMN DIAMETER WILL BE",
    "DETERMINED FROM FLOODING FACTOR SPECIFICATION.", {}}};
// clang-format on

// The segments ISTART..IEND that lie in 1..NSTG; an empty range is 1..0. The last segment is
// kept below the largest integer, so no segment index (s + 1, ++s) is formed by overflow.
struct Segments {
  std::int64_t first = 1, last = 0;
  template <class R>
  explicit Segments(const PackedSectionCells<R>& c) {
    const std::int64_t start = c.ISTART < 1 ? 1 : c.ISTART;
    std::int64_t end = c.IEND > c.NSTG ? c.NSTG : c.IEND;
    end = end > INT64_MAX - 1 ? INT64_MAX - 1 : end;
    if (start <= end) {
      first = start;
      last = end;
    }
  }
  bool empty() const { return first > last; }
  std::size_t count() const { return empty() ? 0 : static_cast<std::size_t>(last - first + 1); }
};

// The input of segment s's traffic that leaves a correlation without a value (empty when none
// does), and whether it is missing there: no flow through the over-design factor; sized from a
// capacity factor, a vapour load that is not above 0 or is missing; else no vapour flow, a vapour
// at or above the liquid density, no liquid flow, a flow parameter not above 0. (An input without
// value has its own line.)
struct TrafficLimit {
  std::string_view input;
  bool missing = false;
};
template <class R>
TrafficLimit traffic_limit(const PackedSectionCells<R>& c, std::int64_t s, bool shortcut) {
  const std::size_t i = static_cast<std::size_t>(s - 1);
  if (value(c.OVDES) == 0.0) return {"OVDES"};
  if (shortcut) {
    const double load = c.QRV.value(i);
    if (numeric::positive_given(load)) return {};
    return {"QRV", load == RMISS};
  }
  if (c.WV.value(i) == 0.0) return {"WV"};
  if (c.QVAP.value(i) == 0.0) return {"QVAP"};
  if (c.RHOV.value(i) >= c.RHOL.value(i)) return {"RHOV"};
  if (c.WL.value(i) == 0.0) return {"WL"};
  if (c.QLIQ.value(i) == 0.0) return {"QLIQ"};
  if (c.FLOWPAR.value(i) <= 0.0) return {"FLOWPAR"};
  return {};
}

// The results of a segment, as marks: those a line of the call explains for every segment that
// lacks them (a packing input the catalogue and the defaults left missing, a section input missing
// or refused, a section diameter without a value) are marked.
enum ResultMark : unsigned {
  kDiameterMark = 1u << 0,  // DSTAGE
  kDropMark = 1u << 1,      // DPSTAGE
  kFractionMark = 1u << 2,  // FRCAP
  kHeightMark = 1u << 3,    // HETP
  kHoldupMark = 1u << 4,    // HOLD
  kRatioMark = 1u << 5,     // RSEG
  kVelocityMark = 1u << 6,  // VL
  kEveryResult = (1u << 7) - 1,
};

// Whether a sizing of the cells is one from a given capacity factor.
template <class R>
bool sized_from_capacity_factor(const PackedSectionCells<R>& c) {
  return c.CSFLOOD < RMISS || c.CSDES < RMISS;
}

// A value the intake refused (packed_section_inputs.h): its input and its segment (0 for a
// scalar), and whether a line of the call has named it.
struct Refusal {
  std::string_view input;
  std::int64_t segment;
  bool named = false;
};

// A value of an input that is no value in the calculation (FORMED, PROPERTY) where the host gave
// none or a refused one: its input, its segment (0 for a scalar) and whether it was refused.
struct NoValue {
  std::string_view input;
  std::int64_t segment;
  bool refused;
};

// What the intake found: the values it refused, and the values that are no value in the
// calculation, by input in the order of the table and by segment.
struct Intake {
  std::vector<Refusal> refused{};
  std::vector<NoValue> no_value{};
};

// The condition a line gives the input at segment s (0: a scalar): " OUT OF RANGE" where the
// intake refused its value there (noted as named), else " MISSING" for a value that is missing and
// " OUT OF RANGE" for one outside what the correlation takes. A refused value takes the road of a
// missing one: its line is the missing one's, naming it so.
std::string_view named_condition(std::span<Refusal> refused, std::string_view input, std::int64_t s, bool missing) {
  for (Refusal& r : refused) {
    if (r.segment != s || r.input != input) continue;
    r.named = true;
    return kOutOfRange;
  }
  return missing ? kMissing : kOutOfRange;
}

// The line that names an input of segments first..last (0: a scalar) with its condition: " PACKED
// SECTION: FOAM MISSING", " PACKED SECTION: STAGE     3, WL MISSING", " PACKED SECTION: STAGES     2
// TO     4, WL MISSING". With note, the segments are noted as lacking an input the line names.
void report_input(std::int64_t diagobj, std::int64_t first, std::int64_t last, std::string_view input,
                  std::string_view condition, bool note) {
  if (first == 0) {
    const std::string line = std::string(kTitle) + ": " + std::string(input) + std::string(condition);
    return channel::msg_to_his(diagobj, {std::string_view(line)});
  }
  if (note) return channel::report_stages_input_missing(diagobj, kTitle, first, last, input, condition);
  const std::string line = channel::stages_input_line(kTitle, first, last, input, condition);
  channel::msg_to_his(diagobj, {std::string_view(line)});
}

// The lines of the refused values that no line of the call named (where the missing value has no
// line naming the input, one naming the refused value, for a scalar or a run of consecutive
// segments: " PACKED SECTION: PFAC OUT OF RANGE", " PACKED SECTION: STAGE     3, PRES OUT OF
// RANGE"); they explain no result, which the missing value's lines do.
[[gnu::noinline, gnu::cold]] void report_unnamed_refusals(std::int64_t diagobj, std::span<const Refusal> refused) {
  for (std::size_t k = 0; k < refused.size();) {
    const Refusal& r = refused[k];
    std::size_t end = k + 1;
    if (r.named) {
      k = end;
      continue;
    }
    while (r.segment != 0 && end < refused.size() && !refused[end].named && refused[end].input == r.input &&
           refused[end].segment == refused[end - 1].segment + 1)
      ++end;
    report_input(diagobj, r.segment, refused[end - 1].segment, r.input, kOutOfRange, false);
    k = end;
  }
}

// The line of a call none of whose segments ISTART..IEND lies in the column's stages 1..NSTG: it
// sizes or rates no segment (" PACKED SECTION: NO STAGE SIZED, STAGES     2     4 OF     0"), and
// the line explains every result the call leaves missing.
[[gnu::noinline, gnu::cold]] void report_no_segment(std::int64_t diagobj, std::string_view outcome,
                                                    std::int64_t first, std::int64_t last, std::int64_t nstg) {
  // (a stage number in six places, one that needs more, the missing 99999999 among them, in its own)
  const auto stage = [](std::int64_t k) {
    if (k > -10000 && k < 100000) return channel::int_field(k, 6);
    std::string wide(1, ' ');
    wide += std::to_string(k);
    return wide;
  };
  std::string line =
      std::string(kTitle) + ": NO STAGE " + std::string(outcome) + ", STAGES" + stage(first) + stage(last) + " OF" + stage(nstg);
  // (numbers the line cannot hold in full, far beyond any column's stages, named in their place)
  if (line.size() > static_cast<std::size_t>(channel::kLineLength)) [[unlikely]]
    line = std::string(kTitle) + ": NO STAGE " + std::string(outcome) + ", STAGES OUT OF RANGE";
  channel::msg_to_his(diagobj, {std::string_view(line)});
}

// The working state of one call.
template <class R>
struct Work {
  const PackedSectionCells<R>& c;
  const Segments segments{c};  // the segments of the call (the cells hold their bounds still)
  std::int64_t level = 0;
  std::int64_t dpm = 1, flm = 1;        // methods in force
  R h = RMISS;                           // height of every segment
  std::array<double, 9> wallis{};
  // The five Raschig constants in the order the catalogue retrieval fills them (its fifth
  // constant first), which is the order the kernels hand them on.
  std::array<double, 5> rasch{RMISS, RMISS, RMISS, RMISS, RMISS};
  double bscl = RMISS, bscv = RMISS;  // the caller's constants, completed from the catalogue
  double seg_frac = 0.0;                 // the last rated segment's fractional capacity
  std::int64_t worst_fl = 0, worst_dp = 0;
  std::int64_t istflag = 0, irobflag = 0;
  std::int64_t defused = 0;
  std::vector<Refusal> refused{};  // the values the intake refused (and a rating's diameter below 0)
  // The segments of the last rating pass whose optional result columns (optional_results) hold one
  // the call formed beyond any number, made missing.
  std::vector<std::int64_t> columns_screened{};
  // The section results the last pass formed beyond any number, made missing: the largest capacity
  // factor of a segment whose factor was (a vapour load over a section of nearly no area), a sum of
  // the segments' heights or drops.
  std::vector<std::string_view> section_screened{};

  std::int64_t first() const { return segments.first; }
  std::int64_t last() const { return segments.last; }
  bool empty() const { return segments.empty(); }
  bool gate() const { return gate_open(c.IMSGATE, c.ENGCTL->ITERNO); }

  // Whether segment s lacks a value a correlation may read: a flow, a property or a factor that is
  // no value (missing or refused), a vapour viscosity or a flow parameter that is missing. A
  // diameter its sizing leaves missing there is formed from it, not one the sizing has none for.
  [[gnu::noinline, gnu::cold]] bool without_value(std::int64_t s) const {
    const std::size_t i = static_cast<std::size_t>(s - 1);
    const double sum = c.WL.value(i) + c.WV.value(i) + c.QLIQ.value(i) + c.QVAP.value(i) + c.RHOL.value(i) +
                       c.RHOV.value(i) + c.VISL.value(i) + c.SIGMA.value(i) + value(c.FOAM) + value(c.OVDES);
    return std::isnan(sum) || !(c.VISV.value(i) < RMISS) || !(c.FLOWPAR.value(i) < RMISS);
  }

  // The condition a line gives the input at segment s (named_condition).
  std::string_view condition(std::string_view input, std::int64_t s, bool missing = true) {
    return named_condition(refused, input, s, missing);
  }

  // The history line of segment s that the correlation left without a value its traffic
  // explains: outcome NOT SIZED, NOT RATED, or RATED (some of its results missing).
  void report_limit(std::int64_t s, bool shortcut, std::string_view outcome) {
    const TrafficLimit why = traffic_limit(c, s, shortcut);
    if (why.input.empty()) return;
    channel::report_unrated_stage(c.ENGCTL->DIAGOBJ, kTitle, s, why.input, outcome,
                                  condition(why.input, s, why.missing));
    told_lacking.push_back(s);  // the segment's one line
  }

  // The stream of segment s as the correlations read it: flows times the over-design factor, the
  // section's system factor. (Its copies of the derivative rows taken in: a call to copy each row
  // costs a twin as much as the row.)
  [[gnu::flatten]] SegmentStream<R> stream(std::int64_t s) const {
    const std::size_t i = static_cast<std::size_t>(s - 1);
    const R wl = c.WL[i] * c.OVDES;
    const R wv = c.WV[i] * c.OVDES;
    const R ql = c.QLIQ[i] * c.OVDES;
    const R qv = c.QVAP[i] * c.OVDES;
    const R qr = c.QRV.value(i) < RMISS ? R(c.QRV[i] * c.OVDES) : R(RMISS);  // a missing load stays missing
    return {c.PRES[i], wl, wv, ql, qv, c.RHOL[i], c.RHOV[i], c.VISL[i], c.VISV[i], c.SIGMA[i], c.FLOWPAR[i], qr,
            c.FOAM,    c.WML[i], c.WMV[i]};
  }

  // The packing as the correlations read it, from the cells as they stand now (the retrieval
  // and the packing factor class complete them during the call).
  PackingData packing() const {
    PackingData k;
    k.type = c.IPTYPE;
    k.material = c.IPMAT;
    k.size = c.IPSIZE;
    k.vendor = c.IPVEND;
    k.factor = *c.PFAC;
    k.area = *c.AREA;
    k.void_fraction = *c.VOIDF;
    k.nominal = *c.DNOM;
    k.raschig = rasch;
    k.billet_liquid = bscl;
    k.billet_vapour = bscv;
    k.corrugation_angle = c.CORRANG;
    k.corrugation_side = c.CORRS;
    k.corrugation_crimp = c.CORRC;
    k.sheet = c.SHEET;
    k.stichlmair = {*c.STC1, *c.STC2, *c.STC3};
    k.wallis = wallis;
    return k;
  }


  // Segment s in the section, with the flags this call keeps over its segments.
  SegmentContext context(std::int64_t s) {
    return {c.NSECT, c.ISTART, s, c.IMSGATE, istflag, irobflag, *c.ENGCTL, c.NIUSR, c.IUSR, c.NRUSR, c.RUSR};
  }

  void file(const PackingMessage& m) const { file_message(c.ENGCTL->RESOBJ, kRoutine, m, level, 0, c.NSECT); }

  // A correlation left a result of segment s missing for want of the input `lacking` (none when
  // empty): a datum of the section's packing is named once per call, with `results`, the marks of
  // the results it left missing (tell_section_input_missing); an input of the segment's traffic
  // once per segment and call (" PACKED SECTION: STAGE     3, VISV MISSING"), which explains what
  // is formed from it at that segment.
  void tell_lacking(std::int64_t s, std::string_view lacking, unsigned results) {
    if (!lacking.empty()) tell_lacking_once(s, lacking, results);
  }
  [[gnu::noinline, gnu::cold]] void tell_lacking_once(std::int64_t s, std::string_view lacking, unsigned results) {
    if (packing_datum(lacking)) return tell_section_input_missing(lacking, results);
    for (const std::int64_t t : told_lacking)
      if (t == s) return;
    told_lacking.push_back(s);
    channel::report_stage_input_missing(c.ENGCTL->DIAGOBJ, kTitle, s, lacking, condition(lacking, s));
  }
  std::vector<std::int64_t> told_lacking{};  // segments whose line tell_lacking wrote

  // A section input that nothing completed left results of the segments missing: one history line
  // per call names it (" PACKED SECTION: AREA MISSING"), and the marks of those results are set in
  // `told`, so that the end of the call names them for no segment.
  [[gnu::noinline, gnu::cold]] void tell_section_input_missing(std::string_view input, unsigned results) {
    told |= results;
    for (const std::string_view t : told_inputs)
      if (t == input) return;
    told_inputs.push_back(input);
    report_input(c.ENGCTL->DIAGOBJ, 0, 0, input, condition(input, 0), false);
  }
  std::vector<std::string_view> told_inputs{};  // the section inputs named
  unsigned told = 0;  // the results (ResultMark) of every segment a line naming no segment explained

  // The lines of the inputs that are no value in the calculation (FORMED, PROPERTY) where the host
  // gave none or a refused one: one per scalar (" PACKED SECTION: FOAM MISSING", which explains
  // every result), one per run of consecutive segments without the input for a per-stage one
  // (" PACKED SECTION: STAGE     3, WL MISSING", " PACKED SECTION: STAGES     2 TO     4, WL
  // MISSING"), which explains what is formed from it at those segments; OUT OF RANGE where a value
  // of the run was refused.
  [[gnu::noinline, gnu::cold]] void tell_no_value(std::span<const NoValue> lacking) {
    for (std::size_t k = 0; k < lacking.size();) {
      const NoValue& v = lacking[k];
      if (v.segment == 0) {
        tell_section_input_missing(v.input, kEveryResult);
        ++k;
        continue;
      }
      std::size_t end = k + 1;
      while (end < lacking.size() && lacking[end].input == v.input && lacking[end].segment == lacking[end - 1].segment + 1)
        ++end;
      bool refused_in_run = false;
      for (std::size_t j = k; j < end; ++j) {
        if (!lacking[j].refused) continue;
        (void)condition(v.input, lacking[j].segment);  // (notes the refusal named)
        refused_in_run = true;
      }
      report_input(c.ENGCTL->DIAGOBJ, v.segment, lacking[end - 1].segment, v.input,
                   refused_in_run ? kOutOfRange : kMissing, true);
      for (std::size_t j = k; j < end; ++j) told_lacking.push_back(lacking[j].segment);
      k = end;
    }
  }

  // A section result formed beyond any number, made missing: named at the end of the call.
  [[gnu::noinline, gnu::cold]] void screened_beyond(std::string_view word) { section_screened.push_back(word); }

  // The correlation gives no result of its own for the section's packing (SegmentResult::no_result):
  // one line of the call says why, and it explains the results so left missing (their marks) at
  // every segment. A sizing is not sized (" PACKED SECTION: NOT SIZED, PACKING NOT IN THE FAMILY
  // MODEL"), and the line explains every result of the section; a rating is not rated (" ... NOT
  // RATED, PACKING NOT IN THE FAMILY MODEL"), or rated where the correlation still gives a drop or a
  // fraction (" ... RATED, PACKING SIZE WITHOUT A CAPACITY CURVE").
  [[gnu::noinline, gnu::cold]] void tell_no_result(std::string_view outcome, std::string_view what, unsigned results) {
    if (told_no_result) return;
    told_no_result = true;
    told |= results;
    const std::string line = std::string(kTitle) + ": " + std::string(outcome) + ", " + std::string(what);
    channel::msg_to_his(c.ENGCTL->DIAGOBJ, {std::string_view(line)});
  }
  bool told_no_result = false;

  // The diameter a sizing gives the section (or the controlling segment gives it): one formed from
  // a value the call lacks (not a number) has none, with a line of the call where no line of it
  // explains every result (" PACKED SECTION: DIAM WITHOUT A VALUE"); the section is rated at no
  // diameter, and the call hands the diameter back missing.
  const R& section_diameter(const R& d) {
    if (std::isnan(value(d))) [[unlikely]] {
      if ((told & kDiameterMark) == 0)
        channel::msg_to_his(c.ENGCTL->DIAGOBJ, {std::string_view(" PACKED SECTION: DIAM WITHOUT A VALUE")});
      told = kEveryResult;
    }
    return d;
  }
};

// The diameter d of segment s at the design fraction, with the codes of its correlation. A segment
// its correlation has no diameter of its own for has the diameter 0, sizing's "none" (the section's
// largest is then formed over it unchanged), with the line that says why: the correlation gives
// no result of its own for the packing (the line of the call), or it defines none at the segment's
// traffic (the segment's line naming the input). Any other diameter the sizing leaves missing has no value: one
// formed from a value the call lacks (a missing or refused input of the segment or the section, a
// packing datum nothing completed, whose lines name it), from a quantity without a value, or beyond
// any number (" PACKED SECTION: DIAM WITHOUT A VALUE"): d is not a number, and so is the section's
// largest.
template <class R>
void size_segment(Work<R>& w, std::int64_t s, R& d, std::int64_t& flc, std::int64_t& dpc) {
  const PackedSectionCells<R>& c = w.c;
  const SegmentStream<R> stream = w.stream(s);
  const PackingData packing = w.packing();
  SegmentContext ctx = w.context(s);
  R hs = w.h;  // each call gets its own height: a correlation's default stays with that call
  SegmentResult<R> out;
  out.diameter = RMISS;
  out.flood_code = 0;
  out.dp_code = 0;
  d = 0.0;
  size_packed_segment(stream, packing, hs, c.FRACMAX, c.CSFLOOD, c.CSDES, w.flm, ctx, out);
  flc = out.flood_code;
  dpc = out.dp_code;
  const bool sized = value(out.diameter) < RMISS;
  if (!sized && !out.no_result.empty()) return w.tell_no_result("NOT SIZED", out.no_result, kEveryResult);
  w.tell_lacking(s, out.lacking, sized ? 0u : kDiameterMark);
  const bool shortcut = sized_from_capacity_factor(c);
  if (sized) {
    d = out.diameter;
  } else if (out.lacking.empty() && !w.without_value(s) && !traffic_limit(c, s, shortcut).input.empty()) {
    w.report_limit(s, shortcut, "NOT SIZED");
  } else {
    d = std::numeric_limits<double>::quiet_NaN();  // a diameter without a value: missing
  }
}

template <class R>
SegmentRating<R> rate_segment(Work<R>& w, std::int64_t s, const R& diam, R& hs) {
  const PackedSectionCells<R>& c = w.c;
  const SegmentStream<R> stream = w.stream(s);
  const PackingData packing = w.packing();
  SegmentContext ctx = w.context(s);
  hs = w.h;
  std::int64_t method = w.dpm;
  SegmentRating<R> out;
  rate_packed_segment(stream, packing, hs, diam, c.CSFLOOD, c.ENGCTL->STATHEAD, method, ctx, out);
  return out;
}

// The pressure drop of segment s at the trial diameter x by the routine of the pressure-drop
// method, in rating mode and without flooding evaluation or static head. hs is the call's own
// height; p, flc and dpc start missing and 0. packing: the packing as the search found it.
template <class R>
void iteration_pressure_drop(Work<R>& w, std::int64_t s, const SegmentStream<R>& in, const PackingData& packing,
                             const R& x, bool first_pass, R& hs, R& p, std::int64_t& flc, std::int64_t& dpc) {
  const PackedSectionCells<R>& c = w.c;
  hs = w.h;
  const PackingMethod<R>& method = rating_method<R>(w.dpm);
  if (method.user_routine) {
    p = RMISS;
    flc = 0;
    dpc = 0;
    UserRoutineCall u = user_routine_values(kRate, s, in, w.packing(), hs, x);
    u.ffactor = value(in.qvap) / (0.78539816 * (value(x) * value(x))) * numeric::sqrt(value(in.rhov));
    u.frac = w.seg_frac;
    u.dpseg = RMISS;
    u.hlseg = RMISS;
    if (call_packing_user_routine(*c.ENGCTL, u, c.NIUSR, c.IUSR, c.NRUSR, c.RUSR)) {
      p = numeric::plain_or_missing(u.dpseg);
    } else {
      file_null_routine(c.ENGCTL->RESOBJ, kRoutine, 102, w.level);
    }
    return;
  }
  SegmentResult<R> r;
  r.diameter = x;
  SegmentCall<R> call{kRate, in, packing, hs, r, *c.PFAC, c.SHEET, RMISS, *c.ENGCTL, w.irobflag};
  bool eckert = false;
  if (method.stichlmair_data) {
    if (w.istflag == 1) {
      eckert = true;
    } else {
      const MissingParameter missing = stichlmair_missing(*c.AREA, *c.VOIDF);
      if (missing != MissingParameter::None) {
        if (s == c.ISTART && first_pass && w.gate()) w.file(stichlmair_message(StichlmairText::Size, missing));
        w.istflag = 1;
        eckert = true;
      }
    }
  }
  (eckert ? eckert_method<R>() : method).pressure_drop(call);
  w.tell_lacking(s, r.lacking, 0u);  // (a search without a drop keeps the diameter it started from)
  p = numeric::plain_or_missing(r.dp);
  flc = r.flood_code;
  dpc = r.dp_code;
}

// Fills the finder's block for a search between 0.1 and 10 times d0 (the bounds carry d0's
// derivative).
template <class R>
void start_finder(std::array<R, numeric::kRcrootCells>& block, const R& d0) {
  for (R& cell : block) cell = 0.0;
  const R lo = 0.1 * d0;
  const R hi = 10.0 * d0;
  const R step = (hi - lo) * 0.05;
  block[numeric::kXlo] = lo;
  block[numeric::kXhi] = hi;
  block[numeric::kFtol] = 1e-5;
  block[numeric::kXtol] = 1e-5;
  block[numeric::kStep] = step;
  block[numeric::kFtarget] = 0.0;
}

enum class FinderStep { Again, Converged, Failed };

// One call of the finder after the i-th evaluation: converged (state 0), failed (a negative
// state, or a positive one after the 100th evaluation: the diameter returns to d0), or again.
template <class R>
FinderStep finder_step(std::int64_t& state, R& x, R& f, std::array<R, numeric::kRcrootCells>& block, int i, R& diam,
                       const R& d0) {
  numeric::RCROOT(state, x, f, block.data(), numeric::RcrootSteps::as_base);  // (the twin's values are the base's)
  if (state == 0) return FinderStep::Converged;
  if (state < 0 || i + 1 > 100) {
    diam = d0;
    return FinderStep::Failed;
  }
  return FinderStep::Again;
}

// Step 9: the diameter that meets the pressure-drop specification; false when the search fails
// (the diameter is then the one it started from).
template <class R>
bool meet_pressure_drop_specification(Work<R>& w) {
  const PackedSectionCells<R>& c = w.c;
  const PackingData packing = w.packing();  // the packing cells stand still during the search
  R& diam = *c.DIAM;
  const R d0 = diam;
  std::array<R, numeric::kRcrootCells> block;
  std::int64_t flc = 0, dpc = 0;
  R hs = RMISS, p = RMISS;
  if (c.DPPERH < RMISS) {
    // Per height: one search per segment; the section takes the largest diameter found.
    for (std::int64_t s = w.first(); s <= w.last(); ++s) {
      std::int64_t state = 1;
      R x = d0;
      start_finder(block, d0);
      const SegmentStream<R> in = w.stream(s);
      for (int i = 1;; ++i) {
        iteration_pressure_drop(w, s, in, packing, x, i == 1, hs, p, flc, dpc);
        // The residual is formed only from a pressure drop and a height that exist.
        if (!(value(p) < RMISS && value(hs) > 0.0 && value(hs) < RMISS)) break;
        R f = (p / hs - c.DPPERH) / c.DPPERH;
        const FinderStep step = finder_step(state, x, f, block, i, diam, d0);
        if (step == FinderStep::Failed) return false;
        if (step == FinderStep::Converged) {
          diam = kmax(diam, x);
          if (value(x) == value(diam)) w.worst_dp = dpc;
          break;
        }
      }
    }
    return true;
  }
  // Whole section: one search over passes of all segments.
  std::int64_t state = 1;
  R x = d0;
  start_finder(block, d0);
  for (int i = 1;; ++i) {
    *c.HPACK = 0.0;
    R total = 0.0;
    for (std::int64_t s = w.first(); s <= w.last(); ++s) {
      iteration_pressure_drop(w, s, w.stream(s), packing, x, i == 1, hs, p, flc, dpc);
      if (c.DPSECT < RMISS && value(p) > 0.0 && value(p) < RMISS) {
        total = total + p;
        if (c.ENGCTL->STATHEAD != 0) {
          const R head = 9.80665 * c.RHOV[static_cast<std::size_t>(s - 1)] * hs;
          total = total + head;
        }
        if (dpc < 0) w.worst_dp = dpc;
      }
    }
    if (!(c.DPSECT < RMISS && value(total) < RMISS)) return true;
    R f = (total - c.DPSECT) / c.DPSECT;
    const FinderStep step = finder_step(state, x, f, block, i, diam, d0);
    if (step == FinderStep::Failed) return false;
    if (step == FinderStep::Converged) {
      diam = kmax(diam, x);
      if (value(x) < value(diam)) w.worst_dp = 0;
      return true;
    }
    w.worst_dp = 0;
  }
}

// The liquid holdup volume of segment i + 1, height x column area x holdup fraction, and the
// section's largest; missing when the height or the fraction is.
template <class R>
void set_holdup_volume(const PackedSectionCells<R>& c, std::size_t i, const R& hs, const R& a, const R& u) {
  if (!(value(u) < RMISS && value(hs) < RMISS)) {
    c.HOLD.set(i, RMISS);
    return;
  }
  const R vol = hs * a * u;
  if (!numeric::plain_number(value(vol))) {  // (beyond any number at an absurd diameter: none)
    c.HOLD.set(i, RMISS);
    return;
  }
  c.HOLD.set(i, vol);
  *c.HOLDMX = kmax(*c.HOLDMX, value(vol));
}

// Step 11 for segment s, whose height hs the rating pass gave (with its derivatives: the
// caller's HETP array may have none).
template <class R>
void holdup_fallback(Work<R>& w, std::int64_t s, const R& a, const R& ff, const R& hs, R& u) {
  const PackedSectionCells<R>& c = w.c;
  const std::size_t i = static_cast<std::size_t>(s - 1);
  const MissingParameter missing = stichlmair_missing(*c.AREA, *c.VOIDF);
  if (missing != MissingParameter::None) {
    const PackingMessage& m = missing == MissingParameter::Both   ? kHoldupBoth
                              : missing == MissingParameter::Area ? kHoldupArea
                                                                  : kHoldupVoid;
    if (w.gate()) w.file(m);
    if (c.ENGCTL->STICHFLAG == -999) {
      if (missing != MissingParameter::Void) *c.AREA = 200.0;
      if (missing != MissingParameter::Area) *c.VOIDF = 0.9;
      w.defused = 1;
    } else {
      *c.HOLDMX = RMISS;  // (no further holdup in this call)
      if (missing != MissingParameter::Void) w.tell_section_input_missing("AREA", kHoldupMark);
      if (missing != MissingParameter::Area) w.tell_section_input_missing("VOIDF", kHoldupMark);
      return;
    }
  }
  const SegmentStream<R> in = w.stream(s);
  R h = hs;
  SegmentResult<R> drop;
  drop.diameter = *c.DIAM;
  stichlmair_drop_holdup(in, w.packing(), h, drop, u);
  w.tell_lacking(s, drop.lacking, kHoldupMark);  // (the model gives none without its constants)
  u = numeric::plain_or_missing(u);
  if (!(value(u) < RMISS)) return;  // a missing holdup stays missing
  // The holdup at the drop's bound is scaled by the fractional capacity; without one it is
  // missing too.
  if (drop.dp_code != 0) u = value(ff) < RMISS ? R(u * ff) : R(RMISS);
  set_holdup_volume(c, i, hs, a, u);
}

// The optional per-segment result columns of segment s in the host's reals (PKOUTIDX, where IUWRT
// is above 0). A column the call forms beyond any number (infinite, or beyond 1e30: a flow over a
// diameter sized near 0) is missing, and the segment is noted in w.columns_screened, whose line the
// end of the call writes; one formed from a value the call lacks (not a number) is missing too,
// explained by the line of that value.
template <class R>
void optional_results(Work<R>& w, std::int64_t s, const R& ff, const R& p, const R& hs, double v) {
  const PackedSectionCells<R>& c = w.c;
  if (c.IUWRT <= 0 || c.PKOUTIDX == nullptr || c.RUSR == nullptr) return;
  const std::size_t i = static_cast<std::size_t>(s - 1);
  const double d = value(*c.DIAM);
  const double rhov = c.RHOV.value(i);
  const double ov = value(c.OVDES);
  const double pv = value(p), hv = value(hs);
  bool screened = false;
  const auto put = [&](int k, double x) {
    // An index too large to add the stage to names no cell (and must not overflow).
    if (c.PKOUTIDX[k - 1] > std::numeric_limits<std::int64_t>::max() - (s - 1)) return;
    const std::int64_t pos = c.PKOUTIDX[k - 1] + (s - 1);
    if (pos < 1 || pos > c.NRUSR) return;
    c.RUSR[pos - 1] = numeric::plain_or_missing(x);
    if (numeric::neither_plain_nor_marker(x) && !numeric::not_a_number(x)) [[unlikely]]
      screened = true;
  };
  put(1, value(ff) < RMISS ? 100.0 * value(ff) : RMISS);
  put(2, RMISS);
  put(3, pv);
  // The drop per height, written only for a drop above 0 that has a value (the cell of a segment
  // without one is the host's); at a height without value it has none.
  if (pv > 0.0 && pv < RMISS) {
    if (!(hv < RMISS)) {
      put(4, RMISS);
    } else if (hv > 0.0) {
      put(4, c.ENGCTL->STATHEAD != 0 ? pv / hv - 9.80665 * rhov : pv / hv);
    }
  }
  put(5, c.HOLD.value(i));
  put(6, v);
  put(7, c.QVAP.value(i) * ov / (0.78539816 * (d * d)) * numeric::sqrt(rhov));
  put(8, c.QRV.value(i) < RMISS ? c.QRV.value(i) * ov / (0.7853981635 * (d * d)) : RMISS);
  put(9, RMISS);
  if (screened) [[unlikely]]
    w.columns_screened.push_back(s);
}

// The packed height, the sum of the segment heights: missing where one is.
struct PackedHeight {
  double sum = 0.0;
  bool missing = false;
  void add(double h) {
    missing = missing || !(h < RMISS);
    if (!missing) sum = sum + h;
  }
  double total() const { return missing ? RMISS : numeric::plain_or_missing(sum); }  // (beyond any number: none)
  bool beyond() const { return !missing && !numeric::plain_number(sum); }
};

// Segment i + 1 not rated: every result formed at the diameter or from its traffic is missing; its
// height is the section's, which neither forms, added to the packed height.
template <class R>
void leave_segment_unrated(const PackedSectionCells<R>& c, std::size_t i, const R& h, PackedHeight& height) {
  c.DPSTAGE.set(i, RMISS);
  c.FRCAP.set(i, RMISS);
  c.HETP.set(i, numeric::plain_or_missing(h));
  c.HOLD.set(i, RMISS);
  c.VL[i] = RMISS;
  if (c.KIND == 2) c.RSEG[i] = RMISS;
  height.add(value(h));
}

// The marks of the results of a rating that its correlation left missing: the drop, the fractional
// capacity and the capacity ratio.
template <class R>
unsigned missing_marks(const SegmentResult<R>& r) {
  return (value(r.dp) < RMISS ? 0u : kDropMark) | (value(r.frac) < RMISS ? 0u : kFractionMark) |
         (r.cap_ratio < RMISS ? 0u : kRatioMark);
}

// Step 10: rates every segment at DIAM; returns the segment of largest fractional capacity.
// With report, a segment whose traffic leaves its correlation without a drop or a fractional
// capacity gets its history line.
template <class R>
std::int64_t rating_pass(Work<R>& w, bool report) {
  const PackedSectionCells<R>& c = w.c;
  *c.HPACK = 0.0;
  *c.FRCAPMX = 0.0;
  *c.DPSEC = 0.0;
  *c.CSMAX = 0.0;
  *c.HOLDMX = 0.0;
  *c.VLMAX = 0.0;
  const R a = 0.78539816 * (*c.DIAM * *c.DIAM);
  std::int64_t g = w.first();
  bool drop_given = false, holdup_given = false;
  w.columns_screened.clear();  // (a pass writes the columns anew)
  w.section_screened.clear();
  PackedHeight height;
  R hs = RMISS, p = RMISS, u = RMISS, ff = RMISS;
  for (std::int64_t s = w.first(); s <= w.last(); ++s) {
    const std::size_t i = static_cast<std::size_t>(s - 1);
    u = RMISS;
    ff = RMISS;
    const SegmentRating<R> rated = rate_segment(w, s, *c.DIAM, hs);
    numeric::keep_plain_or_missing(hs);
    // A segment left without a height had none given, none by default and none from its
    // correlation: one line names the input, which explains the drop and holdup formed from it.
    if (!(value(hs) < RMISS) && !(value(w.h) < RMISS) && (w.told & kHeightMark) == 0)
      w.tell_section_input_missing("HETPIN", kHeightMark | kDropMark | kHoldupMark);
    p = rated.result.dp;
    u = rated.result.holdup;
    ff = rated.result.frac;
    // One line per segment: one its sizing gave no diameter has had it.
    const bool told = c.KIND == 1 && !(c.DSTAGE.value(i) > 0.0);
    if (report && !told && !(value(p) < RMISS && value(ff) < RMISS))
      w.report_limit(s, false, value(p) < RMISS || value(ff) < RMISS ? "RATED" : "NOT RATED");
    if (!rated.result.no_result.empty()) [[unlikely]]  // (a packing the correlation holds nothing for)
      w.tell_no_result(value(p) < RMISS || value(ff) < RMISS ? "RATED" : "NOT RATED", rated.result.no_result,
                       missing_marks(rated.result) | (value(u) < RMISS ? 0u : kHoldupMark));
    if (!rated.result.lacking.empty())  // (after the line of its traffic, which says more)
      w.tell_lacking_once(s, rated.result.lacking, missing_marks(rated.result));
    const double r = rated.result.cap_ratio, cs = rated.capacity_factor, v = rated.liquid_velocity;
    const std::int64_t flc = rated.result.flood_code, dpc = rated.result.dp_code;
    *c.VLMAX = kmax(*c.VLMAX, v);
    c.VL[i] = v;
    c.DPSTAGE.set(i, p);
    c.FRCAP.set(i, ff);
    if (c.KIND == 2) c.RSEG[i] = r;
    c.HETP.set(i, hs);
    height.add(value(hs));
    if (value(p) > 0.0 && value(p) < RMISS) *c.DPSEC = *c.DPSEC + value(p);
    drop_given = drop_given || value(p) < RMISS;
    if (value(ff) > *c.FRCAPMX) {
      *c.FRCAPMX = value(ff);
      g = s;
    }
    set_holdup_volume(c, i, hs, a, u);
    *c.CSMAX = kmax(*c.CSMAX, cs);
    if (rated.capacity_factor_beyond) [[unlikely]]
      w.screened_beyond("CSMAX");
    keep_worst_code(flc, w.worst_fl);
    keep_worst_code(dpc, w.worst_dp);
    if (!(value(u) < RMISS) && c.IDPMETH != 14 && *c.HOLDMX != RMISS) holdup_fallback(w, s, a, ff, hs, u);
    optional_results(w, s, ff, p, hs, v);
    w.seg_frac = value(ff);
    holdup_given = holdup_given || c.HOLD.value(i) < RMISS;
  }
  // A sum over no segment that gave it a value is missing (an empty range keeps 0). The largest
  // fraction, capacity factor and velocity are over every segment: one that is missing (formed from
  // a missing value) makes them missing.
  *c.HPACK = height.total();
  if (height.beyond()) [[unlikely]]
    w.screened_beyond("HPACK");
  if (!numeric::plain_number(value(*c.DPSEC))) [[unlikely]]
    w.screened_beyond("DPSEC");
  *c.DPSEC = numeric::plain_or_missing(*c.DPSEC);
  if (!w.empty()) {
    if (!drop_given) *c.DPSEC = RMISS;
    if (!holdup_given) *c.HOLDMX = RMISS;
  }
  return g;
}

// ---- the inputs as the calculation reads them ---------------------------------------------------

// A diameter that is missing (or not a number) carries no derivative in or out.
template <class R>
void diameter_taken_in(const PackedSectionCells<R>& c) {
  if constexpr (numeric::is_dual<R>) {
    if (!(value(*c.DIAM) < RMISS)) *c.DIAM = R(value(*c.DIAM));
  } else {
    (void)c;
  }
}

// A section rated at no diameter (none sized, or a rating at none): every result formed at the
// diameter is missing; the segment heights are the section's (a correlation's own default height,
// formed at a diameter, is none) and the packed height their sum, as a rating gives them.
template <class R>
void leave_results_missing(Work<R>& w) {
  const PackedSectionCells<R>& c = w.c;
  PackedHeight height;
  for (std::int64_t s = w.first(); s <= w.last(); ++s)
    leave_segment_unrated(c, static_cast<std::size_t>(s - 1), w.h, height);
  *c.HPACK = height.total();
  w.section_screened.clear();
  if (height.beyond()) [[unlikely]]
    w.screened_beyond("HPACK");
  *c.FRCAPMX = RMISS;
  *c.DPSEC = RMISS;
  *c.CSMAX = RMISS;
  *c.HOLDMX = RMISS;
  *c.VLMAX = RMISS;
}

// What the calculation tells the end of the call (hand_back): whether it sized (wrote DSTAGE),
// which results of every segment a line of the call explained (marks), and the values refused.
struct CallOutcome {
  bool sized = false;
  unsigned told = 0;  // (Work's)
  std::vector<Refusal> refused{};
  std::vector<std::int64_t> columns_screened{};  // (Work's)
  std::vector<std::string_view> section_screened{};  // (Work's)
};

// The calculation over cells whose real inputs lie at or below the marker (those that are no value
// where missing not a number there), with what the intake found.
template <class R>
CallOutcome section_calculation(const PackedSectionCells<R>& c, Intake intake = {}) {
  channel::ENGCTL& ctl = *c.ENGCTL;
  Work<R> w{c};
  diameter_taken_in(c);
  w.refused = std::move(intake.refused);
  if (!intake.no_value.empty()) w.tell_no_value(intake.no_value);
  // 1. Set-up.
  w.level = packing_diag_level(ctl.DIAGOBJ);
  *c.ISTAT = 0;
  const std::int64_t abskind = c.KIND < 0 ? (c.KIND == INT64_MIN ? INT64_MAX : -c.KIND) : c.KIND;
  if (w.empty()) [[unlikely]] {
    report_no_segment(ctl.DIAGOBJ, abskind != 2 ? "SIZED" : "RATED", c.ISTART, c.IEND, c.NSTG);
    w.told = kEveryResult;
  }

  // 2. Methods; a pack type without defaults keeps method 1 for both.
  PackMethodChoice choice{1, 1, false, false};
  packmeth(abskind, c.IPTYPE, c.IPVEND, c.IDPMETH, c.IFLMETH, c.IPMOPT, choice);
  w.dpm = choice.dpMethod;
  w.flm = choice.floodingMethod;
  if (runs_family_model(c.IPTYPE, c.IPSIZE)) {
    w.dpm = kFamilyModelDP;
    w.flm = rating_method<R>(kFamilyModelDP).flood_code;
  }
  const std::array<std::int64_t, 6> initial{c.NSECT, w.flm, w.dpm, 0, 0, 0};
  for (std::size_t k = 0; k < initial.size(); ++k) c.PKSRRES[k] = initial[k];

  // 3. Parameters from the catalogue.
  for (std::size_t k = 0; k < 9; ++k) w.wallis[k] = *c.WALLIS[k];
  w.bscl = c.BSCL;
  w.bscv = c.BSCV;
  std::int64_t retrieval_status = 0;
  kolm_retrpf_c(c.IPTYPE, c.IPVEND, c.IPMAT, c.IPSIZE, c.PFAC, c.AREA, c.VOIDF, c.STC1, c.STC2, c.STC3, c.STICHDB,
              c.DNOM, &w.rasch[0], &w.rasch[1], &w.rasch[2], &w.rasch[3], &w.rasch[4],
              &w.bscl, &w.bscv, w.wallis.data(), &retrieval_status);
  for (std::size_t k = 0; k < 9; ++k) *c.WALLIS[k] = w.wallis[k];

  const std::int64_t first = w.first(), last = w.last();
  // 4. Packing factor class at the pressure of the first segment (a pressure that is missing lies
  // above the class's threshold).
  if (*c.PFAC > -100.0 && *c.PFAC < 0.0 && first <= last) {
    const double p0 = c.PRES.value(static_cast<std::size_t>(first - 1));
    catalogue::vacuum_packing_factor(*c.PFAC, p0);
  }

  // 5. Height of every segment (a refused one is missing: the default completes it).
  w.h = c.HETPIN;
  std::int64_t source = 0;
  KOLM_HTPCAL(c.IPTYPE, c.IPVEND, c.IPMAT, c.IPSIZE, source, w.h);
  w.h = numeric::plain_or_missing(w.h);  // a height left missing carries no derivative

  // 7. Diameter.
  R& diam = *c.DIAM;
  const R diam_entry = diam;
  std::int64_t count = 0;
  std::int64_t controlling = first;
  std::int64_t flc = 0, dpc = 0;
  const bool specified = c.DPSECT != RMISS || c.DPPERH != RMISS;
  bool rate = true;
  if (abskind != 2) {
    if (c.KIND == 1) {
      // The largest diameter of the segments; the flooding code of the segment that set it (or,
      // while none gave a diameter, of the last one) is the worst. With none, the section's
      // diameter stays 0.
      diam = 0.0;
      for (std::int64_t s = first; s <= last; ++s) {
        R d = 0.0;
        size_segment(w, s, d, flc, dpc);
        c.DSTAGE.set(static_cast<std::size_t>(s - 1), numeric::plain_or_missing(d));
        // (the largest of a diameter that is missing is missing: kmax(diam, d) is d where diam is not a
        // number)
        if (!std::isnan(value(diam))) diam = kmax(diam, d);
        if (numeric::compared(d) == numeric::compared(diam)) w.worst_fl = flc;
      }
      diam = w.section_diameter(diam);
    } else {
      if (!(value(diam) > 0.0 && value(diam) < RMISS)) {
        // (a liquid flow or factor that is missing takes part as the marker)
        const double ovdes = numeric::compared(c.OVDES);
        const auto load = [&](std::int64_t s) { return numeric::compared(c.QLIQ.value(static_cast<std::size_t>(s - 1))) * ovdes; };
        double largest = first <= last ? load(first) : 0.0;
        for (std::int64_t s = first + 1; s <= last; ++s) {
          const double q = load(s);
          if (q > largest) {
            largest = q;
            controlling = s;
          }
        }
        R d = RMISS;
        if (first <= last) size_segment(w, controlling, d, flc, dpc);
        diam = w.section_diameter(d);
        count = 1;
      }
      for (std::int64_t s = first; s <= last; ++s) c.DSTAGE.set(static_cast<std::size_t>(s - 1), numeric::plain_or_missing(diam));
    }
    // A sizing that gave no diameter (0) rates nothing; one whose diameter is formed from a value the
    // call lacks rates at no diameter (each result formed from it is missing, the rest stands), and
    // no search for a drop specification starts from it (the diameter is never below its start).
    const bool none = std::isnan(value(diam));
    rate = none || numeric::positive_given(value(diam));
    // 9. Pressure-drop specification.
    if (rate && !none && specified && !meet_pressure_drop_specification(w)) *c.ISTAT = -1;
  } else if (value(diam) == RMISS || value(diam) < 0.0) {
    // A rating at a missing diameter rates at no diameter: what is formed from it is missing, with
    // one line of the call (" PACKED SECTION: DIAM MISSING"). A diameter below 0 is no diameter
    // either: it is refused, and rated as a missing one (" PACKED SECTION: DIAM OUT OF RANGE").
    if (value(diam) < 0.0) w.refused.push_back({"DIAM", 0});
    w.tell_section_input_missing("DIAM", kEveryResult);
    diam = R(std::numeric_limits<double>::quiet_NaN());
  } else if (!numeric::positive_given(value(diam))) {
    // A rating at a diameter of 0 rates nothing: a column without a cross-section.
    rate = false;
    for (std::int64_t s = first; s <= last; ++s) channel::report_unrated_stage(ctl.DIAGOBJ, kTitle, s, "DIAM");
  }

  // 10. to 13. Rating, and at most one repeat at the governing segment.
  if (rate) {
    std::int64_t g = rating_pass(w, true);
    if (c.KIND == -1 && !(value(diam_entry) < RMISS) && !(c.DPSECT < RMISS) && !(c.DPPERH < RMISS) && count == 1 &&
        g != controlling &&
        c.FRCAP.value(static_cast<std::size_t>(g - 1)) > c.FRCAP.value(static_cast<std::size_t>(controlling - 1))) {
      diam = diam_entry;
      R d = RMISS;
      size_segment(w, g, d, flc, dpc);
      diam = w.section_diameter(d);
      count = 2;
      for (std::int64_t s = first; s <= last; ++s) c.DSTAGE.set(static_cast<std::size_t>(s - 1), numeric::plain_or_missing(diam));
      if (numeric::positive_given(value(diam)) || std::isnan(value(diam))) {
        g = rating_pass(w, false);
      } else {
        leave_results_missing(w);
      }
    }
  } else {
    leave_results_missing(w);
  }

  // Rated at no diameter: handed back missing.
  if (std::isnan(value(diam))) diam = R(RMISS);

  // 14. Codes and report.
  if (w.worst_fl < -100) w.worst_fl += 100;
  if (w.worst_dp < -100) w.worst_dp += 100;
  if (c.IMSGATE == 0) {
    if (*c.ISTAT == -1) {
      w.file(kIterationFailed);
    } else {
      KOLMER(ctl.DIAGOBJ, ctl.RESOBJ, c.NSECT, w.worst_fl, w.worst_dp, w.flm, w.dpm, *c.ISTAT);
      const std::array<std::int64_t, 6> report{c.NSECT, w.flm, w.dpm, w.worst_fl, w.worst_dp, *c.ISTAT};
      for (std::size_t k = 0; k < report.size(); ++k) c.PKSRRES[k] = report[k];
    }
  }
  ctl.DEFUSED = w.defused;
  ctl.PKRESET = 0;
  // A section that a packing input left without a sized diameter is rated nowhere: its line
  // explains every result.
  if ((w.told & kDiameterMark) != 0 && abskind != 2 && !numeric::positive_given(value(diam))) w.told = kEveryResult;
  return {abskind != 2, w.told, std::move(w.refused), std::move(w.columns_screened),
          std::move(w.section_screened)};
}

// ---- a real input beyond the marker, at -0 or below 0 ---------------------------------------------

// Every real input cell the calculation reads, in the order of the argument table, with the name of
// its input: X(Value, cell, name) for a value the cells hold, X(InOut, cell, name) for the caller's
// cell of an argument in and out, X(PerStage, cell, name) for the caller's array of a per-stage input
// (its segments are read).
#define KOLM_PACKSR_READ_CELLS(X)                                                                            \
  X(InOut, PFAC, PFAC) X(Value, HETPIN, HETPIN) X(Value, FOAM, FOAM) X(Value, OVDES, OVDES)                     \
  X(PerStage, WL.x, WL) X(PerStage, WV.x, WV) X(PerStage, QLIQ.x, QLIQ) X(PerStage, QVAP.x, QVAP)               \
  X(PerStage, RHOL.x, RHOL) X(PerStage, RHOV.x, RHOV) X(PerStage, VISL.x, VISL) X(PerStage, VISV.x, VISV)       \
  X(PerStage, SIGMA.x, SIGMA) X(PerStage, FLOWPAR.x, FLOWPAR) X(PerStage, QRV.x, QRV) X(InOut, DIAM, DIAM)      \
  X(Value, FRACMAX, FRACMAX) X(Value, CSFLOOD, CSFLOOD) X(Value, CSDES, CSDES) X(Value, DPSECT, DPSECT)         \
  X(Value, DPPERH, DPPERH) X(PerStage, PRES.x, PRES) X(InOut, AREA, AREA) X(InOut, VOIDF, VOIDF)                \
  X(Value, CORRANG, CORRANG) X(Value, CORRS, CORRS) X(Value, CORRC, CORRC) X(InOut, STC1, STC1)                 \
  X(InOut, STC2, STC2) X(InOut, STC3, STC3) X(Value, SHEET, SHEET) X(PerStage, WML, WML) X(PerStage, WMV, WMV)  \
  X(InOut, DNOM, DNOM) X(Value, BSCL, BSCL) X(Value, BSCV, BSCV) X(InOut, WALLIS[0], WALLIS1)                   \
  X(InOut, WALLIS[1], WALLIS2) X(InOut, WALLIS[2], WALLIS3) X(InOut, WALLIS[3], WALLIS4)                        \
  X(InOut, WALLIS[4], WALLIS5) X(InOut, WALLIS[5], WALLIS6) X(InOut, WALLIS[6], WALLIS7)                        \
  X(InOut, WALLIS[7], WALLIS8) X(InOut, WALLIS[8], WALLIS9)

// Every input of the table the calculation reads is in the list (and so taken in), each under a
// name of the table, none it does not read.
#define KOLM_PACKSR_READ_CELL_COUNTED(kind, cell, name) \
  +(kPackedInputs[packed_input_index(#name)].rule != MissingRule::unread ? 1 : 100)
static_assert(std::count_if(kPackedInputs.begin(), kPackedInputs.end(), [](const PackedInput& in) {
                return in.rule != MissingRule::unread;
              }) == 0 KOLM_PACKSR_READ_CELLS(KOLM_PACKSR_READ_CELL_COUNTED));
#undef KOLM_PACKSR_READ_CELL_COUNTED

// The marks (numeric::WordMarks) of the words the careful path takes in, by what a value of the
// input may be: any input, a word beyond the marker in magnitude, not a number or with its sign bit
// set (-0, a number below 0: a vacuum packing-factor class takes the careful path as well, where it
// stands); an input that is no value where missing, a word at the marker too; an input whose row
// refuses 0 (a property of a fluid, the packing factor), a word of 0 too (its bits less one carry
// into the sign bit only then). Each reads whole words, as numeric::SignedOrBeyondMarkerWords does.
struct ZeroWords : numeric::SignedOrBeyondMarkerWords {
  template <class B>
  KOLM_INLINE static constexpr B mark(B b) {
    return numeric::signed_or_beyond_marker_mark(b) | (b - numeric::splat<B>(1));
  }
};
struct NoValueOrZeroWords : numeric::SignedOrBeyondMarkerWords {
  template <class B>
  KOLM_INLINE static constexpr B mark(B b) {
    return numeric::at_or_beyond_marker_or_signed_mark(b) | (b - numeric::splat<B>(1));
  }
};

// The group of an input's words: whether it is no value where missing, whether its row refuses 0.
struct WordGroup {
  bool no_value, zero;
};
constexpr WordGroup word_group(const PackedInput& in) { return {no_value_when_missing(in), refuses(in, 0.0)}; }

// The marks find every value the intake takes differently from the word as it stands: no row of
// an input the calculation reads refuses a positive number below the marker (only 0, signed,
// infinite and not-a-number words, and those of no value at the marker, are taken in), but one
// above 1e30 of an input in and out, which handed_back marks.
consteval bool marks_find_every_refusal() {
  for (const PackedInput& in : kPackedInputs) {
    if (in.rule == MissingRule::unread) continue;
    for (const double x : {std::numeric_limits<double>::denorm_min(), 1e-300, 0.5, 1.0, 7.0, 1e30})
      if (refuses(in, x)) return false;
    if (refuses(in, 5e32) != in.row->handed_back_plain()) return false;
  }
  return true;
}
static_assert(marks_find_every_refusal());

struct InputMarks {
  numeric::SignedOrBeyondMarkerMarks other;
  numeric::WordMarks<numeric::AtOrBeyondMarkerOrSignedWords> no_value;
  numeric::WordMarks<ZeroWords> zero;
  numeric::WordMarks<NoValueOrZeroWords> no_value_or_zero;
  std::uint64_t handed_back = 0;  // (numeric::above_plain_below_marker_mark of the inputs in and out)
  KOLM_INLINE void add_handed_back(double x) {
    handed_back |= numeric::above_plain_below_marker_mark(std::bit_cast<std::uint64_t>(x));
  }
  template <WordGroup g>
  KOLM_INLINE auto& of() {
    if constexpr (g.no_value && g.zero) {
      return no_value_or_zero;
    } else if constexpr (g.no_value) {
      return no_value;
    } else if constexpr (g.zero) {
      return zero;
    } else {
      return other;
    }
  }
  KOLM_INLINE bool any() const {
    return ((other.marks() | no_value.marks() | zero.marks() | no_value_or_zero.marks() | handed_back) >> 63) != 0;
  }
};

// The per-stage inputs the calculation reads, as kPackedInputs places them, in the order of
// KOLM_PACKSR_READ_CELLS, and those of them of one group.
#define KOLM_PACKSR_PER_STAGE_Value(name)
#define KOLM_PACKSR_PER_STAGE_InOut(name)
#define KOLM_PACKSR_PER_STAGE_PerStage(name) packed_input_index(#name),
#define KOLM_PACKSR_PER_STAGE(kind, cell, name) KOLM_PACKSR_PER_STAGE_##kind(name)
inline constexpr std::array kPerStageInputs{KOLM_PACKSR_READ_CELLS(KOLM_PACKSR_PER_STAGE)};
#undef KOLM_PACKSR_PER_STAGE
#undef KOLM_PACKSR_PER_STAGE_PerStage
#undef KOLM_PACKSR_PER_STAGE_InOut
#undef KOLM_PACKSR_PER_STAGE_Value
template <WordGroup g>
consteval auto per_stage_places() {
  constexpr auto of_group = [](std::size_t k) {
    const WordGroup h = word_group(kPackedInputs[k]);
    return h.no_value == g.no_value && h.zero == g.zero;
  };
  constexpr std::size_t n = static_cast<std::size_t>(std::count_if(kPerStageInputs.begin(), kPerStageInputs.end(), of_group));
  std::array<std::size_t, n> places{};
  std::size_t j = 0;
  for (std::size_t i = 0; i < kPerStageInputs.size(); ++i)
    if (of_group(kPerStageInputs[i])) places[j++] = i;
  return places;
}

// The runs of the per-stage inputs of one group marked together (WordMarks: two words of each run
// a step).
template <WordGroup g, std::size_t K>
KOLM_INLINE void add_per_stage(InputMarks& m, const std::array<const double*, K>& runs, std::size_t from, std::size_t n) {
  static constexpr auto places = per_stage_places<g>();
  if constexpr (places.size() != 0) {
    std::array<const double*, places.size()> of_group{};
    for (std::size_t j = 0; j < places.size(); ++j) of_group[j] = runs[places[j]];
    m.of<g>().add(of_group, from, n);
  }
}

// Whether a real input the call reads may need taking in (InputMarks): the scalars, then the
// per-stage inputs over the segments, those of one group in one pass.
template <class R>
bool any_input_to_take_in(const PackedSectionCells<R>& c, const Segments& segments) {
  InputMarks m;
  const std::size_t from = static_cast<std::size_t>(segments.first - 1), n = segments.count();
#define KOLM_PACKSR_MARKS(name) m.of<word_group(kPackedInputs[packed_input_index(#name)])>()
#define KOLM_PACKSR_SCAN_Value(cell, name) KOLM_PACKSR_MARKS(name).add(value(c.cell));
#define KOLM_PACKSR_SCAN_InOut(cell, name) \
  KOLM_PACKSR_MARKS(name).add(value(*c.cell));   \
  m.add_handed_back(value(*c.cell));
#define KOLM_PACKSR_SCAN_PerStage(cell, name)
#define KOLM_PACKSR_SCAN(kind, cell, name) KOLM_PACKSR_SCAN_##kind(cell, name)
  KOLM_PACKSR_READ_CELLS(KOLM_PACKSR_SCAN)
#undef KOLM_PACKSR_SCAN_PerStage
#undef KOLM_PACKSR_SCAN_InOut
#undef KOLM_PACKSR_SCAN_Value
#undef KOLM_PACKSR_MARKS
#define KOLM_PACKSR_SCAN_Value(cell, name)
#define KOLM_PACKSR_SCAN_InOut(cell, name)
#define KOLM_PACKSR_SCAN_PerStage(cell, name) c.cell,
  const std::array runs{KOLM_PACKSR_READ_CELLS(KOLM_PACKSR_SCAN)};
#undef KOLM_PACKSR_SCAN_PerStage
#undef KOLM_PACKSR_SCAN_InOut
#undef KOLM_PACKSR_SCAN_Value
#undef KOLM_PACKSR_SCAN
  constexpr WordGroup kOther{false, false}, kNoValue{true, false}, kZero{false, true}, kNoValueOrZero{true, true};
  add_per_stage<kNoValue>(m, runs, from, n);
  add_per_stage<kNoValueOrZero>(m, runs, from, n);
  add_per_stage<kZero>(m, runs, from, n);
  add_per_stage<kOther>(m, runs, from, n);
  static_assert(per_stage_places<kNoValue>().size() + per_stage_places<kNoValueOrZero>().size() +
                    per_stage_places<kZero>().size() + per_stage_places<kOther>().size() ==
                kPerStageInputs.size());
  return m.any();
}

// A value as a host's real input is taken (numeric::host_real: above the marker, +inf included,
// exactly the marker; -0 is +0; not a number stays); a Dual keeps its derivatives.
template <class R>
void take_in(R& x) {
  if constexpr (numeric::is_dual<R>) {
    x.v = numeric::host_real(x.v);
  } else {
    x = numeric::host_real(x);
  }
}

// The calculation of a call some real input of which may lie above the marker, be -0 or lie below 0,
// be missing where it is no value, be 0 where its row refuses 0, or be refused otherwise: on a copy
// of the cells in which every value is as take_in leaves it, an input that is no value where
// missing (FORMED, PROPERTY) is not a number where it is missing, and every value the intake
// refuses (packed_section_inputs.h) is what a missing one is: no value (not a number) where the
// input is no value when missing, else the marker, which keeps its meaning (a default completes
// it, "not given", a class or branch). An argument in and out is written back so in the caller's
// cell, and handed back as the calculation leaves it, as a missing one is; an input's array is
// copied (the segments it holds) only where it holds such a value, and the caller's array is never
// written. The call ends with its screen and lines (hand_back) on the cells as the calculation read
// them.
template <class R>
void hand_back(const PackedSectionCells<R>& c, const Segments& segments, CallOutcome outcome,
               const channel::StageLines& lines);

template <class R>
[[gnu::noinline, gnu::cold]] void section_calculation_taken_in(const PackedSectionCells<R>& c, const Segments& segments,
                                                               const channel::StageLines& lines) {
  PackedSectionCells<R> t = c;
  std::vector<std::vector<double>> copies;  // (each keeps its words in place as the list grows)
  Intake intake;
  const std::size_t from = static_cast<std::size_t>(segments.first - 1);
  const std::size_t end = from + segments.count();
  static constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();
  // The value x of the input at segment s (0: a scalar) as the calculation takes it.
  const auto taken = [&](double x, const PackedInput& in, std::int64_t s) {
    const bool refused = refuses(in, x);
    if (refused) intake.refused.push_back({in.name, s});
    if (no_value_when_missing(in) && (refused || x == RMISS)) {
      intake.no_value.push_back({in.name, s, refused});
      return kNoValue;
    }
    return refused ? RMISS : x;
  };
  const auto scalar = [&](auto& x, const PackedInput& in) {
    take_in(x);
    const double v = value(x), u = taken(v, in, 0);
    if (std::bit_cast<std::uint64_t>(u) != std::bit_cast<std::uint64_t>(v)) x = std::remove_reference_t<decltype(x)>(u);
  };
  const auto per_stage = [&](const double*& x, const PackedInput& in) {
    bool take = numeric::any_beyond_marker_or_minus_zero(x + from, end - from);
    for (std::size_t i = from; i < end && !take; ++i)
      take = refuses(in, x[i]) || (no_value_when_missing(in) && x[i] >= RMISS);
    if (!take) return;
    std::vector<double>& copy = copies.emplace_back(end);  // (the cells before the segments unread)
    for (std::size_t i = from; i < end; ++i) copy[i] = taken(numeric::host_real(x[i]), in, static_cast<std::int64_t>(i) + 1);
    x = copy.data();
  };
#define KOLM_PACKSR_TAKE_Value(cell, in) scalar(t.cell, in);
#define KOLM_PACKSR_TAKE_InOut(cell, in) scalar(*t.cell, in);
#define KOLM_PACKSR_TAKE_PerStage(cell, in) per_stage(t.cell, in);
#define KOLM_PACKSR_TAKE(kind, cell, name) KOLM_PACKSR_TAKE_##kind(cell, kPackedInputs[packed_input_index(#name)])
  KOLM_PACKSR_READ_CELLS(KOLM_PACKSR_TAKE)
#undef KOLM_PACKSR_TAKE_Value
#undef KOLM_PACKSR_TAKE_InOut
#undef KOLM_PACKSR_TAKE_PerStage
#undef KOLM_PACKSR_TAKE
  hand_back(t, segments, section_calculation(t, std::move(intake)), lines);
}

// ---- what the call hands back -------------------------------------------------------------------

// A result the call writes for every segment: its name as a history line gives it, its values and
// (twin) derivative columns.
template <class R>
struct SegmentResultRun {
  std::string_view name;
  unsigned mark;  // (ResultMark)
  StageResults<R> cells;
};

// The segment results the call wrote, in the order of the argument table: the diameters where it
// sized, the drops, fractions, heights and holdup volumes, in a rating of KIND 2 the capacity
// ratios, and the liquid velocities.
template <class R>
class WrittenResults {
 public:
  WrittenResults(const PackedSectionCells<R>& c, bool sized) {
    if (sized) runs_[count_++] = {"DSTAGE", kDiameterMark, c.DSTAGE};
    runs_[count_++] = {"DPSTAGE", kDropMark, c.DPSTAGE};
    runs_[count_++] = {"FRCAP", kFractionMark, c.FRCAP};
    runs_[count_++] = {"HETP", kHeightMark, c.HETP};
    runs_[count_++] = {"HOLD", kHoldupMark, c.HOLD};
    if (c.KIND == 2) runs_[count_++] = {"RSEG", kRatioMark, {c.RSEG}};
    runs_[count_++] = {"VL", kVelocityMark, {c.VL}};
  }
  std::span<const SegmentResultRun<R>> runs() const { return {runs_.data(), count_}; }

 private:
  std::array<SegmentResultRun<R>, 7> runs_{};
  std::size_t count_ = 0;
};

// The marks (numeric::not_finite_mark) of the derivatives of cells from .. from + n - 1 of a run,
// or-ed into m (none in the base, or without derivative columns): one block where the columns
// follow one another, else column by column (word by word at one direction).
template <class R>
KOLM_INLINE void add_derivative_marks(const StageResults<R>& run, std::size_t from, std::size_t n,
                                      numeric::NotFiniteMarks& m) {
  if constexpr (numeric::is_dual<R>) {
    if (run.g == nullptr) return;
    const std::size_t rows = static_cast<std::size_t>(numeric::active_directions());
    const std::size_t ldg = static_cast<std::size_t>(run.ldg);
    if (ldg == rows) return m.add(run.g + from * rows, n * rows);
    const double* column = run.g + from * ldg;
    if (rows == 1) {
      for (std::size_t i = 0; i < n; ++i) m.add(column[i * ldg]);
      return;
    }
    for (std::size_t i = 0; i < n; ++i) m.add(column + i * ldg, rows);
  }
}

// Whether cell i of a run holds a derivative that is not finite.
template <class R>
bool derivative_not_finite(const StageResults<R>& run, std::size_t i) {
  numeric::NotFiniteMarks m;
  add_derivative_marks(run, i, 1, m);
  return m.any();
}

// Whether the twin's diameter carries a derivative that is not finite.
template <class R>
bool diameter_derivative_not_finite(const R& d) {
  if constexpr (numeric::is_dual<R>) {
    numeric::NotFiniteMarks m;
    m.add(d.d, static_cast<std::size_t>(numeric::active_directions()));
    return m.any();
  } else {
    return false;
  }
}

// Whether the diameter the call sized is no plain number other than the marker (a search for a
// pressure-drop specification that went beyond 1e30), or (twin) carries a derivative that is not
// finite.
template <class R>
bool diameter_unreadable(const R& d) {
  const double v = value(d);
  return !(numeric::plain_number(v) || v == RMISS) || diameter_derivative_not_finite(d);
}

// Whether (twin) a derivative of a segment result the call wrote is not finite: those of the
// diameters where it sized, the drops, fractions, heights and holdup volumes.
template <class R>
bool any_derivative_not_finite(const PackedSectionCells<R>& c, const Segments& segments, bool sized) {
  numeric::NotFiniteMarks rows;
  const std::size_t from = static_cast<std::size_t>(segments.first - 1), n = segments.count();
  if (sized) add_derivative_marks(c.DSTAGE, from, n, rows);
  for (const StageResults<R>* run : {&c.DPSTAGE, &c.FRCAP, &c.HETP, &c.HOLD}) add_derivative_marks(*run, from, n, rows);
  return rows.any();
}

// The twin's screen where a derivative is not finite: each value beside one becomes the marker
// without derivatives, added to `made`.
template <class R>
[[gnu::noinline, gnu::cold]] void screen_derivatives(const PackedSectionCells<R>& c, const Segments& segments,
                                                     bool sized, std::vector<channel::ScreenedWord>& made) {
  const WrittenResults<R> written(c, sized);
  for (const SegmentResultRun<R>& run : written.runs()) {
    for (std::int64_t s = segments.first; s <= segments.last; ++s) {
      const std::size_t i = static_cast<std::size_t>(s - 1);
      if (!derivative_not_finite(run.cells, i)) continue;
      run.cells.set(i, R(RMISS));
      made.push_back({run.name, s, true});
    }
  }
}

// The lines of segment s for its results left missing that no line of the call explains. What the
// calculation left missing (a sized diameter of 0 included), where no line named the segment and
// none of the call explains that result: the input of its traffic that leaves a correlation
// without a value, as the segment's own line names it (" PACKED SECTION: STAGE     3 RATED, WV OUT
// OF RANGE"), else its first such result (" ... RATED, HOLD WITHOUT A VALUE"). What the screen made
// missing for its derivative, which no line written before the screen explains: its first such
// result (" ... RATED, HOLD DERIVATIVE NOT FINITE"). The outcome is "NOT SIZED" for a segment its
// sizing gave no diameter, "SIZED" for a diameter the screen made missing, "NOT RATED" where the
// segment has neither a drop nor a fraction (and the screen made neither missing), else "RATED".
template <class R>
[[gnu::noinline]] void explain_segment(const PackedSectionCells<R>& c, std::int64_t s, bool named,
                                       const WrittenResults<R>& written, CallOutcome& outcome,
                                       std::span<const channel::ScreenedWord> screened) {
  const std::size_t i = static_cast<std::size_t>(s - 1);
  const auto screened_here = [&](std::string_view name) {
    for (const channel::ScreenedWord& w : screened)
      if (w.stage == s && w.name == name) return true;
    return false;
  };
  const auto outcome_of = [&](bool diameter, bool not_sized) -> std::string_view {
    if (diameter) return not_sized ? "NOT SIZED" : "SIZED";
    const bool rated = c.DPSTAGE.value(i) < RMISS || c.FRCAP.value(i) < RMISS || screened_here("DPSTAGE") ||
                       screened_here("FRCAP");
    return rated ? "RATED" : "NOT RATED";
  };
  bool calculation_told = named, screen_told = false;
  for (const SegmentResultRun<R>& run : written.runs()) {
    const double x = run.cells.x[i];
    const bool diameter = run.name == "DSTAGE";
    if (!(x == RMISS || (diameter && x == 0.0))) continue;
    const bool derivative_only = screened_here(run.name);
    const bool not_sized = diameter && x == 0.0;
    if (derivative_only) {
      if (screen_told) continue;
      screen_told = true;
      channel::report_unrated_stage(c.ENGCTL->DIAGOBJ, kTitle, s, run.name, outcome_of(diameter, not_sized),
                                    " DERIVATIVE NOT FINITE");
    } else {
      if (calculation_told || (outcome.told & run.mark) != 0) continue;
      calculation_told = true;
      const std::string_view result = outcome_of(diameter, not_sized);
      const TrafficLimit traffic = traffic_limit(c, s, not_sized && sized_from_capacity_factor(c));
      if (!traffic.input.empty()) {
        channel::report_unrated_stage(c.ENGCTL->DIAGOBJ, kTitle, s, traffic.input, result,
                                      named_condition(outcome.refused, traffic.input, s, traffic.missing));
      } else {
        channel::report_unrated_stage(c.ENGCTL->DIAGOBJ, kTitle, s, run.name, result, " WITHOUT A VALUE");
      }
    }
    if (calculation_told && screen_told) return;
  }
}

// The lines of the results the call left missing that no line of the call explains (explain_segment
// for each segment), and a section word the screen made missing one of its own.
template <class R>
[[gnu::noinline]] void explain_missing_results(const PackedSectionCells<R>& c, const Segments& segments,
                                               CallOutcome& outcome, const channel::StageLines& lines,
                                               std::vector<channel::ScreenedWord>& screened) {
  const WrittenResults<R> written(c, outcome.sized);
  for (std::int64_t s = segments.first; s <= segments.last; ++s) {
    const bool named = lines.named(s);
    if (!named || !screened.empty()) explain_segment(c, s, named, written, outcome, screened);
  }
  std::erase_if(screened, [](const channel::ScreenedWord& w) { return w.stage != 0; });
  if (!screened.empty()) channel::report_screened_words(c.ENGCTL->DIAGOBJ, kTitle, "RATED", lines, screened);
  // The optional result columns a segment formed beyond any number: its line where no line named
  // it for a cause nor names every result (" PACKED SECTION: STAGE     3 RATED, RUSR WITHOUT A VALUE").
  if (!outcome.columns_screened.empty() && outcome.told != kEveryResult) [[unlikely]] {
    std::vector<channel::ScreenedWord> columns;
    for (const std::int64_t s : outcome.columns_screened) columns.push_back({"RUSR", s, false});
    channel::report_screened_words(c.ENGCTL->DIAGOBJ, kTitle, "RATED", lines, columns);
  }
}

// The call's last step, for the base entry and its twin alike. The correlations, the kernels and
// the driver leave every value they form a plain number or the marker (numeric::plain_or_missing),
// but the diameter a pressure-drop specification's search forms, screened here; in the twin no
// derivative beside a value is infinite or not a number: such a value is the marker with zero
// derivatives (the section's sums and maxima stay those of the values). Then every result the
// call left missing has a history line (explain_missing_results), but where a line of the call
// already explains it, and a refused value that no line named has its own.
template <class R>
void hand_back(const PackedSectionCells<R>& c, const Segments& segments, CallOutcome outcome,
               const channel::StageLines& lines) {
  std::vector<channel::ScreenedWord> screened;
  if (outcome.sized && diameter_unreadable(*c.DIAM)) [[unlikely]] {
    screened.push_back({"DIAM", 0, numeric::plain_number(value(*c.DIAM))});
    *c.DIAM = R(RMISS);
  }
  for (const std::string_view word : outcome.section_screened) screened.push_back({word, 0, false});
  if constexpr (numeric::is_dual<R>) {
    if (any_derivative_not_finite(c, segments, outcome.sized)) [[unlikely]]
      screen_derivatives(c, segments, outcome.sized, screened);
  }
  if (c.ENGCTL->DIAGOBJ == 0) return;
  explain_missing_results(c, segments, outcome, lines, screened);
  if (!outcome.refused.empty()) report_unnamed_refusals(c.ENGCTL->DIAGOBJ, outcome.refused);
}

}  // namespace

// The one place where the base entry and its derivative twin take their real inputs in
// (packed_section_inputs.h): a value above 1e35 (+inf included) is missing, exactly as 1e35 is,
// -0 is +0, a value the class table refuses is the missing one, and an input without a default is
// no value where missing. The common call, with none, reads each input once and copies nothing.
// The call ends with its screen and the lines of the results it left missing (hand_back).
template <class R>
void packed_section(const PackedSectionCells<R>& c) {
  const channel::StageLines lines;
  const Segments segments(c);
  if (any_input_to_take_in(c, segments)) return section_calculation_taken_in(c, segments, lines);
  hand_back(c, segments, section_calculation(c), lines);
}

KOLM_INSTANTIATE_ROUTINES(packed_section)

void PACKSR(KOLM_PACKSR_ARGS(KOLM_ARG_PARAM)) {
  (void)NSTGSEC;
  (void)WORK55;
  (void)FLOODLIM;
  PackedSectionCells<double> c{*NSECT, *NSTG, *NSTGSEC, *ISTART, *IEND, *KIND, *IDPMETH, *IPTYPE, *IPSIZE, *IPMAT,
                               *IPVEND, PFAC, *HETPIN, *FOAM, *OVDES, {WL}, {WV}, {QLIQ}, {QVAP}, {RHOL}, {RHOV},
                               {VISL}, {VISV}, {SIGMA}, {FLOWPAR}, {QRV}, DIAM, *FRACMAX, *CSFLOOD, *CSDES, *DPSECT,
                               *DPPERH, {DSTAGE}, {DPSTAGE}, {PRES}, {FRCAP}, {HETP}, HPACK, FRCAPMX, DPSEC, CSMAX,
                               AREA, VOIDF, *CORRANG, *CORRS, *CORRC, STC1, STC2, STC3, HOLDMX, STICHDB, {HOLD},
                               *IFLMETH, ENGCTL, ISTAT, *IMSGATE, PKSRRES, *SHEET, IUSR, *NIUSR, RUSR, *NRUSR, WML,
                               WMV, RSEG, DNOM, *BSCL, *BSCV, VLMAX, VL,
                               {WALLIS1, WALLIS2, WALLIS3, WALLIS4, WALLIS5, WALLIS6, WALLIS7, WALLIS8, WALLIS9},
                               PKOUTIDX, *IUWRT, *IPMOPT};
  packed_section(c);
}

}  // namespace kolm::packing
