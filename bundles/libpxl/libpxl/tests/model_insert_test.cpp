#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "classdef_testsupport.h"
#include "kx/base/appinfo.h"
#include "kx/base/encoding.h"
#include "kx/data/data.h"
#include "kx/edit/entitygrip.h"
#include "kx/entity/dbinsert.h"
#include "kx/entity/entity.h"
#include "kx/model/blockref.h"
#include "kx/model/model.h"
#include "kx/source/datasubscriber.h"
#include "kx/value/values.h"
#include "kx/value/variable.h"
#include "kx/view/uiview.h"
#include "model_blockref_support.h"

using kx::BlockRef;
using kx::DbInsert;
using kx::EntityMouseEvent;
using kx::Variable;

namespace {

// A 10 x 10 box at the origin that is hit anywhere inside its bounds.
class Box : public kx::DbEntity {
public:
    explicit Box(kx::ClassDefine* classDefine) : DbEntity(classDefine) {}
    static kx::DbObject* create(kx::ClassDefine* classDefine, kx::IObjectContainer*) {
        return new Box(classDefine);
    }

protected:
    bool onGetBoundRect(QRectF& rect) const override {
        rect = QRectF(0, 0, 10, 10);
        return true;
    }
    bool onHintTest(kx::View&, const QPointF& point, double tolerance, bool) override {
        return QRectF(-tolerance, -tolerance, 10 + 2 * tolerance, 10 + 2 * tolerance)
            .contains(point);
    }
    bool onSelectByPolygon(kx::View&, const QPolygonF& polygon) override {
        return polygon.boundingRect().intersects(QRectF(0, 0, 10, 10));
    }
};

// Drawing files of one box each in an alias folder, and an insert at (100, 50).
class InsertTest : public ::testing::Test {
protected:
    InsertTest()
        : boxClass_(classdeftest::makeClass("mtbox", "", "", &Box::create)),
          view_(model_, nullptr) {
        EXPECT_TRUE(folder_.isValid());
        kx::appInfo().resourceAliases[L"mtparts"] = folder_.path().toStdWString();
        writePart("part.pxl");
        writePart("other.pxl");
        insert_.reset(static_cast<DbInsert*>(kx::createObject("insert", nullptr)));
        insert_->setBase(QPointF(100, 50));
    }
    ~InsertTest() override {
        insert_.reset();
        kx::appInfo().resourceAliases.erase(L"mtparts");
    }

    void writePart(const std::string& name,
                   const std::string& text = "r{ define{ singleton=false } content{ mtbox{ } } }") {
        kx::Data tree;
        ASSERT_TRUE(tree.readFromString(text)) << text;
        ASSERT_TRUE(tree.save(folder_.path().toStdWString() + L"/" + kx::toWString(name)));
    }

    QTemporaryDir folder_;
    std::unique_ptr<kx::ClassDefine> boxClass_;
    kx::Model model_;
    kx::View view_;
    std::unique_ptr<DbInsert> insert_;
};

}  // namespace

TEST_F(InsertTest, ShowsADrawingThatLinksBack) {
    ASSERT_NE(insert_, nullptr);
    EXPECT_FALSE(insert_->status(kx::DbObject::StatusReady));
    ASSERT_TRUE(insert_->setBlock(":mtparts/part.pxl"));
    EXPECT_TRUE(insert_->status(kx::DbObject::StatusReady));
    BlockRef* shown = &insert_->block();
    ASSERT_TRUE(shown->isValid());
    EXPECT_EQ(shown->insert(), insert_.get());
    EXPECT_EQ(shown->count(), 1);
    EXPECT_EQ(insert_->classDefine(), shown->classDefine());
    EXPECT_EQ(shown->classDefine()->name(), ":mtparts/part.pxl");
    // The same name again keeps the drawing.
    ASSERT_TRUE(insert_->setBlock(":mtparts/part.pxl"));
    EXPECT_EQ(&insert_->block(), shown);
    // Another one replaces it; the old drawing is gone, so only what is shown tells them apart.
    ASSERT_EQ(insert_->set("block", Variable(":mtparts/other.pxl")), kx::RES_SUCCESS);
    BlockRef& replaced = insert_->block();
    ASSERT_TRUE(replaced.isValid());
    EXPECT_EQ(replaced.classDefine()->name(), ":mtparts/other.pxl");
    EXPECT_EQ(replaced.insert(), insert_.get());
    EXPECT_EQ(insert_->classDefine(), replaced.classDefine());
}

