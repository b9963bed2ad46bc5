// The module script editor offscreen: the Script page of a real design widget, load and save
// that leave every module of the run tree and the examples byte for byte, typing that reaches
// the saved script, and breakpoints set by margin clicks in the designer's debugger.

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <string>
#include <vector>

#include "kiv.gui/widget/nativewidget.h"
#include "kiv.script/modulescript.h"
#include "kiv.script/qsciheaders.h"
#include "kiv/bundle/bundlemanager.h"
#include "kiv/component/action.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/componentruntimedata.h"
#include "kiv/component/eventid.h"
#include "kiv/component/feature.h"
#include "kiv/component/procargs.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/record.h"
#include "kiv/module/modulefile.h"
#include "kiv/resources/resourcepath.h"

namespace moduleeditortest {

using kiv::IComponent;
using kiv::RESULT_OK;
using kiv::data::Record;

constexpr const char* kEditorClass = "kiv.script.Editor";
constexpr const char* kEditorFeature = "kiv.common.feature.ModuleScriptEditor";
// The folder name lies outside ASCII, so breakpoints and document URLs must carry such characters
// unchanged to compare equal.
const std::wstring kDocUrl = L":lib/调试/main.jm";
const std::string kScript =
    "local a = 1\nlocal b = 2\nfunction onModuleInit(m)\n  return a + b\nend\n";

// Appends the bundle folder to the resource path on the first call only, since the setup calls
// this for each test in the same process.
void useBundles() {
    static const bool added = [] {
        const std::string run = KIV_BUNDLE_ROOT;
        kiv::appendResourcePath(std::wstring(run.begin(), run.end()), L"bundles");
        return true;
    }();
    (void)added;
}

// An unreadable file gives a marker text and not an empty array, so it cannot pass for a file that
// exists but is empty.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A module with a Lua script.
Record& scriptedModule(Record& module, const std::string& script) {
    // Fills the caller's record and hands the same one back, so that the call can stand directly
    // in the argument of load or save. An existing "main" is overwritten.
    module.setValueByName("guid", "{script-editor}");
    module.get("extend").get("script").setValueByName("type", "lua");
    module.get("extend").get("script").get("lua").setValueByName("main", script);
    return module;
}

std::string scriptOf(const Record& module) {
    std::string type;
    std::string text;
    return kiv::script::readModuleScript(module, type, text) ? type + ":" + text : "<none>";
}

// The one-based lines the debugger holds for the file, in order.
std::vector<int> breakpointsOf(IComponent* debugger, const std::wstring& file) {
    // The debugger answers with one child per file, carrying "file", and below it one child per
    // breakpoint, carrying "line". Entries of other files are skipped, so tests may leave
    // breakpoints elsewhere without disturbing the result.
    Record all("breakpoints");
    EXPECT_EQ(kiv::callProcedure(debugger, "breakpoints", all), RESULT_OK);
    std::vector<int> lines;
    for (unsigned i = 0; i < all.count(); ++i) {
        std::wstring named;
        if (!all.const_at(i).getValueByName("file", named) || named != file) continue;
        for (unsigned j = 0; j < all.const_at(i).count(); ++j) {
            int line = 0;
            if (all.const_at(i).const_at(j).getValueByName("line", line)) lines.push_back(line);
        }
    }
    return lines;
}

// Keeps the components a test makes and releases them afterwards, and drives the editor the way
// its host does, through procedure calls and real mouse and key events.
class ModuleScriptEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        useBundles();
        // The application object must exist before any widget is made. It is not entered in made_,
        // so TearDown does not release it with the test's own components.
        ASSERT_NE(kiv::createComponent(std::string("kiv.gui.Application"), nullptr), nullptr);
    }
    void TearDown() override {
        // Released in reverse order of creation, so an editor made after the debugger goes before
        // it. The bundles are unloaded only when the components are gone.
        for (auto it = made_.rbegin(); it != made_.rend(); ++it) (*it)->release();
        made_.clear();
        kiv::BundleManager::instance().unloadAll();
    }

    // A component that cannot be made records a failure but does not end the test, and null is
    // returned. Callers therefore assert on the result before using it.
    IComponent* make(const char* id) {
        IComponent* component = kiv::createComponent(std::string(id), nullptr);
        EXPECT_NE(component, nullptr) << id;
        if (component != nullptr) made_.push_back(component);
        return component;
    }
    IComponent* makeEditor() { return make(kEditorClass); }

    // The result is null when the component's native widget is not a QsciScintilla, since
    // qobject_cast checks the real type.
    static QsciScintilla* editOf(IComponent* editor) {
        return qobject_cast<QsciScintilla*>(kiv::gui::nativeWidget(editor));
    }
    static kiv::RESULT load(IComponent* editor, const Record& module) {
        // Calls the procedure through its raw argument array: the first slot holds the argument
        // count, the following ones point at the arguments. The slots are void pointers, hence the
        // const_cast on the module.
        void* args[] = {kiv::ProcArgs::countSlot(1), const_cast<Record*>(&module)};
        return editor->kpc("load", args);
    }
    static kiv::RESULT save(IComponent* editor, Record& module) {
        void* args[] = {kiv::ProcArgs::countSlot(1), &module};
        return editor->kpc("save", args);
    }
    // A press and release in the breakpoint margin beside the zero-based line.
    static void clickMargin(QsciScintilla* edit, int line) {
        // With margins 40 and 16 wide, x is 40 + 8 = 48; for row 1 and a text height of 20, y is
        // 20 + 10 = 30. The row is counted from the top of the viewport, so this holds only while
        // the editor is not scrolled.
        const int x = edit->marginWidth(0) + edit->marginWidth(1) / 2;
        const int height = edit->textHeight(line);
        const QPoint at(x, line * height + height / 2);
        QTest::mouseClick(edit->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }

    // The components to release, in order of creation, without null entries.
    std::vector<IComponent*> made_;
};

