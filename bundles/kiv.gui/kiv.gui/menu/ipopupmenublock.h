#pragma once
// IPopupMenuBlock ("kiv.gui.IPopupMenuBlock"): a context menu described by a chain of menu
// blocks, shown at a point of a parent component.

#include <string>

#include "kiv/component/basiccomponent.h"
#include "kiv/component/feature.h"
#include "kiv/component/interfacecast.h"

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

}  // namespace kiv::gui
