// The kit's test bundle loaded through the runtime: its generated description, singletons,
// the server description and the stop.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "kiv/bundle/bundlemanager.h"
#include "kiv/bundle/definelookup.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"
#include "kiv/data/recordxml.h"
#include "kiv/kit/builder.h"
#include "kiv/kit/frame.h"
#include "kiv/kit/testing/consistency.h"
#include "kiv/log/log.h"
#include "kiv/resources/resourcepath.h"
#include "kiv/rmi/rmiservicetable.h"
#include "kiv/runtime/componentmanager.h"
#include "kiv/runtime/logcomponent.h"
#include "kivtest/loglistener.h"

namespace {

using kiv::IComponent;

// Loads the test bundle through the bundle manager and checks what a caller of the runtime sees:
// calls by name, singletons, published services, log records and the order of start and stop.
// Tests steer and watch the bundle through functions looked up in its library, above all a journal
// in which some of its classes note "+Name" when made and "~Name" when destroyed. The fixture
// unloads all bundles before and after each test, and the next lookup or component creation starts
// the bundle again. Tests that compare the journal clear it after that start, or expect the
// start's entries in it.
const std::string kRoot = KIV_BUNDLE_ROOT;
constexpr const char* kBundle = "kiv.testkit";

kiv::BundleManager& manager() {
    return kiv::BundleManager::instance();
}

// A function the test bundle exports for its tests. The library stays open: it is the one
// the runtime loads (the same file).
template <class Function>
Function exported(const char* name) {
    // The root has to end with a slash: the path becomes the root followed by
    // kiv.testkit/kiv.testkit.so. Each function type used with this template has its own static
    // handle, but dlopen answers the same loaded library for the same file, so they all reach one
    // state.
    static void* library = dlopen((kRoot + kBundle + "/" + kBundle + ".so").c_str(), RTLD_NOW);
    return library != nullptr ? reinterpret_cast<Function>(dlsym(library, name)) : nullptr;
}

std::string journal() {
    // Without the export the answer is a text no test expects, so a comparison fails instead of
    // crashing. The result is a copy and does not change when the journal is cleared.
    auto read = exported<const char* (*)()>("testKitJournal");
    return read != nullptr ? read() : "(no journal)";
}

void clearJournal() {
    if (auto clear = exported<void (*)()>("testKitClearJournal")) clear();
}

// What the test bundle's start and stop hooks do (testkit.cpp).
constexpr int kQuietHooks = 0;
// Notes "start" and "stop" in the journal. The two failing modes below note their "start" too,
// which is how attempts are counted. The numbers cross into the library as plain ints and must
// match its own.
constexpr int kNoteHooks = 1;
constexpr int kRefuseStart = 2;
constexpr int kThrowAtStart = 3;

// May be called before the bundle is loaded, as the lookup opens the library itself. The library
// stays open across unloadAll, so a mode lasts until it is set again.
void setHooks(int mode) {
    if (auto set = exported<void (*)(int)>("testKitSetHooks")) set(mode);
}

class KitBundleTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        kiv::appendResourcePath(std::wstring(kRoot.begin(), kRoot.end()), L"kit bundles");
    }
    void SetUp() override {
        // Unloading comes first: releases can write to the journal, and clearing afterwards
        // removes those entries as well.
        manager().unloadAll();
        clearJournal();
    }
    void TearDown() override {
        // The hooks are quietened before the last unload, so no mode reaches the next test. The
        // watcher is disconnected, then released, and only then is the bundle unloaded, as its
        // class comes from that bundle.
        setHooks(kQuietHooks);
        if (watcher_ != nullptr) {
            kiv::logDisconnectSignal(kiv::LOG_SIGNAL_ADD_RECORD, watcher_, "onLogRecord");
            watcher_->release();
        }
        manager().unloadAll();
    }

    // Starts keeping the log's records.
    void watchLog() {
        // Creating the watcher also starts the bundle. The records of that start come before the
        // connection and are therefore not among those logged() returns.
        watcher_ = kiv::createComponent("kiv.testkit.Watcher", nullptr);
        ASSERT_NE(watcher_, nullptr);
        ASSERT_TRUE(kiv::logConnectSignal(kiv::LOG_SIGNAL_ADD_RECORD, watcher_, "onLogRecord"));
    }
    std::vector<std::wstring> logged() {
        std::vector<std::wstring> records;
        // The form of every call by name here: the first slot holds the number of arguments, the
        // others the address of each argument, results included.
        void* args[] = {kiv::ProcArgs::countSlot(1), &records};
        EXPECT_EQ(watcher_->kpc("records", args), kiv::RESULT_OK);
        return records;
    }

    // Stays null in tests that do not watch the log; TearDown then has nothing to disconnect.
    IComponent* watcher_ = nullptr;
};

