// The tray-type table against the catalogue's tray types and flooding-method lists, and the
// section checks of the object layer against the methods and valve types the table accepts.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <set>
#include <string_view>

#include "catalogue/code_lists.h"
#include "kolm/tray_sections.h"
#include "numeric/real.h"
#include "trays/tray_types.h"

namespace {

using kolm::numeric::IMISS;
// The marker is narrowed to int because the helpers below pass tray types, valves and methods as
// int and the section's members are compared with it in that type.
constexpr int kMissing = static_cast<int>(IMISS);

// The using-declaration lets the tests call CheckValve directly on a bare section, with no stages
// or traffic set and no Calculate.
struct RatingProbe : CQVTrayRatingSection {
  using CQVTrayRatingSection::CheckValve;
};
struct SizingProbe : CQVTraySizingSection {
  using CQVTraySizingSection::CheckFloodingMethod;
};

// What a section check does with a method: accept it, set it missing, or fail.
enum class Outcome { Accepted, Cleared, Incompatible };

// Each call starts from a new section because CheckValve rewrites ValveType and FloodingMethod in
// place. The error code is read first; without an error, a method that no longer holds its input
// value was cleared. For example, type 4 with valve 12 and method 6 comes back without an error
// but changed, hence Cleared.
Outcome rating_check(int type, int valve, int method) {
  RatingProbe s;
  s.TrayType = type;
  s.ValveType = valve;
  s.FloodingMethod = method;
  const CQVKOLMResult r = s.CheckValve();
  if (r.Code != 0) return Outcome::Incompatible;
  return s.FloodingMethod == method ? Outcome::Accepted : Outcome::Cleared;
}

Outcome sizing_check(int type, int method) {
  SizingProbe s;
  s.TrayType = type;
  s.FloodingMethod = method;
  const CQVKOLMResult r = s.CheckFloodingMethod();
  if (r.Code != 0) return Outcome::Incompatible;
  return s.FloodingMethod == method ? Outcome::Accepted : Outcome::Cleared;
}

// Looks at the table's method list alone, so it knows nothing of limits tied to one valve: for
// type 4 it gives Accepted for method 6, although valves 12 to 14 have that method cleared.
Outcome expected(const kolm::trays::AcceptedMethods& a, int method) {
  if (kolm::trays::listed(a.methods, method)) return Outcome::Accepted;
  return a.other_cleared ? Outcome::Cleared : Outcome::Incompatible;
}

TEST(TrayTypes, RowsAreTheCataloguesTrayTypes) {
  const auto rows = kolm::trays::tray_types<double>();
  // Must stop the test on a mismatch, since the loop indexes both tables with the same i.
  ASSERT_EQ(rows.size(), std::size(kolm::catalogue::kTrayTypes));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].code, kolm::catalogue::kTrayTypes[i].code);
    EXPECT_EQ(rows[i].name, std::string_view(kolm::catalogue::kTrayTypes[i].name));
    EXPECT_NE(rows[i].rate, nullptr);
    // Compares addresses: the lookup has to hand back the table's own row, not an equal copy.
    EXPECT_EQ(kolm::trays::tray_type<double>(rows[i].code), &rows[i]);
    EXPECT_EQ(kolm::trays::valve_tray_type(rows[i].code), !rows[i].valve_types.empty());
  }
  EXPECT_EQ(kolm::trays::tray_type<double>(0), nullptr);
  EXPECT_EQ(kolm::trays::tray_rater<double>(7), kolm::trays::tray_type<double>(1)->rate);  // rated as caps
  // Every flooding method the catalogue offers a tray type is one its sections accept.
  auto offered = [](const auto& rows_offered, const kolm::trays::AcceptedMethods& a) {
    // The offered lists hold row indices into kTrayFloodingMethods, not method codes, so the
    // number printed on failure is an index.
    for (int row : rows_offered)
      EXPECT_TRUE(kolm::trays::listed(a.methods, kolm::catalogue::kTrayFloodingMethods[row].code)) << row;
  };
  for (std::int64_t t : {1, 2, 3}) offered(kolm::catalogue::kRatingFloodRowsCapsSieveBallast, rows[t - 1].rating);
  // Type 3 is left out because its sizing clears every method, as the next test checks.
  for (std::int64_t t : {1, 2}) offered(kolm::catalogue::kSizingFloodRowsCapsSieve, rows[t - 1].sizing);
  offered(kolm::catalogue::kFloodRowsFlexi, rows[3].rating);
  offered(kolm::catalogue::kFloodRowsFlexi, rows[3].sizing);
}

