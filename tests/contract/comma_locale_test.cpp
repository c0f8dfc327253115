// A host that sets a locale whose decimal point is a comma (German) must not
// change the modules' texts: the radio still reads "118.00" and the variometer
// "MC    0.0". The process sets de_DE.UTF-8 as such a host would, for this
// test only; tests/windows/comma_locale_check.cpp does the same under Wine.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "tests/support/decimal_point_texts.h"

namespace {

// The process's locale set for a scope, and the one before it restored.
class ScopedLocale {
public:
    explicit ScopedLocale(const char* name) : before_(std::setlocale(LC_ALL, nullptr)) {
        set_ = std::setlocale(LC_ALL, name) != nullptr;
    }
    ~ScopedLocale() { std::setlocale(LC_ALL, before_.c_str()); }
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

    bool set() const { return set_; }

private:
    std::string before_;
    bool set_ = false;
};

TEST(CommaLocale, TheModulesNumbersKeepTheirDecimalPoint) {
    const ScopedLocale german("de_DE.UTF-8");
    ASSERT_TRUE(german.set()) << "the locale de_DE.UTF-8 is not installed (scripts/install-dependencies.sh makes it)";
    ASSERT_STREQ(std::localeconv()->decimal_point, ",") << "de_DE.UTF-8 should write a decimal comma";
    for (const auto& text : test_support::decimal_point_texts) EXPECT_EQ(test_support::mismatch(text), "");
}

}  // namespace
