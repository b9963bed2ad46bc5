#include <gtest/gtest.h>

#include <memory>

#include "kx/base/runmode.h"
#include "kx/edit/propertyeditor.h"
#include "kx/object/delegate.h"
#include "kx/object/eventslot.h"
#include "object_testsupport.h"
#include "source_testsupport.h"

namespace {

using objecttest::CountingModel;
using objecttest::ListContainer;
using objecttest::TestEntity;
using objecttest::TestObject;
using objecttest::TestSet;
using sourcetest::LogCatcher;

kx::DbObject* makeTestObject(kx::ClassDefine* classDefine, kx::IObjectContainer* container) {
    return new TestObject(classDefine, container);
}

// A class with an interactively editable "value", a plain "label", the services "reset" and
// "setValue", the signal "changed", a slot for "changed" sent by "src" and a typed slot that
// takes any "changed" of its own class.
kx::ClassDefine& gaugeClass() {
    static kx::ClassDefine definition("objtest_gauge", "", L"gauge", true, L"", &makeTestObject,
                                      L"", L"", R"({
        define { singleton = false signals { changed { v { type = "int" } } } }
        interface {
            properties {
                value { type = "int" access = 143 }
                label { type = "string" }
            }
            services { reset { } setValue { v { type = "int" } } }
            signals { changed { type = "changed" } }
        }
        script {
            signalslots { a { code = "x" sender = "src" signal = "changed" } }
            csignalslots { b { code = "x" type = "objtest_gauge@changed" slot = "onAnyChange" } }
        }
    })",
                                      false);
    return definition;
}

// A class without interface whose automatic ids begin with "rect".
kx::ClassDefine& rectClass() {
    static kx::ClassDefine* definition = [] {
        auto* made = new kx::ClassDefine("objtest_rect", "", L"rect", true, L"", &makeTestObject,
                                         L"", L"", "", false);
        made->setPrefix("rect");
        return made;
    }();
    return *definition;
}

class ObjectTest : public ::testing::Test {
protected:
    void TearDown() override { kx::setRunMode(false); }

    CountingModel model;
    ListContainer drawing{&model};
};

// ---- properties

TEST_F(ObjectTest, CommonPropertiesReadAndWrite) {
    TestObject object;
    kx::Variable id;
    ASSERT_EQ(object.set("id", kx::Variable("pump1")), kx::RES_SUCCESS);
    ASSERT_EQ(object.get("id", id), kx::RES_SUCCESS);
    std::string text;
    EXPECT_TRUE(id.get(text));
    EXPECT_EQ(text, "pump1");

    ASSERT_EQ(object.set("index", kx::Variable(7LL)), kx::RES_SUCCESS);
    EXPECT_EQ(object.index(), 7);
    kx::Variable index;
    ASSERT_EQ(object.get("index", index), kx::RES_SUCCESS);
    long long number = 0;
    EXPECT_TRUE(index.get(number));
    EXPECT_EQ(number, 7);
}

TEST_F(ObjectTest, SavingAnEmptyIdLeavesTheValueUntouched) {
    TestObject object;
    kx::Variable value("untouched");
    EXPECT_EQ(object.get("id", value, kx::PRR_SAVE), kx::RES_SUCCESS);
    std::string text;
    value.get(text);
    EXPECT_EQ(text, "untouched");
    EXPECT_EQ(object.get("id", value, kx::PRR_NORMAL), kx::RES_SUCCESS);
    value.get(text);
    EXPECT_EQ(text, "");
}

TEST_F(ObjectTest, AnIdOfAnotherObjectInTheContainerIsRefused) {
    TestObject first, second;
    ASSERT_TRUE(first.setId("a"));
    ASSERT_TRUE(second.setId("b"));
    drawing.take(&first);
    drawing.take(&second);

    EXPECT_EQ(second.set("id", kx::Variable("a")), kx::RES_ERROR);
    EXPECT_EQ(second.id(), "b");
    EXPECT_FALSE(second.setId("a"));
    EXPECT_EQ(second.set("id", kx::Variable("b")), kx::RES_SUCCESS);
    EXPECT_EQ(second.set("id", kx::Variable("c")), kx::RES_SUCCESS);
    EXPECT_EQ(drawing.find("c"), &second);
    EXPECT_EQ(drawing.find("b"), nullptr);
    first.setContainer(nullptr);
    second.setContainer(nullptr);
}

