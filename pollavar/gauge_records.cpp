// The plain variometer "Variometer 5 m/s.": a wholly black, transparent
// background and one needle turning over the panel's own ±5 m/s dial. Climb
// turns the needle clockwise from nine o'clock, sink anticlockwise.
#include "pollavar/gauge_records.h"

#include "contract/host_tokens.h"
#include "contract/record_builders.h"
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
NonlinearityPoint vario_table[vario_table_rows] = {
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
    .header = {.kind = element_static_image,
               .bitmap_id = background_bitmap,
               .gauge = &gauge_header,
               .next_list = needle_list,
               .failure_list = failures,
               .image_flags = image_transparent_black},
};

NeedleElement vario_needle = {
    .header = {.kind = element_needle,
               .bitmap_id = needle_bitmap,
               .position = {119, 116},
               .second_point = {13, 13},
               .gauge = &gauge_header,
               .failure_list = failures,
               .image_flags = image_transparent_black | image_erase_redraw},
    .source = contract::sim_var(contract::token::element_source),  // the callback reads state.climb_var instead
    .update_callback = vario_needle_cb,
    .nonlinearity = vario_table,
    .nonlinearity_rows = vario_table_rows,
    .max_turn_per_update_deg = needle_rate_limit_deg,
};

MouseArea mouse_areas[3] = {
    contract::mouse_group(help_variometer),
    contract::mouse_group_end(),
    contract::mouse_list_end(),
};

namespace {
SimVar* const own_variables[] = {&state.climb_var, nullptr};
constexpr contract::GaugeParts parts{&gauge_header, &background, mouse_areas, own_variables, nullptr};
GaugeHeader* gauge_list[] = {&gauge_header, nullptr};
}  // namespace

constinit GaugeHeader gauge_header = contract::make_gauge_header<parts>("Variometer 5 m/s.", root_list, 80);

}  // namespace pollavar

constinit ModuleLinkage Linkage = contract::make_module_linkage(pollavar::gauge_list);
