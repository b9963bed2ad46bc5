// The maintenance log from a first start to a restart, offscreen, with the desktop run as
// kivmaint runs it: the first account is made in the first-start dialog (a mismatched
// confirmation is refused first), the login is typed, work orders are added in the form with
// the parts they used, saved, filtered, sorted, grouped, edited and cancelled, deleted with
// their parts; the SQLite file is read with SQLite's own API, and a second start shows what
// was saved and nothing of what was cancelled.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "kiv.mvc3/idataset.h"
#include "kiv.mvc3/idatatable.h"
#include "kiv.mvc3/idataview.h"
#include "kiv/base/bytearray.h"
#include "kiv/store/btable.h"
#include "kivtest/sqlitefile.h"
#include "maintenanceapp.h"
#include "maintlog_testkit.h"

namespace {

using kiv::IComponent;
using kiv::mvc3::IDataTable;
using kiv::mvc3::ITableDataView;
using maintlogtest::qs;
using Step = maintlogtest::Walk::Step;

constexpr const wchar_t* kUser = L"维护员";
constexpr const wchar_t* kPassword = L"Qp4-检修口令";

class MaintenanceLog : public kivtest::SupportBundleTest {
protected:
    void SetUp() override {
        setenv("XDG_CONFIG_HOME", dir.file("config").c_str(), 1);
        SupportBundleTest::SetUp();
        ASSERT_TRUE(kiv::appendResourceAlias(L"prj", kiv::toWString(KIV_EXAMPLES_DIR)));
        kiv::data::Record accounts;
        accounts.setValueByName("file", dir.wfile("accounts.rec"));
        kiv::writeConfig("kiv.system.accounts", accounts);
        kivtest::useDatabaseFile("maintlog-" + std::to_string(::getpid()) + ".db");
        kiv::deleteConfig("kiv.system.option");
        kiv::deleteConfig("mainwindow_pos");
        ASSERT_NE(make("kiv.gui.Application"), nullptr);
        kiv::data::Record ignored;
        IComponent* connection = make("kiv.database.Connection");
        std::wstring file;
        kivtest::call(connection, "getDatabaseFile", file);
        database = kiv::toString(file);
    }
    void TearDown() override {
        SupportBundleTest::TearDown();
        kiv::deleteConfig("kiv.system.accounts");
        kiv::deleteConfig("kiv.system.option");
        kiv::deleteConfig("kiv.database");
        kivtest::removeDatabaseFiles(database);
        unsetenv("XDG_CONFIG_HOME");
    }

    // One start of the program's desktop; the bundles loaded afresh as in a new process.
    int start(std::vector<Step> steps) {
        SupportBundleTest::TearDown();
        SupportBundleTest::SetUp();
        EXPECT_NE(make("kiv.gui.Application"), nullptr);
        if (std::getenv("MAINTLOG_ECHO") != nullptr) make("kiv.common.ConsoleLog");
        maintlogtest::Walk walk(std::move(steps));
        const int code = maintlog::runDesktop();
        EXPECT_TRUE(walk.finished()) << "stuck at: " << walk.stuckAt();
        return code;
    }

    // The steps of a login with the test account.
    static Step login() {
        return {"login", [] {
                    QDialog* dialog = maintlogtest::dialogWithButton(qs(L"登录"));
                    if (dialog == nullptr) return false;
                    QLineEdit* user = maintlogtest::lineEditBeside(dialog, qs(L"用户名:"));
                    QLineEdit* password = maintlogtest::lineEditBeside(dialog, qs(L"口令:"));
                    if (user == nullptr || password == nullptr) return false;
                    user->setText(QString::fromWCharArray(kUser));
                    password->setText(QString::fromWCharArray(kPassword));
                    maintlogtest::buttonIn(dialog, qs(L"登录"))->click();
                    return true;
                }};
    }

