// The tests' reader of a child's pipe: lines split across chunks and chunks holding several
// lines, what is kept past a line, the end of the pipe and a wait that runs out.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>

#include "kivtest/peerprocess.h"
#include "kivtest/pipereader.h"

namespace {

using namespace std::chrono_literals;
using kivtest::PipeReader;

class PipeEnds {
public:
    PipeEnds() { EXPECT_EQ(::pipe2(ends_, O_CLOEXEC), 0); }
    ~PipeEnds() {
        closeWriter();
        ::close(ends_[0]);
    }
    int reader() const { return ends_[0]; }
    void write(const std::string& text) {
        ASSERT_EQ(::write(ends_[1], text.data(), text.size()), ssize_t(text.size()));
    }
    void closeWriter() {
        if (ends_[1] >= 0) ::close(ends_[1]);
        ends_[1] = -1;
    }

private:
    int ends_[2] = {-1, -1};
};

TEST(PipeReaderTest, LinesComeWholeWhateverTheChunks) {
    PipeEnds pipe;
    PipeReader reader(pipe.reader());
    const std::string longLine(10000, 'x');  // more than one chunk
    pipe.write("one\ntwo\nth");
    EXPECT_EQ(reader.readLine(10s), std::optional<std::string>("one"));
    pipe.write("ree\n" + longLine + "\nrest");
    EXPECT_EQ(reader.readLine(10s), std::optional<std::string>("two"));
    EXPECT_EQ(reader.readLine(10s), std::optional<std::string>("three"));
    EXPECT_EQ(reader.readLine(10s), std::optional<std::string>(longLine));
    pipe.closeWriter();
    EXPECT_EQ(reader.readLine(10s), std::nullopt);  // closed before the line ended
    EXPECT_EQ(reader.takeAll(), "rest");
    EXPECT_EQ(reader.readChunk(10s), PipeReader::Read::closed);
}

TEST(PipeReaderTest, AWaitWithNothingComingRunsOutAndKeepsThePart) {
    PipeEnds pipe;
    PipeReader reader(pipe.reader());
    EXPECT_EQ(reader.readChunk(1ms), PipeReader::Read::quiet);
    pipe.write("par");
    EXPECT_EQ(reader.readLine(20ms), std::nullopt);
    pipe.write("t\n");
    EXPECT_EQ(reader.readLine(10s), std::optional<std::string>("part"));
    EXPECT_FALSE(reader.readToEnd(1ms));  // its writer is still open
    EXPECT_EQ(PipeReader().readChunk(10s), PipeReader::Read::failed);
}

TEST(PipeReaderTest, ReadsToTheEnd) {
    PipeEnds pipe;
    const std::string text = std::string(9000, 'a') + "\nb";
    pipe.write(text);
    pipe.closeWriter();
    std::string out = "kept ";
    EXPECT_TRUE(kivtest::readToEndWithin(pipe.reader(), 10s, out));
    EXPECT_EQ(out, "kept " + text);
}

TEST(PipeReaderTest, APeersLinesAfterOneChunkAreKeptForTheNextRead) {
    kivtest::PeerProcess peer({"/bin/sh", "-c", "printf 'one\\ntwo\\nthr'"});
    ASSERT_TRUE(peer.running());
    EXPECT_EQ(peer.readLine(60000), "one");
    EXPECT_EQ(peer.readLine(60000), "two");
    EXPECT_EQ(peer.readLine(60000), "thr");  // the end of the output ends the line
    EXPECT_EQ(peer.readLine(60000), "");
    EXPECT_EQ(peer.readLine(), "");
}

}  // namespace
