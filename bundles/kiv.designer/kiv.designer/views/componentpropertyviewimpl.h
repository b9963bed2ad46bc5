#pragma once
// The component property view: the class and its own procedures.

#include "kiv.designer/icomponentpropertyview.h"
#include "kiv/component/feature.h"

namespace kiv::designer {

// Pending: the bundle declares the class's own procedures; the class is built later.
class ComponentPropertyViewImpl : public IComponentPropertyView {
public:
    virtual RESULT onEditorCreate(const Feature& editor) = 0;
    virtual RESULT onEditorActivate(const Feature& editor) = 0;
    virtual RESULT onEditorDestroy(const Feature& editor) = 0;
    virtual RESULT onPropertyChanged(const std::string& name) = 0;
    virtual RESULT onSelectionChanged() = 0;
    virtual RESULT onUiDefineChanged() = 0;
    virtual RESULT onRefreshProperties(const Feature& action) = 0;
};

}  // namespace kiv::designer
