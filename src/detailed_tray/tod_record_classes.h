// The class of each word of the detailed tray model's real tray record (TOD_TRAYRT's
// TrayRealInput, TOD_TRAYSZ's TODTRAYREAL; kolm/tod_records.h, KOLM_TOD_REAL_*): what a value
// below 0 means for it, as channel/input_classes.h says for the entries' real inputs.
#pragma once

#include <array>
#include <cstddef>

#include "channel/input_classes.h"

namespace kolm::detailed_tray {

inline constexpr std::array<channel::InputClass, 100> kTodRealWordClasses = [] {
  std::array<channel::InputClass, 100> c{};
  const channel::InputClass read[68] = {
    KOLM_INPUT_MAGNITUDE,  // 0
    KOLM_INPUT_MAGNITUDE,  // 1
    KOLM_INPUT_MAGNITUDE,  // 2
    KOLM_INPUT_MAGNITUDE,  // 3
    KOLM_INPUT_MAGNITUDE,  // 4
    KOLM_INPUT_MAGNITUDE,  // 5
    KOLM_INPUT_MAGNITUDE,  // 6
    KOLM_INPUT_MAGNITUDE,  // 7
    KOLM_INPUT_MAGNITUDE,  // 8
    KOLM_INPUT_MAGNITUDE,  // 9
    KOLM_INPUT_MAGNITUDE,  // 10
    KOLM_INPUT_MAGNITUDE,  // 11
    KOLM_INPUT_MAGNITUDE,  // 12
    KOLM_INPUT_MAGNITUDE,  // 13
    KOLM_INPUT_MAGNITUDE,  // 14
    KOLM_INPUT_MAGNITUDE,  // 15
    KOLM_INPUT_MAGNITUDE,  // 16
    KOLM_INPUT_SIGNED,  // 17 not read
    KOLM_INPUT_SIGNED,  // 18 not read
    KOLM_INPUT_SIGNED,  // 19 not read
    KOLM_INPUT_MAGNITUDE,  // 20
    KOLM_INPUT_MAGNITUDE,  // 21
    KOLM_INPUT_MAGNITUDE,  // 22
    KOLM_INPUT_MAGNITUDE,  // 23
    KOLM_INPUT_MAGNITUDE,  // 24
    KOLM_INPUT_MAGNITUDE,  // 25
    KOLM_INPUT_MAGNITUDE,  // 26
    KOLM_INPUT_MAGNITUDE,  // 27
    KOLM_INPUT_MAGNITUDE,  // 28
    KOLM_INPUT_MAGNITUDE,  // 29
    KOLM_INPUT_SIGNED,  // 30 not read
    KOLM_INPUT_MAGNITUDE,  // 31
    KOLM_INPUT_MAGNITUDE,  // 32
    KOLM_INPUT_MAGNITUDE,  // 33
    KOLM_INPUT_MAGNITUDE,  // 34
    KOLM_INPUT_MAGNITUDE,  // 35
    KOLM_INPUT_MAGNITUDE,  // 36
    KOLM_INPUT_MAGNITUDE,  // 37
    KOLM_INPUT_MAGNITUDE,  // 38
    KOLM_INPUT_MAGNITUDE,  // 39
    KOLM_INPUT_MAGNITUDE,  // 40
    KOLM_INPUT_MAGNITUDE,  // 41
    KOLM_INPUT_MAGNITUDE,  // 42
    KOLM_INPUT_CODE,  // 43 not above 0: from the densities
    KOLM_INPUT_MAGNITUDE,  // 44
    KOLM_INPUT_MAGNITUDE,  // 45
    KOLM_INPUT_MAGNITUDE,  // 46
    KOLM_INPUT_MAGNITUDE,  // 47
    KOLM_INPUT_MAGNITUDE,  // 48
    KOLM_INPUT_MAGNITUDE,  // 49
    KOLM_INPUT_MAGNITUDE,  // 50
    KOLM_INPUT_MAGNITUDE,  // 51
    KOLM_INPUT_MAGNITUDE,  // 52
    KOLM_INPUT_CODE,  // 53 outside 0 to 100: 100
    KOLM_INPUT_MAGNITUDE,  // 54
    KOLM_INPUT_MAGNITUDE,  // 55
    KOLM_INPUT_MAGNITUDE,  // 56
    KOLM_INPUT_MAGNITUDE,  // 57
    KOLM_INPUT_MAGNITUDE,  // 58
    KOLM_INPUT_MAGNITUDE,  // 59
    KOLM_INPUT_MAGNITUDE,  // 60
    KOLM_INPUT_SIGNED,  // 61 not read
    KOLM_INPUT_MAGNITUDE,  // 62
    KOLM_INPUT_MAGNITUDE,  // 63
    KOLM_INPUT_MAGNITUDE,  // 64
    KOLM_INPUT_CODE,  // 65 not above 0: 1
    KOLM_INPUT_CODE,  // 66 not above 0: 0
    KOLM_INPUT_CODE,  // 67 not above 0: 0
  };
  for (std::size_t w = 0; w < 68; ++w) c[w] = read[w];
  for (std::size_t w = 68; w < 100; ++w) c[w] = KOLM_INPUT_SIGNED;  // not read
  return c;
}();

// The class of word `word` (0 to 99) of the real tray record.
constexpr channel::InputClass tod_real_word_class(std::size_t word) { return kTodRealWordClasses[word]; }

}  // namespace kolm::detailed_tray
