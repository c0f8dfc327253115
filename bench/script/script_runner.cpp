// The script mode's commands; see script_runner.h and `panel script --help`.
#include "bench/script/script_runner.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>

#include "bench/script/json_line.h"

namespace bench {
namespace {

constexpr std::string_view help_text = R"(panel script FILE    run a panel script ('-' reads standard input)

One command a line; '#' starts a comment. Output: JSON lines on standard output.

  time S.mmm         set the simulated wall clock: seconds since the epoch, with
                     milliseconds (default 1700000000.000)
  load NAME          load a gauge module (zendavar, pollavar, radiqon, altrimo,
                     fartelo, or a path to a .so), install and initialize it;
                     later commands act on this gauge
  set TOKEN VALUE    set a host variable (token 0x.. or decimal); token 0x17 (com
                     frequency) takes an integer for the low 32 bits of its value
  advance MS         move the clock on by MS milliseconds
  frame [N]          N panel frames at the current time (default 1)
  run N MS           N times: advance MS, then one frame
  click X Y          one left click at background pixel (X, Y)
  hold X Y N         the button held at (X, Y) for N calls: a repeating area is
                     called N times, any other once
  install | initialize | kill
                     call that routine of the gauge
  show               {"t": ms, "elements": [{"i", "kind", "value", "text",
                     "hidden", "angle"}, ...]} for the gauge
  events             {"events": [[event, parameter], ...]} sent since the last
                     `events`, then forgets them
  png FILE           write the gauge as drawn at the last frame
  expect I FIELD X   stop with exit code 1 unless element I's FIELD is X:
                     value N [TOL] | angle N [TOL] | text "..." | hidden true|false
                     (value null: no value yet)
  expect events [E:P ...]
                     the events since the last `events` are exactly these; forgets them
  expect var TOKEN N the host variable holds N (token 0x17: the integer)

Host variables hold what the script sets and nothing else, apart from the
simulated radio and altimeter: the tuning events step the com frequency (0x17)
and the knob events the pressure setting (0x4B, 1013.25 at the start). The
tick counter (token 5) stands still unless the script sets it, so the
electronic variometer sees a paused simulation: `set 5 N` with a new N now and
then keeps it running.

Exit codes: 0 done, 1 an expectation failed, 2 a bad line or a module that
cannot be loaded (the message names the file and line).
)";

std::vector<std::string> split_words(const std::string& line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == '#') break;
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        std::string word;
        if (c == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                if (line[i] == '\\' && i + 1 < line.size()) {
                    word += line[i + 1];
                    i += 2;
                } else if (line[i] == '"') {
                    closed = true;
                    ++i;
                    break;
                } else {
                    word += line[i++];
                }
            }
            if (!closed) throw ScriptError("unterminated quoted text");
            words.push_back("\"" + word);  // a leading quote marks quoted text
            continue;
        }
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
        words.push_back(word);
    }
    return words;
}

template <typename T>
T parse_integer(const std::string& word, const char* what) {
    T value{};
    std::string_view digits = word;
    bool negative = false;
    if (digits.starts_with('-')) negative = true, digits.remove_prefix(1);
    int base = 10;
    if (digits.starts_with("0x") || digits.starts_with("0X")) base = 16, digits.remove_prefix(2);
    const std::string text = (negative ? "-" : "") + std::string(digits);
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (digits.empty() || result.ec != std::errc{} || result.ptr != text.data() + text.size())
        throw ScriptError(std::string(what) + " '" + word + "' is not a whole number in range");
    return value;
}

double parse_number(const std::string& word, const char* what) {
    if (word.starts_with("0x") || word.starts_with("0X") || word.starts_with("-0x"))
        return static_cast<double>(parse_integer<std::int64_t>(word, what));
    double value = 0.0;
    const auto result = std::from_chars(word.data(), word.data() + word.size(), value);
    if (word.empty() || result.ec != std::errc{} || result.ptr != word.data() + word.size())
        throw ScriptError(std::string(what) + " '" + word + "' is not a number");
    return value;
}

