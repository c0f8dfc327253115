// The pilot's actions, one per control spot.
#include "bench/inputs/pilot_actions.h"

#include <algorithm>
#include <array>

namespace bench::inputs {
namespace {

namespace controls = panel::controls;

// Holds the fixed table that ties each action's binding name and label to a control point on the
// panel, and looks actions up by name. The names are what lookups compare, so changing one makes
// bindings that use the old name find nothing. The table is constant and lives for the whole run,
// which lets callers keep pointers and spans into it.
constexpr std::array actions{
    PilotAction{"vario_power_on", "vario: power on", controls::vario_power_on},
    PilotAction{"vario_power_off", "vario: power off", controls::vario_power_off},
    PilotAction{"vario_mode_vario", "vario: mode vario", controls::vario_mode_vario},
    PilotAction{"vario_mode_auto", "vario: mode automatic", controls::vario_mode_auto},
    PilotAction{"vario_mode_speed_to_fly", "vario: mode speed to fly", controls::vario_mode_speed_to_fly},
    PilotAction{"vario_knob_back", "vario: menu knob back", controls::vario_knob_previous},
    PilotAction{"vario_knob_forward", "vario: menu knob forward", controls::vario_knob_next},
    PilotAction{"vario_minus", "vario: minus (MacCready down)", controls::vario_minus},
    PilotAction{"vario_plus", "vario: plus (MacCready up)", controls::vario_plus},
    PilotAction{"vario_fast_minus", "vario: fast minus", controls::vario_fast_minus},
    PilotAction{"vario_fast_plus", "vario: fast plus", controls::vario_fast_plus},
    PilotAction{"vario_enter", "vario: enter", controls::vario_enter},
    PilotAction{"radio_mhz_down", "radio: MHz down", controls::radio_mhz_down},
    PilotAction{"radio_mhz_up", "radio: MHz up", controls::radio_mhz_up},
    PilotAction{"radio_fraction_down", "radio: kHz down", controls::radio_fraction_down},
    PilotAction{"radio_fraction_up", "radio: kHz up", controls::radio_fraction_up},
    PilotAction{"radio_volume_down", "radio: volume down", controls::radio_volume_down},
    PilotAction{"radio_volume_up", "radio: volume up", controls::radio_volume_up},
    PilotAction{"radio_channel_down", "radio: channel down", controls::radio_channel_down},
    PilotAction{"radio_channel_up", "radio: channel up", controls::radio_channel_up},
    PilotAction{"altimeter_setting_down", "altimeter: pressure setting down", controls::altimeter_setting_down},
    PilotAction{"altimeter_setting_up", "altimeter: pressure setting up", controls::altimeter_setting_up},
};

}  // namespace

// The view keeps the table's order, in which opposite actions stand side by side, down before up.
std::span<const PilotAction> pilot_actions() { return actions; }

// The match is exact, case included: "vario_plus" is found, "Vario_Plus" gives null.
const PilotAction* find_action(std::string_view name) {
    // A linear search takes the first match, so names have to stay unique; a second entry of the
    // same name could never be reached.
    const auto found = std::find_if(actions.begin(), actions.end(), [name](const PilotAction& action) { return action.name == name; });
    return found != actions.end() ? &*found : nullptr;
}

}  // namespace bench::inputs
