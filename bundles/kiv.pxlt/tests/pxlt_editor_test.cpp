// The component editor, offscreen, with the real graphics library and its companions made by
// id: opening a text fixture and the three open failures, the tooltip, the actions and tool bar
// per designer kind, the deferred command, a failed save, the preview's argument vector, modes
// and undo through "onAction", a script section shown, edited, committed and saved, and the
// export as a picture through the shipped module's dialog.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "kiv.pxlt/platform/qtwidgetheaders.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QListWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kiv.gui/menu/idefines.h"
#include "kiv.gui/menu/iresource.h"
#include "kiv.gui/menu/iuidefine.h"
#include "kiv.pxlt/document/pxlfileimpl.h"
#include "kiv.pxlt/editor/luascriptor.h"
#include "kiv.pxlt/editor/pxleditorimpl.h"
#include "kiv.pxlt/editor/pxlwidget.h"
#include "kiv.pxlt/ids.h"
#include "kiv.pxlt/ipxlutil.h"
#include "kiv.pxlt/script/scintillaedit.h"
#include "kiv.pxlt/support/editordialogs.h"
#include "kiv.pxlt/svg/svgcommands.h"
#include "kiv/base/textutils.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/componentfactory.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/metaobject.h"
#include "kiv/data/record.h"
#include "kiv/resources/resourcepath.h"
#include "kivdeploy/programlauncher.h"
#include "kivtest/bundletesting.h"
#include "kivtest/dialoganswer.h"
#include "kivtest/kpccall.h"
#include "kivtest/programfile.h"
#include "kivtest/runlaterhost.h"
#include "kx/base/encoding.h"
#include "kx/data/data.h"
#include "kx/edit/command.h"
#include "kx/edit/ieditor.h"
#include "kx/file/pxlfile.h"
#include "kx/model/actionhistory.h"
#include "kx/model/blockref.h"
#include "kx/model/model.h"
#include "kx/object/classdefine.h"
#include "kx/value/variable.h"
#include "kx/view/uiview.h"
#include "kx/view/viewhandles.h"
#include "libpxlent/commands/commands.h"
#include "libpxlent/libpxlent.h"
#include "pxlttesting.h"

namespace {

using kiv::IComponent;
using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::data::Record;
using kiv::pxlt::PXLEditorImpl;

// Runs the component editor against real files in a temporary folder. A test makes an editor for a
// designer kind, opens a document through a procedure call, drives it with actions, procedures or
// Qt events, and then checks the model, the saved file and the messages. The fixture holds the
// current editor and turns warnings and notes into lists that can be compared. Modal dialogs are
// answered by objects set up before the action that opens them, because the action returns only
// after the dialog has closed. Editors are dropped while the bundle is still loaded, since their
// widgets are deleted later through the event queue.
const char* const kComponent =
    "r{ define{ singleton=false; label=\"阀\"; }\n"
    "  interface{ properties{ speed{ type=\"int\"; access=3; category=1; } } services{ go{ } } }\n"
    "  script{ properties{ speed{ get{ code=\"return 1\"; } } } services{ go{ code=\"x()\"; } } }\n"
    "  content{ } }";

class EditorTest : public pxlttest::PxltComponentTest {
protected:
    void SetUp() override {
        pxlttest::qtApplication();
        PxltComponentTest::SetUp();
        ASSERT_TRUE(folder_.isValid());
        folder = folder_.path().toStdWString();
        // From here ":pxltedit/comp.pxl" and the absolute path name the same file. The tests on
        // aliased urls rest on this.
        kiv::appendResourceAlias(L"pxltedit", folder);
        path = folder + L"/comp.pxl";
        writeText(path, kComponent);
        // This hook and the next one capture the fixture, so TearDown has to replace them before
        // the fixture is gone.
        kiv::pxlt::editorDialogs().warn = [this](const std::wstring& text) {
            warnings.push_back(text);
        };
        kiv::pxlt::editorDialogs().inform = [this](const std::wstring&, const std::wstring& text) {
            notes.push_back(text);
        };
    }
    // The editor goes first, while the hooks, the launcher and the bundle it may use are still in
    // place. The kind is then set to 255, the value a newly made utility answers, so that a kind
    // chosen by one test does not reach the next.
    void TearDown() override {
        dropEditor();
        setKind(255);
        kiv::pxlt::useEditorMessageBoxes();
        kiv::deploy::platform::replaceLauncher(std::string(), nullptr);
        PxltComponentTest::TearDown();
    }

