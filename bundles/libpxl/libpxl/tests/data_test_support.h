#pragma once
// Helpers of the data tree tests: a consistency check of child lists and a log line collector.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "kx/base/appinfo.h"
#include "kx/base/systemevent.h"
#include "kx/data/data.h"

namespace datatest {

// Collects the library's log lines while it lives, in place of the host's handler.
class LogCapture : public kx::SystemEventHandler {
public:
    LogCapture() : previous_(kx::appInfo().eventHandler) { kx::appInfo().eventHandler = this; }
    ~LogCapture() { kx::appInfo().eventHandler = previous_; }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool onLog(const std::wstring& category, const std::wstring& text, int level, bool) override {
        lines.push_back(text);
        categories.push_back(category);
        levels.push_back(level);
        return true;
    }
    bool onEvent(const std::string&, const kx::Data&) override { return true; }

    std::vector<std::wstring> lines;
    std::vector<std::wstring> categories;
    std::vector<int> levels;

private:
    kx::SystemEventHandler* previous_;
};

// Positions, parent links and keyword order of every child list below node agree.
inline ::testing::AssertionResult treeIsConsistent(const kx::Data& node) {
    const int n = node.count();
    for (int i = 0; i < n; ++i) {
        const kx::Data& child = node.const_at(i);
        if (child.index() != i)
            return ::testing::AssertionFailure() << "child " << i << " has index " << child.index();
        if (!child.const_parent().is(node))
            return ::testing::AssertionFailure() << "child " << i << " has a wrong parent";
        ::testing::AssertionResult inner = treeIsConsistent(child);
        if (!inner) return inner;
    }
    for (int i = 0; i < n; ++i) {
        const kx::Data& entry = node.const_sortedAt(i);
        if (!node.const_at(entry.index()).is(entry))
            return ::testing::AssertionFailure() << "keyword entry " << i << " is not a child";
        if (i > 0 && entry.keyword() < node.const_sortedAt(i - 1).keyword())
            return ::testing::AssertionFailure() << "keyword index out of order at " << i;
    }
    return ::testing::AssertionSuccess();
}

// Whether two doubles are the same bit pattern (tells -0.0 and NaN payloads apart).
inline bool sameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof(a)) == 0;
}

}  // namespace datatest
