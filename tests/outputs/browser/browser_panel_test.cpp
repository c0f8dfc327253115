// The browser viewers driven frame by frame through a fake link: what a
// viewer paints from its messages is the panel as a renderer draws it, a
// viewer that has not painted its last frame gets nothing until it has and
// then the latest with everything changed since, a viewer's choice of gauges
// is its own, and only a viewer with the key works the controls.
#include "bench/outputs/browser/browser_panel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include <nlohmann/json.hpp>

#include "bench/loop/frame_loop.h"
#include "bench/render/panel_renderer.h"
#include "contract/host_tokens.h"
#include "tests/support/png_picture.h"
#include "tests/support/still_source.h"

namespace {

using namespace bench;
using namespace bench::browser;
using nlohmann::json;

// A parked glider whose airspeed indicator sweeps, so that every frame changes something.
class SweepSource : public test_support::StillSource {
public:
    // The base step runs first, then its airspeed is overwritten with a sawtooth: 40 kt at tick 0,
    // 187 kt at tick 49 (40 + 49 * 3), and 40 again at tick 50. The pointer returned is to the
    // source's own report, so it lives only as long as the source.
    const AircraftReport* step(const loop::FrameTime& time) override {
        StillSource::step(time);
        report.state.indicated_airspeed_kt = 40.0 + static_cast<double>(ticks.ticks() % 50) * 3.0;
        return &report;
    }
};

// Keeps a copy of each message per viewer in the order sent, so a test can count what went out as
// well as paint it. The list grows until paint_new empties it.
struct FakeLink : ViewerLink {
    std::map<ViewerId, std::vector<std::string>> frames;
    void send(ViewerId viewer, std::shared_ptr<const std::string> message, bool binary) override {
        EXPECT_TRUE(binary);
        frames[viewer].push_back(*message);
    }
};

// A viewer's canvas, painted from the frames as the page paints them.
struct Canvas {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;
    // Kept after painting: shown() takes the frame number to acknowledge from it, and the tests
    // read the rectangles and gauge places here.
    json last_header;
    // Sticky: one picture with an alpha channel sets it for good, so it tells that some frame
    // since the start came as changes over the old picture, not which one.
    bool transparent_png = false;

    // A message is a four-byte length, that many bytes of JSON, then the PNG. The fatal asserts
    // leave only this function, so after a failure the test goes on with a canvas partly painted.
    void paint(const std::string& message) {
        std::uint32_t length = 0;
        // The lowest byte comes first, so the loop runs from byte 3 down: 2C 01 00 00 gives 0x12C,
        // a header of 300 bytes. Without the cast a byte of 0x80 or more could be sign-extended
        // and spoil the sum.
        for (int i = 3; i >= 0; --i) length = length << 8 | static_cast<std::uint8_t>(message[static_cast<std::size_t>(i)]);
        last_header = json::parse(message.substr(4, length));
        const int w = last_header["width"], h = last_header["height"];
        // A new size drops the old picture and starts from black, so whatever the following frames
        // fail to cover stays black and shows up in a comparison with drawn_whole.
        if (w != width || h != height) {
            width = w;
            height = h;
            rgb.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3, 0);
        }
        const json& rects = last_header["rects"];
        const std::size_t bytes = last_header["png_bytes"];
        ASSERT_EQ(4 + length + bytes, message.size());
        if (rects.empty()) return;
        // As the page draws the picture over its canvas: a transparent pixel keeps what is there.
        png_image read{};
        // libpng's simplified reader wants the struct zeroed and the version set before the first
        // call, or it refuses to begin.
        read.version = PNG_IMAGE_VERSION;
        const std::string_view png = std::string_view(message).substr(4 + length);
        ASSERT_NE(png_image_begin_read_from_memory(&read, png.data(), png.size()), 0) << read.message;
        // Must be read before the next line, which asks for RGBA output and so replaces the file's
        // own format with one that has alpha whatever the picture was.
        transparent_png = transparent_png || (read.format & PNG_FORMAT_FLAG_ALPHA) != 0;
        read.format = PNG_FORMAT_RGBA;
        // The size macro works from the format just set, four bytes a pixel here, so the format
        // has to be chosen first. The stride of 0 passed below means rows packed without gaps.
        std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(read));
        ASSERT_NE(png_image_finish_read(&read, nullptr, rgba.data(), 0, nullptr), 0) << read.message;
        const int stacked_width = static_cast<int>(read.width), stacked_height = static_cast<int>(read.height);
        // The rectangles lie in the picture one below the other, each from column 0, and this is
        // the row where the current one begins. For [0,0,10,20] and [5,6,7,8] the second is read
        // from row 20 and painted at 5,6, so the picture must be at least 10 wide and 28 high.
        int top = 0;
        for (const json& rect : rects) {
            const int x = rect[0], y = rect[1], rw = rect[2], rh = rect[3];
            ASSERT_LE(rw, stacked_width);
            ASSERT_LE(top + rh, stacked_height);
            for (int row = 0; row < rh; ++row) {
                for (int column = 0; column < rw; ++column) {
                    const std::uint8_t* from = &rgba[(static_cast<std::size_t>(top + row) * static_cast<std::size_t>(stacked_width) +
                                                      static_cast<std::size_t>(column)) * 4];
                    ASSERT_TRUE(from[3] == 0 || from[3] == 255) << "a pixel is the panel's or kept, never blended";
                    if (from[3] == 0) continue;
                    std::memcpy(&rgb[(static_cast<std::size_t>(y + row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x + column)) * 3],
                                from, 3);
                }
            }
            top += rh;
        }
    }
};

