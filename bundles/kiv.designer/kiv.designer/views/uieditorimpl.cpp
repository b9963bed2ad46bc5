/*
 * Opens a module file into a design widget, writes it back and keeps the workbench informed of the
 * document's state. createEditor has to run before onOpen, since it makes the widget, the signal
 * connections and the save action that loading uses. A toggled save action queues an item,
 * onRunLater turns it into the data-changed signal, and onDataChanged passes that on to the
 * workbench. Saving runs through save(), which needs a loaded module and restores the design's
 * changed flag when the write fails.
 */
#include "kiv.designer/views/uieditorimpl.h"

#include "kiv.designer/pathpickers.h"
#include "kiv.designer/views/sessionvalues.h"
#include "kiv.gui/container/ifocus.h"
#include "kiv.gui/container/imoduleview.h"
#include "kiv.gui/design/idesignwidgets.h"
#include "kiv.gui/design/iuiview.h"
#include "kiv.gui/menu/iuidefine.h"
#include "kiv.gui/signals.h"
#include "kiv.workbench/iui.h"
#include "kiv/base/sysutils.h"
#include "kiv/base/textutils.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/feature.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/variant.h"
#include "kiv/log/log.h"
#include "kiv/module/modulefile.h"
#include "kiv/resources/resourcepath.h"

