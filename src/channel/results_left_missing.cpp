// The lines of results an entry leaves missing for a cause of their own.
#include "channel/results_left_missing.h"

#include <string>

#include "numeric/no_value.h"
#include "numeric/real.h"
#include "platform/boundary.h"

namespace kolm::channel {

void name_results_left_missing(std::string_view entry, std::span<const FormedResult> results,
                               std::string_view cause) noexcept {
  try {
    // The results of each kind, named "A", "A AND B", "A, B AND C".
    std::string without_value, below_zero;
    std::size_t counts[2] = {0, 0};
    std::string_view last[2];
    const auto add = [&](int kind, std::string& names, std::string_view name) {
      if (counts[kind] > 1) names += ", ";
      if (counts[kind] > 0) names += last[kind];
      last[kind] = name;
      ++counts[kind];
    };
    for (const FormedResult& r : results) {
      if (r.magnitude && r.formed < 0.0) {
        add(1, below_zero, r.name);
      } else if (!numeric::plain_number(r.formed) && !numeric::formed_without_value(r.formed)) {
        add(0, without_value, r.name);
      }
    }
    std::string* names[2] = {&without_value, &below_zero};
    for (int kind = 0; kind < 2; ++kind) {
      if (counts[kind] == 0) continue;
      if (counts[kind] > 1) *names[kind] += " AND ";
      *names[kind] += last[kind];
      platform::name_result_left_missing(entry, *names[kind], kind == 0 ? numeric::RMISS : -1.0, cause);
    }
  } catch (...) {
  }
}

}  // namespace kolm::channel