// A test calls make_browser, then join for each viewer, then frame, paint_new and shown in turn.
// Leaving out shown is how a test plays a viewer that has fallen behind.
class BrowserPanelTest : public ::testing::Test {
protected:
    BrowserPanelTest() : panel_(source_, 1'700'000'000'000) {}

    // Has to come before join or frame, since the browser is an empty optional until then. It is
    // built here and not in the constructor so that each test can give its own key or viewer
    // limit.
    void make_browser(BrowserSettings settings = {}) {
        browser_.emplace(panel_, std::move(settings));
        browser_->attach(&link_);
    }

    // The query carries the choice of gauges and the key, and the size message that follows
    // carries the canvas. The checks are non-fatal because a function that returns a value cannot
    // use the fatal ones.
    ViewerId join(std::string_view query, int width, int height) {
        const BrowserPanel::Admission admission = browser_->admit(query);
        EXPECT_EQ(admission.verdict, BrowserPanel::Admission::Verdict::joined) << admission.reason;
        EXPECT_TRUE(browser_->receive(admission.viewer, "size " + std::to_string(width) + " " + std::to_string(height)));
        return admission.viewer;
    }

    // One turn of the loop, in an order that matters: poll takes in the viewers' messages first,
    // so that a press or a pause counts in this same frame, then the panel is stepped and shown to
    // the browser.
    void frame() {
        const std::int64_t real_ms = index_ * 55;
        loop_.set_panel_ms(real_ms);
        browser_->poll(panel_, switches_, real_ms);
        for (const LoadedGauge* gauge : panel_.take_worked()) worked_.emplace_back(gauge->module_name());
        // Built after poll because poll may have just changed the pause switch. Time moves by a
        // fixed 55 ms and not by a clock: the frame with index 2 is at 110 ms, and only the first
        // has no time behind it.
        const loop::FrameTime time{real_ms, index_ == 0 ? 0 : 55, real_ms, switches_.paused};
        ++index_;
        const loop::LiveFrame& live_frame = loop_.frame(time);
        // Saved so that drawn_whole can later draw the same views the browser is about to be
        // shown.
        views_.assign(live_frame.views.begin(), live_frame.views.end());
        browser_->show(live_frame);
    }

    // Acknowledges the last frame painted, not the last one sent, so paint_new must have painted
    // at least one frame for this viewer before; an empty header has no frame number to read.
    void shown(ViewerId viewer) {
        const json& header = canvases_[viewer].last_header;
        EXPECT_TRUE(browser_->receive(viewer, "shown " + std::to_string(header["frame"].get<std::int64_t>())));
    }

