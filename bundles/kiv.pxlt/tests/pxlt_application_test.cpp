// The component designer's application against a workbench double: its fourteen actions, the
// "file" and "help" menus and the project tool bar, the views and editor kinds it registers,
// the enabling of the document actions, the options' root change and the deploy configuration
// with its reports.

#include <gtest/gtest.h>

#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTextEdit>
#include <QTimer>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "applicationtesting.h"
#include "kiv.gui/menu/idefines.h"
#include "kiv.gui/menu/iresource.h"
#include "kiv.pxlt/app/applicationimpl.h"
#include "kiv.pxlt/support/documentdialogs.h"
#include "kiv/base/codepage.h"
#include "kiv/component/componentfactory.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/feature.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/runtime/config.h"
#include "kivtest/bundletesting.h"
#include "kivtest/tempdir.h"
#include "kx/data/data.h"
#include "kx/file/pxlfile.h"
#include "pxlttesting.h"

namespace {

using kiv::IComponent;
using kiv::data::Record;
using kiv::pxlt::ApplicationImpl;
using Journal = std::vector<std::string>;

// Components are given back through release() instead of delete, so Owned must hold a reference
// the test really owns. Pointers borrowed from the application, such as its actions or workbench,
// stay raw.
struct Releaser {
    void operator()(IComponent* component) const {
        if (component != nullptr) component->release();
    }
};
using Owned = std::unique_ptr<IComponent, Releaser>;

// Brings wide text into the encoding of the narrow literals in this test, so that titles can be
// compared and joined with plain strings.
std::string utf8(const std::wstring& text) {
    std::string out;
    kiv::unicodeToUtf8(text, out);
    return out;
}

Owned make(const char* classId) {
    return Owned(kiv::createComponent(std::string(classId), nullptr));
}

// Walks the menu depth first and appends one line for each node: path, type and, when there is
// one, title. A top node "file" of type 1 titled 文件 gives "file 1 文件", and its child gives
// "file/application.save 2" with no trailing blank. Text is only appended, so the caller passes an
// empty string to start with.
void describeMenu(const Record& node, const std::string& path, std::string& out) {
    for (unsigned int i = 0; i < node.count(); ++i) {
        const Record& child = node.const_at(i);
        int type = 0;
        std::wstring title;
        child.getValueByName("type", type);
        child.getValueByName("title", title);
        const std::string at = path.empty() ? child.keyword() : path + "/" + child.keyword();
        out += at + " " + std::to_string(type) + (title.empty() ? "" : " " + utf8(title)) + "\n";
        describeMenu(child, at, out);
    }
}

// Builds a fresh application for each test directly from its class, which lets the tests call its
// C++ methods as well as its named procedures. The configuration is not fresh: it is stored under
// fixed names, so tests that change it put it back themselves.
class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        pxlttest::qtApplication();
        pxlttest::useBundles();
        // The application's own folder below the data folder holds the deploy configuration.
        static const bool named = kiv::loadConfig("kiv_pxlt_apptest") || true;
        (void)named;
        kiv::MetaObject* meta =
            kiv::ComponentFactory::instance().findMetaObject("kiv.pxlt.Application");
        // A fatal failure in SetUp makes the test body be skipped, so no test runs with app still
        // null.
        ASSERT_NE(meta, nullptr);
        // Saved library folders: the start shows no warning box.
        Owned util = make("kiv.pxlt.PxlUtil");
        pxlttest::saveLibraryFolders(util.get());
        // No workbench is handed in; the class id names the double that app->workbench() later
        // gives the tests for setting answers and reading what was opened.
        app = new ApplicationImpl(meta, nullptr, "kiv.pxltest.Workbench");
        owned.reset(app);
    }

    // Borrowed from owned, which holds the reference. Whoever replaces the application must set
    // both, or app is left pointing at a released object.
    ApplicationImpl* app = nullptr;
    Owned owned;
};

struct ActionRow {
    const char* id;
    const char* label;
    const char* icon;
};

