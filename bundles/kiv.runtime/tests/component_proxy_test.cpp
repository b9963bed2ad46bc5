#include <gtest/gtest.h>

#include "component_testkit.h"
#include "kiv/component/component.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/order.h"
#include "kiv/component/owner.h"

using kiv::Component;
using kiv::IComponent;
using kivtest::Widget;

namespace {

class ComponentProxyTest : public ::testing::Test {
protected:
    void SetUp() override { Widget::nextTrace = &trace; }
    void TearDown() override { Widget::nextTrace = nullptr; }

    kivtest::WidgetClasses classes;
    Widget::Trace trace;
};

// A proxy that only takes widgets of one interface, as the bundles' interface proxies do.
class IOtherProxy : public Component {
protected:
    bool support(const IComponent* c) const override {
        return c != nullptr && const_cast<IComponent*>(c)->as("kiv.test.IOther") != nullptr;
    }
};

}  // namespace

TEST_F(ComponentProxyTest, CreatesByIdAndAnswersPropertiesByName) {
    Component proxy(kiv::createComponent(kivtest::kWidgetClass, nullptr));
    ASSERT_TRUE(proxy.isValid());
    EXPECT_EQ(proxy.metaObject().componentClass(), kivtest::kWidgetClass);

    kiv::data::Record in;
    in.setValueByName("value", 41);
    EXPECT_EQ(proxy.setProperty("Value", in, kiv::Order()), kiv::RESULT_OK);
    kiv::data::Record out;
    kiv::Order order;
    EXPECT_EQ(proxy.getProperty("Value", out, order), kiv::RESULT_OK);
    EXPECT_EQ(order.string(), "value");
    EXPECT_EQ(out("value").toInt32(), 41);
    EXPECT_EQ(proxy.getProperty("Missing", out, order), kiv::RESULT_NO_PROPERTY);
    // A procedure name the class does not have does nothing.
    EXPECT_EQ(proxy.component()->command("missing", nullptr, 0), kiv::RESULT_NONE);
}

TEST_F(ComponentProxyTest, AProxyOwnsATopLevelComponentButNotAChild) {
    IComponent* parent = kiv::createComponent(kivtest::kWidgetClass, nullptr);
    {
        Component top(kiv::createComponent(kivtest::kWidgetClass, nullptr));
        Component child(kiv::createComponent(kivtest::kWidgetClass, parent));
        EXPECT_EQ(child.parent(), parent);
    }
    EXPECT_EQ(trace.destroyed, 1);  // the top-level one
    parent->release();
    EXPECT_EQ(trace.destroyed, 3);
}

TEST_F(ComponentProxyTest, AProxySeesAComponentReleasedElsewhere) {
    Component proxy(kiv::createComponent(kivtest::kWidgetClass, nullptr));
    proxy.component()->setKeyword("k");
    EXPECT_EQ(proxy.keyword(), "k");
    Component second(proxy.component());
    second.release();  // releases the component for both
    EXPECT_EQ(trace.destroyed, 1);

    kiv::data::Record record;
    kiv::Order order;
    EXPECT_FALSE(proxy.isValid());
    EXPECT_EQ(proxy.component(), nullptr);
    EXPECT_EQ(proxy.keyword(), "");
    EXPECT_EQ(proxy.write(record), kiv::RESULT_NO_COMPONENT);
    EXPECT_EQ(proxy.read(record), kiv::RESULT_NO_COMPONENT);
    EXPECT_EQ(proxy.setProperty("Value", record, order), kiv::RESULT_NO_PROPERTY);
    EXPECT_EQ(proxy.getProperty("Value", record, order), kiv::RESULT_NO_PROPERTY);
    EXPECT_FALSE(proxy.metaObject().isValid());
    EXPECT_FALSE(proxy.runtimeData().isValid());
    EXPECT_FALSE(proxy.isReady());
}

TEST_F(ComponentProxyTest, ARejectedAttachLeavesTheProxyUnboundAndReleasesTheOldComponent) {
    IOtherProxy proxy;
    Component plain(kiv::createComponent(kivtest::kWidgetClass, nullptr));
    EXPECT_FALSE(proxy.____attach(plain.component()));
    EXPECT_FALSE(proxy.isValid());
    EXPECT_TRUE(plain.isValid());

    Component first(kiv::createComponent(kivtest::kWidgetClass, nullptr));
    IComponent* old = first.component();
    EXPECT_TRUE(first.____attach(plain.component()));  // lets go of (and releases) `old`
    EXPECT_EQ(trace.destroyed, 1);
    EXPECT_NE(first.component(), old);
}

