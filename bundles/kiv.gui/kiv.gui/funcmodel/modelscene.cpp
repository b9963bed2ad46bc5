// The module's UI view scene: applying stored nodes, and the part-type queries.

#include <string_view>

#include "kiv.gui/funcmodel/model.h"
#include "kiv.gui/widget/iwidget.h"
#include "kiv/base/textutils.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/order.h"
#include "kiv/data/variant.h"

namespace ds {

using kiv::data::Record;

namespace {

const char kUiViewClass[] = "kiv.gui.UiView";
constexpr int kInfoPageMode = 2;

// The view's "Mode" property.
void setViewMode(kiv::IComponent* view, int mode) {
    Record value("Mode");
    value.setValueByName("_mode", mode);
    view->setProperty("Mode", value, kiv::Order::nil());
}

// A nested UI view made for a stored node; released when the view refuses it.
void adoptNestedView(SceneView& view, const std::string& path, const Record& properties) {
    kiv::IComponent* nested = kiv::createComponent(std::string(kUiViewClass), nullptr);
    if (nested == nullptr) return;
    if (auto* widget = kiv::gui::IWidget::cast(nested)) widget->create(nullptr);
    setViewMode(nested, kInfoPageMode);
    if (view.adoptComponent(path, nested, properties, -1) == kiv::RESULT_OK) {
        setViewMode(nested, kInfoPageMode);
    } else {
        nested->release();
    }
}

}  // namespace

// The dot belongs to the prefix, so "scene" and "scene.page" count but "scenery" does not. A name
// shorter than six characters is simply compared whole, since substr stops at the end of the text.
bool isSceneName(const std::string& name) {
    const std::string_view text(name);
    return text == "scene" || text.substr(0, 6) == "scene.";
}

// Gives null both when there is no view and when the view has no component, so callers need a
// single test before using component().
SceneView* Model::liveView() const {
    return uiView != nullptr && uiView->component() != nullptr ? uiView.get() : nullptr;
}

void Model::applySceneNode(const Record& scene, const Record& node) {
    SceneView* view = liveView();
    if (view == nullptr) return;
    // The scene record itself stands for the view that already exists: its stored properties are
    // set on that component and nothing is created. The records below it become components of
    // their own.
    if (node.is(scene)) {
        const Record& properties = node.const_at(std::string("properties"));
        for (unsigned i = 0; i < properties.count(); ++i) {
            const Record& property = properties.const_at(i);
            view->component()->setProperty(property.keyword(), property, kiv::Order::nil());
        }
    } else {
        PartType type;
        std::string text;
        // A feature name wins over a component name, and classId then stays empty, so such a node
        // takes the addComponent route below.
        if (node.getValueByName("feature", text)) {
            type.featureId = text;
        } else if (node.getValueByName("component", text)) {
            type.classId = text;
        }
        std::string path;
        // The path is taken from the scene's parent, so it starts with the scene's own keyword: a
        // node "button" directly under "scene" gets "scene.button".
        scene.const_parent().pathTo(node, path);
        if (node.getValueByName("fromslot").isValid()) externalNames.insert(path);
        const Record& properties = node.const_at(std::string("properties"));
        if (type.classId != kUiViewClass) {
            kiv::IComponent* created = nullptr;
            view->addComponent(path, type, properties, -1, created);
        } else {
            adoptNestedView(*view, path, properties);
        }
    }
    // Children come after their parent, so a container has been handed to the view before anything
    // is placed under its path. The "properties" record is data of this node, not a child
    // component.
    for (unsigned i = 0; i < node.count(); ++i) {
        const Record& child = node.const_at(i);
        if (child.keyword() != "properties") applySceneNode(scene, child);
    }
}

Part* Model::partAt(const std::string& path) {
    std::vector<std::string> steps;
    kiv::splitString(path, '.', steps);
    // Just a single step can name a part: "scene" and nested paths such as "a.b" give null, as
    // does a name that is not in parts.
    if (steps.size() != 1 || steps.front() == "scene") return nullptr;
    auto it = parts.find(steps.front());
    return it != parts.end() ? it->second : nullptr;
}

namespace {

bool typeOfPart(const Part* part, PartType& out) {
    if (const auto* feature = dynamic_cast<const Feature*>(part)) {
        out = PartType{feature->componentId, feature->featureId, std::string()};
        return true;
    }
    if (const auto* component = dynamic_cast<const Component*>(part)) {
        out = PartType{component->componentId, std::string(), std::string()};
        return true;
    }
    return false;
}

}  // namespace

bool Model::partTypeAt(const std::string& path, PartType& out) {
    const Part* part = partAt(path);
    return part != nullptr && typeOfPart(part, out);
}

bool Model::selectedPartType(std::string& partName, PartType& out) const {
    if (selection.empty()) return false;
    const Part* first = *selection.begin();
    // The name is filled in even when the type turns out to be unknown and the result is false.
    partName = first->name();
    return typeOfPart(first, out);
}

}  // namespace ds
