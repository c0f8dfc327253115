// `panel replay` end to end: the shared LS 1 log flown through the panel,
// its folder complete and the needle close to the logger's vario; small logs
// with a bad line and without fixes; the folder always one flight's (a
// failed or interrupted replay leaves it as it was); impossible flights and
// values; the command's options.
#include <gtest/gtest.h>

#include <CLI/CLI.hpp>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "bench/core/interrupt_request.h"
#include "bench/commands/replay_driver.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/wav_sound.h"

namespace bench::folder {
namespace {

namespace fs = std::filesystem;

const fs::path fixtures = REPLAY_FIXTURES_DIR;
const fs::path shared_flights = SHARED_FLIGHTS_DIR;
// Room for every file of a small fixture log's folder but the sound (5 MB for its five minutes).
constexpr rlim_t room_but_for_the_sound_bytes = 1'000'000;

std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ReplayFolder : public ::testing::Test {
protected:
    void SetUp() override {
        base = fs::temp_directory_path() / ("panel-replay-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(base);
    }
    void TearDown() override { fs::remove_all(base); }

    int replay(const fs::path& log, ReplayOptions options = {}) {
        options.log = log;
        options.out = base;
        options.progress = false;
        std::ostringstream out_text, error_text;
        const int code = run_replay(options, out_text, error_text);
        printed = out_text.str();
        errors = error_text.str();
        return code;
    }
    fs::path base;
    std::string printed, errors;
};

TEST_F(ReplayFolder, TheSharedLogReplaysCloseToTheLoggersVario) {
    const fs::path log = shared_flights / "ls1-2017-07-17.igc";
    if (!fs::exists(log)) {
        GTEST_SKIP() << "the shared flight log is missing: " << log << " (configure with -DPANEL_SHARED_FLIGHTS=DIR)";
    }
    ReplayOptions options;
    options.contact_sheet_pictures = 6;   // a small sheet keeps the test quicker
    ASSERT_EQ(replay(log, options), 0) << errors;
    EXPECT_EQ(errors, "");

    for (const char* file : {"summary.txt", "plot.png", "contact-sheet.png", "trace.csv", "vario.wav"}) {
        EXPECT_GT(fs::file_size(base / file), 1000u) << file;
    }
    std::size_t pictures = 0;
    for (const auto& entry : fs::directory_iterator(base / "pictures")) pictures += entry.path().extension() == ".png";
    EXPECT_EQ(pictures, 4u);   // take-off, strongest climb, longest glide, landing

    const std::string summary = contents(base / "summary.txt");
    std::smatch found;
    ASSERT_TRUE(std::regex_search(summary, found, std::regex(R"(needle vs logged vario \(VAT\): +correlation ([-0-9.]+), RMS difference ([0-9.]+))")))
        << summary;
    EXPECT_GT(std::stod(found[1]), 0.85) << summary;
    EXPECT_LT(std::stod(found[2]), 0.85) << summary;
    ASSERT_TRUE(std::regex_search(summary, found, std::regex(R"(raw altitude derivative vs VAT: +correlation ([-0-9.]+))")));
    EXPECT_LT(std::stod(found[1]), 0.8) << "the raw derivative should follow the logger's vario less well";
    EXPECT_NE(summary.find("true airspeed (TAS)"), std::string::npos);
    EXPECT_NE(summary.find("field's elevation"), std::string::npos);
    EXPECT_NE(summary.find("vario indication"), std::string::npos);

    // The sound covers the plot's ten-minute window, and the variometer is heard in it.
    const test_support::WavSound sound = test_support::read_wav(base / "vario.wav");
    EXPECT_EQ(sound.rate_hz, 8000);
    EXPECT_NEAR(sound.seconds(), 600.0, 0.06);
    std::size_t loud = 0;
    for (std::int16_t sample : sound.samples) loud += std::abs(sample) > 1000;
    EXPECT_GT(loud, sound.samples.size() / 4) << "beeps and tones through the window, not silence";
    ASSERT_TRUE(std::regex_search(summary, found, std::regex(R"(vario.wav +the audio variometer from (\d\d):(\d\d):(\d\d) to (\d\d):(\d\d):(\d\d) UTC)")))
        << summary;
    const auto seconds_of = [&](int first) { return std::stoi(found[first]) * 3600 + std::stoi(found[first + 1]) * 60 + std::stoi(found[first + 2]); };
    EXPECT_NEAR(seconds_of(4) - seconds_of(1), 600, 1);
}

TEST_F(ReplayFolder, ALogCutOffInFlightIsSummarisedAsEndingInTheAir) {
    // The made-up flight up to its climb, as a recorder that lost power leaves it.
    fs::create_directories(base.parent_path());
    const fs::path cut = base.string() + "-cut.igc";
    std::ifstream in(fixtures / "climb_and_glide.igc");
    std::ofstream out(cut);
    std::string line;
    for (int n = 0; n < 100 && std::getline(in, line); ++n) out << line << "\n";
    out.close();
    ASSERT_EQ(replay(cut), 0) << errors;
    fs::remove(cut);
    const std::string summary = contents(base / "summary.txt");
    EXPECT_NE(summary.find(", the log ends in the air at 12:03:08 UTC ("), std::string::npos) << summary;
    EXPECT_EQ(summary.find("landing"), std::string::npos) << summary;
}

TEST_F(ReplayFolder, ABadLineIsNamedWithItsLineAndTheRestReplayed) {
    ASSERT_EQ(replay(fixtures / "bad_line.igc"), 0) << errors;
    EXPECT_NE(errors.find("bad_line.igc:3: fix record: time"), std::string::npos) << errors;
    EXPECT_NE(errors.find("bad_line.igc:4: not an IGC record"), std::string::npos) << errors;
    EXPECT_TRUE(fs::exists(base / "trace.csv"));
    EXPECT_NE(contents(base / "summary.txt").find("line 6:"), std::string::npos);
    // No airspeed logged: the summary says what the ground speed means for the compensation.
    EXPECT_NE(contents(base / "summary.txt").find("total-energy compensation is then not meaningful"), std::string::npos);
}

TEST_F(ReplayFolder, ALogWithoutFixesIsAnErrorNamingTheFile) {
    EXPECT_EQ(replay(fixtures / "no_fixes.igc"), 2);
    EXPECT_NE(errors.find("no_fixes.igc"), std::string::npos) << errors;
    EXPECT_NE(errors.find("no usable fixes"), std::string::npos) << errors;
    EXPECT_FALSE(fs::exists(base / "summary.txt"));
}

// The files of a folder, by their paths inside it, with their contents.
std::map<std::string, std::string> folder_files(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) files[fs::relative(entry.path(), folder).string()] = contents(entry.path());
    }
    return files;
}

// A folder as an earlier flight and its user left it.
void make_earlier_folder(const fs::path& folder) {
    fs::create_directories(folder / "pictures");
    for (const char* file : {"summary.txt", "trace.csv", "plot.png", "contact-sheet.png", "vario.wav", "pictures/01-take-off.png",
                             "pictures/02-strongest-climb.png", "pictures/05-an-earlier-moment.png", "notes.txt"}) {
        std::ofstream(folder / file) << "the earlier flight's " << file;
    }
    // Its summary names its pictures, as the panel writes it.
    std::ofstream(folder / "summary.txt") << "the earlier flight's summary.txt\n\nPictures:\n"
                                          << "  pictures/01-take-off.png          12:00:30 UTC  take-off\n"
                                          << "  pictures/02-strongest-climb.png   12:01:00 UTC  strongest climb\n"
                                          << "  pictures/05-an-earlier-moment.png 12:02:00 UTC  an earlier moment\n";
}

TEST_F(ReplayFolder, AReplayThatFailsHalfWayLeavesTheEarlierFlightsFolderWhole) {
    make_earlier_folder(base);
    const auto before = folder_files(base);
    int code = 0;
    {
        // The sound is written last: every other file is written before the disk is full.
        const test_support::FileSizeLimit full_disk(room_but_for_the_sound_bytes);
        code = replay(fixtures / "climb_and_glide.igc");
    }
    EXPECT_EQ(code, 2);
    EXPECT_NE(errors.find("File too large"), std::string::npos) << errors;
    EXPECT_EQ(folder_files(base), before) << "no file of the new flight, no temporary";
}

// The pictures, the plot, the sheet and the sound are made on worker threads
// beside the replay: a second replay of the log writes every file again
// byte for byte, and a picture's file that cannot be written still fails the
// replay, named, with the folder as it was.
TEST_F(ReplayFolder, ASecondReplayWritesTheSameBytesAndAPictureThatCannotBeWrittenFailsIt) {
    ASSERT_EQ(replay(fixtures / "climb_and_glide.igc"), 0) << errors;
    const auto first = folder_files(base);
    EXPECT_EQ(first.size(), 8u) << "summary, trace, plot, sheet, sound and three pictures";
    fs::remove_all(base);
    ASSERT_EQ(replay(fixtures / "climb_and_glide.igc"), 0) << errors;
    EXPECT_TRUE(folder_files(base) == first) << "a file differs from the first replay's";

    fs::remove(base / "pictures/03-landing.png");
    fs::create_directories(base / "pictures/03-landing.png");
    const auto before = folder_files(base);
    EXPECT_EQ(replay(fixtures / "climb_and_glide.igc"), 2);
    EXPECT_NE(errors.find("pictures/03-landing.png: is a folder, not a file"), std::string::npos) << errors;
    EXPECT_TRUE(folder_files(base) == before) << "no file replaced, no temporary left";
}

TEST_F(ReplayFolder, CtrlCStopsTheReplayAndLeavesTheFolderAsItWas) {
    make_earlier_folder(base);
    const auto before = folder_files(base);
    for (const int signal : {SIGINT, SIGTERM}) {
        const InterruptRequest signals;
        std::raise(signal);
        EXPECT_EQ(replay(fixtures / "climb_and_glide.igc"), 128 + signal);
        EXPECT_NE(errors.find(signal == SIGINT ? "stopped by Ctrl-C at 12:00:00 UTC" : "stopped by SIGTERM"), std::string::npos)
            << errors;
        EXPECT_EQ(folder_files(base), before);
    }
}

TEST_F(ReplayFolder, ARewriteLeavesOneFlightsFilesAndTheUsersOwn) {
    make_earlier_folder(base);
    std::ofstream(base / ".trace.csv.tmp-0123abcd") << "what a killed replay left";
    ReplayOptions options;
    options.contact_sheet_pictures = 2;
    ASSERT_EQ(replay(fixtures / "climb_and_glide.igc", options), 0) << errors;
    const auto after = folder_files(base);
    EXPECT_EQ(after.count(".trace.csv.tmp-0123abcd"), 0u) << "the temporary a killed replay left is gone";
    EXPECT_EQ(after.count("pictures/05-an-earlier-moment.png"), 0u) << "an earlier flight's picture not written again";
    EXPECT_EQ(after.at("notes.txt"), "the earlier flight's notes.txt") << "the user's own file stays";
    for (const auto& [name, text] : after) {
        if (name != "notes.txt") {
            EXPECT_EQ(text.find("the earlier flight's"), std::string::npos) << name;
        }
    }
}

// A log whose fixes alternate 10:00 and 23:00 was read as ten days and
// replayed into a trace of 1.2 GB; the flight ends at the first gap of hours.
TEST_F(ReplayFolder, AnImpossibleFlightIsCutWhereItStopsBeingOneAndItsOutputIsBounded) {
    ASSERT_EQ(replay(fixtures / "alternating_days.igc"), 0) << errors;
    EXPECT_NE(errors.find("alternating_days.igc:4: the flight ends here: 13:00:00 without a fix"), std::string::npos) << errors;
    const std::string summary = contents(base / "summary.txt");
    EXPECT_NE(summary.find("Flight cut at line 4"), std::string::npos) << summary;
    EXPECT_NE(printed.find("trace.csv (1 rows)"), std::string::npos) << printed;
    EXPECT_LT(fs::file_size(base / "trace.csv"), 10'000u);
}

TEST_F(ReplayFolder, ImpossibleValuesAndComparisonsThatCannotBeMadeAreSaidInWords) {
    const struct Case {
        const char* log;
        const char* says;
    } cases[] = {
        {"cold_air.igc", "161 logged temperatures outside -90 to 60 degC left out; the standard atmosphere's temperature"},
        {"still_vario.igc", "no correlation: the logged vario stays the same throughout"},
        {"one_fix.igc", "not computed: 1 airborne samples where both are known, at least 2 needed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.log);
        ReplayOptions options;
        options.contact_sheet_pictures = 2;
        ASSERT_EQ(replay(fixtures / c.log, options), 0) << errors;
        const std::string summary = contents(base / "summary.txt");
        EXPECT_NE(summary.find(c.says), std::string::npos) << summary;
        for (const std::string& text : {summary, printed, contents(base / "trace.csv")}) {
            EXPECT_EQ(text.find("nan"), std::string::npos) << text.substr(0, 2000);
        }
    }
}

TEST(ReplayOptions, TheLogTheFolderAndTheMode) {
    ReplayOptions options;
    CLI::App command;
    add_replay_options(command, options);
    const std::string log = (fixtures / "midnight.igc").string();
    command.parse(std::vector<std::string>{"auto", "--mode", "out", "--out", log});   // CLI11 reads them last first
    EXPECT_EQ(options.log, log);
    EXPECT_EQ(options.out, "out");
    EXPECT_EQ(options.mode, log::VarioMode::automatic);

    ReplayOptions defaults;
    CLI::App plain;
    add_replay_options(plain, defaults);
    plain.parse(std::vector<std::string>{log});
    EXPECT_EQ(defaults.mode, log::VarioMode::vario);
    EXPECT_EQ(defaults.out, "panel-replay");

    ReplayOptions rejected;
    CLI::App bad;
    add_replay_options(bad, rejected);
    EXPECT_THROW(bad.parse(std::vector<std::string>{"sideways", "--mode", log}), CLI::ValidationError);
    CLI::App missing;
    add_replay_options(missing, rejected);
    EXPECT_THROW(missing.parse(std::vector<std::string>{(fixtures / "nothing-here.igc").string()}), CLI::ValidationError);
}

}  // namespace
}  // namespace bench::folder
