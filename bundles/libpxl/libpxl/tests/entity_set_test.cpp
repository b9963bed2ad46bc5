/*
 * Exercises kx::DbSet, an entity that holds other entities, using test shapes that count the hook
 * calls they receive. A member joins either through the container argument of its constructor or
 * through append, and its geometry is then read in the set's own frame, so several expected
 * numbers are member rectangles shifted by the set's base. The hit, paint and grip cases add a
 * Scene for its view. The file cases first register classes, because reading makes each member
 * from the class name stored in the data. Objects that others refer to are declared first, so that
 * they are destroyed last.
 */
#include <QImage>
#include <QPainter>

#include "entity_testsupport.h"
#include "kx/data/data.h"
#include "kx/model/blockref.h"
#include "kx/object/classdefine.h"
#include "kx/object/objectids.h"

using entitytest::Box;
using entitytest::ClipFrame;
using entitytest::expectNear;
using entitytest::Frame;
using entitytest::poly;
using entitytest::Scene;
using entitytest::TestEditor;
using kx::DbObject;
using kx::DbSet;
using kx::EntityMouseEvent;
using kx::IEditor;
using kx::Variable;

namespace {

// The members' ids in member order, with their recorded indices checked on the way.
std::vector<std::string> idsOf(const DbSet& set) {
    std::vector<std::string> ids;
    for (int i = 0; i < set.count(); ++i) {
        // A wrong index is reported without stopping the loop, so the caller still gets the whole
        // list to compare.
        EXPECT_EQ(set.at(i)->index(), i);
        ids.push_back(set.at(i)->id());
    }
    return ids;
}

// Passing the set as container makes the box a member during construction, with no append. The id
// is set afterwards, so it is checked against the ids already in the set, and a duplicate fails
// the expectation. An empty id leaves the box unnamed.
Box* newBox(DbSet* set, const std::string& id, const QRectF& rect = QRectF(0, 0, 10, 10)) {
    auto* box = new Box(rect, nullptr, set);
    if (!id.empty()) {
        EXPECT_TRUE(box->setId(id));
    }
    return box;
}

// ---- ids

TEST(EntityIds, UniqueIdsRaiseTheTrailingNumber) {
    // The names alone matter to these functions, so null objects are enough.
    kx::ObjectIdIndex ids{{"line5", nullptr},
                          {"line6", nullptr},
                          {"line", nullptr},
                          {"line0", nullptr},
                          {"a1", nullptr}};
    struct Case {
        const char* id;
        const char* expected;
    };
    // "line5" goes to 7 because 6 is taken too. A name without a number starts at 1, and the lone
    // 0 of "line0" is kept with a 1 put after it. "007" is not in the index but is raised all the
    // same, losing its zeros. The long run of nines is not raised either: it gets a 1 appended.
    const Case cases[] = {{"line5", "line7"},  {"line", "line1"},
                          {"line0", "line01"}, {"a1", "a2"},
                          {"007", "8"},        {"x99999999999999999999", "x999999999999999999991"}};
    for (const Case& c : cases) EXPECT_EQ(kx::uniqueObjectId(c.id, ids), c.expected) << c.id;

    std::string name;
    // An empty prefix makes no name. The prefix "a" is numbered from 1, and "a1" is taken, which
    // leaves "a2".
    EXPECT_FALSE(kx::makeObjectName("", ids, name));
    ASSERT_TRUE(kx::makeObjectName("a", ids, name));
    EXPECT_EQ(name, "a2");
}

// ---- members

TEST(EntitySet, MembersJoinAtConstructionAndAppend) {
    DbSet set(nullptr, nullptr);
    newBox(&set, "a");
    newBox(&set, "b");
    EXPECT_EQ(idsOf(set), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(set.at(2), nullptr);
    EXPECT_EQ(set.at(-1), nullptr);
    kx::DbObjectReader reader;
    EXPECT_FALSE(set.at(5, reader));
    ASSERT_TRUE(set.at(1, reader));
    EXPECT_EQ(reader.object(), set.at(1));

    // A duplicate id is renamed on append.
    auto* clash = new Box(QRectF(), nullptr, nullptr);
    // The box has no container yet, so nothing objects to the id here; the clash only arises on
    // append.
    clash->setId("a");
    ASSERT_TRUE(set.append(clash, false));
    EXPECT_EQ(clash->id(), "a1");
    EXPECT_EQ(clash->container(), &set);
    EXPECT_FALSE(set.append(clash, false));  // already a member
    EXPECT_EQ(set.count(), 3);

    // Ids are unique among members: a taken id is refused.
    EXPECT_FALSE(set.at(1)->setId("a"));
    EXPECT_TRUE(set.at(1)->setId("c"));
    EXPECT_EQ(set.find(std::string("c")), set.at(1));
    // Clearing the first id frees "a", so the second member can take it in the next step.
    EXPECT_TRUE(set.at(0)->setId(""));
    EXPECT_TRUE(set.at(1)->setId("a"));

    // Only entities join.
    classdeftest::TestObject plain(nullptr, nullptr);
    EXPECT_FALSE(set.append(&plain, false));
}

TEST(EntitySet, AutoNamesFollowTheClass) {
    auto* definition = new kx::ClassDefine("et.auto", "", L"", true, L"", &entitytest::makeBox, L"",
                                           L"", "", false);
    std::unique_ptr<kx::ClassDefine> autoClass(definition);
    autoClass->setPrefix("box");
    // Declared after autoClass, so the set goes first and its members never outlive the class they
    // point to.
    DbSet set(nullptr, nullptr);
    newBox(&set, "box1");
    auto* first = new Box(QRectF(), autoClass.get(), nullptr);
    auto* second = new Box(QRectF(), autoClass.get(), nullptr);
    auto* quiet = new Box(QRectF(), autoClass.get(), nullptr);
    // The second argument asks for a generated name. The prefix is "box" and "box1" is taken, so
    // the two boxes become "box2" and "box3". The third passes false and stays unnamed although
    // its class has the same prefix.
    ASSERT_TRUE(set.append(first, true));
    ASSERT_TRUE(set.append(second, true));
    ASSERT_TRUE(set.append(quiet, false));
    EXPECT_EQ(first->id(), "box2");
    EXPECT_EQ(second->id(), "box3");
    EXPECT_EQ(quiet->id(), "");
    set.clear();
}

TEST(EntitySet, ReorderClampsAndRenumbers) {
    DbSet set(nullptr, nullptr);
    for (const char* id : {"a", "b", "c", "d"}) newBox(&set, id);
    // Index -3 is clamped to 0, which brings "c" to the front. Below, 99 is clamped to the last
    // place, 3, and sends it to the end; index 1 then puts it between "a" and "b". The others keep
    // their relative order each time.
    set.at(2)->setIndex(-3);
    EXPECT_EQ(idsOf(set), (std::vector<std::string>{"c", "a", "b", "d"}));
    set.at(0)->setIndex(99);
    EXPECT_EQ(idsOf(set), (std::vector<std::string>{"a", "b", "d", "c"}));
    set.at(3)->setIndex(1);
    EXPECT_EQ(idsOf(set), (std::vector<std::string>{"a", "c", "b", "d"}));
    Box stranger(QRectF(), nullptr, nullptr);
    // An entity that is not a member cannot be moved, whether the set has members or not.
    EXPECT_FALSE(set.moveMember(&stranger, 0));
    DbSet empty(nullptr, nullptr);
    EXPECT_FALSE(empty.moveMember(&stranger, 0));
}

TEST(EntitySet, RemovingRenumbersAndInvalidatesBounds) {
    DbSet set(nullptr, nullptr);
    newBox(&set, "a", QRectF(0, 0, 1, 1));
    Box* middle = newBox(&set, "b", QRectF(0, 0, 50, 50));
    newBox(&set, "c", QRectF(0, 0, 2, 2));
    // Asking for the bounds before the erasure matters: a result kept from this call would still
    // be 50 by 50 at the end of the test.
    EXPECT_EQ(set.boundRect(), QRectF(0, 0, 50, 50));
    middle->erase();
    EXPECT_EQ(idsOf(set), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(set.find(std::string("b")), nullptr);
    EXPECT_EQ(set.boundRect(), QRectF(0, 0, 2, 2));
}

TEST(EntitySet, LookupByPathAndById) {
    DbSet outer(nullptr, nullptr);
    outer.setId("top");
    auto* pump = new DbSet(nullptr, &outer);
    pump->setId("pump1");
    auto* valve = new DbSet(nullptr, pump);
    valve->setId("valve2");
    Box* label = newBox(valve, "label");
    Box* leaf = newBox(&outer, "leaf");

    // Constness picks the overload of find. Through this reference a dotted string is walked set
    // by set, while the same call on the non-const object compares the whole string with the ids
    // of its direct members.
    const DbSet& constOuter = outer;
    EXPECT_EQ(constOuter.find(std::string("pump1.valve2.label")), label);
    EXPECT_EQ(constOuter.find(std::string("leaf")), leaf);
    EXPECT_EQ(constOuter.find(std::string("leaf.x")), nullptr);  // leaf is not a set
    EXPECT_EQ(constOuter.find(std::string("nope.label")), nullptr);
    EXPECT_EQ(outer.find(std::string("pump1.valve2.label")), nullptr);  // exact ids only
    kx::DbObjectReader reader;
    EXPECT_TRUE(constOuter.find("pump1", reader));
    EXPECT_EQ(reader.object(), pump);

    std::string path;
    // The path up includes the id of the outermost set, "top". A path given to find leaves it out,
    // because the search already starts inside that set.
    ASSERT_TRUE(label->getIdPath(path));
    EXPECT_EQ(path, "top.pump1.valve2.label");
}

TEST(EntitySet, ModelComesFromTheBlock) {
    // Declared before the scene, so the class outlives the model to which the block is attached.
    auto topClass = classdeftest::makeClass("et.settop", "", "r{ define{ singleton=false } }");
    Scene scene;
    auto* block = new kx::BlockRef(topClass.get());
    scene.model.attach(*block);
    auto* outer = new DbSet(nullptr, nullptr);
    block->append(outer, false);
    auto* inner = new DbSet(nullptr, outer);
    // Neither set was given a model. It is reached through the containers: from inner to outer,
    // then to the block, then to the model the block is attached to.
    EXPECT_EQ(outer->model(), &scene.model);
    EXPECT_EQ(inner->model(), &scene.model);
    DbSet alone(nullptr, nullptr);
    EXPECT_EQ(alone.model(), nullptr);
}

// ---- bounds

TEST(EntitySet, BoundsUniteMembersInTheSetFrame) {
    DbSet set(nullptr, nullptr);
    QRectF untouched(1, 2, 3, 4);
    EXPECT_EQ(set.boundRect(), QRectF());
    newBox(&set, "a", QRectF(0, 0, 10, 10));
    auto* frame = new Frame(QRectF(0, 0, 2, 2), nullptr, &set);
    // The frame's 2 by 2 rectangle now covers 20 to 22 on both axes of the set. United with "a",
    // which covers 0 to 10, that gives 0 to 22; the hidden box at 100 does not count.
    frame->setBase(QPointF(20, 20));
    auto* hidden = newBox(&set, "h", QRectF(100, 100, 1, 1));
    hidden->setVisible(false);
    set.regen();
    EXPECT_EQ(set.boundRect(), QRectF(0, 0, 22, 22));

    // boundRect answers in the set's own coordinates, but the polygon of getBoundRect is in those
    // of its container, so only the latter shifts by the base: x starts at 5 and the size stays
    // 22.
    set.setBase(QPointF(5, 0));
    QPolygonF polygon;
    ASSERT_TRUE(set.getBoundRect(polygon));
    EXPECT_EQ(polygon.boundingRect(), QRectF(5, 0, 22, 22));
}

TEST(EntitySet, ClippingMaskGivesTheBounds) {
    DbSet set(nullptr, nullptr);
    newBox(&set, "a", QRectF(0, 0, 100, 100));
    auto* mask = new ClipFrame(QRectF(0, 0, 10, 10));
    ASSERT_TRUE(set.setMaskEntity(mask));
    // Setting the mask switched clipping on by itself. While it is on, the bounds are the mask's
    // 10 by 10 and not the member's 100 by 100.
    EXPECT_TRUE(set.clip());
    EXPECT_EQ(set.boundRect(), QRectF(0, 0, 10, 10));
    set.setClip(false);
    set.regen();
    EXPECT_EQ(set.boundRect(), QRectF(0, 0, 100, 100));
}

// ---- mask

TEST(EntitySet, MaskReplacesAndLeavesTheMembers) {
    DbSet set(nullptr, nullptr);
    set.setBase(QPointF(10, 10));
    auto* member = new ClipFrame(QRectF(0, 0, 5, 5), nullptr, &set);
    member->setBase(QPointF(3, 3));
    ASSERT_EQ(set.count(), 1);
    // A member that becomes the mask leaves the member list and loses its container.
    ASSERT_TRUE(set.setMaskEntity(member));
    EXPECT_EQ(set.count(), 0);
    EXPECT_EQ(set.maskEntity(), member);
    EXPECT_EQ(member->container(), nullptr);
    // The base is carried over from set coordinates into the mask's own relation to the set: 3 -
    // 10 = -7 on each axis.
    EXPECT_EQ(member->base(), QPointF(-7, -7));
    EXPECT_FALSE(set.setMaskEntity(member));
    // The reader follows the object and turns invalid once it is gone, which shows that taking the
    // mask away also disposes of it. The member pointer must not be used after that.
    kx::DbObjectReader watch(member);
    ASSERT_TRUE(set.setMaskEntity(nullptr));
    EXPECT_FALSE(watch.isValid());
    EXPECT_FALSE(set.clip());
}

TEST(EntitySet, MaskMustClip) {
    DbSet set(nullptr, nullptr);
    Box* box = newBox(&set, "b");
    // Box does not implement IClipableEntity. The refusal has to leave the set as it was, so the
    // box is still a member afterwards.
    EXPECT_FALSE(set.setMaskEntity(box));
    EXPECT_EQ(set.count(), 1);
    EXPECT_FALSE(set.setMaskEntity(&set));
}

// ---- hit tests

struct HitFixture {
    // The scene comes before the set, so the view still exists while the set and its members are
    // destroyed.
    Scene scene;
    DbSet set{nullptr, nullptr};
    Box* member = nullptr;
    // Null when the fixture is made without a mask; otherwise handed to the set.
    ClipFrame* mask = nullptr;

    // The member covers 0 to 100 and the mask 0 to 10. So (5, 5) lies in both, (50, 50) in the
    // member alone and (150, 150) in neither.
    explicit HitFixture(bool withMask) {
        member = newBox(&set, "m", QRectF(0, 0, 100, 100));
        if (withMask) {
            mask = new ClipFrame(QRectF(0, 0, 10, 10));
            set.setMaskEntity(mask);
        }
    }
};

TEST(EntitySetHit, ClippedSetTakesEventsOnlyInsideTheMask) {
    HitFixture f(true);
    // The member listens during the whole test, and (5, 5) lies in it as well. That no event names
    // it shows that a clipped set answers for itself and does not pass the press on.
    f.member->setStatus(DbObject::StatusPressListener, true);
    std::vector<EntityMouseEvent> events;
    EXPECT_FALSE(f.set.hintTest(f.scene.view, QPointF(50, 50), 0, events, 0, false,
                                EntityMouseEvent::Press));
    // Inside the mask, the set hits but nobody listens on the set: no event at all.
    EXPECT_TRUE(
        f.set.hintTest(f.scene.view, QPointF(5, 5), 0, events, 0, false, EntityMouseEvent::Press));
    EXPECT_TRUE(events.empty());
    f.set.setStatus(DbObject::StatusPressListener, true);
    EXPECT_TRUE(
        f.set.hintTest(f.scene.view, QPointF(5, 5), 0, events, 0, false, EntityMouseEvent::Press));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].entity().object(), &f.set);
}

TEST(EntitySetHit, UnclippedMembersAreHitAnywhereInnerFirst) {
    HitFixture f(false);
    f.member->setStatus(DbObject::StatusPressListener, true);
    std::vector<EntityMouseEvent> events;
    // The set passes its members a level one higher than its own: it was called with 2, so the
    // member reports 3. Neither needs the other's listener status here, and the set adds its own
    // event after the member's.
    EXPECT_TRUE(f.set.hintTest(f.scene.view, QPointF(50, 50), 0, events, 2, false,
                               EntityMouseEvent::Press));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].entity().object(), f.member);
    EXPECT_EQ(events[0].level(), 3);
    EXPECT_EQ(events[1].entity().object(), &f.set);
    EXPECT_EQ(events[1].level(), 2);

    // A listening set keeps its members quiet.
    events.clear();
    f.set.setStatus(DbObject::StatusPressListener, true);
    EXPECT_TRUE(f.set.hintTest(f.scene.view, QPointF(50, 50), 0, events, 0, false,
                               EntityMouseEvent::Press));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].entity().object(), &f.set);

    DbSet empty(nullptr, nullptr);
    // With neither members nor a mask there is nothing to hit, even at the origin with a tolerance
    // of 5.
    EXPECT_FALSE(empty.hintTest(f.scene.view, QPointF(0, 0), 5, events, 0, false, 0));
}

