// The sweep of the host contract over a row: every real input word in turn at the values a host
// may hand over, what the call writes held to C1-C6 (tests/support/host_contract.h).
#include "support/host_contract.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cfenv>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "channel/entry_intake.h"
#include "kolm/platform.h"
#include "numeric/zero_finders.h"
#include "support/history_capture.h"
#include "support/host_float_modes.h"

namespace kolm::testing::contract {

std::uint64_t bits(double x) { return std::bit_cast<std::uint64_t>(x); }

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

std::string number(double x) {
  char s[40];
  std::snprintf(s, sizeof s, "%.6g", x);
  if (x == 0.0 && std::signbit(x)) return "-0";
  return s;
}

// A fresh call of the row, its inputs set by set(call) first (every_cell: its words are every
// result cell, Call::every_result_cell).
template <class Set>
Outcome run_setting(const Row& row, int directions, Set&& set, bool every_cell = false) {
  const std::unique_ptr<Call> call = row.make();
  set(*call);
  Outcome o;
  {
    const HistoryCapture history;
    call->run(directions);
    for (const HistoryCapture::Line& l : history.lines()) o.lines.push_back(l.text);
  }
  o.words = every_cell ? call->every_result_cell() : call->words();
  return o;
}

Outcome run_with(const Row& row, int directions, const std::vector<std::pair<int, double>>& set) {
  return run_setting(row, directions, [&set](Call& call) {
    if (set.empty()) return;
    if (set.size() == 1) {
      *call.input_cell(set[0].first) = set[0].second;
      return;
    }
    const std::vector<Input> in = call.inputs();
    for (const auto& [at, value] : set) *in[static_cast<std::size_t>(at)].cell = value;
  });
}

// A fresh call of the row with integer input word `at` set to n.
Outcome run_integer(const Row& row, int directions, int at, std::int64_t n) {
  return run_setting(row, directions,
                     [at, n](Call& call) {
                       const Input in = call.integer_inputs()[static_cast<std::size_t>(at)];
                       if (in.integer != nullptr) *in.integer = n;
                       if (in.integer32 != nullptr) *in.integer32 = static_cast<std::int32_t>(n);
                     });
}

// Whether two calls wrote the same words, bit for bit, and the same lines; else what differs first.
std::string difference(const Outcome& a, const Outcome& b) {
  if (a.words.size() != b.words.size()) return "a different number of words";
  for (std::size_t i = 0; i < a.words.size(); ++i) {
    const Word& x = a.words[i];
    const Word& y = b.words[i];
    if (bits(x.value) != bits(y.value)) return x.label() + " " + number(y.value) + " against " + number(x.value);
    if (x.derivs.size() != y.derivs.size()) return x.label() + ": derivatives of another count";
    for (std::size_t k = 0; k < x.derivs.size(); ++k)
      if (bits(x.derivs[k]) != bits(y.derivs[k]))
        return x.label() + " derivative " + std::to_string(k) + " " + number(y.derivs[k]) + " against " +
               number(x.derivs[k]);
  }
  if (a.lines != b.lines) {
    for (std::size_t i = 0; i < std::max(a.lines.size(), b.lines.size()); ++i) {
      const std::string la = i < a.lines.size() ? a.lines[i] : "(none)";
      const std::string lb = i < b.lines.size() ? b.lines[i] : "(none)";
      if (la != lb) return "history line \"" + lb + "\" against \"" + la + "\"";
    }
  }
  return {};
}

// The stages a history line names: one (" ...: STAGE     7 RATED"), a range (" STAGES 1 TO 5",
// " STAGES     1     5"), or none (first 0: a line of the whole call).
struct Stages {
  int first = 0, last = 0;
  bool hold(int stage) const { return first == 0 || (stage >= first && stage <= last); }
};
Stages stages_named(const std::string& line) {
  // the number at i, after blanks (-1: none), i past it
  const auto number_at = [&line](std::size_t& i) {
    while (i < line.size() && line[i] == ' ') ++i;
    int n = -1;
    while (i < line.size() && line[i] >= '0' && line[i] <= '9') n = (n < 0 ? 0 : 10 * n) + (line[i++] - '0');
    return n;
  };
  for (std::size_t at = line.find("STAGES"); at != std::string::npos; at = line.find("STAGES", at + 1)) {
    std::size_t i = at + 6;
    const int first = number_at(i);
    while (i < line.size() && line[i] == ' ') ++i;
    if (line.compare(i, 2, "TO") == 0) i += 2;
    const int last = number_at(i);
    if (first > 0 && last >= first) return {first, last};
  }
  for (std::size_t at = line.find("STAGE "); at != std::string::npos; at = line.find("STAGE ", at + 1)) {
    std::size_t i = at + 5;
    if (const int s = number_at(i); s > 0) return {s, s};
  }
  return {};
}

// The lines of b that a does not have (as a multiset).
std::vector<std::string> new_lines(const Outcome& ordinary, const Outcome& b) {
  std::map<std::string, int> had;
  for (const std::string& l : ordinary.lines) ++had[l];
  std::vector<std::string> fresh;
  for (const std::string& l : b.lines) {
    if (had[l] > 0) {
      --had[l];
    } else {
      fresh.push_back(l);
    }
  }
  return fresh;
}

bool given(double x) { return std::isfinite(x) && std::fabs(x) < kMarker; }

// The real and the integer input words of a fresh call of the row (their names and rows: the
// call's cells end with it).
std::vector<Input> inputs_of(const Row& row) { return row.make()->inputs(); }
std::vector<Input> integer_inputs_of(const Row& row) { return row.make()->integer_inputs(); }

// What a call varied: one input word (at, -1: none) or a per-stage array set whole; the words
// that hand it back are its own.
bool names_word(const std::string& pattern, const Word& w);

struct Varied {
  int at = -1;
  const std::string* array = nullptr;
  // The plain value set and the words that repeat the input (the row's, of the input's name): one
  // holding the value bit for bit is the input as taken.
  const double* value = nullptr;
  const std::vector<std::string>* repeating = nullptr;
  // The input varied is at its marker (1e35 or more, an integer 99999999): the host's own missing
  // value, which only a call with a diagnostic object names (C6).
  bool host_missing = false;
  // Every word handing back an input is the call's own (a code that completes inputs from its rows).
  bool inputs_own = false;
  // Further words the call may leave missing as its own (none: null).
  const std::function<bool(const Word&)>* own_also = nullptr;
  // The input's derivative seed is the host's not a number or infinity, which its own word, handed
  // back as the host gave it, carries back.
  bool seed_not_finite = false;
  bool own(const Word& w) const {
    return (at >= 0 && w.input == at) || (array != nullptr && w.block != nullptr && *array == w.block) ||
           (inputs_own && w.input >= 0) || (own_also != nullptr && (*own_also)(w));
  }
  bool repeats(const Word& w) const {
    if (value == nullptr || bits(w.value) != bits(*value)) return false;
    if (own(w)) return true;
    return repeating != nullptr &&
           std::any_of(repeating->begin(), repeating->end(), [&w](const std::string& p) { return names_word(p, w); });
  }
};

// C3 on a call: no value beyond 1e30 in magnitude but the marker, at any input (the host's NaN or
// -inf handed back in the input's own word aside); a derivative, where an input is missing or a
// result is left missing (derivatives: elsewhere a steep derivative is a true one).
void check_marker(const Outcome& o, Varied varied, bool nan_probe, bool derivatives, const std::string& what,
                  Findings& f) {
  const auto beyond = [](double x) { return std::fabs(x) > 1e30 && x != kMarker; };
  for (const Word& w : o.words) {
    if (w.integer || w.code) continue;
    if (beyond(w.value) && !(nan_probe && varied.own(w) && !std::isfinite(w.value)) && !varied.repeats(w))
      f.add("C3 " + what + ": " + w.label() + " = " + number(w.value));
    if (!derivatives || (varied.seed_not_finite && varied.own(w))) continue;
    for (double d : w.derivs)
      if (beyond(d)) {
        f.add("C3 " + what + ": a derivative of " + w.label() + " = " + number(d));
        break;
      }
  }
}

// Whether a call left a result missing that the ordinary call gave: a quantity of the call is
// missing, and nothing may be formed from it.
bool missing_formed(const Outcome& ordinary, const Outcome& o) {
  if (o.words.size() != ordinary.words.size()) return false;
  for (std::size_t i = 0; i < o.words.size(); ++i) {
    const Word& w = o.words[i];
    if (!w.integer && !w.code && w.value == kMarker && given(ordinary.words[i].value)) return true;
  }
  return false;
}

// C3 to C6 on one call (marker: the input varied is missing, NaN and a refused value included;
// nan_probe: it holds the host's NaN or -inf, which its own word may hand back; zero: it is 0). C3
// holds for the values of every call; for the derivatives where an input is missing, and where an
// input of 0 left a result missing (a quantity refused for it, from which nothing may be formed).
// C6 holds at every row but one that tells elsewhere what it leaves missing, and at the host's own
// missing value only where the call has a diagnostic object.
void check_call(const Row& row, const Outcome& ordinary, const Outcome& o, Varied varied, bool marker, bool nan_probe,
                const std::string& what, Findings& f, bool zero = false) {
  check_marker(o, varied, nan_probe, marker || (zero && missing_formed(ordinary, o)), what, f);
  std::vector<std::string> fresh;
  bool fresh_made = false;
  const bool lines_owed = row.told_elsewhere.empty() && (row.diagnostic || !varied.host_missing);
  for (std::size_t i = 0; i < o.words.size(); ++i) {
    const Word& w = o.words[i];
    if (w.integer) continue;
    const bool own = varied.own(w);
    if (!(own && nan_probe) && !std::isfinite(w.value)) f.add("C4 " + what + ": " + w.label() + " = " + number(w.value));
    for (std::size_t k = 0; k < w.derivs.size() && !(own && varied.seed_not_finite); ++k) {
      if (!std::isfinite(w.derivs[k])) {
        f.add("C4 " + what + ": derivative " + std::to_string(k) + " of " + w.label() + " = " + number(w.derivs[k]));
        break;
      }
    }
    if (w.nonnegative && w.value < 0.0) f.add("C5 " + what + ": " + w.label() + " = " + number(w.value));
    if (lines_owed && w.value == kMarker && !own && !w.echo && !w.shape && i < ordinary.words.size() &&
        given(ordinary.words[i].value) && !w.code) {
      if (!fresh_made) {
        fresh = new_lines(ordinary, o);
        fresh_made = true;
      }
      bool explained = false;
      // A line of one stage explains that stage's results, a line of a range of stages theirs, a
      // line of no stage every result (a result of no stage: any line).
      for (const std::string& l : fresh) explained = explained || w.stage == 0 || stages_named(l).hold(w.stage);
      if (!explained) {
        std::string s = "C6 " + what + ": " + w.label() + " missing (ordinary " + number(ordinary.words[i].value) +
                        ") without a line of stage " + std::to_string(w.stage);
        for (std::size_t k = 0; k < fresh.size() && k < 2; ++k) {
          std::string l = fresh[k];
          l.erase(l.find_last_not_of(' ') + 1);
          s += (k == 0 ? " (new lines: \"" : ", \"") + l + "\"";
        }
        f.add(fresh.empty() ? s : s + (fresh.size() > 2 ? ", ...)" : ")"));
      }
    }
  }
}

// C4 between a derivative entry's call and its value-only entry's at the same inputs.
void check_twin(const Outcome& base, const Outcome& twin, const std::string& what, Findings& f) {
  if (base.words.size() != twin.words.size()) {
    f.add("C4 " + what + ": the derivative entry writes other words");
    return;
  }
  for (std::size_t i = 0; i < base.words.size(); ++i) {
    const Word& b = base.words[i];
    const Word& t = twin.words[i];
    if (bits(b.value) == bits(t.value)) continue;
    bool zero = true;
    for (double d : t.derivs) zero = zero && d == 0.0;
    if (!b.integer && t.value == kMarker && zero) continue;
    f.add("C4 " + what + ": " + t.label() + " " + number(t.value) + " where the value-only entry gives " +
          number(b.value));
  }
}

std::string entry_name(const Row& row, int directions) {
  return directions < 0 ? row.name : row.twin + " (" + std::to_string(directions) + " directions)";
}

}  // namespace

