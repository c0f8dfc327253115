// The script's commands: the one table that `panel script` dispatches through
// and lists in its help, and what each command does to the panel session.
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

#include "bench/panel/instruments.h"
#include "bench/script/json_line.h"
#include "bench/script/script_runner.h"
#include "bench/script/script_words.h"

namespace bench {
namespace {

constexpr std::size_t any_number = std::numeric_limits<std::size_t>::max();

// Paths and module names longer than this are no file the system can open.
constexpr std::size_t longest_path = 4096;

// {"events": [[event, parameter], ...]}, with "dropped": N when the session
// kept only the latest of them.
std::string events_line(const std::vector<SentEvent>& events, std::uint64_t dropped = 0) {
    std::string line = "{\"events\": [";
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (i > 0) line += ", ";
        line += "[" + std::to_string(events[i].event) + ", " + std::to_string(events[i].parameter) + "]";
    }
    line += "]";
    if (dropped > 0) line += ", \"dropped\": " + std::to_string(dropped);
    return line + "}";
}

// A text an expectation names: as JSON, shortened like a quoted word.
std::string shown_text(const std::string& text) {
    constexpr std::size_t most_characters = 80;
    if (text.size() <= most_characters) return json_string(text);
    return json_string(text.substr(0, most_characters)) + " (" + std::to_string(text.size()) + " characters)";
}

const std::string& path_word(const std::string& word, const char* what) {
    if (word.size() > longest_path) throw ScriptError(std::string(what) + " " + quoted_word(word) + " is longer than any path");
    if (word.find('\0') != std::string::npos) throw ScriptError(std::string(what) + " " + quoted_word(word) + " holds a NUL byte");
    return word;
}

// A variable's token: a whole number, never negative.
std::int32_t parse_token(const std::string& word) {
    const auto token = parse_integer<std::int32_t>(word, "token");
    if (token < 0) throw ScriptError("token " + quoted_word(word) + " is negative; tokens are 0 to 0x7fffffff");
    return token;
}

// A count of frames or calls: from 0 (or 1) up to the documented most.
std::int64_t parse_count(const std::string& word, const char* what, std::int64_t least, std::int64_t most) {
    const auto count = parse_integer<std::int64_t>(word, what);
    if (count < least || count > most)
        throw ScriptError(std::string(what) + " " + std::to_string(count) + " is outside " + std::to_string(least) +
                          " to " + std::to_string(most));
    return count;
}

std::string hex(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%x", value);
    return text;
}

}  // namespace

