// The settings file read into a command's own options: where it is looked
// for, the command line winning over it, each value's source, and a bad
// file refused whole with the line of every fault.
#include "bench/settings/option_sections.h"

#include <gtest/gtest.h>

#include <optional>

#include "bench/commands/live_command_options.h"
#include "bench/core/command_errors.h"
#include "bench/panel/panel_composition.h"
#include "bench/settings/layout_settings.h"
#include "bench/settings/settings_file.h"

namespace {

using namespace bench::settings;

// Checks where the settings file is looked for, then how its values reach a command's options.
// SmallCommand ties CLI11 options to its own fields and groups them in sections; its run() parses
// the command line first and applies the file's text afterwards, which lets the file fill just
// what the command line left. Good texts are judged by the fields and by the source given for each
// setting, bad ones by the messages thrown. The sound profile test takes the same steps on the
// real live command.
TEST(SettingsPath, FollowsXdgConfigHomeThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        std::optional<std::string> path;
    } cases[] = {
        {"/cfg", "/home/u", "/cfg/glider-panel/panel.toml"},
        {nullptr, "/home/u", "/home/u/.config/glider-panel/panel.toml"},
        {"", "/home/u", "/home/u/.config/glider-panel/panel.toml"},
        {"relative/cfg", "/home/u", "/home/u/.config/glider-panel/panel.toml"},   // not absolute: ignored
        {nullptr, nullptr, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto path = usual_settings_path(c.xdg, c.home);
        // Both sides are optional strings, so a case without any path compares equal to nullopt.
        EXPECT_EQ(path ? std::optional<std::string>(path->string()) : std::nullopt, c.path)
            << (c.xdg ? c.xdg : "(none)") << " " << (c.home ? c.home : "(none)");
    }
}

TEST(SettingsPath, OnWindowsIsInTheAppDataFolder) {
    // The folder is an argument and is not read from the environment, so this can run on other
    // systems too.
    EXPECT_EQ(app_data_settings_path("/users/u/appdata/roaming"),
              std::filesystem::path("/users/u/appdata/roaming") / "glider-panel" / "panel.toml");
    EXPECT_EQ(app_data_settings_path(""), std::nullopt);
    EXPECT_EQ(app_data_settings_path("relative"), std::nullopt);
}

// A command with options of each kind the bench has, in two sections, and the layouts.
struct SmallCommand {
    CLI::App app{"", "panel test"};
    int fps = 18;
    double scale = 1.0;
    bool headless = false;
    std::string arrange;
    // Optional, so that a port not given can be told from one that was.
    std::optional<std::string> serve;
    std::vector<bench::panel::NamedLayout> layouts;
    SettingsSections sections;

