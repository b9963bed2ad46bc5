// The design layer: names and paths, adding and adopting components, properties by path,
// spacers, moves, copies and removal, the layout commands and their enabling, selection by path.

#include <QBoxLayout>
#include <QCoreApplication>
#include <QEvent>
#include <QLayout>
#include <QPointer>
#include <QSpacerItem>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>

#include "designer_testsupport.h"
#include "kiv.gui/features.h"
#include "kiv.gui/widget/iwidget.h"
#include "kiv/component/componentinfo.h"

namespace {

using designertest::DesignLayerTest;
using designertest::One;
using designertest::Props;
using kiv::data::Record;
namespace ui = kiv::gui::ui;

// The widget and layer code deletes some widgets later, and these tests run no event loop of their
// own. The null receiver makes Qt deliver the pending deferred deletes of every object, so a test
// must call this before it checks that such a widget or its node has gone.
void flushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The drag record of a drag start over the nodes.
struct Drag {
    // One offset serves both axes: Drag({box}, 10) is a grab 10 right of and 10 below the origin.
    // The entries keep the order in which the nodes are given, which lets a test hand them over
    // out of their order on screen.
    explicit Drag(std::initializer_list<ui::Node*> nodes, int offset = 0);
    Record record;
};

// Geometry is read when the record is built, in the coordinates of each widget's parent. A Drag
// made before a widget is moved would carry the old place, so the tests build it inside the call
// that takes it.
Drag::Drag(std::initializer_list<ui::Node*> nodes, int offset) {
    Record& drag = record;
    drag.setValueByName("offset.x", offset);
    drag.setValueByName("offset.y", offset);
    Record& widgets = drag.push("widgets");
    for (ui::Node* node : nodes) {
        Record& entry = widgets.push("w");
        // The node travels as a number that stands for the live object, so it has to outlive the
        // record. The entries share the keyword "w" and are told apart by position and by this
        // value.
        entry.setValueByName("node", ui::nodeNumber(node));
        const QRect geometry = node->widget()->geometry();
        entry.setValueByName("node.x", geometry.x());
        entry.setValueByName("node.y", geometry.y());
        entry.setValueByName("node.width", geometry.width());
        entry.setValueByName("node.height", geometry.height());
    }
}

// This full id picks the signal in heard(). The lines that come back spell it as
// "uidesigner.renamed", followed by the class id of the sender, the old path and the new path.
const wchar_t kRenamed[] = L"kiv.gui.signal.uidesigner.renamed";

// The number in a generated name is unique over the form, not within a parent: with three buttons
// on the surface, the one dropped into the group box becomes Button4, not Button1.
TEST_F(DesignLayerTest, NamesAreUniqueAcrossTheFormAndPathsFollowTheNodes) {
    std::vector<ui::Node*> buttons;
    for (int i = 0; i < 3; ++i) buttons.push_back(drop(&surface_, "kiv.gui.Button", "Button"));
    ui::Node* box = drop(&surface_, "kiv.gui.GroupBox", "GroupBox");
    ASSERT_NE(box, nullptr);
    buttons.push_back(drop(box->widget(), "kiv.gui.Button", "Button"));
    const struct {
        ui::Node* node;
        const char* path;
    } cases[] = {
        {layer_->rootNode(), "scene"}, {buttons[0], "scene.Button1"},
        {buttons[1], "scene.Button2"}, {buttons[2], "scene.Button3"},
        {box, "scene.GroupBox1"},      {buttons[3], "scene.GroupBox1.Button4"},
    };
    for (const auto& c : cases) {
        ASSERT_NE(c.node, nullptr) << c.path;
        EXPECT_EQ(c.node->path(), c.path);
        EXPECT_EQ(layer_->nodeAt(c.path), c.node) << c.path;
    }
    // A name made of digits is refused both by path through the layer and directly on the node,
    // and the refusal leaves the path as it was.
    EXPECT_FALSE(layer_->renameNodeAt("scene.Button1", "123"));
    EXPECT_FALSE(buttons[0]->setName("123", false));
    EXPECT_EQ(buttons[0]->path(), "scene.Button1");

    // A component added under an explicit name keeps it even when a node under another parent has
    // the same one, so both labels start as Label12. The clash arises when the move brings them
    // under one parent.
    ui::Node* inner = add("scene.GroupBox1.Label12", "kiv.gui.Label", "Label12");
    ui::Node* outer = add("scene.Label12", "kiv.gui.Label", "Label12");
    ASSERT_NE(inner, nullptr);
    ASSERT_NE(outer, nullptr);
    ASSERT_TRUE(outer->moveTo(box));
    // The moved node is the one that gives way. Its trailing number is dropped and the stem is
    // numbered afresh: Label12 is held, Label1 is free, so it becomes Label1.
    EXPECT_EQ(outer->path(), "scene.GroupBox1.Label1");
    EXPECT_EQ(inner->path(), "scene.GroupBox1.Label12");
    EXPECT_EQ(outer->widget()->parentWidget(), box->widget());
    // A move that also changes the name is reported as one rename from the old full path to the
    // new one, not as two steps. The adds and drops before it report none.
    EXPECT_EQ(heard(kRenamed),
              std::vector<std::wstring>{L"uidesigner.renamed kiv.gui.UiView scene.Label12 "
                                        L"scene.GroupBox1.Label1"});

    // Without clearing, the rename of the move would still be in the list and the exact comparison
    // below would fail.
    guitest::call(spy_.get(), "clear");
    EXPECT_TRUE(layer_->renameNodeAt("scene.GroupBox1.Label1", "Title"));
    EXPECT_EQ(heard(kRenamed),
              std::vector<std::wstring>{L"uidesigner.renamed kiv.gui.UiView scene.GroupBox1.Label1 "
                                        L"scene.GroupBox1.Title"});
    EXPECT_EQ(layer_->nodeAt("scene.GroupBox1.Title"), outer);
    EXPECT_EQ(layer_->nodeAt("scene.GroupBox1.Label1"), nullptr);
    // The component's own keyword has to follow the node's name, or the two would disagree after a
    // rename.
    EXPECT_EQ(outer->component()->keyword(), "Title");
    // Button2 sits under the scene and not in the group box, yet the rename is refused: unlike an
    // add with an explicit name, a rename asks for a name that is free in the whole form.
    EXPECT_FALSE(layer_->renameNodeAt("scene.GroupBox1.Title", "Button2"));
    EXPECT_EQ(outer->path(), "scene.GroupBox1.Title");
}

// Each node's record is made from the class record: it keeps its own class and texts as the
// class changes between adds and as one of them is written.
TEST_F(DesignLayerTest, EachNodesRecordKeepsItsOwnClassAndTexts) {
    // The class changes from label to button and back to label, so a record made for one class has
    // to survive the next add. The last two share a class, where shared text would show first.
    const struct {
        const char* name;
        const char* classId;
    } cases[] = {{"a", "kiv.gui.Label"},
                 {"b", "kiv.gui.Button"},
                 {"c", "kiv.gui.Label"},
                 {"d", "kiv.gui.Label"}};
    std::vector<ui::Node*> nodes;
    for (const auto& c : cases) {
        nodes.push_back(add(std::string("scene.") + c.name, c.classId, c.name));
        ASSERT_NE(nodes.back(), nullptr) << c.name;
    }
    // The two texts are written in different ways: one by setting a value, the other in place
    // through the string pointer. The in-place write would show up in a and c as well if their
    // records shared string storage with d.
    nodes[2]->record()->setValueByName("_template", std::string("tpl"));
    *nodes[3]->record()->getValueByName("_iconid").toStringPtr() = "icon";
    // Each node is checked for both texts, so the template may appear at index 2 alone and the
    // icon at index 3 alone; the other fields must read as empty.
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const Record& record = *nodes[i]->record();
        EXPECT_EQ(record.getValueByName("_component").toString(), cases[i].classId);
        EXPECT_EQ(record.getValueByName("_template").toString(), i == 2 ? "tpl" : "");
        EXPECT_EQ(record.getValueByName("_iconid").toString(), i == 3 ? "icon" : "");
    }
}

