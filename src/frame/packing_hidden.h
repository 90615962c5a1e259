// The hidden-constant marker of the packing specification and the rules that turn it into the
// missing marker on the way to the catalogue and back.
#pragma once

#include "numeric/real.h"

namespace kolm::frame::packing {

// A constant that the catalogue supplied and the host did not give.
inline constexpr double kHidden = -1e35;

// A value below the missing marker becomes hidden.
inline void hide(double& x) {
  if (x < numeric::RMISS) x = kHidden;
}
// On the way out a hidden value travels as missing.
inline double unhide(double x) { return x == kHidden ? numeric::RMISS : x; }
// On the way back a member that was exactly missing and is now filled becomes hidden; otherwise
// it takes the record's value.
inline void take_hidden(double& member, double fromRecord) {
  member = (member == numeric::RMISS && fromRecord < numeric::RMISS) ? kHidden : fromRecord;
}

// Range of a constant of the Stichlmair and Wallis sets, [-1e8, 1e8]; a NaN lies outside.
inline bool constant_in_range(double x) { return x >= -1e8 && x <= 1e8; }

}  // namespace kolm::frame::packing
