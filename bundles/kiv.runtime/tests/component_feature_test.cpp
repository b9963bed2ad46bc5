#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "component_testkit.h"
#include "kiv/component/component.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/feature.h"

using kiv::Feature;
using kiv::FeatureDefine;
using kiv::IComponent;
using kivtest::Widget;

namespace {

// Feature definitions of the tests: a type id, its parent type and the procedures a class must
// have. Handed to the component core as opaque definitions.
struct FeatureType {
    std::string name;
    std::string parent;
    std::vector<std::string> procedures;
};

const FeatureType& typeOf(const FeatureDefine& define) {
    return *reinterpret_cast<const FeatureType*>(&define);
}

std::map<std::string, FeatureType>& featureTypes() {
    static std::map<std::string, FeatureType> types = {
        {"kiv.test.feature.Base", {"kiv.test.feature.Base", "", {}}},
        {"kiv.test.feature.Resettable",
         {"kiv.test.feature.Resettable", "kiv.test.feature.Base", {"reset"}}},
        {"kiv.test.feature.Printable", {"kiv.test.feature.Printable", "", {"print"}}},
    };
    return types;
}

class ComponentFeatureTest : public ::testing::Test {
protected:
    void SetUp() override {
        Widget::nextTrace = &trace;
        auto& services = kiv::componentServices();
        services.findFeatureDefine = [](const std::string& type) -> const FeatureDefine* {
            auto it = featureTypes().find(type);
            return it == featureTypes().end() ? nullptr
                                              : reinterpret_cast<const FeatureDefine*>(&it->second);
        };
        services.matchFeature = [](const FeatureDefine& define, const kiv::MetaObject* meta, bool,
                                   bool) {
            for (const auto& name : typeOf(define).procedures) {
                if (!meta->hasKpc(name)) return false;
            }
            return true;
        };
        services.featureName = [](const FeatureDefine& d) { return typeOf(d).name; };
        services.parentFeatureType = [](const FeatureDefine& d) { return typeOf(d).parent; };
    }
    void TearDown() override { Widget::nextTrace = nullptr; }

    kivtest::ServicesGuard guard;
    kivtest::WidgetClasses classes;
    Widget::Trace trace;
};

}  // namespace

TEST_F(ComponentFeatureTest, BindsOnlyComponentsOfAMatchingClass) {
    kiv::Component widget(kiv::createComponent(kivtest::kWidgetClass, nullptr));
    Feature resettable("kiv.test.feature.Resettable", widget.component());
    EXPECT_TRUE(resettable.isValid());
    EXPECT_EQ(resettable.name(), "kiv.test.feature.Resettable");
    static_cast<Widget*>(widget.component())->value = 5;
    int64_t none = 0;
    void* args[] = {&none};
    EXPECT_EQ(resettable.kpc("reset", args), kiv::RESULT_OK);
    EXPECT_EQ(static_cast<Widget*>(widget.component())->value, 0);

    Feature printable("kiv.test.feature.Printable", widget.component());
    EXPECT_FALSE(printable.isValid());
    Feature unknown("kiv.test.feature.Unknown", widget.component());
    EXPECT_FALSE(unknown.isValid());
    EXPECT_EQ(unknown.name(), "");
}

TEST_F(ComponentFeatureTest, ARefusedAttachUnbindsWithoutReleasing) {
    kiv::Component first(kiv::createComponent(kivtest::kWidgetClass, nullptr));
    kiv::Component second(kiv::createComponent(kivtest::kWidgetClass, nullptr));
    Feature handle("kiv.test.feature.Resettable", first.component());
    ASSERT_TRUE(handle.isValid());
    EXPECT_FALSE(handle.____attach("kiv.test.feature.Printable", second.component()));
    EXPECT_FALSE(handle.isValid());
    EXPECT_EQ(handle.name(), "kiv.test.feature.Printable");  // the new definition stays
    EXPECT_TRUE(first.isValid());
    EXPECT_EQ(trace.destroyed, 0);
}

TEST_F(ComponentFeatureTest, HandlesNeverReleaseButReleaseDoes) {
    kiv::Component owner(kiv::createComponent(kivtest::kWidgetClass, nullptr));
    {
        Feature handle("kiv.test.feature.Base", owner.component());
        Feature copy(handle);
        Feature assigned;
        assigned = copy;
        EXPECT_EQ(assigned.component(), owner.component());
    }
    EXPECT_TRUE(owner.isValid());

    Feature handle("kiv.test.feature.Base", owner.component());
    Feature watcher(&handle);
    handle.release();
    EXPECT_EQ(trace.destroyed, 1);
    EXPECT_FALSE(owner.isValid());
    EXPECT_FALSE(watcher.isValid());
    EXPECT_EQ(watcher.component(), nullptr);
    EXPECT_EQ(watcher.kpc("reset", nullptr), kiv::RESULT_NONE);
    EXPECT_EQ(watcher.absPath(L"x"), L"");
}

