// The plug slots of the bundles' components: order, checks, owner notices and plugged
// components that are released.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "component_testkit.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/interfacecast.h"
#include "kiv/component/plugslots.h"
#include "kiv/component/typedfeature.h"

namespace {

using kiv::IComponent;
using kivtest::Widget;

constexpr char kResettable[] = "kiv.test.feature.Resettable";
constexpr char kPrintable[] = "kiv.test.feature.Printable";
using Resettable = kiv::TypedFeature<kResettable>;
using Printable = kiv::TypedFeature<kPrintable>;

// Feature definitions of the tests: the procedures a class must have.
std::map<std::string, std::vector<std::string>>& slotFeatureTypes() {
    static std::map<std::string, std::vector<std::string>> types = {
        {kResettable, {"reset"}},
        {kPrintable, {"print"}},
    };
    return types;
}

// An interface that names its id: a component must also answer it through as().
class IGadget : public kiv::BasicComponent {
public:
    KIV_INTERFACE(IGadget, "kiv.test.IGadget")
};
class Gadget : public IGadget {};  // no class registered: it answers no id

// Owns the slots and notes what it hears as "slot+name" and "slot-name"; during each removal
// notice it notes whether the slot being watched names the plug as being released.
class Owner : public kiv::BasicComponent {
public:
    std::vector<std::string> heard;
    std::map<const IComponent*, std::string> names;
    const kiv::detail::PlugSlotBase* watch = nullptr;
    std::vector<bool> releasing;

    void onInstallPlug(const std::string& slot, IComponent* plug) override {
        heard.push_back(slot + "+" + names[plug]);
    }
    void onUninstallPlug(const std::string& slot, IComponent* plug) override {
        heard.push_back(slot + "-" + names[plug]);
        if (watch != nullptr) releasing.push_back(watch->releasing() == plug);
    }
};

class PlugSlotsTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& services = kiv::componentServices();
        services.findFeatureDefine = [](const std::string& type) -> const kiv::FeatureDefine* {
            auto it = slotFeatureTypes().find(type);
            return it == slotFeatureTypes().end()
                       ? nullptr
                       : reinterpret_cast<const kiv::FeatureDefine*>(&it->second);
        };
        services.matchFeature = [](const kiv::FeatureDefine& define, const kiv::MetaObject* meta,
                                   bool, bool) {
            for (const auto& name : *reinterpret_cast<const std::vector<std::string>*>(&define)) {
                if (!meta->hasKpc(name)) return false;
            }
            return true;
        };
    }
    ~PlugSlotsTest() override {
        for (IComponent* widget : widgets_) widget->release();
    }

    IComponent* widget(const std::string& name) {
        IComponent* made = kiv::createComponent(kivtest::kWidgetClass, nullptr);
        owner.names[made] = name;
        widgets_.push_back(made);
        return made;
    }
    // Releases a widget made by widget() before the test ends.
    void release(IComponent* made) {
        widgets_.erase(std::find(widgets_.begin(), widgets_.end(), made));
        made->release();
    }

    kivtest::ServicesGuard guard;
    kivtest::WidgetClasses classes;
    Owner owner;

private:
    std::vector<IComponent*> widgets_;
};

template <class Slot>
std::vector<IComponent*> plugsOf(const Slot& slot) {
    std::vector<IComponent*> out;
    slot.components(out);
    return out;
}

TEST_F(PlugSlotsTest, AMultipleSlotKeepsPlugOrderAndRefusesWhatDoesNotFit) {
    kiv::PlugSlotM<Widget> slot("Widgets", &owner);
    IComponent* a = widget("a");
    IComponent* b = widget("b");
    IComponent* c = widget("c");
    kiv::BasicComponent stranger;
    EXPECT_TRUE(slot.add(a));
    EXPECT_TRUE(slot.add(b));
    EXPECT_TRUE(slot.add(c));
    EXPECT_FALSE(slot.add(b));  // plugged already
    EXPECT_FALSE(slot.add(&stranger));
    EXPECT_FALSE(slot.add(nullptr));
    EXPECT_EQ(slot.at(1), static_cast<Widget*>(b));
    EXPECT_EQ(slot.at(3), nullptr);

    EXPECT_TRUE(slot.remove(b));
    EXPECT_FALSE(slot.remove(b));
    EXPECT_FALSE(slot.contains(b));
    EXPECT_EQ(plugsOf(slot), (std::vector<IComponent*>{a, c}));
    EXPECT_EQ(slot.at(1), static_cast<Widget*>(c));  // the gap is closed
    slot.clear();
    EXPECT_EQ(slot.count(), 0);
    EXPECT_EQ(owner.heard, (std::vector<std::string>{"Widgets+a", "Widgets+b", "Widgets+c",
                                                     "Widgets-b", "Widgets-a", "Widgets-c"}));
}

TEST_F(PlugSlotsTest, AnInterfaceWithAnIdTakesOnlyComponentsThatAnswerIt) {
    kiv::PlugSlotS<IGadget> single("Gadget", &owner);
    kiv::PlugSlotM<IGadget> multiple("Gadgets", &owner);
    Gadget gadget;  // of the C++ type, but its class answers no id
    EXPECT_TRUE(single.plug(&gadget));
    EXPECT_EQ(single.get(), nullptr);
    EXPECT_FALSE(multiple.add(&gadget));
    EXPECT_TRUE(owner.heard.empty());
}

