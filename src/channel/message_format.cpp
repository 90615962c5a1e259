// Number fields of history and record lines.
#include "channel/message_format.h"

#include <cmath>
#include <cstdio>

namespace kolm::channel {

namespace {

// text right-aligned in width characters; asterisks when it does not fit.
std::string right_aligned(const std::string& text, int width) {
  if (width <= 0) return {};
  const auto w = static_cast<std::size_t>(width);
  if (text.size() > w) return std::string(w, '*');
  return std::string(w - text.size(), ' ') + text;
}

}  // namespace

std::string fixed_field(double value, int width, int decimals) {
  if (std::isnan(value)) return right_aligned("NaN", width);
  if (std::isinf(value)) {
    const std::string sign = value < 0.0 ? "-" : "";
    const std::string full = sign + "Infinity";
    return right_aligned(full.size() <= static_cast<std::size_t>(width > 0 ? width : 0) ? full : sign + "Inf", width);
  }
  const int d = decimals < 0 ? 0 : decimals;
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%#.*f", d, value);
  std::string text(buffer);
  if (width > 0 && text.size() > static_cast<std::size_t>(width)) {
    // The leading zero of a fraction is optional.
    if (text.rfind("0.", 0) == 0) text.erase(0, 1);
    else if (text.rfind("-0.", 0) == 0) text.erase(1, 1);
  }
  return right_aligned(text, width);
}

std::string int_field(std::int64_t value, int width) {
  char buffer[32];
  const int n = std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(value));
  // Wider than its field: in full, after a blank that parts it from what goes before (two fields
  // side by side never run together).
  if (n > width) {
    std::string full(1, ' ');
    full.append(buffer, static_cast<std::size_t>(n));
    return full;
  }
  return right_aligned(buffer, width);
}

}  // namespace kolm::channel
