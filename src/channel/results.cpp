// Result records, results lists, diagnostic settings and pointer lists.
#include "kolm/results.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <new>

#include "numeric/real.h"
#include "platform/boundary.h"

namespace {

// Status values that add reports through err and that addError returns; 0 means success.
constexpr int kNoMemory = 900000001;
constexpr int kException = 900000059;

// Copies a terminated text into a fixed field of size bytes, truncating, always terminated.
void copy_text(char* field, std::size_t size, const char* text) {
  // One byte is kept for the terminator, so size must be at least 1: a size of 0 would wrap size -
  // 1 to a huge bound.
  const std::size_t n = ::strnlen(text, size - 1);
  std::memcpy(field, text, n);
  field[n] = '\0';
}

}  // namespace

// ---- CQVKOLMDynArray --------------------------------------------------------------------------

CQVKOLMDynArray::CQVKOLMDynArray() : Items(nullptr), Capacity(0), GrowthStep(20), Count(0) {}

// Frees only the slots. The items are untyped pointers, so whoever owns them must delete them
// first, as ~CQVKOLMResults does.
CQVKOLMDynArray::~CQVKOLMDynArray() { delete[] Items; }

// Returns the index of the stored item, or -1 with *err set. A failure leaves the array as it was
// and the item with its caller. err must not be null.
int CQVKOLMDynArray::add(void* item, int* err) {
  *err = 0;
  // Capacity starts at 0, so with the default step the first add allocates 20 slots and the 21st
  // moves them to an array of 40.
  if (Count >= Capacity) {
    // Enlarge by GrowthStep slots; a step below 1, or a size beyond the int range, is a failed
    // request (a step of 0 would otherwise leave no slot for the item).
    const std::int64_t wanted = static_cast<std::int64_t>(Capacity) + GrowthStep;
    if (GrowthStep < 1 || wanted > std::numeric_limits<int>::max()) {
      *err = kNoMemory;
      return -1;
    }
    void** grown = new (std::nothrow) void*[static_cast<std::size_t>(wanted)]();
    if (grown == nullptr) {
      *err = kNoMemory;
      return -1;
    }
    // The old slots are released only after the new array exists and holds their pointers, so a
    // failed allocation loses nothing.
    for (int i = 0; i < Count; ++i) grown[i] = Items[i];
    delete[] Items;
    Items = grown;
    Capacity = static_cast<int>(wanted);
  }
  Items[Count] = item;
  ++Count;
  return Count - 1;
}

// An index outside 0 .. Count - 1 gives null, never a stale slot.
void* CQVKOLMDynArray::getItem(int i) const { return (i >= 0 && i < Count) ? Items[i] : nullptr; }

int CQVKOLMDynArray::getCount() const { return Count; }

// ---- CQVKOLMResult ----------------------------------------------------------------------------

CQVKOLMResult::CQVKOLMResult()
    : MessageText{},
      NumberOfMessages(0),
      MessageFlag(0),
      MessageClass(0),
      EngineWord5(0),
      EngineWord4(0),
      EngineWord3(0),
      MessageLevel(0),
      MessageIndex(0),
      Source{},
      ZQErrorLevel(static_cast<int>(kolm::numeric::IMISS)),
      ReservedReal{kolm::numeric::RMISS, kolm::numeric::RMISS, kolm::numeric::RMISS},
      ReservedInt{static_cast<int>(kolm::numeric::IMISS), static_cast<int>(kolm::numeric::IMISS),
                  static_cast<int>(kolm::numeric::IMISS)},
      Code(0) {}

CQVKOLMResult::~CQVKOLMResult() = default;

// Null or empty text and a full record are ignored without notice; longer text is cut to kTextSize
// - 1 characters. NumberOfMessages is also set directly by other code, hence the check for a
// negative index.
void CQVKOLMResult::AddMessage(const char* text) {
  if (text == nullptr || text[0] == '\0' || NumberOfMessages < 0 || NumberOfMessages >= kMaxMessages) return;
  copy_text(MessageText[NumberOfMessages], kTextSize, text);
  ++NumberOfMessages;
}

// Derived from Code alone; the stored ZQErrorLevel is not consulted. A Code of 5 * kCodeScale
// gives |5 - 9| = 4.
int CQVKOLMResult::getZQErrorLevel() const {
  const std::int64_t level = static_cast<std::int64_t>(Code / kCodeScale) - 9;
  return static_cast<int>(level < 0 ? -level : level);
}

// The code is the distance of the level from 9 times kCodeScale: level 4 gives 5 * kCodeScale,
// level 9 gives 0.
int CQVKOLMResult::FromZQErrorLevel(int level) {
  // Computed in 64 bits; a level far outside 0 .. 30 wraps instead of overflowing.
  std::int64_t d = static_cast<std::int64_t>(level) - 9;
  if (d < 0) d = -d;
  return static_cast<int>(static_cast<std::uint32_t>(d * kCodeScale));
}

