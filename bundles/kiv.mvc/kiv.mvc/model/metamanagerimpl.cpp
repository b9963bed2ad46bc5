#include "kiv.mvc/model/metamanagerimpl.h"

#include <cstdint>
#include <cwctype>
#include <iterator>
#include <string_view>

#include "kiv.grid/gridids.h"
#include "kiv.mvc/mvcids.h"
#include "kiv.mvc/support/definitionfiles.h"
#include "kiv.mvc/support/viewutils.h"
#include "kiv/base/bytearray.h"
#include "kiv/base/datatype.h"
#include "kiv/base/textutils.h"
#include "kiv/base/textwords.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/eventid.h"
#include "kiv/component/procargs.h"
#include "kiv/data/recordxml.h"
#include "kiv/log/log.h"

namespace kiv::mvc {

namespace {

constexpr const wchar_t* kMetaManagerChannel = L"界面框架";
// Start-up chatter: the level of details, below information.
constexpr float kRegistrationLevel = 4;

template <class T>
T entryValue(const data::Record& entry, const char* key, T fallback) {
    entry.getValueByName(key, fallback);
    return fallback;
}

// A type name's kind (MetaTypeKind) and storage data type; false for a name it does not know.
struct TypeRow {
    std::string_view name;
    int kind;
    int dataType;
};

constexpr TypeRow kTypeRows[] = {
    {"integer", 0, type::TYPE_INT32},   {"double", 1, type::TYPE_DOUBLE},
    {"string", 2, type::TYPE_STR},      {"wstring", 3, type::TYPE_WSTR},
    {"bool", 4, type::TYPE_BOOL},       {"datetime", 6, type::TYPE_DATETIME},
    {"date", 7, type::TYPE_DATE},       {"time", 8, type::TYPE_TIME},
    {"image", 9, type::TYPE_BYTEARRAY}, {"file", 10, type::TYPE_BYTEARRAY},
    {"dwg", 11, type::TYPE_BYTEARRAY},  {"blob", 12, type::TYPE_BYTEARRAY},
};
// Every name of the table fits one 64-bit word: a longer type name is none of them.
constexpr std::size_t kLongestTypeName = 8;

// Up to eight bytes as one word, the first byte lowest; ASCII capitals lowered when asked.
constexpr std::uint64_t packedName(std::string_view text, bool lower) {
    std::uint64_t word = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (lower && c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c - 'A' + 'a');
        word |= static_cast<std::uint64_t>(c) << (8 * i);
    }
    return word;
}

struct PackedTypeRows {
    std::uint64_t words[std::size(kTypeRows)];
    std::size_t sizes[std::size(kTypeRows)];
};

constexpr PackedTypeRows packedTypeRows() {
    PackedTypeRows packed{};
    for (std::size_t i = 0; i < std::size(kTypeRows); ++i) {
        packed.words[i] = packedName(kTypeRows[i].name, false);
        packed.sizes[i] = kTypeRows[i].name.size();
    }
    return packed;
}

constexpr PackedTypeRows kPackedTypeRows = packedTypeRows();

bool packedRowOf(std::uint64_t word, std::size_t size, int& kind, int& dataType) {
    for (std::size_t i = 0; i < std::size(kTypeRows); ++i) {
        if (kPackedTypeRows.words[i] == word && kPackedTypeRows.sizes[i] == size) {
            kind = kTypeRows[i].kind;
            dataType = kTypeRows[i].dataType;
            return true;
        }
    }
    return false;
}

bool typeRowOf(std::string_view lowered, int& kind, int& dataType) {
    if (lowered.size() > kLongestTypeName) return false;
    return packedRowOf(packedName(lowered, false), lowered.size(), kind, dataType);
}

// The bytes of a name of at most eight as one word, the first byte lowest (x86-64 loads are
// little-endian): two overlapping loads, whose shared bytes are the same.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "names are loaded first byte lowest");
std::uint64_t wordOf(const char* bytes, std::size_t size) {
    if (size >= 4) {
        const std::uint64_t head = loadTextWord<std::uint32_t>(bytes);
        const std::uint64_t tail = loadTextWord<std::uint32_t>(bytes + size - 4);
        return head | tail << (8 * (size - 4));
    }
    if (size == 0) return 0;
    const std::size_t middle = size / 2;
    return loadTextWord<std::uint8_t>(bytes) |
           loadTextWord<std::uint8_t>(bytes + middle) << (8 * middle) |
           loadTextWord<std::uint8_t>(bytes + size - 1) << (8 * (size - 1));
}

// A name of ASCII characters, lowered as Unicode lowering would, found in the table; false
// for one with other characters too (left to Unicode lowering) or one the table lacks.
bool asciiTypeRowOf(const std::string& name, int& kind, int& dataType) {
    constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
    if (name.size() > kLongestTypeName) return false;
    const std::uint64_t word = wordOf(name.data(), name.size());
    if ((word & kHighBits) != 0) return false;
    return packedRowOf(foldTextWord(word), name.size(), kind, dataType);
}

// The kind of an entity definition's type: the type table, and "enum".
int entityKindOf(const std::string& lowered) {
    int kind = 13;
    int dataType = 0;
    if (typeRowOf(lowered, kind, dataType)) return kind;
    return lowered == "enum" ? 5 : 13;
}

// The definition copied out when nothing matches.
EntityDefinition emptyDefinition() {
    EntityDefinition empty;
    empty.kind = 0;
    empty.filter.clear();
    empty.width = 0;
    empty.height = 0;
    return empty;
}

template <class I>
I* componentAs(IComponent* component) {
    return interfaceCast<I>(component, I::kInterfaceId);
}

}  // namespace

