// Mouse gestures of the selection editor, driven by synthetic mouse events on a view at scale 1
// and base (0, 0), so that widget and world points coincide.

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointF>
#include <QRectF>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "classdef_testsupport.h"
#include "entity_testsupport.h"
#include "kx/base/runmode.h"
#include "kx/edit/contextmenu.h"
#include "kx/edit/selecteditor.h"
#include "kx/entity/connectoranchor.h"
#include "kx/model/actionhistory.h"
#include "kx/model/blockref.h"
#include "kx/model/model.h"
#include "kx/object/classdefine.h"
#include "kx/view/uiview.h"
#include "kx/view/viewdrawable.h"
#include "view_testsupport.h"

namespace {

using entitytest::Box;
using entitytest::Frame;
using kx::View;

// A box whose second grip is its bottom-right corner; records every grip call.
class GestureGripBox : public Box {
public:
    // The base is initialised under its template name; Box is the same type under a shorter name.
    // The signature matches what makeGestureBox passes on.
    GestureGripBox(const QRectF& rect, kx::ClassDefine* classDefine,
                   kx::IObjectContainer* container)
        : entitytest::RectShape<entitytest::PlainBase>(rect, classDefine, container) {}
    struct Call {
        int index;
        QPointF point;
        kx::GripDragMode mode;
    };
    // Grows by one entry per call and is never cleared, so a test that counts calls needs a fresh
    // box for every case.
    std::vector<Call> gripCalls;

protected:
    int onGetGripPoints(kx::IGripSet& grip) override {
        // Both grips carry SNAP_GRIP_ORTHO, the snap mode that the grip test switches on and off
        // in the view. The plug box below passes 0 instead and so takes no part in that alignment.
        grip.append(kx::GripPoint::Type(1), rect.topLeft(), L"", QColor(), kx::SNAP_GRIP_ORTHO);
        grip.append(kx::GripPoint::Type(1), rect.bottomRight(), L"", QColor(), kx::SNAP_GRIP_ORTHO);
        return 2;
    }
    bool onSetGripPoints(const kx::IGripSet&, int index, QPointF& point,
                         kx::GripDragMode mode) override {
        // Records the point as it arrives, already aligned by the editor, before changing the
        // shape. Setting one corner leaves the opposite one in place, and regen() has to follow so
        // that the entity matches its new rectangle.
        gripCalls.push_back({index, point, mode});
        if (index == 1) rect.setBottomRight(point);
        if (index == 0) rect.setTopLeft(point);
        regen();
        return true;
    }
};

// A frame rectangle that can be resized instead of scaled.
class SizedFrame : public Frame {
public:
    using Frame::Frame;
    int resizes = 0;
    bool size(double& width, double& height) override {
        width = rect.width();
        height = rect.height();
        return true;
    }
    bool resize(double width, double height) override {
        ++resizes;
        // setSize keeps the rectangle's top-left corner, so the base stays where it is while the
        // right and bottom edges move.
        rect.setSize(QSizeF(width, height));
        regen();
        return true;
    }
};

// A box whose two corners are connector ends; records the entity under grip that each grip call
// sees.
class GesturePlugBox : public GestureGripBox, public kx::IAnchorPlugProvider {
public:
    GesturePlugBox(const QRectF& rect) : GestureGripBox(rect, nullptr, nullptr) {}
    std::vector<kx::DbEntity*> underGrip;
    int anchorPlugCount() const override { return 2; }
    kx::AnchorPlug& anchorPlugAt(int index) override { return plugs_[index & 1]; }
    bool onMoveAnchorPlugTo(int, const QPointF&) override { return false; }
    bool onMoveAnchorPlugTo(int, kx::DbEntity*, int) override { return false; }

protected:
    int onGetGripPoints(kx::IGripSet& grip) override {
        // The grip type differs from the plain box's, and the connector test expects a press on
        // such a grip to set isAnchor in the active grip.
        grip.append(kx::GripPoint::Type(6), rect.topLeft(), L"", QColor(), 0);
        grip.append(kx::GripPoint::Type(6), rect.bottomRight(), L"", QColor(), 0);
        return 2;
    }
    bool onSetGripPoints(const kx::IGripSet& grip, int index, QPointF& point,
                         kx::GripDragMode mode) override {
        // The editor has to be asked during the call: after the release it reports nullptr again,
        // so a look afterwards could not show what the entity saw.
        underGrip.push_back(grip.view().editor()->entityUnderGrip());
        // Passes on to the base class by name, so the call is also entered in gripCalls and the
        // corner really moves.
        return GestureGripBox::onSetGripPoints(grip, index, point, mode);
    }

private:
    kx::AnchorPlug plugs_[2];
};

// A box that offers anchor slots.
class GestureSlotBox : public Box, public kx::IAnchorSlotProvider {
public:
    explicit GestureSlotBox(const QRectF& rect) : Box(rect, nullptr, nullptr) {}
    // No slot is ever offered at a position. The editor must therefore report this box as the
    // entity under the grip because it is a slot provider, and not because a matching slot was
    // found.
    bool anchorSlotAt(int, QPointF&, bool&, QRectF*) const override { return false; }
};

kx::DbObject* makeGestureBox(kx::ClassDefine* classDefine, kx::IObjectContainer* container) {
    return new GestureGripBox(QRectF(), classDefine, container);
}

// Like makeGestureBox, this returns an object with an empty rectangle; frame() fills in rectangle
// and base before appending it.
kx::DbObject* makeSizedFrame(kx::ClassDefine* classDefine, kx::IObjectContainer* container) {
    return new SizedFrame(QRectF(), classDefine, container);
}

const char* frameClassText() {
    // Besides the rectangle, this class describes base, angle and scale, the values that moving,
    // rotating and scaling a frame change. The name of a property here has to agree with the one
    // the entity uses.
    return R"d(r{ interface{ properties{
        id{ type="string"; access=15 }
        rect{ type="rect"; access=15 }
        base{ type="point"; access=15 }
        angle{ type="real"; access=15 }
        scale_x{ type="real"; access=15 }
        scale_y{ type="real"; access=15 }
    } } })d";
}

