// Showing a long command's progress; see progress_line.h.
#include "bench/core/progress_line.h"

#include <cmath>
#include <cstdio>
#include <ostream>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace bench {

bool standard_error_is_terminal() {
#ifdef _WIN32
    return _isatty(_fileno(stderr)) != 0;
#else
    return ::isatty(STDERR_FILENO) != 0;
#endif
}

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
