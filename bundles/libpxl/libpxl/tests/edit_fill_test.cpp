// The fill editor on an offscreen view: taking an entity, dragging gradient handles, the handle
// and control-line menus, colour dialogs, and undo and redo of every change.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QImage>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "classdef_testsupport.h"
#include "entity_testsupport.h"
#include "kx/base/runmode.h"
#include "kx/edit/contextmenu.h"
#include "kx/edit/filleditor.h"
#include "kx/model/actionhistory.h"
#include "kx/model/blockref.h"
#include "kx/model/model.h"
#include "kx/object/classdefine.h"
#include "kx/value/attributes.h"
#include "kx/value/themecolor.h"
#include "kx/value/values.h"
#include "kx/value/variable.h"
#include "kx/view/uiview.h"
#include "view_testsupport.h"

namespace {

using kx::FillEditor;
using kx::View;
using Stops = QGradientStops;

// ---- the shape: a 100 x 50 box whose "brush" property is offered as a brush grip

class FillShape : public entitytest::Box {
    using Base = entitytest::Box;

public:
    // The brush value is tied to its shape here. The same setObject call follows each assignment
    // to brush in onSet and in the fixture's shape(), so keep the two steps together.
    FillShape(kx::ClassDefine* classDefine, kx::IObjectContainer* container)
        : Base(QRectF(0, 0, 100, 50), classDefine, container) {
        brush.brush().setObject(this);
    }

    kx::AttrBrush brush;
    // Offers the brush value with write back instead of the attribute.
    bool writesBack = false;
    // The event kind is kept as a plain number, next to the point that came with it.
    std::vector<std::pair<int, QPointF>> events;
    // Counts writes that arrive through onSet. Editing the attribute in place passes it by, which
    // is how the drag test tells the two grip forms apart.
    int brushWrites = 0;

    bool onEvent(kx::EntityEvent event, const QPointF& point) override {
        events.emplace_back(event, point);
        return Base::onEvent(event, point);
    }

protected:
    // Adds the box's plain grips first and then one brush grip, and returns the total. The fill
    // editor must drop the plain ones, so offering both kinds here gives it something to filter.
    int onGetGripPoints(kx::IGripSet& grip) override {
        const int plain = Base::onGetGripPoints(grip);
        if (writesBack) {
            // Offers the bare value with the write-back flag set, so a change has to come home
            // through onSet under the name "brush".
            grip.append(static_cast<kx::ValueBrush*>(brush.value()), "brush", L"Brush", true);
        } else {
            // Offers the attribute itself, so a drag changes it where it lives and onSet is not
            // involved.
            grip.append(brush, "brush", L"Brush");
        }
        return plain + 1;
    }
    kx::RESULT onSet(const std::string& name, const kx::Variable& value,
                     kx::PropertyWriteReason reason) override {
        if (name != "brush") return Base::onSet(name, value, reason);
        kx::KxBrush read;
        // A value that cannot be read as a brush is turned down before anything has changed.
        if (!value.get(read)) return kx::RES_ERROR;
        brush = read;
        brush.brush().setObject(this);
        ++brushWrites;
        return kx::RES_SUCCESS;
    }
    // Reads the attribute as it is now, so an edit made in place is visible here just like one
    // made through onSet.
    kx::RESULT onGet(const std::string& name, kx::Variable& value,
                     kx::PropertyReadReason reason) const override {
        if (name != "brush") return Base::onGet(name, value, reason);
        value.set(brush.brush());
        return kx::RES_SUCCESS;
    }
};

// The factory for class "fe.shape". The static_cast in the fixture's shape() relies on it
// returning a FillShape.
kx::DbObject* makeFillShape(kx::ClassDefine* classDefine, kx::IObjectContainer* container) {
    return new FillShape(classDefine, container);
}

const char* fillShapeClassText() {
    // The delimiter of the raw string is d, so the text itself starts with "r{" and ends at the
    // last closing brace.
    return R"d(r{ interface{ properties{
        id{ type="string"; access=15 }
        rect{ type="rect"; access=15 }
        brush{ type="brush"; access=79 }
    } } })d";
}

// The two points are positions in the drawing, not fractions of the shape, because Qt's default
// coordinate mode for gradients is the logical one.
QBrush linear(const QPointF& start, const QPointF& stop, const Stops& stops) {
    QLinearGradient gradient(start, stop);
    gradient.setStops(stops);
    return QBrush(gradient);
}

const QColor kRed(255, 0, 0);
const QColor kGreen(0, 255, 0);
const QColor kBlue(0, 0, 255);

// The horizontal red-to-blue gradient through the middle of the shape: handles at (0, 25)
// and (100, 25), the control line between them.
QBrush horizontal(const Stops& stops = {{0, kRed}, {1, kBlue}}) {
    // The line is 100 long and starts at x 0, so a stop at 0.2 has its handle at x 20, and a click
    // at x 75 on the line means position 0.75. Y 25 is half the height of 50.
    return linear(QPointF(0, 25), QPointF(100, 25), stops);
}

// ---- stand-ins for the modal loops

