/*
 * Exercises what a drawing answers about its contents: look-up by path, hit tests, polygon
 * selection, bounds and painting, followed by grouping, ungrouping and the grips of its own
 * brushes. Most tests share a fixture that attaches an empty drawing to a scene's model and fills
 * it with boxes, frames and sets. The order of appending is the stacking order, so an entity added
 * later lies above the earlier ones. Results are read from returned lists, the view's selection,
 * draw counters on the boxes and the model's undo history.
 */
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "entity_testsupport.h"
#include "kx/base/runmode.h"
#include "kx/data/data.h"
#include "kx/entity/dbinsert.h"
#include "kx/entity/setgrouping.h"
#include "kx/model/actionhistory.h"
#include "kx/model/blockref.h"
#include "kx/object/classdefine.h"
#include "kx/value/values.h"

using entitytest::Box;
using entitytest::Frame;
using entitytest::poly;
using entitytest::Scene;
using kx::BlockRef;
using kx::DbEntity;
using kx::DbObject;
using kx::DbObjectReader;
using kx::DbSet;
using kx::EntityMouseEvent;
using kx::Variable;

namespace {

// A box that counts as a design-time entity.
class DesignBox : public Box {
public:
    // Has no class definition, so such a box is built directly and not through createObject().
    explicit DesignBox(const QRectF& rect) : Box(rect, nullptr, nullptr) {}
    bool isDesignEntity() const override { return true; }
};

// A drawing shown by a scene's model, with boxes of a cloneable class.
class DrawingQuery : public ::testing::Test {
protected:
    // Both classes must be registered before box() and frame() run, since these create their
    // objects by class name.
    DrawingQuery()
        : boxClass_(classdeftest::makeClass("bq.box", "", entitytest::shapeClassText(),
                                            entitytest::makeBox)),
          frameClass_(
              classdeftest::makeClass("bq.frame", "", entitytest::shapeClassText(), makeFrame)) {
        kx::setRunMode(false);
        block_ = new BlockRef();
        scene_.model.attach(*block_);
    }

    static DbObject* makeFrame(kx::ClassDefine* classDefine, kx::IObjectContainer* container) {
        // Every frame starts with this rectangle in its own coordinates; the bounds tests count on
        // its size of 4 by 4.
        return new Frame(QRectF(0, 0, 4, 4), classDefine, container);
    }

    // Appends on top of what is already there. A null target means the drawing itself, which
    // cannot be written as the default argument because block_ is a non-static member.
    Box* box(const std::string& id, const QRectF& rect, kx::IObjectContainer* into = nullptr) {
        auto* made = static_cast<Box*>(kx::createObject("bq.box", nullptr));
        made->rect = rect;
        if (!id.empty()) made->setId(id);
        if (!into) into = block_;
        EXPECT_TRUE(into->append(made, false));
        return made;
    }

    Frame* frame(const std::string& id, const QPointF& base) {
        auto* made = static_cast<Frame*>(kx::createObject("bq.frame", nullptr));
        made->setId(id);
        // The base places the frame: with base (20, 0) its own rectangle (0, 0, 4, 4) covers x
        // from 20 to 24 in the drawing.
        made->setBase(base);
        EXPECT_TRUE(block_->append(made, false));
        return made;
    }

    DbSet* set(const std::string& id, kx::IObjectContainer* into = nullptr) {
        auto* made = static_cast<DbSet*>(kx::createObject("set", nullptr));
        made->setId(id);
        if (!into) into = block_;
        EXPECT_TRUE(into->append(made, false));
        return made;
    }

    std::vector<std::string> undoNames() {
        std::vector<std::string> names;
        scene_.model.actionHistory().getUndoList(names);
        return names;
    }

