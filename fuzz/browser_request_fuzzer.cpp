// Fuzz target: what a browser sends the panel, as the browser panel reads
// it: the page address's query (with the choice of gauges it names), a
// viewer's WebSocket message, and a Host or Origin header. Each is either
// read into sane values or refused with a message; a host taken is one
// with the panel's port.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <variant>

#include "bench/outputs/browser/viewer_request.h"
#include "bench/panel/panel_choice.h"
#include "bench/panel/panel_composition.h"
#include "bench/outputs/browser/request_host.h"

namespace {

constexpr std::span<const std::string_view> modules = bench::panel::panel_modules;

void read_query(std::string_view text) {
    try {
        const bench::browser::ViewerQuery query = bench::browser::parse_viewer_query(text);
        const bench::panel::PanelChoice choice = bench::panel::parse_panel_choice(query.gauges, query.arrange, modules);
        if (choice.gauges.empty() || choice.gauges.size() > modules.size()) __builtin_trap();
        for (std::size_t place : choice.gauges) {
            if (place >= modules.size()) __builtin_trap();
        }
    } catch (const std::invalid_argument& error) {
        if (std::string_view(error.what()).empty()) __builtin_trap();
    }
}

void read_message(std::string_view text) {
    using namespace bench::browser;
    try {
        const ViewerMessage message = parse_viewer_message(text);
        if (const auto* size = std::get_if<CanvasSize>(&message)) {
            if (size->width_px < 1 || size->height_px < 1 || size->width_px > largest_canvas_side_px ||
                size->height_px > largest_canvas_side_px) {
                __builtin_trap();
            }
        } else if (const auto* down = std::get_if<PointerDown>(&message)) {
            if (down->x_px < 0 || down->y_px < 0) __builtin_trap();
        } else if (const auto* shown = std::get_if<FrameShown>(&message)) {
            if (shown->index < 0) __builtin_trap();
        }
    } catch (const ViewerRequestError& error) {
        if (std::string_view(error.what()).empty()) __builtin_trap();
    }
}

void read_host(std::string_view text) {
    if (bench::browser::panel_host(text, "192.168.1.20", 8080) && !text.ends_with(":8080")) __builtin_trap();
    if (bench::browser::panel_origin(text, text, "::1", 8080)) __builtin_trap();   // an origin is never a bare host
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    read_query(bench::browser::query_of(text));
    read_message(text);
    read_host(text);
    return 0;
}
