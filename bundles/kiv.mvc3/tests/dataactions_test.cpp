// The data actions: the status machine as a table of status, event and table flags, the six
// enabled states, and what each action runs on its view.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "kiv.mvc3/view/dataactionset.h"
#include "recordingview.h"

namespace {

using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::mvc3::DataActionSet;

// A view whose table flags and delete answer the test sets.
class FlagsView : public mvc3test::RecordingView {
public:
    // The starting values describe a writable, unmodified table with automatic editing and a
    // deletable current object. Tests first bring the set to a status with these values and change
    // them afterwards.
    bool readOnly = false;
    bool autoEdit = true;
    bool modified = false;
    bool deletable = true;
    std::string current = "o1";
    // A top-level view has no parent; a child view answers its parent view's object, empty
    // while that shows none or a group node.
    kiv::RESULT parentAnswer = RESULT_NONE;
    std::string parent;

    kiv::RESULT isReadOnly() override { return readOnly ? RESULT_OK : RESULT_NONE; }
    kiv::RESULT isAutoEdit() override { return autoEdit ? RESULT_OK : RESULT_NONE; }
    kiv::RESULT isModified() override { return modified ? RESULT_OK : RESULT_NONE; }
    kiv::RESULT canDelete() override { return deletable ? RESULT_OK : RESULT_NONE; }
    kiv::RESULT getCurrentObjectId(std::string& out) override {
        // The answer is RESULT_OK even when the id is empty, so a caller has to look at the id
        // itself to know whether there is a current object.
        out = current;
        return RESULT_OK;
    }
    kiv::RESULT getParentObjectId(std::string& out) override {
        out = parent;
        return parentAnswer;
    }
    kiv::RESULT appendObject(kiv::BTree&) override {
        // This and the three overrides below only record the call in the journal inherited from
        // RecordingView and agree, so the journal shows which action reached the view and in what
        // order.
        journal.push_back("append");
        return RESULT_OK;
    }
    kiv::RESULT deleteObject(const std::string& id) override {
        journal.push_back("delete " + id);
        return RESULT_OK;
    }
    kiv::RESULT save() override {
        journal.push_back("save");
        return RESULT_OK;
    }
    kiv::RESULT cancel() override {
        journal.push_back("cancel");
        return RESULT_OK;
    }
};

// Query, save, cancel, edit, add, delete.
using Enabled = std::array<bool, 6>;

// Reads the six states in the order of Enabled. The list of kinds fixes that order, so the
// expected arrays do not depend on the numeric values of the action constants.
Enabled enabledOf(const DataActionSet& set) {
    using namespace kiv::mvc3;
    const int kinds[] = {kActionQuery, kActionSave, kActionCancel,
                         kActionEdit,  kActionAdd,  kActionDelete};
    Enabled out{};
    for (int i = 0; i < 6; ++i) out[i] = set.action(kinds[i])->enabled();
    return out;
}

// Events that bring a new set to the status.
std::vector<int> pathTo(int status) {
    // Each step is a row of the status table below: event 1 leads from 1 to 2, event 3 from 2 to 3
    // and event 8 from 3 to 4. A new set starts in 1, so that status needs no event. An unlisted
    // status also gets an empty path, and the callers' check of the status then stops the test.
    switch (status) {
        case 2:
            return {1};
        case 3:
            return {1, 3};
        case 4:
            return {1, 3, 8};
        default:
            return {};
    }
}

// One row of the status machine: the status the set is brought to, the event it then gets, the
// table flags in force at that moment, and what must come out.
struct StatusCase {
    int status;
    int event;
    bool readOnly;
    bool autoEdit;
    bool modified;
    int expected;
    bool recomputed;  // the enabled states were set by this event
};

constexpr bool T = true;
constexpr bool F = false;

// Some events depend on the flags. In status 3, event 6 goes back to 2 when nothing is modified
// and stays in 3 otherwise; in status 2, event 3 leads to 3 unless the table is read-only. Staying
// in a status does not mean nothing happens: {2, 4} keeps 2 but recomputes the states, while {2,
// 11} keeps 2 and leaves them alone.
const StatusCase kStatusCases[] = {
    {1, 1, F, T, F, 2, T},  {1, 3, F, T, F, 1, F},  {1, 0, F, T, F, 1, F},  {2, 0, F, T, F, 1, T},
    {2, 2, F, T, F, 2, T},  {2, 4, F, T, F, 2, T},  {2, 3, F, T, F, 3, T},  {2, 3, T, T, F, 2, F},
    {2, 5, F, T, F, 3, T},  {2, 6, F, F, F, 2, F},  {2, 7, T, T, F, 2, F},  {2, 11, F, T, F, 2, F},
    {3, 2, F, T, T, 2, T},  {3, 9, F, T, T, 2, T},  {3, 10, F, T, T, 2, T}, {3, 4, F, T, T, 3, T},
    {3, 6, F, T, F, 2, T},  {3, 6, F, T, T, 3, T},  {3, 8, F, T, T, 4, T},  {3, 0, F, T, T, 1, T},
    {3, 11, F, T, T, 3, F}, {4, 10, F, T, T, 2, T}, {4, 9, F, T, T, 4, F},  {4, 0, F, T, T, 1, T},
    {4, 12, F, T, T, 3, T}, {4, 2, F, T, T, 4, F},
};

TEST(DataActions, TheStatusMachineFollowsItsTable) {
    for (const StatusCase& c : kStatusCases) {
        FlagsView view;
        DataActionSet set(&view);
        for (int event : pathTo(c.status)) set.onEvent(event);
        ASSERT_EQ(set.status(), c.status);
        // The flags are set only after the path has run. Set earlier they could block it: with
        // readOnly, event 3 would leave the set in 2 and statuses 3 and 4 could not be reached.
        view.readOnly = c.readOnly;
        view.autoEdit = c.autoEdit;
        view.modified = c.modified;
        // Marks every state so that a recomputation shows.
        for (int kind = 0; kind < 6; ++kind) set.action(kind)->setEnabled(true);
        set.onEvent(c.event);
        const std::string what =
            "status " + std::to_string(c.status) + " event " + std::to_string(c.event);
        EXPECT_EQ(set.status(), c.expected) << what;
        const Enabled all{T, T, T, T, T, T};
        // Each row of kEnablingCases has at least one action off, so after a recomputation the six
        // states cannot all be on. All six still on therefore means that the event did not touch
        // them.
        EXPECT_EQ(enabledOf(set) != all, c.recomputed) << what;
    }
}

struct EnablingCase {
    int status;
    bool readOnly;
    bool autoEdit;
    bool modified;
    bool deletable;
    Enabled expected;
};

// In status 2 the autoEdit flag decides between editing directly, with add and possibly delete on,
// and an explicit edit action, with those two off. In status 3 save and cancel follow modified,
// and readOnly turns off add but not delete. Statuses 1 and 4 switch everything off, whatever the
// flags.
const EnablingCase kEnablingCases[] = {
    {1, F, T, F, T, {F, F, F, F, F, F}}, {2, F, T, F, T, {T, F, F, F, T, T}},
    {2, F, T, F, F, {T, F, F, F, T, F}}, {2, F, F, F, T, {T, F, F, T, F, F}},
    {3, F, T, T, T, {F, T, T, F, T, T}}, {3, F, T, F, F, {F, F, F, F, T, F}},
    {3, T, T, T, T, {F, T, T, F, F, T}}, {4, F, T, T, T, {F, F, F, F, F, F}},
};

TEST(DataActions, EnabledStatesFollowStatusAndTable) {
    for (const EnablingCase& c : kEnablingCases) {
        FlagsView view;
        DataActionSet set(&view);
        for (int event : pathTo(c.status)) set.onEvent(event);
        ASSERT_EQ(set.status(), c.status);
        view.readOnly = c.readOnly;
        view.autoEdit = c.autoEdit;
        view.modified = c.modified;
        view.deletable = c.deletable;
        // The flags changed after the last event, so the states still reflect the old ones until
        // they are computed again.
        set.updateEnabled();
        EXPECT_EQ(enabledOf(set), c.expected) << "status " << c.status;
    }
}

TEST(DataActions, AChildViewAddsOnlyUnderAParentObject) {
    struct Case {
        kiv::RESULT answer;
        const char* parent;
        bool addable;
    };
    // RESULT_NONE stands for a view without a parent and lets the add through; with RESULT_OK the
    // parent's id decides, so "o7" allows the add and an empty id does not.
    const Case cases[] = {{RESULT_NONE, "", T}, {RESULT_OK, "o7", T}, {RESULT_OK, "", F}};
    for (const Case& c : cases) {
        // With the default flags these are the two statuses in which add can be on, so the parent
        // is the only thing that varies.
        for (int status : {2, 3}) {
            FlagsView view;
            view.parentAnswer = c.answer;
            view.parent = c.parent;
            DataActionSet set(&view);
            for (int event : pathTo(status)) set.onEvent(event);
            set.updateEnabled();
            const std::string what =
                std::string("parent '") + c.parent + "' status " + std::to_string(status);
            EXPECT_EQ(set.action(kiv::mvc3::kActionAdd)->enabled(), c.addable) << what;
            // The action is run directly, whatever its enabled state. The journal must stay empty
            // in the refused case, so the run has to check the parent itself and not rely on the
            // button being off.
            set.action(kiv::mvc3::kActionAdd)->onRun();
            EXPECT_EQ(view.journal.size(), c.addable ? 1u : 0u) << what;
        }
    }
}

TEST(DataActions, ActionsCarryTheirIdsLabelsAndIcons) {
    FlagsView view;
    DataActionSet set(&view);
    using namespace kiv::mvc3;
    struct Row {
        int kind;
        const char* id;
        const wchar_t* label;
        const char* icon;
    };
    const Row rows[] = {
        {kActionQuery, "kiv.mvc3.tabledataview.query", L"查询", "kiv.mvc3.icon.query"},
        {kActionAdd, "kiv.mvc3.tabledataview.add", L"添加", "kiv.mvc3.icon.cancel"},
        {kActionDelete, "kiv.mvc3.tabledataview.delete", L"删除", "kiv.mvc3.icon.cancel"},
        {kActionSave, "kiv.mvc3.tabledataview.save", L"保存", "kiv.mvc3.icon.save"},
        {kActionCancel, "kiv.mvc3.tabledataview.cancel", L"取消", "kiv.mvc3.icon.cancel"},
        {kActionEdit, "kiv.mvc3.tabledataview.edit", L"编辑", "kiv.mvc3.icon.cancel"},
    };
    for (const Row& row : rows) {
        const kiv::Action* action = set.action(row.kind);
        EXPECT_EQ(action->id(), row.id);
        EXPECT_EQ(action->label(), row.label);
        EXPECT_EQ(action->iconId(), row.icon);
    }
    // The kinds run from 0 to 5; the first number past them gives null and not some other action.
    EXPECT_EQ(set.action(6), nullptr);
}

TEST(DataActions, RunningAnActionActsOnItsView) {
    FlagsView view;
    DataActionSet set(&view);
    using namespace kiv::mvc3;
    // The actions run in this order and the journal keeps it. Query leaves no entry in this view's
    // journal, and edit shows up as "state 3" because it changes the view's state and not its
    // data.
    for (int kind :
         {kActionQuery, kActionAdd, kActionDelete, kActionSave, kActionCancel, kActionEdit}) {
        set.action(kind)->onRun();
    }
    // Without a current object the second delete must not reach the view, so the journal still
    // holds a single delete.
    view.current.clear();
    set.action(kActionDelete)->onRun();
    EXPECT_EQ(view.journal,
              std::vector<std::string>({"append", "delete o1", "save", "cancel", "state 3"}));
}

TEST(DataActions, AJoinedHandleRunsTheDataActionAndShowsItsState) {
    FlagsView view;
    DataActionSet set(&view);
    kiv::Action button;
    button.create("test.button", L"b", nullptr, std::string());
    set.attachAction(kiv::mvc3::kActionSave, &button);
    set.attachAction(9, &button);  // no such kind: nothing
    // The attempt with kind 9 has not disturbed the join made before it.
    EXPECT_TRUE(set.action(kiv::mvc3::kActionSave)->is(&button));
    // Event 1 leads to status 2, where save is off. The set changes its own action, and the joined
    // button has to show the same state.
    set.onEvent(1);
    EXPECT_FALSE(button.enabled()) << "save is off while browsing";
    // The button is disabled at this point and the save still arrives: the enabled state is
    // something to show, and running does not check it.
    button.runAction();
    EXPECT_EQ(view.journal, std::vector<std::string>({"save"}));
}

}  // namespace