TEST_F(KitBundleTest, TheGeneratedDescriptionAgreesWithTheDeclaration) {
    kiv::kit::expectConsistentBundle(kBundle);
}

TEST_F(KitBundleTest, ProceduresAndPropertiesAreCalledByName) {
    IComponent* probe = kiv::createComponent("kiv.testkit.Probe", nullptr);
    ASSERT_NE(probe, nullptr);
    std::wstring in = L"hi";
    std::wstring out;
    void* echo[] = {kiv::ProcArgs::countSlot(2), &in, &out};
    EXPECT_EQ(probe->kpc("echo", echo), kiv::RESULT_OK);
    EXPECT_EQ(out, L"hi!");

    int count = 7;
    void* set[] = {kiv::ProcArgs::countSlot(1), &count};
    EXPECT_EQ(probe->kpc("setCount", set), kiv::RESULT_OK);
    // Cleared so that the 7 read below must come from the component and not from the variable the
    // setter was given.
    count = 0;
    void* get[] = {kiv::ProcArgs::countSlot(1), &count};
    EXPECT_EQ(probe->kpc("getCount", get), kiv::RESULT_OK);
    EXPECT_EQ(count, 7);
    const kiv::data::Record& property = probe->metaObject().getPropertyDefine("Count");
    std::string ps;
    EXPECT_TRUE(property.getValueByName("ps", ps));
    EXPECT_EQ(ps, "how many");

    int a = 2;
    int b = 40;
    int sum = 0;
    void* add[] = {kiv::ProcArgs::countSlot(3), &a, &b, &sum};
    // A static service is called by its full name and needs no component; the sum comes back
    // through the last address.
    EXPECT_EQ(kiv::callStaticService("kiv.testkit.service.add", add), kiv::RESULT_OK);
    EXPECT_EQ(sum, 42);
    probe->release();
}

// A derived interface's procedures are called by the names they share with inherited ones.
TEST_F(KitBundleTest, ADerivedInterfacesProcedureHidesTheInheritedOne) {
    IComponent* probe = kiv::createComponent("kiv.testkit.ScaledProbe", nullptr);
    ASSERT_NE(probe, nullptr);
    int count = 7;
    bool twice = true;
    // The derived form takes a second argument. With 7 and true the component keeps 14, which the
    // getter shows further down.
    void* set[] = {kiv::ProcArgs::countSlot(2), &count, &twice};
    EXPECT_EQ(probe->kpc("setCount", set), kiv::RESULT_OK);
    void* setOne[] = {kiv::ProcArgs::countSlot(1), &count};
    EXPECT_EQ(probe->kpc("setCount", setOne), kiv::RESULT_NONE);  // the hidden form
    int read = 0;
    void* get[] = {kiv::ProcArgs::countSlot(1), &read};
    EXPECT_EQ(probe->kpc("getCount", get), kiv::RESULT_OK);
    EXPECT_EQ(read, 14);
    std::string key;
    // The key lists two parameters, so the name leads to the derived procedure in the description
    // as well as in the call.
    EXPECT_TRUE(probe->metaObject().getKpcKey("setCount", key));
    EXPECT_EQ(key, "!l !7");

    std::wstring in = L"hi";
    bool loud = true;
    std::wstring out;
    void* echo[] = {kiv::ProcArgs::countSlot(3), &in, &loud, &out};
    EXPECT_EQ(probe->kpc("echo", echo), kiv::RESULT_OK);
    // The derived echo takes the extra flag and answers with two marks, where the plain probe
    // gives "hi!".
    EXPECT_EQ(out, L"hi!!");
    probe->release();
}