// Rows are looked up by id, so their order here proves nothing; the order of the entries is
// checked through the menu text further down. A new action needs a row here and a line there.
const ActionRow kActionTable[] = {
    {"application.libmanager", "图库管理", ":lib/pxlt/icon/libmanager.png"},
    {"application.newpxl", "新建图元文件", ":lib/pxlt/icon/newpxl.png"},
    {"application.openpxl", "打开图元文件", ":lib/pxlt/icon/openpxl.png"},
    {"application.closepxl", "关闭当前文件", ":lib/pxlt/icon/关闭.png"},
    {"application.closeallpxl", "关闭全部文件", ":lib/pxlt/icon/全部关闭.png"},
    {"application.save", "保存", ":lib/pxlt/icon/save.png"},
    {"application.saveall", "全部保存", ":lib/pxlt/icon/saveall.png"},
    {"application.saveas", "另存为", ":lib/pxlt/icon/saveas.png"},
    {"application.option", "选项", ":lib/pxlt/icon/选项.png"},
    {"application.test", "刷新图库", ":lib/pxlt/icon/refresh.png"},
    {"application.deploy", "发布图元", ":lib/pxlt/icon/发布.png"},
    {"application.quit", "退出", ":lib/pxlt/icon/退出.png"},
    {"application.operationalManual", "用户手册", ":lib/pxlt/icon/操作手册.png"},
    {"application.about", "关于", ":lib/pxlt/icon/关于.png"},
};

TEST_F(ApplicationTest, FourteenActionsMenusAndToolBarReplacingOlderEntries) {
    for (const ActionRow& row : kActionTable) {
        IComponent* action = app->action(row.id);
        ASSERT_NE(action, nullptr) << row.id;
        std::string id;
        std::wstring label;
        std::string icon;
        // Results come back through the arguments, so each variable must have the type the named
        // procedure writes.
        kiv::callProcedure(action, "getId", id);
        kiv::callProcedure(action, "getLabel", label);
        kiv::callProcedure(action, "getIconId", icon);
        EXPECT_EQ(id, row.id);
        EXPECT_EQ(utf8(label), row.label) << row.id;
        EXPECT_EQ(icon, row.icon) << row.id;
    }
    auto* resource = kiv::gui::IResource::cast(app->perspective()->getPlug("resource"));
    ASSERT_NE(resource, nullptr);
    IComponent* made = nullptr;
    ASSERT_EQ(resource->createToolBarDefine(ApplicationImpl::kToolBarName, made), kiv::RESULT_OK);
    // Plants an entry before createActions runs. The expected tool bar below does not contain
    // "older", so the bar must be rebuilt and not merely added to.
    kiv::gui::IToolBarDefine::cast(made)->addActionItem("older", L"older", std::string());

    Owned ui = make("kiv.workbenchtest.Ui");
    ASSERT_NE(ui, nullptr);
    ASSERT_EQ(app->createActions(nullptr, ui.get()), kiv::RESULT_OK);

    IComponent* menuDefine = nullptr;
    ASSERT_EQ(resource->menuDefine(std::string(), menuDefine), kiv::RESULT_OK);
    auto* menu = kiv::gui::IMenuDefine::cast(menuDefine);
    ASSERT_NE(menu, nullptr);
    std::string described;
    describeMenu(menu->rawDefine(), "", described);
    IComponent* toolBarDefine = nullptr;
    ASSERT_EQ(resource->toolBarDefine(ApplicationImpl::kToolBarName, toolBarDefine),
              kiv::RESULT_OK);
    auto* toolBar = kiv::gui::IToolBarDefine::cast(toolBarDefine);
    Record items;
    toolBar->orderedItems(items);
    described += "toolbar";
    for (unsigned int i = 0; i < items.count(); ++i) described += " " + items.const_at(i).keyword();
    // The starting values false and -1 differ from the expected 1 and 0, so a getter that writes
    // nothing is noticed.
    bool moveable = false;
    int style = -1;
    toolBar->moveable(moveable);
    toolBar->style(style);
    described += " moveable=" + std::to_string(moveable) + " style=" + std::to_string(style);
    // One text fixes order, nesting and separators together. Menus show type 1, action entries 2
    // and the application.sp nodes 3; action lines end after the type because their nodes carry no
    // title. All fourteen actions appear once in the menus, while the tool bar repeats five of
    // them.
    EXPECT_EQ(described,
              "file 1 文件\n"
              "file/application.libmanager 2\n"
              "file/application.newpxl 2\n"
              "file/application.openpxl 2\n"
              "file/application.closepxl 2\n"
              "file/application.closeallpxl 2\n"
              "file/application.sp1 3\n"
              "file/application.save 2\n"
              "file/application.saveall 2\n"
              "file/application.saveas 2\n"
              "file/application.sp2 3\n"
              "file/application.option 2\n"
              "file/application.sp3 3\n"
              "file/application.test 2\n"
              "file/application.deploy 2\n"
              "file/application.sp4 3\n"
              "file/application.quit 2\n"
              "help 1 帮助\n"
              "help/application.operationalManual 2\n"
              "help/application.about 2\n"
              "toolbar application.libmanager application.newpxl application.openpxl "
              "application.save application.saveall moveable=1 style=0");
}

