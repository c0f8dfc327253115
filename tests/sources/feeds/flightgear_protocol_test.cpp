// The FlightGear protocol: the readings of good datagrams in the panel's
// units, every kind of bad datagram, the input datagram, and the protocol
// files shipped for FlightGear against the reader.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <variant>

#include "bench/core/aircraft_state.h"
#include "bench/sources/feeds/flightgear_protocol.h"
#include "bench/sources/feeds/flightgear_protocol_files.h"
#include "tests/sources/feeds/flightgear_datagrams.h"

namespace bench::feeds {
namespace {

using feeds_test::FlightGearFields;
using feeds_test::flightgear_datagram;

// Feeds formatted datagrams to the FlightGear reader and checks the readings that come out, then
// checks the shipped protocol files against the same field tables the code uses. Good lines go
// through read_good, which reports a fault's description and then lets std::get throw, ending that
// test. Bad lines come from the shared table and are matched by fault kind and by a piece of the
// message. The protocol files are searched as plain text for their chunks, so a node added,
// dropped or moved on one side alone fails a comparison.
SimulatorReading read_good(const std::string& datagram) {
    auto read = flightgear::read_output_datagram(datagram);
    if (auto* fault = std::get_if<DatagramFault>(&read)) ADD_FAILURE() << describe(*fault);
    return std::get<SimulatorReading>(read);
}

TEST(FlightGearProtocol, ReadsADatagramInThePanelsUnits) {
    const SimulatorReading reading = read_good(flightgear_datagram({.vertical_speed_fps = -3.2808, .airspeed_kt = 54.5,
                                                                    .pressure_altitude_ft = 1000.0, .setting_hpa = 1021.3,
                                                                    .com_mhz = 122.475, .flaps = -0.5, .temperature_c = 9.5,
                                                                    .speed_up = 2.0, .paused = 1}));
    // The line carries feet per second with four decimals: -3.2808 * 0.3048 = -0.99999, hence the
    // tolerance. The altitude below converts exactly, 1000 * 0.3048 = 304.8.
    EXPECT_NEAR(reading.aircraft.vertical_speed_mps, -1.0, 1e-4);
    EXPECT_DOUBLE_EQ(reading.aircraft.indicated_airspeed_kt, 54.5);
    EXPECT_DOUBLE_EQ(reading.aircraft.altitude_m, 304.8);
    EXPECT_EQ(reading.pressure_setting_hpa, 1021.3);
    EXPECT_EQ(reading.com_frequency_mhz, 122.475);
    EXPECT_DOUBLE_EQ(reading.aircraft.flap_position, -0.5);
    EXPECT_DOUBLE_EQ(reading.aircraft.outside_temperature_c, 9.5);
    EXPECT_DOUBLE_EQ(reading.aircraft.time_rate, 2.0);
    EXPECT_TRUE(reading.aircraft.paused);
    // The wheel flag was left at 0, so the aircraft counts as flying even though its ground speed
    // is 0 and the simulator is paused.
    EXPECT_FALSE(bench::at_rest(reading.aircraft));
}

TEST(FlightGearProtocol, ANewerFileAddsPositionTrueAirspeedHeadingAndWind) {
    const FlightGearFields fields{.vertical_speed_fps = 6.5617, .airspeed_kt = 55.0, .pressure_altitude_ft = 4000.0, .com_mhz = 123.45,
                                  .wow = 0, .groundspeed_kt = 48.0};
    const SimulatorReading reading = read_good(flightgear_datagram(
        fields, {.latitude_deg = -33.875, .longitude_deg = 151.2, .track_deg = -90.0, .true_airspeed_kt = 60.0,
                 .heading_deg = -355.0, .wind_from_deg = 270.0, .wind_speed_kt = 10.0}));
    // An assertion that ends the test, because the lines below dereference the position.
    ASSERT_TRUE(reading.aircraft.position);
    EXPECT_DOUBLE_EQ(reading.aircraft.position->latitude_deg, -33.875);
    EXPECT_DOUBLE_EQ(reading.aircraft.position->longitude_deg, 151.2);
    // Negative angles are brought into the compass circle by adding 360: the track -90 becomes
    // 270, and the heading -355 below becomes 5.
    EXPECT_DOUBLE_EQ(reading.aircraft.position->track_deg, 270.0) << "FlightGear's track may run from -180 to 180";
    EXPECT_FALSE(reading.aircraft.position->fix_utc_ms);
    // Speeds among the details are in km/h while the line sends knots, so 60 kt is 111.12 km/h;
    // the indicated airspeed stays in knots.
    EXPECT_DOUBLE_EQ(*reading.details.true_airspeed_kmh, 60.0 * 1.852);
    EXPECT_DOUBLE_EQ(*reading.details.heading_deg, 5.0);
    EXPECT_DOUBLE_EQ(*reading.details.wind_from_deg, 270.0);
    EXPECT_DOUBLE_EQ(*reading.details.wind_speed_kmh, 18.52);

    // An older file's line without them reads as it always did: the same
    // state, no position, nothing the simulator does not tell.
    const SimulatorReading older = read_good(flightgear_datagram(fields));
    EXPECT_FALSE(older.aircraft.position);
    // The optionals are joined with "or", so a single one that holds a value, even a zero, fails
    // the check.
    EXPECT_FALSE(older.details.true_airspeed_kmh || older.details.heading_deg || older.details.wind_from_deg ||
                 older.details.wind_speed_kmh);
    // The position must not change what the reading reports as lacking, so both lines have to give
    // the same text.
    EXPECT_EQ(older.lacking, reading.lacking);
    EXPECT_EQ(older.aircraft.vertical_speed_mps, reading.aircraft.vertical_speed_mps);
    EXPECT_EQ(older.aircraft.indicated_airspeed_kt, reading.aircraft.indicated_airspeed_kt);
    EXPECT_EQ(older.aircraft.altitude_m, reading.aircraft.altitude_m);
    EXPECT_EQ(older.aircraft.ground_speed_kt, reading.aircraft.ground_speed_kt);
    EXPECT_EQ(older.com_frequency_mhz, reading.com_frequency_mhz);
}

TEST(FlightGearProtocol, AGliderOnItsWheelsThatDoesNotMoveIsAtRest) {
    struct Case {
        int wow;
        double groundspeed_kt;
        bool at_rest;
    };
    // The cases sit on both sides of the limit: with weight on the wheels 0.9 kt is still rest and
    // 1.0 kt is not, and without it even 0 kt is not rest.
    for (const Case c : {Case{1, 0.0, true}, Case{1, 0.9, true}, Case{1, 1.0, false}, Case{0, 0.0, false}}) {
        EXPECT_EQ(bench::at_rest(read_good(flightgear_datagram({.wow = c.wow, .groundspeed_kt = c.groundspeed_kt})).aircraft), c.at_rest)
            << "wow " << c.wow << ", ground speed " << c.groundspeed_kt << " kt";
    }
}

TEST(FlightGearProtocol, AnAircraftWithoutAltimeterOrRadioReportsNoSettings) {
    // A zero in either field means there is no such instrument. The line still reads as good, and
    // the reading leaves the two optionals empty instead of passing on 0 hPa or 0 MHz.
    const SimulatorReading reading = read_good(flightgear_datagram({.setting_hpa = 0.0, .com_mhz = 0.0}));
    EXPECT_FALSE(reading.pressure_setting_hpa);
    EXPECT_FALSE(reading.com_frequency_mhz);
}

TEST(FlightGearProtocol, AcceptsALineEndWithCarriageReturn) {
    std::string datagram = feeds_test::cruising_datagram();
    // Inserted before the last character, the carriage return gives "\r\n". It then follows the
    // last number directly, so the reader has to strip it before parsing that field.
    datagram.insert(datagram.size() - 1, "\r");
    EXPECT_NEAR(read_good(datagram).aircraft.vertical_speed_mps, 2.0, 1e-4);
}

TEST(FlightGearProtocol, SaysWhatIsWrongWithEachBadDatagram) {
    for (const feeds_test::BadDatagram& bad : feeds_test::bad_flightgear_datagrams()) {
        auto read = flightgear::read_output_datagram(bad.datagram);
        const auto* fault = std::get_if<DatagramFault>(&read);
        // Ends the test when the datagram was accepted, since the checks below dereference the
        // pointer. The case name in each message tells which row of the table failed.
        ASSERT_NE(fault, nullptr) << bad.case_name << " was read as good";
        EXPECT_EQ(fault->kind, bad.kind) << bad.case_name << ": " << describe(*fault);
        // Just a part of the description has to match, so the wording around it may change as long
        // as the field and the offending text are still named.
        EXPECT_NE(describe(*fault).find(bad.said), std::string::npos) << bad.case_name << ": " << describe(*fault);
    }
}

TEST(FlightGearProtocol, TheInputDatagramCarriesFrequencyAndSetting) {
    // The frequency comes first with three decimals, then the setting with two. The order must
    // agree with the node order of the input protocol file, which a later test compares.
    EXPECT_EQ(flightgear::input_datagram(123.45, 1013.25), "123.450,1013.25\n");
    EXPECT_EQ(flightgear::input_datagram(136.95, 998.0), "136.950,998.00\n");
}

// The chunk nodes of a protocol file, in order, and the first chunk's format.
struct ProtocolFile {
    // Chunks without a node, such as the one that sends the tag, add nothing here, so the list
    // lines up with the reader's table of value fields.
    std::vector<std::string> nodes;
    std::string first_format;
};

std::string protocol_file_text(std::string_view name) {
    std::ifstream in(std::string(FLIGHTGEAR_PROTOCOL_DIR) + "/" + std::string(name));
    // Does not end the test: a file that cannot be opened is named here and read as empty text,
    // after which the caller's comparisons fail as well.
    EXPECT_TRUE(in) << name;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

ProtocolFile read_protocol_file(const std::string& name) {
    const std::string xml = protocol_file_text(name);
    // Returns the text between a tag's opening and closing forms, searching from one offset. It
    // matches the bare tag, so an opening tag with attributes would not be found.
    auto inner = [&](std::string_view tag, std::size_t from, std::size_t until) -> std::optional<std::string> {
        const std::string open = "<" + std::string(tag) + ">";
        const std::size_t start = xml.find(open, from);
        // A hit beyond the chunk's end belongs to a later chunk. Without this limit, the tag
        // chunk, which has no node, would borrow the next chunk's node.
        if (start == std::string::npos || start > until) return std::nullopt;
        const std::size_t end = xml.find("</" + std::string(tag) + ">", start);
        return xml.substr(start + open.size(), end - start - open.size());
    };
    ProtocolFile file;
    std::size_t at = 0;
    while ((at = xml.find("<chunk>", at)) != std::string::npos) {
        const std::size_t end = xml.find("</chunk>", at);
        if (auto node = inner("node", at, end)) file.nodes.push_back(*node);
        // Runs after the node is stored, so a format is taken only while no chunk has had a node.
        // That picks the leading tag chunk; if the first chunk held a node, the format would stay
        // empty and the tag comparison would fail.
        if (file.nodes.empty() && file.first_format.empty()) file.first_format = inner("format", at, end).value_or("");
        at = end;
    }
    return file;
}

TEST(FlightGearProtocol, TheOutputProtocolFileSendsWhatTheReaderReads) {
    const ProtocolFile file = read_protocol_file("glider-panel-out.xml");
    EXPECT_EQ(file.first_format, flightgear::protocol_tag);
    std::vector<std::string> read;
    for (const flightgear::OutputField& field : flightgear::output_fields()) read.emplace_back(field.property);
    // Vectors compare element by element, so the order counts too: the line carries no names, and
    // two swapped chunks would put each value in the other's field.
    EXPECT_EQ(file.nodes, read);
}

TEST(FlightGearProtocol, TheInputProtocolFileTakesWhatThePanelSends) {
    const ProtocolFile file = read_protocol_file("glider-panel-in.xml");
    std::vector<std::string> sent(flightgear::input_properties().begin(), flightgear::input_properties().end());
    EXPECT_EQ(file.nodes, sent);
}

TEST(FlightGearProtocol, BothChannelsStayOnThisComputerAsTheFilesSay) {
    const std::array<std::string, 2> options = flightgear::fgfs_channel_options();
    EXPECT_EQ(options[0], "--generic=socket,out,10,127.0.0.1,5501,udp,glider-panel-out");
    EXPECT_EQ(options[1], "--generic=socket,in,10,127.0.0.1,5502,udp,glider-panel-in")
        << "an empty host would open FlightGear's input to every network interface";
    // The option and the file name are paired by index, so both arrays must list the output
    // channel first and the input channel second.
    for (std::size_t i = 0; i < options.size(); ++i) {
        const std::string_view file = flightgear::protocol_file_names[i];
        // An XML comment cannot hold the option's two hyphens.
        EXPECT_NE(protocol_file_text(file).find(options[i].substr(2)), std::string::npos) << file << " shows another option";
    }
}

}  // namespace
}  // namespace bench::feeds
