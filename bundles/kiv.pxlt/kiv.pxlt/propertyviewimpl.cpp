/*
 * Shows the properties of the objects selected in an editor's drawing and writes edits back to
 * them. setEditor() attaches to the editor's document and view; refresh() then builds rows_ and
 * the definitions and hands both to the record view, definitions first. An edit returns by its
 * row's index path: onPropertyEdit() decides whether it may start, onValueChanged() queues the new
 * value, and onRunLater() applies it through writeValue() or writeSubValue(). rows_ is the shared
 * state that ties a path to a field, so it must match what the record view shows.
 */
#include "kiv.pxlt/qtwidgetheaders.h"

#include "kiv.pxlt/propertyviewimpl.h"

#include <QDebug>

#include "kiv.gui/container/ifocus.h"
#include "kiv.gui/widget/iwidget.h"
#include "kiv.pxlt/editordialogs.h"
#include "kiv.pxlt/entityrows.h"
#include "kiv.pxlt/iapplication.h"
#include "kiv.pxlt/ids.h"
#include "kiv.pxlt/ipxleditor.h"
#include "kiv.pxlt/ipxlutil.h"
#include "kiv.pxlt/pxleditorimpl.h"
#include "kiv.pxlt/pxlfileimpl.h"
#include "kiv/base/textutils.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/variant.h"
#include "kiv/log/log.h"
#include "kiv/module/modulecreation.h"
#include "kiv/runtime/language.h"
#include "kx/base/encoding.h"
#include "kx/base/result.h"
#include "kx/data/data.h"
#include "kx/model/actionhistory.h"
#include "kx/model/model.h"
#include "kx/object/dbobject.h"
#include "kx/view/uiview.h"

