#include "kx/edit/selecteditor.h"

namespace kx {

SelectEditor::SelectEditor(EditorDefine& definition, View& view) : DefaultEditor(definition, view) {}

IEditor* SelectEditor::create(EditorDefine& definition, View& view) {
    return new SelectEditor(definition, view);
}

}  // namespace kx
