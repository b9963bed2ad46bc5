#pragma once
// ToolBarBlockImpl ("kiv.gui.ToolBarBlock"): one tool bar from a chain of menu blocks, merged
// into a UI definition; UiDefineBlockImpl ("kiv.gui.UiDefineBlock"): tool-bar, menu-bar and
// child blocks that write a window's definition on request.

#include <string>

#include "kiv.gui/menu/menublocks.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/component.h"
#include "kiv/component/interfacecast.h"
#include "kiv/component/plugslots.h"
#include "kiv/data/record.h"
#include "kiv/kit/accessors.h"

namespace kiv::gui {

class IToolBarBlock : public BasicComponent {
public:
    KIV_INTERFACE(IToolBarBlock, "kiv.gui.IToolBarBlock")

    virtual RESULT setFloatable(bool on) = 0;
    virtual RESULT floatable(bool& out) = 0;
    virtual RESULT setMoveable(bool on) = 0;
    virtual RESULT moveable(bool& out) = 0;
    virtual RESULT setAllowedAreas(int areas) = 0;
    virtual RESULT allowedAreas(int& out) = 0;
    virtual RESULT setStyle(int style) = 0;
    virtual RESULT style(int& out) = 0;
    // Merges the chain's tool bar and actions into the definition; 3.
    virtual RESULT contributeTo(IComponent* target) = 0;
    // The chain's site map under the keyword "sitemap"; 3.
    virtual RESULT getSiteMapDefine(data::Record& out) = 0;
    // Runs the chain's action of that id; 0 when there is none.
    virtual RESULT runAction(const std::string& id) = 0;
};

class IUiDefineBlock : public BasicComponent {
public:
    KIV_INTERFACE(IUiDefineBlock, "kiv.gui.IUiDefineBlock")

    // Tool bars, then top-level menus, then the child blocks, each in plug order; 3.
    virtual RESULT buildUiDefine(IComponent* target) = 0;
};

class ToolBarBlockImpl : public kit::PlugsByTable<kit::PropertiesByName<IToolBarBlock>> {
public:
    ToolBarBlockImpl();

    IComponent* getPlug(const std::string& name) override { return plugs_.getPlug(name); }
    bool installPlugToSlot(const std::string& name, IComponent* plug) override;

    RESULT setFloatable(bool on) override;
    RESULT floatable(bool& out) override;
    RESULT setMoveable(bool on) override;
    RESULT moveable(bool& out) override;
    RESULT setAllowedAreas(int areas) override;
    RESULT allowedAreas(int& out) override;
    RESULT setStyle(int style) override;
    RESULT style(int& out) override;
    RESULT contributeTo(IComponent* target) override;
    RESULT getSiteMapDefine(data::Record& out) override;
    RESULT runAction(const std::string& id) override;

private:
    IComponent* first() const { return blocks_.feature().component(); }

    FeaturePlugSlotS<feature::MenuBlock> blocks_;
    bool floatable_ = true;
    bool moveable_ = true;
    int allowedAreas_ = 15;
    int style_ = 0;
    std::string name_;
};

class UiDefineBlockImpl : public kit::PlugsByTable<IUiDefineBlock> {
public:
    UiDefineBlockImpl();
    ~UiDefineBlockImpl() override;

    bool installPlugToSlot(const std::string& name, IComponent* plug) override;

    RESULT buildUiDefine(IComponent* target) override;

private:
    PlugSlotM<IToolBarBlock> toolBars_;
    PlugSlotM<IMenuBarBlock> menuBars_;
    PlugSlotM<IUiDefineBlock> children_;
};

}  // namespace kiv::gui