// Compares position and size with a tolerance, since scaling in several steps leaves small
// rounding errors that an exact comparison of rectangles would reject.
void expectRect(const QRectF& actual, const QRectF& expected) {
    EXPECT_NEAR(actual.left(), expected.left(), 1e-6);
    EXPECT_NEAR(actual.top(), expected.top(), 1e-6);
    EXPECT_NEAR(actual.width(), expected.width(), 1e-6);
    EXPECT_NEAR(actual.height(), expected.height(), 1e-6);
}

// Drives whole gestures through the view's mouse handlers, so picking in the view and the editor's
// handling work together as they do in use. Results are read from the entities, the selection and
// the undo list.
class SelectGesture : public ::testing::Test {
protected:
    SelectGesture()
        : boxClass_(
              classdeftest::makeClass("sg.box", "", entitytest::shapeClassText(), &makeGestureBox)),
          frameClass_(classdeftest::makeClass("sg.frame", "", frameClassText(), &makeSizedFrame)) {
        entitytest::ensureGuiApplication();
        kx::setRunMode(false);
        block_ = new kx::BlockRef();
        model_.attach(*block_);
        view_ = std::make_unique<View>(model_, &handler_);
        // Switches the modes in the mask off so that a drag ends exactly where the pointer does.
        // The grip test turns SNAP_GRIP_ORTHO on again for its own cases.
        view_->setSnapMode(0xff, false);
        view_->setDragMode(static_cast<kx::SnapToEntity>(0x3000));  // the configuration may differ
        view_->addEditorSupport("SelectEditor");
        EXPECT_TRUE(view_->setEditor("SelectEditor"));
    }
    // The view refers to the model and the handler, so it goes first. The member order below gives
    // the same sequence; keep both if members are added.
    ~SelectGesture() override { view_.reset(); }

    kx::SelectEditor& editor() { return dynamic_cast<kx::SelectEditor&>(*view_->editor()); }

    GestureGripBox* box(const std::string& id, const QRectF& rect) {
        auto* made = static_cast<GestureGripBox*>(kx::createObject("sg.box", nullptr));
        made->rect = rect;
        made->regen();
        made->setId(id);
        EXPECT_TRUE(block_->append(made, false));
        return made;
    }

    // The rectangle is relative to base: (0, 0, 100, 50) with base (1000, 1000) covers (1000,
    // 1000) to (1100, 1050) in the world.
    SizedFrame* frame(const std::string& id, const QRectF& rect, const QPointF& base) {
        auto* made = static_cast<SizedFrame*>(kx::createObject("sg.frame", nullptr));
        made->rect = rect;
        made->setBase(base);
        made->regen();
        made->setId(id);
        EXPECT_TRUE(block_->append(made, false));
        return made;
    }

    void select(std::initializer_list<kx::DbEntity*> entities) {
        std::vector<kx::DbObjectReader> list;
        for (kx::DbEntity* entity : entities) list.emplace_back(entity);
        editor().setSelection(list);
    }

    std::vector<kx::DbObject*> selection() {
        std::vector<kx::DbObjectReader> list;
        editor().getSelection(list, false);
        std::vector<kx::DbObject*> out;
        for (const auto& each : list) out.push_back(each.object());
        return out;
    }

