/*
 * Builds a running module from its definition record in one fixed sequence: the fixed interface,
 * the script engine and its members, the parts, the wiring between the parts, the module's
 * interface mapped onto them, and the check against the promised features. The first step that
 * fails ends the run with false. Once these steps have passed, the module is marked ready, its
 * init signal is sent, and the script's events and the collected notify slots are connected. The
 * steps share the module, its meta object and the definition, and later steps look up by name what
 * earlier ones created.
 */
#include "kiv/module/moduleassembly.h"

#include <string>
#include <vector>

#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/featuredefine.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"
#include "kiv/module/definitionfields.h"
#include "kiv/module/modulecomponent.h"
#include "kiv/module/modulelog.h"
#include "kiv/module/moduleparts.h"
#include "kiv/module/partdescription.h"
#include "kiv/module/scriptholder.h"
#include "kiv/module/uiviewcalls.h"
#include "kiv/runtime/globals.h"

namespace newmodule {

using kiv::EventId;
using kiv::data::Record;

namespace {

const std::string kModuleFeature(kiv::names::kModuleFeature);
constexpr const char* kComponentInterface = "kiv.IComponent";

// A missing field and one of another kind both become an empty string, so a caller cannot tell
// them from a field that is really empty.
std::string stringOrEmpty(const Record& record, const char* name) {
    const std::string* text = stringField(record, name);
    return text ? *text : std::string();
}

// The event of a script list entry: (`typeKey`, "key").
EventId entryEvent(const Record& entry, const char* typeKey) {
    return EventId(stringOrEmpty(entry, typeKey), stringOrEmpty(entry, "key"));
}

// The fields of an interface entry: the member's name on the module, the part that implements
// it and the member's name there.
struct InterfaceEntry {
    // A "componentid" of "p1-x" gives the part name "p1", while "name" and "reference" are taken
    // unchanged.
    explicit InterfaceEntry(const Record& entry)
        : name(stringOrEmpty(entry, "name")),
          partName(partNameOf(stringOrEmpty(entry, "componentid"))),
          reference(stringOrEmpty(entry, "reference")) {}

    const std::string name;
    const std::string partName;
    const std::string reference;
};

}  // namespace

// One assembly: the steps in order, and the notify slots to connect at its end.
class ModuleAssembly {
public:
    // Holds references to the module and the definition, so both must outlive this object.
    ModuleAssembly(ModuleComponent& module, const Record& definition)
        : module_(module), meta_(module.meta()), definition_(definition) {}

    bool run();

private:
    // Collected while the script's members are declared and connected in the last steps of run(),
    // so a failure before then leaves none of them connected.
    struct NotifyConnection {
        EventId id;
        std::string slot;
        bool runLater;
    };

    // Returns false so that a step can log and leave in one statement. The up to three extra texts
    // are handed to the log with the message.
    bool fail(const char* source, int line, const char* text, const std::string& first = "",
              const std::string& second = "", const std::string& third = "") {
        logModuleFailure(source, line, text, first, second, third);
        notifies_.clear();
        return false;
    }

    void declareFixedInterface(const kiv::FeatureDefine& moduleFeature);
    bool createScript();
    void declareScriptMembers(kiv::vm::IScript& engine, const Record& script);
    bool buildParts(const Record& components);
    bool buildScene(const Record& entry);
    bool buildPart(const Record& entry);
    bool wireParts(const Record& assembles);
    // What becomes of an interface entry that no part took.
    enum class Fallback { Accepted, Refused, Failed };
    // Maps the module's plugs, plug slots, signals, signal slots, properties and procedures.
    bool mapInterface(const Record& define);
    // `mapped` maps each entry of the list onto a part; an entry it refuses goes to `fallback`,
    // and a refused one fails the assembly with the text `failure` (a failed one has logged).
    template <class Mapped, class Rescue>
    bool mapEach(const Record& list, const char* failure, Mapped mapped, Rescue fallback);
    Fallback declaredByScript(const char* list, const InterfaceEntry& fields) const;
    bool checkFeatures(const Record& features);
    void wireScriptEvents();
    // Whether the definition's script record lists `name` under `list`.
    bool scriptDeclares(const char* list, const std::string& name) const {
        return scriptRecord().const_at(list).const_at(name).isValid();
    }
    const Record& scriptRecord() const { return definition_.const_at("extend").const_at("script"); }
    kiv::vm::IScript* engine() const { return module_.engine(); }

