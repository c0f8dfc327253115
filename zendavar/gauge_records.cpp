// The electronic variometer "Variometer Morvane KV 4": a tall panel with a
// round liquid-crystal dial (needle, average climb, mode, trend, range and
// speed-to-fly indicators) above an operating unit with the nine-character
// menu line, power and mode switches, menu knob, minus/plus rocker with its
// fast buttons, and enter button. The chain is drawn from the background up,
// so the dial face covers the background's blank dial and the needle lies on top.
#include "zendavar/gauge_records.h"

#include "contract/host_tokens.h"
#include "contract/record_builders.h"
#include "contract/standard_routines.h"
#include "zendavar/controls.h"
#include "zendavar/defaults.h"
#include "zendavar/indicator_icons.h"
#include "zendavar/lcd_line1.h"
#include "zendavar/lcd_line2.h"
#include "zendavar/menu_texts.h"
#include "zendavar/vario_cycle.h"
#include "zendavar/vario_state.h"

namespace zendavar {

namespace {
constexpr std::int32_t background_bitmap = 0x1000;
constexpr std::int32_t dial_face_bitmap = 0x1800;
constexpr std::int32_t vario_needle_bitmap = 0x2000;
constexpr std::int32_t knob_bitmap = 0x3000;
constexpr std::int32_t power_switch_bitmaps = 0x4000;
constexpr std::int32_t lever_bitmaps = 0x4800;          // shared by the mode switch and the rocker
constexpr std::int32_t stf_arrow_bitmaps = 0x5000;
constexpr std::int32_t mode_symbol_bitmaps = 0x6000;
constexpr std::int32_t trend_arrow_bitmaps = 0x6800;
constexpr std::int32_t range_legend_bitmaps = 0x7800;
constexpr std::int32_t no_bitmap = -1;

constexpr std::uint32_t needle_icon_flags = image_transparent_black | image_erase_redraw;
constexpr std::uint32_t string_flags = image_erase_redraw;

// Both lines: near-black figures on the liquid crystal's grey green.
constexpr std::uint32_t lcd_figures_bgr = 0x00070707;
constexpr std::uint32_t lcd_ground_bgr = 0x005a7b6b;
constexpr std::int32_t font_weight_normal = 400;
constexpr std::int32_t font_charset_default = 1;

constexpr double vario_needle_turn_per_update_deg = 6.0;
}  // namespace

SimVar* const own_variables[own_variable_count + 1] = {
    &state.temperature_var, &state.airspeed_var, &state.unused_var_49, &state.vertical_speed_var, &state.unused_var_156,
    &state.flap_var,        &state.at_rest_var,  &state.tick_var,      &state.rate_factor_var,    nullptr,
};

// Seen from the pivot (165, 171): -5 m/s about 40 degrees below three o'clock,
// 0 at nine o'clock, +5 m/s about 40 degrees above three o'clock; the needle
// turns clockwise through 280 degrees as the climb rises.
NonlinearityPoint vario_table[vario_table_rows] = {
    {263, 253, -1280.0, 0.0},
    {39, 170, 0.0, 0.0},
    {264, 88, 1280.0, 0.0},
};

double vario_needle_cb(SimVar*) {
    const double value = vario_needle_update();
    if (state.needle_hidden != 0) {
        vario_needle.header.image_flags |= image_hidden;
    } else {
        vario_needle.header.image_flags &= ~image_hidden;
    }
    return value;
}

double lcd_line1_cb(SimVar* source) {
    return lcd_line1_update(source, text_line1.text, static_cast<std::size_t>(text_line1.max_chars) + 1);
}

double lcd_line2_cb(SimVar* source) {
    return lcd_line2_update(source, text_line2.text, static_cast<std::size_t>(text_line2.max_chars) + 1);
}

namespace {
ElementHeader* root_list[] = {&background.header, nullptr};
ElementHeader* after_background[] = {&power_switch_icon.header, nullptr};
ElementHeader* after_power_switch[] = {&mode_switch_icon.header, nullptr};
ElementHeader* after_mode_switch[] = {&rocker_icon.header, nullptr};
ElementHeader* after_rocker[] = {&menu_knob.header, nullptr};
ElementHeader* after_knob[] = {&text_line1.header, nullptr};
ElementHeader* after_line1[] = {&dial_face.header, nullptr};
ElementHeader* after_dial_face[] = {&text_line2.header, nullptr};
ElementHeader* after_line2[] = {&mode_symbol.header, nullptr};
ElementHeader* after_mode_symbol[] = {&stf_arrow.header, nullptr};
ElementHeader* after_stf_arrow[] = {&trend_arrow.header, nullptr};
ElementHeader* after_trend_arrow[] = {&range_legend.header, nullptr};
ElementHeader* after_range_legend[] = {&vario_needle.header, nullptr};

// Every icon reads its state through its callback, not a source variable.
constexpr IconElement icon(std::int32_t bitmap_id, PixelPoint position, ElementHeader** next,
                           UpdateCallback callback, std::int32_t image_count) {
    return {
        .header = {.kind = element_icon,
                   .bitmap_id = bitmap_id,
                   .position = position,
                   .gauge = &gauge_header,
                   .next_list = next,
                   .image_flags = needle_icon_flags},
        .source = contract::sim_var(contract::token::none),
        .update_callback = callback,
        .image_count = image_count,
    };
}

constexpr StringElement text_line(PixelPoint position, ElementHeader** next, UpdateCallback callback,
                                  PixelSize box, std::int32_t max_chars) {
    return {
        .header = {.kind = element_string,
                   .bitmap_id = no_bitmap,
                   .position = position,
                   .gauge = &gauge_header,
                   .next_list = next,
                   .image_flags = string_flags},
        .sources = {contract::sim_var(contract::token::element_source), contract::sim_var(contract::token::none),
                    contract::sim_var(contract::token::none)},
        .update_callback = callback,
        .box_width = box.width,
        .box_height = box.height,
        .foreground_bgr = lcd_figures_bgr,
        .background_bgr = lcd_ground_bgr,
        .highlight_bgr = 0,
        .font_face = "Terminal",
        .font_weight = font_weight_normal,
        .font_charset = font_charset_default,
        .placement_flags = text_single_line_centred,
        .max_chars = max_chars,
    };
}
}  // namespace

StaticImageElement background = {
    .header = {.kind = element_static_image,
               .bitmap_id = background_bitmap,
               .gauge = &gauge_header,
               .next_list = after_background},
};

IconElement power_switch_icon = icon(power_switch_bitmaps, {83, 445}, after_power_switch, power_switch_image, 2);
IconElement mode_switch_icon = icon(lever_bitmaps, {189, 435}, after_mode_switch, mode_switch_image, 3);
IconElement rocker_icon = icon(lever_bitmaps, {182, 623}, after_rocker, step_button_image, 3);

// The knob takes its angle at once: no table, no rate limit.
NeedleElement menu_knob = {
    .header = {.kind = element_needle,
               .bitmap_id = knob_bitmap,
               .position = {108, 656},
               .second_point = {24, 24},
               .gauge = &gauge_header,
               .next_list = after_knob,
               .image_flags = needle_icon_flags},
    .source = contract::sim_var(contract::token::none),
    .update_callback = knob_angle,
};

StringElement text_line1 = text_line({45, 524}, after_line1, lcd_line1_cb, {225, 50}, line1_max_chars);
IconElement dial_face = icon(dial_face_bitmap, {37, 36}, after_dial_face, dial_face_value, 1);
StringElement text_line2 = text_line({140, 147}, after_line2, lcd_line2_cb, {100, 44}, line2_max_chars);
IconElement mode_symbol = icon(mode_symbol_bitmaps, {200, 195}, after_mode_symbol, mode_icon_value, 3);
IconElement stf_arrow = icon(stf_arrow_bitmaps, {234, 118}, after_stf_arrow, stf_arrow_cb, 14);
IconElement trend_arrow = icon(trend_arrow_bitmaps, {200, 110}, after_trend_arrow, trend_icon_value, 4);
IconElement range_legend = icon(range_legend_bitmaps, {100, 120}, after_range_legend, range_icon_value, 4);

NeedleElement vario_needle = {
    .header = {.kind = element_needle,
               .bitmap_id = vario_needle_bitmap,
               .position = {165, 171},
               .second_point = {13, 13},
               .gauge = &gauge_header,
               .image_flags = needle_icon_flags},
    .source = contract::sim_var(contract::token::none),
    .update_callback = vario_needle_cb,
    .nonlinearity = vario_table,
    .nonlinearity_rows = vario_table_rows,
    .max_turn_per_update_deg = vario_needle_turn_per_update_deg,
};

using contract::mouse_click_area;

// One group over the whole background; the children's boxes are therefore in
// background pixels. The switches and the enter button act once per click,
// the knob and the four step areas repeat while the button is held.
MouseArea mouse_areas[mouse_area_count] = {
    contract::mouse_group(),
    mouse_click_area({112, 445, 29, 42}, cursor_down_arrow, mouse_left_click, power_off_click),
    mouse_click_area({83, 445, 29, 42}, cursor_up_arrow, mouse_left_click, power_on_click),
    mouse_click_area({189, 435, 36, 21}, cursor_down_arrow, mouse_left_click, mode_vario_click),
    mouse_click_area({189, 456, 36, 20}, cursor_hand, mouse_left_click, mode_auto_click),
    mouse_click_area({189, 476, 36, 21}, cursor_up_arrow, mouse_left_click, mode_stf_click),
    mouse_click_area({230, 628, 38, 38}, cursor_hand, mouse_left_click, enter_click),
    mouse_click_area({182, 592, 36, 31}, cursor_hand, mouse_left_click_repeating, fast_minus_click),
    mouse_click_area({182, 623, 36, 31}, cursor_down_arrow, mouse_left_click_repeating, minus_click),
    mouse_click_area({182, 654, 36, 31}, cursor_up_arrow, mouse_left_click_repeating, plus_click),
    mouse_click_area({182, 685, 36, 31}, cursor_hand, mouse_left_click_repeating, fast_plus_click),
    mouse_click_area({83, 625, 25, 50}, cursor_down_arrow, mouse_left_click_repeating, knob_previous_click),
    mouse_click_area({108, 625, 25, 50}, cursor_up_arrow, mouse_left_click_repeating, knob_next_click),
    contract::mouse_group_end(),
    contract::mouse_list_end(),
};

namespace {
constexpr contract::GaugeParts parts{&gauge_header, &background, mouse_areas, own_variables, set_defaults};
GaugeHeader* gauge_list[] = {&gauge_header, nullptr};
}  // namespace

constinit GaugeHeader gauge_header = contract::make_gauge_header<parts>("Variometer Morvane KV 4", root_list, 80);

}  // namespace zendavar

constinit ModuleLinkage Linkage = contract::make_module_linkage(zendavar::gauge_list);