    // Tests compare the whole list, so an extra step fails them as much as a missing one. An empty
    // list means the gesture left nothing to undo.
    std::vector<std::string> undoNames() {
        std::vector<std::string> names;
        model_.actionHistory().getUndoList(names);
        return names;
    }

    bool press(const QPointF& at, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
               Qt::MouseButton button = Qt::LeftButton) {
        // A Qt press event names the button that caused it and also lists it among those held
        // down, hence button twice.
        QMouseEvent event(QEvent::MouseButtonPress, at, button, button, modifiers);
        return view_->onMousePressEvent(&event);
    }
    bool move(const QPointF& at, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // A move is caused by no button, so the first value is NoButton, while the held state says
        // that the left one is down. Without that state the event would be a plain hover and not a
        // drag.
        QMouseEvent event(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton, modifiers);
        return view_->onMouseMoveEvent(&event);
    }
    bool release(const QPointF& at, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // On release the left button is the cause but is no longer held, so the two values are the
        // reverse of those in move().
        QMouseEvent event(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, modifiers);
        return view_->onMouseReleaseEvent(&event);
    }
    // Press, moves through the points, release at the last one.
    void drag(const QPointF& from, std::initializer_list<QPointF> through,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        press(from, modifiers);
        // Starting from the press point makes an empty list of points a plain click. The release
        // repeats the last move's position, so it adds no distance of its own.
        QPointF last = from;
        for (const QPointF& point : through) {
            move(point, modifiers);
            last = point;
        }
        release(last, modifiers);
    }

    // The class definitions are declared before the model and the view, so they are destroyed
    // after the entities created from them.
    std::unique_ptr<kx::ClassDefine> boxClass_;
    std::unique_ptr<kx::ClassDefine> frameClass_;
    viewtest::RecordingViewHandler handler_;
    kx::Model model_;
    kx::BlockRef* block_ = nullptr;
    std::unique_ptr<View> view_;
};

// ---- picking

TEST_F(SelectGesture, ClicksPickToggleAndClear) {
    GestureGripBox* a = box("a", QRectF(1000, 1000, 100, 50));
    GestureGripBox* b = box("b", QRectF(1200, 1000, 100, 50));
    GestureGripBox* c = box("c", QRectF(1400, 1000, 100, 50));

    struct Step {
        QPointF at;
        Qt::KeyboardModifiers modifiers;
        std::vector<kx::DbObject*> expected;
    };
    // The steps build on each other: each starts with the selection that the previous one left. In
    // the fifth, a is unselected because the fourth removed it, so the click replaces b and c.
    // Reordering the rows changes the expected results.
    const std::vector<Step> steps = {
        {{1050, 1025}, Qt::NoModifier, {a}},
        {{1250, 1025}, Qt::ShiftModifier, {a, b}},     // Shift adds
        {{1450, 1025}, Qt::ShiftModifier, {a, b, c}},  // ...again
        {{1050, 1025}, Qt::ShiftModifier, {b, c}},     // Shift on a selected one removes it
        {{1050, 1025}, Qt::NoModifier, {a}},           // unselected: the view picks it alone
        {{1250, 1025}, Qt::ShiftModifier | Qt::ControlModifier, {b}},  // neither copy nor toggle
        {{1150, 1300}, Qt::NoModifier, {}},                            // empty space clears
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        press(step.at, step.modifiers);
        release(step.at, step.modifiers);
        EXPECT_EQ(selection(), step.expected) << "step " << i;
    }
    // Clicks alone must not alter the drawing, not even the one with Ctrl held, which in a drag
    // without Shift would make copies.
    EXPECT_EQ(block_->count(), 3);
    EXPECT_TRUE(undoNames().empty());
}

TEST_F(SelectGesture, ShiftToggleRebuildsFrame) {
    GestureGripBox* a = box("a", QRectF(1000, 1000, 100, 50));
    box("b", QRectF(1200, 1100, 100, 50));
    select({a});
    press({1250, 1125}, Qt::ShiftModifier);
    release({1250, 1125}, Qt::ShiftModifier);
    // Adding b extends the frame to (1300, 1150), a size of 300 x 150. Removing a afterwards must
    // shrink it to b's rectangle, so the frame is rebuilt in both directions.
    expectRect(editor().frameOutline().boundingRect(), QRectF(1000, 1000, 300, 150));
    press({1050, 1025}, Qt::ShiftModifier);
    release({1050, 1025}, Qt::ShiftModifier);
    expectRect(editor().frameOutline().boundingRect(), QRectF(1200, 1100, 100, 50));
}

