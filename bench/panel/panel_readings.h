// What the flight's panel shows in one frame, element by element, under
// names a reader of the trace understands, and the few readings the plot and
// the tests take from it (instrument_readings.h).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "bench/core/gauge_view.h"
#include "bench/panel/instrument_readings.h"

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

}  // namespace bench::panel
