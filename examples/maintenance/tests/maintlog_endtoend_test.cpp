// The maintenance log from a first start to a restart, offscreen, with the desktop run as
// kivmaint runs it: the first account is made in the first-start dialog (a mismatched
// confirmation is refused first), the login is typed; the empty order list shows its column
// titles; work orders are typed into the form (a letter in the order number is refused; a new
// one waits as 待处理), a state picked in the combo box, parts added in the detail view; saved,
// printed (Qt's print dialog in Chinese), filtered, sorted by date, grouped by state, an edit
// cancelled, an order deleted with its parts, and no English record logged. The SQLite file is
// read with SQLite's own API after each save, and a second start shows what was saved and
// nothing of what was cancelled or deleted, with nothing left to save.

#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDockWidget>
#include <QGuiApplication>
#include <QImage>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gridwidgettesting.h"
#include "kiv.grid3/engine/ggrid.h"
#include "kiv.grid3/platform/printdialog.h"
#include "kiv.grid3/view/gridwidget.h"
#include "kiv.mvc3/idataset.h"
#include "kiv.mvc3/idatatable.h"
#include "kiv.mvc3/idataview.h"
#include "kiv.mvc3/idbview.h"
#include "kiv/base/bytearray.h"
#include "kiv/base/datetime.h"
#include "kiv/store/btable.h"
#include "kiv/store/btree.h"
#include "kivtest/loglistener.h"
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
    // The window maximized without a dock open, and every widget of the module shown in full.
    bool windowShowsTheModuleWhole() {
        if (!window->isMaximized()) return ADD_FAILURE() << "not maximized", false;
        if (window->windowTitle() != qs(maintlog::kWindowTitle)) {
            return ADD_FAILURE() << "title " << window->windowTitle().toStdString(), false;
        }
        for (QDockWidget* dock : window->findChildren<QDockWidget*>()) {
            if (dock->isVisible()) {
                return ADD_FAILURE() << "open dock " << dock->windowTitle().toStdString(), false;
            }
        }
        QLabel* caption = maintlogtest::labelIn(window, qs(L"单号:"));
        for (QObject* child : caption->parentWidget()->children()) {
            auto* widget = qobject_cast<QWidget*>(child);
            if (widget == nullptr || widget->isHidden()) continue;
            if (widget->visibleRegion().boundingRect() != widget->rect()) {
                return ADD_FAILURE() << "cut: " << widget->metaObject()->className() << " at "
                                     << widget->geometry().top(),
                       false;
            }
        }
        return true;
    }
    // The desktop's menus: 文件 with 退出 and 帮助 with 关于, each with its picture; the menu bar's
    // context menu is where the closed log opens.
    // The window's menu row (its menu widget) holds the menu bar.
    QMenuBar* menuBar() const {
        QWidget* row = window->menuWidget();
        return row != nullptr ? row->findChild<QMenuBar*>() : nullptr;
    }
    bool windowOffersItsMenus() {
        QMenuBar* bar = menuBar();
        if (bar == nullptr || !bar->isVisible()) return ADD_FAILURE() << "no menu bar", false;
        std::map<QString, QStringList> menus;
        for (QAction* entry : bar->actions()) {
            if (entry->menu() == nullptr) continue;
            for (QAction* item : entry->menu()->actions()) {
                if (item->icon().isNull()) {
                    return ADD_FAILURE() << "no icon: " << item->text().toStdString(), false;
                }
                // Menu entries show their label with a blank on either side.
                menus[entry->text()].push_back(item->text().trimmed());
            }
        }
        EXPECT_EQ(menus, (std::map<QString, QStringList>{{qs(L"文件"), {qs(L"退出")}},
                                                         {qs(L"帮助"), {qs(L"关于")}}}));
        std::unique_ptr<QMenu> context(window->createPopupMenu());
        if (context == nullptr) return ADD_FAILURE() << "no context menu", false;
        QStringList entries;
        for (QAction* item : context->actions()) {
            if (!item->isSeparator()) entries.push_back(item->text());
        }
        EXPECT_EQ(entries, QStringList{qs(L"系统日志")});
        return true;
    }
    Step quitFromTheMenu() {
        return {"文件 > 退出", [this] {
                    QMenuBar* bar = menuBar();
                    if (bar == nullptr) return false;
                    for (QAction* entry : bar->actions()) {
                        if (entry->menu() == nullptr || entry->text() != qs(L"文件")) continue;
                        for (QAction* item : entry->menu()->actions()) {
                            if (item->text().trimmed() != qs(L"退出")) continue;
                            item->trigger();
                            return true;
                        }
                    }
                    return false;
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
                    if (!offered(label)) return false;
                    maintlogtest::buttonIn(window, qs(label))->click();
                    return true;
                }};
    }
    Step type(const wchar_t* caption, const wchar_t* text) {
        return {"type " + kiv::toString(std::wstring(caption)), [this, caption, text] {
                    QLineEdit* edit = maintlogtest::lineEditBeside(window, qs(caption));
                    if (edit == nullptr || edit->isReadOnly()) return false;
                    edit->setFocus();
                    edit->selectAll();
                    if (*text == L'\0') QTest::keyClick(edit, Qt::Key_Backspace);
                    maintlogtest::typeInto(edit, QString::fromWCharArray(text));
                    QTest::keyClick(edit, Qt::Key_Tab);
                    return true;
                }};
    }
    Step check(const std::string& what, std::function<bool()> condition) {
        return {what, std::move(condition)};
    }
    // Whether the main window's button of the label can be pressed.
    bool offered(const wchar_t* label) {
        QAbstractButton* button = maintlogtest::buttonIn(window, qs(label));
        return button != nullptr && button->isEnabled();
    }
    // Whether every input of the order form can be used: a form without an order to show has
    // them all disabled, the line edits empty.
    bool formTakesInput(bool wanted) {
        for (const wchar_t* caption :
             {L"单号:", L"内容:", L"设备:", L"状态:", L"计划日期:", L"工时:"}) {
            QWidget* input = maintlogtest::inputBeside(window, qs(caption));
            if (input == nullptr || input->isEnabled() != wanted) {
                return ADD_FAILURE() << kiv::toString(caption) << " not as wanted", false;
            }
            auto* line = qobject_cast<QLineEdit*>(input);
            if (!wanted && line != nullptr && !line->text().isEmpty()) {
                return ADD_FAILURE() << kiv::toString(caption) << " shows text", false;
            }
        }
        return true;
    }
    // The user picks the first group of the order list.
    Step pickGroup() {
        return {"pick a group", [this] {
                    ITableDataView* view =
                        ITableDataView::cast(maintlogtest::memberOf(module, "orderView"));
                    std::string group;
                    return view->getTopNodeId(0, group) == kiv::RESULT_OK &&
                           view->selectObject(group, L"") == kiv::RESULT_OK;
                }};
    }
    // The ids of the parts the parts grid shows.
    std::vector<std::string> shownParts() {
        std::vector<std::string> out;
        ITableDataView* view = ITableDataView::cast(maintlogtest::memberOf(module, "partView"));
        kiv::BTree root;
        if (view == nullptr || view->getTree(root) != kiv::RESULT_OK) return out;
        for (unsigned i = 0; i < root.count(); ++i) out.push_back(root.at(i).id());
        return out;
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

    // What the order list shows: the titles, or per group its label and titles "label(a,b)".
    std::vector<std::wstring> shown() {
        std::vector<std::wstring> out;
        ITableDataView* view = ITableDataView::cast(maintlogtest::memberOf(module, "orderView"));
        kiv::BTree root;
        if (view == nullptr || view->getTree(root) != kiv::RESULT_OK) return out;
        for (unsigned i = 0; i < root.count(); ++i) {
            const kiv::BTree& node = root.at(i);
            std::wstring text;
            if (node.getValue(L"title", text)) {
                out.push_back(text);
                continue;
            }
            node.getValue(L"group", text);
            text += L"(";
            for (unsigned j = 0; j < node.count(); ++j) {
                std::wstring title;
                node.at(j).getValue(L"title", title);
                text += (j > 0 ? L"," : L"") + title;
            }
            out.push_back(text + L")");
        }
        return out;
    }
    // The number of orders the order view keeps as its flat list (no tree node per order), -1
    // while it shows a tree.
    int listedOrders() {
        ITableDataView* view = ITableDataView::cast(maintlogtest::memberOf(module, "orderView"));
        IComponent* component = nullptr;
        if (view != nullptr) view->getDBView(component);
        kiv::mvc3::IDBView* db = kiv::mvc3::IDBView::cast(component);
        kiv::BTree root;
        kiv::BTable objects;
        if (db == nullptr || db->getList(root, objects) != kiv::RESULT_OK) return -1;
        return objects.count();
    }
    // The column titles a grid of the main window shows, left to right.
    std::vector<std::wstring> columnTitles(const char* grid) {
        IComponent* component = maintlogtest::memberOf(module, grid);
        if (component == nullptr) return {};
        auto* widget =
            reinterpret_cast<G3::GridWidget*>(static_cast<std::uintptr_t>(component->owner()));
        return grid3test::headerTitles(*widget);
    }
    std::string orderId(const std::wstring& title) {
        IDataTable* orders = table("orders");
        std::vector<std::string> ids;
        if (orders != nullptr) orders->getIdArray(ids);
        for (const std::string& id : ids) {
            std::wstring text;
            orders->getWString(id, L"title", text);
            if (text == title) return id;
        }
        return std::string();
    }
    // The user picks an order in the list.
    Step select(const std::wstring& title) {
        return {"select " + kiv::toString(title), [this, title] {
                    const std::string id = orderId(title);
                    ITableDataView* view =
                        ITableDataView::cast(maintlogtest::memberOf(module, "orderView"));
                    std::string current;
                    return !id.empty() && view->selectObject(id, L"") == kiv::RESULT_OK &&
                           view->getCurrentObjectId(current) == kiv::RESULT_OK && current == id;
                }};
    }
    // The part just added to the current order gets its name and count.
    Step fillNewPart(const wchar_t* part, int qty) {
        return {"fill part", [this, part, qty] {
                    IDataTable* parts = table("parts");
                    ITableDataView* view =
                        ITableDataView::cast(maintlogtest::memberOf(module, "partView"));
                    std::string id;
                    if (parts == nullptr || view->getCurrentObjectId(id) != kiv::RESULT_OK ||
                        id.empty()) {
                        return false;
                    }
                    std::wstring name;
                    parts->getWString(id, L"part", name);
                    if (!name.empty()) return false;  // not the new one yet
                    parts->setWString(id, L"part", part);
                    parts->setInt32(id, L"qty", qty);
                    return true;
                }};
    }
    Step setDue(const std::wstring& title, int yyyymmdd) {
        return {"due date", [this, title, yyyymmdd] {
                    const std::string id = orderId(title);
                    return !id.empty() && table("orders")->setDate(
                                              id, L"due", kiv::Date(yyyymmdd)) == kiv::RESULT_OK;
                }};
    }
    QDateTimeEdit* dueInput() {
        return qobject_cast<QDateTimeEdit*>(maintlogtest::inputBeside(window, qs(L"计划日期:")));
    }
    // The pure red pixels of a widget as it is drawn.
    static int redPixels(QWidget* widget) {
        widget->ensurePolished();
        if (widget->layout() != nullptr) widget->layout()->activate();
        const QImage image = widget->grab().toImage();
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) == qRgb(255, 0, 0);
        }
        return count;
    }
    bool hasDue(const std::wstring& title) {
        kiv::Date due;  // the empty date when the field has none
        const std::string id = orderId(title);
        return !id.empty() && table("orders")->getDate(id, L"due", due) == kiv::RESULT_OK &&
               due.value() != kiv::Date().value();
    }
    // The planned date emptied as a user does it: all selected, Backspace, Tab.
    Step emptyDue() {
        return {"empty the planned date", [this] {
                    QDateTimeEdit* due = dueInput();
                    if (due == nullptr || due->isReadOnly()) return false;
                    due->setFocus();
                    due->selectAll();
                    QTest::keyClick(due, Qt::Key_Backspace);
                    QTest::keyClick(due, Qt::Key_Tab);
                    return true;
                }};
    }
    // Every page of the desktop's log is titled for a user: no C++ or English channel name.
    bool logTitlesAreChinese() {
        for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
            if (qobject_cast<QDockWidget*>(tabs->parentWidget()) == nullptr) continue;
            for (int i = 0; i < tabs->count(); ++i) {
                const QString title = tabs->tabText(i);
                if (std::any_of(title.cbegin(), title.cend(),
                                [](QChar c) { return c.unicode() < 0x80 && c.isLetter(); })) {
                    return ADD_FAILURE() << "log page " << title.toStdString(), false;
                }
            }
        }
        return true;
    }
    Step saved() {
        return check("saved", [this] { return status("orderView") == 2; });
    }
    std::vector<std::wstring> stored(const char* name, const wchar_t* field) {
        return maintlogtest::storedTexts(database, name, field);
    }
    static std::vector<std::wstring> sorted(std::vector<std::wstring> texts) {
        std::sort(texts.begin(), texts.end());
        return texts;
    }

    // The first start's account, made in the first-start dialog.
    static Step firstAccount() {
        return {"first account", [] {
                    QDialog* dialog = maintlogtest::dialogWithButton(qs(L"建立"));
                    if (dialog == nullptr) return false;
                    maintlogtest::lineEditBeside(dialog, qs(L"用户名:"))
                        ->setText(QString::fromWCharArray(kUser));
                    maintlogtest::lineEditBeside(dialog, qs(L"口令:"))
                        ->setText(QString::fromWCharArray(kPassword));
                    maintlogtest::lineEditBeside(dialog, qs(L"确认口令:"))
                        ->setText(QString::fromWCharArray(kPassword));
                    maintlogtest::buttonIn(dialog, qs(L"建立"))->click();
                    return true;
                }};
    }
    // The stored rows of the data set, byte for byte.
    std::vector<std::string> storedRows() {
        return kivtest::queryRows(database,
                                  "SELECT name, hex(data) FROM \"数据集表\" ORDER BY name");
    }
    // The line under the form, its text and the tool tip of the input beside a caption.
    QLabel* messageLine() {
        QLabel* hours = maintlogtest::labelIn(window, qs(L"工时:"));
        if (hours == nullptr) return nullptr;
        const QPoint below(hours->geometry().left(), hours->geometry().bottom() + 24);
        for (QLabel* candidate : window->findChildren<QLabel*>()) {
            if (candidate->parentWidget() == hours->parentWidget() &&
                candidate->geometry().contains(below)) {
                return candidate;
            }
        }
        return nullptr;
    }
    std::wstring formMessage() {
        QLabel* line = messageLine();
        return line != nullptr ? line->text().toStdWString() : L"?";
    }
    std::wstring toolTipBeside(const wchar_t* caption) {
        QWidget* input = maintlogtest::inputBeside(window, qs(caption));
        return input != nullptr ? input->toolTip().toStdWString() : L"?";
    }

    kivtest::TempDir dir;
    std::string database;
    IComponent* module = nullptr;
    QMainWindow* window = nullptr;
};

