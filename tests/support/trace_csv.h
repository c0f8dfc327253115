// Reading a panel trace (a flight's trace.csv, a live session's --trace) as
// rows of column name -> text. The traces quote their texts and hold no
// commas inside them.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace test_support {

using TraceRow = std::map<std::string, std::string>;

inline std::vector<TraceRow> read_trace(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> names;
    std::vector<TraceRow> rows;
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> fields;
        std::stringstream split(line);
        for (std::string field; std::getline(split, field, ',');) {
            if (field.size() >= 2 && field.front() == '"') field = field.substr(1, field.size() - 2);
            fields.push_back(field);
        }
        if (!line.empty() && line.back() == ',') fields.emplace_back();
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