TEST_F(KitBundleTest, AnExceptionIsLoggedWithTheOperationsName) {
    watchLog();
    IComponent* probe = kiv::createComponent("kiv.testkit.Probe", nullptr);
    ASSERT_NE(probe, nullptr);
    // A call without arguments still passes the count slot, here with 0.
    void* none[] = {kiv::ProcArgs::countSlot(0)};
    EXPECT_EQ(probe->kpc("fail", none), kiv::RESULT_EXCEPTION);
    int found = 0;
    for (const std::wstring& record : logged()) {
        // Adds 1 for each matching record, so the check below also catches an exception that is
        // logged twice.
        found += record.find(L"调用 kiv.testkit.IProbe::fail 异常: boom") != std::wstring::npos;
    }
    EXPECT_EQ(found, 1);
    probe->release();
}

TEST_F(KitBundleTest, ASingletonIsMadeOnceAndSurvivesRelease) {
    // The bundle is started first and the journal cleared after it, because the start makes Server
    // and Beta. What is left is "+Alpha" alone.
    ASSERT_NE(manager().getBundle(kBundle), nullptr);
    clearJournal();
    IComponent* first = kiv::createComponent("kiv.testkit.Alpha", nullptr);
    ASSERT_NE(first, nullptr);
    IComponent* parent = kiv::createComponent("kiv.testkit.Probe", nullptr);
    EXPECT_EQ(kiv::createComponent("kiv.testkit.Alpha", parent), first);  // the parent is ignored
    first->release();
    // The release above did not end the singleton: the same pointer comes back, and the journal
    // shows neither a "~Alpha" nor a second "+Alpha".
    EXPECT_EQ(kiv::createComponent("kiv.testkit.Alpha", nullptr), first);
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_EQ(journal(), "+Alpha");
    parent->release();
}

TEST_F(KitBundleTest, ASingletonAskingForItselfGetsNullAndOneRecord) {
    watchLog();
    IComponent* recursive = kiv::createComponent("kiv.testkit.Recursive", nullptr);
    ASSERT_NE(recursive, nullptr);
    bool innerWasNull = false;
    void* args[] = {kiv::ProcArgs::countSlot(1), &innerWasNull};
    // Reads back what the component got when it asked for its own class while it was being made.
    EXPECT_EQ(recursive->kpc("innerWasNull", args), kiv::RESULT_OK);
    EXPECT_TRUE(innerWasNull);

    const std::wstring expected =
        L"单例异常|[bundles/kiv.testkit/kiv.testkit/Bundle , 74] 递归创建单例 "
        L"kiv.testkit.Recursive";
    int found = 0;
    // The whole record is compared, so a change in its wording or in the place it names fails
    // here.
    for (const std::wstring& record : logged()) found += record == expected;
    EXPECT_EQ(found, 1);
    // The guard is clear again: the class is answered, not refused.
    EXPECT_EQ(kiv::createComponent("kiv.testkit.Recursive", nullptr), recursive);
}

TEST_F(KitBundleTest, AThrowingSingletonConstructorLeavesNoGuardBehind) {
    watchLog();
    // The first creation throws inside the constructor and the caller sees null. The second must
    // succeed, which it could not if the class were still marked as being made; the third shows
    // that the second was kept.
    EXPECT_EQ(kiv::createComponent("kiv.testkit.Flaky", nullptr), nullptr);
    IComponent* flaky = kiv::createComponent("kiv.testkit.Flaky", nullptr);
    EXPECT_NE(flaky, nullptr);
    EXPECT_EQ(kiv::createComponent("kiv.testkit.Flaky", nullptr), flaky);
    for (const std::wstring& record : logged()) {
        EXPECT_EQ(record.find(L"单例异常|"), std::wstring::npos) << record;
    }
}

// What the constructor registered, parented and plugged goes with its exception; the plugged
// component outlives it untouched.
TEST_F(KitBundleTest, AThrowingConstructorLeavesNoComponentChildOrConnection) {
    ASSERT_NE(manager().getBundle(kBundle), nullptr);
    auto setTarget = exported<void (*)(IComponent*)>("testKitSetFragileTarget");
    ASSERT_NE(setTarget, nullptr);
    IComponent* parent = kiv::createComponent("kiv.testkit.Probe", nullptr);
    IComponent* target = kiv::createComponent("kiv.testkit.Probe", nullptr);
    ASSERT_NE(parent, nullptr);
    ASSERT_NE(target, nullptr);
    // Gives the Fragile constructor the component it plugs into. It is set back to null right
    // after the attempt, before the target is released.
    setTarget(target);
    // Taken after parent and target exist, so the failed creation must bring the count back to
    // exactly this number.
    const size_t live = kiv::ComponentManager::instance().count();
    EXPECT_EQ(kiv::createComponent("kiv.testkit.Fragile", parent), nullptr);
    setTarget(nullptr);
    EXPECT_EQ(kiv::ComponentManager::instance().count(), live);
    EXPECT_EQ(parent->runtimeData().childCount(), 0);
    // A connection left behind would hear this release in freed memory.
    target->release();
    // Only the target is gone; the parent is still counted until the next line.
    EXPECT_EQ(kiv::ComponentManager::instance().count(), live - 1);
    parent->release();
}