Outcome run(const Row& row, int directions, int at, double value) {
  if (at < 0) return run_with(row, directions, {});
  return run_with(row, directions, {{at, value}});
}

std::vector<Probe> probes(double ordinary) {
  std::vector<Probe> p = {
      {"+0", 0.0, true},
      {"-0", -0.0, true},
      {"1e35", kMarker, false},
      {"1e36", 1e36, false},
      {"the next double above 1e35", std::nextafter(kMarker, kInf), false},
      {"1e300", 1e300, false},
      {"+inf", kInf, false},
      {"-1", -1.0, true},
      {"1e-300", 1e-300, true},
      {"1e-310", 1e-310, true},
      {"NaN", std::numeric_limits<double>::quiet_NaN(), false},
  };
  if (given(ordinary) && ordinary != 0.0) p.push_back({"1.25 times its value", 1.25 * ordinary, true});
  return p;
}

namespace {

// Whether a word pattern names a word: its label, its block (every element) or a prefix of either.
bool names_word(const std::string& pattern, const Word& w) {
  return matches(pattern, w.label()) || (w.block != nullptr && matches(pattern, w.block));
}

bool excepted(const Row& row, const std::string& input, const Word& w) {
  for (const MissingAtMarker& e : row.missing_at_marker)
    if (matches(e.input, input) && names_word(e.word, w)) return true;
  return false;
}

// Whether a word holds an ordinary number: a real given, an integer (or a count held in a real) other
// than the integer marker.
bool ordinary_number(const Word& w) {
  if (w.integer) return std::bit_cast<std::int64_t>(w.value) != kIntegerMarker;
  return given(w.value) && !(w.count && w.value == static_cast<double>(kIntegerMarker));
}

// A word's value as a message gives it (an integer word's integer).
std::string shown(const Word& w) {
  return w.integer ? std::to_string(std::bit_cast<std::int64_t>(w.value)) : number(w.value);
}

// C8 over input `at`: a result the same at 0.8 and 1.25 times the input's value as at the
// ordinary call is not formed from it there, and must not be missing at its marker.
void check_formed(const Row& row, const Outcome& ordinary, const Outcome& low, const Outcome& high,
                  const Outcome& marker, int at, const std::string& name, const std::string& head, Findings& f) {
  const std::size_t n = ordinary.words.size();
  if (low.words.size() != n || high.words.size() != n || marker.words.size() != n) return;  // (C1, C2 tell)
  for (std::size_t i = 0; i < n; ++i) {
    const Word& w = ordinary.words[i];
    if (w.integer || w.code || w.echo || w.input == at || !given(w.value)) continue;
    if (bits(low.words[i].value) != bits(w.value) || bits(high.words[i].value) != bits(w.value)) continue;
    if (marker.words[i].value != kMarker || excepted(row, name, w)) continue;
    f.add("C8 " + head + " at 1e35: " + w.label() + " missing, " + number(w.value) + " at 0.8 and 1.25 times " + name);
  }
}

// C9 over input `at` (its ordinary value `given_value`) on the value-only entry: a word formed from
// the input (it moves at 0.8 or 1.25 times the input's value, or is another number at the marker
// than at the ordinary call) that is an ordinary number at the marker has a reason the row lists; a
// default's or a branch's reason is verified by a call at its value (and a branch's at a point
// further into the branch: twice a value above the ordinary one, half one below it), made once per
// input and value; a code not given must be 0.
void check_number_at_marker(const Row& row, const Outcome& ordinary, const Outcome& low, const Outcome& high,
                            const Outcome& marker, int at, double given_value, const std::string& name,
                            const std::string& head, Findings& f) {
  const std::size_t n = ordinary.words.size();
  if (low.words.size() != n || high.words.size() != n || marker.words.size() != n) return;  // (C1, C2 tell)
  std::map<std::uint64_t, Outcome> at_value;
  const auto word_at = [&](double value, std::size_t i) -> const Word* {
    auto it = at_value.find(bits(value));
    if (it == at_value.end()) {
      it = at_value.emplace(bits(value), run(row, -1, at, value)).first;
      ++f.calls;
    }
    return it->second.words.size() == n ? &it->second.words[i] : nullptr;
  };
  for (std::size_t i = 0; i < n; ++i) {
    const Word& w = ordinary.words[i];
    const Word& m = marker.words[i];
    if (w.echo || w.input == at || !ordinary_number(m)) continue;
    const bool moves = bits(low.words[i].value) != bits(w.value) || bits(high.words[i].value) != bits(w.value);
    if (!moves && bits(m.value) == bits(w.value)) continue;
    std::string failed;
    bool explained = false;
    for (const NumberAtMarker& r : row.number_at_marker) {
      if (explained || !matches(r.input, name) || !names_word(r.word, w)) continue;
      if (r.kind == NumberAtMarker::Guard) {
        explained = true;
        continue;
      }
      if (r.kind == NumberAtMarker::NoCode) {
        const bool none = m.integer ? std::bit_cast<std::int64_t>(m.value) == 0 : m.value == 0.0;
        if (none) explained = true;
        else failed = "a code not given is 0, not " + shown(m);
        continue;
      }
      double value = r.value;
      if (!r.handed_back.empty()) {
        value = std::numeric_limits<double>::quiet_NaN();
        for (const Word& h : marker.words)
          if (r.handed_back == kItself ? h.input == at : h.label() == r.handed_back) value = h.value;
        if (!given(value)) {
          failed = "no default handed back in " + r.handed_back;
          continue;
        }
      }
      const Word* there = word_at(value, i);
      if (there == nullptr || bits(there->value) != bits(m.value)) {
        failed = (r.kind == NumberAtMarker::Default ? "the default " : "the branch at ") + number(value) + " gives " +
                 (there == nullptr ? "other words" : shown(*there));
        continue;
      }
      if (r.kind == NumberAtMarker::Branch) {
        // (a branch of small values: one where what is formed from the input falls as it rises)
        const bool large = value > given_value;
        const Word* further = word_at(large ? 2.0 * value : 0.5 * value, i);
        if (further == nullptr || bits(further->value) != bits(there->value)) {
          failed = "the branch at " + number(value) + " still moves: " +
                   (further == nullptr ? "other words" : shown(*further)) + (large ? " at twice it" : " at half it");
          continue;
        }
      }
      explained = true;
    }
    if (explained) continue;
    std::string s = "C9 " + head + " at 1e35: " + w.label() + " = " + shown(m) + " (ordinary " + shown(w) + ", " +
                    shown(low.words[i]) + " at 0.8 and " + shown(high.words[i]) + " at 1.25 times " + name + ")";
    f.add(failed.empty() ? s : s + ", and " + failed);
  }
}

// Where a line names the input `name` right before `tail` (" MISSING"): the tail's position, npos
// where it does not. The name starts a word; a record word's name may follow a name in mixed case
// ("WeirHeightPass1" names the input WeirHeight).
std::size_t named_before(const std::string& line, const std::string& name, std::string_view tail) {
  const auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; };
  const bool continued = !name.empty() && std::islower(static_cast<unsigned char>(name.back())) != 0;
  for (std::size_t at = line.find(name); at != std::string::npos; at = line.find(name, at + 1)) {
    if (at > 0 && word(line[at - 1])) continue;
    std::size_t p = at + name.size();
    if (continued && p < line.size() && std::isupper(static_cast<unsigned char>(line[p])) != 0)
      while (p < line.size() && std::isalnum(static_cast<unsigned char>(line[p])) != 0) ++p;
    if (line.compare(p, tail.size(), tail) == 0) return p;
  }
  return std::string::npos;
}

std::string capitals(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The names a line may give an input: its row's (the row's name, else its argument in capitals),
// its own name besides (a record word's), and the sweep's name of it without an element ("WL[3]":
// "WL"), as given and in capitals.
std::vector<std::string> line_names(const Input& in) {
  std::vector<std::string> names;
  const auto add = [&names](std::string n) {
    if (!n.empty() && std::find(names.begin(), names.end(), n) == names.end()) names.push_back(std::move(n));
  };
  if (in.row != nullptr) add(in.row->name.empty() ? capitals(std::string(in.row->arg)) : std::string(in.row->name));
  add(in.named_as);
  const std::string bare = in.name.substr(0, in.name.find('['));
  add(bare);
  add(capitals(bare));
  return names;
}

