#include "kx/edit/filleditor.h"

namespace kx {

FillEditor::FillEditor(EditorDefine& definition, View& view) : DefaultEditor(definition, view) {}

IEditor* FillEditor::create(EditorDefine& definition, View& view) {
    return new FillEditor(definition, view);
}

}  // namespace kx
