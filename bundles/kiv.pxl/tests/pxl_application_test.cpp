// The designer's application started in a test workbench: its actions, menus and project tool
// bar, the views and editor kinds it registers, its properties, a drawing editor's run signal
// reaching the project once per click, the save actions' enabling as the project and the current
// editor change, and the component designer started from the program folder.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "applicationtesting.h"
#include "doubles/applicationdoubles.h"
#include "kiv.gui/menu/idefines.h"
#include "kiv.gui/menu/iresource.h"
#include "kiv.pxl/app/applicationimpl.h"
#include "kiv.pxl/app/designeractions.h"
#include "kiv.pxl/app/designeroptions.h"
#include "kiv.pxl/app/recentlists.h"
#include "kiv.pxl/procedurecall.h"
#include "kiv/base/codepage.h"
#include "kiv/base/textutils.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/feature.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"
#include "kiv/resources/resourcepath.h"
#include "kiv/runtime/config.h"
#include "kivdeploy/programlauncher.h"
#include "kivtest/tempdir.h"
#include "pxltesting.h"

namespace {

using kiv::IComponent;
using kiv::data::Record;
using kiv::pxl::ApplicationImpl;
using kiv::pxl::callProcedure;
using Journal = std::vector<std::string>;
using pxltest::makeApplication;
using pxltest::Owned;

std::string utf8(const std::wstring& text) {
    std::string out;
    kiv::unicodeToUtf8(text, out);
    return out;
}

// Calls the procedure by name, so it serves any double that declares a "journal". The call's
// result is not checked, and the list starts out empty.
Journal journalOf(IComponent* component) {
    Journal out;
    callProcedure(component, "journal", out);
    return out;
}

// A menu define's entries, one line each: path, kind and title.
void describeMenu(const Record& node, const std::string& path, std::string& out) {
    // Walks depth first, so an entry's line comes directly before those of its children, and
    // sibling order shows in the text.
    for (unsigned int i = 0; i < node.count(); ++i) {
        const Record& child = node.const_at(i);
        int type = 0;
        std::wstring title;
        child.getValueByName("type", type);
        child.getValueByName("title", title);
        const std::string at = path.empty() ? child.keyword() : path + "/" + child.keyword();
        // A titled menu gives "file 1 文件"; an entry with an empty title ends after its kind, as in
        // "file/application.save 2".
        out += at + " " + std::to_string(type) + (title.empty() ? "" : " " + utf8(title)) + "\n";
        describeMenu(child, at, out);
    }
}

// The "file" menu's own entries, as describeMenu writes them.
const char* const kFileItems =
    "file/application.prjManager 2\n"
    "file/application.sp3 3\n"
    "file/application.save 2\n"
    "file/application.saveall 2\n"
    "file/application.deploy 2\n"
    "file/application.sp4 3\n"
    "file/application.option 2\n"
    "file/application.quit 2\n";

// The tests using this need the file to exist, not its content. The folder must already be there,
// since ofstream does not create one.
void writeFile(const std::string& path) {
    std::ofstream(path) << "a{}\n";
}

// Gives each test its own application; app is the typed pointer to the object that owned holds, so
// it must not be used after owned is reset.
class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Its symbol library makes menus.
        pxltest::qtApplication();
        // Made here with a recording project component in place of the real one.
        app = makeApplication("kiv.pxltest.Project");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use app
        // without checking it.
        ASSERT_NE(app, nullptr);
        owned.reset(app);
    }

    ApplicationImpl* app = nullptr;
    Owned owned;
};

