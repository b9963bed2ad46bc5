/*
 * Constructs the inert editor; create returns a new heap instance as a plain IEditor.
 */
#include "kx/edit/defaulteditor.h"

namespace kx {

DefaultEditor::DefaultEditor(EditorDefine& definition, View& view) : IEditor(definition, view) {}

IEditor* DefaultEditor::create(EditorDefine& definition, View& view) {
    return new DefaultEditor(definition, view);
}

}  // namespace kx
