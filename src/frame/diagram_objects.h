// Master objects of tray operating diagrams and packed-segment performance charts.
//
// A host keeps one diagram calculation per tray (CTODTrayObj) or one chart calculation per packed
// segment (CPRTrayObj) alive in a master (CTODMasterObj, CPRMasterObj) and addresses it by its
// zero-based index. A tray object keeps a copy of its inputs and owns the result blocks it hands
// out; a pointer handed out stays valid until the same tray's next update or the master's
// destruction. Every block starts as missing (1e35 in reals, 99999999 in integers), so a block the
// calculator leaves alone (a diagram not computed) never hands out undefined values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "frame/diagram_bridges.h"

// The out-pointers of a diagram tray's hand-out, in their order: the eight curves as liquid and
// vapour loads (flood limit, lower limit, system limit, capacity fit, entrainment limit,
// downcomer-backup limit, pressure-drop limit, upper envelope), the minimum-liquid, maximum-liquid
// and operating lines as abscissae and ordinates, the governing-limit codes, the operating point,
// the point count (a value), the result record and the design-check flags.
#define KOLM_TOD_INFO_PARAMS                                                                                  \
  double **floodLimitLiquid, double **floodLimitVapour, double **lowerLimitLiquid, double **lowerLimitVapour,  \
      double **systemLimitLiquid, double **systemLimitVapour, double **capacityFitLiquid,                     \
      double **capacityFitVapour, double **entrainmentLimitLiquid, double **entrainmentLimitVapour,           \
      double **downcomerBackupLimitLiquid, double **downcomerBackupLimitVapour,                               \
      double **pressureDropLimitLiquid, double **pressureDropLimitVapour, double **upperEnvelopeLiquid,       \
      double **upperEnvelopeVapour, double **minimumLiquidLineX, double **minimumLiquidLineY,                 \
      double **maximumLiquidLineX, double **maximumLiquidLineY, double **operatingLineX,                      \
      double **operatingLineY, std::int64_t **governingLimitCodes, double **operatingPoint,                   \
      std::int64_t *pointCount, double **resultRecord, std::int64_t **designCheckFlags
#define KOLM_TOD_INFO_ARGS                                                                                    \
  floodLimitLiquid, floodLimitVapour, lowerLimitLiquid, lowerLimitVapour, systemLimitLiquid, systemLimitVapour, \
      capacityFitLiquid, capacityFitVapour, entrainmentLimitLiquid, entrainmentLimitVapour,                   \
      downcomerBackupLimitLiquid, downcomerBackupLimitVapour, pressureDropLimitLiquid, pressureDropLimitVapour, \
      upperEnvelopeLiquid, upperEnvelopeVapour, minimumLiquidLineX, minimumLiquidLineY, maximumLiquidLineX,   \
      maximumLiquidLineY, operatingLineX, operatingLineY, governingLimitCodes, operatingPoint, pointCount,    \
      resultRecord, designCheckFlags

// The out-pointers of a chart's hand-out: status record, result record, the pressure-drop count
// and grid, the liquid-load count and grid, the chart matrix, the limit-line count and its liquid
// and vapour loads, the design-guideline flags.
#define KOLM_PR_INFO_PARAMS                                                                                 \
  std::int64_t **statusRecord, double **resultRecord, std::int64_t *M, double **pressureDropGrid,           \
      std::int64_t *N, double **liquidLoadGrid, double **chartMatrix, std::int64_t *limitLineCount,        \
      double **limitLineLiquid, double **limitLineVapour, std::int64_t **designFlags
#define KOLM_PR_INFO_ARGS                                                                                   \
  statusRecord, resultRecord, M, pressureDropGrid, N, liquidLoadGrid, chartMatrix, limitLineCount,          \
      limitLineLiquid, limitLineVapour, designFlags

