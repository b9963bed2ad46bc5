#pragma once
// What a deploy worker's owner receives, journalled as text: "msg <line>", "process <n>",
// "refresh" for the int item and "created <n>" for the created record, and the wait for a
// worker to finish.

#include <list>
#include <mutex>
#include <string>
#include <vector>

#include "kiv.jask/systemdeploythread.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/tasks/runlater.h"
#include "kivtest/runlaterhost.h"

namespace jasktest {

class DeployLines {
public:
    void take(const std::list<kiv::data::Variant>& items) {
        std::lock_guard<std::mutex> hold(lock_);
        for (const kiv::data::Variant& item : items) {
            kiv::data::Record record;
            int number = 0;
            if (item.get(record)) {
                if (record.keyword() == "msg") {
                    std::wstring text;
                    record.getValueByName("value", text);
                    lines_.push_back(L"msg " + text);
                } else {
                    record.getValueByName("value", number);
                    const std::wstring kind =
                        record.keyword() == "process" ? L"process " : L"created ";
                    lines_.push_back(kind + std::to_wstring(number));
                }
            } else if (item.get(number)) {
                lines_.push_back(L"refresh");
            }
        }
    }
    std::vector<std::wstring> lines() const {
        std::lock_guard<std::mutex> hold(lock_);
        return lines_;
    }
    std::vector<std::wstring> starting(const std::wstring& prefix) const {
        std::vector<std::wstring> out;
        for (const std::wstring& line : lines()) {
            if (line.compare(0, prefix.size(), prefix) == 0) out.push_back(line);
        }
        return out;
    }
    bool has(const std::wstring& line) const {
        for (const std::wstring& seen : lines()) {
            if (seen == line) return true;
        }
        return false;
    }

private:
    mutable std::mutex lock_;
    std::vector<std::wstring> lines_;
};

// Serves the run-later queue until the worker has run every job, then hands out what is left.
inline void serveUntilIdle(kivtest::RunLaterHost& host, kiv::jask::SystemDeployThread& worker) {
    host.serveUntil([&] { return !worker.isRunning(); });
    kiv_runlater_run();
}

}  // namespace jasktest
