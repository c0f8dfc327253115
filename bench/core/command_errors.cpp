// Ending a command on an error.
#include "bench/core/command_errors.h"

#include <ostream>

#include "bench/core/interrupt_request.h"

namespace bench {
namespace {

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : "; ") + line;
    return text;
}

}  // namespace

ErrorList::ErrorList(std::vector<std::string> messages) : std::runtime_error(joined(messages)), messages(std::move(messages)) {}

int report_errors(std::string_view command, std::ostream& errors, const std::function<int()>& work) {
    try {
        return work();
    } catch (const Interrupted& stop) {
        errors << command << ": " << stop.what() << "\n";
        return InterruptRequest::exit_code();
    } catch (const ErrorList& failures) {
        for (const std::string& message : failures.messages) errors << command << ": " << message << "\n";
        return error_exit_code;
    } catch (const std::exception& error) {
        errors << command << ": " << error.what() << "\n";
        return error_exit_code;
    }
}

}  // namespace bench