    // The options write into the fields and the callbacks keep this, so a SmallCommand has to stay
    // where it was built and must not be copied or moved.
    SmallCommand() {
        // The options added inside the callback make up the section, and their long names without
        // the dashes are its keys: --fps is fps in [panel].
        sections.add("panel", app, [&] {
            // The range check holds for the file as well: fps = 500 there is refused like --fps
            // 500.
            app.add_option("--fps", fps, "frames")->type_name("N")->check(CLI::Range(1, 200))->capture_default_str();
            app.add_option("--scale", scale, "size")->type_name("S")->check(CLI::Range(0.1, 8.0))->capture_default_str();
        });
        sections.add("window", app, [&] {
            app.add_flag("--headless", headless, "no window");
            app.add_option("--arrange", arrange, "row or column")->check(CLI::IsMember({"row", "column"}));
            app.add_option("--serve", serve, "port")->type_name("PORT");
        });
        // Layouts have no options on the command line. Their table goes whole to this callback,
        // which reads it against the panel's module names.
        sections.add_table({"layouts", "", "", [this](const toml::table& table, const SettingsFile& file) {
                                layouts = read_layouts(table, file, bench::panel::panel_modules);
                            }});
    }
    std::vector<SettingInForce> run(std::vector<std::string> args, const std::string& text) {
        // CLI11 takes a vector from its end, so --fps 30 has to be handed over as 30, --fps. The
        // arguments came by value and can be turned round in place.
        std::reverse(args.begin(), args.end());
        // Must come before the file is applied: the options have to know by then whether the
        // command line gave them.
        app.parse(args);
        const SettingsFile file = parse_settings_text(text, "panel.toml");
        return apply_settings(&file, sections);
    }
};

// The key must be one of the settings passed in, since the search result is used without a check.
// Keys are compared without their section.
const SettingInForce& setting(const std::vector<SettingInForce>& settings, const std::string& key) {
    return *std::find_if(settings.begin(), settings.end(), [&](const SettingInForce& s) { return s.key == key; });
}

TEST(SettingsFile, FillsWhatTheCommandLineLeavesAndSaysWhereEachCameFrom) {
    SmallCommand command;
    const auto settings = command.run({"--fps", "30"},
                                      "[panel]\n"
                                      "fps = 50\n"
                                      "scale = 2.5\n"
                                      "\n"
                                      "[window]\n"
                                      "headless = true\n"
                                      "serve = 8080\n");
    EXPECT_EQ(command.fps, 30);   // the command line wins
    EXPECT_EQ(command.scale, 2.5);
    EXPECT_TRUE(command.headless);
    EXPECT_EQ(command.serve, "8080");   // a number where the option reads text, as the command line gives it
    EXPECT_EQ(command.arrange, "");
    EXPECT_EQ(setting(settings, "fps").source.kind, SettingSource::Kind::command_line);
    EXPECT_EQ(setting(settings, "scale").source.place, "panel.toml:3");
    EXPECT_EQ(setting(settings, "headless").source.place, "panel.toml:6");
    EXPECT_EQ(setting(settings, "arrange").source.kind, SettingSource::Kind::default_value);
    EXPECT_EQ(value_text(*setting(settings, "scale").option), "2.5");
}

TEST(SettingsFile, RefusesABadFileWithTheLineKeyAndWhatItTakes) {
    struct Case {
        const char* text;
        std::vector<std::string> lines;   // each message's beginning and a word of it
    } cases[] = {
        {"[panel]\nfps = 500\n", {"panel.toml:2: [panel] fps: ", "N"}},
        {"[panel]\nscale = \"big\"\n", {"panel.toml:2: [panel] scale", "S"}},
        {"[panel]\nfsp = 30\n", {"panel.toml:2: no key 'fsp' in [panel] (fps, scale)"}},
        {"[window]\nheadless = 1\n", {"panel.toml:2: [window] headless takes true or false"}},
        {"[window]\narrange = \"diagonal\"\n", {"panel.toml:2: [window] arrange", "diagonal"}},
        {"[window]\narrange = [\"row\"]\n", {"panel.toml:2: [window] arrange takes", "not a list"}},
        {"fps = 30\n", {"panel.toml:1: 'fps' belongs in its section: [panel] fps"}},
        {"[sound]\nvolume = 3\n", {"panel.toml:1: no section [sound] in the settings (panel, window, layouts)"}},
        {"[panel]\nfps = \n", {"panel.toml:2:", ""}},   // no TOML: the parser's line
        {"[panel]\nfps = 500\nscale = 9\n", {"panel.toml:2: [panel] fps", "panel.toml:3: [panel] scale"}},
    };
    for (const Case& c : cases) {
        // New for each case, so that nothing set by one text reaches the next.
        SmallCommand command;
        std::vector<std::string> messages;
        try {
            command.run({}, c.text);
        } catch (const SettingsError& error) {
            // A single fault may come as a SettingsError, and faults gathered over the whole file
            // as an ErrorList. Both are brought into one list for the checks below.
            messages = {error.what()};
        } catch (const bench::ErrorList& errors) {
            messages = errors.messages;
        }
        // An empty list means that nothing was thrown and the bad text was taken.
        ASSERT_FALSE(messages.empty()) << c.text;
        if (c.lines.size() == 2 && c.lines[1].starts_with("panel.toml")) {
            ASSERT_EQ(messages.size(), 2u) << c.text;
            EXPECT_TRUE(messages[0].starts_with(c.lines[0])) << messages[0];
            EXPECT_TRUE(messages[1].starts_with(c.lines[1])) << messages[1];
            continue;
        }
        ASSERT_EQ(messages.size(), 1u) << c.text;
        EXPECT_TRUE(messages[0].starts_with(c.lines[0])) << messages[0];
        if (c.lines.size() > 1) {
            EXPECT_NE(messages[0].find(c.lines[1]), std::string::npos) << messages[0];
        }
    }
}

// A sound profile sets every sound setting; a setting given beside it, on the
// command line or in the file and in either order there, still holds over it.
TEST(SettingsFile, ASoundProfileFromTheFileKeepsTheSettingsGivenWithIt) {
    // The volume is given in percent and kept as a share: 30 becomes 0.3. In the second case it
    // stands before the profile in the file, so a profile applied simply in the file's order would
    // overwrite it.
    struct Case {
        std::vector<std::string> args;
        const char* text;
        double volume;
    } cases[] = {
        {{"--volume", "30"}, "[sound]\nsound-profile = \"buzz\"\n", 0.3},
        {{}, "[sound]\nvolume = 20\nsound-profile = \"buzz\"\n", 0.2},
        {{"--sound-profile", "buzz"}, "[sound]\nvolume = 20\n", 0.2},
    };
    for (const Case& c : cases) {
        const auto schema = bench::live_settings_schema();
        std::vector<std::string> args = c.args;
        std::reverse(args.begin(), args.end());
        // Parsed before the file is applied, as in SmallCommand::run.
        schema->command.parse(args);
        const SettingsFile file = parse_settings_text(c.text, "panel.toml");
        apply_settings(&file, schema->options.sections);
        const bench::audio::SoundSettings& sound = schema->options.run.outputs.shared().sound;
        EXPECT_EQ(sound.volume, c.volume) << c.text;
        // The mode and the dead band come from the profile, so these show that it was applied and
        // not just passed over in favour of the volume.
        EXPECT_EQ(sound.mode, bench::audio::ClimbMode::zero_lift_buzz) << c.text;
        ASSERT_TRUE(sound.dead_band.has_value()) << c.text;
        EXPECT_EQ(sound.dead_band->low_mps, -0.6) << c.text;
    }
}

}  // namespace
