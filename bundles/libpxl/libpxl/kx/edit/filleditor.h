#pragma once
// The fill editor: edits the gradient fills of one entity through brush grips.

#include "kx/edit/defaulteditor.h"

namespace kx {

class FillEditor : public DefaultEditor {
public:
    FillEditor(EditorDefine& definition, View& view);
    // The factory of the "FillEditor" kind.
    static IEditor* create(EditorDefine& definition, View& view);

    Features features() const override { return Features(FeatureSingleEntity | FeatureFill); }
};

}  // namespace kx
