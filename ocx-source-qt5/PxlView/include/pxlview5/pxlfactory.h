#pragma once
// The public face of the screen control library pxlview5: a factory that makes the two
// controls by key ("PxlView5", "PxlScrollArea5") and tells their meta objects and ids. Hosts
// drive the controls by name only: setProperty, QMetaObject::invokeMethod (getData_* take their
// out-value by reference) and the controls' signals.

#include <QString>
#include <QStringList>
#include <QUuid>
#include <QVariantMap>

class QMetaObject;
class QObject;
class QWidget;

namespace pxlview5 {

class PxlFactory {
public:
    virtual QStringList featureList() const = 0;
    // A new control without a parent for a known key, else null.
    virtual QWidget* createObject(const QString& key, QWidget* parent = nullptr) const = 0;
    virtual const QMetaObject* metaObject(const QString& key) const = 0;
    virtual QUuid classID(const QString& key) const = 0;
    virtual QUuid interfaceID(const QString& key) const = 0;
    virtual QUuid eventsID(const QString& key) const = 0;
    // The control's stored properties by name, to save; and back onto a control.
    virtual QVariantMap storedProperties(const QObject* control) const = 0;
    virtual void restoreProperties(QObject* control, const QVariantMap& properties) const = 0;
    // Stops the graphics engine for good: later value changes are refused.
    virtual void shutdown() = 0;

protected:
    ~PxlFactory() = default;
};

}  // namespace pxlview5

// The one entry of the library: the process's factory.
extern "C" __attribute__((visibility("default"))) pxlview5::PxlFactory* pxlview5_factory();