// One line per menu entry: the text, "-" for a separator, ">" before a submenu, "[x]" or "[ ]"
// after a check entry.
std::vector<std::string> menuLines(const QMenu& menu) {
    std::vector<std::string> out;
    for (QAction* action : menu.actions()) {
        if (action->isSeparator()) {
            out.push_back("-");
            continue;
        }
        // A checkable entry of a submenu comes out as "  Color Interpolation [x]": the mark is
        // added here and the two leading blanks by the caller one level up.
        std::string line = (action->menu() ? ">" : "") + action->text().toStdString();
        if (action->isCheckable()) line += action->isChecked() ? " [x]" : " [ ]";
        out.push_back(line);
        // The submenu goes through the same function and each of its lines is indented by two
        // blanks, so an entry two levels down would get four.
        if (action->menu())
            for (const std::string& inner : menuLines(*action->menu())) out.push_back("  " + inner);
    }
    return out;
}

// Searches depth first for an exact text and returns the first match, or null. Entries that open a
// submenu are entered but not matched, so a submenu's own title cannot be picked.
QAction* findEntryAction(QMenu& menu, const QString& text) {
    for (QAction* action : menu.actions()) {
        if (action->text() == text && !action->menu()) return action;
        if (action->menu())
            if (QAction* inner = findEntryAction(*action->menu(), text)) return inner;
    }
    return nullptr;
}

// Picks the entry titled `pick` in every menu the editor shows (nothing when empty).
class MenuPicker {
public:
    // Takes the place of the menu's modal loop, so a right click returns at once. The hook is
    // shared by all context menus and holds this object's address, so a second picker would
    // replace the first one's hook.
    MenuPicker() {
        kx::ContextMenu::setExecHook([this](QMenu& menu, const QPoint& position) -> QAction* {
            // Recorded before anything is triggered, because triggering a checkable entry can
            // change the marks the test wants to see.
            shown.push_back(menuLines(menu));
            positions.push_back(position);
            QAction* action =
                pick.empty() ? nullptr : findEntryAction(menu, QString::fromStdString(pick));
            // Triggering runs the connected slots as a user's click would. The action is also
            // returned, in the way QMenu::exec does, with null for a menu closed without a choice.
            if (action) action->trigger();
            return action;
        });
    }
    // An empty function takes the hook out, so a later menu does not call into a destroyed picker.
    ~MenuPicker() { kx::ContextMenu::setExecHook({}); }
    // The hook holds the address of the first object, and a copy's destructor would remove it
    // while the original still needs it.
    MenuPicker(const MenuPicker&) = delete;
    MenuPicker& operator=(const MenuPicker&) = delete;

    std::string pick;
    std::vector<std::vector<std::string>> shown;
    std::vector<QPoint> positions;
};

// Answers the next colour dialogs: records the colour each one starts with, then picks
// `answer` (an invalid answer cancels).
class ColorDialogAnswer {
public:
    // A modal colour dialog blocks its caller in a nested event loop, so the answer has to come
    // from inside that loop. The timer set up here supplies it, and the object must therefore
    // exist before the command that opens the dialog.
    explicit ColorDialogAnswer(const QColor& answer) : answer_(answer) {
        // There is no context object, so the connection lasts as long as timer_. That is a member,
        // so the captured this stays valid for each tick.
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
            // Ticks that find no colour dialog on top do nothing, and the next one tries again.
            if (!dialog) return;
            // Read before the answer is given, since setCurrentColor would overwrite the starting
            // colour.
            initial.push_back(dialog->currentColor());
            titles.push_back(dialog->windowTitle().toStdWString());
            // The dialog is used again right after this call, so the callback may replace the
            // editor but must leave the dialog alive.
            if (whileOpen) whileOpen();
            if (answer_.isValid()) {
                dialog->setCurrentColor(answer_);
                dialog->accept();
            } else {
                // A default QColor is invalid, so passing QColor() as the answer is how a test
                // cancels the dialog.
                dialog->reject();
            }
        });
        // With an interval of zero the timer fires on each pass of the event loop, so the dialog
        // is answered without a real wait.
        timer_.start(0);
    }

    std::vector<QColor> initial;
    std::vector<std::wstring> titles;
    // Runs while a dialog is open, before it is answered.
    std::function<void()> whileOpen;

private:
    QColor answer_;
    QTimer timer_;
};

// ---- the fixture: a drawing at scale 1 and base (0, 0), so widget and world points coincide

class FillEditorTest : public ::testing::Test {
protected:
    FillEditorTest()
        : shapeClass_(
              classdeftest::makeClass("fe.shape", "", fillShapeClassText(), &makeFillShape)) {
        // Qt needs an application object before any widget exists, so this comes ahead of the view
        // and of the dialogs opened later.
        entitytest::ensureGuiApplication();
        kx::setRunMode(false);
        // The last colour is shared by all fill editors and survives a test, so it is made invalid
        // here; otherwise a dialog could start with a colour picked in an earlier test.
        FillEditor::lastColor() = QColor();
        // Passed to the model by attach. The fixture keeps the plain pointer for appending and
        // clearing and does not delete it.
        block_ = new kx::BlockRef();
        model_.attach(*block_);
        view_ = std::make_unique<View>(model_, &handler_);
        // With these snap modes off, a drag ends at the point the test gives. The 45 degree snap
        // of a gradient handle still happens, as the drag cases show.
        view_->setSnapMode(0xff, false);
        EXPECT_TRUE(view_->addEditorSupport("FillEditor"));
        // A view refuses a kind that is not in its table, so the support has to be added first.
        EXPECT_TRUE(view_->setEditor("FillEditor"));
    }
    ~FillEditorTest() override {
        kx::ContextMenu::setExecHook({});
        // Destroys the view ahead of the members. Otherwise picker_, which is declared after
        // view_, would be gone before it.
        view_.reset();
    }

