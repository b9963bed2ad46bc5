/*
 * Exercises AnchorPlug, a line end that is either free at a point or attached to a numbered slot
 * of an entity, along with the start and stop hooks of animation listeners. The text tests read a
 * plug from its comma-separated form and write it back. The follow tests put a shape with a
 * movable slot into a block, attach a plug by pointer or by id, and let update() resolve the
 * target and report whether anything changed. The marker test paints into an image and samples
 * pixels on both sides of the plug.
 */
#include <QImage>
#include <QPainter>
#include <cstring>

#include "entity_testsupport.h"
#include "kx/entity/connectoranchor.h"
#include "kx/entity/lineendmarkers.h"
#include "kx/model/blockref.h"
#include "kx/object/classdefine.h"
#include "kx/timer/animateframelistener.h"

using entitytest::Box;
using kx::AnchorPlug;
using kx::BlockRef;

namespace {

// A box with one anchor slot whose place and direction the test chooses.
class SlotShape : public Box, public kx::IAnchorSlotProvider {
public:
    SlotShape(kx::ClassDefine* classDefine, kx::IObjectContainer* container)
        : Box(QRectF(0, 0, 10, 10), classDefine, container) {}

    // The default slot is the middle of the box's right edge. Tests change it without touching the
    // rectangle, so the slot can move while the bounds stay.
    QPointF slot{10, 5};
    bool horizontal = true;

