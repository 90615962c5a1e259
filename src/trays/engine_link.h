// What the tray correlations use of the calculation frame and the numerical toolkit: the engine
// control record, the diagnostic level and handle in force, history messages and the bracketing
// zero finder.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <span>
#include <string_view>

#include "frame/engctl.h"
#include "frame/messages.h"
#include "numeric/real.h"

namespace kolm::trays {

inline std::int64_t diag_handle(const frame::ENGCTL& e) { return e.DIAGOBJ; }
using frame::diag_level;

// A history message of up to eight 80-character lines, composed piece by piece.
class HistoryMessage {
 public:
  HistoryMessage() { std::memset(lines_, ' ', sizeof lines_); }
  // Starts a new line; the following pieces are appended to it.
  HistoryMessage& line() {
    if (count_ < 8) ++count_;
    col_ = 0;
    return *this;
  }
  HistoryMessage& text(std::string_view s) {
    for (char c : s) put(c);
    return *this;
  }
  HistoryMessage& blanks(int n) {
    for (int i = 0; i < n; ++i) put(' ');
    return *this;
  }
  // Fixed-point field of width w with d decimals; asterisks when the value does not fit.
  HistoryMessage& fixed(double v, int w, int d) {
    char buf[64];
    const int len = std::snprintf(buf, sizeof buf, "%*.*f", w, d, v);
    if (len < 0 || len > w) return text(std::string_view("**************************************").substr(0, w));
    return text(std::string_view(buf, len));
  }
  // Integer field of width w; asterisks when the value does not fit.
  HistoryMessage& integer(std::int64_t v, int w) {
    char buf[32];
    const int len = std::snprintf(buf, sizeof buf, "%*lld", w, static_cast<long long>(v));
    if (len < 0 || len > w) return text(std::string_view("********************").substr(0, w));
    return text(std::string_view(buf, len));
  }
  int count() const { return count_; }
  std::string_view line_at(int i) const { return std::string_view(lines_[i], 80); }
  // Hands the lines to the history output of the diagnostic object.
  void send(std::int64_t diagobj) const {
    std::string_view v[8];
    for (int i = 0; i < count_; ++i) v[i] = line_at(i);
    frame::msg_to_his(diagobj, std::span<const std::string_view>(v, static_cast<std::size_t>(count_)));
  }

 private:
  void put(char c) {
    if (count_ > 0 && col_ < 80) lines_[count_ - 1][col_++] = c;
  }
  char lines_[8][80];
  int count_ = 0;
  int col_ = 0;
};

// Provisional bracketing zero finder (Brent) until the toolkit's is in place: the residual is
// called as residual(x) and returns f(x); the lower end carries no derivative.
template <class R, class F>
R brent_zero(F&& residual, double x1, const R& x2, double tol, const R& target) {
  using numeric::abs;
  R a(x1), b = x2;
  R fa = residual(a) - target;
  R fb = residual(b) - target;
  R c = b, fc = fb, d = b - a, e(1e20);
  for (int count = 0;;) {
    if ((fb > 0.0 && fc > 0.0) || (fb < 0.0 && fc < 0.0)) {
      c = a;
      fc = fa;
      e = d = b - a;
    }
    if (abs(numeric::value(fc)) < abs(numeric::value(fb))) {
      a = b; b = c; c = a;
      fa = fb; fb = fc; fc = fa;
    }
    const R tol1 = 0.5 * tol + 2e-12 * abs(b);
    const R xm = 0.5 * (c - b);
    if (abs(xm) <= tol1 || fb == 0.0) break;
    if (abs(e) >= tol1 && abs(fa) > abs(fb)) {
      const R s = fb / fa;
      R p(0.0), q(0.0);
      if (a == c) {
        p = 2.0 * xm * s;
        q = 1.0 - s;
      } else {
        const R qq = fa / fc, r = fb / fc;
        p = s * (2.0 * xm * qq * (qq - r) - (b - a) * (r - 1.0));
        q = (qq - 1.0) * (r - 1.0) * (s - 1.0);
      }
      if (p > 0.0) q = -q;
      p = abs(p);
      if (2.0 * p < numeric::kmin(R(3.0 * xm * q - abs(tol1 * q)), R(abs(e * q)))) {
        e = d;
        d = p / q;
      } else {
        d = e = xm;
      }
    } else {
      d = e = xm;
    }
    a = b;
    fa = fb;
    if (abs(d) > tol1) b = b + d;
    else b = b + (xm >= 0.0 ? tol1 : R(-tol1));
    fb = residual(b) - target;
    if (++count >= 100) break;
  }
  return b;
}

}  // namespace kolm::trays
