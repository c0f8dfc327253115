// The radio's knobs: the tuning knob's wraps and the events they send to the
// simulator's radio, the end stops of volume and channel, and the knob angles.
#include <gtest/gtest.h>

#include <string>

#include "contract/host_tokens.h"
#include "radiqon/com_events.h"
#include "radiqon/knob_state.h"
#include "tests/radiqon/radio_fixture.h"

namespace radiqon_test {
namespace {

using namespace radiqon;

using KnobClick = std::uint32_t (*)(PixelPoint*, std::uint32_t);

struct ClickCase {
    std::string name;
    KnobClick click;
    KnobPositions before;
    KnobPositions after;
    Events events;
};

void PrintTo(const ClickCase& c, std::ostream* out) { *out << c.name; }

class TuningKnob : public RadioTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(TuningKnob, OneClickMovesTheKnobAndSendsItsEventsInOrder) {
    const ClickCase& c = GetParam();
    set_knobs(c.before);
    PixelPoint point{0, 0};
    constexpr std::uint32_t flags = 0x20000000;
    EXPECT_EQ(c.click(&point, flags), flags);
    EXPECT_EQ(knobs(), c.after);
    EXPECT_EQ(host_.take_events(), c.events);
}

constexpr std::uint32_t up = contract::event::com_mhz_up, down = contract::event::com_mhz_down;
constexpr std::uint32_t fraction_up = contract::event::com_fraction_up, fraction_down = contract::event::com_fraction_down;

INSTANTIATE_TEST_SUITE_P(
    Clicks, TuningKnob,
    ::testing::Values(
        ClickCase{"RingUpOneMegahertz", mhz_up, {.mhz = 4}, {.mhz = 5}, {{up, 0}}},
        ClickCase{"RingUpFrom136WrapsTo118", mhz_up, {.mhz = 18, .khz = 7}, {.mhz = 0, .khz = 7}, {{up, 0}}},
        ClickCase{"RingDownOneMegahertz", mhz_down, {.mhz = 5}, {.mhz = 4}, {{down, 0}}},
        ClickCase{"RingDownFrom118WrapsTo136", mhz_down, {.mhz = 0, .khz = 7}, {.mhz = 18, .khz = 7}, {{down, 0}}},
        ClickCase{"InnerUpSendsOnlyTheFraction", khz_up, {.mhz = 3, .khz = 5}, {.mhz = 3, .khz = 6},
                  {{fraction_up, 0}}},
        ClickCase{"InnerUpPastItsTopCarriesIntoTheRing", khz_up, {.mhz = 7, .khz = 19}, {.mhz = 8, .khz = 0},
                  {{up, 0}, {fraction_up, 0}}},
        ClickCase{"InnerUpCarryAt136WrapsTheRingTo118", khz_up, {.mhz = 18, .khz = 19}, {.mhz = 0, .khz = 0},
                  {{up, 0}, {fraction_up, 0}}},
        ClickCase{"InnerDownSendsOnlyTheFraction", khz_down, {.mhz = 3, .khz = 5}, {.mhz = 3, .khz = 4},
                  {{fraction_down, 0}}},
        ClickCase{"InnerDownBelowZeroBorrowsFromTheRing", khz_down, {.mhz = 7, .khz = 0}, {.mhz = 6, .khz = 19},
                  {{down, 0}, {fraction_down, 0}}},
        ClickCase{"InnerDownBorrowAt118WrapsTheRingTo136", khz_down, {.mhz = 0, .khz = 0}, {.mhz = 18, .khz = 19},
                  {{down, 0}, {fraction_down, 0}}},
        ClickCase{"VolumeUp", volume_up, {.volume = 4}, {.volume = 5}, {}},
        ClickCase{"VolumeUpStopsAt9", volume_up, {.volume = 9}, {.volume = 9}, {}},
        ClickCase{"VolumeDown", volume_down, {.volume = 4}, {.volume = 3}, {}},
        ClickCase{"VolumeDownStopsAt0", volume_down, {.volume = 0}, {.volume = 0}, {}},
        ClickCase{"ChannelUp", channel_up, {.channel = 3}, {.channel = 4}, {}},
        ClickCase{"ChannelUpStopsAt10", channel_up, {.channel = 10}, {.channel = 10}, {}},
        ClickCase{"ChannelDown", channel_down, {.channel = 3}, {.channel = 2}, {}},
        ClickCase{"ChannelDownStopsAt0", channel_down, {.channel = 0}, {.channel = 0}, {}}),
    [](const ::testing::TestParamInfo<ClickCase>& info) { return info.param.name; });

TEST_F(RadioTest, NineteenRingClicksAndTwentyInnerClicksComeFullCircle) {
    set_knobs({.mhz = 6, .khz = 11});
    for (int click = 0; click < 19; ++click) mhz_up(nullptr, 0);
    EXPECT_EQ(knobs(), (KnobPositions{.mhz = 6, .khz = 11}));
    for (int click = 0; click < 20; ++click) khz_down(nullptr, 0);
    // A full turn of the inner knob down borrows once.
    EXPECT_EQ(knobs(), (KnobPositions{.mhz = 5, .khz = 11}));
    Events events = host_.take_events();
    EXPECT_EQ(events.size(), 19u + 20u + 1u);
}

struct AngleCase {
    const char* knob;
    KnobPositions knobs;
    double (*angle)(SimVar*);
    double expected_deg;
};

TEST_F(RadioTest, KnobAnglesAtTheirEndsAndBetween) {
    const AngleCase cases[] = {
        {"volume at 0, half past seven", {.volume = 0}, volume_knob_cb, -45.0},
        {"volume at 3, twelve o'clock", {.volume = 3}, volume_knob_cb, 45.0},
        {"volume at 9, half past four", {.volume = 9}, volume_knob_cb, 225.0},
        {"channel at 0, eight o'clock", {.channel = 0}, channel_knob_cb, -30.0},
        {"channel at 10, six o'clock", {.channel = 10}, channel_knob_cb, 270.0},
        {"ring at 118 MHz", {.mhz = 0}, mhz_ring_cb, 0.0},
        {"ring at 136 MHz", {.mhz = 18}, mhz_ring_cb, 342.0},
        {"inner knob at 0", {.khz = 0}, khz_knob_cb, 0.0},
        {"inner knob at 19", {.khz = 19}, khz_knob_cb, 342.0},
    };
    SimVar ignored{0x01, 0, {12345.0}};
    for (const AngleCase& c : cases) {
        set_knobs(c.knobs);
        EXPECT_EQ(c.angle(&ignored), c.expected_deg) << c.knob;
    }
}

TEST_F(RadioTest, KnobsSetFarOutsideTheirDetentsStillGiveDefinedAngles) {
    // Only reachable by setting the state directly: the 32-bit angle wraps
    // instead of overflowing, and a click brings the knob back into range.
    set_knobs({.mhz = INT32_MAX, .khz = INT32_MIN, .volume = INT32_MAX, .channel = INT32_MIN});
    EXPECT_EQ(mhz_ring_cb(nullptr), static_cast<double>(static_cast<std::int32_t>(19u * 0x7fffffffu)));
    EXPECT_EQ(volume_knob_cb(nullptr), static_cast<double>(static_cast<std::int32_t>(30u * 0x7fffffffu - 45u)));
    mhz_up(nullptr, 0);
    khz_down(nullptr, 0);
    EXPECT_EQ(radiqon::state.khz_index, 19);
    EXPECT_EQ(radiqon::state.mhz_index, 18);  // up wrapped to 0, then the borrow took it to 18
}

}  // namespace
}  // namespace radiqon_test
