// The settings file's sections as a command declares them: a section of
// options is a group of the command's own CLI11 options, each option's long
// name without its dashes its key (--dead-band: [sound] dead-band), so that
// the file takes what the command line takes, checked by the same code, and
// cannot drift from it; a section of tables (the layouts) has a reader of its
// own. Whoever adds options to a command declares their section there.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <CLI/CLI.hpp>

#include "bench/settings/settings_file.h"

namespace bench::settings {

struct OptionSection {
    std::string name;                    // "window": [window] in the file
    std::vector<CLI::Option*> options;   // its keys, in the help's order
};

// A section the file's own code reads: handed the section's table and the
// file, it keeps what it reads and throws SettingsError ("FILE:LINE: ...")
// on what it cannot take.
struct TableSection {
    std::string name;                    // "layouts"
    std::string about;                   // one line for `panel config --init` and the README
    std::string example;                 // a commented example for `panel config --init`
    std::function<void(const toml::table& section, const SettingsFile& file)> read;
    bool of_named_tables = true;         // [layouts.NAME] tables; false: the section's own keys ([keys])
};

// How a table section stands in the file: "[layouts.NAME]", "[keys]".
inline std::string section_heading(const TableSection& section) {
    return "[" + section.name + (section.of_named_tables ? ".NAME]" : "]");
}

// The key an option has in the file: its long name ("fps" for --fps).
std::string key_of(const CLI::Option& option);

class SettingsSections {
public:
    // Runs `add`, which adds options to `command`; the options it added are
    // section `name`'s keys (appended when the section exists).
    void add(const std::string& name, CLI::App& command, const std::function<void()>& add);
    void add(const std::string& name, const std::vector<CLI::Option*>& options);
    void add_table(TableSection table);

    const std::vector<OptionSection>& option_sections() const { return options_; }
    const std::vector<TableSection>& table_sections() const { return tables_; }

    // The option of `key` in `section`, or null.
    CLI::Option* find(std::string_view section, std::string_view key) const;
    // The section that holds `key`, or null.
    const OptionSection* section_with(std::string_view key) const;

private:
    OptionSection& section(const std::string& name);
    std::vector<OptionSection> options_;
    std::vector<TableSection> tables_;
};

// Where a setting in force came from.
struct SettingSource {
    enum class Kind { default_value, file, command_line };
    Kind kind = Kind::default_value;
    std::string place;   // the file's "panel.toml:12"
};

struct SettingInForce {
    std::string section;
    std::string key;
    const CLI::Option* option = nullptr;
    SettingSource source;
};

// Gives every option of `sections` that the command line left unset its
// value from `file` (none: no file), through the option's own checks and
// conversion, and hands each table section its table. Keys that `wider`
// knows and `sections` does not (another command's) are passed over.
// Throws SettingsError for one fault, ErrorList for several, each
// "FILE:LINE: ..." with the key and what it takes, in the file's order.
// Returns every option's setting and its source, in the sections' order.
std::vector<SettingInForce> apply_settings(const SettingsFile* file, const SettingsSections& sections,
                                           const SettingsSections* wider = nullptr);

// What the option holds now, as its results or its default ("" when neither).
std::string value_text(const CLI::Option& option);

}  // namespace bench::settings