TEST_F(ApplicationTest, RegistersFourViewsAndTwoEditorKindsInOrder) {
    Owned registry = make("kiv.pxltest.SharedRegistry");
    ASSERT_NE(registry, nullptr);
    EXPECT_EQ(app->createViews(registry.get()), kiv::RESULT_OK);
    Journal journal;
    kiv::callProcedure(registry.get(), "journal", journal);
    // Comparing the whole journal fixes the number and order of the registrations as well as the
    // ids. Both document kinds name the same editor class, so a drawing and a part differ by kind
    // and not by the class that edits them.
    EXPECT_EQ(journal, (Journal{"view D2448457-C4E7-45de-8B49-BF70FE6EB6C2 kiv.pxlt.ExploreView",
                                "view 4910C768-0F4D-4f09-8341-A2B8C78A11CB kiv.pxlt.PropertyView",
                                "view B8312CEF-8802-4325-856B-4749927C694A kiv.pxlt.ScriptTreeView",
                                "view 8F4AFC1A-D96B-436d-B895-9B25A271F22A kiv.pxlt.ObjectTreeView",
                                "type pxl kiv.pxlt.PXLEditor", "type ppxl kiv.pxlt.PXLEditor"}));
}

bool enabled(ApplicationImpl* app, const char* id) {
    // Starts as false, so an answer that is never written reads as disabled and fails wherever an
    // action should be enabled.
    bool value = false;
    kiv::callProcedure(app->action(id), "getEnabled", value);
    return value;
}

// The cases run against one application and one workbench, so each starts from the state the
// previous one left. The last row repeats the first to show that closing the document disables the
// actions again.
TEST_F(ApplicationTest, DocumentActionsFollowTheEditorState) {
    // The current document's state and the number of changed documents vary independently. In the
    // row {true, false, 2} the current document is unchanged while two others are not, so save
    // must be disabled and save all enabled.
    struct Case {
        bool documentOpen;
        bool currentChanged;
        int changedCount;
    };
    const Case cases[] = {
        {false, false, 0}, {true, false, 0}, {true, true, 1}, {true, false, 2}, {false, false, 0}};
    IComponent* workbench = app->workbench();
    ASSERT_NE(workbench, nullptr);
    // Two editors with separate parts: this one is only announced as activated, while current is
    // what the workbench reports and what carries the changed flag.
    Owned drawing = make("kiv.pxltest.DrawingEditor");
    Owned current = make("kiv.pxltest.Editor");
    ASSERT_NE(drawing, nullptr);
    for (const Case& c : cases) {
        if (c.documentOpen) {
            // The activation is announced before the changed flag and count are set, and the test
            // does not announce it again. In the third row save must still become enabled, so its
            // state cannot be the one found at activation.
            app->onEditorActivated(kiv::Feature("kiv.workbench.feature.Editor", drawing.get()));
        }
        // The row is const, while callProcedure also writes through its arguments, as getEnabled
        // shows; hence the local copies.
        bool changed = c.currentChanged;
        kiv::callProcedure(current.get(), "setChanged", changed);
        int count = c.changedCount;
        kiv::callProcedure(workbench, "setChangedCount", count);
        IComponent* editor = c.documentOpen ? current.get() : nullptr;
        kiv::callProcedure(workbench, "setCurrent", editor);
        // The removal is announced after the current editor has become null, so a handler that
        // asks the workbench finds no document.
        if (!c.documentOpen) app->onEditorRemoved();
        // Names the row in a failure: "102" is an open document, itself unchanged, with two
        // changed ones in the workbench.
        const std::string at = std::to_string(c.documentOpen) + std::to_string(c.currentChanged) +
                               std::to_string(c.changedCount);
        for (const char* id :
             {"application.closepxl", "application.closeallpxl", "application.saveas"}) {
            EXPECT_EQ(enabled(app, id), c.documentOpen) << id << " " << at;
        }
        EXPECT_EQ(enabled(app, "application.save"), c.currentChanged) << at;
        EXPECT_EQ(enabled(app, "application.saveall"), c.changedCount > 0) << at;
        // These three need no document, so they stay enabled in every row.
        for (const char* id :
             {"application.libmanager", "application.option", "application.quit"}) {
            EXPECT_TRUE(enabled(app, id)) << id << " " << at;
        }
    }
}

