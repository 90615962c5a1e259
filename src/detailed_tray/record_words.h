// Word tables of the detailed tray model's records: one row per word (or per run of words that
// share one meaning), read by the code that names the words and by the header generator
// (scripts/generate_c_headers.cpp), which writes the same rows as named indices into the plain C
// headers a host includes (kolm/tod_records.h, kolm/chart_records.h).
//
// A table is a macro over three row forms, in word order:
//   W(Name, C_NAME, word, unit, meaning)          one word the code names Name
//   M(C_NAME, word, unit, meaning)                one word the code reaches from a named word
//                                                 (the next cells of a group) or never reads
//   S(Name, C_NAME, first, last, unit, meaning)   words first to last sharing one meaning; Name
//                                                 names the first
// The unit is the SI unit the word holds ("" for a code, a count, a fraction or a ratio); the
// meaning is written into the C header as it stands. Words are counted from 0.
#pragma once

#include <cstddef>

namespace kolm::detailed_tray {

// The words a row covers.
struct WordSpan {
  std::size_t first, last;
};

// Whether the rows cover words 0 to words - 1, each once and in order.
template <std::size_t N>
constexpr bool covers_in_order(const WordSpan (&rows)[N], std::size_t words) {
  std::size_t next = 0;
  for (const WordSpan& r : rows) {
    if (r.first != next || r.last < r.first) return false;
    next = r.last + 1;
  }
  return next == words;
}

}  // namespace kolm::detailed_tray

// Row expanders: the span a row covers (for covers_in_order).
#define KOLM_WORD_SPAN_W(Name, C, w, ...) {(w), (w)},
#define KOLM_WORD_SPAN_M(C, w, ...) {(w), (w)},
#define KOLM_WORD_SPAN_S(Name, C, first, last, ...) {(first), (last)},
