/*
 * Builds a component class in memory from a definition record and a table of callbacks, so tests
 * can create, call and signal real components with no bundle on disk. The method indexes in the
 * record are positions in that table, so the two have to change together. The registrar creates
 * both meta objects over one bundle object, gives record and table to the widget's, and takes both
 * classes out of the factory when it ends. Widgets made through the class's create function pick
 * up their counters from one static pointer, which a test sets just before creating.
 */
#pragma once
// Shared test support of the component model: a bundle object, a test component class defined
// from a definition record, and a guard that restores the component services.

#include <map>
#include <string>
#include <vector>

#include "kiv/component/basiccomponent.h"
#include "kiv/component/componentfactory.h"
#include "kiv/component/componentservices.h"
#include "kiv/component/ibundle.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"

namespace kivtest {

// Restores the process-wide component services when the scope ends.
class ServicesGuard {
public:
    // Takes a full copy, so the guard must be constructed before the test changes a service;
    // otherwise it would restore the change.
    ServicesGuard() : saved_(kiv::componentServices()) {}
    // Runs on an early return from a failed ASSERT as well, so a replaced service does not leak
    // into the next test.
    ~ServicesGuard() { kiv::componentServices() = saved_; }

private:
    kiv::ComponentServices saved_;
};

// A bundle object with a name and a folder; counts references and is never freed by them.
class TestBundle : public kiv::IBundle {
public:
    explicit TestBundle(std::string name, std::wstring folder = L"")
        : name_(std::move(name)), folder_(std::move(folder)) {}

    // Public so that a test can check the balance: equal numbers of `addRef` and `release` bring
    // it back to 0, and a surplus release makes it negative.
    int refs = 0;

    void addRef() override { ++refs; }
    void release() override { --refs; }
    void stop() override {}
    void setFolder(const std::wstring& folder) override { folder_ = folder; }
    const std::wstring& folder() override { return folder_; }
    const std::string& name() override { return name_; }
    void setName(const std::string& name) override { name_ = name; }
    void noOperation() override {}
    kiv::data::Record& description() override { return kiv::data::Record::nil(); }
    // This and the lookups and registrations below turn everything down. Test classes are
    // registered with the factory directly, not through the bundle.
    bool addResourceDefine(const std::string&, const std::wstring&, int) override { return false; }
    bool registerValue(const std::string&, const kiv::data::Variant&) override { return false; }
    bool registerService(const std::string&, const std::string&, const std::string&,
                         kiv::BundleServiceFunction) override {
        return false;
    }
    kiv::BundleServiceFunction findService(const std::string&, std::string&,
                                           std::string&) override {
        return nullptr;
    }
    kiv::RESULT callService(const std::string&, void**) override { return kiv::RESULT_NO_SERVICE; }
    kiv::MetaObject* registerComponent(const std::string&, const std::string&,
                                       kiv::ComponentCreateFunction, bool) override {
        return nullptr;
    }
    kiv::MetaObject* metaObject(const std::string&) override { return nullptr; }
    kiv::IComponent* createComponentByName(const std::string&, kiv::IComponent*) override {
        return nullptr;
    }
    // Reports success but stores nothing, so the three context getters below still answer null
    // afterwards.
    bool setContext(void*, void*, void*) override { return true; }
    void* context() override { return nullptr; }
    void* contextData() override { return nullptr; }
    void* contextFunctions() override { return nullptr; }
    const kiv::data::Record& enumDefine(const std::string&) override {
        return kiv::data::Record::nil();
    }
    const kiv::data::Record& structDefine(const std::string&) override {
        return kiv::data::Record::nil();
    }
    void setDefines(kiv::data::Record&, kiv::data::Record&) override {}
    bool run() override { return false; }

private:
    std::string name_;
    std::wstring folder_;
};

// The test class "kiv.test.Widget": one property "Value" (an int32) reachable by name, and the
// procedures its definition binds to the callbacks below. Counts what happens to it.
class Widget : public kiv::BasicComponent {
public:
    struct Trace {
        int destroyed = 0;
        int parentChanges = 0;
    };

    // The trace is borrowed and must outlive the widget, whose destructor still writes to it. With
    // null nothing is counted.
    explicit Widget(Trace* trace = nullptr) : trace_(trace) {}
    ~Widget() override {
        alive = false;
        if (trace_) ++trace_->destroyed;
    }

    bool alive = true;
    int value = 0;
    int pings = 0;

    // Also counts the change to no parent, so attaching a widget and detaching it again gives 2.
    void onParentChanged() override {
        if (trace_) ++trace_->parentChanges;
    }
    kiv::RESULT write(kiv::data::Record& out) override {
        out.setValueByName("Value", value);
        return kiv::RESULT_OK;
    }
    kiv::RESULT read(const kiv::data::Record& in) override {
        // A record without a usable "Value" is answered with RESULT_NONE rather than an error.
        return in.getValueByName("Value", value) ? kiv::RESULT_OK : kiv::RESULT_NONE;
    }
    kiv::RESULT setProperty(const std::string& name, const kiv::data::Record& in,
                            const kiv::Order& order) override {
        if (name != "Value") return kiv::RESULT_NO_PROPERTY;
        // The field to read is named by the order's first item. `getProperty` adds "value" to the
        // order and writes the field of that name, so its output can be passed straight back in.
        return in.getValueByName(order.getItem(0, "value"), value) ? kiv::RESULT_OK
                                                                   : kiv::RESULT_NONE;
    }
    kiv::RESULT getProperty(const std::string& name, kiv::data::Record& out,
                            kiv::Order& order) override {
        if (name != "Value") return kiv::RESULT_NO_PROPERTY;
        order.addItem("value");
        out.setValueByName("value", value);
        return kiv::RESULT_OK;
    }

