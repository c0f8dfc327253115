// The altimeter "Hoogtemeter": the face with its bezel and setting knob, the
// pressure subscale turning behind its window, then the short (kilometres) and
// the long (hundreds of metres) needle, the long one on top.
#include "altrimo/gauge_records.h"

#include "altrimo/altitude_needles.h"
#include "altrimo/setting_knob.h"
#include "altrimo/subscale.h"
#include "contract/host_tokens.h"
#include "contract/record_builders.h"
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
    .header = {.kind = element_static_image,
               .bitmap_id = face_bitmap,
               .gauge = &gauge_header,
               .next_list = subscale_list,
               .image_flags = image_transparent_black | image_erase_redraw},
};

// Only the rotation channel turns the ring; the shift channels carry nothing.
SpriteElement subscale = {
    .header = {.kind = element_sprite,
               .bitmap_id = subscale_bitmap,
               .second_point = subscale_centre_on_face,
               .gauge = &gauge_header,
               .next_list = km_needle_list,
               .image_flags = image_transparent_black},
    .x_shift = {.source = contract::sim_var(contract::token::none)},
    .y_shift = {.source = contract::sim_var(contract::token::none)},
    .rotation = {.source = contract::sim_var(contract::token::pressure_setting_hpa),
                 .update_callback = subscale_cb,
                 .scale = 1.0},
    .texture_scale_x = 1.0f,
    .texture_scale_y = 1.0f,
};

// The needles turn to their callbacks' angles at once: no table, no rate limit.
NeedleElement km_needle = {
    .header = {.kind = element_needle,
               .bitmap_id = km_needle_bitmap,
               .position = needle_pivot_on_face,
               .second_point = needle_pivot_in_bitmap,
               .gauge = &gauge_header,
               .next_list = hundreds_needle_list,
               .image_flags = image_transparent_black | image_erase_redraw},
    .source = contract::sim_var(contract::token::altitude),
    .update_callback = km_needle_cb,
    .host_words = {0, 0, 0, needle_host_word_a, needle_host_word_b},
};

NeedleElement hundreds_needle = {
    .header = {.kind = element_needle,
               .bitmap_id = hundreds_needle_bitmap,
               .position = needle_pivot_on_face,
               .second_point = needle_pivot_in_bitmap,
               .gauge = &gauge_header,
               .image_flags = image_transparent_black | image_erase_redraw},
    .source = contract::sim_var(contract::token::altitude),
    .update_callback = hundreds_needle_cb,
    .host_words = {0, 0, 0, needle_host_word_a, needle_host_word_b},
};

// The whole face gives the altimeter's help; the knob's square at the lower
// left its own, split into a right half that raises the setting and a left
// half that lowers it, both repeating while the button is held.
MouseArea mouse_areas[7] = {
    contract::mouse_group(help_altimeter),
    contract::mouse_group_end(),
    contract::mouse_group(help_setting_knob, {0, 242, 80, 80}),
    contract::mouse_click_area({40, 0, 40, 80}, cursor_up_arrow, mouse_left_click_repeating, pressure_up),
    contract::mouse_click_area({0, 0, 40, 80}, cursor_down_arrow, mouse_left_click_repeating, pressure_down),
    contract::mouse_group_end(),
    contract::mouse_list_end(),
};

namespace {
SimVar* const own_variables[] = {&units_var, nullptr};
constexpr contract::GaugeParts parts{&gauge_header, &background, mouse_areas, own_variables, nullptr};
GaugeHeader* gauge_list[] = {&gauge_header, nullptr};
}  // namespace

constinit GaugeHeader gauge_header = contract::make_gauge_header<parts>("Hoogtemeter", root_list, 60);

}  // namespace altrimo

constinit ModuleLinkage Linkage = contract::make_module_linkage(altrimo::gauge_list);
