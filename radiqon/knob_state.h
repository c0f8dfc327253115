// The radio's four knobs: their detents, the clicks that turn them (the
// tuning knob's clicks also step the simulator's com frequency) and the angles
// their needle elements show. Where each stands is in the module's state
// record (radio_state.h).
#pragma once

#include <cstdint>

#include "contract/gauge_records.h"

namespace radiqon {

// Outer tuning ring: 19 detents, 0..18 for 118..136 MHz, wrapping round.
inline constexpr std::int32_t mhz_positions = 19;
// Inner tuning knob: 20 detents of the fraction, a full turn, wrapping round.
inline constexpr std::int32_t khz_positions = 20;
// Volume detents 0..9 and channel detents 0..10, each with end stops.
inline constexpr std::int32_t volume_top = 9;
inline constexpr std::int32_t channel_top = 10;

// Mouse callbacks: one detent per call; each returns the event flags unchanged.
std::uint32_t GAUGE_CALL volume_up(PixelPoint* point, std::uint32_t event_flags);
std::uint32_t GAUGE_CALL volume_down(PixelPoint* point, std::uint32_t event_flags);
std::uint32_t GAUGE_CALL channel_up(PixelPoint* point, std::uint32_t event_flags);
std::uint32_t GAUGE_CALL channel_down(PixelPoint* point, std::uint32_t event_flags);
std::uint32_t GAUGE_CALL mhz_up(PixelPoint* point, std::uint32_t event_flags);
std::uint32_t GAUGE_CALL mhz_down(PixelPoint* point, std::uint32_t event_flags);
// A turn of the inner knob past its zero detent also turns the megahertz:
// the megahertz event goes out before the fraction event.
std::uint32_t GAUGE_CALL khz_up(PixelPoint* point, std::uint32_t event_flags);
std::uint32_t GAUGE_CALL khz_down(PixelPoint* point, std::uint32_t event_flags);

// Knob angles in degrees clockwise from the bitmap as drawn; the argument is
// ignored (these needles have no source variable).
double GAUGE_CALL volume_knob_cb(SimVar* unused);   // 30 per detent from -45
double GAUGE_CALL channel_knob_cb(SimVar* unused);  // 30 per detent from -30
double GAUGE_CALL mhz_ring_cb(SimVar* unused);      // 19 per megahertz
double GAUGE_CALL khz_knob_cb(SimVar* unused);      // 18 per fraction step

}  // namespace radiqon
