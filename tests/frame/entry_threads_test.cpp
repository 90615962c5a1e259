// Calculations of every kind on several threads at once, each thread on its own arguments and
// objects, with history lines: every thread gets the results and the lines it gets alone. The
// thread-sanitizer build (preset tsan) runs this file's tests under ThreadSanitizer, which finds any
// cell two calls share.
#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "kolm/messages.h"
#include "kolm/packing_specification_c.h"
#include "kolm/platform.h"
#include "kolm/tray_layout.h"
#include "detailed_tray/layout_fixture.h"
#include "packing/packed_section_fixture.h"
#include "support/packed_section_entry.h"
#include "support/history_capture.h"
#include "support/tod_rating_cells.h"
#include "support/tray_entry_cells.h"

namespace {

namespace kt = kolm::testing;
using kolm::numeric::RMISS;

// The history lines of each thread, in the order it wrote them.
class LinesByThread {
 public:
  LinesByThread() = default;
  LinesByThread(const LinesByThread&) = delete;
  LinesByThread& operator=(const LinesByThread&) = delete;

  // The lines of a thread that has ended (taken: a later thread may get its id).
  std::vector<std::string> take(std::thread::id id) {
    const std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> l = std::move(lines_[id]);
    lines_.erase(id);
    return l;
  }

