// What a browser sends, read without trust: the page's query and the
// viewer's messages, each good form read exactly and each bad one refused.
#include "bench/outputs/browser/viewer_request.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace bench::browser;

TEST(ViewerQuery, ReadsTheChoiceAndTheKeyDecodedAndPassesOverOtherNames) {
    struct Case {
        std::string_view query, gauges, arrange, key;
    };
    // The fourth query holds most of the rules: a plus is a space, %41 is A, an unknown name and
    // the empty pair between two ampersands are passed over, and a name with an empty value is
    // allowed.
    const Case cases[] = {
        {"", "", "", ""},
        {"gauges=zendavar", "zendavar", "", ""},
        {"gauges=zendavar%2Cpollavar&arrange=column", "zendavar,pollavar", "column", ""},
        {"key=ab+c%41&utm_source=x&&gauges=", "", "", "ab cA"},
        {"arrange", "", "", ""},
    };
    for (const Case& c : cases) {
        const ViewerQuery query = parse_viewer_query(c.query);
        EXPECT_EQ(query.gauges, c.gauges) << c.query;
        EXPECT_EQ(query.arrange, c.arrange) << c.query;
        EXPECT_EQ(query.key, c.key) << c.query;
    }
    EXPECT_EQ(query_of("/ws?key=x"), "key=x");
    EXPECT_EQ(query_of("/ws"), "");
    // The path ends at the first question mark; a later one changes nothing.
    EXPECT_EQ(path_of("/ws?key=x?y"), "/ws");
}

TEST(ViewerQuery, RefusesBadEscapesTwiceGivenValuesAndLongQueries) {
    // The escapes fail in three ways: digits that are not hexadecimal, one digit only, and none. A
    // repeated key is refused instead of one value quietly winning.
    for (const std::string& query : {std::string("gauges=%zz"), std::string("key=%4"), std::string("key=%"),
                                     std::string("key=a&key=b"), "gauges=" + std::string(1100, 'z')}) {
        EXPECT_THROW(parse_viewer_query(query), ViewerRequestError) << query.substr(0, 40);
    }
}

TEST(ViewerMessage, ReadsEachMessageExactly) {
    // std::get throws when the message was read as another type, so the kind is checked along with
    // the values.
    const auto size = std::get<CanvasSize>(parse_viewer_message("size 2048 1536"));
    EXPECT_EQ(size, (CanvasSize{2048, 1536}));
    const auto down = std::get<PointerDown>(parse_viewer_message("down 0 16384"));
    EXPECT_EQ(down.x_px, 0);
    EXPECT_EQ(down.y_px, 16384);
    const auto move = std::get<PointerMove>(parse_viewer_message("move 5 6"));
    EXPECT_EQ(move.x_px + move.y_px, 11);
    EXPECT_TRUE(std::holds_alternative<PointerUp>(parse_viewer_message("up")));
    EXPECT_TRUE(std::holds_alternative<PauseKey>(parse_viewer_message("pause")));
    // This is 2 to the power 53, up to which a JavaScript number holds every whole number exactly.
    // It is still taken, and one more is refused in the next test.
    EXPECT_EQ(std::get<FrameShown>(parse_viewer_message("shown 9007199254740992")).index, 9007199254740992);
}

TEST(ViewerMessage, RefusesEverythingElse) {
    // Numbers must be plain decimal digits within range, with single spaces between and nothing
    // before or after. The "up" with a zero byte is built with its length, since a plain literal
    // would end at that byte and be the valid message.
    const std::string bad[] = {"",          "size",        "size 1",      "size 0 10",     "size -1 10",
                               "size 1 2 3", "size 16385 1", "size 1e3 1", "size 0x10 1",   "down 1  2",
                               "down 1 2 ",  " up",        "up 1",        "UP",            "pause now",
                               "shown",     "shown -1",    "shown 9007199254740993",        "click 1 2",
                               std::string("up\0", 3),    "size 1 " + std::string(80, '1')};
    for (const std::string& text : bad) {
        EXPECT_THROW(parse_viewer_message(text), ViewerRequestError) << text;
    }
}

}  // namespace
