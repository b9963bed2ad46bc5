#pragma once
// UiViewScene: the function model's view of the module's live UI view ("kiv.gui.UiView"),
// held by weak reference and asked by procedure name; every question answers 0 once the view
// is gone.

#include "kiv.gui/funcmodel/sceneview.h"

namespace kiv {
class ComponentWeakRef;
}

namespace kiv::gui {

class UiViewScene : public ds::SceneView {
public:
    explicit UiViewScene(IComponent* view);
    ~UiViewScene() override;
    UiViewScene(const UiViewScene&) = delete;
    UiViewScene& operator=(const UiViewScene&) = delete;

    IComponent* component() const override;
    RESULT itemInfo(const std::string& path, ds::PartType& out) override;
    RESULT getItemProperty(const std::string& path, data::Record& property, bool& has) override;
    RESULT allPaths(std::vector<std::string>& paths) override;
    RESULT addComponent(const std::string& path, const ds::PartType& type,
                        const data::Record& properties, int index, IComponent*& created) override;
    RESULT adoptComponent(const std::string& path, IComponent* view, const data::Record& properties,
                          int index) override;
    RESULT writeTabOrder(data::Record& extend) override;
    RESULT setMode(int mode) override;
    RESULT designSize(QSize& size) override;
    RESULT removeNode(const std::string& path) override;
    RESULT applyExtend(const data::Record& extend) override;
    RESULT setModifiedState(bool modified) override;

private:
    ComponentWeakRef* ref_ = nullptr;
};

}  // namespace kiv::gui
