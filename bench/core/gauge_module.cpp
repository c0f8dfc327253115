// Opening and checking gauge modules; see gauge_module.h.
#include "bench/core/gauge_module.h"

#include <stdexcept>

#include "bench/core/install_layout.h"

namespace bench {
namespace {

template <typename T>
T* find_export(const ModuleLibrary& library, const char* symbol) {
    return static_cast<T*>(library.find_export(symbol));
}

bool names_a_path(const std::string& text) {
    return text.find('/') != std::string::npos || text.find('\\') != std::string::npos ||
           text.ends_with(module_file_extension);
}

}  // namespace

std::filesystem::path GaugeModule::locate(std::string_view name_or_path) {
    const std::string text(name_or_path);
    if (text.empty()) throw std::runtime_error("empty module name");
    if (text.find('\0') != std::string::npos) throw std::runtime_error("module name with a NUL byte");
    if (names_a_path(text)) {
        // A path without an extension names the module file of this platform.
        std::filesystem::path file = text;
        if (!file.has_extension() && !std::filesystem::exists(file)) file += module_file_extension;
        return file;
    }
    const std::string file_name = text + std::string(module_file_extension);
    std::string looked_in;
    for (const auto& folder : module_folders()) {
        const auto candidate = folder / file_name;
        if (std::filesystem::exists(candidate)) return candidate;
        looked_in += (looked_in.empty() ? "" : ", ") + folder.string();
    }
    if (looked_in.empty()) looked_in = "no folder (the panel's own folder is unknown; set $PANEL_MODULE_DIR)";
    throw std::runtime_error("unknown module '" + text + "': no " + file_name + " in " + looked_in);
}

GaugeModule::GaugeModule(const std::filesystem::path& file) : file_(file), name_(file_.stem().string()) {
    if (!std::filesystem::exists(file_)) throw std::runtime_error(file_.string() + ": no such module file");
    library_ = std::make_unique<ModuleLibrary>(file_);
    auto fail = [&](const std::string& what) { return std::runtime_error(file_.string() + ": " + what); };
    linkage_ = find_export<ModuleLinkage>(*library_, "Linkage");
    imports_ = find_export<ModuleImports>(*library_, "ImportTable");
    clock_hook_ = reinterpret_cast<ClockHook>(library_->find_export("gauge_set_clock_source"));
    if (linkage_ == nullptr) throw fail("module exports no Linkage");
    if (imports_ == nullptr) throw fail("module exports no ImportTable");
    if (linkage_->id != module_linkage_id) throw fail("Linkage has id " + std::to_string(linkage_->id) + ", not 0x13");
    if (imports_->entries[0].id != import_services_id) throw fail("ImportTable's first entry is not the services entry 0x0F");
    if (linkage_->gauge_list == nullptr || linkage_->gauge_list[0] == nullptr) throw fail("Linkage lists no gauge");
    const GaugeHeader& header = *linkage_->gauge_list[0];
    if (header.version != gauge_header_version) throw fail("gauge header version is not 0x262");
    if (header.root_list == nullptr || header.root_list[0] == nullptr) throw fail("gauge has no root element");
    if (header.query == nullptr || header.install == nullptr || header.initialize == nullptr ||
        header.update == nullptr || header.generate == nullptr || header.draw == nullptr || header.kill == nullptr)
        throw fail("gauge header lacks one of its seven routines");
}

}  // namespace bench
