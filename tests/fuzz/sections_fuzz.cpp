// Fuzz target: the four section families (tray sizing and rating, packing sizing and rating)
// through their C interface: every generated setter and getter, the stage getters, SetStages,
// SetHydraulic, Calculate with or without a results list and diagnostic object, and the
// factories. One input is a sequence of calls on one set of sections.
#include <memory>
#include <vector>

#include "fuzz_support.h"
#include "kolm/packing_sections.h"
#include "kolm/results.h"
#include "kolm/tray_sections.h"
#include "support/section_set.h"

namespace {

using kolm::fuzz::CallState;
using kolm::fuzz::Input;

// The sections of one input, and the lists and records a call may be handed.
struct Ctx : kolm::testing::SectionSet {
  // Owned by the context and reused by the whole sequence of calls, so a call that takes it sees
  // whatever an earlier call of the same input wrote there. Callees get the bare pointer, and the
  // block goes away with the context.
  std::unique_ptr<CQVKOLMResult> record = std::make_unique<CQVKOLMResult>();  // a heap block too

  // A section handed over; the traffic arrays of SetHydraulic hold one value per declared column
  // stage (one value when none are declared).
  template <class H>
  static H* section(H* h, int (*declared)(H*), CallState& st) {
    // Asked anew at each hand-over, because an earlier SetStages in the same input may have
    // changed the count, or a factory entry may have put a new section in place. The handle must
    // not be null here; object() has already returned in its null case.
    const int n = declared(h);
    // This feeds the S tokens: block_elements reads st.stages for each traffic array, which works
    // because the section is argument 0 and arguments are built left to right. A count of 12 gives
    // fourteen arrays of 12 elements; 0, -5 or 10000 gives arrays of one. The upper bound keeps a
    // huge declared count from deciding the size of fourteen heap blocks.
    st.stages = n >= 1 && n <= 9999 ? static_cast<std::size_t>(n) : 1;
    // Passed through unchanged, so the lookup of the stage count can sit inside the return
    // statement of object().
    return h;
  }

