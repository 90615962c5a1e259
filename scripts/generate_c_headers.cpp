// Writes the plain C headers of the table-driven C surface from the same tables the library
// defines it from:
//   kolm/tray_sections_c.h     the tray sizing (QVKOLM_TSS_) and tray rating (QVKOLM_TRS_) families
//   kolm/packing_sections_c.h  the packing sizing (QVKOLM_PSS_) and packing rating (QVKOLM_PRS_) families
//   kolm/engine_entries.h      the engine entries, the one-tray user rating, the derivative
//                              engine entries and the user-routine call
//   kolm/tod_records.h         named indices of the detailed tray model's records: the tray
//                              record, the diagram's codes, the result arrays of TOD_TRAYRT and
//                              TOD_TRAYSZ and the quantities of their ResultIndex
//   kolm/chart_records.h       named indices of the packed-segment chart's records
//   kolm/layout_records.h      named indices of the tray layout services' records
// Every function is declared written out, one declaration per function. It also writes out the
// member declarations that the exported classes take from the field tables, between the marker
// lines of the hand-written C++ headers (kolm/column_section.h, kolm/tray_sections.h, ...), so
// that no public header carries a table or a definition macro. The headers are checked in; CTest
// compares them with a fresh generation (scripts/check_c_headers.sh).
//
// Usage: generate_c_headers OUTPUT_INCLUDE_DIR [SOURCE_INCLUDE_DIR]
//   writes OUTPUT_INCLUDE_DIR/kolm/*.h; the C++ headers are read from SOURCE_INCLUDE_DIR/kolm/
//   (by default the output directory itself).
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <sstream>

#include "channel/entry_arguments.h"
#include "derivatives/derivative_entry_tables.h"
#include "detailed_tray/diagram_post.h"
#include "detailed_tray/packing_chart.h"
#include "detailed_tray/tod_record.h"
#include "detailed_tray/tod_section_rating.h"
#include "detailed_tray/tod_section_sizing.h"
#include "detailed_tray/tod_tray_step.h"
#include "detailed_tray/tray_layout_records.h"
#include "frame/section_c_rows.h"

