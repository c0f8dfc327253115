// Writing the settings out for the user.
#include "bench/settings/settings_texts.h"

#include <algorithm>
#include <charconv>
#include <sstream>

namespace bench::settings {
namespace {

// Turns command line options into three texts: the values in force with their sources, a commented
// settings file, and a Markdown table of keys. The last two walk the same sections and share
// default_of, takes and toml_literal, so a default reads alike in both. The first works on
// settings already resolved and shows each one's value_text. An option that expects no items
// counts as a flag, and this decides both its default and how its value is written.
bool is_flag(const CLI::Option& option) { return option.get_items_expected_max() == 0; }

// A flag without a default string is off until given, so it reads "false"; for other options an
// empty result means that there is no default, and callers test for that.
std::string default_of(const CLI::Option& option) {
    const std::string value = option.get_default_str();
    if (value.empty() && is_flag(option)) return "false";
    return value;
}

std::string takes(const CLI::Option& option) { return is_flag(option) ? "true or false" : option.get_type_name(); }

// The whole text has to be used up: "1.5" passes, while "1.5m" stops at the 'm' and counts as
// text. from_chars ignores the locale, so the decimal point is a '.' everywhere.
bool is_number(const std::string& text) {
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// Help texts in comments of at most this many characters a line.
constexpr std::size_t comment_width = 100;

// Reading word by word turns line breaks in the text into plain gaps, so no part of a help text
// can land on a line without its '#'.
void write_comment(std::ostringstream& out, const std::string& text) {
    std::istringstream words(text);
    std::string word, line;
    while (words >> word) {
        // The 2 is for "# " and the 1 for the space before the word: after 90 characters a word of
        // 7 makes 98 and fits, one of 8 wraps. Words are never split, and the empty test keeps a
        // very long first word from writing a blank comment line.
        if (!line.empty() && line.size() + 1 + word.size() > comment_width - 2) {
            out << "# " << line << "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    if (!line.empty()) out << "# " << line << "\n";
}

// A bare '|' would end the cell and shift the columns after it, so "a|b" becomes "a\|b".
std::string markdown_cell(std::string text) {
    std::string cell;
    for (char c : text) cell += c == '|' ? std::string("\\|") : std::string(1, c);
    return cell;
}

}  // namespace

// Flags and numbers stay bare so that TOML reads them as booleans and numbers. Other values are
// quoted, with a backslash before each quote and backslash: C:\logs becomes "C:\\logs".
std::string toml_literal(const std::string& value, bool flag) {
    if (flag || is_number(value)) return value;
    std::string quoted = "\"";
    for (char c : value) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

std::string settings_in_force_text(std::span<const SettingInForce> settings, std::span<const panel::NamedLayout> layouts) {
    std::size_t width = 0;
    for (const SettingInForce& setting : settings) {
        // The 3 is the " = " between key and value. A setting without a value prints as "# key",
        // one character shorter than this, so it fits the width too.
        width = std::max(width, setting.key.size() + 3 + value_text(*setting.option).size());
    }
    std::ostringstream out;
    std::string section;
    for (const SettingInForce& setting : settings) {
        // A heading is written whenever the name changes, so the settings must come grouped by
        // section; one that came back later would get a second heading.
        if (setting.section != section) {
            out << (section.empty() ? "" : "\n") << "[" << setting.section << "]\n";
            section = setting.section;
        }
        const std::string value = value_text(*setting.option);
        const std::string line = value.empty() ? "# " + setting.key : setting.key + " = " + value;
        // Sources line up two columns past the longest line: at width 20 a line of 12 gets 10
        // spaces and one of 20 gets 2. The min keeps the unsigned subtraction from wrapping.
        out << line << std::string(width + 2 - std::min(width, line.size()), ' ');
        switch (setting.source.kind) {
            case SettingSource::Kind::command_line: out << "(command line)"; break;
            case SettingSource::Kind::file: out << "(" << setting.source.place << ")"; break;
            case SettingSource::Kind::default_value: out << (value.empty() ? "(not set)" : "(default)"); break;
        }
        out << "\n";
    }
    out << "\n[layouts]\n";
    if (layouts.empty()) out << "# none: the window and browsers show a row or a column\n";
    for (const panel::NamedLayout& layout : layouts) {
        std::string modules;
        for (const std::string& module : layout.modules) modules += (modules.empty() ? "" : ", ") + module;
        out << layout.name << ": " << modules << "  (" << layout.place << ")\n";
    }
    return out.str();
}

std::string commented_settings_text(const SettingsSections& sections) {
    std::ostringstream out;
    out << "# The glider panel's settings: what panel live (and panel replay --live) do when the command\n"
           "# line does not say. Each key is an option of panel live without its dashes, at its default\n"
           "# here; remove the '#' before a key to set it. The command line wins over this file;\n"
           "# 'panel config' shows the settings in force and where each comes from.\n";
    for (const OptionSection& section : sections.option_sections()) {
        // Headings are written without '#', so that a key uncommented below one falls into the
        // right section.
        out << "\n[" << section.name << "]\n";
        for (const CLI::Option* option : section.options) {
            write_comment(out, option->get_description() + " (" + takes(*option) + ")");
            const std::string value = default_of(*option);
            if (value.empty()) {
                out << "# " << key_of(*option) << " =\n";
            } else {
                out << "# " << key_of(*option) << " = " << toml_literal(value, is_flag(*option)) << "\n";
            }
        }
    }
    for (const TableSection& section : sections.table_sections()) {
        out << "\n";
        write_comment(out, section_heading(section) + ": " + section.about);
        // The example goes out as it stands, so it has to bring its own line end.
        out << section.example;
    }
    return out.str();
}

std::string keys_table_markdown(const SettingsSections& sections) {
    std::ostringstream out;
    out << "| Section | Key | Takes | Default | What it does |\n"
           "|---|---|---|---|---|\n";
    for (const OptionSection& section : sections.option_sections()) {
        for (const CLI::Option* option : section.options) {
            // Tested for empty before toml_literal, which would otherwise show a key without a
            // default as having the default "".
            const std::string value = default_of(*option);
            out << "| `[" << section.name << "]` | `" << key_of(*option) << "` | " << markdown_cell(takes(*option)) << " | "
                << (value.empty() ? "" : "`" + markdown_cell(toml_literal(value, is_flag(*option))) + "`") << " | "
                << markdown_cell(option->get_description()) << " |\n";
        }
    }
    for (const TableSection& section : sections.table_sections()) {
        out << "| `" << section_heading(section) << "` | | | | " << markdown_cell(section.about) << " |\n";
    }
    return out.str();
}

}  // namespace bench::settings
