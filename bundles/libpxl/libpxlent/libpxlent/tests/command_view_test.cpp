// The move, view and selection commands driven on a view: moving with undo, zoom, origin and page,
// masks, the option and class dialogs on the parameter data, and the animation picks.

#include <QCheckBox>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>

#include "classdef_testsupport.h"
#include "kx/entity/set.h"
#include "libpxlent/dialogs/optiondialog.h"
#include "libpxlent/dialogs/selectclass.h"
#include "viewcommand_testsupport.h"

namespace {

using commandtest::CommandFixture;

// Adds a box entity to the common fixture. The tests use it as the entity that is neither accepted
// as a mask nor as an animation curve, next to the rectangles from addRect, which are accepted as
// both.
class ViewCommand : public CommandFixture {
protected:
    // The class has to be defined before addBox can create an object by the name h8test.vbox.
    ViewCommand()
        : boxClass_(classdeftest::makeClass("h8test.vbox", "", entitytest::shapeClassText(),
                                            entitytest::makeBox)) {}

    kx::DbEntity* addBox(const QRectF& rect) {
        // The cast is unchecked and holds because the class was defined with entitytest::makeBox
        // as its maker.
        auto* box = static_cast<entitytest::Box*>(kx::createObject("h8test.vbox", nullptr));
        box->rect = rect;
        EXPECT_TRUE(block_->append(box, true));
        return box;
    }

    static QRectF boundsOf(const kx::DbCurve* curve) { return curve->path().boundingRect(); }

