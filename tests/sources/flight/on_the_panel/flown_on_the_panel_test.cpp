// The default flight flown on the panel: the gauges read what the flight
// does. The variometer's average climb matches the thermal, its needle freezes
// in the pause, its final glide counts down to the goal, its arrow shows in
// the cruise, it switches itself off at rest; the altimeter, the airspeed
// indicator and the radio agree with the trace.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "bench/core/published_variables.h"
#include "bench/sources/flight/flight_source.h"
#include "bench/loop/live_session.h"
#include "bench/panel/panel_readings.h"

namespace bench::flight {
namespace {

struct FlownFrame {
    FlightSample sample;
    panel::InstrumentReadings shown;
    double altimeter_should_show_m = 0.0;
    bool needle_hidden = false;
    double published_airspeed_kt = 0.0;
};

// Every frame of the flight as the panel showed it.
class Recorder : public loop::LiveOutput {
public:
    Recorder(const FlightSource& source, std::vector<FlownFrame>& frames) : source_(source), frames_(frames) {}
    void show(const loop::LiveFrame& live) override {
        FlownFrame frame{source_.sample(), panel::read_instruments(live.views),
                         shown_altitude_m(source_.aircraft()->state, live.cockpit), false};
        frame.published_airspeed_kt = live.variables->as_double(token::airspeed_kt);
        for (const panel::ElementReading& reading : panel::read_panel(live.views)) {
            if (reading.name == "zendavar.vario_needle") frame.needle_hidden = reading.hidden;
        }
        frames_.push_back(frame);
    }

private:
    const FlightSource& source_;
    std::vector<FlownFrame>& frames_;
};

class FlownOnThePanel : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        record_ = new FlightRecord(fly(make_scenario("default", 1)));
        frames_ = new std::vector<FlownFrame>();
        FlightSource source(record_->scenario, record_->frame_ms);
        loop::LivePanel panel(source, default_start_wall_ms);
        Recorder recorder(source, *frames_);
        loop::LiveOutput* outputs[] = {&recorder};
        missed_clicks_ = loop::run_simulated(panel, source, outputs, record_->frame_ms).pilot_clicks_missed;
    }
    static void TearDownTestSuite() {
        delete frames_;
        delete record_;
    }
    static const std::vector<PhaseSpan>& phases() { return record_->phases; }
    static const FlownFrame& at(std::int64_t panel_time_ms) {
        return (*frames_)[static_cast<std::size_t>(panel_time_ms / record_->frame_ms)];
    }
    static std::int64_t last_click_ms(std::string_view gauge) {
        std::int64_t last = 0;
        for (const panel::PilotClick& click : record_->clicks) {
            if (click.point.gauge == gauge) last = click.panel_time_ms;
        }
        return last;
    }

    static FlightRecord* record_;
    static std::vector<FlownFrame>* frames_;
    static std::size_t missed_clicks_;
};

FlightRecord* FlownOnThePanel::record_ = nullptr;
std::vector<FlownFrame>* FlownOnThePanel::frames_ = nullptr;
std::size_t FlownOnThePanel::missed_clicks_ = 0;

TEST_F(FlownOnThePanel, EveryClickOfThePilotHitsAControl) { EXPECT_EQ(missed_clicks_, 0u); }

TEST_F(FlownOnThePanel, TheVariometersAverageClimbIsTheThermalsStrength) {
    // Line 2 averages about 32 s of the total-energy climb.
    int climbs = 0;
    for (const PhaseSpan& span : phases()) {
        if (span.phase != FlightPhase::circling || span.end_ms - span.start_ms < 60000) continue;
        ++climbs;
        const std::int64_t end_ms = span.end_ms - record_->frame_ms;
        double true_climb = 0.0;
        int n = 0;
        for (std::int64_t t = end_ms - 32000; t <= end_ms; t += record_->frame_ms) {
            true_climb += at(t).sample.glider.energy_rate_mps;
            ++n;
        }
        true_climb /= n;
        const panel::InstrumentReadings& shown = at(end_ms).shown;
        ASSERT_TRUE(shown.average_climb_mps.has_value());
        EXPECT_GT(true_climb, 1.5);
        EXPECT_NEAR(*shown.average_climb_mps, true_climb, 0.3) << "climb ending at " << end_ms << " ms";
        ASSERT_TRUE(shown.vario_needle_mps.has_value());
        EXPECT_NEAR(*shown.vario_needle_mps, at(end_ms).sample.glider.energy_rate_mps, 0.5);
    }
    EXPECT_EQ(climbs, 2);
}

TEST_F(FlownOnThePanel, TheVariometerNeedleFreezesWhileTheSimulationIsPaused) {
    std::int64_t start_ms = -1, end_ms = -1;
    for (const FlownFrame& frame : *frames_) {
        if (frame.sample.paused) {
            if (start_ms < 0) start_ms = frame.sample.panel_time_ms;
            end_ms = frame.sample.panel_time_ms;
        }
    }
    ASSERT_GE(start_ms, 0);
    // The variometer notices within a little over a second and holds its
    // needle; its computer stands still, the final glide's countdown with it.
    const FlownFrame& frozen = at(start_ms + 2100);
    ASSERT_TRUE(frozen.shown.glide_distance_km.has_value()) << "the pause falls in the final glide";
    for (std::int64_t t = start_ms + 2100; t <= end_ms; t += record_->frame_ms) {
        ASSERT_EQ(*at(t).shown.vario_needle_mps, *frozen.shown.vario_needle_mps) << "at " << t << " ms";
        ASSERT_EQ(*at(t).shown.glide_distance_km, *frozen.shown.glide_distance_km) << "at " << t << " ms";
    }
    // Once the simulation runs again, so does the countdown.
    EXPECT_LT(*at(end_ms + 5000).shown.glide_distance_km, *frozen.shown.glide_distance_km);
}

