// A viewer's frame message as the page reads it: the length of its header,
// the header's JSON text (the gauges' places only when given) and the PNG.
#include "bench/outputs/browser/frame_message.h"

#include <gtest/gtest.h>

#include "contract/gauge_records.h"

namespace {

using namespace bench::browser;

TEST(FrameMessage, HeaderThenPicture) {
    const std::vector<GaugePlace> places = {{"zendavar", {0, 0, 160, 200}, 300, 300}, {"fartelo", {160, 0, 160, 200}, 256, 256}};
    // Three plain bytes stand in for the picture, which is enough because the message only carries
    // them; they are the png_bytes of 3 in both headers.
    const EncodedRects rects{{{0, 0, 10, 20}, {5, 6, 7, 8}}, "PNG"};
    struct Case {
        FrameHeader header;
        // Compared as text and not parsed, so the order of the fields, the spacing and the escaped
        // quotes all count. The first case fills most fields; the second shows the empty forms: a
        // missing number becomes null, a cursor of -1 an empty string, and null places leave out
        // the gauges field altogether.
        std::string json;
    } const cases[] = {
        {{.index = 7, .stamp_ms = 1'700'000'000'123, .panel_ms = 2500, .width_px = 320, .height_px = 200,
          .climb_mps = 1.5, .speed_command_mps = std::nullopt, .notice = "no data from \"FG\"", .paused = true, .cursor = cursor_hand, .places = &places},
         R"({"frame":7,"stamp_ms":1700000000123,"panel_ms":2500,"width":320,"height":200,"climb_mps":1.5,"speed_command_mps":null,)"
         R"("notice":"no data from \"FG\"","paused":true,"cursor":"hand","rects":[[0,0,10,20],[5,6,7,8]],"png_bytes":3,)"
         R"("gauges":[{"module":"zendavar","rect":[0,0,160,200],"background":[300,300]},)"
         R"({"module":"fartelo","rect":[160,0,160,200],"background":[256,256]}]})"},
        {{.index = 8, .stamp_ms = 1'700'000'000'178, .panel_ms = 2555, .width_px = 320, .height_px = 200,
          .climb_mps = std::nullopt, .speed_command_mps = std::nullopt, .notice = "", .paused = false, .cursor = -1, .places = nullptr},
         R"({"frame":8,"stamp_ms":1700000000178,"panel_ms":2555,"width":320,"height":200,"climb_mps":null,"speed_command_mps":null,)"
         R"("notice":"","paused":false,"cursor":"","rects":[[0,0,10,20],[5,6,7,8]],"png_bytes":3})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const std::string message = frame_message(c.header, rects);
        // Fatal, because the reads below index into the message and would run past the end of a
        // short one.
        ASSERT_EQ(message.size(), 4 + c.json.size() + 3);
        // Put together by hand, lowest byte first, so the result does not depend on the byte order
        // of the machine. Each char is made unsigned before the shift to keep a high byte from
        // turning negative.
        const auto length = static_cast<std::uint32_t>(static_cast<std::uint8_t>(message[0]) | static_cast<std::uint8_t>(message[1]) << 8 |
                                                       static_cast<std::uint8_t>(message[2]) << 16 | static_cast<std::uint8_t>(message[3]) << 24);
        EXPECT_EQ(length, c.json.size());
        EXPECT_EQ(message.substr(4, c.json.size()), c.json);
        EXPECT_EQ(message.substr(4 + c.json.size()), "PNG");
    }
}

}  // namespace
