// A bundle library for the runtime's tests, made with the kit: classes from its declaration
// (a plain one, one whose create function hands out one shared instance, one whose create
// function throws, a class also registered in code at start), static services, resources,
// defines, features and a signal, and counters of its entry points. The malformed entries the
// loader tests need are the hand-written part of its description (malformed.xml).

#include <string>

#include "kiv/component/basiccomponent.h"
#include "kiv/component/ibundle.h"
#include "kiv/component/metaobject.h"
#include "kiv/data/variant.h"
#include "kiv/kit/entry.h"

namespace {

using kiv::IComponent;
using kiv::MetaObject;
using kiv::RESULT;

struct EntryCounts {
    int start = 0;
    int run = 0;
    int stop = 0;
};

EntryCounts counts;

class IGreeter : public kiv::BasicComponent {
public:
    // The input plus 100.
    virtual RESULT greet(int in, int& out) = 0;
    virtual void onTranslate() = 0;
    // How many language announcements the component saw.
    virtual RESULT translations(int& out) = 0;
};

class Greeter : public IGreeter {
public:
    RESULT greet(int in, int& out) override {
        out = in + 100;
        return kiv::RESULT_OK;
    }
    void onTranslate() override { ++translations_; }
    RESULT translations(int& out) override {
        out = translations_;
        return kiv::RESULT_OK;
    }

private:
    int translations_ = 0;
};

IComponent* createGreeter(MetaObject* meta, IComponent* parent) {
    auto* greeter = new Greeter();
    greeter->runtimeData().create(meta, greeter, parent, true);
    return greeter;
}

// The instance createShared hands out, until it is released.
Greeter* shared = nullptr;

class SharedGreeter : public Greeter {
public:
    ~SharedGreeter() override { shared = nullptr; }
};

// Hands out one instance for every call: it went through creation before. Once released, the
// next call makes a new one.
IComponent* createShared(MetaObject* meta, IComponent* parent) {
    if (shared == nullptr) {
        shared = new SharedGreeter();
        shared->runtimeData().create(meta, shared, parent, true);
    }
    return shared;
}

IComponent* createDirect(MetaObject* meta, IComponent* parent) {
    return createGreeter(meta, parent);
}

IComponent* createNever(MetaObject*, IComponent*) {
    throw 7;
}

// Twice the input.
RESULT doubleService(int in, int& out) {
    out = 2 * in;
    return kiv::RESULT_OK;
}

// Reads the array itself, so that its exception reaches the runtime.
RESULT throwingService(void**) {
    throw 3;
}

void declareTestBundle(kiv::kit::BundleBuilder& bundle) {
    bundle.name("kiv.testbundle");
    bundle.interface("kiv.testbundle.IBase");
    bundle.interface<IGreeter>("kiv.testbundle.IGreeter", "kiv.testbundle.IBase")
        .procedure<&IGreeter::greet>("greet", "#l )l")
        .procedure<&IGreeter::onTranslate>("onTranslate", "")
        .procedure<&IGreeter::translations>("translations", ")l");
    bundle.interface("kiv.testbundle.IOrphan");

    bundle.component<Greeter>("kiv.testbundle.Greeter")
        .implements<IGreeter>()
        .feature("kiv.common.feature.Translate")
        .feature("kiv.testbundle.feature.Greeter")
        .feature("kiv.testbundle.feature.Counting");
    bundle.component<Greeter>("kiv.testbundle.Shared")
        .implements<IGreeter>()
        .factory(createShared)
        .feature("kiv.common.feature.Translate");
    bundle.component<Greeter>("kiv.testbundle.Failing").implements<IGreeter>().factory(createNever);
    // Registered in code at start, with another create function: the first one stays.
    bundle.component<Greeter>("kiv.testbundle.Direct").implements<IGreeter>().factory(createNever);
    // Declared a singleton, yet every request makes a new instance.
    bundle.component<Greeter>("kiv.testbundle.Single")
        .implements<IGreeter>()
        .factory(createGreeter, true);

    bundle.service<&doubleService>("kiv.testbundle.service.double", "#l )l", "twice the input");
    bundle.rawService("kiv.testbundle.service.throws", "", "", throwingService);

    bundle.feature("kiv.common.feature.Translate").service("onTranslate", "");
    bundle.feature("kiv.testbundle.feature.Greeter").service("greet", "#l )l");
    bundle.known({"kiv.testbundle.feature.Counting"});  // from the feature file
    bundle.signal("kiv.testbundle.signal.greeter.greeted", "#l");

    bundle.enumDefine("Color", {{"red", 1}, {"green", 2}});
    bundle.structDefine("Point", {{"x", "l"}, {"y", "l"}});
    bundle.file("server", L"files/server.xml");
    bundle.icon("app", L"icons/app.png");
    bundle.image("splash", L"images/splash.png");
    bundle.module("main", L"modules/main.jm");
    bundle.value("title", kiv::data::Variant(std::wstring(L"测试包")));
    bundle.value("fromCode", kiv::data::Variant(7));
}

}  // namespace

KIV_BUNDLE_DECLARATION(declareTestBundle)

KIV_BUNDLE_EXPORT int startBundle(kiv::IBundle* bundle) {
    ++counts.start;
    if (kiv::kit::startBundle(bundle, &declareTestBundle) == 0) return 0;
    // Registered before the description names the same class with another create function.
    bundle->registerComponent("kiv.testbundle.Direct", "kiv.testbundle.IGreeter", createDirect,
                              false);
    bundle->registerValue("data.fromCode", kiv::data::Variant(42));
    return 1;
}

KIV_BUNDLE_EXPORT int runBundle(kiv::IBundle*) {
    ++counts.run;
    return kiv::kit::runBundle();
}

KIV_BUNDLE_EXPORT void stopBundle() {
    ++counts.stop;
    kiv::kit::stopBundle();
}

// How often an entry point ran: "start", "run" or "stop"; -1 for another name.
KIV_BUNDLE_EXPORT int testBundleEntryCount(const char* entry) {
    const std::string name = entry != nullptr ? entry : "";
    if (name == "start") return counts.start;
    if (name == "run") return counts.run;
    if (name == "stop") return counts.stop;
    return -1;
}
