// The registry of outside packing-vendor components and one created instance of such a component.
//
// A host registers a factory under a ProgID or a class identifier (kolm/platform.h). The client
// creates an instance by ProgID, else by class identifier; each operation of the instance throws
// ComponentError when the component reports a failure, and the instance is released when the
// handle goes out of scope, on every path.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "kolm/platform.h"

namespace kolm::platform {

// A failure reported by the component: its status and error text.
class ComponentError : public std::runtime_error {
 public:
  ComponentError(std::int32_t status, const std::string& text) : std::runtime_error(text), status_(status) {}
  std::int32_t status() const { return status_; }

 private:
  std::int32_t status_;
};

// Whether a factory is registered under any name: where none is, every PackingComponent is empty.
bool any_packing_component() noexcept;

class PackingComponent {
 public:
  // Creates an instance from the factory registered under progid, else under clsid; without one
  // (or when the factory gives none) the handle is empty.
  PackingComponent(std::string_view progid, std::string_view clsid);
  ~PackingComponent();
  PackingComponent(const PackingComponent&) = delete;
  PackingComponent& operator=(const PackingComponent&) = delete;

  explicit operator bool() const { return c_.ops != nullptr; }

  void put_packing_index(std::int32_t index);
  void put_diameter(double v);
  void put_foaming_factor(double v);
  void put_vapour_flow(double v);
  void put_liquid_flow(double v);
  void put_vapour_density(double v);
  void put_liquid_density(double v);
  void put_vapour_viscosity(double v);
  void put_liquid_viscosity(double v);
  void put_surface_tension(double v);
  double get_capacity();
  double get_result1();
  double get_result2();
  double get_pressure_drop();
  double get_holdup();
  std::string get_text();
  void calculate();

 private:
  KOLM_PackingComponent c_{};
};

}  // namespace kolm::platform
