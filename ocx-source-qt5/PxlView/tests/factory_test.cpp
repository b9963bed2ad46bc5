// The factory by key, its ids and the controls' interface text.

#include <QFile>
#include <QMetaObject>
#include <set>

#include "PxlView/metadump.h"
#include "pxlview5_testkit.h"

namespace {

TEST(PxlFactory, ListsTheViewFirstAndAnswersNothingForOtherKeys) {
    pxlview5::PxlFactory* factory = pxlview5_factory();
    EXPECT_EQ(factory->featureList(), (QStringList{"PxlView5", "PxlScrollArea5"}));
    EXPECT_EQ(factory->createObject("PxlView"), nullptr);
    EXPECT_EQ(factory->metaObject("pxlview5"), nullptr);
    EXPECT_TRUE(factory->classID("x").isNull());
    EXPECT_TRUE(factory->interfaceID("").isNull());
    EXPECT_TRUE(factory->eventsID("PxlView6").isNull());
}

TEST(PxlFactory, EightFixedDistinctIds) {
    pxlview5::PxlFactory* factory = pxlview5_factory();
    std::set<QString> ids = {
        QUuid(QStringLiteral("{6f1d2a40-5c1e-4b7a-9a52-3e0c7b1d9a01}")).toString(),
        QUuid(QStringLiteral("{6f1d2a40-5c1e-4b7a-9a52-3e0c7b1d9a02}")).toString()};
    for (const QString& key : factory->featureList()) {
        for (const QUuid& id :
             {factory->classID(key), factory->interfaceID(key), factory->eventsID(key)}) {
            EXPECT_FALSE(id.isNull()) << key.toStdString();
            ids.insert(id.toString());
        }
    }
    EXPECT_EQ(ids.size(), 8u);
}

TEST(PxlFactory, MakesEachControlByKeyWithItsMetaObject) {
    for (const char* key : {"PxlView5", "PxlScrollArea5"}) {
        pxlview5test::ControlPtr control = pxlview5test::makeControl(key);
        ASSERT_NE(control, nullptr) << key;
        EXPECT_EQ(control->metaObject(), pxlview5_factory()->metaObject(key)) << key;
        EXPECT_EQ(control->parent(), nullptr);
    }
}

TEST(PxlFactory, TheInterfaceTextMatchesItsGolden) {
    QString dump;
    for (const QString& key : pxlview5_factory()->featureList()) {
        dump += pxlview5::metaObjectDump(*pxlview5_factory()->metaObject(key));
    }
    QFile golden(QStringLiteral(PXLVIEW5_GOLDEN_DIR "/interface.txt"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << dump.toStdString();
    EXPECT_EQ(dump.toStdString(), QString::fromUtf8(golden.readAll()).toStdString());
}

TEST(PxlFactory, StoredPropertiesRoundTrip) {
    pxlview5test::ControlPtr first = pxlview5test::makeControl("PxlScrollArea5");
    first->setProperty("viewScale", 2.5);
    first->setProperty("antialias", true);
    const QVariantMap saved = pxlview5_factory()->storedProperties(first.get());
    EXPECT_EQ(saved.keys(), (QStringList{"antialias", "url", "viewScale", "viewSizeMode"}));
    pxlview5test::ControlPtr second = pxlview5test::makeControl("PxlScrollArea5");
    pxlview5_factory()->restoreProperties(second.get(), saved);
    EXPECT_EQ(second->property("viewScale").toDouble(), 2.5);
    EXPECT_TRUE(second->property("antialias").toBool());
}

}  // namespace
