// Correlation methods that apply to each pack type, one table per kind (mass transfer,
// interfacial area, liquid holdup). A row: pack-type name, number of methods, the method names
// of the kind's list joined by commas without blanks. Every pack type has a row; the row "USER"
// is no pack type. The mass-transfer and interfacial-area tables hold the same rows.
#pragma once

#include <cstdint>
#include <span>

namespace kolm::catalogue {

struct CorrelationListRow {
  const char* packType;  // at most 19 characters
  std::int32_t count;
  const char* methods;  // at most 99 characters
};

inline constexpr std::size_t kCorrelationListRows = 66;

// Kind 1 mass transfer, 2 interfacial area, 3 holdup; any other kind gives an empty span.
std::span<const CorrelationListRow> correlation_list_table(int kind);

}  // namespace kolm::catalogue
