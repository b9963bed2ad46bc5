#pragma once
// Menu blocks: small components a module file chains together to describe menus once. A chain
// of blocks joined through "SiblingMenuBlock" is one menu level; a sub-menu block opens the
// level below through "ChildMenuBlock"; a placeholder shows the chain of its target in its own
// place. Every walk (menu bar, tool bar, site map, action registration, action search) does the
// block's own part, then passes on by procedure name. A block re-entered during a walk (a
// cycle) stops that walk, and no block is plugged into itself.
//
// Keys of generated entries are the blocks' ids, so walking one tree twice into one define adds
// nothing the second time.

#include <string>

#include "kiv.gui/menu/menublockfeature.h"
#include "kiv/component/action.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/feature.h"
#include "kiv/component/interfacecast.h"
#include "kiv/component/plugslots.h"
#include "kiv/data/record.h"
#include "kiv/kit/accessors.h"
#include "kiv/kit/plugtable.h"

namespace kiv {
class BTable;
}

namespace kiv::gui {

// The walks every block answers (by procedure name).
class IBlockWalks : public BasicComponent {
public:
    virtual RESULT setParentPath(const std::wstring& path) = 0;
    // Appends the flat rows ("fullpath": the titles of the enclosing sub-menus joined with ".",
    // "actionid": the entry's action id, "-" for a separator), then passes on.
    virtual RESULT getMenuDefine(BTable& table) = 0;
    // Adds the entry under `path` of the menu define, then passes on.
    virtual RESULT getMenuBarDefine(const std::string& path, IComponent* menuDefine) = 0;
    // Adds the entry to the tool bar (`menuDefine` null) or to the drop-down menu define.
    virtual RESULT getToolBarDefine(const std::string& path, IComponent* menuDefine,
                                    IComponent* uiDefine, IComponent* toolBarDefine) = 0;
    virtual RESULT getSiteMapDefine(data::Record& parent) = 0;
    virtual RESULT registerAction(IComponent* uiDefine) = 0;
    // 3 when found: `out` is attached to the component holding that action.
    virtual RESULT getActionById(const std::string& id, Feature& out) = 0;
};

// The entry operations of the blocks that keep no entry (separator, space, image and module
// blocks): each answers 3 and leaves its out-value unwritten, unless a block's class keeps that
// value itself (the image block's label and tool tip) or its interface declares it again.
class IPlainBlock : public IBlockWalks {
public:
    virtual RESULT setId(const std::string&) { return RESULT_OK; }
    virtual RESULT getId(std::string&) { return RESULT_OK; }
    virtual RESULT setLabel(const std::wstring&) { return RESULT_OK; }
    virtual RESULT getLabel(std::wstring&) { return RESULT_OK; }
    virtual RESULT setIconId(const std::string&) { return RESULT_OK; }
    virtual RESULT getIconId(std::string&) { return RESULT_OK; }
    virtual RESULT setToolTip(const std::wstring&) { return RESULT_OK; }
    virtual RESULT getToolTip(std::wstring&) { return RESULT_OK; }
    virtual RESULT setEnabled(bool) { return RESULT_OK; }
    virtual RESULT getEnabled(bool&) { return RESULT_OK; }
    virtual RESULT setVisiable(bool) { return RESULT_OK; }
    virtual RESULT getVisiable(bool&) { return RESULT_OK; }
    virtual RESULT setRecord(const data::Record&) { return RESULT_OK; }
    virtual RESULT getRecord(data::Record&) { return RESULT_OK; }
    virtual RESULT getActionHandle(unsigned long long&) { return RESULT_OK; }
    virtual RESULT isAction(const Feature&) { return RESULT_OK; }
    virtual RESULT attachAction(const Feature&) { return RESULT_OK; }
};

// The action entry.
class IMenuBlock : public IBlockWalks {
public:
    KIV_INTERFACE(IMenuBlock, "kiv.gui.IMenuBlock")

