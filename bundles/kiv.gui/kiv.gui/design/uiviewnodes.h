#pragma once
// UiViewNodes: the widget tree a UI view builds from a module's scene when it has no design
// layer. Each node is named by its dotted path below the scene ("scene.panel.label"); a node's
// parent is the node one segment up, or the view itself for a node right below the scene.
// Made nodes belong to the tree and go with it, children before their parents; embedded
// scenes of sub-modules belong to their modules.

#include <string>
#include <utility>
#include <vector>

#include "kiv/base/result.h"

namespace kiv {
class IComponent;
namespace data {
class Record;
}
}  // namespace kiv

namespace kiv::gui {

class UiViewNodes {
public:
    explicit UiViewNodes(IComponent* view) : view_(view) {}
    ~UiViewNodes();
    UiViewNodes(const UiViewNodes&) = delete;
    UiViewNodes& operator=(const UiViewNodes&) = delete;

    // Makes a component of the class under the parent node, places its widget there and
    // applies the property records; 0 when the path has no parent node, names a node already
    // made, or the class cannot be made.
    RESULT addNode(const std::string& path, const std::string& componentId,
                   const data::Record& properties, IComponent*& node);
    // Places a sub-module's scene under the parent node; 0 as for addNode.
    RESULT addModule(const std::string& path, IComponent* scene, const data::Record& properties);
    IComponent* find(const std::string& path) const;

    // Each child record is set as the property its keyword names, with its "____order".
    static void applyProperties(IComponent* component, const data::Record& properties);

private:
    IComponent* parentOf(const std::string& path) const;

    struct Node {
        std::string path;
        IComponent* component;
        bool owned;
    };
    IComponent* view_;
    std::vector<Node> nodes_;
};

}  // namespace kiv::gui
