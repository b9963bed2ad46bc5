// Shared actions seen through several handles: change notices, running, the owner's procedure,
// the action's own component and the end of the action.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "component_testkit.h"
#include "kiv/component/action.h"
#include "kiv/component/commanddispatch.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"

using kiv::Action;

namespace {

// A handle that writes every notice it gets into a shared journal as "<name>.<notice>".
class JournalAction : public Action {
public:
    JournalAction(std::string name, std::vector<std::string>& journal)
        : name_(std::move(name)), journal_(journal) {}
    // Attaches once constructed, so that this class hears onAttached.
    JournalAction(std::string name, std::vector<std::string>& journal, const Action& other)
        : name_(std::move(name)), journal_(journal) {
        attach(&other);
    }

    // What both component hooks answer through `handled`; false lets the offer go on to the next
    // handle.
    bool handleComponents = false;
    // The component last offered to this handle, kept for comparing pointers and not released
    // here.
    kiv::IComponent* createdComponent = nullptr;

    void onStart() override { note("start"); }
    void onDestroy() override { note("destroy"); }
    void onRun() override { note("run"); }
    void onLabelChanged(const std::wstring&) override { note("label"); }
    void onIconIdChanged(const std::string&) override { note("icon"); }
    void onTooltipChanged(const std::wstring&) override { note("tooltip"); }
    // The flag notices carry the new value in their text, so comparing journals checks the value
    // told as well as the order.
    void onEnabledChanged(bool on) override { note(on ? "enabled=1" : "enabled=0"); }
    void onCheckedChanged(bool on) override { note(on ? "checked=1" : "checked=0"); }
    void onCheckableChanged(bool on) override { note(on ? "checkable=1" : "checkable=0"); }
    void onVisibleChanged(bool on) override { note(on ? "visible=1" : "visible=0"); }
    void onCreateComponent(kiv::IComponent* component, bool& handled) override {
        note("create");
        createdComponent = component;
        handled = handleComponents;
    }
    void onDestroyComponent(kiv::IComponent*, bool& handled) override {
        note("destroyComponent");
        handled = handleComponents;
    }
    void onAttached() override { note("attached"); }

private:
    void note(const std::string& what) { journal_.push_back(name_ + "." + what); }

    std::string name_;
    // Held by reference, so the journal must outlive the handle: a handle can still be told
    // "destroy" while the others are being taken down.
    std::vector<std::string>& journal_;
};

using Journal = std::vector<std::string>;

// The owner's procedure with key "$M": records the action handle it was called with.
const Action* calledWith = nullptr;
// A global like `calledWith`, because the procedure is a plain function without access to the
// fixture; SetUp resets both before each test.
int ownerCalls = 0;
kiv::RESULT ownerProcedure(kiv::IComponent*, void** args) {
    ++ownerCalls;
    EXPECT_EQ(kiv::ProcArgs::countOf(args), 1);
    // The first argument sits in args[1] and is the address of a handle pointer, hence the two
    // levels of indirection.
    calledWith = *static_cast<Action**>(args[1]);
    return kiv::RESULT_OK;
}

// Gives each test an owner component with two registered procedures, one journal shared by the
// handles, and a trace that counts destroyed components.
class ActionHandles : public ::testing::Test {
protected:
    void SetUp() override {
        calledWith = nullptr;
        ownerCalls = 0;
        classes_.widget->registerKpcCallBack("onAction", "$M", ownerProcedure);
        // Runs the same function under a different key, so that a wrong call would show up in
        // `ownerCalls`.
        classes_.widget->registerKpcCallBack("onOther", "$M !l", ownerProcedure);
        owner_ = classes_.widget->create(nullptr);
        kivtest::Widget::nextTrace = &trace_;
    }
    void TearDown() override {
        // The static pointer refers to a member of this fixture and must not outlive it.
        kivtest::Widget::nextTrace = nullptr;
        // Null when the test has released the owner itself.
        if (owner_) owner_->release();
    }