TEST_F(ObjectTest, WritingTheIndexInAContainerLetsTheContainerMoveIt) {
    TestObject object;
    drawing.take(&object);
    EXPECT_EQ(object.set("index", kx::Variable(3LL)), kx::RES_SUCCESS);
    ASSERT_EQ(drawing.indexChanges.size(), 1u);
    EXPECT_EQ(drawing.indexChanges[0].second, 3);
    EXPECT_EQ(object.index(), 3);
    object.setContainer(nullptr);
}

TEST_F(ObjectTest, UnknownNamesEndAtThePropertyEditorHook) {
    TestObject object;
    kx::Variable value;
    EXPECT_EQ(object.get("nothing", value), kx::RES_NOT_HANDLED);
    EXPECT_EQ(object.set("nothing", kx::Variable(1LL)), kx::RES_NOT_HANDLED);
    // An id that is not text is not the common "id" property.
    EXPECT_EQ(object.set("id", kx::Variable(1LL)), kx::RES_NOT_HANDLED);
    EXPECT_EQ(object.id(), "");
}

TEST_F(ObjectTest, OnlyASuccessfulWriteRequestsOneRedraw) {
    TestObject object;
    drawing.take(&object);
    EXPECT_EQ(object.set("value", kx::Variable(5LL)), kx::RES_SUCCESS);
    EXPECT_EQ(model.requests, 1);
    EXPECT_EQ(object.set("label", kx::Variable(5LL)), kx::RES_PARAM_ERROR);
    EXPECT_EQ(object.set("nothing", kx::Variable(5LL)), kx::RES_NOT_HANDLED);
    EXPECT_EQ(model.requests, 1);
    object.setContainer(nullptr);
}

TEST_F(ObjectTest, AccessThatThrowsIsLoggedWithItsOrigin) {
    LogCatcher log;
    TestObject object;
    object.throwOnAccess = true;
    kx::Variable value;
    EXPECT_EQ(object.get("value", value), kx::RES_ERROR);
    EXPECT_EQ(object.set("value", kx::Variable(1LL)), kx::RES_ERROR);
    const auto lines = log.find(L"Attr", L"get property value error.");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, 3);
    EXPECT_EQ(lines[0].text.rfind(L"[", 0), 0u);
    EXPECT_NE(lines[0].text.find(L"dbobject.cpp , "), std::wstring::npos);
    EXPECT_EQ(log.find(L"Attr", L"set property value error.").size(), 1u);
}

TEST_F(ObjectTest, AnObjectMadeByItsClassAnswersThroughIt) {
    kx::ClassDefine& gauge = gaugeClass();
    ASSERT_TRUE(gauge.isRegistered());
    std::unique_ptr<kx::DbObject> object(kx::createObject("objtest_gauge", nullptr));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->classDefine(), &gauge);
    EXPECT_EQ(object->className(), "objtest_gauge");
    EXPECT_TRUE(object->hasProperty("value"));
    EXPECT_FALSE(object->hasProperty("nothing"));

    std::unique_ptr<kx::DbObject> again(object->create(nullptr));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->classDefine(), &gauge);
    EXPECT_EQ(TestObject().create(nullptr), nullptr);
}

TEST_F(ObjectTest, AnObjectIsReadFromAndWrittenToADataTreeThroughItsClass) {
    kx::ClassDefine& gauge = gaugeClass();
    std::unique_ptr<kx::DbObject> made(kx::createObject("objtest_gauge", nullptr));
    ASSERT_NE(made, nullptr);
    auto& object = static_cast<TestObject&>(*made);
    kx::Data node("objtest_gauge");
    node.setValue("value", 42LL).setValue("label", "泵");
    ASSERT_TRUE(gauge.readObject(&object, node));
    EXPECT_EQ(object.value, 42);
    EXPECT_EQ(object.label, "泵");

    object.value = 7;
    kx::Data written("objtest_gauge");
    ASSERT_TRUE(gauge.writeObject(&object, written, false));
    long long value = 0;
    std::string label;
    EXPECT_TRUE(written.getValue("value", value));
    EXPECT_TRUE(written.getValue("label", label));
    EXPECT_EQ(value, 7);
    EXPECT_EQ(label, "泵");
}

