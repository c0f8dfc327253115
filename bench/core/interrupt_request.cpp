// The Ctrl-C flag; see interrupt_request.h. A signal handler can reach no
// session: the flag is the one piece of process-wide state it needs.
#include "bench/core/interrupt_request.h"

#include <csignal>

namespace bench {
namespace {

volatile std::sig_atomic_t interrupt_flag = 0;

extern "C" void on_interrupt(int signal_number) {
    if (interrupt_flag != 0) {
        // Asked twice: stop now, as Ctrl-C would have without us.
        std::signal(signal_number, SIG_DFL);
        std::raise(signal_number);
        return;
    }
    interrupt_flag = 1;
}

}  // namespace

InterruptRequest::InterruptRequest() {
    interrupt_flag = 0;
    previous_ = std::signal(SIGINT, on_interrupt);
    if (previous_ == SIG_IGN) {
        std::signal(SIGINT, SIG_IGN);
        return;
    }
    installed_ = true;
}

InterruptRequest::~InterruptRequest() {
    if (installed_) std::signal(SIGINT, previous_);
    interrupt_flag = 0;
}

bool InterruptRequest::requested() { return interrupt_flag != 0; }

}  // namespace bench