// Both fields are set together because getZQErrorLevel reads only Code. Any previous Code is
// replaced whole.
void CQVKOLMResult::setZQErrorLevel(int level) {
  ZQErrorLevel = level;
  Code = FromZQErrorLevel(level);
}

void CQVKOLMResult::CopyResult(CQVKOLMResult* to, CQVKOLMResult from) {
  if (to == nullptr) return;
  to->Code = from.Code;
  to->ZQErrorLevel = from.ZQErrorLevel;
  to->NumberOfMessages = from.NumberOfMessages;
  to->MessageFlag = from.MessageFlag;
  to->MessageClass = from.MessageClass;
  to->EngineWord5 = from.EngineWord5;
  to->EngineWord4 = from.EngineWord4;
  to->EngineWord3 = from.EngineWord3;
  to->MessageLevel = from.MessageLevel;
  to->MessageIndex = from.MessageIndex;
  for (int i = 0; i < 3; ++i) {
    to->ReservedReal[i] = from.ReservedReal[i];
    to->ReservedInt[i] = from.ReservedInt[i];
  }
  // Empty texts are skipped, so a target that already holds text keeps it there. addError copies
  // into a new record, whose texts start empty.
  if (from.Source[0] != '\0') copy_text(to->Source, kTextSize, from.Source);
  for (int i = 0; i < kMaxMessages; ++i) {
    if (from.MessageText[i][0] != '\0') copy_text(to->MessageText[i], kTextSize, from.MessageText[i]);
  }
}

// ---- CQVKOLMResults ---------------------------------------------------------------------------

CQVKOLMResults::CQVKOLMResults() = default;

// The list owns its records: each must come from new and belong to one list only. The slots
// themselves go afterwards, with the ResultList member.
CQVKOLMResults::~CQVKOLMResults() {
  for (int i = 0; i < ResultList.getCount(); ++i) delete static_cast<CQVKOLMResult*>(ResultList.getItem(i));
}

// Files a heap copy, so the caller keeps its own record. Returns 0, the status from add, or
// kException when something throws.
int CQVKOLMResults::addError(CQVKOLMResult r) {
  try {
    auto record = std::make_unique<CQVKOLMResult>();
    CQVKOLMResult::CopyResult(record.get(), r);
    int err = 0;
    ResultList.add(record.get(), &err);
    // The record still belongs to the unique_ptr here, so returning frees it.
    if (err != 0) return err;
    record.release();  // now owned by the list
    return 0;
  } catch (...) {
    return kException;
  }
}

CQVKOLMResult* CQVKOLMResults::getItem(int i) const { return static_cast<CQVKOLMResult*>(ResultList.getItem(i)); }

int CQVKOLMResults::getCount() const { return ResultList.getCount(); }

// ---- CQVKOLMDiagnostic, CQVKOLMOutputDevice, CQVKOLM -----------------------------------------

CQVKOLMDiagnostic::CQVKOLMDiagnostic() : DiagnosticLevel(0), HistoryUnit(0) {}
CQVKOLMDiagnostic::~CQVKOLMDiagnostic() = default;
void CQVKOLMDiagnostic::PrintMessage(int64_t, const char*) {}

CQVKOLMOutputDevice::CQVKOLMOutputDevice() = default;
CQVKOLMOutputDevice::~CQVKOLMOutputDevice() = default;
CQVKOLMOutputDevice::CQVKOLMOutputDevice(const CQVKOLMOutputDevice&) = default;
CQVKOLMOutputDevice& CQVKOLMOutputDevice::operator=(const CQVKOLMOutputDevice&) = default;

CQVKOLM::CQVKOLM() = default;
CQVKOLM& CQVKOLM::operator=(const CQVKOLM&) = default;
CQVKOLM& CQVKOLM::operator=(CQVKOLM&&) = default;

// ---- C interface ------------------------------------------------------------------------------

extern "C" {

// new may throw, and an exception must not leave a C function, so the guard handles it. The caller
// releases the list with QVKOLM_FreeQVKOLMResults.
KOLM_API CQVKOLMResults* QVKOLM_GetQVKOLMResults(void) {
  return kolm::platform::at_boundary([] { return new CQVKOLMResults(); }, kolm::platform::no_object);
}

// Also deletes the records in the list, so pointers obtained from getItem end with it. Null is
// allowed.
KOLM_API void QVKOLM_FreeQVKOLMResults(CQVKOLMResults* results) { delete results; }

KOLM_API CQVKOLMDiagnostic* QVKOLM_GetQVKOLMDiagnostic(void) {
  return kolm::platform::at_boundary([] { return new CQVKOLMDiagnostic(); }, kolm::platform::no_object);
}

KOLM_API void QVKOLM_FreeQVKOLMDiagnostic(CQVKOLMDiagnostic* diagnostic) { delete diagnostic; }

}  // extern "C"
