// Writes the plain C headers of the table-driven C surface from the same tables the library
// defines it from:
//   kolm/tray_sections_c.h     the tray sizing (QVKOLM_TSS_) and tray rating (QVKOLM_TRS_) families
//   kolm/packing_sections_c.h  the packing sizing (QVKOLM_PSS_) and packing rating (QVKOLM_PRS_) families
//   kolm/engine_entries.h      the engine entries, the one-tray user rating, the derivative
//                              engine entries and the user-routine call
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
#include <string>
#include <vector>

#include <sstream>

#include "channel/entry_arguments.h"
#include "derivatives/derivative_entry_tables.h"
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
    "bool|QVKOLM_$F_SetHydraulic|$H* h, " KOLM_GEN_STR(KOLM_HYDRAULIC_PARAMS),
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
  " * calculation could not run. A null section, stage or required pointer is never\n"              \
  " * dereferenced: setters and SetStages return 900000059, getters the missing marker (1e35,\n"     \
  " * 99999999, an empty text), SetHydraulic, Calculate and SetPacking false, the stage getters\n"   \
  " * null. SetHydraulic's arrays are indexed by column stage: elements first - 1 to last - 1.\n" \
  " * SetStages returns 900000057 for a stage number outside 1 to 9999 or beyond the column and\n"   \
  " * 900000058 for an ending stage before the starting stage; the stage counts are then missing\n"  \
  " * and the next Calculate files a record saying what was wrong with the numbers given."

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
  return 0;
}