TEST_F(SelectGesture, UpperUnselectedEntityWinsThePress) {
    GestureGripBox* lower = box("lower", QRectF(1000, 1000, 100, 100));
    GestureGripBox* upper = box("upper", QRectF(1050, 1050, 100, 100));
    select({lower});
    // (1075, 1075) lies in the overlap from (1050, 1050) to (1100, 1100). The box appended later
    // is on top, so although the lower one is selected, the press must not start moving it.
    press({1075, 1075});
    EXPECT_EQ(editor().selectionCount(), 0);  // declined: the view runs its own pick
    release({1075, 1075});
    EXPECT_EQ(selection(), std::vector<kx::DbObject*>{upper});
    EXPECT_EQ(lower->rect, QRectF(1000, 1000, 100, 100));
}

TEST_F(SelectGesture, BoxSelectTakesEntitiesInsideTheWindow) {
    GestureGripBox* a = box("a", QRectF(1000, 1000, 100, 50));
    GestureGripBox* b = box("b", QRectF(1200, 1000, 100, 50));
    box("c", QRectF(1400, 1000, 100, 50));
    select({a});
    // The window runs from (980, 980) to (1320, 1070). It encloses a and b, whose right edges are
    // at 1100 and 1300, but not c, which starts at 1400. The start is 20 pixels off a's corner on
    // both axes, so no frame handle is taken instead.
    drag({980, 980}, {{1100, 1040}, {1320, 1070}});
    std::vector<kx::DbObject*> picked = selection();
    // The order in which a window picks its entities is not part of this test, so both lists are
    // sorted by address before they are compared.
    std::sort(picked.begin(), picked.end());
    std::vector<kx::DbObject*> expected = {a, b};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(picked, expected);
    EXPECT_EQ(a->rect, QRectF(1000, 1000, 100, 50));
}

TEST_F(SelectGesture, RightPressSelectsTheEntityAndShowsItsMenu) {
    struct Case {
        const char* name;
        std::vector<int> before;  // selected box numbers
        std::vector<int> after;
    };
    // The press is on box 1.
    const Case cases[] = {
        {"unselected", {0, 2}, {1}},
        {"selected", {0, 1}, {0, 1}},
    };
    int shown = 0;
    // The hook takes the place of showing the menu, which would block the test waiting for input.
    // Returning nullptr stands for a menu closed without a choice.
    kx::ContextMenu::setExecHook([&shown](QMenu&, const QPoint&) -> QAction* {
        ++shown;
        return nullptr;
    });
    GestureGripBox* boxes[] = {box("a", QRectF(1000, 1000, 100, 50)),
                               box("b", QRectF(1200, 1000, 100, 50)),
                               box("c", QRectF(1400, 1000, 100, 50))};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<kx::DbObjectReader> list;
        for (int i : c.before) list.emplace_back(boxes[i]);
        editor().setSelection(list);
        shown = 0;
        // (1230, 1020) is inside box 1 and away from its middle. If that box is already selected,
        // the whole selection must survive, so that the menu applies to both boxes; otherwise box
        // 1 replaces it.
        EXPECT_TRUE(press({1230, 1020}, Qt::NoModifier, Qt::RightButton));
        EXPECT_EQ(shown, 1);
        std::vector<kx::DbObject*> expected;
        for (int i : c.after) expected.push_back(boxes[i]);
        EXPECT_EQ(selection(), expected);
    }
    // The hook is set for the class as a whole and holds a reference to the local variable shown.
    // It must be removed before the test returns, or a later menu would write to a dead variable.
    kx::ContextMenu::setExecHook({});
    EXPECT_EQ(block_->count(), 3);
}

// ---- moving

TEST_F(SelectGesture, DragMovesSelectionAsOneUndoableStep) {
    GestureGripBox* a = box("a", QRectF(1000, 1000, 100, 50));
    GestureGripBox* b = box("b", QRectF(1200, 1100, 100, 150));
    GestureGripBox* other = box("other", QRectF(700, 1500, 100, 100));
    select({a, b});

    // The shift is the total way of the pointer, (1087 - 1050, 1048 - 1025) = (37, 23), however
    // many moves it took. The press is in the middle of a, but the common frame's centre is (1150,
    // 1125), so it hits the body and not the centre handle.
    drag({1050, 1025}, {{1060, 1030}, {1087, 1048}});
    expectRect(a->rect, QRectF(1037, 1023, 100, 50));
    expectRect(b->rect, QRectF(1237, 1123, 100, 150));
    expectRect(other->rect, QRectF(700, 1500, 100, 100));
    // The boxes now cover (1037, 1023) to (1337, 1273) together, a size of 300 x 250. The frame
    // has to move along with them.
    expectRect(editor().frameOutline().boundingRect(), QRectF(1037, 1023, 300, 250));
    // Two moves and one release give a single entry, so one undo brings both boxes back to their
    // start.
    EXPECT_EQ(undoNames(), std::vector<std::string>{"移动选择集"});
    EXPECT_EQ(selection(), (std::vector<kx::DbObject*>{a, b}));

    ASSERT_TRUE(model_.undo());
    expectRect(a->rect, QRectF(1000, 1000, 100, 50));
    expectRect(b->rect, QRectF(1200, 1100, 100, 150));
    ASSERT_TRUE(model_.redo());
    expectRect(a->rect, QRectF(1037, 1023, 100, 50));
    expectRect(b->rect, QRectF(1237, 1123, 100, 150));
}

