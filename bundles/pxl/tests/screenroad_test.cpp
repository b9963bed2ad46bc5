// The screen road as a new user walks it, offscreen, in child processes of a user of their own:
// the designer's whole program makes a new project through 工程管理 (its name dialog answered)
// in a temporary root, puts a variable into its dictionary opened from the project tree and saves
// it with 保存 (which the edit offers), adds a screen through the tree's action, drags a starter
// symbol from the library browser into the screen, binds its property to the variable through
// the editor's bind mode and binding dialog, saves it, and starts the simulation from the 运行
// menu: the bound property moves within a second, and once stopped stands still at its own value
// again. Then the screen
// runner runs the saved screen with the project's data model and simulated device, as the
// designer's preview starts it, and the same property moves there.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "kiv.pxl/screenrunner.h"
#include "kiv/base/textutils.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/component.h"
#include "kiv/component/feature.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/record.h"
#include "kivtest/designerscenario.h"
#include "kivtest/dialoganswer.h"
#include "kivtest/dialogplay.h"
#include "kivtest/privateuser.h"
#include "ksui_runner/screenrunner.h"
#include "kx/edit/contextmenu.h"
#include "kx/model/blockref.h"
#include "kx/model/model.h"
#include "kx/object/dbobject.h"
#include "kx/value/variable.h"
#include "kx/view/uiview.h"
#include "kx/widget/qpxlview.h"
#include "pxl/designerlauncher.h"

// Named: the test sources are compiled in batches.
namespace screenroad {

const std::string kRoadRunFolder = KIV_RUN_DIR;
constexpr const char* kRootVariable = "KIV_TEST_ROAD_ROOT";
constexpr const char* kRunnerVariable = "KIV_TEST_ROAD_RUNNER";
const char* const kProjectName = "路演";
const char* const kScreenName = "泵站";
// The starter symbol placed and its real property bound to the dictionary's variable.
const char* const kSymbol = "储罐";
const char* const kProperty = "level";
const char* const kVariable = "level";

std::string projectFolder(const std::string& root) {
    return root + "/" + kProjectName;
}

std::string screenFile(const std::string& root) {
    return projectFolder(root) + "/画面/" + kScreenName + ".pxl";
}

// The preview's command line as the designer made it, one argument a line.
std::string previewFile(const std::string& root) {
    return root + "/preview.args";
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The dictionary with a real variable on the project's simulated device, as the user types it.
std::string dictionaryWithVariable() {
    return std::string("dict{ '名称'='") + kProjectName + "' '基准采样间隔'=100\n" +
           "    variabledefine{ '变量名'='" + kVariable +
           "' '变量描述'='液位' '变量类型'='I/O实数' '读写属性'='只读' '采样间隔'=200\n"
           "        '最小值'=0 '最大值'=5 '最小原始值'=0 '最大原始值'=5\n"
           "        '连接设备'='devices.sim' device{ } } }\n";
}

// The text edit of the record editor that shows the text, or null.
QTextEdit* shownTextEdit(const QString& containing) {
    for (QWidget* widget : QApplication::allWidgets()) {
        auto* edit = qobject_cast<QTextEdit*>(widget);
        if (edit != nullptr && edit->isVisible() && edit->toPlainText().contains(containing))
            return edit;
    }
    return nullptr;
}

// The text of the editor tab that shows the widget, or "<no tab>".
QString tabTextOf(const QWidget* shown) {
    for (QWidget* widget : QApplication::allWidgets()) {
        auto* tabs = qobject_cast<QTabWidget*>(widget);
        if (tabs == nullptr || !tabs->isAncestorOf(shown)) continue;
        for (int i = 0; i < tabs->count(); ++i) {
            QWidget* page = tabs->widget(i);
            if (page == shown || page->isAncestorOf(shown)) return tabs->tabText(i);
        }
    }
    return QStringLiteral("<no tab>");
}

// The current editor's component, or null.
kiv::IComponent* currentEditor() {
    kiv::Component workbench(kiv_component_create("kiv.workbench.Workbench", nullptr));
    kiv::Feature editor("kiv.workbench.feature.Editor", nullptr);
    kiv::callProcedure(workbench.component(), "getCurrentEditor", editor);
    return editor.component();
}

// Clicks the button of that label in the shown modal dialog, later, outside the caller, unless
// `context` is gone by then. When the click comes due, `landed` first hears whether it is made:
// not when by then another dialog, or none, is the active modal one.
bool clickLater(QObject* context, QWidget* dialog, const QString& label,
                std::function<void(bool)> landed) {
    for (QAbstractButton* candidate : dialog->findChildren<QAbstractButton*>()) {
        if (candidate->text() != label) continue;
        QPointer<QWidget> shown(dialog);
        QPointer<QAbstractButton> button(candidate);
        QTimer::singleShot(0, context, [shown, button, landed] {
            const bool still =
                shown != nullptr && button != nullptr && QApplication::activeModalWidget() == shown;
            landed(still);
            if (still) button->click();
        });
        return true;
    }
    return false;
}

// 工程管理 > 新建 > the name typed into the new project's dialog > 确定, as a user answers them:
// each of the two dialogs once, in that order. A poll that comes in the same turn as the name
// dialog's 确定 finds 工程管理 active again and must not press 新建 a second time.
class NewProjectAnswers {
public:
    explicit NewProjectAnswers(const QString& name) {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this, name] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (dialog == nullptr || clicking_) return;
            if (!pressedNew_) {
                if (dialog->windowTitle() != QString::fromUtf8("工程管理")) return;
                clicking_ =
                    clickLater(&timer_, dialog, QString::fromUtf8("新建"), [this](bool made) {
                        clicking_ = false;
                        pressedNew_ = made;
                    });
                return;
            }
            const QList<QLineEdit*> edits = dialog->findChildren<QLineEdit*>();
            if (dialog->windowTitle() != QString::fromUtf8("新建工程") || edits.isEmpty()) return;
            edits[0]->setText(name);
            clicking_ = clickLater(&timer_, dialog, QString::fromUtf8("确定"), [this](bool made) {
                clicking_ = false;
                if (!made) return;
                ++named_;
                timer_.stop();
            });
        });
        timer_.start();
    }
    int named() const { return named_; }