TEST_F(DesignLayerTest, DestroyingAContainerTakesTheRecordsOfAllItsNodes) {
    ui::Node* box = add("scene.box", "kiv.gui.GroupBox", "box");
    ASSERT_NE(box, nullptr);
    ASSERT_NE(add("scene.box.text", "kiv.gui.Label", "text"), nullptr);
    ASSERT_NE(add("scene.box.ok", "kiv.gui.Button", "ok"), nullptr);
    // The widget is deleted directly, not through the layer's removal, so the clean-up has to come
    // from the nodes' own destruction. The scene's record count then falls to 0, children
    // included.
    delete box->widget();
    EXPECT_EQ(layer_->nodeAt("scene.box"), nullptr);
    EXPECT_EQ(layer_->nodeAt("scene.box.ok"), nullptr);
    EXPECT_EQ(layer_->definition().const_at("scene").count(), 0u);
    // The name comes back under a different class, so neither the old node nor its old record may
    // linger at that path.
    EXPECT_NE(add("scene.box", "kiv.gui.Label", "box"), nullptr) << "the name is free again";
}

// A widget holds one node: a second one takes the first one's place, the first one's record
// goes and the second gets one of its own; a widget whose node is deleted lives on without one.
TEST_F(DesignLayerTest, AWidgetHoldsOneNodeAndLivesOnWithoutIt) {
    // The guarded pointer turns null if the widget is destroyed, which is how the test tells that
    // deleting the node left the widget alive.
    QPointer<QWidget> widget = new QWidget(&surface_);
    // Constructing a node is enough to attach it to the widget and register it with the layer
    // under its name, so the test keeps no owner for it.
    auto* first = new ui::Node(widget, layer_, "kiv.gui.Label", "first", false, ui::kPlainWidget,
                               static_cast<kiv::IComponent*>(nullptr));
    ASSERT_EQ(layer_->nodeAt("scene.first"), first);
    // From here on the first node is looked up by path and its pointer is no longer used, as the
    // second has taken its place on the widget.
    auto* second = new ui::Node(widget, layer_, "kiv.gui.Label", "second", false, ui::kPlainWidget,
                                static_cast<kiv::IComponent*>(nullptr));
    EXPECT_EQ(ui::Node::of(widget), second);
    EXPECT_EQ(layer_->nodeAt("scene.first"), nullptr);
    EXPECT_EQ(layer_->nodeAt("scene.second"), second);
    // Selecting the node first makes the deletion responsible for the selection too; a layer that
    // forgot this would keep a pointer to a deleted node.
    layer_->select(second);
    ui::Node::deleteOf(widget);
    EXPECT_EQ(ui::Node::of(widget), nullptr);
    EXPECT_EQ(layer_->nodeAt("scene.second"), nullptr);
    EXPECT_TRUE(layer_->selection().empty());
    EXPECT_EQ(layer_->definition().const_at("scene").count(), 0u);
    ASSERT_FALSE(widget.isNull());
    delete widget;
}

// A container deleted with its child selected: the selection ends empty and both records go,
// for a plain container and for the page containers, and no selection is heard on the way.
TEST_F(DesignLayerTest, AContainerDeletedWithItsSelectedChildLeavesNoSelectionNorRecords) {
    // The same path is used in each round, so a record or a held name left over from one class
    // would disturb the add for the next.
    for (const char* classId : {"kiv.gui.WidgetContainer", "kiv.gui.GroupBox", "kiv.gui.TabWidget",
                                "kiv.gui.ToolBox", "kiv.gui.StackedWidget"}) {
        SCOPED_TRACE(classId);
        ui::Node* box = add("scene.box", classId, "box");
        ASSERT_NE(box, nullptr);
        // A page container takes the child on its page.
        std::string under = "scene.box";
        std::vector<const Record*> pages;
        // For a plain container the call fails or gives no pages, and the child goes to
        // scene.box.text. For a container whose first page is named p it goes to scene.box.p.text.
        if (layer_->childRecordsInOrder(box, pages) && !pages.empty()) {
            under += "." + pages.front()->keyword();
        }
        ui::Node* text = add(under + ".text", "kiv.gui.Label", "text");
        ASSERT_NE(text, nullptr);
        // A selection adds to what is selected, so both the container and its child are in the
        // list when the container goes. Clearing the spy afterwards drops these two reports, and
        // what is heard later comes from the deletion.
        layer_->select(box);
        layer_->select(text);
        guitest::call(spy_.get(), "clear");
        delete box->widget();
        EXPECT_TRUE(layer_->selection().empty());
        EXPECT_EQ(layer_->nodeAt("scene.box"), nullptr);
        EXPECT_EQ(layer_->nodeAt(under + ".text"), nullptr);
        EXPECT_EQ(layer_->definition().const_at("scene").count(), 0u);
        EXPECT_TRUE(heard(L"kiv.gui.signal.uidesigner.selected").empty());
    }
}

// The view going: every node but the root goes with its widget, and the layer keeps no node
// that went (selected, a container's, the handle's).
TEST_F(DesignLayerTest, ReleasingTheMadeComponentsLeavesTheLayerWithItsRootOnly) {
    ui::Node* box = add("scene.box", "kiv.gui.GroupBox", "box");
    ui::Node* text = add("scene.box.text", "kiv.gui.Label", "text");
    ui::Node* button = drop(&surface_, "kiv.gui.Button", "Button");
    ASSERT_NE(box, nullptr);
    ASSERT_NE(text, nullptr);
    ASSERT_NE(button, nullptr);
    layer_->select(box);
    layer_->select(text);
    // The widgets are noted before the release, because afterwards the nodes may no longer be
    // asked for them. The guarded pointers show by turning null when each widget has been
    // destroyed.
    const std::vector<QPointer<QWidget>> widgets = {box->widget(), text->widget(),
                                                    button->widget()};
    layer_->releaseMadeComponents();
    // Forgotten at once, while its widget waits for the event loop.
    if (!widgets[0].isNull()) {
        // The node is still on its widget at this point but has no layer. A node destroyed later
        // must not reach back into a layer that has already forgotten it, as the layer may be gone
        // by then.
        EXPECT_EQ(ui::Node::of(widgets[0]), box);
        EXPECT_EQ(box->layer(), nullptr);
    }
    // The deferred deletes run here; until then the widgets may legitimately still exist.
    flushDeletes();
    // Each node went with its widget.
    for (const QPointer<QWidget>& widget : widgets) EXPECT_TRUE(widget.isNull());
    EXPECT_TRUE(layer_->selection().empty());
    // The root is not a made component: it stays reachable by the path "scene" while the three
    // others are gone.
    EXPECT_EQ(layer_->nodeAt("scene"), layer_->rootNode());
    for (const char* path : {"scene.box", "scene.box.text", "scene.Button1"}) {
        EXPECT_EQ(layer_->nodeAt(path), nullptr) << path;
    }
}

TEST_F(DesignLayerTest, AddedComponentsStandAtTheirIndexInABoxLayout) {
    ui::Node* box = add("scene.box", "kiv.gui.WidgetContainer", "box",
                        Props().with("LayoutType", "_type", 2).record);
    ASSERT_NE(box, nullptr);
    for (const char* name : {"b1", "b2", "b3", "b4"}) {
        ASSERT_NE(add(std::string("scene.box.") + name, "kiv.gui.Button", name), nullptr);
    }
    // With b1 to b4 in place, index 2 gives b1, b2, x, b3, b4. Index -1 then appends, so y lands
    // at index 5, the sixth place counting from 0.
    ui::Node* third = add("scene.box.x", "kiv.gui.Button", "x", Record(), 2);
    ui::Node* last = add("scene.box.y", "kiv.gui.Button", "y", Record(), -1);
    ASSERT_NE(third, nullptr);
    ASSERT_NE(last, nullptr);
    QLayout* layout = box->widget()->layout();
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->indexOf(third->widget()), 2);
    EXPECT_EQ(layout->indexOf(last->widget()), 5);
    // A widget whose place is decided by a layout is not free, which is also what makes its
    // geometry read-only.
    EXPECT_FALSE(third->isFree());
    // Adding to a laid-out container has to enlarge it to at least the minimum of its layout, or
    // the six buttons would be squeezed.
    EXPECT_GE(box->widget()->height(), layout->minimumSize().height());
    EXPECT_GE(box->widget()->width(), layout->minimumSize().width());
    // The save action stands for the edited state of the document. Components that are added by
    // path leave it off, while moves, removals and property changes switch it on.
    EXPECT_FALSE(save_.enabled()) << "building a definition is no edit";
}

