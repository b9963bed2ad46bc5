#include "kiv.tmk/projectview.h"

#include <vector>

#include "kiv.grid/iexplorer.h"
#include "kiv.grid/itreenodeview.h"
#include "kiv.gui/container/ifocus.h"
#include "kiv.gui/widget/iwidget.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/procedurecall.h"

namespace kiv::tmk {

ProjectViewImpl::ProjectViewImpl(MetaObject* meta, IComponent* parent)
    : SettableDockValueStore({L"项目导航", 3, true, "", false}) {
    plugs_.slot(manager_, IProjectManager::kInterfaceId)
        .slot(application_, projecttool::kWorkbenchApplicationInterface);
    runtimeData().create(meta, this, parent, true);
    explorer_ = createComponent(std::string("kiv.grid.Explorer"), this);
}

ProjectViewImpl::~ProjectViewImpl() {
    explorer_.release();
    plugs_.unplugAll();
    runtimeData().release();
}

IComponent* ProjectViewImpl::getPlug(const std::string& name) {
    if (name == "uiDefine") return uiDefine();
    if (name == "focusUnit") return focusUnit();
    if (name == "application") return application();
    return nullptr;
}

bool ProjectViewImpl::isReady() {
    IComponent* tree = treeNodeView();
    return application_.component() != nullptr && tree != nullptr && tree->isReady();
}

RESULT ProjectViewImpl::onRunLater(const std::list<data::Variant>&) {
    registerAnimations();
    return RESULT_OK;
}

IComponent* ProjectViewImpl::uiDefine() {
    auto* tree = grid::ITreeNodeView::cast(treeNodeView());
    return tree != nullptr ? tree->uiDefine() : nullptr;
}

IComponent* ProjectViewImpl::treeNodeView() const {
    IComponent* explorer = explorer_.component();
    return explorer != nullptr ? explorer->getPlug("treeNodeView") : nullptr;
}

bool ProjectViewImpl::projectIdOf(IComponent* part, std::string& id) {
    auto* shown = IProjectExplorerPart::cast(part);
    auto* project = shown != nullptr ? IProject::cast(shown->project()) : nullptr;
    if (project == nullptr) return false;
    project->projectId(id);
    return true;
}

RESULT ProjectViewImpl::openProject(IComponent* part) {
    std::string id;
    if (!projectIdOf(part, id)) return RESULT_NONE;
    if (auto* explorer = grid::IExplorer::cast(explorer_.component()); explorer != nullptr) {
        explorer->addPart(id, part);
    }
    return RESULT_OK;
}

RESULT ProjectViewImpl::closeProject(IComponent* part) {
    std::string id;
    if (!projectIdOf(part, id)) return RESULT_NONE;
    if (auto* explorer = grid::IExplorer::cast(explorer_.component()); explorer != nullptr) {
        explorer->remove(id);
        explorer->redraw();
    }
    return RESULT_OK;
}

RESULT ProjectViewImpl::createView() {
    uiDefine_ = createComponent(std::string("kiv.gui.UiDefine"), this);
    auto* tree = grid::ITreeNodeView::cast(treeNodeView());
    if (tree != nullptr) tree->createWidget(nullptr);
    focusUnit_ = createComponent(std::string("kiv.gui.FocusUnit"), this);
    IComponent* widget = tree != nullptr ? tree->gridView() : nullptr;
    if (auto* unit = gui::IFocusUnit::cast(focusUnit_.component()); unit != nullptr) {
        unit->setWidget(widget);
        unit->addWidget(widget);
        unit->setEventHandler(handle());
    }
    if (tree != nullptr) {
        bool resize = true;
        callProcedure(tree->grid(), "setSupportResize", resize);
        tree->installCustomUiDefine(uiDefine_.component());
    }
    return RESULT_OK;
}

RESULT ProjectViewImpl::show() {
    if (gui::IWidget* widget = gridWidget(); widget != nullptr) widget->setVisible(true);
    registerAnimations();
    return RESULT_OK;
}

RESULT ProjectViewImpl::hide() {
    gui::IWidget* widget = gridWidget();
    return widget != nullptr ? widget->setVisible(false) : RESULT_NONE;
}

gui::IWidget* ProjectViewImpl::gridWidget() const {
    auto* tree = grid::ITreeNodeView::cast(treeNodeView());
    return tree != nullptr ? gui::IWidget::cast(tree->gridView()) : nullptr;
}

void ProjectViewImpl::registerAnimations() {
    auto* tree = grid::ITreeNodeView::cast(treeNodeView());
    if (animationsRegistered_ || tree == nullptr) return;
    tree->addAnimation("anim_num1",
                       {"kiv.workbench.image.wait1", "kiv.workbench.image.wait2",
                        "kiv.workbench.image.wait3", "kiv.workbench.image.wait4"},
                       1000);
    // The frames this bundle ships, under its image ids.
    std::vector<std::string> frames;
    for (int frame = 1; frame <= 8; ++frame) {
        frames.push_back("kiv.tmk.image.wait" + std::to_string(frame));
    }
    tree->addAnimation("wait", frames, 100);
    animationsRegistered_ = true;
}

}  // namespace kiv::tmk
