#pragma once
// Stand-ins in the test bundle kiv.dkmcommontest for what no deliverable provides: a chart
// component ("kiv.dkmcommontest.Chart", feature kiv.dkmcommon.feature.Chart) and a
// synchronisation client ("kiv.dkmcommontest.SyncClient", feature
// kiv.dkmcommon.feature.SyncClient). Both journal every call they receive; tests read the
// journal with the procedure "journal" and script them by procedure calls.

#include <mutex>
#include <string>
#include <vector>

#include "kiv/base/textutils.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/feature.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"
#include "kiv/kit/accessors.h"

namespace kiv::dkmcommontest {

constexpr const char* kChartClass = "kiv.dkmcommontest.Chart";
constexpr const char* kChartDoubleId = "kiv.dkmcommontest.IChartDouble";
constexpr const char* kSyncClientClass = "kiv.dkmcommontest.SyncClient";
constexpr const char* kSyncClientDoubleId = "kiv.dkmcommontest.ISyncClientDouble";

// A journal a test reads while the view may write to it from another thread.
class Journal {
public:
    void note(const std::string& entry) {
        std::lock_guard<std::mutex> hold(mutex_);
        entries_.push_back(entry);
    }
    RESULT take(std::vector<std::string>& out) {
        std::lock_guard<std::mutex> hold(mutex_);
        out.swap(entries_);
        entries_.clear();
        return RESULT_OK;
    }

private:
    std::mutex mutex_;
    std::vector<std::string> entries_;
};

class ChartDouble : public kit::PropertiesByName<PassiveComponent> {
public:
    RESULT setChartView(IComponent* view) {
        journal_.note(view != nullptr ? "setChartView view" : "setChartView null");
        return RESULT_OK;
    }
    RESULT getFields(std::vector<std::string>& names) {
        journal_.note("getFields");
        names = fields_;
        return RESULT_OK;
    }
    RESULT onFrame() { return note("onFrame"); }
    RESULT onDatachanged() { return note("onDatachanged"); }
    RESULT onLoadend(bool ended) { return note(ended ? "onLoadend true" : "onLoadend false"); }
    // What getFields answers from now on.
    RESULT wantFields(const std::vector<std::string>& names) {
        fields_ = names;
        return RESULT_OK;
    }
    // The calls since the last read, oldest first.
    RESULT journal(std::vector<std::string>& out) { return journal_.take(out); }
    // The setting "WindowSize" (0: none).
    RESULT windowSize(int& points) {
        points = window_;
        return RESULT_OK;
    }
    RESULT setWindowSize(int points) {
        window_ = points;
        return RESULT_OK;
    }

private:
    RESULT note(const char* entry) {
        journal_.note(entry);
        return RESULT_OK;
    }

    Journal journal_;
    std::vector<std::string> fields_;
    int window_ = 0;
};

// Journals each request as "<keyword> slice=<n>" followed by its "frame" and "keep" when it
// has them; `deliver` hands a message to the view through the request feature it was given.
class SyncClientDouble : public PassiveComponent {
public:
    RESULT addSyncRequest(const Feature& request) {
        request_ = request;
        journal_.note(request.isValid() ? "addSyncRequest view" : "addSyncRequest none");
        return RESULT_OK;
    }
    RESULT sendCommand(const std::string& viewId, const data::Record& request) {
        std::string entry = request.keyword();
        int slice = 0;
        if (request.getValueByName("slice", slice)) entry += " slice=" + std::to_string(slice);
        long long frame = 0;
        if (request.getValueByName("frame", frame)) entry += " frame=" + std::to_string(frame);
        bool keep = false;
        if (request.getValueByName("keep", keep)) entry += keep ? " keep=1" : " keep=0";
        std::wstring name;
        request.getValueByName("name", name);
        entry += " name=" + toString(name) + (viewId.empty() ? " no view id" : "");
        journal_.note(entry);
        return RESULT_OK;
    }
    RESULT deliver(const data::Record& message) {
        data::Record copy;
        copy.copyFrom(message, true);
        std::string text;
        void* args[] = {ProcArgs::countSlot(2), &copy, &text};
        return request_.kpc("onMessage", args);
    }
    RESULT journal(std::vector<std::string>& out) { return journal_.take(out); }

private:
    Journal journal_;
    Feature request_;
};

}  // namespace kiv::dkmcommontest
