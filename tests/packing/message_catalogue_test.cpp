/*
 * Calls QVKOLM_KOLMER with a section number, a flooding code and method, a pressure-drop code and
 * method and a flag, then compares the records it files and the flag it returns with two expected
 * tables. A map leads from method and code magnitude to a message number, and that number picks
 * the expected record from a vector. Records pile up in the PackingHandles that a call is given,
 * so a test that needs one call's records alone takes fresh handles.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "kolm/packing_engine.h"
#include "packing/message_catalogue.h"
#include "packing/packing_records.h"

namespace {

using kolm::testing::PackingHandles;
using kolm::testing::pad80;

// The leading digit of number also fixes the expected return flag: 7 (as in 700000012) gives -2
// and 4 gives 0. Neither number nor index is unique, so a record is identified by the fields
// together.
struct Expected {
  std::int64_t number, index, cls;
  std::size_t lines;
};

// The catalogue as printed: (method, |code|) -> message, and each message's number, index,
// class and line count.
const std::map<std::pair<int, int>, int> kFlooding = {
    {{1, 1}, 1},   {{1, 2}, 2},   {{1, 3}, 3},   {{4, 1}, 4},   {{4, 2}, 5},   {{5, 1}, 6},   {{5, 2}, 7},
    {{5, 3}, 8},   {{5, 4}, 9},   {{5, 5}, 10},  {{5, 6}, 11},  {{6, 1}, 12},  {{6, 2}, 13},  {{6, 3}, 14},
    {{6, 4}, 21},  {{6, 5}, 22},  {{7, 1}, 15},  {{7, 2}, 16},  {{8, 1}, 17},  {{8, 2}, 18},  {{8, 3}, 19},
    {{8, 4}, 20},  {{10, 1}, 25}, {{12, 4}, 23}, {{13, 1}, 24}, {{20, 1}, 26}, {{20, 2}, 27}};
const std::map<std::pair<int, int>, int> kPressureDrop = {
    {{1, 1}, 1},   {{1, 2}, 2},   {{3, 1}, 3},   {{3, 2}, 4},   {{3, 3}, 5},   {{4, 1}, 6},   {{4, 2}, 7},
    {{4, 3}, 8},   {{5, 1}, 9},   {{5, 2}, 10},  {{5, 3}, 11},  {{5, 4}, 12},  {{5, 5}, 13},  {{5, 6}, 14},
    {{5, 7}, 15},  {{7, 1}, 16},  {{8, 1}, 17},  {{8, 2}, 18},  {{8, 3}, 19},  {{8, 4}, 20},  {{8, 5}, 21},
    {{8, 6}, 22},  {{9, 1}, 23},  {{10, 1}, 24}, {{10, 2}, 25}, {{10, 3}, 26}, {{10, 4}, 27}, {{13, 5}, 28},
    {{15, 1}, 29}, {{15, 2}, 30}, {{21, 1}, 31}, {{21, 2}, 32}, {{22, 1}, 33}, {{22, 2}, 34}};
// Position is the message number less one, so order matters: an entry inserted in the middle
// shifts the meaning of the later map values. Messages 10 and 11 share a number and differ only in
// index, while 20 and 21 are equal in all four fields.
const std::vector<Expected> kFloodingMessages = {
    {400000010, 1, 2, 3},  {400000011, 2, 2, 3},  {700000012, 3, 2, 3},  {400000013, 4, 2, 3},
    {400000014, 5, 2, 3},  {400000015, 6, 2, 3},  {400000016, 7, 2, 3},  {400000017, 8, 2, 3},
    {400000018, 9, 2, 3},  {400000019, 10, 2, 3}, {400000019, 11, 2, 3}, {700000021, 12, 2, 4},
    {700000022, 13, 2, 4}, {400000023, 14, 2, 3}, {400000024, 15, 2, 3}, {400000025, 16, 2, 3},
    {400000026, 17, 2, 3}, {400000027, 18, 2, 3}, {400000028, 19, 2, 3}, {400000029, 20, 2, 3},
    {400000029, 20, 2, 3}, {400000023, 20, 2, 3}, {700000031, 21, 2, 3}, {700000032, 21, 2, 2},
    {700000033, 21, 2, 2}, {700000059, 26, 2, 2}, {700000062, 43, 2, 2}};
// Indices start at 101, clear of the flooding ones. Messages 30 to 32 share index 130 and are told
// apart by number and line count.
const std::vector<Expected> kPressureDropMessages = {
    {400000034, 101, 3, 3}, {400000035, 102, 3, 3}, {400000036, 103, 3, 3}, {400000037, 104, 3, 3},
    {700000038, 105, 2, 3}, {400000036, 106, 3, 3}, {400000037, 107, 3, 3}, {700000038, 108, 2, 3},
    {400000036, 109, 3, 3}, {400000037, 110, 3, 3}, {700000038, 111, 2, 3}, {400000039, 112, 2, 3},
    {400000040, 113, 2, 3}, {400000041, 114, 2, 3}, {400000042, 115, 2, 3}, {400000043, 116, 2, 3},
    {400000045, 117, 2, 3}, {400000046, 118, 2, 3}, {400000047, 119, 2, 3}, {400000048, 120, 2, 3},
    {400000049, 121, 3, 3}, {400000050, 122, 3, 3}, {700000051, 123, 2, 3}, {400000052, 124, 2, 3},
    {400000053, 125, 2, 3}, {400000036, 126, 3, 3}, {400000037, 127, 3, 3}, {700000054, 128, 2, 3},
    {700000055, 129, 2, 2}, {700000056, 130, 2, 4}, {700000057, 130, 2, 3}, {700000058, 130, 2, 2},
    {700000060, 142, 2, 2}, {700000062, 143, 2, 2}};

// The flag is read and written by the call; taking it by value lets callers pass a literal and get
// the updated flag back.
std::int64_t kolmer(const PackingHandles& h, std::int64_t nsect, std::int64_t fl, std::int64_t dp,
                    std::int64_t flm, std::int64_t dpm, std::int64_t flag) {
  QVKOLM_KOLMER(&h.diag, &h.res, &nsect, &fl, &dp, &flm, &dpm, &flag);
  return flag;
}

// Every (method, code) of both tables, signs and codes beyond the tables included, and methods
// outside them: the record filed (or none), its words and lines, and the return flag.
TEST(PackingMessageCatalogue, EveryMethodAndCode) {
  for (int table = 0; table < 2; ++table) {
    const auto& map = table == 0 ? kFlooding : kPressureDrop;
    const auto& messages = table == 0 ? kFloodingMessages : kPressureDropMessages;
    // The highest method with an entry in each table; the loop runs three past it, and starts at
    // -1, to cover methods outside.
    const int methods = table == 0 ? 20 : 22;
    for (int method = -1; method <= methods + 3; ++method) {
      for (int code = -9; code <= 9; ++code) {
        SCOPED_TRACE(testing::Message() << "table " << table << " method " << method << " code " << code);
        // Fresh handles for each combination, so that the record count below belongs to this call
        // alone.
        PackingHandles h(0, 6);
        // The other table gets code 0, which files nothing, so at most one record can appear.
        const std::int64_t fl = table == 0 ? code : 0, dp = table == 1 ? code : 0;
        const std::int64_t flag = kolmer(h, 7, fl, dp, table == 0 ? method : 1, table == 1 ? method : 1, 0);
        const auto records = h.records();
        // The sign does not select the message. For flooding method 6, code -4 looks up {6, 4},
        // finds message 21 and expects messages[20], which is 400000029 with index 20.
        const auto it = map.find({method, code < 0 ? -code : code});
        if (it == map.end() || code == 0) {
          EXPECT_TRUE(records.empty());
          EXPECT_EQ(flag, 0);
          continue;
        }
        const Expected& e = messages[static_cast<std::size_t>(it->second - 1)];
        // Must stop the test here on a mismatch, since records[0] is read next.
        ASSERT_EQ(records.size(), 1u);
        const auto& r = records[0];
        EXPECT_EQ(r.source, "KOLMER  ");
        EXPECT_EQ(r.code, e.number);
        EXPECT_EQ(r.index, e.index);
        EXPECT_EQ(r.cls, e.cls);
        EXPECT_EQ(r.level, 6);
        EXPECT_EQ(r.word3, 99999999);
        EXPECT_EQ(r.flag, 0);
        ASSERT_EQ(r.lines.size(), e.lines);
        bool section_seen = false;
        for (const std::string& line : r.lines) {
          EXPECT_EQ(line.size(), 80u);
          EXPECT_EQ(line.substr(0, 6), "      ");
          // The section number is right-aligned in a field of 12 characters. Which line carries it
          // varies by message, so all lines are searched.
          if (line.find("(           7)") != std::string::npos) section_seen = true;
        }
        EXPECT_TRUE(section_seen);
        // Integer division keeps the leading digit: 700000021 gives 7 and 400000010 gives 4.
        EXPECT_EQ(flag, e.number / 100000000 == 7 ? -2 : 0);
      }
    }
  }
}

// Lines are compared character by character, padding included, so spellings such as CALULATED and
// LQIUID are part of the expected text.
TEST(PackingMessageCatalogue, TextsAsPrinted) {
  PackingHandles h;
  kolmer(h, 7, -1, 0, 1, 1, 0);
  // A five-digit section shows that the field keeps its width: fewer leading blanks, same closing
  // bracket position.
  kolmer(h, 12345, 0, 2, 1, 21, 0);
  kolmer(h, 3, 0, 2, 1, 15, 0);
  const auto r = h.records();
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0].lines, (std::vector<std::string>{
                            pad80("      FLOW PARAMETER VIOLATES THE LOWER LIMIT FOR THE ECKERT FLOODING"),
                            pad80("      CORRELATION; CALULATED COLUMN DIAMETER OR FLOODING APPROACH"),
                            pad80("      FOR SECTION (           7) MAY NOT BE ACCURATE.")}));
  EXPECT_EQ(r[1].lines, (std::vector<std::string>{
                            pad80("      MONTZ PRESSURE DROP CALCULATION FAILED. UNREASONABLE"),
                            pad80("      LQIUID LOADING FOR SECTION (       12345).")}));
  EXPECT_EQ(r[2].lines[0], pad80("      CALCULATED LIQUID HOLDUP THAT IN TURN IS USED FOR PRESSURE DROP"));
  EXPECT_EQ(r[2].lines[2], pad80("      RANGE.  PRESSURE DROP CALCULATED FOR SECTION (           3) MAY NOT BE"));
}

TEST(PackingMessageCatalogue, BothMessagesInOrderAndTheReturnFlagRule) {
  PackingHandles h;
  // Flooding code 3 of method 1 is message 3 and pressure-drop code 5 of method 13 is message 28;
  // the flooding record comes first.
  EXPECT_EQ(kolmer(h, 1, 3, 5, 1, 13, 0), -2);
  const auto r = h.records();
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].code, 700000012);
  EXPECT_EQ(r[1].code, 700000054);

  PackingHandles g;
  EXPECT_EQ(kolmer(g, 1, 0, 2, 1, 21, -1), -1);  // a flag already set stays
  EXPECT_EQ(kolmer(g, 1, -1, 0, 1, 1, 5), 5);    // a warning leaves any flag
  EXPECT_EQ(kolmer(g, 1, -1, 0, 1, 1, -2), -2);
  // One record per call: the incoming flag does not hold back filing.
  EXPECT_EQ(g.records().size(), 3u);
}

// A method beyond the tables (a requested method of 23 on a generic packing, flooding 21) and
// extreme codes file nothing and touch nothing.
TEST(PackingMessageCatalogue, OutsideTheTablesFilesNothing) {
  PackingHandles h;
  // Methods 21 and 23 lie one past the end of their tables. INT64_MIN has no positive counterpart,
  // so taking its magnitude by plain negation would overflow.
  for (const auto& [fl, dp, flm, dpm] : std::vector<std::array<std::int64_t, 4>>{
           {-1, -1, 21, 23}, {-1, -1, 0, 0}, {INT64_MIN, INT64_MIN, 1, 1}, {INT64_MAX, INT64_MAX, 1, 1},
           {-1, -1, INT64_MIN, INT64_MIN}, {-1, -1, INT64_MAX, INT64_MAX}}) {
    EXPECT_EQ(kolmer(h, 1, fl, dp, flm, dpm, 0), 0);
  }
  EXPECT_TRUE(h.records().empty());
}

TEST(PackingMessageCatalogue, WithoutAResultsListNothingIsFiled) {
  // With both handles 0 there is nowhere to file, yet flooding code 3 of method 1 (700000012) must
  // still turn the flag to -2.
  const std::int64_t none = 0, nsect = 1, fl = 3, dp = 0, m = 1;
  std::int64_t flag = 0;
  QVKOLM_KOLMER(&none, &none, &nsect, &fl, &dp, &m, &m, &flag);
  EXPECT_EQ(flag, -2);
}

}  // namespace
