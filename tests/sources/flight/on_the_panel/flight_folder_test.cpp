// `panel fly`'s folder: the options it takes, the files it writes, the
// same files, byte for byte, for the same seed, and the folder left as it
// was when Ctrl-C stops the flight.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "bench/outputs/folder/flight_driver.h"
#include "tests/sources/flight/on_the_panel/flown_folders.h"
#include "tests/support/panel_process.h"

namespace bench::flight {
namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FlightFolder : public ::testing::Test {
protected:
    void SetUp() override {
        base = fs::temp_directory_path() / ("panel-flight-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(base);
    }
    void TearDown() override { fs::remove_all(base); }

    int fly_into(const fs::path& out, std::uint64_t seed) {
        FlightOptions options;
        options.seed = seed;
        options.out = out;
        options.pictures = false;
        options.progress = false;
        std::ostringstream stdout_text, stderr_text;
        const int code = run_flight(options, stdout_text, stderr_text);
        EXPECT_EQ(stderr_text.str(), "");
        return code;
    }
    fs::path base;
};

TEST(FlightArguments, SeedScenarioAndOutputFolder) {
    std::ostringstream errors;
    const auto defaults = parse_flight_arguments({}, errors);
    ASSERT_TRUE(defaults.has_value());
    EXPECT_EQ(defaults->scenario, "default");
    EXPECT_EQ(defaults->seed, 1u);
    EXPECT_EQ(defaults->out, fs::path("panel-flight"));

    const auto chosen = parse_flight_arguments({"--seed", "42", "--scenario", "weak", "--out", "here"}, errors);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->seed, 42u);
    EXPECT_EQ(chosen->scenario, "weak");
    EXPECT_EQ(chosen->out, fs::path("here"));
    EXPECT_EQ(errors.str(), "");

    for (const std::vector<std::string>& wrong :
         {std::vector<std::string>{"--seed"}, {"--seed", "x1"}, {"--seed", "-3"}, {"--speed", "1"}, {"--out"}}) {
        std::ostringstream message;
        EXPECT_FALSE(parse_flight_arguments(wrong, message).has_value()) << wrong[0];
        EXPECT_NE(message.str(), "") << wrong[0];
    }
}

// The flights compared here are flown once for the binary (flown_folders.h);
// the sound test reads the one without pictures too.
TEST(FlightFolders, HoldsPicturesSheetTracePlotAndSummaryAndNamesItself) {
    const flight_test::FlownFolder& one = flight_test::flown_folder(3, true);
    ASSERT_EQ(one.exit_code, 0) << one.errors;
    EXPECT_EQ(one.errors, "");
    EXPECT_EQ(one.printed.rfind(one.folder.string() + "/\n", 0), 0u) << one.printed;
    for (const char* file : {"plot.png", "contact-sheet.png", "trace.csv", "summary.txt"}) {
        EXPECT_TRUE(fs::is_regular_file(one.folder / file)) << file;
    }
    int pictures = 0;
    for (const auto& entry : fs::directory_iterator(one.folder / "pictures")) {
        pictures += entry.path().extension() == ".png";
        EXPECT_EQ(contents(entry.path()).substr(1, 3), "PNG") << entry.path();
    }
    EXPECT_GE(pictures, 10);
    const std::string trace = contents(one.folder / "trace.csv");
    const std::string header = trace.substr(0, trace.find('\n'));
    for (const char* column : {"time_s", "altitude_m", "airspeed_kmh", "te_climb_true_mps", "zendavar.vario_needle_value",
                               "zendavar.line1", "zendavar.line2", "altrimo.hundreds_needle_deg", "radiqon.frequency",
                               "fartelo.airspeed_needle_value", "pollavar.needle_value"}) {
        EXPECT_NE(header.find(column), std::string::npos) << column;
    }
}

TEST(FlightFolders, TheSameSeedWritesTheSameFilesAndAnotherSeedOthers) {
    const flight_test::FlownFolder& a = flight_test::flown_folder(3, true, 0);
    const flight_test::FlownFolder& b = flight_test::flown_folder(3, true, 1);
    const flight_test::FlownFolder& c = flight_test::flown_folder(4, false);
    for (const flight_test::FlownFolder* flown : {&a, &b, &c}) {
        ASSERT_EQ(flown->exit_code, 0) << flown->errors;
        EXPECT_EQ(flown->errors, "");
    }
    int compared = 0;
    for (const auto& entry : fs::recursive_directory_iterator(a.folder)) {
        if (!entry.is_regular_file()) continue;
        const fs::path relative = fs::relative(entry.path(), a.folder);
        EXPECT_TRUE(contents(entry.path()) == contents(b.folder / relative)) << relative;
        ++compared;
    }
    EXPECT_GT(compared, 10);
    EXPECT_NE(contents(a.folder / "trace.csv"), contents(c.folder / "trace.csv"));
}

// A flight into the folder of an earlier one replaces the flight's own files
// and removes the earlier pictures it did not write again; what else the
// folder holds stays.
TEST_F(FlightFolder, AFlightOverAnEarlierOneReplacesItsFilesAndLeavesOthers) {
    const fs::path folder = base / "again";
    fs::create_directories(folder / "pictures");
    std::ofstream(folder / "notes.txt") << "mine";
    std::ofstream(folder / "pictures" / "my-photo.png") << "mine";
    std::ofstream(folder / "pictures" / "99-an-earlier-moment.png") << "earlier flight";
    std::ofstream(folder / "contact-sheet.png") << "earlier flight";
    std::ofstream(folder / "trace.csv") << "earlier flight";
    ASSERT_EQ(fly_into(folder, 5), 0);
    EXPECT_EQ(contents(folder / "notes.txt"), "mine");
    EXPECT_EQ(contents(folder / "pictures" / "my-photo.png"), "mine");
    EXPECT_FALSE(fs::exists(folder / "pictures" / "99-an-earlier-moment.png"));
    EXPECT_FALSE(fs::exists(folder / "contact-sheet.png")) << "this flight drew no contact sheet";
    EXPECT_EQ(contents(folder / "trace.csv").rfind("time_s,", 0), 0u);
    for (const auto& entry : fs::directory_iterator(folder)) {
        EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << "left over: " << entry.path();
    }
}

// Ctrl-C while `panel fly` writes: it stops, says where, and leaves the
// folder as it was, without the temporaries its files were being written in.
TEST_F(FlightFolder, CtrlCStopsTheFlightAndLeavesTheFolderAsItWas) {
    using namespace std::chrono_literals;
    const fs::path folder = base / "flight";
    fs::create_directories(folder);
    std::ofstream(folder / "summary.txt") << "an earlier flight's";
    const auto names = [&] {
        std::vector<std::string> found;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) found.push_back(fs::relative(entry.path(), folder).string());
        std::sort(found.begin(), found.end());
        return found;
    };
    test_support::PanelProcess panel({"fly", "--out", folder.string()}, base / "output.txt");
    ASSERT_TRUE(test_support::wait_until(
        [&] {
            const std::vector<std::string> now = names();
            return std::any_of(now.begin(), now.end(), [](const std::string& name) { return name.starts_with(".trace.csv.tmp-"); });
        },
        120s))
        << panel.output();
    panel.signal(SIGINT);
    EXPECT_EQ(panel.wait(30s), 130) << panel.output();
    EXPECT_NE(panel.output().find("panel fly: stopped by Ctrl-C at "), std::string::npos) << panel.output();
    EXPECT_EQ(names(), (std::vector<std::string>{"pictures", "summary.txt"}));
    EXPECT_EQ(contents(folder / "summary.txt"), "an earlier flight's");
}

TEST_F(FlightFolder, AnEmptyFolderNameIsRefused) {
    FlightOptions options;
    options.out = "";
    options.progress = false;
    std::ostringstream out, errors;
    EXPECT_EQ(run_flight(options, out, errors), 2);
    EXPECT_NE(errors.str().find("--out needs a folder name"), std::string::npos) << errors.str();
    EXPECT_EQ(out.str(), "");
}

TEST_F(FlightFolder, AnUnknownScenarioIsRefusedWithTheKnownOnes) {
    FlightOptions options;
    options.scenario = "thunderstorm";
    options.out = base / "never";
    options.progress = false;
    std::ostringstream out, errors;
    EXPECT_EQ(run_flight(options, out, errors), 2);
    EXPECT_NE(errors.str().find("thunderstorm"), std::string::npos);
    EXPECT_NE(errors.str().find("default"), std::string::npos);
    EXPECT_FALSE(fs::exists(base / "never"));
}

}  // namespace
}  // namespace bench::flight