TEST_F(KitBundleTest, ThreadsAskingTogetherShareOneSingleton) {
    watchLog();
    // Started before the threads, so that they compete for the singleton alone and not for the
    // loading of the bundle.
    ASSERT_NE(manager().getBundle(kBundle), nullptr);
    clearJournal();
    constexpr int kThreads = 6;
    // Sized in advance: each thread writes only its own element, so no lock is needed, and the
    // elements are read only after every join.
    std::vector<IComponent*> made(kThreads, nullptr);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back(
            [&made, i] { made[i] = kiv::createComponent("kiv.testkit.Slow", nullptr); });
    }
    for (std::thread& thread : threads) thread.join();
    ASSERT_NE(made[0], nullptr);
    for (IComponent* component : made) EXPECT_EQ(component, made[0]);
    EXPECT_EQ(journal(), "+Slow");
    for (const std::wstring& record : logged()) {
        // A thread that waits for another one's creation must not be taken for a singleton asking
        // for itself.
        EXPECT_EQ(record.find(L"单例异常|"), std::wstring::npos) << record;
    }
}

// The start hook runs before the server description, the stop hook after every release.
TEST_F(KitBundleTest, TheHooksRunAtTheStartAndAfterTheStopsReleases) {
    // Has to come before the lookup, because the start hook runs inside it.
    setHooks(kNoteHooks);
    ASSERT_NE(manager().getBundle(kBundle), nullptr);
    EXPECT_EQ(journal(), "start +Server +Beta");
    ASSERT_NE(kiv::createComponent("kiv.testkit.Alpha", nullptr), nullptr);
    manager().unloadAll();
    // Beta was made before Alpha but goes after it: singletons are released in the order of their
    // class ids, not of their creation.
    EXPECT_EQ(journal(), "start +Server +Beta +Alpha ~Server ~Alpha ~Beta stop");
    manager().unloadAll();
    // The second unload finds nothing left to stop, so neither releases nor the hook run again.
    EXPECT_EQ(journal(), "start +Server +Beta +Alpha ~Server ~Alpha ~Beta stop");
}

// A start that fails leaves no bundle behind and never stops; the next lookup starts it again.
TEST_F(KitBundleTest, AFailedStartRefusesTheBundleAndRunsNoStopHook) {
    for (int failing : {kRefuseStart, kThrowAtStart}) {
        clearJournal();
        setHooks(failing);
        EXPECT_EQ(manager().getBundle(kBundle), nullptr) << failing;
        EXPECT_EQ(kiv::createComponent("kiv.testkit.Probe", nullptr), nullptr) << failing;
        manager().unloadAll();
        // Each of the two lookups tried a start of its own. No "+Server" follows, as the
        // description is not applied after a failed start, and no "stop".
        EXPECT_EQ(journal(), "start start") << failing;  // the component asked again

        setHooks(kNoteHooks);
        ASSERT_NE(manager().getBundle(kBundle), nullptr) << failing;
        manager().unloadAll();
        // The journal was not cleared in between: two failed starts, then the third, which worked
        // and is the only one with a stop.
        EXPECT_EQ(journal(), "start start start +Server +Beta ~Server ~Beta stop") << failing;
    }
}

