// What a host gets from a packed section (PackedSectionCase) through QVKOLM_PACKSR or
// G_QVKOLM_PACKSR: the words of its real arguments by name, every result word, line, record and
// derivative of a call, and the real inputs of the entry's table in turn.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "channel/entry_arguments.h"
#include "packing/packed_section_fixture.h"
#include "packing/packed_section_inputs.h"
#include "packing/packing_records.h"
#include "support/history_capture.h"
#include "support/packed_section_entry.h"

namespace kolm::testing {

// The words of an argument of the case, by its name in the argument table.
struct Words {
  double* p = nullptr;
  std::size_t n = 0;
};
inline Words words(PackedSectionCase& c, std::string_view name) {
  using P = PackedSectionCase;
  struct Row {
    const char* name;
    double P::*scalar;
    std::vector<double> P::*array;
  };
  static const Row rows[] = {
      {"PFAC", &P::pfac, nullptr},       {"HETPIN", &P::hetpin, nullptr},   {"FOAM", &P::foam, nullptr},
      {"OVDES", &P::ovdes, nullptr},     {"WL", nullptr, &P::wl},           {"WV", nullptr, &P::wv},
      {"QLIQ", nullptr, &P::qliq},       {"QVAP", nullptr, &P::qvap},       {"RHOL", nullptr, &P::rhol},
      {"RHOV", nullptr, &P::rhov},       {"VISL", nullptr, &P::visl},       {"VISV", nullptr, &P::visv},
      {"SIGMA", nullptr, &P::sigma},     {"FLOWPAR", nullptr, &P::flowpar}, {"QRV", nullptr, &P::qrv},
      {"DIAM", &P::diam, nullptr},       {"FRACMAX", &P::fracmax, nullptr}, {"CSFLOOD", &P::csflood, nullptr},
      {"CSDES", &P::csdes, nullptr},     {"DPSECT", &P::dpsect, nullptr},   {"DPPERH", &P::dpperh, nullptr},
      {"DSTAGE", nullptr, &P::dstage},   {"DPSTAGE", nullptr, &P::dpstage}, {"PRES", nullptr, &P::pres},
      {"FRCAP", nullptr, &P::frcap},     {"HETP", nullptr, &P::hetp},       {"HPACK", &P::hpack, nullptr},
      {"FRCAPMX", &P::frcapmx, nullptr}, {"DPSEC", &P::dpsec, nullptr},     {"CSMAX", &P::csmax, nullptr},
      {"AREA", &P::area, nullptr},       {"VOIDF", &P::voidf, nullptr},     {"CORRANG", &P::corrang, nullptr},
      {"CORRS", &P::corrs, nullptr},     {"CORRC", &P::corrc, nullptr},     {"STC1", &P::stc1, nullptr},
      {"STC2", &P::stc2, nullptr},       {"STC3", &P::stc3, nullptr},       {"HOLDMX", &P::holdmx, nullptr},
      {"HOLD", nullptr, &P::hold},       {"SHEET", &P::sheet, nullptr},     {"RUSR", nullptr, &P::rusr},
      {"WML", nullptr, &P::wml},         {"WMV", nullptr, &P::wmv},         {"RSEG", nullptr, &P::rseg},
      {"FLOODLIM", &P::floodlim, nullptr}, {"DNOM", &P::dnom, nullptr},     {"BSCL", &P::bscl, nullptr},
      {"BSCV", &P::bscv, nullptr},       {"VLMAX", &P::vlmax, nullptr},     {"VL", nullptr, &P::vl},
  };
  for (const Row& r : rows) {
    if (name != r.name) continue;
    if (r.scalar != nullptr) return {&(c.*r.scalar), 1};
    std::vector<double>& v = c.*r.array;
    return {v.data(), v.size()};
  }
  if (name.starts_with("WALLIS")) return {&c.wallis[static_cast<std::size_t>(name[6] - '1')], 1};
  ADD_FAILURE() << "no cell for " << name;
  return {};
}

// The real inputs of the table with what their missing value means and their class, and its real
// results.
using Input = packing::PackedInput;
using Rule = packing::MissingRule;
inline constexpr const auto& kInputs = packing::kPackedInputs;
#define KOLM_RESULT_R_in(name)
#define KOLM_RESULT_R_io(name) #name,
#define KOLM_RESULT_R_out(name) #name,
#define KOLM_RESULT_I_in(name)
#define KOLM_RESULT_I_out(name)
#define KOLM_RESULT_I_io(name)
#define KOLM_RESULT_I_none(name)
#define KOLM_RESULT_C_io(name)
#define KOLM_RESULT_W_none(name)
#define KOLM_RESULT(sep, pos, name, kind, elements, dir, ...) KOLM_RESULT_##kind##_##dir(name)
inline const char* const kResults[] = {KOLM_PACKSR_ARGS(KOLM_RESULT)};

// Every real result and in-and-out word, bit for bit.
inline std::vector<double> result_words(PackedSectionCase& c) {
  std::vector<double> all;
  for (const char* r : kResults) {
    const Words w = words(c, r);
    all.insert(all.end(), w.p, w.p + w.n);
  }
  return all;
}

inline void expect_same_words(PackedSectionCase& a, PackedSectionCase& b) {
  const std::vector<double> x = result_words(a), y = result_words(b);
  ASSERT_EQ(x.size(), y.size());
  EXPECT_EQ(0, std::memcmp(x.data(), y.data(), 8 * x.size()));
  EXPECT_EQ(a.pksrres, b.pksrres);
}

// The section's own history lines (" PACKED SECTION: ...") of a capture.
inline std::vector<std::string> section_lines(const HistoryCapture& history) {
  std::vector<std::string> lines;
  for (const auto& l : history.lines())
    if (l.text.rfind(" PACKED SECTION", 0) == 0) lines.push_back(l.text);
  return lines;
}

// What a call hands back.
struct Answer {
  PackedSectionCase c;
  std::vector<std::string> lines;      // the history
  std::vector<PackingRecord> records;  // the results list
  PackedEntryArrays g{1, 0.0};         // the twin's derivatives
};

// The call of `c` on handles of its own: the entry, or (directions above 0) the derivative entry
// along every real input in each direction (so that a derivative of the marker would show in the
// results).
inline Answer answer(PackedSectionCase c, int directions = 0) {
  Answer a;
  PackingHandles h(6, 0);
  HistoryCapture history;
  c.ctl.DIAGOBJ = h.diag;
  c.ctl.RESOBJ = h.res;
  if (directions > 0) {
    a.g = PackedEntryArrays(directions, 1.0);
    for (std::size_t k = 12; k < 17; ++k) a.g.stage[k].assign(a.g.stage[k].size(), 0.0);
    call_packed_entry(directions, c, &a.g);
  } else {
    c.run();
  }
  for (const auto& l : history.lines()) a.lines.push_back(l.text);
  a.records = h.records();
  a.c = std::move(c);
  return a;
}

// Every result word bit for bit, the codes, lines, records and derivatives of two answers alike.
inline void expect_same(Answer& a, Answer& b) {
  expect_same_words(a.c, b.c);
  EXPECT_EQ(a.c.istat, b.c.istat);
  EXPECT_EQ(a.lines, b.lines);
  ASSERT_EQ(a.records.size(), b.records.size());
  for (std::size_t k = 0; k < a.records.size(); ++k) {
    EXPECT_EQ(a.records[k].code, b.records[k].code);
    EXPECT_EQ(a.records[k].index, b.records[k].index);
    EXPECT_EQ(a.records[k].lines, b.records[k].lines);
  }
  const std::vector<double> x = all_derivatives(a.g), y = all_derivatives(b.g);
  EXPECT_EQ(0, std::memcmp(x.data(), y.data(), 8 * x.size())) << "derivatives";
}

// The fixtures of kPackedMethods of the given names.
inline std::vector<PackedMethod> methods_named(std::initializer_list<std::string_view> names) {
  std::vector<PackedMethod> found;
  for (const PackedMethod& m : kPackedMethods)
    if (std::find(names.begin(), names.end(), std::string_view(m.name)) != names.end()) found.push_back(m);
  EXPECT_EQ(found.size(), names.size());
  return found;
}

// Each real input of the table in turn on a section (a per-stage input at the section's first stage
// and at stage 3): visit(input, element, per_stage, given), where given(x) is the section with the
// input's word at that element x (a work array of the host's, neither a scalar nor per stage, as
// it is).
template <class Visit>
void each_input_word(const PackedSectionCase& base, const Visit& visit) {
  for (const Input& in : kInputs) {
    PackedSectionCase probe = base;
    const std::size_t n = words(probe, in.name).n;
    const bool per_stage = n == base.wl.size();
    for (const std::size_t e : per_stage ? std::vector<std::size_t>{1, 2} : std::vector<std::size_t>{0}) {
      const auto given = [&](double x) {
        PackedSectionCase c = base;
        if (n == 1 || per_stage) words(c, in.name).p[e] = x;
        return c;
      };
      visit(in, e, per_stage, given);
    }
  }
}

}  // namespace kolm::testing
