// The panel as a glide computer app's instrument: a stand-in app over TCP and
// one over UDP take every sentence from the built-in flight and from a log's
// replay, and set MacCready, ballast and bugs, which the variometer's display
// then shows and which come back once in $LXWP2.
#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ip/udp.hpp>
#include <boost/asio/write.hpp>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include "bench/core/nmea_sentence.h"
#include "bench/loop/frame_clock.h"
#include "bench/loop/live_panel.h"
#include "bench/loop/live_session.h"
#include "bench/outputs/nmea/nmea_output.h"
#include "bench/sources/flight/flight_source.h"
#include "bench/sources/log/log_live_source.h"

namespace {

using namespace bench;
namespace asio = boost::asio;

// The app's side: what came over TCP and UDP, line by line with the panel
// time it came at, and what the app sends at a set time.
class StandInApp : public loop::LiveOutput {
public:
    // The UDP socket binds to port 0, so the system picks a free port, which udp_port() reads
    // back. TCP connects while still blocking, so the connection stands when the constructor
    // returns; only then do both sockets become non-blocking, so that show() can drain them
    // without waiting for more.
    StandInApp(std::uint16_t tcp_port) : tcp_(context_), udp_(context_, asio::ip::udp::endpoint(asio::ip::make_address("127.0.0.1"), 0)) {
        tcp_.connect({asio::ip::make_address("127.0.0.1"), tcp_port});
        tcp_.non_blocking(true);
        udp_.non_blocking(true);
    }
    std::uint16_t udp_port() const { return udp_.local_endpoint().port(); }
    // Holds one pending send; a second call before it has gone replaces the first. Nothing is sent
    // here: show() does it on the first frame at or after panel_ms.
    void send_at(std::int64_t panel_ms, std::string tcp_line, std::string udp_line) {
        send_ms_ = panel_ms;
        tcp_line_ = std::move(tcp_line);
        udp_line_ = std::move(udp_line);
    }

    void show(const loop::LiveFrame& frame) override {
        // Texts gather over the whole run because a setting may be on the display only for a
        // while. A frame without a readable display adds the default text, which does no harm as
        // the tests only ask whether certain texts are in the set.
        menu_texts.insert(nmea::read_vario_display(frame.views).value_or(nmea::VarioDisplay{}).menu_text);
        char chunk[8192];
        // Shared by both read loops. With nothing left to read, the calls set it and return 0
        // instead of throwing, and that 0 ends each loop.
        boost::system::error_code error;
        while (std::size_t got = tcp_.read_some(asio::buffer(chunk), error)) take(tcp_text_, tcp, std::string_view(chunk, got), frame);
        asio::ip::udp::endpoint from;
        while (std::size_t got = udp_.receive_from(asio::buffer(chunk), from, 0, error)) {
            take(udp_text_, udp, std::string_view(chunk, got), frame);
            // The panel's UDP address is learnt from its own datagrams, so the app can answer over
            // UDP only after it has received something.
            panel_udp_ = from;
        }
        // Reading comes before sending, so lines drained on this frame carry a time equal to
        // sent_ms at the latest and settings_after() leaves them out. Resetting send_ms_ makes the
        // send happen once.
        if (send_ms_ && frame.time.panel_ms >= *send_ms_) {
            asio::write(tcp_, asio::buffer(tcp_line_));
            if (!udp_line_.empty()) udp_.send_to(asio::buffer(udp_line_), panel_udp_);
            sent_ms = frame.time.panel_ms;
            send_ms_.reset();
        }
    }

