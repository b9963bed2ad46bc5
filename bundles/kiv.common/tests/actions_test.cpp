// The action components of kiv.common: properties by name, shared actions, the exec and
// check-changed signals.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kiv/bundle/bundlemanager.h"
#include "kiv/component/action.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/eventid.h"
#include "kiv/component/feature.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"
#include "kivtest/supportbundles.h"

namespace {

using kiv::IComponent;
using kiv::data::Record;
using kivtest::call;
using kivtest::journalOf;

// The feature's public name written out as text, so the tests depend on the name callers use and
// not on the constant in features.h.
constexpr const char* kActionFeature = "kiv.common.feature.Action";

class ActionsTest : public kivtest::SupportBundleTest {
protected:
    void SetUp() override {
        SupportBundleTest::SetUp();
        spy = make("kiv.supportprobe.Spy");
    }

    // An action whose exec (and check-changed) signals reach the spy.
    IComponent* watchedAction(const char* id) {
        IComponent* action = make(id);
        // EXPECT and not ASSERT, because a fatal gtest assertion can only be used in a function
        // that returns void.
        EXPECT_TRUE(action->runtimeData().connectEventListener(
            kiv::EventId("kiv.common.feature.signal.action.exec", "~ZCkiv.common.feature.Action"),
            spy, "onExec", false));
        // The result is left unchecked on purpose: a plain kiv.common.Action does not declare this
        // signal, and the helper serves both kinds.
        action->runtimeData().connectEventListener(
            kiv::EventId("kiv.common.feature.signal.action.checkchanged", "!7"), spy,
            "onCheckChanged", false);
        return action;
    }
    // The journal text the spy is expected to write for an exec. It carries the component's
    // handle, so entries from two actions can be told apart.
    std::wstring execOf(IComponent* action) { return L"exec|" + std::to_wstring(action->handle()); }
    // The kiv::Action behind the component, reached through its number.
    kiv::Action* actionOf(IComponent* component) {
        unsigned long long handle = 0;
        EXPECT_EQ(call(component, "getActionHandle", handle), kiv::RESULT_OK);
        return kiv::findActionHandle(handle);
    }

