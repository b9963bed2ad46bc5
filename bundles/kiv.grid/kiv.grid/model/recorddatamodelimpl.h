/*
 * Answers a grid's questions about its rows, cells and editors from the definition record the
 * model holds. gridRecord hands out a root component, and the row, cell and editor calls take a
 * root back as their first argument. Cell types are registered under an id, the add and set
 * methods refine them, and build is a separate step. Two readiness checks exist side by side:
 * isReady asks whether there is a view model, isModelReady reports the ready_ flag.
 */
#pragma once
// RecordDataModelImpl ("kiv.grid.RecordDataModel"): a data model driven by one definition
// record. It owns its view model, style table, data factory and resource; a grid record is a
// handle standing for a child of "grids", a row object a row record.

#include <map>
#include <memory>
#include <string>

#include "kiv.grid/griddefaults.h"
#include "kiv.grid/irecorddatamodel.h"
#include "kiv.grid/model/celltypetable.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/kit/accessors.h"

namespace kiv {
class MetaObject;
}

namespace kiv::grid {

// Stands for one grid id of the definition; the record is looked up on each use.
class GridRecordHandle : public BasicComponent {
public:
    // The id is moved in and belongs to the handle, while the model pointer is stored as given and
    // not owned.
    GridRecordHandle(const void* model, std::string id) : model_(model), id_(std::move(id)) {}
    // Being untyped, the pointer serves to compare identities; nothing can be called through it
    // without a cast.
    const void* model() const { return model_; }
    const std::string& id() const { return id_; }

private:
    const void* model_;
    std::string id_;
};

class RecordDataModelImpl : public GridDefaults<kit::PropertiesByName<IRecordDataModel>> {
public:
    // The limit counts bytes, not characters. If a three-byte character starts at offset 1022, it
    // would end at 1025 bytes, so the line has to stop at 1022.
    static constexpr size_t kLogLineLimit = 1024;

    RecordDataModelImpl(MetaObject* meta, IComponent* parent);
    ~RecordDataModelImpl() override;

    // kiv::IComponent
    bool isReady() override { return viewModel_ != nullptr; }
    IComponent* getPlug(const std::string& name) override;

    // kiv::grid::IDataModel
    IComponent* viewModel() override { return viewModel_; }
    IComponent* resource() override { return resource_; }
    IComponent* dbFactory() override { return dbFactory_; }
    RESULT gridRecord(const std::string& grid, int flags, IComponent*& root) override;
    RESULT rowCount(IComponent* root, int& count) override;
    RESULT rowObject(IComponent* root, int index, data::RecordRef& row) override;
    RESULT childObject(IComponent* root, data::Record& row, int index,
                       data::RecordRef& child) override;
    RESULT objectInfo(IComponent* root, data::Record& row, std::string& name, int& count) override;
    RESULT objectTemplate(IComponent* root, data::Record& row, std::string& name) override;
    RESULT childCount(IComponent* root, data::Record& row, int& count) override;
    RESULT fillRender(IComponent* root, data::Record& row, const std::string& cell,
                      IComponent* render) override;
    // The answer travels in editable and the RESULT only tells how the call went, so a caller has
    // to look at both. The same split holds for accepted in commitEditor and enabled in
    // isRowEnabled.
    RESULT canEdit(IComponent*, data::Record&, const std::string&, bool& editable) override;
    RESULT commitEditor(IComponent* root, data::Record& row, const std::string& cell,
                        IComponent* editor, bool& accepted) override;
    RESULT loadEditor(IComponent* root, data::Record& row, const std::string& cell,
                      IComponent* editor) override;
    RESULT isRowEnabled(IComponent*, data::Record&, bool& enabled) override;
    RESULT editorChanged(IComponent*, data::Record&, const std::string&, IComponent*) override;
    RESULT activateCell(IComponent* root, data::Record& row, const std::string& cell) override;
    RESULT cellContextMenu(IComponent*, data::Record&, const std::string&,
                           const data::Record&) override {
        return RESULT_OK;
    }
    RESULT currentChanged(IComponent*, data::Record&, const std::string&) override {
        return RESULT_OK;
    }
    // The text output is left as the caller passed it, although the result is RESULT_OK; a caller
    // must therefore preset the string and cannot take RESULT_OK as a sign that it was filled.
    RESULT cellText(IComponent*, data::Record&, const std::string&, int, std::wstring&) override {
        return RESULT_OK;
    }
    // RESULT_NONE here means "not yet": ready_ starts false, so a fresh model gives that answer.
    RESULT isModelReady() override { return ready_ ? RESULT_OK : RESULT_NONE; }

    // kiv::grid::IRecordDataModel
    RESULT definition(data::RecordRef& definition) override;
    // The id given here is the same kind of key that the five setters below take as their first
    // argument.
    RESULT addCellType(const std::string& id, const std::string& dataType,
                       const std::wstring& renderName, const std::wstring& formatorName,
                       const data::Record& formatorSettings, const std::wstring& editorName,
                       const std::wstring& validatorName,
                       const data::Record& validatorSettings) override;
    RESULT setRenderValueMap(const std::string& id, const std::string& fieldValue,
                             const std::string& renderValue) override;
    RESULT setRenderAttribute(const std::string& id, const data::Variant& value,
                              const std::string& name) override;
    RESULT setEditorValueMap(const std::string& id, const std::string& fieldValue,
                             const std::string& editorValue) override;
    RESULT setEditorInitValue(const std::string& id, const data::Variant& value,
                              const std::string& name) override;
    RESULT setCellTypeOption(const std::string& id, const std::string& key,
                             const std::string& text) override;
    RESULT build() override;

    // The log line of an activation, at most kLogLineLimit bytes, cut at a character boundary.
    static std::string activationLine(const std::string& grid, const std::string& path,
                                      const std::string& field);

private:
    data::Record* gridOf(IComponent* root);
    // The field record and the cell type of a row's field; null when either is missing.
    const RecordCellType* resolve(data::Record& row, const std::string& field,
                                  data::Record*& fieldRecord) const;
    void sendDataChanged();
    void applyLook(IComponent* grid, const data::Record& entry);

    IComponent* viewModel_ = nullptr;
    // Held by value, so the record lives exactly as long as the model. The grid handles keep an id
    // instead of a pointer into it.
    data::Record definition_;
    IComponent* styleTable_ = nullptr;
    IComponent* resource_ = nullptr;
    IComponent* dbFactory_ = nullptr;
    bool ready_ = false;
    CellTypeTable cellTypes_;
    // Two string keys lead to one string. Reading with operator[] would insert an empty inner map
    // for an unknown outer key; find leaves the map as it is.
    std::map<std::string, std::map<std::string, std::string>> cellMap_;
    // The model owns the handles: a root pointer that came from here dies with its map entry, or
    // with the model. Adding further entries does not move existing handles.
    std::map<std::string, std::unique_ptr<GridRecordHandle>> gridHandles_;
};

}  // namespace kiv::grid
