// The window geometry store over settings in a temporary folder.

#include <gtest/gtest.h>

#include <QSettings>
#include <QString>
#include <string>

#include "kivtest/tempdir.h"
#include "utility_testsupport.h"

namespace {

using kivtest::call;

class WindowGeometry : public utilitytest::UtilityBundleTest {
protected:
    void SetUp() override {
        UtilityBundleTest::SetUp();
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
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
    EXPECT_EQ(call(store, "loadGeometry", organization, application, unchanged), kiv::RESULT_NONE);
    EXPECT_EQ(unchanged, "keep");

    std::string saved = "AdnQywADAAAAAAB";  // unpadded: stored as decoded
    EXPECT_EQ(call(store, "saveGeometry", organization, application, saved), kiv::RESULT_OK);
    EXPECT_EQ(call(store, "hasGeometry", organization, application), kiv::RESULT_OK);
    std::string loaded;
    EXPECT_EQ(call(store, "loadGeometry", organization, application, loaded), kiv::RESULT_OK);
    EXPECT_EQ(loaded, "AdnQywADAAAAAAA=");
    EXPECT_EQ(call(store, "hasGeometry", organization, other), kiv::RESULT_NONE);
}

}  // namespace
