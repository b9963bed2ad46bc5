/*
 * Joins a module view, a UI view and an optional script editor as tabs of one widget and hands
 * each designer call to one of them, chosen by path or by the page in front. Signals of the views
 * arrive in the onEditor handlers, which update the other view where it must follow and send the
 * signal on as this widget's own. Additions, removals and renames also queue a later turn in which
 * the module view is saved into a record for the script editor to read. The views are made
 * together with the Qt widget, so the path operations answer RESULT_NONE before that.
 */
#include "kiv.gui/design/designwidgetimpl.h"

#include "kiv.gui/container/imoduleview.h"
#include "kiv.gui/modulekeywords.h"
#include "kiv.gui/signals.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/procargs.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/variant.h"
#include "kiv/module/modulefile.h"

#include "kiv.gui/design/iuiview.h"
#include "kiv/component/componentinfo.h"

namespace kiv::gui {

DesignWidgetImpl::DesignWidgetImpl(MetaObject* meta, IComponent* parent) {
    runtimeData().create(meta, this, parent, true);
    create(nullptr);
}

DesignWidgetImpl::~DesignWidgetImpl() {
    focusGroup().unplug();
    // The plugs come out while the references are still held: after release() a view may be gone,
    // and one that lives on would keep a pointer to this destroyed widget in its slot.
    if (uiView_ != nullptr) uiView_->uninstallPlugFromSlot("designWidget", this);
    if (moduleView_ != nullptr) moduleView_->uninstallPlugFromSlot("designWidget", this);
    if (IComponent* editor = scriptEditor_.component())
        editor->uninstallPlugFromSlot(kScriptEditorEventSlot, this);
    scriptEditor_.release();
    if (uiView_ != nullptr) uiView_->release();
    if (moduleView_ != nullptr) moduleView_->release();
    binder().releaseWidget();
}

RESULT DesignWidgetImpl::createWidget(IComponent* parent) {
    // Read before the base call, which makes the widget; afterwards a first call could not be told
    // from a repeated one, and a repeated one would add the tabs again.
    const bool isNew = binder().widget() == nullptr;
    const RESULT made = FocusWidgetComponent::createWidget(parent);
    if (isNew && binder().ui() != nullptr) addPages(*binder().ui());
    return made;
}

void DesignWidgetImpl::addPages(UiDesignWidget& ui) {
    // A view component that already exists is used again; only its page is added to the new tab
    // widget.
    if (moduleView_ == nullptr)
        moduleView_ = createComponent(std::string("kiv.gui.ModuleView"), nullptr);
    if (QWidget* page = nativeWidget(moduleView_)) ui.addTab(page, QStringLiteral("Module View"));
    if (uiView_ == nullptr) uiView_ = createComponent(std::string("kiv.gui.UiView"), nullptr);
    uiViewArea_ = new UiDesignScrollArea(&ui);
    if (IUiView* view = IUiView::cast(uiView_)) {
        view->setMode(IUiView::kDesignMode);
        if (QWidget* surface = nativeWidget(uiView_)) uiViewArea_->setWidget(surface);
        uiView_->installPlugToSlot("designWidget", this);
    }
    // The scroll area is the tab page, not the surface inside it, so onCurrentChanged and
    // setDesignViewType compare with uiViewArea_ and not with the UI view's native widget.
    ui.addTab(uiViewArea_, QStringLiteral("UI View"));
    // The module view's parts follow the UI view's nodes.
    if (IModuleView* modules = IModuleView::cast(moduleView_)) {
        moduleView_->installPlugToSlot("designWidget", this);
        data::RecordRef design;
        IUiView* view = IUiView::cast(uiView_);
        // The record is handed over only when the UI view delivers one; the parts are refreshed in
        // either case.
        if (view != nullptr && view->designRecord(design) == RESULT_OK)
            modules->setUiDesignRecord(design);
        modules->refreshUiParts(uiView_);
    }
    // The designer signals of both views come back as this widget's own.
    for (IComponent* view : {uiView_, moduleView_}) {
        // Either component may have failed to be created; the other one is still wired. Both views
        // share the same handlers, which tell them apart by the item argument.
        if (view == nullptr) continue;
        connectSignal(view, EventId(kDesignerAddedSignal.id, kDesignerAddedSignal.key), this,
                      "onEditorAdd", false);
        connectSignal(view, EventId(kDesignerRemovedSignal.id, kDesignerRemovedSignal.key), this,
                      "onEditorRemoved", false);
        connectSignal(view, EventId(kDesignerRenamedSignal.id, kDesignerRenamedSignal.key), this,
                      "onEditorRenamed", false);
        connectSignal(view, EventId(kDesignerSelectedSignal.id, kDesignerSelectedSignal.key), this,
                      "onEditorSelected", false);
    }
    // Only the UI view is wired for this signal; property changes in the module view are not
    // passed on from here.
    if (uiView_ != nullptr)
        connectSignal(uiView_, EventId(kDesignerModifiedSignal.id, kDesignerModifiedSignal.key),
                      this, "onEditorModified", false);
    // A copy request goes straight from the UI view to the module view, without a handler in this
    // class.
    if (uiView_ != nullptr && moduleView_ != nullptr)
        connectSignal(uiView_, EventId(kDesignerCopySignal.id, kDesignerCopySignal.key),
                      moduleView_, "onRequestCopy", false);
    connectSignal(this, EventId(kCurrentChangedSignal.id, kCurrentChangedSignal.key), this,
                  "onCurrentChanged", false);
    addScriptPage(ui);
}

namespace {

// The object a node path or a part name ends with: its last "."-separated element.
std::string objectNameOf(const std::string& path) {
    // "scene.form.ok" gives "ok", "scene" without a dot gives itself, and a path that ends with a
    // dot gives an empty name.
    const std::size_t dot = path.rfind('.');
    return dot == std::string::npos ? path : path.substr(dot + 1);
}

}  // namespace

void DesignWidgetImpl::queueScriptRefresh() {
    // load() gives the script editor the module itself, so signals the views raise meanwhile must
    // not queue another read from a half-loaded state.
    if (loading_) return;
    // The value carries no information; onRunLater ignores the list it receives.
    const data::Variant refresh(1u);
    add_runlater(this, &refresh);
}

RESULT DesignWidgetImpl::onEditorAdd(IComponent* item, const std::string& path) {
    if (item == nullptr) return RESULT_OK;
    // Only an addition in the UI view has to be carried over; the module view already knows of its
    // own.
    if (item == uiView_) {
        if (IModuleView* modules = IModuleView::cast(moduleView_)) modules->refreshUiParts(uiView_);
    }
    std::string text = path;
    IComponent* self = this;
    sendSignal(this, kDesignerAddedSignal, self, text);
    queueScriptRefresh();
    return RESULT_OK;
}

RESULT DesignWidgetImpl::onEditorRemoved(IComponent* item, const std::string& path) {
    if (item == nullptr) return RESULT_OK;
    if (item == uiView_) {
        // Unlike onEditorAdd, a removal does not refresh the parts at once but asks the module
        // view to do it later.
        if (IModuleView* modules = IModuleView::cast(moduleView_)) modules->refreshUiPartsLater();
    }
    // The script's wiring of the removed object's signals goes with it.
    std::string name = objectNameOf(path);
    // The script knows a sender by its object name alone, so removing "scene.form.ok" drops the
    // wiring of "ok", whatever the parent path was.
    if (!name.empty()) callProcedure(scriptEditor_.component(), "removeSender", name);
    std::string text = path;
    IComponent* self = this;
    sendSignal(this, kDesignerRemovedSignal, self, text);
    queueScriptRefresh();
    return RESULT_OK;
}

RESULT DesignWidgetImpl::onEditorRenamed(IComponent* item, const std::string& oldPath,
                                         const std::string& newPath) {
    // The test is against the module view, so any other sender, a null item included, refreshes
    // the parts.
    if (item != moduleView_) {
        if (IModuleView* modules = IModuleView::cast(moduleView_)) modules->refreshUiParts(uiView_);
    }
    // The script's wiring of the object's signals follows its new name.
    std::string oldName = objectNameOf(oldPath);
    std::string newName = objectNameOf(newPath);
    // A path can change while the object keeps its name: from "scene.a.ok" to "scene.b.ok" both
    // names are "ok" and the wiring stays untouched.
    if (oldName != newName)
        callProcedure(scriptEditor_.component(), "renameSender", oldName, newName);
    std::string from = oldPath;
    std::string to = newPath;
    IComponent* self = this;
    sendSignal(this, kDesignerRenamedSignal, self, from, to);
    queueScriptRefresh();
    return RESULT_OK;
}

// Passed on only: neither the other view nor the script is refreshed for a property change.
RESULT DesignWidgetImpl::onEditorModified(IComponent*, const std::string& path,
                                          const std::string& property) {
    std::string at = path;
    std::string name = property;
    IComponent* self = this;
    sendSignal(this, kDesignerModifiedSignal, self, at, name);
    return RESULT_OK;
}

RESULT DesignWidgetImpl::onEditorSelected(IComponent* item, const std::string& path) {
    // Selecting in the other view can make it signal its own selection, which comes back here;
    // without this guard the two views could go on calling each other. The flag is held until the
    // signal is sent, so a selection made by a listener is not carried over either.
    if (selecting_) return RESULT_OK;
    selecting_ = true;
    if (item == uiView_) {
        if (IModuleView* modules = IModuleView::cast(moduleView_)) modules->select(path);
    } else if (IUiView* view = IUiView::cast(uiView_)) {
        view->select(path);
    }
    std::string text = path;
    IComponent* self = this;
    sendSignal(this, kDesignerSelectedSignal, self, text);
    selecting_ = false;
    return RESULT_OK;
}

// The page is found by its widget and not by the index, because a page that could not be made
// shifts the ones after it: without a module page the UI page has index 0. What is neither the UI
// page nor the module page counts as the script page.
RESULT DesignWidgetImpl::onCurrentChanged(int) {
    UiDesignWidget* ui = binder().ui();
    if (ui == nullptr) return RESULT_NONE;
    QWidget* current = ui->currentWidget();
    int type = kScriptPage;
    if (current != nullptr && current == uiViewArea_) {
        type = kUiPage;
    } else if (current != nullptr && current == nativeWidget(moduleView_)) {
        type = kModulePage;
    }
    // Stored before the signal goes out, so a listener that asks for the view type gets the new
    // one.
    designViewType_ = type;
    int32_t value = type;
    sendSignal(this, kDesignerViewSignal, value);
    return RESULT_OK;
}

// Runs on the turn queued by queueScriptRefresh. The module view is saved into a temporary record,
// so the script editor sees the edited state and not the one last loaded; when that save fails the
// editor is left alone.
RESULT DesignWidgetImpl::onRunLater(const std::list<data::Variant>&) {
    IComponent* editor = scriptEditor_.component();
    IModuleView* modules = IModuleView::cast(moduleView_);
    if (editor == nullptr || modules == nullptr) return RESULT_OK;
    data::Record module(kKeepActionKeyword);
    if (modules->save(module) == RESULT_OK) editor->read(module);
    return RESULT_OK;
}

// The page exists only when the editor could be made, offers the feature and has a Qt widget.
void DesignWidgetImpl::addScriptPage(UiDesignWidget& ui) {
    IComponent* editor = createComponent(std::string(kScriptEditorClass), nullptr);
    if (editor == nullptr) return;
    QWidget* page = nativeWidget(editor);
    if (!scriptEditor_.____attach(kScriptEditorFeature, editor) || page == nullptr) {
        // Detached before the release, so that scriptEditor_ does not keep pointing at a component
        // that may be gone.
        scriptEditor_.____attach(kScriptEditorFeature, nullptr);
        editor->release();
        return;
    }
    editor->installPlugToSlot(kScriptEditorEventSlot, this);
    scriptPage_ = page;
    ui.addTab(page, QStringLiteral("Script"));
}

// The UI view alone holds the changed state; without it there is nothing to mark, which counts as
// success, and isChanged then reports false.
RESULT DesignWidgetImpl::setChanged(bool changed) {
    IUiView* view = IUiView::cast(uiView_);
    return view != nullptr ? view->setChanged(changed) : RESULT_OK;
}

RESULT DesignWidgetImpl::isChanged(bool& out) {
    IUiView* view = IUiView::cast(uiView_);
    if (view != nullptr) return view->isChanged(out);
    out = false;
    return RESULT_OK;
}

RESULT DesignWidgetImpl::setDesignViewType(int type) {
    // Kept even when there is no Qt widget to switch yet.
    designViewType_ = type;
    UiDesignWidget* ui = binder().ui();
    if (ui == nullptr) return RESULT_OK;
    // The module view is the fallback: it stays chosen for an unknown type and for kScriptPage
    // when no script page was made.
    QWidget* page = nativeWidget(moduleView_);
    if (type == kUiPage) page = uiViewArea_;
    if (type == kScriptPage && scriptPage_ != nullptr) page = scriptPage_;
    // indexOf gives -1 for a widget that is not one of the tabs, and then the current page stays.
    if (page != nullptr && ui->indexOf(page) >= 0) ui->setCurrentWidget(page);
    return RESULT_OK;
}

bool DesignWidgetImpl::isUiPath(const std::string& path) {
    // The dot belongs to the comparison: "scene.form" matches, "scenery" does not. compare() takes
    // no more characters than a shorter path has, so short and empty paths simply do not match.
    return path == "scene" || path.compare(0, 6, "scene.") == 0;
}

bool DesignWidgetImpl::hasWidget() {
    return binder().widget() != nullptr;
}

namespace {

// True when a record of that keyword stands anywhere in the tree, the root included.
bool holdsKeyword(const data::Record& record, const std::string& keyword) {
    if (record.keyword() == keyword) return true;
    // Depth first, ending at the first match; the keyword must match exactly.
    for (unsigned i = 0; i < record.count(); ++i) {
        if (holdsKeyword(record.const_at(i), keyword)) return true;
    }
    return false;
}

}  // namespace

RESULT DesignWidgetImpl::select(const std::string& path) {
    if (!hasWidget()) return RESULT_NONE;
    // The page in front decides here, not the path: with the script page in front the call goes to
    // the module view, as in designRecord and currentSelection.
    if (designViewType_ == kUiPage) {
        IUiView* view = IUiView::cast(uiView_);
        return view != nullptr ? view->select(path) : RESULT_NONE;
    }
    IModuleView* modules = IModuleView::cast(moduleView_);
    return modules != nullptr ? modules->select(path) : RESULT_NONE;
}

RESULT DesignWidgetImpl::pageMenuOf(const std::string& path, IComponent*& uiDefine) {
    if (!hasWidget()) return RESULT_NONE;
    if (isUiPath(path)) {
        IUiView* view = IUiView::cast(uiView_);
        return view != nullptr ? view->pageMenuOf(path, uiDefine) : RESULT_NONE;
    }
    IModuleView* modules = IModuleView::cast(moduleView_);
    return modules != nullptr ? modules->pageMenuOf(path, uiDefine) : RESULT_NONE;
}

RESULT DesignWidgetImpl::designRecord(data::RecordRef& out) {
    if (!hasWidget()) return RESULT_NONE;
    if (designViewType_ == kUiPage) {
        IUiView* view = IUiView::cast(uiView_);
        return view != nullptr ? view->designRecord(out) : RESULT_NONE;
    }
    IModuleView* modules = IModuleView::cast(moduleView_);
    return modules != nullptr ? modules->designRecord(out) : RESULT_NONE;
}

RESULT DesignWidgetImpl::currentSelection(std::string& path, ItemInfo& out) {
    if (!hasWidget()) return RESULT_NONE;
    if (designViewType_ == kUiPage) {
        IUiView* view = IUiView::cast(uiView_);
        return view != nullptr ? view->currentSelection(path, out) : RESULT_NONE;
    }
    IModuleView* modules = IModuleView::cast(moduleView_);
    return modules != nullptr ? modules->currentSelection(path, out) : RESULT_NONE;
}

RESULT DesignWidgetImpl::itemInfo(const std::string& path, ItemInfo& out) {
    if (!hasWidget() || path.empty()) return RESULT_NONE;
    // Looks at the first path element; without a dot find() gives npos and substr() the whole
    // path, so "scene" itself goes to the UI view.
    if (path.substr(0, path.find('.')) == "scene") {
        IUiView* view = IUiView::cast(uiView_);
        return view != nullptr ? view->itemInfo(path, out) : RESULT_NONE;
    }
    IModuleView* modules = IModuleView::cast(moduleView_);
    return modules != nullptr ? modules->itemInfo(path, out) : RESULT_NONE;
}

RESULT DesignWidgetImpl::getItemProperty(const std::string& path, data::Record& property,
                                         bool& editable) {
    if (!hasWidget()) return RESULT_NONE;
    if (isUiPath(path)) {
        IUiView* view = IUiView::cast(uiView_);
        return view != nullptr ? view->getItemProperty(path, property, editable) : RESULT_NONE;
    }
    IModuleView* modules = IModuleView::cast(moduleView_);
    // The module view's call has no editable argument, so for these paths editable keeps the value
    // the caller gave it.
    return modules != nullptr ? modules->getItemProperty(path, property) : RESULT_NONE;
}

RESULT DesignWidgetImpl::setItemProperty(const std::string& path, const data::Record& property) {
    if (!hasWidget()) return RESULT_NONE;
    if (isUiPath(path)) {
        IUiView* view = IUiView::cast(uiView_);
        return view != nullptr ? view->setItemProperty(path, property) : RESULT_NONE;
    }
    IModuleView* modules = IModuleView::cast(moduleView_);
    return modules != nullptr ? modules->setItemProperty(path, property) : RESULT_NONE;
}

RESULT DesignWidgetImpl::renameItem(const std::string& oldPath, const std::string& newName) {
    if (!hasWidget() || oldPath == newName) return RESULT_NONE;
    IModuleView* modules = IModuleView::cast(moduleView_);
    data::RecordRef definition;
    // The module view is asked directly, because this class's own designRecord gives the UI view's
    // record while the UI page is in front. A name must be unique in the whole definition, not
    // just among siblings, since the script wiring goes by name without the path. If no definition
    // can be had, the check is skipped.
    if (modules != nullptr && modules->designRecord(definition) == RESULT_OK &&
        holdsKeyword(definition.record(), newName))
        return RESULT_NONE;
    if (isUiPath(oldPath)) {
        IUiView* view = IUiView::cast(uiView_);
        return view != nullptr ? view->renameItem(oldPath, newName) : RESULT_NONE;
    }
    return modules != nullptr ? modules->renameItem(oldPath, newName) : RESULT_NONE;
}

RESULT DesignWidgetImpl::changedProperties(const std::string& path, std::vector<std::string>& out) {
    if (!hasWidget()) return RESULT_NONE;
    if (isUiPath(path)) {
        IUiView* view = IUiView::cast(uiView_);
        return view != nullptr ? view->changedProperties(path, out) : RESULT_NONE;
    }
    IModuleView* modules = IModuleView::cast(moduleView_);
    return modules != nullptr ? modules->changedProperties(path, out) : RESULT_NONE;
}

RESULT DesignWidgetImpl::load(const data::Record& module) {
    // No return may come between this and the reset at the end, or queueScriptRefresh would stay
    // blocked for good.
    loading_ = true;
    if (IComponent* editor = scriptEditor_.component()) {
        // Slot 0 holds the argument count and the arguments follow as pointers; the array is of
        // plain void*, hence the const_cast.
        void* args[] = {ProcArgs::countSlot(1), const_cast<data::Record*>(&module)};
        editor->kpc("load", args);
    }
    IModuleView* modules = IModuleView::cast(moduleView_);
    RESULT result = RESULT_NONE;
    if (modules != nullptr && modules->load(module) == RESULT_OK) {
        // 0 is kModulePage. The page is switched only after the module view has loaded; when that
        // fails, the current page stays and the answer is RESULT_NONE.
        int view = 0;
        module.const_at(std::string("extend")).getValueByName("view", view);
        setDesignViewType(view);
        result = RESULT_OK;
    }
    loading_ = false;
    return result;
}

RESULT DesignWidgetImpl::save(data::Record& module) {
    IModuleView* modules = IModuleView::cast(moduleView_);
    if (modules == nullptr || modules->save(module) != RESULT_OK) return RESULT_NONE;
    // The page in front is stored with the module, and load() opens it again.
    module.get("extend").setValueByName("view", static_cast<int>(designViewType_));
    if (IComponent* editor = scriptEditor_.component()) {
        void* args[] = {ProcArgs::countSlot(1), &module};
        editor->kpc("save", args);
    }
    // Verified last, when the module view, the page and the script editor have all written their
    // share. A module that does not verify is still saved with RESULT_OK, only without "valid"
    // being set here.
    if (verifyModule(module)) module.setValueByName("valid", true);
    return RESULT_OK;
}

RESULT DesignWidgetImpl::moduleName(data::Record& out) {
    IModuleView* modules = IModuleView::cast(moduleView_);
    return modules != nullptr ? modules->moduleName(out) : RESULT_NONE;
}

RESULT DesignWidgetImpl::setModuleName(const data::Record& name) {
    IModuleView* modules = IModuleView::cast(moduleView_);
    return modules != nullptr ? modules->setModuleName(name) : RESULT_NONE;
}

RESULT DesignWidgetImpl::showModuleView() {
    // designViewType_ also follows the tabs the user picks, through onCurrentChanged, so a page
    // already in front is not switched to again.
    return designViewType_ != kModulePage ? setDesignViewType(kModulePage) : RESULT_OK;
}

RESULT DesignWidgetImpl::showUiView() {
    return designViewType_ != kUiPage ? setDesignViewType(kUiPage) : RESULT_OK;
}

RESULT DesignWidgetImpl::showScript() {
    return designViewType_ != kScriptPage ? setDesignViewType(kScriptPage) : RESULT_OK;
}

IComponent* DesignWidgetImpl::getPlug(const std::string& name) {
    if (name == "uiView") return uiView_;
    if (name == "moduleView") return moduleView_;
    if (name == "scriptEditor") return scriptEditor_.component();
    if (name == "uiDefine") {
        // Answered only while the UI page is in front; on the other pages the result is null and
        // the base class is not asked.
        if (designViewType_ == kUiPage) {
            IUiView* view = IUiView::cast(uiView_);
            return view != nullptr ? view->uiDefine() : nullptr;
        }
        return nullptr;
    }
    return FocusWidgetComponent::getPlug(name);
}

RESULT DesignWidgetImpl::designViewType(int& out) {
    out = designViewType_;
    return RESULT_OK;
}

}  // namespace kiv::gui
