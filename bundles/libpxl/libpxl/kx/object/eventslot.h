#pragma once
// Signal connections of one drawing object and their delivery in run mode.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kivcommon/api.h"
#include "kx/base/result.h"
#include "kx/value/objectref.h"

namespace kx {

// Receives the signals of a drawing that no slot in it takes (a running screen widget).
class ISignalEventHandler {
public:
    virtual ~ISignalEventHandler() = default;
    // True when the handler took the signal.
    virtual bool onSignalEvent(const std::string& signal, const std::vector<Variable*>& args) = 0;
};

// For each signal name, the target objects and the slot (a command of the target) it runs.
class KIV_API EventSlot {
public:
    EventSlot();
    ~EventSlot();
    // A copy has connections of its own to the same targets, and the same handler.
    EventSlot(const EventSlot& other);
    EventSlot& operator=(const EventSlot& other);
    // The source keeps no connection and no handler.
    EventSlot(EventSlot&& other) noexcept;
    EventSlot& operator=(EventSlot&& other) noexcept;

    // One target holds at most one slot per signal; a second connect is ignored.
    void connect(const std::string& signal, DbObject* target, const std::string& slot);
    // Removes the target's connections of the signal (every signal for an empty name; the
    // dead targets for a null target; everything for both); true when any was removed.
    bool disconnect(const std::string& signal, DbObject* target);
    bool hasConnection(const std::string& signal) const;
    // Runs the connected slots in connection order, in run mode only.
    RESULT send(const std::string& signal, const std::vector<Variable*>& args);
    // Installs the handler, or removes it with null.
    void setSignalEventSlot(ISignalEventHandler* handler) { handler_ = handler; }
    ISignalEventHandler* signalEventHandler() const { return handler_; }

private:
    // One connection, shared between the list and deliveries in progress.
    struct Connection {
        std::string slot;
        DbObjectReader target;
        bool busy = false;
    };
    using ConnectionList = std::vector<std::shared_ptr<Connection>>;

    std::map<std::string, ConnectionList> connections_;
    ISignalEventHandler* handler_ = nullptr;
    // Expires with this object, so a delivery sees a slot that destroyed its sender.
    std::shared_ptr<bool> alive_;
};

}  // namespace kx
