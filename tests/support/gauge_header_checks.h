// What every gauge module's header and linkage hold: the header version, the
// gauge's name and nominal size, a one-entry root list, and a linkage record
// that lists this one gauge; and that the places its instrument.h names in the
// element chain are where the host finds those elements.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <span>
#include <vector>

#include "contract/element_chain.h"
#include "contract/gauge_records.h"
#include "contract/module_linkage.h"

namespace test_support {

inline void expect_gauge_header(const GaugeHeader& header, const ModuleLinkage& linkage, const char* name,
                                std::int32_t size_mm, const ElementHeader* root) {
    EXPECT_EQ(header.version, 0x262u);
    EXPECT_STREQ(header.name, name);
    EXPECT_EQ(header.size_mm, size_mm);
    ASSERT_NE(header.root_list, nullptr);
    EXPECT_EQ(header.root_list[0], root);
    EXPECT_EQ(header.root_list[1], nullptr);
    EXPECT_EQ(linkage.id, 0x13);
    EXPECT_EQ(linkage.gauge_list[0], &header);
    EXPECT_EQ(linkage.gauge_list[1], nullptr);
}

// The elements as a host walks the chain from the root list, the background first.
inline std::vector<const ElementHeader*> element_chain(const GaugeHeader& header) {
    std::vector<const ElementHeader*> chain;
    for (const ElementHeader* element = header.root_list[0]; element != nullptr;
         element = element->next_list != nullptr ? element->next_list[0] : nullptr) {
        chain.push_back(element);
    }
    return chain;
}

// A named chain place and the record that must stand there.
struct ChainRecord {
    int position;
    const ElementHeader* element;
};

// The instrument's table names every element above the background once, in
// chain order, and each named place in `records` holds its record.
inline void expect_named_chain(const GaugeHeader& header, std::span<const contract::ChainElement> names,
                               std::span<const ChainRecord> records) {
    const std::vector<const ElementHeader*> chain = element_chain(header);
    ASSERT_EQ(names.size() + 1, chain.size()) << "one name for every element above the background";
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(names[i].position, static_cast<int>(i) + 2) << names[i].name;
        for (std::size_t other = 0; other < i; ++other) EXPECT_NE(names[i].name, names[other].name);
    }
    for (const ChainRecord& record : records) {
        ASSERT_GE(record.position, 1);
        ASSERT_LE(static_cast<std::size_t>(record.position), chain.size());
        EXPECT_EQ(chain[static_cast<std::size_t>(record.position) - 1], record.element)
            << "chain place " << record.position;
    }
}

}  // namespace test_support