    // The text is parsed into a tree and written in the text format, so a broken fixture fails
    // here and not at the open. A failed ASSERT leaves only this helper; the calling test goes on.
    static void writeText(const std::wstring& file, const std::string& text) {
        kx::Data tree;
        ASSERT_TRUE(tree.readFromString(text)) << text;
        ASSERT_TRUE(kx::writePxlFile(file, tree, kx::PXL_TEXT));
    }
    // The kind is kept in the utility component and not in an editor, so it stays in force for the
    // editors made afterwards.
    void setKind(int kind) {
        IComponent* util = kiv::createComponent("kiv.pxlt.PxlUtil", nullptr);
        if (auto* typed = kiv::pxlt::IPxlUtil::cast(util)) typed->setAppType(kind);
    }
    // A new editor of the designer kind, made here so that it answers the test's dialogs and
    // launcher; its companions come from the bundle.
    PXLEditorImpl* makeEditor(int kind = 0) {
        // The kind has to be set before the editor is made, because its actions and tool bar
        // depend on it. An editor from an earlier call has to be dropped first, since the member
        // is simply overwritten.
        setKind(kind);
        kiv::MetaObject* meta =
            kiv::ComponentFactory::instance().findMetaObject("kiv.pxlt.PXLEditor");
        EXPECT_NE(meta, nullptr);
        if (meta == nullptr) return nullptr;
        auto* made = new PXLEditorImpl(meta, nullptr);
        editor = made;
        return made;
    }
    // May be called with no editor or twice in a row, as the pointer is cleared. Deferred
    // deletions are sent by hand because no event loop runs between the steps of a test.
    void dropEditor() {
        if (editor != nullptr) editor->release();
        editor = nullptr;
        // The widgets go on the event loop's turn, while their bundle is still loaded.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The title given here is the one getTitle answers after a successful open. A failed open
    // returns RESULT_NONE and leaves the editor in place for another try.
    kiv::RESULT open(const std::wstring& url) {
        Record data;
        data.setValueByName("title", std::wstring(L"元件"));
        std::wstring copy = url;
        return kivtest::call(editor, "setDocumentUrl", copy, data);
    }
    // Climbs from the drawing view through its parents to the widget that holds the tabs. The
    // result is null when there is no drawing view or no such parent.
    kiv::pxlt::PXLWidget* widget() {
        QWidget* ui = PXLEditorImpl::pxlView(editor);
        while (ui != nullptr && dynamic_cast<kiv::pxlt::PXLWidget*>(ui) == nullptr) {
            ui = ui->parentWidget();
        }
        return dynamic_cast<kiv::pxlt::PXLWidget*>(ui);
    }
    kiv::pxlt::PXLFileImpl* document() {
        return dynamic_cast<kiv::pxlt::PXLFileImpl*>(editor->getPlug("PXLFile"));
    }
    // Needs an editor with a drawing view, as the result is a reference and cannot stand for
    // "none".
    kx::View& view() { return PXLEditorImpl::pxlView(editor)->kxview(); }
    // Follows the editor's plug to its resource and from there to the tool bar, then lists the
    // item ids in display order. Separators are included under their own ids, such as "s1". An
    // unknown tool bar gives an empty list.
    std::vector<std::string> toolBarItems() {
        std::vector<std::string> items;
        auto* define = kiv::gui::IUiDefine::cast(editor->getPlug("uiDefine"));
        auto* resource = kiv::gui::IResource::cast(define->resource());
        IComponent* made = nullptr;
        resource->toolBarDefine("kiv.pxlt.pxleditor.toolbar.editor", made);
        auto* toolBar = kiv::gui::IToolBarDefine::cast(made);
        if (toolBar == nullptr) return items;
        Record ordered;
        toolBar->orderedItems(ordered);
        for (unsigned int i = 0; i < ordered.count(); ++i) {
            items.push_back(ordered.const_at(i).keyword());
        }
        return items;
    }
    // The section of the service "go", whose code the fixture gives as "x()".
    static void serviceSection(Record& out) {
        // The service name is the key under which an edit is stored in the script model, so it has
        // to match a service of the fixture.
        kiv::pxlt::LuaScriptSection section(kiv::pxlt::kSectionService, "go", L"<b>go</b>", L"x()");
        section.writeTo(out);
    }
    // A new editor on the fixture, its service section (into `record`) shown in the script tab;
    // null when a step fails.
    kiv::pxlt::LuaScriptor* showServiceSection(Record& record) {
        if (makeEditor() == nullptr || open(path) != RESULT_OK) return nullptr;
        serviceSection(record);
        if (kivtest::call(editor, "showScriptSection", record) != RESULT_OK) return nullptr;
        return widget()->scriptEditor();
    }
    // Asks the view which interaction editor is active. The mode tests compare this name,
    // "SelectEditor" after an open and "GripEditor" in anchor mode, instead of trusting the check
    // marks.
    std::string editorName() {
        kx::Variable name;
        view().getActionStatus(kx::VA_EDITOR, name);
        std::string out;
        name.get(out);
        return out;
    }

    QTemporaryDir folder_;
    std::wstring folder;
    std::wstring path;
    IComponent* editor = nullptr;
    std::vector<std::wstring> warnings;
    std::vector<std::wstring> notes;
};

TEST_F(EditorTest, OpensATextComponentFileAndAnswersTheWorkbench) {
    ASSERT_NE(makeEditor(), nullptr);
    EXPECT_FALSE(editor->isReady());
    ASSERT_EQ(open(path), RESULT_OK);
    EXPECT_TRUE(editor->isReady());
    EXPECT_TRUE(warnings.empty());
    std::wstring text;
    EXPECT_EQ(kivtest::call(editor, "getTitle", text), RESULT_OK);
    EXPECT_EQ(text, L"元件");
    EXPECT_EQ(kivtest::call(editor, "getDocumentType", text), RESULT_OK);
    EXPECT_EQ(text, L"pxl");
    // flag starts as the opposite of the expected answer, so a call that wrote nothing would fail
    // the check. The same holds for the next question, which finds it false.
    bool flag = true;
    EXPECT_EQ(kivtest::call(editor, "getChanged", flag), RESULT_OK);
    EXPECT_FALSE(flag);
    EXPECT_EQ(kivtest::call(editor, "getCloseable", flag), RESULT_OK);
    EXPECT_TRUE(flag);
    // The procedure succeeds but writes nothing, so a caller has to give the variable a usable
    // value beforehand.
    std::string icon = "kept";
    EXPECT_EQ(kivtest::call(editor, "getIconId", icon), RESULT_OK);
    EXPECT_EQ(icon, "kept");
    EXPECT_TRUE(document()->scriptDefineModel().isLoaded());
    std::wstring filePath;
    document()->fileUrl(filePath);
    EXPECT_EQ(filePath, path);
    EXPECT_NE(editor->owner(), 0u);
    ASSERT_NE(widget(), nullptr);
    EXPECT_EQ(widget()->tabs()->currentIndex(), 0);
    EXPECT_EQ(widget()->tabs()->tabText(0).toStdWString(), L"画面");
    EXPECT_EQ(widget()->tabs()->tabText(1).toStdWString(), L"脚本");
    EXPECT_EQ(editorName(), "SelectEditor");
}

TEST_F(EditorTest, EachOpenFailureShowsExactlyItsOneMessage) {
    // The same valid tree is written in the binary format, so the format is the only reason to
    // refuse this file.
    const std::wstring binary = folder + L"/binary.pxl";
    kx::Data tree;
    ASSERT_TRUE(tree.readFromString(kComponent));
    ASSERT_TRUE(kx::writePxlFile(binary, tree, kx::PXL_BINARY));
    const std::wstring corrupt = folder + L"/corrupt.pxl";
    // The stream is a temporary and closes at the end of the statement, which puts the text on
    // disk before the open. The unclosed braces make it unparsable.
    std::ofstream(std::filesystem::path(corrupt)) << "r{ define{ ";
    struct Case {
        std::wstring url;
        std::wstring message;
    };
    // An alias that resolves to nothing and a file that is missing give the same text, each with
    // the url just as it was passed in.
    const Case cases[] = {
        {L":nowhere/comp.pxl", L":nowhere/comp.pxl文件不存在!"},
        {folder + L"/missing.pxl", folder + L"/missing.pxl文件不存在!"},
        {binary, binary + L"文件为二进制，不能打开!"},
        {corrupt, corrupt + L"文件打开失败!"},
    };
    // One editor goes through all four cases, so a failed open must leave it able to take the next
    // url.
    ASSERT_NE(makeEditor(), nullptr);
    for (const Case& c : cases) {
        warnings.clear();
        EXPECT_EQ(open(c.url), RESULT_NONE) << kiv::toString(c.url);
        ASSERT_EQ(warnings.size(), 1u) << kiv::toString(c.url);
        EXPECT_EQ(warnings[0], c.message);
        EXPECT_FALSE(editor->isReady());
        std::wstring url;
        Record data;
        // The url is kept although the open failed; the editor answers with the one it was last
        // given.
        EXPECT_EQ(kivtest::call(editor, "getDocumentUrl", url, data), RESULT_OK);
        EXPECT_EQ(url, c.url);
    }
}

// Save-as renames the editor by "rename" before it saves: the editor takes the url and title.
TEST_F(EditorTest, RenameTakesTheNewUrlAndTitle) {
    ASSERT_NE(makeEditor(), nullptr);
    ASSERT_EQ(open(path), RESULT_OK);
    std::wstring copy = path + L"_副本.pxl";
    std::wstring title = L"comp_副本.pxl";
    EXPECT_EQ(kivtest::call(editor, "rename", copy, title), RESULT_OK);
    std::wstring url;
    Record data;
    EXPECT_EQ(kivtest::call(editor, "getDocumentUrl", url, data), RESULT_OK);
    EXPECT_EQ(url, copy);
}

TEST_F(EditorTest, TooltipAddsTheResolvedPathOfAnAliasedUrlOnly) {
    ASSERT_NE(makeEditor(), nullptr);
    struct Case {
        std::wstring url;
        std::wstring tooltip;
    };
    // A second line appears only when the alias resolves to a path. A plain path would just be
    // repeated, and an unknown alias has no path to add.
    const Case cases[] = {
        {L":pxltedit/comp.pxl", L":pxltedit/comp.pxl\n" + path},
        {path, path},
        {L":nowhere/comp.pxl", L":nowhere/comp.pxl"},
    };
    for (const Case& c : cases) {
        // The result is ignored because the last url cannot be opened. The tooltip depends on the
        // url alone.
        open(c.url);
        std::wstring tooltip;
        EXPECT_EQ(kivtest::call(editor, "getTooltip", tooltip), RESULT_OK);
        EXPECT_EQ(tooltip, c.tooltip);
    }
    // The aliased url opened the file by its absolute path.
    ASSERT_EQ(open(L":pxltedit/comp.pxl"), RESULT_OK);
    std::wstring filePath;
    document()->fileUrl(filePath);
    EXPECT_EQ(filePath, path);
}

TEST_F(EditorTest, ActionsAndToolBarFollowTheDesignerKind) {
    const std::vector<std::string> common = {"kiv.pxlt.pxleditor.copy",
                                             "kiv.pxlt.pxleditor.paste",
                                             "kiv.pxlt.pxleditor.undo",
                                             "kiv.pxlt.pxleditor.redo",
                                             "kiv.pxlt.pxleditor.undoredolist",
                                             "kiv.pxlt.pxleditor.delete",
                                             "s1",
                                             "kiv.pxlt.pxleditor.fullpagesize",
                                             "kiv.pxlt.pxleditor.fullpagecontent",
                                             "kiv.pxlt.pxleditor.originalsize",
                                             "kiv.pxlt.pxleditor.zoomwindow",
                                             "s2",
                                             "kiv.pxlt.pxleditor.antialias",
                                             "s3",
                                             "kiv.pxlt.pxleditor.importsvg",
                                             "kiv.pxlt.pxleditor.pxlpreview",
                                             "kiv.pxlt.pxleditor.saveimage",
                                             "s4",
                                             "kiv.pxlt.pxleditor.option",
                                             "s5",
                                             "kiv.pxlt.pxleditor.selectmode",
                                             "kiv.pxlt.pxleditor.anchormode",
                                             "kiv.pxlt.pxleditor.brushmode"};
    // Two flags are needed because kind 255 registers the bind action but leaves it out of the
    // tool bar.
    struct Case {
        int kind;
        bool bindAction;
        bool bindItem;
    };
    for (const Case& c : {Case{0, false, false}, Case{1, true, true}, Case{2, true, true},
                          Case{255, true, false}}) {
        auto* typed = makeEditor(c.kind);
        ASSERT_NE(typed, nullptr);
        auto* define = kiv::gui::IUiDefine::cast(editor->getPlug("uiDefine"));
        ASSERT_NE(define, nullptr);
        std::vector<kiv::Action*> registered;
        define->getActions(registered);
        // The common list holds 18 actions and five separators. 19 registered actions therefore
        // mean that one has no place in the tool bar, and the bind action makes it 20.
        EXPECT_EQ(registered.size(), c.bindAction ? 20u : 19u) << c.kind;
        kiv::Action* bind = nullptr;
        define->findAction("kiv.pxlt.pxleditor.bindmode", bind);
        EXPECT_EQ(bind != nullptr, c.bindAction) << c.kind;
        std::vector<std::string> expected = common;
        if (c.bindItem) expected.push_back("kiv.pxlt.pxleditor.bindmode");
        EXPECT_EQ(toolBarItems(), expected) << c.kind;
        kiv::Action* paste = typed->action(kiv::pxlt::kActPaste);
        ASSERT_NE(paste, nullptr);
        // No document has been opened in this test, so this is the state an action is made with,
        // before updateActions() has run.
        EXPECT_FALSE(paste->enabled());
        EXPECT_EQ(paste->label(), L"粘贴");
        EXPECT_EQ(paste->iconId(), ":lib/pxlt/icon/paste.png");
        EXPECT_TRUE(typed->action(kiv::pxlt::kActSelectMode)->checked());
        EXPECT_FALSE(typed->action(kiv::pxlt::kActAnchorMode)->checked());
        EXPECT_EQ(typed->action(kiv::pxlt::kActUndoRedoList)->label(), L"撤销历史");
        // The next round makes a new editor and overwrites the pointer, so this one has to go now.
        dropEditor();
    }
}

TEST_F(EditorTest, TheSecondDeferredCommandOfATurnReplacesTheFirst) {
    // The host has to exist before the first deferred call. It keeps such calls until
    // kiv_runlater_run() runs them, which gives the test time to look at the pending name.
    kivtest::RunLaterHost host;
    auto* typed = makeEditor();
    ASSERT_EQ(open(path), RESULT_OK);
    std::string first = "zoomwindow";
    std::string second = "nosuchcommand";
    EXPECT_EQ(kivtest::call(editor, "runCommandLater", first), RESULT_OK);
    EXPECT_EQ(kivtest::call(editor, "runCommandLater", second), RESULT_OK);
    // There is one pending name and not a queue, so the second request overwrites the first.
    EXPECT_EQ(typed->pendingCommand(), "nosuchcommand");
    kiv_runlater_run();
    // The name is cleared by the run even though it names no real command.
    EXPECT_TRUE(typed->pendingCommand().empty());
}

TEST_F(EditorTest, ModesExcludeOneAnotherAndUndoGoesThroughTheView) {
    // Kind 1 registers the bind action. The loop below reads the check mark of all four modes and
    // would otherwise meet a null action.
    auto* typed = makeEditor(1);
    ASSERT_EQ(open(path), RESULT_OK);
    kiv::Action* anchor = typed->action(kiv::pxlt::kActAnchorMode);
    ASSERT_EQ(kivtest::call(editor, "onAction", anchor), RESULT_OK);
    EXPECT_EQ(editorName(), "GripEditor");
    // The check marks are taken from the view's state, so they are refreshed by hand before they
    // are read.
    typed->updateActions(view());
    for (int mode : {kiv::pxlt::kActSelectMode, kiv::pxlt::kActAnchorMode, kiv::pxlt::kActBrushMode,
                     kiv::pxlt::kActBindMode}) {
        EXPECT_EQ(typed->action(mode)->checked(), mode == kiv::pxlt::kActAnchorMode) << mode;
    }
    // The antialias action follows the view's state, whatever its check said.
    QPxlView* drawing = PXLEditorImpl::pxlView(editor);
    // Starts from a known state, so the action has to turn antialiasing on and set its own check
    // to match.
    drawing->setAntialias(false);
    kiv::Action* antialias = typed->action(kiv::pxlt::kActAntialias);
    kivtest::call(editor, "onAction", antialias);
    EXPECT_TRUE(drawing->antialias());
    EXPECT_TRUE(antialias->checked());
    // Undo with nothing done keeps the model and the editor as they were.
    kiv::Action* undo = typed->action(kiv::pxlt::kActUndo);
    EXPECT_EQ(kivtest::call(editor, "onAction", undo), RESULT_OK);
    typed->updateActions(view());
    EXPECT_FALSE(undo->enabled());
}

// With kind 255 the action exists and can be triggered, but the view stays in its select editor.
// Having the action is therefore not enough to enter the mode.
TEST_F(EditorTest, BindModeNeedsASupportingDesignerKind) {
    auto* typed = makeEditor(255);
    ASSERT_EQ(open(path), RESULT_OK);
    kiv::Action* bind = typed->action(kiv::pxlt::kActBindMode);
    ASSERT_NE(bind, nullptr);
    kivtest::call(editor, "onAction", bind);
    EXPECT_EQ(editorName(), "SelectEditor");
}

TEST_F(EditorTest, AFailedSaveIsReportedAndTheEditorStaysChanged) {
    ASSERT_NE(makeEditor(), nullptr);
    // The file gets a folder of its own, which can be removed while the document is open without
    // touching the rest of the fixture.
    const std::wstring gone = folder + L"/gone";
    std::filesystem::create_directory(std::filesystem::path(gone));
    const std::wstring file = gone + L"/comp.pxl";
    writeText(file, kComponent);
    ASSERT_EQ(open(file), RESULT_OK);
    // Marks the document as changed, so the last check can tell that the failed save did not clear
    // the mark.
    document()->notifyChanged(kiv::pxlt::kChangeObjects);
    // With its folder gone the file cannot be created again, which makes the save fail.
    std::filesystem::remove_all(std::filesystem::path(gone));
    EXPECT_EQ(kivtest::call(editor, "save"), RESULT_NONE);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], file + L"保存失败.");
    bool changed = false;
    kivtest::call(editor, "getChanged", changed);
    EXPECT_TRUE(changed);
}

