// The radio's knobs: detents, end stops, the tuning knob's wraps and the
// events they send, and the knob angles.
#include "radiqon/knob_state.h"

#include "contract/sim_vars.h"
#include "radiqon/com_events.h"
#include "radiqon/radio_state.h"

namespace radiqon {

namespace {

constexpr std::int32_t mhz_last = mhz_positions - 1;
constexpr std::int32_t khz_last = khz_positions - 1;

// Needle angles, degrees clockwise from the bitmap as drawn. The small knobs'
// marks are drawn pointing left: volume 0 stands at half past seven, channel 0
// at eight o'clock; the tuning marks are drawn pointing up.
constexpr std::int32_t volume_deg_per_detent = 30;
constexpr std::int32_t volume_zero_deg = -45;
constexpr std::int32_t channel_deg_per_detent = 30;
constexpr std::int32_t channel_zero_deg = -30;
constexpr std::int32_t ring_deg_per_mhz = 19;
constexpr std::int32_t knob_deg_per_step = 18;

// One detent towards the stop, none at or beyond it. The comparisons keep a
// position that was set outside its range from overflowing.
void step_up_to(std::int32_t& position, std::int32_t top) {
    if (position < top) {
        ++position;
    }
}

void step_down_to(std::int32_t& position, std::int32_t bottom) {
    if (position > bottom) {
        --position;
    }
}

// One detent round a knob without stops: past the last detent comes the first.
void turn_up(std::int32_t& position, std::int32_t last) { position = position >= last ? 0 : position + 1; }
void turn_down(std::int32_t& position, std::int32_t last) { position = position <= 0 ? last : position - 1; }

// degrees_per_detent x position + offset in 32-bit integers. Positions stay
// within their detents, so this never wraps; a position set far outside them
// wraps modulo 2^32 (as the 32-bit multiplication does) instead of overflowing.
double knob_angle_deg(std::int32_t position, std::int32_t degrees_per_detent, std::int32_t offset_deg) {
    const std::uint32_t wrapped = static_cast<std::uint32_t>(degrees_per_detent) * static_cast<std::uint32_t>(position) +
                                  static_cast<std::uint32_t>(offset_deg);
    return static_cast<double>(static_cast<std::int32_t>(wrapped));
}

}  // namespace

std::uint32_t volume_up(PixelPoint*, std::uint32_t event_flags) {
    step_up_to(state.volume_position, volume_top);
    return event_flags;
}

std::uint32_t volume_down(PixelPoint*, std::uint32_t event_flags) {
    step_down_to(state.volume_position, 0);
    return event_flags;
}

std::uint32_t channel_up(PixelPoint*, std::uint32_t event_flags) {
    step_up_to(state.channel_position, channel_top);
    return event_flags;
}

std::uint32_t channel_down(PixelPoint*, std::uint32_t event_flags) {
    step_down_to(state.channel_position, 0);
    return event_flags;
}

std::uint32_t mhz_up(PixelPoint*, std::uint32_t event_flags) {
    turn_up(state.mhz_index, mhz_last);
    contract::send_event(contract::event::com_mhz_up, step_parameter);
    return event_flags;
}

std::uint32_t mhz_down(PixelPoint*, std::uint32_t event_flags) {
    turn_down(state.mhz_index, mhz_last);
    contract::send_event(contract::event::com_mhz_down, step_parameter);
    return event_flags;
}

std::uint32_t khz_up(PixelPoint*, std::uint32_t event_flags) {
    if (state.khz_index >= khz_last) {
        state.khz_index = 0;
        turn_up(state.mhz_index, mhz_last);
        contract::send_event(contract::event::com_mhz_up, step_parameter);
    } else {
        ++state.khz_index;
    }
    contract::send_event(contract::event::com_fraction_up, step_parameter);
    return event_flags;
}

std::uint32_t khz_down(PixelPoint*, std::uint32_t event_flags) {
    if (state.khz_index <= 0) {
        state.khz_index = khz_last;
        turn_down(state.mhz_index, mhz_last);
        contract::send_event(contract::event::com_mhz_down, step_parameter);
    } else {
        --state.khz_index;
    }
    contract::send_event(contract::event::com_fraction_down, step_parameter);
    return event_flags;
}

double volume_knob_cb(SimVar*) { return knob_angle_deg(state.volume_position, volume_deg_per_detent, volume_zero_deg); }
double channel_knob_cb(SimVar*) {
    return knob_angle_deg(state.channel_position, channel_deg_per_detent, channel_zero_deg);
}
double mhz_ring_cb(SimVar*) { return knob_angle_deg(state.mhz_index, ring_deg_per_mhz, 0); }
double khz_knob_cb(SimVar*) { return knob_angle_deg(state.khz_index, knob_deg_per_step, 0); }

}  // namespace radiqon