TEST_F(ApplicationTest, ANewLibraryRootGivesItsLibAndSysFolders) {
    Record options;
    kiv::readConfig("kiv.pxlt.option", options);
    const std::wstring before = app->libraryPath();
    // Unchanged root: nothing changes.
    EXPECT_EQ(app->showOptions(), kiv::RESULT_OK);
    EXPECT_EQ(app->libraryPath(), before);

    // Both roots are prepared in advance, so that in the second half only the refused closing can
    // explain why the paths stay as they are.
    pxlttest::makeLibraryRoot(L"/tmp/库二");
    pxlttest::makeLibraryRoot(L"/tmp/库三");
    // Writing the configuration stands in for the user saving the option page; showOptions then
    // finds a root that differs from the one in use.
    options.setValueByName("pxlLibRootPath", std::wstring(L"/tmp/库二"));
    ASSERT_TRUE(kiv::writeConfig("kiv.pxlt.option", options));
    EXPECT_EQ(app->showOptions(), kiv::RESULT_OK);
    EXPECT_EQ(app->libraryPath(), L"/tmp/库二/lib");
    EXPECT_EQ(app->systemPath(), L"/tmp/库二/sys");

    // Closing the editors refused: the old root and its folders stay.
    int refused = 0;
    // With the answer 0 the workbench double declines to close its editors. Open documents could
    // still refer to the old library, so the root may change only after they have closed.
    kiv::callProcedure(app->workbench(), "setCloseAnswer", refused);
    options.setValueByName("pxlLibRootPath", std::wstring(L"/tmp/库三"));
    kiv::writeConfig("kiv.pxlt.option", options);
    EXPECT_EQ(app->showOptions(), kiv::RESULT_OK);
    // Still the second library, although the configuration already names the third: the stored
    // option and the folders in use differ after a refusal.
    EXPECT_EQ(app->libraryPath(), L"/tmp/库二/lib");
    EXPECT_EQ(app->systemPath(), L"/tmp/库二/sys");

    // The option outlives this test, so the root is emptied to keep later tests from starting with
    // a folder under /tmp.
    options.setValueByName("pxlLibRootPath", std::wstring());
    kiv::writeConfig("kiv.pxlt.option", options);
}

