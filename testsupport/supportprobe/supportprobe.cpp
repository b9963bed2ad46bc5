// The support bundles' test bundle: components that stand in for their callers and plugs and
// keep a journal of what they are told ("<what>|<argument>|..."), read through "journal".

#include <string>
#include <vector>

#include "kiv.fileservice/interfaces.h"
#include "kiv/base/datetime.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/feature.h"
#include "kiv/component/procargs.h"
#include "kiv/kit/entry.h"
#include "kiv/log/log.h"

namespace {

using kiv::IComponent;
using kiv::RESULT;
using kiv::RESULT_OK;

std::wstring wide(const std::string& text) {
    return std::wstring(text.begin(), text.end());
}

// What the components of this bundle share: the journal.
class Journal {
public:
    virtual ~Journal() = default;
    RESULT journal(std::vector<std::wstring>& out) {
        out = entries_;
        return RESULT_OK;
    }
    RESULT clearJournal() {
        entries_.clear();
        return RESULT_OK;
    }

protected:
    void note(const std::wstring& entry) { entries_.push_back(entry); }

private:
    std::vector<std::wstring> entries_;
};

// Receives signals at procedures named after them.
class Spy : public kiv::PassiveComponent, public Journal {
public:
    ~Spy() override { runtimeData().release(); }
    RESULT onAdded(const std::wstring& folder, const std::wstring& name) {
        return noted(L"added|" + folder + L"|" + name);
    }
    RESULT onRemoved(const std::wstring& folder, const std::wstring& name) {
        return noted(L"removed|" + folder + L"|" + name);
    }
    RESULT onModified(const std::wstring& folder, const std::wstring& name) {
        return noted(L"modified|" + folder + L"|" + name);
    }
    RESULT onRenamed(const std::wstring& folder, const std::wstring& from, const std::wstring& to) {
        return noted(L"renamed|" + folder + L"|" + from + L"|" + to);
    }
    // The handle of the component behind the action feature.
    RESULT onExec(const kiv::Feature& action) {
        const IComponent* component = action.component();
        return noted(L"exec|" + std::to_wstring(component ? component->handle() : 0));
    }
    RESULT onCheckChanged(bool checked) { return noted(checked ? L"checked|1" : L"checked|0"); }
    RESULT onTaskAdded(const std::string& id) { return noted(L"task.added|" + wide(id)); }
    RESULT onTaskChanged(const std::string& id) { return noted(L"task.changed|" + wide(id)); }
    RESULT onTaskRemoved(const std::string& id) { return noted(L"task.removed|" + wide(id)); }

private:
    RESULT noted(const std::wstring& entry) {
        note(entry);
        return RESULT_OK;
    }
};

// A directory monitor with the folders given to "watch".
class Monitor : public kiv::fileservice::IMonitor, public Journal {
public:
    ~Monitor() override { runtimeData().release(); }
    RESULT watch(const std::wstring& folder) {
        folders_.push_back(folder);
        return RESULT_OK;
    }
    RESULT getDirectories(std::vector<std::wstring>& folders) override {
        folders = folders_;
        return RESULT_OK;
    }
    RESULT onMonitorStarted() override { return noted(L"started"); }
    RESULT onMonitorStopped() override { return noted(L"stopped"); }
    RESULT onFileAdded(const std::wstring& folder, const std::wstring& name) override {
        return noted(L"added|" + folder + L"|" + name);
    }
    RESULT onFileRemoved(const std::wstring& folder, const std::wstring& name) override {
        return noted(L"removed|" + folder + L"|" + name);
    }
    RESULT onFileModified(const std::wstring& folder, const std::wstring& name) override {
        return noted(L"modified|" + folder + L"|" + name);
    }
    RESULT onFileRenamed(const std::wstring& folder, const std::wstring& from,
                         const std::wstring& to) override {
        return noted(L"renamed|" + folder + L"|" + from + L"|" + to);
    }

private:
    RESULT noted(const std::wstring& entry) {
        note(entry);
        return RESULT_OK;
    }

