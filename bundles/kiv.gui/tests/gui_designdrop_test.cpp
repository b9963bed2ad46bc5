// Drops on the design layer: the drop indicator in a box layout, what a foreign or unknown
// payload gets, a palette drop creating a widget, and which designed widgets take drops.

#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>

#include "designer_testsupport.h"
#include "kiv.gui/designer/designdrag.h"

namespace {

using designertest::DesignLayerTest;
using designertest::Props;
using kiv::data::Record;
namespace ui = kiv::gui::ui;
namespace drag = kiv::gui::designdrag;

// Feeds the design layer hand-built drag events and checks where it would place the payload, what
// it refuses and what a drop creates. Palette payloads and one record of existing nodes are
// encoded into mime data, then handed straight to the layer's handlers or, in the last test, sent
// through Qt to a label. The fixture's column and box helpers give containers whose item
// rectangles are settled before a drag is aimed at them. Acceptance of the event and the layer's
// drop index are the main results read back.
std::unique_ptr<QMimeData> paletteItem(const std::string& classId, const std::string& name) {
    auto mime = std::make_unique<QMimeData>();
    mime->setData(drag::kMimeType, drag::encode(classId, name, QSize(80, 24), Record()));
    return mime;
}

class DesignDropTest : public DesignLayerTest {
protected:
    // A vertical container at (10, 10), 200 x 300, holding what is added to it.
    ui::Node* column(const std::string& id) {
        // Type 2 gives the container the QBoxLayout that boxOf casts to; a container added without
        // this property places its children freely.
        ui::Node* node = add("scene." + id, "kiv.gui.WidgetContainer", id,
                             Props().with("LayoutType", "_type", 2).record);
        // When the node could not be made the null is passed on, so that the calling test can
        // assert on it.
        if (node != nullptr) node->widget()->setGeometry(10, 10, 200, 300);
        return node;
    }
    // Activating the layout sets the item rectangles at once instead of at the next event loop
    // turn; without it the tests would aim at stale geometry. The cast is not checked, so the node
    // must have a box layout, as those from column do.
    QBoxLayout* boxOf(ui::Node* node) {
        auto* box = qobject_cast<QBoxLayout*>(node->widget()->layout());
        box->activate();
        return box;
    }
    // Moves a drag over the node; the index the indicator took, -2 when refused.
    int moveOver(ui::Node* node, const QMimeData& mime, const QPoint& at) {
        QDragMoveEvent event(at, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton,
                             Qt::NoModifier);
        // Starts the event as refused, so that an accepted event can only come from the layer's
        // handler.
        event.setAccepted(false);
        layer_->dragMoveNode(node, &event);
        // Refusal needs a value of its own, since -1 is what dropIndex() gives when no place is
        // shown.
        return event.isAccepted() ? layer_->dropIndex() : -2;
    }
};

TEST_F(DesignDropTest, TheIndicatorFindsThePlaceBetweenItems) {
    ui::Node* col = column("col");
    ASSERT_NE(col, nullptr);
    for (const char* id : {"a", "b", "c"})
        ASSERT_NE(add("scene.col." + std::string(id), "kiv.gui.Label", id), nullptr);
    QBoxLayout* box = boxOf(col);
    const QRect second = box->itemAt(1)->geometry();
    const QRect last = box->itemAt(2)->geometry();
    // QRect's bottom() is top plus height minus 1, so a rectangle from 100 to 199 has its middle
    // at 149. The pointer positions are derived from the real rectangles because label heights
    // depend on the layout.
    const int middle = (second.top() + second.bottom()) / 2;
    const int lastMiddle = (last.top() + last.bottom()) / 2;
    const auto button = paletteItem("kiv.gui.Button", "Button");
    // The upper half of item i gives index i and its lower half i + 1. The band around the middle
    // belongs to neither half: on the second item the search goes on and ends at 2, on the last
    // one there is no further item and the move is refused.
    const struct {
        const char* what;
        int y;
        int index;
    } cases[] = {
        {"upper half of the second item", second.top() + 1, 1},
        {"lower half of the second item", second.bottom() - 1, 2},
        {"the middle band moves on to the next item", middle, 2},
        {"the middle band of the last item is refused", lastMiddle, -2},
        {"past the last item", last.bottom() + 1, 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(moveOver(col, *button, QPoint(50, c.y)), c.index) << c.what;
    }
    // The last case left the indicator past the third item, so the drag goes back to the second
    // item's lower half before the rectangle is read.
    moveOver(col, *button, QPoint(50, second.bottom() - 1));
    // The indicator is kept in surface coordinates while the item rectangle is relative to the
    // column. If the column starts 10 below the surface's top and the item's bottom is 199, the
    // line lies at 209.
    EXPECT_EQ(layer_->dropRect().top(),
              col->widget()->mapTo(&surface_, QPoint(0, 0)).y() + second.bottom());
    EXPECT_EQ(layer_->dropRect().height(), 1);
}

TEST_F(DesignDropTest, AnEmptyLayoutTakesTheFirstPlaceAndSpacersKeepApart) {
    ui::Node* empty = column("empty");
    ASSERT_NE(empty, nullptr);
    boxOf(empty);
    const auto button = paletteItem("kiv.gui.Button", "Button");
    EXPECT_EQ(moveOver(empty, *button, QPoint(50, 50)), 0);

    // This column covers the same area as the empty one, which does no harm because moveOver names
    // its node and nothing is looked up by position.
    ui::Node* col = column("col");
    ASSERT_NE(add("scene.col.a", "kiv.gui.Label", "a"), nullptr);
    ASSERT_TRUE(addSpacer("scene.col.s"));
    ASSERT_NE(add("scene.col.c", "kiv.gui.Label", "c"), nullptr);
    const QRect spacer = boxOf(col)->itemAt(1)->geometry();
    // Just inside the spacer's upper edge, where index 1 would put the new item directly before
    // the spacer. A button may go there, but a second spacer would touch the first and is refused.
    const QPoint beside(50, spacer.top() + 1);
    EXPECT_EQ(moveOver(col, *paletteItem(ui::kSpacerClass, "Spacer"), beside), -2);
    EXPECT_EQ(moveOver(col, *button, beside), 1);
}

TEST_F(DesignDropTest, ForeignNodePayloadsAndUnknownClassesAreRefused) {
    ui::Node* col = column("col");
    ASSERT_NE(col, nullptr);
    ui::Node* node = drop(&surface_, "kiv.gui.Button", "Button", QPoint(300, 300));
    // Built by hand in the form of a node drag, naming a button that really exists, but without
    // the layer having started a drag. The refusal therefore does not come from a dead node
    // number.
    Record payload(drag::kRecordKeyword);
    payload.setValueByName("sender", ui::nodeNumber(node));
    // An empty component is what a drag of ordinary nodes carries; a palette item names its class
    // here.
    payload.setValueByName("component", std::string());
    payload.setValueByName("width", 80).setValueByName("height", 24);
    payload.setValueByName("offset.x", 0).setValueByName("offset.y", 0);
    payload.push("widgets").push("widget").setValueByName("node", ui::nodeNumber(node));
    QMimeData nodes;
    nodes.setData(drag::kMimeType, drag::encodeRecord(payload));
    EXPECT_EQ(moveOver(col, nodes, QPoint(10, 10)), -2) << "not this layer's drag";
    // The drop is tried although the move was refused, because the drop handler has to check the
    // payload itself and must not rely on an earlier move.
    QDropEvent dropped(QPointF(10, 10), Qt::MoveAction, &nodes, Qt::LeftButton, Qt::NoModifier);
    layer_->dropOnNode(col, &dropped);
    EXPECT_FALSE(dropped.isAccepted());
    EXPECT_EQ(node->widget()->parentWidget(), &surface_) << "nothing moved";

    EXPECT_EQ(moveOver(col, *paletteItem("kiv.guitest.Spy", "Spy"), QPoint(10, 10)), -2);
    QMimeData incomplete;
    // Only the keyword is present, with no component, size or node list, so a record of the right
    // kind is still not enough.
    incomplete.setData(drag::kMimeType, drag::encodeRecord(Record(drag::kRecordKeyword)));
    EXPECT_EQ(moveOver(col, incomplete, QPoint(10, 10)), -2);
}

TEST_F(DesignDropTest, APaletteDropCreatesANamedWidgetAtTheDropPoint) {
    // No layout type is given, so the drop point decides the position and no index is involved.
    ui::Node* box = add("scene.box", "kiv.gui.WidgetContainer", "box");
    ASSERT_NE(box, nullptr);
    box->widget()->setGeometry(10, 10, 300, 300);
    const auto label = paletteItem("kiv.gui.Label", "Label");
    QDropEvent event(QPointF(40, 50), Qt::CopyAction, label.get(), Qt::LeftButton, Qt::NoModifier);
    layer_->dropOnNode(box, &event);
    EXPECT_TRUE(event.isAccepted());
    // The node's name is the payload's object name with a number added, here Label and 1, below
    // the path of the node that took the drop.
    ui::Node* made = layer_->nodeAt("scene.box.Label1");
    ASSERT_NE(made, nullptr);
    // The point is relative to the box. Although the box itself stands at (10, 10), the label is
    // at (40, 50) in it and not at (50, 60).
    EXPECT_EQ(made->widget()->pos(), QPoint(40, 50));
    EXPECT_TRUE(save_.enabled());
    // A finished drop also takes the indicator back.
    EXPECT_EQ(layer_->dropIndex(), -1);

    const auto spacerItem = paletteItem(ui::kSpacerClass, "Spacer");
    QDropEvent spacer(QPointF(40, 50), Qt::CopyAction, spacerItem.get(), Qt::LeftButton,
                      Qt::NoModifier);
    layer_->dropOnNode(box, &spacer);
    EXPECT_FALSE(spacer.isAccepted()) << "a spacer needs a box layout";
}

// The palette's data, a record value of the payload, reaches the placed widget as its sample:
// a dropped button and label read the text it gives, on a container and on the surface.
TEST_F(DesignDropTest, APaletteDropsDataGivesThePlacedWidgetItsText) {
    ui::Node* box = add("scene.box", "kiv.gui.WidgetContainer", "box");
    ASSERT_NE(box, nullptr);
    box->widget()->setGeometry(10, 10, 300, 300);
    Record sample;
    sample.setValueByName("text", std::wstring(L"按钮"));
    // The lower-case names show that the new path is built from the payload's name and not from
    // its class: button becomes button1. A drop on the surface lands directly below scene.
    const struct {
        const char* classId;
        const char* name;
        bool onSurface;
        const char* path;
    } cases[] = {{"kiv.gui.Button", "button", false, "scene.box.button1"},
                 {"kiv.gui.Label", "label", true, "scene.label1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.classId);
        QMimeData mime;
        mime.setData(drag::kMimeType, drag::encode(c.classId, c.name, QSize(80, 24), sample));
        QDropEvent event(QPointF(40, 50), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        if (c.onSurface) {
            layer_->dropOnSurface(&event);
        } else {
            layer_->dropOnNode(box, &event);
        }
        ASSERT_TRUE(event.isAccepted());
        ui::Node* made = layer_->nodeAt(c.path);
        ASSERT_NE(made, nullptr);
        QString text;
        // At most one of the two casts succeeds. For a widget of neither kind the text stays empty
        // and the comparison fails.
        if (auto* button = qobject_cast<QAbstractButton*>(made->widget())) text = button->text();
        if (auto* label = qobject_cast<QLabel*>(made->widget())) text = label->text();
        EXPECT_EQ(text, QStringLiteral("按钮"));
    }
}

// Only the widgets whose Qt class carries the drop marker take drops; any other plain widget
// refuses them and hands its focus to the layer.
TEST_F(DesignDropTest, DropsAreTakenExactlyByWidgetsWithTheDropMarker) {
    // The marker of the Qt class and the widget's own acceptDrops flag are separate facts, checked
    // separately, though they agree in every row.
    struct Case {
        const char* classId;
        bool marked;
        bool takesDrops;
    };
    const Case cases[] = {
        {"kiv.gui.Widget", true, true},         {"kiv.gui.WidgetContainer", true, true},
        {"kiv.gui.GroupBox", true, true},       {"kiv.gui.Frame", true, true},
        {"kiv.gui.FrameContainer", true, true}, {"kiv.gui.ImageWidget", true, true},
        {"kiv.gui.Label", false, false},        {"kiv.gui.Button", false, false},
        {"kiv.gui.TabWidget", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.classId);
        ui::Node* node = drop(&surface_, c.classId, "W", QPoint(10, 10));
        ASSERT_NE(node, nullptr);
        QWidget* widget = node->widget();
        // qt_metacast looks a class or interface up by its name and gives null when the object
        // does not have it, so no header of the marker is needed.
        EXPECT_EQ(widget->qt_metacast("IAcceptDrops") != nullptr, c.marked);
        EXPECT_NE(widget->qt_metacast("Wrapper"), nullptr);
        EXPECT_EQ(widget->acceptDrops(), c.takesDrops);
        const bool plain = node->kind() == ui::kPlainWidget;
        // Both sides are compared as truth values, so a marked widget, or a node of another kind
        // than plain, must not have the layer as its focus proxy.
        EXPECT_EQ(widget->focusProxy() == layer_, plain && !c.marked);
    }
}

// Qt's cast by name finds the Wrapper part of every wrapped widget (the design layer looks
// up the nearest wrapper with it), not only of containers.
TEST_F(DesignDropTest, EveryWrappedWidgetAnswersTheCastByName) {
    const char* const classIds[] = {
        "kiv.gui.Label",    "kiv.gui.Button",     "kiv.gui.CheckBox",      "kiv.gui.ComboBox",
        "kiv.gui.LineEdit", "kiv.gui.ListWidget", "kiv.gui.TextEdit",      "kiv.gui.ProgressBar",
        "kiv.gui.HSlider",  "kiv.gui.TabWidget",  "kiv.gui.StackedWidget", "kiv.gui.ToolBox",
        "kiv.gui.Splitter", "kiv.gui.ScrollArea", "kiv.gui.GroupBox",
    };
    for (const char* classId : classIds) {
        ui::Node* node = drop(&surface_, classId, "W", QPoint(10, 10));
        ASSERT_NE(node, nullptr) << classId;
        EXPECT_NE(node->widget()->qt_metacast("Wrapper"), nullptr) << classId;
    }
}

// A drag over a label in a column goes, through Qt, to the column, which takes the drop.
TEST_F(DesignDropTest, ADropOnALabelLandsInTheContainerBelowIt) {
    ui::Node* col = column("col");
    ASSERT_NE(col, nullptr);
    for (const char* id : {"first", "second"}) {
        ASSERT_NE(add(std::string("scene.col.") + id, "kiv.gui.Label", id), nullptr);
    }
    QBoxLayout* box = boxOf(col);
    ASSERT_EQ(box->count(), 2);
    QWidget* first = layer_->nodeAt("scene.col.first")->widget();
    // Near the lower edge of the first label, in the label's own coordinates. That is its lower
    // half, which gives index 1 once the point is mapped to the column.
    const QPoint at(first->width() / 2, first->height() - 2);
    const auto item = paletteItem("kiv.gui.Button", "Button");
    // QApplication walks up from the label to the widget that accepts the enter event and sends
    // the following move and drop there, so the enter has to come first.
    QDragEnterEvent enter(at, Qt::CopyAction, item.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(first, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDragMoveEvent move(at, Qt::CopyAction, item.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(first, &move);
    QDropEvent dropped(at, Qt::CopyAction, item.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(first, &dropped);
    EXPECT_TRUE(dropped.isAccepted());
    ASSERT_EQ(box->count(), 3);
    ui::Node* made = layer_->nodeAt("scene.col.Button1");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(box->indexOf(made->widget()), 1) << "between the two labels";
}

}  // namespace
