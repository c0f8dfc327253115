// The keyboard's keys as the bindings name them ("Up", "PageDown", "KP+",
// "A"), each a physical key: the window knows it by its USB usage number
// (SDL's scancode), a browser by its KeyboardEvent.code ("ArrowUp"). The
// place on the keyboard counts, not the letter a layout prints on it.
#pragma once

#include <span>
#include <string_view>

namespace bench::inputs {

struct KeyName {
    std::string_view name;           // "Up"
    int usage = 0;                   // USB HID keyboard usage: SDL_Scancode
    std::string_view browser_code;   // "ArrowUp"
};

std::span<const KeyName> key_names();

// The key named `name` (letters in either case), or null.
const KeyName* find_key(std::string_view name);
// The key of a usage number, or null.
const KeyName* key_of_usage(int usage);
// The key of a browser's code, or null.
const KeyName* key_of_browser_code(std::string_view code);

// The keys the window and the page keep for themselves: P (pause), M (mute),
// D (the sound's demo), Q (quit), F1 and / (with Shift: ?) for the key list,
// F11 (full screen). Esc is no key of the table.
bool reserved_key(const KeyName& key);

}  // namespace bench::inputs
