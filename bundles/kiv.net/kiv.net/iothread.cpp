/*
 * Runs one I/O context on its own thread; the work guard keeps an idle run() from returning before
 * stop() ends and joins it.
 */
#include "kiv.net/iothread.h"

namespace kiv::net {

void IoThread::start() {
    if (state_ != NEW) return;
    guard_.emplace(boost::asio::make_work_guard(io_));
    thread_ = std::thread([this] { io_.run(); });
    state_ = RUNNING;
}

bool IoThread::stop() {
    if (state_ != RUNNING) return true;
    if (std::this_thread::get_id() == thread_.get_id()) return false;
    guard_.reset();
    io_.stop();
    thread_.join();
    state_ = STOPPED;
    return true;
}

}  // namespace kiv::net
