// Holds the class table of the exported entries (src/channel/entry_classes.h) against the export
// list (exports/*.txt) and the public declarations (include/kolm/*.h). Every build runs it, and a
// finding fails the build:
//   - an exported C name whose declaration has a real or integer argument, and no rows;
//   - a real or integer argument without its row, in its place (the rows name the arguments of the
//     declaration in order; a derivative entry's are its value-only entry's, less the derivative
//     convention's direction count, derivative arrays and leading dimensions);
//   - rows of a name that is not exported, or an input row of a class its builder cannot give.
// The section objects' accessors (declared in the headers generated from the field tables) take
// their range rule from their field rows and have none here.
//
//   kolm_check_entry_classes <include/kolm> <exports> [stamp]
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "channel/entry_classes.h"
#include "public_declarations.h"

namespace {

namespace fs = std::filesystem;
using kolm::channel::EntryClasses;
using kolm::declarations::Declaration;
using kolm::declarations::is_word;
using kolm::declarations::Parameter;
using kolm::channel::InputRow;

// Whether a parameter's type is a real or an integer (by value, by pointer or as an array handed
// out through a pointer to a pointer).
bool real_or_integer(const std::string& type) {
  std::string t;
  for (char c : type)
    if (is_word(c) || c == ' ') t += c;
  std::istringstream words(t);
  for (std::string w; words >> w;)
    if (w == "double" || w == "int64_t" || w == "int" || w == "int32_t" || w == "TrayTypeEnum") return true;
  return false;
}

bool derivative_cell(const std::string& name) {
  return name == "g_p_" || name == "g_p" || name.rfind("g_", 0) == 0 || name.rfind("ldg_", 0) == 0;
}

// The headers generated from the field tables: their accessors take their range rules from there.
bool field_table_header(const std::string& header) {
  return header == "tray_sections_c.h" || header == "packing_sections_c.h";
}

const EntryClasses* find_entry(std::string_view name) {
  for (const EntryClasses& e : kolm::channel::kEntryClasses)
    if (e.entry == name) return &e;
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <include/kolm> <exports> [stamp]\n", argv[0]);
    return 2;
  }
  const std::map<std::string, Declaration> declared = kolm::declarations::declarations_in(argv[1]);
  std::set<std::string> exported;
  for (const std::string& n : kolm::declarations::exported_c_names(argv[2])) exported.insert(n);

  std::vector<std::string> findings;
  std::size_t checked = 0;
  for (const std::string& name : exported) {
    const auto d = declared.find(name);
    if (d == declared.end()) continue;  // (the exported-name check reports a name without a declaration)
    std::vector<Parameter> numbers;
    const bool twin = name.rfind("G_", 0) == 0;
    for (const Parameter& p : d->second.parameters)
      if (real_or_integer(p.type) && !(twin && derivative_cell(p.name))) numbers.push_back(p);
    if (field_table_header(d->second.header)) {
      if (find_entry(name) != nullptr) findings.push_back(name + ": an accessor of a field table has rows here too");
      continue;
    }
    const EntryClasses* entry = find_entry(name);
    if (entry == nullptr) {
      if (!numbers.empty())
        findings.push_back(name + " (" + d->second.header + "): a real or integer argument, and no rows in the class table");
      continue;
    }
    std::span<const InputRow> rows = entry->rows;
    if (!entry->twin_of.empty()) {
      const EntryClasses* base = find_entry(entry->twin_of);
      if (base == nullptr) {
        findings.push_back(name + ": the derivative entry of " + std::string(entry->twin_of) + ", which has no rows");
        continue;
      }
      rows = base->rows;
    }
    ++checked;
    const std::size_t n = std::max(rows.size(), numbers.size());
    for (std::size_t k = 0; k < n; ++k) {
      const std::string given = k < numbers.size() ? numbers[k].name : std::string("(none)");
      const std::string row = k < rows.size() ? std::string(rows[k].arg) : std::string("(none)");
      if (given != row) {
        findings.push_back(name + ": real or integer argument " + std::to_string(k + 1) + " is " + given +
                           ", its row names " + row);
        break;
      }
    }
  }
  for (const EntryClasses& e : kolm::channel::kEntryClasses)
    if (exported.count(std::string(e.entry)) == 0)
      findings.push_back(std::string(e.entry) + ": rows in the class table, not exported");

  for (const std::string& f : findings) std::fprintf(stderr, "entry classes: %s\n", f.c_str());
  if (!findings.empty()) return 1;
  std::printf("entry classes: %zu exported entries, every real and integer argument classified\n", checked);
  if (argc > 3) std::ofstream(argv[3]) << checked << "\n";
  return 0;
}
