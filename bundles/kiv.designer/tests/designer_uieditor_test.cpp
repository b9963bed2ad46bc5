// The UI editor around the GUI bundle's real design widget: opening (the guid upgrade, an
// unreadable file), saving, the shared save action's one "dataChanged" a turn, the changed
// state and the document url.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "designerviewtesting.h"
#include "kiv.gui/design/idesignwidgets.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/module/modulefile.h"
#include "kivtest/callrecorder.h"
#include "kivtest/loglistener.h"

namespace {

using designertest::ViewsTest;
using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::data::Record;
using kiv::designer::UIEditorImpl;

// Drives the UI editor with real design widgets and module files, and reads the outcome from
// return codes, from the questions recorded in pickers.asked, from the log and from the file on
// disk. Changes made through the editor or through its design widget meet in one save action,
// whose change signal goes out only when runTurn runs the next turn. linesOn counts the "add"
// events that a listener has gathered on one channel since it was connected, so its result is a
// running total over a whole test.
int linesOn(const kivtest::LogListener& log, const std::wstring& channel) {
    int lines = 0;
    for (const auto& event : log.events) {
        if (event.kind == "add" && event.channel == channel) ++lines;
    }
    return lines;
}

class UIEditorTest : public ViewsTest {};

TEST_F(UIEditorTest, AFileWithoutGuidGetsOneAndSavingWritesIt) {
    const std::string path = writeModule("main.jm");
    kivtest::LogListener log(kiv::Log::instance());
    // Connected before the file is opened, since the line the tests look for is logged during the
    // opening.
    log.connectAll();
    // Starts at a value other than the expected one, so the check fails if the opening never
    // reports a result.
    kiv::RESULT opened = RESULT_NONE;
    UIEditorImpl* editor = openEditor(path, &opened);
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(opened, RESULT_OK);
    ASSERT_NE(editor->designWidget(), nullptr);
    // Adding the guid leaves the document with something to save, and the user is not asked about
    // it.
    EXPECT_TRUE(editor->saveAction().enabled());
    EXPECT_EQ(linesOn(log, L"nmodule"), 1);
    EXPECT_TRUE(pickers.asked.empty());

    ASSERT_EQ(editor->save(), RESULT_OK);
    Record saved;
    ASSERT_TRUE(kiv::loadModuleFile(kiv::toWString(path), saved));
    std::string guid;
    EXPECT_TRUE(saved.getValueByName("guid", guid));
    EXPECT_FALSE(guid.empty());
    // The design is written back: the scene keeps its two objects.
    EXPECT_NE(designertest::fileText(path).find("\"kiv.gui.Button\""), std::string::npos);
    // A file with its guid opens without the upgrade.
    UIEditorImpl* again = openEditor(path);
    // The listener still counts from the first opening, so a second upgrade would make the total
    // 2.
    EXPECT_FALSE(again->saveAction().enabled());
    EXPECT_EQ(linesOn(log, L"nmodule"), 1);
}

TEST_F(UIEditorTest, AMissingFileShowsOneErrorAndIsNeverWritten) {
    const std::string path = dir.file("missing.jm");
    kiv::RESULT opened = RESULT_OK;
    UIEditorImpl* editor = openEditor(path, &opened);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(opened, RESULT_NONE);
    EXPECT_EQ(pickers.asked, (std::vector<std::string>{"question(错误|读取" + path + "失败！)"}));
    // Saving after a failed opening also answers RESULT_OK, so the code alone does not tell
    // whether something was written; the check of the path does.
    EXPECT_EQ(editor->save(), RESULT_OK);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(UIEditorTest, TogglingTheSaveActionTwiceInOneTurnSendsOneDataChanged) {
    UIEditorImpl* editor = openEditor(writeModule("main.jm", designertest::formWithGuid()));
    ASSERT_NE(editor, nullptr);
    // Lets anything the opening has queued go out before the spy is connected, so that only the
    // changes below are counted.
    runTurn();
    kivtest::CallRecorder spy;
    const kiv::EventId dataChanged("kiv.gui.signal.uidesigner.dataChanged", "!7");
    ASSERT_TRUE(spy.addSignalSlot("onDataChanged", dataChanged));
    ASSERT_TRUE(kiv::connectSignal(editor, dataChanged, &spy, "onDataChanged", false));
    // The design's views change the shared action through their own handles.
    auto* design = kiv::gui::IDesignWidget::cast(editor->designWidget());
    ASSERT_NE(design, nullptr);
    // Both calls fall in one turn and end at the state they began with, yet one signal is still
    // due. The spy has 0 calls before the turn, 1 after it, and still 1 after another turn, so
    // nothing is sent twice.
    design->setChanged(true);
    design->setChanged(false);
    EXPECT_TRUE(spy.calls().empty());
    runTurn();
    EXPECT_EQ(spy.callsOf("onDataChanged").size(), 1u);
    runTurn();
    EXPECT_EQ(spy.callsOf("onDataChanged").size(), 1u);
}

TEST_F(UIEditorTest, SettingTheChangedStateItAlreadyHasCallsNoWorkbench) {
    UIEditorImpl* editor = openEditor(writeModule("main.jm", designertest::formWithGuid()));
    ASSERT_NE(editor, nullptr);
    // Without a desktop a refresh answers 0: a 3 means no workbench was asked.
    EXPECT_EQ(editor->setChanged(true), RESULT_NONE);
    // The RESULT_NONE above does not mean that the change was refused: the new state is set.
    // RESULT_OK is the answer when the state was already the one asked for, as in the repeated
    // calls below.
    bool changed = false;
    ASSERT_EQ(editor->getChanged(changed), RESULT_OK);
    EXPECT_TRUE(changed);
    EXPECT_EQ(editor->setChanged(true), RESULT_OK);
    EXPECT_EQ(editor->setChanged(false), RESULT_NONE);
    EXPECT_EQ(editor->setChanged(false), RESULT_OK);
}

TEST_F(UIEditorTest, TheDocumentUrlTakesTheTitleOnlyWhenTheDataHasOne) {
    struct Case {
        const wchar_t* title;  // null: no "title" in the data
        const wchar_t* expected;
    };
    // The cases share one editor, so their order matters. The second has no title and keeps the
    // one set by the first, while the third has an empty title, which counts as a title and
    // replaces it.
    const Case cases[] = {{L"主窗口", L"主窗口"}, {nullptr, L"主窗口"}, {L"", L""}};
    auto* editor = local<UIEditorImpl>("kiv.designer.UIEditor");
    for (const Case& c : cases) {
        Record data("request");
        if (c.title != nullptr) data.setValueByName("title", std::wstring(c.title));
        ASSERT_EQ(editor->setDocumentUrl(L":lib/P/main.jm", data), RESULT_OK);
        std::wstring title;
        editor->getTitle(title);
        EXPECT_EQ(title, c.expected);
        std::wstring url;
        Record ignored;
        editor->getDocumentUrl(url, ignored);
        EXPECT_EQ(url, L":lib/P/main.jm");
    }
    std::wstring tooltip = L"unchanged";
    // The alias is made up for this test; the tooltip call has to succeed for such a url as well.
    editor->setDocumentUrl(L":nosuchalias/x.jm", Record());
    EXPECT_EQ(editor->getTooltip(tooltip), RESULT_OK);
}

TEST_F(UIEditorTest, AFailedWriteShowsTheErrorAndKeepsTheDesignModified) {
    const std::string folder = dir.file("gone");
    std::filesystem::create_directories(folder);
    UIEditorImpl* editor = openEditor(writeModule("gone/main.jm", designertest::formWithGuid()));
    ASSERT_NE(editor, nullptr);
    editor->setChanged(true);
    // The module is already open, so removing its folder makes only the coming write fail.
    std::filesystem::remove_all(folder);
    // Drops earlier questions, so the exact comparison below sees just those of the save.
    pickers.asked.clear();
    EXPECT_EQ(editor->onSaveAction(nullptr), RESULT_NONE);
    EXPECT_EQ(pickers.asked,
              (std::vector<std::string>{"question(错误|文档保存失败，错误原因请查看日志。)"}));
    // The design has to stay modified after the failure, as its changes are not on disk. The save
    // must not create the missing folder again either.
    bool changed = false;
    editor->getChanged(changed);
    EXPECT_TRUE(changed);
    EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST_F(UIEditorTest, TheDesignWidgetsViewsShareTheEditorsSaveAction) {
    // This module has no guid, so its opening leaves the save action enabled. The test disables it
    // first, so that only the design widget's setChanged can enable it again.
    UIEditorImpl* editor = openEditor(writeModule("main.jm"));
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(editor->uiView(), nullptr);
    ASSERT_NE(editor->focusUnit(), nullptr);
    EXPECT_EQ(editor->saveAction().id(), "kiv.gui.uieditor.save");
    EXPECT_EQ(editor->saveAction().label(), L"保存UI");
    // Marking the design modified enables the editor's own action: it is the same one.
    editor->saveAction().setEnabled(false);
    auto* design = kiv::gui::IDesignWidget::cast(editor->designWidget());
    design->setChanged(true);
    EXPECT_TRUE(editor->saveAction().enabled());
    // The plugs must hand out the very objects that the accessors return, as the pointers are
    // compared.
    EXPECT_EQ(editor->getPlug("focusUnit"), editor->focusUnit());
    EXPECT_EQ(editor->getPlug("designWidget"), editor->designWidget());
}

}  // namespace