namespace kolm::frame {

using RealBlock = std::unique_ptr<double[]>;
using IntegerBlock = std::unique_ptr<std::int64_t[]>;

// A block of n reals holding the missing marker 1e35; of n integers holding 99999999.
RealBlock missing_reals(std::size_t n);
IntegerBlock missing_integers(std::size_t n);

// The trays of a master: owning pointers in creation order; a tray's index is its position.
template <class Tray>
class TrayList {
 public:
  TrayList() = default;
  TrayList(const TrayList&) = delete;
  TrayList& operator=(const TrayList&) = delete;
  ~TrayList() { clear(); }

  // A new tray, not ready; its index.
  int add() {
    trays_.push_back(std::make_unique<Tray>());
    return static_cast<int>(trays_.size()) - 1;
  }
  // The tray at the index, null for an index outside the list.
  Tray* at(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < trays_.size() ? trays_[static_cast<std::size_t>(index)].get()
                                                                          : nullptr;
  }
  std::size_t size() const { return trays_.size(); }
  // False for an empty list; else whether every tray is ready, examined in index order.
  bool all_ready() const {
    if (trays_.empty()) return false;
    for (const auto& tray : trays_)
      if (tray == nullptr || !tray->IsReady()) return false;
    return true;
  }
  // Destroys the trays in index order and empties the list.
  void clear() {
    for (auto& tray : trays_) tray.reset();
    trays_.clear();
    trays_.shrink_to_fit();
  }

 private:
  std::vector<std::unique_ptr<Tray>> trays_;
};

}  // namespace kolm::frame

// One tray operating diagram.
class CTODTrayObj {
 public:
  static constexpr int kIntegers = 35;
  static constexpr int kReals = 100;
  static constexpr int kPoints = 1001;   // elements of a curve and of the codes
  static constexpr int kResults = 125;   // the 1000-byte result record
  static constexpr int kFlags = 100;

  CTODTrayObj() = default;
  CTODTrayObj(const CTODTrayObj&) = delete;
  CTODTrayObj& operator=(const CTODTrayObj&) = delete;
  virtual ~CTODTrayObj() = default;

  // Takes the host's inputs (35 integers, of which the first three are not read, and 100 reals,
  // taken in as detailed_tray/host_words.h says) and recomputes; whether the tray is ready. Null
  // inputs: false, the tray as it was.
  bool UpdateTray(const int* integers, const double* reals);
  // Allocates the result blocks and runs the calculator; the tray is ready after every run.
  void Calculate();
  // Hands out the blocks and the point count when ready; otherwise writes nothing and answers false.
  bool GetTrayInfo(KOLM_TOD_INFO_PARAMS) const;
  // Releases every result block; the inputs stay.
  void FreeResults();
  bool IsReady() const { return ready_ && pointCount_ > 0; }

 private:
  // The curve arrays in the order they are kept.
  enum Curve : int {
    kFloodV, kFloodL, kLowerL, kLowerV, kSystemL, kSystemV, kCapacityL, kCapacityV,
    kEntrainL, kEntrainV, kBackupL, kBackupV, kDropL, kDropV, kEnvelopeL, kEnvelopeV, kCurves
  };
  // The two-point lines in the order they are kept.
  enum Line : int { kMinLiquidX, kMaxLiquidX, kMinLiquidY, kMaxLiquidY, kOperatingX, kOperatingY, kLines };

  bool ready_ = false;
  std::int64_t integers_[kIntegers] = {};
  kolm::frame::ControlBlock control_ = {};
  double reals_[kReals] = {};
  kolm::frame::RealBlock curves_[kCurves];
  kolm::frame::RealBlock lines_[kLines];
  kolm::frame::RealBlock operatingPoint_;
  kolm::frame::IntegerBlock codes_;
  std::int64_t pointCount_ = 0;
  kolm::frame::RealBlock results_;
  std::int64_t flagCount_ = 0;
  kolm::frame::IntegerBlock flags_;
};

