// The seven routines each gauge hands the host, in header order. They pass
// straight on to the host's element-tree and mouse-area services; a gauge adds
// its own work after install and names the variables it binds at initialize.
#pragma once

#include <cstdint>

#include "contract/gauge_records.h"
#include "contract/module_linkage.h"

namespace contract {

struct GaugeParts {
    GaugeHeader* header;
    StaticImageElement* background;    // the root element
    MouseArea* mouse_areas;
    SimVar* const* own_variables;      // bound at initialize in this order; null-terminated
    void (*after_install)();           // the gauge's own install work, or null
};

template <const GaugeParts& parts>
struct StandardRoutines {
    static ElementHeader* root() { return &parts.background->header; }

    static void query() { host().tree_query(root()); }

    static void install(std::intptr_t argument) {
        host().tree_install(root(), argument);
        host().mouse_areas_install(parts.mouse_areas, parts.header, parts.background->host_image_size);
        host().mouse_areas_register(parts.mouse_areas, parts.header);
        if (parts.after_install != nullptr) {
            parts.after_install();
        }
    }

    static void initialize() {
        for (SimVar* const* variable = parts.own_variables; variable != nullptr && *variable != nullptr; ++variable) {
            host().sim_var_bind(*variable);
        }
        host().tree_initialize(root());
    }

    static void update() { host().tree_update(root()); }
    static void generate(std::intptr_t argument) { host().tree_generate(root(), argument); }
    static void draw() { host().tree_draw(root()); }

    static void kill() {
        host().mouse_areas_unregister(parts.mouse_areas, parts.header);
        host().tree_kill(root());
    }
};

}  // namespace contract
