/*
 * Shows the properties of the selected drawing objects as rows and writes edits back to them.
 * setEditor() attaches an editor and observes its document; a new selection arrives in
 * onSelectionChanged(), which stores the view and the objects and has reload() rebuild the rows.
 * An edit comes in through onValueChanged(), is queued, and is applied from onRunLater() as a
 * whole value or as a member of one. selection_, defines_, rows_ and enumerated_ belong together:
 * for a selection that is not empty, reload() derives the other three from the first.
 */
#include "kiv.pxlt/platform/qtwidgetheaders.h"

#include "kiv.pxlt/docks/propertyview1impl.h"

#include "kiv.pxlt/document/pxlfileimpl.h"
#include "kiv.pxlt/editor/pxleditorimpl.h"
#include "kiv.pxlt/ipxleditor.h"
#include "kiv.pxlt/properties/commonvalues.h"
#include "kiv/base/textutils.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/variant.h"
#include "kiv/runtime/language.h"
#include "kiv/store/btablemetadefine.h"
#include "kiv/store/btree.h"
#include "kiv/store/btreeview.h"
#include "kx/base/result.h"
#include "kx/data/data.h"
#include "kx/model/actionhistory.h"
#include "kx/model/blockref.h"
#include "kx/model/model.h"
#include "kx/object/classdefine.h"
#include "kx/object/dbobject.h"
#include "kx/view/uiview.h"

