#pragma once
// Script engines, the scripts they make for module components, and what a script sees of its
// module; with the process-wide registry of engines by kind. Declared with the modules that hold
// scripts; the engines (kiv/script) implement them and register when the library loads.

#include <list>
#include <string>
#include <vector>

#include "kiv/base/result.h"
#include "kivcommon/api.h"

namespace kiv {
class IComponent;
class Order;
namespace data {
class Record;
class Variant;
}  // namespace data
}  // namespace kiv

namespace kiv::vm {

class IModule;
class IScript;

// A script engine of one kind ("lua"); one per process, owned by the registry.
class KIV_API IVM {
public:
    virtual ~IVM() = default;
    // The kind under which the engine is registered.
    virtual const std::string& name() const = 0;
    // A new script bound to the module, owned by the caller; null on failure.
    virtual IScript* createScript(IModule* module) = 0;
    // Told by a script while it is being destroyed.
    virtual void onScriptDestroyed(IScript* script) = 0;
};

// The script of one module component: answers what the module's inner parts do not.
class KIV_API IScript {
public:
    virtual ~IScript() = default;
    virtual const std::string& name() const = 0;
    virtual void setName(const std::string& name) = 0;
    virtual const IComponent* component() const = 0;
    virtual IComponent* component() = 0;
    virtual const IVM* vm() const = 0;
    virtual IVM* vm() = 0;
    virtual void setAttribute(const std::string& name, const std::string& text) = 0;
    virtual IComponent* getPlug(const std::string& name) = 0;
    virtual bool getPlugs(const std::string& slot, std::vector<IComponent*>& out) = 0;
    virtual bool installPlugToSlot(const std::string& slot, IComponent* plug) = 0;
    virtual void uninstallPlugFromSlot(const std::string& slot, IComponent* plug) = 0;
    virtual void onInstallPlug(const std::string& slot, IComponent* plug) = 0;
    virtual void onUninstallPlug(const std::string& slot, IComponent* plug) = 0;
    virtual bool isReady() = 0;
    virtual RESULT onRunLater(const std::list<data::Variant>& items) = 0;
    virtual RESULT write(data::Record& out) = 0;
    virtual RESULT read(const data::Record& in) = 0;
    virtual RESULT setProperty(const std::string& name, const data::Record& value,
                               const Order& order) = 0;
    virtual RESULT getProperty(const std::string& name, data::Record& out, Order& order) = 0;
    virtual void onModuleDestroy() = 0;
    virtual bool supportKpc(const std::string& name) = 0;
    virtual RESULT onModuleInit() = 0;
    virtual RESULT onModuleActive() = 0;
    virtual RESULT onModuleRun() = 0;
    virtual RESULT kpc(const std::string& name, void** args) = 0;
};

// What scripts reach of a module component (which also implements IComponent).
class KIV_API IModule {
public:
    virtual ~IModule() = default;
    // The module component itself.
    virtual IComponent* moduleComponent() = 0;
    // The keyword of the module's definition record; also the name of its script chunk.
    virtual std::string moduleId() const = 0;
    // The identifier of the module's definition; empty when it has none.
    virtual std::string guid() const = 0;
    // The script section's kind, empty without a script.
    virtual std::string scriptType() const = 0;
    // The script definition record (its "main" holds the text); the nil record without one.
    virtual const data::Record& scriptRecord() const = 0;
    virtual IScript* script() = 0;
    // A null script is ignored.
    virtual void setScript(IScript* script) = 0;
    virtual void clearScript() = 0;
    virtual IComponent* part(const std::string& name) = 0;
    virtual bool setPart(const std::string& name, IComponent* parent) = 0;
    virtual IComponent* resetFeature(const std::string& name, IComponent* component) = 0;
    virtual IComponent* resetFeatureById(const std::string& name, const std::string& classId) = 0;
    virtual bool resetReference(const std::string& name, IComponent* component) = 0;
};

// Enters the engine under its name; a name already present keeps its first engine (false, and
// the caller keeps the rejected one). The registry deletes its engines at process exit.
KIV_API bool registerVM(IVM* vm);
// The engine of that kind, or null.
KIV_API IVM* findVM(const std::string& name);

}  // namespace kiv::vm