TEST_F(ApplicationTest, StartUpCreatesTheActionsMenusAndProjectToolBar) {
    // Goes through the designer's own table, so an action added there is checked without a change
    // here. Id, label and icon are read back from the component through its procedures.
    for (const kiv::pxl::DesignerAction& row : kiv::pxl::kDesignerActions) {
        IComponent* action = app->action(row.id);
        ASSERT_NE(action, nullptr) << row.id;
        std::string id;
        std::wstring label;
        std::string icon;
        callProcedure(action, "getId", id);
        callProcedure(action, "getLabel", label);
        callProcedure(action, "getIconId", icon);
        EXPECT_EQ(id, row.id);
        EXPECT_EQ(label, row.label) << row.id;
        EXPECT_EQ(icon, row.icon) << row.id;
    }
    IComponent* prjManager = nullptr;
    EXPECT_EQ(app->getAction("application.prjManager", prjManager), kiv::RESULT_OK);
    // Compares pointers: both ways of asking must give the same action object, not two that look
    // alike.
    EXPECT_EQ(prjManager, app->action("application.prjManager"));

    Owned ui(kiv::createComponent(std::string("kiv.workbenchtest.Ui"), nullptr));
    ASSERT_NE(ui, nullptr);
    // The menus and the tool bar are read from the "resource" plug only after this call has
    // succeeded.
    ASSERT_EQ(app->createActions(nullptr, ui.get()), kiv::RESULT_OK);

    IComponent* resource = app->perspective()->getPlug("resource");
    auto* typed = kiv::gui::IResource::cast(resource);
    ASSERT_NE(typed, nullptr);
    IComponent* menuDefine = nullptr;
    ASSERT_EQ(typed->menuDefine(std::string(), menuDefine), kiv::RESULT_OK);
    auto* menu = kiv::gui::IMenuDefine::cast(menuDefine);
    ASSERT_NE(menu, nullptr);
    // Menus and tool bar go into one text that is compared once, so a missing, additional or moved
    // entry fails the test as much as a wrong title does.
    std::string described;
    describeMenu(menu->rawDefine(), "", described);

    IComponent* toolBarDefine = nullptr;
    ASSERT_EQ(typed->toolBarDefine(ApplicationImpl::kToolBarName, toolBarDefine), kiv::RESULT_OK);
    auto* toolBar = kiv::gui::IToolBarDefine::cast(toolBarDefine);
    ASSERT_NE(toolBar, nullptr);
    Record items;
    toolBar->orderedItems(items);
    described += "toolbar";
    for (unsigned int i = 0; i < items.count(); ++i) described += " " + items.const_at(i).keyword();
    bool moveable = false;
    // Both start at values other than the expected ones, false against 1 and -1 against 0, so a
    // getter that writes nothing is noticed.
    int style = -1;
    toolBar->moveable(moveable);
    toolBar->style(style);
    described += " moveable=" + std::to_string(moveable) + " style=" + std::to_string(style);

    // With both recent lists empty the "file" menu ends with quit.
    EXPECT_EQ(described,
              std::string("file 1 文件\n") + kFileItems +
                  "run 1 运行\n"
                  "run/application.simulate.start 2\n"
                  "run/application.simulate.stop 2\n"
                  "help 1 帮助\n"
                  "help/application.operationalManual 2\n"
                  "help/application.about 2\n"
                  "toolbar application.prjManager application.sp1 application.save "
                  "application.saveall application.sp2 application.pxldesigner application.sp5 "
                  "application.simulate.start application.simulate.stop moveable=1 style=0");
}

