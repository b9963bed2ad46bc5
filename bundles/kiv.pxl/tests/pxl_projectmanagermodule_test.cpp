// The run tree's project manager module on the offscreen platform: it lists the projects it is
// given, 打开 or a double click opens the chosen one through the application in its slot
// "Application" and closes the dialog accepted, 取消 closes it and opens nothing; 新建 and 浏览
// ask the application to make or find a project and close the dialog once one opened.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialog>
#include <QListWidget>
#include <QTimer>
#include <string>
#include <vector>

#include "kiv.pxl/moduledialog.h"
#include "kiv.pxl/procedurecall.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/icomponent.h"
#include "kiv/data/record.h"
#include "pxltesting.h"

namespace {

using kiv::data::Record;
using kiv::pxl::callProcedure;

// Once the dialog shows: notes the list's lines, makes `row` current and presses `button` (an
// empty one: double-clicks the row); a dialog still open after that is closed with -1.
class ProjectPicker {
public:
    ProjectPicker(int row, const QString& button) {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this, row, button] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr) return;
            // Still open after the press: the module did not close it.
            if (pressed_) {
                dialog->done(-1);
                return;
            }
            pressed_ = true;
            if (auto* list = dialog->findChild<QListWidget*>()) {
                for (int i = 0; i < list->count(); ++i) lines_.push_back(list->item(i)->text());
                list->setCurrentRow(row);
                if (button.isEmpty()) {
                    Q_EMIT list->itemDoubleClicked(list->item(row));
                    return;
                }
            }
            for (QAbstractButton* candidate : dialog->findChildren<QAbstractButton*>()) {
                if (candidate->text() == button) {
                    candidate->click();
                    return;
                }
            }
            dialog->done(-1);
        });
        timer_.start();
    }
    const QStringList& lines() const { return lines_; }

private:
    QTimer timer_;
    QStringList lines_;
    bool pressed_ = false;
};

class ProjectManagerModuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        pxltest::useBundles();
        pxltest::qtApplication();
        pxltest::useRunTreeLibrary();
        module.reset(kiv::createComponent(std::wstring(L":lib/pxl/工程管理/工程管理.jm"), nullptr));
        ASSERT_NE(module, nullptr);
        callProcedure(module.get(), "activeModule");
        callProcedure(module.get(), "runModule");
        opener.reset(kiv::createComponent(std::string("kiv.pxltest.Project"), nullptr));
        ASSERT_NE(opener, nullptr);
        ASSERT_TRUE(module->installPlugToSlot("Application", opener.get()));

        Record request;
        request.setValueByName("projectRootPath", std::wstring(L"/plant"));
        Record& solution = request.push("solution");
        Record& first = solution.push("/plant/一号线");
        first.setValueByName("name", std::wstring(L"一号线"));
        first.setValueByName("description", std::wstring(L"主线"));
        solution.push("/plant/二号线").setValueByName("name", std::wstring(L"二号线"));
        ASSERT_EQ(callProcedure(module.get(), "setModuleValue", request), kiv::RESULT_OK);
    }
    void TearDown() override {
        if (module != nullptr) module->uninstallPlugFromSlot("Application", nullptr);
    }

    std::vector<std::string> opened() {
        std::vector<std::string> journal;
        callProcedure(opener.get(), "journal", journal);
        return journal;
    }

    pxltest::Owned module;
    pxltest::Owned opener;
};

TEST_F(ProjectManagerModuleTest, TheChosenProjectOpensAndCancelOpensNothing) {
    struct Case {
        int row;
        const char* button;  // empty: a double click on the row
        int result;
        std::vector<std::string> opened;
    };
    const Case cases[] = {
        {1, "打开", 1, {"openProject(/plant/二号线,二号线,0)"}},
        {0, "打开", 1, {"openProject(/plant/一号线,一号线,0)"}},
        {0, "取消", 0, {}},
        {1, "", 1, {"openProject(/plant/二号线,二号线,0)"}},
        // The application made and opened a new project: the dialog closes accepted.
        {0, "新建", 1, {"newProject"}},
        // Browsing was cancelled: the dialog stays open (the picker closes it with -1).
        {0, "浏览...", -1, {"browseProject"}},
    };
    for (const Case& c : cases) {
        const std::size_t before = opened().size();
        ProjectPicker picker(c.row, QString::fromUtf8(c.button));
        int result = -1;
        ASSERT_TRUE(kiv::pxl::execModuleDialog(module.get(), nullptr, result));
        EXPECT_EQ(result, c.result) << c.button << c.row;
        EXPECT_EQ(picker.lines(), (QStringList{"一号线  主线", "二号线"}));
        const std::vector<std::string> journal = opened();
        EXPECT_EQ(std::vector<std::string>(journal.begin() + before, journal.end()), c.opened)
            << c.button << c.row;
    }
}

}  // namespace
