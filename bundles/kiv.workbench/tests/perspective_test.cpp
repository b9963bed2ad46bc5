// Perspectives: their view lists, actions, properties and activation, and the views the
// workbench's registry places for them (created once, shown again, hidden when not listed,
// refused without the owner's consent).

#include <gtest/gtest.h>

#include "kiv.workbench/iperspective.h"
#include "kiv.workbench/isharedregistry.h"
#include "kiv.workbench/perspectiveimpl.h"
#include "kiv/component/action.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"
#include "workbenchtesting.h"

namespace {

using kiv::IComponent;
using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::workbench::IPerspective;
using workbenchtesting::Journal;
using workbenchtesting::WorkbenchTest;

// Perspectives are made through the component factory and judged by the codes their calls return,
// by the record their properties are written to, and by the journal in which the test desktop and
// applications note what reaches them. The later tests go through a derived fixture that plugs a
// desktop and two applications and registers three view ids, so that applyPerspective finds a
// class and an owner for a listed id. Views have to be listed on a perspective before it is
// applied. Where a test applies a second perspective and checks the journal, it clears the journal
// first, so that the expectation covers that step alone.
class PerspectiveTest : public WorkbenchTest {
protected:
    // A null application is accepted and gives a perspective that belongs to none. The title is
    // built by widening the id character by character, which gives readable text for ASCII ids.
    IPerspective* perspective(const std::string& id, IComponent* application) {
        auto* made = IPerspective::cast(make<IComponent>("kiv.workbench.Perspective"));
        EXPECT_NE(made, nullptr);
        if (made != nullptr)
            made->init(id, L"标题 " + std::wstring(id.begin(), id.end()), "icon", application);
        return made;
    }
};

// The refused second add leaves no trace: a single removeView empties the id, and the next one
// answers RESULT_NONE.
TEST_F(PerspectiveTest, ViewListKeepsTheFirstEntryOfAnId) {
    IPerspective* p = perspective("p", nullptr);
    EXPECT_EQ(p->addView("log", 1, 8), RESULT_OK);
    EXPECT_EQ(p->addView("log", 2, 1), RESULT_NONE);
    EXPECT_EQ(p->removeView("other"), RESULT_NONE);
    EXPECT_EQ(p->removeView("log"), RESULT_OK);
    EXPECT_EQ(p->removeView("log"), RESULT_NONE);
}

// The name asked for differs from the name of the value in the record: "guid" is answered as "_id"
// and "IconId" as "_iconId". Both reads go to one record, and the second keeps what the first
// wrote.
TEST_F(PerspectiveTest, PropertiesAreReadOnlyUnderTheirKeys) {
    IPerspective* p = perspective("guid-1", nullptr);
    kiv::data::Record record("p");
    kiv::Order order;
    EXPECT_EQ(p->getProperty("guid", record, order), RESULT_OK);
    EXPECT_EQ(p->getProperty("IconId", record, order), RESULT_OK);
    EXPECT_EQ(record.getValueByName("_id").toString(), "guid-1");
    EXPECT_EQ(record.getValueByName("_iconId").toString(), "icon");
    EXPECT_EQ(p->getProperty("Other", record, order), kiv::RESULT_NO_PROPERTY);
    // init gave this perspective a title, yet setting "Title" is answered like an unknown name.
    EXPECT_EQ(p->setProperty("Title", record, kiv::Order()), kiv::RESULT_NO_PROPERTY);
}

TEST_F(PerspectiveTest, ActionsAreKeptOncePerIdAndLeaveWhenDestroyed) {
    IPerspective* first = perspective("a", nullptr);
    IPerspective* second = perspective("b", nullptr);
    auto* action = new kiv::Action();
    action->create("application.open", L"打开", nullptr, "");
    kiv::Action sameId;
    sameId.create("application.open", L"另一个", nullptr, "");
    EXPECT_EQ(first->addAction(action, nullptr), RESULT_OK);
    // RESULT_OK does not tell that this second action was taken. The count of 1 and the is(action)
    // check below show that the first one stayed.
    EXPECT_EQ(first->addAction(&sameId, nullptr), RESULT_OK);
    EXPECT_EQ(second->addAction(action, nullptr), RESULT_OK);
    const kiv::ActionMap& firstActions =
        dynamic_cast<kiv::workbench::PerspectiveImpl*>(first)->object().actions;
    const kiv::ActionMap& secondActions =
        dynamic_cast<kiv::workbench::PerspectiveImpl*>(second)->object().actions;
    ASSERT_EQ(firstActions.count(), 1);
    EXPECT_TRUE(firstActions.find("application.open")->is(action));
    // Both perspectives share this one action without owning it. Deleting it takes it out of both
    // maps with no removing call, so the first count falls from 1 to 0.
    delete action;
    EXPECT_EQ(firstActions.count(), 0);
    EXPECT_EQ(secondActions.count(), 0);
    // An action on which create was not called has no id to be kept under, and is refused.
    kiv::Action empty;
    EXPECT_EQ(first->addAction(&empty, nullptr), RESULT_NONE);
}

// The perspective has no application here, so activation depends on the desktop alone, which
// receives the perspective's id.
TEST_F(PerspectiveTest, ActivateAsksTheDesktopAndAnswersZeroWithoutOne) {
    IPerspective* p = perspective("p", nullptr);
    EXPECT_EQ(p->activate(), RESULT_NONE);
    plugDesktop();
    EXPECT_EQ(p->activate(), RESULT_OK);
    EXPECT_EQ(journal, (Journal{"ui.setCurrentPerspective p"}));
}

class ViewPlacementTest : public PerspectiveTest {
protected:
    void SetUp() override {
        PerspectiveTest::SetUp();
        ui = plugDesktop();
        owner = plugApplication("owner");
        other = plugApplication("other");
        auto* registry = kiv::workbench::ISharedRegistry::cast(workbench->sharedRegistry());
        // "tree" and "props" differ in their owner, which decides whether consent is asked.
        // "plain" has an owner too, but its class yields no view that can be placed.
        registry->registerView("tree", "kiv.workbenchtest.View", owner);
        registry->registerView("props", "kiv.workbenchtest.View", other);
        registry->registerView("plain", "kiv.workbenchtest.Plain", owner);
    }