    bool anchorSlotAt(int index, QPointF& point, bool& leavesHorizontally,
                      QRectF* bounds) const override {
        // Only slot 0 exists; for any other index the outputs are left unwritten. The bounds are
        // optional and may be null.
        if (index != 0) return false;
        point = slot;
        leavesHorizontally = horizontal;
        if (bounds) *bounds = rect;
        return true;
    }
};

kx::DbObject* makeSlotShape(kx::ClassDefine* classDefine, kx::IObjectContainer* container) {
    return new SlotShape(classDefine, container);
}

std::string textOf(const AnchorPlug& plug) {
    std::string text;
    plug.toString(text);
    return text;
}

// A plug in a known state, read from its text form.
AnchorPlug plugFrom(const std::string& text) {
    AnchorPlug plug;
    EXPECT_TRUE(plug.fromString(text)) << text;
    return plug;
}

bool sameBits(double a, double b) {
    // Comparing bytes is stricter than ==, which would for instance accept 0.0 for -0.0.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// ---- text form

TEST(AnchorPlugText, WritesSevenFieldsAndReadsThemBack) {
    struct Case {
        const char* read;
        const char* written;
    };
    // The fields are target id, anchor, x, y, mask, arrow and scale; when the text ends after y,
    // the last three become 3, 0 and 1. In the junk row "10px" reads as 10 and "junk" as 0. In the
    // last row the values wrap: 70000 - 65536 = 4464 for the 16-bit anchor, 300 - 256 = 44 and 257
    // - 256 = 1 for the 8-bit mask and arrow.
    const Case cases[] = {
        {"rect1,2,123.456789,50.25,27,1,1", "rect1,2,123.456789,50.25,27,1,1"},
        {",-1,10,20,3,0,1.5", ",-1,10,20,3,0,1.5"},
        // y keeps as many digits as x.
        {",-1,123.456,123.456,3,0,1", ",-1,123.456,123.456,3,0,1"},
        {"r1,2,10,20", "r1,2,10,20,3,0,1"},
        {",-1,4,5", ",-1,4,5,3,0,1"},
        // Numbers are read up to the first character that cannot belong to them.
        {"r1,2,10px,junk,27", "r1,2,10,0,27,0,1"},
        // Integers keep the width of their field.
        {"r1,70000,0,0,300,257", "r1,4464,0,0,44,1,1"},
    };
    for (const Case& c : cases) EXPECT_EQ(textOf(plugFrom(c.read)), c.written) << c.read;

    const AnchorPlug attached = plugFrom("r1,2,10,20");
    EXPECT_EQ(attached.targetId(), "r1");
    EXPECT_EQ(attached.anchor(), 2);
    EXPECT_EQ(attached.point(), QPointF(10, 20));
    EXPECT_EQ(attached.mask(), 3);
    EXPECT_EQ(attached.arrow(), 0);
    EXPECT_EQ(attached.scale(), 1.0);
    EXPECT_EQ(attached.target(), nullptr) << "found by the next update";
}

TEST(AnchorPlugText, FreeEndsDoNotDriftThroughSaves) {
    AnchorPlug plug;
    // None of these values has a short exact decimal form, and 0.1 + 0.2 differs from 0.3 in its
    // last bits, so a writer that rounds to a few digits fails here.
    plug.connectTo(QPointF(0.1 + 0.2, 1.0 / 3.0));
    plug.setScale(2.0 / 3.0);
    const std::string first = textOf(plug);
    EXPECT_EQ(first.front(), ',');
    AnchorPlug read = plugFrom(first);
    EXPECT_TRUE(sameBits(read.point().x(), 0.1 + 0.2));
    EXPECT_TRUE(sameBits(read.point().y(), 1.0 / 3.0));
    EXPECT_TRUE(sameBits(read.scale(), 2.0 / 3.0));
    EXPECT_EQ(read.mask(), 19);
    EXPECT_EQ(textOf(read), first);
}

TEST(AnchorPlugText, TooFewFieldsFailAndResetOnlyTheFlags) {
    // The starting flags 31, 2 and 3 all differ from the defaults, so the first pass shows the
    // reset. Four fields are the minimum; these texts have fewer. The id is cleared even for
    // "a,1", while the point and anchor keep their earlier values.
    AnchorPlug plug = plugFrom("r1,2,10,20,31,2,3");
    for (const char* text : {"a,1", ",-1,4", "", ","}) {
        EXPECT_FALSE(plug.fromString(text)) << text;
        EXPECT_EQ(plug.mask(), 3) << text;
        EXPECT_EQ(plug.arrow(), 0) << text;
        EXPECT_EQ(plug.scale(), 1.0) << text;
        EXPECT_TRUE(plug.targetId().empty()) << text;
        EXPECT_EQ(plug.point(), QPointF(10, 20)) << text;
        EXPECT_EQ(plug.anchor(), 2) << text;
    }
}

// ---- attaching and following

class AnchorPlugFollow : public ::testing::Test {
protected:
    // The class has to exist before an object can be created by its name. It is declared ahead of
    // the block and so destroyed after it, outliving the entities in the block.
    AnchorPlugFollow() : slotClass_(classdeftest::makeClass("bq.slot", "", "", makeSlotShape)) {
        shape_ = static_cast<SlotShape*>(kx::createObject("bq.slot", nullptr));
        block_.append(shape_, false);
    }

    std::unique_ptr<kx::ClassDefine> slotClass_;
    BlockRef block_;
    SlotShape* shape_ = nullptr;
};

TEST_F(AnchorPlugFollow, AttachingTakesTheSlotAndNamesTheEntity) {
    ASSERT_TRUE(shape_->id().empty());
    AnchorPlug plug(shape_, 0);
    EXPECT_EQ(plug.point(), QPointF(10, 5));
    EXPECT_EQ(plug.mask(), 27);
    EXPECT_EQ(plug.anchor(), 0);
    EXPECT_EQ(plug.target(), shape_);
    EXPECT_FALSE(shape_->id().empty()) << "the entity is given an id";
    EXPECT_EQ(plug.targetId(), shape_->id());

    shape_->horizontal = false;
    // The slot's direction is read when attaching, so the plug is connected again after the
    // change. The mask goes from 27 to 31, a difference of 4.
    plug.connectTo(shape_, 0);
    EXPECT_EQ(plug.mask(), 31);

    // No such slot: free where it is.
    plug.connectTo(shape_, 4);
    EXPECT_EQ(plug.mask(), 19);
    EXPECT_EQ(plug.anchor(), -1);
    EXPECT_TRUE(plug.targetId().empty());
    EXPECT_EQ(plug.target(), nullptr);
    EXPECT_EQ(plug.point(), QPointF(10, 5));

    // With no slot to take, a newly built plug ends up free at the origin, and the entity is not
    // given an id.
    Box plain(QRectF(), nullptr, nullptr);
    const AnchorPlug loose(&plain, 0);
    EXPECT_EQ(loose.point(), QPointF(0, 0));
    EXPECT_EQ(loose.anchor(), -1);
    EXPECT_EQ(loose.mask(), 19);
    EXPECT_TRUE(plain.id().empty());
}

TEST_F(AnchorPlugFollow, UpdateTakesUpMovesBeyondTheTolerance) {
    AnchorPlug plug(shape_, 0);
    EXPECT_TRUE(plug.update(&block_, nullptr)) << "the attachment is news once";
    EXPECT_FALSE(plug.update(&block_, nullptr));

    // A shift of 0.005 on each axis is ignored and the stored point stays at (10,5), so later
    // shifts are still measured from there. The 0.02 shift that follows is taken up, which puts
    // the tolerance between the two.
    shape_->slot = QPointF(10.005, 5.005);
    EXPECT_FALSE(plug.update(&block_, nullptr));
    EXPECT_EQ(plug.point(), QPointF(10, 5));
    shape_->slot = QPointF(10.02, 5);
    QRectF bounds;
    EXPECT_TRUE(plug.update(&block_, &bounds));
    EXPECT_EQ(plug.point(), QPointF(10.02, 5));
    EXPECT_EQ(bounds, QRectF(0, 0, 10, 10));
    EXPECT_FALSE(plug.update(&block_, nullptr));
}

TEST_F(AnchorPlugFollow, UpdateFindsTheTargetOfAReadPlugByIdOnce) {
    shape_->setId("s1");
    shape_->horizontal = false;
    // The text holds the point (1,2) and mask 27, both out of step with the shape. The first
    // update replaces them with the slot's (10,5) and its vertical direction.
    AnchorPlug plug = plugFrom("s1,0,1,2,27,1,1");
    EXPECT_TRUE(plug.update(&block_, nullptr));
    EXPECT_EQ(plug.target(), shape_);
    EXPECT_EQ(plug.point(), QPointF(10, 5));
    EXPECT_TRUE(plug.vertical());
    EXPECT_FALSE(plug.update(&block_, nullptr));

    // The target goes: the id is looked up again, finds nothing, and the plug is free.
    delete shape_;
    EXPECT_TRUE(plug.update(&block_, nullptr));
    EXPECT_TRUE(plug.targetId().empty());
    EXPECT_EQ(plug.point(), QPointF(10, 5));
    EXPECT_FALSE(plug.update(&block_, nullptr));
}

TEST(AnchorPlugMove, FreeMovesReportChangeOnce) {
    AnchorPlug plug;
    EXPECT_EQ(plug.mask(), 3);
    // A new plug already sits at (0,0), so this changes nothing and the mask stays 3; only the
    // move to (5,6) raises it to 19.
    plug.connectTo(QPointF(0, 0));
    EXPECT_EQ(plug.mask(), 3) << "the same point";
    plug.connectTo(QPointF(5, 6));
    EXPECT_EQ(plug.mask(), 19);
    EXPECT_TRUE(plug.update(nullptr, nullptr));
    EXPECT_FALSE(plug.update(nullptr, nullptr));

    // Connecting by id only records the name: nothing is looked up, so the point stays at (5,6).
    // The transform then moves the point by (1,1) and leaves the id alone.
    plug.connectTo("elsewhere", 3);
    EXPECT_EQ(plug.mask(), 19);
    EXPECT_EQ(plug.point(), QPointF(5, 6));
    plug.transfrom(QTransform::fromTranslate(1, 1));
    EXPECT_EQ(plug.point(), QPointF(6, 7));
    EXPECT_EQ(plug.targetId(), "elsewhere");
}

// ---- markers

TEST(AnchorPlugArrow, DrawsListedMarkersInThePenColour) {
    ASSERT_EQ(kx::lineEndMarkerCount(), 2);
    struct Case {
        int arrow;
        bool drawn;
    };
    // Arrow 0 means no marker and 1 to 2 pick from the list. 3 is the first number past its end
    // and 255 the largest the field can hold; both draw nothing.
    const Case cases[] = {{0, false}, {1, true}, {2, true}, {3, false}, {255, false}};
    for (const Case& c : cases) {
        QImage image(60, 40, QImage::Format_ARGB32);
        image.fill(Qt::white);
        AnchorPlug plug(QPointF(50, 20), 3);
        plug.setArrow(static_cast<uint8_t>(c.arrow));
        plug.setScale(3);
        {
            // The inner scope ends the painter before the pixels are read.
            QPainter painter(&image);
            // The line comes from the left, so the marker lies to the left of the plug.
            plug.drawArrow(painter, QPen(Qt::red), 0, 20);
        }
        // The plug is at x 50. The pixel 7 to its left must be red when a marker is drawn, and the
        // one 5 to its right must stay white in every case.
        EXPECT_EQ(image.pixelColor(43, 20) == QColor(Qt::red), c.drawn) << c.arrow;
        EXPECT_EQ(image.pixelColor(55, 20), QColor(Qt::white)) << c.arrow;
    }
}

// ---- animation listeners

class Listener : public kx::IAnimateFrameListener {
public:
    bool answer = true;
    int stops = 0;
    bool onStart() override { return answer; }
    void onStop() override { ++stops; }
    void onAnimateFrame(uint32_t) override {}
};

TEST(AnimateFrameListener, StopCallsTheHookEvenWhenNeverStarted) {
    Listener listener;
    listener.stop();
    EXPECT_EQ(listener.stops, 1);
    EXPECT_FALSE(listener.working());

    // A start refused by onStart leaves the listener idle and does not call onStop. The final
    // count is therefore 2: the stop before any start and the one after the accepted start.
    listener.answer = false;
    listener.start();
    EXPECT_FALSE(listener.working());
    listener.answer = true;
    listener.start();
    EXPECT_TRUE(listener.working());
    listener.stop();
    EXPECT_FALSE(listener.working());
    EXPECT_EQ(listener.stops, 2);
}

}  // namespace
