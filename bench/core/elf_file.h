// A gauge module's ELF file read as untrusted bytes: checked before the
// dynamic loader maps it, and searched for a named section. Damaged files are
// errors that name the file, never a crash or a read past the bytes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

// The whole file; throws std::runtime_error naming it when it is not a regular
// file (a FIFO or a device is refused without waiting on it), is larger than
// any module could be, or cannot be read.
std::vector<std::uint8_t> read_module_file(const std::filesystem::path& file);

// Throws std::runtime_error naming `origin` unless `file` is a shared library
// of this machine's kind (class, byte order, processor) whose every segment
// lies within the file: what the dynamic loader maps must be there to map.
void check_loadable_elf(std::span<const std::uint8_t> file, const std::string& origin);

// The contents of the section called `name`, or an empty span when there is
// none; throws std::runtime_error naming `origin` when the section headers,
// the section-name table or the section itself lie outside the file.
std::span<const std::uint8_t> find_elf_section(std::span<const std::uint8_t> file, std::string_view name,
                                               const std::string& origin);

}  // namespace bench