    // Paints every frame the viewer got since the last call.
    std::size_t paint_new(ViewerId viewer) {
        // A reference, so the clear below empties the link's own list and the next call sees new
        // messages only. A viewer that was sent nothing gives 0.
        std::vector<std::string>& got = link_.frames[viewer];
        const std::size_t count = got.size();
        for (const std::string& message : got) canvases_[viewer].paint(message);
        got.clear();
        return count;
    }

    // The chosen gauges drawn whole by a renderer of their own, as RGB.
    std::vector<std::uint8_t> drawn_whole(const std::vector<std::size_t>& places, int width, int height) {
        std::vector<GaugeView> chosen;
        for (std::size_t place : places) chosen.push_back(views_[place]);
        // A fresh renderer has no earlier frame to build on, which makes its picture an
        // independent measure of the one a viewer pieced together from changes.
        PanelRenderer renderer(chosen);
        RgbImage image(width, height);
        renderer.draw(chosen, {image.pixels.data(), width, height, image.stride_bytes()});
        std::vector<std::uint8_t> rgb;
        for (std::uint32_t pixel : image.pixels) {
            // Red sits in bits 16 to 23, green and blue below it: 0x123456 becomes 12, 34, 56. The
            // top byte is dropped, as the canvas holds three bytes a pixel.
            rgb.push_back(static_cast<std::uint8_t>(pixel >> 16));
            rgb.push_back(static_cast<std::uint8_t>(pixel >> 8));
            rgb.push_back(static_cast<std::uint8_t>(pixel));
        }
        return rgb;
    }

    // The header is replaced by the viewer's next paint, so a reference to something inside it,
    // such as its gauges, must not be used after that.
    const json& canvas_of(ViewerId viewer) { return canvases_[viewer].last_header; }

    // The index serves for views_ and also for the sent places of a viewer that chose no gauges,
    // as these come in the panel's order. An unknown name throws, which fails the test instead of
    // handing on an index out of range.
    std::size_t place_of(std::string_view module) const {
        for (std::size_t i = 0; i < panel_.gauges().size(); ++i) {
            if (panel_.gauges()[i]->module_name() == module) return i;
        }
        throw std::runtime_error("no such gauge");
    }

    // Declaration order counts: the panel is built from the source and the loop from both, while
    // the browser, declared after the panel and the link, is destroyed before them.
    SweepSource source_;
    loop::LivePanel panel_;
    loop::FrameLoop loop_{panel_, source_};
    std::vector<std::string> worked_;   // the gauges the user worked, as the loop hears of them
    FakeLink link_;
    std::optional<BrowserPanel> browser_;
    loop::SessionSwitches switches_;
    std::vector<GaugeView> views_;
    std::int64_t index_ = 0;
    std::map<ViewerId, Canvas> canvases_;
};

TEST_F(BrowserPanelTest, AViewerPaintsThePanelAndASlowOneGetsOnlyTheLatestFrame) {
    make_browser();
    // Both viewers ask for the same canvas, so one expected picture serves for both and only their
    // acknowledgements differ.
    const ViewerId quick = join("", 700, 180);
    const ViewerId slow = join("", 700, 180);
    std::vector<std::size_t> all;
    for (std::size_t i = 0; i < panel_.gauges().size(); ++i) all.push_back(i);

    frame();
    ASSERT_EQ(paint_new(quick), 1u);
    ASSERT_EQ(paint_new(slow), 1u);
    EXPECT_EQ(canvases_[quick].last_header["rects"].size(), 1u) << "the first frame is the whole canvas";
    EXPECT_EQ(canvases_[quick].last_header["gauges"].size(), panel_.gauges().size());
    EXPECT_EQ(canvases_[quick].rgb, drawn_whole(all, 700, 180));

    // The quick viewer paints every frame; the slow one says nothing for five frames.
    for (int i = 0; i < 5; ++i) {
        shown(quick);
        frame();
        ASSERT_EQ(paint_new(quick), 1u);
        EXPECT_FALSE(canvases_[quick].last_header.contains("gauges")) << "the gauges' places go with a new canvas only";
        EXPECT_EQ(paint_new(slow), 0u) << "no frame before the last is painted";
    }
    EXPECT_EQ(canvases_[quick].rgb, drawn_whole(all, 700, 180));
    EXPECT_TRUE(canvases_[quick].transparent_png) << "a viewer in step gets the changes over what it has";
    // The slow viewer acknowledges frame 0 after frames 1 to 5 have gone by. The next is frame 6,
    // and index_ already stands at 7, hence the index_ - 1 below.
    shown(slow);
    frame();
    ASSERT_EQ(paint_new(slow), 1u);
    EXPECT_EQ(canvases_[slow].last_header["frame"], index_ - 1) << "the latest frame, not the next in a queue";
    EXPECT_GE(canvases_[slow].last_header["rects"].size(), 1u);
    EXPECT_EQ(canvases_[slow].rgb, drawn_whole(all, 700, 180)) << "every change since its last frame";
}

