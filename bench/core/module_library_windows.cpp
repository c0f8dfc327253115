// Loading modules with LoadLibrary; see module_library.h.
#include "bench/core/module_library.h"

#include <windows.h>

#include <fstream>
#include <string>

namespace bench {
namespace {

// The system's words for a Windows error code, without the line break it ends with.
std::string error_text(DWORD code) {
    char* text = nullptr;
    const DWORD length = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
        reinterpret_cast<char*>(&text), 0, nullptr);
    std::string message = length > 0 ? std::string(text, length) : "error " + std::to_string(code);
    LocalFree(text);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == ' '))
        message.pop_back();
    return message;
}

template <typename T>
bool read_at(std::ifstream& in, std::streamoff offset, T& value) {
    in.seekg(offset);
    return static_cast<bool>(in.read(reinterpret_cast<char*>(&value), sizeof value));
}

// Refuses, before the loader sees it, a file that is no DLL of this processor,
// in the words the Linux bench uses for ELF files.
void check_loadable_dll(const std::filesystem::path& file) {
    const std::string origin = file.string();
    std::ifstream in(file, std::ios::binary);
    IMAGE_DOS_HEADER dos{};
    DWORD signature = 0;
    IMAGE_FILE_HEADER header{};
    if (!read_at(in, 0, dos) || dos.e_magic != IMAGE_DOS_SIGNATURE || dos.e_lfanew < 0 ||
        !read_at(in, dos.e_lfanew, signature) || signature != IMAGE_NT_SIGNATURE ||
        !read_at(in, dos.e_lfanew + static_cast<std::streamoff>(sizeof signature), header))
        throw std::runtime_error(origin + ": " + std::string(not_a_module_words));
#ifdef _WIN64
    constexpr WORD this_machine = IMAGE_FILE_MACHINE_AMD64;
#else
    constexpr WORD this_machine = IMAGE_FILE_MACHINE_I386;
#endif
    if (header.Machine == IMAGE_FILE_MACHINE_I386 && this_machine != IMAGE_FILE_MACHINE_I386)
        throw std::runtime_error(origin + ": a 32-bit DLL; this bench loads 64-bit modules");
    if (header.Machine != this_machine)
        throw std::runtime_error(origin + ": built for PE machine " + std::to_string(header.Machine) + ", not for this one");
    if ((header.Characteristics & IMAGE_FILE_DLL) == 0) throw std::runtime_error(origin + ": a PE file but not a DLL");
}

}  // namespace

const std::string_view module_file_extension = ".dll";

std::filesystem::path running_executable_dir() {
    wchar_t self[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
    if (length == 0 || length == MAX_PATH) return {};
    return std::filesystem::path(std::wstring(self, length)).parent_path();
}

ModuleLibrary::ModuleLibrary(const std::filesystem::path& file) {
    check_loadable_dll(file);
    // No dialog box when the file is damaged: the bench runs unattended.
    const UINT previous_mode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    HMODULE module = LoadLibraryW(std::filesystem::absolute(file).c_str());
    const DWORD error = GetLastError();
    SetErrorMode(previous_mode);
    if (module == nullptr) throw std::runtime_error(file.string() + ": cannot load module: " + error_text(error));
    handle_ = module;
}

ModuleLibrary::~ModuleLibrary() { FreeLibrary(static_cast<HMODULE>(handle_)); }

void* ModuleLibrary::find_export(const char* name) const {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle_), name));
}

}  // namespace bench
