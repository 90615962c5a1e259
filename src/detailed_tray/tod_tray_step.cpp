// The per-tray step of the detailed tray model: the layout completion of one tray through the
// default layout and the weir geometry, the rating step, and the copy of the tray with the most
// liquid. The words copied are those of the copy tables in tod_tray_step.h.
#include "detailed_tray/tod_tray_step.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <limits>
#include <span>
#include <type_traits>
#include <utility>

#include "detailed_tray/tod_point.h"
#include "detailed_tray/tod_tray_work.h"
#include "numeric/instantiate.h"
#include "numeric/real.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kolm::detailed_tray {

using numeric::Dual;
using numeric::IMISS;
using numeric::RMISS;

namespace {

bool rows_type(const TodCopyRow& row, std::int64_t type) { return row.only_type == 0 || row.only_type == type; }

// The most cells of a layout record the step fills or reads.
constexpr std::size_t kMaxCells = 30;

// The cells of an integer layout record in position order. Only the record's own cells are set.
using IntCells = std::array<std::int64_t*, kMaxCells>;
template <class Record>
IntCells int_cells(Record& rec) {
  static_assert(sizeof(Record) <= 8 * kMaxCells);
  IntCells c;
  std::size_t i = 0;
  for_each_cell(rec, [&](std::int64_t& x) { c[i++] = &x; });
  return c;
}

// The cells of a real layout record in position order: r for cells of the real type; in the twin
// d for the cells it keeps as plain values (r null there). Only the record's own cells are set.
template <class R>
struct RealCells {
  std::array<R*, kMaxCells> r;
};
template <int C>
struct RealCells<numeric::BasicDual<C>> {
  std::array<numeric::BasicDual<C>*, kMaxCells> r;
  std::array<double*, kMaxCells> d;
};
template <class R, class Record>
RealCells<R> real_cells(Record& rec) {
  static_assert(sizeof(Record) <= sizeof(R) * kMaxCells);
  RealCells<R> c;
  std::size_t i = 0;
  for_each_cell(rec, [&](auto& x) {
    if constexpr (std::is_same_v<R, double>) {
      c.r[i] = &x;
    } else if constexpr (std::is_same_v<std::remove_reference_t<decltype(x)>, R>) {
      c.r[i] = &x;
      c.d[i] = nullptr;
    } else {
      c.r[i] = nullptr;
      c.d[i] = &x;
    }
    ++i;
  });
  return c;
}

// Every row of a table reaches a cell of its record (n cells).
constexpr bool within(std::span<const TodCopyRow> rows, std::size_t n) {
  for (const TodCopyRow& row : rows) {
    if (row.pos >= n) return false;
  }
  return true;
}
template <class Record>
constexpr std::size_t cells_of = sizeof(Record) / 8;
static_assert(within(tod_copy::kDefaultCodesIn, cells_of<TODDEFIN_I>) &&
              within(tod_copy::kDefaultRealsIn, cells_of<TODDEFIN_R<>>) &&
              within(tod_copy::kDefaultCodesBack, cells_of<TODDEFOUT_I>) &&
              within(tod_copy::kDefaultRealsBack, cells_of<TODDEFOUT_R<>>) &&
              within(tod_copy::kWeirCodesIn, cells_of<TODSWBIN_I>) &&
              within(tod_copy::kWeirRealsIn, cells_of<TODSWBIN_R<>>) &&
              within(tod_copy::kWeirRealsBack, cells_of<TODSWBOUT_R<>>) &&
              within(tod_copy::kHighLoadCodes, tod_copy::kHighLoadCodeWords) &&
              within(tod_copy::kHighLoadValues, tod_copy::kHighLoadValueWords));

void codes_in(std::span<const TodCopyRow> rows, const std::int64_t* ti, std::int64_t type, const IntCells& c) {
  for (const TodCopyRow& row : rows) {
    if (rows_type(row, type)) *c[row.pos] = ti[row.word];
  }
}

void codes_back(std::span<const TodCopyRow> rows, std::int64_t* ti, std::int64_t type, const IntCells& c) {
  for (const TodCopyRow& row : rows) {
    if (rows_type(row, type)) ti[row.word] = *c[row.pos];
  }
}

// A real with its derivative column into a cell; a value-only cell takes the value.
template <class R>
void reals_in(std::span<const TodCopyRow> rows, const TodView<R>& tr, const RealCells<R>& c) {
  for (const TodCopyRow& row : rows) {
    if constexpr (numeric::is_dual<R>) {
      if (c.r[row.pos] == nullptr) {
        *c.d[row.pos] = tr.value(row.word);
        continue;
      }
    }
    tr.load(row.word, *c.r[row.pos]);
  }
}

// Results with their derivative columns back into the tray reals, by each row's rule.
template <class R>
void reals_back(std::span<const TodCopyRow> rows, const TodView<R>& tr, const RealCells<R>& c) {
  for (const TodCopyRow& row : rows) {
    if (row.rule == TodCopyRule::kAlways || tr.value(row.word) >= RMISS) tr.set(row.word, *c.r[row.pos]);
  }
}

// Whether a table's rows would write any word back into the tray reals (a row that always
// writes, or one whose word is missing).
template <class R>
bool writes_back(std::span<const TodCopyRow> rows, const TodView<R>& tr) {
  for (const TodCopyRow& row : rows) {
    if (row.rule == TodCopyRule::kAlways || tr.value(row.word) >= RMISS) return true;
  }
  return false;
}

// The rows of the default layout's real output that carry the downcomer widths and the
// off-centre position back (record cells 9 to 12).
constexpr std::size_t kFirstWidthCell = 9, kLastWidthCell = 12;
static_assert(offsetof(TODDEFOUT_R<>, SideDowncomerWidth) == 8 * kFirstWidthCell &&
              offsetof(TODDEFOUT_R<>, OffCenterDowncomerPosition) == 8 * kLastWidthCell);
constexpr bool width_row(const TodCopyRow& row) { return row.pos >= kFirstWidthCell && row.pos <= kLastWidthCell; }
constexpr std::size_t kWidthRows = [] {
  std::size_t n = 0;
  for (const TodCopyRow& row : tod_copy::kDefaultRealsBack) n += width_row(row) ? 1 : 0;
  return n;
}();
constexpr TodCopyRow width_row_at(std::size_t i) {
  for (const TodCopyRow& row : tod_copy::kDefaultRealsBack)
    if (width_row(row) && i-- == 0) return row;
  return tod_copy::kDefaultRealsBack[0];  // not reached: i < kWidthRows
}
template <std::size_t... I>
constexpr std::array<TodCopyRow, sizeof...(I)> width_rows(std::index_sequence<I...>) {
  return {width_row_at(I)...};
}
constexpr auto kWidthRowsBack = width_rows(std::make_index_sequence<kWidthRows>{});

// The default layout of the tray (the given one): codes in and back, the count mode, and its
// reals back where the tray's are missing. Its working records live in this call.
template <class R>
void default_layout_step(std::int64_t* ti, const TodView<R>& tr, channel::ENGCTL& ctl, double floodfrac,
                         decltype(TodLayoutCalls<R>::default_layout) default_layout) {
  // Stage quantities; the vapour mass flow reaches the sizing calls as a value only.
  const R lmass = tr.get(tod_real::kLiquidMass);
  const double vmass = tr.value(tod_real::kVapourMass);
  const R rhol = tr.get(tod_real::kLiquidDensity);
  const R rhov = tr.get(tod_real::kVapourDensity);
  // The tray type as given decides which valve-type cell is read and written back.
  const std::int64_t type = ti[tod_int::kTrayType];

  TODDEFIN_I in_i;
  mark_missing(in_i);
  codes_in(tod_copy::kDefaultCodesIn, ti, type, int_cells(in_i));
  const std::int64_t count_mode =
      tod_count_mode(ti, tr.value(tod_real::kCapDensity), tr.value(tod_real::kValveDensity));
  in_i.CountMode = count_mode;

  TODDEFIN_R<R> in_r;
  mark_missing(in_r);
  reals_in(tod_copy::kDefaultRealsIn, tr, real_cells<R>(in_r));
  in_r.FloodPercent = floodfrac < RMISS ? 100.0 * floodfrac : floodfrac;

  // The library's default layout marks every output cell missing before it writes any; another
  // gets them missing from here.
  TODDEFOUT_I out_i;
  TODDEFOUT_R<R> out_r;
  if (default_layout != &TODDEFLT<R>) {
    mark_missing(out_i);
    mark_missing(out_r);
  }
  LayoutSizers sizers;
  if constexpr (numeric::is_dual<R>) {
    sizers.width_derivatives = writes_back(kWidthRowsBack, tr);
  }
  default_layout(lmass, vmass, rhol, rhov, in_i, in_r, out_i, out_r, ctl, sizers);

  codes_back(tod_copy::kDefaultCodesBack, ti, type, int_cells(out_i));
  ti[tod_int::kCountSwitch] = count_mode;
  reals_back(tod_copy::kDefaultRealsBack, tr, real_cells<R>(out_r));
}

// The codes of the weir geometry, read from the completed tray.
TODSWBIN_I weir_codes(const std::int64_t* ti) {
  TODSWBIN_I weir_i;
  mark_missing(weir_i);
  codes_in(tod_copy::kWeirCodesIn, ti, ti[tod_int::kTrayType], int_cells(weir_i));
  return weir_i;
}

// The swept-back / picket-fence weir geometry of the completed tray: its reals in, its results
// back into real words 44 to 52. Its working records live in this call.
template <class R>
void weir_step(const TODSWBIN_I& weir_i, const TodView<R>& tr,
               decltype(TodLayoutCalls<R>::weir_geometry) weir_geometry) {
  const R lmass = tr.get(tod_real::kLiquidMass);
  const R rhol = tr.get(tod_real::kLiquidDensity);
  TODSWBIN_R<R> weir_r;
  TODSWBOUT_R<R> weir_out;
  mark_missing(weir_r);
  mark_missing(weir_out);
  reals_in(tod_copy::kWeirRealsIn, tr, real_cells<R>(weir_r));
  weir_geometry(lmass, rhol, weir_i, weir_r, weir_out);
  reals_back(tod_copy::kWeirRealsBack, tr, real_cells<R>(weir_out));
}

// Whether a word of a table's rows carries a derivative in the tray reals.
template <class R>
bool carries_derivatives(std::span<const TodCopyRow> rows, const TodView<R>& tr) {
  for (const TodCopyRow& row : rows) {
    if (tr.carries_derivative(row.word)) return true;
  }
  return false;
}


// The words of the rows `rows` as the tray rated as given takes them: the row's default, or not
// a number where it has none.
template <class R>
void take_as_given(const TodView<R>& tr, std::uint32_t rows) {
  for (std::size_t k = 0; k < kTodAsGivenRows; ++k)
    if ((rows >> k) & 1U) {
      const TodAsGivenRow& row = kTodAsGiven[k];
      tr.set_value(row.word, row.fallback < RMISS ? row.fallback : numeric::no_value_nan());
    }
}

// After the rating: a word of the rows `rows` still not a number is the marker again (the tray
// calculation may have written a word, such as a valve density it derives).
template <class R>
void give_back(const TodView<R>& tr, std::uint32_t rows) {
  for (std::size_t k = 0; k < kTodAsGivenRows; ++k)
    if (((rows >> k) & 1U) && std::isnan(tr.value(kTodAsGiven[k].word))) tr.set_value(kTodAsGiven[k].word, RMISS);
}

// The words of the rows of kTodAsGiven, in row order.
constexpr std::array<std::size_t, kTodAsGivenRows> kAsGivenWords = [] {
  std::array<std::size_t, kTodAsGivenRows> words{};
  for (std::size_t k = 0; k < kTodAsGivenRows; ++k) words[k] = kTodAsGiven[k].word;
  return words;
}();

// The rows of kTodAsGiven whose word is missing, whatever tray reads it: one test a row, without
// a branch (most trays miss none); on SSE2 two rows a test, their bits taken from the pair's mask.
template <std::size_t... K>
std::uint32_t rows_missing(const double* tr, std::index_sequence<K...>) {
#if defined(__SSE2__)
  constexpr std::size_t n = sizeof...(K);
  const __m128d marker = _mm_set1_pd(RMISS);
  const auto pair = [&]<std::size_t P>() KOLM_INLINE_LAMBDA {
    const __m128d x = _mm_set_pd(tr[kAsGivenWords[2 * P + 1]], tr[kAsGivenWords[2 * P]]);
    return static_cast<std::uint32_t>(_mm_movemask_pd(_mm_cmpge_pd(x, marker))) << (2 * P);
  };
  std::uint32_t rows = [&]<std::size_t... P>(std::index_sequence<P...>) KOLM_INLINE_LAMBDA {
    return (pair.template operator()<P>() | ... | 0U);
  }(std::make_index_sequence<n / 2>{});
  if constexpr (n % 2 != 0) rows |= static_cast<std::uint32_t>(tr[kAsGivenWords[n - 1]] >= RMISS) << (n - 1);
  return rows;
#else
  return ((static_cast<std::uint32_t>(tr[kAsGivenWords[K]] >= RMISS) << K) | ...);
#endif
}

}  // namespace

