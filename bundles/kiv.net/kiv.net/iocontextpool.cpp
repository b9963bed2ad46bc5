#include "kiv.net/iocontextpool.h"

#include <mutex>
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
    // A handler may post to a context drained before its own: again until a pass runs nothing.
    // The passes have a limit, so that handlers which keep posting to each other end too (the
    // closes this is for take a few passes).
    constexpr int kMostPasses = 64;
    bool ran = true;
    for (int pass = 0; ran && pass < kMostPasses; ++pass) {
        ran = false;
        for (auto& context : contexts_) {
            context->restart();
            ran = context->poll() > 0 || ran;
        }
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
    return contexts_[next_.fetch_add(1, std::memory_order_relaxed) % contexts_.size()];
}

namespace {

struct ClientPool {
    std::mutex mutex;
    std::mutex ending;  // held while a pool ends and while a context of an ended one runs
    std::unique_ptr<IoContextPool> pool;
};

// Set on the thread that drains an ended pool: a release in one of the drained handlers leaves
// its close to that drain.
thread_local bool drainingClientPool = false;

// Never destroyed: clients may end at process exit, after the statics.
ClientPool& clientPool() {
    static auto* shared = new ClientPool();
    return *shared;
}

}  // namespace

std::shared_ptr<boost::asio::io_context> nextClientContext() {
    ClientPool& shared = clientPool();
    std::lock_guard<std::mutex> hold(shared.mutex);
    if (!shared.pool) {
        shared.pool = std::make_unique<IoContextPool>(2);
        shared.pool->run();
    }
    return shared.pool->next();
}

void endClientIoPool() {
    ClientPool& shared = clientPool();
    std::lock_guard<std::mutex> end(shared.ending);
    IoContextPool* running = nullptr;
    {
        std::lock_guard<std::mutex> hold(shared.mutex);
        running = shared.pool.get();
    }
    if (running == nullptr) return;
    // While its threads end, a release on one of them posts its close for the drain.
    running->stop();
    std::unique_ptr<IoContextPool> ending;
    {
        std::lock_guard<std::mutex> hold(shared.mutex);
        ending.swap(shared.pool);
    }
    drainingClientPool = true;
    ending.reset();  // drains
    drainingClientPool = false;
}

void runIfEnded(boost::asio::io_context& context) {
    ClientPool& shared = clientPool();
    // A pool that still holds the context runs the close, or its drain does once it ends: asked
    // before the end's lock, which its own threads (a release in a handler while it stops) and
    // its drain would otherwise wait on for ever.
    if (drainingClientPool) return;
    {
        std::lock_guard<std::mutex> hold(shared.mutex);
        if (shared.pool && shared.pool->holds(context)) return;
    }
    std::lock_guard<std::mutex> end(shared.ending);
    context.restart();
    context.poll();
}

}  // namespace kiv::net
