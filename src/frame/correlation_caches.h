// The three process-wide caches of packing correlation lists (mass transfer, interfacial area,
// holdup). They exist empty from the moment the library is loaded and live as long as it; nothing
// empties or refreshes them. Calls on several threads share them: each look-up and each entry added
// holds correlation_cache_lock().
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace kolm::frame {

// Exact, case-sensitive ordering of keys. A comparator of our own keeps the map's code private to
// the library (a map of standard types alone would be exported with it).
struct CorrelationKeyLess {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const { return a < b; }
};

// Ordered map from key text to list text.
using CorrelationCache = std::map<std::string, std::string, CorrelationKeyLess>;

CorrelationCache& MtrCorrelationCache();     // kind 1
CorrelationCache& IntfCorrelationCache();    // kind 2
CorrelationCache& HoldupCorrelationCache();  // kind 3
// The cache of kind 1, 2 or 3; null for any other kind.
CorrelationCache* correlation_cache(int kind);
// The lock every reader and writer of the caches holds while it reads or adds an entry.
std::mutex& correlation_cache_lock();

}  // namespace kolm::frame
