// Opening documents through the registered document types: the editor's steps, one editor per
// URL whatever its separators, every failure releasing what it created, and the consent asked
// before an editor is handed to another application.

#include <gtest/gtest.h>

#include "kiv.workbench/isharedregistry.h"
#include "kiv/data/record.h"
#include "workbenchtesting.h"

namespace {

using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using workbenchtest::TestApplication;
using workbenchtesting::Journal;
using workbenchtesting::WorkbenchTest;

// Documents are opened against a desktop, one application and the type "pxl", which leads to the
// test editor class. openDocument asks the type's owner, creates the editor under it, then hands
// it the URL, lets it build itself and gives it to the desktop. The steps are noted in the
// journal, and scripted answers of the application, the editor or the desktop break the chain at a
// chosen point. SetUp plugs `owner` before registering the type, because the registration names
// it, and clears the journal last so that the tests start from an empty one.
class WorkbenchDocumentsTest : public WorkbenchTest {
protected:
    void SetUp() override {
        WorkbenchTest::SetUp();
        ui = plugDesktop();
        owner = plugApplication("owner");
        registerType(L"pxl", "kiv.workbenchtest.Editor");
        journal.clear();
    }

    // The type always goes to `owner`, so it must be plugged by then. ASSERT_NE works here because
    // the function returns void, and it leaves this helper alone, not the calling test.
    void registerType(const std::wstring& type, const std::string& editor) {
        auto* registry = kiv::workbench::ISharedRegistry::cast(workbench->sharedRegistry());
        ASSERT_NE(registry, nullptr);
        registry->registerDocumentType(type, editor, owner);
    }
    kiv::RESULT open(const std::wstring& url, const std::wstring& type = L"pxl") {
        return workbench->openDocument(type, url, kiv::data::Record("parameters"));
    }
    int editorCount() {
        // Starting at -1 keeps a count that was never written from passing as zero editors.
        int count = -1;
        workbench->getEditorCount(count);
        return count;
    }
    // The entries of `editors` turn null when their editor is released. An empty list answers true
    // as well, which suits failures that come before any editor is created.
    bool everyCreatedEditorReleased() const {
        for (const auto& editor : owner->editors) {
            if (editor.get() != nullptr) return false;
        }
        return true;
    }

