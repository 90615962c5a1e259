// Correlation methods that apply to a packing: built once per key and kind from the pack type's
// method-list row, the vendor and the constants the catalogue holds, then served from the
// process-wide caches.
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue_db.h"
#include "catalogue/correlation_lists.h"
#include "frame/correlation_caches.h"
#include "kolm/packing_specification.h"
#include "numeric/real.h"
#include "platform/boundary.h"

namespace {

using kolm::numeric::IMISS;
using kolm::numeric::RMISS;

constexpr std::size_t kNameLimit = 19;  // characters of a catalogue name

// The non-empty fields of a comma-separated text.
std::vector<std::string_view> fields_of(std::string_view text) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find(',', start), text.size());
    if (end > start) out.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

// Texts handed to the cache through a type of this file, so that the map's insertion code made for
// them stays internal to the library.
struct CacheText {
  std::string_view text;
  operator std::string() const { return std::string(text); }
};

int count_of(std::string_view list) { return static_cast<int>(fields_of(list).size()); }

// Copies a list into the caller's buffer of CQVPacking::kCorrelationListSize characters.
void write_list(char* out, const std::string& list) {
  const std::size_t n = std::min(list.size(), std::size_t{CQVPacking::kCorrelationListSize - 1});
  std::memcpy(out, list.data(), n);
  out[n] = '\0';
}

// Whether the catalogue holds the constants of the Billet 1999 model for the packing.
bool has_billet_constants(const std::vector<std::string_view>& key) {
  CodeNameDesc_Type packType{}, vendor{};
  CodeName_Type material{}, size{};
  packType.code = vendor.code = material.code = size.code = static_cast<int32_t>(IMISS);
  kolm::catalogue::set_field_text(packType.name, key[0]);
  kolm::catalogue::set_field_text(vendor.name, key[1]);
  kolm::catalogue::set_field_text(material.name, key[2]);
  kolm::catalogue::set_field_text(size.name, key[3]);
  PackingParam_Type record{};
  (void)CQVPacking::FillPackingParamsC(1, 1, &record, &packType, &vendor, &material, &size);
  // A hidden constant (-1e35) is held by the catalogue and counts as present.
  for (double c : {record.CL, record.CV, record.RaschigConst1, record.RaschigConst2, record.RaschigConst3,
                   record.RaschigConst5})
    if (!(c < RMISS)) return false;
  return true;
}

}  // namespace

int CQVPacking::getNumberOfCorrelationsForPacking(int* kind, char* key, char* list) {
  if (kind == nullptr || key == nullptr || list == nullptr) return 0;
  kolm::frame::CorrelationCache* cache = kolm::frame::correlation_cache(*kind);
  if (cache == nullptr) return 0;
  {
    const std::lock_guard<std::mutex> hold(kolm::frame::correlation_cache_lock());
    if (const auto hit = cache->find(key); hit != cache->end()) {
      write_list(list, hit->second);
      return count_of(hit->second);
    }
  }
  return CreateCorrelationList(kind, key, list);
}

int CQVPacking::CreateCorrelationList(int* kind, char* key, char* list) {
  if (kind == nullptr || key == nullptr || list == nullptr) return 0;
  const std::vector<std::string_view> k = fields_of(key);
  if (k.size() != 4) return 0;
  // A field longer than a catalogue name names nothing the catalogue holds.
  for (std::string_view f : k)
    if (f.size() > kNameLimit) return 0;
  kolm::frame::CorrelationCache* cache = kolm::frame::correlation_cache(*kind);
  if (cache == nullptr) return 0;
  bool anyNull = false;
  for (std::string_view f : k) anyNull = anyNull || f == "NULL";

  std::string built;
  for (const kolm::catalogue::CorrelationListRow& row : kolm::catalogue::correlation_list_table(*kind)) {
    if (k[0] != row.packType) continue;
    built = row.methods;
    if (*kind == 2) built += ",MOD-TSAI";
    const bool raschig = k[1] == "RASCHIG";
    if (raschig) built += ",RASCHIG";
    if (!(raschig && *kind != 2) && k[1] != "SULZER" && !anyNull && has_billet_constants(k)) built += ",BILLET-99";
    break;
  }
  write_list(list, built);
  const std::lock_guard<std::mutex> hold(kolm::frame::correlation_cache_lock());
  cache->emplace(CacheText{key}, CacheText{built});
  return count_of(built);
}

int CQVPacking::findIndexByMethod(char* list, char* name) {
  if (list == nullptr || name == nullptr) return -1;
  const std::vector<std::string_view> f = fields_of(list);
  for (std::size_t i = 0; i < f.size(); ++i)
    if (f[i] == name) return static_cast<int>(i);
  return -1;
}

// Behind the boundary guard an exception gives no methods (0) and no position (-1).
extern "C" int QVKOLM_getNumberOfCorrelationsForPacking(int* kind, char* key, char* listOut) {
  return kolm::platform::at_boundary([&] { return CQVPacking::getNumberOfCorrelationsForPacking(kind, key, listOut); },
                                     kolm::platform::code_failure(0));
}

extern "C" int QVKOLM_findIndexByMethod(char* list, char* name) {
  return kolm::platform::at_boundary([&] { return CQVPacking::findIndexByMethod(list, name); },
                                     kolm::platform::code_failure(-1));
}
