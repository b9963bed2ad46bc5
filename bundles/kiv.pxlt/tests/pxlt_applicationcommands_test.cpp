// The component designer's application against recording doubles: its property table and plain
// operations, the dispatch of the fourteen actions, the perspective's actions and view places,
// the views and library browser that follow the active editor, the start-up checks and option
// changes with their log records, the document commands' dialogs, the tool and help commands,
// and the deploy configuration and symbol deploy guards.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMessageBox>
#include <QTextBrowser>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "applicationtesting.h"
#include "doubles/applicationdoubles.h"
#include "kiv.pxl/libraryroot.h"
#include "kiv.pxlt/app/applicationimpl.h"
#include "kiv.pxlt/support/documentdialogs.h"
#include "kiv/base/codepage.h"
#include "kiv/component/componentfactory.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/feature.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/order.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/record.h"
#include "kiv/resources/resourcepath.h"
#include "kiv/runtime/config.h"
#include "kivtest/bundletesting.h"
#include "kivtest/classroute.h"
#include "kivtest/dialoganswer.h"
#include "kivtest/loglistener.h"
#include "kivtest/runlaterhost.h"
#include "kivtest/tempdir.h"
#include "kx/base/resource.h"
#include "pxlttesting.h"

// Named: the test sources are compiled in batches.
namespace applicationcommands {

namespace fs = std::filesystem;
using kiv::IComponent;
using kiv::RESULT;
using kiv::data::Record;
using kiv::pxlt::ApplicationImpl;
using Calls = std::vector<std::string>;

// Names a recording workbench class that the application creates by id. Its journal, read through
// takeCalls, is what most command tests compare, and its answer is set through the fixture's
// answer().
constexpr const char* kWorkbench = "kiv.pxltlib.RequestWorkbench";
constexpr const char* kEditorFeature = "kiv.workbench.feature.Editor";
constexpr const char* kViewFeature = "kiv.workbench.feature.View";
// The spelling of these ids counts: a view reported under the object tree's id in lower case is
// not kept, as the view test further down shows.
constexpr const char* kExplorerGuid = "D2448457-C4E7-45de-8B49-BF70FE6EB6C2";
constexpr const char* kPropertyGuid = "4910C768-0F4D-4f09-8341-A2B8C78A11CB";
// Shares its first four groups with kPropertyGuid and differs in the last one only, so the two are
// easily mistaken for each other.
constexpr const char* kPropertyGuid1 = "4910C768-0F4D-4f09-8341-F4B8C78A1234";
constexpr const char* kScriptTreeGuid = "B8312CEF-8802-4325-856B-4749927C694A";
constexpr const char* kObjectTreeGuid = "8F4AFC1A-D96B-436d-B895-9B25A271F22A";
// Both folders lie under the root that SetUp creates, /tmp/kiv-pxlt-test, as its "lib" and "sys"
// children; keep them in step with the path given to makeLibraryRoot.
const std::wstring kSavedLibrary = L"/tmp/kiv-pxlt-test/lib";
const std::wstring kSavedSystem = L"/tmp/kiv-pxlt-test/sys";

std::string utf8(const std::wstring& text) {
    std::string out;
    kiv::unicodeToUtf8(text, out);
    return out;
}

std::wstring wide(const std::string& text) {
    return QString::fromStdString(text).toStdWString();
}

// Reading the journal also empties it. The tests rely on that: each comparison sees only the calls
// made since the previous take, so a forgotten take shifts calls into the next check.
Calls takeCalls(IComponent* component) {
    Calls calls;
    kiv::callProcedure(component, "takeCalls", calls);
    return calls;
}

void saveLibraryPaths(const std::wstring& library, const std::wstring& system) {
    kivtest::OwnedComponent util(kiv::createComponent(std::string("kiv.pxlt.PxlUtil"), nullptr));
    // callProcedure can hand results back through its arguments, as in takeCalls, so the const
    // parameters are copied into locals first.
    std::wstring l = library;
    std::wstring s = system;
    kiv::callProcedure(util.get(), "writeLibraryPaths", l, s);
}

// Reads the whole option record, changes one key and writes it back, so other stored options
// survive. The change outlasts the test, since the fixture does not put options back.
void setOption(const char* key, const std::wstring& value) {
    Record options;
    kiv::readConfig("kiv.pxlt.option", options);
    options.setValueByName(key, value);
    kiv::writeConfig("kiv.pxlt.option", options);
}

// The texts logged on a channel since the listener connected.
std::vector<std::string> textsOn(const kivtest::LogListener& log, const std::wstring& channel) {
    std::vector<std::string> texts;
    for (const auto& event : log.events) {
        // The listener keeps events of several kinds; only "add" events are counted as logged
        // texts, in the order they arrived.
        if (event.kind == "add" && event.channel == channel) texts.push_back(utf8(event.text));
    }
    return texts;
}

std::vector<std::string> startingWith(const std::vector<std::string>& texts, const char* start) {
    std::vector<std::string> out;
    for (const std::string& text : texts) {
        // A search from the end limited to position 0 can match only at the very start, so a text
        // that merely contains the prefix further on is left out.
        if (text.rfind(start, 0) == 0) out.push_back(text);
    }
    return out;
}

// Common ground for the tests: a known library root, saved folders pointing into it, and one
// application owned by the fixture and built on recording doubles. Tests call make or one of its
// variants themselves, after setting the options that the application reads while it is
// constructed.
class DesignerApplication : public ::testing::Test {
protected:
    void SetUp() override {
        pxlttest::qtApplication();
        pxlttest::useBundles();
        kivtest::useRunTreeLibrary();
        // A function-local static is initialised once per process, so the test configuration is
        // loaded by the first test only. The "|| true" drops the result: a load that answers false
        // does not stop the test.
        static const bool named = kiv::loadConfig("kiv_pxlt_apptest") || true;
        (void)named;
        pxlttest::makeLibraryRoot(L"/tmp/kiv-pxlt-test");
        // Written before a test makes its application, because the constructor already applies and
        // logs the saved folders.
        saveLibraryPaths(kSavedLibrary, kSavedSystem);
    }
    void TearDown() override {
        // The application goes before the class route, so that it is torn down while the class ids
        // it was built with still resolve as they did.
        owned.reset();
        route.reset();
        // One test points the "lib" alias at an empty folder; the next test must find the run tree
        // again.
        kivtest::useRunTreeLibrary();
    }

    // The application on the workbench class; while the test runs `classId` (when given)
    // makes `targetId` components.
    ApplicationImpl* make(const char* workbench, const char* classId = nullptr,
                          const char* targetId = nullptr, const char* interfaceId = nullptr,
                          const char* directory = "kiv.utility.DirectoryUtil") {
        // Without a class id an earlier route stays in force, since only a new one replaces it.
        // The route has to stand before the constructor below runs, as that is where the routed
        // components are made.
        if (classId != nullptr) {
            route = std::make_unique<kivtest::ClassRoute>(classId, targetId, interfaceId);
        }
        kiv::MetaObject* meta =
            kiv::ComponentFactory::instance().findMetaObject("kiv.pxlt.Application");
        // EXPECT rather than ASSERT, because ASSERT returns from the function without a value and
        // this one has to return a pointer.
        EXPECT_NE(meta, nullptr);
        // The raw pointer is for calling, the owner decides the lifetime. After owned.reset() the
        // pointer dangles until make runs again. Tests that need a second application reset the
        // owner first, so the old one is gone before the new one is built.
        app = new ApplicationImpl(meta, nullptr, workbench, directory);
        owned.reset(app);
        return app;
    }
    // With the directory utility whose file dialogs answer what the test chose.
    ApplicationImpl* makeWithDialogs() {
        return make(kWorkbench, nullptr, nullptr, nullptr, "kiv.pxltlib.DirectoryUtil");
    }
    ApplicationImpl* makeWithBrowser() {
        return make(kWorkbench, "kiv.pxlt.PXLFolder", "kiv.pxltlib.LibraryBrowser",
                    "kiv.pxlt.IPXLFolder");
    }

