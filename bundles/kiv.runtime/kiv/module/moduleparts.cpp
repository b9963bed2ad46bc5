// The inner parts of a module: components, feature placeholders, sub-modules and scene nodes.

#include "kiv/module/moduleparts.h"

#include <vector>

#include "kiv/base/codepage.h"
#include "kiv/base/textutils.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/featuredefine.h"
#include "kiv/component/metaobject.h"
#include "kiv/module/definitionfields.h"
#include "kiv/module/modulecomponent.h"
#include "kiv/module/modulecreation.h"
#include "kiv/module/moduleids.h"
#include "kiv/module/modulelog.h"
#include "kiv/module/uiviewcalls.h"
#include "kiv/runtime/globals.h"

namespace newmodule {

using kiv::IComponent;
using kiv::data::Record;

namespace {

void logTakenName(const std::string& name) {
    NMODULE_LOG("创建: 重复的构件名称 : ", name, "", "");
}

// The component of a part, made without parent; null (after a log line) for an id a definition
// may not name, and with `refused` set.
IComponent* createPartComponent(const std::string& id, const std::string& keyword, bool& refused) {
    refused = !isAcceptedPartId(id);
    if (refused) {
        NMODULE_LOG("创建: 非法的构件标识 : ", keyword, id, "");
        return nullptr;
    }
    return kiv::createComponent(id, nullptr);
}

}  // namespace

bool ModuleComponent::addPart(std::unique_ptr<Part> part, const std::string& keyword) {
    const std::string name = part->name;
    if (insertPart(part, keyword)) return true;
    logTakenName(name);
    return false;
}

Part* ModuleComponent::addBuiltPart(const PartTriple& triple, const std::string& name,
                                    IComponent* component, uint32_t flags) {
    auto part = std::make_unique<Part>(component);
    part->name = name;
    part->componentId = triple.componentId;
    part->featureType = triple.featureType;
    part->classId = triple.classId;
    part->flags = flags;
    Part* made = part.get();
    insertPart(part, name);
    return made;
}

bool ModuleComponent::isNameTaken(const std::string& name) {
    if (findInnerPart(name) == nullptr) return false;
    logTakenName(name);
    return true;
}

Part* ModuleComponent::createInnerPart(const PartTriple& triple, const Record& entry,
                                       bool reference) {
    const std::string& name = entry.keyword();
    if (isNameTaken(name)) return nullptr;
    if (reference) {
        return addBuiltPart(triple, name, nullptr,
                            Part::kBuilt | Part::kReference | Part::kNotOwned);
    }
    bool refused = false;
    IComponent* component = createPartComponent(triple.componentId, name, refused);
    if (component == nullptr) {
        if (!refused) NMODULE_LOG("创建: 创建构件失败 : ", name, triple.componentId, "");
        return nullptr;
    }
    return addBuiltPart(triple, name, component, Part::kBuilt);
}

Part* ModuleComponent::createFeaturePart(const PartTriple& triple, const Record& entry,
                                         bool reference) {
    const std::string& name = entry.keyword();
    if (isNameTaken(name)) return nullptr;
    if (reference) {
        return addBuiltPart(triple, name, nullptr,
                            Part::kFeature | Part::kReference | Part::kNotOwned);
    }
    if (triple.componentId.empty()) {
        return addBuiltPart(triple, name, nullptr, Part::kFeature | Part::kCustomFeature);
    }
    bool refused = false;
    IComponent* component = createPartComponent(triple.componentId, name, refused);
    if (component == nullptr) {
        if (!refused) {
            NMODULE_LOG("创建: 创建Feature构件失败 : ", name,
                        triple.featureType + " , " + triple.componentId + " , " + triple.classId,
                        "");
        }
        return nullptr;
    }
    return addBuiltPart(triple, name, component, Part::kFeature);
}

Part* ModuleComponent::createSubModulePart(const PartTriple& triple, const Record& entry) {
    const std::string prefix = partNameOf(entry.keyword());
    if (Part* existing = findPart(prefix)) {
        // Entries with one prefix share the sub-module; any other part of that name is a clash.
        if (existing->has(Part::kModule)) return existing;
        logTakenName(prefix);
        return nullptr;
    }
    if (!isAcceptedPartId(triple.classId)) {
        NMODULE_LOG("创建: 非法的构件标识 : ", entry.keyword(), triple.classId, "");
        return nullptr;
    }
    std::wstring id;
    kiv::ansiToUnicode(triple.classId, id);
    IComponent* module = kiv::createModule(id, nullptr);
    if (module == nullptr) {
        NMODULE_LOG("创建: 创建子模块失败(可能module文件不存在) : ", entry.keyword(),
                    "moduleId=" + triple.classId, "");
        return nullptr;
    }
    const PartTriple subModule{"", std::string(kiv::names::kModuleFeature), triple.classId};
    Part* made = addBuiltPart(subModule, prefix, module, Part::kBuilt | Part::kModule);
    subModules_.emplace(prefix, made);
    return made;
}

bool createUiNode(ModuleComponent& module, IComponent* view, const Record& node,
                  const std::string& parentPath) {
    const std::string path = parentPath + "." + node.keyword();
    const Record& properties = node.const_at("properties");
    std::unique_ptr<Part> part;
    const std::size_t dash = path.find('-');
    if (dash != std::string::npos) {
        const std::string prefix = path.substr(0, dash);
        std::vector<std::string> segments;
        kiv::splitString(prefix, '.', segments);
        Part* sub = segments.empty() ? nullptr : module.findInnerPart(segments.back());
        if (sub == nullptr) {
            NMODULE_LOG("创建: 查找子模块失败 : ", prefix, path, "");
            return false;
        }
        IComponent* scene = nullptr;
        IComponent* subModule = sub->component();
        if (subModule == nullptr ||
            uiview::getComponentByPath(subModule, "scene", scene) != kiv::RESULT_OK ||
            scene == nullptr) {
            NMODULE_LOG("创建: 查找子模块scene失败 : ", prefix, path, "");
            return false;
        }
        if (uiview::addModule(view, path, scene, properties, -1) != kiv::RESULT_OK) {
            NMODULE_LOG("创建: 添加子模块scene失败 : ", prefix, path, "");
            return false;
        }
        // The scene belongs to the sub-module, which releases it.
        part = std::make_unique<Part>(scene);
        part->flags = Part::kNotOwned | Part::kEmbeddedScene | Part::kUiNode | Part::kBuilt;
    } else {
        const std::string componentId = textField(node, "component");
        if (componentId.empty()) {
            NMODULE_LOG("创建: 未指定的UI构件类型 : ", path, "", "");
            return false;
        }
        if (!isPlainClassId(componentId)) {
            NMODULE_LOG("创建: 非法的构件标识 : ", path, componentId, "");
            return false;
        }
        IComponent* made = nullptr;
        if (uiview::addNode(view, path, componentId, properties, -1, made) != kiv::RESULT_OK) {
            NMODULE_LOG("创建: addNode失败 : ", path, componentId, "");
            return false;
        }
        if (made == nullptr) return true;  // the view keeps no component: no part, no children
        // The view made the node's component and releases it.
        part = std::make_unique<Part>(made);
        part->flags = Part::kNotOwned | Part::kUiNode | Part::kBuilt;
    }
    part->name = path;
    if (!module.addPart(std::move(part), node.keyword())) return false;
    for (unsigned i = 0; i < node.count(); ++i) {
        const Record& child = node.const_at(i);
        if (child.keyword() == "properties") continue;
        if (!createUiNode(module, view, child, path)) return false;
    }
    return true;
}

bool addPlugSlotFromFeatures(ModuleComponent& module, const std::string& slot,
                             const Record& features) {
    for (unsigned i = 0; i < features.count(); ++i) {
        const std::string* type = stringField(features.const_at(i), "name");
        if (type == nullptr) continue;
        const kiv::FeatureDefine* define = kiv::findFeatureDefine(*type, true);
        if (define == nullptr) {
            NMODULE_LOG("找不到模块的接口feature定义", *type, "", "");
            return false;
        }
        const Record& declared = define->define().const_at("plugslots").const_at(slot);
        if (!declared.isValid()) continue;
        const bool singleton = boolField(declared, "singleton", false);
        if (const std::string* feature = stringField(declared, "feature")) {
            module.meta().addPlugslotType(slot, *feature, singleton, false);
            return true;
        }
        if (const std::string* component = stringField(declared, "component")) {
            module.meta().addPlugslotType(slot, *component, singleton, true);
            return true;
        }
    }
    NMODULE_LOG("找不到插槽定义", slot, "", "");
    return false;
}

}  // namespace newmodule
