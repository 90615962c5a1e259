// What the rating driver makes of one rated tray: the pass combination of three- and four-pass
// trays, the per-stage outputs in SI units, the flow ratios and the section maxima.
//
// A result cell at or above RMISS (or NaN) is missing: it stays RMISS in SI units (never RMISS times a
// factor), a mean that takes it is missing, and it enters no maximum, no section pressure drop
// and no flow ratio. A result formed from an input the call has no value for (a NaN that marks it,
// numeric/no_value.h) is carried as that NaN: a mean, a sum or a maximum that reads it is formed from
// it too, and a maximum compares it as the missing marker (the stage of the largest is the one the
// marker picks).
#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string_view>
#include <utility>

#include "numeric/no_value.h"
#include "numeric/real.h"
#include "trays/tray_defaults.h"
#include "trays/tray_entry_args.h"
#include "trays/tray_method_records.h"
#include "trays/valve_shared.h"

namespace kolm::trays {

// Three passes: pressure drops, dry drops and liquid heads become their mean in all three cells,
// the downcomer cells 2 and 3 (the halves of the off-centre downcomer) their mean. Four passes:
// pressure drops of passes 1, 2 and of passes 3, 4 their means, downcomer cells 3 and 4 their mean.
// Flooding, weir load and capacity ratio are never combined. A mean that takes a cell formed from
// an input without a value carries its NaN (numeric/no_value.h). Kept out of the driver's stage loop
// (one call per stage), whose registers it would otherwise share.
template <class R>
[[gnu::noinline]] void combine_passes(std::int64_t npass, TrayRating<R>& r) {
  // The value of the cells' mean where one of them is missing: the NaN of a cell formed without
  // a value, else the marker.
  const auto missing_mean = [](const auto& x, std::initializer_list<int> cells) {
    for (const int c : cells)
      if (numeric::formed_without_value(x[static_cast<std::size_t>(c)]))
        return numeric::value(x[static_cast<std::size_t>(c)]);
    return numeric::RMISS;
  };
  // Cells i and j both their mean, or both missing where one of them is.
  const auto both = [&](auto& x, int i, int j) KOLM_INLINE_LAMBDA {
    if (numeric::missing(x[i]) || numeric::missing(x[j])) [[unlikely]] {
      const double m = missing_mean(x, {i, j});
      x[i] = m;
      x[j] = m;
    } else {
      x[i] = (x[i] + x[j]) / 2.0;
      x[j] = x[i];
    }
  };
  const auto downcomers = [&](int i, int j) KOLM_INLINE_LAMBDA {
    both(r.dc_velocity, i, j);
    both(r.dc_flood, i, j);
    both(r.backup, i, j);
    both(r.backup_pct, i, j);
    both(r.dc_cap_ratio, i, j);
  };
  if (npass == 3) {
    for (PassArray<R>* x : {&r.dp_total, &r.dp_dry, &r.head}) {
      PassArray<R>& c = *x;
      if (numeric::missing(c[0]) || numeric::missing(c[1]) || numeric::missing(c[2])) {
        const double m = missing_mean(c, {0, 1, 2});
        c[0] = m;
        c[1] = m;
        c[2] = m;
      } else {
        c[0] = (c[0] + c[1] + c[2]) / 3.0;
        c[1] = c[0];
        c[2] = c[0];
      }
    }
    downcomers(1, 2);
  } else if (npass == 4) {
    both(r.dp_total, 0, 1);
    both(r.dp_total, 2, 3);
    downcomers(2, 3);
  }
}

// heights_below_zero's look at the values one by one, and its marking, out of the stage loop's way.
template <class R>
[[gnu::cold, gnu::noinline]] std::uint32_t mark_heights_missing(TrayRating<R>& r, int n) {
  namespace rr = rating_result;
  bool head = value_of(r.froth) < 0.0, backup = value_of(r.vol_dc) < 0.0;
  for (std::size_t p = 0; p < static_cast<std::size_t>(n); ++p) {
    head = head || value_of(r.head[p]) < 0.0;
    backup = backup || value_of(r.backup[p]) < 0.0;
  }
  std::uint32_t marked = 0;
  if (head || value_of(r.vol_tray) < 0.0) {
    marked |= rr::kVolTray;
    r.vol_tray = numeric::RMISS;
  }
  if (head || backup) {
    marked |= rr::kBackup | rr::kBackupPct | rr::kVolDc;
    r.vol_dc = numeric::RMISS;
  }
  if (head) {
    marked |= rr::kHead | rr::kDropTotal | rr::kFroth;
    r.froth = numeric::RMISS;
  }
  for (std::size_t p = 0; p < static_cast<std::size_t>(n); ++p) {
    if (head) {
      r.head[p] = numeric::RMISS;
      r.dp_total[p] = numeric::RMISS;
    }
    if (head || backup) {
      r.backup[p] = numeric::RMISS;
      r.backup_pct[p] = numeric::RMISS;
    }
  }
  return marked;
}

// Marks missing the heights of a rated tray (n pass cells) that came out below 0, and what is
// formed from them: where a liquid head or the froth height is below 0, every pass's head, total
// drop, backup and backup/spacing and the stage's volumes and froth height (a backup adds the
// total drop); where only a backup or the downcomer volume is, every backup, backup/spacing and the
// downcomer volume; a tray volume below 0 alone. Returns the results marked (rating_result bits),
// 0 where none is below 0. The common tray is told by the sign bits of the values, or'ed (a -0
// sets it too, and is then looked at as the number it is).
template <class R>
KOLM_INLINE std::uint32_t heights_below_zero(TrayRating<R>& r, int n) {
  const auto sign = [](const R& x) KOLM_INLINE_LAMBDA { return std::bit_cast<std::uint64_t>(value_of(x)); };
  std::uint64_t bits = sign(r.froth) | sign(r.vol_dc) | sign(r.vol_tray);
  for (std::size_t p = 0; p < static_cast<std::size_t>(n); ++p) bits |= sign(r.head[p]) | sign(r.backup[p]);
  if ((bits >> 63) == 0) [[likely]]
    return 0;
  return mark_heights_missing(r, n);
}

// The per-stage results of a rating as the bits of a mask: the six panel cells of pass p at 6p to
// 6p + 5 (flooding, pressure drop, backup, backup/spacing, downcomer velocity, downcomer ratio),
// then the stage drop, dry drop, liquid head, the vapour and liquid flow ratios, the liquid volumes
// on the tray and in the downcomers and the froth height; the names of their arguments.
namespace stage_result {
inline constexpr int kPanelCells = 6;
inline constexpr int kDpAvg = 24, kDpDry = 25, kHeadLiquid = 26, kVapourRatio = 27, kLiquidRatio = 28,
                     kVolumeTray = 29, kVolumeDowncomers = 30, kFroth = 31;
inline constexpr std::uint32_t bit(int k) { return std::uint32_t{1} << k; }
inline constexpr std::uint32_t panel_bit(int p, int cell) { return bit(kPanelCells * p + cell); }
inline constexpr std::array<std::string_view, 32> kNames = {
    "FLOODA", "DPA", "DCBACKA", "BTSA", "DCVELA", "DCVRA", "FLOODB", "DPB", "DCBACKB", "BTSB", "DCVELB",
    "DCVRB",  "FLOODC", "DPC", "DCBACKC", "BTSC", "DCVELC", "DCVRC", "FLOODD", "DPD", "DCBACKD", "BTSD",
    "DCVELD", "DCVRD",  "DPAVG", "DPDRY", "HLIQ", "VFLRAT", "LFLRAT", "VOLTRAY", "VOLDC", "HFROTH"};
}  // namespace stage_result

// The per-stage results (stage_result bits) of a rated tray's results `said` (rating_result bits)
// over its n passes.
inline std::uint32_t stage_results_of(std::uint32_t said, int n) {
  namespace rr = rating_result;
  namespace sr = stage_result;
  constexpr std::array<std::uint32_t, sr::kPanelCells> kPanel = {rr::kFlood,     rr::kDropTotal,   rr::kBackup,
                                                                 rr::kBackupPct, rr::kDcVelocity, rr::kDcFlood};
  constexpr std::array<std::pair<std::uint32_t, int>, 8> kStage = {{{rr::kDropTotal, sr::kDpAvg},
                                                                    {rr::kDropDry, sr::kDpDry},
                                                                    {rr::kHead, sr::kHeadLiquid},
                                                                    {rr::kCapRatio, sr::kVapourRatio},
                                                                    {rr::kDcCapRatio, sr::kLiquidRatio},
                                                                    {rr::kVolTray, sr::kVolumeTray},
                                                                    {rr::kVolDc, sr::kVolumeDowncomers},
                                                                    {rr::kFroth, sr::kFroth}}};
  std::uint32_t bits = 0;
  for (int p = 0; p < n; ++p)
    for (int cell = 0; cell < sr::kPanelCells; ++cell)
      if ((said & kPanel[static_cast<std::size_t>(cell)]) != 0) bits |= sr::panel_bit(p, cell);
  for (const auto& [result, bit] : kStage)
    if ((said & result) != 0) bits |= sr::bit(bit);
  return bits;
}

// The values of a stage's results that the maxima read: the six panel values of each pass
// (flooding, pressure drop Pa, backup m, backup/spacing, downcomer velocity m/s, downcomer
// ratio) and the stage drop (Pa); and whether a result was written missing. The panels of the
// tray's passes are written at each stage before they are read; those beyond are never read, and
// are left unset.
struct StageOutputs {
  std::array<std::array<double, 6>, 4> panel;
  double dp_mean = numeric::RMISS;
  bool lost = false;
};

// The downcomer cell a pass's panel shows: its own, but swapped on two-pass trays.
inline int panel_downcomer(std::int64_t npass, int p) { return npass == 2 ? 1 - p : p; }

// The panel arguments of pass p: flooding, pressure drop, backup, backup/spacing, downcomer
// velocity, downcomer ratio (members of the argument record, so that no table of a call's cells is
// built per stage).
template <class R>
using PanelCells = std::array<RealCells<R> TrayRatingArgs<R>::*, 6>;
template <class R>
inline constexpr std::array<PanelCells<R>, 4> kPanels = {{
    {&TrayRatingArgs<R>::FLOODA, &TrayRatingArgs<R>::DPA, &TrayRatingArgs<R>::DCBACKA, &TrayRatingArgs<R>::BTSA,
     &TrayRatingArgs<R>::DCVELA, &TrayRatingArgs<R>::DCVRA},
    {&TrayRatingArgs<R>::FLOODB, &TrayRatingArgs<R>::DPB, &TrayRatingArgs<R>::DCBACKB, &TrayRatingArgs<R>::BTSB,
     &TrayRatingArgs<R>::DCVELB, &TrayRatingArgs<R>::DCVRB},
    {&TrayRatingArgs<R>::FLOODC, &TrayRatingArgs<R>::DPC, &TrayRatingArgs<R>::DCBACKC, &TrayRatingArgs<R>::BTSC,
     &TrayRatingArgs<R>::DCVELC, &TrayRatingArgs<R>::DCVRC},
    {&TrayRatingArgs<R>::FLOODD, &TrayRatingArgs<R>::DPD, &TrayRatingArgs<R>::DCBACKD, &TrayRatingArgs<R>::BTSD,
     &TrayRatingArgs<R>::DCVELD, &TrayRatingArgs<R>::DCVRD}}};

// x missing (RMISS) in its value; a Dual's derivative rows, which nothing reads, are left as
// they are.
template <class R>
void mark_missing_value(R& x) {
  if constexpr (numeric::is_dual<R>) {
    x.v = numeric::RMISS;
  } else {
    x = numeric::RMISS;
  }
}

// f(x[0] + x[1] + ... + x[n-1]), n from 2 to 4: the sum as one statement (left to right), so
// that the statement that takes it forms the derivatives of the mean in one step.
template <class R, class F>
KOLM_INLINE void with_pass_sum(const PassArray<R>& x, int n, F&& f) {
  if (n == 2)
    f(x[0] + x[1]);
  else if (n == 3)
    f(x[0] + x[1] + x[2]);
  else
    f(x[0] + x[1] + x[2] + x[3]);
}

// What stage_outputs notes of the cells it writes without a value: whether one was written missing
// for a cause of its own, and the NaN of the first pass drop formed without a value (the stage drop
// carries it), where there is one.
struct StageCellsWithout {
  bool lost = false;
  bool drop_carried = false;
  double drop_nan = 0.0;
};

// Writes cell i of a result without a value: the NaN x of an input without a value that it is
// formed from, carried; else missing, noted as lost. The value written. (Out of the common
// stage's way.)
template <class R>
[[gnu::cold, gnu::noinline]] double write_without_value(const RealCells<R>& cell, std::int64_t i, int rows, double x,
                                                        StageCellsWithout& w) {
  if (numeric::formed_without_value(x)) return cell.set_constant(i, x, rows);
  w.lost = true;
  return cell.set_constant(i, numeric::RMISS, rows);
}

// A pass drop without a value (x: the NaN that marks it, or a marker), as write_without_value
// writes it; the first one carried is the stage drop's.
template <class R>
[[gnu::cold, gnu::noinline]] double write_drop_without_value(const RealCells<R>& cell, std::int64_t i, int rows,
                                                             double x, StageCellsWithout& w) {
  if (numeric::formed_without_value(x) && !w.drop_carried) {
    w.drop_carried = true;
    w.drop_nan = x;
  }
  return write_without_value(cell, i, rows, x, w);
}

// A mean over n pass cells x missing for a missing cell: the NaN of the first cell formed without
// a value, else missing.
template <class R>
[[gnu::cold, gnu::noinline]] void write_mean_without_value(const RealCells<R>& cell, std::int64_t i, int rows,
                                                           const PassArray<R>& x, int n, StageCellsWithout& w) {
  for (int p = 0; p < n; ++p) {
    if (numeric::formed_without_value(x[static_cast<std::size_t>(p)])) {
      cell.set_constant(i, value_of(x[static_cast<std::size_t>(p)]), rows);
      return;
    }
  }
  write_without_value(cell, i, rows, numeric::RMISS, w);
}

// The stage's results in element i of the caller's arrays: the panels of passes 0 ..
// pass_cells(npass)-1, the stage drop (DPAVG), dry drop (DPDRY) and liquid head (HLIQ); o
// receives the values the maxima read, and o.lost whether a result was written missing for a cause
// of its own. Each result is formed in its cell: where it is formed from an input without a value
// (its input, or the efficiency, is the NaN that marks it) it carries that NaN, which the entry's
// end screen makes missing and that input's line explains; else it is missing where its input is,
// else the input in SI units. A mean over the passes carries a NaN of a pass, else it is missing
// where one of them is, or where its value is; a single pass, or a missing first pass, stands as
// it is. tspace: the tray spacing (m) where the stage drop takes the static head of the vapour
// (density rhov) over it, else null; a missing drop takes none. The common stage, every cell with
// a value, writes each result straight; a cell without one is written out of line.
template <class R>
void stage_outputs(std::int64_t npass, const TrayRating<R>& r, const R& rhol, const R& rhov, const R& effov,
                   const R* tspace, const TrayRatingArgs<R>& a, std::int64_t i, StageOutputs& o) {
  using numeric::RMISS;
  // The call's direction count, read once for every cell written here.
  const int rows = RealCells<R>::directions();
  // (noted in a local: o's cells may share memory with the caller's)
  StageCellsWithout w;
  // Writes cell i: as its input x where x is missing (the NaN it carries, else missing), else the
  // statement e; the value written.
  const auto put = [i, rows, &w](const RealCells<R>& cell, const R& x, auto&& e) KOLM_INLINE_LAMBDA -> double {
    if (numeric::missing(x)) [[unlikely]]
      return write_without_value(cell, i, rows, value_of(x), w);
    return cell.set(i, std::forward<decltype(e)>(e), rows);
  };
  // Writes cell i missing for a cause of its own.
  const auto lose = [i, rows, &w](const RealCells<R>& cell) KOLM_INLINE_LAMBDA {
    return write_without_value(cell, i, rows, RMISS, w);
  };
  // An efficiency without a value (missing or refused, no default) leaves the results divided by
  // it formed from it.
  const bool no_efficiency = numeric::missing(effov);
  const int n = pass_cells(npass);
  // The pass drops are formed as reals, which the stage drop reads (the caller's cells may carry
  // no derivative), where their inputs are not missing. A drop missing for a missing input is
  // missing in its value only: the stage drop reads the rows of no missing drop but the first,
  // which it writes as missing where it was not formed. A drop formed without a value carries its
  // NaN, as does the stage drop then.
  PassArray<R> dp = unset_pass_cells<R>();
  bool first_formed = !numeric::is_dual<R>;
  // (unrolled: each pass's cells then sit at offsets known when compiling)
#pragma GCC unroll 4
  for (int p = 0; p < n; ++p) {
    const int d = panel_downcomer(npass, p);
    const PanelCells<R>& c = kPanels<R>[static_cast<std::size_t>(p)];
    auto& v = o.panel[static_cast<std::size_t>(p)];
    v[0] = put(a.*c[0], r.flood[p], r.flood[p] / 100.0);
    if (no_efficiency || numeric::missing(r.dp_total[p])) [[unlikely]] {
      mark_missing_value(dp[p]);
      v[1] = write_drop_without_value(a.*c[1], i, rows, no_efficiency ? value_of(effov) : value_of(r.dp_total[p]), w);
    } else {
      dp[p] = r.dp_total[p] * 0.00980665 * rhol / effov;
      v[1] = (a.*c[1]).set(i, dp[p], rows);
      first_formed = first_formed || p == 0;
    }
    v[2] = put(a.*c[2], r.backup[d], r.backup[d] * 0.001);
    v[3] = put(a.*c[3], r.backup_pct[d], r.backup_pct[d] / 100.0);
    v[4] = put(a.*c[4], r.dc_velocity[d], r.dc_velocity[d] * 0.00067909722);
    v[5] = put(a.*c[5], r.dc_flood[d], r.dc_flood[d] / 100.0);
  }
  // Whether a mean over the passes is missing for a missing cell: not with a single pass or a
  // missing first cell (the mean is that cell), else where any cell is.
  const auto mean_missing = [n](const PassArray<R>& x) {
    if (n == 1 || numeric::missing(x[0])) return false;
    for (int p = 1; p < n; ++p)
      if (numeric::missing(x[static_cast<std::size_t>(p)])) return true;
    return false;
  };
  // Whether a mean stands as its first cell: a single cell, or a missing first cell.
  const auto first_cell = [n](const PassArray<R>& x) { return n == 1 || numeric::missing(x[0]); };
  // The stage drop, with the static head where asked and the mean is not missing; the division
  // of a mean over the passes is formed in the statement that adds the head.
  if (w.drop_carried) [[unlikely]] {
    o.dp_mean = write_without_value(a.DPAVG, i, rows, w.drop_nan, w);
  } else if (mean_missing(dp) || (first_cell(dp) && !first_formed)) [[unlikely]] {
    o.dp_mean = lose(a.DPAVG);
  } else if (first_cell(dp)) {
    if (tspace != nullptr && !numeric::missing(dp[0]))
      o.dp_mean = a.DPAVG.set(i, dp[0] + 9.80665 * *tspace * rhov, rows);
    else
      o.dp_mean = a.DPAVG.set(i, dp[0], rows);
  } else {
    with_pass_sum(dp, n, [&](auto&& sum) KOLM_INLINE_LAMBDA {
      const double passes = static_cast<double>(n);
      if (tspace != nullptr && !numeric::missing(value_of(sum) / passes))
        o.dp_mean = a.DPAVG.set(i, std::forward<decltype(sum)>(sum) / passes + 9.80665 * *tspace * rhov, rows);
      else
        o.dp_mean = a.DPAVG.set(i, std::forward<decltype(sum)>(sum) / passes, rows);
    });
  }
  if (no_efficiency) [[unlikely]] {
    write_without_value(a.DPDRY, i, rows, value_of(effov), w);
    write_without_value(a.HLIQ, i, rows, value_of(effov), w);
    o.lost = w.lost;
    return;
  }
  // The dry drop and the liquid head: from the first cell where it stands for the mean (put carries
  // its NaN where it was formed without a value), else with the mean formed in their statements. A
  // mean missing for a cell carries the NaN of a cell formed without a value, else is missing.
  if (mean_missing(r.dp_dry)) [[unlikely]] {
    write_mean_without_value(a.DPDRY, i, rows, r.dp_dry, n, w);
  } else if (first_cell(r.dp_dry)) {
    put(a.DPDRY, r.dp_dry[0], 0.00980665 * rhol * r.dp_dry[0] / effov);
  } else {
    with_pass_sum(r.dp_dry, n, [&](auto&& sum) KOLM_INLINE_LAMBDA {
      const double passes = static_cast<double>(n);
      if (numeric::missing(value_of(sum) / passes)) [[unlikely]]
        lose(a.DPDRY);
      else
        a.DPDRY.set(i, 0.00980665 * rhol * (std::forward<decltype(sum)>(sum) / passes) / effov, rows);
    });
  }
  if (mean_missing(r.head)) [[unlikely]] {
    write_mean_without_value(a.HLIQ, i, rows, r.head, n, w);
  } else if (first_cell(r.head)) {
    put(a.HLIQ, r.head[0], 0.001 * r.head[0] / effov);
  } else {
    with_pass_sum(r.head, n, [&](auto&& sum) KOLM_INLINE_LAMBDA {
      const double passes = static_cast<double>(n);
      if (numeric::missing(value_of(sum) / passes)) [[unlikely]]
        lose(a.HLIQ);
      else
        a.HLIQ.set(i, 0.001 * (std::forward<decltype(sum)>(sum) / passes) / effov, rows);
    });
  }
  o.lost = w.lost;
}

// The smallest factor x value over cells 0 .. n-1 with 0 < value < RMISS; RMISS when none, or,
// where a cell was formed from an input without a value (which compares as the marker, and so is
// none of them), its NaN, which that input's line explains.
template <class A>
double smallest_ratio(const A& x, int n, double factor) {
  double least = numeric::RMISS;
  bool found = false;
  for (int p = 0; p < n; ++p) {
    const double v = numeric::value(x[p]);
    if (!(v > 0.0 && v < numeric::RMISS)) continue;
    const double f = factor * v;
    if (!found || f < least) least = f;
    found = true;
  }
  if (!found) [[unlikely]] {
    for (int p = 0; p < n; ++p)
      if (numeric::formed_without_value(x[p])) return numeric::value(x[p]);
  }
  return least;
}

// Location code of a maximum at stage k in pass p (1-based): k, -k, k + N, -k - N.
inline std::int64_t location_code(std::int64_t k, int p, std::int64_t nstg) {
  switch (p) {
    case 1: return k;
    case 2: return -k;
    case 3: return k + nstg;
    default: return -k - nstg;
  }
}

// The section maxima of a rating call (values only), with the stage and pass where they occur.
// Each maximum and the section drop start at 0; one that no stage gave a value (no stage rated,
// or every cell of the quantity missing) is missing, with its location, unless no stage was asked
// for at all (an empty stage range), where they stay 0. A cell formed from an input without a
// value (its NaN) takes part as the missing marker: the largest so far where it is the first such
// (the first stage keeps a tie), the maximum then carrying its NaN, as the section drop does that
// adds it; a value kept beside the maximum (the velocity of the downcomer of the largest ratio, the
// backup of the largest backup/spacing) is that cell's.
struct SectionMaxima {
  double flood = 0.0;         // %
  double weir_load = 0.0;     // gpm/ft
  double dc_velocity = 0.0;   // m/s
  double dc_ratio = 0.0;      // %
  double backup_pct = 0.0;    // %
  double backup = 0.0;        // m, where backup_pct is largest
  double dp_section = 0.0;    // Pa
  double system_ratio = 0.0;  // largest system-limit ratio
  double system_stage = 0.0;
  std::int64_t flood_at = 0, velocity_at = 0, backup_at = 0, weir_load_at = 0;
  bool backup_found = false, weir_load_found = false;
  // Whether a stage gave the quantity a value.
  bool flood_rated = false, velocity_rated = false, backup_rated = false, weir_load_rated = false;
  bool drop_rated = false;
  bool system_asked = false;  // a stage's system limit was asked for a ratio, whether it gave one

