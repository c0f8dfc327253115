// Reading the window options into the windows they ask for.
#include "bench/outputs/window_choice.h"

#include <charconv>
#include <stdexcept>

namespace bench::outputs {
namespace {

// Displays beyond this number are surely a typing error.
constexpr int largest_display_number = 63;

}  // namespace

LayoutRequest parse_layout_request(std::string_view text) {
    // The last '@' splits the text, so a name may hold one itself: "a@b@1" is the layout "a@b" on
    // display 1. Without any '@', `at` is npos and substr takes the whole text as the name.
    const std::size_t at = text.rfind('@');
    LayoutRequest request{std::string(text.substr(0, at)), std::nullopt};
    if (request.name.empty()) throw std::invalid_argument("a layout's name comes first: NAME or NAME@DISPLAY");
    if (at == std::string_view::npos) return request;
    const std::string_view number = text.substr(at + 1);
    int display = -1;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), display);
    // from_chars stops at the first character that is no digit, so "1x" is refused because `end`
    // falls short of the text's end. "-1" does parse and needs the range check.
    if (number.empty() || error != std::errc() || end != number.data() + number.size() || display < 0 || display > largest_display_number) {
        throw std::invalid_argument("'" + std::string(number) + "' is no display: NAME@DISPLAY takes the display's number, 0 for the first, up to " +
                                    std::to_string(largest_display_number));
    }
    request.display = display;
    return request;
}

std::vector<WindowRequest> requested_windows(const WindowOptionTexts& texts, std::span<const panel::NamedLayout> layouts,
                                             const loop::LivePanel& panel) {
    // `modules` holds views into these strings, so `names` must be complete before the views are
    // taken and must outlive them. The windows returned keep places on the panel, not these views.
    std::vector<std::string> names;
    for (const LoadedGauge* gauge : panel.gauges()) names.push_back(gauge->module_name());
    const std::vector<std::string_view> modules(names.begin(), names.end());
    if (texts.layouts.empty()) return {WindowRequest{panel::parse_panel_choice(texts.gauges, texts.arrange, modules), "", std::nullopt, texts.full_screen}};
    if (!texts.gauges.empty() || !texts.arrange.empty()) {
        throw std::runtime_error("--layout (or the settings file's [window] layout) places the instruments itself: "
                                 "it goes without --gauges and --arrange");
    }
    std::vector<WindowRequest> windows;
    for (const std::string& text : texts.layouts) {
        // One bad text throws out of the loop, so no window is returned unless all of them can be
        // read.
        LayoutRequest request = parse_layout_request(text);
        windows.push_back({panel::layout_choice(request.name, layouts, modules), request.name, request.display, texts.full_screen});
    }
    return windows;
}

}  // namespace bench::outputs
