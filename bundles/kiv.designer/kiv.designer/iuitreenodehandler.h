#pragma once
// "kiv.designer.IUiTreeNodeHandler": the node handler of the UI object tree serving one
// top-level object of a design and everything below it.

#include "kiv.grid/inodehandler.h"
#include "kiv/base/result.h"
#include "kiv/component/interfacecast.h"

namespace kiv::data {
class RecordRef;
}  // namespace kiv::data

namespace kiv::designer {

class IUiTreeNodeHandler : public grid::INodeHandler {
public:
    KIV_INTERFACE(IUiTreeNodeHandler, "kiv.designer.IUiTreeNodeHandler")

    virtual RESULT setTreeView(IComponent* treeView) = 0;
    // The design widget and the tree record's child holding the object; registers its nodes.
    virtual RESULT setDesign(IComponent* designWidget, const data::RecordRef& root) = 0;
};

}  // namespace kiv::designer