    // Sends the action through the same dispatch that a triggered menu entry uses, wrapped in its
    // feature, so a test covers the id lookup and the command together.
    RESULT run(const char* id) {
        IComponent* action = app->action(id);
        EXPECT_NE(action, nullptr) << id;
        return app->onActionExec(kiv::Feature("kiv.common.feature.Action", action));
    }
    // Sets what the workbench double answers to the requests that follow, until it is set again.
    // In these tests 3 stands for success and 0 for failure.
    void answer(int result) { kiv::callProcedure(app->workbench(), "setAnswer", result); }
    bool enabled(const char* id) {
        // Starts as false, so a call that does not fill it in reads as disabled.
        bool value = false;
        kiv::callProcedure(app->action(id), "getEnabled", value);
        return value;
    }

    // Members are destroyed in reverse order, so the owner below goes before this route, the same
    // order that TearDown follows.
    std::unique_ptr<kivtest::ClassRoute> route;
    ApplicationImpl* app = nullptr;
    kivtest::OwnedComponent owned;
};

// --- the component ----------------------------------------------------------------------------

// Made by id: the properties are the bundle's declaration rows.
TEST_F(DesignerApplication, PropertiesAnswerAsTheirTableSays) {
    // Made by id, the application takes its default workbench class rather than one passed in by
    // the test, so that class is routed to a double here.
    kivtest::ClassRoute workbench("kiv.workbench.Workbench", "kiv.pxltest.Workbench",
                                  "kiv.workbench.IWorkbench");
    kivtest::OwnedComponent made(
        kiv::createComponent(std::string("kiv.pxlt.Application"), nullptr));
    ASSERT_NE(made, nullptr);
    // Hides the fixture's member of the same name, which stays null in this test because make is
    // not called.
    IComponent* app = made.get();
    // Tells the loop which C++ type to read the value with; narrow and wide texts are separate
    // types in a record.
    enum Kind { Int, Wide, Narrow, RecordValue, None };
    struct Get {
        const char* name;
        RESULT result;
        const char* key;
        Kind kind;
        const char* value;
    };
    // The names are deliberately spelled in mixed case, such as "editorcount" and "ICONID": they
    // have to be found whatever their case. Both counts answer under the shared key "_count".
    const Get gets[] = {
        {"ViewCount", kiv::RESULT_OK, "_count", Int, "0"},
        {"editorcount", kiv::RESULT_OK, "_count", Int, "0"},
        {"Title", kiv::RESULT_OK, "_title", Wide, ""},
        {"ICONID", kiv::RESULT_OK, "_iconId", Narrow, ""},
        {"Guid", kiv::RESULT_OK, "_guid", Narrow, "C5D79857-B4B0-4e87-91BD-D7D61AD8797F"},
        {"OptionDefine", kiv::RESULT_OK, "_optionDefine", RecordValue, "0 properties"},
        {"Name", kiv::RESULT_NO_PROPERTY, "", None, ""},
    };
    for (const Get& get : gets) {
        Record out;
        kiv::Order order;
        EXPECT_EQ(app->getProperty(get.name, out, order), get.result) << get.name;
        // Keeps a missing value apart from an empty one: Title has to be present and empty, which
        // gives "", while a missing key would leave "absent" and fail.
        std::string text = "absent";
        if (get.kind == Int) {
            int value = -1;
            if (out.getValueByName(get.key, value)) text = std::to_string(value);
        } else if (get.kind == Wide) {
            std::wstring value;
            if (out.getValueByName(get.key, value)) text = utf8(value);
        } else if (get.kind == Narrow) {
            std::string value;
            if (out.getValueByName(get.key, value)) text = value;
        } else if (get.kind == RecordValue) {
            Record value;
            if (out.getValueByName(get.key, value)) {
                text = std::to_string(value.propertyCount()) + " properties";
            }
        }
        EXPECT_EQ(text, get.kind == None ? "absent" : get.value) << get.name;
    }

    struct Set {
        const char* name;
        bool withValue;
        RESULT result;
    };
    // A property that can't be written answers RESULT_NO_PROPERTY even when a fitting value is
    // supplied. A writable one answers RESULT_NONE when its key is missing, as the second
    // EditorCount row shows.
    const Set sets[] = {
        {"Title", true, kiv::RESULT_NO_PROPERTY},  {"Guid", true, kiv::RESULT_NO_PROPERTY},
        {"IconId", true, kiv::RESULT_NO_PROPERTY}, {"ViewCount", true, kiv::RESULT_NO_PROPERTY},
        {"EditorCount", true, kiv::RESULT_OK},     {"EditorCount", false, kiv::RESULT_NONE},
        {"OptionDefine", true, kiv::RESULT_OK}};
    for (const Set& set : sets) {
        Record in;
        // Fills in the keys of all the properties at once, so a refusal can't come from a missing
        // value. Only the row with withValue false sends an empty record.
        if (set.withValue) {
            in.setValueByName("_title", std::wstring(L"t"));
            in.setValueByName("_guid", std::string("g"));
            in.setValueByName("_iconId", std::string("i"));
            in.setValueByName("_count", 4);
            Record define("options");
            define.setValueByName("o", 1);
            in.setValueByName("_optionDefine", define);
        }
        EXPECT_EQ(app->setProperty(set.name, in, kiv::Order()), set.result)
            << set.name << " " << set.withValue;
    }
    // The option definition is a record: a text under its key is not taken, and the procedures
    // by name carry records.
    Record narrowDefine;
    narrowDefine.setValueByName("_optionDefine", std::string("o"));
    EXPECT_EQ(app->setProperty("OptionDefine", narrowDefine, kiv::Order()), kiv::RESULT_NONE);
    Record define("options");
    define.setValueByName("o", 1);
    EXPECT_EQ(kiv::callProcedure(app, "setOptionDefine", define), kiv::RESULT_OK);
    Record definedOut;
    EXPECT_EQ(kiv::callProcedure(app, "getOptionDefine", definedOut), kiv::RESULT_OK);
    // Setting a definition with one property was accepted just above, yet reading it back gives
    // zero properties: the setter answers RESULT_OK without changing what the getter returns.
    EXPECT_EQ(definedOut.propertyCount(), 0u);

    // The deploy configuration travels whole, keyword included, under "_config".
    Record deploy("config");
    // A path outside ASCII shows that the text survives the round trip unchanged.
    deploy.setValueByName("deployPath", std::wstring(L"/tmp/属性"));
    Record in;
    in.setValueByName("_config", deploy);
    EXPECT_EQ(app->setProperty("deployconfig", in, kiv::Order()), kiv::RESULT_OK);
    Record out;
    kiv::Order order;
    EXPECT_EQ(app->getProperty("DeployConfig", out, order), kiv::RESULT_OK);
    Record back;
    ASSERT_TRUE(out.getValueByName("_config", back));
    std::wstring deployPath;
    back.getValueByName("deployPath", deployPath);
    // The keyword is checked apart from the properties, as a copy of the properties alone would
    // lose it.
    EXPECT_EQ(back.keyword(), "config");
    EXPECT_EQ(deployPath, L"/tmp/属性");
    // Setting the configuration also wrote it to the user data folder; left there, it would be
    // found by the next application that starts.
    fs::remove(fs::path(utf8(kiv::appUserDataFolder() + L"/deployConig.rec")));

    EXPECT_EQ(app->getPlug("resource"), nullptr);
    EXPECT_EQ(app->getPlug("Application"), nullptr);
    // The procedure has to be reachable by name and not just as a C++ method, so the call goes
    // through callProcedure.
    EXPECT_EQ(kiv::callProcedure(app, "noteRequest"), kiv::RESULT_OK);
}

TEST_F(DesignerApplication, TheLibraryBrowserAnswersForwardedValues) {
    make(kWorkbench);
    int first = 1;
    int second = 2;
    // The two pointers are only passed along; the answer tells whether there was a browser to pass
    // them to.
    EXPECT_EQ(app->forwardToLibraryBrowser(&first, &second), kiv::RESULT_OK);

    owned.reset();
    // The route leads to a class that does not exist, so the application starts without a browser.
    // Forwarding then answers RESULT_NONE, while the test command below still answers RESULT_OK.
    make(kWorkbench, "kiv.pxlt.PXLFolder", "kiv.pxltlib.NoSuchBrowser", "kiv.pxlt.IPXLFolder");
    EXPECT_EQ(app->forwardToLibraryBrowser(&first, &second), kiv::RESULT_NONE);
    EXPECT_EQ(run("application.test"), kiv::RESULT_OK);
}

TEST_F(DesignerApplication, DocumentsAreOpenedAndLookedUpThroughTheWorkbench) {
    make(kWorkbench);
    EXPECT_EQ(app->openComponentFile(L"阀门.pxl", L"/d/阀门.pxl"), kiv::RESULT_OK);
    // From here the workbench reports failure, which must come back as RESULT_NONE although the
    // request itself is still made, as the second journal entry shows.
    answer(0);
    EXPECT_EQ(app->openComponentFile(L"泵", L"/d/泵.pxl"), kiv::RESULT_NONE);
    // The title is passed on as given, with or without the extension, and the type "pxl" is put in
    // front.
    EXPECT_EQ(takeCalls(app->workbench()),
              (Calls{"openDocument(pxl,/d/阀门.pxl,阀门.pxl)", "openDocument(pxl,/d/泵.pxl,泵)"}));
    std::wstring url = L"/d/阀门.pxl";
    kiv::callProcedure(app->workbench(), "markOpen", url);
    for (const auto& [asked, open] : {std::pair{L"/d/阀门.pxl", true}, {L"/d/泵.pxl", false}}) {
        // Starts as the opposite of the expected answer, so a call that leaves the variable
        // untouched fails the check.
        bool answered = !open;
        EXPECT_EQ(app->isDocumentOpen(asked, answered), kiv::RESULT_OK);
        EXPECT_EQ(answered, open) << utf8(asked);
    }

    owned.reset();
    // No such class exists, so the application runs without a workbench. Opening then fails, but
    // asking whether a document is open still succeeds and answers false.
    make("kiv.pxltlib.NoSuchWorkbench");
    EXPECT_EQ(app->openComponentFile(L"阀门.pxl", L"/d/阀门.pxl"), kiv::RESULT_NONE);
    // Starts as true, so the check below proves that the call wrote false into it.
    bool open = true;
    EXPECT_EQ(app->isDocumentOpen(L"/d/阀门.pxl", open), kiv::RESULT_OK);
    EXPECT_FALSE(open);
}

// --- actions ----------------------------------------------------------------------------------

TEST_F(DesignerApplication, EachActionRunsItsCommandAndAnswersItsResult) {
    // Uses the file dialog double: nothing has been chosen on it, which counts as a cancelled
    // dialog, so the open command can run without blocking the test.
    makeWithDialogs();
    struct Row {
        const char* id;
        int workbenchAnswer;
        RESULT result;
        Calls calls;
    };
    // Success is not just "not zero": the save commands answer RESULT_NONE for 28 as they do for 0
    // elsewhere. Quit ignores the workbench's answer, and its row with 0 still gives RESULT_OK.
    const Row rows[] = {
        {"application.closepxl", 3, kiv::RESULT_OK, {"requestCloseCurrentEditor(1)"}},
        {"application.closepxl", 0, kiv::RESULT_NONE, {"requestCloseCurrentEditor(1)"}},
        {"application.closeallpxl", 3, kiv::RESULT_OK, {"closeAllEditors(1)"}},
        {"application.closeallpxl", 0, kiv::RESULT_NONE, {"closeAllEditors(1)"}},
        {"application.save", 3, kiv::RESULT_OK, {"requestSaveCurrentEditor(0)"}},
        {"application.save", 28, kiv::RESULT_NONE, {"requestSaveCurrentEditor(0)"}},
        {"application.saveall", 3, kiv::RESULT_OK, {"saveAllEditors()"}},
        {"application.saveall", 28, kiv::RESULT_NONE, {"saveAllEditors()"}},
        {"application.quit", 0, kiv::RESULT_OK, {"requestExit()"}},
        // The file dialog cancelled.
        {"application.openpxl", 3, kiv::RESULT_OK, {}},
        // No current document.
        {"application.saveas", 3, kiv::RESULT_NONE, {}},
        {"application.test", 0, kiv::RESULT_OK, {}},
        // The root stays as it was: nothing closes.
        {"application.option", 0, kiv::RESULT_OK, {}},
        {"application.operationalManual", 0, kiv::RESULT_OK, {}},
    };
    for (const Row& row : rows) {
        answer(row.workbenchAnswer);
        EXPECT_EQ(run(row.id), row.result) << row.id << " " << row.workbenchAnswer;
        // Taken after each row, so a call left over from one command can't pass as the next one's.
        EXPECT_EQ(takeCalls(app->workbench()), row.calls) << row.id << " " << row.workbenchAnswer;
    }
    // An action of somebody else matches none.
    kivtest::OwnedComponent other(kiv::createComponent(std::string("kiv.common.Action"), nullptr));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(app->onActionExec(kiv::Feature("kiv.common.feature.Action", other.get())),
              kiv::RESULT_OK);
    // An unmatched action answers RESULT_OK just as a handled one does, so only the empty journal
    // shows that nothing ran.
    EXPECT_TRUE(takeCalls(app->workbench()).empty());

    owned.reset();
    // Without a workbench the commands that need its answer fail, while quit still reports
    // success.
    make("kiv.pxltlib.NoSuchWorkbench");
    for (const char* id : {"application.closepxl", "application.closeallpxl", "application.save",
                           "application.saveall"}) {
        EXPECT_EQ(run(id), kiv::RESULT_NONE) << id;
    }
    EXPECT_EQ(run("application.quit"), kiv::RESULT_OK);
}

TEST_F(DesignerApplication, ThePerspectiveGetsItsDefinitionFourteenActionsAndSixPlaces) {
    // The perspective is routed to a recording class; without that there would be no journal to
    // compare.
    make(kWorkbench, "kiv.workbench.Perspective", "kiv.pxltlib.Perspective",
         "kiv.workbench.IPerspective");
    ASSERT_NE(app->perspective(), nullptr);
    kivtest::OwnedComponent ui(kiv::createComponent(std::string("kiv.workbenchtest.Ui"), nullptr));
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(app->createActions(nullptr, ui.get()), kiv::RESULT_OK);
    // The journal is compared as a whole, so order matters as much as content: the definition
    // first, then the fourteen actions, then the six view places. Adding, dropping or moving an
    // action means changing this list too.
    EXPECT_EQ(takeCalls(app->perspective()),
              (Calls{"init(CCA35BD0-E976-4589-960F-5E50EDC348C3,图元设计器,)",
                     "addAction(application.libmanager)",
                     "addAction(application.newpxl)",
                     "addAction(application.openpxl)",
                     "addAction(application.closepxl)",
                     "addAction(application.closeallpxl)",
                     "addAction(application.save)",
                     "addAction(application.saveall)",
                     "addAction(application.saveas)",
                     "addAction(application.option)",
                     "addAction(application.test)",
                     "addAction(application.deploy)",
                     "addAction(application.quit)",
                     "addAction(application.operationalManual)",
                     "addAction(application.about)",
                     "addView(D2448457-C4E7-45de-8B49-BF70FE6EB6C2,3,1)",
                     "addView(4910C768-0F4D-4f09-8341-A2B8C78A11CB,3,2)",
                     "addView(4910C768-0F4D-4f09-8341-F4B8C78A1234,3,2)",
                     "addView(B8312CEF-8802-4325-856B-4749927C694A,3,2)",
                     "addView(8F4AFC1A-D96B-436d-B895-9B25A271F22A,3,2)",
                     "addView(AF1007D9-F9BF-41ea-983D-40ED9445A862,8,8)"}));
    // Without a desktop nothing is filled or placed.
    EXPECT_EQ(app->createActions(nullptr, nullptr), kiv::RESULT_OK);
    // The comparison above emptied the journal, so anything found here would come from the call
    // without a desktop.
    EXPECT_TRUE(takeCalls(app->perspective()).empty());
}

// --- views and editors ------------------------------------------------------------------------

TEST_F(DesignerApplication, TheReportedViewsAndTheBrowserFollowTheActiveEditor) {
    makeWithBrowser();
    auto view = [](const char* classId) {
        return kivtest::OwnedComponent(kiv::createComponent(std::string(classId), nullptr));
    };
    kivtest::OwnedComponent first = view("kiv.pxltlib.PropertyView");
    // Reported under the same id as the first property view and after it, so it takes that view's
    // place.
    kivtest::OwnedComponent second = view("kiv.pxltlib.PropertyView");
    kivtest::OwnedComponent property1 = view("kiv.pxltlib.PropertyView1");
    kivtest::OwnedComponent scriptTree = view("kiv.pxltlib.ScriptTreeView");
    kivtest::OwnedComponent otherCase = view("kiv.pxltlib.ObjectTreeView");
    // A script tree view that will be reported under the object tree's id; the id alone is not
    // enough for a view to be kept.
    kivtest::OwnedComponent wrongKind = view("kiv.pxltlib.ScriptTreeView");
    kivtest::OwnedComponent explorer = view("kiv.pxlt.ExploreView");
    ASSERT_NE(explorer, nullptr);
    struct Report {
        std::string guid;
        IComponent* view;
    };
    std::string lowerObjectTree = kObjectTreeGuid;
    std::transform(lowerObjectTree.begin(), lowerObjectTree.end(), lowerObjectTree.begin(),
                   ::tolower);
    // Order matters for the two property views: the later report wins. The lower-case id and the
    // view of the wrong class are also answered with RESULT_OK, so it takes the journals below to
    // show that they were dropped.
    const Report reports[] = {
        {kPropertyGuid, first.get()},       {kPropertyGuid, second.get()},
        {kPropertyGuid1, property1.get()},  {kScriptTreeGuid, scriptTree.get()},
        {lowerObjectTree, otherCase.get()}, {kObjectTreeGuid, wrongKind.get()},
        {kExplorerGuid, explorer.get()},
    };
    for (const Report& report : reports) {
        EXPECT_EQ(app->layoutPerspective(report.guid, kiv::Feature(kViewFeature, report.view)),
                  kiv::RESULT_OK)
            << report.guid;
    }
    std::vector<IComponent*> plugged;
    explorer->getPlugs("Application", plugged);
    // The explorer gets the application as its "Application" plug, exactly once; a second entry
    // would fail the comparison.
    EXPECT_EQ(plugged, (std::vector<IComponent*>{app}));

    kivtest::OwnedComponent drawing = view("kiv.pxltest.DrawingEditor");
    kivtest::OwnedComponent plain = view("kiv.pxltest.Editor");
    ASSERT_NE(drawing, nullptr);
    ASSERT_NE(plain, nullptr);
    struct Step {
        const char* what;
        Calls following;  // of each view that was kept
        bool documentOpen;
    };
    // The doubles write an editor into their journals under this name, so the expected texts are
    // built from it.
    const std::string d = applicationdoubles::EditorJournalDouble::nameOf(drawing.get());
    // The steps build on one another. After the drawing editor closes, the document actions stay
    // enabled, because closing one editor does not mean that none is left; only the report that no
    // editor remains disables them.
    const Step steps[] = {
        {"activate drawing", {"setEditor " + d}, true},
        {"activate plain", {"clearEditor none"}, true},
        {"close drawing", {"clearEditor " + d}, true},
        {"no editor left", {}, false},
    };
    for (const Step& step : steps) {
        const std::string what = step.what;
        if (what == "activate drawing") {
            app->onEditorActivated(kiv::Feature(kEditorFeature, drawing.get()));
        } else if (what == "activate plain") {
            app->onEditorActivated(kiv::Feature(kEditorFeature, plain.get()));
        } else if (what == "close drawing") {
            app->onEditorClosed(kiv::Feature(kEditorFeature, drawing.get()));
        } else {
            // Reached by whatever text is not matched above, so a new step needs a branch of its
            // own or it will run as "no editor left".
            app->onEditorRemoved();
        }
        // The journals are emptied in each step, so the expected calls are those of this step
        // alone.
        for (IComponent* kept : {second.get(), property1.get(), scriptTree.get()}) {
            EXPECT_EQ(takeCalls(kept), step.following) << what;
        }
        // The replaced view and the two refused ones must stay silent throughout, which proves
        // that no pointer to them is still used for editor changes.
        for (IComponent* dropped : {first.get(), otherCase.get(), wrongKind.get()}) {
            EXPECT_TRUE(takeCalls(dropped).empty()) << what;
        }
        for (const char* id :
             {"application.closepxl", "application.closeallpxl", "application.saveas"}) {
            EXPECT_EQ(enabled(id), step.documentOpen) << id << " " << what;
        }
    }
}

// Symbols drop onto the current component editor: the browser leaves it when it closes or when
// another kind of editor comes up, never for an editor closed behind it. The views leave only
// the closing editor, and another kind of editor closing behind leaves them be.
TEST_F(DesignerApplication, TheBrowserFollowsTheCurrentEditorAndNotOneClosedBehindIt) {
    // The browser is replaced by a double whose "journal" procedure tells which editor it was last
    // given.
    make(kWorkbench, "kiv.pxlt.PXLFolder", "kiv.pxltest.SymbolLibrary", "kiv.pxlt.IPXLFolder");
    ASSERT_NE(app->libraryBrowser(), nullptr);
    const auto made = [](const char* classId) {
        return kivtest::OwnedComponent(kiv::createComponent(std::string(classId), nullptr));
    };
    kivtest::OwnedComponent grid = made("kiv.pxltlib.PropertyView");
    kivtest::OwnedComponent first = made("kiv.pxltest.DrawingEditor");
    kivtest::OwnedComponent second = made("kiv.pxltest.DrawingEditor");
    kivtest::OwnedComponent plain = made("kiv.pxltest.Editor");
    ASSERT_TRUE(grid != nullptr && first != nullptr && second != nullptr && plain != nullptr);
    ASSERT_EQ(app->layoutPerspective(kPropertyGuid, kiv::Feature(kViewFeature, grid.get())),
              kiv::RESULT_OK);
    const std::string a = applicationdoubles::EditorJournalDouble::nameOf(first.get());
    const std::string b = applicationdoubles::EditorJournalDouble::nameOf(second.get());
    // Reading this journal empties it as well, which is why makeCurrent can call it just to
    // discard what was heard.
    const auto heardByBrowser = [&] {
        Calls heard;
        kiv::callProcedure(app->libraryBrowser(), "journal", heard);
        return heard;
    };
    // The workbench's current editor; what was heard before is dropped.
    const auto makeCurrent = [&](IComponent* editor) {
        // Only the workbench double changes here; the application is not told. That sets up the
        // state it will ask about when an editor closes. The journals are dropped afterwards so
        // that a step starts from nothing.
        kiv::callProcedure(app->workbench(), "setCurrent", editor);
        heardByBrowser();
        takeCalls(grid.get());
    };
    // Made current, then the application told of it as the workbench would.
    const auto show = [&](const kivtest::OwnedComponent& editor) {
        makeCurrent(editor.get());
        return app->onEditorActivated(kiv::Feature(kEditorFeature, editor.get()));
    };
    // Leaves the workbench's current editor alone, so whether the closing editor is the current
    // one depends on the last makeCurrent.
    const auto close = [&](const kivtest::OwnedComponent& editor) {
        return app->onEditorClosed(kiv::Feature(kEditorFeature, editor.get()));
    };
    struct Step {
        const char* what;
        // Holds the step as a callable, so it runs in the loop and not while the table is built.
        // The lambdas refer to locals of this test and must not outlive it.
        std::function<RESULT()> act;
        Calls browser;
        Calls grid;
    };
    // Each row starts from the state left by the one before. With the second editor current,
    // closing the first clears only the grid. Closing the plain editor reaches neither. Closing
    // the second while it is current reaches both.
    const Step steps[] = {
        {"first shown", [&] { return show(first); }, {"setCurrentEditor " + a}, {"setEditor " + a}},
        {"second shown",
         [&] { return show(second); },
         {"setCurrentEditor " + b},
         {"setEditor " + b}},
        {"first closed behind", [&] { return close(first); }, {}, {"clearEditor " + a}},
        {"a plain editor shown",
         [&] { return show(plain); },
         {"setCurrentEditor none"},
         {"clearEditor none"}},
        {"second shown again",
         [&] { return show(second); },
         {"setCurrentEditor " + b},
         {"setEditor " + b}},
        {"the plain editor closed behind", [&] { return close(plain); }, {}, {}},
        {"second closed while current",
         [&] { return close(second); },
         {"setCurrentEditor none"},
         {"clearEditor " + b}},
        {"first shown again",
         [&] { return show(first); },
         {"setCurrentEditor " + a},
         {"setEditor " + a}},
        {"none current, then first closed",
         [&] {
             // With no current editor on the workbench there is nothing else to keep the browser
             // on, so the close must release it. The journals are dropped before the close, so
             // what is compared comes from the close alone.
             makeCurrent(nullptr);
             return close(first);
         },
         {"setCurrentEditor none"},
         {"clearEditor " + a}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        EXPECT_EQ(step.act(), kiv::RESULT_OK);
        EXPECT_EQ(heardByBrowser(), step.browser);
        EXPECT_EQ(takeCalls(grid.get()), step.grid);
    }
}

TEST_F(DesignerApplication, TheBrowserHearsThePluggingTheRootAndTheCurrentEditor) {
    makeWithBrowser();
    kivtest::OwnedComponent explorer(
        kiv::createComponent(std::string("kiv.pxlt.ExploreView"), nullptr));
    kivtest::OwnedComponent drawing(
        kiv::createComponent(std::string("kiv.pxltest.DrawingEditor"), nullptr));
    ASSERT_NE(explorer, nullptr);
    ASSERT_NE(drawing, nullptr);
    app->layoutPerspective(kExplorerGuid, kiv::Feature(kViewFeature, explorer.get()));
    app->onEditorActivated(kiv::Feature(kEditorFeature, drawing.get()));
    app->onEditorClosed(kiv::Feature(kEditorFeature, drawing.get()));
    EXPECT_EQ(run("application.test"), kiv::RESULT_OK);
    int a = 0;
    // The same address serves for both arguments, since only the fact of forwarding is recorded.
    EXPECT_EQ(app->forwardToLibraryBrowser(&a, &a), kiv::RESULT_OK);
    using applicationdoubles::EditorJournalDouble;
    // One journal for the whole life of the browser, so it also fixes the order at start: the
    // application is plugged in before the folder is announced. After that come the activated
    // editor, its release on closing, the refresh from the test command and the forwarded request.
    EXPECT_EQ(takeCalls(app->libraryBrowser()),
              (Calls{"plug Application " + EditorJournalDouble::nameOf(app),
                     "changeWorkingLocation /tmp/kiv-pxlt-test/lib",
                     "setCurrentEditor " + EditorJournalDouble::nameOf(drawing.get()),
                     "setCurrentEditor none", "refresh", "forwardRequest"}));
}

// --- start-up and options ---------------------------------------------------------------------

// Answers every message box that comes up: its title and text are kept, then it is closed (or
// its Yes pressed).
class MessageBoxAnswer {
public:
    explicit MessageBoxAnswer(bool pressYes = false) {
        // An interval of 0 fires on every pass of the event loop, including the nested loop that a
        // modal box runs. That is how the box is answered while the code that opened it is still
        // waiting. The object must exist before the box comes up.
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this, pressYes] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // No modal widget, or one that is not a message box, is left alone; the timer simply
            // looks again on the next pass.
            if (box == nullptr) return;
            // Recorded before the box is answered, as title and text joined by "|".
            shown.push_back(box->windowTitle() + "|" + box->text());
            // A box without a Yes button is closed even when Yes was asked for, so the test can't
            // hang on it.
            if (QAbstractButton* yes = box->button(QMessageBox::Yes); yes != nullptr && pressYes) {
                yes->click();
            } else {
                box->close();
            }
        });
        timer_.start();
    }
    QStringList shown;

