// The plug slots of the tree views and the editors: which plugs each takes under which name,
// what getPlugs lists (getPlug answers other names only), and which removals (by the slot's name or
// none, giving the plug held, another component or none) empty the slot.

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "gridtesting.h"

namespace {

constexpr const char* kUiDefine = "kiv.gui.UiDefine";
constexpr const char* kHandler = "kiv.gridtest.EditorHandler";
constexpr const char* kOther = "kiv.gridtest.Resource";

enum class Given { Held, Other, None };

class GridPlugSlots : public gridtest::GridTest {
protected:
    std::vector<kiv::IComponent*> listed(kiv::IComponent* owner, const std::string& slot) {
        std::vector<kiv::IComponent*> out;
        EXPECT_TRUE(owner->getPlugs(slot, out)) << slot;
        return out;
    }
};

TEST_F(GridPlugSlots, EachSlotTakesItsKindAndEmptiesByItsRules) {
    struct Case {
        const char* owner;
        const char* slot;
        const char* installAs;
        const char* plug;
        bool installed;
        bool held;  // after the install
        const char* removeAs;
        Given given;
        bool emptied;
    };
    const Case cases[] = {
        // A node view's slot takes any case; a plug of another kind empties it.
        {"kiv.grid.NodeView", "CustomUiDefine", "customuidefine", kUiDefine, true, true,
         "CUSTOMUIDEFINE", Given::Other, true},
        {"kiv.grid.NodeView", "CustomUiDefine", "CustomUiDefine", kOther, true, false, "",
         Given::None, true},
        {"kiv.grid.NodeView", "CustomUiDefine", "CustomUiDefine", kUiDefine, true, true, "",
         Given::Other, false},
        {"kiv.grid.NodeView", "CustomUiDefine", "CustomUiDefine", kUiDefine, true, true, "",
         Given::Held, true},
        {"kiv.grid.NodeView", "CustomUiDefine", "CustomUiDefine", kUiDefine, true, true, "Other",
         Given::None, false},
        // The tree node view refuses a plug of another kind.
        {"kiv.grid.TreeNodeView", "CustomUiDefine", "CUSTOMUIDEFINE", kUiDefine, true, true,
         "customuidefine", Given::Other, true},
        {"kiv.grid.TreeNodeView", "CustomUiDefine", "CustomUiDefine", kOther, false, false, "",
         Given::None, true},
        {"kiv.grid.TreeNodeView", "CustomUiDefine", "CustomUiDefine", kUiDefine, true, true, "",
         Given::Other, false},
        {"kiv.grid.TreeNodeView", "CustomUiDefine", "CustomUiDefine", kUiDefine, true, true, "",
         Given::None, true},
        // An editor's handler slot takes its exact name only and empties on any removal
        // naming it or none.
        {"kiv.grid.TextEditor", "EditorEventHandler", "EditorEventHandler", kHandler, true, true,
         "", Given::Other, true},
        {"kiv.grid.TextEditor", "EditorEventHandler", "editoreventhandler", kHandler, false, false,
         "", Given::None, true},
        {"kiv.grid.TextEditor", "EditorEventHandler", "EditorEventHandler", kOther, true, false, "",
         Given::None, true},
        {"kiv.grid.EditorEx", "EditorEventHandler", "EditorEventHandler", kHandler, true, true,
         "EditorEventHandler", Given::Other, true},
        {"kiv.grid.EditorEx", "EditorEventHandler", "EditorEventHandler", kHandler, true, true,
         "editoreventhandler", Given::None, false},
        {"kiv.grid.EditorEx", "EditorEventHandler", "EditorEventHandler", nullptr, false, false, "",
         Given::None, true},
    };
    for (const Case& c : cases) {
        const std::string label = std::string(c.owner) + " " + c.installAs + " " +
                                  (c.plug != nullptr ? c.plug : "null") + " / '" + c.removeAs + "'";
        kiv::IComponent* owner = make(c.owner);
        ASSERT_NE(owner, nullptr) << label;
        kiv::IComponent* plug = c.plug != nullptr ? make(c.plug) : nullptr;
        kiv::IComponent* other = make(kOther);
        EXPECT_EQ(owner->installPlugToSlot(c.installAs, plug), c.installed) << label;
        std::string upper = c.slot;
        for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        kiv::IComponent* expected = c.held ? plug : nullptr;
        EXPECT_EQ(listed(owner, upper), std::vector<kiv::IComponent*>{expected}) << label;
        EXPECT_EQ(owner->getPlug(c.slot), nullptr) << label;  // slots are listed, not named
        kiv::IComponent* given = c.given == Given::Held    ? plug
                                 : c.given == Given::Other ? other
                                                           : nullptr;
        owner->uninstallPlugFromSlot(c.removeAs, given);
        kiv::IComponent* left = c.emptied ? nullptr : expected;
        EXPECT_EQ(listed(owner, c.slot), std::vector<kiv::IComponent*>{left}) << label;
        std::vector<kiv::IComponent*> none;
        EXPECT_FALSE(owner->getPlugs("Other", none)) << label;
    }
}

}  // namespace
