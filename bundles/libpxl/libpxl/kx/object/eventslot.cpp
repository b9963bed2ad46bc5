#include "kx/object/eventslot.h"

#include "kx/base/runmode.h"
#include "kx/object/dbobject.h"
#include "kx/object/objectlog.h"

namespace kx {

EventSlot::EventSlot() = default;

EventSlot::~EventSlot() = default;

EventSlot::EventSlot(const EventSlot& other) : handler_(other.handler_) {
    for (const auto& [signal, list] : other.connections_) {
        ConnectionList& copies = connections_[signal];
        for (const auto& connection : list) {
            auto copy = std::make_shared<Connection>();
            copy->slot = connection->slot;
            copy->target = connection->target;
            copies.push_back(std::move(copy));
        }
    }
}

EventSlot& EventSlot::operator=(const EventSlot& other) {
    if (this != &other) *this = EventSlot(other);
    return *this;
}

EventSlot::EventSlot(EventSlot&& other) noexcept
    : connections_(std::move(other.connections_)), handler_(other.handler_) {
    other.connections_.clear();
    other.handler_ = nullptr;
}

EventSlot& EventSlot::operator=(EventSlot&& other) noexcept {
    if (this == &other) return *this;
    connections_ = std::move(other.connections_);
    handler_ = other.handler_;
    other.connections_.clear();
    other.handler_ = nullptr;
    return *this;
}

void EventSlot::connect(const std::string& signal, DbObject* target, const std::string& slot) {
    ConnectionList& list = connections_[signal];
    for (const auto& connection : list) {
        if (connection->target.is(target)) return;
    }
    auto connection = std::make_shared<Connection>();
    connection->slot = slot;
    connection->target = target;
    list.push_back(std::move(connection));
}

namespace {

// Removes the records of the target (the dead ones for null); true when any went.
template <typename List>
bool removeTarget(List& list, const DbObject* target) {
    const size_t before = list.size();
    for (auto it = list.begin(); it != list.end();) {
        const bool matches = target ? (*it)->target.is(target) : !(*it)->target.isValid();
        it = matches ? list.erase(it) : it + 1;
    }
    return list.size() != before;
}

}  // namespace

bool EventSlot::disconnect(const std::string& signal, DbObject* target) {
    if (!signal.empty()) {
        auto it = connections_.find(signal);
        if (it == connections_.end()) return false;
        const bool removed = removeTarget(it->second, target);
        if (it->second.empty()) connections_.erase(it);
        return removed;
    }
    if (!target) {
        const bool any = !connections_.empty();
        connections_.clear();
        return any;
    }
    bool removed = false;
    for (auto it = connections_.begin(); it != connections_.end();) {
        removed = removeTarget(it->second, target) || removed;
        it = it->second.empty() ? connections_.erase(it) : std::next(it);
    }
    return removed;
}

bool EventSlot::hasConnection(const std::string& signal) const {
    auto it = connections_.find(signal);
    return it != connections_.end() && !it->second.empty();
}

RESULT EventSlot::send(const std::string& signal, const std::vector<Variable*>& args) {
    if (!runMode()) return RES_EDIT_MODE;
    auto it = connections_.find(signal);
    if (it == connections_.end()) {
        if (!handler_) return RES_EDIT_MODE;
        return handler_->onSignalEvent(signal, args) ? RES_SUCCESS : RES_ERROR;
    }
    // The delivery holds its own references: slots may connect or disconnect meanwhile.
    ConnectionList delivery;
    ConnectionList& list = it->second;
    for (size_t i = list.size(); i-- > 0;) {
        if (list[i]->target.isValid()) {
            delivery.insert(delivery.begin(), list[i]);
        } else {
            list.erase(list.begin() + static_cast<long>(i));
        }
    }
    if (list.empty()) connections_.erase(it);

    if (!alive_) alive_ = std::make_shared<bool>(true);
    const std::weak_ptr<bool> alive = alive_;
    RESULT result = RES_UNDEFINE_COMMAND;
    for (const auto& connection : delivery) {
        if (connection->busy) continue;
        connection->busy = true;
        try {
            DbObject* target = connection->target.object();
            if (target) {
                const RESULT answer = target->runCommand(connection->slot, args);
                if (answer != RES_UNDEFINE_COMMAND) result = answer;
            }
        } catch (...) {
            logObjectFailure(L"RunableSlot", __FILE__, __LINE__, L"send signal %s failed", signal);
        }
        connection->busy = false;
        if (alive.expired()) return result;
    }
    if (handler_ && handler_->onSignalEvent(signal, args)) result = RES_SUCCESS;
    return result;
}

}  // namespace kx
