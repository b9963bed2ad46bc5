/*
 * Builds the grids of two form views from a definition record and holds helpers for the settings
 * that row-based views share. Both setUIDefine methods follow one path: name, data set, list,
 * layout grid, grid settings, then the body template with its cells, filler and final ordering.
 * The grid must exist before the settings, and the cells before the filler, which continues from
 * the rows they used. The views differ chiefly in their place function, which decides whether
 * spacing lines lie between items, and in where they look for a list. A failed step returns
 * RESULT_NONE without undoing the earlier ones.
 */
#include "kiv.mvc/view/formviewimpls.h"

#include <QString>
#include <QStringList>
#include <QUuid>

#include "kiv.grid/iaxis.h"
#include "kiv.mvc/support/viewutils.h"

namespace kiv::mvc {

namespace {

const ViewRules kFormViewRules{"FormViewImpl", false, false, false};
const ViewRules kGridFormViewRules{"GridFormViewImpl", false, true, false};

// Definition positions count from 1. An item at (2, 1) of size (2, 1) starts at column 2, row 0
// and spans 3 columns, two of content and the spacing between them, and 1 row. The cell fields
// name the same start counted from 1: column 3, row 1.
ItemPlace formPlace(int x, int y, int width, int height) {
    ItemPlace place;
    place.firstColumn = 2 * x - 2;
    place.firstRow = 2 * y - 2;
    place.columns = 2 * width - 1;
    place.rows = 2 * height - 1;
    place.cellColumn = 2 * x - 1;
    place.cellRow = 2 * y - 1;
    place.cellWidth = place.columns;
    place.cellHeight = place.rows;
    return place;
}

}  // namespace

// With no spacing lines the sizes pass through unchanged. An item at (2, 3) starts at column 1,
// row 2, while its cell fields stay 2 and 3.
ItemPlace gridFormPlace(int x, int y, int width, int height) {
    ItemPlace place;
    place.firstColumn = x - 1;
    place.firstRow = y - 1;
    place.columns = width;
    place.rows = height;
    place.cellColumn = x;
    place.cellRow = y;
    place.cellWidth = width;
    place.cellHeight = height;
    return place;
}

std::string definedViewName(const data::Record& define) {
    std::string id;
    if (define.getValueByName("id", id)) return id;
    // Each call makes a new name, so a definition without an id gives the view another name every
    // time it is set.
    return QUuid::createUuid().toString().toStdString();
}

RESULT plugListOfManager(DataGridCore& core, IComponent* view, const std::string& dataset,
                         bool& bound) {
    auto* manager = IBusinessObjectListManager::cast(core.plugged("BusinessObjectListManager"));
    bound = manager != nullptr;
    // No manager counts as success with `bound` false, which lets the caller look for a list
    // elsewhere or go on unbound.
    if (manager == nullptr) return RESULT_OK;
    // The old list is dropped before the lookup, so a data set that is not found leaves the core
    // without a list instead of with the previous one.
    core.setList(nullptr);
    IComponent* found = nullptr;
    if (manager->findList(dataset, found) != RESULT_OK ||
        IBusinessObjectList::cast(found) == nullptr) {
        logViewMessage(ViewMessage::DatasetNotFound, core.rules().viewClass, dataset);
        return RESULT_NONE;
    }
    core.setList(found);
    view->installPlugToSlot("BusinessObjectList", found);
    return RESULT_OK;
}

bool readAlternateColors(const data::Record& define, const char* viewClass, unsigned int& first,
                         unsigned int& second) {
    if (!recordValue(define, "alternatecolor", false)) return false;
    // Both colours are looked up before the result is formed, so one call can report both as
    // missing. A colour that is present may be written to its output even when the result is
    // false.
    const bool hasFirst = define.getValueByName("color1", first);
    if (!hasFirst) logViewMessage(ViewMessage::Color1Missing, viewClass);
    const bool hasSecond = define.getValueByName("color2", second);
    if (!hasSecond) logViewMessage(ViewMessage::Color2Missing, viewClass);
    return hasFirst && hasSecond;
}

void applyScales(DataGridCore& core, IDBGridView& view, const data::Record& define) {
    // An absent key leaves the current size alone. The single widths of "xscales" come last, so
    // they go on top of the uniform "xscale".
    int scale = 0;
    if (define.getValueByName("xscale", scale)) core.setColumnWidth(scale);
    if (define.getValueByName("yscale", scale)) core.setRowHeight(scale);
    std::string widths;
    if (define.getValueByName("xscales", widths)) view.setColumnWidths(widths);
}

void applySelectPolicy(grid::IGrid& grid, const data::Record& define) {
    // "multiple" gives mode 1 and other text mode 0. Without the key the grid keeps its mode,
    // which for the form view is the 2 set beforehand.
    std::string policy;
    if (define.getValueByName("selectpolicy", policy)) {
        grid.setSelectMode(policy == "multiple" ? 1 : 0);
    }
}

void applyRowGridSettings(DataGridCore& core, IDBGridView& view, const data::Record& define,
                          int& width, int& height) {
    // The caller must have created the layout grid first, since the pointer is used without a
    // check.
    grid::IGrid* grid = core.layoutGrid();
    core.hideHeaders();
    width = recordValue(define, "width", -1);
    height = recordValue(define, "height", -1);
    applyScales(core, view, define);
    unsigned int first = 0;
    unsigned int second = 0;
    if (readAlternateColors(define, core.rules().viewClass, first, second)) {
        grid->setAlternateColors(first, second, true);
    }
    grid->setGridLinesVisible(recordValue(define, "showxscale", true),
                              recordValue(define, "showyscale", true));
    applySelectPolicy(*grid, define);
}

FormViewImpl::FormViewImpl(MetaObject* meta, IComponent* parent)
    : DataGridView(meta, parent, kFormViewRules) {}

void FormViewImpl::onInstallPlug(const std::string& slot, IComponent* plug) {
    DataGridView::onInstallPlug(slot, plug);
    if (slot == "BusinessObjectList") core_.bindToList(plug);
}

RESULT FormViewImpl::bindDefinedDataset(const std::string& dataset) {
    // The view's own manager comes first, and its answer is final. Without one the UI view's
    // manager is asked, and with no UI view either, the view stays unbound, which is a success.
    bool byManager = false;
    if (plugListOfManager(core_, this, dataset, byManager) != RESULT_OK) return RESULT_NONE;
    if (byManager || core_.uiView() == nullptr) return RESULT_OK;
    auto* manager = IBusinessObjectListManager::cast(
        core_.uiViewPlug("businessObjectListManager", IBusinessObjectListManager::kInterfaceId));
    if (manager == nullptr) {
        logViewMessage(ViewMessage::NoDatasetManager, core_.rules().viewClass);
        return RESULT_NONE;
    }
    bool has = false;
    // A data set the manager does not know is an error and is logged. One it knows but returns no
    // component for is accepted just below, leaving the view unbound.
    if (manager->hasList(dataset, has) != RESULT_OK || !has) {
        logViewMessage(ViewMessage::DatasetUnknown, core_.rules().viewClass, dataset);
        return RESULT_NONE;
    }
    IComponent* found = nullptr;
    if (manager->findList(dataset, found) != RESULT_OK || found == nullptr) return RESULT_OK;
    return installPlugToSlot("BusinessObjectList", found) ? RESULT_OK : RESULT_NONE;
}

RESULT FormViewImpl::setUIDefine(const data::Record& define) {
    core_.name = definedViewName(define);
    std::string dataset;
    if (!define.getValueByName("dataset", dataset)) {
        logViewMessage(ViewMessage::DatasetMissing, core_.rules().viewClass);
        return RESULT_NONE;
    }
    setDataset(dataset);
    if (bindDefinedDataset(dataset) != RESULT_OK) return RESULT_NONE;
    if (!core_.createLayoutGrid()) return RESULT_NONE;
    grid::IGrid* grid = core_.layoutGrid();
    core_.hideHeaders();
    grid->setSupportHighlight(false);
    grid->setSelectMode(2);
    grid->setAllowDragHoriSize(false);
    grid->setAllowDragVertSize(false);
    grid->setBackgroundColor(0);
    width = recordValue(define, "width", -1);
    height = recordValue(define, "height", -1);
    // The current spacing is the default, so a definition without the key keeps it. This must
    // precede applyScales, whose "xscales" step calls setColumnWidths, and that gives `hspace` to
    // the spacing columns.
    hspace = recordValue(define, "hspace", hspace);
    vspace = recordValue(define, "vspace", vspace);
    applyScales(core_, *this, define);
    // Colours are read and reported; the form does not alternate its rows.
    unsigned int first = 0;
    unsigned int second = 0;
    readAlternateColors(define, core_.rules().viewClass, first, second);
    grid->setGridLinesVisible(recordValue(define, "showxscale", false),
                              recordValue(define, "showyscale", false));
    applySelectPolicy(*grid, define);
    grid::IRecordTemplate* body = core_.bodyTemplate();
    // Without a body template the grid settings stay in force and no cells are built.
    if (body == nullptr) return RESULT_OK;
    body->setDefaultSize(core_.yscale);
    int usedRows = core_.buildCells(define, &formPlace, body);
    // The count now takes in the filler rows, so the loop below gives them sizes as well.
    usedRows = DataGridCore::addFiller(body, height, usedRows);
    for (int row = 0; row < usedRows; ++row) {
        // Even rows hold content and odd ones spacing, matching formPlace: three used rows get
        // yscale, vspace, yscale.
        body->addSize(row % 2 == 0 ? core_.yscale : vspace);
    }
    core_.orderTemplate(body);
    return RESULT_OK;
}

RESULT FormViewImpl::setColumnWidths(const std::string& widths) {
    grid::IAxis* axis = core_.horizontalAxis();
    if (axis == nullptr) return RESULT_OK;
    int k = 0;
    for (const QString& part : QString::fromStdString(widths).split(QLatin1Char(','))) {
        bool ok = false;
        const int size = part.toInt(&ok, 10);
        if (!ok || size <= 0) continue;
        axis->setSize(2 * k + 1, size);
        axis->setSize(2 * k + 2, hspace);
        ++k;
    }
    return RESULT_OK;
}

GridFormViewImpl::GridFormViewImpl(MetaObject* meta, IComponent* parent)
    : DataGridView(meta, parent, kGridFormViewRules) {}

void GridFormViewImpl::onInstallPlug(const std::string& slot, IComponent* plug) {
    DataGridView::onInstallPlug(slot, plug);
    if (slot == "BusinessObjectList") core_.bindToList(plug);
}

RESULT GridFormViewImpl::setUIDefine(const data::Record& define) {
    core_.name = definedViewName(define);
    std::string dataset;
    if (!define.getValueByName("dataset", dataset)) {
        logViewMessage(ViewMessage::DatasetMissing, core_.rules().viewClass);
        return RESULT_NONE;
    }
    // Without a plugged manager the id is not kept and the view stays unbound.
    if (core_.plugged("BusinessObjectListManager") != nullptr) setDataset(dataset);
    bool byManager = false;
    // Unlike the form view, this one does not turn to the UI view's manager: without a plugged
    // manager it goes on to build an unbound grid.
    if (plugListOfManager(core_, this, dataset, byManager) != RESULT_OK) return RESULT_NONE;
    if (!core_.createLayoutGrid()) return RESULT_NONE;
    grid::IGrid* grid = core_.layoutGrid();
    core_.hideHeaders();
    width = recordValue(define, "width", -1);
    height = recordValue(define, "height", -1);
    applyScales(core_, *this, define);
    // The grid's alternate-colour request (1, color1, 1, color2) is a plain success without
    // effect in the view grid: the colours are only checked.
    unsigned int first = 0;
    unsigned int second = 0;
    readAlternateColors(define, core_.rules().viewClass, first, second);
    grid->setGridLinesVisible(recordValue(define, "showxscale", true),
                              recordValue(define, "showyscale", true));
    applySelectPolicy(*grid, define);
    grid::IRecordTemplate* body = core_.bodyTemplate();
    if (body == nullptr) return RESULT_OK;
    body->setDefaultSize(core_.yscale);
    const int usedRows = core_.buildCells(define, &gridFormPlace, body);
    // The new row count is not needed here: there are no spacing rows, so no row gets a size of
    // its own and the default set above applies.
    DataGridCore::addFiller(body, height, usedRows);
    core_.orderTemplate(body);
    return RESULT_OK;
}

}  // namespace kiv::mvc