    virtual RESULT setLabel(const std::wstring& label) = 0;
    virtual RESULT getLabel(std::wstring& out) = 0;
    virtual RESULT setIconId(const std::string& iconId) = 0;
    virtual RESULT getIconId(std::string& out) = 0;
    virtual RESULT setToolTip(const std::wstring& toolTip) = 0;
    virtual RESULT getToolTip(std::wstring& out) = 0;
    virtual RESULT setToToolbar(bool on) = 0;
    virtual RESULT getToToolbar(bool& out) = 0;
    virtual RESULT setToMenu(bool on) = 0;
    virtual RESULT getToMenu(bool& out) = 0;
    virtual RESULT setEnabled(bool on) = 0;
    virtual RESULT getEnabled(bool& out) = 0;
    virtual RESULT setVisiable(bool on) = 0;
    virtual RESULT getVisiable(bool& out) = 0;
    virtual RESULT setCheckable(bool on) = 0;
    virtual RESULT getCheckable(bool& out) = 0;
    virtual RESULT setChecked(bool on) = 0;
    virtual RESULT getChecked(bool& out) = 0;
    virtual RESULT setImageSize(int width, int height) = 0;
    virtual RESULT getImageSize(int& width, int& height) = 0;
    virtual RESULT setImageBackground(const std::string& background) = 0;
    virtual RESULT getImageBackground(std::string& out) = 0;
    virtual RESULT setModuleURL(const std::wstring& url) = 0;
    virtual RESULT getModuleURL(std::wstring& out) = 0;
    virtual RESULT setId(const std::string& id) = 0;
    virtual RESULT getId(std::string& out) = 0;
    virtual RESULT setRecord(const data::Record& record) = 0;
    virtual RESULT getRecord(data::Record& out) = 0;
    // The number of the block's live action handle.
    virtual RESULT getActionHandle(unsigned long long& out) = 0;
    virtual RESULT isAction(const Feature& action) = 0;
    virtual RESULT attachAction(const Feature& action) = 0;
};

class ISeperatorBlock : public IPlainBlock {
public:
    KIV_INTERFACE(ISeperatorBlock, "kiv.gui.ISeperatorBlock")

    virtual RESULT setColor(const std::string& color) = 0;
    virtual RESULT getColor(std::string& out) = 0;
    virtual RESULT setRatio(int ratio) = 0;
    virtual RESULT getRatio(int& out) = 0;
    virtual RESULT setId(const std::string& id) = 0;
    virtual RESULT getId(std::string& out) = 0;
};

class ISubMenuBlock : public IBlockWalks {
public:
    KIV_INTERFACE(ISubMenuBlock, "kiv.gui.ISubMenuBlock")

    virtual RESULT setLabel(const std::wstring& label) = 0;
    virtual RESULT getLabel(std::wstring& out) = 0;
    virtual RESULT setVisiable(bool on) = 0;
    virtual RESULT getVisiable(bool& out) = 0;
    virtual RESULT setId(const std::string& id) = 0;
    virtual RESULT getId(std::string& out) = 0;
    virtual RESULT getMenuName(std::string& out) = 0;
    // Kept for the site map and the navigation views; no menu or tool-bar walk reads them.
    virtual RESULT setToMenu(bool on) = 0;
    virtual RESULT getToMenu(bool& out) = 0;
    virtual RESULT setToToolbar(bool on) = 0;
    virtual RESULT getToToolbar(bool& out) = 0;
    virtual RESULT setIconId(const std::string& iconId) = 0;
    virtual RESULT getIconId(std::string& out) = 0;
    virtual RESULT setToolTip(const std::wstring& toolTip) = 0;
    virtual RESULT getToolTip(std::wstring& out) = 0;
    virtual RESULT setImageUrl(const std::wstring& url) = 0;
    virtual RESULT getImageUrl(std::wstring& out) = 0;
    virtual RESULT setSelectImageUrl(const std::wstring& url) = 0;
    virtual RESULT getSelectImageUrl(std::wstring& out) = 0;
    virtual RESULT setFitWidth(int width) = 0;
    virtual RESULT getFitWidth(int& out) = 0;
    virtual RESULT setButtonImageSize(int width, int height) = 0;
    virtual RESULT getButtonImageSize(int& width, int& height) = 0;
    virtual RESULT setMenuItemImageSize(int width, int height) = 0;
    virtual RESULT getMenuItemImageSize(int& width, int& height) = 0;
    // Accepted and kept nowhere: each answers 3, and a getter leaves its output as it is.
    virtual RESULT setEnabled(bool on) = 0;
    virtual RESULT getEnabled(bool& out) = 0;
    virtual RESULT setRecord(const data::Record& record) = 0;
    virtual RESULT getRecord(data::Record& out) = 0;
    // A sub-menu has no action: 0.
    virtual RESULT getActionHandle(unsigned long long& out) = 0;
    // Accepted without effect; 3.
    virtual RESULT isAction(const Feature& action) = 0;
    virtual RESULT attachAction(const Feature& action) = 0;
};

// Its properties are its target's: each call goes to the target's procedure of the same name
// (0 without a target).
class IMenuBlockPlaceholder : public IBlockWalks {
public:
    KIV_INTERFACE(IMenuBlockPlaceholder, "kiv.gui.IMenuBlockPlaceholder")