TEST_F(DesignLayerTest, ALabelAddedToATabWidgetBecomesATabTitledWithItsLabel) {
    ui::Node* tabs = add("scene.tabs", "kiv.gui.TabWidget", "tabs");
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->kind(), ui::kTabWidget);
    auto* qtabs = qobject_cast<QTabWidget*>(tabs->widget());
    ASSERT_NE(qtabs, nullptr);
    // The count is read first so that the test does not depend on how many pages a new tab widget
    // has. The new tab then stands at index before.
    const int before = qtabs->count();
    ui::Node* label = add("scene.tabs.page", "kiv.gui.Label", "page",
                          Props().with("Label", "_label", std::wstring(L"标题")).record);
    ASSERT_NE(label, nullptr);
    ASSERT_EQ(qtabs->count(), before + 1);
    // The tab title is taken from the label property that came with the add, not from the node's
    // name "page".
    EXPECT_EQ(qtabs->tabText(before), QStringLiteral("标题"));
    EXPECT_FALSE(label->isFree());
}

TEST_F(DesignLayerTest, ASpacerNeedsABoxLayout) {
    // The root and a container without a layout both refuse a spacer, since a spacer is a layout
    // item and has nothing to live in there.
    EXPECT_FALSE(addSpacer("scene.gap"));
    ASSERT_NE(add("scene.free", "kiv.gui.WidgetContainer", "free"), nullptr);
    EXPECT_FALSE(addSpacer("scene.free.gap"));
    ASSERT_NE(add("scene.row", "kiv.gui.WidgetContainer", "row",
                  Props().with("LayoutType", "_type", 1).record),
              nullptr);
    EXPECT_TRUE(addSpacer("scene.row.gap"));
    // The name "gap" in the path is not kept: the spacer gets a generated one. It is number 1, so
    // the two refused attempts before used up no number.
    ui::Node* node = layer_->nodeAt("scene.row.Spacer1");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->kind(), ui::kSpacer);
    EXPECT_EQ(node->classId(), "kiv.gui.Spacer");
    EXPECT_NE(node->spacerItem(), nullptr);
}

TEST_F(DesignLayerTest, AdoptionReplacesTheNodeAComponentCarriesAndSkipsItsClassRecord) {
    // The component is created outside the layer and without a parent widget, then handed over
    // through its design helper. The same component is adopted twice below.
    guitest::Made button("kiv.gui.Button");
    ASSERT_EQ(kiv::gui::IWidget::cast(button.get())->create(nullptr), kiv::RESULT_OK);
    const kiv::gui::feature::DesignHelper helper(button.get());
    ASSERT_TRUE(helper.isValid());
    Props props;
    // This entry describes the component itself rather than a property, so it must not appear
    // among the node's property names.
    props.with("____component", "_id", std::string("x"))
        .with("ToolTip", "_tooltip", std::wstring(L"tip"));
    Record& properties = props.record;
    properties.setValueByName("id", "first");
    ASSERT_TRUE(layer_->adoptComponent("scene.first", helper, properties, -1));
    ui::Node* first = layer_->nodeAt("scene.first");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->kind(), ui::kAdopted);
    // Geometry and Label are listed although they were not passed in. ToolTip comes from the given
    // properties, and the class record is left out.
    EXPECT_EQ(first->propertyNames(), (ui::Node::PropertyNames{"Geometry", "Label", "ToolTip"}));
    properties.setValueByName("id", "second");
    // The widget already carries a node from the first adoption. As a widget holds one node, the
    // new path takes over and scene.first vanishes.
    ASSERT_TRUE(layer_->adoptComponent("scene.second", helper, properties, -1));
    EXPECT_EQ(layer_->nodeAt("scene.first"), nullptr);
    ASSERT_NE(layer_->nodeAt("scene.second"), nullptr);
    EXPECT_EQ(ui::Node::of(guitest::qtWidget(button.get())), layer_->nodeAt("scene.second"));
    EXPECT_FALSE(save_.enabled());
}

TEST_F(DesignLayerTest, ADesignedComponentWithoutWidgetLeavesNoTrace) {
    guitest::Made counter("kiv.guitest.HollowDesign");
    int before = 0;
    // The count is taken while the counter object itself is alive, in both readings. Comparing
    // before with after therefore cancels it out, where a comparison with zero would not.
    ASSERT_EQ(guitest::call(counter.get(), "liveCount", {&before}), 3);
    const unsigned records = layer_->definition().const_at("scene").count();
    EXPECT_EQ(add("scene.hollow", "kiv.guitest.HollowDesign", "hollow"), nullptr);
    EXPECT_EQ(layer_->definition().const_at("scene").count(), records);
    // A failed add must not hang its node on the parent widget either, or the surface would lose
    // the root node it carries.
    EXPECT_EQ(ui::Node::of(&surface_), layer_->rootNode());
    int after = 0;
    ASSERT_EQ(guitest::call(counter.get(), "liveCount", {&after}), 3);
    EXPECT_EQ(after, before) << "the created and the designed component are both released";
}

TEST_F(DesignLayerTest, GeometryIsEditableOnlyForFreeMovableWidgets) {
    ASSERT_NE(add("scene.box", "kiv.gui.WidgetContainer", "box",
                  Props().with("LayoutType", "_type", 2).record),
              nullptr);
    ASSERT_NE(add("scene.box.inlay", "kiv.gui.Button", "inlay"), nullptr);
    ASSERT_NE(add("scene.free", "kiv.gui.Button", "free"), nullptr);
    ASSERT_NE(add("scene.tabs", "kiv.gui.TabWidget", "tabs"), nullptr);
    ASSERT_NE(add("scene.tabs.page", "kiv.gui.WidgetContainer", "page"), nullptr);
    // The button in the layout and the tab page get their place from their container, so their
    // geometry is fixed. The label row on the same page shows that the refusal belongs to the
    // property and not to the node.
    const struct {
        const char* path;
        const char* property;
        bool editable;
    } cases[] = {
        {"scene.box.inlay", "Geometry", false},
        {"scene.free", "Geometry", true},
        {"scene.tabs.page", "Geometry", false},
        {"scene.tabs.page", "Label", true},
    };
    for (const auto& c : cases) {
        Record record(c.property);
        // The flag starts as the opposite of the expected answer, so a call that never writes it
        // fails the check.
        bool editable = !c.editable;
        EXPECT_TRUE(layer_->nodePropertyAt(c.path, record, editable)) << c.path;
        EXPECT_EQ(editable, c.editable) << c.path << " " << c.property;
        std::string order;
        // The order of the fields is filled in for read-only properties too, as they still have to
        // be displayed.
        EXPECT_TRUE(record.getValueByName("____order", order));
        EXPECT_FALSE(order.empty());
    }
    Record record("Geometry");
    bool editable = false;
    // An unknown path is answered with false.
    EXPECT_FALSE(layer_->nodePropertyAt("scene.none", record, editable));
}

TEST_F(DesignLayerTest, PropertiesSetByPathAreListedOnceAndMarkTheDocument) {
    ui::Node* button = add("scene.ok", "kiv.gui.Button", "ok");
    ASSERT_NE(button, nullptr);
    ui::Node* other = add("scene.cancel", "kiv.gui.Button", "cancel");
    ASSERT_NE(other, nullptr);
    // An unknown property is refused on the root as well as on a component, and a refused change
    // must not mark the document as edited.
    EXPECT_FALSE(layer_->setNodePropertyAt("scene", Record("NoSuchProperty")));
    EXPECT_FALSE(save_.enabled()) << "the root's 17 is no applied property";
    EXPECT_FALSE(layer_->setNodePropertyAt("scene.ok", Record("NoSuchProperty")));
    EXPECT_FALSE(save_.enabled());
    // The same property is set twice on purpose: its name may be listed once all the same.
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(layer_->setNodePropertyAt(
            "scene.ok", One("ToolTip", "_tooltip", std::wstring(L"t")).record));
    }
    EXPECT_TRUE(save_.enabled());
    std::vector<std::string> names;
    EXPECT_TRUE(layer_->propertyNamesOf(button, names));
    EXPECT_EQ(names, (std::vector<std::string>{"Geometry", "Label", "ToolTip"}));
    // The list still holds three names from the call before. The result has two, so the call
    // replaces the content of the list instead of appending to it.
    EXPECT_TRUE(layer_->propertyNamesOf(other, names));
    EXPECT_EQ(names, (std::vector<std::string>{"Geometry", "Label"})) << "a name set on one node";
    // The mark is taken back by hand, so that the check below can be credited to the change of the
    // scene size alone.
    save_.setEnabled(false);
    Record size("SceneSize");
    size.setValueByName("_width", 320);
    size.setValueByName("_height", 200);
    EXPECT_TRUE(layer_->setNodePropertyAt("scene", size));
    EXPECT_TRUE(save_.enabled());
}

