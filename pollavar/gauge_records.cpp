// The plain variometer "Variometer 5 m/s.": a wholly black, transparent
// background and one needle turning over the panel's own ±5 m/s dial. Climb
// turns the needle clockwise from nine o'clock, sink anticlockwise.
#include "pollavar/gauge_records.h"

#include "contract/host_tokens.h"
#include "contract/standard_routines.h"
#include "pollavar/vario_needle.h"

namespace pollavar {

namespace {
constexpr std::int32_t background_bitmap = 0x1000;
constexpr std::int32_t needle_bitmap = 0x2000;
constexpr double needle_rate_limit_deg = 6.0;
constexpr std::int32_t help_variometer = 0xA306;
}  // namespace

// x, y on the background in the direction of each vertical speed (1/256 m/s),
// 83 pixels from the pivot (119, 116) and 137 degrees either side of nine o'clock.
NonlinearityPoint vario_table[3] = {
    {180, 173, -1280.0, 0.0},
    {36, 116, 0.0, 0.0},
    {180, 59, 1280.0, 0.0},
};

// One list for both elements: what the host does under these failures is its own.
FailureEntry failures[3] = {
    {0x13, 1, 0},
    {3, 2, 0},
    {0, 0, 0},
};

ElementHeader* needle_list[] = {&vario_needle.header, nullptr};
ElementHeader* root_list[] = {&background.header, nullptr};

StaticImageElement background = {
    {element_static_image, background_bitmap, {0, 0}, {0, 0}, {0, 0}, &gauge_header, nullptr, needle_list, failures,
     image_transparent_black, 0, 0},
    {0, 0},
};

NeedleElement vario_needle = {
    {element_needle, needle_bitmap, {119, 116}, {0, 0}, {13, 13}, &gauge_header, nullptr, nullptr, failures,
     image_transparent_black | image_erase_redraw, 0, 0},
    {contract::token::element_source, 0, {0.0}},  // the callback reads climb_var instead
    vario_needle_cb,
    {0, 0, 0, 0, 0},
    vario_table,
    3,
    needle_rate_limit_deg,
    0.0,
    0.0,
};

MouseArea mouse_areas[3] = {
    {mouse_parent, {0, 0, 0, 0}, cursor_none, help_variometer, 0, 0, nullptr, 0},
    {mouse_close_parent, {0, 0, 0, 0}, cursor_none, 0, 0, 0, nullptr, 0},
    {mouse_end_of_list, {0, 0, 0, 0}, cursor_none, 0, 0, 0, nullptr, 0},
};

namespace {
SimVar* const own_variables[] = {&climb_var, nullptr};
constexpr contract::GaugeParts parts{&gauge_header, &background, mouse_areas, own_variables, nullptr};
GaugeHeader* gauge_list[] = {&gauge_header, nullptr};
}  // namespace

constinit GaugeHeader gauge_header = contract::make_gauge_header<parts>("Variometer 5 m/s.", root_list, 80);

}  // namespace pollavar

constinit ModuleLinkage Linkage = contract::make_module_linkage(pollavar::gauge_list);
