// Reading IGC logs: the extension table and its widths, the UTC day rolling
// over midnight, a bad line skipped with its number, a bad validity flag;
// one flight's bounds (a day, no gap of hours), a bounded line, the bad lines
// counted rather than kept, and what is no flight log refused at once.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "bench/sources/log/igc_log.h"

namespace bench::log {
namespace {

// The build has to define this macro as the path of the fixture folder.
const std::filesystem::path fixtures = REPLAY_FIXTURES_DIR;

// A fixture log, read as the replay reads it.
IgcLog read_log(const std::filesystem::path& file) {
    // The notes go to a local stream that is dropped on return; the tests look at the returned log
    // and at what is thrown.
    std::ostringstream notes;
    return read_igc_file(file, notes);
}

TEST(IgcLog, ReadsTheHeadersAndTheExtensionsWithTheWidthsTheFileGives) {
    const IgcLog log = read_log(fixtures / "extensions.igc");
    EXPECT_EQ(log.recorder, "XXX test recorder");
    EXPECT_EQ(log.date, "2020-08-01");
    EXPECT_EQ(log.pilot, "Jane Doe");
    EXPECT_EQ(log.glider_type, "ASK 21");
    EXPECT_EQ(log.glider_id, "D-1234");
    EXPECT_TRUE(log.problems.empty());

    // The loop below and the fixes' extension values are indexed up to 3, so the count must hold
    // first.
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
        // Columns count from 1 and both ends belong to the field. The fixed part of a fix record
        // fills columns 1 to 35, so the first extension starts at 36, and 36 to 38 is three
        // characters wide.
        EXPECT_EQ(log.extensions[i].first_column, table[i].first);
        EXPECT_EQ(log.extensions[i].last_column, table[i].last);
        EXPECT_DOUBLE_EQ(log.extensions[i].scale, table[i].scale);
        EXPECT_EQ(log.extensions[i].unit, table[i].unit);
    }

    ASSERT_EQ(log.fixes.size(), 3u);
    const IgcFix& first = log.fixes[0];
    EXPECT_EQ(first.line, 9);
    // Time is in seconds from midnight UTC: 12:00:00 is 43200.
    EXPECT_DOUBLE_EQ(first.time_s, 12 * 3600.0);
    EXPECT_DOUBLE_EQ(first.latitude_deg, 51.0);
    EXPECT_DOUBLE_EQ(first.longitude_deg, 7.0);
    EXPECT_TRUE(first.valid);
    EXPECT_DOUBLE_EQ(first.pressure_altitude_m, 1000.0);
    EXPECT_DOUBLE_EQ(first.gnss_altitude_m, 1050.0);
    EXPECT_DOUBLE_EQ(*first.extensions[0], 123.0);
    EXPECT_DOUBLE_EQ(*first.extensions[1], 119.0);
    // The value is the field's integer times the scale of its extension: -120 at 0.01 gives -1.2
    // m/s, and the sign takes one of the four columns.
    EXPECT_DOUBLE_EQ(*first.extensions[2], -1.2);
    EXPECT_DOUBLE_EQ(*first.extensions[3], -1.5);
    // A field padded with a space reads; one with letters in it is left empty, the fix kept.
    EXPECT_DOUBLE_EQ(*log.fixes[1].extensions[3], 21.5);
    EXPECT_DOUBLE_EQ(log.fixes[1].time_s - first.time_s, 4.0);
    // Latitude is written in degrees and thousandths of a minute, so a step of 100 thousandths is
    // 0.1 minute, or 0.1 / 60 degree.
    EXPECT_DOUBLE_EQ(log.fixes[1].latitude_deg, 51.0 + 0.1 / 60.0);
    EXPECT_FALSE(log.fixes[2].extensions[2].has_value());
    // The index is the position in log.extensions and also in every fix's extensions, so one
    // lookup serves the whole log. An extension the file does not declare gives an empty optional.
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
        // The last column is inclusive, hence the -1: width 3 from column 36 ends at 38. For TAS
        // each further digit is one more decimal place: 1, 0.1, then 0.01.
        EXPECT_DOUBLE_EQ(describe_extension(row.code, 36, 36 + row.width - 1).scale, row.scale);
    }
}

