/*
 * Drives the engine-facing functions that file, read back and print messages, calling them as an
 * engine routine would: arguments by address, with the lengths of character fields passed by value
 * at the end. A message is one run of 80-character lines, and a 64-bit integer handle stands for a
 * C++ object, with 0 for none. Records are filed into a results list through its handle, then
 * checked in the list itself or through the read-back function. The history tests capture the
 * written lines and compare unit and text. An object must be created before its handle is used and
 * deleted once.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "channel/engctl.h"
#include "channel/handles.h"
#include "support/history_capture.h"
#include "support/process_state.h"
#include "channel/messages.h"
#include "kolm/messages.h"
#include "kolm/results.h"
#include "numeric/real.h"

namespace {

using kolm::testing::HistoryCapture;
namespace kf = kolm::channel;

// The line may hold at most 80 characters: the subtraction is unsigned, so a longer one would wrap
// to a huge count and the string constructor would throw.
std::string pad80(const std::string& s) { return s + std::string(80 - s.size(), ' '); }

// A message of n 80-character lines, as an engine routine composes it.
std::string message(const std::vector<std::string>& lines) {
  // No separator goes between the lines, so line i starts at offset 80 * i, which the tests use to
  // place a NUL or cut out a line.
  std::string all;
  for (const auto& l : lines) all += pad80(l);
  return all;
}

// A diagnostic object and a results list created through the handle functions.
struct Handles {
  // The error cell starts at -1, so a later 0 shows that the create function wrote it.
  std::int64_t diag = 0, res = 0, ierr = -1;
  Handles(std::int64_t unit, std::int64_t level) {
    CREATE_DIAGOBJECT_F(&unit, &level, &diag, &ierr);
    EXPECT_EQ(ierr, 0);
    CREATE_RESULTSOBJECT_F(&res, &ierr);
    EXPECT_EQ(ierr, 0);
  }
  // Deleting in the destructor also covers a test that leaves early through a failed ASSERT.
  ~Handles() {
    DELETE_DIAGOBJECT_F(&diag, &ierr);
    DELETE_RESULTSOBJECT_F(&res, &ierr);
  }
  // The pointer is borrowed from the handle and must not outlive this object, whose destructor
  // deletes the list.
  CQVKOLMResults* list() const { return kf::from_handle<CQVKOLMResults>(res); }
};

// Reads record i back with QVKOLM_GETRESULT_F into fields of the given lengths.
struct ReadBack {
  std::string name, lines;
  std::int64_t level = -1, n = -1, ierr = -1;
  std::array<std::int64_t, 7> words{};
  // Both strings are filled with '#' and the numbers start at -1 or 0, so a test can tell an
  // output that was left alone from one written as blank. The call runs in the constructor; the
  // fields hold its results afterwards.
  ReadBack(std::int64_t res, std::int64_t index, std::size_t name_len, std::size_t lines_len)
      : name(name_len, '#'), lines(lines_len, '#') {
    QVKOLM_GETRESULT_F(&res, &index, name.data(), &level, &words[0], &words[1], &words[2], &words[3], &words[4],
                       &words[5], &words[6], &n, lines.data(), &ierr, static_cast<std::int64_t>(name_len),
                       static_cast<std::int64_t>(lines_len));
  }
};

void file(std::int64_t res, const char* name, std::int64_t name_len, std::int64_t code, std::int64_t n,
          const char* lines, std::int64_t* ierr) {
  // The order matters: the first two words come back as MessageIndex 2 and MessageLevel 5, the
  // third as EngineWord3, the last two as MessageClass 2 and MessageFlag 0.
  const std::array<std::int64_t, 7> w{2, 5, kolm::numeric::IMISS, 0, 0, 2, 0};
  // The final length, 80, is that of one line; the count n tells how many such lines follow each
  // other in the text.
  QVKOLM_IRRCHK(&res, name, &code, &w[0], &w[1], &w[2], &w[3], &w[4], &w[5], &w[6], &n, lines, ierr, name_len,
                80);
}

TEST(EngineRecords, FiledRecordReadsBackWithBlankPaddedLines) {
  Handles h(0, 5);
  const std::string text = message({"*** FLOODING BEYOND LIMIT", "    SECTION   1 STAGE   4", "    CHECK THE DIAMETER"});
  std::int64_t ierr = -1;
  file(h.res, "PACKSR  ", 8, 400000007, 3, text.data(), &ierr);
  EXPECT_EQ(ierr, 0);
  ASSERT_EQ(h.list()->getCount(), 1);
  const CQVKOLMResult& r = *h.list()->getItem(0);
  EXPECT_STREQ(r.Source, "PACKSR  ");
  EXPECT_EQ(r.Code, 400000007);
  EXPECT_EQ(r.NumberOfMessages, 3);
  EXPECT_EQ(r.MessageIndex, 2);
  EXPECT_EQ(r.MessageLevel, 5);
  EXPECT_EQ(r.EngineWord3, kolm::numeric::IMISS);
  EXPECT_EQ(r.MessageClass, 2);
  EXPECT_EQ(r.MessageFlag, 0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(std::string(r.MessageText[i]), text.substr(80 * i, 80)) << i;

  const ReadBack back(h.res, 0, 10, 300);
  EXPECT_EQ(back.ierr, 0);
  EXPECT_EQ(back.name, "PACKSR    ");
  // Level 5 agrees with the code: 9 minus its leading digit 4. The second word passed in is 5 as
  // well.
  EXPECT_EQ(back.level, 5);
  EXPECT_EQ(back.words, (std::array<std::int64_t, 7>{2, 5, kolm::numeric::IMISS, 0, 0, 2, 0}));
  EXPECT_EQ(back.n, 3);
  // Three lines take 240 of the 300 characters, and the remaining 60 are blanked.
  EXPECT_EQ(back.lines, text + std::string(60, ' '));

  std::int64_t count = -1;
  QVKOLM_GETRESSCOUNT_F(&h.res, &count, &ierr);
  EXPECT_EQ(count, 1);
}

TEST(EngineRecords, TextConversionRules) {
  struct Case {
    const char* what;
    std::string name;      // name field as passed
    std::string text;      // text field as passed
    std::int64_t n;
    const char* source;    // Source of the record
    std::vector<std::string> lines;
  };
  // The length must be given, because a string built from the bare literal would stop at its first
  // NUL and be empty.
  const std::string nul4("\0\0\0\0", 4);
  // Names shorter than 8 characters are padded to 8, longer ones are not cut. In the NUL case the
  // second line starts at offset 80, so offset 82 replaces its third letter and "def" is filed as
  // "de". When the text starts with four NULs, the characters behind them are dropped, yet the
  // count of 2 still gives two blank lines.
  const std::vector<Case> cases = {
      {"blank last line", "KOLMER", message({"first", "second", ""}), 3, "KOLMER  ",
       {pad80("first"), pad80("second"), pad80("")}},
      {"all lines blank", "PackRT1 ", message({"", ""}), 2, "PackRT1 ", {pad80(""), pad80("")}},
      {"four leading NULs stand for no text", nul4 + "ABCD", nul4 + message({"x", "y"}).substr(4), 2, "        ",
       {pad80(""), pad80("")}},
      {"a NUL ends the text", std::string("PACKSR\0XY", 9), message({"abc", "def"}).replace(82, 1, 1, '\0'), 2,
       "PACKSR  ", {pad80("abc"), pad80("de")}},
      {"a count above 8 is read as 8", "PackSZ1", message(std::vector<std::string>(9, "m")), 12, "PackSZ1 ",
       std::vector<std::string>(8, pad80("m"))},
      {"a negative count files no line", "PACKSR", message({"m"}), -3, "PACKSR  ", {}},
      {"long name kept whole", "A_LONGER_NAME", message({"m"}), 1, "A_LONGER_NAME", {pad80("m")}},
  };
  for (const Case& c : cases) {
    Handles h(0, 0);
    const std::array<std::int64_t, 7> w{1, 0, 0, 0, 0, 3, 1};
    std::int64_t code = 500000003, ierr = -1;
    // Here the text length is that of the whole text, not of one line as in the helper above.
    QVKOLM_IRRCHK_F(&h.res, c.name.data(), &code, &w[0], &w[1], &w[2], &w[3], &w[4], &w[5], &w[6], &c.n,
                    c.text.data(), &ierr, static_cast<std::int64_t>(c.name.size()),
                    static_cast<std::int64_t>(c.text.size()));
    EXPECT_EQ(ierr, 0) << c.what;
    ASSERT_EQ(h.list()->getCount(), 1) << c.what;
    const CQVKOLMResult& r = *h.list()->getItem(0);
    EXPECT_STREQ(r.Source, c.source) << c.what;
    // This has to be an ASSERT: the loop below indexes both the stored lines and the expected ones
    // by the same count.
    ASSERT_EQ(r.NumberOfMessages, static_cast<int>(c.lines.size())) << c.what;
    for (std::size_t i = 0; i < c.lines.size(); ++i) EXPECT_EQ(std::string(r.MessageText[i]), c.lines[i]) << c.what;
  }
}

TEST(EngineRecords, NoListOrAListThatCannotGrowFilesNothing) {
  // Handle 0 means that no list is wanted, so filing reports success and does nothing.
  std::int64_t none = 0, ierr = -1;
  file(none, "PACKSR  ", 8, 400000007, 1, message({"m"}).data(), &ierr);
  EXPECT_EQ(ierr, 0);

  Handles h(0, 0);
  // An empty list has no capacity, so the first record already needs growth, and a step of -1
  // makes that growth fail with 900000001.
  h.list()->ResultList.GrowthStep = -1;
  file(h.res, "PACKSR  ", 8, 400000007, 1, message({"m"}).data(), &ierr);
  EXPECT_EQ(ierr, 900000001);
  EXPECT_EQ(h.list()->getCount(), 0);  // and the record built for it is freed (leak sanitizer)
}

TEST(EngineRecords, ACountAboveEightReadsEightLinesOnly) {
  // The caller's lines hold exactly 8 x 80 characters: the sanitizer catches any read past them.
  const std::string text = message(std::vector<std::string>(8, "m"));
  // A vector is used because a string keeps a terminator behind its last character, which would
  // hide a read one past the end.
  const std::vector<char> lines(text.begin(), text.end());
  Handles h(1, 0);
  HistoryCapture capture;
  std::int64_t n = 12, ierr = -1;
  MSGTOHIS(&h.diag, &n, lines.data(), 80);
  EXPECT_EQ(capture.lines().size(), 8u);
  file(h.res, "PACKSR  ", 8, 400000007, 12, lines.data(), &ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(h.list()->getItem(0)->NumberOfMessages, 8);
  std::vector<char> buffer(640, '#');
  // The buffer holds 8 x 80 = 640 characters, so the clamped message fills it exactly and no '#'
  // remains.
  MSGMANYTOONE(&n, lines.data(), buffer.data(), 80, 640);
  EXPECT_EQ(std::string(buffer.begin(), buffer.end()), text);
}

TEST(EngineRecords, ReadBackOfAMissingRecordLeavesOutputsUntouched) {
  Handles h(0, 0);
  std::int64_t ierr = -1;
  file(h.res, "PACKSR  ", 8, 400000007, 1, message({"m"}).data(), &ierr);
  // Indexes count from 0. With one record stored, 1 is the first index past the end, and each of
  // these gives error 1.
  for (std::int64_t index : {-1, 1, 1000}) {
    const ReadBack back(h.res, index, 8, 80);
    EXPECT_EQ(back.ierr, 1) << index;
    EXPECT_EQ(back.name, std::string(8, '#'));
    EXPECT_EQ(back.lines, std::string(80, '#'));
    EXPECT_EQ(back.level, -1);
    EXPECT_EQ(back.n, -1);
    EXPECT_EQ(back.words, (std::array<std::int64_t, 7>{}));
  }
}

TEST(EngineRecords, ReadBackWithoutListBlanksCharacterOutputsAfterTheirNul) {
  std::int64_t none = 0, index = 0, level = 7, n = 7, ierr = -1;
  std::array<std::int64_t, 7> w{9, 9, 9, 9, 9, 9, 9};
  char name[8] = {'A', 'B', '\0', 'x', 'x', 'x', 'x', 'x'};
  char lines[6] = {'L', '\0', 'y', 'y', 'y', 'y'};
  // Without a list the call succeeds, unlike a missing record in an existing list. Each character
  // field keeps what stands before its first NUL and is blanked from there to its given length;
  // the numbers keep their values.
  QVKOLM_GETRESULT_F(&none, &index, name, &level, &w[0], &w[1], &w[2], &w[3], &w[4], &w[5], &w[6], &n, lines, &ierr, 8,
                     6);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(std::string(name, 8), "AB      ");
  EXPECT_EQ(std::string(lines, 6), "L     ");
  EXPECT_EQ(level, 7);
  EXPECT_EQ(n, 7);
}

TEST(EngineRecords, ReadBackWritesOnlyWithinTheOutputFields) {
  CQVKOLMResults* list = QVKOLM_GetQVKOLMResults();
  CQVKOLMResult r;
  std::strcpy(r.Source, "HOST RECORD NAME");
  r.AddMessage("short");
  r.AddMessage("second");
  r.Code = 900000061;
  // The list stores its own copy, so the local record can go out of scope without harm.
  list->addError(r);
  // No Handles object owns this list, so the test frees it itself at the end.
  const std::int64_t res = kf::to_handle(list);
  // Four characters cut the name to "HOST". Of the 100 for lines, 80 take "short" with its padding
  // and 20 remain: 6 for "second" and 14 blanks. Lines added by the host are stored without
  // padding, so the read-back adds it.
  const ReadBack back(res, 0, 4, 100);  // room for one line and a part of the next
  EXPECT_EQ(back.ierr, 0);
  EXPECT_EQ(back.name, "HOST");
  EXPECT_EQ(back.level, 0);
  EXPECT_EQ(back.n, 2);
  EXPECT_EQ(back.lines, pad80("short") + "second" + std::string(14, ' '));
  QVKOLM_FreeQVKOLMResults(list);
}

TEST(HandleFunctions, QueriesWithAndWithoutObjects) {
  // The value is set to -1 before each query on handle 0, which shows that the 0 is written by the
  // call and not left over.
  std::int64_t zero = 0, value = -1, ierr = -1;
  QVKOLM_GETDIAGLEVEL_F(&zero, &value, &ierr);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(ierr, 0);
  value = -1;
  QVKOLM_GETNH_F(&zero, &value, &ierr);
  EXPECT_EQ(value, 0);
  value = -1;
  QVKOLM_GETRESSCOUNT_F(&zero, &value, &ierr);
  EXPECT_EQ(value, 0);
  DELETE_DIAGOBJECT_F(&zero, &ierr);
  EXPECT_EQ(ierr, 0);
  DELETE_RESULTSOBJECT_F(&zero, &ierr);
  EXPECT_EQ(ierr, 0);

  Handles h(6, 5);
  QVKOLM_GETDIAGLEVEL_F(&h.diag, &value, &ierr);
  EXPECT_EQ(value, 5);
  EXPECT_EQ(kf::object_diag_level(h.diag), 5);
  QVKOLM_GETNH_F(&h.diag, &value, &ierr);
  EXPECT_EQ(value, 6);
  QVKOLM_GETRESSCOUNT_F(&h.res, &value, &ierr);
  EXPECT_EQ(value, 0);
}

TEST(HandleFunctions, DeleteLeavesTheHandleCell) {
  std::int64_t unit = 1, level = 2, handle = 0, ierr = -1;
  CREATE_DIAGOBJECT_F(&unit, &level, &handle, &ierr);
  ASSERT_NE(handle, 0);
  const std::int64_t kept = handle;
  DELETE_DIAGOBJECT_F(&handle, &ierr);
  EXPECT_EQ(ierr, 0);
  // The cell keeps its old number, so a handle that is not 0 does not prove that the object still
  // exists. The caller must not use it again.
  EXPECT_EQ(handle, kept);
}

TEST(History, LinesAreWrittenWhole80CharactersInOrder) {
  HistoryCapture capture;
  Handles h(6, 0);
  std::string text = message({"", "  KISTER METHOD NOT ALLOWED", "third"});
  text[80 + 40] = '\0';  // a NUL a routine left in its line is written as a blank
  std::int64_t n = 3;
  MSGTOHIS(&h.diag, &n, text.data(), 80);
  ASSERT_EQ(capture.lines().size(), 3u);
  EXPECT_EQ(capture.lines()[0].unit, 6);
  EXPECT_EQ(capture.lines()[0].text, pad80(""));
  // Offset 40 lies in the padding behind the 27 characters of text, so a blank there gives the
  // plain padded line.
  EXPECT_EQ(capture.lines()[1].text, pad80("  KISTER METHOD NOT ALLOWED"));
  EXPECT_EQ(capture.lines()[2].text, pad80("third"));
}

TEST(History, WrittenOnlyForAUnitAboveZero) {
  struct Case { std::int64_t unit; std::size_t lines; std::int32_t seen; };
  // The test for a unit above zero must see the full 64-bit number. 2^32 + 7 passes it and reaches
  // the output as 7, its low 32 bits.
  for (const Case c : {Case{0, 0, 0}, Case{-3, 0, 0}, Case{1, 2, 1}, Case{(std::int64_t{1} << 32) + 7, 2, 7}}) {
    // A new capture for each case keeps lines of the previous one out of the count.
    HistoryCapture capture;
    Handles h(c.unit, 0);
    std::int64_t n = 2, ierr = -1;
    const std::string text = message({"a", "b"});
    QVKOLM_FORTRANMSGTOHIS_F(&h.diag, &n, text.data(), &ierr, 160);
    EXPECT_EQ(ierr, 0);
    ASSERT_EQ(capture.lines().size(), c.lines) << c.unit;
    if (c.lines > 0) {
      EXPECT_EQ(capture.lines()[0].unit, c.seen);
    }
  }
  HistoryCapture capture;
  std::int64_t none = 0, n = 1, ierr = -1;
  // The temporary string lives until the end of the full call, so its data pointer is valid
  // throughout it.
  MSGTOHIS(&none, &n, pad80("x").data(), 80);
  QVKOLM_FORTRANMSGTOHIS_F(&none, &n, pad80("x").data(), &ierr, 80);
  EXPECT_EQ(ierr, 0);
  EXPECT_TRUE(capture.lines().empty());
}

TEST(History, UnitWriterNeverReadsPastTheText) {
  HistoryCapture capture;
  std::int64_t nh = 4, n = 3;
  const char* text = "abc";
  // This function gets no length, so the terminator has to end the reading. Three lines are asked
  // for but three characters exist: the first line is "abc" padded and the rest are blank.
  MSGTOUNIT(&nh, &n, text);
  ASSERT_EQ(capture.lines().size(), 3u);
  EXPECT_EQ(capture.lines()[0].text, pad80("abc"));
  EXPECT_EQ(capture.lines()[2].text, pad80(""));
  capture.clear();
  n = 9;
  // A null text still writes lines, and the count of 9 is held to 8.
  MSGTOUNIT(&nh, &n, nullptr);
  EXPECT_EQ(capture.lines().size(), 8u);
  capture.clear();
  nh = 0;
  MSGTOUNIT(&nh, &n, text);
  EXPECT_TRUE(capture.lines().empty());
}

TEST(History, AFailingHostOutputDoesNotEscapeIntoTheEngine) {
  // The installed output throws on the first line, standing in for a host whose output has failed.
  // The exception must stop inside the message functions.
  const kolm::testing::InstalledHistoryOutput closed(
      [](std::int32_t, const char*, void*) { throw std::runtime_error("host output closed"); }, nullptr);
  Handles h(5, 0);
  std::int64_t n = 1, ierr = -1;
  const std::string text = pad80("x");
  EXPECT_NO_THROW(QVKOLM_FORTRANMSGTOHIS_F(&h.diag, &n, text.data(), &ierr, 80));
  EXPECT_EQ(ierr, 1);
  // This form has no error argument, so the failure goes unreported; the one above turns it into
  // error 1.
  EXPECT_NO_THROW(MSGTOHIS(&h.diag, &n, text.data(), 80));
}

TEST(History, DefaultOutputIsStandardOutput) {
  std::int64_t nh = 2, n = 1;
  ::testing::internal::CaptureStdout();
  // No capture is installed here, so the line goes to standard output as 80 characters and a
  // newline, without the unit number.
  MSGTOUNIT(&nh, &n, "hello");
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), pad80("hello") + "\n");
}

TEST(MessageBuffers, ManyToOneAndBack) {
  std::string lines = message({"one", "two"});
  lines[5] = '\0';
  std::string buffer(640, '#');
  std::int64_t n = 2;
  // Packing copies the NUL as it is and blanks the rest of the buffer, 640 - 160 = 480 characters.
  // The NUL turns into a blank on the way back.
  MSGMANYTOONE(&n, lines.data(), buffer.data(), 80, 640);
  EXPECT_EQ(buffer.substr(0, 160), lines);
  EXPECT_EQ(buffer.substr(160), std::string(480, ' '));

  std::string out(240, '#');
  n = 2;
  // The output comes before the input here, the reverse of the packing call. Two lines are
  // written, so the third line's room in the output keeps its '#'.
  QVKOLM_MSGONETOMANY(&n, out.data(), buffer.data(), 80, 640);
  EXPECT_EQ(out.substr(0, 160), message({"one", "two"}));  // the NUL became a blank
  EXPECT_EQ(out.substr(160), std::string(80, '#'));

  // A buffer shorter than the lines asked for is not read past its length.
  n = 1;
  QVKOLM_MSGONETOMANY(&n, out.data(), "ab", 80, 2);
  EXPECT_EQ(out.substr(0, 80), pad80("ab"));
}

TEST(EngineSide, StringFormsPadCutAndClamp) {
  HistoryCapture capture;
  Handles h(3, 8);
  const std::string long_line(100, 'L');
  {
    // (a longer line is cut, and told to the long-line watch)
    const kolm::testing::LongLineRecord long_lines;
    // The watch receives the original length and the whole line, while the history gets the first
    // 80 characters.
    kf::msg_to_his(h.diag, {"short", long_line});
    EXPECT_EQ(long_lines.lines(), std::vector<std::string>{"100: " + long_line});
  }
  ASSERT_EQ(capture.lines().size(), 2u);
  EXPECT_EQ(capture.lines()[0].text, pad80("short"));
  EXPECT_EQ(capture.lines()[1].text, std::string(80, 'L'));

  kf::ENGCTL ctl{};
  ctl.DIAGOBJ = h.diag;
  capture.clear();
  const std::vector<std::string_view> ten(10, "x");
  kf::msg_to_his(ctl.DIAGOBJ, ten);
  EXPECT_EQ(capture.lines().size(), 8u);

  // The seven words are given as one list, and the result is the error code. An empty line counts
  // as a blank line of the message, so two lines are filed.
  EXPECT_EQ(kf::irrchk(h.res, "PackRT1", 400000010, {10, 8, kolm::numeric::IMISS, 0, 0, 3, 1}, {"range", ""}), 0);
  const ReadBack back(h.res, 0, 8, 160);
  EXPECT_EQ(back.name, "PackRT1 ");
  EXPECT_EQ(back.words[0], 10);
  EXPECT_EQ(back.words[6], 1);
  EXPECT_EQ(back.lines, message({"range", ""}));
  EXPECT_EQ(kf::irrchk(0, "PackRT1", 400000010, {}, {"ignored"}), 0);
}

TEST(Boundary, FieldToTextAndBack) {
  struct Case { std::string field; std::string text; };
  // The text ends at the first NUL, then trailing blanks are dropped; leading blanks stay, as " a
  // b " becomes " a b".
  for (const Case& c : {Case{"abc   ", "abc"}, Case{std::string("ab\0cd  ", 7), "ab"}, Case{std::string("\0\0\0\0x", 5), ""},
                        Case{std::string("\0\0\0", 3), ""}, Case{"      ", ""}, Case{" a b ", " a b"}}) {
    EXPECT_EQ(kf::field_to_text(c.field.data(), static_cast<std::int64_t>(c.field.size())), c.text);
  }
  EXPECT_EQ(kf::field_to_text(nullptr, 10), "");
  char out[6];
  // The field is filled to its full length with no terminator, so the result must be read by
  // length.
  kf::text_to_field("toolong", out, 6);
  EXPECT_EQ(std::string(out, 6), "toolon");
  kf::text_to_field("ab", out, 6);
  EXPECT_EQ(std::string(out, 6), "ab    ");
}

TEST(EngineControl, DiagnosticLevelOfACalculation) {
  std::int64_t level = 3;
  // The level is both input and output: it is filled in when it holds IMISS, from the object if
  // there is a handle, else with 4.
  kf::GETDIAGLVL(level, 0);
  EXPECT_EQ(level, 3);  // a level already set stays
  level = kolm::numeric::IMISS;
  kf::GETDIAGLVL(level, 0);
  EXPECT_EQ(level, 4);  // no diagnostic object
  const std::int64_t nh = 6, lvl = 7;
  std::int64_t handle = 0, ierr = 0;
  CREATE_DIAGOBJECT_F(&nh, &lvl, &handle, &ierr);
  ASSERT_EQ(ierr, 0);
  level = kolm::numeric::IMISS;
  kf::GETDIAGLVL(level, handle);
  EXPECT_EQ(level, 7);
  DELETE_DIAGOBJECT_F(&handle, &ierr);
}

}  // namespace
