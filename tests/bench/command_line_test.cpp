// The panel's command line: every command's help exits 0, every bad option or
// argument is named with exit code 2, and the script help lists the commands
// the script runner dispatches.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "bench/commands/command_line.h"
#include "bench/script/script_runner.h"

namespace {

using ::testing::HasSubstr;

struct Outcome {
    int exit_code;
    std::string out;
    std::string errors;
};

Outcome panel(const std::vector<std::string>& args) {
    bench::CommandLine command_line;
    bench::add_panel_commands(command_line);
    std::ostringstream out, errors;
    const int code = command_line.run(args, out, errors);
    return {code, out.str(), errors.str()};
}

TEST(CommandLine, HelpOfThePanelAndOfEveryCommandExitsZero) {
    struct Case {
        std::vector<std::string> args;
        const char* shows;
    } const cases[] = {
        {{"--help"}, "showcase"},
        {{"-h"}, "render"},
        {{"help"}, "fly"},
        {{"script", "--help"}, "Usage: panel script"},
        {{"render", "--help"}, "--state SCRIPT"},
        {{"render", "-h"}, "--out FILE"},
        {{"fly", "--help"}, "--scenario NAME"},
        {{"help", "fly"}, "--seed N"},
        {{"showcase", "--help"}, "--out FILE"},
        {{"feeds", "flightgear", "--help"}, "--install-protocols"},
    };
    for (const Case& c : cases) {
        const Outcome outcome = panel(c.args);
        EXPECT_EQ(outcome.exit_code, 0) << c.args.back();
        EXPECT_THAT(outcome.out, HasSubstr(c.shows)) << c.args.front();
        EXPECT_EQ(outcome.errors, "") << c.args.front();
    }
}

TEST(CommandLine, BadArgumentsAreNamedWithExitCodeTwo) {
    struct Case {
        std::vector<std::string> args;
        const char* names;
    } const cases[] = {
        {{"frobnicate"}, "'frobnicate'"},
        {{"--frobnicate"}, "--frobnicate"},
        {{"script"}, "FILE"},
        {{"script", "a.panel", "b.panel"}, "b.panel"},
        {{"render", "fartelo"}, "--out"},
        {{"render", "fartelo", "--out"}, "--out"},
        {{"render", "fartelo", "--out", "x.png", "--size", "2"}, "--size"},
        {{"fly", "--seed", "x1"}, "--seed"},
        {{"fly", "--seed", "-3"}, "--seed"},
        {{"fly", "--scenario", "nowhere"}, "--scenario"},
        {{"fly", "--out"}, "--out"},
        {{"showcase", "picture.png"}, "picture.png"},
        {{"feeds", "xplane"}, "'panel feeds --help'"},  // CLI11 names no unknown subcommand
    };
    for (const Case& c : cases) {
        const Outcome outcome = panel(c.args);
        EXPECT_EQ(outcome.exit_code, 2) << c.names;
        EXPECT_THAT(outcome.errors, HasSubstr(c.names));
        EXPECT_EQ(outcome.out, "") << c.names;
    }
}

TEST(CommandLine, WithoutACommandThePanelShowsItsHelpAndExitsTwo) {
    const Outcome outcome = panel({});
    EXPECT_EQ(outcome.exit_code, 2);
    EXPECT_THAT(outcome.out, HasSubstr("script"));
}

TEST(CommandLine, VersionNamesTheProjectsVersionAndWhereModulesAreLookedUp) {
    const Outcome outcome = panel({"--version"});
    EXPECT_EQ(outcome.exit_code, 0);
    EXPECT_EQ(outcome.errors, "");
    EXPECT_TRUE(outcome.out.starts_with("panel " PANEL_EXPECTED_VERSION "\n")) << outcome.out;
    // CTest sets PANEL_MODULE_DIR to the build's modules for every test: it comes first.
    const char* chosen = std::getenv("PANEL_MODULE_DIR");
    ASSERT_NE(chosen, nullptr) << "run through ctest, which sets PANEL_MODULE_DIR";
    EXPECT_THAT(outcome.out, HasSubstr("modules are looked up in, first match first:\n  " + std::string(chosen) +
                                       " ($PANEL_MODULE_DIR)\n"));
}

TEST(CommandLine, ScriptHelpListsEveryCommandTheRunnerKnows) {
    const Outcome outcome = panel({"script", "--help"});
    for (const bench::ScriptRunner::Command& command : bench::ScriptRunner::commands()) {
        EXPECT_THAT(outcome.out, HasSubstr("\n  " + std::string(command.usage))) << command.name;
    }
}

}  // namespace
