/*
 * Carries queued signal calls from the sending thread to the run-later thread. A QueuedCall keeps
 * detached copies of the arguments and weak handles on its listeners, so neither the sender nor a
 * listener has to outlive the wait. postQueuedCall appends it to one locked list and asks for a
 * run-later item if none is pending; deliverQueuedCalls answers that item by taking the whole list
 * and delivering it in order. Targets must be added before the call is posted, since posting gives
 * up ownership.
 */
#include "kiv/component/eventslotqueue.h"

#include <list>

#include "kiv/component/commanddispatch.h"
#include "kiv/component/componentlog.h"
#include "kiv/component/corecomponent.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/procargs.h"
#include "kiv/data/array.h"
#include "kiv/data/variant.h"
#include "kiv/support/lock.h"

namespace kiv {

namespace {

constexpr int kQueuedCallCode = 1006;

// A value that holds nothing of the sender's: scalars by value, objects and array elements as
// copies of their own. Null when the value cannot be detached (a reference into the sender).
std::unique_ptr<VariantIO> detachFromSender(std::unique_ptr<VariantIO> value) {
    if (!value) return value;
    const type::DATA_TYPE kind = value->type();
    if (kind == type::TYPE_ARRAY) {
        const Array& source = value->getArray();
        if (!source.isValid()) return nullptr;
        // A use count of 1 means this value alone holds the array body, so it can travel as it is;
        // a shared body is copied into a new array of the same element type.
        if (source.object().useCount() == 1) return value;  // a body of its own
        auto copy = std::make_unique<VariantIO>();
        copy->initArray(source.object().type());
        copy->getArray().copyFrom(source);
        return copy;
    }
    const bool scalar = (kind >= type::TYPE_CHAR && kind <= type::TYPE_FLOAT) ||
                        kind == type::TYPE_COMPONENT || kind == type::TYPE_ENUM;
    // Tested before the scalar case, so that even a number passed by reference is refused instead
    // of being taken for a plain value.
    if (value->isRef()) return nullptr;
    if (scalar || (value->mode() & VariantIO::kOwned) != 0) return value;
    auto copy = std::make_unique<VariantIO>();
    if (!copy->copyFrom(*value)) return nullptr;
    return copy;
}

// Splits a mask at single blanks.
std::vector<std::string> maskCodes(const std::string& mask) {
    std::vector<std::string> codes;
    size_t start = 0;
    while (start < mask.size()) {
        // The mask "a b" gives "a" and "b"; two blanks in a row give an empty code between them,
        // while one trailing blank adds nothing.
        size_t end = mask.find(' ', start);
        if (end == std::string::npos) end = mask.size();
        codes.push_back(mask.substr(start, end - start));
        start = end + 1;
    }
    return codes;
}

// The process-wide queue of calls waiting for the run-later thread.
struct QueuedCallQueue {
    Lock lock;
    std::list<std::unique_ptr<QueuedCall>> incoming;
    // True while a run-later item is outstanding; read and written only under the lock.
    bool posted = false;
};

QueuedCallQueue& queue() {
    // Never deleted, so the queue stays usable while other static objects are destroyed at process
    // end.
    static QueuedCallQueue* instance = new QueuedCallQueue();
    return *instance;
}

}  // namespace

namespace {

// The handler is entered while the library loads, ahead of any other, so that no handler
// registered later can take the queue's items.
struct QueuedCallHandlerInstaller {
    QueuedCallHandlerInstaller() { addRunLaterHandler(deliverQueuedCalls); }
};

const QueuedCallHandlerInstaller handlerInstaller;

}  // namespace

QueuedCall::QueuedCall(const std::string& mask, void** args) {
    const std::vector<std::string> codes = maskCodes(mask);
    codeCount_ = codes.size();
    const int64_t given = ProcArgs::countOf(args);
    for (size_t i = 0; i < codes.size(); ++i) {
        // Stopping early leaves the call incomplete: with three codes and a count of 2, two
        // arguments are kept against a codeCount_ of 3, and deliver() does nothing.
        if (static_cast<int64_t>(i) >= given) break;
        std::unique_ptr<VariantIO> copy =
            detachFromSender(argumentFromNative(codes[i], args[i + 1]));
        if (!copy) break;
        arguments_.push_back(std::move(copy));
    }
}

void QueuedCall::addTarget(IComponent* listener, const std::string& slot) {
    targets_.emplace_back(ComponentWeakHandle(listener), slot);
}

void QueuedCall::deliver() {
    if (!isComplete()) return;
    std::vector<VariantIO*> pointers;
    pointers.reserve(arguments_.size());
    for (auto& argument : arguments_) pointers.push_back(argument.get());
    for (auto& target : targets_) {
        // Looked up right before each call, because a slot called earlier in this loop may have
        // released the listener.
        IComponent* listener = target.first.get();
        if (listener == nullptr) continue;
        try {
            if (arguments_.empty()) {
                void* args[1] = {ProcArgs::countSlot(0)};
                listener->kpc(target.second, args);
            } else {
                listener->command(target.second, pointers.data(),
                                  static_cast<int>(pointers.size()));
            }
        } catch (...) {
            KIV_COMPONENT_LOG(L"信号槽", 0, "EventSlot queued call 异常: " + target.second);
        }
    }
}

void postQueuedCall(std::unique_ptr<QueuedCall> call) {
    if (!call) return;
    QueuedCallQueue& calls = queue();
    ScopedLock hold(calls.lock);
    calls.incoming.push_back(std::move(call));
    // A false result leaves posted false, so the next posted call asks for an item again.
    if (!calls.posted) calls.posted = queueCoreRunLater(kQueuedCallCode);
}

bool deliverQueuedCalls(const data::Variant& item) {
    if (!isCoreRunLaterCode(item, kQueuedCallCode)) return false;
    std::list<std::unique_ptr<QueuedCall>> current;
    {
        QueuedCallQueue& calls = queue();
        ScopedLock hold(calls.lock);
        // Taken and unmarked under one lock, then delivered outside it: a slot may post further
        // calls, which go to the emptied list and request a new item.
        current.swap(calls.incoming);
        calls.posted = false;
    }
    for (auto& call : current) call->deliver();
    return true;
}

size_t pendingQueuedCalls() {
    QueuedCallQueue& calls = queue();
    ScopedLock hold(calls.lock);
    // Calls already taken over by a running delivery are not counted.
    return calls.incoming.size();
}

}  // namespace kiv
