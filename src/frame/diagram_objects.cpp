#include "frame/diagram_objects.h"

#include <algorithm>
#include <utility>

#include "channel/entry_intake.h"
#include "detailed_tray/host_words.h"
#include "detailed_tray/packing_chart.h"
#include "numeric/real.h"

namespace kolm::frame {

RealBlock missing_reals(std::size_t n) {
  RealBlock block(new double[n]);
  std::fill_n(block.get(), n, numeric::RMISS);
  return block;
}

IntegerBlock missing_integers(std::size_t n) {
  IntegerBlock block(new std::int64_t[n]);
  std::fill_n(block.get(), n, numeric::IMISS);
  return block;
}

}  // namespace kolm::frame

using kolm::frame::IntegerBlock;
using kolm::frame::missing_integers;
using kolm::frame::missing_reals;
using kolm::frame::RealBlock;
namespace kd = kolm::detailed_tray;

// ---- operating diagram

bool CTODTrayObj::UpdateTray(const int* integers, const double* reals) {
  if (integers == nullptr || reals == nullptr) return false;
  FreeResults();
  // The first three positions select the calculation the host cannot choose here.
  std::fill_n(integers_, 3, std::int64_t{1});
  for (int i = 3; i < kIntegers; ++i) integers_[i] = integers[i];
  kd::take_host_reals(reals, kReals, reals_);
  Calculate();
  return IsReady();
}

void CTODTrayObj::Calculate() {
  // The blocks are made in the calculator's order and taken over only once all exist: an
  // allocation failure leaves the tray without results and releases what was made.
  static constexpr Curve kCalculatorOrder[kCurves] = {kFloodL,    kFloodV,    kLowerL,   kLowerV,   kSystemL,  kSystemV,
                                                      kCapacityL, kCapacityV, kEntrainL, kEntrainV, kBackupL,  kBackupV,
                                                      kDropL,     kDropV,     kEnvelopeL, kEnvelopeV};
  RealBlock curves[kCurves];
  for (const Curve k : kCalculatorOrder) curves[k] = missing_reals(kPoints);
  IntegerBlock codes = missing_integers(kPoints);
  RealBlock lines[kLines];
  for (RealBlock& line : lines) line = missing_reals(2);
  RealBlock operatingPoint = missing_reals(2);
  RealBlock results = missing_reals(kResults);
  IntegerBlock flags = missing_integers(kFlags);

  flagCount_ = kFlags;
  pointCount_ = kPoints;
  std::move(std::begin(curves), std::end(curves), std::begin(curves_));
  codes_ = std::move(codes);
  std::move(std::begin(lines), std::end(lines), std::begin(lines_));
  operatingPoint_ = std::move(operatingPoint);
  results_ = std::move(results);
  flags_ = std::move(flags);

  control_ = {};
  kolm::frame::toddiagram_c(
      integers_, reals_, results_.get(), curves_[kFloodL].get(), curves_[kFloodV].get(), curves_[kLowerL].get(),
      curves_[kLowerV].get(), curves_[kSystemL].get(), curves_[kSystemV].get(), curves_[kCapacityL].get(),
      curves_[kCapacityV].get(), curves_[kEntrainL].get(), curves_[kEntrainV].get(), curves_[kBackupL].get(),
      curves_[kBackupV].get(), curves_[kDropL].get(), curves_[kDropV].get(), curves_[kEnvelopeL].get(),
      curves_[kEnvelopeV].get(), lines_[kMinLiquidX].get(), lines_[kMinLiquidY].get(), lines_[kMaxLiquidX].get(),
      lines_[kMaxLiquidY].get(), lines_[kOperatingX].get(), lines_[kOperatingY].get(), codes_.get(), flags_.get(),
      operatingPoint_.get(), &pointCount_, &control_);
  // The calculator reports no failure: whatever it returned, the diagram is there.
  ready_ = true;
}

bool CTODTrayObj::GetTrayInfo(KOLM_TOD_INFO_PARAMS) const {
  if (!IsReady()) return false;
  double** const curveOuts[kCurves] = {floodLimitVapour,       floodLimitLiquid,       lowerLimitLiquid,
                                       lowerLimitVapour,       systemLimitLiquid,      systemLimitVapour,
                                       capacityFitLiquid,      capacityFitVapour,      entrainmentLimitLiquid,
                                       entrainmentLimitVapour, downcomerBackupLimitLiquid, downcomerBackupLimitVapour,
                                       pressureDropLimitLiquid, pressureDropLimitVapour, upperEnvelopeLiquid,
                                       upperEnvelopeVapour};
  for (int k = 0; k < kCurves; ++k) *curveOuts[k] = curves_[k].get();
  double** const lineOuts[kLines] = {minimumLiquidLineX, maximumLiquidLineX, minimumLiquidLineY,
                                     maximumLiquidLineY, operatingLineX,     operatingLineY};
  for (int k = 0; k < kLines; ++k) *lineOuts[k] = lines_[k].get();
  *governingLimitCodes = codes_.get();
  *operatingPoint = operatingPoint_.get();
  *pointCount = pointCount_;
  *resultRecord = results_.get();
  *designCheckFlags = flags_.get();
  return true;
}

void CTODTrayObj::FreeResults() {
  ready_ = false;
  for (RealBlock& curve : curves_) curve.reset();
  for (RealBlock& line : lines_) line.reset();
  operatingPoint_.reset();
  codes_.reset();
  pointCount_ = 0;
  results_.reset();
  flags_.reset();
}

// ---- packed-segment chart

CPRTrayObj::CPRTrayObj() { std::fill_n(results_, kResults, kolm::numeric::RMISS); }