TEST_F(ApplicationTest, RecentFilesShowOnlyEntriesThatExistAndTheRestIsDropped) {
    using kiv::pxl::RecentLists;
    kivtest::TempDir files;
    // Of the two entries added below only a.pxl exists on disk; b.pxl is never written.
    writeFile(files.file("a.pxl"));
    // Lets ":apprecent/a.pxl" stand for a.pxl in the temporary folder, so the entries are stored
    // in alias form and have to be resolved before their existence can be tested.
    kiv::appendResourceAlias(L"apprecent", kiv::toWString(files.path()));
    Record option(kiv::pxl::DesignerOptions::kRecordName);
    // The stored options are read first, so that writing the record back changes the recent lists
    // and keeps its other values.
    kiv::readConfig(kiv::pxl::DesignerOptions::kRecordName, option);
    RecentLists lists;
    lists.add(RecentLists::Kind::Files, L"gone", L":apprecent/b.pxl", L"pxl");
    lists.add(RecentLists::Kind::Files, L"画面 a", L":apprecent/a.pxl", L"pxl");
    lists.store(option);
    ASSERT_TRUE(kiv::writeConfig(kiv::pxl::DesignerOptions::kRecordName, option));

    // The fixture's application was started before the lists were stored, so a second one is made
    // to start with them.
    ApplicationImpl* started = makeApplication("kiv.pxltest.Project");
    ASSERT_NE(started, nullptr);
    Owned second(started);
    Owned ui(kiv::createComponent(std::string("kiv.workbenchtest.Ui"), nullptr));
    ASSERT_EQ(started->createActions(nullptr, ui.get()), kiv::RESULT_OK);

    IComponent* menuDefine = nullptr;
    kiv::gui::IResource::cast(started->perspective()->getPlug("resource"))
        ->menuDefine(std::string(), menuDefine);
    auto* menu = kiv::gui::IMenuDefine::cast(menuDefine);
    ASSERT_NE(menu, nullptr);
    // Every entry is placed: the recent sub-menus are titled menus of "file", after its end.
    Record ordered;
    ASSERT_EQ(menu->buildOrdered(ordered), kiv::RESULT_OK);
    const Record& recentFiles = ordered.const_at("file").const_at("recentfile");
    // Two files were added and one is left: the entry named "gone" must not reach the menu.
    ASSERT_EQ(recentFiles.count(), 1u);
    std::string described;
    describeMenu(ordered.const_at("file"), "file", described);
    // The entry's keyword is taken from the menu itself, so the test does not depend on how it is
    // formed. No line follows "file/recentproject" because no project was added.
    EXPECT_EQ(described, std::string(kFileItems) +
                             "file/file.recent.sp1 3\n"
                             "file/recentproject 1 最近的工程\n"
                             "file/recentfile 1 最近的文件\n"
                             "file/recentfile/" +
                             recentFiles.const_at(0u).keyword() + " 2\n");
    std::string path;
    recentFiles.getValueByName("path", path);
    EXPECT_EQ(path, "file.recentfile");

    Record stored;
    // Reads the configuration again to show that the missing file was removed from the stored list
    // too, and not just hidden in the menu.
    ASSERT_TRUE(kiv::readConfig(kiv::pxl::DesignerOptions::kRecordName, stored));
    RecentLists back;
    back.load(stored);
    const Record& kept = back.entries(RecentLists::Kind::Files);
    ASSERT_EQ(kept.count(), 1u);
    std::wstring name;
    kept.const_at(0).getValueByName("name", name);
    EXPECT_EQ(name, L"画面 a");

    // Stores empty lists again: the configuration outlives this test, and the start-up test
    // expects a "file" menu without recent entries.
    RecentLists().store(option);
    kiv::writeConfig(kiv::pxl::DesignerOptions::kRecordName, option);
}

TEST_F(ApplicationTest, RegistersItsViewsAndEditorKindsInOrder) {
    Owned registry(kiv::createComponent(std::string("kiv.pxltest.SharedRegistry"), nullptr));
    ASSERT_NE(registry, nullptr);
    EXPECT_EQ(app->createViews(registry.get()), kiv::RESULT_OK);
    // Views and editor kinds land in one journal, so this also fixes their order relative to each
    // other: the five views first, then the eight kinds. The view ids must match those passed to
    // layoutPerspective in the other tests.
    EXPECT_EQ(journalOf(registry.get()),
              (Journal{"view 7EEC438A-7809-410a-AEF9-AB414A5944AD kiv.pxl.ProjectView",
                       "view D2448457-C4E7-45de-8B49-BF70FE6EB6C2 kiv.pxlt.ExploreView",
                       "view 4910C768-0F4D-4f09-8341-A2B8C78A11CB kiv.pxlt.PropertyView",
                       "view B8312CEF-8802-4325-856B-4749927C694A kiv.pxlt.ScriptTreeView",
                       "view 8F4AFC1A-D96B-436d-B895-9B25A271F22A kiv.pxlt.ObjectTreeView",
                       "type dictionary :lib/pxl/编辑器/数据词典/数据词典管理.jm",
                       "type theme :lib/pxl/编辑器/主题管理/主题管理.jm",
                       "type systemdeploy :lib/pxl/编辑器/系统发布/系统发布.jm",
                       "type xml kiv.script.XmlEditor", "type txt kiv.script.TextEditor",
                       "type rec kiv.script.RecordEditor", "type png kiv.pxlt.PxlView",
                       "type pxl kiv.pxlt.PXLEditor"}));
}

