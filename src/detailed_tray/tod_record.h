// The TOD tray record of the detailed tray model: one tray at one operating point.
//
// Four parts travel together: the integer part (35 words), the real part (100 words), the output
// part (125 words) and the 100 design-check flags. Words are counted from 0; the derivative
// twins count the same words from 1, so every word constant carries both numbers (`word`, and
// `element` = word + 1). A constant that opens a group of words (weir heights of passes 1 to 4,
// the three downcomers) names the first word; `+ k` reaches the others.
//
// The real and output parts are read and written through views. For double a view is the plain
// array. For a derivative type (Dual, Dual1) it is the caller's values with their derivative
// columns (column k holds the derivatives of word k, rows 0 .. p-1, p the type's rows in use)
// and the leading dimension, so
// a twin never copies the 100 or 125 words into Duals: it loads a word when it needs it and
// stores a result as it is formed. A word read through value() carries no derivative, and its
// column is never read.
//
// The operating-diagram records use the same word constants.
#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>

#include "numeric/real.h"
#include "numeric/twin_entry.h"

namespace kolm::detailed_tray {

// One word of a record part: its position from 0 and its element number from 1.
struct TodWord {
  std::size_t word;
  std::size_t element;
  constexpr operator std::size_t() const { return word; }  // NOLINT: a word indexes its part
};
constexpr TodWord tod_word(std::size_t w) { return TodWord{w, w + 1}; }
template <std::integral I>
constexpr TodWord operator+(TodWord w, I k) {
  return tod_word(w.word + static_cast<std::size_t>(k));
}

inline constexpr std::size_t kTodIntWords = 35;
inline constexpr std::size_t kTodRealWords = 100;
inline constexpr std::size_t kTodOutWords = 125;
inline constexpr std::size_t kTodCheckWords = 100;

// Integer part.
namespace tod_int {
inline constexpr TodWord kTag = tod_word(0);
inline constexpr TodWord kFirstStage = tod_word(1);
inline constexpr TodWord kLastStage = tod_word(2);
inline constexpr TodWord kFloodMethod = tod_word(3);
inline constexpr TodWord kLayoutOption = tod_word(4);
inline constexpr TodWord kPasses = tod_word(5);
inline constexpr TodWord kLiquidLoadUnits = tod_word(6);
inline constexpr TodWord kVapourLoadUnits = tod_word(7);
inline constexpr TodWord kTrayType = tod_word(8);
inline constexpr TodWord kValveCode = tod_word(9);
inline constexpr TodWord kValveThicknessCode = tod_word(10);
inline constexpr TodWord kDeckThicknessCode = tod_word(11);
inline constexpr TodWord kValveMaterial = tod_word(12);
inline constexpr TodWord kCapSize = tod_word(13);
inline constexpr TodWord kSkirtHeight = tod_word(14);
inline constexpr TodWord kCapCount = tod_word(15);
inline constexpr TodWord kValveCount = tod_word(16);
inline constexpr TodWord kRatingMark = tod_word(17);
inline constexpr TodWord kInletAreaActive = tod_word(18);
inline constexpr TodWord kPicketFence = tod_word(19);
inline constexpr TodWord kDiagramSwitch = tod_word(20);
inline constexpr TodWord kModifiedSideWeir = tod_word(21);
inline constexpr TodWord kSideWeirShape = tod_word(22);
inline constexpr TodWord kStaticHead = tod_word(23);
inline constexpr TodWord kDcVelocityCorrelation = tod_word(24);
inline constexpr TodWord kHoleCount = tod_word(25);
inline constexpr TodWord kOffCentrePlacement = tod_word(26);
inline constexpr TodWord kLayoutMode = tod_word(27);
inline constexpr TodWord kDowncomerCount = tod_word(28);
inline constexpr TodWord kDeckSubCode = tod_word(29);
inline constexpr TodWord kDeckRated = tod_word(30);
inline constexpr TodWord kUnread31 = tod_word(31);
inline constexpr TodWord kBallastMethod = tod_word(32);
inline constexpr TodWord kCountSwitch = tod_word(33);
inline constexpr TodWord kUnread34 = tod_word(34);
}  // namespace tod_int

// Tray types of the integer part.
inline constexpr std::int64_t kTodCaps = 1;
inline constexpr std::int64_t kTodSieve = 2;
inline constexpr std::int64_t kTodBallast = 3;
inline constexpr std::int64_t kTodFlexitray = 4;
inline constexpr std::int64_t kTodFloatValve = 5;
inline constexpr std::int64_t kTodOtherDeck = 10;

// Real part.
namespace tod_real {
inline constexpr TodWord kTraySpacing = tod_word(0);
inline constexpr TodWord kDiameter = tod_word(1);
inline constexpr TodWord kSystemFactor = tod_word(2);
inline constexpr TodWord kLoadFactor = tod_word(3);
inline constexpr TodWord kWeirHeight = tod_word(4);      // passes 1 to 4
inline constexpr TodWord kClearance = tod_word(8);       // side, centre, off-centre
inline constexpr TodWord kTopWidth = tod_word(11);       // side, centre, off-centre
inline constexpr TodWord kBottomWidth = tod_word(14);    // side, centre, off-centre
inline constexpr TodWord kUnread17 = tod_word(17);       // 17 to 19
inline constexpr TodWord kHoleDiameter = tod_word(20);
inline constexpr TodWord kHoleAreaPercent = tod_word(21);
inline constexpr TodWord kDeckThickness = tod_word(22);
inline constexpr TodWord kWetMultiplier = tod_word(23);
inline constexpr TodWord kMaxWeirLoad = tod_word(24);
inline constexpr TodWord kMinWeirLoad = tod_word(25);
inline constexpr TodWord kAllowedDrop = tod_word(26);
inline constexpr TodWord kLiquidDensity = tod_word(27);
inline constexpr TodWord kVapourDensity = tod_word(28);
inline constexpr TodWord kLiquidViscosity = tod_word(29);
inline constexpr TodWord kCarried30 = tod_word(30);
inline constexpr TodWord kSurfaceTension = tod_word(31);
inline constexpr TodWord kSystemLimitLoadPercent = tod_word(32);
inline constexpr TodWord kLiquidMass = tod_word(33);
inline constexpr TodWord kVapourMass = tod_word(34);
inline constexpr TodWord kAllowedFlood = tod_word(35);
inline constexpr TodWord kAllowedBackup = tod_word(36);
inline constexpr TodWord kValveDensity = tod_word(37);
inline constexpr TodWord kValveLegHeight = tod_word(38);
inline constexpr TodWord kCapDiameter = tod_word(39);
inline constexpr TodWord kCapDensity = tod_word(40);
inline constexpr TodWord kOffCentrePosition = tod_word(41);
inline constexpr TodWord kValveThickness = tod_word(42);
inline constexpr TodWord kFrothDensity = tod_word(43);
inline constexpr TodWord kSideWeirSweep = tod_word(44);
inline constexpr TodWord kSideWeirWidth1 = tod_word(45);
inline constexpr TodWord kSideWeirWidth2 = tod_word(46);
inline constexpr TodWord kSideWeirLength = tod_word(47);
inline constexpr TodWord kSideWeirChord = tod_word(48);
inline constexpr TodWord kPicketFence = tod_word(49);    // side, centre, off-centre inner, outer
inline constexpr TodWord kAllowedDcVelocityPercent = tod_word(53);
inline constexpr TodWord kMultiDcWidth = tod_word(54);
inline constexpr TodWord kMultiDcEndClearance = tod_word(55);
inline constexpr TodWord kMultiDcPitch = tod_word(56);
inline constexpr TodWord kMultiDcAreaFactor = tod_word(57);
inline constexpr TodWord kMultiDcClearanceDrop = tod_word(58);
inline constexpr TodWord kDeckActiveFraction = tod_word(59);
inline constexpr TodWord kDeckWeirLength = tod_word(60);
inline constexpr TodWord kUnread61 = tod_word(61);
inline constexpr TodWord kDeckDowncomerFraction = tod_word(62);
inline constexpr TodWord kDeckUnderDowncomerFraction = tod_word(63);
inline constexpr TodWord kDeckClearLiquid = tod_word(64);
inline constexpr TodWord kDryMultiplier = tod_word(65);
inline constexpr TodWord kDeckWetCoefficient = tod_word(66);
inline constexpr TodWord kDeckWetExponent = tod_word(67);
inline constexpr TodWord kUnread68 = tod_word(68);       // 68 to 99
}  // namespace tod_real

// Output part. Groups by downcomer run side, centre, off-centre.
namespace tod_out {
inline constexpr TodWord kLiquidMass = tod_word(0);
inline constexpr TodWord kLiquidVolume = tod_word(1);
inline constexpr TodWord kLiquidMassFlux = tod_word(2);
inline constexpr TodWord kLiquidVolumeFlux = tod_word(3);
inline constexpr TodWord kVapourMass = tod_word(4);
inline constexpr TodWord kVapourVolume = tod_word(5);
inline constexpr TodWord kFFactorNet = tod_word(6);
inline constexpr TodWord kFFactorActive = tod_word(7);
inline constexpr TodWord kCapacityActive = tod_word(8);
inline constexpr TodWord kCapacityNet = tod_word(9);
inline constexpr TodWord kFlowParameter = tod_word(10);
inline constexpr TodWord kLiquidDensity = tod_word(11);
inline constexpr TodWord kVapourDensity = tod_word(12);
inline constexpr TodWord kLiquidViscosity = tod_word(13);
inline constexpr TodWord kCarried30 = tod_word(14);
inline constexpr TodWord kSurfaceTension = tod_word(15);
inline constexpr TodWord kDiameter = tod_word(16);
inline constexpr TodWord kTraySpacing = tod_word(17);
inline constexpr TodWord kPasses = tod_word(18);
inline constexpr TodWord kWeirHeight = tod_word(19);         // passes 1 to 4
inline constexpr TodWord kClearance = tod_word(23);          // side, centre, off-centre
inline constexpr TodWord kSystemFactor = tod_word(26);
inline constexpr TodWord kLoadFactor = tod_word(27);
inline constexpr TodWord kAllowedBackup = tod_word(28);
inline constexpr TodWord kAllowedFlood = tod_word(29);
inline constexpr TodWord kSystemLimitLoadPercent = tod_word(30);
inline constexpr TodWord kHoleAreaPercent = tod_word(31);
inline constexpr TodWord kHoleDiameter = tod_word(32);
inline constexpr TodWord kValveDensity = tod_word(33);
inline constexpr TodWord kValveLegHeight = tod_word(34);
inline constexpr TodWord kValveThickness = tod_word(35);
inline constexpr TodWord kDeckThickness = tod_word(36);
inline constexpr TodWord kCapDiameter = tod_word(37);
inline constexpr TodWord kCapDensity = tod_word(38);
inline constexpr TodWord kCapPitch = tod_word(39);
inline constexpr TodWord kCapCount = tod_word(40);
inline constexpr TodWord kColumnArea = tod_word(41);
inline constexpr TodWord kDowncomerArea = tod_word(42);      // side top, bottom, centre top, bottom, off-centre top, bottom
inline constexpr TodWord kDowncomerWidth = tod_word(48);     // same order
inline constexpr TodWord kSideChord = tod_word(54);
inline constexpr TodWord kWeirLength = tod_word(55);         // side, centre, off-centre, multiple downcomers
inline constexpr TodWord kFlowPath = tod_word(59);           // one pass; passes of 2, 3 or 4 pass trays
inline constexpr TodWord kFloodPercent = tod_word(64);
inline constexpr TodWord kDryDrop = tod_word(65);
inline constexpr TodWord kTotalDrop = tod_word(66);
inline constexpr TodWord kBackup = tod_word(67);
inline constexpr TodWord kBackupPercent = tod_word(68);
inline constexpr TodWord kDowncomerInlet = tod_word(69);     // side, centre, off-centre
inline constexpr TodWord kSystemLimitPercent = tod_word(72);
inline constexpr TodWord kWeirCrest = tod_word(73);
inline constexpr TodWord kDowncomerVolume = tod_word(74);    // volume, residence time; side, centre, off-centre
inline constexpr TodWord kDowncomerVelocity = tod_word(80);  // top, bottom; side, centre, off-centre
inline constexpr TodWord kHoleCount = tod_word(86);
inline constexpr TodWord kColumnAreaAgain = tod_word(87);
inline constexpr TodWord kActiveArea = tod_word(88);
inline constexpr TodWord kNetArea = tod_word(89);
inline constexpr TodWord kBlockedFraction = tod_word(90);    // centre, off-centre inner, outer, side
inline constexpr TodWord kFrothDensity = tod_word(94);
inline constexpr TodWord kWeirLoad = tod_word(95);           // passes 1 to 4
inline constexpr TodWord kDryDropPa = tod_word(99);
inline constexpr TodWord kTotalDropPa = tod_word(100);
inline constexpr TodWord kAeration = tod_word(101);
inline constexpr TodWord kSweptWeirLength = tod_word(102);
inline constexpr TodWord kPicketWeirLength = tod_word(103);
inline constexpr TodWord kSweptAreaShare = tod_word(104);
inline constexpr TodWord kTotalWeirLength = tod_word(105);
inline constexpr TodWord kFlowPathLength = tod_word(106);
inline constexpr TodWord kDcVelocityPercent = tod_word(107); // side, centre, off-centre
inline constexpr TodWord kDowncomerAreaUsed = tod_word(110);
inline constexpr TodWord kClearanceAreaUsed = tod_word(111);
inline constexpr TodWord kCapacityRatio = tod_word(112);
inline constexpr TodWord kUnset113 = tod_word(113);
inline constexpr TodWord kResidenceTime = tod_word(114);     // side, centre, off-centre
inline constexpr TodWord kUnwritten117 = tod_word(117);      // 117 to 124
}  // namespace tod_out

// Design-check flags: 99999999 unset, 1 (flag 0 also 2) when the guideline is violated.
namespace tod_check {
inline constexpr TodWord kSmallDiameter = tod_word(0);
inline constexpr TodWord kFloodAboveAllowed = tod_word(1);
inline constexpr TodWord kBackupAboveAllowed = tod_word(2);
inline constexpr TodWord kFloodAbove80 = tod_word(3);
inline constexpr TodWord kBackupAbove80 = tod_word(4);
inline constexpr TodWord kShortWeir = tod_word(5);
inline constexpr TodWord kClearanceAboveWeir = tod_word(6);  // passes 1, 2, 3
inline constexpr TodWord kWeirHeightsDiffer = tod_word(9);
inline constexpr TodWord kDenseVapour = tod_word(10);
inline constexpr TodWord kHighDryDrop = tod_word(11);
inline constexpr TodWord kSmallSpacing = tod_word(12);
inline constexpr TodWord kNarrowBottom = tod_word(13);       // side, centre, off-centre
inline constexpr TodWord kSlopedSmallSpacing = tod_word(16);
inline constexpr TodWord kBelowMinWeirLoad = tod_word(17);
inline constexpr TodWord kAboveMaxWeirLoad = tod_word(18);
inline constexpr TodWord kDropAboveAllowed = tod_word(19);
inline constexpr TodWord kHighMaxWeirLoad = tod_word(20);
inline constexpr TodWord kAboveEnvelope = tod_word(21);
inline constexpr TodWord kRangeVapourVelocity = tod_word(22);
inline constexpr TodWord kRangeWeirLoad = tod_word(23);
inline constexpr TodWord kRangeVapourDensity = tod_word(24);
inline constexpr TodWord kRangeLiquidDensity = tod_word(25);
inline constexpr TodWord kRangeSurfaceTension = tod_word(26);
inline constexpr TodWord kRangeViscosity = tod_word(27);
inline constexpr TodWord kRangeSpacing = tod_word(28);
inline constexpr TodWord kRangeHoleDiameter = tod_word(29);
inline constexpr TodWord kRangeHoleArea = tod_word(30);
inline constexpr TodWord kRangeWeirHeight = tod_word(31);
inline constexpr TodWord kRangeFlowPath = tod_word(32);
inline constexpr TodWord kHighCrest = tod_word(33);
inline constexpr TodWord kShortFlowPath = tod_word(34);
inline constexpr TodWord kUnset35 = tod_word(35);
inline constexpr TodWord kBelowLowerLimit = tod_word(36);
inline constexpr TodWord kEntrainment = tod_word(37);
inline constexpr TodWord kInletVelocity = tod_word(38);
inline constexpr TodWord kClearanceAboveLiquid = tod_word(39);
inline constexpr TodWord kDcVelocityAboveAllowed = tod_word(40);
inline constexpr TodWord kDcVelocityAbove100 = tod_word(41);
inline constexpr TodWord kFirstUnset = tod_word(42);         // 42 to 99
}  // namespace tod_check

// A real or output part seen word by word. The primary template is the double view.
template <class R>
class TodView {
 public:
  explicit TodView(double* x) : x_(x) {}

