// Engine message channel: history output, result records filed by the engine, handle functions,
// and the rules at the boundary between blank-padded fields and terminated strings.
#include "channel/messages.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "channel/handles.h"
#include "kolm/results.h"
#include "numeric/real.h"
#include "platform/boundary.h"
#include "platform/history.h"

namespace kolm::channel {

namespace {

std::int64_t count_of(const std::int64_t* n) { return clamp_line_count(n != nullptr ? *n : 0); }

// Blanks a field from its first NUL to its end.
void blank_after_nul(char* field, std::int64_t length) {
  if (field == nullptr || length <= 0) return;
  const void* nul = std::memchr(field, '\0', static_cast<std::size_t>(length));
  if (nul == nullptr) return;
  char* from = static_cast<char*>(const_cast<void*>(nul));
  std::memset(from, ' ', static_cast<std::size_t>(field + length - from));
}

// Composes up to 8 lines, each blank-padded or cut to 80 characters (a template too long for them
// is told to the long-line watch); returns the line count.
std::int64_t compose(std::span<const std::string_view> lines, MessageBuffer& buffer) {
  buffer.fill(' ');
  const std::size_t n = std::min<std::size_t>(lines.size(), kMaxLines);
  for (std::size_t i = 0; i < n; ++i) {
    platform::check_line_length(lines[i]);
    lines[i].copy(buffer.data() + i * kLineLength, kLineLength);
  }
  return static_cast<std::int64_t>(n);
}

// The history path shared by MSGTOHIS and msg_to_his: every NUL a routine left in its lines is
// written as a blank, so the lines reach the history whole.
void send_to_history(const std::int64_t* diagobj, std::int64_t n, MessageBuffer& buffer) {
  std::replace(buffer.begin(), buffer.begin() + n * kLineLength, '\0', ' ');
  std::int64_t status = 0;  // not examined: the history channel reports nothing to its callers
  QVKOLM_FORTRANMSGTOHIS_F(diagobj, &n, buffer.data(), &status, kBufferLength);
}

}  // namespace

std::int64_t clamp_line_count(std::int64_t n) { return n < 0 ? 0 : (n > kMaxLines ? kMaxLines : n); }

std::string field_to_text(const char* field, std::int64_t length) {
  if (field == nullptr || length <= 0) return {};
  const auto len = static_cast<std::size_t>(length);
  if (len >= 4 && field[0] == '\0' && field[1] == '\0' && field[2] == '\0' && field[3] == '\0') return {};
  const void* nul = std::memchr(field, '\0', len);
  if (nul != nullptr) return std::string(field, static_cast<const char*>(nul));
  std::size_t end = len;
  while (end > 0 && field[end - 1] == ' ') --end;
  return std::string(field, end);
}

void text_to_field(std::string_view text, char* field, std::int64_t length) {
  if (field == nullptr || length <= 0) return;
  const std::size_t n = text.copy(field, static_cast<std::size_t>(length));
  std::memset(field + n, ' ', static_cast<std::size_t>(length) - n);
}

void lines_to_buffer(std::int64_t n, const char* lines, MessageBuffer& buffer) {
  buffer.fill(' ');
  const std::int64_t count = clamp_line_count(n);
  if (lines != nullptr) std::memcpy(buffer.data(), lines, static_cast<std::size_t>(count * kLineLength));
}

void msg_to_his(std::int64_t diagobj, std::span<const std::string_view> lines) {
  MessageBuffer buffer;
  const std::int64_t n = compose(lines, buffer);
  send_to_history(&diagobj, n, buffer);
}

void msg_to_his(std::int64_t diagobj, std::initializer_list<std::string_view> lines) {
  msg_to_his(diagobj, std::span<const std::string_view>(lines.begin(), lines.size()));
}

std::int64_t irrchk(std::int64_t resobj, std::string_view name, std::int64_t code, const EngineWords& words,
                    std::span<const std::string_view> lines) {
  MessageBuffer buffer;
  std::int64_t n = compose(lines, buffer);
  std::int64_t ierr = 0;
  QVKOLM_IRRCHK_F(&resobj, name.data(), &code, &words[0], &words[1], &words[2], &words[3], &words[4], &words[5],
                  &words[6], &n, buffer.data(), &ierr, static_cast<std::int64_t>(name.size()), kBufferLength);
  return ierr;
}

std::int64_t irrchk(std::int64_t resobj, std::string_view name, std::int64_t code, const EngineWords& words,
                    std::initializer_list<std::string_view> lines) {
  return irrchk(resobj, name, code, words, std::span<const std::string_view>(lines.begin(), lines.size()));
}

// Read in place (a library call runs behind its entry's guard already): the engine asks for the
// level once per segment or tray.
std::int64_t object_diag_level(std::int64_t diagobj) {
  const auto* d = from_handle<CQVKOLMDiagnostic>(diagobj);
  return d != nullptr ? d->DiagnosticLevel : 0;
}

void file_unexpected_exception(CQVKOLMResults* results) noexcept {
  if (results == nullptr) return;
  platform::at_boundary(
      [&] {
        CQVKOLMResult failure;
        failure.Code = kUnexpectedException;
        failure.AddMessage("The calculation ended with an unexpected exception.");
        results->addError(failure);
      },
      [] {});
}

void GETDIAGLVL(std::int64_t& level, std::int64_t handle) {
  if (level < numeric::IMISS) return;
  if (handle == 0) {
    level = 4;
    return;
  }
  std::int64_t object_level = 0;
  std::int64_t status = 0;
  QVKOLM_GETDIAGLEVEL_F(&handle, &object_level, &status);
  level = status == 0 ? object_level : 4;
}

// Call mode 1: the entry creates the diagnostic object (unit NH, level OBJLEVEL) and the results
// list the calculation reports to; a handle stays 0 when its object cannot be created, and the
// calculation then runs without it. Any other mode keeps the handles the caller supplied.
bool create_entry_objects(ENGCTL& ctl) {
  if (ctl.CALLMODE != kCallModeCreate) return false;
  std::int64_t err = 0;  // nobody reads it: a missing object only silences the engine
  ctl.DIAGOBJ = 0;
  ctl.RESOBJ = 0;
  CREATE_DIAGOBJECT_F(&ctl.NH, &ctl.OBJLEVEL, &ctl.DIAGOBJ, &err);
  CREATE_RESULTSOBJECT_F(&ctl.RESOBJ, &err);
  return true;
}

}  // namespace kolm::channel

