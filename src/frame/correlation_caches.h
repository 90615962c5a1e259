// The three process-wide caches of packing correlation lists (mass transfer, interfacial area,
// holdup). They exist empty from the moment the library is loaded and live as long as it; nothing
// empties or refreshes them. Not guarded: one caller at a time.
#pragma once

#include <map>
#include <string>

namespace kolm::frame {

// Ordered map from key text to list text; exact, case-sensitive comparison.
using CorrelationCache = std::map<std::string, std::string>;

CorrelationCache& MtrCorrelationCache();     // kind 1
CorrelationCache& IntfCorrelationCache();    // kind 2
CorrelationCache& HoldupCorrelationCache();  // kind 3
// The cache of kind 1, 2 or 3; null for any other kind.
CorrelationCache* correlation_cache(int kind);

}  // namespace kolm::frame