// How the lines of a refused call `o` differ from the marker's: empty where they are the same once
// "OUT OF RANGE" after a name of the input reads "MISSING" (on both sides: an entry may name a
// missing input OUT OF RANGE too), but for where a line naming the input stands; where the marker's
// lines name the input nowhere, one line of the refused call may name it OUT OF RANGE (lone: any
// number of lines naming it, missing or out of range).
std::string lines_differ(const Outcome& marker, const Outcome& o, const std::vector<std::string>& names,
                         bool lone) {
  const auto normal = [&names](std::vector<std::string> lines) {
    for (std::string& l : lines) {
      l.erase(l.find_last_not_of(' ') + 1);  // (a line is padded to its width)
      for (const std::string& nm : names)
        if (const std::size_t p = named_before(l, nm, " OUT OF RANGE"); p != std::string::npos)
          l.replace(p + 1, 12, "MISSING");
    }
    return lines;
  };
  const auto names_it = [&names](const std::string& l) {
    for (const std::string& nm : names)
      if (named_before(l, nm, " MISSING") != std::string::npos) return true;
    return false;
  };
  const auto refuses_it = [&names](const std::string& l) {
    for (const std::string& nm : names)
      if (named_before(l, nm, " OUT OF RANGE") != std::string::npos) return true;
    return false;
  };
  Outcome lo, lm;
  lo.lines = normal(o.lines);
  lm.lines = normal(marker.lines);
  if (std::none_of(lm.lines.begin(), lm.lines.end(), names_it)) {
    if (lone) {
      std::erase_if(lo.lines, names_it);
    } else {
      for (std::size_t k = 0; k < o.lines.size(); ++k)
        if (refuses_it(o.lines[k])) {
          lo.lines.erase(lo.lines.begin() + static_cast<std::ptrdiff_t>(k));
          break;
        }
    }
  }
  const auto others = [&names_it](std::vector<std::string> lines) {
    std::erase_if(lines, names_it);
    return lines;
  };
  if (others(lo.lines) == others(lm.lines) && new_lines(lm, lo).empty() && new_lines(lo, lm).empty()) return {};
  const auto listed = [](const std::vector<std::string>& l) {
    std::string t;
    for (std::size_t k = 0; k < l.size() && k < 3; ++k) t += (k == 0 ? "\"" : ", \"") + l[k] + "\"";
    return l.empty() ? std::string("none") : t + (l.size() > 3 ? ", ..." : "");
  };
  // (both lists empty: the lines stand in another order)
  return "lines only here: " + listed(new_lines(lm, lo)) + "; only at the marker: " + listed(new_lines(lo, lm));
}

// The words of a refused call `o` that differ from the marker's (an input's own word and a word
// repeating inputs left out where skip_own).
std::vector<std::string> words_differ(const Outcome& marker, const Outcome& o, int at, bool skip_own) {
  std::vector<std::string> differ;
  if (o.words.size() != marker.words.size()) return {"other words"};
  for (std::size_t i = 0; i < o.words.size(); ++i) {
    const Word& x = marker.words[i];
    if ((skip_own && (x.echo || x.input == at)) || same_word(x, o.words[i])) continue;
    std::string d = x.label() + " " + shown(o.words[i]) + " (" + shown(x) + ")";
    if (!o.words[i].derivs.empty() && bits(o.words[i].value) == bits(x.value)) d = x.label() + "'s derivatives";
    differ.push_back(std::move(d));
  }
  return differ;
}

// A breach of C10 at probe `probe` from what differs.
void add_refused(const std::string& head, const std::string& probe, const std::string& marker,
                 const std::vector<std::string>& differ, const std::string& lines, Findings& f) {
  if (differ.empty() && lines.empty()) return;
  std::string s = "C10 " + head + " at " + probe + ": refused, not as at " + marker + " (given there in brackets):";
  if (!differ.empty()) {
    s += " " + std::to_string(differ.size()) + " words differ (";
    for (std::size_t k = 0; k < differ.size() && k < 6; ++k) s += (k == 0 ? "" : "; ") + differ[k];
    s += differ.size() > 6 ? "; ...)" : ")";
  }
  if (!lines.empty()) s += " " + lines;
  f.add(s);
}

// The values C10 sets an input of row `row` to: every one its class refuses.
std::vector<Probe> refused_probes(const channel::InputRow& row) {
  static const Probe kAny[] = {{"-1", -1.0, true},
                               {"-1e-300", -1e-300, true},
                               {"-inf", -kInf, false},
                               {"NaN", std::numeric_limits<double>::quiet_NaN(), false},
                               {"+0", 0.0, true},
                               {"5e32", 5e32, true},
                               {"-5e32", -5e32, true}};
  static const Probe kCodes[] = {
      {"-0.5", -0.5, true}, {"-7", -7.0, true}, {"-50", -50.0, true}, {"-150", -150.0, true}};
  std::vector<Probe> p;
  for (const Probe& x : kAny)
    if (channel::refuses(row, x.value)) p.push_back(x);
  if (row.selects != nullptr)
    for (const Probe& x : kCodes)
      if (channel::refuses(row, x.value)) p.push_back(x);
  return p;
}
// The same for an integer input.
std::vector<std::pair<std::string, std::int64_t>> refused_integers(const channel::InputRow& row) {
  std::vector<std::pair<std::string, std::int64_t>> p;
  for (const std::int64_t n : {-1, 0, -7, -50, -150})
    if ((n == -1 || n == 0 || row.selects != nullptr) && channel::refuses(row, n)) p.emplace_back(std::to_string(n), n);
  return p;
}

// C10 over input `at` of one entry, by its row: at every value its class refuses (got holds the
// calls, by probe, and the marker's under `marker`) every word is bit for bit the marker's, and the
// lines are the marker's but for the input's refusal (lines_differ, one line of its own).
void check_refused_by_class(const Input& in, int at, const std::map<std::string, Outcome>& got,
                            const std::vector<std::string>& refused, const std::string& marker,
                            const std::string& head, Findings& f) {
  const Outcome& m = got.at(marker);
  const std::vector<std::string> names = line_names(in);
  for (const std::string& probe : refused) {
    const Outcome& o = got.at(probe);
    add_refused(head, probe, marker, words_differ(m, o, at, false), lines_differ(m, o, names, false), f);
  }
}

// C10 over input `at` of one entry without a row (a section object's field, a record word without
// word classes): where the call at -1, at the host's NaN or at 0 refuses a value (a line "... OUT
// OF RANGE", at 0 one naming the input: a 0 that is taken may leave a quantity formed from it out
// of its range), it takes the road of the input's marker: the same words but the input's own, and
// the same lines but for "OUT OF RANGE" against "MISSING" for the input and where such a line
// stands (any number of lines of the refusal where the marker names the input nowhere).
void check_refused_by_line(const Input& in, int at, const Outcome& ordinary, const std::map<std::string, Outcome>& got,
                           const std::string& head, Findings& f) {
  const Outcome& marker = got.at("1e35");
  const std::vector<std::string> names = line_names(in);
  for (const char* probe : {"-1", "NaN", "+0"}) {
    const Outcome& o = got.at(probe);
    bool refused = false;
    for (const std::string& l : new_lines(ordinary, o)) {
      bool named = std::string_view(probe) != "+0";
      for (const std::string& nm : names) named = named || named_before(l, nm, " OUT OF RANGE") != std::string::npos;
      refused = refused || (named && l.find("OUT OF RANGE") != std::string::npos);
    }
    if (!refused) continue;
    add_refused(head, probe, "1e35", words_differ(marker, o, at, true), lines_differ(marker, o, names, true), f);
  }
}

// Every per-stage input set whole over the section's stages, to -0, +0, -1, 1e-300, 1e-310 and 1e35:
// C1, C3 to C6.
void sweep_stage_arrays(const Row& row, const std::vector<int>& entries, const Outcome& ordinary, Findings& f) {
  std::vector<std::string> arrays;
  std::vector<const channel::InputRow*> rows;
  {
    const std::unique_ptr<Call> c = row.make();
    for (const StageArray& a : c->stage_arrays()) {
      arrays.push_back(a.name);
      rows.push_back(a.row);
    }
  }
  const Probe whole[] = {
      {"+0", 0.0, true},         {"-0", -0.0, true},         {"-1", -1.0, true},
      {"1e-300", 1e-300, true}, {"1e-310", 1e-310, true}, {"1e35", kMarker, false}};
  for (std::size_t k = row.offset % row.array_stride; k < arrays.size(); k += row.array_stride) {
    const std::string& name = arrays[k];
    std::map<std::string, Outcome> base;
    for (int d : entries) {
      std::map<std::string, Outcome> got;
      for (const Probe& p : whole) {
        Outcome o = run_setting(row, d, [&](Call& call) {
          const std::vector<StageArray> a = call.stage_arrays();
          for (double* x : a[k].cells) *x = p.value;
        });
        ++f.calls;
        const std::string what = entry_name(row, d) + " [" + row.what + "], every stage's " + name + " at " + p.what;
        check_call(row, ordinary, o, Varied{.array = &name, .host_missing = !p.finite}, !p.finite, false, what, f,
                   p.value == 0.0);
        if (d >= 0) check_twin(base.at(p.what), o, what, f);
        got.emplace(p.what, std::move(o));
      }
      const std::string head = entry_name(row, d) + " [" + row.what + "], every stage's " + name;
      if (const std::string diff = difference(got.at("+0"), got.at("-0")); !diff.empty())
        f.add("C1 " + head + " at -0: " + diff);
      if (const channel::InputRow* r = rows[k]; r != nullptr) {
        std::vector<std::string> refused;
        for (const Probe& p : whole)
          if (p.finite && channel::refuses(*r, p.value)) refused.push_back(p.what);
        check_refused_by_class(Input{.name = name, .row = r}, -1, got, refused, "1e35", head, f);
      }
      if (d < 0) base = std::move(got);
    }
  }
}