TEST_F(ModuleScriptEditorTest, DesignWidgetShowsTheEditorAsItsThirdPageScript) {
    IComponent* design = make("kiv.gui.DesignWidget");
    ASSERT_NE(design, nullptr);
    auto* tabs = qobject_cast<QTabWidget*>(kiv::gui::nativeWidget(design));
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(2), QStringLiteral("Script"));
    // The editor belongs to the design widget and is reached by its plug name, so it is not
    // entered in made_ and not released by the test.
    IComponent* editor = design->getPlug("scriptEditor");
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(kiv::Feature(kEditorFeature, editor).isValid());
    // Both sides must be the very same widget: the page is the editor's own native widget and not
    // a container around it.
    EXPECT_EQ(tabs->widget(2), kiv::gui::nativeWidget(editor));
    ASSERT_NE(editOf(editor), nullptr);
    // The design widget is in the editor's slot, and the editor's save action has a handle.
    std::vector<IComponent*> plugged;
    ASSERT_TRUE(editor->getPlugs("moduleEditEvent", plugged));
    EXPECT_EQ(plugged, std::vector<IComponent*>{design});
    kiv::Feature saveAction("kiv.common.feature.Action", editor->getPlug("saveAction"));
    ASSERT_TRUE(saveAction.isValid());
    EXPECT_NE(kiv::actionOfFeature(saveAction), nullptr);

    // The design widget hands its module to the editor on load and takes the script on save.
    Record module("m");
    scriptedModule(module, kScript);
    ASSERT_EQ(kiv::callProcedure(design, "load", module), RESULT_OK);
    EXPECT_EQ(editOf(editor)->text().toStdString(), kScript);
    // The record for the save starts without a script, so the text found in it afterwards can only
    // have come from the editor.
    Record saved("m");
    ASSERT_EQ(kiv::callProcedure(design, "save", saved), RESULT_OK);
    EXPECT_EQ(scriptOf(saved), "lua:" + kScript);
}