TEST_F(ComponentProxyTest, InterfaceQueryFollowsTheClassAndItsBundle) {
    Component proxy(kiv::createComponent(kivtest::kWidgetClass, nullptr));
    IComponent* c = proxy.component();
    for (const char* id : {"", "kiv.IComponent", kivtest::kWidgetInterface}) {
        EXPECT_EQ(c->as(id), c) << id;
    }
    EXPECT_EQ(c->as("kiv.test.IOther"), nullptr);

    kivtest::ServicesGuard guard;
    kiv::componentServices().isRelatedClass = [](const std::string& wanted,
                                                 const std::string& interfaceId) {
        return wanted == "kiv.test.IOther" && interfaceId == kivtest::kWidgetInterface;
    };
    EXPECT_EQ(c->as("kiv.test.IOther"), c);

    classes.widget->unload();  // the bundle went away
    for (const char* id : {"", "kiv.IComponent", kivtest::kWidgetInterface}) {
        EXPECT_EQ(c->as(id), nullptr) << id;
    }
    EXPECT_EQ(classes.widget->create(nullptr), nullptr);
}

TEST_F(ComponentProxyTest, CreationDispatchesOnTheFormOfTheId) {
    kivtest::ServicesGuard guard;
    static std::string moduleUrl;
    static std::wstring modulePath;
    static std::vector<std::string> loaded;
    moduleUrl.clear();
    modulePath.clear();
    loaded.clear();
    auto& services = kiv::componentServices();
    services.createModule = [](const std::string& url, IComponent*) -> IComponent* {
        moduleUrl = url;
        return nullptr;
    };
    services.createModuleByUrl = [](const std::wstring& path, IComponent*) -> IComponent* {
        modulePath = path;
        return nullptr;
    };
    services.loadBundle = [](const std::string& name) {
        loaded.push_back(name);
        return false;
    };

    EXPECT_EQ(kiv::createComponent("ab", nullptr), nullptr);
    kiv::createComponent(":lib/x/main.jm", nullptr);
    EXPECT_EQ(moduleUrl, ":lib/x/main.jm");
    kiv::createComponent(std::wstring(L"/data/模块/main.jm"), nullptr);
    EXPECT_EQ(modulePath, L"/data/模块/main.jm");

    // ComponentInfo knows module urls but not module files.
    modulePath.clear();
    EXPECT_EQ(kiv::ComponentInfo::createBy("/data/main.jm", nullptr), nullptr);
    EXPECT_TRUE(modulePath.empty());
    EXPECT_TRUE(loaded.empty());  // "/data/main" is no bundle name

    // Only well-formed bundle names reach the bundle loader.
    loaded.clear();
    for (const char* id : {"kiv.other.Thing", "../../lib/evil.Thing", "kiv..x.Thing",
                           "kiv/gui.Thing", "kiv.gui .Thing", "NoDot"}) {
        EXPECT_EQ(kiv::createComponent(id, nullptr), nullptr) << id;
    }
    EXPECT_EQ(loaded, std::vector<std::string>{"kiv.other"});
}

TEST_F(ComponentProxyTest, AClassIdOfAnUnloadedBundleLoadsItThenCreates) {
    kivtest::ServicesGuard guard;
    static kivtest::WidgetClasses* registry = nullptr;
    static kiv::MetaObject* late = nullptr;
    registry = &classes;
    late = nullptr;
    kiv::componentServices().loadBundle = [](const std::string& name) {
        if (name != "kiv.late") return false;
        late = new kiv::MetaObject(&registry->bundle(), "kiv.late.Widget", "kiv.late.IWidget",
                                   Widget::create, false);
        return kiv::ComponentFactory::instance().registerClass(late);
    };
    Component proxy(kiv::ComponentInfo("kiv.late.Widget").create(nullptr));
    EXPECT_TRUE(proxy.isValid());
    EXPECT_EQ(kiv::ComponentFactory::instance().findMetaObject("kiv.late.Widget"), late);
    proxy.release();
    kiv::ComponentFactory::instance().unregisterClass("kiv.late.Widget");
    EXPECT_EQ(kiv::ComponentInfo::nil().create(nullptr), nullptr);
}

