// The script's commands: the one table that `panel script` dispatches through
// and lists in its help, and what each command does to the panel session.
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

#include "bench/script/json_line.h"
#include "bench/script/script_runner.h"
#include "bench/script/script_words.h"

namespace bench {
namespace {

constexpr std::size_t any_number = std::numeric_limits<std::size_t>::max();

std::string events_line(const std::vector<SentEvent>& events) {
    std::string line = "{\"events\": [";
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (i > 0) line += ", ";
        line += "[" + std::to_string(events[i].event) + ", " + std::to_string(events[i].parameter) + "]";
    }
    return line + "]}";
}

std::string hex(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%x", value);
    return text;
}

}  // namespace

std::span<const ScriptRunner::Command> ScriptRunner::commands() {
    static constexpr Command table[] = {
        {"time", "time S.mmm",
         "set the simulated wall clock: seconds since the epoch, with milliseconds (default 1700000000.000)",
         2, 2, &ScriptRunner::set_time},
        {"load", "load NAME",
         "load a gauge module (zendavar, pollavar, radiqon, altrimo, fartelo, or a path to a .so), install and "
         "initialize it; later commands act on this gauge",
         2, 2, &ScriptRunner::load},
        {"set", "set TOKEN VALUE",
         "set a host variable (token 0x.. or decimal); token 0x17 (com frequency) takes an integer for the low 32 "
         "bits of its value",
         3, 3, &ScriptRunner::set_variable},
        {"advance", "advance MS", "move the clock on by MS milliseconds", 2, 2, &ScriptRunner::advance},
        {"frame", "frame [N]", "N panel frames at the current time (default 1)", 1, 2, &ScriptRunner::frames},
        {"run", "run N MS", "N times: advance MS, then one frame", 3, 3, &ScriptRunner::run_frames},
        {"click", "click X Y", "one left click at background pixel (X, Y)", 3, 3, &ScriptRunner::click},
        {"hold", "hold X Y N",
         "the button held at (X, Y) for N calls: a repeating area is called N times, any other once", 4, 4,
         &ScriptRunner::hold},
        {"install", "install", "call the gauge's install routine", 1, 1, &ScriptRunner::install},
        {"initialize", "initialize", "call the gauge's initialize routine", 1, 1, &ScriptRunner::initialize},
        {"kill", "kill", "call the gauge's kill routine", 1, 1, &ScriptRunner::kill},
        {"show", "show",
         R"({"t": ms, "elements": [{"i", "kind", "value", "text", "hidden", "angle"}, ...]} for the gauge)", 1, 1,
         &ScriptRunner::show},
        {"events", "events", R"({"events": [[event, parameter], ...]} sent since the last `events`, then forgets them)",
         1, 1, &ScriptRunner::events},
        {"png", "png FILE", "write the gauge as drawn at the last frame", 2, 2, &ScriptRunner::png},
        {"expect", "expect I value|angle|text|hidden X [TOL]",
         R"(stop with exit code 1 unless element I's field is X: value N [TOL] | angle N [TOL] | text "..." | )"
         "hidden true|false (value null: no value yet)",
         4, 5, &ScriptRunner::expect_element},
        {"expect events", "expect events [E:P ...]",
         "the events since the last `events` are exactly these; forgets them", 2, any_number,
         &ScriptRunner::expect_events},
        {"expect var", "expect var TOKEN N", "the host variable holds N (token 0x17: the integer)", 4, 4,
         &ScriptRunner::expect_variable},
    };
    return table;
}

void ScriptRunner::set_time(const Words& words) { session_.set_wall_ms(parse_wall_ms(words[1])); }

void ScriptRunner::load(const Words& words) { gauge_ = &session_.load(words[1]); }

void ScriptRunner::set_variable(const Words& words) {
    const auto token = parse_integer<std::int32_t>(words[1], "token");
    if (token == token::com_frequency_bcd)
        session_.variables().set_uint32(token, parse_integer<std::uint32_t>(words[2], "com frequency"));
    else
        session_.variables().set_double(token, parse_number(words[2], "value"));
}

void ScriptRunner::advance(const Words& words) {
    const auto ms = parse_integer<std::int64_t>(words[1], "milliseconds");
    if (ms < 0) throw ScriptError("advance takes the clock forward only");
    session_.advance_ms(ms);
}

void ScriptRunner::frames(const Words& words) {
    const int frames = words.size() == 2 ? parse_integer<int>(words[1], "frame count") : 1;
    if (frames < 0) throw ScriptError("frame count must not be negative");
    for (int i = 0; i < frames; ++i) session_.frame();
}

void ScriptRunner::run_frames(const Words& words) {
    const int frames = parse_integer<int>(words[1], "frame count");
    const auto ms = parse_integer<std::int64_t>(words[2], "milliseconds");
    if (frames < 0 || ms < 0) throw ScriptError("run takes a count and milliseconds, neither negative");
    for (int i = 0; i < frames; ++i) {
        session_.advance_ms(ms);
        session_.frame();
    }
}

