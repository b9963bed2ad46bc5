// A window of containers in a fresh process: a vertical widget container holding a splitter, a
// tab widget with pages and a stacked widget, all made by id and set up from property records;
// a tab switch and a close request reach the listener, "setCurrentIndex" works by name, and the
// tree read back with fresh orders, saved with "____order" and applied to a fresh tree reads
// back the same.

#include <gtest/gtest.h>

#include <QTabWidget>
#include <cstdio>
#include <string>
#include <vector>

#include "guitestsupport.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"

namespace {

using guitest::call;
using kiv::IComponent;
using kiv::Order;
using kiv::data::Record;

// One component of the tree: its class, its parent's place in the tree, its properties.
struct Node {
    const char* classId;
    int parent;  // -1: the window
    std::vector<const char*> properties;
};

const std::vector<Node> kTree = {
    {"kiv.gui.WidgetContainer", -1, {"LayoutType", "BackgroundColor", "Geometry"}},
    {"kiv.gui.Splitter", 0, {"SizesString", "OrientationType"}},
    {"kiv.gui.TabWidget", 0, {"Label", "TabPosition", "Closeable"}},
    {"kiv.gui.StackedWidget", 0, {"CurrentIndex"}},
};

// The property records the first tree is set up from (defaults keys, no order).
void fill(Record& records) {
    auto& window = records.push("0");
    window.push("LayoutType").setValueByName("_type", 2);
    window.push("BackgroundColor").setValueByName("_color", std::string("10,20,30"));
    auto& geometry = window.push("Geometry");
    geometry.setValueByName("_left", 0);
    geometry.setValueByName("_top", 0);
    geometry.setValueByName("_width", 600);
    geometry.setValueByName("_height", 400);
    auto& splitter = records.push("1");
    splitter.push("SizesString").setValueByName("_sizes", std::string("150,450"));
    splitter.push("OrientationType").setValueByName("_orientationType", 1);
    auto& tabs = records.push("2");
    tabs.push("Label").setValueByName("_label", std::wstring(L"一,二"));
    tabs.push("TabPosition").setValueByName("_tabPosition", 1);
    tabs.push("Closeable").setValueByName("_closeable", true);
    records.push("3").push("CurrentIndex").setValueByName("_index", 1);
}

// Makes the tree: containers placed in their parent's layout, pages and panes added.
std::vector<IComponent*> build() {
    std::vector<IComponent*> made;
    for (const Node& node : kTree) {
        IComponent* parent = node.parent >= 0 ? made[node.parent] : nullptr;
        made.push_back(kiv::createComponent(std::string(node.classId), parent));
    }
    for (int i = 0; i < 2; ++i) {
        IComponent* pane = kiv::createComponent(std::string("kiv.gui.Widget"), made[1]);
        call(made[1], "addWidget", {&pane});
        IComponent* page = nullptr;
        call(made[2], "addPage", {&page});
        call(made[3], "addPage", {&page});
    }
    return made;
}

// Applies each property record, with its "____order" when it has one.
bool applyRecords(const std::vector<IComponent*>& tree, const Record& records) {
    bool ok = true;
    for (unsigned int i = 0; i < records.count(); ++i) {
        const Record& node = records.const_at(i);
        IComponent* component = tree[std::stoi(node.keyword())];
        for (unsigned int p = 0; p < node.count(); ++p) {
            const Record& values = node.const_at(p);
            std::string orderText;
            values.getValueByName("____order", orderText);
            const Order order(orderText);
            ok = component->setProperty(values.keyword(), values,
                                        orderText.empty() ? Order::nil() : order) == 3 &&
                 ok;
        }
    }
    return ok;
}

// Reads every property with a fresh order and keeps the order as "____order".
void saveRecords(const std::vector<IComponent*>& tree, Record& records) {
    for (std::size_t i = 0; i < kTree.size(); ++i) {
        Record& node = records.push(std::to_string(i));
        for (const char* property : kTree[i].properties) {
            Record& values = node.push(property);
            Order order;
            if (tree[i]->getProperty(property, values, order) == 3) {
                values.setValueByName("____order", order.string());
            }
        }
    }
}

int containersEndToEnd() {
    int failures = 0;
    auto check = [&](bool ok, const char* what) {
        if (!ok) std::fprintf(stderr, "failed: %s\n", what);
        failures += ok ? 0 : 1;
    };
    guitest::loadBundles();
    guitest::application();
    IComponent* spy = kiv::createComponent(std::string("kiv.guitest.Spy"), nullptr);
    std::vector<IComponent*> first = build();
    Record records;
    fill(records);
    check(applyRecords(first, records), "the records apply");
    check(
        kiv::connectSignal(first[2], kiv::EventId("kiv.gui.signal.container.currentChanged", "!l"),
                           spy, "onCurrentChanged", false) &&
            kiv::connectSignal(first[2], kiv::EventId("kiv.gui.signal.tab.closeRequested", "!l"),
                               spy, "onCloseRequested", false),
        "the spy listens to the tabs");
    call(first[0], "show");
    int index = 1;
    check(call(first[2], "setCurrentIndex", {&index}) == 3, "setCurrentIndex by name");
    Q_EMIT static_cast<QTabWidget*>(guitest::qtWidget(first[2]))->tabCloseRequested(0);
    check(guitest::records(spy) ==
              std::vector<std::wstring>{L"currentChanged 1", L"closeRequested 0"},
          "the switch and the close request reached the spy");
    std::wstring label;
    check(call(first[2], "getLabel", {&label}) == 3 && label == L"一,二", "the tab texts");

    Record saved;
    saveRecords(first, saved);
    std::vector<IComponent*> second = build();
    check(applyRecords(second, saved), "the saved records apply to a fresh tree");
    Record again;
    saveRecords(second, again);
    check(Record::compare(saved, again), "the fresh tree reads back the same records");

    for (IComponent* root : {first[0], second[0]}) root->release();
    spy->release();
    guitest::unloadBundles();
    return failures == 0 ? 0 : 1;
}

const bool containerScenariosRegistered =
    guitest::registerScenario("containers", &containersEndToEnd);

TEST(GuiContainerEndToEnd, AWindowOfContainersSavedAndRebuilt) {
    ASSERT_TRUE(containerScenariosRegistered);
    std::string output;
    EXPECT_EQ(guitest::runScenarioProcess("containers", output), 0) << output;
}

}  // namespace
