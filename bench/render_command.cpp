// `panel render` and the script's `png`: one gauge drawn to a PNG file.
#include <fstream>
#include <sstream>
#include <iostream>

#include "bench/commands.h"
#include "bench/render/renderer.h"

namespace bench {

PictureWriter picture_writer() {
    return [](const GaugeView& view, const std::filesystem::path& file) { write_png(render_gauge(view), file); };
}

int render_command(const std::vector<std::string>& args) {
    constexpr const char* usage = "usage: panel render NAME [--state SCRIPT] --out FILE\n";
    std::string name, state, out;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if ((arg == "--state" || arg == "--out") && i + 1 < args.size()) {
            (arg == "--state" ? state : out) = args[++i];
        } else if (arg == "--help" || arg == "-h") {
            std::cout << usage
                      << "Loads gauge NAME, runs the script lines of SCRIPT on it (without their own 'load'),\n"
                         "runs one frame if the script ran none, and writes the gauge as drawn to FILE.\n";
            return 0;
        } else if (!arg.starts_with("--") && name.empty()) {
            name = arg;
        } else {
            std::cerr << "panel render: unexpected argument '" << arg << "'\n" << usage;
            return 2;
        }
    }
    if (name.empty() || out.empty()) {
        std::cerr << usage;
        return 2;
    }
    try {
        PanelSession session;
        LoadedGauge& gauge = session.load(name);
        if (!state.empty()) {
            std::ifstream script(state);
            if (!script) throw ScriptError(state + ": cannot open script");
            std::ostringstream discarded;
            ScriptRunner runner(session, discarded, picture_writer());
            runner.use_gauge(gauge);
            runner.run(script, state);
        }
        if (!gauge.elements().empty() && !gauge.elements().back().value) session.frame();
        write_png(render_gauge(gauge.view()), out);
        std::cerr << "wrote " << out << "\n";
    } catch (const std::exception& error) {
        std::cerr << "panel render: " << error.what() << "\n";
        return 2;
    }
    return 0;
}

}  // namespace bench
