// A bundle library for the module tests, made with the kit: a counter that signals its changes
// and plugs itself, a display that takes a counter and hears its changes, a plain label, and a
// stand-in for the GUI's UI view ("kiv.gui.UiView") that journals every call it receives. The
// view's class id lies outside the bundle and its procedures read their argument arrays
// themselves (so that a refused call is journaled too): it is registered in code at start.

#include <string>
#include <vector>

#include "kiv/component/basiccomponent.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/eventid.h"
#include "kiv/component/eventslotweakhandle.h"
#include "kiv/component/ibundle.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/order.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"
#include "kiv/kit/entry.h"
#include "kiv/module/uiviewcalls.h"

namespace {

using kiv::IComponent;
using kiv::MetaObject;
using kiv::RESULT;
using kiv::data::Record;

constexpr const char* kChangedId = "kiv.testmodule.signal.changed";
const kiv::EventId kChanged(kChangedId, "#l");

// "Value": an int32, also read and written as a property record (its first order item,
// default "value").
class Counter : public kiv::BasicComponent {
public:
    // Public so that Display::sourceValue can read it straight from the plugged counter, without a
    // procedure call.
    int value = 0;

    RESULT getValue(int& out) {
        out = value;
        return kiv::RESULT_OK;
    }
    // Stores without sending kChanged. The "tick" slot calls this too, so a counter that hears
    // another counter's change takes over the value and sends nothing further.
    void setValue(int in) { value = in; }
    // Adds the step and signals the new value.
    void bump(int step) {
        // The sum is stored before the signal is built, so receivers get the new value: from 3,
        // bump(2) sends 5. The one int pushed matches the "#l" given to kChanged, to the declared
        // signal and to the slots that hear it.
        value += step;
        kiv::ProcArgs signal;
        signal.push(&value);
        runtimeData().sendEvent(kChanged, signal.data());
    }
    RESULT getSupportSaveStatus(bool& out) {
        out = true;
        return kiv::RESULT_OK;
    }
    // The key "Value" is shared with setSaveStatus; renaming it in only one of the two would break
    // the restore.
    RESULT getSaveStatus(Record& status) {
        status.setValueByName("Value", value);
        return kiv::RESULT_OK;
    }
    RESULT setSaveStatus(const Record& status) {
        status.getValueByName("Value", value);
        return kiv::RESULT_OK;
    }

    // "self" hands out the counter itself, not a new object. Every other name gives null.
    IComponent* getPlug(const std::string& name) override {
        return name == "self" ? this : nullptr;
    }
    RESULT setProperty(const std::string& name, const Record& in,
                       const kiv::Order& order) override {
        if (name != "Value") return kiv::RESULT_NO_PROPERTY;
        // An empty order reads the entry "value"; an order whose first item is "x" reads the entry
        // "x" instead. A record that fails this read gives RESULT_NONE, which callers can tell
        // from RESULT_NO_PROPERTY for a wrong property name.
        return in.getValueByName(order.getItem(0, "value"), value) ? kiv::RESULT_OK
                                                                   : kiv::RESULT_NONE;
    }
    RESULT getProperty(const std::string& name, Record& out, kiv::Order& order) override {
        if (name != "Value") return kiv::RESULT_NO_PROPERTY;
        // Names the entry written below, so that record and order, if the order came in empty, can
        // be handed back to setProperty as they are.
        order.addItem("value");
        out.setValueByName("value", value);
        return kiv::RESULT_OK;
    }
};

// Takes one counter in its slot "source" and counts the changes it hears.
class Display : public kiv::BasicComponent {
public:
    void onChanged(int value) {
        lastValue_ = value;
        ++changes_;
    }
    RESULT lastValue(int& out) {
        out = lastValue_;
        return kiv::RESULT_OK;
    }
    RESULT changes(int& out) {
        out = changes_;
        return kiv::RESULT_OK;
    }
    // The source counter's value, -1 without one.
    RESULT sourceValue(int& out) {
        // The slot stores whatever component it is given. The cast of null is null, so an empty
        // slot and a plug that is no Counter both end in -1, the same answer as for a counter
        // whose value is -1.
        const auto* counter = dynamic_cast<Counter*>(source_.get());
        out = counter != nullptr ? counter->value : -1;
        return kiv::RESULT_OK;
    }

