#include "kx/edit/gripeditor.h"

namespace kx {

GripEditor::GripEditor(EditorDefine& definition, View& view) : DefaultEditor(definition, view) {}

IEditor* GripEditor::create(EditorDefine& definition, View& view) {
    return new GripEditor(definition, view);
}

}  // namespace kx
