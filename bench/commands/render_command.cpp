// `panel render NAME --out FILE`: one gauge, after the lines of a state
// script if given, drawn to a PNG file.
#include <fstream>
#include <memory>
#include <sstream>

#include "bench/commands/command_line.h"
#include "bench/commands/picture_writer.h"
#include "bench/core/command_errors.h"
#include "bench/core/interrupt_request.h"
#include "bench/panel/instruments.h"
#include "bench/render/renderer.h"

namespace bench {
namespace {

struct RenderOptions {
    std::string gauge;
    std::string state_script;
    std::string out;
};

int render(const RenderOptions& options, std::ostream& errors) {
    return report_errors("panel render", errors, [&] {
        PanelSession session;
        LoadedGauge& gauge = session.load(options.gauge);
        if (!options.state_script.empty()) {
            std::ifstream script(options.state_script);
            if (!script) throw ScriptError(options.state_script + ": cannot open script");
            std::ostringstream discarded;
            ScriptRunner runner(session, discarded, picture_writer());
            runner.use_gauge(gauge);
            runner.run(script, options.state_script);
        }
        if (!gauge.elements().empty() && !gauge.elements().back().value) session.frame();
        if (InterruptRequest::requested()) throw Interrupted("stopped by " + InterruptRequest::signal_name() + "; nothing written");
        write_png(render_gauge(gauge.view()), options.out);
        errors << "wrote " << options.out << "\n";
        return 0;
    });
}

}  // namespace

void add_render_command(CommandLine& panel) {
    auto options = std::make_shared<RenderOptions>();
    CLI::App& render_command =
        panel.add("render", "draw one gauge to a PNG file",
                  [options](std::ostream&, std::ostream& errors) { return render(*options, errors); });
    render_command.add_option("NAME", options->gauge, panel::module_names() + ", or a .so")
        ->required();
    render_command.add_option("--state", options->state_script, "script lines to run first (without a 'load')")
        ->type_name("SCRIPT");
    render_command.add_option("--out", options->out, "the PNG file to write")->type_name("FILE")->required();
    render_command.footer("Runs one frame if the state script ran none, and writes the gauge as drawn.");
}

}  // namespace bench
