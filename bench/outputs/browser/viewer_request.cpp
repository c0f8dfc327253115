// Reading a viewer's query and messages.
#include "bench/outputs/browser/viewer_request.h"

#include <charconv>
#include <optional>
#include <vector>

namespace bench::browser {
namespace {

// -1 stands for "not a hex digit"; percent_decoded turns it into an error.
int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// %XX escapes and '+' for a space, as a form encodes them.
std::string percent_decoded(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            decoded += ' ';
        } else if (text[i] == '%') {
            // Both digits must lie inside the text: "%41" at the very end passes (0 + 2 < 3), "%4"
            // does not. The text is decoded in one pass, so "%2541" gives "%41" and stops there.
            const int high = i + 2 < text.size() ? hex_digit(text[i + 1]) : -1;
            const int low = i + 2 < text.size() ? hex_digit(text[i + 2]) : -1;
            if (high < 0 || low < 0) throw ViewerRequestError("a '%' in the query that is not followed by two hex digits");
            decoded += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

// The words are views into `text` and last no longer than it does. A space at the start is caught
// as two in a row, since the word before it would be empty; an empty text gives no words.
std::vector<std::string_view> words_of(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t space = std::min(text.find(' ', start), text.size());
        if (space == start) throw ViewerRequestError("two spaces in a row");
        words.push_back(text.substr(start, space - start));
        start = space + 1;
        if (space + 1 == text.size()) throw ViewerRequestError("a space at the end");
    }
    return words;
}

// A whole number of at most `largest`, digits only.
std::optional<std::int64_t> whole_number(std::string_view word, std::int64_t largest) {
    std::int64_t value = 0;
    // from_chars accepts a '-' for a signed value, so "-0" would pass without this test. A number
    // too big for 64 bits comes back as an error below.
    if (word.empty() || word.front() == '-' || word.front() == '+') return std::nullopt;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size() || value > largest) return std::nullopt;
    return value;
}

// Both 0 and 16384 are accepted, and the limit makes the cast to int lossless. The viewer's own
// canvas size is not compared here.
int coordinate(std::string_view word) {
    const auto value = whole_number(word, largest_canvas_side_px);
    if (!value) throw ViewerRequestError("a canvas pixel is a whole number up to 16384");
    return static_cast<int>(*value);
}

// `count` includes the verb: "size 10" has 2 words where 3 are expected, and the error says "takes
// 2 numbers". `words` must not be empty, as the error quotes its first.
void expect_words(const std::vector<std::string_view>& words, std::size_t count) {
    if (words.size() != count) {
        throw ViewerRequestError("'" + std::string(words.front()) + "' takes " + std::to_string(count - 1) + " numbers");
    }
}

}  // namespace

// The first '?' divides the target; later ones belong to the query.
std::string_view query_of(std::string_view target) {
    const std::size_t mark = target.find('?');
    return mark == std::string_view::npos ? std::string_view() : target.substr(mark + 1);
}

// With no '?' find gives npos, and the whole target is the path.
std::string_view path_of(std::string_view target) { return target.substr(0, target.find('?')); }

ViewerQuery parse_viewer_query(std::string_view query) {
    // Measured before decoding, which can shorten a text but never lengthen it.
    if (query.size() > longest_query_chars) throw ViewerRequestError("a query longer than 1024 characters");
    ViewerQuery result;
    // Flags, not a test for empty values: "key=&key=x" is a value given twice as well.
    bool seen_gauges = false, seen_arrange = false, seen_layout = false, seen_key = false;
    std::size_t start = 0;
    while (start < query.size()) {
        const std::size_t amp = std::min(query.find('&', start), query.size());
        const std::string_view pair = query.substr(start, amp - start);
        start = amp + 1;
        if (pair.empty()) continue;
        const std::size_t equals = pair.find('=');
        // The cuts at '&' and '=' come before decoding, so "%26" inside a value is a plain '&' and
        // splits nothing. The first '=' divides name from value, and a pair without one has an
        // empty value. Unknown names are decoded too, so a bad escape there also throws.
        const std::string name = percent_decoded(pair.substr(0, equals));
        const std::string value = equals == std::string_view::npos ? std::string() : percent_decoded(pair.substr(equals + 1));
        const auto take = [&](std::string& into, bool& seen) {
            if (seen) throw ViewerRequestError("'" + name + "' given twice in the query");
            seen = true;
            into = value;
        };
        if (name == "gauges") {
            take(result.gauges, seen_gauges);
        } else if (name == "arrange") {
            take(result.arrange, seen_arrange);
        } else if (name == "layout") {
            take(result.layout, seen_layout);
        } else if (name == "key") {
            take(result.key, seen_key);
        }
    }
    return result;
}

ViewerMessage parse_viewer_message(std::string_view text) {
    // Keeps `words` from being empty, so that front() below is valid.
    if (text.empty()) throw ViewerRequestError("an empty message");
    if (text.size() > longest_message_chars) throw ViewerRequestError("a message longer than 64 characters");
    const std::vector<std::string_view> words = words_of(text);
    const std::string_view verb = words.front();
    if (verb == "size") {
        expect_words(words, 3);
        const CanvasSize size{coordinate(words[1]), coordinate(words[2])};
        // coordinate lets 0 through, which is right for a pointer ("down 0 0") but not for a
        // canvas side.
        if (size.width_px == 0 || size.height_px == 0) throw ViewerRequestError("a canvas needs pixels");
        return size;
    }
    if (verb == "down") {
        expect_words(words, 3);
        return PointerDown{coordinate(words[1]), coordinate(words[2])};
    }
    if (verb == "move") {
        expect_words(words, 3);
        return PointerMove{coordinate(words[1]), coordinate(words[2])};
    }
    if (verb == "up") {
        expect_words(words, 1);
        return PointerUp{};
    }
    if (verb == "pause") {
        expect_words(words, 1);
        return PauseKey{};
    }
    if (verb == "press" || verb == "release") {
        expect_words(words, 2);
        const inputs::PilotAction* action = inputs::find_action(words[1]);
        // The echoed word is cut to 32 characters to keep the error short.
        if (action == nullptr) throw ViewerRequestError("no control '" + std::string(words[1].substr(0, 32)) + "'");
        return ActionKey{action, verb == "press"};
    }
    if (verb == "shown") {
        expect_words(words, 2);
        constexpr std::int64_t largest_frame = std::int64_t{1} << 53;   // what the page's numbers hold exactly
        // Only the range is checked; whether that frame was sent to this viewer is not known here.
        const auto index = whole_number(words[1], largest_frame);
        if (!index) throw ViewerRequestError("'shown' takes a frame number");
        return FrameShown{*index};
    }
    throw ViewerRequestError("no message '" + std::string(verb.substr(0, 16)) + "'");
}

}  // namespace bench::browser
