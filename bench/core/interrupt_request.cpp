// The Ctrl-C, SIGTERM and SIGHUP flag on POSIX systems; see
// interrupt_request.h (interrupt_request_windows.cpp is Windows' console
// events). A signal handler can reach no session: the flag is the one piece
// of process-wide state it needs.
#include "bench/core/interrupt_request.h"

#include <csignal>
#include <iterator>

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

}  // namespace

// The signals that stop the work; SIGHUP is a closed terminal, treated as SIGTERM.
constexpr int stop_signals[] = {SIGINT, SIGTERM, SIGHUP};

struct InterruptRequest::Previous {
    struct sigaction stop[std::size(stop_signals)] = {};
};

namespace {

bool is_ours(const struct sigaction& action) {
    return (action.sa_flags & SA_SIGINFO) == 0 && action.sa_handler == on_signal;
}

}  // namespace

InterruptRequest::InterruptRequest() : previous_(std::make_unique<Previous>()) {
    // No SA_RESTART: a wait in the system (opening a pipe nobody writes yet,
    // reading it) returns EINTR, and the code waiting looks at the flag.
    struct sigaction handler {};
    handler.sa_handler = on_signal;
    sigemptyset(&handler.sa_mask);
    handler.sa_flags = 0;
    for (std::size_t i = 0; i < std::size(stop_signals); ++i) {
        struct sigaction& previous = previous_->stop[i];
        sigaction(stop_signals[i], nullptr, &previous);
        if ((previous.sa_flags & SA_SIGINFO) == 0 && previous.sa_handler == SIG_IGN) continue;   // left ignored
        nested_ = nested_ || is_ours(previous);
        sigaction(stop_signals[i], &handler, nullptr);
    }
    if (!nested_) received_signal = 0;
}

InterruptRequest::~InterruptRequest() {
    for (std::size_t i = 0; i < std::size(stop_signals); ++i) sigaction(stop_signals[i], &previous_->stop[i], nullptr);
    if (!nested_) received_signal = 0;
}

bool InterruptRequest::requested() { return received_signal != 0; }

int InterruptRequest::signal_number() { return received_signal; }

std::string InterruptRequest::signal_name() {
    switch (received_signal) {
        case 0: return "";
        case SIGINT: return "Ctrl-C";
        case SIGTERM: return "SIGTERM";
        case SIGHUP: return "SIGHUP";
        default: return "signal " + std::to_string(received_signal);
    }
}

int InterruptRequest::exit_code() { return received_signal == 0 ? 0 : 128 + received_signal; }

}  // namespace bench
