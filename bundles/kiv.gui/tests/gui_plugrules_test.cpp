// The plug rules of the blocks, the UI definitions and the widgets with a slot of their own: what
// an install takes (a null plug, one of the wrong kind, a name in another case), and which
// removals empty a slot: by its name or by none, giving the plug held, another component or
// none.

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "guitestsupport.h"

namespace {
namespace plugrules {

using guitest::Made;

enum class Held { Plug, Before, Empty };
enum class Given { Held, Other, None };

struct Case {
    const char* owner;
    const char* slot;
    bool multi;
    const char* before;  // installed first under the slot's name, or null
    const char* installAs;
    const char* plug;  // null: the install gives none
    bool installed;
    Held held;
    const char* removeAs;
    Given given;
    bool emptied;
};

constexpr const char* kSeparator = "kiv.gui.SeperatorBlock";
constexpr const char* kMenuBlock = "kiv.gui.MenuBlock";
constexpr const char* kAction = "kiv.guitest.CheckableAction";
constexpr const char* kUiDefine = "kiv.gui.UiDefine";
constexpr const char* kOther = "kiv.guitest.Other";

const Case kCases[] = {
    // Block slots: a removal naming none lets go only of the plug given; a null install
    // empties a single block slot but not the action slot or the multiple one.
    {kMenuBlock, "SiblingMenuBlock", false, nullptr, "SiblingMenuBlock", kSeparator, true,
     Held::Plug, "", Given::Other, false},
    {kMenuBlock, "SiblingMenuBlock", false, nullptr, "SiblingMenuBlock", kSeparator, true,
     Held::Plug, "SiblingMenuBlock", Given::Other, true},
    {kMenuBlock, "SiblingMenuBlock", false, kSeparator, "SiblingMenuBlock", nullptr, false,
     Held::Empty, "", Given::None, true},
    {kMenuBlock, "SiblingMenuBlock", false, nullptr, "SiblingMenuBlock", kOther, false, Held::Empty,
     "", Given::None, true},
    {kMenuBlock, "Action", false, kAction, "Action", nullptr, false, Held::Before, "", Given::Other,
     false},
    {kMenuBlock, "Action", false, nullptr, "Action", kAction, true, Held::Plug, "Action",
     Given::Other, true},
    {kMenuBlock, "Action", false, nullptr, "Action", kAction, true, Held::Plug, "", Given::Held,
     true},
    {kMenuBlock, "Action", false, kAction, "Action", kSeparator, false, Held::Empty, "",
     Given::None, true},
    {"kiv.gui.SubMenuBlock", "ChildMenuBlock", false, nullptr, "ChildMenuBlock", kMenuBlock, true,
     Held::Plug, "", Given::Held, true},
    {"kiv.gui.SubMenuBlock", "ChildMenuBlock", false, nullptr, "ChildMenuBlock", kMenuBlock, true,
     Held::Plug, "SiblingMenuBlock", Given::None, false},
    {"kiv.gui.ImageBlock", "MenuBlock", false, nullptr, "MenuBlock", "kiv.gui.SpaceBlock", true,
     Held::Plug, "MenuBlock", Given::Other, true},
    {"kiv.gui.MenuBlockPlaceholder", "MenuBlock", false, nullptr, "menublock", kMenuBlock, false,
     Held::Empty, "", Given::None, true},
    {"kiv.gui.PopupMenuBlock", "MenuBlocks", true, kMenuBlock, "MenuBlocks", nullptr, false,
     Held::Before, "", Given::Other, false},
    {"kiv.gui.PopupMenuBlock", "MenuBlocks", true, nullptr, "MenuBlocks", kSeparator, true,
     Held::Plug, "MenuBlocks", Given::None, true},
    {"kiv.gui.PopupMenuBlock", "SiblingMenuBlock", false, kSeparator, "SiblingMenuBlock", nullptr,
     false, Held::Empty, "", Given::None, true},
    {"kiv.gui.PopupMenuBlock", "SiblingMenuBlock", false, nullptr, "SiblingMenuBlock", kSeparator,
     true, Held::Plug, "", Given::Other, false},
    // The tool bar block's slot goes on any removal naming it or none.
    {"kiv.gui.ToolBarBlock", "MenuBlocks", false, nullptr, "MenuBlocks", "kiv.gui.SubMenuBlock",
     true, Held::Plug, "", Given::Other, true},
    {"kiv.gui.ToolBarBlock", "MenuBlocks", false, kMenuBlock, "MenuBlocks", nullptr, false,
     Held::Empty, "", Given::None, true},
    {"kiv.gui.MenuBarBlock", "MenuBlocks", false, nullptr, "MenuBlocks", kMenuBlock, true,
     Held::Plug, "", Given::Other, false},
    {"kiv.gui.MenuBarBlock", "MenuBlocks", false, nullptr, "MenuBlocks", kMenuBlock, true,
     Held::Plug, "MenuBlocks", Given::Other, true},
    {"kiv.gui.UiDefineBlock", "MenuBarBlock", true, nullptr, "MenuBarBlock", "kiv.gui.MenuBarBlock",
     true, Held::Plug, "MenuBarBlock", Given::None, true},
    {"kiv.gui.UiDefineBlock", "ChildrenUiDefineBlock", true, nullptr, "ChildrenUiDefineBlock",
     "kiv.gui.UiDefineBlock", true, Held::Plug, "", Given::Other, false},
    // UI definitions: naming their slot without a component empties nothing.
    {kUiDefine, "UIDefines", true, nullptr, "UIDefines", kUiDefine, true, Held::Plug, "UIDefines",
     Given::None, false},
    {kUiDefine, "UIDefines", true, nullptr, "UIDefines", kUiDefine, true, Held::Plug, "UIDefines",
     Given::Held, true},
    {kUiDefine, "UIDefines", true, nullptr, "UIDefines", kUiDefine, true, Held::Plug, "",
     Given::None, true},
    {"kiv.gui.UiDefineF", "UIDefines", true, nullptr, "UIDefines", kUiDefine, true, Held::Plug,
     "UIDefines", Given::None, false},
    {"kiv.gui.UiDefineF", "actions", true, nullptr, "actions", kAction, true, Held::Plug, "actions",
     Given::None, true},
    {"kiv.gui.UiDefineF", "actions", true, nullptr, "actions", kAction, true, Held::Plug, "",
     Given::Other, false},
    {"kiv.gui.UiDefineF", "actions", true, nullptr, "actions", kSeparator, false, Held::Empty, "",
     Given::None, true},
    // The focus group's units: a removal naming none takes out the unit given.
    {"kiv.gui.FocusGroup", "FocusUnits", true, nullptr, "FocusUnits", "kiv.gui.FocusUnit", true,
     Held::Plug, "", Given::Held, true},
    {"kiv.gui.FocusGroup", "FocusUnits", true, nullptr, "FocusUnits", "kiv.gui.FocusUnit", true,
     Held::Plug, "FocusUnits", Given::Other, false},
    {"kiv.gui.FocusGroup", "FocusUnits", true, nullptr, "focusunits", "kiv.gui.FocusUnit", false,
     Held::Empty, "", Given::None, true},
    {"kiv.gui.FocusGroup", "FocusUnits", true, nullptr, "FocusUnits", kOther, false, Held::Empty,
     "", Given::None, true},
    // Widgets with one slot of their own.
    {"kiv.gui.LineEdit", "AutoComplete", false, nullptr, "AutoComplete", nullptr, true, Held::Empty,
     "", Given::None, true},
    {"kiv.gui.LineEdit", "AutoComplete", false, nullptr, "AutoComplete", "kiv.gui.UrlAutoComplete",
     true, Held::Plug, "", Given::Other, true},
    {"kiv.gui.LineEdit", "AutoComplete", false, nullptr, "AutoComplete", "kiv.gui.UrlAutoComplete",
     true, Held::Plug, "autocomplete", Given::None, false},
    {"kiv.gui.TrayIcon", "uidefine", false, nullptr, "uidefine", kUiDefine, true, Held::Plug,
     "uidefine", Given::Other, false},
    {"kiv.gui.TrayIcon", "uidefine", false, nullptr, "uidefine", kUiDefine, true, Held::Plug, "",
     Given::None, true},
    {"kiv.gui.TrayIcon", "uidefine", false, nullptr, "UIDEFINE", kUiDefine, false, Held::Empty, "",
     Given::None, true},
    {"kiv.gui.WidgetContainer", "DesignPageContainer", false, nullptr, "DesignPageContainer",
     "kiv.guitest.PageContainer", true, Held::Plug, "", Given::Other, true},
    {"kiv.gui.WidgetContainer", "DesignPageContainer", false, nullptr, "DesignPageContainer",
     kOther, true, Held::Empty, "", Given::None, true},
    {"kiv.gui.ModuleWidget", "module", false, nullptr, "module", "kiv.guitest.PageModule", true,
     Held::Plug, "module", Given::Other, true},
    {"kiv.gui.Dialog", "dialogFeature", false, nullptr, "dialogFeature",
     "kiv.guitest.DialogProvider", true, Held::Plug, "", Given::Other, true},
    {"kiv.gui.Dialog", "dialogFeature", false, nullptr, "dialogfeature",
     "kiv.guitest.DialogProvider", false, Held::Empty, "", Given::None, true},
    {"kiv.gui.MainWindow", "WidgetEventHandler", false, nullptr, "WidgetEventHandler",
     "kiv.guitest.CloseHandler", true, Held::Plug, "widgeteventhandler", Given::None, false},
    {"kiv.gui.MainWindow", "WidgetEventHandler", false, nullptr, "WidgetEventHandler",
     "kiv.guitest.CloseHandler", true, Held::Plug, "WidgetEventHandler", Given::Other, true},
};

// Whether getPlug answers the slot's plug by the slot's name: only the single slots of the
// blocks but the pop-up menu block do.
bool answersByName(const Case& c) {
    const std::string owner = c.owner;
    return !c.multi && owner.find("Block") != std::string::npos &&
           owner != "kiv.gui.PopupMenuBlock";
}

std::vector<kiv::IComponent*> listed(kiv::IComponent* owner, const std::string& slot) {
    std::vector<kiv::IComponent*> out;
    EXPECT_TRUE(owner->getPlugs(slot, out)) << slot;
    return out;
}

// What the slot lists holding `held`: a single slot lists null when empty.
std::vector<kiv::IComponent*> listing(bool multi, kiv::IComponent* held) {
    if (held == nullptr && multi) return {};
    return {held};
}

TEST(GuiPlugRules, EachSlotTakesAndLetsGoByItsOwnRules) {
    guitest::application();
    for (const Case& c : kCases) {
        const std::string label = std::string(c.owner) + " " + c.installAs + " " +
                                  (c.plug != nullptr ? c.plug : "null") + " / '" + c.removeAs + "'";
        Made owner(c.owner);
        ASSERT_NE(owner.get(), nullptr) << label;
        Made other(kOther);
        std::unique_ptr<Made> before =
            c.before != nullptr ? std::make_unique<Made>(c.before) : nullptr;
        std::unique_ptr<Made> plug = c.plug != nullptr ? std::make_unique<Made>(c.plug) : nullptr;
        if (before != nullptr) {
            ASSERT_TRUE(owner->installPlugToSlot(c.slot, before->get())) << label;
        }
        kiv::IComponent* plugged = plug != nullptr ? plug->get() : nullptr;
        EXPECT_EQ(owner->installPlugToSlot(c.installAs, plugged), c.installed) << label;
        kiv::IComponent* held = c.held == Held::Plug     ? plugged
                                : c.held == Held::Before ? before->get()
                                                         : nullptr;
        std::string upper = c.slot;
        for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        EXPECT_EQ(listed(owner.get(), upper), listing(c.multi, held)) << label;
        EXPECT_EQ(owner->getPlug(c.slot), answersByName(c) ? held : nullptr) << label;
        kiv::IComponent* given = c.given == Given::Held    ? held
                                 : c.given == Given::Other ? other.get()
                                                           : nullptr;
        owner->uninstallPlugFromSlot(c.removeAs, given);
        EXPECT_EQ(listed(owner.get(), c.slot), listing(c.multi, c.emptied ? nullptr : held))
            << label;
        owner->uninstallPlugFromSlot("", nullptr);
    }
}

}  // namespace plugrules
}  // namespace