  // Whether x enters a maximum (a number below the marker, or a NaN formed from an input without a
  // value); the maxima compare it as numeric::compared reads it.
  static bool enters(double x) { return !numeric::missing(x) || numeric::formed_without_value(x); }

  void system_limit(std::int64_t k, double ratio) {
    system_asked = true;
    if (numeric::compared(ratio) > numeric::compared(system_ratio)) {
      system_ratio = ratio;
      system_stage = static_cast<double>(k);
    }
  }
  // A stage drop missing or not finite adds nothing; one formed without a value makes the sum so.
  void add_stage_drop(double dp) {
    // (a drop below the marker that is finite: above -inf, a NaN failing both)
    if (!(dp < numeric::RMISS && dp > -std::numeric_limits<double>::infinity())) [[unlikely]] {
      if (!numeric::formed_without_value(dp)) return;
    }
    dp_section += dp;
    drop_rated = true;
  }

  // Pass by pass; pass 1 replaces the flooding maximum when larger, passes 2 to 4 only when
  // larger by more than the single-precision 0.001; the downcomer comparisons of two-pass trays
  // take pass 2 first. Every comparison is strict: the first stage keeps a tie.
  template <class R>
  void stage(std::int64_t k, std::int64_t nstg, std::int64_t itray, std::int64_t npass, const TrayRating<R>& r,
             const StageOutputs& o) {
    const int n = pass_cells(npass);
    for (int p = 0; p < n; ++p) {
      const double f = numeric::value(r.flood[p]);
      const bool f_enters = enters(f);
      flood_rated = flood_rated || f_enters;
      if (f_enters && (p == 0 ? numeric::compared(f) > numeric::compared(flood) : numeric::compared(f) > numeric::compared(flood) + 0.0010000000474974513)) {
        flood = f;
        flood_at = location_code(k, p + 1, nstg);
      }
      const double wl = numeric::value(r.weir_load[p]);
      const bool wl_enters = enters(wl);
      weir_load_rated = weir_load_rated || wl_enters;
      if (wl_enters && numeric::compared(wl) > numeric::compared(weir_load)) {
        weir_load = wl;
        weir_load_at = location_code(k, p + 1, nstg);
        weir_load_found = true;
      }
    }
    for (int i = 0; i < n; ++i) {
      const int p = npass == 2 ? 1 - i : i;
      const int d = panel_downcomer(npass, p);
      const auto& v = o.panel[static_cast<std::size_t>(p)];
      const double vel = numeric::value(v[4]);
      if (itray == 1 || itray == 2) {
        const bool vel_enters = enters(vel);
        velocity_rated = velocity_rated || vel_enters;
        if (vel_enters && numeric::compared(vel) > numeric::compared(dc_velocity)) {
          dc_velocity = vel;
          velocity_at = location_code(k, p + 1, nstg);
        }
      } else {
        const double fl = numeric::value(r.dc_flood[d]);
        const bool fl_enters = enters(fl);
        velocity_rated = velocity_rated || fl_enters;
        if (fl_enters && numeric::compared(fl) > numeric::compared(dc_ratio)) {
          dc_ratio = fl;
          dc_velocity = vel;
          velocity_at = location_code(k, p + 1, nstg);
        }
      }
      const double bp = numeric::value(r.backup_pct[d]);
      const bool bp_enters = enters(bp);
      backup_rated = backup_rated || bp_enters;
      if (bp_enters && numeric::compared(bp) > numeric::compared(backup_pct)) {
        backup_pct = bp;
        backup = numeric::value(v[2]);
        backup_at = location_code(k, p + 1, nstg);
        backup_found = true;
      }
    }
  }

