#include "kiv.pxlt/platform/qtwidgetheaders.h"

#include "kiv.pxlt/docks/propertyviewimpl.h"

#include "kiv.pxlt/document/pxlfileimpl.h"
#include "kiv.pxlt/editor/pxleditorimpl.h"
#include "kiv.pxlt/ids.h"
#include "kiv.pxlt/ipxleditor.h"
#include "kiv.pxlt/ipxlutil.h"
#include "kiv.pxlt/properties/entityrows.h"
#include "kiv/base/textutils.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/variant.h"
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

constexpr uint16_t kAccessInPlace = 0x08;

// The row path below the root as the property editor's field key ("category.name").
std::wstring fieldKeyOf(const data::Record& row) {
    std::wstring key;
    for (const data::Record* at = &row; at->const_parent().isValid(); at = &at->const_parent()) {
        key = toWString(at->keyword()) + (key.empty() ? L"" : L"." + key);
    }
    return key;
}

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

PropertyViewImpl::PropertyViewImpl(MetaObject* meta, IComponent* parent)
    : PropertyDock("pxlproperty.", kDefinitionsUrl) {
    runtimeData().create(meta, this, parent, true);
    utility_.____attach(createComponent(std::string(kPxlUtilClass), nullptr));
    buildDock(tr(std::string("kiv.pxlt.PXLPropertyView.title"), std::wstring(L"图元属性")));
}

PropertyViewImpl::~PropertyViewImpl() {
    if (kx::View* view = drawingView()) {
        if (view->propertyEditor().handler() == &handler_) view->propertyEditor().attach(nullptr);
    }
    leaveDocument();
    releaseDock();
    runtimeData().release();
    // The module and the focus unit are children and went with the runtime data.
    core_.detachFocusUnit();
}

kx::View* PropertyViewImpl::drawingView() const {
    return view_ != nullptr && kx::View::isAlive(view_) ? view_ : nullptr;
}

PXLFileImpl* PropertyViewImpl::document() const {
    return dynamic_cast<PXLFileImpl*>(document_.get());
}

void PropertyViewImpl::leaveDocument() {
    if (PXLFileImpl* file = document()) file->removeObserver(&observer_);
    editor_.reset();
    document_.reset();
    view_ = nullptr;
}

// --- attaching --------------------------------------------------------------------------------

