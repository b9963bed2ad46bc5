/*
 * Supplies the two collaborators a grid asks while it works, so a test can steer their answers and
 * read back what was asked. The model serves counts, rows and children live from one record tree,
 * and plain public fields decide most of its other answers. The owner hands the grid that model
 * and a view, and looks up templates and renders in maps the test fills. Its model and view
 * pointers start null and are not owned, so a test sets them before building a grid on the owner
 * and keeps the targets alive until that grid is gone.
 */
#pragma once
// Doubles for the grid engine's tests: a data model over a tree of records (every row laid out
// by template "t" unless its "t_id" names another) and a view-model core that records what the
// grid told it.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "kiv.grid/engine/gridowner.h"
#include "kiv.grid/engine/recordtemplate.h"
#include "kiv.grid/engine/rowitem.h"
#include "kiv.grid/engine/templateregistry.h"
#include "kiv.grid/idatamodel.h"
#include "kiv/data/record.h"
#include "kiv/data/recordref.h"

namespace gridtest {

// The root component passed to each question is ignored, because there is only one tree to ask
// about. Questions no test steers answer RESULT_NONE and leave their output arguments as they
// were.
class RecordTreeModel : public kiv::grid::IDataModel {
public:
    RecordTreeModel() : rows_("rows") {}

    // The top-level rows; a row's children are its child records.
    kiv::data::Record& rows() { return rows_; }
    // Read on each isModelReady call, so a test can flip it while a grid is alive.
    bool ready = true;
    // Activations and context menus as "activate <field>" and "menu <field> <x>,<y>".
    std::vector<std::string> journal;
    // Returned after the activation is journalled, so a refused activation still leaves its entry.
    kiv::RESULT activateAnswer = kiv::RESULT_OK;
    // Returned by fillRender, which counts the call whatever this answer is.
    kiv::RESULT fillAnswer = kiv::RESULT_NONE;
    // The value read in place (cellValue) for every cell; none when null.
    const kiv::data::Variant* inPlace = nullptr;
    // Counts fillRender calls; cellValue is not counted, which lets a test tell values read in
    // place from filled renders.
    int fills = 0;
    // The top-level row the model has no object for (none when -1), and the questions for one.
    int refusedRow = -1;
    // Goes up for refused and out-of-range rows too; child rows asked through childObject are not
    // counted.
    int rowObjects = 0;

    kiv::IComponent* viewModel() override { return nullptr; }
    kiv::IComponent* resource() override { return nullptr; }
    kiv::IComponent* dbFactory() override { return nullptr; }
    // The model is its own root, so the grid passes this same object back in later questions. The
    // grid name and number make no difference.
    kiv::RESULT gridRecord(const std::string&, int, kiv::IComponent*& root) override {
        root = this;
        return kiv::RESULT_OK;
    }
    // Counts only direct children of the root record and still includes refusedRow: with three
    // rows and refusedRow 1 the count stays 3, while rowObject(1) finds nothing.
    kiv::RESULT rowCount(kiv::IComponent*, int& count) override {
        count = static_cast<int>(rows_.count());
        return kiv::RESULT_OK;
    }
    // The question is counted before either check, and a refusal leaves the row argument
    // untouched.
    kiv::RESULT rowObject(kiv::IComponent*, int index, kiv::data::RecordRef& row) override {
        ++rowObjects;
        if (index == refusedRow) return kiv::RESULT_NONE;
        return childOf(rows_, index, row);
    }
    kiv::RESULT childObject(kiv::IComponent*, kiv::data::Record& row, int index,
                            kiv::data::RecordRef& child) override {
        return childOf(row, index, child);
    }
    kiv::RESULT objectInfo(kiv::IComponent*, kiv::data::Record&, std::string&, int&) override {
        return kiv::RESULT_NONE;
    }
    // A record's "t_id" names its template, else "t".
    kiv::RESULT objectTemplate(kiv::IComponent*, kiv::data::Record& row,
                               std::string& name) override {
        // The default is assigned only when the record has no such value, because a successful
        // read has already written the name.
        if (!row.getValueByName("t_id", name)) name = "t";
        return kiv::RESULT_OK;
    }
    kiv::RESULT childCount(kiv::IComponent*, kiv::data::Record& row, int& count) override {
        count = static_cast<int>(row.count());
        return kiv::RESULT_OK;
    }
    kiv::RESULT fillRender(kiv::IComponent*, kiv::data::Record&, const std::string&,
                           kiv::IComponent*) override {
        ++fills;
        return fillAnswer;
    }
    kiv::RESULT cellValue(kiv::IComponent*, kiv::data::Record&, const std::string&,
                          const kiv::data::Variant*& value) override {
        // Written even when null, so the caller's pointer never keeps an earlier cell's value. The
        // variant belongs to the test and must outlive the grid's use of it.
        value = inPlace;
        return inPlace != nullptr ? kiv::RESULT_OK : kiv::RESULT_NONE;
    }
    kiv::RESULT canEdit(kiv::IComponent*, kiv::data::Record&, const std::string&, bool&) override {
        return kiv::RESULT_NONE;
    }
    kiv::RESULT commitEditor(kiv::IComponent*, kiv::data::Record&, const std::string&,
                             kiv::IComponent*, bool&) override {
        return kiv::RESULT_NONE;
    }
    kiv::RESULT loadEditor(kiv::IComponent*, kiv::data::Record&, const std::string&,
                           kiv::IComponent*) override {
        return kiv::RESULT_NONE;
    }
    kiv::RESULT isRowEnabled(kiv::IComponent*, kiv::data::Record&, bool&) override {
        return kiv::RESULT_NONE;
    }
    kiv::RESULT editorChanged(kiv::IComponent*, kiv::data::Record&, const std::string&,
                              kiv::IComponent*) override {
        return kiv::RESULT_NONE;
    }
    kiv::RESULT activateCell(kiv::IComponent*, kiv::data::Record&,
                             const std::string& field) override {
        journal.push_back("activate " + field);
        return activateAnswer;
    }
    kiv::RESULT cellContextMenu(kiv::IComponent*, kiv::data::Record&, const std::string& field,
                                const kiv::data::Record& point) override {
        // Both start at 0 because the results of the reads are ignored: a coordinate that is not
        // written is journalled as 0, as in "menu name 5,0".
        int x = 0;
        int y = 0;
        point.getValueByName("x", x);
        point.getValueByName("y", y);
        journal.push_back("menu " + field + " " + std::to_string(x) + "," + std::to_string(y));
        return kiv::RESULT_OK;
    }
    kiv::RESULT currentChanged(kiv::IComponent*, kiv::data::Record&, const std::string&) override {
        return kiv::RESULT_NONE;
    }
    kiv::RESULT cellText(kiv::IComponent*, kiv::data::Record&, const std::string&, int,
                         std::wstring&) override {
        return kiv::RESULT_NONE;
    }
    kiv::RESULT isModelReady() override { return ready ? kiv::RESULT_OK : kiv::RESULT_NONE; }

private:
    // Shared by top-level and child rows so both keep the same bounds: with three children,
    // indexes 0 to 2 succeed, while -1 and 3 answer RESULT_NONE without touching the output.
    static kiv::RESULT childOf(kiv::data::Record& parent, int index, kiv::data::RecordRef& out) {
        // The negative test must come before the cast below, which would turn -1 into a huge
        // unsigned index.
        if (index < 0 || index >= static_cast<int>(parent.count())) return kiv::RESULT_NONE;
        out = parent.at(static_cast<unsigned int>(index));
        return kiv::RESULT_OK;
    }

