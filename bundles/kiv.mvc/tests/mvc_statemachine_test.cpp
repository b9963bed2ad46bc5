// The state-machine control starting a screen with the recording view set, and the UI view's
// own managers beside the ones plugged into it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kiv.mvc/mvcids.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/order.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"
#include "mvctesting.h"

namespace {

using kiv::IComponent;
using kiv::RESULT_NO_PROPERTY;
using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using Journal = std::vector<std::string>;

// The control under test and a view set that writes down what reaches it. The view set hears the
// control in two ways: through the signal connected here for every test, and through the
// "dbviewSet" slot, which a test fills only when it wants the managers handed over and the UI
// loaded.
class MvcStateMachine : public mvctest::MvcTest {
protected:
    void SetUp() override {
        MvcTest::SetUp();
        control_ = make(kiv::mvc::kStateMachineControlClass);
        viewSet_ = make("kiv.mvctest.RecordingViewSet");
        ASSERT_TRUE(kiv::connectSignal(control_, kiv::EventId(kiv::mvc::kComponentInitSignal, ""),
                                       viewSet_, "onComponentInit", false));
    }
    // Starts the control by method name; the one slot of the argument array carries the count, 0
    // for no arguments.
    kiv::RESULT init() {
        void* none[] = {kiv::ProcArgs::countSlot(0)};
        return control_->kpc("onComponentInit", none);
    }

