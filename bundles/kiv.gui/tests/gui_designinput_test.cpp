// The design layer's pointer and keys: selecting clicks, the rubber band, resize handles and
// their cursors, the scene-size grip, and the drag start with its payload.

#include <QAbstractScrollArea>
#include <QBoxLayout>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSpacerItem>
#include <cctype>
#include <functional>

#include "designer_testsupport.h"
#include "kiv.gui/designer/designdrag.h"
#include "kiv.gui/designer/taborder.h"

namespace {

using designertest::DesignLayerTest;
using designertest::Props;
using kiv::data::Record;
namespace ui = kiv::gui::ui;

// Sends synthetic mouse and key events to the design layer and checks the selection, the geometry,
// the cursors, the reported signals and the drag payload that result. Most tests call the layer's
// handlers directly with a node and a point in that node's coordinates; others go through its
// event filter or through Qt's delivery to show that the layer gets the event before the widget. A
// press, its moves and its release form one gesture whose state the layer keeps, so they have to
// come in that order. The parameterized band tests first let the layer read the rectangles and
// then change them behind its back.
const wchar_t kSelected[] = L"kiv.gui.signal.uidesigner.selected";

// The same point serves as local, window and screen position, so only the local one means anything
// to a test.
QMouseEvent pointer(QEvent::Type type, const QPoint& at, Qt::MouseButtons buttons,
                    Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // Qt gives a move event no causing button; the buttons held down during it are passed
    // separately.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    return QMouseEvent(type, at, at, at, button, buttons, modifiers);
}

class DesignInputTest : public DesignLayerTest {
protected:
    void press(ui::Node* node, const QPoint& at, Qt::KeyboardModifiers modifiers = {}) {
        QMouseEvent event = pointer(QEvent::MouseButtonPress, at, Qt::LeftButton, modifiers);
        layer_->mousePress(node, &event);
    }
    // The left button counts as held unless told otherwise; with NoButton the same call is a mere
    // hover.
    void move(ui::Node* node, const QPoint& at, Qt::MouseButtons buttons = Qt::LeftButton) {
        QMouseEvent event = pointer(QEvent::MouseMove, at, buttons);
        layer_->mouseMove(node, &event);
    }
    void release(ui::Node* node, const QPoint& at, Qt::MouseButtons buttons = Qt::NoButton) {
        QMouseEvent event = pointer(QEvent::MouseButtonRelease, at, buttons);
        layer_->mouseRelease(node, &event);
    }
    // A free button at a place of the surface.
    ui::Node* button(const QPoint& at) { return drop(&surface_, "kiv.gui.Button", "Button", at); }
    // A set forgets order and duplicates, so tests that care about either read the layer's own
    // list instead.
    std::set<ui::Node*> selection() const {
        return std::set<ui::Node*>(layer_->selection().begin(), layer_->selection().end());
    }
};

// One click on the first of two buttons: the selection before it, the selection after it, and how
// many selected signals the click itself may send.
struct ClickCase {
    const char* what;
    Qt::KeyboardModifiers modifiers;
    bool firstSelected;   // the clicked node is selected before the click
    bool secondSelected;  // so is the other one
    bool firstAfter;
    bool secondAfter;
    std::size_t signals;
};

TEST_F(DesignInputTest, ClicksChangeTheSelectionByTheirModifiers) {
    const ClickCase cases[] = {
        {"ctrl on a selected node deselects silently", Qt::ControlModifier, true, true, false, true,
         0},
        {"ctrl on an unselected node adds it", Qt::ControlModifier, false, true, true, true, 1},
        {"plain inside a multiple selection keeps it", Qt::NoModifier, true, true, true, true, 1},
        {"plain on an unselected node selects only it", Qt::NoModifier, false, true, true, false,
         1},
        {"alt changes nothing", Qt::AltModifier, false, true, false, true, 0},
    };
    ui::Node* first = button(QPoint(10, 10));
    ui::Node* second = button(QPoint(200, 10));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    for (const ClickCase& c : cases) {
        // Every case starts from an empty selection, because the buttons are shared by all of
        // them.
        layer_->clearSelection();
        if (c.firstSelected) layer_->select(first);
        if (c.secondSelected) layer_->select(second);
        // Preparing the selection may send signals too, so only those heard after this point are
        // counted for the click.
        const std::size_t before = heard(kSelected).size();
        // The middle of an 80 x 24 button, away from all resize handles, so the press can only be
        // a selecting click.
        QMouseEvent event =
            pointer(QEvent::MouseButtonPress, QPoint(40, 12), Qt::LeftButton, c.modifiers);
        // True means that the filter keeps the press from the button, even for the alt click that
        // changes nothing.
        ASSERT_TRUE(layer_->eventFilter(first->widget(), &event)) << c.what;
        EXPECT_EQ(selection().count(first) != 0, c.firstAfter) << c.what;
        EXPECT_EQ(selection().count(second) != 0, c.secondAfter) << c.what;
        EXPECT_EQ(heard(kSelected).size() - before, c.signals) << c.what;
    }
}

TEST_F(DesignInputTest, TheRubberBandSelectsWhatItTouchesInEitherDirection) {
    ui::Node* inside = button(QPoint(20, 20));
    ui::Node* touching = button(QPoint(45, 45));
    ui::Node* outside = button(QPoint(300, 300));
    ASSERT_NE(outside, nullptr);
    // The button at (45, 45) shares only a small corner with the band ending at (50, 50), so
    // overlap is enough. The second band runs from bottom right to top left and must be normalized
    // to the same rectangle.
    const std::pair<QPoint, QPoint> bands[] = {{{10, 10}, {50, 50}}, {{50, 50}, {10, 10}}};
    for (const auto& band : bands) {
        press(layer_->rootNode(), band.first);
        EXPECT_TRUE(layer_->isRubberBand());
        move(layer_->rootNode(), band.second);
        release(layer_->rootNode(), band.second);
        EXPECT_FALSE(layer_->isRubberBand());
        EXPECT_EQ(selection(), (std::set<ui::Node*>{inside, touching}));
    }
    // The press goes to the root node although a button lies at that place, so it starts a band.
    // Released without a move, the band is empty, and the selection left by the loop is gone as
    // well.
    press(layer_->rootNode(), QPoint(30, 30));
    release(layer_->rootNode(), QPoint(30, 30));
    EXPECT_TRUE(layer_->selection().empty()) << "a release at the press point selects nothing";
}

TEST_F(DesignInputTest, TheRubberBandFindsNodesInsidePlainWidgetsAtTheirSurfacePlace) {
    // The holder is an ordinary child widget without a node, so the button's position in its
    // parent differs from its position on the surface.
    auto* holder = new QWidget(&surface_);
    holder->setGeometry(200, 200, 100, 100);
    holder->show();
    ui::Node* inner = drop(holder, "kiv.gui.Button", "Button", QPoint(10, 10));
    ASSERT_NE(inner, nullptr);
    ASSERT_EQ(inner->widget()->parentWidget(), holder);
    struct BandCase {
        QPoint from, to;
        bool selects;
    };
    // The button is at (10, 10) in a holder at (200, 200), thus from (210, 210) on the surface.
    // The second band would hit only if the inner position were taken for the surface one; the
    // third spans some of the button's columns but ends at y 190, above it.
    const BandCase cases[] = {
        {{205, 205}, {215, 215}, true},   // over the button's place on the surface
        {{5, 5}, {15, 15}, false},        // over its place inside the holder only
        {{250, 150}, {260, 190}, false},  // beside the holder
    };
    for (const BandCase& c : cases) {
        layer_->clearSelection();
        press(layer_->rootNode(), c.from);
        move(layer_->rootNode(), c.to);
        release(layer_->rootNode(), c.to);
        EXPECT_EQ(selection().count(inner) != 0, c.selects) << c.from.x() << "," << c.from.y();
    }
}

// The band keeps the rectangles it read; each change below comes after a band read them, and
// the next band must find the node at its new place only (or nowhere once it is gone).
struct StaleBandCase {
    const char* what;
    // Before the first band: a plain holder of the surface for the node, if the case needs one.
    std::function<void(QWidget& surface, ui::Node* node)> prepare;
    // With `hidden`, after the surface was hidden and a band read the rectangles so.
    std::function<void(ui::DesignLayer& layer, QWidget& surface, ui::Node* node)> change;
    bool hidden;
    // After such a change the node pointer must not be used any more, so the test only looks at
    // the place where the node was.
    bool deleted;
};

// GoogleTest finds this by argument lookup and prints the case's description instead of its raw
// bytes.
void PrintTo(const StaleBandCase& c, std::ostream* os) {
    *os << c.what;
}

// A "Geometry" record at (400, 400) of the size the nodes are made with.
struct MovedGeometry {
    MovedGeometry() {
        record.setValueByName("_left", 400);
        record.setValueByName("_top", 400);
        record.setValueByName("_width", 80);
        record.setValueByName("_height", 24);
    }
    Record record{"Geometry"};
};

// A plain widget of the surface at (400, 0) with a vertical layout holding the node.
void intoLaidOutHolder(QWidget& surface, ui::Node* node) {
    auto* holder = new QWidget(&surface);
    holder->setGeometry(400, 0, 200, 400);
    auto* layout = new QVBoxLayout(holder);
    layout->addWidget(node->widget());
    // The stretch takes the spare height, so the node stays at the top and anything inserted above
    // pushes it down by that much.
    layout->addStretch();
    holder->show();
    // Places the node now; the test reads its rectangle right after this.
    layout->activate();
}

// A band that reads the rectangles while something is hidden, before the hidden move.
void bandOverNothing(ui::DesignLayer& layer) {
    // A spot that neither button covers: the far one ends at (729, 523). The band thus reads the
    // rectangles without selecting anything.
    layer.selectInBand(QRect(790, 590, 5, 5));
    layer.clearSelection();
}

void deleteLaterNow() {
    // Objects given to deleteLater are destroyed by a posted event, which is delivered here
    // because no event loop runs in the test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void byPath(ui::DesignLayer& layer, QWidget&, ui::Node* node) {
    // The temporary record lives until the end of the whole expression, so it is valid during the
    // call.
    ASSERT_TRUE(layer.setNodePropertyAt(node->path(), MovedGeometry().record));
}

void byComponent(ui::DesignLayer&, QWidget&, ui::Node* node) {
    // Goes to the component directly, so the layer is not the one asked to make the change.
    ASSERT_EQ(ui::setPropertyRecord(node->component(), MovedGeometry().record), kiv::RESULT_OK);
}

// 200 pixels more above the node in its holder's layout.
void byLayout(ui::DesignLayer&, QWidget&, ui::Node* node) {
    // The cast holds only in cases prepared with intoLaidOutHolder, which gives the node's parent
    // a QVBoxLayout.
    auto* layout = static_cast<QVBoxLayout*>(node->widget()->parentWidget()->layout());
    // 200 is well above the button's height of 24, so the new place cannot overlap the old one.
    layout->insertSpacing(0, 200);
    layout->activate();
}

// Each row moves or removes the node by a different route. Those with the hidden flag repeat a
// route while the surface is not shown, when Qt holds back move and resize events until the widget
// is shown again.
const StaleBandCase kStaleBandCases[] = {
    {"moved by its property set by path", nullptr, byPath, false, false},
    {"moved by its property set by path, the surface hidden", nullptr, byPath, true, false},
    {"moved by its component's property", nullptr, byComponent, false, false},
    {"moved by its component's property, the surface hidden", nullptr, byComponent, true, false},
    {"hidden, then moved", nullptr,
     [](ui::DesignLayer& layer, QWidget&, ui::Node* node) {
         // The node is hidden before the band reads, and Qt sends a hidden widget no move event,
         // so the later move is not announced by one. The band still has to find the hidden node
         // at its new place.
         node->widget()->hide();
         bandOverNothing(layer);
         node->widget()->move(400, 400);
     },
     false, false},
    {"moved down by its layout", intoLaidOutHolder, byLayout, false, false},
    {"moved down by its layout, the surface hidden", intoLaidOutHolder, byLayout, true, false},
    {"its plain holder moved", intoLaidOutHolder,
     [](ui::DesignLayer&, QWidget&, ui::Node* node) {
         // The node's own geometry stays the same here. Only its parent moves, a widget without a
         // node, and yet the node's place on the surface changes.
         node->widget()->parentWidget()->move(100, 300);
     },
     false, false},
    {"reparented into a plain widget", nullptr,
     [](ui::DesignLayer&, QWidget& surface, ui::Node* node) {
         auto* holder = new QWidget(&surface);
         holder->setGeometry(400, 400, 100, 100);
         holder->show();
         // setParent hides the widget, hence the show() below. In the new holder (10, 10) means
         // (410, 410) on the surface.
         node->widget()->setParent(holder);
         node->widget()->move(10, 10);
         node->widget()->show();
     },
     false, false},
    {"removed by path", nullptr,
     [](ui::DesignLayer& layer, QWidget&, ui::Node* node) {
         // The node's widget may be deleted later, so the pending deletions are run at once,
         // before the next band.
         ASSERT_TRUE(layer.removeNodeAt(node->path()));
         deleteLaterNow();
     },
     false, true},
    {"its widget deleted", nullptr,
     [](ui::DesignLayer&, QWidget&, ui::Node* node) { delete node->widget(); }, false, true},
};

class StaleBandTest : public DesignInputTest, public ::testing::WithParamInterface<StaleBandCase> {
protected:
    // Worked out from Qt's geometry at each call, so it gives the true place to compare with what
    // the layer remembers.
    QRect onSurface(ui::Node* node) {
        QWidget* widget = node->widget();
        return QRect(widget->mapTo(&surface_, QPoint()), widget->size());
    }
    std::set<ui::Node*> band(const QRect& rect) {
        // A band is not relied on to drop the earlier selection, so it is cleared and the result
        // belongs to this band alone.
        layer_->clearSelection();
        layer_->selectInBand(rect);
        return selection();
    }
};

TEST_P(StaleBandTest, TheBandFindsTheNodeWhereItIsNow) {
    const StaleBandCase& c = GetParam();
    ui::Node* node = button(QPoint(20, 20));
    ui::Node* other = button(QPoint(650, 500));
    ASSERT_NE(node, nullptr);
    ASSERT_NE(other, nullptr);
    if (c.prepare) c.prepare(surface_, node);
    const QRect before = onSurface(node);
    // Proves that the node is found at its first place and makes the layer read the rectangles
    // that the change will outdate.
    ASSERT_EQ(band(before), std::set<ui::Node*>{node}) << "the band reads the rectangles";
    layer_->clearSelection();
    if (c.hidden) {
        surface_.hide();
        // Hiding the surface may itself make the layer forget the rectangles, so they are read
        // again before the change.
        bandOverNothing(*layer_);
    }
    c.change(*layer_, surface_, node);
    if (c.deleted) {
        layer_->selectInBand(before);
        EXPECT_TRUE(layer_->selection().empty());
    } else {
        const QRect after = onSurface(node);
        // Guards the case itself: if the old and new places overlapped, the next two checks would
        // contradict each other. For the move by property, (20, 20) becomes (400, 400) with a size
        // of 80 x 24.
        ASSERT_FALSE(after.intersects(before)) << after.x() << "," << after.y();
        EXPECT_TRUE(band(before).empty());
        EXPECT_EQ(band(after), std::set<ui::Node*>{node});
    }
    // The untouched button must still be found, so a change may not lose the other nodes'
    // rectangles.
    EXPECT_EQ(band(onSurface(other)), std::set<ui::Node*>{other});
}

INSTANTIATE_TEST_SUITE_P(Changes, StaleBandTest, ::testing::ValuesIn(kStaleBandCases),
                         [](const ::testing::TestParamInfo<StaleBandCase>& info) {
                             // Test names may hold only letters and digits and must differ, so the
                             // rest of the description is dropped: "hidden, then moved" becomes
                             // hiddenthenmoved.
                             std::string name;
                             for (const char* p = info.param.what; *p != 0; ++p) {
                                 // isalnum is undefined for negative values, which a plain char
                                 // can have.
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             }
                             return name;
                         });

// More nodes than a word of bits, some inside a plain widget: the band's set must hold each
// once, so that selecting one again, or a second band over them, adds nothing.
TEST_F(DesignInputTest, ABandOverManyNodesSelectsEachOnce) {
    auto* holder = new QWidget(&surface_);
    holder->setGeometry(0, 400, 800, 100);
    holder->show();
    std::set<ui::Node*> made;
    // 70 nodes do not fit into 64 bits. Every third one, 24 in all, goes into the holder and the
    // other 46 onto the surface.
    for (int i = 0; i < 70; ++i) {
        QWidget* parent = i % 3 == 0 ? holder : static_cast<QWidget*>(&surface_);
        // Ten columns of 80. Node 13 lands on the surface at (240, 30). In the holder the row is
        // always 10, so nodes 0, 30 and 60 lie exactly on top of each other and must still count
        // as three.
        const QPoint at((i % 10) * 80, i % 3 == 0 ? 10 : (i / 10) * 30);
        ui::Node* node = drop(parent, "kiv.gui.Button", "Button", at);
        ASSERT_NE(node, nullptr);
        made.insert(node);
    }
    const QRect all(0, 0, 800, 600);
    layer_->selectInBand(all);
    EXPECT_EQ(selection(), made);
    for (ui::Node* node : made) layer_->select(node);
    layer_->selectInBand(all);
    // The size of the list is compared, since a set would hide a node that was entered twice.
    EXPECT_EQ(layer_->selection().size(), made.size());
}

TEST_F(DesignInputTest, TheBandKeepsTheSurfaceOrderAfterARaise) {
    ui::Node* first = button(QPoint(10, 10));
    ui::Node* second = button(QPoint(100, 10));
    ASSERT_NE(second, nullptr);
    const QRect both(0, 0, 300, 50);
    layer_->selectInBand(both);
    EXPECT_EQ(layer_->selection(), (std::vector<ui::Node*>{first, second}));
    layer_->clearSelection();
    // raise() moves the widget to the end of its parent's children, so the next band has to list
    // it last. Order matters here, which is why the lists are compared and not sets.
    first->widget()->raise();
    layer_->selectInBand(both);
    EXPECT_EQ(layer_->selection(), (std::vector<ui::Node*>{second, first}));
}

TEST_F(DesignInputTest, TheLeftHandleStopsAtTheMinimumWidthPlusOne) {
    ui::Node* node = button(QPoint(100, 100));
    ASSERT_NE(node, nullptr);
    QWidget* widget = node->widget();
    const int right = widget->geometry().right();
    layer_->select(node);
    // Handles belong to a selected node, so the selection above must come first. A press at x 1 is
    // on the left edge, which is code 1.
    press(node, QPoint(1, 12));
    ASSERT_TRUE(layer_->isResizing());
    EXPECT_EQ(layer_->handleCode(), 1);
    // Following the pointer this far would give the button a negative width, so the layer has to
    // stop the left edge.
    move(node, QPoint(300, 12));
    release(node, QPoint(300, 12));
    EXPECT_FALSE(layer_->isResizing());
    EXPECT_EQ(widget->width(), widget->minimumSizeHint().width() + 1);
    // The right edge must not move: the left handle changes position and width together.
    EXPECT_EQ(widget->geometry().right(), right);
    EXPECT_TRUE(save_.enabled());
}

TEST_F(DesignInputTest, HoverCursorsFollowTheHandleCodes) {
    ui::Node* node = button(QPoint(100, 100));
    ASSERT_NE(node, nullptr);
    // Fixes the size so that 79 and 23 are the last column and row of the button. Codes 1 to 4 are
    // left, top, right and bottom, 5 to 8 the corners top left, bottom left, top right and bottom
    // right, and 0 is no handle.
    node->widget()->resize(80, 24);
    layer_->select(node);
    const struct {
        QPoint at;  // in the button
        int code;
        Qt::CursorShape cursor;
    } cases[] = {
        {{40, 12}, 0, Qt::ArrowCursor},     {{0, 12}, 1, Qt::SizeHorCursor},
        {{40, 0}, 2, Qt::SizeVerCursor},    {{79, 12}, 3, Qt::SizeHorCursor},
        {{40, 23}, 4, Qt::SizeVerCursor},   {{0, 0}, 5, Qt::SizeFDiagCursor},
        {{0, 23}, 6, Qt::SizeBDiagCursor},  {{79, 0}, 7, Qt::SizeBDiagCursor},
        {{79, 23}, 8, Qt::SizeFDiagCursor},
    };
    for (const auto& c : cases) {
        move(node, c.at, Qt::NoButton);
        EXPECT_EQ(layer_->handleCode(), c.code) << c.at.x() << "," << c.at.y();
        EXPECT_EQ(node->widget()->cursor().shape(), c.cursor) << c.code;
        // The surface shows the same cursor as the widget.
        EXPECT_EQ(surface_.cursor().shape(), c.cursor) << c.code;
    }
    layer_->clearSelection();
    // The grip answers only while nothing is selected, hence the clearing before this hover.
    move(layer_->rootNode(), QPoint(638, 478), Qt::NoButton);
    EXPECT_EQ(surface_.cursor().shape(), Qt::SizeFDiagCursor) << "over the grip";
}

TEST_F(DesignInputTest, TheGripStopsAtTheLayoutMinimumAndIgnoresASelection) {
    ui::Node* a = button(QPoint(10, 10));
    ASSERT_NE(button(QPoint(10, 60)), nullptr);
    layer_->clearSelection();
    // With nothing selected the layout is made for the scene itself, whose minimum size then
    // limits the grip.
    ASSERT_TRUE(layer_->makeLayout(false));
    QWidget* scene = layer_->sceneWidget();
    ASSERT_NE(scene, nullptr);
    const QSize least = scene->layout()->minimumSize();

    layer_->select(a);
    press(layer_->rootNode(), QPoint(638, 478));
    EXPECT_FALSE(layer_->isGripDragged()) << "a selection turns the grip off";
    move(layer_->rootNode(), QPoint(638, 478), Qt::NoButton);
    EXPECT_EQ(surface_.cursor().shape(), Qt::ArrowCursor);
    release(layer_->rootNode(), QPoint(638, 478));

    layer_->clearSelection();
    press(layer_->rootNode(), QPoint(638, 478));
    ASSERT_TRUE(layer_->isGripDragged());
    move(layer_->rootNode(), QPoint(700, 500));
    // The new size is the pointer's place plus 2, so (700, 500) gives 702 x 502, and the scene
    // widget follows at once.
    EXPECT_EQ(layer_->designSize(), QSize(702, 502));
    EXPECT_EQ(scene->size(), QSize(702, 502));
    // Far beyond the top left corner the size would be negative, so it stops at the layout's
    // minimum read before the drag.
    move(layer_->rootNode(), QPoint(-500, -500));
    release(layer_->rootNode(), QPoint(-500, -500));
    EXPECT_FALSE(layer_->isGripDragged());
    EXPECT_EQ(layer_->designSize(), least);
    EXPECT_TRUE(save_.enabled());
}

TEST_F(DesignInputTest, DeleteRemovesTheSelectionAndCtrlSRunsTheSaveAction) {
    ui::Node* node = button(QPoint(10, 10));
    ASSERT_NE(node, nullptr);
    // Copied now, because the node is gone when the path is looked up again.
    const std::string path = node->path();
    layer_->select(node);
    // The layer acts on the release of a key, so no press is sent.
    QKeyEvent del(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier);
    EXPECT_TRUE(layer_->eventFilter(node->widget(), &del));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(layer_->nodeAt(path), nullptr);
    // Attached to the layer's save action, it counts how often that action runs.
    struct Counting : kiv::Action {
        void onRun() override { ++runs; }
        int runs = 0;
    } counting;
    counting.attach(&layer_->saveAction());
    QKeyEvent save(QEvent::KeyRelease, Qt::Key_S, Qt::ControlModifier);
    layer_->keyRelease(layer_->rootNode(), &save);
    EXPECT_EQ(counting.runs, 1);
    counting.destroy();
}

TEST_F(DesignInputTest, MovingTheOnlySelectedWidgetAndTheGripReportModifications) {
    ui::Node* ok = add("scene.ok", "kiv.gui.Button", "ok");
    ui::Node* other = add("scene.other", "kiv.gui.Button", "other");
    ASSERT_NE(other, nullptr);
    layer_->select(ok);
    // This widget is not selected, so its move must not be reported; the expected list below has
    // no entry for it.
    other->widget()->move(300, 300);
    ok->widget()->move(40, 40);
    // A selection would turn the grip off and the press would start something else.
    layer_->clearSelection();
    press(layer_->rootNode(), QPoint(638, 478));
    // No move comes between press and release, so the release alone has to apply the final size:
    // (650, 490) plus 2 each.
    release(layer_->rootNode(), QPoint(650, 490), Qt::LeftButton);
    EXPECT_EQ(layer_->designSize(), QSize(652, 492));
    const std::wstring modified = L"kiv.gui.signal.uidesigner.modified";
    // The signals may arrive later than the changes that cause them, so the test waits for both
    // before it compares the exact list and its order.
    ASSERT_TRUE(guitest::waitUntil([&] { return heard(modified).size() >= 2; }, 2000));
    EXPECT_EQ(heard(modified),
              (std::vector<std::wstring>{L"uidesigner.modified kiv.gui.UiView scene.ok Geometry",
                                         L"uidesigner.modified kiv.gui.UiView scene SceneSize"}));
}

TEST_F(DesignInputTest, TabOrderModeMakesThePointerIgnored) {
    ui::Node* node = button(QPoint(10, 10));
    ASSERT_NE(node, nullptr);
    layer_->tabOrder().setActive(true);
    QMouseEvent event = pointer(QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton);
    layer_->mousePress(node, &event);
    // A new mouse event counts as accepted, so the layer must refuse it explicitly when the tab
    // order has the pointer.
    EXPECT_FALSE(event.isAccepted());
    EXPECT_TRUE(layer_->selection().empty());
    layer_->tabOrder().setActive(false);
}

TEST_F(DesignInputTest, InnerWidgetsOfListsTextsAndDatesReportToTheLayer) {
    const struct {
        const char* classId;
        bool watched;
    } cases[] = {{"kiv.gui.ListWidget", true},
                 {"kiv.gui.TextEdit", true},
                 {"kiv.gui.DateEdit", true},
                 {"kiv.gui.Button", false}};
    int x = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.classId);
        ui::Node* node = drop(&surface_, c.classId, "", QPoint(x, 10));
        x += 150;
        ASSERT_NE(node, nullptr);
        const QList<QWidget*> inner = node->widget()->findChildren<QWidget*>();
        int watched = 0;
        for (QWidget* child : inner) watched += child->testAttribute(Qt::WA_MouseTracking);
        // The test for an empty list matters: a widget without inner widgets has 0 of 0 watched,
        // which would otherwise count as watched.
        EXPECT_EQ(watched == inner.size() && !inner.empty(), c.watched);
        if (!c.watched) continue;
        // A press on the innermost child selects the node instead of reaching the child.
        QWidget* deepest = inner.front();
        for (QWidget* child : inner) {
            if (!child->findChildren<QWidget*>().isEmpty()) continue;
            if (child->isVisible()) deepest = child;
        }
        layer_->clearSelection();
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        // Sent through Qt and not to the handler, so that the layer has to catch the event on its
        // way to the inner widget.
        QCoreApplication::sendEvent(deepest, &press);
        QMouseEvent up(QEvent::MouseButtonRelease, QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                       Qt::NoModifier);
        QCoreApplication::sendEvent(deepest, &up);
        EXPECT_EQ(selection(), std::set<ui::Node*>{node});
    }
}