private:
    QTimer timer_;
    bool clicking_ = false;  // a click of ours is on its way
    bool pressedNew_ = false;
    int named_ = 0;
};

// The QAction of a menu or tool bar with that text (its mnemonic left out), or null.
QAction* mainWindowAction(const QString& text) {
    for (QWidget* widget : QApplication::allWidgets()) {
        for (QAction* action : widget->actions()) {
            if (action->text().remove(QLatin1Char('&')).trimmed() == text) return action;
        }
    }
    return nullptr;
}

// The drawing view of the screen editor: the largest drawing view shown.
QPxlView* editorView() {
    QPxlView* found = nullptr;
    int area = 0;
    for (QWidget* widget : QApplication::allWidgets()) {
        auto* view = qobject_cast<QPxlView*>(widget);
        if (view == nullptr || !view->isVisible()) continue;
        if (view->width() * view->height() > area) {
            area = view->width() * view->height();
            found = view;
        }
    }
    return found;
}

// The first inserted symbol of the drawing, or null.
kx::DbObject* firstInsert(QPxlView* view) {
    if (view == nullptr) return nullptr;
    for (kx::DbObject* object : view->kxmodel().block().objects()) {
        if (object != nullptr && object->isInsert()) return object;
    }
    return nullptr;
}

double realProperty(kx::DbObject* object, const char* name) {
    kx::Variable value;
    double number = std::nan("");
    if (object != nullptr && object->get(name, value) == kx::RES_SUCCESS) value.get(number);
    return number;
}

// The library page item of the symbol, in a list of the library browser.
QListWidgetItem* libraryItem(const QString& text, QListWidget*& list) {
    for (QWidget* widget : QApplication::allWidgets()) {
        auto* candidate = qobject_cast<QListWidget*>(widget);
        if (candidate == nullptr ||
            std::string(candidate->metaObject()->className()).find("QLibListWidget") ==
                std::string::npos) {
            continue;
        }
        for (int row = 0; row < candidate->count(); ++row) {
            if (candidate->item(row)->text() == text) {
                list = candidate;
                return candidate->item(row);
            }
        }
    }
    return nullptr;
}

