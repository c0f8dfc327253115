// The variometer as the pilot meets it after an install: every setting at its
// default, in front of a fake host, with helpers to press its controls and
// read its two text lines. The fixture of the controls and display tests.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "contract/gauge_clock.h"
#include "tests/zendavar/vario_test_fixture.h"
#include "zendavar/controls.h"
#include "zendavar/lcd_line1.h"
#include "zendavar/lcd_line2.h"
#include "zendavar/menu_texts.h"
#include "zendavar/polars.h"

namespace zendavar_test {

using Click = std::uint32_t (*)(PixelPoint*, std::uint32_t);

class InstrumentTest : public VarioTest {
protected:
    InstrumentTest() { zendavar::set_defaults(); }

    // A fresh install after a fresh load, for the next row of a table.
    void reinstall() {
        reload();
        zendavar::set_defaults();
    }

    static void press(Click control) {
        PixelPoint point{0, 0};
        EXPECT_EQ(control(&point, 0x20000000u), 0x20000000u) << "a mouse callback returns its flags unchanged";
    }

    // The first line's text after one update, from a buffer the size the host
    // gives it (9 characters and the NUL); nothing may be written beyond it.
    std::string line1() {
        char text[buffer_bytes];
        std::memset(text, unwritten, sizeof text);
        zendavar::lcd_line1_update(&line_source, text, zendavar::line1_max_chars + 1);
        expect_unwritten_after(text, zendavar::line1_max_chars + 1);
        return text;
    }

    // The second line after one update; the host's buffer (4 characters and
    // the NUL) keeps its last text.
    std::string line2() {
        zendavar::lcd_line2_update(&line_source, line2_text, zendavar::line2_max_chars + 1);
        expect_unwritten_after(line2_text, zendavar::line2_max_chars + 1);
        return line2_text;
    }

    // The menu text alone, without the timing and checks of the line's update.
    static std::string menu_text() {
        char text[buffer_bytes];
        std::memset(text, unwritten, sizeof text);
        zendavar::compose_menu_text(text, zendavar::line1_max_chars + 1);
        expect_unwritten_after(text, zendavar::line1_max_chars + 1);
        return text;
    }

    // Power on and run the start-up to operation on the wall clock: 16 whole
    // seconds after a click at the start of a second. Line 2 has seen the
    // frame before operation began, as the host updates it every frame.
    void power_on_and_operate() {
        press(zendavar::power_on_click);
        host.advance_ms(16'000);
        line2();
        line1();
        ASSERT_EQ(zendavar::state.operating, 1);
    }

    static constexpr std::size_t buffer_bytes = 16;
    static constexpr char unwritten = '#';

    static void expect_unwritten_after(const char* text, std::size_t host_bytes) {
        for (std::size_t i = host_bytes; i < buffer_bytes; ++i) {
            EXPECT_EQ(text[i], unwritten) << "byte " << i << " lies beyond the host's buffer";
        }
    }

    SimVar line_source{0x01, 0, {42.0}};
    char line2_text[buffer_bytes] = {'\0', unwritten, unwritten, unwritten, unwritten, unwritten, unwritten, unwritten,
                                     unwritten, unwritten, unwritten, unwritten, unwritten, unwritten, unwritten, unwritten};
};

}  // namespace zendavar_test
