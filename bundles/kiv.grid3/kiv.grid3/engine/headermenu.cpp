/*
 * Answers a right click on the grid: a header label gets a small built-in menu whose entries open
 * the filter or group-by dialog, and anything else goes out as a signal and then to the widget's
 * plugged menu. A menu entry carries its choice in its own record, and its run step reads the
 * keyword and field back from there and calls the grid. Both dialogs collect the header's fields
 * first, then create a script module, hand it the fields, run its scene modally and release the
 * module. Only the filter dialog brackets its run with the begin and end of an edit on the bound
 * view.
 */
#include "kiv.grid3/engine/headermenu.h"

#include <QWidget>
#include <memory>
#include <vector>

#include "kiv.common/features.h"
#include "kiv.grid3/engine/ggrid.h"
#include "kiv.grid3/engine/iscrollarea.h"
#include "kiv.grid3/features.h"
#include "kiv.grid3/signals.h"
#include "kiv.gui/widget/contextmenu.h"
#include "kiv.mvc3/idbview.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/procedurecall.h"

namespace {

// The scene of a module, as a UI view; null when it has none.
kiv::IComponent* moduleScene(const kiv::common::feature::Module& module) {
    kiv::IComponent* owner = module.isValid() ? module.component() : nullptr;
    kiv::IComponent* scene = owner != nullptr ? owner->getPlug("scene") : nullptr;
    return scene != nullptr ? scene->as("kiv.gui.IUiView") : nullptr;
}

// The dialog's result (1 accepted); -1 when it did not run.
int runModal(kiv::IComponent* view) {
    // Callers that look at the result compare it with 1, so a dialog that failed to run counts as
    // not accepted.
    int kind = 0;
    if (kiv::callProcedure(view, "execDialog", kind) != kiv::RESULT_OK) return -1;
    return kind;
}

// The bound view answers its group-by operations by name.
bool viewSupportsGroupBy(kiv::IComponent* view) {
    return kiv::callProcedure(view, "supportsGroupBy") == kiv::RESULT_OK;
}

std::unique_ptr<HeaderMenuAction> headerAction(GGrid* grid, const char* id,
                                               const std::wstring& label,
                                               const std::wstring& field) {
    // The id serves twice, as the action's id and as the record keyword that onRun compares, so an
    // id changed here must be changed there too.
    auto action = std::make_unique<HeaderMenuAction>(grid);
    action->create(id, label, nullptr, std::string());
    action->record().setKeyword(id);
    action->record().setValueByName("field", field);
    return action;
}

}  // namespace

void HeaderMenuAction::onRun() {
    const kiv::data::Record& record = const_record();
    std::wstring field;
    record.getValueByName("field", field);
    if (record.keyword() == "filter") {
        grid_->openFilterDialog(field);
    } else if (record.keyword() == "groupby") {
        grid_->openGroupByDialog(field);
    }
}

namespace G3 {

bool popupHeaderMenu(GGrid* grid, const std::wstring& field, const QPoint& global) {
    kiv::gui::ContextMenu menu;
    if (menu.rootMenu() == nullptr) return false;
    menu.addAction(std::string(), headerAction(grid, "filter", L"过滤", field));
    kiv::Action& groupBy =
        menu.addAction(std::string(), headerAction(grid, "groupby", L"分组", field));
    // The group-by entry stays in the menu but is disabled when the view lacks support;
    // openGroupByDialog repeats the test before it does anything.
    groupBy.setEnabled(viewSupportsGroupBy(grid->dbView()));
    return menu.popup(nullptr, global);
}

}  // namespace G3

kiv::IComponent* GGrid::makeDialogModule(const std::wstring& path) {
    // An installed creator replaces the component factory entirely: its result is returned even
    // when null, with no second try.
    if (dialogModuleCreator) return dialogModuleCreator(path);
    return kiv::createComponent(path, nullptr);
}

