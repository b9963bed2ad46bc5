// The editing frame: page rulers, guides dragged out of them, the layout and the object strip.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "classdef_testsupport.h"
#include "entity_testsupport.h"
#include "kx/base/appinfo.h"
#include "kx/base/runmode.h"
#include "kx/data/data.h"
#include "kx/edit/command.h"
#include "kx/edit/contextmenu.h"
#include "kx/init.h"
#include "kx/model/blockref.h"
#include "kx/model/model.h"
#include "kx/object/classdefine.h"
#include "kx/view/ideadapter.h"
#include "kx/view/uiview.h"
#include "kx/widget/qpxlcommandbar.h"
#include "kx/widget/qpxledit.h"
#include "kx/widget/qpxlobjectlist.h"
#include "kx/widget/qpxlpageruler.h"
#include "kx/widget/qpxlview.h"

namespace {

// The scale's line colours. QColor's == needs every channel to match, so a changed shade in the
// ruler's painting fails these tests even when the line is in the right place.
const QColor kWhite(255, 255, 255);
const QColor kMinor(220, 220, 220);
const QColor kMajor(200, 200, 200);
const QColor kBorder(180, 180, 180);

// QImage::pixel returns a QRgb, and QColor built from it is fully opaque, so the result compares
// equal to the opaque constants above.
QColor pixel(const QImage& image, int x, int y) {
    return QColor(image.pixel(x, y));
}

// A major tick, inside the page or shaded outside it.
bool isMajor(const QImage& image, int x, int y) {
    // Shading darkens the ticks too: a major tick of 200 reads 172 outside the page, so both
    // values count. A minor tick matches neither.
    const QColor c = pixel(image, x, y);
    return c == kMajor || c == QColor(172, 172, 172);
}

// Text pixels: clearly darker than every line colour of the scale.
bool hasText(const QImage& image, const QRect& area) {
    // Clipping keeps QImage::pixel inside the image, as callers may pass areas that reach past an
    // edge. An area wholly outside leaves nothing to scan and gives false.
    const QRect clipped = area.intersected(image.rect());
    for (int y = clipped.top(); y <= clipped.bottom(); ++y)
        for (int x = clipped.left(); x <= clipped.right(); ++x)
            if (pixel(image, x, y).red() < 170) return true;
    return false;
}

// A frame shown on the offscreen screen, with a plain viewport: world origin at the view's
// top-left corner, scale 1, grid 10 in 2 subdivisions.
class EditFrameTest : public ::testing::Test {
protected:
    // Qt needs its application object before the first widget, so this comes before the frame is
    // made. The fixed 400 by 300 size is what the geometry checks below calculate with.
    EditFrameTest() {
        entitytest::ensureGuiApplication();
        kx::setRunMode(false);
        edit = std::make_unique<QPxlEdit>();
        edit->resize(400, 300);
        edit->show();
        setViewport(QPointF(0, 0), 10);
    }

    // These accessors go through `edit` on each call, so they follow a replaced frame, but they
    // must not be called while `edit` is null.
    kx::View& view() { return edit->view()->kxview(); }
    QPxlPageRuler& hRuler() { return *edit->horizontalRuler(); }
    QPxlPageRuler& vRuler() { return *edit->verticalRuler(); }
    int s() { return hRuler().rulerSize(); }

    // base: the screen point of the world origin.
    void setViewport(const QPointF& base, double grid) {
        // With scale 1 and angle 0, a world point lies on screen at world + base. A base of (50,
        // 30) puts world x = 0 in column 50 and world x = 100 in column 150.
        view().ecs().setScaleX(1);
        view().ecs().setScaleY(1);
        view().ecs().setAngle(0);
        view().ecs().setBase(base);
        view().page().gridSize = grid;
        view().page().gridSubdivisions = 2;
    }

    // Setting the viewport changes only the view's data, so the scale is drawn again here before
    // its pixmap is read.
    QImage scale(QPxlPageRuler& ruler) {
        ruler.updateGrid();
        return ruler.pixmap().toImage();
    }