    // Creator "c" and two attached handles "a" and "b", attached in that order.
    void makeShared(const std::string& method = "onAction") {
        creator = std::make_unique<JournalAction>("c", journal);
        creator->create("file.open", L"打开", owner_, method);
        first = std::make_unique<JournalAction>("a", journal, *creator);
        second = std::make_unique<JournalAction>("b", journal, *creator);
        // Drops the "attached" notices of the setup and, when a test calls this again, the
        // "destroy" notices caused by replacing the former creator.
        journal.clear();
    }
    // The attached handles in the action's set order (by address).
    std::vector<JournalAction*> attachedInOrder() {
        std::vector<JournalAction*> order{first.get(), second.get()};
        // std::less gives a total order even for pointers to separate objects, which a plain <
        // does not promise. The handles live on the heap, so either may have the lower address;
        // tests that expect notices from both must ask here rather than assume "a" before "b".
        if (std::less<Action*>()(second.get(), first.get())) std::swap(order[0], order[1]);
        return order;
    }

    kivtest::ServicesGuard guard_;
    kivtest::WidgetClasses classes_;
    kivtest::Widget::Trace trace_;
    kiv::IComponent* owner_ = nullptr;
    Journal journal;
    // Declared after the journal, so these handles are destroyed before it and can still write
    // their last notices.
    std::unique_ptr<JournalAction> creator, first, second;
};

TEST_F(ActionHandles, AttachingTellsTheNewHandleOnceAndSharesTheState) {
    JournalAction made("c", journal);
    made.create("edit.copy", L"复制", nullptr, "");
    JournalAction copy("a", journal, made);
    // The whole journal: neither create() nor the attaching has told the creator anything.
    EXPECT_EQ(journal, (Journal{"a.attached"}));
    EXPECT_TRUE(copy.is(&made));
    EXPECT_TRUE(made.isCreator());
    EXPECT_FALSE(copy.isCreator());
    EXPECT_EQ(copy.id(), "edit.copy");
    EXPECT_EQ(copy.label(), L"复制");
    EXPECT_TRUE(copy.enabled());
    EXPECT_TRUE(copy.visible());
    EXPECT_FALSE(copy.checked());
    EXPECT_FALSE(copy.checkable());
    // The set holds attached handles without the creator, so two handles on one action give a size
    // of 1.
    EXPECT_EQ(made.coreObject()->attached.size(), 1u);

    Action empty, otherEmpty;
    // Two empty handles count as the same action, while a null pointer or an empty handle never
    // matches a filled one.
    EXPECT_TRUE(empty.is(&otherEmpty));
    EXPECT_FALSE(empty.is(nullptr));
    EXPECT_FALSE(made.is(&empty));
}

TEST_F(ActionHandles, AChangeIsToldToEveryOtherHandleAndOnlyWhenTheValueChanges) {
    makeShared();
    struct Case {
        const char* notice;
        std::function<void(Action&)> change;
    };
    // Each value differs from the state makeShared leaves: enabled and visible start true, checked
    // and checkable false, and the texts are new. A case that repeated the present value would
    // give no notice and fail.
    const Case cases[] = {
        {"label", [](Action& a) { a.setLabel(L"另存为"); }},
        {"icon", [](Action& a) { a.setIconId("icon.save"); }},
        {"tooltip", [](Action& a) { a.setTooltip(L"保存文件"); }},
        {"enabled=0", [](Action& a) { a.setEnabled(false); }},
        {"checked=1", [](Action& a) { a.setChecked(true); }},
        {"checkable=1", [](Action& a) { a.setCheckable(true); }},
        {"visible=0", [](Action& a) { a.setVisible(false); }},
    };
    const std::vector<JournalAction*> order = attachedInOrder();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notice);
        journal.clear();
        // With the changing handle left out, one attached handle remains, so this expectation does
        // not depend on addresses.
        c.change(*first);
        // The other attached handle, then the creator; never the handle that made the change.
        EXPECT_EQ(journal, (Journal{"b." + std::string(c.notice), "c." + std::string(c.notice)}));
        journal.clear();
        // The second handle never set this value itself; the silence shows that the comparison is
        // made against the shared state.
        c.change(*second);  // the same value again
        EXPECT_TRUE(journal.empty());
    }
    journal.clear();
    // The cases above left the action disabled, so this is a real change. Both attached handles
    // are told this time, which makes the set order matter, and the creator hears nothing of its
    // own change.
    creator->setEnabled(true);
    Journal expected;
    for (JournalAction* handle : order) {
        expected.push_back((handle == first.get() ? "a" : "b") + std::string(".enabled=1"));
    }
    EXPECT_EQ(journal, expected);
    EXPECT_TRUE(second->enabled());

    journal.clear();
    // The id is shared like the other values, as the creator reads the new one, but the change is
    // not announced.
    first->setId("file.save");  // stored without notice
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(creator->id(), "file.save");
}

