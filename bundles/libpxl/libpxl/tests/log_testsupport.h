#pragma once
// The library's log lines as "category|level|text", collected while the collector lives.

#include <string>
#include <vector>

#include "kx/base/appinfo.h"
#include "kx/base/systemevent.h"

namespace basetest {

class LogCollector : public kx::SystemEventHandler {
public:
    LogCollector() : previous_(kx::appInfo().eventHandler) { kx::appInfo().eventHandler = this; }
    ~LogCollector() { stop(); }
    LogCollector(const LogCollector&) = delete;
    LogCollector& operator=(const LogCollector&) = delete;

    // Hands the log back to the handler it had before; later lines are not collected.
    void stop() {
        if (kx::appInfo().eventHandler == this) kx::appInfo().eventHandler = previous_;
    }

    bool onLog(const std::wstring& category, const std::wstring& text, int level, bool) override {
        lines.push_back(category + L"|" + std::to_wstring(level) + L"|" + text);
        return true;
    }
    bool onEvent(const std::string&, const kx::Data&) override { return true; }

    std::vector<std::wstring> lines;

private:
    kx::SystemEventHandler* previous_;
};

}  // namespace basetest