TEST_F(DesignLayerTest, ASpacersSizeHintFollowsItsDirection) {
    ASSERT_NE(add("scene.row", "kiv.gui.WidgetContainer", "row",
                  Props().with("LayoutType", "_type", 1).record),
              nullptr);
    ASSERT_NE(add("scene.row.a", "kiv.gui.Button", "a"), nullptr);
    ASSERT_TRUE(addSpacer("scene.row.s"));
    ui::Node* node = layer_->nodeAt("scene.row.Spacer1");
    ASSERT_NE(node, nullptr);
    // The rows build on each other on one spacer. Width 0 lets it stretch, width 40 fixes it at
    // 40, and setting the height to 30 keeps both the 40 and the fixed policy, so a record with
    // one key leaves the other dimension alone.
    const struct {
        const char* key;
        int value;
        int width;
        QSizePolicy::Policy horizontal;
    } cases[] = {
        {"_width", 0, 0, QSizePolicy::MinimumExpanding},
        {"_width", 40, 40, QSizePolicy::Fixed},
        {"_height", 30, 40, QSizePolicy::Fixed},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(
            layer_->setNodePropertyAt("scene.row.Spacer1", One("SizeHint", c.key, c.value).record))
            << c.key << c.value;
        EXPECT_EQ(node->spacerItem()->sizeHint().width(), c.width) << c.key << c.value;
        EXPECT_EQ(node->spacerItem()->sizePolicy().horizontalPolicy(), c.horizontal);
    }
    Record hint("SizeHint");
    bool editable = false;
    ASSERT_TRUE(layer_->nodePropertyAt("scene.row.Spacer1", hint, editable));
    EXPECT_EQ(hint.getValueByName("____order").toString(), "_width,_height");
    EXPECT_EQ(hint.getValueByName("_width").toInt32(), 40);
    // A spacer has no size policy of its own to read or write: the policy follows from the width
    // in its size hint.
    Record policy("SizePolicy");
    EXPECT_FALSE(layer_->nodePropertyAt("scene.row.Spacer1", policy, editable));
    EXPECT_FALSE(layer_->setNodePropertyAt("scene.row.Spacer1", policy));
}

TEST_F(DesignLayerTest, MovedButtonsKeepTheirLeftToRightOrderInALayout) {
    ui::Node* row = add("scene.row", "kiv.gui.WidgetContainer", "row",
                        Props().with("LayoutType", "_type", 1).record);
    ASSERT_NE(row, nullptr);
    ASSERT_NE(add("scene.row.r1", "kiv.gui.Button", "r1"), nullptr);
    ASSERT_NE(add("scene.row.r2", "kiv.gui.Button", "r2"), nullptr);
    ui::Node* left = drop(&surface_, "kiv.gui.Button", "Button", QPoint(10, 300));
    ui::Node* right = drop(&surface_, "kiv.gui.Button", "Button", QPoint(200, 300));
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    // The drop index is remembered together with the container it belongs to, so it has to be set
    // before the move that uses it. Index 1 lies between r1 and r2.
    layer_->setDropIndex(row, 1);
    // The nodes are handed over right before left, yet they are placed by their x: 10 comes before
    // 200. The row ends as r1, left, right, r2.
    ASSERT_TRUE(layer_->moveDroppedNodes(row->widget(), QPoint(0, 0), Drag({right, left}).record));
    QLayout* layout = row->widget()->layout();
    EXPECT_EQ(layout->indexOf(left->widget()), 1);
    EXPECT_EQ(layout->indexOf(right->widget()), 2);
    EXPECT_FALSE(left->isFree());
    EXPECT_FALSE(right->isFree());
    EXPECT_EQ(left->path(), "scene.row.Button1");
    // The names stay Button1 and Button2 but the paths gain "row", and listeners know nodes by
    // path, so each moved node is reported.
    EXPECT_EQ(heard(kRenamed).size(), 2u) << "a move reports a rename even with the name kept";
    EXPECT_TRUE(save_.enabled());
}

TEST_F(DesignLayerTest, ASpacerMovedIntoAnotherLayoutGetsANewItem) {
    ui::Node* from = add("scene.from", "kiv.gui.WidgetContainer", "from",
                         Props().with("LayoutType", "_type", 1).record);
    ui::Node* into = add("scene.into", "kiv.gui.WidgetContainer", "into",
                         Props().with("LayoutType", "_type", 1).record);
    ASSERT_NE(from, nullptr);
    ASSERT_NE(into, nullptr);
    ASSERT_NE(add("scene.into.a", "kiv.gui.Button", "a"), nullptr);
    ASSERT_TRUE(addSpacer("scene.from.s"));
    ui::Node* node = layer_->nodeAt("scene.from.Spacer1");
    ASSERT_NE(node, nullptr);
    ASSERT_EQ(from->widget()->layout()->count(), 1);
    // No container and index -1 mean that no drop place is set, so the spacer goes to the end,
    // behind the button at index 0.
    layer_->setDropIndex(nullptr, -1);
    ASSERT_TRUE(layer_->moveDroppedNodes(into->widget(), QPoint(0, 0), Drag({node}).record));
    EXPECT_EQ(from->widget()->layout()->count(), 0);
    QLayout* layout = into->widget()->layout();
    ASSERT_EQ(layout->count(), 2);
    // A spacer is an item of its layout and has no widget to reparent. The node must therefore
    // point at the very item the new layout holds; a pointer to the old one would leave later size
    // changes without effect.
    EXPECT_EQ(layout->itemAt(1)->spacerItem(), node->spacerItem()) << "appended";
    EXPECT_EQ(node->path(), "scene.into.Spacer1");
}

TEST_F(DesignLayerTest, TheCopyRequestListsTheCopiedNodesAndTheirChildren) {
    ui::Node* box = add("scene.box", "kiv.gui.GroupBox", "box");
    ASSERT_NE(box, nullptr);
    ASSERT_NE(add("scene.box.text", "kiv.gui.Label", "text"), nullptr);
    // A position whose x and y differ shows that the request carries the right coordinate for each
    // axis.
    box->widget()->setGeometry(5, 6, 100, 80);
    Record request;
    ASSERT_TRUE(
        layer_->buildCopyRequest(&surface_, QPoint(50, 60), Drag({box}, 10).record, request));
    EXPECT_EQ(request.getValueByName("path").toString(), "scene");
    // The drop point less the grab offset gives where the copy goes: 50 - 10 = 40 across and 60 -
    // 10 = 50 down.
    EXPECT_EQ(request.getValueByName("offset.x").toInt32(), 40);
    EXPECT_EQ(request.getValueByName("offset.y").toInt32(), 50);
    Record receiver;
    ASSERT_TRUE(request.getValueByName("receiver", receiver));
    // The request goes out in a signal, so the receiver is described by its class id and path. The
    // node number is removed because it means something inside the layer alone.
    EXPECT_FALSE(receiver.getValueByName("node").isValid()) << "no address leaves the layer";
    EXPECT_EQ(receiver.getValueByName("_component").toString(), "kiv.gui.UiView");
    // One node was dragged, but the request holds two entries: the layer adds the child itself.
    // The parent comes before its child, so whoever builds the copy in order has the parent ready.
    ASSERT_EQ(request.count(), 2u);
    const Record& copied = request.const_at(0);
    EXPECT_EQ(copied.keyword(), "scene.box");
    // The relative path begins at the copied node, not at the scene, so it stays valid under
    // whatever parent the copy is put.
    EXPECT_EQ(copied.getValueByName("relative").toString(), "box");
    EXPECT_TRUE(copied.getValueByName("root").toBool());
    EXPECT_EQ(copied.getValueByName("node.x").toInt32(), 5);
    const Record& child = request.const_at(1);
    EXPECT_EQ(child.keyword(), "scene.box.text");
    EXPECT_EQ(child.getValueByName("relative").toString(), "box.text");
    // The mark is absent on a child rather than false, so a reader has to treat a missing value as
    // "not the top of a copied tree".
    EXPECT_FALSE(child.getValueByName("root").isValid());
    // Copying only sends the request out as a signal; "record" in the heard line stands for the
    // record passed along.
    EXPECT_TRUE(layer_->copyDroppedNodes(&surface_, QPoint(50, 60), Drag({box}, 10).record));
    EXPECT_EQ(heard(L"kiv.gui.signal.uidesigner.requestCopy"),
              std::vector<std::wstring>{L"uidesigner.requestCopy kiv.gui.UiView record"});
}

