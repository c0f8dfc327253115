// A Linux module's bitmaps, in its ".gauge_bitmaps" section: "GRES", a count,
// then {id, offset, size} per bitmap, offsets from the start of the section,
// each a BMP file.
#include "bench/core/module_resources.h"
#include "bench/core/module_resources_elf.h"

#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "bench/core/elf_file.h"

namespace bench {
namespace {

constexpr const char* bitmap_section = ".gauge_bitmaps";
constexpr std::size_t directory_header_bytes = 8;
constexpr std::size_t directory_entry_bytes = 12;

std::uint32_t read_u32(std::span<const std::uint8_t> data, std::size_t offset) {
    std::uint32_t value;
    std::memcpy(&value, data.data() + offset, sizeof value);
    return value;
}

}  // namespace

BitmapSet read_module_bitmaps(std::span<const std::uint8_t> module_file, const std::string& origin) {
    const std::span<const std::uint8_t> section = find_elf_section(module_file, bitmap_section, origin);
    if (section.empty())
        throw std::runtime_error(origin + ": the module carries no bitmaps (no " + bitmap_section + " section)");
    if (section.size() < directory_header_bytes || std::memcmp(section.data(), "GRES", 4) != 0)
        throw std::runtime_error(origin + ": damaged bitmap directory");
    const std::uint32_t count = read_u32(section, 4);
    if (count > (section.size() - directory_header_bytes) / directory_entry_bytes)
        throw std::runtime_error(origin + ": bitmap directory of " + std::to_string(count) + " entries is truncated");
    BitmapSet bitmaps;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t entry = directory_header_bytes + directory_entry_bytes * i;
        const std::uint32_t id = read_u32(section, entry);
        const std::uint32_t offset = read_u32(section, entry + 4);
        const std::uint32_t size = read_u32(section, entry + 8);
        if (offset > section.size() || section.size() - offset < size)
            throw std::runtime_error(origin + ": bitmap entry outside the directory");
        char name[48];
        std::snprintf(name, sizeof name, " bitmap 0x%04x", id);
        bitmaps.add(static_cast<std::int32_t>(id), decode_bmp(section.subspan(offset, size), origin + name));
    }
    return bitmaps;
}

BitmapSet read_module_bitmaps(const std::filesystem::path& module_file) {
    return read_module_bitmaps(read_module_file(module_file), module_file.string());
}

}  // namespace bench
