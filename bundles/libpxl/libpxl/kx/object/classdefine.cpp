#include "kx/object/classdefine.h"

#include <algorithm>

#include "kx/base/encoding.h"
#include "kx/base/log.h"
#include "kx/base/resource.h"
#include "kx/base/services.h"
#include "kx/base/urlrecord.h"
#include "kx/object/classdefine_builtin.h"
#include "kx/object/classurl.h"
#include "kx/object/ivm.h"

namespace kx {

// The process-wide registry and the set of living definitions (whose parent links must never
// outlive the parent). Kept on the heap for the whole process; the teardown below empties it.
class ClassRegistry {
public:
    static ClassRegistry& instance() {
        static ClassRegistry* const registry = new ClassRegistry;
        return *registry;
    }

    // The map, created on first use; the built-in classes are registered first, once.
    ClassDefine::Registry& map() {
        if (!map_) {
            map_ = new ClassDefine::Registry;
            if (!builtInsRegistered_) {
                builtInsRegistered_ = true;
                registerBuiltInClassDefines();
            }
        }
        return *map_;
    }
    bool exists() const { return map_ != nullptr; }

    ClassDefine* find(const std::string& name) {
        ClassDefine::Registry& entries = map();
        const auto it = entries.find(name);
        return it == entries.end() ? nullptr : it->second;
    }

    void add(ClassDefine* definition) { living_.push_back(definition); }
    // Forgets a dying definition and every parent link that leads to it.
    void remove(ClassDefine* definition) {
        living_.erase(std::remove(living_.begin(), living_.end(), definition), living_.end());
        for (ClassDefine* other : living_)
            if (other->parentLink_ == definition) other->parentLink_ = nullptr;
    }