// The child goes with the group box, reported once after it.
TEST_F(DesignLayerTest, DeletingAGroupBoxAndItsSelectedChildRemovesTheGroupBox) {
    ui::Node* box = add("scene.box", "kiv.gui.GroupBox", "box");
    ui::Node* text = add("scene.box.text", "kiv.gui.Label", "text");
    ASSERT_NE(text, nullptr);
    // Both are selected, so the removal meets a child that its parent already takes along. It must
    // not be deleted or reported a second time.
    layer_->select(box);
    layer_->select(text);
    layer_->removeSelectedNodes();
    EXPECT_TRUE(layer_->selection().empty());
    flushDeletes();
    EXPECT_EQ(layer_->nodeAt("scene.box"), nullptr);
    EXPECT_EQ(layer_->nodeAt("scene.box.text"), nullptr);
    // The reports arrive after the removal returns, hence the wait of up to two seconds. Waiting
    // for at least two and then comparing the whole list catches a surplus report that has come in
    // by then.
    ASSERT_TRUE(guitest::waitUntil(
        [&] { return heard(L"kiv.gui.signal.uidesigner.removed").size() >= 2; }, 2000));
    EXPECT_EQ(heard(L"kiv.gui.signal.uidesigner.removed"),
              (std::vector<std::wstring>{L"uidesigner.removed kiv.gui.UiView scene.box",
                                         L"uidesigner.removed kiv.gui.UiView scene.box.text"}));
    EXPECT_TRUE(save_.enabled());
}

TEST_F(DesignLayerTest, TheRootIsNeverRemovedButTheSelectionIsCleared) {
    ui::Node* ok = add("scene.ok", "kiv.gui.Button", "ok");
    layer_->select(ok);
    // The refusal is not without effect: the selection is emptied even though nothing is removed.
    EXPECT_FALSE(layer_->removeNodeAt("scene"));
    EXPECT_TRUE(layer_->selection().empty());
    EXPECT_FALSE(layer_->removeNodeAt("scene.none"));
    EXPECT_TRUE(layer_->removeNodeAt("scene.ok"));
    flushDeletes();
    EXPECT_EQ(layer_->nodeAt("scene.ok"), nullptr);
}

// The four flags are filled by position, in the case table and in enabledOf(). As they are all
// bool, swapping two fields would compile and quietly compare the wrong actions.
struct Enabled {
    bool makeLayout;
    bool breakLayout;
    bool makeSplitter;
    bool breakSplitter;
};

// The horizontal and vertical variant of each command must agree, which is checked here on each
// call. That is why one flag can stand for both.
Enabled enabledOf(ui::DesignLayer& layer) {
    using L = ui::DesignLayer;
    EXPECT_EQ(layer.layoutAction(L::kMakeHLayout).enabled(),
              layer.layoutAction(L::kMakeVLayout).enabled());
    EXPECT_EQ(layer.layoutAction(L::kMakeHSplitter).enabled(),
              layer.layoutAction(L::kMakeVSplitter).enabled());
    return {layer.layoutAction(L::kMakeHLayout).enabled(),
            layer.layoutAction(L::kBreakLayout).enabled(),
            layer.layoutAction(L::kMakeHSplitter).enabled(),
            layer.layoutAction(L::kBreakSplitter).enabled()};
}

TEST_F(DesignLayerTest, TheLayoutToolsFollowTheSelection) {
    ui::Node* box =
        add("scene.box", "kiv.gui.GroupBox", "box", Props().with("LayoutType", "_type", 2).record);
    ui::Node* a = drop(&surface_, "kiv.gui.Button", "Button", QPoint(200, 10));
    ui::Node* b = drop(&surface_, "kiv.gui.Button", "Button", QPoint(300, 10));
    ui::Node* spacer = add("scene.box.s", "kiv.gui.Spacer", "s");
    ui::Node* inner = add("scene.box.c", "kiv.gui.Button", "c");
    ASSERT_NE(spacer, nullptr);
    ASSERT_NE(inner, nullptr);
    // With nothing selected the layout command applies to the form. A group box with a layout
    // offers breaking alone, although makeLayout() itself would still switch its direction. Two
    // free buttons under one parent can form a splitter; a laid-out button with a spacer can form
    // nothing.
    const struct {
        const char* what;
        std::vector<ui::Node*> selected;
        Enabled enabled;
    } cases[] = {
        {"nothing", {}, {true, false, false, false}},
        {"group box with layout", {box}, {false, true, false, false}},
        {"two buttons", {a, b}, {false, false, true, false}},
        {"button and spacer", {inner, spacer}, {false, false, false, false}},
    };
    for (const auto& c : cases) {
        // Selecting adds to the selection, so the nodes of the case before have to go first.
        layer_->clearSelection();
        for (ui::Node* node : c.selected) layer_->select(node);
        const Enabled got = enabledOf(*layer_);
        EXPECT_EQ(got.makeLayout, c.enabled.makeLayout) << c.what;
        EXPECT_EQ(got.breakLayout, c.enabled.breakLayout) << c.what;
        EXPECT_EQ(got.makeSplitter, c.enabled.makeSplitter) << c.what;
        EXPECT_EQ(got.breakSplitter, c.enabled.breakSplitter) << c.what;
    }
}

TEST_F(DesignLayerTest, AFormLayoutGathersTheButtonsAndBreaksBackToTheirPlaces) {
    // The buttons are dropped out of order: c becomes Button1, a Button2 and b Button3. The layout
    // must sort them by x, 10, 150, 300, and not by name or age.
    ui::Node* c = drop(&surface_, "kiv.gui.Button", "Button", QPoint(300, 40));
    ui::Node* a = drop(&surface_, "kiv.gui.Button", "Button", QPoint(10, 40));
    ui::Node* b = drop(&surface_, "kiv.gui.Button", "Button", QPoint(150, 40));
    ASSERT_TRUE(layer_->makeLayout(true));
    QWidget* scene = layer_->sceneWidget();
    ASSERT_NE(scene, nullptr);
    // The layout lives on a container widget put between the form and the buttons. It has a node
    // of its own, so the paths of the buttons gain a step while their names stay.
    ui::Node* container = ui::Node::of(scene);
    EXPECT_EQ(container->path(), "scene.Layout");
    EXPECT_EQ(scene->geometry(), QRect(0, 0, 640, 480));
    QLayout* layout = scene->layout();
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->indexOf(a->widget()), 0);
    EXPECT_EQ(layout->indexOf(b->widget()), 1);
    EXPECT_EQ(layout->indexOf(c->widget()), 2);
    EXPECT_EQ(a->path(), "scene.Layout.Button2");
    EXPECT_FALSE(layer_->makeLayout(true)) << "the form has its container";
    EXPECT_TRUE(enabledOf(*layer_).breakLayout);

    // The place is read while the container still exists. The container starts at 0,0 of the
    // surface, so the same numbers hold for the surface once the button is moved there.
    const QPoint inside = b->widget()->pos();
    ASSERT_TRUE(layer_->breakLayout());
    EXPECT_EQ(layer_->sceneWidget(), nullptr);
    EXPECT_EQ(b->widget()->parentWidget(), &surface_);
    EXPECT_EQ(b->widget()->pos(), inside);
    EXPECT_EQ(b->path(), "scene.Button3");
    EXPECT_TRUE(b->isFree());
    // The container is deleted later, so its node stays reachable until this call.
    flushDeletes();
    EXPECT_EQ(layer_->nodeAt("scene.Layout"), nullptr);
    ASSERT_TRUE(guitest::waitUntil(
        [&] { return !heard(L"kiv.gui.signal.uidesigner.removed").empty(); }, 2000));
    // The container is reported with an empty path, which is why the expected line ends in a
    // space. The buttons moved out of it are not reported as removed.
    EXPECT_EQ(heard(L"kiv.gui.signal.uidesigner.removed"),
              std::vector<std::wstring>{L"uidesigner.removed kiv.gui.UiView "});
}

