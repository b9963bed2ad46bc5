#pragma once
// A pool of I/O contexts with one thread each, handed out round robin. The contexts are shared:
// whatever still holds one of their objects holds the context too. Destroying the pool stops
// every context and joins the threads.

#include <atomic>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace kiv::net {

class IoContextPool {
public:
    explicit IoContextPool(int size);
    ~IoContextPool();
    IoContextPool(const IoContextPool&) = delete;
    IoContextPool& operator=(const IoContextPool&) = delete;

    // Starts one thread per context (once).
    void run();
    // Stops every context, last first, and joins the threads.
    void stop();
    // After stop: runs what the contexts still hold (completions of cancelled operations), also
    // what that posts, for a bounded number of passes.
    void drain();
    // Any thread.
    std::shared_ptr<boost::asio::io_context> next();
    int size() const { return static_cast<int>(contexts_.size()); }
    bool holds(const boost::asio::io_context& context) const {
        for (const auto& held : contexts_) {
            if (held.get() == &context) return true;
        }
        return false;
    }

private:
    using Guard = boost::asio::executor_work_guard<boost::asio::io_context::executor_type>;
    std::vector<std::shared_ptr<boost::asio::io_context>> contexts_;
    std::vector<std::optional<Guard>> guards_;
    std::vector<std::thread> threads_;
    std::atomic<size_t> next_{0};
};

// A context of the pool the process's clients share: two contexts, running from the first call
// until endClientIoPool. Any thread.
std::shared_ptr<boost::asio::io_context> nextClientContext();
// Stops the clients' pool and runs what its contexts still hold (the closes of ended clients),
// so that no thread runs the library's code after its bundle stops; the next client starts a
// new pool. Not from one of the pool's threads.
void endClientIoPool();
// Runs what a context of an ended pool holds, on the calling thread; nothing while its pool runs.
void runIfEnded(boost::asio::io_context& context);

}  // namespace kiv::net
