// The detailed model's section entries (TOD_TRAYRT, G_TOD_TRAYRT, TOD_TRAYSZ) without a system
// factor (1e35, or +inf, which is the same). Where nothing completes the tray (decks of type 10,
// multiple downcomers) its stages are rated without a flooding result: the fractions of flood and
// every word formed from them or from the factor are missing, with zero derivatives, a stage line
// says why, and every other result is bit for bit the one at a factor of 1; none is a number made
// from the marker (such as a fraction of flood of 4e-36). Where the default layout completes the
// tray, and in every sizing (which completes the tray at its sizing stage), the completion's
// factor of 1 stands: every result is the one at a factor of 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "detailed_tray/tod_record.h"
#include "detailed_tray/tod_section_rating.h"
#include "support/tod_rating_cells.h"
#include "support/tod_sizing_cells.h"
#include "trays/tray_history.h"

namespace {

namespace dt = kolm::detailed_tray;
namespace tr = dt::tod_real;
using kolm::numeric::IMISS;
using kolm::numeric::RMISS;
using kolm::testing::TodRatingCells;
using kolm::testing::TodSizingCells;
using kolm::testing::TrayHistory;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr std::size_t kStages = 3;

// Sieve trays of n downcomers (layout mode 1) of the rating or the sizing: the tray record's words.
template <class Words>
void multiple_downcomers(std::vector<std::int64_t>& in, Words& real, std::int64_t n) {
  in[dt::tod_int::kLayoutMode] = 1;
  in[dt::tod_int::kDowncomerCount] = n;
  // Width, end clearance, pitch, area factor and clearance drop.
  for (std::size_t k = 0; k < 5; ++k) real[tr::kMultiDcWidth + k] = 0.4 + 0.1 * static_cast<double>(k);
}
// A 3 m column of four-downcomer sieve trays, the fixture's own downcomer geometry.
TodRatingCells four_downcomers_of_3_m() { return TodRatingCells::four_downcomer_sieve_section(kStages); }

struct Section {
  const char* name;
  TodRatingCells (*rating)();
  TodSizingCells (*sizing)();  // null: the rating alone
  bool completed;  // the default layout completes the rated tray
};
const Section kSections[] = {
    {"decks of type 10", [] { return TodRatingCells::tray_section(dt::kTodOtherDeck, 1, kStages, true); },
     [] { return TodSizingCells::tray_section(dt::kTodOtherDeck, 1, kStages); }, false},
    {"sieve trays, two downcomers",
     [] {
       TodRatingCells c = TodRatingCells::tray_section(dt::kTodSieve, 1, kStages, true);
       multiple_downcomers(c.TODTRAYINT, c.TrayRealInput, 2);
       return c;
     },
     [] {
       TodSizingCells c = TodSizingCells::tray_section(dt::kTodSieve, 1, kStages);
       multiple_downcomers(c.TODTRAYINT, c.TODTRAYREAL, 2);
       return c;
     },
     false},
    {"sieve trays of 3 m, four downcomers", four_downcomers_of_3_m, nullptr, false},
    {"sieve trays, default layout", [] { return TodRatingCells::tray_section(dt::kTodSieve, 1, kStages, false); },
     [] { return TodSizingCells::tray_section(dt::kTodSieve, 1, kStages); }, true},
};

// One call with the system factor at `factor`, and its history lines: the base rating, or its twin
// at one direction along the flows of stage 1 and the efficiency.
template <class Cells>
struct Answer {
  Cells c{kStages};
  std::vector<std::string> lines;
};
template <class Cells>
Answer<Cells> answer(Cells c, double factor, bool twin = false) {
  c.SystemFoamingFactor[0] = factor;
  TrayHistory history;
  c.ctl().DIAGOBJ = history.engctl().DIAGOBJ;
  if constexpr (std::is_same_v<Cells, TodRatingCells>) {
    if (twin) {
      c.tw.at("LiqMassFlowRate", kStages)[0] = 1.0;
      c.tw.at("VapMassFlowRate", kStages)[0] = 1.0;
      c.tw.at("OverallSectionEfficiency", 1)[0] = 1.0;
      c.call_twin(1);
    } else {
      c.call();
    }
  } else {
    c.call();
  }
  return {std::move(c), history.lines()};
}

// The rating's results that the fractions of flood, or the system factor, form: the fractions of
// flood and of the design downcomer velocity of every pass, their section maxima (the fraction of
// flood with its location; the fraction of the design velocity where stages raise it, which the
// multiple-downcomer layout's do not: it stays 0 there) and the largest exchanged velocity percent
// of design (word 2 of the summary); the least capacity ratio; the exchanged percents of flood and
// of the design velocity. The maxima of the weir load, the downcomer top velocity, the backup and
// the system limit are formed from neither.
const std::vector<std::string> kFormed = {
    "FloodingFactorRes",      "FloodingFactorBRes",      "FloodingFactorCRes",      "FloodingFactorDRes",
    "DCVelDesignVelRatioRes", "DCVelDesignVelRatioBRes", "DCVelDesignVelRatioCRes", "DCVelDesignVelRatioDRes",
    "MaxFloodingFactorRes",   "MaxFloodingStageRes",     "StageMinAux1Res"};
// Whether the call forms anything from the factor (nothing completes its tray), and whether its
// stages raise the fraction of the design velocity (not in the multiple-downcomer layout).
struct Formed {
  bool any;
  bool design_max;
};
bool formed_cell(const std::string& name, std::size_t k, Formed f) {
  if (!f.any) return false;
  if (name == "MaxDCVelDesignVelRatioRes") return f.design_max;
  if (name == "SectionSummaryRes") return k == dt::kSummaryDcVelocityPercent;
  if (name == "ResultArray") {
    const std::size_t quantity = k / kStages;
    for (const dt::TodExchangeQuantity& q : dt::kTodExchange) {
      const auto word = static_cast<std::size_t>(q.out_word);
      if (q.k == static_cast<int>(quantity))
        return q.out_word >= 0 && (word == dt::tod_out::kFloodPercent || (word >= dt::tod_out::kDcVelocityPercent &&
                                                                          word <= dt::tod_out::kDcVelocityPercent + 2));
    }
  }
  return std::find(kFormed.begin(), kFormed.end(), name) != kFormed.end();
}

// Each result cell of `got` against `at_one` (the call at a factor of 1): a cell formed from the
// factor missing, every other one the same bit for bit; no real result a number made from the
// marker (nonzero and below 1e-30 in size).
template <class T>
void expect_cells(const std::string& name, const std::vector<T>& got, const std::vector<T>& at_one, Formed formed) {
  ASSERT_EQ(got.size(), at_one.size()) << name;
  for (std::size_t k = 0; k < got.size(); ++k) {
    if (formed_cell(name, k, formed)) {
      EXPECT_TRUE(got[k] == static_cast<T>(RMISS) || got[k] == static_cast<T>(IMISS)) << name << "[" << k << "]";
    } else {
      EXPECT_EQ(0, std::memcmp(&got[k], &at_one[k], sizeof(T))) << name << "[" << k << "] " << got[k] << " at a "
                                                                << "factor of 1 " << at_one[k];
    }
    if constexpr (std::is_same_v<T, double>) {
      EXPECT_FALSE(got[k] != 0.0 && std::fabs(got[k]) < 1e-30) << name << "[" << k << "] " << got[k];
    }
  }
}

#define KOLM_CMP_R_out(name) expect_cells(#name, got.c.name, at_one.c.name, formed);
#define KOLM_CMP_R_io(name) KOLM_CMP_R_out(name)
#define KOLM_CMP_I_out(name) KOLM_CMP_R_out(name)
#define KOLM_CMP_I_io(name) KOLM_CMP_R_out(name)
#define KOLM_CMP_R_in(name)
#define KOLM_CMP_I_in(name)
#define KOLM_CMP_C_io(name)
#define KOLM_CMP_W_none(name)
#define KOLM_CMP(sep, pos, name, kind, elements, dir, ...) KOLM_CMP_##kind##_##dir(name)

void expect_results(const Answer<TodRatingCells>& got, const Answer<TodRatingCells>& at_one, Formed formed) {
  KOLM_TODRT_ARGS(KOLM_CMP)
  // Derivatives: none of a formed result (the cells stay missing); every other one as at 1.
  for (const auto& [name, g] : got.c.tw.g) {
    if (name != "ResultArray" && formed_cell(name, 0, formed)) {
      EXPECT_EQ(g, std::vector<double>(g.size(), 0.0)) << "derivatives of " << name;
    } else {
      EXPECT_EQ(g, at_one.c.tw.g.at(name)) << "derivatives of " << name;
    }
  }
}
void expect_results(const Answer<TodSizingCells>& got, const Answer<TodSizingCells>& at_one, Formed formed) {
  KOLM_TODSZ_ARGS(KOLM_CMP)
}

TEST(TodSectionSystemFactor, MissingMakesMissingOnlyWhatTheFloodFormsWhereNothingCompletesIt) {
  for (const Section& section : kSections)
    for (const double missing : {RMISS, kInf}) {
      SCOPED_TRACE(std::string(section.name) + (missing == kInf ? ", +inf" : ", 1e35"));
      for (const bool twin : {false, true}) {
        SCOPED_TRACE(twin ? "G_TOD_TRAYRT" : "TOD_TRAYRT");
        const Answer<TodRatingCells> got = answer(section.rating(), missing, twin);
        const Answer<TodRatingCells> at_one = answer(section.rating(), 1.0, twin);
        ASSERT_LT(at_one.c.MaxFloodingFactorRes[0], RMISS);  // the section floods at a factor of 1
        expect_results(got, at_one, {!section.completed, got.c.TODTRAYINT[dt::tod_int::kLayoutMode] != 1});
        // (the lines of the section's own at a factor of 1 first: a deck of type 10 rated without its
        // weir and downcomer steps)
        std::vector<std::string> lines = at_one.lines;
        for (std::size_t s = 1; !section.completed && s <= kStages; ++s)
          lines.push_back(TrayHistory::padded(" DETAILED TRAY RATING: STAGE     " + std::to_string(s) +
                                              " RATED, SystemFoamingFactor MISSING"));
        EXPECT_EQ(got.lines, lines);
      }
      if (section.sizing == nullptr) continue;
      SCOPED_TRACE("TOD_TRAYSZ");
      const Answer<TodSizingCells> got = answer(section.sizing(), missing);
      const Answer<TodSizingCells> at_one = answer(section.sizing(), 1.0);
      ASSERT_LT(at_one.c.DiameterRes[0], RMISS);
      expect_results(got, at_one, {false, false});
      EXPECT_EQ(got.c.TODTRAYREAL[tr::kSystemFactor], 1.0);  // the completion's
      EXPECT_EQ(got.lines, at_one.lines);
    }
}

}  // namespace