TEST_F(DesignLayerTest, AGroupBoxLayoutSwitchesOnlyToAnotherDirection) {
    ui::Node* box =
        add("scene.box", "kiv.gui.GroupBox", "box", Props().with("LayoutType", "_type", 2).record);
    ASSERT_NE(box, nullptr);
    layer_->select(box);
    // The box already has the direction that false asks for, so there is nothing to do and the
    // call says so.
    EXPECT_FALSE(layer_->makeLayout(false));
    EXPECT_TRUE(layer_->makeLayout(true));
    auto* layout = qobject_cast<QBoxLayout*>(box->widget()->layout());
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->direction(), QBoxLayout::LeftToRight);
    // The first break removes the layout; the second finds none and fails, so the result tells
    // whether something changed.
    EXPECT_TRUE(layer_->breakLayout());
    EXPECT_FALSE(layer_->breakLayout());
}

TEST_F(DesignLayerTest, TwoButtonsBecomeASplitterAndComeBackFree) {
    ui::Node* box = add("scene.box", "kiv.gui.GroupBox", "box");
    // This button sits in the group box and the others on the surface, which makes the first
    // selection unfit for a splitter.
    ui::Node* inside = drop(box->widget(), "kiv.gui.Button", "Button", QPoint(5, 20));
    ui::Node* right = drop(&surface_, "kiv.gui.Button", "Button", QPoint(300, 200));
    ui::Node* left = drop(&surface_, "kiv.gui.Button", "Button", QPoint(100, 200));
    layer_->select(inside);
    layer_->select(right);
    EXPECT_FALSE(layer_->makeSplitter(true)) << "different parents";
    layer_->clearSelection();
    // The right button is selected first, but the splitter orders its parts by place on the form,
    // so the left one still becomes widget 0.
    layer_->select(right);
    layer_->select(left);
    ASSERT_TRUE(layer_->makeSplitter(true));
    auto* splitter = qobject_cast<QSplitter*>(left->widget()->parentWidget());
    ASSERT_NE(splitter, nullptr);
    ui::Node* splitterNode = ui::Node::of(splitter);
    EXPECT_EQ(splitterNode->path(), "scene.Splitter1");
    EXPECT_EQ(splitter->widget(0), left->widget());
    EXPECT_EQ(splitter->widget(1), right->widget());
    // The splitter takes the top left corner of the area the buttons covered: x is the smaller of
    // 100 and 300, and y is 200 for both.
    EXPECT_EQ(splitter->geometry().topLeft(), QPoint(100, 200));

    layer_->clearSelection();
    layer_->select(splitterNode);
    EXPECT_TRUE(enabledOf(*layer_).breakSplitter);
    // Inside the splitter the button's own position is relative to the splitter. It is mapped to
    // the surface before the break, as this is where the button has to stay.
    const QPoint leftAt = left->widget()->mapTo(&surface_, QPoint(0, 0));
    ASSERT_TRUE(layer_->breakSplitter());
    EXPECT_EQ(left->widget()->parentWidget(), &surface_);
    EXPECT_EQ(left->widget()->pos(), leftAt);
    EXPECT_TRUE(left->isFree());
    EXPECT_TRUE(left->isMovable());
    // Searching backwards from position 0 can match at the very start only, so this tests that the
    // path begins with "scene.".
    EXPECT_EQ(right->path().rfind("scene.", 0), 0u);
    flushDeletes();
    EXPECT_EQ(layer_->nodeAt("scene.Splitter1"), nullptr);
}

// A page container's children are listed in the order of its pages, which it is asked for by
// name; moving a tab reorders them.
TEST_F(DesignLayerTest, PageChildrenAreListedInPageOrder) {
    ui::Node* tabs = add("scene.tabs", "kiv.gui.TabWidget", "tabs");
    for (const char* page : {"one", "two", "three"}) {
        ASSERT_NE(add(std::string("scene.tabs.") + page, "kiv.gui.WidgetContainer", page), nullptr);
    }
    // The order is asked for anew on each call, so the second call shows whether the layer follows
    // a change it was not told about.
    const auto listed = [&] {
        std::vector<const Record*> records;
        std::vector<std::string> names;
        EXPECT_TRUE(layer_->childRecordsInOrder(tabs, records));
        for (const Record* record : records) names.push_back(record->keyword());
        return names;
    };
    // The tab widget added by path lists just the pages added here, whereas a dropped one comes
    // with a page already.
    EXPECT_EQ(listed(), (std::vector<std::string>{"one", "two", "three"}));
    // The tab is moved on Qt's own tab bar, past the layer. Taking the page at index 2 to index 0
    // turns one, two, three into three, one, two.
    qobject_cast<QTabWidget*>(tabs->widget())->tabBar()->moveTab(2, 0);
    EXPECT_EQ(listed(), (std::vector<std::string>{"three", "one", "two"}));
}

TEST_F(DesignLayerTest, SelectingANodeOnAHiddenPageShowsThePageFirst) {
    ui::Node* tabs = add("scene.tabs", "kiv.gui.TabWidget", "tabs");
    ASSERT_NE(add("scene.tabs.one", "kiv.gui.WidgetContainer", "one"), nullptr);
    ASSERT_NE(add("scene.tabs.two", "kiv.gui.WidgetContainer", "two"), nullptr);
    ui::Node* button = add("scene.tabs.two.ok", "kiv.gui.Button", "ok");
    ASSERT_NE(button, nullptr);
    auto* qtabs = qobject_cast<QTabWidget*>(tabs->widget());
    qtabs->setCurrentIndex(0);
    // A Qt widget is visible only when its ancestors are, so a button on a page that is not
    // current counts as hidden.
    ASSERT_FALSE(button->widget()->isVisible());
    guitest::call(spy_.get(), "clear");
    layer_->selectByPath("scene.tabs.two.ok");
    EXPECT_EQ(qtabs->currentIndex(), 1);
    EXPECT_TRUE(button->widget()->isVisible());
    // Bringing up the page can select the tab widget on the way, so earlier reports are allowed.
    // The last one has to name the button, and the final selection holds the button alone.
    const std::vector<std::wstring> selected = heard(L"kiv.gui.signal.uidesigner.selected");
    ASSERT_FALSE(selected.empty());
    EXPECT_EQ(selected.back(), L"uidesigner.selected kiv.gui.UiView scene.tabs.two.ok");
    EXPECT_EQ(layer_->selection(), std::vector<ui::Node*>{button});
}

TEST_F(DesignLayerTest, ANodeTwoTabLevelsDeepIsShownByBothContainers) {
    ui::Node* outer = add("scene.outer", "kiv.gui.TabWidget", "outer");
    ASSERT_NE(add("scene.outer.o1", "kiv.gui.WidgetContainer", "o1"), nullptr);
    ASSERT_NE(add("scene.outer.o2", "kiv.gui.WidgetContainer", "o2"), nullptr);
    ui::Node* inner = add("scene.outer.o2.inner", "kiv.gui.TabWidget", "inner");
    ASSERT_NE(add("scene.outer.o2.inner.i1", "kiv.gui.WidgetContainer", "i1"), nullptr);
    ASSERT_NE(add("scene.outer.o2.inner.i2", "kiv.gui.WidgetContainer", "i2"), nullptr);
    ui::Node* deep = add("scene.outer.o2.inner.i2.deep", "kiv.gui.Button", "deep");
    ASSERT_NE(deep, nullptr);
    auto* outerTabs = qobject_cast<QTabWidget*>(outer->widget());
    auto* innerTabs = qobject_cast<QTabWidget*>(inner->widget());
    // Both tab widgets are turned away from the target, so showing the node takes a switch at each
    // level. Switching the inner one alone would leave the button hidden behind page o1.
    outerTabs->setCurrentIndex(0);
    innerTabs->setCurrentIndex(0);
    layer_->selectByPath("scene.outer.o2.inner.i2.deep");
    EXPECT_EQ(innerTabs->currentIndex(), 1);
    EXPECT_EQ(outerTabs->currentIndex(), 1);
    EXPECT_TRUE(deep->widget()->isVisible());
}