TEST_F(SelectGesture, MoveAlignsToAnotherEntitysEdge) {
    // Guides look only at targets in the visible area, (0, 0) to the viewport's size.
    GestureGripBox* a = box("a", QRectF(100, 100, 100, 50));
    box("target", QRectF(300, 400, 100, 100));
    select({a});
    // The left edge ends 3 pixels right of the target's left edge: the guides pull it on.
    // (The press stays off the frame's centre handle.)
    drag({130, 120}, {{333, 220}});
    expectRect(a->rect, QRectF(300, 200, 100, 50));
    ASSERT_TRUE(model_.undo());
    expectRect(a->rect, QRectF(100, 100, 100, 50));
}

TEST_F(SelectGesture, ClickOnSelectedEntityChangesNothing) {
    GestureGripBox* a = box("a", QRectF(1000, 1000, 100, 50));
    GestureGripBox* b = box("b", QRectF(1200, 1000, 100, 50));
    select({a, b});
    press({1050, 1025});
    release({1050, 1025});
    EXPECT_EQ(selection(), (std::vector<kx::DbObject*>{a, b}));
    expectRect(a->rect, QRectF(1000, 1000, 100, 50));
    // A press on a selected entity prepares a move. Without any movement it must not leave an
    // empty step in the undo list.
    EXPECT_TRUE(undoNames().empty());
}

// ---- copy-drag

TEST_F(SelectGesture, CtrlDragCopiesInDrawingOrderAndUndoRemovesThem) {
    GestureGripBox* a = box("a", QRectF(1000, 1000, 100, 50));
    GestureGripBox* b = box("b", QRectF(1200, 1100, 100, 50));
    GestureGripBox* c = box("c", QRectF(1400, 1200, 100, 50));
    select({c, a, b});  // selection order differs from drawing order

    drag({1050, 1025}, {{1070, 1300}, {1080, 1333}}, Qt::ControlModifier);
    ASSERT_EQ(block_->count(), 6);
    // From (1050, 1025) to (1080, 1333) is (30, 308). The originals stay in place, so the expected
    // rectangles can be computed from them after the drag.
    const QPointF shift(30, 308);
    const QRectF expected[] = {a->rect.translated(shift), b->rect.translated(shift),
                               c->rect.translated(shift)};
    std::vector<kx::DbObject*> copies;
    for (int i = 0; i < 3; ++i) {
        // The copies follow the three originals at indices 3 to 5. They stand in the drawing order
        // a, b, c and not in the selection order c, a, b, so their overlap is the same as that of
        // the originals.
        auto* copy = dynamic_cast<GestureGripBox*>(block_->at(3 + i));
        ASSERT_NE(copy, nullptr);
        expectRect(copy->rect, expected[i]);
        copies.push_back(copy);
    }
    expectRect(a->rect, QRectF(1000, 1000, 100, 50));
    // The selection changes over to the copies, so a following drag would move them and leave the
    // originals alone.
    EXPECT_EQ(selection(), copies);
    EXPECT_EQ(undoNames(), std::vector<std::string>{"复制"});

    ASSERT_TRUE(model_.undo());
    EXPECT_EQ(block_->count(), 3);
    ASSERT_TRUE(model_.redo());
    EXPECT_EQ(block_->count(), 6);
}

TEST_F(SelectGesture, CtrlClickWithoutMoveLeavesNoCopyAndNoUndoStep) {
    GestureGripBox* a = box("a", QRectF(1000, 1000, 100, 50));
    GestureGripBox* b = box("b", QRectF(1200, 1000, 100, 50));
    select({a, b});
    press({1050, 1025}, Qt::ControlModifier);
    move({1090, 1060}, Qt::ControlModifier);
    // The pointer returns to where it was pressed, so the total shift is zero. Copies made on the
    // way must be removed again and the originals selected, as if the drag had never begun.
    move({1050, 1025}, Qt::ControlModifier);
    release({1050, 1025}, Qt::ControlModifier);
    EXPECT_EQ(block_->count(), 2);
    EXPECT_EQ(selection(), (std::vector<kx::DbObject*>{a, b}));
    EXPECT_TRUE(undoNames().empty());
    // The drag opened an action for its copies. It has to be closed even when nothing is kept, or
    // the next edit would end up inside it.
    EXPECT_FALSE(model_.actionHistory().hasOpenAction());
}

