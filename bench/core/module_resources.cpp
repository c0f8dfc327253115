// The module's resource directory: "GRES", a count, then {id, offset, size}
// per bitmap, offsets from the start of the section, each a BMP file.
#include "bench/core/module_resources.h"

#include <elf.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace bench {
namespace {

constexpr const char* bitmap_section = ".gauge_bitmaps";

std::vector<std::uint8_t> read_file(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(file.string() + ": cannot open module file");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

template <typename T>
T read_at(const std::vector<std::uint8_t>& data, std::size_t offset, const std::string& origin) {
    if (offset > data.size() || data.size() - offset < sizeof(T)) throw std::runtime_error(origin + ": truncated");
    T value;
    std::memcpy(&value, &data[offset], sizeof(T));
    return value;
}

std::span<const std::uint8_t> find_section(const std::vector<std::uint8_t>& elf, const std::string& origin) {
    if (elf.size() < sizeof(Elf64_Ehdr) || std::memcmp(elf.data(), ELFMAG, SELFMAG) != 0 || elf[EI_CLASS] != ELFCLASS64)
        throw std::runtime_error(origin + ": not a 64-bit ELF module");
    const auto header = read_at<Elf64_Ehdr>(elf, 0, origin);
    auto section = [&](std::size_t i) {
        return read_at<Elf64_Shdr>(elf, header.e_shoff + i * sizeof(Elf64_Shdr), origin);
    };
    const Elf64_Shdr names = section(header.e_shstrndx);
    for (std::size_t i = 0; i < header.e_shnum; ++i) {
        const Elf64_Shdr candidate = section(i);
        const std::size_t name_at = names.sh_offset + candidate.sh_name;
        if (name_at >= elf.size()) continue;
        const char* name = reinterpret_cast<const char*>(&elf[name_at]);
        if (strnlen(name, elf.size() - name_at) == std::strlen(bitmap_section) && std::strcmp(name, bitmap_section) == 0) {
            if (candidate.sh_offset > elf.size() || elf.size() - candidate.sh_offset < candidate.sh_size)
                throw std::runtime_error(origin + ": bitmap section outside the file");
            return {elf.data() + candidate.sh_offset, candidate.sh_size};
        }
    }
    throw std::runtime_error(origin + ": the module carries no bitmaps (no " + bitmap_section + " section)");
}

}  // namespace

BitmapSet read_module_bitmaps(const std::filesystem::path& module_file) {
    const std::string origin = module_file.string();
    const std::vector<std::uint8_t> elf = read_file(module_file);
    const std::span<const std::uint8_t> section = find_section(elf, origin);
    const std::vector<std::uint8_t> directory(section.begin(), section.end());
    if (directory.size() < 8 || std::memcmp(directory.data(), "GRES", 4) != 0)
        throw std::runtime_error(origin + ": damaged bitmap directory");
    const auto count = read_at<std::uint32_t>(directory, 4, origin);
    BitmapSet bitmaps;
    for (std::uint32_t i = 0; i < count; ++i) {
        const auto id = read_at<std::uint32_t>(directory, 8 + 12 * i, origin);
        const auto offset = read_at<std::uint32_t>(directory, 12 + 12 * i, origin);
        const auto size = read_at<std::uint32_t>(directory, 16 + 12 * i, origin);
        if (offset > directory.size() || directory.size() - offset < size)
            throw std::runtime_error(origin + ": bitmap entry outside the directory");
        char name[48];
        std::snprintf(name, sizeof name, " bitmap 0x%04x", id);
        bitmaps.add(static_cast<std::int32_t>(id),
                    decode_bmp(section.subspan(offset, size), origin + name));
    }
    return bitmaps;
}

}  // namespace bench
