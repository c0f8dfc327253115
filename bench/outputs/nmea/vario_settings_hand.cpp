// Setting the variometer through its controls; see vario_settings_hand.h.
#include "bench/outputs/nmea/vario_settings_hand.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "zendavar/instrument.h"

namespace bench::nmea {
namespace {

namespace controls = panel::controls;

// The menu knob's angle is item x 36 - 270 degrees.
constexpr double knob_deg_per_item = 36.0;
// Taken off before dividing, so an angle of -198 gives (-198 + 270) / 36 = item 2.
constexpr double knob_deg_at_item_zero = -270.0;
// The instrument's own limits of the three settings, as the display writes them.
constexpr int highest_mac_cready_tenths = 40;
// ask() clamps to these limits before the hand starts, so it never steps toward a MacCready or
// bugs value outside them.
constexpr int highest_bugs_percent = 50;

// The pointer leads into the view's own elements and holds only as long as the view does; null
// when no element has that position.
const ElementView* element_at(const GaugeView& view, int chain_position) {
    for (const ElementView& element : view.elements) {
        if (element.chain_position == chain_position) return &element;
    }
    return nullptr;
}

bool starts_with(const std::string& text, std::string_view prefix) { return text.starts_with(prefix); }

// The number after the display's label.
double number_after(const std::string& text, std::size_t label_chars) {
    // strtod skips blanks before the number and gives 0 when there is none, so a bare label reads
    // as 0, not as no value.
    return text.size() > label_chars ? std::strtod(text.c_str() + label_chars, nullptr) : 0.0;
}

// What the display writes the three settings as: MacCready in tenths, bugs
// in per cent, wing loading in whole kg/m^2; none off its item.
std::optional<int> shown_mac_cready_tenths(const VarioDisplay& display) {
    // The label is checked as well as the item, because the MacCready item can also show a text
    // beginning with AN, which must not be read as a MacCready value. "MC1.5" gives 15.
    if (!display.operating || display.menu_item != zendavar::menu::mac_cready || !starts_with(display.menu_text, "MC")) return {};
    return static_cast<int>(std::lround(number_after(display.menu_text, 2) * 10.0));
}

std::optional<int> shown_bugs_percent(const VarioDisplay& display) {
    // The display writes bugs as a loss with a minus sign, so the sign is turned: "MPOL-10" gives
    // 10.
    if (!display.operating || display.menu_item != zendavar::menu::bugs || !starts_with(display.menu_text, "MPOL")) return {};
    return -static_cast<int>(std::lround(number_after(display.menu_text, 4)));
}

std::optional<int> shown_wing_loading_kgm2(const VarioDisplay& display) {
    if (!display.operating || display.menu_item != zendavar::menu::wing_loading || !starts_with(display.menu_text, "FBL")) return {};
    return static_cast<int>(std::lround(number_after(display.menu_text, 3)));
}

// The rocker steps wing loading by whole kg/m^2 from the glider's own loading.
int loading_steps(double wing_loading_kgm2) { return static_cast<int>(std::lround(wing_loading_kgm2 - reference_wing_loading_kgm2)); }
// The reference is about 39.9, so 5 steps show as 45. Targets pass through here so that they can
// be compared with the display's whole number.
int shown_loading(int steps) { return static_cast<int>(std::lround(reference_wing_loading_kgm2 + steps)); }

}  // namespace

// An element that is missing leaves its default, so a variometer without a known mode symbol
// counts as not operating and the hand makes no click on it.
std::optional<VarioDisplay> read_vario_display(std::span<const GaugeView> views) {
    for (const GaugeView& view : views) {
        if (view.module_name != controls::electronic_variometer) continue;
        VarioDisplay display;
        if (const ElementView* line1 = element_at(view, zendavar::chain_line1)) display.menu_text = line1->text;
        if (const ElementView* knob = element_at(view, zendavar::chain_menu_knob); knob != nullptr && knob->value) {
            display.menu_item = static_cast<int>(std::lround((*knob->value - knob_deg_at_item_zero) / knob_deg_per_item));
        }
        if (const ElementView* symbol = element_at(view, zendavar::chain_mode_symbol); symbol != nullptr && symbol->value) {
            display.operating = *symbol->value == zendavar::mode_symbol_circling || *symbol->value == zendavar::mode_symbol_cruise;
        }
        return display;
    }
    return std::nullopt;
}

// At most one setting is filled, since a display stands on one item with one label.
VarioSettings settings_shown(const VarioDisplay& display) {
    VarioSettings shown;
    if (const auto tenths = shown_mac_cready_tenths(display)) shown.mac_cready_mps = *tenths / 10.0;
    if (const auto bugs = shown_bugs_percent(display)) shown.bugs_percent = *bugs;
    if (const auto loading = shown_wing_loading_kgm2(display)) {
        // The factor is taken from the unrounded loading behind the text: 45 is 5 steps, 44.9 /
        // 39.9, about 1.125. Asking for that factor leads back to 45.
        shown.ballast_overload = (reference_wing_loading_kgm2 + loading_steps(*loading)) / reference_wing_loading_kgm2;
    }
    return shown;
}

namespace {
// A template because Target is private to the hand: the caller passes the type in and this
// function never names it.
template <typename Target>
Target aiming_at(int shown) {
    Target target;
    target.shown = shown;
    return target;
}
}  // namespace

// Each value becomes the number the display will write, in a fresh Target that forgets earlier
// steps. MacCready 4.7 becomes 47 tenths and is clamped to 40; an overload of 1.2 is 8 steps,
// shown as 48. Settings not asked for keep their targets.
void VarioSettingsHand::ask(const SettingsAsked& asked) {
    if (asked.mac_cready_mps) {
        mac_cready_ = aiming_at<Target>(std::clamp(static_cast<int>(std::lround(*asked.mac_cready_mps * 10.0)), 0, highest_mac_cready_tenths));
    }
    if (asked.bugs_percent) bugs_ = aiming_at<Target>(std::clamp(static_cast<int>(std::lround(*asked.bugs_percent)), 0, highest_bugs_percent));
    if (asked.ballast_overload) wing_loading_ = aiming_at<Target>(shown_loading(loading_steps(*asked.ballast_overload * reference_wing_loading_kgm2)));
}

void VarioSettingsHand::see(const VarioDisplay& display) {
    display_ = display;
    const VarioSettings shown = settings_shown(display);
    // Only a value on show overwrites, so the other settings keep what was last seen of them.
    if (shown.mac_cready_mps) known_.mac_cready_mps = shown.mac_cready_mps;
    if (shown.bugs_percent) known_.bugs_percent = shown.bugs_percent;
    if (shown.ballast_overload) known_.ballast_overload = shown.ballast_overload;
}

// The target must be set. Only rocker steps count as a change: a setting found already at its
// value leaves no mark. The result is passed to made_ when the last target goes, and an earlier
// one not yet taken is kept.
void VarioSettingsHand::done(std::optional<Target>& target) {
    if (target->stepped) clicked_for_asked_ = true;
    target.reset();
    if (!mac_cready_ && !bugs_ && !wing_loading_) made_ = std::exchange(clicked_for_asked_, false) || made_;
}

std::optional<panel::ControlPoint> VarioSettingsHand::step_toward(Target& target, int shown_now) {
    // None means finished: the value is reached, or the last step left the text as it was. The
    // second test needs see() to have brought the display after that step.
    if (shown_now == target.shown || (target.stepped && display_.menu_text == target.text_before_step)) return std::nullopt;
    target.text_before_step = display_.menu_text;
    target.stepped = true;
    return shown_now < target.shown ? controls::vario_plus : controls::vario_minus;
}

std::optional<panel::ControlPoint> VarioSettingsHand::next_click(std::int64_t real_ms) {
    if (!busy() || !display_.operating || display_.menu_item < zendavar::menu::first) return std::nullopt;
    if (last_click_ms_ && real_ms - *last_click_ms_ < hand_click_spacing_ms) return std::nullopt;
    const bool asked = mac_cready_ || bugs_ || wing_loading_;
    // Kept from the first ask until the menu is back, so an ask that comes during the return does
    // not take a halfway item for home.
    if (asked && !home_item_) home_item_ = display_.menu_item;

    // The setting on the item shown first, else the nearest item's.
    struct Pending {
        std::optional<Target>* target;
        int item;
    };
    std::optional<Pending> chosen;
    for (Pending pending : {Pending{&mac_cready_, zendavar::menu::mac_cready}, Pending{&bugs_, zendavar::menu::bugs},
                            Pending{&wing_loading_, zendavar::menu::wing_loading}}) {
        if (!*pending.target) continue;
        // Strictly nearer wins, so at equal distance the order of the list decides.
        if (!chosen || std::abs(pending.item - display_.menu_item) < std::abs(chosen->item - display_.menu_item)) chosen = pending;
    }
    // Without a target, busy() was true only because of home_item_, so it holds a value here.
    const int wanted_item = chosen ? chosen->item : *home_item_;

    std::optional<panel::ControlPoint> click;
    if (display_.menu_item != wanted_item) {
        // One item a call; the next display tells whether more are needed.
        click = display_.menu_item < wanted_item ? controls::vario_knob_next : controls::vario_knob_previous;
    } else if (!chosen) {
        home_item_.reset();   // the menu is back where the pilot left it
    } else if (wanted_item == zendavar::menu::mac_cready && starts_with(display_.menu_text, "AN")) {
        click = controls::vario_enter;   // from the safety altitude back to MacCready
    } else {
        std::optional<int> shown_now;
        if (chosen->target == &mac_cready_) shown_now = shown_mac_cready_tenths(display_);
        else if (chosen->target == &bugs_) shown_now = shown_bugs_percent(display_);
        else shown_now = shown_wing_loading_kgm2(display_);
        if (!shown_now) return std::nullopt;   // the display not yet on the item's text
        click = step_toward(**chosen->target, *shown_now);
        // Finishing makes no click; a later call goes on to the next target or home.
        if (!click) done(*chosen->target);
    }
    // Only a real click starts the spacing anew.
    if (click) last_click_ms_ = real_ms;
    return click;
}

// Reading clears it, so each change is reported once.
bool VarioSettingsHand::take_made() { return std::exchange(made_, false); }

}  // namespace bench::nmea