namespace kiv::designer {

namespace {

constexpr const char* kEditorFeatureId = "kiv.workbench.feature.Editor";
constexpr const char* kScriptEditorFeatureId = "kiv.common.feature.ModuleScriptEditor";
constexpr const char* kActionFeatureId = "kiv.common.feature.Action";
constexpr const wchar_t* kNoGuidChannel = L"nmodule";
constexpr const wchar_t* kNoGuidText = L"没有找到 module guid 老格式, 请保存以支持调试";
constexpr const wchar_t* kErrorTitle = L"错误";
constexpr const wchar_t* kSaveFailedText = L"文档保存失败，错误原因请查看日志。";
// Unsigned on purpose: the variant made from it is a TYPE_UINT32, and onRunLater tests the type as
// well as the value.
constexpr unsigned kDataChangedItem = 0;

gui::IDesignWidget* designOf(IComponent* component) {
    return gui::IDesignWidget::cast(component);
}

}  // namespace

void UIEditorImpl::SaveAction::onEnabledChanged(bool) {
    // The signal is not sent from here but in a later run-later turn, so code that toggles the
    // action finishes its work before listeners react.
    const data::Variant item(kDataChangedItem);
    add_runlater(editor_, &item);
}

UIEditorImpl::UIEditorImpl(MetaObject* meta, IComponent* parent)
    : applicationSlot_(kApplicationSlot, this), saveAction_(this) {
    plugs_.slot(applicationSlot_, "kiv.workbench.IApplication").heldOnly();
    // The runtime data comes before the two UI definitions, which are created as children of this
    // component.
    runtimeData().create(meta, this, parent, true);
    ownUiDefine_.____attach(createComponent(std::string("kiv.gui.UiDefine"), this));
    mergedUiDefine_.____attach(createComponent(std::string("kiv.gui.UiDefine"), this));
}

UIEditorImpl::~UIEditorImpl() {
    applicationSlot_.unplug();
    saveAction_.destroy();
    // createEditor makes the design widget with a null parent, so it does not go with the runtime
    // data as the children do and is released here.
    designWidget_.release();
    runtimeData().release();
    // The focus unit and the UI definitions are children and went with the runtime data.
    focusUnit_.____detach(false);
    ownUiDefine_.____detach(false);
    mergedUiDefine_.____detach(false);
}

RESULT UIEditorImpl::setTitle(const std::wstring& title) {
    title_ = title;
    return RESULT_OK;
}

RESULT UIEditorImpl::getTitle(std::wstring& out) {
    out = title_;
    return RESULT_OK;
}

RESULT UIEditorImpl::setIconId(const std::string& iconId) {
    iconId_ = iconId;
    return RESULT_OK;
}

RESULT UIEditorImpl::getIconId(std::string& out) {
    out = iconId_;
    return RESULT_OK;
}

// A state the design already has ends the call early, without a workbench refresh. If the design
// cannot tell its state, the flag is set and the workbench told all the same. Without a design
// widget the answer is RESULT_NONE.
RESULT UIEditorImpl::setChanged(bool changed) {
    gui::IDesignWidget* design = designOf(designWidget());
    if (design == nullptr) return RESULT_NONE;
    bool modified = false;
    if (design->isChanged(modified) == RESULT_OK && modified == changed) return RESULT_OK;
    design->setChanged(changed);
    return notifyWorkbench();
}

RESULT UIEditorImpl::getChanged(bool& out) {
    gui::IDesignWidget* design = designOf(designWidget());
    if (design == nullptr) return RESULT_NONE;
    return design->isChanged(out);
}

// Reads nothing from disk: the url is kept for onOpen, save and the tooltip, and the data is
// copied, so the caller's record need not live on. A "title" in the data replaces one given
// through setTitle.
RESULT UIEditorImpl::setDocumentUrl(const std::wstring& url, const data::Record& data) {
    documentUrl_ = url;
    documentData_.copyFrom(data, true);
    data.getValueByName("title", title_);
    return RESULT_OK;
}

RESULT UIEditorImpl::getDocumentUrl(std::wstring& url, data::Record&) {
    url = documentUrl_;
    return RESULT_OK;
}

RESULT UIEditorImpl::getTooltip(std::wstring& out) {
    std::wstring path;
    getResourceUrl(documentUrl_, path, true);
    out = path;
    return RESULT_OK;
}

// The plug is passed through the interface's cast, so a plug of another type gives null just like
// a missing design widget.
IComponent* UIEditorImpl::uiView() const {
    IComponent* design = designWidget();
    return design != nullptr ? gui::IUiView::cast(design->getPlug("uiView")) : nullptr;
}

IComponent* UIEditorImpl::moduleView() const {
    IComponent* design = designWidget();
    return design != nullptr ? gui::IModuleView::cast(design->getPlug("moduleView")) : nullptr;
}

bool UIEditorImpl::installApplication(IComponent* application) {
    plugs_.put(applicationSlot_.name(), application);
    return true;
}

bool UIEditorImpl::uninstallApplication() {
    applicationSlot_.unplug();
    return true;
}

RESULT UIEditorImpl::createEditor() {
    designWidget_.release();
    designWidget_.____attach(createComponent(std::string("kiv.gui.DesignWidget"), nullptr));
    if (auto* widget = gui::IWidget::cast(designWidget())) widget->create(nullptr);
    // The new widget has no module yet; while this is false, save() returns without writing, so an
    // empty design cannot overwrite the file.
    loaded_ = false;
    // A second call keeps the focus unit and points it at the new widget, whereas the widget and
    // the save action are made anew.
    if (!focusUnit_.isValid()) {
        focusUnit_.____attach(createComponent(std::string("kiv.gui.FocusUnit"), this));
    }
    if (auto* unit = gui::IFocusUnit::cast(focusUnit())) {
        unit->setWidget(designWidget());
        unit->addWidget(designWidget());
        unit->setEventHandler(handle());
    }
    saveAction_.destroy();
    saveAction_.create(kSaveActionId, kSaveActionLabel, this, "onSaveAction");
    saveAction_.setIconId("kiv.gui.icon.save");
    saveAction_.setEnabled(false);
    // The editor is both sender and receiver here: the signal that onRunLater sends comes back to
    // its own onDataChanged.
    connectSignal(this,
                  EventId(gui::kDesignerDataChangedSignal.id, gui::kDesignerDataChangedSignal.key),
                  this, "onDataChanged", false);
    if (IComponent* design = designWidget()) {
        connectSignal(design, EventId(gui::kDesignerViewSignal.id, gui::kDesignerViewSignal.key),
                      this, "onViewSwitch", false);
    }
    // These two come last because they read the new widget's plugs and hand out the action created
    // above.
    mergeUiDefines();
    shareSaveAction();
    return RESULT_OK;
}

// Hands out the address of the member action, not copies, so the action must exist before this
// runs. A view, script editor or save command that is not there is passed over, and the others
// still get the action.
void UIEditorImpl::shareSaveAction() {
    if (auto* view = gui::IUiView::cast(uiView())) view->setSaveAction(&saveAction_);
    if (auto* modules = gui::IModuleView::cast(moduleView())) modules->setSaveAction(&saveAction_);
    IComponent* design = designWidget();
    if (design == nullptr) return;
    Feature scriptEditor(kScriptEditorFeatureId, design->getPlug("scriptEditor"));
    if (!scriptEditor.isValid()) return;
    Feature scriptSave(kActionFeatureId, scriptEditor.component()->getPlug("saveAction"));
    if (!scriptSave.isValid()) return;
    // The script editor's save command becomes this editor's save action.
    if (Action* handle = actionOfFeature(scriptSave)) handle->attach(&saveAction_);
}

// Starts from an empty definition, so running it again at each view switch does not pile up
// entries. The design's entries go in before the editor's own.
void UIEditorImpl::mergeUiDefines() {
    auto* merged = gui::IUiDefine::cast(uiDefine());
    if (merged == nullptr) return;
    merged->clear();
    IComponent* design = designWidget();
    if (IComponent* designDefine = design != nullptr ? design->getPlug("uiDefine") : nullptr) {
        merged->merge(designDefine);
    }
    if (IComponent* own = ownUiDefine_.component()) merged->merge(own);
}

RESULT UIEditorImpl::onOpen() {
    gui::IDesignWidget* design = designOf(designWidget());
    module_.clear();
    std::wstring path;
    getResourceUrl(documentUrl_, path, true);
    // An unresolved path and an unreadable file end the same way: module_ is emptied, the user
    // sees the message, and the design is not given anything to load.
    if (path.empty() || !loadModuleFile(path, module_)) {
        module_.clear();
        pathPickers().question(kErrorTitle, L"读取" + documentUrl_ + L"失败！");
        return RESULT_NONE;
    }
    std::string guid;
    const bool hadGuid = module_.getValueByName("guid", guid);
    // The guid is added before load(), so the design works on a module that has one. It is not in
    // the file yet, which is why the save action is enabled further down.
    if (!hadGuid) module_.setValueByName("guid", generateGuid());
    if (IComponent* widget = designWidget()) {
        Feature scriptEditor(kScriptEditorFeatureId, widget->getPlug("scriptEditor"));
        if (scriptEditor.isValid())
            callProcedure(scriptEditor.component(), "setDocUrl", documentUrl_);
    }
    if (design != nullptr) design->load(module_);
    loaded_ = true;
    if (!hadGuid) {
        saveAction_.setEnabled(true);
        logWriteRecord(kNoGuidChannel, kNoGuidText, 3);
    }
    return RESULT_OK;
}

RESULT UIEditorImpl::save() {
    // Before a module is loaded there is nothing to write, and that counts as success.
    if (!loaded_) return RESULT_OK;
    gui::IDesignWidget* design = designOf(designWidget());
    if (design == nullptr) return RESULT_NONE;
    // Read before design->save(), which may reset the flag. Only a design that was modified
    // beforehand is marked so again after a failure; an unmodified one stays unmodified.
    bool modified = false;
    design->isChanged(modified);
    std::wstring path;
    getResourceUrl(documentUrl_, path, false);
    if (design->save(module_) == RESULT_OK && !path.empty()) {
        // Must sit between the design filling module_ and the write, so that the session values do
        // not reach the file.
        dropSessionValues(module_);
        if (saveModuleFile(path, module_, true)) return RESULT_OK;
    }
    // The design's views count a write as saved: a failed one stays modified.
    if (modified) design->setChanged(true);
    return RESULT_NONE;
}

// The error message and the clearing of the changed flag belong to this command. A direct caller
// of save() gets only the result and has to see to both.
RESULT UIEditorImpl::onSaveAction(Action*) {
    if (save() != RESULT_OK) {
        pathPickers().question(kErrorTitle, kSaveFailedText);
        return RESULT_NONE;
    }
    if (gui::IDesignWidget* design = designOf(designWidget())) design->setChanged(false);
    return notifyWorkbench();
}

RESULT UIEditorImpl::onDataChanged(bool) {
    return notifyWorkbench();
}

// The view type is not used: the merge takes whatever definition the design widget answers at this
// moment.
RESULT UIEditorImpl::onViewSwitch(DesignViewType) {
    mergeUiDefines();
    auto* ui = workbench::IUi::cast(desktop());
    return ui != nullptr ? ui->refresh() : RESULT_NONE;
}

// Looked up at each call and not stored, so callers must expect null whenever there is no
// workbench.
IComponent* UIEditorImpl::desktop() const {
    IComponent* workbench = createComponent(std::string("kiv.workbench.Workbench"), nullptr);
    return workbench != nullptr ? workbench->getPlug("ui") : nullptr;
}

RESULT UIEditorImpl::notifyWorkbench() {
    auto* ui = workbench::IUi::cast(desktop());
    if (ui == nullptr) return RESULT_NONE;
    return ui->editorChanged(Feature(kEditorFeatureId, this));
}

RESULT UIEditorImpl::onRunLater(const std::list<data::Variant>& items) {
    for (const data::Variant& item : items) {
        // Starts at 1 so that only a value really read from the item can equal 0.
        unsigned value = 1;
        if (item.type() == type::TYPE_UINT32 && item.get(value) && value == kDataChangedItem) {
            // Sent as true even if the action was just disabled: the signal says that something
            // changed, while getChanged tells the state itself.
            bool changed = true;
            gui::sendSignal(this, gui::kDesignerDataChangedSignal, changed);
            // Two toggles before the turn leave two equal items; stopping at the first makes them
            // one signal.
            break;
        }
    }
    return RESULT_OK;
}

// Names must match exactly, and an unknown one gives null. Before createEditor the design widget,
// its views and the focus unit are null as well.
IComponent* UIEditorImpl::getPlug(const std::string& name) {
    if (name == "designWidget") return designWidget();
    if (name == "uiView") return uiView();
    if (name == "moduleView") return moduleView();
    if (name == "uiDefine") return uiDefine();
    if (name == "focusUnit") return focusUnit();
    if (name == "application") return application();
    return nullptr;
}

bool UIEditorImpl::getPlugs(const std::string& name, std::vector<IComponent*>& out) {
    return plugs_.getPlugs(name, out);
}

bool UIEditorImpl::installPlugToSlot(const std::string& name, IComponent* plug) {
    return plugs_.install(name, plug);
}

void UIEditorImpl::uninstallPlugFromSlot(const std::string& name, IComponent* plug) {
    plugs_.uninstall(name, plug);
}

}  // namespace kiv::designer
