// The bench's JSON text: documents written in the bench's own form (numbers
// in their shortest form, members in the order given, the script's spaced
// separators), and the script's lines read back by a JSON parser: a module's
// text with quotes, backslashes, control characters or bytes beyond ASCII
// comes back as the module wrote it, and the numbers as the bench holds them.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <limits>
#include <stdexcept>
#include <string>

#include "bench/script/json_line.h"

namespace {

using bench::JsonDocument;
using bench::JsonLayout;

TEST(JsonText, DocumentsAreWrittenInTheBenchsOwnForm) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Case {
        JsonDocument document;
        JsonLayout layout;
        std::string text;
    } const cases[] = {
        // Doubles as std::to_chars writes them, which JSON's own writer does not (5.0, 100000.0, 0.0001).
        {{5.0, 1e5, 0.0001, 0.001, 0.1, -0.0, 1e300, 549.8198747342173, nan, inf, -inf},
         JsonLayout::spaced,
         R"([5, 1e+05, 1e-04, 0.001, 0.1, -0, 1e+300, 549.8198747342173, "nan", "inf", "-inf"])"},
        {{std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::uint64_t>::max(), 0},
         JsonLayout::compact,
         "[-9223372036854775808,18446744073709551615,0]"},
        // Members in the order they were added, not sorted.
        {{{"z", 1}, {"a", JsonDocument::array()}, {"m", JsonDocument::object()}, {"n", nullptr}, {"b", {true, false}}},
         JsonLayout::compact,
         R"({"z":1,"a":[],"m":{},"n":null,"b":[true,false]})"},
        {{{"events", {{65707, 6144}, {1, 0}}}, {"dropped", 3}},
         JsonLayout::spaced,
         R"({"events": [[65707, 6144], [1, 0]], "dropped": 3})"},
        // A text is Latin-1 bytes, a key as much as a value.
        {{{"t\xe9", "a\t\"q\"\\\x7f\xe9"}},
         JsonLayout::compact,
         R"({"t\u00e9":"a\u0009\"q\"\\\u007f\u00e9"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(bench::json_text(c.document, c.layout), c.text);
    }
    EXPECT_THROW(bench::json_text(JsonDocument::binary({1, 2}), JsonLayout::compact), std::invalid_argument);
}

TEST(JsonLine, TextsAndNumbersReadBackAsWritten) {
    const NeedleElement needle{.header = {.kind = element_needle}};
    const StringElement display{.header = {.kind = element_string}};
    struct Case {
        std::string text;
        std::string read_back;   // the bytes beyond ASCII are Latin-1 characters
    } const cases[] = {
        {"NL  FS98E", "NL  FS98E"},
        {"say \"go\"", "say \"go\""},
        {"C:\\gauges\\", "C:\\gauges\\"},
        {"\\\"", "\\\""},
        {"tab\tline\nreturn\r", "tab\tline\nreturn\r"},
        {"\x01\x1f\x7f", "\x01\x1f\x7f"},
        {"\xe9t\xe9", "\xc3\xa9t\xc3\xa9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        bench::GaugeView view;
        view.elements.push_back({.element = &needle.header, .chain_position = 1, .value = 0.1, .angle_deg = 549.8198747342173, .text = {}, .hidden = false});
        view.elements.push_back({.element = &display.header, .chain_position = 2, .value = -3.0, .text = c.text, .hidden = true});
        const std::string line = bench::show_line(1'700'000'000'007, view);
        nlohmann::json parsed;
        ASSERT_NO_THROW(parsed = nlohmann::json::parse(line)) << line;
        EXPECT_EQ(parsed["t"], 1'700'000'000'007);
        EXPECT_EQ(parsed["elements"][0]["value"], 0.1);
        EXPECT_EQ(parsed["elements"][0]["angle"], 549.8198747342173);
        EXPECT_EQ(parsed["elements"][1]["text"], c.read_back);
        EXPECT_EQ(parsed["elements"][1]["hidden"], true);
    }
}

}  // namespace