TEST_F(InsertTest, AFailedOpenKeepsTheNameAndShowsNothing) {
    ASSERT_TRUE(insert_->setBlock(":mtparts/part.pxl"));
    EXPECT_EQ(insert_->set("block", Variable(":mtparts/missing.pxl")), kx::RES_ERROR);
    EXPECT_FALSE(insert_->block().isValid());
    EXPECT_FALSE(insert_->status(kx::DbObject::StatusReady));
    Variable name;
    ASSERT_EQ(insert_->get("block", name), kx::RES_SUCCESS);
    std::string text;
    name.get(text);
    EXPECT_EQ(text, ":mtparts/missing.pxl");
    EXPECT_EQ(insert_->runCommand("anything", {}), kx::RES_UNDEFINE_PROPERTY);
    QPolygonF polygon;
    EXPECT_FALSE(insert_->getBoundRect(polygon));
}

TEST_F(InsertTest, BoundsAreTheDrawingsInTheInsertsFrame) {
    ASSERT_TRUE(insert_->setBlock(":mtparts/part.pxl"));
    QPolygonF polygon;
    ASSERT_TRUE(insert_->getBoundRect(polygon));
    EXPECT_EQ(polygon, QPolygonF({{100, 50}, {110, 50}, {110, 60}, {100, 60}}));
}

// A click one tolerance to the right of the drawing's bounds still hits.
TEST_F(InsertTest, ClicksAtTheToleranceEdgeHit) {
    ASSERT_TRUE(insert_->setBlock(":mtparts/part.pxl"));
    const QPointF edge(112, 55);
    EXPECT_TRUE(insert_->hintTest(view_, edge, 2.0, nullptr, false, 0));
    EXPECT_EQ(view_.selectedEntity().object(), insert_.get());
    std::vector<EntityMouseEvent> events;
    EXPECT_TRUE(insert_->hintTest(view_, edge, 2.0, events, 0, false, EntityMouseEvent::Press));
    EXPECT_FALSE(insert_->hintTest(view_, QPointF(113, 55), 2.0, nullptr, false, 0));
}

TEST_F(InsertTest, ItsOwnMouseSignalAddsItsEventAfterTheDrawings) {
    ASSERT_TRUE(insert_->setBlock(":mtparts/part.pxl"));
    std::vector<EntityMouseEvent> events;
    ASSERT_TRUE(
        insert_->hintTest(view_, QPointF(105, 55), 1.0, events, 0, false, EntityMouseEvent::Press));
    EXPECT_TRUE(events.empty());
    insert_->setStatus(kx::DbObject::StatusPressListener, true);
    ASSERT_TRUE(
        insert_->hintTest(view_, QPointF(105, 55), 1.0, events, 0, false, EntityMouseEvent::Press));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].entity().object(), insert_.get());
    EXPECT_EQ(events[0].position(), QPointF(5, 5));
}

TEST_F(InsertTest, WindowSelectionNeedsTheWholeDrawing) {
    ASSERT_TRUE(insert_->setBlock(":mtparts/part.pxl"));
    const QPolygonF around(QRectF(90, 40, 30, 30));
    const QPolygonF half(QRectF(90, 40, 15, 30));
    EXPECT_TRUE(insert_->select(view_, around, false));
    EXPECT_FALSE(insert_->select(view_, half, false));
    EXPECT_TRUE(insert_->select(view_, half, true));
}

namespace {

// A view that picks the entities inside inserts.
class SubEntityView : public kx::View {
public:
    explicit SubEntityView(kx::Model& model) : View(model, nullptr) {}
    bool selectSubEntity() const override { return true; }
};

}  // namespace

