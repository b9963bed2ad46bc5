// The selection editor's selection, frame, hover, command hand-over and painting, on an
// offscreen view at base (0, 0).

#include <gtest/gtest.h>

#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "classdef_testsupport.h"
#include "entity_testsupport.h"
#include "kx/base/runmode.h"
#include "kx/edit/command.h"
#include "kx/edit/selecteditor.h"
#include "kx/entity/connectoranchor.h"
#include "kx/entity/set.h"
#include "kx/init.h"
#include "kx/model/actionhistory.h"
#include "kx/model/blockref.h"
#include "kx/model/model.h"
#include "kx/object/classdefine.h"
#include "kx/view/ideadapter.h"
#include "kx/view/uiview.h"
#include "view_testsupport.h"

namespace {

using entitytest::Box;
using entitytest::Frame;
using kx::DbObjectReader;
using kx::SelectEditor;
using kx::View;

// A box with a tooltip on each of two grips: top-left "tl" and bottom-right "br".
class TipBox : public Box {
public:
    using Box::Box;

protected:
    // Grip 0 is the top-left corner and grip 1 the bottom-right, so a test can tell from the
    // tooltip text which grip answered a hover. The return value matches the number of grips
    // appended and has to change with them.
    int onGetGripPoints(kx::IGripSet& grip) override {
        grip.append(kx::GripPoint::Type(1), rect.topLeft(), L"tl", QColor(), 17);
        grip.append(kx::GripPoint::Type(1), rect.bottomRight(), L"br", QColor(), 17);
        return 2;
    }
};

// A box that offers anchor plugs, as a connector does.
class PlugBox : public TipBox, public kx::IAnchorPlugProvider {
public:
    using TipBox::TipBox;
    int anchorPlugCount() const override { return 2; }
    // Masking with 1 maps an index of either parity onto the two array slots, so the returned
    // reference stays inside plugs_ even for 2 (slot 0) or -1 (slot 1).
    kx::AnchorPlug& anchorPlugAt(int index) override { return plugs_[index & 1]; }
    // Both move overloads refuse, because the tests use this class just for the fact that it
    // implements the provider interface; its plugs never have to go anywhere.
    bool onMoveAnchorPlugTo(int, const QPointF&) override { return false; }
    bool onMoveAnchorPlugTo(int, kx::DbEntity*, int) override { return false; }

private:
    kx::AnchorPlug plugs_[2];
};

// Passed to makeClass in the fixture as the factory of "es.box". The new box has an empty
// rectangle, so box() must set rect and call regen() before the entity is of use.
kx::DbObject* makeTipBox(kx::ClassDefine* classDefine, kx::IObjectContainer* container) {
    return new TipBox(QRectF(), classDefine, container);
}

// Keeps a copy of the list from every selectionChanged and objectsChanged call, empty lists
// included, so the command tests can count notifications as well as look at their contents. The
// remaining callbacks do nothing or return a fixed answer.
class SelectionRecordingAdapter : public kx::IIdeAdapter {
public:
    bool supportBind() override { return false; }
    void onLoaded(bool) override {}
    void documentChanged() override {}
    void selectionChanged(View*, const std::vector<DbObjectReader>& objects) override {
        selections.push_back(objects);
    }
    void objectsChanged(View*, const std::vector<DbObjectReader>& objects) override {
        changed.push_back(objects);
    }
    void objectsRefreshed(View*, const std::vector<DbObjectReader>&) override {}
    void objectsAdded(View*, const std::vector<DbObjectReader>&) override {}
    bool requestDeleteObject(View*, const DbObjectReader&) override { return true; }
    void objectsDeleted(View*, const std::vector<std::string>&) override {}
    bool objectBindData(View*, const DbObjectReader&) override { return false; }
    void actionStatusChanged(View*, kx::ViewActionType) override {}
    void DbSetExploded(View*, const std::string&, const std::map<std::string, std::string>&,
                       const std::vector<DbObjectReader>&) override {}
    bool DbSetMade(View*, const std::vector<std::string>&, const DbObjectReader&) override {
        return false;
    }