TEST_F(BrowserPanelTest, EachViewerHasItsOwnGaugesSizeAndShape) {
    make_browser();
    const ViewerId phone = join("gauges=zendavar", 390, 844);
    // The order in the query differs from the panel's, where zendavar comes before fartelo, so the
    // checks below also show that the viewer's own order is kept.
    const ViewerId pair = join("gauges=fartelo,zendavar&arrange=column", 300, 600);
    frame();
    paint_new(phone);
    paint_new(pair);
    const json& places = canvases_[phone].last_header["gauges"];
    ASSERT_EQ(places.size(), 1u);
    EXPECT_EQ(places[0]["module"], "zendavar");
    EXPECT_EQ(canvases_[phone].rgb, drawn_whole({place_of("zendavar")}, 390, 844));
    const json& column = canvases_[pair].last_header["gauges"];
    ASSERT_EQ(column.size(), 2u);
    EXPECT_EQ(column[0]["module"], "fartelo");
    EXPECT_LT(column[0]["rect"][1].get<int>(), column[1]["rect"][1].get<int>()) << "one above the other";

    // A new canvas size is taken and drawn whole.
    EXPECT_TRUE(browser_->receive(phone, "size 844 390"));
    // Several rounds leave room for the new size to take effect. A round that brings no new frame
    // acknowledges the old one again, which receive must accept too.
    for (int i = 0; i < 12; ++i) {
        shown(phone);
        frame();
        paint_new(phone);
    }
    EXPECT_EQ(canvases_[phone].width, 844);
    EXPECT_TRUE(canvases_[phone].last_header["rects"].is_array());
}

// Where the sent places of the gauges lie together on the canvas.
PixelRect around_places(const json& places) {
    // Starts beyond any real coordinate, so the first gauge sets the edges. Places [0,0,160,200]
    // and [160,0,160,200] give 0, 0, 320, 200; an empty list would give a negative size, so
    // callers need at least one gauge.
    int left = 1 << 30, top = 1 << 30, right = 0, bottom = 0;
    for (const json& place : places) {
        left = std::min(left, place["rect"][0].get<int>());
        top = std::min(top, place["rect"][1].get<int>());
        right = std::max(right, place["rect"][0].get<int>() + place["rect"][2].get<int>());
        bottom = std::max(bottom, place["rect"][1].get<int>() + place["rect"][3].get<int>());
    }
    return {left, top, right - left, bottom - top};
}

TEST_F(BrowserPanelTest, AnUprightPhoneGetsAnArrangementThatFillsIt) {
    make_browser();
    const ViewerId fitted = join("", 1170, 2532);            // 390 x 844 at three times the pixels
    const ViewerId band = join("arrange=row", 1170, 2532);   // what it asked for
    const ViewerId landscape = join("", 2048, 1200);
    frame();
    for (ViewerId viewer : {fitted, band, landscape}) paint_new(viewer);

    const json& places = canvases_[fitted].last_header["gauges"];
    ASSERT_EQ(places.size(), panel_.gauges().size());
    const PixelRect all = around_places(places);
    // In whole pixels the gauges must reach over more than 1519 of 2532 rows and 936 of 1170
    // columns, while the row asked for below must stay under 759 rows.
    EXPECT_GT(all.height, 2532 * 6 / 10) << "the gauges stand down the phone";
    EXPECT_GT(all.width, 1170 * 8 / 10);
    const json& radio = places[place_of("radiqon")];
    EXPECT_GT(radio["rect"][2].get<int>(), 1170 / 4) << "the radio readable";
    EXPECT_LT(around_places(canvas_of(band)["gauges"]).height, 2532 * 3 / 10) << "a row, as asked";
    for (const json& place : canvas_of(landscape)["gauges"]) {
        // Every gauge has to cross the middle line of the 1200 rows, which gauges stacked one
        // above another could not all do.
        const int top = place["rect"][1], height = place["rect"][3];
        EXPECT_TRUE(top < 600 && top + height > 600) << "a tablet on its side keeps the row: " << place["module"];
    }
}

