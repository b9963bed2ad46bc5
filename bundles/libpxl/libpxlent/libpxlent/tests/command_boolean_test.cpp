// The boolean outline commands, driven by entity picks on a view: the result curve, the
// question whether to delete the sources, repeated picks and undo.

#include <QAbstractButton>
#include <QMessageBox>
#include <algorithm>

#include "classdef_testsupport.h"
#include "viewcommand_testsupport.h"

namespace {

using commandtest::CommandFixture;

class BooleanCommand : public CommandFixture {
protected:
    BooleanCommand()
        : boxClass_(classdeftest::makeClass("h8test.box", "", entitytest::shapeClassText(),
                                            entitytest::makeBox)) {
        first_ = addRect(QRectF(0, 0, 100, 100), Qt::red);
        second_ = addRect(QRectF(50, 50, 100, 100), Qt::blue);
    }

    void confirm(QMessageBox::StandardButton button) {
        answer<QMessageBox>([this, button](QMessageBox& box) {
            question_ = box.windowTitle() + QLatin1Char('|') + box.text();
            box.button(button)->click();
        });
    }

    // The curves the command added.
    std::vector<kx::DbCurve*> results() {
        std::vector<kx::DbCurve*> found;
        for (kx::DbObject* object : objectsOf("curve")) {
            if (object != first_ && object != second_)
                found.push_back(static_cast<kx::DbCurve*>(object));
        }
        return found;
    }

    // On the first rectangle's left edge only, and on the second's right edge only.
    const QPointF onFirst_{0, 20};
    const QPointF onSecond_{150, 120};
    std::unique_ptr<kx::ClassDefine> boxClass_;
    kx::DbCurve* first_ = nullptr;
    kx::DbCurve* second_ = nullptr;
    QString question_;
    // Dialogs load fonts that fontconfig keeps to the end of the process.
    commandtest::LeakCheckPause fonts_;
};

TEST_F(BooleanCommand, OverlappingRectanglesGiveTheExpectedOutline) {
    struct Case {
        const char* command;
        QRectF bounds;
        std::vector<QPointF> inside;
        std::vector<QPointF> outside;
        const char* action;
    };
    const Case cases[] = {
        {"intersected", QRectF(50, 50, 50, 50), {{75, 75}}, {{25, 25}, {125, 125}}, "交集"},
        {"united", QRectF(0, 0, 150, 150), {{25, 25}, {75, 75}, {125, 125}}, {{125, 25}}, "并集"},
        {"subtracted",
         QRectF(0, 0, 100, 100),
         {{25, 25}, {75, 25}},
         {{75, 75}, {125, 125}},
         "差集"},
    };
    for (const Case& c : cases) {
        pick(onFirst_);
        pick(onSecond_);
        confirm(QMessageBox::No);
        EXPECT_EQ(run(c.command), kx::CommandDone) << c.command;
        const std::vector<kx::DbCurve*> made = results();
        ASSERT_EQ(made.size(), 1u) << c.command;
        const QPainterPath& path = made[0]->path();
        EXPECT_EQ(path.boundingRect(), c.bounds) << c.command;
        for (const QPointF& p : c.inside) EXPECT_TRUE(path.contains(p)) << c.command;
        for (const QPointF& p : c.outside) EXPECT_FALSE(path.contains(p)) << c.command;
        // The look of the first pick.
        EXPECT_EQ(made[0]->pen().color(), QColor(Qt::red)) << c.command;
        EXPECT_EQ(made[0]->brush().color(), QColor(Qt::red)) << c.command;
        EXPECT_EQ(lastUndo(), c.action);
        EXPECT_EQ(question_, QStringLiteral("实体交集|是否删除两个原实体 ?"));
        // Both sources stay; one undo removes the curve, redo brings it back.
        EXPECT_EQ(objectsOf("curve").size(), 3u);
        undoRedo([&] { EXPECT_TRUE(results().empty()) << c.command; },
                 [&] { EXPECT_EQ(results().size(), 1u) << c.command; });
        ASSERT_TRUE(model_.undo());
    }
}

TEST_F(BooleanCommand, YesDeletesBothSourcesInTheSameUndoStep) {
    pick(onFirst_);
    pick(onSecond_);
    confirm(QMessageBox::Yes);
    EXPECT_EQ(run("united"), kx::CommandDone);
    const std::vector<kx::DbObject*> curves = objectsOf("curve");
    ASSERT_EQ(curves.size(), 1u);
    EXPECT_NE(curves[0], first_);
    EXPECT_NE(curves[0], second_);
    EXPECT_EQ(undoCount(), 1u);

    ASSERT_TRUE(model_.undo());
    EXPECT_EQ(objectsOf("curve").size(), 2u);
    const std::vector<kx::DbObject*> back = objectsOf("curve");
    EXPECT_NE(std::find(back.begin(), back.end(), first_), back.end());
    EXPECT_NE(std::find(back.begin(), back.end(), second_), back.end());
    ASSERT_TRUE(model_.redo());
    EXPECT_EQ(objectsOf("curve").size(), 1u);
}

TEST_F(BooleanCommand, EmptyResultAsksForTheSecondEntityAgain) {
    kx::DbCurve* far = addRect(QRectF(300, 300, 50, 50));
    pick(onFirst_);
    pick({300, 320});  // no overlap: the second pick is asked again
    pick(onSecond_);
    confirm(QMessageBox::No);
    EXPECT_EQ(run("intersected"), kx::CommandDone);
    ASSERT_EQ(results().size(), 2u);  // `far` and the result
    EXPECT_EQ(results()[1]->path().boundingRect(), QRectF(50, 50, 50, 50));
    (void)far;
}

TEST_F(BooleanCommand, RightClicksGoBackToTheFirstPickThenEndTheCommand) {
    addRect(QRectF(300, 300, 50, 50));
    pick(onFirst_);
    pick({300, 320});
    rightClick(kx::WaitEntity);  // second pick -> first pick
    rightClick(kx::WaitEntity);  // first pick -> end
    EXPECT_EQ(run("intersected"), kx::CommandFailed);
    EXPECT_EQ(objectsOf("curve").size(), 3u);
    EXPECT_EQ(undoCount(), 0u);
}

TEST_F(BooleanCommand, PicksWithoutAnOutlineOrTwiceTheSameAreRefused) {
    auto* box = static_cast<entitytest::Box*>(kx::createObject("h8test.box", nullptr));
    box->rect = QRectF(400, 0, 50, 50);
    ASSERT_TRUE(block_->append(box, true));

    pick({425, 25});  // no outline: the first pick is asked again
    pick(onFirst_);
    pick(onFirst_);   // the same entity: the second pick is asked again
    pick({425, 25});  // no outline: asked again
    pick(onSecond_);
    confirm(QMessageBox::Yes);
    EXPECT_EQ(run("subtracted"), kx::CommandDone);
    // Both sources deleted once, the box kept.
    const std::vector<kx::DbObject*> curves = objectsOf("curve");
    ASSERT_EQ(curves.size(), 1u);
    EXPECT_EQ(objectsOf("h8test.box").size(), 1u);
    ASSERT_TRUE(model_.undo());
    EXPECT_EQ(objectsOf("curve").size(), 2u);
}

TEST_F(BooleanCommand, RefusedOutsideTheEditingModes) {
    entitytest::useEditor(*view_, "DefaultEditor");
    answer<QMessageBox>([](QMessageBox& box) { box.accept(); });
    EXPECT_EQ(run("united"), kx::CommandFailed);
    EXPECT_EQ(objectsOf("curve").size(), 2u);
}

}  // namespace
