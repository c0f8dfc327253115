// Checking and searching a module's ELF file; see elf_file.h.
#include "bench/core/elf_file.h"

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>

#include "bench/core/module_library.h"

namespace bench {
namespace {

constexpr std::uint64_t largest_module_bytes = 256ull << 20;

#if defined(__x86_64__)
constexpr unsigned this_machine = EM_X86_64;
constexpr const char* this_machine_name = "x86-64";
#elif defined(__i386__)
constexpr unsigned this_machine = EM_386;
constexpr const char* this_machine_name = "i386";
#elif defined(__aarch64__)
constexpr unsigned this_machine = EM_AARCH64;
constexpr const char* this_machine_name = "AArch64";
#elif defined(__arm__)
constexpr unsigned this_machine = EM_ARM;
constexpr const char* this_machine_name = "ARM";
#else
#error "name this processor's ELF machine number here"
#endif

constexpr unsigned char this_class = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;
constexpr unsigned char this_byte_order = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? ELFDATA2LSB : ELFDATA2MSB;

using FileHeader = ElfW(Ehdr);
using SegmentHeader = ElfW(Phdr);
using SectionHeader = ElfW(Shdr);

[[noreturn]] void damaged(const std::string& origin, const std::string& what) {
    throw std::runtime_error(origin + ": damaged module: " + what);
}

// [offset, offset + count * size) lies within a file of `file_size` bytes,
// computed without overflow.
bool within(std::uint64_t file_size, std::uint64_t offset, std::uint64_t count, std::uint64_t size) {
    if (offset > file_size) return false;
    if (size != 0 && count > (file_size - offset) / size) return false;
    return true;
}

template <typename T>
T read_record(std::span<const std::uint8_t> file, std::uint64_t offset) {
    T record;
    std::memcpy(&record, file.data() + offset, sizeof(T));
    return record;
}

FileHeader file_header(std::span<const std::uint8_t> file, const std::string& origin) {
    if (file.size() < EI_NIDENT || std::memcmp(file.data(), ELFMAG, SELFMAG) != 0)
        throw std::runtime_error(origin + ": " + std::string(not_a_module_words));
    if (file[EI_CLASS] != this_class)
        throw std::runtime_error(origin + ": a " + (file[EI_CLASS] == ELFCLASS32 ? "32" : "foreign") +
                                 "-bit ELF file; this bench loads " + std::to_string(8 * sizeof(void*)) + "-bit modules");
    if (file[EI_DATA] != this_byte_order) throw std::runtime_error(origin + ": an ELF file of the other byte order");
    if (file.size() < sizeof(FileHeader)) damaged(origin, "the ELF header is cut short (" + std::to_string(file.size()) + " bytes)");
    return read_record<FileHeader>(file, 0);
}

// The program headers and the section headers: each a table of fixed-size
// entries that the file header locates, checked alike.
struct HeaderTable {
    const char* name;
    std::uint64_t offset;
    std::uint64_t count;
    std::uint64_t entry_size;            // as the file header gives it
    std::uint64_t expected_entry_size;   // this machine's
};

void check_header_table(std::span<const std::uint8_t> file, const std::string& origin, const HeaderTable& table) {
    if (table.entry_size != table.expected_entry_size) damaged(origin, std::string(table.name) + " of a foreign size");
    if (!within(file.size(), table.offset, table.count, table.entry_size))
        damaged(origin, std::string("the ") + table.name + " lie past the end of the file (" + std::to_string(file.size()) + " bytes)");
}

}  // namespace

std::vector<std::uint8_t> read_module_file(const std::filesystem::path& file) {
    const std::string origin = file.string();
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) throw std::runtime_error(origin + ": cannot open module file: " + std::generic_category().message(errno));
    struct Closer {
        int descriptor;
        ~Closer() { ::close(descriptor); }
    } const closer{descriptor};
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) throw std::runtime_error(origin + ": cannot read module file");
    if (!S_ISREG(status.st_mode)) throw std::runtime_error(origin + ": not a regular file, so not a module");
    if (static_cast<std::uint64_t>(status.st_size) > largest_module_bytes)
        throw std::runtime_error(origin + ": " + std::to_string(status.st_size) + " bytes, larger than any gauge module");
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(status.st_size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const auto got = ::read(descriptor, bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw std::runtime_error(origin + ": cannot read module file: " + std::generic_category().message(errno));
        if (got == 0) break;   // shrank while read: the checks see what is there
        done += static_cast<std::size_t>(got);
    }
    bytes.resize(done);
    return bytes;
}

void check_loadable_elf(std::span<const std::uint8_t> file, const std::string& origin) {
    const FileHeader header = file_header(file, origin);
    if (header.e_type != ET_DYN) throw std::runtime_error(origin + ": an ELF file but not a shared library");
    if (header.e_machine != this_machine)
        throw std::runtime_error(origin + ": built for ELF machine " + std::to_string(header.e_machine) + ", not for " +
                                 this_machine_name);
    if (header.e_phnum == 0) damaged(origin, "no program headers");
    check_header_table(file, origin, {"program headers", header.e_phoff, header.e_phnum, header.e_phentsize, sizeof(SegmentHeader)});
    bool loads = false;
    for (std::size_t i = 0; i < header.e_phnum; ++i) {
        const auto segment = read_record<SegmentHeader>(file, header.e_phoff + i * sizeof(SegmentHeader));
        if (segment.p_type == PT_NULL) continue;
        if (!within(file.size(), segment.p_offset, 1, segment.p_filesz))
            damaged(origin, "segment " + std::to_string(i) + " reaches past the end of the file (" +
                                std::to_string(file.size()) + " bytes): the file is cut short");
        if (segment.p_type == PT_LOAD) {
            loads = true;
            if (segment.p_filesz > segment.p_memsz) damaged(origin, "segment " + std::to_string(i) + " is larger in the file than in memory");
        }
    }
    if (!loads) damaged(origin, "no loadable segment");
}

std::span<const std::uint8_t> find_elf_section(std::span<const std::uint8_t> file, std::string_view name,
                                               const std::string& origin) {
    const FileHeader header = file_header(file, origin);
    if (header.e_shnum == 0) return {};
    check_header_table(file, origin, {"section headers", header.e_shoff, header.e_shnum, header.e_shentsize, sizeof(SectionHeader)});
    auto section = [&](std::size_t i) { return read_record<SectionHeader>(file, header.e_shoff + i * sizeof(SectionHeader)); };
    auto contents = [&](const SectionHeader& s, const char* what) {
        if (s.sh_type == SHT_NOBITS) return std::span<const std::uint8_t>{};
        if (!within(file.size(), s.sh_offset, 1, s.sh_size)) damaged(origin, std::string(what) + " lies past the end of the file");
        return file.subspan(static_cast<std::size_t>(s.sh_offset), static_cast<std::size_t>(s.sh_size));
    };
    if (header.e_shstrndx >= header.e_shnum) damaged(origin, "no section-name table");
    const std::span<const std::uint8_t> names = contents(section(header.e_shstrndx), "the section-name table");
    for (std::size_t i = 0; i < header.e_shnum; ++i) {
        const SectionHeader candidate = section(i);
        if (candidate.sh_name >= names.size()) continue;
        // The name ends at its NUL or at the end of the table, whichever comes first.
        const auto* start = reinterpret_cast<const char*>(names.data()) + candidate.sh_name;
        const std::string_view found(start, strnlen(start, names.size() - candidate.sh_name));
        if (found == name && candidate.sh_name + found.size() < names.size())
            return contents(candidate, ("section " + std::string(name)).c_str());
    }
    return {};
}

}  // namespace bench