TEST_F(BrowserPanelTest, LargeCanvasesGoOutInBandsAndTheirPicturesStayBounded) {
    make_browser();
    std::vector<std::size_t> all;
    for (std::size_t i = 0; i < panel_.gauges().size(); ++i) all.push_back(i);
    // Counts the area of the rectangles, not the size of the PNG: [0,0,10,20] and [5,6,7,8] make
    // 256 pixels.
    const auto sent_pixels = [](const json& header) {
        std::int64_t pixels = 0;
        for (const json& rect : header["rects"]) pixels += rect[2].get<std::int64_t>() * rect[3].get<std::int64_t>();
        return pixels;
    };
    // The largest tablet's canvas comes in bands over a few frames, each within a frame's encoding, and adds up to the panel.
    const ViewerId tablet = join("arrange=row", 2732, 2048);
    // The whole canvas is 2732 * 2048, about 5.6 million pixels, and all of it must have arrived
    // after these eight frames. Each is acknowledged at once, so nothing but the encoding limit
    // spreads the picture out.
    for (int i = 0; i < 8; ++i) {
        frame();
        ASSERT_EQ(paint_new(tablet), 1u);
        EXPECT_LE(sent_pixels(canvas_of(tablet)), frame_encoding_pixels) << "frame " << i;
        shown(tablet);
    }
    // The renderer's frames differ from a whole picture by at most two levels on a few edge pixels.
    const std::vector<std::uint8_t> whole = drawn_whole(all, 2732, 2048);
    ASSERT_EQ(canvases_[tablet].rgb.size(), whole.size());
    int most = 0;
    std::size_t differing = 0;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        const int difference = std::abs(int{canvases_[tablet].rgb[i]} - int{whole[i]});
        most = std::max(most, difference);
        differing += difference != 0;
    }
    EXPECT_LE(most, 2);
    // Counted in colour bytes, not pixels: of some 16.8 million, fewer than 16,785 may differ.
    EXPECT_LT(differing, whole.size() / 1000);

    // Six more ask for huge canvases of their own: no frame encodes more than its part, and the pictures stay bounded.
    std::vector<ViewerId> crowd{tablet};
    // The widths run from 4000 to 4005, so no two viewers ask for the same canvas. With the tablet
    // they make seven, the 7 in the bounds below.
    for (int i = 0; i < 6; ++i) crowd.push_back(join("", 4000 + i, 1500));
    for (int i = 0; i < 12; ++i) {
        frame();
        std::int64_t pixels = 0;
        for (ViewerId viewer : crowd) {
            // A viewer that got nothing still has its earlier header, and counting that again
            // would charge old pixels to this frame.
            if (paint_new(viewer) == 0) continue;
            pixels += sent_pixels(canvas_of(viewer));
            shown(viewer);
        }
        EXPECT_LE(pixels, frame_encoding_pixels + 7 * viewer_encoding_share_pixels) << "frame " << i;
    }
    std::int64_t drawn = 0;
    for (ViewerId viewer : crowd) {
        // Read from the header because it is the size granted that is bounded; the 4000 by 1500
        // asked for may have been cut down.
        const int width = canvas_of(viewer)["width"], height = canvas_of(viewer)["height"];
        EXPECT_LE(std::int64_t{width} * height, largest_canvas_pixels);
        drawn += std::int64_t{width} * height;
    }
    EXPECT_LE(drawn, all_canvases_pixels + 7 * smallest_canvas_share_pixels);
}