TEST_F(ApplicationTest, DeployConfigurationAndItsReports) {
    const std::filesystem::path file(app->deployConfigPath());
    ASSERT_FALSE(app->deployConfigPath().empty());
    ASSERT_TRUE(std::filesystem::exists(file)) << file;
    Record stored;
    ASSERT_TRUE(stored.loadFromRecordFile(file.wstring()));
    // The file written at the first start must already contain the three list nodes, so readers of
    // the configuration can find them before anything was chosen for deployment.
    for (const char* key : {"externalPxlFileList", "pxlLibFileList", "dependPxlLibFileList"}) {
        EXPECT_TRUE(stored.const_at(key).isValid()) << key;
    }
    // The "x" shows that the lookup really wrote the empty text; an untouched variable would fail
    // the next check.
    std::wstring path = L"x";
    EXPECT_TRUE(stored.getValueByName("lastPxlPath", path));
    EXPECT_EQ(path, L"");
    // A first deploy has a folder the user need not find: the deployment tool's own.
    EXPECT_TRUE(stored.getValueByName("deployPath", path));
    // Two steps up leave the application's own folder: a file /d/app/c gives /d, and the default
    // becomes /d/pxldeployer/deploy, beside the application's folder and not inside it.
    EXPECT_EQ(path, (file.parent_path().parent_path() / "pxldeployer" / "deploy").wstring());

    Record config("config");
    config.setValueByName("deployPath", std::wstring(L"/tmp/发布"));
    config.push("pxlLibFileList").push("a").setValueByName("url", std::wstring(L":lib/a.pxl"));
    ASSERT_EQ(app->setDeployConfig(config), kiv::RESULT_OK);
    Record back;
    ASSERT_EQ(app->getDeployConfig(back), kiv::RESULT_OK);
    EXPECT_EQ(back.keyword(), "config");
    std::string written;
    std::string given;
    // Both records are compared as written text, which covers the nested lists and their values
    // without walking them node by node.
    back.writeToString(written);
    config.writeToString(given);
    EXPECT_EQ(written, given);

    Owned listener = make("kiv.pxltest.Listener");
    ASSERT_NE(listener, nullptr);
    // Connected before the reports are handed over, because the listener's journal holds only what
    // is signalled from then on.
    kiv::connectSignal(app, kiv::EventId("kiv.pxldeploy.signal.deploy.processLog", "#C"),
                       listener.get(), "onProcessLog", false);
    kiv::connectSignal(app, kiv::EventId("kiv.pxldeploy.signal.deploy.processChanged", "!l"),
                       listener.get(), "onProcessChanged", false);
    Record percent("process");
    percent.setValueByName("value", 40);
    Record line("msg");
    line.setValueByName("value", std::wstring(L"发布 a"));
    Record empty("msg");
    // Four queued items, of which two count: the percentage becomes process(40) and the filled
    // message becomes a log line. The message without a value and the plain text that is no record
    // are dropped without stopping the rest, and the call still answers RESULT_OK. The order of
    // the queue is kept.
    std::list<kiv::data::Variant> queued{kiv::data::Variant(percent), kiv::data::Variant(empty),
                                         kiv::data::Variant(line), kiv::data::Variant(L"text")};
    EXPECT_EQ(app->onRunLater(queued), kiv::RESULT_OK);
    Journal journal;
    kiv::callProcedure(listener.get(), "journal", journal);
    EXPECT_EQ(journal, (Journal{"process(40)", "log(发布 a)"}));

    // The next start writes the defaults again.
    std::filesystem::remove(file);
}

// The line edit beside the label with `caption` among all widgets (shown or not).
QLineEdit* lineEditBeside(const QString& caption) {
    // Includes widgets that were never shown, as an option page is here. Qt promises no order for
    // this list, so the caption should belong to one label only; a matching label with no line
    // edit under its parent is passed over.
    for (QWidget* widget : QApplication::allWidgets()) {
        auto* label = qobject_cast<QLabel*>(widget);
        if (label == nullptr || label->text() != caption || label->parentWidget() == nullptr)
            continue;
        if (auto* edit = label->parentWidget()->findChild<QLineEdit*>()) return edit;
    }
    return nullptr;
}

// Presses the first button whose whole text matches and then stops, since the click may close the
// window the buttons belong to. When none matches nothing happens, so the caller has to check the
// effect.
void clickButton(QWidget* window, const QString& text) {
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (button->text() == text) {
            button->click();
            return;
        }
    }
}

// A configuration an earlier start wrote without a folder gets the default one; the user's
// own folder stays.
TEST_F(ApplicationTest, TheNextStartKeepsTheUsersDeployFolderAndFillsAnEmptyOne) {
    // Read before the loop, because the application that knows the path is released inside it.
    const std::wstring file = app->deployConfigPath();
    const std::wstring folder = std::filesystem::path(file).parent_path().wstring();
    kiv::MetaObject* meta =
        kiv::ComponentFactory::instance().findMetaObject("kiv.pxlt.Application");
    // Two starts: an empty stored folder must become the default beside the application's folder,
    // while a folder the user chose must come back unchanged.
    for (const auto& [stored, expected] :
         {std::pair{std::wstring(),
                    std::filesystem::path(folder).parent_path().wstring() + L"/pxldeployer/deploy"},
          std::pair{std::wstring(L"/tmp/我的发布"), std::wstring(L"/tmp/我的发布")}}) {
        Record config;
        config.setValueByName("deployPath", stored);
        config.setValueByName("lastPxlPath", std::wstring());
        ASSERT_TRUE(config.writeToRecordFile(file));
        // The old application goes before the new one is made, so two never share the file. Until
        // the next line app points at a released object.
        owned.reset();
        app = new ApplicationImpl(meta, nullptr, "kiv.pxltest.Workbench");
        owned.reset(app);
        EXPECT_EQ(pxlttest::deployPathOf(app), expected);
        Record back;
        // The file is read again to show that the default was also saved and is not merely held in
        // memory.
        ASSERT_TRUE(back.loadFromRecordFile(file));
        std::wstring written;
        back.getValueByName("deployPath", written);
        EXPECT_EQ(written, expected);
    }
    std::filesystem::remove(std::filesystem::path(file));
}

