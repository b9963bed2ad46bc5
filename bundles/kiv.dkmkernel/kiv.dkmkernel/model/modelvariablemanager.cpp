#include "kiv.dkmkernel/model/modelvariablemanager.h"

#include <algorithm>

#include "kiv.dkmkernel/dictionary/dictionary.h"
#include "kiv.dkmkernel/io/readsamples.h"
#include "kiv.dkmkernel/kernelids.h"
#include "kiv.dkmkernel/kernellog.h"

namespace kiv::dkmkernel {

ModelVariableManager::ModelVariableManager(FrameSink& sink, Driving driving)
    : driving_(driving), merger_(sink) {}

ModelVariableManager::~ModelVariableManager() {
    stop();
}

void ModelVariableManager::buildQueues(const CVariableDefineMap& dictionary) {
    ordered_.clear();
    queues_.clear();
    merger_.clear();
    int count = 0;
    dictionary.count(count);
    for (int position = 0; position < count; ++position) {
        std::string fullName;
        std::string name;
        if (!dictionary.nameAt(position, fullName, name)) continue;
        const VariableDefine* define = dictionary.find(fullName);
        if (define == nullptr || !isIoType(define->typeCode)) continue;
        bool made = false;
        queueOf(fullName, made);
    }
    for (auto& [name, queue] : queues_) ordered_.push_back(queue.get());  // the map's name order
    numberSlots(0);
}

VariableQueue* ModelVariableManager::queueOf(const std::string& name, bool& made) {
    std::unique_ptr<VariableQueue>& queue = queues_[name];
    made = !queue;
    if (made) {
        queue = std::make_unique<VariableQueue>(name);
        queue->shareCount(&queued_);
    }
    return queue.get();
}

VariableQueue* ModelVariableManager::addQueue(const std::string& name) {
    bool made = false;
    VariableQueue* queue = queueOf(name, made);
    if (!made) return queue;
    const auto at = std::lower_bound(
        ordered_.begin(), ordered_.end(), name,
        [](const VariableQueue* q, const std::string& key) { return q->name() < key; });
    const auto inserted = ordered_.insert(at, queue);
    numberSlots(static_cast<std::size_t>(inserted - ordered_.begin()));
    return queue;
}

void ModelVariableManager::numberSlots(std::size_t from) {
    for (std::size_t i = from; i < ordered_.size(); ++i) ordered_[i]->setSlot(static_cast<int>(i));
}

VariableQueue* ModelVariableManager::findQueue(const std::string& name) const {
    auto found = queues_.find(name);
    return found != queues_.end() ? found->second.get() : nullptr;
}

void ModelVariableManager::onReadSamples(io::ReadSamples& samples) {
    if (samples.isEmpty()) return;
    const bool small = samples.sampleCount() <= kCallerPassSamples;
    std::unique_ptr<ReadBlock> block;
    {
        std::lock_guard<std::mutex> hold(handOverLock_);
        block = merger_.takeSpareBlock();
    }
    // The spare is this thread's alone until handed over: the samples move outside the lock the
    // merge pass takes.
    block->take(samples);
    {
        // The whole cycle in one hand-over: a merge pass sees all of it or none.
        std::lock_guard<std::mutex> hold(handOverLock_);
        merger_.handOver(std::move(block));
    }
    if (small && passOnCaller()) return;
    wake();
}

bool ModelVariableManager::passOnCaller() {
    // A merge thread that works or is about to takes the block in its own pass.
    if (!threadRunning_.load() || !sleeping_.load() || pending_.load()) return false;
    std::unique_lock<std::mutex> pass(passLock_, std::try_to_lock);
    // A stop that came between the look and the lock leaves the block to the next start.
    if (!pass.owns_lock() || !threadRunning_.load()) return false;
    mergePass();
    return true;
}

void ModelVariableManager::mergePass() {
    runGuarded("ModelVariableManager", __LINE__,
               [this] { merger_.run(ordered_, handOverLock_, &queued_); });
}

void ModelVariableManager::handOver(HandOver vectors) {
    {
        std::lock_guard<std::mutex> hold(handOverLock_);
        for (auto& [queue, vector] : vectors) queue->push(std::move(vector));
    }
    wake();
}

void ModelVariableManager::wake() {
    if (pending_.exchange(true) || !sleeping_.load()) return;
    // Taken and left before telling: the merge thread either waits already or sees pending_
    // when it checks, and wakes to a free lock.
    { std::lock_guard<std::mutex> hold(mutex_); }
    wake_.notify_one();
}

void ModelVariableManager::start(int fieldCount) {
    merger_.setFieldCount(fieldCount);
    merger_.setRunning(true);
    if (driving_ != Driving::Threads) return;
    std::lock_guard<std::mutex> hold(mutex_);
    if (thread_.joinable()) return;
    threadRunning_ = true;
    pending_ = true;  // vectors kept over a pause are merged at once
    thread_ = std::thread([this] { threadMain(); });
}

void ModelVariableManager::stop() {
    merger_.setRunning(false);
    {
        std::lock_guard<std::mutex> hold(mutex_);
        threadRunning_ = false;
        wake_.notify_all();
    }
    if (thread_.joinable()) thread_.join();
    thread_ = std::thread();
    // A caller's pass still running ends early and is waited for.
    std::lock_guard<std::mutex> pass(passLock_);
}

void ModelVariableManager::runPass() {
    if (driving_ != Driving::Manual) return;  // the merge thread's own
    std::lock_guard<std::mutex> hold(mutex_);
    pending_ = false;
    merger_.run(ordered_, handOverLock_, &queued_);
}

void ModelVariableManager::clearPending() {
    std::lock_guard<std::mutex> hold(handOverLock_);
    for (auto& [name, queue] : queues_) queue->clear();
    merger_.clear();
}

void ModelVariableManager::setBaseTime(const DateTime& time) {
    merger_.setBaseTime(time);
}

void ModelVariableManager::threadMain() {
    std::unique_lock<std::mutex> hold(mutex_);
    while (true) {
        // sleeping_ is set before pending_ is looked at, and a hand-over sets pending_ before
        // it looks at sleeping_: one of the two sees the other's.
        sleeping_ = true;
        wake_.wait(hold, [this] { return pending_.load() || !threadRunning_; });
        sleeping_ = false;
        if (!threadRunning_) return;
        pending_ = false;
        hold.unlock();
        {
            std::lock_guard<std::mutex> pass(passLock_);
            mergePass();
        }
        hold.lock();
    }
}

}  // namespace kiv::dkmkernel