  double get(std::size_t w) const { return x_[w]; }
  // r = word w with its derivatives, read straight into r.
  void load(std::size_t w, double& r) const { r = x_[w]; }
  double value(std::size_t w) const { return x_[w]; }
  void set(std::size_t w, double r) const { x_[w] = r; }
  // A word without derivative (a code, a count, a constant, the missing marker).
  void set_value(std::size_t w, double r) const { x_[w] = r; }
  // Words 0 .. n-1 to r, their columns to zero.
  void fill(std::size_t n, double r) const {
    for (std::size_t w = 0; w < n; ++w) x_[w] = r;
  }
  // Words 0 .. n-1 to the values v[0 .. n-1], their columns to zero.
  void assign(std::size_t n, const double* v) const {
    for (std::size_t w = 0; w < n; ++w) x_[w] = v[w];
  }
  double* values() const { return x_; }

 private:
  double* x_;
};

// The twin's view: values x and derivative columns g (column w starts at g + w * ldg). Only rows
// 0 .. p-1 of a column are read or written, p the rows of the derivative type (the active
// directions of Dual, the one row of Dual1); with p = 0 no column is touched (g may then be null).
template <int C>
class TodView<numeric::BasicDual<C>> {
 public:
  using Real = numeric::BasicDual<C>;
  TodView(double* x, double* g, std::int64_t ldg) : x_(x), g_(g), ldg_(ldg) {}

