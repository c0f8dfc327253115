// Showing a long command's progress; see progress_line.h.
#include "bench/core/progress_line.h"

#include <cmath>
#include <cstdio>
#include <ostream>

#include "bench/core/file_calls.h"

namespace bench {
namespace {

constexpr int standard_error_descriptor = 2;   // on POSIX systems and in Windows' C runtime alike

}  // namespace

bool standard_error_is_terminal() { return file_calls::is_terminal(standard_error_descriptor); }

ProgressLine::ProgressLine(std::ostream& out, bool terminal, double plain_step)
    : out_(out), terminal_(terminal), plain_step_(plain_step) {}

void ProgressLine::show(double done, const std::string& text) {
    if (terminal_) {
        out_ << '\r' << text << std::flush;
        line_open_ = true;
        return;
    }
    const long step = done >= 1.0 ? static_cast<long>(std::ceil(1.0 / plain_step_)) : static_cast<long>(std::floor(done / plain_step_));
    if (step <= steps_shown_) return;
    steps_shown_ = step;
    // The padding that clears a rewritten line's rest is no use here.
    out_ << text.substr(0, text.find_last_not_of(' ') + 1) << '\n' << std::flush;
}

void ProgressLine::end() {
    if (!line_open_) return;
    out_ << '\n' << std::flush;
    line_open_ = false;
}

}  // namespace bench