    struct Line {
        std::int64_t panel_ms;
        std::string text;
    };
    std::vector<Line> tcp, udp;
    std::set<std::string> menu_texts;
    // The time of the frame that really sent, which can be later than the time asked for; empty
    // until then.
    std::optional<std::int64_t> sent_ms;

private:
    // Bytes need not arrive in whole lines, so `text` keeps the unfinished tail for the next call:
    // "$GPR" waits there until "MC,...\r\n" completes it. TCP and UDP each pass their own text, or
    // their halves would mix. A line gets the time of the frame on which its end arrived.
    static void take(std::string& text, std::vector<Line>& lines, std::string_view bytes, const loop::LiveFrame& frame) {
        text += bytes;
        for (std::size_t end; (end = text.find("\r\n")) != std::string::npos; text.erase(0, end + 2)) {
            lines.push_back({frame.time.panel_ms, text.substr(0, end)});
        }
    }
    // Declared before the sockets, which are built on it and must be destroyed before it.
    asio::io_context context_;
    asio::ip::tcp::socket tcp_;
    asio::ip::udp::socket udp_;
    asio::ip::udp::endpoint panel_udp_;
    std::string tcp_text_, udp_text_;
    std::optional<std::int64_t> send_ms_;
    std::string tcp_line_, udp_line_;
};

// The fields are views, so callers pass lines that live on in a vector or map. Field 0 is the
// sentence's name without the $. A bad checksum fails the test but does not stop it.
std::vector<std::string_view> fields(const std::string& line) {
    const nmea::CheckedSentence checked = nmea::check_sentence(line);
    EXPECT_EQ(checked.problem, nmea::SentenceProblem::none) << line;
    return nmea::sentence_fields(checked.body);
}

// Lines keep their order of arrival under each name, so back() is the latest sentence of its kind.
std::map<std::string, std::vector<std::string>> by_name(const std::vector<StandInApp::Line>& lines) {
    std::map<std::string, std::vector<std::string>> named;
    for (const auto& line : lines) named[std::string(fields(line.text)[0])].push_back(line.text);
    return named;
}

// The settings sentences that came after the app's, in order.
std::vector<std::string> settings_after(const std::vector<StandInApp::Line>& lines, std::int64_t after_ms) {
    std::vector<std::string> found;
    for (const auto& line : lines) {
        // Strictly later than the send, and cut before the checksum, so that the tests can write
        // the expected sentence without working one out.
        if (line.panel_ms > after_ms && line.text.starts_with("$LXWP2")) found.push_back(line.text.substr(0, line.text.find('*')));
    }
    return found;
}

struct NmeaPanel {
    // The order matters: the TCP link opens first on a port the system picks, the app needs that
    // port to connect, and the UDP link needs the port the app has bound. The output comes last,
    // as it takes over both links.
    NmeaPanel(loop::LiveSource& source, std::int64_t start_wall_ms) : panel(source, start_wall_ms) {
        std::vector<std::unique_ptr<nmea::AppLink>> server;
        server.push_back(nmea::open_app_link({true, "127.0.0.1", 0}, "127.0.0.1"));
        const std::uint16_t port = server.back()->local_port();
        app = std::make_unique<StandInApp>(port);
        server.push_back(nmea::open_app_link({false, "127.0.0.1", app->udp_port()}, "127.0.0.1"));
        output = std::make_unique<nmea::NmeaOutput>(std::move(server), panel.session(), warnings);
    }
    void run(double seconds) {
        loop::SimulatedFrameClock clock(55);
        loop::LiveOptions options;
        options.clock = &clock;
        options.seconds = seconds;
        loop::LiveOutput* outputs[] = {output.get(), app.get()};
        loop::run_live(panel, panel_source(), outputs, output.get(), options);
    }
    loop::LiveSource& panel_source();
    // Members go in reverse order, so the output is destroyed before the app, the warnings stream
    // and the panel whose session it was given.
    loop::LivePanel panel;
    std::ostringstream warnings;
    std::unique_ptr<StandInApp> app;
    std::unique_ptr<nmea::NmeaOutput> output;
    // Must be set before run(), which dereferences it through panel_source().
    loop::LiveSource* source = nullptr;
};
loop::LiveSource& NmeaPanel::panel_source() { return *source; }

std::string framed(std::string_view body) {
    std::string line = nmea::framed_sentence(body);
    return line;
}

TEST(NmeaOut, TheBuiltInFlightReachesBothAppsAndTheirSettingsTheVariometer) {
    flight::FlightSource source(flight::make_scenario("default", 1));
    NmeaPanel nmea(source, 1'700'000'000'000);   // 14 November 2023, 22:13:20 UTC
    nmea.source = &source;
    nmea.app->send_at(60'000, framed("PFLX2,2.0,1.20,10,,,,"), "");
    nmea.run(100.0);

    for (const auto* lines : {&nmea.app->tcp, &nmea.app->udp}) {
        auto named = by_name(*lines);
        for (const char* name : {"GPRMC", "GPGGA", "PGRMZ", "LXWP0", "POV", "LXWP2"}) EXPECT_FALSE(named[name].empty()) << name;
        // Once a second and four times a second over the 100 s.
        EXPECT_NEAR(named["GPRMC"].size(), 100.0, 2.0);
        // Four a second for 100 s makes 400; the tolerance is one second's worth.
        EXPECT_NEAR(named["LXWP0"].size(), 400.0, 4.0);
        const auto rmc = fields(named["GPRMC"].back());
        EXPECT_EQ(rmc[2], "A");
        EXPECT_EQ(rmc[9], "141123") << "the panel's date";
        EXPECT_TRUE(rmc[3].starts_with("50")) << rmc[3];
        EXPECT_EQ(rmc[4], "N");
        EXPECT_EQ(rmc[6], "E");
        const auto lx = fields(named["LXWP0"].back());
        // Checked with ASSERT because the lines below index into the fields. The 13 are the name
        // and 12 values, of which the last three may be empty.
        ASSERT_EQ(lx.size(), 13u);
        for (std::size_t i = 1; i <= 9; ++i) EXPECT_FALSE(lx[i].empty()) << "LXWP0 field " << i;
        EXPECT_GT(std::stod(std::string(lx[2])), 60.0) << "flying";
    }
    // The display showed each setting as the app asked, and each came back once.
    for (const char* shown : {"MC    2.0", "MPOL  -10", "FBL 48 KP"}) EXPECT_TRUE(nmea.app->menu_texts.contains(shown)) << shown;
    ASSERT_TRUE(nmea.app->sent_ms);
    for (const auto* lines : {&nmea.app->tcp, &nmea.app->udp}) {
        // Comparing the whole list proves both the values and that they came once. The app asked
        // over TCP alone, yet the UDP side must hear of it too.
        EXPECT_EQ(settings_after(*lines, *nmea.app->sent_ms), std::vector<std::string>{"$LXWP2,2.0,1.20,10,,,,"});
    }
    // Sentences are counted, not values: this one set three things at once.
    EXPECT_EQ(nmea.output->input_counts().settings, 1u);
}

TEST(NmeaOut, TheSharedLogsReplayTakesMacCreadyFromAnOpenVarioApp) {
    const std::filesystem::path log = std::filesystem::path(SHARED_FLIGHTS_DIR) / "ls1-2017-07-17.igc";
    if (!std::filesystem::exists(log)) {
        GTEST_SKIP() << "the shared flight log is missing: " << log << " (configure with -DPANEL_SHARED_FLIGHTS=DIR)";
    }
    std::ostringstream warnings;
    log::LogLiveSource source(log, log::VarioMode::vario, warnings);
    // The panel's clock starts at the log's own start time, which is why the date checked below is
    // the log's.
    NmeaPanel nmea(source, *source.start_wall_ms());
    nmea.source = &source;
    // Over UDP an OpenVario app (MacCready, bugs as the performance kept), over TCP an LX app's ballast.
    nmea.app->send_at(60'000, framed("PLXV0,BAL,W,1.10"), framed("POV,C,MC,1.5") + framed("POV,C,BU,0.95"));
    nmea.run(120.0);
    // The app gave 0.95 as the performance kept, a loss of 5 percent: the display shows -5 and the
    // sentence sent back carries 5.
    for (const char* shown : {"MC    1.5", "MPOL   -5", "FBL 44 KP"}) EXPECT_TRUE(nmea.app->menu_texts.contains(shown)) << shown;
    for (const auto* lines : {&nmea.app->tcp, &nmea.app->udp}) {
        auto named = by_name(*lines);
        for (const char* name : {"GPRMC", "GPGGA", "PGRMZ", "LXWP0", "POV"}) EXPECT_FALSE(named[name].empty()) << name;
        EXPECT_EQ(fields(named["GPRMC"].back())[9], "170717") << "the log's date";
        // Three sentences over two links, all sent on one frame, come back as a single sentence
        // holding all three settings.
        EXPECT_EQ(settings_after(*lines, *nmea.app->sent_ms), std::vector<std::string>{"$LXWP2,1.5,1.10,5,,,,"});
    }
}

}  // namespace
