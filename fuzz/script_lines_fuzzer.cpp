// Fuzz target: a panel script as `panel script` runs it, on a fresh panel
// session per input. Loads are limited to the instruments of the build
// (no path to any other library), pictures are off (no files written), and
// counts are kept small so that one input stays quick.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <sstream>
#include <string>

#include "bench/panel/instruments.h"
#include "bench/script/script_runner.h"
#include "bench/script/script_words.h"

namespace {

constexpr std::int64_t most_repeats_per_line = 1000;

// A line that would load anything but one of the instruments.
bool loads_elsewhere(const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    for (bool first = true; std::getline(lines, line); first = false) {
        if (first && line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);
        try {
            const std::vector<std::string> words = bench::split_words(line);
            const bool loads_an_instrument = words.size() >= 2 && bench::panel::find_instrument(words[1]) != nullptr;
            if (!words.empty() && words[0] == "load" && !loads_an_instrument) return words.size() >= 2;
        } catch (const std::exception&) {
            // the runner refuses this line before it loads anything
        }
    }
    return false;
}

}  // namespace

// The instruments are this build's, unless PANEL_MODULE_DIR names others.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ::setenv("PANEL_MODULE_DIR", PANEL_FUZZ_MODULE_DIR, 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (loads_elsewhere(text)) return -1;   // not kept in the corpus
    std::istringstream script(text);
    std::ostringstream out;
    try {
        bench::PanelSession session;
        bench::ScriptRunner runner(session, out, {}, bench::ScriptLimits{most_repeats_per_line});
        runner.run(script, "fuzz.panel");
    } catch (const std::exception&) {
        // a bad line, a failed expectation: what a hostile script should get
    }
    return 0;
}