TEST_F(MaintenanceLog, AFirstStartMakesTheAccountAndTheOrdersSurviveARestart) {
    const std::wstring pump = L"更换1号泵机械密封";
    const std::wstring filter = L"清洗2号滤池";
    std::string loosePart;
    using Texts = std::vector<std::wstring>;
    // What the session logs is for whoever looks after the station: no English trace.
    std::unique_ptr<kivtest::LogListener> log;
    const auto englishRecords = [&] {
        std::vector<std::wstring> out;
        for (const auto& event : log->events) {
            const bool chinese = std::any_of(event.text.begin(), event.text.end(),
                                             [](wchar_t c) { return c >= 0x4e00 && c <= 0x9fff; });
            if (event.kind == "add" && !chinese) out.push_back(event.channel + L": " + event.text);
        }
        return out;
    };
    std::vector<Step> first{
        {"listen to the log",
         [&] {
             log = std::make_unique<kivtest::LogListener>(kiv::Log::instance());
             return log->connectAll();
         }},
        {"first start refuses a mismatched confirmation",
         [&] {
             QDialog* dialog = maintlogtest::dialogWithButton(qs(L"建立"));
             if (dialog == nullptr) return false;
             EXPECT_EQ(dialog->windowTitle(), qs(L"设备维护日志 首次启动"));
             maintlogtest::lineEditBeside(dialog, qs(L"用户名:"))
                 ->setText(QString::fromWCharArray(kUser));
             maintlogtest::lineEditBeside(dialog, qs(L"口令:"))
                 ->setText(QString::fromWCharArray(kPassword));
             maintlogtest::lineEditBeside(dialog, qs(L"确认口令:"))->setText("other");
             maintlogtest::buttonIn(dialog, qs(L"建立"))->click();
             return true;
         }},
        {"the dialog says why and takes the matching confirmation",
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
        {"the login shows in the middle of the screen",
         [&] {
             QDialog* dialog = maintlogtest::dialogWithButton(qs(L"登录"));
             if (dialog == nullptr) return false;
             const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
             const QPoint off = dialog->frameGeometry().center() - area.center();
             EXPECT_LE(off.manhattanLength(), 2) << "at " << dialog->x() << "," << dialog->y();
             return true;
         }},
        login(),
        findModule(),
        check("orders loaded", [this] { return status("orderView") == 2; }),
        check("the empty order list shows its column titles",
              [this] {
                  return columnTitles("scene.orderGrid") ==
                         Texts{L"单号", L"内容", L"设备", L"状态", L"计划日期", L"工时"};
              }),
        check("the window fills the screen, the log is closed and the form is whole",
              [this] { return windowShowsTheModuleWhole(); }),
        check("the log's pages have titles a user reads", [this] { return logTitlesAreChinese(); }),
        check("the menus quit and open the log", [this] { return windowOffersItsMenus(); }),
        check("without an order there is no part to add", [&] { return !offered(L"添加备件"); }),
        check("without an order the form takes no input", [&] { return formTakesInput(false); }),
        // The first order, typed into the form, with a part used.
        click(L"新建工单"),
        check("the new order's number takes the keys",
              [&] {
                  return window->focusWidget() ==
                         maintlogtest::lineEditBeside(window, qs(L"单号:"));
              }),
        check("a new order waits to be done",
              [&] {
                  auto* combo =
                      qobject_cast<QComboBox*>(maintlogtest::inputBeside(window, qs(L"状态:")));
                  std::wstring state;
                  table("orders")->getWString(orderId(L""), L"state", state);
                  return combo != nullptr && combo->currentText() == qs(L"待处理") &&
                         state == L"open";
              }),
        type(L"单号:", L"101"),
        type(L"内容:", pump.c_str()),
        type(L"设备:", L"1号送水泵"),
        type(L"单号:", L"abc"),
        check(
            "letters are no order number",
            [&] {
                int no = 0;
                table("orders")->getInt32(orderId(pump), L"no", no);
                return no == 101 &&
                       !maintlogtest::lineEditBeside(window, qs(L"单号:"))->text().contains("abc");
            }),
        click(L"添加备件"),
        fillNewPart(L"机械密封", 2),
        setDue(pump, 20270120),
        click(L"保存"),
        saved(),
        check("the order and its part are in the file",
              [&] {
                  return stored("工单", L"title") == Texts{pump} &&
                         stored("备件", L"part") == Texts{L"机械密封"};
              }),
        // The second order, its state picked in the combo box.
        click(L"新建工单"),
        type(L"单号:", L"102"),
        type(L"内容:", filter.c_str()),
        {"pick a state",
         [&] {
             auto* combo =
                 qobject_cast<QComboBox*>(maintlogtest::inputBeside(window, qs(L"状态:")));
             if (combo == nullptr) return false;
             combo->setFocus();
             const int wanted = combo->findText(qs(L"处理中"));
             if (wanted < 0) return false;
             combo->setCurrentIndex(wanted);
             std::wstring state;
             table("orders")->getWString(orderId(filter), L"state", state);
             return state == L"doing";
         }},
        click(L"添加备件"),
        fillNewPart(L"滤料", 5),
        setDue(pump, 20270120),
        setDue(filter, 20270110),
        click(L"保存"),
        saved(),
        // The open orders' report, printed to a PDF file through the print dialog.
        {"print the open orders",
         [&] {
             G3::PrintDialog::answerWith([this](QPrinter& printer, QWidget* parent) {
                 // Qt's print dialog speaks Chinese like the program.
                 QPrintDialog dialog(&printer, parent);
                 for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
                     const QString text = button->text().remove('&');
                     EXPECT_FALSE(text == "Print" || text == "Cancel" || text == "Properties")
                         << "print dialog button " << text.toStdString();
                 }
                 printer.setOutputFormat(QPrinter::PdfFormat);
                 printer.setOutputFileName(QString::fromStdString(dir.file("open-orders.pdf")));
                 return true;
             });
             maintlogtest::buttonIn(window, qs(L"打印未完成工单"))->click();
             G3::PrintDialog::answerWith(nullptr);
             return true;
         }},
        check("the report lists both open orders",
              [&] {
                  const std::string text = maintlogtest::pdfText(dir.file("open-orders.pdf"));
                  // Some CJK glyphs read back as their radicals' code points ("工" as
                  // U+2F2F), so the check keeps to texts that read back as written.
                  // A report, not a spreadsheet: no column letters or row numbers before the
                  // title.
                  const std::size_t title = text.find("未完成");
                  const std::size_t firstInk = text.find_first_not_of(" \n\f");
                  return maintlogtest::pdfPages(dir.file("open-orders.pdf")) == 1 &&
                         title != std::string::npos && firstInk == title &&
                         text.find("待处理") != std::string::npos &&
                         text.find("101") != std::string::npos &&
                         text.find("102") != std::string::npos &&
                         text.find("清洗2号") != std::string::npos &&
                         text.find("处理中") != std::string::npos;
              }),
        // Filter, sort, group.
        type(L"内容包含:", L"滤池"),
        {"Return in the filter field",
         [&] {
             QTest::keyClick(maintlogtest::lineEditBeside(window, qs(L"内容包含:")),
                             Qt::Key_Return);
             return true;
         }},
        check("the filter keeps one order", [&] { return shown() == Texts{filter}; }),
        type(L"内容包含:", L""),
        click(L"过滤"),
        check("an empty filter shows all", [&] { return shown().size() == 2; }),
        click(L"按日期排序"),
        check("sorted by date",
              [&] {
                  return shown() == (Texts{filter, pump});
              }),
        click(L"按状态分组"),
        check("grouped by state in the set's order",
              [&] {
                  return shown() == Texts{L"待处理(" + pump + L")", L"处理中(" + filter + L")"};
              }),
        // A group is no order: it has no parts and is not deleted as one.
        pickGroup(),
        check("a group offers no part to add and no order to delete",
              [&] { return !offered(L"添加备件") && !offered(L"删除工单"); }),
        check("a group shows no order in the form", [&] { return formTakesInput(false); }),
        {"keys typed at the form on a group",
         [&] {
             QLineEdit* title = maintlogtest::lineEditBeside(window, qs(L"内容:"));
             title->setFocus();
             QTest::keyClicks(title, QStringLiteral("x"));
             return status("orderView") == 2 && title->text().isEmpty();
         }},
        // A part a script adds on a group is linked to no order: it shows there at once, under
        // no order, as one an earlier build stored without an order.
        {"a part added on a group",
         [&] { return table("parts")->appendObject(loosePart) == kiv::RESULT_OK; }},
        check("the part added shows on the group",
              [&] {
                  std::string order;
                  table("parts")->getString(loosePart, L"order", order);
                  return order.empty() && shownParts() == std::vector<std::string>{loosePart};
              }),
        select(filter),
        check("an order shows its own parts", [&] { return shownParts().size() == 1; }),
        pickGroup(),
        check("a group shows the part linked to no order",
              [&] { return shownParts() == std::vector<std::string>{loosePart}; }),
        click(L"取消"),
        check("the part is cancelled", [&] { return status("orderView") == 2; }),
        select(filter),
        check("an order of a group offers both again",
              [&] { return offered(L"添加备件") && offered(L"删除工单"); }),
        check("an order of a group is in the form again",
              [&] {
                  return formTakesInput(true) &&
                         maintlogtest::lineEditBeside(window, qs(L"内容:"))->text() ==
                             QString::fromStdWString(filter);
              }),
        click(L"取消分组"),
        check("flat again", [&] { return shown().size() == 2; }),
        // An edit that is cancelled leaves the order as it was.
        select(pump),
        type(L"内容:", L"作废的修改"),
        check("editing", [&] { return status("orderView") == 3; }),
        click(L"取消"),
        check("cancelled",
              [&] {
                  std::wstring title;
                  table("orders")->getWString(orderId(pump), L"title", title);
                  return title == pump && stored("工单", L"title") == (Texts{pump, filter}) &&
                         status("orderView") == 2 &&
                         maintlogtest::lineEditBeside(window, qs(L"内容:"))->text() ==
                             QString::fromStdWString(pump);
              }),
        // Deleting an order deletes the parts it used.
        select(pump),
        click(L"删除工单"),
        click(L"保存"),
        saved(),
        check("deleted with its parts",
              [&] {
                  return stored("工单", L"title") == Texts{filter} &&
                         stored("备件", L"part") == Texts{L"滤料"};
              }),
        check("no English trace in the log",
              [&] {
                  for (const std::wstring& record : englishRecords()) {
                      ADD_FAILURE() << kiv::toString(record);
                  }
                  return true;
              }),
        closeWindow(),
    };
    ASSERT_EQ(start(std::move(first)), maintlog::kExitDone);
    ASSERT_EQ(stored("工单", L"title"), Texts{filter}) << "after the first run";

    std::vector<Step> second{
        {"the remembered user leaves the password to type",
         [&] {
             QDialog* dialog = maintlogtest::dialogWithButton(qs(L"登录"));
             if (dialog == nullptr) return false;
             QLineEdit* user = maintlogtest::lineEditBeside(dialog, qs(L"用户名:"));
             return user != nullptr && user->text() == QString::fromWCharArray(kUser) &&
                    dialog->focusWidget() == maintlogtest::lineEditBeside(dialog, qs(L"口令:"));
         }},
        login(),
        findModule(),
        check("orders read",
              [this] {
                  std::vector<std::string> ids;
                  return table("orders") != nullptr &&
                         table("orders")->getIdArray(ids) == kiv::RESULT_OK && ids.size() == 1;
              }),
        check("nothing is edited: 刷新 is offered, 保存 is not",
              [&] {
                  return status("orderView") == 2 && offered(L"刷新") &&
                         maintlogtest::buttonIn(window, qs(L"保存")) != nullptr &&
                         !offered(L"保存");
              }),
        // The empty filter regenerates the view; its widgets keep the flat list of the orders.
        click(L"过滤"),
        check("the order view's regeneration is out", [] { return true; }),
        check("the read orders stay a list",
              [&] {
                  EXPECT_EQ(listedOrders(), 1);
                  return true;
              }),
        check("the saved order is listed", [&] { return shown() == Texts{filter}; }),
        select(filter),
        check("with its part",
              [&] {
                  ITableDataView* parts =
                      ITableDataView::cast(maintlogtest::memberOf(module, "partView"));
                  kiv::BTree root;
                  parts->getTree(root);
                  std::wstring part;
                  if (root.count() == 1) root.at(0).getValue(L"part", part);
                  return part == L"滤料";
              }),
        // A part added to the stored order is offered for saving and reaches the file.
        click(L"添加备件"),
        fillNewPart(L"阀芯", 1),
        check("保存 is offered for the added part",
              [&] { return status("orderView") == 3 && offered(L"保存"); }),
        click(L"保存"),
        saved(),
        check("the added part is in the file",
              [&] {
                  return sorted(stored("备件", L"part")) == sorted({L"滤料", L"阀芯"});
              }),
        quitFromTheMenu(),
    };
    EXPECT_EQ(start(std::move(second)), maintlog::kExitDone);
    EXPECT_EQ(stored("工单", L"title"), Texts{filter});
}