MetaManagerImpl::MetaManagerImpl(MetaObject* meta, IComponent* parent) {
    runtimeData().create(meta, this, parent, true);
    factory_.____attach(createComponent(grid::kDBFactoryClass, this));
}

MetaManagerImpl::~MetaManagerImpl() {
    classMetas_.clear();
    enumMetas_.clear();
    runtimeData().release();
}

IComponent* MetaManagerImpl::getPlug(const std::string& name) {
    return name == "DBFactory" ? dbFactory() : nullptr;
}

RESULT MetaManagerImpl::setEntityDefine(const std::string& id) {
    entityDefine_ = id;
    return RESULT_OK;
}

RESULT MetaManagerImpl::getEntityDefine(std::string& id) {
    id = entityDefine_;
    return RESULT_OK;
}

RESULT MetaManagerImpl::setMetaDefine(const std::string& id) {
    metaDefine_ = id;
    return RESULT_OK;
}

RESULT MetaManagerImpl::getMetaDefine(std::string& id) {
    id = metaDefine_;
    return RESULT_OK;
}

IComponent* MetaManagerImpl::dbFactory() {
    return factory_.component();
}

// The metas a reload replaces go; a holder's weak reference sees them end.
void MetaManagerImpl::releaseMetas() {
    std::vector<IComponent*> metas;
    classMetas_.components(metas);
    std::vector<IComponent*> enums;
    enumMetas_.components(enums);
    classMetas_.clear();
    enumMetas_.clear();
    for (IComponent* meta : metas) meta->release();
    for (IComponent* meta : enums) meta->release();
}

