// The exported tray layout services: every input the host hands in taken in through the entry's
// intake by its class (channel/entry_intake.h: the scalars by their rows of the class table, the
// records word by word by their words' rows, tray_layout_records.h; host_words.h: 1e35 or more is
// the marker itself, -0 is +0), so that a value a class refuses is the input missing, with one
// line for the refusal unit naming the input; a missing input the layout gives no meaning read
// as no value, the worker run, the results copied back. Inputs a service cannot use, and results
// that are no layout, come back as every output missing; a length a service cannot give comes
// back missing, and so does what is formed from a missing input or from a downcomer width whose
// search finds no root (layout_screens.h). The services
// with a control record clear its words 0 to 24 first, so that their workers run with no
// diagnostic object and level 0.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string_view>
#include <type_traits>

#include "channel/entry_intake.h"
#include "detailed_tray/host_words.h"
#include "detailed_tray/layout_screens.h"
#include "detailed_tray/tray_layout_records.h"
#include "numeric/host_values.h"
#include "kolm/tray_layout.h"
#include "platform/boundary.h"
#include "platform/float_modes.h"

namespace {

using namespace kolm::detailed_tray;
using kolm::channel::EntryName;
using kolm::channel::Intake;
using kolm::numeric::Missing;

// A record made from the host's cells (8 bytes each, in position order), every word taken in by
// its row of the record's class table through the entry's intake, as a word of its input `Arg`.
template <EntryName Arg, class Record, class In, class Cell>
Record host_record(const Cell* cells, In& in) {
  constexpr auto& rows = WordClasses<Record>::rows;
  static_assert(sizeof(Record) == sizeof(Cell) * std::size(rows) && std::is_trivially_copyable_v<Record>);
  Cell words[std::size(rows)];
  take_host_words<Arg, WordClasses<Record>::rows>(cells, words, in);
  Record r;
  std::memcpy(&r, words, sizeof r);
  return r;
}

template <class Record, class Cell>
void record_to(const Record& r, Cell* cells) {
  std::memcpy(cells, &r, sizeof r);
}

void clear_control_words(KOLM_ENGCTL* engctl) { std::memset(engctl, 0, 25 * sizeof(std::int64_t)); }

// The weir lengths and downcomer widths of QVKOLM_TOD_WRLNGTHSNDCWIDTHS from the host's cells (side
// width to position), each through the entry's intake.
using WeirLengthsIntake = Intake<"QVKOLM_TOD_WRLNGTHSNDCWIDTHS">;
WeirsAndWidths<double> taken_lengths(WeirLengthsIntake& in, double* const* cells) {
  return {in.real<"side_width">(*cells[0]),  in.real<"centre_width">(*cells[1]), in.real<"off_centre_width">(*cells[2]),
          in.real<"side_weir">(*cells[3]),   in.real<"centre_weir">(*cells[4]),  in.real<"inner_weir">(*cells[5]),
          in.real<"outer_weir">(*cells[6]),  in.real<"position">(*cells[7])};
}

// A length handed in beyond 1e30 below the marker (5e32) is no number the service could hand back
// as it read it. The common screen lets it pass: every test the call makes of a length compares it
// against the diameter, where such a one stands as the marker does, so that it comes back unchanged
// (a result beyond 1e30, which the common call does not take) or is formed over without being read.
// Where one of the host's cells holds one, they are taken in through the intake (it refused as a
// missing one, with its line), the call made again on them (given: the lengths as taken, w and
// results: as formed), and true is answered.
[[gnu::cold, gnu::noinline]] bool retaken_beyond_plain(WeirLengthsIntake& in, double* const* cells, double diam,
                                                       std::int64_t npass, bool usable, WeirsAndWidths<double>& given,
                                                       WeirsAndWidths<double>& w, double* results) {
  if (std::none_of(cells, cells + 8, [](const double* c) { return kolm::numeric::beyond_plain(*c); })) return false;
  w = given = taken_lengths(in, cells);
  if (usable) TODWLDCW<double>(diam, npass, w);
  const double formed[8] = {w.side_width,  w.center_width, w.offcenter_width, w.side_weir,
                            w.center_weir, w.inner_weir,   w.outer_weir,      w.position};
  std::copy(std::begin(formed), std::end(formed), results);
  return true;
}

}  // namespace

