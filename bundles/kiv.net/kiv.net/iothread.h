#pragma once
// An I/O context with one thread of its own: new, running after start, stopped after stop
// (the thread joined; a stop from that very thread is refused).

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <optional>
#include <thread>

namespace kiv::net {

class IoThread {
public:
    enum State { NEW = 0, RUNNING = 1, STOPPED = 2 };

    IoThread() = default;
    ~IoThread() { stop(); }
    IoThread(const IoThread&) = delete;
    IoThread& operator=(const IoThread&) = delete;

    void start();
    // False when asked from the I/O thread itself.
    bool stop();
    State state() const { return state_; }
    boost::asio::io_context& context() { return io_; }

private:
    boost::asio::io_context io_{1};
    std::optional<boost::asio::executor_work_guard<boost::asio::io_context::executor_type>> guard_;
    std::thread thread_;
    State state_ = NEW;
};

}  // namespace kiv::net
