// The five instruments fed by FlightGear over loopback UDP: a recorded
// stream played to the panel's port, the knobs' settings sent back to
// FlightGear's input port, bad datagrams sent to a running panel, and a feed
// that stops and comes back.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "bench/sources/feeds/feed_recording.h"
#include "bench/sources/feeds/nmea_protocol.h"
#include "bench/panel/panel_controls.h"
#include "contract/host_tokens.h"
#include "tests/sources/feeds/flightgear_datagrams.h"
#include "tests/sources/feeds/nmea_sentences.h"
#include "tests/sources/feeds/on_the_panel/feed_panel.h"
#include "tests/sources/feeds/xplane_stand_in.h"

namespace feeds_test {
namespace {

using bench::feeds::RecordedDatagram;

constexpr double metres_per_foot = 0.3048;
// The plain variometer's short average counts its newest sample twice in ten: a steady climb reads nine tenths.
constexpr double plain_vario_share = 0.9;

// The standard atmosphere's height of a pressure, written out here apart from the bench's.
double standard_height_m(double pressure_hpa) { return 44330.77 * (1.0 - std::pow(pressure_hpa / 1013.25, 0.190263)); }

// The pressure altitude of the recording's datagram at `at_ms`.
double recorded_altitude_m(const bench::feeds::Recording& recording, std::int64_t at_ms) {
    // The match is on the exact arrival time, not the nearest one, so a test may ask only for
    // instants at which the recording holds a datagram, such as 5900 and 15900 ms.
    for (const RecordedDatagram& datagram : recording.datagrams) {
        if (datagram.arrival_ms == at_ms) {
            std::size_t start = 0;
            // Three steps past a comma leave `start` at the fourth field, the altitude in feet.
            // `std::stod` stops at the comma that follows the number, so the tail need not be cut
            // off.
            for (int i = 0; i < 3; ++i) start = datagram.bytes.find(',', start) + 1;
            return std::stod(datagram.bytes.substr(start)) * metres_per_foot;
        }
    }
    // A fatal ASSERT cannot be used in a function that returns a value, so the failure is recorded
    // here and the caller goes on with 0.
    ADD_FAILURE() << "no datagram at " << at_ms << " ms";
    return 0.0;
}

// Plays `recording` to the panel: each datagram sent when its arrival time has come, a frame every 50 ms.
class Playback {
public:
    // Only references are kept: the panel and the recording must outlive the playback.
    Playback(FeedPanel& panel, const bench::feeds::Recording& recording) : panel_(panel), recording_(recording) {}

    // Runs whole frames up to and including `until_ms`, going on from the panel's present time.
    // From 15900, `until(20200)` runs the frames 15950 to 20200. A time less than one frame ahead,
    // or already past, does nothing, so a test must ask for its instants in rising order.
    void until(std::int64_t until_ms) {
        while (panel_.now_ms() + frame_ms <= until_ms) {
            const std::int64_t t = panel_.now_ms() + frame_ms;
            // Datagrams due by `t` are sent before the frame at `t` runs, so that frame can
            // already show them: the one stamped 5900 is on the instruments at 5900. `next_` is
            // kept between calls, so no datagram is sent twice.
            for (; next_ < recording_.datagrams.size() && recording_.datagrams[next_].arrival_ms <= t; ++next_) {
                panel_.send(recording_.datagrams[next_].bytes);
            }
            panel_.frame_at(t);
        }
    }

private:
    FeedPanel& panel_;
    const bench::feeds::Recording& recording_;
    std::size_t next_ = 0;
};

// The recorded flight played to the panel, the electronic variometer switched on at the first frame.
class RecordedFlight : public testing::Test {
protected:
    // The members are built before this body runs. The click comes after the first frame, and
    // whatever it sends is handed to the source in the next one.
    RecordedFlight() {
        play.until(frame_ms);
        const bench::panel::ControlPoint power = bench::panel::controls::vario_power_on;
        EXPECT_TRUE(panel.gauge(power.gauge).click(power.x, power.y));
    }

