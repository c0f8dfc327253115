// What every gauge module's header and linkage hold: the header version, the
// gauge's name and nominal size, a one-entry root list, and a linkage record
// that lists this one gauge.
#pragma once

#include <gtest/gtest.h>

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

}  // namespace test_support
