#pragma once
// A cell editor: edits one cell's value in place for the view grid and reports to the
// component plugged into its "EditorEventHandler" feature ("endEdit", "cancelEdit", "nextEdit",
// "onEditorDataChanged", each with the editor). The operation order is fixed; the mouse, key
// and paint records are for callers in the process.

#include <string>

#include "kiv.grid/cellevents.h"
#include "kiv.grid/rowhandle.h"
#include "kiv/base/result.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv::data {
class Variant;
}

namespace kiv::grid {

class IEditor : public BasicComponent {
public:
    KIV_INTERFACE(IEditor, "kiv.grid.IEditor")

    // The edited row (the grid's opaque handle) and field.
    virtual RESULT location(RowHandle& row, std::string& field) = 0;
    virtual RESULT setErrorStatus(bool error) = 0;
    virtual RESULT errorStatus(bool& error) = 0;
    virtual RESULT setRequiredStatus(bool required) = 0;
    virtual RESULT requiredStatus(bool& required) = 0;
    // The render helper of the grid that edits, given at creation.
    virtual IComponent* model() = 0;
    virtual IComponent* widget() = 0;
    virtual IComponent* validator() = 0;
    virtual RESULT setEventHandler(IComponent* handler) = 0;
    virtual RESULT clearEventHandler() = 0;
    virtual RESULT setValidator(IComponent* validator) = 0;
    virtual RESULT editorType(int& type) = 0;
    virtual RESULT editorReserved1() = 0;
    virtual RESULT init(const std::string& key, const data::Variant& value) = 0;
    virtual RESULT setValue(const std::string& field, const data::Variant& value) = 0;
    virtual RESULT getValue(const std::string& field, data::Variant& value) = 0;
    virtual RESULT create(IComponent* model, RowHandle row, const std::string& field,
                          IComponent* style, IComponent* parentWidget) = 0;
    virtual RESULT connectWidget() = 0;
    virtual RESULT sizeHint(IComponent* style, int& width, int& height) = 0;
    // 33 when handled and the view must repaint.
    virtual RESULT mouseMoveEvent(const MouseInfo* mouse) = 0;
    virtual RESULT mousePressEvent(const MouseInfo* mouse) = 0;
    virtual RESULT mouseReleaseEvent(const MouseInfo* mouse) = 0;
    virtual RESULT mouseDoubleClickEvent(const MouseInfo* mouse) = 0;
    virtual RESULT keyPressEvent(const KeyInfo* key) = 0;
    virtual RESULT showPopup(bool show) = 0;
    virtual RESULT editorReserved2() = 0;
    virtual RESULT draw(const DrawContext* context) = 0;
    virtual RESULT editorReserved3() = 0;
};

}  // namespace kiv::grid
