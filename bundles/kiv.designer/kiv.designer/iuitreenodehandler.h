#pragma once
// "kiv.designer.IUiTreeNodeHandler": the node handler of the UI object tree, serving the nodes
// of the UI definition of the editor it follows.

#include "kiv.grid/inodehandler.h"
#include "kiv/base/result.h"
#include "kiv/component/interfacecast.h"

namespace kiv::designer {

class IUiTreeNodeHandler : public grid::INodeHandler {
public:
    KIV_INTERFACE(IUiTreeNodeHandler, "kiv.designer.IUiTreeNodeHandler")

    virtual RESULT setEditor(IComponent* editor) = 0;
    virtual RESULT clearEditor() = 0;
};

}  // namespace kiv::designer