    // Only a container: its children are the top-level rows, and it is never handed out as a row
    // itself.
    kiv::data::Record rows_;
};

// The core as far as a grid needs it: templates by id and a journal of freed rows.
class TestGridOwner : public kiv::grid::GridOwner {
public:
    kiv::grid::IDataModel* model = nullptr;
    kiv::grid::IGridView* view = nullptr;
    // Held by unique_ptr so that a template keeps its address while others are added; the grid
    // gets raw pointers to them from findRecordTemplate.
    std::map<std::string, std::unique_ptr<kiv::grid::RecordTemplateData>> templates;
    // The grids registered and not yet unregistered, known by address only.
    std::set<kiv::grid::Grid*> grids;
    // Serial numbers in the order of freeing, not pointers, since a freed row can no longer be
    // looked at.
    std::vector<unsigned long long> freedRows;
    bool editEnds = true;
    kiv::grid::IStyleTable* table = nullptr;
    // The render of each field by name; fields without one have none.
    std::map<std::string, kiv::IComponent*> renders;
    // One scratch area for every grid of this owner, so what one grid leaves here is visible to
    // the next.
    kiv::grid::PaintedCells painted;
    // What beginEdit answers and reports, and the edits begun and current changes reported.
    kiv::RESULT beginAnswer = kiv::RESULT_OK;
    // Reported through canEdit independently of beginAnswer, so a test can combine a successful
    // answer with a cell that is not editable.
    bool editable = true;
    std::vector<std::string> edits;
    int currentChanges = 0;

    // Adding an id again destroys the earlier template, so pointers to it must not be kept. The
    // new one has no fields yet: the caller sets them and then calls update().
    kiv::grid::RecordTemplateData& addTemplate(const std::string& id) {
        auto& t = templates[id];
        t = std::make_unique<kiv::grid::RecordTemplateData>(id);
        return *t;
    }

    kiv::grid::IDataModel* dataModel() override { return model; }
    kiv::grid::IGridView* gridView() override { return view; }
    kiv::IComponent* viewModel() override { return nullptr; }
    kiv::grid::IStyleTable* styleTable() override { return table; }
    // Uses find because operator[] would insert a null entry for an unknown id, which
    // sharedTemplateHeight would then be given along with the real templates.
    kiv::grid::RecordTemplateData* findRecordTemplate(const std::string& id) override {
        auto it = templates.find(id);
        return it == templates.end() ? nullptr : it->second.get();
    }
    // The namespace must be spelled out: inside this class the bare name finds this member, which
    // takes no arguments.
    int sharedTemplateHeight() override { return kiv::grid::sharedTemplateHeight(templates); }
    // The row is ignored, so one render serves a field in every row.
    kiv::IComponent* renderFor(const kiv::grid::TemplateField& field,
                               const kiv::grid::RowItem&) override {
        auto it = renders.find(field.name);
        return it == renders.end() ? nullptr : it->second;
    }
    kiv::grid::PaintedCells& paintScratch(kiv::grid::Grid&) override { return painted; }
    kiv::IComponent* currentEditor() override { return nullptr; }
    kiv::RESULT beginEdit(kiv::grid::Grid&, kiv::grid::RowItem&, const std::string& field,
                          bool& canEdit) override {
        // Recorded before the answer, so edits that are turned down appear in the list as well.
        edits.push_back(field);
        canEdit = editable;
        return beginAnswer;
    }
    void reportCurrentChange() override { ++currentChanges; }
    bool endEditIfOn(kiv::grid::RowItem&) override { return editEnds; }
    void registerGrid(kiv::grid::Grid& grid) override { grids.insert(&grid); }
    void unregisterGrid(kiv::grid::Grid& grid) override { grids.erase(&grid); }
    void rowFreed(kiv::grid::Grid&, kiv::grid::RowItem& row) override {
        // The serial is read now, while the row still exists.
        freedRows.push_back(row.serial());
    }
};

}  // namespace gridtest
