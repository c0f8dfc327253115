// Making a command's outputs; see output_choices.h.
#include "bench/outputs/output_choices.h"

#include <CLI/CLI.hpp>

namespace bench::outputs {
namespace {

// Turns a registry of descriptors into command line options, and after parsing into the outputs
// asked for. The constructor makes one options object per descriptor; adding the options ties them
// to the command and to the shared options, and make() then asks each object for its output.
// Options must therefore be added and parsed before make() can reflect the command line. This
// array sets the order of the stages, and outputs of a stage left out of it would be skipped
// silently.
constexpr OutputStage stages[] = {OutputStage::files, OutputStage::window, OutputStage::devices, OutputStage::servers};

}  // namespace

OutputChoices::OutputChoices(std::span<const OutputDescriptor* const> registry)
    : shared_(std::make_unique<SharedOutputOptions>()) {
    // Only the pointer is kept, so the descriptors must outlive this object.
    for (const OutputDescriptor* descriptor : registry) entries_.push_back({descriptor, descriptor->new_options()});
}

std::vector<CLI::Option*> OutputChoices::add_options(CLI::App& command) {
    std::vector<CLI::Option*> added;
    for (const AddedOptions& output : add_options_by_output(command)) added.insert(added.end(), output.own.begin(), output.own.end());
    return added;
}

std::vector<OutputChoices::AddedOptions> OutputChoices::add_options_by_output(CLI::App& command) {
    std::vector<AddedOptions> added;
    for (const Entry& entry : entries_) {
        // The count before marks where this output's options begin: with 5 before and 8 after, the
        // last three are its own and shared ones.
        const std::size_t before = command.get_options().size();
        AddedOptions output{entry.descriptor->name, entry.options->add_to(command, *shared_), {}};
        const std::vector<CLI::Option*> options = command.get_options();
        output.all.assign(options.begin() + static_cast<std::ptrdiff_t>(before), options.end());
        added.push_back(std::move(output));
    }
    return added;
}

std::vector<MadeOutput> OutputChoices::make(const OutputSession& session) const {
    std::vector<MadeOutput> made;
    for (const OutputStage stage : stages) {
        for (const Entry& entry : entries_) {
            if (entry.descriptor->stage != stage) continue;
            std::optional<MadeOutput> output = entry.options->make(session);
            if (!output) continue;
            output->name = entry.descriptor->name;
            made.push_back(std::move(*output));
        }
    }
    return made;
}

std::string OutputChoices::asking_options() const {
    std::vector<std::string_view> names;
    for (const Entry& entry : entries_) {
        if (!entry.descriptor->option.empty()) names.push_back(entry.descriptor->option);
    }
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Three names give "a, b or c", two "a or b", and none an empty text.
        if (i > 0) text += i + 1 == names.size() ? " or " : ", ";
        text += names[i];
    }
    return text;
}

}  // namespace bench::outputs