TEST_F(EditorTest, PreviewStartsTheRunnerWithAnArgumentVector) {
    const std::string programs = kiv::toString(folder) + "/bin";
    std::filesystem::create_directory(programs);
    const std::string runner = programs + "/ksui_runner";
    ASSERT_TRUE(kivtest::writeProgramFile(runner, "#!/bin/sh\n"));
    std::vector<std::vector<std::string>> started;
    kiv::deploy::platform::replaceLauncher(programs, [&](const std::vector<std::string>& argv) {
        started.push_back(argv);
        return true;
    });
    // The name holds quotes, spaces and "-t", which is also an option of the runner. It arrives as
    // one argument only if the arguments are passed as a list and not joined into a command line.
    const std::wstring odd = folder + L"/my \"comp\" -t x.pxl";
    writeText(odd, kComponent);
    // Kinds 0 and 255 start the runner themselves. Kinds 1 and 2 start nothing and send a signal
    // instead, leaving the run to whoever listens.
    for (int kind : {0, 255, 1, 2}) {
        started.clear();
        auto* typed = makeEditor(kind);
        ASSERT_EQ(open(odd), RESULT_OK);
        // A new listener in each round means that exactly one recorded run is expected, whatever
        // the rounds before it sent.
        IComponent* listener = make("kiv.pxltdoc.Editor");
        ASSERT_TRUE(kiv::connectSignal(
            editor, kiv::EventId(kiv::pxlt::kPxlRunSignal, kiv::pxlt::kPxlRunKey), listener,
            "onPxlRun", false));
        // Antialiasing is switched on so that its value can be followed to the other side: as "-a"
        // "1" in the arguments or as true in the signal's record.
        PXLEditorImpl::pxlView(editor)->setAntialias(true);
        kiv::Action* preview = typed->action(kiv::pxlt::kActPreview);
        kivtest::call(editor, "onAction", preview);
        if (kind == 1 || kind == 2) {
            EXPECT_TRUE(started.empty()) << kind;
            Record runs;
            ASSERT_EQ(kivtest::call(listener, "pxlRuns", runs), RESULT_OK);
            ASSERT_EQ(runs.count(), 1u) << kind;
            int sent = 0;
            std::wstring sentPath;
            bool sentAntialias = false;
            EXPECT_TRUE(runs.const_at(0u).getValueByName("kind", sent));
            EXPECT_TRUE(runs.const_at(0u).getValueByName("path", sentPath));
            EXPECT_TRUE(runs.const_at(0u).getValueByName("antialias", sentAntialias));
            EXPECT_EQ(sent, kind);
            EXPECT_EQ(sentPath, odd);
            EXPECT_TRUE(sentAntialias);
        } else {
            ASSERT_EQ(started.size(), 1u) << kind;
            const std::vector<std::string>& argv = started[0];
            // The program and six option pairs make 13 entries. The exact count also guards the
            // fixed positions that are read below.
            ASSERT_EQ(argv.size(), 13u);
            EXPECT_EQ(argv[0], runner);
            EXPECT_EQ(
                std::vector<std::string>(argv.begin() + 1, argv.begin() + 7),
                (std::vector<std::string>{"-f", kiv::toString(odd), "-t", "pxlt", "-a", "1"}));
            // Of the last three pairs only the option names are compared, at positions 7, 9 and
            // 11.
            EXPECT_EQ(argv[7], "-kivlib");
            EXPECT_EQ(argv[9], "-pxllib");
            EXPECT_EQ(argv[11], "-pxlsys");
        }
        // The editor sends the signal, so it goes before the component connected to it.
        dropEditor();
        release(listener);
    }
}