namespace {

#define KOLM_GEN_STR(...) KOLM_GEN_STR_(__VA_ARGS__)
#define KOLM_GEN_STR_(...) #__VA_ARGS__

// One function: return type, name, parameter list (without parentheses), and the comment put
// before its declaration (none when empty).
struct Function {
  std::string result, name, params, doc = {};
};

// What a table row says of a quantity, as one sentence: its meaning, then its unit in brackets.
std::string describe(const std::string& unit, const std::string& meaning) {
  if (meaning.empty()) return "";
  std::string s = meaning;
  s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
  if (!unit.empty()) s += " [" + unit + "]";
  return s + ".";
}

// text as comment lines of at most `width` columns: C++ "// " lines, or one C comment.
std::string comment(const std::string& text, std::size_t width, bool c_style) {
  if (text.empty()) return "";
  const std::string first = c_style ? "/* " : "// ", next = c_style ? " * " : "// ";
  std::string out, line = first;
  std::istringstream words(text);
  for (std::string w; words >> w;) {
    if (line.size() > first.size() && line.size() + 1 + w.size() + (c_style ? 3 : 0) > width) {
      out += line + "\n";
      line = next;
    }
    line += (line == first || line == next ? "" : " ") + w;
  }
  return out + line + (c_style ? " */" : "") + "\n";
}

std::map<std::string, std::vector<Function>> g_family;  // by family code

// The handle types of a family and the prefix of its stage getters.
struct FamilyNames {
  const char *handle, *stage_handle, *stage_get;
};
#define KOLM_GEN_FAMILY(F) \
  {#F, {KOLM_GEN_STR(KOLM_C_HANDLE_##F), KOLM_GEN_STR(KOLM_C_STAGE_HANDLE_##F), KOLM_GEN_STR(KOLM_C_STAGE_GET_##F)}}
const std::map<std::string, FamilyNames> kFamilies = {KOLM_GEN_FAMILY(TSS), KOLM_GEN_FAMILY(TRS),
                                                      KOLM_GEN_FAMILY(PSS), KOLM_GEN_FAMILY(PRS)};
std::string handle(const std::string& f) { return kFamilies.at(f).handle; }
std::string stage_handle(const std::string& f) { return kFamilies.at(f).stage_handle; }
std::string stage_get(const std::string& f) { return kFamilies.at(f).stage_get; }

// "char*" and the like as written in C: "char* " before a name.
std::string typed(const std::string& type, const std::string& name) { return type + " " + name; }

void row(const std::string& f, const std::string& kind, const std::string& type, const std::string& field,
         const std::string& unit, const std::string& meaning) {
  auto& out = g_family[f];
  const std::string doc = describe(unit, meaning);
  const std::string pre = "QVKOLM_" + f + "_";
  const std::string h = handle(f) + "* h";
  if (kind == "SETGET" || kind == "ENUM") {
    out.push_back({"int", pre + "Set" + field, h + ", " + typed(type, "value"), doc});
    out.push_back({kind == "ENUM" ? "int" : type, pre + "Get" + field, h});
  } else if (kind == "GET" || kind == "READ") {
    out.push_back({type, pre + "Get" + field, h, doc});
  } else if (kind == "PANEL") {
    out.push_back({"int", pre + "Set" + field,
                   h + ", " + type + " a, " + type + " b, " + type + " c, " + type + " d", doc});
    out.push_back({"void", pre + "Get" + field,
                   h + ", " + type + "* a, " + type + "* b, " + type + "* c, " + type + "* d"});
  } else if (kind == "STAGE") {
    out.push_back({type, pre + stage_get(f) + field, stage_handle(f) + "* stage", doc});
  }
}

// The odd cases of a family, written out here; $F is the family code and $H its handle type.
const char* const kSectionCalls[] = {
    "int|QVKOLM_$F_SetStages|$H* h, int NumberOfStagesInColumn, int StartingStage, int EndingStage",
    // One element, the prefix joined with the parameters' text (parenthesised for clang's check
    // of literals joined in an array).
    ("bool|QVKOLM_$F_SetHydraulic|$H* h, " KOLM_GEN_STR(KOLM_HYDRAULIC_PARAMS)),
    "bool|QVKOLM_$F_Calculate|$H* h, CQVKOLMResults* results, CQVKOLMDiagnostic* diagnostic",
};
const char* const kTrayCalls[] = {
    "CQVTraySizingSection*|QVKOLM_GetTraySizingSection|void",
    "void|QVKOLM_FreeTraySizingSection|CQVTraySizingSection* h",
    "CQVTrayRatingSection*|QVKOLM_GetTrayRatingSection|void",
    "void|QVKOLM_FreeTrayRatingSection|CQVTrayRatingSection* h",
    "CQVTrayForSizing*|QVKOLM_TSS_GetIthTrayForSizing|CQVTraySizingSection* h, int i",
    "CQVTrayForRating*|QVKOLM_TRS_GetIthTrayForRating|CQVTrayRatingSection* h, int i",
};
const char* const kPackCalls[] = {
    "int|QVKOLM_$F_GetDPMethod|$H* h",
    "int|QVKOLM_$F_SetDPMethod|$H* h, PackDPMethodEnum m",
    "double|QVKOLM_$F_GetSheetThickness|$H* h",
    "int|QVKOLM_$F_SetSheetThickness|$H* h, double value",
    "void|QVKOLM_$F_GetPacking|$H* h, int* packType, int* vendor, int* material, int* size",
    "bool|QVKOLM_$F_SetPacking|$H* h, int packType, int vendor, int material, int size, CQVKOLMResult* error",
    "void|QVKOLM_$F_GetStichlmairConst|$H* h, double* c1, double* c2, double* c3",
    "int|QVKOLM_$F_SetStichlmairConst|$H* h, double c1, double c2, double c3",
};
const char* const kPackFactories[] = {
    "CQVPackSegmentForSizing*|QVKOLM_PSS_GetIthPackForSizing|CQVPackSizingSection* h, int i",
    "CQVPackSegmentForRating*|QVKOLM_PRS_GetIthPackForRating|CQVPackRatingSection* h, int i",
    "CQVPackSizingSection*|QVKOLM_GetPackSizingSection|void",
    "CQVPackRatingSection*|QVKOLM_GetPackRatingSection|void",
    "void|QVKOLM_FreePackSizingSection|CQVPackSizingSection* h",
    "void|QVKOLM_FreePackRatingSection|CQVPackRatingSection* h",
};

std::string replace_all(std::string s, const std::string& from, const std::string& to) {
  for (std::size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size())) s.replace(p, from.size(), to);
  return s;
}

Function parse(const std::string& spec, const std::string& f) {
  std::string s = replace_all(replace_all(spec, "$F", f), "$H", f.empty() ? "" : handle(f));
  const auto a = s.find('|'), b = s.find('|', a + 1);
  return {s.substr(0, a), s.substr(a + 1, b - a - 1), s.substr(b + 1)};
}

// One declaration; parameters wrapped at 100 columns, continuation lines indented by 4.
std::string declare(const Function& fn) {
  const std::string head = "KOLM_API " + fn.result + " " + fn.name + "(";
  std::vector<std::string> params;
  std::size_t start = 0;
  for (std::size_t p = 0; p <= fn.params.size(); ++p) {
    if (p == fn.params.size() || fn.params[p] == ',') {
      std::string q = fn.params.substr(start, p - start);
      while (!q.empty() && q.front() == ' ') q.erase(0, 1);
      while (!q.empty() && q.back() == ' ') q.pop_back();
      params.push_back(q);
      start = p + 1;
    }
  }
  std::string text, line = head;
  for (std::size_t i = 0; i < params.size(); ++i) {
    const std::string piece = params[i] + (i + 1 < params.size() ? "," : ");");
    if (line.size() + piece.size() + 1 > 100 && line != head) {
      text += line + "\n";
      line = "    " + piece;
    } else {
      line += (line == head ? "" : " ") + piece;
    }
  }
  return text + line + "\n";
}

const char* const kBanner =
    "/* Generated by scripts/generate_c_headers.cpp from the library's tables: do not edit. Regenerate\n"
    " * with `cmake --build --preset release --target c_headers`; CTest checks that it is current. */\n";

void write(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  if (!out) {
    std::cerr << "cannot write " << path << "\n";
    std::exit(1);
  }
}

std::string family_block(const std::string& f, const std::string& title, bool pack) {
  std::string s = "\n/* ---- QVKOLM_" + f + "_: " + title + " */\n\n";
  for (const char* spec : kSectionCalls) s += declare(parse(spec, f));
  if (pack)
    for (const char* spec : kPackCalls) s += declare(parse(spec, f));
  for (const Function& fn : g_family[f]) s += comment(fn.doc, 100, true) + declare(fn);
  return s;
}

// What every section forwarder answers, said in both section headers.
#define KOLM_C_HOST_CONTRACT                                                                          \
  "\n *\n * Calculate returns true when the calculation ran and also when the section's input check\n"  \
  " * failed: the check files one level-0 record in results (code 900000061, for instance\n"          \
  " * \"Diameter has not been specified.\" or \"VapMassDensity for stage 7 is out of range.\") and\n" \
  " * nothing is calculated, so read results after every call. It returns false when the\n"         \
  " * calculation could not run, and when the input check failed with no results list (results\n"  \
  " * null) to file its record in: one history line for unit KOLM_REFUSAL_UNIT (kolm/platform.h)\n" \
  " * then gives the record's text. results and diagnostic may be null. A null section or stage\n"  \
  " * is never dereferenced: setters and SetStages return 900000059, getters the missing marker\n"  \
  " * (1e35, 99999999, an empty text), SetHydraulic, Calculate and SetPacking false, the stage\n"   \
  " * getters null. A null array of SetHydraulic or result pointer of a getter refuses the call\n" \
  " * the same way, with one history line naming it (kolm/platform.h); a getter refused so writes\n" \
  " * the missing marker into each result pointer it was given. SetPacking's error record may be\n" \
  " * null. SetHydraulic's arrays are indexed by column stage: elements first - 1 to last - 1.\n" \
  " * SetStages returns 900000057 for a stage number outside 1 to 9999 or beyond the column and\n"   \
  " * 900000058 for an ending stage before the starting stage; the stage counts are then missing\n"  \
  " * and the next Calculate files a record saying what was wrong with the numbers given. A real\n"  \
  " * that a setter or SetHydraulic takes in counts as exactly 1e35 (missing) when it is 1e35 or\n"  \
  " * more, +inf included, before any range check, and -0 as +0. A getter hands back no real\n"    \
  " * above 1e35, no -0 and nothing infinite or not a number: a NaN or -inf in SetHydraulic's\n"   \
  " * arrays reads back as 1e35 (and Calculate's input check refuses it as out of range)."

std::string sections_header(const std::string& guard, const std::string& what, const std::string& body) {
  return std::string(kBanner) + "/* " + what + " */\n#ifndef " + guard + "\n#define " + guard +
         "\n\n#include <stdbool.h>\n\n#include \"kolm/catalogue.h\"\n#include \"kolm/kolm_api.h\"\n"
         "#include \"kolm/results.h\"\n#include \"kolm/section_handles.h\"\n\n#ifdef __cplusplus\nextern \"C\" {\n"
         "#endif\n" +
         body + "\n#ifdef __cplusplus\n}\n#endif\n\n#endif\n";
}

// ---- engine entries ------------------------------------------------------------------------------

// A base entry's argument: "type name|unit|meaning", one line each.
#define KOLM_GEN_ARG(ENTRY, name, kind, elements, dir, Unit, Meaning)                              \
  KOLM_GEN_STR(KOLM_ARG_TYPE_##kind##_##dir) " " #name "|" Unit "|" Meaning "|" KOLM_NULL_TEXT( \
      KOLM_##ENTRY##_NULL_##name, elements) "\n"
#define KOLM_GEN_PACKSR(sep, pos, name, ...) KOLM_GEN_ARG(PACKSR, name, __VA_ARGS__)
#define KOLM_GEN_TRAYRT(sep, pos, name, ...) KOLM_GEN_ARG(TRAYRT, name, __VA_ARGS__)
#define KOLM_GEN_TRAYSZ(sep, pos, name, ...) KOLM_GEN_ARG(TRAYSZ, name, __VA_ARGS__)
#define KOLM_GEN_TRAYXU(sep, pos, name, ...) KOLM_GEN_ARG(TRAYXU, name, __VA_ARGS__)
#define KOLM_GEN_TODRT(sep, pos, name, ...) KOLM_GEN_ARG(TODRT, name, __VA_ARGS__)
#define KOLM_GEN_TODSZ(sep, pos, name, ...) KOLM_GEN_ARG(TODSZ, name, __VA_ARGS__)

// A derivative entry's argument: the base argument, then for an active one its derivative array
// and leading dimension.
#define KOLM_GEN_G_PAIR_N(name, dir) ""
#define KOLM_GEN_G_PAIR_Y(name, dir) KOLM_GEN_STR(KOLM_G_DTYPE_##dir) " g_" #name ",\nconst int64_t* ldg_" #name ",\n"
#define KOLM_GEN_G_PAIR_U(name, dir) KOLM_GEN_G_PAIR_Y(name, dir)
#define KOLM_GEN_G_ARG(ENTRY, name, kind, dir)          \
  KOLM_GEN_STR(KOLM_ARG_TYPE_##kind##_##dir) " " #name ",\n" \
  KOLM_CAT3(KOLM_GEN_G_PAIR_, KOLM_ACTIVITY(KOLM_##ENTRY##_ACT_##name), )(name, dir)
#define KOLM_GEN_G_PACKSR(sep, pos, name, kind, elements, dir, ...) KOLM_GEN_G_ARG(PACKSR, name, kind, dir)
#define KOLM_GEN_G_TRAYRT(sep, pos, name, kind, elements, dir, ...) KOLM_GEN_G_ARG(TRAYRT, name, kind, dir)
#define KOLM_GEN_G_TRAYSZ(sep, pos, name, kind, elements, dir, ...) KOLM_GEN_G_ARG(TRAYSZ, name, kind, dir)
#define KOLM_GEN_G_TODRT(sep, pos, name, kind, elements, dir, ...) KOLM_GEN_G_ARG(TODRT, name, kind, dir)

// ---- member declarations of the exported classes --------------------------------------------------

// The text between a class's marker lines, by the marker's key (a class, "<class> fields" for the
// stage fields, "setHydraulic").
std::map<std::string, std::string> g_members;
void member(const std::string& key, const std::string& text) { g_members[key] += text; }

// Each accessor pair or stage field, after the row's unit and meaning as a comment (the block
// is indented by two columns).
void member(const std::string& key, const std::string& unit, const std::string& meaning, const std::string& text) {
  member(key, comment(describe(unit, meaning), 98, false) + text);
}
#define KOLM_GEN_M_CHECKED(Owner, Type, Field, Lo, Hi, Upper, Families, Cell, Unit, Meaning) \
  member(#Owner, Unit, Meaning, "int set" #Field "(" KOLM_GEN_STR(Type) " value);\n" KOLM_GEN_STR(Type) " get" #Field "();\n");
#define KOLM_GEN_M_ENUMERATED(Owner, EnumType, Field, Families, Cell, Unit, Meaning) \
  member(#Owner, Unit, Meaning, "int set" #Field "(" #EnumType " value);\nint get" #Field "();\n");
#define KOLM_GEN_M_READ_ONLY(Owner, Type, Field, Families, Cell, Unit, Meaning) \
  member(#Owner, Unit, Meaning, KOLM_GEN_STR(Type) " get" #Field "();\n");
#define KOLM_GEN_M_PAIRED(Owner, Field, Partner, Families, Unit, Meaning) \
  member(#Owner, Unit, Meaning, "int set" #Field "(double value);\ndouble get" #Field "();\n");
#define KOLM_GEN_M_PANEL(Owner, Field, Hi, Cell, AfterStore, Unit, Meaning) \
  member(#Owner, Unit, Meaning, "int set" #Field "(int a, int b, int c, int d);\nvoid get" #Field "(int* a, int* b, int* c, int* d);\n");
#define KOLM_GEN_M_STAGE(Class) KOLM_GEN_M_STAGE_##Class
#define KOLM_GEN_M_FIELD(Class, block, Field, Unit, Meaning) member(#Class " fields", Unit, Meaning, "double " #Field ";\n");
#define KOLM_GEN_M_STAGE_CQVStage(block, Field, Unit, Meaning) KOLM_GEN_M_FIELD(CQVStage, block, Field, Unit, Meaning)
#define KOLM_GEN_M_STAGE_CQVTrayForSizing(block, Field, Unit, Meaning) KOLM_GEN_M_FIELD(CQVTrayForSizing, block, Field, Unit, Meaning)
#define KOLM_GEN_M_STAGE_CQVTrayForRating(block, Field, Unit, Meaning) KOLM_GEN_M_FIELD(CQVTrayForRating, block, Field, Unit, Meaning)
#define KOLM_GEN_M_STAGE_CQVPackSegment(block, Field, Unit, Meaning) KOLM_GEN_M_FIELD(CQVPackSegment, block, Field, Unit, Meaning)

void collect_members() {
  KOLM_USER_ROUTINE_CHECKED(KOLM_GEN_M_CHECKED)
  KOLM_COLUMN_SECTION_CHECKED(KOLM_GEN_M_CHECKED)
  KOLM_COLUMN_SECTION_READ_ONLY(KOLM_GEN_M_READ_ONLY)
  KOLM_RATING_SECTION_CHECKED(KOLM_GEN_M_CHECKED)
  KOLM_TRAY_SECTION_CHECKED(KOLM_GEN_M_CHECKED)
  KOLM_TRAY_SECTION_ENUMERATED(KOLM_GEN_M_ENUMERATED)
  KOLM_TRAY_SIZING_CHECKED(KOLM_GEN_M_CHECKED)
  KOLM_TRAY_SIZING_READ_ONLY(KOLM_GEN_M_READ_ONLY)
  KOLM_DOWNCOMER_CHECKED(KOLM_GEN_M_CHECKED)
  KOLM_DOWNCOMER_ENUMERATED(KOLM_GEN_M_ENUMERATED)
  KOLM_DOWNCOMER_READ_ONLY(KOLM_GEN_M_READ_ONLY)
  KOLM_VALVE_LAYOUT_CHECKED(KOLM_GEN_M_CHECKED)
  KOLM_VALVE_LAYOUT_ENUMERATED(KOLM_GEN_M_ENUMERATED)
  KOLM_VALVE_PANEL_COUNTS(KOLM_GEN_M_PANEL)
  KOLM_CAP_LAYOUT_CHECKED(KOLM_GEN_M_CHECKED)
  KOLM_CAP_LAYOUT_ENUMERATED(KOLM_GEN_M_ENUMERATED)
  KOLM_CAP_PANEL_COUNTS(KOLM_GEN_M_PANEL)
  KOLM_TRAY_RATING_CHECKED(KOLM_GEN_M_CHECKED)
  KOLM_TRAY_RATING_ENUMERATED(KOLM_GEN_M_ENUMERATED)
  KOLM_TRAY_RATING_READ_ONLY(KOLM_GEN_M_READ_ONLY)
  KOLM_PACKING_CHECKED(KOLM_GEN_M_CHECKED)
  KOLM_PACK_SECTION_CHECKED(KOLM_GEN_M_CHECKED)
  KOLM_PACK_SECTION_PAIRED(KOLM_GEN_M_PAIRED)
  KOLM_PACK_SIZING_PAIRED(KOLM_GEN_M_PAIRED)
  KOLM_STAGE_DOUBLES(KOLM_GEN_M_STAGE(CQVStage))
  KOLM_TRAY_SIZING_RESULTS(KOLM_GEN_M_STAGE(CQVTrayForSizing))
  KOLM_TRAY_RATING_RESULTS(KOLM_GEN_M_STAGE(CQVTrayForRating))
  KOLM_PACK_SEGMENT_RESULTS(KOLM_GEN_M_STAGE(CQVPackSegment))
  std::string hydraulic = declare({"int", "setHydraulic", KOLM_GEN_STR(KOLM_HYDRAULIC_PARAMS)});
  member("setHydraulic", hydraulic.substr(std::string("KOLM_API ").size()));
}

const char* const kMarkerBegin = "// ---- generated from the field tables (scripts/generate_c_headers.cpp): ";
const char* const kMarkerEnd = "// ---- end of generated declarations";

// A hand-written C++ header with the text between every pair of marker lines written anew.
std::string splice(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::cerr << "cannot read " << path << "\n";
    std::exit(1);
  }
  std::string text, line;
  bool skipping = false;
  while (std::getline(in, line)) {
    const std::size_t at = line.find_first_not_of(' ');
    const std::string indent = line.substr(0, at == std::string::npos ? 0 : at);
    const std::string body = at == std::string::npos ? "" : line.substr(at);
    if (skipping) {
      if (body != kMarkerEnd) continue;
      skipping = false;
    } else if (body.rfind(kMarkerBegin, 0) == 0) {
      const std::string key = body.substr(std::string(kMarkerBegin).size());
      const auto found = g_members.find(key);
      if (found == g_members.end()) {
        std::cerr << path << ": no table rows for " << key << "\n";
        std::exit(1);
      }
      text += line + "\n";
      std::istringstream rows(found->second);
      for (std::string row; std::getline(rows, row);) text += (row.empty() ? "" : indent + row) + "\n";
      skipping = true;
      continue;
    }
    text += line + "\n";
  }
  if (skipping) {
    std::cerr << path << ": a generated block has no end marker\n";
    std::exit(1);
  }
  return text;
}

// The hand-written C++ headers whose classes take members from the field tables.
const char* const kClassHeaders[] = {"column_section.h", "packing_sections.h", "packing_specification.h",
                                     "stage_objects.h", "tray_sections.h"};

// A base entry written out one argument a line, each after its unit and meaning as a comment.
std::string documented_entry(const char* name, const std::string& rows, const char* title) {
  std::string text = std::string("\n/* ") + title + " */\nKOLM_API void " + name + "(\n";
  std::istringstream lines(rows);
  std::vector<std::string> params;
  for (std::string line; std::getline(lines, line);) params.push_back(line);
  for (std::size_t i = 0; i < params.size(); ++i) {
    const auto a = params[i].find('|'), b = params[i].find('|', a + 1), c = params[i].find('|', b + 1);
    std::string about = describe(params[i].substr(a + 1, b - a - 1), params[i].substr(b + 1, c - b - 1));
    if (c + 1 < params[i].size()) about += " " + params[i].substr(c + 1);  // whether it may be null
    std::string doc = comment(about, 96, true);
    for (std::size_t at = 0; at < doc.size(); at = doc.find('\n', at) + 1) doc.insert(at, "    ");
    text += doc + "    " + params[i].substr(0, a) + (i + 1 < params.size() ? "," : ");") + "\n";
  }
  return text;
}

std::string entry(const char* name, std::string params, const char* comment) {
  params = params.substr(0, params.size() - 2);  // the last ",\n"
  std::string flat = replace_all(params, ",\n", ", ");
  return std::string("\n/* ") + comment + " */\n" + declare({"void", name, flat});
}

// ---- named indices of records -----------------------------------------------------------------

// One named index (or a run of words under one name) of a record.
struct Word {
  std::string name;  // C name after the record's prefix; a run adds _<word> for each word
  std::size_t first, last;
  std::string unit, meaning;
};
using Words = std::vector<Word>;

#define KOLM_GEN_WORD_W(Name, C, w, unit, meaning) words.push_back({#C, (w), (w), unit, meaning});
#define KOLM_GEN_WORD_M(C, w, unit, meaning) words.push_back({#C, (w), (w), unit, meaning});
#define KOLM_GEN_WORD_S(Name, C, first, last, unit, meaning) words.push_back({#C, (first), (last), unit, meaning});
#define KOLM_GEN_WORDS(TABLE)                                       \
  [] {                                                              \
    Words words;                                                    \
    TABLE(KOLM_GEN_WORD_W, KOLM_GEN_WORD_M, KOLM_GEN_WORD_S)        \
    return words;                                                   \
  }()

// "OffCenterPlacement" -> "OFF_CENTER_PLACEMENT", "FlowPathLength1" -> "FLOW_PATH_LENGTH_1".
std::string upper_snake(const std::string& camel) {
  std::string out;
  for (std::size_t i = 0; i < camel.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(camel[i]);
    if (i > 0) {
      const unsigned char p = static_cast<unsigned char>(camel[i - 1]);
      if ((std::isupper(c) && (std::islower(p) || std::isdigit(p))) || (std::isdigit(c) && std::isalpha(p))) out += '_';
    }
    out += static_cast<char>(std::toupper(c));
  }
  return out;
}

#define KOLM_GEN_LAYOUT_CELL(type, name, unit, meaning) \
  words.push_back({upper_snake(#name), words.size(), words.size(), unit, meaning});
#define KOLM_GEN_LAYOUT(TABLE)    \
  [] {                            \
    Words words;                  \
    TABLE(KOLM_GEN_LAYOUT_CELL)   \
    return words;                 \
  }()

// The word of a table that a copy row or an exchange row takes its value from.
const Word& word_at(const Words& table, std::size_t w) {
  for (const Word& x : table)
    if (x.first <= w && w <= x.last) return x;
  std::cerr << "no table row for word " << w << "\n";
  std::exit(1);
}

// A record's named indices, each after its unit and meaning as a comment, then its size.
std::string record_block(const std::string& title, const std::string& prefix, const Words& words, std::size_t size) {
  std::string s = "\n" + comment("---- " + title, 100, true) + "\n#define " + prefix + "SIZE " + std::to_string(size) + "\n";
  std::size_t next = 0;
  std::set<std::string> names = {"SIZE"};
  for (const Word& w : words) {
    for (std::size_t k = w.first; k <= w.last; ++k) {
      const std::string name = w.first == w.last ? w.name : w.name + "_" + std::to_string(k);
      if (!names.insert(name).second) {
        std::cerr << prefix << name << " names two words, or the record size\n";
        std::exit(1);
      }
    }
    if (w.first != next) {
      std::cerr << prefix << ": word " << next << " has no row\n";
      std::exit(1);
    }
    next = w.last + 1;
    if (w.first == w.last) {
      s += comment(describe(w.unit, w.meaning), 100, true) + "#define " + prefix + w.name + " " + std::to_string(w.first) + "\n";
      continue;
    }
    s += comment("Words " + std::to_string(w.first) + " to " + std::to_string(w.last) + ": " + describe(w.unit, w.meaning), 100,
                 true);
    for (std::size_t k = w.first; k <= w.last; ++k)
      s += "#define " + prefix + w.name + "_" + std::to_string(k) + " " + std::to_string(k) + "\n";
  }
  if (next != size) {
    std::cerr << prefix << ": the rows end at word " << next << ", not " << size << "\n";
    std::exit(1);
  }
  return s;
}

// The rule every record header states once.
const char* const kNumberingRule =
    " * Numbering: every index counts words from 0. Word k of a record is element [k] of the C array\n"
    " * that holds it (the record's first word is element [0]), whatever the entry's own argument\n"
    " * numbers count from. Each ..._SIZE is the number of words of a record: the array passed must\n"
    " * hold at least that many. An integer word (int64_t, 8 bytes) counts as missing at 99999999 or\n"
    " * above, a real word (double) at 1e35 or above. The unit of a word is given in brackets after\n"
    " * its meaning (SI; \"m of liquid\" a head of clear liquid); a word without one holds a code, a\n"
    " * count, a fraction or a ratio.\n";

std::string records_header(const std::string& guard, const std::string& what, const std::string& body) {
  return std::string(kBanner) + "/* " + what + "\n *\n" + kNumberingRule + " */\n#ifndef " + guard + "\n#define " +
         guard + "\n" + body + "\n#endif\n";
}

namespace dt = kolm::detailed_tray;

// The tray-record parts by their copy-row part.
struct TrayTables {
  Words in, re, out;
  const Words& part(dt::TodPart p) const { return p == dt::TodPart::kInt ? in : p == dt::TodPart::kReal ? re : out; }
};

// The word at a copy row's position, named after the tray-record word it copies; `whose` says
// whose record that word is.
Word copied(const TrayTables& t, const dt::TodCopyRow& row, const std::string& whose) {
  const Word& w = word_at(t.part(row.part), row.word);
  const char* part = row.part == dt::TodPart::kInt ? "integer" : row.part == dt::TodPart::kReal ? "real" : "output";
  const std::string source = whose + part + " word " + std::to_string(row.word);
  if (row.rule == dt::TodCopyRule::kPercent)
    return {replace_all(w.name, "PERCENT", "FRACTION"), row.pos, row.pos, "",
            source + " / 100, a fraction (1e35 when that word is missing)"};
  return {w.name, row.pos, row.pos, w.unit, source + ": " + w.meaning};
}

std::string tod_records() {
  const TrayTables t{KOLM_GEN_WORDS(KOLM_TOD_INT_WORDS), KOLM_GEN_WORDS(KOLM_TOD_REAL_WORDS),
                     KOLM_GEN_WORDS(KOLM_TOD_OUT_WORDS)};
  const Words &in = t.in, &re = t.re, &out = t.out, checks = KOLM_GEN_WORDS(KOLM_TOD_CHECK_WORDS);
  std::string s;
  s += record_block("TODTRAYINT: integer part of the tray record (TOD_TRAYRT, TOD_TRAYSZ; the integer inputs "
                    "of a tray operating diagram, passed there as int)",
                    "KOLM_TOD_INT_", in, dt::kTodIntWords);
  s += record_block("TODTRAYREAL: real part of the tray record (TOD_TRAYRT's TrayRealInput, TOD_TRAYSZ's "
                    "TODTRAYREAL; the real inputs of a tray operating diagram)",
                    "KOLM_TOD_REAL_", re, dt::kTodRealWords);
  s += record_block("TODTRAYOUT: output part of the tray record (the result record of a tray operating diagram, "
                    "1000 bytes)",
                    "KOLM_TOD_OUT_", out, dt::kTodOutWords);
  s += record_block("Design-check flags (a tray operating diagram's flags): 99999999 unset, 1 when the "
                    "guideline is violated (flag 0 also 2)",
                    "KOLM_TOD_CHECK_", checks, dt::kTodCheckWords);

  // The highest-liquid-load records: named after the tray-record word each copies.
  Words codes(dt::tod_copy::kHighLoadCodeWords), values(dt::tod_copy::kHighLoadValueWords);
  for (const dt::TodCopyRow& row : dt::tod_copy::kHighLoadCodes) codes[row.pos] = copied(t, row, "the copied stage's ");
  values[dt::tod_copy::kHighLoadFlow] = {"LIQUID_FLOW", dt::tod_copy::kHighLoadFlow, dt::tod_copy::kHighLoadFlow, "m3/s",
                                         "liquid volumetric flow of the copied stage (real word 33 / real word 27); the "
                                         "running maximum that decides the copy: set it to 0 before the call"};
  values[dt::tod_copy::kHighLoadCapGap] = {"CAP_GAP", dt::tod_copy::kHighLoadCapGap, dt::tod_copy::kHighLoadCapGap, "m",
                                           "gap between caps, output word 39 - output word 37 (caps)"};
  for (const dt::TodCopyRow& row : dt::tod_copy::kHighLoadValues) values[row.pos] = copied(t, row, "the copied stage's ");
  s += "\n/* ---- TrayIntResult and TrayRealResult of TOD_TRAYRT and TOD_TRAYSZ: the codes and values of the\n"
       " * stage with the largest liquid volumetric flow, copied from its tray record and results. */\n";
  s += record_block("TrayIntResult", "KOLM_TOD_TRAY_INT_RESULT_", codes, codes.size());
  s += record_block("TrayRealResult", "KOLM_TOD_TRAY_REAL_RESULT_", values, values.size());

  // Small result arrays.
  s += record_block("SectionSummaryRes of TOD_TRAYRT", "KOLM_TODRT_SUMMARY_", KOLM_GEN_WORDS(KOLM_TODRT_SUMMARY_WORDS),
                    dt::kTodSummaryWords);
  Words layout(dt::kTodSizingLayoutWords);
  for (const dt::TodCopyRow& row : dt::kTodSizingLayout) layout[row.pos] = copied(t, row, "");
  s += record_block("SizingLayoutRes of TOD_TRAYSZ: the layout of the sizing stage", "KOLM_TODSZ_LAYOUT_", layout,
                    layout.size());
  s += record_block("SectionMaximaRes of TOD_TRAYSZ", "KOLM_TODSZ_MAXIMA_", KOLM_GEN_WORDS(KOLM_TODSZ_MAXIMA_WORDS),
                    dt::kTodMaximaWords);

  // The quantities of ResultIndex: quantity k of stage s goes to ResultArray element
  // ResultIndex[k] + s - 1 (that element counted from 1, as the entries take it).
  Words rt;
  for (const dt::TodExchangeQuantity& q : dt::kTodExchange) {
    const auto k = static_cast<std::size_t>(q.k);
    if (q.out_word < 0) {
      const bool never = q.rule == dt::TodExchangeRule::never;
      rt.push_back({(never ? "NOT_WRITTEN_" : "MISSING_") + std::to_string(k), k, k, "",
                    never ? "never written" : "1e35 for every stage"});
      continue;
    }
    const Word& w = word_at(out, static_cast<std::size_t>(q.out_word));
    std::string when;
    if (q.rule == dt::TodExchangeRule::by_passes && q.passes != dt::kTodAllPasses)
      when = std::string(q.passes == dt::kTodPasses24 ? " (2 and 4 passes" : " (3 and 4 passes") + ", else 1e35" +
             (q.multi ? "" : "; left as it was in layout mode 1") + ")";
    else if (q.rule == dt::TodExchangeRule::by_passes && !q.multi)
      when = " (left as it was in layout mode 1)";
    rt.push_back({w.name, k, k, w.unit, "output word " + std::to_string(q.out_word) + when + ": " + w.meaning});
  }
  Words sz;
  for (std::size_t k = 0; k < dt::kTodSizingExchange.size(); ++k) {
    const dt::TodSizingExchange& q = dt::kTodSizingExchange[k];
    const Word& w = word_at(out, q.out_word);
    std::string when = q.passes == dt::kTodPasses24 ? " (2 and 4 passes" : q.passes == dt::kTodPasses34 ? " (3 and 4 passes" : "";
    if (!when.empty()) when += q.keep ? ", else left as it was)" : ", else 1e35)";
    sz.push_back({w.name, k, k, w.unit, "output word " + std::to_string(q.out_word) + when + ": " + w.meaning});
  }
  s += "\n/* ---- Quantities of ResultIndex and ResultArray: ResultIndex[k] is the element of ResultArray,\n"
       " * counted from 1 as the entries take it, that receives quantity k of the first column stage;\n"
       " * stage s's value goes to element ResultIndex[k] + s - 1, C index ResultIndex[k] + s - 2.\n"
       " * TOD_TRAYRT writes them only when ResultSwitch is 1 or more. */\n";
  s += record_block("ResultIndex quantities of TOD_TRAYRT", "KOLM_TODRT_RESULT_", rt, rt.size());
  s += record_block("ResultIndex quantities of TOD_TRAYSZ", "KOLM_TODSZ_RESULT_", sz, sz.size());

  // The operating diagram's codes and array sizes.
  s += "\n" + comment("---- Tray operating diagrams (kolm/diagrams.h): every curve and the governing-limit codes "
                       "hold KOLM_TOD_CURVE_SIZE elements, the first n of them the diagram's points (n the point "
                       "count, 1 to KOLM_TOD_CURVE_SIZE - 1); the point count KOLM_TOD_NO_DIAGRAM means that no "
                       "diagram was computed. A line holds two points (element 0 is point 1), the operating point "
                       "the liquid load (element 0) and the vapour load (element 1). Governing-limit codes follow.",
                       100, true);
  s += "#define KOLM_TOD_CURVE_SIZE " + std::to_string(dt::kDiagramMaxPoints + 1) + "\n";
  s += "#define KOLM_TOD_NO_DIAGRAM " + std::to_string(dt::kDiagramMaxPoints + 1) + "\n";
#define KOLM_GEN_LIMIT(Name, C, code, meaning) \
  s += comment(describe("", meaning), 100, true) + "#define KOLM_TOD_LIMIT_" #C " " + std::to_string(code) + "\n";
  KOLM_DIAGRAM_LIMIT_CODES(KOLM_GEN_LIMIT)
#undef KOLM_GEN_LIMIT
  return records_header("KOLM_TOD_RECORDS_H",
                        "Named indices of the records of the detailed tray model: the tray record that TOD_TRAYRT,\n"
                        " * TOD_TRAYSZ and the tray operating diagrams read and write, the result arrays of TOD_TRAYRT\n"
                        " * and TOD_TRAYSZ, the quantities of their ResultIndex and the diagrams' codes\n"
                        " * (kolm/tod_rating.h, kolm/tod_sizing.h, kolm/diagrams.h).",
                        s);
}

std::string chart_records() {
  std::string s;
  s += record_block("Integer inputs of a packed-segment chart (passed as int)", "KOLM_CHART_IN_INT_",
                    KOLM_GEN_WORDS(KOLM_CHART_INT_IN_WORDS), dt::kChartIntInWords);
  s += record_block("Real inputs of a packed-segment chart", "KOLM_CHART_IN_REAL_", KOLM_GEN_WORDS(KOLM_CHART_REAL_IN_WORDS),
                    dt::kChartRealInWords);
  s += record_block("Status record (int64_t)", "KOLM_CHART_STATUS_", KOLM_GEN_WORDS(KOLM_CHART_STATUS_WORDS),
                    dt::kChartStatusWords);
  s += record_block("Result record", "KOLM_CHART_RESULT_", KOLM_GEN_WORDS(KOLM_CHART_RESULT_WORDS), dt::kChartResultWords);
  s += record_block("Design flags (int64_t)", "KOLM_CHART_FLAG_", KOLM_GEN_WORDS(KOLM_CHART_FLAG_WORDS), dt::kChartFlagWords);
  s += "\n" + comment("---- The limit line: two arrays of KOLM_CHART_LIMIT_LINE_SIZE liquid and vapour loads "
                       "[kg/s]. The chart matrix holds M x N vapour loads [kg/s]: the one at liquid-load index i "
                       "and pressure-drop index j (both from 0) is element [i + j * N].",
                       100, true);
  s += "#define KOLM_CHART_LIMIT_LINE_SIZE " + std::to_string(dt::kChartLimitPoints) + "\n";
  return records_header("KOLM_CHART_RECORDS_H",
                        "Named indices of the records of a packed-segment performance chart (kolm/diagrams.h). Its\n"
                        " * loads are mass flows in kg/s.",
                        s);
}

std::string layout_records() {
  std::string s;
  s += "\n/* QVKOLM_TOD_DEFAULT: in_int TODDEFIN_I, in_real TODDEFIN_R, out_int TODDEFOUT_I, out_real\n"
       " * TODDEFOUT_R. Flows kg/s and densities kg/m3 are its scalar arguments. */\n";
  s += record_block("TODDEFIN_I", "KOLM_TODDEFIN_I_", KOLM_GEN_LAYOUT(KOLM_TODDEFIN_I), sizeof(dt::TODDEFIN_I) / 8);
  s += record_block("TODDEFIN_R", "KOLM_TODDEFIN_R_", KOLM_GEN_LAYOUT(KOLM_TODDEFIN_R), sizeof(dt::TODDEFIN_R<>) / 8);
  s += record_block("TODDEFOUT_I", "KOLM_TODDEFOUT_I_", KOLM_GEN_LAYOUT(KOLM_TODDEFOUT_I), sizeof(dt::TODDEFOUT_I) / 8);
  s += record_block("TODDEFOUT_R", "KOLM_TODDEFOUT_R_", KOLM_GEN_LAYOUT(KOLM_TODDEFOUT_R), sizeof(dt::TODDEFOUT_R<>) / 8);
  s += "\n/* QVKOLM_TOD_DCBALANCE: in_int TODDCBIN_I, in_real TODDCBIN_R, out_real TODDCBOUT_R. */\n";
  s += record_block("TODDCBIN_I", "KOLM_TODDCBIN_I_", KOLM_GEN_LAYOUT(KOLM_TODDCBIN_I), sizeof(dt::TODDCBIN_I) / 8);
  s += record_block("TODDCBIN_R", "KOLM_TODDCBIN_R_", KOLM_GEN_LAYOUT(KOLM_TODDCBIN_R), sizeof(dt::TODDCBIN_R<>) / 8);
  s += record_block("TODDCBOUT_R", "KOLM_TODDCBOUT_R_", KOLM_GEN_LAYOUT(KOLM_TODDCBOUT_R), sizeof(dt::TODDCBOUT_R<>) / 8);
  s += "\n/* QVKOLM_TOD_GEOMETRY: in_int TODGEOIN_I, in_real TODGEOIN_R, out_real TODGEOOUT_R. */\n";
  s += record_block("TODGEOIN_I", "KOLM_TODGEOIN_I_", KOLM_GEN_LAYOUT(KOLM_TODGEOIN_I), sizeof(dt::TODGEOIN_I) / 8);
  s += record_block("TODGEOIN_R", "KOLM_TODGEOIN_R_", KOLM_GEN_LAYOUT(KOLM_TODGEOIN_R), sizeof(dt::TODGEOIN_R<>) / 8);
  s += record_block("TODGEOOUT_R", "KOLM_TODGEOOUT_R_", KOLM_GEN_LAYOUT(KOLM_TODGEOOUT_R), sizeof(dt::TODGEOOUT_R<>) / 8);
  s += "\n/* QVKOLM_TOD_SWBACK_PICKET: in_int TODSWBIN_I, in_real TODSWBIN_R, out_real TODSWBOUT_R. */\n";
  s += record_block("TODSWBIN_I", "KOLM_TODSWBIN_I_", KOLM_GEN_LAYOUT(KOLM_TODSWBIN_I), sizeof(dt::TODSWBIN_I) / 8);
  s += record_block("TODSWBIN_R", "KOLM_TODSWBIN_R_", KOLM_GEN_LAYOUT(KOLM_TODSWBIN_R), sizeof(dt::TODSWBIN_R<>) / 8);
  s += record_block("TODSWBOUT_R", "KOLM_TODSWBOUT_R_", KOLM_GEN_LAYOUT(KOLM_TODSWBOUT_R), sizeof(dt::TODSWBOUT_R<>) / 8);
  return records_header("KOLM_LAYOUT_RECORDS_H",
                        "Named indices of the records of the tray layout services (kolm/tray_layout.h).", s);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::cerr << "usage: generate_c_headers OUTPUT_INCLUDE_DIR [SOURCE_INCLUDE_DIR]\n";
    return 2;
  }
  const std::string dir = std::string(argv[1]) + "/kolm/";
  const std::string source = std::string(argc == 3 ? argv[2] : argv[1]) + "/kolm/";
  std::filesystem::create_directories(dir);

  collect_members();
  for (const char* name : kClassHeaders) {
    const std::string text = splice(source + name);
    write(dir + name, text);
  }

#define KOLM_GEN_ROW(F, Kind, Type, Field, Unit, Meaning) row(#F, #Kind, KOLM_GEN_STR(Type), #Field, Unit, Meaning);
#define KOLM_GEN_ROW_CHECKED(...) KOLM_C_ROW_CHECKED(KOLM_GEN_ROW, __VA_ARGS__)
#define KOLM_GEN_ROW_ENUMERATED(...) KOLM_C_ROW_ENUMERATED(KOLM_GEN_ROW, __VA_ARGS__)
#define KOLM_GEN_ROW_GET(...) KOLM_C_ROW_GET(KOLM_GEN_ROW, __VA_ARGS__)
#define KOLM_GEN_ROW_READ(...) KOLM_C_ROW_READ(KOLM_GEN_ROW, __VA_ARGS__)
#define KOLM_GEN_ROW_PAIRED(...) KOLM_C_ROW_PAIRED(KOLM_GEN_ROW, __VA_ARGS__)
#define KOLM_GEN_ROW_PANEL(...) KOLM_C_ROW_PANEL(KOLM_GEN_ROW, __VA_ARGS__)
#define KOLM_GEN_ROW_TSS_STAGE(...) KOLM_C_ROW_STAGE(KOLM_GEN_ROW, TSS, __VA_ARGS__)
#define KOLM_GEN_ROW_TRS_STAGE(...) KOLM_C_ROW_STAGE(KOLM_GEN_ROW, TRS, __VA_ARGS__)
#define KOLM_GEN_ROW_PACK_STAGE(...) \
  KOLM_C_ROW_STAGE(KOLM_GEN_ROW, PSS, __VA_ARGS__) KOLM_C_ROW_STAGE(KOLM_GEN_ROW, PRS, __VA_ARGS__)
  KOLM_SECTION_C_ROWS(KOLM_GEN_ROW)

  std::string tray = "\n/* ---- factories and stage objects */\n\n";
  for (const char* spec : kTrayCalls) tray += declare(parse(spec, ""));
  tray += family_block("TSS", "tray sizing section", false);
  tray += family_block("TRS", "tray rating section", false);
  write(dir + "tray_sections_c.h",
        sections_header("KOLM_TRAY_SECTIONS_C_H",
                        "C interface of the tray sizing and tray rating sections: the forwarders onto the\n"
                        " * section objects (conventions in kolm/tray_sections.h)." KOLM_C_HOST_CONTRACT,
                        tray));

  std::string pack = "\n/* ---- factories and segment objects */\n\n";
  for (const char* spec : kPackFactories) pack += declare(parse(spec, ""));
  pack += family_block("PSS", "packing sizing section", true);
  pack += family_block("PRS", "packing rating section", true);
  write(dir + "packing_sections_c.h",
        sections_header("KOLM_PACKING_SECTIONS_C_H",
                        "C interface of the packing sizing and packing rating sections: the forwarders onto\n"
                        " * the section objects (conventions in kolm/packing_sections.h)." KOLM_C_HOST_CONTRACT,
                        pack));

  std::string engine = std::string(kBanner) +
                       "/* The engine entries, the one-tray user rating, the derivative engine entries and the\n"
                       " * user-routine call, written out from the library's argument tables and the activity columns of\n"
                       " * its derivative tables (kolm/engine.h, kolm/tray_rating.h, kolm/tod_rating.h and\n"
                       " * kolm/tod_sizing.h describe them). A pointer not described as one that may be null must\n"
                       " * be given: a null one refuses the call (kolm/platform.h). A null derivative array (or the\n"
                       " * null leading dimension of an array argument) carries no derivatives. */\n"
                       "#ifndef KOLM_ENGINE_ENTRIES_H\n"
                       "#define KOLM_ENGINE_ENTRIES_H\n\n#include <stdint.h>\n\n#include \"kolm/engctl.h\"\n"
                       "#include \"kolm/kolm_api.h\"\n\n#ifdef __cplusplus\nextern \"C\" {\n#endif\n";
  engine += documented_entry("QVKOLM_PACKSR", KOLM_PACKSR_ARGS(KOLM_GEN_PACKSR), "Packed section rating and sizing.");
  engine += documented_entry("QVKOLM_TRAYRT", KOLM_TRAYRT_ARGS(KOLM_GEN_TRAYRT), "Tray section rating.");
  engine += documented_entry("QVKOLM_TRAYSZ", KOLM_TRAYSZ_ARGS(KOLM_GEN_TRAYSZ), "Tray section sizing.");
  engine += documented_entry("TOD_TRAYRT", KOLM_TODRT_ARGS(KOLM_GEN_TODRT),
                  "Tray section rating with the detailed tray model (kolm/tod_rating.h).");
  engine += documented_entry("TOD_TRAYSZ", KOLM_TODSZ_ARGS(KOLM_GEN_TODSZ),
                  "Tray section sizing with the detailed tray model (kolm/tod_sizing.h).");
  engine += documented_entry("KOLM_TRAYXU", KOLM_TRAYXU_ARGS(KOLM_GEN_TRAYXU),
                  "One tray rated by the host's user rating routine (kolm/tray_rating.h).");
  engine += "\n/* ---- derivative engine entries (kolm/engine_derivatives.h, kolm/packing_engine.h): g_p_,\n"
            " * then the base entry's arguments, each active one followed by its derivative array and its\n"
            " * leading dimension. */\n";
  engine += entry("G_QVKOLM_PACKSR", "const int64_t* g_p_,\n" KOLM_PACKSR_ARGS(KOLM_GEN_G_PACKSR),
                  "Derivative packed section rating and sizing (129 arguments; ENGCTL at 99).");
  engine += entry("G_QVKOLM_TRAYRT", "const int64_t* g_p_,\n" KOLM_TRAYRT_ARGS(KOLM_GEN_G_TRAYRT),
                  "Derivative tray section rating (212 arguments; ENGCTL at 185).");
  engine += entry("G_QVKOLM_TRAYSZ", "const int64_t* g_p_,\n" KOLM_TRAYSZ_ARGS(KOLM_GEN_G_TRAYSZ),
                  "Derivative tray section sizing (114 arguments; ENGCTL at 112).");
  engine += entry("G_TOD_TRAYRT", "const int64_t* g_p_,\n" KOLM_TODRT_ARGS(KOLM_GEN_G_TODRT),
                  "Derivative tray section rating with the detailed tray model (225 arguments; ENGCTL at 185).");
  engine += "\n/* flag := 0 when cell is not null and the word it addresses holds a nonzero routine address,\n"
            " * else 1. cell is the address of a user-routine word of ENGCTL (PKUSRFN or TRUSRFN). */\n";
  engine += declare({"void", "QVKOLM_CHECK_FPTR", "const int64_t* cell, int64_t* flag"});
  engine += "\n/* When cell is not null and its word is nonzero, calls the user routine at that address with the\n"
            " * 80 arguments in the same order; otherwise does nothing. */\n";
  engine += declare({"void", "QVKOLM_DOCALL",
                     "const int64_t* cell, " KOLM_GEN_STR(KOLM_DOCALL_P10(0)) ", " KOLM_GEN_STR(
                         KOLM_DOCALL_P10(1)) ", " KOLM_GEN_STR(KOLM_DOCALL_P10(2)) ", " KOLM_GEN_STR(KOLM_DOCALL_P10(3)) ", " KOLM_GEN_STR(KOLM_DOCALL_P10(4)) ", " KOLM_GEN_STR(KOLM_DOCALL_P10(5)) ", " KOLM_GEN_STR(KOLM_DOCALL_P10(6)) ", " KOLM_GEN_STR(KOLM_DOCALL_P10(7))});
  engine += "\n#ifdef __cplusplus\n}\n#endif\n\n#endif\n";
  write(dir + "engine_entries.h", engine);
  write(dir + "tod_records.h", tod_records());
  write(dir + "chart_records.h", chart_records());
  write(dir + "layout_records.h", layout_records());
  return 0;
}
