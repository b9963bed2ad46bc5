/*
 * Turns linked menu blocks into the forms a window definition uses: table rows, menu-bar and
 * tool-bar entries, site-map records and registered actions. A menu block contributes the action
 * it creates and looks up by handle; a separator contributes an entry without an action. Submenus
 * and placeholders pass a walk on to the chain plugged into them and to their sibling, and a walk
 * guard ends it when it comes back to a block it is still inside. A menu-bar block starts such
 * walks: it makes the top menu, registers the actions, then fills the menu.
 */
#include "kiv.gui/menu/menublockimpls.h"

#include "kiv.gui/menu/idefines.h"
#include "kiv.gui/menu/iresource.h"
#include "kiv.gui/menu/iuidefine.h"
#include "kiv.gui/menu/menublockinner.h"
#include "kiv.gui/signals.h"
#include "kiv.gui/widget/widgetdeclaration.h"
#include "kiv/base/sysutils.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"

namespace kiv::gui {

using data::Record;

namespace {

// Builds the path of a nested menu: path "file" and key "recent" give "file/recent", while an
// empty path gives "recent" without a leading slash.
std::string joined(const std::string& path, const std::string& key) {
    return path.empty() ? key : path + "/" + key;
}

// A child "imagesize" when both sides are greater than 0.
void writeImageSize(Record& element, const std::pair<int, int>& size) {
    if (size.first <= 0 || size.second <= 0) return;
    Record& written = element.push("imagesize");
    written.setValueByName("width", size.first);
    written.setValueByName("height", size.second);
}

constexpr const char* kCheckableActionClass = "kiv.common.CheckableAction";

// Each byte becomes one wide character with no decoding, so only ASCII text comes out unchanged.
std::wstring wide(const std::string& text) {
    return std::wstring(text.begin(), text.end());
}

}  // namespace

// --- MenuBlockImpl

MenuBlockImpl::MenuBlockImpl(MetaObject* meta, IComponent* parent) : actionSlot_("Action", this) {
    blockSlot(actionPlugs_, actionSlot_).heldOnly().emptiedByName();
    runtimeData().create(meta, this, parent, true);
    IComponent* inner = createComponent(std::string("kiv.gui.MenuBlockInner"), this);
    if (inner != nullptr) {
        inner_.____attach(inner);
        // The relay has to know its owner before a signal can arrive, so this comes ahead of the
        // connection below.
        if (IMenuBlockInner* relay = IMenuBlockInner::cast(inner)) relay->setOwner(this);
    }
    IComponent* action = createComponent(std::string(kCheckableActionClass), this);
    // Without an action the block can still be a link in a chain: action() answers null, and the
    // getters that ask the action answer 0.
    if (action == nullptr) return;
    action_.____attach(action);
    unsigned long long handle = 0;
    // The first slot carries the argument count and the others point at the arguments; the handle
    // is written back through its pointer.
    void* handleArgs[] = {ProcArgs::countSlot(1), &handle};
    if (action->kpc("getActionHandle", handleArgs) == RESULT_OK) actionHandle_ = handle;
    // A generated id keeps two blocks apart until setId gives a chosen one; entries and lookups
    // refer to the action by it.
    std::string id = generateGuid();
    void* args[] = {ProcArgs::countSlot(1), &id};
    action->kpc("setId", args);
    // A run of the action reaches listeners of the block through the relay.
    if (inner != nullptr) {
        connectSignal(action, EventId(kActionExecSignal.id, kActionExecSignal.key), inner,
                      "onActionExec", false);
    }
}

MenuBlockImpl::~MenuBlockImpl() {
    actionSlot_.unplug();
    sibling_.unplug();
    // Both are children: they go with the runtime data.
    inner_.____detach(false);
    action_.____detach(false);
}

// Looks up the action this block created, by handle, on each call, so callers must expect null and
// should not keep the pointer. An action plugged into the "Action" slot is not the one meant here.
Action* MenuBlockImpl::action() const {
    if (action_.component() == nullptr) return nullptr;
    return findActionHandle(actionHandle_);
}

// The "Action" slot is held apart from the base's slots, so the plug methods deal with it here and
// hand other names to the base.
IComponent* MenuBlockImpl::getPlug(const std::string& name) {
    if (name == actionSlot_.name()) return actionSlot_.feature().component();
    return BlockBase::getPlug(name);
}

bool MenuBlockImpl::getPlugs(const std::string& name, std::vector<IComponent*>& out) {
    return actionPlugs_.getPlugs(name, out) || BlockBase::getPlugs(name, out);
}

// A null plug leaves the action slot as it is.
bool MenuBlockImpl::installPlugToSlot(const std::string& name, IComponent* plug) {
    if (name != actionSlot_.name()) return BlockBase::installPlugToSlot(name, plug);
    // The block itself is refused as its own action.
    return plug != this && actionPlugs_.install(name, plug);
}

void MenuBlockImpl::uninstallPlugFromSlot(const std::string& name, IComponent* plug) {
    actionPlugs_.uninstall(name, plug);
    if (name != actionSlot_.name()) BlockBase::uninstallPlugFromSlot(name, plug);
}

// The label is kept here and also passed to the action. The getter answers the kept copy, so it
// works without an action but does not see a label set on the action directly. Icon id and tooltip
// follow the same pattern.
RESULT MenuBlockImpl::setLabel(const std::wstring& label) {
    label_ = label;
    if (Action* own = action()) own->setLabel(label);
    return RESULT_OK;
}

RESULT MenuBlockImpl::getLabel(std::wstring& out) {
    out = label_;
    return RESULT_OK;
}

RESULT MenuBlockImpl::setIconId(const std::string& iconId) {
    iconId_ = iconId;
    if (Action* own = action()) own->setIconId(iconId);
    return RESULT_OK;
}

RESULT MenuBlockImpl::getIconId(std::string& out) {
    out = iconId_;
    return RESULT_OK;
}

RESULT MenuBlockImpl::setToolTip(const std::wstring& toolTip) {
    toolTip_ = toolTip;
    if (Action* own = action()) own->setTooltip(toolTip);
    return RESULT_OK;
}

RESULT MenuBlockImpl::getToolTip(std::wstring& out) {
    out = toolTip_;
    return RESULT_OK;
}

// Lets the block into the tool bar and also into the site map, as ownSiteMapPart tests the same
// flag.
RESULT MenuBlockImpl::setToToolbar(bool on) {
    toToolbar_ = on;
    return RESULT_OK;
}

RESULT MenuBlockImpl::getToToolbar(bool& out) {
    out = toToolbar_;
    return RESULT_OK;
}

// Counts for the menu bar only.
RESULT MenuBlockImpl::setToMenu(bool on) {
    toMenu_ = on;
    return RESULT_OK;
}

RESULT MenuBlockImpl::getToMenu(bool& out) {
    out = toMenu_;
    return RESULT_OK;
}

// No copy is kept: without an action the value is lost, though the answer is still 3. The setters
// for visibility, checkable, checked and id behave alike.
RESULT MenuBlockImpl::setEnabled(bool on) {
    if (Action* own = action()) own->setEnabled(on);
    return RESULT_OK;
}

RESULT MenuBlockImpl::getEnabled(bool& out) {
    Action* own = action();
    // 0 tells the caller that out was not written.
    if (own == nullptr) return RESULT_NONE;
    out = own->enabled();
    return RESULT_OK;
}

RESULT MenuBlockImpl::setVisiable(bool on) {
    if (Action* own = action()) own->setVisible(on);
    return RESULT_OK;
}

RESULT MenuBlockImpl::getVisiable(bool& out) {
    Action* own = action();
    if (own == nullptr) return RESULT_NONE;
    out = own->visible();
    return RESULT_OK;
}

RESULT MenuBlockImpl::setCheckable(bool on) {
    if (Action* own = action()) own->setCheckable(on);
    return RESULT_OK;
}

RESULT MenuBlockImpl::getCheckable(bool& out) {
    Action* own = action();
    if (own == nullptr) return RESULT_NONE;
    out = own->checkable();
    return RESULT_OK;
}

RESULT MenuBlockImpl::setChecked(bool on) {
    if (Action* own = action()) own->setChecked(on);
    return RESULT_OK;
}

RESULT MenuBlockImpl::getChecked(bool& out) {
    Action* own = action();
    if (own == nullptr) return RESULT_NONE;
    out = own->checked();
    return RESULT_OK;
}

// Any values are stored, but the site map gets a size only when both are above 0.
RESULT MenuBlockImpl::setImageSize(int width, int height) {
    imageWidth_ = width;
    imageHeight_ = height;
    return RESULT_OK;
}

RESULT MenuBlockImpl::getImageSize(int& width, int& height) {
    width = imageWidth_;
    height = imageHeight_;
    return RESULT_OK;
}

RESULT MenuBlockImpl::setImageBackground(const std::string& background) {
    imageBackground_ = background;
    return RESULT_OK;
}

RESULT MenuBlockImpl::getImageBackground(std::string& out) {
    out = imageBackground_;
    return RESULT_OK;
}

RESULT MenuBlockImpl::setModuleURL(const std::wstring& url) {
    moduleUrl_ = url;
    return RESULT_OK;
}

RESULT MenuBlockImpl::getModuleURL(std::wstring& out) {
    out = moduleUrl_;
    return RESULT_OK;
}

RESULT MenuBlockImpl::setId(const std::string& id) {
    if (Action* own = action()) own->setId(id);
    return RESULT_OK;
}

RESULT MenuBlockImpl::getId(std::string& out) {
    Action* own = action();
    if (own == nullptr) return RESULT_NONE;
    out = own->id();
    return RESULT_OK;
}

RESULT MenuBlockImpl::setRecord(const Record& record) {
    // An invalid record is ignored with the answer 3, and the one set before stays.
    if (!record.isValid()) return RESULT_OK;
    hasRecord_ = true;
    record_.copyFrom(record, false);
    // The action gets its own copy. getRecord reads that one, while the site map writes record_,
    // so a change made on the action shows only in the first.
    if (Action* own = action()) own->record().copyFrom(record, false);
    return RESULT_OK;
}

RESULT MenuBlockImpl::getRecord(Record& out) {
    Action* own = action();
    if (own == nullptr) return RESULT_NONE;
    out.copyFrom(own->const_record(), false);
    return RESULT_OK;
}

RESULT MenuBlockImpl::getActionHandle(unsigned long long& out) {
    Action* own = action();
    if (own == nullptr) return RESULT_NONE;
    out = own->handleId();
    return RESULT_OK;
}

RESULT MenuBlockImpl::isAction(const Feature& feature) {
    Action* own = action();
    Action* other = actionOfFeature(feature);
    return own != nullptr && other != nullptr && other->is(own) ? RESULT_OK : RESULT_NONE;
}

RESULT MenuBlockImpl::attachAction(const Feature& feature) {
    IComponent* component = action_.component();
    if (component == nullptr) return RESULT_NONE;
    // The call takes plain pointers to its arguments, so the const feature is copied and the copy
    // handed over.
    Feature other = feature;
    void* args[] = {ProcArgs::countSlot(1), &other};
    return component->kpc("attachAction", args);
}

void MenuBlockImpl::ownMenuTablePart(BTable& table) {
    // Neither toMenu_ nor toToolbar_ is asked for the table. The id in the row is empty when there
    // is no action.
    blockcall::appendMenuRow(table, parentPath_, actionId());
}

void MenuBlockImpl::ownMenuBarPart(const std::string& path, IComponent* menuDefine) {
    IMenuDefine* define = IMenuDefine::cast(menuDefine);
    if (toMenu_ && define != nullptr) define->addAction(path, actionId());
}

void MenuBlockImpl::ownToolBarPart(const std::string& path, IComponent* menuDefine, IComponent*,
                                   IComponent* toolBarDefine) {
    if (!toToolbar_) return;
    const std::string id = actionId();
    // A menu define means that the walk is inside a drop-down, so the entry goes into that menu.
    // On the bar itself it is null and the item goes to the tool bar.
    // SubMenuBlockImpl::getToolBarDefine passes the one or the other.
    if (IMenuDefine* menu = IMenuDefine::cast(menuDefine)) {
        menu->addAction(path, id);
    } else if (IToolBarDefine* toolBar = IToolBarDefine::cast(toolBarDefine)) {
        toolBar->addActionItem(id, L"", "");
    }
}

void MenuBlockImpl::ownSiteMapPart(Record& parent) {
    Action* own = action();
    // A hidden action is left out of the site map; the table, menu-bar and tool-bar parts do not
    // test its visibility.
    if (own == nullptr || !own->visible() || !toToolbar_) return;
    // Inside a "group", the record that a submenu fills, the entry is a "command". Under another
    // parent it is a "menuitem", and only that form carries the background and the module URL.
    bool command = parent.keyword() == "group";
    Record& entry = parent.push(command ? "command" : "menuitem");
    entry.setValueByName("id", own->id());
    if (!iconId_.empty()) entry.setValueByName("image_url", wide(iconId_));
    if (!command && !imageBackground_.empty()) {
        entry.setValueByName("image_background", imageBackground_);
    }
    if (!command && !moduleUrl_.empty()) entry.setValueByName("module_url", moduleUrl_);
    if (!label_.empty()) entry.setValueByName("label", label_);
    if (imageWidth_ > 0 && imageHeight_ > 0) {
        Record& size = entry.push("imagesize");
        size.setValueByName("width", imageWidth_);
        size.setValueByName("height", imageHeight_);
    }
    if (!toolTip_.empty()) entry.setValueByName("tooltip", toolTip_);
    // Depends on setRecord having taken a valid record, not on what that record holds.
    if (hasRecord_) entry.push("param").copyFrom(record_, false);
}

void MenuBlockImpl::ownRegisterPart(IComponent* uiDefine) {
    Action* own = action();
    IUiDefine* ui = IUiDefine::cast(uiDefine);
    if (own != nullptr && ui != nullptr) ui->addAction(own);
}

// Matches the block's own action only. The feature is bound to the action's component, not to the
// block.
bool MenuBlockImpl::ownsAction(const std::string& id, Feature& out) {
    Action* own = action();
    if (own == nullptr || own->id() != id) return false;
    out.____attach(kActionFeature, action_.component());
    return true;
}

std::string MenuBlockImpl::actionId() const {
    Action* own = action();
    return own != nullptr ? own->id() : std::string();
}

// --- SeperatorBlockImpl

RESULT SeperatorBlockImpl::setColor(const std::string& color) {
    color_ = color;
    return RESULT_OK;
}

RESULT SeperatorBlockImpl::getColor(std::string& out) {
    out = color_;
    return RESULT_OK;
}

RESULT SeperatorBlockImpl::setRatio(int ratio) {
    ratio_ = ratio;
    return RESULT_OK;
}

RESULT SeperatorBlockImpl::getRatio(int& out) {
    out = ratio_;
    return RESULT_OK;
}

RESULT SeperatorBlockImpl::setId(const std::string& id) {
    id_ = id;
    return RESULT_OK;
}

RESULT SeperatorBlockImpl::getId(std::string& out) {
    out = id_;
    return RESULT_OK;
}

void SeperatorBlockImpl::ownMenuTablePart(BTable& table) {
    // "-" stands where a menu block's row has its action id.
    blockcall::appendMenuRow(table, parentPath_, "-");
}

void SeperatorBlockImpl::ownMenuBarPart(const std::string& path, IComponent* menuDefine) {
    if (IMenuDefine* define = IMenuDefine::cast(menuDefine)) define->addSeparator(path, id_);
}

void SeperatorBlockImpl::ownToolBarPart(const std::string& path, IComponent* menuDefine,
                                        IComponent*, IComponent* toolBarDefine) {
    // Inside a drop-down the separator goes into the menu, otherwise on the bar, by the same test
    // as for a menu block.
    if (IMenuDefine* menu = IMenuDefine::cast(menuDefine)) {
        menu->addSeparator(path, id_);
    } else if (IToolBarDefine* toolBar = IToolBarDefine::cast(toolBarDefine)) {
        toolBar->addSeparator(id_);
    }
}

void SeperatorBlockImpl::ownSiteMapPart(Record& parent) {
    // A separator has no visibility or target flags to test, so it is written under whatever
    // parent it is given.
    Record& entry = parent.push("spliter");
    entry.setValueByName("id", id_);
    if (!color_.empty()) entry.setValueByName("color", color_);
    // 0 is a ratio and is written; a negative one counts as not set.
    if (ratio_ >= 0) entry.setValueByName("ratio", ratio_);
}

// --- SubMenuBlockImpl

SubMenuBlockImpl::SubMenuBlockImpl() : child_("ChildMenuBlock", this) {
    addSlot(child_);
}

RESULT SubMenuBlockImpl::setLabel(const std::wstring& label) {
    label_ = label;
    return RESULT_OK;
}

RESULT SubMenuBlockImpl::getLabel(std::wstring& out) {
    out = label_;
    return RESULT_OK;
}

// Kept in the block, since a submenu has no action to hold it. The table, menu-bar and tool-bar
// walks test it; the site map, registration and lookup by id do not.
RESULT SubMenuBlockImpl::setVisiable(bool on) {
    visiable_ = on;
    return RESULT_OK;
}

RESULT SubMenuBlockImpl::getVisiable(bool& out) {
    out = visiable_;
    return RESULT_OK;
}

RESULT SubMenuBlockImpl::setId(const std::string& id) {
    id_ = id;
    return RESULT_OK;
}

RESULT SubMenuBlockImpl::getId(std::string& out) {
    out = id_;
    return RESULT_OK;
}

// The menu name is the id, under which getToolBarDefine also creates the drop-down's define.
RESULT SubMenuBlockImpl::getMenuName(std::string& out) {
    out = id_;
    return RESULT_OK;
}

// Menu paths are made of ids and slashes, whereas the menu table uses labels and dots.
std::string SubMenuBlockImpl::ownPath(const std::string& path) const {
    return joined(path, id_);
}

RESULT SubMenuBlockImpl::getMenuDefine(BTable& table) {
    // Has to stay alive until the child and sibling calls below have returned, or a cycle through
    // them would not be noticed.
    BlockWalkGuard guard(this);
    // A hidden submenu ends the walk: neither its child nor the siblings after it are reached.
    if (guard.refused() || !visiable_) return RESULT_NONE;
    // Parent path "File" and label "Recent" give the child "File.Recent". The sibling stands
    // beside this block, so it gets "File" unchanged.
    const std::wstring fullPath = parentPath_.empty() ? label_ : parentPath_ + L"." + label_;
    blockcall::menuTable(child(), fullPath, table);
    blockcall::menuTable(sibling(), parentPath_, table);
    return RESULT_OK;
}

RESULT SubMenuBlockImpl::getMenuBarDefine(const std::string& path, IComponent* menuDefine) {
    BlockWalkGuard guard(this);
    if (guard.refused() || !visiable_) return RESULT_NONE;
    std::string own = ownPath(path);
    // The menu is added before the child puts entries under its path.
    if (IMenuDefine* define = IMenuDefine::cast(menuDefine)) define->addMenu(own, label_);
    blockcall::menuBar(child(), own, menuDefine);
    blockcall::menuBar(sibling(), path, menuDefine);
    return RESULT_OK;
}

RESULT SubMenuBlockImpl::getToolBarDefine(const std::string& path, IComponent* menuDefine,
                                          IComponent* uiDefine, IComponent* toolBarDefine) {
    BlockWalkGuard guard(this);
    IUiDefine* ui = IUiDefine::cast(uiDefine);
    IToolBarDefine* toolBar = IToolBarDefine::cast(toolBarDefine);
    // Both the definition and the tool bar are required, even when the entries end up in a menu.
    if (guard.refused() || !visiable_ || ui == nullptr || toolBar == nullptr) return RESULT_NONE;
    // Already inside a drop-down: the submenu becomes a nested menu there, and it adds no item to
    // the bar.
    if (IMenuDefine* menu = IMenuDefine::cast(menuDefine)) {
        std::string own = ownPath(path);
        menu->addMenu(own, label_);
        blockcall::toolBar(child(), own, menuDefine, uiDefine, toolBarDefine);
        blockcall::toolBar(sibling(), path, menuDefine, uiDefine, toolBarDefine);
        return RESULT_OK;
    }
    // On the bar itself the submenu needs a menu define of its own. With id "recent", the define
    // "recent" is created or reused, the bar gets a menu item "recent", and the child fills the
    // define. Two submenus with the same id therefore share one define.
    IComponent* dropDown = nullptr;
    if (IResource* resource = IResource::cast(ui->resource())) {
        resource->createMenuDefine(id_, dropDown);
    }
    toolBar->addMenuItem(id_, "", label_, "");
    blockcall::toolBar(child(), "", dropDown, uiDefine, toolBarDefine);
    // Null for the menu define keeps the sibling on the bar instead of in this drop-down.
    blockcall::toolBar(sibling(), path, nullptr, uiDefine, toolBarDefine);
    return RESULT_OK;
}

RESULT SubMenuBlockImpl::getSiteMapDefine(Record& parent) {
    BlockWalkGuard guard(this);
    // A menu is written only directly under "sitemap". The child below is given a "group", so a
    // submenu nested there adds nothing and does not pass the walk on.
    if (guard.refused() || parent.keyword() != "sitemap") return RESULT_OK;
    // Without a child there is no "menu" record, but the siblings are still walked.
    if (child() != nullptr) {
        Record& menu = parent.push("menu");
        menu.setValueByName("id", id_);
        menu.setValueByName("popup", true);
        if (!label_.empty()) menu.setValueByName("label", label_);
        if (!imageUrl_.empty()) menu.setValueByName("image_url", imageUrl_);
        if (!selectImageUrl_.empty()) menu.setValueByName("selected_image_url", selectImageUrl_);
        // The records nest as sitemap, menu, define, group. The button's image size belongs to the
        // menu, the items' size to the define.
        writeImageSize(menu, buttonImage_);
        Record& define = menu.push("define");
        writeImageSize(define, menuItemImage_);
        Record& group = define.push("group");
        blockcall::siteMap(child(), group);
    }
    blockcall::siteMap(sibling(), parent);
    return RESULT_OK;
}

RESULT SubMenuBlockImpl::registerAction(IComponent* uiDefine) {
    BlockWalkGuard guard(this);
    if (guard.refused()) return RESULT_NONE;
    blockcall::registerAction(child(), uiDefine);
    blockcall::registerAction(sibling(), uiDefine);
    return RESULT_OK;
}

RESULT SubMenuBlockImpl::getActionById(const std::string& id, Feature& out) {
    BlockWalkGuard guard(this);
    if (guard.refused()) return RESULT_NONE;
    // The sibling is asked before the child, so with duplicate ids a match further along the chain
    // wins over one inside this submenu. The placeholder asks its target first.
    if (blockcall::actionById(sibling(), id, out) == RESULT_OK) return RESULT_OK;
    return blockcall::actionById(child(), id, out) == RESULT_OK ? RESULT_OK : RESULT_NONE;
}

// --- MenuBlockPlaceholderImpl

MenuBlockPlaceholderImpl::MenuBlockPlaceholderImpl() : target_("MenuBlock", this) {
    addSlot(target_);
}

// A placeholder adds no entry and no path level: the target chain appears as if it stood in this
// place, and target and sibling both get the parent path unchanged.
RESULT MenuBlockPlaceholderImpl::getMenuDefine(BTable& table) {
    // The target may be a chain that leads back here, which the guard ends. The same chain can
    // still show up through several placeholders in turn, because its blocks are free again after
    // each walk.
    BlockWalkGuard guard(this);
    if (guard.refused()) return RESULT_NONE;
    blockcall::menuTable(target(), parentPath_, table);
    blockcall::menuTable(sibling(), parentPath_, table);
    return RESULT_OK;
}

RESULT MenuBlockPlaceholderImpl::getMenuBarDefine(const std::string& path, IComponent* menuDefine) {
    BlockWalkGuard guard(this);
    if (guard.refused()) return RESULT_NONE;
    blockcall::menuBar(target(), path, menuDefine);
    blockcall::menuBar(sibling(), path, menuDefine);
    return RESULT_OK;
}

RESULT MenuBlockPlaceholderImpl::getToolBarDefine(const std::string& path, IComponent* menuDefine,
                                                  IComponent* uiDefine, IComponent* toolBarDefine) {
    BlockWalkGuard guard(this);
    if (guard.refused()) return RESULT_NONE;
    blockcall::toolBar(target(), path, menuDefine, uiDefine, toolBarDefine);
    blockcall::toolBar(sibling(), path, menuDefine, uiDefine, toolBarDefine);
    return RESULT_OK;
}

RESULT MenuBlockPlaceholderImpl::getSiteMapDefine(Record& parent) {
    BlockWalkGuard guard(this);
    if (guard.refused()) return RESULT_NONE;
    // The parent is handed on as it is, so a submenu in the target chain sees the same "sitemap"
    // or "group" level as this block.
    blockcall::siteMap(target(), parent);
    blockcall::siteMap(sibling(), parent);
    return RESULT_OK;
}

RESULT MenuBlockPlaceholderImpl::registerAction(IComponent* uiDefine) {
    BlockWalkGuard guard(this);
    if (guard.refused()) return RESULT_NONE;
    blockcall::registerAction(target(), uiDefine);
    blockcall::registerAction(sibling(), uiDefine);
    return RESULT_OK;
}

RESULT MenuBlockPlaceholderImpl::getActionById(const std::string& id, Feature& out) {
    BlockWalkGuard guard(this);
    if (guard.refused()) return RESULT_NONE;
    if (blockcall::actionById(target(), id, out) == RESULT_OK) return RESULT_OK;
    return blockcall::actionById(sibling(), id, out) == RESULT_OK ? RESULT_OK : RESULT_NONE;
}

// --- MenuBarBlockImpl

MenuBarBlockImpl::MenuBarBlockImpl() : blocks_("MenuBlocks", this), id_(generateGuid()) {
    blockSlot(plugs_, blocks_).heldOnly().emptiedByName();
}

bool MenuBarBlockImpl::installPlugToSlot(const std::string& name, IComponent* plug) {
    return installIntoBlock(plugs_, this, name, plug);
}

RESULT MenuBarBlockImpl::setLabel(const std::wstring& label) {
    label_ = label;
    return RESULT_OK;
}

RESULT MenuBarBlockImpl::getLabel(std::wstring& out) {
    out = label_;
    return RESULT_OK;
}

RESULT MenuBarBlockImpl::contributeTo(IComponent* uiDefine) {
    IUiDefine* ui = IUiDefine::cast(uiDefine);
    IComponent* first = blocks_.feature().component();
    // With no block plugged in, no menu is added at all, not even an empty one. Every early exit
    // answers 3 too, so the result does not tell whether anything was added.
    if (ui == nullptr || first == nullptr) return RESULT_OK;
    IResource* resource = IResource::cast(ui->resource());
    IComponent* found = nullptr;
    // An existing define of that name is handed back, so several menu-bar blocks can add their
    // menus to one define.
    if (resource == nullptr || resource->createMenuDefine("", found) != RESULT_OK) {
        return RESULT_OK;
    }
    IMenuDefine* define = IMenuDefine::cast(found);
    if (define == nullptr) return RESULT_OK;
    // The generated id_ keeps this menu apart from the others and is the root of the paths below
    // it: a plugged submenu "file" lands at id_ + "/file". The fallback text goes to the define
    // only; getLabel still answers the empty label.
    define->addMenu(id_, label_.empty() ? std::wstring(L"标签未定义") : label_);
    // Actions are registered ahead of the entries that refer to them by id.
    blockcall::registerAction(first, uiDefine);
    blockcall::menuBar(first, id_, found);
    return RESULT_OK;
}

}  // namespace kiv::gui
