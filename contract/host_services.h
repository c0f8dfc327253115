// The panel host's services table as a gauge sees it: entry n is the n-th
// word of the table. Entries this system does not use stay reserved.
#pragma once

#include <cstddef>
#include <cstdint>

#include "contract/gauge_records.h"

extern "C" {

struct HostServices {
    void* reserved_0_to_23[24];
    void(GAUGE_CALL* tree_query)(ElementHeader* root);                                   // 24
    void(GAUGE_CALL* tree_install)(ElementHeader* root, std::intptr_t argument);        // 25
    void(GAUGE_CALL* tree_initialize)(ElementHeader* root);                              // 26
    void(GAUGE_CALL* tree_update)(ElementHeader* root);                                  // 27
    void(GAUGE_CALL* tree_generate)(ElementHeader* root, std::intptr_t argument);       // 28
    void(GAUGE_CALL* tree_draw)(ElementHeader* root);                                    // 29
    void* reserved_30;
    void(GAUGE_CALL* tree_kill)(ElementHeader* root);                                    // 31
    void(GAUGE_CALL* mouse_areas_install)(MouseArea* areas, GaugeHeader* gauge, PixelSize background);  // 32
    void(GAUGE_CALL* mouse_areas_register)(MouseArea* areas, GaugeHeader* gauge);       // 33
    void(GAUGE_CALL* mouse_areas_unregister)(MouseArea* areas, GaugeHeader* gauge);     // 34
    void* reserved_35;
    void(GAUGE_CALL* host_event_send)(std::uint32_t event, std::uint32_t parameter);    // 36
    void* reserved_37;
    void(GAUGE_CALL* sim_var_bind)(SimVar* variable);                                    // 38
    void* reserved_39;
    void(GAUGE_CALL* sim_var_read)(SimVar* variable);                                    // 40
};

}  // extern "C"

namespace contract {

// Entry numbers of the services a gauge calls.
inline constexpr std::size_t entry_tree_query = 24;
inline constexpr std::size_t entry_tree_install = 25;
inline constexpr std::size_t entry_tree_initialize = 26;
inline constexpr std::size_t entry_tree_update = 27;
inline constexpr std::size_t entry_tree_generate = 28;
inline constexpr std::size_t entry_tree_draw = 29;
inline constexpr std::size_t entry_tree_kill = 31;
inline constexpr std::size_t entry_mouse_areas_install = 32;
inline constexpr std::size_t entry_mouse_areas_register = 33;
inline constexpr std::size_t entry_mouse_areas_unregister = 34;
inline constexpr std::size_t entry_host_event_send = 36;
inline constexpr std::size_t entry_sim_var_bind = 38;
inline constexpr std::size_t entry_sim_var_read = 40;

#define CONTRACT_ENTRY_AT(field, entry) \
    static_assert(offsetof(HostServices, field) == (entry) * sizeof(void*), #field " is not at its entry")
CONTRACT_ENTRY_AT(tree_query, entry_tree_query);
CONTRACT_ENTRY_AT(tree_install, entry_tree_install);
CONTRACT_ENTRY_AT(tree_initialize, entry_tree_initialize);
CONTRACT_ENTRY_AT(tree_update, entry_tree_update);
CONTRACT_ENTRY_AT(tree_generate, entry_tree_generate);
CONTRACT_ENTRY_AT(tree_draw, entry_tree_draw);
CONTRACT_ENTRY_AT(tree_kill, entry_tree_kill);
CONTRACT_ENTRY_AT(mouse_areas_install, entry_mouse_areas_install);
CONTRACT_ENTRY_AT(mouse_areas_register, entry_mouse_areas_register);
CONTRACT_ENTRY_AT(mouse_areas_unregister, entry_mouse_areas_unregister);
CONTRACT_ENTRY_AT(host_event_send, entry_host_event_send);
CONTRACT_ENTRY_AT(sim_var_bind, entry_sim_var_bind);
CONTRACT_ENTRY_AT(sim_var_read, entry_sim_var_read);
#undef CONTRACT_ENTRY_AT

}  // namespace contract