TEST_F(SelectGesture, EscapeCancelsACopyDrag) {
    GestureGripBox* a = box("a", QRectF(1000, 1000, 100, 50));
    select({a});
    press({1050, 1025}, Qt::ControlModifier);
    move({1150, 1225}, Qt::ControlModifier);
    // Calls the cancelling function directly, with the button still down. The release that follows
    // must find no drag to finish and may neither copy nor move anything.
    editor().cancelCopyDrag();
    release({1150, 1225}, Qt::ControlModifier);
    EXPECT_EQ(block_->count(), 1);
    expectRect(a->rect, QRectF(1000, 1000, 100, 50));
    EXPECT_TRUE(undoNames().empty());
}

TEST_F(SelectGesture, EscapeDuringAMoveLeavesNoEmptyStep) {
    GestureGripBox* a = box("a", QRectF(1000, 1000, 100, 50));
    GestureGripBox* b = box("b", QRectF(1200, 1100, 100, 150));
    select({a, b});
    press({1050, 1025});
    move({1060, 1030});
    move({1087, 1048});
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    EXPECT_TRUE(editor().keyPress(&escape));
    // Escape in the middle of a move empties the selection. The later move to (1100, 1060)
    // therefore has nothing to act on, and the boxes stay at the shift of (37, 23) reached before.
    EXPECT_TRUE(selection().empty());
    move({1100, 1060});
    release({1100, 1060});
    // The move done before Escape is one step that undo really takes back.
    expectRect(a->rect, QRectF(1037, 1023, 100, 50));
    expectRect(b->rect, QRectF(1237, 1123, 100, 150));
    EXPECT_EQ(undoNames(), std::vector<std::string>{"移动选择集"});
    ASSERT_TRUE(model_.undo());
    expectRect(a->rect, QRectF(1000, 1000, 100, 50));
    expectRect(b->rect, QRectF(1200, 1100, 100, 150));
}