    // Frees every definition that is not built in, then the map.
    void teardown() {
        ClassDefine::Registry* entries = map_;
        map_ = nullptr;
        if (!entries) return;
        for (auto& [name, definition] : *entries) definition->registered_ = false;
        for (auto& [name, definition] : *entries)
            if (!definition->builtIn_) delete definition;
        delete entries;
    }

private:
    ClassDefine::Registry* map_ = nullptr;
    bool builtInsRegistered_ = false;
    std::vector<ClassDefine*> living_;
};

namespace {

// Tears the registry down when the library is unloaded.
struct RegistryTeardown {
    ~RegistryTeardown() { ClassRegistry::instance().teardown(); }
} registryTeardown;

const std::string insertClassName = "insert";

void logClassError(const std::wstring& text) {
    logWrite(L"CLASS", text, 3, true);
}

// Reads a drawing file through the drawing reader, or as a text-form tree while none is set.
bool readDrawingFile(const std::wstring& path, Data& tree) {
    if (LibraryServices& services = libraryServices(); services.readPxlFile)
        return services.readPxlFile(path, tree);
    return tree.load(path);
}

void recordFailedUrl(const std::string& name) {
    if (supportRecordResourceUrl()) addFailedResourceUrl(toWString(name));
}

}  // namespace

const ClassDefine::SignalSlot& ClassDefine::SignalSlot::none() {
    static const SignalSlot empty;
    return empty;
}

const ClassDefine::CustomSignalSlot& ClassDefine::CustomSignalSlot::none() {
    static const CustomSignalSlot empty;
    return empty;
}

const ClassDefine::NotifySlot& ClassDefine::NotifySlot::none() {
    static const NotifySlot empty;
    return empty;
}

ClassDefine::ClassDefine(const std::string& name, const std::string& parentName,
                         const std::wstring& label, bool autoName, const std::wstring& iconUrl,
                         Factory factory, const std::wstring& description,
                         const std::wstring& copyright, const std::string& definitionText,
                         bool builtIn)
    : name_(name),
      iconUrl_(iconUrl),
      label_(label),
      description_(description),
      copyright_(copyright),
      autoName_(autoName),
      builtIn_(builtIn),
      color_(0, 0, 0, 0),
      parentName_(parentName),
      factory_(factory) {
    ClassRegistry::instance().add(this);
    registerSelf();
    if (!definitionText.empty()) {
        Data tree;
        if (tree.readFromString(definitionText)) {
            generateInterface(tree);
        } else {
            logWrite(L"CLASS",
                     logOrigin(__FILE__, __LINE__) + L"错误的对象定义: " + toWString(name_), 1,
                     true);
        }
    }
    prefix_ = name_;
}

ClassDefine::ClassDefine(NilTag)
    : description_(L"空类型"), copyright_(builtInCopyright()), builtIn_(true), color_(0, 0, 0, 0) {}

ClassDefine::~ClassDefine() {
    if (!isValid()) return;
    unregisterSelf();
    enums_.clear();
    clear();
    ClassRegistry::instance().remove(this);
}

ClassDefine& ClassDefine::none() {
    static ClassDefine nil{NilTag{}};
    return nil;
}

const std::wstring& ClassDefine::builtInCopyright() {
    static const std::wstring text = L"Copyright (c) kiv";
    return text;
}

void ClassDefine::registerSelf() {
    ClassDefine::Registry& entries = ClassRegistry::instance().map();
    if (entries.emplace(name_, this).second) registered_ = true;
}

void ClassDefine::unregisterSelf() {
    if (!registered_) return;
    registered_ = false;
    ClassRegistry& registry = ClassRegistry::instance();
    if (!registry.exists()) return;
    ClassDefine::Registry& entries = registry.map();
    const auto it = entries.find(name_);
    if (it != entries.end() && it->second == this) entries.erase(it);
}

const ClassDefine::Registry& ClassDefine::classDefineMap() {
    return ClassRegistry::instance().map();
}

bool ClassDefine::empty() const {
    return propertyDefines_.empty() && serviceDefines_.empty() && signalDefines_.empty() &&
           notifyDefines_.empty();
}

const std::string& ClassDefine::entityName() const {
    return parentName_ == insertClassName ? insertClassName : name_;
}

DbObject* ClassDefine::create(IObjectContainer* container) {
    if (!factory_ || !registered_) return nullptr;
    return factory_(this, container);
}

ClassDefine* ClassDefine::parentLink() const {
    if (parentLink_ || parentName_.empty()) return parentLink_;
    ClassDefine* found = ClassRegistry::instance().find(parentName_);
    if (found != this) parentLink_ = found;
    return parentLink_;
}

ClassDefine& ClassDefine::parent() const {
    ClassDefine* link = parentLink();
    return link ? *link : none();
}

bool ClassDefine::inheritFrom(const std::string& className) const {
    for (const ClassDefine* c = this; c; c = c->parentLink())
        if (c->parentName_ == className || c->name_ == className) return true;
    return false;
}

bool ClassDefine::bindable() const {
    for (const ClassDefine* c = this; c; c = c->parentLink())
        for (const auto& [name, property] : c->propertyDefines_)
            if (property->access() & Property::AccessDataBind) return true;
    return false;
}

const ParameterTable::Property& ClassDefine::findPropertyDefine(const std::string& name) const {
    for (const ClassDefine* c = this; c; c = c->parentLink()) {
        const auto it = c->propertyDefines_.find(name);
        if (it != c->propertyDefines_.end()) return *it->second;
        if (c->ignoredProperties_.count(name)) break;
    }
    return Property::none();
}

const ParameterTable& ClassDefine::findServiceDefine(const std::string& name) const {
    for (const ClassDefine* c = this; c; c = c->parentLink()) {
        const auto it = c->serviceDefines_.find(name);
        if (it != c->serviceDefines_.end()) return *it->second;
        if (c->ignoredServices_.count(name)) break;
    }
    return ParameterTable::none();
}

namespace {

// Fills a signal or notification table from the type its full type names, once.
void refreshTable(ParameterTable& table, const ParameterTable& (*resolve)(const std::string&)) {
    const ParameterTable& resolved = resolve(table.fullType());
    if (!resolved.isValid()) return;
    table.set(resolved);
    table.setNeedLoad(false);
}

}  // namespace

const ParameterTable& ClassDefine::findSignalDefine(const std::string& name, bool) const {
    for (const ClassDefine* c = this; c; c = c->parentLink()) {
        const auto it = c->signalDefines_.find(name);
        if (it != c->signalDefines_.end()) {
            ParameterTable& table = *it->second;
            if (table.needLoad() && table.fullType().find('#') != std::string::npos)
                refreshTable(table, &getSignalType);
            return table;
        }
        if (c->ignoredSignals_.count(name)) break;
    }
    return ParameterTable::none();
}

const ParameterTable& ClassDefine::findNotifyDefine(const std::string& name, bool) const {
    for (const ClassDefine* c = this; c; c = c->parentLink()) {
        const auto it = c->notifyDefines_.find(name);
        if (it != c->notifyDefines_.end()) {
            ParameterTable& table = *it->second;
            if (table.needLoad() && table.fullType().find('#') != std::string::npos)
                refreshTable(table, &getNotifyType);
            return table;
        }
    }
    return ParameterTable::none();
}

const ParameterTable& ClassDefine::findType(TableMap ClassDefine::*types, const std::string& name,
                                            bool qualified) const {
    if (qualified) {
        const size_t at = name.find('@');
        if (at == 0) return findType(types, name.substr(1), false);
        if (at != std::string::npos) {
            const ClassDefine* owner = loadClassDefine(name.substr(0, at));
            return owner ? owner->findType(types, name.substr(at + 1), false)
                         : ParameterTable::none();
        }
    }
    for (const ClassDefine* c = this; c; c = c->parentLink()) {
        const auto it = (c->*types).find(name);
        if (it != (c->*types).end()) return it->second ? *it->second : ParameterTable::none();
    }
    return ParameterTable::none();
}

void ClassDefine::recordKept() const {
    if (supportRecordResourceUrl() && name_.size() > 1 && name_[0] == ':' &&
        parantName() == insertClassName && addRequestedResourceUrl(toWString(name_)))
        recordTypeClasses();
}

void ClassDefine::recordTypeClasses() const {
    if (!supportRecordResourceUrl()) return;
    for (const auto& [name, table] : signalDefines_) {
        if (table && table->fullType().find('@') != std::string::npos)
            findSignalType(table->fullType(), true);
    }
    for (const auto& [key, slot] : customSignalSlots_) getSignalType(slot.type);
}

const ParameterTable& ClassDefine::findSignalType(const std::string& name, bool qualified) const {
    return findType(&ClassDefine::signalTypes_, name, qualified);
}

const ParameterTable& ClassDefine::findNotifyType(const std::string& name, bool qualified) const {
    return findType(&ClassDefine::notifyTypes_, name, qualified);
}

const ClassDefine::SignalSlot& ClassDefine::findSignalSlot(const std::string& name) const {
    const auto it = signalSlots_.find(name);
    return it == signalSlots_.end() ? SignalSlot::none() : it->second;
}

const ClassDefine::CustomSignalSlot& ClassDefine::findCustomSignalSlot(
    const std::string& name) const {
    const auto it = customSignalSlots_.find(name);
    return it == customSignalSlots_.end() ? CustomSignalSlot::none() : it->second;
}

const ClassDefine::NotifySlot& ClassDefine::findNotifySlot(const std::string& name) const {
    const auto it = notifySlots_.find(name);
    return it == notifySlots_.end() ? NotifySlot::none() : it->second;
}

bool ClassDefine::getAllPropertyDefine(PropertyDefineMap& out) const {
    if (const ClassDefine* up = parentLink()) up->getAllPropertyDefine(out);
    for (const std::string& hidden : ignoredProperties_) out.erase(hidden);
    for (const auto& [name, property] : propertyDefines_) out[name] = property;
    return true;
}

namespace {

// Appends one class's tables to the chain lists, first dropping what the class hides.
void appendClassTables(const std::string& className, const ClassDefine::TableMap& own,
                       const ClassDefine::NameSet& hidden, std::vector<std::string>& classNames,
                       std::vector<ClassDefine::TableRefMap>& tables) {
    for (ClassDefine::TableRefMap& inherited : tables)
        for (const std::string& name : hidden) inherited.erase(name);
    classNames.push_back(className);
    ClassDefine::TableRefMap copy;
    for (const auto& [name, table] : own) copy.emplace(name, table);
    tables.push_back(std::move(copy));
}

}  // namespace

bool ClassDefine::getAllMethodDefine(std::vector<std::string>& classNames,
                                     std::vector<TableRefMap>& tables) const {
    if (const ClassDefine* up = parentLink()) up->getAllMethodDefine(classNames, tables);
    appendClassTables(name_, serviceDefines_, ignoredServices_, classNames, tables);
    return true;
}

bool ClassDefine::getAllSignalDefine(std::vector<std::string>& classNames,
                                     std::vector<TableRefMap>& tables) const {
    if (const ClassDefine* up = parentLink()) up->getAllSignalDefine(classNames, tables);
    for (const auto& [name, table] : signalDefines_)
        if (table->needLoad()) refreshTable(*table, &getSignalType);
    appendClassTables(name_, signalDefines_, ignoredSignals_, classNames, tables);
    return true;
}

bool ClassDefine::getAllEventType(Data& out) const {
    out.clearChildren();
    if (!signalTypes_.empty()) {
        Data& signalNames = out.push("signal");
        for (const auto& [name, table] : signalTypes_) signalNames.push(name);
    }
    if (!notifyTypes_.empty()) {
        Data& notifies = out.push("notify");
        for (const auto& [name, table] : notifyTypes_) notifies.push(name);
    }
    return out.count() > 0;
}

void ClassDefine::mergePropertyOrder(std::vector<std::string>& order) const {
    for (const ClassDefine* up = parentLink_; up; up = up->parentLink_)
        for (const std::string& name : up->propertyOrder_)
            if (std::find(order.begin(), order.end(), name) == order.end()) order.push_back(name);
}

void ClassDefine::inc(BlockRef*) {
    if (!isValid() || name_.empty()) return;
    ++refCount_;
}

void ClassDefine::dec(BlockRef*) {
    if (!isValid() || name_.empty()) return;
    --refCount_;
    if (name_[0] == ':' && !editMode_) return;
    // Built-in definitions are static objects and are never freed here.
    if (refCount_ <= 0 && !builtIn_) delete this;
}

bool ClassDefine::rename(const std::string& newName) {
    if (parentName_ != insertClassName || name_.empty() || name_[0] == ':' || !editMode_)
        return false;
    unregisterSelf();
    name_ = newName;
    registerSelf();
    return registered_;
}

bool ClassDefine::reloadPxl() {
    if (parentName_ != insertClassName || name_.empty() || name_[0] == ':') return false;
    const std::wstring path = toWString(name_);
    std::wstring alias;
    if (!getPathAlias(path, alias)) return false;
    ClassDefine* registered = ClassRegistry::instance().find(toString(alias));
    if (!registered) return false;
    Data tree;
    if (!readDrawingFile(path, tree)) return false;
    if (!registered->generateInterface(tree)) return false;
    LibraryServices& services = libraryServices();
    return services.reloadDrawingsOfClass && services.reloadDrawingsOfClass(registered, tree);
}

int ClassDefine::checkCode(const std::string& code, std::string& out) {
    const size_t last = code.find_last_not_of(" \t\r\n");
    if (last == std::string::npos) {
        out.clear();
        return 0;
    }
    out = code.substr(0, last + 1);
    return 1 + static_cast<int>(std::count(out.begin(), out.end(), '\n'));
}

DbObject* createObject(const std::string& className, IObjectContainer* container) {
    ClassDefine* definition = ClassRegistry::instance().find(className);
    return definition ? definition->create(container) : nullptr;
}

ClassDefine* loadClassDefine(const std::string& className) {
    if (ClassDefine* registered = ClassRegistry::instance().find(className)) {
        // A drawing class read before is kept for the process: a recording lists it, and the
        // classes of its types, as if it were read now (each class once, so a cycle ends).
        registered->recordKept();
        return registered;
    }
    std::wstring path;
    if (!resolveClassUrl(className, path)) {
        logClassError(logOrigin(__FILE__, __LINE__) + L"refused class name: " +
                      toWString(className));
        recordFailedUrl(className);
        return nullptr;
    }
    Data tree;
    if (!readDrawingFile(path, tree)) {
        recordFailedUrl(className);
        return nullptr;
    }
    if (supportRecordResourceUrl()) addRequestedResourceUrl(toWString(className));
    const Data& define = tree.const_at("define");
    std::wstring icon;
    std::wstring label;
    define.getValue("icon", icon);
    define.getValue("label", label);
    // A drawing class: its objects are inserts, as when the drawing loader makes the class.
    auto* definition =
        new ClassDefine(className, insertClassName, label, define.getBool("autoname", false), icon,
                        nullptr, L"", L"", "", false);
    if (definition->generateInterface(tree)) return definition;
    delete definition;
    recordFailedUrl(className);
    return nullptr;
}

namespace {

template <const ParameterTable& (ClassDefine::*find)(const std::string&, bool) const>
const ParameterTable& resolveQualifiedType(const std::string& qualifiedName) {
    if (!ClassRegistry::instance().exists() || qualifiedName.size() < 3)
        return ParameterTable::none();
    const size_t at = qualifiedName.rfind('@', qualifiedName.size() - 2);
    if (at == std::string::npos || at == 0) return ParameterTable::none();
    const ClassDefine* owner = loadClassDefine(qualifiedName.substr(0, at));
    return owner ? (owner->*find)(qualifiedName.substr(at + 1), false) : ParameterTable::none();
}

}  // namespace

const ParameterTable& getSignalType(const std::string& qualifiedName) {
    return resolveQualifiedType<&ClassDefine::findSignalType>(qualifiedName);
}

const ParameterTable& getNotifyType(const std::string& qualifiedName) {
    return resolveQualifiedType<&ClassDefine::findNotifyType>(qualifiedName);
}

void getAllEventTypeOfBuildInObject(Data& out) {
    for (const auto& [name, definition] : ClassDefine::classDefineMap()) {
        if (definition->entityName() == insertClassName) continue;
        Data types(name);
        if (definition->getAllEventType(types)) out.get(name).swap(types);
    }
}

}  // namespace kx