TEST_F(ActionHandles, StartTellsEveryHandleButTheCaller) {
    makeShared();
    // Started from "b", so one attached handle is left to tell before the creator and the order is
    // fixed.
    second->start();
    EXPECT_EQ(journal, (Journal{"a.start", "c.start"}));
}

TEST_F(ActionHandles, RunningTellsEveryHandleThenCallsTheOwnerWithTheCallingHandle) {
    makeShared();
    // Unlike a change or a start, a run is told to the calling handle too, so "a.run" is expected
    // although "a" made the call.
    EXPECT_EQ(first->runAction(), kiv::RESULT_OK);
    Journal expected;
    for (JournalAction* handle : attachedInOrder()) {
        expected.push_back((handle == first.get() ? "a" : "b") + std::string(".run"));
    }
    expected.push_back("c.run");
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(ownerCalls, 1);
    // The owner receives the handle that was run, not the creator that named the owner and its
    // method.
    EXPECT_EQ(calledWith, first.get());
}

TEST_F(ActionHandles, TheOwnerIsCalledOnlyThroughAProcedureOfKeyM) {
    // The fixture registers "onOther" under another key and registers neither "reset" nor
    // "missing"; in all three cases the run must end without reaching ownerProcedure.
    for (const char* method : {"onOther", "reset", "missing"}) {
        SCOPED_TRACE(method);
        makeShared(method);
        EXPECT_EQ(first->runAction(), kiv::RESULT_NONE);
        EXPECT_EQ(ownerCalls, 0);
        // One "run" each from "a", "b" and "c": a missing procedure changes the result, not the
        // notices.
        EXPECT_EQ(journal.size(), 3u);  // the handles are told all the same
    }
    // Without a method name the owner is not kept at all.
    JournalAction alone("c", journal);
    alone.create("x", L"", owner_, "");
    EXPECT_EQ(alone.coreObject()->owner, nullptr);
}

TEST_F(ActionHandles, AReleasedOwnerIsNotCalled) {
    makeShared();
    owner_->release();
    // Keeps TearDown from releasing the owner a second time.
    owner_ = nullptr;
    // The action was created with this owner and method, so it has to notice that the component is
    // gone rather than call through the old pointer. RESULT_NONE is the same answer as for a
    // method that was not found.
    EXPECT_EQ(creator->runAction(), kiv::RESULT_NONE);
    EXPECT_EQ(ownerCalls, 0);
    EXPECT_EQ(journal.size(), 3u);
}

