// The host's store of simulation variables: one 64-bit value field per token.
// Most tokens hold a double; the com frequency holds an unsigned 32-bit
// integer in its first four bytes. A token nobody set reads zero.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

#include "contract/host_tokens.h"

namespace bench {

// The tokens and their units are the instruments' own.
namespace token = contract::token;

class HostVariables {
public:
    using Field = std::array<unsigned char, 8>;

    void set_double(std::int32_t token, double value) { std::memcpy(fields_[token].data(), &value, sizeof value); }

    void set_uint32(std::int32_t token, std::uint32_t value) {
        Field field{};
        std::memcpy(field.data(), &value, sizeof value);
        fields_[token] = field;
    }

    double as_double(std::int32_t token) const {
        double value = 0.0;
        std::memcpy(&value, field(token).data(), sizeof value);
        return value;
    }

    std::uint32_t as_uint32(std::int32_t token) const {
        std::uint32_t value = 0;
        std::memcpy(&value, field(token).data(), sizeof value);
        return value;
    }

    Field field(std::int32_t token) const {
        auto found = fields_.find(token);
        return found == fields_.end() ? Field{} : found->second;
    }

    // Every token set so far, in increasing order.
    std::vector<std::int32_t> tokens() const {
        std::vector<std::int32_t> set;
        for (const auto& entry : fields_) set.push_back(entry.first);
        return set;
    }

private:
    std::map<std::int32_t, Field> fields_;
};

}  // namespace bench