 private:
  static void receive(std::int32_t unit, const char* line, void* context) {
    auto* self = static_cast<LinesByThread*>(context);
    const std::lock_guard<std::mutex> lock(self->mutex_);
    self->lines_[std::this_thread::get_id()].push_back(std::to_string(unit) + ":" +
                                                       std::string(line, KOLM_HISTORY_LINE_LENGTH));
  }
  std::mutex mutex_;
  std::map<std::thread::id, std::vector<std::string>> lines_;
  const kt::InstalledHistoryOutput installed_{&LinesByThread::receive, this};
};

// What one calculation gave: its results and the lines its thread wrote.
struct Outcome {
  std::vector<double> results;
  std::vector<std::string> lines;
  bool operator==(const Outcome&) const = default;
};

// A calculation on its own arguments, its history lines to unit `unit` (a direct call that creates
// its diagnostic object at that unit), or to the refusal unit.
using Job = std::function<std::vector<double>(std::int64_t unit)>;

// Makes a direct call that creates its objects, its history at `unit`, and frees them.
template <class Call>
void creating_its_objects(KOLM_ENGCTL& ctl, std::int64_t unit, Call&& call) {
  ctl.CALLMODE = 1;
  ctl.NH = unit;
  ctl.OBJLEVEL = 4;
  call();
  std::int64_t ierr = 0;
  DELETE_DIAGOBJECT_F(&ctl.DIAGOBJ, &ierr);
  DELETE_RESULTSOBJECT_F(&ctl.RESOBJ, &ierr);
}

// A tray rating section whose third stage lacks its surface tension, its objects created by the
// entry: the stage's line, and the private cells the entry hands its driver in that mode.
std::vector<double> tray_rating(std::int64_t unit) {
  kt::TrayRatingCells c = kt::TrayRatingCells::sieve_section(8);
  c.SIGMA[2] = RMISS;
  creating_its_objects(c.ctl(), unit, [&] { c.call(); });
  std::vector<double> r(c.DPA.begin(), c.DPA.end());
  r.insert(r.end(), c.FLOODA.begin(), c.FLOODA.end());
  r.insert(r.end(), c.DCBACKA.begin(), c.DCBACKA.end());
  return r;
}

// The same kind of section sized by the derivative entry at three directions, one stage without
// its surface tension.
std::vector<double> tray_sizing_twin(std::int64_t unit) {
  kt::TraySizingCells c = kt::TraySizingCells::sieve_section(6);
  c.SIGMA[1] = RMISS;
  c.tw.ldg = 3;
  c.tw.g["WL"].assign(3 * 6, 0.0);
  for (std::size_t s = 0; s < 6; ++s) c.tw.d("WL", s, s % 3) = 1.0;
  creating_its_objects(c.ctl(), unit, [&] { c.call_twin(3); });
  std::vector<double> r(c.DSTAGE.begin(), c.DSTAGE.end());
  r.insert(r.end(), c.tw.g.at("DSTAGE").begin(), c.tw.g.at("DSTAGE").end());
  return r;
}

// A detailed-model rating of five sieve trays, one without its liquid viscosity.
std::vector<double> detailed_rating(std::int64_t unit) {
  kt::TodRatingCells c = kt::TodRatingCells::section(5);
  c.LiqViscosity[1] = RMISS;
  creating_its_objects(c.ctl(), unit, [&] { c.call(); });
  return c.ResultArray;
}

// A packed section rated through its engine entry, one stage's vapour viscosity missing.
std::vector<double> packed_section(std::int64_t unit) {
  kt::PackedSectionCase c;
  c.visv[2] = RMISS;
  creating_its_objects(c.ctl, unit, [&] { c.run(); });
  return kt::host_results(c);
}

// The default layout with a liquid flow refused for its value: its line for the refusal unit.
std::vector<double> default_layout(std::int64_t) {
  kt::layout::DefaultRecords r;
  kt::layout::Traffic t;
  t.liquid = -1.0;
  r.run(t);
  std::vector<double> out(reinterpret_cast<const double*>(&r.out_r),
                          reinterpret_cast<const double*>(&r.out_r) + sizeof r.out_r / sizeof(double));
  return out;
}

// Lines a host writes through a diagnostic object of its own.
std::vector<double> host_lines(std::int64_t unit) {
  const std::int64_t level = 4;
  std::int64_t handle = 0, ierr = 0;
  CREATE_DIAGOBJECT_F(&unit, &level, &handle, &ierr);
  char text[2 * 80];
  std::memset(text, ' ', sizeof text);
  const std::string a = "FIRST LINE OF UNIT " + std::to_string(unit), b = "SECOND LINE";
  std::memcpy(text, a.data(), a.size());
  std::memcpy(text + 80, b.data(), b.size());
  const std::int64_t n = 2;
  for (int k = 0; k < 3; ++k) MSGTOHIS(&handle, &n, text, 80);
  DELETE_DIAGOBJECT_F(&handle, &ierr);
  return {static_cast<double>(ierr)};
}

// The correlation lists of a packing under a key no call has asked for yet: the process-wide cache
// takes a new entry on every call.
std::vector<double> correlation_lists(std::int64_t) {
  static std::atomic<int> next{0};
  std::string key = "PALL,GENERIC,METAL," + std::to_string(next++) + "-MM";
  int kind = 1;
  char list[128] = {};
  const int n = QVKOLM_getNumberOfCorrelationsForPacking(&kind, key.data(), list);
  std::vector<double> r{static_cast<double>(n)};
  for (const char* c = list; *c != '\0'; ++c) r.push_back(*c);
  return r;
}

// The job run alone, on a thread of its own.
Outcome alone(LinesByThread& lines, const Job& job, std::int64_t unit) {
  Outcome o;
  std::thread t([&] { o.results = job(unit); });
  const std::thread::id id = t.get_id();
  t.join();
  o.lines = lines.take(id);
  return o;
}

TEST(EntryThreads, EveryKindOfCalculationAtOnceGivesWhatItGivesAlone) {
  LinesByThread lines;
  const std::vector<Job> jobs = {tray_rating,    tray_sizing_twin, detailed_rating,  packed_section,
                                 default_layout, host_lines,       correlation_lists};
  constexpr int kRounds = 3;
  std::vector<Outcome> want;
  for (std::size_t j = 0; j < jobs.size(); ++j) {
    want.push_back(alone(lines, jobs[j], 40 + static_cast<std::int64_t>(j)));
    // (every job but the correlation lists, the last, writes lines of its own)
    ASSERT_TRUE(!want[j].lines.empty() || j + 1 == jobs.size()) << "job " << j << " wrote no line";
  }

  // Every job on two threads at once, each at its own unit, all started together.
  const std::size_t n = 2 * jobs.size();
  std::barrier<> start(static_cast<std::ptrdiff_t>(n));
  std::vector<std::thread> threads;
  std::vector<std::thread::id> ids(n);
  std::vector<std::vector<double>> results(n);
  for (std::size_t k = 0; k < n; ++k) {
    threads.emplace_back([&, k] {
      start.arrive_and_wait();
      for (int r = 0; r < kRounds; ++r) results[k] = jobs[k % jobs.size()](40 + static_cast<std::int64_t>(k % jobs.size()));
    });
    ids[k] = threads.back().get_id();
  }
  for (std::thread& t : threads) t.join();
  for (std::size_t k = 0; k < n; ++k) {
    const Outcome& w = want[k % jobs.size()];
    std::vector<std::string> got = lines.take(ids[k]);
    ASSERT_EQ(got.size(), kRounds * w.lines.size()) << "job " << k % jobs.size();
    got.erase(got.begin(), got.end() - static_cast<std::ptrdiff_t>(w.lines.size()));
    EXPECT_EQ(results[k], w.results) << "job " << k % jobs.size();
    EXPECT_EQ(got, w.lines) << "job " << k % jobs.size();
  }
}

}  // namespace
