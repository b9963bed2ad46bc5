// A bundle library for the module tests: a counter that signals its changes and plugs itself, a
// display that takes a counter and hears its changes, a plain label, and a stand-in for the GUI's
// UI view ("kiv.gui.UiView") that journals every call it receives.

#include <string>
#include <vector>

#include "kiv/component/basiccomponent.h"
#include "kiv/component/bundlewrapper.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/eventid.h"
#include "kiv/component/eventslotweakhandle.h"
#include "kiv/component/ibundle.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/order.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"
#include "kiv/module/uiviewcalls.h"

#define KIV_TEST_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using kiv::IComponent;
using kiv::MetaObject;
using kiv::RESULT;
using kiv::data::Record;

kiv::BundleWrapper bundleSelf;
const kiv::EventId kChanged("kiv.testmodule.signal.changed", "#l");

// "Value": an int32 read from the value record's first order item (default "value").
class Counter : public kiv::BasicComponent {
public:
    int value = 0;

    IComponent* getPlug(const std::string& name) override {
        return name == "self" ? this : nullptr;
    }
    RESULT setProperty(const std::string& name, const Record& in,
                       const kiv::Order& order) override {
        if (name != "Value") return kiv::RESULT_NO_PROPERTY;
        return in.getValueByName(order.getItem(0, "value"), value) ? kiv::RESULT_OK
                                                                   : kiv::RESULT_NONE;
    }
    RESULT getProperty(const std::string& name, Record& out, kiv::Order& order) override {
        if (name != "Value") return kiv::RESULT_NO_PROPERTY;
        order.addItem("value");
        out.setValueByName("value", value);
        return kiv::RESULT_OK;
    }
};

// Takes one counter in its slot "source" and counts the changes it hears.
class Display : public kiv::BasicComponent {
public:
    int lastValue = -1;
    int changes = 0;
    kiv::ComponentWeakHandle source;

    bool installPlugToSlot(const std::string& slot, IComponent* plug) override {
        if (slot != "source") return false;
        source.assign(plug);
        return true;
    }
    void uninstallPlugFromSlot(const std::string& slot, IComponent* plug) override {
        if (slot == "source" && (plug == nullptr || plug == source.get())) source.reset();
    }
};

class Label : public kiv::BasicComponent {};

// Journals every call; makes the components of its nodes and releases them when it goes.
class UiView : public kiv::BasicComponent {
public:
    ~UiView() override {
        for (kiv::ComponentWeakHandle& node : nodes_) {
            if (IComponent* made = node.get()) made->release();
        }
    }

    Record& journal(const char* call) { return journal_.push(call); }
    // A procedure the scene's "Refuse" property names answers 0.
    bool refuses(const std::string& procedure) const { return refused_ == procedure; }

    RESULT addNode(void** args) {
        newmodule::uiview::AddNodeArgs in{};
        Record& entry = journal("addNode");
        if (!newmodule::uiview::readAddNode(args, in)) {
            entry.setValueByName("refused", true);
            return kiv::RESULT_NONE;
        }
        entry.setValueByName("path", *in.path).setValueByName("component", *in.componentId);
        entry.setValueByName("index", *in.index);
        entry.push(*in.properties).setKeyword("properties");
        if (refuses("addNode")) return kiv::RESULT_NONE;
        *in.node = nullptr;
        if (*in.componentId == "kiv.testmodule.Nothing") return kiv::RESULT_OK;
        *in.node = kiv::createComponent(*in.componentId, nullptr);
        nodes_.emplace_back(*in.node);
        return *in.node != nullptr ? kiv::RESULT_OK : kiv::RESULT_NONE;
    }
    RESULT addModule(void** args) {
        newmodule::uiview::AddModuleArgs in{};
        Record& entry = journal("addModule");
        if (!newmodule::uiview::readAddModule(args, in)) {
            entry.setValueByName("refused", true);
            return kiv::RESULT_NONE;
        }
        entry.setValueByName("path", *in.path).setValueByName("index", *in.index);
        entry.setValueByName("scene", static_cast<long long>((*in.scene)->handle()));
        entry.push(*in.properties).setKeyword("properties");
        return refuses("addModule") ? kiv::RESULT_NONE : kiv::RESULT_OK;
    }
    RESULT setExtendData(void** args) {
        const Record* extend = newmodule::uiview::readSetExtendData(args);
        Record& entry = journal("setExtendData");
        if (extend != nullptr) entry.push(*extend).setKeyword("extend");
        return kiv::RESULT_OK;
    }