    std::vector<std::vector<DbObjectReader>> selections;
    std::vector<std::vector<DbObjectReader>> changed;
};

// Compares the axes separately, so a failure names the coordinate that is off. The tolerance is
// therefore a square around the expected point, not a circle.
void expectPoint(const QPointF& actual, const QPointF& expected, double tolerance = 1e-6) {
    EXPECT_NEAR(actual.x(), expected.x(), tolerance);
    EXPECT_NEAR(actual.y(), expected.y(), tolerance);
}

// Shared set-up for the editor tests: a model with one drawing, a view on it and the selection
// editor made active. Tests put entities into the drawing through box(), add() or turned(), select
// them, and then question the editor directly, without mouse events.
class SelectEditorTest : public ::testing::Test {
protected:
    SelectEditorTest()
        : boxClass_(
              classdeftest::makeClass("es.box", "", entitytest::shapeClassText(), &makeTipBox)) {
        entitytest::ensureGuiApplication();
        kx::setRunMode(false);
        block_ = new kx::BlockRef();
        model_.attach(*block_);
        view_ = std::make_unique<View>(model_, &handler_);
        view_->addEditorSupport("SelectEditor");
        // addEditorSupport comes first, since setEditor looks the editor up by this name. A
        // refusal is reported here, before a test goes on to call editor().
        EXPECT_TRUE(view_->setEditor("SelectEditor"));
        // Read once the editor is active and before a hover can change it. The hover tests compare
        // with this value, so they ask whether the cursor was put back and do not assume a
        // particular shape.
        initialCursor_ = view_->cursor();
    }
    ~SelectEditorTest() override {
        // The adapters are local variables of test bodies and no longer exist when the fixture is
        // destroyed. The view has to forget the pointer before reset() runs its destructor.
        view_->setIdeAdapter(nullptr);
        view_.reset();
    }

    // The cast to a reference throws std::bad_cast if another kind of editor is active, so a test
    // stops there instead of working on the wrong type.
    SelectEditor& editor() { return dynamic_cast<SelectEditor&>(*view_->editor()); }

    // A box of the registered class in the drawing.
    TipBox* box(const std::string& id, const QRectF& rect) {
        // The static_cast holds because "es.box" was registered with makeTipBox, which returns a
        // TipBox. Registering another factory under that name would make this cast invalid without
        // a compiler error.
        auto* made = static_cast<TipBox*>(kx::createObject("es.box", nullptr));
        made->rect = rect;
        made->regen();
        made->setId(id);
        EXPECT_TRUE(block_->append(made, false));
        return made;
    }

    template <class T>
    T* add(T* entity) {
        EXPECT_TRUE(block_->append(entity, true));
        return entity;
    }

    // A rectangle (-50, -25)-(50, 25) in its own frame, turned about its base.
    Frame* turned(const QPointF& base, double angle) {
        // The local rectangle is centred on the origin, so base is also the centre of the turned
        // shape and stays put at any angle. Turned by 90 about (100, 100) it covers (75, 50) to
        // (125, 150).
        auto* made = add(new Frame(QRectF(-50, -25, 100, 50)));
        made->setBase(base);
        made->setAngle(angle);
        made->regen();
        return made;
    }

    void select(std::initializer_list<kx::DbEntity*> entities) {
        std::vector<DbObjectReader> list;
        // One reader is made per list element with no filtering, so a test can pass the same
        // entity twice. An empty list is valid input too: setSelection is expected to return true
        // for it.
        for (kx::DbEntity* entity : entities) list.emplace_back(entity);
        EXPECT_TRUE(editor().setSelection(list));
    }

    std::vector<kx::DbObject*> selection(bool sorted = false) {
        // The list starts with a foreign entry. If getSelection merely appended, the drawing would
        // turn up in front of the expected entities and the comparison would fail.
        std::vector<DbObjectReader> list{DbObjectReader(block_)};  // must be cleared
        editor().getSelection(list, sorted);
        std::vector<kx::DbObject*> out;
        for (const auto& each : list) out.push_back(each.object());
        return out;
    }

    // n screen pixels in world units at the view's scale.
    double px(int n) const { return kx::adjustByDpi(n) / view_->scale(); }