    // Owned through a pointer because some tests destroy the frame halfway and one puts a new
    // frame in its place.
    std::unique_ptr<QPxlEdit> edit;
};

// Grid 50 keeps the labels apart; every tick position is checked with grid 10 below.
TEST_F(EditFrameTest, HorizontalScaleFollowsTheGrid) {
    // Two subdivisions of 50 put a minor tick every 25 pixels: major at 0, 50, 100 and minor at
    // 25, 75, 125. Column t + 12 lies between two ticks and must stay blank.
    setViewport(QPointF(0, 0), 50);
    const QImage image = scale(hRuler());
    ASSERT_EQ(image.size(), hRuler().size());
    const int thickness = image.height();
    const int mid = thickness / 2;
    for (int t = 0; t < 350; t += 50) {
        SCOPED_TRACE(t);
        // Major tick across the whole thickness, minor ticks from the middle down.
        EXPECT_EQ(pixel(image, t, 0), kMajor);
        // Row thickness - 3 is low enough to cross the minor ticks, yet clear of the border line
        // in row thickness - 1.
        EXPECT_EQ(pixel(image, t, thickness - 3), kMajor);
        EXPECT_EQ(pixel(image, t + 25, thickness - 3), kMinor);
        EXPECT_EQ(pixel(image, t + 25, 1), kWhite);
        EXPECT_EQ(pixel(image, t + 12, thickness - 3), kWhite);
        // Label right of the tick from x + 4, above the middle.
        EXPECT_TRUE(hasText(image, QRect(t + 4, 0, 5, mid + 1)));
        // Columns t + 1 to t + 3 are the gap between the tick and its label, checked over the full
        // height.
        EXPECT_FALSE(hasText(image, QRect(t + 1, 0, 3, thickness)));
    }
    EXPECT_EQ(pixel(image, 3, thickness - 1), kBorder);
    // Column 250 is also a major tick, so finding the border colour here shows that the border
    // wins where the two cross. Column 3 shows it between ticks.
    EXPECT_EQ(pixel(image, 250, thickness - 1), kBorder);
}

// The same layout turned by 90 degrees: rows take the place of columns, and the border is the last
// column. The loop ends at 200 because the ruler is only as high as the view, 300 less the ruler
// size.
TEST_F(EditFrameTest, VerticalScaleFollowsTheGrid) {
    setViewport(QPointF(0, 0), 50);
    const QImage image = scale(vRuler());
    const int thickness = image.width();
    for (int t = 0; t < 250; t += 50) {
        SCOPED_TRACE(t);
        EXPECT_EQ(pixel(image, 0, t), kMajor);
        EXPECT_EQ(pixel(image, thickness - 3, t), kMajor);
        EXPECT_EQ(pixel(image, thickness - 3, t + 25), kMinor);
        EXPECT_EQ(pixel(image, 1, t + 25), kWhite);
        // The label reads upwards and starts 4 pixels below its tick.
        EXPECT_TRUE(hasText(image, QRect(0, t + 4, thickness / 2 + 1, 5)));
        EXPECT_FALSE(hasText(image, QRect(0, t + 1, thickness, 3)));
    }
    EXPECT_EQ(pixel(image, thickness - 1, 40), kBorder);
}

// Ticks sit at world multiples of 10 and appear at world + base. For a left edge at -25 the base
// is 25, so world -20 lands in column 5. For -27.5 it lands at 7.5, which is drawn in column 7.
TEST_F(EditFrameTest, FirstTickIsTheGridMultipleAtOrBeforeTheScreenOrigin) {
    struct Case {
        double worldAtLeftEdge;
        int firstTick;         // first visible major tick column
        bool labelAtLeftEdge;  // the label of a tick just left of the ruler shows
    };
    const Case cases[] = {
        {-25, 5, true},    // tick at -5 labelled -30, its label starts at x = -1
        {-20, 0, false},   // tick at 0 labelled -20
        {25, 5, true},     // tick at -5 labelled 20
        {-27.5, 7, true},  // tick at -2.5 labelled -30
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.worldAtLeftEdge);
        // The base is the negated world value: world c then falls at c - c = 0, the left edge.
        setViewport(QPointF(-c.worldAtLeftEdge, 0), 10);
        const QImage image = scale(hRuler());
        const int bottom = image.height() - 3;
        EXPECT_TRUE(isMajor(image, c.firstTick, bottom));
        EXPECT_TRUE(isMajor(image, c.firstTick + 10, bottom));
        // A tick in column 0 has no column to its left that could be read.
        if (c.firstTick > 0) {
            EXPECT_FALSE(isMajor(image, c.firstTick - 1, bottom));
        }
        // A label starts 4 pixels right of its tick. From a tick at -5 it starts at -1 and reaches
        // into columns 0 to 2; from a tick at 0 it starts at 4 and leaves them empty.
        EXPECT_EQ(hasText(image, QRect(0, 0, 3, image.height() / 2)), c.labelAtLeftEdge);
    }
}

