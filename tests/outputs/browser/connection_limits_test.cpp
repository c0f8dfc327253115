// The server's connections when many come at once: a newcomer takes the
// place of the one waiting longest for its request, within its own address
// when that address has its share, never a viewer's; the loopback reserve
// stays free for this computer.
#include "bench/outputs/browser/connection_limits.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace bench::browser;

const ConnectionLimitSettings small{6, 2, 2};

TEST(ConnectionLimits, ANewcomerPutsOutTheLongestWaitingAndNeverAViewer) {
    ConnectionLimits limits(small);
    std::vector<ConnectionId> slow;
    for (int i = 0; i < 6; ++i) {
        const auto admission = limits.open("127.0.0.1", true, 100 + i);
        ASSERT_TRUE(admission.id);
        EXPECT_FALSE(admission.evict);
        slow.push_back(*admission.id);
    }
    limits.viewer(slow[0]);
    limits.busy(slow[1]);
    limits.waiting(slow[2], 500);   // answered once, waiting again since
    const auto first = limits.open("127.0.0.1", true, 600);
    ASSERT_TRUE(first.id);
    EXPECT_EQ(first.evict, slow[3]) << "the one waiting longest, not the viewer, the busy one or the answered one";
    EXPECT_EQ(limits.open_count(), 6u);

    for (ConnectionId id : {slow[2], slow[4], slow[5], *first.id}) limits.viewer(id);
    const auto refused = limits.open("127.0.0.1", true, 700);
    EXPECT_FALSE(refused.id) << "every place is a viewer's or busy";
    EXPECT_FALSE(refused.evict);
    limits.closed(slow[1]);
    EXPECT_TRUE(limits.open("127.0.0.1", true, 800).id);
}

TEST(ConnectionLimits, AnAddressHasItsShareAndTheLoopbackReserveStaysFree) {
    ConnectionLimits limits(small);
    const ConnectionId a1 = *limits.open("10.0.0.1", false, 1).id;
    const ConnectionId a2 = *limits.open("10.0.0.1", false, 2).id;
    const ConnectionId b1 = *limits.open("10.0.0.2", false, 3).id;
    const auto third_of_a = limits.open("10.0.0.1", false, 4);
    EXPECT_EQ(third_of_a.evict, a1) << "an address over its share puts out its own, not another's";
    limits.viewer(a2);
    limits.viewer(*third_of_a.id);
    EXPECT_FALSE(limits.open("10.0.0.1", false, 5).id) << "its places are all viewers";

    const ConnectionId b2 = *limits.open("10.0.0.3", false, 6).id;
    EXPECT_EQ(limits.open_count(), 4u);
    const auto fifth_remote = limits.open("10.0.0.4", false, 7);
    EXPECT_EQ(fifth_remote.evict, b1) << "remote places end short of the reserve";
    limits.viewer(b2);
    limits.viewer(*fifth_remote.id);
    EXPECT_FALSE(limits.open("10.0.0.5", false, 8).id);
    EXPECT_TRUE(limits.open("127.0.0.1", true, 9).id);
    EXPECT_TRUE(limits.open("::1", true, 10).id);
    EXPECT_EQ(limits.open_count(), 6u);
}

}  // namespace
