// The windows a command line asks for: one of --gauges and --arrange, or one
// a --layout, each perhaps on a display of its own.
#include "bench/outputs/window_choice.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "bench/loop/live_panel.h"
#include "bench/panel/panel_composition.h"
#include "tests/support/still_source.h"

namespace {

using namespace bench;
using namespace bench::loop;
using namespace bench::outputs;
using namespace bench::panel;

// Where an instrument stands on the panel.
std::size_t place(std::string_view module) {
    // A name missing from panel_modules gives the table's size, one past the last place, and no
    // error.
    return static_cast<std::size_t>(std::find(panel::panel_modules.begin(), panel::panel_modules.end(), module) - panel::panel_modules.begin());
}

TEST(LayoutRequest, IsANameAndPerhapsADisplay) {
    // The display is what follows the last '@', so "a@b@1" is layout "a@b" on display 1. Without
    // an '@' the display stays empty, which is not the same as display 0.
    const struct {
        const char* text;
        const char* name;
        std::optional<int> display;
    } good[] = {{"cockpit", "cockpit", std::nullopt}, {"cockpit@0", "cockpit", 0}, {"right-screen@2", "right-screen", 2}, {"a@b@1", "a@b", 1}};
    for (const auto& c : good) {
        const LayoutRequest request = parse_layout_request(c.text);
        EXPECT_EQ(request.name, c.name) << c.text;
        EXPECT_EQ(request.display, c.display) << c.text;
    }
    // Refused are an empty name, an '@' with no number after it, a sign, letters, a digit with
    // something behind it, and a number too high. The last one overflows an int and must still
    // come out as invalid_argument; the out_of_range that std::stoi throws would fail here.
    for (const char* bad : {"", "@1", "cockpit@", "cockpit@-1", "cockpit@one", "cockpit@1x", "cockpit@64", "cockpit@99999999999"}) {
        EXPECT_THROW(parse_layout_request(bad), std::invalid_argument) << bad;
    }
}

class RequestedWindows : public ::testing::Test {
protected:
    // Declared before panel_, which takes it in its constructor: members are built in the order
    // they are declared.
    test_support::StillSource source_;
    LivePanel panel_{source_, 1'700'000'000'000};
    std::vector<NamedLayout> layouts_{
        {"left", {"zendavar", "altrimo"}, GaugeBoxes{{{0, 0, 300, 600}, {300, 0, 300, 300}}, false, 600, 600}, "panel.toml:3"},
        {"right", {"radiqon"}, GaugeBoxes{{{0, 0, 400, 200}}, false, 400, 200}, "panel.toml:9"},
    };
};

TEST_F(RequestedWindows, AreOneForTheGaugesOrOneALayout) {
    const std::vector<WindowRequest> one = requested_windows({"altrimo,fartelo", "column", {}}, layouts_, panel_);
    ASSERT_EQ(one.size(), 1u);
    // Comparing vectors compares order too, so the places must come as the names were given,
    // altrimo first.
    EXPECT_EQ(one[0].choice.gauges, (std::vector<std::size_t>{place("altrimo"), place("fartelo")}));
    EXPECT_EQ(one[0].choice.arrangement, PanelArrangement::column);
    EXPECT_FALSE(one[0].display);

    const std::vector<WindowRequest> two = requested_windows({"", "", {"left", "right@1"}}, layouts_, panel_);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0].layout, "left");
    EXPECT_EQ(two[0].choice.gauges, (std::vector<std::size_t>{place("zendavar"), place("altrimo")}));
    EXPECT_FALSE(two[0].display);
    EXPECT_EQ(two[1].layout, "right");
    EXPECT_EQ(two[1].display, 1);
}

TEST_F(RequestedWindows, ALayoutGoesWithoutGaugesAndMustBeInTheFile) {
    EXPECT_THROW(requested_windows({"zendavar", "", {"left"}}, layouts_, panel_), std::runtime_error);
    EXPECT_THROW(requested_windows({"", "row", {"left"}}, layouts_, panel_), std::runtime_error);
    // Caught by hand because the message is checked too. One unknown layout refuses the whole
    // request although "left" is there, and the message gives the name without its "@1".
    try {
        requested_windows({"", "", {"left", "middle@1"}}, layouts_, panel_);
        FAIL() << "a layout the file has not";
    } catch (const PanelChoiceError& error) {
        EXPECT_STREQ(error.what(), "no layout 'middle' in the settings file (left, right)");
    }
}

}  // namespace