bool tod_read_by(TodReadBy by, const std::int64_t* ti) {
  const std::int64_t type = ti[tod_int::kTrayType];
  switch (by) {
    case TodReadBy::kEvery:
      return true;
    case TodReadBy::kHoles:
      return type == kTodSieve || (type == kTodOtherDeck && ti[tod_int::kDeckSubCode] == 0);
    case TodReadBy::kValves:
      return (type >= kTodBallast && type <= kTodFloatValve) || (type == kTodOtherDeck && ti[tod_int::kDeckSubCode] >= 1);
    case TodReadBy::kCaps:
      return type == kTodCaps;
    case TodReadBy::kMultiple:
      return ti[tod_int::kLayoutMode] == 1 && type != kTodOtherDeck;
    case TodReadBy::kDeck:
      return type == kTodOtherDeck;
    case TodReadBy::kRatedDeck:
      return type == kTodOtherDeck && ti[tod_int::kDeckRated] == 1;
  }
  return false;
}

std::uint32_t tod_as_given_missing(const std::int64_t* ti, const double* tr) {
  return tod_completed(ti) ? 0 : tod_missing_rows_read(ti, tr);
}

std::uint32_t tod_missing_rows_read(const std::int64_t* ti, const double* tr) {
  std::uint32_t rows = rows_missing(tr, std::make_index_sequence<kTodAsGivenRows>{});
  for (std::uint32_t r = rows; r != 0; r &= r - 1) {
    const int k = std::countr_zero(r);
    if (!tod_read_by(kTodAsGiven[k].read_by, ti)) rows &= ~(1U << k);
  }
  return rows;
}

