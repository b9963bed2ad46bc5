// The design layer's tab order: numbering by clicks on the labels, removal, the stored
// "taborder" record and the Qt focus chain it sets.

#include <QTabWidget>
#include <algorithm>
#include <map>
#include <random>

#include "designer_testsupport.h"
#include "kiv.gui/designer/taborder.h"

namespace {

using designertest::DesignLayerTest;
using kiv::data::Record;
namespace ui = kiv::gui::ui;

// Checks the tab order of a design layer on four buttons, A to D, changing it by clicks, deletion,
// renaming, moving and stored records. Label clicks count only after setActive(true). Results are
// read back in two ways: orders() shows the sequence of paths, and isPermutation() looks at the
// numbers stored in the entries. Stored orders pass through the layer's readTabOrder() and
// writeTabOrder(), which name nodes by their full path, so a rename or a move has to reach the
// entries as well.
class TabOrderTest : public DesignLayerTest {
protected:
    // Built as the runner builds a scene: in run mode the buttons keep their Tab focus.
    void SetUp() override {
        DesignLayerTest::SetUp();
        layer_->setMode(0);
        for (int i = 0; i < 4; ++i) {
            const std::string name(1, static_cast<char>('A' + i));
            ui::Node* node = add("scene." + name, "kiv.gui.Button", name);
            ASSERT_NE(node, nullptr);
            // The buttons start at x 10, 110, 210 and 310 and are 80 wide, so 20 pixels stay free
            // between them and a click point belongs to one button.
            node->widget()->setGeometry(10 + 100 * i, 10, 80, 24);
            nodes_.push_back(node);
        }
    }
    ui::DesignLayer::TabOrder& order() { return layer_->tabOrder(); }
    // Path to order, e.g. "A1 B2 C3 D4" sorted by order.
    std::string orders() {
        std::vector<std::string> paths;
        order().sortedPaths(paths);
        std::string out;
        for (std::size_t i = 0; i < paths.size(); ++i) {
            if (!out.empty()) out += ' ';
            // Keeps the part after the last dot, so "scene.box.A" gives "A". The number is the
            // place in the sorted list, not the stored order, so a gap in the stored numbers would
            // not show here; isPermutation() finds that.
            out += paths[i].substr(paths[i].rfind('.') + 1) + std::to_string(i + 1);
        }
        return out;
    }
    bool click(ui::Node* node) {
        // clickLabel() takes surface coordinates, so a point just inside the button's top left
        // corner is mapped to the surface first.
        return order().clickLabel(&surface_, node->widget()->mapTo(&surface_, QPoint(3, 3)));
    }
    // Sorts the stored orders and compares them with 1 to n. Orders 1, 1, 3 fail at the second
    // place, where 2 is expected, so duplicates and gaps are both caught. No entries at all count
    // as a permutation.
    bool isPermutation() {
        std::vector<int> seen;
        const Record& entries = order().entries();
        for (unsigned i = 0; i < entries.count(); ++i) {
            seen.push_back(entries.const_at(i).getValueByName("order").toInt32());
        }
        std::sort(seen.begin(), seen.end());
        for (std::size_t i = 0; i < seen.size(); ++i) {
            if (seen[i] != static_cast<int>(i + 1)) return false;
        }
        return true;
    }

