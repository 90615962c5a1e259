// Client of the outside packing-vendor hydraulic component (pressure-drop method 22, flooding
// method 20). The engine calls vendor_component_segment (segment_routines.h) with values; the exported
// callSulzerDll and CALLSULZERDLL_F (kolm/packing_models.h) serve direct callers.
#pragma once

#include <cstdint>
#include <optional>

namespace kolm::packing {

// The component's packing index of a pack type, size code and material code (1 plastic); none
// for a pack type the component does not hold.
std::optional<std::int32_t> vendor_packing_index(std::int64_t IPTYPE, std::int64_t IPSIZE, std::int64_t IPMAT);

}  // namespace kolm::packing