namespace kf = kolm::channel;

namespace {

// Runs body behind the boundary guard; an exception sets the status cell to 1.
template <class F>
void guarded(std::int64_t* ierr, F&& body) {
  std::int64_t local = 0;
  std::int64_t* status = ierr != nullptr ? ierr : &local;
  *status = 0;
  kolm::platform::at_boundary([&] { body(*status); }, kolm::platform::status_failure(status));
}

// Creates an object for a create function: handle := its address, or 0 and status 1.
template <class Make>
void create_object(std::int64_t* handle, std::int64_t* ierr, Make&& make) {
  guarded(ierr, [&](std::int64_t& status) {
    if (handle != nullptr) *handle = 0;
    auto* object = make();
    if (object == nullptr) {
      status = 1;
      return;
    }
    if (handle != nullptr) *handle = kf::to_handle(object);
    else delete object;
  });
}

// Writes the lines of text (80 characters each, blank-padded past its end) to unit *nh; nothing
// for a unit of 0 or less. The host's history output may throw: the callers guard.
void write_to_unit(const int64_t* nh, const int64_t* n, const char* text) {
  if (nh == nullptr || *nh <= 0) return;
  const std::int64_t count = kf::count_of(n);
  const std::size_t available = text == nullptr ? 0 : ::strnlen(text, kf::kBufferLength);
  char line[kf::kLineLength];
  for (std::int64_t i = 0; i < count; ++i) {
    for (std::size_t c = 0; c < static_cast<std::size_t>(kf::kLineLength); ++c) {
      const std::size_t k = static_cast<std::size_t>(i) * kf::kLineLength + c;
      line[c] = k < available ? text[k] : ' ';
    }
    kolm::platform::write_history_line(*nh, line);
  }
}

}  // namespace

