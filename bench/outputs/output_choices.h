// A command's outputs: the options of every output in a registry on its
// command line, and the outputs its user asked for, made stage by stage
// (output_descriptor.h) and within a stage in the registry's order.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bench/outputs/output_descriptor.h"

namespace bench::outputs {

class OutputChoices {
public:
    explicit OutputChoices(std::span<const OutputDescriptor* const> registry);

    // Adds every output's own options to `command`, in the registry's order;
    // returns them. The command line writes into this object from then on:
    // it may be moved (its options stay where they are), never copied.
    std::vector<CLI::Option*> add_options(CLI::App& command);
    // The same, each output's options under its name (the settings file's
    // sections): the ones it returns as the session's own, and every option
    // it added, those it shares with other work (the sound's, vario.wav's
    // too) among them.
    struct AddedOptions {
        std::string_view output;
        std::vector<CLI::Option*> own;
        std::vector<CLI::Option*> all;
    };
    std::vector<AddedOptions> add_options_by_output(CLI::App& command);

    SharedOutputOptions& shared() { return *shared_; }
    const SharedOutputOptions& shared() const { return *shared_; }

    // The outputs asked for. When one cannot be made, the ones made before
    // it go (a file begun is removed) and its error passes on.
    std::vector<MadeOutput> make(const OutputSession& session) const;

    // "--trace, --screenshot or --serve": the options that ask for an output, for messages.
    std::string asking_options() const;

private:
    struct Entry {
        const OutputDescriptor* descriptor;
        std::unique_ptr<OutputOptions> options;
    };
    std::vector<Entry> entries_;
    std::unique_ptr<SharedOutputOptions> shared_;   // on the heap: the command line's options point into it
};

}  // namespace bench::outputs
