// The pilot's settings file: where it is looked for (the settings folder of
// Linux programs, $XDG_CONFIG_HOME/glider-panel/panel.toml, else
// ~/.config/glider-panel/panel.toml; on Windows the programs' settings
// folder, %APPDATA%\glider-panel\panel.toml; or the file --config names), and its
// TOML read with each value's line kept for messages.
#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include <toml++/toml.h>

namespace bench::settings {

// A settings file that cannot be read or taken; the message begins with the
// file and line ("panel.toml:12: ...").
struct SettingsError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

inline constexpr const char* settings_folder_name = "glider-panel";
inline constexpr const char* settings_file_name = "panel.toml";

// Where the settings file lies when no --config names one, from the values of
// XDG_CONFIG_HOME and HOME (null or empty: not set); none without either.
std::optional<std::filesystem::path> usual_settings_path(const char* xdg_config_home, const char* home);
// Where it lies on Windows, from APPDATA (empty or relative: none).
std::optional<std::filesystem::path> app_data_settings_path(const std::filesystem::path& app_data);
// The one of this platform, from this process's environment.
std::optional<std::filesystem::path> usual_settings_path();

struct SettingsFile {
    std::filesystem::path path;
    toml::table table;
};

// Reads and parses the file. Throws SettingsError: a file that cannot be
// read, or a TOML syntax error with its line and column.
SettingsFile read_settings_file(const std::filesystem::path& path);
// The same from text, for a file already in memory; `path` names it in messages.
SettingsFile parse_settings_text(const std::string& text, const std::filesystem::path& path);

// "panel.toml:12": where a value of the file stands, for messages.
std::string place_of(const SettingsFile& file, const toml::node& node);

// A SettingsError "FILE:LINE: what" about a value of the file.
SettingsError error_at(const SettingsFile& file, const toml::node& node, const std::string& what);

}  // namespace bench::settings