// A value that breaks a rule of the order is shown at its input with the rule's message; the
// save is refused and the file stays as it was until the value is mended.
TEST_F(MaintenanceLog, BadInputIsShownAtTheFieldAndNothingIsSavedUntilMended) {
    const std::wstring order = L"更换3号阀门";
    using Texts = std::vector<std::wstring>;
    struct Case {
        const char* name;
        const wchar_t* caption;  // the input that shows the message
        std::function<Step()> breakIt;
        std::function<Step()> mendIt;
        const wchar_t* message;
        std::function<bool()> mended;  // what the file holds once mended
    };
    std::vector<std::string> before;
    // Red is in the calendar already (its weekend days).
    struct {
        int edit = 0;
        int calendar = 0;
    } unmarked;
    auto storedNo = [&](int no) {
        return maintlogtest::storedValues<int>(database, "工单", L"no") == std::vector<int>{no};
    };
    const std::vector<Case> cases{
        {"order number zero", L"单号:", [&] { return type(L"单号:", L"0"); },
         [&] { return type(L"单号:", L"7"); }, L"单号须为 1 到 99999 之间的整数",
         [&] { return storedNo(7); }},
        {"order number above the range", L"单号:", [&] { return type(L"单号:", L"100000"); },
         [&] { return type(L"单号:", L"99999"); }, L"单号须为 1 到 99999 之间的整数",
         [&] { return storedNo(99999); }},
        {"order number cleared", L"单号:", [&] { return type(L"单号:", L""); },
         [&] { return type(L"单号:", L"8"); }, L"单号须为 1 到 99999 之间的整数",
         [&] { return storedNo(8); }},
        {"order number only a sign", L"单号:", [&] { return type(L"单号:", L"-"); },
         [&] { return type(L"单号:", L"9"); }, L"单号须为 1 到 99999 之间的整数",
         [&] { return storedNo(9); }},
        {"hours above the range", L"工时:", [&] { return type(L"工时:", L"1000.5"); },
         [&] { return type(L"工时:", L"2.5"); }, L"工时须在 0 到 1000 之间",
         [&] {
             return maintlogtest::storedValues<double>(database, "工单", L"hours") ==
                    std::vector<double>{2.5};
         }},
        {"negative hours", L"工时:", [&] { return type(L"工时:", L"-1"); },
         [&] { return type(L"工时:", L"0"); }, L"工时须在 0 到 1000 之间",
         [&] {
             return maintlogtest::storedValues<double>(database, "工单", L"hours") ==
                    std::vector<double>{0};
         }},
        {"required text empty", L"内容:", [&] { return type(L"内容:", L""); },
         [&] { return type(L"内容:", order.c_str()); }, L"内容不能为空",
         [&] { return stored("工单", L"title") == Texts{order}; }},
        {"required text only blanks", L"内容:", [&] { return type(L"内容:", L"   "); },
         [&] { return type(L"内容:", order.c_str()); }, L"内容不能为空",
         [&] { return stored("工单", L"title") == Texts{order}; }},
        {"a date that is no date", L"计划日期:", [&] { return setDue(order, 20270230); },
         [&] { return setDue(order, 20280229); }, L"计划日期不是有效的日期",
         [&] {
             return maintlogtest::storedValues<int>(database, "工单", L"due") ==
                    std::vector<int>{20280229};
         }},
    };
    std::vector<Step> steps{
        firstAccount(),
        login(),
        findModule(),
        check("orders loaded", [this] { return status("orderView") == 2; }),
        click(L"新建工单"),
        check("the new order's planned date input is empty like its field",
              [&] {
                  QDateTimeEdit* due = dueInput();
                  return due != nullptr && due->text().trimmed().isEmpty() && !hasDue(order);
              }),
        check("the date input and its calendar drawn unmarked",
              [&] {
                  QDateTimeEdit* due = dueInput();
                  unmarked = {redPixels(due), redPixels(due->calendarWidget())};
                  return true;
              }),
        type(L"单号:", L"103"),
        type(L"内容:", order.c_str()),
        click(L"保存"),
        check("a new order has no planned date yet",
              [&] {
                  return formMessage() == L"计划日期不能为空" &&
                         toolTipBeside(L"计划日期:") == L"计划日期不能为空" &&
                         stored("工单", L"title").empty();
              }),
        check("the red frame is the date input's own, not its calendar's",
              [&] {
                  QDateTimeEdit* due = dueInput();
                  return due->calendarPopup() && due->calendarWidget() != nullptr &&
                         redPixels(due) > unmarked.edit &&
                         redPixels(due->calendarWidget()) == unmarked.calendar;
              }),
        setDue(order, 20270301),
        click(L"保存"),
        saved(),
        check("saved once mended",
              [&] {
                  return stored("工单", L"title") == Texts{order} && formMessage().empty() &&
                         toolTipBeside(L"计划日期:").empty();
              }),
    };
    for (const Case& c : cases) {
        const std::string name = c.name;
        steps.push_back(check("before " + name, [&] {
            before = storedRows();
            return !before.empty();
        }));
        steps.push_back(c.breakIt());
        steps.push_back(click(L"保存"));
        steps.push_back(check(name + ": shown at the field, nothing saved", [&, name] {
            const bool shown = formMessage() == c.message && toolTipBeside(c.caption) == c.message;
            if (!shown) ADD_FAILURE() << name << ": " << kiv::toString(formMessage());
            return shown && status("orderView") == 3 && storedRows() == before;
        }));
        steps.push_back(c.mendIt());
        steps.push_back(click(L"保存"));
        steps.push_back(saved());
        steps.push_back(check(name + ": mended and saved", [&] {
            return c.mended() && formMessage().empty() && toolTipBeside(c.caption).empty();
        }));
    }
    // Two rules broken at once: the line under the form names both inputs in full, each input
    // and the line's tool tip say why.
    steps.push_back(type(L"单号:", L"0"));
    steps.push_back(type(L"工时:", L"5000"));
    steps.push_back(click(L"保存"));
    steps.push_back(check("two broken rules named under the form", [&] {
        QLabel* line = messageLine();
        return line != nullptr && formMessage() == L"输入有误: 单号、工时 (见提示)" &&
               line->fontMetrics().horizontalAdvance(line->text()) <= line->width() &&
               line->toolTip() == qs(L"单号须为 1 到 99999 之间的整数\n工时须在 0 到 1000 之间") &&
               toolTipBeside(L"单号:") == L"单号须为 1 到 99999 之间的整数" &&
               toolTipBeside(L"工时:") == L"工时须在 0 到 1000 之间" && status("orderView") == 3;
    }));
    steps.push_back(type(L"单号:", L"9"));
    steps.push_back(type(L"工时:", L"0"));
    steps.push_back(click(L"保存"));
    steps.push_back(saved());
    steps.push_back(check("both mended", [&] {
        QLabel* line = messageLine();
        return formMessage().empty() && line->toolTip().isEmpty() &&
               toolTipBeside(L"单号:").empty();
    }));
    // Four rules broken at once: the line counts them and still fits.
    steps.push_back(type(L"单号:", L"0"));
    steps.push_back(setDue(order, 20270230));  // found by its title, so before it is emptied
    steps.push_back(type(L"内容:", L""));
    steps.push_back(type(L"工时:", L"5000"));
    steps.push_back(click(L"保存"));
    steps.push_back(check("four broken rules counted under the form", [&] {
        QLabel* line = messageLine();
        return line != nullptr && formMessage() == L"4 处输入有误 (见提示)" &&
               line->fontMetrics().horizontalAdvance(line->text()) <= line->width() &&
               line->toolTip() == qs(L"单号须为 1 到 99999 之间的整数\n内容不能为空\n"
                                     L"计划日期不是有效的日期\n工时须在 0 到 1000 之间") &&
               toolTipBeside(L"内容:") == L"内容不能为空" && status("orderView") == 3;
    }));
    steps.push_back(type(L"单号:", L"9"));
    steps.push_back(type(L"内容:", order.c_str()));
    steps.push_back(setDue(order, 20280229));
    steps.push_back(type(L"工时:", L"0"));
    steps.push_back(click(L"保存"));
    steps.push_back(saved());
    steps.push_back(check("all four mended", [&] {
        QLabel* line = messageLine();
        return line != nullptr && formMessage().empty() && line->toolTip().isEmpty() &&
               stored("工单", L"title") == Texts{order};
    }));
    // 工时 may stay open: cleared, the order is saved without hours, as the form shows it.
    steps.push_back(type(L"工时:", L"4.5"));
    steps.push_back(click(L"保存"));
    steps.push_back(saved());
    steps.push_back(check("hours stored", [&] {
        return maintlogtest::storedValues<double>(database, "工单", L"hours") ==
               std::vector<double>{4.5};
    }));
    steps.push_back(type(L"工时:", L"-"));
    steps.push_back(click(L"保存"));
    steps.push_back(saved());
    steps.push_back(check("cleared hours stored as none", [&] {
        return maintlogtest::storedIsSet(database, "工单", L"hours") == std::vector<bool>{false} &&
               maintlogtest::lineEditBeside(window, qs(L"工时:"))->text().isEmpty() &&
               formMessage().empty();
    }));
    // The planned date emptied in the form leaves the order without one: the save is refused
    // with the rule's message; a cancel brings the stored date back into the form and the order.
    steps.push_back(emptyDue());
    steps.push_back(check("an emptied date is no date", [&] {
        return dueInput()->text().trimmed().isEmpty() && !hasDue(order);
    }));
    steps.push_back(click(L"保存"));
    steps.push_back(check("an emptied date is refused as empty", [&] {
        return formMessage() == L"计划日期不能为空" &&
               maintlogtest::storedValues<int>(database, "工单", L"due") ==
                   std::vector<int>{20280229};
    }));
    steps.push_back(click(L"取消"));
    steps.push_back(check("the cancel puts the date back", [&] {
        return status("orderView") == 2 && hasDue(order) &&
               dueInput()->date() == QDate(2028, 2, 29);
    }));
    // 刷新 reads the list from the file again: the file put back behind the program's back to
    // what it held before a save shows in the list.
    steps.push_back(check("the file's rows kept", [&] {
        return maintlogtest::execSql(database, "CREATE TABLE kept AS SELECT * FROM \"数据集表\"");
    }));
    steps.push_back(type(L"内容:", L"改过的内容"));
    steps.push_back(click(L"保存"));
    steps.push_back(saved());
    steps.push_back(check("the file put back", [&] {
        return stored("工单", L"title") == Texts{L"改过的内容"} &&
               maintlogtest::execSql(database,
                                     "DELETE FROM \"数据集表\"; "
                                     "INSERT INTO \"数据集表\" SELECT * FROM kept");
    }));
    steps.push_back(click(L"刷新"));
    steps.push_back(check("刷新 shows what the file holds", [&] {
        return shown() == Texts{order} && status("orderView") == 2 &&
               maintlogtest::lineEditBeside(window, qs(L"内容:"))->text() ==
                   QString::fromStdWString(order);
    }));
    // A table gone from the file is gone from the list and the form after 刷新.
    steps.push_back(check("the orders' row deleted", [&] {
        return maintlogtest::execSql(database, "DELETE FROM \"数据集表\" WHERE name = '工单'");
    }));
    steps.push_back(click(L"刷新"));
    steps.push_back(check("刷新 shows no order", [&] {
        return shown().empty() && status("orderView") == 2 &&
               maintlogtest::lineEditBeside(window, qs(L"内容:"))->text().isEmpty();
    }));
    steps.push_back(closeWindow());
    ASSERT_EQ(start(std::move(steps)), maintlog::kExitDone);
}

}  // namespace
