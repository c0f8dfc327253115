// Loading modules with dlopen; see module_library.h. The dynamic loader
// trusts the file: a truncated one crashes it, a FIFO stops it for good, so
// the file is checked first for what the loader would map (elf_file.h).
#include "bench/core/module_library.h"

#include <dlfcn.h>

#include <string>
#include <system_error>

#include "bench/core/elf_file.h"

namespace bench {

const std::string_view module_file_extension = ".so";

std::filesystem::path running_executable_dir() {
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path{} : self.parent_path();
}

ModuleLibrary::ModuleLibrary(const std::filesystem::path& file) {
    check_loadable_elf(read_module_file(file), file.string());
    handle_ = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) {
        const char* reason = dlerror();
        throw std::runtime_error(file.string() + ": cannot load module: " + (reason ? reason : "unknown reason"));
    }
}

ModuleLibrary::~ModuleLibrary() { dlclose(handle_); }

void* ModuleLibrary::find_export(const char* name) const {
    dlerror();
    return dlsym(handle_, name);
}

}  // namespace bench