    std::vector<std::wstring> folders_;
};

// A task with the feature "kiv.common.feature.Task": what it answers is set by "setup"; the
// centre plugging itself into "TaskEventHandler" is noted.
class Task : public kiv::PassiveComponent, public Journal {
public:
    ~Task() override { runtimeData().release(); }
    RESULT setup(const std::string& id, int start, int end, int value) {
        id_ = id;
        start_ = start;
        end_ = end;
        value_ = value;
        return RESULT_OK;
    }
    RESULT getId(std::string& out) {
        out = id_;
        return RESULT_OK;
    }
    RESULT getLabel(std::wstring& out) {
        out = L"label " + wide(id_);
        return RESULT_OK;
    }
    RESULT getIconUrl(std::wstring& out) {
        out = L":icons/" + wide(id_);
        return RESULT_OK;
    }
    RESULT getRange(int& start, int& end) {
        start = start_;
        end = end_;
        return RESULT_OK;
    }
    RESULT getValue(int& out) {
        out = value_;
        return RESULT_OK;
    }
    RESULT getSupportStop(bool& stoppable, bool& supported) {
        stoppable = true;
        supported = false;
        return RESULT_OK;
    }
    bool installPlugToSlot(const std::string& slot, IComponent* plug) override {
        note(L"plug|" + wide(slot) + (plug != nullptr ? L"|centre" : L"|null"));
        return true;
    }
    void uninstallPlugFromSlot(const std::string& slot, IComponent* plug) override {
        note(L"unplug|" + wide(slot) + (plug != nullptr ? L"|centre" : L"|null"));
    }

private:
    std::string id_;
    int start_ = 0;
    int end_ = 0;
    int value_ = 0;
};

// Hears every record the log announces once "listen" connected it.
class LogListener : public kiv::PassiveComponent, public Journal {
public:
    ~LogListener() override {
        kiv::logDisconnectSignal(kiv::LOG_SIGNAL_ADD_RECORD, this, "onLogRecord");
        runtimeData().release();
    }
    RESULT listen() {
        return kiv::logConnectSignal(kiv::LOG_SIGNAL_ADD_RECORD, this, "onLogRecord")
                   ? RESULT_OK
                   : kiv::RESULT_NONE;
    }
    RESULT onLogRecord(const std::wstring& channel, int index) {
        std::wstring text;
        float level = 0;
        if (kiv::logGetRecordByIndex(channel, index, text, level)) heard(channel, text);
        return RESULT_OK;
    }

protected:
    virtual void heard(const std::wstring& channel, const std::wstring& text) = 0;
};

// Notes each record as "<channel>|<text>".
class LogWatcher : public LogListener {
protected:
    void heard(const std::wstring& channel, const std::wstring& text) override {
        note(channel + L"|" + text);
    }
};

// Hands each record to the log sink as (now, channel, text, ""), noting "<channel>|<result>".
class LogForwarder : public LogListener {
protected:
    void heard(const std::wstring& channel, const std::wstring& text) override {
        IComponent* sink = kiv::createComponent("kiv.log.Log", nullptr);
        if (sink == nullptr) return;
        kiv::DateTime time = kiv::DateTime::current();
        std::wstring first = channel;
        std::wstring second = text;
        std::wstring third;
        void* args[] = {kiv::ProcArgs::countSlot(4), &time, &first, &second, &third};
        note(channel + L"|" + std::to_wstring(sink->kpc("AddLog", args)));
    }
};

template <class Impl>
void declareJournal(kiv::kit::ClassBuilder<Impl>& builder) {
    builder.template procedure<&Journal::journal>("journal", "+C")
        .template procedure<&Journal::clearJournal>("clearJournal", "");
}

template <class Impl>
void declareLogListener(kiv::kit::ClassBuilder<Impl>& builder) {
    declareJournal(builder);
    builder.template procedure<&LogListener::listen>("listen", "")
        .template procedure<&LogListener::onLogRecord>("onLogRecord", "#C !l");
}

void declareProbe(kiv::kit::BundleBuilder& bundle) {
    bundle.name("kiv.supportprobe");
    bundle.known(
        {"kiv.fileservice.IMonitor", "kiv.common.feature.Task", "kiv.common.feature.Action"});
    bundle.interface("kiv.supportprobe.IProbe");

    auto spy = bundle.component<Spy>("kiv.supportprobe.Spy").interface("kiv.supportprobe.IProbe");
    declareJournal(spy);
    spy.procedure<&Spy::onAdded>("onAdded", "#C #C")
        .procedure<&Spy::onRemoved>("onRemoved", "#C #C")
        .procedure<&Spy::onModified>("onModified", "#C #C")
        .procedure<&Spy::onRenamed>("onRenamed", "#C #C #C")
        .procedure<&Spy::onExec>("onExec", "~ZCkiv.common.feature.Action")
        .procedure<&Spy::onCheckChanged>("onCheckChanged", "!7")
        .procedure<&Spy::onTaskAdded>("onTaskAdded", "#B")
        .procedure<&Spy::onTaskChanged>("onTaskChanged", "#B")
        .procedure<&Spy::onTaskRemoved>("onTaskRemoved", "#B");

    auto monitor =
        bundle.component<Monitor>("kiv.supportprobe.Monitor").interface("kiv.fileservice.IMonitor");
    declareJournal(monitor);
    monitor.procedure<&Monitor::watch>("watch", "#C");

    auto task = bundle.component<Task>("kiv.supportprobe.Task")
                    .interface("kiv.supportprobe.IProbe")
                    .feature("kiv.common.feature.Task");
    declareJournal(task);
    task.procedure<&Task::setup>("setup", "#B !l !l !l")
        .procedure<&Task::getId>("getId", ")B")
        .procedure<&Task::getLabel>("getLabel", ")C")
        .procedure<&Task::getIconUrl>("getIconUrl", ")C")
        .procedure<&Task::getRange>("getRange", ")l )l")
        .procedure<&Task::getValue>("getValue", ")l")
        .procedure<&Task::getSupportStop>("getSupportStop", ")7 )7");

    auto watcher = bundle.component<LogWatcher>("kiv.supportprobe.LogWatcher")
                       .interface("kiv.supportprobe.IProbe");
    declareLogListener(watcher);
    auto forwarder = bundle.component<LogForwarder>("kiv.supportprobe.LogForwarder")
                         .interface("kiv.supportprobe.IProbe");
    declareLogListener(forwarder);
}

}  // namespace

KIV_BUNDLE(declareProbe)