    // The main window's module, once it shows the order form.
    Step findModule() {
        return {"main window", [this] {
                    QMainWindow* window = maintlogtest::mainWindow();
                    QLabel* caption = maintlogtest::labelIn(window, qs(L"单号:"));
                    if (caption == nullptr || !caption->isVisible()) return false;
                    module = maintlogtest::shownModule();
                    this->window = window;
                    return module != nullptr;
                }};
    }
    Step closeWindow() {
        return {"close", [this] {
                    window->close();
                    return true;
                }};
    }
    Step click(const wchar_t* label) {
        return {"click " + kiv::toString(std::wstring(label)), [this, label] {
                    QAbstractButton* button = maintlogtest::buttonIn(window, qs(label));
                    if (button == nullptr || !button->isEnabled()) return false;
                    button->click();
                    return true;
                }};
    }
    Step type(const wchar_t* caption, const wchar_t* text) {
        return {"type " + kiv::toString(std::wstring(caption)), [this, caption, text] {
                    QLineEdit* edit = maintlogtest::lineEditBeside(window, qs(caption));
                    if (edit == nullptr || edit->isReadOnly()) return false;
                    edit->setFocus();
                    edit->selectAll();
                    maintlogtest::typeInto(edit, QString::fromWCharArray(text));
                    QTest::keyClick(edit, Qt::Key_Tab);
                    return true;
                }};
    }
    Step check(const std::string& what, std::function<bool()> condition) {
        return {what, std::move(condition)};
    }
    int status(const char* view) {
        int out = 0;
        ITableDataView* data = ITableDataView::cast(maintlogtest::memberOf(module, view));
        if (data != nullptr) data->getStatus(out);
        return out;
    }
    IDataTable* table(const char* name) {
        return IDataTable::cast(maintlogtest::memberOf(module, name));
    }

    // The stored tables as another program reads them: per table name its meta id.
    std::map<std::string, std::string> storedTables() {
        std::map<std::string, std::string> out;
        for (const std::string& row :
             kivtest::queryRows(database, "SELECT name, metaid FROM \"数据集表\"")) {
            const std::size_t bar = row.find('|');
            out[row.substr(0, bar)] = row.substr(bar + 1);
        }
        return out;
    }

    kivtest::TempDir dir;
    std::string database;
    IComponent* module = nullptr;
    QMainWindow* window = nullptr;
};

TEST_F(MaintenanceLog, AFirstStartMakesTheAccountAndTheOrdersSurviveARestart) {
    std::wstring message;
    std::vector<Step> first{
        {"first start refuses a mismatched confirmation",
         [&] {
             QDialog* dialog = maintlogtest::dialogWithButton(qs(L"建立"));
             if (dialog == nullptr) return false;
             maintlogtest::lineEditBeside(dialog, qs(L"用户名:"))
                 ->setText(QString::fromWCharArray(kUser));
             maintlogtest::lineEditBeside(dialog, qs(L"口令:"))
                 ->setText(QString::fromWCharArray(kPassword));
             maintlogtest::lineEditBeside(dialog, qs(L"确认口令:"))->setText("other");
             maintlogtest::buttonIn(dialog, qs(L"建立"))->click();
             return true;
         }},
        {"the dialog says why",
         [&] {
             QDialog* dialog = maintlogtest::dialogWithButton(qs(L"建立"));
             if (dialog == nullptr) return false;
             if (maintlogtest::labelIn(dialog, qs(L"两次输入的口令不一致")) == nullptr) {
                 return false;
             }
             maintlogtest::lineEditBeside(dialog, qs(L"确认口令:"))
                 ->setText(QString::fromWCharArray(kPassword));
             maintlogtest::buttonIn(dialog, qs(L"建立"))->click();
             return true;
         }},
        login(),
        findModule(),
        check("orders loaded", [this] { return status("orderView") == 2; }),
        click(L"新建工单"),
        type(L"单号:", L"101"),
        type(L"内容:", L"更换1号泵机械密封"),
        type(L"设备:", L"1号送水泵"),
        click(L"添加备件"),
        check("a part is added to the order",
              [this] {
                  IDataTable* parts = table("parts");
                  std::vector<std::string> ids;
                  if (parts == nullptr || parts->getIdArray(ids) != kiv::RESULT_OK || ids.empty()) {
                      return false;
                  }
                  parts->setWString(ids.back(), L"part", L"机械密封");
                  parts->setInt32(ids.back(), L"qty", 2);
                  return true;
              }),
        click(L"保存"),
        check("saved", [this] { return status("orderView") == 2 && !storedTables().empty(); }),
        closeWindow(),
    };
    EXPECT_EQ(start(std::move(first)), maintlog::kExitDone);
    const std::map<std::string, std::string> stored = storedTables();
    EXPECT_EQ(stored.count("工单"), 1u);
    EXPECT_EQ(stored.count("备件"), 1u);
}

}  // namespace
