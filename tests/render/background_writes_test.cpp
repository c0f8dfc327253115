// A folder's pictures encoded and its files synced on worker threads: the
// files are the bytes a write on the spot makes, nothing is in place before
// the folder's commit, and a failure on a worker is thrown, naming its file,
// when the caller waits, with the folder left as it was.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "bench/core/folder_write.h"
#include "bench/outputs/folder/background_writes.h"
#include "bench/render/renderer.h"
#include "tests/support/file_size_limit.h"

namespace {

namespace fs = std::filesystem;
using bench::RgbImage;
using ::testing::HasSubstr;

std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string as_text(const std::vector<std::byte>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// A picture that does not shrink to nothing: `seed` varies it.
RgbImage busy_picture(int width, int height, int seed) {
    RgbImage picture(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            picture.put(x, y, {static_cast<std::uint8_t>(x * y + seed), static_cast<std::uint8_t>(x ^ (y * seed)),
                               static_cast<std::uint8_t>(y + 3 * seed)});
        }
    }
    // Half covered somewhere: the PNG holds it over black.
    picture.pixels[0] = 0x80402010u;
    return picture;
}

// Every regular file under `folder`, by its path inside it, with its contents.
std::map<std::string, std::string> files_in(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) files[fs::relative(entry.path(), folder).string()] = contents(entry.path());
    }
    return files;
}

class BackgroundWritesTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("background-writes-test-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder);
        fs::create_directories(folder / "pictures");
        for (const char* file : {"plot.png", "trace.csv", "pictures/01-take-off.png", "notes.txt"}) {
            std::ofstream(folder / file) << "earlier " << file;
        }
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path folder;
};

TEST_F(BackgroundWritesTest, TheFilesAreTheBytesOfAWriteOnTheSpotInPlaceOnlyAtTheCommit) {
    const std::vector<RgbImage> pictures{busy_picture(640, 400, 1), busy_picture(333, 97, 2), busy_picture(1, 1, 3),
                                         busy_picture(900, 700, 4)};
    const std::vector<std::string> names{"plot.png", "pictures/01-take-off.png", "pictures/02-climb.png", "contact-sheet.png"};
    std::string trace_text;
    for (int row = 0; row < 20'000; ++row) trace_text += std::to_string(row) + ",0.25,1013.25\n";
    {
        bench::FolderWrite write(folder, {"pictures"});
        bench::AtomicFile& trace = write.open("trace.csv");
        trace.write(trace_text);
        bench::folder::BackgroundWrites background(write);
        background.complete(trace);
        background.write_png(names[0], pictures[0]);
        background.write_png(names[1], pictures[1]);
        background.draw_png(names[2], [&pictures] { return pictures[2]; });   // drawn on the worker
        background.draw_png(names[3], [&pictures] { return pictures[3]; });
        background.write("vario.wav", [] { return std::string(300'000, 'w'); });
        write.write("summary.txt", "summary");
        background.finish();
        EXPECT_EQ(contents(folder / "plot.png"), "earlier plot.png") << "nothing in place before the commit";
        EXPECT_FALSE(fs::exists(folder / "contact-sheet.png"));
        write.commit();
    }
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        EXPECT_EQ(contents(folder / names[i]), as_text(bench::encode_png(pictures[i]))) << names[i];
    }
    EXPECT_EQ(contents(folder / "trace.csv"), trace_text);
    EXPECT_EQ(contents(folder / "vario.wav"), std::string(300'000, 'w'));
    EXPECT_EQ(contents(folder / "notes.txt"), "earlier notes.txt");
}

TEST_F(BackgroundWritesTest, AFailureOnAWorkerIsThrownAtFinishNamingItsFileAndTheFolderStaysAsItWas) {
    const auto before = files_in(folder);
    try {
        bench::FolderWrite write(folder, {"pictures"});
        bench::folder::BackgroundWrites background(write);
        const test_support::FileSizeLimit full_disk(20'000);
        background.write_png("pictures/01-take-off.png", busy_picture(8, 8, 1));     // fits
        background.write_png("plot.png", busy_picture(640, 400, 2));                  // does not
        background.write_png("contact-sheet.png", busy_picture(640, 400, 3));         // nor this
        background.finish();
        write.commit();
        FAIL() << "no error";
    } catch (const bench::FileWriteError& error) {
        EXPECT_THAT(error.what(), HasSubstr("plot.png: cannot write: File too large"))
            << "the first failure in the order the pictures were handed over";
    }
    EXPECT_EQ(files_in(folder), before) << "no file replaced, no temporary left";
}

TEST_F(BackgroundWritesTest, APathThatCannotBeWrittenFailsWhenThePictureIsHandedOver) {
    fs::create_directories(folder / "pictures/02-climb.png");
    bench::FolderWrite write(folder, {"pictures"});
    bench::folder::BackgroundWrites background(write);
    background.write_png("plot.png", busy_picture(64, 64, 1));
    try {
        background.write_png("pictures/02-climb.png", busy_picture(64, 64, 2));
        FAIL() << "no error";
    } catch (const bench::FileWriteError& error) {
        EXPECT_THAT(error.what(), HasSubstr("pictures/02-climb.png: is a folder, not a file"));
    }
    background.finish();   // the picture before it is not held up
}

// A replay stopped half way (Ctrl-C, an error) drops the folder with
// pictures still being encoded: the workers are waited for, and every
// temporary goes with the folder's files.
TEST_F(BackgroundWritesTest, DroppedWithWorkStillRunningLeavesTheFolderAsItWas) {
    const auto before = files_in(folder);
    {
        bench::FolderWrite write(folder, {"pictures"});
        bench::folder::BackgroundWrites background(write);
        for (int i = 0; i < 4; ++i) background.write_png("pictures/0" + std::to_string(i) + "-x.png", busy_picture(800, 600, i));
    }
    EXPECT_EQ(files_in(folder), before);
}

}  // namespace
