#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "classdef_testsupport.h"
#include "kx/base/appinfo.h"
#include "kx/base/encoding.h"
#include "kx/data/data.h"
#include "kx/entity/dbinsert.h"
#include "kx/entity/entity.h"
#include "kx/model/blockref.h"
#include "kx/model/model.h"
#include "kx/value/variable.h"
#include "kx/view/view.h"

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
        : boxClass_(classdeftest::makeClass("mtbox", "", "", &Box::create)), view_(model_) {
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

    void writePart(const std::string& name) {
        kx::Data tree;
        ASSERT_TRUE(tree.readFromString("r{ define{ singleton=false } content{ mtbox{ } } }"));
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
    // The same name again keeps the drawing.
    ASSERT_TRUE(insert_->setBlock(":mtparts/part.pxl"));
    EXPECT_EQ(&insert_->block(), shown);
    // Another one replaces it.
    ASSERT_EQ(insert_->set("block", Variable(":mtparts/other.pxl")), kx::RES_SUCCESS);
    EXPECT_NE(&insert_->block(), shown);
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
    EXPECT_EQ(view_.selectedEntity(), insert_.get());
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
    EXPECT_EQ(events[0].entity, insert_.get());
    EXPECT_EQ(events[0].point, QPointF(5, 5));
}

TEST_F(InsertTest, WindowSelectionNeedsTheWholeDrawing) {
    ASSERT_TRUE(insert_->setBlock(":mtparts/part.pxl"));
    const QPolygonF around(QRectF(90, 40, 30, 30));
    const QPolygonF half(QRectF(90, 40, 15, 30));
    EXPECT_TRUE(insert_->select(view_, around, false));
    EXPECT_FALSE(insert_->select(view_, half, false));
    EXPECT_TRUE(insert_->select(view_, half, true));
}