TEST_F(ObjectTest, APropertyEditorWriteTheHookDeclinesIsAnOrdinaryWrite) {
    TestObject object;
    drawing.take(&object);
    const kx::PropertyEditor editor;
    EXPECT_EQ(object.readFromPropertyEditor(editor, "value", kx::Variable(3LL)), kx::RES_SUCCESS);
    EXPECT_EQ(object.value, 3);
    EXPECT_EQ(model.requests, 1);
    kx::PropertyEditor rows;
    EXPECT_EQ(object.writeToPropertyEditor(rows), kx::RES_NOT_HANDLED);
    object.setContainer(nullptr);
}

// ---- commands

TEST_F(ObjectTest, OnlyASuccessfulCommandRequestsOneRedraw) {
    const struct {
        kx::RESULT answer;
        int requests;
    } cases[] = {
        {kx::RES_SUCCESS, 1},          {kx::RES_ERROR, 0},          {kx::RES_PARAM_ERROR, 0},
        {kx::RES_UNDEFINE_COMMAND, 0}, {kx::RES_INVALID_OBJECT, 0},
    };
    for (const auto& c : cases) {
        CountingModel counting;
        ListContainer holder(&counting);
        TestObject object;
        holder.take(&object);
        object.handlers["go"] = [&c](const std::vector<kx::Variable*>&) { return c.answer; };
        EXPECT_EQ(object.command("go"), c.answer);
        EXPECT_EQ(counting.requests, c.requests) << c.answer;
        object.setContainer(nullptr);
    }
}

TEST_F(ObjectTest, ACommandMayDestroyItsObject) {
    // As a modal loop inside a command may: the redraw request is then left out.
    auto* object = new TestObject();
    TestObject* pointer = object;
    object->handlers["close"] = [&pointer](const std::vector<kx::Variable*>&) {
        TestObject* doomed = pointer;
        pointer = nullptr;
        delete doomed;  // also this handler: nothing of it is touched below
        return kx::RES_SUCCESS;
    };
    EXPECT_EQ(object->command("close"), kx::RES_SUCCESS);
    EXPECT_EQ(pointer, nullptr);
}

TEST_F(ObjectTest, CommandArgumentsArriveInOrderAndCanBeWritten) {
    TestObject object;
    std::vector<long long> seen;
    object.handlers["sum"] = [&seen](const std::vector<kx::Variable*>& args) {
        long long total = 0;
        for (size_t i = 0; i + 1 < args.size(); ++i) {
            long long n = 0;
            args[i]->get(n);
            seen.push_back(n);
            total += n;
        }
        args.back()->set(total);
        return kx::RES_SUCCESS;
    };
    kx::Variable a(1LL), b(2LL), c(3LL), out(0LL);
    EXPECT_EQ(object.command("sum", a, b, c, out), kx::RES_SUCCESS);
    EXPECT_EQ(seen, (std::vector<long long>{1, 2, 3}));
    long long total = 0;
    out.get(total);
    EXPECT_EQ(total, 6);
}

TEST_F(ObjectTest, ACommandThatThrowsIsLoggedAndFails) {
    LogCatcher log;
    TestObject object;
    object.handlers["boom"] = [](const std::vector<kx::Variable*>&) -> kx::RESULT {
        throw std::runtime_error("boom");
    };
    EXPECT_EQ(object.command("boom"), kx::RES_ERROR);
    EXPECT_EQ(object.updates, 0);
    EXPECT_EQ(log.find(L"Command", L"run command boom error.").size(), 1u);
}

