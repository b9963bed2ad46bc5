#include "kx/edit/bindeditor.h"

namespace kx {

BindEditor::BindEditor(EditorDefine& definition, View& view) : DefaultEditor(definition, view) {}

IEditor* BindEditor::create(EditorDefine& definition, View& view) {
    return new BindEditor(definition, view);
}

}  // namespace kx