// Laying out the explorer plugs the shared symbol library and the application into its slots.
TEST_F(ApplicationTest, TheExplorerGetsTheSymbolLibraryAndTheApplication) {
    kiv::IComponent* explorer = kiv::createComponent("kiv.pxlt.ExploreView", nullptr);
    ASSERT_NE(explorer, nullptr);
    Owned ownedExplorer(explorer);
    // The id decides how the view is laid out; it is the one under which kiv.pxlt.ExploreView is
    // registered in the test above.
    ASSERT_EQ(app->layoutPerspective("D2448457-C4E7-45de-8B49-BF70FE6EB6C2",
                                     kiv::Feature("kiv.workbench.feature.View", explorer)),
              kiv::RESULT_OK);
    std::vector<IComponent*> library;
    std::vector<IComponent*> application;
    explorer->getPlugs("PXLFolder", library);
    explorer->getPlugs("Application", application);
    // Exactly one plug is expected in each slot, so plugging the same component twice fails as
    // well.
    ASSERT_EQ(library.size(), 1u);
    EXPECT_NE(library.front(), nullptr);
    EXPECT_NE(library.front()->as("kiv.pxlt.IPXLFolder"), nullptr);
    ASSERT_EQ(application.size(), 1u);
    // The plug list holds IComponent pointers, so app is converted to that base before the
    // identity check.
    EXPECT_EQ(application.front(), static_cast<IComponent*>(app));
}

TEST_F(ApplicationTest, ADrawingEditorActivatedTwiceRunsOneScreenPerClick) {
    Owned editor(kiv::createComponent(std::string("kiv.pxltest.DrawingEditor"), nullptr));
    ASSERT_NE(editor, nullptr);
    const kiv::Feature feature("kiv.workbench.feature.Editor", editor.get());
    ASSERT_TRUE(feature.isValid());
    EXPECT_EQ(app->onEditorActivated(feature), kiv::RESULT_OK);
    // The second activation is the point of the test: if it connected the editor's run signal once
    // more, the screen below would be run twice.
    EXPECT_EQ(app->onEditorActivated(feature), kiv::RESULT_OK);

    // Three runs with different types go out and a single runScreen is expected, so two of the
    // types must not reach the project.
    for (int type : {1, 0, 2}) {
        std::wstring url = L"/prj/演示/文件/画面/a.pxl";
        bool flag = true;
        callProcedure(editor.get(), "run", type, url, flag);
    }
    EXPECT_EQ(journalOf(app->getProject()), (Journal{"runScreen(/prj/演示/文件/画面/a.pxl,1)"}));
}