// A grid size of 0 gives no step to advance by, so nothing is drawn, not even the border: the last
// row is checked as well. ASSERT stops at the first wrong pixel instead of reporting thousands.
TEST_F(EditFrameTest, NoGridLeavesAWhiteScale) {
    setViewport(QPointF(0, 0), 0);
    const QImage image = scale(hRuler());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(pixel(image, x, y), kWhite) << x << "," << y;
}

TEST_F(EditFrameTest, OutsideThePageIsShaded) {
    // The page begins 50 pixels into the view and is 100 wide and 80 high.
    setViewport(QPointF(50, 30), 10);
    // The page covers columns 50 to 150 and rows 30 to 110. The positions read below lie before,
    // inside and after those ranges.
    view().page().size = QSizeF(100, 80);
    const QImage h = scale(hRuler());
    // Column 25 is world -25, a minor tick. Minor ticks do not reach row 0, so this reads the
    // background; the other positions below are chosen the same way.
    const QColor shaded = pixel(h, 25, 0);
    EXPECT_LT(shaded.red(), 230);
    // The lower bound keeps out a major tick, whose red is 200, so that a line cannot be taken for
    // shading.
    EXPECT_GT(shaded.red(), 200);
    EXPECT_EQ(pixel(h, 75, 0), kWhite);
    EXPECT_EQ(pixel(h, 175, 0), shaded);
    const QImage v = scale(vRuler());
    EXPECT_EQ(pixel(v, 0, 15), shaded);
    EXPECT_EQ(pixel(v, 0, 55), kWhite);
    EXPECT_EQ(pixel(v, 0, 125), shaded);
}

TEST_F(EditFrameTest, MouseMarkerFollowsTheWorldPosition) {
    scale(hRuler());
    // World origin and view origin coincide at scale 1, so each ruler gets its coordinate
    // unchanged: x for the horizontal one, y for the vertical one.
    edit->setViewCursor(QPointF(100, 40));
    EXPECT_EQ(hRuler().cursorPosition(), 100);
    EXPECT_EQ(vRuler().cursorPosition(), 40);
    // grab() renders the widget itself, whereas scale() reads the stored pixmap.
    const QImage h = hRuler().grab().toImage();
    const QColor marker(100, 100, 100);
    EXPECT_EQ(QColor(h.pixel(100, h.height() - 4)), marker);
    // Columns 100 and 110 are both major ticks at grid 10, so the darker colour at 100 can only
    // come from the marker.
    EXPECT_NE(QColor(h.pixel(110, h.height() - 4)), marker);
    // The position stays at 100 and only the visible flag changes, so the marker must vanish
    // because of the flag.
    hRuler().setCursorPosition(100, false);
    const QImage hidden = hRuler().grab().toImage();
    EXPECT_NE(QColor(hidden.pixel(100, hidden.height() - 4)), marker);
}

// Sends a mouse event to a ruler at a point in the ruler's coordinates.
void mouse(QWidget& target, QEvent::Type type, const QPoint& pos, Qt::MouseButtons buttons) {
    // Qt reports no causing button for a move. `buttons` is the state after the event, which is
    // why callers pass NoButton with a release.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, pos, target.mapToGlobal(pos), button, buttons, Qt::NoModifier);
    // sendEvent delivers at once and does not take ownership, so the event can live on the stack
    // and callers can check the outcome on their next line.
    QApplication::sendEvent(&target, &event);
}

