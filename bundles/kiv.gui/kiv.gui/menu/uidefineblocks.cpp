#include "kiv.gui/menu/uidefineblocks.h"

#include "kiv.gui/menu/idefines.h"
#include "kiv.gui/menu/iresource.h"
#include "kiv.gui/menu/iuidefine.h"
#include "kiv.gui/menu/menublockimpls.h"
#include "kiv.gui/widget/widgetdeclaration.h"
#include "kiv/base/sysutils.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/procargs.h"

namespace kiv::gui {

// --- ToolBarBlockImpl

// A removal naming the slot or none empties it, whatever the component.
ToolBarBlockImpl::ToolBarBlockImpl() : blocks_("MenuBlocks", this), name_(generateGuid()) {
    blockSlot(plugs_, blocks_);
}

bool ToolBarBlockImpl::installPlugToSlot(const std::string& name, IComponent* plug) {
    return installIntoBlock(plugs_, this, name, plug);
}

RESULT ToolBarBlockImpl::setFloatable(bool on) {
    floatable_ = on;
    return RESULT_OK;
}

RESULT ToolBarBlockImpl::floatable(bool& out) {
    out = floatable_;
    return RESULT_OK;
}

RESULT ToolBarBlockImpl::setMoveable(bool on) {
    moveable_ = on;
    return RESULT_OK;
}

RESULT ToolBarBlockImpl::moveable(bool& out) {
    out = moveable_;
    return RESULT_OK;
}

RESULT ToolBarBlockImpl::setAllowedAreas(int areas) {
    allowedAreas_ = areas;
    return RESULT_OK;
}

RESULT ToolBarBlockImpl::allowedAreas(int& out) {
    out = allowedAreas_;
    return RESULT_OK;
}

RESULT ToolBarBlockImpl::setStyle(int style) {
    style_ = style;
    return RESULT_OK;
}

RESULT ToolBarBlockImpl::style(int& out) {
    out = style_;
    return RESULT_OK;
}

RESULT ToolBarBlockImpl::contributeTo(IComponent* target) {
    IUiDefine* into = IUiDefine::cast(target);
    if (into == nullptr || first() == nullptr) return RESULT_OK;
    Component temporary(createComponent(std::string("kiv.gui.UiDefine"), nullptr));
    IUiDefine* ui = IUiDefine::cast(temporary.component());
    IResource* resource = ui != nullptr ? IResource::cast(ui->resource()) : nullptr;
    IComponent* made = nullptr;
    if (resource == nullptr || resource->createToolBarDefine(name_, made) != RESULT_OK) {
        return RESULT_OK;
    }
    IToolBarDefine* define = IToolBarDefine::cast(made);
    define->setFloatable(floatable_);
    define->setMoveable(moveable_);
    define->setAllowedAreas(allowedAreas_);
    define->setStyle(style_);
    blockcall::registerAction(first(), temporary.component());
    blockcall::toolBar(first(), "", nullptr, temporary.component(), made);
    into->merge(temporary.component());
    return RESULT_OK;
}

RESULT ToolBarBlockImpl::getSiteMapDefine(data::Record& out) {
    out.clear();
    out.setKeyword("sitemap");
    blockcall::siteMap(first(), out);
    return RESULT_OK;
}

RESULT ToolBarBlockImpl::runAction(const std::string& id) {
    if (first() == nullptr) return RESULT_NONE;
    Feature found(kActionFeature, nullptr);
    if (blockcall::actionById(first(), id, found) != RESULT_OK) return RESULT_NONE;
    Action* action = actionOfFeature(found);
    return action != nullptr ? action->runAction() : RESULT_NONE;
}

// --- UiDefineBlockImpl

UiDefineBlockImpl::UiDefineBlockImpl()
    : toolBars_("ToolBarBlock", this),
      menuBars_("MenuBarBlock", this),
      children_("ChildrenUiDefineBlock", this) {
    plugs_.multiSlot(toolBars_, IToolBarBlock::kInterfaceId)
        .multiSlot(menuBars_, IMenuBarBlock::kInterfaceId)
        .multiSlot(children_, IUiDefineBlock::kInterfaceId);
}

UiDefineBlockImpl::~UiDefineBlockImpl() {
    plugs_.unplugAll();
}

bool UiDefineBlockImpl::installPlugToSlot(const std::string& name, IComponent* plug) {
    return plug != this && plugs_.install(name, plug);  // a block never builds itself
}

RESULT UiDefineBlockImpl::buildUiDefine(IComponent* target) {
    BlockWalkGuard guard(this);
    if (target == nullptr || guard.refused()) return RESULT_OK;
    for (int i = 0; i < toolBars_.count(); ++i) toolBars_.at(i)->contributeTo(target);
    for (int i = 0; i < menuBars_.count(); ++i) menuBars_.at(i)->contributeTo(target);
    for (int i = 0; i < children_.count(); ++i) children_.at(i)->buildUiDefine(target);
    return RESULT_OK;
}

}  // namespace kiv::gui
