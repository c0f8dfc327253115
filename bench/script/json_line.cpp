// JSON output of the script mode and the browser panel; see json_line.h.
#include "bench/script/json_line.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace bench {
namespace {

struct Separators {
    std::string_view between;   // items of an array or members of an object
    std::string_view after_key;
};

Separators separators(JsonLayout layout) {
    if (layout == JsonLayout::spaced) return {", ", ": "};
    return {",", ":"};
}

void write(const JsonDocument& value, const Separators& separators, std::string& out) {
    using Type = JsonDocument::value_t;
    switch (value.type()) {
        case Type::object: {
            out += '{';
            bool first = true;
            for (const auto& [key, member] : value.items()) {
                if (!first) out += separators.between;
                first = false;
                out += json_string(key);
                out += separators.after_key;
                write(member, separators, out);
            }
            out += '}';
            return;
        }
        case Type::array: {
            out += '[';
            bool first = true;
            for (const JsonDocument& item : value) {
                if (!first) out += separators.between;
                first = false;
                write(item, separators, out);
            }
            out += ']';
            return;
        }
        case Type::string: out += json_string(value.get_ref<const std::string&>()); return;
        case Type::boolean: out += value.get<bool>() ? "true" : "false"; return;
        case Type::number_integer: out += std::to_string(value.get<std::int64_t>()); return;
        case Type::number_unsigned: out += std::to_string(value.get<std::uint64_t>()); return;
        case Type::number_float: out += json_number(value.get<double>()); return;
        case Type::null: out += "null"; return;
        case Type::binary:
        case Type::discarded: break;
    }
    throw std::invalid_argument("a JSON document holds a value JSON text cannot hold");
}

}  // namespace

std::string json_text(const JsonDocument& document, JsonLayout layout) {
    std::string out;
    write(document, separators(layout), out);
    return out;
}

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
    JsonDocument elements = JsonDocument::array();
    for (const ElementView& element : view.elements) {
        const std::int32_t kind = element.element->kind;
        JsonDocument shown = {{"i", element.chain_position}, {"kind", kind_name(kind)}, {"value", nullptr}};
        if (element.value) shown["value"] = *element.value;
        if (kind == element_string) shown["text"] = element.text;
        shown["hidden"] = element.hidden;
        if (kind == element_needle) shown["angle"] = element.angle_deg;
        elements.push_back(std::move(shown));
    }
    return json_text({{"t", wall_ms}, {"elements", std::move(elements)}}, JsonLayout::spaced);
}

}  // namespace bench