TEST(IgcLog, TheUtcDayRollsOverMidnight) {
    const IgcLog log = read_log(fixtures / "midnight.igc");
    ASSERT_EQ(log.fixes.size(), 4u);
    EXPECT_DOUBLE_EQ(log.fixes[1].time_s, 86399.0);
    // Midnight is 86400 and not 0, so the times keep rising through the flight and differences
    // between fixes stay right across the day change.
    EXPECT_DOUBLE_EQ(log.fixes[2].time_s, 86400.0);
    EXPECT_DOUBLE_EQ(log.fixes[3].time_s, 86401.0);
    EXPECT_EQ(log.midnights_crossed(), 1);
    // The fifth fix goes back a second: skipped, not taken for another day.
    ASSERT_EQ(log.problems.size(), 1u);
    EXPECT_EQ(log.problems[0].line, 6);
}

TEST(IgcLog, ABadLineIsReportedWithItsNumberAndSkipped) {
    const IgcLog log = read_log(fixtures / "bad_line.igc");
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
        "HFDTE999999",                                 // no day, no month
        "HFDTE290223",                                 // no 29 February in 2023
        "HFDTE310417",                                 // no 31 April
        "HFDTE000117",                                 // no day 0
        "\x01\x02",                                    // not a record
    };
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        // A good first line goes ahead of each bad one, so that the log is accepted as a flight
        // log and the one problem counted must come from the line under test.
        std::istringstream in(std::string("AXXX test recorder\n") + line + "\n");
        const IgcLog log = parse_igc(in, "test");
        EXPECT_EQ(log.problems.size(), 1u);
        EXPECT_TRUE(log.fixes.empty());
        // The date stays empty for the impossible dates too: the 31st of April is rejected, not
        // moved to the 1st of May.
        EXPECT_EQ(log.date, "");
    }
    std::istringstream leap("AXXX test recorder\nHFDTE290224\n");
    // The counterpart to 29 February 2023 above: 2024 is a leap year, so the same day is accepted.
    // The two-digit year 24 reads as 2024.
    EXPECT_EQ(parse_igc(leap, "test").date, "2024-02-29");
}

// A fix record at the time of day "HHMMSS" with the fixed part of the record.
std::string fix_at(const std::string& hhmmss, const std::string& extensions = "") {
    return "B" + hhmmss + "5100000N00700000EA0030000350" + extensions + "\n";
}

