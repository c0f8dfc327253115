// What the apps send to set their instrument, line by line: the settings
// read from each kind of sentence, and bad lines told apart.
#include "bench/outputs/nmea/app_settings.h"

#include <gtest/gtest.h>

#include "bench/core/nmea_sentence.h"

namespace {

using namespace bench::nmea;

TEST(AppSettings, EachKindOfSentenceSetsWhatItNamesAndBadLinesAreToldApart) {
    struct Case {
        std::string line;
        LineVerdict verdict;
        // An empty value means the sentence must leave that setting unset, so a row also catches a
        // reader that fills in more than the sentence named.
        std::optional<double> mc, ballast, bugs;
    };
    // Bugs are expected as percent lost, while the POV sentence gives the share kept: 0.80 becomes
    // (1 - 0.80) x 100 = 20. One bad value drops the whole sentence, so the row with MacCready 1.5
    // and ballast 0.5 expects no 1.5 either. The last four rows are written out by hand, since a
    // framed sentence would pass the checksum: a wrong checksum, none, no leading $, and an empty
    // line.
    const Case cases[] = {
        {framed_sentence("PFLX2,1.5,1.20,10,,,,"), LineVerdict::settings, 1.5, 1.2, 10.0},
        {framed_sentence("PFLX2,,1.05,,,,,"), LineVerdict::settings, {}, 1.05, {}},
        {framed_sentence("PLXV0,MC,W,+2.5"), LineVerdict::settings, 2.5, {}, {}},
        {framed_sentence("PLXV0,BUGS,W,15"), LineVerdict::settings, {}, {}, 15.0},
        {framed_sentence("PLXV0,MC,R"), LineVerdict::passed_over, {}, {}, {}},
        {framed_sentence("POV,C,WL,1.3"), LineVerdict::settings, {}, 1.3, {}},
        {framed_sentence("POV,C,BU,0.80"), LineVerdict::settings, {}, {}, 20.0},
        {framed_sentence("POV,C,VU"), LineVerdict::passed_over, {}, {}, {}},
        {framed_sentence("PFLX0,LXWP0,1,LXWP1,5"), LineVerdict::passed_over, {}, {}, {}},
        {framed_sentence("PFLX2,abc,,,,,,"), LineVerdict::bad_value, {}, {}, {}},
        {framed_sentence("PFLX2,1.5,0.5,,,,,"), LineVerdict::bad_value, {}, {}, {}},   // lighter than dry
        {framed_sentence("POV,C,MC,99"), LineVerdict::bad_value, {}, {}, {}},
        {"$PFLX2,1.5,1.20,10,,,,*00", LineVerdict::bad_checksum, {}, {}, {}},
        {"$PFLX2,1.5,1.20,10,,,,", LineVerdict::bad_checksum, {}, {}, {}},
        {"PFLX2,1.5*12", LineVerdict::bad_checksum, {}, {}, {}},
        {"", LineVerdict::bad_checksum, {}, {}, {}},
    };
    for (const Case& c : cases) {
        const ReadLine read = read_app_line(c.line);
        EXPECT_EQ(read.verdict, c.verdict) << c.line;
        EXPECT_EQ(read.asked.mac_cready_mps, c.mc) << c.line;
        EXPECT_EQ(read.asked.ballast_overload, c.ballast) << c.line;
        // Bugs can come out of a subtraction that binary fractions do not hold exactly, hence the
        // tolerance. The presence check is an ASSERT because the line after it dereferences the
        // optional.
        if (c.bugs) {
            ASSERT_TRUE(read.asked.bugs_percent) << c.line;
            EXPECT_NEAR(*read.asked.bugs_percent, *c.bugs, 1e-9) << c.line;
        } else {
            EXPECT_FALSE(read.asked.bugs_percent) << c.line;
        }
    }
}

}  // namespace
