// Reading the instruments back from their gauges' views.
#include "bench/panel/instrument_readings.h"

#include <cstdio>
#include <cstdlib>

#include "altrimo/altitude_needles.h"
#include "bench/panel/instruments.h"
#include "contract/numeric.h"
#include "contract/units.h"

namespace bench::panel {
namespace {

// The needles' scales are the instruments' own: the variometers' needles in
// 1/256 m/s, the long altimeter needle turning altrimo::hundreds_needle_deg_per_m
// from altrimo::dial_zero_deg at zero.
constexpr double vario_units_per_mps = contract::vertical_speed_units_per_mps;

// The speed-to-fly arrow shows no arrow within 10 km/h of the speed to fly and
// grows by an image every 5 km/h beyond; its largest images stand for all
// beyond 35 km/h.
constexpr double arrow_on_speed_kmh = 10.0;
constexpr double arrow_step_kmh = 5.0;

// The element at `chain_position` of the gauge's chain.
const ElementView* element_at(const GaugeView& view, int chain_position) {
    const auto index = static_cast<std::size_t>(chain_position - 1);
    if (index < view.elements.size() && view.elements[index].chain_position == chain_position) {
        return &view.elements[index];
    }
    return nullptr;
}

// The element's value while it is shown.
std::optional<double> shown_value(const GaugeView& view, int chain_position) {
    const ElementView* found = element_at(view, chain_position);
    if (found == nullptr || found->hidden || !found->value) return std::nullopt;
    return found->value;
}

std::optional<double> electronic_vario_needle_mps(const GaugeView& view) {
    const ElementView* needle = element_at(view, zendavar::chain_vario_needle);
    if (needle == nullptr || needle->element == nullptr || needle->element->kind != element_needle) return std::nullopt;
    if (needle->hidden || !needle->value) return std::nullopt;
    return *needle->value / vario_units_per_mps;
}

}  // namespace

void read_electronic_variometer(const GaugeView& view, InstrumentReadings& shown) {
    shown.vario_needle_mps = electronic_vario_needle_mps(view);
    if (const ElementView* line2 = element_at(view, zendavar::chain_line2); line2 != nullptr && !line2->text.empty()) {
        shown.average_climb_mps = std::strtod(line2->text.c_str(), nullptr);
    }
    if (auto arrow = shown_value(view, zendavar::chain_stf_arrow)) {
        shown.stf_arrow = contract::truncate_to_int32(*arrow);
    }
    if (const ElementView* line1 = element_at(view, zendavar::chain_line1); line1 != nullptr) {
        shown.menu_text = line1->text;
        // The final-glide line: required altitude, then the distance ("%4d %4.1f").
        int required = 0;
        double distance = 0.0;
        char rest = 0;
        // A distance of zero is no final glide: nothing entered yet, or the goal reached.
        if (std::sscanf(line1->text.c_str(), "%d %lf%c", &required, &distance, &rest) == 2 && distance > 0.0) {
            shown.required_altitude_m = required;
            shown.glide_distance_km = distance;
        }
    }
}

void read_plain_variometer(const GaugeView& view, InstrumentReadings& shown) {
    if (auto needle = shown_value(view, pollavar::chain_needle)) shown.plain_vario_mps = *needle / vario_units_per_mps;
}

void read_airspeed_indicator(const GaugeView& view, InstrumentReadings& shown) {
    shown.airspeed_kt = shown_value(view, fartelo::chain_airspeed_needle);
}

void read_altimeter(const GaugeView& view, InstrumentReadings& shown) {
    if (const ElementView* needle = element_at(view, altrimo::chain_hundreds_needle); needle != nullptr && needle->value) {
        shown.altimeter_m = (*needle->value - altrimo::dial_zero_deg) / altrimo::hundreds_needle_deg_per_m;
    }
}

void read_com_radio(const GaugeView& view, InstrumentReadings& shown) {
    if (const ElementView* radio = element_at(view, radiqon::chain_frequency); radio != nullptr) {
        shown.radio_text = radio->text;
    }
}

InstrumentReadings read_instruments(std::span<const GaugeView> views) {
    InstrumentReadings shown;
    for (const Instrument& instrument : instruments) {
        if (instrument.read == nullptr) continue;
        for (const GaugeView& view : views) {
            if (view.module_name != instrument.module) continue;
            instrument.read(view, shown);
            break;
        }
    }
    return shown;
}

namespace {

// The first electronic variometer's view on the panel, or nullptr.
const GaugeView* electronic_variometer(std::span<const GaugeView> views) {
    constexpr std::string_view vario_module = instrument_of(zendavar::chain_elements).module;
    for (const GaugeView& view : views) {
        if (view.module_name == vario_module) return &view;
    }
    return nullptr;
}

}  // namespace

std::optional<double> vario_needle_climb_mps(std::span<const GaugeView> views) {
    const GaugeView* vario = electronic_variometer(views);
    return vario == nullptr ? std::nullopt : electronic_vario_needle_mps(*vario);
}

std::optional<double> speed_command_kmh(std::span<const GaugeView> views) {
    const GaugeView* vario = electronic_variometer(views);
    if (vario == nullptr) return std::nullopt;
    const std::optional<double> symbol = shown_value(*vario, zendavar::chain_mode_symbol);
    const std::optional<double> arrow = shown_value(*vario, zendavar::chain_stf_arrow);
    if (!symbol || !arrow || contract::truncate_to_int32(*symbol) != zendavar::mode_symbol_cruise) return std::nullopt;
    const int image = contract::truncate_to_int32(*arrow);
    if (image < zendavar::arrow_slowest || image > zendavar::arrow_fastest) return std::nullopt;
    const int steps = image - zendavar::arrow_none;   // negative: fly slower
    if (steps == 0) return 0.0;
    const double size_kmh = arrow_on_speed_kmh + arrow_step_kmh * (std::abs(steps) - 0.5);
    return steps > 0 ? size_kmh : -size_kmh;
}

}  // namespace bench::panel
