#pragma once
// The widget signals a drop-down cell editor hears: its own widget's paint, mouse release, key
// release, hide and timer signals and its popup window's paint and resize signals, each by the
// procedure of the same name ("onEditorPaint" ... "onPopupResizeEvent") of the editor.

namespace kiv {
class IComponent;
}

namespace kiv::grid {

// Connects the editor widget's signals and, with one, the popup window's to `editor`.
void connectDropDownSignals(IComponent* editorWidget, IComponent* popupWindow, IComponent* editor);
// Lets the same connections go.
void disconnectDropDownSignals(IComponent* editorWidget, IComponent* popupWindow,
                               IComponent* editor);

}  // namespace kiv::grid