// Every integer input whose class refuses a value (C10), at those values and at its marker: C3 to
// C6 on each call, C4 between the entries, C10.
void sweep_integers(const Row& row, const std::vector<int>& entries, const Outcome& ordinary, Findings& f) {
  const std::vector<Input> inputs = integer_inputs_of(row);
  const std::string marker = std::to_string(kIntegerMarker);
  for (std::size_t k = 0; k < inputs.size(); ++k) {
    const Input& in = inputs[k];
    if (k % row.stride != row.offset % row.stride) continue;
    if (in.row == nullptr) {
      if (!in.unclassed.empty()) ++f.unclassed[std::string(in.unclassed) + " (integers: not swept)"];
      continue;
    }
    std::vector<std::pair<std::string, std::int64_t>> ps = refused_integers(*in.row);
    if (ps.empty()) continue;
    std::vector<std::string> refused;
    for (const auto& p : ps) refused.push_back(p.first);
    ps.emplace_back(marker, kIntegerMarker);
    std::map<std::string, Outcome> base;
    for (int d : entries) {
      std::map<std::string, Outcome> got;
      for (const auto& [what_value, n] : ps) {
        Outcome o = run_integer(row, d, static_cast<int>(k), n);
        ++f.calls;
        const std::string what = entry_name(row, d) + " [" + row.what + "], " + in.name + " at " + what_value;
        check_call(row, ordinary, o, Varied{.host_missing = n == kIntegerMarker}, true, false, what, f);
        if (d >= 0) check_twin(base.at(what_value), o, what, f);
        got.emplace(what_value, std::move(o));
      }
      check_refused_by_class(in, -1, got, refused, marker, entry_name(row, d) + " [" + row.what + "], " + in.name, f);
      if (d < 0) base = std::move(got);
    }
  }
}

}  // namespace

bool same_word(const Word& a, const Word& b) {
  if (bits(a.value) != bits(b.value) || a.derivs.size() != b.derivs.size()) return false;
  for (std::size_t k = 0; k < a.derivs.size(); ++k)
    if (bits(a.derivs[k]) != bits(b.derivs[k])) return false;
  return true;
}

bool swept(const Row& row, std::size_t k, const std::string& name) {
  if (k % row.stride != row.offset % row.stride &&
      std::find(row.always.begin(), row.always.end(), name) == row.always.end())
    return false;
  return std::find(row.skip.begin(), row.skip.end(), name) == row.skip.end();
}

bool matches(const std::string& pattern, const std::string& name) {
  if (!pattern.empty() && pattern.back() == '*')
    return name.compare(0, pattern.size() - 1, pattern, 0, pattern.size() - 1) == 0;
  return pattern == name;
}

void sweep(const Row& row, Findings& f, const std::vector<int>& directions) {
  std::vector<int> entries = {-1};
  if (!row.twin.empty()) entries.insert(entries.end(), directions.begin(), directions.end());
  std::map<int, Outcome> ordinary_of;
  const Outcome& ordinary = ordinary_of[-1] = run(row, -1);
  ++f.calls;
  check_call(row, ordinary, ordinary, {}, false, false, row.name + " [" + row.what + "], ordinary", f);
  for (int d : entries) {
    if (d < 0) continue;
    const Outcome& t = ordinary_of[d] = run(row, d);
    ++f.calls;
    const std::string what = entry_name(row, d) + " [" + row.what + "], ordinary";
    check_call(row, ordinary, t, {}, false, false, what, f);
    check_twin(ordinary, t, what, f);
  }
  std::vector<Input> inputs;
  std::vector<double> values;
  {
    const std::unique_ptr<Call> c = row.make();
    inputs = c->inputs();
    for (const Input& in : inputs) values.push_back(*in.cell);
  }
  for (std::size_t k = 0; k < inputs.size(); ++k) {
    const std::string& name = inputs[k].name;
    if (!swept(row, k, name)) continue;
    const int at = static_cast<int>(k);
    // The probes of every input, and the further values its class refuses (C10).
    std::vector<Probe> ps = probes(values[k]);
    std::vector<std::string> refused;
    if (inputs[k].row != nullptr)
      for (const Probe& p : refused_probes(*inputs[k].row)) {
        refused.push_back(p.what);
        if (std::none_of(ps.begin(), ps.end(), [&p](const Probe& q) { return std::string_view(q.what) == p.what; }))
          ps.push_back(p);
      }
    std::map<std::string, Outcome> base;
    for (int d : entries) {
      std::map<std::string, Outcome> got;
      for (const Probe& p : ps) {
        Outcome o = run(row, d, at, p.value);
        ++f.calls;
        const std::string what = entry_name(row, d) + " [" + row.what + "], " + name + " at " + p.what;
        const bool missing = !p.finite || std::find(refused.begin(), refused.end(), p.what) != refused.end();
        check_call(row, ordinary, o, Varied{.at = at, .host_missing = p.value >= kMarker}, missing,
                   std::isnan(p.value) || p.value == -kInf, what, f, p.value == 0.0);
        if (d >= 0) check_twin(base.at(p.what), o, what, f);
        got.emplace(p.what, std::move(o));
      }
      const std::string head = entry_name(row, d) + " [" + row.what + "], " + name;
      if (const std::string diff = difference(got.at("+0"), got.at("-0")); !diff.empty())
        f.add("C1 " + head + " at -0: " + diff);
      for (const char* big : {"1e36", "the next double above 1e35", "1e300", "+inf"})
        if (const std::string diff = difference(got.at("1e35"), got.at(big)); !diff.empty())
          f.add("C2 " + head + " at " + big + ": " + diff);
      if (inputs[k].row != nullptr) {
        check_refused_by_class(inputs[k], at, got, refused, "1e35", head, f);
      } else {
        if (d < 0 && !inputs[k].unclassed.empty())
          ++f.unclassed[std::string(inputs[k].unclassed) + " (held where a line names them out of range)"];
        check_refused_by_line(inputs[k], at, ordinary_of.at(d), got, head, f);
      }
      // C8 and C9 on the value-only entry (a derivative entry may leave more missing: C4): one more
      // call, at 0.8 times the value.
      if (d < 0 && got.count("1.25 times its value") != 0) {
        const Outcome low = run(row, -1, at, 0.8 * values[k]);
        ++f.calls;
        check_call(row, ordinary, low, Varied{at}, false, false, head + " at 0.8 times its value", f);
        check_formed(row, ordinary, low, got.at("1.25 times its value"), got.at("1e35"), at, name, head, f);
        check_number_at_marker(row, ordinary, low, got.at("1.25 times its value"), got.at("1e35"), at, values[k], name,
                               head, f);
      }
      if (d < 0) base = std::move(got);
    }
  }
  sweep_integers(row, entries, ordinary, f);
  sweep_stage_arrays(row, entries, ordinary, f);
}

void beyond_plain(const Row& row, Findings& f) {
  std::vector<int> entries = {-1};
  if (!row.twin.empty()) entries.insert(entries.end(), {1, 3});
  const std::vector<Input> inputs = inputs_of(row);
  for (int d : entries) {
    const Outcome ordinary = run(row, d);
    ++f.calls;
    for (std::size_t k = 0; k < inputs.size(); ++k) {
      const std::string& name = inputs[k].name;
      if (k % row.stride != row.offset % row.stride &&
          std::find(row.always.begin(), row.always.end(), name) == row.always.end())
        continue;
      if (std::find(row.skip.begin(), row.skip.end(), name) != row.skip.end()) continue;
      std::vector<std::string> repeating;
      for (const auto& [input, word] : row.repeats)
        if (matches(input, name)) repeating.push_back(word);
      for (const double& v : kBeyondPlainValues) {
        const Outcome o = run(row, d, static_cast<int>(k), v);
        ++f.calls;
        const std::string what = entry_name(row, d) + " [" + row.what + "], " + name + " at " + number(v);
        check_call(row, ordinary, o, Varied{static_cast<int>(k), nullptr, &v, &repeating}, false, false, what, f);
        for (const Word& w : o.words)
          if (w.integer && std::bit_cast<std::int64_t>(w.value) > kIntegerMarker)
            f.add("C3 " + what + ": " + w.label() + " = " + std::to_string(std::bit_cast<std::int64_t>(w.value)));
      }
    }
  }
}

void random_designs(const Row& row, Findings& f, int count, std::uint64_t seed) {
  std::mt19937_64 engine(seed);
  // Standard normal numbers by the Box-Muller transform (the same on every standard library).
  const auto normal = [&engine] {
    const double u1 = (static_cast<double>(engine() >> 11) + 0.5) * 0x1.0p-53;
    const double u2 = static_cast<double>(engine() >> 11) * 0x1.0p-53;
    return std::sqrt(-2.0 * std::log(u1)) * std::cos(6.283185307179586 * u2);
  };
  std::vector<Input> inputs;
  std::vector<double> values;
  {
    const std::unique_ptr<Call> c = row.make();
    inputs = c->inputs();
    for (const Input& in : inputs) values.push_back(*in.cell);
  }
  for (int r = 0; r < count; ++r) {
    std::vector<std::pair<int, double>> set;
    for (std::size_t k = 0; k < inputs.size(); ++k) {
      const double z = normal();
      if (inputs[k].positive_scale && values[k] > 0.0 && values[k] < kMarker)
        set.emplace_back(static_cast<int>(k), values[k] * std::exp(0.9 * z));
    }
    const std::string what = "[" + row.what + "], random design " + std::to_string(r);
    const Outcome base = run_with(row, -1, set);
    ++f.calls;
    check_call(row, base, base, {}, false, false, row.name + " " + what, f);
    if (!row.twin.empty()) {
      const Outcome twin = run_with(row, 3, set);
      ++f.calls;
      check_call(row, base, twin, {}, false, false, row.twin + " " + what, f);
      check_twin(base, twin, row.twin + " " + what, f);
    }
  }
}

void twin_at_extreme_traffic(const Row& row, Findings& f) {
  if (row.twin.empty()) return;
  std::vector<TrafficCells> groups;
  {
    const std::unique_ptr<Call> c = row.make();
    groups = c->traffic();
  }
  // A setting of the traffic: what it is, and for each group the factor on its given cells or the
  // value every cell takes.
  struct Setting {
    std::string what;
    std::vector<std::size_t> groups;
    double x;
    bool scale;
  };
  std::vector<Setting> settings;
  const double factors[] = {1e-300, 1e-100, 1e-30, 1e-9, 1e20, 1e25, 1e30};
  std::vector<std::size_t> flows;
  for (std::size_t g = 0; g < groups.size(); ++g)
    if (groups[g].kind == TrafficCells::Flow) flows.push_back(g);
  for (std::size_t g = 0; g < groups.size(); ++g) {
    const std::string& name = groups[g].name;
    switch (groups[g].kind) {
      case TrafficCells::Flow:
        for (double x : factors) settings.push_back({"every stage's " + name + " times " + number(x), {g}, x, true});
        break;
      case TrafficCells::Density:
        for (double x : {1e-9, 3e-16}) settings.push_back({"every stage's " + name + " at " + number(x), {g}, x, false});
        break;
      case TrafficCells::Specification:
        settings.push_back({name + " at 1e-09", {g}, 1e-9, false});
        break;
    }
  }
  if (flows.size() > 1)
    for (double x : factors) settings.push_back({"every flow times " + number(x), flows, x, true});
  for (const Setting& s : settings) {
    const auto set = [&s](Call& call) {
      const std::vector<TrafficCells> t = call.traffic();
      for (std::size_t g : s.groups)
        for (double* c : t[g].cells) {
          if (!s.scale) {
            *c = s.x;
          } else if (*c > 0.0 && *c < kMarker) {
            *c *= s.x;
          }
        }
    };
    const Outcome base = run_setting(row, -1, set);
    ++f.calls;
    const std::string what = "[" + row.what + "], " + s.what;
    check_call(row, base, base, {}, false, false, row.name + " " + what, f);
    for (int d : {1, 3}) {
      const Outcome twin = run_setting(row, d, set);
      ++f.calls;
      check_call(row, base, twin, {}, false, false, entry_name(row, d) + " " + what, f);
      check_twin(base, twin, entry_name(row, d) + " " + what, f);
    }
  }
}

