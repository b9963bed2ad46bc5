// The task centre of kiv.common with probe tasks: registration by id, positions, progress, the
// added, changed and removed notices.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kiv/bundle/bundlemanager.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/eventid.h"
#include "kivtest/runlaterhost.h"
#include "kivtest/supportbundles.h"

namespace {

using kiv::IComponent;
using kivtest::call;
using kivtest::journalOf;

// Slot names are checked differently by call: installPlugToSlot refuses "task", while getPlugs
// accepts "TASK" and refuses "Tasks".
constexpr const char* kSlot = "Task";

// Each test starts with the one task centre and a spy connected to its three signals, so the spy's
// journal lists the notices in the order they were told. Tests plug probe tasks into the centre,
// query it by procedure name through the helpers below, and compare that journal with what they
// expect.
class TaskCenterTest : public kivtest::SupportBundleTest {
protected:
    void SetUp() override {
        SupportBundleTest::SetUp();
        centre = kiv::createComponent("kiv.common.TaskCenter", nullptr);
        ASSERT_NE(centre, nullptr);
        spy = make("kiv.supportprobe.Spy");
        for (const char* name : {"added", "changed", "removed"}) {
            const std::string signal = std::string("kiv.common.feature.signal.task.") + name;
            std::string slot = std::string("onTask") + name;
            // Index 6 is the first letter after "onTask": "onTaskadded" becomes "onTaskAdded", the
            // slot name the spy is connected by.
            slot[6] = static_cast<char>(slot[6] - 'a' + 'A');
            ASSERT_TRUE(centre->runtimeData().connectEventListener(kiv::EventId(signal, "#B"), spy,
                                                                   slot.c_str(), false));
        }
    }

    IComponent* task(std::string id, int start, int end, int value) {
        IComponent* made = make("kiv.supportprobe.Task");
        call(made, "setup", id, start, end, value);
        return made;
    }
    // Starts at -1, so a call that writes nothing cannot pass for an empty centre.
    int count() {
        int tasks = -1;
        EXPECT_EQ(call(centre, "taskCount", tasks), kiv::RESULT_OK);
        return tasks;
    }
    // Positions outside the list are expected to answer RESULT_NONE, which the caller then passes
    // as `expected`.
    std::string idAt(int index, kiv::RESULT expected = kiv::RESULT_OK) {
        std::string id;
        EXPECT_EQ(call(centre, "taskId", index, id), expected) << index;
        return id;
    }
    // The result code is not checked here; a call that leaves `percent` alone shows up as -1.
    int total() {
        int percent = -1;
        call(centre, "totalPercent", percent);
        return percent;
    }

