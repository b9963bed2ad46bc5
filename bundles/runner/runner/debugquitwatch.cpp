/*
 * A signal handler may do very little, so these handlers only write a byte to a pipe, and a thread
 * blocked on the other end does the rest: byte 1 removes the debug executer, byte 0 ends the
 * thread. The pipe and the replaced handlers are file-wide because a handler gets no object;
 * watchPipe[0] >= 0 means the watch is on.
 */
#include "runner/debugquitwatch.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "kiv/script/debugger.h"

namespace kiv::modulerunner {

namespace {

int watchPipe[2] = {-1, -1};
struct sigaction previousTerm {};
struct sigaction previousInt {};

// Calls only a plain one-argument handler; SIG_DFL, SIG_IGN and SA_SIGINFO handlers are passed
// over.
void chained(const struct sigaction& previous, int number) {
    if ((previous.sa_flags & SA_SIGINFO) == 0 && previous.sa_handler != SIG_DFL &&
        previous.sa_handler != SIG_IGN && previous.sa_handler != nullptr) {
        previous.sa_handler(number);
    }
}

void onQuitSignal(int number) {
    // The interrupted code may be about to read errno, which write() can change.
    const int saved = errno;
    chained(number == SIGTERM ? previousTerm : previousInt, number);
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(watchPipe[1], &byte, 1);
    errno = saved;
}

}  // namespace

DebugQuitWatch::~DebugQuitWatch() {
    stop();
}

bool DebugQuitWatch::start() {
    if (watchPipe[0] >= 0) return true;
    if (::pipe2(watchPipe, O_CLOEXEC) != 0) return false;
    watcher_ = std::thread([] {
        char byte = 0;
        while (::read(watchPipe[0], &byte, 1) == 1) {
            if (byte == 0) return;  // stop
            setDebugExecuter(nullptr);
        }
    });
    struct sigaction action {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    // Without SA_RESTART a signal could fail the watcher's read with EINTR and end its loop.
    action.sa_flags = SA_RESTART;
    return ::sigaction(SIGTERM, &action, &previousTerm) == 0 &&
           ::sigaction(SIGINT, &action, &previousInt) == 0;
}

void DebugQuitWatch::stop() {
    if (watchPipe[0] < 0) return;
    ::sigaction(SIGTERM, &previousTerm, nullptr);
    ::sigaction(SIGINT, &previousInt, nullptr);
    // The old handlers are back by now, and the join comes before the closes because the thread
    // still reads the pipe.
    const char byte = 0;
    [[maybe_unused]] const ssize_t written = ::write(watchPipe[1], &byte, 1);
    if (watcher_.joinable()) watcher_.join();
    ::close(watchPipe[0]);
    ::close(watchPipe[1]);
    watchPipe[0] = watchPipe[1] = -1;
}

}  // namespace kiv::modulerunner