    // The cast to a reference throws when another kind of editor is active, so do not call this
    // after switching to, say, the bind editor.
    FillEditor& editor() { return dynamic_cast<FillEditor&>(*view_->editor()); }

    // Sets the members directly instead of through the properties, so building a shape adds no
    // write to brushWrites and no step to the undo history.
    FillShape* shape(const std::string& id, const QBrush& fill,
                     const QRectF& rect = {0, 0, 100, 50}) {
        auto* made = static_cast<FillShape*>(kx::createObject("fe.shape", nullptr));
        made->rect = rect;
        made->brush = fill;
        made->brush.brush().setObject(made);
        // Follows the direct writes to rect and brush, so that what the entity derives from them
        // is current before it joins the block.
        made->regen();
        made->setId(id);
        EXPECT_TRUE(block_->append(made, false));
        return made;
    }

    // A shape taken by the editor with a left click inside it, away from its handles.
    FillShape* taken(const QBrush& fill, bool writesBack = false) {
        // The id is the same each time, which is why the loops clear the block before taking
        // another shape.
        FillShape* made = shape("s1", fill);
        // Has to be set before the click, because taking the entity is what collects its grips.
        made->writesBack = writesBack;
        // The point is inside the box but 20 above the control line at y 25, so it takes the shape
        // without catching a handle or the line.
        press(QPointF(50, 5));
        release(QPointF(50, 5));
        EXPECT_EQ(editor().entity(), made);
        return made;
    }

    // Calls the view's handler directly, with no event loop in between, so all effects are in
    // place when it returns. The pressed button also counts among the buttons held.
    bool press(const QPointF& at, Qt::MouseButton button = Qt::LeftButton) {
        QMouseEvent event(QEvent::MouseButtonPress, at, button, button, Qt::NoModifier);
        return view_->onMousePressEvent(&event);
    }
    // A move has no button of its own, just the set held down. Passing NoButton for that set turns
    // the drag into a hover.
    bool move(const QPointF& at, Qt::MouseButtons buttons = Qt::LeftButton) {
        QMouseEvent event(QEvent::MouseMove, at, Qt::NoButton, buttons, Qt::NoModifier);
        return view_->onMouseMoveEvent(&event);
    }
    // The button is named as the cause but is no longer among those held, as in a real release.
    bool release(const QPointF& at, Qt::MouseButton button = Qt::LeftButton) {
        QMouseEvent event(QEvent::MouseButtonRelease, at, button, Qt::NoButton, Qt::NoModifier);
        return view_->onMouseReleaseEvent(&event);
    }
    // Moves in two steps, so each drag passes an intermediate state: from (100, 25) to (80, 25) it
    // stops at (90, 25) on the way. A test that expects one undo step thereby shows that both
    // moves end up in one action.
    void drag(const QPointF& from, const QPointF& to) {
        press(from);
        move((from + to) / 2);
        move(to);
        release(to);
    }
    // Right click with the menu picker choosing `title`.
    void choose(const QPointF& at, const std::string& title) {
        // Set before the press, because the menu opens during it, and cleared afterwards so that a
        // later right click chooses nothing.
        picker_.pick = title;
        press(at, Qt::RightButton);
        release(at, Qt::RightButton);
        picker_.pick.clear();
    }

    // The entity's "brush" property as stored now.
    static QBrush stored(const FillShape* shape) {
        // Asks through the property instead of looking at the member, so the result is what any
        // other reader of the shape would get.
        kx::Variable value;
        EXPECT_EQ(shape->get("brush", value), kx::RES_SUCCESS);
        kx::KxBrush brush;
        EXPECT_TRUE(value.get(brush));
        return brush.brush();
    }
    static QLinearGradient storedLinear(const FillShape* shape) {
        const QBrush brush = stored(shape);
        EXPECT_EQ(brush.style(), Qt::LinearGradientPattern);
        // A brush of another style would make the cast below invalid, so the failed check is
        // followed by an empty gradient and the test goes on to fail instead of crashing.
        if (brush.style() != Qt::LinearGradientPattern) return QLinearGradient();
        // The gradient belongs to the local brush, hence the copy that is returned.
        return *static_cast<const QLinearGradient*>(brush.gradient());
    }

    kx::ActionHistory& history() { return model_.actionHistory(); }
    // The undo list runs from oldest to newest, so the last name is the step that undo would take
    // back next. An empty history gives an empty string.
    std::string lastActionName() {
        std::vector<std::string> names;
        history().getUndoList(names);
        return names.empty() ? std::string() : names.back();
    }

    // Declared first and so destroyed last: the model still holds shapes of this class while it is
    // being torn down.
    std::unique_ptr<kx::ClassDefine> shapeClass_;
    viewtest::RecordingViewHandler handler_;
    kx::Model model_;
    kx::BlockRef* block_ = nullptr;
    std::unique_ptr<View> view_;
    MenuPicker picker_;
};

// Meant for points that should come back unchanged or are simple sums. The drag test uses a wider
// tolerance for its snapped result.
void expectSamePoint(const QPointF& actual, const QPointF& expected) {
    EXPECT_NEAR(actual.x(), expected.x(), 1e-6);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-6);
}

