// The exported functions a public header declares ("KOLM_API <type> <name>(<parameters>);"), read
// as text: for the build's check of the class table (scripts/check_entry_classes.cpp) and the
// contract sweep's check that every exported name has a row.
#pragma once

#include <cctype>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace kolm::declarations {

namespace fs = std::filesystem;

inline std::string read_file(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The text without its comments (each replaced by a space). Read char by char: a regular
// expression over a long comment recurses once per character and overflows the stack of an
// instrumented build.
inline std::string without_comments(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    if (text.compare(i, 2, "/*") == 0) {
      const std::size_t close = text.find("*/", i + 2);
      i = close == std::string::npos ? text.size() : close + 2;
      out += ' ';
    } else if (text.compare(i, 2, "//") == 0) {
      i = text.find('\n', i);
      if (i == std::string::npos) i = text.size();
      out += ' ';
    } else {
      out += text[i++];
    }
  }
  return out;
}

inline bool is_word(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

struct Parameter {
  std::string type;
  std::string name;
};

struct Declaration {
  std::string header;  // the header's file name
  std::string result;  // the type it returns
  std::vector<Parameter> parameters;
};

inline std::string trimmed(const std::string& s) {
  const std::size_t b = s.find_first_not_of(" \t\n");
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(" \t\n") - b + 1);
}

// The parameters of "a, b, c" (a type ending in a name each; "void" or nothing: none).
inline std::vector<Parameter> parameters_of(const std::string& list) {
  std::vector<Parameter> out;
  const std::string all = trimmed(list);
  if (all.empty() || all == "void") return out;
  std::size_t depth = 0, start = 0;
  for (std::size_t i = 0; i <= all.size(); ++i) {
    if (i < all.size() && (all[i] == '(' || all[i] == '[')) ++depth;
    if (i < all.size() && (all[i] == ')' || all[i] == ']')) --depth;
    if (i == all.size() || (all[i] == ',' && depth == 0)) {
      const std::string p = trimmed(all.substr(start, i - start));
      std::size_t end = p.size();
      std::size_t begin = end;
      while (begin > 0 && is_word(p[begin - 1])) --begin;
      out.push_back({trimmed(p.substr(0, begin)), p.substr(begin, end - begin)});
      start = i + 1;
    }
  }
  return out;
}

// Adds the declarations of one header's text (without its comments) to `out`, by name.
inline void add_declarations(const std::string& header, const std::string& text, std::map<std::string, Declaration>& out) {
  constexpr std::string_view kApi = "KOLM_API";
  for (std::size_t at = text.find(kApi); at != std::string::npos; at = text.find(kApi, at + 1)) {
    if ((at > 0 && is_word(text[at - 1])) || is_word(text[at + kApi.size()])) continue;
    const std::size_t end = text.find_first_of(";{", at);
    if (end == std::string::npos || text[end] != ';') continue;
    const std::size_t open = text.find('(', at);
    const std::size_t close = text.rfind(')', end);
    if (open == std::string::npos || open > end || close == std::string::npos || close < open) continue;
    std::size_t name_end = open;
    while (name_end > at && std::isspace(static_cast<unsigned char>(text[name_end - 1])) != 0) --name_end;
    std::size_t name_begin = name_end;
    while (name_begin > at && is_word(text[name_begin - 1])) --name_begin;
    if (name_begin == name_end) continue;
    const std::size_t type_begin = at + kApi.size();
    out[text.substr(name_begin, name_end - name_begin)] = {
        header, trimmed(text.substr(type_begin, name_begin - type_begin)),
        parameters_of(text.substr(open + 1, close - open - 1))};
  }
}

// Every declaration of the headers (*.h) of a folder, by name.
inline std::map<std::string, Declaration> declarations_in(const fs::path& folder) {
  std::map<std::string, Declaration> declared;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.is_regular_file() && e.path().extension() == ".h")
      add_declarations(e.path().filename().string(), without_comments(read_file(e.path())), declared);
  return declared;
}

// The exported C names of the lists (*.txt) of a folder: a name per line, "#" a comment, "class
// NAME" an exported class (not listed here).
inline std::vector<std::string> exported_c_names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) {
    if (!e.is_regular_file() || e.path().extension() != ".txt") continue;
    std::istringstream in(read_file(e.path()));
    for (std::string line; std::getline(in, line);) {
      line = line.substr(0, line.find('#'));
      std::istringstream words(line);
      std::string first;
      if (words >> first && first != "class") names.push_back(first);
    }
  }
  return names;
}

}  // namespace kolm::declarations
