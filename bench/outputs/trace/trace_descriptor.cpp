// The trace's option, and the trace made from it.
#include "bench/outputs/trace/trace_descriptor.h"

#include <CLI/CLI.hpp>

#include "bench/outputs/trace/trace_output.h"

namespace bench::outputs {
namespace {

// Registers the trace's command-line option and builds the output from it. The parser stores the
// file name in the options object, and make reads it afterwards, so the object must outlive the
// parsing and make must follow it. Without the option make returns nothing, and no trace is made.
class TraceOptions : public OutputOptions {
public:
    std::vector<CLI::Option*> add_to(CLI::App& command, SharedOutputOptions&) override {
        return {command.add_option("--trace", file_, "write a CSV row per panel frame (the columns of a flight's trace.csv)")
                    ->type_name("FILE")};
    }
    std::optional<MadeOutput> make(const OutputSession&) const override {
        if (!file_) return std::nullopt;
        return MadeOutput(std::make_unique<TraceOutput>(*file_));
    }

private:
    std::optional<std::filesystem::path> file_;
};

}  // namespace

const OutputDescriptor trace_descriptor{
    .name = "trace",
    .option = "--trace",
    .stage = OutputStage::files,
    .new_options = [] () -> std::unique_ptr<OutputOptions> { return std::make_unique<TraceOptions>(); },
};

}  // namespace bench::outputs
