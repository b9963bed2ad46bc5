#pragma once
// The bind editor: picks the entity whose data binding is to be edited.

#include "kx/edit/defaulteditor.h"

namespace kx {

class BindEditor : public DefaultEditor {
public:
    BindEditor(EditorDefine& definition, View& view);
    // The factory of the "BindEditor" kind.
    static IEditor* create(EditorDefine& definition, View& view);

    Features features() const override { return Features(FeatureSingleEntity | FeatureBind); }
};

}  // namespace kx