bool MetaManagerImpl::addDefinitions(const data::Record& define, bool report) {
    bool allNew = true;
    const data::Record& enums = define.at("enumdefines");
    for (unsigned int i = 0; enums.isValid() && i < enums.count(); ++i) {
        const data::Record& entry = enums.at(i);
        std::string name;
        if (!entry.isValid() || !entry.getValueByName("name", name)) continue;
        name = toLowerString(name);
        IComponent* component = createComponent("kiv.mvc.EnumMeta", this);
        auto* meta = dynamic_cast<IEnumMeta*>(component);
        if (meta == nullptr) {
            if (component != nullptr) component->release();
            continue;
        }
        if (meta->setName(name) != RESULT_OK) {
            allNew = false;
            component->release();
            continue;
        }
        meta->installMetaManager(this);
        meta->setMetaDefineData(entry);
        if (!enumMetas_.add(name, component)) {
            if (report) {
                logWriteRecord(kMetaManagerChannel, L"枚举定义" + toWString(name) + L"已存在。", 3);
            }
            allNew = false;
            component->release();
        }
    }
    const data::Record& classes = define.at("metaclassdefines");
    std::vector<IBusinessObjectMeta*> added;
    for (unsigned int i = 0; classes.isValid() && i < classes.count(); ++i) {
        const data::Record& entry = classes.at(i);
        std::string name;
        if (!entry.isValid() || !entry.getValueByName("name", name)) continue;
        if (classMetas_.at(name) != nullptr) {
            if (report) {
                logWriteRecord(kMetaManagerChannel, L"元信息定义" + toWString(name) + L"已存在。",
                               3);
            }
            allNew = false;
            continue;
        }
        IComponent* component = createComponent("kiv.mvc.BusinessObjectMeta", this);
        auto* meta = dynamic_cast<IBusinessObjectMeta*>(component);
        if (meta == nullptr) {
            if (component != nullptr) component->release();
            continue;
        }
        if (meta->setName(name) != RESULT_OK) {
            allNew = false;
            component->release();
            continue;
        }
        classMetas_.add(name, component);
    }
    // Every class exists before any reads its entry, so references may point forward.
    for (unsigned int i = 0; classes.isValid() && i < classes.count(); ++i) {
        const data::Record& entry = classes.at(i);
        std::string name;
        if (!entry.isValid() || !entry.getValueByName("name", name)) continue;
        auto* meta = dynamic_cast<IBusinessObjectMeta*>(classMetas_.at(name));
        if (meta == nullptr) continue;
        std::string table = entryValue<std::string>(entry, "table", {});
        meta->setTable(table.empty() ? name : table);
        meta->setPrimarykey(entryValue<std::string>(entry, "primarykey", {}));
        meta->plugMetaManagerExtend(this);
        meta->setMetaDefineData(entry);
    }
    return allNew;
}

RESULT MetaManagerImpl::loadMetaDefine(const std::string& resource) {
    std::wstring path;
    if (!definitionFilePath(resource, path)) return RESULT_NONE;
    metaDefine_ = resource;
    // The metas copy what they keep of the definitions, so the record read goes once they are
    // made (while it is still in the cache) instead of at the next load.
    data::Record read;
    if (readDefinitionFile(resource, read) != DefinitionRead::Read) return RESULT_NONE;
    releaseMetas();
    addDefinitions(read, false);
    return RESULT_OK;
}

RESULT MetaManagerImpl::addMetaDefine(data::Record& define) {
    return addDefinitions(define, true) ? RESULT_OK : RESULT_NONE;
}

// Cell classes go to the factory only as plain class ids, each registration logged as a detail.
void MetaManagerImpl::registerCellClasses(const data::Record& root) {
    grid::IDBFactory* factory = factory_.get();
    if (factory == nullptr) return;
    for (unsigned int i = 0; i < root.count(); ++i) {
        const data::Record& section = root.at(i);
        const std::string& keyword = section.keyword();
        const bool typed = keyword == "renderdefines" || keyword == "editordefines";
        if (!typed && keyword != "formators" && keyword != "validators") continue;
        for (unsigned int n = 0; n < section.count(); ++n) {
            const data::Record& entry = section.at(n);
            const auto name = entryValue<std::wstring>(entry, "name", {});
            const auto dataType = entryValue<std::string>(entry, "datatype", {});
            const auto id = entryValue<std::string>(entry, "component", {});
            if (name.empty() || (typed && dataType.empty()) || !isPlainClassId(id)) continue;
            if (keyword == "renderdefines") {
                factory->registerRender(dataType, name, id);
            } else if (keyword == "editordefines") {
                factory->registerEditor(dataType, name, id);
            } else if (keyword == "formators") {
                factory->registerFormator(name, id);
            } else {
                factory->registerValidator(name, id);
            }
            logWriteRecord(kMetaManagerChannel,
                           L"注册" + toWString(keyword) + L"：" + name + L" " + toWString(id),
                           kRegistrationLevel);
        }
    }
}