TEST_F(KitBundleTest, RunPublishesTheServerDescriptionAndStopReleasesInOrder) {
    ASSERT_NE(manager().getBundle(kBundle), nullptr);
    EXPECT_EQ(journal(), "+Server +Beta");  // created by the run, in description order
    IComponent* server = kiv::getComponentByRMIService(nullptr, "kiv.testkit.Server.echo");
    ASSERT_NE(server, nullptr);
    // getCount is published under a name of its own, so the same component answers to
    // "kiv.testkit.count", while the name built from class and procedure is unknown.
    EXPECT_EQ(kiv::getComponentByRMIService(nullptr, "kiv.testkit.count"), server);
    EXPECT_EQ(kiv::getComponentByRMIService(nullptr, "kiv.testkit.Server.getCount"), nullptr);
    ASSERT_NE(kiv::createComponent("kiv.testkit.Alpha", nullptr), nullptr);

    manager().unloadAll();
    // The server component, then the singletons by class id (Alpha before Beta), each once.
    EXPECT_EQ(journal(), "+Server +Beta +Alpha ~Server ~Alpha ~Beta");
    // The published name goes with the component, so a lookup after the stop finds nothing instead
    // of a dead pointer.
    EXPECT_EQ(kiv::getComponentByRMIService(nullptr, "kiv.testkit.Server.echo"), nullptr);
    manager().unloadAll();
    EXPECT_EQ(journal(), "+Server +Beta +Alpha ~Server ~Alpha ~Beta");
}

TEST_F(KitBundleTest, AServerComponentReleasedBeforeTheStopIsSkipped) {
    ASSERT_NE(manager().getBundle(kBundle), nullptr);
    IComponent* server = kiv::getComponentByRMIService(nullptr, "kiv.testkit.Server.echo");
    ASSERT_NE(server, nullptr);
    // The test releases a component the bundle's run made. The stop must notice that it is gone:
    // the journal holds one "~Server", not two.
    server->release();
    manager().unloadAll();
    EXPECT_EQ(journal(), "+Server +Beta ~Server ~Beta");
}

// The bundle's code publishes through the same list as the server description.
TEST_F(KitBundleTest, CodePublishesOnlyDeclaredRemoteServicesAndEachIsLogged) {
    watchLog();
    // A second listener beside the watcher, because the watcher returns only texts and the level
    // is checked as well.
    kivtest::LogListener levels(kiv::Log::instance());
    ASSERT_TRUE(levels.connectAll());
    ASSERT_NE(manager().getBundle(kBundle), nullptr);
    IComponent* server = kiv::getComponentByRMIService(nullptr, "kiv.testkit.Server.echo");
    ASSERT_NE(server, nullptr);
    using Publish = kiv::RESULT (*)(IComponent*, const char*, const char*);
    auto publish = exported<Publish>("testKitPublish");
    ASSERT_NE(publish, nullptr);
    IComponent* probe = kiv::createComponent("kiv.testkit.Probe", nullptr);
    ASSERT_NE(probe, nullptr);

    struct Case {
        IComponent* component;
        const char* fullName;
        const char* procedure;
        kiv::RESULT expected;
    };
    // The third case uses a declared full name with a procedure it was not declared for.
    // Component, full name and procedure all have to fit the declaration, not the name alone.
    const Case cases[] = {
        {server, "kiv.testkit.Server.fail", "fail", kiv::RESULT_NONE},  // not declared
        {server, "kiv.testkit.Probe.echo", "echo", kiv::RESULT_NONE},   // another class's
        {probe, "kiv.testkit.Probe.echo", "getCount", kiv::RESULT_NONE},
        {probe, "kiv.testkit.Probe.echo", "echo", kiv::RESULT_OK},  // remoteServices
    };
    for (const Case& c : cases) {
        EXPECT_EQ(publish(c.component, c.fullName, c.procedure), c.expected) << c.fullName;
    }
    EXPECT_EQ(kiv::getComponentByRMIService(nullptr, "kiv.testkit.Server.fail"), nullptr);
    EXPECT_EQ(kiv::getComponentByRMIService(nullptr, "kiv.testkit.Probe.echo"), probe);
    // Taken off the list first, so that the next line is a new registration with a record of its
    // own.
    kiv::unregisterServiceFromRMI(server);  // the run published it already
    EXPECT_EQ(publish(server, "kiv.testkit.count", "getCount"), kiv::RESULT_OK);  // publishAs
    EXPECT_EQ(kiv::getComponentByRMIService(nullptr, "kiv.testkit.count"), server);

    int refused = 0;
    int published = 0;
    for (const std::wstring& record : logged()) {
        refused += record == L"Bundle|远程服务 kiv.testkit.Server.fail 未经声明发布, 不注册";
        refused += record == L"Bundle|远程服务 kiv.testkit.Probe.echo 未经声明发布, 不注册";
        published += record == L"Bundle|注册远程服务 kiv.testkit.Probe.echo";
        published += record == L"Bundle|注册远程服务 kiv.testkit.count";
    }
    // One refusal for Server.fail and two for Probe.echo, once for the wrong component and once
    // for the wrong procedure. The start published "kiv.testkit.count" too, but before the watcher
    // was connected, so only the two calls made here count as published.
    EXPECT_EQ(refused, 3);
    EXPECT_EQ(published, 2);
    // A registration is a detail, below information.
    int details = 0;
    for (const kivtest::LogListener::Event& event : levels.events) {
        if (event.kind != "add" || event.text.find(L"注册远程服务 ") == std::wstring::npos)
            continue;
        EXPECT_FLOAT_EQ(event.level, 4.0f);
        ++details;
    }
    EXPECT_EQ(details, 2);
    // Unregistered while it is still alive, then released.
    kiv::unregisterServiceFromRMI(probe);
    probe->release();
}

