// The glide computers' option, and the output made from it.
#include "bench/outputs/nmea/nmea_descriptor.h"

#include <CLI/CLI.hpp>

#include <ostream>
#include <stdexcept>

#include "bench/outputs/nmea/nmea_output.h"

namespace bench::nmea {
namespace {

// Makes one output from all the --nmea-out options given. add_to ties the option to addresses_
// before the command line is parsed, and make reads them afterwards, opening one link for each
// address. Without the option no output is made.
constexpr const char* loopback = "127.0.0.1";

class NmeaOptions : public outputs::OutputOptions {
public:
    std::vector<CLI::Option*> add_to(CLI::App& command, outputs::SharedOutputOptions& shared) override {
        // Only the pointer is kept here, since the shared options are filled in by parsing; make
        // reads the listen address through it later, so they must live until then.
        shared_ = &shared;
        return {command.add_option("--nmea-out", addresses_,
                                   "sentences for a glide computer app (XCSoar, LK8000): tcp:[ADDRESS:]PORT serves "
                                   "apps (4353, loopback unless named), udp:HOST:PORT sends to one; repeatable")
                    ->type_name("WHERE")};
    }

    std::optional<outputs::MadeOutput> make(const outputs::OutputSession& session) const override {
        if (addresses_.empty()) return std::nullopt;
        std::vector<std::unique_ptr<AppLink>> links;
        for (const std::string& text : addresses_) {
            AppAddress address;
            try {
                address = parse_app_address(text);
            } catch (const std::invalid_argument& error) {
                // Rethrown with the same message as std::runtime_error, the type open_app_link
                // throws, so a mistyped address and a taken port reach the caller alike.
                throw std::runtime_error(error.what());
            }
            links.push_back(open_app_link(address, shared_ != nullptr && shared_->listen ? *shared_->listen : loopback));
        }
        // Printed after every link is open: if one fails, none is announced.
        for (const auto& link : links) session.out << session.command << ": NMEA for glide computer apps: " << link->describe() << "\n";
        auto output = std::make_unique<NmeaOutput>(std::move(links), session.panel.session(), session.warnings);
        // Taken before the move, which leaves `output` empty. It points into the object that
        // MadeOutput then owns, so it is valid only as long as that lives.
        loop::LiveControls* controls = output.get();
        return outputs::MadeOutput(std::move(output), controls);
    }

private:
    std::vector<std::string> addresses_;
    outputs::SharedOutputOptions* shared_ = nullptr;
};

}  // namespace

// The factory makes fresh options at each call, so no addresses carry over from one use to
// another.
const outputs::OutputDescriptor nmea_descriptor{
    .name = "nmea",
    .option = "--nmea-out",
    .stage = outputs::OutputStage::servers,
    .new_options = [] () -> std::unique_ptr<outputs::OutputOptions> { return std::make_unique<NmeaOptions>(); },
};

}  // namespace bench::nmea
