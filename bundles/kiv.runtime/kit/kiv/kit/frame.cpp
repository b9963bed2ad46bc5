/*
 * Carries a bundle library through its life. Starting builds the declaration once and hands its
 * tables to the runtime, running creates the components of the server description and registers
 * their declared services, and stopping releases those components, then the singletons, and then
 * calls the stop hook. All of this shares one FrameState per library. A singleton is made under a
 * SingletonCreation guard, which holds the singleton lock from the lookup until the new instance
 * is registered.
 */
#include "kiv/kit/frame.h"

#include <exception>
#include <map>
#include <vector>

#include "kiv/bundle/definelookup.h"
#include "kiv/component/bundlewrapper.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/eventslotweakhandle.h"
#include "kiv/component/ibundle.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/metaobject.h"
#include "kiv/data/record.h"
#include "kiv/data/recordxml.h"
#include "kiv/kit/builder.h"
#include "kiv/kit/kitlog.h"
#include "kiv/rmi/rmiservicetable.h"

namespace kiv::kit {

namespace {

// A registered instance and the function that frees it. With a null release the instance is only
// prepared for release and never freed here.
struct Singleton {
    IComponent* instance = nullptr;
    ReleaseFunction release = nullptr;
};

// The static state of one bundle library. Never destroyed: the runtime may still call the
// stop entry after this library's static objects are gone (a host that never stopped the
// runtime stops it while the runtime library unloads).
struct FrameState {
    const BundleDeclaration* declaration = nullptr;
    BundleWrapper bundle;
    // Recursive because the guard keeps it locked while the constructor runs, and on that same
    // thread findSingleton, registerSingleton and nested singleton creations lock it again.
    std::recursive_mutex singletonLock;  // guards `singletons` and every singleton creation
    std::map<std::string, Singleton> singletons;
    // Weak, since a component may be gone before the bundle stops; the release then skips it.
    std::vector<ComponentWeakHandle> serverComponents;
    bool started = false;  // the last start succeeded and no stop followed
};

// The singleton classes this thread is constructing, innermost last. Trivially destructible,
// so that no thread-exit handler keeps the library loaded.
constexpr int kMaxNestedCreations = 64;
// Points at the class ids held by the meta objects, so a meta object must outlive the creation it
// is used for.
thread_local const std::string* creatingHere[kMaxNestedCreations];
thread_local int creatingDepth = 0;

bool isCreatingHere(const std::string& classId) {
    for (int i = 0; i < creatingDepth; ++i) {
        // Compares the text, so two meta objects of the same class id count as one class.
        if (*creatingHere[i] == classId) return true;
    }
    return false;
}

FrameState* frameState = nullptr;

FrameState& state() {
    if (frameState == nullptr) frameState = new FrameState();
    return *frameState;
}

// Empty until the declaration is sealed. A declare function that throws is therefore logged as
// "ERROR: start : <reason>", without a bundle name.
std::string bundleName() {
    const BundleDeclaration* declared = state().declaration;
    return declared != nullptr ? declared->name : std::string();
}

// The library's unload runs both releases once more; after a stop they find nothing.
struct Teardown {
    ~Teardown() {
        if (frameState == nullptr) return;  // never used (a library opened only to be read)
        releaseServerComponents();
        releaseSingletons();
    }
} teardown;

// Runs an entry point's work; an exception is logged as "ERROR: <entry> <bundle>".
template <class Work>
auto guarded(const char* entry, Work work, decltype(work()) failed) {
    try {
        // The entry points are called from outside the library, so their exceptions end here. The
        // caller picks the value that stands for failure.
        return work();
    } catch (const std::exception& e) {
        logText(L"Bundle", 0,
                std::string("ERROR: ") + entry + " " + bundleName() + ": " + e.what());
    } catch (...) {
        logText(L"Bundle", 0, std::string("ERROR: ") + entry + " " + bundleName());
    }
    return failed;
}

// Made once; kept for the library's life: the runtime holds its tables.
BundleDeclaration& ownDeclaration(DeclareFunction declare) {
    static BundleDeclaration* made = nullptr;
    // The declare function runs on the first call only; a later call returns the same object and
    // ignores its argument.
    if (made == nullptr) {
        made = new BundleDeclaration();
        BundleBuilder builder(*made);
        declare(builder);
        made->seal();
        installThreadGate(made->threadGate);
        // Set last, so that currentDeclaration does not hand out a declaration that is still being
        // built.
        state().declaration = made;
    }
    return *made;
}

}  // namespace

const BundleDeclaration& declaration(DeclareFunction declare) {
    return ownDeclaration(declare);
}

const BundleDeclaration* currentDeclaration() {
    return state().declaration;
}

int startBundle(IBundle* bundle, DeclareFunction declare) {
    FrameState& frame = state();
    frame.started = false;
    const int started = guarded(
        "start",
        [&] {
            frame.bundle.attach(bundle);
            if (!frame.bundle.isValid()) return 0;
            BundleDeclaration& tables = ownDeclaration(declare);
            // The runtime gets raw pointers into the vectors of the declaration. Adding to a table
            // after this point could move its storage and leave those pointers dangling.
            bundle->setContext(tables.factoryTable.data(), tables.serviceTable.data(),
                               tables.stubTable.data());
            // The hook runs after setContext, when the tables are already in place. No hook counts
            // as success.
            if (tables.onStart == nullptr || tables.onStart()) return 1;
            logText(L"Bundle", 0, "ERROR: start " + bundleName() + ": the start hook failed");
            return 0;
        },
        0);
    if (started == 0) {
        // The runtime never stops a bundle whose start failed: what the start made goes now.
        guarded(
            "start",
            [] {
                releaseSingletons();
                return 0;
            },
            0);
        // Outside the guarded part, so the bundle is detached even when a release throws.
        frame.bundle.detach();
        return 0;
    }
    frame.started = true;
    return 1;
}

// Reports success even after an exception: a server description that can't be carried out is
// logged but does not fail the bundle.
int runBundle() {
    return guarded(
        "run",
        [] {
            runServerDescription();
            return 1;
        },
        1);
}

// The releases and the hook are guarded separately, so a throwing release does not keep the hook
// from running. The hook runs after both releases and no longer finds the singletons that existed
// before.
void stopBundle() {
    FrameState& frame = state();
    guarded(
        "stop",
        [] {
            releaseServerComponents();
            releaseSingletons();
            return 0;
        },
        0);
    // After a failed start, or on a second stop, started is false and the hook is not called.
    if (frame.started && frame.declaration != nullptr && frame.declaration->onStop != nullptr) {
        guarded(
            "stop",
            [&] {
                frame.declaration->onStop();
                return 0;
            },
            0);
    }
    frame.started = false;
    // Detached last, so that currentBundle still answers during the releases and in the stop hook.
    frame.bundle.detach();
}

IBundle* currentBundle() {
    return state().bundle.get();
}

IComponent* findSingleton(const MetaObject& meta) {
    FrameState& frame = state();
    std::lock_guard<std::recursive_mutex> hold(frame.singletonLock);
    auto found = frame.singletons.find(meta.componentClass());
    return found != frame.singletons.end() ? found->second.instance : nullptr;
}

bool registerSingleton(IComponent* instance, ReleaseFunction release) {
    if (instance == nullptr) return false;
    // The key comes from the instance's own meta object, so its runtime data must be bound before
    // it is registered; createSingleton gets this from detail::construct.
    const std::string& classId = instance->metaObject().componentClass();
    FrameState& frame = state();
    std::lock_guard<std::recursive_mutex> hold(frame.singletonLock);
    // emplace does not replace: the first registration of a class stays, and a second returns
    // false with its instance still the caller's to free.
    return frame.singletons.emplace(classId, Singleton{instance, release}).second;
}

void deleteSingleton(IComponent* instance) {
    delete instance;
}

void releaseSingletons() {
    std::map<std::string, Singleton> singletons;
    {
        FrameState& frame = state();
        std::lock_guard<std::recursive_mutex> hold(frame.singletonLock);
        // Taken out under the lock but released after it, so destructors run without the lock
        // held. A lookup from a destructor finds none of the instances being released, and a
        // repeated call has nothing to do. The release order is that of the class ids, not of
        // creation.
        singletons.swap(frame.singletons);
    }
    for (auto& [classId, singleton] : singletons) {
        if (singleton.instance == nullptr) continue;
        singleton.instance->runtimeData().prepareToRelease();
        if (singleton.release != nullptr) singleton.release(singleton.instance);
    }
}

// Ends in one of three states: existing() is set, entered() is true and the caller must construct,
// or neither holds and the creation is refused. As the lock is held for the guard's life, a second
// thread asking for the same class waits and then finds the finished instance.
SingletonCreation::SingletonCreation(const MetaObject& meta) : hold_(state().singletonLock) {
    const std::string& classId = meta.componentClass();
    existing_ = findSingleton(meta);
    if (existing_ != nullptr) return;
    // Refuses a class already under construction on this thread, and also a 65th nested creation,
    // since the array has 64 places.
    if (isCreatingHere(classId) || creatingDepth == kMaxNestedCreations) {
        logOrigin(L"单例异常", 0, "bundles/" + bundleName() + "/" + bundleName() + "/Bundle", 74,
                  "递归创建单例 " + classId);
        return;
    }
    creatingHere[creatingDepth++] = &classId;
    classId_ = &classId;
    entered_ = true;
}

SingletonCreation::~SingletonCreation() {
    // A guard that added nothing must remove nothing. One that entered also removes its entry when
    // the constructor throws, so a later attempt isn't mistaken for recursion.
    if (!entered_) return;
    // Guards end in reverse order of their making on one thread.
    if (creatingDepth > 0 && creatingHere[creatingDepth - 1] == classId_) --creatingDepth;
}

namespace {

// Registers the service and logs the registration as a detail; false when it failed.
bool registerService(const std::string& fullName, IComponent* component,
                     const std::string& procedure) {
    if (registerSharedServiceToRMI(fullName, component, procedure) != RESULT_OK) return false;
    logText(L"Bundle", 4, "注册远程服务 " + fullName);
    return true;
}

void logRefusedService(const std::string& fullName) {
    logText(L"Bundle", 1, "远程服务 " + fullName + " 未经声明发布, 不注册");
}

}  // namespace

// Accepts a service only when the declaration lists the component's class, the procedure and the
// full name together. A refusal and a failed registration both return RESULT_NONE; only the
// refusal is logged here.
RESULT publishService(const std::string& fullName, IComponent* component,
                      const std::string& procedure) {
    const BundleDeclaration* declared = state().declaration;
    if (component == nullptr || declared == nullptr ||
        !declared->publishes(component->metaObject().componentClass(), procedure, fullName)) {
        logRefusedService(fullName);
        return RESULT_NONE;
    }
    return registerService(fullName, component, procedure) ? RESULT_OK : RESULT_NONE;
}

// Checks the description against the declaration entry by entry, because the file is read at run
// time. An entry that doesn't fit is skipped and the next one is tried.
void applyServerDescription(const BundleDeclaration& declaration, const data::Record& description,
                            std::vector<ComponentWeakHandle>& created) {
    const unsigned int components = description.countForKeyword("component");
    for (unsigned int i = 0; i < components; ++i) {
        const data::Record& entry = description.const_at("component", i);
        std::string classId;
        if (!entry.getValueByName("name", classId) || classId.empty()) continue;
        if (!declaration.publishesClass(classId)) {
            logText(L"Bundle", 1, "服务描述的组件 " + classId + " 未经声明发布, 不创建");
            continue;
        }
        IComponent* component = createComponent(classId, nullptr);
        if (component == nullptr) continue;
        ComponentWeakHandle held = acquireComponentWeakRef(component);
        if (held.get() == nullptr) continue;
        // Stored before its services are registered. The vector is the caller's, so if a later
        // step throws, the components made so far are still known to releaseServerComponents.
        created.push_back(std::move(held));
        const unsigned int services = entry.countForKeyword("service");
        for (unsigned int s = 0; s < services; ++s) {
            const data::Record& service = entry.const_at("service", s);
            std::string procedure;
            if (!service.getValueByName("name", procedure) || procedure.empty()) continue;
            std::string fullName;
            if (!service.getValueByName("fullname", fullName) || fullName.empty()) {
                // Class "demo.Clock" with procedure "now" becomes "demo.Clock.now". The
                // declaration is then asked about this completed name, not about the missing one.
                fullName = classId + "." + procedure;
            }
            if (!declaration.publishes(classId, procedure, fullName)) {
                logRefusedService(fullName);
                continue;
            }
            registerService(fullName, component, procedure);
        }
    }
}

bool runServerDescription() {
    FrameState& frame = state();
    frame.serverComponents.clear();  // an earlier run's components are forgotten, not released
    if (frame.declaration == nullptr) return true;
    std::wstring path;
    // No declaration, no resource entry or an unreadable file each means there is nothing to
    // publish, so the result is true on every path.
    if (!getResourceDefine(bundleName() + ".file.server", path)) return true;
    data::Record description;
    if (readXML(path, true, true, description) != RESULT_OK) return true;
    applyServerDescription(*frame.declaration, description, frame.serverComponents);
    return true;
}

bool releaseServerComponents() {
    std::vector<ComponentWeakHandle> components;
    // Emptied before the first release, so a second call, such as the one at unload, does not
    // release a component twice.
    components.swap(state().serverComponents);
    for (ComponentWeakHandle& held : components) {
        if (IComponent* component = held.get()) component->release();
    }
    return true;
}

}  // namespace kiv::kit