namespace {

// What a scaling of the traffic moves: every stage's liquid flows, its vapour flows, or the design
// factor on both.
enum class Scaled { Liquid, Vapour, Design };
const char* scaled_name(Scaled v) {
  return v == Scaled::Liquid ? "liquid flow" : v == Scaled::Vapour ? "vapour flow" : "design factor";
}

// The phase of a flow group by its name: a liquid's flows (WL, QLIQ, LiqMassFlowRate, ...) and a
// vapour's (WV, QVAP, its load QRV, VapMassFlowRate, ...).
bool liquid_flow(const std::string& name) {
  return name.starts_with("WL") || name.starts_with("QL") || name.starts_with("Liq");
}
bool vapour_flow(const std::string& name) {
  return name.starts_with("WV") || name.starts_with("QV") || name == "QRV" || name.starts_with("Vap");
}
// The factor a section entry puts on both flows of every stage.
bool design_factor(const std::string& name) {
  return name == "OVDES" || name == "OverDesignFactor" || name == "TrayReal4";
}

// The cells a scaling moves (none: the row has no such traffic).
std::vector<double*> scaled_cells(Call& call, Scaled v) {
  std::vector<double*> cells;
  for (const TrafficCells& t : call.traffic())
    if (t.kind == TrafficCells::Flow &&
        (v == Scaled::Liquid ? liquid_flow(t.name) : v == Scaled::Vapour && vapour_flow(t.name)))
      cells.insert(cells.end(), t.cells.begin(), t.cells.end());
  if (v == Scaled::Design)
    for (const Input& in : call.inputs())
      if (design_factor(in.name)) cells.push_back(in.cell);
  return cells;
}
bool scales(const Row& row, Scaled v) {
  const std::unique_ptr<Call> c = row.make();
  return !scaled_cells(*c, v).empty();
}

// A fresh call of the row with its traffic scaled by x: the flows of a phase, or the design factor
// (one without a value is 1); the flow parameter (L/V) sqrt(rhoV/rhoL) a host hands in moves with
// the flows.
Outcome run_scaled(const Row& row, Scaled v, double x, int directions) {
  return run_setting(row, directions, [&](Call& call) {
    for (double* c : scaled_cells(call, v)) {
      if (v == Scaled::Design && !given(*c)) *c = x;
      else if (*c > 0.0 && *c < kMarker) *c *= x;
    }
    for (const StageArray& a : call.stage_arrays())
      if (a.name == "FLOWPAR" && v != Scaled::Design)
        for (double* c : a.cells)
          if (*c > 0.0 && *c < kMarker) *c = v == Scaled::Liquid ? *c * x : *c / x;
  });
}

// The words the net holds: a rating's drops, liquid heads and backups (held within 2 % of their
// values at 1e-12, or missing with a line), a sizing's diameters (within 2 % at vanishing liquid, no
// larger at vanishing vapour or design factor, or where the row says why they fall with the liquid),
// and the packed section's largest capacity factor (no larger than the ordinary call's at vanishing
// vapour: a packing's capacity falls as its flow parameter rises, so that a section sized for less
// vapour beside the same liquid carries it no faster).
enum class Held { None, Rated, Diameter, Capacity };
Held held(const std::string& entry, const Word& w) {
  if (w.block == nullptr || w.integer) return Held::None;
  const std::string b = w.block;
  const auto any = [&b](std::initializer_list<const char*> patterns) {
    for (const char* p : patterns)
      if (matches(p, b)) return true;
    return false;
  };
  if (entry == "QVKOLM_TRAYRT")
    return any({"DPA", "DPB", "DPC", "DPD", "DPAVG", "DPSEC", "HLIQ", "DCBACK*", "BTSBKMX"}) ? Held::Rated : Held::None;
  if (entry == "TOD_TRAYRT")
    return any({"StageDP*", "SectionDPRes", "StageLiqHeadRes", "DCbackup*", "MaxDCBackupRes"}) ? Held::Rated
                                                                                                 : Held::None;
  if (entry == "QVKOLM_TRAYSZ") return any({"DIAM", "DSTAGE"}) ? Held::Diameter : Held::None;
  if (entry == "TOD_TRAYSZ") return any({"DiameterRes", "StageDiameterRes"}) ? Held::Diameter : Held::None;
  if (entry == "QVKOLM_PACKSR") return b == "CSMAX" ? Held::Capacity : Held::None;
  return Held::None;
}

}  // namespace

void vanishing_flows(const Row& row, Findings& f) {
  // (a result left missing that the ordinary call gives is named by a line: C6 against the ordinary
  // call, at 1e-12 too)
  const Outcome ordinary = run(row, -1);
  ++f.calls;
  for (Scaled v : {Scaled::Liquid, Scaled::Vapour, Scaled::Design}) {
    if (!scales(row, v)) continue;
    const Outcome reference = run_scaled(row, v, 1e-12, -1);
    ++f.calls;
    check_call(row, ordinary, reference, {}, false, false,
               row.name + " [" + row.what + "], " + scaled_name(v) + " times 1e-12", f);
    for (double x : {1e-12, 1e-14, 1e-20, 1e-30, 1e-100, 1e-300}) {
      const std::string what = "[" + row.what + "], " + scaled_name(v) + " times " + number(x);
      const Outcome o = x == 1e-12 ? reference : run_scaled(row, v, x, -1);
      if (x != 1e-12) {
        ++f.calls;
        check_call(row, ordinary, o, {}, false, false, row.name + " " + what, f);
      }
      for (std::size_t i = 0; i < o.words.size() && i < reference.words.size(); ++i) {
        const Word& w = o.words[i];
        const Held h = held(row.name, w);
        const double r = (h == Held::Capacity ? ordinary : reference).words[i].value;
        // (a rated word that 1e-12 gives a number is held to it: the marker there is a breach; a
        // sizing's diameter may be the marker, with its line)
        if (h == Held::None || !given(r) || (h != Held::Rated && w.value == kMarker)) continue;
        if (h == Held::Capacity) {
          if (v == Scaled::Vapour && w.value > r * 1.000001)
            f.add("VF " + row.name + " " + what + ": " + w.label() + " " + number(w.value) +
                  " where the ordinary call gives " + number(r));
          continue;
        }
        // (a quantity that itself vanishes with the flow: within a millionth of a unit)
        const bool near = std::fabs(w.value - r) <= 0.02 * std::fabs(r) + 1e-6;
        const bool larger = w.value > r * 1.000001 + 1e-9;
        const bool within = h == Held::Rated || (v == Scaled::Liquid && row.falls_with_liquid.empty());
        if (within ? !near : larger)
          f.add("VF " + row.name + " " + what + ": " + w.label() + " " + number(w.value) + " where 1e-12 gives " +
                number(r));
      }
      if (!row.twin.empty() && x != 1e-12) {
        const Outcome twin = run_scaled(row, v, x, 1);
        ++f.calls;
        check_twin(o, twin, entry_name(row, 1) + " " + what, f);
      }
    }
  }
}

namespace {

// The flood words of a section entry: a stage's fraction (or percent) of flood, pass by pass, and
// the section's largest fraction of flood.
enum class FloodWord { None, Stage, Section };
FloodWord flood_word(const std::string& entry, const Word& w) {
  if (w.block == nullptr || w.integer) return FloodWord::None;
  const std::string b = w.block;
  if (entry == "QVKOLM_TRAYRT") {
    if (b == "FLOODMX") return FloodWord::Section;
    return b == "FLOODA" || b == "FLOODB" || b == "FLOODC" || b == "FLOODD" ? FloodWord::Stage : FloodWord::None;
  }
  if (entry == "TOD_TRAYRT") {
    if (b == "MaxFloodingFactorRes") return FloodWord::Section;
    return matches("FloodingFactor*", b) ? FloodWord::Stage : FloodWord::None;
  }
  if (entry == "TOD_TRAYSZ") return b == "FloodPercentRes" ? FloodWord::Stage : FloodWord::None;
  return FloodWord::None;
}

// Which of the words of the row's ordinary value-only call it writes: those that come out the same
// with its result cells filled with 0 and with 7 before the call (every word where the row has no
// such fill). (The panels of the passes a tray does not have are not written.)
std::vector<bool> written_words(const Row& row, Findings& f) {
  bool filled = false;
  const auto fill = [&filled](double x) {
    return [&filled, x](Call& call) { filled = call.fill_results(x, static_cast<std::int64_t>(x), -1); };
  };
  const Outcome zero = run_setting(row, -1, fill(0.0));
  const Outcome seven = run_setting(row, -1, fill(7.0));
  f.calls += 2;
  std::vector<bool> written(zero.words.size(), true);
  if (!filled || seven.words.size() != zero.words.size()) return written;
  for (std::size_t i = 0; i < zero.words.size(); ++i)
    written[i] = bits(zero.words[i].value) == bits(seven.words[i].value);
  return written;
}

// The tray spacing among a call's inputs (TSPACE, TraySpacing), null where it has none.
double* spacing_cell(Call& call) {
  for (const Input& in : call.inputs())
    if (in.name == "TSPACE" || in.name == "TraySpacing") return in.cell;
  return nullptr;
}

}  // namespace

