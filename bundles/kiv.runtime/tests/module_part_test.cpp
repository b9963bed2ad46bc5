#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "component_testkit.h"
#include "kiv/component/componentfactory.h"
#include "kiv/component/icomponent.h"
#include "kiv/data/record.h"
#include "kiv/module/connectors.h"
#include "kiv/module/part.h"

namespace {

using kiv::IComponent;
using kiv::data::Record;
using kivtest::Widget;
using newmodule::Connector;
using newmodule::Part;

// Journals the calls it receives, with whether the part held a component at that moment.
class RecordingConnector : public Connector {
public:
    RecordingConnector(std::vector<std::string>& journal, std::string name)
        : journal_(journal), name_(std::move(name)) {}
    void connect(Part& part) override { note("connect", part); }
    void disconnect(Part& part) override { note("disconnect", part); }

private:
    void note(const char* what, Part& part) {
        journal_.push_back(name_ + " " + what + (part.component() ? " live" : " none"));
    }
    std::vector<std::string>& journal_;
    std::string name_;
};

class ModulePartTest : public ::testing::Test {
protected:
    Widget* widget() {
        return static_cast<Widget*>(
            kiv::ComponentFactory::instance().createComponent(kivtest::kWidgetClass, nullptr));
    }
    static void addValue(Record& properties, const char* name, int value,
                         const char* order = nullptr) {
        Record& child = properties.push(name);
        child.setValueByName(order ? "v" : "value", value);
        if (order) child.setValueByName("____order", std::string(order));
    }

    kivtest::WidgetClasses classes;
    std::vector<std::string> journal;
    RecordingConnector first{journal, "first"};
    RecordingConnector second{journal, "second"};
};

TEST_F(ModulePartTest, BindingAndClearingCallTheConnectorsInOrder) {
    Part part;
    part.addConnector("a", &first);
    part.addConnector("b", &second);
    part.setComponent(nullptr);  // nothing bound: nothing connected
    part.clearComponent();       // nothing held: nothing disconnected
    EXPECT_TRUE(journal.empty());

    Widget* made = widget();
    part.setComponent(made);
    part.setComponent(made);  // the same component again changes nothing
    part.clearComponent();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"first connect live", "second connect live",
                                        "first disconnect live", "second disconnect live"}));
    EXPECT_TRUE(made->alive);
    made->release();
}

TEST_F(ModulePartTest, AnotherComponentReplacesTheFirstThroughDisconnect) {
    Part part;
    part.addConnector("a", &first);
    Widget* one = widget();
    Widget* two = widget();
    part.setComponent(one);
    part.setComponent(two);
    EXPECT_EQ(part.component(), two);
    EXPECT_EQ(journal, (std::vector<std::string>{"first connect live", "first disconnect live",
                                                 "first connect live"}));
    one->release();
    two->release();
}

TEST_F(ModulePartTest, StoredPropertiesWaitForACustomFeaturesComponent) {
    Record properties("properties");
    addValue(properties, "Value", 4);
    Part custom;
    custom.flags = Part::kFeature | Part::kCustomFeature;
    custom.addConnector("a", &first);
    custom.applyProperties(properties);
    EXPECT_EQ(custom.storedProperties().count(), 1u);
    custom.addConnector("b", &second);

    Widget* made = widget();
    journal.clear();
    custom.setComponent(made);
    EXPECT_EQ(made->value, 4);  // applied before the connectors hear of it
    EXPECT_EQ(journal.front(), "first connect live");

    // A reference part keeps what it was given and never applies it.
    Part reference;
    reference.flags = Part::kBuilt | Part::kReference | Part::kNotOwned;
    addValue(properties, "Value", 9);
    reference.applyProperties(properties);
    Widget* plugged = widget();
    reference.setComponent(plugged);
    EXPECT_EQ(plugged->value, 0);
    reference.dispose();
    EXPECT_TRUE(plugged->alive);  // not owned: not released
    plugged->release();
}

TEST_F(ModulePartTest, PropertiesAreSetWithTheirOrderAndEmptyOnesAreSkipped) {
    Part part(widget());
    Widget& made = *static_cast<Widget*>(part.component());
    Record properties("properties");
    addValue(properties, "Value", 6, "v");
    properties.push("Empty");  // no properties: skipped
    Record& nested = properties.push("Nested");
    nested.setValueByName("a", Record("inner"));  // an empty record value first: skipped
    EXPECT_TRUE(part.applyProperties(properties));
    EXPECT_EQ(made.value, 6);
}

TEST_F(ModulePartTest, OwnedComponentIsReleasedWithThePartAndAGoneOneReadsAsNone) {
    Widget::Trace trace;
    Widget::nextTrace = &trace;
    {
        Part owned(widget());
        Part notOwned(widget());
        notOwned.flags = Part::kNotOwned;
        IComponent* kept = notOwned.component();
        Widget::nextTrace = nullptr;
        Part released(widget());
        released.component()->release();
        EXPECT_EQ(released.component(), nullptr);
        released.addConnector("a", &first);
        released.clearComponent();  // the component went elsewhere: nothing to disconnect
        EXPECT_TRUE(journal.empty());
        notOwned.dispose();
        EXPECT_EQ(trace.destroyed, 0);
        kept->release();
    }
    EXPECT_EQ(trace.destroyed, 2);
}

}  // namespace
