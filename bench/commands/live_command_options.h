// The options of `panel live`, defined once for its command line, for
// `panel config` (which shows the settings live would run with) and for the
// settings file, whose sections and keys are these options.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "bench/commands/live_run.h"
#include "bench/commands/output_registry.h"
#include "bench/inputs/control_bindings.h"
#include "bench/settings/option_sections.h"
#include "bench/sources/feeds/feed_command_options.h"

namespace bench {

struct LiveCommandOptions {
    LiveRunOptions run{output_registry(), "panel live"};
    const CLI::App* command = nullptr;
    std::string scenario = "default";
    std::uint64_t seed = 1;
    feeds::FeedCommandOptions feed;
    std::optional<std::filesystem::path> config;   // --config FILE
    settings::SettingsSections sections;           // the settings file's, on these options
};

// Adds panel live's options to `command` ([panel], [flight], [feed] and each
// output's section in the file), the [layouts] of the file, and --config.
void add_live_command_options(CLI::App& command, LiveCommandOptions& options);

// --config FILE, read instead of the usual settings file.
CLI::Option* add_config_option(CLI::App& command, std::optional<std::filesystem::path>& config);

// [layouts] of the file, read into `shared`.
void add_layouts_section(settings::SettingsSections& sections, outputs::SharedOutputOptions& shared);

// [keys] and [inputs] of the file, read into `bindings` over the defaults.
void add_bindings_sections(settings::SettingsSections& sections, inputs::ControlBindings& bindings);

// The settings file a command reads: the one --config names (which must be
// there), else the usual one when it is there; none else. Throws
// SettingsError when it cannot be read or is no TOML.
std::optional<settings::SettingsFile> settings_file_for(const std::optional<std::filesystem::path>& config);

// The settings file read into `sections`: the one --config names, else the
// usual one when it is there. The file is checked whole against panel live's
// keys, whichever of them the command line or `sections` take; keys that
// panel live has and `sections` does not are passed over. Throws
// SettingsError or ErrorList. Returns the file read (none: the defaults)
// and every option of `sections` with its source.
struct SettingsRead {
    std::optional<settings::SettingsFile> file;
    std::vector<settings::SettingInForce> settings;
};
SettingsRead read_settings(const std::optional<std::filesystem::path>& config, const settings::SettingsSections& sections);

// panel live's options on a command line of their own, parsed from nothing:
// every key of the settings file, at its default.
struct LiveSettingsSchema {
    CLI::App command{"", "panel live"};
    LiveCommandOptions options;
};
std::unique_ptr<LiveSettingsSchema> live_settings_schema();

}  // namespace bench