void vanishing_spacing(const Row& row, Findings& f) {
  {
    const std::unique_ptr<Call> c = row.make();
    if (spacing_cell(*c) == nullptr) return;
  }
  const Outcome ordinary = run(row, -1);
  ++f.calls;
  const std::vector<bool> written = written_words(row, f);
  struct Setting {
    const char* what;
    double x;
    bool scale;  // the spacing times x, else x itself
  };
  static const Setting kSettings[] = {{"times 1e-100", 1e-100, true},
                                      {"times 1e-200", 1e-200, true},
                                      {"times 1e-300", 1e-300, true},
                                      {"at 1e-300 m", 1e-300, false}};
  for (const Setting& s : kSettings) {
    const auto set = [&s](Call& call) {
      double* c = spacing_cell(call);
      *c = s.scale ? *c * s.x : s.x;
    };
    const std::string what = "[" + row.what + "], tray spacing " + s.what;
    const Outcome o = run_setting(row, -1, set);
    ++f.calls;
    check_call(row, ordinary, o, {}, false, false, row.name + " " + what, f);
    if (o.words.size() != ordinary.words.size()) continue;  // (C4 tells)
    // A flood the ordinary call gives is a number above 0 or the marker (with a line of its stage:
    // C6), never 0 or -0; the section's largest is no smaller than any stage's, but by the 0.001
    // percentage points (a fraction of 1e-5) by which a later pass must exceed it to replace it.
    double largest = -1.0;
    const Word* section = nullptr;
    for (std::size_t i = 0; i < o.words.size(); ++i) {
      const Word& w = o.words[i];
      const FloodWord kind = flood_word(row.name, w);
      if (kind == FloodWord::None || i >= written.size() || !written[i] || !given(ordinary.words[i].value) ||
          !(ordinary.words[i].value > 0.0))
        continue;
      if (!((given(w.value) && w.value > 0.0) || w.value == kMarker))
        f.add("VS " + row.name + " " + what + ": " + w.label() + " " + number(w.value) + " where the ordinary call gives " +
              number(ordinary.words[i].value));
      if (kind == FloodWord::Section) section = &w;
      else if (given(w.value)) largest = std::max(largest, w.value);
    }
    if (section != nullptr && section->value < largest - 1.0000000474974513e-5)
      f.add("VS " + row.name + " " + what + ": " + section->label() + " " + number(section->value) +
            " below a stage's flood of " + number(largest));
    if (row.twin.empty()) continue;
    // The derivative entry's floods are the value-only entry's, bit for bit.
    const Outcome twin = run_setting(row, 1, set);
    ++f.calls;
    check_call(row, ordinary, twin, {}, false, false, entry_name(row, 1) + " " + what, f);
    check_twin(o, twin, entry_name(row, 1) + " " + what, f);
    for (std::size_t i = 0; i < o.words.size() && i < twin.words.size(); ++i)
      if (flood_word(row.name, o.words[i]) != FloodWord::None && bits(o.words[i].value) != bits(twin.words[i].value))
        f.add("VS " + entry_name(row, 1) + " " + what + ": " + twin.words[i].label() + " " +
              number(twin.words[i].value) + " where the value-only entry gives " + number(o.words[i].value));
  }
}

void untouched_cells(const Row& row, Findings& f, const std::vector<int>& directions) {
  struct Fill {
    const char* what;
    double x;
    std::int64_t n;  // an integer result's
  };
  // (the fills 0 and 7 first: the cells that differ between them are those the call does not write)
  static const Fill kFills[] = {{"0", 0.0, 0},
                                {"7", 7.0, 7},
                                {"NaN", std::numeric_limits<double>::quiet_NaN(), -1},
                                {"-inf", -kInf, std::numeric_limits<std::int64_t>::min()},
                                {"1e36", 1e36, kIntegerMarker},
                                {"-1e35", -kMarker, -kIntegerMarker}};
  std::vector<int> entries = {-1};
  if (!row.twin.empty()) entries.insert(entries.end(), directions.begin(), directions.end());
  for (int d : entries) {
    std::vector<Outcome> got;
    for (const Fill& fill : kFills) {
      bool filled = false;
      got.push_back(run_setting(
          row, d, [&](Call& call) { filled = call.fill_results(fill.x, fill.n, d); }, true));
      if (!filled) return;
      ++f.calls;
    }
    const Outcome &zero = got[0], &seven = got[1];
    for (std::size_t k = 0; k < got.size(); ++k) {
      const Fill& fill = kFills[k];
      const std::string what = "C11 " + entry_name(row, d) + " [" + row.what + "], its results filled with " + fill.what;
      const Outcome& o = got[k];
      if (o.words.size() != zero.words.size() || seven.words.size() != zero.words.size()) {
        f.add(what + ": other words");
        continue;
      }
      // A word the call does not write is the host's; any other the one it writes. A cell the row
      // gives the host is the host's whatever the call writes there.
      const auto held = [&](double given, double at_zero, double at_seven, double x, const std::string& label,
                            bool hosts = false) {
        const bool not_written = hosts || bits(at_zero) != bits(at_seven);
        const double host = not_written ? x : at_zero;
        if (bits(given) == bits(host)) return true;
        f.add(what + ": " + label + " " + number(given) + ", " +
              (not_written ? "a cell not written, given as " : "written as ") + number(host));
        return false;
      };
      for (std::size_t i = 0; i < o.words.size(); ++i) {
        const Word& w = o.words[i];
        const double x = w.integer ? std::bit_cast<double>(fill.n) : fill.x;
        if (!held(w.value, zero.words[i].value, seven.words[i].value, x, w.label(), w.hosts)) continue;
        if (w.derivs.size() != zero.words[i].derivs.size() || w.derivs.size() != seven.words[i].derivs.size()) {
          f.add(what + ": " + w.label() + ": derivatives of another count");
          continue;
        }
        for (std::size_t j = 0; j < w.derivs.size(); ++j)
          if (!held(w.derivs[j], zero.words[i].derivs[j], seven.words[i].derivs[j], fill.x,
                    w.label() + " derivative " + std::to_string(j)))
            break;
      }
      if (o.lines != zero.lines) {
        Outcome z;
        z.lines = zero.lines;
        f.add(what + ": " + difference(z, Outcome{{}, o.lines}));
      }
    }
  }
}

void heavy_flows(const Row& row, Findings& f) {
  const Outcome ordinary = run(row, -1);
  ++f.calls;
  for (Scaled v : {Scaled::Liquid, Scaled::Vapour}) {
    if (!scales(row, v)) continue;
    // (and 1e10, where the vapour term of the bubble caps' gradient equation leaves it no root on its
    // interval)
    for (double x : {1e2, 1e3, 1e4, 1e10}) {
      const std::string what = "[" + row.what + "], " + scaled_name(v) + " times " + number(x);
      const Outcome o = run_scaled(row, v, x, -1);
      ++f.calls;
      check_call(row, ordinary, o, {}, false, false, row.name + " " + what, f);
      // The same call with the point a search without a root hands back moved: a word formed from
      // it moves with it.
      numeric::rootless_probe = 0x1p-20;
      const Outcome probed = run_scaled(row, v, x, -1);
      numeric::rootless_probe = 0.0;
      ++f.calls;
      for (std::size_t i = 0; i < o.words.size() && i < probed.words.size(); ++i) {
        const Word& w = o.words[i];
        if (w.integer || bits(w.value) == bits(probed.words[i].value)) continue;
        f.add("RF " + row.name + " " + what + ": " + w.label() + " " + number(w.value) +
              " formed from a search that found no root (" + number(probed.words[i].value) +
              " with the point it ended on moved)");
      }
      if (!row.twin.empty()) {
        const Outcome twin = run_scaled(row, v, x, 1);
        ++f.calls;
        check_call(row, ordinary, twin, {}, false, false, entry_name(row, 1) + " " + what, f);
        check_twin(o, twin, entry_name(row, 1) + " " + what, f);
      }
    }
  }
}