TEST_F(PlugSlotsTest, ASingleSlotTellsTheRemovalBeforeTheInstallation) {
    kiv::PlugSlotS<Widget> slot("Widget", &owner);
    IComponent* a = widget("a");
    IComponent* b = widget("b");
    kiv::BasicComponent stranger;
    EXPECT_TRUE(slot.plug(a));
    EXPECT_TRUE(slot.plug(b));
    EXPECT_EQ(slot.get(), static_cast<Widget*>(b));
    EXPECT_TRUE(slot.plug(&stranger));  // not a widget: the slot ends empty
    EXPECT_EQ(slot.component(), nullptr);
    EXPECT_TRUE(slot.plug(a));
    EXPECT_TRUE(slot.unplug());
    EXPECT_EQ(owner.heard, (std::vector<std::string>{"Widget+a", "Widget-a", "Widget+b", "Widget-b",
                                                     "Widget+a", "Widget-a"}));
}

TEST_F(PlugSlotsTest, AReleasedPlugLeavesTheSlotAndIsNamedWhileTheOwnerHears) {
    kiv::PlugSlotM<Widget> slot("Widgets", &owner);
    owner.watch = &slot;
    IComponent* a = widget("a");
    IComponent* b = widget("b");
    slot.add(a);
    slot.add(b);
    release(a);
    EXPECT_EQ(plugsOf(slot), (std::vector<IComponent*>{b}));
    EXPECT_EQ(slot.releasing(), nullptr);
    slot.remove(b);
    EXPECT_EQ(owner.heard,
              (std::vector<std::string>{"Widgets+a", "Widgets+b", "Widgets-a", "Widgets-b"}));
    EXPECT_EQ(owner.releasing, (std::vector<bool>{true, false}));
}

TEST_F(PlugSlotsTest, ASingleSlotNamesItsReleasedPlugToo) {
    kiv::PlugSlotS<Widget> slot("Widget", &owner);
    kiv::FeaturePlugSlotS<Resettable> feature("Store", &owner);
    IComponent* a = widget("a");
    IComponent* b = widget("b");
    slot.plug(a);
    feature.plug(b);
    owner.watch = &slot;
    release(a);
    owner.watch = &feature;
    release(b);
    EXPECT_EQ(slot.component(), nullptr);
    EXPECT_EQ(feature.component(), nullptr);
    EXPECT_FALSE(feature.feature().isValid());
    EXPECT_EQ(owner.heard,
              (std::vector<std::string>{"Widget+a", "Store+b", "Widget-a", "Store-b"}));
    EXPECT_EQ(owner.releasing, (std::vector<bool>{true, true}));
    EXPECT_EQ(feature.releasing(), nullptr);
}

TEST_F(PlugSlotsTest, AFeatureSlotTakesOnlyComponentsWithTheFeature) {
    kiv::FeaturePlugSlotM<Resettable> resettable("Resettable", &owner);
    kiv::FeaturePlugSlotM<Printable> printable("Printable", &owner);
    IComponent* a = widget("a");
    EXPECT_FALSE(printable.add(a));
    ASSERT_TRUE(resettable.add(a));
    EXPECT_FALSE(resettable.add(a));
    ASSERT_NE(resettable.at(0), nullptr);
    EXPECT_EQ(resettable.at(0)->component(), a);
    EXPECT_EQ(resettable.at(1), nullptr);
    static_cast<Widget*>(a)->value = 9;
    int64_t none = 0;
    void* args[] = {&none};
    EXPECT_EQ(resettable.at(0)->kpc("reset", args), kiv::RESULT_OK);
    EXPECT_EQ(static_cast<Widget*>(a)->value, 0);
    release(a);
    EXPECT_EQ(resettable.count(), 0);
    EXPECT_EQ(owner.heard, (std::vector<std::string>{"Resettable+a", "Resettable-a"}));
}

TEST_F(PlugSlotsTest, ASingleFeatureSlotReplacesItsPlugAfterTellingTheOwner) {
    IComponent* a = widget("a");
    IComponent* b = widget("b");
    {
        kiv::FeaturePlugSlotS<Resettable> slot("Store", &owner);
        EXPECT_TRUE(slot.plug(a));
        EXPECT_TRUE(slot.plug(b));
        EXPECT_EQ(slot.component(), b);
        EXPECT_TRUE(slot.feature().isValid());

        // Without the feature: nothing is bound, the answer is still true.
        kiv::FeaturePlugSlotS<Printable> other("Print", &owner);
        EXPECT_TRUE(other.plug(a));
        EXPECT_EQ(other.component(), nullptr);

        release(b);
        EXPECT_EQ(slot.component(), nullptr);
        EXPECT_TRUE(slot.plug(a));
    }  // the slot goes quietly
    EXPECT_EQ(owner.heard,
              (std::vector<std::string>{"Store+a", "Store-a", "Store+b", "Store-b", "Store+a"}));
    release(a);
    EXPECT_EQ(owner.heard.size(), 5u);
}

}  // namespace