void expectStops(const Stops& actual, const Stops& expected) {
    // Stops before the loop can index past the shorter list. An ASSERT leaves just this helper, so
    // the calling test carries on.
    ASSERT_EQ(actual.size(), expected.size());
    for (int i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(actual[i].first, expected[i].first, 1e-9);
        EXPECT_EQ(actual[i].second, expected[i].second);
    }
}

// ---- taking and dropping the entity

TEST_F(FillEditorTest, RegisteredKindSwitchesGripsToBrushModeAndShowsHandles) {
    EXPECT_EQ(editor().name(), "FillEditor");
    EXPECT_EQ(view_->editorFeatures(), 17u);
    FillShape* s = taken(horizontal());
    EXPECT_EQ(editor().selectionCount(), 1);
    // Only the brush grip is kept; the box's plain corner grips are not.
    EXPECT_EQ(editor().grips().count(), 0);
    // Must hold before brushAt(0) is used on the next line.
    ASSERT_EQ(editor().grips().brushCount(), 1);
    const auto& helpers = editor().grips().brushAt(0)->helperPoints();
    // One helper point for each colour stop, in stop order.
    ASSERT_EQ(helpers.size(), 2u);
    expectSamePoint(helpers[0].point, QPointF(0, 25));
    expectSamePoint(helpers[1].point, QPointF(100, 25));
    std::vector<kx::DbObjectReader> selection;
    editor().getSelection(selection, true);
    ASSERT_EQ(selection.size(), 1u);
    EXPECT_TRUE(selection[0].is(s));
    // The outline is the bounding rectangle at the top level.
    EXPECT_EQ(editor().outline().boundingRect(), QRectF(0, 0, 100, 50));
}

TEST_F(FillEditorTest, SolidFillOffersNoHandles) {
    taken(QBrush(kRed));
    // The entity counts as taken even though its fill gives the editor nothing to drag.
    EXPECT_EQ(editor().selectionCount(), 1);
    EXPECT_EQ(editor().grips().brushCount(), 0);
}

TEST_F(FillEditorTest, PressOnEmptySpaceDropsTheEntityWithEitherButton) {
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        SCOPED_TRACE(button);
        block_->clear();
        taken(horizontal());
        // Emptied so that the check at the end of the round sees just the menus opened by the
        // presses below.
        picker_.shown.clear();
        bool changed = false;
        // The third argument says whether it was the left button. With the right one this drops
        // the entity too, and no menu is shown since the point lies outside the shape.
        EXPECT_TRUE(editor().mousePress(QPointF(300, 300), Qt::NoModifier, button == Qt::LeftButton,
                                        changed));
        EXPECT_TRUE(changed);
        EXPECT_EQ(editor().selectionCount(), 0);
        EXPECT_EQ(editor().grips().brushCount(), 0);
        // Nothing taken: the press is left to the view.
        changed = false;
        EXPECT_FALSE(editor().mousePress(QPointF(300, 300), Qt::NoModifier, true, changed));
        EXPECT_FALSE(changed);
        EXPECT_TRUE(picker_.shown.empty());
    }
}

TEST_F(FillEditorTest, ClickPrefersTheEditedEntityUnlessAnotherLiesAboveIt) {
    FillShape* low = shape("low", horizontal());
    // Covers x 50 to 150, while the lower shape covers 0 to 100. They overlap from 50 to 100, so x
    // 75 hits both and x 20 just the lower one.
    FillShape* high = shape("high", horizontal(), QRectF(50, 0, 100, 50));
    // The index is the stacking order, and everything below depends on the second shape being on
    // top.
    ASSERT_LT(low->index(), high->index());
    // Over both: the upper one is taken.
    press(QPointF(75, 5));
    release(QPointF(75, 5));
    EXPECT_EQ(editor().entity(), high);
    // The edited upper one keeps the click over both.
    press(QPointF(75, 5));
    release(QPointF(75, 5));
    EXPECT_EQ(editor().entity(), high);
    // Only the lower one there.
    press(QPointF(20, 5));
    release(QPointF(20, 5));
    EXPECT_EQ(editor().entity(), low);
    // Now edited, the lower one yields to the one above it.
    press(QPointF(75, 5));
    release(QPointF(75, 5));
    EXPECT_EQ(editor().entity(), high);
}

