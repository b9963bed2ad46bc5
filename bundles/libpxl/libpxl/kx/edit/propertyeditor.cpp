#include "kx/edit/propertyeditor.h"

#include "kx/base/language.h"
#include "kx/model/actionhistory.h"
#include "kx/model/model.h"
#include "kx/object/classdefine.h"
#include "kx/object/dbobject.h"
#include "kx/view/uiview.h"

namespace kx {

namespace {

constexpr uint16_t kAccessShown = ParameterTable::Property::AccessEditor;
constexpr uint16_t kAccessMergeable = ParameterTable::Property::AccessMultiEdit;

std::wstring fieldKey(const std::wstring& group, const std::string& name) {
    return group + L"." + toWString(name);
}

// The class's enumeration node for the property, or the none tree.
const Data& enumerationOf(const DbObject* object, const ParameterTable::Property& property) {
    if (!property.hasEnum()) return Data::none();
    const ClassDefine* definition = object->classDefine();
    if (!definition || !definition->isValid()) return Data::none();
    return definition->enums().const_at(property.enumName());
}

}  // namespace

// ---- Field

PropertyEditor::Field::Field(const std::string& name, const std::wstring& label,
                             const std::wstring& key)
    : name_(name), label_(label), group_(key) {}

PropertyEditor::Field::~Field() {
    for (DbObjectReader* owner : owners_) delete owner;
}

const DbObjectReader& PropertyEditor::Field::at(int index) const {
    if (index < 0 || index >= static_cast<int>(owners_.size())) return DbObjectReader::none();
    return *owners_[index];
}

PropertyEditor::Field& PropertyEditor::Field::none() {
    static Field* const field = new Field(std::string(), std::wstring(), std::wstring());
    return *field;
}

// ---- IHandler

PropertyEditor::IHandler::~IHandler() {
    if (editor_ && editor_->handler_ == this) editor_->detachHandler();
}

// ---- PropertyEditor

PropertyEditor::PropertyEditor(View& view) : view_(&view), selectionChanged_(true) {}

PropertyEditor::PropertyEditor() = default;

PropertyEditor::~PropertyEditor() {
    reset();
    if (handler_) detachHandler();
}

View& PropertyEditor::view() const {
    return view_ ? *view_ : View::none();
}

bool PropertyEditor::append(const std::string& name, const std::wstring& label, DbObject* owner,
                            const std::wstring& group, bool mergeable, const Variable& value,
                            bool single, uint16_t access, const Data& enumeration) {
    if (!owner || !(access & kAccessShown) || excluded_.count(name)) return false;
    const std::wstring key = fieldKey(group, name);
    auto found = index_.find(key);
    if (found == index_.end()) {
        auto* field = new Field(name, label, key);
        if (!field->value_.set(value, false)) {
            delete field;
            return false;
        }
        field->owners_.push_back(new DbObjectReader(owner));
        field->single_ = single;
        field->access_ = access;
        if (enumeration.isValid()) field->enumeration_.copyFrom(enumeration);
        index_[key] = field;
        fields_.push_back(field);
        return true;
    }
    Field* field = found->second;
    if (!mergeable || single || field->single_ || !field->enumeration_.as(enumeration)) {
        excluded_.insert(name);
        removeField(field);
        return false;
    }
    if (!field->value_.isCompatible(value.type())) return false;
    field->owners_.push_back(new DbObjectReader(owner));
    return true;
}

bool PropertyEditor::append(DbObject* object, const ParameterTable::Property& property) {
    if (!object || !property.isValid() || !property.hasAccess(kAccessShown)) return false;
    const std::string& name = property.name();
    if (excluded_.count(name)) return false;
    const std::wstring key = fieldKey(property.group(), name);
    const Data& enumeration = enumerationOf(object, property);
    auto found = index_.find(key);
    if (found == index_.end()) {
        const ClassDefine* declaring = property.owner();
        const std::string context = "t_" + (declaring ? declaring->name() : std::string());
        auto* field = new Field(name, tr(context, toWString(name)), key);
        Variable value;
        if (object->get(name, value, PRR_NORMAL) != RES_SUCCESS ||
            !field->value_.set(value, false)) {
            delete field;
            return false;
        }
        if (enumeration.isValid()) field->enumeration_.copyFrom(enumeration);
        field->access_ = property.access();
        field->single_ = false;
        field->owners_.push_back(new DbObjectReader(object));
        index_[key] = field;
        fields_.push_back(field);
        return true;
    }
    Field* field = found->second;
    if (!property.hasAccess(kAccessMergeable) || field->single_ ||
        !field->enumeration_.as(enumeration)) {
        excluded_.insert(name);
        removeField(field);
        return false;
    }
    if (!field->value_.isCompatible(property.type())) return false;
    field->owners_.push_back(new DbObjectReader(object));
    return true;
}

bool PropertyEditor::append(const std::string& name, DbObject* object) {
    if (!object) return false;
    const ClassDefine* definition = object->classDefine();
    if (!definition) return false;
    return append(object, definition->findPropertyDefine(name));
}

PropertyEditor::Field& PropertyEditor::at(int index) {
    if (index < 0 || index >= count()) return Field::none();
    return *fields_[index];
}

PropertyEditor::Field& PropertyEditor::at(const std::wstring& key) {
    auto found = index_.find(key);
    return found == index_.end() ? Field::none() : *found->second;
}

const DbObjectReader& PropertyEditor::objectAt(int index) const {
    if (index < 0 || index >= objectCount()) return DbObjectReader::none();
    return objects_[index];
}

bool PropertyEditor::setSelection(View* view, const std::vector<DbObjectReader>& objects) {
    reset();
    objects_ = objects;
    if (view && view->isValid()) view->writeToPropertyEditor(*this);
    for (const DbObjectReader& reader : objects_) {
        if (DbObject* object = reader.object()) object->writeToPropertyEditor(*this);
    }
    const auto wanted = static_cast<int>(objects_.size());
    if (wanted > 1) {
        for (int i = count() - 1; i >= 0; --i) {
            Field* field = fields_[i];
            const int owners = field->ownerCount();
            if (owners == wanted || (field->single_ && owners == 1)) continue;
            removeField(field);
        }
    }
    selectionChanged_ = false;
    if (handler_) handler_->onSelectionChanged();
    return true;
}

void PropertyEditor::reset() {
    ++generation_;
    index_.clear();
    for (Field* field : fields_) delete field;
    fields_.clear();
    objects_.clear();
    excluded_.clear();
    selectionChanged_ = true;
}

bool PropertyEditor::updateValue() {
    if (fields_.empty()) return false;
    for (Field* field : fields_) {
        for (DbObjectReader* owner : field->owners_) {
            DbObject* object = owner->object();
            if (!object) continue;
            Variable value;
            RESULT result = object->onPropertyEditor_Get(*this, field->name_, value);
            if (result == RES_NOT_HANDLED) result = object->get(field->name_, value, PRR_NORMAL);
            if (result == RES_SUCCESS) field->value_.set(value, false);
            break;
        }
    }
    if (handler_) handler_->onPropertyChanged();
    return false;
}

void PropertyEditor::propertyChanged() {
    if (handler_) handler_->onPropertyChanged();
}

void PropertyEditor::selectionChanged() {
    if (handler_) handler_->onSelectionChanged();
}

void PropertyEditor::attach(IHandler* handler) {
    if (!handler) {
        if (handler_) detachHandler();
        return;
    }
    if (handler_ == handler) return;
    if (handler_) detachHandler();
    if (handler->editor_) handler->editor_->detachHandler();
    handler->editor_ = this;
    handler_ = handler;
}

RESULT PropertyEditor::editValueByEditor(const std::wstring& key, Variable& out) {
    auto found = index_.find(key);
    if (found == index_.end()) return RES_NOT_HANDLED;
    Variable value;
    const RESULT result = writeField(*found->second, true, value);
    if (result != RES_SUCCESS) return result;
    out.set(value, true);
    return RES_SUCCESS;
}

RESULT PropertyEditor::modifyValueByEditor(const std::wstring& key, const Variable& value) {
    auto found = index_.find(key);
    if (found == index_.end()) return RES_NOT_HANDLED;
    Variable written(value);
    return writeField(*found->second, false, written);
}

void PropertyEditor::detachHandler() {
    if (handler_) handler_->editor_ = nullptr;
    handler_ = nullptr;
}

void PropertyEditor::removeField(Field* field) {
    ++generation_;
    auto found = index_.find(field->group_);
    if (found != index_.end() && found->second == field) index_.erase(found);
    for (auto it = fields_.begin(); it != fields_.end(); ++it) {
        if (*it == field) {
            fields_.erase(it);
            break;
        }
    }
    delete field;
}

RESULT PropertyEditor::writeField(Field& field, bool interactive, Variable& value) {
    if (field.owners_.empty()) return RES_ERROR;
    View& editingView = view();
    Model& model = editingView.model();
    // A stand-alone editor has no model to record into.
    const bool recording = model.isValid();
    // Writes let the views react, and a view may rebuild this editor: the field is read only
    // while the editor has not been rebuilt.
    const unsigned generation = generation_;
    const std::string name = field.name_;
    std::vector<DbObjectReader> owners;
    owners.reserve(field.owners_.size());
    for (DbObjectReader* owner : field.owners_) owners.push_back(*owner);

    Action& action = recording ? model.beginAction("修改属性:" + name) : Action::none();
    RESULT result = RES_SUCCESS;
    bool haveValue = !interactive;
    for (const DbObjectReader& owner : owners) {
        DbObject* object = owner.object();
        if (!object) continue;
        if (!haveValue) {
            const Variable& current = generation == generation_ ? field.value_ : Variable();
            if (!object->edit(editingView, name, current, value)) {
                if (recording) model.cancelAction();
                return EditCancelled;
            }
            haveValue = true;
        }
        action.appendModifyObject(object, name);
        if (object->readFromPropertyEditor(*this, name, value) == RES_ERROR) result = RES_ERROR;
    }
    if (recording) model.endAction(true);
    if (generation == generation_ && !field.value_.set(value, true)) result = RES_ERROR;
    return result;
}

// ---- DbObject's side of the property editor, kept with the editor

RESULT DbObject::writeToPropertyEditor(PropertyEditor& editor) {
    const RESULT result = onWriteToPropertyEditor(editor);
    ClassDefine* definition = classDefine();
    if (definition && definition->writeToPropertyEditor(editor, this)) return RES_SUCCESS;
    return result;
}

RESULT DbObject::getThroughEditorHook(const std::string& name, Variable& value) const {
    const PropertyEditor editor;
    return onPropertyEditor_Get(editor, name, value);
}

RESULT DbObject::setThroughEditorHook(const std::string& name, const Variable& value) {
    const PropertyEditor editor;
    return onPropertyEditor_Set(editor, name, value);
}

}  // namespace kx
