// What a host reads from a tray entry's cells after a call: every real result and in-and-out word
// finite, and for a derivative entry's cells every derivative array finite, those of a missing
// result 0.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <vector>

#include "numeric/real.h"

namespace kolm::testing {

// One real argument of the cells c, named name, with its words v.
template <class Cells>
void expect_readable_result(const Cells& c, const char* name, const std::vector<double>& v) {
  for (std::size_t e = 0; e < v.size(); ++e) EXPECT_TRUE(std::isfinite(v[e])) << name << "[" << e << "] " << v[e];
  if constexpr (requires { c.tw; }) {
    const auto g = c.tw.g.find(name);
    if (g == c.tw.g.end()) return;
    const std::size_t p = static_cast<std::size_t>(c.tw.ldg);
    for (std::size_t e = 0; e < v.size(); ++e)
      for (std::size_t k = 0; v[e] == numeric::RMISS && k < p; ++k)
        EXPECT_EQ(g->second[e * p + k], 0.0) << "derivative of missing " << name << "[" << e << "]";
  }
}

// Every derivative array of a twin's cells finite.
template <class Cells>
void expect_readable_derivatives(const Cells& c) {
  for (const auto& [name, g] : c.tw.g)
    for (const double x : g) EXPECT_TRUE(std::isfinite(x)) << "derivative of " << name << " " << x;
}

}  // namespace kolm::testing

// The check of every real result of an entry's argument table, by KOLM_<ENTRY>_ARGS(KOLM_READABLE)
// in a function over cells named c.
#define KOLM_READABLE_R_out(name) ::kolm::testing::expect_readable_result(c, #name, c.name);
#define KOLM_READABLE_R_io(name) ::kolm::testing::expect_readable_result(c, #name, c.name);
#define KOLM_READABLE_R_in(name)
#define KOLM_READABLE_I_in(name)
#define KOLM_READABLE_I_out(name)
#define KOLM_READABLE_I_io(name)
#define KOLM_READABLE_I_none(name)
#define KOLM_READABLE_C_io(name)
#define KOLM_READABLE_W_none(name)
#define KOLM_READABLE(sep, pos, name, kind, elements, dir, ...) KOLM_READABLE_##kind##_##dir(name)
