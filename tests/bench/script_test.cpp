// The script mode end to end on the airspeed indicator, and the errors a
// script can run into, each naming its file and line.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sstream>

#include "bench/core/interrupt_request.h"
#include "bench/script/script_runner.h"

namespace {

using ::testing::HasSubstr;

struct ScriptResult {
    int exit_code;
    std::string out;
    std::string errors;
};

ScriptResult run(const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out, errors;
    int code = 0;
    try {
        bench::PanelSession session;
        bench::ScriptRunner runner(session, out);
        runner.run(in, "test.panel");
    } catch (const bench::ExpectationFailed& failure) {
        errors << failure.what();
        code = 1;
    } catch (const std::exception& error) {
        errors << error.what();
        code = 2;
    }
    return {code, out.str(), errors.str()};
}

TEST(Script, AirspeedIndicatorShowsItsValueOnTheSecondTurn) {
    const auto result = run("load fartelo\nset 0x3d 150\nframe\nshow\nclick 119 121\nclick 0 0\nevents\n");
    ASSERT_EQ(result.exit_code, 0) << result.errors;
    EXPECT_THAT(result.out, HasSubstr(R"({"t": 1700000000000, "elements": [{"i": 1, "kind": "static", "value": null, "hidden": false}, {"i": 2, "kind": "needle", "value": 150, "hidden": false, "angle": )"));
    EXPECT_THAT(result.out, HasSubstr("{\"events\": []}"));
    // Between rows 9 (139 kt) and 10 (167 kt): beyond a full turn from six o'clock.
    const auto angle_at = result.out.find("\"angle\": ") + 9;
    const double angle = std::stod(result.out.substr(angle_at));
    EXPECT_GT(angle, 90.0 + 360.0);
}

TEST(Script, ExpectationsCheckValuesTextsAndEvents) {
    EXPECT_EQ(run("load fartelo\nset 0x3d 200\nframe\nexpect 2 value 167\nexpect 2 hidden false\nexpect events\n").exit_code, 0);
    EXPECT_EQ(run("load fartelo\nset 0x3d -5\nframe\nexpect 2 value -5\nexpect 1 value null\n").exit_code, 0);
    const auto failed = run("load fartelo\nset 0x3d 200\nframe\nexpect 2 value 200\n");
    EXPECT_EQ(failed.exit_code, 1);
    EXPECT_THAT(failed.errors, HasSubstr("test.panel:4: expected element 2 value 200, got 167"));
}

TEST(Script, NonFiniteValuesPrintAsStrings) {
    const auto result = run("load fartelo\nset 0x3d nan\nframe\nshow\nset 0x3d -inf\nframe\nshow\n");
    ASSERT_EQ(result.exit_code, 0) << result.errors;
    EXPECT_THAT(result.out, HasSubstr("\"value\": \"nan\""));
    EXPECT_THAT(result.out, HasSubstr("\"value\": \"-inf\""));
}

TEST(Script, BadLinesStopWithFileAndLine) {
    struct Case {
        const char* script;
        const char* message;
    } const cases[] = {
        {"frobnicate\n", "test.panel:1: unknown command 'frobnicate'"},
        {"# comment\nclick 1 2\n", "test.panel:2: 'click' needs a gauge: no 'load' before it"},
        {"load fartelo\nset 0x3d fast\n", "test.panel:2: value 'fast' is not a number"},
        {"load fartelo\nadvance\n", "test.panel:2: usage: advance MS"},
        {"time 1700000000.1234\n", "test.panel:1: time '1700000000.1234' has more than milliseconds"},
        {"load no_such_gauge\n", "test.panel:1: unknown module 'no_such_gauge'"},
        {"load " FIXTURE_DIR "/no_linkage_module.so\n", "module exports no Linkage"},
        {"load " FIXTURE_DIR "/wrong_linkage_module.so\n", "Linkage has id 18, not 0x13"},
        {"load " FIXTURE_DIR "/missing_background_module\n", "missing_background_module.so: no bitmap for the background"},
        {"load " FIXTURE_DIR "/not_a_module.so\n", "not_a_module.so: not a module: the file is no shared library"},
        {"load /nonexistent/gauge.so\n", "/nonexistent/gauge.so: no such module file"},
        {"load fartelo\nexpect 9 value 1\n", "test.panel:2: the gauge has no element 9"},
    };
    for (const Case& c : cases) {
        const auto result = run(c.script);
        EXPECT_EQ(result.exit_code, 2) << c.script;
        EXPECT_THAT(result.errors, HasSubstr(c.message)) << c.script;
    }
}

// Numbers are read strictly, counts and clocks stay within what the bench
// holds, and a message quotes at most 80 characters of what the line said.
TEST(Script, HostileLinesAreErrorsWithShortQuotes) {
    const std::string long_word = "frobnicate" + std::string(100'000, 'x');
    struct Case {
        std::string script;
        const char* message;
    } const cases[] = {
        {"load fartelo\nset 0x-3d 1\n", "test.panel:2: token '0x-3d' is not a whole number in range"},
        {"load fartelo\nset 0x3d 0x-5\n", "value '0x-5' is not a whole number in range"},
        {"load fartelo\nset -0x3d 1\n", "token '-0x3d' is negative"},
        {"load fartelo\nexpect var 0x+3d 0\n", "token '0x+3d' is not a whole number in range"},
        {"time 1700000000.0x5\n", "time '1700000000.0x5' is not seconds with up to three decimals"},
        {"time 1700000000.\n", "is not seconds with up to three decimals"},
        {"time 0x10\n", "is not seconds with up to three decimals"},
        {"time 9223372036854775.808\n", "time '9223372036854775.808' is out of range"},
        {"time -9223372036854775.809\n", "is out of range"},
        {"time 9223372036854774.999\nadvance 9223372036854775807\n", "test.panel:2: the clock cannot move"},
        {"load fartelo\nrun 2 4611686018427387904\n", "would take the clock past the range it holds"},
        {"load fartelo\nframe 100000001\n", "frame count 100000001 is outside 0 to 100000000"},
        {"load fartelo\nrun -1 50\n", "frame count -1 is outside 0 to 100000000"},
        {"load radiqon\nhold 160 178 0\n", "call count 0 is outside 1 to 100000000"},
        {"load fartelo\nframe\nexpect 2 value 0 inf\n", "tolerance 'inf' is not a finite number of at least 0"},
        {"load fartelo\nframe\nexpect 2 value 0 nan\n", "tolerance 'nan' is not a finite number"},
        {"load fartelo\nframe\nexpect 2 value 0 -1\n", "tolerance '-1' is not a finite number"},
        {std::string("load fart\0elo\n", 14), "module 'fart\\x00elo' holds a NUL byte"},
        {"\x01\x7f\xff\n", "unknown command '\\x01\\x7f\\xff'"},
        {long_word + "\n", "unknown command 'frobnicatexxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx' "
                          "(100010 characters)"},
        {"load fartelo\nset 0x3d " + long_word + "\n", "(100010 characters) is not a number"},
    };
    for (const Case& c : cases) {
        const auto result = run(c.script);
        EXPECT_EQ(result.exit_code, 2) << c.script.substr(0, 100);
        EXPECT_THAT(result.errors, HasSubstr(c.message)) << c.script.substr(0, 100);
        EXPECT_LT(result.errors.size(), 300u) << c.script.substr(0, 100);
    }
}

// The clock may stand anywhere in its range: the modules' clocks wrap there
// in defined arithmetic (the sanitizer build stops on an overflow).
TEST(Script, ExtremeClocksRunTheModules) {
    for (const char* start : {"-9223372036854774.000", "9223372036854774.999", "-0.001", "2147483647.999"}) {
        const auto result = run(std::string("time ") + start + "\nload zendavar\nload fartelo\nrun 3 1\nshow\n");
        EXPECT_EQ(result.exit_code, 0) << start << ": " << result.errors;
    }
}

TEST(Script, AByteOrderMarkBeforeTheFirstLineIsSkipped) {
    EXPECT_EQ(run("\xEF\xBB\xBFload fartelo\nframe\nexpect 2 value 0\n").exit_code, 0);
    const auto later = run("load fartelo\n\xEF\xBB\xBF" "frame\n");
    EXPECT_EQ(later.exit_code, 2);
    EXPECT_THAT(later.errors, HasSubstr("test.panel:2: unknown command '\\xef\\xbb\\xbfframe'"));
}

// A long hold on the radio's knob: the log keeps the latest events and says
// how many it dropped; an expectation of events then cannot hold.
TEST(Script, TheEventLogKeepsTheLatestEventsAndCountsTheDropped) {
    const auto result = run("load radiqon\nhold 160 178 15000\nevents\nhold 160 178 3\nevents\n");
    ASSERT_EQ(result.exit_code, 0) << result.errors;
    const std::string first = result.out.substr(0, result.out.find('\n'));
    std::size_t kept = 0;
    for (std::size_t at = first.find("[65637, 0]"); at != std::string::npos; at = first.find("[65637, 0]", at + 1)) ++kept;
    EXPECT_EQ(kept, bench::max_kept_events);
    EXPECT_THAT(first, ::testing::MatchesRegex(R"(.*\]\], "dropped": [0-9]+\})"));
    const std::string second = result.out.substr(first.size() + 1);
    EXPECT_THAT(second, ::testing::Not(HasSubstr("dropped"))) << "a take starts the count again";

    const auto expected = run("load radiqon\nhold 160 178 10001\nexpect events\n");
    EXPECT_EQ(expected.exit_code, 1);
    EXPECT_THAT(expected.errors, HasSubstr("\"dropped\": "));
}

TEST(Script, CtrlCStopsALongCommandAndSaysWhere) {
    const bench::InterruptRequest ctrl_c;
    std::raise(SIGINT);
    for (const char* line : {"run 100000000 50", "frame 100000000", "hold 160 178 100000000"}) {
        const auto result = run(std::string("load radiqon\n") + line + "\n");
        EXPECT_THAT(result.errors, ::testing::MatchesRegex("test.panel:2: interrupted after [01] of 100000000 (frames|calls)"))
            << line;
    }
}

TEST(Script, AFolderOrAnUnreadableFileIsNoScript) {
    std::ostringstream out, errors;
    EXPECT_EQ(bench::run_script_file(std::filesystem::temp_directory_path().string(), out, errors), 2);
    EXPECT_THAT(errors.str(), HasSubstr("is a folder, not a script"));
    std::ostringstream missing;
    EXPECT_EQ(bench::run_script_file("/nonexistent/script.panel", out, missing), 2);
    EXPECT_THAT(missing.str(), HasSubstr("/nonexistent/script.panel: cannot open script"));
}

TEST(Script, TimeSetsTheWallClockExactly) {
    const auto result = run("time 1800000000.007\nload fartelo\nadvance 993\nshow\n");
    ASSERT_EQ(result.exit_code, 0) << result.errors;
    EXPECT_THAT(result.out, HasSubstr("{\"t\": 1800000001000,"));
}

}  // namespace
