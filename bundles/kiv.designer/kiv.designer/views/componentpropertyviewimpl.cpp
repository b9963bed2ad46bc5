/*
 * Keeps a property grid and a page of signals in step with the design of the active editor. Editor
 * notices and design signals do not fill the grid themselves: they queue records stamped with the
 * number of the shown design, and onRunLater applies those that still match. Only the end of the
 * shown editor clears the grid at once. In the other direction, setPropertyValue, renameObject and
 * openSignal act on the shown design or its script editor. The weak handle to the design, the
 * editor feature and the design number change together.
 */
#include "kiv.designer/views/componentpropertyviewimpl.h"

#include <QVBoxLayout>
#include <QWidget>

#include "kiv.designer/views/editordesign.h"
#include "kiv.designer/views/propertyupdate.h"
#include "kiv.designer/views/refusalbeep.h"
#include "kiv.designer/views/signalpage.h"
#include "kiv.grid/iviewmodel.h"
#include "kiv.gui/container/ifocus.h"
#include "kiv.gui/container/ipagecontainers.h"
#include "kiv.gui/design/idesignwidgets.h"
#include "kiv.gui/signals.h"
#include "kiv.gui/widget/iwidget.h"
#include "kiv.gui/widget/nativewidget.h"
#include "kiv/base/textutils.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/log/log.h"
#include "kiv/runtime/config.h"

