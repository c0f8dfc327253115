// The simulator feed on its own, fed from recordings at set times: the tick
// counter runs with the simulation and stands in a pause and a loss; bad
// datagrams leave the last good reading; the simulator's settings show and
// the knobs' go back to it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <unistd.h>

#include "bench/sources/feeds/condor_protocol.h"
#include "bench/sources/feeds/flightgear_protocol.h"
#include "bench/sources/feeds/simulator_feed.h"
#include "contract/host_tokens.h"
#include "tests/sources/feeds/feed_frames.h"
#include "tests/sources/feeds/flightgear_datagrams.h"

namespace bench::feeds {
namespace {

using feeds_test::FlightGearFields;
using feeds_test::flightgear_datagram;

// The members are built in the order they are declared, and each needs those above it: the feed
// writes to `warnings`, `frames` drives the feed, and `variables` refers into `frames`. Don't
// reorder them.
struct FeedFixture {
    // The recording takes its protocol from the options, so the player and the feed always agree
    // on it.
    explicit FeedFixture(std::vector<RecordedDatagram> datagrams, FeedOptions options = {&flightgear::descriptor, std::nullopt})
        : feed(options, std::make_unique<RecordingPlayer>(Recording{options.protocol, std::move(datagrams)}), warnings) {}

    // Frames every `step_ms` up to and including `until_ms`.
    void run_until(std::int64_t until_ms, std::int64_t step_ms = 50) {
        // `now_ms` is left one step past the last frame, so a further call goes on without
        // repeating one: run_until(1000) runs 21 frames, 0 to 1000 ms, and the next call starts at
        // 1050.
        for (; now_ms <= until_ms; now_ms += step_ms) frames.frame(now_ms);
    }
    // Runs a single frame at a time of the test's choosing and leaves `now_ms` alone, so a later
    // run_until() doesn't take it into account.
    void frame(std::int64_t at_ms, bool held = false) { frames.frame(at_ms, held); }
    void turn(SentEvent event, std::int64_t at_ms) { frames.turn(event, at_ms); }