TEST(EntitySetHit, PickingRecordsTheSetInsteadOfTheMember) {
    HitFixture f(true);
    f.set.setClip(false);
    // Status mask 0 never consults the mask: a point outside the members misses.
    EXPECT_FALSE(f.set.hintTest(f.scene.view, QPointF(150, 150), 0, nullptr, false, 0));
    EXPECT_TRUE(f.set.hintTest(f.scene.view, QPointF(50, 50), 0, nullptr, false, 0));
    // The member under the point was what got hit, but the pick in the view names the set that
    // holds it.
    EXPECT_EQ(f.scene.view.selectedEntity().object(), &f.set);

    entitytest::TestFilter filter;
    // A refusing filter turns the hit into a miss. It is asked once, about the set, and never sees
    // the member.
    filter.accept = false;
    EXPECT_FALSE(f.set.hintTest(f.scene.view, QPointF(50, 50), 0, &filter, false, 0));
    ASSERT_EQ(filter.checked.size(), 1u);
    EXPECT_EQ(filter.checked[0], &f.set);

    // With a status mask the member's own record stays unless the set matches it.
    f.scene.view.select(nullptr);
    // Only the member carries the status asked for below, so the set does not replace the member's
    // pick.
    f.member->setStatus(DbObject::StatusPressListener, true);
    EXPECT_TRUE(f.set.hintTest(f.scene.view, QPointF(50, 50), 0, nullptr, false,
                               DbObject::StatusPressListener));
    EXPECT_EQ(f.scene.view.selectedEntity().object(), f.member);
}

