// Feed recordings: every byte survives the text form, a recording read back
// is the one written, a full disk is said when it comes and leaves whole
// datagrams, and a broken recording is named by file and line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "bench/sources/feeds/condor_protocol.h"
#include "bench/sources/feeds/feed_recording.h"
#include "bench/sources/feeds/flightgear_protocol.h"
#include "bench/sources/feeds/udp_socket.h"
#include "tests/support/file_size_limit.h"

namespace bench::feeds {
namespace {

TEST(FeedRecording, EveryByteSurvivesTheTextForm) {
    std::string all_bytes;
    // All 256 values, among them the zero byte, the line ends and the backslash that the escapes
    // themselves begin with.
    for (int byte = 0; byte < 256; ++byte) all_bytes += static_cast<char>(byte);
    for (const std::string& bytes : {all_bytes, std::string("glider-panel-1,1.0\n"), std::string("ends in a space "), std::string()}) {
        const std::string text = escape_datagram(bytes);
        EXPECT_EQ(text.find('\n'), std::string::npos);
        // A recording holds one datagram a line, so the text may hold no line end, and a space at
        // its end is escaped as well. The 'x' stands in for an empty text, on which back() would
        // be undefined.
        EXPECT_NE(text.empty() ? 'x' : text.back(), ' ');
        EXPECT_EQ(unescape_datagram(text), bytes) << text;
    }
    EXPECT_EQ(escape_datagram("a=1\r\nb=2\n"), "a=1\\r\\nb=2\\n");
}

TEST(FeedRecording, ABadEscapeIsRefused) {
    // In turn: a backslash with nothing after it, an unknown letter, one hex digit where two are
    // needed, two characters that are no hex digits, and \x at the very end.
    for (std::string_view text : {"\\", "\\q", "\\x4", "\\xZZ", "ab\\x"}) EXPECT_FALSE(unescape_datagram(text)) << text;
}

TEST(FeedRecording, WhatIsWrittenIsReadBackAndAKilledSessionKeepsAllButItsLastSecond) {
    const std::filesystem::path file = std::filesystem::path(testing::TempDir()) / "feed-recording-test.rec";
    // The temporary folder can still hold the file of an earlier run.
    std::filesystem::remove(file);
    // The length 5 is needed: without it the string would end at its leading zero byte. Two
    // datagrams share 120 ms, since times may repeat but not go back, and an empty datagram is an
    // entry like the others.
    const std::vector<RecordedDatagram> datagrams{{0, "airspeed=20\r\naltitude=300\r\n"}, {120, std::string("\0\1 x ", 5)}, {120, ""}};
    {
        RecordingWriter writer(file, condor::descriptor);
        for (const RecordedDatagram& datagram : datagrams) writer.add(datagram.arrival_ms, datagram.bytes);
        writer.tick(900);
        // At 1300 ms more than a second has passed since the first datagram, so the three earlier
        // ones must be in the file by now. Whether "late" is there too is left open, hence the GE
        // below.
        writer.add(1300, "late");
        // What a reader finds now is what a session killed now leaves: every datagram more than a second old.
        const Recording so_far = read_recording(file);
        // The name in the header is looked up and gives the address of the one descriptor, so
        // pointers can be compared.
        EXPECT_EQ(so_far.protocol, &condor::descriptor);
        EXPECT_GE(so_far.datagrams.size(), datagrams.size()) << "written as they come, flushed every second";
        // Comes within a second of the one before; the writer's end of scope brings it to the
        // file, and the reading below must come after that.
        writer.add(1400, "later");
    }
    const Recording recording = read_recording(file);
    std::vector<RecordedDatagram> all = datagrams;
    all.push_back({1300, "late"});
    all.push_back({1400, "later"});
    EXPECT_EQ(recording.datagrams, all);
}

TEST(FeedRecording, ASessionKeepsItsSendersInputAndFramesAndAVersion1RecordingStillReads) {
    const std::filesystem::path file = std::filesystem::path(testing::TempDir()) / "feed-recording-session.rec";
    const Endpoint simulator{"127.0.0.1", 5500};
    const Endpoint other{"192.168.1.7", 40000};
    const loop::PanelInput press{loop::PanelInput::Kind::press, 55, "radiqon", 128, 178};
    {
        // A session given here puts its line after the header: the wall clock's start in
        // milliseconds and the flag, which the reader returns as they were.
        RecordingWriter writer(file, flightgear::descriptor, nullptr, RecordedSession{1'700'000'000'123, true});
        writer.add(0, "a", simulator);
        writer.add(0, "b b", other);
        writer.end_frame(0, false);
        writer.add_input(press);
        // The time given is 0, although the line above it is at 55. Written as it stands it would
        // run backwards, and the reader refuses that.
        writer.add_input({loop::PanelInput::Kind::release, 0, {}, 0, 0});
        // A datagram without a known sender must come back with none, not with the last one named.
        writer.add(55, "c", std::nullopt);
        writer.end_frame(55, true);
    }
    RecordingReader reader(file, nullptr);
    EXPECT_EQ(reader.version(), 2);
    EXPECT_EQ(reader.session(), (RecordedSession{1'700'000'000'123, true}));
    std::vector<RecordedEntry> entries;
    while (std::optional<RecordedEntry> entry = reader.next()) entries.push_back(std::move(*entry));
    // Datagrams, input and frame ends come back in one sequence in the order written; entries of
    // the same millisecond are told apart by nothing else.
    const std::vector<RecordedEntry> expected{
        RecordedDatagram{0, "a", simulator}, RecordedDatagram{0, "b b", other}, RecordedFrameEnd{0, false},
        // A release has no time of its own: it is written at the time of the line above.
        press, loop::PanelInput{loop::PanelInput::Kind::release, 55, {}, 0, 0}, RecordedDatagram{55, "c", std::nullopt},
        RecordedFrameEnd{55, true}};
    EXPECT_EQ(entries, expected);

    // Version 1 has only times and datagrams, so a reader of it finds no senders, no frame ends
    // and no start time.
    const Recording old = parse_recording("# glider-panel feed recording 1: flightgear\n0 a\n100 b\n", "old.rec");
    EXPECT_EQ(old.version, 1);
    EXPECT_EQ(old.datagrams, (std::vector<RecordedDatagram>{{0, "a"}, {100, "b"}}));
    EXPECT_TRUE(old.frames.empty());
    EXPECT_FALSE(old.session.start_wall_ms);
}

TEST(FeedRecording, AFullDiskIsSaidWhenItComesWithItsCauseAndTheRecordingEndsOnAWholeDatagram) {
    const std::filesystem::path file = std::filesystem::path(testing::TempDir()) / "feed-recording-full.rec";
    std::filesystem::remove(file);
    std::ostringstream warnings;
    // 311 bytes a datagram, so about a dozen lines fit under the limit of 4000 bytes, while the
    // loop adds 100.
    const std::string datagram = "airspeed=" + std::string(300, '7') + "\r\n";   // flushes end in the middle of one
    {
        RecordingWriter writer(file, condor::descriptor, &warnings);
        // Declared after the writer, so it is lifted before the writer is destroyed; close() below
        // still runs under it.
        const test_support::FileSizeLimit full_disk(4000);
        for (std::int64_t ms = 0; ms < 10'000; ms += 100) {
            writer.add(ms, datagram);
            // By now 51 datagrams, some 16,000 bytes, have been added, so the failed write lies
            // well behind and must already have been said.
            if (ms == 5'000) {
                EXPECT_NE(warnings.str().find("feed-recording-full.rec: cannot write: File too large"), std::string::npos)
                    << "said when it happens, not when the session ends: " << warnings.str();
            }
        }
        // The failure met during the session is thrown again here, so a caller that closes the
        // recording learns of the loss even without reading the warnings.
        try {
            writer.close();
            ADD_FAILURE() << "the lost datagrams are not reported";
        } catch (const FileWriteError& error) {
            EXPECT_NE(std::string(error.what()).find("File too large"), std::string::npos) << error.what();
        }
    }
    // A line cut in its middle would give a shorter datagram or a bad escape, so comparing each
    // one with what was added shows that the file ends on a whole line.
    const Recording kept = read_recording(file);   // every line whole: it reads
    ASSERT_FALSE(kept.datagrams.empty());
    for (const RecordedDatagram& recorded : kept.datagrams) EXPECT_EQ(recorded.bytes, datagram) << recorded.arrival_ms;
    // The number in the warning has to be the number a reader really finds in the file.
    EXPECT_NE(warnings.str().find("its first " + std::to_string(kept.datagrams.size()) + " datagrams"), std::string::npos)
        << warnings.str();
}

TEST(FeedRecording, OnlyARegularFileOrAPipeIsReadAndALineIsBounded) {
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "feed-recording-folder";
    std::filesystem::create_directories(folder);
    const std::filesystem::path long_line = std::filesystem::path(testing::TempDir()) / "feed-recording-long.rec";
    // The unnamed stream closes at the end of the statement, so the file is complete before it is
    // read. With "0 " in front, its second line is two characters over the bound.
    std::ofstream(long_line) << "# glider-panel feed recording 1: flightgear\n0 " << std::string(longest_recording_line_chars, 'x') << "\n";
    const std::filesystem::path no_header = std::filesystem::path(testing::TempDir()) / "feed-recording-no-header.rec";
    std::ofstream(no_header) << std::string(longest_recording_line_chars + 10, '\0');
    struct Case {
        std::filesystem::path file;
        std::string said;
    };
    // /dev/zero never ends, so it has to be refused by its type and not by reading it.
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
            // Reached only when nothing was thrown; ADD_FAILURE records the failure and lets the
            // remaining cases run.
            ADD_FAILURE() << "read " << c.file;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.said), std::string::npos) << error.what();
        }
    }
}

