// The table of packing correlations and the routines of its rows over the segment records.
#include "packing/packing_methods.h"

#include <array>
#include <cmath>

#include "kolm/catalogue.h"
#include "numeric/instantiate.h"
#include "packing/koch_glitsch.h"
#include "packing/raschig.h"
#include "packing/segment_kernels.h"
#include "packing/segment_routines.h"
#include "packing/segment_shared.h"
#include "packing/structured_packing.h"

namespace kolm::packing {

using numeric::RMISS;
using numeric::value;

namespace {

// ---- the routines of the rows ---------------------------------------------------------------

template <class R>
void tsai(SegmentCall<R>& c) {
  // The correlation gives a pressure drop only, so no mode is handed on. The row sizes by
  // eckert_line and sets the flag by which a rating adds its flooding evaluation.
  tsai_drop(c.stream, c.pfac, c.height, c.result);
}

// Drop only, like tsai: the mode is not read, and the flooding side of the row comes from
// eckert_line.
template <class R>
void method2(SegmentCall<R>& c) {
  method2_drop(c.stream, c.pfac, c.height, c.result);
}

// Drop only as well; the row's sizing is eckert_line, so changing this routine leaves the diameter
// that sizing gives untouched.
template <class R>
void norton(SegmentCall<R>& c) {
  norton_drop(c.stream, c.pfac, c.height, c.result);
}

// One routine fills the rating, drop and sizing columns of its row, so the caller's mode has to
// reach the chart.
template <class R>
void cmr(SegmentCall<R>& c) {
  cmr_chart(c.mode, c.stream, c.pfac, c.height, c.result);
}

// Takes the packing record besides the packing factor, and serves all three routine columns of its
// row through the mode.
template <class R>
void imtp(SegmentCall<R>& c) {
  imtp_segment(c.mode, c.stream, c.packing, c.pfac, c.height, c.result);
}

// Neither the packing record nor the packing factor is handed on: the result follows from the
// stream, the height and the mode.
template <class R>
void grid(SegmentCall<R>& c) {
  grid_segment(c.mode, c.stream, c.height, c.result);
}

// As with grid, nothing of the packing enters the call.
template <class R>
void goodloe(SegmentCall<R>& c) {
  goodloe_segment(c.mode, c.stream, c.height, c.result);
}

// The method-8 curves at the segment's height (or, for the flooding that goes with the
// Bravo-Rocha-Fair drop, at a height not given).
template <class R>
void curves8_at(SegmentCall<R>& c, R& height) {
  // The height is an argument of its own, not read from c, so that a caller can leave it out
  // without altering the segment's record.
  curves8_segment(c.mode, c.stream, c.packing, height, c.result);
}

// The plain form, which two rows use: the METHOD-8 CURVES row throughout, and the BRAVO-ROCHA-FAIR
// row for its sizing.
template <class R>
void curves8(SegmentCall<R>& c) {
  curves8_at(c, c.height);
}

// Pressure drop alone, the form the diameter iteration calls; it computes no flooding, which
// bravo_rocha_fair_rating adds.
template <class R>
void bravo_rocha_fair(SegmentCall<R>& c) {
  bravo_rocha_fair_drop(c.stream, c.packing, c.height, c.result);
}

// Rating by Bravo-Rocha-Fair: the flooding of the method-8 curves (without a height) unless a
// flooding capacity factor is given, then the drop.
template <class R>
void bravo_rocha_fair_rating(SegmentCall<R>& c) {
  // RMISS here means that no flooding capacity factor was given. With one given the curves are
  // skipped and only the drop is computed.
  if (c.csflood == RMISS) {
    // A local is needed because curves8_at takes the height by non-const reference; c.height keeps
    // its value for the drop that follows.
    R hmissing = RMISS;
    curves8_at(c, hmissing);
  }
  // Runs in both cases and after the curves, with the segment's real height; both calls write into
  // the same c.result.
  bravo_rocha_fair(c);
}

template <class R>
void eckert_drop(SegmentCall<R>& c) {
  eckert_chart_drop(c.stream, c.pfac, c.height, c.result);
}

// Needs no height. It is the sizing routine of the TSAI, METHOD 2, NORTON GPDC and ECKERT rows, so
// a change here moves the diameters of all four.
template <class R>
void eckert_line(SegmentCall<R>& c) {
  eckert_flooding(c.mode, c.stream, c.pfac, c.result);
}

// Rating by Eckert: the drop of the GPDC, then the flooding line unless a flooding capacity
// factor is given.
template <class R>
void eckert_rating(SegmentCall<R>& c) {
  eckert_drop(c);
  // The drop above is computed in either case; only the flooding line depends on the capacity
  // factor being absent.
  if (c.csflood == RMISS) eckert_line(c);
}

template <class R>
void family_model(SegmentCall<R>& c) {
  // The model also fills a record of loads, which a segment call has no place for; it is dropped
  // on return.
  FamilyLoads<R> loads;
  family_model_segment(c.mode, c.stream, c.packing, c.sheet, c.height, c.result, loads);
}

// Called from its own row and from koch_glitsch_in. It reads the mode from c, so a mode chosen by
// a caller does not reach it unless c.mode is changed.
template <class R>
void wallis_morvo(SegmentCall<R>& c) {
  std::array<double, 9> wallis = c.packing.wallis;  // the model's own working copy
  wallis_segment(c.mode, c.stream, c.packing, wallis.data(), c.height, c.result, c.ctl);
}

// The Koch-Glitsch model in the given mode; the pack types it hands to the Wallis model go there.
template <class R>
void koch_glitsch_in(SegmentCall<R>& c, std::int64_t mode) {
  // The test comes before the mode is used: for these pack types the mode argument is dropped and
  // wallis_morvo runs in c.mode, even when a rating asked for mode 3.
  if (kg_uses_wallis(c.packing.type)) {
    wallis_morvo(c);
    return;
  }
  koch_glitsch_segment(mode, c.stream, c.packing, c.height, c.result);
}

// Serves both the drop and the sizing column, in whatever mode the segment call carries.
template <class R>
void koch_glitsch(SegmentCall<R>& c) {
  koch_glitsch_in(c, c.mode);
}

// Rating runs the model in its mode 3 (pressure drop and fraction of capacity together).
template <class R>
void koch_glitsch_rating(SegmentCall<R>& c) {
  koch_glitsch_in(c, std::int64_t{3});
}

// Flooding alone, without a height; it is the sizing routine and also the first half of the
// rating.
template <class R>
void stichlmair_capacity(SegmentCall<R>& c) {
  stichlmair_flooding(c.mode, c.stream, c.packing, c.result);
}

// The Stichlmair drop; its holdup is not the segment's (the driver's holdup pass computes that).
template <class R>
void stichlmair_drop(SegmentCall<R>& c) {
  // The routine insists on a place for the holdup. A local takes it, so c.result.holdup is not set
  // from this value.
  R hold = RMISS;
  stichlmair_drop_holdup(c.stream, c.packing, c.height, c.result, hold);
}

template <class R>
void stichlmair_rating(SegmentCall<R>& c) {
  // Flooding and drop are separate routines here, unlike models that give both in one call, so a
  // rating has to run the two.
  stichlmair_capacity(c);
  stichlmair_drop(c);
}

// The Raschig method; Billet1999 selects its 1999 form.
template <class R, bool Billet1999>
void raschig(SegmentCall<R>& c) {
  // The form is a template argument because the routines in the table take the segment call and
  // nothing else; RASCHIG and BILLET-99 are thus two functions over one model.
  raschig_segment(c.mode, c.stream, c.packing, c.height, c.result, Billet1999);
}

template <class R>
void gpdc85(SegmentCall<R>& c) {
  // The chart option comes from the control record, not from the segment, and is shared with
  // sherwood_leva_eckert.
  gpdc85_chart(c.mode, c.stream, c.pfac, c.height, c.result, c.ctl.GPDCOPT);
}

template <class R>
void sherwood_leva_eckert(SegmentCall<R>& c) {
  sherwood_leva_eckert_chart(c.mode, c.stream, c.pfac, c.height, c.result, c.ctl.GPDCOPT);
}

template <class R>
void robbins(SegmentCall<R>& c) {
  // The warning takes the plain pressure, without derivatives, since it only decides on a message.
  // The flag belongs to the call record, so its state outlasts this routine.
  robbins_warning(c.ctl, value(c.stream.pres), c.robbins_flag);
  robbins_chart(c.mode, c.stream, c.pfac, c.height, c.result);
}

template <class R>
void montz(SegmentCall<R>& c) {
  // The model returns one more quantity than the segment result holds; it is received here and
  // dropped.
  R effective = RMISS;
  montz_segment(c.mode, c.stream, c.packing, c.pfac, c.height, c.result, effective);
}

// The outside vendor component works on values; what it returns carries no derivative. A value the
// call has none for (an input missing or refused, a diameter without value) is put to it as the
// missing marker, and what it forms from it is missing (vendor_component_segment): every result
// where the traffic or the diameter has none, the drop where the height has none.
template <class R>
void outside_component(SegmentCall<R>& c) {
  SegmentResult<R>& r = c.result;
  // Starts at 0, so the tests below read a defined status whatever the component call leaves in
  // it.
  std::int64_t status = 0;
  // The present results go in as starting values because the diameter or the fraction is an input,
  // depending on the mode. Working on a copy of doubles keeps derivative types out of the
  // component call.
  SegmentResult<double> v{value(r.dp), value(r.holdup), value(r.frac), r.cap_ratio, value(r.diameter),
                          r.flood_code, r.dp_code, {}};
  vendor_component_segment(c.mode, stream_values(c.stream), c.packing, value(c.height), v, status);
  // These assignments turn plain values back into R. The two codes are not taken from v: they are
  // formed from the status below.
  r.diameter = v.diameter;
  r.frac = v.frac;
  r.dp = v.dp;
  r.holdup = v.holdup;
  vendor_status_codes(status, r.flood_code, r.dp_code);
  // No component answers for the packing (none registered, a pack type it does not hold). The
  // component reads the vapour viscosity: where it answers, what it gives none without one is
  // missing for want of it.
  if (status == -1000) {
    // Tested before the viscosity: where no component answered, a missing viscosity is not the
    // reason for the empty result and must not be named as one.
    r.no_result = "NO OUTSIDE COMPONENT FOR THE PACKING";
  } else if (vapour_viscosity_missing(c.stream)) {
    r.lacking = kVapourViscosity;
  }
}

// The host's user routine: the kernels and the iteration call it themselves.
template <class R>
void user_routine(SegmentCall<R>&) {}

// ---- the table --------------------------------------------------------------------------------

// The pack types each correlation is the default for.
constexpr StructuredOption kBuiltin = StructuredOption::builtin;
constexpr StructuredOption kOutside = StructuredOption::outside;
constexpr std::int64_t kBelow100 = 99;  // every pack type below 100
// The third field is the vendor. Vendor 4's rule is exactly as wide as the any-vendor rule of the
// Eckert row, so it wins only by the tie rule in default_method; changing one of its bounds would
// change that.
constexpr PackTypeDefault kNortonTypes[]{{kLowestType, kBelow100, 4}};
constexpr PackTypeDefault kCmrTypes[]{{kLowestType, kBelow100, 3}};
// The single types 9 and 29 have width 0 and so beat the vendor rules below 100: type 9 of vendor
// 4 gets IMTP, not NORTON GPDC.
constexpr PackTypeDefault kImtpTypes[]{{9, 9}, {29, 29}, {600, 699}};
constexpr PackTypeDefault kGridTypes[]{{100, 199}};
constexpr PackTypeDefault kGoodloeTypes[]{{200, 200}};
// Starts at 202 because 200 belongs to GOODLOE and 201 to WALLIS-MORVO.
constexpr PackTypeDefault kBravoRochaFairTypes[]{{202, 499}};
// The catch-all below 100 for vendors without a rule of their own; any narrower rule takes
// precedence.
constexpr PackTypeDefault kEckertTypes[]{{kLowestType, kBelow100}};
// Type 512 has its own rule without an option. Under option 2, say, the outside component covers
// 500 to 599 with width 99, but this rule has width 0, so 512 still runs the family model.
constexpr PackTypeDefault kFamilyModelTypes[]{{28, 28, kAnyVendor, kBuiltin},
                                              {500, 599, kAnyVendor, kBuiltin},
                                              {512, 512},
                                              {901, 902, kAnyVendor, kBuiltin},
                                              {906, 907, kAnyVendor, kBuiltin}};
// The range 700 to 799 includes 705, which the GPDC-85 row takes back with a rule of width 0.
constexpr PackTypeDefault kKochGlitschTypes[]{{kLowestType, kBelow100, 7}, {700, 799}};
// Type 34 is listed apart from the wide rule because WALLIS-MORVO claims 34 for any vendor: at
// equal width 0 the rule of vendor 9 wins, where the wide rule alone would lose.
constexpr PackTypeDefault kRaschigTypes[]{{34, 34, 9}, {kLowestType, kBelow100, 9}, {800, 899}, {903, 905}};
// Type 2 of vendor 7 is taken out of that vendor's wide KOCH-GLITSCH rule by being narrower.
constexpr PackTypeDefault kGpdc85Types[]{{2, 2, 7}, {30, 30}, {705, 705}};
// The range 31 to 33 has width 2, so it beats the wide vendor rules too: type 32 of vendor 9 gets
// WALLIS-MORVO, not RASCHIG.
constexpr PackTypeDefault kWallisTypes[]{{31, 33}, {34, 34}, {201, 201}};
constexpr PackTypeDefault kMontzTypes[]{{908, 908}};
// The rules with an option mirror those of the family model, so for one pack type and option just
// one of each pair applies. Types 38, 909 and 910 come here under either option.
constexpr PackTypeDefault kOutsideTypes[]{{28, 28, kAnyVendor, kOutside},
                                          {38, 38},
                                          {500, 599, kAnyVendor, kOutside},
                                          {901, 902, kAnyVendor, kOutside},
                                          {906, 907, kAnyVendor, kOutside},
                                          {909, 910}};

// The flooding messages of the Eckert line and of the method-8 curves, which several rows size by.
constexpr FloodingMessageList kEckertLineMessages{1, 2, 3};
// Four of the six places are given; the rest are zero-filled, so magnitudes 5 and 6 have no
// message.
constexpr FloodingMessageList kCurves8Messages{17, 18, 19, 20};
constexpr DPMessageList kNoDP{};
constexpr FloodingMessageList kNoFlooding{};

// dp code, flood code, name, rating, pressure drop, sizing, flooding evaluation, Stichlmair data, user,
// requestable, keeps its pack types' methods, own rating, own sizing,
// pressure-drop messages, flooding messages, default for
// clang-format off
template <class R>
constexpr std::array<PackingMethod<R>, 22> kPackingMethods{{
    {1,                         1,  "TSAI",                 tsai<R>,                    tsai<R>,             eckert_line<R>,     true,  false, false, true,  false, true,  true,
     {1, 2},                    kEckertLineMessages,        {}},
    {2,                         1,  "METHOD 2",             method2<R>,                 method2<R>,          eckert_line<R>,     true,  false, false, true,  false, true,  true,
     kNoDP,                     kEckertLineMessages,        {}},
    {3,                         1,  "NORTON GPDC",          norton<R>,                  norton<R>,           eckert_line<R>,     true,  false, false, true,  false, true,  true,
     {3, 4, 5},                 kEckertLineMessages,        kNortonTypes},
    {4,                         4,  "CMR GPDC",             cmr<R>,                     cmr<R>,              cmr<R>,             false, false, false, false, false, true,  true,
     {6, 7, 8},                 {4, 5},                     kCmrTypes},
    {5,                         5,  "IMTP",                 imtp<R>,                    imtp<R>,             imtp<R>,            false, false, false, false, false, true,  true,
     {9, 10, 11, 12, 13, 14, 15}, {6, 7, 8, 9, 10, 11},     kImtpTypes},
    {6,                         6,  "GRID",                 grid<R>,                    grid<R>,             grid<R>,            false, false, false, false, false, false, false,
     kNoDP,                     {12, 13, 14, 21, 22},       kGridTypes},
    {7,                         7,  "GOODLOE",              goodloe<R>,                 goodloe<R>,          goodloe<R>,         false, false, false, false, false, false, false,
     {16},                      {15, 16},                   kGoodloeTypes},
    {8,                         8,  "METHOD-8 CURVES",      curves8<R>,                 curves8<R>,          curves8<R>,         false, false, false, false, false, false, false,
     {17, 18, 19, 20, 21, 22},  kCurves8Messages,           {}},
    {9,                         8,  "BRAVO-ROCHA-FAIR",     bravo_rocha_fair_rating<R>, bravo_rocha_fair<R>, curves8<R>,         false, false, false, false, false, false, false,
     {23},                      kCurves8Messages,           kBravoRochaFairTypes},
    {KOLM_PACKDP_ECKERT,        1,  "ECKERT",               eckert_rating<R>,           eckert_drop<R>,      eckert_line<R>,     false, false, false, true,  false, true,  true,
     {24, 25, 26, 27},          kEckertLineMessages,        kEckertTypes},
    {kFamilyModelDP,            10, "FAMILY MODEL",         family_model<R>,            family_model<R>,     family_model<R>,    false, false, false, false, false, false, false,
     kNoDP,                     {25},                       kFamilyModelTypes},
    {12,                        11, "KOCH-GLITSCH",         koch_glitsch_rating<R>,     koch_glitsch<R>,     koch_glitsch<R>,    false, false, false, false, false, false, false,
     kNoDP,                     kNoFlooding,                kKochGlitschTypes},
    {KOLM_PACKDP_STICHLM,       12, "STICHLM",              stichlmair_rating<R>,       stichlmair_drop<R>,  stichlmair_capacity<R>, false, true, false, true,  false, false, false,
     {0, 0, 0, 0, 28},          {0, 0, 0, 23},              {}},
    {KOLM_PACKDP_USER,          9,  "USER",                 user_routine<R>,            user_routine<R>,     user_routine<R>,    false, false, true, false, false, false, false,
     kNoDP,                     kNoFlooding,                {}},
    {KOLM_PACKDP_RASCHIG,       13, "RASCHIG",              raschig<R, false>,          raschig<R, false>,   raschig<R, false>,  false, false, false, false, true,  false, false,
     {29, 30},                  {24},                       kRaschigTypes},
    {KOLM_PACKDP_GPDC_85,       14, "GPDC-85",              gpdc85<R>,                  gpdc85<R>,           gpdc85<R>,          false, false, false, true,  false, true,  true,
     kNoDP,                     kNoFlooding,                kGpdc85Types},
    {KOLM_PACKDP_SLE,           15, "SLE",                  sherwood_leva_eckert<R>,    sherwood_leva_eckert<R>, sherwood_leva_eckert<R>, false, false, false, true,  false, true,  true,
     kNoDP,                     kNoFlooding,                {}},
    {KOLM_PACKDP_ROBBINS,       16, "ROBBINS",              robbins<R>,                 robbins<R>,          robbins<R>,         false, false, false, true,  false, true,  true,
     kNoDP,                     kNoFlooding,                {}},
    {KOLM_PACKDP_WALLIS_MORVO,  17, "WALLIS-MORVO",         wallis_morvo<R>,            wallis_morvo<R>,     wallis_morvo<R>,    false, false, false, true,  false, false, false,
     kNoDP,                     kNoFlooding,                kWallisTypes},
    {KOLM_PACKDP_BILLET_99,     18, "BILLET-99",            raschig<R, true>,           raschig<R, true>,    raschig<R, true>,   false, false, false, true,  false, false, false,
     kNoDP,                     kNoFlooding,                {}},
    {21,                        19, "MONTZ",                montz<R>,                   montz<R>,            montz<R>,           false, false, false, true,  false, true,  false,
     {31, 32},                  kNoFlooding,                kMontzTypes},
    {22,                        20, "OUTSIDE COMPONENT",    outside_component<R>,       outside_component<R>, outside_component<R>, false, false, false, true,  false, false, false,
     {33, 34},                  {26, 27},                   kOutsideTypes},
}};
// clang-format on

}  // namespace

// The span views the constant table itself, so it and the row pointers handed out below stay valid
// for the life of the program.
template <class R>
std::span<const PackingMethod<R>> packing_methods() {
  return kPackingMethods<R>;
}

template <class R>
const PackingMethod<R>* find_rating_method(std::int64_t dp_code) {
  for (const PackingMethod<R>& m : kPackingMethods<R>)
    if (m.dp_code == dp_code) return &m;
  // Null is a normal answer, which rating_row and rating_method each treat in their own way; a
  // direct caller must test for it.
  return nullptr;
}

// Several rows may share a flooding code and the first in table order is returned. Code 8 gives
// METHOD-8 CURVES, never BRAVO-ROCHA-FAIR; both size by curves8, so the choice does not change the
// diameter.
template <class R>
const PackingMethod<R>* find_sizing_method(std::int64_t flood_code) {
  for (const PackingMethod<R>& m : kPackingMethods<R>)
    if (m.flood_code == flood_code) return &m;
  return nullptr;
}

template <class R>
const PackingMethod<R>& rating_method(std::int64_t dp_code) {
  const PackingMethod<R>* m = find_rating_method<R>(dp_code);
  // The fallback is the first row by position, so TSAI has to stay at the head of the table.
  return m != nullptr ? *m : kPackingMethods<R>[0];
}

template <class R>
const PackingMethod<R>& sizing_method(std::int64_t flood_code) {
  const PackingMethod<R>* m = find_sizing_method<R>(flood_code);
  // Codes 2 and 3, for example, have no row and end here.
  return m != nullptr ? *m : eckert_method<R>();
}

template <class R>
const PackingMethod<R>& eckert_method() {
  // Looked up by code, so the row may move within the table; were it removed, rating_method would
  // silently return the first row instead.
  return rating_method<R>(KOLM_PACKDP_ECKERT);
}

// On false the caller's flood_code is left as it was. The table for double serves here because the
// codes do not depend on R.
bool paired_flooding_method(std::int64_t dp_code, std::int64_t& flood_code) {
  for (const PackingMethod<double>& m : kPackingMethods<double>) {
    if (m.dp_code != dp_code) continue;
    // The pair need not carry equal numbers: pressure-drop code 9 gives flooding code 8.
    flood_code = m.flood_code;
    return true;
  }
  return false;
}

namespace {

// The table's last pressure-drop and flooding codes.
constexpr std::int64_t last_code(std::int64_t PackingMethod<double>::*code) {
  std::int64_t last = 0;
  // Takes the greatest code, not that of the last row, so the result does not rest on the order of
  // the rows.
  for (const PackingMethod<double>& m : kPackingMethods<double>) last = m.*code > last ? m.*code : last;
  return last;
}
constexpr std::int64_t kLastDPCode = last_code(&PackingMethod<double>::dp_code);
// With the present rows this is 20; a new row with a higher code moves the limit by itself.
constexpr std::int64_t kLastFloodingCode = last_code(&PackingMethod<double>::flood_code);

// Whether some row of the flooding code has the flag.
bool any_sizing_row(std::int64_t flood_code, bool PackingMethod<double>::*flag) {
  // Looks at each row of the code, not just the first, so one row with the flag set is enough for
  // a shared code.
  for (const PackingMethod<double>& m : kPackingMethods<double>)
    if (m.flood_code == flood_code && m.*flag) return true;
  return false;
}

// A code without a row answers false, whichever flag is asked for.
bool rating_row(std::int64_t dp_code, bool PackingMethod<double>::*flag) {
  const PackingMethod<double>* m = find_rating_method<double>(dp_code);
  return m != nullptr && m->*flag;
}

}  // namespace

bool requestable_dp_method(std::int64_t dp_code) {
  // A code beyond the table is accepted though it has no row, and rating_method then rates it by
  // the first row. A code below the limit without a row is refused.
  return dp_code > kLastDPCode || rating_row(dp_code, &PackingMethod<double>::requestable);
}

// For example 21 is accepted as beyond the last code, 8 is refused because neither of its rows is
// requestable, and 2 is refused for want of a row.
bool requestable_flooding_method(std::int64_t flood_code) {
  return flood_code > kLastFloodingCode || any_sizing_row(flood_code, &PackingMethod<double>::requestable);
}

// The vendor decides first, whatever the code. For other vendors the row's flag decides, which
// only the RASCHIG row sets.
bool keeps_methods(std::int64_t dp_code, std::int64_t vendor) {
  for (std::int64_t v : kVendorsKeepingMethods)
    if (v == vendor) return true;
  return rating_row(dp_code, &PackingMethod<double>::keeps_methods);
}

// Not interchangeable with own_sizing: MONTZ rates by the system's own correlations but does not
// size by them.
bool own_rating(std::int64_t dp_code) { return rating_row(dp_code, &PackingMethod<double>::own_rating); }

// The listed codes must be tested first, since they have no row and any_sizing_row would answer
// false for them.
bool own_sizing(std::int64_t flood_code) {
  for (std::int64_t f : kUnlistedOwnFloodingCodes)
    if (f == flood_code) return true;
  return any_sizing_row(flood_code, &PackingMethod<double>::own_sizing);
}

bool stichlmair_dp_method(std::int64_t dp_code) {
  return rating_row(dp_code, &PackingMethod<double>::stichlmair_data);
}

bool stichlmair_flooding_method(std::int64_t flood_code) {
  return any_sizing_row(flood_code, &PackingMethod<double>::stichlmair_data);
}

// Both bounds belong to the range, so a rule with lo equal to hi covers a single type. All three
// conditions must hold.
bool covers(const PackTypeDefault& rule, std::int64_t type, std::int64_t vendor, std::int64_t option) {
  if (type < rule.lo || type > rule.hi) return false;
  if (rule.vendor != kAnyVendor && rule.vendor != vendor) return false;
  // Only the value 1 means builtin; 0, 2 or any other number counts as outside, so no option value
  // is left without a rule of the pair.
  switch (rule.option) {
    case StructuredOption::builtin: return option == 1;
    case StructuredOption::outside: return option != 1;
    case StructuredOption::either: break;
  }
  return true;
}

// Scans every rule of every row and keeps the best so far, so overlapping rules are allowed. Type
// 900, for instance, is covered by none and yields null.
const PackingMethod<double>* default_method(std::int64_t type, std::int64_t vendor, std::int64_t option) {
  const PackingMethod<double>* best = nullptr;
  std::uint64_t best_width = 0;
  bool best_vendor = false;
  for (const PackingMethod<double>& m : kPackingMethods<double>) {
    for (const PackTypeDefault& rule : m.default_for) {
      if (!covers(rule, type, vendor, option)) continue;
      // The subtraction is unsigned because lo may be the lowest 64-bit integer: 99 minus that
      // overflows a signed type, while here it gives 2 to the power 63 plus 99, still a correct
      // width.
      const std::uint64_t width = static_cast<std::uint64_t>(rule.hi) - static_cast<std::uint64_t>(rule.lo);
      const bool own = rule.vendor != kAnyVendor;
      // At equal width a vendor's own rule replaces an any-vendor one but not the reverse. Type 5
      // of vendor 7 first meets ECKERT, then KOCH-GLITSCH takes over; for vendor 4 NORTON GPDC
      // comes first and ECKERT does not displace it. Otherwise the earlier row stays.
      if (best == nullptr || width < best_width || (width == best_width && own && !best_vendor)) {
        best = &m;
        best_width = width;
        best_vendor = own;
      }
    }
  }
  return best;
}

// The templates are defined in this source file, so other files can link only to what is
// instantiated here; a further template declared in the header has to join this list.
KOLM_INSTANTIATE_ROUTINES(packing_methods, find_rating_method, find_sizing_method, rating_method, sizing_method,
                          eckert_method)

}  // namespace kolm::packing
