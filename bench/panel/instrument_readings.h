// The few readings the plot, the sound and the tests take from the panel, each
// read off one instrument's elements by their chain positions: the variometer's
// needle and average climb, its final-glide line, the speed-to-fly arrow, the
// altimeter, the airspeed and the radio's display.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "bench/core/gauge_view.h"

namespace bench::panel {

// Readings the plot and the tests use; empty where the gauge shows nothing.
struct InstrumentReadings {
    std::optional<double> vario_needle_mps;      // the electronic variometer's needle, m/s at its middle range
    std::optional<double> average_climb_mps;     // its second text line
    std::optional<int> stf_arrow;                // its speed-to-fly arrow image (zendavar/instrument.h)
    std::optional<int> required_altitude_m;      // its final-glide line, when final glide is active
    std::optional<double> glide_distance_km;     // the same line's distance
    std::string menu_text;                       // its first text line
    std::optional<double> plain_vario_mps;       // the mechanical variometer's needle
    std::optional<double> altimeter_m;           // the altimeter's long needle, read back to metres
    std::optional<double> airspeed_kt;           // the airspeed needle's value
    std::string radio_text;
};

// Each instrument's part of the readings, from its gauge's view.
using ReadInstrument = void (*)(const GaugeView& view, InstrumentReadings& shown);
void read_electronic_variometer(const GaugeView& view, InstrumentReadings& shown);
void read_plain_variometer(const GaugeView& view, InstrumentReadings& shown);
void read_airspeed_indicator(const GaugeView& view, InstrumentReadings& shown);
void read_altimeter(const GaugeView& view, InstrumentReadings& shown);
void read_com_radio(const GaugeView& view, InstrumentReadings& shown);

// Every instrument's readings, each from the first gauge of its module on the panel.
InstrumentReadings read_instruments(std::span<const GaugeView> views);

// The climb the electronic variometer's needle shows in m/s of its scale (its
// value / 256), or none while the needle is hidden (the instrument off) or the
// panel has no such gauge. What the sound plays and the plot draws.
std::optional<double> vario_needle_climb_mps(std::span<const GaugeView> views);

// The speed command as the electronic variometer shows it in speed-to-fly
// indication (its mode symbol the cruise arrow): the speed-to-fly arrow's step
// read back to the speed to fly less the airspeed, km/h, at the middle of the
// step (positive: fly faster; 0: no arrow, within 10 km/h). None outside
// speed-to-fly indication, while the instrument is not operating, or without
// such a gauge. What the speed-command sound plays.
std::optional<double> speed_command_kmh(std::span<const GaugeView> views);

}  // namespace bench::panel