private:
    // Declared after the list, so it is destroyed first and can't fire into a list that is already
    // gone.
    QTimer timer_;
};

TEST_F(DesignerApplication, StartingWithoutSavedFoldersTakesTheDefaultRootAndBuildsTheRest) {
    // SetUp has stored folders, so they are blanked together with the root option; otherwise the
    // start would take those and not the default root.
    saveLibraryPaths(std::wstring(), std::wstring());
    setOption("pxlLibRootPath", std::wstring());
    // Connected before the application is made, as both log lines are written during construction.
    // The box answerer below has to be ready for the same reason: an unexpected warning is then
    // recorded rather than blocking the run.
    kivtest::LogListener log(kiv::Log::instance());
    log.connectAll();
    MessageBoxAnswer boxes;
    makeWithBrowser();
    // No warning: the default root in the data folder is made and stored for both designers.
    EXPECT_TRUE(boxes.shown.isEmpty());
    const std::wstring root = kiv::pxl::defaultLibraryRoot();
    EXPECT_EQ(app->libraryPath(), root + L"/lib");
    EXPECT_EQ(app->systemPath(), root + L"/sys");
    EXPECT_EQ(startingWith(textsOn(log, L"pxlt"), "Application:"),
              (std::vector<std::string>{"Application: pxl lib path: " + utf8(root) + "/lib",
                                        "Application: pxl sys path: " + utf8(root) + "/sys"}));
    // Read back through a separate utility component and, further down, the stored option, so the
    // check covers what was saved and not only what the application holds.
    kivtest::OwnedComponent util(kiv::createComponent(std::string("kiv.pxlt.PxlUtil"), nullptr));
    std::wstring library;
    std::wstring system;
    kiv::callProcedure(util.get(), "readLibraryPaths", library, system);
    EXPECT_EQ(library, root + L"/lib");
    EXPECT_EQ(system, root + L"/sys");
    Record options;
    kiv::readConfig("kiv.pxlt.option", options);
    EXPECT_EQ(options.getValueByName("pxlLibRootPath").toWString(), root);
    for (const char* id : {"application.libmanager", "application.deploy", "application.about"}) {
        EXPECT_NE(app->action(id), nullptr) << id;
    }
    EXPECT_NE(app->perspective(), nullptr);
    // The start also leaves a deploy configuration file behind, although the test has not set one.
    EXPECT_TRUE(fs::exists(fs::path(app->deployConfigPath())));
    // SetUp renews the library folders but not this option; a root left here would be taken up by
    // the applications of later tests.
    setOption("pxlLibRootPath", std::wstring());
    saveLibraryPaths(kSavedLibrary, kSavedSystem);
}

