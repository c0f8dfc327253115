// X-Plane's UDP interface: the requests' byte layout, the answers read into
// the panel's units, bad answers named, and a stand-in X-Plane over loopback
// that answers the panel's subscription, takes its writes, stops answering
// and comes back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <span>
#include <sstream>

#include "bench/core/aircraft_state.h"
#include "bench/sources/feeds/simulator_feed.h"
#include "bench/sources/feeds/xplane_protocol.h"
#include "contract/host_tokens.h"
#include "tests/sources/feeds/feed_frames.h"
#include "tests/sources/feeds/xplane_stand_in.h"

namespace bench::feeds::xplane {
namespace {

using feeds_test::flying_values;
using feeds_test::XPlaneStandIn;

TEST(XPlaneProtocol, RequestsHaveTheDocumentedLayout) {
    // The 413 bytes are the 5-byte header, two 4-byte integers and a 400-byte name field. The
    // expected strings are built with explicit lengths because they hold zero bytes; without the
    // 13, the first one would end after "RREF".
    const std::string request = subscription_request(20, 7, "sim/time/paused");
    ASSERT_EQ(request.size(), 413u);
    EXPECT_EQ(request.substr(0, 13), std::string("RREF\0\x14\0\0\0\x07\0\0\0", 13)) << "frequency 20, index 7, little-endian";
    EXPECT_EQ(request.substr(13, 16), std::string("sim/time/paused\0", 16));
    // The prefix takes 13 bytes and the name 15, so the padding starts at byte 28 and must run to
    // the end.
    EXPECT_EQ(request.find_first_not_of('\0', 28), std::string::npos) << "the name padded with zero bytes";

    const std::string write = write_request(barometer_dataref, 29.92F);
    // Here 5 header bytes and a 4-byte value come before a 500-byte name field, so the name starts
    // at byte 9.
    ASSERT_EQ(write.size(), 509u);
    EXPECT_EQ(write.substr(0, 5), std::string("DREF\0", 5));
    EXPECT_EQ(write.substr(5, 4), std::string("\x29\x5c\xef\x41", 4)) << "29.92 as a little-endian float (0x41EF5C29)";
    EXPECT_EQ(write.substr(9, barometer_dataref.size()), barometer_dataref);
}

TEST(XPlaneProtocol, AnAnswerIsReadInThePanelsUnits) {
    const std::unique_ptr<ProtocolReader> reader = descriptor.make_reader();
    const ReadResult read = reader->read(answer(flying_values()), 0);
    // The message after << is evaluated on failure alone. On success the variant holds no fault,
    // and std::get would throw.
    ASSERT_TRUE(std::holds_alternative<SimulatorReading>(read)) << describe(std::get<DatagramFault>(read));
    const SimulatorReading& reading = std::get<SimulatorReading>(read);
    // Figures such as 60, 1.5 and 4.5 are exact in a float and are compared for equality.
    // Converted ones need a tolerance: 29.92 inHg times 33.8639 is about 1013.2075 hPa.
    EXPECT_EQ(reading.aircraft.indicated_airspeed_kt, 60.0);
    EXPECT_EQ(reading.aircraft.vertical_speed_mps, 1.5);
    EXPECT_NEAR(reading.aircraft.altitude_m, 1000.0, 1e-3);
    EXPECT_NEAR(*reading.pressure_setting_hpa, 1013.2, 0.01) << "29.92 inHg";
    EXPECT_NEAR(*reading.com_frequency_mhz, 122.8, 1e-9);
    EXPECT_EQ(reading.aircraft.outside_temperature_c, 4.5);
    EXPECT_EQ(reading.aircraft.flap_position, 1.0);
    EXPECT_EQ(reading.aircraft.time_rate, 2.0);
    EXPECT_FALSE(reading.aircraft.paused);
    EXPECT_FALSE(bench::at_rest(reading.aircraft));
}

TEST(XPlaneProtocol, SaysWhatIsWrongWithABadAnswer) {
    // A whole answer is 5 header bytes plus 8 for each of 11 pairs, 93 in all. Cutting 3 leaves 85
    // bytes of pairs, which is ten pairs and 5 bytes over.
    const std::string good = answer(flying_values());
    const std::vector<std::pair<std::int32_t, float>> nan_climb{{1, std::numeric_limits<float>::quiet_NaN()}};
    const std::vector<std::pair<std::int32_t, float>> unknown{{99, 1.0F}};
    const std::vector<std::pair<std::int32_t, float>> absurd{{0, 1e7F}};
    struct Case {
        std::string_view name;
        std::string datagram;
        FaultKind kind;
        std::string_view said;
    };
    const Case cases[] = {
        {"another message", "DATA*" + good.substr(5), FaultKind::foreign, "not X-Plane's 'RREF' answer"},
        {"cut in a pair", good.substr(0, good.size() - 3), FaultKind::truncated, "not whole index and value pairs"},
        {"an index not asked for", answer(unknown), FaultKind::out_of_range, "index 99"},
        {"NaN", answer(nan_climb), FaultKind::not_finite, "vertical speed"},
        {"absurd airspeed", answer(absurd), FaultKind::out_of_range, "indicated airspeed"},
        {"empty", "", FaultKind::foreign, "not X-Plane's"},
    };
    for (const Case& c : cases) {
        // A reader keeps values from one datagram to the next, so each case gets a new one and no
        // earlier answer can fill a gap.
        const std::unique_ptr<ProtocolReader> reader = descriptor.make_reader();
        const ReadResult read = reader->read(c.datagram, 0);
        const auto* fault = std::get_if<DatagramFault>(&read);
        ASSERT_NE(fault, nullptr) << c.name;
        EXPECT_EQ(fault->kind, c.kind) << c.name << ": " << describe(*fault);
        EXPECT_NE(describe(*fault).find(c.said), std::string::npos) << c.name << ": " << describe(*fault);
    }
    const std::unique_ptr<ProtocolReader> reader = descriptor.make_reader();
    // This answer is well formed, yet airspeed alone does not make a reading. Once a full answer
    // has been read, a single pair is enough, as the byte-swap test below relies on.
    const ReadResult partial = reader->read(answer(std::vector<std::pair<std::int32_t, float>>{{0, 50.0F}}), 0);
    ASSERT_TRUE(std::holds_alternative<DatagramFault>(partial));
    EXPECT_EQ(std::get<DatagramFault>(partial).kind, FaultKind::missing_field) << "no reading before the needed datarefs came";
}

// An answer as a big-endian sender would write it: every index and value with its bytes the other way round.
std::string byte_swapped_answer(std::span<const std::pair<std::int32_t, float>> values) {
    std::string bytes = answer(values);
    // The 5 header bytes stay as they are, so the datagram still passes as an answer and the fault
    // lies in the pairs alone. Index 1, bytes 01 00 00 00, becomes 00 00 00 01 and reads as
    // 16777216.
    for (auto at = bytes.begin() + 5; at + 4 <= bytes.end(); at += 4) std::reverse(at, at + 4);
    return bytes;
}

TEST(XPlaneProtocol, AnIndexNotAskedForIsPassedOverAndTheRestTaken) {
    const std::unique_ptr<ProtocolReader> reader = descriptor.make_reader();
    std::vector<std::pair<std::int32_t, float>> values = flying_values(70.0F);
    // The unknown pair goes in just before the pressure. If the reader stopped there or lost its
    // place, the pressure check below would fail. Its huge value must not count as out of range
    // either, since the index has no range to be held to.
    values.insert(values.begin() + 3, {99, 1e9F});
    // A negative index must be passed over too, not used to look up a dataref.
    values.push_back({-1, 0.0F});
    const ReadResult read = reader->read(answer(values), 0);
    ASSERT_TRUE(std::holds_alternative<SimulatorReading>(read)) << describe(std::get<DatagramFault>(read));
    EXPECT_EQ(std::get<SimulatorReading>(read).aircraft.indicated_airspeed_kt, 70.0);
    EXPECT_NEAR(*std::get<SimulatorReading>(read).pressure_setting_hpa, 1013.2, 0.01) << "the pair after the unknown one";
}

TEST(XPlaneProtocol, AByteSwappedAnswerIsRefusedEvenWhereItsIndexReadsTheSame) {
    // Index 0 is the hard case, as its four zero bytes read the same in either order. Swapped,
    // 70.0 (0x428C0000) reads as 0x00008C42, a positive number near 5e-41 that would pass for an
    // airspeed of almost zero.
    const std::vector<std::pair<std::int32_t, float>> airspeed_only{{0, 70.0F}};
    const std::vector<std::pair<std::int32_t, float>> climb_only{{1, 1.5F}};
    struct Case {
        std::string_view name;
        std::string datagram;
    };
    const Case cases[] = {
        {"index 0 alone", byte_swapped_answer(airspeed_only)},
        {"another index alone", byte_swapped_answer(climb_only)},
        {"a whole answer", byte_swapped_answer(flying_values())},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<ProtocolReader> reader = descriptor.make_reader();
        // A full answer first, so that the reader holds an airspeed of 60 that a wrongly accepted
        // datagram would overwrite.
        ASSERT_TRUE(std::holds_alternative<SimulatorReading>(reader->read(answer(flying_values(60.0F)), 0)));
        const ReadResult read = reader->read(c.datagram, 50);
        const auto* fault = std::get_if<DatagramFault>(&read);
        ASSERT_NE(fault, nullptr) << c.name << ": taken, airspeed " << std::get<SimulatorReading>(read).aircraft.indicated_airspeed_kt;
        EXPECT_NE(describe(*fault).find("bytes swapped"), std::string::npos) << c.name << ": " << describe(*fault);
        // The lone climb pair brings no airspeed, so the reading must use the one kept. Still 60
        // shows that the refused datagram left nothing behind, neither its 70 nor the tiny swapped
        // value.
        const ReadResult next = reader->read(answer(climb_only), 100);
        ASSERT_TRUE(std::holds_alternative<SimulatorReading>(next)) << c.name;
        EXPECT_EQ(std::get<SimulatorReading>(next).aircraft.indicated_airspeed_kt, 60.0) << c.name << ": the airspeed stays";
    }
}

TEST(XPlaneProtocol, AStandInXPlaneIsSubscribedAnswersTakesWritesAndIsSubscribedAgainAfterARestart) {
    XPlaneStandIn xplane;
    std::ostringstream warnings;
    SimulatorFeed feed(FeedOptions{&descriptor, xplane.endpoint()},
                       std::make_unique<UdpDatagramSource>(UdpSocket::bound({"127.0.0.1", 0})), warnings);
    feeds_test::FeedFrames frames(feed);
    const HostVariables& variables = frames.variables;
    frames.frame(0);
    xplane.serve();
    // The map is keyed by index, so equal sizes mean that as many different indices were asked for
    // as there are datarefs.
    EXPECT_EQ(xplane.subscriptions().size(), datarefs().size());
    for (const auto& [index, subscription] : xplane.subscriptions()) {
        EXPECT_EQ(subscription.dataref, datarefs()[static_cast<std::size_t>(index)].path);
        EXPECT_EQ(subscription.frequency_per_s, answers_per_second);
    }

    // Declared outside the loop because the later steps go on from the same clock; it leaves the
    // loop at 1050.
    std::int64_t now_ms = 0;
    for (; now_ms <= 1000; now_ms += 50) {
        // The answer is sent before the frame runs, so that the frame finds it waiting.
        xplane.answer(flying_values());
        frames.frame(now_ms);
    }
    EXPECT_EQ(variables.as_double(token::airspeed_kt), 60.0);
    EXPECT_EQ(variables.as_double(token::vertical_speed_256), 1.5 * 256.0);
    // The four digits are those of 122.80 without the leading 1.
    EXPECT_EQ(variables.as_uint32(token::com_frequency_bcd), 0x2280u);

    frames.turn({contract::event::com_fraction_up, 0}, now_ms);
    frames.turn({contract::event::pressure_setting_up, 1}, now_ms);
    xplane.serve();
    // Two knob turns give four writes. The first and last are checked in full: one step up takes
    // 122.800 MHz to 122.850, sent as 122850.
    ASSERT_EQ(xplane.writes().size(), 4u);
    EXPECT_EQ(xplane.writes()[0].dataref, com_frequency_dataref);
    EXPECT_EQ(xplane.writes()[0].value, 122850.0F);
    EXPECT_EQ(xplane.writes()[3].dataref, barometer_dataref);
    // The write is in inHg and the panel's variable in hPa, so the value is converted back; the
    // tolerance covers the float's rounding.
    EXPECT_NEAR(xplane.writes()[3].value * 33.8638866667, variables.as_double(token::pressure_setting_hpa), 1e-3);

    // X-Plane quits and starts again: no answer, "no data", and the subscription asked for again.
    xplane.restart();
    // The last answer came at 1000 ms, so these frames let the silence outlast renew_after_ms.
    // restart() took in waiting requests before clearing, so subscriptions found afterwards were
    // sent during the silence.
    for (; now_ms <= 1000 + renew_after_ms + 100; now_ms += 50) frames.frame(now_ms);
    EXPECT_FALSE(feed.has_data());
    xplane.serve();
    EXPECT_EQ(xplane.subscriptions().size(), datarefs().size()) << "subscribed again after a silence";
    xplane.answer(flying_values());
    frames.frame(now_ms);
    EXPECT_TRUE(feed.has_data());

    // finish() has to send its cancellations before serve() reads them; a frequency of 0 erases
    // the entry.
    feed.finish();
    xplane.serve();
    EXPECT_TRUE(xplane.subscriptions().empty()) << "the panel's end cancels the subscription";
}

}  // namespace
}  // namespace bench::feeds::xplane
