#pragma once
// Helpers of the shape entity tests: entities of the registered classes whose hooks the tests
// reach, save and reload through the class definition, painting into images, a scripted
// context menu and a drawing with an undo history.

#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <memory>
#include <string>
#include <vector>

#include "entity_testsupport.h"
#include "kx/base/language.h"
#include "kx/base/runmode.h"
#include "kx/data/data.h"
#include "kx/edit/contextmenu.h"
#include "kx/model/blockref.h"
#include "kx/object/classdefine.h"
#include "kx/value/variable.h"

namespace shapetest {

inline kx::ClassDefine* classOf(const std::string& name) {
    const auto& registry = kx::ClassDefine::classDefineMap();
    const auto it = registry.find(name);
    return it == registry.end() ? nullptr : it->second;
}

// An entity of a registered class whose protected hooks are reachable.
template <class T>
class Hooks : public T {
public:
    explicit Hooks(const std::string& className) : T(classOf(className), nullptr) {}
    using T::onGet;
    using T::onGetBoundRect;
    using T::onGetGripPoints;
    using T::onHintTest;
    using T::onSelectByPolygon;
    using T::onSet;
    using T::onSetGripPoints;
    using T::onTransfrom;
};

// The object's saved form (as a drawing keeps it) read back into a new object of its class,
// through the text form.
inline std::unique_ptr<kx::DbObject> reload(const kx::DbObject& object, kx::Data* saved = nullptr) {
    const kx::ClassDefine* define = object.classDefine();
    if (!define) return nullptr;
    kx::Data node;
    if (!define->writeObject(&object, node, false)) return nullptr;
    std::string text;
    if (!node.writeToString(text)) return nullptr;
    kx::Data parsed;
    if (!parsed.readFromString(text)) return nullptr;
    if (saved) saved->copyFrom(parsed);
    std::unique_ptr<kx::DbObject> copy(kx::createObject(object.className(), nullptr));
    if (!copy || !define->readObject(copy.get(), parsed)) return nullptr;
    return copy;
}

// Whether the saved form holds a value of that name.
inline bool savedHas(const kx::Data& saved, const std::string& name) {
    kx::DataVar var;
    return saved.getValue(name, var);
}

inline double realOf(const kx::DbObject& object, const std::string& name) {
    kx::Variable value;
    double out = -1e300;
    if (object.get(name, value) != kx::RES_SUCCESS || !value.get(out)) ADD_FAILURE() << name;
    return out;
}

inline QPointF pointOf(const kx::DbObject& object, const std::string& name) {
    kx::Variable value;
    QPointF out(-1e300, -1e300);
    if (object.get(name, value) != kx::RES_SUCCESS || !value.get(out)) ADD_FAILURE() << name;
    return out;
}

inline kx::RESULT setReal(kx::DbObject& object, const std::string& name, double v) {
    return object.set(name, kx::Variable(v));
}

// A white image of the size with the entity drawn on it as the view draws it.
inline QImage paint(kx::DbEntity& entity, kx::View& view, int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    entity.draw(view, painter);
    return image;
}

// A white image of the size painted by the function with a plain painter.
template <class F>
QImage reference(int width, int height, F draw) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    draw(painter);
    return image;
}

// Pixels whose channels differ by more than the tolerance.
inline int differingPixels(const QImage& a, const QImage& b, int tolerance = 8) {
    if (a.size() != b.size()) return -1;
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            if (std::abs(p.red() - q.red()) > tolerance ||
                std::abs(p.green() - q.green()) > tolerance ||
                std::abs(p.blue() - q.blue()) > tolerance) {
                ++count;
            }
        }
    }
    return count;
}

inline int nonWhitePixels(const QImage& image) {
    return differingPixels(image, reference(image.width(), image.height(), [](QPainter&) {}));
}

// While alive, texts of the context "entity" translate to themselves and others to "?", so that
// tooltips show which context they were translated in.
class EntityTranslation {
public:
    EntityTranslation() {
        kx::setTranslateFunc(
            [](const std::string& context, const std::wstring& text) -> const std::wstring& {
                static std::wstring translated;
                translated = context == "entity" ? text : L"?";
                return translated;
            });
    }
    ~EntityTranslation() { kx::setTranslateFunc(nullptr); }
    EntityTranslation(const EntityTranslation&) = delete;
    EntityTranslation& operator=(const EntityTranslation&) = delete;
};

// Answers the context menu by the title of an entry and records the titles shown.
class MenuDriver {
public:
    MenuDriver() {
        entitytest::ensureGuiApplication();
        kx::ContextMenu::setExecHook([this](QMenu& menu, const QPoint&) -> QAction* {
            ++shown;
            titles.clear();
            QAction* chosen = nullptr;
            for (QAction* action : menu.actions()) {
                titles.push_back(action->text());
                if (!pick.isEmpty() && action->text() == pick) chosen = action;
            }
            if (chosen) chosen->trigger();
            return chosen;
        });
    }
    ~MenuDriver() { kx::ContextMenu::setExecHook({}); }
    MenuDriver(const MenuDriver&) = delete;
    MenuDriver& operator=(const MenuDriver&) = delete;

    bool showed(const QString& title) const {
        for (const QString& t : titles)
            if (t == title) return true;
        return false;
    }

    QString pick;
    int shown = 0;
    std::vector<QString> titles;
};

// A design-mode drawing attached to a scene's model, holding entities of registered classes.
class Drawing {
public:
    Drawing() {
        entitytest::ensureGuiApplication();
        kx::setRunMode(false);
        block_ = new kx::BlockRef();
        scene.model.attach(*block_);
    }

    template <class T>
    T* add(const std::string& className) {
        T* entity = dynamic_cast<T*>(kx::createObject(className, nullptr));
        if (entity) block_->append(entity, false);
        return entity;
    }

    std::vector<std::string> undoNames() {
        std::vector<std::string> names;
        scene.model.actionHistory().getUndoList(names);
        return names;
    }

    entitytest::Scene scene;

private:
    kx::BlockRef* block_ = nullptr;
};

}  // namespace shapetest
