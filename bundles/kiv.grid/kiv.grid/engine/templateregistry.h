#pragma once
// The record templates of one view model by name and the cell types by id, with the style
// table the templates' fields draw with.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kiv.grid/engine/recordtemplate.h"

namespace kiv::grid {

class IStyleTable;

using RecordTemplates = std::map<std::string, std::unique_ptr<RecordTemplateData>>;
// The height every template has, -1 when two differ in height or in columns, when one is
// negative or when there are none.
int sharedTemplateHeight(const RecordTemplates& templates);

class TemplateRegistry : public TemplateContext {
public:
    TemplateRegistry() = default;
    ~TemplateRegistry();
    TemplateRegistry(const TemplateRegistry&) = delete;
    TemplateRegistry& operator=(const TemplateRegistry&) = delete;

    // The template of that name, made (with its component) when missing.
    RecordTemplateData& recordTemplate(const std::string& name);
    RecordTemplateData* findRecordTemplate(const std::string& name) const;
    // Frees the template; its component answers 0 from then on.
    bool removeRecordTemplate(const std::string& name);
    // Appends the names in name order.
    void recordTemplateNames(std::vector<std::string>& names) const;
    int sharedHeight() const { return sharedTemplateHeight(templates_); }
    void clearRecordTemplates();

    // A later type of the same id replaces the earlier one for fields set from then on.
    void addCellType(const CellType& type);
    const CellType* cellType(const std::string& id) const override;

    IStyleTable* styleTable() const { return styleTable_; }
    void setStyleTable(IStyleTable* table) { styleTable_ = table; }
    IComponent* dbFactory() const override { return dbFactory_; }
    void setDbFactory(IComponent* factory) { dbFactory_ = factory; }

private:
    RecordTemplates templates_;
    // The template found last by name: rows of one kind ask for the same name in turn.
    mutable std::string lastName_;
    mutable RecordTemplateData* last_ = nullptr;
    std::map<std::string, std::unique_ptr<CellType>> cellTypes_;
    // Replaced types stay alive: fields set earlier still point at them.
    std::vector<std::unique_ptr<CellType>> replaced_;
    IStyleTable* styleTable_ = nullptr;
    IComponent* dbFactory_ = nullptr;
};

}  // namespace kiv::grid
