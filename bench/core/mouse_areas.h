// The host's view of a gauge's mouse areas: each child area as a box on the
// background, in list order, for hit testing.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "contract/gauge_records.h"

namespace bench {

struct HotSpot {
    PixelBox box;                  // on the background
    const MouseArea* area;         // the child entry, with its callback and event mask
    bool repeats() const { return (area->event_mask & mouse_repeat_bit) != 0; }
};

// Resolves a list: a parent whose box is all zero covers the background;
// child boxes are relative to their parent's top-left corner. Throws
// std::runtime_error on a list that is not parent / children / close groups
// ended by an end entry (within `max_entries`).
std::vector<HotSpot> resolve_mouse_areas(const MouseArea* list, PixelSize background, int max_entries = 256);

// The first child whose box holds (x, y), or null.
const HotSpot* hit_test(std::span<const HotSpot> spots, int x, int y);

}  // namespace bench