TEST_F(DesignerApplication, ANewRootClosesTheEditorsOnceAndLogsBothFolders) {
    // Held by pointer so that the loop below can put a new listener with no events in its place
    // for each change.
    auto log = std::make_unique<kivtest::LogListener>(kiv::Log::instance());
    log->connectAll();
    makeWithBrowser();
    // At start: the page registered (last with the one option manager), the saved folders
    // applied and logged.
    kivtest::OwnedComponent options(
        kiv::createComponent(std::string("kiv.tmk2.OptionManager"), nullptr));
    ASSERT_NE(options, nullptr);
    Calls journal;
    kiv::callProcedure(options.get(), "takeJournal", journal);
    // Must stop the test when it fails, because back() on an empty vector is undefined.
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.back(),
              "registerOptionPage PXL图元设计器.图元存储根路径 "
              ":lib/pxlt/选项配置/选项配置.jm");
    EXPECT_EQ(startingWith(textsOn(*log, L"pxlt"), "Application:"),
              (std::vector<std::string>{"Application: pxl lib path: /tmp/kiv-pxlt-test/lib",
                                        "Application: pxl sys path: /tmp/kiv-pxlt-test/sys"}));
    // The roots exist on disk before they are chosen, so the outcomes in the table come from the
    // closing answer and not from a missing folder.
    for (const wchar_t* root : {L"/tmp/根甲", L"/tmp/根乙", L"/tmp/根丙"}) {
        pxlttest::makeLibraryRoot(root);
    }
    // Moves to the first root and throws the journals away, so the table starts from a known root,
    // different from its first entry.
    setOption("pxlLibRootPath", L"/tmp/根甲");
    app->showOptions();
    takeCalls(app->workbench());
    takeCalls(app->libraryBrowser());
    kiv::callProcedure(options.get(), "takeJournal", journal);

    struct Change {
        const wchar_t* root;
        int closeAnswer;
        Calls workbench;
        std::vector<std::string> logged;
        Calls browser;
        const wchar_t* library;
    };
    // Each row keeps the root in force from the one before. The move to 根乙 closes the editors,
    // logs both folders and tells the browser. The two refused moves to 根丙 each ask again, so a
    // refused root is not remembered as applied.
    const Change changes[] = {
        {L"/tmp/根乙",
         3,
         {"closeAllEditors(1)"},
         {"Application: pxl lib path: /tmp/根乙/lib", "Application: pxl sys path: /tmp/根乙/sys"},
         {"changeWorkingLocation /tmp/根乙/lib"},
         L"/tmp/根乙/lib"},
        // Unchanged: nothing closes.
        {L"/tmp/根乙", 3, {}, {}, {}, L"/tmp/根乙/lib"},
        // Closing refused: the old root stays, and the next dialog tries again.
        {L"/tmp/根丙", 0, {"closeAllEditors(1)"}, {}, {}, L"/tmp/根乙/lib"},
        {L"/tmp/根丙", 0, {"closeAllEditors(1)"}, {}, {}, L"/tmp/根乙/lib"},
        // Cleared: the editors close, the folders in force stay.
        {L"", 3, {"closeAllEditors(1)"}, {}, {}, L"/tmp/根乙/lib"},
    };
    for (const Change& change : changes) {
        setOption("pxlLibRootPath", change.root);
        // The option and the answer are set before the dialog is shown, because showOptions
        // compares the stored root with the one in force once the dialog returns.
        answer(change.closeAnswer);
        log = std::make_unique<kivtest::LogListener>(kiv::Log::instance());
        log->connectAll();
        EXPECT_EQ(app->showOptions(), kiv::RESULT_OK);
        const std::string at = utf8(change.root) + " " + std::to_string(change.closeAnswer);
        EXPECT_EQ(takeCalls(app->workbench()), change.workbench) << at;
        EXPECT_EQ(startingWith(textsOn(*log, L"pxlt"), "Application:"), change.logged) << at;
        EXPECT_EQ(takeCalls(app->libraryBrowser()), change.browser) << at;
        EXPECT_EQ(app->libraryPath(), change.library) << at;
        kiv::callProcedure(options.get(), "takeJournal", journal);
        // The dialog comes up in each row, also when the root is unchanged or the closing is
        // refused.
        EXPECT_EQ(journal, Calls{"showOptionsDialog 选项 :lib/pxlt/icon/ys.png"}) << at;
    }
    // The last row has already left the root option empty, so only the folders need to be put
    // back.
    saveLibraryPaths(kSavedLibrary, kSavedSystem);
}

