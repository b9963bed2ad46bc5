/*
 * Sends synthetic mouse, key and wheel events, ruler drags, commands and object drags to a View
 * and checks what reaches the editor, the handler, the adapter and the model. The ViewInput
 * fixture builds a fresh view over one drawing; ScriptedEditor, made by the view through its
 * registered definition, records calls and gives the answers a test sets beforehand, and Adapter
 * logs notifications in order. ViewCommands adds registered commands that share results with the
 * tests through the statics of CommandProbe. State carries from one event to the next, so a hover
 * or a press often has to come before the step under test.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "classdef_testsupport.h"
#include "entity_testsupport.h"
#include "kx/base/language.h"
#include "kx/base/runmode.h"
#include "kx/edit/command.h"
#include "kx/edit/contextmenu.h"
#include "kx/edit/defaulteditor.h"
#include "kx/edit/editordefine.h"
#include "kx/model/actionhistory.h"
#include "kx/model/blockref.h"
#include "kx/model/model.h"
#include "kx/object/classdefine.h"
#include "kx/view/ideadapter.h"
#include "kx/view/uiview.h"
#include "view_testsupport.h"

using entitytest::Box;
using entitytest::Frame;
using kx::BlockRef;
using kx::Cursor;
using kx::Data;
using kx::DbObjectReader;
using kx::View;

namespace {

using viewtest::idsOf;

// ---- doubles

kx::Cursor lastCursor(const viewtest::RecordingViewHandler& handler) {
    // With nothing reported yet it answers CUR_CUSTOM, a value no test here expects, so a missing
    // report fails the comparison instead of reading the back of an empty vector.
    return handler.cursors.empty() ? kx::CUR_CUSTOM : handler.cursors.back();
}

// Plays the IDE side of the view. Selection, change and status calls share one log, so a test can
// compare their order and notice an extra call; the remaining callbacks do nothing or give a fixed
// answer.
class Adapter : public kx::IIdeAdapter {
public:
    bool supportBind() override { return false; }
    void onLoaded(bool) override {}
    void documentChanged() override {}
    // Keeps the latest selection alone, while the log gains an entry even when the selection is
    // empty.
    void selectionChanged(View*, const std::vector<DbObjectReader>& objects) override {
        selection = idsOf(objects);
        log.push_back("selection");
    }
    void objectsChanged(View*, const std::vector<DbObjectReader>&) override {
        log.push_back("changed");
    }
    void objectsRefreshed(View*, const std::vector<DbObjectReader>&) override {}
    void objectsAdded(View*, const std::vector<DbObjectReader>&) override {}
    bool requestDeleteObject(View*, const DbObjectReader&) override { return true; }
    void objectsDeleted(View*, const std::vector<std::string>&) override {}
    bool objectBindData(View*, const DbObjectReader&) override { return false; }
    // The type is logged as its number, which is where strings such as "status:11" in the
    // expectations come from.
    void actionStatusChanged(View*, kx::ViewActionType type) override {
        log.push_back("status:" + std::to_string(type));
    }
    void DbSetExploded(View*, const std::string&, const std::map<std::string, std::string>&,
                       const std::vector<DbObjectReader>&) override {}
    bool DbSetMade(View*, const std::vector<std::string>&, const DbObjectReader&) override {
        return false;
    }

    std::vector<std::string> selection;
    std::vector<std::string> log;
};

// A selecting editor whose answers the test chooses; it records what the view hands it.
class ScriptedEditor : public kx::DefaultEditor {
public:
    // The view builds the editor through a factory and the test does not see the pointer, so each
    // new editor publishes itself through last().
    ScriptedEditor(kx::EditorDefine& definition, View& view) : DefaultEditor(definition, view) {
        last() = this;
    }
    ~ScriptedEditor() override {
        // Clears the pointer only if it still names this editor; when a replacement is constructed
        // before the old one is destroyed, last() has to go on naming the replacement.
        if (last() == this) last() = nullptr;
    }
    static ScriptedEditor*& last() {
        static ScriptedEditor* editor = nullptr;
        return editor;
    }
    static kx::IEditor* make(kx::EditorDefine& definition, View& view) {
        return new ScriptedEditor(definition, view);
    }

    // Nonzero features make the view pass presses on to this editor; the default editor reports
    // none and is skipped.
    Features features() const override { return Features(FeatureSelect | FeatureTransform); }
    // Records the press, lets the view select pressPicks while the press is still being handled,
    // then reports whatever the test chose. selectionChanged and the return value are independent:
    // the first makes the view notify the adapter, the second claims the drag that follows.
    bool mousePress(const QPointF& point, Qt::KeyboardModifiers, bool leftButton,
                    bool& selectionChanged) override {
        presses.emplace_back(point, leftButton);
        if (pressPicks) view().select(pressPicks);
        selectionChanged = reportsChange;
        return takesPress;
    }
    // Keeps just the current point; the previous point, the modifiers and the button flag are
    // ignored, so tests can check positions but not those.
    bool mouseMove(const QPointF& current, const QPointF&, Qt::KeyboardModifiers, bool) override {
        moves.push_back(current);
        return takesMove;
    }
    bool hover(const QPointF& point) override {
        hovers.push_back(point);
        return false;
    }
    bool keyPress(QKeyEvent* event) override {
        keys.push_back(event->key());
        return true;
    }
    // The counter tells a selection set to nothing from one that was not set at all, a difference
    // the stored vector cannot show.
    bool setSelection(const std::vector<DbObjectReader>& objects) override {
        selection = objects;
        ++selectionSets;
        return true;
    }
    void getSelection(std::vector<DbObjectReader>& out, bool) const override { out = selection; }
    // The keep flag becomes a trailing plus or minus, so "begin:vi.inner+" is a command begun with
    // keep true.
    void beginCommand(kx::Command& command, bool keep) override {
        log.push_back("begin:" + command.name() + (keep ? "+" : "-"));
    }
    void endCommand(bool keep) override { log.push_back(keep ? "end+" : "end-"); }

    // With these defaults the editor declines presses and moves, which leaves a left drag to the
    // view's own selection box.
    bool takesPress = false;
    bool takesMove = false;
    bool reportsChange = false;
    kx::DbEntity* pressPicks = nullptr;
    std::vector<std::pair<QPointF, bool>> presses;
    std::vector<QPointF> moves;
    std::vector<QPointF> hovers;
    std::vector<int> keys;
    std::vector<DbObjectReader> selection;
    int selectionSets = 0;
    std::vector<std::string> log;
};

// The scripted kinds, registered again after a registry release.
kx::EditorDefine& scriptedKind(const char* name) {
    // The static map keeps each definition alive for the whole run, because the registry is handed
    // a plain pointer to it.
    static std::map<std::string, std::unique_ptr<kx::EditorDefine>> kinds;
    std::unique_ptr<kx::EditorDefine>& kind = kinds[name];
    if (!kind) {
        kind = std::make_unique<kx::EditorDefine>(name, L"脚本编辑", &ScriptedEditor::make);
    } else if (!kx::editorRegistry().find(name)) {
        kx::registerEditor(kx::editorRegistry(), kind.get());
    }
    return *kind;
}

// The box is 20 by 10 with its corner at the origin, so its centre starts at (10, 5); the drop
// test relies on this size to work out where the box lands.
kx::DbObject* makeDropBox(kx::ClassDefine* classDefine, kx::IObjectContainer* container) {
    return new Box(QRectF(0, 0, 20, 10), classDefine, container);
}

// This rect is centred on (0, 0), unlike the box above, so the frame reaches 5 units to each side
// of that point.
kx::DbObject* makeDropFrame(kx::ClassDefine* classDefine, kx::IObjectContainer* container) {
    return new Frame(QRectF(-5, -5, 10, 10), classDefine, container);
}

// ---- synthetic events

void press(View& view, const QPointF& at, Qt::MouseButton button = Qt::LeftButton,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // The pressed button is passed twice: as the one that caused the event and as the set held
    // down once it is pressed.
    QMouseEvent event(QEvent::MouseButtonPress, at, button, button, modifiers);
    view.onMousePressEvent(&event);
}

bool move(View& view, const QPointF& at, Qt::MouseButtons buttons = Qt::NoButton) {
    // No single button causes a move, so the button argument is NoButton and a drag is expressed
    // through the held buttons alone.
    QMouseEvent event(QEvent::MouseMove, at, Qt::NoButton, buttons, Qt::NoModifier);
    return view.onMouseMoveEvent(&event);
}

bool release(View& view, const QPointF& at, Qt::MouseButton button = Qt::LeftButton) {
    // The held set is empty because the released button is no longer down.
    QMouseEvent event(QEvent::MouseButtonRelease, at, button, Qt::NoButton, Qt::NoModifier);
    return view.onMouseReleaseEvent(&event);
}

bool key(View& view, int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
         bool released = false) {
    // The flag has to choose both the event type and the handler called below, or a release would
    // arrive as a press.
    QKeyEvent event(released ? QEvent::KeyRelease : QEvent::KeyPress, code, modifiers);
    return released ? view.onKeyReleaseEvent(&event) : view.onKeyPressEvent(&event);
}

bool wheel(View& view, const QPointF& at, int delta) {
    // The turn goes into the angle delta, where Qt counts 120 for one notch of a common wheel; the
    // pixel delta stays empty.
    QWheelEvent event(at, at, QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    return view.onWheelEvent(&event);
}

// ---- the fixture: a drawing with a view at scale 1 and base (0, 0), so widget and world
// points coincide.

class ViewInput : public ::testing::Test {
protected:
    ViewInput()
        : boxClass_(
              classdeftest::makeClass("vi.box", "", entitytest::shapeClassText(), &makeDropBox)),
          frameClass_(classdeftest::makeClass("vi.frame", "", entitytest::shapeClassText(),
                                              &makeDropFrame)),
          plainClass_(
              classdeftest::makeClass("vi.plain", "", "r{}", classdeftest::makeTestObject)) {
        entitytest::ensureGuiApplication();
        // Run mode is global rather than part of the view, so it is set before the view is built
        // and put back in the destructor.
        kx::setRunMode(false);
        viewtest::forgetViewSettings();
        block_ = new BlockRef();
        model_.attach(*block_);
        view_ = std::make_unique<View>(model_, &handler_);
        // Clears the low eight snap bits, so points pass through unchanged until a test switches
        // on the kinds it needs with showGrid or setSnapMode.
        view_->setSnapMode(0xff, false);
        view_->setSnapMode(kx::SNAP_RESERVED, true);
    }
    ~ViewInput() override {
        // The hooks capture locals of the test body by reference, and those are gone by now, so
        // the hook goes before anything else happens.
        kx::ContextMenu::setExecHook({});
        // Closes the view while the model and the handler it was given still exist, and before its
        // settings are forgotten.
        view_.reset();
        kx::setRunMode(false);
        viewtest::forgetViewSettings();
    }

    // Creates a box through its registered class and appends it to the drawing. The rect is
    // written directly, so regen follows it before the box goes in; the returned pointer is for
    // looking at and the caller does not delete it.
    Box* box(const std::string& id, const QRectF& rect) {
        auto* made = static_cast<Box*>(kx::createObject("vi.box", nullptr));
        made->rect = rect;
        made->regen();
        made->setId(id);
        EXPECT_TRUE(block_->append(made, false));
        return made;
    }

    // Makes the named scripted kind known to the view, activates it and returns the editor through
    // last(). Calling it again with the active name keeps the same editor, recorded calls
    // included, because setEditor does not rebuild the active one. The answer of addEditorSupport
    // is ignored since it is false on a repeat.
    ScriptedEditor& useScripted(const char* name = "ViScriptedA") {
        view_->addEditorSupport(scriptedKind(name).className());
        EXPECT_TRUE(view_->setEditor(name));
        return *ScriptedEditor::last();
    }

    // Makes the grid visible and replaces the grid, sub-grid and grip snap bits; the clear comes
    // first so that bits of an earlier call do not linger, and a snapBits of 0 leaves all three
    // off. Size 10 with 2 subdivisions gives lines every 10 and sub-lines every 5.
    void showGrid(double size, int subdivisions, unsigned snapBits) {
        view_->page().gridSize = size;
        view_->page().gridSubdivisions = static_cast<int16_t>(subdivisions);
        view_->page().showGrid = true;
        view_->setSnapMode(kx::SNAP_GRID | kx::SNAP_SUBGRID | kx::SNAP_GRIP, false);
        view_->setSnapMode(snapBits, true);
    }

    std::unique_ptr<kx::ClassDefine> boxClass_;
    std::unique_ptr<kx::ClassDefine> frameClass_;
    std::unique_ptr<kx::ClassDefine> plainClass_;
    viewtest::RecordingViewHandler handler_;
    kx::Model model_;
    BlockRef* block_ = nullptr;
    // Declared after the handler and the model it works with, so it is also destroyed before them.
    std::unique_ptr<View> view_;
};

// ---- snapping

TEST_F(ViewInput, SnapToGridFollowsStepToleranceAxesAndOrigin) {
    struct Case {
        unsigned snapBits;
        QPointF origin;
        unsigned char axes;
        QPointF in;
        QPointF out;
        // The test compares just whether this is nonzero with the returned bool; the axes
        // themselves are checked through the output point.
        unsigned char snappedAxes;  // 2 x, 1 y
    };
    // With step 5 and tolerance 3, x = 11.9 is 3.1 below 15 and falls back to 10, while y = 12.1
    // is 2.9 below 15 and goes up although 10 is nearer. In the origin case the offset is added
    // first: 11 + 2 = 13 snaps to 10, and taking the 2 off again gives 8.
    const Case cases[] = {
        // Sub-grid step 5: the upward test comes first.
        {kx::SNAP_SUBGRID, {0, 0}, 3, {11.9, 12.1}, {10, 15}, 3},
        // Major grid step 10; 15 is too far from both lines.
        {kx::SNAP_GRID, {0, 0}, 3, {13, 17.5}, {10, 20}, 3},
        {kx::SNAP_GRID, {0, 0}, 3, {15, 15}, {15, 15}, 0},
        // Negative coordinates snap to their nearest line, not toward zero.
        {kx::SNAP_GRID, {0, 0}, 3, {-17, -13}, {-20, -10}, 3},
        {kx::SNAP_SUBGRID, {0, 0}, 3, {-13.5, -11.9}, {-15, -10}, 3},
        // Only the asked axes move.
        {kx::SNAP_GRID, {0, 0}, 1, {13, 13}, {13, 10}, 1},
        {kx::SNAP_GRID, {0, 0}, 2, {13, 13}, {10, 13}, 2},
        // Grid positions count from the drawing's origin.
        {kx::SNAP_GRID, {2, 0}, 2, {11, 0}, {8, 0}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in.x() << "," << c.in.y() << " bits " << c.snapBits);
        // setOffset adds to the current offset, so the difference is passed; the drawing is shared
        // by the cases and still carries the previous origin.
        block_->setOffset(c.origin - block_->offset());
        ASSERT_EQ(block_->offset(), c.origin);
        showGrid(10, 2, c.snapBits);
        // Starts far from the expected values, which proves the point is written even when no axis
        // snaps.
        QPointF out(-999, -999);
        EXPECT_EQ(view_->snapToGrid(c.in, c.axes, 3, out), c.snappedAxes != 0);
        entitytest::expectNear(out, c.out);
    }
}

TEST_F(ViewInput, SnapToGridWithoutVisibleGridOrSnapBitsLeavesThePoint) {
    showGrid(10, 2, kx::SNAP_GRID);
    view_->page().showGrid = false;
    QPointF out;
    EXPECT_FALSE(view_->snapToGrid({11, 11}, 3, 3, out));
    EXPECT_EQ(out, QPointF(11, 11));
    // Makes the grid visible again but leaves the snap bits off, so this checks the second
    // condition by itself.
    showGrid(10, 2, 0);
    EXPECT_FALSE(view_->snapToGrid({11, 11}, 3, 3, out));
    EXPECT_EQ(out, QPointF(11, 11));
    // A grid of no size never divides by zero.
    showGrid(0, 0, kx::SNAP_SUBGRID);
    EXPECT_FALSE(view_->snapToGrid({11, 11}, 3, 3, out));
    EXPECT_EQ(out, QPointF(11, 11));
}

TEST_F(ViewInput, SnapToRulerMovesTheNearerEdgeOntoTheFirstCloseGuide) {
    struct Case {
        std::vector<double> horizontal;
        std::vector<double> vertical;
        QRectF rect;
        QPointF delta;
        // Index of the guide that was snapped to, or -1 when none was; the view keeps both on its
        // page.
        int snappedH;
        int snappedV;
    };
    // In the case with two close edges the rect runs from 99 to 101.5: the top is 1 away from the
    // guide at 100 and the bottom 1.5, so the top wins and the delta is +1. In the case for the
    // strict limit the right edge is 38 and the guide 41, exactly 3 away, so nothing snaps.
    const Case cases[] = {
        // The top edge is within tolerance.
        {{100}, {}, QRectF(0, 98, 10, 52), {0, 2}, 0, -1},
        // Only the bottom edge is close.
        {{100}, {}, QRectF(0, 50, 10, 51), {0, -1}, 0, -1},
        // Both edges close: the nearer one wins.
        {{100}, {}, QRectF(0, 99, 10, 2.5), {0, 1}, 0, -1},
        // A far guide is skipped, the next one taken.
        {{10, 52}, {}, QRectF(0, 50, 10, 30), {0, 2}, 1, -1},
        // Vertical guides move x through the left and right edges.
        {{}, {30}, QRectF(28, 0, 10, 10), {2, 0}, -1, 0},
        {{100}, {40}, QRectF(28, 99, 10, 10), {2, 1}, 0, 0},
        // The far edge must lie strictly within the tolerance.
        {{}, {41}, QRectF(28, 0, 10, 10), {0, 0}, -1, -1},
        // Nothing close.
        {{100}, {100}, QRectF(0, 0, 10, 10), {0, 0}, -1, -1},
    };
    for (const Case& c : cases) {
        view_->page().horizontalGuides = c.horizontal;
        view_->page().verticalGuides = c.vertical;
        // A nonzero start shows that snapToRuler clears the axes it does not move.
        QPointF delta(7, 7);
        EXPECT_EQ(view_->snapToRuler(c.rect, true, true, 3, delta), !c.delta.isNull());
        entitytest::expectNear(delta, c.delta);
        EXPECT_EQ(view_->page().snappedHorizontalGuide, c.snappedH);
        EXPECT_EQ(view_->page().snappedVerticalGuide, c.snappedV);
    }
    // Hidden guides never snap.
    view_->page().horizontalGuides = {100};
    // The rect below has its top edge 1 away from the guide at 100, so it would snap if guides
    // were shown.
    view_->page().showGuides = false;
    QPointF delta(7, 7);
    EXPECT_FALSE(view_->snapToRuler(QRectF(0, 99, 10, 10), true, true, 3, delta));
    EXPECT_EQ(delta, QPointF(0, 0));
}

TEST_F(ViewInput, GripSnapNeedsTheVisibleGridAndPicksTheGripOfTheOneEntityHit) {
    // Entities offer their grips under the select editor.
    entitytest::useEditor(*view_, "SelectEditor");
    kx::DbEntity* target = box("a", QRectF(0, 0, 100, 50));
    // The same variable is passed as both input points and as the result, so getSnapPoint has to
    // cope with its output overlapping its input.
    QPointF result(98, 48);
    // SNAP_GRIP alone is not enough without the grid.
    view_->setSnapMode(kx::SNAP_GRIP, true);
    EXPECT_FALSE(view_->getSnapPoint(nullptr, result, result, true, result));
    EXPECT_EQ(result, QPointF(98, 48));
    EXPECT_TRUE(handler_.tooltips.empty());

    // The grid is visible but its own snap bits are off. That matters because (98, 48) would also
    // snap to (100, 50) on a grid of 10, and the result is meant to prove the grip.
    showGrid(10, 2, kx::SNAP_GRIP);
    EXPECT_TRUE(view_->getSnapPoint(nullptr, result, result, true, result));
    EXPECT_EQ(result, QPointF(100, 50));
    EXPECT_EQ(handler_.tooltips.size(), 1u);

    // The excluded entity is never a target; the tooltip is hidden.
    QPointF again(98, 48);
    // Passing the entity as the excluded one leaves no candidate under the point; an entity being
    // dragged must not snap to its own grips.
    EXPECT_FALSE(view_->getSnapPoint(target, again, again, true, again));
    EXPECT_EQ(again, QPointF(98, 48));
    ASSERT_EQ(handler_.tooltips.size(), 2u);
    EXPECT_TRUE(handler_.tooltips.back().second.empty());
}

TEST_F(ViewInput, GripSnapAmongSeveralEntitiesTakesOnlyGripsMarkedForSnapping) {
    // The test boxes mark no grip for snapping.
    box("a", QRectF(0, 0, 100, 50));
    // The point (98, 48) lies inside both boxes, and the corner of the first at (100, 50) is close
    // enough that it was taken when that box stood alone.
    box("b", QRectF(60, 20, 60, 40));
    showGrid(10, 2, kx::SNAP_GRIP);
    QPointF result(98, 48);
    EXPECT_FALSE(view_->getSnapPoint(nullptr, result, result, true, result));
    EXPECT_EQ(result, QPointF(98, 48));
    ASSERT_FALSE(handler_.tooltips.empty());
    EXPECT_TRUE(handler_.tooltips.back().second.empty());
}

// ---- press, move, release

TEST_F(ViewInput, ABoxSelectsWindowLeftToRightAndCrossingOtherwise) {
    Adapter adapter;
    view_->setIdeAdapter(&adapter);
    box("inside", QRectF(50, 50, 20, 20));
    // Reaches from 190 to 230, so a selection ending at 200 touches this box without containing
    // it; that separates the window rule from the crossing rule.
    box("edge", QRectF(190, 190, 40, 40));
    struct Case {
        QPointF from;
        QPointF to;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {{10, 10}, {200, 200}, {"inside"}},
        {{200, 200}, {10, 10}, {"edge", "inside"}},
        // Any extent upward makes it crossing.
        {{10, 200}, {200, 10}, {"edge", "inside"}},
    };
    for (const Case& c : cases) {
        // From the second case on this returns the same editor, so its selection is the old one
        // until the release replaces it.
        ScriptedEditor& editor = useScripted();
        adapter.log.clear();
        // The editor declines the press, which is what lets the view start a box of its own, even
        // at (200, 200) where an entity lies under the cursor.
        press(*view_, c.from);
        EXPECT_TRUE(move(*view_, c.to, Qt::LeftButton));
        EXPECT_TRUE(editor.moves.empty()) << "the view's own box takes the move";
        EXPECT_TRUE(release(*view_, c.to));
        std::vector<std::string> ids = idsOf(editor.selection);
        // The order in which a box finds entities is not part of the rule, so both lists are
        // sorted before comparing.
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(ids, c.expected);
        std::sort(adapter.selection.begin(), adapter.selection.end());
        EXPECT_EQ(adapter.selection, c.expected);
        // Exactly one selection notice followed by one status notice; a second call for the same
        // box would show up here.
        EXPECT_EQ(adapter.log, (std::vector<std::string>{"selection", "status:11"}));
    }
}

TEST_F(ViewInput, AClickSelectsOnlyTheEntityTheEditorRecorded) {
    kx::DbEntity* target = box("t", QRectF(50, 50, 20, 20));
    ScriptedEditor& editor = useScripted();
    Adapter adapter;
    view_->setIdeAdapter(&adapter);

    // Empty space: the editor's selection is left alone, the adapter hears an empty one.
    adapter.selection = {"stale"};
    press(*view_, {300, 300});
    EXPECT_TRUE(release(*view_, {300, 300}));
    EXPECT_EQ(editor.selectionSets, 0);
    EXPECT_TRUE(adapter.selection.empty());

    // The editor selects the entity during the press; the release at the same point, with no drag
    // between, then settles the selection on it.
    editor.pressPicks = target;
    press(*view_, {60, 60});
    EXPECT_TRUE(release(*view_, {60, 60}));
    EXPECT_EQ(idsOf(editor.selection), std::vector<std::string>{"t"});
    EXPECT_EQ(adapter.selection, std::vector<std::string>{"t"});
}

TEST_F(ViewInput, PressesGoToTheEditorOnlyWhenItHasFeatures) {
    Adapter adapter;
    view_->setIdeAdapter(&adapter);
    // The default editor takes no part: no box starts.
    press(*view_, {10, 10});
    // Despite 30 units of travel the release is refused and nobody is notified, since the default
    // editor has no features and the press started nothing.
    EXPECT_FALSE(release(*view_, {40, 40}));
    EXPECT_TRUE(adapter.log.empty());

    ScriptedEditor& editor = useScripted();
    adapter.log.clear();
    editor.takesPress = true;
    // A reported change makes the view read the selection back from the editor and notify the
    // adapter on the press already, without waiting for the release.
    editor.reportsChange = true;
    editor.selection = {DbObjectReader(box("s", QRectF(0, 0, 5, 5)))};
    press(*view_, {10, 10}, Qt::LeftButton);
    ASSERT_EQ(editor.presses.size(), 1u);
    EXPECT_TRUE(editor.presses[0].second);
    EXPECT_EQ(adapter.selection, std::vector<std::string>{"s"});
    EXPECT_EQ(adapter.log, (std::vector<std::string>{"selection", "status:11"}));
    // A taken press lets the editor have the drag.
    editor.takesMove = true;
    EXPECT_TRUE(move(*view_, {30, 20}, Qt::LeftButton));
    ASSERT_EQ(editor.moves.size(), 1u);
    EXPECT_EQ(editor.moves[0], QPointF(30, 20));
}

TEST_F(ViewInput, BrowseModeDragPansTheView) {
    view_->setOperateMode(View::OM_BROWSE);
    press(*view_, {10, 10});
    EXPECT_EQ(lastCursor(handler_), kx::CUR_CLOSED_HAND);
    move(*view_, {30, 25}, Qt::LeftButton);
    // The cursor travelled from (10, 10) to (30, 25), and at scale 1 the base moves by the same
    // (20, 15).
    EXPECT_EQ(view_->base(), QPointF(20, 15));
    release(*view_, {30, 25});
    EXPECT_EQ(lastCursor(handler_), kx::CUR_OPEN_HAND);
}

// ---- ruler guides

TEST_F(ViewInput, AHoveredGuideFollowsALeftDragAndMarksTheViewChanged) {
    ScriptedEditor& editor = useScripted();
    view_->page().horizontalGuides = {100};
    view_->page().verticalGuides = {300};
    // Two units from the guide at 100 is close enough to hover it. The hover has to come first,
    // because the press below acts on the hovered guide.
    EXPECT_TRUE(move(*view_, {50, 102}));
    EXPECT_EQ(view_->page().hoveredGuide, 0);
    EXPECT_EQ(lastCursor(handler_), kx::CUR_SPLIT_V);

    press(*view_, {50, 102});
    // The guide takes the press, so the editor does not hear of it.
    EXPECT_TRUE(editor.presses.empty());
    EXPECT_TRUE(move(*view_, {60, 130}, Qt::LeftButton));
    // The guide lands on the cursor itself: the 2 units between them at the press are not kept, or
    // it would stand at 128.
    EXPECT_EQ(view_->page().horizontalGuides, std::vector<double>{130});
    EXPECT_TRUE(view_->isChanged());
    release(*view_, {60, 130});

    // Leaving the guide restores the default cursor; a vertical guide shows the other split.
    EXPECT_TRUE(move(*view_, {200, 200}));
    EXPECT_EQ(view_->page().hoveredGuide, -1);
    EXPECT_EQ(lastCursor(handler_), kx::CUR_ARROW);
    EXPECT_TRUE(move(*view_, {298, 10}));
    EXPECT_EQ(lastCursor(handler_), kx::CUR_SPLIT_H);
    // The vertical guide is named by its orientation, 2, together with its index, since each
    // orientation has its own list.
    EXPECT_EQ(view_->page().guideOrientation, 2);
}

TEST_F(ViewInput, TheGuideMenuDeletesTheGuideOrFallsThroughToTheViewMenu) {
    useScripted();
    view_->page().horizontalGuides = {100, 200};
    std::vector<std::vector<QString>> menus;
    bool choose = true;
    // Stands in for showing a menu: it notes the titles, then either triggers the first entry and
    // returns it, as a click would, or returns null as a dismissed menu does.
    kx::ContextMenu::setExecHook([&](QMenu& menu, const QPoint&) -> QAction* {
        std::vector<QString> titles;
        for (QAction* action : menu.actions()) titles.push_back(action->text());
        menus.push_back(titles);
        if (!choose || menu.actions().isEmpty()) return nullptr;
        menu.actions().front()->trigger();
        return menu.actions().front();
    });

    // The guide at 200 is hovered first, being 1 away; index 1 is the one the menu entry removes,
    // leaving 100.
    move(*view_, {10, 201});
    press(*view_, {10, 201}, Qt::RightButton);
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0], std::vector<QString>{QString::fromUtf8("删除参考线")});
    EXPECT_EQ(view_->page().horizontalGuides, std::vector<double>{100});
    // The index is dropped with the guide, since it would now point past the end of a list of one.
    EXPECT_EQ(view_->page().hoveredGuide, -1);

    // Dismissed: the guide stays and the view's own menu follows.
    choose = false;
    move(*view_, {10, 99});
    press(*view_, {10, 99}, Qt::RightButton);
    // The view's own menu may add further entries after the guide menu, so the test asks for at
    // least two and checks the title of the second alone.
    EXPECT_GE(menus.size(), 2u);
    EXPECT_EQ(menus[1], std::vector<QString>{QString::fromUtf8("删除参考线")});
    EXPECT_EQ(view_->page().horizontalGuides, std::vector<double>{100});
    EXPECT_EQ(view_->page().hoveredGuide, -1);
}

TEST_F(ViewInput, AViewClosedWhileItsGuideMenuIsOpenIsLeftAlone) {
    // Closed with the entry chosen, and closed with the menu dismissed (which would fall
    // through to the view's own menu).
    for (const bool chooseDelete : {true, false}) {
        // The hook closed the view of the previous round, so each round builds its own.
        view_ = std::make_unique<View>(model_, &handler_);
        useScripted();
        view_->page().horizontalGuides = {100, 200};
        int menus = 0;
        kx::ContextMenu::setExecHook([&](QMenu& menu, const QPoint&) -> QAction* {
            ++menus;
            // Destroys the view while its press handler is still running further up the stack. The
            // handler, and the menu entry triggered below, must not touch the view after this
            // point.
            view_.reset();
            if (!chooseDelete || menu.actions().isEmpty()) return nullptr;
            menu.actions().front()->trigger();
            return menu.actions().front();
        });
        move(*view_, {10, 201});
        // Keeps the address, because view_ is null once the hook has run.
        View* const view = view_.get();
        press(*view, {10, 201}, Qt::RightButton);
        // A count of 1 shows that the dismissed case did not go on to open the view's own menu.
        EXPECT_EQ(menus, 1) << chooseDelete;
        // The address names a destroyed view here, so it may be asked about but not dereferenced.
        EXPECT_FALSE(View::isAlive(view));
    }
}

TEST_F(ViewInput, GuidesDraggedFromTheRulersAreKeptOnlyInsideTheWidget) {
    Adapter adapter;
    view_->setIdeAdapter(&adapter);
    view_->page().showGuides = false;
    showGrid(10, 2, kx::SNAP_GRID);

    view_->beginDragRuler(Qt::Horizontal, QPoint(5, 52));
    EXPECT_TRUE(view_->page().guideDragging);
    // A horizontal guide takes its position from y: 71 is 1 above the grid line at 70 and snaps to
    // it. Dragging also switches hidden guides back on.
    view_->dragRuler(QPoint(5, 71));
    EXPECT_TRUE(view_->page().showGuides);
    EXPECT_EQ(view_->page().draggedGuidePosition, 70);
    EXPECT_TRUE(view_->endDragRuler(QPoint(5, 71), true));
    EXPECT_EQ(view_->page().horizontalGuides, std::vector<double>{70});
    // One change notice for the whole drag, sent for the guide that was kept.
    EXPECT_EQ(adapter.log, std::vector<std::string>{"changed"});

    // The widget's right edge is already outside; a drop that is not wanted is discarded.
    view_->beginDragRuler(Qt::Vertical, QPoint(40, 5));
    // For guides x = 1024 is refused, while an object dropped at (1024, 768) is accepted; the two
    // kinds of drop treat the edge differently.
    EXPECT_FALSE(view_->endDragRuler(QPoint(1024, 5), true));
    view_->beginDragRuler(Qt::Vertical, QPoint(40, 5));
    EXPECT_FALSE(view_->endDragRuler(QPoint(40, 5), false));
    EXPECT_TRUE(view_->page().verticalGuides.empty());
    EXPECT_FALSE(view_->endDragRuler(QPoint(40, 5), true)) << "no drag is running";

    // Run mode refuses the drag at its beginning, so there is no state left to end.
    view_->setOperateMode(View::OM_RUN);
    view_->beginDragRuler(Qt::Vertical, QPoint(40, 5));
    EXPECT_FALSE(view_->page().guideDragging);
}

// ---- cursor stack

TEST_F(ViewInput, TheCursorStackReportsItsTopOrTheModeDefault) {
    struct Step {
        std::function<void(View&)> op;
        Cursor reported;
    };
    // The steps run in order on one view, so each expects the stack the earlier ones left. After
    // pushing the cross and the hand, popping the cross changes nothing because the hand is on
    // top, and popping the hand uncovers the cross.
    const Step steps[] = {
        {[](View& v) { v.popupCursor(); }, kx::CUR_ARROW},
        {[](View& v) { v.pushCursor(kx::CUR_CROSS); }, kx::CUR_CROSS},
        {[](View& v) { v.pushCursor(kx::CUR_HAND); }, kx::CUR_HAND},
        // A different top stays.
        {[](View& v) { v.popupCursor(kx::CUR_CROSS); }, kx::CUR_HAND},
        {[](View& v) { v.popupCursor(kx::CUR_HAND); }, kx::CUR_CROSS},
        {[](View& v) { v.popupCursor(); }, kx::CUR_ARROW},
        {[](View& v) { v.pushCursor(kx::CUR_SIZE_ALL); }, kx::CUR_SIZE_ALL},
        {[](View& v) { v.clearCursor(); }, kx::CUR_ARROW},
        {[](View& v) { v.setOperateMode(View::OM_BROWSE); }, kx::CUR_OPEN_HAND},
        {[](View& v) { v.popupCursor(); }, kx::CUR_OPEN_HAND},
    };
    for (const Step& step : steps) {
        handler_.cursors.clear();
        step.op(*view_);
        // Every step reports exactly once, also when the cursor stays as it was, such as a pop on
        // an empty stack.
        ASSERT_EQ(handler_.cursors.size(), 1u);
        EXPECT_EQ(handler_.cursors[0], step.reported);
        EXPECT_EQ(view_->cursor(), step.reported);
    }
}

// ---- keys and wheel

TEST_F(ViewInput, EscapeGoesToTheEditorAndF8TogglesOrtho) {
    ScriptedEditor& editor = useScripted();
    EXPECT_TRUE(key(*view_, Qt::Key_Escape));
    EXPECT_TRUE(key(*view_, Qt::Key_A));
    EXPECT_EQ(editor.keys, (std::vector<int>{Qt::Key_Escape, Qt::Key_A}));

    EXPECT_TRUE(key(*view_, Qt::Key_F8));
    EXPECT_TRUE(view_->orthoMode());
    EXPECT_EQ(handler_.statuses, std::vector<kx::ViewStatus>{kx::VS_ORTHO});
    // The next move is held on the horizontal or vertical through the last press.
    press(*view_, {100, 100}, Qt::MiddleButton);
    move(*view_, {150, 110});
    move(*view_, {105, 160});
    ASSERT_EQ(editor.hovers.size(), 2u);
    // From (100, 100) the first move goes 50 across and 10 down, so y is held at 100; the second
    // goes 5 across and 60 down, so x is held instead.
    EXPECT_EQ(editor.hovers[0], QPointF(150, 100));
    EXPECT_EQ(editor.hovers[1], QPointF(100, 160));

    EXPECT_TRUE(key(*view_, Qt::Key_F8));
    EXPECT_FALSE(view_->orthoMode());
    // Switching ortho off reports a status just as switching it on did.
    EXPECT_EQ(handler_.statuses.size(), 2u);
}

TEST_F(ViewInput, AltLInRunModeAsksTheHandlerForItsDialog) {
    kx::setRunMode(true);
    key(*view_, Qt::Key_L, Qt::AltModifier);
    // The release asks as well as the press, which gives the two requests counted below.
    key(*view_, Qt::Key_L, Qt::AltModifier, true);
    // An extra modifier or another letter is refused and adds no request.
    EXPECT_FALSE(key(*view_, Qt::Key_L, Qt::AltModifier | Qt::ShiftModifier));
    EXPECT_FALSE(key(*view_, Qt::Key_K, Qt::AltModifier));
    EXPECT_EQ(handler_.requests.size(), 2u);
    EXPECT_EQ(handler_.requests[0], kx::IViewHandler::REQUEST_DIALOG);
    kx::setRunMode(false);
    // Outside run mode the same keys are refused.
    EXPECT_FALSE(key(*view_, Qt::Key_L, Qt::AltModifier, true));
}

TEST_F(ViewInput, InRunModeTheMiddleButtonPansAndTheWheelZoomsOnlyWithTheNavigationBit) {
    kx::setRunMode(true);
    view_->setOperateMode(View::OM_RUN);
    // Without the bit the mouse goes to the entities; nothing takes it here.
    press(*view_, {10, 10}, Qt::MiddleButton);
    EXPECT_FALSE(move(*view_, {30, 20}, Qt::MiddleButton));
    EXPECT_FALSE(wheel(*view_, {100, 50}, 120));
    EXPECT_EQ(view_->base(), QPointF(0, 0));
    EXPECT_DOUBLE_EQ(view_->scale(), 1.0);

    // This one mask bit enables both the middle button pan and the wheel zoom.
    view_->setMask(View::MaskKeepVisibleArea, true);
    press(*view_, {10, 10}, Qt::MiddleButton);
    EXPECT_TRUE(move(*view_, {30, 20}, Qt::MiddleButton));
    // The drag went from (10, 10) to (30, 20), so the base moves by (20, 10).
    EXPECT_EQ(view_->base(), QPointF(20, 10));
    EXPECT_TRUE(wheel(*view_, {100, 50}, 120));
    EXPECT_DOUBLE_EQ(view_->scale(), 1.2);
}

TEST_F(ViewInput, KeypadEnterReportsAnUnknownCommand) {
    // Enter runs what was typed as a command; with nothing typed the name after the colon in the
    // message is empty.
    EXPECT_TRUE(key(*view_, Qt::Key_Enter, Qt::KeypadModifier));
    ASSERT_EQ(handler_.messages.size(), 1u);
    EXPECT_EQ(handler_.messages[0], kx::tr("view", L"找不到命令:"));
}

TEST_F(ViewInput, TheWheelZoomsAboutTheCursor) {
    EXPECT_TRUE(wheel(*view_, {100, 50}, 120));
    EXPECT_DOUBLE_EQ(view_->scale(), 1.2);
    // This world point was under the cursor at scale 1 and must still be there at 1.2.
    entitytest::expectNear(view_->screenToWorld(QPointF(100, 50)), {100, 50});
    EXPECT_TRUE(wheel(*view_, {100, 50}, -120));
    // Zooming in and out again may leave a rounding error, so the scale is compared with a
    // tolerance.
    EXPECT_NEAR(view_->scale(), 1.0, 1e-12);
    view_->setOperateMode(View::OM_RUN);
    EXPECT_FALSE(wheel(*view_, {100, 50}, 120));
    // The view returned by none() accepts the event instead of failing, so callers need not test
    // for it first.
    EXPECT_TRUE(wheel(View::none(), {100, 50}, 120));
}

// ---- editors

TEST_F(ViewInput, TheEditorTableOffersOnlyRegisteredKindsOnce) {
    const std::string name = scriptedKind("ViScriptedA").className();
    EXPECT_TRUE(view_->addEditorSupport(name));
    EXPECT_FALSE(view_->addEditorSupport(name));
    // The title is given as a wide string in scriptedKind and comes back from the table as UTF-8.
    EXPECT_EQ(view_->editorTable().const_at(name).getString("title", ""), "脚本编辑");
    EXPECT_FALSE(view_->addEditorSupport("ViNoSuchEditor"));
    EXPECT_FALSE(view_->editorTable().const_at("ViNoSuchEditor").isValid());
    EXPECT_FALSE(view_->setEditor("ViNoSuchEditor"));
    // This kind has a definition, but it was not added to this view's table, and that is enough to
    // refuse it.
    EXPECT_FALSE(view_->setEditor(scriptedKind("ViScriptedB").className()));
    EXPECT_EQ(view_->editor()->name(), "DefaultEditor");

    EXPECT_TRUE(view_->setEditor(name));
    kx::IEditor* active = view_->editor();
    // Activating the active editor succeeds without building a new one, so its state is kept.
    EXPECT_TRUE(view_->setEditor(name));
    EXPECT_EQ(view_->editor(), active);

    view_->resetEditorTable();
    EXPECT_EQ(view_->editor()->name(), "DefaultEditor");
    // The default editor's entry is the one that remains after a reset.
    EXPECT_EQ(view_->editorTable().count(), 1);
    EXPECT_EQ(view_->editorFeatures(), 0u);
}

TEST_F(ViewInput, SwitchingEditorsHandsTheSelectionOverOnlyWithAnAdapter) {
    view_->addEditorSupport(scriptedKind("ViScriptedB").className());
    ScriptedEditor& first = useScripted("ViScriptedA");
    first.selection = {DbObjectReader(box("p", QRectF(0, 0, 5, 5))),
                       DbObjectReader(box("q", QRectF(0, 0, 5, 5)))};
    ASSERT_TRUE(view_->setEditor("ViScriptedB"));
    // last() is read again after each switch because it now names the editor the switch built, not
    // the one held in first.
    EXPECT_TRUE(ScriptedEditor::last()->selection.empty());

    Adapter adapter;
    view_->setIdeAdapter(&adapter);
    ScriptedEditor::last()->selection = {DbObjectReader(block_->find("p")),
                                         DbObjectReader(block_->find("q"))};
    // Drops what was logged so far, so that the entries below come from the switch alone.
    adapter.log.clear();
    ASSERT_TRUE(view_->setEditor("ViScriptedA"));
    EXPECT_EQ(idsOf(ScriptedEditor::last()->selection), (std::vector<std::string>{"p", "q"}));
    EXPECT_EQ(adapter.selection, (std::vector<std::string>{"p", "q"}));
    // A switch of editors reports status 10, whereas a changed selection reports 11.
    EXPECT_EQ(adapter.log, (std::vector<std::string>{"selection", "status:10"}));
}

// ---- commands

struct CommandProbe {
    static View*& view() {
        static View* v = nullptr;
        return v;
    }
    static std::vector<std::string>& seen() {
        static std::vector<std::string> s;
        return s;
    }
    static kx::CommandResult& busy() {
        static kx::CommandResult r = kx::CommandUnknown;
        return r;
    }
    static kx::InputResult& input() {
        static kx::InputResult r = kx::InputOk;
        return r;
    }
    static QPointF& point() {
        static QPointF p;
        return p;
    }
};

kx::CommandResult innerCommand(kx::Command&) {
    // Records the name the view gives for its running command, which shows whether the nested
    // command took the place of the outer one.
    CommandProbe::seen().push_back(CommandProbe::view()->command().name());
    return kx::CommandDone;
}

kx::CommandResult outerCommand(kx::Command& command) {
    View& view = *CommandProbe::view();
    CommandProbe::seen().push_back(view.command().name());
    // While a command is running runCommand is refused as busy; invokeCommand on the next line is
    // the call that may nest.
    CommandProbe::busy() = view.runCommand("vi.inner", false, Data::none());
    const kx::CommandResult inner = view.invokeCommand("vi.inner", true, Data::none());
    // Read again after the nested call to show that the outer command is the current one again.
    CommandProbe::seen().push_back(view.command().name());
    command.userData().setValue("answer", 42);
    // Passing on the inner result means the test sees CommandDone only if the nested run succeeded
    // too.
    return inner;
}

kx::CommandResult pointCommand(kx::Command& command) {
    // getPoint waits for input inside its own event loop, so the press has to be queued
    // beforehand; the timer delivers it once that loop is running.
    QTimer::singleShot(0, [] {
        QMouseEvent event(QEvent::MouseButtonPress, QPointF(12.1, 11.9), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        CommandProbe::view()->onMousePressEvent(&event);
    });
    CommandProbe::point() = QPointF();
    CommandProbe::input() = command.getPoint(nullptr, L"点", CommandProbe::point());
    return kx::CommandDone;
}

kx::CommandResult cancelledCommand(kx::Command& command) {
    // Queued before the wait for the same reason as the press in pointCommand, but this time the
    // key ends the wait without a point.
    QTimer::singleShot(0, [] {
        QKeyEvent event(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        CommandProbe::view()->onKeyPressEvent(&event);
    });
    QPointF point;
    CommandProbe::input() = command.getPoint(nullptr, L"点", point);
    return kx::CommandFailed;
}

class ViewCommands : public ViewInput {
protected:
    ViewCommands() {
        // The base fixture has already built the view at this point; the pointer is good until
        // that fixture is destroyed.
        CommandProbe::view() = view_.get();
        CommandProbe::seen().clear();
        kx::Command::reg("vi.outer", &outerCommand);
        kx::Command::reg("vi.inner", &innerCommand);
        kx::Command::reg("vi.point", &pointCommand);
        kx::Command::reg("vi.cancelled", &cancelledCommand);
    }
    // Runs before the base fixture closes the view and takes the names out again, so other tests
    // do not find these commands.
    ~ViewCommands() override {
        for (const char* name : {"vi.outer", "vi.inner", "vi.point", "vi.cancelled"})
            kx::Command::unreg(name);
    }
};

TEST_F(ViewCommands, NestedCommandsRestoreTheirPredecessorAndRefuseABusyRun) {
    ScriptedEditor& editor = useScripted();
    Data data("args");
    data.setValue("in", 1);
    // The counts and the log below show two runs, not three: the run refused as busy neither
    // begins nor ends a command.
    EXPECT_EQ(view_->invokeCommand("vi.outer", false, data), kx::CommandDone);
    EXPECT_EQ(CommandProbe::seen(), (std::vector<std::string>{"vi.outer", "vi.inner", "vi.outer"}));
    EXPECT_EQ(CommandProbe::busy(), kx::CommandBusy);
    EXPECT_FALSE(view_->command().isVaild());
    // The caller's tree receives what the command wrote.
    EXPECT_EQ(data.getInt("answer", 0), 42);
    EXPECT_EQ(data.getInt("in", 0), 1);
    // The begin and end entries nest like brackets, and each end repeats the keep flag of its own
    // begin.
    EXPECT_EQ(editor.log,
              (std::vector<std::string>{"begin:vi.outer-", "begin:vi.inner+", "end+", "end-"}));
    EXPECT_EQ(handler_.beginCommands, 2);
    EXPECT_EQ(handler_.endCommands, 2);
    EXPECT_EQ(lastCursor(handler_), kx::CUR_ARROW);
    EXPECT_EQ(view_->cursor(), kx::CUR_ARROW);

    EXPECT_EQ(view_->runCommand("vi.none", false, Data::none()), kx::CommandUnknown);
    EXPECT_EQ(View::none().invokeCommand("vi.inner", false, Data::none()), kx::CommandFailed);
}

TEST_F(ViewCommands, APressDuringAPointWaitArrivesSnappedToTheGrid) {
    showGrid(10, 2, kx::SNAP_SUBGRID);
    EXPECT_EQ(view_->runCommand("vi.point", false, Data::none()), kx::CommandDone);
    EXPECT_EQ(CommandProbe::input(), kx::InputOk);
    // With sub-lines every 5, x = 12.1 is 2.9 below 15 and goes up, while y = 11.9 is 3.1 below 15
    // and goes back to 10.
    EXPECT_EQ(CommandProbe::point(), QPointF(15, 10));
    // Begin pushed the arrow and the wait the cross; the end emptied the stack.
    const std::vector<Cursor> expected{kx::CUR_ARROW, kx::CUR_CROSS, kx::CUR_ARROW};
    // Guards the step three places back from the end on the next line, which would leave a shorter
    // list.
    ASSERT_GE(handler_.cursors.size(), 3u);
    EXPECT_EQ(std::vector<Cursor>(handler_.cursors.end() - 3, handler_.cursors.end()), expected);
}

TEST_F(ViewCommands, EscapeCancelsTheWaitOfTheRunningCommand) {
    ScriptedEditor& editor = useScripted();
    EXPECT_EQ(view_->runCommand("vi.cancelled", false, Data::none()), kx::CommandFailed);
    EXPECT_EQ(CommandProbe::input(), kx::InputNone);
    // The running wait uses up the key; without a command Escape does reach the editor.
    EXPECT_TRUE(editor.keys.empty());
}

// ---- objects dragged into the view

TEST_F(ViewInput, ADraggedEntityFollowsTheCursorAndDropsInsideOrOnTheEdge) {
    struct Case {
        QPoint drop;
        bool wanted;
        bool added;
    };
    // All four edges count as inside, so (0, 0) and (1024, 768) are accepted, while one unit
    // beyond, as at (1025, 10) or (10, -1), is refused, and so is a drop that is not wanted.
    const Case cases[] = {
        {{512, 384}, true, true},  {{1024, 768}, true, true}, {{0, 0}, true, true},
        {{1025, 10}, true, false}, {{10, -1}, true, false},   {{512, 384}, false, false},
    };
    int count = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.drop.x() << "," << c.drop.y());
        ASSERT_TRUE(view_->beginDragPxl("vi.box", QPoint(100, 100)));
        view_->dragPxl(QPoint(200, 150));
        EXPECT_EQ(view_->endDragPxl(c.drop, c.wanted), c.added);
        if (c.added) ++count;
        EXPECT_EQ(block_->count(), count);
    }
    auto* dropped = dynamic_cast<Box*>(block_->at(0));
    ASSERT_NE(dropped, nullptr);
    // The box is centred on the last dragged point (200, 150), giving 200 - 10 and 150 - 5. The
    // drop point (512, 384) decides whether the box is taken, not where it lands.
    EXPECT_EQ(dropped->rect, QRectF(190, 145, 20, 10));
    std::vector<std::string> undo;
    model_.actionHistory().getUndoList(undo);
    // One undo entry for each accepted drop; the refused ones leave nothing behind.
    EXPECT_EQ(undo, std::vector<std::string>(3, "插入实体"));
    EXPECT_FALSE(view_->endDragPxl(QPoint(5, 5), true)) << "nothing is dragged any more";
}

TEST_F(ViewInput, AFrameDescriptionDropsWithItsBaseOnThePoint) {
    Data description("vi.frame");
    // The id set here comes back on the dropped frame, so the description supplies the object's
    // properties as well as its class.
    description.setValue("id", "dropped");
    ASSERT_TRUE(view_->beginDragPxlByDefine(description, QPoint(100, 50)));
    view_->dragPxl(QPoint(120, 60));
    ASSERT_TRUE(view_->endDragPxl(QPoint(120, 60), true));
    auto* frame = dynamic_cast<Frame*>(block_->at(0));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->base(), QPointF(120, 60));
    EXPECT_EQ(frame->id(), "dropped");
    std::vector<std::string> undo;
    model_.actionHistory().getUndoList(undo);
    EXPECT_EQ(undo, std::vector<std::string>{"插入pxl"});
}

TEST_F(ViewInput, ObjectsThatCannotBeDraggedOrDroppedAreRefusedWithoutLeaks) {
    // Unknown class, not an entity, no drawing of that name.
    EXPECT_FALSE(view_->beginDragPxlByDefine(Data("vi.nosuchclass"), QPoint(1, 1)));
    EXPECT_FALSE(view_->beginDragPxlByDefine(Data("vi.plain"), QPoint(1, 1)));
    EXPECT_FALSE(view_->beginDragPxl("vi.plain", QPoint(1, 1)));
    EXPECT_FALSE(view_->beginDragPxl("/vi/nosuchdrawing.pxl", QPoint(1, 1)));
    // None of the refused begins may leave a drag open, so there is nothing to end.
    EXPECT_FALSE(view_->endDragPxl(QPoint(1, 1), true));

    // A second begin replaces the object still dragged.
    ASSERT_TRUE(view_->beginDragPxl("vi.box", QPoint(10, 10)));
    ASSERT_TRUE(view_->beginDragPxl("vi.box", QPoint(20, 20)));

    // A model without a drawing refuses the drop; the object is erased, not leaked.
    kx::Model empty;
    View elsewhere(empty, nullptr);
    ASSERT_TRUE(elsewhere.beginDragPxl("vi.box", QPoint(10, 10)));
    EXPECT_FALSE(elsewhere.endDragPxl(QPoint(10, 10), true));
    // The refused drop has also finished the drag, so a second end finds no object to work on.
    EXPECT_FALSE(elsewhere.endDragPxl(QPoint(10, 10), true));

    // A view closed while an object is dragged in takes the object with it.
    {
        View closing(model_, nullptr);
        ASSERT_TRUE(closing.beginDragPxl("vi.box", QPoint(10, 10)));
    }

    // Run mode views take nothing.
    view_->endDragPxl(QPoint(20, 20), false);
    view_->setOperateMode(View::OM_RUN);
    EXPECT_FALSE(view_->beginDragPxl("vi.box", QPoint(10, 10)));
    // Nothing in this test reached the drawing, neither the replaced object nor the discarded one.
    EXPECT_EQ(block_->count(), 0);
}

}  // namespace