// The dialog is modal, so showDeployDialog does not return until it closes. A timer plays the
// operator from inside the dialog's event loop, and the results are checked after the call.
TEST_F(ApplicationTest, TheDeployDialogEditsTheDeployFolderAndShowsTheReports) {
    kivtest::useRunTreeLibrary();
    Record config;
    ASSERT_EQ(app->getDeployConfig(config), kiv::RESULT_OK);
    config.setValueByName("deployPath", std::wstring(L"/tmp/发布一"));
    ASSERT_EQ(app->setDeployConfig(config), kiv::RESULT_OK);

    QString shown;
    QString log;
    int progress = -1;
    int step = 0;
    bool seen = false;
    QTimer operatorTimer;
    // With an interval of 0 the timer fires on each turn of the event loop, also in the loop the
    // modal dialog runs. Turns before the dialog is up return at once.
    operatorTimer.setInterval(0);
    QObject::connect(&operatorTimer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return;
        seen = true;
        QLineEdit* path = dialog->findChild<QLineEdit*>();
        if (path == nullptr) {
            // A dialog without a path field is closed, so that the test fails on its expectations
            // instead of waiting forever.
            dialog->reject();
            return;
        }
        // The work is spread over two turns. The first reads the old folder, saves the new one and
        // hands in the reports; the second reads the log and the bar, as the reports may need a
        // pass of the event loop to reach the dialog.
        if (step++ == 0) {
            shown = path->text();
            path->setText(QString::fromUtf8("/tmp/发布二"));
            clickButton(dialog, QString::fromUtf8("保存"));
            // The worker's reports, as the application relays them.
            Record percent("process");
            percent.setValueByName("value", 40);
            Record line("msg");
            line.setValueByName("value", std::wstring(L"复制 a.pxl"));
            std::list<kiv::data::Variant> queued{kiv::data::Variant(percent),
                                                 kiv::data::Variant(line)};
            app->onRunLater(queued);
            return;
        }
        // The next turn: the reports have arrived.
        if (auto* text = dialog->findChild<QTextEdit*>()) log = text->toPlainText();
        if (auto* bar = dialog->findChild<QProgressBar*>()) progress = bar->value();
        // Back to the first step, so that the same timer can operate the second showing of the
        // dialog.
        step = 0;
        clickButton(dialog, QString::fromUtf8("关闭"));
    });
    operatorTimer.start();
    app->showDeployDialog();
    ASSERT_TRUE(seen) << "the deploy dialog was not shown";
    EXPECT_EQ(shown, QString::fromUtf8("/tmp/发布一"));
    // Only the dialog's save button can have changed the folder from 发布一 to 发布二, so this shows
    // that the edit reached the application.
    EXPECT_EQ(pxlttest::deployPathOf(app), L"/tmp/发布二");
    EXPECT_EQ(log, QString::fromUtf8("复制 a.pxl"));
    EXPECT_EQ(progress, 40);

    // Shown again, the same module hears each report once.
    seen = false;
    app->showDeployDialog();
    // One line from each showing makes two. Had the second showing connected the module again, its
    // report would be logged twice and the text would have three lines.
    EXPECT_EQ(log, QString::fromUtf8("复制 a.pxl\n复制 a.pxl"))
        << "the log keeps the first run's line";
    // Removes the saved folder with the file, so it does not become the starting point of a later
    // test.
    std::filesystem::remove(std::filesystem::path(app->deployConfigPath()));
}