    // Removal notices wait in the run-later queue, so a test sees them after serveUntil or
    // kiv_runlater_run has run it. Added and changed notices are expected without that.
    kivtest::RunLaterHost host;
    IComponent* centre = nullptr;
    IComponent* spy = nullptr;
};

// A second creation, even with another owner given, answers the same component, and that owner
// does not become its parent.
TEST_F(TaskCenterTest, ThereIsOneCentre) {
    EXPECT_EQ(kiv::createComponent("kiv.common.TaskCenter", spy), centre);
    EXPECT_EQ(centre->parent(), nullptr);
}

TEST_F(TaskCenterTest, TasksAreKeptInPlugOrderAndAnnouncedAddedAtOnceRemovedLater) {
    IComponent* a = task("a", 0, 10, 5);
    IComponent* b = task("b", 0, 30, 15);
    EXPECT_TRUE(centre->installPlugToSlot(kSlot, a));
    EXPECT_TRUE(centre->installPlugToSlot(kSlot, b));
    // Plugging the same component twice is refused and leaves the count at 2.
    EXPECT_FALSE(centre->installPlugToSlot(kSlot, b));
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(idAt(0), "a");
    EXPECT_EQ(idAt(1), "b");
    idAt(2, kiv::RESULT_NONE);
    idAt(-1, kiv::RESULT_NONE);
    // 5 of 10 and 15 of 30 are both half done, hence 50.
    EXPECT_EQ(total(), 50);
    EXPECT_EQ(journalOf(spy), (std::vector<std::wstring>{L"task.added|a", L"task.added|b"}));
    // The task itself hears of the plugging too: the centre is plugged into it as its event
    // handler, and is unplugged again below.
    EXPECT_EQ(journalOf(a), std::vector<std::wstring>{L"plug|TaskEventHandler|centre"});

    centre->uninstallPlugFromSlot(kSlot, a);
    EXPECT_EQ(idAt(0), "b");
    EXPECT_EQ(journalOf(spy).size(), 2u);  // the removal is told from the run-later queue
    EXPECT_TRUE(host.serveUntil([&] { return journalOf(spy).size() == 3; }));
    EXPECT_EQ(journalOf(spy).back(), L"task.removed|a");
    EXPECT_EQ(journalOf(a).back(), L"unplug|TaskEventHandler|centre");
    EXPECT_EQ(total(), 50);  // 15 of 30
}

TEST_F(TaskCenterTest, ATaskWithAnIdTakenAlreadyNeverDisplacesTheFirst) {
    IComponent* a = task("a", 0, 10, 5);
    IComponent* b = task("b", 0, 10, 1);
    IComponent* c = task("a", 0, 10, 9);
    centre->installPlugToSlot(kSlot, a);
    centre->installPlugToSlot(kSlot, b);
    EXPECT_TRUE(centre->installPlugToSlot(kSlot, c));  // plugged, not registered
    EXPECT_EQ(count(), 2);
    // Position 2 answers with the duplicate's id although the count is 2: positions run over the
    // plugged tasks, the count over the registered ones.
    EXPECT_EQ(idAt(2), "a");
    EXPECT_EQ(journalOf(spy).size(), 2u);
    // An empty journal shows that the centre never plugged its handler into the unregistered
    // duplicate.
    EXPECT_TRUE(journalOf(c).empty());

    centre->uninstallPlugFromSlot(kSlot, c);
    // Runs the queue first, so that a wrongly queued removal of "a" would be in the journal by the
    // checks below.
    kiv_runlater_run();
    EXPECT_EQ(count(), 2);  // a is still registered
    std::wstring label;
    std::wstring icon;
    int percent = 0;
    bool stoppable = false;
    bool supported = true;
    std::string id = "a";
    EXPECT_EQ(call(centre, "taskInfo", id, label, icon, percent, stoppable, supported),
              kiv::RESULT_OK);
    EXPECT_EQ(percent, 50);
    EXPECT_EQ(journalOf(spy).size(), 2u);  // and no removal of "a" was told
}

TEST_F(TaskCenterTest, InfoAndProgressComeFromTheTasks) {
    IComponent* a = task("a", 0, 200, 50);
    centre->installPlugToSlot(kSlot, a);
    // The percentage is the value against the width end - start: 50 of 200 gives 25, 300 of 200
    // gives 150. A width of zero has no percentage, so taskInfo answers RESULT_NONE and the task
    // adds nothing to the total.
    const struct {
        int start, end, value;
        kiv::RESULT result;
        int percent;
        int total;
    } cases[] = {
        {0, 200, 50, kiv::RESULT_OK, 25, 25},
        {0, 200, 300, kiv::RESULT_OK, 150, 150},  // not clamped
        {5, 5, 3, kiv::RESULT_NONE, -1, 0},       // an empty range
        {10, 20, 15, kiv::RESULT_OK, 150, 150},
    };
    for (const auto& c : cases) {
        std::string id = "a";
        int start = c.start;
        int end = c.end;
        int value = c.value;
        // The task is already plugged when its numbers change, so the answers below must be read
        // from the task at the time of the call, not kept from the plugging.
        call(a, "setup", id, start, end, value);
        EXPECT_EQ(call(centre, "notifyTaskChanged", id), kiv::RESULT_OK);
        std::wstring label;
        std::wstring icon;
        int percent = -1;
        // Both flags start as the opposite of the expected answer, which proves that the call
        // wrote them.
        bool stoppable = false;
        bool supported = true;
        EXPECT_EQ(call(centre, "taskInfo", id, label, icon, percent, stoppable, supported),
                  c.result);
        EXPECT_EQ(percent, c.percent);
        EXPECT_EQ(total(), c.total);
        // The label and the icon are expected even for the empty range, where the result is
        // RESULT_NONE.
        EXPECT_EQ(label, L"label a");
        EXPECT_EQ(icon, L":icons/a");
        if (c.result == kiv::RESULT_OK) {
            EXPECT_TRUE(stoppable);
            EXPECT_FALSE(supported);
        }
    }
    EXPECT_EQ(journalOf(spy).back(), L"task.changed|a");
    std::string unknown = "zz";
    std::wstring label;
    std::wstring icon;
    int percent = 0;
    bool flag = false;
    EXPECT_EQ(call(centre, "taskInfo", unknown, label, icon, percent, flag, flag),
              kiv::RESULT_NONE);
    // An unknown id is no error for these five procedures: they answer RESULT_OK and the journal
    // does not grow.
    const size_t before = journalOf(spy).size();
    for (const char* procedure :
         {"removeTask", "notifyTaskChanged", "stopTask", "pauseTask", "resumeTask"}) {
        EXPECT_EQ(call(centre, procedure, unknown), kiv::RESULT_OK) << procedure;
    }
    EXPECT_EQ(journalOf(spy).size(), before);
}

TEST_F(TaskCenterTest, RemovingByIdUnplugsAndTheSlotNamesAreChecked) {
    IComponent* a = task("a", 0, 1, 0);
    IComponent* b = task("b", 0, 1, 0);
    IComponent* plain = make("kiv.supportprobe.Spy");
    EXPECT_FALSE(centre->installPlugToSlot(kSlot, plain));  // no task feature
    EXPECT_FALSE(centre->installPlugToSlot("task", a));
    centre->installPlugToSlot(kSlot, a);
    centre->installPlugToSlot(kSlot, b);
    std::vector<IComponent*> plugged;
    EXPECT_TRUE(centre->getPlugs("TASK", plugged));
    EXPECT_EQ(plugged, (std::vector<IComponent*>{a, b}));
    EXPECT_FALSE(centre->getPlugs("Tasks", plugged));

    std::string id = "a";
    bool succeeded = true;
    kiv::data::Variant result;
    EXPECT_EQ(call(centre, "finishTask", id, succeeded, result), kiv::RESULT_OK);
    // Finishing a task also takes it out of the centre.
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(call(centre, "removeTask", id), kiv::RESULT_OK);  // twice: one removal
    // The wrong slot name leaves b plugged, as the unchanged count shows.
    centre->uninstallPlugFromSlot("Other", b);
    EXPECT_EQ(count(), 1);
    centre->uninstallPlugFromSlot("", nullptr);
    EXPECT_EQ(count(), 0);
    EXPECT_TRUE(host.serveUntil([&] { return journalOf(spy).size() == 4; }));
    // Exactly two removals, in the order the tasks left; the second removeTask("a") added none.
    EXPECT_EQ(journalOf(spy), (std::vector<std::wstring>{L"task.added|a", L"task.added|b",
                                                         L"task.removed|a", L"task.removed|b"}));
}

// The centre must notice the release by itself and still know the id afterwards, since the removed
// notice is told from the queue when the task is already gone.
TEST_F(TaskCenterTest, AReleasedTaskIsUnregisteredWithoutBeingCalled) {
    IComponent* a = task("a", 0, 10, 10);
    IComponent* b = task("b", 0, 10, 0);
    centre->installPlugToSlot(kSlot, a);
    centre->installPlugToSlot(kSlot, b);
    EXPECT_EQ(total(), 50);
    release(a);
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(idAt(0), "b");
    // Only b is left, at 0 of 10.
    EXPECT_EQ(total(), 0);
    EXPECT_TRUE(host.serveUntil([&] { return journalOf(spy).size() == 3; }));
    EXPECT_EQ(journalOf(spy).back(), L"task.removed|a");
}

}  // namespace
