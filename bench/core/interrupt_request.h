// Ctrl-C and SIGTERM during long work: while an InterruptRequest lives,
// SIGINT and SIGTERM do not end the process but set a flag that the work
// polls, so that it can stop cleanly, finish or remove its files and say
// where; the same signal a second time ends the process at once.
#pragma once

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
    // background job), and clears the flag unless an InterruptRequest
    // already lives (a command's run holds one, its work may hold another).
    InterruptRequest();
    // Puts back the handlers that were there before.
    ~InterruptRequest();
    InterruptRequest(const InterruptRequest&) = delete;
    InterruptRequest& operator=(const InterruptRequest&) = delete;

    // Whether Ctrl-C or SIGTERM came while an InterruptRequest lives.
    static bool requested();
    // The signal that came (SIGINT, SIGTERM), or 0.
    static int signal_number();
    // "Ctrl-C" or "SIGTERM", for the user.
    static std::string signal_name();
    // The exit code of a command that stopped on the signal: 128 and its number, as a shell reports it.
    static int exit_code();

private:
    void (*previous_interrupt_)(int) = nullptr;
    void (*previous_terminate_)(int) = nullptr;
    bool nested_ = false;
};

}  // namespace bench