// --- document commands ------------------------------------------------------------------------

TEST_F(DesignerApplication, OpeningKeepsTheFolderEvenWhenTheWorkbenchFails) {
    // Stored before the application is made, which takes its starting folder from this option; the
    // first dialog below has to open there.
    setOption("lastPxlPath", L"/tmp/上次");
    makeWithDialogs();
    std::wstring chosen = L"/tmp/打开/阀门.pxl";
    kiv::callProcedure(app->directoryUtil(), "choose", chosen);
    // The folder is kept as soon as a file has been chosen, so even a document that the workbench
    // can't open moves the next dialog to /tmp/打开.
    answer(0);
    EXPECT_EQ(run("application.openpxl"), kiv::RESULT_NONE);
    EXPECT_EQ(takeCalls(app->directoryUtil()),
              Calls{"getOpenFileName(选择PXL文件,/tmp/上次,PXL文件(*.pxl))"});
    // The title handed over is the file name cut from the chosen path, /tmp/打开/阀门.pxl giving
    // 阀门.pxl.
    EXPECT_EQ(takeCalls(app->workbench()), Calls{"openDocument(pxl,/tmp/打开/阀门.pxl,阀门.pxl)"});
    Record options;
    kiv::readConfig("kiv.pxlt.option", options);
    std::wstring stored;
    options.getValueByName("lastPxlPath", stored);
    EXPECT_EQ(stored, L"/tmp/打开");
    EXPECT_EQ(app->lastPath(), L"/tmp/打开");

    // Cancelled: the folder and the option stay.
    chosen.clear();
    kiv::callProcedure(app->directoryUtil(), "choose", chosen);
    // Changes the stored option behind the application's back. lastPath still answers /tmp/打开, so
    // a cancelled dialog doesn't make it read the option again.
    setOption("lastPxlPath", L"/tmp/别处");
    EXPECT_EQ(run("application.openpxl"), kiv::RESULT_OK);
    EXPECT_EQ(app->lastPath(), L"/tmp/打开");
    EXPECT_TRUE(takeCalls(app->workbench()).empty());
    // Emptied again, as the option would otherwise set the starting folder for later tests.
    setOption("lastPxlPath", std::wstring());
}