TEST_F(FillEditorTest, SelectionOperations) {
    FillShape* a = shape("a", horizontal());
    FillShape* b = shape("b", horizontal(), QRectF(200, 0, 10, 10));
    // Lives on the stack outside the block, so the editor has to forget it before the test ends.
    classdeftest::TestObject plain(nullptr, nullptr);
    FillEditor& e = editor();

    EXPECT_TRUE(e.appendToSelection(a));
    // The result tells whether something changed, so appending what is already taken gives false.
    EXPECT_FALSE(e.appendToSelection(a));
    EXPECT_TRUE(e.appendToSelection(b));
    // The editor holds one entity at a time: appending a second replaces the first.
    EXPECT_EQ(e.entity(), b);
    // A non-entity object is remembered apart from the entity.
    EXPECT_TRUE(e.appendToSelection(&plain));
    EXPECT_FALSE(e.appendToSelection(&plain));
    EXPECT_EQ(e.entity(), b);
    // Null forgets both and tells whether there was anything.
    EXPECT_TRUE(e.appendToSelection(nullptr));
    EXPECT_EQ(e.selectionCount(), 0);
    EXPECT_FALSE(e.appendToSelection(nullptr));
    EXPECT_TRUE(e.appendToSelection(&plain));
    // The remembered plain object alone is enough for null to report a change.
    EXPECT_TRUE(e.appendToSelection(nullptr));

    EXPECT_TRUE(e.setSelection({kx::DbObjectReader(b), kx::DbObjectReader(a)}));
    // Of a list with several entities the first is taken, in contrast to repeated appending, where
    // the last one stays.
    EXPECT_EQ(e.entity(), b);
    EXPECT_EQ(e.grips().brushCount(), 1);
    // The object named is not the one taken, so the result is false, yet the editor is empty
    // afterwards.
    EXPECT_FALSE(e.removeFromSelection(a));
    EXPECT_EQ(e.selectionCount(), 0);
    EXPECT_TRUE(e.setSelection({}));
    EXPECT_EQ(e.selectionCount(), 0);
    // Without an entity both calls report that there was nothing to do; with one taken they return
    // true, as at the end of this test.
    EXPECT_FALSE(e.refresh());
    EXPECT_FALSE(e.updateGrips());

    // Nothing to copy or delete, whatever is taken.
    EXPECT_TRUE(e.appendToSelection(a));
    EXPECT_FALSE(e.hasSelection());
    EXPECT_EQ(e.entityUnderGrip(), nullptr);
    EXPECT_TRUE(e.refresh());
    EXPECT_TRUE(e.updateGrips());
}

TEST_F(FillEditorTest, EscapeDropsTheEntity) {
    taken(horizontal());
    QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    // A key the editor has no use for is passed on and leaves the entity taken.
    EXPECT_FALSE(editor().keyPress(&other));
    EXPECT_EQ(editor().selectionCount(), 1);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    EXPECT_TRUE(editor().keyPress(&escape));
    EXPECT_EQ(editor().selectionCount(), 0);
    // Dropping the entity removes its outline and handles, so the view has to be drawn again.
    EXPECT_TRUE(view_->isChanged());
}

// ---- dragging handles