TEST_F(SelectGesture, CtrlShiftDragMovesInsteadOfCopying) {
    GestureGripBox* a = box("a", QRectF(1000, 1000, 100, 50));
    select({a});
    drag({1030, 1020}, {{1090, 1100}}, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(block_->count(), 1);
    // Ctrl alone would copy and Shift alone would toggle. Together they give a plain move, here by
    // (1090 - 1030, 1100 - 1020) = (60, 80), with the same box still selected.
    expectRect(a->rect, QRectF(1060, 1080, 100, 50));
    EXPECT_EQ(selection(), std::vector<kx::DbObject*>{a});
}

// ---- frame handles

TEST_F(SelectGesture, ScaleHandlesScaleAboutTheOppositeSide) {
    // Two boxes, so that the frame shows no grips: frame (1000, 1000)-(1100, 1050).
    struct Case {
        const char* name;
        QPointF handle;
        QPointF to;
        QRectF left;
        QRectF right;
    };
    // A corner scales both axes by the larger factor. Corner 2 dragged to (1150, 1060) gives 150 /
    // 100 = 1.5 across and 60 / 50 = 1.2 down, so 1.5 applies: 40 x 50 becomes 60 x 75, and the
    // right box's offset of 60 becomes 90. An edge changes one axis: dragging edge 0-1 up by 10
    // gives 60 / 50 = 1.2 in height, and the widths stay.
    const Case cases[] = {
        {"corner 2", {1100, 1050}, {1150, 1060}, {1000, 1000, 60, 75}, {1090, 1000, 60, 75}},
        {"edge 1-2", {1100, 1025}, {1150, 1030}, {1000, 1000, 60, 50}, {1090, 1000, 60, 50}},
        {"edge 0-1", {1050, 1000}, {1050, 990}, {1000, 990, 40, 60}, {1060, 990, 40, 60}},
        {"corner 0", {1000, 1000}, {950, 1020}, {950, 975, 60, 75}, {1040, 975, 60, 75}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GestureGripBox* left = box("l", QRectF(1000, 1000, 40, 50));
        GestureGripBox* right = box("r", QRectF(1060, 1000, 40, 50));
        select({left, right});
        // Two steps on the way: each scales from the previous one.
        drag(c.handle, {(c.handle + c.to) / 2, c.to});
        expectRect(left->rect, c.left);
        expectRect(right->rect, c.right);
        EXPECT_EQ(undoNames(), std::vector<std::string>{"缩放选择的实体尺寸"});
        ASSERT_TRUE(model_.undo());
        expectRect(left->rect, QRectF(1000, 1000, 40, 50));
        expectRect(right->rect, QRectF(1060, 1000, 40, 50));
        // Empties selection and history before the boxes are erased, so the next case starts with
        // a bare frame and its undo list again holds exactly one name.
        editor().clearSelection();
        model_.actionHistory().clear();
        left->erase();
        right->erase();
    }
}

TEST_F(SelectGesture, AltScalesAFrameEntityThatCouldBeResized) {
    struct Case {
        Qt::KeyboardModifiers modifiers;
        double scaleX;
        double width;
        int resizes;
    };
    // The frame is 100 wide and the edge is dragged 50 to the right, a factor of 1.5. Without Alt
    // this goes into the width (150, scale 1, one resize call); with Alt it goes into the scale
    // (1.5, width still 100, no resize). On screen both end up 150 wide.
    const Case cases[] = {{Qt::NoModifier, 1, 150, 1}, {Qt::AltModifier, 1.5, 100, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.resizes);
        SizedFrame* f = frame("f", QRectF(0, 0, 100, 50), QPointF(1000, 1000));
        select({f});
        drag({1100, 1025}, {{1150, 1025}}, c.modifiers);  // middle of edge 1-2
        EXPECT_NEAR(f->scaleX(), c.scaleX, 1e-9);
        EXPECT_NEAR(f->scaleY(), 1, 1e-9);
        EXPECT_NEAR(f->rect.width(), c.width, 1e-9);
        EXPECT_EQ(f->resizes, c.resizes);
        entitytest::expectNear(f->base(), QPointF(1000, 1000));
        expectRect(editor().frameOutline().boundingRect(), QRectF(1000, 1000, 150, 50));
        editor().clearSelection();
        f->erase();
    }
}

TEST_F(SelectGesture, RotationHandleRotatesAndSnapsTo15Degrees) {
    struct Case {
        double pointerAngle;  // of the pointer seen from the centre
        double rotation;
    };
    // The handle starts straight above the centre (90 degrees).
    const Case cases[] = {{181, 90}, {142, 52}, {59, 330}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pointerAngle);
        SizedFrame* f = frame("f", QRectF(0, 0, 100, 50), QPointF(1000, 1000));
        select({f});
        const QPointF centre = editor().centre();
        entitytest::expectNear(centre, QPointF(1050, 1025));
        const QPointF handle = editor().rotationHandle();
        EXPECT_NEAR(handle.x(), 1050, 1e-9);
        // The handle's distance depends on the screen's pixel density, so the test checks just
        // that it lies above the top edge.
        EXPECT_LT(handle.y(), 1000);
        // p2 of the polar line is an offset from the origin. Added to the centre it gives a point
        // 100 away in the wanted direction; the distance itself does not affect the rotation.
        const QPointF to = centre + kx::fromPolar(100, c.pointerAngle).p2();
        drag(handle, {to});
        EXPECT_NEAR(f->angle(), c.rotation, 1e-6);
        EXPECT_NEAR(editor().frameAngle(), c.rotation, 1e-6);
        EXPECT_EQ(undoNames(), std::vector<std::string>{"旋转选择的实体"});
        ASSERT_TRUE(model_.undo());
        EXPECT_NEAR(f->angle(), 0, 1e-9);
        // Turning about the centre (1050, 1025) also carried the base along, so undo has to
        // restore position and angle together.
        entitytest::expectNear(f->base(), QPointF(1000, 1000));
        editor().clearSelection();
        model_.actionHistory().clear();
        f->erase();
    }
}

TEST_F(SelectGesture, CentreHandleMovesTheRotationCentre) {
    SizedFrame* f = frame("f", QRectF(0, 0, 100, 50), QPointF(1000, 1000));
    select({f});
    drag({1050, 1025}, {{1000, 1000}});  // the centre handle onto corner 0
    entitytest::expectNear(editor().centre(), QPointF(1000, 1000));
    entitytest::expectNear(f->base(), QPointF(1000, 1000));
    // Moving the rotation centre is a setting of the editor and not a change to the drawing, so
    // the frame stays in place and no undo step appears.
    EXPECT_TRUE(undoNames().empty());
    // A rotation now turns about corner 0: the base stays.
    const QPointF handle = editor().rotationHandle();
    // The pointer ends at 180 as seen from the new centre, against 90 at the start, which makes a
    // rotation of 90. Had the old centre been used, the base would have moved away from (1000,
    // 1000).
    drag(handle, {QPointF(1000, 1000) + kx::fromPolar(80, 180).p2()});
    EXPECT_NEAR(f->angle(), 90, 1e-6);
    entitytest::expectNear(f->base(), QPointF(1000, 1000));
}

// ---- grips

TEST_F(SelectGesture, GripDragMovesTheGripAndAlignsToOtherGrips) {
    struct Case {
        bool orthoSnap;
        QPointF to;
        QPointF expected;
    };
    // Grip 0 is at (1000, 1000). With the snap on, y = 1003 is 3 away and is pulled to 1000, and x
    // = 998 is pulled to 1000 likewise; y = 1030 is out of reach and stays. The first row shows
    // that nothing is pulled while the snap is off.
    const Case cases[] = {
        {false, {1200, 1003}, {1200, 1003}},
        {true, {1200, 1003}, {1200, 1000}},  // level with grip 0
        {true, {998, 1200}, {1000, 1200}},   // below grip 0
        {true, {1200, 1030}, {1200, 1030}},  // too far to align
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to.y());
        view_->setSnapMode(kx::SNAP_GRIP_ORTHO, c.orthoSnap);
        GestureGripBox* g = box("g", QRectF(1000, 1000, 100, 50));
        select({g});
        // Grip 1 and frame corner 2 share the point (1100, 1050). For a single entity the press
        // takes the grip and not the scale handle, as the recorded calls and the undo name show.
        drag({1100, 1050}, {{1110, 1060}, c.to});
        // A press, two moves and a release lead to three calls: Begin, Move and End. An entity can
        // rely on getting one Begin before and one End after the moves between.
        ASSERT_EQ(g->gripCalls.size(), 3u);
        EXPECT_EQ(g->gripCalls[0].mode, kx::GripDragBegin);
        EXPECT_EQ(g->gripCalls[1].mode, kx::GripDragMove);
        EXPECT_EQ(g->gripCalls[2].mode, kx::GripDragEnd);
        for (const auto& call : g->gripCalls) EXPECT_EQ(call.index, 1);
        entitytest::expectNear(g->gripCalls[2].point, c.expected);
        EXPECT_EQ(g->rect, QRectF(QPointF(1000, 1000), c.expected));
        // The frame follows the grip after the release.
        expectRect(editor().frameOutline().boundingRect(), g->rect);
        EXPECT_EQ(undoNames(), std::vector<std::string>{"拖动夹点"});
        ASSERT_TRUE(model_.undo());
        EXPECT_EQ(g->rect, QRectF(1000, 1000, 100, 50));
        editor().clearSelection();
        model_.actionHistory().clear();
        g->erase();
    }
}