TEST(EntitySetHit, PolygonSelectionThroughMembers) {
    HitFixture f(false);
    // The member is now drawn from 1000 to 1100 in x and from 0 to 100 in y, and the polygons
    // below are in these outer coordinates. The first one encloses it completely.
    f.set.setBase(QPointF(1000, 0));
    const QPolygonF window =
        poly({QPointF(990, -10), QPointF(1110, -10), QPointF(1110, 110), QPointF(990, 110)});
    EXPECT_TRUE(f.set.select(f.scene.view, window, false));
    const QPolygonF cut =
        poly({QPointF(1050, -10), QPointF(1200, -10), QPointF(1200, 50), QPointF(1050, 50)});
    // This polygon covers the member only from x = 1050 on and down to y = 50. Such a partial
    // overlap counts only when the last argument is true.
    EXPECT_FALSE(f.set.select(f.scene.view, cut, false));
    EXPECT_TRUE(f.set.select(f.scene.view, cut, true));
    EXPECT_EQ(f.scene.view.selectedEntity().object(), &f.set);
    f.set.setVisible(false);
    EXPECT_FALSE(f.set.select(f.scene.view, window, false));
}

// ---- painting

TEST(EntitySetPaint, MaskFirstThenClippedVisibleMembers) {
    HitFixture f(true);
    Box* hidden = newBox(&f.set, "h");
    hidden->setVisible(false);
    QImage image(8, 8, QImage::Format_ARGB32);
    // Declared after the image, so painting ends before the image it paints on is destroyed.
    QPainter painter(&image);
    f.set.draw(f.scene.view, painter);
    EXPECT_EQ(f.mask->calls.draws, 1);
    EXPECT_EQ(f.mask->clips, 1);
    EXPECT_EQ(f.member->calls.draws, 1);
    EXPECT_EQ(hidden->calls.draws, 0);
    // The mask's onClipChildren sets a clip rectangle on the painter; draw has to undo it, or
    // whatever is painted next would be cut as well.
    EXPECT_FALSE(painter.hasClipping());

    TestEditor editor(entitytest::testEditorDefine(0), f.scene.view, 0);
    f.set.drawDesign(f.scene.view, painter, &editor);
    // The design pass draws the mask once more, on top of the single time counted above, although
    // the mask gets no decoration of its own.
    EXPECT_EQ(f.mask->calls.draws, 2);
    // The member's hook, then the set's.
    ASSERT_EQ(editor.decorated.size(), 2u);
    EXPECT_EQ(editor.decorated[0], f.member);
    EXPECT_EQ(editor.decorated[1], &f.set);
}