TEST(FeedRecording, ABrokenRecordingIsNamedByFileAndLine) {
    const std::string header = "# glider-panel feed recording 1: flightgear\n";
    const std::string session_header = "# glider-panel feed recording 2: flightgear\n";
    const std::string session_line = "0 session 1700000000000 one-way\n";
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
        {"# glider-panel feed recording 3: flightgear\n", "take.rec:1: a feed recording of a version this panel does not read"},
        {session_header + "\n", "take.rec:2: no '0 session START_MS one-way|two-way' line"},
        {session_header + "0 session 17 both\n", "take.rec:2: no '0 session"},
        {session_header + session_line + "5 from 127.0.0.1 x\n", "take.rec:3: '127.0.0.1' is no sender"},
        {session_header + session_line + "5 press radiqon 1\n", "take.rec:3: a press is 'press GAUGE X Y'"},
        {session_header + session_line + "5 jump\n", "take.rec:3: 'jump' is none of from, press, hold, release, frame"},
        {session_header + session_line + "9 frame\n5 frame\n", "take.rec:4: time 5 ms is before the line above's"},
    };
    for (const Case& c : cases) {
        try {
            parse_recording(c.text, "take.rec");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const RecordingError& error) {
            // Only the beginning is compared, so a message may go on after the expected words, but
            // file and line must come first.
            EXPECT_EQ(std::string_view(error.what()).substr(0, c.message.size()), c.message) << error.what();
        }
    }
}

TEST(FeedRecording, AFileThatCannotBeWrittenIsNamed) {
    // The constructor itself throws, so a session learns of a wrong path at its start and not at
    // its first datagram.
    EXPECT_THROW(RecordingWriter("/no/such/folder/take.rec", flightgear::descriptor), FileWriteError);
}

}  // namespace
}  // namespace bench::feeds
