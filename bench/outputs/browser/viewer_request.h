// What a browser says to the panel, read without trust: the query of the
// page's address (?gauges=zendavar,pollavar&arrange=column&key=..., or
// ?layout=NAME) and the
// short text messages a viewer sends over its WebSocket ("size 2048 1536",
// "down 310 422", "up", "pause", "shown 118", and a pilot's key on one of
// his actions: "press vario_plus", "release vario_plus"). Anything malformed is an
// error naming what is wrong, never a crash or a guess.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

#include "bench/inputs/pilot_actions.h"

namespace bench::browser {

struct ViewerRequestError : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};

inline constexpr std::size_t longest_query_chars = 1024;
inline constexpr std::size_t longest_message_chars = 64;
inline constexpr int largest_canvas_side_px = 16384;

// The query's values, percent-decoded; names it does not know are passed over.
struct ViewerQuery {
    std::string gauges;
    std::string arrange;
    std::string layout;   // a layout of the settings file
    std::string key;
};

// `query`: what follows '?' in the request's target (may be empty). Throws
// ViewerRequestError on a bad escape, a value given twice or a query longer
// than longest_query_chars.
ViewerQuery parse_viewer_query(std::string_view query);

// The query part of a request target ("/ws?key=x" gives "key=x").
std::string_view query_of(std::string_view target);
// The path part ("/ws?key=x" gives "/ws").
std::string_view path_of(std::string_view target);

// The viewer's canvas in device pixels.
struct CanvasSize {
    int width_px = 0, height_px = 0;
    bool operator==(const CanvasSize&) const = default;
};
// A finger or the mouse button goes down, or (mouse only) moves, at a canvas pixel.
struct PointerDown {
    int x_px = 0, y_px = 0;
};
struct PointerMove {
    int x_px = 0, y_px = 0;
};
struct PointerUp {};
// The P key: pause or resume the simulation.
struct PauseKey {};
// A key of the pilot's went down or up on an action (inputs/pilot_actions.h).
struct ActionKey {
    const inputs::PilotAction* action = nullptr;
    bool down = false;
};
// The viewer has painted frame `index`: it may have the next.
struct FrameShown {
    std::int64_t index = 0;
};
using ViewerMessage = std::variant<CanvasSize, PointerDown, PointerMove, PointerUp, PauseKey, ActionKey, FrameShown>;

// One message; throws ViewerRequestError for anything else.
ViewerMessage parse_viewer_message(std::string_view text);

}  // namespace bench::browser