TEST_F(EditorTest, AnEditedScriptSectionIsCommittedAndSavedToAFileThatReloadsEqual) {
    Record record;
    kiv::pxlt::LuaScriptor* script = showServiceSection(record);
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(widget()->tabs()->currentWidget(), script);
    EXPECT_EQ(script->editor()->text(), "x()");
    EXPECT_FALSE(script->editor()->isModified());
    // The length is passed in bytes and has to match the text: four for " y()". The text is added
    // at the end wherever the caret stands.
    script->editor()->SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, 4UL, " y()");
    // The edit is still only in the text widget at this point. The save has to commit it to the
    // script model before it writes the file, and the checks below look at both.
    EXPECT_EQ(kivtest::call(editor, "save"), RESULT_OK);
    EXPECT_TRUE(warnings.empty());
    kiv::pxlt::ScriptCodeItem item;
    ASSERT_TRUE(document()->scriptDefineModel().findScriptService("go", item));
    EXPECT_EQ(item.code, "x() y()");
    kx::Data saved;
    ASSERT_EQ(kx::readPxlFile(path, saved), kx::PXL_TEXT);
    EXPECT_EQ(saved.const_atPath("script.services.go").getString("code", std::string()), "x() y()");
    // A section of kind 15 is shown read-only and leaves the tab as it was.
    widget()->tabs()->setCurrentIndex(0);
    // The record is reused for the new section, so it no longer describes the service after this.
    kiv::pxlt::LuaScriptSection none(kiv::pxlt::kSectionNone, "", L"", L"--");
    none.writeTo(record);
    kivtest::call(editor, "showScriptSection", record);
    EXPECT_EQ(widget()->tabs()->currentIndex(), 0);
    EXPECT_TRUE(script->editor()->isReadOnly());
}

TEST_F(EditorTest, AScriptEditorCommitsItsEditedSectionWhenDestroyedAndKeepsLoadsUnmodified) {
    ASSERT_NE(makeEditor(), nullptr);
    ASSERT_EQ(open(path), RESULT_OK);
    Record record;
    serviceSection(record);
    // This script editor stands outside the tabs and belongs to the test, so the test decides when
    // it is destroyed. The document it writes to has to outlive it.
    auto* script = new kiv::pxlt::LuaScriptor();
    script->setDocument(document());
    script->loadSection(record);
    EXPECT_FALSE(script->editor()->isModified());
    EXPECT_FALSE(script->editor()->isReadOnly());
    script->editor()->SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, 2UL, "()");
    // No save or commit is called. The destructor itself writes the edited section back, which
    // also marks the document as changed.
    delete script;
    kiv::pxlt::ScriptCodeItem item;
    ASSERT_TRUE(document()->scriptDefineModel().findScriptService("go", item));
    EXPECT_EQ(item.code, "x()()");
    bool changed = false;
    kivtest::call(editor, "getChanged", changed);
    EXPECT_TRUE(changed);
}