TEST_F(ComponentProxyTest, TheLiveSingletonIsAnsweredAsItIs) {
    kivtest::ServicesGuard guard;
    static IComponent* live = nullptr;
    live = nullptr;
    kiv::componentServices().componentCreated = [](IComponent* c) -> uint64_t {
        if (c->metaObject().isSingleton()) live = c;
        return kiv::takeComponentHandle();
    };
    kiv::componentServices().liveSingleton = [](const std::string& id) -> IComponent* {
        return id == kivtest::kSingletonClass ? live : nullptr;
    };
    IComponent* first = kiv::createComponent(kivtest::kSingletonClass, nullptr);
    IComponent* second = kiv::createComponent(kivtest::kSingletonClass, nullptr);
    EXPECT_EQ(first, second);
    first->release();
    {
        Component proxy(first);  // letting go does not end a singleton either
    }
    EXPECT_EQ(trace.destroyed, 0);
    delete first;
}

TEST(ComponentOrder, DerivesItemsAndTextFromEachOther) {
    kiv::Order rect("x,y,w,h");
    EXPECT_EQ(rect.count(), 4);
    EXPECT_EQ(rect.getItem(2, "?"), "w");
    EXPECT_EQ(rect.getItem(4, "?"), "?");
    EXPECT_EQ(rect.getItem(-1, "?"), "?");

    kiv::Order sparse(",a,,b,");
    EXPECT_EQ(sparse.count(), 2);
    EXPECT_EQ(sparse.getItem(1, "?"), "b");

    kiv::Order built;
    EXPECT_TRUE(built.isEmpty());
    built.addItem("left");
    built.addItem("top");
    EXPECT_FALSE(built.isEmpty());
    EXPECT_EQ(built.string(), "left,top");
    EXPECT_EQ(built.getItem(1, "?"), "top");

    kiv::Order::nil().addItem("x");
    kiv::Order::nil() = rect;
    EXPECT_EQ(kiv::Order::nil().count(), 0);
    EXPECT_EQ(kiv::Order::nil().getItem(0, "?"), "?");
}

// A get appends the keys it wrote behind those the order's text named already.
TEST(ComponentOrder, AppendedItemsFollowTheTextsItems) {
    kiv::Order fromText("_id");
    fromText.addItem("_left");
    fromText.addItem("_top");
    EXPECT_EQ(fromText.count(), 3);
    EXPECT_EQ(fromText.getItem(0, "?"), "_id");
    EXPECT_EQ(fromText.getItem(2, "?"), "_top");
    EXPECT_EQ(fromText.string(), "_id,_left,_top");

    kiv::Order built;
    built.addItem("_width");
    EXPECT_EQ(built.count(), 1);
    built.addItem("_height");  // after the items were split from the text
    EXPECT_EQ(built.string(), "_width,_height");
    EXPECT_EQ(built.count(), 2);
    EXPECT_EQ(built.getItem(1, "?"), "_height");

    // A text that names no item: the appended one is its only item.
    kiv::Order blankText(",");
    EXPECT_EQ(blankText.count(), 0);
    blankText.addItem("_id");
    EXPECT_EQ(blankText.count(), 1);
    EXPECT_EQ(blankText.getItem(0, "?"), "_id");
}

TEST(ComponentInfo, KeepsItsIdInARecordProperty) {
    kiv::ComponentInfo info("kiv.gui.Button");
    kiv::data::Record record;
    EXPECT_TRUE(info.writeAsProperty("class", record));
    kiv::ComponentInfo read;
    EXPECT_TRUE(read.readAsProperty("class", record));
    EXPECT_EQ(read.instanceClassName(), "kiv.gui.Button");
    EXPECT_FALSE(read.readAsProperty("missing", record));
    kiv::ComponentInfo::nil() = info;
    EXPECT_FALSE(kiv::ComponentInfo::nil().isValid());
}

TEST(ComponentOwner, TellsItsWrapperOnceWhenDestroyed) {
    struct Wrapper : kiv::IOwnerWrapper {
        void onOwnerDestroyed(kiv::Owner* owner) override { told.push_back(owner); }
        std::vector<kiv::Owner*> told;
    };
    Wrapper wrapper;
    std::vector<kiv::Owner*> expected;
    {
        kiv::Owner owner(&wrapper, false);
        kiv::Owner detached(&wrapper, false);
        detached.detach();
        expected.push_back(&owner);
        EXPECT_EQ(owner.component(), nullptr);  // not a component
    }
    EXPECT_EQ(wrapper.told, expected);
}