TEST_F(ObjectTest, DelegationChainsAreFollowedToTheEnd) {
    kx::ClassDefine& gauge = gaugeClass();
    TestObject a(&gauge), b(&gauge), c(&gauge);
    c.handlers["setValue"] = [](const std::vector<kx::Variable*>&) { return kx::RES_SUCCESS; };
    ASSERT_TRUE(a.setDelegate("press", &b, "reset"));
    ASSERT_TRUE(b.setDelegate("reset", &c, "setValue"));
    EXPECT_EQ(a.command("press"), kx::RES_SUCCESS);
    EXPECT_TRUE(a.ran.empty());
    EXPECT_TRUE(b.ran.empty());
    EXPECT_EQ(c.ran, (std::vector<std::string>{"setValue"}));
}

TEST_F(ObjectTest, ADelegateToADeadObjectIsDroppedOnUse) {
    kx::ClassDefine& gauge = gaugeClass();
    TestObject a(&gauge);
    auto target = std::make_unique<TestObject>(&gauge);
    ASSERT_TRUE(a.setDelegate("press", target.get(), "reset"));
    const kx::Delegate* delegate = a.delegateOf("press");
    ASSERT_NE(delegate, nullptr);
    target.reset();
    EXPECT_FALSE(delegate->object().isValid());
    EXPECT_EQ(a.command("press"), kx::RES_UNDEFINE_COMMAND);
    EXPECT_EQ(a.delegateOf("press"), nullptr);
    EXPECT_TRUE(a.ran.empty());
}

TEST_F(ObjectTest, DelegatesNeedAServiceOfTheTargetAndAClass) {
    kx::ClassDefine& gauge = gaugeClass();
    TestObject a(&gauge), b(&gauge), plain;
    EXPECT_FALSE(a.setDelegate("press", &b, "noSuchService"));
    EXPECT_FALSE(a.setDelegate("", &b, "reset"));
    EXPECT_FALSE(a.setDelegate("press", &plain, "reset"));
    EXPECT_FALSE(plain.setDelegate("press", &b, "reset"));
    EXPECT_EQ(a.delegateOf("press"), nullptr);

    ASSERT_TRUE(a.setDelegate("press", &b, "reset"));
    ASSERT_TRUE(a.setDelegate("press", &b, "setValue"));
    EXPECT_EQ(a.delegateOf("press")->method(), "setValue");
    EXPECT_TRUE(a.setDelegate("press", nullptr, ""));
    EXPECT_EQ(a.delegateOf("press"), nullptr);
}

TEST_F(ObjectTest, RemovingADelegateAlsoDropsTheDeadOnes) {
    kx::ClassDefine& gauge = gaugeClass();
    TestObject a(&gauge), live(&gauge);
    auto dead = std::make_unique<TestObject>(&gauge);
    ASSERT_TRUE(a.setDelegate("one", dead.get(), "reset"));
    ASSERT_TRUE(a.setDelegate("two", &live, "reset"));
    dead.reset();
    EXPECT_TRUE(a.setDelegate("other", nullptr, ""));
    EXPECT_EQ(a.delegateOf("one"), nullptr);
    EXPECT_NE(a.delegateOf("two"), nullptr);
}

TEST_F(ObjectTest, ADelegateCycleEndsWithAnError) {
    LogCatcher log;
    kx::ClassDefine& gauge = gaugeClass();
    TestObject a(&gauge), b(&gauge);
    ASSERT_TRUE(a.setDelegate("reset", &b, "reset"));
    ASSERT_TRUE(b.setDelegate("reset", &a, "reset"));
    EXPECT_EQ(a.command("reset"), kx::RES_ERROR);
    EXPECT_TRUE(a.ran.empty());
    EXPECT_TRUE(b.ran.empty());
}

// ---- ids