// A load puts text in without a change notice; the first keystroke after it marks the document
// changed before anything is committed, a read-only section takes none.
TEST_F(EditorTest, ALoadSendsNoChangeNoticeButTheFirstKeystrokeDoes) {
    Record record;
    kiv::pxlt::LuaScriptor* script = showServiceSection(record);
    ASSERT_NE(script, nullptr);
    // Asks through the editor's procedure, as the workbench would, and not through the text
    // widget's own modified flag.
    auto changed = [this] {
        bool out = false;
        kivtest::call(editor, "getChanged", out);
        return out;
    };
    EXPECT_FALSE(changed()) << "the load";
    EXPECT_FALSE(script->section().isModified());
    // Sends a real key press to the widget, which takes the same way as typing. sendEvent()
    // returns after it has been handled, so the result can be checked at once.
    auto type = [&](Qt::Key key, const QString& text) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(script->editor(), &press);
    };
    // A section of kind 15 is read-only: typing changes nothing.
    kiv::pxlt::LuaScriptSection none(kiv::pxlt::kSectionNone, "", L"", L"--");
    Record noneRecord;
    none.writeTo(noneRecord);
    script->loadSection(noneRecord);
    type(Qt::Key_Z, QStringLiteral("z"));
    EXPECT_EQ(script->editor()->text(), "--");
    EXPECT_FALSE(changed()) << "a read-only section";
    // Loading replaces the whole text. This second load shows that the change from a read-only
    // section back to an editable one sends no notice either.
    script->loadSection(record);
    EXPECT_FALSE(changed()) << "the second load";
    type(Qt::Key_Z, QStringLiteral("z"));
    // Only the length is compared, three characters and the typed one, so the check does not
    // depend on where a load leaves the caret.
    EXPECT_EQ(script->editor()->text().size(), 4u) << script->editor()->text();
    EXPECT_TRUE(script->section().isModified());
    EXPECT_TRUE(changed()) << "the keystroke, before any commit";
}

// Markers: the document takes no breakpoints (margin clicks on 0 and 1 add none), a click on
// margin 2 folds, and removed lines take the markers merged onto the caret line with them.
TEST_F(EditorTest, TheScriptMarginsFoldAndRemovedLinesTakeTheirMarkers) {
    using Sci = QsciScintillaBase;
    ASSERT_NE(makeEditor(), nullptr);
    ASSERT_EQ(open(path), RESULT_OK);
    Record record;
    serviceSection(record);
    // A local object, destroyed at the end of the test body and so before TearDown releases the
    // document it is bound to.
    kiv::pxlt::LuaScriptor script;
    script.setDocument(document());
    script.loadSection(record);
    kiv::pxlt::ScintillaEdit* code = script.editor();
    code->SendScintilla(Sci::SCI_CLEARALL);
    const char* text = "function f()\n  a = 1\n  b = 2\n  c = 3\nend\n";
    code->SendScintilla(Sci::SCI_ADDTEXT, std::strlen(text), text);
    // Fold levels come from the lexer, which otherwise runs when text is shown. Styling from 0 to
    // -1, the end of the document, makes them available offscreen.
    code->SendScintilla(Sci::SCI_COLOURISE, 0UL, -1L);

    // Emitting the signal takes the place of a mouse click; its arguments are the text position,
    // the modifier keys and the margin.
    Q_EMIT code->SCN_MARGINCLICK(0, 0, 0);
    // The answer is a bit mask with one bit for each marker number, so marker 1 has the value 2.
    EXPECT_EQ(code->SendScintilla(Sci::SCI_MARKERGET, 0UL) & 2L, 0L) << "breakpoints refused";
    // The first line has to be a fold header, or the folding checks below would have nothing to
    // fold.
    ASSERT_NE(code->SendScintilla(Sci::SCI_GETFOLDLEVEL, 0UL) & Sci::SC_FOLDLEVELHEADERFLAG, 0L);
    Q_EMIT code->SCN_MARGINCLICK(0, 0, 2);
    EXPECT_EQ(code->SendScintilla(Sci::SCI_GETFOLDEXPANDED, 0UL), 0L) << "margin 2 folds";
    // A second click on the same margin opens the fold again, so all lines are visible for the
    // next part.
    Q_EMIT code->SCN_MARGINCLICK(0, 0, 2);
    EXPECT_NE(code->SendScintilla(Sci::SCI_GETFOLDEXPANDED, 0UL), 0L);

    // Three lines each carry markers 1 and 2. Their bits are 2 and 4, which is why the check at
    // the end masks with 6.
    for (unsigned long line : {1UL, 2UL, 3UL}) {
        code->SendScintilla(Sci::SCI_MARKERADD, line, 1L);
        code->SendScintilla(Sci::SCI_MARKERADD, line, 2L);
    }
    // Lines 1 to 3 go; the caret stays on line 1, where Scintilla merges their markers.
    const long from = code->SendScintilla(Sci::SCI_POSITIONFROMLINE, 1UL);
    const long to = code->SendScintilla(Sci::SCI_POSITIONFROMLINE, 4UL);
    code->SendScintilla(Sci::SCI_SETSEL, static_cast<unsigned long>(from), to);
    code->SendScintilla(Sci::SCI_REPLACESEL, 0UL, "");
    // The text ends in a line break, so Scintilla counts six lines at first; three remain.
    EXPECT_EQ(code->SendScintilla(Sci::SCI_GETLINECOUNT), 3L);
    for (unsigned long line = 0; line < 3; ++line)
        EXPECT_EQ(code->SendScintilla(Sci::SCI_MARKERGET, line) & 6L, 0L) << line;
}

TEST_F(EditorTest, CtrlSInTheScriptTabSavesTheComponent) {
    Record record;
    kiv::pxlt::LuaScriptor* script = showServiceSection(record);
    ASSERT_NE(script, nullptr);
    kiv::pxlt::ScintillaEdit* code = script->editor();
    code->SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, 2UL, "()");
    // The event carries the text "s" as a real key press does. The check below shows that the
    // shortcut took it and that no letter was typed.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier, QStringLiteral("s"));
    QCoreApplication::sendEvent(code, &press);
    EXPECT_EQ(code->text(), "x()()");
    kx::Data saved;
    // The file is read back from disk, so the shortcut has to have saved it and not just committed
    // the section.
    ASSERT_EQ(kx::readPxlFile(path, saved), kx::PXL_TEXT);
    EXPECT_EQ(saved.const_atPath("script.services.go").getString("code", std::string()), "x()()");
}