namespace {

// The integer inputs that place a call in the host's arrays, or are the host's work array, by their
// names without an element: the caller's obligation, not codes (the downcomer arrays' stage count
// and block indices place its blocks in the host's exchange arrays).
bool places_the_call(const std::string& name) {
  static const std::string_view kPlaces[] = {
      "NSTG",        "NSTGSEC",  "ISTART", "IEND",  "NumberOfStagesInColumn", "StartingStage", "EndingStage",
      "ResultIndex", "PKOUTIDX", "NIUSR",  "NRUSR", "IUSR",    "nstages",  "k1",  "k2",  "k3",  "k4",  "iexch"};
  const std::string bare = name.substr(0, name.find('['));
  return std::find(std::begin(kPlaces), std::end(kPlaces), bare) != std::end(kPlaces);
}

// The rows of the codes a row's rule does not say, by the names a line gives the input (and, where
// two entries share a name, the entries whose code it is): one past the last row, the first and
// last value outside the rows between two runs of them (none: 0), and the first row. The tray types
// 1 to 5 and 10, the catalogue's valve types 1 to 14 and valve materials 1 to 9, the tray flooding
// methods 1 to 11, 1 to 4 passes, the downcomer velocity correlations 1 to 3, the layout modes 0 and
// 1, the deck sub-codes 0 to 2, a deck's rating switch 0 and 1, the cap size and skirt height codes
// 1 to 3.
struct NamedRows {
  std::string_view name;
  std::int64_t past;
  std::string_view entries = {};  // empty: any entry
  std::int64_t gap_first = 0, gap_last = 0;
  std::int64_t first = 1;
};
const NamedRows* named_rows(const std::string& entry, const std::vector<std::string>& names) {
  using Past = NamedRows;
  static const Past kPast[] = {
      {"TrayType", 11, {}, 6, 9}, {"ITRAY", 11, {}, 6, 9}, {"ValveType", 15},
      {"ValveCode", 15},     {"IVTYPE", 15},         {"ValveMaterial", 10},
      {"IVMAT", 10},         {"FloodMethod", 12},    {"IFLMETH", 12, "QVKOLM_TRAYRT QVKOLM_TRAYSZ"},
      {"NumberOfPasses", 5}, {"NPASS", 5},           {"Passes", 5},
      {"DcVelocityCorrelation", 4}, {"LayoutMode", 2, {}, 0, 0, 0}, {"DeckSubCode", 3, {}, 0, 0, 0},
      {"DeckRated", 2, {}, 0, 0, 0},
      {"CapSize", 4},        {"SkirtHeight", 4}};
  for (const std::string& n : names)
    for (const Past& p : kPast)
      if (n == p.name && (p.entries.empty() || p.entries.find(entry) != std::string_view::npos)) return &p;
  return nullptr;
}

// The names the lines of a call give an integer input: line_names, and for a pass count the
// section entries' word for it (" TRAY RATING: NO STAGE RATED, PASSES   0 ...").
std::vector<std::string> code_line_names(const Input& in) {
  std::vector<std::string> names = line_names(in);
  // (a record word of the layout services, as their lines name it: SideWidthsGiven)
  if (in.row != nullptr && std::find(names.begin(), names.end(), in.row->arg) == names.end())
    names.emplace_back(in.row->arg);
  for (const std::string_view pass : {"NPASS", "NumberOfPasses", "Passes"})
    if (std::find(names.begin(), names.end(), pass) != names.end()) {
      names.emplace_back("PASSES");
      break;
    }
  return names;
}

// Codes whose values outside their rows have a meaning of their own that leaves results without a
// value: the meaning stands, and no line is written (entry; the input's name a line gives it; the
// words, patterns as for MissingAtMarker).
struct CodeMeaning {
  std::string_view entry, input;
  std::vector<std::string> words;
  std::string_view meaning;
};
inline constexpr std::string_view kNoCatalogueRow =
    "a packing code without a row of the catalogue retrieves none of the packing's data: what its correlations "
    "need of it is missing, each with its line (PFAC MISSING, PACKING WITHOUT RASCHIG CONSTANTS, ...)";
inline constexpr std::string_view kChartCount =
    "a count of pressure-drop levels beyond 0 to 100 or of liquid loads beyond 0 to 10000 (below 0 among them) is "
    "the chart's failure, which its status record holds (-2, -3): no chart, every result missing";
inline constexpr std::string_view kNoChartModel =
    "a packing without a model (a pack type, size, material or vendor without its rows) is the chart's failure, "
    "which its status record holds (-7): no chart, the operating point not rated";
const std::vector<CodeMeaning>& code_meanings() {
  static const std::vector<CodeMeaning> kMeanings = {
      {"KOLM_UpdateTrayForTODMasterObj", "DiagramSwitch", {"drawn", "count"},
       "any value but 1 asks for the operating point, the result record and the design checks only: no diagram"},
      {"QVKOLM_TOD_DEFAULT", "TrayType", {"out_int[15]"},
       "a type without rules of its own is carried and laid out as a sieve tray; the number of holes is derived "
       "for a sieve tray alone"},
      {"QVKOLM_PACKSR", "KIND", {"*"},
       "1 sizes every segment, 2 and -2 rate at DIAM, any other value sizes at one segment (at DIAM where it is "
       "given): a section rated without a diameter rates at none, which its line names"},
      {"QVKOLM_PACKSR", "IDPMETH", {"*"},
       "a requested pressure-drop method of 16 or more is taken, with its flooding method, and a code without a row "
       "of the method table rates by the Tsai correlation and sizes by the Eckert flooding line: what they need of "
       "the packing's data and it lacks has its line (PFAC MISSING)"},
      {"QVKOLM_PACKSR", "IFLMETH", {"*"},
       "a requested flooding method of 14 or more is taken, and a code without a row of the method table sizes by "
       "the Eckert flooding line: what it needs of the packing's data and it lacks has its line (PFAC MISSING)"},
      {"QVKOLM_PACKSR", "IPMOPT", {"*"},
       "1 rates a structured packing by the built-in family model, any other value by the outside component, whose "
       "absence its line names"},
      {"QVKOLM_PACKSR", "IUWRT", {"RUSR"}, "above 0 the optional results are written into the host's RUSR"},
      {"QVKOLM_PACKSR", "IPTYPE", {"*"}, kNoCatalogueRow},
      {"QVKOLM_PACKSR", "IPSIZE", {"*"}, kNoCatalogueRow},
      {"QVKOLM_PACKSR", "IPMAT", {"*"}, kNoCatalogueRow},
      {"QVKOLM_PACKSR", "IPVEND", {"*"}, kNoCatalogueRow},
      {"KOLM_UpdateTrayForPRMasterObj", "M", {"*"}, kChartCount},
      {"KOLM_UpdateTrayForPRMasterObj", "N", {"*"}, kChartCount},
      {"KOLM_UpdateTrayForPRMasterObj", "PACK_TYPE", {"*"}, kNoChartModel},
      {"KOLM_UpdateTrayForPRMasterObj", "SIZE_CODE", {"*"}, kNoChartModel},
      {"KOLM_UpdateTrayForPRMasterObj", "MATERIAL", {"*"}, kNoChartModel},
      {"KOLM_UpdateTrayForPRMasterObj", "VENDOR", {"*"}, kNoChartModel},
      {"KOLM_NUMBEROFCAPS", "npass", {"nrows*"},
       "a pass count below 1 lays out no pass: the row counts are cells of passes the tray does not have, the "
       "host's, handed back as it gave them (no count of a pass is left without a value)"},
      {"QVKOLM_TOD_SWBACK_PICKET", "SweptBack", {"out_real[0]", "out_real[1]", "out_real[2]", "out_real[3]", "out_real[4]"},
       "any value but 1 is a straight side weir: its sweep depth, end widths, leg and middle length are handed back "
       "as supplied"},
  };
  return kMeanings;
}
bool meaning_stands(const Row& row, const std::vector<std::string>& names, const Word& w) {
  for (const CodeMeaning& m : code_meanings()) {
    // (a record word's row names it in capitals)
    const std::string input(m.input);
    if (m.entry != row.name || (std::find(names.begin(), names.end(), input) == names.end() &&
                                std::find(names.begin(), names.end(), capitals(input)) == names.end()))
      continue;
    for (const std::string& p : m.words)
      if (names_word(p, w)) return true;
  }
  return false;
}

// Whether a line names the input by one of its names, a whole word (or a name in mixed case
// continued, WeirHeightPass1).
bool line_names_input(const std::string& line, const std::vector<std::string>& names) {
  for (const std::string& nm : names) {
    for (std::size_t from = 0;;) {
      const std::size_t p = named_before(line.substr(from), nm, "");
      if (p == std::string::npos) break;
      const std::size_t end = from + p;
      if (end == line.size() || (std::isalnum(static_cast<unsigned char>(line[end])) == 0 && line[end] != '_'))
        return true;
      from = end;
    }
  }
  return false;
}

// Whether a word holds no value: a real exactly the marker, an integer or a count 99999999.
bool without_value(const Word& w) {
  if (w.integer) return std::bit_cast<std::int64_t>(w.value) == kIntegerMarker;
  return w.value == kMarker || (w.count && w.value == static_cast<double>(kIntegerMarker));
}

// Whether a code lays the tray out (its type, passes, layout mode, downcomers): at another of its
// rows a tray of another build, whose results are not the ordinary call's.
bool lays_out(const std::vector<std::string>& names) {
  static const std::string_view kLayout[] = {"TrayType",       "ITRAY",  "itray",  "NumberOfPasses", "NPASS",
                                             "Passes",         "npass",  "passes", "LayoutMode",     "DowncomerCount",
                                             "PASSES"};
  return std::any_of(names.begin(), names.end(), [](const std::string& n) {
    return std::find(std::begin(kLayout), std::end(kLayout), n) != std::end(kLayout);
  });
}

// The value of an integer input's cell.
std::int64_t integer_value(const Input& in) { return in.integer != nullptr ? *in.integer : *in.integer32; }

// One past the last row of integer code `in` of the row, where its row's rule says what selects
// something or the test knows the code's rows (none: neither).
std::optional<std::int64_t> past_rows(const Row& row, const Input& in) {
  if (in.row != nullptr && in.row->selects != nullptr)
    for (std::int64_t n = 1; n <= 10000; ++n)
      if (in.row->selects(static_cast<double>(n - 1)) && !in.row->selects(static_cast<double>(n))) return n;
  if (const NamedRows* named = named_rows(row.name, code_line_names(in))) return named->past;
  return std::nullopt;
}

// Whether integer input `in` is a code the codes nets set (not one that places the call in the
// host's arrays: the caller's obligation).
bool walked_code(const Input& in) {
  return !places_the_call(in.name) && in.row != nullptr && in.row->input_class == channel::InputClass::code;
}

}  // namespace

std::vector<std::int64_t> codes_past_rows(const Row& row, const Input& in) {
  std::vector<std::int64_t> values = {0, -1, -2};
  if (const std::optional<std::int64_t> past = past_rows(row, in)) values.push_back(*past);
  if (const NamedRows* named = named_rows(row.name, code_line_names(in))) {
    // (the values beside the rows between two runs of them, the tray types 6 and 9; a row of 0 is
    // no value outside them)
    if (named->gap_first > 0) values.insert(values.end(), {named->gap_first, named->gap_last});
    if (named->first == 0) std::erase(values, 0);
  }
  for (const std::int64_t n : {std::int64_t{99}, std::int64_t{12345}})
    if (std::find(values.begin(), values.end(), n) == values.end()) values.push_back(n);
  return values;
}

void codes_outside_rows(const Row& row, Findings& f) {
  std::vector<int> entries = {-1};
  if (!row.twin.empty()) entries.push_back(1);
  const std::vector<Input> inputs = integer_inputs_of(row);
  for (int d : entries) {
    const Outcome ordinary = run(row, d);
    ++f.calls;
    // The ordinary call's words by label: a call that hands out fewer blocks (a chart not ready) is
    // held on the words it hands out.
    std::map<std::string, const Word*> was_of;
    for (const Word& w : ordinary.words) was_of.emplace(w.label(), &w);
    for (std::size_t k = 0; k < inputs.size(); ++k) {
      const Input& in = inputs[k];
      // (codes only: a count, a value quoted or handed on, is no code)
      if (!walked_code(in)) continue;
      const std::vector<std::string> names = code_line_names(in);
      for (const std::int64_t n : codes_past_rows(row, in)) {
        const Outcome o = run_integer(row, d, static_cast<int>(k), n);
        ++f.calls;
        std::vector<std::string> fresh;
        bool fresh_made = false, named = false;
        for (const Word& w : o.words) {
          const auto at = was_of.find(w.label());
          if (at == was_of.end()) continue;
          const Word& was = *at->second;
          // (a word handing back an input, the code's own among them, is the input as taken)
          if (w.code || w.echo || w.shape || w.input >= 0 || w.label() == in.name || !without_value(w) ||
              !ordinary_number(was) || meaning_stands(row, names, w))
            continue;
          if (!fresh_made) {
            fresh = new_lines(ordinary, o);
            fresh_made = true;
            named = std::any_of(fresh.begin(), fresh.end(),
                                [&names](const std::string& l) { return line_names_input(l, names); });
          }
          if (named) break;
          std::string s = "CC " + entry_name(row, d) + " [" + row.what + "], " + in.name + " at " + std::to_string(n) +
                          ": " + w.label() + " missing (ordinary " + shown(was) + ") without a line naming " +
                          names.front();
          for (std::size_t j = 0; j < fresh.size() && j < 2; ++j) {
            std::string l = fresh[j];
            l.erase(l.find_last_not_of(' ') + 1);
            s += (j == 0 ? " (new lines: \"" : ", \"") + l + "\"";
          }
          f.add(fresh.empty() ? s : s + (fresh.size() > 2 ? ", ...)" : ")"));
          break;  // (one finding a call)
        }
      }
    }
  }
}