    IComponent* spy = nullptr;
};

TEST_F(ActionsTest, PropertiesOfANewActionReadByName) {
    IComponent* plain = make("kiv.common.Action");
    IComponent* checkable = make("kiv.common.CheckableAction");
    // The names mix upper and lower case to show that the lookup ignores it. The keys are the
    // defaults used when the order names none, and their spelling follows its own pattern, such as
    // _tooltip for ToolTip. The record row has no text because only its type is compared.
    const struct {
        IComponent* action;
        const char* name;
        const char* key;
        kiv::type::DATA_TYPE kind;
        const char* text;  // the value as text
    } cases[] = {
        {plain, "Enabled", "_enabled", kiv::type::TYPE_BOOL, "1"},
        {plain, "visiable", "_visiable", kiv::type::TYPE_BOOL, "1"},
        {plain, "Id", "_id", kiv::type::TYPE_STR, ""},
        {plain, "LABEL", "_label", kiv::type::TYPE_WSTR, ""},
        {plain, "IconId", "_iconId", kiv::type::TYPE_STR, ""},
        {plain, "ToolTip", "_tooltip", kiv::type::TYPE_WSTR, ""},
        {plain, "Record", "_record", kiv::type::TYPE_RECORD, nullptr},
        {checkable, "Checked", "_checked", kiv::type::TYPE_BOOL, "0"},
        {checkable, "checkable", "_checkable", kiv::type::TYPE_BOOL, "0"},
    };
    for (const auto& c : cases) {
        // A new record and order for every case, so that item 0 of the order, checked at the end
        // of the round, can only be the key this read added.
        Record out;
        kiv::Order order;
        ASSERT_EQ(c.action->getProperty(c.name, out, order), kiv::RESULT_OK) << c.name;
        EXPECT_EQ(out.getValueByName(c.key).type(), c.kind) << c.name;
        const kiv::data::Variant& value = out.getValueByName(c.key);
        if (c.kind == kiv::type::TYPE_BOOL) {
            EXPECT_EQ(value.toInt32(), std::stoi(c.text)) << c.name;
        } else if (c.kind == kiv::type::TYPE_STR) {
            EXPECT_EQ(value.toString(), c.text) << c.name;
        } else if (c.kind == kiv::type::TYPE_WSTR) {
            EXPECT_EQ(value.toWString(), L"") << c.name;
        }
        EXPECT_EQ(order.getItem(0, ""), c.key) << c.name;
    }
    Record out;
    kiv::Order order;
    // Three ways to miss: a name that was not declared, a property only the checkable action has,
    // and a property with a getter but no setter.
    EXPECT_EQ(plain->getProperty("Visible", out, order), kiv::RESULT_NO_PROPERTY);
    EXPECT_EQ(plain->getProperty("Checked", out, order), kiv::RESULT_NO_PROPERTY);
    EXPECT_EQ(plain->setProperty("ActionHandle", out, order), kiv::RESULT_NO_PROPERTY);

    // The handle is a number among the live actions, never the address; owner gives nothing.
    ASSERT_EQ(plain->getProperty("ActionHandle", out, order), kiv::RESULT_OK);
    unsigned long long handle = 0;
    EXPECT_EQ(call(plain, "getActionHandle", handle), kiv::RESULT_OK);
    EXPECT_EQ(out.getValueByName("_handle").type(), kiv::type::TYPE_UINT64);
    // The variant hands the number out as signed, so it is cast back before it is compared with
    // the unsigned handle.
    EXPECT_EQ(static_cast<unsigned long long>(out.getValueByName("_handle").toInt64()), handle);
    EXPECT_NE(kiv::findActionHandle(handle), nullptr);
    EXPECT_EQ(plain->owner(), 0u);
}

TEST_F(ActionsTest, SettingByNameReadsTheKeyTheOrderNames) {
    IComponent* action = make("kiv.common.Action");
    Record values;
    // Both keys are present with different texts, so the label that arrives tells which key was
    // read: caption when the order names it, _label when the order is empty.
    values.setValueByName("_label", L"default key");
    values.setValueByName("caption", L"ordered key");
    kiv::Order ordered;
    ordered.addItem("caption");
    EXPECT_EQ(action->setProperty("Label", values, ordered), kiv::RESULT_OK);
    std::wstring label;
    call(action, "getLabel", label);
    EXPECT_EQ(label, L"ordered key");
    EXPECT_EQ(action->setProperty("label", values, kiv::Order()), kiv::RESULT_OK);
    call(action, "getLabel", label);
    EXPECT_EQ(label, L"default key");

    // With the key absent the call gives RESULT_NONE and the action keeps its state. The local
    // flag starts false, so the true read afterwards has to come from the action.
    Record noKey;
    EXPECT_EQ(action->setProperty("Enabled", noKey, kiv::Order()), kiv::RESULT_NONE);
    bool enabled = false;
    call(action, "getEnabled", enabled);
    EXPECT_TRUE(enabled);
    values.setValueByName("_id", L"wide id");  // wide text is taken as narrow
    EXPECT_EQ(action->setProperty("Id", values, kiv::Order()), kiv::RESULT_OK);
    std::string id;
    call(action, "getId", id);
    EXPECT_EQ(id, "wide id");
}

TEST_F(ActionsTest, RecordsAreCopiedWithTheirKeyword) {
    IComponent* action = make("kiv.common.Action");
    // Starts with a keyword and one property, so the count of 0 below shows that getRecord
    // replaces the content instead of adding to it.
    Record out("stale");
    out.setValueByName("x", 1);
    EXPECT_EQ(call(action, "getRecord", out), kiv::RESULT_OK);
    EXPECT_EQ(out.propertyCount(), 0u);
    Record data("payload");
    data.setValueByName("v", 5);
    EXPECT_EQ(call(action, "setRecord", data), kiv::RESULT_OK);
    // An invalid record is accepted with RESULT_OK yet ignored; the payload set before it is what
    // the last read returns.
    Record& nil = Record::nil();
    EXPECT_EQ(call(action, "setRecord", nil), kiv::RESULT_OK);  // changes nothing
    EXPECT_EQ(call(action, "getRecord", out), kiv::RESULT_OK);
    EXPECT_EQ(out.keyword(), "payload");
    EXPECT_EQ(out.getValueByName("v").toInt32(), 5);
}

TEST_F(ActionsTest, ARunSendsOneExecWithTheComponentsOwnFeature) {
    IComponent* action = watchedAction("kiv.common.Action");
    EXPECT_EQ(call(action, "runAction"), kiv::RESULT_OK);
    // Comparing the whole journal also proves that the run was signalled once and that nothing
    // else was recorded.
    EXPECT_EQ(journalOf(spy), std::vector<std::wstring>{execOf(action)});
}

TEST_F(ActionsTest, TwoComponentsBoundToOneActionBothSignalEachRun) {
    IComponent* first = watchedAction("kiv.common.Action");
    IComponent* second = watchedAction("kiv.common.Action");
    std::wstring label = L"shared";
    call(first, "setLabel", label);
    kiv::Feature firstFeature(kActionFeature, first);
    kiv::Feature secondFeature(kActionFeature, second);
    ASSERT_TRUE(firstFeature.isValid());
    // Before attachAction each component has an action of its own, so the other's feature does not
    // match.
    EXPECT_EQ(call(second, "isAction", firstFeature), kiv::RESULT_NONE);
    EXPECT_EQ(call(second, "attachAction", firstFeature), kiv::RESULT_OK);
    std::wstring seen;
    call(second, "getLabel", seen);
    EXPECT_EQ(seen, L"shared");
    // After the binding both features lead to the same action, so all four pairs of component and
    // feature must match.
    for (IComponent* action : {first, second}) {
        EXPECT_EQ(call(action, "isAction", firstFeature), kiv::RESULT_OK);
        EXPECT_EQ(call(action, "isAction", secondFeature), kiv::RESULT_OK);
    }

    call(second, "runAction");
    std::vector<std::wstring> entries = journalOf(spy);
    ASSERT_EQ(entries.size(), 2u);
    // The run was started on the second component, yet both must signal. The entries are searched
    // for because their order is not part of what is tested.
    EXPECT_NE(std::find(entries.begin(), entries.end(), execOf(first)), entries.end());
    EXPECT_NE(std::find(entries.begin(), entries.end(), execOf(second)), entries.end());
}

TEST_F(ActionsTest, OnlyChangesThroughAnotherHandleSignalTheCheckedState) {
    IComponent* action = watchedAction("kiv.common.CheckableAction");
    // A change made through the component's own interface takes effect but leaves the journal
    // empty; only a change coming from elsewhere is announced.
    bool on = true;
    EXPECT_EQ(call(action, "setChecked", on), kiv::RESULT_OK);
    bool checked = false;
    call(action, "isChecked", checked);
    EXPECT_TRUE(checked);
    EXPECT_TRUE(journalOf(spy).empty());

    kiv::Action widget;  // a widget showing the same action
    // Makes the widget a second handle on the component's action, so the setChecked below reaches
    // the component from outside.
    widget.attach(actionOf(action));
    // The state was true, so this is a real change and gives the single entry checked|0.
    widget.setChecked(false);
    EXPECT_EQ(journalOf(spy), std::vector<std::wstring>{L"checked|0"});
    call(action, "isChecked", checked);
    EXPECT_FALSE(checked);
    widget.runAction();
    // Only the last entry is compared, as the check change was recorded before the run.
    EXPECT_EQ(journalOf(spy).back(), execOf(action));
}

TEST_F(ActionsTest, AnInvalidFeatureLeavesOnlyTheCheckableActionUnbound) {
    IComponent* plain = make("kiv.common.Action");
    IComponent* checkable = watchedAction("kiv.common.CheckableAction");
    kiv::Feature none(kActionFeature, nullptr);
    // The plain action refuses the feature and stays bound to its action, which is why it still
    // reads as enabled below.
    EXPECT_EQ(call(plain, "attachAction", none), kiv::RESULT_NONE);
    bool enabled = false;
    call(plain, "getEnabled", enabled);
    EXPECT_TRUE(enabled);

    kiv::Feature stranger(kActionFeature, spy);  // the spy has no action feature
    EXPECT_FALSE(stranger.isValid());
    EXPECT_EQ(call(checkable, "attachAction", none), kiv::RESULT_NONE);
    // Both flags are true before the reads, so the two false results must have been written by the
    // unbound component.
    bool visible = true;
    call(checkable, "getEnabled", enabled);
    call(checkable, "getVisiable", visible);
    EXPECT_FALSE(enabled);
    EXPECT_FALSE(visible);
    // The same variable is passed in and then read back, so it ends empty only if the getter
    // overwrites it and the setter stored nothing.
    std::wstring label = L"ignored";
    call(checkable, "setLabel", label);
    call(checkable, "getLabel", label);
    EXPECT_EQ(label, L"");
    call(checkable, "runAction");
    EXPECT_TRUE(journalOf(spy).empty());  // nothing to run

    // Being unbound is not final: a valid feature binds the component again, and it then shows the
    // enabled state of the plain action.
    kiv::Feature plainFeature(kActionFeature, plain);
    EXPECT_EQ(call(checkable, "attachAction", plainFeature), kiv::RESULT_OK);
    call(checkable, "getEnabled", enabled);
    EXPECT_TRUE(enabled);
}

TEST_F(ActionsTest, AReleasedActionsNumberFindsNothing) {
    IComponent* action = make("kiv.common.Action");
    unsigned long long handle = 0;
    call(action, "getActionHandle", handle);
    // Shows that the number was live before the release; without it, the null at the end could
    // also come from a handle that never worked.
    ASSERT_NE(kiv::findActionHandle(handle), nullptr);
    release(action);
    // The number outlives the component, and looking it up gives null. It is never used as a
    // pointer, so keeping it after the release does no harm.
    EXPECT_EQ(kiv::findActionHandle(handle), nullptr);
}

}  // namespace
