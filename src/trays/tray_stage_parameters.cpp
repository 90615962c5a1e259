// Stage parameters of trays for mass-transfer calculations and the default correlation codes of
// trays.
#include "trays/tray_stage_parameters.h"

#include <algorithm>
#include <string_view>

#include "kolm/packing_defaults.h"
#include "numeric/instantiate.h"
#include "numeric/host_values.h"
#include "numeric/no_value.h"
#include "numeric/real.h"
#include "platform/boundary.h"
#include "trays/circle_geometry.h"
#include "trays/pass_geometry.h"
#include "trays/tray_defaults.h"
#include "platform/float_modes.h"

namespace kolm::trays {

using numeric::Dual;
using numeric::IMISS;
using numeric::kmax;
using numeric::no_value_nan;
using numeric::RMISS;
using numeric::value;

void trcorrdef(std::int64_t type, std::int64_t& a, std::int64_t& b, std::int64_t& c, std::int64_t& d) {
  const bool cap_or_valve = type == 1 || (type >= 3 && type <= 5);
  if (a == IMISS) {
    if (type == 1) {
      a = 1;
    } else if (type == 2) {
      a = 21;
    } else if (type >= 3 && type <= 5) {
      a = 11;
    }
  }
  if (b == IMISS) b = 1;
  if (c == IMISS) {
    if (type == 2) {
      c = 2;
    } else if (cap_or_valve) {
      c = 1;
    }
  }
  if (d == IMISS) {
    if (cap_or_valve) {
      d = 1;
    } else if (type == 2) {
      if (a == 1 || a == 21) {
        d = 1;
      } else if (a == 22) {
        d = 2;
      } else {
        d = c == 2 ? 2 : 1;
      }
    }
  }
}

void tray_codes_and_factors(TrayStageIntake& in, std::int64_t type, std::int64_t* a, std::int64_t* b, std::int64_t* c,
                            std::int64_t* d, double& factor1, double& factor2) {
  *a = in.integer<"code1">(*a);
  *b = in.integer<"option">(*b);
  *c = in.integer<"code2">(*c);
  *d = in.integer<"code3">(*d);
  trcorrdef(type, *a, *b, *c, *d);
  if (factor1 == RMISS) factor1 = 1.0;
  if (factor2 == RMISS) factor2 = 0.8;
}

void take_tray_stage_cells(TrayStageIntake& in, TrayStageHostCells& c, const StageLayoutCells& n) {
  c.d = in.value<"d">(c.d);
  in.values<"weir">(c.weir, c.weir, n.weir);
  in.values<"top">(c.top, c.top, n.top);
  in.values<"bottom">(c.bottom, c.bottom, n.bottom);
  c.x = in.value<"x">(c.x);
  c.cap = in.value<"cap">(c.cap);
  c.g = in.value<"g">(c.g);
  c.factor1 = in.value<"factor1">(c.factor1);
  c.factor2 = in.value<"factor2">(c.factor2);
  c.weir_length10 = in.value<"weir_length10">(c.weir_length10);
  c.downcomers = in.integer<"downcomers">(c.downcomers);
  c.downcomer_width = in.value<"downcomer_width">(c.downcomer_width);
  c.end_clearance = in.value<"end_clearance">(c.end_clearance);
  c.downcomer_pitch = in.value<"downcomer_pitch">(c.downcomer_pitch);
  c.active_fraction = in.value<"active_fraction">(c.active_fraction);
}

template <class R>
TrayStageGeometry<R> tray_stage(std::int64_t type, std::int64_t npass, const R& d, R* weir, R* top, R* bottom, R& x,
                                double& cap, double& g, const TrayLayoutExtras& extras, TrayFilled& filled) {
  const R zero(0.0);
  // Area between chords at h1 and h2 from opposite walls (m2) and chord length at h (m).
  const auto area = [&](const R& h1, const R& h2) -> R { return 1e6 * KOLM_CALARE(d, h1, h2); };
  const auto chord = [&](const R& h) -> R { return CHORDL(d, h); };

  bool weir_missing[4], top_missing[3], bottom_missing[3];
  for (int k = 0; k < 4; ++k) weir_missing[k] = weir[k] == RMISS;
  for (int k = 0; k < 3; ++k) {
    top_missing[k] = top[k] == RMISS;
    bottom_missing[k] = bottom[k] == RMISS;
  }
  // The width defaults walk up to four cells: they work on 4-cell copies, and only cells 1 to 3
  // go back to the caller.
  R tw[4] = {top[0], top[1], top[2], R(RMISS)};
  R bw[4] = {bottom[0], bottom[1], bottom[2], R(RMISS)};
  if (type == 1) CAPDIADEF(d, cap);
  WEIRHTDEF(type, npass, cap, weir);
  KOLM_TOPDCWIDTH_DEF(npass, tw, d);
  KOLM_BOTTOMDCWIDTH_DEF(npass, bw, tw);
  for (int k = 0; k < 4; ++k) filled.weir[k] = weir_missing[k] && weir[k] != RMISS;
  for (int k = 0; k < 3; ++k) {
    filled.top[k] = top_missing[k] && tw[k] != RMISS;
    filled.bottom[k] = bottom_missing[k] && bw[k] != RMISS;
  }
  // A pass count outside 1 to 4 lays the tray out as four passes, but below one pass the defaults
  // complete no bottom width and copy no weir height forward: a cell they leave missing has no
  // value where the layout reads it, and nothing formed from it is a number.
  const auto none_where_missing = [](R* cells, int n) {
    for (int k = 0; k < n; ++k)
      if (cells[k] == RMISS) [[unlikely]]
        cells[k] = R(no_value_nan());
  };
  none_where_missing(weir, 4);
  none_where_missing(tw, 3);
  none_where_missing(bw, 3);
  const auto place = [&] {
    PASSBAL(npass, d, tw, bw, x);
    filled.offset = true;
  };
  // (a position without a value, one not a number, compares as the marker: it is balanced as a
  // missing one is)
  if (numeric::compared(x) >= RMISS && npass >= 3) place();

  TrayStageGeometry<R> out;
  out.column_area = area(zero, zero);
  R ad(RMISS);
  R flow_geometric(0.0);
  bool pass_layout = false;
  bool downcomers_fit = true;
  if (extras.downcomers >= 1 && extras.downcomers != IMISS) {
    const std::int64_t n = extras.downcomers;
    // (one downcomer stands at the centre: its pitch is read by no position, and one without a
    // value leaves the layout as it is)
    const double w = extras.downcomer_width, p = n >= 2 ? extras.downcomer_pitch : 0.0, e = extras.end_clearance;
    // Downcomers that do not fit across the column at their pitch, or more of them than any tray
    // holds (1e5, the bound of the cap-row layout too), make no layout: a host's garbage count
    // never runs the loop below.
    downcomers_fit = n <= 100000 && (n == 1 ? w >= 0.0 && w <= value(d)
                                            : p > 0.0 && w >= 0.0 && static_cast<double>(n - 1) * p + w <= value(d));
    out.weir_length = 0.0;
    ad = 0.0;
    out.mean_weir_height = value(weir[0]);
    for (std::int64_t i = 1; downcomers_fit && i <= n; ++i) {
      R xi = static_cast<double>(i - 1) * p + (d - static_cast<double>(n - 1) * p - w) / 2.0;
      if (i > n / 2) xi = xi + w;
      const R length = chord(xi) - 2.0 * e;
      out.weir_length = out.weir_length + length;
      ad = ad + length * w;
    }
    out.active_area = out.column_area - ad;
    g = 1.0;
  } else if (type == 10) {
    out.weir_length = extras.weir_length10 >= RMISS ? d : R(extras.weir_length10);
    out.active_area = extras.active_fraction * out.column_area;
    // (the bound second: an active area that is not a number gives no downcomer area)
    ad = kmax(0.0, out.column_area - out.active_area);
    g = 1.0;
    out.mean_weir_height = value(weir[0]);
  } else {
    pass_layout = true;
    const R &t1 = tw[0], &t2 = tw[1], &t3 = tw[2], &b1 = bw[0], &b2 = bw[1];
    if (npass == 1) {
      out.active_area = area(t1, b1);
      out.weir_length = (chord(t1) + chord(b1)) / 2.0;
      out.mean_weir_height = value(weir[0]);
      flow_geometric = d - t1 - b1;
    } else if (npass == 2) {
      const R c = (d + t2) / 2.0;
      out.active_area = 2.0 * area(b1, c);
      flow_geometric = (d - t2 - 2.0 * b1) / 2.0;
      out.weir_length = (chord(b1) + chord(c)) / 2.0;
      out.mean_weir_height = (value(weir[0]) + value(weir[1])) / 2.0;
    } else if (npass == 3) {
      const R a = (t2 - b2) / 2.0 + x;
      const R b = a + b2;
      const R c = t2 + x;
      out.active_area = area(b1, R(d - x)) + area(c, b) + area(R(d - a), t1);
      flow_geometric = (d - t2 - t1 - b1 - b2) / 3.0;
      out.weir_length = (chord(b1) + chord(x) + chord(c) + chord(b) + chord(a) + chord(t1)) / 6.0;
      out.mean_weir_height = (2.0 * value(weir[1]) + value(weir[0])) / 3.0;
    } else {
      if (numeric::compared(x) >= RMISS) place();
      const R a = t3 + x;
      const R b = (d - b2) / 2.0;
      out.active_area = 2.0 * (area(b1, R(d - x)) + area(a, R(d - b)));
      flow_geometric = (d - b2 - 2.0 * t3 - 2.0 * b1) / 4.0;
      out.weir_length = (chord(b1) + chord(x) + chord(a) + chord(b)) / 4.0;
      out.mean_weir_height = (value(weir[0]) + value(weir[1]) + 2.0 * value(weir[2])) / 4.0;
    }
  }
  if (ad == RMISS) ad = (out.column_area - out.active_area) / 2.0;
  out.downcomer_area = ad;
  // The active area shared among the passes: a pass count that is missing, or below one pass,
  // shares it among none.
  const R by_area = npass >= 1 && npass != IMISS ? R(out.active_area / static_cast<double>(npass) / out.weir_length)
                                                 : R(no_value_nan());
  out.flow_path = pass_layout ? R(by_area * g + flow_geometric * (1.0 - g)) : by_area;
  if (!downcomers_fit) {
    out.active_area = out.downcomer_area = out.flow_path = out.weir_length = R(RMISS);
    out.laid_out = false;
  }

  for (int k = 0; k < 3; ++k) {
    top[k] = tw[k];
    bottom[k] = bw[k];
  }
  return out;
}

template <class R>
void name_stage_results(std::int64_t type, std::int64_t npass, const R& d, const TrayLayoutExtras& extras, double g,
                        const R& x, const TrayFilled& filled, const TrayStageGeometry<R>& r) noexcept {
  constexpr std::string_view kEntry = "XV_TRAYPAR2";
  if (npass < 1 || npass == IMISS)
    platform::write_entry_line(kEntry, npass == IMISS ? "NPASS MISSING" : "NPASS OUT OF RANGE");
  // (the inputs the layout reads: a result formed from one without a value is that input's)
  const std::int64_t n = extras.downcomers;
  const bool downcomers = n >= 1 && n != IMISS;
  bool lacking = std::isnan(value(d));
  if (downcomers) {
    lacking = lacking || std::isnan(extras.downcomer_width) || std::isnan(extras.end_clearance) ||
              (n >= 2 && std::isnan(extras.downcomer_pitch));
  } else if (type == 10) {
    lacking = lacking || std::isnan(extras.active_fraction);
  } else {
    lacking = lacking || std::isnan(g);
  }
  if (lacking) return;
  if (!r.laid_out) platform::write_entry_line(kEntry, "NO LAYOUT, DOWNCOMERS DO NOT FIT");
  // The first result without a value of its own (the marker is no layout's, a NaN of an input
  // without a value that input's or the pass count's).
  struct Result {
    std::string_view name;
    double v;
    bool magnitude;
  };
  const Result results[] = {{"X", filled.offset ? value(x) : 0.0, false},
                            {"COLUMN_AREA", value(r.column_area), true},
                            {"ACTIVE_AREA", value(r.active_area), true},
                            {"DOWNCOMER_AREA", value(r.downcomer_area), true},
                            {"FLOW_PATH", value(r.flow_path), true},
                            {"WEIR_LENGTH", value(r.weir_length), true},
                            {"MEAN_WEIR_HEIGHT", r.mean_weir_height, false}};
  for (const Result& c : results) {
    const bool below_zero = c.magnitude && c.v < 0.0;
    if (below_zero || (numeric::neither_plain_nor_marker(c.v) && !numeric::formed_without_value(c.v))) {
      platform::name_result_left_missing(kEntry, c.name, c.v);
      return;
    }
  }
}

KOLM_INSTANTIATE_ROUTINES(tray_stage, name_stage_results)

}  // namespace kolm::trays

