// How every command ends on an error: one line "panel fly: what went wrong"
// on standard error and exit code 2, or, stopped by Ctrl-C or SIGTERM, the
// line saying where and the signal's exit code (130, 143).
#pragma once

#include <functional>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

inline constexpr int error_exit_code = 2;

// Several things failed at once (the files a session could not finish): one line each.
struct ErrorList : std::runtime_error {
    explicit ErrorList(std::vector<std::string> messages);
    std::vector<std::string> messages;
};

// Runs `work` and returns what it returns; an exception becomes its line(s),
// each led by `command` ("panel fly"), and the exit code.
int report_errors(std::string_view command, std::ostream& errors, const std::function<int()>& work);

}  // namespace bench
