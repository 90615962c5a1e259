// Registry of outside packing-vendor component factories and the instance wrapper.
#include "platform/packing_component.h"

#include <atomic>
#include <cctype>
#include <map>
#include <mutex>

#include "platform/boundary.h"
#include "platform/host_call.h"

namespace kolm::platform {

namespace {

struct Registration {
  KOLM_PackingComponentFactory factory;
  void* context;
};

// Names compare without regard to case, as ProgIDs and class identifiers do. A name is looked up
// as it stands, without a string made for it (a lookup per packed segment allocates nothing).
struct NoCase {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const {
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
      if (a[i] == b[i]) continue;  // the same character folds to the same
      const int x = std::tolower(static_cast<unsigned char>(a[i])), y = std::tolower(static_cast<unsigned char>(b[i]));
      if (x != y) return x < y;
    }
    return a.size() < b.size();
  }
};

struct Registry {
  std::mutex mutex;
  std::map<std::string, Registration, NoCase> factories;
  // Whether factories holds any, set under the mutex: a lookup where none is registered (a host
  // without the component, on every packed segment) answers without taking the mutex.
  std::atomic<bool> any{false};
};

Registry& registry() {
  static Registry r;
  return r;
}

bool find(std::string_view name, Registration& out) {
  if (!any_packing_component()) return false;
  Registry& r = registry();
  const std::lock_guard<std::mutex> lock(r.mutex);
  const auto it = r.factories.find(name);
  if (it == r.factories.end()) return false;
  out = it->second;
  return true;
}

}  // namespace

bool any_packing_component() noexcept { return registry().any.load(std::memory_order_acquire); }

namespace {

// Runs one operation; a status other than 0 becomes a ComponentError with the component's text.
template <class Op>
void checked(Op&& op) {
  char error[KOLM_COMPONENT_ERROR_LENGTH] = {};
  const std::int32_t status = call_host([&] { return op(error); });
  if (status != 0) {
    error[KOLM_COMPONENT_ERROR_LENGTH - 1] = '\0';
    throw ComponentError(status, error);
  }
}

}  // namespace

PackingComponent::PackingComponent(std::string_view progid, std::string_view clsid) {
  Registration reg{};
  if (!find(progid, reg) && !find(clsid, reg)) return;
  if (reg.factory == nullptr) return;
  KOLM_PackingComponent made{};
  if (call_host([&] { return reg.factory(reg.context, &made); }) != 0 || made.ops == nullptr) return;
  c_ = made;
}

PackingComponent::~PackingComponent() {
  if (c_.ops != nullptr && c_.ops->release != nullptr) call_host([&] { c_.ops->release(c_.self); });
}

#define KOLM_COMPONENT_PUT(name, type)                                           \
  void PackingComponent::name(type v) {                                          \
    checked([&](char* error) { return c_.ops->name(c_.self, v, error); });       \
  }
KOLM_COMPONENT_PUT(put_packing_index, std::int32_t)
KOLM_COMPONENT_PUT(put_diameter, double)
KOLM_COMPONENT_PUT(put_foaming_factor, double)
KOLM_COMPONENT_PUT(put_vapour_flow, double)
KOLM_COMPONENT_PUT(put_liquid_flow, double)
KOLM_COMPONENT_PUT(put_vapour_density, double)
KOLM_COMPONENT_PUT(put_liquid_density, double)
KOLM_COMPONENT_PUT(put_vapour_viscosity, double)
KOLM_COMPONENT_PUT(put_liquid_viscosity, double)
KOLM_COMPONENT_PUT(put_surface_tension, double)
#undef KOLM_COMPONENT_PUT

#define KOLM_COMPONENT_GET(name)                                                  \
  double PackingComponent::name() {                                               \
    double v = 0.0;                                                               \
    checked([&](char* error) { return c_.ops->name(c_.self, &v, error); });       \
    return v;                                                                     \
  }
KOLM_COMPONENT_GET(get_capacity)
KOLM_COMPONENT_GET(get_result1)
KOLM_COMPONENT_GET(get_result2)
KOLM_COMPONENT_GET(get_pressure_drop)
KOLM_COMPONENT_GET(get_holdup)
#undef KOLM_COMPONENT_GET

std::string PackingComponent::get_text() {
  char text[KOLM_COMPONENT_ERROR_LENGTH] = {};
  checked([&](char* error) { return c_.ops->get_text(c_.self, text, KOLM_COMPONENT_ERROR_LENGTH, error); });
  text[KOLM_COMPONENT_ERROR_LENGTH - 1] = '\0';
  return text;
}

void PackingComponent::calculate() {
  checked([&](char* error) { return c_.ops->calculate(c_.self, error); });
}

}  // namespace kolm::platform

int32_t KOLM_RegisterPackingComponent(const char* name, KOLM_PackingComponentFactory factory, void* context) {
  return kolm::platform::at_boundary(
      [&]() -> int32_t {
        if (name == nullptr || name[0] == '\0') return 1;
        auto& r = kolm::platform::registry();
        const std::lock_guard<std::mutex> lock(r.mutex);
        if (factory == nullptr) {
          r.factories.erase(name);
        } else {
          r.factories[name] = {factory, context};
        }
        r.any.store(!r.factories.empty(), std::memory_order_release);
        return 0;
      },
      []() noexcept -> int32_t { return 1; });
}
