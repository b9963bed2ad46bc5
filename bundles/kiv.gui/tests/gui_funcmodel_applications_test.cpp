// The function model painted under one Qt application after another in one process: each
// application's font set-up drops the texts laid out with the fonts of the one before.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <string>

#include "funcmodel_testsupport.h"
#include "guitestsupport.h"
#include "kiv.gui/funcmodel/modelstyle.h"
#include "kiv.gui/platform/fonts.h"

namespace {

int paintUnderThreeApplications() {
    for (int round = 0; round < 3; ++round) {
        int argc = 1;
        char name[] = "kiv_gui_tests";
        char* argv[] = {name, nullptr};
        auto* application = new QApplication(argc, argv);
        kiv::gui::platform::installFontSubstitutions();
        ds::modelStyle().setUpFonts();
        {
            ds::Model model(nullptr, nullptr);
            model.canvasSize = QSize(400, 200);
            fmtest::Record definition("test.Box");
            fmtest::addEntry(definition, "signals", "done", fmtest::signalOf("T"));
            fmtest::addPart(model, "part", definition, QRect(10, 5, 0, 0));
            QImage image(model.canvasSize, QImage::Format_ARGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            model.paint(painter);
        }
        delete application;
    }
    return 0;
}

const bool applicationScenariosRegistered =
    guitest::registerScenario("model-under-new-applications", &paintUnderThreeApplications);

TEST(FuncModelApplications, EachNewApplicationPaintsTheModel) {
    ASSERT_TRUE(applicationScenariosRegistered);
    std::string output;
    EXPECT_EQ(guitest::runScenarioProcess("model-under-new-applications", output), 0) << output;
}

}  // namespace