std::span<const ScriptRunner::Command> ScriptRunner::commands() {
    static const std::string load_description = "load a gauge module (" + panel::module_names() +
                                                ", or a path to a .so), install and initialize it; later commands act "
                                                "on this gauge";
    static const Command table[] = {
        {"time", "time S.mmm",
         "set the simulated wall clock: seconds since the epoch, with milliseconds (default 1700000000.000)",
         2, 2, &ScriptRunner::set_time},
        {"load", "load NAME", load_description, 2, 2, &ScriptRunner::load},
        {"set", "set TOKEN VALUE",
         "set a host variable (token 0x.. or decimal); token 0x17 (com frequency) takes an integer for the low 32 "
         "bits of its value",
         3, 3, &ScriptRunner::set_variable},
        {"advance", "advance MS", "move the clock on by MS milliseconds", 2, 2, &ScriptRunner::advance},
        {"frame", "frame [N]", "N panel frames at the current time (default 1, at most 100000000)", 1, 2,
         &ScriptRunner::frames},
        {"run", "run N MS",
         "N times: advance MS, then one frame (N at most 100000000: a simulated month at 20 frames a second is "
         "53568000)",
         3, 3, &ScriptRunner::run_frames},
        {"click", "click X Y", "one left click at background pixel (X, Y)", 3, 3, &ScriptRunner::click},
        {"hold", "hold X Y N",
         "the button held at (X, Y) for N calls (at most 100000000): a repeating area is called N times, any other "
         "once",
         4, 4,
         &ScriptRunner::hold},
        {"install", "install", "call the gauge's install routine", 1, 1, &ScriptRunner::install},
        {"initialize", "initialize", "call the gauge's initialize routine", 1, 1, &ScriptRunner::initialize},
        {"kill", "kill", "call the gauge's kill routine", 1, 1, &ScriptRunner::kill},
        {"show", "show",
         R"({"t": ms, "elements": [{"i", "kind", "value", "text", "hidden", "angle"}, ...]} for the gauge)", 1, 1,
         &ScriptRunner::show},
        {"events", "events",
         R"({"events": [[event, parameter], ...]} sent since the last `events`, then forgets them; the latest )"
         R"(10000 are kept, and "dropped": N counts older ones)",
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

void ScriptRunner::load(const Words& words) { gauge_ = &session_.load(path_word(words[1], "module")); }

void ScriptRunner::set_variable(const Words& words) {
    const auto token = parse_token(words[1]);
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
    const std::int64_t frames =
        words.size() == 2 ? parse_count(words[1], "frame count", 0, limits_.most_repeats) : 1;
    for (std::int64_t i = 0; i < frames; ++i) {
        stop_if_interrupted(i, frames, "frames");
        session_.frame();
    }
}

void ScriptRunner::run_frames(const Words& words) {
    const std::int64_t frames = parse_count(words[1], "frame count", 0, limits_.most_repeats);
    const auto ms = parse_integer<std::int64_t>(words[2], "milliseconds");
    if (ms < 0) throw ScriptError("run takes the clock forward only");
    // The whole run must stay within the clock's range, checked before the first frame.
    std::int64_t total_ms = 0;
    std::int64_t end_ms = 0;
    if (__builtin_mul_overflow(frames, ms, &total_ms) || __builtin_add_overflow(session_.wall_ms(), total_ms, &end_ms))
        throw ScriptError("run " + std::to_string(frames) + " " + std::to_string(ms) +
                          " would take the clock past the range it holds (milliseconds within 64 bits)");
    for (std::int64_t i = 0; i < frames; ++i) {
        stop_if_interrupted(i, frames, "frames");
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
    const std::int64_t calls = parse_count(words[3], "call count", 1, limits_.most_repeats);
    std::int64_t made = 0;
    gauge(words[0]).click(x, y, calls, [&] {
        ++made;
        return interrupted();
    });
    stop_if_interrupted(made, calls, "calls");
}

void ScriptRunner::install(const Words& words) { gauge(words[0]).install(); }

void ScriptRunner::initialize(const Words& words) { gauge(words[0]).initialize(); }

void ScriptRunner::kill(const Words& words) { gauge(words[0]).kill(); }

void ScriptRunner::show(const Words& words) {
    out_ << show_line(session_.wall_ms(), gauge(words[0]).view()) << "\n";
}

void ScriptRunner::events(const Words&) {
    const TakenEvents taken = session_.take_event_log();
    out_ << events_line(taken.events, taken.dropped) << "\n";
}

void ScriptRunner::png(const Words& words) {
    if (!pictures_) throw ScriptError("this bench was built without pictures");
    pictures_(gauge(words[0]).view(), path_word(words[1], "picture file"));
}

void ScriptRunner::expect_element(const Words& words) {
    const GaugeView view = gauge(words[0]).view();
    const int index = parse_integer<int>(words[1], "element");
    const std::string number = std::to_string(index);
    if (index < 1 || index > static_cast<int>(view.elements.size()))
        throw ScriptError("the gauge has no element " + number);
    const ElementView& element = view.elements[static_cast<std::size_t>(index) - 1];
    const std::string& field = words[2];
    const std::string& wanted = words[3];
    const std::string subject = "element " + number + " " + field;
    if (field == "text") {
        if (!wanted.starts_with('"')) throw ScriptError("expected text is written in double quotes");
        if (element.element->kind != element_string) throw ScriptError("element " + number + " has no text");
        if (element.text != wanted.substr(1))
            throw ExpectationFailed("expected " + subject + " " + shown_text(wanted.substr(1)) + ", got " +
                                    shown_text(element.text));
    } else if (field == "hidden") {
        if (wanted != "true" && wanted != "false") throw ScriptError("hidden is true or false, not " + quoted_word(wanted));
        if (element.hidden != (wanted == "true"))
            throw ExpectationFailed("expected " + subject + " " + wanted + ", got " + (element.hidden ? "true" : "false"));
    } else if (field == "value" || field == "angle") {
        if (field == "angle" && element.element->kind != element_needle)
            throw ScriptError("element " + number + " is no needle");
        const std::optional<double> held = field == "angle" ? std::optional<double>(element.angle_deg) : element.value;
        const std::string held_text = held ? json_number(*held) : "null";
        if (wanted == "null") {
            if (held) throw ExpectationFailed("expected " + subject + " null, got " + held_text);
            return;
        }
        const double number = parse_number(wanted, "expected value");
        const double tolerance = words.size() == 5 ? parse_number(words[4], "tolerance") : 0.0;
        if (!std::isfinite(tolerance) || tolerance < 0.0)
            throw ScriptError("tolerance " + quoted_word(words[4]) + " is not a finite number of at least 0");
        const bool same = held && (std::isnan(number) ? std::isnan(*held)
                                                      : (*held == number || std::fabs(*held - number) <= tolerance));
        if (!same) throw ExpectationFailed("expected " + subject + " " + json_number(number) + ", got " + held_text);
    } else {
        throw ScriptError("unknown field " + quoted_word(field) + " (value, angle, text, hidden)");
    }
}

void ScriptRunner::expect_events(const Words& words) {
    std::vector<SentEvent> wanted;
    for (std::size_t i = 2; i < words.size(); ++i) {
        const std::size_t colon = words[i].find(':');
        if (colon == std::string::npos) throw ScriptError("events are written EVENT:PARAMETER, not " + quoted_word(words[i]));
        wanted.push_back({parse_integer<std::uint32_t>(words[i].substr(0, colon), "event"),
                          parse_integer<std::uint32_t>(words[i].substr(colon + 1), "parameter")});
    }
    const TakenEvents sent = session_.take_event_log();
    if (sent.events != wanted || sent.dropped > 0)
        throw ExpectationFailed("expected " + events_line(wanted) + ", got " + events_line(sent.events, sent.dropped));
}

void ScriptRunner::expect_variable(const Words& words) {
    const auto token = parse_token(words[2]);
    if (token == token::com_frequency_bcd) {
        const auto wanted = parse_integer<std::uint32_t>(words[3], "value");
        const std::uint32_t held = session_.variables().as_uint32(token);
        if (held != wanted)
            throw ExpectationFailed("expected variable " + hex(static_cast<std::uint32_t>(token)) + " = " + hex(wanted) +
                                    ", got " + hex(held));
    } else {
        const double wanted = parse_number(words[3], "value");
        const double held = session_.variables().as_double(token);
        if (held != wanted)
            throw ExpectationFailed("expected variable " + hex(static_cast<std::uint32_t>(token)) + " = " +
                                    json_number(wanted) + ", got " + json_number(held));
    }
}

}  // namespace bench
