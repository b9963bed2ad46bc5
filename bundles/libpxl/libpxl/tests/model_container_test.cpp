/*
 * Exercises a drawing, BlockRef, as the container of its objects: appending and naming, ordering,
 * removal, id changes, pasting, properties, custom variables, offset and clearing. The fixture
 * registers test classes and loads block_ with one mtshape, "s1", so that object holds index 0
 * before a test adds anything. Objects are mostly made without a container and handed over through
 * append, which settles their id and index. Several tests also call the shared BlockRef::none()
 * and expect it to stay unchanged by what they try.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "classdef_testsupport.h"
#include "kx/base/datetime.h"
#include "kx/base/runmode.h"
#include "kx/data/data.h"
#include "kx/entity/entity.h"
#include "kx/model/blockref.h"
#include "kx/model/model.h"
#include "kx/object/classdefine.h"
#include "kx/value/objectref.h"
#include "kx/value/themecolor.h"
#include "kx/value/values.h"
#include "kx/value/variable.h"
#include "model_blockref_support.h"
#include "model_testsupport.h"

using blockreftest::intOf;
using kx::BlockRef;
using kx::Data;
using kx::DbObject;
using kx::DbObjectReader;
using kx::Variable;

namespace {

// A point entity at (x, y) that moves when translated.
class Dot : public kx::DbEntity {
public:
    Dot(kx::ClassDefine* classDefine, kx::IObjectContainer* container)
        : DbEntity(classDefine, container) {}
    static DbObject* create(kx::ClassDefine* classDefine, kx::IObjectContainer* container) {
        return new Dot(classDefine, container);
    }
    // Adds up the moves it receives, so a test can read the total displacement from at, which
    // starts at (0, 0).
    void translate(double dx, double dy) override { at += QPointF(dx, dy); }
    QPointF at;
};

// Member order matters here: block_ is built from drawingClass_ and so must follow it. Being
// declared last, it is also destroyed first, while the class definitions of its objects still
// exist.
class ContainerTest : public ::testing::Test {
protected:
    ContainerTest()
        : shapeClass_(modeltest::makeShapeClass()),
          lampClass_(classdeftest::makeClass("brlamp", "", "", classdeftest::makeTestObject)),
          dotClass_(classdeftest::makeClass("brdot", "", "", &Dot::create)),
          autoClass_(std::make_unique<kx::ClassDefine>(
              "brauto", "", L"", true, L"", classdeftest::makeTestObject, L"", L"", "", false)),
          drawingClass_(classdeftest::makeClass("brdrawing", "", R"d(r{ interface{ properties{
              level{ type="int" }
              fill{ type="brush" }
              sx{ map="s1.x" }
              deep{ map="nobody.x" }
          } } })d")),
          block_(drawingClass_.get()) {
        // The run test depends on this being off, so it is set afresh for each test.
        kx::setRunMode(false);
        lampClass_->setPrefix("lamp");
        autoClass_->setPrefix("valve");
        // Gives block_ level 3 and the shape "s1" with x 7, values the tests below count on.
        // EXPECT is used because the ASSERT macros return from the function, which a constructor
        // does not allow.
        Data tree;
        EXPECT_TRUE(tree.readFromString(R"d(r{ level=3; content{ mtshape{ id="s1"; x=7 } } })d"));
        EXPECT_TRUE(block_.reload(kx::Model::none(), tree, false));
    }

    // A shape with the id outside any drawing.
    static DbObject* shape(const std::string& id) {
        // With no container there is no drawing to check the id against, so a shape can carry an
        // id that is already taken until append sees it. The caller must append the result or
        // delete it.
        DbObject* object = kx::createObject("mtshape", nullptr);
        if (object && !id.empty()) object->setId(id);
        return object;
    }
    // Returns the ids in drawing order and checks on the way that each object's own index equals
    // its position, so every call also tests the numbering.
    std::vector<std::string> order() const {
        std::vector<std::string> ids;
        for (int i = 0; i < block_.count(); ++i) {
            EXPECT_EQ(block_.at(i)->index(), i);
            ids.push_back(block_.at(i)->id());
        }
        return ids;
    }

    std::unique_ptr<kx::ClassDefine> shapeClass_;
    std::unique_ptr<kx::ClassDefine> lampClass_;
    std::unique_ptr<kx::ClassDefine> dotClass_;
    // A class whose objects are named automatically ("valve1", ...).
    std::unique_ptr<kx::ClassDefine> autoClass_;
    std::unique_ptr<kx::ClassDefine> drawingClass_;
    BlockRef block_;
};

}  // namespace

TEST_F(ContainerTest, AppendedIdsAreMadeUnique) {
    // A trailing number is counted up: "lamp2" becomes "lamp3". Without one, 1 is added: "lamp"
    // becomes "lamp1". A lone trailing 0 stays part of the name, so "pipe0" gives "pipe01" and not
    // "pipe1". An id that does not clash is kept.
    const struct {
        std::string taken;
        std::string appended;
        std::string expected;
    } cases[] = {
        {"lamp2", "lamp2", "lamp3"},
        {"lamp", "lamp", "lamp1"},
        {"pipe0", "pipe0", "pipe01"},
        {"free", "other", "other"},
    };
    for (const auto& c : cases) {
        BlockRef block;
        // Passing false does not switch off the uniqueness check; it only leaves an object without
        // an id unnamed.
        ASSERT_TRUE(block.append(shape(c.taken), false));
        DbObject* added = shape(c.appended);
        ASSERT_TRUE(block.append(added, false)) << c.appended;
        EXPECT_EQ(added->id(), c.expected) << c.taken;
        EXPECT_EQ(block.find(c.expected), added);
        // The object that was there first keeps its id; only the newcomer is renamed.
        EXPECT_EQ(block.find(c.taken)->id(), c.taken);
    }
    // The next free number after a taken one.
    BlockRef block;
    for (const char* id : {"lamp2", "lamp3"}) block.append(shape(id), false);
    // Counting up from 2 first meets 3, which is taken too, and goes on to 4.
    DbObject* third = shape("lamp2");
    block.append(third, false);
    EXPECT_EQ(third->id(), "lamp4");
}

TEST_F(ContainerTest, AppendRefusesNullTheSameDrawingAndTheNilDrawing) {
    EXPECT_FALSE(block_.append(nullptr, true));
    DbObject* s1 = block_.find("s1");
    EXPECT_FALSE(block_.append(s1, true));
    EXPECT_EQ(order(), std::vector<std::string>{"s1"});
    // A refused append takes no ownership, so the test keeps the shape in a unique_ptr.
    std::unique_ptr<DbObject> loose(shape("x"));
    EXPECT_FALSE(BlockRef::none().append(loose.get(), true));
    EXPECT_EQ(loose->container(), nullptr);
}

TEST_F(ContainerTest, AppendMovesAnObjectOutOfItsDrawing) {
    BlockRef other;
    DbObject* s1 = block_.find("s1");
    ASSERT_TRUE(other.append(s1, false));
    // The same object changes hands, not a copy: the pointer found in block_ now names the new
    // drawing as its container, and the old drawing has dropped both its entry and its id.
    EXPECT_EQ(s1->container(), &other);
    EXPECT_EQ(block_.count(), 0);
    EXPECT_FALSE(block_.has("s1"));
    EXPECT_TRUE(other.has("s1"));
}

TEST_F(ContainerTest, AutomaticNamesUseTheClassPrefix) {
    ASSERT_TRUE(block_.append(kx::createObject("brauto", nullptr), true));
    ASSERT_TRUE(block_.append(kx::createObject("brauto", nullptr), true));
    // Added with false, so even a class that names its objects leaves this one with an empty id.
    DbObject* unnamed = kx::createObject("brauto", nullptr);
    ASSERT_TRUE(block_.append(unnamed, false));
    EXPECT_EQ(order(), (std::vector<std::string>{"s1", "valve1", "valve2", ""}));
    std::string name;
    // An empty prefix gives no name. With "valve", 1 and 2 are in use and the unnamed object takes
    // up no number, so 3 is next.
    EXPECT_FALSE(block_.makeObjectName("", name));
    ASSERT_TRUE(block_.makeObjectName("valve", name));
    EXPECT_EQ(name, "valve3");
}

TEST_F(ContainerTest, ADrawingThatAsksForNamesNamesWhatIsAddedToBeNamed) {
    // The lamp's class asks for no names; the first drawing's own class does.
    kx::ClassDefine naming("brnaming", "", L"", true, L"", nullptr, L"", L"", "", false);
    // The class is a local declared before the drawing, so it outlives it.
    BlockRef named(&naming);
    ASSERT_TRUE(named.append(kx::createObject("brlamp", nullptr), true));
    ASSERT_TRUE(named.append(kx::createObject("brlamp", nullptr), true));
    DbObject* loaded = kx::createObject("brlamp", nullptr);
    ASSERT_TRUE(named.append(loaded, false));
    std::vector<std::string> ids;
    for (int i = 0; i < named.count(); ++i) ids.push_back(named.at(i)->id());
    EXPECT_EQ(ids, (std::vector<std::string>{"lamp1", "lamp2", ""}));

    // Here neither the lamp's class nor the drawing's class asks for names, so passing true still
    // leaves the id empty.
    DbObject* plain = kx::createObject("brlamp", nullptr);
    ASSERT_TRUE(block_.append(plain, true));
    EXPECT_EQ(plain->id(), "");
}

TEST_F(ContainerTest, ObjectsTakeTheirStoredIndex) {
    BlockRef block;
    for (const char* id : {"a", "b", "c", "d", "e"}) block.append(shape(id), false);
    DbObject* middle = shape("m");
    // Must be stored before the append, which reads it to choose the place. At 2 the shape goes
    // between "b" and "c", and "c", "d" and "e" move from 2, 3, 4 to 3, 4, 5. "z" has no stored
    // index and goes to the end, at 6.
    middle->storeIndex(2);
    ASSERT_TRUE(block.append(middle, false));
    DbObject* last = shape("z");
    ASSERT_TRUE(block.append(last, false));
    std::vector<std::string> ids;
    for (int i = 0; i < block.count(); ++i) {
        EXPECT_EQ(block.at(i)->index(), i);
        ids.push_back(block.at(i)->id());
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"a", "b", "m", "c", "d", "e", "z"}));
    // Seven objects occupy 0 to 6, so -1 and 7 are the nearest positions outside the range, and
    // both give null.
    EXPECT_EQ(block.at(-1), nullptr);
    EXPECT_EQ(block.at(7), nullptr);
}

TEST_F(ContainerTest, IndexChangesAreClampedAndRenumber) {
    for (const char* id : {"b", "c", "d"}) block_.append(shape(id), false);
    // The drawing starts as s1, b, c, d. 100 is clamped to the last place, 3, and the objects
    // behind "b" each move up one.
    block_.find("b")->setIndex(100);
    EXPECT_EQ(order(), (std::vector<std::string>{"s1", "c", "d", "b"}));
    // -5 is clamped to 0, which pushes "s1" and "c" back by one.
    block_.find("d")->setIndex(-5);
    EXPECT_EQ(order(), (std::vector<std::string>{"d", "s1", "c", "b"}));
    // "c" stands at 2; moving it to 1 swaps it with "s1" and leaves both ends alone.
    block_.find("c")->setIndex(1);
    EXPECT_EQ(order(), (std::vector<std::string>{"d", "c", "s1", "b"}));
}

TEST_F(ContainerTest, RemovalKeepsIdsAndIndicesInStep) {
    for (const char* id : {"b", "c"}) block_.append(shape(id), false);
    // A reader notices when its object goes, so it can still be asked after erase, when a plain
    // pointer would dangle.
    DbObjectReader b = block_.find("b");
    b->erase();
    EXPECT_FALSE(b.isValid());
    EXPECT_EQ(order(), (std::vector<std::string>{"s1", "c"}));
    EXPECT_FALSE(block_.has("b"));

    // An object whose stored index went stale takes no other object with it.
    DbObject* c = block_.find("c");
    // "c" really stands at 1, while 0 is the place of "s1". Removal that relied on the stored
    // index alone would drop "s1" instead.
    c->storeIndex(0);
    block_.onObjectRemoved(c);
    // onObjectRemoved takes the object off the list without deleting it, so the test detaches it
    // and frees it itself.
    c->setContainer(nullptr);
    EXPECT_EQ(order(), std::vector<std::string>{"s1"});
    delete c;
}

TEST_F(ContainerTest, IdChangesAreCheckedAgainstTheDrawing) {
    DbObject* b = shape("b");
    block_.append(b, false);
    // A refused change leaves the old id in place.
    EXPECT_FALSE(b->setId("s1"));
    EXPECT_EQ(b->id(), "b");
    // Even the object's own present id counts as taken when the drawing is asked directly.
    EXPECT_FALSE(block_.onRequestChangeObjectId(b, "b"));
    ASSERT_TRUE(b->setId("renamed"));
    EXPECT_EQ(block_.find("renamed"), b);
    EXPECT_FALSE(block_.has("b"));
    // An empty id is allowed; the object stays in the drawing but can no longer be found by name.
    ASSERT_TRUE(b->setId(""));
    EXPECT_FALSE(block_.has("renamed"));
    // The nil drawing holds no ids to clash with, so it agrees to any request.
    EXPECT_TRUE(BlockRef::none().onRequestChangeObjectId(b, "s1"));
}

TEST_F(ContainerTest, PastingATreeNamesAndListsTheObjects) {
    Data tree;
    ASSERT_TRUE(tree.readFromString(
        R"d(r{ mtshape{ id="s1"; x=4 } nosuch{ } brauto{ } mtshape{ id="fresh" } })d"));
    // Starts with one invalid reader to show that append replaces the list's contents and does not
    // add to them.
    std::vector<DbObjectReader> created{DbObjectReader()};
    ASSERT_TRUE(block_.append(tree, created));
    // Four entries give three objects, because the unknown class "nosuch" is skipped without
    // failing the paste. "s1" is taken and becomes "s2", and brauto gets its name from its prefix.
    ASSERT_EQ(created.size(), 3u);
    EXPECT_EQ(created[0]->id(), "s2");
    EXPECT_EQ(intOf(created[0].object(), "x"), 4);
    EXPECT_EQ(created[1]->id(), "valve1");
    EXPECT_EQ(created[2]->id(), "fresh");
    EXPECT_EQ(block_.count(), 4);
    // A failed paste also empties the list, so no readers from the earlier call remain.
    EXPECT_FALSE(BlockRef::none().append(tree, created));
    EXPECT_TRUE(created.empty());
}

TEST_F(ContainerTest, OwnPropertiesStoreMapAndRefuseUnknownNames) {
    EXPECT_EQ(intOf(&block_, "level"), 3);
    ASSERT_EQ(block_.set("level", Variable(8LL)), kx::RES_SUCCESS);
    EXPECT_EQ(intOf(&block_, "level"), 8);

    // A mapped property is the property of its object.
    EXPECT_EQ(intOf(&block_, "sx"), 7);
    ASSERT_EQ(block_.set("sx", Variable(12LL)), kx::RES_SUCCESS);
    EXPECT_EQ(intOf(block_.find("s1"), "x"), 12);
    // A missing mapped object, a gone one and an unknown name are undefined properties.
    Variable value;
    // onGetThis and onSetThis are held to the exact code, while set and get need only report
    // something other than success.
    EXPECT_EQ(block_.onGetThis("deep", value), kx::RES_UNDEFINE_PROPERTY);
    EXPECT_EQ(block_.onSetThis("deep", Variable(1LL)), kx::RES_UNDEFINE_PROPERTY);
    EXPECT_NE(block_.set("deep", Variable(1LL)), kx::RES_SUCCESS);
    // "sx" worked a moment ago; once its object is erased it is undefined, just like "deep", whose
    // object never existed.
    block_.find("s1")->erase();
    EXPECT_EQ(block_.onGetThis("sx", value), kx::RES_UNDEFINE_PROPERTY);
    EXPECT_NE(block_.get("sx", value), kx::RES_SUCCESS);
    EXPECT_EQ(block_.onGetThis("nothing", value), kx::RES_UNDEFINE_PROPERTY);
    EXPECT_EQ(block_.onSetThis("nothing", Variable(1LL)), kx::RES_UNDEFINE_PROPERTY);
    EXPECT_EQ(BlockRef::none().onSetThis("level", Variable(1LL)), kx::RES_UNDEFINE_PROPERTY);
}

TEST_F(ContainerTest, ABrushPropertyFollowsTheInsert) {
    std::unique_ptr<DbObject> insert(shape("shown-by"));
    block_.setInsert(insert.get());
    ASSERT_EQ(block_.insert(), insert.get());
    Variable value;
    // get binds the brush it returns to the insert showing the drawing. The type is asserted first
    // because the cast below depends on it.
    ASSERT_EQ(block_.get("fill", value), kx::RES_SUCCESS);
    ASSERT_EQ(value.type(), kx::ParameterTable::TypeBrush);
    EXPECT_TRUE(static_cast<kx::ValueBrush*>(value.value())->payload().object().is(insert.get()));
    // Direct access gives the stored brush as it is.
    Variable direct;
    ASSERT_EQ(block_.onGetThis("fill", direct), kx::RES_SUCCESS);
    ASSERT_EQ(direct.type(), kx::ParameterTable::TypeBrush);
    EXPECT_FALSE(static_cast<kx::ValueBrush*>(direct.value())->payload().object().isValid());
    // The insert is a local and dies before the fixture's block_, so the link is cut while both
    // exist.
    block_.setInsert(nullptr);
}

TEST_F(ContainerTest, CustomVariablesShareTheirStoredValue) {
    EXPECT_FALSE(block_.setCustomVariable("", Variable(1LL)));
    // Preset to 5 to show that a failed lookup leaves the caller's variable as it was.
    Variable untouched(5LL);
    EXPECT_FALSE(block_.getCustomVariable("none", untouched));
    long long number = 0;
    untouched.get(number);
    EXPECT_EQ(number, 5);

    ASSERT_TRUE(block_.setCustomVariable("count", Variable(2LL)));
    EXPECT_TRUE(block_.hasCustomVariable("count"));
    // An existing int takes a real by conversion.
    ASSERT_TRUE(block_.setCustomVariable("count", Variable(3.7)));
    Variable handle;
    ASSERT_TRUE(block_.getCustomVariable("count", handle));
    // The stored type wins over the type of the new value: the variable stays an int after being
    // given 3.7.
    EXPECT_EQ(handle.type(), kx::ParameterTable::TypeInt);
    // Writing through the handle changes the stored value.
    ASSERT_TRUE(handle.copy(Variable(40LL)));
    Variable again;
    ASSERT_TRUE(block_.getCustomVariable("count", again));
    again.get(number);
    EXPECT_EQ(number, 40);
}

TEST_F(ContainerTest, HooksWithoutAClassOrScript) {
    BlockRef bare;
    // Without a class the object itself is invalid; block_ has a class but no such command, so it
    // answers with a different code.
    EXPECT_EQ(bare.command("go", {}), kx::RES_INVALID_OBJECT);
    EXPECT_FALSE(bare.onDataChanged("f", Variable(1LL), kx::DateTime(), 0, ""));
    EXPECT_FALSE(bare.onDataQuery(Data()));
    EXPECT_EQ(block_.command("go", {}), kx::RES_UNDEFINE_COMMAND);
    // Outside run mode nothing runs.
    EXPECT_FALSE(block_.run());
}

TEST_F(ContainerTest, OffsetMovesEntitiesTheOtherWay) {
    // Created straight into block_, so no append is needed. The cast holds because the brdot class
    // is registered with Dot::create.
    auto* dot = static_cast<Dot*>(kx::createObject("brdot", &block_));
    ASSERT_NE(dot, nullptr);
    ASSERT_EQ(dot->container(), &block_);
    // Offsets add up, and each one moves the entities by its negative: x goes 0, -10, -11 and y
    // goes 0, -5, -6, while the drawing's offset reaches (11, 6).
    block_.setOffset(QPointF(10, 5));
    block_.setOffset(QPointF(1, 1));
    EXPECT_EQ(dot->at, QPointF(-11, -6));
    EXPECT_EQ(block_.offset(), QPointF(11, 6));
    BlockRef::none().setOffset(QPointF(1, 1));
    EXPECT_EQ(BlockRef::none().offset(), QPointF(0, 0));
}

TEST_F(ContainerTest, ClearKeepsModelOffsetAndDropsEverythingElse) {
    kx::Model model;
    auto* block = new BlockRef(drawingClass_.get());
    model.attach(*block);
    Data tree;
    ASSERT_TRUE(tree.readFromString(R"d(r{ level=3; content{ mtshape{ id="a" } } })d"));
    ASSERT_TRUE(block->reload(kx::Model::none(), tree, false));
    block->setOffset(QPointF(2, 2));
    block->setCustomVariable("v", Variable(1LL));
    // Taken before the clear, so that afterwards it can show the object is gone and not merely
    // unlisted.
    DbObjectReader a = block->find("a");
    block->clear();
    EXPECT_FALSE(a.isValid());
    EXPECT_EQ(block->count(), 0);
    EXPECT_FALSE(block->has("a"));
    EXPECT_FALSE(block->hasCustomVariable("v"));
    // After a clear classDefine() can still be dereferenced, but the definition it gives is
    // invalid.
    EXPECT_FALSE(block->classDefine()->isValid());
    EXPECT_EQ(block->offset(), QPointF(2, 2));
    EXPECT_EQ(block->model(), &model);
    // The same tree loaded before the clear; with its class dropped, the drawing now refuses it.
    EXPECT_FALSE(block->reload(kx::Model::none(), tree, false));
}
