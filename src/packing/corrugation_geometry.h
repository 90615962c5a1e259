// Corrugation geometry of structured packings (crimp base, side, height and angle).
#pragma once

#include <cstdint>

#include "channel/entry_intake.h"
#include "numeric/host_values.h"
#include "numeric/real.h"

namespace kolm::packing {

// Elements of the 16-real packed-stage record that carry the corrugation geometry (0-based).
inline constexpr int kStageParBase = 5;
inline constexpr int kStageParSide = 6;
inline constexpr int kStageParCrimp = 7;
inline constexpr int kStageParAngle = 10;
inline constexpr int kStageParSize = 16;

// A set of words of the stage record: bit k for word k (0-based).
using StageWords = std::uint32_t;
constexpr StageWords stage_words(int first, int last) {
  StageWords w = 0;
  for (int k = first; k <= last; ++k) w |= StageWords{1} << k;
  return w;
}
// The corrugation words: base, side, crimp height and angle (elements 6, 7, 8 and 11).
inline constexpr StageWords kCorrugationWords =
    stage_words(kStageParBase, kStageParCrimp) | stage_words(kStageParAngle, kStageParAngle);

// A host's stage record as an entry works on it. The words `read` are taken in through the entry's
// intake (a word its row refuses, not a number or beyond 1e30, the marker, named once by the line
// " <entry>: STAGEPAR OUT OF RANGE") as numeric::take_in takes them into the copy, the others
// holding the marker there; hand_back(words) writes the given words of the copy back to the host's
// record as numeric::hand_back does. A word the call neither reads nor hands back is the host's:
// it stays as the host gave it, bit for bit (not a number, infinite, -0 or beyond 1e30 alike), and
// no line speaks of it (elements 9 and 10, which nothing uses, and those of a packing that has
// none of the constants they hold).
template <channel::EntryName Entry>
class StageRecord {
 public:
  StageRecord(channel::Intake<Entry>& in, double* host, StageWords read) : host_(host) {
    for (int k = 0; k < kStageParSize; ++k)
      words_[k] = (read >> k & 1U) != 0 ? numeric::take_in(in.template value<"stagePar">(host[k])) : numeric::RMISS;
  }
  StageRecord(const StageRecord&) = delete;
  StageRecord& operator=(const StageRecord&) = delete;

  double* data() { return words_; }
  void hand_back(StageWords words) const {
    for (int k = 0; k < kStageParSize; ++k)
      if ((words >> k & 1U) != 0) host_[k] = numeric::hand_back(words_[k]);
  }

 private:
  double* host_;
  double words_[kStageParSize];
};

// Whether a pack type is a structured packing's, whose stage record has corrugation words: the
// codes from 100 up (a missing type, 99999999, has none).
constexpr bool structured_pack_type(std::int64_t type) { return type >= 100 && type <= 99999998; }

// Completes the missing corrugation lengths and angle of stagePar from the corrugation table;
// status 0 for a pack type with corrugation data, -1 otherwise. The angle defaults to 45 degrees
// in every case. Table values are constants: they carry no derivative.
template <class R>
void rtxvpp(std::int64_t packType, std::int64_t material, std::int64_t size, R* stagePar, std::int64_t& status);

}  // namespace kolm::packing

// By-value front of XV_RTXVPP for the object layer: the four codes by value, the rest by reference.
extern "C" void xv_rtxvpp_c(std::int64_t packType, std::int64_t vendor, std::int64_t material, std::int64_t size,
                            double* hetp, double* stagePar, std::int64_t* status);
