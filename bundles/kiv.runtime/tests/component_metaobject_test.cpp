#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "component_testkit.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/cachedprocedure.h"
#include "kiv/component/component.h"
#include "kiv/component/corecomponent.h"
#include "kiv/component/interfacecast.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/procargs.h"
#include "tempdir.h"

using kiv::EventId;
using kiv::IComponent;
using kiv::MetaObject;
using kiv::data::Record;
using kivtest::Widget;

namespace {

// A meta object of its own with the widget definition loaded.
class ComponentMetaObjectTest : public ::testing::Test {
protected:
    ComponentMetaObjectTest() : bundle("kiv.test") {
        meta = new MetaObject(&bundle, "kiv.test.Foo", "kiv.test.IFoo", Widget::create, false);
        meta->incRef();
    }
    ~ComponentMetaObjectTest() override { meta->decRef(); }

    kivtest::TestBundle bundle;
    MetaObject* meta;
};

}  // namespace

TEST_F(ComponentMetaObjectTest, SetDefineDeclaresEverythingTheRecordHolds) {
    Record define;
    kivtest::fillWidgetDefinition(define);
    define.get("properties").push("Far").setValueByName("get", "#x").setValueByName("gi", 5);
    define.get("plugs").push("model").setValueByName("component", "kiv.test.IModel");
    define.get("plugs").push("action").setValueByName("feature", "kiv.test.feature.Action");
    define.get("plugs").push("nothing");
    define.get("plugslots")
        .push("items")
        .setValueByName("singleton", false)
        .setValueByName("component", L"kiv.test.IItem");
    define.get("plugslots").push("untyped").setValueByName("component", "kiv.test.IItem");
    ASSERT_TRUE(meta->setDefine(define, Widget::callbacks(), Widget::kCallbackCount));

    EXPECT_EQ(meta->interfaceClass(), kivtest::kWidgetInterface);
    EXPECT_EQ(meta->getKpc("getValue"), Widget::callbacks()[0]);
    EXPECT_EQ(meta->getKpc("setValue"), Widget::callbacks()[1]);
    EXPECT_EQ(meta->getKpc("reset"), Widget::callbacks()[2]);
    EXPECT_EQ(meta->getKpc("onPing"), Widget::callbacks()[3]);
    std::string key;
    EXPECT_TRUE(meta->getKpcKey("getFar", key));  // index 5 lies outside the table
    EXPECT_EQ(key, "#x");
    EXPECT_EQ(meta->getKpc("getFar"), nullptr);
    EXPECT_FALSE(meta->hasKpc("setFar"));

    EventId id;
    bool response = false;
    EXPECT_TRUE(meta->getSignalEventId(kivtest::kPingSignal, id, response));
    EXPECT_TRUE(response);
    EXPECT_TRUE(meta->hasSignal(kivtest::kPingSignal, "#l"));
    EXPECT_FALSE(meta->hasSignal(kivtest::kPingSignal, "#B"));
    EXPECT_TRUE(meta->hasSignalSlot("onPing", kivtest::kPingSignal, "#l"));
    EXPECT_TRUE(meta->hasNotifySlot("onTheme", kivtest::kThemeNotify, ""));
    EXPECT_TRUE(meta->notifies().empty());

    std::string type;
    bool component = false;
    bool singleton = true;
    EXPECT_TRUE(meta->plugType("model", type, component));
    EXPECT_EQ(type, "kiv.test.IModel");
    EXPECT_TRUE(component);
    EXPECT_TRUE(meta->plugType("action", type, component));
    EXPECT_FALSE(component);
    EXPECT_FALSE(meta->plugType("nothing", type, component));
    EXPECT_TRUE(meta->plugslotType("items", type, singleton, component));
    EXPECT_EQ(type, "kiv.test.IItem");
    EXPECT_FALSE(singleton);
    EXPECT_TRUE(component);
    std::vector<std::string> slots;
    meta->getSlotNameArray(slots);
    EXPECT_EQ(slots, std::vector<std::string>{"items"});  // no "singleton": not declared
}

