#pragma once
// Test support of module composition: the module test bundle (a counter, a display, a label and
// a stand-in UI view that journals its calls), definitions written as record text, the fixed
// texts of the lines module composition logs, and the count of live components.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "component_testkit.h"
#include "kiv/bundle/bundlemanager.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/componentfactory.h"
#include "kiv/component/eventid.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"
#include "kiv/module/modulecomponent.h"
#include "kiv/module/modulecreation.h"
#include "kiv/module/vm.h"
#include "kiv/resources/resourcepath.h"
#include "kiv/runtime/componentmanager.h"
#include "kiv/runtime/globals.h"
#include "kiv/runtime/logcomponent.h"
#include "kivtest/tempdir.h"
#include "log_testkit.h"
#include "platform/fileio.h"

namespace kivtest {

// The signal of the test modules' counter.
inline const kiv::EventId kModuleChanged("kiv.testmodule.signal.changed", "#l");

// The parts of a module of the test bundle: a counter and a display.
constexpr const char* kParts =
    "counter{ string component=\"kiv.testmodule.Counter\"; }"
    " display{ string component=\"kiv.testmodule.Display\"; }";

// Releases a component at the end of its scope.
struct ReleaseComponent {
    void operator()(kiv::IComponent* component) const {
        if (component) component->release();
    }
};
using ComponentPtr = std::unique_ptr<kiv::IComponent, ReleaseComponent>;

// A record read from its text form.
class Definition : public kiv::data::Record {
public:
    explicit Definition(const std::string& text) { EXPECT_TRUE(loadFromString(text)) << text; }
};

// "m{ bool valid=true; <body> }": a valid module definition around its body.
inline std::string validModule(const std::string& body, const std::string& id = "m") {
    return id + "{ bool valid=true; " + body + " }";
}

// A script engine that journals what its module asks of it. Procedures answer `kpcResult`; a
// procedure named "throw" throws.
class RecordingScript : public kiv::vm::IScript {
public:
    explicit RecordingScript(kiv::vm::IModule* module) : module_(module) { ++alive; }
    ~RecordingScript() override { --alive; }

    static inline int alive = 0;
    // Runs inside onModuleInit, with the module.
    static inline std::function<void(kiv::vm::IModule&)> onInit;
    // Runs inside onModuleDestroy.
    static inline std::function<void()> onDestroy;

    std::vector<std::string> journal;
    kiv::RESULT kpcResult = kiv::RESULT_OK;

    const std::string& name() const override { return name_; }
    void setName(const std::string& name) override { name_ = name; }
    const kiv::IComponent* component() const override { return module_->moduleComponent(); }
    kiv::IComponent* component() override { return module_->moduleComponent(); }
    const kiv::vm::IVM* vm() const override { return nullptr; }
    kiv::vm::IVM* vm() override { return nullptr; }
    void setAttribute(const std::string& name, const std::string& text) override {
        journal.push_back("setAttribute:" + name + "=" + text);
    }
    kiv::IComponent* getPlug(const std::string& name) override {
        journal.push_back("getPlug:" + name);
        return nullptr;
    }
    bool getPlugs(const std::string& name, std::vector<kiv::IComponent*>&) override {
        journal.push_back("getPlugs:" + name);
        return false;
    }
    bool installPlugToSlot(const std::string& name, kiv::IComponent*) override {
        journal.push_back("installPlugToSlot:" + name);
        return true;
    }
    void uninstallPlugFromSlot(const std::string& name, kiv::IComponent*) override {
        journal.push_back("uninstallPlugFromSlot:" + name);
    }
    void onInstallPlug(const std::string& name, kiv::IComponent*) override {
        journal.push_back("onInstallPlug:" + name);
    }
    void onUninstallPlug(const std::string& name, kiv::IComponent*) override {
        journal.push_back("onUninstallPlug:" + name);
    }
    bool isReady() override { return ready; }
    kiv::RESULT onRunLater(const std::list<kiv::data::Variant>&) override {
        journal.push_back("onRunLater");
        return kiv::RESULT_OK;
    }
    kiv::RESULT write(kiv::data::Record&) override {
        journal.push_back("write");
        return kiv::RESULT_NO_SERVICE;
    }
    kiv::RESULT read(const kiv::data::Record&) override {
        journal.push_back("read");
        return kiv::RESULT_NO_SERVICE;
    }
    kiv::RESULT setProperty(const std::string& name, const kiv::data::Record&,
                            const kiv::Order&) override {
        journal.push_back("setProperty:" + name);
        return kiv::RESULT_OK;
    }
    kiv::RESULT getProperty(const std::string& name, kiv::data::Record&, kiv::Order&) override {
        journal.push_back("getProperty:" + name);
        return kiv::RESULT_OK;
    }
    void onModuleDestroy() override {
        journal.push_back("onModuleDestroy");
        if (onDestroy) onDestroy();
    }
    bool supportKpc(const std::string&) override { return false; }
    kiv::RESULT onModuleInit() override {
        journal.push_back("onModuleInit");
        if (onInit) onInit(*module_);
        return kiv::RESULT_OK;
    }
    kiv::RESULT onModuleActive() override {
        journal.push_back("onModuleActive");
        return kiv::RESULT_OK;
    }
    kiv::RESULT onModuleRun() override {
        journal.push_back("onModuleRun");
        return kiv::RESULT_OK;
    }
    kiv::RESULT kpc(const std::string& name, void**) override {
        journal.push_back("kpc:" + name);
        if (name == "throw") throw 5;
        return kpcResult;
    }

