// Result records, results lists, diagnostic settings and pointer lists of the calculation frame,
// with the C factories a host uses for results lists and diagnostic objects.
//
// Result codes: Code = |level - 9| x 100000000 + number, so the leading decimal digit carries the
// level (9xxxxxxxx is level 0, 4xxxxxxxx is level 5); 0 means no error.
#pragma once

#include <stdint.h>

#include "kolm/kolm_api.h"

#ifdef __cplusplus

// A growable array of untyped pointers. It does not own what the pointers address. Items keep the
// order in which they were added; nothing is ever removed. Growth is linear, GrowthStep slots at a
// time. Copying is not allowed: the array owns its slot storage.
class KOLM_API CQVKOLMDynArray {
 public:
  CQVKOLMDynArray();
  virtual ~CQVKOLMDynArray();
  CQVKOLMDynArray(const CQVKOLMDynArray&) = delete;
  CQVKOLMDynArray& operator=(const CQVKOLMDynArray&) = delete;

  // Stores the item and returns its index; *err := 0. When no memory can be obtained:
  // *err := 900000001, returns -1 and the array is unchanged.
  int add(void* item, int* err);
  // Item i; null for an index outside 0 .. Count - 1.
  void* getItem(int i) const;
  int getCount() const;

  void** Items;    // slot storage; null until the first add
  int Capacity;    // slots in Items
  int GrowthStep;  // slots added by the first allocation and by every enlargement (20)
  int Count;       // items stored
};

// One error or warning record. A value object: fixed-size text fields, no heap use.
class KOLM_API CQVKOLMResult {
 public:
  static constexpr int kMaxMessages = 8;     // lines a record holds
  static constexpr int kTextSize = 100;      // bytes of a line and of Source, NUL included
  static constexpr int kCodeScale = 100000000;

  CQVKOLMResult();
  virtual ~CQVKOLMResult();
  CQVKOLMResult(const CQVKOLMResult&) = default;
  CQVKOLMResult& operator=(const CQVKOLMResult&) = default;

  // Appends one message line. An empty (or null) text and a ninth line are ignored; a text longer
  // than a line holds (99 characters) is truncated.
  void AddMessage(const char* text);
  // |Code / 100000000 - 9|, computed from Code (not from ZQErrorLevel); code 0 reports 9.
  int getZQErrorLevel() const;
  // ZQErrorLevel := level; Code := |level - 9| x 100000000.
  void setZQErrorLevel(int level);
  static int FromZQErrorLevel(int level);
  // Copies codes, counts, the engine integers and the reserved fields; Source and each line only
  // when the source's text is not empty. A null destination is ignored.
  static void CopyResult(CQVKOLMResult* to, CQVKOLMResult from);

  char MessageText[kMaxMessages][kTextSize];  // the message lines, terminated strings
  int NumberOfMessages;                       // lines in use, 0 .. 8
  // The seven integers of an engine record, stored last-argument-first.
  int MessageFlag;   // seventh
  int MessageClass;  // sixth
  int EngineWord5;
  int EngineWord4;
  int EngineWord3;
  int MessageLevel;  // second: the diagnostic level when the engine filed the record
  int MessageIndex;  // first: the message index
  char Source[kTextSize];  // routine that filed the record
  int ZQErrorLevel;        // IMISS until setZQErrorLevel
  double ReservedReal[3];  // RMISS; not used by the system
  int ReservedInt[3];      // IMISS; not used by the system
  int Code;                // the result code; 0 means no error
};

// The list of records of one calculation. Owns its records. Not copyable.
class KOLM_API CQVKOLMResults {
 public:
  CQVKOLMResults();
  virtual ~CQVKOLMResults();
  CQVKOLMResults(const CQVKOLMResults&) = delete;
  CQVKOLMResults& operator=(const CQVKOLMResults&) = delete;

  // Appends a heap copy of r. Returns 0; 900000001 when the list cannot grow; 900000059 on any
  // other failure. On failure the list is unchanged.
  int addError(CQVKOLMResult r);
  // Record i (0-based); null outside 0 .. count - 1.
  CQVKOLMResult* getItem(int i) const;
  int getCount() const;

  CQVKOLMDynArray ResultList;
};

// Diagnostic settings of a calculation: the level and the history unit (0 or less: no history).
class KOLM_API CQVKOLMDiagnostic {
 public:
  CQVKOLMDiagnostic();
  virtual ~CQVKOLMDiagnostic();
  CQVKOLMDiagnostic(const CQVKOLMDiagnostic&) = default;
  CQVKOLMDiagnostic& operator=(const CQVKOLMDiagnostic&) = default;

  void PrintMessage(int64_t level, const char* text);  // does nothing

  int64_t DiagnosticLevel;
  int64_t HistoryUnit;
};

// An output device without data; kept for hosts that link against it.
class KOLM_API CQVKOLMOutputDevice {
 public:
  CQVKOLMOutputDevice();
  virtual ~CQVKOLMOutputDevice();
  CQVKOLMOutputDevice(const CQVKOLMOutputDevice&);
  CQVKOLMOutputDevice& operator=(const CQVKOLMOutputDevice&);
};

// The library's class without data or virtual members; kept for hosts that link against it.
class KOLM_API CQVKOLM {
 public:
  CQVKOLM();
  CQVKOLM& operator=(const CQVKOLM&);
  CQVKOLM& operator=(CQVKOLM&&);
};

#else
typedef struct CQVKOLMResults CQVKOLMResults;
typedef struct CQVKOLMDiagnostic CQVKOLMDiagnostic;
#endif

#ifdef __cplusplus
extern "C" {
#endif

// A new empty results list; null when it cannot be allocated.
KOLM_API CQVKOLMResults* QVKOLM_GetQVKOLMResults(void);
// Destroys the list and its records; null is ignored.
KOLM_API void QVKOLM_FreeQVKOLMResults(CQVKOLMResults* results);
// A new diagnostic object with level 0 and history unit 0; null when it cannot be allocated.
KOLM_API CQVKOLMDiagnostic* QVKOLM_GetQVKOLMDiagnostic(void);
// Destroys it; null is ignored.
KOLM_API void QVKOLM_FreeQVKOLMDiagnostic(CQVKOLMDiagnostic* diagnostic);

#ifdef __cplusplus
}
#endif