RESULT PropertyViewImpl::setEditor(IComponent* editor) {
    closing_ = false;
    if (editor != nullptr && !component_exist(editor)) editor = nullptr;
    if (editor == nullptr) {
        leaveDocument();
        core_.showRecord(data::Record());
        return RESULT_OK;
    }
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
    if (document == nullptr) return RESULT_OK;
    document_.assign(document);
    document->addObserver(&observer_);
    if (QPxlView* widget = PXLEditorImpl::pxlView(editor)) {
        view_ = &widget->kxview();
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
    closing_ = true;
    core_.showRecord(data::Record());
    if (editor == nullptr) return RESULT_OK;
    if (kx::View* view = drawingView()) {
        if (view->propertyEditor().handler() == &handler_) view->propertyEditor().attach(nullptr);
    }
    leaveDocument();
    return RESULT_OK;
}

// --- rows -------------------------------------------------------------------------------------

void PropertyViewImpl::refresh() {
    enumerationKinds_.clear();
    kx::View* view = drawingView();
    if (view == nullptr || closing_) return;
    rows_.clear();
    core_.working_.copyFrom(core_.pristine_, true);
    if (!buildEntityRows(view->propertyEditor(), core_.templates_, rows_, core_.working_,
                         enumerationKinds_)) {
        return;
    }
    if (!core_.working_.as(core_.given_)) core_.handDefinitions();
    core_.showRecord(rows_);
}

// --- editing ----------------------------------------------------------------------------------

RESULT PropertyViewImpl::onPropertyEdit(const std::string& oid, const std::wstring&) {
    const data::Record& row = rows_.const_atIndexPath(oid);
    if (!row.isValid() || oid.empty()) return RESULT_OK;
    kx::View* view = drawingView();
    if (view == nullptr) return RESULT_NONE;
    kx::PropertyEditor& editor = view->propertyEditor();
    const std::string typeKey = rowTypeKey(row, core_.templates_.prefix());
    if (isSubPropertyKey(typeKey)) {
        const kx::PropertyEditor::Field& field = editor.at(fieldKeyOf(row.const_parent()));
        return field.isValid() && (field.access() & kAccessInPlace) ? RESULT_OK : RESULT_NONE;
    }
    const std::wstring fieldKey = fieldKeyOf(row);
    bool ownEditor = false;
    row.getValueByName("pxledit", ownEditor);
    if (ownEditor) {
        kx::Variable edited;
        const kx::RESULT answer = editor.editValueByEditor(fieldKey, edited);
        if (answer != kx::RES_SUCCESS && answer != kx::PropertyEditor::EditCancelled) {
            std::string name;
            row.getValueByName("name", name);
            core_.showFailure(L"设置属性" + toWString(name) + L"值失败。");
        }
        return RESULT_NONE;
    }
    const kx::PropertyEditor::Field& field = editor.at(fieldKey);
    return field.isValid() && (field.access() & kAccessInPlace) ? RESULT_OK : RESULT_NONE;
}

RESULT PropertyViewImpl::onValueChanged(const std::string& oid, const std::wstring& field,
                                        const data::Record& value) {
    return core_.queueChange(this, rows_, oid, field, value);
}

RESULT PropertyViewImpl::onRunLater(const std::list<data::Variant>& items) {
    // Every edit of the turn, in the order the record view stored them.
    core_.forEachChange(items, rows_,
                        [this](const DeferredChange& change) { applyDeferredChange(change); });
    return RESULT_OK;
}

void PropertyViewImpl::applyDeferredChange(const DeferredChange& change) {
    const data::Record& row = *change.row;
    if (isSubPropertyKey(change.typeKey)) {
        const data::Record& composite = row.const_parent();
        std::string name;
        composite.getValueByName("name", name);
        if (!writeSubValue(change.typeKey, fieldKeyOf(composite), change.value)) {
            core_.showFailure(failureText(name));
            refresh();
        } else if (PXLFileImpl* file = document()) {
            file->notifyChanged(kChangeObjects);
        }
        return;
    }
    std::string name;
    row.getValueByName("name", name);
    if (!writeValue(change.typeKey, fieldKeyOf(row), change.value)) {
        core_.showFailure(failureText(name));
        refresh();
        return;
    }
    // The property editor's writes do not reach the document's change flag.
    PXLFileImpl* file = document();
    if (file != nullptr) file->notifyChanged(kChangeObjects);
    if (name == "id" && file != nullptr && !change.newId.empty()) {
        file->objectIdChanged(change.oldId, change.newId);
    }
}

bool PropertyViewImpl::writeValue(const std::string& typeKey, const std::wstring& fieldKey,
                                  const data::Variant& value) {
    kx::View* view = drawingView();
    if (view == nullptr) return false;
    kx::Variable converted;
    PropertyTemplates::Conversion made = core_.templates_.convertValue(typeKey, value, converted);
    if (made == PropertyTemplates::Conversion::NoEntry) {
        for (const auto& [key, kind] : enumerationKinds_) {
            if (core_.templates_.prefix() + key != typeKey) continue;
            made = PropertyTemplates::convertEnumerated(kind, value, converted);
            break;
        }
    }
    if (made != PropertyTemplates::Conversion::Converted) return false;
    return view->propertyEditor().modifyValueByEditor(fieldKey, converted) == kx::RES_SUCCESS;
}

bool PropertyViewImpl::writeSubValue(const std::string& typeKey, const std::wstring& fieldKey,
                                     const data::Variant& value) {
    kx::View* view = drawingView();
    if (view == nullptr) return false;
    kx::PropertyEditor& editor = view->propertyEditor();
    const kx::PropertyEditor::Field& field = editor.at(fieldKey);
    kx::Variable shown;
    shown.copy(field.value());
    if (!field.isValid() || core_.templates_.convertSubValue(typeKey, value, shown) !=
                                PropertyTemplates::Conversion::Converted) {
        return false;
    }
    std::vector<kx::DbObjectReader> owners;
    for (int i = 0; i < field.ownerCount(); ++i) owners.push_back(field.at(i));
    const std::string name = field.name();
    const bool written = core_.changeMemberOnEach(*view, owners, name, typeKey, value);
    editor.updateValue();
    editor.propertyChanged();
    return written;
}

bool PropertyViewImpl::isSubPropertyKey(const std::string& typeKey) {
    bool result = false;
    if (auto* utility = IPxlUtil::cast(utility_.component())) {
        utility->isSubPropertyKey(toWString(typeKey), result);
    }
    return result || core_.templates_.isSubPropertyKey(typeKey);
}

}  // namespace kiv::pxlt
