#pragma once
// The editor host: a drop-down cell editor that shows an inner editor with an arrow button and
// opens a popup holding a popup editor or a popup render; it is also the event handler of the
// editors it hosts ("endEdit", "cancelEdit", "nextEdit", "onEditorDataChanged", each with the
// reporting editor).

#include "kiv.grid/ieditor.h"

namespace kiv::data {
class Record;
}

namespace kiv::grid {

class IEditorEx : public IEditor {
public:
    KIV_INTERFACE(IEditorEx, "kiv.grid.IEditorEx")

    // Declared without effect.
    virtual RESULT setPopupInfo(const data::Record& info) = 0;
    virtual RESULT popupInfo(data::Record& info) = 0;
    virtual RESULT setEditorInfo(const data::Record& info) = 0;
    virtual RESULT editorInfo(data::Record& info) = 0;
    // 1 shows the popup content inside the grid view; any other style uses a tool window.
    virtual RESULT setPopupStyle(int style) = 0;
    virtual RESULT popupStyle(int& style) = 0;
    virtual RESULT endEdit(IComponent* source) = 0;
    virtual RESULT cancelEdit(IComponent* source) = 0;
    virtual RESULT nextEdit(IComponent* source) = 0;
    // 5 while a change is being copied already.
    virtual RESULT onEditorDataChanged(IComponent* source) = 0;
};

}  // namespace kiv::grid
