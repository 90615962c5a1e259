// Tray-section rating with the detailed tray model: the driver TODRTDRV behind TOD_TRAYRT and,
// as TODRTDRV<Dual> (TODRTDRV<Dual1> with one direction), behind G_TOD_TRAYRT.
//
// Per stage the driver fills one TOD tray record (the caller's integer part in place, a fresh
// real part from TrayRealInput and the section's and stage's values), has the tray completed and
// rated by the per-tray step (TODRATE1 in the library; tests script it), keeps the tray with the
// most liquid (TODRESCPY), and forms the pass values, the per-stage results, the section maxima
// with their location codes and the exchange array. Its working state (the tray's real and output
// parts, the flags, the pass values) lives in one workspace of the call; nothing carries from one
// stage or call into the next except what the caller's records hold.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "channel/entry_arguments.h"
#include "channel/engctl.h"
#include "channel/entry_classes.h"
#include "channel/unrated_stage.h"
#include "detailed_tray/tod_record.h"
#include "detailed_tray/tod_record_classes.h"
#include "detailed_tray/tod_tray_work.h"
#include "kolm/tod_rating.h"
#include "trays/tray_entry_args.h"

namespace kolm::detailed_tray {

using trays::RealCells;

// The arguments of TOD_TRAYRT by their table names (channel/entry_arguments.h); a real argument is a
// RealCells<R>, so the twin reads and writes derivatives through the same members.
#define KOLM_TOD_CELL_MEMBER(sep, pos, name, kind, elements, dir, ...) KOLM_CELL_TYPE_##kind##_##dir name{};
template <class R>
struct TodRatingArgs {
  KOLM_TODRT_ARGS(KOLM_TOD_CELL_MEMBER)
};
#undef KOLM_TOD_CELL_MEMBER

// The per-tray step as the driver calls it: integer part, real part, output part, flags, control
// record. The library's step is TODRATE1<R>, whose tray point leaves no output word infinite or
// not a number (the driver reads them as they come).
template <class R>
using TodRateStep = std::int64_t (*)(std::int64_t* ti, const TodView<R>& tr, const TodView<R>& out,
                                     std::int64_t* flags, channel::ENGCTL& ctl);

// The section driver over the given per-tray step.
template <class R>
void TODRTDRV(const TodRatingArgs<R>& a, TodRateStep<R> rate);
// The section driver over the library's per-tray step.
template <class R>
void TODRTDRV(const TodRatingArgs<R>& a);

// SectionSummaryRes, three words (record_words.h rows).
#define KOLM_TODRT_SUMMARY_WORDS(W, M, S) \
  W(kSummarySystemLimit, SYSTEM_LIMIT_FRACTION, 0, "", "largest fraction of the system limit over the stages (output word 72 / 100)") \
  W(kSummarySystemLimitStage, SYSTEM_LIMIT_STAGE, 1, "", "the stage of that fraction, as a real (0 when no stage is above 0; the first stage whose fraction is formed from an input it lacks, where the fraction is missing so; 1e35 where no stage enters the maxima)") \
  W(kSummaryDcVelocityPercent, DC_VELOCITY_PERCENT, 2, "%", "largest downcomer velocity in percent of the design velocity among those written to ResultArray: 0 unless ResultSwitch (argument 111) is 1 or more")
#define KOLM_TODRT_SUMMARY_CONST(Name, C, w, ...) inline constexpr std::size_t Name = (w);
KOLM_TODRT_SUMMARY_WORDS(KOLM_TODRT_SUMMARY_CONST, , )
#undef KOLM_TODRT_SUMMARY_CONST
inline constexpr std::size_t kTodSummaryWords = 3;

// The 38 quantities of the exchange array. A quantity is written per stage when the switch is 1
// or more: `always` from its OUT word at every stage; `by_passes` from its OUT word for the pass
// counts of `passes` (bit p for p passes) on a tray rated by passes, RMISS for the other counts,
// and, in the multiple-downcomer layout, from its OUT word where `multi` is set (else untouched);
// `missing` RMISS at every stage; `never` not at all.
enum class TodExchangeRule : std::uint8_t { always, by_passes, missing, never };
struct TodExchangeQuantity {
  int k;
  int out_word;  // -1: none
  TodExchangeRule rule;
  std::uint8_t passes;  // bit p set: written for p passes
  bool multi;           // written in the multiple-downcomer layout
};
inline constexpr std::uint8_t kTodAllPasses = 0b11110;
inline constexpr std::uint8_t kTodPasses24 = 0b10100;
inline constexpr std::uint8_t kTodPasses34 = 0b11000;
// clang-format off
inline constexpr std::array<TodExchangeQuantity, 38> kTodExchange{{
    {0, 64, TodExchangeRule::always, 0, false},
    {1, 67, TodExchangeRule::always, 0, false},
    {2, 68, TodExchangeRule::always, 0, false},
    {3, 80, TodExchangeRule::by_passes, kTodAllPasses, true},
    {4, 82, TodExchangeRule::by_passes, kTodPasses24, false},
    {5, 84, TodExchangeRule::by_passes, kTodPasses34, false},
    {6, -1, TodExchangeRule::never, 0, false},
    {7, -1, TodExchangeRule::never, 0, false},
    {8, -1, TodExchangeRule::never, 0, false},
    {9, 100, TodExchangeRule::always, 0, false},
    {10, 99, TodExchangeRule::always, 0, false},
    {11, 65, TodExchangeRule::always, 0, false},
    {12, 66, TodExchangeRule::always, 0, false},
    {13, 2, TodExchangeRule::always, 0, false},
    {14, 3, TodExchangeRule::always, 0, false},
    {15, 6, TodExchangeRule::always, 0, false},
    {16, 7, TodExchangeRule::always, 0, false},
    {17, 9, TodExchangeRule::always, 0, false},
    {18, 8, TodExchangeRule::always, 0, false},
    {19, 69, TodExchangeRule::always, 0, false},
    {20, 74, TodExchangeRule::by_passes, kTodAllPasses, true},
    {21, 75, TodExchangeRule::by_passes, kTodAllPasses, true},
    {22, 76, TodExchangeRule::by_passes, kTodPasses24, false},
    {23, 77, TodExchangeRule::by_passes, kTodPasses24, false},
    {24, 78, TodExchangeRule::by_passes, kTodPasses34, false},
    {25, 79, TodExchangeRule::by_passes, kTodPasses34, false},
    {26, 81, TodExchangeRule::by_passes, kTodAllPasses, true},
    {27, 83, TodExchangeRule::by_passes, kTodPasses24, false},
    {28, 85, TodExchangeRule::by_passes, kTodPasses34, false},
    {29, -1, TodExchangeRule::never, 0, false},
    {30, -1, TodExchangeRule::missing, 0, false},
    {31, -1, TodExchangeRule::missing, 0, false},
    {32, 107, TodExchangeRule::by_passes, kTodAllPasses, true},
    {33, 108, TodExchangeRule::by_passes, kTodPasses24, true},
    {34, 109, TodExchangeRule::by_passes, kTodPasses34, true},
    {35, 114, TodExchangeRule::by_passes, kTodAllPasses, true},
    {36, 115, TodExchangeRule::by_passes, kTodPasses24, true},
    {37, 116, TodExchangeRule::by_passes, kTodPasses34, true},
}};
// clang-format on

// ---- a stage's traffic -------------------------------------------------------------------------

// The traffic words of a stage's tray record that the tray calculation reads, each with the
// argument of the section entries that fills it (as a history line names it) and its rule: a flow
// 0 or above, a property above 0 (channel/unrated_stage.h).
struct TodTrafficWord {
  TodWord word;
  std::string_view name;
  channel::StageInputRule rule;
};
inline constexpr TodTrafficWord kTodTraffic[] = {
    {tod_real::kLiquidMass, "LiqMassFlowRate", channel::StageInputRule::Flow},
    {tod_real::kVapourMass, "VapMassFlowRate", channel::StageInputRule::Flow},
    {tod_real::kLiquidDensity, "LiqMassDensity", channel::StageInputRule::Property},
    {tod_real::kVapourDensity, "VapMassDensity", channel::StageInputRule::Property},
    {tod_real::kLiquidViscosity, "LiqViscosity", channel::StageInputRule::Property},
    {tod_real::kSurfaceTension, "SurfaceTension", channel::StageInputRule::Property},
};
inline constexpr std::size_t kTodTrafficRows = std::size(kTodTraffic);

// The lines of the traffic inputs a section call takes as no value (kTodTraffic's rows, then the
// sizing's liquid volumetric flow, row kTodVolumeRow): a stage that lacks one is named by the line
// of the run of stages that lack it alike from the first of them, the host's cells of the later
// stages read for the run's end, missing (at the marker or above) or refused for its value (a
// flow below 0, a property of 0 or below, not a number, -inf) with "OUT OF RANGE" for "MISSING":
// " DETAILED TRAY RATING: STAGE     2, LiqViscosity MISSING" for one stage, " ... STAGES     1 TO
// 5, LiqMassFlowRate OUT OF RANGE" for a run. Each stage of a run is noted as lacking the input
// (StageLines::note_input: the line explains what is formed from it, not a cause of the stage's
// own).
inline constexpr std::size_t kTodVolumeRow = kTodTrafficRows;
class TodTrafficLines {
 public:
  static constexpr std::size_t kRows = kTodTrafficRows + 1;
  // cells: the host's per-stage arrays of the rows (a row without one: null), in kTodTraffic's
  // order and the volumetric flow last; last: the section's last stage.
  TodTrafficLines(const std::array<const double*, kRows>& cells, std::int64_t last) : cells_(cells), last_(last) {}
  // Stage s lacks the input of row k (name, rule), x its value as the tray record took it in.
  void say(const channel::ENGCTL& ctl, std::string_view title, std::int64_t s, std::size_t k, std::string_view name,
           double x, channel::StageInputRule rule);

