// Reading IGC logs: the extension table and its widths, the UTC day rolling
// over midnight, a bad line skipped with its number, a bad validity flag.
#include <gtest/gtest.h>

#include <sstream>

#include "bench/replay/igc_log.h"

namespace bench::replay {
namespace {

const std::filesystem::path fixtures = REPLAY_FIXTURES_DIR;

TEST(IgcLog, ReadsTheHeadersAndTheExtensionsWithTheWidthsTheFileGives) {
    const IgcLog log = read_igc_file(fixtures / "extensions.igc");
    EXPECT_EQ(log.recorder, "XXX test recorder");
    EXPECT_EQ(log.date, "2020-08-01");
    EXPECT_EQ(log.pilot, "Jane Doe");
    EXPECT_EQ(log.glider_type, "ASK 21");
    EXPECT_EQ(log.glider_id, "D-1234");
    EXPECT_TRUE(log.problems.empty());

    ASSERT_EQ(log.extensions.size(), 4u);
    const struct {
        const char* code;
        int first, last;
        double scale;
        const char* unit;
    } table[] = {{"TAS", 36, 38, 1.0, "km/h"}, {"IAS", 39, 41, 1.0, "km/h"}, {"VAT", 42, 45, 0.01, "m/s"}, {"OAT", 46, 49, 0.1, "degC"}};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(table[i].code);
        EXPECT_EQ(log.extensions[i].code, table[i].code);
        EXPECT_EQ(log.extensions[i].first_column, table[i].first);
        EXPECT_EQ(log.extensions[i].last_column, table[i].last);
        EXPECT_DOUBLE_EQ(log.extensions[i].scale, table[i].scale);
        EXPECT_EQ(log.extensions[i].unit, table[i].unit);
    }

    ASSERT_EQ(log.fixes.size(), 3u);
    const IgcFix& first = log.fixes[0];
    EXPECT_EQ(first.line, 9);
    EXPECT_DOUBLE_EQ(first.time_s, 12 * 3600.0);
    EXPECT_DOUBLE_EQ(first.latitude_deg, 51.0);
    EXPECT_DOUBLE_EQ(first.longitude_deg, 7.0);
    EXPECT_TRUE(first.valid);
    EXPECT_DOUBLE_EQ(first.pressure_altitude_m, 1000.0);
    EXPECT_DOUBLE_EQ(first.gnss_altitude_m, 1050.0);
    EXPECT_DOUBLE_EQ(*first.extensions[0], 123.0);
    EXPECT_DOUBLE_EQ(*first.extensions[1], 119.0);
    EXPECT_DOUBLE_EQ(*first.extensions[2], -1.2);
    EXPECT_DOUBLE_EQ(*first.extensions[3], -1.5);
    // A field padded with a space reads; one with letters in it is left empty, the fix kept.
    EXPECT_DOUBLE_EQ(*log.fixes[1].extensions[3], 21.5);
    EXPECT_DOUBLE_EQ(log.fixes[1].time_s - first.time_s, 4.0);
    EXPECT_DOUBLE_EQ(log.fixes[1].latitude_deg, 51.0 + 0.1 / 60.0);
    EXPECT_FALSE(log.fixes[2].extensions[2].has_value());
    EXPECT_EQ(log.extension_index("VAT"), 2u);
    EXPECT_FALSE(log.extension_index("ENL").has_value());
}

TEST(IgcLog, ExtensionUnitsFollowTheirWidths) {
    const struct {
        const char* code;
        int width;
        double scale;
    } table[] = {{"TAS", 3, 1.0},  {"TAS", 4, 0.1},  {"TAS", 5, 0.01}, {"IAS", 5, 0.01}, {"VAT", 3, 0.1},
                 {"VAT", 5, 0.01}, {"OAT", 3, 1.0},  {"OAT", 4, 0.1},  {"ENL", 3, 1.0}};
    for (const auto& row : table) {
        SCOPED_TRACE(std::string(row.code) + " of " + std::to_string(row.width));
        EXPECT_DOUBLE_EQ(describe_extension(row.code, 36, 36 + row.width - 1).scale, row.scale);
    }
}

TEST(IgcLog, TheUtcDayRollsOverMidnight) {
    const IgcLog log = read_igc_file(fixtures / "midnight.igc");
    ASSERT_EQ(log.fixes.size(), 4u);
    EXPECT_DOUBLE_EQ(log.fixes[1].time_s, 86399.0);
    EXPECT_DOUBLE_EQ(log.fixes[2].time_s, 86400.0);
    EXPECT_DOUBLE_EQ(log.fixes[3].time_s, 86401.0);
    EXPECT_EQ(log.midnights_crossed(), 1);
    // The fifth fix goes back a second: skipped, not taken for another day.
    ASSERT_EQ(log.problems.size(), 1u);
    EXPECT_EQ(log.problems[0].line, 6);
}

TEST(IgcLog, ABadLineIsReportedWithItsNumberAndSkipped) {
    const IgcLog log = read_igc_file(fixtures / "bad_line.igc");
    ASSERT_EQ(log.problems.size(), 3u);
    EXPECT_EQ(log.problems[0].line, 3);
    EXPECT_NE(log.problems[0].message.find("time"), std::string::npos);
    EXPECT_EQ(log.problems[1].line, 4);
    EXPECT_EQ(log.problems[2].line, 6);
    EXPECT_NE(log.problems[2].message.find("validity"), std::string::npos);
    ASSERT_EQ(log.fixes.size(), 3u);
    EXPECT_EQ(log.fixes[1].line, 5);
    EXPECT_FALSE(log.fixes[1].valid);   // kept: the pressure altitude holds without a satellite fix
}

TEST(IgcLog, MalformedRecordsAreProblemsNotCrashes) {
    const char* lines[] = {
        "B12",                                         // too short
        "B2500005100000N00700000EA0030000350",         // hour 25
        "B1200005100000X00700000EA0030000350",         // hemisphere
        "B1200009100000N00700000EA0030000350",         // latitude above 90
        "B1200005160000N00700000EA0030000350",         // 60 minutes
        "B1200005100000N00700000EA00300003-0",         // altitude
        "I0",                                          // count
        "I013638",                                     // count without its entry
        "I013438TAS",                                  // inside the fix
        "I023638TAS3738VAT",                           // overlapping
        "H",                                           // header without code
        "HFDTE17071",                                  // date too short
        "\x01\x02",                                    // not a record
    };
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        std::istringstream in(std::string(line) + "\n");
        const IgcLog log = parse_igc(in, "test");
        EXPECT_EQ(log.problems.size(), 1u);
        EXPECT_TRUE(log.fixes.empty());
    }
}

TEST(IgcLog, AFileThatCannotBeOpenedIsAnErrorNamingIt) {
    try {
        read_igc_file(fixtures / "missing.igc");
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("missing.igc"), std::string::npos);
    }
}

}  // namespace
}  // namespace bench::replay
