// The hand that sets the electronic variometer's MacCready, ballast and bugs
// for a glide computer app: it clicks the instrument's own menu knob, rocker
// and enter button, as a pilot would, one click a frame, and watches the
// display to see where the menu stands and what each click did. What the
// display has shown of the three settings is what the panel knows of them:
// the instrument keeps its settings to itself.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "bench/core/gauge_view.h"
#include "bench/outputs/nmea/app_settings.h"
#include "bench/outputs/nmea/glide_computer_sentences.h"
#include "bench/panel/panel_controls.h"

namespace bench::nmea {

// Ballast is set as wing loading and told as an overload factor over the
// variometer's default glider's own loading, the DG300 40: 411 kg on 10.3 m^2.
inline constexpr double reference_wing_loading_kgm2 = 411.0 / 10.3;

// The least time between two clicks of the hand: a held button's repeat.
inline constexpr std::int64_t hand_click_spacing_ms = 100;

// What the variometer's operating unit shows after a frame.
struct VarioDisplay {
    bool operating = false;   // past its start-up: the menu text is the selected item's
    int menu_item = 0;        // from the knob's angle
    std::string menu_text;    // the first text line
};

// The display of the panel's first electronic variometer; none without one.
std::optional<VarioDisplay> read_vario_display(std::span<const GaugeView> views);

// The settings a display shows on its item; the others are none.
VarioSettings settings_shown(const VarioDisplay& display);

class VarioSettingsHand {
public:
    // An app asks for settings; a later ask replaces an earlier one's value.
    void ask(const SettingsAsked& asked);

    // After each frame: what the instrument shows now.
    void see(const VarioDisplay& display);

    // Before each frame at real time `real_ms`: the click to make now, if any.
    std::optional<panel::ControlPoint> next_click(std::int64_t real_ms);

    // Every setting the display has shown, the last value shown.
    const VarioSettings& known() const { return known_; }
    // Whether settings asked for are still being made (or the menu put back).
    bool busy() const { return mac_cready_ || bugs_ || wing_loading_ || home_item_; }
    // True once after the hand has made asked settings with at least one click.
    bool take_made();
    // Waiting for the instrument to be on and past its start-up.
    bool waiting_for_instrument() const { return busy() && !display_.operating; }

private:
    struct Target {
        int shown = 0;                   // the value as the display writes it: MacCready in tenths, wing loading in kg/m^2
        std::string text_before_step;    // the text before the last step: unchanged after it, the setting is at its limit
        bool stepped = false;
    };
    std::optional<panel::ControlPoint> step_toward(Target& target, int shown_now);
    void done(std::optional<Target>& target);

    std::optional<Target> mac_cready_, bugs_, wing_loading_;
    std::optional<int> home_item_;       // where the menu stood before the hand took it
    VarioDisplay display_;
    VarioSettings known_;
    std::optional<std::int64_t> last_click_ms_;
    bool clicked_for_asked_ = false;
    bool made_ = false;
};

}  // namespace bench::nmea
