// A folder's files written as one: when one file fails, none of the folder's
// files is replaced and no temporary stays; the files move into place
// together; an earlier write's files named to go go, unless written again;
// and temporaries a killed write left are removed when the folder is
// written again.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/core/folder_write.h"
#include "tests/support/file_size_limit.h"

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FolderWriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("folder-write-test-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder);
        fs::create_directories(folder / "pictures");
        // An earlier flight's folder.
        for (const char* file : {"summary.txt", "trace.csv", "pictures/01-take-off.png", "pictures/02-climb.png", "notes.txt"}) {
            std::ofstream(folder / file) << "earlier " << file;
        }
    }
    void TearDown() override { fs::remove_all(folder); }

    // Every file under the folder, by its path inside it.
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            if (entry.is_regular_file()) found.push_back(fs::relative(entry.path(), folder).string());
        }
        std::sort(found.begin(), found.end());
        return found;
    }

    fs::path folder;
};

TEST_F(FolderWriteTest, AFileThatFailsLeavesEveryFileOfTheFolderAsItWas) {
    const std::vector<std::string> before = names();
    try {
        bench::FolderWrite write(folder, {"pictures"});
        write.write("pictures/01-take-off.png", "new picture");   // written whole, not yet in place
        write.remove_at_commit("pictures/02-climb.png");
        bench::AtomicFile& trace = write.open("trace.csv");
        trace.write("time_s\n");
        const test_support::FileSizeLimit full_disk(4096);
        trace.write(std::string(100'000, '1'));
        write.commit();
        FAIL() << "no error";
    } catch (const bench::FileWriteError& error) {
        EXPECT_THAT(error.what(), ::testing::HasSubstr("trace.csv"));
    }
    EXPECT_EQ(names(), before) << "no file replaced or removed, no temporary left";
    EXPECT_EQ(contents(folder / "pictures/01-take-off.png"), "earlier pictures/01-take-off.png");
}

TEST_F(FolderWriteTest, CommitMovesEveryFileInAndRemovesTheEarlierOnesNotWrittenAgain) {
    bench::FolderWrite write(folder, {"pictures"});
    write.write("summary.txt", "new summary");
    write.write("pictures/01-take-off.png", "new picture");
    write.open("trace.csv").write("new trace");
    for (const char* earlier : {"pictures/01-take-off.png", "pictures/02-climb.png"}) write.remove_at_commit(earlier);
    EXPECT_EQ(contents(folder / "summary.txt"), "earlier summary.txt") << "nothing in place before the commit";
    write.commit();
    EXPECT_THAT(names(), ElementsAre("notes.txt", "pictures/01-take-off.png", "summary.txt", "trace.csv"));
    EXPECT_EQ(contents(folder / "summary.txt"), "new summary");
    EXPECT_EQ(contents(folder / "pictures/01-take-off.png"), "new picture");
    EXPECT_EQ(contents(folder / "trace.csv"), "new trace");
}

TEST_F(FolderWriteTest, TemporariesAKilledWriteLeftAreRemovedWhenTheFolderIsWrittenAgain) {
    for (const char* left : {".trace.csv.tmp-0a1b2c3d", "pictures/.01-take-off.png.tmp-89abcdef"}) std::ofstream(folder / left) << "x";
    std::ofstream(folder / ".hidden.tmp-notours") << "a file of the user's";
    bench::FolderWrite write(folder, {"pictures"});
    write.commit();
    EXPECT_THAT(names(), ElementsAre(".hidden.tmp-notours", "notes.txt", "pictures/01-take-off.png", "pictures/02-climb.png",
                                     "summary.txt", "trace.csv"));
}

}  // namespace