TEST_F(ActionHandles, DestroyingTheCreatorEmptiesEveryAttachedHandle) {
    makeShared();
    // The attached handles outlive the creator here. They are told in set order, and no
    // "c.destroy" is expected from the creator itself.
    creator.reset();
    Journal expected;
    for (JournalAction* handle : attachedInOrder()) {
        expected.push_back((handle == first.get() ? "a" : "b") + std::string(".destroy"));
    }
    EXPECT_EQ(journal, expected);
    for (Action* handle : {static_cast<Action*>(first.get()), static_cast<Action*>(second.get())}) {
        EXPECT_FALSE(handle->actionValid());
        EXPECT_EQ(handle->id(), "");
        EXPECT_EQ(handle->label(), L"");
        // An emptied handle answers false for enabled and visible, although a newly created action
        // starts with both true.
        EXPECT_FALSE(handle->enabled());
        EXPECT_FALSE(handle->visible());
        EXPECT_EQ(handle->runAction(), kiv::RESULT_NONE);
        EXPECT_FALSE(handle->record().isValid());
        handle->setEnabled(true);  // nothing on an empty handle
        EXPECT_FALSE(handle->enabled());
    }
}

TEST_F(ActionHandles, AnAttachedHandleLeavesSilently) {
    makeShared();
    // Destroying an attached handle just takes it out of the set: the action lives on, and neither
    // the creator nor "b" is told.
    first->destroy();
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(creator->coreObject()->attached.size(), 1u);
    creator->setVisible(false);
    // The handle that left gets no further notices, while the remaining one still does.
    EXPECT_EQ(journal, (Journal{"b.visible=0"}));
}

TEST_F(ActionHandles, AssignmentLeavesTheOldActionAndSharesTheNewOne) {
    makeShared();
    JournalAction other("o", journal);
    other.create("edit.paste", L"粘贴", nullptr, "");
    // The cast selects the assignment of Action. JournalAction has none of its own, since its
    // reference member deletes the implicit one.
    static_cast<Action&>(*first) = other;
    EXPECT_TRUE(first->is(&other));
    // "a" has left the old action's set and "b" is still in it.
    EXPECT_EQ(creator->coreObject()->attached.size(), 1u);
    journal.clear();
    // A creator assigned to itself keeps its action.
    Action& self = *creator;
    // Assignment leaves the old action first, which for a creator would end it; the checks below
    // show that assigning a handle to itself skips this.
    static_cast<Action&>(*creator) = self;
    EXPECT_TRUE(creator->isCreator());
    EXPECT_TRUE(second->is(creator.get()));
    // A creator assigned to one of its own handles ends its action.
    static_cast<Action&>(*creator) = *second;
    EXPECT_FALSE(creator->actionValid());
    EXPECT_FALSE(second->actionValid());
}

TEST_F(ActionHandles, TheActionsComponentIsOwnedAndOfferedUntilHandled) {
    makeShared();
    for (JournalAction* handle : attachedInOrder()) handle->handleComponents = true;
    // Set through "b", yet offered to every attached handle in set order including "b" itself,
    // until one reports it handled.
    ASSERT_TRUE(second->setComponentInfo(kiv::ComponentInfo(kivtest::kWidgetClass)));
    JournalAction* firstInOrder = attachedInOrder()[0];
    // The first attached handle in set order took it; the creator is not told.
    EXPECT_EQ(journal,
              (Journal{(firstInOrder == first.get() ? "a" : "b") + std::string(".create")}));
    // The component belongs to the shared action, so the creator reads it although another handle
    // set it.
    kiv::IComponent* made = creator->component();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(firstInOrder->createdComponent, made);

    // Nobody handles: the creator is told after every attached handle.
    for (JournalAction* handle : attachedInOrder()) handle->handleComponents = false;
    journal.clear();
    ASSERT_TRUE(first->setComponentInfo(kiv::ComponentInfo(kivtest::kWidgetClass)));
    EXPECT_EQ(trace_.destroyed, 1);  // the first component was released
    // Three "destroyComponent" notices for the old component, then three "create" notices for the
    // new one. Within each group the creator comes last, at index 2 and index 5.
    EXPECT_EQ(journal.size(), 6u);
    EXPECT_EQ(journal[2], "c.destroyComponent");
    EXPECT_EQ(journal[5], "c.create");

    // An empty class id releases the component and answers false.
    journal.clear();
    EXPECT_FALSE(first->setComponentInfo(kiv::ComponentInfo()));
    // The trace counts over the whole test: one component was replaced above and this one was
    // cleared.
    EXPECT_EQ(trace_.destroyed, 2);
    EXPECT_EQ(creator->component(), nullptr);
    // A class id that cannot be created gives the same answer as an empty one.
    EXPECT_FALSE(first->setComponentInfo(kiv::ComponentInfo("kiv.test.Unknown")));

    // The end of the action releases its component.
    ASSERT_TRUE(first->setComponentInfo(kiv::ComponentInfo(kivtest::kWidgetClass)));
    // Destroying the creator ends the action and with it the third component, although both
    // attached handles still exist.
    creator.reset();
    EXPECT_EQ(trace_.destroyed, 3);
    Action empty;
    // An empty handle has no action that could hold the component.
    EXPECT_FALSE(empty.setComponentInfo(kiv::ComponentInfo(kivtest::kWidgetClass)));
}