TEST_F(EditFrameTest, GuideIsDraggedFromTheRulerIntoTheView) {
    QPxlPageRuler& ruler = hRuler();
    const int h = ruler.height();
    // Hovering the view-side part shows the split cursor, the outer part the arrow.
    mouse(ruler, QEvent::MouseMove, QPoint(50, h - 2), Qt::NoButton);
    // The ruler lies above the view, so its high y values are the view side: h - 2 can start a
    // guide, 1 cannot.
    EXPECT_EQ(ruler.cursor().shape(), Qt::SplitVCursor);
    mouse(ruler, QEvent::MouseMove, QPoint(50, 1), Qt::NoButton);
    EXPECT_EQ(ruler.cursor().shape(), Qt::ArrowCursor);

    // A press in the outer part starts nothing.
    mouse(ruler, QEvent::MouseButtonPress, QPoint(50, 1), Qt::LeftButton);
    EXPECT_FALSE(ruler.isDragging());
    mouse(ruler, QEvent::MouseButtonRelease, QPoint(50, 1), Qt::NoButton);
    EXPECT_TRUE(view().page().horizontalGuides.empty());

    // The press alone starts the drag. Moves update draggedGuidePosition, and the release turns
    // the last position into a guide.
    mouse(ruler, QEvent::MouseButtonPress, QPoint(50, h - 2), Qt::LeftButton);
    EXPECT_TRUE(ruler.isDragging());
    // 100 pixels into the view: the ruler's point (50, s + 100) is the view's (50, 100).
    mouse(ruler, QEvent::MouseMove, QPoint(50, s() + 100), Qt::LeftButton);
    EXPECT_NEAR(view().page().draggedGuidePosition, 100, 1e-9);
    // Back over the outer part: no drag step from there.
    mouse(ruler, QEvent::MouseMove, QPoint(50, 1), Qt::LeftButton);
    EXPECT_NEAR(view().page().draggedGuidePosition, 100, 1e-9);
    mouse(ruler, QEvent::MouseMove, QPoint(50, s() + 60), Qt::LeftButton);
    mouse(ruler, QEvent::MouseButtonRelease, QPoint(50, s() + 60), Qt::NoButton);
    EXPECT_FALSE(ruler.isDragging());
    EXPECT_EQ(ruler.cursor().shape(), Qt::ArrowCursor);
    // Exactly one guide, at the last position of 60; the earlier step at 100 leaves none behind. A
    // horizontal guide is stored as its y value.
    EXPECT_EQ(view().page().horizontalGuides, std::vector<double>{60});
    EXPECT_TRUE(view().page().verticalGuides.empty());

    // The vertical ruler is left of the view, so here x carries the distance: s + 80 in the ruler
    // is 80 in the view, and the guide is stored as x.
    QPxlPageRuler& left = vRuler();
    const int w = left.width();
    mouse(left, QEvent::MouseButtonPress, QPoint(w - 2, 30), Qt::LeftButton);
    mouse(left, QEvent::MouseMove, QPoint(s() + 80, 30), Qt::LeftButton);
    mouse(left, QEvent::MouseButtonRelease, QPoint(s() + 80, 30), Qt::NoButton);
    EXPECT_EQ(view().page().verticalGuides, std::vector<double>{80});
}

TEST_F(EditFrameTest, DetachedRulerIgnoresTheMouse) {
    QPxlPageRuler& ruler = hRuler();
    // With a frame attached, the press below would start a drag, and column 10 would show a major
    // tick. Neither may happen now.
    ruler.setEdit(nullptr);
    mouse(ruler, QEvent::MouseButtonPress, QPoint(50, ruler.height() - 2), Qt::LeftButton);
    EXPECT_FALSE(ruler.isDragging());
    // Without a frame the scale stays white.
    const QImage image = scale(ruler);
    EXPECT_EQ(pixel(image, 10, image.height() - 3), kWhite);
    ruler.setEdit(edit.get());
}