TEST_F(ObjectTest, GeneratedIdsTakeTheSmallestFreeNumber) {
    kx::ClassDefine& rect = rectClass();
    TestObject one(&rect), three(&rect), fresh(&rect), named(&rect);
    one.setId("rect1");
    three.setId("rect3");
    named.setId("mine");
    drawing.take(&one);
    drawing.take(&three);
    drawing.take(&fresh);
    drawing.take(&named);
    EXPECT_EQ(fresh.generateId(), "rect2");
    EXPECT_EQ(drawing.find("rect2"), &fresh);
    EXPECT_EQ(named.generateId(), "mine");
    TestObject loose(&rect);
    EXPECT_EQ(loose.generateId(), "");
    for (TestObject* o : {&one, &three, &fresh, &named}) o->setContainer(nullptr);
}

TEST_F(ObjectTest, IdPathsRunThroughEnclosingSets) {
    TestSet outer, inner;
    outer.setId("set1");
    inner.setId("set2");
    outer.take(&inner);
    TestObject member;
    member.setId("rect3");
    inner.take(&member);

    std::string path = "unchanged";
    EXPECT_TRUE(member.getIdPath(path));
    EXPECT_EQ(path, "set1.set2.rect3");

    inner.setId("");
    EXPECT_FALSE(member.getIdPath(path));

    TestObject unnamed;
    path = "unchanged";
    EXPECT_TRUE(unnamed.getIdPath(path));
    EXPECT_EQ(path, "unchanged");
    member.setContainer(nullptr);
    inner.setContainer(nullptr);
}

// ---- lifetime

TEST_F(ObjectTest, DestructionTellsTheContainerAndEmptiesReaders) {
    auto object = std::make_unique<TestObject>();
    object->setId("gone");
    drawing.take(object.get());
    kx::DbObjectReader reader(object.get());
    kx::DbObjectReader copy = reader;
    EXPECT_TRUE(copy.is(object.get()));
    EXPECT_EQ(copy.id(), "gone");

    kx::DbObject* raw = object.get();
    object.reset();
    EXPECT_EQ(drawing.removed, std::vector<kx::DbObject*>{raw});
    EXPECT_EQ(drawing.count(), 0);
    for (const kx::DbObjectReader* r : {&reader, &copy}) {
        EXPECT_FALSE(r->isValid());
        EXPECT_TRUE(r->is(nullptr));
        EXPECT_EQ(r->object(), nullptr);
        EXPECT_EQ(r->entity(), nullptr);
        EXPECT_EQ(r->id(), "");
        kx::Variable value;
        EXPECT_EQ(r->get("id", value, kx::PRR_NORMAL), kx::RES_INVALID_OBJECT);
    }
    EXPECT_FALSE(kx::DbObjectReader().is(nullptr));
}

TEST_F(ObjectTest, EraseOfAnObjectHeldByUndoOnlyDetachesIt) {
    auto* object = new TestObject();
    drawing.take(object);
    kx::DbObjectReader reader(object);
    object->setStatus(kx::DbObject::StatusHeldByUndo, true);
    object->erase();
    EXPECT_TRUE(reader.isValid());
    EXPECT_EQ(object->container(), nullptr);
    EXPECT_EQ(drawing.count(), 0);

    object->setStatus(kx::DbObject::StatusHeldByUndo, false);
    object->erase();
    EXPECT_FALSE(reader.isValid());
}

TEST_F(ObjectTest, TheNoneReaderIgnoresAssignments) {
    TestObject object;
    auto& none = const_cast<kx::DbObjectReader&>(kx::DbObjectReader::none());
    none = &object;
    none = kx::DbObjectReader(&object);
    EXPECT_FALSE(kx::DbObjectReader::none().isValid());
}

TEST_F(ObjectTest, ReadersSeeEntitiesOnlyForEntities) {
    TestEntity entity;
    TestObject plain;
    EXPECT_EQ(kx::DbObjectReader(&entity).entity(), &entity);
    EXPECT_EQ(kx::DbObjectReader(&plain).entity(), nullptr);
    EXPECT_TRUE(entity.status(kx::DbObject::StatusVisible | kx::DbObject::StatusEnabled));
}

