// Naming the panel's elements and reading the instruments back.
#include "bench/panel/panel_readings.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "altrimo/altitude_needles.h"
#include "altrimo/instrument.h"
#include "contract/element_chain.h"
#include "contract/gauge_records.h"
#include "contract/numeric.h"
#include "contract/units.h"
#include "fartelo/instrument.h"
#include "pollavar/instrument.h"
#include "radiqon/instrument.h"
#include "zendavar/instrument.h"

namespace bench::panel {
namespace {

// The five instruments' named elements, each instrument's own table.
struct InstrumentChain {
    std::string_view module;
    std::span<const contract::ChainElement> elements;
};

constexpr std::array<InstrumentChain, 5> instrument_chains{{
    {"zendavar", zendavar::chain_elements},
    {"pollavar", pollavar::chain_elements},
    {"fartelo", fartelo::chain_elements},
    {"altrimo", altrimo::chain_elements},
    {"radiqon", radiqon::chain_elements},
}};

// The needles' scales are the instruments' own: the long altimeter needle
// turns altrimo::hundreds_needle_deg_per_m from altrimo::dial_zero_deg at zero.
constexpr double vario_units_per_mps = contract::vertical_speed_units_per_mps;

}  // namespace

std::string element_name(std::string_view module, int chain_position, int kind) {
    for (const InstrumentChain& chain : instrument_chains) {
        if (chain.module != module) continue;
        for (const contract::ChainElement& named : chain.elements) {
            if (named.position == chain_position) return std::string(module) + "." + std::string(named.name);
        }
    }
    const char* kind_name = kind == element_needle ? "needle" : kind == element_string ? "text"
                          : kind == element_icon   ? "icon"   : kind == element_sprite ? "sprite" : "element";
    return std::string(module) + "." + kind_name + std::to_string(chain_position);
}

namespace {

// The element's value, angle, text and hidden bit into `reading`, which is named already.
void take_reading(const ElementView& element, ElementReading& reading) {
    const int kind = element.element->kind;
    reading.is_text = kind == element_string;
    reading.hidden = element.hidden;
    if (reading.is_text) {
        reading.text = element.text;
    } else {
        reading.value = element.value;
        if (kind == element_needle || kind == element_sprite) reading.angle_deg = element.angle_deg;
    }
}

}  // namespace

std::vector<ElementReading> read_panel(std::span<const GaugeView> views) {
    std::vector<ElementReading> readings;
    for (const GaugeView& view : views) {
        for (const ElementView& element : view.elements) {
            const int kind = element.element->kind;
            if (kind == element_static_image) continue;
            ElementReading reading;
            reading.name = element_name(view.module_name, element.chain_position, kind);
            take_reading(element, reading);
            readings.push_back(std::move(reading));
        }
    }
    return readings;
}

bool PanelReader::same_panel(std::span<const GaugeView> views) const {
    if (views.size() != modules_.size()) return false;
    for (std::size_t i = 0; i < views.size(); ++i) {
        if (views[i].module_name != modules_[i] || views[i].elements.size() != chain_lengths_[i]) return false;
    }
    return true;
}

const std::vector<ElementReading>& PanelReader::read(std::span<const GaugeView> views) {
    if (!same_panel(views)) {
        readings_ = read_panel(views);
        modules_.clear();
        chain_lengths_.clear();
        for (const GaugeView& view : views) {
            modules_.push_back(view.module_name);
            chain_lengths_.push_back(view.elements.size());
        }
        return readings_;
    }
    auto reading = readings_.begin();
    for (const GaugeView& view : views) {
        for (const ElementView& element : view.elements) {
            if (element.element->kind == element_static_image) continue;
            if (reading == readings_.end() || reading->is_text != (element.element->kind == element_string)) {
                modules_.clear();   // a chain of another shape: named afresh
                return read(views);
            }
            take_reading(element, *reading++);
        }
    }
    return readings_;
}

InstrumentReadings read_instruments(std::span<const GaugeView> views) {
    InstrumentReadings shown;
    // The element at `chain_position` on the gauge of `module`.
    const auto element = [&views](std::string_view module, int chain_position) -> const ElementView* {
        for (const GaugeView& view : views) {
            if (view.module_name != module) continue;
            const auto index = static_cast<std::size_t>(chain_position - 1);
            if (index < view.elements.size() && view.elements[index].chain_position == chain_position) {
                return &view.elements[index];
            }
        }
        return nullptr;
    };
    const auto shown_value = [&element](std::string_view module, int chain_position) -> std::optional<double> {
        const ElementView* found = element(module, chain_position);
        if (found == nullptr || found->hidden || !found->value) return std::nullopt;
        return found->value;
    };
    if (auto needle = shown_value("zendavar", zendavar::chain_vario_needle)) {
        shown.vario_needle_mps = *needle / vario_units_per_mps;
    }
    if (const ElementView* line2 = element("zendavar", zendavar::chain_line2);
        line2 != nullptr && !line2->text.empty()) {
        shown.average_climb_mps = std::strtod(line2->text.c_str(), nullptr);
    }
    if (auto arrow = shown_value("zendavar", zendavar::chain_stf_arrow)) {
        shown.stf_arrow = contract::truncate_to_int32(*arrow);
    }
    if (const ElementView* line1 = element("zendavar", zendavar::chain_line1); line1 != nullptr) {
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
    if (auto needle = shown_value("pollavar", pollavar::chain_needle)) {
        shown.plain_vario_mps = *needle / vario_units_per_mps;
    }
    if (const ElementView* needle = element("altrimo", altrimo::chain_hundreds_needle);
        needle != nullptr && needle->value) {
        shown.altimeter_m = (*needle->value - altrimo::dial_zero_deg) / altrimo::hundreds_needle_deg_per_m;
    }
    if (auto needle = shown_value("fartelo", fartelo::chain_airspeed_needle)) shown.airspeed_kt = needle;
    if (const ElementView* radio = element("radiqon", radiqon::chain_frequency); radio != nullptr) {
        shown.radio_text = radio->text;
    }
    return shown;
}

}  // namespace bench::panel