bool CPRTrayObj::UpdateTray(const int* integers, const double* reals, double a, double b, int m, double c, double d,
                            int n) {
  if (integers == nullptr || reals == nullptr) return false;
  FreeResults();
  // Every input taken in by its class (channel/entry_classes.h; the words of the two records by
  // their own rows, detailed_tray/packing_chart.h): a value its class refuses is the input missing,
  // and one line for the refusal unit names the input once the chart is drawn.
  kolm::channel::Intake<"KOLM_UpdateTrayForPRMasterObj"> in;
  static_assert(kd::kChartIntInClasses.size() == kIntegers && kd::kChartRealInClasses.size() == kReals);
  kd::take_host_words<"integers", kd::kChartIntInClasses>(integers, integers_, in);
  kd::take_host_words<"reals", kd::kChartRealInClasses>(reals, reals_, in);
  a_ = in.real<"A">(a);
  b_ = in.real<"B">(b);
  m_ = static_cast<std::int32_t>(in.integer<"M">(m));
  c_ = in.real<"C">(c);
  d_ = in.real<"D">(d);
  n_ = static_cast<std::int32_t>(in.integer<"N">(n));
  tableSize_ = kLimitPoints;
  Calculate();
  return IsReady();
}

void CPRTrayObj::Calculate() {
  // A chart takes at most 100 pressure-drop levels (none: the operating point alone) and at most
  // as many liquid loads as the object holds (compared as unsigned, a negative count is beyond its
  // limit too). A refused chart is not run and leaves its failure in the status record, the
  // results missing: nothing of an earlier chart reads as this one's.
  const bool levels_ok = static_cast<std::uint32_t>(m_) <= kMaxDpCount;
  if (!levels_ok || static_cast<std::uint32_t>(n_) > kMaxLiquidCount) {
    std::fill_n(status_, kStatus, std::int64_t{0});
    status_[kd::kStatus] = levels_ok ? kd::kChartBadLiquidRange : kd::kChartBadDropRange;
    status_[kd::kStatusSection] = integers_[kd::kInSection];
    std::fill_n(results_, kResults, kolm::numeric::RMISS);
    return;
  }
  const std::size_t m = static_cast<std::size_t>(std::max(m_, 1));
  const std::size_t n = static_cast<std::size_t>(std::max(n_, 1));
  RealBlock dpGrid = missing_reals(m);
  RealBlock liquidGrid = missing_reals(n);
  RealBlock matrix = missing_reals(m * n);
  RealBlock limitL = missing_reals(kLimitPoints);
  RealBlock limitV = missing_reals(kLimitPoints);
  IntegerBlock flags = missing_integers(kFlags);

  dpGrid_ = std::move(dpGrid);
  liquidGrid_ = std::move(liquidGrid);
  matrix_ = std::move(matrix);
  limitL_ = std::move(limitL);
  limitV_ = std::move(limitV);
  flags_ = std::move(flags);
  flagCount_ = kFlags;

  control_ = {};
  // The chart runs with the counts as given, not as allocated.
  kolm::frame::prchart_c(integers_, reals_, status_, results_, a_, b_, m_, dpGrid_.get(), c_, d_, n_, liquidGrid_.get(),
                         matrix_.get(), tableSize_, limitL_.get(), limitV_.get(), &control_, flags_.get());
  ready_ = status_[kd::kStatus] >= 0;
}

bool CPRTrayObj::GetTrayInfo(KOLM_PR_INFO_PARAMS) {
  *statusRecord = status_;
  *resultRecord = results_;
  if (!(ready_ && m_ > 0 && n_ > 0)) return false;
  *M = m_;
  *pressureDropGrid = dpGrid_.get();
  *N = n_;
  *liquidLoadGrid = liquidGrid_.get();
  *chartMatrix = matrix_.get();
  *limitLineCount = tableSize_;
  *limitLineLiquid = limitL_.get();
  *limitLineVapour = limitV_.get();
  *designFlags = flags_.get();
  return true;
}

void CPRTrayObj::FreeResults() {
  ready_ = false;
  dpGrid_.reset();
  liquidGrid_.reset();
  matrix_.reset();
  limitL_.reset();
  limitV_.reset();
  flags_.reset();
  m_ = 0;
  n_ = 0;
  flagCount_ = 0;
}

// ---- masters

bool CTODMasterObj::UpdateTray(int index, const int* integers, const double* reals) {
  CTODTrayObj* tray = trays_.at(index);
  return tray != nullptr && tray->UpdateTray(integers, reals);
}

bool CTODMasterObj::GetTrayInfo(int index, KOLM_TOD_INFO_PARAMS) const {
  const CTODTrayObj* tray = trays_.at(index);
  return tray != nullptr && tray->GetTrayInfo(KOLM_TOD_INFO_ARGS);
}

bool CPRMasterObj::IsTrayReady(int index) const {
  const CPRTrayObj* tray = trays_.at(index);
  return tray != nullptr && tray->GetReadyFlag();
}

bool CPRMasterObj::UpdateTray(int index, const int* integers, const double* reals, double a, double b, int m, double c,
                              double d, int n) {
  CPRTrayObj* tray = trays_.at(index);
  return tray != nullptr && tray->UpdateTray(integers, reals, a, b, m, c, d, n);
}

bool CPRMasterObj::GetTrayInfo(int index, KOLM_PR_INFO_PARAMS) {
  CPRTrayObj* tray = trays_.at(index);
  return tray != nullptr && tray->GetTrayInfo(KOLM_PR_INFO_ARGS);
}