TEST(IgcLog, ALogHoldsOneFlightAtMostADayLongWithoutGapsOfHours) {
    const struct Case {
        const char* name;
        std::vector<std::string> times;
        std::size_t fixes;          // taken
        int cut_line;               // 0: not cut
        const char* why;
    } cases[] = {
        // Fixes alternating 10:00 and 23:00 read as ten days before.
        {"alternating days", {"100000", "230000", "100000", "230000", "100000", "230000"}, 1, 3, "13:00:00 without a fix"},
        {"a gap of four hours", {"100000", "140000", "140001"}, 3, 0, ""},
        {"a gap of more", {"100000", "140001", "140002"}, 1, 3, "more than 4:00:00"},
        {"a day across midnight", {"100000", "130000", "160000", "190000", "220000", "010000", "040000", "070000", "100000"}, 9, 0, ""},
        {"more than a day", {"100000", "130000", "160000", "190000", "220000", "010000", "040000", "070000", "100000", "100001"},
         9, 11, "24:00:01 after the first (line 2), more than a day"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = "AXXX test recorder\n";
        for (const std::string& time : c.times) text += fix_at(time);
        std::istringstream in(text);
        const IgcLog log = parse_igc(in, "test");
        // Both limits are inclusive. A gap of exactly 4:00:00 passes and 4:00:01 cuts; nine fixes
        // from 10:00 to 10:00 the next day span exactly 24 hours and all count, while one second
        // more is cut.
        EXPECT_EQ(log.fixes.size(), c.fixes);
        // A cut is kept apart from the bad lines: the records after it are well formed, so they do
        // not raise the problem count.
        EXPECT_EQ(log.problem_count, 0u);
        if (c.cut_line == 0) {
            // The message is streamed when the expectation fails, which is when cut holds a value,
            // so the dereference is valid there.
            EXPECT_FALSE(log.cut.has_value()) << log.cut->message;
            continue;
        }
        ASSERT_TRUE(log.cut.has_value());
        EXPECT_EQ(log.cut->line, c.cut_line);
        EXPECT_NE(log.cut->message.find(c.why), std::string::npos) << log.cut->message;
        // The fix on the cut line is itself left out: with six times and one taken, five are
        // missing.
        EXPECT_EQ(log.cut->fixes_left_out, c.times.size() - c.fixes);
        EXPECT_LE(log.fixes.back().time_s - log.fixes.front().time_s, igc_longest_span_s);
        std::ostringstream printed;
        print_skipped_lines(log, "test.igc", printed);
        EXPECT_NE(printed.str().find("test.igc:" + std::to_string(c.cut_line) + ": the flight ends here"), std::string::npos)
            << printed.str();
    }
}

TEST(IgcLog, OnlyTheFirstBadLinesAreKeptAndEveryOneIsCounted) {
    std::string text = "AXXX test recorder\n";
    for (int i = 0; i < 5000; ++i) text += "B12\n";
    std::istringstream in(text);
    const IgcLog log = parse_igc(in, "test");
    // The count goes on after the list is full, so a file of nothing but bad lines costs little
    // memory and still reports its true total.
    EXPECT_EQ(log.problem_count, 5000u);
    ASSERT_EQ(log.problems.size(), igc_problems_kept);
    EXPECT_EQ(log.problems.front().line, 2);
    EXPECT_EQ(log.problems.back().line, 11);
    std::ostringstream printed;
    print_skipped_lines(log, "test.igc", printed);
    EXPECT_NE(printed.str().find("test.igc: 4990 more lines skipped"), std::string::npos) << printed.str();
}

TEST(IgcLog, ExtensionsThatNoFixRecordReachesAreIgnoredWithAMessage) {
    // VAT in columns 41 to 45, but every fix record ends at column 40.
    std::istringstream in("AXXX test recorder\nI023640TAS4145VAT\n" + fix_at("120000", "12000") + fix_at("120001", "12100"));
    const IgcLog log = parse_igc(in, "test");
    ASSERT_EQ(log.problems.size(), 1u);
    EXPECT_EQ(log.problems[0].line, 2);
    EXPECT_NE(log.problems[0].message.find("reach 45, but the longest fix record has 40 characters"), std::string::npos)
        << log.problems[0].message;
    // The whole table is dropped, TAS included, although its columns are present. The fixes stay,
    // with their extensions empty.
    EXPECT_TRUE(log.extensions.empty());
    ASSERT_EQ(log.fixes.size(), 2u);
    EXPECT_TRUE(log.fixes[0].extensions.empty());
}

TEST(IgcLog, WhatIsNoFlightLogIsRefusedBeforeItIsReadWhole) {
    // The process id keeps test runs at the same time out of each other's folder.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("igc-refused-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before it is read below.
    std::ofstream(folder / "picture.igc", std::ios::binary) << "\x89PNG\r\n\x1a\n" << std::string(100'000, '\0');
    std::ofstream(folder / "long_line.igc") << "AXXX test recorder\nHFDTE170717\nL" << std::string(2000, 'x') << "\n";
    const struct Case {
        std::filesystem::path file;
        const char* message;
    } cases[] = {
        {"/dev/zero", "neither a regular file nor a pipe"},
        {folder, "is a folder, not a flight log"},
        {folder / "picture.igc", "picture.igc:1: not an IGC flight log"},
        {folder / "long_line.igc", "long_line.igc:3: a line longer than 1000 characters"},
    };
    for (const Case& c : cases) {
        try {
            read_log(c.file);
            // ADD_FAILURE lets the loop go on, where FAIL would return at once and skip the
            // remaining cases and the removal of the folder.
            ADD_FAILURE() << c.file << ": read";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
    // An endless line from a stream ends the reading at its limit, not at the stream's end.
    std::istringstream endless("AXXX test recorder\n" + std::string(5'000'000, 'B'));
    // The text holds no line end after its first line, so a reader that waited for one would take
    // in all five million characters before it could refuse.
    EXPECT_THROW(parse_igc(endless, "endless"), std::runtime_error);
    std::filesystem::remove_all(folder);
}

TEST(IgcLog, AFileThatCannotBeOpenedIsAnErrorNamingIt) {
    try {
        // A file that cannot be opened throws; it does not come back as an empty log, which a
        // caller could take for a flight without fixes.
        read_log(fixtures / "missing.igc");
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("missing.igc"), std::string::npos);
    }
}

}  // namespace
}  // namespace bench::log
