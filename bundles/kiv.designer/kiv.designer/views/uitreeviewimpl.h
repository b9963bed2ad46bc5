#pragma once
// UITreeViewImpl ("kiv.designer.UITreeView"): the dock view "UI对象树". It follows the design
// widget of the active UI editor through the workbench's editor notifications, rebuilds its tree
// node view from the design's object tree (one node handler per top-level object) on the
// run-later turn after a change, and selects the node of the object selected in the design.

#include <cstddef>
#include <list>
#include <string>
#include <utility>
#include <vector>

#include "kiv.designer/iuitreeview.h"
#include "kiv.designer/views/designviewtype.h"
#include "kiv/component/component.h"
#include "kiv/component/eventslotweakhandle.h"
#include "kiv/component/feature.h"
#include "kiv/component/plugslots.h"
#include "kiv/data/record.h"
#include "kiv/kit/accessors.h"
#include "kiv/kit/plugtable.h"

namespace kiv {
class MetaObject;
}  // namespace kiv

namespace kiv::designer {

class UITreeViewImpl : public kit::PropertiesByName<IUITreeView> {
public:
    static constexpr const wchar_t* kTitle = L"UI对象树";
    static constexpr const char* kApplicationSlot = "Application";
    static constexpr unsigned kAlternateRowColor = 0xfff5f5f5;

    UITreeViewImpl(MetaObject* meta, IComponent* parent);
    ~UITreeViewImpl() override;

    RESULT title(std::wstring& out) override;
    RESULT dockArea(int& out) override;
    RESULT isMoveable(bool& out) override;
    RESULT iconId(std::string&) override { return RESULT_OK; }
    RESULT isCloseable(bool&) override { return RESULT_OK; }
    RESULT createView() override;
    RESULT show(bool unused) override;
    RESULT hide() override;

    IComponent* focusUnit() const { return focusUnit_.component(); }
    IComponent* application() const { return applicationSlot_.component(); }
    IComponent* treeNodeView() const { return treeNodeView_.component(); }
    IComponent* currentDesignWidget() const { return current_.get(); }
    const data::Record& treeRecord() const { return tree_; }
    // The node handlers of the last rebuild (weak: a released one reads null).
    std::vector<IComponent*> nodeHandlers() const;
    std::size_t rebuildCount() const { return rebuilds_; }

    RESULT onEditorCreate(const Feature& editor);
    RESULT onEditorActivate(const Feature& editor);
    RESULT onEditorDestroy(const Feature& editor);
    // The design widget's signals; those of a design widget not shown are ignored.
    RESULT onEditorAdd(IComponent* design, const std::string& path);
    RESULT onEditorRemoved(IComponent* design, const std::string& path);
    RESULT onEditorRenamed(IComponent* design, const std::string& oldPath,
                           const std::string& newPath);
    RESULT onEditorSelected(IComponent* design, const std::string& path);
    RESULT onEditorViewSwitch(DesignViewType type);

    bool isReady() override;
    IComponent* getPlug(const std::string& name) override;
    bool getPlugs(const std::string& name, std::vector<IComponent*>& out) override;
    bool installPlugToSlot(const std::string& name, IComponent* plug) override;
    void uninstallPlugFromSlot(const std::string& name, IComponent* plug) override;
    RESULT onRunLater(const std::list<data::Variant>& items) override;

private:
    // What a rebuild would lose of the tree the user sees, by node path.
    struct ShownState {
        std::vector<std::string> expanded;  // parents before their children
        std::vector<std::string> selected;
    };

    void queueRebuild();
    void rebuild();
    void releaseHandlers();
    void refreshTree();
    // The open and selected nodes, their paths moved by the renames since the last rebuild.
    ShownState shownState();
    void restoreShownState(const ShownState& state);

    PlugSlotS<IComponent> applicationSlot_;
    kit::PlugTable plugs_;
    Component treeNodeView_;
    Component focusUnit_;
    data::Record tree_;
    ComponentWeakHandle current_;
    // The design the tree was last built from, and its renames (old and new path) since.
    ComponentWeakHandle built_;
    std::vector<std::pair<std::string, std::string>> renames_;
    std::vector<ComponentWeakHandle> handlers_;
    bool shown_ = false;
    std::size_t rebuilds_ = 0;
};

}  // namespace kiv::designer