// ---- grips and transforms

TEST(EntitySetGrip, DraggingTheBaseKeepsTheMembersInPlace) {
    Scene scene;
    // Plain grips are accepted only under certain editors, so without this the grip set would stay
    // empty.
    entitytest::useEditor(scene.view, "GripEditor");
    DbSet set(nullptr, nullptr);
    Box* box = newBox(&set, "b", QRectF(0, 0, 10, 10));
    kx::EntityGrip grip(scene.view, nullptr);
    // The box would offer two grips for its corners, but the set does not ask its members for
    // theirs.
    EXPECT_EQ(set.getGripPoints(grip), 1);  // the base grip only
    ASSERT_EQ(grip.count(), 1);
    EXPECT_EQ(grip.at(0)->fillBrush().color(), QColor(200, 50, 50, 255));
    QPointF target(4, 6);
    ASSERT_TRUE(set.setGripPoints(grip, 0, target, kx::GripDragEnd));
    EXPECT_EQ(set.base(), QPointF(4, 6));
    // The base moved by (4, 6), so the member's rectangle moves by (-4, -6) within the set. The
    // sum is unchanged, and the box is drawn where it was.
    EXPECT_EQ(box->rect, QRectF(-4, -6, 10, 10));
    EXPECT_TRUE(set.status(DbObject::StatusBaseMoved));
    QPointF other(1, 1);
    // Index 0 is the base grip; index 1 has nothing to act on in a set without a mask.
    EXPECT_FALSE(set.setGripPoints(grip, 1, other, kx::GripDragEnd));  // no mask
    // Leaves the grip editor while the set and its grips still exist.
    scene.view.setEditor("DefaultEditor");
}

