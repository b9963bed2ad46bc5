#include "kx/edit/ieditor.h"

#include "kx/edit/editordefine.h"
#include "kx/view/uiview.h"

namespace kx {

IEditor::IEditor(EditorDefine& definition, View& view) : definition_(definition), view_(view) {}

IEditor::~IEditor() = default;

const std::string& IEditor::name() const {
    return definition_.className();
}

bool IEditor::isActive(View* view, const IEditor* editor) {
    return View::isAlive(view) && view->editor() == editor;
}

}  // namespace kx
