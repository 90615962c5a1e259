// The argument cells of one call of the tray entries, built from their argument tables
// (channel/entry_arguments.h): one vector per argument, named as in the table, integers filled with IMISS and
// reals with RMISS; per-stage arrays hold one cell per column stage, user work arrays eight.
// Tests set what they need and call the base entry (call()) or, with derivative arrays for
// the active arguments, the derivative entry (call_twin()).
//
// TrayRatingCells::sieve_section and TraySizingCells::sieve_section give a realistic section: the
// rectifying section of a C3/C4 splitter, one-pass sieve trays, flows growing down the column.
#pragma once

#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "channel/entry_arguments.h"
#include "channel/engctl.h"
#include "kolm/engine.h"
#include "derivatives/derivative_entry_tables.h"
#include "numeric/real.h"

namespace kolm::testing {

namespace cells_detail {
using CellI = std::int64_t;
using CellR = double;
using CellC = channel::ENGCTL;
using CellW = double;
inline std::size_t cells(const char* elements, std::size_t stages) {
  const std::string e = elements;
  if (e == "N") return stages;
  if (e == "0") return 8;
  return static_cast<std::size_t>(std::stoul(e));
}
template <class T>
T fill() {
  if constexpr (std::is_same_v<T, std::int64_t>) return numeric::IMISS;
  else if constexpr (std::is_same_v<T, double>) return numeric::RMISS;
  else return T{};
}
}  // namespace cells_detail

#define KOLM_TEST_CELL(sep, pos, name, kind, elements, dir, ...)                     \
  std::vector<cells_detail::Cell##kind> name = std::vector<cells_detail::Cell##kind>( \
      cells_detail::cells(#elements, stages), cells_detail::fill<cells_detail::Cell##kind>());
#define KOLM_TEST_DATA(sep, pos, name, kind, elements, dir, ...) KOLM_ARG_SEP_##sep name.data()

// Derivative arrays of the active arguments, by name: ldg rows, one column per element, zero
// until set. An argument may take an array of the caller's instead (external); with null set,
// every derivative pointer is null.
struct TwinArrays {
  struct External {
    double* g;
    const std::int64_t* ldg;
  };
  std::int64_t ldg = 1;
  bool null = false;
  std::map<std::string, std::vector<double>> g;
  std::map<std::string, External> external;
  bool replaying = false;
  // The pointers handed over at each argument position by the recorded call (null where none).
  std::vector<double*> g_at;
  std::vector<const std::int64_t*> ldg_at;

  // The derivative array of name (elements columns), made on first use.
  double* at(const std::string& name, std::size_t elements) { return lookup(name, elements); }
  double* lookup(const std::string& name, std::size_t elements) {
    if (null) return nullptr;
    if (auto e = external.find(name); e != external.end()) return e->second.g;
    auto& v = g[name];
    if (v.empty()) v.assign(static_cast<std::size_t>(ldg) * elements, 0.0);
    return v.data();
  }

  // The pointers of the argument at position pos of a call. Replaying costs the benchmarks' twin
  // calls no name and no division, only a plain indexed read of what the recorded call handed
  // over (inline; the look-ups of a recorded call stay out of line).
  [[gnu::always_inline]] double* arg_g(std::size_t pos, std::string_view name, std::size_t elements) {
    if (replaying) return g_at[pos];
    return record_g(pos, name, elements);
  }
  [[gnu::always_inline]] const std::int64_t* arg_ldg(std::size_t pos, std::string_view name) {
    if (replaying) return ldg_at[pos];
    return record_ldg(pos, name);
  }
  [[gnu::noinline]] double* record_g(std::size_t pos, std::string_view name, std::size_t elements) {
    double* p = lookup(std::string(name), elements);
    if (g_at.size() <= pos) g_at.resize(pos + 1, nullptr);
    g_at[pos] = p;
    return p;
  }
  [[gnu::noinline]] const std::int64_t* record_ldg(std::size_t pos, std::string_view name_view) {
    const std::string name(name_view);
    const std::int64_t* p = null ? nullptr : external.count(name) ? external.at(name).ldg : &ldg;
    if (ldg_at.size() <= pos) ldg_at.resize(pos + 1, nullptr);
    ldg_at[pos] = p;
    return p;
  }
  // A call that records starts the lists afresh.
  void start_call() {
    if (!replaying) {
      g_at.clear();
      ldg_at.clear();
    }
  }
  // After one call: later calls hand over the same pointers without looking them up (benchmarks).
  void replay() { replaying = !g_at.empty(); }

  // The derivative of element e of name in direction k (an array of this object).
  double& d(const std::string& name, std::size_t e, std::size_t k) { return g.at(name)[e * static_cast<std::size_t>(ldg) + k]; }
};

#define KOLM_TEST_GPAIR_N(pos, name, elems)
#define KOLM_TEST_GPAIR_Y(pos, name, elems) , tw.arg_g(pos, #name, elems), tw.arg_ldg(pos, #name)
#define KOLM_TEST_GPAIR_U(pos, name, elems) , tw.arg_g(pos, #name, elems), tw.arg_ldg(pos, #name)
#define KOLM_TEST_GDATA_RT(sep, pos, name, kind, elements, dir, ...) \
  , name.data() KOLM_CAT3(KOLM_TEST_GPAIR_, KOLM_ACTIVITY(KOLM_TRAYRT_ACT_##name), )(pos, name, name.size())
#define KOLM_TEST_GDATA_SZ(sep, pos, name, kind, elements, dir, ...) \
  , name.data() KOLM_CAT3(KOLM_TEST_GPAIR_, KOLM_ACTIVITY(KOLM_TRAYSZ_ACT_##name), )(pos, name, name.size())

// Stage traffic of the realistic section at stage s (1-based): flows growing down the eight stages
// of a section, the pattern repeating in longer columns.
struct SieveTraffic {
  double wl, wv, rhol, rhov, visl, visv, sigma, pres;
  static SieveTraffic at(std::size_t s) {
    const double x = static_cast<double>((s - 1) % 8);
    return {21.4 + 0.4 * x, 26.9 + 0.3 * x, 486.0 - 1.2 * x, 36.2 + 0.3 * x,
            0.090e-3 - 0.001e-3 * x, 0.0090e-3, 0.0052 - 0.0001 * x, 17.6e5 + 2.0e3 * x};
  }
};

// Section number, stages 1 .. n of n, one-pass sieve trays, 0.6 m spacing, flooding method 1,
// factors 1, no user work arrays, object road control record.
template <class Cells>
void section_head(Cells& c, std::size_t n) {
  c.NSECT[0] = 1;
  c.NSTG[0] = static_cast<std::int64_t>(n);
  c.NSTGSEC[0] = static_cast<std::int64_t>(n);
  c.ISTART[0] = 1;
  c.IEND[0] = static_cast<std::int64_t>(n);
  c.ITRAY[0] = 2;
  c.NPASS[0] = 1;
  c.TSPACE[0] = 0.6;
  c.HOLEAR[0] = 0.1;
  c.OVDES[0] = 1.0;
  c.FOAM[0] = 1.0;
  c.IFLMETH[0] = 1;
  c.NIUSR[0] = 0;
  c.NRUSR[0] = 0;
  c.ctl() = channel::ENGCTL{};
  c.ctl().CALLMODE = 2;
  c.ctl().DIAGLVL = 4;
  c.ctl().TRUSRIOFF = 1;
  c.ctl().TRUSRROFF = 1;
}

// The tray of a section: tray type, pass count and flooding method; valve trays (types 3 to 5)
// with valves of type 1 in carbon steel, 14 gauge.
template <class Cells>
void set_tray(Cells& c, std::int64_t itray, std::int64_t npass, std::int64_t method) {
  c.ITRAY[0] = itray;
  c.NPASS[0] = npass;
  c.IFLMETH[0] = method;
  if (itray >= 3) {
    c.IVTYPE[0] = 1;
    c.IVMAT[0] = 1;
    c.VALVET[0] = 0.0018796;
  }
  // Bubble caps with a skirt of 1 in (the rating forms the cap drop from it; the sizing reads none).
  if constexpr (requires { c.SKIRT; }) {
    if (itray == 1) c.SKIRT[0] = 0.0254;
  }
}

template <class Cells>
void fill_traffic(Cells& c) {
  for (std::size_t i = 0; i < c.WL.size(); ++i) {
    const SieveTraffic t = SieveTraffic::at(i + 1);
    c.WL[i] = t.wl;
    c.WV[i] = t.wv;
    c.RHOL[i] = t.rhol;
    c.RHOV[i] = t.rhov;
    c.QLIQ[i] = t.wl / t.rhol;
    c.QVAP[i] = t.wv / t.rhov;
    c.VISL[i] = t.visl;
    c.VISV[i] = t.visv;
    c.SIGMA[i] = t.sigma;
    c.FLOWPAR[i] = t.wl / t.wv * std::sqrt(t.rhov / t.rhol);
    c.QRV[i] = c.QVAP[i] * std::sqrt(t.rhov / (t.rhol - t.rhov));
    c.PRES[i] = t.pres;
    c.WML[i] = 48.3;
    c.WMV[i] = 46.1;
  }
}

struct TrayRatingCells {
  std::size_t stages;
  explicit TrayRatingCells(std::size_t n) : stages(n) {}
  KOLM_TRAYRT_ARGS(KOLM_TEST_CELL)
  TwinArrays tw;

  void call() { QVKOLM_TRAYRT(KOLM_TRAYRT_ARGS(KOLM_TEST_DATA)); }
  void call_twin(std::int64_t p) {
    tw.start_call();
    G_QVKOLM_TRAYRT(&p KOLM_TRAYRT_ARGS(KOLM_TEST_GDATA_RT));
  }
  channel::ENGCTL& ctl() { return ENGCTL[0]; }

  // One-pass sieve trays, 1.8 m, 0.6 m spacing, 10 % holes of 12.7 mm, flooding method 1.
  static TrayRatingCells sieve_section(std::size_t n) {
    TrayRatingCells c(n);
    section_head(c, n);
    c.DIAM[0] = 1.8;
    c.DECKT[0] = 0.0026416;
    c.HOLED[0] = 0.0127;
    c.EFFOV[0] = 1.0;
    c.FLOODLIM[0] = 0.8;
    c.FADCBK[0] = 1.0;
    c.AERMUL[0] = 1.0;
    fill_traffic(c);
    return c;
  }
};

// Ballast trays of `npass` passes rated for jet flood (method 8): V-1 valves of 14 gauge carbon
// steel lifting 9.5 mm, 50 mm weirs and 40 mm clearances.
inline void ballast_jet_flood(TrayRatingCells& c, std::int64_t npass) {
  set_tray(c, 3, npass, 8);
  c.VLIFT[0] = 0.0095;
  c.HWEIR.assign(4, 0.05);
  c.DCCLR.assign(4, 0.04);
}

struct TraySizingCells {
  std::size_t stages;
  explicit TraySizingCells(std::size_t n) : stages(n) {}
  KOLM_TRAYSZ_ARGS(KOLM_TEST_CELL)
  TwinArrays tw;

  void call() { QVKOLM_TRAYSZ(KOLM_TRAYSZ_ARGS(KOLM_TEST_DATA)); }
  void call_twin(std::int64_t p) {
    tw.start_call();
    G_QVKOLM_TRAYSZ(&p KOLM_TRAYSZ_ARGS(KOLM_TEST_GDATA_SZ));
  }
  channel::ENGCTL& ctl() { return ENGCTL[0]; }

  // One-pass sieve trays, 0.6 m spacing, 80 % of flood, 10 % holes, flooding method 1.
  static TraySizingCells sieve_section(std::size_t n) {
    TraySizingCells c(n);
    section_head(c, n);
    c.FRACFL[0] = 0.8;
    c.DMIN[0] = 0.0;
    c.DCAMIN[0] = 0.1;
    c.CSLOTAR[0] = 0.1;
    c.DPDIV[0] = 1.0;
    c.ctl().SZDPFLAG = numeric::IMISS;
    fill_traffic(c);
    return c;
  }

  // One-pass Ballast trays with V-1 valves, sized with their pressure drop.
  static TraySizingCells ballast_section_with_its_drop(std::size_t n) {
    TraySizingCells c = sieve_section(n);
    set_tray(c, 3, 1, 1);
    c.ctl().SZDPFLAG = 1;
    c.DECKT[0] = 0.0026416;
    c.HWEIR[0] = 0.05;
    c.DCCLR[0] = 0.04;
    return c;
  }
};

#undef KOLM_TEST_CELL

}  // namespace kolm::testing