TEST_F(ObjectTest, ObjectsMadeInADrawingAnnounceThemselves) {
    struct Drawing : TestObject {
        bool isBlockRef() const override { return true; }
    } block;
    ListContainer inDrawing(&model, &block);
    TestSet set;
    TestObject inDrawingObject(nullptr, &inDrawing);
    TestObject inSetObject(nullptr, &set);
    EXPECT_EQ(inDrawing.added, std::vector<kx::DbObject*>{&inDrawingObject});
    EXPECT_TRUE(set.added.empty());
}

// ---- signals

TEST_F(ObjectTest, ConnectNeedsAMatchingSlotOfTheTarget) {
    kx::ClassDefine& gauge = gaugeClass();
    TestObject sender(&gauge), receiver(&gauge), classless;
    EXPECT_FALSE(sender.connect("", &receiver, "_on_src_changed"));
    EXPECT_FALSE(sender.connect("changed", nullptr, "_on_src_changed"));
    EXPECT_FALSE(classless.connect("changed", &receiver, "_on_src_changed"));
    EXPECT_FALSE(sender.connect("changed", &receiver, "noSuchSlot"));
    EXPECT_FALSE(sender.connect("moved", &receiver, "_on_src_changed"));
    EXPECT_FALSE(sender.isSignalConnected("changed"));

    EXPECT_TRUE(sender.connect("changed", &receiver, "_on_src_changed"));
    EXPECT_TRUE(sender.isSignalConnected("changed"));
}

TEST_F(ObjectTest, ATypedSlotTakesTheSignalUnderItsFullName) {
    kx::ClassDefine& gauge = gaugeClass();
    TestObject sender(&gauge), receiver(&gauge);
    EXPECT_TRUE(sender.connect("@changed", &receiver, "onAnyChange"));
    EXPECT_TRUE(sender.isSignalConnected("objtest_gauge@changed"));
    EXPECT_FALSE(sender.connect("@moved", &receiver, "onAnyChange"));
}

TEST_F(ObjectTest, SignalsRunConnectedSlotsOnlyInRunMode) {
    kx::ClassDefine& gauge = gaugeClass();
    TestObject sender(&gauge), receiver(&gauge);
    receiver.handlers["_on_src_changed"] = [](const std::vector<kx::Variable*>& args) {
        long long v = 0;
        return args.size() == 1 && args[0]->get(v) && v == 9 ? kx::RES_SUCCESS
                                                             : kx::RES_PARAM_ERROR;
    };
    ASSERT_TRUE(sender.connect("changed", &receiver, "_on_src_changed"));
    ASSERT_TRUE(sender.connect("changed", &receiver, "onAnyChange"));  // ignored: same target
    kx::Variable nine(9LL);

    EXPECT_FALSE(sender.sendSignal("changed", {&nine}));
    EXPECT_TRUE(receiver.ran.empty());

    kx::setRunMode(true);
    EXPECT_TRUE(sender.sendSignal("changed", {&nine}));
    EXPECT_EQ(receiver.ran, (std::vector<std::string>{"_on_src_changed"}));

    sender.disconnect("changed", &receiver);
    EXPECT_FALSE(sender.isSignalConnected("changed"));
    EXPECT_FALSE(sender.sendSignal("changed", {&nine}));
    EXPECT_EQ(receiver.ran.size(), 1u);
}

TEST_F(ObjectTest, ASlotMayDestroyTheSenderOfItsSignal) {
    kx::ClassDefine& gauge = gaugeClass();
    auto sender = std::make_unique<TestObject>(&gauge);
    TestObject receiver(&gauge);
    receiver.handlers["_on_src_changed"] = [&sender](const std::vector<kx::Variable*>&) {
        sender.reset();
        return kx::RES_SUCCESS;
    };
    ASSERT_TRUE(sender->connect("changed", &receiver, "_on_src_changed"));
    kx::setRunMode(true);
    EXPECT_TRUE(sender->sendSignal("changed", {}));
    EXPECT_EQ(sender, nullptr);
}