TEST_F(BrowserPanelTest, OnlyAViewerWithTheKeyWorksTheControls) {
    BrowserSettings settings;
    settings.key = "sesame-1234";
    make_browser(settings);
    // No key is needed to watch: this viewer is admitted and gets its frames like the other.
    const ViewerId watcher = join("", 700, 180);
    const ViewerId pilot = join("key=sesame-1234", 700, 180);
    frame();
    paint_new(watcher);
    paint_new(pilot);
    const json& place = canvases_[pilot].last_header["gauges"][0];
    ASSERT_EQ(place["module"], "zendavar");
    // The variometer's power switch, on its background, put on the canvas.
    const double sx = place["rect"][2].get<double>() / place["background"][0].get<double>();
    const double sy = place["rect"][3].get<double>() / place["background"][1].get<double>();
    // Half a pixel is added to aim at the middle of the background's pixel before scaling. With a
    // gauge drawn at half size, column 97 becomes 97.5 * 0.5 = 48.75, cut to 48, and the gauge's
    // left edge is added.
    const int x = place["rect"][0].get<int>() + static_cast<int>((97 + 0.5) * sx);
    const int y = place["rect"][1].get<int>() + static_cast<int>((465 + 0.5) * sy);
    const std::string down = "down " + std::to_string(x) + " " + std::to_string(y);

    // True although the press is ignored: a well-formed message from a viewer without the key does
    // not cost it the connection. The effect, or the lack of it, can be judged only after the next
    // frame has polled.
    EXPECT_TRUE(browser_->receive(watcher, down));
    EXPECT_TRUE(browser_->receive(watcher, "pause"));
    frame();
    EXPECT_TRUE(worked_.empty()) << "the watcher's press did nothing";
    EXPECT_FALSE(switches_.paused);

    EXPECT_TRUE(browser_->receive(pilot, down));
    // Press and release both arrive before the next poll, and the short press must still count,
    // exactly once.
    EXPECT_TRUE(browser_->receive(pilot, "up"));
    EXPECT_TRUE(browser_->receive(pilot, "pause"));
    frame();
    EXPECT_EQ(worked_, std::vector<std::string>{"zendavar"});
    EXPECT_TRUE(switches_.paused);
    EXPECT_FALSE(browser_->receive(pilot, "click 1 2")) << "a malformed message ends the viewer's connection";
}

TEST_F(BrowserPanelTest, RefusesABadChoiceAndTheViewerBeyondTheLimit) {
    BrowserSettings settings;
    settings.max_viewers = 2;
    make_browser(settings);
    // Calls admit directly, since join expects success. One unknown name spoils the whole choice,
    // even beside a good one.
    const BrowserPanel::Admission bad = browser_->admit("gauges=zendavar,nonsense");
    EXPECT_EQ(bad.verdict, BrowserPanel::Admission::Verdict::bad);
    EXPECT_NE(bad.reason.find("no gauge 'nonsense'"), std::string::npos) << bad.reason;
    EXPECT_EQ(browser_->admit("gauges=%").verdict, BrowserPanel::Admission::Verdict::bad);

    const ViewerId first = join("", 100, 50);
    join("", 100, 50);
    // The two refused queries above took no place: with a limit of two, both joins succeeded and
    // only this third viewer finds the panel full.
    const BrowserPanel::Admission third = browser_->admit("");
    EXPECT_EQ(third.verdict, BrowserPanel::Admission::Verdict::full);
    EXPECT_NE(third.reason.find("--max-viewers"), std::string::npos);
    browser_->leave(first);
    EXPECT_EQ(browser_->admit("").verdict, BrowserPanel::Admission::Verdict::joined) << "a place freed";
}

TEST(AccessKey, MatchesOnlyTheWholeKey) {
    EXPECT_TRUE(same_key("sesame-1234", "sesame-1234"));
    // The near misses are an empty key, one character short, one too many and a different case, so
    // neither a prefix match nor a case-blind one would pass.
    for (std::string_view other : {"", "sesame-123", "sesame-12345", "Sesame-1234"}) EXPECT_FALSE(same_key(other, "sesame-1234")) << other;
}

}  // namespace
