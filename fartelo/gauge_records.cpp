// The airspeed indicator "Luchtsnelheidsmeter (300 km/u)": a transparent black
// background and one needle over the panel's km/h dial. The needle turns
// clockwise through about 500 degrees, its second turn on an inner circle.
#include "fartelo/gauge_records.h"

#include "contract/host_tokens.h"
#include "contract/standard_routines.h"
#include "fartelo/airspeed_needle.h"

namespace fartelo {

namespace {
constexpr std::int32_t background_bitmap = 0x1000;
constexpr std::int32_t needle_bitmap = 0x2000;
constexpr std::int32_t help_airspeed_indicator = 0xA302;
constexpr std::int32_t help_word_airspeed = 119;
}  // namespace

// x, y on the background in the direction of each value (knots), from the pivot (119, 121).
NonlinearityPoint airspeed_table[10] = {
    {119, 209, 0.0, 0.0},  {72, 194, 22.0, 0.0},  {35, 144, 33.0, 0.0},  {51, 68, 44.0, 0.0},
    {115, 35, 55.0, 0.0},  {174, 58, 67.0, 0.0},  {191, 132, 83.0, 0.0}, {132, 179, 111.0, 0.0},
    {64, 137, 139.0, 0.0}, {83, 78, 167.0, 0.0},
};

ElementHeader* needle_list[] = {&airspeed_needle.header, nullptr};
ElementHeader* root_list[] = {&background.header, nullptr};

StaticImageElement background = {
    {element_static_image, background_bitmap, {0, 0}, {0, 0}, {0, 0}, &gauge_header, nullptr, needle_list, nullptr,
     image_transparent_black, 0, 0},
    {0, 0},
};

NeedleElement airspeed_needle = {
    {element_needle, needle_bitmap, {119, 121}, {0, 0}, {12, 12}, &gauge_header, nullptr, nullptr, nullptr,
     image_transparent_black | image_erase_redraw, 0, 0},
    {contract::token::airspeed_kt, 0, {0.0}},
    airspeed_needle_cb,
    {0, 0, 0, 0, help_word_airspeed},
    airspeed_table,
    10,
    10.0,
    0.0,
    0.0,
};

MouseArea mouse_areas[3] = {
    {mouse_parent, {0, 0, 0, 0}, cursor_none, help_airspeed_indicator, 0, 0, nullptr, 0},
    {mouse_close_parent, {0, 0, 0, 0}, cursor_none, 0, 0, 0, nullptr, 0},
    {mouse_end_of_list, {0, 0, 0, 0}, cursor_none, 0, 0, 0, nullptr, 0},
};

namespace {
constexpr contract::GaugeParts parts{&gauge_header, &background, mouse_areas, nullptr, nullptr};
GaugeHeader* gauge_list[] = {&gauge_header, nullptr};
}  // namespace

constinit GaugeHeader gauge_header = contract::make_gauge_header<parts>("Luchtsnelheidsmeter (300 km/u)", root_list, 80);

}  // namespace fartelo

constinit ModuleLinkage Linkage = contract::make_module_linkage(fartelo::gauge_list);
