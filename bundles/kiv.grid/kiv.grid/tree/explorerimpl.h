#pragma once
// ExplorerImpl ("kiv.grid.Explorer"): a tree node view of its own, a path node handler for
// plain labelled nodes and, per part added by name, an explorer node handler that serves the
// part's branch. Parts are never released here; a part released elsewhere takes its branch and
// its handler along, found by what the explorer noted when the part came (a part being
// released is not called).

#include <map>
#include <string>

#include "kiv.grid/griddefaults.h"
#include "kiv.grid/iexplorer.h"
#include "kiv/component/componentcontainer.h"
#include "kiv/component/eventslotweakhandle.h"
#include "kiv/kit/accessors.h"

namespace kiv {
class MetaObject;
}

namespace kiv::grid {

class ITreeNodeView;
class IPathNodeHandler;

class ExplorerImpl : public GridDefaults<kit::PropertiesByName<IExplorer>>,
                     public IComponentContainerEventHandler {
public:
    ExplorerImpl(MetaObject* meta, IComponent* parent);
    ~ExplorerImpl() override;

    // kiv::IComponent
    bool isReady() override;
    IComponent* getPlug(const std::string& name) override;

    // kiv::grid::IExplorer
    IComponent* treeNodeView() override { return treeNodeView_; }
    RESULT addPath(const std::string& path, const std::wstring& label,
                   const std::string& iconId) override;
    RESULT addPathAt(int reserved, const std::string& path, const std::wstring& label,
                     const std::string& iconId) override;
    RESULT remove(const std::string& name) override;
    RESULT reservedExplorerOperation1() override { return RESULT_OK; }
    RESULT reservedExplorerOperation2() override { return RESULT_OK; }
    RESULT reservedExplorerOperation3() override { return RESULT_OK; }
    RESULT addPart(const std::string& name, IComponent* part) override;
    RESULT reservedExplorerOperation4() override { return RESULT_OK; }
    RESULT selectPath(const std::string& path, bool exclusive) override;
    RESULT redraw() override;
    RESULT reservedExplorerOperation5() override { return RESULT_OK; }

    // kiv::IComponentContainerEventHandler
    void onContainerComponentRelease(IComponentContainer* container,
                                     IComponent* component) override;

private:
    struct PartEntry {
        std::string name;
        ComponentWeakHandle handler;
    };

    ITreeNodeView* nodes();
    IPathNodeHandler* paths();

    IComponent* treeNodeView_ = nullptr;
    IComponent* pathHandler_ = nullptr;
    ComponentMap parts_;
    // By part, for the part's going: its name and its handler.
    std::map<const IComponent*, PartEntry> entries_;
};

}  // namespace kiv::grid
