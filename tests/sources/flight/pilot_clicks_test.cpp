// The pilot's work on the panel: every click lands on the control it means,
// and the clicks together set the altimeter, tune the radio, switch the
// variometer on, set MacCready and enter the wind and the goal distance.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "bench/sources/flight/flight_model.h"

namespace bench::flight {
namespace {

// The gauges' click areas: x, y, width, height on each background.
struct Area {
    // The views point at string literals, so an entry stays valid for the whole run and can be
    // compared by content with the names in a click.
    std::string_view gauge, control;
    int x, y, width, height;
};
// Each rectangle is half-open: the left and top edges belong to it, x + width and y + height do
// not. Neighbours can therefore touch without sharing a pixel: "menu knob back" takes x 83 to 107
// and "menu knob forward" starts at 108.
constexpr Area areas[] = {
    {"zendavar", "power on", 83, 445, 29, 42},
    {"zendavar", "menu knob back", 83, 625, 25, 50},
    {"zendavar", "menu knob forward", 108, 625, 25, 50},
    {"zendavar", "fast minus", 182, 592, 36, 31},
    {"zendavar", "minus", 182, 623, 36, 31},
    {"zendavar", "plus", 182, 654, 36, 31},
    {"zendavar", "fast plus", 182, 685, 36, 31},
    {"zendavar", "enter", 230, 628, 38, 38},
    {"radiqon", "MHz down", 54, 153, 30, 50},
    {"radiqon", "fraction down", 84, 153, 30, 50},
    {"radiqon", "fraction up", 114, 153, 30, 50},
    {"radiqon", "MHz up", 144, 153, 30, 50},
    {"altrimo", "pressure setting up", 40, 242, 40, 80},
    {"altrimo", "pressure setting down", 0, 242, 40, 80},
};

// Looks a click's control up by gauge and name together. The result points into the static table,
// so it needs no freeing; nullptr means the table has no such control.
const Area* area_of(const panel::ControlPoint& point) {
    for (const Area& area : areas) {
        if (area.gauge == point.gauge && area.control == point.control) return &area;
    }
    return nullptr;
}

// Counts by control name alone, without the gauge, in the half-open window [from_ms, to_ms). A
// click exactly at to_ms belongs to what comes next, so adjoining windows count no click twice.
int count(const std::vector<panel::PilotClick>& clicks, std::string_view control, std::int64_t from_ms, std::int64_t to_ms) {
    int n = 0;
    for (const panel::PilotClick& click : clicks) {
        // The chain of conditions is a bool, which adds 1 for a matching click and 0 otherwise.
        n += click.point.control == control && click.panel_time_ms >= from_ms && click.panel_time_ms < to_ms;
    }
    return n;
}

// Finds the sample by integer division, which relies on samples spaced frame_ms apart from time 0.
// A time past the last sample makes at() throw instead of reading beyond the vector. The reference
// lives as long as the record.
const FlightSample& sample_at(const FlightRecord& record, std::int64_t panel_time_ms) {
    return record.samples.at(static_cast<std::size_t>(panel_time_ms / record.frame_ms));
}

class PilotAtWork : public ::testing::TestWithParam<std::uint64_t> {
protected:
    // Runs before each test, so the five tests fly each of the three seeds anew and share no
    // state.
    void SetUp() override { record = fly(make_scenario("default", GetParam())); }
    // The start of the phase's first span. If the flight has no such phase, the last sample's time
    // stands in, so a window "before the phase" then reaches to the end of the record.
    std::int64_t first_phase_ms(FlightPhase phase) const {
        for (const PhaseSpan& span : record.phases) {
            if (span.phase == phase) return span.start_ms;
        }
        return record.samples.back().panel_time_ms;
    }
    FlightRecord record;
};

TEST_P(PilotAtWork, ClicksInsideTheAreaOfEachControlOneAtATime) {
    // Starting one spacing before zero lets a first click at 0 ms pass: 0 - (-spacing) is exactly
    // the spacing.
    std::int64_t previous_ms = -panel::click_spacing_ms;
    for (const panel::PilotClick& click : record.clicks) {
        const Area* area = area_of(click.point);
        // This has to be an ASSERT, because the lines below dereference area.
        ASSERT_NE(area, nullptr) << click.point.gauge << " " << click.point.control;
        EXPECT_GE(click.point.x, area->x) << click.point.control;
        EXPECT_LT(click.point.x, area->x + area->width) << click.point.control;
        EXPECT_GE(click.point.y, area->y) << click.point.control;
        EXPECT_LT(click.point.y, area->y + area->height) << click.point.control;
        EXPECT_GE(click.panel_time_ms - previous_ms, panel::click_spacing_ms);
        previous_ms = click.panel_time_ms;
    }
}

TEST_P(PilotAtWork, SetsTheAltimeterToTheDaysPressureBeforeTakeoff) {
    const Scenario& scenario = record.scenario;
    const std::int64_t takeoff_ms = first_phase_ms(FlightPhase::takeoff_roll);
    // Net turns of the setting: clicks up minus clicks down, with presses after the start of the
    // takeoff roll left out.
    const int steps = count(record.clicks, "pressure setting up", 0, takeoff_ms) -
                      count(record.clicks, "pressure setting down", 0, takeoff_ms);
    // The knob moves in whole steps, so the nearest reachable setting can lie up to half a step
    // from the day's pressure; that is the tolerance.
    EXPECT_NEAR(scenario.cockpit.altimeter_setting_hpa + steps * scenario.cockpit.altimeter_step_hpa,
                scenario.weather.qnh_hpa, 0.5 * scenario.cockpit.altimeter_step_hpa);
}

TEST_P(PilotAtWork, TunesTheRadioToTheTasksFrequency) {
    // The radio starts at 118.00: megahertz steps go round 118..136, the
    // fraction steps by 0.05 MHz.
    int mhz = 118, fraction_hundredths = 0;
    for (const panel::PilotClick& click : record.clicks) {
        if (click.point.control == "MHz up") mhz = mhz == 136 ? 118 : mhz + 1;
        if (click.point.control == "MHz down") mhz = mhz == 118 ? 136 : mhz - 1;
        // The fraction wraps without carrying into the megahertz: 95 + 5 gives 0 and mhz stays as
        // it was.
        if (click.point.control == "fraction up") fraction_hundredths = (fraction_hundredths + 5) % 100;
    }
    const std::uint32_t bcd = record.scenario.com_frequency_bcd;
    // The code holds four decimal digits of four bits each, with the leading hundred implied:
    // 0x2345 gives 100 + 2 * 10 + 3 = 123 MHz, and the next line takes 45 hundredths from the low
    // byte.
    EXPECT_EQ(mhz, 100 + static_cast<int>((bcd >> 12 & 0xF) * 10 + (bcd >> 8 & 0xF)));
    EXPECT_EQ(fraction_hundredths, static_cast<int>((bcd >> 4 & 0xF) * 10 + (bcd & 0xF)));
}

TEST_P(PilotAtWork, SwitchesTheVariometerOnOnceRollingAndSetsMacCready) {
    const std::vector<panel::PilotClick>& clicks = record.clicks;
    const std::int64_t final_glide_ms = first_phase_ms(FlightPhase::final_glide);
    for (const panel::PilotClick& click : clicks) {
        if (click.point.control == "power on") {
            EXPECT_GT(sample_at(record, click.panel_time_ms).glider.airspeed_kmh, 0.0)
                << "switched on at rest, the variometer would switch itself off again";
        }
    }
    EXPECT_EQ(count(clicks, "power on", 0, final_glide_ms), 1);
    // The count stops at the final glide because the same "plus" button later enters wind and
    // distance, which would inflate the MacCready setting.
    EXPECT_NEAR(count(clicks, "plus", 0, final_glide_ms) * zendavar::mc_step_mps, record.scenario.mc_setting_mps, 1e-9);
}

TEST_P(PilotAtWork, EntersTheWindAndTheDistanceLeftWhenTheFinalGlideArms) {
    const std::int64_t start_ms = first_phase_ms(FlightPhase::final_glide);
    std::vector<panel::PilotClick> entry;
    for (const panel::PilotClick& click : record.clicks) {
        if (click.panel_time_ms >= start_ms) entry.push_back(click);
    }
    // The end of the entry is read with entry.back() further down, which needs at least one click.
    ASSERT_FALSE(entry.empty());
    // Knob from the MacCready item to the wind item, the wind, back to the
    // final-glide item, enter, then tens and units of kilometres.
    int item = zendavar::menu::mac_cready, wind_kmh = 0, distance_km = 0;
    bool entering = false;
    for (const panel::PilotClick& click : entry) {
        const std::string_view control = click.point.control;
        if (control == "menu knob forward") ++item;
        if (control == "menu knob back") --item;
        // Every "enter" decides anew whether distance entry is open: it is when the knob stands on
        // the distance item, and a press on another item closes it.
        if (control == "enter") entering = item == zendavar::menu::distance;
        // "plus" has two meanings, told apart by state: 5 km/h on the wind item, 1 km once
        // distance entry is open. A distance of 24 km is two "fast plus" and four "plus".
        if (item == zendavar::menu::wind && control == "plus") wind_kmh += 5;
        if (item == zendavar::menu::wind && control == "minus") wind_kmh -= 5;
        if (entering && control == "fast plus") distance_km += 10;
        if (entering && control == "plus") distance_km += 1;
    }
    EXPECT_EQ(item, zendavar::menu::distance);
    EXPECT_TRUE(entering);

    const Scenario& scenario = record.scenario;
    const FlightSample& start = sample_at(record, start_ms);
    // The wind is entered as its component along the line from the glider to the goal, taken where
    // the final glide begins.
    const GroundVector course = unit_of_bearing(bearing_of(scenario.goal_m - start.glider.ground_position_m));
    // Half of the 5 km/h click step: a component of 13 km/h is entered as 15, which is 2 off.
    EXPECT_NEAR(wind_kmh, mps_to_kmh(free_wind(scenario.weather).dot(course)), 2.5);

    // The variometer arms 16 s after the last press; by then that much is left.
    const FlightSample& armed = sample_at(record, entry.back().panel_time_ms + 16000);
    EXPECT_NEAR(distance_km, armed.goal_distance_m / 1000.0, 1.5);
}

INSTANTIATE_TEST_SUITE_P(Seeds, PilotAtWork, ::testing::Values(1u, 2u, 3u));

}  // namespace
}  // namespace bench::flight
