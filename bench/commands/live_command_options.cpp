// panel live's options and their sections in the settings file.
#include "bench/commands/live_command_options.h"

#include "bench/commands/flight_options.h"
#include "bench/commands/live_run_options.h"
#include "bench/inputs/bindings_file.h"
#include "bench/panel/panel_composition.h"
#include "bench/settings/layout_settings.h"

namespace bench {

// Ties panel live's command line options to the sections of its settings file and reads that file.
// Each option is defined once, inside a section, so the command line and the file share names,
// checks and targets. read_settings finds the file, checks it against a complete throwaway set of
// live's options, then applies it to the caller's sections. The sections write through references,
// so the options object must stay in place as long as they are used.
void add_live_command_options(CLI::App& command, LiveCommandOptions& options) {
    settings::SettingsSections& sections = options.sections;
    sections.add("flight", command, [&] { add_scenario_options(command, options.scenario, options.seed); });
    add_live_run_options(command, options.run,
                               "the built-in flight or a recorded feed runs this many times faster than real time",
                               &sections);
    sections.add("feed", command, [&] { feeds::add_feed_options(command, options.feed); });
    add_layouts_section(sections, options.run.outputs.shared());
    add_bindings_sections(sections, options.run.outputs.shared().bindings);
    add_config_option(command, options.config);
    // A plain pointer to the caller's app, which must outlive its use: live's callback looks there
    // for whether serving was asked for.
    options.command = &command;
}

CLI::Option* add_config_option(CLI::App& command, std::optional<std::filesystem::path>& config) {
    return command.add_option("--config", config,
                              "read this settings file instead of $XDG_CONFIG_HOME/glider-panel/panel.toml "
                              "(~/.config/glider-panel/panel.toml); the command line wins over it")
        ->type_name("FILE");
}

void add_layouts_section(settings::SettingsSections& sections, outputs::SharedOutputOptions& shared) {
    sections.add_table({"layouts", settings::layouts_about, settings::layouts_example,
                        [&shared](const toml::table& layouts, const settings::SettingsFile& file) {
                            // Assigned only once read_layouts has returned, so layouts it throws
                            // on leave the earlier ones in place.
                            shared.layouts = settings::read_layouts(layouts, file, panel::panel_modules);
                        }});
}

void add_bindings_sections(settings::SettingsSections& sections, inputs::ControlBindings& bindings) {
    // [keys] and [inputs] bind the pilot's actions together: the bindings are
    // the defaults with both of the file's sections over them.
    for (const bool keys : {true, false}) {
        // Each reader captures `keys` by value, as the loop variable is gone when the file is
        // read, but `bindings` by reference, as it is the result. In a file with both tables the
        // [keys] reader takes both and the [inputs] reader returns at once; with [inputs] alone,
        // that one does the work.
        sections.add_table({keys ? "keys" : "inputs",
                            keys ? "the keyboard's keys for the pilot's actions (panel inputs --bindings lists them)"
                                 : "joystick buttons, hats and axes and Linux input devices for the pilot's actions",
                            keys ? "# [keys]\n# vario_plus = [\"Up\", \"KP8\"]" : "# [inputs]\n# altimeter_setting_up = \"button 4\"",
                            [&bindings, keys](const toml::table&, const settings::SettingsFile& file) {
                                // One reading of the file takes both sections: [inputs] reads only
                                // where there is no [keys], so that each fault is said once.
                                if (!keys && file.table.contains("keys")) return;
                                // Callers of the sections expect a SettingsError, so the bindings'
                                // own error is passed on as one with its text kept.
                                try {
                                    bindings = inputs::bindings_from_toml(file.table, file.path);
                                } catch (const inputs::BindingsError& error) {
                                    throw settings::SettingsError(error.what());
                                }
                            },
                            false});
    }
}

// A file named by --config is read without looking whether it exists, so a missing one is an
// error. The usual file is optional, and the error_code form of exists makes a path that can't be
// examined count as absent instead of throwing.
std::optional<settings::SettingsFile> settings_file_for(const std::optional<std::filesystem::path>& config) {
    if (config) return settings::read_settings_file(*config);
    const std::optional<std::filesystem::path> usual = settings::usual_settings_path();
    std::error_code error;
    if (!usual || !std::filesystem::exists(*usual, error)) return std::nullopt;
    return settings::read_settings_file(*usual);
}

SettingsRead read_settings(const std::optional<std::filesystem::path>& config, const settings::SettingsSections& sections) {
    SettingsRead read;
    read.file = settings_file_for(config);
    if (read.file) {
        const std::unique_ptr<LiveSettingsSchema> schema = live_settings_schema();
        // Run for its errors only: the values land in the schema, which is dropped. It comes first
        // so that a fault anywhere in the file is thrown before the caller's options are touched.
        settings::apply_settings(&*read.file, schema->options.sections);
        // The schema's sections are passed along as the known ones. `panel inputs`, which
        // registers only [keys] and [inputs], thus passes over a [flight] table instead of
        // refusing it.
        read.settings = settings::apply_settings(&*read.file, sections, &schema->options.sections);
    } else {
        // Applied even without a file, because the caller still gets the list of every option with
        // its source.
        read.settings = settings::apply_settings(nullptr, sections);
    }
    return read;
}

// Built on the heap and filled in place: the command and the sections hold references into
// schema->options, which a move to another address would break.
std::unique_ptr<LiveSettingsSchema> live_settings_schema() {
    auto schema = std::make_unique<LiveSettingsSchema>();
    add_live_command_options(schema->command, schema->options);
    schema->command.parse(std::vector<std::string>{});
    return schema;
}

}  // namespace bench
