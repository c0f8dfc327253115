// The list of outputs; see output_registry.h.
#include "bench/commands/output_registry.h"

#include "bench/outputs/browser/browser_descriptor.h"
#include "bench/outputs/nmea/nmea_descriptor.h"
#include "bench/outputs/screenshot/screenshot_descriptor.h"
#include "bench/outputs/sound/sound_descriptor.h"
#include "bench/outputs/trace/trace_descriptor.h"
#include "bench/outputs/window/window_descriptor.h"

namespace bench {
namespace {

// Lists the outputs as pointers to descriptors that are defined with each output, so nothing is
// copied or owned here.
const outputs::OutputDescriptor* const all[] = {
    &outputs::trace_descriptor,
    &outputs::screenshot_descriptor,
    &audio::sound_descriptor,
    &outputs::window_descriptor,
    &browser::browser_descriptor,
    &nmea::nmea_descriptor,
};

}  // namespace

// The span views an array that lives as long as the program, so a caller may keep it.
std::span<const outputs::OutputDescriptor* const> output_registry() { return all; }

}  // namespace bench
