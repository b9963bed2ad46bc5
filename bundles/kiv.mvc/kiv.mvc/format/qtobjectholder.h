#pragma once
// The holder of a component's Qt object: it owns the object and learns of its destruction,
// whoever destroys it, through a guard living in the Qt tree as the object's child. The object
// goes through the event loop (deleteLater), or at once when no Qt application runs, so it is
// never leaked. Used on the GUI thread.

#include <QCoreApplication>
#include <QObject>

namespace kiv::mvc {

class IObjectWrapper {
public:
    virtual void objectDestroyed() = 0;
    virtual QObject* reserved() = 0;

protected:
    ~IObjectWrapper() = default;
};

// Tells its holder, if any, that the object it is a child of is being destroyed.
class LifeTimeObject : public QObject {
public:
    LifeTimeObject(QObject* object, IObjectWrapper* holder) : QObject(object), holder_(holder) {}
    ~LifeTimeObject() override {
        if (holder_ != nullptr) holder_->objectDestroyed();
    }
    void forgetHolder() { holder_ = nullptr; }

private:
    IObjectWrapper* holder_;
};

template <class T>
class TObject final : public IObjectWrapper {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    ~TObject() { reset(); }

    // Takes the object when it is a T (the one held before goes first), else holds nothing.
    void setObject(QObject* object) {
        reset();
        object_ = qobject_cast<T*>(object);
        if (object_ != nullptr) guard_ = new LifeTimeObject(object_, this);
    }
    // Lets the object go; its guard goes with it and tells nobody.
    void reset() {
        if (guard_ != nullptr) guard_->forgetHolder();
        guard_ = nullptr;
        T* object = object_;
        object_ = nullptr;
        if (object == nullptr) return;
        if (QCoreApplication::instance() != nullptr) {
            object->deleteLater();
        } else {
            delete object;
        }
    }
    T* object() const { return object_; }

    void objectDestroyed() override {
        object_ = nullptr;
        guard_ = nullptr;
    }
    QObject* reserved() override { return nullptr; }

private:
    T* object_ = nullptr;
    LifeTimeObject* guard_ = nullptr;
};

}  // namespace kiv::mvc