TEST_F(ObjectTest, ADrawingShownByAnInsertAlsoSendsAndCommandsThroughIt) {
    kx::ClassDefine& gauge = gaugeClass();
    TestObject insert(&gauge);
    struct Shown : TestObject {
        explicit Shown(kx::ClassDefine* c, DbObject* by) : TestObject(c), by_(by) {}
        bool isBlockRef() const override { return true; }
        DbObject* shownByInsert() const override { return by_; }
        DbObject* by_;
    } drawingObject(&gauge, &insert);
    TestObject receiver(&gauge);
    insert.handlers["open"] = [](const std::vector<kx::Variable*>&) { return kx::RES_SUCCESS; };
    EXPECT_EQ(drawingObject.runCommand("open", {}), kx::RES_SUCCESS);
    EXPECT_EQ(drawingObject.runCommand("close", {}), kx::RES_UNDEFINE_COMMAND);
    EXPECT_EQ(insert.ran, (std::vector<std::string>{"open", "close"}));

    ASSERT_TRUE(insert.connect("changed", &receiver, "_on_src_changed"));
    kx::setRunMode(true);
    EXPECT_TRUE(drawingObject.sendSignal("changed", {}));
    EXPECT_EQ(receiver.ran, (std::vector<std::string>{"_on_src_changed"}));

    // Data submitted to an unbound drawing is written into the insert that shows it.
    EXPECT_TRUE(drawingObject.submit("value", kx::Variable(5LL)));
    EXPECT_EQ(insert.value, 5);
    EXPECT_EQ(drawingObject.value, 0);

    // Model requests of a drawing without a model of its own go through the insert.
    ListContainer holder(&model);
    holder.take(&insert);
    EXPECT_TRUE(drawingObject.requestModel(kx::RMA_UPDATE));
    EXPECT_EQ(model.requests, 1);
    EXPECT_FALSE(receiver.requestModel(kx::RMA_UPDATE));
    insert.setContainer(nullptr);
}

// ---- entity listener bits

TEST_F(ObjectTest, ListenerBitsFollowEverySignalThatMapsToThem) {
    TestEntity entity(&gaugeClass());
    kx::EventSlot& slotList = entity.ensureEventSlot();
    TestObject target;
    // Connections made straight in the slot list, as a drawing restores them.
    slotList.connect("click", &target, "a");
    slotList.connect("mousepress", &target, "b");
    entity.updateListenerStatus();
    EXPECT_TRUE(entity.status(kx::DbObject::StatusPressListener));
    EXPECT_TRUE(entity.status(kx::DbObject::StatusReleaseListener));

    entity.disconnect("click", &target);
    EXPECT_TRUE(entity.status(kx::DbObject::StatusPressListener));
    EXPECT_FALSE(entity.status(kx::DbObject::StatusReleaseListener));

    slotList.connect("enter", &target, "c");
    slotList.connect("mousewheel", &target, "d");
    entity.updateListenerStatus();
    EXPECT_TRUE(entity.status(kx::DbObject::StatusMoveListener));
    EXPECT_TRUE(entity.status(kx::DbObject::StatusWheelListener));
    EXPECT_FALSE(entity.status(kx::DbObject::StatusBound));

    entity.disconnect("", &target);
    EXPECT_FALSE(entity.status(kx::DbObject::StatusPressListener |
                               kx::DbObject::StatusMoveListener |
                               kx::DbObject::StatusWheelListener));
}

TEST_F(ObjectTest, TheBoundBitAndTheMoveListenerBitAreIndependent) {
    TestEntity entity(&gaugeClass());
    TestObject target;
    entity.ensureEventSlot().connect("mousemove", &target, "m");
    entity.updateListenerStatus();
    entity.setStatus(kx::DbObject::StatusBound, true);
    entity.setStatus(kx::DbObject::StatusBound, false);
    EXPECT_TRUE(entity.status(kx::DbObject::StatusMoveListener));
    entity.setStatus(kx::DbObject::StatusBound, true);
    entity.disconnect("mousemove", &target);
    EXPECT_TRUE(entity.status(kx::DbObject::StatusBound));
    EXPECT_FALSE(entity.status(kx::DbObject::StatusMoveListener));
    entity.setStatus(kx::DbObject::StatusBound, false);
}

}  // namespace