TEST_F(ComponentMetaObjectTest, ADefinitionWithoutInterfaceEmptiesTheDefineAndKeepsDeclarations) {
    Record first;
    kivtest::fillWidgetDefinition(first);
    ASSERT_TRUE(meta->setDefine(first, Widget::callbacks(), Widget::kCallbackCount));
    Record broken;
    broken.setValueByName("interface", 5);
    broken.push("properties");
    EXPECT_FALSE(meta->setDefine(broken, nullptr, 0));
    EXPECT_EQ(meta->define().count(), 0u);
    EXPECT_EQ(meta->define().propertyCount(), 0u);
    EXPECT_EQ(meta->interfaceClass(), kivtest::kWidgetInterface);
    EXPECT_TRUE(meta->hasKpc("getValue"));
    EXPECT_EQ(broken.count(), 1u);  // the caller's record is untouched
}

// A described member marked as hiding takes the place of the inherited accessor or procedure
// of its name, whichever section comes first; two hiding ones keep the first.
TEST_F(ComponentMetaObjectTest, AHidingMemberTakesTheInheritedOnesPlace) {
    Record define;
    kivtest::fillWidgetDefinition(define);
    define.get("services").push("setValue").setValueByName("key", "#l !7");
    define.get("services")
        .at("setValue")
        .setValueByName("methodindex", 2)
        .setValueByName("hides", true);
    define.get("properties").push("Reset").setValueByName("set", "!l").setValueByName("si", 3);
    define.get("properties").at("Reset").setValueByName("sethides", true);
    define.get("services")
        .push("setReset")
        .setValueByName("key", "")
        .setValueByName("methodindex", 4);
    define.get("properties").push("Fail").setValueByName("set", "!l").setValueByName("si", 3);
    define.get("properties").at("Fail").setValueByName("sethides", true);
    define.get("services")
        .push("setFail")
        .setValueByName("key", "")
        .setValueByName("methodindex", 2);
    define.get("services").at("setFail").setValueByName("hides", true);
    ASSERT_TRUE(meta->setDefine(define, Widget::callbacks(), Widget::kCallbackCount));

    std::string key;
    EXPECT_TRUE(meta->getKpcKey("setValue", key));
    EXPECT_EQ(key, "#l !7");
    EXPECT_EQ(meta->getKpc("setValue"), Widget::callbacks()[2]);  // after the property's
    EXPECT_EQ(meta->getKpc("getValue"), Widget::callbacks()[0]);
    EXPECT_EQ(meta->getKpc("setReset"), Widget::callbacks()[3]);  // before the inherited one
    EXPECT_EQ(meta->getKpc("setFail"), Widget::callbacks()[3]);   // the first hiding one stays

    EXPECT_TRUE(meta->registerHidingKpcCallBack("run", "#l", Widget::reset));
    EXPECT_FALSE(meta->registerKpcCallBack("run", "#B", Widget::onPing));
    EXPECT_FALSE(meta->registerHidingKpcCallBack("run", "#B", Widget::onPing));
    EXPECT_EQ(meta->getKpc("run"), Widget::reset);
}

TEST_F(ComponentMetaObjectTest, TheFirstRegistrationOfAProcedureStays) {
    EXPECT_TRUE(meta->registerKpcCallBack("run", "#l", Widget::reset));
    EXPECT_FALSE(meta->registerKpcCallBack("run", "#B", Widget::onPing));
    std::string key;
    EXPECT_TRUE(meta->getKpcKey("run", key));
    EXPECT_EQ(key, "#l");
    EXPECT_EQ(meta->getKpc("run"), Widget::reset);
}

