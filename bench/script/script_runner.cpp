// Running a script line by line through the command table, the help the table
// writes, and `panel script FILE`; see script_runner.h.
#include "bench/script/script_runner.h"

#include <fstream>
#include <iostream>

#include "bench/core/interrupt_request.h"
#include "bench/core/simulated_aircraft.h"
#include "bench/script/script_words.h"

namespace bench {
namespace {

constexpr std::string_view help_start =
    "One command a line; '#' starts a comment. Output: JSON lines on standard output.\n\n";

constexpr std::string_view help_end = R"(
Host variables hold what the script sets and nothing else, apart from the
simulated radio and altimeter: the tuning events step the com frequency (0x17)
and the knob events the pressure setting (0x4B, 1013.25 at the start). The
tick counter (token 5) stands still unless the script sets it, so the
electronic variometer sees a paused simulation: `set 5 N` with a new N now and
then keeps it running.

Exit codes: 0 done, 1 an expectation failed, 2 a bad line or a module that
cannot be loaded (the message names the file and line).
)";

constexpr std::size_t help_width = 80;
constexpr std::size_t usage_column = 2;
constexpr std::size_t description_column = 21;

// "  usage   description", the description wrapped at the help's width and
// started on a line of its own when the usage is too long to leave room.
void add_help_row(std::string& help, const ScriptRunner::Command& command) {
    std::string line = std::string(usage_column, ' ') + std::string(command.usage);
    if (line.size() + 1 > description_column) {
        help += line + "\n";
        line.clear();
    }
    std::string_view words = command.description;
    while (!words.empty()) {
        const std::size_t end = words.find(' ');
        const std::string_view word = words.substr(0, end);
        words = end == std::string_view::npos ? std::string_view{} : words.substr(end + 1);
        if (line.size() > description_column && line.size() + 1 + word.size() > help_width) {
            help += line + "\n";
            line.clear();
        }
        if (line.size() < description_column) {
            line.resize(description_column, ' ');
        } else {
            line += ' ';
        }
        line += word;
    }
    help += line + "\n";
}

}  // namespace

ScriptRunner::ScriptRunner(PanelSession& session, std::ostream& out, PictureWriter pictures, ScriptLimits limits)
    : session_(session), out_(out), pictures_(std::move(pictures)), limits_(limits) {
    // A script's variables are its cockpit: an event a gauge sends changes
    // them at once, so that the next line (or the next gauge in a frame) reads it.
    session_.set_event_sink([](HostVariables& variables, SentEvent sent) { apply_simulated_event(variables, sent); });
}

bool ScriptRunner::interrupted() { return InterruptRequest::requested(); }

void ScriptRunner::stop_if_interrupted(std::int64_t done, std::int64_t total, const char* what) {
    if (interrupted())
        throw ScriptInterrupted("interrupted after " + std::to_string(done) + " of " + std::to_string(total) + " " + what);
}

std::string ScriptRunner::help() {
    std::string help(help_start);
    for (const Command& command : commands()) add_help_row(help, command);
    return help + std::string(help_end);
}

LoadedGauge& ScriptRunner::gauge(const std::string& command) {
    if (gauge_ == nullptr) throw ScriptError("'" + command + "' needs a gauge: no 'load' before it");
    return *gauge_;
}

void ScriptRunner::run(std::istream& script, std::string_view origin) {
    constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
    std::string line;
    for (int number = 1; std::getline(script, line); ++number) {
        const std::string where = std::string(origin) + ":" + std::to_string(number) + ": ";
        if (number == 1 && line.starts_with(byte_order_mark)) line.erase(0, byte_order_mark.size());
        try {
            const Words words = split_words(line);
            if (!words.empty()) run_line(words);
        } catch (const ExpectationFailed& failure) {
            throw ExpectationFailed(where + failure.what());
        } catch (const ScriptInterrupted& interruption) {
            throw ScriptInterrupted(where + interruption.what());
        } catch (const std::exception& error) {
            throw ScriptError(where + error.what());
        }
        out_.flush();
    }
    if (script.bad()) throw ScriptError(std::string(origin) + ": cannot read the script");
}

void ScriptRunner::run_line(const Words& words) {
    // A two-word form ("expect events") before the command of the first word alone.
    const Command* chosen = nullptr;
    for (const Command& command : commands()) {
        const bool two_words = command.name.find(' ') != std::string_view::npos;
        if (two_words ? words.size() >= 2 && command.name == words[0] + " " + words[1] : command.name == words[0]) {
            chosen = &command;
            if (two_words) break;
        }
    }
    if (chosen == nullptr) throw ScriptError("unknown command " + quoted_word(words[0]));
    if (words.size() < chosen->least_words || words.size() > chosen->most_words)
        throw ScriptError("usage: " + std::string(chosen->usage));
    (this->*chosen->run)(words);
}

int run_script_file(const std::string& file, std::ostream& out, std::ostream& errors, PictureWriter pictures) {
    std::ifstream opened;
    std::istream* script = &std::cin;
    if (file != "-") {
        std::error_code ignored;
        if (std::filesystem::is_directory(file, ignored)) {
            errors << file << ": is a folder, not a script\n";
            return 2;
        }
        opened.open(file);
        if (!opened) {
            errors << file << ": cannot open script\n";
            return 2;
        }
        script = &opened;
    }
    const InterruptRequest signals;
    try {
        PanelSession session;
        ScriptRunner runner(session, out, std::move(pictures));
        runner.run(*script, file == "-" ? "<stdin>" : file);
    } catch (const ExpectationFailed& failure) {
        errors << failure.what() << "\n";
        return 1;
    } catch (const ScriptInterrupted& interruption) {
        errors << interruption.what() << "\n";
        return InterruptRequest::exit_code();
    } catch (const std::exception& error) {
        errors << error.what() << "\n";
        return 2;
    }
    return 0;
}

}  // namespace bench
