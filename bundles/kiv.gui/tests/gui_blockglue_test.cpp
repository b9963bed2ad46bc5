// The plug glue of the UI-definition and block components: slot names matched exactly when
// plugging and in any case when listing, plugs of the wrong kind refused, listing order after a
// middle removal, and the empty name with a null plug emptying every slot.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "guitestsupport.h"

namespace {

using guitest::Made;

// Collects the plugs of one slot. The answer of getPlugs is checked with EXPECT, so a refused slot
// marks the test failed under the slot's name and the caller still gets whatever was gathered.
std::vector<kiv::IComponent*> listed(kiv::IComponent* owner, const std::string& slot) {
    std::vector<kiv::IComponent*> out;
    EXPECT_TRUE(owner->getPlugs(slot, out)) << slot;
    return out;
}

TEST(GuiBlockGlue, SlotsTakeTheirKindUnderTheirExactName) {
    guitest::application();
    struct Case {
        const char* owner;
        const char* slot;
        const char* plug;
        bool installed;
    };
    // A refused row breaks one rule at a time: a fitting plug under a name in another case
    // (uidefines) or under another name (Actions), or a plug of the wrong kind under the exact
    // name (a MenuBlock in UIDefines).
    const Case cases[] = {
        {"kiv.gui.UiDefine", "UIDefines", "kiv.gui.UiDefine", true},
        {"kiv.gui.UiDefine", "uidefines", "kiv.gui.UiDefine", false},
        {"kiv.gui.UiDefine", "UIDefines", "kiv.gui.MenuBlock", false},
        {"kiv.gui.UiDefineBlock", "ToolBarBlock", "kiv.gui.ToolBarBlock", true},
        {"kiv.gui.UiDefineBlock", "ToolBarBlock", "kiv.gui.MenuBarBlock", false},
        {"kiv.gui.UiDefineBlock", "MenuBarBlock", "kiv.gui.MenuBarBlock", true},
        {"kiv.gui.UiDefineBlock", "ChildrenUiDefineBlock", "kiv.gui.UiDefineBlock", true},
        {"kiv.gui.MenuBlock", "SiblingMenuBlock", "kiv.gui.SeperatorBlock", true},
        {"kiv.gui.MenuBlock", "siblingmenublock", "kiv.gui.SeperatorBlock", false},
        {"kiv.gui.MenuBlock", "SiblingMenuBlock", "kiv.gui.UiDefine", false},
        {"kiv.gui.MenuBlock", "Action", "kiv.guitest.CheckableAction", true},
        {"kiv.gui.MenuBlock", "action", "kiv.guitest.CheckableAction", false},
        {"kiv.gui.MenuBlock", "Actions", "kiv.guitest.CheckableAction", false},
        {"kiv.gui.MenuBlock", "Action", "kiv.gui.SeperatorBlock", false},
        {"kiv.gui.SubMenuBlock", "ChildMenuBlock", "kiv.gui.MenuBlock", true},
        {"kiv.gui.MenuBlockPlaceholder", "MenuBlock", "kiv.gui.MenuBlock", true},
        {"kiv.gui.ImageBlock", "MenuBlock", "kiv.gui.SpaceBlock", true},
        {"kiv.gui.PopupMenuBlock", "MenuBlocks", "kiv.gui.MenuBlock", true},
        {"kiv.gui.PopupMenuBlock", "SiblingMenuBlock", "kiv.gui.ModuleBlock", true},
        {"kiv.gui.ToolBarBlock", "MenuBlocks", "kiv.gui.SubMenuBlock", true},
        {"kiv.gui.MenuBarBlock", "MenuBlocks", "kiv.gui.MenuBlockPlaceholder", true},
        {"kiv.gui.UiDefineF", "UIDefines", "kiv.gui.UiDefine", true},
    };
    for (const Case& c : cases) {
        // Owner and plug are made anew for the row, so a plug left in a slot cannot affect the
        // next row. Where both columns name UiDefine they are still two objects.
        Made owner(c.owner), plug(c.plug);
        EXPECT_EQ(owner->installPlugToSlot(c.slot, plug.get()), c.installed)
            << c.owner << " " << c.slot << " " << c.plug;
        if (!c.installed) continue;
        std::string upper(c.slot);
        // UIDefines is asked for as UIDEFINES: listing ignores case, while the refused rows above
        // show that installing does not.
        for (char& ch : upper) ch = static_cast<char>(std::toupper(ch));
        std::vector<kiv::IComponent*> out = listed(owner.get(), upper);  // any case lists
        EXPECT_EQ(out, std::vector<kiv::IComponent*>{plug.get()}) << c.owner << " " << c.slot;
        owner->uninstallPlugFromSlot("", nullptr);
        out = listed(owner.get(), c.slot);
        // An emptied slot may answer with no entries or with a single null entry, and both pass.
        // front() is read after the size is known to be one, as it is undefined on an empty
        // vector.
        EXPECT_TRUE(out.empty() || (out.size() == 1 && out.front() == nullptr))
            << c.owner << " " << c.slot;
    }
}

TEST(GuiBlockGlue, AMiddleRemovalKeepsTheOthersInOrder) {
    guitest::application();
    Made block("kiv.gui.UiDefineBlock");
    Made first("kiv.gui.ToolBarBlock"), second("kiv.gui.ToolBarBlock"),
        third("kiv.gui.ToolBarBlock");
    for (Made* toolBar : {&first, &second, &third}) {
        ASSERT_TRUE(block->installPlugToSlot("ToolBarBlock", toolBar->get()));
    }
    // A plug already in the slot is refused the second time, so the single removal below is enough
    // to take it out.
    EXPECT_FALSE(block->installPlugToSlot("ToolBarBlock", second.get()));  // once
    block->uninstallPlugFromSlot("ToolBarBlock", second.get());
    EXPECT_EQ(listed(block.get(), "toolbarblock"),
              (std::vector<kiv::IComponent*>{first.get(), third.get()}));
    Made menuBar("kiv.gui.MenuBarBlock");
    ASSERT_TRUE(block->installPlugToSlot("MenuBarBlock", menuBar.get()));
    // Two slots are filled at this point, so the call has to clear more than the first one it
    // finds.
    block->uninstallPlugFromSlot("", nullptr);
    EXPECT_TRUE(listed(block.get(), "ToolBarBlock").empty());
    EXPECT_TRUE(listed(block.get(), "MenuBarBlock").empty());
    std::vector<kiv::IComponent*> none;
    // An unknown slot answers false, unlike an emptied one, which answers true with no entries, as
    // listed() has just checked.
    EXPECT_FALSE(block->getPlugs("Other", none));
}

}  // namespace
