// Reading the settings file into a command's options.
#include "bench/settings/option_sections.h"

#include <algorithm>
#include <charconv>

#include "bench/core/command_errors.h"

namespace bench::settings {
namespace {

// Ties a command's CLI11 options to sections of the settings file and fills in, from the file,
// those the command line left unset. SettingsSections records which options and table readers
// belong to which section. apply_settings looks up what the file holds there, turns a value into
// command-line text, and passes it through the option's own checks and callback. It must run after
// the command line is parsed, since an option's result count is what shows that it was given
// there. Faults are collected with their positions and thrown together after the whole file is
// read.
bool is_flag(const CLI::Option& option) { return option.get_items_expected_max() == 0; }

// What a key takes, in the help's words.
std::string takes(const CLI::Option& option) {
    if (is_flag(option)) return "true or false";
    return option.get_type_name();
}

std::string number_text(double value) {
    char text[32];
    // to_chars writes the shortest text that reads back as the same double, 0.1 as "0.1", whatever
    // the locale. It adds no terminating zero, so the string is built from the end pointer.
    const auto written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
}

// A CLI11 message without the option's name it begins with ("--fps: ...").
std::string without_option_name(std::string message, const CLI::Option& option) {
    // The caller puts the file's place and "[section] key" in front, so the dashed name would only
    // repeat the key. A message with another beginning is left whole.
    const std::string lead = "--" + key_of(option) + ": ";
    if (message.starts_with(lead)) message.erase(0, lead.size());
    return message;
}

// The text the command line would hand the option for the file's value;
// throws SettingsError saying what the key takes.
std::string option_text(const SettingsFile& file, const toml::node& value, const std::string& section,
                        const CLI::Option& option) {
    const std::string key = "[" + section + "] " + key_of(option);
    if (is_flag(option)) {
        // Only a TOML boolean will do for a flag: 1 or "true" in quotes is an error.
        if (const auto flag = value.value_exact<bool>()) return *flag ? "true" : "false";
        throw error_at(file, value, key + " takes true or false");
    }
    // Text goes through unchanged, so 20 and "20" reach the option as the same characters and its
    // own checks decide. A whole number is written in decimal: 0x10 in the file arrives as "16".
    if (const auto* text = value.as_string()) return text->get();
    if (const auto* whole = value.as_integer()) return std::to_string(whole->get());
    if (const auto* real = value.as_floating_point()) return number_text(real->get());
    // Reached by the kinds of value that have no command-line text here, among them a boolean for
    // an option that is no flag, and a list inside a list.
    const char* what = value.is_table() ? "a table" : value.is_array() ? "a list" : value.is_boolean() ? "true or false" : "a date or time";
    throw error_at(file, value, key + " takes " + takes(option) + ", not " + what);
}

void add_error(std::vector<std::pair<toml::source_position, std::string>>& errors, const toml::node& node,
               const std::string& message) {
    // The position is kept for the final sort, because sections and keys are not visited in the
    // file's order.
    errors.emplace_back(node.source().begin, message);
}

std::string names_of(const SettingsSections& sections) {
    std::string names;
    for (const OptionSection& section : sections.option_sections()) names += (names.empty() ? "" : ", ") + section.name;
    for (const TableSection& section : sections.table_sections()) names += (names.empty() ? "" : ", ") + section.name;
    return names;
}

// Whether another command's sections have this one.
bool known_section(const SettingsSections* wider, std::string_view name) {
    // Without a wider set nothing is passed over, and an unfamiliar section is reported as an
    // error.
    if (wider == nullptr) return false;
    const auto& options = wider->option_sections();
    const auto& tables = wider->table_sections();
    return std::any_of(options.begin(), options.end(), [&](const OptionSection& s) { return s.name == name; }) ||
           std::any_of(tables.begin(), tables.end(), [&](const TableSection& s) { return s.name == name; });
}

std::string keys_of(const OptionSection& section) {
    std::string keys;
    for (const CLI::Option* option : section.options) keys += (keys.empty() ? "" : ", ") + key_of(*option);
    return keys;
}

}  // namespace

std::string key_of(const CLI::Option& option) {
    // CLI11 keeps long names without their dashes, and the first one is the key. An option with
    // several long names is therefore known to the file by the first alone.
    return option.get_lnames().empty() ? option.get_name() : option.get_lnames().front();
}

void SettingsSections::add(const std::string& name, CLI::App& command, const std::function<void()>& add_options) {
    // CLI11 does not say which options a callback added, so the list is taken before and after and
    // compared by pointer. Options the command already had stay out of the section.
    const std::vector<CLI::Option*> before = command.get_options();
    add_options();
    std::vector<CLI::Option*> added;
    for (CLI::Option* option : command.get_options()) {
        if (std::find(before.begin(), before.end(), option) == before.end()) added.push_back(option);
    }
    add(name, added);
}

void SettingsSections::add(const std::string& name, const std::vector<CLI::Option*>& options) {
    // Returns before section() is called, so a callback that adds nothing leaves no empty section
    // behind.
    if (options.empty()) return;
    OptionSection& kept = section(name);
    for (CLI::Option* option : options) {
        // An option with only a short name, or a positional one, has no key for the file and is
        // left out without a message.
        if (!option->get_lnames().empty()) kept.options.push_back(option);
    }
}

void SettingsSections::add_table(TableSection table) { tables_.push_back(std::move(table)); }

// Finds the section or appends a new one, which keeps names unique and in order of declaration.
// The reference lasts only until another section is appended, as the vector may then move its
// elements.
OptionSection& SettingsSections::section(const std::string& name) {
    const auto found = std::find_if(options_.begin(), options_.end(), [&](const OptionSection& s) { return s.name == name; });
    if (found != options_.end()) return *found;
    options_.push_back({name, {}});
    return options_.back();
}

// Returns an option that can be changed although the sections are const: they hold pointers, and
// apply_settings writes the file's values through them.
CLI::Option* SettingsSections::find(std::string_view section, std::string_view key) const {
    for (const OptionSection& kept : options_) {
        if (kept.name != section) continue;
        for (CLI::Option* option : kept.options) {
            if (key_of(*option) == key) return option;
        }
    }
    return nullptr;
}

// Lets apply_settings tell the user where a key written outside its section belongs. When several
// sections have the key, the first declared is named.
const OptionSection* SettingsSections::section_with(std::string_view key) const {
    for (const OptionSection& kept : options_) {
        for (const CLI::Option* option : kept.options) {
            if (key_of(*option) == key) return &kept;
        }
    }
    return nullptr;
}

std::string value_text(const CLI::Option& option) {
    // Results win over the default, and several are joined with spaces. After apply_settings they
    // include the values that came from the file.
    if (option.count() > 0) {
        const std::vector<std::string>& results = option.results();
        std::string text;
        for (const std::string& result : results) text += (text.empty() ? "" : " ") + result;
        return text;
    }
    // A flag that was not given and has no default text is shown as "false", the word the file
    // would use, and not as an empty string.
    if (option.get_default_str().empty() && is_flag(option)) return "false";
    return option.get_default_str();
}

std::vector<SettingInForce> apply_settings(const SettingsFile* file, const SettingsSections& sections,
                                           const SettingsSections* wider) {
    // The list is complete before the file is looked at: an entry for each option, marked as
    // default or command line. Reading the file then changes nothing but the source of an entry.
    std::vector<SettingInForce> settings;
    for (const OptionSection& section : sections.option_sections()) {
        for (const CLI::Option* option : section.options) {
            SettingSource source;
            if (option->count() > 0) source.kind = SettingSource::Kind::command_line;
            settings.push_back({section.name, key_of(*option), option, source});
        }
    }
    if (file == nullptr) return settings;

    std::vector<std::pair<toml::source_position, std::string>> errors;
    for (const auto& [name, node] : file->table) {
        const std::string section_name(name.str());
        const auto table = std::find_if(sections.table_sections().begin(), sections.table_sections().end(),
                                        [&](const TableSection& s) { return s.name == section_name; });
        const auto options = std::find_if(sections.option_sections().begin(), sections.option_sections().end(),
                                          [&](const OptionSection& s) { return s.name == section_name; });
        // For faults found here, whose text has no place yet. Errors caught from the readers
        // already begin with theirs and go to add_error directly.
        const auto at = [&](const toml::node& where, const std::string& what) {
            add_error(errors, where, place_of(*file, where) + ": " + what);
        };
        if (!node.is_table()) {
            // A plain value at the top of the file is either a key that lacks its section heading,
            // and then the message names the section, or a name that is not known at all.
            const OptionSection* holder = sections.section_with(section_name);
            at(node, holder != nullptr ? "'" + section_name + "' belongs in its section: [" + holder->name + "] " + section_name
                                        : "'" + section_name + "' is no section of the settings (" + names_of(sections) + ")");
            continue;
        }
        if (table != sections.table_sections().end()) {
            try {
                table->read(*node.as_table(), *file);
            } catch (const SettingsError& error) {
                add_error(errors, node, error.what());
            } catch (const ErrorList& list) {
                // The reader's messages are all filed under the section's own position; the stable
                // sort below keeps them together in the order the reader gave.
                for (const std::string& message : list.messages) add_error(errors, node, message);
            }
            continue;
        }
        if (options == sections.option_sections().end()) {
            // A section that another command knows is skipped silently, so one file can serve
            // several commands.
            if (!known_section(wider, section_name)) at(node, "no section [" + section_name + "] in the settings (" + names_of(sections) + ")");
            continue;
        }
        for (const auto& [key_name, value] : *node.as_table()) {
            const std::string key(key_name.str());
            CLI::Option* option = sections.find(section_name, key);
            if (option == nullptr) {
                // The same holds for a single key: a section may be shared while some of its keys
                // belong to another command.
                if (wider == nullptr || wider->find(section_name, key) == nullptr) {
                    at(value, "no key '" + key + "' in [" + section_name + "] (" + keys_of(*options) + ")");
                }
                continue;
            }
            // Always finds an entry, since the option came from the same sections that filled the
            // list above.
            const auto setting = std::find_if(settings.begin(), settings.end(), [&](const SettingInForce& s) { return s.option == option; });
            // Skipped before the value is read, so a file value that the command line overrides is
            // not checked either.
            if (setting->source.kind == SettingSource::Kind::command_line) continue;   // the command line wins
            try {
                // A repeatable option (--nmea-out) takes a list too, each item as given once.
                const toml::array* items = value.as_array();
                // For an option that takes one item a list is not unpacked; option_text refuses it
                // with "not a list".
                if (items != nullptr && option->get_items_expected_max() > 1) {
                    if (items->empty()) throw error_at(*file, value, "[" + section_name + "] " + key + " takes one or more " + takes(*option) + ", not an empty list");
                    for (const toml::node& item : *items) option->add_result(option_text(*file, item, section_name, *option));
                } else {
                    option->add_result(option_text(*file, value, section_name, *option));
                }
                // add_result only stores the text. The callback step checks and converts it, and
                // throws CLI::ParseError for a bad value, so the source is marked as the file only
                // after it succeeds.
                option->run_callback();
                setting->source = {SettingSource::Kind::file, place_of(*file, value)};
            } catch (const SettingsError& error) {
                add_error(errors, value, error.what());
            } catch (const CLI::ParseError& error) {
                add_error(errors, value,
                          place_of(*file, value) + ": [" + section_name + "] " + key + ": " +
                              without_option_name(error.what(), *option) + " (it takes " + takes(*option) + ")");
            }
        }
    }
    if (errors.empty()) {
        // The command line runs an option's work in the order the options were added, and some
        // set others (a sound profile sets every sound setting given after it). The file's values
        // went in after the command line's and in the file's order: run every set option again,
        // in order, so that a profile from the file does not undo a setting from either.
        for (const OptionSection& section : sections.option_sections()) {
            for (CLI::Option* option : section.options) {
                if (option->count() > 0) option->run_callback();
            }
        }
        return settings;
    }
    // The column decides between faults on one line, such as two keys of an inline table. By now
    // values read without fault are already in their options; throwing does not take them back.
    std::stable_sort(errors.begin(), errors.end(), [](const auto& a, const auto& b) {
        return a.first.line != b.first.line ? a.first.line < b.first.line : a.first.column < b.first.column;
    });
    if (errors.size() == 1) throw SettingsError(errors.front().second);
    std::vector<std::string> messages;
    for (auto& error : errors) messages.push_back(std::move(error.second));
    throw ErrorList(std::move(messages));
}

}  // namespace bench::settings
