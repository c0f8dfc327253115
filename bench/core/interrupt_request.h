// Ctrl-C, SIGTERM and a closed terminal during long work: while an
// InterruptRequest lives, SIGINT, SIGTERM and SIGHUP do not end the process
// but set a flag that the work polls, so that it can stop cleanly, finish or
// remove its files and say where; the same signal a second time ends the
// process at once. A wait for a slow device (a pipe's writer) is cut short by
// the signal, so that the work sees the flag at once. On Windows the
// console's events do the same: Ctrl-C, Ctrl-Break, and the console closing
// as SIGTERM (the work has a few seconds to finish its files).
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

namespace bench {

// Work that stopped because Ctrl-C or SIGTERM came; the message says where.
struct Interrupted : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class InterruptRequest {
public:
    // Installs the handler for each signal that is not ignored (SIGINT in a
    // background job, SIGHUP under nohup), and clears the flag unless an
    // InterruptRequest already lives (a command's run holds one, its work
    // may hold another).
    InterruptRequest();
    // Puts back the handlers that were there before.
    ~InterruptRequest();
    InterruptRequest(const InterruptRequest&) = delete;
    InterruptRequest& operator=(const InterruptRequest&) = delete;

    // Whether Ctrl-C, SIGTERM or SIGHUP came while an InterruptRequest lives.
    static bool requested();
    // The signal that came (SIGINT, SIGTERM, SIGHUP), or 0.
    static int signal_number();
    // "Ctrl-C", "SIGTERM" or "SIGHUP", for the user.
    static std::string signal_name();
    // The exit code of a command that stopped on the signal: 128 and its number, as a shell reports it.
    static int exit_code();

private:
    struct Previous;   // the dispositions before, in the system's own form
    std::unique_ptr<Previous> previous_;
    bool nested_ = false;
};

}  // namespace bench
