// Fuzz target: the engine message routines, the _F handle functions through which engine code
// creates, queries and deletes diagnostic objects and results lists, the results-list and
// diagnostic factories, the history output hook, the user-routine calls and the packing message
// catalogue. Handles handed over are 0 or objects alive at the time of the call.
#include <algorithm>
#include <vector>

#include "fuzz_support.h"
#include "kolm/engine.h"
#include "kolm/messages.h"
#include "kolm/packing_engine.h"
#include "kolm/platform.h"
#include "kolm/results.h"

namespace {

using kolm::fuzz::Input;

// History lines go nowhere: the target checks memory and termination, not the text.
struct Ctx {
  std::vector<std::int64_t> diagnostics, results;  // live handles of objects created here

  Ctx() = default;
  Ctx(const Ctx&) = delete;
  Ctx& operator=(const Ctx&) = delete;
  ~Ctx() {
    std::int64_t err = 0;
    for (std::int64_t& h : diagnostics) DELETE_DIAGOBJECT_F(&h, &err);
    for (std::int64_t& h : results) DELETE_RESULTSOBJECT_F(&h, &err);
  }

  // hd: a diagnostic object handle, hr: a results list handle; 0 or a live one.
  std::int64_t handle(std::string_view token, Input& in) {
    const std::vector<std::int64_t>& live = token == "hd" ? diagnostics : results;
    const std::size_t pick = in.below(live.size() + 1);
    return pick == live.size() ? 0 : live[pick];
  }

  // Removes a live handle (0 when there is none) for deletion.
  static std::int64_t take(std::vector<std::int64_t>& live, Input& in) {
    const std::size_t pick = in.below(live.size() + 1);
    if (pick == live.size()) return 0;
    const std::int64_t h = live[pick];
    live.erase(live.begin() + static_cast<std::ptrdiff_t>(pick));
    return h;
  }

  template <class T>
  T* object(Input& in, kolm::fuzz::CallState&) {
    static_assert(sizeof(T) == 0, "the messages target has no object of this type");
    (void)in;
    return nullptr;
  }
};

// Eighty untyped arguments of a user routine: each one cell.
#define KOLM_FUZZ_USER_ARGS10 ". . . . . . . . . . "
#define KOLM_FUZZ_USER_ARGS                                                                          \
  KOLM_FUZZ_USER_ARGS10 KOLM_FUZZ_USER_ARGS10 KOLM_FUZZ_USER_ARGS10 KOLM_FUZZ_USER_ARGS10            \
      KOLM_FUZZ_USER_ARGS10 KOLM_FUZZ_USER_ARGS10 KOLM_FUZZ_USER_ARGS10 KOLM_FUZZ_USER_ARGS10

const kolm::fuzz::Entry<Ctx> kEntries[] = {
    KOLM_FUZZ_ENTRY(MSGTOHIS, "hd . L#1"),
    KOLM_FUZZ_ENTRY(QVKOLM_IRRCHK, "hr s8 . . . . . . . . . L#10 . #1"),
    KOLM_FUZZ_ENTRY(QVKOLM_IRRCHK, "hr t . . . . . . . . . L#10 . #1"),
    KOLM_FUZZ_ENTRY(MSGMANYTOONE, ". L#0 640 . #2"),
    KOLM_FUZZ_ENTRY(QVKOLM_MSGONETOMANY, ". L#0 640 . #2"),
    KOLM_FUZZ_ENTRY(MSGTOUNIT, ". . z"),
    KOLM_FUZZ_ENTRY(MSGTOUNIT, ". . ~"),
    {"CREATE_DIAGOBJECT_F",
     [](Ctx& c, Input& in) {
       const std::int64_t nh = in.integer(), level = in.integer();
       std::int64_t h = 0, err = 0;
       CREATE_DIAGOBJECT_F(&nh, &level, &h, &err);
       if (h != 0) c.diagnostics.push_back(h);
     }},
    {"CREATE_RESULTSOBJECT_F",
     [](Ctx& c, Input&) {
       std::int64_t h = 0, err = 0;
       CREATE_RESULTSOBJECT_F(&h, &err);
       if (h != 0) c.results.push_back(h);
     }},
    {"DELETE_DIAGOBJECT_F",
     [](Ctx& c, Input& in) {
       const std::int64_t h = Ctx::take(c.diagnostics, in);
       std::int64_t err = 0;
       DELETE_DIAGOBJECT_F(&h, &err);
     }},
    {"DELETE_RESULTSOBJECT_F",
     [](Ctx& c, Input& in) {
       const std::int64_t h = Ctx::take(c.results, in);
       std::int64_t err = 0;
       DELETE_RESULTSOBJECT_F(&h, &err);
     }},
    KOLM_FUZZ_ENTRY(QVKOLM_GETDIAGLEVEL_F, "hd"),
    KOLM_FUZZ_ENTRY(QVKOLM_GETNH_F, "hd"),
    KOLM_FUZZ_ENTRY(QVKOLM_GETRESSCOUNT_F, "hr"),
    KOLM_FUZZ_ENTRY(QVKOLM_IRRCHK_F, "hr t . . . . . . . . . t . #1 #11"),
    KOLM_FUZZ_ENTRY(QVKOLM_IRRCHK_F, "hr s8 . . . . . . . . n8 L#10 . #1 #11"),
    KOLM_FUZZ_ENTRY(QVKOLM_GETRESULT_F, "hr . t . . . . . . . . . t . #2 #12"),
    KOLM_FUZZ_ENTRY(QVKOLM_GETRESULT_F, "hr n4 s8 . . . . . . . . . 640 . #2 #12"),
    KOLM_FUZZ_ENTRY(QVKOLM_FORTRANMSGTOHIS_F, "hd . t . #2"),
    KOLM_FUZZ_ENTRY(QVKOLM_KOLMER, "hd hr"),
    {"QVKOLM_GetQVKOLMResults",
     [](Ctx&, Input&) { QVKOLM_FreeQVKOLMResults(QVKOLM_GetQVKOLMResults()); }},
    {"QVKOLM_FreeQVKOLMResults", [](Ctx&, Input&) { QVKOLM_FreeQVKOLMResults(nullptr); }},
    {"QVKOLM_GetQVKOLMDiagnostic",
     [](Ctx&, Input&) { QVKOLM_FreeQVKOLMDiagnostic(QVKOLM_GetQVKOLMDiagnostic()); }},
    {"QVKOLM_FreeQVKOLMDiagnostic", [](Ctx&, Input&) { QVKOLM_FreeQVKOLMDiagnostic(nullptr); }},
    {"KOLM_SetHistoryOutput",
     [](Ctx&, Input& in) {
       // Null restores the default (standard output); the target puts its own sink back.
       KOLM_SetHistoryOutput(in.byte() & 1 ? nullptr : kolm::fuzz::discard_line, nullptr);
       KOLM_SetHistoryOutput(kolm::fuzz::discard_line, nullptr);
     }},
    // A user-routine word holds 0 here: a routine address is the host's promise.
    KOLM_FUZZ_ENTRY(QVKOLM_CHECK_FPTR, "n0"),
    KOLM_FUZZ_ENTRY(QVKOLM_CHECK_FPTR, "~"),
    KOLM_FUZZ_ENTRY(QVKOLM_DOCALL, "n0 " KOLM_FUZZ_USER_ARGS),
    KOLM_FUZZ_ENTRY(QVKOLM_DOCALL, "~ " KOLM_FUZZ_USER_ARGS),
};

}  // namespace

KOLM_FUZZ_TARGET("messages") {
  Ctx ctx;
  kolm::fuzz::run(ctx, in, kEntries);
}
