// The bench's files are written whole or not at all: what was at the path
// stays untouched when a write fails, and no temporary file is left behind.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "bench/core/atomic_file.h"
#include "tests/support/file_size_limit.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("atomic-file-test-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // The folder holds exactly these names: nothing temporary is left over.
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(folder)) found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    }

    fs::path folder;
};

TEST_F(AtomicFileTest, AppearsOnlyWhenCommittedAndReplacesTheEarlierFile) {
    const fs::path target = folder / "trace.csv";
    std::ofstream(target) << "earlier";
    {
        bench::AtomicFile file(target);
        file.write("time_s,altitude_m\n");
        file.write(std::string(200'000, 'x'));   // more than the writer buffers at once
        EXPECT_EQ(contents(target), "earlier") << "the target is untouched until the commit";
        file.commit();
    }
    EXPECT_EQ(contents(target), "time_s,altitude_m\n" + std::string(200'000, 'x'));
    EXPECT_EQ(names(), std::vector<std::string>{"trace.csv"});
}

TEST_F(AtomicFileTest, AbandonedWithoutCommitLeavesTheTargetAsItWas) {
    const fs::path target = folder / "summary.txt";
    std::ofstream(target) << "earlier";
    try {
        bench::AtomicFile file(target);
        file.write("half a summ");
        throw std::runtime_error("the flight failed half way");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(contents(target), "earlier");
    EXPECT_EQ(names(), std::vector<std::string>{"summary.txt"});

    bench::AtomicFile never(folder / "never.txt");
    never.write("x");
    EXPECT_FALSE(fs::exists(folder / "never.txt"));
}

TEST_F(AtomicFileTest, AFailedWriteLeavesTheTargetAndSaysWhy) {
    const fs::path target = folder / "plot.png";
    std::ofstream(target) << "the earlier plot";
    try {
        const test_support::FileSizeLimit full_disk(4096);
        bench::write_file_atomically(target, std::string(100'000, 'p'));
        FAIL() << "no error";
    } catch (const bench::FileWriteError& error) {
        EXPECT_THAT(error.what(), HasSubstr(target.string()));
        EXPECT_THAT(error.what(), HasSubstr("File too large"));
    }
    EXPECT_EQ(contents(target), "the earlier plot");
    EXPECT_EQ(names(), std::vector<std::string>{"plot.png"});
}

TEST_F(AtomicFileTest, DevicesAreWrittenIntoAndStayDevices) {
    bench::write_file_atomically("/dev/null", "nothing");
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    if (fs::is_character_file("/dev/full")) {
        EXPECT_THROW(bench::write_file_atomically("/dev/full", "anything"), bench::FileWriteError);
        EXPECT_TRUE(fs::is_character_file("/dev/full"));
    }
}

TEST_F(AtomicFileTest, ALinkStaysALinkAndTheFileItNamesIsReplaced) {
    std::ofstream(folder / "real.csv") << "earlier";
    fs::create_symlink("real.csv", folder / "link.csv");
    fs::permissions(folder / "real.csv", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    bench::write_file_atomically(folder / "link.csv", "new");
    EXPECT_TRUE(fs::is_symlink(folder / "link.csv"));
    EXPECT_EQ(contents(folder / "real.csv"), "new");
    EXPECT_EQ(fs::status(folder / "real.csv").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read)
        << "a replaced file keeps its permissions";
    EXPECT_EQ(names(), (std::vector<std::string>{"link.csv", "real.csv"}));
}

TEST_F(AtomicFileTest, TargetsThatAreNoFileAreRefusedWithTheirName) {
    struct Case {
        fs::path target;
        const char* message;
    } const cases[] = {
        {"", "no file name"},
        {folder, "is a folder"},
        {folder / "", "names a folder"},
        {fs::path(std::string("out\0put.png", 10)), "NUL"},
        {folder / "no-such-folder" / "plot.png", "No such file or directory"},
    };
    for (const Case& c : cases) {
        try {
            bench::write_file_atomically(c.target, "x");
            ADD_FAILURE() << c.target << ": no error";
        } catch (const bench::FileWriteError& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.message)) << c.target;
        }
    }
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(names().empty());
}

}  // namespace
