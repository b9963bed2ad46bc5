#pragma once
// A cell editor: edits one cell's value for the view grid. The operation order is fixed.

#include <string>

#include "kiv.grid/cellevents.h"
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

    // The edited row (an opaque number of the grid, never an address) and field.
    virtual RESULT getRecord(unsigned long long& row, std::string& field) = 0;
    virtual RESULT setErrorStatus(bool error) = 0;
    virtual RESULT getErrorStatus(bool& error) = 0;
    virtual RESULT setRequiredStatus(bool required) = 0;
    virtual RESULT getRequiredStatus(bool& required) = 0;
    virtual IComponent* helper() = 0;
    virtual IComponent* widget() = 0;
    virtual IComponent* validator() = 0;
    virtual bool installEditorEventHandler(IComponent* handler) = 0;
    virtual bool uninstallEditorEventHandler(IComponent* handler) = 0;
    virtual RESULT setValidator(IComponent* validator) = 0;
    virtual RESULT getKind(int& kind) = 0;
    virtual RESULT reserved13() = 0;
    virtual RESULT setAttribute(const std::string& name, const data::Variant& value) = 0;
    virtual RESULT setValue(const std::string& name, const data::Variant& value) = 0;
    virtual RESULT getValue(const std::string& name, data::Variant& value) = 0;
    virtual RESULT attach(IComponent* host, unsigned long long row, const std::string& field,
                          IComponent* style, IComponent* parentWidget) = 0;
    virtual RESULT connectSignals() = 0;
    virtual RESULT sizeHint(IComponent* style, int& width, int& height) = 0;
    virtual RESULT onMouseMove(const MouseInfo* event) = 0;
    virtual RESULT onMousePress(const MouseInfo* event) = 0;
    virtual RESULT onMouseRelease(const MouseInfo* event) = 0;
    virtual RESULT onMouseDoubleClick(const MouseInfo* event) = 0;
    virtual RESULT onKey(const KeyInfo* event) = 0;
    virtual RESULT activate(bool active) = 0;
    virtual RESULT reserved26() = 0;
    virtual RESULT paint(const DrawContext* context) = 0;
    virtual RESULT reserved28() = 0;
};

}  // namespace kiv::grid
