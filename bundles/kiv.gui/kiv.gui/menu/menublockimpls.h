/*
 * Declares the nodes of a menu tree held together by plugs: a block has a sibling slot from
 * BlockBase, and a submenu also has a slot for its content. A walk hands a table, a record or a
 * definition component along the tree, and each block adds its share before the next is called by
 * procedure name through blockcall. Action and separator blocks fill in the own...Part hooks that
 * BlockBase calls, while the submenu and the placeholder override the walk methods themselves.
 * MenuBarBlockImpl stands above the blocks and is not part of a sibling chain.
 */
#pragma once
// The block classes: MenuBlockImpl ("kiv.gui.MenuBlock", one action entry), SeperatorBlockImpl,
// SubMenuBlockImpl, MenuBlockPlaceholderImpl and MenuBarBlockImpl (one top-level menu).

#include <utility>

#include "kiv.gui/features.h"
#include "kiv.gui/menu/menublocks.h"
#include "kiv/component/component.h"
#include "kiv/component/procargs.h"

namespace kiv::gui {

// Calls of the walks on another block, by procedure name; 0 for a null block.
namespace blockcall {
// Takes the path by value because the argument array needs the address of a writable string, which
// then lives until the call returns.
RESULT setParentPath(IComponent* block, std::wstring path);
// Sends no path, so the block works with the parent path it was given last; use the overload below
// when the block moves to another level.
RESULT menuTable(IComponent* block, BTable& table);
// "setParentPath" with `parentPath`, then "getMenuDefine" with the table.
RESULT menuTable(IComponent* block, const std::wstring& parentPath, BTable& table);
// One flat row; nothing when the table takes no row.
void appendMenuRow(BTable& table, const std::wstring& fullPath, const std::string& actionId);
// The component pointers of this and the following calls travel as the address of a pointer, so
// the receiving procedure reads an IComponent** from its slot.
RESULT menuBar(IComponent* block, std::string path, IComponent* menuDefine);
RESULT toolBar(IComponent* block, std::string path, IComponent* menuDefine, IComponent* uiDefine,
               IComponent* toolBarDefine);
// The record goes by address, so whatever the chain adds lands directly in the caller's `parent`.
RESULT siteMap(IComponent* block, data::Record& parent);
RESULT registerAction(IComponent* block, IComponent* uiDefine);
// RESULT_OK means that some block along the chain claimed the id; test the result before using
// `out`.
RESULT actionById(IComponent* block, std::string id, Feature& out);
}  // namespace blockcall

// Supplies only its own part of each walk; the loop guard and the step to the sibling stay in
// BlockBase. Label, icon, tool tip and image settings are kept in fields here, while the id and
// the state belong to the child action.
class MenuBlockImpl : public BlockBase<IMenuBlock> {
public:
    MenuBlockImpl(MetaObject* meta, IComponent* parent);
    ~MenuBlockImpl() override;

    // "Action" (an action component, listed and pluggable; the block's own operations never
    // read it) besides the sibling slot.
    IComponent* getPlug(const std::string& name) override;
    bool getPlugs(const std::string& name, std::vector<IComponent*>& out) override;
    // Overridden because the base version installs into plugs_ alone, while this class keeps a
    // second table, actionPlugs_, for its action slot.
    bool installPlugToSlot(const std::string& name, IComponent* plug) override;
    void uninstallPlugFromSlot(const std::string& name, IComponent* plug) override;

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
    // Runs before the sibling is called, so a chain of three blocks contributes in chain order:
    // first, second, third. BlockBase passes no path here; it lies in parentPath_, set by an
    // earlier setParentPath.
    void ownMenuTablePart(BTable& table) override;
    void ownMenuBarPart(const std::string& path, IComponent* menuDefine) override;
    void ownToolBarPart(const std::string& path, IComponent* menuDefine, IComponent* uiDefine,
                        IComponent* toolBarDefine) override;
    void ownSiteMapPart(data::Record& parent) override;
    void ownRegisterPart(IComponent* uiDefine) override;
    // Returning true ends the search at this block with `out` as the answer; returning false
    // passes the question on to the sibling.
    bool ownsAction(const std::string& id, Feature& out) override;

private:
    // The action of the "kiv.common.CheckableAction" child, found by the handle number taken
    // once at construction; null without the child or once its action is gone.
    Action* action() const;
    // Its id; empty without the child.
    std::string actionId() const;

