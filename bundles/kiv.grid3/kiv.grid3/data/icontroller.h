#pragma once
// G3::IController: what the editors, renders, bind parts and the cache reach of the controller
// that owns them (the grid's GGrid, the sheet's GSheet). Its base G3::IEditorListner holds what
// an open cell editor reports. The controller base holds the field formats and the table key
// of the display texts (fieldText).

#include <string>
#include <vector>

#include "kiv.grid3/data/fieldformat.h"

class GCache;
class GEditorFactory;
class GRenderFactories;
class QColor;
class QPaintDevice;
class QSize;
class QWidget;

namespace kiv {
class BField;
class BTree;
class IComponent;
namespace data {
class Record;
}
}  // namespace kiv

namespace G3 {

class DBObject;

class IEditorListner {
public:
    // Whether a value typed into an editor is accepted (written to the bound data at once);
    // false on a read-only view.
    virtual bool writeField(kiv::BField& field) = 0;
    // Return or Enter in the editor.
    virtual void onEditorEnter(bool focus) = 0;
    // The editor lost the focus or its dialog was accepted: end the edit with commit.
    virtual void onEditorCommit(bool focus) = 0;
    // Escape: end the edit without commit.
    virtual void onEditorCancel(bool focus) = 0;

protected:
    ~IEditorListner() = default;
};

class IController : public IEditorListner {
public:
    virtual kiv::IComponent* component() = 0;
    // Pixels per layout millimetre.
    virtual float unitScale() = 0;
    virtual float fontScale() = 0;
    virtual QPaintDevice* paintDevice() = 0;
    // The widget showing the controller, parent of the in-cell editors.
    virtual QWidget* widget() = 0;
    virtual const QSize* textPadding() = 0;
    virtual const QColor* backgroundColor() = 0;
    virtual kiv::BTree& currentTree() = 0;
    virtual bool isClickEdit() = 0;
    virtual bool containsKey(const std::string& key) = 0;
    // The editor parameters of the bind part showing the field in the record's line.
    virtual const kiv::data::Record& editorDefine(const std::string& key,
                                                  const std::wstring& field) = 0;
    virtual GCache* cache() = 0;
    virtual GRenderFactories& renderFactories() = 0;
    virtual GEditorFactory& editorFactories() = 0;
    virtual DBObject* dbObject() = 0;
    virtual void setTextMode(int mode) = 0;
    virtual int textMode() = 0;
    // Entries of a custom combo box from the owner: true when a listener supplied them.
    virtual bool initCustomCombox(const std::string* recordId, const std::wstring* field,
                                  std::vector<std::wstring>* items, bool* editable) = 0;
    virtual bool formatField(kiv::BField& field, std::wstring* text) = 0;
    virtual bool fieldTooltip(const std::string* key, const std::wstring* field,
                              std::wstring* text) = 0;
    virtual void setSupportKeyboard(bool on) = 0;
    // Text editors mark themselves for an on-screen keyboard (the property "flag").
    virtual bool supportKeyboard() = 0;

    // The display text of a field: an empty table key first takes the meta id of the field's
    // table (and keeps it); with a key the field formats apply, without one the field type's
    // own text; when that fails, formatField asks the owner.
    bool fieldText(kiv::BField& field, std::wstring& text);

    FieldFormat fieldFormats;
    std::string tableKey;

protected:
    IController() = default;
    ~IController() = default;
};

}  // namespace G3
