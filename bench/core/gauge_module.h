// A gauge module opened by the system's loader (module_library.h): its exports
// checked, its file known, and closed again when the object goes. Errors name
// the file and what is wrong.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "bench/core/module_library.h"
#include "contract/module_linkage.h"

namespace bench {

class GaugeModule {
public:
    // A bare name ("fartelo") is looked up in the bench's module folder; a
    // name with a slash or ending in the platform's ".so" or ".dll" is a path,
    // which takes that extension when it has none.
    static std::filesystem::path locate(std::string_view name_or_path);

    explicit GaugeModule(const std::filesystem::path& file);
    GaugeModule(const GaugeModule&) = delete;
    GaugeModule& operator=(const GaugeModule&) = delete;

    const std::filesystem::path& file() const { return file_; }
    const std::string& name() const { return name_; }   // the file's stem: "zendavar"
    ModuleLinkage& linkage() const { return *linkage_; }
    ModuleImports& imports() const { return *imports_; }
    GaugeHeader& gauge() const { return *linkage_->gauge_list[0]; }

    // The module's clock hook, or null when it has none.
    using ClockHook = void (*)(WallClockSource, void*);
    ClockHook clock_hook() const { return clock_hook_; }

private:
    std::filesystem::path file_;
    std::string name_;
    std::unique_ptr<ModuleLibrary> library_;
    ModuleLinkage* linkage_ = nullptr;
    ModuleImports* imports_ = nullptr;
    ClockHook clock_hook_ = nullptr;
};

}  // namespace bench