TEST(EntitySetGrip, TransformGoesToTheMembersAndScaleDoesNothing) {
    DbSet set(nullptr, nullptr);
    set.setBase(QPointF(7, 7));
    Box* box = newBox(&set, "b", QRectF(0, 0, 10, 10));
    // The members take the transform and the set's frame stays, so the box doubles in size and the
    // base remains at (7, 7).
    set.transform(QTransform::fromScale(2, 2));
    EXPECT_EQ(box->rect, QRectF(0, 0, 20, 20));
    EXPECT_EQ(set.base(), QPointF(7, 7));
    set.scale(QPointF(0, 0), 3, 3);
    EXPECT_EQ(box->rect, QRectF(0, 0, 20, 20));
    // translate moves the frame and leaves the members' own numbers alone.
    set.translate(1, 2);
    EXPECT_EQ(set.base(), QPointF(8, 9));
    // offset is the counterpart: it shifts the members inside the frame, and the box goes from (0,
    // 0) to (1, 1).
    set.offset(1, 1);
    EXPECT_EQ(box->rect, QRectF(1, 1, 20, 20));
}

// ---- properties

TEST(EntitySet, ClipProperty) {
    DbSet set(nullptr, nullptr);
    Variable value;
    // A set that does not clip has nothing to save: the call succeeds but leaves the variable
    // empty.
    EXPECT_EQ(set.get("clip", value, kx::PRR_SAVE), kx::RES_SUCCESS);
    EXPECT_EQ(value.value(), nullptr);
    EXPECT_EQ(set.set("clip", Variable(true)), kx::RES_SUCCESS);
    EXPECT_TRUE(set.clip());
    EXPECT_NE(set.set("clip", Variable(std::string("x"))), kx::RES_SUCCESS);
    EXPECT_NE(set.set("other", Variable(true)), kx::RES_SUCCESS);
}