TEST_F(EditFrameTest, LayoutFollowsTheRulerSettingAndTheCommandBar) {
    const int b = edit->commandBar()->barSize();
    EXPECT_TRUE(edit->commandBar()->isHidden());
    // The rulers take a band of s pixels at the top and left, and the view gets the rest. The
    // command bar takes b pixels at the bottom, and only while a command runs.
    EXPECT_EQ(edit->view()->geometry(), QRect(s(), s(), 400 - s(), 300 - s()));
    // The horizontal ruler starts at s but keeps the full width of 400, so its last s pixels reach
    // past the frame's right edge.
    EXPECT_EQ(hRuler().geometry(), QRect(s(), 0, 400, s()));
    EXPECT_EQ(vRuler().geometry(), QRect(0, s(), s(), 300 - s()));

    kx::Command command(&view(), "line", kx::Data::none());
    edit->beginCommand(command);
    EXPECT_FALSE(edit->commandBar()->isHidden());
    EXPECT_EQ(edit->commandBar()->commandText(), QStringLiteral("line"));
    EXPECT_EQ(edit->commandBar()->geometry(), QRect(0, 300 - b, 400, b));
    EXPECT_EQ(edit->view()->geometry(), QRect(s(), s(), 400 - s(), 300 - b - s()));
    EXPECT_EQ(vRuler().geometry(), QRect(0, s(), s(), 300 - b - s()));
    edit->showMessage(L"指定第一点:");
    EXPECT_EQ(edit->commandBar()->messageText(), QStringLiteral("指定第一点:"));

    // Rulers switched off: the view reports it and the frame lays out again.
    view().page().showRuler = false;
    // showRuler is plain data, so changing it moves nothing by itself. The VS_RULER status is what
    // makes the frame lay out again.
    edit->view()->onStatusChanged(kx::VS_RULER);
    EXPECT_TRUE(hRuler().isHidden());
    EXPECT_TRUE(vRuler().isHidden());
    EXPECT_EQ(edit->view()->geometry(), QRect(0, 0, 400, 300 - b));

    edit->endCommand();
    EXPECT_TRUE(edit->commandBar()->isHidden());
    EXPECT_EQ(edit->view()->geometry(), QRect(0, 0, 400, 300));

    // Other status values do not lay out; resizing does.
    view().page().showRuler = true;
    edit->view()->onStatusChanged(kx::VS_ORTHO);
    EXPECT_TRUE(hRuler().isHidden());
    edit->resize(500, 350);
    // Lets pending events from the resize run before the geometry is read.
    QApplication::processEvents();
    EXPECT_FALSE(hRuler().isHidden());
    EXPECT_EQ(edit->view()->geometry(), QRect(s(), s(), 500 - s(), 350 - s()));
}

TEST_F(EditFrameTest, DestroyedFrameDetachesItsRulers) {
    // A raw pointer, because the moment of deletion is what is being tested.
    auto* frame = new QPxlEdit;
    QPxlPageRuler* ruler = frame->horizontalRuler();
    QPxlPageRuler* left = frame->verticalRuler();
    ASSERT_EQ(ruler->edit(), frame);
    // The canvas goes first; the rulers, still alive then, no longer point at the frame.
    bool detached = false;
    // QObject emits destroyed from its destructor, in the middle of the frame's own destruction,
    // so the lambda sees the state at that point. If the signal never came, `detached` would stay
    // false and the test would fail.
    QObject::connect(frame->view(), &QObject::destroyed,
                     [&] { detached = ruler->edit() == nullptr && left->edit() == nullptr; });
    delete frame;
    EXPECT_TRUE(detached);
}

// ---- the object strip ----

// Objects that count how many of them exist.
class Counted : public classdeftest::TestObject {
public:
    Counted(kx::ClassDefine* definition, kx::IObjectContainer* container)
        : TestObject(definition, container) {
        ++alive;
    }
    ~Counted() override { --alive; }
    // Shared by all instances and never reset, so tests compare it with a value taken earlier, not
    // with a fixed number.
    static int alive;
};
int Counted::alive = 0;

kx::DbObject* makeCounted(kx::ClassDefine* definition, kx::IObjectContainer* container) {
    return new Counted(definition, container);
}

// Stands in for the class chooser: answers the class name in the data tree's keyword.
std::string& chosenClass() {
    // Static because the command is registered as a plain function and cannot capture test state.
    // An empty name stands for a chooser that gives no class.
    static std::string name;
    return name;
}
kx::CommandResult selectClass(kx::Command& command) {
    if (chosenClass().empty()) return kx::CommandFailed;
    command.userData().setKeyword(chosenClass());
    return kx::CommandDone;
}

// Chooses the menu entry with the given text instead of running the menu loop.
class MenuChoice {
public:
    explicit MenuChoice(const QString& text) {
        // The hook holds `this`, so the object must stay alive for as long as a menu can open.
        // Only one hook is set at a time: a second MenuChoice replaces the first, and destroying
        // either clears it.
        kx::ContextMenu::setExecHook([text, this](QMenu& menu, const QPoint&) -> QAction* {
            // Titles are collected in a loop of their own, before anything is triggered, so the
            // list is complete whichever entry matches.
            for (QAction* action : menu.actions()) titles.push_back(action->text());
            for (QAction* action : menu.actions())
                if (action->text() == text) {
                    action->trigger();
                    return action;
                }
            // No entry has the title: null is returned and nothing is triggered.
            return nullptr;
        });
    }
    ~MenuChoice() { kx::ContextMenu::setExecHook({}); }
    std::vector<QString> titles;
};