TEST_F(FillEditorTest, DraggingHandlesIsOneUndoableActionEach) {
    // The points from and to describe the drag; start and finalStop are the ends of the gradient
    // expected after it.
    struct Case {
        const char* name;
        bool writesBack;
        QPointF from;
        QPointF to;
        QPointF start;
        QPointF finalStop;
    };
    // In the snapped case the pointer is 50 away from the start at 44 degrees: (35.967, 34.733)
    // from (0, 25). The angle becomes 45 degrees and the length stays 50, so each offset is 50 x
    // 0.70711 = 35.35534 and the end lies at (35.35534, 60.35534).
    const Case cases[] = {
        {"end handle", false, {100, 25}, {80, 25}, {0, 25}, {80, 25}},
        {"start handle", false, {0, 25}, {20, 25}, {20, 25}, {100, 25}},
        // The end snaps onto 45 degrees from the start.
        {"end handle snapped",
         false,
         {100, 25},
         {35.96699, 59.73292},
         {0, 25},
         {35.35534, 60.35534}},
        {"control line", false, {50, 25}, {50, 35}, {0, 35}, {100, 35}},
        {"end handle written back", true, {100, 25}, {80, 25}, {0, 25}, {80, 25}},
        {"control line written back", true, {50, 25}, {55, 20}, {5, 20}, {105, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        block_->clear();
        // Cleared after the block, so that no step left from the previous case can be undone in
        // this one.
        history().clear();
        FillShape* s = taken(horizontal(), c.writesBack);
        // The click that took the entity has already sent events, and the check below wants the
        // first one of the drag.
        s->events.clear();
        s->brushWrites = 0;
        const int undoBefore = history().undoCount();

        // Dragging the control line shifts both ends by the same offset: from (50, 25) to (55, 20)
        // is (5, -5), which turns (0, 25) into (5, 20) and (100, 25) into (105, 20).
        drag(c.from, c.to);
        // The entity is told at the press that a grip drag begins.
        ASSERT_FALSE(s->events.empty());
        EXPECT_EQ(s->events.front().first, 0);
        expectSamePoint(s->events.front().second, c.from);

        // The press, two moves and release add up to a single step.
        EXPECT_EQ(history().undoCount(), undoBefore + 1);
        EXPECT_EQ(lastActionName(), "移动填充夹点");
        QLinearGradient moved = storedLinear(s);
        EXPECT_NEAR(moved.start().x(), c.start.x(), 1e-3);
        EXPECT_NEAR(moved.start().y(), c.start.y(), 1e-3);
        EXPECT_NEAR(moved.finalStop().x(), c.finalStop.x(), 1e-3);
        EXPECT_NEAR(moved.finalStop().y(), c.finalStop.y(), 1e-3);
        // Only a grip that writes back sets the property; the attribute is edited in place.
        EXPECT_EQ(s->brushWrites > 0, c.writesBack);

        ASSERT_TRUE(model_.undo());
        QLinearGradient undone = storedLinear(s);
        expectSamePoint(undone.start(), QPointF(0, 25));
        expectSamePoint(undone.finalStop(), QPointF(100, 25));
        // The handles follow the undo.
        ASSERT_EQ(editor().grips().brushCount(), 1);
        expectSamePoint(editor().grips().brushAt(0)->helperPoints().back().point, QPointF(100, 25));

        ASSERT_TRUE(model_.redo());
        QLinearGradient redone = storedLinear(s);
        // Compared with the result of the drag itself instead of the rounded figures of the case,
        // so the finer tolerance can be used.
        expectSamePoint(redone.start(), moved.start());
        expectSamePoint(redone.finalStop(), moved.finalStop());
    }
}

TEST_F(FillEditorTest, PressAwayFromHandlesMovesNothingEvenAfterHoveringOne) {
    FillShape* s = taken(horizontal());
    // Taken after the entity is picked up, so the final check also catches an action that was
    // recorded without changing anything.
    const int undoBefore = history().undoCount();
    // Hovering the end handle makes it current ...
    move(QPointF(100, 25), Qt::NoButton);
    // ... but the press elsewhere in the entity replaces it.
    drag(QPointF(50, 5), QPointF(70, 5));
    const QLinearGradient g = storedLinear(s);
    expectSamePoint(g.start(), QPointF(0, 25));
    expectSamePoint(g.finalStop(), QPointF(100, 25));
    EXPECT_EQ(history().undoCount(), undoBefore);
}

TEST_F(FillEditorTest, HoverShowsTheHandleTooltipAndHidesItAway) {
    taken(horizontal());
    // Drops tooltips left from taking the entity, so the entries can be counted from zero.
    handler_.clear();
    // One unit off in both directions still counts as being on the handle at (100, 25).
    EXPECT_TRUE(editor().hover(QPointF(99, 26)));
    ASSERT_EQ(handler_.tooltips.size(), 1u);
    EXPECT_EQ(handler_.tooltips[0].second, L"Brush : 终止点，可改变位置");
    // Shown at the handle, not at the cursor.
    EXPECT_EQ(handler_.tooltips[0].first, QPoint(100, 25));
    // The last of the two handles has sub-index 2 although it is element 1 of the helper points,
    // so the two numberings must not be mixed.
    EXPECT_EQ(editor().currentGrip().subIndex, 2);

    EXPECT_FALSE(editor().hover(QPointF(50, 5)));
    // Hiding is a second tooltip call with an empty text, not the absence of a call.
    ASSERT_EQ(handler_.tooltips.size(), 2u);
    EXPECT_TRUE(handler_.tooltips[1].second.empty());
    // An index of -1 means that no grip is current.
    EXPECT_EQ(editor().currentGrip().index, -1);
}

// ---- the context menus

TEST_F(FillEditorTest, MenusOfHandleAndControlLine) {
    // Built by hand because horizontal() leaves the interpolation mode at Qt's default, which is
    // colour interpolation.
    QLinearGradient component(QPointF(0, 25), QPointF(100, 25));
    component.setColorAt(0, kRed);
    component.setColorAt(1, kBlue);
    component.setInterpolationMode(QGradient::ComponentInterpolation);
    struct Case {
        const char* name;
        QBrush fill;
        QPointF at;
        std::vector<std::string> entries;
    };
    // Both end handles list the removal entry, although choosing it there is refused.
    const std::vector<std::string> handleMenu = {"删除颜色点", "-", "修改颜色"};
    // The control line is pressed at (40, 26), one unit below the line and well away from both
    // handles.
    const Case cases[] = {
        {"first handle", horizontal(), {0, 25}, handleMenu},
        {"last handle", horizontal(), {100, 25}, handleMenu},
        {"control line",
         horizontal(),
         {40, 26},
         {"添加颜色点", "-", "居中", "颜色点等间距", "-", ">插值模式", "  Color Interpolation [x]",
          "  Component Interpolation [ ]"}},
        {"control line, component mode",
         QBrush(component),
         {40, 26},
         {"添加颜色点", "-", "居中", "颜色点等间距", "-", ">插值模式", "  Color Interpolation [ ]",
          "  Component Interpolation [x]"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        block_->clear();
        taken(c.fill);
        picker_.shown.clear();
        picker_.positions.clear();
        bool changed = false;
        // Nothing chosen: the press is left to the view.
        EXPECT_FALSE(editor().mousePress(c.at, Qt::NoModifier, false, changed));
        // The picker chose nothing, but the menu was still shown, and exactly once.
        ASSERT_EQ(picker_.shown.size(), 1u);
        EXPECT_EQ(picker_.shown[0], c.entries);
        EXPECT_EQ(picker_.positions[0], c.at.toPoint());
    }
}

TEST_F(FillEditorTest, MenuCommandsChangeTheGradientAsOneUndoableActionEach) {
    // The green stop at 0.2 lies at x 20 on the line, which is where the removal case clicks.
    const Stops threeStops = {{0, kRed}, {0.2, kGreen}, {1, kBlue}};
    // The title is the text of the menu entry and action is the name expected in the undo list.
    // The check runs twice, after the command and again after redo.
    struct Case {
        const char* name;
        QBrush fill;
        QPointF at;
        const char* title;
        const char* action;
        std::function<void(const QLinearGradient&)> check;
    };
    // In the centre case the line runs from x 0 to 50, so its middle is at 25 while the shape's is
    // at 50. Both ends move by 25, giving (25, 25) and (75, 25), and the length is kept.
    const Case cases[] = {
        {"remove an inner stop",
         horizontal(threeStops),
         {20, 25},
         "删除颜色点",
         "删除刷子节点颜色",
         [](const QLinearGradient& g) {
             expectStops(g.stops(), {{0, kRed}, {1, kBlue}});
         }},
        {"same space",
         horizontal(threeStops),
         {50, 25},
         "颜色点等间距",
         "等间距刷子节点",
         [](const QLinearGradient& g) {
             // The outer stops stay put and the inner one goes to 1 / (3 - 1) = 0.5.
             expectStops(g.stops(), {{0, kRed}, {0.5, kGreen}, {1, kBlue}});
         }},
        {"centre",
         linear({0, 25}, {50, 25}, {{0, kRed}, {1, kBlue}}),
         {25, 25},
         "居中",
         "居中刷子控制",
         [](const QLinearGradient& g) {
             expectSamePoint(g.start(), QPointF(25, 25));
             expectSamePoint(g.finalStop(), QPointF(75, 25));
         }},
        {"component interpolation",
         horizontal(),
         {50, 25},
         "Component Interpolation",
         "修改刷子插值模式",
         [](const QLinearGradient& g) {
             // The mode changes by itself: stops and end points must come through untouched.
             EXPECT_EQ(g.interpolationMode(), QGradient::ComponentInterpolation);
             expectStops(g.stops(), {{0, kRed}, {1, kBlue}});
             expectSamePoint(g.finalStop(), QPointF(100, 25));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        block_->clear();
        history().clear();
        FillShape* s = taken(c.fill);
        const QBrush before = stored(s);

        choose(c.at, c.title);
        // Exactly 1 is expected because the history was cleared and taking the entity records
        // nothing.
        ASSERT_EQ(history().undoCount(), 1);
        EXPECT_EQ(lastActionName(), c.action);
        c.check(storedLinear(s));
        // The grips follow the change.
        EXPECT_EQ(editor().grips().brushAt(0)->helperPoints().size(),
                  static_cast<size_t>(storedLinear(s).stops().size()));

        ASSERT_TRUE(model_.undo());
        // Compares the whole brush, so undo must also restore the interpolation mode and the end
        // points, not just the stops.
        EXPECT_EQ(stored(s), before);
        ASSERT_TRUE(model_.redo());
        c.check(storedLinear(s));
    }
}

TEST_F(FillEditorTest, RefusedMenuCommandsLeaveNoUndoableAction) {
    struct Case {
        const char* name;
        QBrush fill;
        QPointF at;
        const char* title;
    };
    const Case cases[] = {
        {"remove the first stop", horizontal(), {0, 25}, "删除颜色点"},
        {"remove the last stop", horizontal(), {100, 25}, "删除颜色点"},
        {"colour mode already", horizontal(), {50, 25}, "Color Interpolation"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        block_->clear();
        history().clear();
        FillShape* s = taken(c.fill);
        const QBrush before = stored(s);
        choose(c.at, c.title);
        EXPECT_EQ(history().undoCount(), 0);
        // An action that was begun and neither finished nor dropped would show here, even with the
        // undo count still at 0.
        EXPECT_FALSE(history().hasOpenAction());
        EXPECT_EQ(stored(s), before);
    }
}

TEST_F(FillEditorTest, SameSpaceAlwaysRecordsAnAction) {
    // Two stops: nothing to space, yet the command is one undoable step.
    FillShape* s = taken(horizontal());
    const QBrush before = stored(s);
    choose(QPointF(50, 25), "颜色点等间距");
    // Unlike the refused commands above, this one counts as a step even when the brush comes out
    // the same.
    EXPECT_EQ(history().undoCount(), 1);
    EXPECT_EQ(lastActionName(), "等间距刷子节点");
    EXPECT_EQ(stored(s), before);
}

TEST_F(FillEditorTest, AddingAStopAsksForAColourStartingWithTheLastOnePicked) {
    FillShape* s = taken(horizontal());
    {
        // Kept in its own block so that its timer stops before the next answer is made; two of
        // them would compete for the same dialog.
        ColorDialogAnswer answer(kGreen);
        choose(QPointF(25, 25), "添加颜色点");
        ASSERT_EQ(answer.initial.size(), 1u);
        // The fixture made the last colour invalid, so green cannot be there before it has been
        // picked.
        EXPECT_FALSE(answer.initial[0] == kGreen);
        EXPECT_EQ(answer.titles[0], L"指定要添加的颜色");
    }
    EXPECT_EQ(lastActionName(), "添加刷子颜色点");
    expectStops(storedLinear(s).stops(), {{0, kRed}, {0.25, kGreen}, {1, kBlue}});
    EXPECT_EQ(FillEditor::lastColor(), kGreen);

    {
        // The next dialog starts with the colour picked last.
        ColorDialogAnswer answer(QColor(10, 20, 30, 40));
        choose(QPointF(75, 25), "添加颜色点");
        ASSERT_EQ(answer.initial.size(), 1u);
        EXPECT_EQ(answer.initial[0], kGreen);
    }
    // The second colour has an alpha of 40, so this also shows that transparency comes through the
    // dialog into the stop.
    expectStops(storedLinear(s).stops(),
                {{0, kRed}, {0.25, kGreen}, {0.75, QColor(10, 20, 30, 40)}, {1, kBlue}});
    EXPECT_EQ(history().undoCount(), 2);

    ASSERT_TRUE(model_.undo());
    expectStops(storedLinear(s).stops(), {{0, kRed}, {0.25, kGreen}, {1, kBlue}});
    ASSERT_TRUE(model_.undo());
    expectStops(storedLinear(s).stops(), {{0, kRed}, {1, kBlue}});
    // Brings back the first addition alone; the second would need another redo.
    ASSERT_TRUE(model_.redo());
    expectStops(storedLinear(s).stops(), {{0, kRed}, {0.25, kGreen}, {1, kBlue}});
}

TEST_F(FillEditorTest, CancelledColourDialogChangesNothing) {
    FillShape* s = taken(horizontal());
    const QBrush before = stored(s);
    const int undoBefore = history().undoCount();
    for (const char* title : {"添加颜色点"}) {
        // The braces matter: with round brackets the line would declare a function that returns a
        // ColorDialogAnswer.
        ColorDialogAnswer answer{QColor()};
        choose(QPointF(25, 25), title);
        EXPECT_EQ(answer.initial.size(), 1u);
    }
    {
        ColorDialogAnswer answer{QColor()};
        choose(QPointF(100, 25), "修改颜色");
        EXPECT_EQ(answer.initial.size(), 1u);
    }
    EXPECT_EQ(history().undoCount(), undoBefore);
    // The command must not leave an action waiting when the dialog is cancelled.
    EXPECT_FALSE(history().hasOpenAction());
    EXPECT_EQ(stored(s), before);
    // A cancelled dialog leaves no colour behind for the next one to start with.
    EXPECT_FALSE(FillEditor::lastColor().isValid());
}

TEST_F(FillEditorTest, RecolouringAStopStartsFromItsColour) {
    FillShape* s = taken(horizontal());
    {
        ColorDialogAnswer answer(kGreen);
        choose(QPointF(100, 25), "修改颜色");
        ASSERT_EQ(answer.initial.size(), 1u);
        // Starts with the blue of the clicked stop, not with the shared last colour used when
        // adding a stop.
        EXPECT_EQ(answer.initial[0], kBlue);
    }
    EXPECT_EQ(lastActionName(), "修改刷子节点颜色");
    expectStops(storedLinear(s).stops(), {{0, kRed}, {1, kGreen}});
    // The handle shows the new colour too, so the grips were rebuilt after the change.
    EXPECT_EQ(editor().grips().brushAt(0)->helperPoints().back().color, kGreen);
    // Recolouring also sets the last colour, which the next added stop will start from.
    EXPECT_EQ(FillEditor::lastColor(), kGreen);

    ASSERT_TRUE(model_.undo());
    expectStops(storedLinear(s).stops(), {{0, kRed}, {1, kBlue}});
    ASSERT_TRUE(model_.redo());
    expectStops(storedLinear(s).stops(), {{0, kRed}, {1, kGreen}});
}

TEST_F(FillEditorTest, EditorReplacedWhileTheColourDialogIsOpenChangesNothing) {
    // The replacement has to be in the view's table, or the switch made during the dialog would be
    // refused.
    ASSERT_TRUE(view_->addEditorSupport("BindEditor"));
    struct Case {
        const char* title;
        QPointF at;
    };
    const Case cases[] = {{"添加颜色点", {25, 25}}, {"修改颜色", {100, 25}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // The previous case left the bind editor active, and taken() needs a fill editor.
        ASSERT_TRUE(view_->setEditor("FillEditor"));
        block_->clear();
        history().clear();
        FillShape* s = taken(horizontal());
        const QBrush before = stored(s);
        {
            ColorDialogAnswer answer(kGreen);
            // Switching destroys the fill editor while its own menu command is still waiting for
            // the dialog to return. The command must therefore notice the loss before it uses the
            // editor again.
            answer.whileOpen = [this] { EXPECT_TRUE(view_->setEditor("BindEditor")); };
            choose(c.at, c.title);
            EXPECT_EQ(answer.initial.size(), 1u);
        }
        ASSERT_NE(view_->editor(), nullptr);
        EXPECT_EQ(view_->editor()->name(), "BindEditor");
        // The dialog was accepted with green, but the colour must not reach the shape once the
        // editor is gone.
        EXPECT_EQ(stored(s), before);
        EXPECT_EQ(history().undoCount(), 0);
        EXPECT_FALSE(history().hasOpenAction());
    }
}

// ---- painting

TEST_F(FillEditorTest, EntityWithoutGradientIsDrawnHatched) {
    // Pixels painted inside the outline, away from the border and any handle.
    auto paintedInside = [this]() {
        QImage image(120, 70, QImage::Format_ARGB32);
        // Starts fully transparent, so any pixel with a non-zero alpha was painted by the editor.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        editor().draw(painter);
        // Painting has to be finished before the pixels are read.
        painter.end();
        int painted = 0;
        // The window spans x 30 to 69 and y 10 to 19, so it misses the border at y 0 and 50 and
        // the control line at y 25.
        for (int y = 10; y < 20; ++y)
            for (int x = 30; x < 70; ++x)
                if (qAlpha(image.pixel(x, y)) != 0) ++painted;
        return painted;
    };
    taken(horizontal());
    EXPECT_EQ(paintedInside(), 0);
    block_->clear();
    taken(QBrush(kRed));
    // A hatch leaves gaps, so the test asks for some painted pixels and not for a fixed number.
    EXPECT_GT(paintedInside(), 0);
    // Nothing at all without an entity.
    editor().clearSelection();
    EXPECT_EQ(paintedInside(), 0);
}

}  // namespace
