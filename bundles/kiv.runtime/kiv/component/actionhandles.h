#pragma once
// Numbers that stand for live action handles, handed to other components and bundles in place
// of addresses: a number is looked up among the registered handles, so a stale or forged one
// finds nothing. Any thread may use them.

#include <cstdint>

namespace kiv {

class Action;

// Registers an action handle for the registration's life under a new number (never 0, never
// given twice in a process).
class ActionHandleRegistration {
public:
    explicit ActionHandleRegistration(Action* action);
    ~ActionHandleRegistration();
    ActionHandleRegistration(const ActionHandleRegistration&) = delete;
    ActionHandleRegistration& operator=(const ActionHandleRegistration&) = delete;

    uint64_t id() const { return id_; }

private:
    uint64_t id_;
};

// The live action handle registered under the number, or null.
Action* findActionHandle(uint64_t id);

}  // namespace kiv
