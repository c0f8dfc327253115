// JSON output of the script mode; see json_line.h.
#include "bench/script/json_line.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace bench {

std::string json_number(double value) {
    if (std::isnan(value)) return "\"nan\"";
    if (std::isinf(value)) return value > 0 ? "\"inf\"" : "\"-inf\"";
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string json_string(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte > 0x7E) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

const char* kind_name(std::int32_t kind) {
    switch (kind) {
        case element_static_image: return "static";
        case element_needle: return "needle";
        case element_string: return "string";
        case element_icon: return "icon";
        case element_sprite: return "sprite";
        default: return "unknown";
    }
}

std::string show_line(std::int64_t wall_ms, const GaugeView& view) {
    std::string line = "{\"t\": " + std::to_string(wall_ms) + ", \"elements\": [";
    bool first = true;
    for (const ElementView& element : view.elements) {
        if (!first) line += ", ";
        first = false;
        const std::int32_t kind = element.element->kind;
        line += "{\"i\": " + std::to_string(element.chain_position) + ", \"kind\": \"" + kind_name(kind) + "\"";
        line += ", \"value\": " + (element.value ? json_number(*element.value) : std::string("null"));
        if (kind == element_string) line += ", \"text\": " + json_string(element.text);
        line += std::string(", \"hidden\": ") + (element.hidden ? "true" : "false");
        if (kind == element_needle) line += ", \"angle\": " + json_number(element.angle_deg);
        line += "}";
    }
    return line + "]}";
}

}  // namespace bench