// The checks a connect makes without copies: a procedure by name and key, a signal's response
// flag by name.
TEST_F(ComponentMetaObjectTest, ProcedureKeysAndResponseSignalsAreAnsweredByName) {
    meta->registerKpcCallBack("run", "#l", Widget::reset);
    meta->addSignal(EventId("kiv.test.signal.asks", "!ZE"), true);
    meta->addSignal(EventId("kiv.test.signal.tells", "!ZE"), false);
    struct KeyCase {
        const char* name;
        const char* key;
        bool expected;
    };
    const KeyCase keys[] = {
        {"run", "#l", true}, {"run", "#B", false}, {"run", "", false}, {"walk", "#l", false}};
    for (const KeyCase& c : keys) {
        EXPECT_EQ(meta->hasKpcKeyed(c.name, c.key), c.expected) << c.name << " " << c.key;
    }
    EXPECT_TRUE(meta->isResponseSignal("kiv.test.signal.asks"));
    EXPECT_FALSE(meta->isResponseSignal("kiv.test.signal.tells"));
    EXPECT_FALSE(meta->isResponseSignal("kiv.test.signal.unknown"));
}

TEST_F(ComponentMetaObjectTest, ProcedureCallsAnswerByOutcome) {
    meta->registerKpcCallBack("ping", "", Widget::onPing);
    meta->registerKpcCallBack("fail", "", Widget::fail);
    meta->registerKpcCallBack("bare", "", nullptr);
    Widget widget;
    widget.runtimeData().create(meta, &widget, nullptr, false);
    int64_t none = 0;
    void* args[] = {&none};
    EXPECT_EQ(widget.kpc("ping", args), kiv::RESULT_OK);
    EXPECT_EQ(widget.pings, 1);
    EXPECT_EQ(widget.kpc("fail", args), kiv::RESULT_EXCEPTION);
    EXPECT_EQ(widget.kpc("bare", args), kiv::RESULT_NONE);
    EXPECT_EQ(widget.kpc("missing", args), kiv::RESULT_NONE);
    EXPECT_TRUE(widget.supportKpc("bare"));
    EXPECT_FALSE(widget.supportKpc("missing"));
}

namespace {

// A procedure that writes its tag into its one argument.
template <int Tag>
kiv::RESULT writeTag(IComponent*, void** args) {
    *static_cast<int*>(args[1]) = Tag;
    return kiv::RESULT_OK;
}

constexpr kiv::KpcCallback kTagged[] = {
    writeTag<0>,  writeTag<1>,  writeTag<2>,  writeTag<3>,  writeTag<4>,  writeTag<5>,
    writeTag<6>,  writeTag<7>,  writeTag<8>,  writeTag<9>,  writeTag<10>, writeTag<11>,
    writeTag<12>, writeTag<13>, writeTag<14>, writeTag<15>,
};

// Names of every length, pairs differing only in a middle character.
const std::vector<std::string> kTaggedNames = {
    "",
    "a",
    "ab",
    "abc",
    "axc",
    "abcde",
    "abXde",
    "getValue",
    "getValue1",
    "0123456789abcdef",
    "0123456789abcdeF",
    "prefix__1__suffix",
    "prefix__2__suffix",
    "getTheFieldNameOfTheLabel",
    "getTheFieldNameOfTheLabeL",
    "x",
};

int tagOf(IComponent& component, const std::string& name) {
    int tag = -1;
    void* args[] = {kiv::ProcArgs::countSlot(1), &tag};
    return component.kpc(name, args) == kiv::RESULT_OK ? tag : -1;
}

}  // namespace