TEST_F(DesignLayerTest, ADroppedTabWidgetGetsNodesForItsPagesAndSelectsItselfOnAPageSwitch) {
    ui::Node* tabs = drop(&surface_, "kiv.gui.TabWidget", "TabWidget");
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->path(), "scene.TabWidget1");
    auto* qtabs = qobject_cast<QTabWidget*>(tabs->widget());
    ASSERT_NE(qtabs, nullptr);
    ASSERT_GE(qtabs->count(), 1);
    // The page was made by the tab widget itself and not by the layer, so the layer has to give it
    // a node afterwards, or nothing could be added below it by path.
    ui::Node* page = ui::Node::of(qtabs->widget(0));
    ASSERT_NE(page, nullptr) << "the page the tab widget made has a node";
    EXPECT_FALSE(page->isMovable());
    EXPECT_EQ(page->path().rfind("scene.TabWidget1.", 0), 0u);
    ASSERT_NE(add(tabs->path() + ".second", "kiv.gui.WidgetContainer", "second"), nullptr);
    guitest::call(spy_.get(), "clear");
    // Switching to the last page is done through Qt, as a click on the tab would do. The layer
    // hears of it and selects the tab widget, with a single report.
    qtabs->setCurrentIndex(qtabs->count() - 1);
    EXPECT_EQ(layer_->selection(), std::vector<ui::Node*>{tabs});
    EXPECT_EQ(heard(L"kiv.gui.signal.uidesigner.selected"),
              std::vector<std::wstring>{L"uidesigner.selected kiv.gui.UiView scene.TabWidget1"});
    // Looking at another page is no edit, and neither the drop nor the add has marked the
    // document.
    EXPECT_FALSE(save_.enabled());
}

// A page switch reaches the node the container holds at the time: one that replaced the node
// the container was made with.
TEST_F(DesignLayerTest, APageSwitchSelectsTheNodeThatReplacedTheContainersNode) {
    ui::Node* tabs = drop(&surface_, "kiv.gui.TabWidget", "TabWidget");
    ASSERT_NE(tabs, nullptr);
    ASSERT_NE(add(tabs->path() + ".second", "kiv.gui.WidgetContainer", "second"), nullptr);
    auto* qtabs = qobject_cast<QTabWidget*>(tabs->widget());
    ASSERT_NE(qtabs, nullptr);
    // Two pages are needed, as Qt reports a page switch only when the index really changes.
    ASSERT_GE(qtabs->count(), 2);
    // A second node is put on the same widget. A page-switch handler that had kept the first node
    // would now select one that is no longer there; it has to ask the widget for its node each
    // time.
    auto* again = new ui::Node(qtabs, layer_, "kiv.gui.TabWidget", "again", false, ui::kTabWidget,
                               static_cast<kiv::IComponent*>(nullptr));
    ASSERT_EQ(ui::Node::of(qtabs), again);
    // Going to the last page and then back to 0 makes the second step a real change, so the
    // handler is tried twice with the new node.
    for (const int page : {qtabs->count() - 1, 0}) {
        SCOPED_TRACE(page);
        layer_->clearSelection();
        guitest::call(spy_.get(), "clear");
        qtabs->setCurrentIndex(page);
        EXPECT_EQ(layer_->selection(), std::vector<ui::Node*>{again});
        EXPECT_EQ(heard(L"kiv.gui.signal.uidesigner.selected"),
                  std::vector<std::wstring>{L"uidesigner.selected kiv.gui.UiView scene.again"});
    }
}

// A widget its helper never resized stands at its default geometry; placed there, it keeps the
// asked size when its parent is shown instead of taking the size it would adjust to.
TEST_F(DesignLayerTest, AWidgetPlacedAtItsDefaultGeometryKeepsItsSizeWhenShown) {
    auto* hidden = new QWidget(&surface_);
    hidden->resize(300, 200);
    hidden->hide();
    // The fake makes its widget as a window, which the layer then moves under the parent.
    const QRect defaultGeometry = QWidget().geometry();
    // The asked geometry equals the one the widget already has, so a layer that skipped the call
    // as needless would leave the widget without an explicit size. Qt adjusts such a widget when
    // it is first shown.
    QWidget* widget = layer_->createDesignWidget(
        hidden, "kiv.guitest.UnsizedWidget", defaultGeometry.topLeft(), defaultGeometry.width(),
        defaultGeometry.height(), Record::nil(), "Probe", true);
    ASSERT_NE(ui::Node::of(widget), nullptr);
    EXPECT_EQ(widget->geometry(), defaultGeometry);
    // Showing the parent shows the child with it, and the pending events are run so that a late
    // resize would be seen.
    hidden->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(widget->geometry(), defaultGeometry);
}

TEST_F(DesignLayerTest, AChangeOfTheSingleSelectedComponentIsReportedAsModified) {
    ui::Node* ok = add("scene.ok", "kiv.gui.Button", "ok");
    ui::Node* no = add("scene.no", "kiv.gui.Button", "no");
    ASSERT_NE(no, nullptr);
    layer_->select(ok);
    layer_->select(no);
    // With two nodes selected the change is not reported as modified, but it still marks the
    // document as edited.
    EXPECT_FALSE(layer_->childPropertyChanged(ok->component(), "Label"));
    EXPECT_TRUE(save_.enabled());
    EXPECT_FALSE(layer_->childPropertyChanged(spy_.get(), "Label")) << "not a widget";
    layer_->clearSelection();
    layer_->select(ok);
    // With one node selected the call succeeds, and the report with the node's path and the
    // property name follows later, hence the wait.
    EXPECT_TRUE(layer_->childPropertyChanged(ok->component(), "Label"));
    const std::wstring modified = L"kiv.gui.signal.uidesigner.modified";
    ASSERT_TRUE(guitest::waitUntil([&] { return !heard(modified).empty(); }, 2000));
    EXPECT_EQ(heard(modified),
              std::vector<std::wstring>{L"uidesigner.modified kiv.gui.UiView scene.ok Label"});
}

TEST_F(DesignLayerTest, QueriesDescribeTheNodeOrTheForm) {
    ui::Node* ok = add("scene.ok", "kiv.gui.Button", "ok");
    std::string path;
    std::string className;
    std::string classId;
    // An empty selection is answered with the form itself, so the caller gets a path and a class
    // even then.
    ASSERT_TRUE(layer_->selectionInfo(path, className, classId));
    EXPECT_EQ(path, "scene");
    EXPECT_EQ(classId, "kiv.gui.UiView");
    layer_->select(ok);
    ASSERT_TRUE(layer_->selectionInfo(path, className, classId));
    EXPECT_EQ(path, "scene.ok");
    EXPECT_EQ(classId, "kiv.gui.Button");
    layer_->select(layer_->rootNode());
    // Selecting the root explicitly is not the same as selecting nothing: here the query fails.
    EXPECT_FALSE(layer_->selectionInfo(path, className, classId));
    ASSERT_TRUE(layer_->classOfPath("scene.ok", className, classId));
    EXPECT_EQ(className, "kiv.gui.Button");
    EXPECT_FALSE(layer_->classOfPath("scene.none", className, classId));
}

