// Choosing instruments by name for the window and the browsers: the whole
// panel by default, a chosen few in the order named, and clear refusals.
#include "bench/panel/panel_choice.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using namespace bench;
using namespace bench::panel;

// A gauge's position here is the number the parser returns for it: zendavar 0, pollavar 1, fartelo
// 2.
constexpr std::array<std::string_view, 3> modules{"zendavar", "pollavar", "fartelo"};

TEST(PanelChoice, TakesNamesInTheOrderGivenAndTheWholePanelByDefault) {
    struct Case {
        std::string_view gauges, arrange;
        std::vector<std::size_t> places;
        PanelArrangement arrangement;
    };
    // The two texts default independently: empty gauges give every place in panel order, an empty
    // arrangement gives a row. Places keep the order typed, so "fartelo,zendavar" gives {2, 0},
    // not {0, 2}.
    const Case cases[] = {
        {"", "", {0, 1, 2}, PanelArrangement::row},
        {"zendavar", "", {0}, PanelArrangement::row},
        {"fartelo,zendavar", "column", {2, 0}, PanelArrangement::column},
        {"", "row", {0, 1, 2}, PanelArrangement::row},
    };
    for (const Case& c : cases) {
        const PanelChoice choice = parse_panel_choice(c.gauges, c.arrange, modules);
        EXPECT_EQ(choice.gauges, c.places) << c.gauges;
        EXPECT_EQ(choice.arrangement, c.arrangement) << c.arrange;
    }
}

TEST(PanelChoice, RefusesWhatIsNotOnThePanelAndSaysWhat) {
    struct Case {
        std::string_view gauges, arrange, message_part;
    };
    // A trailing comma leaves an empty second name, which is refused, although a wholly empty text
    // means the whole panel. Names match by exact case, and the control byte must appear in the
    // message as the four visible characters \x01.
    const Case cases[] = {
        {"altrimo", "", "no gauge 'altrimo' on the panel (zendavar, pollavar, fartelo)"},
        {"zendavar,zendavar", "", "named twice"},
        {"zendavar,", "", "no gauge ''"},
        {"Zendavar", "", "no gauge 'Zendavar'"},
        {std::string_view("zen\x01", 4), "", "no gauge 'zen\\x01'"},
        {"", "diagonal", "no arrangement 'diagonal' (row or column)"},
    };
    for (const Case& c : cases) {
        try {
            parse_panel_choice(c.gauges, c.arrange, modules);
            // Reached only if nothing was thrown; the failure is non-fatal, so the remaining cases
            // still run.
            ADD_FAILURE() << "took " << c.gauges << " " << c.arrange;
        } catch (const PanelChoiceError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message_part), std::string::npos) << error.what();
        }
    }
}

}  // namespace
