// Condor's key=value datagrams: a datagram as Condor sends it, the keys the
// panel needs, bad values, and the pause read from Condor's clock.
#include <gtest/gtest.h>

#include <variant>

#include "bench/core/aircraft_state.h"
#include "bench/sources/feeds/condor_protocol.h"

namespace bench::feeds::condor {
namespace {

// A datagram as Condor sends it on the ground before a launch, cut to the keys the panel reads and a few others.
constexpr std::string_view parked =
    "time=17.0000042330833\r\nairspeed=0.126630261540413\r\naltitude=117.328384399414\r\nvario=-0.000376310548745096\r\n"
    "evario=-0.000250873708864674\r\nnettovario=-1.07004904747009\r\nintegrator=-8.38934184343998E-8\r\ncompass=0\r\n"
    "radiofrequency=123.5\r\nvx=-0.00010999284859281\r\nvy=0.0021741115488112\r\nvz=-0.056265689432621\r\n"
    "gforce=0.177481718870235\r\nheight=0.670997619628906\r\nwheelheight=-0.00165487907361239\r\nflaps=3\r\nMC=0\r\nwater=0\r\n";

// Builds a datagram that has airspeed, altitude and vario, the keys a reading cannot do without,
// and ends its lines in a bare \n where the parked one has \r\n. std::to_string writes six
// decimals, so a clock of 12.001 h still differs from 12.0 in the text.
std::string flying(double vario_mps, double time_h) {
    return "time=" + std::to_string(time_h) + "\nairspeed=25.7222\naltitude=1500\nvario=" + std::to_string(vario_mps) +
           "\nradiofrequency=130.125\nvx=25\nvy=3\nvz=1\nflaps=1\nhudmessages=hello;world\n";
}

TEST(CondorProtocol, ReadsAParkedGlider) {
    auto read = read_datagram(parked);
    // The message after << is evaluated only when the assertion fails. That matters here, because
    // std::get<DatagramFault> throws when the variant holds values.
    ASSERT_TRUE(std::holds_alternative<CondorValues>(read)) << describe(std::get<DatagramFault>(read));
    const CondorValues& values = std::get<CondorValues>(read);
    // Condor sends metres per second; 3600 / 1852 turns them into knots, so 0.1266 m/s is about
    // 0.246 kt.
    EXPECT_NEAR(values.reading.aircraft.indicated_airspeed_kt, 0.126630261540413 * 3600.0 / 1852.0, 1e-12);
    EXPECT_DOUBLE_EQ(values.reading.aircraft.altitude_m, 117.328384399414);
    EXPECT_DOUBLE_EQ(values.reading.aircraft.vertical_speed_mps, -0.000376310548745096);
    EXPECT_EQ(values.reading.com_frequency_mhz, 123.5);
    EXPECT_DOUBLE_EQ(values.reading.aircraft.flap_position, 3.0);
    EXPECT_TRUE(bench::at_rest(values.reading.aircraft));
    // Compared exactly: the text must parse to the same double as the literal, since a pause is
    // told from whether this clock changes.
    EXPECT_EQ(values.time_h, 17.0000042330833);
    // No key carries a temperature, so it is worked out from the altitude: 15 °C at sea level less
    // 6.5 °C per kilometre, here about 14.24 °C at 117 m.
    EXPECT_NEAR(values.reading.aircraft.outside_temperature_c, 15.0 - 0.0065 * 117.328384399414, 1e-9);
}

TEST(CondorProtocol, AGliderInFlightIsNotAtRestAndItsAirspeedIsInKnots) {
    auto read = read_datagram(flying(1.5, 12.0));
    ASSERT_TRUE(std::holds_alternative<CondorValues>(read));
    const SimulatorReading& reading = std::get<CondorValues>(read).reading;
    // 25.7222 m/s is 49.99996 kt, hence the tolerance of a thousandth.
    EXPECT_NEAR(reading.aircraft.indicated_airspeed_kt, 50.0, 1e-3);
    EXPECT_DOUBLE_EQ(reading.aircraft.vertical_speed_mps, 1.5);
    EXPECT_FALSE(bench::at_rest(reading.aircraft));
}

// Silent Wings sends Condor's format with tags of its own: every tag its
// wiki lists (and Condor's own beside them) is read or passed over, none is a fault.
TEST(CondorProtocol, EveryTagSilentWingsSendsIsReadOrSkipped) {
    // evario= and nettovario= both end in the text "vario=", and wheelheight= in "height=", so a
    // key has to match whole. The three varios differ in value to show which one was taken.
    // hudmessages= has nothing after the sign, which is no fault in a key the panel skips.
    const std::string silent_wings =
        "time=14.2516\nairspeed=27.5\naltitude=1320.4\nvario=0.82\nevario=0.91\nnettovario=1.63\nintegrator=1.2\n"
        "compass=271.5\nslipball=-0.04\nturnrate=-14.3\nyawstringangle=2.5\nradiofrequency=123.5\nyaw=4.73\npitch=-0.05\n"
        "bank=-0.61\nquaternionx=0.01\nquaterniony=-0.3\nquaternionz=0.02\nquaternionw=0.95\nax=0.1\nay=-0.2\naz=9.9\n"
        "vx=-26.1\nvy=8.2\nvz=0.8\nrollrate=0.01\npitchrate=-0.02\nyawrate=0.25\ngforce=1.27\nheight=1250.1\n"
        "wheelheight=1249.2\nturbulencestrength=0.3\nsurfaceroughness=0.1\nhudmessages=\nMC=1.5\nwater=0\n";
    auto read = read_datagram(silent_wings);
    ASSERT_TRUE(std::holds_alternative<CondorValues>(read)) << describe(std::get<DatagramFault>(read));
    const SimulatorReading& reading = std::get<CondorValues>(read).reading;
    EXPECT_DOUBLE_EQ(reading.aircraft.vertical_speed_mps, 0.82) << "the plain vario, not evario or nettovario";
    EXPECT_DOUBLE_EQ(reading.aircraft.altitude_m, 1320.4);
    EXPECT_NEAR(reading.aircraft.indicated_airspeed_kt, 27.5 * 3600.0 / 1852.0, 1e-12);
    EXPECT_FALSE(bench::at_rest(reading.aircraft));
}

TEST(CondorProtocol, SaysWhatIsWrongWithABadDatagram) {
    struct Case {
        std::string_view name;
        std::string datagram;
        FaultKind kind;
        std::string_view said;
    };
    const Case cases[] = {
        {"no vario", "airspeed=20\naltitude=300\n", FaultKind::missing_field, "no vario= line"},
        {"a word for the altitude", "airspeed=20\naltitude=high\nvario=1\n", FaultKind::not_a_number, "key altitude (altitude): 'high'"},
        {"two signs", "airspeed=20\naltitude=300\nvario=+-1.5\n", FaultKind::not_a_number, "key vario (vario): '+-1.5'"},
        {"NaN vario", "airspeed=20\naltitude=300\nvario=nan\n", FaultKind::not_finite, "key vario"},
        {"absurd airspeed", "airspeed=1e7\naltitude=300\nvario=1\n", FaultKind::out_of_range, "key airspeed"},
        {"flightgear's text", "glider-panel-1,0.1,2,3\n", FaultKind::foreign, "line 1 'glider-panel-1,0.1,2,3' is no key=value"},
        {"a line without a key", "airspeed=20\n=5\nvario=1\naltitude=2\n", FaultKind::foreign, "line 2"},
        {"empty", "", FaultKind::foreign, "an empty datagram"},
        {"only line ends", "\r\n\r\n", FaultKind::foreign, "no key=value line"},
        {"oversized", "airspeed=20\naltitude=300\nvario=1\nhudmessages=" + std::string(9000, 'x'), FaultKind::oversized, "bytes"},
    };
    for (const Case& c : cases) {
        auto read = read_datagram(c.datagram);
        // get_if gives null when the datagram was accepted. The ASSERT below then ends the whole
        // test, so the fault is not dereferenced; the EXPECTs after it let the other cases run on.
        const auto* fault = std::get_if<DatagramFault>(&read);
        ASSERT_NE(fault, nullptr) << c.name;
        EXPECT_EQ(fault->kind, c.kind) << c.name << ": " << describe(*fault);
        EXPECT_NE(describe(*fault).find(c.said), std::string::npos) << c.name << ": " << describe(*fault);
    }
}

TEST(CondorProtocol, AClockThatStandsWhileDatagramsComeIsAPause) {
    // One reader serves all the calls, since a pause shows only against the clock values of
    // earlier datagrams.
    CondorReader reader;
    // A fault instead of a reading makes std::get throw, which fails the test.
    auto paused_at = [&](double time_h, std::int64_t arrival_ms) {
        return std::get<SimulatorReading>(reader.read(flying(1.0, time_h), arrival_ms)).aircraft.paused;
    };
    EXPECT_FALSE(paused_at(12.0, 0));
    EXPECT_FALSE(paused_at(12.0, 100));     // two datagrams of one physics step
    // The clock last moved at 0 ms. Standing for exactly 500 ms is not yet a pause; 501 is.
    EXPECT_FALSE(paused_at(12.0, 500));
    EXPECT_TRUE(paused_at(12.0, 501));
    EXPECT_TRUE(paused_at(12.0, 3000));
    // A single changed clock value ends the pause at once, with no waiting time as at its start.
    EXPECT_FALSE(paused_at(12.001, 3100));   // the clock runs again
}

}  // namespace
}  // namespace bench::feeds::condor