    // Members are destroyed in reverse order of declaration, so the view goes before the model and
    // the model before the class definition its boxes were created from. Keep boxClass_ first and
    // view_ last.
    std::unique_ptr<kx::ClassDefine> boxClass_;
    viewtest::RecordingViewHandler handler_;
    kx::Model model_;
    kx::BlockRef* block_ = nullptr;
    std::unique_ptr<View> view_;
    kx::Cursor initialCursor_ = kx::CUR_ARROW;
};

// ---- selection

TEST_F(SelectEditorTest, StartsEmptyAndReportsSelectAndTransform) {
    SelectEditor& e = editor();
    EXPECT_EQ(e.features(), 10u);
    EXPECT_EQ(e.name(), "SelectEditor");
    EXPECT_EQ(e.selectionCount(), 0);
    EXPECT_FALSE(e.hasSelection());
    EXPECT_TRUE(e.frameOutline().isEmpty());
    // Handle numbers start at 0, which is the rotation handle, so "none" has to be -1. The grip
    // index follows the same convention.
    EXPECT_EQ(e.activeHandle(), -1);
    EXPECT_EQ(e.activeGrip().index, -1);
    EXPECT_EQ(e.entityUnderGrip(), nullptr);
    EXPECT_EQ(e.centre(), QPointF(0, 0));
    EXPECT_EQ(e.frameAngle(), 0.0);
    EXPECT_FALSE(e.decoratesEntities());
    EXPECT_FALSE(e.reserved());
}

TEST_F(SelectEditorTest, AppendAndRemoveTakeEntitiesOnceAndRefuseOtherObjects) {
    TipBox* a = box("a", QRectF(0, 0, 10, 10));
    TipBox* b = box("b", QRectF(20, 0, 10, 10));
    SelectEditor& e = editor();

    EXPECT_FALSE(e.appendToSelection(nullptr));
    EXPECT_FALSE(e.appendToSelection(block_)) << "the drawing is not an entity";
    EXPECT_TRUE(e.appendToSelection(a));
    EXPECT_FALSE(e.appendToSelection(a)) << "already shown";
    EXPECT_TRUE(e.appendToSelection(b));
    EXPECT_EQ(selection(), (std::vector<kx::DbObject*>{a, b}));
    EXPECT_TRUE(e.isSelected(a));
    EXPECT_FALSE(e.isEditing(a));
    EXPECT_TRUE(e.frameOutline().isEmpty()) << "appending does not rebuild the frame";
    // Item 1 is b, and outline point 2 is the corner opposite the origin: (20 + 10, 0 + 10) = (30,
    // 10). Items thus have their outline at once, although the common frame is still empty.
    expectPoint(e.item(1)->outline().at(2), QPointF(30, 10));

    EXPECT_FALSE(e.removeFromSelection(block_));
    EXPECT_TRUE(e.removeFromSelection(a));
    EXPECT_FALSE(e.removeFromSelection(a));
    EXPECT_FALSE(e.isSelected(a));
    EXPECT_EQ(selection(), (std::vector<kx::DbObject*>{b}));
}

TEST_F(SelectEditorTest, SetSelectionKeepsDuplicatesAndEmptyReaders) {
    TipBox* a = box("a", QRectF(0, 0, 10, 10));
    SelectEditor& e = editor();

    select({a, a});
    EXPECT_EQ(e.selectionCount(), 2) << "no duplicate check";
    EXPECT_EQ(selection(), (std::vector<kx::DbObject*>{a, a}));

    // This goes past the select() helper because that takes entity pointers, while the case needs
    // a reader that refers to nothing. selectionCount counts items, getSelection leaves out those
    // without an entity, so the two may differ.
    e.setSelection({DbObjectReader(a), DbObjectReader::none()});
    EXPECT_EQ(e.selectionCount(), 2) << "an empty reader still makes an item";
    EXPECT_EQ(selection(), (std::vector<kx::DbObject*>{a})) << "but it is not reported";

    select({});
    EXPECT_EQ(e.selectionCount(), 0);
    EXPECT_TRUE(e.frameOutline().isEmpty());
    // With nothing selected there is no single item that could show grips, and updateGrips says so
    // by returning false.
    EXPECT_FALSE(e.updateGrips());
}

TEST_F(SelectEditorTest, SortedSelectionKeepsTheFirstContainerInDrawingOrder) {
    TipBox* a = box("a", QRectF(0, 0, 10, 10));
    TipBox* b = box("b", QRectF(20, 0, 10, 10));
    auto* set = add(new kx::DbSet(nullptr, nullptr));
    auto* member = new Box(QRectF(40, 0, 10, 10), nullptr, nullptr);
    // The member's container is the set, not the drawing. Its index therefore counts within the
    // set and cannot be compared with those of a, b and c.
    ASSERT_TRUE(set->append(member, true));
    TipBox* c = box("c", QRectF(60, 0, 10, 10));
    // The expected order a, b, c rests on these indices, so they are checked first. If append ever
    // placed entities differently, the test would stop here and not blame the sorting.
    ASSERT_LT(a->index(), b->index());
    ASSERT_LT(b->index(), c->index());

    select({c, member, a, b});
    EXPECT_EQ(selection(false), (std::vector<kx::DbObject*>{c, member, a, b}));
    EXPECT_EQ(selection(true), (std::vector<kx::DbObject*>{a, b, c}))
        << "the set's member lies in another container";

    // Here the member leads the list, yet a is what remains. The reference is therefore the
    // drawing around the set and not the set itself, otherwise the member would have been kept and
    // a dropped.
    select({member, a});
    EXPECT_EQ(selection(true), (std::vector<kx::DbObject*>{a}))
        << "only objects lying directly in the first one's drawing";

    // One entry per index: the later one in the list stays.
    std::vector<DbObjectReader> twice{DbObjectReader(b), DbObjectReader(a), DbObjectReader(b)};
    SelectEditor::sortByDrawingOrder(twice);
    ASSERT_EQ(twice.size(), 2u);
    EXPECT_EQ(twice[0].object(), a);
    EXPECT_EQ(twice[1].object(), b);

    // The only reader is empty, so there is no object from which a drawing could be found. The
    // list must come back with its entry, not emptied.
    std::vector<DbObjectReader> detached{DbObjectReader::none()};
    SelectEditor::sortByDrawingOrder(detached);
    EXPECT_EQ(detached.size(), 1u) << "no drawing: left as it is";
}

// ---- frame

TEST_F(SelectEditorTest, SeveralTurnedEntitiesGetAnAxisParallelFrameAtAnyZoom) {
    // Turned by 90, the left shape covers (75, 50) to (125, 150) and the right one (275, 150) to
    // (325, 250). Their union is (75, 50) to (325, 250) with its centre at (200, 150), which gives
    // the numbers below.
    Frame* left = turned(QPointF(100, 100), 90);
    Frame* right = turned(QPointF(300, 200), 90);
    // The corners are in world units and must not depend on the zoom. What does change is the
    // distance of the rotation handle, since px() is evaluated anew at every scale.
    for (double scale : {1.0, 2.0, 0.25}) {
        view_->setScale(scale);
        select({left, right});
        const QPolygonF& outline = editor().frameOutline();
        ASSERT_EQ(outline.size(), 4) << scale;
        // Each turned box spans 50 x 100 about its base.
        expectPoint(outline[0], QPointF(75, 50));
        expectPoint(outline[1], QPointF(325, 50));
        expectPoint(outline[2], QPointF(325, 250));
        expectPoint(outline[3], QPointF(75, 250));
        expectPoint(editor().centre(), QPointF(200, 150));
        expectPoint(editor().rotationHandle(), QPointF(200, 50 - px(30)));
        EXPECT_NEAR(editor().frameAngle(), 0, 1e-9);
        EXPECT_TRUE(editor().frameUsable());
        // Both entities carry the same angle, yet the frame is not turned with them: the outline
        // is axis-parallel as soon as there are two items, and the items hold no grips.
        EXPECT_EQ(editor().item(0)->count(), 0) << "grips only for a single item";
    }
}

TEST_F(SelectEditorTest, OneTurnedEntityGetsItsOwnTurnedFrameAndGrips) {
    Frame* frame = turned(QPointF(200, 200), 30);
    select({frame});
    SelectEditor& e = editor();
    const QPolygonF& outline = e.frameOutline();
    ASSERT_EQ(outline.size(), 4);
    // Edge 0-1 is the 100-long side of the local rectangle and edge 1-2 the 50-long one. Measuring
    // lengths checks that the frame was turned with the shape; an axis-parallel bounding box would
    // be larger.
    const QLineF top(outline[0], outline[1]);
    const QLineF side(outline[1], outline[2]);
    EXPECT_NEAR(top.length(), 100, 1e-6);
    EXPECT_NEAR(side.length(), 50, 1e-6);
    // The absolute sine accepts 30, 150, 210 and 330 alike, so the check does not depend on which
    // way QLineF counts angles on a y-down screen. The next line then ties frameAngle to the
    // edge's actual angle.
    EXPECT_NEAR(std::fabs(std::sin(top.angle() * M_PI / 180)), 0.5, 1e-9) << "turned by 30";
    EXPECT_NEAR(e.frameAngle(), top.angle(), 1e-9);
    expectPoint(e.centre(), QPointF(200, 200));
    // The handle lies on the perpendicular through the centre, 30 pixels beyond edge 0-1.
    EXPECT_NEAR(QLineF(e.centre(), e.rotationHandle()).length(), 25 + px(30), 1e-6);
    // The edge's midpoint is 25 from the centre. A point at 25 + px(30) from the centre and px(30)
    // from that midpoint can only lie on the line through both, so the two checks together fix its
    // position.
    EXPECT_NEAR(QLineF(top.center(), e.rotationHandle()).length(), px(30), 1e-6);

    ASSERT_GE(e.item(0)->count(), 2) << "a single entity shows its grips";
}

TEST_F(SelectEditorTest, RotationHandleLiesBeyondEdgeZeroOneAwayFromTheCentre) {
    // A square turned by 180: edge 0-1 is the lower edge on the screen.
    Frame* frame = turned(QPointF(200, 200), 180);
    select({frame});
    // Local corner (-50, -25) turned by 180 becomes (50, 25), and with the base (200, 200) added
    // it is (250, 225). Corner order follows the shape and not the screen, which is why the handle
    // ends up below.
    expectPoint(editor().frameOutline().at(0), QPointF(250, 225));
    expectPoint(editor().frameOutline().at(1), QPointF(150, 225));
    expectPoint(editor().rotationHandle(), QPointF(200, 225 + px(30)));
    EXPECT_NEAR(editor().frameAngle(), 180, 1e-9);

    // The static helper with a plain outline and another distance.
    const QPolygonF square = entitytest::poly({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    // The midpoint of edge 0-1 is (5, 0) and the centre lies below it, so moving 7 away from the
    // centre gives (5, -7).
    expectPoint(SelectEditor::rotationHandleFor(square, QPointF(5, 5), 7), QPointF(5, -7));
}

TEST_F(SelectEditorTest, ZeroWidthSelectionHasNoUsableFrameAndNoHandles) {
    // Width 0 makes points 0 and 1 coincide at (100, 100). The outline still has four points, so
    // its size alone does not tell whether it is usable; frameUsable() has to be asked.
    TipBox* line = box("line", QRectF(100, 100, 0, 80));
    select({line});
    SelectEditor& e = editor();
    ASSERT_EQ(e.frameOutline().size(), 4);
    EXPECT_FALSE(e.frameUsable());
    // Point 1 is (100, 100), and 80 further down is (100, 180), the bottom-right corner of the
    // box, where the "br" grip sits.
    const QPointF corner = e.frameOutline().at(1);
    handler_.clear();
    EXPECT_FALSE(e.hover(e.centre())) << "no handle can be hit";
    EXPECT_EQ(view_->cursor(), initialCursor_);
    // The grips still answer.
    EXPECT_TRUE(e.hover(corner + QPointF(0, 80)));
}

TEST_F(SelectEditorTest, HitFrameHandleTestsTargetsInOrder) {
    const QPolygonF outline = entitytest::poly({{0, 0}, {100, 0}, {100, 50}, {0, 50}});
    const QPointF centre(50, 25);
    const QPointF handle(50, -30);
    struct Case {
        QPointF point;
        double tolerance;
        int handle;
        kx::Cursor cursor;
    };
    // The numbers run 0 for the rotation handle, 1 for the centre, 2 to 5 for corners 0 to 3, and
    // 6 to 9 for the midpoints of the edges starting at those corners. The test order differs:
    // corners, edge midpoints, centre, rotation handle. At (50, 10) with tolerance 20, the edge
    // midpoint (10 away) and the centre (15 away) both match, and the edge wins.
    const Case cases[] = {
        {{0, 0}, 4, 2, kx::CUR_SIZE_FDIAG},    {{100, 0}, 4, 3, kx::CUR_SIZE_BDIAG},
        {{100, 50}, 4, 4, kx::CUR_SIZE_FDIAG}, {{0, 50}, 4, 5, kx::CUR_SIZE_BDIAG},
        {{50, 0}, 4, 6, kx::CUR_SIZE_VER},     {{100, 25}, 4, 7, kx::CUR_SIZE_HOR},
        {{50, 50}, 4, 8, kx::CUR_SIZE_VER},    {{0, 25}, 4, 9, kx::CUR_SIZE_HOR},
        {{50, 25}, 4, 1, kx::CUR_HAND},        {{50, -30}, 4, 0, kx::CUR_CUSTOM},
        {{3, 4}, 5, 2, kx::CUR_SIZE_FDIAG},    // Euclidean distance exactly the tolerance
        {{3, 4.01}, 5, -1, kx::CUR_ARROW},     // just outside
        {{25, 0}, 30, 2, kx::CUR_SIZE_FDIAG},  // corners come before edge midpoints
        {{50, 10}, 20, 6, kx::CUR_SIZE_VER},   // edge midpoints before the centre
        {{50, -12}, 20, 6, kx::CUR_SIZE_VER},  // and before the rotation handle
        {{70, 70}, 4, -1, kx::CUR_ARROW},
    };
    for (const Case& c : cases) {
        // 99 is no valid result, so a call that forgets to write its output parameter on a miss
        // fails the comparison with -1.
        int hit = 99;
        EXPECT_EQ(SelectEditor::hitFrameHandle(outline, centre, handle, c.point, c.tolerance, hit),
                  c.cursor)
            << c.point.x() << "," << c.point.y();
        EXPECT_EQ(hit, c.handle) << c.point.x() << "," << c.point.y();
    }
    int hit = 99;
    const QPolygonF three = entitytest::poly({{0, 0}, {100, 0}, {100, 50}});
    EXPECT_EQ(SelectEditor::hitFrameHandle(three, centre, handle, {0, 0}, 4, hit), kx::CUR_ARROW);
    EXPECT_EQ(hit, -1) << "fewer than four points hit nothing";
}

// ---- keeping the frame up to date

TEST_F(SelectEditorTest, RefreshDropsEntitiesAnUndoTookAwayAndRebuildsFromTheRest) {
    TipBox* kept = box("kept", QRectF(0, 0, 10, 10));
    // Creating the box inside an action and recording it gives the undo history something to take
    // back. The boxes made outside the action are not touched by undo().
    model_.beginAction("add");
    TipBox* added = box("added", QRectF(100, 100, 20, 20));
    model_.actionHistory().currentAction().appendCreateObject(added);
    ASSERT_TRUE(model_.endAction(true));
    TipBox* other = box("other", QRectF(50, 0, 10, 10));

    select({kept, added, other});
    expectPoint(editor().frameOutline().at(2), QPointF(120, 120));

    // The reader lets the test ask whether the object still exists before it dereferences the raw
    // pointer added, which undo() might otherwise have left dangling.
    const DbObjectReader held(added);
    ASSERT_TRUE(model_.undo());
    ASSERT_TRUE(held.isValid());
    ASSERT_EQ(added->container(), nullptr) << "the undo history holds it, detached";
    // The view refreshes its editor after an undo.
    EXPECT_EQ(editor().selectionCount(), 2);
    EXPECT_TRUE(editor().refresh());
    EXPECT_EQ(selection(), (std::vector<kx::DbObject*>{kept, other}));
    expectPoint(editor().frameOutline().at(0), QPointF(0, 0));
    // The remaining boxes cover (0, 0) to (10, 10) and (50, 0) to (60, 10), so the frame shrinks
    // from (120, 120) to (60, 10) and its centre becomes (30, 5).
    expectPoint(editor().frameOutline().at(2), QPointF(60, 10));
    expectPoint(editor().centre(), QPointF(30, 5));
}

TEST_F(SelectEditorTest, RefreshFollowsAMovedEntityButKeepsTheFrameAngle) {
    Frame* frame = turned(QPointF(200, 200), 30);
    select({frame});
    const double angle = editor().frameAngle();
    frame->setBase(QPointF(300, 250));
    frame->setAngle(60);
    frame->regen();
    EXPECT_TRUE(editor().refresh());
    expectPoint(editor().centre(), QPointF(300, 250));
    EXPECT_EQ(editor().frameAngle(), angle) << "only a rebuild of the frame sets the angle";
    // Although frameAngle stays at its old value, the handle is measured from the new outline: it
    // must still be px(30) from the middle of the moved and further turned edge 0-1.
    const QLineF top(editor().frameOutline().at(0), editor().frameOutline().at(1));
    EXPECT_NEAR(QLineF(top.center(), editor().rotationHandle()).length(), px(30), 1e-6);
}

TEST_F(SelectEditorTest, RefreshOfASingleDetachedEntityEmptiesTheSelection) {
    model_.beginAction("add");
    TipBox* added = box("added", QRectF(100, 100, 20, 20));
    model_.actionHistory().currentAction().appendCreateObject(added);
    ASSERT_TRUE(model_.endAction(true));
    select({added});
    ASSERT_TRUE(model_.undo());
    // False means that no item is left after the refresh. The frame must be emptied as well, or
    // handles would remain where the box used to be.
    EXPECT_FALSE(editor().refresh());
    EXPECT_EQ(editor().selectionCount(), 0);
    EXPECT_TRUE(editor().frameOutline().isEmpty());
}

TEST_F(SelectEditorTest, DeletedEntitiesStayCountedUntilPurged) {
    TipBox* a = box("a", QRectF(0, 0, 10, 10));
    TipBox* b = box("b", QRectF(40, 0, 10, 10));
    TipBox* c = box("c", QRectF(80, 0, 10, 10));
    select({a, b, c});
    // Erasing an entity does not notify the editor, so its item stays until a purge. Code that
    // indexes items must therefore expect some whose entity is gone, and getSelection has to skip
    // them.
    c->erase();
    EXPECT_EQ(editor().selectionCount(), 3);
    EXPECT_EQ(selection(), (std::vector<kx::DbObject*>{a, b}));
    editor().updateFrame(px(30));
    // Gone entities add nothing to the frame.
    expectPoint(editor().frameOutline().at(2), QPointF(50, 10));

    editor().purgeDeadItems();
    EXPECT_EQ(editor().selectionCount(), 2);
    expectPoint(editor().frameOutline().at(2), QPointF(50, 10));

    b->erase();
    editor().purgeDeadItems();
    ASSERT_EQ(editor().selectionCount(), 1);
    // With three items there were no grips. The purge has to do more than remove items: once one
    // is left, it must also build that item's grips.
    EXPECT_GE(editor().item(0)->count(), 2) << "a single remaining entity shows its grips";
}

// ---- hover

TEST_F(SelectEditorTest, HoverSetsHandleCursorsAndShowsGripTooltips) {
    TipBox* a = box("a", QRectF(100, 100, 100, 50));
    SelectEditor& e = editor();
    EXPECT_FALSE(e.hover(QPointF(100, 100))) << "nothing selected";

    select({a});
    // Forgets earlier recordings, so the tooltip looked at below can only come from the hovers in
    // this test section.
    handler_.clear();
    // The middle of the top edge is a frame handle; the corner is both, and the frame wins.
    EXPECT_TRUE(e.hover(QPointF(150, 100)));
    EXPECT_EQ(view_->cursor(), kx::CUR_SIZE_VER);
    EXPECT_TRUE(e.hover(QPointF(100, 100)));
    EXPECT_EQ(view_->cursor(), kx::CUR_SIZE_FDIAG);
    ASSERT_FALSE(handler_.tooltips.empty());
    EXPECT_TRUE(handler_.tooltips.back().second.empty()) << "the tooltip is hidden";

    // Off the handles the cursor goes back, also after several hovers on handles.
    EXPECT_FALSE(e.hover(QPointF(150, 125 + 10)));
    EXPECT_EQ(view_->cursor(), initialCursor_);

    // The frame of a single entity with anchor plugs takes no part: only grips answer.
    auto* plugged = add(new PlugBox(QRectF(300, 100, 100, 50), nullptr, nullptr));
    select({plugged});
    handler_.clear();
    EXPECT_FALSE(e.hover(QPointF(350, 100))) << "edge middle of a connector-like entity";
    EXPECT_EQ(view_->cursor(), initialCursor_);
    // One pixel right of and above the corner (400, 150) shows that a grip answers within some
    // reach and not just at its exact point. The cursor stays as it was: a grip shows a tooltip,
    // not a size cursor.
    EXPECT_TRUE(e.hover(QPointF(400 + 1, 150 - 1)));
    ASSERT_FALSE(handler_.tooltips.empty());
    EXPECT_EQ(handler_.tooltips.back().second, L"br");
    EXPECT_EQ(view_->cursor(), initialCursor_);
}

// ---- commands

TEST_F(SelectEditorTest, CommandsSaveAndRestoreTheSelection) {
    SelectionRecordingAdapter adapter;
    view_->setIdeAdapter(&adapter);
    TipBox* a = box("a", QRectF(0, 0, 10, 10));
    TipBox* b = box("b", QRectF(40, 0, 10, 10));
    SelectEditor& e = editor();

    select({a, b});
    e.beginCommand(kx::Command::none(), true);
    EXPECT_EQ(e.selectionCount(), 0) << "cleared while the command runs";
    EXPECT_EQ(e.runningCommand(), &kx::Command::none());
    // beginCommand reports the cleared selection through objectsChanged with an empty list.
    // selectionChanged stays silent until the command ends, which the count of one after
    // endCommand confirms; select() itself does not report either.
    ASSERT_EQ(adapter.changed.size(), 1u);
    EXPECT_TRUE(adapter.changed.back().empty());
    EXPECT_EQ(e.savedSelection().size(), 2u);

    e.endCommand(true);
    EXPECT_EQ(e.runningCommand(), nullptr);
    EXPECT_EQ(selection(), (std::vector<kx::DbObject*>{a, b}));
    EXPECT_TRUE(e.savedSelection().empty());
    ASSERT_EQ(adapter.selections.size(), 1u);
    EXPECT_EQ(adapter.selections.back().size(), 2u);
    EXPECT_EQ(e.frameOutline().size(), 4);

    // Without keepSelection nothing comes back.
    e.beginCommand(kx::Command::none(), false);
    e.endCommand(true);
    EXPECT_EQ(e.selectionCount(), 0);
    // The second endCommand reports even though nothing is restored, so a listener learns that the
    // selection is empty. With endCommand(false) further down the count stays at 2, because that
    // path sends no report.
    ASSERT_EQ(adapter.selections.size(), 2u);
    EXPECT_TRUE(adapter.selections.back().empty());

    // Restoring is skipped altogether when asked not to.
    select({a});
    e.beginCommand(kx::Command::none(), true);
    e.endCommand(false);
    EXPECT_EQ(e.selectionCount(), 0);
    EXPECT_EQ(adapter.selections.size(), 2u);
}

TEST_F(SelectEditorTest, CommandThatDeletedEverySavedEntityReportsAnEmptySelection) {
    SelectionRecordingAdapter adapter;
    view_->setIdeAdapter(&adapter);
    TipBox* a = box("a", QRectF(0, 0, 10, 10));
    TipBox* b = box("b", QRectF(40, 0, 10, 10));
    TipBox* c = box("c", QRectF(80, 0, 10, 10));

    select({a, b});
    editor().beginCommand(kx::Command::none(), true);
    a->erase();
    b->erase();
    // Both saved entities are gone by now. The editor must notice this when the command ends,
    // report an empty list and drop the saved one, not bring back two dead items.
    editor().endCommand(true);
    EXPECT_EQ(editor().selectionCount(), 0);
    EXPECT_TRUE(editor().savedSelection().empty());
    ASSERT_EQ(adapter.selections.size(), 1u);
    EXPECT_TRUE(adapter.selections.back().empty());

    // With one survivor the whole saved list comes back, the gone one as an empty item.
    TipBox* d = box("d", QRectF(120, 0, 10, 10));
    select({c, d});
    editor().beginCommand(kx::Command::none(), true);
    d->erase();
    editor().endCommand(true);
    // The count is 2 while the reported selection holds c alone. Dead entries are dropped on
    // restore only if none of the saved entities survived.
    EXPECT_EQ(editor().selectionCount(), 2);
    EXPECT_EQ(selection(), (std::vector<kx::DbObject*>{c}));
}

// ---- painting

class SelectEditorPaint : public SelectEditorTest {
protected:
    // Draws the editor alone onto a plain background; the entities themselves are not painted, so
    // a changed pixel comes from the editor. At scale 1 and base (0, 0), world coordinates serve
    // directly as pixel positions, and the tests keep their shapes inside 500 x 400.
    QImage paint() {
        QImage image(500, 400, QImage::Format_ARGB32);
        image.fill(background());
        QPainter painter(&image);
        editor().draw(painter);
        painter.end();
        return image;
    }
    static QColor background() { return QColor(64, 64, 64); }
    // toPoint() rounds to the nearest pixel and the colour must match exactly. Probe inside filled
    // areas, since a pixel on a smoothed edge would hold a blend.
    static bool is(const QImage& image, const QPointF& at, const QColor& colour) {
        return image.pixelColor(at.toPoint()) == colour;
    }
};

TEST_F(SelectEditorPaint, HandlesAreDrawnOnlyOnAUsableFrameWithoutAnchorPlugs) {
    const QColor handleColour(120, 255, 120);
    const QColor centreColour(255, 220, 140);
    struct Case {
        const char* what;
        QRectF rect;
        bool plugs;
        bool handles;
    };
    const Case cases[] = {
        {"box", QRectF(100, 100, 200, 100), false, true},
        {"connector-like", QRectF(100, 100, 200, 100), true, false},
        {"vertical line", QRectF(200, 100, 0, 100), false, false},
    };
    for (const Case& c : cases) {
        // The cast on one branch is needed because PlugBox* and TipBox* have no common type the
        // conditional operator could settle on here; with it, the other branch converts as well.
        kx::DbEntity* entity =
            c.plugs ? static_cast<kx::DbEntity*>(add(new PlugBox(c.rect, nullptr, nullptr)))
                    : box(c.what, c.rect);
        select({entity});
        const QImage image = paint();
        const SelectEditor& e = editor();
        EXPECT_EQ(is(image, e.centre(), centreColour), c.handles) << c.what;
        EXPECT_EQ(is(image, e.rotationHandle(), handleColour), c.handles) << c.what;
        // Outline point 3 is the bottom-left corner. The grips sit at the top-left and
        // bottom-right, so a handle colour found here cannot be hidden or faked by a grip. The
        // offset (1, -1) moves the probe slightly into the frame.
        EXPECT_EQ(is(image, e.frameOutline().at(3) + QPointF(1, -1), handleColour), c.handles)
            << c.what;
        entity->erase();
        editor().clearSelection();
    }
}

TEST_F(SelectEditorPaint, ItemOutlinesForSeveralGripsForOne) {
    TipBox* a = box("a", QRectF(100, 100, 50, 50));
    TipBox* b = box("b", QRectF(250, 200, 50, 50));
    // Inside the grip square at a's bottom-right corner, which is no frame corner.
    const QPoint inGrip(148, 148);

    select({a, b});
    QImage image = paint();
    bool red = false;
    // The edge lies at x = 150, but a pen may colour the pixels on either side of it. One reddish
    // pixel between 148 and 152 is enough, and the loose colour limits allow for blending with the
    // background.
    for (int x = 148; x <= 152; ++x) {
        const QColor c = image.pixelColor(QPoint(x, 125));
        red = red || (c.red() > 150 && c.green() < 80 && c.blue() < 80);
    }
    EXPECT_TRUE(red) << "a's right edge in the outline pen";
    EXPECT_EQ(image.pixelColor(inGrip), background()) << "no grips for two items";
    // The common frame runs from (100, 100) to (300, 250), so its centre (200, 175) lies outside
    // both boxes and shows the centre handle undisturbed.
    EXPECT_TRUE(is(image, editor().centre(), QColor(255, 220, 140)));

    select({a});
    image = paint();
    EXPECT_NE(image.pixelColor(inGrip), background()) << "the single item's grip";
}

}  // namespace
