// The airspeed indicator "Luchtsnelheidsmeter (300 km/u)": a transparent black
// background and one needle over the panel's km/h dial. The needle turns
// clockwise through about 500 degrees, its second turn on an inner circle.
#include "fartelo/gauge_records.h"

#include "contract/host_tokens.h"
#include "contract/record_builders.h"
#include "contract/standard_routines.h"
#include "fartelo/airspeed_needle.h"

namespace fartelo {

namespace {
constexpr std::int32_t background_bitmap = 0x1000;
constexpr std::int32_t needle_bitmap = 0x2000;
constexpr std::int32_t help_airspeed_indicator = 0xA302;
constexpr std::int32_t help_word_airspeed = 119;
constexpr double needle_rate_limit_deg = 10.0;
}  // namespace

// x, y on the background in the direction of each value (knots), from the pivot (119, 121).
NonlinearityPoint airspeed_table[airspeed_table_rows] = {
    {119, 209, 0.0, 0.0},  {72, 194, 22.0, 0.0},  {35, 144, 33.0, 0.0},  {51, 68, 44.0, 0.0},
    {115, 35, 55.0, 0.0},  {174, 58, 67.0, 0.0},  {191, 132, 83.0, 0.0}, {132, 179, 111.0, 0.0},
    {64, 137, 139.0, 0.0}, {83, 78, 167.0, 0.0},
};

ElementHeader* needle_list[] = {&airspeed_needle.header, nullptr};
ElementHeader* root_list[] = {&background.header, nullptr};

StaticImageElement background = {
    .header = {.kind = element_static_image,
               .bitmap_id = background_bitmap,
               .gauge = &gauge_header,
               .next_list = needle_list,
               .image_flags = image_transparent_black},
};

NeedleElement airspeed_needle = {
    .header = {.kind = element_needle,
               .bitmap_id = needle_bitmap,
               .position = {119, 121},
               .second_point = {12, 12},
               .gauge = &gauge_header,
               .image_flags = image_transparent_black | image_erase_redraw},
    .source = contract::sim_var(contract::token::airspeed_kt),
    .update_callback = airspeed_needle_cb,
    .host_words = {0, 0, 0, 0, help_word_airspeed},
    .nonlinearity = airspeed_table,
    .nonlinearity_rows = airspeed_table_rows,
    .max_turn_per_update_deg = needle_rate_limit_deg,
};

MouseArea mouse_areas[3] = {
    contract::mouse_group(help_airspeed_indicator),
    contract::mouse_group_end(),
    contract::mouse_list_end(),
};

namespace {
constexpr contract::GaugeParts parts{&gauge_header, &background, mouse_areas, nullptr, nullptr};
GaugeHeader* gauge_list[] = {&gauge_header, nullptr};
}  // namespace

constinit GaugeHeader gauge_header = contract::make_gauge_header<parts>("Luchtsnelheidsmeter (300 km/u)", root_list, 80);

}  // namespace fartelo

constinit ModuleLinkage Linkage = contract::make_module_linkage(fartelo::gauge_list);
