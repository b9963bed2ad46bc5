// Applying a stored scene to the module's UI view, and the part-type queries.

#include <gtest/gtest.h>

#include "funcmodel_testsupport.h"
#include "kiv.gui/design/iuiview.h"
#include "kiv.gui/widget/iwidget.h"
#include "kiv/component/component.h"

namespace {

using namespace fmtest;

// Keeps a watch on every view offered to it.
class WatchingView : public SceneViewDouble {
public:
    using SceneViewDouble::SceneViewDouble;
    ~WatchingView() override {
        for (auto& watch : watched) watch->____detach(false);
    }
    kiv::RESULT adoptComponent(const std::string& path, kiv::IComponent* view,
                               const Record& properties, int index) override {
        watched.push_back(std::make_unique<kiv::Component>(view));
        return SceneViewDouble::adoptComponent(path, view, properties, index);
    }
    std::vector<std::unique_ptr<kiv::Component>> watched;
};

class FuncModelScene : public ::testing::Test {
protected:
    static void SetUpTestSuite() { setUpStyle(); }

    FuncModelScene() : view("kiv.gui.UiView") {
        Record& scene = components.push("scene");
        scene.setValueByName("component", "kiv.gui.UiView");
        Record& size = scene.get("properties").push("SceneSize");
        size.setValueByName("_width", 321);
        size.setValueByName("_height", 123);
        Record& panel = scene.push("panel");
        panel.setValueByName("component", "kiv.gui.NoSuchPart");
        panel.get("properties").setValueByName("id", "panel");
        Record& label = panel.push("label");
        label.setValueByName("feature", "kiv.guitest.feature.Any");
        label.setValueByName("component", "kiv.gui.UiView");
        label.setValueByName("fromslot", false);
        label.get("properties").setValueByName("id", "label");
        Record& nested = scene.push("nested");
        nested.setValueByName("component", "kiv.gui.UiView");
        scene.push("after").setValueByName("component", "kiv.gui.NoSuchPart");
        kiv::gui::IWidget::cast(view.get())->create(nullptr);
        double_ = std::make_shared<WatchingView>(view.get());
        model.uiView = double_;
    }

    Record& scene() { return components.at(std::string("scene")); }

    Record components{"components"};
    guitest::Made view;
    std::shared_ptr<WatchingView> double_;
    ds::Model model{nullptr, nullptr};
};

TEST_F(FuncModelScene, NodesAreMadeDepthFirstAndPropertiesSetOnTheView) {
    model.applySceneNode(scene(), scene());
    const std::vector<std::string> expected = {
        "addComponent scene.panel |kiv.gui.NoSuchPart panel -1",
        "addComponent scene.panel.label kiv.guitest.feature.Any| label -1",
        "adoptComponent scene.nested -1", "addComponent scene.after |kiv.gui.NoSuchPart  -1"};
    EXPECT_EQ(double_->calls, expected);
    int width = 0;
    int height = 0;
    kiv::gui::IUiView::cast(view.get())->sceneSize(width, height);
    EXPECT_EQ(width, 321);
    EXPECT_EQ(height, 123);
    EXPECT_EQ(model.externalNames, (std::set<std::string>{"scene.panel.label"}))
        << "fromslot counts by its presence";
    ASSERT_EQ(double_->watched.size(), 1u);
    ASSERT_TRUE(double_->watched.front()->isValid()) << "an adopted view stays alive";
    int mode = -1;
    kiv::gui::IUiView::cast(double_->watched.front()->component())->mode(mode);
    EXPECT_EQ(mode, 2);
}

TEST_F(FuncModelScene, RefusedNestedViewIsReleased) {
    double_->acceptViews = false;
    model.applySceneNode(scene(), scene());
    ASSERT_EQ(double_->watched.size(), 1u);
    EXPECT_FALSE(double_->watched.front()->isValid());
}

TEST_F(FuncModelScene, WithoutALiveViewNothingIsApplied) {
    double_->released = true;
    model.applySceneNode(scene(), scene());
    EXPECT_TRUE(double_->calls.empty());
    EXPECT_TRUE(model.externalNames.empty());
}

TEST_F(FuncModelScene, PartTypesByOneStepPath) {
    Record definition("test.Box");
    addPart(model, "pump", definition);
    auto* valve = new ds::Feature(&model, QRect(60, 10, 0, 0), "test.Valve", "test.ValveImpl",
                                  "valve", false);
    model.parts["valve"] = valve;
    ds::PartType type;
    ASSERT_TRUE(model.partTypeAt(".pump.", type));
    EXPECT_EQ(type.className, "test.Box");
    EXPECT_TRUE(type.featureId.empty());
    ASSERT_TRUE(model.partTypeAt("valve", type));
    EXPECT_EQ(type.className, "test.ValveImpl");
    EXPECT_EQ(type.featureId, "test.Valve");
    for (const char* path : {"", "...", "scene", "pump.x", "none"})
        EXPECT_FALSE(model.partTypeAt(path, type)) << path;
    std::string name;
    EXPECT_FALSE(model.selectedPartType(name, type));
    model.selection = {model.parts["pump"], valve};
    ASSERT_TRUE(model.selectedPartType(name, type));
    EXPECT_EQ(name, (*model.selection.begin())->name()) << "the lower address";
}

}  // namespace
