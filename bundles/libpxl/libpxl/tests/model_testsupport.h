#pragma once
// Helpers of the model and undo tests: a registered class of plain objects, a drawing that holds
// them and a run-later queue that holds its work until the test delivers it.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "classdef_testsupport.h"
#include "kx/model/blockref.h"
#include "kx/model/model.h"
#include "kx/object/classdefine.h"
#include "kx/source/runlater.h"
#include "kx/value/variable.h"

namespace modeltest {

// The class "mtshape": stored int x and y, and a stored string "bad" that refuses writes.
inline std::unique_ptr<kx::ClassDefine> makeShapeClass() {
    return classdeftest::makeClass("mtshape", "", R"d(r{ interface{ properties{
        x{ type="int"; access=7 }
        y{ type="int"; access=7 }
        bad{ type="string"; access=7 }
    } } })d",
                                   classdeftest::makeTestObject);
}

inline classdeftest::TestObject* newShape(const std::string& id, long long x) {
    auto* shape = static_cast<classdeftest::TestObject*>(kx::createObject("mtshape", nullptr));
    if (!shape) return nullptr;
    shape->setId(id);
    shape->set("x", kx::Variable(x));
    return shape;
}

inline long long xOf(const kx::DbObject* object) {
    kx::Variable value;
    long long x = -1;
    if (object && object->get("x", value) == kx::RES_SUCCESS) value.get(x);
    return x;
}

// Holds run-later work until deliver() runs it, as the timer thread's queue does.
class HeldRunlater {
public:
    HeldRunlater() : previous_(kx::runlaterQueue()) {
        instance() = this;
        kx::runlaterQueue().append = [](kx::IRunlaterResponse* response, int code) {
            instance()->queued.emplace_back(response, code);
            return true;
        };
        kx::runlaterQueue().remove = [](kx::IRunlaterResponse* response) {
            auto& queued = instance()->queued;
            for (auto it = queued.begin(); it != queued.end();)
                it = it->first == response ? queued.erase(it) : it + 1;
        };
    }
    ~HeldRunlater() {
        kx::runlaterQueue() = previous_;
        instance() = nullptr;
    }
    HeldRunlater(const HeldRunlater&) = delete;
    HeldRunlater& operator=(const HeldRunlater&) = delete;

    // Hands every queued code to its response, one call per response.
    void deliver() {
        auto work = std::move(queued);
        queued.clear();
        for (size_t i = 0; i < work.size(); ++i) {
            std::set<int> codes{work[i].second};
            work[i].first->onRunlater(codes);
        }
    }

    std::vector<std::pair<kx::IRunlaterResponse*, int>> queued;

private:
    static HeldRunlater*& instance() {
        static HeldRunlater* current = nullptr;
        return current;
    }
    kx::RunlaterQueue previous_;
};

}  // namespace modeltest