// The option pages of both designers: each edits one root of its option record and saves it
// with the options dialog.
TEST_F(ApplicationTest, TheOptionPagesEditAndSaveTheirRoots) {
    kivtest::useRunTreeLibrary();
    // What differs between the two pages: the module, the caption that leads to its line edit, and
    // the record and key under which the root is stored.
    struct PageCase {
        const wchar_t* url;
        const char* caption;
        const char* record;
        const char* key;
    };
    const PageCase cases[] = {
        {L":lib/pxlt/选项配置/选项配置.jm", "图元存储根路径:", "kiv.pxlt.option", "pxlLibRootPath"},
        {L":lib/pxl/选项配置/选项配置.jm", "工程根路径:", "kiv.pxl.option", "projectRootPath"},
    };
    for (const PageCase& c : cases) {
        Record options;
        kiv::readConfig(c.record, options);
        options.setValueByName(c.key, std::wstring(L"/tmp/根一"));
        // Stored before the page is created, so that the page has this root to show when its field
        // is first read.
        ASSERT_TRUE(kiv::writeConfig(c.record, options));

        Owned page(kiv::createComponent(std::wstring(c.url), nullptr));
        ASSERT_NE(page, nullptr) << c.record;
        kiv::Feature feature;
        // Attaching succeeds only when the page offers the option page feature; having a widget,
        // checked next, would not be enough.
        ASSERT_TRUE(feature.____attach("kiv.tmk2.feature.OptionPage", page.get())) << c.record;
        EXPECT_NE(page->getPlug("widget"), nullptr) << c.record;
        QLineEdit* root = lineEditBeside(QString::fromUtf8(c.caption));
        ASSERT_NE(root, nullptr) << c.record;
        EXPECT_EQ(root->text(), QString::fromUtf8("/tmp/根一")) << c.record;

        root->setText(QString::fromUtf8("/tmp/根二"));
        EXPECT_EQ(kiv::callProcedure(page.get(), "onSave"), kiv::RESULT_OK) << c.record;
        Record saved;
        // Read into a new record, so the value comes from the configuration and not from the
        // options prepared above.
        ASSERT_TRUE(kiv::readConfig(c.record, saved)) << c.record;
        std::wstring value;
        saved.getValueByName(c.key, value);
        EXPECT_EQ(value, L"/tmp/根二") << c.record;
        EXPECT_EQ(kiv::callProcedure(page.get(), "onCancel"), kiv::RESULT_OK) << c.record;

        // Both records are shared with other tests, so the root is emptied again.
        saved.setValueByName(c.key, std::wstring());
        kiv::writeConfig(c.record, saved);
    }
}

// Types a name into the new-file dialog, sets its part box and presses a button.
class NewFileTypist {
public:
    // Name and button text are captured by value because the handler runs long after the
    // constructor's arguments have gone. The object must live across the call to newFile; its
    // destruction stops the timer, so a later dialog is not answered by mistake.
    NewFileTypist(const QString& name, bool part, const QString& button) {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this, name, part, button] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr) return;
            if (auto* edit = dialog->findChild<QLineEdit*>()) edit->setText(name);
            // The part box is recognised by being checkable and not by its text, so any other
            // checkable button in the dialog would be set as well.
            for (QAbstractButton* box : dialog->findChildren<QAbstractButton*>()) {
                if (box->isCheckable()) box->setChecked(part);
            }
            clickButton(dialog, button);
        });
        timer_.start();
    }

private:
    QTimer timer_;
};

