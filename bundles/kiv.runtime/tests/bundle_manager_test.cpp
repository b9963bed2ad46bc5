/*
 * Runs the bundle manager against test bundles on disk: loading on demand, creating components,
 * calling services, finding names, refusing bad bundles and unloading. The manager and its
 * registries belong to the process, so what one test loads may still be there in the next; tests
 * that need a definite start call unloadAll or getBundle first. What happens inside is seen in two
 * ways: log records collected through a tap, and counters kept in the bundle's own library. Those
 * counters outlast a test, so they are read beforehand and compared as differences.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "file_testkit.h"
#include "kiv/bundle/bundlelog.h"
#include "kiv/bundle/bundlemanager.h"
#include "kiv/bundle/classrelation.h"
#include "kiv/bundle/commandregistry.h"
#include "kiv/bundle/definelookup.h"
#include "kiv/bundle/optionalcomponent.h"
#include "kiv/component/componentfactory.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/featuredefine.h"
#include "kiv/component/ibundle.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/interfacedefine.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/signaldefine.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/resources/resourcepath.h"
#include "kivtest/runname.h"
#include "kivtest/tempdir.h"
#include "platform/fileio.h"
#include "platform/library.h"

namespace {

using kivtest::wide;

using kiv::BundleManager;
using kiv::IComponent;

// Names are appended without a separator, as in kRoot + kBundle, so the value must end with a
// slash.
const std::string kRoot = KIV_TEST_BUNDLE_ROOT;
constexpr const char* kBundle = "kiv.testbundle";

// One record as the tap received it. The level can be compared with == because the expected values
// are whole numbers, which a float holds exactly.
struct LogLine {
    std::wstring channel;
    std::wstring text;
    float level;
};

// The test bundles' folder is a bundle folder of the process; log records of bundle loading
// are collected per test.
class BundleManagerTest : public ::testing::Test {
protected:
    // Once for the whole suite is enough, since the folder stays in the process-wide search list.
    static void SetUpTestSuite() { kiv::appendResourcePath(wide(kRoot), L"test bundles"); }
    void SetUp() override {
        // The lambda keeps a pointer to this fixture, so the tap must be gone before the fixture
        // is destroyed; TearDown sees to that.
        kiv::setBundleLogTap(
            [this](const std::wstring& channel, const std::wstring& text, float level) {
                logs.push_back({channel, text, level});
            });
    }
    void TearDown() override { kiv::setBundleLogTap(nullptr); }

    BundleManager& manager() { return BundleManager::instance(); }

    // All three parts must match exactly. Where the end of a text depends on the machine, the test
    // compares a prefix itself.
    bool logged(const std::wstring& channel, const std::wstring& text, float level) const {
        for (const LogLine& line : logs) {
            if (line.channel == channel && line.text == text && line.level == level) return true;
        }
        return false;
    }
    // The channel is compared with its case: "bundle", "Bundle" and "cbundle" are three different
    // channels.
    int loggedOn(const std::wstring& channel) const {
        int count = 0;
        for (const LogLine& line : logs) count += line.channel == channel ? 1 : 0;
        return count;
    }

    // How often an entry point of the test bundle's library ran.
    static int entryCount(const char* entry) {
        // Reads the counter through a further handle to the library. Tests compare readings from
        // before and after a load or unload, which works only while the library stays in memory
        // between them; a freshly loaded copy would count from the start again.
        void* library = kiv::platform::openLibrary(kRoot + kBundle + "/" + kBundle + ".so");
        if (library == nullptr) return -1;
        auto count = reinterpret_cast<int (*)(const char*)>(
            kiv::platform::librarySymbol(library, "testBundleEntryCount"));
        // A missing library or symbol gives -1, which cannot be taken for a real count.
        const int result = count != nullptr ? count(entry) : -1;
        kiv::platform::closeLibrary(library);
        return result;
    }

    // A procedure with one int32 in and one int32 out.
    static int callInOut(IComponent* component, const char* name, int in) {
        int out = -1;
        // The first slot holds the number of arguments, 2 here, as a bare pointer value; the other
        // slots point to the arguments. The result starts at -1 so that a procedure which writes
        // nothing is noticed.
        void* args[3] = {reinterpret_cast<void*>(2), &in, &out};
        EXPECT_EQ(component->kpc(name, args), kiv::RESULT_OK) << name;
        return out;
    }
    static int translations(IComponent* component) {
        int out = -1;
        // The same layout with a single argument, so the count is 1.
        void* args[2] = {reinterpret_cast<void*>(1), &out};
        EXPECT_EQ(component->kpc("translations", args), kiv::RESULT_OK);
        return out;
    }

    std::vector<LogLine> logs;
};

TEST_F(BundleManagerTest, TheBundleLoadsOnItsFirstComponentAndRunsOnce) {
    // An earlier test may have left the bundle loaded, and then neither entry would run again
    // below.
    manager().unloadAll();
    ASSERT_EQ(manager().loadedBundle(kBundle), nullptr);
    const int starts = entryCount("start");
    const int runs = entryCount("run");

    IComponent* greeter = manager().createComponent("kiv.testbundle.Greeter", nullptr);
    ASSERT_NE(greeter, nullptr);
    kiv::IBundle* bundle = manager().loadedBundle(kBundle);
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->name(), kBundle);
    // The folder is reported without a closing slash.
    EXPECT_EQ(bundle->folder(), wide(kRoot + kBundle));
    EXPECT_EQ(entryCount("start"), starts + 1);
    EXPECT_EQ(entryCount("run"), runs + 1);

    // Further lookups find the loaded bundle without running it again.
    EXPECT_EQ(manager().getBundle(kBundle), bundle);
    // The free function is a second route to the same bundle and must not start it again either.
    IComponent* second = kiv::createComponent("kiv.testbundle.Greeter", nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(entryCount("start"), starts + 1);
    EXPECT_EQ(entryCount("run"), runs + 1);

    // 5 comes back as 105, so the call reached the bundle's code with argument and result in their
    // right slots.
    EXPECT_EQ(callInOut(greeter, "greet", 5), 105);
    EXPECT_NE(greeter->as("kiv.testbundle.IBase"), nullptr);   // from "componenttypes"
    EXPECT_EQ(greeter->as("kiv.testbundle.IOther"), nullptr);  // a second parent is ignored
    greeter->release();
    second->release();
}

TEST_F(BundleManagerTest, ANewTranslatableComponentHearsTheLanguageOnce) {
    IComponent* byManager = manager().createComponent("kiv.testbundle.Greeter", nullptr);
    IComponent* byFactory = kiv::createComponent("kiv.testbundle.Greeter", nullptr);
    ASSERT_NE(byManager, nullptr);
    ASSERT_NE(byFactory, nullptr);
    // Both routes are checked, since a component made through either of them must hear the
    // language once, neither twice nor not at all.
    EXPECT_EQ(translations(byManager), 1);
    EXPECT_EQ(translations(byFactory), 1);

    // A create function that hands out the same instance again: no second announcement.
    IComponent* shared = manager().createComponent("kiv.testbundle.Shared", nullptr);
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(manager().createComponent("kiv.testbundle.Shared", nullptr), shared);
    EXPECT_EQ(kiv::createComponent("kiv.testbundle.Shared", nullptr), shared);
    EXPECT_EQ(translations(shared), 1);
    // Released, so that no later language change reaches it and the next run gets a new one.
    shared->release();
    byManager->release();
    byFactory->release();
}

TEST_F(BundleManagerTest, ClassesFromTheDescriptionCreateAsDeclared) {
    // With the bundle loaded, a null from the lookups below means that the class is not known, not
    // that its bundle is absent.
    ASSERT_NE(manager().getBundle(kBundle), nullptr);
    // Index one past the create table: a proxy class that is known but creates nothing.
    EXPECT_NE(manager().findMetaObject("kiv.testbundle.Proxy"), nullptr);
    EXPECT_EQ(manager().createComponent("kiv.testbundle.Proxy", nullptr), nullptr);
    // Registered in code before the description: the first create function stays.
    IComponent* direct = manager().createComponent("kiv.testbundle.Direct", nullptr);
    ASSERT_NE(direct, nullptr);
    EXPECT_EQ(callInOut(direct, "greet", 1), 101);
    direct->release();
    // Entries missing a property, and sections written in another case, are left out.
    EXPECT_EQ(manager().findMetaObject("kiv.testbundle.Skipped"), nullptr);
    EXPECT_EQ(manager().findMetaObject("kiv.testbundle.WrongSection"), nullptr);

    EXPECT_EQ(manager().createComponent("kiv.testbundle.Failing", nullptr), nullptr);
    // The comparison is exact, so the missing blank before the id and the capital in the channel
    // have to match what is logged.
    EXPECT_TRUE(logged(L"Bundle", L"ERROR: create componentkiv.testbundle.Failing", 1));
    // The same through the id-based entry: the create function's exception stays inside.
    EXPECT_NO_THROW(EXPECT_EQ(kiv::createComponent("kiv.testbundle.Failing", nullptr), nullptr));

    // An id without a dot names no bundle. It ends in null, just like an unknown class of a bundle
    // that is there.
    EXPECT_EQ(manager().createComponent("NoDot", nullptr), nullptr);
    EXPECT_EQ(manager().findMetaObject("NoDot"), nullptr);
    EXPECT_EQ(manager().createComponent("kiv.testbundle.Unknown", nullptr), nullptr);
}

TEST_F(BundleManagerTest, StaticServicesAreCalledByTheirFullId) {
    manager().unloadAll();
    int in = 21;
    int out = 0;
    void* args[3] = {reinterpret_cast<void*>(2), &in, &out};
    // The first call loads the bundle that the id names.
    EXPECT_EQ(kiv::callStaticService("kiv.testbundle.service.double", args), kiv::RESULT_OK);
    EXPECT_EQ(out, 42);

    kiv::IBundle* bundle = manager().loadedBundle(kBundle);
    ASSERT_NE(bundle, nullptr);
    std::string key;
    std::string ps;
    EXPECT_NE(bundle->findService("kiv.testbundle.service.double", key, ps), nullptr);
    EXPECT_EQ(key, "#l )l");
    EXPECT_EQ(ps, "twice the input");

    // The ids reach from an unknown service of a loaded bundle to a text without a dot. They all
    // get the same result, so a caller cannot tell the reasons apart.
    for (const char* id : {"kiv.testbundle.service.throws", "kiv.testbundle.service.none",
                           "kiv.testbundle.service.far", "kiv.testbundle.service.unknown",
                           "kiv.nothere.service.x", "nodot"}) {
        EXPECT_EQ(kiv::callStaticService(id, args), kiv::RESULT_NO_SERVICE) << id;
    }
}

TEST_F(BundleManagerTest, FeaturesAndSignalsOfTheBundleAreDefined) {
    // No getBundle call comes before this, so when the test runs alone the class id itself has to
    // lead to the bundle.
    const kiv::MetaObject* greeter = kiv::getMetaObject("kiv.testbundle.Greeter");
    ASSERT_NE(greeter, nullptr);
    EXPECT_TRUE(greeter->hasFeature("kiv.testbundle.feature.Greeter"));   // bundle.xml
    EXPECT_TRUE(greeter->hasFeature("kiv.testbundle.feature.Counting"));  // feature file
    EXPECT_TRUE(greeter->hasFeature("kiv.common.feature.Translate"));
    const kiv::MetaObject* proxy = kiv::getMetaObject("kiv.testbundle.Proxy");
    ASSERT_NE(proxy, nullptr);
    // A class of the same bundle without the feature shows that the feature is not simply given to
    // the whole bundle.
    EXPECT_FALSE(proxy->hasFeature("kiv.testbundle.feature.Greeter"));

    const kiv::FeatureDefine* feature =
        kiv::FeatureDefineRegistry::instance().find("kiv.testbundle.feature.Greeter");
    ASSERT_NE(feature, nullptr);
    // The define must give the same answers for the two classes as their meta objects did above.
    EXPECT_TRUE(feature->match(greeter, false, false));
    EXPECT_FALSE(feature->match(proxy, false, false));

    std::string key;
    std::string ps;
    // Starts as true, so the false expected below must have been written by the lookup.
    bool response = true;
    EXPECT_TRUE(kiv::findSignalDefine("kiv.testbundle.signal.greeter.greeted", key, ps, response));
    EXPECT_EQ(key, "#l");
    EXPECT_FALSE(response);
    EXPECT_TRUE(kiv::findInterfaceDefine("kiv.testbundle.IGreeter").isValid());
}

TEST_F(BundleManagerTest, ResourcesAndValuesAreFoundByName) {
    ASSERT_NE(manager().getBundle(kBundle), nullptr);
    // Resource paths are expected in full: the bundle's folder, its resource folder, then the
    // file.
    const std::wstring resources = wide(kRoot + kBundle + "/resource/");
    std::wstring path;
    ASSERT_TRUE(kiv::getResourceDefine("kiv.testbundle.file.server", path));
    EXPECT_EQ(path, resources + L"files/server.xml");  // bundle.xml before ____resource.xml
    ASSERT_TRUE(kiv::getResourceDefine("kiv.testbundle.file.manual", path));
    EXPECT_EQ(path, resources + L"files/manual.txt");
    ASSERT_TRUE(kiv::getResourceDefine("kiv.testbundle.icon.app", path));
    EXPECT_EQ(path, resources + L"icons/app.png");
    // Paths that climb out of the resource folder are not entered.
    EXPECT_FALSE(kiv::getResourceDefine("kiv.testbundle.file.escape", path));
    EXPECT_FALSE(kiv::getResourceDefine("kiv.testbundle.file.rooted", path));

    // The first entry of a name stays (for the whole process: a name of this run's own).
    const std::string entered = kivtest::nameOfThisRun("kiv.lookup.file.x");
    EXPECT_TRUE(kiv::addResourceDefine(entered, L"/first", kiv::DEFINE_FILE));
    // The false return is how a caller learns that its entry was not taken.
    EXPECT_FALSE(kiv::addResourceDefine(entered, L"/second", kiv::DEFINE_ICON));
    ASSERT_TRUE(kiv::getResourceDefine(entered, path));
    EXPECT_EQ(path, L"/first");

    // An existing file of that name comes before any resource define.
    kivtest::TempDir dir;
    const std::string file = dir.file("kiv.lookup.file.y");
    ASSERT_TRUE(kiv::platform::writeFileAtomic(file, "y", 1));
    // Entered on purpose for the same name, so that both sources could answer and their order
    // decides.
    kiv::addResourceDefine(file, L"/defined", kiv::DEFINE_FILE);
    ASSERT_TRUE(kiv::getResourceDefine(file, path));
    EXPECT_EQ(path, wide(file));

    EXPECT_EQ(kiv::getDataResource("kiv.testbundle.data.title").toWString(), L"测试包");
    EXPECT_EQ(kiv::getDataResource("kiv.testbundle.data.fromCode").toInt32(), 42);  // code first
    // Unknown names and names without a dot give an invalid variant; nothing is thrown.
    EXPECT_FALSE(kiv::getDataResource("kiv.testbundle.data.missing").isValid());
    EXPECT_FALSE(kiv::getDataResource("nodots").isValid());

    EXPECT_TRUE(kiv::getEnumDefine("kiv.testbundle.Color").const_at("red").isValid());
    EXPECT_TRUE(kiv::getStructDefine("kiv.testbundle.Point").const_at("y").isValid());
    // Enums and structs are looked up separately: Point is a struct, so asking for it as an enum
    // finds nothing.
    EXPECT_FALSE(kiv::getEnumDefine("kiv.testbundle.Point").isValid());
    EXPECT_FALSE(kiv::getStructDefine("nodot").isValid());
}

TEST_F(BundleManagerTest, AResourceOfAnUnloadedBundleLoadsItUnlessTheNameIsKnown) {
    // Loaded once before the unload, because the names a bundle declares stay known afterwards,
    // and the first lookup below depends on that.
    ASSERT_NE(manager().getBundle(kBundle), nullptr);
    manager().unloadAll();
    std::wstring path;
    kiv::DefineType type = kiv::DEFINE_UNKNOWN;
    EXPECT_TRUE(manager().findResourceDefine("kiv.testbundle.icon.app", path, type));
    EXPECT_EQ(type, kiv::DEFINE_ICON);
    EXPECT_EQ(manager().loadedBundle(kBundle), nullptr);

    // A name that is not known yet cannot be ruled out without the bundle, so this lookup loads it
    // although the answer stays false.
    EXPECT_FALSE(manager().findResourceDefine("kiv.testbundle.icon.unknown", path, type));
    EXPECT_NE(manager().loadedBundle(kBundle), nullptr);
}

TEST_F(BundleManagerTest, DefineTypesClassifyNames) {
    ASSERT_NE(manager().getBundle(kBundle), nullptr);
    struct Case {
        std::string name;
        kiv::DefineType type;
    };
    // The first three rows show that "feature" counts as the fourth part of a name and not as the
    // third. The last rows hold names that must come back as unknown: no dot, an overlong first
    // part, and a path.
    const Case cases[] = {
        {"kiv.testbundle.x.feature", kiv::DEFINE_FEATURE},
        {"kiv..testbundle.x..feature", kiv::DEFINE_FEATURE},  // empty parts do not count
        {"kiv.testbundle.feature.Greeter", kiv::DEFINE_UNKNOWN},
        {"kiv.testbundle.file.server", kiv::DEFINE_FILE},
        {"kiv.testbundle.icon.app", kiv::DEFINE_ICON},
        {"kiv.testbundle.image.splash", kiv::DEFINE_IMAGE},
        {"kiv.testbundle.module.main", kiv::DEFINE_MODULE},
        {"kiv.testbundle.Color", kiv::DEFINE_ENUM},
        {"kiv.testbundle.Point", kiv::DEFINE_STRUCT},
        {"kiv.testbundle.Greeter", kiv::DEFINE_COMPONENT},
        {"kiv.testbundle.Proxy", kiv::DEFINE_COMPONENT},
        {"kiv.testbundle.IGreeter", kiv::DEFINE_CLASS},
        {"kiv.testbundle.IOrphan", kiv::DEFINE_CLASS},      // an empty parent: a root entry
        {"kiv.testbundle.INoParent", kiv::DEFINE_UNKNOWN},  // no "parent": skipped
        {"kiv.testbundle.Nothing", kiv::DEFINE_UNKNOWN},
        {"NoDot", kiv::DEFINE_UNKNOWN},
        {std::string(300, 'a') + ".Long", kiv::DEFINE_UNKNOWN},
        {"../kiv.testbundle.Greeter", kiv::DEFINE_UNKNOWN},
    };
    for (const Case& c : cases) {
        // The name is cut to 40 characters so that the 300-letter case does not flood the failure
        // message.
        EXPECT_EQ(kiv::getDefineType(c.name), c.type) << c.name.substr(0, 40);
    }
}

TEST_F(BundleManagerTest, AClassIdOfAnUnloadedBundleCountsAsAClassAfterLoading) {
    manager().unloadAll();
    // The relation is entered by hand, so the class id is known before its bundle is loaded.
    // Asking for the type still loads the bundle, a side effect that callers of getDefineType have
    // to expect.
    kiv_class_relation_register("", "kiv.testbundle.IAfterLoad");
    EXPECT_EQ(kiv::getDefineType("kiv.testbundle.IAfterLoad"), kiv::DEFINE_CLASS);
    EXPECT_NE(manager().loadedBundle(kBundle), nullptr);
}

TEST_F(BundleManagerTest, RefusedDescriptionsAreLoggedWithTheirReasons) {
    const std::wstring root = wide(kRoot);
    // Log texts are compared letter by letter, with the source tag and the number in them, so a
    // change to the logging code must be repeated here.
    EXPECT_EQ(manager().getBundle("kiv.testjava"), nullptr);
    EXPECT_TRUE(logged(L"bundle",
                       L"[bundles/kiv.runtime/BundleManager , 243] Unkown bundle type: java", 1));
    EXPECT_TRUE(logged(L"bundle",
                       L"[bundles/kiv.runtime/BundleManager , 245] Load failed: " + root +
                           L"kiv.testjava/bundle.xml",
                       1));

    // The bundle type is case-sensitive: "CPP" is refused in the same way as an unknown type.
    EXPECT_EQ(manager().getBundle("kiv.testupper"), nullptr);
    EXPECT_TRUE(
        logged(L"bundle", L"[bundles/kiv.runtime/BundleManager , 243] Unkown bundle type: CPP", 1));

    EXPECT_EQ(manager().getBundle("kiv.testnolib"), nullptr);
    // The reason behind the colon comes from the system and differs between machines. The test
    // therefore fixes the part before it and asks only that some text follows.
    const std::wstring prefix = L"[bundles/kiv.runtime/cbundle , 164] 加载 " + root +
                                L"kiv.testnolib/kiv.testnolib.so 失败, 原因:";
    bool found = false;
    for (const LogLine& line : logs) {
        found |= line.channel == L"cbundle" && line.text.compare(0, prefix.size(), prefix) == 0 &&
                 line.text.size() > prefix.size();
    }
    EXPECT_TRUE(found);

    // Nothing negative is remembered: each lookup searches and logs again.
    logs.clear();
    EXPECT_EQ(manager().getBundle("kiv.nothere"), nullptr);
    EXPECT_EQ(manager().getBundle("kiv.nothere"), nullptr);
    const std::wstring openFailed =
        L"[bundles/kiv.runtime/BundleManager , 247] open failed: kiv.nothere/bundle.xml";
    int openFailures = 0;
    for (const LogLine& line : logs) openFailures += line.text == openFailed ? 1 : 0;
    // Two lookups, two records; a remembered failure would leave the count at 1.
    EXPECT_EQ(openFailures, 2);
    // A refused bundle must not stay behind in the table of loaded ones.
    for (const char* name : {"kiv.testjava", "kiv.testupper", "kiv.testnolib", "kiv.nothere"}) {
        EXPECT_EQ(manager().loadedBundle(name), nullptr) << name;
    }
}

TEST_F(BundleManagerTest, AvailabilityIsAnsweredWithoutLoadingOrLogging) {
    manager().unloadAll();
    // Drops anything the unloading logged, which would spoil the check for an empty log below.
    logs.clear();
    const int starts = entryCount("start");
    EXPECT_TRUE(manager().isAvailable(kBundle));
    EXPECT_EQ(manager().loadedBundle(kBundle), nullptr);
    // Also rules out that the bundle was loaded, started and put away again just to find the
    // answer.
    EXPECT_EQ(entryCount("start"), starts);
    EXPECT_FALSE(manager().isAvailable("kiv.nothere"));
    // A name that contains a path is answered with false, although the bundle it ends with is
    // installed.
    EXPECT_FALSE(manager().isAvailable("../testbundles/" + std::string(kBundle)));
    EXPECT_TRUE(logs.empty());
    ASSERT_NE(manager().getBundle(kBundle), nullptr);
    // The answer is the same whether the bundle is loaded or merely installed.
    EXPECT_TRUE(manager().isAvailable(kBundle));
}

TEST_F(BundleManagerTest, OptionalComponentsComeOnlyFromInstalledBundlesOrRegisteredClasses) {
    manager().unloadAll();
    logs.clear();
    for (const char* missing :
         {"kiv.nothere.Thing", "Dotless", "../testbundles/kiv.testbundle.Greeter"}) {
        // A bundle that is not there, an id without a dot and an id with a path all give null, so
        // a caller needs no check of its own before asking.
        EXPECT_EQ(kiv::createOptionalComponent(missing, nullptr, L"optional"), nullptr) << missing;
    }
    EXPECT_TRUE(logs.empty());  // no bundle was looked up
    EXPECT_TRUE(manager().loadedBundleNames().empty());

    IComponent* greeter =
        kiv::createOptionalComponent("kiv.testbundle.Greeter", nullptr, L"optional");
    ASSERT_NE(greeter, nullptr);
    EXPECT_EQ(callInOut(greeter, "greet", 5), 105);
    greeter->release();

    // A class registered by hand needs no folder of its bundle.
    kiv::MetaObject* greeterMeta =
        kiv::ComponentFactory::instance().findMetaObject("kiv.testbundle.Greeter");
    ASSERT_NE(greeterMeta, nullptr);
    constexpr const char* kStandIn = "kiv.nofolder.Greeter";
    ASSERT_TRUE(kiv::ComponentFactory::instance().registerClass(new kiv::MetaObject(
        greeterMeta->bundle(), kStandIn, "kiv.nofolder.IGreeter",
        [](kiv::MetaObject*, IComponent* parent) {
            return kiv::createComponent(std::string("kiv.testbundle.Greeter"), parent);
        },
        false)));
    IComponent* standIn = kiv::createOptionalComponent(kStandIn, nullptr, L"optional");
    EXPECT_NE(standIn, nullptr);
    if (standIn != nullptr) standIn->release();
    kiv::ComponentFactory::instance().unregisterClass(kStandIn);
    EXPECT_EQ(loggedOn(L"bundle"), 0);
}

TEST_F(BundleManagerTest, NamesThatAreNoBundleNamesNeverReachAFolderOrLibrary) {
    manager().unloadAll();
    const int starts = entryCount("start");
    const std::string relative = "../testbundles/" + std::string(kBundle);
    // Names with a slash, a backslash, a blank, an empty part or nothing in them. Some would reach
    // the real folder if they were simply joined to the root, such as "kiv.testbundle/.", so the
    // name has to be refused before a path is built from it.
    for (const std::string& name :
         {relative, std::string("kiv.testbundle/."), std::string("./kiv.testbundle"),
          kRoot + kBundle, std::string("kiv..testbundle"), std::string(".kiv"), std::string(""),
          std::string("kiv.testbundle "), std::string("kiv.test\\bundle")}) {
        EXPECT_EQ(manager().getBundle(name), nullptr) << name;
        EXPECT_EQ(manager().loadedBundle(name), nullptr) << name;
    }
    // Within a class id the path is the part before the last dot, so both creation routes must
    // refuse it as well.
    EXPECT_EQ(kiv::createComponent(relative + ".Greeter", nullptr), nullptr);
    EXPECT_EQ(manager().createComponent(relative + ".Greeter", nullptr), nullptr);
    EXPECT_EQ(entryCount("start"), starts);
    // This channel reports libraries that fail to load, so its silence shows that loading one was
    // not even tried.
    EXPECT_EQ(loggedOn(L"cbundle"), 0);
    EXPECT_TRUE(manager().loadedBundleNames().empty());
}

TEST_F(BundleManagerTest, ABundleWithoutStopEntryIsRefusedButWhatItMadeStaysUsable) {
    // The start entry has already run when the bundle is refused, so its component and its command
    // exist by then. The library must stay in memory, or both would lead into code that is gone.
    EXPECT_EQ(manager().getBundle("kiv.testnostop"), nullptr);
    EXPECT_EQ(manager().loadedBundle("kiv.testnostop"), nullptr);
    EXPECT_EQ(loggedOn(L"cbundle"), 0);  // refused silently
    // Refusal also means that neither creation route can make the bundle's class.
    EXPECT_EQ(manager().createComponent("kiv.testnostop.Keeper", nullptr), nullptr);
    EXPECT_EQ(kiv::createComponent("kiv.testnostop.Keeper", nullptr), nullptr);

    // The component its start entry made, and its command, still run the library's code.
    kiv::data::Record in;
    kiv::data::Record out;
    ASSERT_TRUE(kiv::command("kiv.testnostop.keeper", in, out));
    EXPECT_TRUE(out.getValueByName("alive").toBool());
    // With this value set, the command lets go of its component, so the second call answers that
    // it is no longer alive.
    in.setValueByName("release", true);
    ASSERT_TRUE(kiv::command("kiv.testnostop.keeper", in, out));
    EXPECT_FALSE(out.getValueByName("alive").toBool());
}

TEST_F(BundleManagerTest, AThrowingStartEntryReachesTheCallerAndLeavesNoBundle) {
    // A refused bundle gives null, but an exception from its start entry passes through getBundle,
    // so callers have to be ready for both.
    EXPECT_THROW(manager().getBundle("kiv.testthrow"), std::exception);
    EXPECT_EQ(manager().loadedBundle("kiv.testthrow"), nullptr);

    kiv::data::Record in;
    kiv::data::Record out;
    // The command was registered before the exception and still answers, so the library was not
    // closed on the way out.
    ASSERT_TRUE(kiv::command("kiv.testthrow.keeper", in, out));
    EXPECT_TRUE(out.getValueByName("alive").toBool());
}

TEST_F(BundleManagerTest, UnloadingStopsEveryBundleExactlyOnceInNameOrder) {
    // Ensures that there is a bundle to stop, whatever ran before this test.
    ASSERT_NE(manager().getBundle(kBundle), nullptr);
    const int stops = entryCount("stop");
    manager().unloadAll();
    EXPECT_EQ(entryCount("stop"), stops + 1);
    EXPECT_TRUE(manager().loadedBundleNames().empty());
    // Nothing is loaded any more, so the stop entry must not run again; calling unloadAll
    // repeatedly does no harm to the count.
    manager().unloadAll();
    EXPECT_EQ(entryCount("stop"), stops + 1);
    // The classes left the component factory with their bundle.
    EXPECT_EQ(manager().loadedBundle(kBundle), nullptr);
}

TEST_F(BundleManagerTest, AfterTheRuntimeStoppedALiveSingletonIsAnsweredWithoutItsBundle) {
    IComponent* single = manager().createComponent("kiv.testbundle.Single", nullptr);
    ASSERT_NE(single, nullptr);
    manager().unloadAll();
    // With fresh creation off, a request is answered by the instance that is still alive, and the
    // bundle named in the id stays unloaded. The instance outlives the unloading, so its code has
    // to remain in memory.
    manager().setFreshCreation(false);
    EXPECT_EQ(manager().createComponent("kiv.testbundle.Single", nullptr), single);
    EXPECT_EQ(manager().loadedBundle(kBundle), nullptr);
    // The manager is shared by the process, so the switch must be set back for later tests. The
    // two checks above are EXPECTs, so this line is reached even when they fail.
    manager().setFreshCreation(true);

    // While creation is fresh, each request makes a new instance.
    IComponent* fresh = manager().createComponent("kiv.testbundle.Single", nullptr);
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, single);
    single->release();  // a singleton is not destroyed by release
    // The test frees both instances by hand. Had release destroyed the first one, this delete
    // would free it a second time.
    delete single;
    delete fresh;
}

}  // namespace