namespace kiv::designer {

namespace {

constexpr const char* kEditorKey = "~ZDkiv.workbench.feature.Editor";
constexpr const char* kEditorFeatureId = "kiv.workbench.feature.Editor";
// The stamp that queue writes and onRunLater compares; a record without it is dropped.
constexpr const char* kShownDesignKey = "____shownDesign";

// Pairs a design signal with the method that handles it. The method is given by name, so renaming
// a handler means changing the table too. The signal is held by reference and must outlive the
// table.
struct PropertySignal {
    const gui::SignalDef& signal;
    const char* procedure;
};

const PropertySignal kPropertySignals[] = {
    {gui::kDesignerSelectedSignal, "onEditorSelected"},
    {gui::kDesignerModifiedSignal, "onEditorModified"},
    {gui::kDesignerRenamedSignal, "onEditorRenamed"},
    {gui::kDesignerRemovedSignal, "onEditorRemoved"},
};

// One absent or invalid key rejects the whole record, so onRunLater can read all five values
// without checking them again.
bool hasUpdateKeys(const data::Record& update) {
    for (const char* key :
         {"nodePath", "objectName", "designDefines", "propertyDefines", "propertyValue"}) {
        if (!update.getValueByName(key).isValueValid()) return false;
    }
    return true;
}

}  // namespace

ComponentPropertyViewImpl::ComponentPropertyViewImpl(MetaObject* meta, IComponent* parent)
    : DockValueStore({L"属性", 3, true, "kiv.designer.icon.property", false}),
      applicationSlot_(kApplicationSlot, this),
      propertyDefine_("kiv.designer.file.propertydefine"),
      editor_(kEditorFeatureId, nullptr) {
    plugs_.slot(applicationSlot_, "kiv.workbench.IApplication").heldOnly();
    runtimeData().create(meta, this, parent, true);
    // These three notices drive the view: create wires a design's signals, activate changes the
    // shown design, and destroy lets it go.
    connectNotify(EventId("kiv.workbench.notify.editor.create", kEditorKey), this, "onEditorCreate",
                  false);
    connectNotify(EventId("kiv.workbench.notify.editor.activate", kEditorKey), this,
                  "onEditorActivate", false);
    connectNotify(EventId("kiv.workbench.notify.editor.destroy", kEditorKey), this,
                  "onEditorDestroy", false);
}

ComponentPropertyViewImpl::~ComponentPropertyViewImpl() {
    applicationSlot_.unplug();
    // Undoes the installation made in createView. It has to happen while the grid still exists,
    // hence before the runtime data is released.
    if (IComponent* grid = propertyGrid()) grid->uninstallPlugFromSlot("ComponentView", this);
    // The page's Qt widget may outlive the view until its deferred deletion, or go before it
    // with the dock.
    if (signalPage_ != nullptr) signalPage_->onOpen = nullptr;
    runtimeData().release();
    // The grid, the pages, the focus unit and the UI definition are children and went with the
    // runtime data.
    grid_.____detach(false);
    // False gives up the handle without releasing the component a second time.
    pages_.____detach(false);
    signalFrame_.____detach(false);
    focusUnit_.____detach(false);
    uiDefine_.____detach(false);
}

// Null before the pages are made and again once Qt has deleted the widget, so callers test it each
// time.
SignalPage* ComponentPropertyViewImpl::signalPage() const {
    return signalPage_.data();
}

RESULT ComponentPropertyViewImpl::setPropertyDefine(const std::string& define) {
    propertyDefine_ = define;
    return RESULT_OK;
}

RESULT ComponentPropertyViewImpl::setContext(int, const std::string& text, IComponent* pointer) {
    contextText_ = text;
    contextPointer_ = pointer;
    return RESULT_OK;
}

// Each part is made only when it is absent, so a repeated call keeps the existing ones and retries
// those that could not be made. The size hint and the focus unit's wiring are set again on each
// call.
RESULT ComponentPropertyViewImpl::createView() {
    if (!uiDefine_.isValid()) {
        uiDefine_.____attach(createComponent(std::string("kiv.gui.UiDefine"), this));
    }
    if (!grid_.isValid()) {
        // The configuration may name another grid class (the tests' recording double).
        data::Record settings;
        readConfig("kiv.designer.ComponentPropertyView", settings);
        std::string gridClass;
        // A missing name and an empty one both fall back to the standard grid.
        if (!settings.getValueByName("propertyViewClass", gridClass) || gridClass.empty()) {
            gridClass = kPropertyGridClass;
        }
        grid_.____attach(createComponent(gridClass, this));
        if (IComponent* grid = propertyGrid()) {
            grid->installPlugToSlot("ComponentView", this);
            // The grid's widget, made now so that the dock has something to show.
            IComponent* noParent = nullptr;
            callProcedure(grid, "createWidget", noParent);
        }
    }
    if (!focusUnit_.isValid()) {
        focusUnit_.____attach(createComponent(std::string("kiv.gui.FocusUnit"), this));
    }
    // Without a grid or its view model, gridView stays null, and the size hint and the pages are
    // skipped.
    IComponent* grid = propertyGrid();
    auto* model = grid::IViewModel::cast(grid != nullptr ? grid->getPlug("viewModel") : nullptr);
    IComponent* gridView = model != nullptr ? model->gridView() : nullptr;
    // The dock shares its side with the object tree: a height of its own to start with.
    if (auto* widget = gui::IWidget::cast(gridView)) widget->setSizeHint(300, 320);
    if (!pages_.isValid() && gridView != nullptr) createPages(gridView);
    if (auto* unit = gui::IFocusUnit::cast(focusUnit())) {
        // The focus unit covers the tab widget, so that both pages count as this view, or the bare
        // grid when there are no pages.
        unit->setWidget(pages() != nullptr ? pages() : gridView);
        unit->setEventHandler(handle());
    }
    return RESULT_OK;
}

// The grid and the signals in the pages "属性" and "事件" of a tab widget; the grid alone when
// the tab widget or its frame cannot be made.
void ComponentPropertyViewImpl::createPages(IComponent* gridView) {
    // The two handles are set only at the end. On failure both components are released and pages_
    // stays invalid, so the next createView tries again.
    IComponent* tabs = createComponent(std::string("kiv.gui.TabWidget"), this);
    IComponent* frame = createComponent(std::string("kiv.gui.Frame"), this);
    auto* pages = gui::ITabWidget::cast(tabs);
    QWidget* frameWidget = gui::nativeObject<QWidget>(frame, gui::IWidget::kInterfaceId);
    // addTab comes last in the condition, so the grid is moved into the tab widget only when both
    // containers are usable.
    if (pages == nullptr || frameWidget == nullptr ||
        pages->addTab(L"属性", gridView, false, nullptr) != RESULT_OK) {
        if (frame != nullptr) frame->release();
        if (tabs != nullptr) tabs->release();
        return;
    }
    auto* layout = new QVBoxLayout(frameWidget);
    layout->setContentsMargins(0, 0, 0, 0);
    // The frame's Qt widget owns the page; signalPage_ only watches it.
    signalPage_ = new SignalPage(frameWidget);
    layout->addWidget(signalPage_);
    // The callback captures this, which is why the destructor empties it.
    signalPage_->onOpen = [this](const SignalRow& row) { openSignal(row); };
    pages->addTab(L"事件", frame, false, nullptr);
    pages->setCurrentIndex(0);
    pages_.____attach(tabs);
    signalFrame_.____attach(frame);
}

// Asked anew from the shown design each time, so no pointer to a script editor is kept across a
// change of design.
IComponent* ComponentPropertyViewImpl::scriptEditor() const {
    IComponent* design = current_.get();
    return design != nullptr ? design->getPlug("scriptEditor") : nullptr;
}

void ComponentPropertyViewImpl::showSignals(const std::string& path) {
    // Remembered even when there is no page to fill, because openSignal takes its object from
    // here.
    signalPath_ = path;
    if (signalPage_ == nullptr) return;
    auto* design = gui::IDesignWidget::cast(current_.get());
    gui::ItemInfo item;
    // An empty path, a design that is gone and a path the design does not know all end in an empty
    // page.
    if (path.empty() || design == nullptr || design->itemInfo(path, item) != RESULT_OK) {
        signalPage_->setRows({});
        return;
    }
    data::Record functions;
    std::string sender = objectNameOfPath(path);
    // The script editor is asked by object name, while the design is asked by path.
    callProcedure(scriptEditor(), "eventFunctions", sender, functions);
    signalPage_->setRows(signalRows(classDefinitionOf(item), functions));
}

RESULT ComponentPropertyViewImpl::openSignal(const SignalRow& row) {
    IComponent* editor = scriptEditor();
    // Nothing is wired without a script editor or before an object is shown.
    if (editor == nullptr || signalPath_.empty()) return RESULT_NONE;
    std::string sender = objectNameOfPath(signalPath_);
    std::string signal = row.signal;
    std::string key = row.key;
    const RESULT opened = callProcedure(editor, "openEvent", sender, signal, key);
    // Reads the functions again, since the call may have added one, and does so even when it
    // failed. The row is not used past this point, as the refresh replaces the page's rows.
    showSignals(signalPath_);
    return opened;
}

RESULT ComponentPropertyViewImpl::show(bool& out) {
    out = true;
    return RESULT_OK;
}

RESULT ComponentPropertyViewImpl::isPropertyView(bool& out) {
    out = true;
    return RESULT_OK;
}

RESULT ComponentPropertyViewImpl::setPropertyValue(const std::string& path,
                                                   const data::Record& group) {
    auto* design = gui::IDesignWidget::cast(current_.get());
    if (design == nullptr) return RESULT_NONE;
    // The group is const, so the keys that exist only for display are taken out of a copy before
    // the design sees it.
    data::Record value(group.keyword());
    value.copyFrom(group);
    dropShownKeys(value);
    return design->setItemProperty(path, value);
}

RESULT ComponentPropertyViewImpl::renameObject(const std::string& path, const std::string& name) {
    auto* design = gui::IDesignWidget::cast(current_.get());
    if (design == nullptr) return RESULT_NONE;
    const RESULT renamed = design->renameItem(path, name);
    // Only a refusal by the design beeps and is logged. With no design shown the same result is
    // returned silently, and other results go to the caller as they are. The grid is not touched
    // here; onEditorRenamed queues its new name.
    if (renamed == RESULT_NONE) {
        beepRefusal();
        logWriteRecord(L"designer",
                       L"重命名 " + toWString(path) + L" 为 " + toWString(name) + L" 被拒绝", 3);
    }
    return renamed;
}

RESULT ComponentPropertyViewImpl::onEditorCreate(const Feature& editor) {
    IComponent* design = designWidgetOfEditor(editor);
    // Editors without a design widget are of no interest here.
    if (design == nullptr) return RESULT_OK;
    // Wired once, when the editor is made, so activating it later adds no second connection.
    for (const PropertySignal& each : kPropertySignals) {
        connectSignal(design, EventId(each.signal.id, each.signal.key), this, each.procedure,
                      false);
    }
    return RESULT_OK;
}

// Stamps the caller's record itself. If it is queued under 3 and another design becomes number 4
// before the turn, onRunLater finds 3 against 4 and drops it.
void ComponentPropertyViewImpl::queue(data::Record& update) {
    update.setValueByName(kShownDesignKey, static_cast<long long>(shownDesign_));
    const data::Variant item(update);
    add_runlater(this, &item);
}

// The selection is read now, not on the turn. With no design a clearing record is queued instead,
// so the grid does not keep the old object.
void ComponentPropertyViewImpl::queueSelection() {
    auto* design = gui::IDesignWidget::cast(current_.get());
    data::Record update;
    if (design != nullptr) {
        selectionUpdate(*design, update);
    } else {
        clearingUpdate(update);
    }
    queue(update);
}

RESULT ComponentPropertyViewImpl::onEditorActivate(const Feature& editor) {
    IComponent* design = designWidgetOfEditor(editor);
    // An editor without a design empties the grid but leaves current_ and the count alone. Going
    // back to the former editor then needs no switch, only a fresh update.
    if (design == nullptr) {
        data::Record update;
        clearingUpdate(update);
        queue(update);
        return RESULT_OK;
    }
    if (design != current_.get()) {
        current_.assign(design);
        // Counted up before queueSelection, so that the new design's record carries the new number
        // and those still waiting for the former design become stale.
        ++shownDesign_;
        editor_.____attach(editor.component());
    }
    // The editor shown already keeps its grid: an update for its selection.
    queueSelection();
    return RESULT_OK;
}

RESULT ComponentPropertyViewImpl::onEditorDestroy(const Feature& editor) {
    IComponent* design = designWidgetOfEditor(editor);
    // The shown design went before its editor's notice: the grid lets it go too.
    const bool shownGone = current_.get() == nullptr;
    // The end of any other editor changes nothing while the shown design is alive.
    if (!shownGone && (design == nullptr || design != current_.get())) return RESULT_OK;
    current_.reset();
    // Without this step a record still queued for the closed design would match and fill the grid
    // again after clearGrid.
    ++shownDesign_;
    editor_.____attach(nullptr);
    clearGrid();
    return RESULT_OK;
}

// The arguments are ignored: the selection is read afresh from the shown design, which also covers
// an empty one.
RESULT ComponentPropertyViewImpl::onEditorSelected(IComponent*, const std::string&) {
    queueSelection();
    return RESULT_OK;
}

RESULT ComponentPropertyViewImpl::onEditorRemoved(IComponent*, const std::string&) {
    queueSelection();
    return RESULT_OK;
}

RESULT ComponentPropertyViewImpl::onEditorModified(IComponent*, const std::string& path,
                                                   const std::string&) {
    auto* design = gui::IDesignWidget::cast(current_.get());
    if (design == nullptr) return RESULT_OK;
    // A failed query, as well as a different path, ends here without queueing anything.
    std::string selected;
    gui::ItemInfo item;
    // Another object's change leaves the grid as it is.
    if (design->currentSelection(selected, item) != RESULT_OK || selected != path) {
        return RESULT_OK;
    }
    queueSelection();
    return RESULT_OK;
}

RESULT ComponentPropertyViewImpl::onEditorRenamed(IComponent*, const std::string&,
                                                  const std::string& newPath) {
    // A rename travels as a small record of its own, so the turn changes the grid's path and name
    // without sending the values again.
    data::Record rename;
    renameUpdate(newPath, rename);
    queue(rename);
    return RESULT_OK;
}

// Works at once, without the queue. Empty definitions and values go to the grid in the order
// onRunLater uses, and the empty path clears the signal page.
void ComponentPropertyViewImpl::clearGrid() {
    IComponent* grid = propertyGrid();
    data::Record designDefines;
    data::Record propertyDefines;
    data::Record values;
    std::string path;
    std::string name;
    callProcedure(grid, "setPropertyDefine", designDefines, propertyDefines);
    callProcedure(grid, "setObjectValues", path, name, values);
    showSignals(std::string());
}

// Gathers all the records of a turn first and then fills the grid at most once. Updates and
// renames are collected apart, and within a kind the later record is copied over the earlier: five
// quick selections lead to one setObjectValues, with the fifth object.
RESULT ComponentPropertyViewImpl::onRunLater(const std::list<data::Variant>& items) {
    data::Record update;
    data::Record rename;
    bool hasUpdate = false;
    bool hasRename = false;
    for (const data::Variant& item : items) {
        if (item.type() != type::TYPE_RECORD) continue;
        data::Record record;
        // The count starts at 0 and only grows, so -1 matches no design.
        long long shown = -1;
        // Made for a design no longer shown: dropped.
        if (!item.get(record) || !record.getValueByName(kShownDesignKey, shown) ||
            shown != shownDesign_) {
            continue;
        }
        if (record.keyword() == kUpdateDataKeyword && hasUpdateKeys(record)) {
            update.copyFrom(record, true);
            hasUpdate = true;
        } else if (record.keyword() == kUpdateKeywordKeyword &&
                   record.getValueByName("newPath").isValueValid() &&
                   record.getValueByName("objectName").isValueValid()) {
            rename.copyFrom(record, true);
            hasRename = true;
        }
    }
    IComponent* grid = propertyGrid();
    // Before createView there is no grid, and the records of this turn are not applied.
    if (grid == nullptr) return RESULT_OK;
    if (hasUpdate) {
        data::Record designDefines;
        data::Record propertyDefines;
        data::Record values;
        std::string path;
        std::string name;
        update.getValueByName("designDefines", designDefines);
        update.getValueByName("propertyDefines", propertyDefines);
        update.getValueByName("propertyValue", values);
        update.getValueByName("nodePath", path);
        update.getValueByName("objectName", name);
        // The definitions go first, so the grid knows the properties before it receives their
        // values.
        callProcedure(grid, "setPropertyDefine", designDefines, propertyDefines);
        callProcedure(grid, "setObjectValues", path, name, values);
        showSignals(path);
    }
    if (hasRename) {
        std::string path;
        std::string name;
        rename.getValueByName("newPath", path);
        rename.getValueByName("objectName", name);
        // Only the path and name change; the signal page is read again because its functions are
        // looked up by object name.
        callProcedure(grid, "setObject", path, name);
        showSignals(path);
    }
    return RESULT_OK;
}

// Names must match exactly. The lower-case "application" answers here, while the "Application"
// slot is served by the plug table. Parts that createView makes are null until then.
IComponent* ComponentPropertyViewImpl::getPlug(const std::string& name) {
    if (name == "uiDefine") return uiDefine();
    if (name == "focusUnit") return focusUnit();
    if (name == "application") return application();
    if (name == "propertyView") return propertyGrid();
    return nullptr;
}

bool ComponentPropertyViewImpl::getPlugs(const std::string& name, std::vector<IComponent*>& out) {
    return plugs_.getPlugs(name, out);
}

// The table knows the application slot from the constructor and decides whether the plug is taken.
bool ComponentPropertyViewImpl::installPlugToSlot(const std::string& name, IComponent* plug) {
    return plugs_.install(name, plug);
}

void ComponentPropertyViewImpl::uninstallPlugFromSlot(const std::string& name, IComponent* plug) {
    plugs_.uninstall(name, plug);
}

}  // namespace kiv::designer