// Each name reaches its own procedure, in each class and on each thread, and a procedure put
// in a name's place after calls is the one the next call reaches.
TEST_F(ComponentMetaObjectTest, EveryNameReachesItsOwnProcedure) {
    static_assert(std::size(kTagged) == 16);
    ASSERT_EQ(kTaggedNames.size(), 16u);
    MetaObject* reversed =
        new MetaObject(&bundle, "kiv.test.Bar", "kiv.test.IFoo", Widget::create, false);
    reversed->incRef();
    for (int i = 0; i < 16; ++i) {
        ASSERT_TRUE(meta->registerKpcCallBack(kTaggedNames[i], "#l", kTagged[i]));
        ASSERT_TRUE(reversed->registerKpcCallBack(kTaggedNames[i], "#l", kTagged[15 - i]));
    }
    Widget widget, other;
    widget.runtimeData().create(meta, &widget, nullptr, false);
    other.runtimeData().create(reversed, &other, nullptr, false);

    auto check = [&](std::vector<std::string>& faults) {
        for (int round = 0; round < 3; ++round) {
            for (int i = 0; i < 16; ++i) {
                if (tagOf(widget, kTaggedNames[i]) != i) faults.push_back(kTaggedNames[i]);
                if (tagOf(other, kTaggedNames[i]) != 15 - i) faults.push_back(kTaggedNames[i]);
            }
            for (const char* missing : {"abd", "prefix__3__suffix", "getValue2", "y"}) {
                if (widget.supportKpc(missing)) faults.push_back(missing);
            }
        }
    };
    std::vector<std::string> faults;
    check(faults);
    EXPECT_TRUE(faults.empty()) << faults.front();

    std::vector<std::vector<std::string>> threadFaults(4);
    std::vector<std::thread> threads;
    for (auto& found : threadFaults) threads.emplace_back([&check, &found] { check(found); });
    for (auto& thread : threads) thread.join();
    for (const auto& found : threadFaults) EXPECT_TRUE(found.empty()) << found.front();

    ASSERT_TRUE(meta->registerHidingKpcCallBack("abXde", "#l", writeTag<99>));
    ASSERT_TRUE(meta->registerKpcCallBack("abYde", "#l", writeTag<98>));
    EXPECT_EQ(tagOf(widget, "abXde"), 99);
    EXPECT_EQ(tagOf(widget, "abYde"), 98);
    EXPECT_EQ(tagOf(widget, "abcde"), 5);
    EXPECT_EQ(tagOf(other, "abXde"), 9);
    reversed->decRef();
}

TEST_F(ComponentMetaObjectTest, CommandHandsTheMethodKeyToTheDispatch) {
    kivtest::ServicesGuard guard;
    static std::string seenKey;
    seenKey.clear();
    Widget widget;
    widget.runtimeData().create(meta, &widget, nullptr, false);
    meta->registerKpcCallBack("move", "#l #l", Widget::reset);
    EXPECT_EQ(widget.command("move", nullptr, 0), kiv::RESULT_NONE);  // no dispatch installed
    kiv::componentServices().invokeCommand = [](IComponent* c, const std::string& name,
                                                const std::string& key, kiv::VariantIO**, int) {
        seenKey = key;
        return c->kpc(name, nullptr);
    };
    EXPECT_EQ(widget.command("move", nullptr, 0), kiv::RESULT_OK);
    EXPECT_EQ(seenKey, "#l #l");
    EXPECT_EQ(widget.command("missing", nullptr, 0), kiv::RESULT_NONE);
    kiv::componentServices().invokeCommand = [](IComponent*, const std::string&, const std::string&,
                                                kiv::VariantIO**, int) {
        throw std::runtime_error("bad argument");
        return kiv::RESULT_OK;
    };
    EXPECT_EQ(widget.command("move", nullptr, 0), kiv::RESULT_NONE);
}

TEST_F(ComponentMetaObjectTest, PropertiesAndServicesAreAnsweredFromTheDefinition) {
    Record define;
    kivtest::fillWidgetDefinition(define);
    meta->setDefine(define, nullptr, 0);
    const struct {
        const char* name;
        const char* type;
        const char* key;
        bool has;
    } properties[] = {{"Value", "", "", true},    {"Value", "get", "#l", true},
                      {"Value", "set", "", true}, {"Value", "get", "#B", false},
                      {"Value", "", "#l", true},  {"Value", "ps", "", false},
                      {"Missing", "", "", false}};
    for (const auto& p : properties) {
        EXPECT_EQ(meta->hasProperty(p.name, p.type, p.key), p.has)
            << p.name << " " << p.type << " " << p.key;
    }
    EXPECT_TRUE(meta->hasService("reset"));
    EXPECT_TRUE(meta->hasService("reset", ""));
    EXPECT_FALSE(meta->hasService("reset", "#l"));
    EXPECT_FALSE(meta->hasService("getValue"));
}

