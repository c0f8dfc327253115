// Reading the apps' setting sentences; see app_settings.h.
#include "bench/outputs/nmea/app_settings.h"

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "bench/core/nmea_sentence.h"

namespace bench::nmea {
namespace {

// Beyond these no app means a setting: a typing error, a broken line.
constexpr double highest_mac_cready_mps = 10.0;
constexpr double highest_ballast_overload = 3.0;
constexpr double highest_bugs_percent = 100.0;

// Three cases: a number, a bad text, or neither for an empty field, which means "leave this
// setting alone" and is no error.
struct Value {
    std::optional<double> number;
    bool bad = false;   // present, yet no number in range
};

// Both bounds are allowed values, and the text must be used up to its end, so "1.5x" is bad.
Value value_of(std::string_view text, double lowest, double highest) {
    if (text.empty()) return {};
    // std::from_chars takes no leading plus, though an app may write one.
    if (text.front() == '+') text.remove_prefix(1);
    double number = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // "nan" parses as a number and slips through both range comparisons, which are false for it;
    // isfinite stops it.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(number) || number < lowest || number > highest) {
        return {std::nullopt, true};
    }
    return {number, false};
}

// One bad value turns the whole sentence down, so a setting is never made from half a broken line:
// "$PFLX2,1.5,9.0,10" has a ballast above 3.0, and its MacCready of 1.5 is dropped with it.
ReadLine verdict_of(const std::vector<Value>& values, SettingsAsked asked) {
    for (const Value& value : values) {
        if (value.bad) return {LineVerdict::bad_value, {}};
    }
    if (!asked.mac_cready_mps && !asked.ballast_overload && !asked.bugs_percent) return {LineVerdict::passed_over, {}};
    return {LineVerdict::settings, asked};
}

}  // namespace

// The checksum is settled before any field is read. A sentence then has to match a known name and
// form, or it is passed over.
ReadLine read_app_line(std::string_view line) {
    const CheckedSentence checked = check_sentence(line);
    if (checked.problem != SentenceProblem::none) return {LineVerdict::bad_checksum, {}};
    const std::vector<std::string_view> fields = sentence_fields(checked.body);
    const std::string_view name = fields[0];
    // A field past the end reads as empty, so a shortened sentence leaves the settings it does not
    // reach unchanged.
    const auto field = [&](std::size_t i) { return i < fields.size() ? fields[i] : std::string_view(); };
    if (name == "PFLX2") {
        // $PFLX2,MacCready,ballast,bugs,polar a,b,c,volume: empty fields stay as they are.
        const Value mc = value_of(field(1), 0.0, highest_mac_cready_mps);
        const Value ballast = value_of(field(2), 1.0, highest_ballast_overload);
        const Value bugs = value_of(field(3), 0.0, highest_bugs_percent);
        return verdict_of({mc, ballast, bugs}, {mc.number, ballast.number, bugs.number});
    }
    // Only writes ("W") count. An unknown setting name leaves `value` empty and `asked` unset,
    // which verdict_of turns into passed_over.
    if (name == "PLXV0" && field(2) == "W") {
        SettingsAsked asked;
        Value value;
        if (field(1) == "MC") {
            value = value_of(field(3), 0.0, highest_mac_cready_mps);
            asked.mac_cready_mps = value.number;
        } else if (field(1) == "BAL") {
            value = value_of(field(3), 1.0, highest_ballast_overload);
            asked.ballast_overload = value.number;
        } else if (field(1) == "BUGS") {
            value = value_of(field(3), 0.0, highest_bugs_percent);
            asked.bugs_percent = value.number;
        }
        return verdict_of({value}, asked);
    }
    // The value sits in the same place as in PLXV0, but here the setting's name follows the "C".
    if (name == "POV" && field(1) == "C") {
        SettingsAsked asked;
        Value value;
        if (field(2) == "MC") {
            value = value_of(field(3), 0.0, highest_mac_cready_mps);
            asked.mac_cready_mps = value.number;
        } else if (field(2) == "WL") {
            value = value_of(field(3), 1.0, highest_ballast_overload);
            asked.ballast_overload = value.number;
        } else if (field(2) == "BU") {
            // OpenVario's bugs are the performance kept: 1.0 clean, 0.9 ten per cent lost.
            value = value_of(field(3), 0.0, 1.0);
            // 0.9 kept becomes (1.0 - 0.9) * 100 = 10 per cent lost. A bad or empty value has no
            // number to convert, and verdict_of tells the two apart.
            if (value.number) asked.bugs_percent = (1.0 - *value.number) * 100.0;
        }
        return verdict_of({value}, asked);
    }
    return {LineVerdict::passed_over, {}};
}

}  // namespace bench::nmea
