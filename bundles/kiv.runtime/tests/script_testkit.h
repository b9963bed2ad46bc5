#pragma once
// Test support of the script host: a module component scripted by inline Lua text, and a
// debugging front end that records what it is told.

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "component_testkit.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/metaobject.h"
#include "kiv/data/record.h"
#include "kiv/module/vm.h"
#include "kiv/script/debugger.h"
#include "kiv/script/luamachine.h"
#include "kiv/script/scriptcomponent.h"

namespace kivtest {

constexpr const char* kModuleClass = "kiv.test.LuaModule";

// A module component that hands every operation to its script, as module components do.
class ScriptModule : public kiv::BasicComponent, public kiv::vm::IModule {
public:
    explicit ScriptModule(const std::string& id, const std::string& text) : id_(id) {
        record_.setValueByName("main", text);
    }
    ~ScriptModule() override {
        onDestroy_ = true;
        delete script_;
    }

    // IModule
    kiv::IComponent* moduleComponent() override { return this; }
    std::string moduleId() const override { return id_; }
    std::string guid() const override { return std::string(); }
    std::string scriptType() const override { return "lua"; }
    const kiv::data::Record& scriptRecord() const override { return record_; }
    kiv::vm::IScript* script() override { return script_; }
    void setScript(kiv::vm::IScript* script) override {
        if (script) script_ = script;
    }
    void clearScript() override { script_ = nullptr; }
    kiv::IComponent* part(const std::string& name) override {
        auto it = parts.find(name);
        return it == parts.end() ? nullptr : it->second;
    }
    bool setPart(const std::string&, kiv::IComponent*) override { return false; }
    kiv::IComponent* resetFeature(const std::string&, kiv::IComponent*) override { return nullptr; }
    kiv::IComponent* resetFeatureById(const std::string&, const std::string&) override {
        return nullptr;
    }
    bool resetReference(const std::string& name, kiv::IComponent* component) override {
        references[name] = component;
        return true;
    }

    // IComponent, answered by the script.
    kiv::RESULT kpc(const std::string& name, void** args) override {
        return script_ ? script_->kpc(name, args) : kiv::RESULT_EXCEPTION;
    }
    kiv::IComponent* getPlug(const std::string& name) override {
        return script_ ? script_->getPlug(name) : nullptr;
    }
    bool getPlugs(const std::string& slot, std::vector<kiv::IComponent*>& out) override {
        return script_ && script_->getPlugs(slot, out);
    }
    bool installPlugToSlot(const std::string& slot, kiv::IComponent* plug) override {
        return script_ && script_->installPlugToSlot(slot, plug);
    }
    void uninstallPlugFromSlot(const std::string& slot, kiv::IComponent* plug) override {
        if (script_) script_->uninstallPlugFromSlot(slot, plug);
    }
    void onInstallPlug(const std::string& slot, kiv::IComponent* plug) override {
        ++installs;
        if (script_ && !onDestroy_) script_->onInstallPlug(slot, plug);
    }
    void onUninstallPlug(const std::string& slot, kiv::IComponent* plug) override {
        ++uninstalls;
        if (script_ && !onDestroy_) script_->onUninstallPlug(slot, plug);
    }
    bool isReady() override { return !script_ || script_->isReady(); }
    kiv::RESULT onRunLater(const std::list<kiv::data::Variant>& items) override {
        return script_ ? script_->onRunLater(items) : kiv::RESULT_NONE;
    }
    kiv::RESULT write(kiv::data::Record& out) override {
        return script_ ? script_->write(out) : kiv::RESULT_OK;
    }
    kiv::RESULT read(const kiv::data::Record& in) override {
        return script_ ? script_->read(in) : kiv::RESULT_OK;
    }
    kiv::RESULT setProperty(const std::string& name, const kiv::data::Record& value,
                            const kiv::Order& order) override {
        return script_ ? script_->setProperty(name, value, order) : kiv::RESULT_NO_PROPERTY;
    }
    kiv::RESULT getProperty(const std::string& name, kiv::data::Record& out,
                            kiv::Order& order) override {
        return script_ ? script_->getProperty(name, out, order) : kiv::RESULT_NO_PROPERTY;
    }

    kiv::lua::Script* luaScript() { return static_cast<kiv::lua::Script*>(script_); }