namespace kiv::pxlt {

namespace {

std::wstring valueFailure(const std::string& name) {
    return L"设置属性" + toWString(name) + L"值失败。";
}

}  // namespace

PropertyView1Impl::PropertyView1Impl(MetaObject* meta, IComponent* parent)
    : PropertyDock(kRowPrefix, kDefinitionsUrl) {
    runtimeData().create(meta, this, parent, true);
    buildDock(tr(std::string("kiv.pxlt.PXLPropertyView.title"), std::wstring(L"图元属性_old")));
}

PropertyView1Impl::~PropertyView1Impl() {
    // The document holds this view as an observer, so it is left before anything is torn down; the
    // plugs then go while the module they were relayed to still exists.
    leaveDocument();
    releaseDock();
    runtimeData().release();
    core_.detachFocusUnit();
}

kx::View* PropertyView1Impl::drawingView() const {
    // view_ is a plain pointer and may outlast the drawing view it names, so users go through this
    // check and have to expect null.
    return view_ != nullptr && kx::View::isAlive(view_) ? view_ : nullptr;
}

PXLFileImpl* PropertyView1Impl::document() const {
    return dynamic_cast<PXLFileImpl*>(document_.get());
}

void PropertyView1Impl::leaveDocument() {
    // With nothing attached, or with the document already gone, only the handles are reset.
    if (PXLFileImpl* file = document()) file->removeObserver(this);
    editor_.reset();
    document_.reset();
}

// --- attaching --------------------------------------------------------------------------------

RESULT PropertyView1Impl::setEditor(IComponent* editor) {
    // An editor that no longer exists counts as none. The former document is left in either case,
    // so the view does not observe two documents at once.
    if (editor != nullptr && !component_exist(editor)) editor = nullptr;
    leaveDocument();
    selection_.clear();
    if (editor == nullptr) {
        core_.showRecord(data::Record());
        return RESULT_OK;
    }
    editor_.assign(editor);
    auto* typed = IPXLEditor::cast(editor);
    auto* file = dynamic_cast<PXLFileImpl*>(typed != nullptr ? typed->pxlFile() : nullptr);
    if (file == nullptr) return RESULT_OK;
    document_.assign(file);
    file->addObserver(this);
    // The observer hears of later changes only, so the selection the editor already has is fetched
    // once here.
    if (QPxlView* widget = PXLEditorImpl::pxlView(editor)) {
        std::vector<kx::DbObjectReader> selected;
        PXLEditorImpl::getSelection(editor, selected);
        onSelectionChanged(&widget->kxview(), selected);
    }
    return RESULT_OK;
}

RESULT PropertyView1Impl::clearEditor(IComponent* editor) {
    // Another editor closing leaves the attached one shown.
    if (editor != nullptr && editor_.get() != nullptr && editor != editor_.get()) {
        return RESULT_OK;
    }
    selection_.clear();
    core_.showRecord(data::Record());
    // A null editor just empties the rows: the document is still observed, and its next selection
    // change fills them again.
    if (editor != nullptr) leaveDocument();
    return RESULT_OK;
}

// --- rows -------------------------------------------------------------------------------------

void PropertyView1Impl::onSelectionChanged(kx::View* view,
                                           const std::vector<kx::DbObjectReader>& objects) {
    view_ = view;
    selection_ = objects;
    reload();
}

void PropertyView1Impl::onObjectsChanged(kx::View*, const std::vector<kx::DbObjectReader>&) {
    if (selection_.empty()) {
        reload();
        return;
    }
    // For one object the new values are written into the existing tree, without the rebuild and
    // fold handling of reload(). For several objects the rows keep their values and only the
    // record view's "update" is called.
    if (selection_.size() == 1) refreshRows();
    callProcedure(core_.recordView(), "update");
}

namespace {

// The type keys whose rows are refreshed in place (after the view's prefix).
bool refreshedInPlace(const std::string& key) {
    static const char* const kKeys[] = {"INT",      "REAL",  "BOOL", "STRING", "COLOR",
                                        "PEN",      "BRUSH", "FONT", "TIME",   "DATE",
                                        "DATETIME", "POINT", "SIZE", "RECT"};
    for (const char* known : kKeys) {
        if (key == known) return true;
    }
    return false;
}

// The row's type key: its table's name after the view's prefix ("pxlproperty1.INT" gives "INT").
std::string typeKeyOf(const kiv::BTree& row) {
    const std::string table = kiv::toString(row.metaDefine().id());
    const std::string prefix = std::string(PropertyView1Impl::kRowPrefix);
    // A table without the prefix gives an empty key, which refreshedInPlace() refuses.
    return table.rfind(prefix, 0) == 0 ? table.substr(prefix.size()) : std::string();
}

// The child of the fresh row whose type key is the key.
const data::Record* freshMember(const data::Record& fresh, const std::string& key) {
    for (unsigned int i = 0; i < fresh.count(); ++i) {
        std::wstring type;
        if (fresh.const_at(i).getValueByName("*", type) && kiv::toString(type) == key) {
            return &fresh.const_at(i);
        }
    }
    return nullptr;
}

}  // namespace

void PropertyView1Impl::refreshRows() {
    IComponent* records = core_.recordView();
    kiv::BTree root;
    if (records == nullptr || callProcedure(records, "tree", root) != RESULT_OK) return;
    // Property rows can stand at the top or one level down, so both levels are tried. refreshRow()
    // answers false for a row it cannot refresh, and the walk simply goes on.
    for (unsigned int i = 0; i < root.count(); ++i) {
        kiv::BTree& row = root.at(i);
        refreshRow(row);
        for (unsigned int j = 0; j < row.count(); ++j) refreshRow(row.at(j));
    }
}

bool PropertyView1Impl::refreshRow(kiv::BTree& row) const {
    if (selection_.empty() || !row.isValid()) return false;
    const std::string key = typeKeyOf(row);
    if (!refreshedInPlace(key)) return false;
    std::string name;
    if (!row.getValue(L"name", name)) return false;
    data::Record fresh;
    if (!BindingRows::currentRow(selection_.front(), defines_, name, fresh)) return false;
    std::wstring freshKey;
    fresh.getValueByName("*", freshKey);
    // If the property now has another type than when the row was built, the row is left alone: an
    // INT row must not be given a REAL value.
    if (kiv::toString(freshKey) != key) return false;
    const data::Variant& value = fresh.getValueByName("value");
    if (!value.isValid() || !row.setValue(L"value", value)) return false;
    // Members are paired by type key and not by position; one without a counterpart in the fresh
    // row keeps its value.
    for (unsigned int i = 0; i < row.count(); ++i) {
        kiv::BTree& member = row.at(i);
        if (const data::Record* now = freshMember(fresh, typeKeyOf(member))) {
            member.setValue(L"value", now->getValueByName("value"));
        }
    }
    return true;
}

bool PropertyView1Impl::readFoldStatus(std::set<std::string>& out) const {
    IComponent* records = core_.recordView();
    kiv::BTree tree;
    if (records == nullptr || callProcedure(records, "tree", tree) != RESULT_OK) return false;
    const kiv::BTreeView* view = tree.treeview();
    if (view == nullptr) return false;
    // The set is emptied only once a tree view has been found, so an answer of false leaves it
    // untouched.
    out.clear();
    view->getFoldStatus(out);
    return true;
}

void PropertyView1Impl::writeFoldStatus(const std::set<std::string>& open) const {
    IComponent* records = core_.recordView();
    kiv::BTree tree;
    if (records == nullptr || callProcedure(records, "tree", tree) != RESULT_OK) return;
    if (kiv::BTreeView* view = tree.treeview()) view->setFoldStatus(open);
}

void PropertyView1Impl::reload() {
    std::set<std::string> open;
    // The open nodes have to be read before showRecord() gives the record view new rows, and are
    // put back after it. If they could not be read, nothing is written back, since an empty set
    // would pass for a tree with no open node.
    const bool folded = readFoldStatus(open);
    rows_.clear();
    if (selection_.empty()) {
        core_.showRecord(rows_);
        return;
    }
    bool built = false;
    if (selection_.size() == 1) {
        built = builder_.buildObjectRecord(selection_.front(), defines_, rows_);
    } else {
        // The properties have to be collected into defines_ first, because buildSelectionRecord()
        // works from them; when collecting fails it is not called.
        built = BindingRows::collectCommonProperties(selection_, defines_) &&
                builder_.buildSelectionRecord(selection_, defines_, rows_);
    }
    if (!built) return;
    // The record view gets the enumeration definitions before the rows whose type keys refer to
    // them.
    addEnumDefinitions();
    core_.showRecord(rows_);
    if (folded) writeFoldStatus(open);
}

void PropertyView1Impl::addEnumDefinitions() {
    // Starting from the pristine copy drops the enumerations of the previous selection, which
    // would otherwise pile up in working_.
    core_.working_.copyFrom(core_.pristine_, true);
    // The list is kept after this method because writeValue() needs it to convert an edited
    // enumeration.
    enumerated_.clear();
    for (const auto& [name, property] : defines_) {
        if (property != nullptr && property->hasEnum()) enumerated_.push_back(property);
    }
    const kx::DbObject* first = selection_.empty() ? nullptr : selection_.front().object();
    const kx::ClassDefine* shown = first != nullptr ? first->classDefine() : nullptr;
    for (const kx::ParameterTable::Property* property : enumerated_) {
        const kx::ClassDefine* owner = shown;
        // An enumeration is looked up in the class of the first selected object, but for a mapped
        // property in the class it is mapped to. A mapped property that names no target is
        // reported, and its enumeration is registered with the empty data.
        if (property->isMapped()) {
            if (property->mappedProperty().empty()) {
                core_.templates_.report(L"枚举类型" + toWString(property->enumName()) +
                                        L"映射属性为空。");
                owner = nullptr;
            } else {
                owner = property->mappedClass();
            }
        }
        const kx::Data& enumeration = owner != nullptr && owner->isValid()
                                          ? owner->enums().const_at(property->enumName())
                                          : kx::Data::none();
        core_.templates_.registerEnumeration(core_.working_, enumeration, property->enumName());
    }
    core_.handDefinitions();
}

// --- editing ----------------------------------------------------------------------------------

RESULT PropertyView1Impl::onPropertyEdit(const std::string& oid, const std::wstring&) {
    const data::Record& row = rows_.const_atIndexPath(oid);
    if (oid.empty() || !row.isValid() || selection_.empty()) return RESULT_OK;
    std::wstring rowType;
    row.getValueByName("*", rowType);
    if (core_.templates_.isSubPropertyKey(core_.templates_.prefix() + toString(rowType))) {
        return RESULT_OK;
    }
    bool ownEditor = false;
    row.getValueByName("pxledit", ownEditor);
    // Only rows marked "pxledit" go further, and from here on the answer is RESULT_NONE, whether
    // or not edit() produced a value.
    if (!ownEditor) return RESULT_OK;
    std::string name;
    row.getValueByName("name", name);
    kx::Variable current;
    if (!commonVariable(selection_, name, current)) return RESULT_NONE;
    kx::View* view = drawingView();
    const kx::DbObject* first = selection_.front().object();
    kx::Variable edited;
    // The first object supplies the editor, but the edited value is requested for the whole
    // selection.
    if (view != nullptr && first != nullptr && first->edit(*view, name, current, edited)) {
        if (PXLFileImpl* file = document()) {
            file->requestChangeObjectProperty(view, selection_, name, edited);
        }
    }
    return RESULT_NONE;
}

RESULT PropertyView1Impl::onValueChanged(const std::string& oid, const std::wstring& field,
                                         const data::Record& value) {
    // Writing at once could end in reload(), which would replace the rows while the record view is
    // still sending its signal, so the edit is only queued.
    return core_.queueChange(this, rows_, oid, field, value);
}

RESULT PropertyView1Impl::onRunLater(const std::list<data::Variant>& items) {
    core_.forEachChange(items, rows_,
                        [this](const DeferredChange& change) { applyDeferredChange(change); });
    return RESULT_OK;
}

void PropertyView1Impl::applyDeferredChange(const DeferredChange& change) {
    // This refers into rows_, which reload() clears, so the name is copied out first and the row
    // is not used after a write.
    const data::Record& row = *change.row;
    // A member row is written under its parent's property: an edit of a coordinate below a POINT
    // row uses the name of the POINT row.
    const bool member = core_.templates_.isSubPropertyKey(change.typeKey);
    std::string name;
    (member ? row.const_parent() : row).getValueByName("name", name);
    const bool written = member ? writeSubValue(change.typeKey, name, change.value)
                                : writeValue(change.typeKey, name, change.value);
    if (!written) {
        core_.showFailure(valueFailure(name));
        // After a failed write the record view may still show what was typed; rebuilding the rows
        // from the single object brings its real value back.
        if (selection_.size() == 1) reload();
        return;
    }
    // By now the object carries the new id, so the old one comes from the queued change, which
    // took it before the edit was stored.
    if (name == "id" && !change.newId.empty()) {
        if (PXLFileImpl* file = document()) file->objectIdChanged(change.oldId, change.newId);
    }
}

bool PropertyView1Impl::writeValue(const std::string& typeKey, const std::string& name,
                                   const data::Variant& value) {
    kx::Variable converted;
    PropertyTemplates::Conversion made = core_.templates_.convertValue(typeKey, value, converted);
    // A key unknown to the templates may be that of an enumeration, formed from the prefix and the
    // enum's name: "Kind" would give "pxlproperty1.Kind". The first listed property with that key
    // decides the type to convert to; without a match the result stays NoEntry and the write
    // fails.
    if (made == PropertyTemplates::Conversion::NoEntry) {
        for (const kx::ParameterTable::Property* property : enumerated_) {
            if (core_.templates_.prefix() + property->enumName() != typeKey) continue;
            made = PropertyTemplates::convertEnumerated(property->type(), value, converted);
            break;
        }
    }
    PXLFileImpl* file = document();
    kx::View* view = drawingView();
    if (made != PropertyTemplates::Conversion::Converted || file == nullptr || view == nullptr) {
        return false;
    }
    return file->requestChangeObjectProperty(view, selection_, name, converted);
}

bool PropertyView1Impl::writeSubValue(const std::string& typeKey, const std::string& name,
                                      const data::Variant& value) {
    kx::View* view = drawingView();
    PXLFileImpl* file = document();
    if (selection_.empty() || view == nullptr || file == nullptr) return false;
    const bool written = core_.changeMemberOnEach(*view, selection_, name, typeKey, value);
    if (written) {
        // The members were written straight to the objects and not through
        // requestChangeObjectProperty(), so the document has to be told here.
        file->notifyChanged(kChangeObjects);
        // The rebuild lets the parent row show the whole value with its changed member.
        if (selection_.size() == 1) reload();
    }
    return written;
}

}  // namespace kiv::pxlt