    // Members are destroyed in reverse order, so the scene with its model and entities goes first
    // and the class definitions they were made from go last. Keep both above scene_.
    std::unique_ptr<kx::ClassDefine> boxClass_;
    std::unique_ptr<kx::ClassDefine> frameClass_;
    Scene scene_;
    BlockRef* block_ = nullptr;
};

// ---- finding

TEST_F(DrawingQuery, FindFollowsDottedPathsThroughSets) {
    DbSet* s1 = set("s1");
    Box* p2 = box("p2", QRectF(0, 0, 1, 1), s1);
    DbSet* inner = set("in", s1);
    // Nested two deep, so that "s1.in.deep" has to pass through one set into another.
    Box* deep = box("deep", QRectF(0, 0, 1, 1), inner);
    box("p3", QRectF(0, 0, 1, 1), s1);
    Box* plain = box("b1", QRectF(0, 0, 1, 1));
    // An id with a dot is found as it is before any set is asked.
    Box* dotted = box("s1.p3", QRectF(0, 0, 1, 1));
    const BlockRef& constBlock = *block_;

    struct Case {
        const char* path;
        const DbObject* expected;
    };
    const Case cases[] = {
        {"s1", s1},         {"s1.p2", p2},        {"s1.in.deep", deep}, {"b1", plain},
        {"b1.p2", nullptr}, {"s1.none", nullptr}, {"none", nullptr},    {"none.p2", nullptr},
        {"s1.", nullptr},   {"s1.p3", dotted},    {"", nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(block_->find(c.path), c.expected) << c.path;
        EXPECT_EQ(constBlock.find(c.path), c.expected) << c.path;
        // Starts out on a known object, so a failed look-up that cleared or changed the reader
        // would show.
        DbObjectReader reader = plain;
        EXPECT_EQ(constBlock.find(c.path, reader), c.expected != nullptr) << c.path;
        // A failed look-up leaves the reader as it was.
        EXPECT_EQ(reader.object(), c.expected ? c.expected : plain) << c.path;
    }
}

// ---- hit tests

TEST_F(DrawingQuery, CollectingHitTestListsTheUpperEntityFirst) {
    Box* lower = box("lower", QRectF(0, 0, 10, 10));
    Box* upper = box("upper", QRectF(5, 5, 10, 10));
    box("apart", QRectF(50, 50, 10, 10));
    std::vector<DbEntity*> hits{nullptr};
    // The point (7, 7) lies in lower, which spans 0 to 10, and in upper, which spans 5 to 15, but
    // not in the box at 50.
    ASSERT_TRUE(block_->hintTest(scene_.view, QPointF(7, 7), 0.5, nullptr, hits));
    // The list is appended to, not emptied.
    EXPECT_EQ(hits, (std::vector<DbEntity*>{nullptr, upper, lower}));

    std::vector<DbEntity*> none;
    EXPECT_FALSE(block_->hintTest(scene_.view, QPointF(30, 30), 0.5, nullptr, none));
    EXPECT_TRUE(none.empty());

    // With a mode in place of a list the test stops at one entity and makes it the view's
    // selection.
    EXPECT_TRUE(block_->hintTest(scene_.view, QPointF(7, 7), 0.5, nullptr, 0));
    EXPECT_EQ(scene_.view.selectedEntity().object(), upper) << "stops at the topmost hit";
    EXPECT_FALSE(block_->hintTest(scene_.view, QPointF(30, 30), 0.5, nullptr, 0));
    // A mode asks for entities with those status bits only.
    lower->setStatus(kx::DbObject::StatusPressListener, true);
    // Clears the earlier result, so the selection checked next can only come from the following
    // call. That call passes over upper, which lies on top but lacks the status bit.
    scene_.view.select(nullptr);
    EXPECT_TRUE(block_->hintTest(scene_.view, QPointF(7, 7), 0.5, nullptr,
                                 kx::DbObject::StatusPressListener));
    EXPECT_EQ(scene_.view.selectedEntity().object(), lower);
}

TEST_F(DrawingQuery, DesignEntitiesAreHitOnlyInTheViewsOwnDrawing) {
    // The same design box, once in the view's drawing and once in a drawing shown elsewhere.
    auto* own = new DesignBox(QRectF(0, 0, 10, 10));
    block_->append(own, false);
    // Never attached to the scene's model, so for this view it is a foreign drawing.
    BlockRef inner;
    auto* shown = new DesignBox(QRectF(0, 0, 10, 10));
    inner.append(shown, false);
    kx::View& view = scene_.view;
    const QPointF at(5, 5);

    std::vector<DbEntity*> hits;
    EXPECT_TRUE(block_->hintTest(view, at, 0.5, nullptr, hits));
    EXPECT_FALSE(inner.hintTest(view, at, 0.5, nullptr, hits));
    // Both calls wrote to the same list; the single entry shows that the foreign drawing added
    // nothing.
    EXPECT_EQ(hits, std::vector<DbEntity*>{own});
    EXPECT_TRUE(block_->hintTest(view, at, 0.5, nullptr, 0));
    EXPECT_FALSE(inner.hintTest(view, at, 0.5, nullptr, 0));
    std::vector<EntityMouseEvent> events;
    EXPECT_EQ(block_->hintTestForEvent(view, at, 0.5, events, 0, EntityMouseEvent::Press), own);
    EXPECT_EQ(inner.hintTestForEvent(view, at, 0.5, events, 0, EntityMouseEvent::Press), nullptr);
}

TEST_F(DrawingQuery, MouseEventsGoToTheTopmostListenerElseTheLowestHit) {
    Box* bottom = box("bottom", QRectF(0, 0, 10, 10));
    Box* middle = box("middle", QRectF(0, 0, 10, 10));
    box("top", QRectF(0, 0, 10, 10));
    std::vector<EntityMouseEvent> events;
    const unsigned press = EntityMouseEvent::Press;

    // All three boxes cover the point. Without a listener the answer is the one appended first,
    // and no event is recorded for it.
    EXPECT_EQ(block_->hintTestForEvent(scene_.view, QPointF(5, 5), 0.5, events, 0, press), bottom)
        << "nobody listens: the lowest entity hit";
    EXPECT_TRUE(events.empty());

    middle->setStatus(kx::DbObject::StatusPressListener, true);
    // The box on top does not listen, so the search goes on down to middle. The level passed in is
    // 2, and the recorded event carries 3.
    EXPECT_EQ(block_->hintTestForEvent(scene_.view, QPointF(5, 5), 0.5, events, 2, press), middle);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].entity().object(), middle);
    EXPECT_EQ(events[0].level(), 3) << "one level below the drawing's";

