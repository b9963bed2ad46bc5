#pragma once
// A script machine bound to a test drawing with a few member objects (shapes, an entity, a set),
// and a runner that answers a snippet's results as text.

#include <gtest/gtest.h>

#include <lua.hpp>

#include <QRectF>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "classdef_testsupport.h"
#include "kx/data/data.h"
#include "kx/entity/entity.h"
#include "kx/entity/set.h"
#include "kx/model/blockref.h"
#include "kx/model/model.h"
#include "kx/object/classdefine.h"
#include "lua/luaobject.h"
#include "lua/luavm.h"
#include "script_snippet_support.h"

namespace scriptobjecttest {

using Handler = std::function<kx::RESULT(const std::vector<kx::Variable*>&)>;

// A shape that stores what its class defines, runs the commands the test gives it and records
// writes from submitted data with their kind.
class Shape : public classdeftest::TestObject {
public:
    Shape(kx::ClassDefine* classDefine, kx::IObjectContainer* container)
        : TestObject(classDefine, container) {
        ++alive();
    }
    ~Shape() override { --alive(); }

    static int& alive() {
        static int count = 0;
        return count;
    }
    static kx::DbObject* make(kx::ClassDefine* classDefine, kx::IObjectContainer* container) {
        return new Shape(classDefine, container);
    }

    std::map<std::string, Handler> handlers;
    std::vector<std::pair<std::string, int>> dataWrites;

protected:
    kx::RESULT onSet(const std::string& name, const kx::Variable& value,
                     kx::PropertyWriteReason reason) override {
        if (reason == kx::PWR_DATA) dataWrites.emplace_back(name, value.type());
        return TestObject::onSet(name, value, reason);
    }
    kx::RESULT onCommand(const std::string& name, const std::vector<kx::Variable*>& args) override {
        auto found = handlers.find(name);
        return found == handlers.end() ? kx::RES_UNDEFINE_COMMAND : found->second(args);
    }
};

// An entity with fixed bounds that records the transforms asked of it.
class Probe : public kx::DbEntity {
public:
    Probe(kx::ClassDefine* classDefine, kx::IObjectContainer* container)
        : DbEntity(classDefine, container) {}
    static kx::DbObject* make(kx::ClassDefine* classDefine, kx::IObjectContainer* container) {
        return new Probe(classDefine, container);
    }

    void translate(double dx, double dy) override { calls.push_back(text("move", dx, dy, 0, 0)); }
    void rotate(const QPointF& c, double angle) override {
        calls.push_back(text("rotate", angle, 0, c.x(), c.y()));
    }
    void scale(const QPointF& c, double sx, double sy) override {
        calls.push_back(text("scale", sx, sy, c.x(), c.y()));
    }

