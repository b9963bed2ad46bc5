/*
 * Answers the grid's questions about rows from the bound business-object list and moves that
 * list's cursor when the user clicks a row. setUIDefine prepares this: it reads the definition,
 * binds the list, creates the layout grid, fills the template "body" and last installs the view on
 * the list. After that the grid pulls rows through rowCount, rowObject and objectInfo, and reports
 * clicks through currentChanged. The list, grid and cells are held by the shared core_.
 */
#include "kiv.mvc/view/repeatviewimpl.h"

#include "kiv.mvc/support/viewutils.h"
#include "kiv.mvc/view/formviewimpls.h"

namespace kiv::mvc {

namespace {

const ViewRules kRepeatViewRules{"RepeatViewImpl", true, true, true};

}  // namespace

RepeatViewImpl::RepeatViewImpl(MetaObject* meta, IComponent* parent)
    : DataGridView(meta, parent, kRepeatViewRules) {}

RESULT RepeatViewImpl::rowCount(IComponent*, int& count) {
    // Set first, so that a view without a list reports zero rows and success instead of an error.
    count = 0;
    if (IBusinessObjectList* bound = core_.list()) bound->getCount(count);
    return RESULT_OK;
}

RESULT RepeatViewImpl::rowObject(IComponent*, int index, data::RecordRef& row) {
    return core_.objectAt(index, row);
}

RESULT RepeatViewImpl::objectInfo(IComponent* root, data::Record&, std::string& name, int& count) {
    // Rows are not told apart here: the record is ignored, and the count is that of the whole
    // list.
    name = "body";
    return rowCount(root, count);
}

// A click on a row already among the selected ones leaves the cursor where it is.
RESULT RepeatViewImpl::currentChanged(IComponent* root, data::Record& row,
                                      const std::string& cell) {
    IBusinessObjectList* bound = core_.list();
    if (root == nullptr || bound == nullptr) return RESULT_NONE;
    // Sent before the selection is looked at, so listeners hear of the click even when the cursor
    // then stays.
    bound->emitViewRowSelect(core_.name, row, cell);
    grid::IViewModel* viewModel = core_.model();
    IComponent* grid = nullptr;
    std::vector<data::RecordRef> selected;
    if (viewModel == nullptr || viewModel->selectedObjects(grid, selected) != RESULT_OK) {
        return RESULT_NONE;
    }
    data::RecordRef current;
    if (!selected.empty() && bound->getCurrentObject(current) == RESULT_OK && !current.isEmpty()) {
        for (data::RecordRef& object : selected) {
            // Objects are compared by address, not by content. With rows A and B selected and A
            // current, a click on B ends here: the list stays on A and the extension is not told.
            if (!object.isEmpty() && &object.record() == &current.record()) return RESULT_NONE;
        }
    }
    bound->moveToObject(row, core_.name);
    IDBGridViewExtend* extend = core_.viewExtend();
    return extend != nullptr ? extend->onCellSelect(row, cell) : RESULT_NONE;
}

RESULT RepeatViewImpl::setDataset(const std::string& name) {
    // Kept before the checks, so the name stands even when no manager is plugged yet or the
    // manager does not know the list.
    core_.datasetName = name;
    auto* manager = IBusinessObjectListManager::cast(core_.plugged("BusinessObjectListManager"));
    if (manager == nullptr) return RESULT_OK;
    bool has = false;
    if (manager->hasList(name, has) != RESULT_OK || !has) {
        logViewMessage(ViewMessage::DatasetUnknown, core_.rules().viewClass, name);
        return RESULT_NONE;
    }
    IComponent* found = nullptr;
    manager->findList(name, found);
    core_.setList(found);
    return RESULT_OK;
}

RESULT RepeatViewImpl::setUIDefine(const data::Record& define) {
    core_.name = definedViewName(define);
    std::string dataset;
    if (!define.getValueByName("dataset", dataset)) {
        logViewMessage(ViewMessage::DatasetMissing, core_.rules().viewClass);
        return RESULT_NONE;
    }
    if (core_.plugged("BusinessObjectListManager") != nullptr) setDataset(dataset);
    bool byManager = false;
    if (plugListOfManager(core_, this, dataset, byManager) != RESULT_OK) return RESULT_NONE;
    if (!core_.createLayoutGrid()) return RESULT_NONE;
    // Comes before the template is filled, because the code below reads height.
    applyRowGridSettings(core_, *this, define, width, height);
    if (grid::IRecordTemplate* body = core_.bodyTemplate()) {
        if (height != -1) body->setDefaultSize(height);
        body->setDefaultSize(core_.yscale);
        const int usedRows = core_.buildCells(define, &gridFormPlace, body);
        DataGridCore::addFiller(body, height, usedRows);
        core_.orderTemplate(body);
    }
    // Installed after the cells are placed, so a list that calls back into the view finds its
    // template filled.
    if (core_.list() != nullptr) core_.list()->installGridView(this);
    // Reached only when the dataset, the list and the grid were all obtained; the earlier returns
    // leave the flag as it was.
    core_.loaded = true;
    requestGridViewUpdate(core_.gridView());
    return RESULT_OK;
}

}  // namespace kiv::mvc