TEST_F(ComponentMetaObjectTest, AddPropertyDefineRecordsTheAccessorKeysOnly) {
    Record getOnly;
    getOnly.setValueByName("get", "#x");
    EXPECT_TRUE(meta->addPropertyDefine("Name", getOnly));
    const Record& entry = meta->getPropertyDefine("Name");
    EXPECT_EQ(entry("get").toString(), "#x");
    EXPECT_FALSE(entry("set").isValueValid());
    EXPECT_FALSE(meta->hasKpc("getName"));
    EXPECT_FALSE(meta->addPropertyDefine("Other", Record()));
    EXPECT_FALSE(meta->addPropertyDefine("Other", Record::nil()));
    EXPECT_EQ(meta->allPropertyDefines().count(), 1u);
}

TEST_F(ComponentMetaObjectTest, AbsPathJoinsTheBundleFolder) {
    kivtest::TempDir dir;
    const std::filesystem::path folder = std::filesystem::path(dir.path()) / "bundle";
    std::filesystem::create_directories(folder);
    bundle.setFolder(folder.wstring());
    EXPECT_EQ(meta->absPath(L""), folder.wstring());
    EXPECT_EQ(meta->absPath(L"img/../img/a.png"), (folder / "img" / "a.png").wstring());

    MetaObject loose(nullptr, (folder / "main.jm").string(), "kiv.test.IFoo", nullptr, false);
    EXPECT_EQ(loose.absPath(L"a.png"), (folder / "a.png").wstring());
    MetaObject missing(nullptr, "/no/such/place/main.jm", "kiv.test.IFoo", nullptr, false);
    EXPECT_EQ(missing.absPath(L"a.png"), L"/no/such/place");
    MetaObject bare(nullptr, "Foo", "kiv.test.IFoo", nullptr, false);
    EXPECT_EQ(bare.absPath(L"a.png"), L"Foo");
}

TEST_F(ComponentMetaObjectTest, TheNilMetaObjectIgnoresDeclarations) {
    MetaObject& nil = MetaObject::nil();
    nil.addSignal(EventId("x", ""), false);
    nil.addSignalSlot("s", EventId("x", ""));
    nil.addPlugType("p", "t", true);
    EXPECT_FALSE(nil.hasSignal("x", ""));
    EXPECT_FALSE(nil.hasSignalSlot("s", "x", ""));
    EXPECT_TRUE(nil.plugTypes().empty());
    EXPECT_EQ(nil.create(nullptr), nullptr);
    EXPECT_FALSE(nil.as(""));
    EXPECT_EQ(nil.bundleInfo().name(), "");
}

TEST_F(ComponentMetaObjectTest, TheBundleIsHeldWhileTheMetaObjectLives) {
    EXPECT_EQ(bundle.refs, 1);
    EXPECT_EQ(meta->bundleInfo().name(), "kiv.test");
    {
        kiv::Component proxy(meta->create(nullptr));
        EXPECT_EQ(meta->refCount(), 2);
    }
    EXPECT_EQ(meta->refCount(), 1);
    meta->unload();
    EXPECT_EQ(meta->bundle(), nullptr);
    ++bundle.refs;  // the meta object no longer releases it
}

TEST(ComponentCore, OffersEachItemToTheHandlersInTurn) {
    // The handlers stay registered for the whole process: they take only this test's codes.
    static std::vector<std::string> seen;
    seen.clear();
    kiv::CoreRunLaterCallback even = [](const kiv::data::Variant& v) {
        const int code = v.toInt32();
        if (code < 9000 || code % 2 != 0) return false;
        seen.push_back("even " + std::to_string(code));
        return true;
    };
    kiv::CoreRunLaterCallback any = [](const kiv::data::Variant& v) {
        const int code = v.toInt32();
        if (code < 9000) return false;
        seen.push_back("any " + std::to_string(code));
        return code != 9003;
    };
    kiv::registerCoreRunLaterCallback(even);
    kiv::registerCoreRunLaterCallback(any);
    kiv::addRunLaterHandler(even);  // already there
    kiv::CoreComponentForRunlater& core = kiv::CoreComponentForRunlater::instance();
    std::list<kiv::data::Variant> items;
    for (int i : {9002, 9007, 9003}) items.emplace_back(i);
    EXPECT_EQ(core.onRunLater(items), kiv::RESULT_NONE);
    EXPECT_EQ(seen, (std::vector<std::string>{"even 9002", "any 9007", "any 9003"}));

    core.release();
    EXPECT_EQ(core.metaObject().componentClass(), "kiv.CoreComponent");
    EXPECT_EQ(core.as(""), nullptr);  // no bundle
}

