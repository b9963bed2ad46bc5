#pragma once
// AxPxlFactory: the library's factory of the two controls by key, with their meta objects,
// ids and stored properties; reached through pxlview5_factory().

#include "pxlview5/pxlfactory.h"

namespace pxlview5 {

class AxPxlFactory : public PxlFactory {
public:
    AxPxlFactory(const QUuid& typeLibrary, const QUuid& application);
    ~AxPxlFactory();

    QStringList featureList() const override;
    QWidget* createObject(const QString& key, QWidget* parent) const override;
    const QMetaObject* metaObject(const QString& key) const override;
    QUuid classID(const QString& key) const override;
    QUuid interfaceID(const QString& key) const override;
    QUuid eventsID(const QString& key) const override;
    QVariantMap storedProperties(const QObject* control) const override;
    void restoreProperties(QObject* control, const QVariantMap& properties) const override;
    void shutdown() override;

    QUuid typeLibraryID() const { return typeLibrary_; }
    QUuid applicationID() const { return application_; }

private:
    QUuid classInfoId(const QString& key, const char* name) const;

    QUuid typeLibrary_;
    QUuid application_;
};

}  // namespace pxlview5
