// A long command's progress on standard error. On a terminal it is one line
// that rewrites itself; in a pipe or a log file, where carriage returns
// would make one endless line, it is a plain line every few per cent.
#pragma once

#include <iosfwd>
#include <string>

namespace bench {

// Whether standard error is a terminal, where a line can rewrite itself.
bool standard_error_is_terminal();

class ProgressLine {
public:
    // Plain lines (terminal false) come every `plain_step` of the work.
    ProgressLine(std::ostream& out, bool terminal, double plain_step = 0.05);
    // Ends a rewritten line, so that what follows starts on a line of its own.
    ~ProgressLine() { end(); }
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // `done` of the work (0 to 1) and the text that says where it is. On a
    // terminal every call shows; else the first, the last (done 1) and the
    // first call past each step.
    void show(double done, const std::string& text);
    void end();

private:
    std::ostream& out_;
    bool terminal_;
    double plain_step_;
    long steps_shown_ = -1;
    bool line_open_ = false;
};

}  // namespace bench
