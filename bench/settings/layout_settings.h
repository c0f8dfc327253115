// The settings file's layouts: [layouts.NAME] tables, each placing some of
// the panel's instruments in boxes of its own, in window pixels or on a
// grid, read into named layouts with every fault at its line.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "bench/panel/panel_choice.h"
#include "bench/settings/settings_file.h"

namespace bench::settings {

// Reads the [layouts] table. `modules`: the instruments a layout may place.
// Throws SettingsError for one fault, ErrorList for several, each
// "FILE:LINE: ...".
std::vector<panel::NamedLayout> read_layouts(const toml::table& layouts, const SettingsFile& file,
                                            std::span<const std::string_view> modules);

// One line on what a layout takes, and a commented example of each kind.
extern const char* const layouts_about;
extern const char* const layouts_example;

}  // namespace bench::settings
