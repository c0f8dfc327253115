// What the flight's panel shows in one frame, element by element, under
// names a reader of the trace understands, and the few readings the plot and
// the tests take from it: the variometer's needle and average climb, its
// final-glide line, the speed-to-fly arrow and the altimeter.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "bench/core/gauge_view.h"

namespace bench::panel {

// One element's reading.
struct ElementReading {
    std::string name;                 // "zendavar.vario_needle", ...
    bool is_text = false;
    std::optional<double> value;      // needles, icons, sprite: the callback's value
    std::optional<double> angle_deg;  // needles and the sprite: the drawn angle
    std::string text;                 // strings
    bool hidden = false;
};

// Every element of every gauge but the static backgrounds, in panel and chain order.
std::vector<ElementReading> read_panel(std::span<const GaugeView> views);

// Reads the panel frame after frame into the same readings, the elements'
// names built once for the gauges on the panel (again only when the panel's
// gauges or their chains change).
class PanelReader {
public:
    // What read_panel(views) gives.
    const std::vector<ElementReading>& read(std::span<const GaugeView> views);

private:
    bool same_panel(std::span<const GaugeView> views) const;
    std::vector<ElementReading> readings_;
    std::vector<std::string> modules_;          // the gauges the names are of
    std::vector<std::size_t> chain_lengths_;
};

// The name of the element at `chain_position` of `module`'s chain.
std::string element_name(std::string_view module, int chain_position, int kind);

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

InstrumentReadings read_instruments(std::span<const GaugeView> views);

}  // namespace bench::panel
