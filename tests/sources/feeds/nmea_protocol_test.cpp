// NMEA sentences: each sentence's fields in the panel's units, what the
// sentences do not tell said in the status, bad sentences named, and the
// sentences played over UDP, over TCP (with a reconnection) and from a file
// at the pace of their times.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "bench/core/aircraft_state.h"
#include "bench/sources/feeds/nmea_protocol.h"
#include "bench/sources/feeds/simulator_feed.h"
#include "bench/sources/feeds/tcp_line_source.h"
#include "bench/sources/feeds/timed_line_player.h"
#include "contract/host_tokens.h"
#include "tests/sources/feeds/feed_frames.h"
#include "tests/sources/feeds/nmea_sentences.h"

namespace bench::feeds::nmea {
namespace {

using feeds_test::lxwp0_cruise;
using feeds_test::nmea;

// Plays NMEA sentences through the protocol reader alone, then through a whole SimulatorFeed over
// UDP, TCP and a timed file. A reader keeps what earlier sentences told, so a reading is the sum
// of those still fresh; read_all passes its sentences to one reader at time 0 and returns the last
// reading. The three transport tests have their own sources but share the feed, and two of them
// share the same six sentences and the same expectations. Time is a number the tests pass in, so
// lifetimes, reconnection waits and file pacing are checked without sleeping.
SimulatorReading read_all(std::initializer_list<std::string> sentences) {
    const std::unique_ptr<ProtocolReader> reader = udp_descriptor.make_reader();
    SimulatorReading reading;
    for (const std::string& sentence : sentences) {
        const ReadResult read = reader->read(sentence, 0);
        if (const auto* fault = std::get_if<DatagramFault>(&read)) ADD_FAILURE() << sentence << ": " << describe(*fault);
        else reading = std::get<SimulatorReading>(read);
    }
    return reading;
}

TEST(NmeaProtocol, EachSentenceFillsItsPartInThePanelsUnits) {
    // Garmin writes PGRMZ's unit in lower case, other makers in upper.
    const std::pair<std::string_view, double> altitudes[] = {
        {"PGRMZ,3281,f,3", 3281 * 0.3048}, {"PGRMZ,3281,F,3", 3281 * 0.3048}, {"PGRMZ,1200,m,3", 1200.0}, {"PGRMZ,1200,M,3", 1200.0}};
    // A fresh reader is made for each altitude, so a value left over from the previous sentence
    // cannot pass for this one: 3281 ft must give 1000.0488 m by itself.
    for (const auto& [body, altitude_m] : altitudes) EXPECT_DOUBLE_EQ(read_all({nmea(body)}).aircraft.altitude_m, altitude_m) << body;

    const SimulatorReading lx = read_all({lxwp0_cruise()});
    EXPECT_NEAR(lx.aircraft.indicated_airspeed_kt, 50.0, 1e-9);
    EXPECT_DOUBLE_EQ(lx.aircraft.altitude_m, 1500.5);
    EXPECT_DOUBLE_EQ(lx.aircraft.vertical_speed_mps, 1.25);
    EXPECT_EQ(lx.lacking, "") << "LXWP0 tells all the panel needs";

    // The sentence is a run of letter and value pairs: P is the pressure in hPa, E the vario in
    // m/s, S the airspeed in km/h and T the temperature. The altitude is worked out from the
    // pressure, and 120 km/h becomes about 64.79 kt.
    const SimulatorReading openvario = read_all({nmea("POV,P,898.75,E,-0.75,S,120.0,T,12.5")});
    EXPECT_NEAR(openvario.aircraft.altitude_m, 1000.0, 1.0) << "898.75 hPa in the standard atmosphere";
    EXPECT_DOUBLE_EQ(openvario.aircraft.vertical_speed_mps, -0.75);
    EXPECT_NEAR(openvario.aircraft.indicated_airspeed_kt, 120.0 / 1.852, 1e-9);
    EXPECT_DOUBLE_EQ(openvario.aircraft.outside_temperature_c, 12.5);

    // Only a GPS: its ground speed stands in for the airspeed, and the status says what is missing.
    const SimulatorReading gps = read_all({"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A"});
    // The sentence gives its ground speed in knots already, so 22.4 passes through unconverted.
    EXPECT_DOUBLE_EQ(gps.aircraft.indicated_airspeed_kt, 22.4);
    EXPECT_FALSE(bench::at_rest(gps.aircraft));
    EXPECT_EQ(gps.lacking, "NMEA: no barometric altitude (PGRMZ, LXWP0 or POV P); no vario (LXWP0 or POV E); "
                           "no airspeed (LXWP0 or POV S): ground speed shown");
    // Two sentences are needed, one for the ground speed and one for the altitude. The empty track
    // field must not count as a fault, and the GN prefix has to be accepted like GP.
    const SimulatorReading parked = read_all({nmea("GNRMC,101500.00,A,4807.038,N,01131.000,E,0.3,,230394,,"),
                                              "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47"});
    // No wheel contact is given in these sentences, so a ground speed of 0.3 kt is enough to count
    // as rest.
    EXPECT_TRUE(bench::at_rest(parked.aircraft));
    EXPECT_DOUBLE_EQ(parked.aircraft.altitude_m, 545.4) << "the GPS altitude where no sentence gives a barometric one";
    EXPECT_NE(parked.lacking.find("no barometric altitude (PGRMZ, LXWP0 or POV P): GPS altitude shown"), std::string::npos);
    // Sentences add up: the GPS's after the glide computer's changes only what it tells.
    const SimulatorReading both = read_all({lxwp0_cruise(), "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A"});
    EXPECT_NEAR(both.aircraft.indicated_airspeed_kt, 50.0, 1e-9);
    EXPECT_EQ(both.lacking, "");
}

TEST(NmeaProtocol, AValueNoSentenceTellsAgainGoesAndTheStatusSaysSo) {
    const std::unique_ptr<ProtocolReader> reader = udp_descriptor.make_reader();
    // The arrival time is passed by hand, and all calls go to the same reader, so the ages of its
    // values are known to the millisecond.
    const auto read_at = [&](const std::string& sentence, std::int64_t arrival_ms) {
        ReadResult read = reader->read(sentence, arrival_ms);
        EXPECT_TRUE(std::holds_alternative<SimulatorReading>(read)) << sentence;
        return std::get<SimulatorReading>(read);
    };
    const std::string gps = nmea("GPRMC,120000,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W");
    // The glide computer falls silent while the GPS goes on.
    read_at(lxwp0_cruise(), 0);
    // The limit is inclusive: a value exactly value_lifetime_ms old still counts, and the next
    // call, one millisecond later, finds it gone.
    const SimulatorReading still = read_at(gps, value_lifetime_ms);
    EXPECT_DOUBLE_EQ(still.aircraft.vertical_speed_mps, 1.25);
    EXPECT_NEAR(still.aircraft.indicated_airspeed_kt, 50.0, 1e-9);
    EXPECT_DOUBLE_EQ(still.aircraft.altitude_m, 1500.5);
    EXPECT_EQ(still.lacking, "");
    const SimulatorReading gone = read_at(gps, value_lifetime_ms + 1);
    EXPECT_EQ(gone.aircraft.vertical_speed_mps, 0.0);
    EXPECT_DOUBLE_EQ(gone.aircraft.indicated_airspeed_kt, 22.4) << "the GPS's ground speed, as when no airspeed was ever told";
    // The GPS sentence used here carries no altitude, so nothing can stand in and the altitude
    // falls back to 0.
    EXPECT_EQ(gone.aircraft.altitude_m, 0.0);
    EXPECT_EQ(gone.lacking, "NMEA: no barometric altitude (PGRMZ, LXWP0 or POV P); no vario (LXWP0 or POV E); "
                            "no airspeed (LXWP0 or POV S): ground speed shown");
    // Now the GPS falls silent while the glide computer speaks again: its fix and ground speed go.
    const std::int64_t back_ms = value_lifetime_ms + 2;
    // The GPS last spoke one millisecond before this, so its ground speed is still there when the
    // glide computer returns.
    EXPECT_TRUE(read_at(lxwp0_cruise(), back_ms).aircraft.ground_speed_kt.has_value());
    // The GPS is now value_lifetime_ms + 1 old, since it spoke at value_lifetime_ms + 1 and this
    // call comes at twice the lifetime plus 2. The glide computer's values are renewed by this
    // very sentence.
    const SimulatorReading without_gps = read_at(lxwp0_cruise(), back_ms + value_lifetime_ms);
    EXPECT_FALSE(without_gps.aircraft.ground_speed_kt.has_value());
    // Losing the GPS is not reported as a lack, because the glide computer gives the altitude,
    // vario and airspeed by itself.
    EXPECT_EQ(without_gps.lacking, "");
    EXPECT_DOUBLE_EQ(without_gps.aircraft.vertical_speed_mps, 1.25);
}

TEST(NmeaProtocol, SaysWhatIsWrongWithABadSentence) {
    struct Case {
        std::string_view name;
        std::string sentence;
        FaultKind kind;
        std::string_view said;
    };
    const std::string good = lxwp0_cruise();
    // The rows built with nmea() get past the checksum test, so the fault reported is the one in
    // their content. Cutting the good sentence to 16 characters loses its checksum, and replacing
    // the last two digits keeps the form but not the sum.
    const Case cases[] = {
        {"wrong checksum", good.substr(0, good.size() - 2) + "00", FaultKind::checksum, "checksum 00, the sentence sums to"},
        {"cut short", good.substr(0, 16), FaultKind::truncated, "no checksum at its end"},
        {"unknown sentence", nmea("GPGSV,3,1,11,03,03,111,00"), FaultKind::foreign, "an unknown sentence $GPGSV"},
        {"no sentence", "glider-panel-1,0,0", FaultKind::foreign, "is no NMEA sentence"},
        {"a word for a number", nmea("LXWP0,Y,fast,1500,1.2"), FaultKind::not_a_number, "LXWP0 field 2 (airspeed): 'fast'"},
        {"two signs", nmea("PGRMZ,+-100,f,3"), FaultKind::not_a_number, "'+-100'"},
        {"absurd vario", nmea("POV,E,99"), FaultKind::out_of_range, "vario"},
        {"no unit", nmea("PGRMZ,100,x,3"), FaultKind::field_count, "no altitude unit"},
        {"bad time", nmea("GPRMC,12h519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W"), FaultKind::not_a_number, "no hhmmss"},
        {"oversized", nmea("POV," + std::string(300, 'E')), FaultKind::oversized, "bytes, a sentence has at most"},
    };
    for (const Case& c : cases) {
        // A new reader for each case, so no row depends on what an earlier one left behind.
        const std::unique_ptr<ProtocolReader> reader = udp_descriptor.make_reader();
        const ReadResult read = reader->read(c.sentence, 0);
        const auto* fault = std::get_if<DatagramFault>(&read);
        ASSERT_NE(fault, nullptr) << c.name;
        EXPECT_EQ(fault->kind, c.kind) << c.name << ": " << describe(*fault);
        EXPECT_NE(describe(*fault).find(c.said), std::string::npos) << c.name << ": " << describe(*fault);
    }
}

TEST(NmeaProtocol, TheTimeOfAPositionSentence) {
    // The result is in milliseconds since midnight: 12:35:19 is 45319 s, so 45319000. Fractions
    // count as well, and 23:59:59.25 gives 86399250.
    EXPECT_EQ(sentence_time_ms("$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A"), ((12 * 60 + 35) * 60 + 19) * 1000);
    EXPECT_EQ(sentence_time_ms(nmea("GPGGA,235959.25,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,")), 86399250);
    // A sentence without a time gives nothing rather than 0, which would mean midnight. An
    // impossible hour such as 25 is treated the same way.
    EXPECT_EQ(sentence_time_ms(lxwp0_cruise()), std::nullopt);
    EXPECT_EQ(sentence_time_ms(nmea("GPRMC,250000,A,,,,,0,0,010100,,")), std::nullopt);
}

// The sentences every transport plays: three good, three bad; the last good one a GPS's.
std::vector<std::string> mixed_sentences() {
    const std::string good = lxwp0_cruise();
    // The order matters to the expectations: the second sentence replaces the first one's altitude
    // of about 1000 m with 1500.5, and the last one's ground speed must not replace the airspeed.
    // The number of sentences is even because the UDP test sends them in pairs.
    return {nmea("PGRMZ,3281,f,3"),
            good,
            good.substr(0, good.size() - 2) + "00",
            good.substr(0, 20),
            nmea("GPGSV,3,1,11,03,03,111,00"),
            nmea("GPRMC,120002,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W")};
}

void expect_played(const SimulatorFeed& feed, const HostVariables& variables) {
    // Counts go by sentence and not by packet: the UDP test sends three datagrams of two lines
    // each, and still three good and three bad are expected.
    EXPECT_EQ(feed.good_datagrams(), 3u);
    EXPECT_EQ(feed.bad_datagrams().total(), 3u);
    EXPECT_EQ(feed.bad_datagrams().count(FaultKind::checksum), 1u);
    EXPECT_EQ(feed.bad_datagrams().count(FaultKind::truncated), 1u);
    EXPECT_EQ(feed.bad_datagrams().count(FaultKind::foreign), 1u);
    EXPECT_NEAR(variables.as_double(token::airspeed_kt), 50.0, 1e-9);
    // 1.25 m/s times 256 is 320; the bad sentences that follow the good one must leave it
    // unchanged.
    EXPECT_EQ(variables.as_double(token::vertical_speed_256), 1.25 * 256.0);
    EXPECT_EQ(variables.as_double(token::altitude), 1500.5);
    // The status stays empty although half the sentences were bad: bad ones are counted and warned
    // about, while the status tells what the readings lack.
    EXPECT_EQ(feed.status(), "");
}

TEST(NmeaFeed, SentencesOverUdpTwoToADatagram) {
    auto socket = UdpSocket::bound({"127.0.0.1", 0});
    // The port is read before the socket is moved into the feed's source, since the test has no
    // other way to learn which one the system picked.
    const Endpoint panel{"127.0.0.1", socket.local_port()};
    std::ostringstream warnings;
    SimulatorFeed feed(FeedOptions{&udp_descriptor, std::nullopt}, std::make_unique<UdpDatagramSource>(std::move(socket)), warnings);
    UdpSocket sender = UdpSocket::bound({"127.0.0.1", 0});
    const std::vector<std::string> sentences = mixed_sentences();
    // Takes two sentences per datagram, so the list must have an even length or sentences[i + 1]
    // would run past its end.
    for (std::size_t i = 0; i < sentences.size(); i += 2) sender.send_to(panel, sentences[i] + "\r\n" + sentences[i + 1] + "\r\n");
    feeds_test::FeedFrames frames(feed);
    const HostVariables& variables = frames.variables;
    // A single frame has to take in the three waiting datagrams, as the expectations follow at
    // once.
    frames.frame(0);
    expect_played(feed, variables);
    EXPECT_NE(warnings.str().find("nmea: skipped a bad datagram: wrong checksum"), std::string::npos) << warnings.str();
}

// A TCP server on loopback that the feed connects to, on a port the system
// picks or on the one given.
class LineServer {
public:
    explicit LineServer(std::uint16_t port = 0) {
        descriptor_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // Lets a server listen again on a port whose earlier connections have not quite expired,
        // as needed when a test asks for a particular port.
        const int reuse = 1;
        ::setsockopt(descriptor_, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(port);
        EXPECT_EQ(::bind(descriptor_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        EXPECT_EQ(::listen(descriptor_, 4), 0);
        // With port 0 the system chooses at bind, so the address is read back to learn the real
        // number. It comes in network byte order and is converted before it is kept.
        socklen_t length = sizeof address;
        ::getsockname(descriptor_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    // Closes the client connection first, if there is one, then the listening socket. After that,
    // connecting to the port is refused, which one test relies on.
    ~LineServer() {
        drop();
        ::close(descriptor_);
    }
    std::uint16_t port() const { return port_; }
    // Takes the connection waiting (the feed's), blocking.
    void accept() { client_ = ::accept(descriptor_, nullptr, nullptr); }
    // MSG_NOSIGNAL turns a write to a closed connection into an error that fails the check;
    // otherwise the signal would end the whole test program.
    void write(const std::string& bytes) { EXPECT_EQ(::send(client_, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size())); }
    void drop() {
        if (client_ >= 0) ::close(client_);
        // Marks the connection as closed, so the destructor or another drop() does not close the
        // same number twice, by which time it might belong to something else.
        client_ = -1;
    }

private:
    int descriptor_ = -1;
    // One connection at a time, with -1 for none. accept() overwrites it without closing, so
    // drop() comes first when the feed connects again.
    int client_ = -1;
    std::uint16_t port_ = 0;
};

TEST(NmeaFeed, SentencesOverTcpWithAReconnection) {
    LineServer server;
    std::ostringstream warnings;
    SimulatorFeed feed(FeedOptions{&tcp_descriptor, std::nullopt},
                       std::make_unique<TcpLineSource>(Endpoint{"127.0.0.1", server.port()}, max_sentence_bytes, warnings, "nmea-tcp"),
                       warnings);
    feeds_test::FeedFrames frames(feed);
    const HostVariables& variables = frames.variables;
    frames.frame(0);   // starts connecting
    // Blocks until the feed's connection is there, so the frame above, which starts it, has to
    // come first.
    server.accept();
    std::string stream;
    for (const std::string& sentence : mixed_sentences()) stream += sentence + "\r\n";
    // A line cut in two by the stream is one line.
    server.write(stream.substr(0, 50));
    // Takes in the first piece before the rest is written, so the source must keep an unfinished
    // line from one frame to the next.
    frames.frame(50);
    server.write(stream.substr(50));
    std::int64_t now_ms = 100;
    // Delivery over TCP may take more than one frame, so frames go on until the six sentences are
    // counted, good and bad together. The limit of 2000 ms keeps a lost sentence from hanging the
    // test.
    for (; now_ms < 2000 && feed.good_datagrams() + feed.bad_datagrams().total() < 6; now_ms += 50) frames.frame(now_ms);
    expect_played(feed, variables);
    EXPECT_NE(warnings.str().find("nmea-tcp: connected to 127.0.0.1:" + std::to_string(server.port())), std::string::npos) << warnings.str();

    // The server goes away and comes back: the feed connects again.
    server.drop();
    // Several frames are run so that the feed can notice the closed connection and write its
    // warning, which is checked next.
    for (std::int64_t until = now_ms + 200; now_ms < until; now_ms += 50) frames.frame(now_ms);
    EXPECT_NE(warnings.str().find("the connection to 127.0.0.1:" + std::to_string(server.port()) + " ended"), std::string::npos)
        << warnings.str();
    // Jumps the passed-in clock over the whole waiting time, so the next frame is due to connect
    // again without any real delay.
    now_ms += reconnect_after_ms;
    frames.frame(now_ms);
    server.accept();
    // 111.12 km/h is 60 kt, different from the earlier 50 kt, so the check below cannot pass on a
    // value left from before the break.
    server.write(nmea("LXWP0,Y,111.12,1600,0.5,,,,,,,,") + "\r\n");
    // Three good sentences were counted before the break and the count carries on, so the fourth
    // is the new one.
    for (std::int64_t until = now_ms + 1000; now_ms < until && feed.good_datagrams() < 4; now_ms += 50) frames.frame(now_ms);
    EXPECT_NEAR(variables.as_double(token::airspeed_kt), 60.0, 1e-9);
}

std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    // The search resumes one character after each hit, so overlapping matches would count too:
    // "aa" occurs twice in "aaa".
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

TEST(NmeaFeed, ARefusedConnectionIsSaidOnceAndTriedEverySecondUntilTheServerComes) {
    std::uint16_t port = 0;
    {
        // The server lives just for this block. It reserves a port number and then closes it,
        // which leaves a port where a connection is refused.
        const LineServer gone;
        port = gone.port();
    }
    std::ostringstream warnings;
    TcpLineSource source(Endpoint{"127.0.0.1", port}, max_sentence_bytes, warnings, "nmea-tcp");
    std::vector<ArrivedDatagram> arrived;
    const std::string refused = "nmea-tcp: cannot connect to 127.0.0.1:" + std::to_string(port) + " (Connection refused); trying every second";
    std::int64_t now_ms = 0;
    // Runs through three waiting periods, long enough for repeated attempts, while the check below
    // allows the warning just once.
    for (; now_ms < 3 * reconnect_after_ms; now_ms += 10) source.collect(now_ms, 10, arrived);
    EXPECT_EQ(occurrences(warnings.str(), refused), 1u) << warnings.str();

    LineServer server(port);
    const std::string connected = "nmea-tcp: connected to 127.0.0.1:" + std::to_string(port);
    // Waits up to one waiting period, since the next attempt may be that far off, and stops early
    // once the connection is reported.
    for (const std::int64_t until = now_ms + reconnect_after_ms; now_ms <= until && warnings.str().find(connected) == std::string::npos; now_ms += 10) {
        source.collect(now_ms, 10, arrived);
    }
    EXPECT_NE(warnings.str().find(connected), std::string::npos) << warnings.str();
    server.accept();
    // The sum of "one" is not 00, yet the line is expected to arrive: the source splits the stream
    // into lines and leaves checksums to the reader.
    server.write("$one*00\r\n");
    for (const std::int64_t until = now_ms + reconnect_after_ms; now_ms < until && arrived.empty(); now_ms += 10) source.collect(now_ms, 10, arrived);
    // Ends the test if nothing came, because the next line reads the first element. The expected
    // bytes show that the line end has been removed.
    ASSERT_EQ(arrived.size(), 1u);
    EXPECT_EQ(arrived[0].bytes, "$one*00");
}

TEST(NmeaFeed, AFileIsPlayedAtThePaceOfItsSentencesTimesOverMidnight) {
    const std::filesystem::path file = std::filesystem::path(testing::TempDir()) / "nmea-feed-test.nmea";
    const std::string good = lxwp0_cruise();
    {
        // Binary mode keeps the written "\r\n" as it is. The enclosing block closes the stream, so
        // the file is complete before the player opens it.
        std::ofstream out(file, std::ios::binary);
        // Two of the lines carry a time, 23:59:59 and 00:00:01. The lines without one are played
        // together with the timed line before them.
        for (const std::string& line : {nmea("GPRMC,235959,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W"), nmea("PGRMZ,3281,f,3"),
                                        good, good.substr(0, good.size() - 2) + "00",
                                        nmea("GPRMC,000001,A,4807.038,N,01131.000,E,030.0,084.4,240394,003.1,W"), nmea("POV,S,120")}) {
            out << line << "\r\n";
        }
    }
    std::ostringstream warnings;
    SimulatorFeed feed(FeedOptions{&file_descriptor, std::nullopt},
                       std::make_unique<TimedLinePlayer>(file, sentence_time_ms, max_sentence_bytes, &warnings), warnings);
    feeds_test::FeedFrames frames(feed);
    const HostVariables& variables = frames.variables;
    frames.frame(0);
    // Three good sentences and one with a wrong checksum belong to the first time and are due at
    // once, at 0 ms.
    EXPECT_EQ(feed.good_datagrams(), 3u) << "the first second's sentences";
    EXPECT_EQ(feed.bad_datagrams().count(FaultKind::checksum), 1u);
    // The time goes from 86399 s to 1 s, which over midnight is 1 + 86400 - 86399 = 2 s. At 1999
    // ms the second group is therefore still held back, and at 2000 ms it is due.
    frames.frame(1999);
    EXPECT_EQ(feed.good_datagrams(), 3u) << "00:00:01 is two seconds after 23:59:59";
    EXPECT_FALSE(feed.finished());
    frames.frame(2000);
    // The last two lines arrive together, making 3 + 2 = 5, and with nothing left to play the feed
    // reports that it has finished.
    EXPECT_EQ(feed.good_datagrams(), 5u);
    EXPECT_TRUE(feed.finished());
    // The last sentence's 120 km/h replaces the 50 kt told before it, and the ground speed of 30
    // kt played just ahead of it must not show.
    EXPECT_NEAR(variables.as_double(token::airspeed_kt), 120.0 / 1.852, 1e-9);
}

}  // namespace
}  // namespace bench::feeds::nmea
