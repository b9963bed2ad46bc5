#include "kx/edit/ieditor.h"

#include "kx/edit/editordefine.h"

namespace kx {

IEditor::IEditor(EditorDefine& definition, View& view) : definition_(definition), view_(view) {}

IEditor::~IEditor() = default;

const std::string& IEditor::name() const {
    return definition_.className();
}

}  // namespace kx
