// Per-pass geometry of one- to four-pass trays, the downcomer liquid volume and residence time,
// and the balancing of the off-centre downcomer of three- and four-pass trays.
//
// Lengths in millimetres, areas in square metres, mass flows in kg/s, densities in kg/m3.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <string_view>

#include "numeric/real.h"

namespace kolm::trays {

template <class R>
using PassArray = std::array<R, 4>;

// Cells of a pass loop that are written before they are read (numeric::unset_real).
template <class R>
PassArray<R> unset_pass_cells() {
  return numeric::unset_reals<R, 4>();
}

// Inputs and results of one pass-geometry call. Downcomer arrays are indexed by downcomer kind
// (one pass: 1 the downcomer; two passes: 1 side, 2 centre; three passes: 1 side, 2 off-centre;
// four passes: 1 side, 2 centre, 3 off-centre); for three and four passes the cell after the
// off-centre width receives the off-centre position X (top) and XB (bottom). Result cells marked
// "per downcomer" belong, for three and four passes, to the downcomer that drains pass k.
// Results typed double carry no derivative.
template <class R>
struct PassGeometry {
  // Inputs.
  PassArray<R> wtop{};              // top downcomer widths by kind (cell npass: X, written)
  PassArray<R> wbot{};              // bottom downcomer widths by kind (cell npass: XB, written)
  PassArray<double> hstraight{};    // straight upper height of each downcomer
  PassArray<R> hweir{};             // weir heights per pass
  PassArray<R> clearance{};         // downcomer clearances
  R diam = 0.0;                     // column diameter
  R col_area = 0.0;                 // column area (three and four passes overwrite it with A(0, 0))
  R vap = 0.0;                      // vapour mass flow of the tray
  R liq = 0.0;                      // liquid mass flow of the tray
  R rhol = 0.0;                     // liquid density
  R tspace = 0.0;                   // tray spacing (downcomer height)
  PassArray<std::int64_t> count{};  // valves, caps or holes per pass; IMISS when not given
  R count_default = 0.0;            // count per active area for a pass without a count (1/m2)
  R x = numeric::RMISS;             // off-centre position (three and four passes); RMISS: balance
  bool x_balanced = false;          // the off-centre position placed by balance (not given)

  // Layout results (the layout alone sets them, not the traffic).
  PassArray<R> flow_share{};         // share of the flows (of its half of the tray, four passes) of pass k
  bool constant_shares = false;      // the flow shares carry no derivative (the layout formed in values)

