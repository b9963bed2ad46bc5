#pragma once
// PopupMenuBlockImpl ("kiv.gui.PopupMenuBlock"): context menus described by block chains. Each
// pop-up builds a fresh UI definition from the current chain, shows it through the pop-up menu
// service and releases the definition afterwards.

#include <string>

#include "kiv.gui/menublockfeature.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/feature.h"
#include "kiv/component/interfacecast.h"
#include "kiv/component/plugslots.h"

namespace kiv {
class BTable;
}

namespace kiv::gui {

class IPopupMenuBlock : public BasicComponent {
public:
    KIV_INTERFACE(IPopupMenuBlock, "kiv.gui.IPopupMenuBlock")

    // Makes the plugged chain of that component current; 0 when none is plugged.
    virtual RESULT selectMenuBlock(const Feature& block) = 0;
    virtual RESULT currentMenuBlock(Feature& out) = 0;
    // Shows the current chain's menu at (x, y) of the parent; 0 without a chain.
    virtual RESULT popup(IComponent* parent, int x, int y) = 0;
    // "getMenuDefine" on the current block; 0 without one.
    virtual RESULT getMenuDefine(BTable& table) = 0;
    virtual RESULT getActionById(const std::string& id, Feature& out) = 0;
};

class PopupMenuBlockImpl : public IPopupMenuBlock {
public:
    PopupMenuBlockImpl();
    ~PopupMenuBlockImpl() override;

    bool getPlugs(const std::string& name, std::vector<IComponent*>& out) override;
    bool installPlugToSlot(const std::string& name, IComponent* plug) override;
    void uninstallPlugFromSlot(const std::string& name, IComponent* plug) override;
    void onInstallPlug(const std::string& name, IComponent* plug) override;
    void onUninstallPlug(const std::string& name, IComponent* plug) override;

    RESULT selectMenuBlock(const Feature& block) override;
    RESULT currentMenuBlock(Feature& out) override;
    RESULT popup(IComponent* parent, int x, int y) override;
    RESULT getMenuDefine(BTable& table) override;
    RESULT getActionById(const std::string& id, Feature& out) override;

private:
    FeaturePlugSlotM<feature::MenuBlock> blocks_;
    FeaturePlugSlotS<feature::MenuBlock> sibling_;
    feature::MenuBlock current_;
};

}  // namespace kiv::gui