// One sequence of name requests: a generated name counts once held, a released number comes
// back, a name generated and then held after a lower number was freed leaves that number free.
TEST_F(DesignLayerTest, GeneratedNamesTakeTheFirstNumberNoHeldNameUses) {
    enum Step { kGenerate, kHold, kRelease };
    // Generating reserves nothing, so Button1 comes twice. With 1, 2 and 4 held the next is 3,
    // then 5; freeing 2 brings 2 back. Label01 is another name than Label1 and does not block it.
    // Label1 is held twice, so after one release Label2 is generated and after the second Label1
    // again.
    const struct {
        Step step;
        const char* name;      // the stem for kGenerate
        const char* expected;  // the generated name
    } steps[] = {
        {kGenerate, "Button", "Button1"},
        {kGenerate, "Button", "Button1"},
        {kHold, "Button1", ""},
        {kGenerate, "Button", "Button2"},
        {kHold, "Button2", ""},
        {kHold, "Button4", ""},
        {kGenerate, "Button", "Button3"},
        {kHold, "Button3", ""},
        {kGenerate, "Button", "Button5"},
        {kRelease, "Button2", ""},
        {kGenerate, "Button", "Button2"},
        {kGenerate, "Label", "Label1"},
        {kHold, "Button2", ""},
        {kGenerate, "Button", "Button5"},
        {kRelease, "Button1", ""},
        {kHold, "Button5", ""},
        {kGenerate, "Button", "Button1"},
        {kHold, "Label01", ""},
        {kGenerate, "Label", "Label1"},
        {kHold, "Label1", ""},
        {kHold, "Label1", ""},
        {kRelease, "Label1", ""},
        {kGenerate, "Label", "Label2"},
        {kRelease, "Label1", ""},
        {kGenerate, "Label", "Label1"},
    };
    // Steps are counted from 1, so the message of a failure gives the row in the table.
    int at = 0;
    for (const auto& s : steps) {
        ++at;
        switch (s.step) {
            case kGenerate:
                EXPECT_EQ(layer_->generatedName(s.name), s.expected) << "step " << at;
                break;
            case kHold:
                layer_->holdName(s.name);
                EXPECT_TRUE(layer_->nameInUse(s.name)) << "step " << at;
                break;
            case kRelease:
                layer_->releaseName(s.name);
                break;
        }
    }
    // Label1 was held twice and released twice, so it is free, while Label01 was held and never
    // released.
    EXPECT_FALSE(layer_->nameInUse("Label1"));
    EXPECT_TRUE(layer_->nameInUse("Label01"));
}

// Many names held, half let go and held again under other numbers: each answers as held or
// free, and the names let go are generated again first.
TEST_F(DesignLayerTest, NamesLetGoAndHeldAgainInBulkKeepTheirCounts) {
    constexpr int kNames = 300;
    for (int i = 1; i <= kNames; ++i) layer_->holdName("Pen" + std::to_string(i));
    for (int i = 1; i <= kNames; i += 2) layer_->releaseName("Pen" + std::to_string(i));
    // After this loop the even names up to 300 and the names 301 to 600 are held, and the odd ones
    // up to 299 are free. Pen7 must answer free, Pen8 and Pen301 held.
    for (int i = kNames + 1; i <= 2 * kNames; ++i) layer_->holdName("Pen" + std::to_string(i));
    for (int i = 1; i <= 2 * kNames; ++i) {
        EXPECT_EQ(layer_->nameInUse("Pen" + std::to_string(i)), i > kNames || i % 2 == 0) << i;
    }
    EXPECT_EQ(layer_->generatedName("Pen"), "Pen1");
    // Pen2 is still held from the first loop, so this makes two holds. One release brings the
    // count to 1, not to 0.
    layer_->holdName("Pen2");
    layer_->releaseName("Pen2");
    EXPECT_TRUE(layer_->nameInUse("Pen2")) << "held twice, let go once";
}

// A path asked for again after a move, a rename (its own or its parent's) or a removal names
// what the edit left there.
TEST_F(DesignLayerTest, APathAskedForAgainAfterAnEditNamesWhatTheEditLeft) {
    ui::Node* box = drop(&surface_, "kiv.gui.GroupBox", "GroupBox");
    ASSERT_NE(box, nullptr);
    ui::Node* a = add("scene.GroupBox1.a", "kiv.gui.Button", "a");
    ui::Node* b = add("scene.b", "kiv.gui.Button", "b");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Each old path is asked for before or between the edits, so an answer that was remembered and
    // not dropped by the edit would show up as a stale node.
    EXPECT_EQ(layer_->nodeAt("scene.b"), b);
    ASSERT_TRUE(b->moveTo(box));
    EXPECT_EQ(layer_->nodeAt("scene.b"), nullptr);
    EXPECT_EQ(layer_->nodeAt("scene.GroupBox1.b"), b);
    ASSERT_TRUE(layer_->renameNodeAt("scene.GroupBox1.b", "c"));
    EXPECT_EQ(layer_->nodeAt("scene.GroupBox1.b"), nullptr);
    EXPECT_EQ(layer_->nodeAt("scene.GroupBox1.a"), a);
    // The parent is renamed and the child is not touched, yet the child's old path has to stop
    // working and the one through Box has to lead to it.
    ASSERT_TRUE(layer_->renameNodeAt("scene.GroupBox1", "Box"));
    EXPECT_EQ(layer_->nodeAt("scene.GroupBox1.a"), nullptr);
    EXPECT_EQ(layer_->nodeAt("scene.Box.a"), a);
    EXPECT_TRUE(layer_->removeNodeAt("scene.Box"));
    flushDeletes();
    EXPECT_EQ(layer_->nodeAt("scene.Box.a"), nullptr);
    EXPECT_EQ(layer_->nodeAt("scene.Box"), nullptr);
}

// The layer covers the designed widgets whenever it is shown: after each add in design mode,
// and on the way back to design mode after a scene was built in run mode.
TEST_F(DesignLayerTest, TheLayerIsAboveTheWidgetsAddedInEitherMode) {
    // Qt keeps child widgets in stacking order with the topmost last, so being the last child
    // means covering the others.
    auto onTop = [this] { return surface_.children().last() == layer_; };
    ASSERT_NE(add("scene.first", "kiv.gui.Button", "first"), nullptr);
    EXPECT_TRUE(onTop());
    // Outside design mode the layer is hidden and the widgets added meanwhile may end up above it.
    // Going back to design mode has to raise it as well as show it.
    layer_->setMode(0);
    ASSERT_NE(add("scene.second", "kiv.gui.Label", "second"), nullptr);
    ASSERT_NE(add("scene.third", "kiv.gui.Label", "third"), nullptr);
    EXPECT_FALSE(layer_->isVisible());
    layer_->setMode(ui::DesignLayer::kDesignMode);
    EXPECT_TRUE(layer_->isVisible());
    EXPECT_TRUE(onTop());
}

// Counts the child-added events its object is sent.
class ChildAddedCounter : public QObject {
public:
    int added = 0;

protected:
    // Returning false lets the event go on to the widget, so counting does not change what the
    // widget receives.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::ChildAdded) ++added;
        return false;
    }
};

TEST_F(DesignLayerTest, ANodeJoinsItsWidgetUnheardAndLeavesItsChildEventsAsTheyWere) {
    // Both starting values are tried, because a node that silences the widget's child events while
    // joining must put back the value it found, not a fixed one.
    for (const bool quietBefore : {false, true}) {
        SCOPED_TRACE(quietBefore);
        auto* widget = new QWidget(&surface_);
        widget->setAttribute(Qt::WA_NoChildEventsFromChildren, quietBefore);
        ChildAddedCounter counter;
        widget->installEventFilter(&counter);
        auto* node = new ui::Node(widget, layer_, "kiv.gui.Label", "Probe", true, ui::kPlainWidget,
                                  static_cast<kiv::IComponent*>(nullptr));
        // Joining the widget must not be heard in either case, or code that watches the widget for
        // new children would react to the node.
        EXPECT_EQ(counter.added, 0);
        EXPECT_EQ(ui::Node::of(widget), node);
        EXPECT_EQ(node->widget(), widget);
        EXPECT_EQ(node->parentNode(), layer_->rootNode());
        EXPECT_EQ(widget->testAttribute(Qt::WA_NoChildEventsFromChildren), quietBefore);
        // Other children are heard as before.
        new QObject(widget);
        // A child added later is the cross-check: it is heard once when the attribute was off and
        // not at all when it was on before the node came.
        EXPECT_EQ(counter.added, quietBefore ? 0 : 1);
        widget->removeEventFilter(&counter);
        // Deleting the widget also deletes its child objects, among them the plain one added
        // above, so each round starts clean.
        delete widget;
    }
}

}  // namespace