void MetaManagerImpl::EntityTable::clearDefinitions() {
    byKey.clear();
    definitions.clear();
}

void MetaManagerImpl::EntityTable::put(const EntityDefinition& define) {
    auto [at, added] = definitions.insert_or_assign(define.name, define);
    if (added) byKey.emplace(define.name, &at->second);
}

const EntityDefinition* MetaManagerImpl::EntityTable::find(const std::string& key) const {
    auto found = byKey.find(key);
    return found != byKey.end() ? found->second : nullptr;
}

void MetaManagerImpl::loadEntities(const data::Record& section, const std::string& source,
                                   EntityTable& table) {
    for (unsigned int i = 0; i < section.count(); ++i) {
        const data::Record& entry = section.at(i);
        if (!entry.isValid()) continue;
        EntityDefinition define;
        define.name = toLowerString(entryValue<std::string>(entry, "name", {}));
        define.type = toLowerString(entryValue<std::string>(entry, "type", {}));
        define.kind = entityKindOf(define.type);
        define.desc = entryValue<std::wstring>(entry, "desc", {});
        define.isDefault = entryValue(entry, "isdefault", false);
        define.filter.clear();
        EntityRecords records;
        const data::Record& render = entry.at("render");
        if (render.isValid()) {
            define.renderName = entryValue<std::wstring>(render, "name", {});
            define.renderFormator = entryValue<std::wstring>(render, "formator", {});
            define.iconValueName = entryValue<std::string>(render, "iconvaluename", {});
            if (render.count() > 0) records.render.copyFrom(render);
        }
        const data::Record& editor = entry.at("editor");
        if (editor.isValid()) {
            define.editorName = entryValue<std::wstring>(editor, "name", {});
            define.editorValidator = entryValue<std::wstring>(editor, "validator", {});
            define.filter = entryValue<std::string>(editor, "filter", "kiv.mvc.ObjectFilter");
            define.selectorModule = entryValue<std::wstring>(editor, "selectormodule", {});
            define.editAttribute = entryValue<std::string>(editor, "editattribute", {});
            define.width = entryValue(editor, "width", 600);
            define.height = entryValue(editor, "height", 400);
            if (editor.count() > 0) records.editor.copyFrom(editor);
        }
        define.source = source;
        table.put(define);
        EntityRecords& stored = table.records[define.name];
        stored.render.swap(records.render);
        stored.editor.swap(records.editor);
    }
}

RESULT MetaManagerImpl::loadEntityDefine(const std::string& resource) {
    data::Record root;
    if (readDefinitionFile(resource, root) != DefinitionRead::Read) return RESULT_NONE;
    gridViews_.clearDefinitions();
    formViews_.clearDefinitions();
    registerCellClasses(root);
    for (unsigned int i = 0; i < root.count(); ++i) {
        const data::Record& section = root.at(i);
        if (section.keyword() == "gridview") loadEntities(section, resource, gridViews_);
        if (section.keyword() == "formview") loadEntities(section, resource, formViews_);
    }
    return RESULT_OK;
}

RESULT MetaManagerImpl::hasEnumMeta(const std::string& name) {
    return enumMetas_.at(name) != nullptr ? RESULT_OK : RESULT_NONE;
}

RESULT MetaManagerImpl::getEnumMeta(const std::string& name, IComponent*& meta) {
    IComponent* found = enumMetas_.at(name);
    if (found == nullptr) return RESULT_NONE;
    meta = found;
    return RESULT_OK;
}

RESULT MetaManagerImpl::hasBusinessObjectMeta(const std::string& name) {
    return classMetas_.at(name) != nullptr ? RESULT_OK : RESULT_NONE;
}

RESULT MetaManagerImpl::getBusinessObjectMeta(const std::string& className, IComponent*& meta) {
    IComponent* found = classMetas_.at(className);
    if (found == nullptr) return RESULT_NONE;
    meta = found;
    return RESULT_OK;
}