    // A listener of other kinds does not qualify.
    events.clear();
    // The middle box listens for presses only, so a wheel event finds no listener and falls back
    // to the lowest hit.
    EXPECT_EQ(block_->hintTestForEvent(scene_.view, QPointF(5, 5), 0.5, events, 0,
                                       EntityMouseEvent::Wheel),
              bottom);
    EXPECT_EQ(block_->hintTestForEvent(scene_.view, QPointF(50, 5), 0.5, events, 0, press),
              nullptr);
}

// ---- selection

TEST_F(DrawingQuery, PolygonSelectionCollectsTopmostFirst) {
    Box* a = box("a", QRectF(0, 0, 10, 10));
    Box* b = box("b", QRectF(20, 0, 10, 10));
    Box* c = box("c", QRectF(5, 5, 20, 2));
    // The window reaches from -1 to 12. It holds a completely, cuts c, which runs from x 5 to 25,
    // and misses b, which starts at 20.
    const QPolygonF window = poly({{-1, -1}, {12, -1}, {12, 12}, {-1, 12}});

    std::vector<DbEntity*> inside;
    EXPECT_TRUE(block_->select(scene_.view, window, false, &inside, false));
    EXPECT_EQ(inside, std::vector<DbEntity*>{a});

    std::vector<DbEntity*> touching;
    EXPECT_TRUE(block_->select(scene_.view, window, true, &touching, false));
    // Crossing mode takes c as well, and c comes first because it was appended last.
    EXPECT_EQ(touching, (std::vector<DbEntity*>{c, a}));
    // The list is optional; without one the call still tells whether anything was found.
    EXPECT_TRUE(block_->select(scene_.view, window, true, nullptr, false));

    std::vector<DbEntity*> nothing;
    const QPolygonF away = poly({{100, 100}, {110, 100}, {110, 110}});
    EXPECT_FALSE(block_->select(scene_.view, away, true, &nothing, false));
    EXPECT_FALSE(block_->select(scene_.view, away, true, nullptr, false));
    (void)b;
}

