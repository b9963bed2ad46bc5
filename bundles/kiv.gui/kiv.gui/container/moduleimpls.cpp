/*
 * Implements the form designer's module view and the widget that shows a module's scene. The view
 * is a scroll area around one canvas, and the canvas owns the model that does the editing;
 * ModuleViewImpl fetches that model anew for each call and mostly forwards to it, answering
 * RESULT_NONE while there is none. The add actions run a dialog and pass its values on to the
 * model. Work that has to wait is queued with add_runlater as a small code or a tool tip record
 * and comes back in onRunLater. ModuleWidgetImpl stands apart: it puts the scene of the plugged
 * module into its own layout.
 */
#include "kiv.gui/container/moduleimpls.h"

#include <QKeyEvent>
#include <QLayout>
#include <QResizeEvent>
#include <QScrollBar>
#include <memory>

#include "kiv.gui/container/uimodel.h"
#include "kiv.gui/container/uiviewscene.h"
#include "kiv.gui/designersignals.h"
#include "kiv.gui/funcmodel/model.h"
#include "kiv.gui/funcmodel/modelstyle.h"
#include "kiv.gui/modulekeywords.h"
#include "kiv/data/variant.h"

#include <QToolTip>
#include "kiv.gui/container/ilayout.h"
#include "kiv.gui/widget/dialogmodule.h"
#include "kiv.gui/widget/widgetcore.h"
#include "kiv/bundle/definelookup.h"
#include "kiv/bundle/guiabout.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/featuredefine.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/procargs.h"
#include "kiv/component/procedurecall.h"
#include "kiv/kit/declaration.h"

