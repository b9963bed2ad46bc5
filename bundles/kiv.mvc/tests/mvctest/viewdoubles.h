#pragma once
// Doubles around the data views: a view as a view set sees it, writing its plugs, loads and
// selections to a journal all such views share, a listener of the views' data signal, and the
// component a property view asks to apply its edits.

#include <string>
#include <vector>

#include "kiv/component/basiccomponent.h"
#include "kiv/component/eventslotweakhandle.h"
#include "kiv/component/metaobject.h"
#include "kiv/data/record.h"
#include "kiv/data/recordref.h"
#include "mvctest/recorder.h"

namespace kiv::mvctest {

// Journals "<name> plug <slot> <class>", "<name> loadUI <class>" and "<name> select <list>
// <class name> <guid>" to the shared journal; releases the component it was given to release
// when it loads.
class RecordingDBView : public PassiveComponent {
public:
    RecordingDBView(MetaObject* meta, IComponent* parent) {
        runtimeData().create(meta, this, parent, true);
    }
    ~RecordingDBView() override { runtimeData().release(); }

    bool installPlugToSlot(const std::string& slot, IComponent* plug) override;
    RESULT setName(const std::string& name) {
        name_ = name;
        return RESULT_OK;
    }
    RESULT releaseOnLoad(IComponent* other) {
        other_.assign(other);
        return RESULT_OK;
    }
    RESULT loadUI(IComponent* datasetManager);
    RESULT onObjectSelect(const std::string& list, const std::string& className,
                          data::RecordRef object);
    RESULT sharedJournal(std::vector<std::string>& out);
    RESULT clearShared();

private:
    std::string name_;
    ComponentWeakHandle other_;
};

// Counts "kiv.mvc.signal.view.ViewDataChanged" as "changed <value>" entries.
class ViewDataListener : public PassiveComponent {
public:
    ViewDataListener(MetaObject* meta, IComponent* parent) {
        runtimeData().create(meta, this, parent, true);
    }
    ~ViewDataListener() override { runtimeData().release(); }
    RESULT onViewDataChanged(bool changed) {
        journal_.add(std::string("changed ") + (changed ? "1" : "0"));
        return RESULT_OK;
    }
    RESULT journal(std::vector<std::string>& out) { return journal_.read(out); }

private:
    Journal journal_;
};

// What a property view's "ComponentView" answers: journals "set <path> <group>" and "rename
// <path> <name>" (a group as "<keyword> name=value ..."), accepting until told to refuse.
class RecordingComponentView : public PassiveComponent {
public:
    RecordingComponentView(MetaObject* meta, IComponent* parent) {
        runtimeData().create(meta, this, parent, true);
    }
    ~RecordingComponentView() override { runtimeData().release(); }
    RESULT requestSetProperty(const std::string& path, const data::Record& group);
    RESULT requestChangeKeyword(const std::string& path, const std::string& name);
    RESULT refuse(bool refusing) {
        refusing_ = refusing;
        return RESULT_OK;
    }
    RESULT journal(std::vector<std::string>& out) { return journal_.read(out); }

private:
    Journal journal_;
    bool refusing_ = false;
};

// A module editor of the property "Width" as a property view runs it: its own "scene" (it
// answers "kiv.gui.IUiView"), whose dialog is accepted; it hands back "_width" one more than it
// was given.
class PropertyModuleDouble : public PassiveComponent {
public:
    PropertyModuleDouble(MetaObject* meta, IComponent* parent) {
        runtimeData().create(meta, this, parent, true);
    }
    ~PropertyModuleDouble() override { runtimeData().release(); }
    IComponent* getPlug(const std::string& name) override {
        return name == "scene" ? this : nullptr;
    }
    RESULT activeModule() { return RESULT_OK; }
    RESULT runModule() { return RESULT_OK; }
    RESULT setModuleValue(const data::Record& input);
    RESULT getModuleValue(data::Record& output);
    RESULT execDialog(int& kind) {
        kind = 1;
        return RESULT_OK;
    }

private:
    int width_ = 0;
};

}  // namespace kiv::mvctest
