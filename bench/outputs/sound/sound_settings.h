// What a pilot can set of the audio variometer's sound: which readings sound
// (the climb mode), the dead band, the pitch at zero and at both ends of the
// scale, the beeps' period and duty at zero and at full climb, a filter of
// its own on the reading, the volume, and the speed-command sound played in
// speed-to-fly indication instead of the climb.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace bench::audio {

inline constexpr double full_scale_mps = 5.0;   // the needle at its end stop, middle range

// In speed-to-fly indication the speed command sounds on the climb's scale:
// 10 km/h too fast sounds as 1 m/s of climb ("pull up"), 10 km/h too slow as
// 1 m/s of sink ("push").
inline constexpr double speed_command_kmh_per_mps = 10.0;

// The synthesiser's own shape, the same for every profile.
inline constexpr double edge_ramp_s = 0.004;     // fade in and out of a beep
inline constexpr double pitch_glide_s = 0.010;   // time constant of the glide to a new pitch
inline constexpr double buzz_period_s = 0.050;   // the zero-lift buzz: a fast rattle at the zero pitch
inline constexpr double buzz_duty = 0.5;

// Which readings sound, outside the dead band.
enum class ClimbMode {
    climb_only,        // beeps in climb; sink is silent
    climb_and_sink,    // beeps in climb, a continuous tone in sink
    zero_lift_buzz,    // as climb_and_sink, and a buzz inside the dead band instead of silence
};

// A reading range kept silent (or buzzing), in m/s of the needle's scale (LOW < HIGH).
struct DeadBand {
    double low_mps = 0.0;
    double high_mps = 0.0;
};

struct SoundSettings {
    ClimbMode mode = ClimbMode::climb_and_sink;
    std::optional<DeadBand> dead_band;      // none: every reading sounds
    double zero_hz = 500.0;                 // pitch at zero climb
    double full_climb_hz = 1500.0;          // at +full scale
    double full_sink_hz = 200.0;            // at -full scale
    double zero_period_s = 0.600;           // a beep every so often at zero climb
    double full_climb_period_s = 0.150;     // and at full climb
    double zero_duty = 0.5;                 // the part of each period a beep sounds, at zero climb
    double full_climb_duty = 0.5;           // and at full climb
    double filter_s = 0.0;                  // time constant of the sound's own filter on the reading; 0: none
    double volume = 0.5;                    // 0 silent .. 1 full scale
    bool speed_command = false;             // in speed-to-fly indication, sound the speed command
    std::optional<DeadBand> speed_command_dead_band = DeadBand{-1.0, 1.0};
};

// The limits a setting is kept within.
inline constexpr double lowest_pitch_hz = 50.0, highest_pitch_hz = 4000.0;
inline constexpr double shortest_period_s = 0.05, longest_period_s = 3.0;
inline constexpr double least_duty = 0.1, most_duty = 0.9;
inline constexpr double shortest_filter_s = 0.1, longest_filter_s = 5.0;

// The mode's name on a command line and in the README ("climb", "climb-sink", "buzz").
std::string_view mode_name(ClimbMode mode);
// The mode of that name, or none.
std::optional<ClimbMode> mode_named(std::string_view name);

// What is wrong with the settings ("pitch at zero 20 Hz is below 50 Hz"), or
// nothing: pitches, periods and duties within their limits, the filter 0 or
// within its limits, the volume 0..1, each dead band LOW below HIGH.
std::optional<std::string> settings_fault(const SoundSettings& settings);

}  // namespace bench::audio