 private:
  std::array<const double*, kRows> cells_;
  std::int64_t last_;
  std::array<std::int64_t, kRows> named_until_{};  // the last stage a line of the row names
};

// The rows of kTodTraffic whose word in x (a tray record's real part as it took its words in,
// tod_missing_words) no correlation can use, with their lines where `report` is set.
std::uint32_t tod_traffic_without_value(const double* x, const channel::ENGCTL& ctl, std::string_view title,
                                        std::int64_t s, TodTrafficLines& lines, bool report);

// Stage s's traffic in its tray record, taken as the tray calculation reads it: a word missing or
// refused for its value is no value, the NaN that marks a word the tray lacks (tod_tray_work.h),
// so that the stage is rated and exactly what is formed from the word comes out missing, which
// the word's history line explains (TodTrafficLines, where `report` is set). Returns the rows of
// kTodTraffic so taken (bit k: row k), 0 for a stage whose traffic is all usable, told in one pass
// over the words.
template <class R>
std::uint32_t tod_take_traffic(const TodView<R>& tr, const channel::ENGCTL& ctl, std::string_view title,
                               std::int64_t s, TodTrafficLines& lines, bool report) {
  const double* x = tr.values();
  bool all = true;
  for (const TodTrafficWord& t : kTodTraffic) all = all & channel::usable(x[t.word], t.rule);
  if (all) [[likely]]
    return 0;
  const std::uint32_t rows = tod_traffic_without_value(x, ctl, title, s, lines, report);
  for (std::size_t k = 0; k < kTodTrafficRows; ++k)
    if ((rows >> k) & 1U) tr.set_value(kTodTraffic[k].word, numeric::no_value_nan());
  return rows;
}

// ---- inputs and layouts the tray model cannot rate --------------------------------------------

// A real input of a section entry is missing at RMISS or above, +inf included: the tray record
// (and whatever else the input is copied into) carries it as exactly RMISS. Any other value, -inf
// and not a number included, stays as it is, except that -0 is read as +0 (x + 0.0 under the
// rounding to nearest the entries compute in): no result may tell the two zeros apart (a
// quotient by a hole diameter of -0 is -inf, where +0 gives +inf).
inline double tod_input(double x) { return numeric::host_real(x); }

// The n words of a record of values in and out taken in under that rule, where the call starts:
// whatever the call writes of them, the others come back so.
inline void tod_take_in(double* x, std::size_t n) {
  for (std::size_t w = 0; w < n; ++w) x[w] = tod_input(x[w]);
}

// The n words of an argument in and out as a call hands them back where it wrote none of them (a
// sizing that sized nothing): a word beyond 1e30 in magnitude (RMISS or above, infinite among
// them) or not a number the marker without derivative, -0 +0, the others as they came.
template <class R>
void tod_hand_back(const RealCells<R>& c, std::int64_t n) {
  for (std::int64_t w = 0; w < n; ++w) {
    const double x = c.x[w];
    if (numeric::plain_number(x)) c.x[w] = x + 0.0;
    else c.set_constant(w, numeric::RMISS);
  }
}

// Words first .. end-1 of a tray record's real part taken in under that rule, once, where the
// entry fills them: a word at RMISS or above is RMISS without derivative, so that every later test
// of "missing" (the layout completion's, the tray calculation's) sees the marker and nothing is
// formed from a derivative of the marker; -0 is +0 (its derivative stays).
template <class R>
void tod_missing_words(const TodView<R>& tr, std::size_t first = 0, std::size_t end = kTodRealWords) {
  double* x = tr.values();
  if constexpr (numeric::is_dual<R>) {
    for (std::size_t w = first; w < end; ++w) {
      if (x[w] >= numeric::RMISS) tr.set_value(w, numeric::RMISS);
      else x[w] += 0.0;
    }
  } else {
    // Most records hold no such word: one pass finds that.
    if (!numeric::any_beyond_marker_or_minus_zero(x + first, end - first)) return;
    for (std::size_t w = first; w < end; ++w) x[w] = tod_input(x[w]);
  }
}

// The values of a section input usable by their sign: above 0, 0 or above (a length such as a
// weir height), or any (a factor the tray calculation takes with its sign, a position).
enum class TodSign : std::uint8_t { positive, zero_or_above, any };

// A section input of geometry, efficiency or design (the tray spacing, the diameter, the hole
// area, the section efficiency, the design fraction of flood, a hardware word): its name as the
// history line gives it, its value, whether a missing value (RMISS or more, +inf included) takes
// a default, the largest usable value, and the signs usable.
struct TodSectionInput {
  std::string_view name;
  double value;
  bool defaulted;
  double largest = numeric::RMISS;
  TodSign sign = TodSign::positive;
};

// The name of the first input no correlation can use (empty when none): not a number, -inf, of a
// sign not usable (-0 is 0), above its largest value, or missing where nothing completes it.
std::string_view tod_unusable_input(std::initializer_list<TodSectionInput> inputs);

// Whether a section input is refused for its value: not a number, -inf, or of a sign not usable
// (-0 is 0); a missing one (RMISS or above, +inf included) is not.
bool tod_refused(double x, TodSign sign);

// ---- section inputs refused for their value -----------------------------------------------------
//
// A section input or hardware word of the tray record refused for its value (below 0, not a
// number, -inf; 0 where nothing passes at 0) is no value, exactly as a missing one: the call takes
// it as the marker, and forms from it what it forms from a missing one, a default where the
// completion gives one. A line names it: the line a missing one gets, with "OUT OF RANGE" for it
// in place of "MISSING" at the same stage and place (the system factor or a word of a tray rated
// as given: " DETAILED TRAY RATING: STAGE     1 RATED, Diameter OUT OF RANGE"), and one that gets
// none (a default) has one line for the call, " DETAILED TRAY RATING: TraySpacing OUT OF RANGE";
// so has a word whose stage line the 80 characters of a history line would cut
// (DeckUnderDowncomerFraction).
class TodRefusedInputs {
 public:
  static constexpr std::size_t kNoWord = kTodRealWords;
  // The key of word w of the integer tray record (kNoWord and the real words are the real record's).
  static constexpr std::size_t int_word(std::size_t w) { return kNoWord + 1 + w; }
  // Input `name` refused, filling real word `word` of the tray record (kNoWord: none), and
  // whether the call reads it (one it does not read forms nothing: no line); an input already
  // added is not added again.
  void add(std::string_view name, std::size_t word = kNoWord, bool read = true);
  // Real word `word` of the tray record, which no routine reads, refused: the marker, without a
  // line (a missing one has none).
  void add_unread(std::size_t word);
  // Real word `word` of the tray record refused where the entry takes in the cell it hands back
  // (tod_refuse_handed_back): that cell is the marker already, which the record takes as a missing
  // word (has and take pass it by); its line names the word.
  void add_handed_back(std::size_t word);
  bool any() const { return !refused_.empty(); }
  // Whether the input of real word `word` was refused (where the record fills the word from it).
  bool has(std::size_t word) const;
  // The tail of a line naming the input of word `word`: " OUT OF RANGE" for one refused, else
  // " MISSING"; a refused one is then named.
  std::string_view tail(std::size_t word);
  // The line of each refused input no line of the call named, which is then named.
  void report(const channel::ENGCTL& ctl, std::string_view title);
  // The same lines for an entry without a diagnostic object, for the refusal unit (" <entry>:
  // <name> OUT OF RANGE").
  void report_to_unit(const char* entry);
  // The refused words into the tray record's real part, each the marker without derivative.
  template <class R>
  void take(const TodView<R>& tr) const {
    for (const Refused& r : refused_)
      if (r.word < kNoWord && !r.handed_back) tr.set_value(r.word, numeric::RMISS);
  }

