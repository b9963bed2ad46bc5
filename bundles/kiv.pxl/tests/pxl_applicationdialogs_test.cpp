// The designer application's dialogs on the offscreen platform: the option page it registers and
// the options dialog, the project manager module fed with the projects under the root, and the
// about module shown modally on every trigger.

#include <gtest/gtest.h>

#include <QDialog>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "applicationtesting.h"
#include "file_testsupport.h"
#include "kiv.pxl/app/applicationimpl.h"
#include "kiv.pxl/app/designeroptions.h"
#include "kiv.pxl/procedurecall.h"
#include "kiv/base/textutils.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/feature.h"
#include "kiv/data/record.h"
#include "kiv/resources/resourcepath.h"
#include "kiv/runtime/config.h"
#include "kivtest/tempdir.h"
#include "pxltesting.h"

namespace {

using pxltest::writeTextCreatingFolders;

using kiv::IComponent;
using kiv::data::Record;
using kiv::pxl::ApplicationImpl;
using kiv::pxl::callProcedure;
using Journal = std::vector<std::string>;
using pxltest::Owned;

// A module with a UI view that keeps the value it is given and gives it back.
const char* const kValueModule = R"(v0001t
manager{
  bool valid=true;
  string guid="pxltest.value.module";
  moduledefine{
    features{ f{ string name="kiv.pxl.feature.ViewModule"; }
              g{ string name="kiv.common.feature.InputOutput"; } }
    plugslots{ p{ string name="Application"; } }
    services{ input{ string name="setModuleValue"; string key="#x"; }
              output{ string name="getModuleValue"; string key=")x"; } }
  }
  extend{ script{ string type="lua";
                  se{ setModuleValue{ string key="#x"; } getModuleValue{ string key=")x"; } } } }
  content{ components{ scene{ properties{ SceneSize{ int32 _width=300; int32 _height=200; } }
                              list{ string component="kiv.gui.Label"; } } } }
}
local kept = record.new('')
function setModuleValue(m, value)
  kept = record.new('')
  kept.copyFrom(value)
  return 3
end
function getModuleValue(m, out) return 3, kept end
)";

// A module with only a UI view.
const char* const kAboutModule = R"(v0001t
about{
  bool valid=true;
  string guid="pxltest.about";
  content{ components{ scene{ properties{ SceneSize{ int32 _width=200; int32 _height=100; } }
                              text{ string component="kiv.gui.Label"; } } } }
}
)";

// The result is neither kept nor released by callers. An answer set through one call and a journal
// filled during a trigger must be visible through the next call, so the class has to lead to one
// shared object.
IComponent* optionManager() {
    return kiv::createComponent(std::string("kiv.tmk2.OptionManager"), nullptr);
}

// The tests compare whole journals step by step, so they rely on a read also emptying the journal.
// The call's own result is ignored: if it fails, the journal comes back empty and the comparison
// reports it.
Journal takeJournal() {
    Journal out;
    callProcedure(optionManager(), "takeJournal", out);
    return out;
}

// Closes the next modal dialog with `result` once it shows, noting its title.
class DialogCloser {
public:
    // A modal dialog blocks the caller in its own event loop, so the closer must exist before the
    // trigger; the zero-interval timer then fires inside that loop. It keeps repeating, which lets
    // one closer handle several dialogs in a row.
    explicit DialogCloser(int result) {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this, result] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            // Turns without a modal dialog, before the first or between two, are simply skipped.
            if (dialog == nullptr) return;
            titles_.push_back(dialog->windowTitle().toStdWString());
            dialog->done(result);
        });
        timer_.start();
    }
    const std::vector<std::wstring>& titles() const { return titles_; }

private:
    QTimer timer_;
    std::vector<std::wstring> titles_;
};

class ApplicationDialogsTest : public ::testing::Test {
protected:
    // Order matters here: the bundles and the Qt application come first, then the module files and
    // the lib alias they are found under, and only then the application that uses them.
    void SetUp() override {
        pxltest::useBundles();
        pxltest::qtApplication();
        writeTextCreatingFolders(library.file("pxl/工程管理/工程管理.jm"), kValueModule);
        writeTextCreatingFolders(library.file("pxl/帮助/关于.jm"), kAboutModule);
        kiv::appendResourceAlias(L"lib", kiv::toWString(library.path()));
        // Drops whatever is already in the shared journal, so that the first journal a test takes
        // holds only what creating the application recorded.
        takeJournal();
        app = pxltest::makeApplication("kiv.pxltest.Project");
        ASSERT_NE(app, nullptr);
        owned.reset(app);
    }