// The clicked field is ignored: the dialog gets all filter fields of the header, whichever label
// was used. True means that the dialog was accepted and the sort applied.
bool GGrid::openFilterDialog(const std::wstring&) {
    kiv::mvc3::IDBView* bound = boundView();
    if (bound == nullptr) return false;
    std::vector<std::wstring> keys;
    std::vector<std::wstring> filters;
    layout.lines.headerArea.filterFields(keys, filters);
    if (keys.empty()) return false;
    kiv::IComponent* module = makeDialogModule(G3::kFilterDialogModule);
    if (module == nullptr) return false;
    // From here on the module is held, so every way out has to release it.
    kiv::grid3::feature::FilterEdit filter(module);
    if (!filter.isValid()) {
        module->release();
        return false;
    }
    kiv::common::feature::Module script(module);
    if (kiv::IComponent* editor = filter.component()) {
        editor->installPlugToSlot("DBView", dbView());
        kiv::callProcedure(editor, "setFields", keys, filters);
    }
    kiv::IComponent* scene = moduleScene(script);
    // An edit is begun only when there is a scene to run, and each successful begin gets exactly
    // one endFilterEdit: true for an accepted dialog, false for a cancelled one or one that did
    // not run.
    if (scene != nullptr && bound->beginFilterEdit() == kiv::RESULT_OK) {
        if (runModal(scene) == 1) {
            // This path returns early and never reaches the release at the end, so it releases the
            // module itself.
            module->release();
            bound->endFilterEdit(true);
            applySort();
            return true;
        }
        bound->endFilterEdit(false);
    }
    module->release();
    return false;
}

bool GGrid::openGroupByDialog(const std::wstring&) {
    kiv::IComponent* view = dbView();
    if (view == nullptr || !viewSupportsGroupBy(view)) return false;
    std::vector<std::wstring> keys;
    layout.lines.headerArea.groupFields(keys);
    if (keys.empty()) return false;
    std::vector<std::wstring> names;
    std::vector<bool> flags;
    int count = 0;
    kiv::callProcedure(view, "groupFieldCount", count);
    for (int i = 0; i < count; ++i) {
        std::wstring name;
        bool flag = false;
        // A group field the view does not report is left out of both lists, so names and flags
        // stay paired by index.
        if (kiv::callProcedure(view, "groupField", i, name, flag) != kiv::RESULT_OK) continue;
        names.push_back(name);
        flags.push_back(flag);
    }
    kiv::IComponent* module = makeDialogModule(G3::kGroupByDialogModule);
    if (module == nullptr) return false;
    kiv::common::feature::Module script(module);
    kiv::grid3::feature::GroupByDialog dialog;
    if (script.isValid() && dialog.bindTo(module)) {
        kiv::ProcArgs none;
        script.kpc("activeModule", none.data());
        script.kpc("runModule", none.data());
        if (kiv::IComponent* scene = moduleScene(script)) {
            kiv::callProcedure(dialog.component(), "setFields", keys, names, flags);
            runModal(scene);
        }
    }
    module->release();
    return false;
}

// The point only places the menu. What was clicked comes from the hover that the last hit test
// left in the selection, so that hit test has to come first.
void GGridView::contextMenu(const QPoint& pos) {
    QWidget* widget = grid->widget();
    kiv::IComponent* component = grid->component();
    const QPoint global = widget != nullptr ? widget->mapToGlobal(pos) : pos;
    std::string recordId;
    std::wstring key;
    if (grid->hasData() && widget != nullptr && component != nullptr) {
        if (selection.hasHover()) recordId = selection.hoveredRecordId;
        if (const GAreaPart* part = selection.hoveredPart) {
            key = part->key;
            if (part->type == GAreaPart::Label) {
                G3::popupHeaderMenu(grid, key, global);
                // A label ends the handling here even when its menu could not be shown; no signal
                // is sent for it.
                return;
            }
        }
    }
    int x = global.x();
    int y = global.y();
    const int sent = grid->sendSignal(kiv::grid3::kGridContextMenuSignal, recordId, key, x, y);
    if (sent == 0) return;
    // The cast gives null for a missing component as well as for one that is no grid widget, and
    // then no menu is shown.
    if (auto* owner = dynamic_cast<G3::IGridWidget*>(component)) owner->popupMenu(x, y);
}
