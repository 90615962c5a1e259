// Number fields of history and record lines.
//
// Engine messages show numbers in fixed-width fields: a fixed-point number right-aligned in w
// characters with d decimals (Fw.d), an integer right-aligned in w characters (Iw). An integer
// wider than its field is written in full after a blank (a stage, a count or a code is never shown
// as asterisks: a line template leaves room for its widest, or names what it cannot hold,
// platform/history.h); a fixed-point number that does not fit shows as w asterisks. The decimal
// point is always shown (F6.0 of 7.25 is "    7."); a fraction drops its leading zero when only
// that makes it fit; NaN shows as "NaN", an infinity as "Infinity" or "Inf" (with "-" when
// negative), each right-aligned, or as asterisks when even that does not fit.
#pragma once

#include <cstdint>
#include <string>

namespace kolm::channel {

std::string fixed_field(double value, int width, int decimals);  // Fw.d
std::string int_field(std::int64_t value, int width);              // Iw, or " <in full>"

}  // namespace kolm::channel