    ModuleComponent& module_;
    kiv::MetaObject& meta_;
    const Record& definition_;
    std::vector<NotifyConnection> notifies_;
};

// A macro, so that __FILE__ and __LINE__ name the step that failed and not the body of fail().
#define FAIL(...) fail(__FILE__, __LINE__, __VA_ARGS__)

bool ModuleAssembly::run() {
    // Comes before the checks, so a refused definition also leaves the module cleared.
    module_.clear();
    const kiv::FeatureDefine* moduleFeature = kiv::findFeatureDefine(kModuleFeature, true);
    // A definition without a "valid" field counts as invalid, because the fallback is false.
    if (moduleFeature == nullptr || !definition_.isValid() ||
        !boolField(definition_, "valid", false)) {
        return FAIL("无效module");
    }
    declareFixedInterface(*moduleFeature);
    const Record& define = definition_.const_at("moduledefine");
    const Record& features = define.const_at("features");
    module_.guid_ = textField(definition_, "guid");
    // A module may come without "moduledefine". It then registers no features here and skips
    // checkFeatures() further down.
    if (define.isValid()) {
        for (unsigned i = 0; i < features.count(); ++i) {
            if (const std::string* type = stringField(features.const_at(i), "name")) {
                module_.registerInterfaceFeature(*type);
            }
        }
    }
    // The engine must exist before the interface is mapped, because the script's declarations are
    // what mapInterface() falls back on for members that no part provides.
    if (!createScript()) return false;
    const Record& content = definition_.const_at("content");
    if (!content.isValid()) return FAIL("空的content");
    if (!buildParts(content.const_at("components"))) return false;
    // The script is told once all parts exist, but before they are wired to each other and before
    // the interface is mapped. Code run from here can find parts but cannot count on their
    // connections.
    if (kiv::vm::IScript* script = engine()) script->onModuleInit();
    if (!wireParts(content.const_at("assembles"))) return false;
    if (!mapInterface(define)) return false;
    kiv::IComponent* view = module_.sceneView_.get();
    if (view != nullptr) uiview::setExtendData(view, definition_.const_at("extend"));
    // Has to follow mapInterface(), since the match is made against the meta object that the
    // script members and the mapping have filled.
    if (define.isValid() && !checkFeatures(features)) return false;
    // Set before the view receives the module and before the init signal is sent, so whatever
    // these two calls trigger already finds the flag set.
    module_.ready_ = true;
    if (view != nullptr) view->installPlugToSlot(uiview::kModuleSlot, &module_);
    kiv::ProcArgs none;
    module_.runtimeData().sendEvent(kiv::moduleInitEvent(), none.data());
    // Script events and notify slots are connected after the init signal has been sent. Moving
    // these steps up would change what the script's slots get to see of it.
    if (engine() != nullptr) wireScriptEvents();
    for (const NotifyConnection& notify : notifies_) {
        kiv::connectNotify(notify.id, &module_, notify.slot.c_str(), notify.runLater);
    }
    // Asked of the meta object at the end, when features from the definition have been registered
    // and matched.
    if (meta_.hasFeature(kiv::names::kTranslateFeature)) {
        kiv::ProcArgs empty;
        module_.kpc(std::string(kiv::names::kTranslateProcedure), empty.data());
    }
    // The last step, separate from ready_: during the init signal, the wiring and the translate
    // call above, ready_ is already true while this bit has not yet been set here.
    module_.runtimeData().setMask(kiv::ComponentRuntimeData::kModuleReadyBit, true);
    return true;
}

void ModuleAssembly::declareFixedInterface(const kiv::FeatureDefine& moduleFeature) {
    meta_.addSignal(kiv::moduleInitEvent(), false);
    meta_.addSignal(kiv::moduleActiveEvent(), false);
    meta_.addSignal(kiv::moduleRunEvent(), false);
    meta_.addPlugType("scene", kComponentInterface, true);
    for (const char* name :
         {"getComponentByPath", "activeModule", "runModule", "getSaveStatus", "setSaveStatus"}) {
        // Each name serves as both the module's procedure and the member on the module's own part,
        // with the module feature's definition passed along for it.
        module_.registerServiceFromFeature(&module_.ownPart(), name, name, &moduleFeature);
    }
    meta_.addFeature(kModuleFeature);
}

// Having no script is a success: a missing "type", or a type without a record of its own, leaves
// the module without an engine. It is an error only when a script is described and no engine can
// be made for it.
bool ModuleAssembly::createScript() {
    const Record& script = scriptRecord();
    const std::string* type = stringField(script, "type");
    if (type == nullptr) return true;
    // The text of "type" is the name of the child record to read: type "x" reads the child "x",
    // and the keyword of that child then selects the virtual machine.
    const Record& child = script.const_at(*type);
    if (!child.isValid()) return true;
    module_.script_ = std::make_unique<ScriptHolder>(child);
    kiv::vm::IVM* machine = kiv::vm::findVM(child.keyword());
    if (machine != nullptr) module_.script_->setEngine(machine->createScript(&module_));
    kiv::vm::IScript* made = engine();
    if (made == nullptr) {
        // Reached when no machine was found and also when the machine made no script. The holder
        // is dropped in both cases, so a failed assembly does not keep one without an engine.
        module_.script_.reset();
        return FAIL("创建脚本引擎失败", *type);
    }
    declareScriptMembers(*made, script);
    return true;
}

// Enters the members the script implements into the meta object, one list of the script record
// after the other. An entry's keyword is the member's name on the module, and in most lists its
// "key" is registered as the callback for that name.
void ModuleAssembly::declareScriptMembers(kiv::vm::IScript& engine, const Record& script) {
    auto each = [&script](const char* list, auto visit) {
        const Record& entries = script.const_at(list);
        for (unsigned i = 0; i < entries.count(); ++i) visit(entries.const_at(i));
    };
    // Shared by the "ss" and "event" lists. The slots of "event" have to be declared here, because
    // wireScriptEvents() later connects signals to them by the same keywords.
    auto declareSlot = [this](const Record& entry) {
        meta_.addSignalSlot(entry.keyword(), entryEvent(entry, "type"));
        meta_.registerKpcCallBack(entry.keyword(), stringOrEmpty(entry, "key"), nullptr);
    };
    each("ns", [this](const Record& entry) {
        const EventId id = entryEvent(entry, "type");
        meta_.addNotifySlot(entry.keyword(), id);
        meta_.registerKpcCallBack(entry.keyword(), stringOrEmpty(entry, "key"), nullptr);
        // The id is stored with the slot name, so the connection can be made later without reading
        // the entry again.
        notifies_.push_back({id, entry.keyword(), boolField(entry, "runlater", false)});
    });
    each("ss", declareSlot);
    each("pr", [this, &engine](const Record& entry) {
        const std::string& name = entry.keyword();
        // A property that the meta object refuses gets neither accessors nor a start value.
        if (!meta_.addPropertyDefine(name, entry)) return;
        if (hasField(entry, "get")) {
            // The accessor name is the prefix and the property name with no change of case:
            // property "size" gives "getsize" and "setsize". A property without "get" or "set" has
            // no such callback registered here.
            meta_.registerKpcCallBack("get" + name, textField(entry, "get"), nullptr);
        }
        if (hasField(entry, "set")) {
            meta_.registerKpcCallBack("set" + name, textField(entry, "set"), nullptr);
        }
        // Done for each accepted property. A missing "ps" sets the attribute to an empty text.
        engine.setAttribute(name, textField(entry, "ps"));
    });
    each("se", [this](const Record& entry) {
        meta_.registerKpcCallBack(entry.keyword(), stringOrEmpty(entry, "key"), nullptr);
    });
    each("pl", [this](const Record& entry) {
        // When an entry has both fields, "component" wins, while the plugs mapped in
        // mapInterface() prefer "feature". An entry with neither declares no plug.
        if (hasField(entry, "component")) {
            meta_.addPlugType(entry.keyword(), textField(entry, "component"), true);
        } else if (hasField(entry, "feature")) {
            meta_.addPlugType(entry.keyword(), textField(entry, "feature"), false);
        }
    });
    each("event", declareSlot);
    each("css", [this](const Record& entry) {
        // Here the event type stands in "st", and an entry without it as a string is skipped. The
        // "ss" list takes its type from "type" and accepts an empty one.
        if (stringField(entry, "st") == nullptr) return;
        meta_.addSignalSlot(entry.keyword(), entryEvent(entry, "st"));
        meta_.registerKpcCallBack(entry.keyword(), stringOrEmpty(entry, "key"), nullptr);
    });
    each("cns", [this](const Record& entry) {
        // Like the "ns" list, but with the type in "nt" and with entries lacking it skipped.
        if (stringField(entry, "nt") == nullptr) return;
        const EventId id = entryEvent(entry, "nt");
        meta_.addNotifySlot(entry.keyword(), id);
        meta_.registerKpcCallBack(entry.keyword(), stringOrEmpty(entry, "key"), nullptr);
        notifies_.push_back({id, entry.keyword(), boolField(entry, "runlater", false)});
    });
}

// Parts are created in the order of the list, and the first failure stops it. Parts already made
// are not removed here.
bool ModuleAssembly::buildParts(const Record& components) {
    for (unsigned i = 0; i < components.count(); ++i) {
        const Record& entry = components.const_at(i);
        if (entry.keyword() == "scene") {
            // Only its properties: a screen with nothing on it yet, still a screen.
            if (entry.count() == 0) continue;
            if (!buildScene(entry)) return false;
        } else if (!buildPart(entry)) {
            return false;
        }
    }
    return true;
}

bool ModuleAssembly::buildScene(const Record& entry) {
    // The view class serves as both component and class id, and the feature stays empty as for any
    // inner part.
    const PartTriple triple{uiview::kViewClass, "", uiview::kViewClass};
    Part* part = module_.createInnerPart(triple, entry, false);
    module_.addInterfacePlug("scene", kComponentInterface, true);
    module_.sceneView_.assign(part != nullptr ? part->component() : nullptr);
    // A null part was assigned as a null component, so this one check covers both, and `part` can
    // be used below without another.
    kiv::IComponent* view = module_.sceneView_.get();
    if (view == nullptr) return FAIL("创建: 创建scene失败 : ", "scene", uiview::kViewClass);
    // Changes are made on a copy, because Geometry and Mode are overridden below and the
    // definition itself is const.
    Record properties;
    properties.copyFrom(entry.const_at("properties"), true);
    const Record& size = properties.const_at("SceneSize");
    // The size is read into plain integers before get() changes `properties`, since `size` refers
    // into that record. A SceneSize of 800 by 600 gives a Geometry of 0, 0, 800, 600, whatever
    // position or size the definition had there.
    int width = 10;
    int height = 10;
    size.getValueByName("_width", width);
    size.getValueByName("_height", height);
    Record& geometry = properties.get("Geometry");
    geometry.setValueByName("_left", 0).setValueByName("_top", 0);
    geometry.setValueByName("_width", width).setValueByName("_height", height);
    properties.get("Mode").setValueByName("_mode", 0);
    part->applyProperties(properties);
    for (unsigned i = 0; i < entry.count(); ++i) {
        const Record& node = entry.const_at(i);
        // Children other than "properties" are taken as nodes of the screen, and one that cannot
        // be created fails the assembly.
        if (node.keyword() == "properties") continue;
        if (!createUiNode(module_, view, node, "scene")) return false;
    }
    return true;
}

// The fields decide the kind of part. Without "feature" it is an inner part. With it, a '-' in the
// keyword makes a sub-module part, and a keyword without '-' makes a feature part. "fromslot" has
// no influence on a sub-module part.
bool ModuleAssembly::buildPart(const Record& entry) {
    const std::string componentId = textField(entry, "component");
    const std::string feature = textField(entry, "feature");
    const bool fromSlot = hasField(entry, "fromslot");
    Part* part;
    if (!feature.empty()) {
        std::string classId = componentId;
        // The class id is the component id unless the entry names another under "module".
        entry.getValueByName("module", classId);
        const PartTriple triple{componentId, feature, classId};
        part = entry.keyword().find('-') != std::string::npos
                   ? module_.createSubModulePart(triple, entry)
                   : module_.createFeaturePart(triple, entry, fromSlot);
    } else {
        part = module_.createInnerPart(PartTriple{componentId, "", componentId}, entry, fromSlot);
    }
    // No text is logged here, unlike in the other steps that find something missing.
    if (part == nullptr) return false;
    part->applyProperties(entry.const_at("properties"));
    return true;
}

// Connects parts to each other. An entry with the keyword "plug" installs a plug into a slot, and
// one with another keyword connects a signal. Both ends are checked before the kind is, so a
// missing part fails the assembly for either.
bool ModuleAssembly::wireParts(const Record& assembles) {
    for (unsigned i = 0; i < assembles.count(); ++i) {
        const Record& entry = assembles.const_at(i);
        const std::string plug = stringOrEmpty(entry, "plug");
        const std::string slot = stringOrEmpty(entry, "slot");
        const std::string fromName = partNameOf(stringOrEmpty(entry, "from"));
        const std::string toName = partNameOf(stringOrEmpty(entry, "to"));
        Part* from = module_.findPart(fromName);
        Part* to = module_.findPart(toName);
        // A connector needs both ends.
        if (from == nullptr) return FAIL("装配: 找不到构件 : ", entry.keyword(), fromName);
        if (to == nullptr) return FAIL("装配: 找不到构件 : ", entry.keyword(), toName);
        if (entry.keyword() == "plug") {
            module_.addInsidePlugConnector(from, plug, to, slot);
            continue;
        }
        EventId id;
        // The event id is taken from the slot of the receiving part, and the sender's signal name
        // is only passed along with it. When the slot yields no id, the entry is left out and the
        // assembly goes on.
        if (!partSlotEventId(*to, slot, id)) continue;
        module_.addInsideSignalConnector(id, from, plug, to, slot, boolField(entry, "post", false));
    }
    return true;
}

template <class Mapped, class Rescue>
bool ModuleAssembly::mapEach(const Record& list, const char* failure, Mapped mapped,
                             Rescue fallback) {
    for (unsigned i = 0; i < list.count(); ++i) {
        const Record& entry = list.const_at(i);
        const InterfaceEntry fields(entry);
        // The fallback is asked only about entries that `mapped` refused, so a member provided by
        // a part takes precedence over the script's declaration.
        if (mapped(entry, fields)) continue;
        switch (fallback(fields)) {
            case Fallback::Accepted:
                break;
            case Fallback::Refused:
                return FAIL(failure, fields.name, fields.partName, fields.reference);
            case Fallback::Failed:
                return false;
        }
    }
    return true;
}

ModuleAssembly::Fallback ModuleAssembly::declaredByScript(const char* list,
                                                          const InterfaceEntry& fields) const {
    // Looks the module's member name up in the script record, not the name on the part.
    return scriptDeclares(list, fields.name) ? Fallback::Accepted : Fallback::Refused;
}

bool ModuleAssembly::mapInterface(const Record& define) {
    // A plug or plug slot: its type is a feature type when "feature" is given, else "component".
    auto typed = [](const Record& entry, std::string& type, bool& isComponent) {
        const std::string* component = stringField(entry, "component");
        const std::string* feature = stringField(entry, "feature");
        // With neither type given the entry cannot be mapped and goes to the fallback, even if its
        // part exists.
        if (component == nullptr && feature == nullptr) return false;
        type = feature ? *feature : *component;
        isComponent = feature == nullptr;
        return true;
    };
    // The lists are joined with &&, so they are handled in this order and the first one that fails
    // keeps the later ones from being mapped.
    return mapEach(
               define.const_at("plugs"), "映射: 错误的插头连接",
               [&](const Record& entry, const InterfaceEntry& fields) {
                   std::string type;
                   bool isComponent = false;
                   Part* part = module_.findPart(fields.partName);
                   return part != nullptr && typed(entry, type, isComponent) &&
                          module_.registerInterfacePlug(part, fields.name, fields.reference, type,
                                                        isComponent);
               },
               [&](const InterfaceEntry& fields) { return declaredByScript("pl", fields); }) &&
           mapEach(
               define.const_at("plugslots"), "映射: 错误的插槽连接",
               [&](const Record& entry, const InterfaceEntry& fields) {
                   std::string type;
                   bool isComponent = false;
                   Part* part = module_.findPart(fields.partName);
                   // A plug slot without "singleton" counts as a singleton.
                   return part != nullptr && typed(entry, type, isComponent) &&
                          module_.registerInterfacePlugSlot(
                              part, fields.name, fields.reference, type,
                              boolField(entry, "singleton", true), isComponent);
               },
               [&](const InterfaceEntry& fields) {
                   // A script does not have to list the slot, but its type must then come from one
                   // of the module's features. Without a script record the entry is refused.
                   if (!scriptRecord().isValid()) return Fallback::Refused;
                   return addPlugSlotFromFeatures(module_, fields.name, define.const_at("features"))
                              ? Fallback::Accepted
                              : Fallback::Failed;
               }) &&
           mapEach(
               define.const_at("signals"), "映射: 错误的信号连接",
               [&](const Record& entry, const InterfaceEntry& fields) {
                   Part* part = module_.findPart(fields.partName);
                   return part != nullptr &&
                          module_.registerInterfaceSignal(part, fields.name, fields.reference,
                                                          stringOrEmpty(entry, "type"));
               },
               [&](const InterfaceEntry&) {
                   // Looser than for plugs: a script record is enough, and the signal's name is
                   // not looked up in it.
                   return scriptRecord().isValid() ? Fallback::Accepted : Fallback::Refused;
               }) &&
           mapEach(
               define.const_at("signalslots"), "映射: 错误的信号槽连接",
               [&](const Record&, const InterfaceEntry& fields) {
                   Part* part = module_.findPart(fields.partName);
                   return part != nullptr &&
                          module_.registerInterfaceSignalSlot(part, fields.name, fields.reference);
               },
               [&](const InterfaceEntry& fields) { return declaredByScript("ss", fields); }) &&
           mapEach(
               define.const_at("properties"), "映射: 错误的属性连接",
               [&](const Record&, const InterfaceEntry& fields) {
                   return module_.findPart(fields.partName) != nullptr &&
                          module_.registerInterfaceProperty(module_.findInnerPart(fields.partName),
                                                            fields.name, fields.reference);
               },
               [&](const InterfaceEntry& fields) { return declaredByScript("pr", fields); }) &&
           mapEach(
               define.const_at("services"), "映射: 错误的服务连接",
               [&](const Record& entry, const InterfaceEntry& fields) {
                   if (!hasField(entry, "reference")) {
                       // A procedure of the script alone, declared unless the module has it.
                       if (hasField(entry, "key") && !meta_.hasKpc(fields.name)) {
                           // The name also goes into scriptProcedures_, which sets it apart from
                           // procedures mapped onto a part. When the module already has the
                           // procedure, both steps are skipped and the entry still counts as
                           // mapped.
                           meta_.registerKpcCallBack(fields.name, textField(entry, "key"), nullptr);
                           module_.scriptProcedures_.insert(fields.name);
                       }
                       return true;
                   }
                   return module_.registerInterfaceService(module_.findPart(fields.partName),
                                                           fields.name, fields.reference);
               },
               [&](const InterfaceEntry& fields) { return declaredByScript("se", fields); });
}

// Compares the finished interface with each feature the definition names. An entry without a
// readable name is skipped, while a name without a feature definition fails the assembly.
bool ModuleAssembly::checkFeatures(const Record& features) {
    for (unsigned i = 0; i < features.count(); ++i) {
        std::string type;
        if (!features.const_at(i).getValueByName("name", type)) continue;
        const kiv::FeatureDefine* define = kiv::findFeatureDefine(type, true);
        if (define == nullptr) return FAIL("找不到模块的接口feature定义", type);
        // The last argument depends on the script: it is true only for a module that has no
        // engine.
        if (!define->match(&meta_, true, engine() == nullptr)) {
            return FAIL("匹配模块的接口feature定义失败: ", "接口feature类型 [", type, "]");
        }
    }
    return true;
}

// Connects signals of parts to the script's slots. The receiver is the module's own part, and the
// slot is the entry's keyword, declared earlier from the same "event" list. An entry whose sender
// is not found is skipped without failing the assembly.
void ModuleAssembly::wireScriptEvents() {
    const Record& events = scriptRecord().const_at("event");
    for (unsigned i = 0; i < events.count(); ++i) {
        const Record& entry = events.const_at(i);
        Part* sender = module_.partByKeyword(stringOrEmpty(entry, "sender"));
        if (sender == nullptr) continue;
        module_.addInsideSignalConnector(entryEvent(entry, "type"), sender,
                                         textField(entry, "signal"), &module_.ownPart(),
                                         entry.keyword(), boolField(entry, "runlater", false));
    }
}

#undef FAIL

bool assemble(ModuleComponent& module, const Record& definition) {
    // The assembly object lives for this one call, so the references it holds and the collected
    // notify slots end with it.
    return ModuleAssembly(module, definition).run();
}

}  // namespace newmodule
