// The bad-datagram warnings: the first at once, then a summary at most every
// five seconds naming the first of those skipped meanwhile.
#include <gtest/gtest.h>

#include <sstream>

#include "bench/feeds/bad_datagram_log.h"

namespace bench::feeds {
namespace {

DatagramFault fault(std::string detail) { return {FaultKind::not_a_number, std::move(detail)}; }

TEST(BadDatagramLog, WarnsOnceAndThenSumsUpEveryFiveSeconds) {
    std::ostringstream warnings;
    BadDatagramLog log(warnings, "flightgear");
    log.note(fault("first"), 0);
    EXPECT_EQ(warnings.str(), "flightgear: skipped a bad datagram: not a number: first\n");
    warnings.str("");
    for (int i = 0; i < 300; ++i) log.note(fault("flood " + std::to_string(i)), 10 + i);
    log.tick(4999);
    EXPECT_EQ(warnings.str(), "") << "a flood is summed up, not echoed";
    log.tick(5000);
    EXPECT_EQ(warnings.str(), "flightgear: skipped 300 bad datagrams in the last 5 s (301 in all); the first: not a number: flood 0\n");
    warnings.str("");
    log.tick(20000);
    EXPECT_EQ(warnings.str(), "") << "nothing new, nothing said";
    log.note({FaultKind::truncated, "late"}, 20001);
    EXPECT_EQ(warnings.str(), "flightgear: skipped a bad datagram: truncated: late\n");
    EXPECT_EQ(log.total(), 302u);
    EXPECT_EQ(log.count(FaultKind::not_a_number), 301u);
    EXPECT_EQ(log.count(FaultKind::truncated), 1u);
}

}  // namespace
}  // namespace bench::feeds
