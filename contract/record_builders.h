// Small builders for the records every gauge fills the same way: a host
// variable by its token, and the entries of a mouse-area list. Element
// records are written with designated initialisers, naming the fields a gauge
// fills; every field left out, the host's working storage among them, is zero.
#pragma once

#include <cstdint>

#include "contract/gauge_records.h"

namespace contract {

// A host variable the gauge names by its token; the host keeps the rest.
constexpr SimVar sim_var(std::int32_t token) { return {.token = token}; }

// A group's opening entry. The group's help number applies to its whole box;
// a box of zero size is the whole background.
constexpr MouseArea mouse_group(std::int32_t help_number = 0, PixelBox box = {}) {
    return {.kind = mouse_parent, .box = box, .cursor = cursor_none, .help_number = help_number};
}

// A clickable area inside a group, its box relative to the group's.
constexpr MouseArea mouse_click_area(PixelBox box, std::int32_t cursor, std::uint32_t event_mask,
                                     MouseCallback callback) {
    return {.kind = mouse_child, .box = box, .cursor = cursor, .event_mask = event_mask, .callback = callback};
}

constexpr MouseArea mouse_group_end() { return {.kind = mouse_close_parent, .cursor = cursor_none}; }

constexpr MouseArea mouse_list_end() { return {.kind = mouse_end_of_list, .cursor = cursor_none}; }

}  // namespace contract
