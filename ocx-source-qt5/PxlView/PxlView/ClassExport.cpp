/*
 * Creates the two controls by key and answers for their ids and stored properties from Qt's meta
 * objects. The id lookups go from key to meta object to class info, while saving and restoring
 * take the meta object from the live control and need no key. Stopping the factory stops the
 * engine, which all controls in the process share.
 */
#include "PxlView/ClassExport.h"

#include <QMetaProperty>

#include "PxlView/PxlInit.h"
#include "PxlView/PxlView.h"
#include "PxlView/pxlids.h"
#include "PxlView/pxllog.h"
#include "PxlView/pxlscrollarea.h"

namespace pxlview5 {

namespace {

constexpr const char* kFactoryUnit = "ClassExport";

}  // namespace

AxPxlFactory::AxPxlFactory(const QUuid& typeLibrary, const QUuid& application)
    : typeLibrary_(typeLibrary), application_(application) {}

AxPxlFactory::~AxPxlFactory() {
    shutdown();
}

// The destructor calls this too. A repeat stops nothing twice, because PxlInit::stop() stops the
// engine on one call at most.
void AxPxlFactory::shutdown() {
    logLine(kFactoryUnit, __LINE__, QStringLiteral("~AxPxlFactory()"));
    PxlInit::stop();
    logLine(kFactoryUnit, __LINE__, QStringLiteral("~AxPxlFactory() OK"));
}

QStringList AxPxlFactory::featureList() const {
    return {QLatin1String(kViewKey), QLatin1String(kScrollAreaKey)};
}

// Keys match case-sensitively, and an unknown one gives null. With a null parent the caller owns
// the new widget.
QWidget* AxPxlFactory::createObject(const QString& key, QWidget* parent) const {
    if (key == QLatin1String(kViewKey)) return new PxlView5(parent);
    if (key == QLatin1String(kScrollAreaKey)) return new PxlScrollArea5(parent);
    return nullptr;
}

const QMetaObject* AxPxlFactory::metaObject(const QString& key) const {
    if (key == QLatin1String(kViewKey)) return &PxlView5::staticMetaObject;
    if (key == QLatin1String(kScrollAreaKey)) return &PxlScrollArea5::staticMetaObject;
    return nullptr;
}

// An unknown key, a missing class-info entry and text that is no UUID all come back as the null
// QUuid, so callers have one value to test for.
QUuid AxPxlFactory::classInfoId(const QString& key, const char* name) const {
    const QMetaObject* meta = metaObject(key);
    if (meta == nullptr) return QUuid();
    const int index = meta->indexOfClassInfo(name);
    return index < 0 ? QUuid() : QUuid(QLatin1String(meta->classInfo(index).value()));
}

QUuid AxPxlFactory::classID(const QString& key) const {
    return classInfoId(key, "ClassID");
}

QUuid AxPxlFactory::interfaceID(const QString& key) const {
    return classInfoId(key, "InterfaceID");
}

QUuid AxPxlFactory::eventsID(const QString& key) const {
    return classInfoId(key, "EventsID");
}

QVariantMap AxPxlFactory::storedProperties(const QObject* control) const {
    QVariantMap out;
    if (control == nullptr) return out;
    const QMetaObject* meta = control->metaObject();
    // Starting at propertyOffset() leaves out what base classes declare, such as a widget's
    // geometry: with an offset of 60 and a count of 63, only 60, 61 and 62 are read.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (property.isStored(control)) out.insert(property.name(), property.read(control));
    }
    return out;
}

void AxPxlFactory::restoreProperties(QObject* control, const QVariantMap& properties) const {
    if (control == nullptr) return;
    const QMetaObject* meta = control->metaObject();
    // In declaration order, so that a mode is set before the scale it allows.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        // Walking the meta object, not the map, keeps declaration order, since a QVariantMap
        // iterates sorted by name. Names the control lacks are ignored, and properties missing
        // from the map keep their present value.
        const auto value = properties.constFind(QLatin1String(property.name()));
        if (value != properties.constEnd() && property.isStored(control)) {
            property.write(control, *value);
        }
    }
}

}  // namespace pxlview5

pxlview5::PxlFactory* pxlview5_factory() {
    // Built on the first call and not deleted here, so callers may keep the pointer.
    static pxlview5::AxPxlFactory* factory =
        new pxlview5::AxPxlFactory(QUuid(QLatin1String(pxlview5::kTypeLibraryId)),
                                   QUuid(QLatin1String(pxlview5::kApplicationId)));
    return factory;
}