namespace kiv::pxlt {

namespace {

constexpr int kGridSceneSize = 300;
constexpr uint16_t kAccessInPlace = 0x08;
// Logged once when the view has no record view to show its rows in.
constexpr const wchar_t* kNoRecordViewChannel = L"元件设计";
constexpr const wchar_t* kNoRecordViewText = L"属性视图没有记录视图。";
constexpr float kNoRecordViewLevel = 3;

// The row path below the root as the property editor's field key ("category.name").
std::wstring fieldKeyOf(const data::Record& row) {
    std::wstring key;
    // Climbs from the row and puts each keyword in front, stopping before the root, whose own
    // keyword is left out. A row "pen" in the category "base" gives "pen" in the first pass and
    // "base.pen" in the second.
    for (const data::Record* at = &row; at->const_parent().isValid(); at = &at->const_parent()) {
        key = toWString(at->keyword()) + (key.empty() ? L"" : L"." + key);
    }
    return key;
}

// The "*" value is the row type without the view's prefix: "int" under the prefix "pxlproperty."
// gives "pxlproperty.int", the form that the conversions in PropertyTemplates expect.
std::string rowTypeKey(const data::Record& row, const std::string& prefix) {
    std::wstring rowType;
    row.getValueByName("*", rowType);
    return prefix + toString(rowType);
}

std::wstring failureText(const std::string& name) {
    if (name == "id") return L"设置id失败，改id已存在。";
    return L"设置属性" + toWString(name) + L"值失败。";
}

}  // namespace

PropertyViewImpl::PropertyViewImpl(MetaObject* meta, IComponent* parent) {
    runtimeData().create(meta, this, parent, true);
    initialize();
}

PropertyViewImpl::~PropertyViewImpl() {
    // The handler is taken off only if it is still this view's own, since another view may have
    // attached its handler meanwhile. This has to precede leaveDocument(), which clears view_ and
    // so makes drawingView() return null.
    if (kx::View* view = drawingView()) {
        if (view->propertyEditor().handler() == &handler_) view->propertyEditor().attach(nullptr);
    }
    leaveDocument();
    // onUninstallPlug() relays to the module, so the slots are emptied while the module still
    // exists; release() takes the children away.
    slots_.emptyAll();
    runtimeData().release();
    // The module and the focus unit are children and went with the runtime data.
    focusUnit_.____detach(false);
}

void PropertyViewImpl::initialize() {
    title_ = tr(std::string("kiv.pxlt.PXLPropertyView.title"), std::wstring(L"图元属性"));
    // Created without a parent, unlike the module and the focus unit, so it is not among the
    // children that go with the runtime data.
    utility_.____attach(createComponent(std::string(kPxlUtilClass), nullptr));
    IComponent* module = createModule(std::wstring(kModuleUrl), this);
    Feature running("kiv.common.feature.Module", module);
    if (!running.isValid()) {
        logWriteRecord(kNoRecordViewChannel, kNoRecordViewText, kNoRecordViewLevel);
        return;
    }
    // The module is activated and run before it is asked for its record view.
    callProcedure(running.component(), "activeModule");
    callProcedure(running.component(), "runModule");
    viewModule_.____attach("kiv.pxlt.feature.PropertyViewModule", module);
    IComponent* recordView = nullptr;
    if (viewModule_.isValid() && callProcedure(module, "getRecordView", recordView) == RESULT_OK &&
        recordView != nullptr) {
        recordView_.assign(recordView);
        // The two signals drive all editing: leaving a cell reports the new value to
        // onValueChanged(), and entering one asks onPropertyEdit() first.
        connectSignal(recordView, EventId(kRequestExitEditSignal, "#B #C #x"), this,
                      "onValueChanged", false);
        connectSignal(recordView, EventId(kRequestEnterEditSignal, "#B #C"), this, "onPropertyEdit",
                      false);
    } else {
        logWriteRecord(kNoRecordViewChannel, kNoRecordViewText, kNoRecordViewLevel);
    }
    focusUnit_.____attach(createComponent(std::string("kiv.gui.FocusUnit"), this));
    auto* scene = gui::IFocusWidget::cast(module->getPlug("scene"));
    if (scene != nullptr) {
        scene->setSizeHint(kGridSceneSize, kGridSceneSize);
        if (auto* unit = gui::IFocusUnit::cast(focusUnit_.component())) {
            unit->setWidget(scene);
            unit->addWidget(scene);
        }
    }
    loadDefinitions();
}

void PropertyViewImpl::loadDefinitions() {
    if (recordView_.get() == nullptr) return;
    working_.loadFromRecordFile(kDefinitionsUrl);
    PropertyTemplates::fillFontFamilies(working_);
    // pristine_ is the base that refresh() starts from each time. It is copied after the font
    // families are filled in, so they need not be collected again per selection.
    pristine_.copyFrom(working_, true);
    handDefinitions();
}

// given_ remembers the definitions handed over, which lets refresh() skip the call when nothing
// differs. The record view receives a copy of its own, so later changes to working_ are not made
// in the record passed to it.
void PropertyViewImpl::handDefinitions() {
    given_.copyFrom(working_, true);
    IComponent* recordView = recordView_.get();
    if (recordView == nullptr) return;
    data::Record definitions;
    definitions.copyFrom(working_, true);
    if (callProcedure(recordView, "setDefine", definitions) != RESULT_OK) {
        qDebug() << "加载属性绑定定义失败";
    }
}

void PropertyViewImpl::showRecord(const data::Record& record) {
    IComponent* recordView = recordView_.get();
    if (recordView == nullptr) return;
    data::Record shown;
    shown.copyFrom(record, true);
    bool flag = false;
    callProcedure(recordView, "setRecord", shown, flag);
}

// view_ is a plain pointer that does not keep the view alive, so each use goes through this check.
// Callers must expect null once the editor's widget is gone.
kx::View* PropertyViewImpl::drawingView() const {
    return view_ != nullptr && kx::View::isAlive(view_) ? view_ : nullptr;
}

// Null when no document is held or the held one is not a PXLFileImpl.
PXLFileImpl* PropertyViewImpl::document() const {
    return dynamic_cast<PXLFileImpl*>(document_.get());
}

void PropertyViewImpl::leaveDocument() {
    // The observer goes first, because document() reads document_, which is reset below.
    if (PXLFileImpl* file = document()) file->removeObserver(&observer_);
    editor_.reset();
    document_.reset();
    view_ = nullptr;
}

// --- attaching --------------------------------------------------------------------------------

RESULT PropertyViewImpl::setEditor(IComponent* editor) {
    // Lifts the block that clearEditor() set, otherwise refresh() would return without filling any
    // rows.
    closing_ = false;
    // An editor that no longer exists is treated like none: the document is left and the rows are
    // emptied.
    if (editor != nullptr && !component_exist(editor)) editor = nullptr;
    if (editor == nullptr) {
        leaveDocument();
        showRecord(data::Record());
        return RESULT_OK;
    }
    // The previous view must let go of the handler before leaveDocument() forgets that view.
    if (kx::View* previous = drawingView()) {
        if (previous->propertyEditor().handler() == &handler_) {
            previous->propertyEditor().attach(nullptr);
        }
    }
    leaveDocument();
    editor_.assign(editor);
    auto* typed = IPXLEditor::cast(editor);
    IComponent* file = typed != nullptr ? typed->pxlFile() : nullptr;
    auto* document = dynamic_cast<PXLFileImpl*>(file);
    // The editor stays held even without a usable document, but then no view is attached and edits
    // find nothing to write to.
    if (document == nullptr) return RESULT_OK;
    document_.assign(document);
    document->addObserver(&observer_);
    if (QPxlView* widget = PXLEditorImpl::pxlView(editor)) {
        view_ = &widget->kxview();
        // The handler is attached before the first refresh(), which already reads its rows from
        // this property editor.
        view_->propertyEditor().attach(&handler_);
        refresh();
    }
    return RESULT_OK;
}

RESULT PropertyViewImpl::clearEditor(IComponent* editor) {
    // Another editor closing leaves the attached one shown.
    if (editor != nullptr && editor_.get() != nullptr && editor != editor_.get()) {
        return RESULT_OK;
    }
    // Set before the rows are emptied, so that refresh() cannot fill them again during closing;
    // only setEditor() resets it. With a null editor the rows are emptied but the document and
    // handler stay attached.
    closing_ = true;
    showRecord(data::Record());
    if (editor == nullptr) return RESULT_OK;
    if (kx::View* view = drawingView()) {
        if (view->propertyEditor().handler() == &handler_) view->propertyEditor().attach(nullptr);
    }
    leaveDocument();
    return RESULT_OK;
}

// --- rows -------------------------------------------------------------------------------------

void PropertyViewImpl::refresh() {
    // The kinds belong to the rows of one selection, and buildEntityRows() collects them anew for
    // writeValue().
    enumerationKinds_.clear();
    kx::View* view = drawingView();
    if (view == nullptr || closing_) return;
    rows_.clear();
    // Starting from pristine_ drops the enumerations that the previous selection added to
    // working_; without this they would pile up from one selection to the next.
    working_.copyFrom(pristine_, true);
    if (!buildEntityRows(view->propertyEditor(), templates_, rows_, working_, enumerationKinds_)) {
        return;
    }
    // Definitions go out before the rows, whose types refer to them, and only if they differ from
    // those last handed over. Selecting another object with the same enumerations thus sends only
    // the rows.
    if (!working_.as(given_)) handDefinitions();
    showRecord(rows_);
}

// --- editing ----------------------------------------------------------------------------------

RESULT PropertyViewImpl::onPropertyEdit(const std::string& oid, const std::wstring&) {
    // The oid is an index path into rows_. An unknown or empty one is answered with RESULT_OK and
    // no further check.
    const data::Record& row = rows_.const_atIndexPath(oid);
    if (!row.isValid() || oid.empty()) return RESULT_OK;
    kx::View* view = drawingView();
    if (view == nullptr) return RESULT_NONE;
    kx::PropertyEditor& editor = view->propertyEditor();
    const std::string typeKey = rowTypeKey(row, templates_.prefix());
    // A member such as one coordinate of a point has no field of its own, so the access of the
    // composite in the parent row decides.
    if (isSubPropertyKey(typeKey)) {
        const kx::PropertyEditor::Field& field = editor.at(fieldKeyOf(row.const_parent()));
        return field.isValid() && (field.access() & kAccessInPlace) ? RESULT_OK : RESULT_NONE;
    }
    const std::wstring fieldKey = fieldKeyOf(row);
    bool ownEditor = false;
    // Rows flagged "pxledit" are edited by the property editor itself.
    row.getValueByName("pxledit", ownEditor);
    if (ownEditor) {
        kx::Variable edited;
        const kx::RESULT answer = editor.editValueByEditor(fieldKey, edited);
        // Cancelling is a normal end of the edit and shows no message.
        if (answer != kx::RES_SUCCESS && answer != kx::PropertyEditor::EditCancelled) {
            std::string name;
            row.getValueByName("name", name);
            showFailure(L"设置属性" + toWString(name) + L"值失败。");
        }
        // RESULT_NONE even after success: the value is already handled, so editing in the cell
        // must not start as well.
        return RESULT_NONE;
    }
    const kx::PropertyEditor::Field& field = editor.at(fieldKey);
    // Only the in-place bit counts: access 0x0A & 0x08 leaves 0x08 and gives RESULT_OK, while 0x02
    // & 0x08 is 0 and gives RESULT_NONE.
    return field.isValid() && (field.access() & kAccessInPlace) ? RESULT_OK : RESULT_NONE;
}

RESULT PropertyViewImpl::onValueChanged(const std::string& oid, const std::wstring&,
                                        const data::Record& value) {
    // This record carries everything the deferred step needs: the path rather than the row, since
    // refresh() may rebuild rows_ before the change is applied.
    data::Record change;
    change.setValueByName("oid", oid);
    change.setValueByName("fieldValue", value);
    const data::Record& row = rows_.const_atIndexPath(oid);
    std::string name;
    // An id is checked at once, so a malformed one is never queued: "a_1" passes, "1a" does not.
    // The old id is read here, while the row still holds it, because the document later needs
    // both.
    if (row.isValid() && !oid.empty() && row.getValueByName("name", name) && name == "id") {
        std::string oldId;
        row.getValueByName("value", oldId);
        std::string newId;
        value.getValueByName("").get(newId);
        if (!isValidObjectId(newId)) {
            showFailure(L"id不合法，只能是以字母为首,字母、数字或下划线组成的字符串.");
            return RESULT_NONE;
        }
        change.setValueByName("oldId", oldId);
        change.setValueByName("newId", newId);
    }
    const data::Variant item(change);
    // Only queues the change. Applying it may call refresh(), which clears rows_, and the
    // reference row above points into rows_.
    add_runlater(this, &item);
    return RESULT_OK;
}

RESULT PropertyViewImpl::onRunLater(const std::list<data::Variant>& items) {
    // Every edit of the turn, in the order the record view stored them.
    for (const data::Variant& item : items) {
        data::Record change;
        if (item.get(change)) applyDeferredChange(change);
    }
    return RESULT_OK;
}

// Looks the row up again by its path and drops the change if there is none. row and composite
// refer into rows_, so they must not be used after refresh(); names are copied out beforehand.
void PropertyViewImpl::applyDeferredChange(const data::Record& change) {
    std::string oid;
    change.getValueByName("oid", oid);
    const data::Record& row = rows_.const_atIndexPath(oid);
    if (oid.empty() || !row.isValid()) return;
    data::Record fieldValue;
    change.getValueByName("fieldValue", fieldValue);
    // A reference into fieldValue, which therefore has to live until the write is done.
    const data::Variant& value = fieldValue.getValueByName("");
    const std::string typeKey = rowTypeKey(row, templates_.prefix());
    if (isSubPropertyKey(typeKey)) {
        const data::Record& composite = row.const_parent();
        std::string name;
        composite.getValueByName("name", name);
        if (!writeSubValue(typeKey, fieldKeyOf(composite), value)) {
            showFailure(failureText(name));
            // Rebuilding the rows puts the stored value back in place of the refused input.
            refresh();
        } else if (PXLFileImpl* file = document()) {
            file->notifyChanged(kChangeObjects);
        }
        return;
    }
    std::string name;
    row.getValueByName("name", name);
    if (!writeValue(typeKey, fieldKeyOf(row), value)) {
        showFailure(failureText(name));
        refresh();
        return;
    }
    // The property editor's writes do not reach the document's change flag.
    if (PXLFileImpl* file = document()) file->notifyChanged(kChangeObjects);
    std::string oldId;
    std::string newId;
    // Both ids are present only if onValueChanged() accepted a new id. The document hears of the
    // change after the write succeeded, so a failed rename is not passed on.
    if (name == "id" && change.getValueByName("oldId", oldId) &&
        change.getValueByName("newId", newId)) {
        if (PXLFileImpl* file = document()) file->objectIdChanged(oldId, newId);
    }
}

// Tries the fixed types first and the enumerations of the current selection only on NoEntry; a
// Refused value is final. With the prefix "pxlproperty." an enumeration key "align" matches the
// type key "pxlproperty.align", and its stored kind selects the conversion.
bool PropertyViewImpl::writeValue(const std::string& typeKey, const std::wstring& fieldKey,
                                  const data::Variant& value) {
    kx::View* view = drawingView();
    if (view == nullptr) return false;
    kx::Variable converted;
    PropertyTemplates::Conversion made = templates_.convertValue(typeKey, value, converted);
    if (made == PropertyTemplates::Conversion::NoEntry) {
        for (const auto& [key, kind] : enumerationKinds_) {
            if (templates_.prefix() + key != typeKey) continue;
            made = PropertyTemplates::convertEnumerated(kind, value, converted);
            break;
        }
    }
    if (made != PropertyTemplates::Conversion::Converted) return false;
    return view->propertyEditor().modifyValueByEditor(fieldKey, converted) == kx::RES_SUCCESS;
}

// Changes one member of a composite in every selected object that has the property. With pens of
// width 1 in red and width 2 in blue, entering width 5 gives 5 in red and 5 in blue, where writing
// one whole pen would make both the same colour.
bool PropertyViewImpl::writeSubValue(const std::string& typeKey, const std::wstring& fieldKey,
                                     const data::Variant& value) {
    kx::View* view = drawingView();
    if (view == nullptr) return false;
    kx::PropertyEditor& editor = view->propertyEditor();
    const kx::PropertyEditor::Field& field = editor.at(fieldKey);
    kx::Variable shown;
    shown.copy(field.value());
    // A trial on a copy of the shown value: input that does not convert is rejected here, before
    // an action is begun.
    if (!field.isValid() || !view->model().isValid() ||
        templates_.convertSubValue(typeKey, value, shown) !=
            PropertyTemplates::Conversion::Converted) {
        return false;
    }
    // Each object keeps its other members: its own value changes, all in one action.
    const std::string name = field.name();
    // The owners are copied out before the first write, so the loop does not depend on the field
    // while objects change.
    std::vector<kx::DbObjectReader> owners;
    for (int i = 0; i < field.ownerCount(); ++i) owners.push_back(field.at(i));
    kx::Model& model = view->model();
    kx::Action& action = model.beginAction("修改属性:" + name);
    bool written = false;
    for (const kx::DbObjectReader& owner : owners) {
        kx::DbObject* object = owner.object();
        kx::Variable current;
        // An object that is gone or lacks the property is skipped, and the others are still
        // changed.
        if (object == nullptr || object->get(name, current) != kx::RES_SUCCESS) continue;
        // The read may share the object's own value: change a copy.
        kx::Variable own;
        own.copy(current);
        if (templates_.convertSubValue(typeKey, value, own) !=
            PropertyTemplates::Conversion::Converted) {
            continue;
        }
        // The object is entered in the action before its value changes.
        action.appendModifyObject(object, name);
        // One object written is enough for success; false means that none was, and the caller then
        // reports a failure.
        if (object->readFromPropertyEditor(editor, name, own) != kx::RES_ERROR) written = true;
    }
    // Reached even if every owner was skipped, so the action begun above is always ended. The
    // updates that follow run once for the whole group.
    model.endAction(true);
    editor.updateValue();
    view->redraw();
    editor.propertyChanged();
    return written;
}

// Either source may claim the key. Without the utility component, result stays false and the
// templates alone decide.
bool PropertyViewImpl::isSubPropertyKey(const std::string& typeKey) {
    bool result = false;
    if (auto* utility = IPxlUtil::cast(utility_.component())) {
        utility->isSubPropertyKey(toWString(typeKey), result);
    }
    return result || templates_.isSubPropertyKey(typeKey);
}

void PropertyViewImpl::showFailure(const std::wstring& text) {
    // With no inform hook set, the failure is not shown, but callers still refresh or refuse as
    // usual.
    if (editorDialogs().inform) editorDialogs().inform(L"错误", text);
}

// --- plugs and dock values --------------------------------------------------------------------

IComponent* PropertyViewImpl::getPlug(const std::string& name) {
    // The names are matched exactly: this view answers to "uiDefine", while uiDefine() asks the
    // module for "UiDefine". Unknown names give null.
    if (name == "uiDefine") return uiDefine();
    if (name == "focusUnit") return focusUnit();
    if (name == "application") return application();
    return nullptr;
}

bool PropertyViewImpl::getPlugs(const std::string& name, std::vector<IComponent*>& out) {
    return slots_.getPlugs(name, out);
}

bool PropertyViewImpl::installPlugToSlot(const std::string& name, IComponent* component) {
    return slots_.install(name, component);
}

void PropertyViewImpl::uninstallPlugFromSlot(const std::string& name, IComponent* component) {
    slots_.uninstall(name, component);
}

// Holds the plug and passes it on to the module, which has slots of the same names. The module may
// be missing if initialize() failed, and then the plug is only held.
void PropertyViewImpl::onInstallPlug(const std::string& slotName, IComponent* plug) {
    IComponent* module = viewModule_.component();
    if (slotName == "PXLFolder") {
        heldBrowser_.assign(plug);
        if (module != nullptr) module->installPlugToSlot("PXLFolder", plug);
    } else if (slotName == "Application") {
        if (module != nullptr) module->installPlugToSlot("Application", plug);
        heldApplication_.assign(IApplication::cast(plug));
    }
}

void PropertyViewImpl::onUninstallPlug(const std::string& slotName, IComponent* plug) {
    IComponent* module = viewModule_.component();
    if (slotName == "PXLFolder") {
        heldBrowser_.reset();
        if (module != nullptr) module->uninstallPlugFromSlot("PXLFolder", plug);
    } else if (slotName == "Application") {
        // The module releases the application before this view drops its own hold.
        if (module != nullptr) module->uninstallPlugFromSlot("Application", plug);
        heldApplication_.reset();
    }
}

RESULT PropertyViewImpl::title(std::wstring& out) {
    out = title_;
    return RESULT_OK;
}

RESULT PropertyViewImpl::dockArea(int& out) {
    out = 3;
    return RESULT_OK;
}

RESULT PropertyViewImpl::isMoveable(bool& out) {
    out = true;
    return RESULT_OK;
}

RESULT PropertyViewImpl::iconId(std::string& out) {
    out.clear();
    return RESULT_OK;
}

RESULT PropertyViewImpl::isCloseable(bool& out) {
    out = true;
    return RESULT_OK;
}

// Null until the module is attached, which also covers a failed start.
IComponent* PropertyViewImpl::uiDefine() {
    IComponent* module = viewModule_.component();
    return module != nullptr ? module->getPlug("UiDefine") : nullptr;
}

IComponent* PropertyViewImpl::focusUnit() {
    return focusUnit_.component();
}

IComponent* PropertyViewImpl::application() {
    return application_.component();
}

// Fills application_, the plug that application() hands out; heldApplication_ is set separately by
// onInstallPlug().
bool PropertyViewImpl::plugApplication(IComponent* application) {
    return application_.plug(application);
}

bool PropertyViewImpl::unplugApplication() {
    return application_.unplug();
}

bool PropertyViewImpl::plugPXLFolder(IComponent* folder) {
    return libraryBrowser_.plug(folder);
}

bool PropertyViewImpl::unplugPXLFolder() {
    return libraryBrowser_.unplug();
}

RESULT PropertyViewImpl::createView() {
    // Nothing to create: the module and its scene were already set up by initialize() in the
    // constructor.
    return RESULT_OK;
}

RESULT PropertyViewImpl::show(bool& shown) {
    // Reports the view as shown without doing anything itself.
    shown = true;
    return RESULT_OK;
}

RESULT PropertyViewImpl::hide(void*) {
    return RESULT_OK;
}

RESULT PropertyViewImpl::onEditorCreate(void*) {
    // The editor notifications have no effect here; attaching and leaving go through setEditor()
    // and clearEditor().
    return RESULT_OK;
}

RESULT PropertyViewImpl::onEditorActivate(void*) {
    return RESULT_OK;
}

RESULT PropertyViewImpl::onEditorDestroy(void*) {
    return RESULT_OK;
}

}  // namespace kiv::pxlt