    std::vector<ui::Node*> nodes_;
};

TEST_F(TabOrderTest, ClicksRenumberFromOneAndTheCounterResetsAfterTheLastButOne) {
    EXPECT_EQ(orders(), "A1 B2 C3 D4");
    EXPECT_FALSE(click(nodes_[3])) << "not in tab-order mode";
    order().setActive(true);
    // The first click gives D the number 1, and A, B and C each move back by one.
    EXPECT_TRUE(click(nodes_[3]));
    EXPECT_EQ(orders(), "D1 A2 B3 C4");
    EXPECT_FALSE(click(nodes_[3])) << "the label clicked last is skipped";
    EXPECT_TRUE(click(nodes_[2]));
    EXPECT_EQ(orders(), "D1 C2 A3 B4");
    EXPECT_EQ(order().current(), 2);
    // A already has place 3, so the order stays as it is. With three of the four placed, B can
    // only be the fourth, and the counter goes back to -1.
    EXPECT_TRUE(click(nodes_[0]));
    EXPECT_EQ(orders(), "D1 C2 A3 B4");
    EXPECT_EQ(order().current(), -1);
    EXPECT_TRUE(save_.enabled());
    // The point lies beyond the last button, which ends at x 390 and y 34, so no label is hit.
    EXPECT_FALSE(order().clickLabel(&surface_, QPoint(700, 500)));
}

TEST_F(TabOrderTest, AnyClickSequenceKeepsTheOrdersAPermutation) {
    // The fixed seed repeats the same clicks on each run, so a failure reported by sequence and
    // click can be reproduced.
    std::mt19937 random(71);
    order().setActive(true);
    // The order is not reset between sequences, so each starts from whatever state the one before
    // left, including a half-finished count.
    for (int sequence = 0; sequence < 200; ++sequence) {
        const int clicks = 1 + static_cast<int>(random() % 8);
        for (int i = 0; i < clicks; ++i) {
            // The result is ignored because a second click in a row on one label is refused; the
            // numbering must hold either way.
            click(nodes_[random() % nodes_.size()]);
            ASSERT_TRUE(isPermutation()) << "sequence " << sequence << " click " << i;
        }
    }
}

TEST_F(TabOrderTest, RemovingANodeClosesTheGap) {
    // Deleting the Qt widget is enough to drop the node's entry. C then moves from 3 to 2 and D
    // from 4 to 3.
    delete nodes_[1]->widget();
    EXPECT_EQ(orders(), "A1 C2 D3");
    EXPECT_TRUE(isPermutation());
}

TEST_F(TabOrderTest, AStoredOrderAppliesOnlyWhenItNamesEveryEntryOnce) {
    // The rejected lists come first and must leave A B C D untouched. "repeated" has the right
    // length of four but names B twice and A not at all, so comparing counts would not be enough.
    // "reversed" stays last because the checks after the loop rely on its order.
    const struct {
        const char* what;
        bool stored;
        std::vector<const char*> paths;
        const char* result;
    } cases[] = {
        {"fewer", true, {"scene.D", "scene.C", "scene.B"}, "A1 B2 C3 D4"},
        {"more", true, {"scene.D", "scene.C", "scene.B", "scene.A", "scene.A"}, "A1 B2 C3 D4"},
        {"unknown", true, {"scene.D", "scene.C", "scene.B", "scene.X"}, "A1 B2 C3 D4"},
        {"repeated", true, {"scene.D", "scene.C", "scene.B", "scene.B"}, "A1 B2 C3 D4"},
        {"none", false, {}, "A1 B2 C3 D4"},
        {"reversed", true, {"scene.D", "scene.C", "scene.B", "scene.A"}, "D1 C2 B3 A4"},
    };
    for (const auto& c : cases) {
        Record source;
        // The case "none" leaves the source without a "taborder" record, which differs from an
        // empty list.
        if (c.stored) {
            Record& list = source.push("taborder");
            for (const char* path : c.paths) list.push(path);
        }
        layer_->readTabOrder(source);
        EXPECT_EQ(orders(), c.result) << c.what;
    }
    std::string chain;
    QWidget* at = nodes_[3]->widget();
    // Other widgets may stand between the buttons in the chain, so the walk skips what is not one
    // of the nodes. The chain is circular and has no end to stop at, hence the bound of 50 steps.
    for (int step = 0; step < 50 && chain.size() < 4; ++step, at = at->nextInFocusChain()) {
        for (ui::Node* node : nodes_) {
            if (node->widget() == at) chain += node->name();
        }
    }
    EXPECT_EQ(chain, "DCBA") << "the Qt focus chain follows the stored order";
    Record saved;
    ASSERT_TRUE(layer_->writeTabOrder(saved));
    const Record& list = saved.const_at("taborder");
    ASSERT_EQ(list.count(), 4u);
    EXPECT_EQ(list.const_at(0).keyword(), "scene.D");
    EXPECT_EQ(list.const_at(3).keyword(), "scene.A");
    EXPECT_EQ(list.const_at(0).propertyCount(), 0u) << "no address is written";
}

TEST_F(TabOrderTest, ARenamedOrMovedNodeKeepsItsPlace) {
    ASSERT_TRUE(layer_->renameNodeAt("scene.B", "Second"));
    EXPECT_EQ(orders(), "A1 Second2 C3 D4");
    ui::Node* box = add("scene.box", "kiv.gui.GroupBox", "box");
    // The move changes A's path from "scene.A" to "scene.box.A" but not its place. The group box
    // gets no entry itself, since four are still listed.
    ASSERT_TRUE(nodes_[0]->moveTo(box));
    EXPECT_EQ(orders(), "A1 Second2 C3 D4");
    std::vector<std::string> paths;
    order().sortedPaths(paths);
    EXPECT_EQ(paths.front(), "scene.box.A");
    // Renamed or moved, a container takes the entries of what it holds along.
    ASSERT_TRUE(layer_->renameNodeAt("scene.box", "frame"));
    paths.clear();
    order().sortedPaths(paths);
    EXPECT_EQ(paths.front(), "scene.frame.A");
    ui::Node* outer = add("scene.outer", "kiv.gui.GroupBox", "outer");
    // The box is looked up by its new path, so the rename must have reached the layer's own lookup
    // as well as the entries.
    ASSERT_TRUE(layer_->nodeAt("scene.frame")->moveTo(outer));
    paths.clear();
    order().sortedPaths(paths);
    EXPECT_EQ(paths.front(), "scene.outer.frame.A");
    Record saved;
    ASSERT_TRUE(layer_->writeTabOrder(saved));
    layer_->readTabOrder(saved);
    EXPECT_EQ(orders(), "A1 Second2 C3 D4") << "the order written applies again";
}

// Uses the base fixture, which adds none of the four buttons, so the layer starts without entries.
// Writing then returns false and leaves no "taborder" in the record.
TEST_F(DesignLayerTest, NothingIsWrittenWithoutEntriesAndLabelsOnHiddenPagesAreNotHit) {
    Record saved;
    EXPECT_FALSE(layer_->writeTabOrder(saved));
    EXPECT_FALSE(saved.const_at("taborder").isValid());
    ui::Node* tabs = add("scene.tabs", "kiv.gui.TabWidget", "tabs");
    ASSERT_NE(add("scene.tabs.one", "kiv.gui.WidgetContainer", "one"), nullptr);
    ASSERT_NE(add("scene.tabs.two", "kiv.gui.WidgetContainer", "two"), nullptr);
    ui::Node* hidden = add("scene.tabs.two.ok", "kiv.gui.Button", "ok");
    ASSERT_NE(hidden, nullptr);
    tabs->widget()->setGeometry(0, 0, 300, 200);
    qobject_cast<QTabWidget*>(tabs->widget())->setCurrentIndex(0);
    ASSERT_FALSE(hidden->widget()->isVisible());
    // Without tab-order mode the first click would fail for that reason alone and prove nothing
    // about the hidden page.
    layer_->tabOrder().setActive(true);
    // Both clicks use this one point, so the current page is all that differs between them.
    const QPoint at = hidden->widget()->mapTo(&surface_, QPoint(3, 3));
    EXPECT_FALSE(layer_->tabOrder().clickLabel(&surface_, at));
    qobject_cast<QTabWidget*>(tabs->widget())->setCurrentIndex(1);
    EXPECT_TRUE(layer_->tabOrder().clickLabel(&surface_, at));
}

}  // namespace