TEST_F(DesignerApplication, SavingAsProposesACopyAndNeverLeavesTheEditorOnAnUnwrittenFile) {
    makeWithDialogs();
    kivtest::OwnedComponent editor(
        kiv::createComponent(std::string("kiv.pxltlib.DocumentEditor"), nullptr));
    ASSERT_NE(editor, nullptr);
    IComponent* current = editor.get();
    kiv::callProcedure(app->workbench(), "setCurrent", current);
    struct Case {
        const wchar_t* url;
        const wchar_t* choice;  // empty: the dialog is cancelled
        int saveAnswer;
        RESULT result;
        const char* proposal;  // null: no dialog
        Calls renames;
        const wchar_t* urlAfter;
    };
    // A cancelled dialog and choosing the editor's own file both end without a rename. The
    // proposal for /d/a.pxl.pxl drops both extensions and gives /d/a_副本.pxl. Backslashes in the
    // choice become slashes. An upper-case extension, a name with nothing before ".pxl" and an
    // empty address give no dialog at all.
    const Case cases[] = {
        {L"/d/a.pxl", L"", 3, kiv::RESULT_NONE, "/d/a_副本.pxl", {}, L"/d/a.pxl"},
        {L"/d/a.pxl", L"/d/a.pxl", 3, kiv::RESULT_NONE, "/d/a_副本.pxl", {}, L"/d/a.pxl"},
        {L"/d/a.pxl.pxl",
         L"/d/a_副本.pxl",
         3,
         kiv::RESULT_OK,
         "/d/a_副本.pxl",
         {"rename(/d/a_副本.pxl,a_副本.pxl)"},
         L"/d/a_副本.pxl"},
        {L"/a.pxl",
         L"C:\\图\\b.pxl",
         3,
         kiv::RESULT_OK,
         "/a_副本.pxl",
         {"rename(C:/图/b.pxl,b.pxl)"},
         L"C:/图/b.pxl"},
        // Not saved: the editor goes back to its file and title.
        {L"/d/a.pxl",
         L"/d/b.pxl",
         0,
         kiv::RESULT_NONE,
         "/d/a_副本.pxl",
         {"rename(/d/b.pxl,b.pxl)", "rename(/d/a.pxl,a.pxl)"},
         L"/d/a.pxl"},
        {L"/d/a.PXL", L"/d/b.pxl", 3, kiv::RESULT_NONE, nullptr, {}, L"/d/a.PXL"},
        {L"/d/.pxl", L"/d/b.pxl", 3, kiv::RESULT_NONE, nullptr, {}, L"/d/.pxl"},
        {L"", L"/d/b.pxl", 3, kiv::RESULT_NONE, nullptr, {}, L""},
    };
    for (const Case& c : cases) {
        const std::string at = utf8(c.url) + " -> " + utf8(c.choice);
        std::wstring url = c.url;
        std::wstring choice = c.choice;
        // Sets the address afresh for each case, so a rename in the previous one does not carry
        // over.
        kiv::callProcedure(editor.get(), "setUrl", url);
        kiv::callProcedure(app->directoryUtil(), "choose", choice);
        answer(c.saveAnswer);
        EXPECT_EQ(run("application.saveas"), c.result) << at;
        const Calls dialog =
            c.proposal == nullptr
                ? Calls{}
                : Calls{std::string("getSaveFileName(提示,") + c.proposal + ",图元文件(*.pxl))"};
        EXPECT_EQ(takeCalls(app->directoryUtil()), dialog) << at;
        // After a failed save the editor must show two renames, to the new file and back, which
        // leaves it on the file it really came from.
        EXPECT_EQ(takeCalls(editor.get()), c.renames) << at;
        // One save request goes with each case that renames, also when the editor is renamed back;
        // without a rename the workbench must not be asked.
        const Calls saved = c.renames.empty() ? Calls{} : Calls{"requestSaveAsCurrentEditor(0)"};
        EXPECT_EQ(takeCalls(app->workbench()), saved) << at;
        std::wstring after;
        Record ignored;
        kiv::callProcedure(editor.get(), "getDocumentUrl", after, ignored);
        EXPECT_EQ(after, c.urlAfter) << at;
    }
    // The editor is a local of this test and goes before TearDown releases the application, so the
    // workbench must no longer have it as its current one.
    IComponent* none = nullptr;
    kiv::callProcedure(app->workbench(), "setCurrent", none);
}

