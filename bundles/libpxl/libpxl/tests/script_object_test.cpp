/*
 * Runs Lua snippets against a small drawing and checks both the text they answer and the native
 * objects behind them. A snippet passed to run sees the drawing through the global member only
 * while it is bound, and the handles found there reach properties, class methods, transforms and
 * signals. The later tests follow release: it empties the handle at once but puts the object on a
 * pending list. The object is deleted when the outermost script call ends, or through the runlater
 * queue when one is installed, so native code still using it is not left with a dangling pointer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kx/value/values.h"
#include "log_testsupport.h"
#include "lua/luaobject.h"
#include "model_testsupport.h"
#include "script_object_support.h"

using scriptobjecttest::runIn;
using scriptobjecttest::ScriptFixture;
using scriptobjecttest::Shape;

namespace {

// Gives the suite its name. The fixture is built anew for each test, so released or added objects
// do not carry over.
class ScriptObject : public ScriptFixture {};

}  // namespace

TEST_F(ScriptObject, MemberTableFindsObjectsByIdPositionAndCount) {
    EXPECT_SNIPPETS({"return tostring(member)", "PXL Member"}, {"return member.count", "4"},
                    {"return member.s1.value, member.s2.value", "5, 6"},
                    {"return member[0].className, member[3].className", "sot.shape, sot.group"},
                    {"return member[1.5].value", "5"}, {"return member['g1.m2'].orderZ()", "1"},
                    {"return member[4]", "error: invalid member index sot.drawing [4]"},
                    {"return member[-1]", "error: invalid member index sot.drawing [-1]"},
                    {"return member[true]", "error: invalid member sot.drawing"},
                    {"return member.nothing", "error: invalid member sot.drawing <nothing>"});
}

// An object whose id is "count" wins over the built-in entry, so member.count is then a handle and
// its value must be asked for. With no drawing bound there are no ids to find, and the built-in
// count answers 0.
TEST_F(ScriptObject, MemberIdsHideTheBuiltInEntries) {
    Shape* count = addShape(*drawing_, "count", 77);
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(run("return member.count.value"), "77");
    EXPECT_EQ(runUnbound("return member.count"), "0");
}

TEST_F(ScriptObject, CreateAppendsANamedObjectOrLeavesNoTrace) {
    // The count of living shapes is static and includes s1 and s2, so the checks compare against
    // this starting value.
    const int before = Shape::alive();
    EXPECT_EQ(run("local h = member.create('sot.shape') return h.className, member.count"),
              "sot.shape, 5");
    EXPECT_EQ(drawing_->count(), 5);
    EXPECT_EQ(Shape::alive(), before + 1);
    EXPECT_EQ(run("return member.create('sot.unknown')"), "nil");
    EXPECT_EQ(run("return member.create()"), "error: member.create(objectName) needs object name");
    EXPECT_EQ(run("return member.create({})"),
              "error: member.create(objectName) needs object name");
    // With no drawing bound the append fails and the new object is destroyed.
    EXPECT_EQ(runUnbound("return member.create('sot.shape')"),
              "error: append object sot.shape failed");
    // The one extra shape is the one the first snippet appended, which the drawing still owns.
    EXPECT_EQ(Shape::alive(), before + 1);
}

// Built-in fields that need an entity answer nil, or -1 for orderZ, on a plain shape. The probe's
// size and rect come from its fixed bounds (1, 2, 10, 4), and its orderZ of 2 is its position in
// the drawing. Unlike in the member table, a fractional index into a set gives nil.
TEST_F(ScriptObject, FieldsReadPropertiesBuiltInsAndSetMembers) {
    EXPECT_SNIPPETS(
        {"return tostring(member.s1), member.s1.valid, member.s1.className",
         "sot.shape, true, sot.shape"},
        {"return member.g1.m2.orderZ(), member.g1[0].orderZ(), member.g1[1].orderZ()", "1, 0, 1"},
        {"return member.g1[2], member.g1[0.5], member.s1[0]", "nil, nil, nil"},
        {"return member.s1[true]", "nil"},
        {"return member.s1.nothing", "error: lua_object: invalid function Object.nothing"},
        // The built-in size comes first; the property is reached through get.
        {"member.s1.set('size', 3) return member.s1.size, member.s1.get('size')", "nil, 3"},
        {"return member.e1.size.width, member.e1.size.height", "10.0, 4.0"},
        {"local r = member.e1.rect return r.x, r.y, r.width", "1.0, 2.0, 10.0"},
        {"return member.s1.rect", "nil"},
        {"return member.e1.orderZ(), member.s1.orderZ()", "2, -1"},
        {"return member.e1.isGrabMouse(), member.s1.isGrabMouse()", "false, false"},
        {"local p = member.e1.toParent(Point.new(3, 4)) return p.x, p.y", "3.0, 4.0"},
        {"return member.s1.toParent(5)", "nil"});
    // The same wrong argument gives nil on the shape above but raises an error on an entity.
    EXPECT_NE(run("return member.e1.toParent(5)").find("Point expected"), std::string::npos);
}

// A value is converted to the declared type where possible, so 12 is stored in the string property
// tag. Writing to a built-in name such as move, or a failing write, raises an error that names
// class and property.
TEST_F(ScriptObject, WritesGoToClassPropertiesOnly) {
    EXPECT_SNIPPETS(
        {"member.s1.value = 9 return member.s1.value", "9"},
        {"member.s1.tag = 12 return member.s1.tag", "12"},
        {"member.s1.move = 3", "error: lua_object: write invalid property sot.shape.move"},
        {"member.s1.value = 'x'", "error: lua_object: write invalid property sot.shape.value"},
        {"member.s1.badx = 1", "error: lua_object: write invalid property sot.shape.badx"});
    // The refused write of 'x' must leave the 9 of the first snippet in place.
    EXPECT_EQ(intProperty(s1_, "value"), 9);
    EXPECT_NE(run("member.s1[true] = 1").find("string expected"), std::string::npos);
}

// A failing set answers false where an assignment to the same property raises an error. Only a
// name that is no text raises here.
TEST_F(ScriptObject, GetAndSetByName) {
    EXPECT_SNIPPETS(
        {"return member.s1.set('value', 8), member.s1.get('value')", "true, 8"},
        {"return member.s1.set('badx', 1), member.s1.set('nothing', 1)", "false, false"},
        {"return member.s1.set('value', {})", "false"}, {"return member.s1.get('nothing')", "nil"},
        {"return member.s1.get({})", "error: lua_object: invalid property name"},
        {"return member.s1.set(nil, 1)", "error: lua_object: invalid property name"});
}

// The script passes the inputs only; parameters declared with access=1 are filled by the handler
// and returned after the result code. So twice(4) sets r to 4 * 2 and answers "1, 8", where 1 is
// RES_SUCCESS. A code for failure answers a single false.
TEST_F(ScriptObject, ClassMethodsConvertArgumentsAndReturnOutputs) {
    s1_->handlers["twice"] = [](const std::vector<kx::Variable*>& args) {
        long long a = 0;
        args.at(0)->get(a);
        args.at(1)->set(a * 2);
        return kx::RES_SUCCESS;
    };
    s1_->handlers["only"] = [](const std::vector<kx::Variable*>& args) {
        args.at(0)->set(42LL);
        return kx::RES_SUCCESS;
    };
    s1_->handlers["fail"] = [](const std::vector<kx::Variable*>&) { return kx::RES_ERROR; };
    basetest::LogCatcher log;
    EXPECT_SNIPPETS({"return member.s1.twice(4)", "1, 8"},
                    {"return member.s1.twice('21')", "1, 42"}, {"return member.s1.only()", "1, 42"},
                    {"return member.s1.fail()", "false"}, {"return member.s2.only()", "false"});
    // A failing or undefined command is silent; the log line below comes from the argument {} that
    // cannot become an int.
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(run("return member.s1.twice({})"), "false");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find(L"bundles/libpxl/libpxl/lua_object"), std::wstring::npos);
    EXPECT_EQ(log.lines()[0].category, L"");
    EXPECT_EQ(log.lines()[0].level, 3);
}

// The probe notes each transform with its centre, which is 0,0 when the script gives none; the
// text '3' is taken as a number. On a plain shape the calls do nothing, and even the bad centre 5
// raises no error.
TEST_F(ScriptObject, TransformsReachEntitiesOnly) {
    EXPECT_EQ(run("local e = member.e1\n"
                  "e.move(2, '3') e.rotate(30) e.rotate(45, Point.new(1, 1))\n"
                  "e.scale(2, 3) e.scale(2, 3, Point.new(5, 6))\n"
                  "member.s1.move(1, 1) member.s1.scale(1, 1, 5)"),
              "");
    EXPECT_EQ(e1_->calls,
              (std::vector<std::string>{"move 2 3 @0,0", "rotate 30 0 @0,0", "rotate 45 0 @1,1",
                                        "scale 2 3 @0,0", "scale 2 3 @5,6"}));
    EXPECT_NE(run("member.e1.rotate(1, Size.new(1, 1))").find("Point expected"), std::string::npos);
}

// Sending with nothing connected, a target that is no object and a missing slot name all answer
// false, and none may leave a half-made connection.
TEST_F(ScriptObject, SignalsNeedAConnectionAndALiveTarget) {
    EXPECT_SNIPPETS({"return member.s1.sendSignal('changed', 1)", "false"},
                    {"return member.s1.connectSignal('changed', 5, 'slot')", "false"},
                    {"return member.s1.connectSignal('changed', member.s2)", "false"},
                    {"return member.s1.setDelegate('twice', {}, 'only')", "false"});
    EXPECT_FALSE(s1_->isSignalConnected("changed"));
}

// The handler is set on s2 alone. Without the delegate s1.only() would answer false, so the 7
// shows that the command reached s2.
TEST_F(ScriptObject, SetDelegateSendsCommandsToTheTarget) {
    s2_->handlers["only"] = [](const std::vector<kx::Variable*>& args) {
        args.at(0)->set(7LL);
        return kx::RES_SUCCESS;
    };
    EXPECT_EQ(run("return member.s1.setDelegate('only', member.s2, 'only')"), "true");
    EXPECT_EQ(run("return member.s1.only()"), "1, 7");
}

// A missing, nil or table value answers true yet writes nothing: seven calls answer true, but only
// four writes are recorded.
TEST_F(ScriptObject, SubmitSendsScalarsAndRefusesMissingObjectOrName) {
    EXPECT_SNIPPETS({"return member.s1.submit('value', 3)", "true"},
                    {"return member.s1.submit('tag', 3.5)", "true"},
                    {"return member.s1.submit('label', 'x')", "true"},
                    {"return member.s1.submit('tag', true)", "true"},
                    {"return member.s1.submit('value')", "true"},
                    {"return member.s1.submit('value', nil)", "true"},
                    {"return member.s1.submit('value', {})", "true"},
                    {"return member.s1.submit()", "false"},
                    {"return member.s1.submit({}, 1)", "false"});
    using Write = std::pair<std::string, int>;
    // The kind is that of the submitted value, not of the property: tag is declared as a string
    // but receives a real and then a bool.
    EXPECT_EQ(s1_->dataWrites, (std::vector<Write>{{"value", kx::ParameterTable::TypeInt},
                                                   {"tag", kx::ParameterTable::TypeReal},
                                                   {"label", kx::ParameterTable::TypeString},
                                                   {"tag", kx::ParameterTable::TypeBool}}));
    // The method is fetched before the release, because it could not be read from an emptied
    // handle; it then finds no object and answers false.
    EXPECT_EQ(run("local h = member.s2 local submit = h.submit h.release()\n"
                  "return submit('value', 1)"),
              "false");
}

TEST_F(ScriptObject, ReleaseEmptiesTheHandleAndDeletesAfterTheScript) {
    // The reader follows the object without keeping it alive, so it can tell when the deletion
    // happens.
    const kx::DbObjectReader s1(s1_);
    const int before = Shape::alive();
    // h, move and method are globals on purpose, since the snippets after the deletion use them
    // again. The object still counts as a member, hence 4.
    EXPECT_EQ(run("h = member.s1 move = h.move method = h.twice h.release()\n"
                  "return h.valid, tostring(h), member.count"),
              "false, empty object, 4");
    // Not while the script runs: the object waits for the end of the script call.
    EXPECT_TRUE(s1.isValid());
    EXPECT_EQ(lua::pendingReleaseCount(), 1);
    // No script call scope is open around this snippet, so the pending object is deleted by hand.
    lua::releasePendingObjects();
    EXPECT_FALSE(s1.isValid());
    EXPECT_EQ(Shape::alive(), before - 1);
    EXPECT_EQ(drawing_->count(), 3);
    // Methods taken earlier can still be called and do nothing, while reading or writing a named
    // field of the empty handle raises an error.
    EXPECT_SNIPPETS({"return h.valid, tostring(h)", "false, empty object"},
                    {"return move(1, 1)", ""}, {"return method(1)", "false"},
                    {"return h.value", "error: lua_object: empty object Object"},
                    {"h.value = 1", "error: empty Object"}, {"return h[0]", "nil"});
}

TEST_F(ScriptObject, ReleaseOfTheObjectWhoseCommandRunsWaitsForTheCommand) {
    // The command's handler runs a script that releases the object itself, then goes on using
    // the object: it must still exist until the outermost script call is over.
    lua_State* state = vm_.state();
    Shape* shape = s1_;
    shape->handlers["fail"] = [this, state, shape](const std::vector<kx::Variable*>&) {
        // This inner scope ends while the outer one is still open, so its end must not delete the
        // shape that the next lines write to.
        lua::ScriptCallScope scope;
        const std::string answer = runIn(state, "member.s1.release() return member.count");
        shape->set("value", kx::Variable(99LL));
        return answer == "4" ? kx::RES_SUCCESS : kx::RES_ERROR;
    };
    const kx::DbObjectReader s1(s1_);
    {
        lua::ScriptCallScope outer;
        EXPECT_EQ(run("return member.s1.fail()"), "1");
        EXPECT_TRUE(s1.isValid());
        EXPECT_EQ(intProperty(s1.object(), "value"), 99);
    }
    // The end of the outer scope alone has deleted the object; no explicit call was needed.
    EXPECT_FALSE(s1.isValid());
    EXPECT_EQ(drawing_->count(), 3);
}

// The hook returns 4 + 0: the object is still counted while the handle is already empty. A handle
// left valid would give 104.
TEST_F(ScriptObject, ReleaseInsideAHookWaitsUntilTheHookReturns) {
    ASSERT_TRUE(
        vm_.load("function ping(r)\n"
                 "  local h = member.s1\n"
                 "  h.release()\n"
                 "  return member.count + (h.valid and 100 or 0)\n"
                 "end"));
    const kx::DbObjectReader s1(s1_);
    kx::Variable out;
    // The hook looks up member.s1 in the bound drawing, so the binding must surround the call and
    // be undone after it.
    kx::BlockRef* before = vm_.bindObject(drawing_.get());
    EXPECT_EQ(vm_.requestCommand("ping", {&out}), kx::RES_SUCCESS);
    vm_.restoreObject(before);
    long long result = 0;
    EXPECT_TRUE(out.get(result));
    EXPECT_EQ(result, 4);
    // Unlike a plain snippet, requestCommand has already deleted the pending object by the time it
    // returns.
    EXPECT_FALSE(s1.isValid());
    EXPECT_EQ(drawing_->count(), 3);
}

TEST_F(ScriptObject, WithARunlaterQueueReleaseWaitsForTheEventLoop) {
    // The native frames around the hook may still use the object after the script returns.
    modeltest::HeldRunlater queue;
    ASSERT_TRUE(vm_.load("function ping(r) member.s1.release() return member.count end"));
    const kx::DbObjectReader s1(s1_);
    kx::Variable out;
    kx::BlockRef* before = vm_.bindObject(drawing_.get());
    EXPECT_EQ(vm_.requestCommand("ping", {&out}), kx::RES_SUCCESS);
    vm_.restoreObject(before);
    // With a queue installed the end of the hook no longer deletes; that is left to a later
    // delivery.
    EXPECT_TRUE(s1.isValid());
    {
        // A delivery while a script call runs (an event loop inside a hook) deletes nothing.
        lua::ScriptCallScope running;
        queue.deliver();
        EXPECT_TRUE(s1.isValid());
    }
    // The delivery that was held back must leave a call in the queue, or the object would stay
    // pending for good.
    ASSERT_FALSE(queue.queued.empty());
    queue.deliver();
    EXPECT_FALSE(s1.isValid());
    EXPECT_EQ(drawing_->count(), 3);
}

// Both objects released in one snippet are gone after a single delivery, which leaves s1 and e1 in
// the drawing and nothing pending.
TEST_F(ScriptObject, ReleaseGoesThroughTheRunlaterQueueOutsideScripts) {
    modeltest::HeldRunlater queue;
    const kx::DbObjectReader s2(s2_);
    EXPECT_EQ(run("member.s2.release() member.g1.release()"), "");
    EXPECT_TRUE(s2.isValid());
    ASSERT_FALSE(queue.queued.empty());
    queue.deliver();
    EXPECT_FALSE(s2.isValid());
    EXPECT_EQ(drawing_->count(), 2);
    EXPECT_EQ(lua::pendingReleaseCount(), 0);
}

// The fixture's unique_ptr owns the drawing, so a deletion by script would free it twice. The
// release is ignored and the handle stays valid.
TEST_F(ScriptObject, ReleaseOfADrawingDoesNothing) {
    lua_State* state = vm_.state();
    lua::pushObject(state, kx::DbObjectReader(drawing_.get()));
    lua_setglobal(state, "drawingHandle");
    EXPECT_EQ(run("drawingHandle.release() return drawingHandle.valid"), "true");
    EXPECT_EQ(lua::pendingReleaseCount(), 0);
}

TEST_F(ScriptObject, HandlesShareAValueObjectAndFollowIt) {
    lua_State* state = vm_.state();
    auto* shared = new kx::ValueObject(kx::DbObjectReader(s1_));
    lua::pushObjectValue(state, shared, true);
    lua_setglobal(state, "shared");
    EXPECT_EQ(run("return shared.value"), "5");
    // The handle reads through the shared value object at each access, so changing the payload
    // moves it from s1 (5) to s2 (6).
    shared->payload() = s2_;
    EXPECT_EQ(run("return shared.value"), "6");
    // Not an object value: nil, and the caller keeps its reference.
    auto* number = new kx::ValueInt(3LL);
    lua::pushObjectValue(state, number, false);
    EXPECT_TRUE(lua_isnil(state, -1));
    EXPECT_EQ(number->refCount(), 1u);
    lua_pop(state, 1);
    number->dec();
    // The test gives up its own reference first; the handle's goes when the collector runs in the
    // next line.
    shared->dec();
    EXPECT_EQ(run("shared = nil collectgarbage() return 1"), "1");
}

TEST_F(ScriptObject, ToObjectReaderAcceptsHandlesAndThisOnly) {
    lua_State* state = vm_.state();
    lua::pushObject(state, kx::DbObjectReader(s1_));
    ASSERT_NE(lua::toObjectReader(state, -1), nullptr);
    EXPECT_EQ(lua::toObjectReader(state, -1)->object(), s1_);
    // The global this is pushed before the drawing is bound, yet it resolves to that drawing,
    // because the lookup happens when toObjectReader is called.
    lua_getglobal(state, "this");
    kx::BlockRef* before = vm_.bindObject(drawing_.get());
    ASSERT_NE(lua::toObjectReader(state, -1), nullptr);
    EXPECT_EQ(lua::toObjectReader(state, -1)->object(), drawing_.get());
    vm_.restoreObject(before);
    lua_getglobal(state, "member");
    EXPECT_EQ(lua::toObjectReader(state, -1), nullptr);
    lua_pushinteger(state, 1);
    EXPECT_EQ(lua::toObjectReader(state, -1), nullptr);
    // Removes the four values pushed above: the handle, this, member and the integer.
    lua_pop(state, 4);
}
