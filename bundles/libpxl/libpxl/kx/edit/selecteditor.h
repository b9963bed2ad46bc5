#pragma once
// The selection editor: picks, moves, rotates and scales entities and edits the grips of one.

#include "kx/edit/defaulteditor.h"

namespace kx {

class SelectEditor : public DefaultEditor {
public:
    SelectEditor(EditorDefine& definition, View& view);
    // The factory of the "SelectEditor" kind.
    static IEditor* create(EditorDefine& definition, View& view);

    Features features() const override { return Features(FeatureSelect | FeatureTransform); }
};

}  // namespace kx