  // Now and then a null section or stage: every function answers it with its failure.
  template <class T>
  T* object(Input& in, CallState& st) {
    // Decided at compile time from the argument's type, so the extra byte is consumed just for
    // sections and stages. Types outside these two hierarchies make their own choice between null
    // and an object in the branches below.
    if constexpr (std::is_base_of_v<CQVColumnSectionBase, T> || std::is_base_of_v<CQVStage, T>) {
      // Eight of the 256 byte values (0, 32, ... 224) give null, one in 32. This null does not set
      // st.skip, so the function really is called with it, and st.stages keeps its initial 1. An
      // input that has run out reads 0 and so lands here too. The null_at choice in CallState has
      // no effect on object pointers, which makes this the place where a section argument becomes
      // null.
      if (in.byte() % 32 == 0) return nullptr;
    }
    // One branch is compiled for each T and the others are discarded, so each branch may return
    // its own pointer type. A new kind of object argument needs a branch of its own here.
    if constexpr (std::is_same_v<T, CQVTraySizingSection>) {
      // The pointer is read from the context at the time of the call, because the
      // QVKOLM_FreeTraySizingSection entry frees the old section and stores a new one in the same
      // member. A copy kept across calls would dangle.
      return section(tss, QVKOLM_TSS_GetNumberOfStagesInColumn, st);
    } else if constexpr (std::is_same_v<T, CQVTrayRatingSection>) {
      // The count wanted is that of the column, not of the section: the traffic arrays run over
      // all column stages even when the section covers a few of them.
      return section(trs, QVKOLM_TRS_GetNumberOfStagesInColumn, st);
    } else if constexpr (std::is_same_v<T, CQVPackSizingSection>) {
      // H is deduced from both the section pointer and the getter, so pairing a section with the
      // getter of another family does not compile.
      return section(pss, QVKOLM_PSS_GetNumberOfStagesInColumn, st);
    } else if constexpr (std::is_same_v<T, CQVPackRatingSection>) {
      // This is the same section that seeded_refused calls SetHydraulic on, so the two kinds of
      // entry act on one shared state within an input.
      return section(prs, QVKOLM_PRS_GetNumberOfStagesInColumn, st);
    } else if constexpr (std::is_same_v<T, CQVTrayForSizing>) {
      // The index runs from 0 to 11, close to the counts of 0 to 12 that the n12 shapes of
      // SetStages produce, so it often meets a stage that exists. When the getter has none to
      // give, the call is dropped instead of being made with null. The tray is fetched anew for
      // each call and not stored, so freeing the section between calls leaves no stale tray
      // pointer in the context.
      return skip_null(st, QVKOLM_TSS_GetIthTrayForSizing(tss, static_cast<int>(in.below(12))));
    } else if constexpr (std::is_same_v<T, CQVTrayForRating>) {
      // Same scheme as for sizing trays, taken from the rating section: two bytes choose the
      // index, and a null answer drops the call.
      return skip_null(st, QVKOLM_TRS_GetIthTrayForRating(trs, static_cast<int>(in.below(12))));
    } else if constexpr (std::is_same_v<T, CQVPackSegment>) {
      // Drawn before the family is chosen, so the index takes the same two bytes of input
      // whichever section is asked afterwards.
      const int i = static_cast<int>(in.below(12));
      // Functions that take a plain CQVPackSegment can be handed a segment of either family: an
      // odd byte asks the sizing section, an even one the rating section. The casts give both arms
      // of the conditional the same type. Exhausted input reads 0 and therefore asks the rating
      // section.
      CQVPackSegment* s = in.byte() & 1 ? static_cast<CQVPackSegment*>(QVKOLM_PSS_GetIthPackForSizing(pss, i))
                                        : static_cast<CQVPackSegment*>(QVKOLM_PRS_GetIthPackForRating(prs, i));
      // The check comes after both arms have joined, so a null from either family drops the call.
      return skip_null(st, s);
    } else if constexpr (std::is_same_v<T, CQVKOLMResults>) {
      // Null is a valid argument here, so st.skip stays untouched and the call goes ahead. The
      // same list serves all calls of the input, and a later Calculate gets it in the state the
      // earlier ones left it.
      return in.byte() & 1 ? results : nullptr;  // Calculate takes either
    } else if constexpr (std::is_same_v<T, CQVKOLMDiagnostic>) {
      // A byte separate from the one for the results list, so Calculate meets all four
      // combinations: both, neither, or one of the two.
      return in.byte() & 1 ? diagnostic : nullptr;
    } else if constexpr (std::is_same_v<T, CQVKOLMResult>) {
      // Handed out with get(), not release(): the context keeps ownership, and the same record can
      // be passed again in a later call.
      return in.byte() & 1 ? record.get() : nullptr;  // SetPacking's error record is optional
    } else {
      // The condition depends on T, so it is evaluated when this branch is instantiated and not
      // when the template is parsed. An entry whose function takes an object type without a branch
      // above then stops the build with this message, rather than passing null at run time.
      static_assert(sizeof(T) == 0, "the sections target has no object of this type");
    }
  }