TEST_F(DesignInputTest, APointerOnAListsViewportIsPlacedOnTheList) {
    ui::Node* node = drop(&surface_, "kiv.gui.ListWidget", "", QPoint(100, 100));
    ASSERT_NE(node, nullptr);
    auto* list = qobject_cast<QAbstractScrollArea*>(node->widget());
    ASSERT_NE(list, nullptr);
    list->resize(120, 80);
    QWidget* viewport = list->viewport();
    // Without a frame the viewport and the list would share their coordinates, and a missing
    // conversion would go unnoticed.
    ASSERT_GT(viewport->mapTo(list, QPoint(0, 0)).x(), 0) << "the list needs a frame";
    layer_->select(node);
    // The inner edge of the right handle: on the list it is the handle, taken as a point of
    // the viewport it would lie a frame's width outside.
    const QPoint onList(list->width() - 1 - 3, list->height() / 2);
    QMouseEvent hover(QEvent::MouseMove, QPointF(viewport->mapFrom(list, onList)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &hover);
    EXPECT_EQ(layer_->handleCode(), 3);
}

// Drag payload.

void payloadOf(Record& payload, ui::DesignLayer* layer, ui::Node* pointerNode, const QPoint& at,
               bool copy = false) {
    // Fills in the keyword and sender and calls the builder directly, so no real drag runs. The
    // same record is later handed to restoreAfterDrag to undo the hiding.
    payload.setKeyword(kiv::gui::designdrag::kRecordKeyword);
    QImage picture;
    payload.setValueByName("sender", ui::nodeNumber(pointerNode));
    layer->buildDragPayload(copy, pointerNode, at, picture, payload);
}

TEST_F(DesignInputTest, AGroupBoxAndItsButtonDragTheGroupBoxOnly) {
    ui::Node* box = add("scene.box", "kiv.gui.GroupBox", "box");
    ASSERT_NE(box, nullptr);
    box->widget()->setGeometry(20, 30, 200, 100);
    ui::Node* inner = add("scene.box.b", "kiv.gui.Button", "b");
    ASSERT_NE(inner, nullptr);
    inner->widget()->move(10, 10);
    // Both are selected, but the button moves with its group box. Listing it as well would move it
    // twice, so the payload holds the box alone.
    layer_->select(box);
    layer_->select(inner);
    Record payload;
    // The point is on the surface: with the box at (20, 30) the pointer is 7 right of and 10 below
    // its corner, which is the offset checked below.
    payloadOf(payload, layer_, box, QPoint(27, 40));
    const Record& widgets = payload.const_at("widgets");
    ASSERT_EQ(widgets.count(), 1u);
    EXPECT_EQ(layer_->liveNode(widgets.const_at(0)), box);
    int value = 0;
    // The variable is reused, so the lookup's own result is tested first; a missing value could
    // otherwise pass with an old number.
    EXPECT_TRUE(payload.getValueByName("base.x", value) && value == 20);
    EXPECT_TRUE(payload.getValueByName("width", value) && value == 200);
    EXPECT_TRUE(payload.getValueByName("offset.x", value) && value == 7);
    EXPECT_TRUE(payload.getValueByName("offset.y", value) && value == 10);
    // The start value shows that the empty string was really read from the payload.
    std::string component = "unset";
    EXPECT_TRUE(payload.getValueByName("component", component) && component.empty());
    EXPECT_FALSE(box->widget()->isVisible()) << "a move drag hides what it drags";
    layer_->restoreAfterDrag(payload);
    EXPECT_TRUE(box->widget()->isVisible());
}

TEST_F(DesignInputTest, ASpacerDragsAloneAndComesBackToItsIndex) {
    ui::Node* row = add("scene.row", "kiv.gui.WidgetContainer", "row",
                        Props().with("LayoutType", "_type", 2).record);
    ASSERT_NE(row, nullptr);
    ui::Node* first = add("scene.row.a", "kiv.gui.Button", "a");
    ASSERT_TRUE(addSpacer("scene.row.s"));
    ASSERT_NE(add("scene.row.c", "kiv.gui.Button", "c"), nullptr);
    // The spacer is found under its class name and a number, not under the last part of the path
    // it was added with.
    ui::Node* spacer = layer_->nodeAt("scene.row.Spacer1");
    ASSERT_NE(spacer, nullptr);
    auto* layout = qobject_cast<QBoxLayout*>(row->widget()->layout());
    ASSERT_EQ(layout->indexOf(spacer->spacerItem()), 1);
    row->widget()->resize(200, 300);
    layout->activate();
    // The spacer has both a layout item and a widget that shows it; the widget is given the item's
    // rectangle once the layout has placed it.
    spacer->widget()->setGeometry(spacer->spacerItem()->geometry());

    layer_->select(first);
    layer_->select(spacer);
    Record both;
    // Spacers do not travel with other widgets, so of the two selected nodes only the button is
    // taken.
    payloadOf(both, layer_, first, QPoint(0, 0));
    EXPECT_EQ(both.const_at("widgets").count(), 1u) << "the spacer stays behind";
    EXPECT_EQ(layer_->liveNode(both.const_at("widgets").const_at(0)), first);
    // Ends the first drag and shows the button again before the second one is built.
    layer_->restoreAfterDrag(both);

    layer_->clearSelection();
    layer_->select(spacer);
    Record alone;
    payloadOf(alone, layer_, spacer, QPoint(0, 0));
    std::string component;
    EXPECT_TRUE(alone.getValueByName("component", component));
    // A spacer dragged alone names its class in the payload, where ordinary nodes leave the
    // component empty.
    EXPECT_EQ(component, "kiv.gui.Spacer");
    EXPECT_EQ(layout->indexOf(spacer->spacerItem()), -1) << "out of the layout while dragged";
    layer_->restoreAfterDrag(alone);
    // The index it had is remembered during the drag, so it returns between the two buttons and
    // not at the end; afterwards the remembered place is cleared.
    EXPECT_EQ(layout->indexOf(spacer->spacerItem()), 1);
    EXPECT_TRUE(spacer->widget()->isVisible());
    EXPECT_FALSE(spacer->dragPlace().has_value());
}

TEST_F(DesignInputTest, ACopyDragLeavesTheWidgetsShown) {
    ui::Node* node = button(QPoint(10, 10));
    ASSERT_NE(node, nullptr);
    layer_->select(node);
    Record payload;
    payloadOf(payload, layer_, node, QPoint(12, 12), true);
    EXPECT_TRUE(layer_->isCopyDrag());
    EXPECT_TRUE(node->widget()->isVisible());
    // Restoring also ends the copy mode, so that the next drag does not inherit it.
    layer_->restoreAfterDrag(payload);
    EXPECT_FALSE(layer_->isCopyDrag());
}

TEST_F(DesignInputTest, ACancelledDragShowsTheWidgetsAgain) {
    ui::Node* node = button(QPoint(10, 10));
    ASSERT_NE(node, nullptr);
    press(node, QPoint(5, 5));
    // No release follows. Once mouseMove has returned, the button must already be shown again at
    // its old place.
    move(node, QPoint(9, 9));
    EXPECT_TRUE(node->widget()->isVisible());
    EXPECT_EQ(node->widget()->pos(), QPoint(10, 10));
}

TEST_F(DesignInputTest, NothingMovableGivesAnEmptyPayload) {
    ui::Node* node = button(QPoint(10, 10));
    ASSERT_NE(node, nullptr);
    node->setMovable(false);
    layer_->select(node);
    Record payload(kiv::gui::designdrag::kRecordKeyword);
    QImage picture;
    // With no movable node the builder returns false, adds no widgets entry and hides nothing, so
    // there is nothing to restore.
    EXPECT_FALSE(layer_->buildDragPayload(false, node, QPoint(0, 0), picture, payload));
    EXPECT_FALSE(payload.const_at("widgets").isValid());
    EXPECT_TRUE(node->widget()->isVisible());
}

}  // namespace
