// Finding and reading the settings file.
#include "bench/settings/settings_file.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace bench::settings {

// Works out where the settings lie from environment values, reads that file whole into memory and
// has toml++ parse it, with a syntax error turned into a SettingsError. The path functions only
// build a path, so what they return need not exist. Reading ends in parse_settings_text, which
// pairs the table with its path; place_of and error_at later join that path to a node's line for
// messages.
std::optional<std::filesystem::path> usual_settings_path(const char* xdg_config_home, const char* home) {
    // An empty or relative XDG_CONFIG_HOME is to be ignored, as if it were not set.
    if (xdg_config_home != nullptr && *xdg_config_home != '\0' && std::filesystem::path(xdg_config_home).is_absolute()) {
        return std::filesystem::path(xdg_config_home) / settings_folder_name / settings_file_name;
    }
    // HOME also serves when XDG_CONFIG_HOME is set but refused above: "conf" with HOME at /home/u
    // gives a path under /home/u/.config.
    if (home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".config" / settings_folder_name / settings_file_name;
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> app_data_settings_path(const std::filesystem::path& app_data) {
    if (app_data.empty() || !app_data.is_absolute()) return std::nullopt;
    return app_data / settings_folder_name / settings_file_name;
}

std::optional<std::filesystem::path> usual_settings_path() {
#ifdef _WIN32
    // Read as UTF-16: a user name outside the code page stays whole in the path.
    const wchar_t* app_data = _wgetenv(L"APPDATA");
    // An unset APPDATA must not reach the path constructor as a null pointer; the empty path
    // stands for it and comes back as nullopt.
    return app_data_settings_path(app_data != nullptr ? std::filesystem::path(app_data) : std::filesystem::path());
#else
    return usual_settings_path(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
#endif
}

SettingsFile parse_settings_text(const std::string& text, const std::filesystem::path& path) {
    try {
        return {path, toml::parse(text, path.string())};
    } catch (const toml::parse_error& error) {
        throw SettingsError(path.string() + ":" + std::to_string(error.source().begin.line) + ":" +
                            std::to_string(error.source().begin.column) + ": " + std::string(error.description()));
    }
}

SettingsFile read_settings_file(const std::filesystem::path& path) {
    std::error_code error;
    // Tested before the open, because on Linux a folder can be opened for reading and only the
    // reads then fail. With the error_code overload a missing file gives false instead of
    // throwing, and the open below reports it.
    if (std::filesystem::is_directory(path, error)) throw SettingsError(path.string() + ": a folder, not a settings file");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw SettingsError(path.string() + ": cannot read the settings file (" + std::generic_category().message(errno) + ")");
    std::ostringstream text;
    // An empty file sets failbit on `text`, which is not tested, so it goes on to the parser as a
    // file without settings.
    text << in.rdbuf();
    if (in.bad()) throw SettingsError(path.string() + ": cannot read the settings file");
    return parse_settings_text(text.str(), path);
}

// The node must come from this file's own table: its line is joined to the path without a check.
std::string place_of(const SettingsFile& file, const toml::node& node) {
    const toml::source_region& source = node.source();
    return file.path.string() + ":" + std::to_string(source.begin.line);
}

SettingsError error_at(const SettingsFile& file, const toml::node& node, const std::string& what) {
    return SettingsError(place_of(file, node) + ": " + what);
}

}  // namespace bench::settings
