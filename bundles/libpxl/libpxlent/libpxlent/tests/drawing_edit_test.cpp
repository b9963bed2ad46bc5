// The road of an edit through a view with a design tool attached: palette tiles make objects
// of a visible size that read back, a drawn circle is one undo step the tool can undo at once,
// property changes undo to the value they replaced, and drawings that ask for names name what
// is drawn into them.

#include <QPen>
#include <memory>
#include <string>
#include <vector>

#include "kx/data/data.h"
#include "kx/object/classdefine.h"
#include "kx/value/themecolor.h"
#include "kx/view/ideadapter.h"
#include "viewcommand_testsupport.h"

namespace {

using commandtest::CommandFixture;

// Records each action-state report with the undo state the view gives at that moment.
class StatusAdapter : public kx::IIdeAdapter {
public:
    bool supportBind() override { return false; }
    void onLoaded(bool) override {}
    void documentChanged() override {}
    void selectionChanged(kx::View*, const std::vector<kx::DbObjectReader>&) override {}
    void objectsChanged(kx::View*, const std::vector<kx::DbObjectReader>&) override {}
    void objectsRefreshed(kx::View*, const std::vector<kx::DbObjectReader>&) override {}
    void objectsAdded(kx::View*, const std::vector<kx::DbObjectReader>&) override {}
    bool requestDeleteObject(kx::View*, const kx::DbObjectReader&) override { return true; }
    void objectsDeleted(kx::View*, const std::vector<std::string>&) override {}
    bool objectBindData(kx::View*, const kx::DbObjectReader&) override { return false; }
    void actionStatusChanged(kx::View* view, kx::ViewActionType) override {
        kx::Variable none;
        // The undo state is sampled inside the callback, because a tool refreshes its buttons at
        // that moment. Asking the view later could hide a report that was sent too early.
        undoEnabled.push_back(view->getActionStatus(kx::VA_UNDO, none));
    }
    void DbSetExploded(kx::View*, const std::string&, const std::map<std::string, std::string>&,
                       const std::vector<kx::DbObjectReader>&) override {}
    bool DbSetMade(kx::View*, const std::vector<std::string>&, const kx::DbObjectReader&) override {
        return false;
    }

    std::vector<bool> undoEnabled;
};

// Drives a view that has a recording tool adapter attached. Objects come either from the circle
// command, fed with clicks, or from a tile dragged onto the view; tests then undo, redo or write
// them out and compare the outcome. What the adapter recorded last is what a tool would be showing
// to its user.
class DrawingEdit : public CommandFixture {
protected:
    DrawingEdit() {
        view_->setIdeAdapter(&adapter_);
        // The page is given a viewport size here; the points that the tests click and drop on lie
        // within 800 by 600.
        view_->page().viewportSize = QSize(800, 600);
    }
    ~DrawingEdit() override {
        // The adapter is a member of this class and is destroyed before the base fixture's
        // members, so the view must let go of its pointer first.
        if (view_) view_->setIdeAdapter(nullptr);
    }

    // Both clicks are given before the command is run. The second point lies on the circle: centre
    // (100, 100) with rim (140, 100) makes a radius of 40. The newest circle is taken as the one
    // just drawn.
    kx::DbObject* drawCircle(const QPointF& centre, const QPointF& rim) {
        click(centre);
        click(rim);
        EXPECT_EQ(run("circle"), kx::CommandDone);
        const std::vector<kx::DbObject*> circles = objectsOf("circle");
        return circles.empty() ? nullptr : circles.back();
    }

    // The object a tile of the class drops at the point, or null.
    kx::DbObject* dropTile(const std::string& className, const QPoint& at) {
        if (!view_->beginDragPxl(className, at)) return nullptr;
        // The tile is dropped at the point where the drag began, so the object arises from the
        // drop alone and its size is the class's own default.
        if (!view_->endDragPxl(at, true)) return nullptr;
        const std::vector<kx::DbObject*> made = objectsOf(className);
        return made.empty() ? nullptr : made.back();
    }

