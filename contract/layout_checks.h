// Compile-time checks that the records keep the word layout the host reads.
// In a 32-bit build every word is four bytes, pointers included.
#pragma once

#include <cstddef>
#include <cstdint>

#include "contract/gauge_records.h"
#include "contract/host_services.h"
#include "contract/module_linkage.h"

namespace contract::layout {

static_assert(offsetof(ElementHeader, kind) == 0);
static_assert(offsetof(NonlinearityPoint, value) == 8, "value follows the two pixel words");
static_assert(sizeof(NonlinearityPoint) == 24);
static_assert(sizeof(FailureEntry) == 12);
static_assert(offsetof(StringElement, font_face) + 32 == offsetof(StringElement, font_weight));

#if UINTPTR_MAX == UINT32_MAX
// The host's 32-bit layout: every word, pointers included, is four bytes, and
// a double (so also a SimVar, which holds one) starts at a multiple of eight
// bytes, as the Windows compilers place it. Where a SimVar follows the 15-word
// element header, one word of padding lies between them. A Linux 32-bit build
// gives the same layout with -malign-double.
inline constexpr std::size_t word = 4;
static_assert(sizeof(void*) == word);

#define CONTRACT_AT(record, field, bytes) static_assert(offsetof(record, field) == (bytes), #record "." #field)
#define CONTRACT_SIZE(record, bytes) static_assert(sizeof(record) == (bytes), "size of " #record)

CONTRACT_SIZE(SimVar, 16);
CONTRACT_AT(SimVar, token, 0);
CONTRACT_AT(SimVar, host_index, 4);
CONTRACT_AT(SimVar, value, 8);

CONTRACT_SIZE(ElementHeader, 15 * word);
CONTRACT_AT(ElementHeader, kind, 0);
CONTRACT_AT(ElementHeader, bitmap_id, 4);
CONTRACT_AT(ElementHeader, position, 8);
CONTRACT_AT(ElementHeader, previous_position, 16);
CONTRACT_AT(ElementHeader, second_point, 24);
CONTRACT_AT(ElementHeader, gauge, 32);
CONTRACT_AT(ElementHeader, previous_element, 36);
CONTRACT_AT(ElementHeader, next_list, 40);
CONTRACT_AT(ElementHeader, failure_list, 44);
CONTRACT_AT(ElementHeader, image_flags, 48);
CONTRACT_AT(ElementHeader, special_flags, 52);
CONTRACT_AT(ElementHeader, reserved, 56);

CONTRACT_SIZE(StaticImageElement, 68);
CONTRACT_AT(StaticImageElement, host_image_size, 60);

CONTRACT_SIZE(NonlinearityPoint, 24);
CONTRACT_AT(NonlinearityPoint, x, 0);
CONTRACT_AT(NonlinearityPoint, y, 4);
CONTRACT_AT(NonlinearityPoint, value, 8);
CONTRACT_AT(NonlinearityPoint, degrees, 16);

CONTRACT_SIZE(NeedleElement, 136);
CONTRACT_AT(NeedleElement, source, 64);
CONTRACT_AT(NeedleElement, update_callback, 80);
CONTRACT_AT(NeedleElement, host_words, 84);
CONTRACT_AT(NeedleElement, nonlinearity, 104);
CONTRACT_AT(NeedleElement, nonlinearity_rows, 108);
CONTRACT_AT(NeedleElement, max_turn_per_update_deg, 112);
CONTRACT_AT(NeedleElement, host_value, 120);
CONTRACT_AT(NeedleElement, host_angle_deg, 128);

CONTRACT_SIZE(StringElement, 216);
CONTRACT_AT(StringElement, sources, 64);
CONTRACT_AT(StringElement, host_saved_values, 112);
CONTRACT_AT(StringElement, update_callback, 136);
CONTRACT_AT(StringElement, text, 140);
CONTRACT_AT(StringElement, box_width, 144);
CONTRACT_AT(StringElement, box_height, 148);
CONTRACT_AT(StringElement, foreground_bgr, 152);
CONTRACT_AT(StringElement, background_bgr, 156);
CONTRACT_AT(StringElement, highlight_bgr, 160);
CONTRACT_AT(StringElement, font_face, 164);
CONTRACT_AT(StringElement, font_weight, 196);
CONTRACT_AT(StringElement, font_charset, 200);
CONTRACT_AT(StringElement, placement_flags, 204);
CONTRACT_AT(StringElement, max_chars, 208);

CONTRACT_SIZE(IconElement, 120);
CONTRACT_AT(IconElement, source, 64);
CONTRACT_AT(IconElement, update_callback, 80);
CONTRACT_AT(IconElement, zero_words, 84);
CONTRACT_AT(IconElement, image_count, 104);
CONTRACT_AT(IconElement, host_value, 112);

CONTRACT_SIZE(SpriteChannel, 32);
CONTRACT_AT(SpriteChannel, source, 0);
CONTRACT_AT(SpriteChannel, update_callback, 16);
CONTRACT_AT(SpriteChannel, scale, 24);
CONTRACT_SIZE(SpriteElement, 168);
CONTRACT_AT(SpriteElement, x_shift, 64);
CONTRACT_AT(SpriteElement, y_shift, 96);
CONTRACT_AT(SpriteElement, rotation, 128);
CONTRACT_AT(SpriteElement, texture_scale_x, 160);
CONTRACT_AT(SpriteElement, texture_scale_y, 164);

CONTRACT_SIZE(FailureEntry, 3 * word);
CONTRACT_AT(FailureEntry, key, 0);
CONTRACT_AT(FailureEntry, action, 4);
CONTRACT_AT(FailureEntry, reserved, 8);

CONTRACT_SIZE(MouseArea, 11 * word);
CONTRACT_AT(MouseArea, kind, 0);
CONTRACT_AT(MouseArea, box, 4);
CONTRACT_AT(MouseArea, cursor, 20);
CONTRACT_AT(MouseArea, help_number, 24);
CONTRACT_AT(MouseArea, event_mask, 28);
CONTRACT_AT(MouseArea, reserved_a, 32);
CONTRACT_AT(MouseArea, callback, 36);
CONTRACT_AT(MouseArea, reserved_b, 40);

CONTRACT_SIZE(GaugeHeader, 16 * word);
CONTRACT_AT(GaugeHeader, version, 0);
CONTRACT_AT(GaugeHeader, name, 4);
CONTRACT_AT(GaugeHeader, root_list, 8);
CONTRACT_AT(GaugeHeader, query, 12);
CONTRACT_AT(GaugeHeader, install, 16);
CONTRACT_AT(GaugeHeader, initialize, 20);
CONTRACT_AT(GaugeHeader, update, 24);
CONTRACT_AT(GaugeHeader, generate, 28);
CONTRACT_AT(GaugeHeader, draw, 32);
CONTRACT_AT(GaugeHeader, kill, 36);
CONTRACT_AT(GaugeHeader, zero_word, 40);
CONTRACT_AT(GaugeHeader, size_mm, 44);
CONTRACT_AT(GaugeHeader, host_words, 48);

CONTRACT_SIZE(ModuleLinkage, 7 * word);
CONTRACT_AT(ModuleLinkage, id, 0);
CONTRACT_AT(ModuleLinkage, init_hook, 4);
CONTRACT_AT(ModuleLinkage, deinit_hook, 8);
CONTRACT_AT(ModuleLinkage, zero_words, 12);
CONTRACT_AT(ModuleLinkage, gauge_list, 24);

CONTRACT_SIZE(ImportEntry, 2 * word);
CONTRACT_AT(ImportEntry, id, 0);
CONTRACT_AT(ImportEntry, services, 4);
CONTRACT_SIZE(ModuleImports, 4 * word);

// The services table: entry n at the n-th word (host_services.h checks each
// entry the gauges call); 41 entries up to sim_var_read.
CONTRACT_SIZE(HostServices, 41 * word);

#undef CONTRACT_AT
#undef CONTRACT_SIZE
#endif

}  // namespace contract::layout
