#pragma once
// A listener component for tests that records what a log's signals announce and, for new
// records, what it could read of them during the delivery.

#include <functional>
#include <string>
#include <vector>

#include "kiv/component/basiccomponent.h"
#include "kiv/component/metaobject.h"
#include "kiv/runtime/logcomponent.h"

namespace kivtest {

// Connects itself to the four signals of a log and journals each delivery.
class LogListener : public kiv::BasicComponent {
public:
    struct Event {
        std::string kind;  // "add", "remove", "current" or "clear"
        std::wstring channel;
        int index = -1;
        std::wstring text;  // the added record as read during the delivery
        float level = -1;
        bool readable = false;
    };

    explicit LogListener(kiv::Log& log) : log_(log) {
        meta_ = new kiv::MetaObject(nullptr, "kiv.test.LogListener", "kiv.test.ILogListener",
                                    nullptr, false);
        meta_->registerKpcCallBack("onAdd", "#C !l", &LogListener::onAdd);
        meta_->registerKpcCallBack("onRemove", "#C", &LogListener::onRemove);
        meta_->registerKpcCallBack("onCurrent", "#C", &LogListener::onCurrent);
        meta_->registerKpcCallBack("onClear", "", &LogListener::onClear);
        runtimeData().create(meta_, this, nullptr, false);
    }

    // Connects all four slots; true when every connection was made.
    bool connectAll() {
        return log_.connectSignal(kiv::LOG_SIGNAL_ADD_RECORD, this, "onAdd") &&
               log_.connectSignal(kiv::LOG_SIGNAL_REMOVE_CHANNEL, this, "onRemove") &&
               log_.connectSignal(kiv::LOG_SIGNAL_CURRENT_CHANNEL, this, "onCurrent") &&
               log_.connectSignal(kiv::LOG_SIGNAL_CLEAR_ALL, this, "onClear");
    }

    std::vector<std::string> kinds() const {
        std::vector<std::string> out;
        for (const Event& event : events) out.push_back(event.kind);
        return out;
    }

    std::vector<Event> events;
    // Runs after an "add" delivery was journalled.
    std::function<void(const Event&)> afterAdd;

private:
    static LogListener& self(kiv::IComponent* c) { return *static_cast<LogListener*>(c); }

    void journal(const char* kind, const std::wstring& channel) {
        Event event;
        event.kind = kind;
        event.channel = channel;
        events.push_back(event);
    }

    static kiv::RESULT onAdd(kiv::IComponent* c, void** args) {
        LogListener& listener = self(c);
        Event event;
        event.kind = "add";
        event.channel = *static_cast<std::wstring*>(args[1]);
        event.index = *static_cast<int*>(args[2]);
        event.readable =
            listener.log_.getRecordByIndex(event.channel, event.index, event.text, event.level);
        listener.events.push_back(event);
        if (listener.afterAdd) listener.afterAdd(event);
        return kiv::RESULT_OK;
    }
    static kiv::RESULT onRemove(kiv::IComponent* c, void** args) {
        self(c).journal("remove", *static_cast<std::wstring*>(args[1]));
        return kiv::RESULT_OK;
    }
    static kiv::RESULT onCurrent(kiv::IComponent* c, void** args) {
        self(c).journal("current", *static_cast<std::wstring*>(args[1]));
        return kiv::RESULT_OK;
    }
    static kiv::RESULT onClear(kiv::IComponent* c, void**) {
        self(c).journal("clear", std::wstring());
        return kiv::RESULT_OK;
    }

    kiv::Log& log_;
    kiv::MetaObject* meta_;
};

}  // namespace kivtest