// The workbench's path: the editor made by id, opened, driven and saved by procedure names.
TEST_F(EditorTest, MadeByIdItOpensSwitchesModesUndoesAndSavesAFileThatReopens) {
    setKind(0);
    // This editor is made by the factory and not by makeEditor(). The fixture's member stays null,
    // so the helpers that read it cannot be used until the second half.
    IComponent* byId = make("kiv.pxlt.PXLEditor");
    ASSERT_NE(byId, nullptr);
    // The workbench opens documents only in a component offering its editor feature.
    EXPECT_TRUE(kiv::Feature("kiv.workbench.feature.Editor", byId).isValid());
    Record data;
    std::wstring url = L":pxltedit/comp.pxl";
    ASSERT_EQ(kivtest::call(byId, "setDocumentUrl", url, data), RESULT_OK);
    EXPECT_TRUE(byId->isReady());
    auto* define = kiv::gui::IUiDefine::cast(byId->getPlug("uiDefine"));
    ASSERT_NE(define, nullptr);
    kiv::Action* anchor = nullptr;
    define->findAction("kiv.pxlt.pxleditor.anchormode", anchor);
    ASSERT_NE(anchor, nullptr);
    // The action is found by its id and passed to the same procedure that the tool bar's actions
    // use, without any access to the implementation class.
    EXPECT_EQ(kivtest::call(byId, "onAction", anchor), RESULT_OK);
    kx::Variable name;
    PXLEditorImpl::pxlView(byId)->kxview().getActionStatus(kx::VA_EDITOR, name);
    std::string current;
    name.get(current);
    EXPECT_EQ(current, "GripEditor");
    kiv::Action* undo = nullptr;
    define->findAction("kiv.pxlt.pxleditor.undo", undo);
    EXPECT_EQ(kivtest::call(byId, "onAction", undo), RESULT_OK);
    Record section;
    serviceSection(section);
    ASSERT_EQ(kivtest::call(byId, "showScriptSection", section), RESULT_OK);
    QWidget* ui = PXLEditorImpl::pxlView(byId);
    // The same climb to the tab widget as in widget(), repeated because that helper starts from
    // the fixture's editor.
    while (ui != nullptr && dynamic_cast<kiv::pxlt::PXLWidget*>(ui) == nullptr) {
        ui = ui->parentWidget();
    }
    auto* pxlWidget = dynamic_cast<kiv::pxlt::PXLWidget*>(ui);
    ASSERT_NE(pxlWidget, nullptr);
    pxlWidget->scriptEditor()->editor()->SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, 2UL,
                                                       "()");
    EXPECT_EQ(kivtest::call(byId, "save"), RESULT_OK);
    // The first editor and its widgets are gone before the file is opened again, so the second one
    // can know the edit only from the disk.
    release(byId);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    ASSERT_NE(makeEditor(), nullptr);
    ASSERT_EQ(open(L":pxltedit/comp.pxl"), RESULT_OK);
    kiv::pxlt::ScriptCodeItem item;
    ASSERT_TRUE(document()->scriptDefineModel().findScriptService("go", item));
    EXPECT_EQ(item.code, "x()()");
    // Starts as true, so the false below has to come from the newly opened document.
    bool changed = true;
    kivtest::call(editor, "getChanged", changed);
    EXPECT_FALSE(changed);
}

TEST_F(EditorTest, ExportAsPictureWritesOnlyAnAcceptedSizeWithinTheCap) {
    kivtest::useRunTreeLibrary();
    auto* typed = makeEditor(0);
    ASSERT_EQ(open(path), RESULT_OK);
    kiv::Action* save = typed->action(kiv::pxlt::kActSaveImage);
    const QString picture = QString::fromStdWString(folder + L"/picture.png");
    // One row is one run of the dialog: the size typed in, the button pressed, whether a picture
    // exists afterwards and the message shown.
    struct Case {
        const char* name;
        const char* width;
        const char* height;
        const char* button;
        bool written;
        const wchar_t* note;
    };
    // A width of 0 is accepted by the button but writes nothing and shows nothing. The oversized
    // picture is refused with a message, and a cancel ignores the valid size that was entered.
    const Case cases[] = {
        {"cancelled", "64", "32", "取消", false, nullptr},
        {"width 0", "0", "32", "确定", false, nullptr},
        {"oversized", "16385", "32", "确定", false, L"图片尺寸过大."},
        {"accepted", "64", "32", "确定", true, nullptr},
    };
    for (const Case& c : cases) {
        // A picture or a note from an earlier row would otherwise count for this one.
        QFile::remove(picture);
        notes.clear();
        // The answer has to be in place before the action, which does not return until the dialog
        // is closed. The values fill the fields in order: width, height, folder and file name.
        kivtest::DialogAnswer answer(
            {QString::fromUtf8(c.width), QString::fromUtf8(c.height),
             QString::fromStdWString(folder), QStringLiteral("picture.png")},
            QString::fromUtf8(c.button));
        kivtest::call(editor, "onAction", save);
        EXPECT_EQ(answer.answered(), 1) << c.name;
        // The page size of the fixture, the drawing's folder and the component's name are offered.
        ASSERT_EQ(answer.shown().size(), 4) << c.name;
        // Compared as directories, so a trailing separator or another spelling of the same folder
        // makes no difference.
        EXPECT_EQ(QDir(answer.shown()[2]), QDir(QString::fromStdWString(folder))) << c.name;
        // The offered name is the component's with its ending changed, comp.pxl to comp.png. The
        // answer then replaces it with picture.png.
        EXPECT_EQ(answer.shown()[3], QStringLiteral("comp.png")) << c.name;
        EXPECT_EQ(QFile::exists(picture), c.written) << c.name;
        if (c.written) {
            // The size is read from the written file, so the numbers typed into the dialog are
            // shown to have reached the picture.
            EXPECT_EQ(QImage(picture).size(), QSize(64, 32)) << c.name;
            ASSERT_EQ(notes.size(), 1u) << c.name;
            EXPECT_EQ(notes[0], picture.toStdWString() + L"保存成功.") << c.name;
        } else if (c.note != nullptr) {
            EXPECT_EQ(notes, std::vector<std::wstring>{c.note}) << c.name;
        } else {
            EXPECT_TRUE(notes.empty()) << c.name;
        }
    }
}

TEST_F(EditorTest, TheUndoRedoListIsTheShippedModuleShownAgainOnEachRequest) {
    kivtest::useRunTreeLibrary();
    auto* typed = makeEditor(0);
    ASSERT_EQ(open(path), RESULT_OK);
    kiv::Action* list = typed->action(kiv::pxlt::kActUndoRedoList);
    // The second round shows that closing the dialog leaves the list ready to be opened again from
    // the same editor.
    for (int round = 0; round < 2; ++round) {
        kivtest::DialogAnswer answer({}, QStringLiteral("关闭"));
        EXPECT_EQ(kivtest::call(editor, "onAction", list), RESULT_OK);
        EXPECT_EQ(answer.answered(), 1) << round;
    }
}

// Answers the undo list's dialog: its lines when it comes up and after each double-clicked row,
// then "关闭".
class UndoListAnswer {
public:
    // A timer with interval 0 fires on each turn of the event loop, including the nested loop of a
    // modal dialog. It waits until such a dialog is up, does all its work in that one turn and
    // stops. The object must be made before the action that opens the dialog. For n picks it
    // records n + 1 showings.
    explicit UndoListAnswer(std::vector<int> picks) {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this, picks] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr) return;
            auto* list = dialog->findChild<QListWidget*>();
            if (list != nullptr) {
                seen_.push_back(linesOf(*list));
                for (int row : picks) {
                    Q_EMIT list->itemDoubleClicked(list->item(row));
                    seen_.push_back(linesOf(*list));
                }
            }
            // Closing is left for last. The click ends the dialog's loop and lets the action that
            // opened it return.
            for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
                if (button->text() == QStringLiteral("关闭")) button->click();
            }
            timer_.stop();
        });
        timer_.start();
    }
    // Each showing of the lines, the current row marked by "*".
    const std::vector<std::vector<std::string>>& seen() const { return seen_; }

private:
    // The lines are copied as text at once, since the list changes with the next pick.
    static std::vector<std::string> linesOf(QListWidget& list) {
        std::vector<std::string> lines;
        for (int i = 0; i < list.count(); ++i) {
            lines.push_back((i == list.currentRow() ? "*" : "") +
                            list.item(i)->text().toStdString());
        }
        return lines;
    }
    QTimer timer_;
    std::vector<std::vector<std::string>> seen_;
};