TEST_F(ActionHandles, TheDataRecordIsMadeOnFirstUseAndShared) {
    makeShared();
    // Reading through const_record() does not make the record; the non-const record() below does.
    EXPECT_FALSE(first->const_record().isValid());
    second->record().setValueByName("shortcut", "Ctrl+O");
    std::string shortcut;
    // Written through "b" and read through "a": the record belongs to the action, not to the
    // handle.
    EXPECT_TRUE(first->const_record().getValueByName("shortcut", shortcut));
    EXPECT_EQ(shortcut, "Ctrl+O");
}

// Every handle has a number of its own that finds it while it lives; addresses handed over in
// process are checked against the same table.
TEST(ActionLiveness, EveryHandleIsFoundByItsNumberUntilItIsDestroyed) {
    auto made = std::make_unique<Action>();
    // The handles are made in different ways, by default, by copy, from a pointer and by
    // assignment, since each way has to enter the new handle in the table.
    auto copied = std::make_unique<Action>(*made);
    auto pointed = std::make_unique<Action>(copied.get());
    Action assigned;
    // Taken before the assignment, to show below that assigning changes the shared action but not
    // the handle's number.
    const uint64_t assignedNumber = assigned.handleId();
    assigned = *made;  // shares the action, keeps its own number
    for (const Action* handle : {made.get(), copied.get(), pointed.get(), &assigned}) {
        EXPECT_TRUE(Action::isLive(handle));
        EXPECT_NE(handle->handleId(), 0u);
        EXPECT_EQ(kiv::findActionHandle(handle->handleId()), handle);
    }
    EXPECT_EQ(assigned.handleId(), assignedNumber);
    EXPECT_NE(made->handleId(), copied->handleId());
    EXPECT_NE(copied->handleId(), pointed->handleId());

    // Address and number are saved before the handle goes, as both are looked up again afterwards.
    const Action* address = made.get();
    const uint64_t gone = made->handleId();
    made.reset();
    EXPECT_FALSE(Action::isLive(address));
    EXPECT_EQ(kiv::findActionHandle(gone), nullptr);
    Action later;  // a number is never given twice
    EXPECT_NE(later.handleId(), gone);
    // Repeated now that a newer handle exists: the old number must not lead to it.
    EXPECT_EQ(kiv::findActionHandle(gone), nullptr);

    int notAnAction = 0;
    // The address of an int stands in for a foreign pointer, so the answer has to come from the
    // table and not from reading the object behind it.
    EXPECT_FALSE(Action::isLive(reinterpret_cast<const Action*>(&notAnAction)));
    EXPECT_FALSE(Action::isLive(nullptr));
    // Zero stays free as "no handle", which matches the check above that live handles have a
    // number other than 0.
    EXPECT_EQ(kiv::findActionHandle(0), nullptr);
    // An address is no number.
    EXPECT_EQ(kiv::findActionHandle(reinterpret_cast<uintptr_t>(copied.get())), nullptr);
}

}  // namespace