extern "C" {


// ---- engine routines --------------------------------------------------------------------------

KOLM_API void MSGTOHIS(const int64_t* diagobj, const int64_t* n, const char* lines, int64_t) {
  kolm::platform::at_boundary(
      [&] {
        kf::MessageBuffer buffer;
        const std::int64_t count = kf::count_of(n);
        kf::lines_to_buffer(count, lines, buffer);
        kf::send_to_history(diagobj, count, buffer);
      },
      [] {});
}

KOLM_API void QVKOLM_IRRCHK(const int64_t* resobj, const char* name, const int64_t* code, const int64_t* i1,
                            const int64_t* i2, const int64_t* i3, const int64_t* i4, const int64_t* i5,
                            const int64_t* i6, const int64_t* i7, const int64_t* n, const char* lines,
                            int64_t* ierr, int64_t name_length, int64_t) {
  kf::MessageBuffer buffer;
  const std::int64_t count = kf::count_of(n);
  kf::lines_to_buffer(count, lines, buffer);
  QVKOLM_IRRCHK_F(resobj, name, code, i1, i2, i3, i4, i5, i6, i7, &count, buffer.data(), ierr, name_length,
                  kf::kBufferLength);
}

KOLM_API void MSGMANYTOONE(const int64_t* n, const char* lines, char* buffer, int64_t, int64_t buffer_length) {
  kf::MessageBuffer composed;
  kf::lines_to_buffer(kf::count_of(n), lines, composed);
  if (buffer == nullptr || buffer_length <= 0) return;
  std::memcpy(buffer, composed.data(), static_cast<std::size_t>(std::min<std::int64_t>(buffer_length, kf::kBufferLength)));
}

KOLM_API void QVKOLM_MSGONETOMANY(const int64_t* n, char* lines, const char* buffer, int64_t,
                                  int64_t buffer_length) {
  const std::int64_t count = kf::count_of(n);
  if (lines == nullptr) return;
  const std::int64_t available = buffer == nullptr ? 0 : std::clamp<std::int64_t>(buffer_length, 0, kf::kBufferLength);
  for (std::int64_t k = 0; k < count * kf::kLineLength; ++k) {
    const char c = k < available ? buffer[k] : ' ';
    lines[k] = c == '\0' ? ' ' : c;
  }
}

KOLM_API void MSGTOUNIT(const int64_t* nh, const int64_t* n, const char* text) {
  kolm::platform::at_boundary([&] { write_to_unit(nh, n, text); }, [] {});
}

// ---- engine-callable functions ----------------------------------------------------------------

KOLM_API void CREATE_DIAGOBJECT_F(const int64_t* nh, const int64_t* level, int64_t* handle, int64_t* ierr) {
  create_object(handle, ierr, [&]() {
    auto* d = new (std::nothrow) CQVKOLMDiagnostic();
    if (d != nullptr) {
      d->HistoryUnit = nh != nullptr ? *nh : 0;
      d->DiagnosticLevel = level != nullptr ? *level : 0;
    }
    return d;
  });
}

KOLM_API void CREATE_RESULTSOBJECT_F(int64_t* handle, int64_t* ierr) {
  create_object(handle, ierr, []() { return new (std::nothrow) CQVKOLMResults(); });
}

KOLM_API void DELETE_DIAGOBJECT_F(const int64_t* handle, int64_t* ierr) {
  guarded(ierr, [&](std::int64_t&) { delete kf::from_handle<CQVKOLMDiagnostic>(handle); });
}

KOLM_API void DELETE_RESULTSOBJECT_F(const int64_t* handle, int64_t* ierr) {
  guarded(ierr, [&](std::int64_t&) { delete kf::from_handle<CQVKOLMResults>(handle); });
}

KOLM_API void QVKOLM_GETDIAGLEVEL_F(const int64_t* handle, int64_t* level, int64_t* ierr) {
  if (KOLM_NULL_ARGUMENT(level)) return kolm::platform::status_failure(ierr)();
  guarded(ierr, [&](std::int64_t&) { *level = handle != nullptr ? kf::object_diag_level(*handle) : 0; });
}

KOLM_API void QVKOLM_GETNH_F(const int64_t* handle, int64_t* unit, int64_t* ierr) {
  if (KOLM_NULL_ARGUMENT(unit)) return kolm::platform::status_failure(ierr)();
  guarded(ierr, [&](std::int64_t&) {
    const auto* d = kf::from_handle<CQVKOLMDiagnostic>(handle);
    *unit = d != nullptr ? d->HistoryUnit : 0;
  });
}

KOLM_API void QVKOLM_GETRESSCOUNT_F(const int64_t* handle, int64_t* count, int64_t* ierr) {
  if (KOLM_NULL_ARGUMENT(count)) return kolm::platform::status_failure(ierr)();
  guarded(ierr, [&](std::int64_t&) {
    const auto* r = kf::from_handle<CQVKOLMResults>(handle);
    *count = r != nullptr ? r->getCount() : 0;
  });
}

KOLM_API void QVKOLM_IRRCHK_F(const int64_t* resobj, const char* name, const int64_t* code, const int64_t* i1,
                              const int64_t* i2, const int64_t* i3, const int64_t* i4, const int64_t* i5,
                              const int64_t* i6, const int64_t* i7, const int64_t* n, const char* text,
                              int64_t* ierr, int64_t name_length, int64_t text_length) {
  // The code and the seven words are read only when there is a list to file the record in.
  if (kf::from_handle<CQVKOLMResults>(resobj) != nullptr && KOLM_NULL_ARGUMENT(code, i1, i2, i3, i4, i5, i6, i7))
    return kolm::platform::status_failure(ierr)();
  guarded(ierr, [&](std::int64_t& status) {
    const std::string source = kf::field_to_text(name, name_length);
    const std::string lines = kf::field_to_text(text, text_length);
    auto* list = kf::from_handle<CQVKOLMResults>(resobj);
    if (list == nullptr) return;
    auto record = std::make_unique<CQVKOLMResult>();
    // Engine records hold the routine name blank-padded to 8 characters.
    std::string padded = source.substr(0, CQVKOLMResult::kTextSize - 1);
    if (padded.size() < 8) padded.resize(8, ' ');
    std::memcpy(record->Source, padded.c_str(), padded.size() + 1);
    record->Code = static_cast<int>(*code);
    record->MessageIndex = static_cast<int>(*i1);
    record->MessageLevel = static_cast<int>(*i2);
    record->EngineWord3 = static_cast<int>(*i3);
    record->EngineWord4 = static_cast<int>(*i4);
    record->EngineWord5 = static_cast<int>(*i5);
    record->MessageClass = static_cast<int>(*i6);
    record->MessageFlag = static_cast<int>(*i7);
    const std::int64_t count = kf::count_of(n);
    record->NumberOfMessages = static_cast<int>(count);
    // Line i is the text at position 80i, blank-padded back to 80 characters (the conversion
    // removed the trailing blanks of the whole text).
    const std::string_view all(lines);
    for (std::int64_t i = 0; i < count; ++i) {
      const std::size_t from = static_cast<std::size_t>(i) * kf::kLineLength;
      const std::string_view piece = from < all.size() ? all.substr(from, kf::kLineLength) : std::string_view();
      kf::text_to_field(piece, record->MessageText[i], kf::kLineLength);
      record->MessageText[i][kf::kLineLength] = '\0';
    }
    int err = 0;
    list->ResultList.add(record.get(), &err);
    if (err != 0) {
      status = err;  // nothing filed; the record is freed with its owner here
      return;
    }
    record.release();
  });
}

KOLM_API void QVKOLM_GETRESULT_F(const int64_t* resobj, const int64_t* index, char* name, int64_t* level,
                                 int64_t* i1, int64_t* i2, int64_t* i3, int64_t* i4, int64_t* i5, int64_t* i6,
                                 int64_t* i7, int64_t* n, char* lines, int64_t* ierr, int64_t name_length,
                                 int64_t lines_length) {
  // The record's integers are written only from a list.
  if (kf::from_handle<CQVKOLMResults>(resobj) != nullptr && KOLM_NULL_ARGUMENT(level, i1, i2, i3, i4, i5, i6, i7, n))
    return kolm::platform::status_failure(ierr)();
  guarded(ierr, [&](std::int64_t& status) {
    const auto* list = kf::from_handle<CQVKOLMResults>(resobj);
    if (list == nullptr) {
      kf::blank_after_nul(name, name_length);
      kf::blank_after_nul(lines, lines_length);
      return;
    }
    const std::int64_t i = index != nullptr ? *index : -1;
    const CQVKOLMResult* record = (i >= 0 && i < list->getCount()) ? list->getItem(static_cast<int>(i)) : nullptr;
    if (record == nullptr) {
      status = 1;  // no such record: the outputs stay as they were
      return;
    }
    kf::text_to_field(std::string_view(record->Source, ::strnlen(record->Source, CQVKOLMResult::kTextSize)), name,
                      name_length);
    *level = record->getZQErrorLevel();
    *i1 = record->MessageIndex;
    *i2 = record->MessageLevel;
    *i3 = record->EngineWord3;
    *i4 = record->EngineWord4;
    *i5 = record->EngineWord5;
    *i6 = record->MessageClass;
    *i7 = record->MessageFlag;
    *n = record->NumberOfMessages;
    if (lines == nullptr || lines_length <= 0) return;
    std::memset(lines, ' ', static_cast<std::size_t>(lines_length));
    const std::int64_t count = kf::clamp_line_count(record->NumberOfMessages);
    for (std::int64_t k = 0; k < count; ++k) {
      const std::int64_t from = k * kf::kLineLength;
      if (from >= lines_length) break;
      const std::string_view line(record->MessageText[k], ::strnlen(record->MessageText[k], kf::kLineLength));
      kf::text_to_field(line, lines + from, std::min<std::int64_t>(kf::kLineLength, lines_length - from));
    }
  });
}

KOLM_API void QVKOLM_FORTRANMSGTOHIS_F(const int64_t* diagobj, const int64_t* n, const char* text, int64_t* ierr,
                                       int64_t text_length) {
  guarded(ierr, [&](std::int64_t&) {
    const auto* d = kf::from_handle<CQVKOLMDiagnostic>(diagobj);
    if (d == nullptr || d->HistoryUnit <= 0) return;
    const std::string converted = kf::field_to_text(text, text_length);
    const std::int64_t nh = d->HistoryUnit;
    const std::int64_t count = kf::count_of(n);
    write_to_unit(&nh, &count, converted.c_str());
  });
}

}  // extern "C"