// Every module file of the run tree and the examples: read, shown, saved back through the
// editor into a definition that lost its script, written: the same bytes as written unedited.
TEST_F(ModuleScriptEditorTest, LoadThenSaveChangesNoByteOfAnyModule) {
    // One editor serves all the files in turn, so anything left over from the module before would
    // show up as a difference in the next one.
    IComponent* editor = makeEditor();
    ASSERT_NE(editor, nullptr);
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    const QString root = QStringLiteral(KIV_SOURCE_DIR);
    int modules = 0;
    int scripted = 0;
    for (const QString& folder : {root + "/bundles/launcher/runtree/share", root + "/examples"}) {
        QDirIterator files(folder, {QStringLiteral("*.jm")}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            SCOPED_TRACE(path.toStdString());
            Record read("module");
            ASSERT_TRUE(kiv::loadModuleFile(path.toStdWString(), read));
            ++modules;
            if (scriptOf(read) != "<none>") ++scripted;
            // The running number names the output, because files in different folders may share a
            // name. The first module gives 1-plain.jm and 1-edited.jm.
            const QString plain = out.filePath(QString::number(modules) + "-plain.jm");
            ASSERT_TRUE(kiv::saveModuleFile(plain.toStdWString(), read, true));

            ASSERT_EQ(load(editor, read), RESULT_OK);
            Record copy;
            // The script text is blanked in a copy only, so that the module as read stays the
            // reference for both comparisons.
            copy.copyFrom(read, true);
            std::string type;
            std::string text;
            // The script's type doubles as the name of the child that holds "main", so this works
            // for whatever type the file names. Modules without a script are saved back as they
            // are.
            if (kiv::script::readModuleScript(copy, type, text))
                copy.get("extend").get("script").get(type).setValueByName("main", std::string());
            ASSERT_EQ(save(editor, copy), RESULT_OK);
            EXPECT_EQ(scriptOf(copy), scriptOf(read));
            const QString edited = out.filePath(QString::number(modules) + "-edited.jm");
            ASSERT_TRUE(kiv::saveModuleFile(edited.toStdWString(), copy, true));
            EXPECT_EQ(readAll(edited), readAll(plain));
        }
    }
    // The lower bounds keep the test from passing when the folders are missing or hold no scripts,
    // as the loop would then compare little or nothing.
    EXPECT_GT(modules, 40);
    EXPECT_GT(scripted, 20);
}

TEST_F(ModuleScriptEditorTest, TypedTextReachesTheSavedScript) {
    IComponent* editor = makeEditor();
    ASSERT_NE(editor, nullptr);
    QsciScintilla* edit = editOf(editor);
    ASSERT_NE(edit, nullptr);
    edit->resize(600, 400);
    edit->show();
    Record module("m");
    ASSERT_EQ(load(editor, scriptedModule(module, kScript)), RESULT_OK);
    edit->setFocus();
    // The caret goes to the start of row 1, so the typed line and its Return end up in front of
    // "local b = 2" and push it down by one.
    edit->setCursorPosition(1, 0);
    QTest::keyClicks(edit, "b0 = 7");
    QTest::keyClick(edit, Qt::Key_Return);
    Record saved("m");
    // The target already holds another script, which the save must replace as a whole and not
    // extend.
    ASSERT_EQ(save(editor, scriptedModule(saved, "-- old")), RESULT_OK);
    EXPECT_EQ(
        scriptOf(saved),
        "lua:local a = 1\nb0 = 7\nlocal b = 2\nfunction onModuleInit(m)\n  return a + b\nend\n");
}

