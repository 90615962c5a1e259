// The default correlation codes of a packed segment (XV_PKCORRDEF), the corrugation twin
// (G_XV_RTXVPP), and the words of the stage record the packed-stage entries leave to the host.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <cstdint>
#include <string>
#include <vector>

#include "kolm/packing_defaults.h"
#include "kolm/tray_geometry.h"
#include "numeric/real.h"
#include "support/history_capture.h"
#include "support/packed_stage_cells.h"
#include "support/twin_check.h"

namespace {

using kolm::numeric::Dual;
using kolm::numeric::IMISS;
using kolm::numeric::RMISS;
using kolm::testing::DerivArray;

TEST(StageParameters, PackedSegmentCodes) {
  struct Case {
    std::int64_t type, vendor, a, b, c, d;  // d in
    std::int64_t ea, eb, ec, ed;
  };
  const Case cases[] = {
      {504, 9, IMISS, IMISS, IMISS, IMISS, 4, 1, 6, 5},   {504, 15, IMISS, IMISS, IMISS, IMISS, 11, 1, 11, 7},
      {15, 6, IMISS, IMISS, IMISS, IMISS, 1, 1, 1, 1},    {504, 6, IMISS, IMISS, IMISS, IMISS, 11, 1, 11, 2},
      {504, 9, IMISS, IMISS, IMISS, 3, 4, 1, 6, 5},       {504, 9, IMISS, IMISS, IMISS, 150, 4, 1, 6, 150},
      {504, 15, IMISS, IMISS, IMISS, 99, 11, 1, 11, 7},   {15, 6, 3, IMISS, IMISS, IMISS, 3, 1, 3, 3},
      {15, 6, 5, IMISS, IMISS, IMISS, 5, 1, 5, 6},        {15, 6, 7, IMISS, IMISS, IMISS, 7, 1, 1, 1},
      {504, 6, 7, IMISS, 5, IMISS, 7, 1, 5, 6},           {504, 6, 20, 2, IMISS, 8, 20, 2, 20, 8},
      {504, 6, 13, IMISS, IMISS, IMISS, 13, 1, 11, 2},
  };
  for (const Case& c : cases) {
    std::int64_t a = c.a, b = c.b, cc = c.c, d = c.d;
    XV_PKCORRDEF(&c.type, &c.vendor, &a, &b, &cc, &d);
    EXPECT_EQ((std::array<std::int64_t, 4>{a, b, cc, d}), (std::array<std::int64_t, 4>{c.ea, c.eb, c.ec, c.ed}))
        << c.type << "/" << c.vendor << "/" << c.a << "/" << c.d;
  }
}

TEST(StageParameters, CorrugationTwinIsValuesOnly) {
  const std::int64_t p = 2, type = 504, vendor = 8, material = 1, size = 614;
  std::array<double, 16> rec;
  rec.fill(RMISS);
  std::array<double, 16> want = rec;
  double hetp = 0.4;
  std::int64_t status = 9, want_status = 9;
  XV_RTXVPP(&type, &vendor, &material, &size, &hetp, want.data(), &want_status);
  DerivArray gh(3, 1);
  G_XV_RTXVPP(&p, &type, &vendor, &material, &size, &hetp, gh.col(0), gh.ldg(), rec.data(), &status);
  EXPECT_EQ(rec, want);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(gh.intact_from_row(0));
  const std::int64_t none = 0;
  rec.fill(RMISS);
  G_XV_RTXVPP(&none, &type, &vendor, &material, &size, nullptr, nullptr, nullptr, rec.data(), &status);
  EXPECT_EQ(rec, want);
}

// XV_RTXVPP works on the corrugation words of the stage record (elements 6, 7, 8 and 11), and
// XV_PACKPAR2 on the Stichlmair constants, CL and CV (1 to 5), the corrugation words of a structured
// packing and the Raschig constants (12 to 16) of a packing of the Raschig form. Every other word
// (elements 9 and 10, which nothing uses, among them) is the host's, in the base entries and their
// derivative entries: it comes back bit for bit as given, not a number, infinite, -0 or beyond 1e30
// alike, and no line speaks of it (such a word once came back 1e35, -0 as +0, and beyond 1e30 or
// not a number with the line " XV_RTXVPP: STAGEPAR OUT OF RANGE"). A word the call reads keeps its
// rules: refused, completed as a missing one and named.
TEST(StageParameters, RecordWordsTheCallDoesNotUseAreTheHosts) {
  const double host[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                         -std::numeric_limits<double>::infinity(), 1e36, 5e32, -1e35, -0.0, -2.5};
  struct Case {
    const char* entry;
    std::int64_t type, vendor, g_p;  // g_p < 0: the value-only entry
    std::vector<int> used;
  };
  const std::vector<int> corrugation = {5, 6, 7, 10}, stichlmair = {0, 1, 2, 3, 4};
  const std::vector<int> structured = {0, 1, 2, 3, 4, 5, 6, 7, 10}, raschig = {0, 1, 2, 3, 4, 11, 12, 13, 14, 15};
  const Case cases[] = {
      {"XV_RTXVPP", 504, 8, -1, corrugation},  {"XV_RTXVPP", 15, 6, -1, corrugation},
      {"XV_RTXVPP", 504, 8, 1, corrugation},   {"XV_PACKPAR2", 504, 8, -1, structured},
      {"XV_PACKPAR2", 15, 9, -1, raschig},     {"XV_PACKPAR2", 15, 6, -1, stichlmair},
      {"XV_PACKPAR2", 504, 8, 1, structured},  {"XV_PACKPAR2", 15, 9, 3, raschig},
  };
  for (const Case& c : cases) {
    for (const bool refused_read : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.entry << " " << c.type << "/" << c.vendor << ", directions " << c.g_p
                                      << (refused_read ? ", a word it reads not a number" : ""));
      kolm::testing::PackedStageCells s;
      s.type = c.type;
      s.vendor = c.vendor;
      std::array<double, 16> given{};
      for (int k = 0; k < 16; ++k) {
        const bool used = std::find(c.used.begin(), c.used.end(), k) != c.used.end();
        given[k] = used ? RMISS : host[k % std::size(host)];
      }
      if (refused_read) given[static_cast<std::size_t>(c.used[0])] = std::numeric_limits<double>::quiet_NaN();
      s.rec = given;
      kolm::testing::HistoryCapture history;
      if (std::string(c.entry) == "XV_RTXVPP") {
        const std::int64_t material = 1, size = 614;
        double hetp = 0.4;
        std::int64_t status = 0;
        DerivArray gh(3, 1);
        if (c.g_p < 0) {
          XV_RTXVPP(&s.type, &s.vendor, &material, &size, &hetp, s.rec.data(), &status);
        } else {
          G_XV_RTXVPP(&c.g_p, &s.type, &s.vendor, &material, &size, &hetp, gh.col(0), gh.ldg(), s.rec.data(), &status);
        }
      } else if (c.g_p < 0) {
        s.run();
      } else {
        DerivArray gd(3, 1), gh(3, 1), ga(3, 1);
        G_XV_PACKPAR2(&c.g_p, &s.type, &s.size, &s.material, &s.vendor, &s.first, &s.last, &s.pf, &s.d, gd.col(0),
                      gd.ldg(), &s.nominal, &s.height, &s.hetp, gh.col(0), gh.ldg(), &s.area, s.rec.data(), &s.voidf,
                      &s.sigc, &s.option, &s.acol, ga.col(0), ga.ldg(), &s.codes[0], &s.codes[1], &s.codes[2],
                      &s.codes[3], &s.f1, &s.f2);
      }
      for (int k = 0; k < 16; ++k) {
        const bool used = std::find(c.used.begin(), c.used.end(), k) != c.used.end();
        if (used) {
          EXPECT_FALSE(std::isnan(s.rec[static_cast<std::size_t>(k)])) << "element " << k + 1;
        } else {
          EXPECT_EQ(std::bit_cast<std::uint64_t>(s.rec[static_cast<std::size_t>(k)]),
                    std::bit_cast<std::uint64_t>(given[static_cast<std::size_t>(k)]))
              << "element " << k + 1;
        }
      }
      std::vector<std::string> lines;
      for (const auto& l : history.lines()) lines.push_back(l.text.substr(0, l.text.find_last_not_of(' ') + 1));
      EXPECT_EQ(lines, refused_read ? std::vector<std::string>{" " + std::string(c.entry) + ": STAGEPAR OUT OF RANGE"}
                                    : std::vector<std::string>{});
    }
  }
}

}  // namespace
