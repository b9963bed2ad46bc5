#pragma once
// The model behind a property panel: the fields of the selected objects, merged over all of them,
// and the writes that change every selected object in one undoable action.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "kivcommon/api.h"
#include "kx/base/encoding.h"
#include "kx/base/result.h"
#include "kx/data/data.h"
#include "kx/object/propertyrows.h"
#include "kx/value/objectref.h"
#include "kx/value/parametertable.h"
#include "kx/value/variable.h"

namespace kx {

class DbObject;
class View;

class KIV_API PropertyEditor : public IPropertyRows {
public:
    // One editable property shown for one or more objects.
    class Field {
    public:
        Field(const std::string& name, const std::wstring& label, const std::wstring& key);
        ~Field();
        Field(const Field&) = delete;
        Field& operator=(const Field&) = delete;

        const std::string& name() const { return name_; }
        const std::wstring& label() const { return label_; }
        // The key: group title, "." and the property name.
        const std::wstring& group() const { return group_; }
        const Variable& value() const { return value_; }
        uint16_t access() const { return access_; }
        const Data& enumDefine() const { return enumeration_; }
        bool isSingle() const { return single_; }
        int ownerCount() const { return static_cast<int>(owners_.size()); }
        // The owner at the index, or the none reference.
        const DbObjectReader& at(int index) const;

        bool isValid() const { return this != &none(); }
        static Field& none();

    private:
        friend class PropertyEditor;

        std::string name_;
        std::wstring label_;
        std::wstring group_;
        Variable value_;
        bool single_ = false;
        uint16_t access_ = 0;
        Data enumeration_;
        std::vector<DbObjectReader*> owners_;
    };

    // A panel showing the fields; it reads the editor it is attached to when told.
    class IHandler {
    public:
        virtual ~IHandler();
        virtual void onPropertyChanged() = 0;
        virtual void onSelectionChanged() = 0;
        // The editor it is attached to, or null.
        PropertyEditor* editor() const { return editor_; }

    private:
        friend class PropertyEditor;
        PropertyEditor* editor_ = nullptr;
    };

    // The answer of an interactive edit that the user refused or cancelled.
    static constexpr RESULT EditCancelled = static_cast<RESULT>(8);

    explicit PropertyEditor(View& view);
    // A stand-alone editor: the none view.
    PropertyEditor();
    virtual ~PropertyEditor();
    PropertyEditor(const PropertyEditor&) = delete;
    PropertyEditor& operator=(const PropertyEditor&) = delete;

    // Adds or merges a field described directly.
    bool append(const std::string& name, const std::wstring& label, DbObject* owner,
                const std::wstring& group, bool mergeable, const Variable& value, bool single,
                uint16_t access, const Data& enumeration);
    // Adds or merges the field of one class property of the object.
    bool append(DbObject* object, const ParameterTable::Property& property) override;
    // The object's class property of that name.
    bool append(const std::string& name, DbObject* object);

    int count() const { return static_cast<int>(fields_.size()); }
    Field& at(int index);
    Field& at(const std::wstring& key);
    int objectCount() const { return static_cast<int>(objects_.size()); }
    const DbObjectReader& objectAt(int index) const;

    View& view() const;
    IHandler* handler() const { return handler_; }

    // Rebuilds the fields for the objects; always true.
    bool setSelection(View* view, const std::vector<DbObjectReader>& objects);
    void reset();
    // Refreshes every field's value from its first live owner; always false.
    bool updateValue();
    void propertyChanged();
    void selectionChanged();
    bool selectChanged() const { return selectionChanged_; }

    // Null detaches the current handler.
    void attach(IHandler* handler);

    // Edits the field's value interactively (a dialog of the first owner) and writes it to every
    // owner; the new value goes to out.
    RESULT editValueByEditor(const std::wstring& key, Variable& out);
    // Writes the value to every owner of the field.
    RESULT modifyValueByEditor(const std::wstring& key, const Variable& value);

private:
    void detachHandler();
    void removeField(Field* field);
    // Writes into the field's owners in one action; with interactive, the first live owner's
    // edit dialog gives the value first.
    RESULT writeField(Field& field, bool interactive, Variable& value);

    std::vector<Field*> fields_;
    std::map<std::wstring, Field*, Utf16Less> index_;
    std::vector<DbObjectReader> objects_;
    std::set<std::string> excluded_;
    IHandler* handler_ = nullptr;
    View* view_ = nullptr;
    // Counts rebuilds, so a write can tell whether its field survived.
    unsigned generation_ = 0;
    bool selectionChanged_ = false;
};

}  // namespace kx
