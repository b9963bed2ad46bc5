#pragma once
// ds::SceneView: what the function model asks of the module's UI view, by the view's designer
// operations. The module view hands the model one over the live "kiv.gui.UiView"; component()
// is null once that view is gone, and the model then asks nothing.

#include <QSize>
#include <string>
#include <vector>

#include "kiv.gui/iteminfo.h"
#include "kiv/base/result.h"

namespace kiv {
class IComponent;
namespace data {
class Record;
}
}  // namespace kiv

namespace ds {

using PartType = kiv::gui::ItemInfo;

class SceneView {
public:
    virtual ~SceneView() = default;

    virtual kiv::IComponent* component() const = 0;
    // The class and class id of the node at a path (the feature id is left as it was).
    virtual kiv::RESULT itemInfo(const std::string& path, PartType& out) = 0;
    // The node's value of the design property the record's keyword names.
    virtual kiv::RESULT getItemProperty(const std::string& path, kiv::data::Record& property,
                                        bool& has) = 0;
    // The scene root's name, then every node's dotted path, depth first.
    virtual kiv::RESULT allPaths(std::vector<std::string>& paths) = 0;
    virtual kiv::RESULT addComponent(const std::string& path, const PartType& type,
                                     const kiv::data::Record& properties, int index,
                                     kiv::IComponent*& created) = 0;
    // Inserts another UI view as a node; on refusal the caller keeps the view.
    virtual kiv::RESULT adoptComponent(const std::string& path, kiv::IComponent* view,
                                       const kiv::data::Record& properties, int index) = 0;
    // The view's "taborder" into the module's "extend" record.
    virtual kiv::RESULT writeTabOrder(kiv::data::Record& extend) = 0;
    virtual kiv::RESULT setMode(int mode) = 0;
    virtual kiv::RESULT designSize(QSize& size) = 0;
    virtual kiv::RESULT removeNode(const std::string& path) = 0;
    // The module's "extend" record (tab order and the like) after a load.
    virtual kiv::RESULT applyExtend(const kiv::data::Record& extend) = 0;
    virtual kiv::RESULT setModifiedState(bool modified) = 0;
};

}  // namespace ds