// With sub-entity selection a click or a crossing window hits the insert's drawing, but the
// insert itself is not picked.
TEST_F(InsertTest, SubEntitySelectionLeavesTheInsertUnpicked) {
    ASSERT_TRUE(insert_->setBlock(":mtparts/part.pxl"));
    SubEntityView subView(model_);
    EXPECT_TRUE(insert_->hintTest(subView, QPointF(105, 55), 1.0, nullptr, false, 0));
    EXPECT_NE(subView.selectedEntity().object(), insert_.get());
    const QPolygonF half(QRectF(90, 40, 15, 30));
    EXPECT_TRUE(insert_->select(subView, half, true));
    EXPECT_NE(subView.selectedEntity().object(), insert_.get());
    // A window around the whole drawing still answers true: the caller picks the insert.
    EXPECT_TRUE(insert_->select(subView, QPolygonF(QRectF(90, 40, 30, 30)), false));
    // A miss stays a miss.
    EXPECT_FALSE(insert_->hintTest(subView, QPointF(130, 55), 1.0, nullptr, false, 0));

    // The ordinary view picks the insert for the same click and window.
    EXPECT_TRUE(insert_->hintTest(view_, QPointF(105, 55), 1.0, nullptr, false, 0));
    EXPECT_EQ(view_.selectedEntity().object(), insert_.get());
    view_.select(nullptr);
    EXPECT_TRUE(insert_->select(view_, half, true));
    EXPECT_EQ(view_.selectedEntity().object(), insert_.get());
}

// The insert's grips are its drawing's brush grips, bound to the insert.
TEST_F(InsertTest, GripsComeFromTheShownDrawing) {
    kx::EntityGrip empty(view_, nullptr);
    EXPECT_EQ(insert_->getGripPoints(empty), 0);
    EXPECT_EQ(empty.count() + empty.brushCount(), 0);

    writePart("brushed.pxl", R"d(r{ define{ singleton=false }
        interface{ properties{ fill{ type="brush" } level{ type="int" } } }
        content{ mtbox{ } } })d");
    ASSERT_TRUE(insert_->setBlock(":mtparts/brushed.pxl"));
    // Brush grips are made for gradients, in the fill editor.
    ASSERT_EQ(insert_->set("fill", Variable(kx::KxBrush(QBrush(QLinearGradient(0, 0, 1, 1))))),
              kx::RES_SUCCESS);
    view_.addEditorSupport("FillEditor");
    view_.setEditor("FillEditor");
    kx::EntityGrip grip(view_, insert_.get());
    EXPECT_EQ(insert_->getGripPoints(grip), 1);
    ASSERT_EQ(grip.brushCount(), 1);
    EXPECT_EQ(grip.brushAt(0)->fieldName(), "fill");
    EXPECT_TRUE(grip.brushAt(0)->brushRef()->value().object().is(insert_.get()));

    // A drawing without brush properties gives none.
    ASSERT_TRUE(insert_->setBlock(":mtparts/part.pxl"));
    kx::EntityGrip plain(view_, nullptr);
    EXPECT_EQ(insert_->getGripPoints(plain), 0);
    EXPECT_EQ(plain.brushCount(), 0);
}

// The data cache reaches subscribers by a cast; the insert hands what it gets to its drawing.
TEST_F(InsertTest, DataGoesOnToTheShownDrawing) {
    kx::IDataSubscriber* subscriber =
        dynamic_cast<kx::IDataSubscriber*>(static_cast<kx::DbObject*>(insert_.get()));
    ASSERT_NE(subscriber, nullptr);
    kx::IDataSource::Field field;
    field.name = "f";
    // Nothing shown: nothing taken.
    subscriber->onDataInit("f", field);
    EXPECT_FALSE(subscriber->onDataChanged("f", Variable(1LL), kx::DateTime(), 0, ""));
    EXPECT_FALSE(subscriber->onDataQuery(kx::Data()));

    blockreftest::RecordingVMFactory machines;
    writePart("scripted.pxl", R"d(r{ define{ singleton=false }
        script{ onInit{ code="init()" } }
        content{ mtbox{ } } })d");
    ASSERT_TRUE(insert_->setBlock(":mtparts/scripted.pxl"));
    auto* vm = dynamic_cast<blockreftest::RecordingVM*>(insert_->block().classDefine()->vm());
    ASSERT_NE(vm, nullptr);
    vm->calls.clear();
    vm->boundAt.clear();
    subscriber->onDataInit("f", field);
    EXPECT_TRUE(subscriber->onDataChanged("tank.level", Variable(2.5), kx::DateTime(), 0, ""));
    EXPECT_TRUE(subscriber->onDataQuery(kx::Data()));
    EXPECT_EQ(vm->calls,
              (std::vector<std::string>{"dataInit", "dataChanged tank.level", "dataQuery"}));
    for (kx::BlockRef* bound : vm->boundAt) EXPECT_EQ(bound, &insert_->block());
    // The registered drawing class owns the recording machine: drop it while the factory lives.
    kx::ClassDefine* drawingClass = insert_->block().classDefine();
    insert_.reset();
    delete drawingClass;
}
