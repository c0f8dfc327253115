// The altimeter "Hoogtemeter": the face with its bezel and setting knob, the
// pressure subscale turning behind its window, then the short (kilometres) and
// the long (hundreds of metres) needle, the long one on top.
#include "altrimo/gauge_records.h"

#include "altrimo/altitude_needles.h"
#include "altrimo/setting_knob.h"
#include "altrimo/subscale.h"
#include "contract/host_tokens.h"
#include "contract/standard_routines.h"

namespace altrimo {

namespace {
constexpr std::int32_t face_bitmap = 0x1000;
constexpr std::int32_t subscale_bitmap = 0x2000;           // its mask is 0x2003
constexpr std::int32_t km_needle_bitmap = 0x3000;
constexpr std::int32_t hundreds_needle_bitmap = 0x4000;
constexpr PixelPoint needle_pivot_on_face = {158, 155};
constexpr PixelPoint needle_pivot_in_bitmap = {54, 12};
constexpr PixelPoint subscale_centre_on_face = {157, 157};
constexpr std::int32_t help_altimeter = 0xa001;
constexpr std::int32_t help_setting_knob = 0xa034;
// Words the needles carry in their host fields; nothing reads them.
constexpr std::int32_t needle_host_word_a = 12;
constexpr std::int32_t needle_host_word_b = 155;
}  // namespace

ElementHeader* subscale_list[] = {&subscale.header, nullptr};
ElementHeader* km_needle_list[] = {&km_needle.header, nullptr};
ElementHeader* hundreds_needle_list[] = {&hundreds_needle.header, nullptr};
ElementHeader* root_list[] = {&background.header, nullptr};

StaticImageElement background = {
    {element_static_image, face_bitmap, {0, 0}, {0, 0}, {0, 0}, &gauge_header, nullptr, subscale_list, nullptr,
     image_transparent_black | image_erase_redraw, 0, 0},
    {0, 0},
};

SpriteElement subscale = {
    {element_sprite, subscale_bitmap, {0, 0}, {0, 0}, subscale_centre_on_face, &gauge_header, nullptr, km_needle_list,
     nullptr, image_transparent_black, 0, 0},
    {{0, 0, {0.0}}, nullptr, 0.0},
    {{0, 0, {0.0}}, nullptr, 0.0},
    {{contract::token::pressure_setting_hpa, 0, {0.0}}, subscale_cb, 1.0},
    1.0f,
    1.0f,
};

NeedleElement km_needle = {
    {element_needle, km_needle_bitmap, needle_pivot_on_face, {0, 0}, needle_pivot_in_bitmap, &gauge_header, nullptr,
     hundreds_needle_list, nullptr, image_transparent_black | image_erase_redraw, 0, 0},
    {contract::token::altitude, 0, {0.0}},
    km_needle_cb,
    {0, 0, 0, needle_host_word_a, needle_host_word_b},
    nullptr,
    0,
    0.0,
    0.0,
    0.0,
};

NeedleElement hundreds_needle = {
    {element_needle, hundreds_needle_bitmap, needle_pivot_on_face, {0, 0}, needle_pivot_in_bitmap, &gauge_header,
     nullptr, nullptr, nullptr, image_transparent_black | image_erase_redraw, 0, 0},
    {contract::token::altitude, 0, {0.0}},
    hundreds_needle_cb,
    {0, 0, 0, needle_host_word_a, needle_host_word_b},
    nullptr,
    0,
    0.0,
    0.0,
    0.0,
};

// The whole face gives the altimeter's help; the knob's square at the lower
// left its own, split into a right half that raises the setting and a left
// half that lowers it, both repeating while the button is held.
MouseArea mouse_areas[7] = {
    {mouse_parent, {0, 0, 0, 0}, cursor_none, help_altimeter, 0, 0, nullptr, 0},
    {mouse_close_parent, {0, 0, 0, 0}, cursor_none, 0, 0, 0, nullptr, 0},
    {mouse_parent, {0, 242, 80, 80}, cursor_none, help_setting_knob, 0, 0, nullptr, 0},
    {mouse_child, {40, 0, 40, 80}, cursor_up_arrow, 0, mouse_left_click_repeating, 0, pressure_up, 0},
    {mouse_child, {0, 0, 40, 80}, cursor_down_arrow, 0, mouse_left_click_repeating, 0, pressure_down, 0},
    {mouse_close_parent, {0, 0, 0, 0}, cursor_none, 0, 0, 0, nullptr, 0},
    {mouse_end_of_list, {0, 0, 0, 0}, cursor_none, 0, 0, 0, nullptr, 0},
};

namespace {
SimVar* const own_variables[] = {&units_var, nullptr};
constexpr contract::GaugeParts parts{&gauge_header, &background, mouse_areas, own_variables, nullptr};
GaugeHeader* gauge_list[] = {&gauge_header, nullptr};
}  // namespace

constinit GaugeHeader gauge_header = contract::make_gauge_header<parts>("Hoogtemeter", root_list, 60);

}  // namespace altrimo

constinit ModuleLinkage Linkage = contract::make_module_linkage(altrimo::gauge_list);
