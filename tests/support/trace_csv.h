// Reading a panel trace (a flight's trace.csv, a live session's --trace) as
// rows of column name -> text. The traces quote their texts; a comma inside
// quotes belongs to the text.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace test_support {

using TraceRow = std::map<std::string, std::string>;

inline std::vector<TraceRow> read_trace(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> names;
    std::vector<TraceRow> rows;
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> fields;
        std::string field;
        bool quoted = false;
        for (char c : line) {
            if (c == '"') quoted = !quoted;
            else if (c == ',' && !quoted) fields.push_back(std::exchange(field, {}));
            else field += c;
        }
        fields.push_back(field);
        if (names.empty()) {
            names = fields;
            continue;
        }
        TraceRow row;
        for (std::size_t i = 0; i < names.size() && i < fields.size(); ++i) row[names[i]] = fields[i];
        rows.push_back(row);
    }
    return rows;
}

}  // namespace test_support
