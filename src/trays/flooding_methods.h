// The flooding methods of trays by what they share (codes of TrayFloodingMethodEnum; codes 2 and
// 3 are the further Fair forms of the C_SB routines).
#pragma once

#include <cstdint>

#include "kolm/catalogue.h"

namespace kolm::trays {

// The C_SB capacity methods: the Fair forms 1 to 3, FAIR72 and SDO72.
constexpr bool csb_flooding(std::int64_t m) { return m <= 3 || m == KOLM_FLOOD_FAIR72 || m == KOLM_FLOOD_SDO72; }

// The updated representations of the Fair curves: FAIR72 and SDO72.
constexpr bool updated_csb_flooding(std::int64_t m) { return m == KOLM_FLOOD_FAIR72 || m == KOLM_FLOOD_SDO72; }

constexpr bool kister_haas_flooding(std::int64_t m) { return m == KOLM_FLOOD_KISTER_HAAS; }

// The host's user routine.
constexpr bool user_flooding(std::int64_t m) { return m == KOLM_FLOOD_USER; }

// The Flexitray bulletins 960 and 960-1, which rate no sieve or cap tray.
constexpr bool bulletin_flooding(std::int64_t m) {
  return m == KOLM_FLOOD_BULLETIN_960 || m == KOLM_FLOOD_BULLETIN_960_1;
}

// The user routine and the bulletins: no aeration or chart fit of their own in the sieve and cap
// correlations.
constexpr bool user_or_bulletin_flooding(std::int64_t m) { return user_flooding(m) || bulletin_flooding(m); }

// The group whose orifice-coefficient and aeration fits a sieve tray takes: the user routine, the
// bulletins and the codes beyond SDO72 take those of method 1.
constexpr std::int64_t sieve_flooding_group(std::int64_t m) {
  return (user_or_bulletin_flooding(m) || m > KOLM_FLOOD_SDO72) ? std::int64_t{KOLM_FLOOD_FAIR} : m;
}

}  // namespace kolm::trays
