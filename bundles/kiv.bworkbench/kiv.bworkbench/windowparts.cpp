#include "kiv.bworkbench/windowparts.h"

#include <vector>

#include "kiv.gui/container/ilayout.h"
#include "kiv.gui/menu/iresource.h"
#include "kiv.gui/menu/iuidefine.h"
#include "kiv.gui/window/idockwidget.h"
#include "kiv/base/codepage.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/action.h"
#include "kiv/data/record.h"
#include "kiv/runtime/config.h"

namespace kiv::bworkbench {

std::unique_ptr<Component> makeDockView(gui::IMainWindow* window, const std::wstring& title,
                                        IComponent* widget, int area) {
    auto dock = std::make_unique<Component>(kiv_component_create("kiv.gui.DockView", nullptr));
    if (auto* view = gui::IDockWidget::cast(dock->component())) {
        std::string name;
        unicodeToAnsi(title, name);
        view->setId(name);
        view->setWidget(widget);
        view->setLabel(title);
        if (window != nullptr) window->addDockWidget(dock->component(), area);
    }
    return dock;
}

bool layOutScene(IComponent* container, IComponent* scene) {
    auto* widget = gui::IWidget::cast(container);
    if (widget == nullptr || scene == nullptr) return false;
    IComponent* layout = kiv_component_create("kiv.gui.VLayout", container);
    auto* box = gui::ILayout::cast(layout);
    if (box == nullptr) return false;
    box->setContentsMargins(1, 1, 1, 1);
    box->addWidget(scene);
    widget->setLayout(layout);
    return true;
}

void writeWindowPosition(gui::IMainWindow& window) {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    window.geometry(left, top, width, height);
    data::Record position;
    position.setValueByName("left", left)
        .setValueByName("top", top)
        .setValueByName("width", width)
        .setValueByName("height", height);
    writeConfig("mainwindow_pos", position);
}

UiMerge mergeUiDefine(gui::IMainWindow& window, IComponent* define) {
    UiMerge merged;
    gui::IUiDefine* ui = gui::IUiDefine::cast(define);
    if (ui == nullptr) return merged;
    std::vector<Action*> actions;
    ui->getActions(actions);
    for (Action* action : actions) window.addAction(action);
    gui::IResource* from = gui::IResource::cast(ui->resource());
    IComponent* into = window.resource();
    if (from == nullptr || into == nullptr) return merged;
    merged.menus = from->mergeMenuDefinesInto(into) == RESULT_OK;
    merged.toolBars = from->mergeToolBarDefinesInto(into) == RESULT_OK;
    return merged;
}

}  // namespace kiv::bworkbench
