/*
 * Declares a component that takes menu blocks through slots and opens a context menu from the
 * chain held as current. A caller picks a chain with selectMenuBlock and then calls popup with a
 * parent and a position. The item-style properties that the interface also demands, such as label,
 * icon and enabled state, are answered inline with success and store nothing, so they have no
 * influence on the menu.
 */
#pragma once
// PopupMenuBlockImpl ("kiv.gui.PopupMenuBlock"): context menus described by block chains. Each
// pop-up builds a fresh UI definition from the current chain, shows it through the pop-up menu
// service and releases the definition afterwards.

#include <string>
#include <vector>

#include "kiv.gui/menu/ipopupmenublock.h"
#include "kiv.gui/menu/menublockfeature.h"
#include "kiv/component/plugslots.h"
#include "kiv/kit/accessors.h"
#include "kiv/kit/plugtable.h"

namespace kiv::gui {

class PopupMenuBlockImpl : public kit::PlugsByTable<kit::PropertiesByName<IPopupMenuBlock>> {
public:
    PopupMenuBlockImpl();
    ~PopupMenuBlockImpl() override;

    bool installPlugToSlot(const std::string& name, IComponent* plug) override;

    RESULT selectMenuBlock(const Feature& block) override;
    RESULT currentMenuBlock(Feature& out) override;
    RESULT popup(IComponent* parent, int x, int y) override;
    RESULT getMenuDefine(BTable& table) override;
    RESULT getActionById(const std::string& id, Feature& out) override;
    // Accepted and kept nowhere.
    RESULT setId(const std::string&) override { return RESULT_OK; }
    // Returns success without writing the argument, as the other inline getters here do, so a
    // caller sees whatever its variable held before the call.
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
    // The flag stays as the caller set it: a bool initialised to false still reads false after
    // RESULT_OK, which says nothing about visibility.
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
    // Both slots carry the same feature type, so the slot name, not the type, tells which one a
    // plug is meant for.
    FeaturePlugSlotM<feature::MenuBlock> blocks_;
    FeaturePlugSlotS<feature::MenuBlock> sibling_;
    feature::MenuBlock current_;
};

}  // namespace kiv::gui
