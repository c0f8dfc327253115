// Reading which instruments to show and how they stand.
#include "bench/panel/panel_choice.h"

#include <algorithm>

namespace bench::panel {
namespace {

std::string known_names(std::span<const std::string_view> modules) {
    std::string names;
    for (std::string_view module : modules) names += (names.empty() ? "" : ", ") + std::string(module);
    return names;
}

// Names as a user may type them: short and printable; anything else is shown escaped.
std::string shown(std::string_view word) {
    constexpr std::size_t longest_shown = 40;
    std::string text;
    for (char c : word.substr(0, longest_shown)) {
        // Bytes outside printable ASCII are escaped one by one: a line feed becomes \x0a, and a
        // two-byte UTF-8 letter becomes two escapes.
        if (c >= 0x20 && c < 0x7f) {
            text += c;
        } else {
            constexpr char hex[] = "0123456789abcdef";
            // Where char is signed, a byte from 0x80 up is negative and would index before `hex`;
            // as unsigned char both halves lie in 0..15.
            const auto byte = static_cast<unsigned char>(c);
            text += "\\x";
            text += hex[byte >> 4];
            text += hex[byte & 15];
        }
    }
    if (word.size() > longest_shown) text += "...";
    return text;
}

}  // namespace

PanelChoice parse_panel_choice(std::string_view gauges, std::string_view arrange,
                               std::span<const std::string_view> modules) {
    PanelChoice choice;
    // The arrangement is read first, so it also holds for the whole panel, and a wrong one is
    // reported before any wrong gauge name. "grid" is refused here, although PanelArrangement has
    // it.
    if (arrange == "column") {
        choice.arrangement = PanelArrangement::column;
    } else if (!arrange.empty() && arrange != "row") {
        throw PanelChoiceError("no arrangement '" + shown(arrange) + "' (row or column)");
    }
    if (gauges.empty()) {
        choice.gauges = whole_panel(modules.size()).gauges;
        return choice;
    }
    std::size_t start = 0;
    // The `<=` gives a trailing comma its empty last name: "zendavar," has 9 characters, so a
    // second pass starts at 9 and looks up "". After a last name without a comma, `start` is size
    // + 1 and the loop ends.
    while (start <= gauges.size()) {
        const std::size_t comma = std::min(gauges.find(',', start), gauges.size());
        const std::string_view name = gauges.substr(start, comma - start);
        const auto found = std::find(modules.begin(), modules.end(), name);
        if (found == modules.end()) {
            throw PanelChoiceError("no gauge '" + shown(name) + "' on the panel (" + known_names(modules) + ")");
        }
        // A gauge is kept as its index in `modules`, in the order typed: with modules "zendavar,
        // pollavar", the text "pollavar,zendavar" gives places 1, 0.
        const auto place = static_cast<std::size_t>(found - modules.begin());
        if (std::find(choice.gauges.begin(), choice.gauges.end(), place) != choice.gauges.end()) {
            throw PanelChoiceError("the gauge '" + std::string(name) + "' is named twice");
        }
        choice.gauges.push_back(place);
        start = comma + 1;
    }
    return choice;
}

PanelChoice whole_panel(std::size_t gauge_count) {
    PanelChoice choice;
    for (std::size_t place = 0; place < gauge_count; ++place) choice.gauges.push_back(place);
    return choice;
}

std::vector<GaugeView> chosen_views(std::span<const GaugeView> views, const PanelChoice& choice) {
    std::vector<GaugeView> chosen;
    chosen.reserve(choice.gauges.size());
    // Places are not checked here: each must be below views.size(), so the choice has to be made
    // for the same panel, in the same order, as `views`.
    for (std::size_t place : choice.gauges) chosen.push_back(views[place]);
    return chosen;
}

bool every_gauge_in_order(const PanelChoice& choice, std::size_t gauge_count) {
    // Only the gauges and their order count; a column, or a layout with boxes, can pass too.
    return choice.gauges == whole_panel(gauge_count).gauges;
}

PanelChoice layout_choice(std::string_view name, std::span<const NamedLayout> layouts,
                          std::span<const std::string_view> modules) {
    const auto layout = std::find_if(layouts.begin(), layouts.end(), [&](const NamedLayout& l) { return l.name == name; });
    if (layout == layouts.end()) {
        std::string names;
        for (const NamedLayout& known : layouts) names += (names.empty() ? "" : ", ") + known.name;
        throw PanelChoiceError("no layout '" + shown(name) + "' in the settings file (" +
                               (names.empty() ? std::string("it has none: [layouts.NAME] defines one") : names) + ")");
    }
    PanelChoice choice;
    for (const std::string& module : layout->modules) {
        const auto found = std::find(modules.begin(), modules.end(), module);
        if (found == modules.end()) {
            throw PanelChoiceError(layout->place + ": the layout '" + layout->name + "' places '" + module +
                                   "', which is not on the panel (" + known_names(modules) + ")");
        }
        // Places are added in the order of the layout's modules, which keeps each gauge at the
        // same index as its box.
        choice.gauges.push_back(static_cast<std::size_t>(found - modules.begin()));
    }
    choice.boxes = layout->boxes;
    return choice;
}

PanelLayout chosen_layout(std::span<const GaugeSize> sizes, const PanelChoice& choice, std::size_t grid_columns) {
    // Boxes take precedence: with them, the arrangement and `grid_columns` have no effect.
    if (choice.boxes) return PanelLayout(sizes, *choice.boxes);
    return PanelLayout(sizes, PanelSpacing{}, choice.arrangement, grid_columns);
}

std::string_view arrangement_name(PanelArrangement arrangement) {
    switch (arrangement) {
        case PanelArrangement::column: return "column";
        case PanelArrangement::grid: return "grid";
        default: return "row";
    }
}

}  // namespace bench::panel