    // Declared before actionPlugs_, so on destruction the table goes first and the slot outlives
    // it.
    FeaturePlugSlotS<common::feature::Action> actionSlot_;
    // Apart from the block's own table: a removal reaches it before the sibling's.
    kit::PlugTable actionPlugs_;
    Component action_;           // the "kiv.common.CheckableAction" child: id, state and record
    // Kept as a number rather than a pointer, so that action() can report null after the action is
    // destroyed instead of handing out a dangling pointer.
    uint64_t actionHandle_ = 0;  // the number of its action handle
    Component inner_;            // the "kiv.gui.MenuBlockInner" child relaying the exec signal
    std::wstring label_;
    std::string iconId_;
    std::wstring toolTip_;
    // Both targets start switched on; leaving a block out of the menu or the toolbar takes an
    // explicit call.
    bool toMenu_ = true;
    bool toToolbar_ = true;
    int imageWidth_ = -1;
    int imageHeight_ = -1;
    std::string imageBackground_;
    std::wstring moduleUrl_;
    // Tells a record that was set, even an empty one, from the default-constructed record_ of a
    // block that never got one.
    bool hasRecord_ = false;
    data::Record record_;
};

// Contributes to the four definition walks but leaves ownRegisterPart and ownsAction to BlockBase.
// Registration and id searches still pass through it to the sibling, so a separator in mid-chain
// does not cut off the blocks behind it.
class SeperatorBlockImpl : public BlockBase<ISeperatorBlock> {
public:
    RESULT setColor(const std::string& color) override;
    RESULT getColor(std::string& out) override;
    RESULT setRatio(int ratio) override;
    RESULT getRatio(int& out) override;
    RESULT setId(const std::string& id) override;
    RESULT getId(std::string& out) override;

protected:
    void ownMenuTablePart(BTable& table) override;
    void ownMenuBarPart(const std::string& path, IComponent* menuDefine) override;
    void ownToolBarPart(const std::string& path, IComponent* menuDefine, IComponent* uiDefine,
                        IComponent* toolBarDefine) override;
    void ownSiteMapPart(data::Record& parent) override;

private:
    std::string color_;
    int ratio_ = -1;
};

// Has two ways onward, its content and its sibling, which the single-step walk of BlockBase does
// not cover. Its overrides replace the base walks whole, including the BlockWalkGuard and the
// sibling call, so both duties lie with the overrides; keep that in mind when adding a walk.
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
    RESULT setToMenu(bool on) override { return store(toMenu_, on); }
    RESULT getToMenu(bool& out) override { return load(toMenu_, out); }
    RESULT setToToolbar(bool on) override { return store(toToolbar_, on); }
    RESULT getToToolbar(bool& out) override { return load(toToolbar_, out); }
    RESULT setIconId(const std::string& iconId) override { return store(iconId_, iconId); }
    RESULT getIconId(std::string& out) override { return load(iconId_, out); }
    RESULT setToolTip(const std::wstring& toolTip) override { return store(toolTip_, toolTip); }
    RESULT getToolTip(std::wstring& out) override { return load(toolTip_, out); }
    RESULT setImageUrl(const std::wstring& url) override { return store(imageUrl_, url); }
    RESULT getImageUrl(std::wstring& out) override { return load(imageUrl_, out); }
    RESULT setSelectImageUrl(const std::wstring& url) override {
        return store(selectImageUrl_, url);
    }
    RESULT getSelectImageUrl(std::wstring& out) override { return load(selectImageUrl_, out); }
    RESULT setFitWidth(int width) override { return store(fitWidth_, width); }
    RESULT getFitWidth(int& out) override { return load(fitWidth_, out); }
    // The braces take no part in deducing T, which comes from the field alone, so they become a
    // pair: setButtonImageSize(32, 24) stores first = 32 and second = 24.
    RESULT setButtonImageSize(int width, int height) override {
        return store(buttonImage_, {width, height});
    }
    // Before any size is set, this yields -1 and -1 with RESULT_OK, so the result code does not
    // show whether a size exists.
    RESULT getButtonImageSize(int& width, int& height) override {
        width = buttonImage_.first;
        height = buttonImage_.second;
        return RESULT_OK;
    }
    RESULT setMenuItemImageSize(int width, int height) override {
        return store(menuItemImage_, {width, height});
    }
    RESULT getMenuItemImageSize(int& width, int& height) override {
        width = menuItemImage_.first;
        height = menuItemImage_.second;
        return RESULT_OK;
    }
    // A submenu keeps no enabled state or record. The setters drop their value and the getters
    // leave the argument as it came in: a bool the caller started as true is still true
    // afterwards.
    RESULT setEnabled(bool) override { return RESULT_OK; }
    RESULT getEnabled(bool&) override { return RESULT_OK; }
    RESULT setRecord(const data::Record&) override { return RESULT_OK; }
    RESULT getRecord(data::Record&) override { return RESULT_OK; }
    // Answers RESULT_NONE, unlike its neighbours, so a caller can tell that there is no handle to
    // use.
    RESULT getActionHandle(unsigned long long&) override { return RESULT_NONE; }

    RESULT getMenuDefine(BTable& table) override;
    RESULT getMenuBarDefine(const std::string& path, IComponent* menuDefine) override;
    RESULT getToolBarDefine(const std::string& path, IComponent* menuDefine, IComponent* uiDefine,
                            IComponent* toolBarDefine) override;
    RESULT getSiteMapDefine(data::Record& parent) override;
    RESULT registerAction(IComponent* uiDefine) override;
    RESULT getActionById(const std::string& id, Feature& out) override;

    // Accepted without effect.
    RESULT isAction(const Feature&) override { return RESULT_OK; }
    RESULT attachAction(const Feature&) override { return RESULT_OK; }

protected:
private:
    // Null while the slot is empty; the blockcall functions accept that and return RESULT_NONE, so
    // the result can be passed to them unchecked.
    IComponent* child() const { return child_.feature().component(); }
    std::string ownPath(const std::string& path) const;

