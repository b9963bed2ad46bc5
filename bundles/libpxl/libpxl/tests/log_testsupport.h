#pragma once
// The library's log lines, caught while the catcher lives (or until it stops).

#include <mutex>
#include <string>
#include <vector>

#include "kx/base/appinfo.h"
#include "kx/base/systemevent.h"

namespace basetest {

class LogCatcher : public kx::SystemEventHandler {
public:
    struct Line {
        std::wstring category;
        std::wstring text;
        int level;
        bool flag;  // the flag the line was logged with
    };

    LogCatcher() : previous_(kx::appInfo().eventHandler) { kx::appInfo().eventHandler = this; }
    ~LogCatcher() { stop(); }
    LogCatcher(const LogCatcher&) = delete;
    LogCatcher& operator=(const LogCatcher&) = delete;

    // Hands the log back to the handler it had before; later lines are not caught.
    void stop() {
        if (kx::appInfo().eventHandler == this) kx::appInfo().eventHandler = previous_;
    }

    bool onLog(const std::wstring& category, const std::wstring& text, int level,
               bool flag) override {
        std::lock_guard<std::mutex> guard(mutex_);
        lines_.push_back({category, text, level, flag});
        return true;
    }
    bool onEvent(const std::string&, const kx::Data&) override { return true; }

    // Every line caught so far, in order.
    std::vector<Line> lines() const {
        std::lock_guard<std::mutex> guard(mutex_);
        return lines_;
    }

    // The lines of a category whose text ends with the given text.
    std::vector<Line> find(const std::wstring& category, const std::wstring& ending) const {
        std::lock_guard<std::mutex> guard(mutex_);
        std::vector<Line> found;
        for (const Line& line : lines_) {
            if (line.category == category && line.text.size() >= ending.size() &&
                line.text.compare(line.text.size() - ending.size(), ending.size(), ending) == 0)
                found.push_back(line);
        }
        return found;
    }

    // Every line caught, as "category|level|text".
    std::vector<std::wstring> texts() const {
        std::lock_guard<std::mutex> guard(mutex_);
        std::vector<std::wstring> all;
        for (const Line& line : lines_)
            all.push_back(line.category + L"|" + std::to_wstring(line.level) + L"|" + line.text);
        return all;
    }

private:
    kx::SystemEventHandler* previous_;
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
};

}  // namespace basetest
