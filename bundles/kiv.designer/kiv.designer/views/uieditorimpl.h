#pragma once
// The UI editor: the class and its own procedures.

#include "kiv.designer/iuieditor.h"
#include "kiv/component/feature.h"

namespace kiv::designer {

// Pending: the bundle declares the class's own procedures; the class is built later.
class UIEditorImpl : public IUIEditor {
public:
    virtual RESULT onSaveAction(const Feature& action) = 0;
    virtual RESULT onUndoAction(const Feature& action) = 0;
    virtual RESULT onRedoAction(const Feature& action) = 0;
    virtual RESULT onSelectionChanged() = 0;
};

}  // namespace kiv::designer