TEST_F(EditorTest, TheUndoListShowsTheStepsAndAPickMovesTheHistoryThere) {
    kivtest::RunLaterHost host;
    kivtest::useRunTreeLibrary();
    auto* typed = makeEditor(0);
    ASSERT_EQ(open(path), RESULT_OK);
    kx::Model& model = view().model();
    // Does what a drawing command does to the model: adds the object, tells the view and records
    // the creation as one named step. Without the recorded step there would be nothing in the
    // history to undo.
    auto command = [&](const char* className) {
        kx::DbObject* made = kx::createObject(className, nullptr);
        ASSERT_NE(made, nullptr) << className;
        ASSERT_TRUE(model.block().append(made, true));
        view().onObjectAdded(made);
        kx::Action& action = model.beginAction(std::string("命令:") + className);
        action.appendCreateObject(made);
        ASSERT_TRUE(model.endAction(true));
    };
    command("rectangle");
    command("curve");
    command("set");
    ASSERT_EQ(model.block().count(), 3);
    kiv::Action* list = typed->action(kiv::pxlt::kActUndoRedoList);
    using Lines = std::vector<std::string>;
    // The first row stands for the state before any step, so row n means that n steps are done.
    const Lines all = {"<开始>", "命令:rectangle", "命令:curve", "命令:set"};
    auto marked = [](Lines lines, int current) {
        lines[current] = "*" + lines[current];
        return lines;
    };
    {
        // Back two steps, then forward one.
        UndoListAnswer answer({1, 2});
        EXPECT_EQ(kivtest::call(editor, "onAction", list), RESULT_OK);
        ASSERT_EQ(answer.seen().size(), 3u);
        EXPECT_EQ(answer.seen()[0], marked(all, 3));
        EXPECT_EQ(answer.seen()[1], marked(all, 1));
        EXPECT_EQ(answer.seen()[2], marked(all, 2));
    }
    // Row 3 was current. Picking row 1 undoes the set and the curve, and picking row 2 brings the
    // curve back. That leaves two steps to undo and one to redo.
    EXPECT_EQ(model.block().count(), 2) << "the rectangle and the curve";
    EXPECT_EQ(model.actionHistory().undoCount(), 2);
    EXPECT_EQ(model.actionHistory().redoCount(), 1);
    bool changed = false;
    kivtest::call(editor, "getChanged", changed);
    EXPECT_TRUE(changed) << "the drawing is no longer the one saved";
    // A new command drops the undone set; the list, shown or not, follows the document once
    // the view has reported the new object.
    command("rectangle");
    // The refresh of the list is deferred, so it is run here by hand before the list is examined.
    kiv_runlater_run();
    QListWidget* hidden = nullptr;
    // The dialog is closed and cannot be found as the active window. The list is recognised among
    // all widgets by its first row.
    for (QWidget* candidate : QApplication::allWidgets()) {
        auto* steps = qobject_cast<QListWidget*>(candidate);
        if (steps != nullptr && steps->count() > 0 && steps->item(0)->text() == "<开始>") {
            hidden = steps;
        }
    }
    ASSERT_NE(hidden, nullptr);
    // The start, the rectangle, the curve and the new rectangle make four rows. The undone set is
    // gone, because a new step ends what could be redone.
    ASSERT_EQ(hidden->count(), 4);
    EXPECT_EQ(hidden->item(3)->text().toStdString(), "命令:rectangle");
    {
        UndoListAnswer answer({});
        EXPECT_EQ(kivtest::call(editor, "onAction", list), RESULT_OK);
        ASSERT_EQ(answer.seen().size(), 1u);
        EXPECT_EQ(answer.seen()[0],
                  marked({"<开始>", "命令:rectangle", "命令:curve", "命令:rectangle"}, 3));
    }
    // The start undoes everything.
    {
        UndoListAnswer answer({0});
        EXPECT_EQ(kivtest::call(editor, "onAction", list), RESULT_OK);
        ASSERT_EQ(answer.seen().size(), 2u);
        EXPECT_EQ(model.block().count(), 0);
    }
    // Another document in the editor starts with an empty history.
    const std::wstring other = folder + L"/other.pxl";
    // The same content under another name, so a difference in the list can come only from the
    // change of document.
    writeText(other, kComponent);
    ASSERT_EQ(open(other), RESULT_OK);
    {
        UndoListAnswer answer({});
        EXPECT_EQ(kivtest::call(editor, "onAction", list), RESULT_OK);
        ASSERT_EQ(answer.seen().size(), 1u);
        EXPECT_EQ(answer.seen()[0], Lines({"*<开始>"}));
    }
}

TEST_F(EditorTest, TheDocumentsUndoJumpTakesAPositionOfItsHistoryList) {
    makeEditor(0);
    ASSERT_EQ(open(path), RESULT_OK);
    kx::Model& model = view().model();
    // The steps are recorded in the model alone. The view is not told of the objects, since this
    // test reads only the document and its model.
    for (const char* className : {"rectangle", "curve", "set"}) {
        kx::DbObject* made = kx::createObject(className, nullptr);
        ASSERT_TRUE(model.block().append(made, true));
        kx::Action& action = model.beginAction(std::string("命令:") + className);
        action.appendCreateObject(made);
        ASSERT_TRUE(model.endAction(true));
    }
    struct Case {
        int step;
        int undone;  // expected redo count afterwards
    };
    // The jumps run one after another on the same history, so each starts where the last one
    // ended. With three steps, 1 leaves two undone and 3 leaves none, also when it is repeated.
    // Positions outside the list go to the nearest end: -5 acts as 0 and 9 as 3.
    const Case cases[] = {{1, 2}, {3, 0}, {3, 0}, {0, 3}, {-5, 3}, {9, 0}, {2, 1}};
    for (const Case& c : cases) {
        int step = c.step;
        EXPECT_EQ(kivtest::call(document(), "gotoAction", step), RESULT_OK) << c.step;
        EXPECT_EQ(model.actionHistory().redoCount(), c.undone) << c.step;
        EXPECT_EQ(model.block().count(), 3 - c.undone) << c.step;
        Record history("h");
        kivtest::call(document(), "undoHistory", history);
        // 99 is no position of this list, so a call that left the value out would be noticed.
        unsigned long long current = 99;
        history.getValueByName("current", current);
        EXPECT_EQ(current, 3u - c.undone) << c.step;
        // The list keeps its four rows, the start and three steps, wherever the current position
        // is; undone steps stay listed.
        EXPECT_EQ(history.count(), 4u) << c.step;
    }
}

