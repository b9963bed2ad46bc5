#pragma once
// A pool of I/O contexts with one thread each, handed out round robin. The contexts are shared:
// whatever still holds one of their objects holds the context too. Destroying the pool stops
// every context and joins the threads.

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
    // After stop: runs what the contexts still hold (completions of cancelled operations).
    void drain();
    std::shared_ptr<boost::asio::io_context> next();
    int size() const { return static_cast<int>(contexts_.size()); }

private:
    using Guard = boost::asio::executor_work_guard<boost::asio::io_context::executor_type>;
    std::vector<std::shared_ptr<boost::asio::io_context>> contexts_;
    std::vector<std::optional<Guard>> guards_;
    std::vector<std::thread> threads_;
    size_t next_ = 0;
};

}  // namespace kiv::net