    virtual RESULT setId(const std::string& id) = 0;
    virtual RESULT getId(std::string& out) = 0;
    virtual RESULT setLabel(const std::wstring& label) = 0;
    virtual RESULT getLabel(std::wstring& out) = 0;
    virtual RESULT setIconId(const std::string& iconId) = 0;
    virtual RESULT getIconId(std::string& out) = 0;
    virtual RESULT setToolTip(const std::wstring& toolTip) = 0;
    virtual RESULT getToolTip(std::wstring& out) = 0;
    virtual RESULT setEnabled(bool on) = 0;
    virtual RESULT getEnabled(bool& out) = 0;
    virtual RESULT setVisiable(bool on) = 0;
    virtual RESULT getVisiable(bool& out) = 0;
    virtual RESULT setRecord(const data::Record& record) = 0;
    virtual RESULT getRecord(data::Record& out) = 0;
    virtual RESULT getActionHandle(unsigned long long& out) = 0;
    virtual RESULT isAction(const Feature& action) = 0;
    virtual RESULT attachAction(const Feature& action) = 0;
};

class IMenuBarBlock : public BasicComponent {
public:
    KIV_INTERFACE(IMenuBarBlock, "kiv.gui.IMenuBarBlock")

    virtual RESULT setLabel(const std::wstring& label) = 0;
    virtual RESULT getLabel(std::wstring& out) = 0;
    // Adds the top-level menu of the chain to the definition's menu bar (the menu define "").
    virtual RESULT contributeTo(IComponent* uiDefine) = 0;
};

// A block's slot in its plug table: a plug without the slot's feature empties it, and the
// install answers whether the plug is held.
template <class Slot>
kit::PlugTable& blockSlot(kit::PlugTable& table, Slot& slot) {
    return table.featureSlot(slot).installedBy([&slot](IComponent* plug) {
        slot.plug(plug);
        return slot.component() == plug;
    });
}

// An install into a block's single slots: the block itself is refused, and a null plug
// empties the slot it names and is refused.
inline bool installIntoBlock(const kit::PlugTable& table, const IComponent* block,
                             const std::string& name, IComponent* plug) {
    if (plug == block) return false;
    if (plug == nullptr) {
        table.put(name, nullptr);
        return false;
    }
    return table.install(name, plug);
}

// The sibling slot, the parent path and the walk guard every block has. A removal naming one
// of its slots empties it; one naming none empties those holding the component given (all of
// them for none).
template <class I>
class BlockBase : public kit::PlugsByTable<kit::PropertiesByName<I>> {
public:
    BlockBase();

    IComponent* getPlug(const std::string& name) override { return this->plugs_.getPlug(name); }
    bool installPlugToSlot(const std::string& name, IComponent* plug) override;

    RESULT setParentPath(const std::wstring& path) override;
    RESULT getMenuDefine(BTable& table) override;
    RESULT getMenuBarDefine(const std::string& path, IComponent* menuDefine) override;
    RESULT getToolBarDefine(const std::string& path, IComponent* menuDefine, IComponent* uiDefine,
                            IComponent* toolBarDefine) override;
    RESULT getSiteMapDefine(data::Record& parent) override;
    RESULT registerAction(IComponent* uiDefine) override;
    RESULT getActionById(const std::string& id, Feature& out) override;

protected:
    // The block's own parts; the walks pass on to the sibling afterwards.
    virtual void ownMenuTablePart(BTable&) {}
    virtual void ownMenuBarPart(const std::string&, IComponent*) {}
    virtual void ownToolBarPart(const std::string&, IComponent*, IComponent*, IComponent*) {}
    virtual void ownSiteMapPart(data::Record&) {}
    virtual void ownRegisterPart(IComponent*) {}
    virtual bool ownsAction(const std::string&, Feature&) { return false; }
    // A further slot of the class ("ChildMenuBlock", "MenuBlock"), after the sibling's.
    void addSlot(FeaturePlugSlotS<feature::MenuBlock>& slot) {
        blockSlot(this->plugs_, slot).heldOnly().emptiedByName();
    }

    IComponent* sibling() const { return sibling_.feature().component(); }

    std::string id_;
    std::wstring parentPath_;
    FeaturePlugSlotS<feature::MenuBlock> sibling_;
};

}  // namespace kiv::gui
