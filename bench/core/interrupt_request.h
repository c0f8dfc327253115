// Ctrl-C during long work: while an InterruptRequest lives, SIGINT does not
// end the process but sets a flag that the work polls, so that it can stop
// cleanly and say where; a second Ctrl-C ends the process at once.
#pragma once

namespace bench {

class InterruptRequest {
public:
    // Installs the handler, unless SIGINT is ignored (a background job), and
    // clears the flag.
    InterruptRequest();
    // Puts back the handler that was there before.
    ~InterruptRequest();
    InterruptRequest(const InterruptRequest&) = delete;
    InterruptRequest& operator=(const InterruptRequest&) = delete;

    // Whether Ctrl-C was pressed while an InterruptRequest lives.
    static bool requested();

private:
    void (*previous_)(int) = nullptr;
    bool installed_ = false;
};

}  // namespace bench
