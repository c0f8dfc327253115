// The Ctrl-C and SIGTERM flag; see interrupt_request.h. A signal handler can
// reach no session: the flag is the one piece of process-wide state it needs.
#include "bench/core/interrupt_request.h"

#include <csignal>

namespace bench {
namespace {

volatile std::sig_atomic_t received_signal = 0;

extern "C" void on_signal(int signal_number) {
    if (received_signal != 0) {
        // Asked twice: stop now, as the signal would have without us.
        std::signal(signal_number, SIG_DFL);
        std::raise(signal_number);
        return;
    }
    received_signal = signal_number;
}

// Installs on_signal for `signal_number` unless it is ignored; returns the handler before.
void (*install(int signal_number))(int) {
    void (*previous)(int) = std::signal(signal_number, on_signal);
    if (previous == SIG_IGN) std::signal(signal_number, SIG_IGN);
    return previous;
}

void put_back(int signal_number, void (*previous)(int)) {
    if (previous != SIG_IGN && previous != SIG_ERR) std::signal(signal_number, previous);
}

}  // namespace

InterruptRequest::InterruptRequest() {
    previous_interrupt_ = install(SIGINT);
    previous_terminate_ = install(SIGTERM);
    nested_ = previous_interrupt_ == on_signal || previous_terminate_ == on_signal;
    if (!nested_) received_signal = 0;
}

InterruptRequest::~InterruptRequest() {
    put_back(SIGINT, previous_interrupt_);
    put_back(SIGTERM, previous_terminate_);
    if (!nested_) received_signal = 0;
}

bool InterruptRequest::requested() { return received_signal != 0; }

int InterruptRequest::signal_number() { return received_signal; }

std::string InterruptRequest::signal_name() {
    switch (received_signal) {
        case 0: return "";
        case SIGINT: return "Ctrl-C";
        case SIGTERM: return "SIGTERM";
        default: return "signal " + std::to_string(received_signal);
    }
}

int InterruptRequest::exit_code() { return received_signal == 0 ? 0 : 128 + received_signal; }

}  // namespace bench
