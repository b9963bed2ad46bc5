// The module component: construction, destruction, its parts and their replacement.

#include "kiv/module/modulecomponent.h"

#include "kiv/component/componentfactory.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/componentlog.h"
#include "kiv/component/componentservices.h"
#include "kiv/component/featuredefine.h"
#include "kiv/component/metaobject.h"
#include "kiv/module/scriptholder.h"

namespace newmodule {

using kiv::IComponent;
using kiv::data::Record;

namespace {

void logReplacement(const std::string& text) {
    KIV_COMPONENT_LOG(L"nmodel", 2, text);
}

void logWrongKind(const std::string& keyword, const std::string& classId) {
    logReplacement("不能reset " + keyword + " 到 " + classId + " 类型");
}

// Lets go of the part's component, releasing it when the part owns it.
void dropComponent(Part& part) {
    IComponent* old = part.component();
    if (old == nullptr) return;
    part.clearComponent();
    if (!part.has(Part::kNotOwned)) old->release();
}

bool featureAccepts(const kiv::FeatureDefine* define, const IComponent* component) {
    return define != nullptr && define->match(&component->metaObject(), false, true);
}

}  // namespace

ModuleComponent::ModuleComponent(const std::string& name)
    : meta_(new kiv::MetaObject(nullptr, name, kClassId, nullptr, false)) {
    meta_->incRef();
    runtimeData().create(meta_, this, nullptr, true);
    ownPart_.classId = name;
    ownPart_.flags = Part::kNotOwned | Part::kModule;
    ownPart_.setComponent(this);
    if (kiv::EventSlot* table = runtimeData().createEventSlot()) table->setHook(this);
}

ModuleComponent::~ModuleComponent() {
    try {
        script_.reset();
    } catch (...) {
        KIV_COMPONENT_LOG(L"module", 1, "析构module异常: " + meta_->componentClass());
    }
    clear();
    if (kiv::EventSlot* table = runtimeData().eventSlot()) table->setHook(nullptr);
    runtimeData().prepareToRelease();
    meta_->decRef();
}

void ModuleComponent::release() {
    if (kiv::vm::IScript* engine = this->engine()) engine->onModuleDestroy();
    delete this;
}

void ModuleComponent::clear() {
    guid_.clear();
    scriptProcedures_.clear();
    ownPart_.forgetConnectors();
    properties_.clear();
    services_.clear();
    plugs_.clear();
    plugSlots_.clear();
    signals_.clear();
    signalSlots_.clear();
    for (auto& entry : parts_) entry.second->forgetConnectors();
    connectors_.clear();
    // Releasing a component may reach back into the module: the tables are empty by then.
    std::map<std::string, std::unique_ptr<Part>> parts;
    parts.swap(parts_);
    partsByKeyword_.clear();
    subModules_.clear();
    sceneView_.reset();
    for (auto& entry : parts) entry.second.reset();
}

kiv::vm::IScript* ModuleComponent::engine() const {
    return script_ ? script_->engine() : nullptr;
}

std::string ModuleComponent::scriptType() const {
    return script_ ? script_->record().keyword() : std::string();
}

const Record& ModuleComponent::scriptRecord() const {
    return script_ ? script_->record() : Record::nil();
}

kiv::vm::IScript* ModuleComponent::script() {
    return engine();
}

void ModuleComponent::setScript(kiv::vm::IScript* script) {
    if (script_) script_->setEngine(script);
}

void ModuleComponent::clearScript() {
    if (script_) script_->dropEngine();
}

Part* ModuleComponent::findPart(const std::string& name) {
    if (name.empty()) return &ownPart_;
    return findInnerPart(name);
}

Part* ModuleComponent::findInnerPart(const std::string& name) {
    auto it = parts_.find(name);
    return it == parts_.end() ? nullptr : it->second.get();
}

Part* ModuleComponent::partByKeyword(const std::string& keyword) const {
    auto it = partsByKeyword_.find(keyword);
    return it == partsByKeyword_.end() ? nullptr : it->second;
}

bool ModuleComponent::insertPart(std::unique_ptr<Part>& part, const std::string& keyword) {
    auto inserted = parts_.emplace(part->name, nullptr);
    if (!inserted.second) return false;
    inserted.first->second = std::move(part);
    partsByKeyword_.emplace(keyword, inserted.first->second.get());
    return true;
}

IComponent* ModuleComponent::part(const std::string& keyword) {
    Part* found = partByKeyword(keyword);
    return found ? found->component() : nullptr;
}

bool ModuleComponent::setPart(const std::string& keyword, IComponent* parent) {
    Part* found = partByKeyword(keyword);
    if (found == nullptr) return false;
    if (found->component() != nullptr || found->classId.empty()) return true;
    IComponent* made = kiv::createComponent(found->classId, parent);
    if (made == nullptr) return false;
    found->setComponent(made);
    return true;
}

IComponent* ModuleComponent::resetFeatureById(const std::string& keyword,
                                              const std::string& classId) {
    Part* found = partByKeyword(keyword);
    if (found == nullptr) return nullptr;
    if (!found->has(Part::kCustomFeature)) {
        logReplacement(keyword + " 不是自定义feature.");
        return nullptr;
    }
    const kiv::FeatureDefine* define = kiv::findFeatureDefine(found->featureType, true);
    if (define == nullptr) return nullptr;
    IComponent* made = kiv::createComponent(classId, this);
    if (made == nullptr) return nullptr;
    // The new component is checked before the old one goes.
    if (!featureAccepts(define, made)) {
        made->release();
        logWrongKind(keyword, classId);
        return nullptr;
    }
    dropComponent(*found);
    found->flags &= ~Part::kNotOwned;
    found->setComponent(made);
    return made;
}

IComponent* ModuleComponent::resetFeature(const std::string& keyword, IComponent* component) {
    Part* found = partByKeyword(keyword);
    if (found == nullptr) return nullptr;
    if (!found->has(Part::kCustomFeature)) {
        logReplacement(keyword + " 不是自定义feature.");
        return nullptr;
    }
    if (component == nullptr) {
        dropComponent(*found);
        return nullptr;
    }
    const kiv::FeatureDefine* define = kiv::findFeatureDefine(found->featureType, true);
    if (define == nullptr) return nullptr;
    if (!featureAccepts(define, component)) {
        logWrongKind(keyword, component->metaObject().componentClass());
        return nullptr;
    }
    dropComponent(*found);
    found->flags |= Part::kNotOwned;
    found->setComponent(component);
    return component;
}

bool ModuleComponent::resetReference(const std::string& keyword, IComponent* component) {
    Part* found = partByKeyword(keyword);
    if (found == nullptr) {
        logReplacement(keyword + " 不存在的引用构件");
        return false;
    }
    if (found->has(Part::kCustomFeature)) return resetFeature(keyword, component) != nullptr;
    if (!found->has(Part::kReference)) {
        logReplacement(keyword + " 不是引用构件, 不能重新设值.");
        return false;
    }
    if (component == nullptr) {
        found->clearComponent();
        return true;
    }
    bool accepted;
    if (!found->featureType.empty()) {
        accepted = featureAccepts(kiv::findFeatureDefine(found->featureType, true), component);
    } else {
        const kiv::MetaObject* wanted =
            kiv::ComponentFactory::instance().findMetaObject(found->classId);
        const kiv::MetaObject& given = component->metaObject();
        accepted = wanted != nullptr && given.bundle() != nullptr &&
                   kiv::isKindOfClass(wanted->interfaceClass(), given.interfaceClass());
    }
    if (!accepted) {
        logWrongKind(keyword, component->metaObject().componentClass());
        return false;
    }
    found->clearComponent();  // a reference part never releases what was plugged in
    found->flags |= Part::kNotOwned;
    found->setComponent(component);
    return true;
}

}  // namespace newmodule