TEST_F(DrawingQuery, WholeSelectionTestsTheDrawingsBoundsWithoutDesignEntities) {
    const QPolygonF around = poly({{-1, -1}, {31, -1}, {31, 11}, {-1, 11}});
    std::vector<DbEntity*> out;
    EXPECT_FALSE(block_->select(scene_.view, around, false, &out, true)) << "an empty drawing";

    box("a", QRectF(0, 0, 10, 10));
    box("b", QRectF(20, 0, 10, 10));
    // Design-time entities do not count for the drawing's extent.
    block_->append(new DesignBox(QRectF(100, 100, 5, 5)), false);
    // The boxes together span (0, 0) to (30, 10), which the polygon encloses. Had the design box
    // counted, the extent would reach 105 and the test would fail.
    EXPECT_TRUE(block_->select(scene_.view, around, false, &out, true));
    EXPECT_TRUE(out.empty()) << "the whole test lists nothing";

    // Ends at x 25 and so cuts through b: not enough for the whole drawing, but enough to touch
    // both boxes when crossing.
    const QPolygonF partly = poly({{-1, -1}, {25, -1}, {25, 11}, {-1, 11}});
    EXPECT_FALSE(block_->select(scene_.view, partly, false, &out, true));
    // Crossing ignores the whole flag.
    EXPECT_TRUE(block_->select(scene_.view, partly, true, &out, true));
    EXPECT_EQ(out.size(), 2u);
}

// ---- bounds

TEST_F(DrawingQuery, BoundsUniteVisibleEntitiesInDrawingCoordinates) {
    EXPECT_TRUE(block_->boundRect(true).isNull());

    Box* hidden = box("hidden", QRectF(-50, -50, 10, 10));
    // Were it counted, the bounds would begin at -50 instead of 0.
    hidden->setVisible(false);
    box("shown", QRectF(0, 0, 10, 5));
    block_->regen();
    EXPECT_EQ(block_->boundRect(true), QRectF(0, 0, 10, 5)) << "exactly the visible one";

    // A frame entity's own rectangle (0, 0, 4, 4) goes through its frame.
    Frame* moved = frame("f", QPointF(20, 0));
    // The frame adds x from 20 to 24 and y from 0 to 4, so the union with the 10 by 5 box is 24
    // wide and still 5 high.
    EXPECT_EQ(block_->boundRect(true), QRectF(0, 0, 24, 5));
    moved->setAngle(90);
    moved->setScaleX(2);
    block_->regen();
    // The expected rectangle is taken from the frame's own matrix. The check that it differs from
    // the unturned one guards against a matrix that ignores angle and scale, which would make the
    // comparison prove nothing.
    const QRectF turned = moved->matrix().mapRect(QRectF(0, 0, 4, 4));
    EXPECT_NE(turned, QRectF(20, 0, 4, 4));
    EXPECT_EQ(block_->boundRect(true), QRectF(0, 0, 10, 5).united(turned));
}

