// Naming the panel's elements and reading them frame by frame.
#include "bench/panel/panel_readings.h"

#include <string_view>

#include "bench/panel/instruments.h"
#include "contract/element_chain.h"
#include "contract/gauge_records.h"

namespace bench::panel {

std::string element_name(std::string_view module, int chain_position, int kind) {
    if (const Instrument* instrument = find_instrument(module)) {
        for (const contract::ChainElement& named : instrument->chain) {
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

}  // namespace bench::panel
