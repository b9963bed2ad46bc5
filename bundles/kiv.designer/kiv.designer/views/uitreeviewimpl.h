#pragma once
// The UI object tree view: the class and its own procedures.

#include "kiv.designer/iuitreeview.h"
#include "kiv/component/feature.h"

namespace kiv::designer {

// Pending: the bundle declares the class's own procedures; the class is built later.
class UITreeViewImpl : public IUITreeView {
public:
    virtual RESULT onEditorCreate(const Feature& editor) = 0;
    virtual RESULT onEditorActivate(const Feature& editor) = 0;
    virtual RESULT onEditorDestroy(const Feature& editor) = 0;
    virtual RESULT onUiDefineChanged() = 0;
    virtual RESULT onNodeSelected(const std::string& path) = 0;
    virtual RESULT onNodeDoubleClicked(const std::string& path) = 0;
    virtual RESULT onDeleteObject(const Feature& action) = 0;
    virtual RESULT onRenameObject(const Feature& action) = 0;
};

}  // namespace kiv::designer