TEST(EntitySet, BuiltInClassMakesSets) {
    DbObject* made = kx::createObject("set", nullptr);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->isSet());
    EXPECT_TRUE(made->hasProperty("clip"));
    // The set was made without a container, so the test has to dispose of it itself.
    made->erase();
}

// ---- files

class SetFileTest : public ::testing::Test {
protected:
    // The classes must exist before a test body runs, since createObject and read look them up by
    // the names "et.box" and "et.clip".
    void SetUp() override {
        boxClass_ = classdeftest::makeClass("et.box", "", entitytest::shapeClassText(),
                                            entitytest::makeBox);
        clipClass_ = classdeftest::makeClass("et.clip", "", entitytest::shapeClassText(),
                                             entitytest::makeClipFrame);
    }

    // Makes the box through its registered class, which writing needs in order to name and store
    // it. The cast relies on "et.box" being made by makeBox. The result of setId is not checked,
    // so a duplicate id would leave the box unnamed.
    Box* box(DbSet* set, const std::string& id, const QRectF& rect) {
        auto* made = static_cast<Box*>(kx::createObject("et.box", set));
        made->setId(id);
        made->rect = rect;
        return made;
    }
    // The result has no container; the caller hands it to setMaskEntity.
    ClipFrame* clip(const QRectF& rect) {
        auto* made = static_cast<ClipFrame*>(kx::createObject("et.clip", nullptr));
        made->rect = rect;
        return made;
    }

    // The sets are locals of the test bodies and the classes belong to the fixture, so the classes
    // outlive the entities made from them.
    std::unique_ptr<kx::ClassDefine> boxClass_;
    std::unique_ptr<kx::ClassDefine> clipClass_;
};