// The design's module view hands the editor a definition written afresh: the script's wiring
// of the loaded module (a button's click to its function) stays in the saved one.
TEST_F(ModuleScriptEditorTest, SaveIntoAFreshDefinitionKeepsTheScriptWiring) {
    IComponent* editor = makeEditor();
    ASSERT_NE(editor, nullptr);
    Record module("m");
    scriptedModule(module, kScript);
    // The wiring sits beside the text under extend/script: "event" for signals and "ss" for a
    // second list. Neither is part of the text, so the editor has to remember them from the load.
    Record& clicked = module.get("extend").get("script").get("event").get("okBtn_clicked");
    clicked.setValueByName("sender", "okBtn");
    clicked.setValueByName("type", "kiv.gui.signal.button.clicked");
    module.get("extend").get("script").get("ss").get("onBegin").setValueByName("key", "!7");
    ASSERT_EQ(load(editor, module), RESULT_OK);

    Record fresh("module");
    // The target has an "extend" section of its own but no "script", so the save must add the
    // script there without having one to start from.
    fresh.get("extend").setValueByName("view", 2);
    ASSERT_EQ(save(editor, fresh), RESULT_OK);
    const Record& script = fresh.const_at("extend").const_at("script");
    std::string sender;
    EXPECT_TRUE(
        script.const_at("event").const_at("okBtn_clicked").getValueByName("sender", sender));
    EXPECT_EQ(sender, "okBtn");
    EXPECT_TRUE(script.const_at("ss").const_at("onBegin").isValid());
    EXPECT_EQ(scriptOf(fresh), "lua:" + kScript);

    // A module loaded without a script section gets none from an earlier one.
    Record bare("m");
    // The same editor still held the wiring of the first module until this load. Were it not
    // dropped, the next save would write it into an unrelated module.
    ASSERT_EQ(load(editor, bare), RESULT_OK);
    Record again("module");
    ASSERT_EQ(save(editor, again), RESULT_OK);
    EXPECT_FALSE(again.const_at("extend").const_at("script").isValid());
}