    std::vector<std::string> calls;

protected:
    bool onGetBoundRect(QRectF& rect) const override {
        rect = QRectF(1, 2, 10, 4);
        return true;
    }

private:
    static std::string text(const char* what, double a, double b, double cx, double cy) {
        char buffer[128];
        std::snprintf(buffer, sizeof buffer, "%s %g %g @%g,%g", what, a, b, cx, cy);
        return buffer;
    }
};

// A drawing that runs the commands the test gives it.
class Drawing : public kx::BlockRef {
public:
    explicit Drawing(kx::ClassDefine* classDefine) : BlockRef(classDefine) {}
    std::map<std::string, Handler> handlers;

protected:
    kx::RESULT onCommand(const std::string& name, const std::vector<kx::Variable*>& args) override {
        auto found = handlers.find(name);
        return found == handlers.end() ? BlockRef::onCommand(name, args) : found->second(args);
    }
};

// Runs code as a chunk in the state; see scripttest::Snippets::runIn.
inline std::string runIn(lua_State* state, const std::string& code) {
    return scripttest::Snippets::runIn(state, code);
}

// Classes "sot.shape", "sot.probe", "sot.group" and "sot.drawing"; a drawing holding s1 (value
// 5), s2, e1 (a probe) and g1 (a set of the probes m1 and m2); a machine of the drawing's class
// bound to it while a snippet runs.
class ScriptFixture : public ::testing::Test {
protected:
    ScriptFixture()
        : shapeClass_(classdeftest::makeClass("sot.shape", "", R"d(r{
              define{ signals{ changed{ v{ type="real" } } } }
              interface{
                properties{
                  value{ type="int" } label{ type="string" } size{ type="int" }
                  badx{ type="int" } tag{ type="string" }
                }
                services{
                  twice{ a{ type="int" } r{ type="int"; access=1 } }
                  only{ r{ type="int"; access=1 } }
                  fail{}
                }
              } })d",
                                              Shape::make)),
          probeClass_(classdeftest::makeClass("sot.probe", "", "", Probe::make)),
          groupClass_(classdeftest::makeClass("sot.group", "", "", kx::DbSet::create)),
          drawingClass_(classdeftest::makeClass("sot.drawing", "", R"d(r{ interface{
                properties{ level{ type="int" } note{ type="string" } }
                services{ ping{ r{ type="int"; access=1 } } add{ a{ type="int" } b{ type="int" } } }
              } })d")),
          otherClass_(classdeftest::makeClass("sot.other", "", "")),
          drawing_(std::make_unique<Drawing>(drawingClass_.get())) {
        // An empty drawing tree gives the drawing the property values of its class.
        kx::Model model;
        EXPECT_TRUE(drawing_->reload(model, kx::Data(), false));
        s1_ = addShape(*drawing_, "s1", 5);
        s2_ = addShape(*drawing_, "s2", 6);
        e1_ = addProbe(*drawing_, "e1");
        g1_ = static_cast<kx::DbSet*>(kx::createObject("sot.group", nullptr));
        g1_->setId("g1");
        EXPECT_TRUE(drawing_->append(g1_, false));
        m1_ = addProbe(*g1_, "m1");
        m2_ = addProbe(*g1_, "m2");

        vm_.init(drawingClass_.get());
        EXPECT_TRUE(vm_.load("function helper() return 1 end"));
    }

    ~ScriptFixture() override {
        vm_.close();
        lua::releasePendingObjects();
    }

    static Shape* addShape(kx::IObjectContainer& container, const std::string& id,
                           long long value) {
        auto* shape = static_cast<Shape*>(kx::createObject("sot.shape", nullptr));
        shape->setId(id);
        shape->set("value", kx::Variable(value));
        EXPECT_TRUE(container.append(shape, false)) << id;
        return shape;
    }

    static Probe* addProbe(kx::IObjectContainer& container, const std::string& id) {
        auto* probe = static_cast<Probe*>(kx::createObject("sot.probe", nullptr));
        probe->setId(id);
        EXPECT_TRUE(container.append(probe, false)) << id;
        return probe;
    }

    // Runs code with the drawing bound (or the given one, or none).
    std::string run(const std::string& code) { return runBound(drawing_.get(), code); }
    std::string runBound(kx::BlockRef* drawing, const std::string& code) {
        kx::BlockRef* before = vm_.bindObject(drawing);
        std::string answer = runIn(vm_.state(), code);
        vm_.restoreObject(before);
        return answer;
    }
    std::string runUnbound(const std::string& code) { return runBound(nullptr, code); }

    static long long intProperty(const kx::DbObject* object, const std::string& name) {
        kx::Variable value;
        long long out = -1;
        if (object && object->get(name, value) == kx::RES_SUCCESS) value.get(out);
        return out;
    }

    std::unique_ptr<kx::ClassDefine> shapeClass_;
    std::unique_ptr<kx::ClassDefine> probeClass_;
    std::unique_ptr<kx::ClassDefine> groupClass_;
    std::unique_ptr<kx::ClassDefine> drawingClass_;
    std::unique_ptr<kx::ClassDefine> otherClass_;
    std::unique_ptr<Drawing> drawing_;
    Shape* s1_ = nullptr;
    Shape* s2_ = nullptr;
    Probe* e1_ = nullptr;
    kx::DbSet* g1_ = nullptr;
    Probe* m1_ = nullptr;
    Probe* m2_ = nullptr;
    lua::PxlVM vm_;
};

// A snippet and the text it answers.
struct Case {
    const char* code;
    const char* expected;
};

inline void PrintTo(const Case& c, std::ostream* out) {
    *out << c.code;
}

}  // namespace scriptobjecttest

// Runs each snippet with the drawing bound and compares its answer.
#define EXPECT_SNIPPETS(...)                                                                 \
    for (const scriptobjecttest::Case& c : std::vector<scriptobjecttest::Case>{__VA_ARGS__}) \
    EXPECT_EQ(run(c.code), c.expected) << c.code