extern "C" {

KOLM_API void XV_TRCORRDEF(const int64_t* type, int64_t* a, int64_t* b, int64_t* c, int64_t* d) {
  const kolm::platform::LibraryFloatModes float_modes;
  if (KOLM_NULL_ARGUMENT(type, a, b, c, d)) return;
  // (every value of a code selects the routine's own rule: the intake refuses none)
  kolm::channel::Intake<"XV_TRCORRDEF"> in;
  *a = in.integer<"a">(*a);
  *b = in.integer<"b">(*b);
  *c = in.integer<"c">(*c);
  *d = in.integer<"d">(*d);
  kolm::trays::trcorrdef(in.integer<"type">(*type), *a, *b, *c, *d);
}

KOLM_API void XV_TRAYPAR2(const int64_t* type, const int64_t* npass, const double* d, double* weir, double* top,
                          double* bottom, double* x, double* cap, const double* /*unused*/, int64_t* code1,
                          int64_t* option, int64_t* code2, int64_t* code3, double* column_area, double* active_area,
                          double* downcomer_area, double* flow_path, double* g, double* weir_length,
                          double* mean_weir_height, double* factor1, double* factor2, const double* weir_length10,
                          const int64_t* downcomers, const double* downcomer_width, const double* end_clearance,
                          const double* downcomer_pitch, const double* active_fraction) {
  const kolm::platform::LibraryFloatModes float_modes;
  if (KOLM_NULL_ARGUMENT(type, npass, d, weir, top, bottom, x, cap, code1, option, code2, code3, column_area, active_area,
                         downcomer_area, flow_path, g, weir_length, mean_weir_height, factor1, factor2, weir_length10,
                         downcomers, downcomer_width, end_clearance, downcomer_pitch, active_fraction))
    return;
  using kolm::numeric::hand_back;
  using kolm::numeric::HostCells;
  using kolm::numeric::Missing;
  kolm::trays::TrayStageIntake in;
  const std::int64_t tray = in.integer<"type">(*type), np = in.integer<"npass">(*npass);
  kolm::trays::TrayStageHostCells c(d, weir, top, bottom, x, cap, g, factor1, factor2, weir_length10, downcomers,
                                    downcomer_width, end_clearance, downcomer_pitch, active_fraction);
  const kolm::trays::StageLayoutCells n = kolm::trays::stage_layout_cells(np);
  kolm::trays::take_tray_stage_cells(in, c, n);
  HostCells<4> hw(weir, c.weir, n.weir);
  HostCells<3> tw(top, c.top, n.top), bw(bottom, c.bottom, n.bottom);
  HostCells<1> off(x, &c.x);
  kolm::trays::TrayStageValueCells cells(cap, g, factor1, factor2, c);
  kolm::trays::TrayFilled filled;
  const double dv = kolm::numeric::take_in<Missing::formed>(c.d);
  const kolm::trays::TrayLayoutExtras extras = kolm::trays::tray_layout_extras(c);
  const kolm::trays::TrayStageGeometry<double> r = kolm::trays::tray_stage<double>(
      tray, np, dv, hw.data(), tw.data(), bw.data(), *off, *cells.cap, *cells.g, extras, filled);
  constexpr auto kMagnitude = kolm::numeric::Quantity::magnitude;
  const double handed[6] = {hand_back<kMagnitude>(r.column_area), hand_back<kMagnitude>(r.active_area),
                            hand_back<kMagnitude>(r.downcomer_area), hand_back<kMagnitude>(r.flow_path),
                            hand_back<kMagnitude>(r.weir_length), hand_back(r.mean_weir_height)};
  *column_area = handed[0];
  *active_area = handed[1];
  *downcomer_area = handed[2];
  *flow_path = handed[3];
  *weir_length = handed[4];
  *mean_weir_height = handed[5];
  kolm::trays::tray_codes_and_factors(in, tray, code1, option, code2, code3, *cells.factor1, *cells.factor2);
  in.write();
  kolm::trays::name_stage_results_left_missing(tray, np, dv, extras, *cells.g, *off, filled, r, handed);
}

}  // extern "C"