  Real get(std::size_t w) const {
    Real r(x_[w], numeric::UnsetDerivatives{});
    const int p = numeric::directions_of<C>();
    if (p > 0) numeric::copy_rows(r.d, column(w), p);
    return r;
  }
  void load(std::size_t w, Real& r) const {
    r.v = x_[w];
    const int p = numeric::directions_of<C>();
    if (p > 0) numeric::copy_rows(r.d, column(w), p);
  }
  double value(std::size_t w) const { return x_[w]; }
  void set(std::size_t w, const Real& r) const {
    x_[w] = r.v;
    const int p = numeric::directions_of<C>();
    if (p > 0) numeric::copy_rows(column(w), r.d, p);
  }
  // A statement formed straight into the word and its column.
  template <int N>
  void set(std::size_t w, numeric::Expr<N, C>&& e) const {
    x_[w] = e.v;
    const int p = numeric::directions_of<C>();
    if (p > 0) numeric::store_rows(e, column(w), p);
  }
  void set_value(std::size_t w, double r) const {
    x_[w] = r;
    const int p = numeric::directions_of<C>();
    if (p > 0) numeric::store_zero_rows(column(w), p);
  }
  void fill(std::size_t n, double r) const {
    for (std::size_t w = 0; w < n; ++w) x_[w] = r;
    zero_columns(n);
  }
  void assign(std::size_t n, const double* v) const {
    for (std::size_t w = 0; w < n; ++w) x_[w] = v[w];
    zero_columns(n);
  }
  double* values() const { return x_; }

 private:
  double* column(std::size_t w) const { return g_ + static_cast<std::int64_t>(w) * ldg_; }
  // Columns 0 .. n-1 to zero: one block where they follow one another (leading dimension p).
  void zero_columns(std::size_t n) const {
    const int p = numeric::directions_of<C>();
    if (p <= 0) return;
    if (ldg_ == p) {
      std::fill_n(g_, n * static_cast<std::size_t>(p), 0.0);
      return;
    }
    for (std::size_t w = 0; w < n; ++w) numeric::store_zero_rows(column(w), p);
  }
  double* x_;
  double* g_;
  std::int64_t ldg_;
};

}  // namespace kolm::detailed_tray