// Runs one application through a new drawing, a new part, an existing file, a cancelled dialog and
// a folder without write permission. The steps build on each other: the existing file is the one
// the first step wrote, and the questions are counted across all of them.
TEST_F(ApplicationTest, NewFileWritesTheDrawingAndOpensItsKind) {
    kivtest::useRunTreeLibrary();
    kivtest::TempDir dir;
    Record options;
    kiv::readConfig("kiv.pxlt.option", options);
    options.setValueByName("lastPxlPath", QString::fromStdString(dir.path()).toStdWString());
    ASSERT_TRUE(kiv::writeConfig("kiv.pxlt.option", options));
    app->showOptions();  // reads the options again

    std::vector<std::wstring> questions;
    std::vector<std::wstring> failures;
    bool overwrite = false;
    // The question is answered by the test and not by a box. overwrite is captured by reference,
    // so setting it later changes the answer to the next question.
    kiv::pxlt::documentDialogs().confirmOverwrite = [&](const std::wstring& path) {
        questions.push_back(path);
        return overwrite;
    };
    kiv::pxlt::documentDialogs().showFailure = [&](const std::wstring& text) {
        failures.push_back(text);
    };
    const std::string folder = dir.path() + "/";
    auto wide = [&](const char* name) {
        return QString::fromStdString(dir.file(name)).toStdWString();
    };
    // Gives only what was opened since the previous call, which is why each step can expect its
    // own entry alone.
    auto opened = [&] {
        std::vector<std::string> out;
        kiv::callProcedure(app->workbench(), "takeOpened", out);
        return out;
    };
    // Reads the label of the drawing's first node. A file of another format, or one without nodes,
    // gives "unreadable", so a comparison fails with a telling word and at(0) is not called on an
    // empty tree.
    auto label = [&](const char* file) {
        kx::Data drawing;
        if (kx::readPxlFile(wide(file), drawing) != kx::PXL_TEXT || drawing.count() == 0) {
            return std::string("unreadable");
        }
        return drawing.at(0).getString("label", "");
    };
    {
        NewFileTypist typist(QString::fromUtf8("阀门"), false, QString::fromUtf8("确定"));
        app->newFile();
    }
    // The name was typed without an extension: the file gets ".pxl" and the label does not.
    EXPECT_EQ(label("阀门.pxl"), "阀门");
    EXPECT_EQ(opened(), (std::vector<std::string>{"pxl " + folder + "阀门.pxl 阀门.pxl"}));
    {
        NewFileTypist typist(QString::fromUtf8("泵.pxl"), true, QString::fromUtf8("确定"));
        app->newFile();
    }
    // A typed ".pxl" is not added a second time. The ticked box changes the kind to ppxl, while
    // the file keeps the same extension.
    EXPECT_EQ(opened(), (std::vector<std::string>{"ppxl " + folder + "泵.pxl 泵.pxl"}));

    // An existing file: kept when the question says no, written when it says yes.
    std::filesystem::resize_file(std::filesystem::path(dir.file("阀门.pxl")), 0);
    {
        NewFileTypist typist(QString::fromUtf8("阀门"), false, QString::fromUtf8("确定"));
        app->newFile();
    }
    EXPECT_EQ(questions.size(), 1u);
    // The file was cut to zero bytes beforehand, so a size still at 0 shows that the refusal left
    // it alone; a rewritten file would have content.
    EXPECT_EQ(std::filesystem::file_size(std::filesystem::path(dir.file("阀门.pxl"))), 0u);
    EXPECT_TRUE(opened().empty());
    overwrite = true;
    {
        NewFileTypist typist(QString::fromUtf8("阀门"), false, QString::fromUtf8("确定"));
        app->newFile();
    }
    // One question for each attempt on the existing file. The two new files before it caused none.
    EXPECT_EQ(questions.size(), 2u);
    EXPECT_EQ(label("阀门.pxl"), "阀门");
    EXPECT_EQ(opened().size(), 1u);

    // Cancelled: nothing written or opened.
    {
        NewFileTypist typist(QString::fromUtf8("空"), false, QString::fromUtf8("取消"));
        app->newFile();
    }
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(dir.file("空.pxl"))));
    EXPECT_TRUE(opened().empty());

    // A folder that cannot be written: the failure is shown and nothing opens.
    std::filesystem::permissions(
        std::filesystem::path(dir.path()),
        std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    if (::access(folder.c_str(), W_OK) != 0) {  // root writes anyway
        NewFileTypist typist(QString::fromUtf8("只读"), false, QString::fromUtf8("确定"));
        EXPECT_EQ(app->newFile(), kiv::RESULT_NONE);
        ASSERT_EQ(failures.size(), 1u);
        // Searching backwards from position 0 tests the beginning only, so the message may
        // continue with the path.
        EXPECT_EQ(failures[0].rfind(L"无法写入 ", 0), 0u);
        EXPECT_TRUE(opened().empty());
    }
    // Write permission comes back before dir goes out of scope; without it the files in the folder
    // could not be removed.
    std::filesystem::permissions(std::filesystem::path(dir.path()),
                                 std::filesystem::perms::owner_all);
    // The replaced dialogs refer to local variables of this test, so the message boxes must be
    // back before it ends.
    kiv::pxlt::useMessageBoxes();
    options.setValueByName("lastPxlPath", std::wstring());
    kiv::writeConfig("kiv.pxlt.option", options);
}

}  // namespace
