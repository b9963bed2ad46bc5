#pragma once
// Helpers of the dial and scale tests: entities made through their classes, recorded and
// rasterised paints, a save-and-reload check and a class-definition check.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringList>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "entity_testsupport.h"
#include "kx/data/data.h"
#include "kx/object/classdefine.h"
#include "kx/value/variable.h"
#include "object_testsupport.h"
#include "paintrecorder_testsupport.h"

namespace instrumenttest {

constexpr double kPi = 3.14159265358979323846;

// The registered class, with the application its objects' fonts need made first.
inline kx::ClassDefine* definitionOf(const char* className) {
    entitytest::ensureGuiApplication();
    return const_cast<kx::ClassDefine*>(kx::ClassDefine::classDefineMap().at(className));
}

// A subclass that opens the protected hooks to the tests, made with the registered class.
template <class T>
struct Probe : T {
    explicit Probe(const char* className) : T(definitionOf(className), nullptr) {}
    using T::onGet;
    using T::onGetBoundRect;
    using T::onGetGripPoints;
    using T::onHintTest;
    using T::onSelectByPolygon;
    using T::onSet;
};

// What one paint produced.
struct Recording {
    std::vector<painttest::RecordedLine> lines;
    std::vector<painttest::RecordedText> texts;
    std::vector<painttest::RecordedShape> shapes;

    QStringList textList() const {
        QStringList list;
        for (const auto& text : texts) list << text.text;
        return list;
    }
};

// Paints the entity through its frame onto a recording device.
inline Recording record(kx::DbEntity& entity, kx::View& view) {
    painttest::RecordingDevice device;
    {
        QPainter painter(&device);
        entity.draw(view, painter);
    }
    return {device.engine.lines, device.engine.texts, device.engine.shapes};
}

// Paints the entity onto a white image with its origin at the given point.
inline QImage paint(kx::DbEntity& entity, kx::View& view, const QSize& size,
                    const QPointF& origin) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(origin);
    entity.draw(view, painter);
    return image;
}

inline int nonWhitePixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != QColor(Qt::white)) ++count;
    return count;
}

// Every recorded coordinate is a finite number.
inline bool allFinite(const Recording& recording) {
    auto finite = [](const QPointF& p) { return std::isfinite(p.x()) && std::isfinite(p.y()); };
    for (const auto& line : recording.lines)
        if (!finite(line.mapped().p1()) || !finite(line.mapped().p2())) return false;
    for (const auto& text : recording.texts)
        if (!finite(text.mapped())) return false;
    for (const auto& shape : recording.shapes) {
        const QRectF bounds = shape.mapped().boundingRect();
        if (!finite(bounds.topLeft()) || !finite(bounds.bottomRight())) return false;
    }
    return true;
}

// The polar angle of a point in degrees, counter-clockwise on screen, in [0, 360).
inline double screenAngle(const QPointF& p) {
    double degrees = std::atan2(-p.y(), p.x()) * 180 / kPi;
    if (degrees < 0) degrees += 360;
    return degrees;
}

inline double length(const QPointF& p) {
    return std::hypot(p.x(), p.y());
}

// Writes the object as a drawing does (into saved), reads the node into a fresh object of its
// class and writes that again; both nodes must be equal.
inline void saveAndReload(kx::DbObject& object, std::unique_ptr<kx::DbObject>& reloaded,
                          kx::Data& saved) {
    kx::ClassDefine* define = object.classDefine();
    EXPECT_TRUE(define->writeObject(&object, saved, false));
    reloaded.reset(kx::createObject(define->name(), nullptr));
    EXPECT_TRUE(define->readObject(reloaded.get(), saved));
    kx::Data again(saved.keyword());
    EXPECT_TRUE(define->writeObject(reloaded.get(), again, false));
    std::string first;
    std::string second;
    saved.writeToString(first);
    again.writeToString(second);
    EXPECT_TRUE(kx::Data::compare(saved, again, true)) << first << "\n" << second;
}

// One declared property.
struct DeclaredProperty {
    const char* name;
    kx::ParameterTable::Type type;
    uint16_t access;
    const char* enumName;  // empty without one
};

// The class declares exactly these properties (with category 3) in this order key.
inline void expectDeclared(const char* className, const std::vector<DeclaredProperty>& expected,
                           const std::string& order) {
    const kx::ClassDefine& define = *kx::ClassDefine::classDefineMap().at(className);
    EXPECT_EQ(define.propertyDefine().size(), expected.size());
    for (const DeclaredProperty& row : expected) {
        SCOPED_TRACE(row.name);
        const auto it = define.propertyDefine().find(row.name);
        ASSERT_NE(it, define.propertyDefine().end());
        const kx::ParameterTable::Property& property = *it->second;
        EXPECT_EQ(property.type(), row.type);
        EXPECT_EQ(property.access(), row.access);
        EXPECT_EQ(property.groupIndex(), 3);
        EXPECT_EQ(property.hasEnum(), *row.enumName != 0);
        if (*row.enumName) {
            EXPECT_EQ(property.enumName(), row.enumName);
        }
    }
    std::string joined;
    for (const std::string& name : define.propertyOrder())
        joined += (joined.empty() ? "" : ",") + name;
    EXPECT_EQ(joined, order);
}

// The entries of an enumeration of the class as "KEY=value" texts.
inline std::vector<std::string> enumEntries(const char* className, const char* enumName) {
    const kx::ClassDefine& define = *kx::ClassDefine::classDefineMap().at(className);
    const kx::Data& node = define.enums().const_at(enumName);
    std::vector<std::string> entries;
    for (int i = 0; i < node.count(); ++i) {
        const kx::Data& entry = node.const_at(i);
        std::string key;
        std::string value;
        entry.getValue("k", key);
        entry.getValue("v", value);
        entries.push_back(key + "=" + value);
    }
    return entries;
}

}  // namespace instrumenttest
