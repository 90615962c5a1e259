// What QVKOLM_PACKSR (and its derivative entry) reports for a section whose segments give no
// diameter, and for a flow parameter of 0 or below: the diameter of such a segment and of a
// section none of whose segments gave one is 0 (never 1e35), nothing formed at a diameter is rated
// at it, and the segment's flooding code reaches the worst code, ISTAT, PKSRRES and the catalogue
// messages; a correlation read at the logarithm of a flow parameter of 0 keeps its value missing
// but reports the code of a flow parameter below its range, while one below 0 is refused. No value
// or derivative is infinite, not a number or made from the marker.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "kolm/packing_sections.h"
#include "kolm/results.h"
#include "packing/packed_section_answers.h"
#include "packing/packed_section_fixture.h"
#include "packing/packing_records.h"
#include "support/history_capture.h"
#include "support/packed_section_entry.h"
#include "support/readable_numbers.h"

namespace {

using kolm::testing::PackedEntryArrays;
using kolm::testing::PackedSectionCase;
using kolm::testing::PackingHandles;
using kolm::testing::all_derivatives;
using kolm::testing::derivatives_of_no_value;
using kolm::testing::host_results;
using kolm::testing::plain_number_or_marker;

constexpr double M = 1e35;
constexpr std::int64_t kOwn = 99999999;  // the packing's own methods

enum class Traffic { Ordinary, NoLiquid, NegativeFlowParameter, NoLiquidThinLiquid };
using Records = std::vector<std::pair<std::int64_t, std::int64_t>>;  // catalogue number, index

struct Case {
  const char* name;
  std::int64_t type, vendor, size, material, option, dp_method, kind;
  Traffic traffic;
  std::array<std::int64_t, 6> pksrres;  // ISTAT is its last word
  Records catalogue;                    // the records of the message catalogue, in order
};

// clang-format off
const Case kCases[] = {
    // Sized: a segment that gives no diameter has 0, the section too; its code is the worst.
    {"family model, a size without a family", 28, 8, 224, 2, 1, kOwn, 1, Traffic::Ordinary,
     {4, 10, 11, 1, 0, -2}, {{700000033, 21}}},
    {"family model, sized at one segment", 28, 8, 224, 2, 1, kOwn, -1, Traffic::Ordinary,
     {4, 10, 11, 0, 0, 0}, {}},
    {"Koch-Glitsch, an item row not supplied", 21, 7, 402, 2, 0, kOwn, 1, Traffic::Ordinary,
     {4, 11, 12, 0, 0, 0}, {}},
    {"vendor component not installed", 38, 8, 614, 7, 0, kOwn, 1, Traffic::Ordinary,
     {4, 20, 22, -2, 0, -2}, {{700000062, 43}}},
    {"Eckert line, no liquid", 15, 6, 114, 2, 0, 3, 1, Traffic::NoLiquid,
     {4, 1, 3, -1, 0, 0}, {{400000010, 1}}},
    {"cascade mini-ring, no liquid", 2, 3, 208, 2, 0, kOwn, 1, Traffic::NoLiquid,
     {4, 4, 4, -1, 0, 0}, {{400000013, 4}}},
    {"IMTP, no liquid", 607, 4, 701, 2, 0, kOwn, 1, Traffic::NoLiquid,
     {4, 5, 5, -1, 0, 0}, {{400000015, 6}}},
    // Without liquid the flooding searches of these models fail, and say so.
    {"Stichlmair, no liquid", 15, 6, 114, 2, 0, 13, 1, Traffic::NoLiquid,
     {4, 12, 13, 4, 0, -2}, {{700000031, 21}}},
    {"Raschig, no liquid", 15, 9, 114, 2, 0, kOwn, 1, Traffic::NoLiquid,
     {4, 13, 15, -1, 0, -2}, {{700000032, 21}}},
    // Rated: the value stays missing, the range code of a flow parameter below the range stands.
    {"Norton, no liquid", 15, 6, 114, 2, 0, 3, 2, Traffic::NoLiquid,
     {4, 1, 3, -1, -1, 0}, {{400000010, 1}, {400000036, 103}}},
    {"cascade mini-ring, no liquid", 2, 3, 208, 2, 0, kOwn, 2, Traffic::NoLiquid,
     {4, 4, 4, -1, -1, 0}, {{400000013, 4}, {400000036, 106}}},
    // (a flow parameter below 0 is refused: the correlation reads none, and reports no range)
    {"cascade mini-ring, a flow parameter below 0", 2, 3, 208, 2, 0, kOwn, 2, Traffic::NegativeFlowParameter,
     {4, 4, 4, 0, 0, 0}, {}},
    {"IMTP, no liquid", 607, 4, 701, 2, 0, kOwn, 2, Traffic::NoLiquid,
     {4, 5, 5, -1, -1, 0}, {{400000015, 6}, {400000036, 109}}},
    {"IMTP, no liquid of a viscosity below the curves'", 607, 4, 701, 2, 0, kOwn, 2, Traffic::NoLiquidThinLiquid,
     {4, 5, 5, -5, -1, 0}, {{400000019, 10}, {400000036, 109}}},
    {"Goodloe, no liquid", 200, 6, 114, 2, 0, kOwn, 2, Traffic::NoLiquid,
     {4, 7, 7, -1, 0, 0}, {{400000024, 15}}},
    {"Raschig, no liquid", 15, 9, 114, 2, 0, kOwn, 2, Traffic::NoLiquid,
     {4, 13, 15, -1, -1, -2}, {{700000032, 21}, {700000055, 129}}},
};
// clang-format on

PackedSectionCase section(const Case& k, const PackingHandles& h) {
  PackedSectionCase c(&h);
  c.kind = k.kind;
  c.diam = k.kind == 2 ? 1.3 : M;
  c.idpmeth = k.dp_method;
  c.iptype = k.type, c.ipvend = k.vendor, c.ipsize = k.size, c.ipmat = k.material, c.ipmopt = k.option;
  if (k.vendor != 6 || k.type != 15) {  // the catalogue's data, not the fixture's Pall ring
    c.pfac = c.area = c.voidf = c.stc1 = c.stc2 = c.stc3 = c.dnom = c.bscl = c.bscv = M;
    c.wallis.fill(M);
  }
  c.iuwrt = 1;
  c.pkoutidx = {1, 4, 7, 10, 13, 16, 19, 22, 25};
  for (std::size_t s = 1; s <= 3; ++s) {
    if (k.traffic == Traffic::NoLiquid || k.traffic == Traffic::NoLiquidThinLiquid)
      c.wl[s] = c.qliq[s] = c.flowpar[s] = 0.0;
    if (k.traffic == Traffic::NoLiquidThinLiquid) c.visl[s] = 3e-5;
    if (k.traffic == Traffic::NegativeFlowParameter) c.flowpar[s] = -0.1;
  }
  return c;
}

Records catalogue_records(const PackingHandles& h) {
  Records r;
  for (const auto& rec : h.records())
    if (rec.source == "KOLMER  ") r.emplace_back(rec.code, rec.index);
  return r;
}

TEST(PackedSectionOutcomes, UnsizedSegmentsAndFlowParametersBelowTheRange) {
  for (const Case& k : kCases) {
    SCOPED_TRACE(std::string(k.name) + (k.kind == 2 ? ", rated" : ", sized"));
    PackingHandles h(0, 0);
    PackedSectionCase c = section(k, h);
    c.run();
    EXPECT_EQ(c.pksrres, k.pksrres);
    EXPECT_EQ(c.istat, k.pksrres[5]);
    EXPECT_EQ(catalogue_records(h), k.catalogue);
    for (const double x : host_results(c)) EXPECT_TRUE(plain_number_or_marker(x)) << x;
    if (k.kind != 2) {
      // No diameter: 0 for every segment and the section, and nothing rated at it; the segment
      // heights, which no diameter forms, are the section's.
      EXPECT_EQ(c.diam, 0.0);
      for (std::size_t s = 1; s <= 3; ++s) {
        EXPECT_EQ(c.dstage[s], 0.0) << s;
        for (const double x : {c.dpstage[s], c.frcap[s], c.hold[s], c.vl[s]}) EXPECT_EQ(x, M) << s;
        EXPECT_EQ(c.hetp[s], c.hetpin) << s;
      }
      for (const double x : {c.frcapmx, c.dpsec, c.csmax, c.holdmx, c.vlmax}) EXPECT_EQ(x, M);
      EXPECT_EQ(c.hpack, 1.5);
    } else if (k.traffic != Traffic::Ordinary) {
      for (std::size_t s = 1; s <= 3; ++s) EXPECT_EQ(c.frcap[s], M) << s;  // read at the flow parameter
    }

    // The derivative entry on three directions: the same values and codes, derivatives that are
    // plain numbers and zero on a diameter of 0 and on a missing result.
    PackingHandles hg(0, 0);
    PackedSectionCase d = section(k, hg);
    PackedEntryArrays g(3, 0.0);
    for (std::size_t s = 0; s < 5; ++s) g.stage[0][s * 3] = 1.0, g.stage[5][s * 3 + 1] = 1.0, g.stage[3][s * 3 + 2] = 1.0;
    g.scalar[3][2] = g.scalar[4][2] = 1.0;
    kolm::testing::call_packed_entry(3, d, &g);
    EXPECT_EQ(host_results(d), host_results(c));
    EXPECT_EQ(d.pksrres, c.pksrres);
    EXPECT_EQ(catalogue_records(hg), k.catalogue);
    for (const double x : all_derivatives(g)) EXPECT_TRUE(plain_number_or_marker(x)) << x;
    if (k.kind != 2) {
      for (std::size_t q = 0; q < 3; ++q) EXPECT_EQ(g.scalar[3][q], 0.0);  // d DIAM
    }
    EXPECT_EQ(derivatives_of_no_value(d, g, k.kind != 2 ? 0.0 : M), std::vector<std::string>{});
  }
}

// A sizing whose correlation has no diameter of its own for the packing (a family model without
// the packing, an item row without data, no outside component, a size without a capacity curve, a
// packing without the Raschig constants) hands back DIAM and every DSTAGE 0 with one line of the
// call saying which, whatever the packing factor (missing or refused where the catalogue has none),
// at every segment or the controlling one, and sized to a drop or not. A diameter that lacks a value
// is 1e35, DIAM and the DSTAGE it is, with the line of the diameter or of the input it is formed
// from: one beyond any number (a system factor or a design fraction of 1e-300, a Goodloe pressure
// correction at 0 at one stage, which leaves the other stages' diameters), one formed from a
// system factor of 0, refused as in the tray entries, or from a packing factor the catalogue cannot
// complete. The derivative entry writes the same words and lines.
TEST(PackedSectionOutcomes, ASizingWithoutADiameterSaysWhy) {
  using kolm::testing::PackedMethod;
  struct Row {
    PackedMethod packing;
    void (*set)(PackedSectionCase&);
    double dstage3, dstage24;  // DSTAGE of stage 3, and of stages 2 and 4
    std::vector<std::string> lines;  // (each cut after its last letter)
  };
  const auto none = [](PackedSectionCase&) {};
  const std::string not_sized = " PACKED SECTION: NOT SIZED, ";
  const std::string diam = " PACKED SECTION: DIAM WITHOUT A VALUE";
  const PackedMethod tsai{"Tsai", 15, 6, 114, 2, 0, 1}, goodloe{"Goodloe", 200, 6, 114, 2, 0, kOwn};
  const Row rows[] = {
      {{"family model, a size without a family", 28, 8, 224, 2, 1, kOwn}, none, 0.0, 0.0,
       {not_sized + "PACKING NOT IN THE FAMILY MODEL"}},
      {{"Koch-Glitsch, an item row not supplied", 21, 7, 402, 2, 0, kOwn}, none, 0.0, 0.0,
       {not_sized + "PACKING WITHOUT KOCH-GLITSCH DATA"}},
      {{"Koch-Glitsch method on an item row not supplied", 21, 7, 402, 2, 0, 12}, none, 0.0, 0.0,
       {not_sized + "PACKING WITHOUT KOCH-GLITSCH DATA"}},
      {{"vendor component not installed", 38, 8, 614, 7, 0, kOwn}, none, 0.0, 0.0,
       {not_sized + "NO OUTSIDE COMPONENT FOR THE PACKING"}},
      {{"IMTP, a size without a capacity curve", 9, 4, 130, 2, 0, kOwn}, none, 0.0, 0.0,
       {not_sized + "PACKING SIZE WITHOUT A CAPACITY CURVE"}},
      {{"Billet-Schultes 1999 on a cascade mini-ring", 2, 3, 201, 1, 0, 20}, none, 0.0, 0.0,
       {not_sized + "PACKING WITHOUT RASCHIG CONSTANTS"}},
      {tsai, [](PackedSectionCase& c) { c.foam = 1e-300; }, M, M, {diam}},
      {tsai, [](PackedSectionCase& c) { c.fracmax = 1e-300; }, M, M, {diam}},
      {tsai, [](PackedSectionCase& c) { c.foam = 0.0; }, M, M, {" PACKED SECTION: FOAM OUT OF RANGE"}},
      {tsai, [](PackedSectionCase& c) { c.foam = M; }, M, M, {" PACKED SECTION: FOAM MISSING"}},
      {{"Tsai, a size without catalogue data", 15, 6, 999, 2, 0, 1}, [](PackedSectionCase& c) { c.pfac = -50.0; }, M,
       M, {" PACKED SECTION: PFAC OUT OF RANGE"}},
      {goodloe, [](PackedSectionCase& c) { c.pres[2] = 0.0; }, M, 1.1323726, {diam, " PACKED SECTION: AREA MISSING",
                                                                           " PACKED SECTION: VOIDF MISSING"}},
  };
  for (const Row& r : rows) {
    const bool no_diameter = r.dstage3 == 0.0;
    // (a packing without a diameter of its own: at any packing factor, refused ones among them)
    const std::vector<double> factors = no_diameter ? std::vector<double>{M, 170.0, -50.0, 0.0, -1e-300}
                                                    : std::vector<double>{1.0};
    // (sized at the controlling segment, stage 2, only where every segment sizes alike)
    const std::vector<std::int64_t> kinds = r.dstage3 == r.dstage24 ? std::vector<std::int64_t>{1, -1} : std::vector<std::int64_t>{1};
    for (const double pfac : factors)
      for (const std::int64_t kind : kinds)
        for (const double dpsect : {M, 2000.0}) {
          SCOPED_TRACE(testing::Message() << r.packing.name << ", PFAC " << pfac << ", KIND " << kind << ", DPSECT "
                                          << dpsect);
          const PackingHandles h(0, 0);
          PackedSectionCase c = kolm::testing::packed_method_case(r.packing, kind, h);
          if (no_diameter) c.pfac = pfac;
          c.dpsect = dpsect;
          r.set(c);
          kolm::testing::Answer base = kolm::testing::answer(c);
          std::vector<std::string> lines;
          for (const std::string& l : base.lines) lines.push_back(l.substr(0, l.find_last_not_of(' ') + 1));
          std::vector<std::string> expected = r.lines;
          if (pfac <= 0.0) expected.push_back(" PACKED SECTION: PFAC OUT OF RANGE");  // (refused, and read nowhere)
          EXPECT_EQ(lines, expected);
          const double d = r.dstage3 == M || r.dstage24 == M ? M : 0.0;
          EXPECT_EQ(base.c.diam, d);
          EXPECT_EQ(base.c.dstage[2], r.dstage3);
          for (const std::size_t s : {1, 3}) EXPECT_NEAR(base.c.dstage[s], r.dstage24, 1e-7) << s;
          for (const double x : {base.c.frcapmx, base.c.dpsec, base.c.csmax, base.c.holdmx, base.c.vlmax}) EXPECT_EQ(x, M);
          kolm::testing::Answer twin = kolm::testing::answer(c, 3);
          kolm::testing::expect_same_words(twin.c, base.c);
          EXPECT_EQ(twin.lines, base.lines);
        }
  }
}

// A rating of a packing its correlation holds nothing for (a family model without the packing, an
// item row without data, no outside component, a size without a capacity curve, a packing without
// the Raschig constants) says why in one line of the call, as the sizing does: " ... NOT RATED,
// PACKING NOT IN THE FAMILY MODEL", or " ... RATED, ..." where the correlation still gives a drop
// (the Norton drop of an IMTP size without a capacity curve); no segment's line speaks of a result
// "WITHOUT A VALUE". The results stay missing and the codes stand; the holdup completed by the
// Stichlmair model keeps its own lines. Rated at KIND 2 and -2 (no capacity ratio), at a diameter
// and at none; the derivative entry writes the same words and lines.
TEST(PackedSectionOutcomes, ARatingWithoutDataSaysWhy) {
  using kolm::testing::PackedMethod;
  struct Row {
    PackedMethod packing;
    std::string line;                  // the line of the call, after " PACKED SECTION: "
    std::vector<std::string> holdup;   // the Stichlmair holdup's lines
    double drop;                       // DPSTAGE of every segment rated at 1.3 m
    std::array<std::int64_t, 6> pksrres;
  };
  const std::vector<std::string> area_void = {" PACKED SECTION: AREA MISSING", " PACKED SECTION: VOIDF MISSING"};
  const std::vector<std::string> constants = {" PACKED SECTION: STC1 MISSING"};
  const Row rows[] = {
      {{"family model, a size without a family", 28, 8, 224, 2, 1, kOwn}, "NOT RATED, PACKING NOT IN THE FAMILY MODEL",
       area_void, M, {4, 10, 11, 0, 0, 0}},
      {{"Koch-Glitsch, an item row not supplied", 21, 7, 402, 2, 0, kOwn}, "NOT RATED, PACKING WITHOUT KOCH-GLITSCH DATA",
       constants, M, {4, 11, 12, 0, 0, 0}},
      {{"Koch-Glitsch method on an item row not supplied", 21, 7, 402, 2, 0, 12},
       "NOT RATED, PACKING WITHOUT KOCH-GLITSCH DATA", constants, M, {4, 11, 12, 0, 0, 0}},
      {{"vendor component not installed", 38, 8, 614, 7, 0, kOwn}, "NOT RATED, NO OUTSIDE COMPONENT FOR THE PACKING",
       area_void, M, {4, 20, 22, -2, -2, -2}},
      {{"IMTP, a size without a capacity curve", 9, 4, 130, 2, 0, kOwn}, "RATED, PACKING SIZE WITHOUT A CAPACITY CURVE",
       constants, 46.3571, {4, 5, 5, 0, 0, 0}},
      {{"Billet-Schultes 1999 on a cascade mini-ring", 2, 3, 201, 1, 0, 20}, "NOT RATED, PACKING WITHOUT RASCHIG CONSTANTS",
       area_void, M, {4, 18, 20, 0, 0, 0}},
  };
  for (const Row& r : rows)
    for (const std::int64_t kind : {2, -2})
      for (const double diam : {1.3, M}) {
        SCOPED_TRACE(testing::Message() << r.packing.name << ", KIND " << kind << ", DIAM " << diam);
        const PackingHandles h(0, 0);
        PackedSectionCase c = kolm::testing::packed_method_case(r.packing, kind, h);
        c.diam = diam;
        kolm::testing::Answer base = kolm::testing::answer(c);
        std::vector<std::string> lines;
        for (const std::string& l : base.lines) lines.push_back(l.substr(0, l.find_last_not_of(' ') + 1));
        std::vector<std::string> expected;
        if (diam == M) expected.push_back(" PACKED SECTION: DIAM MISSING");
        for (const std::string& l : r.holdup) expected.push_back(l);
        // (the correlation's line where it first tells: before the holdup's, which it completes after)
        expected.insert(expected.begin() + (diam == M ? 1 : 0),
                        " PACKED SECTION: " + (diam == M ? "NOT RATED, " + r.line.substr(r.line.find(", ") + 2) : r.line));
        EXPECT_EQ(lines, expected);
        EXPECT_EQ(base.c.pksrres, r.pksrres);
        for (std::size_t s = 1; s <= 3; ++s) {
          EXPECT_NEAR(base.c.dpstage[s], diam == M ? M : r.drop, 1e-4) << s;
          for (const double x : {base.c.frcap[s], base.c.hold[s]}) EXPECT_EQ(x, M) << s;
          EXPECT_EQ(base.c.rseg[s], kind == 2 ? M : -1.0) << s;  // (KIND -2 writes no capacity ratio)
        }
        kolm::testing::Answer twin = kolm::testing::answer(c, 3);
        kolm::testing::expect_same_words(twin.c, base.c);
        EXPECT_EQ(twin.lines, base.lines);
      }
}

// A result of the section left missing has its line though no segment result names it: the
// largest capacity factor of a segment whose factor is formed beyond any number (a vapour load of
// 1e34 m3/s, or a system factor of 1e32 that sizes the section nearly without area), with no
// optional result columns whose lines would name the segments, and a packed height summed beyond
// any number (segments of 1e30 m); and a call none of whose segments
// lies in the column (no stage in it, a range ending at 0, a first stage missing) names the range
// in the manner of the tray rating, sized or rated.
TEST(PackedSectionOutcomes, ASectionResultWithoutAValueIsNamed) {
  using kolm::testing::PackedMethod;
  const PackedMethod tsai{"Tsai", 15, 6, 114, 2, 0, 1};
  struct Row {
    const char* what;
    std::int64_t kind;
    void (*set)(PackedSectionCase&);
    std::string line;
  };
  const Row rows[] = {
      {"QRV 1e34", 1, [](PackedSectionCase& c) { c.qrv.assign(5, 1e34); }, " PACKED SECTION: CSMAX WITHOUT A VALUE"},
      {"QRV 1e34", 2, [](PackedSectionCase& c) { c.qrv.assign(5, 1e34); }, " PACKED SECTION: CSMAX WITHOUT A VALUE"},
      {"FOAM 1e32", 1, [](PackedSectionCase& c) { c.foam = 1e32; }, " PACKED SECTION: CSMAX WITHOUT A VALUE"},
      {"HETPIN 1e30", 2, [](PackedSectionCase& c) { c.hetpin = 1e30; }, " PACKED SECTION: HPACK WITHOUT A VALUE"},
      {"NSTG 0", 1, [](PackedSectionCase& c) { c.nstg = 0; },
       " PACKED SECTION: NO STAGE SIZED, STAGES     2     4 OF     0"},
      {"IEND 0", 1, [](PackedSectionCase& c) { c.iend = 0; },
       " PACKED SECTION: NO STAGE SIZED, STAGES     2     0 OF     5"},
      {"ISTART missing", 1, [](PackedSectionCase& c) { c.istart = 99999999; },
       " PACKED SECTION: NO STAGE SIZED, STAGES 99999999     4 OF     5"},
      {"ISTART missing", 2, [](PackedSectionCase& c) { c.istart = 99999999; },
       " PACKED SECTION: NO STAGE RATED, STAGES 99999999     4 OF     5"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.what << ", KIND " << r.kind);
    const PackingHandles h(0, 0);
    PackedSectionCase c = kolm::testing::packed_method_case(tsai, r.kind, h);
    c.iuwrt = 0;
    r.set(c);
    kolm::testing::Answer base = kolm::testing::answer(c);
    EXPECT_EQ(std::count(base.lines.begin(), base.lines.end(), kolm::testing::pad80(r.line)), 1);
    if (r.line.find("NO STAGE") != std::string::npos) {
      EXPECT_EQ(base.lines.size(), 1u);
      for (const double x : base.c.dstage) EXPECT_EQ(x, -1.0);  // (no segment written)
    } else {
      EXPECT_EQ(r.line.find("CSMAX") != std::string::npos ? base.c.csmax : base.c.hpack, M);
      EXPECT_LT(base.c.frcapmx, M);  // (the section is rated)
    }
    kolm::testing::Answer twin = kolm::testing::answer(c, 3);
    kolm::testing::expect_same_words(twin.c, base.c);
    EXPECT_EQ(twin.lines, base.lines);
  }
}

// A rating at a diameter of 0 rates nothing: every rating result formed at the diameter is missing
// (never the drop of a column of no area), the segment heights are the section's, and each segment
// gets one line naming the diameter. A rating at a missing diameter (1e35 or more) rates at no
// diameter: what is formed from it is missing, the heights stand, and one line of the call names
// it. A diameter below 0 or not a number is no diameter either: exactly the missing one's road
// (never the rating of -1 m as 1 m), its line naming it OUT OF RANGE, and handed back as 1e35.
TEST(PackedSectionOutcomes, NothingRatedAtADiameterThatIsNone) {
  const auto rated_at = [](double diam, std::vector<std::string>& lines) {
    PackingHandles h(6, 0);
    kolm::testing::HistoryCapture history;
    PackedSectionCase c(&h);
    c.kind = 2;
    c.diam = diam;
    c.idpmeth = 3;
    c.run();
    for (const auto& l : history.lines()) lines.push_back(l.text);
    return c;
  };
  std::vector<std::string> missing_lines;
  const PackedSectionCase missing = rated_at(M, missing_lines);
  EXPECT_EQ(missing_lines, std::vector<std::string>{kolm::testing::pad80(" PACKED SECTION: DIAM MISSING")});
  for (const double diam : {0.0, -1.0, M, std::numeric_limits<double>::quiet_NaN(),
                            std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
    SCOPED_TRACE(diam);
    std::vector<std::string> lines;
    const PackedSectionCase c = rated_at(diam, lines);
    for (std::size_t s = 1; s <= 3; ++s) {
      for (const double x : {c.dpstage[s], c.frcap[s], c.hold[s], c.vl[s], c.rseg[s]}) EXPECT_EQ(x, M) << s;
      EXPECT_EQ(c.hetp[s], c.hetpin) << s;
    }
    for (const double x : {c.frcapmx, c.dpsec, c.csmax, c.holdmx, c.vlmax}) EXPECT_EQ(x, M);
    EXPECT_EQ(c.hpack, 1.5);
    std::vector<std::string> expected;
    if (diam == 0.0) {
      EXPECT_EQ(c.pksrres, (std::array<std::int64_t, 6>{4, 1, 3, 0, 0, 0}));
      for (const char* stage : {"2", "3", "4"})
        expected.push_back(kolm::testing::pad80(std::string(" PACKED SECTION: STAGE     ") + stage +
                                                " NOT RATED, DIAM OUT OF RANGE"));
    } else {
      EXPECT_EQ(c.pksrres, missing.pksrres);
      EXPECT_EQ(c.istat, missing.istat);
      expected = diam >= M ? missing_lines
                           : std::vector<std::string>{kolm::testing::pad80(" PACKED SECTION: DIAM OUT OF RANGE")};
      EXPECT_EQ(c.diam, M);  // (a refused one handed back as a missing one)
    }
    EXPECT_EQ(lines, expected);
  }
}

// The object road: a packed sizing section on a packing whose segments give no diameter reads
// back the same section diameter 0, segment diameters 0 and codes.
TEST(PackedSectionOutcomes, SizingSectionObjectShowsTheSameOutcome) {
  struct Packing {
    const char* name;
    int type, vendor, material, size;
    std::int64_t flooding_code, status;
    Records catalogue;
  };
  const Packing packings[] = {
      {"vendor component not installed", 28, 8, 2, 210, -2, -2, {{700000062, 43}}},
      {"Koch-Glitsch, an item row not supplied", 21, 7, 2, 402, 0, 0, {}},
  };
  for (const Packing& p : packings) {
    SCOPED_TRACE(p.name);
    CQVPackSizingSection* s = QVKOLM_GetPackSizingSection();
    ASSERT_EQ(QVKOLM_PSS_SetStages(s, 10, 3, 6), 0);
    const int n = 4;
    std::vector<double> lm(n, 20.0), vm(n, 26.0), lv(n, M), vv(n, M), rl(n, 485.0), rv(n, 36.5), ml(n, 9e-5),
        mv(n, 9e-6), sg(n, 0.005), fp(n, M), pr(n, 17.6e5), mwl(n, 48.0), mwv(n, 46.0), qr{0.20, 0.26, 0.23, 0.21};
    ASSERT_TRUE(QVKOLM_PSS_SetHydraulic(s, 1, n, lm.data(), vm.data(), lv.data(), vv.data(), rl.data(), rv.data(),
                                        qr.data(), ml.data(), mv.data(), sg.data(), fp.data(), pr.data(), mwl.data(),
                                        mwv.data()));
    ASSERT_TRUE(QVKOLM_PSS_SetPacking(s, p.type, p.vendor, p.material, p.size, nullptr));
    QVKOLM_PSS_SetPackedHeightPerStage(s, 0.5);
    QVKOLM_PSS_SetFracApproachToMaxCapacity(s, 0.8);
    CQVKOLMResults* results = QVKOLM_GetQVKOLMResults();
    ASSERT_TRUE(QVKOLM_PSS_Calculate(s, results, nullptr));
    EXPECT_EQ(QVKOLM_PSS_GetDiameterRes(s), 0.0);
    for (int i = 0; i < n; ++i) {
      CQVPackSegmentForSizing* seg = QVKOLM_PSS_GetIthPackForSizing(s, i);
      ASSERT_NE(seg, nullptr);
      EXPECT_EQ(seg->getStageDiameterRes(), 0.0) << i;
      EXPECT_EQ(QVKOLM_PSS_GetStageFracCapacityRes(seg), M) << i;
    }
    EXPECT_EQ(QVKOLM_PSS_GetMaxFracCapacityRes(s), M);
    EXPECT_EQ(s->FloodingErrorCode, p.flooding_code);
    EXPECT_EQ(s->DPErrorCode, 0);
    EXPECT_EQ(s->DriverStatus, p.status);
    Records filed;
    for (int i = 0; i < results->getCount(); ++i) {
      const CQVKOLMResult& r = *results->getItem(i);
      if (std::string(r.Source) == "KOLMER  ") filed.emplace_back(r.Code, r.MessageIndex);
    }
    EXPECT_EQ(filed, p.catalogue);
    QVKOLM_FreeQVKOLMResults(results);
    QVKOLM_FreePackSizingSection(s);
  }
}

}  // namespace