TEST(TrayTypes, AcceptedMethodsAreWhatTheSectionChecksAccept) {
  // The accepted methods as the section checks have always had them.
  const std::set<int> caps_sieve_ballast_rating{1, 4, 5, 8, 9, 10, 11};
  // Against the rating set, sizing adds 2 and 3 and drops 8. These literal sets stand apart from
  // the table, so a table edit that moves the checks and expected() together still fails here.
  const std::set<int> caps_sieve_sizing{1, 2, 3, 4, 5, 9, 10, 11};
  const std::set<int> flexitray{6, 7};
  for (const auto& row : kolm::trays::tray_types<double>()) {
    const int type = static_cast<int>(row.code);
    // The default valve keeps valve limits out of the sweep: type 4 defaults to 3, which takes
    // both 6 and 7.
    const int valve = row.valve_types.empty() ? kMissing : static_cast<int>(row.default_valve);
    // Runs past both ends of the listed codes, 1 to 11, so that unlisted ones are tried too.
    for (int method = -1; method <= 13; ++method) {
      EXPECT_EQ(sizing_check(type, method), expected(row.sizing, method)) << type << "/" << method;
      // CheckValve does not judge the method of a tray without valves, so there only the table's
      // rating list is compared.
      if (!row.valve_types.empty()) {
        EXPECT_EQ(rating_check(type, valve, method), expected(row.rating, method)) << type << "/" << method;
      }
      const bool rating_listed = kolm::trays::listed(row.rating.methods, method);
      const bool sizing_listed = kolm::trays::listed(row.sizing.methods, method);
      switch (type) {
        case 1:
        case 2:
          EXPECT_EQ(rating_listed, caps_sieve_ballast_rating.count(method) == 1);
          EXPECT_EQ(sizing_listed, caps_sieve_sizing.count(method) == 1);
          break;
        case 3:
          EXPECT_EQ(rating_listed, caps_sieve_ballast_rating.count(method) == 1);
          EXPECT_EQ(sizing_check(type, method), Outcome::Cleared);
          break;
        case 4:
          EXPECT_EQ(rating_listed, flexitray.count(method) == 1);
          EXPECT_EQ(sizing_listed, flexitray.count(method) == 1);
          // A method type 4 does not list is set missing, never reported as an error.
          EXPECT_NE(rating_check(type, valve, method), Outcome::Incompatible);
          break;
        default:
          EXPECT_EQ(rating_check(type, valve, method), Outcome::Cleared);
          EXPECT_EQ(sizing_check(type, method), Outcome::Cleared);
          break;
      }
    }
  }
  // Flexitray valves S, AO and TO are rated by Bulletin 960-1 only.
  for (int valve : {12, 13, 14}) {
    EXPECT_EQ(rating_check(4, valve, 7), Outcome::Accepted);
    EXPECT_EQ(rating_check(4, valve, 6), Outcome::Cleared);
  }
  EXPECT_EQ(rating_check(4, 3, 6), Outcome::Accepted);
}

TEST(TrayTypes, ValveTypesAndDefaults) {
  struct Case {
    int type;
    std::set<int> valves;
    int default_valve;
  };
  const Case cases[] = {{3, {1, 2}, 1}, {4, {3, 4, 5, 6, 7, 8, 9, 12, 13, 14}, 3}, {5, {10, 11}, 10}};
  for (const Case& c : cases) {
    // Valves 1 to 14 each belong to exactly one of the three types, and 0 and 15 to none; valve 10
    // passes for type 5 and must fail for type 4.
    for (int valve = 0; valve <= 15; ++valve) {
      RatingProbe s;
      s.TrayType = c.type;
      s.ValveType = valve;
      // A method that raises no error with any valve of the type, so a nonzero code can come only
      // from the valve.
      s.FloodingMethod = c.type == 4 ? 7 : 1;
      EXPECT_EQ(s.CheckValve().Code == 0, c.valves.count(valve) == 1) << c.type << "/" << valve;
    }
    RatingProbe s;
    s.TrayType = c.type;
    // A missing valve is filled in, not refused: the check writes the type's default into the
    // section, 10 for type 5.
    s.ValveType = kMissing;
    s.FloodingMethod = c.type == 4 ? 7 : 1;
    s.CheckValve();
    EXPECT_EQ(s.ValveType, c.default_valve);
  }
  for (int type : {1, 2}) {
    RatingProbe s;
    s.TrayType = type;
    // Valve 3 is valid for type 4, but on these types it must be set missing without an error.
    s.ValveType = 3;
    s.FloodingMethod = 99;  // a tray without valves is not checked for its method here
    EXPECT_EQ(s.CheckValve().Code, 0);
    EXPECT_EQ(s.ValveType, kMissing);
  }
}

}  // namespace
