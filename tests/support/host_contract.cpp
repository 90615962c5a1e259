// The sweep of the host contract over a row: every real input word in turn at the values a host
// may hand over, what the call writes held to C1-C6 (tests/support/host_contract.h).
#include "support/host_contract.h"

#include <bit>
#include <cfenv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <random>
#include <sstream>
#include <utility>

#include "kolm/platform.h"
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

Outcome run_with(const Row& row, int directions, const std::vector<std::pair<int, double>>& set) {
  const std::unique_ptr<Call> call = row.make();
  if (!set.empty()) {
    const std::vector<Input> in = call->inputs();
    for (const auto& [at, value] : set) *in[static_cast<std::size_t>(at)].cell = value;
  }
  Outcome o;
  {
    const HistoryCapture history;
    call->run(directions);
    for (const HistoryCapture::Line& l : history.lines()) o.lines.push_back(l.text);
  }
  o.words = call->words();
  return o;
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

// The stage a history line names (" ...: STAGE     7 RATED"), 0 where it names none.
int stage_named(const std::string& line) {
  const std::size_t at = line.find("STAGE ");
  if (at == std::string::npos) return 0;
  std::size_t i = at + 5;
  while (i < line.size() && line[i] == ' ') ++i;
  int s = 0;
  bool digits = false;
  while (i < line.size() && line[i] >= '0' && line[i] <= '9') {
    s = s * 10 + (line[i] - '0');
    ++i;
    digits = true;
  }
  return digits ? s : 0;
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

// C4, C5 and C6 on one call (at: the input word varied, -1 none; nan_probe: it holds the host's NaN).
void check_call(const Row& row, const Outcome& ordinary, const Outcome& o, int at, bool nan_probe,
                const std::string& what, Findings& f) {
  std::vector<std::string> fresh;
  bool fresh_made = false;
  for (std::size_t i = 0; i < o.words.size(); ++i) {
    const Word& w = o.words[i];
    if (w.integer) continue;
    const bool own = at >= 0 && w.input == at;
    if (!(own && nan_probe) && !std::isfinite(w.value)) f.add("C4 " + what + ": " + w.label() + " = " + number(w.value));
    for (std::size_t k = 0; k < w.derivs.size(); ++k) {
      if (!std::isfinite(w.derivs[k])) {
        f.add("C4 " + what + ": derivative " + std::to_string(k) + " of " + w.label() + " = " + number(w.derivs[k]));
        break;
      }
    }
    if (w.nonnegative && w.value < 0.0) f.add("C5 " + what + ": " + w.label() + " = " + number(w.value));
    if (row.diagnostic && w.value == kMarker && !own && !w.echo && i < ordinary.words.size() &&
        given(ordinary.words[i].value) && !w.code) {
      if (!fresh_made) {
        fresh = new_lines(ordinary, o);
        fresh_made = true;
      }
      bool explained = false;
      // A line of one stage explains that stage's results; a line naming a missing input (once
      // for the call, at the first stage that lacks it) or none explains every result.
      for (const std::string& l : fresh) {
        const int s = stage_named(l);
        if (s == 0 || w.stage == 0 || s == w.stage || l.find(" MISSING") != std::string::npos) explained = true;
      }
      if (!explained) f.add("C6 " + what + ": " + w.label() + " missing (ordinary " + number(ordinary.words[i].value) +
                            ") without a line");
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

// C3 on a call at a missing input: no word beyond 1e30 but the marker.
void check_marker(const Outcome& o, const std::string& what, Findings& f) {
  for (const Word& w : o.words) {
    if (w.integer || w.code) continue;
    const auto beyond = [](double x) { return std::fabs(x) > 1e30 && x != kMarker; };
    if (beyond(w.value)) f.add("C3 " + what + ": " + w.label() + " = " + number(w.value));
    for (double d : w.derivs)
      if (beyond(d)) {
        f.add("C3 " + what + ": a derivative of " + w.label() + " = " + number(d));
        break;
      }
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
      {"NaN", std::numeric_limits<double>::quiet_NaN(), false},
  };
  if (given(ordinary) && ordinary != 0.0) p.push_back({"1.25 times its value", 1.25 * ordinary, true});
  return p;
}

void sweep(const Row& row, Findings& f, const std::vector<int>& directions) {
  std::vector<int> entries = {-1};
  if (!row.twin.empty()) entries.insert(entries.end(), directions.begin(), directions.end());
  const Outcome ordinary = run(row, -1);
  ++f.calls;
  check_call(row, ordinary, ordinary, -1, false, row.name + " [" + row.what + "], ordinary", f);
  for (int d : entries) {
    if (d < 0) continue;
    const Outcome t = run(row, d);
    ++f.calls;
    const std::string what = entry_name(row, d) + " [" + row.what + "], ordinary";
    check_call(row, ordinary, t, -1, false, what, f);
    check_twin(ordinary, t, what, f);
  }
  std::vector<Input> inputs;
  std::vector<double> values;
  {
    const std::unique_ptr<Call> c = row.make();
    inputs = c->inputs();
    for (const Input& in : inputs) values.push_back(*in.cell);
  }
  for (std::size_t k = row.offset % row.stride; k < inputs.size(); k += row.stride) {
    const std::string& name = inputs[k].name;
    bool skipped = false;
    for (const std::string& s : row.skip) skipped = skipped || s == name;
    if (skipped) continue;
    const int at = static_cast<int>(k);
    const std::vector<Probe> ps = probes(values[k]);
    std::map<std::string, Outcome> base;
    for (int d : entries) {
      std::map<std::string, Outcome> got;
      for (const Probe& p : ps) {
        Outcome o = run(row, d, at, p.value);
        ++f.calls;
        const std::string what = entry_name(row, d) + " [" + row.what + "], " + name + " at " + p.what;
        check_call(row, ordinary, o, at, std::isnan(p.value), what, f);
        if (d >= 0) check_twin(base.at(p.what), o, what, f);
        got.emplace(p.what, std::move(o));
      }
      const std::string head = entry_name(row, d) + " [" + row.what + "], " + name;
      if (const std::string diff = difference(got.at("+0"), got.at("-0")); !diff.empty())
        f.add("C1 " + head + " at -0: " + diff);
      check_marker(got.at("1e35"), head + " at 1e35", f);
      for (const char* big : {"1e36", "the next double above 1e35", "1e300", "+inf"})
        if (const std::string diff = difference(got.at("1e35"), got.at(big)); !diff.empty())
          f.add("C2 " + head + " at " + big + ": " + diff);
      if (d < 0) base = std::move(got);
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
    check_call(row, base, base, -1, false, row.name + " " + what, f);
    if (!row.twin.empty()) {
      const Outcome twin = run_with(row, 3, set);
      ++f.calls;
      check_call(row, base, twin, -1, false, row.twin + " " + what, f);
      check_twin(base, twin, row.twin + " " + what, f);
    }
  }
}

namespace {
// A host's history output that clears the floating-point flags, as some hosts' outputs do.
void clearing_output(std::int32_t, const char*, void*) { std::feclearexcept(FE_ALL_EXCEPT); }
}  // namespace

void host_modes(const Row& row, Findings& f) {
  std::vector<int> entries = {-1};
  if (!row.twin.empty()) entries.insert(entries.end(), {1, 3, 101});
  for (int d : entries) {
    const Outcome plain = run(row, d);
    const std::unique_ptr<Call> call = row.make();
    KOLM_SetHistoryOutput(clearing_output, nullptr);
    const HostModesOutcome m = in_hostile_host_modes([&] { call->run(d); });
    KOLM_SetHistoryOutput(nullptr, nullptr);
    ++f.calls;
    const std::string what = entry_name(row, d) + " [" + row.what + "] under a host's modes";
    if (!m.modes_back) f.add("C7 " + what + ": the host's modes not handed back");
    if (m.pending) f.add("C7 " + what + ": an exception left pending");
    Outcome o;
    o.words = call->words();
    o.lines = plain.lines;  // (not captured: the host's output only clears the flags)
    if (const std::string diff = difference(plain, o); !diff.empty()) f.add("C7 " + what + ": " + diff);
  }
}

}  // namespace kolm::testing::contract