TEST_F(KitBundleTest, TheServerDescriptionIsAResourceOfTheBundle) {
    ASSERT_NE(manager().getBundle(kBundle), nullptr);
    std::wstring path;
    ASSERT_TRUE(kiv::getResourceDefine("kiv.testkit.file.server", path));
    kiv::data::Record server;
    ASSERT_EQ(kiv::readXML(path, true, true, server), kiv::RESULT_OK);
    // Two entries, in line with the two components the start makes. The first one's two services
    // are the ones looked up by name in the other tests.
    ASSERT_EQ(server.countForKeyword("component"), 2u);
    const kiv::data::Record& first = server.const_at("component", 0);
    std::string name;
    EXPECT_TRUE(first.getValueByName("name", name));
    EXPECT_EQ(name, "kiv.testkit.Server");
    EXPECT_EQ(first.countForKeyword("service"), 2u);
}

// A server description on disk can be changed; only what the declaration publishes is made and
// registered.
TEST_F(KitBundleTest, AServerDescriptionReachesOnlyWhatTheDeclarationPublishes) {
    ASSERT_NE(manager().getBundle(kBundle), nullptr);
    clearJournal();
    // Carries the bundle's name but publishes a single service. It, and not the declaration the
    // library was loaded with, decides what the description below may reach.
    kiv::kit::BundleDeclaration declaration;
    kiv::kit::BundleBuilder(declaration)
        .name("kiv.testkit")
        .publishAs("kiv.testkit.Probe", "echo", "kiv.testkit.allowed.echo");

    // Built by hand in the shape of a server description: components with a name, each holding
    // services with a name and, if wanted, a full name.
    kiv::data::Record description("server");
    kiv::data::Record& probe = description.push("component");
    probe.setValueByName("name", "kiv.testkit.Probe");
    probe.push("service")
        .setValueByName("name", "echo")
        .setValueByName("fullname", "kiv.testkit.allowed.echo");
    // A real procedure of the same component under a name that was never declared; the component
    // is made all the same, for its permitted service.
    probe.push("service")
        .setValueByName("name", "getCount")
        .setValueByName("fullname", "kiv.testkit.smuggled");
    // Without a full name the service takes class and procedure as its name. The declaration
    // publishes echo only under another name, so this one is dropped.
    probe.push("service").setValueByName("name", "echo");  // "kiv.testkit.Probe.echo"
    description.push("component").setValueByName("name", "kiv.testkit.Alpha");

    std::vector<kiv::ComponentWeakHandle> created;
    kiv::kit::applyServerDescription(declaration, description, created);
    // Only the probe. A component without any declared service is not made at all, which the empty
    // journal confirms for Alpha below.
    ASSERT_EQ(created.size(), 1u);
    IComponent* made = created[0].get();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(kiv::getComponentByRMIService(nullptr, "kiv.testkit.allowed.echo"), made);
    EXPECT_EQ(kiv::getComponentByRMIService(nullptr, "kiv.testkit.smuggled"), nullptr);
    EXPECT_EQ(kiv::getComponentByRMIService(nullptr, "kiv.testkit.Probe.echo"), nullptr);
    EXPECT_EQ(journal(), "");  // Alpha, not published, was not made
    // The list of created components belongs to this test and not to the running bundle, so the
    // test releases the probe itself.
    made->release();
}

}  // namespace
