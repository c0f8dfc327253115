// A folder's files written as one: when one file fails, none of the folder's
// files is replaced and no temporary stays; the files move into place
// together; an earlier write's files named to go go, unless written again;
// temporaries a killed write left are removed when the folder is written
// again; a second write into the folder at once is refused and harms none
// of the first's files; a failed write leaves no folder it made; a stop
// before the files move in leaves the folder as it was; and only the
// pictures an earlier summary names count as the panel's.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/core/folder_write.h"
#include "bench/core/interrupt_request.h"
#include "bench/outputs/folder/panel_pictures.h"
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

TEST_F(FolderWriteTest, ASecondWriteIntoTheFolderAtOnceIsRefusedAndTheFirstGoesOn) {
    bench::FolderWrite first(folder, {"pictures"});
    first.open("trace.csv").write("first trace");
    try {
        bench::FolderWrite second(folder, {"pictures"});
        FAIL() << "two writes into one folder at once";
    } catch (const bench::FileWriteError& error) {
        EXPECT_THAT(error.what(), ::testing::HasSubstr("another panel is writing into this folder now"));
    }
    first.commit();   // its temporary was not taken for a killed write's
    EXPECT_EQ(contents(folder / "trace.csv"), "first trace");
    bench::FolderWrite after(folder, {"pictures"});   // the lock goes with the write
}

TEST_F(FolderWriteTest, AWriteThatEndsWithoutItsCommitLeavesNoFolderItMade) {
    const fs::path fresh = folder / "new" / "flight";
    {
        bench::FolderWrite write(fresh, {"pictures"});
        write.write("pictures/01-take-off.png", "picture");
        write.open("trace.csv").write("trace");
    }
    EXPECT_FALSE(fs::exists(folder / "new")) << "the folders it made are gone with their temporaries";
    EXPECT_TRUE(fs::exists(folder / "pictures/01-take-off.png")) << "the folder that was there stays";

    std::ofstream(folder / "a-file") << "not a folder";
    try {
        bench::FolderWrite write(folder / "a-file", {"pictures"});
        FAIL() << "a file taken for a folder";
    } catch (const bench::FileWriteError& error) {
        EXPECT_THAT(error.what(), ::testing::HasSubstr("a-file: is a file, not a folder"));
    }
}

TEST_F(FolderWriteTest, ASignalBeforeTheFilesMoveInLeavesTheFolderAsItWas) {
    const std::vector<std::string> before = names();
    const bench::InterruptRequest signals;
    {
        bench::FolderWrite write(folder, {"pictures"});
        write.write("summary.txt", "new summary");
        write.remove_at_commit("pictures/02-climb.png");
        std::raise(SIGTERM);
        EXPECT_THROW(write.commit(), bench::Interrupted);
    }
    EXPECT_EQ(names(), before);
    EXPECT_EQ(bench::finished_before_the_stop(folder).value_or(""),
              "SIGTERM came as " + (folder / "").string() + " was written: finished before the stop");
}

TEST_F(FolderWriteTest, OnlyThePicturesTheEarlierSummaryNamesAreThePanels) {
    std::ofstream(folder / "summary.txt") << "Pictures:\n"
                                          << "  pictures/01-take-off.png          14:10:46 UTC  take-off\n"
                                          << "  pictures/03-gone.png              14:11:00 UTC  a picture removed since\n"
                                          << "pictures/02-climb.png is named here, not listed\n";
    std::ofstream(folder / "pictures/01-my-photo.png") << "the user's own";
    EXPECT_THAT(bench::folder::earlier_panel_pictures(folder), ElementsAre(fs::path("pictures/01-take-off.png")));
}

}  // namespace
