// Feed recordings: every byte survives the text form, a recording read back
// is the one written, and a broken recording is named by file and line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "bench/sources/feeds/condor_protocol.h"
#include "bench/sources/feeds/feed_recording.h"
#include "bench/sources/feeds/flightgear_protocol.h"
#include "bench/sources/feeds/udp_socket.h"

namespace bench::feeds {
namespace {

TEST(FeedRecording, EveryByteSurvivesTheTextForm) {
    std::string all_bytes;
    for (int byte = 0; byte < 256; ++byte) all_bytes += static_cast<char>(byte);
    for (const std::string& bytes : {all_bytes, std::string("glider-panel-1,1.0\n"), std::string("ends in a space "), std::string()}) {
        const std::string text = escape_datagram(bytes);
        EXPECT_EQ(text.find('\n'), std::string::npos);
        EXPECT_NE(text.empty() ? 'x' : text.back(), ' ');
        EXPECT_EQ(unescape_datagram(text), bytes) << text;
    }
    EXPECT_EQ(escape_datagram("a=1\r\nb=2\n"), "a=1\\r\\nb=2\\n");
}

TEST(FeedRecording, ABadEscapeIsRefused) {
    for (std::string_view text : {"\\", "\\q", "\\x4", "\\xZZ", "ab\\x"}) EXPECT_FALSE(unescape_datagram(text)) << text;
}

TEST(FeedRecording, WhatIsWrittenIsReadBackAndAKilledSessionKeepsAllButItsLastSecond) {
    const std::filesystem::path file = std::filesystem::path(testing::TempDir()) / "feed-recording-test.rec";
    std::filesystem::remove(file);
    const std::vector<RecordedDatagram> datagrams{{0, "airspeed=20\r\naltitude=300\r\n"}, {120, std::string("\0\1 x ", 5)}, {120, ""}};
    {
        RecordingWriter writer(file, condor::descriptor);
        for (const RecordedDatagram& datagram : datagrams) writer.add(datagram.arrival_ms, datagram.bytes);
        writer.tick(900);
        writer.add(1300, "late");
        // What a reader finds now is what a session killed now leaves: every datagram more than a second old.
        const Recording so_far = read_recording(file);
        EXPECT_EQ(so_far.protocol, &condor::descriptor);
        EXPECT_GE(so_far.datagrams.size(), datagrams.size()) << "written as they come, flushed every second";
        writer.add(1400, "later");
    }
    const Recording recording = read_recording(file);
    std::vector<RecordedDatagram> all = datagrams;
    all.push_back({1300, "late"});
    all.push_back({1400, "later"});
    EXPECT_EQ(recording.datagrams, all);
}

TEST(FeedRecording, OnlyARegularFileOrAPipeIsReadAndALineIsBounded) {
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "feed-recording-folder";
    std::filesystem::create_directories(folder);
    const std::filesystem::path long_line = std::filesystem::path(testing::TempDir()) / "feed-recording-long.rec";
    std::ofstream(long_line) << "# glider-panel feed recording 1: flightgear\n0 " << std::string(longest_recording_line_chars, 'x') << "\n";
    const std::filesystem::path no_header = std::filesystem::path(testing::TempDir()) / "feed-recording-no-header.rec";
    std::ofstream(no_header) << std::string(longest_recording_line_chars + 10, '\0');
    struct Case {
        std::filesystem::path file;
        std::string said;
    };
    const Case cases[] = {
        {folder, folder.string() + ": a folder, not a file"},
        {"/dev/zero", "/dev/zero: neither a regular file nor a pipe"},
        {long_line, long_line.string() + ":2: a line longer than " + std::to_string(longest_recording_line_chars) + " characters"},
        {no_header, no_header.string() + ":1: a line longer than"},
        {"/no/such/take.rec", "/no/such/take.rec: no such file"},
    };
    for (const Case& c : cases) {
        try {
            read_recording(c.file);
            ADD_FAILURE() << "read " << c.file;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.said), std::string::npos) << error.what();
        }
    }
}

TEST(FeedRecording, ABrokenRecordingIsNamedByFileAndLine) {
    const std::string header = "# glider-panel feed recording 1: flightgear\n";
    struct Case {
        std::string text;
        std::string_view message;
    };
    const Case cases[] = {
        {"", "take.rec:1: an empty file is no feed recording"},
        {"0 glider-panel-1\n", "take.rec:1: not a feed recording"},
        {"# glider-panel feed recording 1: msfs\n", "take.rec:1: unknown protocol 'msfs'"},
        {header + "# a comment\n\nsoon glider\n", "take.rec:4: 'soon' is no arrival time"},
        {header + "-5 x\n", "take.rec:2: '-5' is no arrival time"},
        {header + "100 a\n50 b\n", "take.rec:3: arrival time 50 ms is before the line above's"},
        {header + "100 a\\q\n", "take.rec:2: a bad escape"},
    };
    for (const Case& c : cases) {
        try {
            parse_recording(c.text, "take.rec");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const RecordingError& error) {
            EXPECT_EQ(std::string_view(error.what()).substr(0, c.message.size()), c.message) << error.what();
        }
    }
}

TEST(FeedRecording, AFileThatCannotBeWrittenIsNamed) {
    EXPECT_THROW(RecordingWriter("/no/such/folder/take.rec", flightgear::descriptor), FileWriteError);
}

}  // namespace
}  // namespace bench::feeds