    // A second plug simply replaces the first. The display keeps a weak handle and never releases
    // the plug.
    bool installPlugToSlot(const std::string& slot, IComponent* plug) override {
        if (slot != "source") return false;
        source_.assign(plug);
        return true;
    }
    void uninstallPlugFromSlot(const std::string& slot, IComponent* plug) override {
        // A null plug clears the slot whatever it holds. Otherwise the plug must be the one held,
        // so uninstalling an earlier plug after it was replaced leaves its successor in place.
        if (slot == "source" && (plug == nullptr || plug == source_.get())) source_.reset();
    }

private:
    // Stays -1 until the first signal is heard; changes_ tells that state apart from a signalled
    // -1.
    int lastValue_ = -1;
    int changes_ = 0;
    kiv::ComponentWeakHandle source_;
};

// Adds nothing to BasicComponent: a component with an interface but no procedures, signals or
// plugs of its own.
class Label : public kiv::BasicComponent {};

// Journals every call; makes the components of its nodes and releases them when it goes.
class UiView : public kiv::BasicComponent {
public:
    ~UiView() override {
        // The handles are weak, so each one is asked for its component first. One that gives null,
        // such as the handle stored after a failed creation in addNode, is skipped.
        for (kiv::ComponentWeakHandle& node : nodes_) {
            if (IComponent* made = node.get()) made->release();
        }
    }

    // Returns the new child for the caller to fill. addNode finishes its entry before it creates a
    // component, so nothing that happens during the creation comes between the two.
    Record& journal(const char* call) { return journal_.push(call); }
    // A procedure the scene's "Refuse" property names answers 0.
    bool refuses(const std::string& procedure) const { return refused_ == procedure; }

    RESULT addNode(void** args) {
        newmodule::uiview::AddNodeArgs in{};
        // Journaled before the arguments are read, so a call with an unusable array still leaves
        // an entry, marked "refused". A call turned down through the "Refuse" property leaves a
        // full entry without that mark.
        Record& entry = journal("addNode");
        if (!newmodule::uiview::readAddNode(args, in)) {
            entry.setValueByName("refused", true);
            return kiv::RESULT_NONE;
        }
        entry.setValueByName("path", *in.path).setValueByName("component", *in.componentId);
        entry.setValueByName("index", *in.index);
        entry.push(*in.properties).setKeyword("properties");
        // Comes before the first write to *in.node, so a call refused by name leaves the caller's
        // node pointer as it was.
        if (refuses("addNode")) return kiv::RESULT_NONE;
        *in.node = nullptr;
        // This id gives the case of a call that succeeds yet delivers no component: RESULT_OK with
        // a null node.
        if (*in.componentId == "kiv.testmodule.Nothing") return kiv::RESULT_OK;
        *in.node = kiv::createComponent(*in.componentId, nullptr);
        // Stored even when the creation gave null; the destructor copes with that.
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
        // The scene is recorded as its handle number, so the journal holds plain data and no link
        // to the component.
        entry.setValueByName("scene", static_cast<long long>((*in.scene)->handle()));
        entry.push(*in.properties).setKeyword("properties");
        return refuses("addModule") ? kiv::RESULT_NONE : kiv::RESULT_OK;
    }
    RESULT setExtendData(void** args) {
        const Record* extend = newmodule::uiview::readSetExtendData(args);
        Record& entry = journal("setExtendData");
        // Unreadable arguments show only as a missing "extend" child; unlike addNode, this call
        // sets no "refused" mark and still answers RESULT_OK.
        if (extend != nullptr) entry.push(*extend).setKeyword("extend");
        return kiv::RESULT_OK;
    }

