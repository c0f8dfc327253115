// Without a sound device the panel says so in one line of its own and runs
// silent; ALSA's own messages, which SDL's search for a device brings up, do
// not reach the terminal.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/support/panel_command.h"

namespace {

TEST(QuietSound, WithoutASoundDeviceOnlyThePanelsWarningIsPrinted) {
    // ALSA asked for a device no machine has, as on a machine without a sound card.
    const test_support::Finished finished =
        test_support::PanelRun("live --headless --seconds 0.2", "SDL_AUDIODRIVER=alsa AUDIODEV=no_such_sound_device").finish();
    ASSERT_EQ(finished.exit_code, 0) << finished.output;
    EXPECT_THAT(finished.output, ::testing::HasSubstr("panel live: no sound device"));
    std::istringstream lines(finished.output);
    for (std::string line; std::getline(lines, line);) EXPECT_TRUE(line.starts_with("panel live: ")) << line;
}

}  // namespace
