// Every exported derivative entry runs at g_p_ = 100 on a thread whose stack is 1 MB, as a host
// may call it from a worker thread.
//
// To add an entry: add one row to kEntries below, a name and a call of the entry with the
// directions count it is given (p) and derivative arrays from the Arrays helper (each array
// holds 100 rows by 8 columns, leading dimension 100, seeded with ones). Choose inputs that
// run the entry's longest path (iterations, nested twin calls).
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "kolm/tray_flooding.h"
#include "kolm/tray_geometry.h"
#include "kolm/water.h"
#include "support/twin_check.h"

namespace {

// Derivative arrays for one call: input columns (seeded with ones) and output columns.
class Arrays {
 public:
  static constexpr std::int64_t ld = 100;
  double* in(int column) { return cells(input_, column); }
  double* out(int column) { return cells(output_, column); }
  const std::int64_t* ldg() const { return &ld_; }

 private:
  static constexpr int kColumns = 8;
  static double* cells(std::vector<double>& v, int column) { return v.data() + column * ld; }
  std::vector<double> input_ = std::vector<double>(ld * kColumns, 1.0);
  std::vector<double> output_ = std::vector<double>(ld * kColumns, 0.0);
  std::int64_t ld_ = ld;
};

struct EntryRow {
  const char* name;
  void (*call)(const std::int64_t* p, Arrays& a);
};

const EntryRow kEntries[] = {
    {"G_KOLM_CALARE",
     [](const std::int64_t* p, Arrays& a) {
       const double d = 2400.0, h1 = 300.0, h2 = 250.0;
       G_KOLM_CALARE(p, &d, a.in(0), a.ldg(), &h1, a.in(1), a.ldg(), &h2, a.in(2), a.ldg(), a.out(0), a.ldg());
     }},
    {"G_KOLM_CSBFLD",
     [](const std::int64_t* p, Arrays& a) {
       const std::int64_t method = 1;
       const double sigma = 0.015, fp = 0.08, sysf = 0.9, ts = 0.6, ahaa = 0.1;
       G_KOLM_CSBFLD(p, &method, &sigma, a.in(0), a.ldg(), &fp, a.in(1), a.ldg(), &sysf, &ts, &ahaa, a.out(0), a.ldg());
     }},
    {"G_KOLM_WATMDEN",
     [](const std::int64_t* p, Arrays& a) {
       const double t = 700.0, second = 0.0;  // beyond the upper limit: the longest path
       double r = 0.0;
       G_KOLM_WATMDEN(p, &t, a.in(0), a.ldg(), &second, &r, a.out(0), a.ldg());
     }},
    {"G_KOLM_WATVISC",
     [](const std::int64_t* p, Arrays& a) {
       const double t = 700.0, second = 0.0;
       double r = 0.0;
       G_KOLM_WATVISC(p, &t, a.in(0), a.ldg(), &second, &r, a.out(0), a.ldg());
     }},
    {"G_KOLM_WATSIGL",
     [](const std::int64_t* p, Arrays& a) {
       const double t = 700.0;
       double r = 0.0;
       G_KOLM_WATSIGL(p, &t, a.in(0), a.ldg(), &t, a.in(1), a.ldg(), &r, a.out(0), a.ldg());
     }},
};

constexpr std::size_t kStack = 1 << 20;
constexpr unsigned char kPaint = 0xA5;

struct ThreadRun {
  const EntryRow* row;
};

void* run_entry(void* arg) {
  const EntryRow* row = static_cast<ThreadRun*>(arg)->row;
  const std::int64_t p = 100;
  Arrays arrays;
  row->call(&p, arrays);
  return nullptr;
}

// Runs the row on a thread with a painted 1 MB stack above a guard page (an overflow faults
// instead of writing elsewhere) and prints the bytes of the stack it touched.
void run_on_small_stack(const EntryRow& row) {
  const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  void* map = mmap(nullptr, kStack + page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (map == MAP_FAILED) return;
  auto* guard = static_cast<unsigned char*>(map);
  mprotect(guard, page, PROT_NONE);
  unsigned char* stack = guard + page;
  std::memset(stack, kPaint, kStack);
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstack(&attr, stack, kStack);
  ThreadRun run{&row};
  pthread_t thread;
  if (pthread_create(&thread, &attr, run_entry, &run) != 0) return;
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attr);
  std::size_t untouched = 0;
  while (untouched < kStack && stack[untouched] == kPaint) ++untouched;
  std::printf("%zu\n", kStack - untouched);
}

}  // namespace

TEST(EntryStack, EveryDerivativeEntryRunsWithAHundredDirectionsOnAOneMegabyteStack) {
  for (const EntryRow& row : kEntries) {
    SCOPED_TRACE(row.name);
    const kolm::testing::ChildResult child = kolm::testing::run_in_child([&row] { run_on_small_stack(row); });
    ASSERT_TRUE(child.exited) << "the entry ended by a signal (stack overflow?)";
    EXPECT_EQ(child.status, 0);
    ASSERT_FALSE(child.output.empty()) << "the thread could not be started";
    const std::size_t used = std::stoul(child.output);
    RecordProperty(std::string(row.name) + "_stack_bytes", std::to_string(used));
    // Half the stack is the budget of one entry: the host's own frames and the rest of the
    // engine's call tree need the other half.
    EXPECT_LT(used, kStack / 2) << used << " bytes of stack";
  }
}
