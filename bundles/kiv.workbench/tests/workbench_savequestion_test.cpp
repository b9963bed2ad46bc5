// The save question over changed editors with scripted answers: Yes to all, Cancel midway, a
// failing save, and no answer at all (a missing service, a closed dialog) keeping everything
// open and unsaved.

#include <gtest/gtest.h>

#include <deque>

#include "kiv.workbench/isharedregistry.h"
#include "kiv.workbench/savequestion.h"
#include "kiv/data/record.h"
#include "workbenchtesting.h"

namespace {

using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::workbench::SaveQuestion;
using workbenchtesting::Journal;
using workbenchtesting::WorkbenchTest;

constexpr int kYes = SaveQuestion::kYes;
constexpr int kYesToAll = SaveQuestion::kYesToAll;
constexpr int kNo = SaveQuestion::kNo;
constexpr int kCancel = SaveQuestion::kCancel;

// Every test starts with a.pxl, b.pxl and c.pxl opened in that order, all changed, and with
// scripted answers in place of a dialog.
class WorkbenchSaveQuestionTest : public WorkbenchTest {
protected:
    void SetUp() override {
        WorkbenchTest::SetUp();
        plugDesktop();
        owner = plugApplication("owner");
        auto* registry = kiv::workbench::ISharedRegistry::cast(workbench->sharedRegistry());
        registry->registerDocumentType(L"pxl", "kiv.workbenchtest.Editor", owner);
        // Must be set before the documents are opened: TestApplication::onEditorCreated copies
        // editorScript into each new editor, so a later change here would not reach editors that
        // already exist.
        owner->editorScript.changed = true;
        for (const wchar_t* url : {L"a.pxl", L"b.pxl", L"c.pxl"}) {
            ASSERT_EQ(workbench->openDocument(L"pxl", url, kiv::data::Record("p")), RESULT_OK);
        }
        // Each question takes the next scripted answer and records the button mask it was offered.
        // With the script used up it returns 0, which counts as no answer, so a test with too few
        // answers sees a cancelled walk rather than a wait.
        workbench->registry().question().setAsker(
            [this](const std::wstring& title, const std::wstring& text, int buttons) {
                asked.push_back(buttons);
                EXPECT_EQ(title, L"保存");
                EXPECT_EQ(text, L"编辑器内容已经被改变, 要保存吗?");
                if (answers.empty()) return 0;
                const int answer = answers.front();
                answers.pop_front();
                return answer;
            });
        journal.clear();
    }

    int editorCount() {
        int count = -1;
        workbench->getEditorCount(count);
        return count;
    }
    std::vector<std::wstring> changedUrls() {
        std::vector<std::wstring> urls{L"stale"};
        workbench->getChangedEditorUrls(urls);
        return urls;
    }
    // The journal's saves and closes only.
    Journal savesAndCloses() const {
        Journal kept;
        for (const std::string& entry : journal) {
            // rfind with position 0 is a prefix test. "ui.closeEditor asking a.pxl" would be kept
            // too and would then fail the exact comparisons, so those also prove that the closes
            // were requested without asking.
            if (entry.rfind("editor.save", 0) == 0 || entry.rfind("ui.closeEditor", 0) == 0) {
                kept.push_back(entry);
            }
        }
        return kept;
    }

