// The table of key names.
#include "bench/inputs/key_names.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace bench::inputs {
namespace {

// USB HID usages of the keyboard page, which SDL's scancodes are.
constexpr std::array keys{
    KeyName{"A", 4, "KeyA"},
    KeyName{"B", 5, "KeyB"},
    KeyName{"C", 6, "KeyC"},
    KeyName{"D", 7, "KeyD"},
    KeyName{"E", 8, "KeyE"},
    KeyName{"F", 9, "KeyF"},
    KeyName{"G", 10, "KeyG"},
    KeyName{"H", 11, "KeyH"},
    KeyName{"I", 12, "KeyI"},
    KeyName{"J", 13, "KeyJ"},
    KeyName{"K", 14, "KeyK"},
    KeyName{"L", 15, "KeyL"},
    KeyName{"M", 16, "KeyM"},
    KeyName{"N", 17, "KeyN"},
    KeyName{"O", 18, "KeyO"},
    KeyName{"P", 19, "KeyP"},
    KeyName{"Q", 20, "KeyQ"},
    KeyName{"R", 21, "KeyR"},
    KeyName{"S", 22, "KeyS"},
    KeyName{"T", 23, "KeyT"},
    KeyName{"U", 24, "KeyU"},
    KeyName{"V", 25, "KeyV"},
    KeyName{"W", 26, "KeyW"},
    KeyName{"X", 27, "KeyX"},
    KeyName{"Y", 28, "KeyY"},
    KeyName{"Z", 29, "KeyZ"},
    KeyName{"1", 30, "Digit1"},
    KeyName{"2", 31, "Digit2"},
    KeyName{"3", 32, "Digit3"},
    KeyName{"4", 33, "Digit4"},
    KeyName{"5", 34, "Digit5"},
    KeyName{"6", 35, "Digit6"},
    KeyName{"7", 36, "Digit7"},
    KeyName{"8", 37, "Digit8"},
    KeyName{"9", 38, "Digit9"},
    KeyName{"0", 39, "Digit0"},
    KeyName{"Enter", 40, "Enter"},
    KeyName{"Backspace", 42, "Backspace"},
    KeyName{"Tab", 43, "Tab"},
    KeyName{"Space", 44, "Space"},
    KeyName{"-", 45, "Minus"},
    KeyName{"=", 46, "Equal"},
    KeyName{"[", 47, "BracketLeft"},
    KeyName{"]", 48, "BracketRight"},
    KeyName{"\\", 49, "Backslash"},
    KeyName{";", 51, "Semicolon"},
    KeyName{"'", 52, "Quote"},
    KeyName{"`", 53, "Backquote"},
    KeyName{",", 54, "Comma"},
    KeyName{".", 55, "Period"},
    KeyName{"/", 56, "Slash"},
    KeyName{"F1", 58, "F1"},
    KeyName{"F2", 59, "F2"},
    KeyName{"F3", 60, "F3"},
    KeyName{"F4", 61, "F4"},
    KeyName{"F5", 62, "F5"},
    KeyName{"F6", 63, "F6"},
    KeyName{"F7", 64, "F7"},
    KeyName{"F8", 65, "F8"},
    KeyName{"F9", 66, "F9"},
    KeyName{"F10", 67, "F10"},
    KeyName{"F11", 68, "F11"},
    KeyName{"F12", 69, "F12"},
    KeyName{"Insert", 73, "Insert"},
    KeyName{"Home", 74, "Home"},
    KeyName{"PageUp", 75, "PageUp"},
    KeyName{"Delete", 76, "Delete"},
    KeyName{"End", 77, "End"},
    KeyName{"PageDown", 78, "PageDown"},
    KeyName{"Right", 79, "ArrowRight"},
    KeyName{"Left", 80, "ArrowLeft"},
    KeyName{"Down", 81, "ArrowDown"},
    KeyName{"Up", 82, "ArrowUp"},
    KeyName{"KP/", 84, "NumpadDivide"},
    KeyName{"KP*", 85, "NumpadMultiply"},
    KeyName{"KP-", 86, "NumpadSubtract"},
    KeyName{"KP+", 87, "NumpadAdd"},
    KeyName{"KPEnter", 88, "NumpadEnter"},
    KeyName{"KP1", 89, "Numpad1"},
    KeyName{"KP2", 90, "Numpad2"},
    KeyName{"KP3", 91, "Numpad3"},
    KeyName{"KP4", 92, "Numpad4"},
    KeyName{"KP5", 93, "Numpad5"},
    KeyName{"KP6", 94, "Numpad6"},
    KeyName{"KP7", 95, "Numpad7"},
    KeyName{"KP8", 96, "Numpad8"},
    KeyName{"KP9", 97, "Numpad9"},
    KeyName{"KP0", 98, "Numpad0"},
    KeyName{"KP.", 99, "NumpadDecimal"},
};

// Letter case is ignored, so "pageup" matches "PageUp", but lengths must agree. The casts are
// needed because std::tolower is undefined for negative char values.
bool same_name(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The shared search behind the three lookups: a linear walk that returns the first match, or null.
// The pointer leads into the constant table, so it stays valid for the whole run and must not be
// freed.
template <typename Match>
const KeyName* find_by(Match match) {
    const auto found = std::find_if(keys.begin(), keys.end(), match);
    return found != keys.end() ? &*found : nullptr;
}

}  // namespace

// The span views the static table itself, in table order: letters, digits with 0 last, then the
// remaining keys by rising usage number.
std::span<const KeyName> key_names() { return keys; }

// The name must be the table's whole name apart from case: "kpenter" finds KPEnter, while "Return"
// finds nothing. An empty name matches no entry.
const KeyName* find_key(std::string_view name) {
    return find_by([name](const KeyName& key) { return same_name(key.name, name); });
}

// The numbers have gaps, so a usage within the table's span can still give null: 40 is Enter and
// 42 is Backspace, but 41 has no entry.
const KeyName* key_of_usage(int usage) {
    return find_by([usage](const KeyName& key) { return key.usage == usage; });
}

// Unlike find_key(), this compares exactly, case included: "KeyA" finds the key A and "keya" finds
// none. The code also differs from the name for many keys, as with "ArrowUp" for Up.
const KeyName* key_of_browser_code(std::string_view code) {
    return find_by([code](const KeyName& key) { return key.browser_code == code; });
}

// The test goes by the table's name with exact case, which holds for entries obtained from the
// lookups whatever case the user typed. The keypad's "KP/" is a separate name and is not reserved,
// although "/" is.
bool reserved_key(const KeyName& key) {
    // These strings must match the spelling in the table; renaming a key there without changing it
    // here would silently free it for bindings.
    constexpr std::array<std::string_view, 7> reserved{"P", "M", "D", "Q", "F1", "F11", "/"};
    return std::find(reserved.begin(), reserved.end(), key.name) != reserved.end();
}

}  // namespace bench::inputs