// The property grid and both trees follow the current drawing editor. A closing drawing editor is
// named to them, so that only the views following it leave it; another kind of editor empties
// them. The double's two procedures are the ones the real views answer.
TEST_F(ApplicationTest, TheFollowingViewsLeaveAClosedDrawingEditor) {
    // View id and component name of each follower, paired as the application registers them.
    const char* const followers[][2] = {
        {"4910C768-0F4D-4f09-8341-A2B8C78A11CB", "kiv.pxlt.PropertyView"},
        {"B8312CEF-8802-4325-856B-4749927C694A", "kiv.pxlt.ScriptTreeView"},
        {"8F4AFC1A-D96B-436d-B895-9B25A271F22A", "kiv.pxlt.ObjectTreeView"}};
    // Asks the real views first. The doubles used afterwards answer the same two names, and
    // without this loop a renamed procedure in a real view would go unnoticed.
    for (const auto& follower : followers) {
        Owned real(kiv::createComponent(std::string(follower[1]), nullptr));
        ASSERT_NE(real, nullptr) << follower[1];
        IComponent* none = nullptr;
        EXPECT_EQ(callProcedure(real.get(), "setEditor", none), kiv::RESULT_OK) << follower[1];
        EXPECT_EQ(callProcedure(real.get(), "clearEditor", none), kiv::RESULT_OK) << follower[1];
    }
    std::vector<Owned> views;
    for (const auto& follower : followers) {
        const std::string real = follower[1];
        // Keeps the part after the last dot: "kiv.pxlt.PropertyView" gives "PropertyView" and so
        // "kiv.pxltest.PropertyView".
        const std::string stand = "kiv.pxltest." + real.substr(real.rfind('.') + 1);
        views.emplace_back(kiv::createComponent(stand, nullptr));
        ASSERT_NE(views.back(), nullptr);
        // The double is laid out under the real view's id, so the application treats it as that
        // view. The vector keeps the doubles alive through all the steps.
        ASSERT_EQ(app->layoutPerspective(
                      follower[0], kiv::Feature("kiv.workbench.feature.View", views.back().get())),
                  kiv::RESULT_OK);
    }
    Owned first(kiv::createComponent(std::string("kiv.pxltest.DrawingEditor"), nullptr));
    Owned second(kiv::createComponent(std::string("kiv.pxltest.DrawingEditor"), nullptr));
    Owned text(kiv::createComponent(std::string("kiv.pxltest.Editor"), nullptr));
    ASSERT_TRUE(first != nullptr && second != nullptr && text != nullptr);
    const auto editor = [](const Owned& component) {
        return kiv::Feature("kiv.workbench.feature.Editor", component.get());
    };
    // nameOf gives the text by which the doubles write an editor into their journals, so the
    // expected lines can tell the two drawing editors apart.
    const std::string a = applicationdoubles::FollowingViewDouble::nameOf(first.get());
    const std::string b = applicationdoubles::FollowingViewDouble::nameOf(second.get());
    struct Step {
        const char* what;
        std::function<kiv::RESULT()> act;
        // What each view hears during this step alone, not since the start.
        Journal heard;
    };
    // The steps build on each other and cannot be reordered. When the first editor closes behind
    // the second, the views are still told, but by name, and the last step expects silence because
    // a text editor was never theirs.
    const Step steps[] = {
        {"first shown", [&] { return app->onEditorActivated(editor(first)); }, {"setEditor " + a}},
        {"second shown",
         [&] { return app->onEditorActivated(editor(second)); },
         {"setEditor " + b}},
        {"first closed behind",
         [&] { return app->onEditorClosed(editor(first)); },
         {"clearEditor " + a}},
        {"second closed",
         [&] { return app->onEditorClosed(editor(second)); },
         {"clearEditor " + b}},
        {"a text editor shown",
         [&] { return app->onEditorActivated(editor(text)); },
         {"clearEditor none"}},
        {"the text editor closed", [&] { return app->onEditorClosed(editor(text)); }, {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        EXPECT_EQ(step.act(), kiv::RESULT_OK);
        // All three views must hear the same. Comparing with a single step works only if reading a
        // journal also empties it, which these doubles have to do.
        for (const Owned& view : views) EXPECT_EQ(journalOf(view.get()), step.heard);
    }
}

TEST_F(ApplicationTest, PropertiesByNameInAnyCase) {
    struct Case {
        const char* name;
        kiv::RESULT result;
    };
    // The spellings differ on purpose, as in "EditorCount" and "viewcount"; the last row pins the
    // result code for "Name".
    const Case cases[] = {{"title", kiv::RESULT_OK},
                          {"EditorCount", kiv::RESULT_OK},
                          {"viewcount", kiv::RESULT_OK},
                          {"Name", kiv::RESULT(17)}};
    for (const Case& c : cases) {
        // A new record and order for each name, so nothing from an earlier answer carries over.
        Record out;
        kiv::Order order;
        EXPECT_EQ(app->getProperty(c.name, out, order), c.result) << c.name;
    }
    Record guid;
    kiv::Order order;
    EXPECT_EQ(app->getProperty("GUID", guid, order), kiv::RESULT_OK);
    std::string id;
    guid.getValueByName("_guid", id);
    EXPECT_EQ(id, "AD365992-6E57-487d-AE8A-1002128D0D51");

    // Setting the root from a record without "_path" changes nothing.
    std::wstring before;
    // The root is compared with its own earlier value, so the test needs no particular root to
    // start from.
    app->getProjectRootPath(before);
    Record empty;
    EXPECT_EQ(app->setProperty("ProjectRootPath", empty, kiv::Order()), kiv::RESULT_NONE);
    std::wstring after;
    app->getProjectRootPath(after);
    EXPECT_EQ(after, before);
}

// The application made with a workbench double whose current editor the test sets.
class ApplicationWithWorkbenchTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Its symbol library makes menus.
        pxltest::qtApplication();
        // Uses the real project component, because the save actions depend on a project being
        // opened and closed; only the workbench is a double.
        app = makeApplication("kiv.pxl.Project", "kiv.pxltest.Workbench");
        ASSERT_NE(app, nullptr);
        owned.reset(app);
        ASSERT_NE(app->workbench(), nullptr);
    }

    bool enabled(const char* action) {
        bool out = false;
        // Checks the call itself too; otherwise a failed call would leave out at false and pass
        // for a disabled action.
        EXPECT_EQ(callProcedure(app->action(action), "getEnabled", out), kiv::RESULT_OK);
        return out;
    }
    // Can run several times in one test: create_directories accepts an existing folder, and the
    // project file is written anew.
    void openProject() {
        std::filesystem::create_directories(projects.file("p"));
        std::ofstream(projects.file("p") + "/project.pxlprj") << "project{ }\n";
        // The record is named by the project's folder and carries the display name as a value.
        Record record(projects.file("p"));
        record.setValueByName("name", std::wstring(L"p"));
        // A failing ASSERT leaves only this helper; the calling test is marked as failed but
        // continues.
        ASSERT_EQ(app->openProject(record, 0), kiv::RESULT_OK);
    }

    // Declared before owned and therefore destroyed after it, so the project folder outlasts the
    // application that has it open.
    kivtest::TempDir projects;
    ApplicationImpl* app = nullptr;
    Owned owned;
};

