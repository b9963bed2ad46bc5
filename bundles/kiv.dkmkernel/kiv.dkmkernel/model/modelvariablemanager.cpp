#include "kiv.dkmkernel/model/modelvariablemanager.h"

#include <algorithm>

#include "kiv.dkmkernel/dictionary/dictionary.h"
#include "kiv.dkmkernel/io/iovariable.h"
#include "kiv.dkmkernel/kernelids.h"
#include "kiv.dkmkernel/kernellog.h"

namespace kiv::dkmkernel {

namespace {

// The variable's read batch in a vector of its queue's spares (or a new one); the batch's
// storage and the spare's trade places, so a steady cycle allocates nothing.
template <class T, int N>
std::unique_ptr<IVariableVector> takeBatch(io::IVariable* variable, VariableQueue& queue) {
    auto& channel = static_cast<io::Variable<T>*>(variable)->readChannel();
    std::vector<io::IoSample<T>> none;
    std::unique_ptr<IVariableVector> spare = queue.takeSpare();
    // Only the queue's own reusable vectors come back: one of the type is a VariableVector.
    if (!spare || spare->type() != N) {
        spare = std::make_unique<VariableVector<T, N>>(variable->index(),
                                                       std::vector<io::IoSample<T>>());
    }
    static_cast<VariableVector<T, N>*>(spare.get())
        ->refill(variable->index(), channel.isEnabled() ? channel.batch() : none);
    return spare;
}

std::unique_ptr<IVariableVector> takeBatch(io::IVariable* variable, VariableQueue& queue) {
    switch (variable->type()) {
        case kValueDouble:
            return takeBatch<double, kValueDouble>(variable, queue);
        case kValueBool:
            return takeBatch<bool, kValueBool>(variable, queue);
        case kValueInt32:
            return takeBatch<int, kValueInt32>(variable, queue);
        case kValueUInt32:
            return takeBatch<unsigned int, kValueUInt32>(variable, queue);
        case kValueString:
            return takeBatch<std::string, kValueString>(variable, queue);
        default:
            return nullptr;
    }
}

}  // namespace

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
        if (define != nullptr && isIoType(define->typeCode)) addQueue(fullName);
    }
}

VariableQueue* ModelVariableManager::addQueue(const std::string& name) {
    std::unique_ptr<VariableQueue>& queue = queues_[name];
    if (queue) return queue.get();
    queue = std::make_unique<VariableQueue>(name);
    const auto at = std::lower_bound(
        ordered_.begin(), ordered_.end(), name,
        [](const VariableQueue* q, const std::string& key) { return q->name() < key; });
    ordered_.insert(at, queue.get());
    return queue.get();
}

VariableQueue* ModelVariableManager::findQueue(const std::string& name) const {
    auto found = queues_.find(name);
    return found != queues_.end() ? found->second.get() : nullptr;
}

void ModelVariableManager::onVariablesRead(const std::vector<io::IVariable*>& variables) {
    bool queued = false;
    {
        // The whole cycle under one hold: a merge pass sees all of it or none.
        std::lock_guard<std::mutex> hold(handOverLock_);
        for (io::IVariable* variable : variables) {
            VariableQueue* queue = variable->buffer();
            if (queue == nullptr) continue;
            std::unique_ptr<IVariableVector> vector = takeBatch(variable, *queue);
            if (!vector) continue;
            if (vector->isEmpty()) {
                queue->recycle(std::move(vector));
            } else {
                queue->push(std::move(vector));
                queued = true;
            }
        }
    }
    if (queued) wake();
}

void ModelVariableManager::handOver(HandOver vectors) {
    {
        std::lock_guard<std::mutex> hold(handOverLock_);
        for (auto& [queue, vector] : vectors) queue->push(std::move(vector));
    }
    wake();
}

void ModelVariableManager::wake() {
    std::lock_guard<std::mutex> hold(mutex_);
    pending_ = true;
    wake_.notify_all();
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
}

void ModelVariableManager::runPass() {
    if (driving_ != Driving::Manual) return;  // the merge thread's own
    std::lock_guard<std::mutex> hold(mutex_);
    pending_ = false;
    merger_.run(ordered_, handOverLock_);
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
        wake_.wait(hold, [this] { return pending_ || !threadRunning_; });
        if (!threadRunning_) return;
        pending_ = false;
        hold.unlock();
        runGuarded("ModelVariableManager", __LINE__,
                   [this] { merger_.run(ordered_, handOverLock_); });
        hold.lock();
    }
}

}  // namespace kiv::dkmkernel
