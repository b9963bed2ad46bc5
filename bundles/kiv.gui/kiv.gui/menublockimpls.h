/*
 * Declares the blocks from which menus, tool bars and site maps are put together. Each kind of
 * output has its own walk, which passes the define or record being filled from block to block. The
 * entry and the separator only override the hooks for their own part of a walk, while the sub-menu
 * and the placeholder override the walks themselves, because they pass them on to blocks plugged
 * into a slot of their own. The menu bar block stands outside that scheme: it is no BlockBase, and
 * it is asked to contribute to a whole UI define.
 */
#pragma once
// The block classes: MenuBlockImpl ("kiv.gui.MenuBlock", one action entry), SeperatorBlockImpl,
// SubMenuBlockImpl, MenuBlockPlaceholderImpl and MenuBarBlockImpl (one top-level menu).

#include "kiv.gui/menublocks.h"

namespace kiv::gui {

// Calls of the walks on another block, by procedure name; 0 for a null block.
namespace blockcall {
RESULT setParentPath(IComponent* block, std::wstring path);
RESULT menuBar(IComponent* block, std::string path, IComponent* menuDefine);
RESULT toolBar(IComponent* block, std::string path, IComponent* menuDefine, IComponent* uiDefine,
               IComponent* toolBarDefine);
// The parent record is changed in place, so the result code tells only how the call went. The same
// holds for `out` in actionById.
RESULT siteMap(IComponent* block, data::Record& parent);
RESULT registerAction(IComponent* block, IComponent* uiDefine);
RESULT actionById(IComponent* block, std::string id, Feature& out);
}  // namespace blockcall

// Label, icon id, tool tip and image settings are fields of this class. The id and the enabled,
// visible, checkable and checked states have none here, so a change to how those are kept does not
// start with the fields below.
class MenuBlockImpl : public BlockBase<IMenuBlock> {
public:
    MenuBlockImpl();
    ~MenuBlockImpl() override;

    RESULT setLabel(const std::wstring& label) override;
    RESULT getLabel(std::wstring& out) override;
    RESULT setIconId(const std::string& iconId) override;
    RESULT getIconId(std::string& out) override;
    RESULT setToolTip(const std::wstring& toolTip) override;
    RESULT getToolTip(std::wstring& out) override;
    RESULT setToToolbar(bool on) override;
    RESULT getToToolbar(bool& out) override;
    RESULT setToMenu(bool on) override;
    RESULT getToMenu(bool& out) override;
    RESULT setEnabled(bool on) override;
    RESULT getEnabled(bool& out) override;
    RESULT setVisiable(bool on) override;
    RESULT getVisiable(bool& out) override;
    RESULT setCheckable(bool on) override;
    RESULT getCheckable(bool& out) override;
    RESULT setChecked(bool on) override;
    RESULT getChecked(bool& out) override;
    RESULT setImageSize(int width, int height) override;
    RESULT getImageSize(int& width, int& height) override;
    RESULT setImageBackground(const std::string& background) override;
    RESULT getImageBackground(std::string& out) override;
    RESULT setModuleURL(const std::wstring& url) override;
    RESULT getModuleURL(std::wstring& out) override;
    RESULT setId(const std::string& id) override;
    RESULT getId(std::string& out) override;
    RESULT setRecord(const data::Record& record) override;
    RESULT getRecord(data::Record& out) override;
    RESULT getActionHandle(unsigned long long& out) override;
    RESULT isAction(const Feature& action) override;
    RESULT attachAction(const Feature& action) override;

protected:
    void ownMenuBarPart(const std::string& path, IComponent* menuDefine) override;
    void ownToolBarPart(const std::string& path, IComponent* menuDefine, IComponent* uiDefine,
                        IComponent* toolBarDefine) override;
    void ownSiteMapPart(data::Record& parent) override;
    void ownRegisterPart(IComponent* uiDefine) override;
    bool ownsAction(const std::string& id, Feature& out) override;

private:
    // The entry's action: running it sends the exec signal from the block.
    class BlockAction : public Action {
    public:
        explicit BlockAction(MenuBlockImpl& block) : block_(block) {}
        void onRun() override;

    private:
        // A plain reference, so the action must not outlive its block. As a member of the block it
        // is destroyed together with it.
        MenuBlockImpl& block_;
    };

