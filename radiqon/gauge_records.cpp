// The com radio "Orvasko KRT 71G": a round face with a volume knob, a channel
// knob, a concentric tuning knob (outer ring megahertz, inner knob the
// fraction) and a green frequency display. The small knobs are drawn whole by
// their needles; the tuning knob's needles draw only its two index marks.
#include "radiqon/gauge_records.h"

#include "contract/sim_vars.h"
#include "contract/host_tokens.h"
#include "contract/standard_routines.h"
#include "radiqon/com_events.h"
#include "radiqon/frequency_display.h"
#include "radiqon/knob_state.h"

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
    {element_static_image, background_bitmap, {0, 0}, {0, 0}, {0, 0}, &gauge_header, nullptr, volume_list,
     background_failures, image_transparent_black, 0, 0},
    {0, 0},
};

// The knobs are needles without a source or a table: each shows its
// callback's angle at once.
NeedleElement volume_knob = {
    {element_needle, small_knob_bitmap, {36, 88}, {0, 0}, small_knob_pivot, &gauge_header, nullptr, channel_list,
     nullptr, knob_flags, 0, 0},
    {contract::token::none, 0, {0.0}}, volume_knob_cb, {0, 0, 0, 0, 0}, nullptr, 0, 0.0, 0.0, 0.0,
};

NeedleElement channel_knob = {
    {element_needle, small_knob_bitmap, {195, 88}, {0, 0}, small_knob_pivot, &gauge_header, nullptr, mhz_mark_list,
     nullptr, knob_flags, 0, 0},
    {contract::token::none, 0, {0.0}}, channel_knob_cb, {0, 0, 0, 0, 0}, nullptr, 0, 0.0, 0.0, 0.0,
};

NeedleElement mhz_ring_mark = {
    {element_needle, ring_mark_bitmap, tuning_knob_centre, {0, 0}, tuning_mark_pivot, &gauge_header, nullptr,
     khz_mark_list, nullptr, knob_flags, 0, 0},
    {contract::token::none, 0, {0.0}}, mhz_ring_cb, {0, 0, 0, 0, 0}, nullptr, 0, 0.0, 0.0, 0.0,
};

NeedleElement khz_knob_mark = {
    {element_needle, knob_mark_bitmap, tuning_knob_centre, {0, 0}, tuning_mark_pivot, &gauge_header, nullptr,
     display_list, nullptr, knob_flags, 0, 0},
    {contract::token::none, 0, {0.0}}, khz_knob_cb, {0, 0, 0, 0, 0}, nullptr, 0, 0.0, 0.0, 0.0,
};

StringElement display_string = {
    {element_string, no_bitmap, {75, 70}, {0, 0}, {0, 0}, &gauge_header, nullptr, nullptr, nullptr,
     image_erase_redraw, 0, 0},
    {{contract::token::element_source, 0, {0.0}}, {contract::token::none, 0, {0.0}}, {contract::token::none, 0, {0.0}}},
    {0.0, 0.0, 0.0},
    frequency_text_cb,
    nullptr,
    90,
    36,
    display_green,
    display_black,
    display_green,
    "Arial Narrow",
    font_weight_normal,
    charset_default,
    text_single_line_centred,
    display_chars,
};

// The right half of a knob turns it clockwise (value up), the left half
// anticlockwise. Volume and tuning repeat while the button is held; the
// channel knob moves once per press. Children's boxes are face coordinates.
MouseArea mouse_areas[11] = {
    {mouse_parent, {0, 0, 0, 0}, cursor_none, help_com_radio, 0, 0, nullptr, 0},
    {mouse_child, {36, 64, 25, 50}, cursor_up_arrow, 0, mouse_left_click_repeating, 0, volume_up, 0},
    {mouse_child, {12, 64, 25, 50}, cursor_down_arrow, 0, mouse_left_click_repeating, 0, volume_down, 0},
    {mouse_child, {195, 64, 25, 50}, cursor_up_arrow, 0, mouse_left_click, 0, channel_up, 0},
    {mouse_child, {171, 64, 25, 50}, cursor_down_arrow, 0, mouse_left_click, 0, channel_down, 0},
    {mouse_child, {144, 153, 30, 50}, cursor_up_arrow, 0, mouse_left_click_repeating, 0, mhz_up, 0},
    {mouse_child, {54, 153, 30, 50}, cursor_down_arrow, 0, mouse_left_click_repeating, 0, mhz_down, 0},
    {mouse_child, {114, 153, 30, 50}, cursor_up_arrow, 0, mouse_left_click_repeating, 0, khz_up, 0},
    {mouse_child, {84, 153, 30, 50}, cursor_down_arrow, 0, mouse_left_click_repeating, 0, khz_down, 0},
    {mouse_close_parent, {0, 0, 0, 0}, cursor_none, 0, 0, 0, nullptr, 0},
    {mouse_end_of_list, {0, 0, 0, 0}, cursor_none, 0, 0, 0, nullptr, 0},
};

double frequency_text_cb(SimVar* source) {
    show_reported_frequency(display_string.text, display_string.max_chars);
    return source->value.as_double;
}

void set_initial_frequency() { contract::send_event(contract::event::com_frequency_set, initial_frequency_bcd); }

namespace {
SimVar* const own_variables[] = {&com_frequency_var, nullptr};
constexpr contract::GaugeParts parts{&gauge_header, &background, mouse_areas, own_variables, set_initial_frequency};
GaugeHeader* gauge_list[] = {&gauge_header, nullptr};
}  // namespace

constinit GaugeHeader gauge_header = contract::make_gauge_header<parts>("Orvasko KRT 71G", root_list, 60);

}  // namespace radiqon

constinit ModuleLinkage Linkage = contract::make_module_linkage(radiqon::gauge_list);
