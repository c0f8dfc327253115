// panel live started with a settings file, as a user starts it: the window
// (in a virtual X server), a browser viewer (over the panel's WebSocket) and
// the headless screenshot stand as the file's layout says, and a broken file
// is refused at its line before anything opens; panel inputs lists the
// bindings of the same file.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "bench/core/panel_session.h"
#include "tests/support/panel_command.h"
#include "tests/support/png_picture.h"

namespace {

namespace fs = std::filesystem;
namespace asio = boost::asio;
namespace websocket = boost::beast::websocket;
using nlohmann::json;

// Starts the panel program itself with settings files written to a temporary folder, and judges it
// by its exit code, its output and its pictures. The fixture makes the folder before each test and
// deletes it after; write() puts a file there and returns the path to pass on. The layout test
// works out for itself where each gauge belongs, then compares that with the frame sent to a
// browser viewer. The window's screenshot is held against that frame and the headless one against
// the window's, so each run has to finish before its picture is read.
class SettingsInAPanel : public ::testing::Test {
protected:
    void SetUp() override {
        // The process number keeps test programs running side by side out of each other's folders.
        dir_ = fs::temp_directory_path() / ("panel-settings-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path write(const std::string& name, const std::string& text) const {
        // The stream is a temporary: it is flushed and closed at the end of this statement, before
        // a panel is told to read the file. A folder named in the path must exist already.
        std::ofstream(dir_ / name) << text;
        return dir_ / name;
    }

    fs::path dir_;
};

TEST_F(SettingsInAPanel, ABrokenFileIsRefusedAtItsLineAndNothingRuns) {
    const fs::path file = write("broken.toml", "[panel]\nfps = 30\nsecnds = 5\n\n[layouts.l]\nzendavar = { x = 0, y = 0 }\n");
    // A key the command line overrides is checked all the same.
    const test_support::Finished run = test_support::PanelRun("live --headless --seconds 1 --fps 20 --config " + file.string()).finish();
    EXPECT_EQ(run.exit_code, 2) << run.output;
    EXPECT_NE(run.output.find("panel live: " + file.string() + ":3: no key 'secnds' in [panel]"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(file.string() + ":6: [layouts.l] zendavar takes its size, or its width and its height"), std::string::npos)
        << run.output;
    // The line counting the frames is printed by a session that ran, so it must be missing.
    EXPECT_EQ(run.output.find("frames in"), std::string::npos) << "the session ran: " << run.output;

    // A file asked for by name has to be there: it is an error, not a reason to go on with the
    // defaults.
    const test_support::Finished missing = test_support::PanelRun("config --config " + (dir_ / "none.toml").string()).finish();
    EXPECT_EQ(missing.exit_code, 2);
    EXPECT_NE(missing.output.find("none.toml: cannot read the settings file"), std::string::npos) << missing.output;
}

TEST_F(SettingsInAPanel, PanelInputsBindsAsTheUsualFileSaysAndRefusesABadOne) {
    // The folder searched under XDG_CONFIG_HOME; write() creates files but no folders.
    fs::create_directories(dir_ / "glider-panel");
    write("glider-panel/panel.toml", "[keys]\nvario_plus = \"KP8\"\n[inputs]\nradio_mhz_up = \"button 1\"\n");
    const test_support::Finished listed = test_support::PanelRun("inputs --bindings", "XDG_CONFIG_HOME=" + dir_.string()).finish();
    EXPECT_EQ(listed.exit_code, 0) << listed.output;
    // A setting replaces what it names and leaves the rest. vario_plus gets KP8 as its key and
    // keeps its default input, radio_mhz_up gets button 1 and keeps its default key, and
    // vario_minus, not in the file, keeps its key.
    for (const char* bound : {"vario_plus: vario: plus (MacCready up)\n  keys: \"KP8\"\n  inputs: \"hat 0 up\"\n",
                              "radio_mhz_up: radio: MHz up\n  keys: \".\"\n  inputs: \"button 1\"\n",
                              "vario_minus: vario: minus (MacCready down)\n  keys: \"Down\"\n"}) {
        EXPECT_NE(listed.output.find(bound), std::string::npos) << bound << " in:\n" << listed.output;
    }

    // Refused whole, as panel live refuses it: a binding, or a key of another section.
    const struct Case {
        const char* text;
        const char* said;
    } cases[] = {
        {"[keys]\nvario_plus = \"Up\"\nvario_minus = \"Up\"\n", ":1: [keys]: "},
        {"[keys]\nvario_plus = \"KP8\"\n[panel]\nfsp = 20\n", ":4: no key 'fsp' in [panel]"},
    };
    for (const Case& c : cases) {
        const fs::path file = write("bad.toml", c.text);
        const test_support::Finished run = test_support::PanelRun("inputs --bindings --config " + file.string()).finish();
        EXPECT_EQ(run.exit_code, 2) << run.output;
        EXPECT_NE(run.output.find("panel inputs: " + file.string() + c.said), std::string::npos) << run.output;
        // No action may be listed, not even from the defaults.
        EXPECT_EQ(run.output.find("vario_plus:"), std::string::npos) << "listed all the same: " << run.output;
    }
}

// A port no one listens on now, for the panel's server.
int free_port() {
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zeroed, so the port is 0, which asks the system to choose a free one.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    // Goes in as the size of the buffer and comes back as the size of the address written to it.
    socklen_t length = sizeof address;
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(probe);
    // The port comes in network byte order. The socket is closed by now, which leaves the port for
    // the panel to listen on.
    return ntohs(address.sin_port);
}

// The shell's command -v ends with status 0 when it finds the program.
bool program_found(const char* name) { return std::system(("command -v " + std::string(name) + " >/dev/null 2>&1").c_str()) == 0; }

// The expected places are built from these, so they have to be the values the panel itself uses.
constexpr double margin_px = 28.0, gap_px = 22.0;   // the panel's spacing at scale 1

// The share of the pixels two pictures of one size have alike, but for a little.
double alike_share(const test_support::PngPicture& a, const test_support::PngPicture& b) {
    std::size_t alike = 0;
    // Three bytes make a pixel. The second picture is read at the first one's indices, so callers
    // check that width and height agree before they call this.
    for (std::size_t i = 0; i < a.rgb.size(); i += 3) {
        bool same = true;
        // Each of the three colours may differ by up to 8: 100 and 108 are alike, 100 and 109 are
        // not.
        for (std::size_t c = 0; c < 3; ++c) same = same && std::abs(a.rgb[i + c] - b.rgb[i + c]) <= 8;
        alike += same ? 1 : 0;
    }
    return static_cast<double>(alike) / static_cast<double>(a.rgb.size() / 3);
}

TEST_F(SettingsInAPanel, TheWindowAndABrowserStandAsTheLayoutSays) {
    if (!program_found("xvfb-run") || !program_found("Xvfb")) GTEST_SKIP() << "no xvfb-run: scripts/install-dependencies.sh installs it";
    // Chosen before the settings are written, as the file has to name it.
    const int port = free_port();
    // The run ends by itself after its 8 seconds, which must leave the viewer below time to
    // connect and get its frame. The grid has two columns and two rows, with zendavar over both
    // rows of the first.
    const fs::path settings = write("panel.toml",
                                    "[panel]\n"
                                    "seconds = 8\n"
                                    "[window]\n"
                                    "layout = \"stack\"\n"
                                    "[browser]\n"
                                    "serve = \"127.0.0.1:" + std::to_string(port) + "\"\n"
                                    "[sound]\n"
                                    "volume = 0\n"
                                    "[layouts.stack]\n"
                                    "columns = 2\n"
                                    "rows = 2\n"
                                    "zendavar = { column = 0, row = 0, rows = 2 }\n"
                                    "pollavar = { column = 1, row = 0 }\n"
                                    "fartelo = { column = 1, row = 1 }\n");
    const fs::path screenshot = dir_ / "window.png";

    // Where the grid puts each gauge, worked out here from the gauges' sizes: square cells as wide
    // as the widest gauge at its nominal size, each gauge as large as its cells let it.
    bench::PanelSession session;
    struct Expected {
        std::string module;
        double x, y, width, height;
    };
    std::vector<Expected> expected;
    double px_per_mm = 1.0, cell = 0.0;
    long largest_area = 0;
    std::map<std::string, bench::GaugeView> views;
    for (const char* module : {"zendavar", "pollavar", "fartelo"}) {
        const bench::GaugeView view = session.load(module).view();
        views.emplace(module, view);
        const long area = static_cast<long>(view.background_width) * view.background_height;
        // The gauge with the largest background sets the scale for all of them: one of 400 by 400
        // pixels for 80 mm gives 5 pixels a mm. A gauge without a size in mm is passed over, which
        // also keeps the division from meeting a zero.
        if (view.size_mm > 0 && area > largest_area) {
            largest_area = area;
            px_per_mm = static_cast<double>(view.background_width) / view.size_mm;
        }
    }
    // Needs the final scale, hence a second pass. At 5 pixels a mm, gauges of 60 and 80 mm are 300
    // and 400 pixels wide, and the cell becomes 400.
    for (const auto& [module, view] : views) cell = std::max(cell, view.size_mm * px_per_mm);
    // Fits a gauge in its cells with its shape kept, and centres it. With cells of 400, two rows
    // make a box 822 high, the gap included. A gauge of 200 by 700 is held by the height there:
    // 822 / 700 is about 1.174, so it is about 234.9 wide and starts 82.6 in from the box's left
    // edge.
    const auto fitted = [&](const std::string& module, int column, int row, int rows) {
        const bench::GaugeView& view = views.at(module);
        const double box_width = cell, box_height = rows * cell + (rows - 1) * gap_px;
        const double fit = std::min(box_width / view.background_width, box_height / view.background_height);
        const double x = margin_px + column * (cell + gap_px), y = margin_px + row * (cell + gap_px);
        return Expected{module, x + (box_width - view.background_width * fit) / 2, y + (box_height - view.background_height * fit) / 2,
                        view.background_width * fit, view.background_height * fit};
    };
    // In the order of the layout's table, which is also the order the panel must send them in.
    expected = {fitted("zendavar", 0, 0, 2), fitted("pollavar", 1, 0, 1), fitted("fartelo", 1, 1, 1)};
    // Two margins, two cells and one gap: 878 with cells of 400. There are as many rows as
    // columns, so this is both the width and the height.
    const int side_px = static_cast<int>(std::lround(2 * margin_px + 2 * cell + gap_px));

    // The panel runs on beside the test from here. xvfb-run -a picks a free display number, and
    // the dummy audio driver does without a sound device. The virtual screen has to be large
    // enough for the window, or the sizes compared below would not hold.
    test_support::PanelRun panel("live --config " + settings.string() + " --screenshot " + screenshot.string(),
                                 "SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1600x900x24'");

    // A browser viewer of the same layout, at the window's size.
    asio::io_context io;
    websocket::stream<asio::ip::tcp::socket> viewer(io);
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // The server starts listening some time after the process starts, so refused connections are
    // tried again for up to a minute.
    for (;;) {
        boost::system::error_code error;
        viewer.next_layer().connect({asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)}, error);
        if (!error) break;
        // A socket whose connect failed is closed, so that the next try opens a new one.
        viewer.next_layer().close();
        ASSERT_LT(std::chrono::steady_clock::now(), give_up) << "the panel's server never answered";
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    viewer.handshake("127.0.0.1:" + std::to_string(port), "/ws?layout=stack");
    boost::beast::flat_buffer buffer;
    viewer.read(buffer);
    const json hello = json::parse(boost::beast::buffers_to_string(buffer.data()))["hello"];
    EXPECT_EQ(hello["gauges"], json({"zendavar", "pollavar", "fartelo"}));
    viewer.text(true);
    // Asks for the canvas at the window's own size, so that the two pictures can be compared pixel
    // by pixel.
    viewer.write(asio::buffer("size " + std::to_string(side_px) + " " + std::to_string(side_px)));
    json header;
    std::string frame;
    do {
        // read adds to the buffer, so the message before has to be dropped first.
        buffer.consume(buffer.size());
        viewer.read(buffer);
        frame = boost::beast::buffers_to_string(buffer.data());
        std::uint32_t length = 0;
        // Four bytes, lowest first, give the length of the JSON header, so they are put together
        // from the last one down: 44, 1, 0, 0 is 300. The cast to an unsigned byte keeps values
        // from 128 up from turning negative.
        for (int i = 3; i >= 0; --i) length = length << 8 | static_cast<std::uint8_t>(frame[static_cast<std::size_t>(i)]);
        header = json::parse(frame.substr(4, length));
        // Leaves the picture's bytes, once the header has been read out of the same string. The
        // loop goes round again for frames whose header lists no gauges.
        frame = frame.substr(4 + length);
    } while (!header.contains("gauges"));
    ASSERT_EQ(header["gauges"].size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const json& place = header["gauges"][i];
        const Expected& e = expected[i];
        EXPECT_EQ(place["module"], e.module);
        const std::vector<int> rect = place["rect"];
        // The panel gives whole pixels and the places worked out here have fractions, hence the
        // tolerance of one.
        EXPECT_NEAR(rect[0], e.x, 1.0) << e.module;
        EXPECT_NEAR(rect[1], e.y, 1.0) << e.module;
        EXPECT_NEAR(rect[2], e.width, 1.0) << e.module;
        EXPECT_NEAR(rect[3], e.height, 1.0) << e.module;
    }
    // The viewer's first frame is its whole canvas.
    const test_support::PngPicture canvas = test_support::read_png_bytes(frame);
    ASSERT_EQ(canvas.width, side_px);
    ASSERT_EQ(canvas.height, side_px);
    viewer.close(websocket::close_code::normal);

    // Waits for the run to end, after which the screenshot can be read.
    const test_support::Finished run = panel.finish();
    ASSERT_EQ(run.exit_code, 0) << run.output;
    // The window: the layout's size at scale 1, and drawn as the browser's canvas is, but
    // for what moved between the two (the parked glider's instruments hardly move).
    const test_support::PngPicture window = test_support::read_png(screenshot);
    ASSERT_EQ(window.width, side_px);
    ASSERT_EQ(window.height, side_px);
    // A share of 0.95 lets a needle move between the two pictures but not a gauge stand elsewhere.
    // For 878 by 878 pixels, some 38,500 may differ.
    EXPECT_GT(alike_share(window, canvas), 0.95) << "the window stands otherwise than the browser";

    // Without a window, the screenshot is what the window would show.
    const fs::path headless = dir_ / "headless.png";
    // The same settings file without the virtual screen. --seconds 2 on the command line wins over
    // the file's 8.
    const test_support::Finished drawn =
        test_support::PanelRun("live --config " + settings.string() + " --headless --speed 4 --seconds 2 --screenshot " + headless.string())
            .finish();
    ASSERT_EQ(drawn.exit_code, 0) << drawn.output;
    const test_support::PngPicture picture = test_support::read_png(headless);
    ASSERT_EQ(picture.width, side_px);
    ASSERT_EQ(picture.height, side_px);
    EXPECT_GT(alike_share(window, picture), 0.95) << "the headless screenshot stands otherwise than the window";
}

}  // namespace
