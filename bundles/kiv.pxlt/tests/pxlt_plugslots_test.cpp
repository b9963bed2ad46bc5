// The generic plug operations every class of the bundle runs over its slots (the kit's plug
// table), heard by a spy owner: which slot empties, in which order, and what a component of the
// wrong kind changes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kiv.gui/container/ifocus.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/plugslots.h"
#include "kiv/kit/plugtable.h"
#include "pxlttesting.h"

namespace {

using kiv::IComponent;

// An owner that notes what its slots tell it: "+name" for a plug, "-name" for one that went.
class SpyOwner : public kiv::BasicComponent {
public:
    // The order of registration is the order in which the table empties its slots, which the tests
    // below rely on when they expect "-First" before "-Second".
    SpyOwner() {
        slots_.slot(first, kiv::gui::IFocusGroup::kInterfaceId)
            .slot(second, kiv::gui::IFocusGroup::kInterfaceId);
    }
    // Emptying happens in this destructor body, while heard and both slots still exist. Once the
    // body has ended, a late report would no longer reach the overrides of this class.
    ~SpyOwner() override { slots_.unplugAll(); }

    void onInstallPlug(const std::string& name, IComponent*) override {
        heard.push_back("+" + name);
    }
    void onUninstallPlug(const std::string& name, IComponent*) override {
        heard.push_back("-" + name);
    }

    const kiv::kit::PlugTable& slots() { return slots_; }

    std::vector<std::string> heard;
    kiv::PlugSlotS<kiv::gui::IFocusGroup> first{"First", this};
    kiv::PlugSlotS<kiv::gui::IFocusGroup> second{"Second", this};

private:
    kiv::kit::PlugTable slots_;
};

class PlugSlotsTest : public pxlttest::PxltComponentTest {
protected:
    // Both focus groups fit the interface the slots ask for, while the third component does not.
    // The list is cleared at the end so that the two plugs made here do not appear in the tests'
    // expectations.
    void SetUp() override {
        PxltComponentTest::SetUp();
        a = make("kiv.gui.FocusGroup");
        b = make("kiv.gui.FocusGroup");
        other = make("kiv.pxlt.UndoRedoView");
        ASSERT_TRUE(owner.slots().install("First", a));
        ASSERT_TRUE(owner.slots().install("Second", b));
        owner.heard.clear();
    }
    void TearDown() override {
        // The slots let go of their components before the base class tears down its part. The
        // owner itself is a fixture member and is destroyed later still, with its slots already
        // empty.
        owner.slots().unplugAll();
        PxltComponentTest::TearDown();
    }

    SpyOwner owner;
    IComponent* a = nullptr;
    IComponent* b = nullptr;
    IComponent* other = nullptr;
};

TEST_F(PlugSlotsTest, EmptyingAllTellsTheOwnerSlotBySlotInOrder) {
    owner.slots().unplugAll();
    EXPECT_EQ(owner.heard, (std::vector<std::string>{"-First", "-Second"}));
    owner.slots().unplugAll();  // nothing left to tell
    EXPECT_EQ(owner.heard.size(), 2u);
}

TEST_F(PlugSlotsTest, UninstallingFollowsTheNameAndTheComponentsKind) {
    // The last member lists the reports expected from one uninstall call; an empty list means that
    // both slots keep their component. When none is set it wins over wrongKind, and a null
    // component is passed.
    struct Case {
        const char* what;
        const char* name;
        bool wrongKind;  // else a focus group, or none when `none`
        bool none;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {"a named slot and a component of another kind", "First", true, false, {}},
        {"an unknown name", "Third", false, true, {}},
        {"a name in another case", "first", false, true, {}},
        {"a named slot and no component", "Second", false, true, {"-Second"}},
        {"a named slot and any focus group", "First", false, false, {"-First"}},
        {"no name and a focus group: every slot of its kind",
         "",
         false,
         false,
         {"-First", "-Second"}},
        {"no name and a component of another kind", "", true, false, {}},
    };
    for (const Case& c : cases) {
        // Both slots are filled again for each case, because the previous one may have emptied
        // them. Plugging into a full slot is reported too, hence the clearing afterwards.
        ASSERT_TRUE(owner.slots().install("First", a));
        ASSERT_TRUE(owner.slots().install("Second", b));
        owner.heard.clear();
        // The fitting component is b, which sits in the second slot. The case naming "First" still
        // empties that slot, although it holds a: the kind of the given component decides, not its
        // identity.
        IComponent* given = c.none ? nullptr : (c.wrongKind ? other : b);
        owner.slots().uninstall(c.name, given);
        EXPECT_EQ(owner.heard, c.heard) << c.what;
    }
}

TEST_F(PlugSlotsTest, PluggingAgainReportsTheOldComponentFirst) {
    // A refused component changes nothing: the old one stays plugged and the owner hears nothing.
    // The kind is therefore checked before the slot is emptied.
    EXPECT_FALSE(owner.slots().install("First", other));
    EXPECT_TRUE(owner.heard.empty());
    EXPECT_EQ(owner.first.component(), a);
    // At this point b is still in the second slot as well, so one component may sit in two slots
    // of the same owner.
    EXPECT_TRUE(owner.slots().install("First", b));
    EXPECT_EQ(owner.heard, (std::vector<std::string>{"-First", "+First"}));
    std::vector<IComponent*> listed;
    // Listing plugs ignores the case of the name, whereas uninstalling above did nothing for
    // "first".
    EXPECT_TRUE(owner.slots().getPlugs("FIRST", listed));
    EXPECT_EQ(listed, std::vector<IComponent*>{b});
}

TEST_F(PlugSlotsTest, APlugReleasedElsewhereIsReportedOnce) {
    // The component goes away without a call to the table. The slot still notices, reports it and
    // drops its pointer, so the later unplugAll has just the second slot left to report.
    release(a);
    EXPECT_EQ(owner.heard, std::vector<std::string>{"-First"});
    EXPECT_EQ(owner.first.component(), nullptr);
    owner.slots().unplugAll();
    EXPECT_EQ(owner.heard, (std::vector<std::string>{"-First", "-Second"}));
}

}  // namespace