void ScriptRunner::click(const Words& words) {
    const int x = parse_integer<int>(words[1], "x");
    const int y = parse_integer<int>(words[2], "y");
    gauge(words[0]).click(x, y);
}

void ScriptRunner::hold(const Words& words) {
    const int x = parse_integer<int>(words[1], "x");
    const int y = parse_integer<int>(words[2], "y");
    const int calls = parse_integer<int>(words[3], "call count");
    if (calls < 1) throw ScriptError("hold needs at least one call");
    gauge(words[0]).click(x, y, calls);
}

void ScriptRunner::install(const Words& words) { gauge(words[0]).install(); }

void ScriptRunner::initialize(const Words& words) { gauge(words[0]).initialize(); }

void ScriptRunner::kill(const Words& words) { gauge(words[0]).kill(); }

void ScriptRunner::show(const Words& words) {
    out_ << show_line(session_.wall_ms(), gauge(words[0]).view()) << "\n";
}

void ScriptRunner::events(const Words&) { out_ << events_line(session_.take_events()) << "\n"; }

void ScriptRunner::png(const Words& words) {
    if (!pictures_) throw ScriptError("this bench was built without pictures");
    pictures_(gauge(words[0]).view(), words[1]);
}

void ScriptRunner::expect_element(const Words& words) {
    const GaugeView view = gauge(words[0]).view();
    const int index = parse_integer<int>(words[1], "element");
    if (index < 1 || index > static_cast<int>(view.elements.size()))
        throw ScriptError("the gauge has no element " + words[1]);
    const ElementView& element = view.elements[static_cast<std::size_t>(index) - 1];
    const std::string& field = words[2];
    const std::string& wanted = words[3];
    const std::string subject = "element " + words[1] + " " + field;
    if (field == "text") {
        if (!wanted.starts_with('"')) throw ScriptError("expected text is written in double quotes");
        if (element.element->kind != element_string) throw ScriptError("element " + words[1] + " has no text");
        if (element.text != wanted.substr(1))
            throw ExpectationFailed("expected " + subject + " " + json_string(wanted.substr(1)) + ", got " +
                                    json_string(element.text));
    } else if (field == "hidden") {
        if (wanted != "true" && wanted != "false") throw ScriptError("hidden is true or false");
        if (element.hidden != (wanted == "true"))
            throw ExpectationFailed("expected " + subject + " " + wanted + ", got " + (element.hidden ? "true" : "false"));
    } else if (field == "value" || field == "angle") {
        if (field == "angle" && element.element->kind != element_needle)
            throw ScriptError("element " + words[1] + " is no needle");
        const std::optional<double> held = field == "angle" ? std::optional<double>(element.angle_deg) : element.value;
        const std::string held_text = held ? json_number(*held) : "null";
        if (wanted == "null") {
            if (held) throw ExpectationFailed("expected " + subject + " null, got " + held_text);
            return;
        }
        const double number = parse_number(wanted, "expected value");
        const double tolerance = words.size() == 5 ? parse_number(words[4], "tolerance") : 0.0;
        const bool same = held && (std::isnan(number) ? std::isnan(*held)
                                                      : (*held == number || std::fabs(*held - number) <= tolerance));
        if (!same) throw ExpectationFailed("expected " + subject + " " + json_number(number) + ", got " + held_text);
    } else {
        throw ScriptError("unknown field '" + field + "' (value, angle, text, hidden)");
    }
}

void ScriptRunner::expect_events(const Words& words) {
    std::vector<SentEvent> wanted;
    for (std::size_t i = 2; i < words.size(); ++i) {
        const std::size_t colon = words[i].find(':');
        if (colon == std::string::npos) throw ScriptError("events are written EVENT:PARAMETER");
        wanted.push_back({parse_integer<std::uint32_t>(words[i].substr(0, colon), "event"),
                          parse_integer<std::uint32_t>(words[i].substr(colon + 1), "parameter")});
    }
    const std::vector<SentEvent> sent = session_.take_events();
    if (sent != wanted) throw ExpectationFailed("expected " + events_line(wanted) + ", got " + events_line(sent));
}

void ScriptRunner::expect_variable(const Words& words) {
    const auto token = parse_integer<std::int32_t>(words[2], "token");
    if (token == token::com_frequency_bcd) {
        const auto wanted = parse_integer<std::uint32_t>(words[3], "value");
        const std::uint32_t held = session_.variables().as_uint32(token);
        if (held != wanted)
            throw ExpectationFailed("expected variable " + words[2] + " = " + hex(wanted) + ", got " + hex(held));
    } else {
        const double wanted = parse_number(words[3], "value");
        const double held = session_.variables().as_double(token);
        if (held != wanted)
            throw ExpectationFailed("expected variable " + words[2] + " = " + json_number(wanted) + ", got " +
                                    json_number(held));
    }
}

}  // namespace bench