// "S.mmm": whole seconds and at most three decimals, exactly, as milliseconds.
std::int64_t parse_wall_ms(const std::string& word) {
    const std::size_t point = word.find('.');
    const std::string whole = word.substr(0, point);
    std::string fraction = point == std::string::npos ? "" : word.substr(point + 1);
    if (fraction.size() > 3) throw ScriptError("time '" + word + "' has more than milliseconds");
    const bool negative = whole.starts_with('-');
    const auto seconds = parse_integer<std::int64_t>(whole, "time");
    fraction.resize(3, '0');
    const auto ms = fraction == "000" ? 0 : parse_integer<std::int64_t>(fraction, "time");
    if (ms < 0 || seconds > INT64_MAX / 1000 - 1 || seconds < INT64_MIN / 1000 + 1)
        throw ScriptError("time '" + word + "' is out of range");
    return seconds * 1000 + (negative ? -ms : ms);
}

void expect_count(const std::vector<std::string>& words, std::size_t least, std::size_t most, const char* usage) {
    if (words.size() < least || words.size() > most) throw ScriptError(std::string("usage: ") + usage);
}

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

ScriptRunner::ScriptRunner(PanelSession& session, std::ostream& out, PictureWriter pictures)
    : session_(session), out_(out), pictures_(std::move(pictures)) {}

std::string_view ScriptRunner::help() { return help_text; }

LoadedGauge& ScriptRunner::gauge(const std::string& command) {
    if (gauge_ == nullptr) throw ScriptError("'" + command + "' needs a gauge: no 'load' before it");
    return *gauge_;
}

void ScriptRunner::run(std::istream& script, std::string_view origin) {
    std::string line;
    for (int number = 1; std::getline(script, line); ++number) {
        const std::string where = std::string(origin) + ":" + std::to_string(number) + ": ";
        try {
            const std::vector<std::string> words = split_words(line);
            if (!words.empty()) run_line(words);
        } catch (const ExpectationFailed& failure) {
            throw ExpectationFailed(where + failure.what());
        } catch (const std::exception& error) {
            throw ScriptError(where + error.what());
        }
        out_.flush();
    }
}

