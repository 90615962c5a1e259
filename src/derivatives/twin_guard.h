// The guard an exported twin runs before anything else: the direction count g_p_, then the
// pointers the twin needs. A refused call writes one history line, computes and writes nothing,
// and the twin returns its failure (a function twin the missing marker 1e35).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "numeric/dual.h"
#include "numeric/twin_entry.h"
#include "platform/boundary.h"

namespace kolm::derivatives {

// Whether a twin refuses its direction count: a null g_p_, or more than g_pmax directions (the
// line " Parameter g_p_ is greater than g_pmax_").
inline bool directions_refused(const char* entry, const std::int64_t* g_p) noexcept {
  if (g_p == nullptr) return platform::refuse_null(entry, "g_p_");
  if (*g_p <= numeric::g_pmax) return false;
  platform::write_refusal_line(" Parameter g_p_ is greater than g_pmax_");
  return true;
}

// One call of a correlation, default or property twin (numeric::TwinCall) that, when it ends,
// names the first result it handed back missing for a derivative alone (TwinCall::dropped: a
// derivative seed the host handed without a value, or one the routine formed beyond a double), in
// one line for the refusal unit in the name of its value-only entry, as the entry's other lines:
// " KOLM_RASCHG: FFSEG DERIVATIVE NOT FINITE".
class EntryTwinCall : public numeric::TwinCall {
 public:
  EntryTwinCall(std::int64_t g_p, std::string_view entry) : TwinCall(g_p), entry_(entry) {}
  ~EntryTwinCall() {
    if (!dropped().empty()) [[unlikely]]
      name_dropped();
  }
  EntryTwinCall(const EntryTwinCall&) = delete;
  EntryTwinCall& operator=(const EntryTwinCall&) = delete;

 private:
  [[gnu::cold, gnu::noinline]] void name_dropped() const noexcept {
    try {
      platform::write_entry_line(entry_, std::string(dropped()) + " DERIVATIVE NOT FINITE");
    } catch (...) {
    }
  }
  std::string_view entry_;
};

}  // namespace kolm::derivatives

// In a twin's own body: whether it refuses the call for its direction count g_p or for one of
// the named pointers (its derivative arrays are never among them: a null one carries no
// derivatives).
#define KOLM_TWIN_REFUSED(g_p, ...) \
  (::kolm::derivatives::directions_refused(__func__, g_p) || KOLM_NULL_ARGUMENT(__VA_ARGS__))
// The same for a twin whose base arguments are checked from the base entry's table.
#define KOLM_TWIN_TABLE_REFUSED(g_p, ENTRY)                   \
  (::kolm::derivatives::directions_refused(__func__, g_p) || \
   ::kolm::platform::refuse_null(__func__, KOLM_FIRST_NULL_ARGUMENT(ENTRY)))