TEST_F(DrawingQuery, BoundsCacheKeepsEachKindApartUntilRegen) {
    Box* plain = box("plain", QRectF(0, 0, 10, 10));
    block_->append(new DesignBox(QRectF(40, 40, 10, 10)), false);
    const QRectF withoutDesign(0, 0, 10, 10);
    // The box at (40, 40) is 10 wide and high, which stretches the full extent to 50. Passing true
    // to boundRect() leaves such design entities out.
    const QRectF all(0, 0, 50, 50);

    // Either order answers each kind its own rectangle.
    EXPECT_EQ(block_->boundRect(true), withoutDesign);
    EXPECT_EQ(block_->boundRect(false), all);
    block_->regen();
    EXPECT_EQ(block_->boundRect(false), all);
    EXPECT_EQ(block_->boundRect(true), withoutDesign);

    // Kept until the drawing is told of a change.
    plain->rect = QRectF(0, 0, 20, 20);
    plain->regen();
    EXPECT_EQ(block_->boundRect(true), QRectF(0, 0, 20, 20)) << "an entity's regen reaches it";
    // The field is written without telling the drawing, so the cached 20 by 20 is still the right
    // answer until regen() is called.
    plain->rect = QRectF(0, 0, 30, 30);
    EXPECT_EQ(block_->boundRect(true), QRectF(0, 0, 20, 20));
    plain->regen();
    EXPECT_EQ(block_->boundRect(true), QRectF(0, 0, 30, 30));
    // Unchanged even though the plain box grew: at 30 by 30 it still lies within the 50 by 50
    // reached by the design box.
    EXPECT_EQ(block_->boundRect(false), all);
}

// ---- painting

TEST_F(DrawingQuery, PaintsVisibleEntitiesInDrawingOrder) {
    Box* first = box("first", QRectF(0, 0, 1, 1));
    Box* hidden = box("hidden", QRectF(0, 0, 1, 1));
    Box* last = box("last", QRectF(0, 0, 1, 1));
    hidden->setVisible(false);
    QImage image(4, 4, QImage::Format_ARGB32);
    // The painter only needs a valid target; the pixels are not looked at, the draw counters are.
    QPainter painter(&image);
    block_->draw(scene_.view, painter);
    EXPECT_EQ(first->calls.draws, 1);
    EXPECT_EQ(hidden->calls.draws, 0);
    EXPECT_EQ(last->calls.draws, 1);

    entitytest::TestEditor editor(entitytest::testEditorDefine(0), scene_.view, 0);
    block_->drawDesign(scene_.view, painter, &editor);
    // The counters cannot tell the order, but the editor's list can: first before last, with the
    // hidden box left out.
    EXPECT_EQ(editor.decorated, (std::vector<DbEntity*>{first, last}));
}

// ---- pictures of the drawing

TEST_F(DrawingQuery, ImageFilesAndPreviewsPaintTheDrawingThroughALentView) {
    Box* shown = box("shown", QRectF(0, 0, 10, 10));
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::wstring path = folder.filePath("drawing.png").toStdWString();
    ASSERT_TRUE(scene_.model.saveToImage(path, 40, 30));
    // Exactly one draw, so the picture is painted in a single pass.
    EXPECT_EQ(shown->calls.draws, 1);
    EXPECT_EQ(QImage(QString::fromStdWString(path)).size(), QSize(40, 30));

    // A saved drawing's preview without a class icon paints the model's drawing too.
    auto drawingClass = classdeftest::makeClass("bq.previewed", "", "r{ interface{ } }");
    BlockRef saved(drawingClass.get());
    kx::Data tree;
    // The block being saved is empty, while the box stands in the drawing of the model passed in.
    // Its counter rising from 1 to 2 shows which of the two was painted.
    ASSERT_EQ(saved.save(scene_.model, tree, false), kx::SaveDone);
    EXPECT_EQ(shown->calls.draws, 2);
    ASSERT_NE(tree.getValue("_thumbnail").toDataPtr(), nullptr);
    EXPECT_EQ(scene_.model.views().size(), 1u) << "the lent views are gone";
}

// ---- sets