// The cases of writing the script back into a definition.
TEST(ModuleScriptTest, WritesTheScriptOnlyWhereItBelongs) {
    struct Case {
        const char* name;
        bool hasScript;      // extend/script with "type" = "lua"
        const char* main;    // its "main", null for no child
        const char* text;    // what the editor writes
        const char* expect;  // scriptOf afterwards
        bool addsExtend;
    };
    // The first two rows differ only in the text: empty text leaves a module without a script
    // untouched, down to the "extend" section, while "x = 1" creates the section, the type and the
    // child.
    const Case cases[] = {
        {"no script, empty text: nothing added", false, nullptr, "", "<none>", false},
        {"no script, text: a Lua script made", false, nullptr, "x = 1", "lua:x = 1", true},
        {"script without child, empty text: no child", true, nullptr, "", "lua:", true},
        {"script replaced", true, "old", "new", "lua:new", true},
        {"script emptied", true, "old", "", "lua:", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Record module("m");
        if (c.hasScript) module.get("extend").get("script").setValueByName("type", "lua");
        if (c.main != nullptr)
            module.get("extend").get("script").get("lua").setValueByName("main",
                                                                         std::string(c.main));
        kiv::script::writeModuleScript(module, "lua", c.text);
        EXPECT_EQ(scriptOf(module), c.expect);
        EXPECT_EQ(module.const_at("extend").isValid(), c.addsExtend);
        // A script that had no child for its text must not gain an empty one. scriptOf cannot show
        // this, as it gives "lua:" with or without the child.
        if (c.hasScript && c.main == nullptr && std::string(c.text).empty()) {
            EXPECT_FALSE(module.const_at("extend").const_at("script").const_at("lua").isValid());
        }
    }
}

// The UI editor shares its save action with the script's: Ctrl+S in the script runs it.
TEST_F(ModuleScriptEditorTest, CtrlSRunsTheSaveActionItWasAttachedTo) {
    // Stands in for the UI editor's save action and counts its runs, so one keystroke that
    // triggered it twice would be noticed.
    struct CountingAction : kiv::Action {
        int runs = 0;
        void onRun() override { ++runs; }
    };
    IComponent* editor = makeEditor();
    ASSERT_NE(editor, nullptr);
    Record module("m");
    ASSERT_EQ(load(editor, scriptedModule(module, kScript)), RESULT_OK);
    CountingAction editorSave;
    ASSERT_TRUE(editorSave.create("save", L"保存UI", nullptr, std::string()));
    kiv::Action* scriptSave = kiv::actionOfFeature(
        kiv::Feature("kiv.common.feature.Action", editor->getPlug("saveAction")));
    ASSERT_NE(scriptSave, nullptr);
    // From here on, running the script's save action has to reach editorSave; the key press below
    // goes to the script widget and not to this action.
    scriptSave->attach(&editorSave);

    QsciScintilla* edit = editOf(editor);
    edit->show();
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(editorSave.runs, 1);
    EXPECT_EQ(edit->text().toStdString(), kScript) << "the key is not typed";
    // The same key without Ctrl is ordinary typing, so the count must stay at one.
    QTest::keyClick(edit, Qt::Key_S);
    EXPECT_EQ(editorSave.runs, 1);
    // The editor lives until TearDown while editorSave is local to the test, so the action is
    // destroyed explicitly before its scope ends.
    editorSave.destroy();
}

// Loading a module's script is no edit: the attached save action stays as it was until the
// user types.
TEST_F(ModuleScriptEditorTest, ALoadedScriptIsNoEditTypingIs) {
    IComponent* editor = makeEditor();
    ASSERT_NE(editor, nullptr);
    kiv::Action* scriptSave = kiv::actionOfFeature(
        kiv::Feature("kiv.common.feature.Action", editor->getPlug("saveAction")));
    ASSERT_NE(scriptSave, nullptr);
    // Switched off by hand first, so that the action being enabled later is a sign of an edit. The
    // load replaces the whole text and must still leave it off.
    scriptSave->setEnabled(false);
    Record module("m");
    ASSERT_EQ(load(editor, scriptedModule(module, kScript)), RESULT_OK);
    EXPECT_FALSE(scriptSave->enabled()) << "a load is no edit";
    QsciScintilla* edit = editOf(editor);
    edit->show();
    edit->setFocus();
    QTest::keyClicks(edit, "x");
    EXPECT_TRUE(scriptSave->enabled());
}

TEST_F(ModuleScriptEditorTest, RefreshedDefinitionKeepsTheText) {
    IComponent* editor = makeEditor();
    ASSERT_NE(editor, nullptr);
    Record module("m");
    ASSERT_EQ(load(editor, scriptedModule(module, kScript)), RESULT_OK);
    // The editor's read tells the records apart by their keyword. This one is accepted although it
    // carries no text, and must not empty the editor; a record named "other" is refused and
    // changes nothing either.
    Record refreshed("do_not_update_action");
    refreshed.get("extend").get("script").setValueByName("type", "lua");
    EXPECT_EQ(editor->read(refreshed), RESULT_OK);
    EXPECT_NE(editor->read(Record("other")), RESULT_OK);
    EXPECT_EQ(editOf(editor)->text().toStdString(), kScript);
}

TEST_F(ModuleScriptEditorTest, MarginClickTogglesABreakpointInTheDebugger) {
    // Made before the editor, which works with the breakpoints this debugger holds, and for the
    // same reason released after it.
    IComponent* debugger = make("kiv.debug.Debugger");
    ASSERT_NE(debugger, nullptr);
    IComponent* editor = makeEditor();
    ASSERT_NE(editor, nullptr);
    QsciScintilla* edit = editOf(editor);
    ASSERT_NE(edit, nullptr);
    edit->resize(600, 400);
    edit->show();
    Record module("m");
    ASSERT_EQ(load(editor, scriptedModule(module, kScript)), RESULT_OK);
    std::wstring url = kDocUrl;
    ASSERT_EQ(kiv::callProcedure(editor, "setDocUrl", url), RESULT_OK);

    clickMargin(edit, 1);
    clickMargin(edit, 3);
    EXPECT_EQ(breakpointsOf(debugger, kDocUrl), (std::vector<int>{2, 4}));
    EXPECT_NE(edit->markersAtLine(1), 0u);
    clickMargin(edit, 1);
    EXPECT_EQ(breakpointsOf(debugger, kDocUrl), (std::vector<int>{4}));
    EXPECT_EQ(edit->markersAtLine(1), 0u);
    // A click in the text beside the margins sets nothing.
    const int height = edit->textHeight(0);
    // Four pixels past the right edge of both margins is already text, where a click only places
    // the caret.
    const int textStart = edit->marginWidth(0) + edit->marginWidth(1);
    QTest::mouseClick(edit->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(textStart + 4, height / 2));
    EXPECT_EQ(breakpointsOf(debugger, kDocUrl), (std::vector<int>{4}));

    // Cleared elsewhere (the breakpoint view), the mark goes too.
    std::wstring file = kDocUrl;
    int four = 4;
    bool off = false;
    bool on = true;
    // This goes to the debugger directly and not through the editor. That the mark on row 3
    // disappears and returns shows that the editor follows the debugger and does not just record
    // its own clicks.
    ASSERT_EQ(kiv::callProcedure(debugger, "setBreakpoint", file, four, off), RESULT_OK);
    EXPECT_EQ(edit->markersAtLine(3), 0u);
    ASSERT_EQ(kiv::callProcedure(debugger, "setBreakpoint", file, four, on), RESULT_OK);
    EXPECT_NE(edit->markersAtLine(3), 0u);

    // A second editor of the same module shows the debugger's breakpoints.
    IComponent* second = makeEditor();
    // This editor gets the module and the URL after the breakpoint was set, so it cannot have seen
    // the change happen and has to ask the debugger for what is there.
    ASSERT_EQ(load(second, module), RESULT_OK);
    ASSERT_EQ(kiv::callProcedure(second, "setDocUrl", url), RESULT_OK);
    EXPECT_NE(editOf(second)->markersAtLine(3), 0u);
    EXPECT_EQ(editOf(second)->markersAtLine(1), 0u);
}

// Anywhere across the line numbers and the marker margin a click toggles the line's
// breakpoint: at the far left, within the numbers, at their border and in the marker column.
TEST_F(ModuleScriptEditorTest, AClickAnywhereInTheMarginsBesideALineTogglesItsBreakpoint) {
    IComponent* debugger = make("kiv.debug.Debugger");
    ASSERT_NE(debugger, nullptr);
    IComponent* editor = makeEditor();
    ASSERT_NE(editor, nullptr);
    QsciScintilla* edit = editOf(editor);
    ASSERT_NE(edit, nullptr);
    edit->resize(600, 400);
    edit->show();
    Record module("m");
    ASSERT_EQ(load(editor, scriptedModule(module, kScript)), RESULT_OK);
    const std::wstring file = L":lib/调试/margins.jm";
    std::wstring url = file;
    ASSERT_EQ(kiv::callProcedure(editor, "setDocUrl", url), RESULT_OK);
    const int numbers = edit->marginWidth(0);
    const int marks = edit->marginWidth(1);
    // The number margin must be wide enough for its left end, middle and right end to be clearly
    // different places.
    ASSERT_GT(numbers, 16);
    const int height = edit->textHeight(0);
    // Each click is on another line than the one before: no two make a double click.
    const auto click = [&](int x, int line) {
        QTest::mouseClick(edit->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(x, line * height + height / 2));
    };
    for (int x : {1, numbers / 2, numbers - 1, numbers + marks / 2, numbers + marks - 1}) {
        click(x, 2);
        click(x, 4);
        EXPECT_EQ(breakpointsOf(debugger, file), (std::vector<int>{3, 5})) << "x " << x;
        EXPECT_NE(edit->markersAtLine(2), 0u) << "x " << x;
        click(x, 2);
        EXPECT_EQ(breakpointsOf(debugger, file), (std::vector<int>{5})) << "x " << x;
        EXPECT_EQ(edit->markersAtLine(2), 0u) << "x " << x;
        click(x, 4);
        EXPECT_EQ(breakpointsOf(debugger, file), (std::vector<int>{})) << "x " << x;
    }
}

TEST_F(ModuleScriptEditorTest, GotoLineOfThisModuleMovesTheCaretAndShowsTheScriptPage) {
    IComponent* debugger = make("kiv.debug.Debugger");
    ASSERT_NE(debugger, nullptr);
    IComponent* design = make("kiv.gui.DesignWidget");
    ASSERT_NE(design, nullptr);
    IComponent* editor = design->getPlug("scriptEditor");
    ASSERT_NE(editor, nullptr);
    Record module("m");
    scriptedModule(module, kScript);
    ASSERT_EQ(kiv::callProcedure(design, "load", module), RESULT_OK);
    std::wstring url = kDocUrl;
    ASSERT_EQ(kiv::callProcedure(editor, "setDocUrl", url), RESULT_OK);
    auto* tabs = qobject_cast<QTabWidget*>(kiv::gui::nativeWidget(design));
    ASSERT_NE(tabs, nullptr);
    // The script page must not be in front yet, or the check at the end would prove nothing.
    ASSERT_NE(tabs->currentIndex(), 2);

    // Sends the signal in the debugger's name, as a jump from one of its views would. The array
    // has the layout of a procedure call: the count 2, then pointers to the file and the line.
    auto gotoLine = [&](std::wstring file, int line) {
        void* args[] = {kiv::ProcArgs::countSlot(2), &file, &line};
        debugger->runtimeData().sendEvent(
            kiv::EventId("kiv.debug.signal.debugger.gotoline", "#C !l"), args);
    };
    int line = 0;
    int index = 0;
    // The file differs from the editor's URL, so neither the caret nor the page in front may
    // change.
    gotoLine(L":lib/其他/main.jm", 4);
    editOf(editor)->getCursorPosition(&line, &index);
    EXPECT_EQ(line, 0) << "another module's line";
    EXPECT_NE(tabs->currentIndex(), 2);
    // The line is given from one, so 4 puts the caret on row 3.
    gotoLine(kDocUrl, 4);
    editOf(editor)->getCursorPosition(&line, &index);
    EXPECT_EQ(line, 3);
    EXPECT_EQ(tabs->currentIndex(), 2);
}

// The design widget's slot: a removal naming it or none lets go of the widget held, or of any
// for no component; another component or another name leaves it.
TEST_F(ModuleScriptEditorTest, TheDesignWidgetSlotLetsGoOnRemovalsOfItsWidget) {
    // Says which component the removal names: the one in the slot, another of the same class, or
    // null.
    enum class Given { Held, Other, None };
    struct Case {
        const char* removeAs;
        Given given;
        bool emptied;
    };
    // An empty name stands for any slot and null for any component, but a named component still
    // has to be the one held. The last row differs from the slot's name only in the case of its
    // first letter and must match nothing.
    const Case cases[] = {
        {"moduleEditEvent", Given::Held, true},
        {"moduleEditEvent", Given::None, true},
        {"moduleEditEvent", Given::Other, false},
        {"", Given::Held, true},
        {"", Given::None, true},
        {"", Given::Other, false},
        {"ModuleEditEvent", Given::Held, false},
    };
    // Each case works on a new editor and two new widgets, so an emptied slot does not carry over
    // into the next one. TearDown releases them all together.
    for (const Case& c : cases) {
        IComponent* editor = makeEditor();
        IComponent* design = make("kiv.gui.UiDefine");
        IComponent* other = make("kiv.gui.UiDefine");
        ASSERT_TRUE(editor->installPlugToSlot("moduleEditEvent", design));
        editor->uninstallPlugFromSlot(c.removeAs, c.given == Given::Held    ? design
                                                  : c.given == Given::Other ? other
                                                                            : nullptr);
        std::vector<IComponent*> plugged;
        // The query must succeed for an emptied slot as well; emptiness shows in the list and not
        // in the return value.
        ASSERT_TRUE(editor->getPlugs("moduleEditEvent", plugged));
        EXPECT_EQ(plugged,
                  c.emptied ? std::vector<IComponent*>{} : std::vector<IComponent*>{design})
            << "'" << c.removeAs << "' " << static_cast<int>(c.given);
    }
}

}  // namespace moduleeditortest
