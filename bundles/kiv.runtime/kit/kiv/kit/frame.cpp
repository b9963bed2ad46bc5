#include "kiv/kit/frame.h"

#include <exception>
#include <map>
#include <set>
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
#include "kiv/host/rmiservicetable.h"
#include "kiv/kit/builder.h"
#include "kiv/kit/kitlog.h"

namespace kiv::kit {

namespace {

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
    std::map<std::string, Singleton> singletons;
    std::set<std::string> creating;
    std::vector<ComponentWeakHandle> serverComponents;
};

FrameState* frameState = nullptr;

FrameState& state() {
    if (frameState == nullptr) frameState = new FrameState();
    return *frameState;
}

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
    if (made == nullptr) {
        made = new BundleDeclaration();
        BundleBuilder builder(*made);
        declare(builder);
        made->seal();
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
    return guarded(
        "start",
        [&] {
            FrameState& frame = state();
            frame.bundle.attach(bundle);
            if (!frame.bundle.isValid()) {
                releaseSingletons();
                return 0;
            }
            BundleDeclaration& tables = ownDeclaration(declare);
            bundle->setContext(tables.factoryTable.data(), tables.serviceTable.data(),
                               tables.stubTable.data());
            return 1;
        },
        0);
}

int runBundle() {
    return guarded(
        "run",
        [] {
            runServerDescription();
            return 1;
        },
        1);
}

void stopBundle() {
    guarded(
        "stop",
        [] {
            releaseServerComponents();
            releaseSingletons();
            state().bundle.detach();
            return 0;
        },
        0);
}

IBundle* currentBundle() {
    return state().bundle.get();
}

IComponent* findSingleton(const MetaObject& meta) {
    FrameState& frame = state();
    auto found = frame.singletons.find(meta.componentClass());
    return found != frame.singletons.end() ? found->second.instance : nullptr;
}

bool registerSingleton(IComponent* instance, ReleaseFunction release) {
    if (instance == nullptr) return false;
    const std::string& classId = instance->metaObject().componentClass();
    return state().singletons.emplace(classId, Singleton{instance, release}).second;
}

void deleteSingleton(IComponent* instance) {
    delete instance;
}

void releaseSingletons() {
    std::map<std::string, Singleton> singletons;
    singletons.swap(state().singletons);
    for (auto& [classId, singleton] : singletons) {
        if (singleton.instance == nullptr) continue;
        singleton.instance->runtimeData().prepareToRelease();
        if (singleton.release != nullptr) singleton.release(singleton.instance);
    }
}

SingletonCreation::SingletonCreation(const MetaObject& meta) : classId_(meta.componentClass()) {
    entered_ = state().creating.insert(classId_).second;
    if (!entered_) {
        logOrigin(L"单例异常", 0, "bundles/" + bundleName() + "/" + bundleName() + "/Bundle", 74,
                  "递归创建单例 " + classId_);
    }
}

SingletonCreation::~SingletonCreation() {
    if (entered_) state().creating.erase(classId_);
}

RESULT publishService(const std::string& fullName, IComponent* component,
                      const std::string& procedure) {
    const BundleDeclaration* declared = state().declaration;
    if (declared != nullptr && !declared->remoteServices.empty() &&
        declared->remoteServices.count(fullName) == 0) {
        logText(L"Bundle", 1,
                "拒绝发布远程服务 " + fullName + "：不在 " + bundleName() + " 的远程服务列表中");
        return RESULT_NONE;
    }
    const RESULT result = registerSharedServiceToRMI(fullName, component, procedure);
    if (result == RESULT_OK) {
        logText(L"Bundle", 3, "发布远程服务 " + fullName + " (" + procedure + ")");
    }
    return result;
}

bool runServerDescription() {
    FrameState& frame = state();
    frame.serverComponents.clear();  // an earlier run's components are forgotten, not released
    std::wstring path;
    if (!getResourceDefine(bundleName() + ".file.server", path)) return true;
    data::Record description;
    if (readXML(path, true, true, description) != RESULT_OK) return true;
    const unsigned int components = description.countForKeyword("component");
    for (unsigned int i = 0; i < components; ++i) {
        const data::Record& entry = description.const_at("component", i);
        std::string classId;
        if (!entry.getValueByName("name", classId) || classId.empty()) continue;
        IComponent* component = createComponent(classId, nullptr);
        if (component == nullptr) continue;
        ComponentWeakHandle held = acquireComponentWeakRef(component);
        if (held.get() == nullptr) continue;
        frame.serverComponents.push_back(std::move(held));
        const unsigned int services = entry.countForKeyword("service");
        for (unsigned int s = 0; s < services; ++s) {
            const data::Record& service = entry.const_at("service", s);
            std::string procedure;
            if (!service.getValueByName("name", procedure) || procedure.empty()) continue;
            std::string fullName;
            if (!service.getValueByName("fullname", fullName) || fullName.empty()) {
                fullName = classId + "." + procedure;
            }
            publishService(fullName, component, procedure);
        }
    }
    return true;
}

bool releaseServerComponents() {
    std::vector<ComponentWeakHandle> components;
    components.swap(state().serverComponents);
    for (ComponentWeakHandle& held : components) {
        if (IComponent* component = held.get()) component->release();
    }
    return true;
}

}  // namespace kiv::kit