TEST_F(DrawingQuery, MakeSetMovesClonesIntoANewSetAsOneAction) {
    // Its base (15, 25) becomes (5, 5) in a set based at (10, 20), because members are placed
    // relative to their set.
    Frame* entity = frame("f1", QPointF(15, 25));
    // No class: it cannot be cloned and stays where it is.
    auto* stranger = new Box(QRectF(0, 0, 1, 1), nullptr, nullptr);
    block_->append(stranger, false);
    DbObjectReader original = entity;
    // Mixes one entity that can be cloned, one that cannot and an empty reader; the last two are
    // passed over without making the call fail.
    std::vector<DbObjectReader> objects{entity, stranger, DbObjectReader()};

    DbSet* made = kx::makeSet(*block_, scene_.view, objects, QPointF(10, 20));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->base(), QPointF(10, 20));
    ASSERT_EQ(made->count(), 1);
    auto* member = dynamic_cast<Frame*>(made->at(0));
    ASSERT_NE(member, nullptr);
    EXPECT_NE(member, entity);
    EXPECT_EQ(member->base(), QPointF(5, 5));
    EXPECT_EQ(member->id(), "f1");
    EXPECT_EQ(made->container(), static_cast<kx::IObjectContainer*>(block_));
    // The stranger moved down to index 0 when the frame was taken out, and the set was added after
    // it.
    EXPECT_EQ(block_->count(), 2);
    EXPECT_EQ(block_->at(0), stranger);
    EXPECT_EQ(block_->at(1), made);
    // Erasing, cloning and adding the set form one history entry, so a single undo reverts them
    // together.
    EXPECT_EQ(undoNames(), std::vector<std::string>{"组合集合"});
    EXPECT_FALSE(scene_.model.actionHistory().hasOpenAction());

    // The erased entity waits in the history; undo brings it back and takes the set away.
    ASSERT_TRUE(original.isValid());
    EXPECT_EQ(original->container(), nullptr);
    DbObjectReader madeRef = made;
    ASSERT_TRUE(scene_.model.undo());
    EXPECT_EQ(block_->find("f1"), original.object());
    EXPECT_EQ(block_->count(), 2);
    EXPECT_EQ(madeRef->container(), nullptr);
    // After the undo only the history keeps the set, for a redo, so clearing it destroys the set.
    // The frame is back in the drawing and survives.
    scene_.model.actionHistory().clear();
    EXPECT_FALSE(madeRef.isValid());
    EXPECT_TRUE(original.isValid());
}

TEST_F(DrawingQuery, ExplodeSetListsItsMembersAsOneAction) {
    DbSet* group = set("g");
    group->setBase(QPointF(100, 0));
    box("m1", QRectF(0, 0, 1, 1), group);
    box("m2", QRectF(2, 0, 1, 1), group);
    box("m3", QRectF(4, 0, 1, 1), group);
    Box* after = box("after", QRectF(0, 0, 1, 1));
    DbObjectReader groupRef = group;

    // Holds an empty reader beforehand; a size of exactly 3 afterwards shows that the list is
    // replaced, not appended to.
    std::vector<DbObjectReader> out{DbObjectReader()};
    ASSERT_TRUE(kx::explodeSet(*block_, scene_.view, group, out));
    ASSERT_EQ(out.size(), 3u);
    const char* ids[] = {"m1", "m2", "m3"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(out[i]->id(), ids[i]);
        EXPECT_EQ(block_->at(i), out[i].object()) << "the members take the set's place";
    }
    // Three members stand where one set stood, so the box behind it moves from index 1 to 3.
    EXPECT_EQ(block_->at(3), after);
    // Members lose the set's base and so take it into their own rectangle: x 2 becomes 102 under a
    // base of (100, 0).
    EXPECT_EQ(static_cast<Box*>(out[1].object())->rect, QRectF(102, 0, 1, 1));
    EXPECT_EQ(groupRef->container(), nullptr);
    EXPECT_EQ(undoNames(), std::vector<std::string>{"分解集合"});

    // Undo takes the three members away and puts the set back whole.
    ASSERT_TRUE(scene_.model.undo());
    EXPECT_EQ(block_->count(), 2);
    EXPECT_EQ(block_->at(0), groupRef.object());
    EXPECT_EQ(group->count(), 3);
    // The listed objects have left the drawing but stay alive for a redo, which puts the same
    // objects back rather than making new ones.
    for (const DbObjectReader& member : out) EXPECT_EQ(member->container(), nullptr);
    ASSERT_TRUE(scene_.model.redo());
    EXPECT_EQ(block_->count(), 4);
    EXPECT_EQ(block_->at(0), out[0].object());
}