IBusinessObjectMeta* MetaManagerImpl::walkMemberPath(const std::string& className,
                                                     const std::string& path, std::string& member) {
    std::vector<std::string> references;
    splitMemberPath(path, references, member);
    auto* meta = dynamic_cast<IBusinessObjectMeta*>(classMetas_.at(className));
    for (const std::string& name : references) {
        if (meta == nullptr) return nullptr;
        IComponent* found = nullptr;
        auto* reference = meta->findReference(name, found) == RESULT_OK
                              ? dynamic_cast<IReferenceInfo*>(found)
                              : nullptr;
        IComponent* target = nullptr;
        if (reference == nullptr || reference->getReferenceType(target) != RESULT_OK) {
            return nullptr;
        }
        meta = dynamic_cast<IBusinessObjectMeta*>(target);
    }
    return meta;
}

RESULT MetaManagerImpl::getMemberType(const std::string& className, const std::string& path,
                                      int& kind) {
    std::string member;
    IBusinessObjectMeta* meta = walkMemberPath(className, path, member);
    return meta != nullptr ? meta->getMemberKind(member, kind) : RESULT_NONE;
}

RESULT MetaManagerImpl::getAttributeInfoByPath(const std::string& className,
                                               const std::string& path, IComponent*& info) {
    std::string member;
    IBusinessObjectMeta* meta = walkMemberPath(className, path, member);
    return meta != nullptr ? meta->findAttribute(member, info) : RESULT_NONE;
}

// Not for a container reference.
RESULT MetaManagerImpl::getReferenceInfoByPath(const std::string& className,
                                               const std::string& path, IComponent*& info) {
    std::string member;
    IBusinessObjectMeta* meta = walkMemberPath(className, path, member);
    int kind = 0;
    if (meta == nullptr || meta->getMemberKind(member, kind) != RESULT_OK || kind != 2) {
        return RESULT_NONE;
    }
    return meta->findReference(member, info);
}

RESULT MetaManagerImpl::getGridViewDefine(const std::string& key, EntityDefinition& define) {
    const EntityDefinition* found = gridViews_.find(key);
    if (found == nullptr) return RESULT_NONE;
    define = *found;
    return RESULT_OK;
}

RESULT MetaManagerImpl::definitionOfKey(EntityTable& table, const std::string& key,
                                        EntityDefinition& define, data::Record& records) {
    const EntityDefinition* found = table.find(key);
    if (found == nullptr) return RESULT_NONE;
    define = *found;
    const EntityRecords& stored = table.records[key];
    records.push("render").copyFrom(stored.render, false);
    records.push("editor").copyFrom(stored.editor, false);
    return RESULT_OK;
}

RESULT MetaManagerImpl::getFormViewDefine(const std::string& key, EntityDefinition& define,
                                          data::Record& records) {
    return definitionOfKey(formViews_, key, define, records);
}

// By name first; else the first default among those of the type (by name) or kind (without
// one), else the first of them, in key order.
RESULT MetaManagerImpl::findDefinition(EntityTable& table, const std::string& typeName, int kind,
                                       const std::string& name, EntityDefinition& define) {
    if (!name.empty()) {
        std::string lowered;
        const EntityDefinition* found = table.find(loweredText(name, lowered));
        if (found != nullptr) {
            define = *found;
            return RESULT_OK;
        }
    }
    const EntityDefinition* first = nullptr;
    for (const auto& [key, candidate] : table.definitions) {
        const bool matches = name.empty() ? candidate.kind == kind : candidate.type == typeName;
        if (!matches) continue;
        if (candidate.isDefault) {
            define = candidate;
            return RESULT_OK;
        }
        if (first == nullptr) first = &candidate;
    }
    define = first != nullptr ? *first : emptyDefinition();
    return RESULT_OK;
}

RESULT MetaManagerImpl::findGridViewDefine(const std::string& typeName, int kind,
                                           const std::string& name, EntityDefinition& define) {
    return findDefinition(gridViews_, typeName, kind, name, define);
}

RESULT MetaManagerImpl::findFormViewDefine(const std::string& typeName, int kind,
                                           const std::string& name, EntityDefinition& define) {
    return findDefinition(formViews_, typeName, kind, name, define);
}