    // Writes the field and nothing more: no signal goes out, and storing an equal value also gives
    // RESULT_OK.
    template <class T>
    static RESULT store(T& field, const T& value) {
        field = value;
        return RESULT_OK;
    }
    template <class T>
    static RESULT load(const T& field, T& out) {
        out = field;
        return RESULT_OK;
    }

    // Holds just the first block of the content; the further entries hang on that block's sibling
    // chain.
    FeaturePlugSlotS<feature::MenuBlock> child_;
    std::wstring label_;
    bool visiable_ = true;
    bool toMenu_ = true;
    bool toToolbar_ = true;
    std::string iconId_;
    std::wstring toolTip_;
    std::wstring imageUrl_;
    std::wstring selectImageUrl_;
    int fitWidth_ = -1;
    std::pair<int, int> buttonImage_{-1, -1};
    std::pair<int, int> menuItemImage_{-1, -1};
};

// Stands in the chain for another block. Property calls go to the plugged target and nothing is
// kept here, so a setLabel made before a target is plugged returns RESULT_NONE and its text is
// lost.
class MenuBlockPlaceholderImpl : public BlockBase<IMenuBlockPlaceholder> {
public:
    MenuBlockPlaceholderImpl();

    RESULT setId(const std::string& id) override { return forward("setId", id); }
    RESULT getId(std::string& out) override { return forward("getId", out); }
    RESULT setLabel(const std::wstring& label) override { return forward("setLabel", label); }
    RESULT getLabel(std::wstring& out) override { return forward("getLabel", out); }
    RESULT setIconId(const std::string& iconId) override { return forward("setIconId", iconId); }
    RESULT getIconId(std::string& out) override { return forward("getIconId", out); }
    RESULT setToolTip(const std::wstring& toolTip) override {
        return forward("setToolTip", toolTip);
    }
    RESULT getToolTip(std::wstring& out) override { return forward("getToolTip", out); }
    RESULT setEnabled(bool on) override { return forward("setEnabled", on); }
    RESULT getEnabled(bool& out) override { return forward("getEnabled", out); }
    RESULT setVisiable(bool on) override { return forward("setVisiable", on); }
    RESULT getVisiable(bool& out) override { return forward("getVisiable", out); }
    RESULT setRecord(const data::Record& record) override { return forward("setRecord", record); }
    RESULT getRecord(data::Record& out) override { return forward("getRecord", out); }
    RESULT getActionHandle(unsigned long long& out) override {
        return forward("getActionHandle", out);
    }
    RESULT isAction(const Feature& action) override { return forward("isAction", action); }
    RESULT attachAction(const Feature& action) override { return forward("attachAction", action); }

    // These replace the BlockBase walks, since a placeholder has a target to consider besides its
    // own sibling.
    RESULT getMenuDefine(BTable& table) override;
    RESULT getMenuBarDefine(const std::string& path, IComponent* menuDefine) override;
    RESULT getToolBarDefine(const std::string& path, IComponent* menuDefine, IComponent* uiDefine,
                            IComponent* toolBarDefine) override;
    RESULT getSiteMapDefine(data::Record& parent) override;
    RESULT registerAction(IComponent* uiDefine) override;
    RESULT getActionById(const std::string& id, Feature& out) override;

protected:
private:
    IComponent* target() const { return target_.feature().component(); }
    // The target's procedure of that name with the one argument; 0 without a target.
    template <class T>
    RESULT forward(const char* name, const T& value) {
        IComponent* to = target();
        if (to == nullptr) return RESULT_NONE;
        // The cast serves getters and setters alike. For getLabel(out), `value` refers to the
        // caller's own string, so the target writes straight into it. The slot is a void* without
        // a type, so T must match the target's parameter exactly: forward("setEnabled", 1) would
        // pass an int where a bool is read.
        void* args[] = {ProcArgs::countSlot(1), const_cast<T*>(&value)};
        return to->kpc(name, args);
    }

    FeaturePlugSlotS<feature::MenuBlock> target_;
};

// Not a BlockBase: it has no sibling slot, parent path or walk methods of its own, and hands its
// menu over through contributeTo.
class MenuBarBlockImpl : public kit::PlugsByTable<kit::PropertiesByName<IMenuBarBlock>> {
public:
    MenuBarBlockImpl();

    IComponent* getPlug(const std::string& name) override { return plugs_.getPlug(name); }
    bool installPlugToSlot(const std::string& name, IComponent* plug) override;

    RESULT setLabel(const std::wstring& label) override;
    RESULT getLabel(std::wstring& out) override;
    RESULT contributeTo(IComponent* uiDefine) override;

private:
    // The first block of the menu; the others follow through its siblings.
    FeaturePlugSlotS<feature::MenuBlock> blocks_;
    // Declared here because there is no BlockBase to supply a generated id, so it starts empty.
    std::string id_;
    std::wstring label_;
};

}  // namespace kiv::gui
