#pragma once
// Helpers of the entity tests: rectangle entities with and without their own frame, a clipping
// one, an editor with chosen features and a view on a bare model.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <cmath>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

#include "classdef_testsupport.h"
#include "kx/edit/defaulteditor.h"
#include "kx/edit/editordefine.h"
#include "kx/edit/entitygrip.h"
#include "kx/edit/ieditor.h"
#include "kx/entity/ecs.h"
#include "kx/entity/entity.h"
#include "kx/entity/set.h"
#include "kx/model/model.h"
#include "kx/value/variable.h"
#include "kx/view/uiview.h"

namespace entitytest {

// Fonts need a GUI application: one is made on first need, on the offscreen platform unless
// told otherwise, and lives for the process. The font database it loads keeps fontconfig
// allocations to the end, which the leak checker is told to ignore.
inline void ensureGuiApplication() {
    if (QCoreApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "pxl_tests";
    static char* argv[] = {name, nullptr};
#ifdef __SANITIZE_ADDRESS__
    __lsan_disable();
#endif
    // A widget application, so that widget tests can share the process.
    static QApplication* application = new QApplication(argc, argv);
    QFontMetricsF(QFont(QStringLiteral("Courier"), 8)).boundingRect(QStringLiteral("timer"));
#ifdef __SANITIZE_ADDRESS__
    __lsan_enable();
#endif
    (void)application;
}

inline void expectNear(const QPointF& actual, const QPointF& expected) {
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9);
}

// The same elements, each point within the tolerance; names the first one that is not.
inline void expectNear(const QPainterPath& actual, const QPainterPath& expected, double tolerance) {
    ASSERT_EQ(actual.elementCount(), expected.elementCount());
    for (int i = 0; i < actual.elementCount(); ++i) {
        const QPainterPath::Element a = actual.elementAt(i);
        const QPainterPath::Element e = expected.elementAt(i);
        if (a.type != e.type || std::abs(a.x - e.x) > tolerance ||
            std::abs(a.y - e.y) > tolerance) {
            ADD_FAILURE() << "element " << i << " is (" << a.x << ", " << a.y << ") of type "
                          << a.type << ", expected (" << e.x << ", " << e.y << ") of type "
                          << e.type;
            return;
        }
    }
}

inline QPolygonF poly(std::initializer_list<QPointF> points) {
    return QPolygonF(QVector<QPointF>(points));
}

inline QPainterPath polyline(std::initializer_list<QPointF> points) {
    QPainterPath path;
    bool first = true;
    for (const QPointF& point : points) {
        if (first) {
            path.moveTo(point);
        } else {
            path.lineTo(point);
        }
        first = false;
    }
    return path;
}

// (0,0) line (10,0) cubic (10,5) (20,5) (20,0) line (30,0)
inline QPainterPath mixedPath() {
    QPainterPath path;
    path.moveTo(0, 0);
    path.lineTo(10, 0);
    path.cubicTo(QPointF(10, 5), QPointF(20, 5), QPointF(20, 0));
    path.lineTo(30, 0);
    return path;
}

// What the test shapes record of the calls they receive.
struct Calls {
    mutable int bounds = 0;
    int draws = 0;
    double drawnOpacity = -1;
    std::vector<std::pair<int, QPointF>> gripMoves;
    int events = 0;
};

// The hooks of a rectangle, in whatever coordinates the entity keeps its geometry.
template <class Base>
class RectShape : public Base {
public:
    RectShape(const QRectF& rect, kx::ClassDefine* classDefine, kx::IObjectContainer* container)
        : Base(classDefine, container), rect(rect) {}

    QRectF rect;
    Calls calls;

    bool onEvent(kx::EntityEvent event, const QPointF&) override {
        if (event == kx::EntityEventChanged) ++calls.events;
        return false;
    }

protected:
    bool onGetBoundRect(QRectF& out) const override {
        ++calls.bounds;
        out = rect;
        return true;
    }
    bool onHintTest(kx::View&, const QPointF& point, double tolerance, bool) override {
        return rect.adjusted(-tolerance, -tolerance, tolerance, tolerance).contains(point);
    }
    bool onSelectByPolygon(kx::View&, const QPolygonF& polygon) override {
        return kx::intersects(rect, polygon);
    }
    bool onTransfrom(const QTransform& transform) override {
        rect = transform.mapRect(rect);
        return Base::onTransfrom(transform);
    }
    void onDraw(kx::View&, QPainter& painter) override {
        ++calls.draws;
        calls.drawnOpacity = painter.opacity();
    }
    int onGetGripPoints(kx::IGripSet& grip) override {
        grip.append(kx::GripPoint::Node, rect.topLeft(), L"", QColor(), 0);
        grip.append(kx::GripPoint::Node, rect.bottomRight(), L"", QColor(), 0);
        return 2;
    }
    bool onSetGripPoints(const kx::IGripSet&, int index, QPointF& point,
                         kx::GripDragMode) override {
        calls.gripMoves.emplace_back(index, point);
        return true;
    }
    kx::RESULT onSet(const std::string& name, const kx::Variable& value,
                     kx::PropertyWriteReason reason) override {
        const kx::RESULT result = Base::onSet(name, value, reason);
        if (result != kx::RES_UNDEFINE_PROPERTY || name != "rect") return result;
        if (!value.get(rect)) return kx::RES_UNDEFINE_PROPERTY;
        this->regen();
        return kx::RES_SUCCESS;
    }
    kx::RESULT onGet(const std::string& name, kx::Variable& value,
                     kx::PropertyReadReason reason) const override {
        const kx::RESULT result = Base::onGet(name, value, reason);
        if (result != kx::RES_UNDEFINE_PROPERTY || name != "rect") return result;
        value.set(rect);
        return kx::RES_SUCCESS;
    }
};

// DbEntity's own transform hook is abstract in spirit; the plain box applies it to its rect.
class PlainBase : public kx::DbEntity {
public:
    PlainBase(kx::ClassDefine* classDefine, kx::IObjectContainer* container)
        : DbEntity(classDefine, container) {}

protected:
    bool onTransfrom(const QTransform&) override { return true; }
};

// A rectangle in its container's coordinates.
using Box = RectShape<PlainBase>;

// A rectangle in its own frame; whether its base grip moves is chosen.
class Frame : public RectShape<kx::DbECSEntity> {
public:
    explicit Frame(const QRectF& rect = QRectF(-5, -5, 10, 10),
                   kx::ClassDefine* classDefine = nullptr,
                   kx::IObjectContainer* container = nullptr)
        : RectShape(rect, classDefine, container) {}

