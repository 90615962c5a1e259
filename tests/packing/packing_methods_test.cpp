// The table of packing correlations against the catalogue's method list, the message tables and
// the method defaults.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string_view>

#include "catalogue/code_lists.h"
#include "numeric/real.h"
#include "packing/message_catalogue.h"
#include "packing/method_defaults.h"
#include "packing/packing_methods.h"

namespace {

using kolm::numeric::IMISS;
using kolm::packing::PackingMethod;

auto methods() { return kolm::packing::packing_methods<double>(); }

// The catalogue's pressure-drop methods 1..22 and flooding methods 1..20.
constexpr std::int64_t kDPMethods = 22;
constexpr std::int64_t kFloodingMethods = 20;

TEST(PackingMethods, RowsAreTheMessageTablesMethods) {
  // One row per pressure-drop method of the message catalogue, in code order, each with its
  // routines and a flooding method of the catalogue.
  ASSERT_EQ(methods().size(), static_cast<std::size_t>(kDPMethods));
  std::int64_t code = 0;
  for (const PackingMethod<double>& m : methods()) {
    EXPECT_EQ(m.dp_code, ++code);
    EXPECT_GE(m.flood_code, 1) << m.name;
    EXPECT_LE(m.flood_code, kFloodingMethods) << m.name;
    EXPECT_FALSE(m.name.empty());
    EXPECT_NE(m.rating, nullptr) << m.name;
    EXPECT_NE(m.pressure_drop, nullptr) << m.name;
    EXPECT_NE(m.sizing, nullptr) << m.name;
    EXPECT_EQ(&kolm::packing::rating_method<double>(m.dp_code), &m);
  }
  // A code without a row rates by the first (Tsai) and sizes by the Eckert line.
  for (const std::int64_t unknown : {std::int64_t{0}, std::int64_t{23}, IMISS}) {
    EXPECT_EQ(kolm::packing::rating_method<double>(unknown).dp_code, 1);
    EXPECT_EQ(kolm::packing::sizing_method<double>(unknown).sizing, kolm::packing::eckert_method<double>().sizing);
  }
  for (const std::int64_t tsai_sizing : {std::int64_t{1}, std::int64_t{2}, std::int64_t{3}})
    EXPECT_EQ(kolm::packing::sizing_method<double>(tsai_sizing).sizing, kolm::packing::eckert_method<double>().sizing);
}

TEST(PackingMethods, RowsNameMessagesOfTheCatalogue) {
  // Every message a row names is in its list; rows that size by one flooding method name the same
  // flooding messages, and the message lookup finds them through that method's first row.
  for (const PackingMethod<double>& m : methods()) {
    for (const std::int8_t k : m.dp_messages) {
      EXPECT_GE(k, 0) << m.name;
      EXPECT_LE(k, static_cast<int>(kolm::packing::kDPMessages.size())) << m.name;
    }
    for (const std::int8_t k : m.flooding_messages) {
      EXPECT_GE(k, 0) << m.name;
      EXPECT_LE(k, static_cast<int>(kolm::packing::kFloodingMessages.size())) << m.name;
    }
    const PackingMethod<double>* first = kolm::packing::find_sizing_method<double>(m.flood_code);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->flooding_messages, m.flooding_messages) << m.name;
    EXPECT_EQ(kolm::packing::find_rating_method<double>(m.dp_code), &m);
  }
  for (const std::int64_t none : {std::int64_t{2}, std::int64_t{3}, std::int64_t{21}})
    EXPECT_EQ(kolm::packing::find_sizing_method<double>(none), nullptr) << none;
}

TEST(PackingMethods, EveryPackTypeHasOneDefaultRule) {
  // Where rules of several rows cover a pack type, exactly one is the narrowest of the vendor's
  // own or of any vendor: the choice never rests on the order of the rows.
  using kolm::packing::PackTypeDefault;
  for (std::int64_t option : {0, 1}) {
    for (std::int64_t type = -3; type <= 1000; ++type) {
      for (std::int64_t vendor = 0; vendor <= 16; ++vendor) {
        std::uint64_t best = ~std::uint64_t{0};
        bool own = false;
        int ties = 0;
        for (const PackingMethod<double>& m : methods()) {
          for (const PackTypeDefault& rule : m.default_for) {
            if (!kolm::packing::covers(rule, type, vendor, option)) continue;
            const std::uint64_t width = static_cast<std::uint64_t>(rule.hi) - static_cast<std::uint64_t>(rule.lo);
            const bool vendor_rule = rule.vendor != kolm::packing::kAnyVendor;
            if (width < best || (width == best && vendor_rule && !own)) {
              best = width;
              own = vendor_rule;
              ties = 1;
            } else if (width == best && vendor_rule == own) {
              ++ties;
            }
          }
        }
        EXPECT_LE(ties, 1) << type << "/" << vendor << "/" << option;
      }
    }
  }
}

TEST(PackingMethods, CatalogueNamesAndCodesAgree) {
  for (const auto& row : kolm::catalogue::kPackDPMethods) {
    const PackingMethod<double>& m = kolm::packing::rating_method<double>(row.code);
    EXPECT_EQ(m.dp_code, row.code) << row.name;
    EXPECT_EQ(m.name, std::string_view(row.name));
  }
  std::set<std::string_view> names;
  for (const PackingMethod<double>& m : methods()) EXPECT_TRUE(names.insert(m.name).second) << m.name;
}

TEST(PackingMethods, PairingsAreTheMethodDefaults) {
  // The default pair of every pack type and vendor is a row's pressure-drop and flooding method,
  // and asking for a method by itself brings that row's flooding method.
  for (std::int64_t option : {0, 1}) {
    for (std::int64_t type = 1; type <= 999; ++type) {
      for (std::int64_t vendor = 0; vendor <= 16; ++vendor) {
        kolm::packing::PackMethodChoice c{-1, -1, false, false};
        kolm::packing::packmeth(2, type, vendor, IMISS, IMISS, option, c);
        if (c.dpMethod == -1) continue;
        EXPECT_EQ(kolm::packing::rating_method<double>(c.dpMethod).flood_code, c.floodingMethod)
            << type << "/" << vendor;
      }
    }
  }
  for (const PackingMethod<double>& m : methods()) {
    if (!m.requestable && !m.user_routine) continue;  // asked for alone, these keep the default pair
    kolm::packing::PackMethodChoice c{IMISS, IMISS, false, false};
    kolm::packing::packmeth(2, 1, 0, m.dp_code, IMISS, 0, c);
    EXPECT_EQ(c.dpMethod, m.dp_code) << m.name;
    EXPECT_EQ(c.floodingMethod, m.flood_code) << m.name;
  }
}

TEST(PackingMethods, RowsOfOneFloodingCodeAgreeOnItsFlags) {
  // A flooding method is asked for, and sizes, as one thing whichever row carries it.
  for (const PackingMethod<double>& a : methods()) {
    for (const PackingMethod<double>& b : methods()) {
      if (a.flood_code != b.flood_code) continue;
      EXPECT_EQ(a.requestable, b.requestable) << a.name << " / " << b.name;
      EXPECT_EQ(a.own_sizing, b.own_sizing) << a.name << " / " << b.name;
      EXPECT_EQ(a.stichlmair_data, b.stichlmair_data) << a.name << " / " << b.name;
    }
  }
  for (std::int64_t code : kolm::packing::kUnlistedOwnFloodingCodes)
    EXPECT_EQ(kolm::packing::find_sizing_method<double>(code), nullptr) << code;
}

}  // namespace