TEST_F(SetFileTest, WriteAndReadBackWithMasksAndNestedSets) {
    DbSet source(nullptr, nullptr);
    source.setMaskEntity(clip(QRectF(0, 0, 50, 50)));
    box(&source, "first", QRectF(1, 1, 2, 2));
    auto* inner = static_cast<DbSet*>(kx::createObject("set", &source));
    inner->setId("inner");
    inner->setMaskEntity(clip(QRectF(0, 0, 5, 5)));
    box(inner, "deep", QRectF(3, 3, 1, 1));
    box(&source, "last", QRectF(7, 7, 2, 2));

    kx::Data tree("set");
    ASSERT_TRUE(source.write(tree));
    // The mask is stored apart from the members, so it does not count among the three in
    // "content".
    EXPECT_EQ(tree.const_at("mask").count(), 1);
    EXPECT_EQ(tree.const_at("content").count(), 3);

    DbSet copy(nullptr, nullptr);
    ASSERT_TRUE(copy.read(tree));
    ASSERT_NE(copy.maskEntity(), nullptr);
    EXPECT_EQ(static_cast<ClipFrame*>(copy.maskEntity())->rect, QRectF(0, 0, 50, 50));
    // The mask that reading puts in place no longer shows its base grip.
    EXPECT_FALSE(static_cast<ClipFrame*>(copy.maskEntity())->showBaseGripPoint());
    ASSERT_EQ(copy.count(), 3);
    EXPECT_EQ(copy.at(0)->id(), "first");
    EXPECT_EQ(copy.at(2)->id(), "last");
    EXPECT_EQ(static_cast<Box*>(copy.at(0))->rect, QRectF(1, 1, 2, 2));
    // Each member made by reading is told of the change; this one got exactly one such event,
    // after its stored values were in.
    EXPECT_EQ(static_cast<Box*>(copy.at(0))->calls.events, 1);
    ASSERT_TRUE(copy.at(1)->isSet());
    auto* innerCopy = static_cast<DbSet*>(copy.at(1));
    ASSERT_NE(innerCopy->maskEntity(), nullptr);
    EXPECT_EQ(static_cast<ClipFrame*>(innerCopy->maskEntity())->rect, QRectF(0, 0, 5, 5));
    EXPECT_EQ(idsOf(*innerCopy), (std::vector<std::string>{"deep"}));
    EXPECT_EQ(innerCopy->container(), &copy);
}

TEST_F(SetFileTest, ReadingSkipsWhatItCannotMake) {
    kx::Data tree("set");
    // The mask entry names a class that exists but whose entities cannot clip, so the set ends up
    // without a mask while the read still succeeds.
    tree.get("mask").push("et.box");
    kx::Data& content = tree.get("content");
    // No class has this name. The entry is passed over, and the members after it are still read.
    content.push("nosuch");
    content.push("et.box").setValue("id", "a");
    content.push("et.box").setValue("id", "a");
    content.push("et.box").setValue("id", "b");
    DbSet set(nullptr, nullptr);
    ASSERT_TRUE(set.read(tree));
    EXPECT_EQ(set.maskEntity(), nullptr);  // a box cannot clip
    // The second "a" is refused its id and stays unnamed.
    EXPECT_EQ(idsOf(set), (std::vector<std::string>{"a", "", "b"}));

    // Single bad entries are tolerated, but data without a "content" node fails the read.
    kx::Data noContent("set");
    DbSet other(nullptr, nullptr);
    EXPECT_FALSE(other.read(noContent));
}

