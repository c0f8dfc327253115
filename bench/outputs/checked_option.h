// A check of a text option by a function that throws std::invalid_argument
// saying what is wrong with it: the option's own parser, so that the command
// line refuses what the output could not take, with the same words.
#pragma once

#include <stdexcept>
#include <string>

#include <CLI/CLI.hpp>

namespace bench::outputs {

template <typename Check>
CLI::Validator checked_by(const char* name, Check check) {
    return CLI::Validator(
        [check](std::string& text) {
            try {
                check(text);
                return std::string();
            } catch (const std::invalid_argument& error) {
                return std::string(error.what());
            }
        },
        "", name);
}

}  // namespace bench::outputs