// Presses on the library item and lets go over the point of the drawing view, as a drag does.
void dragIntoView(QListWidget* list, QListWidgetItem* item, QPxlView* view, const QPoint& at) {
    list->scrollToItem(item);
    list->setCurrentItem(item);
    QWidget* port = list->viewport();
    const QPoint start = list->visualItemRect(item).center();
    const QPoint global = view->mapToGlobal(at);
    const QPoint over = port->mapFromGlobal(global);
    QMouseEvent press(QEvent::MouseButtonPress, start, port->mapToGlobal(start), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(port, &press);
    for (int step = 0; step < 2; ++step) {
        QMouseEvent move(QEvent::MouseMove, over, global, Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(port, &move);
    }
    QMouseEvent release(QEvent::MouseButtonRelease, over, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(port, &release);
}

// Right-clicks the object in bind mode and picks 数据绑定 from its menu.
void requestBinding(QPxlView* view, kx::DbObject* object) {
    kx::ContextMenu::setExecHook([](QMenu& menu, const QPoint&) -> QAction* {
        for (QAction* action : menu.actions()) {
            if (action->text() == QString::fromUtf8("数据绑定")) {
                action->trigger();
                return action;
            }
        }
        return nullptr;
    });
    kx::Variable base;
    QPointF corner;
    if (object->get("base", base) == kx::RES_SUCCESS) base.get(corner);
    const QPointF at = view->kxview().worldToScreen(corner + QPointF(20, 20));
    QMouseEvent press(QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, Qt::RightButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(view, &press);
    QApplication::sendEvent(view, &release);
    kx::ContextMenu::setExecHook(nullptr);
}

// The distinct values the property took while events were served for `milliseconds`.
std::set<double> valuesDuring(QPxlView* view, int milliseconds) {
    std::set<double> seen;
    const int steps = milliseconds / 50;
    for (int i = 0; i < steps; ++i) {
        kivtest::serveEvents(50);
        const double value = realProperty(firstInsert(view), kProperty);
        if (!std::isnan(value)) seen.insert(value);
    }
    return seen;
}

void walkTheDesignerRoad(const std::string& root) {
    // A window of a size a user works in.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(top) != nullptr && top->isVisible()) top->resize(1600, 1000);
    }
    QAction* manager = mainWindowAction(QString::fromUtf8("工程管理"));
    ASSERT_NE(manager, nullptr);
    {
        NewProjectAnswers answers(QString::fromUtf8(kProjectName));
        manager->trigger();
        EXPECT_EQ(answers.named(), 1);
    }
    const std::string folder = projectFolder(root);
    ASSERT_TRUE(std::filesystem::exists(folder + "/project.pxlprj"));

    // The project's first screen opened as a double click in the tree opens it; its editor
    // leads to the designer and its project.
    ASSERT_TRUE(kivtest::openInWorkbench(L"pxl", folder + "/画面/画面1.pxl"));
    kiv::IComponent* firstEditor = nullptr;
    ASSERT_TRUE(kivtest::serveUntil([&] { return (firstEditor = currentEditor()) != nullptr; }));
    kiv::IComponent* application = firstEditor->getPlug("application");
    ASSERT_NE(application, nullptr);
    kiv::IComponent* project = application->getPlug("project");
    ASSERT_NE(project, nullptr);
    ASSERT_TRUE(kivtest::closeCurrentEditor());

    // The dictionary opened from the tree's node 数据词典 (after 画面 and 历史存储) in the record
    // editor; a variable put in and saved.
    std::string dictionaryNode = "2";
    ASSERT_EQ(kiv::callProcedure(application, "openNode", dictionaryNode), kiv::RESULT_OK);
    QTextEdit* dictionary = nullptr;
    ASSERT_TRUE(kivtest::serveUntil([&] {
        return (dictionary = shownTextEdit(QString::fromUtf8("名称"))) != nullptr;
    })) << "the dictionary did not open";
    // Its tab is named like the tree's node.
    EXPECT_EQ(tabTextOf(dictionary).toStdString(), "数据词典");
    dictionary->selectAll();
    // Pasted over the whole text, as a user pastes it (key events carry no Chinese text).
    dictionary->insertPlainText(QString::fromStdString(dictionaryWithVariable()));
    // The edit offers 保存, as the tool bar and the menu show it; the save takes it back.
    QAction* save = mainWindowAction(QString::fromUtf8("保存"));
    ASSERT_NE(save, nullptr);
    EXPECT_TRUE(save->isEnabled()) << "the edited dictionary cannot be saved";
    save->trigger();
    const std::string dictionaryFile = folder + "/数据模型/Dictionary.rec";
    EXPECT_TRUE(kivtest::serveUntil([&] {
        return readFile(dictionaryFile) == dictionaryWithVariable();
    })) << readFile(dictionaryFile);
    EXPECT_FALSE(save->isEnabled());
    kiv::Component workbench(kiv_component_create("kiv.workbench.Workbench", nullptr));
    bool ask = false;
    ASSERT_TRUE(kivtest::closeCurrentEditor());

    // A screen added under 画面 through the tree's action; it opens in an editor.
    std::string actionName = "project.ui_create";
    kiv::IComponent* create = nullptr;
    ASSERT_EQ(kiv::callProcedure(project, "getAction", actionName, create), kiv::RESULT_OK);
    kiv::data::Record target;
    target.setValueByName("oid", std::string("0"));
    kiv::callProcedure(create, "setRecord", target);
    {
        kivtest::DialogAnswer name({QString::fromUtf8(kScreenName)}, QString::fromUtf8("确定"));
        kiv::callProcedure(create, "runAction");
        EXPECT_EQ(name.answered(), 1);
    }
    ASSERT_TRUE(std::filesystem::exists(screenFile(root)));
    QPxlView* view = nullptr;
    ASSERT_TRUE(kivtest::serveUntil([&] { return (view = editorView()) != nullptr; }))
        << "the new screen did not open";
    // It opens with the page the file holds, the project's size, as the property view shows it.
    EXPECT_TRUE(view->kxview().page().enabled);
    EXPECT_EQ(view->kxview().page().size, QSizeF(1920, 1080));

    // A first start opens the starter library (its entry in the library browser's menu is
    // checked); its symbol is dragged into the screen.
    QAction* starter = mainWindowAction(QString::fromUtf8("基础设备"));
    ASSERT_NE(starter, nullptr);
    EXPECT_TRUE(starter->isChecked());
    QListWidget* list = nullptr;
    QListWidgetItem* item = nullptr;
    ASSERT_TRUE(kivtest::serveUntil([&] {
        return (item = libraryItem(QString::fromUtf8(kSymbol), list)) != nullptr;
    })) << "the starter library shows no "
        << kSymbol;
    dragIntoView(list, item, view, view->rect().center());
    kivtest::serveEvents(200);
    kx::DbObject* symbol = firstInsert(view);
    ASSERT_NE(symbol, nullptr) << "the drop placed nothing";

    // Bound in the editor's bind mode through the binding dialog: the dictionary's data source
    // and its variable picked from the lists the dialog offers.
    QAction* bindMode = mainWindowAction(QString::fromUtf8("绑定模式"));
    ASSERT_NE(bindMode, nullptr);
    bindMode->trigger();
    {
        QStringList sources;
        QStringList variables;
        kivtest::DialogPlay binding(
            [&](QDialog& dialog) {
                const std::vector<QComboBox*> boxes = kivtest::editableComboBoxes(dialog);
                ASSERT_EQ(boxes.size(), 2u) << "no data source and variable lists";
                sources = kivtest::comboItems(*boxes[0]);
                kivtest::pickItem(*boxes[0], QString::fromUtf8(kProjectName));
                variables = kivtest::comboItems(*boxes[1]);
                kivtest::pickItem(*boxes[1], QString::fromUtf8(kVariable));
            },
            QString::fromUtf8("确定"));
        requestBinding(view, symbol);
        EXPECT_EQ(binding.played(), 1) << "no binding dialog";
        EXPECT_EQ(sources, QStringList{QString::fromUtf8(kProjectName)});
        EXPECT_TRUE(variables.contains(QString::fromUtf8(kVariable)))
            << variables.join(",").toStdString();
    }
    kiv::callProcedure(workbench.component(), "requestSaveCurrentEditor", ask);
    kivtest::serveEvents(200);
    const std::string saved = readFile(screenFile(root));
    EXPECT_NE(saved.find(std::string("source=\"") + kProjectName + "\""), std::string::npos)
        << saved;
    EXPECT_NE(saved.find(std::string("field=\"") + kVariable + "\""), std::string::npos);

    // The command line the editor's preview starts the runner with, for the runner's part.
    std::wstring relative;
    ASSERT_TRUE(kiv::pxl::screenPathInProject(kiv::toWString(folder),
                                              kiv::toWString(screenFile(root)), relative));
    const std::vector<std::string> preview = kiv::pxl::runnerArguments(
        "ksui_runner", kiv::toWString(root), kiv::toWString(kProjectName), relative, true,
        kiv::pxl::currentLibraryFolders(), kiv::pxl::runnerTypeOf(kiv::toWString(folder)));
    std::ofstream arguments(previewFile(root));
    for (const std::string& argument : preview) arguments << argument << "\n";
    arguments.close();

    // Simulated: the bound property moves in the open editor, and stands still once stopped.
    QAction* start = mainWindowAction(QString::fromUtf8("启动模拟"));
    QAction* stop = mainWindowAction(QString::fromUtf8("停止模拟"));
    ASSERT_NE(start, nullptr);
    ASSERT_NE(stop, nullptr);
    EXPECT_TRUE(start->isEnabled());
    EXPECT_FALSE(stop->isEnabled());
    const double designed = realProperty(firstInsert(view), kProperty);
    start->trigger();
    EXPECT_FALSE(start->isEnabled());
    EXPECT_TRUE(stop->isEnabled());
    const std::set<double> moving = valuesDuring(view, 1000);
    EXPECT_GE(moving.size(), 2u) << "the bound property did not move within a second";
    for (double value : moving) {
        EXPECT_GE(value, 0.0);
        EXPECT_LE(value, 5.0);
    }
    stop->trigger();
    EXPECT_TRUE(start->isEnabled());
    kivtest::serveEvents(100);
    const std::set<double> stopped = valuesDuring(view, 1000);
    EXPECT_EQ(stopped, std::set<double>{designed})
        << "after the stop the property stands at its own value " << designed;
}

// The runner on the saved screen with the command line the designer's preview gave it (for a
// project with a data model: its kernel and simulated device); the values the symbol's
// property took until three were seen or 20 s passed.
std::set<double> runTheSavedScreen(const std::string& root) {
    std::set<double> seen;
    std::vector<std::string> arguments;
    std::ifstream lines(previewFile(root));
    for (std::string line; std::getline(lines, line);) arguments.push_back(line);
    if (arguments.empty()) return seen;
    arguments[0] = kivtest::scenarioProgramPath();
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    kiv::runner::ScreenRunner runner;
    if (!runner.start(static_cast<int>(arguments.size()), argv.data())) return seen;
    QTimer poll;
    poll.setInterval(50);
    int ticks = 0;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        auto* view = dialog != nullptr ? dialog->findChild<QPxlView*>() : nullptr;
        const double value = realProperty(firstInsert(view), kProperty);
        if (!std::isnan(value)) seen.insert(value);
        if ((seen.size() >= 3 || ++ticks > 400) && dialog != nullptr) {
            poll.stop();
            dialog->close();
        }
    });
    poll.start();
    runner.showScreen();
    poll.stop();
    runner.finish();
    return seen;
}

// 工程管理 and its name dialog as plain dialogs: the name dialog, accepted, closes 工程管理 as
// the project opens. Typing the name takes long, as on a loaded machine, so that the answers'
// next poll is due in the same turn as their click on 确定, and runs right after it.
TEST(ScreenRoad, TheNewProjectsDialogsAreAnsweredOnceEvenWhenAPollComesWithTheClick) {
    if (kivtest::isDesignerScenarioChild() || std::getenv(kRunnerVariable) != nullptr)
        GTEST_SKIP() << "the parent's part";
    int argc = 1;
    char program[] = "screenroad";
    char* argv[] = {program, nullptr};
    std::unique_ptr<QApplication> made;
    if (QCoreApplication::instance() == nullptr) made = std::make_unique<QApplication>(argc, argv);
    QDialog manager;
    manager.setWindowTitle(QString::fromUtf8("工程管理"));
    auto* create = new QPushButton(QString::fromUtf8("新建"), &manager);
    int asked = 0;
    QStringList names;
    QObject::connect(create, &QPushButton::clicked, [&] {
        ++asked;
        QDialog name(&manager);
        name.setWindowTitle(QString::fromUtf8("新建工程"));
        auto* edit = new QLineEdit(&name);
        auto* ok = new QPushButton(QString::fromUtf8("确定"), &name);
        QObject::connect(ok, &QPushButton::clicked, &name, &QDialog::accept);
        QObject::connect(edit, &QLineEdit::textChanged,
                         [] { std::this_thread::sleep_for(std::chrono::milliseconds(60)); });
        if (name.exec() != QDialog::Accepted) return;
        names << edit->text();
        manager.accept();
    });
    // Bounded: a dialog still shown after 5 s is rejected.
    QTimer guard;
    guard.setInterval(100);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    QObject::connect(&guard, &QTimer::timeout, [until] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog != nullptr && std::chrono::steady_clock::now() > until) dialog->reject();
    });
    guard.start();
    {
        NewProjectAnswers answers(QString::fromUtf8(kProjectName));
        EXPECT_EQ(manager.exec(), QDialog::Accepted);
        EXPECT_EQ(answers.named(), 1);
    }
    // A click still on its way would press 新建 again now.
    kivtest::serveEvents(300);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(names, QStringList{QString::fromUtf8(kProjectName)});
}