    RESULT setProperty(const std::string& name, const Record& value,
                       const kiv::Order& order) override {
        Record& entry = journal("setProperty");
        entry.setValueByName("name", name).setValueByName("order", order.string());
        entry.push(value);
        // Holds one name at a time: after "_what" = "addNode", a later "_what" = "addModule" lets
        // addNode through again. The property is journaled like every other one.
        if (name == "Refuse") value.getValueByName("_what", refused_);
        return kiv::RESULT_OK;
    }
    bool installPlugToSlot(const std::string& slot, IComponent* plug) override {
        // A null plug is journaled as 0, here and on uninstall.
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

// The view's procedures: the view itself checks each array (a refused call is journaled).
template <RESULT (UiView::*Call)(void**)>
RESULT viewCall(IComponent* component, void** args) {
    // Turns a member function into the plain function that registerKpcCallBack takes. A component
    // that is not a UiView gets RESULT_NONE, and nothing is journaled.
    auto* view = dynamic_cast<UiView*>(component);
    return view != nullptr ? (view->*Call)(args) : kiv::RESULT_NONE;
}

IComponent* createUiView(MetaObject* meta, IComponent* parent) {
    auto* view = new UiView();
    // The runtime data is set up with the meta object and the parent before the view is handed
    // out.
    view->runtimeData().create(meta, view, parent, true);
    return view;
}

void registerUiView(kiv::IBundle& bundle) {
    MetaObject* meta = bundle.registerComponent(newmodule::uiview::kViewClass, "kiv.gui.IUiView",
                                                createUiView, false);
    if (meta == nullptr) return;
    meta->registerKpcCallBack(newmodule::uiview::kAddNode, "#B #B #x #l -ZEkiv.IComponent",
                              viewCall<&UiView::addNode>);
    meta->registerKpcCallBack(newmodule::uiview::kAddModule, "#B #ZEkiv.IComponent #x #l",
                              viewCall<&UiView::addModule>);
    meta->registerKpcCallBack(newmodule::uiview::kSetExtendData, "#x",
                              viewCall<&UiView::setExtendData>);
    meta->addPlugslotType(newmodule::uiview::kModuleSlot, "kiv.IComponent", true, true);
}

void declareTestModule(kiv::kit::BundleBuilder& bundle) {
    bundle.name("kiv.testmodule");
    bundle.interface("kiv.testmodule.ICounter");
    bundle.interface("kiv.testmodule.IDisplay");
    bundle.interface("kiv.testmodule.ILabel");
    bundle.known({kChangedId});  // its one-part name is what the module tests use

    // "Value" is reachable as a getter and setter pair as well as through setProperty and
    // getProperty. The "tick" slot reuses setValue, which is why that method must keep taking a
    // single int.
    bundle.component<Counter>("kiv.testmodule.Counter")
        .interface("kiv.testmodule.ICounter")
        .getter<&Counter::getValue>("Value", ")l")
        .setter<&Counter::setValue>("Value", "#l")
        .procedure<&Counter::bump>("bump", "#l")
        .procedure<&Counter::getSupportSaveStatus>("getSupportSaveStatus", ")7")
        .procedure<&Counter::getSaveStatus>("getSaveStatus", "-x")
        .procedure<&Counter::setSaveStatus>("setSaveStatus", "#x")
        .signal(kChangedId, "#l")
        .signalSlot<&Counter::setValue>("tick", kChangedId, "#l")
        .plug("self", kiv::kit::componentType("kiv.testmodule.ICounter"));
    // The slot "source" asks for the same interface type that the counter's plug "self" offers;
    // the two names have to change together.
    bundle.component<Display>("kiv.testmodule.Display")
        .interface("kiv.testmodule.IDisplay")
        .procedure<&Display::lastValue>("lastValue", ")l")
        .procedure<&Display::changes>("changes", ")l")
        .procedure<&Display::sourceValue>("sourceValue", ")l")
        .signalSlot<&Display::onChanged>("onChanged", kChangedId, "#l")
        .plugSlot("source", kiv::kit::componentType("kiv.testmodule.ICounter"), true);
    bundle.component<Label>("kiv.testmodule.Label").interface("kiv.testmodule.ILabel");
}

}  // namespace

KIV_BUNDLE_DECLARATION(declareTestModule)

KIV_BUNDLE_EXPORT int startBundle(kiv::IBundle* bundle) {
    // A 0 from the kit is passed on at once, and the view is then not registered.
    if (kiv::kit::startBundle(bundle, &declareTestModule) == 0) return 0;
    registerUiView(*bundle);
    return 1;
}

KIV_BUNDLE_EXPORT int runBundle(kiv::IBundle*) {
    return kiv::kit::runBundle();
}

KIV_BUNDLE_EXPORT void stopBundle() {
    kiv::kit::stopBundle();
}
