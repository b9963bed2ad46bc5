/*
 * Checks an assembled module from the outside: calls, properties, plugs and signals addressed to
 * it have to reach the right inner part or the script. Definition entries map a name of the module
 * to a member of a part, so a test typically acts on the module and reads the effect on its
 * counter or display, while the recording script's journal shows what went to the script. Other
 * tests replace parts, references and script engines and watch who owns what through live counts
 * and through components that must survive the module. make keeps its modules and component its
 * free-standing components in the fixture, so the pointers both return are borrowed. The remaining
 * tests check the view's node calls and the declarations of the test bundle.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kiv/component/componentinfo.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventslot.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/order.h"
#include "kiv/kit/testing/consistency.h"
#include "kiv/module/uiviewcalls.h"
#include "kiv/tasks/runlater.h"
#include "module_testkit.h"

namespace {

using kivtest::kParts;

using kiv::EventId;
using kiv::IComponent;
using kiv::RESULT_EXCEPTION;
using kiv::RESULT_NO_LISTENER;
using kiv::RESULT_NO_PROPERTY;
using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::data::Record;
using kivtest::ComponentPtr;
using kivtest::RecordingScript;
using newmodule::ModuleComponent;

using kivtest::kModuleChanged;

// A part that names only a feature and no component class: it stays empty until a reset gives it a
// component. The leading space allows it to be appended straight to kParts.
constexpr const char* kLater = " later{ string feature=\"kiv.testmodule.feature.Counter\"; }";

// A property value record: "value" = the value.
class ValueRecord : public Record {
public:
    explicit ValueRecord(int value) { setValueByName("value", value); }
};

// "<name> <componentid> <reference>" as a definition entry, with further fields.
std::string entry(const std::string& name, const std::string& part, const std::string& reference,
                  const std::string& more = "") {
    // The entry's key is always e and the mapped name is a field, so two entries of one section
    // can share a name, as tick does below. more carries what only some sections need, such as
    // component for a plug or type for a signal.
    return "e{ string name=\"" + name + "\"; string componentid=\"" + part +
           "\"; string reference=\"" + reference + "\"; " + more + " }";
}

class ModuleComponentTest : public kivtest::ModuleTest {
protected:
    // A module from its interface, its components and what else the definition holds.
    ModuleComponent* make(const std::string& define, const std::string& components = kParts,
                          const std::string& more = "", const std::string& assembles = "") {
        // The module belongs to modules_, so the returned pointer is valid only until modules_ is
        // cleared or the fixture ends.
        modules_.emplace_back(create(
            kivtest::validModule("moduledefine{ " + define + " } content{ components{ " +
                                 components + " } assembles{ " + assembles + " } } " + more)));
        // An ASSERT macro needs a function returning void, so this only notes the failure; the
        // tests that go on to use the pointer mostly assert it themselves.
        EXPECT_NE(modules_.back(), nullptr);
        return static_cast<ModuleComponent*>(modules_.back().get());
    }
    IComponent* component(const char* classId) {
        // The component stays with the fixture even when a test plugs it into a module. A module
        // that released it would cause a second release here.
        components_.emplace_back(kiv::createComponent(classId, nullptr));
        return components_.back().get();
    }

    kivtest::WatcherClass watchers;
    std::vector<ComponentPtr> components_;  // released after the modules
    // The last member is destroyed first, so modules let go of components plugged into them while
    // those components still exist.
    std::vector<ComponentPtr> modules_;
};

TEST_F(ModuleComponentTest, SignalSlotWinsOverAServiceOfTheSameName) {
    // ping is mapped twice, to the display's onChanged and to the counter's bump. The call with 5
    // leaves 5 in the display and 0 in the counter, so the service was not called in addition to
    // the slot.
    ModuleComponent* module = make("signalslots{ " + entry("ping", "display", "onChanged") +
                                   " } services{ " + entry("ping", "counter", "bump") + " }");
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(callWith(module, "ping", 5), RESULT_OK);
    EXPECT_EQ(intOf(module->part("display"), "lastValue"), 5);
    EXPECT_EQ(intOf(module->part("counter"), "getValue"), 0);
}

TEST_F(ModuleComponentTest, WithoutScriptWhatNoPartAnswersIsRefused) {
    // The entry gives a key but no part, so the module claims to support the procedure although
    // there is no script to carry it out. supportKpc being true is therefore no promise that a
    // call succeeds.
    ModuleComponent* module = make("services{ s{ string name=\"scripted\"; string key=\"#l\"; } }");
    ASSERT_NE(module, nullptr);
    EXPECT_TRUE(module->supportKpc("scripted"));
    EXPECT_EQ(callWith(module, "scripted", 1), RESULT_EXCEPTION);  // never 3 with outputs unset
    EXPECT_EQ(callWith(module, "nothing", 1), RESULT_EXCEPTION);
    ValueRecord value(1);
    kiv::Order order;
    EXPECT_EQ(module->setProperty("nothing", value, order), RESULT_NO_PROPERTY);
    EXPECT_EQ(module->getProperty("nothing", value, order), RESULT_NO_PROPERTY);
    // Without a script, write and read still answer OK, unlike the unknown procedures and
    // properties above.
    EXPECT_EQ(module->write(value), RESULT_OK);
    EXPECT_EQ(module->read(value), RESULT_OK);
    EXPECT_EQ(module->getPlug("nothing"), nullptr);
    std::vector<IComponent*> plugs;
    EXPECT_FALSE(module->getPlugs("nothing", plugs));
    EXPECT_TRUE(module->isReady());
}

TEST_F(ModuleComponentTest, ScriptProceduresGoToTheScriptEvenWhenAPartMapsThem) {
    // calc is declared twice: once with a key of its own, which makes it a script procedure, and
    // once mapped to the counter's bump.
    ModuleComponent* module = make("services{ s{ string name=\"calc\"; string key=\"#l\"; } " +
                                       entry("calc", "counter", "bump") + " }",
                                   kParts, kivtest::recordingScript());
    ASSERT_NE(module, nullptr);
    RecordingScript& script = kivtest::recordingScriptOf(module);
    // A refusal as the script's answer makes the route visible. It comes back through the module
    // unchanged, and the counter staying at 0 shows that the module does not fall back on the
    // mapped part.
    script.kpcResult = kiv::RESULT_NO_SERVICE;
    EXPECT_EQ(callWith(module, "calc", 2), kiv::RESULT_NO_SERVICE);
    EXPECT_EQ(intOf(module->part("counter"), "getValue"), 0);
    EXPECT_EQ(callWith(module, "other", 2), kiv::RESULT_NO_SERVICE);
    ValueRecord value(1);
    kiv::Order order;
    // A property that no part maps goes to the script as well. Its answer here does not follow
    // kpcResult, whereas the answer of write below does.
    EXPECT_EQ(module->setProperty("Free", value, order), RESULT_OK);
    EXPECT_EQ(script.journal.back(), "setProperty:Free");
    EXPECT_EQ(module->write(value), kiv::RESULT_NO_SERVICE);
    // Exactly one entry: a refused call is not tried a second time.
    EXPECT_EQ(std::count(script.journal.begin(), script.journal.end(), "kpc:calc"), 1);
}

TEST_F(ModuleComponentTest, MappedPropertyAndItsProceduresReachTheInnerComponent) {
    ModuleComponent* module = make("properties{ " + entry("Count", "counter", "Value") + " }");
    ASSERT_NE(module, nullptr);
    ValueRecord value(7);
    kiv::Order order;
    EXPECT_EQ(module->setProperty("Count", value, order), RESULT_OK);
    EXPECT_EQ(intOf(module->part("counter"), "getValue"), 7);
    Record out;
    kiv::Order outOrder;
    EXPECT_EQ(module->getProperty("Count", out, outOrder), RESULT_OK);
    EXPECT_EQ(out.getValueByName("value").toInt32(), 7);
    // Mapping the property Count also gives the module the procedures setCount and getCount. They
    // lead to the counter's Value, so the 9 set through one is read back through the other.
    EXPECT_TRUE(module->supportKpc("setCount"));
    EXPECT_EQ(callWith(module, "setCount", 9), RESULT_OK);
    EXPECT_EQ(intOf(module, "getCount"), 9);
    std::string key;
    EXPECT_TRUE(module->meta().getKpcKey("getCount", key));
    EXPECT_EQ(key, ")l");
}

TEST_F(ModuleComponentTest, MembersOfAPartWithoutComponentAnswerZero) {
    // Each mapping names a known part that has no component yet. The answer is RESULT_NONE, which
    // sets this case apart from a name the module does not know, answered with RESULT_NO_PROPERTY
    // or RESULT_EXCEPTION.
    ModuleComponent* module = make("properties{ " + entry("Later", "later", "Value") +
                                       " } services{ " + entry("bumpLater", "later", "bump") +
                                       " } signalslots{ " + entry("tick", "later", "tick") + " }",
                                   std::string(kParts) + kLater);
    ASSERT_NE(module, nullptr);
    ValueRecord value(1);
    kiv::Order order;
    EXPECT_EQ(module->setProperty("Later", value, order), RESULT_NONE);
    EXPECT_EQ(module->getProperty("Later", value, order), RESULT_NONE);
    EXPECT_EQ(callWith(module, "bumpLater", 1), RESULT_NONE);
    EXPECT_EQ(callWith(module, "setLater", 1), RESULT_NONE);
    EXPECT_EQ(callWith(module, "tick", 1), RESULT_NONE);
    std::string key;
    EXPECT_TRUE(module->meta().getKpcKey("getLater", key));  // keys from the feature definition
    EXPECT_EQ(key, ")l");
}

TEST_F(ModuleComponentTest, OneSlotNameCallsEveryTarget) {
    ModuleComponent* module =
        make("signalslots{ " + entry("tick", "display", "onChanged") + " " +
                 entry("tick", "other", "onChanged") + " }",
             std::string(kParts) + " other{ string component=\"kiv.testmodule.Display\"; }");
    ASSERT_NE(module, nullptr);
    // One call has to run both entries named tick: the 3 arrives in display and in other, and the
    // module gives a single result.
    EXPECT_EQ(callWith(module, "tick", 3), RESULT_OK);
    EXPECT_EQ(intOf(module->part("display"), "lastValue"), 3);
    EXPECT_EQ(intOf(module->part("other"), "lastValue"), 3);
}

TEST_F(ModuleComponentTest, PlugsAndPlugSlotsForward) {
    const std::string type = "string component=\"kiv.testmodule.ICounter\";";
    // The first plug has an empty reference and so stands for the part itself. The second goes
    // through the counter's own plug self. Both end at the same component.
    ModuleComponent* module = make("plugs{ " + entry("counter", "counter", "", type) + " " +
                                   entry("self", "counter", "self", type) + " } plugslots{ " +
                                   entry("source", "display", "source", type) + " }");
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->getPlug("counter"), module->part("counter"));
    EXPECT_EQ(module->getPlug("self"), module->part("counter"));
    // The definition has no scene, so the scene plug is null.
    EXPECT_EQ(module->getPlug("scene"), nullptr);

    IComponent* other = component(kCounter);
    callWith(other, "setValue", 12);
    EXPECT_TRUE(module->installPlugToSlot("source", other));
    EXPECT_EQ(intOf(module->part("display"), "sourceValue"), 12);
    module->uninstallPlugFromSlot("source", other);
    // The display answers -1 when nothing is plugged into its source, so the uninstall has gone
    // through to the inner part.
    EXPECT_EQ(intOf(module->part("display"), "sourceValue"), -1);
}

TEST_F(ModuleComponentTest, ReferencePartTakesWhatIsPluggedIntoTheModule) {
    // fromslot=true makes ref a reference part, filled from the module's plug slot input, whose
    // empty reference means the part itself. The connection from ref to display cannot be made
    // during assembly, as there is no component yet. It is made when something is plugged in and
    // undone when that is taken out.
    ModuleComponent* module =
        make("plugslots{ " +
                 entry("input", "ref", "", "string component=\"kiv.testmodule.ICounter\";") + " }",
             "ref{ string component=\"kiv.testmodule.Counter\"; bool fromslot=true; }"
             " display{ string component=\"kiv.testmodule.Display\"; }",
             "", "plug{ string from=\"ref\"; string to=\"display\"; string slot=\"source\"; }");
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->part("ref"), nullptr);  // nothing made for a reference part
    EXPECT_EQ(liveComponents(), 2);           // the module and its display

    IComponent* plugged = component(kCounter);
    callWith(plugged, "setValue", 21);
    module->installPlugToSlot("input", plugged);
    EXPECT_EQ(module->part("ref"), plugged);
    EXPECT_EQ(intOf(module->part("display"), "sourceValue"), 21);  // the inside plug connects
    module->uninstallPlugFromSlot("input", plugged);
    EXPECT_EQ(module->part("ref"), nullptr);
    EXPECT_EQ(intOf(module->part("display"), "sourceValue"), -1);

    // Plugged in again and left there, so that the module is released while it still refers to the
    // counter. Reading 21 afterwards shows that the counter was not released with it.
    module->installPlugToSlot("input", plugged);
    modules_.clear();
    EXPECT_EQ(intOf(plugged, "getValue"), 21);  // the module never owned it
}

TEST_F(ModuleComponentTest, MappedSignalIsConnectedOnTheInnerComponent) {
    ModuleComponent* module = make(
        "signals{ " +
        entry("changed", "counter", "changed", "string type=\"kiv.testmodule.signal.changed\";") +
        " }");
    ASSERT_NE(module, nullptr);
    IComponent* listener = component(kDisplay);
    // The listener connects to the module, but the module passes the connection on to the counter,
    // which then sends without going through the module.
    ASSERT_TRUE(kiv::connectSignal(module, kModuleChanged, listener, "onChanged", false));
    EXPECT_FALSE(module->runtimeData().isSignalConnected(kModuleChanged));  // held by the counter
    callWith(module->part("counter"), "bump", 4);
    EXPECT_EQ(intOf(listener, "lastValue"), 4);

    int value = 6;
    kiv::ProcArgs args;
    args.push(&value);
    // An event sent from the module itself under the mapped id still finds the listener, although
    // the connection is not held there.
    EXPECT_EQ(module->runtimeData().sendEvent(kModuleChanged, args.data()), RESULT_OK);
    EXPECT_EQ(intOf(listener, "lastValue"), 6);
    // The key is part of an event's identity: the same type with another key has no listener.
    const EventId otherKey("kiv.testmodule.signal.changed", "#x");
    EXPECT_EQ(module->runtimeData().sendEvent(otherKey, args.data()), RESULT_NO_LISTENER);

    // Disconnecting through the module has to undo the connection on the counter. The listener
    // stays at 6 with 2 changes, one from the bump by 4 and one from the event sent with 6.
    kiv::disconnectSignal(module, kModuleChanged, listener, "onChanged");
    callWith(module->part("counter"), "bump", 1);
    EXPECT_EQ(intOf(listener, "lastValue"), 6);
    EXPECT_EQ(intOf(listener, "changes"), 2);
}

TEST_F(ModuleComponentTest, LifeCycleSignalsStayOnTheModule) {
    // The entry tries to map the module's own active signal onto the counter. For life-cycle
    // signals this is not followed: the connection stays in the module's runtime data, where the
    // mapped signal of the test above is not found.
    ModuleComponent* module =
        make("signals{ " +
                 entry("active", "counter", "changed",
                       "string type=\"kiv.common.feature.signal.module.active\";") +
                 " }",
             kParts, kivtest::recordingScript());
    ASSERT_NE(module, nullptr);
    IComponent* watcher = component(kivtest::Watcher::kClass);
    ASSERT_TRUE(kiv::connectSignal(module, kiv::moduleActiveEvent(), watcher, "onActive", false));
    ASSERT_TRUE(kiv::connectSignal(module, kiv::moduleRunEvent(), watcher, "onRun", false));
    EXPECT_TRUE(module->runtimeData().isSignalConnected(kiv::moduleActiveEvent()));
    kiv::ProcArgs none;
    EXPECT_EQ(module->kpc("activeModule", none.data()), RESULT_OK);
    EXPECT_EQ(module->kpc("runModule", none.data()), RESULT_OK);
    auto& counts = static_cast<kivtest::Watcher*>(watcher)->counts;
    EXPECT_EQ(counts["onActive"], 1);
    EXPECT_EQ(counts["onRun"], 1);
    // The script is told of both steps as well as the connected listeners.
    const std::vector<std::string>& journal = kivtest::recordingScriptOf(module).journal;
    EXPECT_NE(std::find(journal.begin(), journal.end(), "onModuleActive"), journal.end());
    EXPECT_NE(std::find(journal.begin(), journal.end(), "onModuleRun"), journal.end());
}

TEST_F(ModuleComponentTest, SignalOfAPartWithoutComponentIsKeptAndMovesWithTheComponent) {
    ModuleComponent* module = make(
        "signals{ " +
            entry("changed", "later", "changed", "string type=\"kiv.testmodule.signal.changed\";") +
            " }",
        std::string(kParts) + kLater);
    ASSERT_NE(module, nullptr);
    IComponent* listener = component(kDisplay);
    // The part has no component that could hold this connection, so the module has to keep it and
    // make it once a component arrives.
    ASSERT_TRUE(kiv::connectSignal(module, kModuleChanged, listener, "onChanged", false));

    IComponent* first = module->resetFeatureById("later", kCounter);
    ASSERT_NE(first, nullptr);
    callWith(first, "bump", 3);
    EXPECT_EQ(intOf(listener, "lastValue"), 3);

    // The replacement has to take over the connection. It starts at 0, so the bump by 8 gives 8,
    // and the 2 changes are one from each component.
    IComponent* second = module->resetFeatureById("later", kCounter);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(module->part("later"), second);
    callWith(second, "bump", 8);
    EXPECT_EQ(intOf(listener, "lastValue"), 8);
    EXPECT_EQ(intOf(listener, "changes"), 2);
}

TEST_F(ModuleComponentTest, FeatureResetsCheckTheNewComponentFirst) {
    ModuleComponent* module = make("", std::string(kParts) + kLater);
    ASSERT_NE(module, nullptr);
    IComponent* made = module->resetFeatureById("later", kCounter);
    ASSERT_NE(made, nullptr);
    // The baseline for the checks below: a refused component must not add to this count, nor may
    // an accepted one leave the replaced component alive.
    const long live = liveComponents();

    EXPECT_EQ(module->resetFeatureById("later", kDisplay), nullptr);
    EXPECT_EQ(module->part("later"), made);  // the refused class leaves the part as it was
    EXPECT_EQ(liveComponents(), live);       // and the refused component is gone

    // Making mine adds one live component and the release of the part's own counter takes one
    // away, so the count is back at the baseline.
    IComponent* mine = component(kCounter);
    EXPECT_EQ(module->resetFeature("later", mine), mine);
    EXPECT_EQ(liveComponents(), live);  // the owned one was released for it
    // Here the refused display belongs to the fixture, so the module must leave it alone, whereas
    // resetFeatureById above has to release the component it made itself.
    EXPECT_EQ(module->resetFeature("later", component(kDisplay)), nullptr);
    EXPECT_EQ(module->part("later"), mine);
    // counter is declared with a component class and not as a feature part, so it cannot be
    // replaced, not even by the same kind.
    EXPECT_EQ(module->resetFeature("counter", mine), nullptr);
    EXPECT_EQ(module->resetFeatureById("nobody", kCounter), nullptr);
    // Three lines for four refusals: the unknown name nobody adds nothing to this channel.
    EXPECT_EQ(logged(L"nmodel"),
              (std::vector<std::wstring>{L"不能reset later 到 kiv.testmodule.Display 类型",
                                         L"不能reset later 到 kiv.testmodule.Display 类型",
                                         L"counter 不是自定义feature."}));

    // Null is also the answer to a refusal, so only the part itself shows that the reset took
    // effect.
    EXPECT_EQ(module->resetFeature("later", nullptr), nullptr);  // empties the part
    EXPECT_EQ(module->part("later"), nullptr);
    modules_.clear();
    EXPECT_EQ(intOf(mine, "getValue"), 0);  // the caller kept ownership
}

TEST_F(ModuleComponentTest, ReferenceResetsAcceptTheirKindOnly) {
    ModuleComponent* module =
        make("", std::string(kParts) +
                     " ref{ string component=\"kiv.testmodule.Counter\"; bool fromslot=true; }" +
                     kLater);
    ASSERT_NE(module, nullptr);
    IComponent* counter = component(kCounter);
    EXPECT_TRUE(module->resetReference("ref", counter));
    EXPECT_EQ(module->part("ref"), counter);
    // A component of the wrong kind is refused and the reference keeps what it had; the part is
    // not emptied first.
    EXPECT_FALSE(module->resetReference("ref", component(kDisplay)));
    EXPECT_EQ(module->part("ref"), counter);
    // Null counts as a valid value here: the call answers true and empties the reference.
    EXPECT_TRUE(module->resetReference("ref", nullptr));
    EXPECT_EQ(module->part("ref"), nullptr);
    EXPECT_TRUE(module->resetReference("later", counter));  // a custom feature part
    EXPECT_EQ(module->part("later"), counter);
    // counter is made and owned by the module, so it is no reference, even though the kind would
    // fit. Unlike resetFeature, this call also logs an unknown name.
    EXPECT_FALSE(module->resetReference("counter", counter));
    EXPECT_FALSE(module->resetReference("nobody", counter));
    EXPECT_EQ(logged(L"nmodel"),
              (std::vector<std::wstring>{L"不能reset ref 到 kiv.testmodule.Display 类型",
                                         L"counter 不是引用构件, 不能重新设值.",
                                         L"nobody 不存在的引用构件"}));
    // ref is empty by now, but later still refers to the counter, so the release of the module has
    // to leave that counter alive.
    modules_.clear();
    EXPECT_EQ(intOf(counter, "getValue"), 0);
}

TEST_F(ModuleComponentTest, RecreateMakesTheMissingComponentOfAPart) {
    // The part gives its class under module, next to the feature. Assembly leaves it empty;
    // setPart with null is the call that makes the component from that entry.
    ModuleComponent* module =
        make("", std::string(kParts) +
                     " later{ string feature=\"kiv.testmodule.feature.Counter\";"
                     " string module=\"kiv.testmodule.Counter\"; }");
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->part("later"), nullptr);
    EXPECT_TRUE(module->setPart("later", nullptr));
    IComponent* made = module->part("later");
    ASSERT_NE(made, nullptr);
    // On a part that is already filled the same call answers true and changes nothing, so
    // repeating it is harmless and pointers to the part stay valid.
    EXPECT_TRUE(module->setPart("later", nullptr));
    EXPECT_EQ(module->part("later"), made);
    EXPECT_FALSE(module->setPart("nobody", nullptr));
}

TEST_F(ModuleComponentTest, ReplacedScriptEnginesAreReleasedLater) {
    ModuleComponent* module = make("", kParts, kivtest::recordingScript());
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->scriptType(), "record");
    EXPECT_EQ(module->scriptRecord().keyword(), "record");
    EXPECT_EQ(RecordingScript::alive, 1);
    // Ownership passes to the module with setScript, so the test does not delete this engine.
    auto* second = new RecordingScript(module);
    module->setScript(second);
    EXPECT_EQ(module->script(), second);
    EXPECT_EQ(RecordingScript::alive, 2);  // the first one waits
    // setScript ignores null and keeps the current engine; clearScript is the call that takes it
    // away.
    module->setScript(nullptr);
    EXPECT_EQ(module->script(), second);
    module->clearScript();
    EXPECT_EQ(module->script(), nullptr);
    // Both engines are out of use but still alive. They are released with the module, as the next
    // lines show.
    EXPECT_EQ(RecordingScript::alive, 2);
    modules_.clear();
    EXPECT_EQ(RecordingScript::alive, 0);

    // With a run-later queue the retired engine goes on the next run.
    kiv::RunLaterManager& queue = kiv::RunLaterManager::instance();
    // An empty callback is enough for the queue to take work. The test then calls run itself at
    // the moment it chooses.
    queue.setCallback([] {});
    module = make("", kParts, kivtest::recordingScript());
    module->setScript(new RecordingScript(module));
    // The engine from the definition waits in the queue and the new one is in use. After run only
    // the one in use is left.
    EXPECT_EQ(RecordingScript::alive, 2);
    queue.run();
    EXPECT_EQ(RecordingScript::alive, 1);
    // The manager is shared by the process, so the callback is taken away again for the tests that
    // follow.
    queue.setCallback(nullptr);

    ModuleComponent* plain = make("");
    auto* unused = new RecordingScript(plain);
    plain->setScript(unused);  // no script holder: nothing changes
    EXPECT_EQ(plain->script(), nullptr);
    // The module did not take this engine, so it still belongs to the test and is deleted here.
    delete unused;
}

TEST_F(ModuleComponentTest, SaveStatusGoesToThePartsThatSupportIt) {
    ModuleComponent* module = make("");
    ASSERT_NE(module, nullptr);
    callWith(module->part("counter"), "setValue", 5);
    // getSaveStatus fills the record given by pointer, with one child for each supporting part,
    // named after the part.
    Record status("status");
    kiv::ProcArgs get;
    get.push(&status);
    EXPECT_EQ(module->kpc("getSaveStatus", get.data()), RESULT_OK);
    ASSERT_EQ(status.count(), 1u);  // the display does not support save status
    EXPECT_EQ(status.const_at(0u).keyword(), "counter");
    EXPECT_EQ(status.const_at(0u).getValueByName("Value").toInt32(), 5);

    // The record handed out has the form that setSaveStatus takes. Changing 5 to 11 in between
    // shows that the value is read from the record and does not just happen to be the current one.
    status.at("counter").setValueByName("Value", 11);
    kiv::ProcArgs set;
    set.push(&status);
    EXPECT_EQ(module->kpc("setSaveStatus", set.data()), RESULT_OK);
    EXPECT_EQ(intOf(module->part("counter"), "getValue"), 11);

    // When no part supports save status the answer is RESULT_NONE, not OK with an empty record.
    ModuleComponent* bare = make("", "display{ string component=\"kiv.testmodule.Display\"; }");
    Record empty("status");
    kiv::ProcArgs none;
    none.push(&empty);
    EXPECT_EQ(bare->kpc("getSaveStatus", none.data()), RESULT_NONE);
}

TEST_F(ModuleComponentTest, NodesAreFoundByPathAndMembersByKeyword) {
    // Two nodes carry the keyword label, one under panel and one under other, so a lookup by
    // keyword is ambiguous where a lookup by path is not.
    ModuleComponent* module =
        make("", std::string(kParts) +
                     " scene{ properties{ } panel{ string component=\"kiv.testmodule.Label\";"
                     " label{ string component=\"kiv.testmodule.Label\"; } }"
                     " other{ string component=\"kiv.testmodule.Label\";"
                     " label{ string component=\"kiv.testmodule.Label\"; } } }");
    ASSERT_NE(module, nullptr);
    // The arguments travel as untyped pointers: the name by its address, and the address of out,
    // through which the procedure stores what it found.
    auto lookup = [module](const char* procedure, const std::string& name, IComponent*& out) {
        kiv::ProcArgs args;
        args.push(const_cast<std::string*>(&name));
        args.push(&out);
        return module->kpc(procedure, args.data());
    };
    IComponent* byPath = nullptr;
    EXPECT_EQ(lookup("getComponentByPath", "scene.panel.label", byPath), RESULT_OK);
    ASSERT_NE(byPath, nullptr);
    // Starts as a valid pointer so that the check below proves that a failed lookup sets it to
    // null.
    IComponent* notAPath = module;
    EXPECT_EQ(lookup("getComponentByPath", "label", notAPath), RESULT_NONE);
    EXPECT_EQ(notAPath, nullptr);
    IComponent* member = nullptr;
    EXPECT_EQ(lookup("getMemberByName", "label", member), RESULT_OK);
    EXPECT_EQ(member, byPath);  // the first node of that keyword
    // part also finds scene nodes by keyword, and picks the same first node as getMemberByName.
    EXPECT_EQ(module->part("label"), byPath);
    IComponent* scene = nullptr;
    EXPECT_EQ(lookup("getComponentByPath", "scene", scene), RESULT_OK);
    EXPECT_EQ(scene, module->getPlug("scene"));

    std::vector<std::string> names;
    kiv::ProcArgs args;
    args.push(&names);
    EXPECT_EQ(module->kpc("getMemberNames", args.data()), RESULT_OK);
    // The names are in alphabetical order, parts and scene nodes mixed, and label is listed once
    // although two nodes carry it.
    EXPECT_EQ(names,
              (std::vector<std::string>{"counter", "display", "label", "other", "panel", "scene"}));
    // An empty argument list has to be noticed before any argument is read; the answer is
    // RESULT_NONE.
    kiv::ProcArgs tooFew;
    EXPECT_EQ(module->kpc("getComponentByPath", tooFew.data()), RESULT_NONE);
}

TEST_F(ModuleComponentTest, ExceptionInAProcedureIsLoggedAndAnswersZero) {
    ModuleComponent* module = make("", kParts, kivtest::recordingScript());
    ASSERT_NE(module, nullptr);
    kiv::ProcArgs none;
    // The exception must not leave kpc. The caller gets RESULT_NONE, and the log line names the
    // module and the procedure as m::throw.
    EXPECT_EQ(module->kpc("throw", none.data()), RESULT_NONE);
    EXPECT_EQ(logged(L"kpc"), std::vector<std::wstring>{L"Module::kpc() 异常: m::throw"});
}

TEST_F(ModuleComponentTest, ReleaseTellsTheScriptBeforeAnyPartGoes) {
    ModuleComponent* module = make("", kParts, kivtest::recordingScript());
    ASSERT_NE(module, nullptr);
    IComponent* counter = module->part("counter");
    // Starts false, so the test also fails if the hook is never called.
    bool counterAlive = false;
    // Asks the manager whether the counter still exists and does not touch the counter itself, so
    // a counter already released would give false and not an access to freed memory.
    RecordingScript::onDestroy = [&] {
        counterAlive = kiv::ComponentManager::instance().exists(counter);
    };
    modules_.clear();
    EXPECT_TRUE(counterAlive);
    EXPECT_EQ(liveComponents(), 0);
}

TEST_F(ModuleComponentTest, ReadinessFollowsTheScriptOnceAssembled) {
    ModuleComponent* module = make("", kParts, kivtest::recordingScript());
    ASSERT_NE(module, nullptr);
    EXPECT_TRUE(module->isReady());
    // The module does not keep its first answer: after assembly each isReady call depends on what
    // the script says now.
    kivtest::recordingScriptOf(module).ready = false;
    EXPECT_FALSE(module->isReady());
}

TEST_F(ModuleComponentTest, InterfaceFeaturesDeclareSignalsPlugSlotsAndNotifySlots) {
    // The definition names the plug slot tools without a type. Type and flags come from the
    // interface feature Panel, which also brings in the signal, the slot extra and the notify slot
    // checked below.
    ModuleComponent* module = make(
        "features{ f{ string name=\"kiv.testmodule.feature.Panel\"; } }"
        " plugslots{ p{ string name=\"tools\"; } }",
        kParts, kivtest::recordingScript());
    ASSERT_NE(module, nullptr);
    const kiv::MetaObject& meta = module->meta();
    EXPECT_TRUE(meta.hasSignal("kiv.testmodule.signal.shown", ""));
    EXPECT_FALSE(meta.hasSignal("kiv.testmodule.signal.nokey", ""));
    std::string type;
    // Both flags start at the opposite of what is expected for tools, and the values found there
    // are again the opposite of those for extra. plugslotType therefore has to write them each
    // time.
    bool singleton = true;
    bool isComponent = false;
    ASSERT_TRUE(meta.plugslotType("tools", type, singleton, isComponent));
    EXPECT_EQ(type, "kiv.testmodule.ICounter");
    EXPECT_FALSE(singleton);
    EXPECT_TRUE(isComponent);
    ASSERT_TRUE(meta.plugslotType("extra", type, singleton, isComponent));
    EXPECT_EQ(type, "kiv.testmodule.feature.Counter");
    EXPECT_TRUE(singleton);
    EXPECT_FALSE(isComponent);
    EXPECT_TRUE(meta.hasNotifySlot("onTheme", "kiv.testmodule.notify.theme", ""));
    // The notify slot is also registered as a procedure, so it can be called by name.
    EXPECT_TRUE(meta.hasKpc("onTheme"));
    EXPECT_TRUE(meta.hasFeature("kiv.testmodule.feature.Panel"));
    EXPECT_TRUE(meta.hasFeature("kiv.common.feature.Module"));

    // Registering succeeds as a whole although the slot untyped is not found afterwards. The slot
    // plain of the same feature is registered and is a singleton.
    EXPECT_TRUE(module->registerInterfaceFeature("kiv.testmodule.feature.Loose"));
    EXPECT_FALSE(meta.plugslotType("untyped", type, singleton, isComponent));
    ASSERT_TRUE(meta.plugslotType("plain", type, singleton, isComponent));
    EXPECT_TRUE(singleton);
}

TEST_F(ModuleComponentTest, ViewRefusesNodeCallsWithAnotherArgumentCount) {
    IComponent* view = component("kiv.gui.UiView");
    const std::string path = "scene.n";
    const std::string id = kLabel;
    Record properties;
    int index = -1;
    IComponent* node = nullptr;
    // addNode takes five arguments: path, id, properties, index and the pointer for the new node.
    // The list is first sent with four of them, then with null in the fifth place, and the view
    // refuses both.
    kiv::ProcArgs shortCall;  // the count without the out pointer
    for (void* argument : std::vector<void*>{const_cast<std::string*>(&path),
                                             const_cast<std::string*>(&id), &properties, &index}) {
        shortCall.push(argument);
    }
    EXPECT_EQ(view->kpc("addNode", shortCall.data()), RESULT_NONE);
    shortCall.push(nullptr);
    EXPECT_EQ(view->kpc("addNode", shortCall.data()), RESULT_NONE);
    // The helper builds the full argument list, so the same values are accepted now and node is
    // set.
    EXPECT_EQ(newmodule::uiview::addNode(view, path, id, properties, -1, node), RESULT_OK);
    EXPECT_NE(node, nullptr);
    EXPECT_EQ(newmodule::uiview::addModule(view, path, node, properties, -1), RESULT_OK);
    Record journal;
    view->write(journal);
    // Refused calls are noted in the journal too: two refusals, addNode and addModule make 4
    // entries. An accepted entry has no refused field at all, which is why isValid is asked there
    // and not toBool.
    ASSERT_EQ(journal.count(), 4u);
    EXPECT_TRUE(journal.const_at(0u).getValueByName("refused").toBool());
    EXPECT_TRUE(journal.const_at(1u).getValueByName("refused").toBool());
    EXPECT_FALSE(journal.const_at(2u).getValueByName("refused").isValid());
    EXPECT_FALSE(journal.const_at(3u).getValueByName("refused").isValid());
}

TEST_F(ModuleComponentTest, TestBundleAgreesWithItsDeclaration) {
    kiv::kit::expectConsistentBundle("kiv.testmodule", KIV_TEST_BUNDLE_ROOT);
    // The stand-in view, registered in code, keeps its procedures and its slot for the module.
    const kiv::MetaObject& view = component("kiv.gui.UiView")->metaObject();
    std::string key;
    // The && matters: key is compared only after getKpcKey has succeeded and filled it, so text
    // left from the line before cannot pass for an answer.
    EXPECT_TRUE(view.getKpcKey("addNode", key) && key == "#B #B #x #l -ZEkiv.IComponent");
    EXPECT_TRUE(view.getKpcKey("addModule", key) && key == "#B #ZEkiv.IComponent #x #l");
    EXPECT_TRUE(view.getKpcKey("setExtendData", key) && key == "#x");
    std::string type;
    bool singleton = false;
    bool isComponent = false;
    ASSERT_TRUE(view.plugslotType("module", type, singleton, isComponent));
    EXPECT_EQ(type, "kiv.IComponent");
    EXPECT_TRUE(singleton && isComponent);
}

TEST_F(ModuleComponentTest, ProcedureMappedOntoTheModuleItselfIsRefused) {
    // An empty componentid means the module itself, so f would lead back to f without end. The
    // mapping is not followed, and the script, which declares f as a procedure of its own, answers
    // the call.
    ModuleComponent* module = make("services{ " + entry("f", "", "f") + " }", kParts,
                                   kivtest::recordingScript("se{ f{ string key=\"\"; } }"));
    ASSERT_NE(module, nullptr);
    kiv::ProcArgs none;
    EXPECT_EQ(module->kpc("f", none.data()), RESULT_OK);  // the script answers it, once
    EXPECT_EQ(kivtest::recordingScriptOf(module).journal.back(), "kpc:f");
}

}  // namespace
