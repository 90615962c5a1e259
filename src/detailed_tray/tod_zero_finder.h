// The zero finders of the detailed tray model's operating diagram. (Its correlations' own searches,
// the bubble caps' liquid gradient and the valve decks' Colwell clear liquid, give no value where
// they find no root: numeric::root_or_no_value.)
//
// BRENTTOD and BRENTDGM are the Brent-type iteration of numeric::BRENTZ with both
// bracket ends active (either may carry a derivative, or be a plain double) and a passive
// tolerance and target. The residual is a callable over the real type, residual(const R& x) -> R,
// evaluated first at x1, then at x2, then once per step, at most 102 times in all; the latest
// iterate is returned without any flag when the limit is reached, and no test is made that the
// ends bracket a sign change (BRENTTOD finds no root where the residual has no value at both
// ends). A twin (R = Dual) differentiates the iteration itself: the root leaves with the
// derivative of its last iterate.
//
// All working values live in the call, so a residual may itself run the finder (a diagram
// objective whose correlation solves its own clear-liquid equation). A residual that keeps a
// record of its last evaluation (the cap crest record) leaves there what it wrote last.
#pragma once

#include <cmath>
#include <type_traits>
#include <utility>

#include "numeric/real.h"
#include "numeric/zero_finders.h"

namespace kolm::detailed_tray {

// A residual that is not a number at both ends of the bracket (formed from a correlation input
// without value) has no root: BRENTTOD then returns the residual's own NaN (numeric::
// brentz_or_no_value), which keeps what marks a word a tray lacks (tod_tray_work.h).
template <class R, class Residual, class Lower>
  requires std::is_same_v<Lower, double> || std::is_same_v<Lower, R>
R BRENTTOD(Residual&& residual, const Lower& x1, const R& x2, double tol, double target) {
  return numeric::brentz_or_no_value(std::forward<Residual>(residual), x1, x2, tol, target);
}

// The diagram calculator's finder: BRENTZ itself.
template <class R, class Residual, class Lower>
  requires std::is_same_v<Lower, double> || std::is_same_v<Lower, R>
R BRENTDGM(Residual&& residual, const Lower& x1, const R& x2, double tol, double target) {
  return numeric::BRENTZ(std::forward<Residual>(residual), x1, x2, tol, target);
}

}  // namespace kolm::detailed_tray