RESULT MetaManagerImpl::definitionOfClass(EntityTable& table, const std::string& className,
                                          EntityDefinition& define, data::Record& records,
                                          bool constrains) {
    if (definitionOfKey(table, toLowerString(className), define, records) != RESULT_OK) {
        return RESULT_NONE;
    }
    if (define.editAttribute.empty()) return RESULT_OK;
    auto* meta = dynamic_cast<IBusinessObjectMeta*>(classMetas_.at(className));
    IComponent* found = nullptr;
    if (meta == nullptr || meta->findAttribute(define.editAttribute, found) != RESULT_OK) {
        return RESULT_OK;
    }
    auto* attribute = dynamic_cast<IAttributeInfo*>(found);
    int dataType = 0;
    if (attribute == nullptr || attribute->getVariantDataType(dataType) != RESULT_OK) {
        return RESULT_OK;
    }
    define.editAttributeType = dataType;
    if (constrains) attribute->getConstrains(define.editorAttributes);
    return RESULT_OK;
}

RESULT MetaManagerImpl::getGridViewDefineOfClass(const std::string& className,
                                                 EntityDefinition& define, data::Record& records) {
    return definitionOfClass(gridViews_, className, define, records, false);
}

RESULT MetaManagerImpl::getFormViewDefineOfClass(const std::string& className,
                                                 EntityDefinition& define, data::Record& records) {
    return definitionOfClass(formViews_, className, define, records, true);
}

RESULT MetaManagerImpl::installDefinitions(const EntityTable& table, IComponent* viewModel) {
    auto* model = componentAs<grid::IViewModel>(viewModel);
    if (model == nullptr) return RESULT_NONE;
    for (const auto& [key, define] : table.definitions) {
        data::Record renderAttributes;
        data::Record editorAttributes;
        parseAttributeList(define.renderAttributes, renderAttributes);
        parseAttributeList(toWString(define.editorAttributes), editorAttributes);
        model->addCellType(define.name, define.type, define.renderName, define.renderFormator,
                           renderAttributes, define.editorName, define.editorValidator,
                           editorAttributes);
    }
    return RESULT_OK;
}

RESULT MetaManagerImpl::installGridViewDefines(IComponent* viewModel) {
    return installDefinitions(gridViews_, viewModel);
}

RESULT MetaManagerImpl::installFormViewDefines(IComponent* viewModel) {
    return installDefinitions(formViews_, viewModel);
}

RESULT MetaManagerImpl::getTypeInfo(const std::string& typeName, int& kind, int& dataType) {
    kind = 13;
    if (!asciiTypeRowOf(typeName, kind, dataType)) otherTypeInfo(typeName, kind, dataType);
    return RESULT_OK;
}

// Out of line, so that the table's names take no frame of their own.
void MetaManagerImpl::otherTypeInfo(const std::string& typeName, int& kind, int& dataType) {
    const std::string lowered = toLowerString(typeName);
    if (typeRowOf(lowered, kind, dataType)) return;
    auto* meta = dynamic_cast<IEnumMeta*>(enumMetas_.at(lowered));
    if (meta != nullptr) {
        kind = 5;
        meta->getValueKind(dataType);
    }
}

RESULT MetaManagerImpl::initObjectRecord(const std::string& className, data::Record& object) {
    auto* meta = dynamic_cast<IBusinessObjectMeta*>(classMetas_.at(className));
    ComponentList attributes;
    if (meta == nullptr || meta->getPersistentAttributes(attributes) != RESULT_OK) {
        return RESULT_NONE;
    }
    for (IComponent* component : attributes) {
        if (auto* attribute = dynamic_cast<IAttributeInfo*>(component)) {
            attribute->writeDefaultValue(object);
        }
    }
    return RESULT_OK;
}

RESULT MetaManagerImpl::onComponentInit() {
    if (loadMetaDefine(metaDefine_) != RESULT_OK) return RESULT_NONE;
    if (loadEntityDefine(entityDefine_) != RESULT_OK) return RESULT_NONE;
    void* none[] = {ProcArgs::countSlot(0)};
    runtimeData().sendEvent(EventId(kComponentInitSignal, ""), none);
    return RESULT_OK;
}

}  // namespace kiv::mvc
