/*
 * Checks derivative entries (twins) against the base entry they differentiate, and runs code in a
 * forked child so that a crash there does not end the test process. expect_entry_twin_matches
 * takes each point through value-only calls, then through one call with a unit direction per
 * input. The derivatives of that call are compared with central differences of the base and then
 * serve as the reference for single-direction and weighted many-direction calls.
 * completes_on_stack builds on run_in_child and learns the outcome from what the child prints.
 */
#include "support/twin_check.h"

#include <pthread.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <limits>

namespace kolm::testing {
namespace {

void expect_same_outputs(const std::vector<double>& got, const std::vector<double>& want, const char* what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (std::size_t j = 0; j < want.size(); ++j)
    EXPECT_TRUE(same_value(got[j], want[j])) << what << ": output " << j << " is " << got[j] << ", base " << want[j];
}

// The evaluation points x -/+ step along input i, and their exact distance.
struct StepPair {
  std::vector<double> minus, plus;
  double width;
};
StepPair step_pair(const std::vector<double>& x, std::size_t i, double step) {
  StepPair s{x, x, 0.0};
  s.minus[i] -= step;
  s.plus[i] += step;
  // Dividing by the distance between the stored points, not by 2 * step, keeps the rounding of x
  // -/+ step out of the quotient.
  s.width = s.plus[i] - s.minus[i];
  return s;
}

}  // namespace

CentralDifferences central_differences(const std::function<std::vector<double>(const std::vector<double>&)>& f,
                                       const std::vector<double>& x, std::size_t i, const TwinTolerance& tol) {
  // The step scales with the input, so x = 200 with rel_step 1e-5 moves by 0.002; a zero input
  // takes rel_step itself, as a zero step would divide by zero.
  const double h = tol.rel_step * (x[i] != 0.0 ? std::fabs(x[i]) : 1.0);
  const StepPair full = step_pair(x, i, h), half = step_pair(x, i, 0.5 * h);
  const std::vector<double> fp = f(full.plus), fm = f(full.minus), hp = f(half.plus), hm = f(half.minus);
  const std::vector<double> y = f(x);
  CentralDifferences cd;
  // If f returns differing lengths, the lists stop at the shortest, and expect_derivative_matches
  // reports the outputs left out.
  for (std::size_t j = 0; j < y.size() && j < fp.size() && j < fm.size() && j < hp.size() && j < hm.size(); ++j) {
    cd.full.push_back((fp[j] - fm[j]) / full.width);
    cd.half.push_back((hp[j] - hm[j]) / half.width);
    const double fmag = std::fmax(std::fmax(std::fmax(std::fabs(y[j]), std::fabs(fp[j])), std::fmax(std::fabs(fm[j]), std::fabs(hp[j]))),
                                  std::fabs(hm[j]));
    // Bounds the rounding error of the quotients: a few ulps of the largest value seen, divided by
    // the narrower width. With values near 1 and a half-step width of 1e-6 this is about 1.4e-8.
    cd.noise.push_back(64.0 * std::numeric_limits<double>::epsilon() * fmag / half.width);
  }
  return cd;
}

void expect_derivative_matches(double ad, const CentralDifferences& cd, std::size_t j, std::size_t i, double y, double x,
                               const TwinTolerance& tol) {
  ASSERT_LT(j, cd.full.size()) << "output " << j << " missing from the differences";
  const double full = cd.full[j], half = cd.half[j];
  // The error falls to a quarter when the step halves, so a third of the change removes its
  // leading term: full 2.04 and half 2.01 give 2.01 - 0.01 = 2.00.
  const double extrapolated = half + (half - full) / 3.0;  // error of order step^4
  const double noise = cd.noise[j];
  if (derivative_close(ad, full, y, x, tol, noise) || derivative_close(ad, extrapolated, y, x, tol, noise)) return;
  // This only chooses the wording of the failure; a changing difference does not excuse the
  // mismatch.
  const bool unsteady = !derivative_close(full, half, y, x, tol, noise);
  ADD_FAILURE() << "d output " << j << " / d input " << i << ": twin " << ad << ", difference " << full << " (half step " << half
                << ")"
                << (unsteady ? "; the difference changes with the step: a kink or a branch lies within the step of this point" : "");
}

void expect_entry_twin_matches(const EntryBase& base, const EntryTwin& twin, const std::vector<std::vector<double>>& points,
                               const TwinTolerance& tol) {
  for (const auto& x : points) {
    SCOPED_TRACE(point_text(x));
    const auto nin = static_cast<std::int64_t>(x.size());
    const std::vector<double> y = base(x);
    const auto nout = static_cast<std::int64_t>(y.size());

    {  // values only, null derivative pointers
      DerivArray gin = DerivArray::null(), gout = DerivArray::null();
      expect_same_outputs(twin(0, x, gin, gout), y, "g_p_ = 0, null arrays");
    }
    for (const std::int64_t p : {std::int64_t{0}, std::int64_t{-3}}) {  // values only, arrays untouched
      // The row count is arbitrary here: with no directions asked for, every row must stay intact.
      DerivArray gin(4, nin), gout(4, nout);
      expect_same_outputs(twin(p, x, gin, gout), y, "g_p_ <= 0");
      EXPECT_TRUE(gin.intact_from_row(0) && gout.intact_from_row(0)) << "g_p_ = " << p << " touched a derivative array";
    }

    // One unit direction per input; two canary rows below each column.
    DerivArray gin(nin + 2, nin), gout(nin + 2, nout);
    // Seeding the identity makes gout.at(i, j) the derivative of output j with respect to input i.
    for (std::int64_t i = 0; i < nin; ++i)
      for (std::int64_t k = 0; k < nin; ++k) gin.at(k, i) = (k == i) ? 1.0 : 0.0;
    expect_same_outputs(twin(nin, x, gin, gout), y, "unit directions");
    EXPECT_TRUE(gin.intact_from_row(nin) && gout.intact_from_row(nin)) << "rows beyond g_p_ were written";
    for (std::int64_t i = 0; i < nin; ++i) {
      const CentralDifferences cd = central_differences(base, x, static_cast<std::size_t>(i), tol);
      for (std::int64_t j = 0; j < nout; ++j)
        expect_derivative_matches(gout.at(i, j), cd, static_cast<std::size_t>(j), static_cast<std::size_t>(i), y[j], x[i], tol);
    }

    // One direction at a time (the single-direction road): each input alone gives the bits of its
    // direction in the call above.
    for (std::int64_t i = 0; i < nin; ++i) {
      DerivArray gin1(3, nin), gout1(3, nout);
      for (std::int64_t k = 0; k < nin; ++k) gin1.at(0, k) = (k == i) ? 1.0 : 0.0;
      expect_same_outputs(twin(1, x, gin1, gout1), y, "g_p_ = 1");
      EXPECT_TRUE(gin1.intact_from_row(1) && gout1.intact_from_row(1)) << "rows beyond g_p_ = 1 were written";
      for (std::int64_t j = 0; j < nout; ++j)
        EXPECT_TRUE(same_value(gout1.at(0, j), gout.at(i, j)))
            << "output " << j << " along input " << i << ": " << gout1.at(0, j) << " alone, " << gout.at(i, j)
            << " among all inputs";
    }

    // All g_pmax directions: direction k seeds input k % nin with weight 1 + k / nin.
    const std::int64_t pmax = numeric::g_pmax;
    DerivArray gin100(pmax + 3, nin), gout100(pmax + 3, nout);
    // With three inputs, direction 7 seeds input 1 with weight 1 + 7 / 3 = 3 (integer division),
    // so its result should be three times row 1 of gout.
    for (std::int64_t i = 0; i < nin; ++i)
      for (std::int64_t k = 0; k < pmax; ++k) gin100.at(k, i) = (k % nin == i) ? 1.0 + static_cast<double>(k / nin) : 0.0;
    expect_same_outputs(twin(pmax, x, gin100, gout100), y, "g_p_ = 100");
    EXPECT_TRUE(gin100.intact_from_row(pmax) && gout100.intact_from_row(pmax)) << "rows beyond g_p_ = 100 were written";
    // Each direction is its unit derivative times the weight, up to rounding relative to the
    // output's largest unit derivative (a derivative that cancels to nearly zero may round
    // differently under a weight).
    for (std::int64_t j = 0; j < nout; ++j) {
      double largest = 0.0;
      for (std::int64_t i = 0; i < nin; ++i) largest = std::fmax(largest, std::fabs(gout.at(i, j)));
      for (std::int64_t k = 0; k < pmax; ++k) {
        const double weight = 1.0 + static_cast<double>(k / nin);
        const double want = weight * gout.at(k % nin, j);
        // The tiny absolute term keeps the tolerance above zero when all unit derivatives of the
        // output are zero.
        EXPECT_NEAR(gout100.at(k, j), want, 1e-12 * weight * largest + 1e-300) << "output " << j << ", direction " << k;
      }
    }
  }
}

ChildResult run_in_child(const std::function<void()>& fn) {
  ChildResult result;
  int fds[2];
  if (pipe(fds) != 0) return result;
  // Text still buffered at the fork would be copied into the child and come out again through its
  // pipe.
  std::fflush(stdout);
  const pid_t pid = fork();
  if (pid < 0) return result;
  if (pid == 0) {
    close(fds[0]);
    dup2(fds[1], STDOUT_FILENO);
    close(fds[1]);
    fn();
    std::fflush(stdout);
    // _exit skips the exit handlers and static destructors inherited from the test process; it
    // does not flush stdio either, hence the flush before it.
    _exit(0);
  }
  // The parent must drop its own write end, or read would never report end of file.
  close(fds[1]);
  char buffer[256];
  ssize_t got;
  while ((got = read(fds[0], buffer, sizeof buffer)) > 0) result.output.append(buffer, static_cast<std::size_t>(got));
  close(fds[0]);
  int status = 0;
  // Waiting comes after the pipe is drained, since a child blocked on a full pipe could not exit.
  // A child killed by a signal fails WIFEXITED and is not marked as exited.
  if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
    result.exited = true;
    result.status = WEXITSTATUS(status);
  }
  return result;
}

bool completes_on_stack(std::size_t bytes, const std::function<void()>& fn) {
  const ChildResult child = run_in_child([&fn, bytes] {
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, bytes);
    // The thread gets a pointer to this local copy, which stays alive because the child joins the
    // thread before leaving the lambda.
    std::function<void()> body = fn;
    pthread_t thread;
    if (pthread_create(
            &thread, &attr,
            [](void* f) -> void* {
              (*static_cast<std::function<void()>*>(f))();
              return nullptr;
            },
            &body) != 0)
      return;
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
    std::printf("completed\n");
  });
  // An overflow kills the child before it prints, and a thread that could not be created returns
  // without printing, so both give false; the exit status alone would miss the second case.
  return child.exited && child.output.find("completed") != std::string::npos;
}

}  // namespace kolm::testing
