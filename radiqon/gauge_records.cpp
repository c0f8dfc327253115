// The com radio "Orvasko KRT 71G": a round face with a volume knob, a channel
// knob, a concentric tuning knob (outer ring megahertz, inner knob the
// fraction) and a green frequency display. The small knobs are drawn whole by
// their needles; the tuning knob's needles draw only its two index marks.
#include "radiqon/gauge_records.h"

#include "contract/host_tokens.h"
#include "contract/record_builders.h"
#include "contract/sim_vars.h"
#include "contract/standard_routines.h"
#include "radiqon/com_events.h"
#include "radiqon/frequency_display.h"
#include "radiqon/knob_state.h"
#include "radiqon/radio_state.h"

namespace radiqon {

namespace {
constexpr std::int32_t background_bitmap = 0x1000;
constexpr std::int32_t small_knob_bitmap = 0x2000;
constexpr std::int32_t ring_mark_bitmap = 0x3000;
constexpr std::int32_t knob_mark_bitmap = 0x4000;
constexpr std::int32_t no_bitmap = -1;
constexpr std::int32_t help_com_radio = 0xa305;

// The host's failure key 9 with its action 0 on the face.
constexpr std::int32_t failure_key_com_radio = 9;
constexpr std::int32_t failure_action_default = 0;

constexpr std::uint32_t knob_flags = image_transparent_black | image_erase_redraw;

// The pivot of the tuning knob on the face, shared by both tuning marks.
constexpr PixelPoint tuning_knob_centre = {114, 178};
constexpr PixelPoint small_knob_pivot = {24, 24};
constexpr PixelPoint tuning_mark_pivot = {48, 48};

// The display: green digits on near-black, 0x00BBGGRR.
constexpr std::uint32_t display_green = 0x0063ff63;
constexpr std::uint32_t display_black = 0x000f0f0f;
constexpr std::int32_t font_weight_normal = 400;
constexpr std::int32_t charset_default = 1;
constexpr std::int32_t display_chars = 6;  // "118.00"
}  // namespace

FailureEntry background_failures[2] = {
    {failure_key_com_radio, failure_action_default, 0},
    {0, 0, 0},
};

ElementHeader* display_list[] = {&display_string.header, nullptr};
ElementHeader* khz_mark_list[] = {&khz_knob_mark.header, nullptr};
ElementHeader* mhz_mark_list[] = {&mhz_ring_mark.header, nullptr};
ElementHeader* channel_list[] = {&channel_knob.header, nullptr};
ElementHeader* volume_list[] = {&volume_knob.header, nullptr};
ElementHeader* root_list[] = {&background.header, nullptr};

StaticImageElement background = {
    .header = {.kind = element_static_image,
               .bitmap_id = background_bitmap,
               .gauge = &gauge_header,
               .next_list = volume_list,
               .failure_list = background_failures,
               .image_flags = image_transparent_black},
};

namespace {
// The knobs are needles without a source or a table: each shows its
// callback's angle at once.
constexpr NeedleElement knob(std::int32_t bitmap_id, PixelPoint position, PixelPoint pivot, ElementHeader** next,
                             UpdateCallback callback) {
    return {
        .header = {.kind = element_needle,
                   .bitmap_id = bitmap_id,
                   .position = position,
                   .second_point = pivot,
                   .gauge = &gauge_header,
                   .next_list = next,
                   .image_flags = knob_flags},
        .source = contract::sim_var(contract::token::none),
        .update_callback = callback,
    };
}
}  // namespace

NeedleElement volume_knob = knob(small_knob_bitmap, {36, 88}, small_knob_pivot, channel_list, volume_knob_cb);
NeedleElement channel_knob = knob(small_knob_bitmap, {195, 88}, small_knob_pivot, mhz_mark_list, channel_knob_cb);
NeedleElement mhz_ring_mark = knob(ring_mark_bitmap, tuning_knob_centre, tuning_mark_pivot, khz_mark_list, mhz_ring_cb);
NeedleElement khz_knob_mark = knob(knob_mark_bitmap, tuning_knob_centre, tuning_mark_pivot, display_list, khz_knob_cb);

StringElement display_string = {
    .header = {.kind = element_string,
               .bitmap_id = no_bitmap,
               .position = {75, 70},
               .gauge = &gauge_header,
               .image_flags = image_erase_redraw},
    .sources = {contract::sim_var(contract::token::element_source), contract::sim_var(contract::token::none),
                contract::sim_var(contract::token::none)},
    .update_callback = frequency_text_cb,
    .box_width = 90,
    .box_height = 36,
    .foreground_bgr = display_green,
    .background_bgr = display_black,
    .highlight_bgr = display_green,
    .font_face = "Arial Narrow",
    .font_weight = font_weight_normal,
    .font_charset = charset_default,
    .placement_flags = text_single_line_centred,
    .max_chars = display_chars,
};

// The right half of a knob turns it clockwise (value up), the left half
// anticlockwise. Volume and tuning repeat while the button is held; the
// channel knob moves once per press. Children's boxes are face coordinates.
MouseArea mouse_areas[11] = {
    contract::mouse_group(help_com_radio),
    contract::mouse_click_area({36, 64, 25, 50}, cursor_up_arrow, mouse_left_click_repeating, volume_up),
    contract::mouse_click_area({12, 64, 25, 50}, cursor_down_arrow, mouse_left_click_repeating, volume_down),
    contract::mouse_click_area({195, 64, 25, 50}, cursor_up_arrow, mouse_left_click, channel_up),
    contract::mouse_click_area({171, 64, 25, 50}, cursor_down_arrow, mouse_left_click, channel_down),
    contract::mouse_click_area({144, 153, 30, 50}, cursor_up_arrow, mouse_left_click_repeating, mhz_up),
    contract::mouse_click_area({54, 153, 30, 50}, cursor_down_arrow, mouse_left_click_repeating, mhz_down),
    contract::mouse_click_area({114, 153, 30, 50}, cursor_up_arrow, mouse_left_click_repeating, khz_up),
    contract::mouse_click_area({84, 153, 30, 50}, cursor_down_arrow, mouse_left_click_repeating, khz_down),
    contract::mouse_group_end(),
    contract::mouse_list_end(),
};

double frequency_text_cb(SimVar* source) {
    show_reported_frequency(display_string.text, display_string.max_chars);
    return source->value.as_double;
}

void set_initial_frequency() { contract::send_event(contract::event::com_frequency_set, initial_frequency_bcd); }

namespace {
SimVar* const own_variables[] = {&state.com_frequency_var, nullptr};
constexpr contract::GaugeParts parts{&gauge_header, &background, mouse_areas, own_variables, set_initial_frequency};
GaugeHeader* gauge_list[] = {&gauge_header, nullptr};
}  // namespace

constinit GaugeHeader gauge_header = contract::make_gauge_header<parts>("Orvasko KRT 71G", root_list, 60);

}  // namespace radiqon

constinit ModuleLinkage Linkage = contract::make_module_linkage(radiqon::gauge_list);