TEST_F(ApplicationWithWorkbenchTest, SaveActionsFollowTheProjectAndTheCurrentEditor) {
    // None means that no editor is current, Silent an editor that cannot say whether it has
    // changed.
    enum Kind { None, Unchanged, Changed, Silent };
    struct Case {
        bool open;
        Kind kind;
        int changedEditors;
        bool save, saveAll;
    };
    // Save needs an open project and a changed current editor; save all needs an open project and
    // at least one changed editor anywhere. With {true, None, 2} nothing is current but two
    // editors have changed, so only save all is enabled.
    const Case cases[] = {
        {false, None, 0, false, false},     {false, Changed, 1, false, false},
        {true, None, 0, false, false},      {true, None, 2, false, true},
        {true, Unchanged, 0, false, false}, {true, Unchanged, 1, false, true},
        {true, Changed, 1, true, true},     {true, Silent, 0, false, false},
    };
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(row++);
        // GoogleTest has already run SetUp once; running it again gives each row a new
        // application. That matters because the last known change is remembered, and the Silent
        // row would otherwise inherit it from the Changed row before it.
        SetUp();
        if (c.open) openProject();
        IComponent* workbench = app->workbench();
        // Stays empty for None, so the workbench is then given a null current editor.
        Owned editor;
        if (c.kind == Silent) {
            editor.reset(kiv::createComponent(std::string("kiv.pxltest.SilentEditor"), nullptr));
        } else if (c.kind != None) {
            editor.reset(kiv::createComponent(std::string("kiv.pxltest.Editor"), nullptr));
            bool changed = c.kind == Changed;
            callProcedure(editor.get(), "setChanged", changed);
        }
        int count = c.changedEditors;
        // The editor's flag and the count are in place before setCurrent, the last input before
        // the actions are read.
        callProcedure(workbench, "setChangedCount", count);
        IComponent* current = editor.get();
        ASSERT_EQ(callProcedure(workbench, "setCurrent", current), kiv::RESULT_OK);
        // The project manager action must stay enabled in every row, with or without a project.
        EXPECT_TRUE(enabled("application.prjManager"));
        EXPECT_EQ(enabled("application.save"), c.save);
        EXPECT_EQ(enabled("application.saveall"), c.saveAll);
        // Releases the application before editor goes out of scope at the end of the pass, since
        // its workbench was given that editor as the current one.
        owned.reset();
    }
}

