#pragma once
// PopupMenuBlockImpl ("kiv.gui.PopupMenuBlock"): context menus described by block chains. Each
// pop-up builds a fresh UI definition from the current chain, shows it through the pop-up menu
// service and releases the definition afterwards.

#include <string>

#include "kiv.gui/menu/menublockfeature.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/feature.h"
#include "kiv/component/interfacecast.h"
#include "kiv/component/plugslots.h"
#include "kiv/kit/accessors.h"

namespace kiv {
class BTable;
namespace data {
class Record;
}  // namespace data
}  // namespace kiv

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
    // The entry properties a pop-up block accepts and keeps nowhere: each answers 3, and a
    // getter leaves its output as it is.
    virtual RESULT setId(const std::string&) = 0;
    virtual RESULT getId(std::string&) = 0;
    virtual RESULT setLabel(const std::wstring&) = 0;
    virtual RESULT getLabel(std::wstring&) = 0;
    virtual RESULT setIconId(const std::string&) = 0;
    virtual RESULT getIconId(std::string&) = 0;
    virtual RESULT setToolTip(const std::wstring&) = 0;
    virtual RESULT getToolTip(std::wstring&) = 0;
    virtual RESULT setEnabled(bool) = 0;
    virtual RESULT getEnabled(bool&) = 0;
    virtual RESULT setVisiable(bool) = 0;
    virtual RESULT getVisiable(bool&) = 0;
    virtual RESULT setRecord(const data::Record&) = 0;
    virtual RESULT getRecord(data::Record&) = 0;
    virtual RESULT getActionHandle(unsigned long long&) = 0;

    // Without effect; named by their table position (each class gives the answer).
    virtual RESULT reserved1373() = 0;
    virtual RESULT reserved1375() = 0;
    virtual RESULT reserved1376() = 0;
    virtual RESULT reserved1377() = 0;
    virtual RESULT reserved1378() = 0;
    virtual RESULT reserved1380() = 0;
    virtual RESULT reserved1381() = 0;
};

class PopupMenuBlockImpl : public kit::PropertiesByName<IPopupMenuBlock> {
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
    // Accepted and kept nowhere.
    RESULT setId(const std::string&) override { return RESULT_OK; }
    RESULT getId(std::string&) override { return RESULT_OK; }
    RESULT setLabel(const std::wstring&) override { return RESULT_OK; }
    RESULT getLabel(std::wstring&) override { return RESULT_OK; }
    RESULT setIconId(const std::string&) override { return RESULT_OK; }
    RESULT getIconId(std::string&) override { return RESULT_OK; }
    RESULT setToolTip(const std::wstring&) override { return RESULT_OK; }
    RESULT getToolTip(std::wstring&) override { return RESULT_OK; }
    RESULT setEnabled(bool) override { return RESULT_OK; }
    RESULT getEnabled(bool&) override { return RESULT_OK; }
    RESULT setVisiable(bool) override { return RESULT_OK; }
    RESULT getVisiable(bool&) override { return RESULT_OK; }
    RESULT setRecord(const data::Record&) override { return RESULT_OK; }
    RESULT getRecord(data::Record&) override { return RESULT_OK; }
    RESULT getActionHandle(unsigned long long&) override { return RESULT_OK; }

    // Without effect.
    RESULT reserved1373() override { return RESULT_OK; }
    RESULT reserved1375() override { return RESULT_OK; }
    RESULT reserved1376() override { return RESULT_OK; }
    RESULT reserved1377() override { return RESULT_OK; }
    RESULT reserved1378() override { return RESULT_OK; }
    RESULT reserved1380() override { return RESULT_OK; }
    RESULT reserved1381() override { return RESULT_OK; }

private:
    FeaturePlugSlotM<feature::MenuBlock> blocks_;
    FeaturePlugSlotS<feature::MenuBlock> sibling_;
    feature::MenuBlock current_;
};

}  // namespace kiv::gui
