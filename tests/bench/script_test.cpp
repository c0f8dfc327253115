// The script mode end to end on the airspeed indicator, and the errors a
// script can run into, each naming its file and line.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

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
        {"load /nonexistent/gauge.so\n", "/nonexistent/gauge.so: no such module file"},
        {"load fartelo\nexpect 9 value 1\n", "test.panel:2: the gauge has no element 9"},
    };
    for (const Case& c : cases) {
        const auto result = run(c.script);
        EXPECT_EQ(result.exit_code, 2) << c.script;
        EXPECT_THAT(result.errors, HasSubstr(c.message)) << c.script;
    }
}

TEST(Script, TimeSetsTheWallClockExactly) {
    const auto result = run("time 1800000000.007\nload fartelo\nadvance 993\nshow\n");
    ASSERT_EQ(result.exit_code, 0) << result.errors;
    EXPECT_THAT(result.out, HasSubstr("{\"t\": 1800000001000,"));
}

}  // namespace