TEST_F(ComponentFeatureTest, CreateByComponentInfoKeepsOnlyAMatchingComponent) {
    Feature printable("kiv.test.feature.Printable", nullptr);
    EXPECT_FALSE(printable.createByComponentInfo(kivtest::kWidgetClass));
    EXPECT_EQ(trace.destroyed, 1);  // created, did not match, released

    Feature resettable("kiv.test.feature.Resettable", nullptr);
    ASSERT_TRUE(resettable.createByComponentInfo(kivtest::kWidgetClass));
    EXPECT_EQ(resettable.component()->parent(), nullptr);
    resettable.release();
    EXPECT_EQ(trace.destroyed, 2);

    Feature undefined;
    EXPECT_FALSE(undefined.createByComponentInfo(kivtest::kWidgetClass));
    EXPECT_EQ(trace.destroyed, 2);
}

TEST_F(ComponentFeatureTest, AClassOfferingAFeatureOffersItsAncestors) {
    kiv::MetaObject meta(nullptr, "kiv.test.Foo", "kiv.test.IFoo", nullptr, false);
    kiv::data::Record define;
    define.setValueByName("interface", "kiv.test.IFoo");
    define.get("features").push("f").setValueByName("name", "kiv.test.feature.Resettable");
    define.get("features").push("g").setValueByName("name", "kiv.test.feature.Unknown");
    ASSERT_TRUE(meta.setDefine(define, nullptr, 0));
    EXPECT_TRUE(meta.hasFeature("kiv.test.feature.Resettable"));
    EXPECT_TRUE(meta.hasFeature("kiv.test.feature.Base"));
    EXPECT_FALSE(meta.hasFeature("kiv.test.feature.Unknown"));

    // A parent chain that loops still ends.
    featureTypes()["kiv.test.feature.Base"].parent = "kiv.test.feature.Resettable";
    kiv::MetaObject looping(nullptr, "kiv.test.Bar", "kiv.test.IBar", nullptr, false);
    looping.addFeature("kiv.test.feature.Base");
    EXPECT_EQ(looping.features().size(), 2u);
    featureTypes()["kiv.test.feature.Base"].parent = "";
}

TEST_F(ComponentFeatureTest, AFeatureIsFoundByItsWholeNameAlsoInsideALongerText) {
    kiv::MetaObject meta(nullptr, "kiv.test.Foo", "kiv.test.IFoo", nullptr, false);
    EXPECT_FALSE(meta.hasFeature("kiv.test.feature.Base"));
    // Added after the class was set up, as a feature match records one.
    meta.addFeature("kiv.test.feature.Resettable");
    const std::string text = "kiv.test.feature.Resettable.more";
    const std::string_view whole = std::string_view(text).substr(0, text.size() - 5);
    struct Case {
        std::string_view name;
        bool offered;
    };
    const Case cases[] = {
        {whole, true},
        {"kiv.test.feature.Base", true},  // its parent, added with it
        {std::string_view(text), false},
        {whole.substr(0, whole.size() - 1), false},
        {"kiv.test.feature.base", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(meta.hasFeature(c.name), c.offered) << c.name;
    // Added again from a text that goes at once: filed once, and still found.
    meta.addFeature(std::string("kiv.test.feature.Resettable"));
    EXPECT_EQ(meta.features().size(), 2u);
    EXPECT_TRUE(meta.hasFeature(std::string("kiv.test.feature.") + "Resettable"));
}

TEST_F(ComponentFeatureTest, FeaturesRecordedWhileOtherThreadsAskAreNeitherLostNorTorn) {
    // Many features, so a class's sets grow past several table sizes while being read; a few
    // classes in turn, as a race shows only now and then.
    constexpr int kFeatures = 300;
    constexpr int kClasses = 20;
    std::vector<std::string> names;
    for (int i = 0; i < kFeatures; ++i) {
        names.push_back("kiv.test.feature.Stress" + std::to_string(i));
        featureTypes()[names.back()] = {names.back(), "", {}};
    }
    std::atomic<int> faults{0};
    for (int round = 0; round < kClasses; ++round) {
        kiv::MetaObject meta(nullptr, "kiv.test.Foo", "kiv.test.IFoo", nullptr, false);
        std::atomic<int> recorded{0};
        std::atomic<bool> done{false};
        auto ask = [&] {
            while (!done.load()) {
                const int known = recorded.load();
                // What was recorded stays found; the ordered names hold at least as many.
                for (int i = 0; i < known; ++i) {
                    if (!meta.hasFeature(names[static_cast<std::size_t>(i)])) ++faults;
                }
                if (meta.features().size() < static_cast<std::size_t>(known)) ++faults;
            }
        };
        std::vector<std::thread> askers;
        for (int t = 0; t < 3; ++t) askers.emplace_back(ask);
        for (int i = 0; i < kFeatures; ++i) {
            meta.addFeature(names[static_cast<std::size_t>(i)]);
            recorded.store(i + 1);
        }
        done.store(true);
        for (std::thread& asker : askers) asker.join();
        EXPECT_EQ(meta.features().size(), static_cast<std::size_t>(kFeatures));
    }
    EXPECT_EQ(faults.load(), 0);
    for (const std::string& name : names) featureTypes().erase(name);
}