    // Returns only after a dialog opened by the action has closed, so a test that shows a real
    // dialog needs a DialogCloser running first.
    kiv::RESULT trigger(const char* id) {
        return app->onActionExec(kiv::Feature("kiv.common.feature.Action", app->action(id)));
    }

    // Members are destroyed in reverse order, so the library outlives the application that owned
    // releases.
    kivtest::TempDir library;
    // Borrowed pointer for calls; owned holds the component and releases it.
    ApplicationImpl* app = nullptr;
    Owned owned;
};

TEST_F(ApplicationDialogsTest, TheOptionPageIsRegisteredAndOnlyAnAcceptedDialogTakesTheNewRoot) {
    EXPECT_EQ(takeJournal(),
              (Journal{"registerOptionPage PXL.选项配置路径 :lib/pxl/选项配置/选项配置.jm"}));
    kivtest::TempDir before;
    kivtest::TempDir after;
    app->setProjectRootPath(kiv::toWString(before.path()));
    struct Case {
        int answer;
        std::wstring root;
    };
    // Both rows store the after folder, and only the answer differs: 0 must leave the root at
    // before, while 3 must move it to after.
    const Case cases[] = {{0, kiv::toWString(before.path())}, {3, kiv::toWString(after.path())}};
    for (const Case& c : cases) {
        // What the option page would have stored.
        Record option(kiv::pxl::DesignerOptions::kRecordName);
        // Reading the stored record first keeps its other values when it is written back with the
        // new root.
        kiv::readConfig(kiv::pxl::DesignerOptions::kRecordName, option);
        option.setValueByName(kiv::pxl::DesignerOptions::kProjectRootKey,
                              kiv::toWString(after.path()));
        ASSERT_TRUE(kiv::writeConfig(kiv::pxl::DesignerOptions::kRecordName, option));
        int answer = c.answer;
        callProcedure(optionManager(), "setAnswer", answer);

        EXPECT_EQ(trigger("application.option"), kiv::RESULT_OK);
        EXPECT_EQ(takeJournal(), (Journal{"showOptionsDialog 选项 :lib/pxl/icon/QM.png"}));
        std::wstring root;
        app->getProjectRootPath(root);
        EXPECT_EQ(root, c.root) << c.answer;
        // Puts the root back, so a row never starts from the root an earlier row accepted.
        app->setProjectRootPath(kiv::toWString(before.path()));
    }
}

TEST_F(ApplicationDialogsTest, TheProjectManagerShowsTheProjectsUnderTheRoot) {
    // The same module is read again after the dialog has closed, because its script keeps the
    // value it was given.
    IComponent* module = app->projectManagerModule();
    ASSERT_NE(module, nullptr);
    kivtest::TempDir root;
    Record project("project");
    project.setValueByName("width", 1920);
    project.setValueByName("height", 1080);
    std::filesystem::create_directories(root.file("一号线"));
    ASSERT_TRUE(project.writeToRecordFile(kiv::toWString(root.file("一号线/project.pxlprj"))));
    // A folder without a project file must not be listed, which is why the solution count below is
    // 1 although the root has two folders.
    std::filesystem::create_directories(root.file("no project"));
    app->setProjectRootPath(kiv::toWString(root.path()));

    DialogCloser closer(QDialog::Rejected);
    EXPECT_EQ(trigger("application.prjManager"), kiv::RESULT_OK);
    EXPECT_EQ(closer.titles(), (std::vector<std::wstring>{L"工程管理"}));

    Record shown;
    ASSERT_EQ(callProcedure(module, "getModuleValue", shown), kiv::RESULT_OK);
    EXPECT_EQ(shown.getValueByName("projectRootPath").toWString(), kiv::toWString(root.path()));
    const Record& solution = shown.const_at("solution");
    ASSERT_EQ(solution.count(), 1u);
    const Record& first = solution.const_at(0u);
    // The entry's keyword is the full folder path and its name just the last part; width 1920 and
    // height 1080 are joined to 1920*1080.
    EXPECT_EQ(first.keyword(), root.file("一号线"));
    EXPECT_EQ(first.getValueByName("name").toWString(), L"一号线");
    EXPECT_EQ(first.getValueByName("resolution").toWString(), L"1920*1080");
}

// Closing the dialog as accepted must not stop the next trigger from showing it: two triggers give
// two noted titles.
TEST_F(ApplicationDialogsTest, AboutIsShownModallyOnEveryTrigger) {
    DialogCloser closer(QDialog::Accepted);
    EXPECT_EQ(trigger("application.about"), kiv::RESULT_OK);
    EXPECT_EQ(trigger("application.about"), kiv::RESULT_OK);
    EXPECT_EQ(closer.titles().size(), 2u);
}

}  // namespace