TEST_F(SetFileTest, PasteKeepsMembersAndTheMaskOfPastedSets) {
    DbSet source(nullptr, nullptr);
    auto* inner = static_cast<DbSet*>(kx::createObject("set", &source));
    inner->setId("a");
    inner->setMaskEntity(clip(QRectF(0, 0, 5, 5)));
    box(inner, "x", QRectF(0, 0, 1, 1));
    box(&source, "b", QRectF(0, 0, 2, 2));
    kx::Data clipboard("clipboard");
    for (int i = 0; i < source.count(); ++i) {
        const DbObject* member = source.at(i);
        kx::Data& node = clipboard.push(member->classDefine()->entityName());
        // Each node is named after the member's class and receives its stored properties. A set
        // needs the further call to write, which puts its mask and members into the same node.
        member->classDefine()->writeObject(member, node, false);
        if (member->isSet()) static_cast<const DbSet*>(member)->write(node);
    }
    clipboard.push("nosuch");

    DbSet target(nullptr, nullptr);
    box(&target, "a", QRectF());
    // Starts with a leftover entry to show that append clears the list first: afterwards it holds
    // just the two pasted entities.
    std::vector<kx::DbObjectReader> created{kx::DbObjectReader(&target)};
    ASSERT_TRUE(target.append(clipboard, created));
    ASSERT_EQ(created.size(), 2u);
    ASSERT_EQ(target.count(), 3);
    // Pasted entities follow the existing box in clipboard order. The unknown last entry makes
    // nothing, so the count is 1 + 2 = 3.
    EXPECT_EQ(target.at(1), created[0].object());
    EXPECT_EQ(target.at(2)->id(), "b");
    auto* pasted = static_cast<DbSet*>(created[0].object());
    ASSERT_TRUE(pasted->isSet());
    ASSERT_NE(pasted->maskEntity(), nullptr);
    EXPECT_EQ(static_cast<ClipFrame*>(pasted->maskEntity())->rect, QRectF(0, 0, 5, 5));
    EXPECT_EQ(idsOf(*pasted), (std::vector<std::string>{"x"}));

    kx::Data empty("clipboard");
    // An empty clipboard fails, and the list is emptied here too, so no results of the earlier
    // paste remain in it.
    EXPECT_FALSE(target.append(empty, created));
    EXPECT_TRUE(created.empty());
}

// ---- explosion

TEST(EntitySetExplode, MembersStayWhereTheyWereDrawn) {
    auto topClass = classdeftest::makeClass("et.explode", "", "");
    kx::BlockRef block(topClass.get());
    // The neighbours before and after the set make the place visible where its members are put.
    auto* before = new Box(QRectF(), nullptr, nullptr);
    block.append(before, false);
    auto* set = new DbSet(nullptr, nullptr);
    block.append(set, false);
    auto* after = new Box(QRectF(), nullptr, nullptr);
    block.append(after, false);

    auto* plain = new Box(QRectF(1, 0, 1, 1), nullptr, set);
    auto* framed = new Frame(QRectF(0, 0, 2, 1), nullptr, set);
    framed->setBase(QPointF(3, 0));
    set->setBase(QPointF(10, 0));
    // With this angle and scale, the set's point (1, 0) lands two units from the base (10, 0),
    // along the y axis. A member that missed the turn, the scale or the base would end up
    // elsewhere.
    set->setAngle(90);
    set->setScaleX(2);
    set->setScaleY(2);
    // Where the members are drawn before the explosion, in the block's coordinates.
    QPolygonF plainBefore;
    plain->getBoundRect(plainBefore);
    // getBoundRect gives the polygon in the coordinates of the member's container, here the set;
    // the set's matrix takes it on to the block. This must happen before the explosion, which
    // changes the members' geometry and container.
    plainBefore = set->matrix().map(plainBefore);
    QPolygonF framedBefore;
    framed->getBoundRect(framedBefore);
    framedBefore = set->matrix().map(framedBefore);

    std::vector<kx::DbEntity*> out;
    ASSERT_TRUE(set->explode(block, out));
    EXPECT_EQ(set->count(), 0);
    ASSERT_EQ(out.size(), 2u);
    // The two members come out just before the set, which stays in the block without members:
    // before, plain, framed, set, after.
    EXPECT_EQ(block.count(), 5);
    EXPECT_EQ(block.at(1), plain);
    EXPECT_EQ(block.at(2), framed);
    EXPECT_EQ(block.at(3), set);
    EXPECT_EQ(plain->container(), &block);

    QPolygonF plainAfter;
    plain->getBoundRect(plainAfter);
    QPolygonF framedAfter;
    framed->getBoundRect(framedAfter);
    // The plain box has no frame, so the turn is worked into an upright rectangle whose corners
    // may start at another one than before. Only the outlines are compared. The framed one keeps
    // its turn in its own frame, so its corners must match one by one.
    const QRectF plainMoved = plainAfter.boundingRect();
    const QRectF plainDrawn = plainBefore.boundingRect();
    expectNear(plainMoved.topLeft(), plainDrawn.topLeft());
    expectNear(plainMoved.bottomRight(), plainDrawn.bottomRight());
    for (int i = 0; i < 4; ++i) expectNear(framedAfter[i], framedBefore[i]);

    EXPECT_FALSE(set->explode(kx::BlockRef::none(), out));
}

}  // namespace