    workbenchtest::TestUi* ui = nullptr;
    workbenchtest::TestApplication* owner = nullptr;
    workbenchtest::TestApplication* other = nullptr;
};

// Of the four ids listed on the first perspective two are placed. "unregistered" has no
// registration and "plain" gives no view; both are passed over without making applyPerspective
// answer false.
TEST_F(ViewPlacementTest, ViewsAreCreatedOnceShownAgainAndHiddenWhenNotListed) {
    IPerspective* design = perspective("design", owner);
    design->addView("tree", 1, 1);
    design->addView("props", 2, 2);
    design->addView("unregistered", 3, 4);
    design->addView("plain", 8, 8);
    IPerspective* run = perspective("run", owner);
    run->addView("tree", 1, 8);

    EXPECT_TRUE(workbench->registry().applyPerspective(design));
    // Placement does not follow the order of the addView calls: "tree" was listed first, yet
    // "props" comes first. For a new view the desktop is told before the perspective's application
    // lays it out.
    EXPECT_EQ(journal, (Journal{"ui.addView props 2", "owner.layoutPerspective props",
                                "ui.addView tree 1", "owner.layoutPerspective tree"}));
    // The perspective belongs to `owner`, so its own "tree" needs no question, while "props" makes
    // `other` answer once. The entry reads requester, colon, view id.
    EXPECT_EQ(other->consentAsked, (std::vector<std::string>{"owner:props"}));
    IComponent* tree = workbench->registry().viewAt("tree");
    ASSERT_NE(tree, nullptr);
    // A view is plugged to the application that registered it, not to the one whose perspective
    // shows it, so "props" has `other` here.
    EXPECT_EQ(tree->getPlug("application"), owner);
    EXPECT_EQ(workbench->registry().viewAt("props")->getPlug("application"), other);
    journal.clear();

    // "tree" exists already and is shown instead of created, and "props", which this perspective
    // does not list, is hidden afterwards. The same pointer from viewAt proves that no second
    // "tree" was made.
    EXPECT_TRUE(workbench->registry().applyPerspective(run));
    EXPECT_EQ(journal, (Journal{"ui.showView tree", "ui.hideView props"}));
    EXPECT_EQ(workbench->registry().viewAt("tree"), tree);
}

TEST_F(ViewPlacementTest, ARefusedViewEndsThePlacementWithoutHiding) {
    IPerspective* first = perspective("first", owner);
    first->addView("tree", 1, 1);
    // This puts "tree" on the desktop, so that there is a view the next perspective would hide if
    // its placement were carried through.
    workbench->registry().applyPerspective(first);
    IPerspective* design = perspective("design", owner);
    design->addView("props", 2, 2);
    other->consent["props"] = RESULT_NONE;
    journal.clear();
    // The refusal comes before the view reaches the desktop and before the hiding step, so "tree"
    // stays visible although `design` does not list it.
    EXPECT_FALSE(workbench->registry().applyPerspective(design));
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(workbench->registry().viewAt("props"), nullptr);
}

// A refusal by the desktop weighs less than one by the view's owner: applyPerspective still
// answers true, and just the view created for it is dropped from the registry.
TEST_F(ViewPlacementTest, AViewTheDesktopRefusesIsReleased) {
    IPerspective* design = perspective("design", owner);
    design->addView("tree", 1, 1);
    ui->answers["addView tree 1"] = RESULT_NONE;
    EXPECT_TRUE(workbench->registry().applyPerspective(design));
    EXPECT_EQ(workbench->registry().viewAt("tree"), nullptr);
}

TEST_F(ViewPlacementTest, RequestGetViewNeedsTheOwnersConsentForOthers) {
    IPerspective* design = perspective("design", owner);
    design->addView("tree", 1, 1);
    workbench->registry().applyPerspective(design);
    kiv::Feature view;
    EXPECT_EQ(workbench->requestGetView(owner, "tree", view), RESULT_OK);
    EXPECT_TRUE(view.isValid());
    owner->consent["tree"] = RESULT_NONE;
    // `view` still holds the component from the request before; the refused call has to empty it.
    EXPECT_EQ(workbench->requestGetView(other, "tree", view), RESULT_NONE);
    EXPECT_FALSE(view.isValid());
    owner->consent["tree"] = RESULT_OK;
    EXPECT_EQ(workbench->requestGetView(other, "tree", view), RESULT_OK);
    EXPECT_EQ(workbench->requestGetView(other, "missing", view), RESULT_NONE);
    // A null requester is refused although the owner's consent for "tree" stands at RESULT_OK by
    // now.
    EXPECT_EQ(workbench->requestGetView(nullptr, "tree", view), RESULT_NONE);
    kiv::Feature fromPerspective;
    EXPECT_EQ(design->getView("tree", fromPerspective), RESULT_OK);
    EXPECT_EQ(fromPerspective.component(), workbench->registry().viewAt("tree"));
}

}  // namespace
