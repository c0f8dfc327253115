// The settings as the user reads them: `panel config`'s list of the settings
// in force and where each came from, the commented file `panel config
// --init` writes, and the table of every key that the README shows.
#pragma once

#include <span>
#include <string>

#include "bench/panel/panel_choice.h"
#include "bench/settings/option_sections.h"

namespace bench::settings {

// Each section with its keys "key = value   (default | FILE:LINE | command line)",
// then the layouts and where each is defined.
std::string settings_in_force_text(std::span<const SettingInForce> settings, std::span<const panel::NamedLayout> layouts);

// A settings file with every section and every key commented out at its
// default (a key without one shows what it takes), each under its help;
// the table sections' examples last.
std::string commented_settings_text(const SettingsSections& sections);

// Every key as a Markdown table: section, key, what it takes, its default, its help.
std::string keys_table_markdown(const SettingsSections& sections);

// A value as TOML writes it: true, 1.5 or "text".
std::string toml_literal(const std::string& value, bool flag);

}  // namespace bench::settings
