// The operating system's loader behind GaugeModule: opens a module file, finds
// its exports by name and closes the file again. One file per platform
// implements it: module_library_posix.cpp (dlopen) and
// module_library_windows.cpp (LoadLibrary).
#pragma once

#include <filesystem>
#include <string_view>

namespace bench {

// How module files end on this platform: ".so" or ".dll".
extern const std::string_view module_file_extension;

// The folder of the running bench binary, or an empty path when it is unknown.
std::filesystem::path running_executable_dir();

class ModuleLibrary {
public:
    // Throws std::runtime_error naming the file when it is no shared library
    // of this platform or the loader refuses it.
    explicit ModuleLibrary(const std::filesystem::path& file);
    ~ModuleLibrary();
    ModuleLibrary(const ModuleLibrary&) = delete;
    ModuleLibrary& operator=(const ModuleLibrary&) = delete;

    // The address of the export `name`, or null when the module has none.
    void* find_export(const char* name) const;

private:
    void* handle_ = nullptr;
};

// The same words on every platform for a file that is not a module at all.
inline constexpr std::string_view not_a_module_words = "not a module: the file is no shared library";

}  // namespace bench