// Keeps the objects of the latest selection change. The other notifications are ignored, and the
// delete and set requests are granted.
class Adapter : public kx::IIdeAdapter {
public:
    bool supportBind() override { return false; }
    void onLoaded(bool) override {}
    void documentChanged() override {}
    void selectionChanged(kx::View*, const std::vector<kx::DbObjectReader>& objects) override {
        selected = objects;
    }
    void objectsChanged(kx::View*, const std::vector<kx::DbObjectReader>&) override {}
    void objectsRefreshed(kx::View*, const std::vector<kx::DbObjectReader>&) override {}
    void objectsAdded(kx::View*, const std::vector<kx::DbObjectReader>&) override {}
    bool requestDeleteObject(kx::View*, const kx::DbObjectReader&) override { return true; }
    void objectsDeleted(kx::View*, const std::vector<std::string>&) override {}
    bool objectBindData(kx::View*, const kx::DbObjectReader&) override { return false; }
    void actionStatusChanged(kx::View*, kx::ViewActionType) override {}
    void DbSetExploded(kx::View*, const std::string&, const std::map<std::string, std::string>&,
                       const std::vector<kx::DbObjectReader>&) override {}
    bool DbSetMade(kx::View*, const std::vector<std::string>&, const kx::DbObjectReader&) override {
        return true;
    }

    std::vector<kx::DbObjectReader> selected;
};

// Gives the test access to the strip's protected parts.
class TestList : public QPxlObjectList {
public:
    using QPxlObjectList::addObjectOfClass;
    using QPxlObjectList::QPxlObjectList;
};

class EditFrameObjectListTest : public EditFrameTest {
protected:
    // The classes are registered before any object is made, since createObject finds them by name.
    // "ftbox" supplies an entity, which the strip must leave out.
    EditFrameObjectListTest()
        : objectClass_(classdeftest::makeClass("ftobject", "", "r{}", makeCounted)),
          boxClass_(classdeftest::makeClass("ftbox", "", entitytest::shapeClassText(),
                                            entitytest::makeBox)),
          list(nullptr, edit.get()) {
        objectClass_->setPrefix("timer");
        list.resize(300, 60);
        list.show();
    }
    ~EditFrameObjectListTest() override {
        // Order matters. An adapter is a local of its test and is already gone, so the view drops
        // it first, while the frame still exists. The frame then goes before the class
        // definitions, because members of this class are destroyed before the base's `edit`. The
        // command and the chosen name are global and would leak into the next test.
        view().setIdeAdapter(nullptr);
        list.setEdit(nullptr);
        edit.reset();
        kx::Command::unreg("select_class");
        chosenClass().clear();
    }

    // A drawing with objects t1, an entity e1 and t2, in that order.
    void attachDrawing() {
        auto* block = new kx::BlockRef();
        edit->view()->kxmodel().attach(*block);
        block->append(object("t1"), false);
        block->append(object("e1", "ftbox"), false);
        block->append(object("t2"), false);
    }
    // Made without a container and given its id before it is appended, so tests can look it up by
    // a known name.
    static kx::DbObject* object(const std::string& id, const std::string& cls = "ftobject") {
        kx::DbObject* created = kx::createObject(cls, nullptr);
        created->setId(id);
        return created;
    }
    // Usable before attachDrawing() too; the block then reports itself as not valid.
    kx::BlockRef& block() { return edit->view()->kxmodel().block(); }
    std::vector<QString> items() {
        std::vector<QString> texts;
        for (int i = 0; i < list.listWidget()->count(); ++i)
            texts.push_back(list.listWidget()->item(i)->text());
        return texts;
    }
    // Emits the list's signal directly, so the menu code runs without a real right click. The call
    // returns once the hook has answered.
    void rightClick(const QPoint& pos) { emit list.listWidget()->customContextMenuRequested(pos); }
    // The row must exist. The list should also be shown, so that the item has a laid-out
    // rectangle.
    QPoint itemPoint(int row) {
        return list.listWidget()->visualItemRect(list.listWidget()->item(row)).center();
    }

    std::unique_ptr<kx::ClassDefine> objectClass_;
    std::unique_ptr<kx::ClassDefine> boxClass_;
    TestList list;
};