// Runs without the fixture, so it has to set up the Qt application itself and switch the document
// dialogs to real message boxes.
TEST(DocumentDialogs, AClosedOverwriteQuestionMeansNo) {
    pxlttest::qtApplication();
    kiv::pxlt::useMessageBoxes();
    {
        // Lives in a block of its own so that its timer is gone before the answerer that presses
        // Yes is made; with both alive, this one could close the second question first.
        MessageBoxAnswer closed;
        EXPECT_FALSE(kiv::pxlt::documentDialogs().confirmOverwrite(L"/d/阀门.pxl"));
        ASSERT_EQ(closed.shown.size(), 1);
        EXPECT_EQ(closed.shown[0], QString::fromUtf8("提示|/d/阀门.pxl 已存在，是否覆盖？"));
    }
    MessageBoxAnswer yes(true);
    EXPECT_TRUE(kiv::pxlt::documentDialogs().confirmOverwrite(L"/d/阀门.pxl"));
}

// --- tool and help commands -------------------------------------------------------------------

TEST_F(DesignerApplication, TheToolModulesShowAsDialogsAndAMissingOneIsTriedAgain) {
    make(kWorkbench);
    {
        kivtest::DialogAnswer closing({}, QStringLiteral("—"));
        EXPECT_EQ(run("application.libmanager"), kiv::RESULT_OK);
        // The count matters because RESULT_OK alone does not prove that a dialog appeared: about
        // also answers it when there is nothing to show.
        EXPECT_EQ(closing.answered(), 1) << "library manager";
    }
    {
        kivtest::DialogAnswer closing({}, QStringLiteral("—"));
        EXPECT_EQ(run("application.about"), kiv::RESULT_OK);
        // The second call shows that closing the dialog leaves the module usable for another
        // showing.
        EXPECT_EQ(run("application.about"), kiv::RESULT_OK);
        EXPECT_EQ(closing.answered(), 2) << "about, shown twice";
    }
    {
        kivtest::DialogAnswer closing({}, QString::fromUtf8("关闭"));
        EXPECT_EQ(run("application.deploy"), kiv::RESULT_OK);
        EXPECT_EQ(closing.answered(), 1) << "deploy";
    }
    EXPECT_EQ(run("application.quit"), kiv::RESULT_OK);
    // The journal covers everything since the application was made, so this also shows that the
    // tool dialogs asked nothing of the workbench.
    EXPECT_EQ(takeCalls(app->workbench()), Calls{"requestExit()"});

    // No module files: the library manager answers 0, about shows nothing.
    owned.reset();
    kivtest::TempDir empty;
    // Points "lib" at an empty folder before the new application is made, so its module files
    // can't be found there.
    kiv::appendResourceAlias(L"lib", wide(empty.path()));
    make(kWorkbench);
    {
        kivtest::DialogAnswer closing({}, QStringLiteral("—"));
        // Only the library manager reports the missing module; about and deploy answer RESULT_OK
        // although no dialog appears, which the count of 0 confirms.
        EXPECT_EQ(run("application.libmanager"), kiv::RESULT_NONE);
        EXPECT_EQ(run("application.about"), kiv::RESULT_OK);
        EXPECT_EQ(run("application.deploy"), kiv::RESULT_OK);
        EXPECT_EQ(closing.answered(), 0);
        // Found again on the next use.
        kivtest::useRunTreeLibrary();
        // Runs on the same application that failed a moment ago, so a failed load must not be
        // remembered.
        EXPECT_EQ(run("application.about"), kiv::RESULT_OK);
        EXPECT_EQ(closing.answered(), 1);
    }
}

