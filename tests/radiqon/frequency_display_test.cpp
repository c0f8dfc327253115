// The frequency display: what it shows for each value the simulator reports,
// and that its text never runs past the display's six characters.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <string>

#include "contract/host_tokens.h"
#include "radiqon/frequency_display.h"
#include "radiqon/gauge_records.h"
#include "radiqon/radio_state.h"
#include "tests/radiqon/radio_fixture.h"

namespace radiqon_test {
namespace {


// The display's text buffer as the host provides it: max_chars + 1 bytes,
// here followed by guard bytes that must survive every update.
class FrequencyDisplay : public RadioTest {
protected:
    static constexpr char guard = '#';
    static constexpr std::size_t text_bytes = 6 + 1;

    FrequencyDisplay() {
        buffer_.fill(guard);
        radiqon::display_string.text = buffer_.data();
    }
    ~FrequencyDisplay() override { radiqon::display_string.text = nullptr; }

    std::string show(std::uint32_t reported) {
        host_.set_uint32(contract::token::com_frequency_bcd, reported);
        radiqon::frequency_text_cb(&radiqon::display_string.sources[0]);
        return buffer_.data();
    }

    bool guards_intact() const {
        for (std::size_t i = text_bytes; i < buffer_.size(); ++i)
            if (buffer_[i] != guard) return false;
        return true;
    }

    std::array<char, text_bytes + 16> buffer_{};
};

TEST_F(FrequencyDisplay, ShowsTheReportedFrequencyWithTheImpliedHundred) {
    const struct {
        std::uint32_t reported;
        const char* text;
    } cases[] = {
        {0x1800, "118.00"},  // the band's bottom, set at install
        {0x3697, "136.97"},
        {0x2305, "123.05"},
        {0x1225, "112.25"},
        {0x0000, "100.00"},  // nothing reported yet
        {0x1A00, "120.00"},  // a non-decimal nibble counts ten of its place
        {0xFFFF, "266.65"},  // every nibble 15
    };
    for (const auto& c : cases) {
        EXPECT_EQ(show(c.reported), c.text) << std::hex << "reported 0x" << c.reported;
        EXPECT_TRUE(guards_intact());
    }
}

TEST_F(FrequencyDisplay, DecodesIntoDisplayFrequencyInDoubles) {
    show(0x3697);
    EXPECT_EQ(radiqon::state.display_frequency, 13697.0 * 0.01);
    show(0x1800);
    EXPECT_EQ(radiqon::state.display_frequency, 11800.0 * 0.01);
}

TEST_F(FrequencyDisplay, BitsAboveTheFourDigitsCountIntoTheTensAndTheTextIsCutToSixCharacters) {
    const struct {
        std::uint32_t reported;
        double frequency_mhz;
        const char* text;
    } cases[] = {
        {0x10000, (16000.0 + 10000.0) * 0.01, "260.00"},  // 16 tens of megahertz, still six characters
        {0xA0000, (160000.0 + 10000.0) * 0.01, "1700.0"},
        {0xFFFFFFFF, (1048575000.0 + 1500.0 + 150.0 + 15.0 + 10000.0) * 0.01, "104858"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(show(c.reported), c.text) << std::hex << "reported 0x" << c.reported;
        EXPECT_EQ(radiqon::state.display_frequency, c.frequency_mhz);
        EXPECT_TRUE(guards_intact()) << std::hex << "reported 0x" << c.reported;
    }
}

// The display's decoding written out digit by digit in doubles, a route of
// its own: each digit is the whole quotient of what the higher digits leave.
double digit_by_digit_mhz(std::uint32_t reported) {
    const double v = reported;
    const double d3 = std::trunc(v / 4096.0);
    const double d2 = std::trunc((v - 4096.0 * d3) / 256.0);
    const double d1 = std::trunc((v - 4096.0 * d3 - 256.0 * d2) / 16.0);
    const double d0 = v - 4096.0 * d3 - 256.0 * d2 - 16.0 * d1;
    return (1000.0 * d3 + 100.0 * d2 + 10.0 * d1 + d0 + 10000.0) * 0.01;
}

TEST(FrequencyDecoding, EveryReportedValueGivesTheDigitByDigitFrequencyToTheBit) {
    for (std::uint32_t reported = 0; reported <= 0xFFFF; ++reported) {
        ASSERT_EQ(radiqon::decode_frequency_mhz(reported), digit_by_digit_mhz(reported)) << std::hex << reported;
    }
    // Bits above the four digits, up to every bit set.
    for (std::uint32_t reported : {0x10000u, 0x1FFFFu, 0xA0000u, 0xFFFFFu, 0x100000u, 0x12345678u, 0x7FFFFFFFu,
                                   0x80000000u, 0xFFFF0000u, 0xFFFFFFF9u, 0xFFFFFFFFu}) {
        EXPECT_EQ(radiqon::decode_frequency_mhz(reported), digit_by_digit_mhz(reported)) << std::hex << reported;
    }
}

TEST_F(FrequencyDisplay, ReadsTheFrequencyEveryFrameAndReturnsItsOwnSourceUnchanged) {
    SimVar& own_source = radiqon::display_string.sources[0];
    own_source.value.as_double = 42.5;
    host_.set_uint32(contract::token::com_frequency_bcd, 0x2305);
    const int reads_before = host_.reads_of(contract::token::com_frequency_bcd);
    EXPECT_EQ(radiqon::frequency_text_cb(&own_source), 42.5);
    EXPECT_EQ(radiqon::frequency_text_cb(&own_source), 42.5);
    EXPECT_EQ(host_.reads_of(contract::token::com_frequency_bcd), reads_before + 2);
    EXPECT_TRUE(host_.take_events().empty());
}

TEST(FrequencyText, ABufferOfNoCharactersGetsOnlyItsTerminator) {
    char text[2] = {'x', 'y'};
    radiqon::write_frequency_text(118.0, text, 0);
    EXPECT_EQ(text[0], '\0');
    EXPECT_EQ(text[1], 'y');
    radiqon::write_frequency_text(118.0, nullptr, 6);  // no buffer yet: nothing to write
}

}  // namespace
}  // namespace radiqon_test
