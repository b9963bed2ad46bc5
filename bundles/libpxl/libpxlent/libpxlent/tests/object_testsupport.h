#pragma once
// Helpers of the entity class tests: typed objects of a class, property writes and reads, and
// point comparisons.

#include <gtest/gtest.h>

#include <QPointF>
#include <memory>
#include <string>

#include "entity_testsupport.h"
#include "kx/object/classdefine.h"
#include "kx/object/dbobject.h"
#include "kx/value/variable.h"

namespace objecttest {

// A new object of the class, made through its registered definition; null when the class makes
// no T.
template <class T>
std::unique_ptr<T> make(const char* className) {
    entitytest::ensureGuiApplication();
    std::unique_ptr<kx::DbObject> object(kx::createObject(className, nullptr));
    T* typed = dynamic_cast<T*>(object.get());
    if (typed) object.release();
    return std::unique_ptr<T>(typed);
}

// Writes v into the property.
template <class V>
kx::RESULT setTo(kx::DbObject& object, const char* name, const V& v) {
    kx::Variable value;
    value.set(v);
    return object.set(name, value);
}

// The "text" property.
inline std::string textOf(const kx::DbObject& object) {
    kx::Variable value;
    std::string out;
    EXPECT_EQ(object.get("text", value), kx::RES_SUCCESS);
    EXPECT_TRUE(value.get(out));
    return out;
}

inline void expectNear(const QPointF& actual, const QPointF& expected, double tolerance = 1e-9) {
    EXPECT_NEAR(actual.x(), expected.x(), tolerance);
    EXPECT_NEAR(actual.y(), expected.y(), tolerance);
}

}  // namespace objecttest