void codes_at_rows(const Row& row, Findings& f) {
  std::vector<int> entries = {-1};
  if (!row.twin.empty()) entries.push_back(1);
  // (the inputs' ordinary values read while their call lives)
  const std::unique_ptr<Call> fixture = row.make();
  const std::vector<Input> inputs = fixture->integer_inputs();
  // The ordinary call's results: the words it writes (a cell of the host's it leaves alone, as a
  // work array the call writes only at some code, is no result of it).
  Outcome ordinary = run(row, -1);
  ++f.calls;
  const std::vector<bool> written = written_words(row, f);
  for (std::size_t i = 0; i < ordinary.words.size() && i < written.size(); ++i)
    if (!written[i]) ordinary.words[i].value = kMarker;
  for (std::size_t k = 0; k < inputs.size(); ++k) {
    const Input& in = inputs[k];
    if (k % row.stride != row.offset % row.stride || !walked_code(in) || lays_out(code_line_names(in))) continue;
    // Its rows and the values beside them: from 0 to one past its last row where the rows are
    // known, else the two values beside the ordinary one (a row).
    const std::int64_t given = integer_value(in);
    // (what a value of the code means stands: a switch that asks for no diagram, a straight weir)
    const std::vector<std::string> names = code_line_names(in);
    const std::function<bool(const Word&)> excused = [&](const Word& w) { return meaning_stands(row, names, w); };
    std::vector<std::int64_t> values = {given - 1, given + 1};
    if (const std::optional<std::int64_t> past = past_rows(row, in)) {
      values.clear();
      for (std::int64_t n = 0; n <= *past; ++n) values.push_back(n);
    }
    for (const std::int64_t n : values) {
      if (n == given) continue;
      std::optional<Outcome> base;
      for (int d : entries) {
        Outcome o = run_integer(row, d, static_cast<int>(k), n);
        ++f.calls;
        const std::string what = entry_name(row, d) + " [" + row.what + "], " + in.name + " at " + std::to_string(n);
        check_call(row, ordinary, o, Varied{.inputs_own = true, .own_also = &excused}, false, false, what, f, true);
        if (base) check_twin(*base, o, what, f);
        else base = std::move(o);
      }
    }
  }
}

void twin_at_seeds(const Row& row, Findings& f) {
  if (row.twin.empty()) return;
  static const Probe kSeeds[] = {
      {"NaN", std::numeric_limits<double>::quiet_NaN(), false}, {"+inf", kInf, false}, {"-inf", -kInf, false}};
  const Outcome ordinary = run(row, -1);
  ++f.calls;
  const std::vector<Input> inputs = inputs_of(row);
  for (std::size_t k = 0; k < inputs.size(); ++k) {
    if (!swept(row, k, inputs[k].name)) continue;
    for (const Probe& p : kSeeds) {
      const std::unique_ptr<Call> call = row.make();
      if (!call->seed_with(static_cast<int>(k), p.value)) break;  // (no derivative column)
      Outcome o;
      {
        const HistoryCapture history;
        call->run(1);
        for (const HistoryCapture::Line& l : history.lines()) o.lines.push_back(l.text);
      }
      o.words = call->words();
      ++f.calls;
      const std::string what = entry_name(row, 1) + " [" + row.what + "], the seed of " + inputs[k].name + " at " + p.what;
      check_call(row, ordinary, o, Varied{.at = static_cast<int>(k), .seed_not_finite = true}, false, false, what, f,
                 true);
      check_twin(ordinary, o, what, f);
    }
  }
}

std::span<const channel::InputRow> class_rows(std::string_view entry) {
  for (const channel::EntryClasses& e : channel::kEntryClasses)
    if (e.entry == entry) return e.twin_of.empty() ? e.rows : class_rows(e.twin_of);
  throw std::logic_error("an entry without rows of the class table: " + std::string(entry));
}

namespace {
// A host's history output that records the modes each line runs in, then clears the floating-point
// flags and rounds toward zero from then on, as an output that resets the unit for itself does:
// the library must put back the modes in force before it.
void clearing_output(std::int32_t, const char*, void* seen) {
  static_cast<std::vector<platform::FloatModes>*>(seen)->push_back(platform::float_modes());
  std::feclearexcept(FE_ALL_EXCEPT);
  std::fesetround(FE_TOWARDZERO);
}

std::string modes_text(const platform::FloatModes& m) {
  char s[64];
#if KOLM_X86_FLOAT_MODES
  std::snprintf(s, sizeof s, "x87 control word %04x, MXCSR %04x", unsigned{m.x87}, unsigned{m.sse});
#else
  std::snprintf(s, sizeof s, "rounding %d", m.rounding);
#endif
  return s;
}

// Runs one call under the host's modes (refused: the call is one the entry refuses) and holds
// what it leaves to C7; made(call) runs it and says whether the row makes such a call.
template <class Make>
bool in_host_modes(const std::string& what, bool refused, Make&& made, Findings& f) {
  std::vector<platform::FloatModes> seen;
  seen.reserve(16);
  bool ran = false;
  KOLM_SetHistoryOutput(clearing_output, &seen);
  const HostModesOutcome m = in_hostile_host_modes([&] { ran = made(); });
  KOLM_SetHistoryOutput(nullptr, nullptr);
  if (!ran) return false;
  ++f.calls;
  if (!m.modes_back) f.add("C7 " + what + ": the host's modes not handed back");
  if (m.pending) f.add("C7 " + what + ": an exception left pending");
  if (!m.flags_back) f.add("C7 " + what + ": the host's exception flags not handed back as it had them");
  if (refused && seen.empty()) f.add("C7 " + what + ": refused without a line");
  for (const platform::FloatModes& s : seen)
    if (!(s == platform::kDefaultModes)) {
      f.add("C7 " + what + ": the history output ran in " + modes_text(s) + ", not in the library's defaults " +
            modes_text(platform::kDefaultModes));
      break;
    }
  return true;
}
}  // namespace

void host_modes(const Row& row, Findings& f) {
  std::vector<int> entries = {-1};
  if (!row.twin.empty()) entries.insert(entries.end(), {1, 3, 101});
  for (int d : entries) {
    const Outcome plain = run(row, d);
    const std::unique_ptr<Call> call = row.make();
    const std::string what = entry_name(row, d) + " [" + row.what + "] under a host's modes";
    in_host_modes(what, d > 100, [&] { return call->run(d), true; }, f);
    Outcome o;
    o.words = call->words();
    o.lines = plain.lines;  // (not captured: the host's output only records the modes, clears the flags and rounds)
    if (const std::string diff = difference(plain, o); !diff.empty()) f.add("C7 " + what + ": " + diff);
  }
  // A call refused for a null pointer it needs, value-only and derivative entry.
  for (int d : {-1, 1}) {
    if (d > 0 && row.twin.empty()) continue;
    const std::unique_ptr<Call> call = row.make();
    in_host_modes(entry_name(row, d) + " [" + row.what + "] given a null pointer under a host's modes", true,
                  [&] { return call->run_refused(d); }, f);
  }
}

namespace {
// A host state as a message gives it.
std::string state_text(const HostState& s) {
  char t[80];
#if KOLM_X86_FLOAT_MODES
  std::snprintf(t, sizeof t, "MXCSR %04x, x87 control word %04x, x87 status flags %02x", unsigned{s.csr},
                unsigned{s.x87_control}, unsigned{s.x87_status});
#else
  std::snprintf(t, sizeof t, "rounding %d, flags %d", s.rounding, s.flags);
#endif
  return t;
}

// A fresh call of the row with input word `at` at `value`, run in the host state `host`: what it
// wrote and the lines it wrote, and (after) the state it handed the host back.
Outcome run_in_host_state(const Row& row, int directions, int at, double value, const HostState& host,
                          HostState& after) {
  const std::unique_ptr<Call> call = row.make();
  *call->input_cell(at) = value;
  Outcome o;
  {
    const HistoryCapture history;
    after = in_host_state(host, [&] { call->run(directions); });
    for (const HistoryCapture::Line& l : history.lines()) o.lines.push_back(l.text);
  }
  o.words = call->words();
  return o;
}
}  // namespace

void host_modes_at_intake(const Row& row, Findings& f) {
  std::vector<int> entries = {-1};
  if (!row.twin.empty()) entries.push_back(1);
  const std::vector<Input> inputs = inputs_of(row);
  const Probe values[] = {{"4.94e-324", std::numeric_limits<double>::denorm_min(), true},
                          {"1e-310", 1e-310, true},
                          {"NaN", std::numeric_limits<double>::quiet_NaN(), false}};
  for (std::size_t k = 0; k < inputs.size(); ++k) {
    if (!swept(row, k, inputs[k].name)) continue;
    for (const Probe& p : values) {
      for (int d : entries) {
        const std::string what = entry_name(row, d) + " [" + row.what + "], " + inputs[k].name + " at " + p.what;
        HostState after;
        const Outcome plain = run_in_host_state(row, d, static_cast<int>(k), p.value, kDefaultHost, after);
        ++f.calls;
        if (!(after == kDefaultHost))
          f.add("C7 " + what + " in the default modes, every flag cleared: the host finds " + state_text(after));
#if KOLM_X86_FLOAT_MODES
        const Outcome flushed = run_in_host_state(row, d, static_cast<int>(k), p.value, kFlushingHost, after);
        ++f.calls;
        const std::string flushing = "C7 " + what + " under flush to zero and denormals read as zero: ";
        if (!(after == kFlushingHost)) f.add(flushing + "the host finds " + state_text(after));
        if (const std::string diff = difference(plain, flushed); !diff.empty()) f.add(flushing + diff);
#endif
      }
    }
  }
}

}  // namespace kolm::testing::contract