    workbenchtest::TestApplication* owner = nullptr;
    std::deque<int> answers;
    std::vector<int> asked;
};

TEST_F(WorkbenchSaveQuestionTest, YesToAllOnTheFirstSavesAndClosesAllWithOneQuestion) {
    // Only one answer is scripted: a second question would get 0 and stop the walk, so three
    // closed editors show that the first answer holds for the rest.
    answers = {kYesToAll};
    EXPECT_EQ(workbench->closeAllEditors(true), RESULT_OK);
    EXPECT_EQ(asked, (std::vector<int>{0x41c000}));
    EXPECT_EQ(savesAndCloses(),
              (Journal{"editor.save a.pxl", "ui.closeEditor a.pxl", "editor.save b.pxl",
                       "ui.closeEditor b.pxl", "editor.save c.pxl", "ui.closeEditor c.pxl"}));
    EXPECT_EQ(editorCount(), 0);
}

TEST_F(WorkbenchSaveQuestionTest, CancelOnTheSecondOfThreeKeepsTheSecondAndThirdOpen) {
    // The walk acts as it goes: a.pxl is already saved and closed when b.pxl is cancelled, and
    // that is not undone. c.pxl is never asked about.
    answers = {kYes, kCancel};
    EXPECT_EQ(workbench->closeAllEditors(true), RESULT_NONE);
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_EQ(savesAndCloses(), (Journal{"editor.save a.pxl", "ui.closeEditor a.pxl"}));
    EXPECT_EQ(editorCount(), 2);
    EXPECT_EQ(changedUrls(), (std::vector<std::wstring>{L"b.pxl", L"c.pxl"}));
}

TEST_F(WorkbenchSaveQuestionTest, AFailedSaveStopsTheWalkAndKeepsTheEditor) {
    // Index 1 is b.pxl because editors are appended in opening order; its script is its own copy,
    // so a.pxl and c.pxl would still save.
    auto* second = dynamic_cast<workbenchtest::TestEditor*>(owner->editors.at(1).get());
    ASSERT_NE(second, nullptr);
    second->script.save = kiv::RESULT_NO_SERVICE;
    // No closes a.pxl unsaved, Yes makes the failing save of b.pxl, and the last Yes stays unused
    // because the walk ends there.
    answers = {kNo, kYes, kYes};
    EXPECT_EQ(workbench->closeAllEditors(true), RESULT_NONE);
    EXPECT_EQ(savesAndCloses(), (Journal{"ui.closeEditor a.pxl", "editor.save b.pxl"}));
    EXPECT_EQ(editorCount(), 2);
    answers = {kYes, kYes};
    asked.clear();
    EXPECT_EQ(workbench->registry().saveChangedEditors(true), RESULT_NONE);
    EXPECT_EQ(asked.size(), 1u);
}

TEST_F(WorkbenchSaveQuestionTest, SavingWithoutAskingGoesOnPastAFailure) {
    auto* first = dynamic_cast<workbenchtest::TestEditor*>(owner->editors.at(0).get());
    first->script.save = kiv::RESULT_NO_SERVICE;
    // All three saves are tried, and the result is RESULT_NONE, not the RESULT_NO_SERVICE that the
    // editor returned. a.pxl alone stays changed, since a failed save keeps its flag.
    EXPECT_EQ(workbench->saveAllEditors(), RESULT_NONE);
    EXPECT_EQ(savesAndCloses(),
              (Journal{"editor.save a.pxl", "editor.save b.pxl", "editor.save c.pxl"}));
    EXPECT_TRUE(asked.empty());
    int changed = -1;
    workbench->getChangedEditorCount(changed);
    EXPECT_EQ(changed, 1);
}

TEST_F(WorkbenchSaveQuestionTest, CancelledExitQueuesNothingAndLeavesTheDesktopOpen) {
    // Unlike in closeAllEditors, the No for a.pxl closes nothing: all three editors are still
    // there after the Cancel.
    answers = {kNo, kCancel};
    EXPECT_EQ(workbench->requestExit(), RESULT_NONE);
    EXPECT_EQ(asked.size(), 2u);
    journal.clear();
    kiv_runlater_run();
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(editorCount(), 3);
}

TEST_F(WorkbenchSaveQuestionTest, ClosingWithoutAskingSavesClosesAllAndReportsAFailedSave) {
    auto* second = dynamic_cast<workbenchtest::TestEditor*>(owner->editors.at(1).get());
    // Without questions a failed save does not keep b.pxl open: it is closed and the walk goes on
    // to c.pxl. The failure shows in the result.
    second->script.save = RESULT_NONE;
    EXPECT_EQ(workbench->closeAllEditors(false), RESULT_NONE);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(savesAndCloses(),
              (Journal{"editor.save a.pxl", "ui.closeEditor a.pxl", "editor.save b.pxl",
                       "ui.closeEditor b.pxl", "editor.save c.pxl", "ui.closeEditor c.pxl"}));
    EXPECT_EQ(editorCount(), 0);
}

TEST_F(WorkbenchSaveQuestionTest, NoForEveryEditorExitsWithoutSaving) {
    answers = {kNo, kNo, kNo};
    EXPECT_EQ(workbench->requestExit(), RESULT_OK);
    EXPECT_EQ(asked, (std::vector<int>{0x414000, 0x414000, 0x414000}));
    EXPECT_TRUE(savesAndCloses().empty());
    journal.clear();
    kiv_runlater_run();
    EXPECT_EQ(journal, (Journal{"owner.unload", "window.close"}));
    // The main window's close that follows asks about no document a second time.
    EXPECT_EQ(workbench->registry().saveChangedEditors(true), RESULT_OK);
    EXPECT_EQ(asked.size(), 3u);
}

struct Unanswered {
    const char* name;
    SaveQuestion::Asker asker;
};

TEST_F(WorkbenchSaveQuestionTest, NoAnswerIsCancelAndLeavesEverythingOpenAndUnsaved) {
    // 0x800 shares no bit with the offered masks 0x414000 and 0x41c000, so it stands for an answer
    // that matches no button.
    const std::vector<Unanswered> cases = {
        {"closed dialog", [](const std::wstring&, const std::wstring&, int) { return 0; }},
        {"button not offered", [](const std::wstring&, const std::wstring&, int) { return 0x800; }},
        {"missing bundle",
         SaveQuestion::serviceAsker("kiv.nosuchbundle", "kiv.gui.service.Dialog.question")},
        {"missing service", SaveQuestion::serviceAsker("kiv.gui", "kiv.gui.service.Dialog.none")},
    };
    for (const Unanswered& unanswered : cases) {
        SCOPED_TRACE(unanswered.name);
        // Replaces the fixture's asker, so asked and answers play no part here. One fixture serves
        // all four cases because none of them may change an editor.
        workbench->registry().question().setAsker(unanswered.asker);
        journal.clear();
        EXPECT_EQ(workbench->closeAllEditors(true), RESULT_NONE);
        EXPECT_EQ(workbench->registry().saveChangedEditors(true), RESULT_NONE);
        EXPECT_EQ(workbench->requestExit(), RESULT_NONE);
        kiv_runlater_run();
        EXPECT_TRUE(savesAndCloses().empty());
        EXPECT_EQ(editorCount(), 3);
        EXPECT_EQ(changedUrls().size(), 3u);
        for (const std::string& entry : journal) EXPECT_NE(entry, "window.close");
    }
}

}  // namespace
