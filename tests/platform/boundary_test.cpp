#include <gtest/gtest.h>

#include <cstdint>
#include <new>
#include <stdexcept>

#include "platform/boundary.h"

namespace {

using kolm::platform::at_boundary;

// Whatever is thrown, the guard returns the family's failure and nothing escapes; without an
// exception the body's result comes through unchanged.
TEST(BoundaryGuard, AnyExceptionBecomesTheFamilyFailure) {
  EXPECT_EQ(at_boundary([] { return 7; }, kolm::platform::code_failure(900000059)), 7);
  EXPECT_EQ(at_boundary([]() -> int { throw std::bad_alloc(); }, kolm::platform::code_failure(900000059)), 900000059);
  EXPECT_EQ(at_boundary([]() -> int { throw 3; }, kolm::platform::code_failure(-1)), -1);
  EXPECT_FALSE(at_boundary([]() -> bool { throw std::runtime_error("x"); }, kolm::platform::refused));
  int object = 0;
  EXPECT_EQ(at_boundary([&] { return &object; }, kolm::platform::no_object), &object);
  EXPECT_EQ(at_boundary([]() -> int* { throw std::bad_alloc(); }, kolm::platform::no_object), nullptr);
  EXPECT_EQ(at_boundary([]() -> double { throw 1.0; }, kolm::platform::missing_result), 1e35);
}

TEST(BoundaryGuard, StatusRoutinesReportOne) {
  std::int64_t ierr = 0;
  at_boundary([] { throw std::logic_error("x"); }, kolm::platform::status_failure(&ierr));
  EXPECT_EQ(ierr, 1);
  // Without a status cell the failure is silent.
  EXPECT_NO_THROW(at_boundary([] { throw std::logic_error("x"); }, kolm::platform::status_failure(nullptr)));
  static_assert(noexcept(at_boundary([] { return 0; }, kolm::platform::code_failure(0))));
}

}  // namespace