    // The order of these three members matters: `play` holds references to the other two, so it is
    // declared last, built last and destroyed first.
    const bench::feeds::Recording recording =
        bench::feeds::read_recording(std::string(RECORDINGS_DIR) + "/flightgear-flight.rec");
    FeedPanel panel;
    Playback play{panel, recording};
};

// One flight checked in stages. The stages share a panel and a clock that only runs forward, so
// they cannot be reordered, and `shown` is a snapshot that must be taken again after the clock
// moves.
TEST_F(RecordedFlight, TheInstrumentsFollowARecordedFlightGearStream) {

    // The climb: 2 m/s at 50 kt, the altimeter at 1013.25 hPa showing the pressure altitude.
    play.until(5900);
    bench::panel::InstrumentReadings shown = panel.instruments();
    // The readings are optional, so they are checked before being dereferenced.
    ASSERT_TRUE(shown.plain_vario_mps && shown.airspeed_kt && shown.altimeter_m);
    // A steady 2 m/s climb should read 0.9 * 2.0 = 1.8 m/s.
    EXPECT_NEAR(*shown.plain_vario_mps, plain_vario_share * 2.0, 0.01);
    EXPECT_NEAR(*shown.airspeed_kt, 50.0, 1e-9);
    EXPECT_NEAR(*shown.altimeter_m, recorded_altitude_m(recording, 5900), 1e-6);
    EXPECT_EQ(shown.radio_text, "118.00") << "the radio's install tuned the simulator to 118.00 MHz";
    // Reading the simulator's port empties it, so equality with a single entry also says that
    // nothing else was sent in the first 5.9 s.
    EXPECT_EQ(panel.received_by_simulator(), std::vector<std::string>{"118.000,1013.25\n"});

    // FlightGear's altimeter set to 1023 hPa: the panel's altimeter follows and reads higher; 1 m/s sink at 70 kt.
    play.until(15900);
    shown = panel.instruments();
    EXPECT_EQ(panel.session().variables().as_double(bench::token::pressure_setting_hpa), 1023.0);
    // The height of 1023 hPa is negative, about -81 m, so subtracting it raises the expected
    // reading by about 81 m.
    EXPECT_NEAR(*shown.altimeter_m, recorded_altitude_m(recording, 15900) - standard_height_m(1023.0), 0.05);
    EXPECT_NEAR(*shown.plain_vario_mps, -plain_vario_share * 1.0, 0.01);
    EXPECT_NEAR(*shown.airspeed_kt, 70.0, 1e-9);
    ASSERT_TRUE(shown.vario_needle_mps) << "the variometer has started";

    // The pause from 18 s: once the variometer's pause check has seen the tick
    // counter stand, its needle holds, though its averages had not settled.
    play.until(20200);
    const double tick_in_pause = panel.session().variables().as_double(bench::token::tick_counter);
    const double needle_in_pause = panel.vario_needle();
    // Each pass runs a single frame, 35 in all from 20250 to 21950 ms. Equality is exact because
    // the counter and the needle must stand still, not merely move little.
    for (std::int64_t t = 20250; t < 22000; t += frame_ms) {
        play.until(t);
        EXPECT_EQ(panel.session().variables().as_double(bench::token::tick_counter), tick_in_pause) << t << " ms";
        EXPECT_EQ(panel.vario_needle(), needle_in_pause) << t << " ms";
    }
    play.until(23500);
    EXPECT_GT(panel.session().variables().as_double(bench::token::tick_counter), tick_in_pause + 20);
    EXPECT_GT(panel.vario_needle(), needle_in_pause + 10.0) << "the climb goes on showing after the pause";

    play.until(24500);
    EXPECT_EQ(panel.instruments().radio_text, "130.12") << "a frequency tuned in FlightGear shows on the panel";
}

TEST_F(RecordedFlight, AFeedThatStopsShowsNoDataAndFreezesTheVariometer) {
    // 26950 is 1050 ms after the last datagram, which the warning checked below gives as 1.1 s.
    play.until(26950);   // the last datagram before the gap came at 25900 ms
    EXPECT_EQ(panel.status(), "no data from the test feed");
    const double tick_lost = panel.session().variables().as_double(bench::token::tick_counter);
    // The counter was read as soon as the feed was lost, but the needle is read only here: it may
    // still move until the variometer has noticed that the counter stands.
    play.until(28100);
    const double needle_lost = panel.vario_needle();
    for (std::int64_t t = 28150; t < 28500; t += frame_ms) {
        play.until(t);
        EXPECT_EQ(panel.vario_needle(), needle_lost) << t << " ms";
    }
    EXPECT_EQ(panel.session().variables().as_double(bench::token::tick_counter), tick_lost);
    // The frame at 28500 ends the gap: 28500 - 25900 = 2600 ms, the 2.6 s of the second warning.
    play.until(28500);
    EXPECT_EQ(panel.status(), "") << "the next good datagram resumes the feed";
    play.until(30900);
    EXPECT_GT(panel.session().variables().as_double(bench::token::tick_counter), tick_lost + 40);
    EXPECT_NE(panel.vario_needle(), needle_lost);
    EXPECT_NE(panel.warnings().find("flightgear: no data for 1.1 s; the variometer stands still"), std::string::npos) << panel.warnings();
    EXPECT_NE(panel.warnings().find("flightgear: data again after 2.6 s"), std::string::npos) << panel.warnings();
}

TEST(FeedOnThePanel, TheKnobsSetFlightGearsRadioAndAltimeter) {
    FeedPanel panel;
    // 3280.84 ft is 1000 m, the height the last check starts from. The 122.5 MHz differs from the
    // panel's own 118.000, so the first message sent back shows whose frequency wins, while the
    // 1008 hPa is taken over from the datagram.
    const std::string flying = flightgear_datagram({.airspeed_kt = 55.0, .pressure_altitude_ft = 3280.84, .setting_hpa = 1008.0,
                                                   .com_mhz = 122.5});
    panel.send(flying);
    panel.run_until(200);
    EXPECT_EQ(panel.received_by_simulator(), std::vector<std::string>{"118.000,1008.00\n"}) << "the radio's install";
    // The simulator now reports the frequency it was told to use. No datagram follows this one, so
    // the changes below come from the knobs alone.
    panel.send(flightgear_datagram({.airspeed_kt = 55.0, .pressure_altitude_ft = 3280.84, .setting_hpa = 1008.0, .com_mhz = 118.0}));

    struct Click {
        bench::panel::ControlPoint point;
        std::string sent;
    };
    namespace c = bench::panel::controls;
    // The rows build on each other and must stay in order: the frequency goes 118.000, 118.050,
    // 118.100, 119.100, 119.050, 118.050, then the setting 1008, 1009, 1010, 1009. Each message
    // carries both values, so the knob not turned must keep its own.
    const Click clicks[] = {
        {c::radio_fraction_up, "118.050,1008.00\n"}, {c::radio_fraction_up, "118.100,1008.00\n"},
        {c::radio_mhz_up, "119.100,1008.00\n"},       {c::radio_fraction_down, "119.050,1008.00\n"},
        {c::radio_mhz_down, "118.050,1008.00\n"},     {c::altimeter_setting_up, "118.050,1009.00\n"},
        {c::altimeter_setting_up, "118.050,1010.00\n"}, {c::altimeter_setting_down, "118.050,1009.00\n"},
    };
    for (const Click& click : clicks) {
        panel.run_until(panel.now_ms() + 300);
        ASSERT_TRUE(panel.gauge(click.point.gauge).click(click.point.x, click.point.y)) << click.point.control;
        // A click reaches the source only when a frame runs. The check then drains everything
        // since the previous click, so a stray message from the 300 ms wait would fail it too.
        panel.run_until(panel.now_ms() + frame_ms);
        EXPECT_EQ(panel.received_by_simulator(), std::vector<std::string>{click.sent}) << click.point.control;
    }
    panel.run_until(panel.now_ms() + 100);
    const bench::panel::InstrumentReadings shown = panel.instruments();
    EXPECT_EQ(shown.radio_text, "118.05");
    EXPECT_EQ(panel.session().variables().as_double(bench::token::pressure_setting_hpa), 1009.0);
    // 1009 hPa stands at about 35.4 m in the standard atmosphere, so the altimeter should read
    // about 964.6 m.
    EXPECT_NEAR(*shown.altimeter_m, 1000.0 - standard_height_m(1009.0), 0.05) << "the altimeter reads the knob's setting";
}

TEST(FeedOnThePanel, BadDatagramsAreSkippedCountedAndNamedWhileThePanelGoesOn) {
    FeedPanel panel;
    const std::string good = cruising_datagram();
    panel.send(good);
    panel.run_until(1000);
    // The later comparisons with this snapshot are exact, so the readings must have settled by
    // now.
    const bench::panel::InstrumentReadings before = panel.instruments();
    ASSERT_TRUE(before.airspeed_kt && before.altimeter_m && before.plain_vario_mps);

    std::uint64_t skipped = 0;
    for (const BadDatagram& bad : bad_flightgear_datagrams()) {
        // Good datagrams keep the feed alive; each bad one comes after a quiet spell of the warnings.
        for (int i = 0; i < 10; ++i) {
            panel.send(good);
            panel.run_until(panel.now_ms() + 500);
        }
        // Warnings pile up in one text; its length now marks where those for this datagram begin.
        const std::size_t warned = panel.warnings().size();
        // Several cases may share a kind, so the count is compared with its value just before, not
        // with 1.
        const std::uint64_t of_kind = panel.feed().bad_datagrams().count(bad.kind);
        panel.send(bad.datagram);
        panel.run_until(panel.now_ms() + 100);
        // gtest evaluates the argument once, so `skipped` rises by one per case and the total must
        // keep step with it.
        EXPECT_EQ(panel.feed().bad_datagrams().total(), ++skipped) << bad.case_name;
        EXPECT_EQ(panel.feed().bad_datagrams().count(bad.kind), of_kind + 1) << bad.case_name;
        const std::string warning = panel.warnings().substr(warned);
        EXPECT_NE(warning.find("flightgear: skipped a bad datagram: "), std::string::npos) << bad.case_name << ": " << warning;
        EXPECT_NE(warning.find(bad.said), std::string::npos) << bad.case_name << ": " << warning;
        const bench::panel::InstrumentReadings after = panel.instruments();
        EXPECT_EQ(after.airspeed_kt, before.airspeed_kt) << bad.case_name;
        EXPECT_EQ(after.altimeter_m, before.altimeter_m) << bad.case_name;
        EXPECT_EQ(after.plain_vario_mps, before.plain_vario_mps) << bad.case_name;
        EXPECT_EQ(panel.status(), "") << bad.case_name;
    }
    // One datagram at the start and ten before each bad one; a bad datagram counted as good would
    // break the sum.
    EXPECT_EQ(panel.feed().good_datagrams(), 1 + 10 * bad_flightgear_datagrams().size());
}

// X-Plane on the panel: the panel subscribes, the gauges follow X-Plane's
// answers, and the radio's and altimeter's knobs write X-Plane's datarefs.
TEST(FeedOnThePanel, XPlaneIsSubscribedFollowedAndTunedByTheKnobs) {
    namespace x = bench::feeds::xplane;
    FeedPanel panel(x::descriptor);
    panel.run_until(frame_ms);
    std::vector<x::Request> requests;
    // Replaces `requests` with what has arrived since the last call. The ASSERT inside leaves only
    // the lambda, not the test, so each caller checks the number of requests before indexing.
    const auto take_requests = [&] {
        requests.clear();
        for (const std::string& datagram : panel.received_by_simulator()) {
            const std::optional<x::Request> request = x::read_request(datagram);
            ASSERT_TRUE(request) << datagram.size() << " bytes";
            requests.push_back(*request);
        }
    };
    take_requests();
    ASSERT_EQ(requests.size(), x::datarefs().size());
    for (const x::Request& request : requests) EXPECT_EQ(request.kind, "RREF");

    // An answer in every frame keeps the feed alive and gives the variometer's average time to
    // settle at 0.9 * 1.5 = 1.35 m/s.
    while (panel.now_ms() < 2000) {
        panel.send(x::answer(flying_values()));
        panel.run_until(panel.now_ms() + frame_ms);
    }
    const bench::panel::InstrumentReadings shown = panel.instruments();
    ASSERT_TRUE(shown.airspeed_kt && shown.plain_vario_mps && shown.altimeter_m);
    EXPECT_EQ(*shown.airspeed_kt, 60.0);
    EXPECT_NEAR(*shown.plain_vario_mps, plain_vario_share * 1.5, 0.01);
    // 29.92 inHg is about 1013.21 hPa rather than 1013.25, which moves the height by roughly 0.35
    // m; hence the wide tolerance.
    EXPECT_NEAR(*shown.altimeter_m, 1000.0, 1.0) << "3280.84 ft at X-Plane's 29.92 inHg";
    take_requests();
    ASSERT_EQ(requests.size(), 2u) << "the radio's install tunes X-Plane with the first answer";
    EXPECT_EQ(requests[0].dataref, x::com_frequency_dataref);
    EXPECT_EQ(requests[0].value, 118000.0F);

    namespace c = bench::panel::controls;
    struct Click {
        bench::panel::ControlPoint point;
        float com_khz;
        float setting_inhg;
    };
    // Frequencies are in kHz, so 118.05 MHz is 118050. One step of the altimeter knob is 1 hPa,
    // about 0.0295 inHg: 29.92 becomes 29.9495. The second row keeps the frequency set by the
    // first.
    const Click clicks[] = {{c::radio_fraction_up, 118050.0F, 29.92F}, {c::altimeter_setting_up, 118050.0F, 29.9495F}};
    for (const Click& click : clicks) {
        ASSERT_TRUE(panel.gauge(click.point.gauge).click(click.point.x, click.point.y)) << click.point.control;
        panel.send(x::answer(flying_values()));
        panel.run_until(panel.now_ms() + frame_ms);
        take_requests();
        ASSERT_EQ(requests.size(), 2u) << click.point.control;
        EXPECT_EQ(requests[0].kind, "DREF");
        EXPECT_EQ(requests[0].value, click.com_khz) << click.point.control;
        EXPECT_EQ(requests[1].dataref, x::barometer_dataref);
        EXPECT_NEAR(requests[1].value, click.setting_inhg, 0.0005) << click.point.control;
    }
}

// NMEA on the panel: a GPS alone shows its ground speed on the airspeed
// indicator and says what is missing; a glide computer's sentences fill the rest.
TEST(FeedOnThePanel, NmeaSentencesDriveTheGaugesAndWhatIsMissingIsSaid) {
    FeedPanel panel(bench::feeds::nmea::udp_descriptor);
    const std::string gps = nmea("GPRMC,120000,A,4807.038,N,01131.000,E,045.0,084.4,230394,003.1,W") + "\r\n";
    panel.send(gps);
    panel.run_until(200);
    ASSERT_TRUE(panel.instruments().airspeed_kt);
    EXPECT_EQ(*panel.instruments().airspeed_kt, 45.0);
    EXPECT_NE(panel.status().find("no airspeed (LXWP0 or POV S): ground speed shown"), std::string::npos) << panel.status();
    while (panel.now_ms() < 2500) {
        // Both sentences travel in one datagram, each ended by its own CR LF. The GPS still says
        // 45 kt, so the 50 kt expected below shows that the glide computer's airspeed takes
        // precedence: 92.6 km/h / 1.852 = 50.
        panel.send(gps + lxwp0_cruise() + "\r\n");
        panel.run_until(panel.now_ms() + 100);
    }
    const bench::panel::InstrumentReadings shown = panel.instruments();
    ASSERT_TRUE(shown.airspeed_kt && shown.plain_vario_mps && shown.altimeter_m);
    EXPECT_NEAR(*shown.airspeed_kt, 50.0, 1e-9);
    EXPECT_NEAR(*shown.plain_vario_mps, plain_vario_share * 1.25, 0.01);
    EXPECT_NEAR(*shown.altimeter_m, 1500.5, 1e-6);
    EXPECT_EQ(panel.status(), "");
    // The port has not been read before in this test, so this covers the whole run, the radio's
    // install included.
    EXPECT_TRUE(panel.received_by_simulator().empty()) << "NMEA takes nothing back";
}

}  // namespace
}  // namespace feeds_test
