// Results list and diagnostic object for the packing engine's tests, and the records they hold.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "channel/handles.h"
#include "kolm/messages.h"
#include "kolm/results.h"

namespace kolm::testing {

// Owns a diagnostic object and a results list for as long as the handle struct lives, and copies
// the list's entries into plain records whose fields and text a test can compare directly.
struct PackingRecord {
  std::string source;
  std::int64_t code = 0, index = 0, level = 0, word3 = 0, cls = 0, flag = 0;
  std::vector<std::string> lines;  // 80 characters each
};

// A diagnostic object (history unit `unit`, level `level`) and a results list.
struct PackingHandles {
  std::int64_t diag = 0, res = 0;
  explicit PackingHandles(std::int64_t unit = 0, std::int64_t level = 5) {
    std::int64_t ierr = 0;
    CREATE_DIAGOBJECT_F(&unit, &level, &diag, &ierr);
    CREATE_RESULTSOBJECT_F(&res, &ierr);
  }
  ~PackingHandles() {
    std::int64_t ierr = 0;
    DELETE_DIAGOBJECT_F(&diag, &ierr);
    DELETE_RESULTSOBJECT_F(&res, &ierr);
  }
  // The destructor deletes both handles, so a copy would delete the same objects a second time.
  PackingHandles(const PackingHandles&) = delete;
  PackingHandles& operator=(const PackingHandles&) = delete;

  std::vector<PackingRecord> records() const {
    std::vector<PackingRecord> out;
    const CQVKOLMResults* list = channel::from_handle<CQVKOLMResults>(res);
    // The null test runs before getCount, so a handle that resolves to null gives an empty vector.
    for (int i = 0; list != nullptr && i < list->getCount(); ++i) {
      const CQVKOLMResult& r = *list->getItem(i);
      PackingRecord p;
      p.source = r.Source;
      p.code = r.Code;
      p.index = r.MessageIndex;
      p.level = r.MessageLevel;
      p.word3 = r.EngineWord3;
      p.cls = r.MessageClass;
      p.flag = r.MessageFlag;
      for (int k = 0; k < r.NumberOfMessages; ++k) p.lines.emplace_back(r.MessageText[k]);
      out.push_back(p);
    }
    return out;
  }
};

// A 3-character text gains 77 blanks; one of 80 or more comes back unchanged, as the size test
// keeps the unsigned subtraction from wrapping.
inline std::string pad80(const std::string& s) { return s + std::string(s.size() < 80 ? 80 - s.size() : 0, ' '); }

}  // namespace kolm::testing