TEST_F(FlownOnThePanel, TheFinalGlideCountsTheDistanceAndTheRequiredAltitudeDownToTheGoal) {
    const FlownFrame* first = nullptr;
    const FlownFrame* last = nullptr;
    for (const FlownFrame& frame : *frames_) {
        if (frame.sample.phase == FlightPhase::final_glide && frame.shown.required_altitude_m.value_or(0) > 0) {
            if (first == nullptr) first = &frame;
            last = &frame;
        }
    }
    ASSERT_NE(first, nullptr);
    EXPECT_GT(*first->shown.glide_distance_km, 20.0);
    EXPECT_LT(*last->shown.glide_distance_km, 1.5) << "counted down to the goal";
    EXPECT_NEAR(*last->shown.glide_distance_km, last->sample.goal_distance_m / 1000.0, 1.5);
    EXPECT_GT(*first->shown.required_altitude_m, *last->shown.required_altitude_m + 500);
    // Arriving, what is still required is about the safety altitude of 200 m, and the glider has it.
    EXPECT_NEAR(*last->shown.required_altitude_m, 200, 60);
    EXPECT_GT(last->sample.glider.altitude_m, *last->shown.required_altitude_m);
}

TEST_F(FlownOnThePanel, TheSpeedToFlyArrowShowsInTheCruise) {
    int arrows = 0;
    for (const FlownFrame& frame : *frames_) {
        const bool cruise = frame.sample.phase == FlightPhase::glide_to_thermal || frame.sample.phase == FlightPhase::final_glide;
        const std::optional<int> arrow = frame.shown.stf_arrow;
        arrows += cruise && arrow && *arrow != 0 && *arrow != 7;
    }
    EXPECT_GT(arrows, 0);
}

TEST_F(FlownOnThePanel, AtRestTheVariometerIsOff) {
    for (const FlownFrame* frame : {&frames_->front(), &frames_->back()}) {
        EXPECT_TRUE(frame->needle_hidden);
        EXPECT_EQ(frame->shown.menu_text, "");
        EXPECT_FALSE(frame->shown.average_climb_mps.has_value());
    }
    // In the air it was on.
    EXPECT_FALSE(at(phases()[4].start_ms).needle_hidden);
}

TEST_F(FlownOnThePanel, TheAltimeterReadsTheAltitudeForItsPressureSetting) {
    const std::int64_t set_ms = last_click_ms("altrimo") + 2 * record_->frame_ms;
    for (const FlownFrame& frame : *frames_) {
        ASSERT_TRUE(frame.shown.altimeter_m.has_value());
        ASSERT_NEAR(*frame.shown.altimeter_m, frame.altimeter_should_show_m, 1e-6) << frame.sample.panel_time_ms << " ms";
        if (frame.sample.panel_time_ms >= set_ms) {
            // Set to the day's pressure as near as its one-hectopascal steps go.
            ASSERT_NEAR(*frame.shown.altimeter_m, frame.sample.glider.altitude_m, 4.2) << frame.sample.panel_time_ms << " ms";
        }
    }
    // Before it was set it read low by some 8.3 m for each hectopascal the
    // standard setting lies below the day's pressure.
    const double error_m = *frames_->front().shown.altimeter_m - frames_->front().sample.glider.altitude_m;
    EXPECT_NEAR(error_m, -8.3 * (record_->scenario.weather.qnh_hpa - 1013.25), 1.0);
}

TEST_F(FlownOnThePanel, TheAirspeedIndicatorAndTheRadioAgreeWithTheFlight) {
    for (const FlownFrame& frame : *frames_) {
        ASSERT_TRUE(frame.shown.airspeed_kt.has_value());
        ASSERT_DOUBLE_EQ(*frame.shown.airspeed_kt, std::min(frame.published_airspeed_kt, 167.0));
        // The flight's airspeed, but at rest, where a pitot's residue below 1 kt reads nothing.
        const double flight_kt = frame.sample.glider.airspeed_kmh / 1.852;
        ASSERT_NEAR(frame.published_airspeed_kt, flight_kt < 1.0 && frame.sample.glider.on_ground ? 0.0 : flight_kt, 1e-9)
            << frame.sample.panel_time_ms << " ms";
    }
    EXPECT_EQ(frames_->front().shown.radio_text, "118.00");
    const std::uint32_t bcd = record_->scenario.com_frequency_bcd;
    char expected[8];
    std::snprintf(expected, sizeof expected, "1%X%X.%X%X", bcd >> 12 & 0xF, bcd >> 8 & 0xF, bcd >> 4 & 0xF, bcd & 0xF);
    EXPECT_EQ(at(last_click_ms("radiqon") + record_->frame_ms).shown.radio_text, expected);
    EXPECT_EQ(frames_->back().shown.radio_text, expected);
}

}  // namespace
}  // namespace bench::flight
