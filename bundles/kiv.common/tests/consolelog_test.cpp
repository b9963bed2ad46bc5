// The console echo of the log: exact lines through a pipe, colours only on a terminal.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "kiv/bundle/bundlemanager.h"
#include "kiv/component/componentinfo.h"
#include "kiv/log/log.h"
#include "kivtest/pipereader.h"
#include "kivtest/supportbundles.h"

namespace {

// Standard output goes to `fd` for the scope's life.
class StdoutTo {
public:
    explicit StdoutTo(int fd) {
        std::fflush(stdout);
        saved_ = ::dup(STDOUT_FILENO);
        ::dup2(fd, STDOUT_FILENO);
    }
    ~StdoutTo() {
        std::fflush(stdout);
        ::dup2(saved_, STDOUT_FILENO);
        ::close(saved_);
    }

private:
    int saved_;
};

// What can be read from `fd` until it stays quiet for a short wait.
std::string drain(int fd) {
    kivtest::PipeReader reader(fd);
    while (reader.readChunk(std::chrono::milliseconds(200)) == kivtest::PipeReader::Read::chunk) {
    }
    return reader.takeAll();
}

class ConsoleLogTest : public kivtest::SupportBundleTest {
protected:
    // Writes the records while a console log made now echoes them into `fd`.
    std::string echoed(int writeFd, int readFd,
                       std::initializer_list<std::pair<const wchar_t*, float>> records) {
        std::string out;
        {
            StdoutTo redirect(writeFd);
            kiv::IComponent* console = kiv::createComponent("kiv.common.ConsoleLog", nullptr);
            EXPECT_NE(console, nullptr);
            for (const auto& [text, level] : records) {
                kiv::logWriteRecord(L"net", text, level);
            }
            if (console != nullptr) console->release();
            kiv::logWriteRecord(L"net", L"after the release", 1);
        }
        return drain(readFd);
    }
};

TEST_F(ConsoleLogTest, APipeGetsExactLinesWithoutColours) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const std::string out = echoed(fds[1], fds[0], {{L"ready", 1.5f}, {L"状态 %s 100%", 4.0f}});
    EXPECT_EQ(out, "[net:1.50] ready\n\r[net:4.00] 状态 %s 100%\n\r");
    ::close(fds[0]);
    ::close(fds[1]);
}

TEST_F(ConsoleLogTest, ATerminalGetsTheLevelsColours) {
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    const int terminal = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    termios raw{};
    ::tcgetattr(terminal, &raw);
    ::cfmakeraw(&raw);  // the bytes as written, no line-end translation
    ::tcsetattr(terminal, TCSANOW, &raw);
    const std::string out = echoed(
        terminal, master, {{L"r", 0.99f}, {L"g", 1.5f}, {L"y", 2.0f}, {L"w", 3.5f}, {L"d", 4.0f}});
    EXPECT_EQ(out,
              "\x1b[91;44m[net:0.99] r\n\r"
              "\x1b[92;44m[net:1.50] g\n\r"
              "\x1b[93;44m[net:2.00] y\n\r"
              "\x1b[97;40m[net:3.50] w\n\r"
              "\x1b[37;40m[net:4.00] d\n\r");
    ::close(terminal);
    ::close(master);
}

}  // namespace
