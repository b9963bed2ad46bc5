#pragma once
// The module component: a component assembled from a module definition, whose interface is
// declared per instance and carried out by its inner parts and, for the rest, by its script.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "kiv/component/eventslot.h"
#include "kiv/component/eventslotweakhandle.h"
#include "kiv/component/icomponent.h"
#include "kiv/module/connectors.h"
#include "kiv/module/part.h"
#include "kiv/module/vm.h"
#include "kivcommon/api.h"

namespace kiv {
class FeatureDefine;
class MetaObject;
}  // namespace kiv

namespace newmodule {

class ModuleAssembly;
class ScriptHolder;

// What a part is made from: the component id, the feature type and the class id.
struct PartTriple {
    std::string componentId;
    std::string featureType;
    std::string classId;
};

// A module: a complete component whose properties, procedures, plugs, plug slots, signals and
// signal slots are mapped onto inner parts by connectors. It sees every connection to and
// emission of its own signals first (EventHook) and passes those of mapped signals to the
// inner component. Runs on its caller's thread and takes no lock.
class KIV_API ModuleComponent : public kiv::IComponent,
                                public kiv::vm::IModule,
                                public kiv::EventHook {
public:
    // The parent class id of every module.
    static constexpr const char* kClassId = "kiv.runtime.module";

    // A module whose class id is `name`; registered with the component manager.
    explicit ModuleComponent(const std::string& name);
    ~ModuleComponent() override;

    // IComponent
    bool supportKpc(const std::string& name) const override;
    kiv::RESULT kpc(const std::string& name, void** args) override;
    // Tells the script (onModuleDestroy), then destroys the module.
    void release() override;
    void onParentChanged() override {}
    uint64_t owner() const override { return 0; }
    kiv::IComponent* getPlug(const std::string& name) override;
    bool getPlugs(const std::string& name, std::vector<kiv::IComponent*>& out) override;
    bool installPlugToSlot(const std::string& name, kiv::IComponent* plug) override;
    void uninstallPlugFromSlot(const std::string& name, kiv::IComponent* plug) override;
    bool isReady() override;
    kiv::RESULT onRunLater(const std::list<kiv::data::Variant>& items) override;
    kiv::RESULT write(kiv::data::Record& out) override;
    kiv::RESULT read(const kiv::data::Record& in) override;
    kiv::RESULT setProperty(const std::string& name, const kiv::data::Record& value,
                            const kiv::Order& order) override;
    kiv::RESULT getProperty(const std::string& name, kiv::data::Record& out,
                            kiv::Order& order) override;
    void onInstallPlug(const std::string& name, kiv::IComponent* plug) override;
    void onUninstallPlug(const std::string& name, kiv::IComponent* plug) override;

    // IModule
    kiv::IComponent* moduleComponent() override { return this; }
    std::string moduleId() const override { return moduleId_; }
    std::string guid() const override { return guid_; }
    std::string scriptType() const override;
    const kiv::data::Record& scriptRecord() const override;
    kiv::vm::IScript* script() override;
    void setScript(kiv::vm::IScript* script) override;
    void clearScript() override;
    kiv::IComponent* part(const std::string& keyword) override;
    // Creates the missing component of the part from its class id, under `parent`.
    bool setPart(const std::string& keyword, kiv::IComponent* parent) override;
    kiv::IComponent* resetFeature(const std::string& keyword, kiv::IComponent* component) override;
    kiv::IComponent* resetFeatureById(const std::string& keyword,
                                      const std::string& classId) override;
    bool resetReference(const std::string& keyword, kiv::IComponent* component) override;

    // EventHook: connections and emissions of mapped signals go to the inner component.
    bool onConnect(const kiv::EventId& id, const kiv::IComponent* listener,
                   const char* slot) override;
    bool onDisconnectComponent(const kiv::IComponent* listener) override;
    bool onDisconnect(const kiv::EventId& id, const kiv::IComponent* listener,
                      const char* slot) override;
    kiv::RESULT onSend(const kiv::EventId& id, void** args) override;

    void setModuleId(const std::string& id) { moduleId_ = id; }
    bool ready() const { return ready_; }

    // The module procedures.
    kiv::RESULT activeModule();
    kiv::RESULT runModule();
    kiv::RESULT setSaveStatus(const kiv::data::Record& status);
    kiv::RESULT getSaveStatus(kiv::data::Record& status);

    // Parts. findPart("") answers the module's own part; findInnerPart never does.
    Part* findPart(const std::string& name);
    Part* findInnerPart(const std::string& name);
    Part* partByKeyword(const std::string& keyword) const;
    Part& ownPart() { return ownPart_; }
    // Every part under its name (UI nodes under their dotted path).
    const std::map<std::string, std::unique_ptr<Part>>& parts() const { return parts_; }
    // Empties the module: guid, script procedures, connectors and parts (the script stays).
    void clear();

    // Part builders; null (after a log line) when the part could not be made. A name that is
    // taken fails.
    Part* createInnerPart(const PartTriple& triple, const kiv::data::Record& entry, bool reference);
    Part* createFeaturePart(const PartTriple& triple, const kiv::data::Record& entry,
                            bool reference);
    // The sub-module part of the entry's prefix: the existing one, or a new sub-module.
    Part* createSubModulePart(const PartTriple& triple, const kiv::data::Record& entry);
    // Registers a part built elsewhere (UI nodes) under its name and the keyword; false, with
    // the part dropped, when the name is taken.
    bool addPart(std::unique_ptr<Part> part, const std::string& keyword);

    // Interface registrations: property and procedure mappings.
    bool registerInterfaceProperty(Part* part, const std::string& name, const std::string& inner);
    bool registerPropertyFromClass(Part* part, const std::string& classId, const std::string& name,
                                   const std::string& inner, const kiv::MetaObject* meta);
    bool registerPropertyFromFeature(Part* part, const std::string& featureType,
                                     const std::string& name, const std::string& inner,
                                     const kiv::FeatureDefine* define);
    bool registerInterfaceService(Part* part, const std::string& name, const std::string& inner);
    bool registerServiceFromClass(Part* part, const std::string& name, const std::string& inner,
                                  const kiv::MetaObject* meta);
    bool registerServiceFromFeature(Part* part, const std::string& name, const std::string& inner,
                                    const kiv::FeatureDefine* define);
    // Signals, slots, plugs, plug slots and interface features.
    bool registerInterfaceSignal(Part* part, const std::string& name, const std::string& reference,
                                 const std::string& type);
    bool registerInterfaceSignalSlot(Part* part, const std::string& name,
                                     const std::string& reference);
    bool registerInterfaceFeature(const std::string& type);
    bool registerInterfacePlug(Part* part, const std::string& name, const std::string& reference,
                               const std::string& type, bool isComponent);
    bool registerInterfacePlugSlot(Part* part, const std::string& name,
                                   const std::string& reference, const std::string& type,
                                   bool singleton, bool isComponent);
    bool addInterfacePlug(const std::string& name, const std::string& type, bool isComponent);
    bool addInterfacePlugSlot(const std::string& name, const std::string& type, bool singleton,
                              bool isComponent);
    // Inside connectors, connected at once when both parts have components.
    InsidePlugConnector& addInsidePlugConnector(Part* from, const std::string& plug, Part* to,
                                                const std::string& slot);
    InsideSignalConnector& addInsideSignalConnector(const kiv::EventId& id, Part* from,
                                                    const std::string& plug, Part* to,
                                                    const std::string& slot, bool post);

    kiv::MetaObject& meta() const { return *meta_; }

private:
    friend class ModuleAssembly;

    // A new part of the triple under `name` and its keyword, holding the component.
    Part* addBuiltPart(const PartTriple& triple, const std::string& name,
                       kiv::IComponent* component, uint32_t flags);
    // True, after a log line, when a part of that name exists.
    bool isNameTaken(const std::string& name);
    // Declares "get"/"set" + name with the key and maps it onto prefix + inner of the part.
    bool addPropertyAccessor(Part* part, const std::string& prefix, const std::string& name,
                             const std::string& inner, const std::string& key);
    // The service connector of the module procedure `name` onto `inner` of the part.
    void mapService(Part* part, const std::string& name, const std::string& inner);
    // The property connector once an accessor could be declared; else a log line and false.
    bool finishProperty(Part* part, const std::string& name, const std::string& inner,
                        bool accessorMade);
    // Takes ownership of a new connector.
    template <class T, class... Args>
    T& makeConnector(Args&&... args);
    kiv::vm::IScript* engine() const;
    // The module calls "activeModule" or "runModule": signal, sub-modules, script.
    kiv::RESULT moveOn(const kiv::EventId& signal, const char* procedure,
                       kiv::RESULT (kiv::vm::IScript::*scriptStep)());
    kiv::RESULT dispatch(const std::string& name, void** args);
    bool insertPart(std::unique_ptr<Part>& part, const std::string& keyword);
    // Whether a module plug or plug slot `name` mapped onto the module's own `inner` would
    // come back to `name` through the table's own-part mappings.
    template <class Table>
    bool loopsBack(const Table& table, const std::string& name, std::string inner,
                   bool plugs) const;
    // Whether a module procedure or signal slot `name` mapped onto the module's own procedure
    // `inner` would end up calling `name` again.
    bool callsBackTo(const std::string& name, const std::string& inner) const;
    // The life-cycle signals are never redirected.
    InterfaceSignalConnector* redirectedSignal(const kiv::EventId& id) const;

    Part ownPart_;
    kiv::MetaObject* meta_;
    bool ready_ = false;
    std::string moduleId_;
    std::string guid_;
    std::unique_ptr<ScriptHolder> script_;
    std::map<std::string, std::unique_ptr<Part>> parts_;
    std::map<std::string, Part*> subModules_;
    std::map<std::string, InterfacePropertyConnector*> properties_;
    std::map<std::string, InterfaceServiceConnector*> services_;
    std::map<std::string, InterfacePlugConnector*> plugs_;
    std::map<std::string, InterfacePlugSlotConnector*> plugSlots_;
    std::map<std::string, InterfaceSignalConnector*> signals_;
    std::map<std::string, InterfaceSignalSlotConnector*> signalSlots_;
    // Every connector of the module, in creation order.
    std::vector<std::unique_ptr<Connector>> connectors_;
    kiv::ComponentWeakHandle sceneView_;
    std::set<std::string> scriptProcedures_;
    std::map<std::string, Part*> partsByKeyword_;
};

}  // namespace newmodule