TEST_F(ApplicationWithWorkbenchTest, AnEditorThatCannotTellKeepsTheLastKnownChange) {
    openProject();
    IComponent* workbench = app->workbench();
    Owned changed(kiv::createComponent(std::string("kiv.pxltest.Editor"), nullptr));
    Owned silent(kiv::createComponent(std::string("kiv.pxltest.SilentEditor"), nullptr));
    bool on = true;
    callProcedure(changed.get(), "setChanged", on);
    IComponent* current = changed.get();
    callProcedure(workbench, "setCurrent", current);
    // Establishes the known change. Without it the next check would prove nothing, as a silent
    // editor in a new application leaves save disabled.
    EXPECT_TRUE(enabled("application.save"));
    current = silent.get();
    callProcedure(workbench, "setCurrent", current);
    // Nothing can be learned from the silent editor, so the state taken from the previous one
    // stands.
    EXPECT_TRUE(enabled("application.save"));
    // Closing the project closes the editors: nothing is left to save.
    ASSERT_EQ(app->closeProject(), kiv::RESULT_OK);
    EXPECT_FALSE(enabled("application.save"));
    EXPECT_FALSE(enabled("application.saveall"));
}

TEST_F(ApplicationWithWorkbenchTest, TheComponentDesignerStartsFromTheProgramFolderOnly) {
    using Argv = std::vector<std::string>;
    std::vector<Argv> started;
    kivtest::TempDir programs;
    // Puts a function in place of the real program start. It notes the argument list and reports
    // success, so no process is run.
    kiv::deploy::platform::replaceLauncher(programs.path(), [&started](const Argv& argv) {
        started.push_back(argv);
        return true;
    });
    IComponent* action = app->action("application.pxldesigner");
    ASSERT_NE(action, nullptr);
    const kiv::Feature feature("kiv.common.feature.Action", action);

    // Only a Windows name, or nothing at all: nothing starts, and nothing is reported.
    writeFile(programs.file("pxlt.exe"));
    // Made executable so that only its name can be the reason it is not started.
    chmod(programs.file("pxlt.exe").c_str(), 0755);
    // A missing program still gives RESULT_OK, so the empty list is what proves that nothing was
    // started.
    EXPECT_EQ(app->onActionExec(feature), kiv::RESULT_OK);
    EXPECT_TRUE(started.empty());
    // Not executable.
    writeFile(programs.file("pxlt"));
    EXPECT_EQ(app->onActionExec(feature), kiv::RESULT_OK);
    EXPECT_TRUE(started.empty());

    // Only the mode changes between this attempt and the previous one, so it alone decides whether
    // the program starts.
    chmod(programs.file("pxlt").c_str(), 0755);
    EXPECT_EQ(app->onActionExec(feature), kiv::RESULT_OK);
    // One start in all, with the full path as the sole argument; the two earlier attempts must not
    // have left an entry.
    EXPECT_EQ(started, (std::vector<Argv>{{programs.file("pxlt")}}));
    // The recording function refers to the local list started, so it is taken out before that list
    // goes away.
    kiv::deploy::platform::replaceLauncher(std::string(), nullptr);
}

