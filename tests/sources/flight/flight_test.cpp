// The built-in flight as a whole: a seed gives the same flight every time, the
// pilot flies the task (release, climbs, final glide, landing, rest), the
// simulation pauses once, and the pilot's clicks land on their controls.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "bench/core/published_variables.h"
#include "bench/sources/flight/flight_aircraft.h"
#include "bench/sources/flight/flight_model.h"

namespace bench::flight {
namespace {

// Flies each scenario and seed once and keeps the record for later tests in the same run. Callers
// may hold several of the returned references at once, because adding to a std::map does not move
// the entries already in it.
const FlightRecord& flight(const std::string& scenario, std::uint64_t seed) {
    static std::map<std::pair<std::string, std::uint64_t>, FlightRecord> flown;
    auto key = std::make_pair(scenario, seed);
    auto found = flown.find(key);
    if (found == flown.end()) found = flown.emplace(key, fly(make_scenario(scenario, seed))).first;
    return found->second;
}

// The reference points into `record`, which must outlive it. A phase that was not reached throws,
// which GoogleTest reports as a failure of the calling test.
const FlightSample& first_in(const FlightRecord& record, FlightPhase phase) {
    for (const FlightSample& sample : record.samples) {
        if (sample.phase == phase) return sample;
    }
    throw std::runtime_error("the flight never reached " + std::string(phase_name(phase)));
}

// Compares doubles with == on purpose, since a repeated flight must match to the last bit. It
// covers the fields listed here, not the whole sample; a new field has to be added by hand.
bool same_sample(const FlightSample& a, const FlightSample& b) {
    return a.panel_time_ms == b.panel_time_ms && a.tick == b.tick && a.paused == b.paused && a.phase == b.phase &&
           a.glider.altitude_m == b.glider.altitude_m && a.glider.airspeed_kmh == b.glider.airspeed_kmh &&
           a.glider.vertical_speed_mps == b.glider.vertical_speed_mps && a.glider.position_m == b.glider.position_m &&
           a.glider.ground_position_m == b.glider.ground_position_m && a.speed_to_fly_kmh == b.speed_to_fly_kmh;
}

TEST(SeededFlight, IsTheSameFlightEveryTime) {
    // Calls fly() directly both times. Through flight() the second call would return the stored
    // record, and the test would compare it with itself.
    const FlightRecord once = fly(make_scenario("default", 7));
    const FlightRecord again = fly(make_scenario("default", 7));
    // Must stop the test on a mismatch, because the loop indexes both records by the first one's
    // size.
    ASSERT_EQ(once.samples.size(), again.samples.size());
    for (std::size_t i = 0; i < once.samples.size(); ++i) {
        ASSERT_TRUE(same_sample(once.samples[i], again.samples[i])) << "frame " << i;
    }
    EXPECT_EQ(once.clicks, again.clicks);
    EXPECT_EQ(once.moments, again.moments);
}

TEST(SeededFlight, DiffersFromSeedToSeed) {
    const FlightRecord& one = flight("default", 1);
    const FlightRecord& other = flight("default", 2);
    EXPECT_NE(make_scenario("default", 1).thermals[0].centre_m, make_scenario("default", 2).thermals[0].centre_m);
    const std::size_t frames = std::min(one.samples.size(), other.samples.size());
    // Different lengths already count as a difference. Otherwise the loop runs over the shared
    // frames and stops at the first that differs.
    bool differ = one.samples.size() != other.samples.size();
    for (std::size_t i = 0; i < frames && !differ; ++i) differ = !same_sample(one.samples[i], other.samples[i]);
    EXPECT_TRUE(differ);
}

struct Task {
    std::string scenario;
    std::uint64_t seed;
};

class FlownTask : public ::testing::TestWithParam<Task> {};

TEST_P(FlownTask, ReleasesNearAThousandMetresClimbsTwiceAndGlidesHomeToRest) {
    const FlightRecord& record = flight(GetParam().scenario, GetParam().seed);
    // The first frame of this phase is the moment of release, so its altitude is the release
    // height.
    const FlightSample& release = first_in(record, FlightPhase::glide_to_thermal);
    EXPECT_NEAR(release.glider.altitude_m, 1000.0, 10.0);

    int climbs = 0;
    // The comparison adds 1 or 0. Counting spans rather than samples makes each climb count once,
    // however long it lasts.
    for (const PhaseSpan& span : record.phases) climbs += span.phase == FlightPhase::circling;
    EXPECT_EQ(climbs, 2);

    const FlightSample& final_glide = first_in(record, FlightPhase::final_glide);
    EXPECT_GE(final_glide.goal_distance_m, 20000.0);
    EXPECT_LE(final_glide.goal_distance_m, 30000.0);

    const FlightSample& arrival = first_in(record, FlightPhase::circuit);
    EXPECT_LT(arrival.goal_distance_m, 500.0) << "it reached the goal";
    EXPECT_GT(arrival.glider.altitude_m, 150.0) << "with height to spare";

    const FlightSample& last = record.samples.back();
    EXPECT_EQ(last.phase, FlightPhase::at_rest);
    const double minutes = static_cast<double>(last.panel_time_ms) / 60000.0;
    EXPECT_GT(minutes, 18.0);
    EXPECT_LT(minutes, 32.0);
}

// The last argument names each case, for example "headwind_seed1". GoogleTest needs these names to
// be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Scenarios, FlownTask,
                         ::testing::Values(Task{"default", 1}, Task{"default", 2}, Task{"default", 3},
                                           Task{"default", 4}, Task{"default", 5}, Task{"headwind", 1},
                                           Task{"weak", 1}),
                         [](const auto& info) { return info.param.scenario + "_seed" + std::to_string(info.param.seed); });

TEST(DefaultFlight, ClimbsInTheThermalsAtTheirStrength) {
    // Once centred, the climb is the lift where the glider circles less the
    // turning sink: between one and three metres a second on this day.
    const FlightRecord& record = flight("default", 1);
    for (const PhaseSpan& span : record.phases) {
        if (span.phase != FlightPhase::circling) continue;
        double climb = 0.0;
        double balance = 0.0;
        int frames = 0;
        for (const FlightSample& s : record.samples) {
            // Leaves out the first 30 seconds of each climb, while the glider is still centring,
            // and paused frames, in which it does not move.
            if (s.panel_time_ms < span.start_ms + 30000 || s.panel_time_ms >= span.end_ms || s.paused) continue;
            climb += s.glider.vertical_speed_mps;
            // Lift plus the polar's sink less the actual climb: what remains is climb or sink that
            // those two do not explain, and it should average to zero.
            balance += s.glider.air_vertical_mps + s.glider.polar_vertical_mps - s.glider.vertical_speed_mps;
            ++frames;
        }
        // Guards the divisions below against a span that left no frames to average.
        ASSERT_GT(frames, 0);
        EXPECT_GT(climb / frames, 1.0);
        EXPECT_LT(climb / frames, 3.0);
        // The airspeed settles exponentially; what is left of it moves the balance by micrometres a second.
        EXPECT_NEAR(balance / frames, 0.0, 1e-6) << "steady circling: climb = lift + turning sink";
    }
}

TEST(DefaultFlight, PausesOnceWithTheTickCounterStandingStill) {
    const FlightRecord& record = flight("default", 1);
    const Scenario& scenario = record.scenario;
    std::int64_t paused_ms = 0;
    const FlightSample* before = nullptr;
    // Starts at 1 because each frame is compared with the one before it.
    for (std::size_t i = 1; i < record.samples.size(); ++i) {
        const FlightSample& now = record.samples[i];
        const FlightSample& previous = record.samples[i - 1];
        if (now.paused) {
            // Panel time runs on during the pause, so each paused frame adds one frame length, and
            // the sum must match the scenario's pause to within 0.1 s.
            paused_ms += record.frame_ms;
            EXPECT_EQ(now.tick, previous.tick);
            EXPECT_EQ(now.glider.altitude_m, previous.glider.altitude_m);
            EXPECT_EQ(now.phase, scenario.pause.phase);
            // Set at the first paused frame alone, so it keeps the last frame flown before the
            // pause.
            if (before == nullptr) before = &previous;
        } else {
            EXPECT_EQ(now.tick, previous.tick + 1) << "frame " << i;
        }
    }
    EXPECT_NEAR(static_cast<double>(paused_ms) / 1000.0, scenario.pause.duration_s, 0.1);
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(before->phase, FlightPhase::final_glide);
}

TEST(DefaultFlight, EndsAtRestWithTheGaugesReadingExactlyZero) {
    const FlightRecord& record = flight("default", 1);
    const Scenario& scenario = record.scenario;
    // Takes a sample through the report and the published variable, so the zeros below are what a
    // gauge would be given, not the flight's own figures. The lookup is dereferenced unchecked, so
    // the token must be a published one.
    auto value = [&](const FlightSample& sample, std::int32_t token) {
        const AircraftReport report = aircraft_report(sample, scenario);
        return published_value(*find_published_variable(token), PublishInputs{report.state, CockpitState{}});
    };
    const FlightSample& rest = record.samples.back();
    EXPECT_EQ(value(rest, 0x41), 0.0);
    EXPECT_EQ(value(rest, 0x3D), 0.0);
    EXPECT_EQ(value(rest, 0x3C), 0.0);
    // Rolling at more than a walking pace, or flying, the at-rest indicator is never zero.
    for (const FlightSample& sample : record.samples) {
        // On the ground at 2 km/h or less neither answer is required, which leaves room for the
        // indicator to drop to zero as the glider stops. ASSERT ends the test at the first bad
        // frame instead of reporting thousands.
        if (!sample.glider.on_ground || sample.glider.airspeed_kmh > 2.0) {
            ASSERT_NE(value(sample, 0x3C), 0.0) << "at " << sample.panel_time_ms << " ms";
        }
    }
    // Standing at the start the glider is at rest too.
    EXPECT_EQ(value(record.samples.front(), 0x3C), 0.0);
}

}  // namespace
}  // namespace bench::flight