 private:
  struct Refused {
    std::string_view name;
    std::size_t word;
    bool named;
    bool handed_back = false;  // (add_handed_back)
  };
  std::vector<Refused> refused_;
};

// Stage s's vapour viscosity (real word 30) as its tray record took it in (tod_missing_words):
// refused for its value (below 0, not a number, -inf) it is the marker, as a missing one, which
// the tray carries into its output record and no result reads, with one line for the call.
template <class R>
void tod_take_vapour_viscosity(const TodView<R>& tr, TodRefusedInputs& refused) {
  static_assert(tod_real_word_class(tod_real::kCarried30) == channel::InputClass::magnitude);
  if (tr.value(tod_real::kCarried30) >= 0.0) [[likely]]
    return;
  tr.set_value(tod_real::kCarried30, numeric::RMISS);
  refused.add("VapViscosity", tod_real::kCarried30);
}

// The highest-liquid-load record of values in and out (TrayRealResult, kHighLoadValueWords words)
// as a call takes it in (tod_take_in), its first word, the start of the largest liquid flow over
// the stages, refused where its row of the class table (row) refuses it, not a number, -inf or
// a finite value beyond 1e30 in magnitude: no value, taken as the missing one, which no stage's
// flow exceeds, with its line; any other finite word beyond 1e30 in magnitude (not missing) is the
// marker, as a missing one comes back, without a line (no routine reads it).
void tod_take_in_high_load(double* x, const channel::InputRow& row, TodRefusedInputs& refused);

// The n words at x of a record a section entry reads and hands back (a cell in and out), where the
// entry takes them in: a finite word beyond 1e30 in magnitude that is not missing is no number the
// entry could hand back as it read it, and is refused (channel::InputRow::handed_back_plain()): the marker
// in the caller's cell, as a missing word is taken in and comes back, with its line
// (TodRefusedInputs::add_handed_back) naming the tray record's word `word(k)` of cell k; a word
// for which word(k) is kNoWord (one the entry fills from an argument, which it neither reads nor
// hands back as given) is left alone.
template <class Word>
void tod_refuse_handed_back(double* x, std::size_t n, TodRefusedInputs& refused, Word&& word) {
  numeric::UnplainMarks marks;  // (most records hold no such word: one pass finds that)
  marks.add(x, n);
  if (!marks.any()) [[likely]]
    return;
  for (std::size_t k = 0; k < n; ++k) {
    const std::size_t w = word(k);
    if (!numeric::beyond_plain(x[k]) || w >= TodRefusedInputs::kNoWord) continue;
    x[k] = numeric::RMISS;
    refused.add_handed_back(w);
  }
}

// The words of a tray record's real part (tr: its values, as a section entry filled them; ti: its
// integer part) that no tray can have, added to `refused` under the names a line gives them, each
// as read where the tray reads it: the tray spacing not above 0, a system factor below 0, a weir
// height, a deck, valve or cap dimension, a valve or cap density, the load factor or the wet
// multiplier below 0; a downcomer width or clearance, the multiple-downcomer width or area
// factor, or a deck's weir length of 0 or below; the off-centre position (a distance from the
// column centre) below 0; any of them not a number or -inf. The weir heights of the passes
// rated, and the widths and clearances of the downcomers present, are read (a pass count IMISS,
// to be sized, may be any: every downcomer and weir is read), the position where the default
// layout completes 3 or 4 passes. A word that gives a value of 0 or below a meaning (a default:
// the froth density, the modified side weir, the picket fences, the dry multiplier, a deck's wet
// coefficient and exponent, the allowed downcomer velocity) is refused where it is not a number or
// -inf. A word formed from one the tray lacks passes. The limits of the design checks (the allowed drop,
// flood, backup and downcomer velocity) are read where the checks are (checks_read: the operating
// diagram, whose curves and flags they bound) or the record is handed back completed (the sizing);
// the rating reads them into no result.
void tod_refuse_section_words(const std::int64_t* ti, const double* tr, TodRefusedInputs& refused,
                              bool checks_read = false);

// The words of a tray record's real part that no routine reads (class signed: 17 to 19, 61, 68 to
// 99) refused for their value, not a number or -inf, added to `refused` as missing without a line
// (add_unread): a record handed back (the sizing's) brings them back as the missing ones.
void tod_refuse_unread_words(const double* tr, TodRefusedInputs& refused);

// The count words of an integer tray record (tod_record_classes.h: the numbers of caps and valves)
// refused for their value, below 0: each the missing count 99999999 in ti, in place, so that the
// tray derives it as it derives a missing one and the record comes back as a missing count leaves
// it, added to `refused` (read where the tray of the codes reads it: caps, valve trays and valve
// decks). codes: the record with the tray type and passes the call rates (ti itself where it has
// them).
void tod_refuse_count_words(const std::int64_t* codes, std::int64_t* ti, TodRefusedInputs& refused);

// The hole area of a section as the tray record will carry it, for the checks above: on a sieve
// tray the fraction given (argument), or, when that is missing (+inf included), the record's
// percent (word 21), either at most the whole active area; on other trays, which do not read it,
// nothing to refuse.
TodSectionInput tod_hole_area_input(std::int64_t type, double fraction, double record_percent, bool defaulted);

// A sieve tray's hole area as a section entry takes it in (type: the tray type the hole area is
// read for, kTodSieve; any other reads none): a fraction of the active area given (argument) not
// above 0, not a number or -inf is refused and is missing, so that the record's percent (word 21)
// stands as for a missing one; that percent, not above 0, not a number or -inf, is refused too
// and missing. Returns the fraction as taken; `percent` is the record's percent as taken.
double tod_take_hole_area(std::int64_t type, double fraction, double& percent, TodRefusedInputs& refused);

// The design fraction of flood as the layout completion takes it: 0 or below (-inf included) and
// missing (+inf included) are one default, RMISS (the completion's 0.8); one not a number or
// above 1.5 is refused, and is missing.
double tod_design_fraction(double fraction);

// The diameter a section entry puts into the tray record: one at RMISS or above (+inf included)
// is missing, RMISS; so, where the default layout completes the tray (`completed`), is one of 0
// or below (-inf included), which the completion then sizes as a missing one. One not a number,
// or of 0 or below on a tray rated as given, is refused: missing too (tod_diameter_refused).
double tod_record_diameter(double diameter, bool completed);
bool tod_diameter_refused(double diameter, bool completed);

// Whether an off-centre downcomer strip reaches the column wall or beyond: its centre line at pos
// from the column centre, its top and bottom widths (missing: the centre line alone counts), the
// column diameter d. A position that is not a number, or -inf, does; otherwise not when d or pos
// is missing (+inf included), and a width that is not a number does.
bool tod_offcentre_at_wall(double d, double pos, double top, double bottom);

// What a rated tray's completed layout leaves that no rating can stand on (empty when nothing):
// an off-centre downcomer (3 and 4 passes, layout mode 0) at or beyond the wall, a diameter its
// sizing could not give (not finite, or at or above the marker), a downcomer of a tray rated by
// passes whose top or bottom width leaves it no area (one that adds nothing to the column's:
// "TopWidthSide OUT OF RANGE", "BottomWidthCentre ..."), a layout that leaves no active area, or
// downcomers wider than the tray leaves room for (a flow path of 0 or below: "NO FLOW PATH BETWEEN
// DOWNCOMERS"). ti, tr: the tray record after the per-tray step; out: its output part.
std::string_view tod_unusable_layout(const std::int64_t* ti, const double* tr, const double* out);

// Whether the section efficiency can divide the stage pressure drops and heads: given, and not
// refused by its row of the class table (a magnitude without meaning at 0: 0 or below, not a
// number, -inf). When it cannot, the drops, heads and their sum are missing and everything else
// is rated; with `report` one history line says so, naming it MISSING where it is missing (1e35
// or above), OUT OF RANGE where it is refused.
bool tod_section_divisor(const channel::ENGCTL& ctl, std::string_view title, const channel::InputRow& row,
                         double efficiency, bool report);

// A quotient a section entry forms of its own and hands back as it is (a drop or head per unit
// height, x / h with h the section efficiency; the ratio of the stage's flows): one beyond what a
// result may hold (a height or a vapour flow so small that it passes 1e30) has no value, not a
// number, which the entry's end screen makes missing with its line.
// (one not a number stays as it is: the screen's, or one formed from a word the tray lacks)
template <class R>
R tod_plain_result(const R& q) {
  if (!(std::fabs(numeric::value(q)) > 1e30)) [[likely]]
    return q;
  return R(std::numeric_limits<double>::quiet_NaN());
}

// History lines of the section entries under `title` (" DETAILED TRAY RATING"): the whole call
// refused, "<title>: NO STAGE <outcome>, <input><tail>"; one stage,
// "<title>: STAGE     7 <what>, <why>".
void tod_report_refused(const channel::ENGCTL& ctl, std::string_view title, std::string_view outcome,
                        std::string_view input, std::string_view tail = " OUT OF RANGE");
void tod_report_stage(const channel::ENGCTL& ctl, std::string_view title, std::int64_t s, std::string_view what,
                      std::string_view why);

// A rated stage whose vapour is as dense as its liquid or denser gets its history line (the
// correlations floor the density difference, and a flooding result may be missing).
void tod_report_dense_vapour(const channel::ENGCTL& ctl, std::string_view title, std::int64_t s, double rhol,
                             double rhov);

// Why a rated stage has no flooding result, in a history line: a system factor missing from the
// rated tray (system_factor: its real word 2 as rated; nothing completed it), a line naming the
// stage; for a stage of lighter vapour whose flood fit was taken outside its range for a cause of
// its own (fit_out_of_range: a percent of flood below 0, or none a number, not formed from a word
// the tray lacks, whose own line names what the flood went missing for), a line naming the stage;
// a flooding method without a routine for the tray type (ti: the tray's integer part after its
// rating), one line for the call (method_reported: already said).
// A system factor refused for its value (refused) is named "OUT OF RANGE".
void tod_report_no_flood(const channel::ENGCTL& ctl, std::string_view title, std::int64_t s, const std::int64_t* ti,
                         double system_factor, double rhol, double rhov, bool fit_out_of_range, bool& method_reported,
                         TodRefusedInputs& refused);

// A tray rated as given (tod_tray_step.h) without a word it reads that has no default, in a
// history line per such word, once for the call: "<title>: DeckThickness MISSING", a line naming
// no stage (every stage the call rates lacks the section's word alike). missing: the rows of
// kTodAsGiven the stage's tray record lacks as the rating step takes it (tod_as_given_missing);
// reported: the rows of kTodAsGiven already said in the call. Returns the rows of
// kTodAsGiven the tray lacks (0: none): a stage that has no flooding result for want of such a
// word still enters the maxima formed from neither.
// A word refused for its value (refused) is named "OUT OF RANGE".
std::uint32_t tod_report_as_given(const channel::ENGCTL& ctl, std::string_view title, std::uint32_t missing,
                                  std::uint32_t& reported, TodRefusedInputs& refused);

// A Ballast tray rated with the tray engine's pressure drop (integer word 32 = 1) reads the valve
// and deck thickness codes (integer words 10 and 11), which a missing thickness leaves missing
// where nothing completes them (the deck thickness code of TOD_TRAYSZ): its drop, backup and the
// results formed from them are missing, and a history line names the input once for the call, as
// for a tray rated as given (reported: the same rows of kTodAsGiven). ti: the tray's integer part
// after its rating (the completion's codes).
void tod_report_engine_codes(const channel::ENGCTL& ctl, std::string_view title, const std::int64_t* ti,
                             std::uint32_t& reported, TodRefusedInputs& refused);

// Whether a rated tray's percent of the system limit is formed from a word it lacks (rows: the
// rows of kTodAsGiven it lacks; ti: its integer part): then a missing percent is missing for want
// of that input, which its own line names.
bool tod_limit_wants_input(const std::int64_t* ti, std::uint32_t rows);

// Whether a rated tray has no flooding result for want of a system factor alone: its real word 2
// (system_factor, as rated) missing, which nothing completed, and a flooding routine for its type
// and method (ti: the tray's integer part after its rating).
bool tod_without_system_factor(const std::int64_t* ti, double system_factor);

// A rated stage without a percent of the system limit (the fit out of its range: a percent below
// 0), in a history line naming the stage (ti: the tray's integer part after its rating); none
// where the percent is formed from a word the tray lacks (rows, tod_limit_wants_input).
void tod_report_no_system_limit(const channel::ENGCTL& ctl, std::string_view title, std::int64_t s,
                                const std::int64_t* ti, std::uint32_t rows);

// A rated stage without a pressure drop for a condition of its flows or its tray, in a history line
// naming the stage and the condition (ti: the tray's integer part, out: its output part): a valve
// deck without vapour, whose valves stay shut, where the clear liquid's froth term over no open
// area has no value (" DETAILED TRAY RATING: STAGE     7 RATED, NO VAPOUR"); bubble caps without
// liquid, where the liquid term of the gradient is 0/0 ("... NO LIQUID"); bubble caps so dense
// that they leave no gap between them, where the skirt term is 0 times an infinity ("... NO GAP
// BETWEEN CAPS"); a tray whose search of its liquid gradient (bubble caps) or Colwell clear-liquid
// height (the valve decks) found no root on its interval (without_root: "... NO LIQUID GRADIENT",
// "... NO CLEAR LIQUID HEIGHT"), where the drops would be formed at an end of it; a valve tray
// or valve deck without a number of valves to rate (integer word 16 below 1: "... ValveCount OUT
// OF RANGE"; missing: "... ValveCount MISSING"), whose drop and backup have no value: a number of
// valves is derived from the valve density only where it is not given.
// A number of valves refused for its value (refused) is named "OUT OF RANGE".
void tod_report_no_drop(const channel::ENGCTL& ctl, std::string_view title, std::int64_t s, const std::int64_t* ti,
                        const double* out, TodRefusedInputs& refused, bool without_root);

// The index name of output word w of the tray record in mixed case, as a history line names it
// ("DcResidenceSide" for KOLM_TOD_OUT_DC_RESIDENCE_SIDE); the same of real word w
// ("AllowedDrop" for KOLM_TOD_REAL_ALLOWED_DROP), and of integer word w ("LayoutMode" for
// KOLM_TOD_INT_LAYOUT_MODE).
std::string tod_out_word_name(std::size_t w);
std::string tod_real_word_name(std::size_t w);
std::string tod_int_word_name(std::size_t w);

// A rated stage some of whose results the tray calculation left without a value for a cause of
// their own (screened: the first output word it made missing, not formed from a word the tray
// lacks, whose line explains those; TodScreenedWords::kNone when none), in a history line naming
// the stage and why, where no stage line of the call named the stage for a cause (a line of a
// missing input the stage lacks explains only what is formed from it): a stage without liquid or
// without vapour, whose downcomer residence times or capacity ratio have no value
// (" DETAILED TRAY RATING: STAGE     7 RATED, NO LIQUID", "... NO VAPOUR"), else the word
// ("... DcVelocitySideTop WITHOUT A VALUE"). Returns whether it wrote a line.
bool tod_report_without_value(const channel::ENGCTL& ctl, std::string_view title, std::int64_t s, const double* out,
                              std::size_t screened, const channel::StageLines& lines);

// Whether the detailed model knows the tray type: 1 to 5 and 10.
bool tod_tray_type_known(std::int64_t type);

// The words of a tray record's integer part whose code the tray calculation reads outside the rows
// it rates by, so that what it forms from them has no value (bit w: word w): a tray type other
// than 1 to 5 and 10; a layout mode other than 0 and 1; on a tray laid out by its downcomers
// (layout mode 0, type other than 10) a pass count other than 1 to 4, and in the
// multiple-downcomer layout a number of downcomers other than 1 to 20; on a deck of type 10 a
// sub-code other than 0 to 2 and a rating switch other than 0 and 1; on a bubble-cap or sieve tray
// a flooding method without a flooding routine for it; a Flexitray's valve type other than 1 to
// 14; on a Ballast tray rated with the tray engine's drop (word 32 at 1) a valve type other than 1
// (V-1) and 2 (V-4), a valve thickness code other than 1 to 6, a deck thickness code other than
// 1 to 4, a valve material other than 1 to 9; on a tray other than a valve tray (whose type selects its own) a downcomer
// design-velocity correlation other than 1 to 3 (a missing one is 1). A code whose other values
// the tray gives a meaning (a cap size or valve material rated as 1, a skirt height code as 2, a
// switch) is never such a word.
std::uint64_t tod_codes_outside_rows(const std::int64_t* ti);

// One history line for each word of tray record ti's integer part outside its rows
// (tod_codes_outside_rows) not in `named`, which then holds it: "<title>: <name> OUT OF RANGE"
// (" DETAILED TRAY RATING: DcVelocityCorrelation OUT OF RANGE"), MISSING in place of OUT OF RANGE
// for a word at 99999999 or above, the word named by its index name in mixed case wherever a line
// names it (the valve code ValveCode, whichever argument fills it). The lines of a call without a
// diagnostic object go to the refusal unit as the lines of its refused inputs do (entry:
// " <entry>: <name> OUT OF RANGE").
void tod_report_codes(const channel::ENGCTL& ctl, std::string_view title, const std::int64_t* ti,
                      std::uint64_t& named);
void tod_report_codes_to_unit(std::string_view entry, const std::int64_t* ti);
// A deck of type 10 whose rating switch (integer word 30) is 0 is rated for its drops and flood
// alone, without the weir, downcomer and aeration steps: its weir crest and loads, weir length and
// flow path, downcomer areas, velocities and backup and its aeration factor have no value. One
// history line for the call says so where a stage is so rated (ti: its tray's integer part; said:
// the line written): "<title>: WEIR, DOWNCOMER, AERATION WITHOUT A VALUE, DeckRated 0".
void tod_say_deck_unrated(const channel::ENGCTL& ctl, std::string_view title);
inline void tod_report_deck_unrated(const channel::ENGCTL& ctl, std::string_view title, const std::int64_t* ti,
                                    bool& said) {
  if (said || ti[tod_int::kTrayType] != kTodOtherDeck || ti[tod_int::kDeckRated] != 0) [[likely]]
    return;
  said = true;
  tod_say_deck_unrated(ctl, title);
}

// The words of tod_codes_outside_rows that a section entry's lines of their own name: the pass
// count (" NO STAGE RATED, PASSES   0 ..."), the flooding method (" NO STAGE RATED FOR FLOOD,
// FloodMethod OUT OF RANGE"), the thickness codes, which the entries form from their thickness
// arguments, a missing one's line naming the argument (" DETAILED TRAY RATING: ValveThickness
// MISSING"), and in the rating the tray type and the layout mode, refused before the stages
// (" NO STAGE RATED, TrayType OUT OF RANGE", " NO STAGE RATED BY PASSES, LayoutMode OUT OF RANGE").
inline constexpr std::uint64_t kTodSizingOwnCodeLines =
    std::uint64_t{1} << tod_int::kPasses | std::uint64_t{1} << tod_int::kFloodMethod |
    std::uint64_t{1} << tod_int::kValveThicknessCode | std::uint64_t{1} << tod_int::kDeckThicknessCode;
inline constexpr std::uint64_t kTodRatingOwnCodeLines =
    kTodSizingOwnCodeLines | std::uint64_t{1} << tod_int::kTrayType | std::uint64_t{1} << tod_int::kLayoutMode;

// Gauge codes of the catalogue from a thickness (m): the first table entry within 1e-4 of it,
// else the bracket it falls in.
std::int64_t tod_valve_gauge(double thickness);
std::int64_t tod_deck_gauge(double thickness);

// Location code of pass p (1 to 4) at stage s of a column of n stages.
constexpr std::int64_t tod_location(std::int64_t s, int p, std::int64_t n) {
  return p == 1 ? s : p == 2 ? -s : p == 3 ? s + n : -(s + n);
}

}  // namespace kolm::detailed_tray
