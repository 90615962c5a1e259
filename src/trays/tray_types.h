// The tray types, one row each: code, catalogue name, the rating routine of the rating core, the
// flooding methods a rating and a sizing section accept, the valve types and the default one, and
// the downcomer-flood rule. The rating core, the rating driver and the section checks of the
// object layer look rows up here.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "channel/engctl.h"
#include "trays/tray_drivers.h"

namespace kolm::trays {

template <class R>
using TrayRater = void (*)(RatedTray<R>&, const StageLoad<R>&, StageGeometry<R>&, TrayRating<R>&, channel::ENGCTL&);

// The flooding methods a section of the tray type accepts. A method outside the list fails the
// section's check, or is set missing when other_cleared (with an empty list: the tray type takes
// no method at all).
struct AcceptedMethods {
  std::span<const std::int64_t> methods;
  bool other_cleared;
};

template <class R>
struct TrayType {
  std::int64_t code;
  std::string_view name;  // the catalogue's name
  TrayRater<R> rate;      // the rating routine of the rating core
  AcceptedMethods rating;
  AcceptedMethods sizing;
  std::span<const std::int64_t> valve_types;        // empty: a tray without valves
  std::int64_t default_valve;                       // the valve type of a section that gives none
  std::span<const std::int64_t> bulletin_960_1_valves;  // valve types rated by Bulletin 960-1 only
  bool dc_flood_from_capacity;  // downcomer flood of a pass: 100 over its capacity ratio
};

// Every row, in code order.
template <class R>
std::span<const TrayType<R>> tray_types();

// The row of a tray type; nullptr for a code without one.
template <class R>
const TrayType<R>* tray_type(std::int64_t code);

// The rating routine of a tray type: a code without a row rates as bubble caps.
template <class R>
TrayRater<R> tray_rater(std::int64_t code);

// Whether a tray type has valves (the rating core rates it whatever its flooding method).
bool valve_tray_type(std::int64_t code);

// Whether the list holds the code.
bool listed(std::span<const std::int64_t> codes, std::int64_t code);

}  // namespace kolm::trays