namespace kiv::gui {

namespace {

// The add actions in `ModuleViewImpl::AddAction` order: action, dialog module and the message
// shown when the model refuses the part.
struct AddActionRow {
    const char* id;
    const wchar_t* label;
    // Used twice: as the icon of the action and as an argument when the dialog is run.
    const char* icon;
    const char* dialog;
    const wchar_t* failure;
};

// onAction turns the index of the matching row into an AddAction, so a row out of order would open
// one dialog and add another kind of part.
constexpr AddActionRow kAddActionRows[] = {
    {"kiv.gui.uieditor.newinterface", L"创建接口Feature", ":lib/脚本编辑UI/图标/interface.png",
     ":lib/脚本编辑UI/功能模型/添加接口Feature对话框.jm", L"不能加载Feature"},
    {"kiv.gui.uieditor.newfeature", L"添加Feature", ":lib/脚本编辑UI/图标/feature.png",
     ":lib/脚本编辑UI/功能模型/添加Feature对话框.jm", L"不能加载Feature"},
    {"kiv.gui.uieditor.newcomponent", L"添加Component", ":lib/脚本编辑UI/图标/component.png",
     ":lib/脚本编辑UI/功能模型/添加Component对话框.jm", L"不能加载Component"},
    {"kiv.gui.uieditor.newmodel", L"添加Module", ":lib/脚本编辑UI/图标/module.png",
     ":lib/脚本编辑UI/功能模型/添加Module对话框.jm", L"不能加载Module"},
};

constexpr const char* kModuleToolBar = "kiv.gui.uieditor.toolbar.editor";
// Where the add dialogs place a new part, in grid units.
const QRect kNewPartRect(4, 4, 10, 10);

// The result of the lookup is dropped, so a missing value is not reported; callers notice it only
// by the text they get.
std::string dialogText(const data::Record& values, const char* key) {
    std::string text;
    values.getValueByName(key, text);
    return text;
}

}  // namespace

UiModelView::UiModelView(QWidget* parent) : SizeHinted<QScrollArea>(parent) {
    setLineWidth(0);
}

// May be called repeatedly: createWidget does so each time, and after the first call the existing
// canvas is returned without connecting its signals again. setWidget hands the canvas to the
// scroll area, which deletes it with itself.
UiModel* UiModelView::installCanvas(IComponent* owner) {
    if (canvas_ != nullptr) return canvas_;
    canvas_ = new UiModel(this, owner);
    setWidget(canvas_);
    connect(canvas_, &UiModel::requestScroll, this, &UiModelView::onRequestScroll);
    connect(canvas_, &UiModel::sigRequestResize, this, &UiModelView::onRequestResize);
    sizeCanvas();
    return canvas_;
}

void UiModelView::sizeCanvas() {
    if (canvas_ == nullptr) return;
    ds::Model& model = canvas_->model();
    // The extent is in grid units. With a width of 100, a zoom of 1.0 and a unit of 8 the content
    // takes 800 pixels; in a view 1000 wide the canvas then becomes 998, so it fills the view and
    // still fits inside it. A content of 1200 pixels keeps its size and is scrolled.
    const double scale = model.zoom * ds::modelStyle().unit;
    int width = int(model.contentExtent.width() * scale);
    int height = int(model.contentExtent.height() * scale);
    if (width <= this->width()) width = this->width() - 2;
    if (height <= this->height()) height = this->height() - 2;
    canvas_->resize(width, height);
}

void UiModelView::onRequestScroll(int dx, int dy) {
    QScrollBar* horizontal = horizontalScrollBar();
    // A step that would go below zero is skipped as a whole, while one past the end stops at the
    // maximum. With a maximum of 100, a bar at 10 ignores -20, and a bar at 90 asked for +20 ends
    // at 100. Both directions are handled separately, so one may move while the other stays.
    if (horizontal != nullptr && horizontal->value() + dx >= 0)
        horizontal->setValue(std::min(horizontal->value() + dx, horizontal->maximum()));
    QScrollBar* vertical = verticalScrollBar();
    if (vertical == nullptr || vertical->value() + dy < 0) return;
    vertical->setValue(std::min(vertical->value() + dy, vertical->maximum()));
}

void UiModelView::onRequestResize() {
    sizeCanvas();
}

// The model sees the key first; the scroll area gets only what the model did not use.
void UiModelView::keyReleaseEvent(QKeyEvent* event) {
    if (canvas_ != nullptr && canvas_->model().onKeyRelease(*event)) return;
    QScrollArea::keyReleaseEvent(event);
}

void UiModelView::resizeEvent(QResizeEvent* event) {
    if (canvas_ != nullptr) {
        const QSize size = event->size();
        // The canvas only grows at this step, each side on its own: a canvas of 500 x 900 in a new
        // area of 800 x 600 becomes 800 x 900. The model then learns the new viewport size, 798 x
        // 598 here, with the same two pixels taken off as in sizeCanvas.
        if (canvas_->width() < size.width() || canvas_->height() < size.height())
            canvas_->resize(std::max(canvas_->width(), size.width()),
                            std::max(canvas_->height(), size.height()));
        canvas_->model().viewportSize = size - QSize(2, 2);
        canvas_->model().updateCanvasSize();
    }
    QScrollArea::resizeEvent(event);
}

ModuleViewImpl::ModuleViewImpl(MetaObject* meta, IComponent* parent) {
    plugs_.slot(designWidget_, kDesignWidgetInterface);
    runtimeData().create(meta, this, parent, true);
    create(nullptr);
    // Has to precede createAddActions, which reaches the tool bar through this component and
    // registers the actions with it. It is created without a parent, so the destructor releases
    // it.
    uiDefine_ = createComponent(std::string("kiv.gui.UiDefine"), nullptr);
    createAddActions();
}

ModuleViewImpl::~ModuleViewImpl() {
    // The canvas goes later with the widget: its model must not reach this component meanwhile.
    if (ds::Model* editor = model()) {
        // Done before releaseWidget, since model() finds the canvas through the widget that the
        // binder holds.
        editor->ownerComponent = nullptr;
        editor->uiView.reset();
    }
    binder().releaseWidget();
    designWidget_.unplug();
    if (uiDefine_ != nullptr) uiDefine_->release();
}

void ModuleViewImpl::createAddActions() {
    IComponent* resource = resourceOf(uiDefine_);
    IComponent* toolBar = nullptr;
    std::string name = kModuleToolBar;
    // The existing tool bar is asked for first and a new one is made only if that call fails. If a
    // call succeeds but leaves the pointer null, no items are added.
    if (resource != nullptr &&
        (callProcedure(resource, "toolBarDefine", name, toolBar) == RESULT_OK ||
         callProcedure(resource, "createToolBarDefine", name, toolBar) == RESULT_OK) &&
        toolBar != nullptr) {
        for (const AddActionRow& row : kAddActionRows) {
            std::string id = row.id;
            // Widens the id character by character, which is right only for plain ASCII ids such
            // as those in the table.
            std::wstring title(id.begin(), id.end());
            std::string icon;
            callProcedure(toolBar, "addActionItem", id, title, icon);
        }
    }
    // Runs even if no tool bar was found, so the action objects exist in any case and onAction can
    // compare against them.
    for (int i = 0; i < kAddActionCount; ++i) {
        const AddActionRow& row = kAddActionRows[i];
        addActions_[i].create(row.id, row.label, this, "onAction");
        addActions_[i].setIconId(row.icon);
        Action* action = &addActions_[i];
        if (uiDefine_ != nullptr) callProcedure(uiDefine_, "addAction", action);
    }
}

RESULT ModuleViewImpl::setProperty(const std::string& name, const data::Record& values,
                                   const Order& order) {
    // These two names are refused in any letter case, "ID" as well as "Id", before the base class
    // sees them.
    if (kit::CaseBlindEqual()(name, "Id") || kit::CaseBlindEqual()(name, "Label")) {
        return RESULT_NO_PROPERTY;
    }
    return WidgetComponent::setProperty(name, values, order);
}

bool ModuleViewImpl::isDesignWidget(IComponent* component) {
    return component != nullptr && component->as(kDesignWidgetInterface) != nullptr;
}

bool ModuleViewImpl::setDesignWidget(IComponent* designWidget) {
    // Null or a component of another type empties the slot instead of leaving the old widget in
    // it. The answer is then that of unplug, so true does not by itself mean that something is
    // plugged in.
    if (!isDesignWidget(designWidget)) return designWidget_.unplug();
    return designWidget_.plug(designWidget);
}

RESULT ModuleViewImpl::setChanged(bool changed) {
    IComponent* designWidget = designWidget_.component();
    if (designWidget == nullptr) return RESULT_NONE;
    // The first entry carries the argument count, and the following one the address of the value.
    // That address is a local parameter, valid only during the call.
    void* args[] = {ProcArgs::countSlot(1), &changed};
    return designWidget->kpc("setChanged", args);
}

RESULT ModuleViewImpl::createWidget(IComponent* parent) {
    // Must be read before the base class call, after which a first creation can no longer be told
    // from a repeated one. Only the first creation queues a refresh.
    const bool fresh = binder().widget() == nullptr;
    const RESULT made = WidgetComponent::createWidget(parent);
    if (UiModelView* ui = binder().ui()) {
        ui->installCanvas(this);
        if (fresh) {
            // The code must be unsigned, as onRunLater reads it into an unsigned variable; 3
            // stands for the refresh there.
            const data::Variant refresh(3u);
            add_runlater(this, &refresh);
        }
    }
    return made;
}

// Null until the widget and its canvas exist. The result points into the canvas, so it must not be
// kept beyond the life of the widget. The cast is there because binder() is called from a const
// method.
ds::Model* ModuleViewImpl::model() const {
    UiModelView* ui = const_cast<ModuleViewImpl*>(this)->binder().ui();
    return ui != nullptr && ui->canvas() != nullptr ? &ui->canvas()->model() : nullptr;
}

IComponent* ModuleViewImpl::designUiView() const {
    ds::Model* editor = model();
    return editor != nullptr && editor->uiView != nullptr ? editor->uiView->component() : nullptr;
}

// Folds all queued items into at most one run of each job. Items 3, 1, 3, 2 give one purge, one
// refresh and one resize, in that fixed order whatever the order of queueing. Of several tool tip
// records the last one wins.
RESULT ModuleViewImpl::onRunLater(const std::list<data::Variant>& items) {
    ds::Model* editor = model();
    if (editor == nullptr) return RESULT_OK;
    bool resize = false;
    bool purge = false;
    bool refresh = false;
    const data::Record* tip = nullptr;
    for (const data::Variant& item : items) {
        unsigned code = 0;
        if (item.get(code)) {
            resize = resize || code == 1;
            purge = purge || code == 2;
            refresh = refresh || code == 3;
        } else if (const data::Record* record = item.toRecord()) {
            tip = record;
        }
    }
    // Purge and refresh are dropped, not postponed, if no design widget is plugged in by now.
    if (purge && designWidget_.component() != nullptr) editor->purgeDetachedParts();
    if (refresh && designWidget_.component() != nullptr) refreshUiParts(designUiView());
    if (resize) binder().ui()->sizeCanvas();
    if (tip != nullptr && editor->tipShown) {
        int x = 0;
        int y = 0;
        std::wstring text;
        // The pointer may have moved on since the tip was queued, so it is shown only if its point
        // is still the one the model remembers.
        if (tip->getValueByName("x", x) && tip->getValueByName("y", y) &&
            tip->getValueByName("text", text) && QPoint(x, y) == editor->tipPoint)
            QToolTip::showText(QPoint(x, y), QString::fromStdWString(text), binder().ui());
    }
    return RESULT_OK;
}

RESULT ModuleViewImpl::select(const std::string& path) {
    ds::Model* editor = model();
    if (editor == nullptr) return RESULT_NONE;
    editor->selectByName(path);
    return RESULT_OK;
}

RESULT ModuleViewImpl::designRecord(data::RecordRef& out) {
    ds::Model* editor = model();
    if (editor == nullptr) return RESULT_NONE;
    // A copy for those who show it: the document stays as modified as it was.
    work_.clear();
    // The same keyword that save() looks for to leave the modified mark alone. It is set after
    // clear() and before the model writes into the record.
    work_.setKeyword(kKeepActionKeyword);
    editor->writeModule(work_);
    if (uiDesignRecord_->isValid()) {
        const data::Record& scene = uiDesignRecord_->const_at(std::string("scene"));
        if (scene.isValid()) {
            data::Record& copy = work_.push("scene");
            copy.copyFrom(scene, true);
            // Node values refer to the designer's live nodes; a copy carries none.
            std::vector<data::Record*> pending{&copy};
            // Walks the whole tree with a list of its own instead of recursion. Children are
            // collected after the removal, so no pointer is taken before its parent record has
            // been changed.
            while (!pending.empty()) {
                data::Record* at = pending.back();
                pending.pop_back();
                at->removeProperty("node");
                for (unsigned i = 0; i < at->count(); ++i) pending.push_back(&at->at(i));
            }
        }
    }
    out = data::RecordRef(work_);
    return RESULT_OK;
}

RESULT ModuleViewImpl::setUiDesignRecord(const data::RecordRef& record) {
    ds::Model* editor = model();
    if (editor == nullptr) return RESULT_NONE;
    // Kept in two places, here for designRecord and in the model, which must change together.
    // Without a model neither is set.
    uiDesignRecord_ = record;
    editor->sceneRecord = record;
    return RESULT_OK;
}

// Here and in the item operations below, RESULT_NONE covers both a missing model and a model that
// refuses, so callers cannot tell the two apart.
RESULT ModuleViewImpl::currentSelection(std::string& path, ItemInfo& out) {
    ds::Model* editor = model();
    return editor != nullptr && editor->selectedPartType(path, out) ? RESULT_OK : RESULT_NONE;
}

RESULT ModuleViewImpl::itemInfo(const std::string& path, ItemInfo& out) {
    ds::Model* editor = model();
    return editor != nullptr && editor->partTypeAt(path, out) ? RESULT_OK : RESULT_NONE;
}

RESULT ModuleViewImpl::getItemProperty(const std::string& path, data::Record& property) {
    ds::Model* editor = model();
    return editor != nullptr && editor->designProperty(path, property) ? RESULT_OK : RESULT_NONE;
}

RESULT ModuleViewImpl::setItemProperty(const std::string& path, const data::Record& property) {
    ds::Model* editor = model();
    return editor != nullptr && editor->setDesignProperty(path, property) ? RESULT_OK : RESULT_NONE;
}

RESULT ModuleViewImpl::renameItem(const std::string& oldName, const std::string& newName) {
    ds::Model* editor = model();
    return editor != nullptr && editor->renamePart(oldName, newName) ? RESULT_OK : RESULT_NONE;
}

RESULT ModuleViewImpl::changedProperties(const std::string& path, std::vector<std::string>& out) {
    ds::Model* editor = model();
    return editor != nullptr && editor->changedPropertyNames(path, out) ? RESULT_OK : RESULT_NONE;
}

RESULT ModuleViewImpl::refreshUiParts(IComponent* uiView) {
    ds::Model* editor = model();
    if (editor == nullptr) return RESULT_NONE;
    // Null keeps the present scene, and so does the view that is already wrapped; only a different
    // view gets a new UiViewScene. The parts are synchronised in each of these cases.
    if (uiView != nullptr && (editor->uiView == nullptr || editor->uiView->component() != uiView))
        editor->uiView = std::make_shared<UiViewScene>(uiView);
    editor->syncSceneParts(editor->liveView());
    return RESULT_OK;
}

RESULT ModuleViewImpl::refreshUiPartsLater() {
    if (model() == nullptr) return RESULT_NONE;
    // Queues code 2, the purge of detached parts, and not the refresh of code 3.
    const data::Variant purge(2u);
    add_runlater(this, &purge);
    return RESULT_OK;
}

RESULT ModuleViewImpl::load(const data::Record& module) {
    ds::Model* editor = model();
    if (editor == nullptr) return RESULT_NONE;
    const RESULT loaded = editor->load(module);
    // Loading can change the content extent, so the canvas is measured again whatever the result.
    if (UiModelView* ui = binder().ui()) ui->sizeCanvas();
    return loaded;
}

RESULT ModuleViewImpl::save(data::Record& module) {
    ds::Model* editor = model();
    if (editor == nullptr) return RESULT_NONE;
    // Read before the model writes into the record, since the keyword is the caller's wish: with
    // it the document stays marked as modified, as suits a mere copy.
    const bool keep = module.keyword() == kKeepActionKeyword;
    const int written = editor->writeModule(module);
    if (!keep) editor->setModified(false);
    return written == RESULT_OK ? RESULT_OK : RESULT_NONE;
}

RESULT ModuleViewImpl::moduleName(data::Record& out) {
    ds::Model* editor = model();
    if (editor == nullptr) return RESULT_NONE;
    out.clear();
    out.setValueByName("name", editor->moduleFeature.displayName);
    return RESULT_OK;
}

RESULT ModuleViewImpl::setModuleName(const data::Record& name) {
    ds::Model* editor = model();
    if (editor == nullptr) return RESULT_NONE;
    std::wstring title;
    // A record without "name" leaves the title alone and still counts as success.
    if (name.getValueByName("name", title)) editor->setTitle(title);
    return RESULT_OK;
}

RESULT ModuleViewImpl::onContextMenuAction(Action* action) {
    ds::Model* editor = model();
    // Null is ruled out first, then isLive checks that the action still exists before it is used.
    if (editor != nullptr && action != nullptr && Action::isLive(action))
        editor->onContextMenuAction(action);
    return RESULT_OK;
}

RESULT ModuleViewImpl::onAction(Action* action) {
    if (action == nullptr || !Action::isLive(action)) return RESULT_OK;
    int which = 0;
    while (which < kAddActionCount && !addActions_[which].is(action)) ++which;
    // An action that is none of the add actions is ignored with RESULT_OK.
    if (which == kAddActionCount) return RESULT_OK;
    const AddActionRow& row = kAddActionRows[which];
    DialogModule dialog(row.dialog);
    if (!dialog.isValid()) return RESULT_OK;
    dialog.start();
    int kind = 1;
    // kind goes in as 1, and the dialog's values count only if the run succeeds and kind is 1
    // afterwards.
    if (dialog.exec(row.icon, kind) != RESULT_OK || kind != 1) return RESULT_OK;
    data::Record values;
    Feature output("kiv.common.feature.InputOutput", dialog.component());
    if (output.component() != nullptr) callProcedure(output.component(), "getModuleValue", values);
    // Asked only now because the widget may have gone while the dialog was open; a model pointer
    // from before would be stale.
    if (model() == nullptr) return RESULT_OK;
    if (addFromDialog(static_cast<AddAction>(which), values)) {
        // A component whose class is unknown is dropped without a message. The warning appears if
        // the class exists but the model refused it, and for any failure of the other three kinds.
        model()->setModified(true);
    } else if (which != kNewComponent ||
               getMetaObject(dialogText(values, "component")) != nullptr) {
        showGuiAbout(nullptr, L"警告", row.failure);
    }
    return RESULT_OK;
}

bool ModuleViewImpl::addFromDialog(AddAction which, const data::Record& values) {
    ds::Model* editor = model();
    const std::string name = dialogText(values, "name");
    if (which == kNewComponent) {
        const std::string id = dialogText(values, "component");
        // The class is looked up first, so the model is not asked to add a component of an unknown
        // one.
        return getMetaObject(id) != nullptr &&
               editor->addComponent(kNewPartRect, id, name) != nullptr;
    }
    if (which == kNewModule) return editor->addTemplateModule(name, dialogText(values, "module"));
    const std::string id = dialogText(values, "feature");
    // Reached by both remaining kinds, which need a known feature. An interface is added by its id
    // alone; a feature also takes the place, component and name.
    if (findFeatureDefine(id, true) == nullptr) return false;
    if (which == kNewInterface) return editor->addInterfaceFeature(id) != nullptr;
    return editor->addFeature(kNewPartRect, id, dialogText(values, "component"), name) != nullptr;
}

RESULT ModuleViewImpl::onRequestCopy(IComponent*, const data::Record& request) {
    ds::Model* editor = model();
    if (editor == nullptr) return RESULT_NONE;
    editor->dropComponents(request);
    return RESULT_OK;
}

RESULT ModuleViewImpl::setSaveAction(Action* action) {
    ds::Model* editor = model();
    if (editor == nullptr || action == nullptr) return RESULT_NONE;
    editor->saveAction.attach(action);
    return RESULT_OK;
}

RESULT ModuleViewImpl::setModuleId(const std::string& id) {
    // Held by this component and not by the model, so it can be set and read before a canvas
    // exists.
    moduleId_ = id;
    return RESULT_OK;
}

RESULT ModuleViewImpl::moduleId(std::string& out) {
    out = moduleId_;
    return RESULT_OK;
}

ModuleWidgetImpl::ModuleWidgetImpl(MetaObject* meta, IComponent* parent) {
    // The two callbacks put the scene into the layout and take it out again. They need a layout on
    // the widget, which the end of this constructor installs.
    plugs_.featureSlot(
        module_, [this](IComponent* module) { addScene(module); },
        [this](IComponent* module) { removeScene(module); });
    runtimeData().create(meta, this, parent, true);
    create(nullptr);
    layout_ = createComponent(std::string("kiv.gui.HLayout"), nullptr);
    if (ILayout* layout = ILayout::cast(layout_)) {
        // Without margins the scene reaches the edges of the widget.
        layout->setContentsMargins(0, 0, 0, 0);
        setLayout(layout_);
    }
}

ModuleWidgetImpl::~ModuleWidgetImpl() {
    // The module goes first, while the widget and layout that removeScene works on still exist.
    // The layout component was created without a parent and is released last.
    module_.detach();
    binder().releaseWidget();
    if (layout_ != nullptr) layout_->release();
}

// Gives null if the module does not offer the feature; both callers then leave the layout as it
// is.
QWidget* ModuleWidgetImpl::sceneOf(IComponent* module) {
    common::feature::Module feature(module);
    IComponent* offered = feature.component();
    return offered != nullptr ? nativeWidget(offered->getPlug("scene")) : nullptr;
}

void ModuleWidgetImpl::addScene(IComponent* module) {
    QWidget* ui = binder().widget();
    QWidget* scene = sceneOf(module);
    // Qt makes the scene a child of this widget when it is added to the layout.
    if (ui != nullptr && ui->layout() != nullptr && scene != nullptr)
        ui->layout()->addWidget(scene);
}

// Asks the module for its scene again instead of remembering the one added, so the module must
// still offer the same scene at this point.
void ModuleWidgetImpl::removeScene(IComponent* module) {
    QWidget* ui = binder().widget();
    QWidget* scene = sceneOf(module);
    if (ui != nullptr && ui->layout() != nullptr && scene != nullptr) {
        ui->layout()->removeWidget(scene);
    }
}

}  // namespace kiv::gui