extern "C" {

KOLM_API void QVKOLM_TOD_DEFAULT(const int64_t* /*mode*/, const double* liquid_flow, const double* vapour_flow,
                                 const double* liquid_density, const double* vapour_density, const int64_t* in_int,
                                 const double* in_real, int64_t* out_int, double* out_real, KOLM_ENGCTL* engctl) {
  if (KOLM_NULL_ARGUMENT(liquid_flow, vapour_flow, liquid_density, vapour_density, in_int, in_real, out_int, out_real,
                         engctl))
    return;
  clear_control_words(engctl);
  Intake<"QVKOLM_TOD_DEFAULT"> in;
  TODDEFOUT_I oi;
  TODDEFOUT_R<double> orr;
  kolm::platform::at_boundary(
      [&] {
        double lmass = in.real<"liquid_flow">(*liquid_flow), vmass = in.real<"vapour_flow">(*vapour_flow);
        double rhol = in.real<"liquid_density">(*liquid_density), rhov = in.real<"vapour_density">(*vapour_density);
        const auto ii = host_record<"in_int", TODDEFIN_I>(in_int, in);
        const auto ir = host_record<"in_real", TODDEFIN_R<double>>(in_real, in);
        const Usability usable = default_layout_usable(lmass, vmass, ii, ir);
        // Every layout value has a default; the traffic has none.
        bool formed = false;
        for (double* c : {&lmass, &vmass, &rhol, &rhov}) formed = as_formed(*c) || formed;
        TakenResults taken;
        if (usable.usable) TODDEFLT<double>(lmass, vmass, rhol, rhov, ii, ir, oi, orr, *engctl);
        if (!usable.usable) taken.no_layout(usable.why);
        if (!usable.usable || !default_layout_sound(orr, formed, taken)) {
          mark_missing(oi);
          mark_missing(orr);
        }
        if (formed) formed_cells_missing(orr);
        drop_negative_lengths(orr, taken);
        screen_beyond_plain(orr, ir, taken);
        screen_counts(oi, taken);
        taken.write("QVKOLM_TOD_DEFAULT");
      },
      [&]() noexcept {
        mark_missing(oi);
        mark_missing(orr);
      });
  record_to(oi, out_int);
  record_to(orr, out_real);
}

KOLM_API void QVKOLM_TOD_DCBALANCE(const int64_t* in_int, const double* in_real, const void* /*unused*/,
                                   double* out_real, KOLM_ENGCTL* engctl) {
  if (KOLM_NULL_ARGUMENT(in_int, in_real, out_real, engctl)) return;
  clear_control_words(engctl);
  Intake<"QVKOLM_TOD_DCBALANCE"> in;
  TODDCBOUT_R<double> out;
  kolm::platform::at_boundary(
      [&] {
        const auto ii = host_record<"in_int", TODDCBIN_I>(in_int, in);
        auto ir = host_record<"in_real", TODDCBIN_R<double>>(in_real, in);
        const Usability usable = balance_usable(ii, ir);
        // The design percent of flood has a default (exactly the marker: 80 %), kept aside; no
        // other value has. (A width given and handed back is the input as taken.)
        const auto given = ir;
        const double flood = ir.FloodPercent;
        ir.FloodPercent = 0.0;
        const bool formed = as_formed_record(ir);
        ir.FloodPercent = flood;
        TakenResults taken;
        run_screened(out, usable, formed, given, taken, [&] {
          // A width whose search finds no root is missing, and so is what is formed from it; the
          // rest of the layout stands, and the line names the width.
          std::string_view rootless;
          TODDCBAL<double>(ii, ir, out, &rootless);
          if (!rootless.empty()) [[unlikely]] {
            formed_cells_missing(out);
            taken.note(rootless, TakenResults::kWithoutValue);
          }
        });
        taken.write("QVKOLM_TOD_DCBALANCE");
      },
      [&]() noexcept { mark_missing(out); });
  record_to(out, out_real);
}

KOLM_API void QVKOLM_TOD_GEOMETRY(const int64_t* in_int, const double* in_real, const void* /*unused*/,
                                  double* out_real, KOLM_ENGCTL* engctl) {
  const kolm::platform::LibraryFloatModes float_modes;
  if (KOLM_NULL_ARGUMENT(in_int, in_real, out_real, engctl)) return;
  clear_control_words(engctl);
  Intake<"QVKOLM_TOD_GEOMETRY"> in;
  const auto ii = host_record<"in_int", TODGEOIN_I>(in_int, in);
  auto ir = host_record<"in_real", TODGEOIN_R<double>>(in_real, in);
  TODGEOOUT_R<double> out;
  // (a pass count missing or refused has its rule, or its line)
  const Usability usable{has_passes(ii.NumberOfPasses)};
  // No value of the geometry has a default.
  const auto given = ir;
  const bool formed = as_formed_record(ir);
  TakenResults taken;
  run_screened(out, usable, formed, given, taken, [&] { TODGEOM<double>(ii, ir, out); });
  taken.write("QVKOLM_TOD_GEOMETRY");
  record_to(out, out_real);
}

KOLM_API void QVKOLM_TOD_VALVESNCAPS(const int64_t* mode, int64_t* count, double* density, const double* diameter,
                                     const double* fraction) {
  const kolm::platform::LibraryFloatModes float_modes;
  if (KOLM_NULL_ARGUMENT(mode, count, density, diameter, fraction)) return;
  Intake<"QVKOLM_TOD_VALVESNCAPS"> in;
  const std::int64_t m = in.integer<"mode">(*mode);
  std::int64_t n = in.integer<"count">(*count);
  // None of the reals has a default: the count or density formed from a missing one is missing,
  // and the one the call does not form is handed back as it came (a density beyond 1e30 refused:
  // as a missing one).
  double rho = in.real<"density", Missing::formed>(*density);
  const double diam = in.real<"diameter", Missing::formed>(*diameter);
  const double frac = in.real<"fraction", Missing::formed>(*fraction);
  // Some active area must be left.
  const bool usable = !(frac >= 1.0);
  if (usable) TODVLVCAP<double>(m, n, rho, diam, frac);
  // A count and a density of an active area as they stand (the common call): nothing to take.
  if (usable && n >= 0 && n <= kolm::numeric::IMISS && rho >= 0.0 && rho <= 1e30) [[likely]] {
    *count = n;
    *density = rho;
    return;
  }
  // (a density formed from a missing input is missing)
  if (std::isnan(rho)) rho = kolm::numeric::RMISS;
  TakenResults taken;
  if (!usable || n < 0 || no_length(rho)) {
    // A count or density that came out of no active area is none.
    n = kolm::numeric::IMISS;
    rho = kolm::numeric::RMISS;
    taken.note("NO ACTIVE AREA", {});
  } else {
    // A count beyond the integer marker, or a density formed beyond 1e30, has no value (a column of
    // 1e30 m).
    if (n > kolm::numeric::IMISS) {
      n = kolm::numeric::IMISS;
      taken.note("COUNT", TakenResults::kWithoutValue);
    }
    if (beyond_plain(rho)) {
      rho = kolm::numeric::RMISS;
      taken.note("DENSITY", TakenResults::kWithoutValue);
    }
  }
  taken.write("QVKOLM_TOD_VALVESNCAPS");
  *count = n;
  *density = rho;
}

KOLM_API void QVKOLM_TOD_SWBACK_PICKET(double liquid_flow, double /*vapour_flow*/, double liquid_density,
                                       double /*vapour_density*/, const int64_t* in_int, const double* in_real,
                                       double* out_real) {
  const kolm::platform::LibraryFloatModes float_modes;
  if (KOLM_NULL_ARGUMENT(in_int, in_real, out_real)) return;
  Intake<"QVKOLM_TOD_SWBACK_PICKET"> in;
  double lmass = in.real<"liquid_flow">(liquid_flow), rhol = in.real<"liquid_density">(liquid_density);
  const auto ii = host_record<"in_int", TODSWBIN_I>(in_int, in);
  auto ir = host_record<"in_real", TODSWBIN_R<double>>(in_real, in);
  TODSWBOUT_R<double> out;
  const Usability usable = weirs_usable(ii, ir);
  // The weir's own values (the sweep depth to the blocked fractions) have their meanings when
  // missing; the traffic, the diameter, the widths, the position and the weir loads have none.
  const auto given = ir;
  bool formed = false;
  for (double* c : {&lmass, &rhol, &ir.Diameter, &ir.SideWidth, &ir.CenterWidth, &ir.OffCenterWidth,
                    &ir.OffCenterPosition, &ir.MinWeirLoad, &ir.MaxWeirLoad})
    formed = as_formed(*c) || formed;
  TakenResults taken;
  run_screened(out, usable, formed, given, taken, [&] { TODSWBPF<double>(lmass, rhol, ii, ir, out); });
  taken.write("QVKOLM_TOD_SWBACK_PICKET");
  record_to(out, out_real);
}

KOLM_API void QVKOLM_TOD_WRLNGTHSNDCWIDTHS(double diameter, int64_t passes, double* side_width, double* centre_width,
                                           double* off_centre_width, double* side_weir, double* centre_weir,
                                           double* inner_weir, double* outer_weir, double* position) {
  const kolm::platform::LibraryFloatModes float_modes;
  if (KOLM_NULL_ARGUMENT(side_width, centre_width, off_centre_width, side_weir, centre_weir, inner_weir, outer_weir,
                         position))
    return;
  WeirLengthsIntake in;
  double* const cells[8] = {side_width,  centre_width, off_centre_width, side_weir,
                            centre_weir, inner_weir,   outer_weir,       position};
  // The lengths and the position have their meanings when missing; the diameter has none.
  const double diam = in.real<"diameter", Missing::formed>(diameter);
  const std::int64_t npass = in.integer<"passes">(passes);
  // (cells from +0 to the marker, the common call, are lengths as the intake takes them: one pass)
  double host[8];
  for (int k = 0; k < 8; ++k) host[k] = *cells[k];
  kolm::numeric::SignedOrBeyondMarkerMarks unusual;
  unusual.add(host, 8);
  WeirsAndWidths<double> w{host[0], host[1], host[2], host[3], host[4], host[5], host[6], host[7]};
  // (through the intake from the host's cells, which the call writes only at its end)
  if (unusual.any()) [[unlikely]]
    w = taken_lengths(in, cells);
  const bool usable = has_passes(npass);
  // The common call: every length of the downcomers of the tray's passes (side; centre on 2 and 4
  // passes; off-centre on 3 and 4) is a number from +0 to 1e30, and every other one that or the
  // marker: none to take or name. (Words by their bits: those from +0 to 1e30 lie at or below
  // 1e30's.)
  const bool centre = npass == 2 || npass == 4, off_centre = npass == 3 || npass == 4;
  const bool of_passes[8] = {true, centre, off_centre, true, centre, off_centre, off_centre, off_centre};
  WeirsAndWidths<double> given = w;
  if (usable) TODWLDCW<double>(diam, npass, w);
  double results[8] = {w.side_width,  w.center_width, w.offcenter_width, w.side_weir,
                       w.center_weir, w.inner_weir,   w.outer_weir,      w.position};
  bool unusual_result = false;
  for (int k = 0; k < 8; ++k) {
    const std::uint64_t b = std::bit_cast<std::uint64_t>(results[k]);
    unusual_result = unusual_result | ((b > kolm::numeric::kPlainLimitBits) &
                                       !(b == std::bit_cast<std::uint64_t>(kolm::numeric::RMISS) && !of_passes[k]));
  }
  if (usable && !unusual_result) [[likely]] {
    for (int k = 0; k < 8; ++k) *cells[k] = results[k];
    return;
  }
  // (a length beyond 1e30 below the marker: refused now)
  if (!unusual.any()) retaken_beyond_plain(in, cells, diam, npass, usable, given, w, results);
  const double taken_in[8] = {given.side_width,  given.center_width, given.offcenter_width, given.side_weir,
                              given.center_weir, given.inner_weir,   given.outer_weir,      given.position};
  static constexpr std::string_view kNames[8] = {"SIDE_WIDTH",  "CENTRE_WIDTH", "OFF_CENTRE_WIDTH", "SIDE_WEIR",
                                                 "CENTRE_WEIR", "INNER_WEIR",   "OUTER_WEIR",       "POSITION"};
  // The missing lengths the call forms from given ones: of a side or centre downcomer the one of
  // its width and weir that is missing, of the off-centre downcomer the two of its width, weirs and
  // position that are, on a given diameter.
  const auto given_at = [&taken_in](int k) { return taken_in[k] < kolm::numeric::RMISS; };
  bool formable[8] = {};
  const bool diameter_given = !std::isnan(diam);  // (every length the call forms reads it)
  if (diameter_given) {
    const auto pair = [&](int width, int weir) {
      formable[width] = formable[weir] = given_at(width) != given_at(weir);
    };
    pair(0, 3);
    if (centre) pair(1, 4);
    const int off[4] = {2, 5, 6, 7};
    if (off_centre && given_at(2) + given_at(5) + given_at(6) + given_at(7) >= 2)
      for (const int k : off) formable[k] = true;
  }
  // A length handed back as it came is the input as taken; one the call was to form that it left
  // missing had no chord. One that came out of no chord (below zero, not a number) or beyond 1e30
  // is none. Either is named (one formed from a missing diameter is none by its rule); the others
  // stand. A call the service cannot serve (no pass count) gives none at all.
  TakenResults taken;
  for (int k = 0; k < 8; ++k) {
    const double x = results[k];
    const bool as_given = std::bit_cast<std::uint64_t>(x) == std::bit_cast<std::uint64_t>(taken_in[k]);
    const bool length = as_given || (x >= 0.0 && (kolm::numeric::plain_number(x) || x == kolm::numeric::RMISS));
    const bool no_chord = !length || (formable[k] && !given_at(k) && x == kolm::numeric::RMISS);
    if (usable && diameter_given && no_chord) taken.note(kNames[k], TakenResults::kWithoutValue);
    *cells[k] = usable && length ? x : kolm::numeric::RMISS;
  }
  taken.write("QVKOLM_TOD_WRLNGTHSNDCWIDTHS");
}

}  // extern "C"