TEST_F(DrawingQuery, ExplodeSetWithoutASetKeepsTheList) {
    std::vector<DbObjectReader> out{DbObjectReader()};
    // Without a set nothing is exploded, and the answer is simply whether the list holds anything:
    // true with its one entry, false once it is cleared. The drawing passed in makes no
    // difference.
    EXPECT_TRUE(kx::explodeSet(*block_, scene_.view, nullptr, out));
    EXPECT_EQ(out.size(), 1u);
    EXPECT_TRUE(kx::explodeSet(BlockRef::none(), scene_.view, nullptr, out));
    out.clear();
    EXPECT_FALSE(kx::explodeSet(*block_, scene_.view, nullptr, out));
    std::vector<DbObjectReader> objects;
    EXPECT_EQ(kx::makeSet(BlockRef::none(), scene_.view, objects, QPointF()), nullptr);
    // None of these calls may leave an entry in the history, or the user would have an undo step
    // that does nothing.
    EXPECT_EQ(scene_.model.actionHistory().undoCount(), 0);
}

}  // namespace

namespace {

// ---- grips of the drawing's own brushes

TEST(DrawingGrips, EveryOwnBrushPropertyCountsAndBoundOnesGetAGrip) {
    // There is no fixture here, so the test sets the run mode itself.
    kx::setRunMode(false);
    auto drawingClass = classdeftest::makeClass("bq.drawing", "", R"d(r{ interface{ properties{
        level{ type="int" }
        fill{ type="brush" }
        back{ type="brush" }
    } } })d");
    Scene scene;
    {
        BlockRef block(drawingClass.get());
        kx::Data tree;
        ASSERT_TRUE(tree.readFromString("r{ level=3 }"));
        ASSERT_TRUE(block.reload(kx::Model::none(), tree, false));

        // Without an insert the brushes stay unbound: counted, but no grip.
        kx::EntityGrip unbound(scene.view, nullptr);
        // Two numbers are told apart: the return value counts the brush properties, fill and back
        // but not the int level, while the grip holds only those that are bound.
        EXPECT_EQ(kx::appendDrawingBrushGrips(block, unbound), 2);
        EXPECT_EQ(unbound.brushCount(), 0);

        std::unique_ptr<DbObject> insert(new Box(QRectF(), nullptr, nullptr));
        // The drawing gets a plain pointer; ownership stays with the local unique_ptr.
        block.setInsert(insert.get());
        // Brush grips are made for gradients, in the fill editor.
        const kx::KxBrush gradient{QBrush(QLinearGradient(0, 0, 1, 1))};
        ASSERT_EQ(block.set("fill", Variable(gradient)), kx::RES_SUCCESS);
        ASSERT_EQ(block.set("back", Variable(gradient)), kx::RES_SUCCESS);
        entitytest::useEditor(scene.view, "FillEditor");
        kx::EntityGrip grip(scene.view, nullptr);
        EXPECT_EQ(kx::appendDrawingBrushGrips(block, grip), 2);
        ASSERT_EQ(grip.brushCount(), 2);
        // Back comes before fill, although the class text lists fill first.
        EXPECT_EQ(grip.brushAt(0)->fieldName(), "back");
        EXPECT_EQ(grip.brushAt(0)->tooltip(), L"back 渐变填充");
        EXPECT_TRUE(grip.brushAt(0)->writeBack());
        EXPECT_EQ(grip.brushAt(1)->fieldName(), "fill");
        // The brush is bound to an object outside the drawing: its reference names the insert, not
        // the block.
        EXPECT_TRUE(grip.brushAt(1)->brushRef()->value().object().is(insert.get()));
        // The insert is declared after the block and is therefore destroyed before it, so the
        // pointer is taken back while both still exist.
        block.setInsert(nullptr);
        scene.view.setEditor("DefaultEditor");
    }
    BlockRef classless;
    kx::EntityGrip none(scene.view, nullptr);
    // A drawing without a class answers -1, which keeps it apart from a count of properties.
    EXPECT_EQ(kx::appendDrawingBrushGrips(classless, none), -1);
}

}  // namespace
