// Ctrl-C, Ctrl-Break and a closed console on Windows; see
// interrupt_request.h. The console's events come on a thread of their own,
// which can reach no session: the flag, the count of live requests and the
// thread whose waits an event cuts short are the process-wide state it needs.
#include "bench/core/interrupt_request.h"

#include <windows.h>

#include <atomic>
#include <csignal>

namespace bench {
namespace {

// What came, as the signal the same stop is on Linux: Ctrl-C is SIGINT,
// Ctrl-Break SIGBREAK, and the console closing (or the user logging off, the
// system shutting down) SIGTERM.
std::atomic<int> received_signal = 0;
std::atomic<int> live_requests = 0;
// The thread that made the outermost request: the one doing the work.
std::atomic<HANDLE> working_thread = nullptr;

// After a closing event the system ends the process once the handler returns,
// or a few seconds after the event whatever the handler does; until then the
// work sees the flag, finishes its files and returns from main, which ends
// the process with this thread in it.
constexpr DWORD longest_close_wait_ms = 10'000;

BOOL WINAPI on_console_event(DWORD event) {
    int signal_number = 0;
    switch (event) {
        case CTRL_C_EVENT: signal_number = SIGINT; break;
        case CTRL_BREAK_EVENT: signal_number = SIGBREAK; break;
        case CTRL_CLOSE_EVENT:
        case CTRL_LOGOFF_EVENT:
        case CTRL_SHUTDOWN_EVENT: signal_number = SIGTERM; break;
        default: return FALSE;
    }
    int none = 0;
    if (!received_signal.compare_exchange_strong(none, signal_number)) {
        // Asked twice: the system's own handler ends the process now.
        return FALSE;
    }
    // A read of a pipe's next bytes would wait on: cut it short, the reader looks at the flag.
    if (const HANDLE thread = working_thread.load(); thread != nullptr) ::CancelSynchronousIo(thread);
    if (signal_number == SIGTERM) ::Sleep(longest_close_wait_ms);
    return TRUE;
}

}  // namespace

struct InterruptRequest::Previous {};

InterruptRequest::InterruptRequest() {
    nested_ = live_requests.fetch_add(1) > 0;
    if (nested_) return;
    received_signal = 0;
    HANDLE thread = nullptr;
    if (::DuplicateHandle(::GetCurrentProcess(), ::GetCurrentThread(), ::GetCurrentProcess(), &thread, 0, FALSE,
                          DUPLICATE_SAME_ACCESS)) {
        working_thread = thread;
    }
    ::SetConsoleCtrlHandler(on_console_event, TRUE);
}

InterruptRequest::~InterruptRequest() {
    live_requests.fetch_sub(1);
    if (nested_) return;
    ::SetConsoleCtrlHandler(on_console_event, FALSE);
    if (const HANDLE thread = working_thread.exchange(nullptr); thread != nullptr) ::CloseHandle(thread);
    received_signal = 0;
}

bool InterruptRequest::requested() { return received_signal != 0; }

int InterruptRequest::signal_number() { return received_signal; }

std::string InterruptRequest::signal_name() {
    switch (received_signal) {
        case 0: return "";
        case SIGINT: return "Ctrl-C";
        case SIGBREAK: return "Ctrl-Break";
        case SIGTERM: return "the console closing";
        default: return "signal " + std::to_string(received_signal);
    }
}

int InterruptRequest::exit_code() { return received_signal == 0 ? 0 : 128 + received_signal; }

}  // namespace bench