TEST_F(SelectGesture, ConnectorEndDraggedOverASlotEntityHandsItOver) {
    auto* plug = new GesturePlugBox(QRectF(1000, 1000, 100, 50));
    ASSERT_TRUE(block_->append(plug, false));
    auto* slot = new GestureSlotBox(QRectF(1300, 1200, 100, 100));
    ASSERT_TRUE(block_->append(slot, false));
    select({plug});

    press({1100, 1050});
    EXPECT_TRUE(editor().activeGrip().isAnchor);
    move({1200, 1100});
    // The dragged box's own corner follows the pointer, yet it is not reported as the entity under
    // the grip. Over empty space the answer is nullptr.
    EXPECT_EQ(editor().entityUnderGrip(), nullptr);
    move({1350, 1250});
    EXPECT_EQ(editor().entityUnderGrip(), slot);
    release({1350, 1250});
    ASSERT_EQ(plug->gripCalls.size(), 3u);
    EXPECT_EQ(plug->gripCalls[2].mode, kx::GripDragEnd);
    entitytest::expectNear(plug->gripCalls[2].point, QPointF(1350, 1250));
    // The three entries belong to the Begin, Move and End calls. The slot entity has to be still
    // known at End, since that is where a connector would attach itself; it is forgotten only
    // afterwards.
    EXPECT_EQ(plug->underGrip, (std::vector<kx::DbEntity*>{nullptr, slot, slot}));
    EXPECT_EQ(editor().entityUnderGrip(), nullptr);
}

TEST_F(SelectGesture, GripsOnlyWorkForASingleSelection) {
    GestureGripBox* a = box("a", QRectF(1000, 1000, 100, 50));
    GestureGripBox* b = box("b", QRectF(1200, 1000, 100, 50));
    select({a, b});
    // a's bottom-right corner: with two items it is a body press, so the pair moves.
    drag({1099, 1049}, {{1109, 1059}});
    EXPECT_TRUE(a->gripCalls.empty());
    // A shift of (10, 10) for both boxes and no recorded grip call show that the corner acted as
    // part of the body. A grip drag would have changed a's size and left b where it was.
    expectRect(a->rect, QRectF(1010, 1010, 100, 50));
    expectRect(b->rect, QRectF(1210, 1010, 100, 50));
}

}  // namespace
