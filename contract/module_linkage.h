// What a gauge module exports: its linkage record (the gauges it holds and its
// load hooks), the import table whose slot the host fills with its services,
// and an optional hook through which a host supplies the wall clock.
#pragma once

#include <cstdint>

#include "contract/gauge_records.h"
#include "contract/host_services.h"

// On Windows the module-definition file names the exports instead.
#ifdef _WIN32
#define GAUGE_EXPORT
#else
#define GAUGE_EXPORT __attribute__((visibility("default")))
#endif

extern "C" {

inline constexpr std::int32_t module_linkage_id = 0x13;
inline constexpr std::int32_t import_services_id = 0x0F;

typedef void(GAUGE_CALL* ModuleHook)();

struct ModuleLinkage {
    std::int32_t id;
    ModuleHook init_hook;
    ModuleHook deinit_hook;
    std::int32_t zero_words[3];
    GaugeHeader* const* gauge_list;    // null-terminated
};

struct ImportEntry {
    std::int32_t id;
    HostServices* services;            // the slot the host fills before any routine runs
};

struct ModuleImports {
    ImportEntry entries[2];            // the services entry, then {0, 0}
};

// The wall clock a host may hand to a module in place of the operating
// system's: milliseconds since the epoch.
typedef std::int64_t (*WallClockSource)(void* context);

// Exports every module defines. `Linkage` is per module; the other two come
// from the shared contract library.
GAUGE_EXPORT extern ModuleLinkage Linkage;
GAUGE_EXPORT extern ModuleImports ImportTable;

// Optional: from this call on the module reads `source` instead of the
// operating system's clock, and its millisecond clock counts from this moment.
// A null source returns to the operating system's clock, also counted anew.
GAUGE_EXPORT void gauge_set_clock_source(WallClockSource source, void* context);

}  // extern "C"

// The module hooks: the host calls them around a module's life; they do nothing.
namespace contract {
void GAUGE_CALL module_init_hook();
void GAUGE_CALL module_deinit_hook();
HostServices& host();
}  // namespace contract
