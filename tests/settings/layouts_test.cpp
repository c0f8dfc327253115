// Layouts of the user's own: read from the settings file with every fault at
// its line, and laid out with each gauge as large as its box lets it.
#include "bench/settings/layout_settings.h"

#include <gtest/gtest.h>

#include "bench/core/command_errors.h"
#include "bench/render/panel_layout.h"

namespace {

using namespace bench;
using namespace bench::settings;

constexpr std::string_view modules[] = {"zendavar", "pollavar", "altrimo"};

std::vector<panel::NamedLayout> read(const std::string& text) {
    const SettingsFile file = parse_settings_text(text, "panel.toml");
    return read_layouts(*file.table["layouts"].as_table(), file, modules);
}

TEST(LayoutSettings, ReadsPixelAndGridLayoutsInTheFilesOrder) {
    const auto layouts = read(
        "[layouts.cockpit]\n"
        "width = 1280\n"
        "height = 720\n"
        "zendavar = { x = 20, y = 20, width = 300, height = 680 }\n"
        "altrimo = { x = 340.5, y = 20, size = 400 }\n"
        "[layouts.stack]\n"
        "columns = 2\n"
        "rows = 2\n"
        "pollavar = { column = 1, row = 1 }\n"
        "zendavar = { column = 0, row = 0, rows = 2 }\n");
    ASSERT_EQ(layouts.size(), 2u);
    EXPECT_EQ(layouts[0].name, "cockpit");
    EXPECT_EQ(layouts[0].modules, (std::vector<std::string>{"zendavar", "altrimo"}));
    EXPECT_EQ(layouts[0].boxes, (GaugeBoxes{{{20, 20, 300, 680}, {340.5, 20, 400, 400}}, false, 1280, 720}));
    EXPECT_EQ(layouts[0].place, "panel.toml:1");
    EXPECT_EQ(layouts[1].modules, (std::vector<std::string>{"pollavar", "zendavar"}));
    EXPECT_EQ(layouts[1].boxes, (GaugeBoxes{{{1, 1, 1, 1}, {0, 0, 1, 2}}, true, 2, 2}));
}

TEST(LayoutSettings, RefusesWhatItCannotPlaceAtItsLine) {
    const struct {
        const char* body;
        const char* message;
    } cases[] = {
        {"zendavar = { x = 0, y = 0, size = 300 }\npollavar = { x = 200, y = 100, size = 300 }\n",
         "panel.toml:3: [layouts.l] pollavar overlaps zendavar (panel.toml:2)"},
        {"width = 500\nzendavar = { x = 300, y = 0, size = 300 }\n", "panel.toml:3: [layouts.l] zendavar reaches 600 pixels across, past the layout's width 500"},
        {"fartelo = { x = 0, y = 0, size = 300 }\n", "panel.toml:2: [layouts.l] has no key 'fartelo'"},
        {"zendavar = { x = 0, y = 0, width = 300 }\n", "panel.toml:2: [layouts.l] zendavar takes its size, or its width and its height"},
        {"zendavar = { x = 0, y = 0, size = 0 }\n", "panel.toml:2: [layouts.l] zendavar size takes a number of pixels from 1"},
        {"zendavar = { x = -5, y = 0, size = 10 }\n", "panel.toml:2: [layouts.l] zendavar x takes a number of pixels from 0"},
        {"zendavar = { y = 0, size = 10 }\n", "panel.toml:2: [layouts.l] zendavar takes its x and its y"},
        {"zendavar = { x = 0, y = 0, size = 10, width = 10 }\n", "panel.toml:2: [layouts.l] zendavar takes a size or a width and a height, not both"},
        {"zendavar = \"left\"\n", "panel.toml:2: [layouts.l] zendavar takes a table"},
        {"columns = 2\nzendavar = { column = 0, row = 0 }\n", "panel.toml:1: [layouts.l]: a grid takes both its columns and its rows"},
        {"columns = 2\nrows = 1\nzendavar = { column = 1, row = 0, columns = 2 }\n",
         "panel.toml:4: [layouts.l] zendavar reaches 3 cells across, past the layout's columns 2"},
        {"columns = 2\nrows = 1\nzendavar = { column = 0.5, row = 0 }\n", "panel.toml:4: [layouts.l] zendavar column takes a whole number of cells"},
        {"columns = 2\nrows = 1\nzendavar = { x = 0, y = 0 }\n", "panel.toml:4: [layouts.l] zendavar has no key 'x' (on a grid: column, row, columns, rows)"},
        {"width = 10\n", "panel.toml:1: [layouts.l] places no instrument"},
    };
    for (const auto& c : cases) {
        std::string message;
        try {
            read(std::string("[layouts.l]\n") + c.body);
        } catch (const SettingsError& error) {
            message = error.what();
        } catch (const ErrorList& errors) {
            message = errors.messages.front();
        }
        EXPECT_TRUE(message.starts_with(c.message)) << c.body << "\ngives: " << message;
    }
}

// Three gauges of the bench's shapes: a tall one of 80 mm, two round ones of 60 and 80 mm.
const GaugeSize tall{200, 700, 80}, small_round{200, 200, 60}, round{400, 400, 80};
constexpr PanelSpacing spacing{28.0, 22.0};

TEST(PanelLayout, FitsEachGaugeInItsBoxWithItsShapeKept) {
    const GaugeSize gauges[] = {tall, round};
    // Pixels: the tall gauge in a square box stands centred across; the round one fills its box.
    const PanelLayout layout(gauges, GaugeBoxes{{{10, 10, 400, 400}, {420, 10, 200, 200}}, false, 0, 0}, spacing);
    const double tall_width = 400.0 * 200 / 700;
    EXPECT_DOUBLE_EQ(layout.slots()[0].x, 10 + (400 - tall_width) / 2);
    EXPECT_DOUBLE_EQ(layout.slots()[0].width, tall_width);
    EXPECT_DOUBLE_EQ(layout.slots()[0].height, 400);
    EXPECT_DOUBLE_EQ(layout.slots()[1].x, 420);
    EXPECT_DOUBLE_EQ(layout.slots()[1].width, 200);
    // Without a size of its own, the layout keeps the space left of and above its boxes right of and below them.
    EXPECT_DOUBLE_EQ(layout.width(), 630);
    EXPECT_DOUBLE_EQ(layout.height(), 420);
    const PanelLayout sized(gauges, GaugeBoxes{{{10, 10, 400, 400}, {420, 10, 200, 200}}, false, 1280, 720}, spacing);
    EXPECT_DOUBLE_EQ(sized.width(), 1280);
    EXPECT_DOUBLE_EQ(sized.height(), 720);
}

TEST(PanelLayout, AGridsCellsAreAsWideAsTheWidestGaugeWithTheGapsBetween) {
    const GaugeSize gauges[] = {tall, small_round, round};
    // The 80 mm gauges set 5 px a mm: the widest gauge, the round 80 mm one, is 400 px: a cell.
    const PanelLayout layout(gauges, GaugeBoxes{{{0, 0, 1, 2}, {1, 0, 1, 1}, {1, 1, 1, 1}}, true, 2, 2}, spacing);
    const double cell = 400.0, tall_box = 2 * cell + 22;
    EXPECT_DOUBLE_EQ(layout.slots()[0].height, tall_box);
    EXPECT_DOUBLE_EQ(layout.slots()[0].width, tall_box * 200 / 700);
    EXPECT_NEAR(layout.slots()[0].y, 28, 1e-9);
    EXPECT_DOUBLE_EQ(layout.slots()[1].x, 28 + cell + 22);   // filling its cell, whatever its nominal size
    EXPECT_DOUBLE_EQ(layout.slots()[1].width, cell);
    EXPECT_DOUBLE_EQ(layout.slots()[2].y, 28 + cell + 22);
    EXPECT_DOUBLE_EQ(layout.width(), 28 + 2 * cell + 22 + 28);
    EXPECT_DOUBLE_EQ(layout.height(), layout.width());
}

TEST(PanelLayout, ALayoutLargerThanItsTargetIsScaledDownWhole) {
    const GaugeSize gauges[] = {round};
    const PanelLayout layout(gauges, GaugeBoxes{{{1800, 900, 100, 100}}, false, 2000, 1000}, spacing);
    const PanelPlacement placement(layout, 1000, 500);
    EXPECT_EQ(placement.gauge_rect(0), (PixelRect{900, 450, 50, 50}));   // on the target, not cut off its edge
}

}  // namespace
