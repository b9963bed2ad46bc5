// The copy a completion request starts with, taken on the GUI thread.

#include "kiv.pxlt/script/completionsnapshot.h"

#include <map>

#include "kiv/base/textutils.h"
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
    std::vector<std::string> classNames;
    std::vector<kx::ClassDefine::TableRefMap> tables;
    classDefine.getAllMethodDefine(classNames, tables);
    for (size_t level = 0; level < tables.size(); ++level) {
        for (const auto& [name, table] : tables[level]) {
            bool redefined = false;
            for (size_t below = level + 1; below < tables.size() && !redefined; ++below) {
                redefined = tables[below].count(name) != 0;
            }
            if (table == nullptr) continue;
            Method method;
            method.name = name;
            method.listed = !redefined;
            for (int i = 0; i < table->count(); ++i) method.parameters.push_back(table->at(i));
            members.methods.push_back(std::move(method));
        }
    }
    return members;
}

CompletionSnapshot CompletionSnapshot::take(const std::string& expression, kx::Model* drawing,
                                            const data::Record& config,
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
        if (parts.size() == 1 && drawing != nullptr) {
            snapshot.drawingClass = classes.indexOf(drawing->block().classDefine());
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