  // Results per pass.
  PassArray<R> vap_pass{};           // vapour mass flow of the pass
  PassArray<R> liq_pass{};           // liquid mass flow of the pass
  PassArray<double> weir_load{};     // gpm per ft of weir
  PassArray<R> col_share{};          // column area allotted to the pass
  PassArray<R> active{};             // active (bubbling) area
  PassArray<R> dc_top_pass{};        // downcomer top area paired with the pass
  PassArray<double> dc_bot_pass{};   // downcomer bottom area paired with the pass
  PassArray<R> net{};                // net area
  PassArray<R> clear_area_pass{};    // clearance area paired with the pass
  PassArray<R> weir_len{};           // outlet weir length
  PassArray<R> flow_path{};          // flow-path length
  PassArray<R> hweir_out{};          // weir height (copy)
  PassArray<R> mean_width{};         // mean flow width
  PassArray<double> v_under{};       // liquid velocity under downcomer k (m/s)
  PassArray<double> tres_dc{};       // residence time in downcomer k (s)
  PassArray<R> dc_top{};             // top area of downcomer k
  PassArray<R> dc_bot{};             // bottom area of downcomer k
  PassArray<R> clear_area{};         // clearance area of downcomer k
  PassArray<double> weir_len_dc{};   // outlet weir length (copy)
  PassArray<double> dc_total{};      // total downcomer area of the pass's tray
  PassArray<double> dc_pct_col{};    // total downcomer area, % of the column area
  PassArray<double> dc_pct_active{}; // total downcomer area, % of the active area
  PassArray<double> hstraight_pass{};// straight upper height paired with the pass
  PassArray<double> clear_pass{};    // clearance paired with the pass
  PassArray<double> bot_top_pct{};   // bottom area / top area of downcomer k (%)
  PassArray<double> dc_volume{};     // liquid volume of downcomer k (m3)
  PassArray<double> tres_pass{};     // residence time reported for the pass (s)
  PassArray<double> dc_velocity{};   // downcomer velocity of downcomer k (gpm/ft2)
  PassArray<R> count_density{};      // count per active area (1/m2)
  PassGeometry() = default;
  // Cells for the caller, the layout and the traffic to write, each before anything reads it (a
  // rating call's geometry: its inputs all set at the first stage, its results read for the
  // tray's passes only): a Dual's derivative rows start unset, every value at 0.
  struct Unwritten {};
  explicit PassGeometry(Unwritten)
      : wtop(unset_pass_cells<R>()),
        wbot(unset_pass_cells<R>()),
        hweir(unset_pass_cells<R>()),
        clearance(unset_pass_cells<R>()),
        diam(numeric::unset_real<R>()),
        col_area(numeric::unset_real<R>()),
        vap(numeric::unset_real<R>()),
        liq(numeric::unset_real<R>()),
        rhol(numeric::unset_real<R>()),
        tspace(numeric::unset_real<R>()),
        count_default(numeric::unset_real<R>()),
        x(numeric::unset_real<R>()),
        flow_share(unset_pass_cells<R>()),
        vap_pass(unset_pass_cells<R>()),
        liq_pass(unset_pass_cells<R>()),
        col_share(unset_pass_cells<R>()),
        active(unset_pass_cells<R>()),
        dc_top_pass(unset_pass_cells<R>()),
        net(unset_pass_cells<R>()),
        clear_area_pass(unset_pass_cells<R>()),
        weir_len(unset_pass_cells<R>()),
        flow_path(unset_pass_cells<R>()),
        hweir_out(unset_pass_cells<R>()),
        mean_width(unset_pass_cells<R>()),
        dc_top(unset_pass_cells<R>()),
        dc_bot(unset_pass_cells<R>()),
        clear_area(unset_pass_cells<R>()),
        count_density(unset_pass_cells<R>()) {}
};

// Downcomer liquid volume (m3) and residence time (s): top area over the straight height ha,
// bottom area over the clearance height hc at the foot, linear in between.
void DCVOLRT(double lmass, double rhol, double atop, double abot, double h, double ha, double hc, double& vol,
             double& tres);
void DCVOLRT2(double lmass, double rhol, double atop, double abot, double h, double ha, double hc, double& vol,
              double& tres);

// Pass geometry of one, two, three and four passes.
template <class R>
void PASSGEO1(PassGeometry<R>& g);
template <class R>
void PASSGEO2(PassGeometry<R>& g);
template <class R>
void PASSGEO3(PassGeometry<R>& g);
template <class R>
void PASSGEO4(PassGeometry<R>& g);

// The pass geometry for g's number of passes (1, 2, 3; anything else as four): pass_layout, then
// pass_traffic.
template <class R>
void pass_geometry(std::int64_t npass, PassGeometry<R>& g);

// The pass geometry in two halves. pass_layout forms what the layout alone sets (areas, chords,
// lengths, flow shares, the off-centre position, counts per active area); pass_traffic what the
// flows and the liquid density set (pass flows, weir loads, downcomer velocities, the velocity
// under the downcomers, volumes, residence times). A layout formed once serves every traffic
// on the same hardware: only g.vap, g.liq and g.rhol change, and pass_traffic runs again.
template <class R>
void pass_layout(std::int64_t npass, PassGeometry<R>& g);
template <class R>
void pass_traffic(std::int64_t npass, PassGeometry<R>& g);

// The downcomer kinds whose widths the pass geometry of npass passes reads (1, 2, 3; anything else
// as four): one pass 1, two passes 2 (side, centre), three passes 2 (side, off-centre), four passes
// 3 (side, centre, off-centre). With three and four passes the width cell after the last kind
// receives the off-centre position.
inline int downcomer_kinds(std::int64_t npass) {
  if (npass == 1 || npass == 2) return static_cast<int>(npass);
  return npass == 3 ? 2 : 3;
}

// The narrowest downcomer a tray has, as a fraction of the column diameter: a ten-thousandth, a
// thousand times narrower than any downcomer a column is built with (their widths are some 5 to
// 20 % of the diameter; 0.18 mm on a column of 1.8 m). A downcomer whose top or bottom width is
// narrower (0 included) has no opening the liquid runs down through; a rating of it would divide by
// an area of no meaning (widths of 1e-16 m gave backups of 1e27 m). The rule is the same for every
// column, pass count and downcomer and for both tray families: on a given diameter a width is
// refused below this one and rated at and above it, so that no width is refused above one that is
// rated. It compares the widths and the diameter as the host gave them (metres): a width of
// exactly 1e-4 times the diameter, as a host forms it, is rated, which a comparison of the two
// turned into millimetres, each rounded on its own, need not tell alike.
inline constexpr double kNarrowestDowncomerFraction = 1e-4;
// The narrowest downcomer on a column of the diameter (in its unit), and never below the least
// width above 0. A diameter without a value (not a number, or 1e30 and beyond: the marker, or the
// column wider than any layout that the operating diagram stands in for one) sets none: any width
// above 0 is a downcomer's.
inline double narrowest_downcomer(double diameter) {
  constexpr double kAboveZero = std::numeric_limits<double>::denorm_min();
  const double narrowest = diameter < 1e30 ? kNarrowestDowncomerFraction * diameter : 0.0;
  return narrowest > kAboveZero ? narrowest : kAboveZero;
}
// Whether a downcomer's top or bottom width is one a downcomer has: at least the narrowest
// (narrowest_downcomer, in the width's unit). A width that is not a number is none.
inline bool downcomer_width_at_least(double width, double narrowest) { return width >= narrowest; }

// What makes a tray's layout one that cannot exist, named for the history line of a stage not
// rated (empty when nothing); a value that is not a number fails each test, and the input's name
// comes with its range suffix.
struct LayoutFault {
  std::string_view what;
  std::string_view suffix;
  bool any() const { return !what.empty(); }
};

// A downcomer of the layout of npass passes narrower than any on the column (downcomer_width_at_least),
// told from the top and bottom widths by kind and the diameter as the host gave them (one unit): "
// DCTOPW OUT OF RANGE", " DCBOTW ...", at every pass count and for every downcomer the layout has
// (downcomer_kinds). A bottom width not given (the marker or above) is the top's.
template <class R>
LayoutFault narrow_downcomer(std::int64_t npass, const PassArray<R>& top, const PassArray<R>& bottom,
                             const R& diameter) {
  const double least = narrowest_downcomer(numeric::value(diameter));
  for (int k = 0; k < downcomer_kinds(npass); ++k) {
    const double t = numeric::value(top[k]), b = numeric::value(bottom[k]);
    if (!downcomer_width_at_least(t, least)) return {"DCTOPW", " OUT OF RANGE"};
    if (!downcomer_width_at_least(b < numeric::RMISS ? b : t, least)) return {"DCBOTW", " OUT OF RANGE"};
  }
  return {};
}

// What else makes a tray's layout one that cannot exist, once pass_layout formed it (lengths in
// mm): a downcomer whose area is not above 0 (a width of 0; an off-centre downcomer placed at a
// position given that leaves it none, beyond the centre: " OFCWALL ..."), a weir height or
// clearance below 0 ("HWEIR", "DCCLR"), a sloped downcomer's straight height below 0 ("DCSTRH"),
// downcomers that leave a pass no flow path between them ("NO FLOW PATH BETWEEN DOWNCOMERS": wider
// than the tray leaves room for, or an off-centre downcomer at or beyond the wall or the centre)
// or a pass without active area ("NO ACTIVE AREA"); on a tray whose rating reads its count per
// active area (`counted`: valves), a count below 0 ("VDENS", or "NVALV" where the pass's count is
// given). The widths narrower than any downcomer are told before (narrow_downcomer), from the widths
// as given.
template <class R>
LayoutFault impossible_layout(std::int64_t npass, const PassGeometry<R>& g, bool counted);

// Places the off-centre downcomer of a three-pass (npass 3) or four-pass (any other npass) tray
// so that the pass between the side downcomer's bottom and the off-centre downcomer's top has a
// third (a quarter) of the active area. wtop and wbot hold the widths by kind; x in: its value
// sets the first search step only; out: the position where the search ended (converged or not),
// with the derivatives of that last iterate.
template <class R>
void PASSBAL(std::int64_t npass, const R& d, const R* wtop, const R* wbot, R& x);

}  // namespace kolm::trays
