// `panel replay` end to end: the shared LS 1 log flown through the panel,
// its folder complete and the needle close to the logger's vario; small logs
// with a bad line and without fixes; the command's options.
#include <gtest/gtest.h>

#include <CLI/CLI.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>

#include "bench/replay/replay_driver.h"
#include "tests/support/wav_sound.h"

namespace bench::replay {
namespace {

namespace fs = std::filesystem;

const fs::path fixtures = REPLAY_FIXTURES_DIR;
const fs::path shared_flights = SHARED_FLIGHTS_DIR;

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

TEST(ReplayOptions, TheLogTheFolderAndTheMode) {
    ReplayOptions options;
    CLI::App command;
    add_replay_options(command, options);
    const std::string log = (fixtures / "midnight.igc").string();
    command.parse(std::vector<std::string>{"auto", "--mode", "out", "--out", log});   // CLI11 reads them last first
    EXPECT_EQ(options.log, log);
    EXPECT_EQ(options.out, "out");
    EXPECT_EQ(options.mode, VarioMode::automatic);

    ReplayOptions defaults;
    CLI::App plain;
    add_replay_options(plain, defaults);
    plain.parse(std::vector<std::string>{log});
    EXPECT_EQ(defaults.mode, VarioMode::vario);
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
}  // namespace bench::replay