  // Separates two meanings of null. The deliberate null at the top of object() is an argument to
  // test, while a null that arrives here means that the section had no such stage to offer.
  template <class T>
  static T* skip_null(CallState& st, T* p) {
    // The flag is set and not cleared again within a call, so one absent object is enough to drop
    // it. The remaining arguments are still built and still consume input; Signature::call looks
    // at the flag after the last of them.
    if (p == nullptr) st.skip = true;
    // A null is returned as it is. It ends up in the argument tuple but does not reach the
    // function, because the flag stops the call first.
    return p;
  }
};

// Seeded: the calls of a live section with one array or result pointer null (refused: false, or
// the missing marker in the other results), and Calculate without a results list on a section
// whose input check fails (a new section: false).
void seeded_refused(Ctx& c, Input& in) {
  // One block stands behind all the traffic pointers. Its values have no part in the expected
  // answer, which follows from the single null pointer.
  std::vector<double> v(12, 1.0);
  // One pointer for each of the fourteen traffic arrays of SetHydraulic, in argument order.
  double* a[14];
  // The loop variable is a reference to the pointer; without the & the assignments would go to
  // copies and leave the array uninitialised.
  for (double*& p : a) p = v.data();
  // Exactly one of the fourteen becomes null, index 0 to 13, so a refusal can be put down to that
  // one argument.
  a[in.below(14)] = nullptr;
  // 7 differs from both markers tested at the end (1e35 and 99999999), so a result cell that the
  // getter leaves untouched is told apart from one that it filled.
  double w[4] = {7, 7, 7, 7};
  int n[4] = {7, 7, 7, 7};
  // One position serves both the real and the integer pointers, which lets the final loop skip the
  // same index whichever getter ran.
  const std::size_t null_at = in.below(4);
  // Each result gets a pointer to its own cell, so the check afterwards can tell which of the four
  // the getter wrote.
  double* wp[4] = {&w[0], &w[1], &w[2], &w[3]};
  int* np[4] = {&n[0], &n[1], &n[2], &n[3]};
  // The cell w[null_at] itself stays 7, since no pointer leads to it any more.
  wp[null_at] = nullptr;
  np[null_at] = nullptr;
  // The starting values fit the getter cases: these leave refused at true, so the first trap
  // passes, and set one flag that names the array to check. The SetHydraulic and Calculate cases
  // do the opposite: they set refused and leave both flags false, so the final loop finds nothing
  // to compare.
  bool refused = true, reals = false, codes = false;
  // Values 0 to 3 have their own case and 4 falls to the default. The two draws above happen in
  // all cases, so six bytes are consumed up to this point whichever call is chosen.
  switch (in.below(5)) {
    case 0:
      // The return value is inverted: true from SetHydraulic would mean that it accepted a null
      // array, which makes refused false and trips the trap below. Both stage arguments are 1,
      // small and fixed, so the null pointer is the part of the call that varies.
      refused = !QVKOLM_PRS_SetHydraulic(c.prs, 1, 1, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9], a[10],
                                         a[11], a[12], a[13]);
      break;
    // The comma operator runs the getter first and then sets the flag, which keeps the case to one
    // statement. Nothing is returned to test here; the verdict comes from the cells of w.
    case 1: QVKOLM_TRS_GetWeirHeight(c.trs, wp[0], wp[1], wp[2], wp[3]), reals = true; break;
    // The integer counterpart: the results land in n, and codes selects the comparison with
    // 99999999.
    case 2: QVKOLM_TRS_GetNumberOfCaps(c.trs, np[0], np[1], np[2], np[3]), codes = true; break;
    // The same integer check on a packing section, so the null rule is tried on a second family of
    // getters.
    case 3: QVKOLM_PSS_GetPacking(c.pss, np[0], np[1], np[2], np[3]), codes = true; break;
    default: {
      // A new section is needed for a certain answer: earlier calls of the input may have set up
      // c.prs so far that its Calculate succeeds, and true would then be correct.
      CQVPackRatingSection* fresh = QVKOLM_GetPackRatingSection();
      // The results list is null each time, while the diagnostic object comes and goes with one
      // more input byte, read in this case alone. The call has to return false either way.
      refused = !QVKOLM_PRS_Calculate(fresh, nullptr, (in.byte() & 1) != 0 ? c.diagnostic : nullptr);
      // The section belongs to this function and not to the context, so it is freed here, before
      // the trap test below. Any early exit added between the two calls would leak it.
      QVKOLM_FreePackRatingSection(fresh);
    }
  }
  // A wrong return value is not a memory error, so AddressSanitizer would not notice it. The trap
  // ends the process abnormally, which a fuzzer records as a crash for this input; unlike assert,
  // it stays active when NDEBUG is defined.
  if (!refused) __builtin_trap();
  // Covers the four result cells. When neither flag is set the loop runs through without comparing
  // anything.
  for (std::size_t k = 0; k < 4; ++k) {
    // The getter had no pointer to this cell, so it still holds 7 and would fail the comparison
    // wrongly.
    if (k == null_at) continue;
    // With null_at 2 after GetWeirHeight, w[0], w[1] and w[3] must each be 1e35, while w[2] is not
    // looked at. The exact comparison of doubles is intended: a marker is a stored constant, not a
    // computed value, so there is no rounding to allow for.
    if ((reals && w[k] != 1e35) || (codes && n[k] != 99999999)) __builtin_trap();
  }
}

// The traffic arrays: handle, first, last, then fourteen arrays of one value per column stage.
#define KOLM_FUZZ_TRAFFIC "S S S S S S S S S S S S S S"