    bool movesBase = false;
    bool supportMoveBasePoint() const override { return movesBase; }

protected:
    // The frame itself moves; the own geometry stays.
    bool onTransfrom(const QTransform& transform) override {
        return DbECSEntity::onTransfrom(transform);
    }
};

// A frame rectangle that can serve as a set's mask.
class ClipFrame : public Frame, public kx::IClipableEntity {
public:
    explicit ClipFrame(const QRectF& rect = QRectF(0, 0, 10, 10),
                       kx::ClassDefine* classDefine = nullptr,
                       kx::IObjectContainer* container = nullptr)
        : Frame(rect, classDefine, container) {}

    int clips = 0;
    void onClipChildren(kx::View&, QPainter& painter) override {
        ++clips;
        painter.setClipRect(rect);
    }
};

inline kx::DbObject* makeBox(kx::ClassDefine* classDefine, kx::IObjectContainer* container) {
    return new Box(QRectF(), classDefine, container);
}

inline kx::DbObject* makeClipFrame(kx::ClassDefine* classDefine, kx::IObjectContainer* container) {
    return new ClipFrame(QRectF(), classDefine, container);
}

// Stored "id" and "rect" (plus the frame of frame shapes) as the drawing file keeps them.
inline const char* shapeClassText() {
    return R"d(r{ interface{ properties{
        id{ type="string"; access=15 }
        rect{ type="rect"; access=15 }
        base{ type="point"; access=15 }
        visible{ type="bool"; access=15 }
        url{ type="string"; access=527 }
    } } })d";
}

// An editor that reports the chosen features, records the entities it decorates and names the
// entity under its grips. Made directly for painting, or by name as a view's editor.
class TestEditor : public kx::DefaultEditor {
public:
    TestEditor(kx::EditorDefine& definition, kx::View& view, unsigned features)
        : kx::DefaultEditor(definition, view), features_(features) {}
    Features features() const override { return Features(features_); }
    kx::DbEntity* entityUnderGrip() const override { return underGrip; }
    bool decoratesEntities() const override { return true; }
    void drawEntityDecoration(QPainter&, kx::DbEntity* entity) override {
        decorated.push_back(entity);
    }
    bool refresh() override {
        ++refreshes;
        return false;
    }
    std::vector<kx::DbEntity*> decorated;
    kx::DbEntity* underGrip = nullptr;
    int refreshes = 0;

private:
    unsigned features_;
};

// The factory of the test kinds; the features follow the name "TestEditor<n>".
inline kx::IEditor* makeTestEditor(kx::EditorDefine& definition, kx::View& view) {
    const unsigned features = static_cast<unsigned>(std::stoul(definition.className().substr(10)));
    return new TestEditor(definition, view, features);
}

// The test kind with these features, registered again after the registry was released.
inline kx::EditorDefine& testEditorDefine(unsigned features) {
    static std::map<unsigned, std::unique_ptr<kx::EditorDefine>> definitions;
    std::unique_ptr<kx::EditorDefine>& definition = definitions[features];
    const std::string name = "TestEditor" + std::to_string(features);
    if (!definition)
        definition = std::make_unique<kx::EditorDefine>(name.c_str(), L"测试编辑", &makeTestEditor);
    else if (!kx::editorRegistry().find(name))
        kx::registerEditor(kx::editorRegistry(), definition.get());
    return *definition;
}

// Makes the test kind with these features the view's active editor.
inline TestEditor& useTestEditor(kx::View& view, unsigned features) {
    const std::string& name = testEditorDefine(features).className();
    view.addEditorSupport(name);
    view.setEditor(name);
    return dynamic_cast<TestEditor&>(*view.editor());
}

// Makes a built-in editor kind ("SelectEditor", "GripEditor", "FillEditor", ...) the view's
// active editor: grip sets take plain grips only under the select and grip editors and brush
// grips only under the fill editor.
inline kx::IEditor& useEditor(kx::View& view, const std::string& name) {
    view.addEditorSupport(name);
    view.setEditor(name);
    return *view.editor();
}

// A bare model with one view.
struct Scene {
    kx::Model model;
    kx::View view{model, nullptr};
};

// A filter that accepts or refuses at each step and remembers what it saw.
class TestFilter : public kx::IEntityFilter {
public:
    bool accept = true;
    bool acceptHit = true;
    std::vector<kx::DbEntity*> checked;
    std::vector<kx::DbEntity*> hits;
    bool check(kx::DbEntity* entity, const QPointF&, double) override {
        checked.push_back(entity);
        return accept;
    }
    bool onHit(kx::DbEntity* entity) override {
        hits.push_back(entity);
        return acceptHit;
    }
};

// A black dashed pen, the line style the stroke tests draw with.
inline QPen dashedPen() {
    QPen pen(Qt::DashLine);
    pen.setColor(Qt::black);
    return pen;
}

}  // namespace entitytest
