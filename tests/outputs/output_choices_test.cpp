// How a command's outputs are chosen and made, on made-up outputs that say
// on the terminal when they are made and when they go: each is made only
// when its option asks for it, stage by stage whatever the registry's order,
// and one that cannot be made ends the making before the later stages, with
// the outputs made before it gone.
#include "bench/outputs/output_choices.h"

#include <gtest/gtest.h>

#include <CLI/CLI.hpp>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "bench/sources/flight/flight_source.h"

namespace {

using namespace bench;
using namespace bench::loop;
using namespace bench::outputs;

struct Announced : LiveOutput {
    Announced(std::ostream& log, std::string name) : log_(log), name_(std::move(name)) { log_ << "made " << name_ << "\n"; }
    ~Announced() override { log_ << "gone " << name_ << "\n"; }
    void show(const LiveFrame&) override {}

private:
    std::ostream& log_;
    std::string name_;
};

// `--NAME` asks for the output; `--NAME-fails` asks for it and makes it throw.
template <const char* name>
class FakeOptions : public OutputOptions {
public:
    std::vector<CLI::Option*> add_to(CLI::App& command, SharedOutputOptions&) override {
        return {command.add_flag(std::string("--") + name, asked_), command.add_flag(std::string("--") + name + "-fails", fails_)};
    }
    std::optional<MadeOutput> make(const OutputSession& session) const override {
        if (fails_) throw std::runtime_error(std::string(name) + ": cannot write");
        if (!asked_) return std::nullopt;
        return MadeOutput(std::make_unique<Announced>(session.out, name));
    }

private:
    bool asked_ = false;
    bool fails_ = false;
};

template <const char* name>
std::unique_ptr<OutputOptions> new_fake() {
    return std::make_unique<FakeOptions<name>>();
}

constexpr char server[] = "server", trace[] = "trace", window[] = "window", shot[] = "shot", sound[] = "sound";
const OutputDescriptor server_output{"server", "--server", OutputStage::servers, &new_fake<server>};
const OutputDescriptor trace_output{"trace", "--trace", OutputStage::files, &new_fake<trace>};
const OutputDescriptor window_output{"window", "", OutputStage::window, &new_fake<window>};
const OutputDescriptor shot_output{"shot", "--shot", OutputStage::files, &new_fake<shot>};
const OutputDescriptor sound_output{"sound", "", OutputStage::devices, &new_fake<sound>};
// Out of stage order on purpose.
const OutputDescriptor* const registry[] = {&server_output, &trace_output, &window_output, &shot_output, &sound_output};

class OutputChoicesTest : public ::testing::Test {
protected:
    // Reads `args` on a command line of the registry's options and makes what they ask for.
    std::vector<MadeOutput> made_from(std::vector<std::string> args) {
        OutputChoices choices{registry};
        CLI::App command;
        choices.add_options(command);
        std::reverse(args.begin(), args.end());   // CLI11 reads them last first
        command.parse(args);
        const OutputSession session{"panel test", panel, source.describe(), default_frames_per_second, choices.shared(),
                                    log, log};
        return choices.make(session);
    }
    flight::FlightSource source{flight::make_scenario("default", 1)};
    LivePanel panel{source, 0};
    std::ostringstream log;
};

TEST(OutputChoices, TheOptionsComeInTheRegistrysOrder) {
    OutputChoices choices{registry};
    CLI::App command;
    std::vector<std::string> names;
    for (const CLI::Option* option : choices.add_options(command)) names.push_back(option->get_name());
    EXPECT_EQ(names, (std::vector<std::string>{"--server", "--server-fails", "--trace", "--trace-fails", "--window",
                                               "--window-fails", "--shot", "--shot-fails", "--sound", "--sound-fails"}));
    EXPECT_EQ(choices.asking_options(), "--server, --trace or --shot") << "for messages: the outputs an option asks for";
}

TEST_F(OutputChoicesTest, OnlyTheOutputsAskedForAreMadeStageByStage) {
    const struct Case {
        std::vector<std::string> args;
        std::vector<std::string_view> made;
    } cases[] = {
        {{}, {}},
        {{"--shot"}, {"shot"}},
        {{"--server", "--sound", "--window", "--shot", "--trace"}, {"trace", "shot", "window", "sound", "server"}},
        {{"--server", "--trace"}, {"trace", "server"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string_view> names;
        for (const MadeOutput& output : made_from(c.args)) names.push_back(output.name);
        EXPECT_EQ(names, c.made) << ::testing::PrintToString(c.args);
    }
}

TEST_F(OutputChoicesTest, AnOutputThatCannotBeMadeEndsTheMakingAndTheOnesMadeGo) {
    EXPECT_THROW(made_from({"--server", "--window", "--trace", "--shot-fails"}), std::runtime_error);
    EXPECT_EQ(log.str(), "made trace\ngone trace\n") << "the window and the server are never made";
}

}  // namespace
