// The browsers' options, and the browser panel served from them with the
// addresses to open printed.
#include "bench/outputs/browser/browser_descriptor.h"

#include <ostream>

#include <CLI/CLI.hpp>

#include "bench/outputs/browser/browser_panel.h"
#include "bench/outputs/browser/serve_options.h"
#include "bench/outputs/browser/web_server.h"
#include "bench/core/interrupt_request.h"
#include "bench/outputs/checked_option.h"

namespace bench::browser {
namespace {

// The options are named here once: add_to registers them, the descriptor announces the first and
// serving_asked looks all three up by these names.
constexpr const char* serve_option = "--serve";
constexpr const char* key_option = "--key";
constexpr const char* max_viewers_option = "--max-viewers";

using outputs::checked_by;

// The browser panel and its server: an output of the frames, and the
// viewers' input to the panel.
class BrowserOutput : public loop::LiveOutput, public loop::LiveControls {
public:
    // Members are made in the order of their declaration, not of this list: the interrupt request
    // first, then the panel, then the server, which takes a reference to that finished panel.
    BrowserOutput(const loop::LivePanel& panel, const BrowserSettings& settings, const ServeAddress& where)
        : panel_(panel, settings), server_(panel_, WebServerOptions{where.address, where.port}) {}
    // The port the server really has, which differs from the one in the settings when that was 0.
    std::uint16_t port() const { return server_.port(); }

    void show(const loop::LiveFrame& frame) override { panel_.show(frame); }
    void finish() override { panel_.finish(); }
    void poll(loop::LivePanel& panel, loop::SessionSwitches& switches, std::int64_t real_ms) override {
        panel_.poll(panel, switches, real_ms);
    }

private:
    InterruptRequest interrupt_;   // Ctrl-C while the server runs ends the session as Q does
    BrowserPanel panel_;
    WebServer server_;   // stops before the panel it serves goes
};

// Holds what the command line gave until make turns it into a running output. Each value stays
// empty unless its option was given, which is how make tells a default from a choice.
class BrowserOptions : public outputs::OutputOptions {
public:
    // The callbacks keep `this`, so this object must live until the command line has been parsed.
    // The default of --max-viewers is text for the help only and leaves max_viewers_ empty.
    std::vector<CLI::Option*> add_to(CLI::App& command, outputs::SharedOutputOptions&) override {
        return {
            command
                .add_option_function<std::string>(
                    serve_option, [this](const std::string& text) { address_and_port_ = text; },
                    "serve the panel to web browsers on this port (0: any free one), on 127.0.0.1 unless "
                    "ADDRESS or --listen says otherwise; the terminal prints the address to open")
                ->type_name("[ADDRESS:]PORT")
                ->check(checked_by("SERVE", [](const std::string& text) { parse_serve_address(text, "127.0.0.1"); })),
            command
                .add_option_function<std::string>(
                    key_option, [this](const std::string& text) { key_ = text; },
                    "the access key a browser needs to work the controls (default: a new random one when "
                    "served beyond 127.0.0.1; none on 127.0.0.1)")
                ->type_name("KEY")
                ->check(checked_by("KEY", [](const std::string& text) { check_access_key(text); })),
            command
                .add_option_function<std::size_t>(
                    max_viewers_option, [this](std::size_t count) { max_viewers_ = count; },
                    "browsers watching at once; one more is refused")
                ->type_name("N")
                ->check(CLI::Range(1, 64))
                ->default_str(std::to_string(default_max_viewers)),
        };
    }

    // Gives no output when --serve is absent. Otherwise the server exists by the time this
    // returns, so a failure to start it comes out of here and not in the middle of a session.
    std::optional<outputs::MadeOutput> make(const outputs::OutputSession& session) const override {
        if (!address_and_port_) {
            // Without a server these two options would have no effect, so giving them alone is an
            // error instead of being ignored.
            if (key_ || max_viewers_) throw std::runtime_error("--key and --max-viewers go with --serve");
            return std::nullopt;
        }
        // Parsed a second time because the check above knew nothing of --listen. An address
        // written in --serve comes first, then --listen, then 127.0.0.1.
        const ServeAddress where = parse_serve_address(*address_and_port_, session.shared.listen.value_or("127.0.0.1"));
        BrowserSettings settings;
        settings.max_viewers = max_viewers_.value_or(default_max_viewers);
        // With no key set, as may be on a loopback address, the panel lets every viewer work the
        // controls.
        settings.key = key_;
        // Beyond this computer, working the controls takes the key.
        if (!settings.key && !loopback_address(where.address)) settings.key = new_access_key();
        settings.sound = session.shared.sound;
        settings.frames_per_second = session.frames_per_second;
        settings.title = session.source;
        settings.bindings = session.shared.bindings;
        settings.layouts = session.shared.layouts;
        auto output = std::make_unique<BrowserOutput>(session.panel, settings, where);
        // The port is asked of the server, since port 0 in `where` would print an address nobody
        // can open.
        for (const std::string& address : page_addresses(where, output->port(), settings.key)) {
            session.out << session.command << ": the panel in a browser: " << address << "\n";
        }
        if (settings.key) session.out << session.command << ": without the key a browser watches and cannot work the controls\n";
        // Flushed now, so that the address can be read while the session runs and does not wait in
        // a buffer.
        session.out.flush();
        // Taken before the move below empties `output`. It points into the same object, so it is
        // good only as long as the output is kept.
        loop::LiveControls* controls = output.get();
        return outputs::MadeOutput(std::move(output), controls);
    }

private:
    std::optional<std::string> address_and_port_;
    std::optional<std::string> key_;
    std::optional<std::size_t> max_viewers_;
};

}  // namespace

const outputs::OutputDescriptor browser_descriptor{
    .name = "browser",
    .option = serve_option,
    .stage = outputs::OutputStage::servers,
    .new_options = [] () -> std::unique_ptr<outputs::OutputOptions> { return std::make_unique<BrowserOptions>(); },
};

// Call it after parsing. A command that never added these options gives null for them, which
// counts as not asked.
bool serving_asked(const CLI::App& command) {
    for (const char* name : {serve_option, key_option, max_viewers_option}) {
        const CLI::Option* option = command.get_option_no_throw(name);
        if (option != nullptr && option->count() > 0) return true;
    }
    return false;
}

// Parsing writes straight into `shared`, which must therefore outlive it; make reads the address
// from there.
CLI::Option* add_serve_listen_option(CLI::App& command, outputs::SharedOutputOptions& shared) {
    return command.add_option("--listen", shared.listen,
                              "the address --serve listens on (default 127.0.0.1; 0.0.0.0 opens the panel to every "
                              "network: browsers elsewhere then need the access key to work the controls)")
        ->type_name("ADDRESS");
}

}  // namespace bench::browser