// Symbols drop onto the current drawing editor: the library leaves it when it closes or when
// another kind of editor comes up, never for a drawing closed behind it.
TEST(ApplicationSymbolLibrary, FollowsTheCurrentEditorAndNotOneClosedBehindIt) {
    pxltest::qtApplication();
    // Makes its own application instead of using a fixture, because the symbol library has to be a
    // recording double here as well.
    ApplicationImpl* app = makeApplication("kiv.pxltest.Project", "kiv.pxltest.Workbench",
                                           "kiv.pxltest.SymbolLibrary");
    ASSERT_NE(app, nullptr);
    Owned owned(app);
    ASSERT_NE(app->symbolLibrary(), nullptr);
    Owned first(kiv::createComponent(std::string("kiv.pxltest.DrawingEditor"), nullptr));
    Owned second(kiv::createComponent(std::string("kiv.pxltest.DrawingEditor"), nullptr));
    Owned text(kiv::createComponent(std::string("kiv.pxltest.Editor"), nullptr));
    ASSERT_TRUE(first != nullptr && second != nullptr && text != nullptr);
    const std::string a = applicationdoubles::FollowingViewDouble::nameOf(first.get());
    const std::string b = applicationdoubles::FollowingViewDouble::nameOf(second.get());
    // The workbench's current editor, then the application told of it as the workbench would.
    const auto show = [&](IComponent* editor) {
        callProcedure(app->workbench(), "setCurrent", editor);
        // The result is dropped on purpose: the read clears whatever the workbench change caused,
        // so the step sees only what onEditorActivated does.
        journalOf(app->symbolLibrary());
        return app->onEditorActivated(kiv::Feature("kiv.workbench.feature.Editor", editor));
    };
    // Leaves the workbench's current editor alone, so a step can close an editor that is current
    // or one that is behind it.
    const auto close = [&](const Owned& editor) {
        return app->onEditorClosed(kiv::Feature("kiv.workbench.feature.Editor", editor.get()));
    };
    struct Step {
        const char* what;
        std::function<kiv::RESULT()> act;
        Journal heard;
    };
    // Unlike the views, which are told of every closed drawing editor, the library must hear
    // nothing when the first one closes behind the second. The steps run in order, and each relies
    // on the editor shown before it.
    const Step steps[] = {
        {"first shown", [&] { return show(first.get()); }, {"setCurrentEditor " + a}},
        {"second shown", [&] { return show(second.get()); }, {"setCurrentEditor " + b}},
        {"first closed behind", [&] { return close(first); }, {}},
        {"second closed while current", [&] { return close(second); }, {"setCurrentEditor none"}},
        {"first shown again", [&] { return show(first.get()); }, {"setCurrentEditor " + a}},
        {"a text editor shown", [&] { return show(text.get()); }, {"setCurrentEditor none"}},
        {"second shown again", [&] { return show(second.get()); }, {"setCurrentEditor " + b}},
        {"the last editor gone, then second closed",
         [&] {
             // A typed null for show: the workbench then has no current editor. What that causes
             // is read away below, so the step shows that closing the second editor still takes it
             // from the library.
             IComponent* none = nullptr;
             show(none);
             journalOf(app->symbolLibrary());
             return close(second);
         },
         {"setCurrentEditor none"}},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(step.act(), kiv::RESULT_OK) << step.what;
        // Read after every step, so a call left over from one step would show up in the next
        // comparison.
        EXPECT_EQ(journalOf(app->symbolLibrary()), step.heard) << step.what;
    }
}

}  // namespace