    bool ready = true;

private:
    kiv::vm::IModule* module_;
    std::string name_;
};

// The script machine "record", which makes RecordingScripts.
class RecordingVM : public kiv::vm::IVM {
public:
    // Registers the machine once for the process.
    static void install() {
        static const bool registered = kiv::vm::registerVM(new RecordingVM);
        (void)registered;
    }
    const std::string& name() const override { return name_; }
    kiv::vm::IScript* createScript(kiv::vm::IModule* module) override {
        return new RecordingScript(module);
    }
    void onScriptDestroyed(kiv::vm::IScript*) override {}

private:
    std::string name_ = "record";
};

// The script record of a module run by the recording machine, with optional member lists.
inline std::string recordingScript(const std::string& lists = "") {
    return "extend{ script{ string type=\"record\"; record{ } " + lists + " } }";
}

inline RecordingScript& recordingScriptOf(newmodule::ModuleComponent* module) {
    return *static_cast<RecordingScript*>(module->script());
}

// The class "kiv.test.Watcher": slots for the module signals and the counter's "changed", each
// counting its calls and running `onSignal` with the slot's name.
class Watcher : public kiv::BasicComponent {
public:
    static constexpr const char* kClass = "kiv.test.Watcher";

    std::map<std::string, int> counts;
    // Runs on every slot call of every watcher, with the watcher and the slot's name.
    static inline std::function<void(Watcher&, const std::string&)> onSignal;

    static kiv::IComponent* create(kiv::MetaObject* meta, kiv::IComponent* parent) {
        auto* watcher = new Watcher();
        watcher->runtimeData().create(meta, watcher, parent, true);
        return watcher;
    }
};

// Registers the watcher class for the scope.
class WatcherClass {
public:
    WatcherClass() : bundle_("kiv.test") {
        meta_ = new kiv::MetaObject(&bundle_, Watcher::kClass, "kiv.test.IWatcher", Watcher::create,
                                    false);
        declare("onInit", kiv::moduleInitEvent(), &slot<0>);
        declare("onActive", kiv::moduleActiveEvent(), &slot<1>);
        declare("onRun", kiv::moduleRunEvent(), &slot<2>);
        declare("onChanged", kModuleChanged, &slot<3>);
        kiv::ComponentFactory::instance().registerClass(meta_);
    }
    ~WatcherClass() { kiv::ComponentFactory::instance().unregisterClass(Watcher::kClass); }

private:
    static constexpr const char* kSlots[] = {"onInit", "onActive", "onRun", "onChanged"};
    template <int N>
    static kiv::RESULT slot(kiv::IComponent* component, void**) {
        auto& watcher = *static_cast<Watcher*>(component);
        ++watcher.counts[kSlots[N]];
        if (Watcher::onSignal) Watcher::onSignal(watcher, kSlots[N]);
        return kiv::RESULT_OK;
    }
    void declare(const char* name, const kiv::EventId& id, kiv::KpcCallback callback) {
        meta_->addSignalSlot(name, id);
        meta_->registerKpcCallBack(name, id.mask(), callback);
    }

