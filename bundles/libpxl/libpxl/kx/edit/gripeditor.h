#pragma once
// The grip editor: reshapes one entity at a time through its grips.

#include "kx/edit/defaulteditor.h"

namespace kx {

class GripEditor : public DefaultEditor {
public:
    GripEditor(EditorDefine& definition, View& view);
    // The factory of the "GripEditor" kind.
    static IEditor* create(EditorDefine& definition, View& view);

    Features features() const override { return Features(FeatureSingleEntity | FeatureGrip | FeatureTransform); }
};

}  // namespace kx