    std::unique_ptr<kx::ClassDefine> boxClass_;
    // Dialogs load fonts that fontconfig keeps to the end of the process.
    commandtest::LeakCheckPause fonts_;
};

// ---- move

TEST_F(ViewCommand, MoveDisplacesTheSelectionAndUndoesInOneStep) {
    kx::DbCurve* a = addRect(QRectF(0, 0, 20, 20));
    kx::DbCurve* b = addRect(QRectF(100, 0, 20, 20));
    // The points lie on the left edges of the two rectangles, in the order in which they are
    // selected.
    select({{0, 10}, {100, 10}});
    click({10, 10});
    // A stop on the way. The displacement counts from the base point (10,10) to the final click
    // (30,50), which is (20,40); the hover's own (10,20) must not be added to it.
    hover({20, 30});
    click({30, 50});
    EXPECT_EQ(run("move"), kx::CommandDone);
    EXPECT_EQ(boundsOf(a), QRectF(20, 40, 20, 20));
    EXPECT_EQ(boundsOf(b), QRectF(120, 40, 20, 20));
    EXPECT_EQ(lastUndo(), "命令:移动");
    EXPECT_EQ(undoCount(), 1u);
    // One undo has to take back both entities, since they were moved in a single step.
    undoRedo(
        [&] {
            EXPECT_EQ(boundsOf(a), QRectF(0, 0, 20, 20));
            EXPECT_EQ(boundsOf(b), QRectF(100, 0, 20, 20));
        },
        [&] {
            EXPECT_EQ(boundsOf(a), QRectF(20, 40, 20, 20));
            EXPECT_EQ(boundsOf(b), QRectF(120, 40, 20, 20));
        });
}

TEST_F(ViewCommand, MoveEndedByARightClickKeepsTheLastPointerPosition) {
    kx::DbCurve* a = addRect(QRectF(0, 0, 20, 20));
    select({{0, 10}});
    click({10, 10});
    hover({25, 45});
    // Ends the wait for the target without a click. The entity stays where the pointer last put
    // it: (25,45) less the base (10,10) is (15,35).
    rightClick(kx::WaitPoint);
    EXPECT_EQ(run("move"), kx::CommandDone);
    EXPECT_EQ(boundsOf(a), QRectF(15, 35, 20, 20));
    ASSERT_TRUE(model_.undo());
    EXPECT_EQ(boundsOf(a), QRectF(0, 0, 20, 20));
}

TEST_F(ViewCommand, MoveCancelledPutsTheEntitiesBackAndReportsNothingDone) {
    kx::DbCurve* a = addRect(QRectF(0, 0, 20, 20));
    // The menu's cancel item on the target point.
    handler_.menuResult = true;
    handler_.menuAnswer = "cancel";
    select({{0, 10}});
    click({10, 10});
    hover({50, 50});
    // With menuResult set, the right click is answered by the menu's cancel item, so it drops the
    // move instead of keeping the last position as a plain right click does.
    rightClick(kx::WaitPoint);
    EXPECT_EQ(run("move"), kx::CommandFailed);
    EXPECT_EQ(boundsOf(a), QRectF(0, 0, 20, 20));
    // Checked apart from the bounds, because an entity left hidden would still have the right
    // position.
    EXPECT_TRUE(a->visible());
    EXPECT_EQ(undoCount(), 0u);

    // Cancelled at the base point.
    handler_.menuResult = false;
    select({{0, 10}});
    escape(kx::WaitPoint);
    EXPECT_EQ(run("move"), kx::CommandFailed);
    EXPECT_EQ(boundsOf(a), QRectF(0, 0, 20, 20));
    EXPECT_EQ(undoCount(), 0u);
}

TEST_F(ViewCommand, MoveEndedByClosingTheViewLeavesNoActionOpen) {
    kx::DbCurve* a = addRect(QRectF(0, 0, 20, 20));
    select({{0, 10}});
    click({10, 10});
    hover({50, 50});
    // Placed after the base click and the hover, so the view closes while the target point is
    // awaited and the entity is already displaced by (40,40).
    when([this] { return waiting(kx::WaitPoint); }, [this] { closeView(); });
    EXPECT_EQ(run("move"), kx::CommandFailed);
    EXPECT_EQ(boundsOf(a), QRectF(0, 0, 20, 20));
    EXPECT_TRUE(a->visible());
    // The undo count covers finished steps, so an action left open is asked for separately.
    EXPECT_FALSE(model_.actionHistory().hasOpenAction());
    EXPECT_EQ(undoCount(), 0u);
}

TEST_F(ViewCommand, MoveTakenBackByTheDrawingReportsNothingDone) {
    kx::DbCurve* a = addRect(QRectF(0, 0, 20, 20));
    kx::DbCurve* b = addRect(QRectF(100, 0, 20, 20));
    select({{0, 10}, {100, 10}});
    click({10, 10});
    // A selected entity goes while the target is awaited: the action cannot be kept.
    when([this] { return waiting(kx::WaitPoint); }, [b] { b->erase(); });
    click({30, 50});
    EXPECT_EQ(run("move"), kx::CommandFailed);
    // The target click was given, but the displacement of (20,40) is taken back for the entity
    // that remains as well.
    EXPECT_EQ(boundsOf(a), QRectF(0, 0, 20, 20));
    EXPECT_FALSE(model_.actionHistory().hasOpenAction());
    EXPECT_EQ(undoCount(), 0u);
}

// ---- view

TEST_F(ViewCommand, ZoomWindowGivesTheSameViewForCornersInAnyOrder) {
    // A fixed size, so that the zoom works from known view dimensions.
    view_->onResize(QSize(800, 600));
    const QPointF corners[][2] = {{{10, 20}, {210, 170}},
                                  {{210, 170}, {10, 20}},
                                  {{10, 170}, {210, 20}},
                                  {{210, 20}, {10, 170}}};
    std::vector<std::pair<double, QPointF>> views;
    for (const auto& pair : corners) {
        // Each round starts from the same scale and base; otherwise the zoom of one pair would
        // carry over into the next.
        view_->setScale(1);
        view_->setBase(QPointF());
        click(pair[0]);
        click(pair[1]);
        EXPECT_EQ(run("zoomwindow"), kx::CommandDone);
        // All four pairs span x from 10 to 210 and y from 20 to 170. The point (110,95) is the
        // middle of that window, and its place on screen is compared along with the scale.
        views.emplace_back(view_->scale(), view_->worldToScreen(QPointF(110, 95)));
    }
    // Without this check the comparison below would also pass if the command never changed the
    // view.
    EXPECT_NE(views[0].first, 1.0);
    for (const auto& seen : views) {
        EXPECT_DOUBLE_EQ(seen.first, views[0].first);
        EXPECT_EQ(seen.second, views[0].second);
    }

    // Cancelled, it reports nothing done and leaves the view.
    view_->setScale(1);
    view_->setBase(QPointF());
    click({10, 20});
    escape(kx::WaitPoint);
    EXPECT_EQ(run("zoomwindow"), kx::CommandFailed);
    EXPECT_DOUBLE_EQ(view_->scale(), 1.0);
}

TEST_F(ViewCommand, ViewOffsetMovesTheOriginExceptToItself) {
    entitytest::useEditor(*view_, "DefaultEditor");  // no mode check
    click({30, 40});
    EXPECT_EQ(run("view_offset"), kx::CommandDone);
    EXPECT_EQ(view_->offset(), QPointF(30, 40));

    const QPointF before = view_->offset();
    // After the first run the origin lies at (30,40) and points count from it, so (0,0) names the
    // origin itself. There is nothing to move, and the command reports failure.
    click({0, 0});
    EXPECT_EQ(run("view_offset"), kx::CommandFailed);
    EXPECT_EQ(view_->offset(), before);
}

TEST_F(ViewCommand, SetPageTakesTheNormalisedRectangleAboveOneUnit) {
    struct Case {
        QPointF a, b;
        kx::CommandResult result;
        QSizeF page;
    };
    // The order matters. Corners (900,650) and (200,50) give a page of 700 by 600, and the two
    // failing cases expect that page to be still in place. Their rectangles are exactly 1 high or
    // 1 wide, which is not enough.
    const Case cases[] = {
        {{100, 50}, {900, 650}, kx::CommandDone, {800, 600}},
        {{900, 650}, {200, 50}, kx::CommandDone, {700, 600}},
        {{0, 0}, {800, 1}, kx::CommandFailed, {700, 600}},
        {{0, 0}, {1, 800}, kx::CommandFailed, {700, 600}},
    };
    for (const Case& c : cases) {
        click(c.a);
        click(c.b);
        EXPECT_EQ(run("setpage"), c.result);
        EXPECT_EQ(view_->page().size, c.page);
    }
    // The page belongs to the view here: changing it twice leaves no undo step in the drawing.
    EXPECT_EQ(undoCount(), 0u);
}

TEST_F(ViewCommand, SetMaskPicksASetThenAClipableEntity) {
    auto* set = dynamic_cast<kx::DbSet*>(kx::createObject("set", nullptr));
    ASSERT_NE(set, nullptr);
    ASSERT_TRUE(block_->append(set, true));
    kx::DbCurve* mask = addRect(QRectF(0, 0, 50, 50));
    kx::DbEntity* box = addBox(QRectF(100, 100, 10, 10));

    // Four picks answer two questions. An unsuitable pick does not end the command but repeats the
    // same question, so the set and the mask each come second.
    give(mask);  // not a set: asked again
    give(set);
    give(box);  // cannot clip: asked again
    give(mask);
    EXPECT_EQ(run("setmask"), kx::CommandDone);
    EXPECT_EQ(set->maskEntity(), mask);
    EXPECT_TRUE(set->clip());

    // The current mask again is refused.
    give(set);
    // Unlike an unsuitable entity, the mask already in use ends the command instead of repeating
    // the question.
    give(mask);
    EXPECT_EQ(run("setmask"), kx::CommandFailed);

    rightClick(kx::WaitEntity);
    EXPECT_EQ(run("setmask"), kx::CommandFailed);
}

// ---- dialogs on the parameter data

TEST_F(ViewCommand, OptionCopiesTheDialogsDataBackOnlyWhenAccepted) {
    // Each round gets fresh data, so the accepted run can't lean on anything the cancelled one
    // left.
    for (const bool accept : {false, true}) {
        kx::Data data("options");
        data.get("display").setValue("grid", false);
        data.get("snap").setValue("grip", 1);
        answer<OptionDialog>([accept](OptionDialog& dialog) {
            // The grid flag starts as false, so one click turns it on in the dialog in both
            // rounds.
            dialog.findChild<QCheckBox*>(QStringLiteral("checkBox_Display_Grid"))->click();
            const char* button = accept ? "OKButton" : "CancelButton";
            dialog.findChild<QPushButton*>(QLatin1String(button))->click();
        });
        EXPECT_EQ(run("option", data), accept ? kx::CommandDone : kx::CommandFailed);
        EXPECT_EQ(data.keyword(), "options");
        // Cancelled, the data still says false although the box was ticked; accepted, it says
        // true.
        EXPECT_EQ(data.const_at("display").getBool("grid", false), accept);
        // The dialog's answer never touches this value. It has to survive the copying back, as
        // does the keyword.
        EXPECT_EQ(data.const_at("snap").getInt("grip", 0), 1);
    }
}

TEST_F(ViewCommand, OptionAndSelectClassWorkWithoutAView) {
    // Defines a class, so that the selection list further down has something to offer.
    auto plain = classdeftest::makeClass("h8test.plain", "", "r{ }", classdeftest::makeTestObject);
    kx::Data options("options");
    answer<OptionDialog>([](OptionDialog& dialog) {
        dialog.findChild<QCheckBox*>(QStringLiteral("checkBox_Display_Ruler"))->click();
        dialog.findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
    });
    EXPECT_EQ(runWithoutView("option", options), kx::CommandDone);
    EXPECT_TRUE(options.const_at("display").getBool("ruler", false));

    kx::Data chosen("before");
    answer<kx::SelectClass>([](kx::SelectClass& dialog) {
        auto* list = dialog.findChild<QListWidget*>();
        // Guards item(0), which is null for an empty list.
        ASSERT_GT(list->count(), 0);
        // Emitting the signal stands for the user's double click, which chooses the class and ends
        // the dialog.
        emit list->itemDoubleClicked(list->item(0));
    });
    EXPECT_EQ(runWithoutView("select_class", chosen), kx::CommandDone);
    EXPECT_NE(chosen.keyword(), "before");

    // The drawing commands get no input without a view.
    kx::Data none("none");
    for (const char* name : {"lcd", "led", "view_offset", "setpage", "zoomwindow",
                             "selectAnimationCurve", "selectAnimationObjects"})
        EXPECT_EQ(runWithoutView(name, none), kx::CommandFailed) << name;
}

TEST_F(ViewCommand, SelectClassNamesTheChosenClassInTheParameterData) {
    auto plain = classdeftest::makeClass("h8test.plain", "", "r{ }", classdeftest::makeTestObject);
    for (const bool choose : {false, true}) {
        kx::Data data("before");
        answer<kx::SelectClass>([choose](kx::SelectClass& dialog) {
            auto* list = dialog.findChild<QListWidget*>();
            // The list may hold other classes as well, so the item is looked up by its exact text.
            const QList<QListWidgetItem*> items =
                list->findItems(QStringLiteral("h8test.plain"), Qt::MatchExactly);
            ASSERT_EQ(items.size(), 1);
            if (choose) {
                emit list->itemDoubleClicked(items[0]);
            } else {
                // Closing the dialog without a choice counts as cancelling, and the keyword stays
                // "before".
                dialog.close();
            }
        });
        EXPECT_EQ(run("select_class", data), choose ? kx::CommandDone : kx::CommandFailed);
        EXPECT_EQ(data.keyword(), choose ? "h8test.plain" : "before");
    }
}

// ---- animation picks

TEST_F(ViewCommand, SelectAnimationCurveWantsAnOutline) {
    kx::DbEntity* box = addBox(QRectF(100, 100, 10, 10));
    kx::DbCurve* path = addRect(QRectF(0, 0, 50, 50));
    entitytest::useEditor(*view_, "DefaultEditor");  // no mode check
    kx::Data data("animation");
    // The middle of the box. The second pick, (0,25), lies on the left edge of the rectangle.
    pick({105, 105});  // no outline: asked again
    pick({0, 25});
    EXPECT_EQ(run("selectAnimationCurve", data), kx::CommandDone);
    // Two empty ids would make the next comparison pass without proving anything.
    EXPECT_FALSE(path->id().empty());
    EXPECT_EQ(data.getString("entity", ""), path->id());
    (void)box;

    kx::Data cancelled("animation");
    rightClick(kx::WaitEntity);
    EXPECT_EQ(run("selectAnimationCurve", cancelled), kx::CommandFailed);
    // The default comes back, which shows that a cancelled pick writes no entity value at all.
    EXPECT_EQ(cancelled.getString("entity", "none"), "none");
}

TEST_F(ViewCommand, SelectAnimationObjectsJoinsTheIdsInSelectionOrder) {
    kx::DbCurve* a = addRect(QRectF(0, 0, 20, 20));
    kx::DbCurve* b = addRect(QRectF(100, 0, 20, 20));
    kx::DbCurve* c = addRect(QRectF(200, 0, 20, 20));
    a->setId("first");
    kx::Data data("animation");
    // Picks the entities in the order c, a, b, which differs from the order of their creation. The
    // ids have to come out as c's id, then "first", then b's id.
    select({{200, 10}, {0, 10}, {100, 10}});
    EXPECT_EQ(run("selectAnimationObjects", data), kx::CommandDone);
    EXPECT_FALSE(c->id().empty());
    EXPECT_FALSE(b->id().empty());
    EXPECT_EQ(data.getString("entities", ""), c->id() + ",first," + b->id());

    kx::Data empty("animation");
    // Drops what the first run may have left selected, so the right click ends the wait with an
    // empty selection.
    view_->clearSelection();
    rightClick(kx::WaitSelection);
    EXPECT_EQ(run("selectAnimationObjects", empty), kx::CommandFailed);
    EXPECT_EQ(empty.getString("entities", "none"), "none");
}

}  // namespace
