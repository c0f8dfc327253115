// Module files that are not what they claim: cut short at any point, a FIFO,
// not ELF at all, built for another machine, a section-name table that ends
// the file without its NUL. Each is a clear error naming the file; none
// crashes the dynamic loader, blocks, or reads past the file's bytes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <elf.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/core/module_resources_elf.h"
#include "bench/core/panel_session.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

std::vector<std::uint8_t> bytes_of(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_bytes(const fs::path& file, std::span<const std::uint8_t> bytes) {
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The message of loading `file` on a fresh panel, or "" when it loads.
std::string load_error(const fs::path& file) {
    try {
        bench::PanelSession session;
        session.load(file.string());
    } catch (const std::exception& error) {
        return error.what();
    }
    return "";
}

// An ELF file of this machine's class with three sections: none, the
// section-name table `names` (placed last, ending the file) and a section
// called by the name at `bitmap_name_at` in that table.
std::vector<std::uint8_t> elf_with_section_names(const std::string& names, std::uint32_t bitmap_name_at) {
    Elf64_Ehdr header{};
    std::memcpy(header.e_ident, ELFMAG, SELFMAG);
    header.e_ident[EI_CLASS] = ELFCLASS64;
    header.e_ident[EI_DATA] = ELFDATA2LSB;
    header.e_ident[EI_VERSION] = EV_CURRENT;
    header.e_type = ET_DYN;
    header.e_machine = EM_X86_64;
    header.e_ehsize = sizeof(Elf64_Ehdr);
    header.e_shentsize = sizeof(Elf64_Shdr);
    header.e_shnum = 3;
    header.e_shstrndx = 1;
    header.e_shoff = sizeof(Elf64_Ehdr);
    Elf64_Shdr sections[3]{};
    sections[1].sh_type = SHT_STRTAB;
    sections[1].sh_offset = sizeof(Elf64_Ehdr) + sizeof sections;
    sections[1].sh_size = names.size();
    sections[2].sh_type = SHT_PROGBITS;
    sections[2].sh_name = bitmap_name_at;
    sections[2].sh_offset = sizeof(Elf64_Ehdr);
    sections[2].sh_size = 8;
    std::vector<std::uint8_t> file(sizeof header + sizeof sections + names.size());
    std::memcpy(file.data(), &header, sizeof header);
    std::memcpy(file.data() + sizeof header, sections, sizeof sections);
    std::memcpy(file.data() + sizeof header + sizeof sections, names.data(), names.size());
    return file;
}

class DamagedModule : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("damaged-module-test-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        module = bytes_of(bench::GaugeModule::locate("fartelo"));
        ASSERT_GT(module.size(), 8192u);
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path folder;
    std::vector<std::uint8_t> module;
};

TEST_F(DamagedModule, CutShortAnywhereIsAnErrorNamingTheFile) {
    std::vector<std::size_t> cuts{0, 1, 4, 16, 63, 64, 100, 4095, 4096, module.size() - 1};
    for (std::size_t cut = 1024; cut < module.size(); cut += 2039) cuts.push_back(cut);
    const fs::path file = folder / "fartelo.so";
    for (const std::size_t cut : cuts) {
        write_bytes(file, std::span(module).first(cut));
        const std::string message = load_error(file);
        EXPECT_THAT(message, HasSubstr(file.string())) << "cut at " << cut;
    }
    write_bytes(file, std::span(module).first(4096));
    EXPECT_THAT(load_error(file), HasSubstr("reaches past the end of the file (4096 bytes): the file is cut short"));
}

TEST_F(DamagedModule, NotAModuleOfThisMachineIsRefusedBeforeLoading) {
    std::vector<std::uint8_t> arm = module;
    const std::uint16_t aarch64 = EM_AARCH64;
    std::memcpy(arm.data() + offsetof(Elf64_Ehdr, e_machine), &aarch64, sizeof aarch64);
    std::vector<std::uint8_t> class32 = module;
    class32[EI_CLASS] = ELFCLASS32;
    std::vector<std::uint8_t> program = module;
    const std::uint16_t executable = ET_EXEC;
    std::memcpy(program.data() + offsetof(Elf64_Ehdr, e_type), &executable, sizeof executable);
    const std::string text = "#!/bin/sh\necho not a gauge\n";
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* message;
    } const cases[] = {
        {"text.so", {text.begin(), text.end()}, "not a module: the file is no shared library"},
        {"empty.so", {}, "not a module: the file is no shared library"},
        {"arm.so", arm, "built for ELF machine 183, not for x86-64"},
        {"class32.so", class32, "a 32-bit ELF file; this bench loads 64-bit modules"},
        {"program.so", program, "an ELF file but not a shared library"},
    };
    for (const Case& c : cases) {
        write_bytes(folder / c.name, c.bytes);
        EXPECT_THAT(load_error(folder / c.name), HasSubstr((folder / c.name).string() + ": " + c.message)) << c.name;
    }
}

// The program and section headers, located by the file header: entries of a
// foreign size, or a table past the end of the file.
TEST_F(DamagedModule, HeaderTablesOfAForeignSizeOrPastTheEndAreRefused) {
    struct Case {
        const char* name;
        std::size_t field;
        std::size_t field_size;
        std::uint64_t value;
        const char* message;
    } const cases[] = {
        {"phentsize.so", offsetof(Elf64_Ehdr, e_phentsize), 2, sizeof(Elf64_Phdr) + 8, "damaged module: program headers of a foreign size"},
        {"phoff.so", offsetof(Elf64_Ehdr, e_phoff), 8, 1ull << 40, "damaged module: the program headers lie past the end of the file"},
        {"phnum.so", offsetof(Elf64_Ehdr, e_phnum), 2, 0, "damaged module: no program headers"},
        {"shentsize.so", offsetof(Elf64_Ehdr, e_shentsize), 2, sizeof(Elf64_Shdr) - 8, "damaged module: section headers of a foreign size"},
        {"shoff.so", offsetof(Elf64_Ehdr, e_shoff), 8, 1ull << 40, "damaged module: the section headers lie past the end of the file"},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes = module;
        std::memcpy(bytes.data() + c.field, &c.value, c.field_size);   // little-endian: the low bytes first
        write_bytes(folder / c.name, bytes);
        EXPECT_THAT(load_error(folder / c.name), HasSubstr((folder / c.name).string() + ": " + c.message)) << c.name;
    }
}

TEST_F(DamagedModule, AFifoOrAFolderIsRefusedWithoutWaiting) {
    ASSERT_EQ(mkfifo((folder / "fifo.so").c_str(), 0600), 0);
    alarm(60);   // a load that waits for a writer on the FIFO ends the test here
    EXPECT_THAT(load_error(folder / "fifo.so"), HasSubstr("fifo.so: not a regular file"));
    alarm(0);
    fs::create_directories(folder / "folder.so");
    EXPECT_THAT(load_error(folder / "folder.so"), HasSubstr("folder.so: not a regular file"));
}

TEST_F(DamagedModule, SectionNamesAreReadWithinTheirTable) {
    const std::string origin = "names.so";
    // ".gauge_bitmaps" runs to the end of the file without its NUL: no such
    // section, and no read past the table.
    const std::string unterminated("\0.shstrtab\0.gauge_bitmaps", 25);
    EXPECT_THROW(
        {
            try {
                bench::read_module_bitmaps(elf_with_section_names(unterminated, 11), origin);
            } catch (const std::runtime_error& error) {
                EXPECT_THAT(error.what(), HasSubstr("names.so: the module carries no bitmaps"));
                throw;
            }
        },
        std::runtime_error);
    // With the NUL the section is found (and its directory is not one).
    EXPECT_THROW(
        {
            try {
                bench::read_module_bitmaps(elf_with_section_names(unterminated + '\0', 11), origin);
            } catch (const std::runtime_error& error) {
                EXPECT_THAT(error.what(), HasSubstr("names.so: damaged bitmap directory"));
                throw;
            }
        },
        std::runtime_error);
    // A name offset beyond the table, and a table beyond the file.
    EXPECT_THROW(bench::read_module_bitmaps(elf_with_section_names(unterminated, 4000), origin), std::runtime_error);
    std::vector<std::uint8_t> cut = elf_with_section_names(unterminated + '\0', 11);
    cut.resize(cut.size() - 4);
    EXPECT_THROW(bench::read_module_bitmaps(cut, origin), std::runtime_error);
}

TEST(ModuleName, WithANulByteIsRefused) {
    EXPECT_THROW(bench::GaugeModule::locate(std::string("/tmp/x\0.so", 10)), std::runtime_error);
}

}  // namespace