namespace cachedcalltest {

using kiv::IComponent;
using kiv::MetaObject;

// A class description with a bundle, owned by a test.
struct OwnedClass {
    OwnedClass(kiv::IBundle* bundle, const char* interfaceId)
        : meta(new MetaObject(bundle, "kivtest.Probe", interfaceId, nullptr, false)) {
        meta->incRef();
    }
    ~OwnedClass() { meta->decRef(); }
    MetaObject* meta;
};

class IProbe : public kiv::BasicComponent {
public:
    KIV_INTERFACE(IProbe, "kivtest.IProbe")
    virtual int tag() const = 0;
};

class Probe : public IProbe {
public:
    explicit Probe(MetaObject* meta) { runtimeData().create(meta, this, nullptr, false); }
    int tag() const override { return 1; }
};

// Its IComponent lies past another base, away from the start of the object.
class Padding {
public:
    virtual ~Padding() = default;
    long pad[3] = {};
};
class OffsetProbe : public Padding, public IProbe {
public:
    explicit OffsetProbe(MetaObject* meta) { runtimeData().create(meta, this, nullptr, false); }
    int tag() const override { return 2; }
};

// Of a class that answers the interface id, but no IProbe.
class NotAProbe : public kiv::BasicComponent {
public:
    explicit NotAProbe(MetaObject* meta) { runtimeData().create(meta, this, nullptr, false); }
};

struct ReleaseProbe {
    void operator()(IComponent* component) const { component->release(); }
};
template <class T>
using HeldProbe = std::unique_ptr<T, ReleaseProbe>;

int probeTagOf(IComponent* component) {
    IProbe* probe = IProbe::cast(component);
    return probe != nullptr ? probe->tag() : 0;
}

TEST(ComponentInterfaceCast, EachObjectIsCastByItsOwnTypeAndClass) {
    kivtest::TestBundle bundle("kivtest");
    kiv_class_relation_register(IProbe::kInterfaceId, "kivtest.IDerivedProbe");
    OwnedClass probes(&bundle, IProbe::kInterfaceId);
    OwnedClass derived(&bundle, "kivtest.IDerivedProbe");
    OwnedClass other(&bundle, "kivtest.IOther");
    OwnedClass unbundled(nullptr, IProbe::kInterfaceId);
    HeldProbe<Probe> probe{new Probe(probes.meta)};
    HeldProbe<OffsetProbe> offset{new OffsetProbe(derived.meta)};
    HeldProbe<NotAProbe> notAProbe{new NotAProbe(probes.meta)};
    HeldProbe<Probe> otherClass{new Probe(other.meta)};
    HeldProbe<Probe> noBundle{new Probe(unbundled.meta)};
    IComponent* offsetComponent = offset.get();
    ASSERT_NE(static_cast<const void*>(offsetComponent), static_cast<const void*>(offset.get()));

    struct Case {
        IComponent* component;
        int tag;  // 0: no IProbe
    };
    const Case cases[] = {
        {probe.get(), 1},     {offsetComponent, 2}, {notAProbe.get(), 0}, {otherClass.get(), 0},
        {noBundle.get(), 0},  {nullptr, 0},         {offsetComponent, 2}, {probe.get(), 1},
        {notAProbe.get(), 0}, {probe.get(), 1},     {probe.get(), 1},     {offsetComponent, 2},
    };
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases) {
            EXPECT_EQ(probeTagOf(c.component), c.tag) << round;
            if (c.tag != 0) {
                EXPECT_EQ(IProbe::cast(c.component), dynamic_cast<IProbe*>(c.component));
            }
        }
    }
}