    RESULT setProperty(const std::string& name, const Record& value,
                       const kiv::Order& order) override {
        Record& entry = journal("setProperty");
        entry.setValueByName("name", name).setValueByName("order", order.string());
        entry.push(value);
        if (name == "Refuse") value.getValueByName("_what", refused_);
        return kiv::RESULT_OK;
    }
    bool installPlugToSlot(const std::string& slot, IComponent* plug) override {
        journal("installPlugToSlot")
            .setValueByName("slot", slot)
            .setValueByName("plug", static_cast<long long>(plug ? plug->handle() : 0));
        return true;
    }
    void uninstallPlugFromSlot(const std::string& slot, IComponent* plug) override {
        journal("uninstallPlugFromSlot")
            .setValueByName("slot", slot)
            .setValueByName("plug", static_cast<long long>(plug ? plug->handle() : 0));
    }
    // The journal: one child per call, in call order.
    RESULT write(Record& out) override {
        out.copyFrom(journal_, false);
        return kiv::RESULT_OK;
    }

private:
    Record journal_;
    std::vector<kiv::ComponentWeakHandle> nodes_;
    std::string refused_;
};

template <class T>
IComponent* create(MetaObject* meta, IComponent* parent) {
    auto* component = new T();
    component->runtimeData().create(meta, component, parent, true);
    return component;
}

template <class T>
T& as(IComponent* component) {
    return *static_cast<T*>(component);
}

// Counter: getValue ")l", setValue "#l", bump "#l" (adds and signals the new value), the save
// status procedures.
RESULT getValue(IComponent* c, void** args) {
    *static_cast<int*>(args[1]) = as<Counter>(c).value;
    return kiv::RESULT_OK;
}
RESULT setValue(IComponent* c, void** args) {
    as<Counter>(c).value = *static_cast<int*>(args[1]);
    return kiv::RESULT_OK;
}
RESULT bump(IComponent* c, void** args) {
    Counter& counter = as<Counter>(c);
    counter.value += *static_cast<int*>(args[1]);
    kiv::ProcArgs signal;
    signal.push(&counter.value);
    counter.runtimeData().sendEvent(kChanged, signal.data());
    return kiv::RESULT_OK;
}
RESULT getSupportSaveStatus(IComponent*, void** args) {
    *static_cast<bool*>(args[1]) = true;
    return kiv::RESULT_OK;
}
RESULT getSaveStatus(IComponent* c, void** args) {
    static_cast<Record*>(args[1])->setValueByName("Value", as<Counter>(c).value);
    return kiv::RESULT_OK;
}
RESULT setSaveStatus(IComponent* c, void** args) {
    static_cast<Record*>(args[1])->getValueByName("Value", as<Counter>(c).value);
    return kiv::RESULT_OK;
}

// Display: onChanged "#l", lastValue ")l", changes ")l", sourceValue ")l" (-1 without source).
RESULT onChanged(IComponent* c, void** args) {
    Display& display = as<Display>(c);
    display.lastValue = *static_cast<int*>(args[1]);
    ++display.changes;
    return kiv::RESULT_OK;
}
RESULT lastValue(IComponent* c, void** args) {
    *static_cast<int*>(args[1]) = as<Display>(c).lastValue;
    return kiv::RESULT_OK;
}
RESULT changes(IComponent* c, void** args) {
    *static_cast<int*>(args[1]) = as<Display>(c).changes;
    return kiv::RESULT_OK;
}
RESULT sourceValue(IComponent* c, void** args) {
    IComponent* source = as<Display>(c).source.get();
    *static_cast<int*>(args[1]) = source ? as<Counter>(source).value : -1;
    return kiv::RESULT_OK;
}

RESULT addNode(IComponent* c, void** args) {
    return as<UiView>(c).addNode(args);
}
RESULT addModule(IComponent* c, void** args) {
    return as<UiView>(c).addModule(args);
}
RESULT setExtendData(IComponent* c, void** args) {
    return as<UiView>(c).setExtendData(args);
}

kiv::ComponentCreateFunction creates[] = {create<Counter>, create<Display>, create<Label>,
                                          create<UiView>, nullptr};
kiv::KpcCallback callbacks[] = {getValue,      setValue,      bump,      getSupportSaveStatus,
                                getSaveStatus, setSaveStatus, onChanged, lastValue,
                                changes,       sourceValue,   addNode,   addModule,
                                setExtendData, nullptr};

}  // namespace

KIV_TEST_EXPORT int startBundle(kiv::IBundle* bundle) {
    bundleSelf.attach(bundle);
    bundle->setContext(creates, nullptr, callbacks);
    return 1;
}

KIV_TEST_EXPORT int runBundle(kiv::IBundle*) {
    return 1;
}

KIV_TEST_EXPORT void stopBundle() {
    bundleSelf.detach();
}
