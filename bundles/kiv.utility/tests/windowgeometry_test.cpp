// The window geometry store over settings in a temporary folder.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFileInfo>
#include <QSettings>
#include <QString>
#include <string>

#include "kivtest/tempdir.h"
#include "utility_testsupport.h"

namespace {

using kivtest::call;

// Exercises the geometry component through kivtest::call, by method name, with QSettings
// redirected into a temporary folder. SetUp redirects the path and only then makes the store, so
// the store and the QSettings objects a test opens itself work on the same files. One test stays
// at the component and goes through lookup, save and load; the other crosses between the component
// and plain QSettings in both directions.
class WindowGeometry : public utilitytest::UtilityBundleTest {
protected:
    void SetUp() override {
        UtilityBundleTest::SetUp();
        // The path is process-wide and does not reach QSettings objects that already exist, hence
        // its place before make.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromStdString(folder.path()));
        store = make("kiv.utility.WindowGeometryUtil");
    }
    kivtest::TempDir folder;
    kiv::IComponent* store = nullptr;
};

TEST_F(WindowGeometry, ASavedGeometryComesBackInCanonicalBase64ForItsApplicationOnly) {
    std::string organization = "kiv", application = "中文程序", other = "other";
    EXPECT_EQ(call(store, "hasGeometry", organization, application), kiv::RESULT_NONE);
    std::string unchanged = "keep";
    // A missing entry must leave the output argument alone, which the preset value shows.
    EXPECT_EQ(call(store, "loadGeometry", organization, application, unchanged), kiv::RESULT_NONE);
    EXPECT_EQ(unchanged, "keep");

    std::string saved = "AdnQywADAAAAAAB";  // unpadded: stored as decoded
    EXPECT_EQ(call(store, "saveGeometry", organization, application, saved), kiv::RESULT_OK);
    EXPECT_EQ(call(store, "hasGeometry", organization, application), kiv::RESULT_OK);
    std::string loaded;
    EXPECT_EQ(call(store, "loadGeometry", organization, application, loaded), kiv::RESULT_OK);
    // Fifteen characters carry 90 bits: 11 bytes and 2 spare bits. The final B (000001) sets a
    // spare bit, which decoding drops, so encoding the 11 bytes again ends in A and one =.
    EXPECT_EQ(loaded, "AdnQywADAAAAAAA=");
    EXPECT_EQ(call(store, "hasGeometry", organization, other), kiv::RESULT_NONE);
}

// Another program that opens the pair's settings the usual way sees the same bytes, and a value
// it wrote is found.
TEST_F(WindowGeometry, TheSettingsAreThoseOfThePairInQtsNativeFormat) {
    std::string organization = "kiv", application = "viewer", other = "other";
    std::string saved = "AQID";
    ASSERT_EQ(call(store, "saveGeometry", organization, application, saved), kiv::RESULT_OK);
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(folder.path()) + "/kiv/viewer.conf"));
    {
        QSettings reader("kiv", "viewer");
        EXPECT_EQ(reader.value("windowposition").toByteArray(), QByteArray("\x01\x02\x03"));
        // The writer's destructor at the end of this block flushes its value to the file before
        // loadGeometry looks for it.
        QSettings writer("kiv", "other");
        writer.setValue("windowposition", QByteArray("\x04"));
    }
    std::string loaded;
    EXPECT_EQ(call(store, "loadGeometry", organization, other, loaded), kiv::RESULT_OK);
    EXPECT_EQ(loaded, "BA==");
}

}  // namespace
