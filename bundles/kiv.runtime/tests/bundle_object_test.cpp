/*
 * Drives a bundle object from registration to teardown, first by direct calls and later through
 * description records. The fixture holds one reference to a fresh bundle; the tests enter classes,
 * services, defines and resource paths in it and look them up again through the bundle, the
 * component factory or the bundle manager. One later test applies a whole description to that
 * bundle, with function tables set beforehand, and checks which entries get a function. The
 * resource list test uses a bundle that merely notes the calls it receives, so the order of
 * registration can be compared as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "component_testkit.h"
#include "kiv/bundle/bundledefines.h"
#include "kiv/bundle/bundlemanager.h"
#include "kiv/bundle/cbundle.h"
#include "kiv/bundle/definelookup.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/componentfactory.h"
#include "kiv/component/metaobject.h"
#include "kiv/data/record.h"
#include "kivtest/runname.h"

namespace {

using kiv::CBundle;
using kiv::IComponent;
using kiv::MetaObject;
using kiv::data::Record;

class Plain : public kiv::BasicComponent {};

// Ties the new object to its class and parent through the runtime data before handing it out; a
// test compares its metaObject() with the registered class. The caller ends the object's life with
// release().
IComponent* createPlain(MetaObject* meta, IComponent* parent) {
    auto* plain = new Plain();
    plain->runtimeData().create(meta, plain, parent, false);
    return plain;
}

// Loses a duplicate registration on purpose. ADD_FAILURE marks the test as failed but does not
// leave the function, so a null component is still returned.
IComponent* createOther(MetaObject*, IComponent*) {
    ADD_FAILURE() << "the second create function must never be used";
    return nullptr;
}

// The stop entry takes no arguments, so it can report only through a variable outside the test. A
// test sets it to zero before counting.
int stops = 0;
void countStop() {
    ++stops;
}

// Expects args[1] to point to an int and writes 7 there, so a caller can tell that the function
// really ran. Slot 0 is not read.
kiv::RESULT answerService(void** args) {
    *static_cast<int*>(args[1]) = 7;
    return kiv::RESULT_OK;
}

// A bundle object held the way the bundle map holds it; released when the test ends.
class BundleObjectTest : public ::testing::Test {
protected:
    // The name matters beyond this object: a resource define entered as "file.fine" is later found
    // under "kiv.unitbundle.file.fine". The addRef() is paired with the release() in TearDown.
    void SetUp() override {
        bundle = new CBundle();
        bundle->setName("kiv.unitbundle");
        bundle->setFolder(L"/opt/bundles/kiv.unitbundle");
        bundle->addRef();
    }
    // stop() goes first because a class description can hold a reference to the bundle; stopping
    // lets go of the classes before the fixture gives up its own reference. A test that released
    // the bundle itself leaves null here.
    void TearDown() override {
        if (bundle != nullptr) {
            bundle->stop();
            bundle->release();
        }
    }

    CBundle* bundle = nullptr;
};

TEST_F(BundleObjectTest, AClassIsRegisteredOnceAndCreatesThroughItsFirstFunction) {
    MetaObject* first = bundle->registerComponent("kiv.unitbundle.Plain", "kiv.unitbundle.IPlain",
                                                  createPlain, false);
    ASSERT_NE(first, nullptr);
    // The same class name with another interface, function and flag returns the existing object.
    // Had createOther replaced the first function, the creation below would fail the test.
    EXPECT_EQ(bundle->registerComponent("kiv.unitbundle.Plain", "kiv.unitbundle.IOther",
                                        createOther, true),
              first);
    EXPECT_EQ(bundle->metaObject("kiv.unitbundle.Plain"), first);
    EXPECT_EQ(bundle->metaObject("kiv.unitbundle.Missing"), nullptr);
    // The class reaches the component factory as well.
    EXPECT_EQ(kiv::ComponentFactory::instance().findMetaObject("kiv.unitbundle.Plain"), first);

    IComponent* plain = bundle->createComponentByName("kiv.unitbundle.Plain", nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(&plain->metaObject(), first);
    plain->release();

    // A null create function is accepted: the class is registered, but creating it gives null,
    // just as an unknown name does.
    bundle->registerComponent("kiv.unitbundle.Proxy", "kiv.unitbundle.IPlain", nullptr, false);
    EXPECT_EQ(bundle->createComponentByName("kiv.unitbundle.Proxy", nullptr), nullptr);
    EXPECT_EQ(bundle->createComponentByName("kiv.unitbundle.Missing", nullptr), nullptr);
}

TEST_F(BundleObjectTest, ALiveComponentKeepsItsClassAndBundleAfterStop) {
    bundle->registerComponent("kiv.unitbundle.Kept", "kiv.unitbundle.IPlain", createPlain, false);
    IComponent* kept = bundle->createComponentByName("kiv.unitbundle.Kept", nullptr);
    ASSERT_NE(kept, nullptr);
    // Read after the component exists, so the count already includes the reference held by its
    // class.
    const int beforeStop = bundle->refCount();

    bundle->stop();
    EXPECT_EQ(bundle->metaObject("kiv.unitbundle.Kept"), nullptr);
    EXPECT_EQ(kiv::ComponentFactory::instance().findMetaObject("kiv.unitbundle.Kept"), nullptr);
    // The class description still lives for the component and holds the bundle.
    EXPECT_EQ(kept->metaObject().componentClass(), "kiv.unitbundle.Kept");
    // stop() removed the class from both lookups, yet the component keeps the class alive and the
    // class keeps its reference to the bundle, so the count has not moved.
    EXPECT_EQ(bundle->refCount(), beforeStop);

    // The last component takes its class with it, which gives back exactly one bundle reference.
    // The fixture's own reference remains, so the bundle can still be asked for its count.
    kept->release();
    EXPECT_EQ(bundle->refCount(), beforeStop - 1);
}

TEST_F(BundleObjectTest, TheStopEntryRunsOnceAcrossStopAndDestruction) {
    stops = 0;
    // Only the stop entry is set. It runs although run() fails for want of a run entry.
    bundle->setEntries(nullptr, nullptr, countStop, nullptr);
    EXPECT_FALSE(bundle->run());  // no run entry
    bundle->stop();
    bundle->stop();
    // Drops the last reference, so the destructor is the third chance to run the entry after two
    // stops; the count must still be 1. The pointer is cleared so that TearDown does not touch the
    // destroyed object.
    bundle->release();
    bundle = nullptr;
    EXPECT_EQ(stops, 1);

    // Without stop, the destructor runs the entry.
    stops = 0;
    auto* other = new CBundle();
    other->addRef();
    other->setEntries(nullptr, nullptr, countStop, nullptr);
    other->release();
    EXPECT_EQ(stops, 1);
}

TEST_F(BundleObjectTest, ServicesAreFoundByNameAndUnknownOnesAnswer18) {
    EXPECT_TRUE(
        bundle->registerService("kiv.unitbundle.service.answer", "#l", "ps", answerService));
    // A taken name is refused, and the refused call changes nothing: the lookup below still gives
    // the first function with "#l" and "ps".
    EXPECT_FALSE(bundle->registerService("kiv.unitbundle.service.answer", "", "", nullptr));
    // A free name may be entered without a function. Calling it then answers the same as calling a
    // name that was never registered.
    EXPECT_TRUE(bundle->registerService("kiv.unitbundle.service.empty", "", "", nullptr));

    std::string key;
    std::string ps;
    EXPECT_EQ(bundle->findService("kiv.unitbundle.service.answer", key, ps), answerService);
    EXPECT_EQ(key, "#l");
    EXPECT_EQ(ps, "ps");

    int value = 0;
    // Slot 0 holds the number 1 cast to a pointer, not an address that may be read; the single
    // argument follows in slot 1.
    void* args[2] = {reinterpret_cast<void*>(1), &value};
    EXPECT_EQ(bundle->callService("kiv.unitbundle.service.answer", args), kiv::RESULT_OK);
    EXPECT_EQ(value, 7);
    EXPECT_EQ(bundle->callService("kiv.unitbundle.service.empty", args), kiv::RESULT_NO_SERVICE);
    EXPECT_EQ(bundle->callService("kiv.unitbundle.service.none", args), kiv::RESULT_NO_SERVICE);
}

TEST_F(BundleObjectTest, DefineSectionsMoveOutOfTheDescription) {
    Record description("bundle");
    description.push("enumdefines").push("Color").push("red");
    Record loose("structdefines");
    loose.push("Point");

    // The first section is a child of the description and is moved out of it, so the description
    // no longer has it afterwards. The second is a root record of its own and is ignored.
    bundle->setDefines(description.at("enumdefines"), loose);
    EXPECT_FALSE(description.at("enumdefines").isValid());
    EXPECT_TRUE(bundle->enumDefine("Color").const_at("red").isValid());
    // A section without parent is not taken over.
    EXPECT_FALSE(bundle->structDefine("Point").isValid());
    // An unknown name gives an invalid record, so callers have to ask isValid() before using the
    // result.
    EXPECT_FALSE(bundle->enumDefine("Missing").isValid());
}

TEST_F(BundleObjectTest, ResourcePathsStayInsideTheResourceFolder) {
    // An accepted path becomes folder, "/resource/" and the relative part with backslashes turned
    // into slashes: L"files\\b.txt" ends in "resource/files/b.txt". Two dots count as a step up
    // only as a whole path part, so "a..b" passes while "files/../../x" is refused for climbing
    // above the resource folder. Rooted and empty paths are refused too.
    struct Case {
        const char* name;
        const wchar_t* relative;
        bool entered;
        const wchar_t* path;
    };
    const Case cases[] = {
        {"file.fine", L"files/a.txt", true, L"/opt/bundles/kiv.unitbundle/resource/files/a.txt"},
        {"file.back", L"files\\b.txt", true, L"/opt/bundles/kiv.unitbundle/resource/files/b.txt"},
        {"file.dots", L"a..b/c.txt", true, L"/opt/bundles/kiv.unitbundle/resource/a..b/c.txt"},
        {"file.up", L"../../etc/passwd", false, L""},
        {"file.inner", L"files/../../x", false, L""},
        {"file.winup", L"files\\..\\..\\x", false, L""},
        {"file.rooted", L"/etc/passwd", false, L""},
        {"file.empty", L"", false, L""},
    };
    // Entered names stay for the whole process: names of this run's own.
    const std::string run = kivtest::nameOfThisRun("run");
    for (const Case& c : cases) {
        const std::string name = std::string(c.name) + "." + run;
        EXPECT_EQ(bundle->addResourceDefine(name, c.relative, kiv::DEFINE_FILE), c.entered)
            << c.name;
        std::wstring path;
        kiv::DefineType type = kiv::DEFINE_UNKNOWN;
        // The name is entered without the bundle's name but looked up with it in front. A refused
        // path must also leave no entry in the manager.
        const bool found =
            kiv::BundleManager::instance().findResourceDefine("kiv.unitbundle." + name, path, type);
        EXPECT_EQ(found, c.entered) << c.name;
        if (found) {
            EXPECT_EQ(path, c.path);
            EXPECT_EQ(type, kiv::DEFINE_FILE);
        }
    }
}

// The description sections applied to a bundle object without a library.
TEST_F(BundleObjectTest, DescriptionBindsClassesAndServicesToTheTablesByIndex) {
    // Index 0 is the only one with a function; slot 1 holds null. The tables are static, so they
    // stay in place for as long as the bundle may read them.
    static kiv::ComponentCreateFunction creates[] = {createPlain, nullptr};
    static kiv::BundleServiceFunction services[] = {answerService, nullptr};
    bundle->setContext(creates, services, nullptr);
    // Must come before the description is loaded, so that the definition of the same class below
    // meets an existing registration.
    bundle->registerComponent("kiv.unitbundle.Early", "kiv.unitbundle.IPlain", createPlain, false);

    kiv::BundleLoadContext context;
    Record& classes = context.description.push("componentdefines");
    auto addClass = [&classes](const char* cls, int index) -> Record& {
        Record& c = classes.push("component");
        c.setValueByName("class", cls).setValueByName("interface", "kiv.unitbundle.IPlain");
        c.setValueByName("createmethodindex", index).setValueByName("singleton", false);
        return c;
    };
    addClass("kiv.unitbundle.Made", 0);
    addClass("kiv.unitbundle.Beyond", 1);  // one past the table: a proxy class
    addClass("kiv.unitbundle.Negative", -1);
    // Index 1 would give no create function, so creating this class later can succeed only through
    // the function registered in code. The "ping" service shows that the rest of the definition is
    // still applied.
    addClass("kiv.unitbundle.Early", 1)
        .push("services")
        .push("ping")
        .setValueByName("key", "")
        .setValueByName("methodindex", 0);
    // Without the singleton property the whole definition is dropped; the class does not even
    // become a proxy.
    addClass("kiv.unitbundle.NoFlag", 0).removeProperty("singleton");
    // The section name differs from the one above only in case, and the class in it does not get
    // registered.
    context.description.push("ComponentDefines")
        .push("component")
        .setValueByName("class", "kiv.unitbundle.Cased")
        .setValueByName("interface", "kiv.unitbundle.IPlain")
        .setValueByName("createmethodindex", 0)
        .setValueByName("singleton", false);

    Record& serviceSection = context.description.push("staticservices");
    auto addService = [&serviceSection](const char* name, int index) {
        serviceSection.push("service")
            .setValueByName("name", name)
            .setValueByName("methodindex", index);
    };
    addService("kiv.unitbundle.service.answer", 0);
    addService("kiv.unitbundle.service.negative", -1);
    addService("kiv.unitbundle.service.beyond", 1);
    serviceSection.push("service").setValueByName("methodindex", 0);  // no name

    // Unusable entries do not make loading fail; they are skipped or registered without a
    // function.
    ASSERT_TRUE(kiv::loadBundleDefines(context, *bundle));
    // Each count matches the functions in its table: one create function, one service, and no
    // callbacks because that table was null.
    EXPECT_EQ(context.createCount, 1);
    EXPECT_EQ(context.serviceCount, 1);
    EXPECT_EQ(context.callbackCount, 0);

    IComponent* made = bundle->createComponentByName("kiv.unitbundle.Made", nullptr);
    ASSERT_NE(made, nullptr);
    made->release();
    // An index outside the table still registers the class, so it can be looked up but not
    // created.
    for (const char* proxy : {"kiv.unitbundle.Beyond", "kiv.unitbundle.Negative"}) {
        EXPECT_NE(bundle->metaObject(proxy), nullptr) << proxy;
        EXPECT_EQ(bundle->createComponentByName(proxy, nullptr), nullptr) << proxy;
    }
    // Registered in code first: that create function stays, the definition is still applied.
    IComponent* early = bundle->createComponentByName("kiv.unitbundle.Early", nullptr);
    ASSERT_NE(early, nullptr);
    EXPECT_TRUE(bundle->metaObject("kiv.unitbundle.Early")->hasKpc("ping"));
    early->release();
    EXPECT_EQ(bundle->metaObject("kiv.unitbundle.NoFlag"), nullptr);
    EXPECT_EQ(bundle->metaObject("kiv.unitbundle.Cased"), nullptr);

    int value = 0;
    void* args[2] = {reinterpret_cast<void*>(1), &value};
    EXPECT_EQ(bundle->callService("kiv.unitbundle.service.answer", args), kiv::RESULT_OK);
    // Filled beforehand so that the empty key checked below must have been written by the lookup.
    // This shows that the service with index -1 is registered, only without a function.
    std::string key = "x";
    std::string ps = "x";
    EXPECT_EQ(bundle->findService("kiv.unitbundle.service.negative", key, ps), nullptr);
    EXPECT_EQ(key, "");
    EXPECT_EQ(bundle->callService("kiv.unitbundle.service.negative", args), kiv::RESULT_NO_SERVICE);
    EXPECT_EQ(bundle->callService("kiv.unitbundle.service.beyond", args), kiv::RESULT_NO_SERVICE);
}

// A bundle that notes what the resource lists register, as "<name>=<path>/<type>" for defines
// and "<name>:<kind>" for values.
class RecordingBundle : public kivtest::TestBundle {
public:
    RecordingBundle() : TestBundle("kiv.recorded") {}
    std::vector<std::wstring> calls;

    // Widens the name byte by byte, which is right for the plain ASCII names used here. Returning
    // true reports each entry as accepted.
    bool addResourceDefine(const std::string& name, const std::wstring& path, int type) override {
        calls.push_back(std::wstring(name.begin(), name.end()) + L"=" + path + L"/" +
                        std::to_wstring(type));
        return true;
    }
    bool registerValue(const std::string& name, const kiv::data::Variant& value) override {
        calls.push_back(std::wstring(name.begin(), name.end()) + L":" +
                        std::to_wstring(value.type()));
        return true;
    }
};

TEST(BundleDefines, ResourceListsRegisterEveryUsableEntryInListOrder) {
    Record resources("resources");
    // The first entry for a list creates the list and later ones are appended to it. A null name
    // leaves the name property out.
    auto entry = [&resources](const char* list, const char* name) -> Record& {
        Record& item = resources.at(list).isValid() ? resources.at(list).push("item")
                                                    : resources.push(list).push("item");
        if (name != nullptr) item.setValueByName("name", name);
        return item;
    };
    entry("modules", "wide").setValueByName("value", L"m/a.jm");
    entry("modules", "number").setValueByName("value", 5);
    // Modules read their path from wide text only: this narrow value and the number above are
    // still registered, but with an empty path. An entry without any value is not registered.
    entry("modules", "narrow").setValueByName("value", "m/b.jm");
    entry("modules", "none");
    entry("data", "count").setValueByName("value", 7);
    entry("data", "none");
    // The three escaped bytes are one character in UTF-8, and must arrive as one wide character in
    // the path.
    entry("images", "narrow").setValueByName("value", "img/\xe5\x9b\xbe.png");
    entry("icons", "missing");
    entry("icons", nullptr).setValueByName("value", L"icons/x.png");
    entry("files", "wide").setValueByName("value", L"files/a.txt");
    entry("files", "narrow").setValueByName("value", "files/b.txt");
    // Unlike in the modules list, a number as a file's value drops the entry.
    entry("files", "number").setValueByName("value", 3);

    RecordingBundle bundle;
    kiv::loadBundleResources(resources, bundle);
    // Lists come out as files, images, data, modules, whatever order they were filled in; within a
    // list the entries keep their order. Neither icon appears, as one lacks a value and the other
    // a name.
    const std::vector<std::wstring> expected = {
        L"file.wide=files/a.txt/3",   L"file.narrow=files/b.txt/3",
        L"image.narrow=img/图.png/5", L"data.count:5",
        L"module.wide=m/a.jm/6",      L"module.number=/6",
        L"module.narrow=/6",
    };
    EXPECT_EQ(bundle.calls, expected);

    RecordingBundle none;
    kiv::loadBundleResources(Record("resources"), none);
    EXPECT_TRUE(none.calls.empty());
}

TEST(BundleDefines, TheImplementTypeComesFromTheRootBeforeTheManifest) {
    Record both("bundle");
    both.setValueByName("implement", "cpp");
    both.push("manifest").push("bundle").setValueByName("implement", "lua");
    EXPECT_EQ(kiv::bundleImplementType(both), "cpp");

    Record manifestOnly("bundle");
    manifestOnly.push("manifest").push("bundle").setValueByName("implement", "cpp");
    EXPECT_EQ(kiv::bundleImplementType(manifestOnly), "cpp");

    Record notText("bundle");
    // A number is not converted to text: the answer is empty, not "3".
    notText.setValueByName("implement", 3);
    EXPECT_EQ(kiv::bundleImplementType(notText), "");
}

}  // namespace