TEST_F(EditFrameObjectListTest, ListsTheNonVisualObjectsOfTheDrawing) {
    attachDrawing();
    list.onAddObject();
    EXPECT_EQ(items(), (std::vector<QString>{"t1", "t2"}));
    QListWidgetItem* first = list.listWidget()->item(0);

    // Nothing new: the list is not rebuilt.
    list.onAddObject();
    // The same item pointer proves that the list was left alone; a rebuild would have created new
    // items with equal texts.
    EXPECT_EQ(list.listWidget()->item(0), first);

    block().append(object("t3"), false);
    list.onAddObject();
    EXPECT_EQ(items(), (std::vector<QString>{"t1", "t2", "t3"}));

    // Erasing changes the drawing only. The strip catches up when it is told, here by
    // onDeleteObject().
    block().find("t2")->erase();
    list.onDeleteObject();
    EXPECT_EQ(items(), (std::vector<QString>{"t1", "t3"}));
    EXPECT_EQ(list.objects().size(), 2u);
}

TEST_F(EditFrameObjectListTest, FrameLoadsADrawingForEditingAndTheStripListsIt) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The alias maps ":ftdraw/a.pxl" to a.pxl in the temporary folder. It is global, so it is
    // removed again after loading.
    kx::appInfo().resourceAliases[L"ftdraw"] = folder.path().toStdWString();
    kx::Data tree;
    ASSERT_TRUE(tree.readFromString(R"(r{ content{ ftobject{ id="t7" } ftbox{ id="e1" } } })"));
    ASSERT_TRUE(tree.save(folder.path().toStdWString() + L"/a.pxl"));

    kx::Data design;
    EXPECT_FALSE(edit->load(L":ftdraw/missing.pxl", design));
    ASSERT_TRUE(edit->load(L":ftdraw/a.pxl", design));
    kx::appInfo().resourceAliases.erase(L"ftdraw");
    EXPECT_EQ(view().operateMode(), kx::View::OM_EDIT);
    list.onAddObject();
    // Only t7 is listed: e1 is an ftbox entity.
    EXPECT_EQ(items(), std::vector<QString>{"t7"});
}

TEST_F(EditFrameObjectListTest, ClickingAnItemSelectsItsObjectInTheView) {
    attachDrawing();
    Adapter adapter;
    view().setIdeAdapter(&adapter);
    list.setShowView(true);
    list.onAddObject();
    // Item views receive mouse input through their viewport, so the events go there and not to the
    // list widget.
    QWidget* viewport = list.listWidget()->viewport();
    const QPoint at = itemPoint(1);
    mouse(*viewport, QEvent::MouseButtonPress, at, Qt::LeftButton);
    mouse(*viewport, QEvent::MouseButtonRelease, at, Qt::NoButton);
    ASSERT_EQ(adapter.selected.size(), 1u);
    // Row 1 is t2, although t2 is third in the drawing: e1 has no row, so rows and drawing
    // positions differ.
    EXPECT_EQ(adapter.selected[0].object(), block().find("t2"));
}

TEST_F(EditFrameObjectListTest, StripExpandsAndCollapses) {
    const int collapsed = kx::adjustByDpi(8);
    EXPECT_EQ(list.barSize(), collapsed);
    EXPECT_FALSE(list.isExpanded());
    EXPECT_TRUE(list.listWidget()->isHidden());
    // The release alone toggles the strip; no press is sent first.
    mouse(list, QEvent::MouseButtonRelease, QPoint(5, 5), Qt::NoButton);
    EXPECT_TRUE(list.isExpanded());
    // barSize() is the size the strip asks for and scales with the DPI. The widget itself stays at
    // the 300 by 60 set by the fixture, as the list geometry below shows.
    EXPECT_EQ(list.barSize(), kx::adjustByDpi(60));
    EXPECT_FALSE(list.listWidget()->isHidden());
    // The list leaves a 20-pixel strip on the right that collapses it again.
    EXPECT_EQ(list.listWidget()->geometry(), QRect(0, 0, 280, 60));
    mouse(list, QEvent::MouseButtonRelease, QPoint(290, 30), Qt::NoButton);
    EXPECT_FALSE(list.isExpanded());
    EXPECT_EQ(list.barSize(), collapsed);
    EXPECT_TRUE(list.listWidget()->isHidden());

    const QImage image = list.grab().toImage();
    EXPECT_EQ(QColor(image.pixel(150, 30)), QColor(255, 200, 200));
}

