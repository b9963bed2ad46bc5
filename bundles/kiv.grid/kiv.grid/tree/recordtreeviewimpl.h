#pragma once
// RecordTreeViewImpl ("kiv.grid.RecordTreeView"): a widget component without a Qt widget of
// its own. It makes a tree node view and forwards the widget operations to that view's grid
// view; every top-level record of its tree record gets a node handler of its own, which serves
// the record's subtree and reports to the event handler plugged into "handler".

#include <list>
#include <string>
#include <vector>

#include "kiv.grid/irecordtreeview.h"
#include "kiv.grid/tree/forwardedwidget.h"
#include "kiv.gui/container/focusgroupslot.h"
#include "kiv/component/eventslotweakhandle.h"
#include "kiv/component/plugslots.h"
#include "kiv/data/record.h"
#include "kiv/kit/plugtable.h"

namespace kiv {
class MetaObject;
}

namespace kiv::grid {

class TreeNodeViewImpl;

class ITreeNodeView;

class RecordTreeViewImpl : public ForwardedWidget<IRecordTreeView> {
public:
    static constexpr const char* kHandlerSlot = "handler";

    RecordTreeViewImpl(MetaObject* meta, IComponent* parent);
    ~RecordTreeViewImpl() override;

    // kiv::IComponent
    void onParentChanged() override {}
    uint64_t owner() const override;
    IComponent* getPlug(const std::string& name) override;
    bool getPlugs(const std::string& name, std::vector<IComponent*>& out) override;
    bool installPlugToSlot(const std::string& name, IComponent* plug) override;
    void uninstallPlugFromSlot(const std::string& name, IComponent* plug) override;
    bool isReady() override;
    RESULT onRunLater(const std::list<data::Variant>& items) override;
    RESULT write(data::Record&) override { return RESULT_OK; }
    RESULT read(const data::Record&) override { return RESULT_OK; }
    void onInstallPlug(const std::string& name, IComponent* plug) override;
    void onUninstallPlug(const std::string& name, IComponent* plug) override;

    // kiv::gui::IWidget and IFocusWidget where the view answers itself
    RESULT setLabel(const std::wstring&) override { return RESULT_OK; }
    RESULT label(std::wstring&) override { return RESULT_OK; }
    RESULT frameSize(int&, int&) override { return RESULT_NONE; }
    RESULT setSizeHint(int, int) override { return RESULT_NONE; }
    RESULT sizeHint(int&, int&) override { return RESULT_NONE; }
    RESULT setMinimumSizeHint(int, int) override { return RESULT_NONE; }
    RESULT minimumSizeHint(int&, int&) override { return RESULT_NONE; }
    RESULT setStyleSheet(const std::string&) override { return RESULT_NONE; }
    RESULT styleSheet(std::string&) override { return RESULT_NONE; }
    RESULT setLayout(IComponent*) override { return RESULT_NONE; }
    IComponent* designUiComponent() override;
    RESULT renderToImage(int width, int height, const data::Record& sample,
                         IComponent*& image) override;
    RESULT createForUiDesign(int width, int height, const data::Record& sample, bool applySample,
                             int reserved, IComponent*& widget, bool& flag) override;
    bool setFocusGroup(IComponent* group) override { return focusGroup_.plug(group); }
    bool clearFocusGroup() override { return focusGroup_.unplug(); }

    // kiv::grid::IRecordTreeView
    IComponent* treeNodeView() override { return treeNodeView_.get(); }
    bool setHandler(IComponent* handler) override { return handler_.plug(handler); }
    bool clearHandler() override { return handler_.unplug(), true; }
    RESULT setTreeRecord(const data::Record& tree) override;
    RESULT reservedRecordTreeOperation1(data::Record&) override { return RESULT_OK; }
    RESULT treeRecord(data::RecordRef& tree) override;
    RESULT selectPath(const std::string& path, bool exclusive) override;
    RESULT clearNodes() override;
    RESULT refresh(const std::string& path) override;
    RESULT reservedRecordTreeOperation2(data::Record&) override { return RESULT_OK; }
    RESULT refreshAll() override;
    RESULT showNode(const std::string& path) override;

    // The sample a preview shows.
    static void fillSampleTree(data::Record& sample);

protected:
    gui::IFocusWidget* target() override;

private:
    ITreeNodeView* nodeView();
    // The node at the path in the tree record, nil when there is none.
    const data::Record& nodeRecord(const std::string& path) const;
    RESULT addTopLevelNodes(TreeNodeViewImpl& nodes);
    void shareHandlerFeature(const feature::TreeViewEventHandler& shared);

    gui::FocusGroupSlot focusGroup_{this};
    FeaturePlugSlotS<feature::TreeViewEventHandler> handler_;
    kit::PlugTable plugs_;
    data::Record tree_;
    ComponentWeakHandle treeNodeView_;
    std::vector<ComponentWeakHandle> nodeHandlers_;
};

}  // namespace kiv::grid
