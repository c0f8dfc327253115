// `panel live` with a feed, run as a user runs it (without a window): a
// recording played faster, FlightGear's datagrams over loopback UDP recorded
// and answered, and the options a feed refuses.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "bench/sources/feeds/feed_command_options.h"
#include "bench/sources/feeds/feed_recording.h"
#include "bench/sources/feeds/udp_socket.h"
#include "tests/sources/feeds/flightgear_datagrams.h"
#include "tests/sources/feeds/nmea_sentences.h"
#include "tests/sources/feeds/xplane_stand_in.h"
#include "tests/support/panel_command.h"
#include "tests/support/trace_csv.h"

namespace feeds_test {
namespace {

namespace fs = std::filesystem;

using test_support::Finished;
using test_support::read_trace;

// Starts `panel live ARGS` now; finish() waits for it.
class PanelRun : public test_support::PanelRun {
public:
    explicit PanelRun(const std::string& args) : test_support::PanelRun("live " + args) {}
};

// The name given here carries the prefix "live-feed-", which the expected outputs further down
// repeat: "flight.nmea" must show up as "live-feed-flight.nmea".
fs::path scratch(const std::string& name) {
    const fs::path file = fs::path(testing::TempDir()) / ("live-feed-" + name);
    // A file left by an earlier run goes first, so whatever a test reads afterwards was written by
    // its own panel; mkfifo in the pipe test would also refuse an existing name.
    fs::remove(file);
    return file;
}

TEST(LiveFeedCommand, PlaysARecordingFasterAndTracesTheLoss) {
    const fs::path trace = scratch("played.csv");
    PanelRun run("--headless --feed file:" + std::string(RECORDINGS_DIR) + "/flightgear-flight.rec --speed 4 --trace " +
                 trace.string());
    const Finished finished = run.finish();
    ASSERT_EQ(finished.exit_code, 0) << finished.output;
    EXPECT_NE(finished.output.find("recording flightgear-flight.rec (FlightGear)"), std::string::npos) << finished.output;
    const auto rows = read_trace(trace);
    ASSERT_FALSE(rows.empty());
    EXPECT_GE(std::stod(rows.back().at("time_s")), 27.5) << "the session ends once the recording has played out";
    // The EXPECTs inside the loop pass silently if no row falls into their time window. `lost` and
    // `resumed` prove that rows were there, while the two airspeed flags need just one matching
    // row in their window, so the needle may still be moving in others.
    bool climbing_at_50 = false, cruising_at_70 = false, lost = false, resumed = false;
    for (const auto& row : rows) {
        const double t = std::stod(row.at("time_s"));
        const double airspeed = std::stod(row.at("fartelo.airspeed_needle_value"));
        // An exact comparison works because the value comes from the trace's decimal text:
        // "50.0000" parses to exactly 50.0.
        if (t > 1.0 && t < 5.5) climbing_at_50 = climbing_at_50 || airspeed == 50.0;
        if (t > 7.0 && t < 25.0) cruising_at_70 = cruising_at_70 || airspeed == 70.0;
        const std::string& status = row.at("source_status");
        // The windows keep clear of the changes: between 26.5 and 27.1 s and between 28.4 and 28.6
        // s nothing is checked, so the frame at which the status flips may shift a little.
        if (t > 27.1 && t < 28.4) {
            EXPECT_EQ(status, "no data from recording flightgear-flight.rec") << t << " s";
            lost = true;
        }
        if (t > 28.6 && t < 29.8) {
            EXPECT_EQ(status, "") << t << " s";
            resumed = true;
        }
        if (t > 24.5 && t < 26.5) {
            EXPECT_EQ(row.at("radiqon.frequency"), "130.12") << t << " s";
        }
    }
    EXPECT_TRUE(climbing_at_50 && cruising_at_70 && lost && resumed);
}

TEST(LiveFeedCommand, ListensToFlightGearRecordsItAndAnswersIt) {
    // Free ports for the panel and for FlightGear's input, found by asking the system.
    bench::feeds::UdpSocket simulator_input = bench::feeds::UdpSocket::bound({"127.0.0.1", 0});
    // The temporary socket closes at the end of this statement, which frees its port for the panel
    // to bind. `simulator_input` instead stays open, so the panel's answers wait in it until the
    // thread reads them.
    const std::uint16_t panel_port = bench::feeds::UdpSocket::bound({"127.0.0.1", 0}).local_port();
    const fs::path trace = scratch("udp.csv");
    const fs::path recording = scratch("udp.rec");
    PanelRun run("--headless --seconds 3 --feed flightgear:" + std::to_string(panel_port) + " --send-port " +
                 std::to_string(simulator_input.local_port()) + " --trace " + trace.string() + " --record " + recording.string());
    // The simulator sends ten times a second until the panel has ended, however
    // long a busy machine takes to start it, and one bad datagram a little after
    // the panel's first answer shows that it runs.
    bench::feeds::UdpSocket simulator = bench::feeds::UdpSocket::unbound();
    const std::string datagram = flightgear_datagram({.vertical_speed_fps = 3.2808, .airspeed_kt = 60.0, .com_mhz = 122.5});
    // One comma makes two fields, the count that the panel's warning must name.
    const std::string bad_datagram = "glider-panel-1,oops\n";
    // The thread writes this without a lock. The test body may read it only after the join.
    std::optional<bench::feeds::ReceivedDatagram> answer;
    std::atomic<bool> panel_ended = false;
    std::thread simulator_thread([&] {
        int sent_since_answer = 0;
        while (!panel_ended) {
            // Only the first answer is kept; once it is there, later ones stay unread in the
            // socket. The loop relies on receive() returning at once when nothing has come, as the
            // datagrams must keep flowing.
            if (!answer) answer = simulator_input.receive();
            // The short circuit starts the count with the pass that gets the answer. That pass
            // makes 1 and the third makes 3, so the bad datagram goes out about 200 ms after the
            // answer, once, in place of a good one.
            const bool bad_now = answer && ++sent_since_answer == 3;
            simulator.send_to({"127.0.0.1", panel_port}, bad_now ? bad_datagram : datagram);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    const Finished finished = run.finish();
    // The flag must be set before the join, or the loop would never end. Both must come before the
    // first ASSERT, which returns from the test on failure: destroying a thread that is still
    // joinable terminates the whole program.
    panel_ended = true;
    simulator_thread.join();
    ASSERT_EQ(finished.exit_code, 0) << finished.output;
    EXPECT_NE(finished.output.find("FlightGear on 127.0.0.1:" + std::to_string(panel_port)), std::string::npos) << finished.output;
    EXPECT_NE(finished.output.find("flightgear: skipped a bad datagram: field count: 2 fields"), std::string::npos) << finished.output;

    const bench::feeds::Recording recorded = bench::feeds::read_recording(recording);
    EXPECT_EQ(recorded.protocol->name, "flightgear");
    // Three seconds at ten a second give about 30 datagrams, so 10 leaves room for a slow start.
    ASSERT_GE(recorded.datagrams.size(), 10u) << finished.output;
    // The bad datagram went out early and once, so the last one recorded is a good one, byte for
    // byte as it was sent.
    EXPECT_EQ(recorded.datagrams.back().bytes, datagram);
    bool bad_one_recorded = false;
    for (const auto& d : recorded.datagrams) bad_one_recorded = bad_one_recorded || d.bytes == bad_datagram;
    EXPECT_TRUE(bad_one_recorded) << "a recording keeps the bad datagrams too";

    const auto rows = read_trace(trace);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back().at("fartelo.airspeed_needle_value"), "60.0000");
    EXPECT_EQ(rows.back().at("source_status"), "");
    ASSERT_TRUE(answer) << "the radio's start tunes FlightGear";
    // The simulator reports 122.5 MHz all along, so the 118.000 comes from the panel's own radio.
    EXPECT_EQ(answer->bytes, "118.000,1013.25\n");
}

TEST(LiveFeedCommand, AKilledSessionKeepsItsRecordingButTheLastSecond) {
    const std::uint16_t panel_port = bench::feeds::UdpSocket::bound({"127.0.0.1", 0}).local_port();
    const fs::path recording = scratch("killed.rec");
    // SIGKILL after four seconds: nothing of the panel's own ending runs.
    test_support::PanelRun run("live --headless --feed condor:" + std::to_string(panel_port) + " --record " + recording.string(),
                               "timeout -s KILL 4");
    bench::feeds::UdpSocket simulator = bench::feeds::UdpSocket::unbound();
    std::atomic<bool> panel_ended = false;
    std::atomic<int> sent = 0;
    std::thread simulator_thread([&] {
        while (!panel_ended) {
            simulator.send_to({"127.0.0.1", panel_port}, "time=12.5\nairspeed=25\naltitude=1000\nvario=" + std::to_string(sent++) + "\n");
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    const Finished finished = run.finish();
    panel_ended = true;
    simulator_thread.join();
    // A panel that failed to start would give a nonzero code too, so it is the checks on the
    // recording that show it ran.
    EXPECT_NE(finished.exit_code, 0) << "killed";
    const bench::feeds::Recording recorded = bench::feeds::read_recording(recording);
    // This also guards front() and back() below, which need a recording that isn't empty.
    ASSERT_GE(recorded.datagrams.size(), 10u) << "a busy machine may start the panel late, but not by three seconds";
    const bench::feeds::RecordedDatagram& last = recorded.datagrams.back();
    // Ten datagrams 100 ms apart span only about 900 ms, so this asks for a little more than the
    // count above does.
    EXPECT_GE(last.arrival_ms, recorded.datagrams.front().arrival_ms + 1000) << "more than its first second was kept";
}

TEST(LiveFeedCommand, SubscribesToXPlaneAndCancelsAtTheEnd) {
    XPlaneStandIn xplane;
    const fs::path trace = scratch("xplane.csv");
    PanelRun run("--headless --seconds 2 --feed xplane:127.0.0.1:" + std::to_string(xplane.endpoint().port) + " --trace " + trace.string());
    // X-Plane answers ten times a second while the panel runs, whenever a busy machine starts it.
    std::atomic<bool> panel_ended = false;
    std::thread xplane_thread([&] {
        while (!panel_ended) {
            xplane.answer(flying_values(55.0F));
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        // The panel's last requests may arrive after the loop's final pass and wait in the socket.
        // This extra turn takes them in; without it the cancelled subscription could still be
        // listed below.
        xplane.serve();
    });
    const Finished finished = run.finish();
    panel_ended = true;
    xplane_thread.join();
    ASSERT_EQ(finished.exit_code, 0) << finished.output;
    EXPECT_NE(finished.output.find("X-Plane at 127.0.0.1:" + std::to_string(xplane.endpoint().port)), std::string::npos) << finished.output;
    const auto rows = read_trace(trace);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back().at("fartelo.airspeed_needle_value"), "55.0000");
    EXPECT_TRUE(xplane.subscriptions().empty()) << "the panel's end cancels its subscription";
    ASSERT_FALSE(xplane.writes().empty()) << "the radio's start tunes X-Plane";
    // 118 MHz expressed in kHz, a whole number that a float holds exactly.
    EXPECT_EQ(xplane.writes().front().value, 118000.0F);
}

TEST(LiveFeedCommand, PlaysAnNmeaFileFaster) {
    const fs::path file = scratch("flight.nmea");
    {
        // The enclosing block ends the stream's life, which flushes and closes the file before the
        // panel opens it.
        std::ofstream out(file, std::ios::binary);
        for (int second = 0; second <= 8; ++second) {
            // The text is six digits, 100000 to 100008, and a terminator: nine sentences that span
            // 8 s.
            char time[16];
            std::snprintf(time, sizeof time, "1000%02d", second);
            out << nmea("GPRMC," + std::string(time) + ",A,4807.038,N,01131.000,E,040.0,084.4,230394,003.1,W") << "\r\n"
                << lxwp0_cruise() << "\r\n";
        }
    }
    const fs::path trace = scratch("nmea.csv");
    const Finished finished = PanelRun("--headless --speed 4 --feed nmea-file:" + file.string() + " --trace " + trace.string()).finish();
    ASSERT_EQ(finished.exit_code, 0) << finished.output;
    EXPECT_NE(finished.output.find("NMEA file live-feed-flight.nmea"), std::string::npos) << finished.output;
    const auto rows = read_trace(trace);
    ASSERT_FALSE(rows.empty());
    // The panel's clock runs four times as fast: the 8 s of sentences and the second that tells they ended.
    EXPECT_GE(std::stod(rows.back().at("time_s")), 8.0);
    // 8 s of sentences and 1 s of silence make 9 s, which leaves 1.5 s of slack. A session that
    // failed to end with its file would run past this.
    EXPECT_LT(std::stod(rows.back().at("time_s")), 10.5);
    EXPECT_EQ(rows.back().at("fartelo.airspeed_needle_value"), "50.0000");
}

TEST(LiveFeedCommand, RefusesWhatAFeedCannotDo) {
    const fs::path bad_recording = scratch("bad.rec");
    std::ofstream(bad_recording) << "# glider-panel feed recording 1: flightgear\n100 x\n50 y\n";
    struct Case {
        std::string args;
        std::string said;
    };
    const Case cases[] = {
        {"--feed msfs", "'msfs' is not a feed"},
        {"--feed flightgear:70000", "'70000' is no port"},
        {"--feed flightgear --speed 4", "--speed is for the built-in flight, recordings and files"},
        {"--feed xplane --send-port 5000", "--send-port: X-Plane answers where the panel asks from"},
        {"--feed nmea --send-port 5000", "--send-port: NMEA takes nothing back"},
        {"--feed nmea-file:", "names no file (nmea-file:FILE)"},
        {"--feed file:/dev/zero", "/dev/zero: neither a regular file nor a pipe"},
        {"--feed nmea-file:/dev/zero", "/dev/zero: neither a regular file nor a pipe"},
        {"--feed file:" + fs::temp_directory_path().string(), ": a folder, not a file"},
        {"--feed condor --send-port 5000", "--send-port: Condor takes nothing back"},
        {"--feed file:" + bad_recording.string(), bad_recording.string() + ":3: arrival time 50 ms is before"},
        {"--feed file:" + bad_recording.string() + " --record x.rec", "go with a simulator's feed, not with a recording"},
        {"--record x.rec", "--listen, --send-port and --record go with --feed"},
        {"--feed flightgear --listen 192.0.2.1", "cannot listen on 192.0.2.1:5501"},
    };
    for (const Case& c : cases) {
        // The one-second limit ends a panel that wrongly accepts its arguments, which then shows
        // as exit code 0 instead of a test that hangs.
        const Finished finished = PanelRun("--headless --seconds 1 " + c.args).finish();
        EXPECT_EQ(finished.exit_code, 2) << c.args << ": " << finished.output;
        EXPECT_NE(finished.output.find(c.said), std::string::npos) << c.args << ": " << finished.output;
    }
}

TEST(LiveFeedCommand, FeedHelpListsEveryProtocolWithItsPort) {
    const Finished finished = PanelRun("--feed help").finish();
    EXPECT_EQ(finished.exit_code, 0) << finished.output;
    for (std::string_view line : {"flightgear[:PORT]", "(port 5501)", "condor[:PORT]", "(port 55278)", "xplane[:[HOST:]PORT]", "(port 49000)",
                                  "nmea[:PORT]", "nmea-tcp[:[HOST:]PORT]", "(port 10110)", "nmea-file:FILE", "file:FILE"}) {
        EXPECT_NE(finished.output.find(line), std::string::npos) << line << " in\n" << finished.output;
    }
}

TEST(LiveFeedCommand, APipeIsPlayedOnceAWriterComesAndTheWaitIsSaid) {
    const fs::path pipe = scratch("pipe.rec");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    PanelRun run("--headless --seconds 20 --speed 4 --feed file:" + pipe.string());
    // The writer opens once the panel reads (a panel that failed before would leave a blocking open hanging).
    int writer = -1;
    // Opening a pipe for writing without blocking fails as long as nobody reads it, so the open is
    // tried again: 600 times 50 ms, or about 30 s.
    for (int tries = 0; writer < 0 && tries < 600; ++tries) {
        writer = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer < 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // Closing the writer gives the panel its end of file, and with it the recording's end. If the
    // pipe never opened, the failure is reported only after finish(), so that the panel's output
    // can be shown with it.
    if (writer >= 0) {
        const std::string recording = "# glider-panel feed recording 1: flightgear\n0 " + bench::feeds::escape_datagram(cruising_datagram()) + "\n";
        EXPECT_EQ(::write(writer, recording.data(), recording.size()), static_cast<ssize_t>(recording.size()));
        ::close(writer);
    }
    const Finished finished = run.finish();
    ASSERT_GE(writer, 0) << "the panel never opened the pipe: " << finished.output;
    EXPECT_EQ(finished.exit_code, 0) << finished.output;
    EXPECT_NE(finished.output.find(pipe.string() + ": a pipe; waiting for a program to write into it"), std::string::npos) << finished.output;
    EXPECT_NE(finished.output.find("recording live-feed-pipe.rec (FlightGear)"), std::string::npos) << finished.output;
    fs::remove(pipe);
}

TEST(LiveFeedCommand, APortInUseIsNamed) {
    // The socket lives to the end of the test, so its port is still taken when the panel tries to
    // bind it.
    const bench::feeds::UdpSocket taken = bench::feeds::UdpSocket::bound({"127.0.0.1", 0});
    const Finished finished = PanelRun("--headless --seconds 1 --feed condor:" + std::to_string(taken.local_port())).finish();
    EXPECT_EQ(finished.exit_code, 2);
    EXPECT_NE(finished.output.find("cannot listen on 127.0.0.1:" + std::to_string(taken.local_port())), std::string::npos)
        << finished.output;
}

}  // namespace
}  // namespace feeds_test
