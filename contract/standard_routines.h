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

    static void GAUGE_CALL query() { host().tree_query(root()); }

    static void GAUGE_CALL install(std::intptr_t argument) {
        host().tree_install(root(), argument);
        host().mouse_areas_install(parts.mouse_areas, parts.header, parts.background->host_image_size);
        host().mouse_areas_register(parts.mouse_areas, parts.header);
        if (parts.after_install != nullptr) {
            parts.after_install();
        }
    }

    static void GAUGE_CALL initialize() {
        for (SimVar* const* variable = parts.own_variables; variable != nullptr && *variable != nullptr; ++variable) {
            host().sim_var_bind(*variable);
        }
        host().tree_initialize(root());
    }

    static void GAUGE_CALL update() { host().tree_update(root()); }
    static void GAUGE_CALL generate(std::intptr_t argument) { host().tree_generate(root(), argument); }
    static void GAUGE_CALL draw() { host().tree_draw(root()); }

    static void GAUGE_CALL kill() {
        host().mouse_areas_unregister(parts.mouse_areas, parts.header);
        host().tree_kill(root());
    }
};

}  // namespace contract

namespace contract {

// A gauge's header: its name and root, the seven standard routines in header
// order, and its nominal size in millimetres.
template <const GaugeParts& parts>
constexpr GaugeHeader make_gauge_header(const char* name, ElementHeader** root_list, std::int32_t size_mm) {
    using Routines = StandardRoutines<parts>;
    return {gauge_header_version, name,          root_list,          Routines::query,
            Routines::install,    Routines::initialize, Routines::update,   Routines::generate,
            Routines::draw,       Routines::kill,       0,                  size_mm,
            {0, 0, 0, 0}};
}

// A module's linkage record for its null-terminated list of gauges.
constexpr ModuleLinkage make_module_linkage(GaugeHeader* const* gauge_list) {
    return {module_linkage_id, module_init_hook, module_deinit_hook, {0, 0, 0}, gauge_list};
}

}  // namespace contract
