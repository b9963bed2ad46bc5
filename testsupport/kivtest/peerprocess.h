#pragma once
// A child process started with pipes on its input and output: the server side of tests that
// run two processes.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "kivtest/boundedwait.h"
#include "kivtest/descriptorwrite.h"
#include "kivtest/pipereader.h"

extern char** environ;

namespace kivtest {

class PeerProcess {
public:
    explicit PeerProcess(const std::vector<std::string>& argv) {
        int in[2];
        int out[2];
        if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        std::vector<char*> args;
        for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
        args.push_back(nullptr);
        if (posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        close(out[1]);
        input_ = in[1];
        outputEnd_ = out[0];
        output_ = PipeReader(outputEnd_);
    }
    ~PeerProcess() {
        if (input_ >= 0) close(input_);  // the peer ends when its input closes
        if (pid_ > 0) waitForExitWithin(pid_, std::chrono::seconds(60));  // killed past that
        if (outputEnd_ >= 0) close(outputEnd_);
    }

    bool running() const { return pid_ > 0; }
    // One line of the peer's output without its end; at the end of the output, or when nothing
    // comes for `timeoutMs` (negative: no limit), what came of the line so far.
    std::string readLine(int timeoutMs = -1) {
        const std::chrono::milliseconds wait(timeoutMs < 0 ? 1000 : timeoutMs);
        for (;;) {
            if (std::optional<std::string> line = output_.takeLine()) return *line;
            PipeReader::Read got = output_.readChunk(wait);
            while (timeoutMs < 0 && got == PipeReader::Read::quiet) got = output_.readChunk(wait);
            if (got != PipeReader::Read::chunk) return output_.takeAll();
        }
    }
    // Writes one line to the peer's input.
    bool writeLine(const std::string& line) {
        return input_ >= 0 && writeWholeText(input_, line + "\n");
    }
    void kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int input_ = -1;
    int outputEnd_ = -1;
    PipeReader output_;
};

}  // namespace kivtest
