// The bad-datagram warnings: the first at once, then a summary at most every
// five seconds naming the first of those skipped meanwhile.
#include <gtest/gtest.h>

#include <sstream>

#include "bench/sources/feeds/bad_datagram_log.h"

namespace bench::feeds {
namespace {

// The kind is fixed, so whatever goes through this helper is counted under not_a_number.
DatagramFault fault(std::string detail) { return {FaultKind::not_a_number, std::move(detail)}; }

TEST(BadDatagramLog, WarnsOnceAndThenSumsUpEveryFiveSeconds) {
    std::ostringstream warnings;
    BadDatagramLog log(warnings, "flightgear");
    // The warning at 0 ms also opens the five-second interval, so the 300 faults at 10 to 309 ms
    // print nothing of their own.
    log.note(fault("first"), 0);
    EXPECT_EQ(warnings.str(), "flightgear: skipped a bad datagram: not a number: first\n");
    warnings.str("");
    for (int i = 0; i < 300; ++i) log.note(fault("flood " + std::to_string(i)), 10 + i);
    // One millisecond short of the interval; the summary is due at exactly 5000.
    log.tick(4999);
    EXPECT_EQ(warnings.str(), "") << "a flood is summed up, not echoed";
    log.tick(5000);
    // 300 counts the faults since the last printed line, 301 adds the one already named. The
    // quoted one is flood 0, because "first" has had its own line.
    EXPECT_EQ(warnings.str(), "flightgear: skipped 300 bad datagrams in the last 5 s (301 in all); the first: not a number: flood 0\n");
    warnings.str("");
    log.tick(20000);
    EXPECT_EQ(warnings.str(), "") << "nothing new, nothing said";
    // The last line was printed at 5000 ms, so no interval holds this fault back, and the quiet
    // tick at 20000 has not opened one.
    log.note({FaultKind::truncated, "late"}, 20001);
    EXPECT_EQ(warnings.str(), "flightgear: skipped a bad datagram: truncated: late\n");
    EXPECT_EQ(log.total(), 302u);
    EXPECT_EQ(log.count(FaultKind::not_a_number), 301u);
    EXPECT_EQ(log.count(FaultKind::truncated), 1u);
}

TEST(BadDatagramLog, OtherSendersAndTheSystemsDropsAreSummedUpApart) {
    std::ostringstream warnings;
    BadDatagramLog log(warnings, "condor");
    const Endpoint first{"127.0.0.1", 4000};
    const Endpoint other{"127.0.0.1", 4001};
    log.note_other_sender(other, first, 0);
    // Drops keep an interval apart from other senders: both are printed at 0 ms and neither
    // silences the other.
    log.note_system_drops(100, 0);
    EXPECT_EQ(warnings.str(),
              "condor: skipped a datagram from 127.0.0.1:4001: the feed follows 127.0.0.1:4000, the first sender, until it is silent for a second\n"
              "condor: the system dropped 100 datagrams before the panel read them (100 in all): they came faster than its receive buffer holds\n");
    warnings.str("");
    for (int i = 1; i <= 30; ++i) log.note_other_sender(other, first, i * 100);
    // The argument is a running total: a repeated 100 adds nothing, and 350 after 100 gives the
    // summary's 250.
    log.note_system_drops(100, 3000);
    log.note_system_drops(350, 3100);
    log.tick(5000);
    EXPECT_EQ(warnings.str(),
              "condor: skipped 30 datagrams from other senders in the last 5 s (31 in all); the first: from 127.0.0.1:4001 while "
              "following 127.0.0.1:4000\n"
              "condor: the system dropped 250 datagrams in the last 5 s (350 in all)\n");
    EXPECT_EQ(log.from_other_senders(), 31u);
    EXPECT_EQ(log.dropped_by_system(), 350u);
    EXPECT_EQ(log.total(), 0u) << "neither is a bad datagram";
}

TEST(BadDatagramLog, EachNewSenderIsNamedWhenItFirstComes) {
    std::ostringstream warnings;
    BadDatagramLog log(warnings, "nmea");
    const Endpoint followed{"127.0.0.1", 4000};
    const auto line = [](int port) {
        return "nmea: skipped a datagram from 10.0.0.2:" + std::to_string(port) +
               ": the feed follows 127.0.0.1:4000, the first sender, until it is silent for a second\n";
    };
    // The second and third senders come inside the interval the first one's warning opened.
    for (std::int64_t t = 0; t < 3000; t += 100) {
        // By 2900 ms port 5001 has sent 30 datagrams, 5002 20 and 5003 5, which makes 55. Three
        // are named at once, leaving 29 + 19 + 4 = 52 for the summary.
        log.note_other_sender({"10.0.0.2", 5001}, followed, t);
        if (t >= 1000) log.note_other_sender({"10.0.0.2", 5002}, followed, t);
        if (t >= 2500) log.note_other_sender({"10.0.0.2", 5003}, followed, t);
    }
    EXPECT_EQ(warnings.str(), line(5001) + line(5002) + line(5003)) << "each named once, its repeats counted";
    warnings.str("");
    log.tick(4999);
    EXPECT_EQ(warnings.str(), "") << "the summary keeps its pace";
    // The interval still runs from the warning at 0 ms; naming 5002 at 1000 and 5003 at 2500 does
    // not move it.
    log.tick(5000);
    EXPECT_EQ(warnings.str(), "nmea: skipped 52 datagrams from other senders in the last 5 s (55 in all); the first: from "
                              "10.0.0.2:5001 while following 127.0.0.1:4000\n");
}

}  // namespace
}  // namespace bench::feeds
