#pragma once
// Doubles around a table data view: a filter that passes objects by a predicate and counts its
// calls, a bound widget that journals the DB view's notices and answers its edit calls, and a
// listener for the two-argument data view signals.

#include <functional>
#include <string>
#include <vector>

#include "kiv/component/basiccomponent.h"
#include "kiv/component/eventid.h"
#include "kiv/component/metaobject.h"
#include "kiv/store/btable.h"

namespace mvc3test {

// Offers "process" and "hasField" as a filter of the "DataViewFilter" slot.
class FilterDouble : public kiv::BasicComponent {
public:
    FilterDouble() {
        meta_ = new kiv::MetaObject(nullptr, "kiv.test.FilterDouble", "kiv.test.IFilterDouble",
                                    nullptr, false);
        meta_->registerKpcCallBack("process", "#P #B", &FilterDouble::onProcess);
        meta_->registerKpcCallBack("hasField", "#C", &FilterDouble::onHasField);
        runtimeData().create(meta_, this, nullptr, false);
    }
    ~FilterDouble() override { runtimeData().release(); }

    // The answer of "process" for an object id.
    std::function<kiv::RESULT(const std::string&)> answer = [](const std::string&) {
        return kiv::RESULT_OK;
    };
    std::wstring field;  // the field "hasField" answers 3 for
    int processed = 0;

private:
    static kiv::RESULT onProcess(kiv::IComponent* self, void** args) {
        auto* filter = static_cast<FilterDouble*>(self);
        ++filter->processed;
        return filter->answer(*static_cast<std::string*>(args[2]));
    }
    static kiv::RESULT onHasField(kiv::IComponent* self, void** args) {
        auto* filter = static_cast<FilterDouble*>(self);
        return *static_cast<std::wstring*>(args[1]) == filter->field ? kiv::RESULT_OK
                                                                     : kiv::RESULT_NONE;
    }
    kiv::MetaObject* meta_;
};

// Offers the procedures of both widget features (of the display one only, without edits);
// journals "valid", "invalid", "regen", "redraw", "cursor <id>", "end", "cancel", then runs its
// afterCall hook.
class WidgetDouble : public kiv::BasicComponent {
public:
    explicit WidgetDouble(std::vector<std::string>* journal, std::string name = "",
                          bool edits = true)
        : journal_(journal), name_(std::move(name)) {
        meta_ = new kiv::MetaObject(nullptr, "kiv.test.WidgetDouble", "kiv.test.IWidgetDouble",
                                    nullptr, false);
        meta_->registerKpcCallBack("onDataViewValid", "", [](kiv::IComponent* s, void**) {
            return static_cast<WidgetDouble*>(s)->note("valid");
        });
        meta_->registerKpcCallBack("onDataViewInvalid", "", [](kiv::IComponent* s, void**) {
            return static_cast<WidgetDouble*>(s)->note("invalid");
        });
        meta_->registerKpcCallBack("onDataViewRegen", "", [](kiv::IComponent* s, void**) {
            return static_cast<WidgetDouble*>(s)->note("regen");
        });
        meta_->registerKpcCallBack("onDataViewRedraw", "", [](kiv::IComponent* s, void**) {
            return static_cast<WidgetDouble*>(s)->note("redraw");
        });
        meta_->registerKpcCallBack(
            "onDataViewCursorChange", "#B", [](kiv::IComponent* s, void** args) {
                return static_cast<WidgetDouble*>(s)->note("cursor " +
                                                           *static_cast<std::string*>(args[1]));
            });
        if (edits) {
            meta_->registerKpcCallBack("endEdit", "", [](kiv::IComponent* s, void**) {
                auto* widget = static_cast<WidgetDouble*>(s);
                widget->note("end");
                return widget->editAnswer;
            });
            meta_->registerKpcCallBack("cancelEdit", "", [](kiv::IComponent* s, void**) {
                auto* widget = static_cast<WidgetDouble*>(s);
                widget->note("cancel");
                return widget->editAnswer;
            });
        }
        runtimeData().create(meta_, this, nullptr, false);
    }
    ~WidgetDouble() override { runtimeData().release(); }

    kiv::RESULT editAnswer = kiv::RESULT_OK;
    // Runs after each journalled call.
    std::function<void()> afterCall;

private:
    kiv::RESULT note(const std::string& what) {
        journal_->push_back(name_.empty() ? what : name_ + " " + what);
        if (afterCall) afterCall();
        return kiv::RESULT_OK;
    }
    std::vector<std::string>* journal_;
    std::string name_;
    kiv::MetaObject* meta_;
};

// Listens to a data view signal with an id and a field ("#B #C", or "#B #C #x"), journals the
// ids and answers `answer`.
class IdFieldListener : public kiv::BasicComponent {
public:
    IdFieldListener() {
        meta_ = new kiv::MetaObject(nullptr, "kiv.test.IdFieldListener",
                                    "kiv.test.IIdFieldListener", nullptr, false);
        meta_->registerKpcCallBack("onIdField", "#B #C", &IdFieldListener::onIdField);
        meta_->registerKpcCallBack("onIdFieldValue", "#B #C #x", &IdFieldListener::onIdField);
        meta_->registerKpcCallBack("onId", "#B", &IdFieldListener::onIdField);
        runtimeData().create(meta_, this, nullptr, false);
    }
    ~IdFieldListener() override { runtimeData().release(); }

    bool listen(kiv::IComponent* source, const char* id, const char* key) {
        const std::string k = key;
        const char* slot = k == "#B" ? "onId" : k == "#B #C" ? "onIdField" : "onIdFieldValue";
        return source->runtimeData().connectEventListener(kiv::EventId(id, key), this, slot, false);
    }

    std::vector<std::string> ids;
    kiv::RESULT answer = kiv::RESULT_OK;
    std::function<void(const std::string&)> onHeard;

private:
    static kiv::RESULT onIdField(kiv::IComponent* self, void** args) {
        auto* listener = static_cast<IdFieldListener*>(self);
        const std::string id = *static_cast<std::string*>(args[1]);
        listener->ids.push_back(id);
        if (listener->onHeard) listener->onHeard(id);
        return listener->answer;
    }
    kiv::MetaObject* meta_;
};

}  // namespace mvc3test
