// The copy a completion request starts with, taken on the GUI thread.

#include "kiv.pxlt/script/completionsnapshot.h"

#include <cstdint>
#include <map>
#include <set>

#include "kiv/base/textutils.h"
#include "kx/data/data.h"
#include "kx/entity/set.h"
#include "kx/model/blockref.h"
#include "kx/model/model.h"
#include "kx/object/classdefine.h"
#include "kx/object/dbobject.h"
#include "kx/value/objectref.h"

namespace kiv::pxlt {

namespace {

// Gives each class definition met one entry of the snapshot's class list.
class CompletionClassIndex {
public:
    explicit CompletionClassIndex(std::vector<CompletionClass>& classes) : classes_(classes) {}

    int indexOf(const kx::ClassDefine* classDefine) {
        if (classDefine == nullptr) return -1;
        const auto found = indexes_.find(classDefine);
        if (found != indexes_.end()) return found->second;
        const int index = static_cast<int>(classes_.size());
        classes_.push_back(CompletionClass::of(*classDefine));
        indexes_.emplace(classDefine, index);
        return index;
    }

private:
    std::vector<CompletionClass>& classes_;
    std::map<const kx::ClassDefine*, int> indexes_;
};

CompletionObject capturedObject(const kx::DbObject& object, CompletionClassIndex& classes) {
    CompletionObject copy;
    copy.id = object.id();
    copy.classIndex = classes.indexOf(object.classDefine());
    const auto* set = object.isSet() ? dynamic_cast<const kx::DbSet*>(&object) : nullptr;
    if (set == nullptr) return copy;
    copy.isSet = true;
    for (int i = 0; i < set->count(); ++i) {
        kx::DbObjectReader reader;
        if (set->at(i, reader) && reader.object() != nullptr) {
            copy.members.push_back(capturedObject(*reader.object(), classes));
        }
    }
    return copy;
}

// The class chain's methods, root class first, each level in name order.
std::vector<CompletionClass::MethodLevel> chainMethodLevels(const kx::ClassDefine& classDefine) {
    std::vector<std::string> classNames;
    std::vector<kx::ClassDefine::TableRefMap> tables;
    classDefine.getAllMethodDefine(classNames, tables);
    std::vector<CompletionClass::MethodLevel> levels;
    for (const kx::ClassDefine::TableRefMap& table : tables) {
        CompletionClass::MethodLevel level;
        for (const auto& [name, parameters] : table) {
            CompletionClass::MethodEntry& entry = level[name];
            entry.known = parameters != nullptr;
            if (parameters == nullptr) continue;
            for (int i = 0; i < parameters->count(); ++i)
                entry.parameters.push_back(parameters->at(i));
        }
        levels.push_back(std::move(level));
    }
    return levels;
}

// The names of a section's comma-separated list value.
std::vector<std::string> namesOf(const kx::Data& section, const char* key) {
    std::vector<std::string> names;
    const std::string text = section.getString(key, "");
    if (!text.empty()) splitString(text, ',', names);
    return names;
}

void copyConfigSection(const data::Record& config, const std::string& name, data::Record& out) {
    const data::Record& section = config.const_at(name);
    if (section.isValid()) out.push(section);
}

}  // namespace

CompletionClass CompletionClass::of(const kx::ClassDefine& classDefine) {
    CompletionClass members;
    kx::ClassDefine::PropertyDefineMap properties;
    classDefine.getAllPropertyDefine(properties);
    for (const auto& entry : properties) members.properties.push_back(entry.first);
    members.addMethodLevels(chainMethodLevels(classDefine));
    return members;
}

// The drawing's class is read from its file when the drawing opens; the interface edited since
// lives in the definition tree only, so the class's own level is taken from the tree.
CompletionClass CompletionClass::ofDrawing(const kx::ClassDefine& drawingClass,
                                           const kx::Data& definition) {
    const kx::ClassDefine& base = drawingClass.parent();
    if (!base.isValid()) return of(drawingClass);
    const kx::Data& interface = definition.const_at("interface");
    const kx::Data& ownProperties = interface.const_at("properties");
    const kx::Data& ownServices = interface.const_at("services");

    CompletionClass members;
    kx::ClassDefine::PropertyDefineMap inherited;
    base.getAllPropertyDefine(inherited);
    std::set<std::string> properties;
    for (const auto& entry : inherited) properties.insert(entry.first);
    for (const std::string& hidden : namesOf(ownProperties, "ignore")) properties.erase(hidden);
    for (int i = 0; i < ownProperties.count(); ++i) {
        const kx::Data& entry = ownProperties.const_at(i);
        // A property whose access is 0 is not offered, as when the file is read.
        if ((entry.getInt("access", kx::ParameterTable::Property::AccessDefault) & 0xffff) != 0)
            properties.insert(entry.keyword());
    }
    members.properties.assign(properties.begin(), properties.end());

    std::vector<MethodLevel> levels = chainMethodLevels(base);
    const std::vector<std::string> hiddenServices = namesOf(ownServices, "ignore");
    for (MethodLevel& level : levels) {
        for (const std::string& hidden : hiddenServices) level.erase(hidden);
    }
    MethodLevel own;
    for (int i = 0; i < ownServices.count(); ++i) {
        const kx::Data& entry = ownServices.const_at(i);
        MethodEntry& method = own[entry.keyword()];
        method.known = true;
        for (int p = 0; p < entry.count(); ++p) {
            const kx::Data& parameter = entry.const_at(p);
            kx::ParameterTable::Item item;
            item.name = parameter.keyword();
            item.type = kx::ParameterTable::getValueType(parameter.getString("type", ""));
            item.access = static_cast<uint8_t>(parameter.getInt("access", 0) & 0xff);
            method.parameters.push_back(item);
        }
    }
    levels.push_back(std::move(own));
    members.addMethodLevels(levels);
    return members;
}

void CompletionClass::addMethodLevels(const std::vector<MethodLevel>& levels) {
    for (size_t level = 0; level < levels.size(); ++level) {
        for (const auto& [name, entry] : levels[level]) {
            bool redefined = false;
            for (size_t below = level + 1; below < levels.size() && !redefined; ++below) {
                redefined = levels[below].count(name) != 0;
            }
            if (!entry.known) continue;
            Method method;
            method.name = name;
            method.listed = !redefined;
            method.parameters = entry.parameters;
            methods.push_back(std::move(method));
        }
    }
}

CompletionSnapshot CompletionSnapshot::take(const std::string& expression, kx::Model* drawing,
                                            const kx::Data* definition, const data::Record& config,
                                            const CompletionWords& words) {
    CompletionSnapshot snapshot;
    snapshot.words = words;
    snapshot.hasView = drawing != nullptr;
    std::vector<std::string> parts;
    splitString(expression, '.', parts);
    if (parts.empty()) return snapshot;
    CompletionClassIndex classes(snapshot.classes);
    const std::string& first = parts.front();
    if (first == "this") {
        const kx::ClassDefine* drawingClass =
            drawing != nullptr ? drawing->block().classDefine() : nullptr;
        if (parts.size() == 1 && drawingClass != nullptr) {
            snapshot.drawingClass = static_cast<int>(snapshot.classes.size());
            snapshot.classes.push_back(definition != nullptr
                                           ? CompletionClass::ofDrawing(*drawingClass, *definition)
                                           : CompletionClass::of(*drawingClass));
        }
        copyConfigSection(config, "this", *snapshot.config);
    } else if (first == "member") {
        if (drawing != nullptr) {
            for (const kx::DbObject* object : drawing->block().objects()) {
                if (object != nullptr) snapshot.objects.push_back(capturedObject(*object, classes));
            }
        }
        copyConfigSection(config, "member", *snapshot.config);
        copyConfigSection(config, "Object", *snapshot.config);
    } else if (first != "insert") {
        copyConfigSection(config, first, *snapshot.config);
    }
    return snapshot;
}

}  // namespace kiv::pxlt
