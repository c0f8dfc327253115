// The panel's folders relative to its binary; see install_layout.h. The
// installed folders' paths from bin/ come from the build's install rules
// (GNUInstallDirs), so the program and its install rules cannot disagree.
#include "bench/core/install_layout.h"

#include <cstdlib>
#include <initializer_list>
#include <stdexcept>
#include <system_error>

#include "bench/core/module_library.h"

#ifndef PANEL_INSTALLED_MODULE_DIR
#error "PANEL_INSTALLED_MODULE_DIR: the installed modules' folder relative to the binary's, set by the build"
#endif
#ifndef PANEL_INSTALLED_DATA_DIR
#error "PANEL_INSTALLED_DATA_DIR: the installed data folder relative to the binary's, set by the build"
#endif

namespace bench {
namespace {

// A build folder's layout: build/panel beside build/modules and build/data.
constexpr const char* build_module_dir = "modules";
constexpr const char* build_data_dir = "data";

// The folders beside the binary, none when the system does not say where the
// binary is: a relative path would name folders beside the working folder,
// whatever lies there.
std::vector<std::filesystem::path> beside_binary(std::initializer_list<const char*> relatives) {
    const std::filesystem::path binary_dir = running_executable_dir();
    std::vector<std::filesystem::path> folders;
    if (binary_dir.empty()) return folders;
    for (const char* relative : relatives) folders.push_back((binary_dir / relative).lexically_normal());
    return folders;
}

bool is_folder(const std::filesystem::path& folder) {
    std::error_code error;
    return std::filesystem::is_directory(folder, error);
}

}  // namespace

std::vector<std::filesystem::path> module_folders() {
    std::vector<std::filesystem::path> folders;
    const char* chosen = std::getenv(module_dir_variable);
    if (chosen != nullptr && *chosen != '\0') folders.emplace_back(chosen);
    for (auto& folder : beside_binary({PANEL_INSTALLED_MODULE_DIR, build_module_dir})) folders.push_back(folder);
    return folders;
}

std::vector<std::filesystem::path> data_folders() { return beside_binary({PANEL_INSTALLED_DATA_DIR, build_data_dir}); }

std::filesystem::path find_data_file(const std::filesystem::path& relative) {
    std::string looked_in;
    for (const auto& folder : data_folders()) {
        const auto candidate = folder / relative;
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error)) return candidate;
        looked_in += (looked_in.empty() ? "" : ", ") + folder.string();
    }
    throw std::runtime_error("no " + relative.string() + " in the panel's data folders (" + looked_in + ")");
}

std::string module_folders_text() {
    const char* chosen = std::getenv(module_dir_variable);
    const bool from_variable = chosen != nullptr && *chosen != '\0';
    std::string text = "modules are looked up in, first match first:\n";
    const std::vector<std::filesystem::path> folders = module_folders();
    // Beside the binary the panel looks where an installed one and a build
    // folder keep them; only one of those is there, and the other is no news
    // (an installed panel has no bin/modules). Missing all, they are all listed.
    const std::size_t first_beside = from_variable ? 1 : 0;
    bool any_beside = false;
    for (std::size_t i = first_beside; i < folders.size(); ++i) any_beside = any_beside || is_folder(folders[i]);
    for (std::size_t i = 0; i < folders.size(); ++i) {
        const bool there = is_folder(folders[i]);
        if (i >= first_beside && any_beside && !there) continue;
        text += "  " + folders[i].string();
        if (i < first_beside) text += std::string(" ($") + module_dir_variable + ")";
        if (!there) text += " (no such folder)";
        text += "\n";
    }
    if (!from_variable) text += std::string("  (and before them $") + module_dir_variable + ", which is not set)\n";
    return text;
}

}  // namespace bench
