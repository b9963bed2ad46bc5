#pragma once
// This test binary started afresh as a child that runs one test of its own: the second process
// of a test whose child does more than system calls. A child made by fork alone inherits every
// lock another thread held at that moment, the allocator's among them, and may wait on one for
// ever; a started program begins with none.
//
// The child's part is a test that skips unless testChildWords() answers: the words the parent
// gave. It tells the parent lines on kTestChildChannel, and its standard input ends when the
// parent lets it go or dies. Once its tests ended the child tells how many ran and skipped, and
// the parent's waitForEnd fails a child that ran none or skipped its part.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "kivtest/boundedwait.h"
#include "kivtest/descriptorwrite.h"
#include "kivtest/pipereader.h"

extern char** environ;

namespace kivtest {

inline constexpr const char* kTestChildVariable = "KIV_TEST_CHILD_WORDS";
inline constexpr int kTestChildChannel = 3;

// The words the parent gave this child; null in a process no parent started so.
inline const char* testChildWords() {
    return std::getenv(kTestChildVariable);
}

// The child's side: one line to the parent.
inline bool tellParent(const std::string& line) {
    return writeWholeText(kTestChildChannel, line + "\n");
}

// The child's side: returns once the parent let it go (or ended).
inline void waitUntilLetGo() {
    char chunk[64];
    for (;;) {
        const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (n == 0 || (n < 0 && errno != EINTR)) return;
    }
}

// The arguments after the program's name that run the one test `test` in this binary started
// afresh, once: none of this run's repeats.
inline std::vector<std::string> freshTestRunArguments(const std::string& test) {
    return {"--gtest_filter=" + test, "--gtest_repeat=1"};
}

// The environment for this binary started afresh to run one test whole: this process's without
// this run's sharding or report files, `set` in place of the entries of those names.
inline std::vector<std::string> freshTestRunEnvironment(
    const std::vector<std::pair<std::string, std::string>>& set = {}) {
    std::vector<std::string> environment;
    for (const auto& [name, value] : set) environment.push_back(name + "=" + value);
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text(*entry);
        bool kept = true;
        for (const char* dropped :
             {"GTEST_SHARD_INDEX", "GTEST_TOTAL_SHARDS", "GTEST_SHARD_STATUS_FILE", "GTEST_OUTPUT"})
            kept = kept && text.rfind(std::string(dropped) + "=", 0) != 0;
        for (const auto& entry : set) kept = kept && text.rfind(entry.first + "=", 0) != 0;
        if (kept) environment.push_back(text);
    }
    return environment;
}

inline constexpr const char* kTestChildEndLine = "kivtest-child-end";

// In a child: tells the parent, once its tests ended, how many ran and skipped.
class TestChildEndTeller : public testing::EmptyTestEventListener {
public:
    void OnTestProgramEnd(const testing::UnitTest& unit) override {
        tellParent(std::string(kTestChildEndLine) + " " + std::to_string(unit.test_to_run_count()) +
                   " " + std::to_string(unit.skipped_test_count()));
    }
};

inline bool tellsItsEnd() {
    if (testChildWords() == nullptr) return false;
    testing::UnitTest::GetInstance()->listeners().Append(new TestChildEndTeller);
    return true;
}
inline const bool kTestChildTellsItsEnd = tellsItsEnd();

class TestBinaryChild {
public:
    // Starts this binary running the one test `test` with `words` for it. The child runs its
    // test whole: none of this run's sharding or report files.
    TestBinaryChild(const std::string& test, const std::string& words) {
        int toChild[2];
        int fromChild[2];
        if (::pipe2(toChild, O_CLOEXEC) != 0) return;
        if (::pipe2(fromChild, O_CLOEXEC) != 0) {
            ::close(toChild[0]);
            ::close(toChild[1]);
            return;
        }
        // Above the descriptors the child is given, so that none is given onto itself.
        for (int* end : {&toChild[0], &toChild[1], &fromChild[0], &fromChild[1]}) {
            if (*end > kTestChildChannel) continue;
            const int moved = ::fcntl(*end, F_DUPFD_CLOEXEC, kTestChildChannel + 1);
            ::close(*end);
            *end = moved;
        }
        std::vector<std::string> arguments = {"/proc/self/exe", "--gtest_brief=1"};
        for (std::string& argument : freshTestRunArguments(test))
            arguments.push_back(std::move(argument));
        std::vector<std::string> environment =
            freshTestRunEnvironment({{kTestChildVariable, words}});
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (std::string& entry : environment) envp.push_back(entry.data());
        envp.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, fromChild[1], kTestChildChannel);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(toChild[0]);
        ::close(fromChild[1]);
        input_ = toChild[1];
        channelEnd_ = fromChild[0];
        channel_ = PipeReader(channelEnd_);
    }
    ~TestBinaryChild() {
        letGo();
        if (pid_ > 0 && !ended_) waitForExitWithin(pid_, std::chrono::seconds(0));
        if (channelEnd_ >= 0) ::close(channelEnd_);
    }
    TestBinaryChild(const TestBinaryChild&) = delete;
    TestBinaryChild& operator=(const TestBinaryChild&) = delete;

    bool started() const { return pid_ > 0; }

    // The next line the child told, without its end; nothing when none came whole within
    // `limit` or the child closed its channel.
    std::optional<std::string> readLine(std::chrono::milliseconds limit) {
        return channel_.readLine(limit);
    }

    // Ends the child's standard input: its part may end.
    void letGo() {
        if (input_ >= 0) ::close(input_);
        input_ = -1;
    }

    // The child's wait status once it ended within `limit`; otherwise it is killed and nothing
    // is answered. A child that exited without running its part (none ran or it skipped) fails
    // the calling test; one killed by a signal is left to the caller's look at the status.
    std::optional<int> waitForEnd(std::chrono::milliseconds limit) {
        if (pid_ <= 0 || ended_) return std::nullopt;
        ended_ = true;
        const std::optional<int> status = waitForExitWithin(pid_, limit);
        if (status.has_value() && WIFEXITED(*status)) checkThePartRan();
        return status;
    }

private:
    // The child ended, so its end line, if any, is already in the channel.
    void checkThePartRan() {
        const std::string prefix = std::string(kTestChildEndLine) + " ";
        for (;;) {
            const std::optional<std::string> line = readLine(std::chrono::seconds(10));
            if (!line.has_value()) break;
            if (line->rfind(prefix, 0) != 0) continue;
            std::istringstream counts(line->substr(prefix.size()));
            int ran = 0;
            int skipped = 0;
            counts >> ran >> skipped;
            EXPECT_EQ(ran, 1) << "the child ran a test other than one: is its name right?";
            EXPECT_EQ(skipped, 0) << "the child skipped its part";
            return;
        }
        ADD_FAILURE() << "the child did not tell that its tests ended";
    }

    pid_t pid_ = -1;
    bool ended_ = false;
    int input_ = -1;
    int channelEnd_ = -1;
    PipeReader channel_;
};

}  // namespace kivtest