void ScriptRunner::run_line(const std::vector<std::string>& words) {
    const std::string& command = words[0];
    if (command == "time") {
        expect_count(words, 2, 2, "time S.mmm");
        session_.set_wall_ms(parse_wall_ms(words[1]));
    } else if (command == "load") {
        expect_count(words, 2, 2, "load NAME");
        gauge_ = &session_.load(words[1]);
    } else if (command == "set") {
        expect_count(words, 3, 3, "set TOKEN VALUE");
        const auto token = parse_integer<std::int32_t>(words[1], "token");
        if (token == token::com_frequency_bcd)
            session_.variables().set_uint32(token, parse_integer<std::uint32_t>(words[2], "com frequency"));
        else
            session_.variables().set_double(token, parse_number(words[2], "value"));
    } else if (command == "advance") {
        expect_count(words, 2, 2, "advance MS");
        const auto ms = parse_integer<std::int64_t>(words[1], "milliseconds");
        if (ms < 0) throw ScriptError("advance takes the clock forward only");
        session_.advance_ms(ms);
    } else if (command == "frame") {
        expect_count(words, 1, 2, "frame [N]");
        const int frames = words.size() == 2 ? parse_integer<int>(words[1], "frame count") : 1;
        if (frames < 0) throw ScriptError("frame count must not be negative");
        for (int i = 0; i < frames; ++i) session_.frame();
    } else if (command == "run") {
        expect_count(words, 3, 3, "run N MS");
        const int frames = parse_integer<int>(words[1], "frame count");
        const auto ms = parse_integer<std::int64_t>(words[2], "milliseconds");
        if (frames < 0 || ms < 0) throw ScriptError("run takes a count and milliseconds, neither negative");
        for (int i = 0; i < frames; ++i) {
            session_.advance_ms(ms);
            session_.frame();
        }
    } else if (command == "click" || command == "hold") {
        const bool hold = command == "hold";
        expect_count(words, hold ? 4 : 3, hold ? 4 : 3, hold ? "hold X Y N" : "click X Y");
        const int x = parse_integer<int>(words[1], "x");
        const int y = parse_integer<int>(words[2], "y");
        const int calls = hold ? parse_integer<int>(words[3], "call count") : 1;
        if (calls < 1) throw ScriptError("hold needs at least one call");
        gauge(command).click(x, y, calls);
    } else if (command == "install") {
        expect_count(words, 1, 1, "install");
        gauge(command).install();
    } else if (command == "initialize") {
        expect_count(words, 1, 1, "initialize");
        gauge(command).initialize();
    } else if (command == "kill") {
        expect_count(words, 1, 1, "kill");
        gauge(command).kill();
    } else if (command == "show") {
        expect_count(words, 1, 1, "show");
        out_ << show_line(session_.wall_ms(), gauge(command).view()) << "\n";
    } else if (command == "events") {
        expect_count(words, 1, 1, "events");
        out_ << events_line(session_.take_events()) << "\n";
    } else if (command == "png") {
        expect_count(words, 2, 2, "png FILE");
        if (!pictures_) throw ScriptError("this bench was built without pictures");
        pictures_(gauge(command).view(), words[1]);
    } else if (command == "expect") {
        if (words.size() >= 2 && words[1] == "events") {
            std::vector<SentEvent> wanted;
            for (std::size_t i = 2; i < words.size(); ++i) {
                const std::size_t colon = words[i].find(':');
                if (colon == std::string::npos) throw ScriptError("events are written EVENT:PARAMETER");
                wanted.push_back({parse_integer<std::uint32_t>(words[i].substr(0, colon), "event"),
                                  parse_integer<std::uint32_t>(words[i].substr(colon + 1), "parameter")});
            }
            const std::vector<SentEvent> sent = session_.take_events();
            if (sent != wanted) throw ExpectationFailed("expected " + events_line(wanted) + ", got " + events_line(sent));
            return;
        }
        if (words.size() >= 2 && words[1] == "var") {
            expect_count(words, 4, 4, "expect var TOKEN N");
            const auto token = parse_integer<std::int32_t>(words[2], "token");
            if (token == token::com_frequency_bcd) {
                const auto wanted = parse_integer<std::uint32_t>(words[3], "value");
                const std::uint32_t held = session_.variables().as_uint32(token);
                if (held != wanted) throw ExpectationFailed("expected variable " + words[2] + " = " + hex(wanted) + ", got " + hex(held));
            } else {
                const double wanted = parse_number(words[3], "value");
                const double held = session_.variables().as_double(token);
                if (held != wanted)
                    throw ExpectationFailed("expected variable " + words[2] + " = " + json_number(wanted) + ", got " + json_number(held));
            }
            return;
        }
        expect_count(words, 4, 5, "expect I value|angle|text|hidden X [TOL]");
        const GaugeView view = gauge(command).view();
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
                throw ExpectationFailed("expected " + subject + " " + json_string(wanted.substr(1)) + ", got " + json_string(element.text));
        } else if (field == "hidden") {
            if (wanted != "true" && wanted != "false") throw ScriptError("hidden is true or false");
            if (element.hidden != (wanted == "true"))
                throw ExpectationFailed("expected " + subject + " " + wanted + ", got " + (element.hidden ? "true" : "false"));
        } else if (field == "value" || field == "angle") {
            if (field == "angle" && element.element->kind != element_needle) throw ScriptError("element " + words[1] + " is no needle");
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
    } else {
        throw ScriptError("unknown command '" + command + "'");
    }
}

int run_script_file(const std::string& file, std::ostream& out, std::ostream& errors, PictureWriter pictures) {
    std::ifstream opened;
    std::istream* script = &std::cin;
    if (file != "-") {
        opened.open(file);
        if (!opened) {
            errors << file << ": cannot open script\n";
            return 2;
        }
        script = &opened;
    }
    try {
        PanelSession session;
        ScriptRunner runner(session, out, std::move(pictures));
        runner.run(*script, file == "-" ? "<stdin>" : file);
    } catch (const ExpectationFailed& failure) {
        errors << failure.what() << "\n";
        return 1;
    } catch (const std::exception& error) {
        errors << error.what() << "\n";
        return 2;
    }
    return 0;
}

}  // namespace bench