    std::map<std::string, kiv::IComponent*> parts;
    std::map<std::string, kiv::IComponent*> references;
    int installs = 0;
    int uninstalls = 0;

private:
    std::string id_;
    kiv::data::Record record_;
    kiv::vm::IScript* script_ = nullptr;
    bool onDestroy_ = false;
};

// Releases a module made by ScriptModuleClass::create.
struct ModuleDeleter {
    void operator()(ScriptModule* module) const {
        if (module) module->release();
    }
};
using ModulePtr = std::unique_ptr<ScriptModule, ModuleDeleter>;

// The module class: procedures and property accessors that scripts implement, one plug slot.
class ScriptModuleClass {
public:
    ScriptModuleClass() : bundle_("kiv.test") {
        meta = new kiv::MetaObject(&bundle_, kModuleClass, "kiv.test.ILuaModule", nullptr, false);
        meta->incRef();
        static const std::pair<const char*, const char*> kProcedures[] = {
            {"calc", "!l !l )l"}, {"greet", "#B )B"},
            {"boom", ""},         {"absent", ""},
            {"setSpeed", "#l"},   {"getSpeed", ")l"},
            {"setPair", "#l #B"}, {"getPair", ")l )B"},
            {"block", ""},        {"nested", ""},
            {"inner", ""},        {"stopHere", ")l"},
            {"makeWidget", ""},   {"useWidget", "!ZEkiv.IComponent )l"}};
        for (const auto& p : kProcedures) meta->registerKpcCallBack(p.first, p.second, nullptr);
        meta->addPlugslotType("tools", "kiv.test.IWidget", true, true);
        meta->addPlugslotType("many", "kiv.test.IWidget", false, true);
    }
    ~ScriptModuleClass() { meta->decRef(); }

    // A module with the script text; null when the machine made no script.
    ScriptModule* create(const std::string& id, const std::string& text) {
        auto* module = new ScriptModule(id, text);
        module->runtimeData().create(meta, module, nullptr, false);
        kiv::vm::IScript* script = kiv::lua::luaMachine()->createScript(module);
        if (!script) {
            module->release();
            return nullptr;
        }
        module->setScript(script);
        return module;
    }

    kiv::MetaObject* meta;

private:
    TestBundle bundle_;
};

// Records what the debugger and the script host tell the front end.
class RecordingExecuter : public kiv::IDebugExecuter {
public:
    bool active = true;

    bool isActive() override { return active; }
    void onStop(const std::wstring& file, int line) override {
        std::lock_guard<std::mutex> hold(lock_);
        stops.emplace_back(file, line);
        changed_.notify_all();
    }
    void onStackReport(const std::wstring&, const kiv::data::Record& report) override {
        std::lock_guard<std::mutex> hold(lock_);
        reports.push_back(std::make_unique<kiv::data::Record>());
        reports.back()->copyFrom(report);
    }
    void output(int, const std::wstring& text) override {
        std::lock_guard<std::mutex> hold(lock_);
        outputs.push_back(text);
    }
    void log(const std::wstring& title, const std::wstring& text) override {
        std::lock_guard<std::mutex> hold(lock_);
        logs.emplace_back(title, text);
    }

    // Waits until `count` stops were reported.
    bool waitForStops(size_t count) {
        std::unique_lock<std::mutex> hold(lock_);
        return changed_.wait_for(hold, std::chrono::seconds(20),
                                 [&] { return stops.size() >= count; });
    }
    std::vector<std::wstring> outputLines() {
        std::lock_guard<std::mutex> hold(lock_);
        return outputs;
    }

    std::vector<std::pair<std::wstring, int>> stops;
    std::vector<std::unique_ptr<kiv::data::Record>> reports;
    std::vector<std::wstring> outputs;
    std::vector<std::pair<std::wstring, std::wstring>> logs;

private:
    std::mutex lock_;
    std::condition_variable changed_;
};

// Installs the front end for the scope.
class ExecuterGuard {
public:
    explicit ExecuterGuard(kiv::IDebugExecuter* executer) { kiv::setDebugExecuter(executer); }
    ~ExecuterGuard() { kiv::setDebugExecuter(nullptr); }
};

}  // namespace kivtest