TEST_F(DesignerApplication, TheUserManualOpensTheConfiguredAddressElseTheShippedOne) {
    make(kWorkbench);
    kivtest::useRunTreeLibrary();
    // Serves as the receiver of opened addresses: Qt calls its setSource slot in place of starting
    // a browser, and source() then tells what was opened.
    QTextBrowser opened;
    QDesktopServices::setUrlHandler(QStringLiteral("kivtest"), &opened, "setSource");
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &opened, "setSource");
    // With no configured address the shipped manual has to be used, which is why the "file" scheme
    // is caught as well.
    kiv::deleteConfig("kiv.pxlt.manual");
    EXPECT_EQ(run("application.operationalManual"), kiv::RESULT_OK);
    ASSERT_TRUE(opened.source().isLocalFile());
    EXPECT_TRUE(opened.source().toLocalFile().endsWith(QString::fromUtf8("帮助/用户手册.html")));
    // The file must exist too, as an address with the right ending could still lead nowhere.
    EXPECT_TRUE(QFileInfo::exists(opened.source().toLocalFile()));

    Record manual;
    manual.setValueByName("url", std::wstring(L"kivtest:manual/用户手册.html"));
    ASSERT_TRUE(kiv::writeConfig("kiv.pxlt.manual", manual));
    EXPECT_EQ(run("application.operationalManual"), kiv::RESULT_OK);
    EXPECT_EQ(opened.source(), QUrl(QString::fromUtf8("kivtest:manual/用户手册.html")));
    // The handlers are registered for the whole process while their receiver is a local, so both
    // are removed before it goes.
    QDesktopServices::unsetUrlHandler(QStringLiteral("kivtest"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    kiv::deleteConfig("kiv.pxlt.manual");
}

// --- deployment -------------------------------------------------------------------------------

TEST_F(DesignerApplication, AConfigurationThatCannotBeWrittenIsRefusedAndNotTaken) {
    make(kWorkbench);
    const fs::path file(app->deployConfigPath());
    Record config("config");
    config.setValueByName("deployPath", std::wstring(L"/tmp/发布甲"));
    // Gives the application a configuration in force and a file on disk, so the refused change
    // below has something to fall back on.
    ASSERT_EQ(app->setDeployConfig(config), kiv::RESULT_OK);
    // A folder in the file's place: the write fails.
    fs::remove(file);
    fs::create_directory(file);
    config.setValueByName("deployPath", std::wstring(L"/tmp/发布乙"));
    EXPECT_EQ(app->setDeployConfig(config), kiv::RESULT_NONE);
    // The value in memory must still be the first one: the write comes before the change is taken,
    // so memory and file can't drift apart.
    EXPECT_EQ(pxlttest::deployPathOf(app), L"/tmp/发布甲");
    // A failed write must not leave its temporary file lying next to the target.
    EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
    // fs::remove also deletes an empty directory, so the path is free again and the same record is
    // now accepted.
    fs::remove(file);
    EXPECT_EQ(app->setDeployConfig(config), kiv::RESULT_OK);
    EXPECT_EQ(pxlttest::deployPathOf(app), L"/tmp/发布乙");
    Record stored;
    // Loaded straight from the file rather than asked of the application, which would answer from
    // memory.
    ASSERT_TRUE(stored.loadFromRecordFile(file.wstring()));
    std::wstring path;
    stored.getValueByName("deployPath", path);
    EXPECT_EQ(path, L"/tmp/发布乙");
    fs::remove(file);
}

TEST_F(DesignerApplication, ASecondSymbolDeployWhileOneRunsIsRefused) {
    // Gives this thread a place to handle calls posted by the deploy worker; they are served while
    // serveUntil runs below.
    kivtest::RunLaterHost host;
    kivtest::TempDir temp;
    const fs::path source = fs::path(temp.path()) / "源";
    fs::create_directories(source);
    std::ofstream(source / "阀门.pxl") << "x";
    // The folder named here does not exist, so the run depends on the external file listed in the
    // configuration.
    kx::appendResourceAlias(L"sys", wide(temp.path()) + L"/没有");
    makeWithDialogs();
    Record config("config");
    config.setValueByName("deployPath", wide(temp.path()) + L"/发布");
    // Builds a nested entry, externalPxlFileList, then 阀门.pxl, then root: the key is the file name
    // and "root" the folder it lies in.
    config.push("externalPxlFileList")
        .push("阀门.pxl")
        .setValueByName("root", wide(source.string()));
    ASSERT_EQ(app->setDeployConfig(config), kiv::RESULT_OK);
    kivtest::OwnedComponent listener(
        kiv::createComponent(std::string("kiv.pxltest.Listener"), nullptr));
    ASSERT_NE(listener, nullptr);
    kiv::connectSignal(app, kiv::EventId("kiv.pxldeploy.signal.deploy.processLog", "#C"),
                       listener.get(), "onProcessLog", false);
    // Counts the finished runs by their log line. Reading this journal does not empty it, so the
    // count grows from 1 to 2 over the test.
    auto finishedRuns = [&] {
        Calls journal;
        kiv::callProcedure(listener.get(), "journal", journal);
        return std::count_if(journal.begin(), journal.end(), [](const std::string& line) {
            return line.rfind("log(系统发布", 0) == 0;
        });
    };

    // However the test ends, held copies go on and the next start has the defaults.
    struct Cleanup {
        ApplicationImpl* app;
        ~Cleanup() {
            bool hold = false;
            kiv::callProcedure(app->directoryUtil(), "holdCopies", hold);
            fs::remove(fs::path(app->deployConfigPath()));
        }
    } cleanup{app};
    // Makes the directory utility double hold each copy, which keeps the first run going for as
    // long as the test needs.
    bool hold = true;
    kiv::callProcedure(app->directoryUtil(), "holdCopies", hold);
    ASSERT_EQ(app->startSymbolDeploy(), kiv::RESULT_OK);
    int waiting = 0;
    // The copy begins on a worker thread some time after the start returns, so it is polled for,
    // at most 1000 times 10 ms or about ten seconds.
    for (int i = 0; i < 1000 && waiting == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        kiv::callProcedure(app->directoryUtil(), "waitingCopies", waiting);
    }
    ASSERT_EQ(waiting, 1) << "the first run copies";
    // Connected only now, so the texts compared below hold the refusal and nothing from the first
    // start.
    kivtest::LogListener log(kiv::Log::instance());
    log.connectAll();
    EXPECT_EQ(app->startSymbolDeploy(), kiv::RESULT_NONE);
    EXPECT_EQ(textsOn(log, L"pxlt"), std::vector<std::string>{"图元发布正在进行"});
    hold = false;
    kiv::callProcedure(app->directoryUtil(), "holdCopies", hold);
    ASSERT_TRUE(host.serveUntil([&] { return finishedRuns() == 1; }));
    // Done: the next one starts (the worker reports its end just before it stops running).
    kiv::RESULT next = app->startSymbolDeploy();
    for (int i = 0; i < 1000 && next != kiv::RESULT_OK; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        next = app->startSymbolDeploy();
    }
    ASSERT_EQ(next, kiv::RESULT_OK);
    // The second run must also end before the test does, since the worker uses the temporary
    // folder and the listener.
    ASSERT_TRUE(host.serveUntil([&] { return finishedRuns() == 2; }));
    // The symbol arrives under pxl/wgt in the deploy folder with its name unchanged.
    EXPECT_TRUE(fs::exists(fs::path(temp.path()) / "发布" / "pxl" / "wgt" / "阀门.pxl"));
}

}  // namespace applicationcommands
