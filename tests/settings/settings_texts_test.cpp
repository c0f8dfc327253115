// The settings as the user reads them, made from panel live's own options:
// the file `panel config --init` writes reads back as the defaults, and the
// README's table of keys is the one the program prints.
#include "bench/settings/settings_texts.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "bench/commands/live_command_options.h"

namespace {

using namespace bench;
using namespace bench::settings;

TEST(SettingsTexts, TheCommentedFileReadsBackAsTheDefaultsOnceEveryKeyIsUncommented) {
    const auto schema = live_settings_schema();
    const std::string commented = commented_settings_text(schema->options.sections);
    // Every key at its default, the '#' taken off; a key without a default stays out.
    std::istringstream lines(commented);
    std::string line, uncommented;
    std::size_t keys = 0;
    bool in_examples = false;   // the layouts' examples stay comments
    while (std::getline(lines, line)) {
        in_examples = in_examples || line.starts_with("# [layouts.");
        const bool key_line = !in_examples && line.starts_with("# ") && line.find(" = ") != std::string::npos && !line.ends_with(" =") &&
                              line.find("{") == std::string::npos && line.find(' ', 2) == line.find(" = ");
        if (key_line) {
            uncommented += line.substr(2) + "\n";
            ++keys;
        } else {
            uncommented += line + "\n";
        }
    }
    ASSERT_GT(keys, 5u) << commented;
    const auto fresh = live_settings_schema();
    const SettingsFile file = parse_settings_text(uncommented, "panel.toml");
    const std::vector<SettingInForce> settings = apply_settings(&file, fresh->options.sections);
    const std::vector<SettingInForce> defaults = apply_settings(nullptr, schema->options.sections);
    ASSERT_EQ(settings.size(), defaults.size());
    std::size_t from_file = 0;
    for (std::size_t i = 0; i < settings.size(); ++i) {
        EXPECT_EQ(value_text(*settings[i].option), value_text(*defaults[i].option)) << settings[i].key;
        if (settings[i].source.kind == SettingSource::Kind::file) ++from_file;
    }
    EXPECT_EQ(from_file, keys);
}

TEST(SettingsTexts, TheReadmeTableOfKeysIsTheOneThePanelPrints) {
    std::ifstream in(PROJECT_README);
    std::stringstream readme;
    readme << in.rdbuf();
    const std::string text = readme.str();
    const std::string begin = "<!-- keys: panel config --markdown -->\n", end = "<!-- end of keys -->";
    const std::size_t from = text.find(begin), to = text.find(end);
    ASSERT_NE(from, std::string::npos) << "the README's table of keys begins with " << begin;
    ASSERT_NE(to, std::string::npos);
    const auto schema = live_settings_schema();
    EXPECT_EQ(text.substr(from + begin.size(), to - from - begin.size()), keys_table_markdown(schema->options.sections))
        << "write the README's table again with: panel config --markdown";
}

}  // namespace