  // Whether a stage gave each quantity a value (none of the maxima is missing).
  bool every_one_given() const {
    return flood_rated && velocity_rated && backup_rated && weir_load_rated && drop_rated && system_asked;
  }

  // Whether write() writes the backup where backup / spacing is largest: when a maximum is
  // found, and as missing when no stage gave a value.
  bool backup_written(bool stages_asked) const { return backup_found || (stages_asked && !backup_rated); }

  // stages_asked: false for an empty stage range, whose maxima stay 0. The largest system-limit
  // ratio and its stage start at 0 and stay so where the stages asked give no ratio; they are
  // missing where no stage was asked (none rated, or every ratio formed from a missing input).
  template <class R>
  void write(const TrayRatingArgs<R>& a, std::int64_t itray, bool stages_asked) const {
    const auto real = [&](bool rated, double x) { return rated || !stages_asked ? x : numeric::RMISS; };
    const auto code = [&](bool rated, std::int64_t x) { return rated || !stages_asked ? x : numeric::IMISS; };
    *a.IFLMXST = code(flood_rated, flood_at);
    *a.IVELMXST = code(velocity_rated, velocity_at);
    if (backup_written(stages_asked)) {
      *a.IBTSMXST = code(backup_rated, backup_at);
      a.BTSBKMX.set_value(real(backup_rated, backup));
    }
    if (weir_load_found || (stages_asked && !weir_load_rated)) *a.IWLMXST = code(weir_load_rated, weir_load_at);
    a.FLOODMX.set_value(real(flood_rated, flood / 100.0));
    a.BTSMX.set_value(real(backup_rated, backup_pct / 100.0));
    a.DCVELMX.set_value(real(velocity_rated, dc_velocity));
    a.DCVRMX.set_value(itray > 2 ? real(velocity_rated, dc_ratio / 100.0) : numeric::RMISS);
    a.DPSEC.set_value(real(drop_rated, dp_section));
    a.WLMAX.set_value(real(weir_load_rated, weir_load * 0.0002069887357830271));
    a.TRXRES.set_value(0, real(system_asked, system_ratio));
    a.TRXRES.set_value(1, real(system_asked, system_stage));
  }
};

}  // namespace kolm::trays
