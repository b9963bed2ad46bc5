#pragma once
// The process-wide table of notifications, shared by every component: one connection per
// listener and notification. It exists from library load to library unload; once disabled every
// notification call fails quietly.

#include "kivcommon/api.h"

namespace kiv {

class EventSlot;

class KIV_API NotifyHub {
public:
    // Created on the thread that loads the runtime library; installs itself as the runtime's
    // notification table.
    static NotifyHub& instance();

    NotifyHub(const NotifyHub&) = delete;
    NotifyHub& operator=(const NotifyHub&) = delete;

    // The table while the hub is enabled, else null.
    EventSlot* table() const { return table_; }
    bool isEnabled() const { return table_ != nullptr; }
    // Library unload: releases every connection; the hub stays disabled.
    void disable();

private:
    NotifyHub();
    ~NotifyHub() = default;

    EventSlot* table_;
};

}  // namespace kiv