std::int64_t tod_count_mode(const std::int64_t* ti, double cap_density, double valve_density) {
  if (ti[tod_int::kTrayType] == kTodCaps) {
    if (cap_density < RMISS) return 0;
    return ti[tod_int::kCapCount] < IMISS ? 1 : 2;
  }
  if (ti[tod_int::kValveCount] < IMISS) return 1;
  return valve_density < RMISS ? 0 : 2;
}

// The working records and stage quantities live in this call: nothing of one tray reaches the next.
template <class R>
[[gnu::noinline]] void tod_complete_layout(std::int64_t* ti, const TodView<R>& tr, channel::ENGCTL& ctl,
                                           double floodfrac, const TodLayoutCalls<R>& calls) {
  // The default layout's reals reach the tray only where its words are missing. With none missing
  // the twin runs the library's default layout on values: the same codes come back, and none of
  // its derivatives would be kept.
  bool on_values = false;
  if constexpr (numeric::is_dual<R>) {
    on_values = calls.default_layout == &TODDEFLT<R> && !writes_back(tod_copy::kDefaultRealsBack, tr);
  }
  if (on_values) {
    default_layout_step<double>(ti, TodView<double>(tr.values()), ctl, floodfrac, &TODDEFLT<double>);
  } else {
    default_layout_step<R>(ti, tr, ctl, floodfrac, calls.default_layout);
  }

  // Swept-back / picket-fence weirs of the completed record. A plain weir (neither) gives back
  // real words 44 to 52 formed from those words alone; where none of them carries a derivative
  // (a section driver fills them from values), none of its results does either, and the twin
  // runs the library's weir geometry on values.
  const TODSWBIN_I weir_i = weir_codes(ti);
  bool weir_on_values = false;
  if constexpr (numeric::is_dual<R>) {
    weir_on_values = calls.weir_geometry == &TODSWBPF<R> && weir_i.SweptBack != 1 && weir_i.PicketFence != 1 &&
                     !carries_derivatives(tod_copy::kWeirRealsBack, tr);
  }
  if (weir_on_values) {
    weir_step<double>(weir_i, TodView<double>(tr.values()), &TODSWBPF<double>);
  } else {
    weir_step<R>(weir_i, tr, calls.weir_geometry);
  }
}