    std::ostringstream warnings;
    SimulatorFeed feed;
    feeds_test::FeedFrames frames{feed};
    const HostVariables& variables = frames.variables;
    std::int64_t now_ms = 0;
};

// Both ends are included: 0 to 1000 ms gives 11 datagrams.
std::vector<RecordedDatagram> every_100_ms(std::int64_t from_ms, std::int64_t until_ms, const FlightGearFields& fields) {
    std::vector<RecordedDatagram> datagrams;
    for (std::int64_t t = from_ms; t <= until_ms; t += 100) datagrams.push_back({t, flightgear_datagram(fields)});
    return datagrams;
}

// The lists are appended without sorting, so all of `a` must arrive before `b` begins.
std::vector<RecordedDatagram> joined(std::vector<RecordedDatagram> a, const std::vector<RecordedDatagram>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(SimulatorFeed, TheTickCounterRunsWithTheSimulationAndStandsInAPause) {
    const FlightGearFields running{.vertical_speed_fps = 3.28084, .airspeed_kt = 50.0};
    FlightGearFields paused = running;
    // Only the pause flag differs; the climb rate and airspeed stay, so it must be the flag that
    // stops the counter.
    paused.paused = 1;
    FeedFixture f(joined(joined(every_100_ms(0, 1000, running), every_100_ms(1100, 2000, paused)), every_100_ms(2100, 3000, running)));
    f.run_until(1000);
    const std::int64_t ticks_running = f.feed.tick_counter();
    // One tick for each frame from 0 to 1000 ms in steps of 50.
    EXPECT_EQ(ticks_running, 21);
    EXPECT_DOUBLE_EQ(f.variables.as_double(token::tick_counter), 21.0);
    // 3.28084 ft/s is 1 m/s, and the variable counts 256 to the metre per second.
    EXPECT_NEAR(f.variables.as_double(token::vertical_speed_256), 256.0, 0.01);
    f.run_until(2050);
    // Of the 21 frames from 1050 to 2050 ms only one counts: at 1050 the newest datagram is still
    // the running one of 1000 ms, and the first paused one arrives at 1100.
    EXPECT_EQ(f.feed.tick_counter(), ticks_running + 1) << "the first frame of the pause still ran";
    EXPECT_TRUE(f.feed.has_data()) << "a paused simulator still sends";
    f.run_until(3000);
    // The frames from 2100 to 3000 ms are 19, so more than 10 further ticks shows clearly that the
    // counter runs again.
    EXPECT_GT(f.feed.tick_counter(), ticks_running + 10);
    const std::int64_t ticks_before_hold = f.feed.tick_counter();
    f.frame(3000, true);
    EXPECT_EQ(f.feed.tick_counter(), ticks_before_hold) << "the user's pause holds the simulation as well";
}

TEST(SimulatorFeed, ASecondWithoutDataIsALossThatTheNextDatagramEnds) {
    const FlightGearFields flying{.vertical_speed_fps = 3.28084, .airspeed_kt = 50.0};
    FeedFixture f(joined(every_100_ms(0, 1000, flying), every_100_ms(4000, 5000, flying)));
    EXPECT_EQ(f.feed.status(), "no data") << "nothing has come yet";
    f.run_until(2000);
    // The limit itself still counts as data: at 2000 ms exactly 1000 ms have passed since the last
    // datagram, and the loss begins with the next frame, at 1050 ms.
    EXPECT_TRUE(f.feed.has_data()) << "a second without data is no loss yet";
    f.run_until(2050);
    EXPECT_FALSE(f.feed.has_data()) << "the last datagram came at 1000 ms";
    EXPECT_EQ(f.feed.status(), "no data");
    const std::int64_t ticks = f.feed.tick_counter();
    f.run_until(3950);
    EXPECT_EQ(f.feed.tick_counter(), ticks) << "the variometer stands still while the feed is lost";
    EXPECT_NEAR(f.variables.as_double(token::vertical_speed_256), 256.0, 0.01) << "the last good values stay";
    // `now_ms` already stands at 4000, so this runs exactly one frame, the one that takes the
    // first new datagram.
    f.run_until(4000);
    EXPECT_TRUE(f.feed.has_data());
    EXPECT_EQ(f.feed.status(), "");
    // The counter goes on from where it stood; the time of the loss is not made up.
    EXPECT_EQ(f.feed.tick_counter(), ticks + 1);
    // Comparing the whole text also proves that each message is written once and not at every
    // frame. The times are 2050 - 1000 = 1050 ms, shown as 1.1 s, and 4000 - 1000 = 3000 ms.
    EXPECT_EQ(f.warnings.str(),
              "flightgear: receiving data\n"
              "flightgear: no data for 1.1 s; the variometer stands still until data comes again\n"
              "flightgear: data again after 3.0 s\n");
}

TEST(SimulatorFeed, BadDatagramsAreSkippedAndTheLastGoodValuesStay) {
    const std::string good = flightgear_datagram({.vertical_speed_fps = 3.28084, .airspeed_kt = 50.0, .pressure_altitude_ft = 1000.0});
    std::vector<RecordedDatagram> datagrams{{0, good}};
    std::int64_t t = 10;
    // The bad datagrams arrive 1 ms apart from 10 ms on, and the frames below stop at 100 ms. The
    // list may therefore hold up to 91 entries before the run has to be made longer.
    for (const feeds_test::BadDatagram& bad : feeds_test::bad_flightgear_datagrams()) datagrams.push_back({t++, bad.datagram});
    FeedFixture f(datagrams);
    f.run_until(100);
    EXPECT_EQ(f.feed.good_datagrams(), 1u);
    EXPECT_EQ(f.feed.bad_datagrams().total(), feeds_test::bad_flightgear_datagrams().size());
    EXPECT_NEAR(f.variables.as_double(token::vertical_speed_256), 256.0, 0.01);
    EXPECT_DOUBLE_EQ(f.variables.as_double(token::airspeed_kt), 50.0);
    // 1000 ft are 304.8 m: the datagram carries feet, the variable metres.
    EXPECT_DOUBLE_EQ(f.variables.as_double(token::altitude), 304.8);
    EXPECT_NE(f.warnings.str().find("flightgear: skipped a bad datagram: field count: 11 fields"), std::string::npos) << f.warnings.str();
}

TEST(SimulatorFeed, AFloodIsTakenInPortionsWithoutLosingTheLatest) {
    std::vector<RecordedDatagram> datagrams;
    // All 10001 datagrams are due at time 0 with the single good one last, so its airspeed shows
    // only once the whole backlog has been taken.
    for (int i = 0; i < 10000; ++i) datagrams.push_back({0, feeds_test::with_field(4, "x")});
    datagrams.push_back({0, flightgear_datagram({.airspeed_kt = 77.0})});
    FeedFixture f(datagrams);
    f.frame(0);
    // The first frame stops at the limit. For this and the checks after the third frame to hold,
    // max_datagrams_per_frame must lie between 3334 and 10000: three portions have to cover 10001
    // datagrams, and one must not take more than the bad ones.
    EXPECT_EQ(f.feed.bad_datagrams().total(), max_datagrams_per_frame);
    f.frame(20);
    f.frame(40);
    EXPECT_EQ(f.feed.bad_datagrams().total(), 10000u);
    EXPECT_DOUBLE_EQ(f.variables.as_double(token::airspeed_kt), 77.0);
}

TEST(SimulatorFeed, TheSimulatorsSettingsShowOnThePanel) {
    FeedFixture f(joined(every_100_ms(0, 500, {.setting_hpa = 1005.0, .com_mhz = 122.5}),
                         every_100_ms(600, 1000, {.setting_hpa = 1020.0, .com_mhz = 130.05})));
    f.run_until(500);
    EXPECT_EQ(f.feed.cockpit().pressure_setting_hpa, 1005.0);
    // The frequency is coded as four decimal digits without the leading 1: 122.50 MHz is 0x2250,
    // and 130.05 MHz below is 0x3005.
    EXPECT_EQ(f.variables.as_uint32(token::com_frequency_bcd), 0x2250u);
    f.run_until(1000);
    EXPECT_EQ(f.variables.as_double(token::pressure_setting_hpa), 1020.0);
    EXPECT_EQ(f.variables.as_uint32(token::com_frequency_bcd), 0x3005u);
}

TEST(SimulatorFeed, TheKnobsTuneThePanelAndSendTheirSettingsToTheSimulator) {
    // The test holds the simulator's end of the way back, so whatever the feed sends can be read
    // here in order.
    UdpSocket simulator_input = UdpSocket::bound({"127.0.0.1", 0});
    const FeedOptions options{&flightgear::descriptor, Endpoint{"127.0.0.1", simulator_input.local_port()}};
    // The simulator still reports its old settings for a while after the knob turns, then the new ones.
    FeedFixture f(joined(every_100_ms(0, 1000, {.setting_hpa = 1013.25, .com_mhz = 123.45}),
                         every_100_ms(1100, 2000, {.setting_hpa = 1014.25, .com_mhz = 123.5})),
                  options);
    f.run_until(500);
    EXPECT_FALSE(simulator_input.receive()) << "nothing is sent before a knob turns";
    // One step of the fraction knob is 0.05 MHz, from the reported 123.45 to 123.50.
    f.turn({contract::event::com_fraction_up, 0}, f.now_ms);
    f.turn({contract::event::pressure_setting_up, 1}, f.now_ms);
    EXPECT_EQ(f.variables.as_uint32(token::com_frequency_bcd), 0x2350u) << "the panel shows the knob's frequency at once";
    EXPECT_EQ(f.variables.as_double(token::pressure_setting_hpa), 1014.25);
    std::optional<ReceivedDatagram> first = simulator_input.receive();
    std::optional<ReceivedDatagram> second = simulator_input.receive();
    ASSERT_TRUE(first && second);
    // Each turn sends both settings at once. The first datagram therefore has the new frequency
    // with the old pressure, and the second has both new values.
    EXPECT_EQ(first->bytes, "123.500,1013.25\n");
    EXPECT_EQ(second->bytes, "123.500,1014.25\n");
    f.run_until(1000);
    EXPECT_EQ(f.variables.as_uint32(token::com_frequency_bcd), 0x2350u) << "the simulator's older reports do not turn the knob back";
    f.run_until(2000);
    EXPECT_EQ(f.variables.as_uint32(token::com_frequency_bcd), 0x2350u);
    // Still the two from the knobs: the simulator's reports, old or new, cause no sending of their
    // own.
    EXPECT_EQ(f.feed.sent_datagrams(), 2u);
}

TEST(SimulatorFeed, KnobsTurnedBeforeTheFirstDatagramGoOutWithIt) {
    UdpSocket simulator_input = UdpSocket::bound({"127.0.0.1", 0});
    const FeedOptions options{&flightgear::descriptor, Endpoint{"127.0.0.1", simulator_input.local_port()}};
    FeedFixture f(every_100_ms(2000, 3000, {.setting_hpa = 1002.0, .com_mhz = 125.0}), options);
    f.turn({contract::event::com_frequency_set, 0x1800}, 0);   // the radio's install sets 118.00 MHz
    f.run_until(1900);
    // A datagram to the simulator carries frequency and pressure together, and the simulator's
    // pressure is unknown until its first report at 2000 ms.
    EXPECT_FALSE(simulator_input.receive());
    f.run_until(2000);
    std::optional<ReceivedDatagram> sent = simulator_input.receive();
    ASSERT_TRUE(sent);
    // The knob's 118.000 wins over the reported 125.0, while the pressure, which no knob has
    // touched, is the one just reported.
    EXPECT_EQ(sent->bytes, "118.000,1002.00\n") << "the simulator's own setting goes back unchanged";
}

TEST(SimulatorFeed, WithoutAWayBackTheKnobsActOnThePanelAlone) {
    FeedFixture f(every_100_ms(0, 3000, {.pressure_altitude_ft = 3280.84, .setting_hpa = 1013.25}));
    f.run_until(500);
    // Ten steps of 1 hPa take 1013.25 to 1023.25. There is no endpoint to send to, so the
    // simulator goes on reporting 1013.25.
    for (int i = 0; i < 10; ++i) f.turn({contract::event::pressure_setting_up, 1}, f.now_ms);
    f.run_until(3000);
    EXPECT_EQ(f.variables.as_double(token::pressure_setting_hpa), 1023.25) << "the unchanged reports leave the knob's setting";
    // 3280.84 ft are 1000 m, and a setting 10 hPa higher adds about 8.3 m for each hPa.
    EXPECT_NEAR(f.variables.as_double(token::altitude), 1000.0 + 82.9, 0.1);
}

TEST(SimulatorFeed, CondorFeedsThePanelOneWay) {
    const FeedOptions options{&condor::descriptor, std::nullopt};
    std::vector<RecordedDatagram> datagrams;
    for (int i = 0; i <= 10; ++i) {
        // Adding 100 keeps three digits after the point, so the time climbs from 12.100 to 12.110;
        // with `i` alone, 12.10 would follow 12.9 and run backwards.
        datagrams.push_back({i * 100, "time=12." + std::to_string(100 + i) + "\r\nairspeed=25.7222\r\naltitude=1500\r\nvario=-0.5\r\n"
                                      "radiofrequency=122.8\r\n"});
    }
    FeedFixture f(datagrams, options);
    f.run_until(1000);
    // Condor's values are metric: -0.5 m/s times 256 is -128, 25.7222 m/s is 50 kt, and the
    // altitude is taken over in metres as it is.
    EXPECT_DOUBLE_EQ(f.variables.as_double(token::vertical_speed_256), -128.0);
    EXPECT_NEAR(f.variables.as_double(token::airspeed_kt), 50.0, 1e-3);
    EXPECT_DOUBLE_EQ(f.variables.as_double(token::altitude), 1500.0);
    EXPECT_EQ(f.variables.as_uint32(token::com_frequency_bcd), 0x2280u);
    EXPECT_EQ(f.feed.tick_counter(), 21);
}

TEST(SimulatorFeed, AOneWayFeedsFirstReportSetsTheRadioThatTheRadiosStartTuned) {
    const FeedOptions options{&condor::descriptor, std::nullopt};
    std::vector<RecordedDatagram> datagrams;
    for (int i = 1; i <= 30; ++i) {
        // Datagrams 1 to 20, up to 2000 ms, report 123.5 MHz; those from 2100 ms on report 130.05.
        datagrams.push_back({i * 100, "airspeed=25\r\naltitude=1500\r\nvario=0\r\nradiofrequency=" +
                                          std::string(i <= 20 ? "123.5" : "130.05") + "\r\n"});
    }
    FeedFixture f(datagrams, options);
    f.turn({contract::event::com_frequency_set, 0x1800}, 0);   // the radio's install sets 118.00 MHz
    EXPECT_EQ(f.variables.as_uint32(token::com_frequency_bcd), 0x1800u) << "the radio's own until the simulator reports";
    // With no way to tune the simulator, its first report replaces the 118.00 set before it. With
    // a way back, as in the test of knobs turned before the first datagram, the panel's value is
    // kept and sent instead.
    f.run_until(100);
    EXPECT_EQ(f.variables.as_uint32(token::com_frequency_bcd), 0x2350u) << "Condor's radio, from its first datagram";
    f.turn({contract::event::com_fraction_up, 0}, f.now_ms);
    f.run_until(2000);
    // 123.50 plus one step of 0.05 is 123.55. The reports up to 2000 ms repeat 123.5, and only a
    // report that changes overrides the knob.
    EXPECT_EQ(f.variables.as_uint32(token::com_frequency_bcd), 0x2355u) << "a knob turned later stands against the unchanged reports";
    f.run_until(3000);
    EXPECT_EQ(f.variables.as_uint32(token::com_frequency_bcd), 0x3005u) << "Condor's radio tuned anew shows";
}

}  // namespace
}  // namespace bench::feeds

namespace bench::feeds {
namespace {

// A feed listening on a loopback port, fed by the test's own senders.
struct ListeningFeed {
    ListeningFeed() {
        auto socket = UdpSocket::bound({"127.0.0.1", 0});
        // The port has to be read before the socket is moved into the datagram source.
        port = socket.local_port();
        feed.emplace(FeedOptions{&flightgear::descriptor, std::nullopt}, std::make_unique<UdpDatagramSource>(std::move(socket)), warnings);
        frames.emplace(*feed);
    }
    std::ostringstream warnings;
    std::uint16_t port = 0;
    // Optional because the feed can be built only in the constructor's body, after the socket is
    // bound. `frames` refers to the feed, so it is declared after it and destroyed before it.
    std::optional<SimulatorFeed> feed;
    std::optional<feeds_test::FeedFrames> frames;
    void frame(std::int64_t now_ms) { frames->frame(now_ms); }
    // A function rather than a reference member, since `frames` is still empty while the members
    // are being initialised.
    const HostVariables& variables() const { return frames->variables; }
};

TEST(SimulatorFeed, ASecondSenderIsSkippedAndNamedUntilTheFirstFallsSilent) {
    ListeningFeed f;
    UdpSocket first = UdpSocket::bound({"127.0.0.1", 0});
    UdpSocket second = UdpSocket::bound({"127.0.0.1", 0});
    const Endpoint panel{"127.0.0.1", f.port};
    std::int64_t now_ms = 0;
    for (; now_ms <= 1000; now_ms += 50) {
        // The order of the two sends matters: the feed follows whichever sender it hears first, so
        // this one has to come before the other.
        first.send_to(panel, flightgear_datagram({.airspeed_kt = 50.0}));
        second.send_to(panel, flightgear_datagram({.airspeed_kt = 90.0}));
        f.frame(now_ms);
        EXPECT_EQ(f.variables().as_double(token::airspeed_kt), 50.0) << now_ms << " ms: the first sender is followed";
    }
    // One refusal for each of the 21 frames from 0 to 1000 ms.
    EXPECT_EQ(f.feed->bad_datagrams().from_other_senders(), 21u);
    const std::string other = "127.0.0.1:" + std::to_string(second.local_port());
    EXPECT_NE(f.warnings.str().find("skipped a datagram from " + other + ": the feed follows 127.0.0.1:" +
                                    std::to_string(first.local_port())),
              std::string::npos)
        << f.warnings.str();
    // The first falls silent: after a second the other is followed.
    for (; now_ms <= 2200; now_ms += 50) {
        second.send_to(panel, flightgear_datagram({.airspeed_kt = 90.0}));
        f.frame(now_ms);
    }
    EXPECT_EQ(f.variables().as_double(token::airspeed_kt), 90.0);
}

TEST(SimulatorFeed, AFloodBeyondTheReceiveBufferIsCountedAsTheSystemsDrops) {
    ListeningFeed f;
    // A second of the busiest simulator's datagrams fits, where the system lets the buffer grow that far
    // (as root, or with net.core.rmem_max raised; else the feed says so when it starts).
    UdpSocket probe = UdpSocket::bound({"127.0.0.1", 0});
    // Stays 0 if the file can't be read, in which case only root is held to the buffer size.
    std::size_t rmem_max = 0;
    std::ifstream("/proc/sys/net/core/rmem_max") >> rmem_max;
    // Linux doubles a requested receive buffer for its own bookkeeping and reports the doubled
    // size, hence twice rmem_max. Root may exceed that limit.
    if (::geteuid() == 0 || 2 * rmem_max >= wanted_receive_buffer_bytes) {
        EXPECT_GE(probe.receive_buffer_bytes(), wanted_receive_buffer_bytes);
    }
    UdpSocket sender = UdpSocket::bound({"127.0.0.1", 0});
    // The trailing spaces make each datagram larger, so the receive buffer overflows sooner.
    const std::string datagram = flightgear_datagram({.airspeed_kt = 50.0}) + std::string(400, ' ');
    // All the datagrams are sent before the first frame, so nothing empties the buffer in the
    // meantime and the system has to drop what doesn't fit.
    for (int i = 0; i < 20000; ++i) sender.send_to({"127.0.0.1", f.port}, datagram);
    // These 11 frames must empty the buffer completely, each taking a limited portion; a datagram
    // still waiting would be absent from the sum at the end.
    for (std::int64_t now_ms = 0; now_ms <= 500; now_ms += 50) f.frame(now_ms);
    EXPECT_GT(f.feed->bad_datagrams().dropped_by_system(), 0u);
    EXPECT_NE(f.warnings.str().find("flightgear: the system dropped "), std::string::npos) << f.warnings.str();
    // Each datagram sent is counted exactly once: dropped by the system, good or bad.
    EXPECT_EQ(f.feed->bad_datagrams().dropped_by_system() + f.feed->good_datagrams() + f.feed->bad_datagrams().total(), 20000u);
}

}  // namespace
}  // namespace bench::feeds