TEST_F(EditFrameObjectListTest, MenuDeletesTheObjectUnderThePointer) {
    attachDrawing();
    list.setShowView(true);
    list.onAddObject();
    {
        // The inner scope ends the hook before the next MenuChoice is made. Otherwise the two
        // would overlap, and destroying one would clear the other's hook.
        MenuChoice choice(QString::fromUtf8("删除"));
        rightClick(itemPoint(0));
        EXPECT_EQ(choice.titles.size(), 3u);
    }
    EXPECT_EQ(block().find("t1"), nullptr);
    list.onDeleteObject();
    EXPECT_EQ(items(), std::vector<QString>{"t2"});

    MenuChoice hide(QString::fromUtf8("隐藏对象列表"));
    rightClick(itemPoint(0));
    EXPECT_FALSE(list.isExpanded());
    // The pointer is over t2 again, but hiding the list must not touch the object.
    EXPECT_NE(block().find("t2"), nullptr);
}

// While the menu is open, runs `during` and then picks the entry titled `text`.
void chooseAfter(const QString& text, std::function<void()> during) {
    // Both arguments are captured by value, since the hook runs after this function has returned.
    // It stays set until the caller clears it.
    kx::ContextMenu::setExecHook([text, during](QMenu& menu, const QPoint&) -> QAction* {
        during();
        for (QAction* action : menu.actions())
            if (action->text() == text) {
                action->trigger();
                return action;
            }
        return nullptr;
    });
}

TEST_F(EditFrameObjectListTest, FrameClosedWhileTheMenuIsOpenIsLeftAlone) {
    attachDrawing();
    list.setShowView(true);
    list.onAddObject();
    // itemPoint() and the menu use the live frame; it disappears only once the menu is open,
    // before the delete entry is triggered.
    chooseAfter(QString::fromUtf8("删除"), [this] { edit.reset(); });
    rightClick(itemPoint(0));
    kx::ContextMenu::setExecHook({});
    EXPECT_EQ(list.edit(), nullptr);
    EXPECT_TRUE(list.isExpanded());
    // A fresh frame for the fixture's tear-down.
    edit = std::make_unique<QPxlEdit>();
}

TEST_F(EditFrameObjectListTest, StripDeletedWhileItsMenuIsOpenRunsNoCommand) {
    // On the heap, because the menu's callback deletes it. The fixture's own `list` is a member
    // and cannot be destroyed that way.
    auto* strip = new TestList(nullptr, edit.get());
    strip->setShowView(true);
    chooseAfter(QString::fromUtf8("隐藏对象列表"), [strip] { delete strip; });
    emit strip->listWidget()->customContextMenuRequested(QPoint(250, 50));
    kx::ContextMenu::setExecHook({});
    EXPECT_EQ(view().operateMode(), kx::View::OM_EDIT);
}

TEST_F(EditFrameObjectListTest, MenuAddsAnObjectOfTheChosenClass) {
    attachDrawing();
    list.setShowView(true);
    ASSERT_TRUE(kx::Command::reg("select_class", selectClass));
    chosenClass() = "ftobject";
    {
        MenuChoice choice(QString::fromUtf8("添加"));
        rightClick(QPoint(250, 50));
    }
    // Named by the drawing from the class's prefix.
    const kx::DbObject* added = block().find("timer1");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->className(), "ftobject");
    EXPECT_EQ(block().objects().back(), added);

    // A chooser that gives no class adds nothing.
    chosenClass().clear();
    // With the name empty, selectClass returns CommandFailed, and the object count must stay as it
    // is.
    const size_t count = block().objects().size();
    MenuChoice again(QString::fromUtf8("添加"));
    rightClick(QPoint(250, 50));
    EXPECT_EQ(block().objects().size(), count);
}

TEST_F(EditFrameObjectListTest, ObjectTheDrawingRefusesIsErased) {
    // No drawing loaded: the container takes nothing.
    ASSERT_FALSE(block().isValid());
    const int before = Counted::alive;
    kx::Command command(&view(), "select_class", kx::Data::none());
    EXPECT_EQ(list.addObjectOfClass(command, "ftobject"), nullptr);
    // An unchanged count shows that no refused object stays behind in memory.
    EXPECT_EQ(Counted::alive, before);
    EXPECT_EQ(list.addObjectOfClass(command, "ftnosuchclass"), nullptr);

    attachDrawing();
    kx::DbObject* added = list.addObjectOfClass(command, "ftobject");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->id(), "timer1");
    // Three more than before: t1 and t2 from attachDrawing(), and timer1. The box e1 comes from
    // another factory and is not counted.
    EXPECT_EQ(Counted::alive, before + 3);
}

}  // namespace