template <class R>
std::int64_t tod_rate_tray(std::int64_t* ti, const TodView<R>& tr, const TodView<R>& out, std::int64_t* flags,
                           channel::ENGCTL& ctl, const TodLayoutCalls<R>& calls) {
  if (tod_completed(ti)) {
    tod_complete_layout(ti, tr, ctl, RMISS, calls);
    return TODPOINT<R>(ti, tr, out, flags, ctl);
  }
  return tod_rate_as_given(ti, tr, out, flags, ctl, tod_as_given_missing(ti, tr.values()));
}

template <class R>
std::int64_t tod_rate_as_given(std::int64_t* ti, const TodView<R>& tr, const TodView<R>& out, std::int64_t* flags,
                               channel::ENGCTL& ctl, std::uint32_t rows) {
  // A multiple-downcomer layout and a deck of type 10 are rated as given: a missing word the tray
  // reads takes its default, or is rated without value.
  if (rows == 0) return TODPOINT<R>(ti, tr, out, flags, ctl);
  take_as_given(tr, rows);
  const std::int64_t method = TODPOINT<R>(ti, tr, out, flags, ctl);
  give_back(tr, rows);
  return method;
}

template <class R>
void TODAPPDEF(std::int64_t* ti, const TodView<R>& tr, channel::ENGCTL& ctl, double floodfrac) {
  tod_complete_layout(ti, tr, ctl, floodfrac, TodLayoutCalls<R>{});
}