TEST(ComponentInterfaceCast, AClassAnswersTheSameIdsWhenAskedAgain) {
    kivtest::TestBundle bundle("kivtest");
    kiv_class_relation_register(IProbe::kInterfaceId, "kivtest.IDerivedProbe");
    OwnedClass derived(&bundle, "kivtest.IDerivedProbe");
    OwnedClass unbundled(nullptr, IProbe::kInterfaceId);
    struct Case {
        const MetaObject* meta;
        std::string id;
        bool answered;
    };
    const Case cases[] = {
        {derived.meta, "kivtest.IDerivedProbe", true},
        {derived.meta, IProbe::kInterfaceId, true},
        {derived.meta, "kivtest.IOther", false},
        {derived.meta, "kivtest.IProbeWithAMuchLongerNameThanAnyOther", false},
        {unbundled.meta, IProbe::kInterfaceId, false},
    };
    // More answered ids than the class remembers are still answered.
    for (int round = 0; round < 3; ++round) {
        for (const Case& c : cases) EXPECT_EQ(c.meta->as(c.id), c.answered) << c.id << round;
    }
}

// Writes its class's tag into its one argument.
template <int Tag>
kiv::RESULT writeCallTag(IComponent*, void** args) {
    *static_cast<int*>(args[1]) = Tag;
    return kiv::RESULT_OK;
}

class Tagged : public kiv::BasicComponent {
public:
    explicit Tagged(MetaObject* meta) { runtimeData().create(meta, this, nullptr, false); }
};

// Answers every procedure by name itself.
class OwnDispatch : public kiv::BasicComponent {
public:
    explicit OwnDispatch(MetaObject* meta) { runtimeData().create(meta, this, nullptr, false); }
    kiv::RESULT kpc(const std::string& name, void** args) override {
        *static_cast<int*>(args[1]) = name == "tag" ? 9 : -9;
        return kiv::RESULT_OK;
    }
};

int callTag(kiv::CachedProcedure& procedure, IComponent* component) {
    int tag = -1;
    void* args[] = {kiv::ProcArgs::countSlot(1), &tag};
    return procedure.call(component, args) == kiv::RESULT_OK ? tag : -1;
}

TEST(ComponentCachedProcedure, ReachesTheProcedureOfWhateverComponentItIsGiven) {
    kivtest::TestBundle bundle("kivtest");
    OwnedClass first(&bundle, "kivtest.IFirst");
    OwnedClass second(&bundle, "kivtest.ISecond");
    OwnedClass late(&bundle, "kivtest.ILate");
    first.meta->registerKpcCallBack("tag", "#l", writeCallTag<1>);
    second.meta->registerKpcCallBack("tag", "#l", writeCallTag<2>);
    HeldProbe<Tagged> a{new Tagged(first.meta)};
    HeldProbe<Tagged> b{new Tagged(second.meta)};
    HeldProbe<Tagged> c{new Tagged(late.meta)};
    HeldProbe<OwnDispatch> own{new OwnDispatch(first.meta)};

    kiv::CachedProcedure tag("tag");
    EXPECT_EQ(tag.name(), "tag");
    struct Case {
        IComponent* component;
        int tag;
    };
    const Case cases[] = {{a.get(), 1},   {a.get(), 1}, {b.get(), 2},  {a.get(), 1},
                          {own.get(), 9}, {b.get(), 2}, {c.get(), -1}, {own.get(), 9}};
    for (const Case& k : cases) EXPECT_EQ(callTag(tag, k.component), k.tag);
    EXPECT_EQ(tag.call(nullptr, nullptr), kiv::RESULT_NONE);

    // A procedure the class gains after a call is reached by the next one.
    late.meta->registerKpcCallBack("tag", "#l", writeCallTag<3>);
    EXPECT_EQ(callTag(tag, c.get()), 3);
    EXPECT_EQ(callTag(tag, c.get()), 3);
}

}  // namespace cachedcalltest
