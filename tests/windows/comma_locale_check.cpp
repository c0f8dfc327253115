// Run under Wine: with the C runtime's locale set to German, whose decimal
// point is a comma (as a host that calls setlocale has it), the modules'
// texts read as in the "C" locale. The Windows twin of
// tests/contract/comma_locale_test.cpp, through the same table.
#include <clocale>
#include <cstdio>
#include <string>

#include "tests/support/decimal_point_texts.h"

int main() {
    // The C runtime's names for German in Germany, newest first.
    const char* set = nullptr;
    for (const char* name : {"de-DE", "German_Germany.1252", "German"}) {
        if (std::setlocale(LC_ALL, name) != nullptr) {
            set = name;
            break;
        }
    }
    if (set == nullptr) {
        std::printf("the C runtime knows no German locale\n");
        return 1;
    }
    const std::string point = std::localeconv()->decimal_point;
    std::printf("locale %s, decimal point '%s'\n", set, point.c_str());
    if (point != ",") {
        std::printf("the German locale should write a decimal comma\n");
        return 1;
    }
    int wrong = 0;
    for (const auto& text : test_support::decimal_point_texts) {
        const std::string problem = test_support::mismatch(text);
        if (!problem.empty()) {
            std::printf("%s\n", problem.c_str());
            ++wrong;
        }
    }
    std::printf("%d of %zu texts as in the C locale\n",
                static_cast<int>(std::size(test_support::decimal_point_texts)) - wrong,
                std::size(test_support::decimal_point_texts));
    return wrong == 0 ? 0 : 1;
}
