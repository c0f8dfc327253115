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

#include "bench/commands/flight_driver.h"
#include "bench/sources/flight/flight_aircraft.h"
#include "bench/sources/flight/flight_model.h"
#include "bench/outputs/folder/flight_summary.h"
#include "tests/sources/flight/on_the_panel/flown_folders.h"
#include "tests/support/panel_process.h"

namespace bench::flight {
namespace {

namespace fs = std::filesystem;

// Reads the file in binary, so comparisons really are byte for byte. A file that can't be opened
// yields an empty string, not an error: callers that compare against text of their own then fail
// on the comparison.
std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Gives each case a private path under the temporary directory. The path is only cleared, not
// created, so a case that needs the folder beforehand makes it itself.
class FlightFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name in the path keeps the cases of this fixture apart.
        base = fs::temp_directory_path() / ("panel-flight-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what a run killed before TearDown may have left; remove_all does nothing when the
        // path doesn't exist.
        fs::remove_all(base);
    }
    void TearDown() override { fs::remove_all(base); }

    // Flies in this process, without pictures to keep it quick, and hands back the exit code for
    // the caller to assert.
    int fly_into(const fs::path& out, std::uint64_t seed) {
        FlightOptions options;
        options.seed = seed;
        options.out = out;
        options.pictures = false;
        options.progress = false;
        std::ostringstream stdout_text, stderr_text;
        const int code = run_flight(options, stdout_text, stderr_text);
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function
        // returning int can't do.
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

    // In turn: a flag without its value, a value that is no number, a negative one, an unknown
    // option, and another missing value. "-3" deserves its own case because the seed is unsigned,
    // and the standard string conversions would wrap it to a huge number. The first vector is
    // spelled out because the loop takes its element type from it.
    for (const std::vector<std::string>& wrong :
         {std::vector<std::string>{"--seed"}, {"--seed", "x1"}, {"--seed", "-3"}, {"--speed", "1"}, {"--out"}}) {
        // A fresh stream for each case, so that an earlier message can't stand in for one that is
        // missing.
        std::ostringstream message;
        EXPECT_FALSE(parse_flight_arguments(wrong, message).has_value()) << wrong[0];
        EXPECT_NE(message.str(), "") << wrong[0];
    }
}

// The flights compared here are flown once for the binary (flown_folders.h);
// the sound test reads the one without pictures too.
TEST(FlightFolders, HoldsPicturesSheetTracePlotAndSummaryAndNamesItself) {
    // This folder is shared with the other cases that ask for seed 3 with pictures, so it must
    // only be read here.
    const flight_test::FlownFolder& one = flight_test::flown_folder(3, true);
    ASSERT_EQ(one.exit_code, 0) << one.errors;
    EXPECT_EQ(one.errors, "");
    // rfind from position 0 can match only at the very start, so this asks whether the output
    // begins with the folder's name on a line of its own.
    EXPECT_EQ(one.printed.rfind(one.folder.string() + "/\n", 0), 0u) << one.printed;
    for (const char* file : {"plot.png", "contact-sheet.png", "trace.csv", "summary.txt"}) {
        EXPECT_TRUE(fs::is_regular_file(one.folder / file)) << file;
    }
    int pictures = 0;
    for (const auto& entry : fs::directory_iterator(one.folder / "pictures")) {
        pictures += entry.path().extension() == ".png";
        // A PNG file starts with one non-text byte followed by the letters PNG, hence three
        // characters from index 1. Every entry is checked, whatever its extension.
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
    // The copy numbers 0 and 1 force two separate flights. Without them the second call would
    // return the first folder, which would then be compared with itself.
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
        // EXPECT_TRUE on the comparison, where EXPECT_EQ would print whole pictures on failure. A
        // file missing from the second folder reads as empty, and so differs from any that has
        // content.
        EXPECT_TRUE(contents(entry.path()) == contents(b.folder / relative)) << relative;
        ++compared;
    }
    // Guards against a walk that finds next to nothing and so passes without comparing.
    EXPECT_GT(compared, 10);
    EXPECT_NE(contents(a.folder / "trace.csv"), contents(c.folder / "trace.csv"));
}

// The folder learns the flight from the panel's frames alone, as they pass:
// its phases, pictures and clicks are those of the same flight flown by the
// model alone, with nothing known ahead.
TEST(FlightFolders, TellTheFlightTheModelFliesAlone) {
    const flight_test::FlownFolder& flown = flight_test::flown_folder(3, true);
    ASSERT_EQ(flown.exit_code, 0) << flown.errors;
    const FlightRecord record = fly(make_scenario("default", 3));
    // The model's record as the folder would have it from the frames.
    folder::FlownFlight alone{flown_scenario(record.scenario), record.frame_ms, {}, {record.phases, record.moments, record.clicks}};
    // Each sample passes through aircraft_report and flown_frame, so the summary below is built
    // from frames and not from the model's samples directly.
    for (const FlightSample& sample : record.samples) alone.frames.push_back(folder::flown_frame(aircraft_report(sample, record.scenario)));
    const std::string summary = contents(flown.folder / "summary.txt");
    // Cuts out the text from the phases heading up to the picture list, so nothing from that list
    // on takes part in the comparison. Without the heading, substr throws and the case fails.
    const auto phases_of = [](const std::string& text) {
        const std::size_t from = text.find("Phases (panel time):");
        return text.substr(from, text.find("\nPictures:") - from);
    };
    EXPECT_EQ(phases_of(summary), phases_of(folder::flight_summary(alone, {}, true, 0, 250)));
    EXPECT_EQ(contents(flown.folder / "pilot-clicks.csv"), folder::pilot_clicks_csv(record.clicks));
    // Every picture at a moment the model's record names (a cruise's a little
    // later, where its speed-to-fly arrow stood out most).
    std::size_t listed = 0;
    for (const KeyMoment& moment : record.moments) {
        const bool cruise = moment.portrays == FlightPhase::glide_to_thermal;
        // The newline ends the match at the label's end, so a label that merely begins a longer
        // one doesn't count.
        const std::string line = cruise ? moment.label + ", the speed-to-fly arrow\n"
                                        : folder::clock_text(moment.panel_time_ms) + "  " + moment.label + "\n";
        listed += summary.find(line) != std::string::npos;
    }
    const std::size_t pictures = static_cast<std::size_t>(std::distance(fs::directory_iterator(flown.folder / "pictures"), {}));
    // The moments found in the summary must equal the files in number, so an extra picture that
    // matches no moment shows up here.
    EXPECT_EQ(listed, pictures) << summary;
}

// A flight into the folder of an earlier one replaces the flight's own files
// and removes the earlier pictures it did not write again (those its summary
// names); what else the folder holds stays, a photo named like a key picture too.
TEST_F(FlightFolder, AFlightOverAnEarlierOneReplacesItsFilesAndLeavesOthers) {
    const fs::path folder = base / "again";
    fs::create_directories(folder / "pictures");
    // Each temporary stream closes at the end of its statement, so the files are complete on disk
    // before the flight starts.
    std::ofstream(folder / "notes.txt") << "mine";
    std::ofstream(folder / "pictures" / "my-photo.png") << "mine";
    std::ofstream(folder / "pictures" / "01-my-photo.png") << "mine";
    std::ofstream(folder / "pictures" / "99-an-earlier-moment.png") << "earlier flight";
    // This line is what marks the 99 picture as the earlier flight's own. 01-my-photo.png has the
    // same form of name but isn't listed, and so has to survive.
    std::ofstream(folder / "summary.txt") << "Pictures:\n  pictures/99-an-earlier-moment.png    23:59  an earlier moment\n";
    std::ofstream(folder / "contact-sheet.png") << "earlier flight";
    std::ofstream(folder / "trace.csv") << "earlier flight";
    ASSERT_EQ(fly_into(folder, 5), 0);
    EXPECT_EQ(contents(folder / "notes.txt"), "mine");
    EXPECT_EQ(contents(folder / "pictures" / "my-photo.png"), "mine");
    EXPECT_EQ(contents(folder / "pictures" / "01-my-photo.png"), "mine");
    EXPECT_FALSE(fs::exists(folder / "pictures" / "99-an-earlier-moment.png"));
    EXPECT_FALSE(fs::exists(folder / "contact-sheet.png")) << "this flight drew no contact sheet";
    // The stub began with "earlier flight"; a trace starting with its first column's name shows
    // that it was replaced.
    EXPECT_EQ(contents(folder / "trace.csv").rfind("time_s,", 0), 0u);
    // Temporaries have names starting with a dot, such as the .trace.csv.tmp- one awaited in the
    // Ctrl-C case.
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
    // Directories are listed too, so even an empty pictures/ left behind would show. Sorting is
    // needed because directory iteration has no fixed order.
    const auto names = [&] {
        std::vector<std::string> found;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) found.push_back(fs::relative(entry.path(), folder).string());
        std::sort(found.begin(), found.end());
        return found;
    };
    // A separate process, so that the signal reaches the flight and not this test binary. Its
    // output goes beside the folder, not into it, or it would appear among the names.
    test_support::PanelProcess panel({"fly", "--out", folder.string()}, base / "output.txt");
    // Waits for the trace's temporary, which proves that writing has begun; an earlier signal
    // would leave the cleanup untested.
    ASSERT_TRUE(test_support::wait_until(
        [&] {
            const std::vector<std::string> now = names();
            return std::any_of(now.begin(), now.end(), [](const std::string& name) { return name.starts_with(".trace.csv.tmp-"); });
        },
        120s))
        << panel.output();
    panel.signal(SIGINT);
    // 130 is the shell convention for a program ended by SIGINT: 128 plus signal number 2.
    EXPECT_EQ(panel.wait(30s), 130) << panel.output();
    EXPECT_NE(panel.output().find("panel fly: stopped by Ctrl-C at "), std::string::npos) << panel.output();
    EXPECT_EQ(names(), (std::vector<std::string>{"summary.txt"})) << "as it was: not even the pictures/ folder the run made";
    // The names alone wouldn't reveal a summary that had been overwritten in place.
    EXPECT_EQ(contents(folder / "summary.txt"), "an earlier flight's");
}

TEST_F(FlightFolder, AnEmptyFolderNameIsRefused) {
    FlightOptions options;
    options.out = "";
    options.progress = false;
    std::ostringstream out, errors;
    // A refused option gives 2, distinct from the 130 of an interrupted flight, and the message
    // goes to the error stream alone.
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
    // The message has to offer a scenario that exists as well as repeat the unknown one.
    EXPECT_NE(errors.str().find("default"), std::string::npos);
    // The refusal has to come before the output folder is created.
    EXPECT_FALSE(fs::exists(base / "never"));
}

}  // namespace
}  // namespace bench::flight
