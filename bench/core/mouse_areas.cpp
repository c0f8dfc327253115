// Mouse-area resolution and hit testing; see mouse_areas.h.
#include "bench/core/mouse_areas.h"

#include <stdexcept>

namespace bench {

std::vector<HotSpot> resolve_mouse_areas(const MouseArea* list, PixelSize background, int max_entries) {
    std::vector<HotSpot> spots;
    if (list == nullptr) return spots;
    bool parent_open = false;
    PixelBox parent{};
    for (int i = 0; i < max_entries; ++i) {
        const MouseArea& entry = list[i];
        const std::string where = "mouse area entry " + std::to_string(i + 1);
        switch (entry.kind) {
            case mouse_end_of_list:
                if (parent_open) throw std::runtime_error(where + ": list ends inside an open parent");
                return spots;
            case mouse_parent:
                if (parent_open) throw std::runtime_error(where + ": parent inside an open parent");
                parent_open = true;
                parent = entry.box;
                if (parent.x == 0 && parent.y == 0 && parent.width == 0 && parent.height == 0)
                    parent = {0, 0, background.width, background.height};
                break;
            case mouse_child:
                if (!parent_open) throw std::runtime_error(where + ": child outside a parent");
                spots.push_back({{parent.x + entry.box.x, parent.y + entry.box.y, entry.box.width, entry.box.height},
                                 &entry});
                break;
            case mouse_close_parent:
                if (!parent_open) throw std::runtime_error(where + ": closing entry without a parent");
                parent_open = false;
                break;
            default:
                throw std::runtime_error(where + ": unknown kind " + std::to_string(entry.kind));
        }
    }
    throw std::runtime_error("mouse area list has no end entry within " + std::to_string(max_entries) + " entries");
}

const HotSpot* hit_test(std::span<const HotSpot> spots, int x, int y) {
    for (const HotSpot& spot : spots) {
        const PixelBox& b = spot.box;
        if (x >= b.x && x < b.x + b.width && y >= b.y && y < b.y + b.height) return &spot;
    }
    return nullptr;
}

}  // namespace bench