    IComponent* control_ = nullptr;
    IComponent* viewSet_ = nullptr;
};

// The managers are plugged in as style, meta, dataset, yet arrive as dataset, meta, style: the
// order is the control's own and does not depend on the order of plugging. loadUI comes last, when
// the view set has all three.
TEST_F(MvcStateMachine, AnnouncesItselfThenHandsTheManagersOverThenLoadsTheUI) {
    ASSERT_TRUE(control_->installPlugToSlot("styleManager", make(kiv::mvc::kStyleManagerClass)));
    ASSERT_TRUE(control_->installPlugToSlot("metaManager", make(kiv::mvc::kMetaManagerClass)));
    ASSERT_TRUE(control_->installPlugToSlot("datasetManager",
                                            make(kiv::mvc::kBusinessObjectListManagerClass)));
    ASSERT_TRUE(control_->installPlugToSlot("dbviewSet", viewSet_));
    EXPECT_EQ(init(), RESULT_OK);
    const Journal expected = {
        "ComponentInit", "plug datasetManager kiv.mvc.BusinessObjectListManager",
        "plug MetaManager kiv.mvc.MetaManager", "plug StyleManager kiv.mvc.StyleManager", "loadUI"};
    EXPECT_EQ(journalOf(viewSet_), expected);
}

TEST_F(MvcStateMachine, EmptyManagerSlotsHandOverNothing) {
    ASSERT_TRUE(control_->installPlugToSlot("dbviewSet", viewSet_));
    EXPECT_EQ(init(), RESULT_OK);
    // An empty slot is handed over as null rather than skipped, so the view set gets the same five
    // entries in the same order as with managers.
    const Journal expected = {"ComponentInit", "plug datasetManager null", "plug MetaManager null",
                              "plug StyleManager null", "loadUI"};
    EXPECT_EQ(journalOf(viewSet_), expected);
}

// The one entry comes over the signal connection made in SetUp. A missing view set is no failure:
// the start still answers RESULT_OK.
TEST_F(MvcStateMachine, WithoutAViewSetOnlyTheAnnouncementGoesOut) {
    EXPECT_EQ(init(), RESULT_OK);
    EXPECT_EQ(journalOf(viewSet_), Journal{"ComponentInit"});
}

TEST_F(MvcStateMachine, GetDataAnswersZeroWithoutADataSetManagerAndHasNoProperties) {
    void* none[] = {kiv::ProcArgs::countSlot(0)};
    EXPECT_EQ(control_->kpc("getData", none), RESULT_NONE);
    kiv::data::Record out;
    kiv::Order order;
    EXPECT_EQ(control_->getProperty("Name", out, order), RESULT_NO_PROPERTY);
    EXPECT_EQ(control_->setProperty("Name", out, kiv::Order::nil()), RESULT_NO_PROPERTY);
}

class MvcUIView : public mvctest::MvcTest {};

TEST_F(MvcUIView, OwnsAStyleManagerAndAListManagerFromTheStart) {
    IComponent* view = make(kiv::mvc::kUIViewClass);
    IComponent* style = view->getPlug("styleManager");
    IComponent* lists = view->getPlug("businessObjectListManager");
    ASSERT_NE(style, nullptr);
    ASSERT_NE(lists, nullptr);
    EXPECT_NE(style->as("kiv.mvc.IStyleManager"), nullptr);
    EXPECT_NE(lists->as("kiv.mvc.IBusinessObjectListManager"), nullptr);
    // The view is the parent of both managers it starts with.
    EXPECT_EQ(style->parent(), view);
    EXPECT_EQ(lists->parent(), view);
    EXPECT_EQ(view->getPlug("widget"), nullptr);
    // The case of the name matters: "styleManager" answers the manager in effect, here the view's
    // own, while "StyleManager", the name a foreign one is plugged in under, answers null.
    EXPECT_EQ(view->getPlug("StyleManager"), nullptr);
}

TEST_F(MvcUIView, APluggedStyleManagerWinsUntilTheSlotIsCleared) {
    IComponent* view = make(kiv::mvc::kUIViewClass);
    IComponent* own = view->getPlug("styleManager");
    IComponent* plugged = make(kiv::mvc::kStyleManagerClass);
    ASSERT_TRUE(view->installPlugToSlot("StyleManager", plugged));
    EXPECT_EQ(view->getPlug("styleManager"), plugged);
    // Null as the plug clears the slot whatever it holds. The view's own manager must have lived
    // on behind the plugged one, since the same pointer comes back.
    view->uninstallPlugFromSlot("StyleManager", nullptr);
    EXPECT_EQ(view->getPlug("styleManager"), own);
}

TEST_F(MvcUIView, KeepsItsNameByProperty) {
    IComponent* view = make(kiv::mvc::kUIViewClass);
    kiv::data::Record values;
    values.setValueByName("_name", std::wstring(L"主界面"));
    // Set as "name" and read back as "Name": the case of the property name makes no difference,
    // while the value travels in the record under "_name" both ways.
    EXPECT_EQ(view->setProperty("name", values, kiv::Order::nil()), RESULT_OK);
    kiv::data::Record read;
    kiv::Order order;
    EXPECT_EQ(view->getProperty("Name", read, order), RESULT_OK);
    std::wstring name;
    EXPECT_TRUE(read.getValueByName("_name", name));
    EXPECT_EQ(name, L"主界面");
}

class MvcListManager : public mvctest::MvcTest {};

// A list released elsewhere is no longer found under its id.
TEST_F(MvcListManager, FindsARegisteredListWhileItLives) {
    IComponent* manager = make(kiv::mvc::kBusinessObjectListManagerClass);
    IComponent* list = make("kiv.mvc.BusinessObjectList");
    std::string id = "orders";
    // The list is only registered here, not owned: the release further down ends it although the
    // manager still has its id.
    EXPECT_EQ(kivtest::call(manager, "registerList", id, list), RESULT_OK);
    IComponent* found = nullptr;
    bool has = false;
    EXPECT_EQ(kivtest::call(manager, "findList", id, found), RESULT_OK);
    EXPECT_EQ(found, list);
    EXPECT_EQ(kivtest::call(manager, "hasList", id, has), RESULT_OK);
    EXPECT_TRUE(has);
    release(list);
    // Reset first, so that the null checked after findList cannot be left over and a pointer to
    // the released list would be noticed.
    found = nullptr;
    EXPECT_EQ(kivtest::call(manager, "findList", id, found), RESULT_NONE);
    EXPECT_EQ(found, nullptr);
    // hasList answers RESULT_OK in either case and gives its finding in the flag, whereas findList
    // tells a missing list by RESULT_NONE. An id never registered is answered by findList like one
    // whose list is gone.
    EXPECT_EQ(kivtest::call(manager, "hasList", id, has), RESULT_OK);
    EXPECT_FALSE(has);
    std::string other = "lines";
    EXPECT_EQ(kivtest::call(manager, "findList", other, found), RESULT_NONE);
}

}  // namespace
