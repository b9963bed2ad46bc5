#pragma once
// Calls sent to a peer that wait for their response, per session.

#include <cstdint>
#include <list>
#include <string>

#include "kiv/component/business.h"
#include "kiv/support/lock.h"

namespace kiv::rmi {

// One call waiting for its response. The customer id is random per call; it goes over the wire
// and comes back in the response.
struct PendingCall {
    BusinessObject callback;
    uint32_t timeout = 0;  // milliseconds; 0 takes the default
    std::string service;
    std::string callbackMethod;
    std::string errorMethod;  // carried, never called
    bool immediateCallback = false;
    uint64_t customer = 0;
    uint64_t deadline = 0;  // monotonic milliseconds
};

// The calls of one session in sending order. Calls whose callback object is gone or whose
// deadline passed are dropped whenever the list is worked on.
class PendingCallList {
public:
    static constexpr size_t kMaxCalls = 4096;
    static constexpr uint32_t kDefaultTimeoutMs = 60000;

    explicit PendingCallList(IComponent* session) : session_(session) {}

    // Appends the call with its deadline from `now`; false when the list is full.
    bool add(PendingCall call, uint64_t now);
    // Takes the oldest call with this customer id and service name; false when none.
    bool take(uint64_t customer, const std::string& service, uint64_t now, PendingCall& out);
    // Drops gone and expired calls; answers how many remain.
    size_t sweep(uint64_t now);
    size_t count() const;
    const BusinessObject& session() const { return session_; }

private:
    void dropStale(uint64_t now);

    BusinessObject session_;
    std::list<PendingCall> calls_;
    Lock lock_;
};

}  // namespace kiv::rmi