    // Declared first, so it is constructed before the other fields and destroyed after them. Its
    // constructor may only store the reference to the block, as the fields below do not exist yet
    // at that point.
    BlockAction action_;
    std::wstring label_;
    std::string iconId_;
    std::wstring toolTip_;
    // Both flags start as true: an entry is meant for menus and tool bars alike until one of them
    // is switched off.
    bool toMenu_ = true;
    bool toToolbar_ = true;
    // No real image has a size of -1, so a size that was never set can be told from one that was,
    // even from 0.
    int imageWidth_ = -1;
    int imageHeight_ = -1;
    std::string imageBackground_;
    std::wstring moduleUrl_;
    // Tells a record that was set but is empty from no record at all.
    bool hasRecord_ = false;
    data::Record record_;
};

// Takes part in the menu, tool bar and site map walks only. It has no action, so registering and
// looking up by id are left to the base class.
class SeperatorBlockImpl : public BlockBase<ISeperatorBlock> {
public:
    RESULT setColor(const std::string& color) override;
    RESULT getColor(std::string& out) override;
    RESULT setRatio(int ratio) override;
    RESULT getRatio(int& out) override;
    RESULT setId(const std::string& id) override;
    RESULT getId(std::string& out) override;

protected:
    void ownMenuBarPart(const std::string& path, IComponent* menuDefine) override;
    void ownToolBarPart(const std::string& path, IComponent* menuDefine, IComponent* uiDefine,
                        IComponent* toolBarDefine) override;
    void ownSiteMapPart(data::Record& parent) override;

private:
    std::string color_;
    int ratio_ = -1;
};

// Overrides all five walks instead of the hooks for its own part, because the blocks in child_
// belong one level below this one and not beside it.
class SubMenuBlockImpl : public BlockBase<ISubMenuBlock> {
public:
    SubMenuBlockImpl();

    RESULT setLabel(const std::wstring& label) override;
    RESULT getLabel(std::wstring& out) override;
    RESULT setVisiable(bool on) override;
    RESULT getVisiable(bool& out) override;
    RESULT setId(const std::string& id) override;
    RESULT getId(std::string& out) override;
    RESULT getMenuName(std::string& out) override;

    RESULT getMenuBarDefine(const std::string& path, IComponent* menuDefine) override;
    RESULT getToolBarDefine(const std::string& path, IComponent* menuDefine, IComponent* uiDefine,
                            IComponent* toolBarDefine) override;
    RESULT getSiteMapDefine(data::Record& parent) override;
    RESULT registerAction(IComponent* uiDefine) override;
    RESULT getActionById(const std::string& id, Feature& out) override;

protected:
    // Hands child_ to the base class, which could not otherwise know of a slot declared here.
    FeaturePlugSlotS<feature::MenuBlock>* extraSlot() override { return &child_; }

private:
    // A borrowed pointer. When it is null, the blockcall functions return 0, so a walk can pass it
    // on without a check.
    IComponent* child() const { return child_.feature().component(); }
    // This class has no field for a path; the sub-menu's own is worked out from the path handed to
    // the walk, without changing the block.
    std::string ownPath(const std::string& path) const;

    FeaturePlugSlotS<feature::MenuBlock> child_;
    std::wstring label_;
    // Kept as a field here, whereas MenuBlockImpl declares none for its visible state.
    bool visiable_ = true;
};

// Has the same five walks and the same kind of slot as SubMenuBlockImpl, but no label, id or path
// of its own: it adds no level to the menu.
class MenuBlockPlaceholderImpl : public BlockBase<IMenuBlockPlaceholder> {
public:
    MenuBlockPlaceholderImpl();

    RESULT getMenuBarDefine(const std::string& path, IComponent* menuDefine) override;
    RESULT getToolBarDefine(const std::string& path, IComponent* menuDefine, IComponent* uiDefine,
                            IComponent* toolBarDefine) override;
    RESULT getSiteMapDefine(data::Record& parent) override;
    RESULT registerAction(IComponent* uiDefine) override;
    RESULT getActionById(const std::string& id, Feature& out) override;

protected:
    FeaturePlugSlotS<feature::MenuBlock>* extraSlot() override { return &target_; }

private:
    IComponent* target() const { return target_.feature().component(); }

    FeaturePlugSlotS<feature::MenuBlock> target_;
};

// Since it does not derive from BlockBase, it has to declare the plug handling for its slot
// itself.
class MenuBarBlockImpl : public kit::PropertiesByName<IMenuBarBlock> {
public:
    MenuBarBlockImpl();

    IComponent* getPlug(const std::string& name) override;
    bool getPlugs(const std::string& name, std::vector<IComponent*>& out) override;
    bool installPlugToSlot(const std::string& name, IComponent* plug) override;
    void uninstallPlugFromSlot(const std::string& name, IComponent* plug) override;

    RESULT setLabel(const std::wstring& label) override;
    RESULT getLabel(std::wstring& out) override;
    RESULT contributeTo(IComponent* uiDefine) override;

private:
    FeaturePlugSlotS<feature::MenuBlock> blocks_;
    std::string id_;
    std::wstring label_;
};

}  // namespace kiv::gui