// One packed-segment performance chart.
class CPRTrayObj {
 public:
  static constexpr int kIntegers = 20;
  static constexpr int kReals = 40;
  static constexpr int kStatus = 20;
  static constexpr int kResults = 40;
  static constexpr int kFlags = 20;
  static constexpr int kLimitPoints = 21;
  static constexpr std::uint32_t kMaxDpCount = 100;
  static constexpr std::uint32_t kMaxLiquidCount = 10000;

  CPRTrayObj();
  CPRTrayObj(const CPRTrayObj&) = delete;
  CPRTrayObj& operator=(const CPRTrayObj&) = delete;
  virtual ~CPRTrayObj() = default;

  // Takes the host's inputs (20 integers, 40 reals), the pressure-drop range a, b with its count m
  // and the liquid-load range c, d with its count n (every real taken in as
  // detailed_tray/host_words.h says, every input by its class: a value its class refuses is the
  // input missing, with one line for the refusal unit naming the input, as
  // KOLM_UpdateTrayForPRMasterObj names it), and recomputes; whether the tray is ready. Null
  // inputs: false, the tray as it was.
  bool UpdateTray(const int* integers, const double* reals, double a, double b, int m, double c, double d, int n);
  // Runs the chart unless M is 0 or beyond 100 or N beyond 10000 (status -2 or -3 then, the
  // results missing); ready when the chart's status is 0 or more.
  void Calculate();
  // Hands out the status and result records always; the counts and arrays only when the tray is
  // ready with both counts above 0 (then true).
  bool GetTrayInfo(KOLM_PR_INFO_PARAMS);
  // Releases the six blocks and zeroes the counts; inputs, scalars and both records stay.
  void FreeResults();
  bool IsReady() const { return ready_ && m_ > 0 && liquidGrid_ != nullptr; }
  bool GetReadyFlag() const { return ready_; }

 private:
  bool ready_ = false;
  std::int64_t integers_[kIntegers] = {};
  kolm::frame::ControlBlock control_ = {};
  double reals_[kReals] = {};
  double a_ = 0.0;
  double b_ = 0.0;
  std::int32_t m_ = 0;
  kolm::frame::RealBlock dpGrid_;
  double c_ = 0.0;
  double d_ = 0.0;
  std::int32_t n_ = 0;
  kolm::frame::RealBlock liquidGrid_;
  std::int32_t tableSize_ = kLimitPoints;
  std::int64_t flagCount_ = 0;
  kolm::frame::IntegerBlock flags_;
  kolm::frame::RealBlock matrix_;
  kolm::frame::RealBlock limitL_;
  kolm::frame::RealBlock limitV_;
  std::int64_t status_[kStatus] = {};
  double results_[kResults];
};

// The diagram trays of a host.
class CTODMasterObj {
 public:
  CTODMasterObj() = default;
  virtual ~CTODMasterObj() = default;

  int CreateTray() { return trays_.add(); }
  bool IsAllTraysReady() const { return trays_.all_ready(); }
  // False for an index outside the list.
  bool UpdateTray(int index, const int* integers, const double* reals);
  bool GetTrayInfo(int index, KOLM_TOD_INFO_PARAMS) const;
  std::size_t GetTrayCount() const { return trays_.size(); }
  void DeleteAllTrays() { trays_.clear(); }

 private:
  kolm::frame::TrayList<CTODTrayObj> trays_;
};

// The chart segments of a host.
class CPRMasterObj {
 public:
  CPRMasterObj() = default;
  virtual ~CPRMasterObj() = default;

  int CreateTray() { return trays_.add(); }
  bool IsAllTraysReady() const { return trays_.all_ready(); }
  // The tray's ready flag (whatever its counts); false for an index outside the list.
  bool IsTrayReady(int index) const;
  bool UpdateTray(int index, const int* integers, const double* reals, double a, double b, int m, double c, double d,
                  int n);
  bool GetTrayInfo(int index, KOLM_PR_INFO_PARAMS);
  std::size_t GetTrayCount() const { return trays_.size(); }
  void DeleteAllTrays() { trays_.clear(); }

 private:
  kolm::frame::TrayList<CPRTrayObj> trays_;
};