    StatusAdapter adapter_;
};

QRectF boundsOf(kx::DbObject* object) {
    auto* entity = dynamic_cast<kx::DbEntity*>(object);
    QPolygonF outline;
    // A null object, an object that is no entity and an entity without bounds all give an empty
    // rectangle, which then fails the size checks of the caller.
    if (!entity || !entity->getBoundRect(outline)) return QRectF();
    return outline.boundingRect();
}

TEST_F(DrawingEdit, UndoIsOfferedAsSoonAsTheDrawingCommandEnds) {
    ASSERT_NE(drawCircle(QPointF(100, 100), QPointF(140, 100)), nullptr);
    ASSERT_FALSE(adapter_.undoEnabled.empty());
    // The last report counts, since it determines what a tool keeps showing. An earlier report
    // made while the command was still running may say that undo is unavailable.
    EXPECT_TRUE(adapter_.undoEnabled.back()) << "the last report came while the command ran";
    kx::Variable none;
    EXPECT_TRUE(view_->getActionStatus(kx::VA_UNDO, none));
}

TEST_F(DrawingEdit, UndoThroughTheViewRemovesTheDrawnCircle) {
    ASSERT_NE(drawCircle(QPointF(100, 100), QPointF(130, 140)), nullptr);
    ASSERT_EQ(objectsOf("circle").size(), 1u);
    view_->runAction(kx::VA_UNDO, kx::Variable());
    EXPECT_TRUE(objectsOf("circle").empty());
    ASSERT_FALSE(adapter_.undoEnabled.empty());
    // After one undo nothing is left to undo, which shows that drawing the circle took a single
    // step.
    EXPECT_FALSE(adapter_.undoEnabled.back());
    view_->runAction(kx::VA_REDO, kx::Variable());
    EXPECT_EQ(objectsOf("circle").size(), 1u);
}

TEST_F(DrawingEdit, UndoOfAPenChangeRestoresThePenAndRedoTheNewOne) {
    kx::DbObject* circle = drawCircle(QPointF(100, 100), QPointF(150, 100));
    ASSERT_NE(circle, nullptr);
    const QPen before = valueOf<kx::KxPen>(circle, "pen").pen();
    QPen changed(QColor(255, 0, 0), 5.5, Qt::DashLine);
    // Guards the test itself: if the default pen equalled the new one, the undo and redo checks
    // below would prove nothing.
    ASSERT_NE(before, changed);
    ASSERT_TRUE(view_->requestChangeObjectProperty(nullptr, {circle}, "pen",
                                                   kx::Variable(kx::KxPen(changed))));
    EXPECT_EQ(valueOf<kx::KxPen>(circle, "pen").pen(), changed);
    EXPECT_EQ(lastUndo(), "修改属性:pen");

    ASSERT_TRUE(model_.undo());
    EXPECT_EQ(valueOf<kx::KxPen>(circle, "pen").pen(), before);
    ASSERT_TRUE(model_.redo());
    EXPECT_EQ(valueOf<kx::KxPen>(circle, "pen").pen(), changed);
}

TEST_F(DrawingEdit, UndoOfABrushMemberEditRestoresTheBrush) {
    kx::DbObject* circle = drawCircle(QPointF(100, 100), QPointF(150, 100));
    ASSERT_NE(circle, nullptr);
    // A member edit changes the object's own value in place, as the property grid does.
    const QBrush before = valueOf<kx::KxBrush>(circle, "brush").brush();
    model_.beginAction("修改属性:brush");
    // The object is announced to the model before it is modified, so that the open action can keep
    // the earlier state. Announcing it afterwards would record the new brush as the old one.
    model_.appendModifyObjectAction(circle);
    kx::Variable shared;
    ASSERT_EQ(circle->get("brush", shared), kx::RES_SUCCESS);
    // copy writes into the value that get handed out instead of replacing the variable. The set
    // that follows therefore passes a value the object may already share, and undo must still find
    // the old brush.
    ASSERT_TRUE(shared.copy(kx::Variable(kx::KxBrush(QBrush(QColor(0, 0, 255))))));
    ASSERT_EQ(circle->set("brush", shared, kx::PWR_NORMAL), kx::RES_SUCCESS);
    model_.endAction(true);
    ASSERT_EQ(valueOf<kx::KxBrush>(circle, "brush").brush().color(), QColor(0, 0, 255));
    ASSERT_TRUE(model_.undo());
    EXPECT_EQ(valueOf<kx::KxBrush>(circle, "brush").brush(), before);
}

TEST_F(DrawingEdit, TilesMakeObjectsOfAVisibleSizeThatReadBack) {
    struct Tile {
        const char* className;
        bool flat;  // a line may lie flat: only its length counts
    };
    const Tile tiles[] = {
        {"line", true},        {"arc", false},       {"chord", false}, {"circle", false},
        {"image", false},      {"rectangle", false}, {"pipe", true},   {"torus", false},
        {"gaugewatch", false}, {"lcd", false},       {"led", false},   {"circlescaleline", false},
        {"hscaleline", false}, {"chart", false},
    };
    const double minimum = 10;
    // Each tile drops 40 units to the right of the last. Fourteen tiles reach from x = 60 to x =
    // 580, inside the viewport width of 800.
    int x = 60;
    for (const Tile& tile : tiles) {
        SCOPED_TRACE(tile.className);
        kx::DbObject* made = dropTile(tile.className, QPoint(x, 200));
        x += 40;
        ASSERT_NE(made, nullptr);
        const QRectF shown = boundsOf(made);
        // The longer side must reach 10 for each class. The shorter side is checked just for
        // classes not marked flat, because a level line has no height.
        EXPECT_GE(std::max(shown.width(), shown.height()), minimum);
        if (!tile.flat) {
            EXPECT_GE(std::min(shown.width(), shown.height()), minimum);
        }

        // What is written is read back by a fresh drawing to the same bounds.
        kx::Data written("content");
        const kx::ClassDefine* definition = made->classDefine();
        ASSERT_NE(definition, nullptr);
        ASSERT_TRUE(definition->writeObject(made, written.push(definition->entityName()), true));
        kx::BlockRef fresh;
        std::vector<kx::DbObjectReader> read;
        ASSERT_TRUE(fresh.append(written, read));
        ASSERT_EQ(read.size(), 1u);
        const QRectF again = boundsOf(read.front().object());
        // Width and height are compared, not position, with a small tolerance for numbers that
        // pass through the written form.
        EXPECT_NEAR(again.width(), shown.width(), 1e-6);
        EXPECT_NEAR(again.height(), shown.height(), 1e-6);
    }
}

}  // namespace