    TestBundle bundle_;
    kiv::MetaObject* meta_;
};

// The test bundles' folder is searched; the module test bundle is loaded; the module log lines
// of each test are collected.
class ModuleTest : public ::testing::Test {
protected:
    static constexpr const char* kCounter = "kiv.testmodule.Counter";
    static constexpr const char* kDisplay = "kiv.testmodule.Display";
    static constexpr const char* kLabel = "kiv.testmodule.Label";

    static void SetUpTestSuite() {
        const std::string root = KIV_TEST_BUNDLE_ROOT;
        kiv::appendResourcePath(std::wstring(root.begin(), root.end()), L"test bundles");
        kiv::appendResourcePath(std::filesystem::path(moduleFolder().path()).wstring(),
                                L"test modules");
        RecordingVM::install();
    }
    void TearDown() override {
        RecordingScript::onInit = nullptr;
        RecordingScript::onDestroy = nullptr;
        Watcher::onSignal = nullptr;
    }

    // A folder on the search path for module files; writes a file into it.
    static const TempDir& moduleFolder() {
        static const TempDir folder;  // removed when the process ends
        return folder;
    }
    static void writeModuleFile(const std::string& name, const std::string& bytes) {
        const std::string path = moduleFolder().file(name);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        ASSERT_TRUE(kiv::platform::writeFileAtomic(path, bytes.data(), bytes.size()));
    }
    ModuleTest() : listener_(kiv::Log::instance()) {}
    void SetUp() override {
        ASSERT_NE(kiv::BundleManager::instance().getBundle("kiv.testmodule"), nullptr);
        ASSERT_TRUE(listener_.connectAll());
        liveBefore_ = kiv::ComponentManager::instance().count();
    }

    // The module of the definition text, or null.
    static newmodule::ModuleComponent* create(const std::string& text,
                                              kiv::IComponent* parent = nullptr) {
        return static_cast<newmodule::ModuleComponent*>(
            kiv::createModule(Definition(text), parent));
    }

    // The fixed texts of the lines logged on the channel since the test began, without their
    // origin prefix.
    std::vector<std::wstring> logged(const std::wstring& channel = L"nmodule") const {
        std::vector<std::wstring> out;
        for (const LogListener::Event& event : listener_.events) {
            if (event.kind != "add" || event.channel != channel) continue;
            const std::size_t end = event.text.find(L"] ");
            out.push_back(end == std::wstring::npos ? event.text : event.text.substr(end + 2));
        }
        return out;
    }

    // Registered components beyond those alive when the test began.
    long liveComponents() const {
        return static_cast<long>(kiv::ComponentManager::instance().count()) -
               static_cast<long>(liveBefore_);
    }

    // The stand-in view's journal: one child per call, in order.
    static std::vector<std::string> calls(kiv::IComponent* view) {
        kiv::data::Record journal;
        view->write(journal);
        std::vector<std::string> out;
        for (unsigned i = 0; i < journal.count(); ++i) out.push_back(journal.const_at(i).keyword());
        return out;
    }

    // A procedure with one int output ("getValue", "lastValue", ...): its value, or -100 when
    // the call does not answer 3.
    static int intOf(kiv::IComponent* component, const char* procedure) {
        int value = 0;
        kiv::ProcArgs args;
        args.push(&value);
        return component->kpc(procedure, args.data()) == kiv::RESULT_OK ? value : -100;
    }
    // A procedure with one int input.
    static kiv::RESULT callWith(kiv::IComponent* component, const char* procedure, int value) {
        kiv::ProcArgs args;
        args.push(&value);
        return component->kpc(procedure, args.data());
    }

private:
    LogListener listener_;
    std::size_t liveBefore_ = 0;
};

}  // namespace kivtest
