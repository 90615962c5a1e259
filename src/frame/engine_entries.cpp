// The engine entries: a call with a null pointer the entry needs refused, the call-mode rule, then
// the driver with the arguments unchanged.
#include <cstdint>
#include <utility>

#include "channel/entry_arguments.h"
#include "channel/engctl.h"
#include "channel/handles.h"
#include "channel/messages.h"
#include "kolm/engine.h"
#include "kolm/messages.h"
#include "kolm/results.h"
#include "packing/packed_section_driver.h"
#include "frame/engine_drivers.h"
#include "platform/boundary.h"
#include "trays/tray_drivers.h"

namespace kolm::frame {

using channel::ENGCTL;
using channel::kCallModeCreate;

using channel::create_entry_objects;

namespace {

// The drivers a test installed in place of the engine's; nullptr: the engine's own.
TrayRatingDriver installed_tray_rating_driver = nullptr;
TraySizingDriver installed_tray_sizing_driver = nullptr;
PackedSectionDriver installed_packed_section_driver = nullptr;

// Runs an entry's body behind the boundary guard: an exception files the record of an unexpected
// exception in the results list RESOBJ (none without a list) and the entry returns.
template <class Body>
void run_entry(const ENGCTL& ctl, Body&& body) {
  platform::at_boundary(std::forward<Body>(body), [&ctl]() noexcept {
    channel::file_unexpected_exception(channel::from_handle<CQVKOLMResults>(ctl.RESOBJ));
  });
}

}  // namespace

void install_tray_drivers(TrayRatingDriver rating, TraySizingDriver sizing) {
  installed_tray_rating_driver = rating;
  installed_tray_sizing_driver = sizing;
}

void install_packed_section_driver(PackedSectionDriver driver) { installed_packed_section_driver = driver; }

}  // namespace kolm::frame

extern "C" {

KOLM_API void QVKOLM_PACKSR(KOLM_PACKSR_ARGS(KOLM_ARG_PARAM)) {
  if (kolm::platform::refuse_null(__func__, KOLM_FIRST_NULL_ARGUMENT(PACKSR))) return;
  kolm::frame::run_entry(*ENGCTL, [&] {
    kolm::frame::create_entry_objects(*ENGCTL);
    const kolm::frame::PackedSectionDriver driver = kolm::frame::installed_packed_section_driver != nullptr
                                                        ? kolm::frame::installed_packed_section_driver
                                                        : &kolm::packing::PACKSR;
    driver(KOLM_PACKSR_ARGS(KOLM_ARG_NAME));
  });
}

KOLM_API void QVKOLM_TRAYRT(KOLM_TRAYRT_ARGS(KOLM_ARG_PARAM)) {
  if (kolm::platform::refuse_null(__func__, KOLM_FIRST_NULL_ARGUMENT(TRAYRT))) return;
  kolm::frame::run_entry(*ENGCTL, [&] {
    // The driver does not write the per-tray volumes and froth height when the entry creates its
    // objects; it receives cells of the call's own then, so that the caller's arrays stay untouched.
    double volume_on_tray = 0.0, volume_in_downcomer = 0.0, froth_height = 0.0;
    if (kolm::frame::create_entry_objects(*ENGCTL)) {
      VOLTRAY = &volume_on_tray;
      VOLDC = &volume_in_downcomer;
      HFROTH = &froth_height;
    }
    const auto driver = kolm::frame::installed_tray_rating_driver ? kolm::frame::installed_tray_rating_driver : kolm::trays::TRAYRTDRV;
    driver(KOLM_TRAYRT_ARGS(KOLM_ARG_NAME));
  });
}

KOLM_API void QVKOLM_TRAYSZ(KOLM_TRAYSZ_ARGS(KOLM_ARG_PARAM)) {
  if (kolm::platform::refuse_null(__func__, KOLM_FIRST_NULL_ARGUMENT(TRAYSZ))) return;
  kolm::frame::run_entry(*ENGCTL, [&] {
    kolm::frame::create_entry_objects(*ENGCTL);
    const auto driver = kolm::frame::installed_tray_sizing_driver ? kolm::frame::installed_tray_sizing_driver : kolm::trays::TRAYSZDRV;
    driver(KOLM_TRAYSZ_ARGS(KOLM_ARG_NAME));
  });
}

}  // extern "C"