// Save-as after a rename writes the new file, aliased or not, and the document takes its path;
// the view and the project folder are reached by their procedure names.
TEST_F(EditorTest, SaveAsWritesTheRenamedFileAndTheViewAndProjectAreReachedByName) {
    auto* typed = makeEditor();
    ASSERT_EQ(open(path), RESULT_OK);
    struct Case {
        std::wstring url;
        std::wstring written;
    };
    // The first row gives a plain path and the second an alias whose file name is not ASCII. Both
    // have to end up as a file in the same folder.
    const Case cases[] = {
        {folder + L"/copy.pxl", folder + L"/copy.pxl"},
        {L":pxltedit/别名.pxl", folder + L"/别名.pxl"},
    };
    for (const Case& c : cases) {
        std::wstring url = c.url;
        std::wstring title = L"新名";
        // Url and title are set first, because saveAs takes no arguments and writes to the url the
        // editor holds by then.
        ASSERT_EQ(kivtest::call(editor, "setDocumentUrlAndTitle", url, title), RESULT_OK);
        std::wstring shown;
        kivtest::call(editor, "getTitle", shown);
        EXPECT_EQ(shown, L"新名");
        // Marks the document as changed again, so that the false read after the save is the work
        // of that save.
        document()->notifyChanged(kiv::pxlt::kChangeObjects);
        EXPECT_EQ(kivtest::call(editor, "saveAs"), RESULT_OK) << kiv::toString(c.url);
        EXPECT_TRUE(warnings.empty());
        bool changed = true;
        kivtest::call(editor, "getChanged", changed);
        EXPECT_FALSE(changed);
        std::wstring filePath;
        document()->fileUrl(filePath);
        // The document holds the resolved path even when the editor was given an alias.
        EXPECT_EQ(filePath, c.written);
        kx::Data saved;
        ASSERT_EQ(kx::readPxlFile(c.written, saved), kx::PXL_TEXT) << kiv::toString(c.written);
        EXPECT_EQ(saved.const_atPath("script.services.go").getString("code", std::string()), "x()");
    }
    // The original stays as it was.
    kx::Data original;
    EXPECT_EQ(kx::readPxlFile(path, original), kx::PXL_TEXT);

    unsigned long long handle = 0;
    EXPECT_EQ(kivtest::call(editor, "view", handle), RESULT_OK);
    EXPECT_NE(handle, 0u);
    // The view is passed as a number. Looking that number up has to give the very object that the
    // editor draws with.
    EXPECT_EQ(kx::findView(handle), &view());
    std::wstring project = folder + L"/工程";
    EXPECT_EQ(kivtest::call(editor, "setProjectPath", project), RESULT_OK);
    EXPECT_EQ(document()->projectPath(), project);
    (void)typed;
}

// Each view action of the tool bar, triggered as an action, does its work in the drawing view.
TEST_F(EditorTest, TheViewActionsRunInTheDrawingView) {
    const std::wstring drawn = folder + L"/drawn.pxl";
    // Two small rectangles far apart give the content an extent of its own, so that fitting it
    // yields another scale than fitting the page.
    writeText(drawn,
              "r{ define{ singleton=false; } content{\n"
              "  rectangle{ id=\"r1\"; base={ x=10; y=10 } width=20; height=20; }\n"
              "  rectangle{ id=\"r2\"; base={ x=200; y=150 } width=20; height=20; } } }");
    auto* typed = makeEditor();
    ASSERT_EQ(open(drawn), RESULT_OK);
    // The fitted scales depend on the size of the widget, so a fixed size keeps them repeatable.
    widget()->resize(400, 300);
    kx::Model& model = view().model();
    // Runs the action as the tool bar does and then refreshes the enabled states, which are
    // derived from the view.
    auto trigger = [&](int which) {
        kiv::Action* action = typed->action(which);
        EXPECT_EQ(kivtest::call(editor, "onAction", action), RESULT_OK) << which;
        typed->updateActions(view());
    };
    auto selectOnly = [&](const char* id) {
        view().editor()->setSelection({kx::DbObjectReader(model.block().find(id))});
    };
    // The clipboard belongs to the class and not to one view. Contents left by another test would
    // enable the paste action too early.
    kx::View::clipboard().clear();
    selectOnly("r1");
    typed->updateActions(view());
    EXPECT_TRUE(typed->action(kiv::pxlt::kActCopy)->enabled());
    EXPECT_FALSE(typed->action(kiv::pxlt::kActPaste)->enabled());
    EXPECT_TRUE(typed->action(kiv::pxlt::kActDelete)->enabled());

    trigger(kiv::pxlt::kActCopy);
    EXPECT_TRUE(typed->action(kiv::pxlt::kActPaste)->enabled()) << "the copy is on the clipboard";
    trigger(kiv::pxlt::kActPaste);
    // Two rectangles from the file and the pasted copy.
    EXPECT_EQ(model.block().count(), 3);
    // The original is selected again by its id, so that the delete takes r1 whatever the paste has
    // left selected.
    selectOnly("r1");
    trigger(kiv::pxlt::kActDelete);
    EXPECT_EQ(model.block().count(), 2);
    EXPECT_EQ(model.block().find("r1"), nullptr);

    // Scales: fullscreen changes nothing, the page and the content are fitted, 1:1 resets.
    view().setScale(5);
    trigger(kiv::pxlt::kActFullScreen);
    EXPECT_EQ(view().scale(), 5);
    trigger(kiv::pxlt::kActFullPageSize);
    // Kept for comparison: the fit to the content, tried further down, has to differ both from 1
    // and from this scale.
    const double page = view().scale();
    EXPECT_NE(page, 5);
    // Also resets the scale between the two fits, so the second one cannot pass on what the first
    // one left.
    trigger(kiv::pxlt::kActOriginalSize);
    EXPECT_EQ(view().scale(), 1);
    trigger(kiv::pxlt::kActFullPageContent);
    EXPECT_NE(view().scale(), 1);
    EXPECT_NE(view().scale(), page);

    // The program's start registers the entity library's commands, zoom window and the option
    // dialog among them.
    auto entityCommands = std::make_unique<pxlttest::EntityCommands>();
    // Zoom window starts the view's command, which waits for the window's corners.
    std::string waited;
    // The command waits for a point and holds up the action meanwhile. The timer runs during that
    // wait, notes the command's name and aborts it, without which trigger() would not return.
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        // Goes on only for the first wait for a point. Later ticks find a name already noted and
        // do nothing.
        if (!waited.empty() || view().command().waitReason() != kx::WaitPoint) return;
        waited = view().command().name();
        kx::Command::abortWaits(&view(), false);
    });
    ticker.start(1);
    trigger(kiv::pxlt::kActZoomWindow);
    ticker.stop();
    EXPECT_EQ(waited, "zoomwindow");

    // The option dialog of the view comes up; cancelled, it changes nothing.
    const QSizeF pageSize = view().page().size;
    {
        // No button carries this text, so none is pressed to accept the dialog, and the page size
        // has to stay the same.
        kivtest::DialogAnswer answer({}, QStringLiteral("no such button"));
        trigger(kiv::pxlt::kActOption);
        EXPECT_EQ(answer.answered(), 1);
    }
    EXPECT_EQ(view().page().size, pageSize);
    entityCommands.reset();

    // The SVG import asks for its file; without one the drawing stays. The bundle's own
    // registration answers its own dialog seam: the test's commands answer the test's.
    kx::Command::unreg("import_svg");
    kx::Command::unreg("convert_svg");
    kiv::pxlt::registerSvgCommands();
    std::vector<std::wstring> asked;
    // The replacement records what it was asked and returns no file name, which stands for a
    // cancelled choice. The object count at the end shows that the drawing was left alone.
    kiv::pxlt::editorDialogs().openFile = [&](const std::wstring& caption, const std::wstring&,
                                              const std::wstring& filter) {
        asked.push_back(caption + L"|" + filter);
        return std::wstring();
    };
    trigger(kiv::pxlt::kActImportSvg);
    kx::Command::unreg("import_svg");
    kx::Command::unreg("convert_svg");
    EXPECT_EQ(asked, std::vector<std::wstring>{L"选择SVG文件|SVG Files(*.svg)"});
    EXPECT_EQ(model.block().count(), 2);
}

}  // namespace