    // Shared by the whole process and not reset by `create`: it applies to every later widget
    // until a test changes it, so it must not be left pointing at a trace that has ended.
    static Trace* nextTrace;  // trace handed to the next widget made by `create`

    static kiv::IComponent* create(kiv::MetaObject* meta, kiv::IComponent* parent) {
        auto* widget = new Widget(nextTrace);
        // The parent is passed in at creation, with no separate `setParent` call, and the final
        // true marks the widget as managed.
        widget->runtimeData().create(meta, widget, parent, true);
        return widget;
    }

    // Procedure callbacks, in the order of the definition's indexes.
    static kiv::RESULT getValue(kiv::IComponent* c, void** args) {
        *static_cast<int*>(args[1]) = static_cast<Widget*>(c)->value;
        return kiv::RESULT_OK;
    }
    // The value travels through args[1], a pointer to an int owned by the caller: `getValue`
    // writes there and this one reads from it. Neither touches args[0].
    static kiv::RESULT setValue(kiv::IComponent* c, void** args) {
        static_cast<Widget*>(c)->value = *static_cast<int*>(args[1]);
        return kiv::RESULT_OK;
    }
    static kiv::RESULT reset(kiv::IComponent* c, void**) {
        static_cast<Widget*>(c)->value = 0;
        return kiv::RESULT_OK;
    }
    // Both the ping signal slot and the theme notification slot are bound to this callback, so
    // `pings` counts the two together.
    static kiv::RESULT onPing(kiv::IComponent* c, void**) {
        ++static_cast<Widget*>(c)->pings;
        return kiv::RESULT_OK;
    }
    // Throws a plain int, which a handler for std::exception does not catch; a caller needs a
    // catch-all to contain it.
    static kiv::RESULT fail(kiv::IComponent*, void**) { throw 42; }

    static const kiv::KpcCallback* callbacks() {
        // Position is meaning here: 0 is getValue, 1 setValue, 2 reset, 3 onPing and 4 fail. A new
        // callback goes at the end, or the indexes in the definition shift. Being static, the
        // table stays valid after the call.
        static const kiv::KpcCallback table[] = {getValue, setValue, reset, onPing, fail};
        return table;
    }
    // Has to equal the number of entries in the table above, as the array's size is lost once it
    // is returned as a pointer.
    static constexpr int kCallbackCount = 5;

private:
    Trace* trace_;
};

// Inline, so that every test source including this header shares one variable instead of defining
// its own.
inline Widget::Trace* Widget::nextTrace = nullptr;

constexpr const char* kWidgetClass = "kiv.test.Widget";
constexpr const char* kWidgetInterface = "kiv.test.IWidget";
constexpr const char* kSingletonClass = "kiv.test.Single";
constexpr const char* kPingSignal = "kiv.test.signal.widget.ping";
constexpr const char* kThemeNotify = "kiv.test.notify.theme.changed";

// The definition record of the widget class, as a bundle's definition files give it.
inline void fillWidgetDefinition(kiv::data::Record& define) {
    define.setValueByName("interface", kWidgetInterface);
    kiv::data::Record& value = define.get("properties").push("Value");
    // `gi` and `si` are the table positions of getter and setter: 0 selects getValue and 1
    // setValue.
    value.setValueByName("get", "#l").setValueByName("gi", 0);
    value.setValueByName("set", "#l").setValueByName("si", 1);
    define.get("services").push("reset").setValueByName("key", "").setValueByName("methodindex", 2);
    define.get("services").push("fail").setValueByName("key", "").setValueByName("methodindex", 4);
    kiv::data::Record& ping = define.get("signals").push("ping");
    ping.setValueByName("signaltype", kPingSignal).setValueByName("key", "#l");
    ping.setValueByName("response", true);
    // The slot has the same signal type and key as the signal above, so one widget can listen to
    // another of the same class.
    kiv::data::Record& onPing = define.get("signalslots").push("onPing");
    onPing.setValueByName("signaltype", kPingSignal).setValueByName("key", "#l");
    onPing.setValueByName("methodindex", 3);
    kiv::data::Record& onTheme = define.get("notifyslots").push("onTheme");
    onTheme.setValueByName("notifytype", kThemeNotify).setValueByName("key", "");
    onTheme.setValueByName("methodindex", 3);
}

// Registers the widget class (and a singleton class) with the component factory for one test.
class WidgetClasses {
public:
    WidgetClasses() : bundle_("kiv.test") {
        // `bundle_` is declared last, yet it is already constructed here, because all members are
        // initialised before the constructor body runs.
        widget =
            new kiv::MetaObject(&bundle_, kWidgetClass, kWidgetInterface, Widget::create, false);
        kiv::data::Record define;
        fillWidgetDefinition(define);
        // The definition is set before the class is registered below, so nobody can find the class
        // in the factory without its methods.
        widget->setDefine(define, Widget::callbacks(), Widget::kCallbackCount);
        // Uses the same create function, so a singleton is a Widget too, but it is given no
        // definition record.
        single = new kiv::MetaObject(&bundle_, kSingletonClass, "kiv.test.ISingle", Widget::create,
                                     true);
        kiv::ComponentFactory::instance().registerClass(widget);
        kiv::ComponentFactory::instance().registerClass(single);
    }
    // Frees both names for the next test's registration. This body runs before `bundle_` is
    // destroyed, so the classes leave the factory while their bundle still exists.
    ~WidgetClasses() {
        kiv::ComponentFactory::instance().unregisterClass(kWidgetClass);
        kiv::ComponentFactory::instance().unregisterClass(kSingletonClass);
    }
    TestBundle& bundle() { return bundle_; }

    kiv::MetaObject* widget;
    kiv::MetaObject* single;

private:
    TestBundle bundle_;
};

}  // namespace kivtest
