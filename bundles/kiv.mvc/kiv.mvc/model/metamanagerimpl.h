#pragma once
// The meta manager: class and enumeration metas from the meta-define file, the cell vocabulary
// and entity definitions from the entity-define file, and the lookups lists and views ask.

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "kiv.grid/handles.h"
#include "kiv.mvc/imodel.h"
#include "kiv/component/componentcontainer.h"
#include "kiv/data/record.h"
#include "kiv/kit/accessors.h"

namespace kiv::mvc {

class MetaManagerImpl : public kit::PropertiesByName<IMetaManager> {
public:
    MetaManagerImpl(MetaObject* meta, IComponent* parent);
    ~MetaManagerImpl() override;

    IComponent* getPlug(const std::string& name) override;

    RESULT setEntityDefine(const std::string& id) override;
    RESULT getEntityDefine(std::string& id) override;
    RESULT setMetaDefine(const std::string& id) override;
    RESULT getMetaDefine(std::string& id) override;
    IComponent* dbFactory() override;
    RESULT loadEntityDefine(const std::string& resource) override;
    RESULT loadMetaDefine(const std::string& resource) override;
    RESULT hasEnumMeta(const std::string& name) override;
    RESULT getEnumMeta(const std::string& name, IComponent*& meta) override;
    RESULT hasBusinessObjectMeta(const std::string& name) override;
    RESULT addMetaDefine(data::Record& define) override;
    RESULT getBusinessObjectMeta(const std::string& className, IComponent*& meta) override;
    RESULT getMemberType(const std::string& className, const std::string& path, int& kind) override;
    RESULT getAttributeInfoByPath(const std::string& className, const std::string& path,
                                  IComponent*& info) override;
    RESULT getReferenceInfoByPath(const std::string& className, const std::string& path,
                                  IComponent*& info) override;
    RESULT getGridViewDefine(const std::string& key, EntityDefinition& define) override;
    RESULT findGridViewDefine(const std::string& typeName, int kind, const std::string& name,
                              EntityDefinition& define) override;
    RESULT getGridViewDefineOfClass(const std::string& className, EntityDefinition& define,
                                    data::Record& records) override;
    RESULT installGridViewDefines(IComponent* viewModel) override;
    RESULT getFormViewDefine(const std::string& key, EntityDefinition& define,
                             data::Record& records) override;
    RESULT findFormViewDefine(const std::string& typeName, int kind, const std::string& name,
                              EntityDefinition& define) override;
    RESULT getFormViewDefineOfClass(const std::string& className, EntityDefinition& define,
                                    data::Record& records) override;
    RESULT installFormViewDefines(IComponent* viewModel) override;
    RESULT getTypeInfo(const std::string& typeName, int& kind, int& dataType) override;
    RESULT initObjectRecord(const std::string& className, data::Record& object) override;
    RESULT onComponentInit() override;

private:
    // getTypeInfo for a name that is no ASCII spelling of a table type: lowered, then the table
    // and the enum metas.
    void otherTypeInfo(const std::string& typeName, int& kind, int& dataType);

    struct EntityRecords {
        data::Record render;
        data::Record editor;
    };
    // One family of entity definitions (grid views or form views) with their records; kept in
    // key order, found by key through a hash. The hash points into `definitions`, so a table is
    // never copied; a move hands the map's nodes over and keeps the pointers good.
    struct EntityTable {
        EntityTable() = default;
        EntityTable(const EntityTable&) = delete;
        EntityTable& operator=(const EntityTable&) = delete;
        EntityTable(EntityTable&&) = default;
        EntityTable& operator=(EntityTable&&) = default;

        std::map<std::string, EntityDefinition> definitions;
        std::unordered_map<std::string, const EntityDefinition*> byKey;
        std::map<std::string, EntityRecords> records;

        void clearDefinitions();
        // Replaces the definition of its name.
        void put(const EntityDefinition& define);
        const EntityDefinition* find(const std::string& key) const;
    };

    // Registers the enumerations and classes of a meta-define record; false when a name was
    // taken already (`report` logs each one).
    bool addDefinitions(const data::Record& define, bool report);
    void registerCellClasses(const data::Record& root);
    void loadEntities(const data::Record& section, const std::string& source, EntityTable& table);
    // The class meta at the end of a member path's references; null when the walk breaks.
    IBusinessObjectMeta* walkMemberPath(const std::string& className, const std::string& path,
                                        std::string& member);
    RESULT definitionOfKey(EntityTable& table, const std::string& key, EntityDefinition& define,
                           data::Record& records);
    RESULT findDefinition(EntityTable& table, const std::string& typeName, int kind,
                          const std::string& name, EntityDefinition& define);
    RESULT definitionOfClass(EntityTable& table, const std::string& className,
                             EntityDefinition& define, data::Record& records, bool constrains);
    RESULT installDefinitions(const EntityTable& table, IComponent* viewModel);
    void releaseMetas();

    std::string metaDefine_;
    std::string entityDefine_;
    ComponentMap classMetas_;
    grid::DBFactory factory_;
    EntityTable gridViews_;
    EntityTable formViews_;
    ComponentMap enumMetas_;
};

}  // namespace kiv::mvc
