// The script's JSON lines read back by a JSON parser: a module's text with
// quotes, backslashes, control characters or bytes beyond ASCII comes back as
// the module wrote it, and the numbers as the bench holds them.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "bench/script/json_line.h"

namespace {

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
