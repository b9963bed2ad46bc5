// A bundle library for the runtime's tests: classes made from its description, a class
// registered in code, static services, and counters of its entry points.

#include "kiv/component/basiccomponent.h"
#include "kiv/component/bundlewrapper.h"
#include "kiv/component/ibundle.h"
#include "kiv/component/metaobject.h"
#include "kiv/data/variant.h"

#define KIV_TEST_EXPORT extern "C" __attribute__((visibility("default")))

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
kiv::BundleWrapper self;

// A component that counts the language announcements it receives.
class Greeter : public kiv::BasicComponent {
public:
    int translations = 0;
};

IComponent* createGreeter(MetaObject* meta, IComponent* parent) {
    auto* greeter = new Greeter();
    greeter->runtimeData().create(meta, greeter, parent, true);
    return greeter;
}

// Hands out one instance for every call: it went through creation before.
IComponent* createShared(MetaObject* meta, IComponent* parent) {
    static Greeter* shared = nullptr;
    if (shared == nullptr) {
        shared = new Greeter();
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

// greet: "#l )l" -> the input plus 100.
RESULT greet(IComponent*, void** args) {
    *static_cast<int*>(args[2]) = *static_cast<int*>(args[1]) + 100;
    return kiv::RESULT_OK;
}

RESULT onTranslate(IComponent* component, void**) {
    ++static_cast<Greeter*>(component)->translations;
    return kiv::RESULT_OK;
}

// translations: ")l" -> how many language announcements the component saw.
RESULT translations(IComponent* component, void** args) {
    *static_cast<int*>(args[1]) = static_cast<Greeter*>(component)->translations;
    return kiv::RESULT_OK;
}

// Static service: "#l )l" -> twice the input.
RESULT doubleService(void** args) {
    *static_cast<int*>(args[2]) = 2 * *static_cast<int*>(args[1]);
    return kiv::RESULT_OK;
}

RESULT throwingService(void**) {
    throw 3;
}

kiv::ComponentCreateFunction creates[] = {createGreeter, createShared, createNever, nullptr};
kiv::BundleServiceFunction services[] = {doubleService, throwingService, nullptr};
kiv::KpcCallback callbacks[] = {greet, onTranslate, translations, nullptr};

}  // namespace

KIV_TEST_EXPORT int startBundle(kiv::IBundle* bundle) {
    ++counts.start;
    self.attach(bundle);
    bundle->setContext(creates, services, callbacks);
    // Registered before the description names the same class with another create function.
    bundle->registerComponent("kiv.testbundle.Direct", "kiv.testbundle.IGreeter", createDirect,
                              false);
    bundle->registerValue("data.fromCode", kiv::data::Variant(42));
    return 1;
}

KIV_TEST_EXPORT int runBundle(kiv::IBundle*) {
    ++counts.run;
    return 1;
}

KIV_TEST_EXPORT void stopBundle() {
    ++counts.stop;
    self.detach();
}

// How often an entry point ran: "start", "run" or "stop"; -1 for another name.
KIV_TEST_EXPORT int testBundleEntryCount(const char* entry) {
    const std::string name = entry != nullptr ? entry : "";
    if (name == "start") return counts.start;
    if (name == "run") return counts.run;
    if (name == "stop") return counts.stop;
    return -1;
}