    workbenchtest::TestUi* ui = nullptr;
    TestApplication* owner = nullptr;
};

TEST_F(WorkbenchDocumentsTest, OpeningCreatesTheEditorStepByStepAndMakesItCurrent) {
    ASSERT_EQ(open(L"prj\\main.pxl"), RESULT_OK);
    // The backslash is already a slash when the application first hears the URL, so the later
    // steps all see "prj/main.pxl". The owner is told of the editor before the editor gets its
    // document.
    EXPECT_EQ(journal, (Journal{"owner.canOpenDocument", "owner.onEditorCreated prj/main.pxl",
                                "editor.setDocumentUrl prj/main.pxl", "editor.createEditor",
                                "ui.addEditor prj/main.pxl"}));
    EXPECT_EQ(editorCount(), 1);
    EXPECT_EQ(workbench->registry().currentEditor(), owner->editors.at(0).get());
    kiv::IComponent* editor = owner->editors.at(0).get();
    ASSERT_NE(editor, nullptr);
    // The owning application is both the parent of the editor and its "application" plug.
    EXPECT_EQ(editor->parent(), owner);
    EXPECT_EQ(editor->getPlug("application"), owner);
}

TEST_F(WorkbenchDocumentsTest, BackslashAndSlashUrlsAreOneEditor) {
    ASSERT_EQ(open(L"prj\\a\\main.pxl"), RESULT_OK);
    journal.clear();
    EXPECT_EQ(open(L"prj/a/main.pxl"), RESULT_OK);
    // The owner is asked again even for an open document; after that the existing editor is
    // activated, and none of the creating steps run.
    EXPECT_EQ(journal, (Journal{"owner.canOpenDocument", "ui.activateEditor prj/a/main.pxl"}));
    EXPECT_EQ(editorCount(), 1);
    // The mixed spelling is checked too: all three are looked up as "prj/a/main.pxl".
    for (const wchar_t* url : {L"prj\\a\\main.pxl", L"prj/a/main.pxl", L"prj\\a/main.pxl"}) {
        bool has = false;
        workbench->hasEditor(url, has);
        EXPECT_TRUE(has);
        kiv::Feature editor;
        EXPECT_EQ(workbench->requestGetEditor(owner, L"pxl", url, editor), RESULT_OK);
        EXPECT_TRUE(editor.isValid());
    }
}

// `arrange` makes one step fail by changing the scripts of the application or of the desktop. A
// row's lambda names just the parameter it touches.
struct OpenFailure {
    const char* name;
    std::function<void(TestApplication&, workbenchtest::TestUi&)> arrange;
};

// The rows cover refusals from the owner, the editor and the desktop, some before an editor exists
// and some after, when there is one to release.
TEST_F(WorkbenchDocumentsTest, EveryFailureAnswersZeroAndReleasesWhatItCreated) {
    const std::vector<OpenFailure> failures = {
        {"refused by the owner",
         [](auto& a, auto&) { a.answers["canOpenDocument"] = RESULT_NONE; }},
        {"allow cleared", [](auto& a, auto&) { a.answers["allowOpen"] = RESULT_NONE; }},
        {"document refused", [](auto& a, auto&) { a.editorScript.setDocumentUrl = RESULT_NONE; }},
        {"construction refused",
         [](auto& a, auto&) { a.editorScript.createEditor = kiv::RESULT_NO_SERVICE; }},
        {"no widget", [](auto& a, auto&) { a.editorScript.hasWidget = false; }},
        {"refused by the desktop",
         [](auto&, auto& u) { u.answers["addEditor doc.pxl"] = RESULT_NONE; }},
    };
    for (const OpenFailure& failure : failures) {
        SCOPED_TRACE(failure.name);
        // All scripts go back to their defaults before `arrange`, so a round fails for its own
        // reason alone. Clearing `editors` limits the release check to this round.
        owner->answers.clear();
        owner->editorScript = workbenchtest::EditorScript();
        ui->answers.clear();
        owner->editors.clear();
        failure.arrange(*owner, *ui);
        // The caller always sees RESULT_NONE, even where the editor itself answered
        // RESULT_NO_SERVICE.
        EXPECT_EQ(open(L"doc.pxl"), RESULT_NONE);
        EXPECT_EQ(editorCount(), 0);
        EXPECT_TRUE(everyCreatedEditorReleased());
        EXPECT_EQ(workbench->registry().currentEditor(), nullptr);
    }
}

// Three different dead ends: a type nobody registered, a class whose component is not an editor,
// and a class that cannot be created. In none of them does the owner get to see an editor.
TEST_F(WorkbenchDocumentsTest, UnknownTypesAndComponentsThatAreNoEditorsOpenNothing) {
    EXPECT_EQ(open(L"doc.txt", L"txt"), RESULT_NONE);
    registerType(L"plain", "kiv.workbenchtest.Plain");
    EXPECT_EQ(open(L"doc.plain", L"plain"), RESULT_NONE);
    registerType(L"nothing", "kiv.workbenchtest.NoSuchClass");
    EXPECT_EQ(open(L"doc.nothing", L"nothing"), RESULT_NONE);
    EXPECT_EQ(editorCount(), 0);
    EXPECT_TRUE(owner->editors.empty());
}

TEST_F(WorkbenchDocumentsTest, WithoutDesktopNothingOpens) {
    workbench->uninstallUi();
    EXPECT_EQ(open(L"doc.pxl"), RESULT_NONE);
    // The desktop is checked before the owner is asked, so not even canOpenDocument is noted.
    EXPECT_TRUE(journal.empty());
}

TEST_F(WorkbenchDocumentsTest, AnEditorReleasedElsewhereLeavesTheRegistry) {
    ASSERT_EQ(open(L"doc.pxl"), RESULT_OK);
    // The release goes round the workbench, which must drop the editor by itself from the lookup,
    // the count and the current place.
    owner->editors.at(0).get()->release();
    bool has = true;
    workbench->hasEditor(L"doc.pxl", has);
    EXPECT_FALSE(has);
    EXPECT_EQ(editorCount(), 0);
    EXPECT_EQ(workbench->registry().currentEditor(), nullptr);
}

TEST_F(WorkbenchDocumentsTest, SingleEditorModelOpensNothingWhenTheCurrentOneStays) {
    // In model 0 a second document needs the first one closed. The owner is asked about the new
    // document first, then the desktop is asked to close "one.pxl"; its refusal ends the opening
    // before a second editor is created.
    workbench->setEditorModel(0);
    ASSERT_EQ(open(L"one.pxl"), RESULT_OK);
    ui->answers["closeEditor asking one.pxl"] = RESULT_NONE;
    journal.clear();
    EXPECT_EQ(open(L"two.pxl"), RESULT_NONE);
    EXPECT_EQ(journal, (Journal{"owner.canOpenDocument", "ui.closeEditor asking one.pxl"}));
    EXPECT_EQ(owner->editors.size(), 1u);
}

TEST_F(WorkbenchDocumentsTest, AnotherApplicationGetsAnEditorOnlyWithTheOwnersConsent) {
    auto* other = plugApplication("other");
    ASSERT_EQ(open(L"doc.pxl"), RESULT_OK);
    kiv::Feature editor;
    // Editor consent is looked up by URL, and asking for the editor of an open document puts the
    // question to its owner each time `other` requests it.
    owner->editorConsent[L"doc.pxl"] = RESULT_NONE;
    EXPECT_EQ(workbench->requestGetEditor(other, L"pxl", L"doc.pxl", editor), RESULT_NONE);
    EXPECT_FALSE(editor.isValid());
    owner->editorConsent[L"doc.pxl"] = RESULT_OK;
    EXPECT_EQ(workbench->requestGetEditor(other, L"pxl", L"doc.pxl", editor), RESULT_OK);
    EXPECT_TRUE(editor.isValid());
    EXPECT_EQ(owner->consentAsked, (std::vector<std::string>{"other:doc.pxl", "other:doc.pxl"}));
    // Consent is granted by now, yet a request without an application is refused.
    EXPECT_EQ(workbench->requestGetEditor(nullptr, L"pxl", L"doc.pxl", editor), RESULT_NONE);
}

}  // namespace