template <class R>
std::int64_t TODRATE1(std::int64_t* ti, const TodView<R>& tr, const TodView<R>& out, std::int64_t* flags,
                      channel::ENGCTL& ctl) {
  return tod_rate_tray(ti, tr, out, flags, ctl, TodLayoutCalls<R>{});
}

template <class R>
void TODRESCPY(const std::int64_t* ti, const R* tr, std::int64_t* codes, double* values, const R* out) {
  // (a stage without a liquid mass flow, missing or taken as no value, is never the tray kept)
  const double q = tr[tod_real::kLiquidMass];
  if (!(q < RMISS)) return;
  const double flow = q / tr[tod_real::kLiquidDensity];
  if (values[tod_copy::kHighLoadFlow] > flow) return;
  for (const TodCopyRow& row : tod_copy::kHighLoadCodes) codes[row.pos] = ti[row.word];
  // (a flow at or beyond the marker, as at a liquid density of 1e-300, is a missing value)
  values[tod_copy::kHighLoadFlow] = flow < RMISS ? flow : RMISS;
  for (const TodCopyRow& row : tod_copy::kHighLoadValues) {
    // A tray word that is not a number, not finite (a value derived from no area) or at or beyond
    // the marker is copied as missing; a missing percentage stays missing: scaled it would pass
    // for a finite fraction.
    const double v = row.part == TodPart::kOut ? out[row.word] : tr[row.word];
    const double x = std::isfinite(v) && v < RMISS ? v : RMISS;
    values[row.pos] = row.rule == TodCopyRule::kPercent ? (x >= RMISS ? RMISS : x * 0.01) : x;
  }
  const double pitch = out[tod_out::kCapPitch];
  const double cap = out[tod_out::kCapDiameter];
  const double gap = pitch - cap;
  values[tod_copy::kHighLoadCapGap] = pitch < RMISS && cap < RMISS && std::isfinite(gap) ? gap : RMISS;
}

#define KOLM_TOD_STEP(R)                                                                                            \
  template void tod_complete_layout<R>(std::int64_t*, const TodView<R>&, channel::ENGCTL&, double,                 \
                                       const TodLayoutCalls<R>&);                                                   \
  template std::int64_t tod_rate_tray<R>(std::int64_t*, const TodView<R>&, const TodView<R>&, std::int64_t*,        \
                                         channel::ENGCTL&, const TodLayoutCalls<R>&);                               \
  template std::int64_t tod_rate_as_given<R>(std::int64_t*, const TodView<R>&, const TodView<R>&, std::int64_t*,    \
                                             channel::ENGCTL&, std::uint32_t);                                      \
  template void TODAPPDEF<R>(std::int64_t*, const TodView<R>&, channel::ENGCTL&, double);                          \
  template std::int64_t TODRATE1<R>(std::int64_t*, const TodView<R>&, const TodView<R>&, std::int64_t*,             \
                                    channel::ENGCTL&);
KOLM_TOD_STEP(double)
KOLM_TOD_STEP(Dual)
KOLM_INSTANTIATE_SINGLE_DIRECTION_WITH(KOLM_TOD_STEP)
#undef KOLM_TOD_STEP
template void TODRESCPY<double>(const std::int64_t*, const double*, std::int64_t*, double*, const double*);

}  // namespace kolm::detailed_tray
