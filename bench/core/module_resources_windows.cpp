// A Windows module's bitmaps: its BITMAP resources, read with the system's
// resource functions as the panel host reads them.
#include "bench/core/module_resources.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace bench {
namespace {

// The module mapped as data only: no code of it runs.
class ResourceFile {
public:
    explicit ResourceFile(const std::filesystem::path& file)
        : module_(LoadLibraryExW(std::filesystem::absolute(file).c_str(), nullptr,
                                 LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE)) {
        if (module_ == nullptr) throw std::runtime_error(file.string() + ": cannot open module file");
    }
    ~ResourceFile() { FreeLibrary(module_); }
    ResourceFile(const ResourceFile&) = delete;
    ResourceFile& operator=(const ResourceFile&) = delete;
    HMODULE get() const { return module_; }

private:
    HMODULE module_;
};

BOOL CALLBACK collect_id(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR ids) {
    if (IS_INTRESOURCE(name)) reinterpret_cast<std::vector<WORD>*>(ids)->push_back(static_cast<WORD>(
        reinterpret_cast<ULONG_PTR>(name)));
    return TRUE;
}

// A BITMAP resource is a BMP file without its 14-byte file header; the
// decoder takes whole files, so the header is put back in front.
std::vector<std::uint8_t> as_bmp_file(const std::uint8_t* dib, std::size_t size) {
    std::uint32_t header_size = 0, colours_used = 0;
    std::uint16_t bits_per_pixel = 0;
    if (size >= 40) {
        std::memcpy(&header_size, dib, 4);
        std::memcpy(&bits_per_pixel, dib + 14, 2);
        std::memcpy(&colours_used, dib + 32, 4);
    }
    const std::uint32_t palette_entries =
        bits_per_pixel <= 8 ? (colours_used != 0 ? colours_used : (1u << bits_per_pixel)) : colours_used;
    const std::uint32_t pixel_offset = 14 + header_size + 4 * palette_entries;
    const auto file_size = static_cast<std::uint32_t>(14 + size);
    std::vector<std::uint8_t> file(14);
    file[0] = 'B';
    file[1] = 'M';
    std::memcpy(&file[2], &file_size, 4);
    std::memcpy(&file[10], &pixel_offset, 4);
    file.insert(file.end(), dib, dib + size);
    return file;
}

}  // namespace

BitmapSet read_module_bitmaps(const std::filesystem::path& module_file) {
    const std::string origin = module_file.string();
    const ResourceFile module(module_file);
    std::vector<WORD> ids;
    EnumResourceNamesW(module.get(), MAKEINTRESOURCEW(2) /* RT_BITMAP */, collect_id, reinterpret_cast<LONG_PTR>(&ids));
    if (ids.empty()) throw std::runtime_error(origin + ": the module carries no bitmaps (no BITMAP resources)");
    BitmapSet bitmaps;
    for (const WORD id : ids) {
        char name[48];
        std::snprintf(name, sizeof name, " bitmap 0x%04x", id);
        const HRSRC found = FindResourceW(module.get(), MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(2));
        const HGLOBAL loaded = found != nullptr ? LoadResource(module.get(), found) : nullptr;
        const void* data = loaded != nullptr ? LockResource(loaded) : nullptr;
        if (data == nullptr) throw std::runtime_error(origin + name + ": cannot load the resource");
        const auto file = as_bmp_file(static_cast<const std::uint8_t*>(data), SizeofResource(module.get(), found));
        bitmaps.add(id, decode_bmp(file, origin + name));
    }
    return bitmaps;
}

}  // namespace bench