// An input selects an entry by two bytes modulo the table length, so adding, removing or moving a
// line changes what stored inputs do. A function listed twice with different shapes is picked more
// often. An empty shape makes all tokens ".", one element per pointer. The Free entries must store
// the replacement in the context at once, since later calls and the context's end use the same
// member. Hand-written entries, such as seeded_refused, fit the call field directly because they
// have its signature.
const kolm::fuzz::Entry<Ctx> kEntries[] = {
    // Factories: a section freed and made anew; a section made and freed at once; null freed.
    {"QVKOLM_GetTraySizingSection", [](Ctx&, Input&) { QVKOLM_FreeTraySizingSection(QVKOLM_GetTraySizingSection()); QVKOLM_FreeTraySizingSection(nullptr); }},
    {"QVKOLM_GetTrayRatingSection", [](Ctx&, Input&) { QVKOLM_FreeTrayRatingSection(QVKOLM_GetTrayRatingSection()); QVKOLM_FreeTrayRatingSection(nullptr); }},
    {"QVKOLM_GetPackSizingSection", [](Ctx&, Input&) { QVKOLM_FreePackSizingSection(QVKOLM_GetPackSizingSection()); QVKOLM_FreePackSizingSection(nullptr); }},
    {"QVKOLM_GetPackRatingSection", [](Ctx&, Input&) { QVKOLM_FreePackRatingSection(QVKOLM_GetPackRatingSection()); QVKOLM_FreePackRatingSection(nullptr); }},
    {"QVKOLM_FreeTraySizingSection", [](Ctx& c, Input&) { QVKOLM_FreeTraySizingSection(c.tss); c.tss = QVKOLM_GetTraySizingSection(); }},
    {"QVKOLM_FreeTrayRatingSection", [](Ctx& c, Input&) { QVKOLM_FreeTrayRatingSection(c.trs); c.trs = QVKOLM_GetTrayRatingSection(); }},
    {"QVKOLM_FreePackSizingSection", [](Ctx& c, Input&) { QVKOLM_FreePackSizingSection(c.pss); c.pss = QVKOLM_GetPackSizingSection(); }},
    {"QVKOLM_FreePackRatingSection", [](Ctx& c, Input&) { QVKOLM_FreePackRatingSection(c.prs); c.prs = QVKOLM_GetPackRatingSection(); }},
    // Stages and traffic: any integers, and small ones that often make a valid column.
    KOLM_FUZZ_ENTRY(QVKOLM_TSS_SetStages, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_SetStages, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PSS_SetStages, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PRS_SetStages, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TSS_SetStages, ". n12 n12 n12"),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_SetStages, ". n12 n12 n12"),
    KOLM_FUZZ_ENTRY(QVKOLM_PSS_SetStages, ". n12 n12 n12"),
    KOLM_FUZZ_ENTRY(QVKOLM_PRS_SetStages, ". n12 n12 n12"),
    KOLM_FUZZ_ENTRY(QVKOLM_TSS_SetHydraulic, ". . . " KOLM_FUZZ_TRAFFIC),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_SetHydraulic, ". . . " KOLM_FUZZ_TRAFFIC),
    KOLM_FUZZ_ENTRY(QVKOLM_PSS_SetHydraulic, ". . . " KOLM_FUZZ_TRAFFIC),
    KOLM_FUZZ_ENTRY(QVKOLM_PRS_SetHydraulic, ". . . " KOLM_FUZZ_TRAFFIC),
    KOLM_FUZZ_ENTRY(QVKOLM_TSS_SetHydraulic, ". n12 n12 " KOLM_FUZZ_TRAFFIC),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_SetHydraulic, ". n12 n12 " KOLM_FUZZ_TRAFFIC),
    KOLM_FUZZ_ENTRY(QVKOLM_PSS_SetHydraulic, ". n12 n12 " KOLM_FUZZ_TRAFFIC),
    KOLM_FUZZ_ENTRY(QVKOLM_PRS_SetHydraulic, ". n12 n12 " KOLM_FUZZ_TRAFFIC),
    // Every other function of the four families (Calculate, GetIth, setters, getters, stage
    // getters): one line each.
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_Calculate, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetAerationFactorMultiplier, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetBottomWidthCenter, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetBottomWidthOffCenter, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetBottomWidthSide, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetCapDiameter, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetCapSpacing, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetClearanceCenter, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetClearanceOffCenter, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetClearanceSide, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetDCBackupTraySpaceRatioBRes, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetDCBackupTraySpaceRatioCRes, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetDCBackupTraySpaceRatioDRes, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetDCBackupTraySpaceRatioRes, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetDCVelDesignVelRatioBRes, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetDCVelDesignVelRatioCRes, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetDCVelDesignVelRatioDRes, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetDCVelDesignVelRatioRes, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetDCVelocityBRes, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetDCVelocityCRes, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetDCVelocityDRes, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetDCVelocityRes, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetDCbackupBRes, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetDCbackupCRes, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetDCbackupDRes, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetDCbackupRes, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetDPRes, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetDeckThickness, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetDiameter, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetDiameterRes, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetEdgeTypeCenter, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetEdgeTypeOffCenter, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetEdgeTypeSide, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetEndingStage, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetFADCBackup, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetFloodingFactorBRes, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetFloodingFactorCRes, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetFloodingFactorDRes, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetFloodingFactorRes, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetFloodingMethod, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetFlowParameter, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetFrothHeightOnTrayRes, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetHoleDiameter, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetHolePitch, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetIthTrayForRating, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetJetFloodingLimit, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetLiqFloodingActualFlowRatioRes, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetLiqMW, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetLiqMassDensity, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetLiqMassFlowRate, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetLiqViscosity, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetLiqVolFlowRate, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetLiqVolumeInDowncomerRes, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetLiqVolumeOnTrayRes, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetMaxDCBTSRatioBackupRes, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetMaxDCBTSRatioLocationRes, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetMaxDCBTSRatioStageRes, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetMaxDCBackupTraySpaceRatioRes, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetMaxDCVelDesignVelRatioRes, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetMaxDCVelRatioLocationRes, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetMaxDCVelRatioStageRes, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetMaxDCVelRatioVelocityRes, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetMaxFloodingFactorRes, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetMaxFloodingPanelRes, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetMaxFloodingStageRes, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetNumberOfCaps, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetNumberOfPasses, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetNumberOfRows, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetNumberOfStagesInColumn, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetNumberOfStagesInSection, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetNumberOfValves, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetNutterFittingOption, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetOfcWallDistance, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetOverDesignFactor, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetOverallSectionEfficiency, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetPressure, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetQR, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetResidenceTime, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetSectionNumber, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetSieveHoleAreaActiveAreaRatio, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetSkirtHeight, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetStageDPAverageRes, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetStageDPBRes, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetStageDPCRes, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetStageDPDRes, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetStageDPRes, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetStageDryDPRes, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetStageLiqHeadRes, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetStageNumber, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetStartingStage, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetStraightHeightAboveSlopeCenter, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetStraightHeightAboveSlopeOffCenter, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetStraightHeightAboveSlopeSide, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetSurfaceTension, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetSystemFoamingFactor, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetTopWidthCenter, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetTopWidthOffCenter, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetTopWidthSide, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetTraySpacing, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetTrayType, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetValveDensity, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetValveLift, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetValveMaterial, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetValveThickness, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetValveType, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetVapFloodingActualFlowRatioRes, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetVapMW, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetVapMassDensity, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetVapMassFlowRate, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetVapViscosity, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetVapVolFlowRate, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_GetWeirHeight, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_SetAerationFactorMultiplier, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_SetBottomWidthCenter, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_SetBottomWidthOffCenter, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_SetBottomWidthSide, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_SetCapDiameter, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_SetCapSpacing, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_SetClearanceCenter, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_SetClearanceOffCenter, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_SetClearanceSide, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_SetDeckThickness, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_SetDiameter, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_SetEdgeTypeCenter, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_SetEdgeTypeOffCenter, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_SetEdgeTypeSide, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_SetFADCBackup, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_SetFloodingMethod, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_SetHoleDiameter, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_SetHolePitch, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_SetJetFloodingLimit, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_SetNumberOfCaps, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_SetNumberOfPasses, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_SetNumberOfRows, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_SetNumberOfValves, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_SetNutterFittingOption, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_SetOfcWallDistance, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_SetOverDesignFactor, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_SetOverallSectionEfficiency, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_SetResidenceTime, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_SetSectionNumber, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_SetSieveHoleAreaActiveAreaRatio, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_SetSkirtHeight, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_SetStraightHeightAboveSlopeCenter, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_SetStraightHeightAboveSlopeOffCenter, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_SetStraightHeightAboveSlopeSide, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_SetSystemFoamingFactor, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_SetTopWidthCenter, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_SetTopWidthOffCenter, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_SetTopWidthSide, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_SetTraySpacing, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_SetTrayType, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_SetValveDensity, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_SetValveLift, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_SetValveMaterial, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_SetValveThickness, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_SetValveType, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TRS_SetWeirHeight, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TSS_Calculate, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TSS_GetCapSlotAreaActiveAreaRatio, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TSS_GetDCAreaColumnAreaRatioRes, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TSS_GetDiameterRes, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TSS_GetEndingStage, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TSS_GetFloodingMethod, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TSS_GetFracApproachToFlooding, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TSS_GetIthTrayForSizing, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TSS_GetMinDiameter, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TSS_GetMinDowncomerArea, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TSS_GetNumberOfPasses, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TSS_GetNumberOfStagesInColumn, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TSS_GetNumberOfStagesInSection, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TSS_GetNutterFittingOption, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TSS_GetOverDesignFactor, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TSS_GetSectionNumber, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TSS_GetSideDCVelocityRes, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TSS_GetSideWeirLengthRes, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TSS_GetSieveHoleAreaActiveAreaRatio, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TSS_GetStageWithMaxDiameterRes, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TSS_GetStartingStage, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TSS_GetSystemFoamingFactor, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TSS_GetTraySpacing, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TSS_GetTrayType, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TSS_SetCapSlotAreaActiveAreaRatio, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TSS_SetFloodingMethod, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TSS_SetFracApproachToFlooding, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TSS_SetMinDiameter, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TSS_SetMinDowncomerArea, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TSS_SetNumberOfPasses, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TSS_SetNutterFittingOption, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TSS_SetOverDesignFactor, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TSS_SetSectionNumber, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TSS_SetSieveHoleAreaActiveAreaRatio, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TSS_SetSystemFoamingFactor, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TSS_SetTraySpacing, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TSS_SetTrayType, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TSS_TrayGetActiveAreaRes, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TSS_TrayGetSideDCAreaRes, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TSS_TrayGetStageDiameterRes, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TSS_TrayGetStageNumber, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_TSS_TrayGetTotalAreaRes, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PSS_Calculate, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PSS_GetAvgDPperUnitHeightRes, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PSS_GetCapacityFactorAtFlooding, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PSS_GetDPMethod, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PSS_GetDPRes, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PSS_GetDPperUnitHeight, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PSS_GetDesignCapacityFactor, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PSS_GetDiameterRes, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PSS_GetEndingStage, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PSS_GetFloodingMethodRes, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PSS_GetFlowParameter, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PSS_GetFracApproachToMaxCapacity, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PSS_GetHETPRes, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PSS_GetIthPackForSizing, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PSS_GetLiqHoldupRes, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PSS_GetLiqMW, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PSS_GetLiqMassDensity, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PSS_GetLiqMassFlowRate, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PSS_GetLiqVelocityRes, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PSS_GetLiqViscosity, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PSS_GetLiqVolFlowRate, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PSS_GetMaxCapacityFactorRes, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PSS_GetMaxFracCapacityRes, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PSS_GetMaxLiquidHoldupRes, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PSS_GetMaxLiquidVelocityRes, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PSS_GetNominalDiameter, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PSS_GetNumberOfStagesInColumn, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PSS_GetNumberOfStagesInSection, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PSS_GetOverDesignFactor, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PSS_GetPackedHeightPerStage, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PSS_GetPacking, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PSS_GetPackingFactor, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PSS_GetPressure, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PSS_GetQR, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PSS_GetSectionDP, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PSS_GetSectionNumber, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PSS_GetSectionPackedHeight, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PSS_GetSheetThickness, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PSS_GetSpecificSurfaceArea, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PSS_GetSpecificSurfaceAreaRes, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PSS_GetStageDPRes, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PSS_GetStageFracCapacityRes, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PSS_GetStageNumber, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PSS_GetStartingStage, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PSS_GetStichlmairConst, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PSS_GetSurfaceTension, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PSS_GetSystemFoamingFactor, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PSS_GetVapMW, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PSS_GetVapMassDensity, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PSS_GetVapMassFlowRate, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PSS_GetVapViscosity, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PSS_GetVapVolFlowRate, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PSS_GetVoidFraction, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PSS_GetVoidFractionRes, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PSS_SetCapacityFactorAtFlooding, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PSS_SetDPMethod, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PSS_SetDPperUnitHeight, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PSS_SetDesignCapacityFactor, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PSS_SetFracApproachToMaxCapacity, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PSS_SetNominalDiameter, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PSS_SetOverDesignFactor, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PSS_SetPackedHeightPerStage, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PSS_SetPacking, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PSS_SetPackingFactor, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PSS_SetSectionDP, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PSS_SetSectionNumber, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PSS_SetSectionPackedHeight, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PSS_SetSheetThickness, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PSS_SetSpecificSurfaceArea, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PSS_SetStichlmairConst, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PSS_SetSystemFoamingFactor, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PSS_SetVoidFraction, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PRS_Calculate, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PRS_GetAvgDPperUnitHeightRes, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PRS_GetCapacityFactorAtFlooding, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PRS_GetDPMethod, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PRS_GetDPMethodRes, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PRS_GetDPRes, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PRS_GetDiameter, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PRS_GetDiameterRes, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PRS_GetEndingStage, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PRS_GetFloodingMethodRes, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PRS_GetFlowParameter, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PRS_GetHETPRes, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PRS_GetIthPackForRating, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PRS_GetJetFloodingLimit, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PRS_GetLiqHoldupRes, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PRS_GetLiqMW, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PRS_GetLiqMassDensity, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PRS_GetLiqMassFlowRate, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PRS_GetLiqVelocityRes, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PRS_GetLiqViscosity, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PRS_GetLiqVolFlowRate, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PRS_GetMaxCapacityFactorRes, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PRS_GetMaxFracCapacityRes, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PRS_GetMaxLiquidHoldupRes, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PRS_GetMaxLiquidVelocityRes, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PRS_GetNominalDiameter, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PRS_GetNumberOfStagesInColumn, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PRS_GetNumberOfStagesInSection, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PRS_GetOverDesignFactor, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PRS_GetPackedHeightPerStage, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PRS_GetPacking, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PRS_GetPackingFactor, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PRS_GetPressure, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PRS_GetQR, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PRS_GetSectionNumber, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PRS_GetSectionPackedHeight, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PRS_GetSheetThickness, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PRS_GetSpecificSurfaceArea, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PRS_GetSpecificSurfaceAreaRes, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PRS_GetStageDPRes, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PRS_GetStageFracCapacityRes, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PRS_GetStageNumber, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PRS_GetStartingStage, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PRS_GetStichlmairConst, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PRS_GetSurfaceTension, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PRS_GetSystemFoamingFactor, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PRS_GetVapMW, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PRS_GetVapMassDensity, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PRS_GetVapMassFlowRate, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PRS_GetVapViscosity, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PRS_GetVapVolFlowRate, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PRS_GetVoidFraction, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PRS_GetVoidFractionRes, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PRS_SetCapacityFactorAtFlooding, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PRS_SetDPMethod, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PRS_SetDiameter, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PRS_SetJetFloodingLimit, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PRS_SetNominalDiameter, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PRS_SetOverDesignFactor, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PRS_SetPackedHeightPerStage, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PRS_SetPacking, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PRS_SetPackingFactor, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PRS_SetSectionNumber, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PRS_SetSectionPackedHeight, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PRS_SetSheetThickness, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PRS_SetSpecificSurfaceArea, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PRS_SetStichlmairConst, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PRS_SetSystemFoamingFactor, ""),
    KOLM_FUZZ_ENTRY(QVKOLM_PRS_SetVoidFraction, ""),
    {"refused section calls", seeded_refused},
};

}  // namespace

// The macro supplies the entry point that libFuzzer and the random driver call; the braces that
// follow become the body of kolm_fuzz_one, with the input available as in. The history sink is
// installed before the body runs. The string is what the driver prints in its summary line.
KOLM_FUZZ_TARGET("sections") {
  // Created for each input and destroyed when the body ends, so the sections, lists and record of
  // one input are not handed to the next, and a stored input can be replayed alone.
  Ctx ctx;
  // Makes up to 64 calls on the same context and stops earlier when the bytes are used up; an
  // input of size 0 makes none. Emptiness is tested between calls, so a call that runs out halfway
  // is still completed with zeros: integers become 0, reals 0.0, and a section or stage argument
  // null. A 12-stage column shows how fast bytes go: fourteen arrays of 12 reals are 168 values at
  // three bytes or more each, at least 504 bytes for one SetHydraulic.
  kolm::fuzz::run(ctx, in, kEntries);
}
