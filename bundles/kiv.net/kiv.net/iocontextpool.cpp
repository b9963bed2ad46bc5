#include "kiv.net/iocontextpool.h"

#include <stdexcept>

namespace kiv::net {

IoContextPool::IoContextPool(int size) {
    if (size < 1) throw std::invalid_argument("io_service_pool size is 0");
    for (int i = 0; i < size; ++i) {
        contexts_.push_back(std::make_shared<boost::asio::io_context>(1));
        guards_.emplace_back(boost::asio::make_work_guard(*contexts_.back()));
    }
}

IoContextPool::~IoContextPool() {
    stop();
    drain();
}

void IoContextPool::drain() {
    for (auto& context : contexts_) {
        context->restart();
        context->poll();
    }
}

void IoContextPool::run() {
    if (!threads_.empty()) return;
    for (auto& context : contexts_) {
        threads_.emplace_back([io = context.get()] { io->run(); });
    }
}

void IoContextPool::stop() {
    for (auto& guard : guards_) guard.reset();
    for (auto it = contexts_.rbegin(); it != contexts_.rend(); ++it) (*it)->stop();
    for (auto& thread : threads_) {
        if (thread.joinable()) thread.join();
    }
    threads_.clear();
}

std::shared_ptr<boost::asio::io_context> IoContextPool::next() {
    std::shared_ptr<boost::asio::io_context> context = contexts_[next_];
    next_ = (next_ + 1) % contexts_.size();
    return context;
}

}  // namespace kiv::net
