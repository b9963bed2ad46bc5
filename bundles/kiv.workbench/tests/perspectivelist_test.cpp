// The desktop's perspective list: registration order kept whatever the addresses, the first
// perspective the same on every run, ids taken once per application, and switching with the
// applications' consent.

#include <gtest/gtest.h>

#include "kiv.workbench/iperspective.h"
#include "kiv.workbench/perspectivelist.h"
#include "workbenchtesting.h"

namespace {

using kiv::IComponent;
using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::workbench::IPerspective;
using kiv::workbench::PerspectiveList;
using workbenchtest::TestApplication;
using workbenchtesting::Journal;
using workbenchtesting::WorkbenchTest;

// A PerspectiveList is filled with perspectives of test applications and asked for its first, its
// current and its application-wide ones. switchTo with an empty id picks the first perspective;
// with a known id it asks the current perspective's application to let go and then the target's to
// take over, and it returns whatever is current afterwards. The list refers to perspectives
// without keeping them alive, so a released one disappears from its answers. gtest builds a new
// fixture for each test, which gives each test an empty `list`.
class PerspectiveListTest : public WorkbenchTest {
protected:
    IComponent* perspective(const std::string& id, IComponent* application) {
        IComponent* made = make<IComponent>("kiv.workbench.Perspective");
        IPerspective::cast(made)->init(id, L"", "", application);
        return made;
    }
    std::string currentId() { return workbenchtest::guidOf(list.current()); }

    PerspectiveList list;
};

TEST_F(PerspectiveListTest, TheFirstRegisteredApplicationGivesTheFirstPerspective) {
    // Two runs with the applications made in either order: registration order decides.
    for (bool laterFirst : {false, true}) {
        SCOPED_TRACE(laterFirst);
        // A list of its own for each round; the fixture's list would carry the first round's
        // entries into the second.
        PerspectiveList perspectives;
        auto* a = make<TestApplication>("kiv.workbenchtest.Application", "a");
        auto* b = make<TestApplication>("kiv.workbenchtest.Application", "b");
        // `a` is created before `b` in both rounds. Swapping just the roles shows that neither
        // creation order nor addresses decide.
        TestApplication* first = laterFirst ? b : a;
        TestApplication* second = laterFirst ? a : b;
        ASSERT_EQ(perspectives.addPerspective(perspective("z-first", first)), RESULT_OK);
        ASSERT_EQ(perspectives.addPerspective(perspective("b-first", first)), RESULT_OK);
        ASSERT_EQ(perspectives.addPerspective(perspective("a-second", second)), RESULT_OK);
        // Two rules meet here. The application registered first wins, so "a-second" loses although
        // it sorts lowest of the three; within that application the lowest id wins, so "b-first"
        // beats "z-first" although it was added later.
        EXPECT_EQ(workbenchtest::guidOf(perspectives.firstPerspective()), "b-first");
        EXPECT_EQ(workbenchtest::guidOf(perspectives.switchTo("")), "b-first");
    }
}

// Application and id together form the key: "p" is refused a second time under `a` but accepted
// under `b`.
TEST_F(PerspectiveListTest, AnIdIsTakenOncePerApplicationAndAPerspectiveNeedsOne) {
    auto* a = make<TestApplication>("kiv.workbenchtest.Application", "a");
    auto* b = make<TestApplication>("kiv.workbenchtest.Application", "b");
    EXPECT_EQ(list.addPerspective(perspective("p", a)), RESULT_OK);
    EXPECT_EQ(list.addPerspective(perspective("p", a)), RESULT_NONE);
    EXPECT_EQ(list.addPerspective(perspective("p", b)), RESULT_OK);
    EXPECT_EQ(list.addPerspective(perspective("q", nullptr)), RESULT_NONE);
    EXPECT_EQ(list.setApplicationPerspective(perspective("w", nullptr)), RESULT_NONE);
    // One group for `a` and one for `b`; the refused perspectives without an application add none.
    EXPECT_EQ(list.groups().size(), 2u);
}

// An application holds one such place, so "two" is accepted and takes over from "one" instead of
// being refused as a taken id would be.
TEST_F(PerspectiveListTest, ApplicationWidePerspectivesReplaceEachOtherPerApplication) {
    auto* a = make<TestApplication>("kiv.workbenchtest.Application", "a");
    EXPECT_EQ(list.setApplicationPerspective(perspective("one", a)), RESULT_OK);
    EXPECT_EQ(list.setApplicationPerspective(perspective("two", a)), RESULT_OK);
    ASSERT_EQ(list.applicationWide().size(), 1u);
    EXPECT_EQ(workbenchtest::guidOf(list.applicationWide()[0].perspective.get()), "two");
}

TEST_F(PerspectiveListTest, SwitchingAsksLeaveAndEnterAndUnknownIdsKeepTheCurrent) {
    auto* a = make<TestApplication>("kiv.workbenchtest.Application", "a");
    auto* b = make<TestApplication>("kiv.workbenchtest.Application", "b");
    list.addPerspective(perspective("design", a));
    list.addPerspective(perspective("run", b));
    EXPECT_EQ(workbenchtest::guidOf(list.switchTo("design")), "design");
    journal.clear();
    // An unknown id is settled before the applications are asked, so the journal stays empty.
    EXPECT_EQ(workbenchtest::guidOf(list.switchTo("unknown")), "design");
    EXPECT_TRUE(journal.empty());

    b->allowEnter = false;
    EXPECT_EQ(workbenchtest::guidOf(list.switchTo("run")), "design");
    // Leaving is asked before entering. `a` has already agreed when `b` refuses, and "design"
    // still stays current.
    EXPECT_EQ(journal, (Journal{"a.canLeavePerspective design", "b.canEnterPerspective run"}));
    b->allowEnter = true;
    a->allowLeave = false;
    journal.clear();
    EXPECT_EQ(workbenchtest::guidOf(list.switchTo("run")), "design");
    // A refused leave ends the switch at once; `b` is not asked.
    EXPECT_EQ(journal, (Journal{"a.canLeavePerspective design"}));
    a->allowLeave = true;
    EXPECT_EQ(workbenchtest::guidOf(list.switchTo("run")), "run");
}

TEST_F(PerspectiveListTest, AReleasedCurrentPerspectiveIsGone) {
    auto* a = make<TestApplication>("kiv.workbenchtest.Application", "a");
    IComponent* design = perspective("design", a);
    list.addPerspective(design);
    ASSERT_EQ(list.switchTo(""), design);
    // No removing call is made: the release alone clears the current perspective and, as it was
    // the sole entry, the first one too.
    release(design);
    EXPECT_EQ(list.current(), nullptr);
    EXPECT_EQ(list.firstPerspective(), nullptr);
}

}  // namespace