// The child's parts: the designer's scenario, and the runner.
TEST(ScreenRoad, DesignerPart) {
    if (!kivtest::isDesignerScenarioChild() || std::getenv(kRunnerVariable) != nullptr)
        GTEST_SKIP() << "the child's part of the road";
    const char* root = std::getenv(kRootVariable);
    ASSERT_NE(root, nullptr);
    const std::string folder = root;
    EXPECT_EQ(
        kivtest::runDesignerScenario(&kiv::pxldesigner::runDesigner, kivtest::scenarioProgramPath(),
                                     [folder] { walkTheDesignerRoad(folder); }),
        0);
}

TEST(ScreenRoad, RunnerPart) {
    const char* root = std::getenv(kRunnerVariable);
    if (root == nullptr) GTEST_SKIP() << "the runner's part of the road";
    const std::set<double> seen = runTheSavedScreen(root);
    EXPECT_GE(seen.size(), 3u) << "the bound property did not move in the runner";
    // What the runner logged tells why.
    if (seen.size() < 3 && std::getenv("KIV_DATA_DIR") != nullptr) {
        const std::string data = std::getenv("KIV_DATA_DIR");
        for (const auto& entry : std::filesystem::recursive_directory_iterator(data)) {
            if (entry.path().extension() != ".log") continue;
            std::fprintf(stderr, "== %s\n%s\n", entry.path().c_str(),
                         readFile(entry.path().string()).c_str());
        }
    }
}

TEST(ScreenRoad, ANewProjectsBoundScreenMovesInTheDesignersSimulationAndInTheRunner) {
    if (kivtest::isDesignerScenarioChild() || std::getenv(kRunnerVariable) != nullptr)
        GTEST_SKIP() << "the parent's part";
    kivtest::PrivateUser user;
    const std::string root = user.data().file("prj");
    std::filesystem::create_directories(root);
    {
        kivtest::ProgramReplica designer(kRoadRunFolder, "pxl", root);
        ASSERT_TRUE(designer.isValid());
        ASSERT_EQ(kivtest::runScenarioChild(designer, user.data().path(), "ScreenRoad.DesignerPart",
                                            {{kRootVariable, root}}),
                  0);
    }
    ASSERT_TRUE(std::filesystem::exists(screenFile(root)));
    kivtest::ProgramReplica runner(kRoadRunFolder, "ksui_runner", root);
    ASSERT_TRUE(runner.isValid());
    EXPECT_EQ(kivtest::runScenarioChild(runner, user.data().path(), "ScreenRoad.RunnerPart",
                                        {{kRunnerVariable, root}}),
              0);
}

}  // namespace screenroad
